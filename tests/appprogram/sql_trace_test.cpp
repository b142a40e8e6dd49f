// The SQL trace: the descriptors of the SQL processes, the trace sections by trace bit and
// target, and the nested program QYZSQLTR that ends the part.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "model/application.h"
#include "tests/appprogram/appl_writer_run.h"
#include "tests/support/code_columns.h"

namespace {
// CUSTPROC reads the SQL row CUSTROW (CNAME, 10 characters; CAMT, a 4-byte binary item);
// EMPTYPRC reads EMPTYROW, which has no items; PAYPROC does no I/O. The trace describes a
// process's record items whatever its clauses select.
const std::string kMembers = R"([
  {"record": {"name": "CUSTROW", "recordType": "SQLROW", "sqlTables": [{"name": "CUSTOMER"}], "items": [
    {"name": "CNAME", "level": 3, "bytes": 10, "dataType": "CHA", "sqlColumn": {"code": 452, "name": "CNAME"}},
    {"name": "CAMT", "level": 3, "bytes": 4, "dataType": "BIN", "sqlColumn": {"code": 496, "name": "CAMT"}}]}},
  {"record": {"name": "EMPTYROW", "recordType": "SQLROW", "sqlTables": [{"name": "NOTHING"}], "items": []}},
  {"process": {"name": "CUSTPROC", "procOption": "INQUIRY", "procObjectName": "CUSTROW", "text": "", "statements": [],
               "sqlClauses": [{"type": "SELECT", "text": "!CNAME, !CAMT"}, {"type": "INTO", "text": ":CNAME, :CAMT"},
                              {"type": "FROM", "text": "CUSTOMER"}]}},
  {"process": {"name": "EMPTYPRC", "procOption": "INQUIRY", "procObjectName": "EMPTYROW", "text": "", "statements": [],
               "sqlClauses": [{"type": "SELECT", "text": "1"}, {"type": "FROM", "text": "NOTHING"}]}},
  {"process": {"name": "PAYPROC", "procOption": "EXECUTE", "text": "", "statements": []}},
  {"application": {"name": "PAYROLL", "appType": "MAINBATCH",
                   "mainProcesses": [{"name": "PAYPROC"}, {"name": "CUSTPROC"}, {"name": "EMPTYPRC"}]}}])";

// One process without I/O. traced() still reports an SQL process, so the writers run with the
// trace switched on and nothing to describe.
const std::string kNoSqlProcess = R"([
  {"process": {"name": "PAYPROC", "procOption": "EXECUTE", "text": "", "statements": []}},
  {"application": {"name": "PAYROLL", "appType": "MAINBATCH", "mainProcesses": [{"name": "PAYPROC"}]}}])";

// Both trace bits are always written out, true or false, so no test rests on a default. The SQL
// fact is set by hand and holds for either member list.
ApplRunOptions traced(const std::string& target, bool io, bool error) {
    ApplRunOptions options;
    options.target = target;
    options.controlFields = std::string(R"(, "traceSqlIo": )") + (io ? "true" : "false") + R"(, "traceSqlErr": )" +
                            (error ? "true" : "false");
    options.facts = [](Gex_Appl& appl) { appl.hasSQLProcess = true; };
    return options;
}

Lines written(const std::string& members, const ApplRunOptions& options, const ApplWriterRun::Writer& writer) {
    // A new run for each call, so neither the skipped reader checks nor written lines carry over
    // to the next comparison.
    ApplWriterRun run;
    // EMPTYROW has no items, which the reader refuses: these tests are of the writers' own handling.
    run.taskRun().skipReaderChecks();
    return run.lines(members, writer, options);
}

// The three writers under test. The nested program repeats the output of the first two inside its
// own frame, so their expected lines are used again for it.
const ApplWriterRun::Writer kData = [](Task_GenAppl& task) { task.genSqlTraceData(); };
const ApplWriterRun::Writer kSections = [](Task_GenAppl& task) { task.genSqlTraceSections(); };
const ApplWriterRun::Writer kProgram = [](Task_GenAppl& task) { task.genSqlTraceProgram(); };

