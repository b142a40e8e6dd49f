// The segmentation status sections: which of the two a program gets on each target, the forms of
// QYZLOCATE-SSM-CONTROL-RECORD per target and scratch-pad option, and QYZESTABLISH-SSM-STATUS.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "model/application.h"
#include "tests/appprogram/appl_writer_run.h"
#include "tests/appprogram/program_sections.h"
#include "tests/support/code_columns.h"

using namespace program_sections;

namespace {
// The section names appear in expected name lists and in the heading and exit lines built below.
// The GO TO targets in the expected texts spell the exit paragraph out as a literal, so a changed
// constant does not reach them.
const std::string kLocate = "QYZLOCATE-SSM-CONTROL-RECORD";
const std::string kEstablish = "QYZESTABLISH-SSM-STATUS";

// The analysis facts the sections depend on.
struct Facts {
    bool converse = false;
    // Turned into execMode 1 when true and 0 when false. On the transaction monitors a converse
    // counts toward the establish section when this or the next flag is also set; neither is
    // enough without the converse.
    bool execMode1 = false;
    bool qyzsegm = false;
    bool dxfrNoParms = false;
    bool xferMapOnly = false;
    bool xferMapAndRecord = false;
};

struct Program {
    // The constructor is not explicit, so a braced list such as {"HXATXMR"} converts straight into
    // a setup: a MAIN program with no facts, no first map and no further control fields. Arguments
    // are positional, which is why tests pass {} or "" to reach a later one.
    Program(std::string target_, std::string appType_ = "MAIN", Facts facts_ = {}, std::string firstMap_ = "",
            std::string control_ = "")
        : target(std::move(target_)), appType(std::move(appType_)), facts(facts_), firstMap(std::move(firstMap_)),
          control(std::move(control_)) {}
    std::string target;
    std::string appType;
    Facts facts;
    std::string firstMap;  // the 4GL name of the first map; empty: none
    // Raw JSON that is spliced in behind other fields, so a value that is not empty starts with
    // its own comma, as in , "cobolVendor": 2.
    std::string control;   // further Control fields
};

// Each test describes a program, lets written() run the section writer on it, and compares the
// result with a text put together from the line builders below. The comparison is exact and in
// order, so an extra line fails a test just as a wrong one does.
class SegmentationSections : public ::testing::Test {
protected:
    // The lines the writer writes for the program; the writer sees exactly the program's facts.
    Lines written(const Program& setup) {
        ApplicationSetup s;
        s.target = setup.target;
        s.appType = setup.appType;
        s.control = setup.control;
        if (!setup.firstMap.empty()) {
            // The escaped name goes both into the application's firstMapName and into the map
            // member, so the two agree. PAY"M is put into the JSON as PAY\"M and reads back as the
            // original five characters.
            const std::string name = jsonEscaped(setup.firstMap);
            s.application = R"(, "mapGroupName": "PAYGRP", "firstMapName": ")" + name + "\"";
            s.moreMembers = std::string(", ") + kMapGroupMember + ", " + mapMember(name);
        }
        // Copied, and captured by value, so the callback does not depend on how long the setup
        // lives. All six fields are assigned, false ones too, so a fact that a test leaves out is
        // switched off and does not keep an earlier value.
        const Facts f = setup.facts;
        s.facts = [f](Gex_Appl& appl) {
            appl.hasConverse = f.converse;
            appl.execMode = f.execMode1 ? 1 : 0;
            appl.usesQYZSEGM = f.qyzsegm;
            appl.hasDXFRWithNoParms = f.dxfrNoParms;
            appl.hasXFERWithMapOnly = f.xferMapOnly;
            appl.hasXFERWithMapAndRecord = f.xferMapAndRecord;
        };
        return writtenFor(run_, s, [](Task_GenAppl& task) { task.genSegmentationSections(); });
    }

    // A text inside a JSON string: its quotes escaped.
    static std::string jsonEscaped(const std::string& text) {
        // Quotes and backslashes get a backslash in front; other characters pass through as they
        // are. A text given here must therefore hold no control characters, which JSON does not
        // allow inside a string.
        std::string json;
        for (char c : text) {
            if (c == '"' || c == '\\') json += '\\';
            json += c;
        }
        return json;
    }

