#include "services/name_table.h"

#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {
// Every name of the table and its value, as a map in name order.
std::map<std::string, int> contents(const NameTable<int>& table) {
    std::map<std::string, int> out;
    for (const auto& [name, value] : table) out[name] = value;
    return out;
}
}  // namespace

// Adds, changes and erases names at random and compares the table with a std::map after each
// step: the slots wrap around the end of the array and erasing moves the slots after a hole, so
// a slot moved wrongly loses a name that a later lookup misses.
TEST(NameTable, AnswersAsAMapThroughGrowthAndErasure) {
    std::mt19937 random(71);
    std::vector<std::string> names;
    for (int i = 0; i < 400; ++i) names.push_back(i % 3 ? "NAME-" + std::to_string(i) : std::string(i % 40, 'X'));
    NameTable<int> table;
    std::map<std::string, int> expected;
    for (int step = 0; step < 40000; ++step) {
        const std::string& name = names[random() % (step < 20000 ? names.size() : names.size() / 4)];
        switch (random() % 3) {
            case 0:
                table[name] += step;
                expected[name] += step;
                break;
            case 1:
                EXPECT_EQ(table.erase(name), expected.erase(name)) << name;
                break;
            default: {
                const auto found = table.find(name);
                const auto wanted = expected.find(name);
                ASSERT_EQ(found == table.end(), wanted == expected.end()) << name << " at step " << step;
                if (found != table.end()) {
                    EXPECT_EQ(found->second, wanted->second) << name;
                }
            }
        }
        ASSERT_EQ(table.size(), expected.size());
    }
    EXPECT_EQ(contents(table), expected);
    for (const std::string& name : names) EXPECT_EQ(table.count(name), expected.count(name)) << name;
}

TEST(NameTable, KeepsOrderOfArrivalAndTheAddressesOfValues) {
    NameTable<std::vector<int>> table;
    table.reserve(3);
    std::vector<int>& first = table["FIRST"];
    first.push_back(1);
    for (int i = 0; i < 5000; ++i) table["N" + std::to_string(i)].push_back(i);
    EXPECT_EQ(&table["FIRST"], &first);
    EXPECT_EQ(first, std::vector<int>{1});
    auto [entry, added] = table.tryEmplace("N17");
    EXPECT_FALSE(added);
    EXPECT_EQ(entry->second, std::vector<int>{17});
    std::vector<std::string> order;
    for (const auto& [name, values] : table) order.push_back(name);
    ASSERT_EQ(order.size(), 5001u);
    EXPECT_EQ(order[0], "FIRST");
    EXPECT_EQ(order[1], "N0");
    EXPECT_EQ(order[5000], "N4999");

    table.erase(table.find("FIRST"));  // the last entry takes its place
    EXPECT_EQ(table.begin()->first, "N4999");
    EXPECT_EQ(table.find("N4999")->second, std::vector<int>{4999});
    table.clear();
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.find("N1"), table.end());
    EXPECT_EQ(table["N1"], std::vector<int>{});
}