// Each item gives four fields numbered from 1: its name, a type letter (C for the CHA item, B for
// the BIN one), its length as two hexadecimal bytes, and a pointer filled at run time. CNAME's 10
// bytes become X"000A" and CAMT's 4 become X"0004". EMPTYPRC keeps its descriptor with a count of
// 0, and PAYPROC has none.
const Lines kDescriptors = {at(8, "01  PAYROLL-SQLDA-PTR USAGE IS POINTER."),
                            at(8, "01  CUSTPROC-SQLDA-PTR  USAGE IS POINTER."),
                            at(8, "01  CUSTPROC-SQLDA."),
                            at(12, "05  CUSTPROC-HOSTVARNUM PIC S9(9) COMP VALUE 2."),
                            at(12, "05  CUSTPROC-HVN1 PIC X(32)"),
                            at(17, "VALUE \"CNAME\"."),
                            at(12, "05  CUSTPROC-HVT1 PIC X(2) VALUE \"C\"."),
                            at(12, "05  CUSTPROC-HVL1 PIC X(2) VALUE X\"000A\"."),
                            at(12, "05  CUSTPROC-HVP1 USAGE IS POINTER."),
                            at(12, "05  CUSTPROC-HVN2 PIC X(32)"),
                            at(17, "VALUE \"CAMT\"."),
                            at(12, "05  CUSTPROC-HVT2 PIC X(2) VALUE \"B\"."),
                            at(12, "05  CUSTPROC-HVL2 PIC X(2) VALUE X\"0004\"."),
                            at(12, "05  CUSTPROC-HVP2 USAGE IS POINTER."),
                            at(8, "01  EMPTYPRC-SQLDA-PTR  USAGE IS POINTER."),
                            at(8, "01  EMPTYPRC-SQLDA."),
                            at(12, "05  EMPTYPRC-HOSTVARNUM PIC S9(9) COMP VALUE 0.")};

// The call of the services program, UXRRSVCS or on the midrange target JXVRSVCS.
std::string call(const std::string& svc) { return "CALL \"" + svc + "\" USING QYZRTS-CONTROL-BLOCK"; }

// Expected with either trace bit, because the I/O section ends by performing this one.
Lines sqlErrSection(const std::string& svc = "UXRRSVCS") {
    return {"", at(8, "SQLTRACE-SQLERR SECTION."), "", verb("MOVE QYZRTS-SQLERR-TRACE TO QYZRTS-SQLERR-SVCS-NUM"),
            verb(call(svc)), at(34, "QYZRTS-SQLERR-REQUEST-BLOCK"), at(34, "SQLCA."), verb("EXIT.")};
}
const Lines kSqlErrSection = sqlErrSection();

// The address argument is either the word SET, for targets where a SET statement takes the
// address, or the name of a program to call for it. The call form takes two lines for each pointer
// and the SET form one.
Lines ioSections(const std::string& address, const std::string& svc = "UXRRSVCS") {
    const auto set = [&](const std::string& area, const std::string& pointer) {
        if (address == "SET") return Lines{verb("SET " + pointer + " TO ADDRESS OF " + area + ".")};
        return Lines{verb("CALL \"" + address + "\" USING " + area), at(34, pointer + ".")};
    };
    // A process's item pointers are set before the pointer to its descriptor; EMPTYPRC, with no
    // items, has just the latter. At run time the process name selects which descriptor pointer
    // goes into PAYROLL-SQLDA-PTR, so one call serves all processes. The blank line at the end is
    // part of the output: together with the one that opens the error section it makes two.
    return Lines{"", at(8, "SQLTRACE-INITIALIZE SECTION.")} + set("CNAME OF CUSTROW", "CUSTPROC-HVP1") +
           set("CAMT OF CUSTROW", "CUSTPROC-HVP2") + set("CUSTPROC-SQLDA", "CUSTPROC-SQLDA-PTR") +
           set("EMPTYPRC-SQLDA", "EMPTYPRC-SQLDA-PTR") +
           Lines{"", at(8, "SQLTRACE-SQLIO SECTION."), verb("EVALUATE QYZRTS-PRC-NAME"), clause("WHEN \"CUSTPROC\""),
                 at(16, "SET PAYROLL-SQLDA-PTR TO CUSTPROC-SQLDA-PTR"), clause("WHEN \"EMPTYPRC\""),
                 at(16, "SET PAYROLL-SQLDA-PTR TO EMPTYPRC-SQLDA-PTR"), verb("END-EVALUATE"), "",
                 verb("MOVE QYZRTS-SQLIO-TRACE TO QYZRTS-SQLERR-SVCS-NUM"), verb(call(svc)),
                 at(34, "QYZRTS-SQLERR-REQUEST-BLOCK"), at(34, "PAYROLL-SQLDA-PTR."), "", verb("PERFORM SQLTRACE-SQLERR."),
                 ""};
}
}  // namespace

// The descriptors belong to the I/O bit: the error bit alone writes no data. Without an SQL
// process the application's own pointer is still declared.
TEST(SqlTrace, TheIoTraceDescribesEveryHostVariableOfEachSqlProcess) {
    EXPECT_EQ(written(kMembers, traced("HXBBATCH", true, false), kData), kDescriptors);
    EXPECT_EQ(written(kMembers, traced("HXBBATCH", false, true), kData), (Lines{}));
    EXPECT_EQ(written(kNoSqlProcess, traced("HXBBATCH", true, true), kData),
              (Lines{at(8, "01  PAYROLL-SQLDA-PTR USAGE IS POINTER.")}));
}

