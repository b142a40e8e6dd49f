// The main-line of a message-processing program on QDBVS: QYZCONTROL, QYZDEPENDENT and QYZMASTER
// with and without a scratch pad, the order of the sections the main-line writes, the input
// sections (the reads from the I/O PCB and the count of blanks cleared before it is taken), the
// input message sections by record, first map and scratch-pad position, and the output sections
// with the scratch pad's data limit.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "model/application.h"
#include "tests/appprogram/appl_writer_run.h"
#include "tests/appprogram/program_sections.h"
#include "tests/support/code_columns.h"

using namespace program_sections;

namespace {
// Checks the main-line COBOL of a message program by comparing generated sections, or blocks
// within them, with expected lines. An ApplicationSetup, built by qdbMain or
// withRecordAndFirstMap, carries the members, Control fields and analysis facts. The written()
// method hands it to the main-line writer and program() generates the whole program from it, while
// tests of a single group of sections call that group's writer through writtenFor. Facts take
// effect only on the writtenFor path, where they are set just before the writer runs.
class QdbMainline : public ::testing::Test {
protected:
    // Sections that depend on analysis facts can be forced here through setup.facts, without
    // statements in the process that would give rise to them.
    Lines written(const ApplicationSetup& setup) {
        return writtenFor(run_, setup, [](Task_GenAppl& task) { task.genQdbMainline(); });
    }
    // Generates from the target, kind, Control fields, application fields and further members
    // only. The facts, the parameters and a whole member list of the setup are not used, so a
    // setup that relies on them gives a different result here than in written().
    Lines program(const ApplicationSetup& setup) {
        ApplRunOptions options;
        options.target = setup.target;
        options.controlFields = setup.control;
        return run_.programLines(applicationMembers(setup.target, setup.appType, setup.application, setup.moreMembers),
                                 options);
    }

