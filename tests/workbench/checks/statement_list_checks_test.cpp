#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "workbench/checks/statement_lists.h"

namespace {
// What a check of the case does: refuse one list, or fail as it is worked out.
struct CheckDoes {
    int refuses = -1;        // the list it refuses; none when -1
    bool failsMade = false;  // its working out throws
};

struct Case {
    const char* what;
    std::vector<CheckDoes> checks;
    std::string error;                    // the first error thrown, in the checks' turns; "" for none
    std::vector<std::string> reads;       // "check.list" in the order read
};

// Runs the checks of the case together over three lists and their turns one after another.
void runCase(const Case& given) {
    const DefinitionJson document = DefinitionJson::parse(R"([[], [], []])");
    const DefinitionValue root(document, "run.json");
    std::vector<OwnedStatements> lists;
    for (const DefinitionValue& list : root.elements()) lists.push_back({list, "process P" + std::to_string(lists.size()), "", {}});

    std::vector<std::string> reads;
    StatementListChecks checks(lists);
    for (std::size_t index = 0; index < given.checks.size(); ++index) {
        const CheckDoes does = given.checks[index];
        checks.add([&reads, does, index]() -> StatementListCheck {
            if (does.failsMade) throw std::runtime_error("check " + std::to_string(index) + " made");
            return [&reads, does, index](const OwnedStatements& list) {
                const std::string read = std::to_string(index) + "." + list.owner.substr(9);
                reads.push_back(read);
                if (list.owner == "process P" + std::to_string(does.refuses))
                    throw std::runtime_error("check " + std::to_string(index) + " refuses " + list.owner);
            };
        });
    }
    checks.run();
    std::string error;
    try {
        for (std::size_t index = 0; index < given.checks.size(); ++index) checks.rethrow(index);
    } catch (const std::runtime_error& thrown) {
        error = thrown.what();
    }
    EXPECT_EQ(error, given.error) << given.what;
    EXPECT_EQ(reads, given.reads) << given.what;
}
}  // namespace

// Checks read together give the outcome of the checks one after another: the first check with an
// error throws it, though a later one met its own on an earlier list; a check that refuses stops
// itself and those after it, and the checks before it read on.
TEST(StatementListChecks, ChecksReadTogetherThrowTheErrorOfTheFirstCheckThatMeetsOne) {
    const std::vector<Case> cases = {
        {"none refuses", {{}, {}}, "", {"0.0", "1.0", "0.1", "1.1", "0.2", "1.2"}},
        {"the second refuses the first list, the first reads on and refuses none",
         {{}, {0}},
         "check 1 refuses process P0",
         {"0.0", "1.0", "0.1", "0.2"}},
        {"the first refuses a later list than the second: its error comes first",
         {{2}, {0}},
         "check 0 refuses process P2",
         {"0.0", "1.0", "0.1", "0.2"}},
        {"the first refuses a list, the checks after it read no more",
         {{1}, {}, {}},
         "check 0 refuses process P1",
         {"0.0", "1.0", "2.0", "0.1"}},
        {"the middle one refuses, the last stops with it",
         {{}, {1}, {}},
         "check 1 refuses process P1",
         {"0.0", "1.0", "2.0", "0.1", "1.1", "0.2"}},
        {"the second fails as it is worked out: the third is not worked out",
         {{}, {-1, true}, {0}},
         "check 1 made",
         {"0.0", "0.1", "0.2"}},
        {"the first fails as it is worked out: nothing reads", {{-1, true}, {}}, "check 0 made", {}},
    };
    for (const Case& given : cases) runCase(given);
}
