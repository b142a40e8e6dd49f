// The checks at the Define points of a run of many Define requests: a point after one that passed
// looks only at what its request brought and the earlier members that it can change, and finds
// the error that looking at every member finds, at the same point.
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "workbench/reader/definition_error.h"
#include "workbench/zqngen/definition_reader.h"
#include "workbench/checks/member_checks.h"
#include "workbench/checks/name_kinds.h"

namespace {
// The outcome of the checks: the error, or "(passes)".
std::string outcome(const std::string& text, DefinePointChecks checks) {
    // Only a DefinitionError becomes an outcome. Text that is not valid JSON throws another
    // exception, which leaves this function and fails the test instead of passing for a finding of
    // the checks.
    const DefinitionJson document = DefinitionJson::parse(text);
    try {
        checkMembers(DefinitionValue(document, "run.json"), checks);
    } catch (const DefinitionError& error) {
        return error.what();
    }
    return "(passes)";
}

// A run of a Control request, then Define requests of these member lists (the JSON of each list
// without its brackets), or a Control request where a list is "control".
std::string runOf(const std::vector<std::string>& requests) {
    // The opening Control request is tasks[0], so the first list given becomes tasks[1]. The
    // places expected in kCases count from there.
    std::string tasks = R"({"control": {"targSys": "HXABATCH", "mbrName": "RUN"}})";
    for (const std::string& members : requests)
        tasks += members == "control" ? R"(, {"control": {"targSys": "HXABATCH", "mbrName": "RUN"}})"
                                      : R"(, {"define": {"members": [)" + members + "]}}";
    return R"({"tasks": [)" + tasks + "]}";
}

// The items are passed as JSON text without the enclosing brackets, so several are joined with
// commas by the caller; process() takes its statements the same way.
std::string record(const std::string& name, const std::string& type, const std::string& items) {
    return R"({"record": {"name": ")" + name + R"(", "recordType": ")" + type + R"(", "items": [)" + items + "]}}";
}
std::string item(const std::string& name) {
    return R"({"name": ")" + name + R"(", "level": 3, "bytes": 4, "dataType": "CHA"})";
}
std::string process(const std::string& name, const std::string& statements) {
    return R"({"process": {"name": ")" + name + R"(", "procOption": "EXECUTE", "statements": [)" + statements + "]}}";
}
std::string set(const std::string& operand, const std::string& state) {
    return R"({"set": {"operand": ")" + operand + R"(", "states": ")" + state + R"(", "line": 1}})";
}
// The map's one variable is named V plus the map's name, VM1 for M1, so that two maps of a case do
// not share a variable name by accident.
std::string map(const std::string& name, const std::string& group, const std::string& device) {
    return R"({"map": {"name": ")" + name + R"(", "group": ")" + group +
           R"(", "rows": 24, "cols": 80, "startRow": 1, "startCol": 1, "devices": [")" + device +
           R"("], "fields": [{"row": 1, "column": 2, "length": 5, "variable": {"name": "V)" + name + R"("}}]}})";
}
std::string mapGroup(const std::string& name) { return R"({"mapGroup": {"name": ")" + name + R"("}})"; }
// A working-storage record and a process that moves to its item, the shape of a member per request.
std::string pair(int number) {
    // The number goes into each name, so pair(3) gives WS3, IT3 and PR3. Pairs of different
    // numbers never define a name twice and can fill a run without causing an error of their own.
    const std::string n = std::to_string(number);
    return record("WS" + n, "WORKSTOR", item("IT" + n)) + ", " +
           process("PR" + n, R"({"assign": {"target": "IT)" + n + R"(", "source": "'A'", "moveForm": true, "line": 1}})");
}
std::vector<std::string> pairs(int from, int to) {
    std::vector<std::string> requests;
    // The upper bound is left out: pairs(6, 9) gives three requests, for 6, 7 and 8. Cases that
    // use two ranges continue the numbers to keep the names distinct.
    for (int number = from; number < to; ++number) requests.push_back(pair(number));
    return requests;
}
// Joins lists of requests so that a case reads in the order of its run. The first list is taken by
// value, because it is extended and returned.
std::vector<std::string> operator+(std::vector<std::string> first, const std::vector<std::string>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// An error that needs no other member to show, used where a case is about the position of the
// faulty request. It must stay above kCases, whose initialization copies it; objects in one source
// file are initialized in the order of their definition.
const std::string kStatementGroupWithProcessOption =
    R"({"stmtGroup": {"name": "SG1", "statements": [{"processOption": {"line": 1}}]}})";

struct Case {
    const char* what;
    std::vector<std::string> requests;
    // What the error holds (its place and the gist of its text); none when the run passes.
    std::vector<std::string> error;
};

// The pairs between the requests that matter give the checks points that pass before the decisive
// one. Several errors are placed at an earlier member though a later request causes them: the
// print map M2 comes in tasks[4], but the error names the group in tasks[1]. Looking only at the
// new request would miss these. In the last case three pairs fill tasks[1] to tasks[3], the
// Control request is tasks[4], two pairs follow, and the fault is in tasks[7].
const Case kCases[] = {
    {"members that pass at every point", pairs(0, 12), {}},
    {"an error in the first request, before requests that pass",
     std::vector<std::string>{kStatementGroupWithProcessOption} + pairs(0, 5),
     {"tasks[1].define.members[0].stmtGroup.statements[0]", "stands only in a process"}},
    {"an error in a request after many that pass", pairs(0, 6) + std::vector<std::string>{kStatementGroupWithProcessOption} + pairs(6, 9),
     {"tasks[7].define.members[0].stmtGroup.statements[0]", "stands only in a process"}},
    {"a statement names a name that a later request defines as a record, which its state word does not fit",
     std::vector<std::string>{process("P1", set("X", "PAGE"))} + pairs(0, 3) +
         std::vector<std::string>{record("X", "WORKSTOR", item("XI"))} + pairs(3, 5),
     {"tasks[1].define.members[0].process.statements[0].set.operand", "PAGE asks for a map"}},
    {"a statement names a name that a later request defines as a map, which its state word fits",
     std::vector<std::string>{process("P1", set("X", "PAGE"))} + pairs(0, 3) +
         std::vector<std::string>{map("X", "G1", "6812-2") + ", " + mapGroup("G1")} + pairs(3, 5),
     {}},
    {"a statement names a name that no request defines", std::vector<std::string>{process("P1", set("X", "PAGE"))} + pairs(0, 3),
     {}},
    {"a name a statement names is defined again by a later request, as another kind",
     std::vector<std::string>{record("X", "WORKSTOR", item("XI")), process("P1", set("X", "SCAN"))} + pairs(0, 2) +
         std::vector<std::string>{map("X", "G1", "6812-2") + ", " + mapGroup("G1")} + pairs(2, 4),
     {}},
    {"a later request's map shares the first 8 characters of its name with an earlier map of its group",
     std::vector<std::string>{mapGroup("G1") + ", " + map("MAPNAME1", "G1", "6812-2")} + pairs(0, 2) +
         std::vector<std::string>{map("MAPNAME1X", "G1", "6812-2")},
     {"tasks[4].define.members[0].map.name", "maps MAPNAME1 and MAPNAME1X of map group G1"}},
    {"a later request's print map makes an earlier map group's name that of a mapping program",
     std::vector<std::string>{mapGroup("G_1") + ", " + map("M1", "G_1", "6812-2")} + pairs(0, 2) +
         std::vector<std::string>{map("M2", "G_1", "PRINTER")},
     {"tasks[1].define.members[0].mapGroup.name", "mapping program"}},
    {"a later item member gives an earlier SQL row item a numeric type its varying column cannot hold",
     std::vector<std::string>{record("ROW", "SQLROW",
                                     R"({"name": "X", "level": 3, "bytes": 4, "sqlColumn": {"code": 448, "name": "C"}})")} +
         pairs(0, 2) + std::vector<std::string>{R"({"item": {"name": "X", "bytes": 4, "dataType": "NUM"}})"},
     {"tasks[1].define.members[0].record.items[0].sqlColumn.code", "is numeric, but its SQL column"}},
    {"a Control request between Define requests, and an error after it",
     pairs(0, 3) + std::vector<std::string>{"control"} + pairs(3, 5) +
         std::vector<std::string>{kStatementGroupWithProcessOption},
     {"tasks[7].define.members[0].stmtGroup.statements[0]", "stands only in a process"}},
};

TEST(DefinePoints, APointAfterOneThatPassedFindsTheErrorThatLookingAtEveryMemberFinds) {
    for (const Case& given : kCases) {
        const std::string text = runOf(given.requests);
        // Laid out as a run reads it.
        DefinitionOverrides layoutOnly;
        // With the member checks off, even the faulty cases must be read without an exception.
        // This shows that the errors expected below come from the checks and not from a mistake in
        // the JSON built here.
        layoutOnly.checkMembers = false;
        EXPECT_NO_THROW(readDefinitionText(text, "run.json", layoutOnly)) << given.what;

        const std::string found = outcome(text, DefinePointChecks::whatChanged);
        // The full texts are compared, so both ways must report the same error at the same place,
        // not merely fail together.
        EXPECT_EQ(found, outcome(text, DefinePointChecks::everything)) << given.what;
        // Agreement alone would also hold if both ways reported the same unwanted error, so a case
        // without an expected error must pass outright.
        if (given.error.empty()) {
            EXPECT_EQ(found, "(passes)") << given.what;
        }
        // Each part must occur in the text. A run that passes unexpectedly fails here, as
        // "(passes)" contains none of them.
        for (const std::string& part : given.error) EXPECT_NE(found.find(part), std::string::npos) << given.what << ": " << found;
    }
}
}  // namespace

