// The CALL of GEXTHDB: the PSB scheduled on the monitors, the PCB addressed by a literal or
// chosen among the program's masks, the null check and the clear request; the call through the
// run-time services with its blocking and deblocking on the monitors, and the manager's entry
// with the reset request elsewhere; a PCB the program has no mask for ends the run.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/appprogram/appl_writer_run.h"
#include "tests/statements/call_run.h"
#include "tests/support/code_columns.h"

namespace {
using namespace call_run;

std::string literal(const std::string& text) { return "\"'" + text + "'\""; }

// The function is four characters wide, with two trailing blanks, and the expected lines repeat
// them in every move and comparison.
const std::string kFunction = literal("GU  ");
const std::string kIoArea = quoted("BIGREC");
const std::string kItemSsa = item("PAYREC", "PAYTEN");
// A literal argument is not passed in place: the calls below are expected to name it as QYZLIT-2,
// while the item before it is passed as PAYTEN OF PAYREC.
const std::string kTextSsa = literal("SEGA    ");
// A number held in an item: the PCB chosen at run time.
const std::string kPcbItem = item("PCBREC", "PCBNUM");
const std::string kPcbMember =
    R"(, {"record": {"name": "PCBREC", "recordType": "WORKSTOR", "items": [)"
    R"({"name": "PCBNUM", "level": 3, "bytes": 4, "dataType": "BIN"}]}})";
// TP, DB, DB and LSQF PCBs numbered 1 to 4.
const std::string kFourPcbs =
    R"([{"pcbType": "TP"}, {"pcbType": "DB", "dbName": "PAYDB"}, {"pcbType": "DB", "dbName": "PAYDB"},)"
    R"( {"pcbType": "LSQF", "dbName": "PAYQ"}])";

const Lines kNaming = {verb("MOVE \"PAYPROC\" TO QYZRTS-PRC-NAME"), verb("MOVE 1 TO QYZRTS-PRC-NUM")};
// Without its column, because it is used at two depths: operands stand at 34 under a verb and at
// 36 under a clause.
const std::string kServices = "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK";

// By default the PSB holds a single database PCB, number 1. An empty text gives the application no
// PSB at all, except on the QDB targets, where membersOf() then supplies a TP PCB.
Program onTarget(const std::string& target, const std::vector<std::string>& arguments,
                 const std::string& psbEntries = R"([{"pcbType": "DB", "dbName": "PAYDB"}])") {
    const bool monitor = target == "HXATXMR" || target == "DKWTXMR" || target == "HXBTXMR";
    return {.target = target, .appType = monitor ? "MAIN" : "MAINBATCH", .statements = call("GEXTHDB", arguments),
            .members = kPcbMember, .psbEntries = psbEntries};
}

// Follows each services call in the expected programs, so that a request to terminate is acted on
// before the next statement.
Lines terminate(unsigned column) {
    return {at(column, "IF QYZRTS-TERMINATE"), at(column + 2, "GO TO QYZTERMINATE"), at(column, "END-IF")};
}

// Stands between addressing the PCB and its first use. It raises error 122 for a null address,
// which is also how a PCB number without a mask is caught at run time.
const Lines kNullCheck = Lines{verb("IF ADDRESS OF QYZDLPCB = NULL"), clause("MOVE 122 TO QYZRTS-ERROR-NUM"),
                               clause(kServices), at(36, "QYZRTS-ERROR-REQUEST-BLOCK")} +
                         terminate(14) + Lines{verb("END-IF")};

// One WHEN for each PCB the target lets the program choose. With 2 and 3 listed, a PCBNUM of 1
// falls to WHEN OTHER, which sets the address to NULLS and leaves the error to the null check that
// follows.
Lines evaluate(const std::vector<std::string>& numbers) {
    Lines lines = {verb("EVALUATE PCBNUM OF PCBREC")};
    for (const std::string& number : numbers)
        lines = lines + Lines{clause("WHEN " + number), at(16, "SET ADDRESS OF QYZDLPCB TO ADDRESS OF QYZPCB-" + number)};
    return lines + Lines{clause("WHEN OTHER"), at(16, "SET ADDRESS OF QYZDLPCB TO NULLS"), verb("END-EVALUATE")};
}

// The reset request after the manager's call: the GU lines by the PCB argument.
Lines resetRequest(const Lines& guLines) {
    // The function stands as a literal in the conditions, so these lines fit calls made with
    // kFunction. The GU lines continue the same condition after the ROLB part and must therefore
    // come before the first statement of the body; an empty list leaves CHKP and ROLB alone.
    // Inside, CHKP asks for the commit reset and anything else for the position reset.
    return Lines{verb("IF (\"GU  \" = QYZHDB-CHKP"), clause("AND (QYZDLPCB-STC = SPACES OR \"QC\"))"),
                 clause("OR (\"GU  \" = QYZHDB-ROLB"), clause("AND QYZDLPCB-STC = SPACES)")} +
           guLines +
           Lines{clause("IF \"GU  \" = QYZHDB-CHKP"), at(17, "MOVE QYZRTS-RESET-COMMIT TO QYZRTS-SVCS-NUM"),
                 clause("ELSE"), at(17, "MOVE QYZRTS-RESET-POSITION TO QYZRTS-SVCS-NUM"), clause("END-IF"),
                 clause(kServices), at(36, "QYZRTS-REQUEST-BLOCK")} +
           terminate(14) + Lines{verb("END-IF")};
}

Lines lines(const Program& p) {
    ApplWriterRun run;
    return checkedProgram(run, p);
}
}  // namespace

