// The shipped example of an application that reads and changes a hierarchical database: zqngen
// writes its program, whose scan a SET statement positions, and which declares everything it
// uses on every target whose PSB linkage masks the database PCBs.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/code_columns.h"
#include "tests/support/definition_cases.h"
#include "tests/support/program_check.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"
#include "tests/support/test_paths.h"

namespace {
using nlohmann::json;

const std::string kExample = std::string(ZQN_TEST_FIXTURES) + "/../../examples/hdb_batch.json";

class HdbPrograms : public ZqngenTest {
protected:
    // The example on the target, its parts in a folder of their own; the program's lines.
    std::vector<std::string> program(const std::string& target) {
        json definition = json::parse(fileText(kExample));
        json& control = definition["tasks"][0]["control"];
        control["targSys"] = target;
        control["symbolicParameters"][0]["value"] = target;
        control["reservedWordsFileName"] = std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD";
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult result = runZqngenOn(dir, definition);
        EXPECT_EQ(result.status, 0) << result.err;
        return partLines(dir / "out/ORDERS.CBL");
    }
};

TEST_F(HdbPrograms, TheExampleCallsTheDatabaseThroughItsPsb) {
    const std::vector<std::string> lines = program("HXABATCH");
    ASSERT_FALSE(lines.empty());
    const auto holds = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    EXPECT_TRUE(holds(verb("COPY UXRRHHDB.")));
    EXPECT_TRUE(holds(at(40, "OCCURS 2 TIMES")));
    EXPECT_TRUE(holds(clause("SET ADDRESS OF QYZPCB-0 TO QYZPSB-ADDRESS (1)")));
    EXPECT_TRUE(holds(clause("MOVE 0118 TO QYZRTS-ERROR-NUM")));
    EXPECT_TRUE(holds(verb("CALL \"CBLTHDB\"  USING QYZHDB-GU")));
    EXPECT_TRUE(holds(verb("CALL \"CBLTHDB\"  USING QYZHDB-ISRT")));
    EXPECT_TRUE(holds(at(20, "QYZPATH-UPDORD-PTR")));
    EXPECT_TRUE(holds(at(8, "QYZSCHEDULE-PSB SECTION.")));
    EXPECT_TRUE(holds(at(8, "01  QYZSEG-ORDSEG-GP.")));
    EXPECT_TRUE(holds(at(8, "01  QYZSSAH-GETCUST-1.")));
}

// SET ORDSEG SCAN before the SCAN's option: the switch it sets leads the option through the
// set-scan section, whose GU call positions the database by the keys of the segment's path.
TEST_F(HdbPrograms, TheExampleScanIsPositionedByASetScan) {
    const std::vector<std::string> lines = program("HXABATCH");
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(containsBlock(lines, {verb("SET QYZSCAN-ORDSEG-SW-ON TO TRUE"), verb("PERFORM QYZSCAN-SCANORD")}));
    EXPECT_TRUE(containsBlock(lines, {verb("IF QYZSCAN-ORDSEG-SW-ON"), clause("PERFORM QYZSETS-SCANORD"),
                                      clause("IF QYZSCAN-ORDSEG-SW-OFF"), at(16, "GO TO QYZSCAN-SCANORD-X"),
                                      clause("END-IF"), clause("MOVE \"SETSCAN\" TO QYZRTS-PRC-OPT"), verb("END-IF"),
                                      verb("SET QYZSCAN-ORDSEG-SW-OFF TO TRUE")}));
    const auto section = std::find(lines.begin(), lines.end(), at(8, "QYZSETS-SCANORD SECTION."));
    ASSERT_NE(section, lines.end());
    const std::vector<std::string> rest(section, lines.end());
    EXPECT_TRUE(containsBlock(rest, {verb("CALL \"CBLTHDB\"  USING QYZHDB-GU"), at(20, "QYZPCB-1")}));
    EXPECT_TRUE(containsBlock(rest, {verb("IF QYZSTA-ORDSEG-OK"), clause("SET QYZSCAN-ORDSEG-SW-OFF TO TRUE"),
                                     verb("END-IF"), verb("CONTINUE."), at(8, "QYZSETS-SCANORD-X."), verb("EXIT.")}));
    // One set-scan SSA per key of the path: the segment name, "(", the field, the operator, the
    // value (ORDNO, 5 bytes; CUSTNO, 6), ")" and a blank.
    EXPECT_TRUE(containsBlock(lines, {at(8, "01  QYZSSASH-SCANORD-1."), at(12, "02  FILLER        PIC S9(8) COMP VALUE +26.")}));
    EXPECT_TRUE(containsBlock(lines, {at(8, "01  QYZSSASH-SCANORD-2."), at(12, "02  FILLER        PIC S9(8) COMP VALUE +27.")}));
    EXPECT_TRUE(containsBlock(lines, {at(14, "05  QYZSCAN-ORDSEG-SW PIC X(1) VALUE \"N\"."),
                                      at(16, "88  QYZSCAN-ORDSEG-SW-ON  VALUE \"Y\"."),
                                      at(16, "88  QYZSCAN-ORDSEG-SW-OFF VALUE \"N\".")}));
}

// Complete on every target that masks its database PCBs: nothing the program uses is missing.
TEST_F(HdbPrograms, TheProgramDeclaresWhatItUses) {
    for (const char* target : {"HXABATCH", "HXATXMR", "HXBBATCH", "HXBTXMR", "JRW", "QDBBMP", "QDBVS"}) {
        SCOPED_TRACE(target);
        const std::vector<std::string> lines = program(target);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
    }
}

// The example with GETCUST's SSA (members[4]) changed, or the PSB ORDPSB's entries (members[3]):
// an SSA's qualifications are joined by the boolOp of each one to the next, the SSA with command
// code C holds one concatenated key, and the PSB begins with a PCB. What the SSA area cannot hold
// as its length counts it, and a PSB that numbers a PCB no entry gives, are refused where they
// stand; an accepted change writes a program GnuCOBOL takes.
json& member(json& d, int index, const char* kind) { return d["tasks"][1]["define"]["members"][index][kind]; }
json& getCust(json& d) { return member(d, 4, "process")["ssas"]; }
const json kSecondQualification = {
    {"continuation", true}, {"fieldName", "CUSTNO"}, {"relOp", "GE"}, {"valueText", "CUSTKEY"}};

// CUSTKEY of ORDWS made to occur three times, and GETCUST's value the text given.
void occurringKey(json& d, const char* valueText) {
    member(d, 2, "record")["items"][0]["occurs"] = 3;
    getCust(d)[0]["valueText"] = valueText;
}

struct ShapeCase {
    const char* what;
    std::function<void(json&)> change;
    int status;
    const char* message;  // a line of the program, or the refusal: the place and what is wrong
};

const ShapeCase kShapeCases[] = {
    // 8 (segment) + 2 (parentheses) + 10 + 6 + 1 (the first qualification and its "|") + 10 + 6
    // (the second) + 1 (the closing blank).
    {"two qualifications joined by OR",
     [](json& d) {
         getCust(d)[0]["boolOp"] = "OR";
         getCust(d).push_back(kSecondQualification);
     },
     0, "                             VALUE +44."},
    {"an operator on an SSA's last qualification", [](json& d) { getCust(d)[0]["boolOp"] = "AND"; }, 2,
     "members[4].process.ssas[0].boolOp: the last qualification of the SSA of segment CUSTSEG in process GETCUST "
     "joins the next qualification with boolOp \"AND\", and no qualification of the SSA follows"},
    {"an operator on the last qualification of two",
     [](json& d) {
         getCust(d)[0]["boolOp"] = "AND";
         getCust(d).push_back(kSecondQualification);
         getCust(d)[1]["boolOp"] = 3;
     },
     2, "members[4].process.ssas[1].boolOp: the last qualification of the SSA of segment CUSTSEG"},
    {"two qualifications with no operator between them", [](json& d) { getCust(d).push_back(kSecondQualification); }, 2,
     "members[4].process.ssas[0]: the qualification of field CUSTNO in the SSA of segment CUSTSEG in process GETCUST "
     "is followed by another qualification of its SSA, a continuation node, and gives no boolOp to join them"},
    {"an operator on the last qualification of a scan that leaves its SSAs alone",
     [](json& d) {
         json& ssa = member(d, 9, "process")["ssas"][0];
         ssa["fieldName"] = "ORDNO";
         ssa["valueText"] = "ORDKEY";
         ssa["boolOp"] = "AND";
     },
     0, "           02  FILLER        PIC S9(8) COMP VALUE +9."},
    {"a negative number as the value", [](json& d) { getCust(d)[0]["valueText"] = "-5"; }, 2,
     "members[4].process.ssas[0].valueText: a qualification of segment CUSTSEG in an SSA of process GETCUST compares "
     "with \"-5\", a number, which names no item"},
    {"a number as the value of a path SSA", [](json& d) { member(d, 5, "process")["ssas"][0]["valueText"] = "12"; }, 2,
     "members[5].process.ssas[0].valueText: a qualification of segment CUSTSEG in an SSA of process ADDORD compares "
     "with \"12\", a number"},
    {"a subscript on a value the application finds, which occurs once",
     [](json& d) { getCust(d)[0]["valueText"] = "CUSTKEY(1)"; }, 2,
     "members[4].process.ssas[0].valueText: a qualification of segment CUSTSEG in an SSA of process GETCUST compares "
     "with \"CUSTKEY(1)\", a subscript on the item CUSTKEY, which occurs once"},
    {"a subscript within the occurrences", [](json& d) { occurringKey(d, "CUSTKEY(3)"); }, 0,
     "           MOVE CUSTKEY OF ORDWS (3) TO CUSTKEY-1 OF QYZSSA-GETCUST-1"},
    {"a subscript of 0", [](json& d) { occurringKey(d, "CUSTKEY(0)"); }, 2,
     "compares with \"CUSTKEY(0)\", the subscript 0, but CUSTKEY occurs 3 times"},
    {"a subscript beyond the occurrences", [](json& d) { occurringKey(d, "CUSTKEY(4)"); }, 2,
     "compares with \"CUSTKEY(4)\", the subscript 4, but CUSTKEY occurs 3 times"},
    {"a subscript that names nothing", [](json& d) { occurringKey(d, "CUSTKEY(NOSUCH)"); }, 2,
     "compares with \"CUSTKEY(NOSUCH)\", a subscript \"NOSUCH\", which is neither a number nor an item"},
    {"a first SSA node that continues", [](json& d) { getCust(d)[0]["continuation"] = true; }, 2,
     "members[4].process.ssas[0].continuation: expected false in the first SSA node, which starts an SSA"},
    {"a first SSA node that continues, in a run that only defines",
     [](json& d) {
         getCust(d)[0]["continuation"] = true;
         d["tasks"].erase(2);
     },
     2, "members[4].process.ssas[0].continuation: expected false in the first SSA node, which starts an SSA"},
    // 8 (segment) + 1 ("*") + 1 (the code C) + 2 (parentheses) + 6 (the key) + 1 (the closing blank).
    {"a concatenated key", [](json& d) { getCust(d)[0]["commandCodes"] = "C"; }, 0,
     "                             VALUE +19."},
    {"a concatenated key without a qualification",
     [](json& d) { member(d, 5, "process")["ssas"][1]["commandCodes"] = "C"; }, 2,
     "members[5].process.ssas[1].commandCodes: the SSA of segment ORDSEG in process ADDORD has the command code C, "
     "and no qualification"},
    {"a concatenated key of two qualifications",
     [](json& d) {
         getCust(d)[0]["commandCodes"] = "C";
         getCust(d)[0]["boolOp"] = "AND";
         getCust(d).push_back(kSecondQualification);
     },
     2, "members[4].process.ssas[1]: the SSA of segment CUSTSEG in process GETCUST has the command code C"},
    {"a PSB that begins with a segment",
     [](json& d) {
         json& entries = member(d, 3, "psb")["entries"];
         std::swap(entries[0], entries[1]);
     },
     2,
     "members[3].psb.entries[0]: the first entry of PSB ORDPSB of application ORDERS is a SEGMENT entry, which adds "
     "a segment to the PCB before it, and no PCB comes before it"},
    {"a PSB that begins with a segment named so",
     [](json& d) {
         json& entries = member(d, 3, "psb")["entries"];
         entries.insert(entries.begin(), json{{"pcbType", "SEGMENT"}, {"segment", "ORDSEG"}});
     },
     2, "members[3].psb.entries[0].pcbType: the first entry of PSB ORDPSB of application ORDERS is a SEGMENT entry"},
};

// A segment record REGION above the example's segments, whose item GETCUST moves into the working
// storage: the program finds it only as a segment above a process's object on the path of the
// PCB the process calls through in the application's own PSB.
void regionRead(json& d, const json& psbEntries, bool ownPsb) {
    json& members = d["tasks"][1]["define"]["members"];
    members.push_back({{"record",
                        {{"name", "REGION"},
                         {"recordType", "HDBSEG"},
                         {"items", json::array({{{"name", "REGNAME"}, {"level", 3}, {"bytes", 6}, {"dataType", "CHA"}}})}}}});
    if (ownPsb) member(d, 3, "psb")["entries"] = psbEntries;
    else members.push_back({{"psb", {{"name", "OTHERPSB"}, {"entries", psbEntries}}}});
    member(d, 4, "process")["statements"].push_back({{"move", {{"source", "REGNAME"}, {"target", "CUSTKEY"}, {"line", 1}}}});
}

const json kRegionAboveCustomers = json::array(
    {{{"pcbType", "DB"}, {"dbName", "ORDERDB"}, {"segment", "REGION"}, {"indexKey", "REGNAME"}},
     {{"segment", "CUSTSEG"}, {"parent", "REGION"}, {"indexKey", "CUSTNO"}},
     {{"segment", "ORDSEG"}, {"parent", "CUSTSEG"}, {"indexKey", "ORDNO"}}});

const ShapeCase kParentSegmentCases[] = {
    {"an item of a segment above the object in the application's PSB",
     [](json& d) { regionRead(d, kRegionAboveCustomers, true); }, 0,
     "           MOVE REGNAME OF REGION TO CUSTKEY OF ORDWS"},
    {"an item of a segment that only another PSB puts above the object",
     [](json& d) { regionRead(d, kRegionAboveCustomers, false); }, 2,
     "members[4].process.statements[1].move.source: the statement at line 1 of process GETCUST names \"REGNAME\", an "
     "item of record REGION, which application ORDERS does not reach by that name"},
    {"an item of a segment above the object in another PCB of the application's PSB",
     [](json& d) {
         json entries = json::parse(member(d, 3, "psb")["entries"].dump());
         entries.push_back({{"pcbType", "DB"}, {"dbName", "REGIONDB"}, {"segment", "REGION"}});
         entries.push_back({{"segment", "CUSTSEG"}, {"parent", "REGION"}});
         regionRead(d, entries, true);
     },
     2, "members[4].process.statements[1].move.source: the statement at line 1 of process GETCUST names \"REGNAME\""},
};

TEST_F(HdbPrograms, SegmentsAboveAnObjectAreFoundOnlyOnItsPcbsPath) {
    for (const ShapeCase& c : kParentSegmentCases) {
        json definition = json::parse(fileText(kExample));
        definition["tasks"][0]["control"]["reservedWordsFileName"] = std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD";
        c.change(definition);
        checkDefinitionCase(dir, definition, c.status, c.status == 0 ? "has been generated" : c.message, c.what);
        if (c.status == 0) {
            EXPECT_TRUE(holdsLine(partLines(dir / "out/ORDERS.CBL"), c.message)) << c.what;
        }
    }
}

TEST_F(HdbPrograms, SsaAreasHoldWhatTheirLengthsCountAndPsbsBeginWithAPcb) {
    for (const ShapeCase& c : kShapeCases) {
        json definition = json::parse(fileText(kExample));
        definition["tasks"][0]["control"]["reservedWordsFileName"] = std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD";
        c.change(definition);
        if (c.status != 0) {
            checkDefinitionCase(dir, definition, c.status, c.message, c.what);
            continue;
        }
        checkDefinitionCase(dir, definition, 0, "has been generated", c.what);
        EXPECT_TRUE(holdsLine(partLines(dir / "out/ORDERS.CBL"), c.message)) << c.what;
    }
}
}  // namespace

