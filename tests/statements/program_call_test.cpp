// The program CALL: the lines of a call by target and linkage, the parameter area of each
// parameter form with the results taken back, the LINK of a monitor program and of a remote one,
// a function's return code, and the refusal of a link that has no way to call. Each case
// generates the application PAYROLL whose main process PAYPROC holds the CALL and reads its
// program.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/appprogram/appl_writer_run.h"
#include "tests/statements/call_run.h"
#include "tests/support/code_columns.h"
#include "tests/support/program_check.h"

namespace {
using namespace call_run;

// The positions expected further down rest on these lengths: PAYTEN takes ten bytes and PAYTWENTY
// twenty, so in a data area they start at 1 and 11, and whatever follows the two starts at 31.
const std::string kTen = item("PAYREC", "PAYTEN");
const std::string kTwenty = item("PAYREC", "PAYTWENTY");

// The test after every call and the lines after it that every call without NOMAPS writes.
const Lines kTerminateTest = {verb("IF QYZRTS-TERMINATE"), clause("GO TO QYZTERMINATE"), verb("END-IF")};
// PUSH HANDLE comes first so that the handlers set for the call can be taken off again by the POP
// HANDLE of kPopHandle. A program that is not found or not authorised then goes to QYZCALL-ERROR.
const Lines kMonitorHandlers = {verb("EXEC TXMR PUSH HANDLE"),         verb("END-EXEC"),
                                verb("EXEC TXMR HANDLE CONDITION"),    clause("NOTAUTH(QYZCALL-ERROR)"),
                                clause("PGMIDERR(QYZCALL-ERROR)"),     verb("END-EXEC")};
// Expected on HXATXMR and HXBTXMR. On DKWTXMR a static call has no abend handler, and a dynamic
// one names a label in place of this program.
const Lines kAbendProgram = {verb("EXEC TXMR HANDLE ABEND"), clause("PROGRAM(\"UXRESABD\")"), verb("END-EXEC")};
// END-CALL belongs to this block because the ON OVERFLOW phrase needs its end. A case that adds
// kOverflow must not add another END-CALL, while the RXMDS case, which has no ON OVERFLOW, writes
// its own.
const Lines kOverflow = {at(14, "ON OVERFLOW"), at(16, "PERFORM QYZCALL-ERROR"), verb("END-CALL")};
// Stands after the last line of the CALL and before the terminate test, so that the GO TO of that
// test cannot leave with the pushed handlers still in force.
const Lines kPopHandle = {verb("EXEC TXMR POP HANDLE"), verb("END-EXEC")};
// With the data in the communication area the CALL names the area and not the argument. Column 23
// sets the second operand under the first: USING and its blank fill columns 17 to 22.
const Lines kMonitorOperands = {at(17, "USING KQFEIBLK"), at(23, "KQFCOMMAREA")};
// With OS linkage the argument itself is an operand, passed by reference under its qualified name,
// and no area is filled.
const Lines kOsOperands = {at(17, "USING"), at(22, "REFERENCE PAYTEN OF PAYREC")};

// GoogleTest builds a new fixture for each test, so tests share no run. The cases looped over
// inside one test do share run_, and each of them generates the application again on it.
class ProgramCall : public ::testing::Test {
protected:
    // Members and options are both taken from the same Program, so a case cannot pair the source
    // of one call with the target of another.
    Lines program(const Program& p) { return run_.programLines(membersOf(p), optionsOf(p)); }
    static Program onTarget(const std::string& target, const std::string& statements, const std::string& control) {
        // The monitors are listed by name, and every other target, RXMDS and QDBVS included,
        // becomes a batch main program. A test on a further monitor has to add it here or it will
        // be generated as MAINBATCH.
        const bool monitor = target == "HXATXMR" || target == "DKWTXMR" || target == "HXBTXMR";
        // Designated initializers must keep the order in which Program declares its members; a
        // member left out takes its default.
        return {.target = target, .appType = monitor ? "MAIN" : "MAINBATCH", .statements = statements, .control = control};
    }

    ApplWriterRun run_;
};
}  // namespace