TEST(SqlTrace, TheSectionsFollowTheTraceBitsAndTheTarget) {
    // HXBBATCH obtains addresses by calling UXRASADR, while RXMDS below uses SET and another
    // services program. The RXMDS run has the error bit off and still expects the error section.
    EXPECT_EQ(written(kMembers, traced("HXBBATCH", true, true), kSections), ioSections("UXRASADR") + kSqlErrSection);
    EXPECT_EQ(written(kMembers, traced("RXMDS", true, false), kSections),
              ioSections("SET", "JXVRSVCS") + sqlErrSection("JXVRSVCS"));
    EXPECT_EQ(written(kMembers, traced("HXBBATCH", false, true), kSections), kSqlErrSection);
    // With no process to describe, CONTINUE gives the first section a statement, and the second
    // drops both the EVALUATE, which needs at least one WHEN, and the trace call. It goes straight
    // to the error section.
    EXPECT_EQ(written(kNoSqlProcess, traced("HXBBATCH", true, false), kSections),
              (Lines{"", at(8, "SQLTRACE-INITIALIZE SECTION."), verb("CONTINUE."), "", at(8, "SQLTRACE-SQLIO SECTION."),
                     verb("PERFORM SQLTRACE-SQLERR."), ""} +
               kSqlErrSection));
}

TEST(SqlTrace, TheNestedProgramEndsThePartAndTakesOnlyTheRequestsOfItsBits) {
    // The frame of the nested program with its four variable parts. The SQLE branch is fixed,
    // since the error section is there with either bit. The last line ends PAYROLL itself, because
    // a nested program has to stand before the end of the program that contains it.
    const auto program = [](const Lines& data, const Lines& branches, const Lines& sections, const Lines& copy) {
        return Lines{"      *" + std::string(65, '-'), "      * SQL trace program", "      *" + std::string(65, '-'),
                     at(8, "IDENTIFICATION DIVISION."), at(8, "PROGRAM-ID.   QYZSQLTR."), at(8, "DATA DIVISION."),
                     at(8, "WORKING-STORAGE SECTION.")} +
               data + Lines{"", at(8, "LINKAGE SECTION."), ""} + copy +
               Lines{at(8, "01  SQLTRACE-TEST   PIC X(4)."), verb("COPY UXRRHSQL."), "",
                     at(8, "PROCEDURE DIVISION USING QYZRTS-CONTROL-BLOCK"), at(33, "SQLTRACE-TEST"), at(33, "SQLCA."), "",
                     at(8, "SQLTRACE-START SECTION."), verb("EVALUATE SQLTRACE-TEST")} +
               branches +
               Lines{clause("WHEN \"SQLE\""), at(16, "PERFORM SQLTRACE-SQLERR"), clause("WHEN OTHER"), at(16, "GOBACK"),
                     verb("END-EVALUATE"), verb("GOBACK.")} +
               sections + Lines{"", at(8, "END PROGRAM QYZSQLTR."), at(8, "END PROGRAM PAYROLL.")};
    };
    // The replacement takes EXTERNAL out of the copied text and keeps SYNCHRONIZED. RXMDS copies a
    // different member and needs no replacement.
    const Lines copy = {verb("COPY UXRRHRTS REPLACING ==SYNCHRONIZED EXTERNAL== BY"), at(13, "==SYNCHRONIZED==.")};
    // These branches perform sections that exist only with the I/O bit, so branches and sections
    // must come and go together. The request names have four characters, the size of
    // SQLTRACE-TEST.
    const Lines ioBranches = {clause("WHEN \"INIT\""), at(16, "PERFORM SQLTRACE-INITIALIZE"), clause("WHEN \"SQLI\""),
                              at(16, "PERFORM SQLTRACE-SQLIO")};
    EXPECT_EQ(written(kMembers, traced("HXBBATCH", true, true), kProgram),
              program(kDescriptors, ioBranches, ioSections("UXRASADR") + kSqlErrSection, copy));
    // With the error bit alone the data part is empty and the linkage section follows the
    // working-storage heading directly; INIT and SQLI requests then fall to WHEN OTHER and return.
    EXPECT_EQ(written(kMembers, traced("HXBBATCH", false, true), kProgram), (program({}, {}, kSqlErrSection, copy)));
    EXPECT_EQ(written(kMembers, traced("RXMDS", false, true), kProgram),
              (program({}, {}, sqlErrSection("JXVRSVCS"), {verb("COPY JXVRHRTS.")})));
}
