// The database I/O option of a process on a segment: the call through CBLTHDB or, on the host
// monitors, through the run-time services after the PSB check; the SSA moves, the blocking
// requests, the status request after every call, and the set-scan section of a positioned SCAN.
#include <string>

#include <gtest/gtest.h>

#include "model/application.h"
#include "model/processes.h"
#include "model/records.h"
#include "tests/hdb/hdb_run.h"

namespace {
using namespace hdb_run;

// The first entry is qualified (CUSTNO EQ KEYV) and carries command code D, the path call; the
// second names ORDSEG alone. A process given this list gets two SSAs, numbered -1 and -2, and only
// the first has a value to fill in before the call.
const std::string kSsas = R"([{"segmentName": "CUSTSEG", "commandCodes": "D", "fieldName": "CUSTNO", "relOp": "EQ",
                               "valueText": "KEYV"}, {"segmentName": "ORDSEG"}])";
// Both segments have an index key here, which the set-scan tests need: the positioning call builds
// its SSAs from keys and not from the SSAs of the process.
const std::string kKeyedPcb = R"([{"pcbType": "DB", "dbName": "CUSTDB", "segment": "CUSTSEG", "indexKey": "CUSTNO"},
                                  {"segment": "ORDSEG", "parent": "CUSTSEG", "indexKey": "ORDNO"}])";

// The process is looked up when the writer runs, not when it is made, because the model is filled
// only by the run. The result of find is used unchecked, so the name must be that of a process in
// the members.
ApplWriterRun::Writer optionOf(const char* name) {
    return [name](Task_GenAppl& task) { Gex_Process::find(name)->genHdbOption(*task.pAppl); };
}
// The set-scan section is written apart from the option that performs it, so each can be compared
// alone. The task is not needed here.
ApplWriterRun::Writer setScanOf(const char* name) {
    return [name](Task_GenAppl&) { Gex_Process::find(name)->genHdbSetScan(); };
}

// Each call makes its own run, so a test can write several processes one after the other from the
// same members. The process named by first need not be the one the writer writes: the CLOSEIT and
// REPLORD cases pass another.
Lines written(const std::string& processes, const std::string& first, const ApplWriterRun::Writer& writer,
              ApplRunOptions more, const std::string& pcbs = kOneDatabasePcb) {
    ApplWriterRun run(ResourceDir::fixtures());
    return run.lines(members(processes, first, pcbs), writer, more);
}