// Linkage 5 gives a static call and 2 a dynamic one. The parameter form picks the second switch
// and the operands: form 4 passes references under OS linkage, form 2 the communication area, and
// form 0 keeps the OS linkage switch but has no USING at all. The target decides what is wrapped
// around the CALL.
TEST_F(ProgramCall, TheCallFollowsTheTargetAndTheLinkage) {
    struct Case {
        const char* label;
        std::string target;
        int linkage;
        int parmForm;
        Lines block;
    };
    const Lines staticCall = {verb("SET QYZRTS-STATIC-CALL TO TRUE")};
    const Lines dynamicCall = {verb("SET QYZRTS-DYNAMIC-CALL TO TRUE")};
    const Lines osLinkage = {verb("SET QYZRTS-CALL-OSLINKAGE TO TRUE")};
    const Lines commData = {verb("SET QYZRTS-LINK-COMMDATA TO TRUE")};
    // A static call has the program name as a literal in the CALL itself. A dynamic call goes
    // through QYZPROGM, which must hold the name by then, as the MOVE at the head of the RXMDS
    // block shows.
    const Lines callByName = {verb("CALL \"PGMA\"")};
    const Lines callByField = {verb("CALL QYZPROGM")};
    // The blocks of QDBVS and of the dynamic call on HXBTXMR stop before the terminate test, so
    // these cases do not check it. On RXMDS the order carries meaning: QYZRT8 is set to zeros
    // before the call and compared with "00000000" only after the handler call LRXHDLU and the
    // CANCEL, so a value other than zeros arose in between and leads to QYZCALL-ERROR.
    const Case cases[] = {
        {"a static call on a batch host", "HXABATCH", 5, 4,
         staticCall + osLinkage + callByName + kOsOperands + kOverflow + kTerminateTest},
        {"a dynamic call on a batch host", "HXABATCH", 2, 4,
         dynamicCall + osLinkage + callByField + kOsOperands + kOverflow + kTerminateTest},
        {"a dynamic call on QDBVS", "QDBVS", 2, 4, dynamicCall + osLinkage + callByField + kOsOperands + kOverflow},
        {"a link without a parameter form passes nothing", "HXABATCH", 2, 0,
         dynamicCall + osLinkage + callByField + kOverflow + kTerminateTest},
        {"a static call on a host monitor", "HXATXMR", 5, 2,
         kMonitorHandlers + kAbendProgram + staticCall + commData + callByName + kMonitorOperands + kOverflow +
             kPopHandle + kTerminateTest},
        {"a dynamic call on a host monitor", "HXBTXMR", 2, 2,
         kMonitorHandlers + kAbendProgram + dynamicCall + commData + callByField + kMonitorOperands + kOverflow +
             kPopHandle},
        {"a static call on DKWTXMR: no abend handler, no ON OVERFLOW", "DKWTXMR", 5, 2,
         kMonitorHandlers + staticCall + commData + callByName + kMonitorOperands + kPopHandle + kTerminateTest},
        {"a dynamic call on DKWTXMR: its abend goes to the call error", "DKWTXMR", 2, 2,
         kMonitorHandlers + Lines{verb("EXEC TXMR HANDLE ABEND"), clause("LABEL(QYZCALL-ERROR)"), verb("END-EXEC")} +
             dynamicCall + commData + callByField + kMonitorOperands + kPopHandle},
        {"a dynamic call on RXMDS: the condition handler around it, the program cancelled", "RXMDS", 2, 4,
         Lines{verb("MOVE \"PGMA\" TO QYZPROGM"), verb("CALL \"LRXHDLR\" USING QYZ-CALL-STMT-COND-HDLR-PTR"),
               at(33, "QYZ-CALL-STMT-COND-HDLR-PARM-P"), at(33, "OMITTED"), verb("END-CALL"),
               verb("MOVE ZEROS TO QYZRT8")} +
             dynamicCall + osLinkage + callByField + kOsOperands +
             Lines{verb("END-CALL"), verb("CALL \"LRXHDLU\" USING QYZ-CALL-STMT-COND-HDLR-PTR"), at(33, "OMITTED"),
                   verb("END-CALL"), verb("CANCEL QYZPROGM"), verb("IF QYZRT8 NOT EQUAL \"00000000\""),
                   clause("PERFORM QYZCALL-ERROR"), verb("END-IF")} +
             kTerminateTest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The single argument is PAYTEN, the item kOsOperands names; another argument here would
        // need other operands there.
        const Lines lines = program(onTarget(c.target, call("PGMA", {kTen}), callLink("PGMA", c.linkage, c.parmForm)));
        EXPECT_TRUE(containsBlock(lines, c.block));
        // Looked for apart from the case's block, because the lines that fill a parameter area can
        // stand between the process number and the call.
        EXPECT_TRUE(containsBlock(lines, {verb("MOVE \"PAYPROC\" TO QYZRTS-PRC-NAME"), verb("MOVE 1 TO QYZRTS-PRC-NUM")}));
        EXPECT_TRUE(containsBlock(lines, {verb("SET QYZRTS-REFRESH-MAPS TO TRUE")}));
        // Comparing with an empty list, and not just asking whether there are names, makes a
        // failed check print the names that were left over.
        EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
    }
}

// Linkage 1 calls by EXEC TXMR LINK where 2 and 5 write a CALL, and the called program is named
// through QYZPROGM.
TEST_F(ProgramCall, DataPassedInTheAreaComesBackFromIt) {
    // Parameter form 2: the 10 and 20 bytes one after the other, the LINK's length their sum,
    // and each argument takes its bytes back after a good call.
    const Lines lines = program(onTarget("HXATXMR", call("PGMA", {kTen, kTwenty}), callLink("PGMA", 1, 2)));
    // The pairs in brackets are start and length, counted from 1. PAYTEN fills bytes 1 to 10 and
    // PAYTWENTY starts at 10 + 1 = 11 and ends at 30, which is the LENGTH. The response is tested
    // straight after END-EXEC, before another monitor command could change EIBRESP.
    const Lines expected = {verb("MOVE PAYTEN OF PAYREC(1:10) TO QYZCOMMAREA(1:10)"),
                            verb("MOVE PAYTWENTY OF PAYREC(1:20) TO QYZCOMMAREA(11:20)"),
                            verb("MOVE \"PGMA\" TO QYZPROGM"),
                            verb("SET QYZRTS-DYNAMIC-LINK TO TRUE"),
                            verb("SET QYZRTS-LINK-COMMDATA TO TRUE"),
                            verb("EXEC TXMR LINK"),
                            clause("PROGRAM(QYZPROGM)"),
                            clause("COMMAREA(QYZCOMMAREA)"),
                            clause("LENGTH(30)"),
                            verb("END-EXEC"),
                            verb("IF EIBRESP NOT = KQFRESP(NORMAL)"),
                            clause("MOVE 9031 TO QYZRTS-ERROR-NUM"),
                            clause("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
                            at(36, "QYZRTS-ERROR-REQUEST-BLOCK"),
                            at(36, "QYZPROGM"),
                            verb("END-IF")};
    // Joining the parts into one block also checks their order. The terminate test stands before
    // the moves back, so a call that sets QYZRTS-TERMINATE leaves by the GO TO and the arguments
    // keep their old values.
    EXPECT_TRUE(containsBlock(lines, expected + kTerminateTest +
                                         Lines{verb("MOVE QYZCOMMAREA(1:10) TO PAYTEN OF PAYREC(1:10)"),
                                               verb("MOVE QYZCOMMAREA(11:20) TO PAYTWENTY OF PAYREC(1:20)"),
                                               verb("SET QYZRTS-REFRESH-MAPS TO TRUE")}));
    EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
}

// Parameter form 3 passes the addresses of the arguments, four bytes each, so the length depends
// on how many there are and not on the 10 and 20 bytes they hold.
TEST_F(ProgramCall, TheLinkLengthCountsTheAddressesAndTheEndMarker) {
    struct Case {
        const char* label;
        std::vector<std::string> arguments;
        std::string control;
        Lines block;
    };
    // Each argument's address goes into the pointer of its own number, and the UXRASSGN call then
    // names the last pointer, here number 2. Two pointers fill bytes 1 to 8, so the end marker of
    // HIGH-VALUES starts at 9 and takes four bytes.
    const Lines addresses = {verb("CALL \"UXRASADR\" USING PAYTEN OF PAYREC"), at(34, "QYZCOMMAREA-PTR(1)"),
                             verb("CALL \"UXRASADR\" USING PAYTWENTY OF PAYREC"), at(34, "QYZCOMMAREA-PTR(2)"),
                             verb("CALL \"UXRASSGN\" USING CONTENT \"A\""),
                             at(17, "CONTENT LENGTH OF QYZCOMMAREA-PTR(2)"), at(17, "REFERENCE QYZCOMMAREA-PTR(2)"),
                             verb("MOVE HIGH-VALUES TO QYZCOMMAREA(9:4)")};
    const Lines link = {verb("SET QYZRTS-DYNAMIC-LINK TO TRUE"), verb("SET QYZRTS-LINK-COMMPTR TO TRUE"),
                        verb("EXEC TXMR LINK"), clause("PROGRAM(QYZPROGM)")};
    // The marker is moved into the area in both of the first two cases; useFFFF changes only
    // whether LENGTH counts it, 8 or 12. That option is appended to the text of the link and is
    // not one of the link's own fields.
    const Case cases[] = {
        {"two addresses: 4 x 2", {kTen, kTwenty}, callLink("PGMA", 1, 3),
         addresses + Lines{verb("MOVE \"PGMA\" TO QYZPROGM")} + link +
             Lines{clause("COMMAREA(QYZCOMMAREA)"), clause("LENGTH(8)"), verb("END-EXEC")}},
        {"the end marker passed too: 4 x 3", {kTen, kTwenty}, callLink("PGMA", 1, 3) + R"(, "useFFFF": true)",
         addresses + Lines{verb("MOVE \"PGMA\" TO QYZPROGM")} + link +
             Lines{clause("COMMAREA(QYZCOMMAREA)"), clause("LENGTH(12)"), verb("END-EXEC")}},
        {"no arguments: no area, no end marker", {}, callLink("PGMA", 1, 3),
         Lines{verb("MOVE 1 TO QYZRTS-PRC-NUM"), verb("MOVE \"PGMA\" TO QYZPROGM")} + link + Lines{verb("END-EXEC")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Lines lines = program(onTarget("HXATXMR", call("PGMA", c.arguments), c.control));
        // In the case without arguments END-EXEC follows PROGRAM directly, which leaves no room
        // for a COMMAREA or a LENGTH between them.
        EXPECT_TRUE(containsBlock(lines, c.block));
        EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
    }
}

// Linkage 4 is the remote LINK. Two failures are told apart: linkError is reported when the LINK
// itself gets a bad response, remoteError when the LINK was good but the returned area holds a
// code above zero. Location 2 changes both numbers.
TEST_F(ProgramCall, ARemoteCallReportsItsFailuresByLocation) {
    struct Case {
        const char* label;
        std::string fields;
        Lines linkOptions;
        unsigned linkError, remoteError;
    };
    // A quotation mark in a name passes two notations: the control text escapes it with a
    // backslash, and the COBOL literal doubles it, so the value SY"S is expected as "SY""S".
    const Case cases[] = {
        {"location 0: no system named", "", {}, 9031, 173},
        {"location 2: the system QYZLOC names", R"(, "location": 2)", {clause("SYSID(QYZLOC)")}, 8031, 9173},
        {"location 3: the fixed system, a server and sync on return",
         R"(, "location": 3, "locationName": "SY\"S", "serverId": "TR\"N", "luwControl": 2)",
         {clause("SYSID(\"SY\"\"S\")"), clause("SYNCONRETURN"), clause("TRANSID(\"TR\"\"N\")")}, 9031, 173},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Lines lines =
            program(onTarget("HXATXMR", call("PGMA", {kTen, kTwenty}), callLink("PGMA", 4, 2, "", c.fields)));
        // The area is cleared to the largest a call passes: 30 bytes and the remote-return area.
        const Lines before = {verb("MOVE LOW-VALUES TO QYZCOMMAREA(1:42)"),
                              verb("MOVE PAYTEN OF PAYREC(1:10) TO QYZCOMMAREA(1:10)"),
                              verb("MOVE PAYTWENTY OF PAYREC(1:20) TO QYZCOMMAREA(11:20)"),
                              verb("SET ADDRESS OF QYZCOMMAREA-REMOTE-RETURN"),
                              clause("TO ADDRESS OF KQFCOMMAREA(31:1)"),
                              verb("MOVE \"PGMA\" TO QYZPROGM"),
                              verb("SET QYZRTS-REMOTE TO TRUE"),
                              verb("SET QYZRTS-LINK-COMMDATA TO TRUE"),
                              verb("EXEC TXMR LINK"),
                              clause("PROGRAM(QYZPROGM)"),
                              clause("COMMAREA(QYZCOMMAREA)"),
                              clause("LENGTH(42)")};
        // The flag is set in both branches because it is asked again after the terminate test,
        // when the response may no longer be the one of this LINK. The failed branch has no jump
        // of its own; the terminate test that follows does the leaving.
        const Lines failedLink = {verb("END-EXEC"),
                                  verb("IF EIBRESP NOT = KQFRESP(NORMAL)"),
                                  clause("MOVE \"Y\" TO QYZAPP-BAD-RESP"),
                                  clause("MOVE " + std::to_string(c.linkError) + " TO QYZRTS-ERROR-NUM"),
                                  clause("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
                                  at(36, "QYZRTS-ERROR-REQUEST-BLOCK"),
                                  at(36, "QYZPROGM"),
                                  verb("ELSE"),
                                  clause("MOVE \"N\" TO QYZAPP-BAD-RESP"),
                                  verb("END-IF")};
        // The results stand inside the test of a good LINK, two columns further right.
        const Lines results = {verb("IF QYZAPP-BAD-RESP = \"N\""),
                               clause("SET ADDRESS OF QYZCOMMAREA-REMOTE-RETURN"),
                               at(16, "TO ADDRESS OF KQFCOMMAREA(31:1)"),
                               clause("IF QYZCOMMAREA-REMOTE-RETURN-DEC > ZERO"),
                               at(16, "MOVE " + std::to_string(c.remoteError) + " TO QYZRTS-ERROR-NUM"),
                               at(16, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
                               at(38, "QYZRTS-ERROR-REQUEST-BLOCK"),
                               at(38, "QYZPROGM"),
                               at(38, "QYZCOMMAREA-REMOTE-RETURN-DATE"),
                               at(38, "QYZCOMMAREA-REMOTE-RETURN-TIME"),
                               at(16, "GO TO QYZTERMINATE"),
                               clause("END-IF"),
                               clause("MOVE QYZCOMMAREA(1:10) TO PAYTEN OF PAYREC(1:10)"),
                               clause("MOVE QYZCOMMAREA(11:20) TO PAYTWENTY OF PAYREC(1:20)"),
                               verb("END-IF")};
        // The link options fit in here because the first part ends at LENGTH and failedLink opens
        // with END-EXEC; for location 0 nothing comes between. In the results the remote code is
        // tested before the moves back, so a failure reported by the remote side leaves the
        // arguments unchanged.
        EXPECT_TRUE(containsBlock(lines, before + c.linkOptions + failedLink + kTerminateTest + results));
        EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
    }
}

TEST_F(ProgramCall, ARemoteCallWithoutArgumentsPassesTheRemoteReturnAreaOnly) {
    const Lines lines = program(onTarget("HXATXMR", call("PGMA"), callLink("PGMA", 4, 2)));
    // Twelve bytes are what remains of the 42 of a call with both arguments once their 30 are
    // taken away: the remote-return area alone.
    EXPECT_TRUE(containsBlock(lines, {clause("PROGRAM(QYZPROGM)"), clause("COMMAREA(QYZCOMMAREA)"), clause("LENGTH(12)"),
                                      verb("END-EXEC")}));
    // NONGEX: the called program reports nothing back; the area is empty.
    const Lines nonGex = program(onTarget("HXATXMR", call("PGMA", {}, {quoted("NONGEX")}), callLink("PGMA", 4, 2)));
    // COMMAREA is still written for an area of no bytes; only its length falls to 0.
    EXPECT_TRUE(containsBlock(nonGex, {clause("COMMAREA(QYZCOMMAREA)"), clause("LENGTH(0)")}));
    EXPECT_FALSE(containsBlock(nonGex, {verb("SET ADDRESS OF QYZCOMMAREA-REMOTE-RETURN")}));
    // The test of a good LINK is written even with nothing to take back, so its IF is followed
    // directly by END-IF.
    EXPECT_TRUE(containsBlock(nonGex, {verb("IF QYZAPP-BAD-RESP = \"N\""), verb("END-IF")}));
}

// With REPLY a failed LINK is turned into an eight-character code in QYZRT8, where a call without
// it reports an error number.
TEST_F(ProgramCall, ARemoteCallWithReplyDecodesAFailedLink) {
    const Lines lines =
        program(onTarget("HXATXMR", call("PGMA", {}, {quoted("REPLY")}), callLink("PGMA", 4, 3)));
    // The order of the tests matters: SYSIDERR with X"08" in the second byte of EIBRCODE must be
    // asked before plain SYSIDERR, or 208 would never be reached and 207 would stand for both. Any
    // other response is spelled out in hexadecimal: one byte of EIBFN and three of EIBRCODE are 4
    // bytes and give 8 characters, so X"0E" and X"010203" become "0E010203".
    const Lines decode = {verb("IF EIBRESP NOT = KQFRESP(NORMAL)"),
                          clause("MOVE \"Y\" TO QYZAPP-BAD-RESP"),
                          clause("IF EIBRESP = KQFRESP(PGMIDERR)"),
                          at(16, "MOVE \"00000204\" TO QYZRT8"),
                          clause("ELSE"),
                          at(16, "IF EIBRESP = KQFRESP(SYSIDERR)"),
                          at(18, "AND EIBRCODE(2:1) = X\"08\""),
                          at(18, "MOVE \"00000208\" TO QYZRT8"),
                          at(16, "ELSE"),
                          at(18, "IF EIBRESP = KQFRESP(SYSIDERR)"),
                          at(20, "MOVE \"00000207\" TO QYZRT8"),
                          at(18, "ELSE"),
                          at(20, "MOVE EIBFN(1:1) TO QYZCHRWK8(1:1)"),
                          at(20, "MOVE EIBRCODE TO QYZCHRWK8(2:3)"),
                          at(20, "MOVE 4 TO QYZRTS-HEX-SRC-STR-LEN"),
                          at(20, "MOVE 8 TO QYZRTS-HEX-TGT-STR-LEN"),
                          at(20, "MOVE QYZRTS-HEX-EXPAND-STR TO"),
                          at(22, "QYZRTS-HEX-SVCS-NUM"),
                          at(20, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
                          at(42, "QYZRTS-HEX-REQUEST-BLOCK"),
                          at(42, "QYZCHRWK8"),
                          at(42, "QYZRT8"),
                          at(20, "END-CALL"),
                          at(18, "END-IF"),
                          at(16, "END-IF"),
                          clause("END-IF"),
                          verb("ELSE")};
    // The block ends at the ELSE, so what the good branch writes is not checked here.
    EXPECT_TRUE(containsBlock(lines, decode));
    // Parameter form 3 (a call without arguments): nothing is taken back, so no test of a good LINK.
    EXPECT_FALSE(containsBlock(lines, {verb("IF QYZAPP-BAD-RESP = \"N\"")}));
    EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
}

// The fourth argument of callLink names the conversion table. The area is converted after it is
// filled and before the LINK, and again on the way back before the program goes on with its data.
TEST_F(ProgramCall, AConvertingRemoteCallConvertsBothWays) {
    struct Case {
        const char* label;
        std::string table;
        std::string tableValue;
    };
    // The first name is escaped twice in this source, once for C++ and once for the control text;
    // its value is CONV"T and the COBOL literal doubles the mark. QYZCONVT is expected without
    // quotation marks, because its content at run time names the table.
    const Case cases[] = {{"a named table", "CONV\\\"T", "\"CONV\"\"T\""}, {"the table the special word holds", "QYZCONVT", "QYZCONVT"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Lines lines = program(
            onTarget("HXATXMR", call("PGMA", {kTen, "\"'TEXT'\"", kTwenty}), callLink("PGMA", 4, 2, c.table)));
        // After the request block the operands come in pairs, a descriptor and the place in the
        // area where its argument starts. PAYTEN stands at 1, the four bytes of TEXT at 11 and
        // PAYTWENTY at 15.
        const auto conversion = [&](const char* direction, bool text) {
            Lines block = {verb("MOVE QYZRTS-CONVERT TO QYZRTS-CVT-SVCS-NUM"),
                           verb("MOVE " + c.tableValue + " TO QYZRTS-CVT-TABLE-NAME"), verb(direction),
                           verb("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(34, "QYZRTS-CVT-REQUEST-BLOCK"),
                           at(34, "QYZBDESC-1"), at(34, "QYZCOMMAREA(1:1)")};
            // The text has a descriptor named after its literal and uses up no number of the
            // others, so PAYTWENTY is QYZBDESC-2 although it is the third argument.
            if (text) block = block + Lines{at(34, "QYZBDESC-QYZLIT-1"), at(34, "QYZCOMMAREA(11:1)")};
            // The start stays 15 when the text is left out of the conversion, since its four bytes
            // still lie in the area.
            return block + Lines{at(34, "QYZBDESC-2"), at(34, "QYZCOMMAREA(15:1)")};
        };
        EXPECT_TRUE(containsBlock(lines, conversion("SET QYZRTS-CVT-LOCAL-TO-REMOTE TO TRUE", true) + kTerminateTest));
        // Back from the remote form inside the test of a good LINK; the text is not converted back.
        Lines back;
        // Two blanks before each line give the indentation of a statement inside one IF, so the
        // same expected lines serve both directions.
        for (const std::string& line : conversion("SET QYZRTS-CVT-REMOTE-TO-LOCAL TO TRUE", false)) back.push_back("  " + line);
        EXPECT_TRUE(containsBlock(lines, back));
        // Every descriptor the conversion names is declared.
        EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
    }
}

TEST_F(ProgramCall, AConvertingRemoteCallDescribesEveryArgumentItPasses) {
    // A number passed is converted by a descriptor of its own, as a text is.
    const Lines lines =
        program(onTarget("HXATXMR", call("PGMA", {kTen, "12", "\"'TEXT'\""}), callLink("PGMA", 4, 2, "CONVTAB")));
    // This is the whole check: a descriptor that the conversion call uses but the program does not
    // declare would appear in the list.
    EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
}

// However the function returns its code, it ends up in QYZCTL-FUNCTION-RC-BIN-4, so a single test
// after the call serves all three forms.
TEST_F(ProgramCall, AFunctionsReturnCodeEndsTheProgramUnlessReplied) {
    // The word {form} is a placeholder for withForm to replace. No call link is given, so the
    // linkage comes from the writer's default for a function.
    const std::string function =
        R"(, "functions": [{"name": "FUNC1", "returnCodeForm": {form}, "parameters": [{"firstByte": 0, "secondByte": 0}]}])";
    const auto withForm = [&](int form) {
        std::string text = function;
        // Six is the length of {form}. Were the placeholder missing, find would return npos and
        // replace would throw, so a wrong template cannot go unnoticed.
        text.replace(text.find("{form}"), 6, std::to_string(form));
        return text;
    };
    struct Case {
        const char* label;
        int form;
        Lines operands;
    };
    // Form 1 moves the code out of RETURN-CODE after END-CALL, which must happen before another
    // call can overwrite that register. Form 2 lets RETURNING fill the field. Form 3 puts the
    // field ahead of the call's own arguments, so the function receives two operands although one
    // parameter is described.
    const Case cases[] = {
        {"in RETURN-CODE", 1,
         {at(17, "USING"), at(22, "REFERENCE PAYTEN OF PAYREC"), at(14, "ON OVERFLOW"), at(16, "PERFORM QYZCALL-ERROR"),
          verb("END-CALL"), verb("MOVE RETURN-CODE TO QYZCTL-FUNCTION-RC-BIN-4")}},
        {"returned", 2,
         {at(17, "USING"), at(22, "REFERENCE PAYTEN OF PAYREC"), at(17, "RETURNING QYZCTL-FUNCTION-RC-BIN-4"),
          at(14, "ON OVERFLOW")}},
        {"as the first parameter", 3,
         {at(17, "USING"), at(22, "REFERENCE QYZCTL-FUNCTION-RC-BIN-4"), at(22, "REFERENCE PAYTEN OF PAYREC"),
          at(14, "ON OVERFLOW")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Lines lines = program(onTarget("HXABATCH", call("FUNC1", {kTen}), withForm(c.form)));
        // Off DKWTXMR and RXMDS a function without a link of its own is called dynamically.
        EXPECT_TRUE(containsBlock(lines, Lines{verb("SET QYZRTS-DYNAMIC-CALL TO TRUE"), verb("SET QYZRTS-CALL-OSLINKAGE TO TRUE"),
                                               verb("CALL QYZPROGM")} + c.operands));
        // A code of zero passes over the whole IF and the program goes on. Any other is reported
        // as error 33 and ends the program. The two blanks after USING are part of the expected
        // line.
        EXPECT_TRUE(containsBlock(lines, kTerminateTest + Lines{verb("IF QYZCTL-FUNCTION-RC-BIN-4 NOT = ZEROS"),
                                                                clause("MOVE QYZCTL-FUNCTION-RC-BIN-4 TO QYZCTL-FUNCTION-RC-NUM-8"),
                                                                clause("MOVE 33 TO QYZRTS-ERROR-NUM"),
                                                                clause("CALL \"UXRRSVCS\" USING  QYZRTS-CONTROL-BLOCK"),
                                                                at(36, "QYZRTS-ERROR-REQUEST-BLOCK"), at(36, "QYZPROGM"),
                                                                at(36, "QYZCTL-FUNCTION-RC-BIN-4"),
                                                                clause("GO TO QYZTERMINATE"), verb("END-IF")}));
        EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
    }
    const Lines replied = program(onTarget("HXABATCH", call("FUNC1", {kTen}, {quoted("REPLY")}), withForm(1)));
    EXPECT_TRUE(containsBlock(replied, {verb("MOVE \"FUNC1\" TO QYZPROGM"), verb("MOVE ZEROS TO QYZRT8")}));
    // The two moves stand without an IF around them, so a zero code is replied as well and the
    // program decides for itself what a code means.
    EXPECT_TRUE(containsBlock(replied, kTerminateTest + Lines{verb("MOVE QYZCTL-FUNCTION-RC-BIN-4 TO QYZCTL-FUNCTION-RC-NUM-8"),
                                                              verb("MOVE QYZCTL-FUNCTION-RC-NUM-8 TO QYZRT8")}));
}

// A link with no way to call (no linkage, or one of no call) is refused before the writer runs.
TEST_F(ProgramCall, ALinkWithoutAWayToCallIsRefusedBeforeTheWriterRuns) {
    for (const int linkage : {0, 3}) {
        SCOPED_TRACE(linkage);
        // The link is given by the pattern PG* and not by the program's full name, so the refusal
        // has to identify it by its position in the list.
        const Program p = onTarget("HXABATCH", call("PGMA", {kTen}), callLink("PG*", linkage, 4));
        try {
            // The task needs no preparation, hence the empty function. The refusal is expected as
            // an exception out of this call; a normal return reaches the failure on the next line.
            run_.severeMessages(membersOf(p), [](Task_GenAppl&) {}, optionsOf(p));
            ADD_FAILURE() << "the run was not refused";
        } catch (const std::exception& e) {
            // The text is checked as well as the throw, so an exception with some other cause does
            // not pass for the refusal.
            EXPECT_NE(std::string(e.what()).find("callLinks[0]"), std::string::npos) << e.what();
        }
    }
}

TEST_F(ProgramCall, PassedTextsAndNumbersAreDataItems) {
    // Parameter form 4: a text by content, a number by the name of its data item.
    const Lines lines = program(onTarget("HXABATCH", call("PGMA", {"\"'TEXT'\"", "12", kTen}), callLink("PGMA", 2, 4)));
    // Texts and numbers are counted apart, so both items end in 1. The operands keep the order of
    // the arguments, and CONTENT is padded with three blanks to bring its name under those after
    // REFERENCE.
    EXPECT_TRUE(containsBlock(lines, {at(17, "USING"), at(22, "CONTENT   QYZLIT-1"), at(22, "REFERENCE QYZNUM-1"),
                                      at(22, "REFERENCE PAYTEN OF PAYREC")}));
    EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
}
