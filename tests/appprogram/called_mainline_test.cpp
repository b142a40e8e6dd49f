// The called program's main-line: QYZCONTROL by target, program kind and call link, the
// parameters taken from the communication area with their length check and errors 32 and 9032,
// the PSB and PCB parameters, the remote return, and the midrange main programs that take the
// same main-line.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "model/psb_scheduling.h"
#include "model/application.h"
#include "tests/appprogram/appl_writer_run.h"
#include "tests/appprogram/program_sections.h"
#include "tests/support/code_columns.h"
#include "tests/support/program_check.h"

using namespace program_sections;

namespace {
// Items of 10, 20 and 5 bytes and a record, for the parameter lists of the tests.
const char* const kParameterMembers =
    R"(, {"item": {"name": "ITEMA", "bytes": 10, "dataType": "CHA"}},
    {"item": {"name": "ITEMB", "bytes": 20, "dataType": "CHA"}},
    {"item": {"name": "ITEMC", "bytes": 5, "dataType": "NUM"}},
    {"record": {"name": "REC1", "recordType": "WORKSTOR", "items": [{"name": "R1A", "level": 3, "bytes": 4, "dataType": "CHA"}]}})";
// The fragment opens with a comma because it is appended behind other application fields. Its
// items take 10 + 20 + 5 = 35 bytes when copied, or 3 addresses of 4 bytes = 12 when passed by
// address. The length checks expected further down rest on these sums, so a change of an item's
// bytes in kParameterMembers changes them too.
const char* const kThreeItems =
    R"(, "callParameters": [{"kind": "ITEM", "name": "ITEMA"}, {"kind": "ITEM", "name": "ITEMB"}, {"kind": "ITEM", "name": "ITEMC"}])";
// The two items take 10 + 20 = 30 bytes when copied. That is the 30 of the midrange length check
// and, with the 12 bytes of the remote return area, the 42 of the remote one.
const char* const kTwoItems =
    R"(, "callParameters": [{"kind": "ITEM", "name": "ITEMA"}, {"kind": "ITEM", "name": "ITEMB"}])";

// The Control record's call link of PAYROLL.
std::string callLink(int linkage, int parmForm) {
    // Like the other JSON fragments it starts with a comma, so it can stand alone as the Control
    // fields or follow others. A test that passes no link leaves callLinks out of the Control
    // record altogether, which is a case of its own and not the same as linkage 1.
    return R"(, "callLinks": [{"callName": "PAYROLL", "linkage": )" + std::to_string(linkage) + R"(, "parmForm": )" +
           std::to_string(parmForm) + "}]";
}

// The fixture turns a small application description into the COBOL lines of its main-line. A test
// either calls called() with a target and a few JSON fragments, or fills an ApplicationSetup
// itself and hands it to written() when it also needs facts, run parameters or other members. The
// lines are then cut with sectionOf or from and compared with expected blocks, column for column.
class CalledMainline : public ::testing::Test {
protected:
    // Only genCalledMainline is run, so the result holds the main-line's sections and not a whole
    // program. A test that needs the declarations as well goes through run_.programLines instead.
    Lines written(const ApplicationSetup& setup) {
        return writtenFor(run_, setup, [](Task_GenAppl& task) { task.genCalledMainline(); });
    }

    // A called program of that kind on the target, with the further application fields, members
    // and Control fields.
    Lines called(const std::string& target, const std::string& application = std::string(),
                 const std::string& control = std::string(), const std::string& appType = "CALLED") {
        // The parameter items and REC1 are declared for each program made here, even one that
        // takes no parameters. The difference between two cases therefore comes from the
        // application and Control fields, not from the members.
        ApplicationSetup setup;
        setup.target = target;
        setup.appType = appType;
        setup.application = application;
        setup.moreMembers = kParameterMembers;
        setup.control = control;
        return written(setup);
    }

    // The test framework builds a new fixture for each TEST_F, so tests do not share this run. The
    // cases looped over inside one test do share it, one after the other.
    ApplWriterRun run_;
};

// The frames are kept apart from the section lines because sectionOf starts at the SECTION line. A
// frame can be checked only against the full list of lines, ahead of the first line of its
// section.
const Lines kEntryFrame = frame("Entry of the called program");
const Lines kReceiveFrame = frame("Receive the parameters from the communication area");

// The lines of step "IF NOT QYZRTS-TERMINATE-ON-ERROR", the statement, "END-IF".
Lines unlessTerminating(const std::string& statement) {
    // Each guarded step gets its own IF instead of one IF around them all, so a step that ends in
    // an error stops the ones after it. Tests join several of these blocks to pin the order of the
    // steps as well as their guards.
    return {verb("IF NOT QYZRTS-TERMINATE-ON-ERROR"), clause(statement), verb("END-IF")};
}

// Error 32 of a communication area of the wrong length, 9032 from a remote caller without a
// profile, with the services set up first by `init` and the error reported by `report`.
Lines lengthError(const std::string& init, bool remote, const Lines& report) {
    // Only a remote caller gets the choice between two numbers. With no caller profile the number
    // is 9032, otherwise it is 32. The other callers get the single MOVE of 32 without a test.
    const Lines number = remote ? Lines{at(16, "IF QYZAPP-CALLER-PROFILE = NULL"), at(18, "MOVE 9032 TO QYZRTS-ERROR-NUM"),
                                        at(16, "ELSE"), at(18, "MOVE 32 TO QYZRTS-ERROR-NUM"), at(16, "END-IF")}
                                : Lines{at(16, "MOVE 32 TO QYZRTS-ERROR-NUM")};
    // The services are set up only if no program of the run unit has done so, since the error may
    // arise before anything else has called them. An error that already ends the run is not
    // replaced by this one. The lines sit one level deep: the expected block around them opens the
    // IF of the length test and closes it with its own END-IF.
    return Lines{clause("IF NOT QYZRTS-SET"), at(16, "CALL \"" + init + "\" USING QYZRTS-CONTROL-BLOCK"), clause("END-IF"),
                 clause("IF NOT QYZRTS-TERMINATE")} +
           number + report + Lines{clause("END-IF")};
}
// The same report serves the checks in QYZCONTROL and in the receiving section. On the midrange
// target midrangeError takes its place.
const Lines kServicesError = {at(16, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(38, "QYZRTS-ERROR-REQUEST-BLOCK")};
// The midrange error program's request: three blanks after BY CONTENT in QYZCONTROL, one in the
// receiving section.
Lines midrangeError(bool receiving) {
    // The literal starts in the same column either way, in line with the other operands: 25 + 10
    // letters + 3 blanks = 38, and 27 + 10 + 1 = 38. The column and the number of blanks therefore
    // have to change together.
    return {at(16, "CALL \"JXVRSERR\" USING"), at(38, "QYZRTS-CONTROL-BLOCK"),
            receiving ? at(27, "BY CONTENT \"C0x00, M0032:1;\"") : at(25, "BY CONTENT   \"C0x00, M0032:1;\""),
            at(38, "QYZAPP-APPL-NAME"), at(38, "LENGTH OF QYZAPP-APPL-NAME")};
}

// The lines from the first `from` through the first `through` after it.
Lines from(const Lines& lines, const std::string& first, const std::string& through) {
    // Both ends belong to the result. The search for `through` begins at the line found for
    // `first`, so if the two are equal the result is that one line. Only the first occurrence of
    // `first` counts, so a caller has to choose a line that is unique up to the place it means.
    const auto start = std::find(lines.begin(), lines.end(), first);
    // A missing line gives a one-line list that names it. The EXPECT_EQ of the caller then fails
    // with a readable reason instead of comparing with an empty list.
    if (start == lines.end()) return {"(no line " + first + ")"};
    const auto end = std::find(start, lines.end(), through);
    if (end == lines.end()) return {"(no line " + through + " after " + first + ")"};
    // Adding one to `end` is valid because the check above has ruled out the end of the list.
    return Lines(start, end + 1);
}
}  // namespace