// Column 20 is where the operands of a CALL continue, so these lines can be added straight after a
// call's USING line.
Lines operands(std::initializer_list<std::string> texts) {
    Lines lines;
    for (const std::string& text : texts) lines.push_back(at(20, text));
    return lines;
}
// Expected after a status or blocking request. The UXRTHDB request has none of its own: the status
// request follows it directly, and the test comes after that.
const Lines kTerminate = {verb("IF QYZRTS-TERMINATE"), clause("GO TO QYZTERMINATE"), verb("END-IF")};
// Three lines, the last without a period: operands added after it still belong to the same USING
// list.
Lines servicesCall(const std::string& service) {
    return {verb("MOVE " + service + " TO QYZRTS-SVCS-NUM"), verb("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
            at(20, "QYZRTS-REQUEST-BLOCK")};
}

// The segment's own record serves as the I/O area when no path is read and the call does not go
// through the run-time services.
const std::string kCustArea = "CUSTSEG OF QYZSEG-CUSTSEG-GP";
const std::string kOrdArea = "ORDSEG OF QYZSEG-ORDSEG-GP";

TEST(HdbOptions, AnInquiryOffTheHostMonitorsCallsTheDatabaseItself) {
    const Lines lines = written(process("GETCUST", "INQUIRY", "CUSTSEG"), "GETCUST", optionOf("GETCUST"),
                               options("HXABATCH"));
    // The status request takes the record, then the path list, the function, the PCB and the I/O
    // area. Without a path the record stands in the second place too, so CUSTSEG appears three
    // times here.
    const Lines expected = Lines{verb("CALL \"CBLTHDB\"  USING QYZHDB-GU")} + operands({"QYZPCB-1", kCustArea}) +
                           servicesCall("QYZRTS-HDB") + operands({kCustArea, kCustArea, "QYZHDB-GU", "QYZPCB-1", kCustArea}) +
                           kTerminate;
    EXPECT_EQ(lines, expected);
}

TEST(HdbOptions, AnInquiryOnTheHostMonitorChecksThePsbAndCallsTheServices) {
    const Lines lines = written(process("GETCUST", "INQUIRY", "CUSTSEG"), "GETCUST", optionOf("GETCUST"),
                               options("HXATXMR"));
    // The pointer is tested twice: scheduling is tried only when it is null, and if it is still
    // null the hard error status is set and the call is jumped over. The services read into
    // QYZRTS-HDB-IOAREA, so the status request is given both that area and the record.
    const Lines expected =
        Lines{verb("IF QYZRTS-PSB-PTR = NULLS"), clause("PERFORM QYZSCHEDULE-PSB"), clause("IF QYZRTS-PSB-PTR = NULLS"),
              at(16, "SET QYZSTA-CUSTSEG-HRD TO TRUE"), at(16, "GO TO QYZINQU-GETCUST-ERR"), clause("END-IF"),
              verb("END-IF")} +
        servicesCall("QYZRTS-UXRTHDB") + operands({"QYZHDB-GU", "QYZPCB-1", "QYZRTS-HDB-IOAREA"}) +
        servicesCall("QYZRTS-HDB") + operands({kCustArea, kCustArea, "QYZHDB-GU", "QYZPCB-1", "QYZRTS-HDB-IOAREA"}) +
        kTerminate + Lines{verb("CONTINUE."), at(8, "QYZINQU-GETCUST-ERR.")};
    EXPECT_EQ(lines, expected);
}

// An error routine QYZRTN: the PSB check leaves through the option's exit, and there is no error
// paragraph; an option without a call still gets the paragraph otherwise.
TEST(HdbOptions, TheErrorExitFollowsTheErrorRoutine) {
    // The empty SSA list is written out only to reach the last argument, which adds the error
    // routine to the process.
    const std::string processes = process("GETCUST", "INQUIRY", "CUSTSEG", "[]", R"(, "errorRoutineName": "QYZRTN")") +
                                  process("CLOSEIT", "CLOSE", "CUSTSEG");
    const Lines quiet = written(processes, "GETCUST", optionOf("GETCUST"), options("HXATXMR"));
    EXPECT_TRUE(holds(quiet, at(16, "GO TO QYZINQU-GETCUST-X")));
    EXPECT_FALSE(holds(quiet, at(8, "QYZINQU-GETCUST-ERR.")));
    // CLOSE makes no database call here, so the option comes down to the CONTINUE and its error
    // paragraph.
    EXPECT_EQ(written(processes, "GETCUST", optionOf("CLOSEIT"), options("HXATXMR")),
              (Lines{verb("CONTINUE."), at(8, "QYZCLOS-CLOSEIT-ERR.")}));
}

// A path-call UPDATE reads the path into the run-time I/O area and hands its path list to the
// status request; the REPLACE after it reblocks through that list.
TEST(HdbOptions, APathUpdateAndTheReplaceAfterIt) {
    // REPLORD has no SSAs of its own; the path list it must hand over is that of UPDORD, so both
    // have to be in the same members.
    const std::string processes = process("UPDORD", "UPDATE", "ORDSEG", kSsas) + process("REPLORD", "REPLACE", "ORDSEG") +
                                  process("DELORD", "DELETE", "ORDSEG", kSsas);
    const Lines update = written(processes, "UPDORD", optionOf("UPDORD"), options("HXABATCH"));
    // The I/O area has to be given its address before the call that reads into it. The second
    // operand of the status request is now the path pointer instead of the record.
    const Lines call =
        Lines{verb("SET ADDRESS OF QYZRTS-HDB-IOAREA TO QYZRTS-DB-IO-PTR"), verb("CALL \"CBLTHDB\"  USING QYZHDB-GHU")} +
        operands({"QYZPCB-1", "QYZRTS-HDB-IOAREA", "QYZSSA-UPDORD-1", "QYZSSA-UPDORD-2"}) + servicesCall("QYZRTS-HDB") +
        operands({kOrdArea, "QYZPATH-UPDORD-PTR", "QYZHDB-GHU", "QYZPCB-1", "QYZRTS-HDB-IOAREA", "QYZSSA-UPDORD-1",
                  "QYZSSA-UPDORD-2"}) +
        kTerminate;
    // The tests below take the first line and the range after it, so an empty result must stop
    // here.
    ASSERT_FALSE(update.empty());
    // The move is checked by its start and its end only; the qualification of KEYV between them is
    // left open. It is the only move, since the second SSA has no value.
    EXPECT_EQ(update.front().rfind(verb("MOVE KEYV"), 0), 0u) << update.front();
    EXPECT_NE(update.front().find(" TO KEYV-1 OF QYZSSA-UPDORD-1"), std::string::npos) << update.front();
    EXPECT_EQ(Lines(update.begin() + 1, update.end()), call);

    const Lines replace = written(processes, "UPDORD", optionOf("REPLORD"), options("HXABATCH"));
    // Reblocking comes first and may end the program before anything is replaced. It is passed
    // QYZRTS-HDB-IOAREA-ADDR, and the area is then addressed through that same item, not through
    // QYZRTS-DB-IO-PTR as in the update.
    const Lines expected = servicesCall("QYZRTS-HDB-REBLOCK") +
                           operands({"QYZPCB-1", "QYZRTS-HDB-IOAREA-ADDR", kOrdArea, "QYZPATH-UPDORD-PTR"}) + kTerminate +
                           Lines{verb("SET ADDRESS OF QYZRTS-HDB-IOAREA TO QYZRTS-HDB-IOAREA-ADDR"),
                                 verb("CALL \"CBLTHDB\"  USING QYZHDB-REPL")} +
                           operands({"QYZPCB-1", "QYZRTS-HDB-IOAREA"}) + servicesCall("QYZRTS-HDB") +
                           operands({kOrdArea, kOrdArea, "QYZHDB-REPL", "QYZPCB-1", "QYZRTS-HDB-IOAREA"}) + kTerminate;
    EXPECT_EQ(replace, expected);

    // A DELETE moves nothing into its SSAs but still passes them.
    const Lines deletion = written(processes, "UPDORD", optionOf("DELORD"), options("HXABATCH"));
    // The three lines of the request open the option, which shows that no SSA move stands before
    // them.
    EXPECT_EQ(Lines(deletion.begin(), deletion.begin() + 3), servicesCall("QYZRTS-HDB-REBLOCK"));
    EXPECT_TRUE(containsBlock(deletion, Lines{verb("CALL \"CBLTHDB\"  USING QYZHDB-DLET")} +
                                            operands({"QYZPCB-1", "QYZRTS-HDB-IOAREA", "QYZSSA-DELORD-1",
                                                      "QYZSSA-DELORD-2"})));
}

// An insert of a path blocks the segments of its path list before the call.
TEST(HdbOptions, AnInsertBlocksItsPath) {
    const Lines lines = written(process("ADDORD", "ADD", "ORDSEG", kSsas), "ADDORD", optionOf("ADDORD"), options("HXABATCH"));
    // The segments are blocked before the area is addressed and ISRT is issued. Lines before and
    // after this stretch are not compared.
    EXPECT_TRUE(containsBlock(lines, servicesCall("QYZRTS-HDB-BLOCK") + operands({"QYZPATH-ADDORD-PTR"}) + kTerminate +
                                         Lines{verb("SET ADDRESS OF QYZRTS-HDB-IOAREA TO QYZRTS-DB-IO-PTR"),
                                               verb("CALL \"CBLTHDB\"  USING QYZHDB-ISRT")}));
}

// The function of a SCAN by its two flags; a SCAN of a positioned segment positions first.
TEST(HdbOptions, AScanChoosesItsFunctionAndPositionsFirst) {
    // The flags work independently: the parent flag adds P and the update flag adds H, so GN with
    // both becomes GHNP.
    const struct {
        const char* flags;
        const char* function;
    } cases[] = {{"", "GN"}, {R"(, "isScanParent": true)", "GNP"}, {R"(, "isScanUpdate": true)", "GHN"},
                 {R"(, "isScanParent": true, "isScanUpdate": true)", "GHNP"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.function);
        // The flags belong inside dbReference, so the process is spelled out here instead of being
        // built by process().
        const std::string scan = R"(
  {"process": {"name": "SCANORD", "procOption": "SCAN", "procObjectName": "ORDSEG", "text": "OPTION;",
               "statements": [{"processOption": {"line": 1}}],
               "dbReference": {"dbName": "CUSTDB", "psbName": "CUSTPSB")" +
                                 std::string(c.flags) + R"(}, "ssas": [{"segmentName": "ORDSEG"}]}},)";
        const Lines lines = written(scan, "SCANORD", optionOf("SCANORD"), options("HXABATCH"));
        EXPECT_TRUE(containsBlock(lines, Lines{verb(std::string("CALL \"CBLTHDB\"  USING QYZHDB-") + c.function)} +
                                             operands({"QYZPCB-1", kOrdArea, "QYZSSA-SCANORD-1"})));
    }
    ApplRunOptions positioned = options("HXABATCH");
    // This fact turns the positioning on; the cases above run without it.
    positioned.facts = [](Gex_Appl&) { Gex_Record::find("ORDSEG")->usedInSetScan = true; };
    const Lines lines = written(process("SCANORD", "SCAN", "ORDSEG", R"([{"segmentName": "ORDSEG"}])"), "SCANORD",
                               optionOf("SCANORD"), positioned, kKeyedPcb);
    // If the switch is off after the PERFORM, the positioning succeeded and the option leaves
    // without a GN. If it is still on, SETSCAN is noted, the switch is turned off and the scan
    // goes on with GN.
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 9),
              (Lines{verb("IF QYZSCAN-ORDSEG-SW-ON"), clause("PERFORM QYZSETS-SCANORD"), clause("IF QYZSCAN-ORDSEG-SW-OFF"),
                     at(16, "GO TO QYZSCAN-SCANORD-X"), clause("END-IF"), clause("MOVE \"SETSCAN\" TO QYZRTS-PRC-OPT"),
                     verb("END-IF"), verb("SET QYZSCAN-ORDSEG-SW-OFF TO TRUE"), verb("CALL \"CBLTHDB\"  USING QYZHDB-GN")}));
}

// The set-scan section: the positioning call over the set-scan SSAs, the switch turned off when
// it succeeds; within the parent the positioning is refused with run-time error 0072.
TEST(HdbOptions, TheSetScanSectionPositionsOrRefuses) {
    ApplRunOptions positioned = options("HXABATCH");
    positioned.facts = [](Gex_Appl&) { Gex_Record::find("ORDSEG")->usedInSetScan = true; };
    const std::string scan = process("SCANORD", "SCAN", "ORDSEG", R"([{"segmentName": "ORDSEG"}])");
    const Lines lines = written(scan, "SCANORD", setScanOf("SCANORD"), positioned, kKeyedPcb);
    // The section opens alike whether it positions or refuses, so both expectations share these
    // lines.
    const Lines head = {kSeparator, comment("C151 SCANORD"), kSeparator, at(8, "QYZSETS-SCANORD SECTION.")};
    ASSERT_TRUE(containsBlock(lines, head));
    // Two set-scan SSAs are passed although the process names one. The switch goes off only on an
    // OK status; otherwise it stays on, which is what the option tests after its PERFORM.
    EXPECT_TRUE(containsBlock(lines, Lines{verb("CALL \"CBLTHDB\"  USING QYZHDB-GU")} +
                                         operands({"QYZPCB-1", kOrdArea, "QYZSSAS-SCANORD-1", "QYZSSAS-SCANORD-2"}) +
                                         servicesCall("QYZRTS-HDB") +
                                         operands({kOrdArea, kOrdArea, "QYZHDB-GU", "QYZPCB-1", kOrdArea,
                                                   "QYZSSAS-SCANORD-1", "QYZSSAS-SCANORD-2"}) +
                                         kTerminate +
                                         Lines{verb("IF QYZSTA-ORDSEG-OK"), clause("SET QYZSCAN-ORDSEG-SW-OFF TO TRUE"),
                                               verb("END-IF"), verb("CONTINUE."), at(8, "QYZSETS-SCANORD-X."),
                                               verb("EXIT.")}));
    EXPECT_TRUE(holds(lines, verb("MOVE ORDNO OF ORDSEG TO ORDNO OF QYZSSAS-SCANORD-1")));

    const std::string parent = R"(
  {"process": {"name": "SCANORD", "procOption": "SCAN", "procObjectName": "ORDSEG", "text": "OPTION;",
               "statements": [{"processOption": {"line": 1}}],
               "dbReference": {"dbName": "CUSTDB", "psbName": "CUSTPSB", "isScanParent": true},
               "ssas": [{"segmentName": "ORDSEG"}]}},)";
    // The whole section is compared, so no GU may appear in it. Its exit paragraph is still
    // written after the jump to QYZTERMINATE.
    EXPECT_EQ(written(parent, "SCANORD", setScanOf("SCANORD"), positioned, kKeyedPcb),
              (head + Lines{verb("MOVE 0072 TO QYZRTS-ERROR-NUM"), verb("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
                           at(45, "QYZRTS-ERROR-REQUEST-BLOCK"), verb("GO TO QYZTERMINATE"), verb("CONTINUE."),
                           at(8, "QYZSETS-SCANORD-X."), verb("EXIT.")}));
}

// A database process whose PCB the PSB does not have ends the run naming the process.
TEST(HdbOptions, AProcessWithoutItsPcbIsAnInternalError) {
    const std::string lost = R"(
  {"process": {"name": "LOSTPCB", "procOption": "INQUIRY", "procObjectName": "CUSTSEG", "text": "OPTION;",
               "statements": [{"processOption": {"line": 1}}],
               "dbReference": {"dbName": "NODB", "psbName": "CUSTPSB"}, "ssas": []}},)";
    ApplWriterRun run(ResourceDir::fixtures());
    // The reader refuses such a process; the writer's own defence is what this tests.
    run.taskRun().skipReaderChecks();
    const std::string messages = run.severeMessages(members(lost, "LOSTPCB"), optionOf("LOSTPCB"), options("HXABATCH"));
    // Only the process name is looked for, so the wording of the message may change.
    EXPECT_NE(messages.find("LOSTPCB"), std::string::npos) << messages;
}
}  // namespace
