// The statement-group edits of conversed maps: which maps get the section QYZEDIT-<map>, the
// modified test of one occurrence and of several, the routine's call performed or entered
// through the traceback stack with labels that continue the program's count, the exit test, and
// a definition refused for an edit routine that names no statement group.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "model/application.h"
#include "model/maps.h"
#include "tests/appprogram/appl_writer_run.h"
#include "tests/appprogram/program_sections.h"
#include "tests/support/code_columns.h"
#include "tests/support/resource_dir.h"
#include "workbench/reader/definition_error.h"

using namespace program_sections;

namespace {
// A variable field of a map; `edit` is the variable's edit type and routine, as JSON members.
std::string field(unsigned row, const std::string& variable, unsigned occurrence, const std::string& edit) {
    return R"({"row": )" + std::to_string(row) + R"(, "column": 10, "length": 5, "variable": {"name": ")" + variable +
           R"(", "occurrence": )" + std::to_string(occurrence) + edit + "}}";
}
std::string groupEdit(const std::string& routine) {
    return R"(, "editType": 4, "generalEdits": {"editRoutine": ")" + routine + R"("})";
}

// MAPA: CUSTNO edited by the statement group CHKCUST, NOTE without an edit and QTY, shown three
// times, edited by CHKQTY. MAPP: one field edited by CHKCUST.
const std::string kMapA = mapMember("MAPA", "[" + field(2, "CUSTNO", 0, groupEdit("CHKCUST")) + ", " +
                                                 field(3, "NOTE", 0, "") + ", " + field(4, "QTY", 1, groupEdit("CHKQTY")) +
                                                 ", " + field(5, "QTY", 2, groupEdit("CHKQTY")) + ", " +
                                                 field(6, "QTY", 3, groupEdit("CHKQTY")) + "]");
const std::string kMapB = mapMember("MAPB", "[" + field(2, "PRICE", 0, groupEdit("CHKCUST")) + "]");
const std::string kMapPlain = mapMember("MAPC", "[" + field(2, "NOTE", 0, "") + "]");

std::string members(const std::string& maps, const std::string& groups = R"(, {"stmtGroup": {"name": "CHKCUST", "statements": []}}, {"stmtGroup": {"name": "CHKQTY", "statements": []}})") {
    return applicationMembers("HXATXMR", "MAIN", R"(, "mapGroupName": "PAYGRP")",
                              std::string(", ") + kMapGroupMember + maps + groups);
}

// The maps of the names are conversed; the program keeps a traceback with `count` labels
// numbered before the edits, or none.
struct Situation {
    std::vector<std::string> conversed;
    bool traceback = false;
    std::uint32_t count = 0;
};

class StatementGroupEdits : public ::testing::Test {
protected:
    Lines written(const std::string& maps, const Situation& s) {
        ApplicationSetup setup;
        setup.target = "HXATXMR";
        setup.members = members(maps);
        setup.facts = [&](Gex_Appl& appl) {
            for (const std::string& name : s.conversed) Gex_Map::find(AString(name), "PAYGRP")->isConversed = true;
            appl.requiresTraceBack = s.traceback;
            appl.tracebackEntryCount = s.count;
        };
        return writtenFor(run_, setup, [&](Task_GenAppl& task) {
            task.genStatementGroupEdits();
            countAfter_ = task.pAppl->tracebackEntryCount;
        });
    }

    ApplWriterRun run_{ResourceDir::fixtures()};
    std::uint32_t countAfter_ = 0;
};

const Lines kCustnoTest = {verb("IF QYZHAST-MODIFIED OF CUSTNO"), at(14, "OF QYZIMAP-MAPA")};
const Lines kQtyTest = {verb("SET QYZITEM-NOT-MODIFIED TO TRUE"),
                        verb("PERFORM WITH TEST AFTER"),
                        at(14, "VARYING QYZMAP-INDEX FROM 1 BY 1"),
                        at(16, "UNTIL QYZMAP-INDEX = 3"),
                        at(18, "OR QYZITEM-MODIFIED"),
                        at(14, "IF QYZHAST-MODIFIED OF QTY"),
                        at(18, "OF QYZIMAP-MAPA(QYZMAP-INDEX)"),
                        at(16, "SET QYZITEM-MODIFIED TO TRUE"),
                        at(14, "END-IF"),
                        verb("END-PERFORM"),
                        verb("IF QYZITEM-MODIFIED")};