// Linkage 2 with parameter form 1 has no communication area, so this test can spell out the plain
// frame of QYZCONTROL from entry to exit. The other tests compare only the parts where their
// target or link differs from it.
TEST_F(CalledMainline, ACalledProgramOnHxabatchWithTheOsLinkageGetsNoCommunicationAreaLines) {
    // The IF at the entry and the IF near the end belong together. The first program sets
    // QYZAPP-CALLER-PROFILE to NULL, and at the end that NULL tells it to shut down the services
    // it set up. A program called inside the run unit keeps the caller's profile there, and
    // restores the caller's name, modes, link and PSB instead. The state has to be saved before
    // the storage steps and PERFORMs that follow, or the caller's values would be gone.
    const Lines control =
        kEntryFrame +
        Lines{at(8, "QYZCONTROL SECTION."),
              verb("SET QYZPARM-MAPS-INVALID TO TRUE"),
              verb("IF NOT QYZRTS-SET"),
              // the first program of the run unit
              clause("MOVE LOW-VALUES TO QYZRTS-CONTROL-BLOCK"),
              clause("CALL \"UXRASADR\" USING QYZRTS-CONTROL-BLOCK"),
              at(36, "QYZAPP-RTS-PTR"),
              clause("MOVE \"QYZINITIALIZE\" TO QYZRTS-PRC-NAME"),
              clause("MOVE QYZAPP-APPL-NAME TO QYZRTS-PGM-NAME"),
              clause("SET QYZAPP-CALLER-PROFILE TO NULL"),
              clause("CALL \"UXRASADR\" USING QYZAPP-PROFILE"),
              at(36, "QYZRTS-INIT-PROFILE"),
              // a program called inside a running run unit
              verb("ELSE"),
              clause("CALL \"UXRASADR\" USING QYZRTS-CONTROL-BLOCK"),
              at(36, "QYZAPP-RTS-PTR"),
              clause("MOVE \"QYZINITIALIZE\" TO QYZRTS-PRC-NAME"),
              clause("MOVE QYZRTS-PGM-NAME TO QYZCALLER"),
              clause("MOVE QYZAPP-APPL-NAME TO QYZRTS-PGM-NAME"),
              clause("SET QYZAPP-CALLER-PROFILE TO QYZRTS-CURR-PROFILE"),
              clause("MOVE QYZDLPSB TO QYZCTL-HOLD-QYZDLPSB"),
              clause("IF QYZRTS-TERMINATE"),
              at(16, "CALL \"UXRASADR\" USING QYZAPP-PROFILE"),
              at(38, "QYZRTS-CURR-PROFILE"),
              at(16, "SET QYZCTL-IN-QYZTERMINATE TO TRUE"),
              at(16, "PERFORM QYZAPPL-IDENTIFY"),
              at(16, "PERFORM QYZEXTERNAL-INITIALIZATION"),
              at(16, "PERFORM QYZRESRC-CLEANUP"),
              at(16, "SET QYZRTS-CURR-PROFILE TO QYZAPP-CALLER-PROFILE"),
              at(16, "MOVE QYZCALLER TO QYZRTS-PGM-NAME"),
              at(16, "GO TO QYZCONTROL-X"),
              clause("END-IF"),
              verb("END-IF"),
              // the caller's state
              verb("MOVE QYZRTS-CTL-MODE TO QYZCTL-HOLD-CTL-MODE"),
              verb("MOVE QYZRTS-CTL-REQUEST TO QYZCTL-HOLD-CTL-REQUEST"),
              verb("MOVE QYZRTS-CALL-LINK-TYPE"),
              clause("TO QYZCTL-HOLD-CALL-LINK-TYPE"),
              verb("MOVE QYZRTS-CALL-PARM-FORM"),
              clause("TO QYZCTL-HOLD-CALL-PARM-FORM"),
              verb("MOVE QYZSEGTR TO QYZSEGTR-SAVE"),
              verb("MOVE SPACES TO QYZSEGTR"),
              verb("PERFORM QYZAPPL-IDENTIFY"),
              verb("PERFORM QYZINITIALIZE-STORAGE"),
              verb("PERFORM QYZREFRESH-STORAGE")} +
        unlessTerminating("PERFORM QYZEXTERNAL-INITIALIZATION") + unlessTerminating("PERFORM QYZRUN-PROCESSES") +
        Lines{verb("IF QYZRTS-TERMINATE-ON-ERROR"),
              clause("MOVE 693 TO QYZCTL-RETURN-CODE"),
              verb("ELSE"),
              clause("MOVE QYZRCODE TO QYZCTL-RETURN-CODE"),
              verb("END-IF"),
              // leaving the run unit it set up
              verb("IF QYZAPP-CALLER-PROFILE = NULL"),
              clause("IF QYZRTS-TERMINATE-ON-ERROR"),
              at(16, "PERFORM QYZREPORT-ERRS-ON-TERMINATN"),
              clause("END-IF"),
              clause("CALL \"UXRASTRM\" USING QYZRTS-CONTROL-BLOCK"),
              at(36, "QYZRTS-REQUEST-BLOCK"),
              // back to the caller
              verb("ELSE"),
              clause("SET QYZRTS-CURR-PROFILE TO QYZAPP-CALLER-PROFILE"),
              clause("MOVE QYZCALLER TO QYZRTS-PGM-NAME"),
              clause("MOVE QYZSEGTR-SAVE TO QYZSEGTR"),
              clause("IF NOT QYZRTS-TERMINATE"),
              at(16, "MOVE QYZCTL-HOLD-CTL-MODE TO QYZRTS-CTL-MODE"),
              at(16, "MOVE QYZCTL-HOLD-CTL-REQUEST TO QYZRTS-CTL-REQUEST"),
              clause("END-IF"),
              clause("MOVE QYZCTL-HOLD-CALL-LINK-TYPE"),
              at(16, "TO QYZRTS-CALL-LINK-TYPE"),
              clause("MOVE QYZCTL-HOLD-CALL-PARM-FORM"),
              at(16, "TO QYZRTS-CALL-PARM-FORM"),
              clause("MOVE QYZCTL-HOLD-QYZDLPSB TO QYZDLPSB"),
              verb("END-IF"),
              verb("MOVE QYZCTL-RETURN-CODE TO RETURN-CODE.")} +
        exitOf("QYZCONTROL");
    const Lines lines = called("HXABATCH", kTwoItems, callLink(2, 1));
    // The shorter of the two sizes is taken so that the iterator stays inside `lines`. If fewer
    // lines are written than expected, the heads differ in length and the comparison below fails
    // normally.
    const Lines head(lines.begin(), lines.begin() + static_cast<long>(std::min(lines.size(), control.size())));
    // The comparison covers the start of the output only, so the frame has to be the first thing
    // written. What follows QYZCONTROL is checked by section name and order alone.
    EXPECT_EQ(head, control);
    // The shared sections follow; the parameters come through the USING list.
    EXPECT_EQ(sectionNames(lines),
              (std::vector<std::string>{"QYZCONTROL", "QYZAPPL-IDENTIFY", "QYZINITIALIZE-STORAGE", "QYZREFRESH-STORAGE",
                                        "QYZEXTERNAL-INITIALIZATION", "QYZRUN-PROCESSES",
                                        "QYZREPORT-ERRS-ON-TERMINATN"}));
}

