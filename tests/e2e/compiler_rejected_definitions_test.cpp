// Definitions the reader once took and whose programs no COBOL compiler reads: a table value
// whose characters its column's literal cannot hold, and the like. The reader refuses each with
// the member and the place, exit status 2, and nothing is written; the definition as it stands
// still generates programs the compiler takes.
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

// Returns a reference into d, so an assignment or erase through it edits the definition in place.
// The index counts from 0, as members[N] does in the refusals. Since d is not const, operator[]
// adds a null for a key it does not find, so a wrong kind makes a new entry instead of failing
// here.
json& member(json& d, int index, const char* kind) { return d["tasks"][1]["define"]["members"][index][kind]; }

struct Case {
    const char* what;
    const char* file;  // the end-to-end definition changed
    // Edits the freshly loaded definition in place, before it is run.
    std::function<void(json&)> change;
    // May be just part of the refusal: the SQLROW and HDBSEG entries leave out the path that the
    // REDEFREC entry spells out.
    const char* message;  // the refusal: the place and what is wrong
};

// Each case makes one edit and leaves the rest of the definition alone. Setting the type of STNAME
// to DBCS, for example, keeps "Alabama" in rows[0], which the message calls row 1. The place named
// is not always the one edited: changing the recordType of members[5] is refused at
// members[7].application.workStorName, which names that record. Erased items are reported at the
// record, an empty list at record.items.
const Case kCases[] = {
    {"single-byte text in a DBCS column", "tables.json",
     [](json& d) { member(d, 1, "table")["columns"][1]["dataType"] = "DBCS"; },
     "members[1].table.rows[0]: row 1 of table STATES gives the DBCS column STNAME the value \"Alabama\", and a "
     "value of that column holds double-byte characters only, and no single-byte text"},
    {"a value of a HEX column that is no hexadecimal digits", "tables.json",
     [](json& d) { member(d, 0, "table")["columns"][1]["dataType"] = "HEX"; },
     "members[0].table.rows[0]: row 1 of table MSGSENU gives the HEX column MSGTEXT the value \"Customer not "
     "found\", and a value of that column holds hexadecimal digits (0 to 9, A to F) only"},
    {"a signed number in a HEX column", "tables.json",
     [](json& d) { member(d, 2, "table")["columns"][0]["dataType"] = "HEX"; },
     "members[2].table.rows[0]: row 1 of table RATES gives the HEX column RATE the value \"-12.5\", and a value "
     "of that column holds hexadecimal digits (0 to 9, A to F) only"},
    {"a record without items named as a call parameter", "called_programs.json",
     [](json& d) { member(d, 2, "record").erase("items"); },
     "members[2].record: record PARMREC has no items, but application PAYROLL receives it as a call parameter, which "
     "its program declares as a record of its items"},
    {"a file record whose items are an empty list", "redefining_records.json",
     [](json& d) { member(d, 2, "record")["items"] = json::array(); },
     "members[2].record.items: record PAYREC has no items, but process READPAY reads or writes it"},
    {"a redefining record as the working storage", "tables.json",
     [](json& d) { member(d, 5, "record")["recordType"] = "REDEFREC"; },
     "members[7].application.workStorName: the working-storage record \"TOTALS\" of application TABAPP is of record "
     "type REDEFREC, which no program declares as its working storage"},
    {"an SQL row as the working storage", "tables.json",
     [](json& d) { member(d, 5, "record")["recordType"] = "SQLROW"; },
     "the working-storage record \"TOTALS\" of application TABAPP is of record type SQLROW"},
    {"a segment as the working storage", "tables.json",
     [](json& d) { member(d, 5, "record")["recordType"] = "HDBSEG"; },
     "the working-storage record \"TOTALS\" of application TABAPP is of record type HDBSEG"},
    {"a file record a process reads as the working storage", "redefining_records.json",
     [](json& d) { member(d, 5, "application")["workStorName"] = "PAYREC"; },
     "members[5].application.workStorName: the working-storage record \"PAYREC\" of application REDEFS is a file's "
     "record that a process reads or writes"},
};

class CompilerRejectedDefinitions : public ZqngenTest {};

TEST_F(CompilerRejectedDefinitions, EachIsRefusedWhereItStandsAndNothingIsWritten) {
    for (const Case& c : kCases) {
        // Loaded anew on each pass, because change edits it in place and one case's edit would
        // otherwise carry over into the next.
        json definition = e2eDefinitionJson(c.file);
        c.change(definition);
        const ZqngenResult result = runDefinitionCase(dir, definition, kRefusedByReader, c.message, c.what);
        // The expected status and message alone would not show that ZQN0062 is absent from
        // standard error, so that is checked separately.
        EXPECT_EQ(result.err.find("ZQN0062"), std::string::npos) << c.what << "\n" << result.err;
        // EXPECT, not ASSERT, lets the remaining cases run after a failure; c.what tells which one
        // failed.
        EXPECT_FALSE(std::filesystem::exists(dir / "out")) << c.what;
    }
}

// The sound values of the same columns still generate, and the table programs compile.
TEST_F(CompilerRejectedDefinitions, HexadecimalDigitsOfEitherCaseAreTaken) {
    json definition = e2eDefinitionJson("tables.json");
    // Puts lower-case a and c and upper-case B into the second column of the first row of RATES,
    // and leaves the column's dataType as the file gives it.
    member(definition, 2, "table")["rows"][0][1] = "0a0B0c";
    const ZqngenResult result = runZqngenOn(dir, definition);
    // Stops here on failure, since the check below needs the generated program.
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(cobolDiagnosticsText(dir / "out/RATES.CBL"), "");
}
}  // namespace