    ApplWriterRun run_;
};

// Replaces the batch defaults of ApplicationSetup, HXABATCH and MAINBATCH. The result is a copy
// that the test may go on to change.
ApplicationSetup qdbMain(const std::string& control = "") {
    ApplicationSetup setup;
    setup.target = "QDBVS";
    setup.appType = "MAIN";
    setup.control = control;
    return setup;
}

// Names a group and a map that must exist among the members, so it is to be used together with
// mapGroupMembers().
const char* const kFirstMap = R"(, "mapGroupName": "PAYGRP", "firstMapName": "MAPA")";

// A program with a working-storage record and a first map.
ApplicationSetup withRecordAndFirstMap(const std::string& control) {
    ApplicationSetup setup = qdbMain(control);
    // Each name in the application needs its definition in the members below: PAYWS comes from
    // kWorkStorageRecord, PAYGRP and MAPA from mapGroupMembers(). Adding one without the other
    // leaves a reference to nothing.
    setup.application = std::string(kWorkStorageName) + kFirstMap;
    setup.moreMembers = std::string(kWorkStorageRecord) + mapGroupMembers();
    return setup;
}

// The CALL of the services program at `column`, its request block and operands at `argColumn`.
Lines servicesCall(unsigned column, unsigned argColumn, const std::string& block, const std::vector<std::string>& operands) {
    // Both columns are given by the caller; the pairs used are 12 with 34 and 14 with 36, 22
    // apart, the length of the CALL text up to the control block. An operand may carry the period
    // that ends the sentence, as "QYZMAP-MID-MAP." does.
    Lines lines = {at(column, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(argColumn, block)};
    for (const std::string& operand : operands) lines.push_back(at(argColumn, operand));
    return lines;
}

// The section must be the one that the check stands in, since the jump goes to its own exit
// paragraph, the name with -X that exitOf writes. The column moves all three lines: 12 in the main
// flow, 14 inside an IF.
Lines leaveOnError(unsigned column, const std::string& section) {
    return {at(column, "IF QYZRTS-TERMINATE-ON-ERROR"), at(column + 2, "GO TO " + section + "-X"), at(column, "END-IF")};
}

// Gives names.size() for a name that is not there, a value greater than that of any name found, so
// a caller has to rule it out before it reads anything into the order.
std::size_t indexOf(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

TEST_F(QdbMainline, ControlDependentAndMasterWithScratchPadRecordAndFirstMap) {
    // Size and position are both given, so the scratch-pad lines of the master section are
    // written; the size returns there as MOVE 200 TO QYZRTS-SPA-LEN.
    ApplicationSetup setup = withRecordAndFirstMap(R"(, "spaSize": 200, "spaPosition": 15)");
    // Set explicitly so that the master section has no lines for the message I/O area; the test
    // after this one covers them.
    setup.facts = [](Gex_Appl& appl) { appl.usesMSGQ = false; };
    const Lines lines = written(setup);
    // The program name is kept in QYZCALLER while QYZDEPENDENT runs and is put back afterwards.
    // The master path has no such lines.
    EXPECT_EQ(sectionOf(lines, "QYZCONTROL"), (Lines({at(8, "QYZCONTROL SECTION."), verb("IF NOT QYZRTS-SET"), clause("PERFORM QYZMASTER"), verb("ELSE"),
                     clause("MOVE QYZRTS-PGM-NAME TO QYZCALLER"), clause("PERFORM QYZDEPENDENT"),
                     clause("MOVE QYZCALLER TO QYZRTS-PGM-NAME"), verb("END-IF.")}) +
                  exitOf("QYZCONTROL")));
    // The error check follows each step that can fail: at column 12 after identification and
    // external initialization, at 14 after the set-up of the maps, which is inside the IF. The
    // PERFORM of QYZINITIALIZE-MAPS and the move to QYZMOVE-TO-PWSR are there because this
    // application has a map and a record.
    EXPECT_EQ(sectionOf(lines, "QYZDEPENDENT"), (Lines{at(8, "QYZDEPENDENT SECTION."), verb("SET QYZAPP-CALLER-PROFILE TO NULL"), verb("PERFORM QYZAPPL-IDENTIFY")} +
                  leaveOnError(12, "QYZDEPENDENT") + Lines{verb("PERFORM QYZEXTERNAL-INITIALIZATION")} +
                  leaveOnError(12, "QYZDEPENDENT") +
                  Lines{verb("IF QYZRTS-IN-CONTEXT-NOT-SAVED"), clause("PERFORM QYZINITIALIZE-STORAGE"),
                        clause("PERFORM QYZREFRESH-STORAGE"), clause("PERFORM QYZINITIALIZE-MAPS")} +
                  leaveOnError(14, "QYZDEPENDENT") +
                  Lines{clause("IF QYZRTS-IN-WSR-REC-PTR NOT = NULL"), at(16, "PERFORM QYZMOVE-TO-PWSR"), clause("END-IF"),
                        verb("END-IF"), verb("IF QYZRTS-IN-HELP-ACTIVE"), clause("SET QYZRTS-RESTORE-AFTER-HELP TO TRUE"),
                        verb("ELSE"), clause("SET QYZRTS-EXECUTE TO TRUE"), verb("END-IF"),
                        verb("PERFORM QYZRUN-PROCESSES.")} +
                  exitOf("QYZDEPENDENT")));
    // If initialization fails, the segment loop is passed over, yet one input message is still
    // read before the errors are reported. Otherwise the loop runs until there are no more
    // messages or an error terminates it. The clean-up call to UXRASTRM stands after the END-IF
    // and so is reached on both paths.
    EXPECT_EQ(sectionOf(lines, "QYZMASTER"), (Lines{at(8, "QYZMASTER SECTION."), verb("MOVE LOW-VALUES TO QYZRTS-CONTROL-BLOCK"),
                    verb("CALL \"UXRASADR\" USING QYZCTL-SPA-IO-AREA"), at(34, "QYZRTS-SPA-PTR"),
                    verb("MOVE 200 TO QYZRTS-SPA-LEN"), verb("PERFORM QYZAPPL-IDENTIFY"),
                    verb("SET QYZRTS-INIT-PROFILE TO QYZRTS-CURR-PROFILE"), verb("PERFORM QYZEXTERNAL-INITIALIZATION"),
                    verb("IF QYZRTS-TERMINATE-ON-ERROR"), clause("PERFORM QYZGET-INPUT-MESSAGE"),
                    clause("PERFORM QYZREPORT-ERRS-ON-TERMINATN"), verb("ELSE"),
                    clause("PERFORM QYZAPPLC-SEGMENT-PROCESSING"), at(16, "UNTIL QYZRTS-IN-NO-MORE-MSG"),
                    at(19, "OR QYZRTS-TERMINATE-ON-ERROR"), verb("END-IF"),
                    verb("CALL \"UXRASTRM\" USING QYZRTS-CONTROL-BLOCK"), verb("MOVE SPACES TO QYZRTS-LITERAL"),
                    verb("SET QYZRTS-RTS-ADDR TO NULL.")} +
                  exitOf("QYZMASTER")));
    // The further sections follow in the main-line's order: identify, initialise, control,
    // segmentation, gather input, input message, output, errors.
    const std::vector<std::string> names = sectionNames(lines);
    // These names need not be neighbours in the output: other sections may stand between them, and
    // only their relative order is checked.
    const std::vector<std::string> order = {
        "QYZCONTROL",          "QYZDEPENDENT",           "QYZMASTER",
        "QYZAPPL-IDENTIFY",    "QYZINITIALIZE-STORAGE",  "QYZAPPLC-SEGMENT-PROCESSING",
        "QYZESTABLISH-SSM-STATUS", "QYZGATHER-INPUT",    "QYZGET-INPUT-MESSAGE",
        "QYZGET-FROM-IO-PCB",  "QYZPROCESS-INPUT-MESSAGE", "QYZHANDLE-NON-MAP-MSG",
        "QYZHANDLE-MAP-MSG",   "QYZHANDLE-FIRST-MAP",    "QYZRESTORE-STORAGE",
        "QYZDISPATCH-OUTPUT",  "QYZINSERT-MESSAGE",      "QYZSEND-QYZCLOSE-MESSAGE",
        "QYZREPORT-ERRS-ON-TERMINATN"};
    // Compares each name with its successor, so the bound is i + 1 and a list of n names gives n -
    // 1 comparisons.
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        SCOPED_TRACE(order[i] + " before " + order[i + 1]);
        // Must come before the comparison, because a missing name has the index names.size();
        // stopping here gives a clear failure instead of one about the order.
        ASSERT_LT(indexOf(names, order[i]), names.size());
        EXPECT_LT(indexOf(names, order[i]), indexOf(names, order[i + 1]));
    }
}

TEST_F(QdbMainline, MessageQueuesAndNoMapsOrRecordChangeMasterAndDependent) {
    ApplicationSetup setup = qdbMain();
    // Turns on the lines that hand the message I/O area to the run-time, whatever the analysis
    // found for this empty process.
    setup.facts = [](Gex_Appl& appl) { appl.usesMSGQ = true; };
    const Lines lines = written(setup);
    const Lines master = sectionOf(lines, "QYZMASTER");
    // The map and the non-map area are both set to the same address, as two views of one message
    // buffer, and this comes before identification. The two blanks after +32767 belong to the
    // generated line.
    EXPECT_TRUE(containsBlock(master, {verb("MOVE LOW-VALUES TO QYZRTS-CONTROL-BLOCK"),
                                       verb("CALL \"UXRASADR\" USING QYZCTL-MSG-IO-AREA"), at(34, "QYZRTS-MS-IO-PTR"),
                                       verb("MOVE +32767  TO QYZRTS-MS-IO-LEN"),
                                       verb("SET ADDRESS OF QYZMAP-IO-AREA TO QYZRTS-MS-IO-PTR"),
                                       verb("SET ADDRESS OF QYZNOMAP-IO-AREA TO QYZRTS-MS-IO-PTR"),
                                       verb("PERFORM QYZAPPL-IDENTIFY")}));
    // Neither map I/O nor a record: the IF around the storage set-up stays.
    EXPECT_TRUE(containsBlock(sectionOf(lines, "QYZDEPENDENT"),
                              {verb("IF QYZRTS-IN-CONTEXT-NOT-SAVED"), clause("PERFORM QYZINITIALIZE-STORAGE"),
                               clause("PERFORM QYZREFRESH-STORAGE"), verb("END-IF")}));
}

TEST_F(QdbMainline, WithoutScratchPadTheMessageIsReadWithOneGu) {
    // Neither a scratch-pad size nor a record nor a map: the smallest message program this file
    // builds.
    const Lines lines = written(qdbMain());
    const Lines master = sectionOf(lines, "QYZMASTER");
    // Searches for the beginning of the names, so the pointer and the length of the scratch pad
    // are both covered by one check.
    EXPECT_FALSE(std::any_of(master.begin(), master.end(),
                             [](const std::string& l) { return l.find("QYZRTS-SPA-") != std::string::npos; }));
    // The transaction code is taken from the message itself, and only when the status is blank. A
    // conversational program takes it from the scratch pad and needs a second read, with GN, for
    // the message.
    EXPECT_EQ(sectionOf(lines, "QYZGET-INPUT-MESSAGE"), (Lines{at(8, "QYZGET-INPUT-MESSAGE SECTION."), verb("SET ADDRESS OF QYZCTL-IO-AREA TO QYZRTS-MS-IO-PTR"),
                    verb("MOVE QYZHDB-GU TO QYZCTL-GET-FUNC"), verb("PERFORM QYZGET-FROM-IO-PCB")} +
                  leaveOnError(12, "QYZGET-INPUT-MESSAGE") +
                  Lines{verb("IF QYZPCB-STC-0 = SPACES"),
                        clause("MOVE QYZCTL-MSG-IO-TRANCODE TO QYZSEGTR QYZRTS-TRANSACTION"), verb("END-IF.")} +
                  exitOf("QYZGET-INPUT-MESSAGE")));
    // Status QC and QD are not treated as errors: QC ends the message loop, and QD passes through
    // without any action here. Any other status but blank gives error 9003 and leaves the section.
    // Terminal and user are taken only after a successful GU, so a following GN does not touch
    // them.
    EXPECT_EQ(sectionOf(lines, "QYZGET-FROM-IO-PCB"), (Lines{at(8, "QYZGET-FROM-IO-PCB SECTION."), verb("CALL \"CBLTHDB\" USING QYZCTL-GET-FUNC"),
                    at(33, "QYZPCB-IO-0"), at(33, "QYZCTL-IO-AREA"), verb("IF QYZPCB-STC-0 NOT = SPACES AND"),
                    at(15, "QYZPCB-STC-0 NOT = \"QC\" AND"), at(15, "QYZPCB-STC-0 NOT = \"QD\""),
                    clause("MOVE 0 TO QYZCTL-WORK-PCB-NUM"), clause("MOVE 9003 TO QYZRTS-ERROR-NUM")} +
                  servicesCall(14, 36, "QYZRTS-ERROR-REQUEST-BLOCK",
                               {"QYZCTL-GET-FUNC", "BY CONTENT QYZPCB-IO-0", "BY REFERENCE QYZCTL-WORK-PCB-NUM"}) +
                  Lines{clause("GO TO QYZGET-FROM-IO-PCB-X"), verb("END-IF"), verb("IF QYZPCB-STC-0 = \"QC\""),
                        clause("SET QYZRTS-IN-NO-MORE-MSG TO TRUE"), verb("END-IF"), verb("IF QYZPCB-STC-0 = SPACES AND"),
                        at(15, "QYZCTL-GET-FUNC = QYZHDB-GU"), clause("MOVE QYZPCB-MSGNO-0 TO QYZRTS-TASKID"),
                        clause("MOVE QYZPCB-LTERM-0 TO QYZLTERM"), clause("MOVE QYZPCB-USER-0  TO QYZUSR"),
                        at(37, "QYZUSRID"), verb("END-IF.")} +
                  exitOf("QYZGET-FROM-IO-PCB")));
}

// The count of blanks is taken afresh for every conversation's first message: the counter is
// cleared right before the INSPECT that adds to it.
TEST_F(QdbMainline, AConversationalProgramReadsTheScratchPadFirstAndClearsTheBlankCount) {
    // Only a size is given, which is enough to make the program conversational; the three blocks
    // below are parts of the same section.
    const Lines message = sectionOf(written(qdbMain(R"(, "spaSize": 100)")), "QYZGET-INPUT-MESSAGE");
    // The first read, a GU, goes into the scratch pad, so the I/O area has to be pointed at it
    // before.
    EXPECT_TRUE(containsBlock(message, {verb("SET ADDRESS OF QYZCTL-IO-AREA TO QYZRTS-SPA-PTR"),
                                        verb("MOVE QYZHDB-GU TO QYZCTL-GET-FUNC")}));
    // Once the transaction code has been taken from the scratch pad, the area is pointed at the
    // message buffer and the function changed to GN, so the second read does not overwrite the
    // scratch pad.
    EXPECT_TRUE(containsBlock(message, {verb("MOVE QYZCTL-SPA-IO-TRANCODE TO QYZSEGTR QYZRTS-TRANSACTION"),
                                        verb("SET ADDRESS OF QYZCTL-IO-AREA TO QYZRTS-MS-IO-PTR"),
                                        verb("MOVE QYZHDB-GN TO QYZCTL-GET-FUNC")}));
    // INSPECT TALLYING adds to its counter and does not clear it. With 4 blanks after the first
    // one the length becomes 9 - 4 = 5, and that 5 stays in the same field; without the MOVE ZERO
    // the next message with 4 blanks would count up to 9 and get a length of 0.
    EXPECT_TRUE(containsBlock(message, {at(16, "MOVE QYZCTL-SPA-IO-TRANCODE TO QYZCTL-TRAN-TST-FIELD"),
                                        at(16, "MOVE ZERO TO QYZCTL-ADJUST-LEN"),
                                        at(16, "INSPECT QYZCTL-TRAN-TST-FIELD"), at(20, "TALLYING QYZCTL-ADJUST-LEN"),
                                        at(20, "FOR ALL SPACE AFTER SPACE"),
                                        at(16, "COMPUTE QYZCTL-ADJUST-LEN = 9 - QYZCTL-ADJUST-LEN")}));
}

// The status byte's lines come only with a scratch pad that keeps the byte: a position without a
// scratch pad names no QYZCTL-SPABYTE- item anywhere in the program.
TEST_F(QdbMainline, AStatusPositionWithoutScratchPadNamesNoStatusByte) {
    ApplicationSetup setup = withRecordAndFirstMap(R"(, "spaPosition": 20)");
    // Makes the writer produce the deferred message switch, one of the places where the status
    // byte could be named.
    setup.facts = [](Gex_Appl& appl) { appl.hasXFERWithMapOnly = true; };
    const Lines lines = written(setup);
    // Without this check, the search for the status byte would also succeed if the section were
    // not written at all.
    ASSERT_FALSE(sectionOf(lines, "QYZDEFERRED-MESSAGE-SWITCH").empty());
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.find("QYZCTL-SPABYTE-") != std::string::npos; }));
    // The whole program is searched as well, so that parts outside the main-line are covered. The
    // fact set above plays no role here, since program() does not apply facts.
    const Lines whole = program(withRecordAndFirstMap(R"(, "spaPosition": 20)"));
    ASSERT_FALSE(whole.empty());
    EXPECT_FALSE(std::any_of(whole.begin(), whole.end(),
                             [](const std::string& l) { return l.find("QYZCTL-SPABYTE-") != std::string::npos; }));
    // With the scratch pad the byte's lines are there.
    const Lines gather = sectionOf(written(withRecordAndFirstMap(R"(, "spaSize": 100, "spaPosition": 20)")), "QYZGATHER-INPUT");
    // The counterpart with a size of 100: it shows that the searched prefix is one the writer does
    // use, so finding none above means something.
    EXPECT_TRUE(containsBlock(gather, {clause("SET QYZRTS-IN-MSG TO TRUE"), clause("SET QYZCTL-SPABYTE-MAP-HAS-SSM TO TRUE"),
                                       verb("END-IF.")}));
}

