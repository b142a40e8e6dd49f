// The error sections of a message-processing program on QDBVS: their order, the report of a
// terminating error with and without the fast-path option, the scratch-pad insert of a
// conversational program, the express PCB and the two page sections of error messages.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "tests/appprogram/appl_writer_run.h"
#include "tests/appprogram/program_sections.h"
#include "tests/support/code_columns.h"

using namespace program_sections;

namespace {
// Checks the COBOL text written for the error sections of a message program against sections put
// together here from shared pieces. Tests get fresh lines from written(), cut one section out with
// sectionOf and compare it with the expected lines. That expected text is layered: servicesCall
// feeds report164, the two PCB reports wrap that, and pageBody, continuationText and pageInsert
// are joined into the page sections. Whole lines are compared, so a shifted column, a lost period
// or a missing empty line fails a test.
class QdbErrorSections : public ::testing::Test {
protected:
    // Runs genQdbErrorSections alone, so the result starts with the frame of the first error
    // section and holds nothing of the main-line. The control text is added behind other Control
    // fields and so must be empty or start with a comma, as kFastPath and kSpa do.
    Lines written(const std::string& control = "") {
        ApplRunOptions options;
        options.target = "QDBVS";
        options.controlFields = control;
        return run_.lines(members(), [](Task_GenAppl& task) { task.genQdbErrorSections(); }, options);
    }

    // The application, whose PSB has the alternate and the express alternate PCB, its first two
    // terminal PCBs.
    static std::string members() { return applicationMembers("QDBVS", "MAIN"); }

