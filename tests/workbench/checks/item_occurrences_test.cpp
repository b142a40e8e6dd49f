// How often the items of records occur, as the subscript and PCB checks ask it of a record and
// an item: by an item's own occurs, else by the nearest group above it that occurs; an
// alternate layout has its base record's items; records of one name count by the most.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "workbench/checks/member_checks.h"

namespace {
// The record members of a definition, as the reader collects them.
struct Records {
    explicit Records(const char* text) : document(DefinitionJson::parse(text)) {
        for (const DefinitionValue& record : DefinitionValue(document, "run.json").elements())
            members.records.push_back(record);
    }
    DefinitionJson document;
    DefinedMembers members;
};

const char* const kRecords = R"([
  {"name": "BASE", "items": [
    {"name": "MONTHS", "level": 3, "occurs": 12},
    {"name": "DAYS", "level": 5},
    {"name": "WEEKS", "level": 5, "occurs": 5},
    {"name": "TOTAL", "level": 3},
    {"name": "TWICE", "level": 3, "occurs": 2},
    {"name": "TWICE", "level": 3, "occurs": 6}]},
  {"name": "ALT", "altSpecRecordName": "BASE"},
  {"name": "SAME", "items": [{"name": "CODE", "level": 3, "occurs": 2}]},
  {"name": "SAME", "items": [{"name": "CODE", "level": 3, "occurs": 7}, {"name": "ONLY", "level": 3}]},
  {"name": "EMPTY", "items": []}
])";

TEST(ItemOccurrences, ARecordsItemsOccurByTheirOwnOccursOrTheirGroupsAndAnAlternateLayoutByItsBases) {
    const Records records(kRecords);
    const ItemOccurrences occurrences = itemOccurrences(records.members);
    const struct {
        const char* record;
        const char* item;
        std::optional<std::uint64_t> count;
    } cases[] = {
        {"BASE", "MONTHS", 12},  {"BASE", "DAYS", 12},  {"BASE", "WEEKS", 5}, {"BASE", "TOTAL", 1},
        {"BASE", "TWICE", 6},    {"ALT", "DAYS", 12},   {"ALT", "TOTAL", 1},  {"SAME", "CODE", 7},
        {"SAME", "ONLY", 1},     {"BASE", "CODE", {}},  {"EMPTY", "CODE", {}}, {"NONE", "DAYS", {}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(occurrences.of(each.record, each.item), each.count) << each.record << "." << each.item;
    EXPECT_EQ(occurrences.most.find("CODE")->second, 7u);
    EXPECT_EQ(occurrences.most.find("DAYS")->second, 12u);
    EXPECT_EQ(occurrences.most.count("NONE"), 0u);
}
}  // namespace