TEST_F(QdbMainline, OnlyMainProgramsOnQdbvsGetTheMessageProcessingMainline) {
    // The header of QYZGATHER-INPUT serves as the mark of the message-processing main-line; it has
    // to be found here for its absence below to prove anything.
    EXPECT_TRUE(hasLine(program(qdbMain()), at(8, "QYZGATHER-INPUT SECTION.")));
    // Each of the two other setups differs from qdbMain() in one point only: this one in the kind,
    // the next one in the target. So both conditions are tested on their own.
    ApplicationSetup batch = qdbMain();
    batch.appType = "MAINBATCH";
    ApplicationSetup bmp = qdbMain();
    bmp.target = "QDBBMP";
    for (const ApplicationSetup& other : {batch, bmp}) {
        SCOPED_TRACE(other.target + " " + other.appType);
        const Lines lines = program(other);
        // An empty result would satisfy both checks for absence, so it is ruled out first.
        ASSERT_FALSE(lines.empty());
        EXPECT_FALSE(hasLine(lines, at(8, "QYZGATHER-INPUT SECTION.")));
        EXPECT_FALSE(hasLine(lines, at(8, "QYZDISPATCH-OUTPUT SECTION.")));
    }
}

// The input message sections by what the application carries.
TEST_F(QdbMainline, InputMessageSectionsFollowRecordFirstMapAndMapReading) {
    struct Case {
        const char* name;
        bool record;
        bool firstMap;
        std::vector<std::string> sections;
    };
    // A record alone adds the handling of non-map messages. A first map adds that too, along with
    // the sections for the attention key, the error map, help, the first map itself and the
    // restore of storage. The lists are complete and in the order in which the sections are
    // written.
    const std::vector<Case> cases = {
        {"neither", false, false, {"QYZPROCESS-INPUT-MESSAGE", "QYZHANDLE-MAP-MSG"}},
        {"record", true, false, {"QYZPROCESS-INPUT-MESSAGE", "QYZHANDLE-NON-MAP-MSG", "QYZHANDLE-MAP-MSG"}},
        {"firstMap", false, true,
         {"QYZPROCESS-INPUT-MESSAGE", "QYZHANDLE-NON-MAP-MSG", "QYZHANDLE-MAP-MSG", "QYZHANDLE-QYZAID",
          "QYZHANDLE-RTN-FROM-ERROR-MAP", "QYZHANDLE-HELP-REQUEST", "QYZHANDLE-RETURN-FROM-HELP", "QYZHANDLE-FIRST-MAP",
          "QYZRESTORE-STORAGE"}},
    };
    // Each case starts from a new setup, so the fields and members added below do not pile up from
    // case to case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ApplicationSetup setup = qdbMain();
        if (c.record) {
            setup.application += kWorkStorageName;
            setup.moreMembers += kWorkStorageRecord;
        }
        if (c.firstMap) {
            setup.application += kFirstMap;
            setup.moreMembers += mapGroupMembers();
        }
        // Calls the writer of the input message sections directly, so the names compared are only
        // those of this group.
        const Lines lines = writtenFor(run_, setup, [](Task_GenAppl& task) { task.genQdbInputMessage(); });
        EXPECT_EQ(sectionNames(lines), (c.sections));
    }
    // Neither: the map reply only reports error 9135, and the storage is set up in place.
    const Lines lines = writtenFor(run_, qdbMain(), [](Task_GenAppl& task) { task.genQdbInputMessage(); });
    // The section consists of one sentence, and its period comes after the last operand of the
    // CALL, which is why the operand is passed with it.
    EXPECT_EQ(sectionOf(lines, "QYZHANDLE-MAP-MSG"), (Lines{at(8, "QYZHANDLE-MAP-MSG SECTION."), verb("MOVE QYZAPP-APPL-NAME TO QYZRTS-SSM-APPL-NAME"),
                    verb("MOVE 9135 TO QYZRTS-ERROR-NUM")} +
                  servicesCall(12, 34, "QYZRTS-ERROR-REQUEST-BLOCK", {"QYZMAP-MID-MAP."}) + exitOf("QYZHANDLE-MAP-MSG")));
    // The first-map case has a section for restoring storage; here, with neither map nor record,
    // the initialize and refresh are performed right in the message branch before the application.
    EXPECT_TRUE(containsBlock(sectionOf(lines, "QYZPROCESS-INPUT-MESSAGE"),
                              {verb("IF QYZRTS-IN-MSG"), clause("PERFORM QYZINITIALIZE-STORAGE"),
                               clause("PERFORM QYZREFRESH-STORAGE"), clause("PERFORM QYZPERFORM-APPLICATION"),
                               verb("ELSE"), clause("PERFORM QYZHANDLE-MAP-MSG"), verb("END-IF.")}));
}