    // googletest builds a new fixture object for each test, so the runner carries nothing from one
    // test to the next; several calls of written() within one test share it.
    ApplWriterRun run_;
};

// With this option the section that sends to the I/O PCB is left out, and the termination report
// performs the express PCB section in its place.
const char* const kFastPath = R"(, "useFastPath": 1)";
// The size alone is enough to bring in the scratch-pad insert; no position is needed for it.
const char* const kSpa = R"(, "spaSize": 100)";

// Returns a list of one line so that it can be joined with + to the argument lines, which each
// caller adds at its own column.
Lines servicesCall(unsigned column) { return {at(column, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK")}; }

// Run-time error 164 of a failing call, its lines at column n and its arguments at n + 22.
Lines report164(unsigned n, const std::string& function, const std::string& status, const std::string& pcb) {
    // The text CALL "UXRRSVCS" USING and the blank after it take 22 characters, so the arguments
    // line up under QYZRTS-CONTROL-BLOCK: n = 14 puts them at 36, n = 16 at 38. No line ends with
    // a period, because the report stands inside an IF that the caller closes with END-IF.
    return Lines{at(n, "MOVE 164 TO QYZRTS-ERROR-NUM")} + servicesCall(n) +
           Lines{at(n + 22, "QYZRTS-ERROR-REQUEST-BLOCK"), at(n + 22, "QYZPCB-LTERM-0"), at(n + 22, function),
                 at(n + 22, status), at(n + 22, pcb)};
}
// For calls made on the I/O PCB itself (ROLB and the scratch-pad insert), whose status is in
// QYZPCB-STC-0.
Lines ioPcbReport(unsigned n, const std::string& function) { return report164(n, function, "QYZPCB-STC-0", "QYZPCB-IO-0"); }
// For calls made through QYZCTL-PCB, which the sections point at a PCB beforehand. Status and PCB
// must come from the same pair, or the report would show the status of a different call.
Lines ctlPcbReport(unsigned n, const std::string& function) { return report164(n, function, "QYZCTL-PCB-STC", "QYZCTL-PCB"); }

// The complete list of headers is compared, so an added, a missing or a moved section fails the
// test, not just a wrong name.
TEST_F(QdbErrorSections, TheSectionsComeInTheirOrderAndTheFastPathSendsNothingToTheIoPcb) {
    EXPECT_EQ(sectionNames(written()),
              (std::vector<std::string>{"QYZSEND-QYZCLOSE-MESSAGE", "QYZREPORT-ERRS-ON-TERMINATN",
                                        "QYZSEND-ERROR-MSGS-TO-IO-PCB", "QYZSEND-ERR-MSGS-TO-EXP-PCB",
                                        "QYZSETUP-ALTERNATE-EXP-PCB", "QYZOUTPUT-UXRM02", "QYZOUTPUT-UXRM03"}));
    // Six names instead of seven: QYZSEND-ERROR-MSGS-TO-IO-PCB is gone and the others keep their
    // order.
    EXPECT_EQ(sectionNames(written(kFastPath)),
              (std::vector<std::string>{"QYZSEND-QYZCLOSE-MESSAGE", "QYZREPORT-ERRS-ON-TERMINATN",
                                        "QYZSEND-ERR-MSGS-TO-EXP-PCB", "QYZSETUP-ALTERNATE-EXP-PCB",
                                        "QYZOUTPUT-UXRM02", "QYZOUTPUT-UXRM03"}));
}

// This is the first section written, so it is compared from the very first line, frame included,
// without sectionOf, which would leave the frame out.
TEST_F(QdbErrorSections, TheCloseMessageIsInsertedToTheIoPcb) {
    const Lines lines = written();
    // The PCB address and the work PCB number are set as a pair, here address 0 with number 0; the
    // express section uses address 2 with number 2. The period after the PERFORM ends the one
    // sentence of the section, so the exit paragraph can follow.
    const Lines wanted = frame("Send the close message") +
                         Lines{at(8, "QYZSEND-QYZCLOSE-MESSAGE SECTION."),
                               verb("MOVE SPACES TO QYZRTS-TGT-TRANSACTION QYZMAP-MOD-TRANCODE"),
                               verb("MOVE +10 TO QYZMAP-LL"),
                               verb("MOVE LOW-VALUES TO QYZMAP-ZZ"),
                               verb("MOVE QYZCTL-BYPASS-DATA TO QYZMAP-MOD-MAP"),
                               verb("MOVE \"KDQ.EDT\" TO QYZCTL-FMW-MOD-NAME"),
                               verb("SET ADDRESS OF QYZCTL-PCB TO QYZPSB-ADDRESS-0"),
                               verb("MOVE 0 TO QYZCTL-WORK-PCB-NUM"),
                               verb("PERFORM QYZINSERT-MESSAGE.")} +
                         exitOf("QYZSEND-QYZCLOSE-MESSAGE");
    // The next statement steps wanted.size() lines forward from the beginning, which is only
    // defined when there are that many lines; the ASSERT therefore stops the test first.
    ASSERT_GE(lines.size(), wanted.size());
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + static_cast<long>(wanted.size())), wanted);
}

TEST_F(QdbErrorSections, TheErrorReportBacksOutAndEndsTheRunUnitPerFastPathOption) {
    // The two parameters are what the option changes: the statement that sends the messages when
    // the run unit goes on, and the lines that close the ELSE branch. The rest must be the same in
    // both forms, including the empty line before the ending. The ROLB report stands at 16 because
    // it is nested in two IFs.
    auto reportSection = [](const std::string& messages, const Lines& ending) {
        return Lines{at(8, "QYZREPORT-ERRS-ON-TERMINATN SECTION."), verb("IF QYZRTS-TERM-LUW"),
                     clause("CALL \"CBLTHDB\" USING QYZHDB-ROLB"), at(35, "QYZPCB-IO-0"),
                     clause("IF QYZPCB-STC-0 NOT = SPACES")} +
               ioPcbReport(16, "QYZHDB-ROLB") +
               Lines{clause("END-IF"),
                     verb("END-IF"),
                     verb("IF NOT QYZRTS-TERM-RUN-UNIT"),
                     clause(messages),
                     clause("SET QYZRTS-CTL-MODE-NULL TO TRUE"),
                     clause("SET QYZRTS-CTL-REQUEST-NULL TO TRUE"),
                     verb("ELSE"),
                     clause("IF QYZRTS-ERR-DATA-PTR NOT = NULL"),
                     at(16, "PERFORM QYZSEND-ERR-MSGS-TO-EXP-PCB"),
                     clause("END-IF"),
                     ""} +
               ending + Lines{verb("END-IF.")} + exitOf("QYZREPORT-ERRS-ON-TERMINATN");
    };
    // Without the option the ELSE branch backs out with ROLL and leaves the program with GOBACK,
    // after the messages have gone out through the express PCB.
    EXPECT_EQ(sectionOf(written(), "QYZREPORT-ERRS-ON-TERMINATN"),
              reportSection("PERFORM QYZSEND-ERROR-MSGS-TO-IO-PCB",
                            {clause("CALL \"CBLTHDB\" USING QYZHDB-ROLL"), clause("GOBACK")}));
    // With the option both branches send through the express PCB, and the ELSE branch ends by
    // reporting error 5502 through the services program, with neither ROLL nor GOBACK. The
    // argument column is 14 + 22 = 36.
    EXPECT_EQ(sectionOf(written(kFastPath), "QYZREPORT-ERRS-ON-TERMINATN"),
              reportSection("PERFORM QYZSEND-ERR-MSGS-TO-EXP-PCB",
                            Lines{clause("MOVE 5502 TO QYZRTS-ERROR-NUM")} + servicesCall(14) +
                                Lines{at(36, "QYZRTS-ERROR-REQUEST-BLOCK")}));
}

// The first page and then each further page of the chain.
const Lines kPages = {verb("SET QYZCTL-ERR-PTR TO QYZRTS-ERR-DATA-PTR"),
                      verb("IF QYZCTL-ERR-PTR NOT = NULL"),
                      clause("PERFORM QYZOUTPUT-UXRM02"),
                      verb("END-IF"),
                      verb("IF QYZCTL-ERR-PTR NOT = NULL"),
                      clause("PERFORM QYZOUTPUT-UXRM03"),
                      at(16, "UNTIL QYZCTL-ERR-PTR = NULL"),
                      verb("END-IF")};

TEST_F(QdbErrorSections, AConversationalProgramEndsItsConversationBeforeTheErrorPages) {
    // Everything but the scratch-pad insert is fixed. The GO TO at the top leaves the section when
    // there is no error data, so in that case the scratch pad is not inserted either. The insert
    // has to come before the pages.
    auto ioPcbSection = [](const Lines& spaInsert) {
        return Lines{at(8, "QYZSEND-ERROR-MSGS-TO-IO-PCB SECTION."), verb("IF QYZRTS-ERR-DATA-PTR = NULL"),
                     clause("GO TO QYZSEND-ERROR-MSGS-TO-IO-PCB-X"), verb("END-IF")} +
               spaInsert +
               Lines{verb("SET ADDRESS OF QYZCTL-PCB TO QYZPSB-ADDRESS-0"), verb("MOVE 0 TO QYZCTL-WORK-PCB-NUM")} +
               kPages +
               Lines{verb("SET QYZRTS-MSGQ-IO-ADDRESS TO QYZRTS-ERR-DATA-PTR"),
                     verb("MOVE 8128 TO QYZRTS-MSGQ-IO-LENGTH.")} +
               exitOf("QYZSEND-ERROR-MSGS-TO-IO-PCB");
    };
    // With an empty insert, the END-IF of the check is followed directly by the SET of the PCB
    // address.
    EXPECT_EQ(sectionOf(written(), "QYZSEND-ERROR-MSGS-TO-IO-PCB"), ioPcbSection({}));
    // The insert names QYZPCB-IO-0 directly, since QYZCTL-PCB is only set after it; a failure is
    // therefore reported with ioPcbReport. CALL "CBLTHDB" USING and a blank take 21 characters,
    // which puts the arguments at 12 + 21 = 33.
    const Lines spaInsert = Lines{verb("MOVE SPACES TO QYZCTL-SPA-IO-TRANCODE"), verb("CALL \"CBLTHDB\" USING QYZHDB-ISRT"),
                                  at(33, "QYZPCB-IO-0"), at(33, "QYZCTL-SPA-IO-AREA"),
                                  verb("IF QYZPCB-STC-0 NOT = SPACES")} +
                            ioPcbReport(14, "QYZHDB-ISRT") + Lines{verb("END-IF")};
    EXPECT_EQ(sectionOf(written(kSpa), "QYZSEND-ERROR-MSGS-TO-IO-PCB"), ioPcbSection(spaInsert));
}

TEST_F(QdbErrorSections, TheExpressPcbIsPointedAtTheInputTerminalAndPurgedAfterThePages) {
    // The order matters: QYZCTL-PCB is addressed first, then the setup section changes its
    // destination, then the pages are inserted, and the PURG comes last because it has to follow
    // the inserts it completes.
    const Lines expressSection =
        Lines{at(8, "QYZSEND-ERR-MSGS-TO-EXP-PCB SECTION."), verb("SET ADDRESS OF QYZCTL-PCB TO QYZPSB-ADDRESS-2"),
              verb("MOVE 2 TO QYZCTL-WORK-PCB-NUM"), verb("PERFORM QYZSETUP-ALTERNATE-EXP-PCB")} +
        kPages +
        Lines{verb("CALL \"CBLTHDB\" USING QYZHDB-PURG"), at(33, "QYZCTL-PCB"), verb("IF QYZCTL-PCB-STC NOT = SPACES")} +
        ctlPcbReport(14, "QYZHDB-PURG") + Lines{verb("END-IF.")} + exitOf("QYZSEND-ERR-MSGS-TO-EXP-PCB");
    // The report after the PURG names QYZHDB-PURG, the one after the CHNG QYZHDB-CHNG.
    const Lines alternateSection =
        Lines{at(8, "QYZSETUP-ALTERNATE-EXP-PCB SECTION."), verb("MOVE QYZPCB-LTERM-0 TO QYZCTL-DUMMY-DEST"),
              verb("MOVE QYZRTS-MSGQ-PREP TO QYZRTS-MSGQ-SVCS-NUM")} +
        servicesCall(12) +
        Lines{at(34, "QYZRTS-MSGQ-REQUEST-BLOCK"), at(34, "QYZCTL-DUMMY-FILE-CONTROL"), at(34, "QYZCTL-PCB"),
              verb("IF QYZRTS-MSGQ-PURG"), clause("CALL \"CBLTHDB\" USING QYZHDB-PURG"), at(35, "QYZCTL-PCB"),
              clause("IF QYZCTL-PCB-STC NOT = SPACES")} +
        ctlPcbReport(16, "QYZHDB-PURG") +
        Lines{clause("END-IF"), verb("END-IF"), verb("CALL \"CBLTHDB\" USING QYZHDB-CHNG"), at(33, "QYZCTL-PCB"),
              at(33, "QYZCTL-DUMMY-DEST"), verb("IF QYZCTL-PCB-STC NOT = SPACES")} +
        ctlPcbReport(14, "QYZHDB-CHNG") + Lines{verb("END-IF.")} + exitOf("QYZSETUP-ALTERNATE-EXP-PCB");
    // One generation serves both comparisons. The fast path is the case in which the express PCB
    // is the only way out for the messages, so both sections must be present there.
    const Lines lines = written(kFastPath);
    EXPECT_EQ(sectionOf(lines, "QYZSEND-ERR-MSGS-TO-EXP-PCB"), expressSection);
    // The PURG here is conditional and one level deeper, so its argument stands at 14 + 21 = 35
    // and its report at 16, while the CHNG that always follows has its arguments at 33 and its
    // report at 14.
    EXPECT_EQ(sectionOf(lines, "QYZSETUP-ALTERNATE-EXP-PCB"), alternateSection);
}

// The continuation text of a page, formatted by the run-time's message service; the further
// arguments of its CALL stand at the given column.
Lines continuationText(const std::string& number, unsigned callColumn, const std::string& record) {
    // QYZRTS-MSG-BUF-LENGTH at column 26 is a second receiver of the MOVE +78 above it, not a
    // statement of its own. The call has to come before the last MOVE, which copies the text from
    // QYZCTL-CONTINUE-MESSAGE into the page. The call column is a parameter because one caller
    // needs 37 where 14 + 22 would give 36.
    return Lines{clause("MOVE QYZRTS-FORMAT-MSG TO QYZRTS-MSG-SVCS-NUM"), clause("MOVE LOW-VALUES TO QYZRTS-MSG-FILE-ID"),
                 clause("MOVE " + number + " TO QYZRTS-MSG-NUM"), clause("MOVE +78 TO QYZRTS-MSG-WIDTH"),
                 at(26, "QYZRTS-MSG-BUF-LENGTH"), clause("SET QYZRTS-MSG-OMIT-ID TO TRUE"),
                 clause("SET QYZRTS-MSG-TERM-ON-ERROR TO TRUE")} +
           servicesCall(14) +
           Lines{at(callColumn, "QYZRTS-MSG-REQUEST-BLOCK"), at(callColumn, "QYZCTL-CONTINUE-MESSAGE"),
                 clause("MOVE QYZCTL-CONTINUE-MESSAGE"), at(16, "TO QYZDATA OF MSGCONTN OF " + record)};
}

// The lines both page sections share, for the number of message lines on the page and the
// record: copying whole messages while they fit, blanking the rest (`subscript` stands between
// the record and the subscript there), and ending the chain at an end entry.
Lines pageBody(const std::string& size, const std::string& record, const std::string& subscript) {
    // A message is one entry plus the following ones whose first nine characters are blank, and it
    // is counted before it is copied. With size 9 and index 8 there is room for 9 - 8 + 1 = 2
    // lines: a message of two is copied, one of three sets the blank-fill switch and waits for the
    // next page. At index 1 a message is taken whatever its length, cut to the page size, so an
    // overlong one cannot block the chain. Copying moves QYZCTL-ERR-PTR on, which is what ends the
    // caller's page loop.
    return {verb("SET QYZCTL-ERR-NO-BLANK-FILL TO TRUE"),
            verb("MOVE 1 TO QYZCTL-INDEX"),
            verb("PERFORM"),
            clause("UNTIL QYZCTL-INDEX > " + size + " OR QYZCTL-ERR-BLANK-FILL OR"),
            at(20, "QYZCTL-ERR-PTR = NULL"),
            clause("SET ADDRESS OF QYZCTL-ERR-DATA-STRUCT TO QYZCTL-ERR-PTR"),
            clause("MOVE 1 TO QYZCTL-ERR-MSG-CNT"),
            clause("SET QYZCTL-ERR-TEST-PTR TO QYZCTL-ERR-DATA-NEXT"),
            clause("PERFORM"),
            at(16, "UNTIL QYZCTL-ERR-TEST-PTR = NULL"),
            at(16, "SET ADDRESS OF QYZCTL-ERR-TEST-STRUCT"),
            at(18, "TO QYZCTL-ERR-TEST-PTR"),
            at(16, "IF QYZCTL-ERR-TEST-MSG(1:9) NOT = SPACES OR"),
            at(18, "(QYZCTL-ERR-TEST-MSG = SPACES AND"),
            at(18, "QYZCTL-ERR-TEST-NEXT = NULL)"),
            at(18, "SET QYZCTL-ERR-TEST-PTR TO NULL"),
            at(16, "ELSE"),
            at(18, "ADD 1 TO QYZCTL-ERR-MSG-CNT"),
            at(18, "SET QYZCTL-ERR-TEST-PTR TO QYZCTL-ERR-TEST-NEXT"),
            at(16, "END-IF"),
            clause("END-PERFORM"),
            clause("IF (" + size + " - QYZCTL-INDEX + 1) >= QYZCTL-ERR-MSG-CNT OR"),
            at(16, "QYZCTL-INDEX = 1"),
            at(16, "IF QYZCTL-ERR-MSG-CNT > " + size),
            at(18, "MOVE " + size + " TO QYZCTL-ERR-MSG-CNT"),
            at(16, "END-IF"),
            at(16, "PERFORM QYZCTL-ERR-MSG-CNT TIMES"),
            at(18, "SET ADDRESS OF QYZCTL-ERR-DATA-STRUCT TO QYZCTL-ERR-PTR"),
            at(18, "MOVE QYZCTL-ERR-DATA-MSG"),
            at(20, "TO QYZDATA OF MSGERROR OF " + record + "(QYZCTL-INDEX)"),
            at(18, "MOVE SPACES"),
            at(20, "TO QYZATTR OF MSGERROR OF " + record + "(QYZCTL-INDEX)"),
            at(18, "ADD 1 TO QYZCTL-INDEX"),
            at(18, "SET QYZCTL-ERR-PTR TO QYZCTL-ERR-DATA-NEXT"),
            at(16, "END-PERFORM"),
            clause("ELSE"),
            at(16, "SET QYZCTL-ERR-BLANK-FILL TO TRUE"),
            clause("END-IF"),
            verb("END-PERFORM"),
            verb("PERFORM"),
            clause("UNTIL QYZCTL-INDEX > " + size),
            clause("MOVE SPACES"),
            at(16, "TO QYZDATA OF MSGERROR OF " + record + subscript + "(QYZCTL-INDEX)"),
            clause("MOVE SPACES"),
            at(16, "TO QYZATTR OF MSGERROR OF " + record + subscript + "(QYZCTL-INDEX)"),
            clause("ADD 1 TO QYZCTL-INDEX"),
            verb("END-PERFORM"),
            verb("IF QYZCTL-ERR-PTR NOT = NULL"),
            clause("SET ADDRESS OF QYZCTL-ERR-TEST-STRUCT TO QYZCTL-ERR-PTR"),
            clause("IF QYZCTL-ERR-TEST-MSG = SPACES AND"),
            at(17, "QYZCTL-ERR-TEST-NEXT = NULL"),
            at(16, "SET QYZCTL-ERR-PTR TO NULL"),
            clause("END-IF"),
            verb("END-IF")};
}

// The insert of the page and the exit of its section.
Lines pageInsert(const std::string& record, const Lines& descriptor, const std::string& section) {
    // The descriptor lines are further arguments of the CALL and may be empty, in which case the
    // record is the last argument. The page goes out through QYZCTL-PCB, so the same page section
    // serves both the I/O PCB and the express PCB, depending on what the performing section has
    // set.
    return Lines{verb("CALL \"CBLTHDB\" USING QYZHDB-ISRT"), at(33, "QYZCTL-PCB"), at(33, record)} + descriptor +
           Lines{verb("IF QYZCTL-PCB-STC NOT = SPACES")} + ctlPcbReport(14, "QYZHDB-ISRT") + Lines{verb("END-IF.")} +
           exitOf(section);
}

TEST_F(QdbErrorSections, TheFirstPageTakesNineLinesAndNamesItsDescriptor) {
    // If the chain goes on after nine lines the page gets text +3006, otherwise +3003. The
    // descriptor name is joined from UXR, the NLS code up to its first blank, and O; the field is
    // set to spaces beforehand because STRING leaves the part of its receiver that it does not
    // fill unchanged.
    const Lines wanted =
        Lines{at(8, "QYZOUTPUT-UXRM02 SECTION."),
              verb("MOVE QYZRTS-LAST-ERR-PGM"),
              clause("TO QYZDATA OF PGMERROR OF QYZFMW-UXRM02"),
              verb("MOVE SPACES TO QYZATTR OF PGMERROR OF QYZFMW-UXRM02"),
              verb("MOVE QYZRTS-LAST-ERR-TIME"),
              clause("TO QYZDATA OF TIMERROR OF QYZFMW-UXRM02"),
              verb("MOVE SPACES TO QYZATTR OF TIMERROR OF QYZFMW-UXRM02"),
              verb("MOVE QYZRTS-LAST-ERR-DATE"),
              clause("TO QYZDATA OF DATERROR OF QYZFMW-UXRM02"),
              verb("MOVE SPACES TO QYZATTR OF DATERROR OF QYZFMW-UXRM02")} +
        pageBody("9", "QYZFMW-UXRM02", "") + Lines{verb("IF QYZCTL-ERR-PTR NOT = NULL")} +
        continuationText("+3006", 36, "QYZFMW-UXRM02") + Lines{verb("ELSE")} +
        continuationText("+3003", 36, "QYZFMW-UXRM02") +
        Lines{verb("END-IF"),
              verb("MOVE SPACES TO QYZATTR OF MSGCONTN OF QYZFMW-UXRM02"),
              verb("MOVE LOW-VALUES TO QYZFMW-UXRM02-HEADER OF QYZFMW-UXRM02"),
              verb("MOVE LENGTH OF QYZFMW-UXRM02 TO QYZMAP-LL"),
              verb("MOVE \"UXRM02\" TO QYZMAP-MOD-MAP"),
              verb("MOVE SPACES TO QYZCTL-FMW-MOD-NAME"),
              verb("MOVE 1 TO QYZMAP-ROW"),
              verb("MOVE 1 TO QYZMAP-COL"),
              verb("STRING \"UXR\" DELIMITED BY SIZE"),
              at(19, "QYZAPP-NLS-CODE DELIMITED BY SPACE"),
              at(19, "\"O\" DELIMITED BY SIZE"),
              at(23, "INTO QYZCTL-FMW-MOD-NAME")} +
        pageInsert("QYZFMW-UXRM02", {at(33, "QYZCTL-FMW-MOD-NAME")}, "QYZOUTPUT-UXRM02");
    // Kept in a variable because the iterators used below must all point into the same list.
    const Lines lines = written();
    EXPECT_EQ(sectionOf(lines, "QYZOUTPUT-UXRM02"), wanted);
    // The frame of the section.
    const auto header = std::find(lines.begin(), lines.end(), at(8, "QYZOUTPUT-UXRM02 SECTION."));
    // The three frame lines stand before the header, so header - 3 is only valid when at least
    // three lines come before it.
    ASSERT_GE(header - lines.begin(), 3);
    EXPECT_EQ(Lines(header - 3, header), frame("Output the first page of error messages"));
}

// A middle page only moves QYZCTL-CONTINUE-MESSAGE again. That works because this section is
// performed only when the first page has left entries over, and in that case the first page has
// just formatted +3006 there. The last page has to call the message service for +3003.
TEST_F(QdbErrorSections, AFurtherPageTakesNineteenLinesAndKeepsTheContinuationText) {
    // The blanking loop has a blank before the subscript; on the last page the further arguments
    // of the message call stand at column 37.
    const Lines wanted = Lines{at(8, "QYZOUTPUT-UXRM03 SECTION.")} + pageBody("19", "QYZFMW-UXRM03", " ") +
                         Lines{verb("IF QYZCTL-ERR-PTR NOT = NULL"), clause("MOVE QYZCTL-CONTINUE-MESSAGE"),
                               at(16, "TO QYZDATA OF MSGCONTN OF QYZFMW-UXRM03"), verb("ELSE")} +
                         continuationText("+3003", 37, "QYZFMW-UXRM03") +
                         Lines{verb("END-IF"),
                               verb("MOVE SPACES TO QYZATTR OF MSGCONTN OF QYZFMW-UXRM03"),
                               verb("MOVE ZEROS TO QYZMAP-ZZ-BIN QYZMAP-SCA-BIN"),
                               verb("MOVE LENGTH OF QYZFMW-UXRM03 TO QYZMAP-LL"),
                               verb("MOVE \"UXRM03\" TO QYZMAP-MOD-MAP"),
                               verb("MOVE SPACES TO QYZCTL-FMW-MOD-NAME"),
                               verb("MOVE 1 TO QYZMAP-ROW"),
                               verb("MOVE 1 TO QYZMAP-COL")} +
                         pageInsert("QYZFMW-UXRM03", {}, "QYZOUTPUT-UXRM03");
    EXPECT_EQ(sectionOf(written(), "QYZOUTPUT-UXRM03"), wanted);
}

// The expected side is generated as well, by written() without Control fields, so the options here
// set nothing but the same target. The texts themselves are checked by the other tests.
TEST_F(QdbErrorSections, TheErrorSectionsOfAMessageProgramAreTheQdbOnes) {
    // The error sections of the program kind write these sections and no others of their own.
    ApplRunOptions options;
    options.target = "QDBVS";
    EXPECT_EQ(run_.lines(members(), [](Task_GenAppl& task) { task.genErrorSections(); },
                         options),
              written());
}
}  // namespace
