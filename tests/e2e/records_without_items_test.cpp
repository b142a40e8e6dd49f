// A record without items is declared with its end marker as the only entry below it: in working
// storage, whose length word then counts the frame alone, and as an SQL row's control group,
// which gets no host structure. Such records may be the application's working storage, stand
// unused in the definition, be set empty and moved, and be a redefinition padded to its base;
// every program passes GnuCOBOL's check. (The uses that need items are refused by the reader:
// record_size_refusals_test.cpp.)
#include <algorithm>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/code_columns.h"
#include "tests/support/small_definition.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;
using namespace small_definition;

// A working-storage record of the name with the items.
json workRecord(const char* name, const json& items) {
    json record = {{"name", name}, {"recordType", "WORKSTOR"}};
    if (!items.is_null()) record["items"] = items;
    return {{"record", record}};
}

// A process EXECUTE of the statements.
json executeProcess(const char* name, const json& statements) {
    return {{"process", {{"name", name}, {"procOption", "EXECUTE"}, {"statements", statements}}}};
}

// The end marker as the only entry below the record's level-02 line.
Lines endMarkerOnly(const std::string& record) {
    return {verb("02  " + record + "."), verb("03  FILLER" + gap(18) + "PIC X(4)"), at(40, "VALUE \"*END\".")};
}

class RecordsWithoutItems : public ZqngenTest {
protected:
    // Generates the definition, checks its program with GnuCOBOL and returns its lines.
    Lines generated(const json& definition, const std::string& target) {
        const Lines lines = generatedPart(dir, definition);
        EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL", dialectOf(target)), "");
        return lines;
    }
};

TEST_F(RecordsWithoutItems, AWorkingStorageRecordHoldsTheEndMarkerAlone) {
    for (const char* target : {"HXABATCH", "HXBBATCH", "RXMDS", "ZVBATCH"}) {
        SCOPED_TRACE(target);
        const json members = json::array({workRecord("EMPTYWS", nullptr), executeProcess("P", json::array())});
        json run = definition(target, json::array(), members, json::array({{{"name", "P"}}}));
        application(run)["workStorName"] = "EMPTYWS";
        const Lines lines = generated(run, target);

        EXPECT_TRUE(containsBlock(lines, {at(8, "01  QYZWS-EMPTYWS-GP.")}));
        // The length word counts the length word, the name fields and the end marker: 28.
        const bool midrange = std::string(target) == "RXMDS";
        const std::string comp = midrange ? "COMP-4" : "COMP";
        EXPECT_TRUE(containsBlock(lines, pic(12, "02  QYZWS-EMPTYWS-LL ", "PIC S9(8) " + comp) +
                                             Lines{at(40, "VALUE +28.")}));
        if (midrange) {
            EXPECT_TRUE(containsBlock(lines, {verb("02  QYZWS-EMPTYWS-FOR-VALUE"), at(40, "PIC 9(9) COMP-4"),
                                              at(40, "VALUE 0.")}));
        }
        // The end marker ends the group: no second one follows at level 02.
        Lines block = endMarkerOnly("EMPTYWS");
        EXPECT_TRUE(containsBlock(lines, block));
        for (std::size_t at = 0; at + block.size() < lines.size(); ++at) {
            if (lines[at] == block.front()) {
                EXPECT_EQ(lines[at + block.size()].find("02  FILLER"), std::string::npos) << lines[at + block.size()];
            }
        }
    }
}