TEST(CallHdb, OnAMonitorTheRunTimeBlocksAndDeblocksTheIoArea) {
    // On a monitor the clear request also gets the I/O area, named twice and each time preceded by
    // its length. The form without the area is in the next test.
    const Lines clear = Lines{verb("MOVE QYZRTS-HDB-CLEAR TO QYZRTS-SVCS-NUM"), verb(kServices),
                              at(34, "QYZRTS-REQUEST-BLOCK"), at(34, "QYZDLPCB"), at(34, "BY CONTENT LENGTH OF"),
                              at(34, "BIGREC"), at(34, "BY CONTENT LENGTH OF"), at(34, "BIGREC")} +
                        terminate(12);
    // Blocking and deblocking use the same request and operands; the condition tells them apart.
    // BIGREC and QYZRTS-HDB-IOAREA are both passed, as the data moves between the program's record
    // and the area the services work with.
    const auto block = [](const std::string& condition) {
        return Lines{verb("IF " + condition), clause("MOVE QYZRTS-GEXTHDB-SET TO QYZRTS-SVCS-NUM"), clause(kServices),
                     at(36, "QYZRTS-REQUEST-BLOCK"), at(36, "QYZHDB-FUNC-DECODE"), at(36, "BIGREC"),
                     at(36, "BY CONTENT LENGTH OF"), at(36, "BIGREC"), at(36, "BY REFERENCE"), at(36, "QYZRTS-HDB-IOAREA")} +
               terminate(14) + Lines{verb("END-IF")};
    };
    // The order is the point of this block. The PSB is scheduled if its pointer is null, then the
    // PCB is addressed, checked and cleared. The function is moved to QYZHDB-FUNC-DECODE before
    // the first request that passes it. The call itself gets QYZRTS-HDB-IOAREA and not BIGREC, so
    // blocking has to come before it and deblocking after.
    const Lines expected =
        kNaming +
        Lines{verb("IF QYZRTS-PSB-PTR = NULLS"), clause("SET QYZRTS-NO-ERROR-ROUTINE TO TRUE"),
              clause("PERFORM QYZSCHEDULE-PSB"), verb("END-IF"), verb("SET ADDRESS OF QYZDLPCB"),
              clause("TO ADDRESS OF QYZPCB-1")} +
        kNullCheck + clear + Lines{verb("MOVE \"GU  \" TO QYZHDB-FUNC-DECODE")} + block("QYZHDB-FUNC-BLOCK") +
        Lines{verb("MOVE QYZRTS-UXRTHDB TO QYZRTS-SVCS-NUM"), verb(kServices), at(34, "QYZRTS-REQUEST-BLOCK"),
              at(34, "QYZHDB-FUNC-DECODE"), at(34, "QYZDLPCB"), at(34, "QYZRTS-HDB-IOAREA"),
              at(34, "PAYTEN OF PAYREC"), at(34, "QYZLIT-2")} +
        block("QYZHDB-FUNC-DEBLOCK");
    EXPECT_TRUE(containsBlock(lines(onTarget("HXATXMR", {kFunction, "1", kIoArea, kItemSsa, kTextSsa})), expected));
}