// Block E: where the record's data begins in the scratch pad, by status position.
TEST_F(QdbMainline, TheRestoredRecordIsTakenFromTheScratchPadDataAtItsPosition) {
    // A case holds the condition that guards the move and the move itself, since both change with
    // the position.
    struct Case {
        const char* control;
        Lines test;
        const char* move;
    };
    // The part that the two cases with a position have in common. One byte of the data is not part
    // of the record, so the length is reduced by 1.
    const Lines anyPosition = {at(17, "NOT = SPACES AND"), at(15, "QYZCTL-SPA-NOT-1ST-TIME"),
                               clause("COMPUTE QYZRTS-IN-WSR-REC-LEN = QYZCTL-SPA-IO-LEN - 1")};
    // For a data length of 50, position 15 takes the 49 bytes from 2 to 50, position 20 the 49
    // bytes from 1 to 49, and no position all 50. Only the forms with a position have to test for
    // a length above 1, because they subtract 1 and use the result as the length of a reference
    // modification, which must not be zero.
    const std::vector<Case> cases = {
        {R"(, "spaSize": 200, "spaPosition": 15)",
         Lines{verb("IF QYZCTL-SPA-IO-LEN > 1 AND"), at(15, "QYZCTL-SPA-IO-DATA (2:QYZCTL-SPA-IO-LEN - 1)")} + anyPosition,
         "MOVE QYZCTL-SPA-IO-DATA(2:QYZRTS-IN-WSR-REC-LEN)"},
        {R"(, "spaSize": 200, "spaPosition": 20)",
         Lines{verb("IF QYZCTL-SPA-IO-LEN > 1 AND"), at(15, "QYZCTL-SPA-IO-DATA (1:QYZCTL-SPA-IO-LEN - 1)")} + anyPosition,
         "MOVE QYZCTL-SPA-IO-DATA(1:QYZRTS-IN-WSR-REC-LEN)"},
        {R"(, "spaSize": 200)",
         {verb("IF QYZCTL-SPA-IO-LEN NOT = ZERO AND"), at(15, "QYZCTL-SPA-IO-DATA NOT = SPACES AND"),
          at(15, "QYZCTL-SPA-NOT-1ST-TIME"), clause("MOVE QYZCTL-SPA-IO-LEN TO QYZRTS-IN-WSR-REC-LEN")},
         "MOVE QYZCTL-SPA-IO-DATA(1:QYZRTS-IN-WSR-REC-LEN)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        const Lines restore = sectionOf(
            writtenFor(run_, withRecordAndFirstMap(c.control), [](Task_GenAppl& task) { task.genQdbInputMessage(); }),
            "QYZRESTORE-STORAGE");
        // The two END-IF lines in front tie the block to its place right behind the preceding
        // nested IF.
        EXPECT_TRUE(containsBlock(restore, Lines{clause("END-IF"), verb("END-IF")} + c.test + Lines{verb("END-IF")}));
        // Sender and receiver are both limited to the computed length, so bytes of PAYWS behind
        // the restored part keep their value.
        EXPECT_TRUE(containsBlock(restore, {clause(c.move), at(16, "TO PAYWS OF QYZWS-PAYWS-GP"),
                                            at(26, "(1:QYZRTS-IN-WSR-REC-LEN)"), verb("END-IF.")}));
    }
    // The ADF form of the scratch pad carries the record in the message: no block E.
    const Lines adf = sectionOf(writtenFor(run_, withRecordAndFirstMap(R"(, "spaSize": 200, "useSpaVtp": 1)"),
                                           [](Task_GenAppl& task) { task.genQdbInputMessage(); }),
                                "QYZRESTORE-STORAGE");
    // The END-IF now carries the period and the exit paragraph follows at once, which leaves no
    // room for the block.
    EXPECT_TRUE(containsBlock(adf, {clause("END-IF"), verb("END-IF."), at(8, "QYZRESTORE-STORAGE-X.")}));
}