namespace {
// The example on a host or workstation monitor, whose PSB address list holds database PCBs only,
// with ORDPSB's entries (members[3]) changed. The program declares the run-time's database
// areas it schedules the PSB with itself, and passes the check. A PSB without a database PCB is
// refused by the reader at the PSB; one whose database the processes reach through a terminal
// PCB, which gets no mask there, by the analysis (message 97); nothing is written.
struct MonitorPsbCase {
    const char* target;
    const char* what;
    std::function<void(json&)> change;
    int status;
    const char* message;
};

const json kTpPcb = {{"pcbType", "TP"}};

const MonitorPsbCase kMonitorPsbCases[] = {
    {"HXATXMR", "the example", [](json&) {}, 0, ""},
    {"HXBTXMR", "the example", [](json&) {}, 0, ""},
    {"DKWTXMR", "the example", [](json&) {}, 0, ""},
    {"HXBTXMR", "a TP PCB before the database PCB",
     [](json& d) { member(d, 3, "psb")["entries"].insert(member(d, 3, "psb")["entries"].begin(), kTpPcb); }, 0, ""},
    {"HXATXMR", "the database on a TP PCB, the only PCB",
     [](json& d) { member(d, 3, "psb")["entries"][0]["pcbType"] = "TP"; }, 2,
     "members[3].psb: application ORDERS calls the database (the SCAN process SCANORD) through PSB ORDPSB, which has "
     "no DB PCB, and the PSB address list of a program on HXATXMR holds database PCBs only"},
    {"DKWTXMR", "the database on a TP PCB, the only PCB",
     [](json& d) { member(d, 3, "psb")["entries"][0]["pcbType"] = "TP"; }, 2,
     "members[3].psb: application ORDERS calls the database (the SCAN process SCANORD) through PSB ORDPSB, which has "
     "no DB PCB, and the PSB address list of a program on DKWTXMR holds database PCBs only"},
    {"HXBTXMR", "the database on a TP PCB before a database PCB of another database",
     [](json& d) {
         member(d, 3, "psb")["entries"][0]["pcbType"] = "TP";
         member(d, 3, "psb")["entries"].push_back({{"pcbType", "DB"}, {"dbName", "OTHERDB"}});
     },
     12,
     "ZQN0097S Application ORDERS cannot be generated for target HXBTXMR: its process ADDORD calls database ORDERDB "
     "through PCB 1 of PSB ORDPSB, which is no database PCB"},
};

TEST_F(HdbPrograms, MonitorProgramsDeclareTheirPsbOrAreRefused) {
    for (const MonitorPsbCase& c : kMonitorPsbCases) {
        json definition = json::parse(fileText(kExample));
        json& control = definition["tasks"][0]["control"];
        control["targSys"] = c.target;
        control["symbolicParameters"][0]["value"] = c.target;
        control["reservedWordsFileName"] = std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD";
        c.change(definition);
        const std::string what = std::string(c.target) + ": " + c.what;
        if (c.status != 12) {
            checkDefinitionCase(dir, definition, c.status, c.status == 0 ? "has been generated" : c.message, what);
            continue;
        }
        // The analysis refuses the application: its folder holds no part.
        runDefinitionCase(dir, definition, c.status, c.message, what);
        EXPECT_TRUE(!std::filesystem::exists(dir / "out") || std::filesystem::is_empty(dir / "out")) << what;
    }
}
}  // namespace