// The kinds of the names, taken in as members are added, are those of all the members at once.
TEST(DefinePoints, TheKindsOfTheNamesExtendedWithNewMembersAreThoseOfAllOfThem) {
    const DefinitionJson document = DefinitionJson::parse(R"({
      "records": [{"name": "R1", "items": [{"name": "A"}, {"name": "B"}]},
                  {"name": "R2", "recordType": "SQLROW", "items": [{"name": "A"}]}],
      "tables": [{"name": "T1", "columns": [{"name": "B"}]}],
      "maps": [{"name": "M1", "fields": [{"variable": {"name": "R1"}}, {"row": 1}]}],
      "files": [{"name": "F1"}]})");
    const DefinitionValue root(document, "run.json");
    // These three live through both calls of addNamesOf. The members only grow, so the second call
    // is given R1 again along with the new ones, and its result must add to the kinds found by the
    // first.
    DefinedMembers members;
    NameKindsTaken taken;
    NameTable<unsigned> kinds;
    // The first round knows R1 alone, which gives the names R1, A and B.
    members.named = {{"record", "R1"}};
    members.records.push_back(root.member("records")->elements()[0]);
    addNamesOf(members, taken, kinds);
    // The second round brings new names and new uses of old ones. The process R2 shares its name
    // with a record, the SQL row record R2 has an item A like R1, and the map M1 has a variable
    // named R1.
    members.named.insert(members.named.end(), {{"record", "R2"}, {"table", "T1"}, {"map", "M1"}, {"process", "R2"}});
    members.records.push_back(root.member("records")->elements()[1]);
    members.tables = root.member("tables")->elements();
    members.maps = root.member("maps")->elements();
    members.files = root.member("files")->elements();
    addNamesOf(members, taken, kinds);

    // A name used in several ways holds the bits of all of them: A is a plain item in R1 and an
    // SQL row item in R2. B, an item and a table column, has just kItem. The map field without a
    // variable adds no name.
    const struct {
        const char* name;
        unsigned kinds;
    } expected[] = {
        {"R1", kRecord | kMapVariable}, {"R2", kRecord | kOther}, {"A", kItem | kSqlRowItem}, {"B", kItem},
        {"T1", kTable},                 {"M1", kMap},             {"F1", kOther},
    };
    // The size is checked too, because the loop below would not notice a name too many.
    EXPECT_EQ(kinds.size(), std::size(expected));
    for (const auto& name : expected) {
        const auto found = kinds.find(name.name);
        // This has to be an ASSERT, which ends the test, since the next line reads through the
        // iterator.
        ASSERT_NE(found, kinds.end()) << name.name;
        EXPECT_EQ(found->second, name.kinds) << name.name;
    }
    // Takes the same members in one step. Equal sizes together with equal kinds for each name show
    // that the order of arrival left no trace.
    const NameTable<unsigned> all = namesOf(members);
    EXPECT_EQ(all.size(), kinds.size());
    for (const auto& [name, kind] : all) EXPECT_EQ(kinds.find(name)->second, kind) << name;
}
