// Objects that keep their own place in run-wide lists (ListEntry) and lists that own what
// they hold (OwnedNodes, OwnedObjects): nothing a failed constructor made stays behind, and
// no list keeps a node of a freed object, whichever of object and list goes first.
#include "services/sequence.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {
sequence registry{};   // every Base, as a model registry holds its objects
sequence classList{};  // every Derived, as a class list does

// How many Tracked objects live.
int alive = 0;

struct Tracked {
    Tracked() { ++alive; }
    Tracked(const Tracked&) = delete;
    virtual ~Tracked() { --alive; }
};

// A base that files itself in the registry, as the model's bases do.
class Base : public Tracked {
public:
    explicit Base(std::string name) : name(std::move(name)), entry_(registry, this) {}
    std::string name;

private:
    ListEntry<Base> entry_;
};

// A class that files itself in its class list last, after a step that may fail.
class Derived : public Base {
public:
    Derived(const std::string& name, bool fail) : Base(name) {
        parts.addAsLast(new ObjectNode<Tracked>(new Tracked));
        if (fail) throw std::runtime_error("bad definition");
        entry_.appendTo(classList, this);
    }
    OwnedObjects<Tracked> parts;

private:
    ListEntry<Derived> entry_;
};

std::vector<std::string> namesIn(const sequence& list) {
    std::vector<std::string> names;
    for (Base* object : objects<Base>(list)) names.push_back(object->name);
    return names;
}

class ListOwnership : public ::testing::Test {
protected:
    void TearDown() override {
        deleteNodes(classList);
        deleteNodes(registry);
        EXPECT_EQ(alive, 0);
        alive = 0;
    }
};
}  // namespace

TEST_F(ListOwnership, AnObjectWhoseConstructorThrowsLeavesNoNodeInAnyList) {
    new Derived("A", false);
    EXPECT_THROW(new Derived("B", true), std::runtime_error);
    // Every step that failed: in the base's registry, in the derived class's own list, and
    // with what the constructor had made so far.
    EXPECT_EQ(namesIn(registry), std::vector<std::string>{"A"});
    EXPECT_EQ(registry.count, 1);
    EXPECT_EQ(classList.count, 1);
    EXPECT_EQ(registry.first, registry.last);
    EXPECT_EQ(alive, 2);  // A and its part
    deleteObjects<Derived>(classList);
    EXPECT_EQ(registry.count, 0);
    EXPECT_EQ(registry.first, nullptr);
    EXPECT_EQ(registry.last, nullptr);
}

TEST_F(ListOwnership, DeletingTheObjectsOfOneListTakesThemOutOfTheOthers) {
    for (const char* name : {"A", "B", "C"}) new Derived(name, false);
    auto* loose = new Base("D");
    EXPECT_EQ(namesIn(registry), (std::vector<std::string>{"A", "B", "C", "D"}));
    deleteObjects<Derived>(classList);
    EXPECT_EQ(classList.count, 0);
    EXPECT_EQ(namesIn(registry), std::vector<std::string>{"D"});
    EXPECT_EQ(registry.first, registry.last);
    delete loose;
    EXPECT_EQ(registry.count, 0);
}

TEST_F(ListOwnership, AListFreedBeforeItsObjectsIsLeftAlone) {
    auto* first = new Base("A");
    auto* second = new Base("B");
    deleteNodes(registry);  // the registry's tear-down goes first
    EXPECT_EQ(registry.count, 0);
    delete first;           // must not touch the freed nodes
    auto* third = new Base("C");
    delete second;
    EXPECT_EQ(namesIn(registry), std::vector<std::string>{"C"});
    delete third;
    EXPECT_EQ(registry.count, 0);
}

TEST_F(ListOwnership, AnEntryGoesWhereItIsInsertedAndLeavesOnRequest) {
    Base a("A"), b("B");
    ListEntry<Base> entry;
    EXPECT_EQ(entry.node(), nullptr);
    entry.insertBefore(registry, &b, registry.first);  // before A
    EXPECT_EQ(namesIn(registry), (std::vector<std::string>{"B", "A", "B"}));
    entry.insertBefore(registry, &b, nullptr);         // moves to the end
    EXPECT_EQ(namesIn(registry), (std::vector<std::string>{"A", "B", "B"}));
    entry.leave();
    entry.leave();
    EXPECT_EQ(namesIn(registry), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(registry.count, 2);
}

TEST_F(ListOwnership, OwningListsFreeWhatTheyHoldWhenTheyGo) {
    {
        OwnedObjects<Tracked> owned;
        for (int i = 0; i < 3; ++i) owned.addAsLast(new ObjectNode<Tracked>(new Tracked));
        Tracked outside;
        OwnedNodes refers;  // frees its nodes, never what they point to
        refers.addAsLast(new ObjectNode<Tracked>(&outside));
        addString(refers, "text");
        EXPECT_EQ(alive, 4);
    }
    EXPECT_EQ(alive, 0);
}