// An unused file record (which the program keeps in working storage), a record of level-77 items
// alone, and statements that set the record empty and move it.
TEST_F(RecordsWithoutItems, UnusedRecordsAndStatementsOnThemGeneratePrograms) {
    const json statements = json::array({
        {{"set", {{"operand", "EMPTYWS"}, {"states", json::array({"EMPTY"})}, {"line", 1}}}},
        {{"move", {{"source", "EMPTYWS"}, {"target", "FULLWS"}, {"line", 2}}}},
        {{"move", {{"source", "FULLWS"}, {"target", "EMPTYWS"}, {"line", 3}}}},
    });
    const json level77 = item("COUNTER", 4, "BIN", 77);
    const json members = json::array({
        workRecord("EMPTYWS", json::array()),
        workRecord("FULLWS", json::array({item("FX", 6, "CHA")})),
        {{"record", {{"name", "ONLY77"}, {"recordType", "WORKSTOR"}, {"level77Items", true}, {"items", {level77}}}}},
        {{"record", {{"name", "EMPTYF"}, {"recordType", "SERIAL"}, {"fileName", "F"}}}},
        executeProcess("P", statements),
    });
    const json files = json::array({{{"name", "F"}, {"fileType", "BSEQ"}, {"systemName", "DATA.F"}}});
    json run = definition("HXABATCH", files, members, json::array({{{"name", "P"}}}));
    application(run)["workStorName"] = "ONLY77";
    const Lines lines = generated(run, "HXABATCH");

    for (const char* record : {"EMPTYWS", "ONLY77", "EMPTYF"}) {
        EXPECT_TRUE(containsBlock(lines, {at(8, std::string("01  QYZWS-") + record + "-GP.")})) << record;
        EXPECT_TRUE(containsBlock(lines, endMarkerOnly(record))) << record;
    }
    // The level-77 item stands in its own group.
    EXPECT_TRUE(containsBlock(lines, {at(8, "01  QYZ77-ITEMS.")}));
}

// A redefinition without items is padded to the bytes of the record it redefines.
TEST_F(RecordsWithoutItems, ARedefinitionWithoutItemsIsPaddedToItsBase) {
    const json members = json::array({
        workRecord("FULLWS", json::array({item("FX", 6, "CHA")})),
        {{"record", {{"name", "EMPTYRD"}, {"recordType", "REDEFREC"}, {"redefineRecordName", "FULLWS"}}}},
        executeProcess("P", json::array()),
    });
    json run = definition("HXABATCH", json::array(), members, json::array({{{"name", "P"}}}));
    application(run)["workStorName"] = "FULLWS";
    const Lines lines = generated(run, "HXABATCH");

    const Lines head = {verb("02  EMPTYRD REDEFINES FULLWS.")};
    ASSERT_TRUE(containsBlock(lines, head));
    const auto at = std::find(lines.begin(), lines.end(), head.front());
    ASSERT_NE(at + 1, lines.end());
    const std::string pad = *(at + 1);
    EXPECT_NE(pad.find("FILLER"), std::string::npos) << pad;
    EXPECT_EQ(pad.substr(pad.size() - 9), "PIC X(6).") << pad;
}

// On the targets that declare the row through the record's entry, an SQL row without items gets its
// control group, its prolog and the end marker at level 03, and no host structure.
TEST_F(RecordsWithoutItems, AnSqlRowHoldsTheEndMarkerAloneAndNoHostStructure) {
    for (const char* target : {"HXABATCH", "RXMDS"}) {
        SCOPED_TRACE(target);
        const json members = json::array({{{"record", {{"name", "EMPTYROW"}, {"recordType", "SQLROW"}}}},
                                          executeProcess("P", json::array())});
        json run = definition(target, json::array(), members, json::array({{{"name", "P"}}}));
        application(run)["additionalMembers"] = json::array({{{"kind", "RECORD"}, {"name", "EMPTYROW"}}});
        const Lines lines = generated(run, target);

        EXPECT_TRUE(containsBlock(lines, {at(8, "01  QYZSTA-EMPTYROW-GP.")}));
        EXPECT_TRUE(containsBlock(lines, {at(40, "VALUE +28.")}));
        EXPECT_TRUE(containsBlock(lines, Lines{verb("02  EMPTYROW.")} + pic(12, "03  FILLER", "PIC X(4)") +
                                             Lines{at(40, "VALUE \"*END\".")}));
        for (const std::string& line : lines) EXPECT_EQ(line.find("QYZSQL-EMPTYROW-H"), std::string::npos) << line;
    }
}
}  // namespace