// Linkage 1, parameter form 3, three parameters: twelve bytes of addresses, sixteen with the
// HIGH-VALUES word that ends the list.
TEST_F(CalledMainline, ThreeParametersPassedByAddressMakeTwelveBytes) {
    // Each parameter is a 4-byte address, so the list is 3 * 4 = 12 bytes, or 16 with the end
    // word.
    const Lines lines = called("HXATXMR", kThreeItems, callLink(1, 3));
    // The length test looks at the last word of the area. For 16 bytes that is KQFCOMMAREA(13:4):
    // if it holds HIGH-VALUES, 16 is the right length; if not, only 12 is. The test for fewer than
    // 4 bytes covers the lengths where EIBCALEN - 3 would fall below position 1. After an error
    // the section jumps to its exit, so no parameter gets an address from an area of the wrong
    // length.
    const Lines receive =
        Lines{at(8, "QYZRECEIVE-COMMAREA-PARMS SECTION."),
              verb("IF EIBCALEN < 4 OR"),
              at(15, "(KQFCOMMAREA(EIBCALEN - 3:4) = HIGH-VALUES AND"),
              at(16, "EIBCALEN NOT = 16) OR"),
              at(15, "(KQFCOMMAREA(EIBCALEN - 3:4) NOT = HIGH-VALUES AND"),
              at(16, "EIBCALEN NOT = 12)")} +
        lengthError("UXRRSINT", false, kServicesError) +
        Lines{clause("GO TO QYZRECEIVE-COMMAREA-PARMS-X"),
              verb("END-IF"),
              verb("SET ADDRESS OF ITEMA"),
              at(13, "TO QYZCOMMAREA-PTR(1)"),
              verb("SET ADDRESS OF ITEMB"),
              at(13, "TO QYZCOMMAREA-PTR(2)"),
              verb("SET ADDRESS OF ITEMC"),
              at(13, "TO QYZCOMMAREA-PTR(3)"),
              verb("CONTINUE.")} +
        exitOf("QYZRECEIVE-COMMAREA-PARMS");
    EXPECT_EQ(sectionOf(lines, "QYZRECEIVE-COMMAREA-PARMS"), receive);
    // The frame is looked up in all lines, followed directly by the SECTION line, because the
    // section cut out above does not include what stands before it.
    EXPECT_TRUE(containsBlock(lines, kReceiveFrame + Lines{receive.front()}));
    const Lines control = sectionOf(lines, "QYZCONTROL");
    // The parameters are taken after the storage has been refreshed, and only if three conditions
    // hold: no error so far, an entry function other than X"0E04", and no entry from
    // QYZRTS-ENTRY-FROM-TSMODULE. The whole IF is compared, so a condition that is dropped or
    // moved fails here.
    EXPECT_TRUE(containsBlock(control, {verb("PERFORM QYZREFRESH-STORAGE"), verb("IF NOT QYZRTS-TERMINATE-ON-ERROR"),
                                        clause("AND QYZAPP-ENTRY-FUNCTION NOT = X\"0E04\""),
                                        clause("AND NOT QYZRTS-ENTRY-FROM-TSMODULE"),
                                        clause("PERFORM QYZRECEIVE-COMMAREA-PARMS"), verb("END-IF")}));
    // The monitor program returns through the communication area: no return code is kept.
    EXPECT_FALSE(hasLine(control, clause("MOVE 693 TO QYZCTL-RETURN-CODE")));
    EXPECT_FALSE(hasLine(control, verb("MOVE QYZCTL-RETURN-CODE TO RETURN-CODE.")));
    // The last END-IF carries the period that closes the paragraph, a task the MOVE to RETURN-CODE
    // has in the programs that keep a return code. Without the period QYZCONTROL-X would not start
    // a new paragraph.
    EXPECT_TRUE(containsBlock(control, {verb("END-IF."), at(8, "QYZCONTROL-X.")}));
}

// Parameter form 2 with the remote linkage: the parameters of 10 and 20 bytes at positions 1 and
// 11, the 12 bytes of the remote return area behind them.
TEST_F(CalledMainline, ParametersCopiedForARemoteCallerLeaveTheReturnAreaBehindThem) {
    // Linkage 4 is the remote one. The parameters are copied, so the area holds the values
    // themselves: ITEMA in bytes 1 to 10, ITEMB in 11 to 30 and the return area in 31 to 42.
    const Lines lines = called("HXATXMR", kTwoItems, callLink(4, 2));
    // The return area is addressed ahead of the length check, so the jump to the exit after a
    // wrong length does not skip it. QYZCONTROL writes its return code through that address when
    // the run ends in an error.
    const Lines receive =
        Lines{at(8, "QYZRECEIVE-COMMAREA-PARMS SECTION."),
              verb("SET ADDRESS OF QYZCOMMAREA-REMOTE-RETURN"),
              at(13, "TO ADDRESS OF KQFCOMMAREA(31:1)"),
              verb("IF EIBCALEN NOT = 42")} +
        lengthError("UXRRSINT", true, kServicesError) +
        Lines{clause("GO TO QYZRECEIVE-COMMAREA-PARMS-X"),
              verb("END-IF"),
              verb("SET ADDRESS OF ITEMA"),
              at(13, "TO ADDRESS OF QYZCOMMAREA(1:1)"),
              verb("SET ADDRESS OF ITEMB"),
              at(13, "TO ADDRESS OF QYZCOMMAREA(11:1)"),
              verb("CONTINUE.")} +
        exitOf("QYZRECEIVE-COMMAREA-PARMS");
    EXPECT_EQ(sectionOf(lines, "QYZRECEIVE-COMMAREA-PARMS"), receive);
    // The error of the run goes back in the remote return area, not through the error report.
    const Lines control = sectionOf(lines, "QYZCONTROL");
    // Date and time are packed into one number each. Year part 24, month 3 and day 5 give 24 *
    // 10000 + 3 * 100 + 5 = 240305, and 14:05:09 gives 140509. The block is filled only when there
    // is no caller profile, that is, by the program that was entered first.
    EXPECT_EQ(from(control, verb("IF QYZRTS-TERMINATE-ON-ERROR AND"), verb("END-IF")),
              (Lines{verb("IF QYZRTS-TERMINATE-ON-ERROR AND"), at(15, "QYZAPP-CALLER-PROFILE = NULL"),
                     clause("MOVE 693 TO QYZCOMMAREA-REMOTE-RETURN-CODE"),
                     clause("COMPUTE QYZCOMMAREA-REMOTE-RETURN-DATE ="), at(22, "QYZRTS-LAST-ERR-DATE-YY * 10000 +"),
                     at(22, "QYZRTS-LAST-ERR-DATE-MM * 100 +"), at(22, "QYZRTS-LAST-ERR-DATE-DD"),
                     clause("COMPUTE QYZCOMMAREA-REMOTE-RETURN-TIME ="), at(22, "QYZRTS-LAST-ERR-TIME-HH * 10000 +"),
                     at(22, "QYZRTS-LAST-ERR-TIME-MM * 100 +"), at(22, "QYZRTS-LAST-ERR-TIME-SS"), verb("END-IF")}));
    EXPECT_FALSE(hasLine(control, at(16, "PERFORM QYZREPORT-ERRS-ON-TERMINATN")));
    // The close message is left out as well. Both absences depend on the remote linkage, since the
    // same target with an empty link does expect the close message in the table of targets further
    // down.
    EXPECT_FALSE(hasLine(control, at(16, "PERFORM QYZSEND-QYZCLOSE-MESSAGE")));
}