    // GoogleTest builds a new fixture for each test, so this run is shared by the cases of one
    // test but not between tests. A test that switches the reader checks off does so for itself
    // alone.
    ApplWriterRun run_;
};

// The first line of a call, without its column: callers wrap it in clause() or at(). The operand
// lines that follow stand in fixed columns; with the longer name _UXRRSVCS the second operand is
// still expected in column 36.
std::string servicesCall(const std::string& program) { return "CALL \"" + program + "\" USING QYZRTS-CONTROL-BLOCK"; }

Lines locateHead() { return frame("Locate the segmentation control record") + Lines{at(8, kLocate + " SECTION.")}; }
// The END-IF. closes an IF that the body before it must have left open, and its period ends the
// sentence. A body therefore has to end inside an open IF: decoding, locateRequest, refuseContext
// and noFirstMapCheck do, while monitorLocate and monitorRefuseContext close theirs and need a
// further check behind them.
Lines locateEnd() { return Lines{verb("END-IF.")} + exitOf(kLocate); }

// The communication area counts when the run is in terminal display, the area is at least 10 long
// and it names a map. In the other cases the status byte becomes LOW-VALUES, so the decoding that
// follows never works on a leftover value.
const Lines kCommAreaFetch = {
    verb("IF QYZRTS-IN-TERMINAL-DISPLAY AND EIBCALEN >= 10"),
    clause("AND QYZCOMMAREA-MAP-NAME NOT = LOW-VALUES"),
    clause("MOVE QYZCOMMAREA-SSM-STATUS TO QYZRTS-SSM-STATUS-BYTE"),
    verb("ELSE"),
    clause("MOVE LOW-VALUES TO QYZRTS-SSM-STATUS-BYTE"),
    verb("END-IF"),
};

const Lines kMapFetch = {verb("MOVE QYZMAP-SSM-STATUS TO QYZRTS-SSM-STATUS-BYTE")};

// When it is not the first time and the map's status holds the fill character, the byte is first
// copied from the scratch pad into the map field. The closing move from the map then serves both
// branches. The subscript is the position less 14: position 20 gives 6, position 15 gives 1.
Lines scratchPadFetch(const std::string& subscript) {
    return Lines{verb("IF NOT QYZCTL-SPA-1ST-TIME AND QYZMAP-SSM-FILL-CHAR"),
                 clause("SET QYZCTL-SPABYTE-MAP-LOST-SSM TO TRUE"),
                 clause("MOVE QYZCTL-SPA-IO-BYTE (" + subscript + ")"),
                 at(16, "TO QYZMAP-SSM-STATUS"),
                 verb("ELSE"),
                 clause("SET QYZCTL-SPABYTE-MAP-HAS-SSM TO TRUE"),
                 verb("END-IF")} +
           kMapFetch;
}