TEST(CallHdb, ElsewhereTheProgramCallsTheManagerAndResetsTheRunTime) {
    // Off the monitors the program calls the manager directly: the function goes through
    // QYZHDB-WORK and BIGREC is passed as it is, with no blocking around the call.
    const Lines managerCall = {verb("MOVE \"GU  \" TO QYZHDB-WORK"), verb("CALL \"CBLTHDB\" USING QYZHDB-WORK"),
                               at(34, "QYZDLPCB"), at(34, "BIGREC"), at(34, "PAYTEN OF PAYREC"), at(34, "QYZLIT-2")};
    const Lines clear = Lines{verb("MOVE QYZRTS-HDB-CLEAR TO QYZRTS-SVCS-NUM"), verb(kServices),
                              at(34, "QYZRTS-REQUEST-BLOCK"), at(34, "QYZDLPCB")} +
                        terminate(12);
    const std::vector<std::string> passed = {kIoArea, kItemSsa, kTextSsa};
    // Puts the function and the PCB ahead of the shared arguments, since GEXTHDB takes them in the
    // order function, PCB, I/O area, search arguments.
    const auto withPcb = [&](const std::string& pcb) {
        std::vector<std::string> arguments = {kFunction, pcb};
        arguments.insert(arguments.end(), passed.begin(), passed.end());
        return arguments;
    };
    struct Case {
        const char* label;
        Program program;
        Lines block;
    };
    // The four PCBs are numbered from 1 in the order of the PSB, and 0 is the I/O PCB. An item on
    // QDBVS may choose 0 to 4, on HXBBATCH just 2 and 3, the database ones. The GU lines vary with
    // what is known beforehand: none for literal 1, a status test for literal 0, and for an item
    // an added test that its value is 0.
    const Case cases[] = {
        {"the literal PCB 1 on QDBBMP: no GU lines", onTarget("QDBBMP", withPcb("1"), kFourPcbs),
         kNaming + Lines{verb("SET ADDRESS OF QYZDLPCB"), clause("TO ADDRESS OF QYZPCB-1")} + kNullCheck + clear +
             managerCall + resetRequest({})},
        {"the literal PCB 0 on HXABATCH: a GU on the I/O PCB resets the position", onTarget("HXABATCH", withPcb("0")),
         Lines{clause("TO ADDRESS OF QYZPCB-0")} + kNullCheck + clear + managerCall +
             resetRequest({clause("OR (\"GU  \" = QYZHDB-GU"), clause("AND ( QYZDLPCB-STC = SPACES OR \"QC\" ))")})},
        {"a PCB item on QDBVS: the I/O PCB and every PCB", onTarget("QDBVS", withPcb(kPcbItem), kFourPcbs),
         evaluate({"0", "1", "2", "3", "4"}) + kNullCheck + clear + managerCall +
             resetRequest({clause("OR (\"GU  \" = QYZHDB-GU"), clause("AND PCBNUM OF PCBREC = 0"),
                           clause("AND (QYZDLPCB-STC = SPACES OR \"QC\"))")})},
        {"a PCB item on HXBBATCH: the database PCBs only", onTarget("HXBBATCH", withPcb(kPcbItem), kFourPcbs),
         evaluate({"2", "3"}) + kNullCheck + clear},
        {"no PCB: no addressing and no reset", onTarget("QDBBMP", {kFunction}),
         kNaming + Lines{verb("MOVE \"GU  \" TO QYZHDB-WORK"), verb("CALL \"CBLTHDB\" USING QYZHDB-WORK")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Lines program = lines(c.program);
        EXPECT_TRUE(containsBlock(program, c.block));
        // Without a PCB nothing is addressed, cleared or reset.
        const bool pcb = c.program.statements.find(R"("arguments": [)" + kFunction + "]") == std::string::npos;
        // Comparing with the flag checks both directions: the lines must be there with a PCB and
        // absent without one. This also covers the reset on HXBBATCH, whose block above ends at
        // the clear request.
        EXPECT_EQ(containsBlock(program, {verb("IF ADDRESS OF QYZDLPCB = NULL")}), pcb);
        EXPECT_EQ(containsBlock(program, {at(17, "MOVE QYZRTS-RESET-COMMIT TO QYZRTS-SVCS-NUM")}), pcb);
    }
}

// A call the program cannot make is refused by the definition reader at the call, before the
// writer would end the run: a PCB in an application without a PSB, a literal PCB without a mask,
// a call on a host monitor without its I/O area.
TEST(CallHdb, ACallTheProgramCannotMakeIsRefusedAtTheCall) {
    struct Case {
        Program program;
        std::string text;
    };
    // In the first case the empty PSB text leaves out the PSB. In the second, 7 is beyond the
    // single PCB of the default PSB. In the third, the function and the PCB are the 2 arguments
    // counted, and the I/O area is absent.
    const Case cases[] = {
        {onTarget("DKWTXMR", {kFunction, kPcbItem, kIoArea}, ""), "application PAYROLL names no PSB"},
        {onTarget("HXABATCH", {kFunction, "7", kIoArea}),
         "gives 7 as the PCB of GEXTHDB, and a literal names the PCB's mask by its number"},
        {onTarget("HXATXMR", {kFunction, kPcbItem}),
         "calls GEXTHDB on HXATXMR, where the run-time's services make the call and block and deblock its I/O area, "
         "and gives 2 of its arguments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ApplWriterRun run;
        try {
            const std::string messages = run.severeMessages(membersOf(c.program), [](Task_GenAppl&) {}, optionsOf(c.program));
            // Reached when the run returns and nothing was thrown; the messages then show what the
            // run reported instead.
            ADD_FAILURE() << "not refused: " << messages;
        } catch (const std::exception& refusal) {
            EXPECT_NE(std::string(refusal.what()).find(c.text), std::string::npos) << refusal.what();
        }
    }
}