// The largest transfer record the scratch-pad data holds, in the map switch save.
TEST_F(QdbMainline, TheScratchPadDataLimitFollowsSizeAndPosition) {
    struct Case {
        const char* control;
        const char* limit;
    };
    // With a position the limit is the size less 15, without one the size less 14: 200 gives 185
    // and 186, and 9999 gives 9984 and 9985. The last case is the lower end, where 16 - 15 leaves
    // a single byte.
    const Case cases[] = {
        {R"(, "spaSize": 200, "spaPosition": 15)", "185"},
        {R"(, "spaSize": 200)", "186"},
        {R"(, "spaSize": 9999, "spaPosition": 15)", "9984"},
        {R"(, "spaSize": 9999)", "9985"},
        {R"(, "spaSize": 16, "spaPosition": 16)", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        ApplicationSetup setup = withRecordAndFirstMap(c.control);
        // The save section is only looked at for a program with a map transfer, and this fact
        // stands in for an XFER statement in the process.
        setup.facts = [](Gex_Appl& appl) { appl.hasXFERWithMapOnly = true; };
        const Lines save = sectionOf(writtenFor(run_, setup, [](Task_GenAppl& task) { task.genQdbOutputSections(); }),
                                     "QYZCNTL-MAP-SWITCH-SAVE");
        // The limit appears twice, in the test and in the MOVE, and the two must agree: with 185,
        // a record of 300 bytes is cut to 185 and one of 185 is left alone.
        EXPECT_TRUE(containsBlock(save, {verb("IF QYZRTS-DXFR-XFER-REC-LEN > 0"),
                                         clause(std::string("IF QYZRTS-DXFR-XFER-REC-LEN > ") + c.limit),
                                         at(16, std::string("MOVE ") + c.limit + " TO QYZRTS-DXFR-XFER-REC-LEN")}));
    }
}

TEST_F(QdbMainline, OutputSectionsFollowSwitchesAndTheMessageScreen) {
    // Neither transfer nor converse: only the QYZCLOS branch and the insert.
    const Lines plain = writtenFor(run_, qdbMain(), [](Task_GenAppl& task) { task.genQdbOutputSections(); });
    // The outer parentheses keep the commas of the braced list from being read as further macro
    // arguments.
    EXPECT_EQ(sectionNames(plain), ((std::vector<std::string>{"QYZDISPATCH-OUTPUT", "QYZINSERT-MESSAGE"})));
    EXPECT_EQ(sectionOf(plain, "QYZDISPATCH-OUTPUT"), (Lines{at(8, "QYZDISPATCH-OUTPUT SECTION."), verb("IF QYZRTS-QYZCLOS"),
                    clause("PERFORM QYZSEND-QYZCLOSE-MESSAGE"), verb("END-IF.")} +
                  exitOf("QYZDISPATCH-OUTPUT")));
    // A DXFR without parameters: every section, the descriptor lines shifted into the ELSE.
    ApplicationSetup dxfr = qdbMain(R"(, "spaSize": 200)");
    // This one fact is enough to bring in both message switches, the alternate PCB, the map switch
    // save and the message screen.
    dxfr.facts = [](Gex_Appl& appl) { appl.hasDXFRWithNoParms = true; };
    const Lines all = writtenFor(run_, dxfr, [](Task_GenAppl& task) { task.genQdbOutputSections(); });
    EXPECT_EQ(sectionNames(all), ((std::vector<std::string>{"QYZDISPATCH-OUTPUT", "QYZIMMEDIATE-MESSAGE-SWITCH",
                                                          "QYZSETUP-ALTERNATE-PCB", "QYZDEFERRED-MESSAGE-SWITCH",
                                                          "QYZCNTL-MAP-SWITCH-SAVE", "QYZDISPLAY-QYZMSG-SCREEN",
                                                          "QYZINSERT-MESSAGE"})));
    // Here the clearing of the descriptor name and the IF that builds it are inside an ELSE, so
    // they start at column 14 instead of 12, and their continuation lines move with them.
    EXPECT_TRUE(containsBlock(sectionOf(all, "QYZDEFERRED-MESSAGE-SWITCH"),
                              {verb("ELSE"), clause("MOVE SPACES TO QYZCTL-FMW-MOD-NAME"), clause("IF QYZRTS-HELP-MAP AND"),
                               at(17, "QYZRTS-HELP-MAP-GROUP NOT = SPACES"),
                               at(16, "STRING QYZRTS-HELP-MAP-GROUP DELIMITED BY SPACE"), at(23, "\"O\" DELIMITED BY SIZE"),
                               at(23, "INTO QYZCTL-FMW-MOD-NAME"), clause("ELSE")}));
    // The immediate switch ends with an empty line before its exit.
    EXPECT_TRUE(containsBlock(sectionOf(all, "QYZIMMEDIATE-MESSAGE-SWITCH"),
                              {verb("PERFORM QYZINSERT-MESSAGE."), "", at(8, "QYZIMMEDIATE-MESSAGE-SWITCH-X.")}));
    // A converse with a QYZMSG field in every map and no status position: unshifted, no IF.
    ApplicationSetup converse = qdbMain();
    // Set on an application without a scratch pad or maps, so that nothing calls for a condition
    // around the descriptor lines.
    converse.facts = [](Gex_Appl& appl) { appl.hasConverse = true; };
    const Lines deferred = sectionOf(writtenFor(run_, converse, [](Task_GenAppl& task) { task.genQdbOutputSections(); }),
                                     "QYZDEFERRED-MESSAGE-SWITCH");
    // The descriptor lines follow the section header directly and stand at the outer level, two
    // columns to the left of the same lines in the transfer case above.
    EXPECT_TRUE(containsBlock(deferred, {at(8, "QYZDEFERRED-MESSAGE-SWITCH SECTION."),
                                         verb("MOVE SPACES TO QYZCTL-FMW-MOD-NAME"), verb("IF QYZRTS-HELP-MAP AND")}));
}

// A non-conversational program's immediate switch builds the non-map message with a header
// length; the line keeps its two blanks.
TEST_F(QdbMainline, TheImmediateSwitchOfAProgramWithoutScratchPadSendsANonMapMessage) {
    ApplicationSetup setup = qdbMain();
    // The immediate switch is written for a transfer without parameters; no scratch-pad size is
    // set, which selects the non-map form of the message.
    setup.facts = [](Gex_Appl& appl) { appl.hasXFERWithNoParms = true; };
    const Lines immediate = sectionOf(writtenFor(run_, setup, [](Task_GenAppl& task) { task.genQdbOutputSections(); }),
                                      "QYZIMMEDIATE-MESSAGE-SWITCH");
    // Without a scratch pad the limit does not depend on any Control field: a transfer record of
    // 40000 bytes would be cut to 32753.
    EXPECT_TRUE(containsBlock(immediate, {clause("IF QYZRTS-DXFR-XFER-REC-LEN > 32753"),
                                          at(16, "MOVE 32753 TO QYZRTS-DXFR-XFER-REC-LEN")}));
    // In the ELSE branch the message is as long as its header alone. The lines after the END-IF
    // apply to both branches, so the target transaction is put into the message whether or not it
    // carries a record.
    EXPECT_TRUE(containsBlock(immediate, {verb("ELSE"), clause("MOVE LENGTH OF QYZNOMAP-HEADER  TO QYZNOMAP-LL"),
                                          verb("END-IF"), verb("MOVE ZERO TO QYZNOMAP-ZZ-BIN"),
                                          verb("MOVE QYZRTS-TGT-TRANSACTION TO QYZNOMAP-TRANCODE")}));
}
}  // namespace
