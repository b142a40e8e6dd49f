// Definitions whose programs no COBOL compiler reads: an SSA that names a record other than a
// segment record, a subscript on a date word or on an SSA value that does not occur, a length
// item of characters, a working-storage record in a message queue or LSQF file, and a file
// declared with records of varying size whose one record does not vary. The reader refuses
// each with the member and the place, exit status 2, and nothing is written.
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;

constexpr int kRefusedByReader = 2;

json& member(json& d, int index, const char* kind) { return d["tasks"][1]["define"]["members"][index][kind]; }

json definitionOf(const char* file) {
    if (std::string(file) == "hdb_batch.json")
        return json::parse(fileText(std::string(ZQN_TEST_FIXTURES) + "/../../examples/hdb_batch.json"));
    return e2eDefinitionJson(file);
}

struct Case {
    const char* what;
    const char* file;  // the definition changed
    std::function<void(json&)> change;
    const char* message;  // the refusal: the place and what is wrong
};

const Case kCases[] = {
    {"an SSA on a working-storage record", "hdb_batch.json",
     [](json& d) { member(d, 0, "record")["recordType"] = "WORKSTOR"; },
     "members[4].process.ssas[0].segmentName: an SSA of process GETCUST names the segment CUSTSEG, whose record is "
     "a WORKSTOR record, not a segment record (HDBSEG)"},
    {"an SSA on a redefining record", "hdb_batch.json",
     [](json& d) {
         member(d, 1, "record")["recordType"] = "REDEFREC";
         member(d, 1, "record")["redefineRecordName"] = "CUSTSEG";
     },
     "members[5].process.ssas[1].segmentName: an SSA of process ADDORD names the segment ORDSEG, whose record is a "
     "REDEFREC record, not a segment record (HDBSEG)"},
    {"a subscript on QYZDAY", "line_tags_statements.json",
     [](json& d) { member(d, 1, "process")["statements"][0]["move"]["source"] = json{{"subscript", {"QYZDAY", 2}}}; },
     "members[1].process.statements[0].move.source.subscript[1]: the statement at line 1 of process PDAY subscripts "
     "the date and time word QYZDAY"},
    {"a subscript on QYZDTE", "line_tags_statements.json",
     [](json& d) { member(d, 1, "process")["statements"][1]["move"]["source"] = json{{"subscript", {"QYZDTE", 2}}}; },
     "subscripts the date and time word QYZDTE"},
    {"a move into the PCB mask", "line_tags_statements.json",
     [](json& d) { member(d, 1, "process")["statements"][0]["move"]["target"] = "QYZDLPCB"; },
     "members[1].process.statements[0].move.target: the statement at line 1 of process PDAY stores into the PCB mask "
     "QYZDLPCB"},
    {"a move into the mask of PCB 2", "line_tags_statements.json",
     [](json& d) { member(d, 1, "process")["statements"][0]["move"]["target"] = json{{"subscript", {"QYZDLPCB", 2}}}; },
     "members[1].process.statements[0].move.target: the statement at line 1 of process PDAY stores into the PCB mask "
     "QYZDLPCB"},
    {"a subscripted SSA value that does not occur, moved by an ADD", "line_tags_scaled.json",
     [](json& d) { member(d, 70, "process")["procOption"] = "ADD"; },
     "members[70].process.ssas[1].valueText: a qualification of segment R00006 in an SSA of process P00006 compares "
     "with \"AMOUNT(1)\", a subscript on the item AMOUNT, which occurs once"},
    {"a subscripted SSA value that does not occur, moved by a SCAN that changes its SSAs", "line_tags_scaled.json",
     [](json& d) { member(d, 70, "process")["dbReference"]["ssaModified"] = true; },
     "members[70].process.ssas[1].valueText: a qualification of segment R00006 in an SSA of process P00006 compares "
     "with \"AMOUNT(1)\""},
    {"a length item of characters", "pcb_files.json",
     [](json& d) { member(d, 2, "record")["items"][0]["dataType"] = "CHA"; },
     "members[2].record.varLengthItemName: record EXPREC names ELEN as its varLengthItemName, the item that holds "
     "the record's length, but ELEN is a CHA item"},
    {"a length item of hexadecimal digits", "pcb_files.json",
     [](json& d) { member(d, 2, "record")["items"][0]["dataType"] = "HEX"; },
     "record EXPREC names ELEN as its varLengthItemName, the item that holds the record's length, but ELEN is a HEX "
     "item"},
    {"a length item of characters in another record", "pcb_files.json",
     [](json& d) { member(d, 2, "record")["varLengthItemName"] = "LDATA"; },
     "members[2].record.varLengthItemName: record EXPREC names LDATA as its varLengthItemName, the item that holds "
     "the record's length, but LDATA is a CHA item"},
    {"a working-storage record in a message queue", "pcb_files.json",
     [](json& d) { member(d, 2, "record")["recordType"] = "WORKSTOR"; },
     "members[2].record.recordType: the WORKSTOR record EXPREC of process ADDEXP is stored in message queue EXPQ"},
    {"a working-storage record in an LSQF file", "pcb_files.json",
     [](json& d) { member(d, 3, "record")["recordType"] = "WORKSTOR"; },
     "members[3].record.recordType: the WORKSTOR record LOGREC of process"},
    {"a keyed file of one record with a length item and no occurring part", "pcb_files.json",
     [](json& d) { d["tasks"][0]["control"]["files"][2]["fileType"] = "KIDX"; },
     "members[2].record.varLengthItemName: record EXPREC of process ADDEXP names the length item ELEN, which "
     "declares file EXPQ of kind KIDX with records of varying size, but no part of the record varies"},
    {"a BSEQ file of one record with a length item and no occurring part", "pcb_files.json",
     [](json& d) { d["tasks"][0]["control"]["files"][2]["fileType"] = "BSEQ"; },
     "which declares file EXPQ of kind BSEQ with records of varying size, but no part of the record varies"},
};