Lines performed(const std::string& group) { return {at(14, "PERFORM " + group), verb("END-IF.")}; }
Lines throughTraceback(const std::string& group, unsigned label) {
    const std::string n = std::to_string(label);
    return {at(14, "PERFORM QYZINCR-TRACEBACK-PTR"),
            at(14, "MOVE " + n),
            at(16, "TO QYZTRACEBACK-ENTRY(QYZTRACEBACK-PTR)"),
            at(14, "GO TO " + group),
            verb("END-IF."),
            at(8, "QYZLABEL-" + n + "."),
            verb("CONTINUE.")};
}
Lines exitTest(const std::string& map) {
    return {verb("IF QYZFLO-YES"), at(15, "GO TO QYZEDIT-" + map + "-X"), verb("END-IF.")};
}
Lines editSection(const std::string& map, const Lines& body) {
    return frame("C219 " + map) + Lines{at(8, "QYZEDIT-" + map + " SECTION.")} + body + exitOf("QYZEDIT-" + map);
}
}  // namespace

TEST_F(StatementGroupEdits, OnlyConversedMapsWithAGroupEditGetASection) {
    struct Case {
        const char* label;
        std::vector<std::string> conversed;
        Lines wanted;
    };
    const Case cases[] = {
        {"no map conversed", {}, {}},
        {"a conversed map without group edits", {"MAPC"}, {}},
        {"the conversed one of two maps with group edits", {"MAPB"},
         editSection("MAPB", Lines{verb("IF QYZHAST-MODIFIED OF PRICE"), at(14, "OF QYZIMAP-MAPB")} +
                                 performed("CHKCUST") + exitTest("MAPB"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(written(", " + kMapA + ", " + kMapB + ", " + kMapPlain, {.conversed = c.conversed}), c.wanted);
    }
}

TEST_F(StatementGroupEdits, EachEditedVariableGetsItsTestCallAndExitTestInEditOrder) {
    const Lines wanted = editSection("MAPA", kCustnoTest + performed("CHKCUST") + exitTest("MAPA") + kQtyTest +
                                                 performed("CHKQTY") + exitTest("MAPA"));
    EXPECT_EQ(written(", " + kMapA, {.conversed = {"MAPA"}}), wanted);
}

TEST_F(StatementGroupEdits, WithATracebackTheLabelsContinueTheProgramsCount) {
    struct Case {
        std::uint32_t count;
        unsigned first;
    };
    // A program that keeps a traceback enters the routine through the stack even before any
    // other writer numbered a label.
    for (const Case& c : {Case{7, 8}, Case{0, 1}}) {
        SCOPED_TRACE(c.count);
        const Lines wanted = editSection("MAPA", kCustnoTest + throughTraceback("CHKCUST", c.first) + exitTest("MAPA") +
                                                     kQtyTest + throughTraceback("CHKQTY", c.first + 1) + exitTest("MAPA"));
        EXPECT_EQ(written(", " + kMapA, {.conversed = {"MAPA"}, .traceback = true, .count = c.count}), wanted);
        EXPECT_EQ(countAfter_, c.first + 1);
    }
}

TEST_F(StatementGroupEdits, AnEditRoutineThatNamesNoStatementGroupIsRefusedWithTheDefinition) {
    // Without CHKCUST the definition itself is refused, naming the map, the variable and the
    // routine, so no writer ever meets the edit.
    ApplRunOptions options;
    options.target = "HXATXMR";
    try {
        run_.run(members(", " + kMapA, R"(, {"stmtGroup": {"name": "CHKQTY", "statements": []}})"),
                 [](Task_GenAppl& task) { task.genStatementGroupEdits(); }, options);
        ADD_FAILURE() << "the definition was taken";
    } catch (const DefinitionError& error) {
        EXPECT_NE(std::string(error.what())
                      .find("map.fields[0].variable.generalEdits.editRoutine: the edit routine of variable CUSTNO of "
                            "map MAPA names the statement group \"CHKCUST\""),
                  std::string::npos)
            << error.what();
    }
}
