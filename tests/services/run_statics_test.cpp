// The entries by which statics live for one run, tried on a library number of their own (the
// units outside the libraries), which no run constructs.
#include "services/run_statics.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/astring.h"

namespace {
// Constructs and destroys the entries listed for the units outside the libraries.
void startRun() { constructRunStatics(kOtherUnits); }
void endRun() { destroyRunStatics(kOtherUnits); }

std::vector<std::string> calls;
void deleteFiles() { calls.push_back("files"); }
void deleteLiterals() { calls.push_back("literals"); }
void deleteApplications() { calls.push_back("applications"); }
void deleteMoreApplications() { calls.push_back("more applications"); }
}  // namespace

TEST(RunValue, HoldsItsStartValueAtTheStartAndAtTheEndOfARun) {
    std::uint32_t counter = 5;
    bool flag = false;
    AString text("left over");
    {
        RunValue counterForRun(counter, 0, kOtherUnits);
        RunValue flagForRun(flag, true, kOtherUnits);
        RunValue textForRun(text, AString(), kOtherUnits);
        startRun();
        EXPECT_EQ(counter, 0u);
        EXPECT_TRUE(flag);
        EXPECT_TRUE(text.empty());
        counter = 7;
        flag = false;
        text = "during the run";
        endRun();
        EXPECT_EQ(counter, 0u);
        EXPECT_TRUE(flag);
        EXPECT_TRUE(text.empty());
    }
    counter = 3;  // an entry that is gone resets nothing
    startRun();
    endRun();
    EXPECT_EQ(counter, 3u);
}

TEST(RunList, FreesItsNodesButNotWhatTheyPointTo) {
    sequence list{};
    RunList listForRun(list, kOtherUnits);
    auto kept = std::make_unique<int>(1);
    list.addAsLast(new ObjectNode<int>(kept.get()));
    list.addAsLast(new ObjectNode<int>(kept.get()));
    startRun();
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.first, nullptr);
    list.addAsLast(new ObjectNode<int>(kept.get()));
    endRun();
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.last, nullptr);
    EXPECT_EQ(*kept, 1);
}

TEST(RunOwner, DeletesWhatItHoldsAtTheStartAndAtTheEndOfARun) {
    struct Probe {
        explicit Probe(int& deleted) : deleted_(deleted) {}
        ~Probe() { ++deleted_; }
        int& deleted_;
    };
    int deleted = 0;
    RunOwner<Probe> owner(kOtherUnits);
    EXPECT_TRUE(owner == nullptr);
    owner.reset(std::make_unique<Probe>(deleted));
    startRun();  // left from before the run
    EXPECT_EQ(deleted, 1);
    EXPECT_TRUE(owner == nullptr);
    owner.reset(std::make_unique<Probe>(deleted));
    EXPECT_FALSE(owner == nullptr);
    owner.reset(std::make_unique<Probe>(deleted));  // the one held before goes
    EXPECT_EQ(deleted, 2);
    endRun();
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(owner.get(), nullptr);
}

TEST(RunTeardown, DeletesTheClassListsInRankOrderAndOneRankInRegistrationOrder) {
    calls.clear();
    {
        RunTeardown literals(TeardownRank::literals, &deleteLiterals);
        RunTeardown applications(TeardownRank::applications, &deleteApplications);
        RunTeardown files(TeardownRank::files, &deleteFiles);
        RunTeardown moreApplications(TeardownRank::applications, &deleteMoreApplications);
        deleteRunObjects();
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"applications", "more applications", "files", "literals"}));
    calls.clear();
    deleteRunObjects();  // the steps left with their registrations
    EXPECT_TRUE(calls.empty());
}