class SegmentQueueAndDateWordRefusals : public ZqngenTest {};

TEST_F(SegmentQueueAndDateWordRefusals, EachIsRefusedWhereItStandsAndNothingIsWritten) {
    for (const Case& c : kCases) {
        json definition = definitionOf(c.file);
        c.change(definition);
        const ZqngenResult result = runDefinitionCase(dir, definition, kRefusedByReader, c.message, c.what);
        EXPECT_EQ(result.err.find("ZQN0062"), std::string::npos) << c.what << "\n" << result.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "out")) << c.what;
    }
}

// A date word moved into a numeric item of fewer digits is narrowed by a COMPUTE: the date words
// are numeric items of the run-time, and the program compiles.
TEST_F(SegmentQueueAndDateWordRefusals, ADateWordNarrowedIntoAShortItemCompiles) {
    json definition = e2eDefinitionJson("line_tags_statements.json");
    json& items = member(definition, 0, "record")["items"];
    items[0]["bytes"] = 1;  // WDAY, from QYZDAY
    items[1]["bytes"] = 1;  // WDAYL, from QYZDAYL
    items[3]["bytes"] = 1;  // WDTE, from QYZDTE
    const std::vector<std::string> lines = generatedPart(dir, definition, "DATES.CBL");
    EXPECT_TRUE(holdsLine(lines, "           COMPUTE WDAY OF DATESWS = QYZDAY"));
    EXPECT_TRUE(holdsLine(lines, "           COMPUTE WDAYL OF DATESWS = QYZDAYL"));
    EXPECT_TRUE(holdsLine(lines, "           COMPUTE WDTE OF DATESWS = QYZDTE"));
    EXPECT_EQ(cobolDiagnosticsText(dir / "out/DATES.CBL"), "");
}

// The PCB mask read into an item: the program declares the masks of its PSB for it.
TEST_F(SegmentQueueAndDateWordRefusals, APcbMaskReadIntoAnItemCompiles) {
    json definition = e2eDefinitionJson("line_tags_statements.json");
    json& move = member(definition, 1, "process")["statements"][0]["move"];
    move["source"] = "QYZDLPCB";
    move["target"] = "WDAYLC";
    generatedPart(dir, definition, "DATES.CBL");
    EXPECT_EQ(cobolDiagnosticsText(dir / "out/DATES.CBL"), "");
}
}  // namespace