// A program without parameters that is handed a communication area reports error 32 (9032 from a
// remote caller without a profile), on the midrange target through its error program.
TEST_F(CalledMainline, ACommunicationAreaForAProgramWithoutParametersIsError32) {
    // `test` holds just the lines that differ between the callers. The three AND clauses after
    // them are the same for each row and are added in the loop.
    struct Case {
        const char* label;
        const char* target;
        int linkage;
        int form;
        Lines test;   // the lines before the error
        Lines error;
    };
    // The limits follow from an empty parameter list. A local caller may hand over no bytes at
    // all, so any length above zero is an error. A remote caller's area still has room for the
    // 12-byte return area, which now starts at position 1, so the error begins at 13 bytes.
    const Case cases[] = {
        {"the monitor's LINK", "HXATXMR", 1, 3, {verb("IF EIBCALEN > ZERO")},
         lengthError("UXRRSINT", false, kServicesError)},
        {"a remote caller", "HXATXMR", 4, 2,
         {verb("SET ADDRESS OF QYZCOMMAREA-REMOTE-RETURN"), at(13, "TO ADDRESS OF KQFCOMMAREA(1:1)"),
          verb("IF EIBCALEN > 12")},
         lengthError("UXRRSINT", true, kServicesError)},
        {"the midrange target", "RXMDS", 1, 2, {verb("IF EIBCALEN > ZERO")},
         lengthError("JXVRSVCS", false, midrangeError(false))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Lines lines = called(c.target, "", callLink(c.linkage, c.form));
        // The block runs without a gap from the refresh of the storage to the external
        // initialization. It thereby proves that the check stands between the two, and that the
        // initialization is guarded by its own test for an error the check may have raised.
        const Lines expected = Lines{verb("PERFORM QYZREFRESH-STORAGE")} + c.test +
                               Lines{clause("AND QYZAPP-ENTRY-FUNCTION NOT = X\"0E04\""),
                                     clause("AND NOT QYZRTS-ENTRY-FROM-TSMODULE"),
                                     clause("AND NOT QYZRTS-TERMINATE-ON-ERROR")} +
                               c.error + Lines{verb("END-IF")} +
                               unlessTerminating("PERFORM QYZEXTERNAL-INITIALIZATION");
        EXPECT_TRUE(containsBlock(sectionOf(lines, "QYZCONTROL"), expected));
        // With no parameters there is nothing to address, so the section is not written and the
        // check moves into QYZCONTROL.
        EXPECT_TRUE(sectionOf(lines, "QYZRECEIVE-COMMAREA-PARMS").empty());
    }
}

// The midrange request keeps one blank after BY CONTENT in the receiving section.
TEST_F(CalledMainline, TheMidrangeReceivingSectionReportsErrorThirtyTwoWithOneBlank) {
    // Parameter form 2 copies the values, so the expected length is the 10 + 20 = 30 bytes of the
    // two items, with no return area added because linkage 1 is not remote.
    const Lines receive = sectionOf(called("RXMDS", kTwoItems, callLink(1, 2)), "QYZRECEIVE-COMMAREA-PARMS");
    EXPECT_TRUE(containsBlock(receive, Lines{verb("IF EIBCALEN NOT = 30")} +
                                           lengthError("JXVRSVCS", false, midrangeError(true)) +
                                           Lines{clause("GO TO QYZRECEIVE-COMMAREA-PARMS-X"), verb("END-IF")}));
}

// The main branches by target and call link: the entry, the save of the caller's link, the return
// code, the close message and the end of the services.
TEST_F(CalledMainline, TheEntryAndTheEndFollowTheTargetAndTheCallLink) {
    // Each of these lines stands for one branch of the main-line and is compared together with its
    // column. A statement that is still written but at another depth of nesting counts as missing.
    const std::string monitorEntry = verb("MOVE EIBFN TO QYZAPP-ENTRY-FUNCTION");
    const std::string handleAbend = verb("EXEC TXMR HANDLE ABEND");
    const std::string ownServices = clause("MOVE LOW-VALUES TO QYZRTS-CONTROL-BLOCK");
    const std::string midrangeEntry = verb("IF QYZRTS-INIT-PROFILE = NULL");
    const std::string savesLink = verb("MOVE QYZRTS-CALL-LINK-TYPE");
    const std::string keepsCode = clause("MOVE QYZRCODE TO QYZCTL-RETURN-CODE");
    // This line and lastEndIf are the two ways the section can end. No row expects both, because
    // whichever comes last carries the closing period.
    const std::string returnsCode = verb("MOVE QYZCTL-RETURN-CODE TO RETURN-CODE.");
    const std::string closeMessage = at(16, "PERFORM QYZSEND-QYZCLOSE-MESSAGE");
    const std::string monitorEnd = clause("PERFORM QYZTXMR-RTS-TERMINATE");
    const std::string lastEndIf = verb("END-IF.");
    // A marker that stands in neither list is not checked for that row. The ZVDTL row, for
    // example, says nothing about savesLink or lastEndIf, so a change there would not show in this
    // table.
    struct Case {
        const char* label;
        const char* target;
        const char* appType;
        std::string link;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    // The return code depends on the link as well as on the target. HXATXMR without a call link
    // keeps none, while HXBTXMR with linkage 2 keeps it and moves it to RETURN-CODE although both
    // have the monitor's entry. RXMDS goes halfway: it keeps the code in QYZCTL-RETURN-CODE but
    // does not end with the MOVE to RETURN-CODE. Called batch on DKWTXMR has neither the abend
    // handler nor the close message.
    const Case cases[] = {
        {"HXATXMR, the monitor's LINK with addresses", "HXATXMR", "CALLED", "",
         {monitorEntry, handleAbend, savesLink, closeMessage, monitorEnd, lastEndIf},
         {ownServices, midrangeEntry, keepsCode, returnsCode}},
        {"HXBTXMR, OS linkage", "HXBTXMR", "CALLED", callLink(2, 4),
         {monitorEntry, handleAbend, savesLink, keepsCode, returnsCode, closeMessage, monitorEnd},
         {ownServices, midrangeEntry, lastEndIf}},
        {"DKWTXMR, called batch", "DKWTXMR", "CALLEDBATCH", "",
         {monitorEntry, savesLink, monitorEnd, lastEndIf},
         {handleAbend, ownServices, closeMessage, keepsCode, returnsCode}},
        {"JRW", "JRW", "CALLED", "", {ownServices, savesLink, keepsCode, returnsCode, closeMessage},
         {monitorEntry, midrangeEntry, monitorEnd, lastEndIf}},
        {"ZVDTL, called batch", "ZVDTL", "CALLEDBATCH", "", {ownServices, keepsCode, returnsCode},
         {closeMessage, monitorEntry, monitorEnd}},
        {"QDBBMP", "QDBBMP", "CALLED", "", {ownServices, savesLink, keepsCode, returnsCode},
         {monitorEntry, midrangeEntry, closeMessage, monitorEnd, lastEndIf}},
        {"HXBBATCH", "HXBBATCH", "CALLEDBATCH", "", {ownServices, savesLink, keepsCode, returnsCode},
         {monitorEntry, closeMessage, monitorEnd}},
        {"RXMDS", "RXMDS", "CALLED", "", {midrangeEntry, keepsCode, lastEndIf},
         {monitorEntry, ownServices, savesLink, returnsCode, closeMessage, monitorEnd}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Lines control = sectionOf(called(c.target, kTwoItems, c.link, c.appType), "QYZCONTROL");
        // An empty section would satisfy the whole `absent` list, so the test stops here. ASSERT
        // leaves the test function, which means the rows after a failing one are not run.
        ASSERT_FALSE(control.empty());
        for (const std::string& line : c.present) EXPECT_TRUE(hasLine(control, line)) << line;
        for (const std::string& line : c.absent) EXPECT_FALSE(hasLine(control, line)) << line;
    }
}

// On the midrange target the run-time pointer comes from the main program's parameter or from
// the run-time program; the ILE compiler enters and leaves the call stack's termination
// procedure, with two blanks before TO at the entry and one at the exit.
TEST_F(CalledMainline, TheMidrangeEntryFollowsTheProgramKindAndTheCompiler) {
    // The procedure is registered only for a program that is not called remotely, and the exit
    // asks the same question. The two tests have to stay alike, or a program could take away a
    // procedure it has not registered, or leave one behind.
    const Lines ileEntry = {at(14, "IF NOT (QYZAPP-LINK-TYPE-REMOTE)"),
                            at(16, "SET QYZTRM-CALL-STK-ENTRY-TRM-PROC  TO"),
                            at(18, "ENTRY \"JXVRCLAG\""),
                            at(16, "CALL \"LRXRTX\" USING QYZTRM-CALL-STK-ENTRY-TRM-PROC"),
                            at(36, "OMITTED"),
                            at(36, "OMITTED"),
                            at(16, "END-CALL"),
                            at(14, "END-IF")};
    // The closing ELSE is part of the block on purpose: it fixes the release as the last step of
    // its branch. Unlike the entry, the call here has one OMITTED operand and no END-CALL.
    const Lines ileExit = {at(14, "IF NOT (QYZAPP-LINK-TYPE-REMOTE)"),
                           at(16, "SET QYZTRM-CALL-STK-ENTRY-TRM-PROC TO"),
                           at(18, "ENTRY \"JXVRCLAG\""),
                           at(16, "CALL \"LRXUTX\" USING QYZTRM-CALL-STK-ENTRY-TRM-PROC"),
                           at(36, "OMITTED"),
                           at(14, "END-IF"),
                           verb("ELSE")};
    // These lines stand inside the IF that ends `pointers`, although they begin in the same column
    // as that IF. The columns alone do not show the nesting here.
    const Lines opmEntry = {verb("CALL \"VHMSETCE\" USING QYZABD-ERR-HNDL-PGM-NAME"), at(34, "QYZABD-ERR-HNDL-SCOPE"),
                            at(34, "QYZABD-ERR-HNDL-FND-LIB"), at(34, "QYZABD-PRIOR-ERR-HNDL-PGM-NAME"),
                            at(34, "QYZABD-ERROR-CODE"), verb("END-CALL")};
    // The first SET reads QYZAPP-RTS-PTR, so each row has to put the lines that fill this pointer
    // ahead of these. The IF at the end opens the branch of the first program, and the lines of
    // ileEntry or opmEntry follow straight after it.
    const Lines pointers = {verb("SET ADDRESS OF QYZRTS-CONTROL-BLOCK"), at(13, "TO QYZAPP-RTS-PTR"),
                            verb("SET ADDRESS OF QYZRTS-CBL-EXT"), at(13, "TO QYZRTS-CBL-EXT-PTR"),
                            verb("SET QYZPARM-MAPS-INVALID TO TRUE"), verb("IF QYZRTS-INIT-PROFILE = NULL")};
    struct Case {
        const char* label;
        const char* appType;
        bool opm;
        Lines entry;
        Lines profile;
        Lines exit;
    };
    // The program kind changes only where the pointer comes from: the main program takes
    // QYZMAIN-RTS-PARM and the called one asks JXVRSHEP. The compiler changes more. OPM has no SET
    // TO ADDRESS OF for the profile but calls QJXVSADR, and it ends with a call of QJXVSTRM in
    // place of the termination procedure.
    const Case cases[] = {
        {"a main program, ILE", "MAINBATCH", false,
         Lines{verb("CALL \"JXVSETCE\""), verb("SET QYZAPP-RTS-PTR TO QYZMAIN-RTS-PARM")} + pointers + ileEntry,
         {clause("SET QYZRTS-INIT-PROFILE TO ADDRESS OF QYZAPP-PROFILE")}, ileExit},
        {"a called program, ILE", "CALLED", false,
         Lines{verb("CALL \"JXVSETCE\""), verb("CALL \"JXVRSHEP\" USING QYZAPP-RTS-PTR")} + pointers + ileEntry,
         {clause("SET QYZRTS-INIT-PROFILE TO ADDRESS OF QYZAPP-PROFILE")}, ileExit},
        {"a called program, OPM", "CALLED", true,
         Lines{verb("CALL \"QJXVHEAP\" USING QYZAPP-RTS-PTR")} + pointers + opmEntry,
         {clause("CALL \"QJXVSADR\" USING QYZAPP-PROFILE"), at(36, "QYZRTS-INIT-PROFILE")},
         {clause("CALL \"QJXVSTRM\" USING QYZRTS-CONTROL-BLOCK"), at(36, "QYZRTS-REQUEST-BLOCK"), verb("ELSE")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ApplicationSetup setup;
        setup.target = "RXMDS";
        setup.appType = c.appType;
        // Without this parameter the program is written for ILE, so only the OPM row passes one.
        setup.parameters = c.opm ? R"(, {"name": "COBOLRXM", "value": "OPM"})" : "";
        const Lines control = sectionOf(written(setup), "QYZCONTROL");
        // The section must hold at least the SECTION line and the whole entry. Otherwise the
        // iterators built on the next line would run past the end.
        ASSERT_GT(control.size(), c.entry.size());
        // The first line is the SECTION line and is skipped. What follows has to be the entry
        // itself, with nothing in between.
        EXPECT_EQ(Lines(control.begin() + 1, control.begin() + 1 + static_cast<long>(c.entry.size())), c.entry);
        // The ELSE behind the profile lines shows that setting the profile is the last step of the
        // first program's branch.
        EXPECT_TRUE(containsBlock(control, c.profile + Lines{verb("ELSE")}));
        EXPECT_TRUE(containsBlock(control, c.exit));
        // The midrange programs keep the caller's link to themselves.
        EXPECT_FALSE(hasLine(control, verb("MOVE QYZRTS-CALL-LINK-TYPE")));
        // The caller's PSB is not held either. On HXABATCH a program called inside a run unit
        // saves both and puts them back at the end.
        EXPECT_FALSE(hasLine(control, clause("MOVE QYZDLPSB TO QYZCTL-HOLD-QYZDLPSB")));
    }
}

// A midrange main program enters QYZCONTROL without a frame and takes the working-storage record
// its starter passed on.
TEST_F(CalledMainline, AMidrangeMainProgramHasNoFrameAndTakesItsWorkingStorageRecord) {
    // kWorkStorageName names the record in the application and kWorkStorageRecord declares it.
    // Both are needed, as the one refers to the other.
    ApplicationSetup setup;
    setup.target = "RXMDS";
    setup.appType = "MAIN";
    setup.application = kWorkStorageName;
    setup.moreMembers = kWorkStorageRecord;
    const Lines lines = written(setup);
    ASSERT_FALSE(lines.empty());
    // A called program starts with its entry frame, so the first line of the output is enough to
    // tell the two apart.
    EXPECT_EQ(lines.front(), at(8, "QYZCONTROL SECTION."));
    const Lines control = sectionOf(lines, "QYZCONTROL");
    // The record is moved after the external initialization and before the processes run, so the
    // processes find it filled. The move is skipped when the starter passed no record, which shows
    // as a NULL pointer. The three blocks are compared as one to pin this order.
    EXPECT_TRUE(containsBlock(control, unlessTerminating("PERFORM QYZEXTERNAL-INITIALIZATION") +
                                           Lines{verb("IF NOT QYZRTS-TERMINATE-ON-ERROR AND"),
                                                 at(19, "QYZRTS-IN-WSR-REC-PTR NOT = NULL"),
                                                 clause("PERFORM QYZMOVE-TO-PWSR"), verb("END-IF")} +
                                           unlessTerminating("PERFORM QYZRUN-PROCESSES")));
    EXPECT_TRUE(sectionOf(lines, "QYZRECEIVE-COMMAREA-PARMS").empty());
    // A called program on the same target does not.
    setup.appType = "CALLED";
    // The record stays declared and named while the kind changes to CALLED. The missing PERFORM is
    // therefore due to the program kind and not to a missing record.
    setup.moreMembers = std::string(kParameterMembers) + kWorkStorageRecord;
    EXPECT_FALSE(hasLine(sectionOf(written(setup), "QYZCONTROL"), clause("PERFORM QYZMOVE-TO-PWSR")));
}

// The national-language link of the first program stands inside its IF, two columns further right.
TEST_F(CalledMainline, TheFirstProgramLinksTheNationalLanguageModule) {
    // The Control record has only the language switch and no call link, and the program has no
    // parameters, so nothing else alters the entry.
    const Lines control = sectionOf(called("HXATXMR", "", R"(, "isNLSEnabled": 1)"), "QYZCONTROL");
    // The link is made before the procedure name is set, and its response is tested at once:
    // anything but NORMAL ends the task with abend code UXR9. Standing inside IF NOT QYZRTS-SET,
    // it is done by the first program of the run only.
    EXPECT_TRUE(containsBlock(control, {verb("IF NOT QYZRTS-SET"), clause("EXEC TXMR LINK PROGRAM(\"UXRRSNLC\")"),
                                        at(19, "COMMAREA(QYZAPP-PROFILE)"), clause("END-EXEC"),
                                        clause("IF EIBRESP NOT = KQFRESP(NORMAL)"), at(16, "EXEC TXMR ABEND"),
                                        at(18, "ABCODE(\"UXR9\")"), at(16, "END-EXEC"), clause("END-IF"),
                                        clause("MOVE \"QYZINITIALIZE\" TO QYZRTS-PRC-NAME")}));
}

// A program that calls others with a larger communication area gets one for the run; with the
// parameters passed by address only when the largest area exceeds them.
TEST_F(CalledMainline, ALargerCommunicationAreaIsGotForTheRunAndFreedAfterIt) {
    // The address of the caller's area is kept first, because KQFCOMMAREA is then pointed at the
    // new storage and the old address could not be found again. The length of 200 is the
    // maxCommArea that the cases below set. The list begins inside an IF and holds its END-IF,
    // while the opening line is added where it is compared.
    const Lines getmain = {clause("SET QYZAPP-ENTRY-COMMAREA-PTR TO ADDRESS OF KQFCOMMAREA"),
                           clause("EXEC TXMR GETMAIN"),
                           at(16, "SET(QYZPOINTER-PTR)"),
                           at(16, "FLENGTH(200)"),
                           at(16, "INITIMG(QYZWRK-INIT-STORAGE)"),
                           clause("END-EXEC"),
                           clause("SET ADDRESS OF KQFCOMMAREA TO QYZPOINTER-PTR"),
                           clause("IF EIBRESP NOT = KQFRESP(NORMAL)"),
                           at(16, "EXEC TXMR ABEND"),
                           at(18, "ABCODE(\"UXR7\")"),
                           at(16, "END-EXEC"),
                           clause("END-IF"),
                           verb("END-IF")};
    // The order matters here too. The storage is freed while KQFCOMMAREA still addresses it, and
    // only then does KQFCOMMAREA go back to the caller's area. With the steps swapped, the
    // FREEMAIN would name the caller's storage.
    const Lines freemain = {verb("IF NOT QYZRTS-TERMINATE-ON-ERROR"), clause("EXEC TXMR FREEMAIN"),
                            at(16, "DATA(KQFCOMMAREA)"), clause("END-EXEC"),
                            clause("SET ADDRESS OF KQFCOMMAREA TO QYZAPP-ENTRY-COMMAREA-PTR"), verb("END-IF")};
    // `largest` and `calls` are facts about the programs this one calls, and `gets` is the
    // expected outcome for both the GETMAIN and the FREEMAIN.
    struct Case {
        const char* label;
        std::string link;
        std::uint32_t largest;
        bool calls;
        bool gets;
    };
    // The three addresses take 12 bytes. An area of 200 exceeds that and is got, while one of
    // exactly 12 fits into the area already there. With the parameters copied the program gets its
    // own area if it calls others at all. The OS linkage row gets none even with calls and 200
    // bytes.
    const Case cases[] = {
        {"addresses, a larger area", callLink(1, 3), 200, true, true},
        {"addresses, an area as large as the list", callLink(1, 3), 12, true, false},
        {"copied parameters, any area", callLink(1, 2), 200, true, true},
        {"no calls of other programs", callLink(1, 2), 200, false, false},
        {"the OS linkage", callLink(2, 4), 200, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ApplicationSetup setup;
        setup.target = "HXATXMR";
        setup.appType = "CALLED";
        setup.application = kThreeItems;
        setup.moreMembers = kParameterMembers;
        setup.control = c.link;
        // The two fields are set directly on the application because the setup's JSON describes no
        // called programs from which they could be derived. The lambda refers to the row of the
        // loop, so it may be used only within this pass.
        setup.facts = [&](Gex_Appl& appl) {
            appl.maxCommArea = c.largest;
            appl.hasCallAppl = c.calls;
        };
        const Lines control = sectionOf(written(setup), "QYZCONTROL");
        // Comparing with c.gets makes the same line prove presence in some rows and absence in
        // others. The block begins with the guard and ends with the processes, so the new area is
        // in place right before they run.
        EXPECT_EQ(containsBlock(control, Lines{verb("IF NOT QYZRTS-TERMINATE-ON-ERROR")} + getmain +
                                             unlessTerminating("PERFORM QYZRUN-PROCESSES")),
                  c.gets);
        EXPECT_EQ(containsBlock(control, freemain), c.gets);
        // A block that differs in a single line also counts as not contained, which would let a
        // row with `gets` false pass by accident. Looking for the GETMAIN line alone closes that
        // gap.
        EXPECT_EQ(hasLine(control, clause("EXEC TXMR GETMAIN")), c.gets);
    }
}

// The whole program of a called program that gets a larger communication area declares what the
// GETMAIN and FREEMAIN name.
TEST_F(CalledMainline, AProgramThatGetsALargerCommunicationAreaIsComplete) {
    // The three monitor targets are run separately, as each could declare its storage in its own
    // way.
    for (const char* target : {"HXATXMR", "DKWTXMR", "HXBTXMR"}) {
        SCOPED_TRACE(target);
        ApplRunOptions options;
        options.target = target;
        options.controlFields = callLink(1, 2);
        options.facts = [](Gex_Appl& appl) {
            appl.maxCommArea = 200;
            appl.hasCallAppl = true;
        };
        // Here the whole program is written, since the names used in the main-line are declared in
        // other parts of it.
        const Lines lines = run_.programLines(applicationMembers(target, "CALLED", kTwoItems, kParameterMembers), options);
        // This makes the next check meaningful: without a GETMAIN in the program there would be
        // none of its names to explain.
        EXPECT_TRUE(hasLine(lines, clause("EXEC TXMR GETMAIN")));
        EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
    }
}

namespace {
// A PSB of a transaction PCB and two database PCBs, named by the application.
const char* const kPsbMembers =
    R"(, {"psb": {"name": "PAYPSB", "entries": [{"pcbType": "TP"}, {"pcbType": "DB", "dbName": "PAYDB"}, {"pcbType": "DB", "dbName": "OTHERDB"}]}})";
// The masks QYZDLPCB(1) to QYZDLPCB(3) belong to the three entries in their order, so 2 is PAYDB
// and 3 is OTHERDB. QYZDLPCB(0) is none of these entries.
const char* const kPsbName = R"(, "psbName": "PAYPSB")";
}  // namespace

// The PSB a program is handed is scheduled; PCB masks it is handed make the PSB list. With both,
// the masks are taken: the program has no QYZSCHEDULE-PSB, since its writer asks the same test.
TEST_F(CalledMainline, APsbParameterIsScheduledAndPcbMasksMakeThePsbList) {
    // The PSB and the masks are passed as ordinary ITEM parameters and are told apart by name
    // alone.
    const std::string psb = R"({"kind": "ITEM", "name": "QYZDLPSB"})";
    // The raw string needs the dash as a delimiter, because the text itself contains a closing
    // parenthesis followed by a quote, which would end a plain raw string too early.
    const std::string pcbs = R"-({"kind": "ITEM", "name": "QYZDLPCB(0)"}, {"kind": "ITEM", "name": "QYZDLPCB(2)"})-";
    // The masks of the database PCBs, which the targets without the I/O PCB in the list declare.
    const std::string dbPcbs = R"-({"kind": "ITEM", "name": "QYZDLPCB(2)"}, {"kind": "ITEM", "name": "QYZDLPCB(3)"})-";
    // The place in the list is the mask's number plus one on HXABATCH: mask 0 goes to address 1
    // and mask 2 to address 3, and the skipped mask 1 leaves address 2 alone. Only a program
    // without a caller profile builds the list.
    const Lines pcbList = {verb("IF NOT QYZRTS-TERMINATE-ON-ERROR AND"),
                           at(15, "QYZAPP-CALLER-PROFILE = NULL"),
                           clause("SET ADDRESS OF QYZPSB-LIST-PTR TO QYZRTS-PSB-PTR"),
                           clause("SET ADDRESS OF QYZPSB-LIST TO QYZPSB-LIST-PTR"),
                           clause("SET QYZPSB-ADDRESS(1)"),
                           at(16, "TO ADDRESS OF QYZPCB-0"),
                           clause("SET QYZPSB-ADDRESS(3)"),
                           at(16, "TO ADDRESS OF QYZPCB-2"),
                           verb("END-IF")};
    const std::string schedule = clause("PERFORM QYZSCHEDULE-PSB");
    struct Case {
        const char* label;
        const char* target;
        std::string parameters;
        bool schedules;
        Lines psbLines;
    };
    // On HXBBATCH the place is the mask's number minus one: mask 2 goes to address 1 and mask 3 to
    // address 2. On HXATXMR no addresses are filled in: the program requests the QYZRTS-CHANGE-PSB
    // service and, if it has no caller profile, only sets up the list pointers. The rows with both
    // the PSB and the masks show that the masks win.
    const Case cases[] = {
        {"the PSB", "HXABATCH", psb, true, unlessTerminating("PERFORM QYZSCHEDULE-PSB")},
        {"the PCB masks", "HXABATCH", pcbs, false, pcbList},
        {"the PSB and the PCB masks", "HXABATCH", psb + ", " + pcbs, false, pcbList},
        {"the PCB masks on HXBBATCH, whose list holds the database PCBs alone", "HXBBATCH", dbPcbs, false,
         {verb("IF NOT QYZRTS-TERMINATE-ON-ERROR AND"), at(15, "QYZAPP-CALLER-PROFILE = NULL"),
          clause("SET ADDRESS OF QYZPSB-LIST-PTR TO QYZRTS-PSB-PTR"),
          clause("SET ADDRESS OF QYZPSB-LIST TO QYZPSB-LIST-PTR"), clause("SET QYZPSB-ADDRESS(1)"),
          at(16, "TO ADDRESS OF QYZPCB-2"), clause("SET QYZPSB-ADDRESS(2)"), at(16, "TO ADDRESS OF QYZPCB-3"),
          verb("END-IF")}},
        {"the PSB and the PCB masks on HXATXMR", "HXATXMR", psb + ", " + dbPcbs, false,
         {verb("IF NOT QYZRTS-TERMINATE-ON-ERROR"), clause("MOVE QYZRTS-CHANGE-PSB TO QYZRTS-SVCS-NUM"),
          clause("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(36, "QYZRTS-REQUEST-BLOCK"), verb("END-IF"),
          verb("IF NOT QYZRTS-TERMINATE-ON-ERROR"),
          clause("SET ADDRESS OF QYZRTS-HDB-AREAS TO QYZRTS-HDB-IO-ADDRESS"),
          clause("IF QYZAPP-CALLER-PROFILE = NULL"), at(16, "SET ADDRESS OF QYZPSB-LIST-PTR TO QYZRTS-PSB-PTR"),
          at(16, "SET ADDRESS OF QYZPSB-LIST TO QYZPSB-LIST-PTR"), clause("END-IF"), verb("END-IF")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ApplicationSetup setup;
        setup.target = c.target;
        setup.appType = "CALLED";
        setup.application = std::string(kPsbName) + R"(, "callParameters": [)" + c.parameters + "]";
        setup.moreMembers = kPsbMembers;
        bool schedulesPsb = false;
        // The callback runs while the program is being written, which is the moment the
        // application can be asked. The leading :: is needed because the local variable has the
        // same name as the function and hides it.
        setup.facts = [&](Gex_Appl& appl) { schedulesPsb = ::schedulesPsb(appl); };
        // This has to come before the checks, as it is the call that fills schedulesPsb through
        // the callback.
        const Lines control = sectionOf(written(setup), "QYZCONTROL");
        EXPECT_EQ(schedulesPsb, c.schedules);
        // The PERFORM may stand at either of two depths, depending on the IFs around it, so both
        // columns are looked for. Were only one tested, a row that expects no PERFORM could miss
        // one at the other depth.
        EXPECT_EQ(hasLine(control, schedule) || hasLine(control, at(16, "PERFORM QYZSCHEDULE-PSB")), c.schedules);
        EXPECT_TRUE(containsBlock(control, c.psbLines));
    }
}

// The monitors schedule the PSB of a program that is handed neither the PSB nor PCB masks.
TEST_F(CalledMainline, TheMonitorsScheduleAPsbThatNoCallerHandsOver) {
    ApplicationSetup setup;
    setup.target = "HXATXMR";
    setup.appType = "CALLED";
    setup.application = kPsbName;
    setup.moreMembers = kPsbMembers;
    // The need for a PSB is set by hand, since no parameter of this program asks for one. The
    // PERFORM still depends at run time on QYZRTS-PSB-PTR, so a run that has no PSB skips it.
    setup.facts = [](Gex_Appl& appl) { appl.requiresPSB = true; };
    EXPECT_TRUE(containsBlock(sectionOf(written(setup), "QYZCONTROL"),
                              {verb("IF NOT QYZRTS-TERMINATE-ON-ERROR AND"), at(15, "QYZRTS-PSB-PTR NOT = NULL"),
                               clause("PERFORM QYZSCHEDULE-PSB"), verb("END-IF")}));
}

// A PCB mask copied into the communication area holds the address of the caller's mask (that of
// a database PCB, which HXATXMR declares).
TEST_F(CalledMainline, ACopiedPcbMaskIsRedirectedToTheCallersMask) {
    ApplicationSetup setup;
    setup.target = "HXATXMR";
    setup.appType = "CALLED";
    // Two raw strings are joined here. The first needs the dash delimiter because of the mask's
    // closing parenthesis and quote, the second does not.
    setup.application = std::string(kPsbName) +
                        R"-(, "callParameters": [{"kind": "ITEM", "name": "ITEMA"}, {"kind": "ITEM", "name": "QYZDLPCB(2)"},)-"
                        R"( {"kind": "RECORD", "name": "REC1"}])";
    setup.moreMembers = std::string(kPsbMembers) + kParameterMembers;
    setup.control = callLink(1, 2);
    const Lines receive = sectionOf(written(setup), "QYZRECEIVE-COMMAREA-PARMS");
    // 10 bytes of ITEMA, 4 of the mask's address, 4 of REC1
    EXPECT_TRUE(containsBlock(receive, {verb("IF EIBCALEN NOT = 18")}));
    // The area holds an address and not the mask, so two steps are needed: QYZWRK-REDIRECT-PTR is
    // laid over bytes 11 to 14, and QYZPCB-2 then gets the address found there. Laying QYZPCB-2
    // directly on position 11 would read the address as if it were the mask. REC1 follows at 11 +
    // 4 = 15 and is addressed by its group name.
    EXPECT_TRUE(containsBlock(receive, {verb("SET ADDRESS OF ITEMA"), at(13, "TO ADDRESS OF QYZCOMMAREA(1:1)"),
                                        verb("SET ADDRESS OF QYZWRK-REDIRECT-PTR"),
                                        at(13, "TO ADDRESS OF QYZCOMMAREA(11:1)"), at(13, "SET ADDRESS OF QYZPCB-2"),
                                        clause("TO QYZWRK-REDIRECT-PTR"), verb("SET ADDRESS OF QYZRCD-REC1-GP"),
                                        at(13, "TO ADDRESS OF QYZCOMMAREA(15:1)"), verb("CONTINUE.")}));
}

// Before a remote caller gets its records back, the part of each beyond its current length is
// cleared: after the occurrences in use, or after the length its variable-length item holds.
TEST_F(CalledMainline, ARemoteCallerGetsItsRecordsClearedBeyondTheirLength) {
    // The four records cover the cases by their sizes: LINEREC has 3 + 5 * 10 = 53 bytes, VARREC 4
    // + 40 = 44 and SEGREC 6 + 4 + 30 = 40, while FIXREC always has its 8. In SEGREC the length
    // item is not the first one, which changes where the clearing starts.
    const std::string records =
        R"(, {"record": {"name": "LINEREC", "recordType": "WORKSTOR", "numOccursItemName": "LCOUNT", "occurringItemName": "LTEXT",
              "items": [{"name": "LCOUNT", "level": 3, "bytes": 3, "dataType": "NUM"},
                        {"name": "LTEXT", "level": 3, "bytes": 10, "dataType": "CHA", "occurs": 5}]}},
           {"record": {"name": "VARREC", "recordType": "WORKSTOR", "varLengthItemName": "VLEN",
              "items": [{"name": "VLEN", "level": 3, "bytes": 4, "dataType": "BIN"},
                        {"name": "VTEXT", "level": 3, "bytes": 40, "dataType": "CHA"}]}},
           {"record": {"name": "SEGREC", "recordType": "HDBSEG", "varLengthItemName": "SLEN",
              "items": [{"name": "SKEY", "level": 3, "bytes": 6, "dataType": "CHA"},
                        {"name": "SLEN", "level": 3, "bytes": 4, "dataType": "BIN"},
                        {"name": "STEXT", "level": 3, "bytes": 30, "dataType": "CHA"}]}},
           {"record": {"name": "FIXREC", "recordType": "WORKSTOR",
              "items": [{"name": "FTEXT", "level": 3, "bytes": 8, "dataType": "CHA"}]}})";
    ApplicationSetup setup;
    setup.target = "HXATXMR";
    setup.appType = "CALLED";
    // The parameters are listed in an order that differs from the order by name, so the expected
    // lines can show which of the two the writer follows.
    setup.application = R"(, "callParameters": [{"kind": "RECORD", "name": "FIXREC"}, {"kind": "RECORD", "name": "SEGREC"},)"
                        R"( {"kind": "RECORD", "name": "VARREC"}, {"kind": "RECORD", "name": "LINEREC"}])";
    setup.moreMembers = records;
    setup.control = callLink(4, 2);
    const auto cleared = [](const std::string& record, int size) {
        // QYZBINWK is the first position to clear, counted from 1, and QYZBINWK2 the number of
        // bytes left. With LCOUNT 2, LINEREC starts at 4 + 20 = 24 and clears 53 - 23 = 30 bytes,
        // its three unused occurrences. With LCOUNT 5 the start is 54 and the rest 0, so the IF
        // skips the MOVE, which could not name a part of length zero. For SEGREC with SLEN 20 the
        // start is 27 and the rest 14.
        return Lines{verb("COMPUTE QYZBINWK2 = " + std::to_string(size) + " - (QYZBINWK - 1)"),
                     verb("IF QYZBINWK2 > 0"), clause("MOVE LOW-VALUES"),
                     at(16, "TO " + record + "(QYZBINWK:QYZBINWK2)"), verb("END-IF")};
    };
    // In the order of the run's records, which is by name, not the order of the parameters; the
    // record of fixed length needs nothing. The segment's length item stands at offset 6.
    const Lines expected = Lines{verb("COMPUTE QYZBINWK = 4 +"), clause("(LCOUNT OF LINEREC * 10)")} +
                           cleared("LINEREC", 53) +
                           Lines{verb("COMPUTE QYZBINWK = SLEN OF SEGREC"), at(29, "+ 7")} + cleared("SEGREC", 40) +
                           Lines{verb("COMPUTE QYZBINWK = VLEN OF VARREC + 1")} + cleared("VARREC", 44) +
                           Lines{verb("IF QYZRTS-TERMINATE-ON-ERROR AND")};
    // The slice ends at the IF that fills the remote return area, so the clearing has to stand
    // directly before it with no other lines between.
    EXPECT_EQ(from(sectionOf(written(setup), "QYZCONTROL"), verb("COMPUTE QYZBINWK = 4 +"),
                   verb("IF QYZRTS-TERMINATE-ON-ERROR AND")),
              expected);
}