// With a pad but no position in it there is no byte to fall back on, so a lost map status ends in
// error 146 and leaves the section. This constant is built from kMapFetch and must stay below it,
// since objects at namespace scope are initialized in the order of their definitions.
const Lines kLostMapFetch = Lines{verb("IF NOT QYZCTL-SPA-1ST-TIME AND QYZMAP-SSM-FILL-CHAR"),
                                  clause("MOVE 146 TO QYZRTS-ERROR-NUM"),
                                  clause("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
                                  at(36, "QYZRTS-ERROR-REQUEST-BLOCK"),
                                  clause("GO TO QYZLOCATE-SSM-CONTROL-RECORD-X"),
                                  verb("END-IF")} +
                            kMapFetch;

// The decoding of the byte, the test of its last flag left open; with the scratch-pad copy of
// QDBVS the search also looks in the scratch pad's table.
Lines decoding(bool scratchPad) {
    // The subscript is set to 1 before the search because SEARCH starts at the current value and
    // would pass over earlier entries.
    Lines search = {verb("IF QYZRTS-SSM-INVALID"),
                    clause("GO TO QYZLOCATE-SSM-CONTROL-RECORD-X"),
                    verb("END-IF"),
                    verb("SET QYZCTL-SSM-SUB TO 1"),
                    verb("SEARCH QYZCTL-SSM-STATUS-ENTRY VARYING QYZCTL-SSM-SUB"),
                    clause("AT END")};
    // AT END runs when no entry matches. The pad's flag has to be set before the GO TO, which
    // leaves the section.
    if (scratchPad) search.push_back(at(16, "SET QYZCTL-SPABYTE-MSG-NOT-SAVED TO TRUE"));
    search = search + Lines{at(16, "GO TO QYZLOCATE-SSM-CONTROL-RECORD-X"), clause("WHEN QYZRTS-SSM-STATUS-BYTE ="),
                            at(19, "QYZCTL-SSM-STATUS-ENTRY (QYZCTL-SSM-SUB)"),
                            at(16, "SET QYZCTL-SSM-STATUS-N TO QYZCTL-SSM-SUB")};
    // The second WHEN compares the same subscript in the pad's own table, so a match there decodes
    // to the same flags as the ordinary entry at that position. What differs is that MSG-SAVED is
    // set and the ordinary entry's byte is kept aside.
    if (scratchPad)
        search = search + Lines{at(16, "SET QYZCTL-SPABYTE-MSG-NOT-SAVED TO TRUE"),
                                clause("WHEN QYZRTS-SSM-STATUS-BYTE ="),
                                at(19, "QYZCTL-SPABYTE-STATUS-ENTRY (QYZCTL-SSM-SUB)"),
                                at(16, "SET QYZCTL-SSM-STATUS-N TO QYZCTL-SSM-SUB"),
                                at(16, "SET QYZCTL-SPABYTE-MSG-SAVED TO TRUE"),
                                at(16, "MOVE QYZCTL-SSM-STATUS-ENTRY (QYZCTL-SSM-SUB)"),
                                at(18, "TO QYZCTL-SPABYTE-SAVED-SSM-BYTE")};
    // The entry's position less 1 is a sum of 16, 8, 4, 2 and 1, taken apart from the largest
    // down; another order would misread it. Position 22 gives 21: 16 sets context saved and leaves
    // 5, 4 sets help active and leaves 1, which sets transfer map saved. The last test subtracts
    // nothing and stays open, so whatever follows must begin with an END-IF.
    return search + Lines{
        verb("END-SEARCH"),
        verb("SUBTRACT 1 FROM QYZCTL-SSM-STATUS-N"),
        verb("SET QYZRTS-SSM-INVALID TO TRUE"),
        verb("IF QYZCTL-SSM-STATUS-N >= 16"),
        clause("SET QYZRTS-IN-CONTEXT-SAVED TO TRUE"),
        clause("SUBTRACT 16 FROM QYZCTL-SSM-STATUS-N"),
        verb("END-IF"),
        verb("IF QYZCTL-SSM-STATUS-N >= 8"),
        clause("SET QYZRTS-IN-OUTPUT-MSG-SAVED TO TRUE"),
        clause("SUBTRACT 8 FROM QYZCTL-SSM-STATUS-N"),
        verb("END-IF"),
        verb("IF QYZCTL-SSM-STATUS-N >= 4"),
        clause("SET QYZRTS-IN-HELP-ACTIVE TO TRUE"),
        clause("SUBTRACT 4 FROM QYZCTL-SSM-STATUS-N"),
        verb("END-IF"),
        verb("IF QYZCTL-SSM-STATUS-N >= 2"),
        clause("SET QYZRTS-IN-WSR-SAVED TO TRUE"),
        clause("SUBTRACT 2 FROM QYZCTL-SSM-STATUS-N"),
        verb("END-IF"),
        verb("IF QYZCTL-SSM-STATUS-N >= 1"),
        clause("SET QYZRTS-IN-XFER-MAP-SAVED TO TRUE"),
    };
}

// The request to locate the saved data, up to its call.
Lines locateRequest(const std::string& program) {
    // The first END-IF closes the flag test that decoding() left open. One flag out of the five is
    // enough for the call. The IF stays open behind the call, so a caller can add statements that
    // run just when a request was made, or let locateEnd() close it at once.
    return {verb("END-IF"),
            verb("IF QYZRTS-IN-CONTEXT-SAVED OR"),
            at(15, "QYZRTS-IN-XFER-MAP-SAVED OR"),
            at(15, "QYZRTS-IN-WSR-SAVED OR"),
            at(15, "QYZRTS-IN-HELP-ACTIVE OR"),
            at(15, "QYZRTS-IN-OUTPUT-MSG-SAVED"),
            clause("MOVE QYZRTS-SSM-LOCATE TO QYZRTS-SSM-SVCS-NUM"),
            clause(servicesCall(program)),
            at(36, "QYZRTS-SSM-REQUEST-BLOCK")};
}

// The monitor form: the failed request leaves the section; a transfer without parameters
// returns to the application that saved the context.
Lines monitorLocate(const std::string& program, bool transferBack) {
    Lines lines = locateRequest(program) + Lines{clause("IF QYZRTS-TERMINATE-ON-ERROR"),
                                                 at(16, "GO TO QYZLOCATE-SSM-CONTROL-RECORD-X"), clause("END-IF")};
    // The transfer happens when the saved context belongs to another application; that program
    // gets the same communication area at its full length. The error lines behind it are for a
    // transfer that did not succeed. With no saved context, or one of its own, the program records
    // its own name instead.
    if (transferBack)
        lines = lines + Lines{clause("IF QYZRTS-IN-CONTEXT-SAVED AND"),
                              at(17, "QYZAPP-APPL-NAME NOT = QYZRTS-SSM-APPL-NAME"),
                              at(16, "MOVE QYZRTS-SSM-APPL-NAME TO QYZRTS-DXFR-APPLID"),
                              at(16, "EXEC TXMR XCTL PROGRAM(QYZRTS-SSM-APPL-NAME)"),
                              at(18, "COMMAREA(KQFCOMMAREA)"),
                              at(18, "LENGTH(EIBCALEN)"),
                              at(16, "END-EXEC"),
                              at(16, "IF EIBRESP NOT = KQFRESP(NORMAL)"),
                              at(18, "MOVE 9029 TO QYZRTS-ERROR-NUM"),
                              at(18, servicesCall(program)),
                              at(40, "QYZRTS-ERROR-REQUEST-BLOCK"),
                              at(40, "QYZRTS-SSM-APPL-NAME"),
                              at(18, "GO TO QYZLOCATE-SSM-CONTROL-RECORD-X"),
                              at(16, "END-IF"),
                              clause("ELSE"),
                              at(16, "MOVE QYZAPP-APPL-NAME TO QYZRTS-SSM-APPL-NAME"),
                              clause("END-IF")};
    // This closes the IF around the request, so a first-map check has to follow before
    // locateEnd().
    return lines + Lines{verb("END-IF")};
}

// A saved context the program cannot continue: run-time error 253.
Lines refuseContext(const std::string& program, const std::string& mapOperand) {
    // Takes the place of locateRequest() and like it starts by closing the last flag test. The map
    // operand depends on where the target keeps the name: the communication area on the monitors,
    // QYZMAP-MID-MAP on QDBVS. The IF is left open for the caller.
    return {verb("END-IF"),
            verb("IF QYZRTS-IN-CONTEXT-SAVED"),
            clause("MOVE 253 TO QYZRTS-ERROR-NUM"),
            clause(servicesCall(program)),
            at(36, "QYZRTS-ERROR-REQUEST-BLOCK"),
            at(36, mapOperand)};
}
Lines monitorRefuseContext(const std::string& program) {
    // On the monitors a first-map check comes next, so the refusal must jump to the exit and close
    // its IF; otherwise the check would become part of the refusal. On QDBVS no check follows and
    // locateEnd() closes the IF itself.
    return refuseContext(program, "QYZCOMMAREA-MAP-NAME") +
           Lines{clause("GO TO QYZLOCATE-SSM-CONTROL-RECORD-X"), verb("END-IF")};
}

// A condition without its statement. noFirstMapCheck() puts the MOVE straight behind it, while a
// program with a first map adds an AND line first. The parentheses make the NOT cover all three
// flags, and the AND then applies to the whole negation.
const Lines kNotContinuing = {verb("IF NOT (QYZRTS-IN-CONTEXT-SAVED OR"), at(20, "QYZRTS-IN-HELP-ACTIVE OR"),
                              at(20, "QYZRTS-IN-OUTPUT-MSG-SAVED)")};
Lines noFirstMapCheck(const std::string& program) {
    // Nothing jumps to the exit after this error because the check is the last step of the section
    // and control runs into the exit anyway.
    return kNotContinuing + Lines{clause("MOVE 9135 TO QYZRTS-ERROR-NUM"), clause(servicesCall(program)),
                                  at(36, "QYZRTS-ERROR-REQUEST-BLOCK"), at(36, "QYZCOMMAREA-MAP-NAME")};
}

// The reverse of decoding(). The count starts at 1 because table subscripts do, so no flags
// selects entry 1 and all five select entry 32. A saved transfer map with help active gives 1 + 1
// + 4 = 6; decoding subtracts 1 and finds 4 and 1 again. The store lines differ by target and may
// be empty, which leaves the byte in QYZRTS-SSM-STATUS-BYTE.
Lines establish(const Lines& store) {
    return frame("Establish the segmentation status") +
           Lines{at(8, kEstablish + " SECTION."),
                 verb("MOVE 1 TO QYZCTL-SSM-STATUS-N"),
                 verb("IF QYZRTS-XFER-MAP-SAVED"),
                 clause("ADD 1 TO QYZCTL-SSM-STATUS-N"),
                 verb("END-IF"),
                 verb("IF QYZRTS-WSR-SAVED"),
                 clause("ADD 2 TO QYZCTL-SSM-STATUS-N"),
                 verb("END-IF"),
                 verb("IF QYZRTS-HELP-ACTIVE"),
                 clause("ADD 4 TO QYZCTL-SSM-STATUS-N"),
                 verb("END-IF"),
                 verb("IF QYZRTS-OUTPUT-MSG-SAVED"),
                 clause("ADD 8 TO QYZCTL-SSM-STATUS-N"),
                 verb("END-IF"),
                 verb("IF QYZRTS-CONTEXT-SAVED"),
                 clause("ADD 16 TO QYZCTL-SSM-STATUS-N"),
                 verb("END-IF"),
                 verb("SET QYZCTL-SSM-SUB TO QYZCTL-SSM-STATUS-N"),
                 verb("MOVE QYZCTL-SSM-STATUS-ENTRY(QYZCTL-SSM-SUB)"),
                 clause("TO QYZRTS-SSM-STATUS-BYTE")} +
           store + Lines{verb("CONTINUE.")} + exitOf(kEstablish);
}
// The counterpart of kCommAreaFetch, which reads both fields: a status stored without a map name
// would be ignored there and replaced by LOW-VALUES.
const Lines kCommAreaStore = {verb("MOVE QYZRTS-SSM-STATUS-BYTE TO QYZCOMMAREA-SSM-STATUS"),
                              verb("MOVE QYZCTL-OUTBOUND-MAP TO QYZCOMMAREA-MAP-NAME")};
const Lines kMapStore = {verb("MOVE QYZRTS-SSM-STATUS-BYTE TO QYZMAP-SSM-STATUS"),
                         verb("MOVE LOW-VALUES TO QYZMAP-SSM-STATUS-ATTR")};

// Checks which sections are written and in what order, not their text; the tests below compare the
// lines.
TEST_F(SegmentationSections, EachTargetGetsTheSectionsOfItsTable) {
    using Names = std::vector<std::string>;
    const Names none, locate = {kLocate}, both = {kLocate, kEstablish}, establishOnly = {kEstablish};
    struct Case {
        const char* label;
        Program setup;
        // Sets the first map to PAYMAP1 in the loop, which keeps the long map argument out of the
        // rows.
        bool firstMap;
        Names sections;
    };
    // Rows are arranged so that neighbours show which fact decides. On HXATXMR a converse alone
    // gives just the locate section and exec mode 1 adds the second; on HXBTXMR, QYZSEGM does
    // nothing until there is a converse. Designated initializers must follow the order in which
    // Facts declares its fields.
    const Case cases[] = {
        // QDBVS: only main programs that are not batch.
        {"QDBVS main", {"QDBVS"}, false, locate},
        {"QDBVS main with a converse", {"QDBVS", "MAIN", {.converse = true}}, false, both},
        {"QDBVS main with a transfer without parameters", {"QDBVS", "MAIN", {.dxfrNoParms = true}}, false, both},
        {"QDBVS main with a transfer with a map", {"QDBVS", "MAIN", {.xferMapOnly = true}}, false, both},
        {"QDBVS main with a first map", {"QDBVS"}, true, both},
        {"QDBVS main batch", {"QDBVS", "MAINBATCH", {.converse = true, .dxfrNoParms = true}}, false, none},
        // The transaction monitors: the locate section always.
        {"HXATXMR main", {"HXATXMR"}, false, locate},
        {"HXATXMR main with a first map", {"HXATXMR"}, true, both},
        {"HXATXMR main with a transfer with map and record", {"HXATXMR", "MAIN", {.xferMapAndRecord = true}}, false, both},
        {"HXATXMR main with a transfer without parameters", {"HXATXMR", "MAIN", {.dxfrNoParms = true}}, false, locate},
        {"HXATXMR main with an unsegmented converse", {"HXATXMR", "MAIN", {.converse = true}}, false, locate},
        {"HXATXMR main with a converse in exec mode 1", {"HXATXMR", "MAIN", {.converse = true, .execMode1 = true}}, false, both},
        {"HXBTXMR main with a converse and QYZSEGM", {"HXBTXMR", "MAIN", {.converse = true, .qyzsegm = true}}, false, both},
        {"HXBTXMR main with QYZSEGM and no converse", {"HXBTXMR", "MAIN", {.qyzsegm = true}}, false, locate},
        {"DKWTXMR main batch", {"DKWTXMR", "MAINBATCH", {.dxfrNoParms = true}}, false, locate},
        // A main-batch program that transfers with a map establishes the status its target locates.
        {"DKWTXMR main batch with a transfer with a map", {"DKWTXMR", "MAINBATCH", {.dxfrNoParms = true, .xferMapOnly = true}},
         false, both},
        // JRW and ZVDTL: a transfer without parameters asks for the establish section on its own.
        {"JRW main", {"JRW"}, false, locate},
        {"JRW main with a converse", {"JRW", "MAIN", {.converse = true, .execMode1 = true}}, false, locate},
        {"JRW main with a transfer with a map", {"JRW", "MAIN", {.xferMapOnly = true}}, false, both},
        {"ZVDTL main with a first map", {"ZVDTL"}, true, both},
        {"ZVDTL main with a transfer without parameters", {"ZVDTL", "MAIN", {.dxfrNoParms = true}}, false, both},
        {"JRW main batch", {"JRW", "MAINBATCH", {.xferMapOnly = true}}, false, none},
        {"JRW main batch with a transfer without parameters", {"JRW", "MAINBATCH", {.dxfrNoParms = true}}, false,
         establishOnly},
        // Every other target: never.
        {"HXABATCH main", {"HXABATCH", "MAIN", {.converse = true, .execMode1 = true, .dxfrNoParms = true}}, true, none},
        {"QDBBMP main batch", {"QDBBMP", "MAINBATCH", {.dxfrNoParms = true, .xferMapOnly = true}}, false, none},
        {"RXMDS main", {"RXMDS", "MAIN", {.dxfrNoParms = true, .xferMapAndRecord = true}}, false, none},
    };
    for (const Case& c : cases) {
        // Puts the row's label into a failure message; without it a failing comparison in the loop
        // would not say which program it was.
        SCOPED_TRACE(c.label);
        Program setup = c.setup;
        if (c.firstMap) setup.firstMap = "PAYMAP1";
        EXPECT_EQ(sectionNames(written(setup)), c.sections);
    }
}

// The two errors exclude each other at run time: a saved context jumps to the exit after 253, and
// the 9135 check also requires that no context was saved.
TEST_F(SegmentationSections, AMonitorProgramWithNothingToContinueReportsContextAndMap) {
    // Neither a first map nor a map transfer nor a converse: errors 253 and 9135, no establish.
    EXPECT_EQ(written({"HXATXMR"}), locateHead() + kCommAreaFetch + decoding(false) + monitorRefuseContext("UXRRSVCS") +
                                        noFirstMapCheck("UXRRSVCS") + locateEnd());
}

// Neither case has a first map, so error 9135 still follows the located data.
TEST_F(SegmentationSections, AMonitorProgramLocatesItsSavedDataThroughItsServicesProgram) {
    struct Case {
        const char* label;
        Program setup;
        std::string program;
        bool transferBack;
    };
    // The cases reach a segmented converse by different routes, QYZSEGM and exec mode 1. The
    // second also transfers without parameters, which adds the way back to the saving application,
    // and its cobolVendor setting changes the program name in each expected call, the one for the
    // failed transfer included.
    const Case cases[] = {
        {"segmented converse", {"HXBTXMR", "MAIN", {.converse = true, .qyzsegm = true}}, "UXRRSVCS", false},
        {"transfer without parameters on the second compiler",
         {"DKWTXMR", "MAIN", {.converse = true, .execMode1 = true, .dxfrNoParms = true}, "", R"(, "cobolVendor": 2)"},
         "_UXRRSVCS",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(written(c.setup), locateHead() + kCommAreaFetch + decoding(false) +
                                        monitorLocate(c.program, c.transferBack) + noFirstMapCheck(c.program) +
                                        locateEnd() + establish(kCommAreaStore));
    }
}

TEST_F(SegmentationSections, TheFirstMapsNameStandsQuotedAndPaddedToEightForTheRunTime) {
    // The reader refuses a name with a quotation mark; the writer's own quoting is what is tested.
    run_.taskRun().skipReaderChecks();
    struct Case {
        std::string name;
        std::string compared;  // in the NOT = comparison
        std::string passed;    // BY CONTENT
    };
    // The padding counts characters of the name, not of the literal. PAY"M has five, so three
    // blanks follow although its quote is written twice. The comparison needs no padding, because
    // COBOL extends the shorter operand with spaces; an argument passed by content gets no such
    // help.
    const Case cases[] = {
        {"PAYMAP1", "\"PAYMAP1\"", "\"PAYMAP1 \""},
        {"PAYMAP", "\"PAYMAP\"", "\"PAYMAP  \""},
        {"PAY\"M", "\"PAY\"\"M\"", "\"PAY\"\"M   \""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The AND line continues the condition of kNotContinuing, so error 109 is raised when
        // nothing is being continued and the communication area names a different map. It replaces
        // the 9135 check of programs without a first map.
        const Lines mapCheck = kNotContinuing + Lines{at(15, "AND QYZCOMMAREA-MAP-NAME NOT = " + c.compared),
                                                      clause("MOVE 109 TO QYZRTS-ERROR-NUM"),
                                                      clause(servicesCall("UXRRSVCS")),
                                                      at(36, "QYZRTS-ERROR-REQUEST-BLOCK"),
                                                      at(36, "BY CONTENT " + c.passed),
                                                      at(36, "BY REFERENCE QYZCOMMAREA-MAP-NAME")};
        // All facts are false here: the first map alone brings both the locate request and the
        // establish section.
        EXPECT_EQ(written({"HXATXMR", "MAIN", {}, c.name}), locateHead() + kCommAreaFetch + decoding(false) +
                                                               monitorLocate("UXRRSVCS", false) + mapCheck +
                                                               locateEnd() + establish(kCommAreaStore));
    }
}

TEST_F(SegmentationSections, OnQdbvsTheStatusComesFromTheMapOrTheScratchPad) {
    // The locate member holds the part between head and end of the section. Whether the status is
    // also established is a separate flag, since a program can establish a status and still refuse
    // a saved context.
    struct Case {
        const char* label;
        std::string control;
        Facts facts;
        Lines locate;
        bool establishes;
    };
    // A transfer without parameters brings both the locate request and the establish section on
    // QDBVS. The last row uses a converse instead, which establishes the status but leaves a saved
    // context refused with 253.
    const Facts continuing = {.dxfrNoParms = true};
    // Unlike the monitor form, nothing tests for a failed request behind the call. With a usable
    // pad position one more move follows inside the same IF, saving the control request.
    const Lines locateSaved = locateRequest("UXRRSVCS");
    const Case cases[] = {
        {"position 20: subscript 6",
         R"(, "spaSize": 100, "spaPosition": 20)",
         continuing,
         scratchPadFetch("6") + decoding(true) + locateSaved +
             Lines{clause("MOVE QYZRTS-CTL-REQUEST TO QYZCTL-SPABYTE-SAVED-CTL-REQ")},
         true},
        {"position 15: subscript 1, nothing to continue",
         R"(, "spaSize": 100, "spaPosition": 15)",
         {},
         scratchPadFetch("1") + decoding(true) + refuseContext("UXRRSVCS", "QYZMAP-MID-MAP"),
         false},
        {"a scratch pad without position",
         R"(, "spaSize": 100)",
         {},
         kLostMapFetch + decoding(false) + refuseContext("UXRRSVCS", "QYZMAP-MID-MAP"),
         false},
        {"neither position nor size", "", continuing, kMapFetch + decoding(false) + locateSaved, true},
        {"a position without a scratch pad counts as none",
         R"(, "spaPosition": 20)",
         continuing,
         kMapFetch + decoding(false) + locateSaved,
         true},
        {"a header position without a scratch pad counts as none",
         R"(, "spaPosition": 5)",
         {.converse = true},
         kMapFetch + decoding(false) + refuseContext("UXRRSVCS", "QYZMAP-MID-MAP"),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(written({"QDBVS", "MAIN", c.facts, "", c.control}),
                  locateHead() + c.locate + locateEnd() + (c.establishes ? establish(kMapStore) : Lines{}));
    }
}

// The reader refuses a status byte in the pad's header before the writer runs.
TEST_F(SegmentationSections, AScratchPadPositionInsideTheHeaderIsRefusedBeforeTheWriterRuns) {
    // 14 is the highest position refused; the test above shows 15 accepted with subscript 1. Both
    // ends of the header are tried.
    for (const char* position : {"1", "14"}) {
        SCOPED_TRACE(position);
        try {
            // Calls the run directly because an exception is expected instead of lines. If none
            // comes, the next statement records the failure.
            run_.severeMessages(applicationMembers("QDBVS", "MAIN"), [](Task_GenAppl& task) { task.genSegmentationSections(); },
                                {.target = "QDBVS", .controlFields = std::string(R"(, "spaSize": 100, "spaPosition": )") + position});
            ADD_FAILURE() << "the run was not refused";
        } catch (const std::exception& e) {
            // The message must name this very position, so a run refused for some other reason
            // does not pass.
            EXPECT_NE(std::string(e.what()).find(std::string("spaPosition ") + position + " does not fit QDB/VS"),
                      std::string::npos)
                << e.what();
        }
        // Checked after each position, as the run is shared: the refusal must come before a single
        // line is written.
        EXPECT_TRUE(run_.writtenLines().empty());
    }
}

// No fetch stands between the section head and the decoding on these targets, so the section
// relies on QYZRTS-SSM-STATUS-BYTE being filled already. Nor is there a call to locate saved data.
TEST_F(SegmentationSections, OnJrwAndZvdtlTheProgramOnlyDecodesTheStatus) {
    // Without a first map the section's last END-IF. closes the test of the last flag.
    EXPECT_EQ(written({"JRW"}), locateHead() + decoding(false) + locateEnd());
    // With one, a saved transfer map must be the first map.
    const Lines mapCheck = {verb("END-IF"),
                            verb("IF QYZRTS-IN-XFER-MAP-SAVED"),
                            at(15, "AND QYZMAP-NAME OF QYZMP-PAYMAP1"),
                            at(19, "NOT = \"PAYMAP1\""),
                            clause("MOVE 109 TO QYZRTS-ERROR-NUM"),
                            clause(servicesCall("UXRRSVCS")),
                            at(32, "QYZRTS-ERROR-REQUEST-BLOCK"),
                            at(32, "BY CONTENT \"PAYMAP1 \""),
                            at(32, "BY REFERENCE"),
                            at(35, "QYZMAP-NAME OF QYZMP-PAYMAP1")};
    // The map check starts by closing the last flag test and ends inside its own IF, which
    // locateEnd() closes. The establish section has no store lines: the byte it builds stays in
    // QYZRTS-SSM-STATUS-BYTE.
    EXPECT_EQ(written({"ZVDTL", "MAIN", {}, "PAYMAP1"}),
              locateHead() + decoding(false) + mapCheck + locateEnd() + establish({}));
    // A main batch program that transfers without parameters stores the status it builds.
    EXPECT_EQ(written({"JRW", "MAINBATCH", {.dxfrNoParms = true}}), establish({}));
}
}  // namespace
