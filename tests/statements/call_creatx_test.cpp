// The CALL of CREATX: the message insert through the alternate PCB on the hierarchical
// manager's targets, the monitor's START by target, recipient and record length, the remote
// START with its conversion, the response with and without REPLY, and a program CALL elsewhere.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/appprogram/appl_writer_run.h"
#include "tests/statements/call_run.h"
#include "tests/support/code_columns.h"

namespace {
using namespace call_run;

// SHORTREC is no longer than the record's header: its START passes no data. NUMREC and DBREC
// hold a numeric and a double-byte recipient.
const std::string kMembers =
    R"(, {"record": {"name": "SHORTREC", "recordType": "WORKSTOR", "items": [)"
    R"({"name": "SHORTITEM", "level": 3, "bytes": 10, "dataType": "CHA"}]}})"
    R"(, {"record": {"name": "NUMREC", "recordType": "WORKSTOR", "items": [)"
    R"({"name": "NUMRECIP", "level": 3, "bytes": 4, "dataType": "BIN"}]}})"
    R"(, {"record": {"name": "DBREC", "recordType": "WORKSTOR", "items": [)"
    R"({"name": "DBRECIP", "level": 3, "bytes": 4, "dataType": "DBCS"}]}})";

// These are JSON strings with their quotes still on, because call() joins its operands into a list
// without quoting them. BIGREC is 100 bytes long and SHORTREC 10, so they fall on the two sides of
// the test for data after the first 10 bytes.
const std::string kBig = quoted("BIGREC");
const std::string kShort = quoted("SHORTREC");
const std::string kReply = quoted("REPLY");
// The single quotes inside the JSON string tell a literal from a name: AB12 is written as
// "'AB12'", and the program is expected to move "AB12" from it.
std::string literal(const std::string& text) { return "\"'" + text + "'\""; }

// The record's conversion link.
std::string crtxLink(const std::string& record, int linkage, int location, const std::string& table) {
    // The text starts with a comma because it is appended to other Control fields. The table name
    // goes in as it stands, so a caller has to escape it for JSON: a quote in the name must arrive
    // here as a backslash and a quote.
    return R"(, "crtxLinks": [{"recordName": ")" + record + R"(", "linkage": )" + std::to_string(linkage) +
           R"(, "location": )" + std::to_string(location) + R"(, "convTableName": ")" + table + R"("}])";
}

// The number 1 equals the line that call() gives a statement by default, so a case that passes
// another line would need its own naming lines.
const Lines kNaming = {verb("MOVE \"PAYPROC\" TO QYZRTS-PRC-NAME"), verb("MOVE 1 TO QYZRTS-PRC-NUM")};

// The operands stand 22 columns in because CALL "UXRRSVCS" USING and its blank take 22 characters:
// with the CALL at column 14 they line up at 36. The caller's operands follow the request block in
// the order given, and the terminate test closes the group.
Lines errorRequest(unsigned column, const std::vector<std::string>& operands) {
    Lines lines = {at(column, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(column + 22, "QYZRTS-ERROR-REQUEST-BLOCK")};
    for (const std::string& operand : operands) lines.push_back(at(column + 22, operand));
    return lines + Lines{at(column, "IF QYZRTS-TERMINATE"), at(column + 2, "GO TO QYZTERMINATE"), at(column, "END-IF")};
}

// The START's line groups: S(c, extra) without data and D(c, extra, f) by the request's length.
Lines startWithout(unsigned c, const std::vector<std::string>& options) {
    // The options stand two columns inside the EXEC, after TRANSID: with c = 12 and TERMID as the
    // option, EXEC and END-EXEC are at 12 and both options at 14. An empty list leaves TRANSID
    // alone.
    Lines lines = {at(c, "EXEC TXMR START"), at(c + 2, "TRANSID(QYZCREATX-TRANSID)")};
    for (const std::string& option : options) lines.push_back(at(c + 2, option));
    return lines + Lines{at(c, "END-EXEC")};
}
// The columns f and endExec are passed in because they do not follow c the same way on every
// target. In the cases below the host monitors put FROM at c + 4 and END-EXEC at c + 2, while
// DKWTXMR puts FROM at c + 6 and END-EXEC at 16 for c = 12 and c = 14 alike.
Lines startByLength(unsigned c, const std::vector<std::string>& options, unsigned f, const std::string& from,
                    unsigned endExec) {
    // The subtraction has to come before the START, since both FROM and LENGTH read the reduced
    // value. A length of 100 becomes 90 and passes positions 11 to 100; a length of 10 fails the
    // test and takes the branch without data.
    Lines lines = {at(c, "IF QYZCREATX-REQUEST-LEN > 10"), at(c + 2, "SUBTRACT 10 FROM QYZCREATX-REQUEST-LEN"),
                   at(c + 2, "EXEC TXMR START"), at(c + 4, "TRANSID(QYZCREATX-TRANSID)")};
    for (const std::string& option : options) lines.push_back(at(c + 4, option));
    // The ELSE repeats the START with the same options but without FROM and LENGTH, two columns
    // further in, so a short request still reaches the same destination.
    return lines + Lines{at(f, from), at(f, "LENGTH(QYZCREATX-REQUEST-LEN)"), at(endExec, "END-EXEC"), at(c, "ELSE")} +
           startWithout(c + 2, options) + Lines{at(c, "END-IF")};
}
// Position 11 is the first byte after the 10 that the length was reduced by, so start and length
// together end at the record's last byte. One case below spells the text with a blank after BIGREC
// and therefore does not use this constant.
const std::string kFrom = "FROM(BIGREC(11:QYZCREATX-REQUEST-LEN))";
// TERMID sends the START to the recipient's terminal. The remote STARTs below carry no TERMID,
// even where a recipient has been moved.
const std::string kTermid = "TERMID(QYZCREATX-RECIP)";
// RTERMID is expected on the host monitors when a recipient known at run time turns out empty. The
// identifier it passes must then still be filled, so it is cleared in the other branch and not
// ahead of the test.
const std::string kRtermid = "RTERMID(QYZCREATX-PRID)";

// The request is the first six bytes of the record. The lines end with the recipient's move, so
// this group suits calls where no move to QYZCREATX-PRID stands in between.
Lines parameters(const std::string& recipientMove) {
    return Lines{verb("MOVE SPACES TO QYZCREATX-PARMS"), verb("MOVE BIGREC(1:6) TO QYZCREATX-REQUEST")} +
           Lines{verb(recipientMove)};
}
// The same group for SHORTREC, with whatever move comes third: the recipient's for a call without
// further arguments, the one to QYZCREATX-PRID when the call gives an identifier, whose
// recipient's move the case then adds itself.
Lines shortParameters(const std::string& recipientMove) {
    return Lines{verb("MOVE SPACES TO QYZCREATX-PARMS"), verb("MOVE SHORTREC(1:6) TO QYZCREATX-REQUEST"),
                 verb(recipientMove)};
}

// This is the handling without REPLY: a START that does not end normally becomes a run-time error
// with the transaction and recipient as operands. The error move is a parameter because the number
// varies: 229 in most cases, 9229 when the START names a system by SYSID(QYZLOC).
Lines failedStart(const std::string& error) {
    return Lines{verb("IF EIBRESP NOT = KQFRESP(NORMAL)"), clause(error)} +
           errorRequest(14, {"QYZCREATX-TRANSID", "QYZCREATX-RECIP"}) + Lines{verb("END-IF")};
}

// One byte of EIBFN and three of EIBRCODE make 4 source bytes, which the services expand to 8
// hexadecimal characters, exactly the width of QYZRT8. The caller gives the column, since the
// group sits at the bottom of ladders of different depth.
Lines hexExpansion(unsigned x) {
    return Lines{at(x, "MOVE EIBFN(1:1) TO QYZCHRWK8(1:1)"), at(x, "MOVE EIBRCODE TO QYZCHRWK8(2:3)"),
                 at(x, "MOVE 4 TO QYZRTS-HEX-SRC-STR-LEN"), at(x, "MOVE 8 TO QYZRTS-HEX-TGT-STR-LEN"),
                 at(x, "MOVE QYZRTS-HEX-EXPAND-STR TO"), at(x + 2, "QYZRTS-HEX-SVCS-NUM"),
                 at(x, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(x + 22, "QYZRTS-HEX-REQUEST-BLOCK"),
                 at(x + 22, "QYZCHRWK8"), at(x + 22, "QYZRT8"), at(x, "END-CALL"), at(x, "IF QYZRTS-TERMINATE"),
                 at(x + 2, "GO TO QYZTERMINATE"), at(x, "END-IF")};
}
// This ELSE belongs to the outermost test of EIBRESP, so a normal START is what sets the return
// code to zeros. A ladder must have closed its inner IFs before this is appended.
const Lines kReplyEnd = {verb("ELSE"), clause("MOVE ZEROS TO QYZRT8"), verb("END-IF")};
// Each test sits in the ELSE of the one before, two columns deeper, so the first condition that
// matches decides: 203, 205 or 209, and any other response falls through to the hexadecimal
// expansion at column 20. The three END-IFs close the three inner tests.
const Lines kLocalLadder =
    Lines{verb("IF EIBRESP NOT = KQFRESP(NORMAL)"), at(14, "IF EIBRESP = KQFRESP(TRANSIDERR)"),
          at(16, "MOVE \"00000203\" TO QYZRT8"), at(14, "ELSE"), at(16, "IF EIBRESP = KQFRESP(TERMIDERR)"),
          at(18, "MOVE \"00000205\" TO QYZRT8"), at(16, "ELSE"), at(18, "IF EIBRESP = KQFRESP(NOTAUTH)"),
          at(20, "MOVE \"00000209\" TO QYZRT8"), at(18, "ELSE")} +
    hexExpansion(20) + Lines{at(18, "END-IF"), at(16, "END-IF"), at(14, "END-IF")} + kReplyEnd;
// SYSIDERR is tested twice, and the order matters: the narrower test with X"08" in the second byte
// of EIBRCODE gives 208, and the plain one after it gives 207 for the rest. The other way round,
// 208 could never be reached. TERMIDERR has no rung here, and the four tests push the expansion to
// column 22.
const Lines kRemoteLadder =
    Lines{verb("IF EIBRESP NOT = KQFRESP(NORMAL)"), at(14, "IF EIBRESP = KQFRESP(TRANSIDERR)"),
          at(16, "MOVE \"00000203\" TO QYZRT8"), at(14, "ELSE"), at(16, "IF EIBRESP = KQFRESP(SYSIDERR)"),
          at(18, "AND EIBRCODE(2:1) = X\"08\""), at(18, "MOVE \"00000208\" TO QYZRT8"), at(16, "ELSE"),
          at(18, "IF EIBRESP = KQFRESP(SYSIDERR)"), at(20, "MOVE \"00000207\" TO QYZRT8"), at(18, "ELSE"),
          at(20, "IF EIBRESP = KQFRESP(NOTAUTH)"), at(22, "MOVE \"00000209\" TO QYZRT8"), at(20, "ELSE")} +
    hexExpansion(22) + Lines{at(20, "END-IF"), at(18, "END-IF"), at(16, "END-IF"), at(14, "END-IF")} + kReplyEnd;

// The total length is computed before the record's own length is set to 0; in the other order it
// would come out as 2, whereas a length of 100 gives 102. The insert and the closing purge each
// run only while the status is still blank, so a failed change of destination skips both and
// reaches the last IF. That IF is left open: a case adds what happens on failure and the END-IF.
const Lines kMessageInsert = {
    verb("SET ADDRESS OF QYZCREATX-MESSAGE TO QYZRTS-MS-IO-PTR"),
    verb("MOVE BIGREC TO QYZCREATX-GEX-MESSAGE"),
    verb("COMPUTE QYZCREATX-QDB-LENGTH = QYZCREATX-GEX-LENGTH + 2"),
    verb("MOVE 0 TO QYZCREATX-GEX-LENGTH"),
    verb("CALL \"CBLTHDB\" USING QYZHDB-PURG"),
    at(33, "QYZPCB-MOD-ALT-1"),
    verb("CALL \"CBLTHDB\" USING QYZHDB-CHNG"),
    at(33, "QYZPCB-MOD-ALT-1"),
    at(33, "QYZCREATX-GEX-DESTINATION"),
    verb("IF QYZPCB-STC-1 = SPACES"),
    clause("CALL \"CBLTHDB\" USING QYZHDB-ISRT"),
    at(35, "QYZPCB-MOD-ALT-1"),
    at(35, "QYZCREATX-MESSAGE"),
    verb("END-IF"),
    verb("IF QYZPCB-STC-1 = SPACES"),
    clause("CALL \"CBLTHDB\" USING QYZHDB-PURG"),
    at(35, "QYZPCB-MOD-ALT-1"),
    verb("END-IF"),
    verb("IF QYZPCB-STC-1 NOT = SPACES"),
};

struct Case {
    const char* label;
    std::string target;
    // The order is the record, the identifier for QYZCREATX-PRID, then the recipient. A call with
    // the record alone is expected to start on the terminal in EIBTRMID.
    std::vector<std::string> arguments;
    std::vector<std::string> options;
    // Either empty or a text that begins with a comma, as crtxLink() returns it.
    std::string control;
    Lines block;
};

// Generates the program for one case. The target alone decides the application type, and
// checkedProgram() also tests the whole program for unexplained names and, on batch targets, for
// compiler diagnostics, so a case can fail outside its own block.
Lines programOf(const Case& c) {
    const bool monitor = c.target == "HXATXMR" || c.target == "DKWTXMR" || c.target == "HXBTXMR";
    ApplWriterRun run;
    return checkedProgram(run, {.target = c.target, .appType = monitor ? "MAIN" : "MAINBATCH",
                                .statements = call("CREATX", c.arguments, c.options), .members = kMembers,
                                .control = c.control});
}

// Taking the array by reference lets the compiler deduce N, so a case can be added without a count
// to keep in step.
template <std::size_t N>
void expectBlocks(const Case (&cases)[N]) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_TRUE(containsBlock(programOf(c), c.block));
    }
}
}  // namespace

TEST(CallCreatx, TheMessageIsInsertedThroughTheAlternatePcb) {
    // Both cases fill the IF that kMessageInsert leaves open. Without REPLY the failure raises
    // error 9120 with the PCB and the destination; with REPLY it sets a code instead, which is why
    // QYZRT8 has to be zero before the insert begins.
    const Case cases[] = {
        {"a failed insert is a run-time error on QDBVS", "QDBVS", {kBig}, {}, "",
         kNaming + kMessageInsert + Lines{clause("MOVE 9120 TO QYZRTS-ERROR-NUM")} +
             errorRequest(14, {"QYZPCB-MOD-ALT-1", "QYZCREATX-GEX-DESTINATION"}) + Lines{verb("END-IF")}},
        {"with REPLY the code of a failed insert on QDBBMP", "QDBBMP", {kBig}, {kReply}, "",
         kNaming + Lines{verb("MOVE ZEROS TO QYZRT8")} + kMessageInsert +
             Lines{clause("MOVE \"00000203\" TO QYZRT8"), verb("END-IF")}},
    };
    expectBlocks(cases);
}

// SHORTREC's 10 bytes leave nothing to pass, so its STARTs are expected without a length test,
// while BIGREC gets the test at run time. An own terminal or a literal recipient needs no check
// for emptiness; a recipient held in an item does, and its type picks the comparison.
TEST(CallCreatx, TheStartFollowsTheRecipientAndTheRecordLength) {
    const std::string bin = item("NUMREC", "NUMRECIP");
    const std::string text = item("PAYREC", "PAYTHREE");
    // A numeric recipient is compared with ZERO and a text one with LOW-VALUES; a double-byte one
    // is first moved to QYZCREATX-RECIPDBS and then tested through QYZCREATX-RECIP. When it is
    // empty, DKWTXMR starts without a terminal and the host monitors use RTERMID.
    const Case cases[] = {
        // DKWTXMR: the recipient's terminal, or none when a recipient known at run time is empty.
        {"DKWTXMR, the own terminal, with data", "DKWTXMR", {kBig}, {}, "",
         kNaming + parameters("MOVE EIBTRMID TO QYZCREATX-RECIP") + startByLength(12, {kTermid}, 18, kFrom, 16) +
             failedStart("MOVE 229 TO QYZRTS-ERROR-NUM")},
        {"DKWTXMR, a literal recipient, without data", "DKWTXMR", {kShort, literal("AB12"), literal("T001")}, {}, "",
         kNaming + Lines{verb("MOVE SPACES TO QYZCREATX-PARMS"), verb("MOVE SHORTREC(1:6) TO QYZCREATX-REQUEST"),
                         verb("MOVE \"AB12\" TO QYZCREATX-PRID"), verb("MOVE \"T001\" TO QYZCREATX-RECIP")} +
             startWithout(12, {kTermid}) + failedStart("MOVE 229 TO QYZRTS-ERROR-NUM")},
        {"DKWTXMR, a numeric recipient, with data", "DKWTXMR", {kBig, text, bin}, {}, "",
         Lines{verb("MOVE PAYTHREE OF PAYREC TO QYZCREATX-PRID"), verb("MOVE NUMRECIP OF NUMREC TO QYZCREATX-RECIP"),
               verb("IF NUMRECIP OF NUMREC = ZERO")} +
             startByLength(14, {}, 20, kFrom, 16) + Lines{verb("ELSE")} + startByLength(14, {kTermid}, 20, kFrom, 16) +
             Lines{verb("END-IF")} + failedStart("MOVE 229 TO QYZRTS-ERROR-NUM")},
        {"DKWTXMR, a text recipient, without data", "DKWTXMR", {kShort, text, text}, {}, "",
         shortParameters("MOVE PAYTHREE OF PAYREC TO QYZCREATX-PRID") +
             Lines{verb("MOVE PAYTHREE OF PAYREC TO QYZCREATX-RECIP"), verb("IF PAYTHREE OF PAYREC = LOW-VALUES"),
                   at(16, "EXEC TXMR START"), at(18, "TRANSID(QYZCREATX-TRANSID)"), at(16, "END-EXEC"), verb("ELSE"),
                   at(16, "EXEC TXMR START"), at(18, "TRANSID(QYZCREATX-TRANSID)"), at(18, kTermid),
                   at(16, "END-EXEC"), verb("END-IF")}},
        // The host monitors: the identifier cleared when the START goes to the recipient's terminal.
        {"HXATXMR, a literal recipient, with data", "HXATXMR", {kBig, literal("AB12"), literal("T001")}, {}, "",
         Lines{verb("MOVE \"AB12\" TO QYZCREATX-PRID"), verb("MOVE \"T001\" TO QYZCREATX-RECIP"),
               verb("MOVE LOW-VALUES TO QYZCREATX-PRID")} +
             startByLength(12, {kTermid}, 16, kFrom, 14) + failedStart("MOVE 229 TO QYZRTS-ERROR-NUM")},
        {"HXBTXMR, the own terminal, without data", "HXBTXMR", {kShort}, {}, "",
         kNaming + shortParameters("MOVE EIBTRMID TO QYZCREATX-RECIP") + Lines{verb("MOVE LOW-VALUES TO QYZCREATX-PRID")} +
             startWithout(12, {kTermid}) + failedStart("MOVE 229 TO QYZRTS-ERROR-NUM")},
        {"HXATXMR, a double-byte recipient, with data", "HXATXMR", {kBig, text, item("DBREC", "DBRECIP")}, {}, "",
         Lines{verb("MOVE DBRECIP OF DBREC TO QYZCREATX-RECIPDBS"), verb("IF QYZCREATX-RECIP = LOW-VALUES")} +
             startByLength(14, {kRtermid}, 18, kFrom, 16) +
             Lines{verb("ELSE"), clause("MOVE LOW-VALUES TO QYZCREATX-PRID")} +
             startByLength(14, {kTermid}, 18, "FROM(BIGREC (11:QYZCREATX-REQUEST-LEN))", 16) + Lines{verb("END-IF")}},
        {"HXBTXMR, a text recipient, without data", "HXBTXMR", {kShort, text, text}, {}, "",
         Lines{verb("IF PAYTHREE OF PAYREC = LOW-VALUES")} + startWithout(14, {kRtermid}) +
             Lines{verb("ELSE"), clause("MOVE LOW-VALUES TO QYZCREATX-PRID")} + startWithout(14, {kTermid}) +
             Lines{verb("END-IF")}},
    };
    expectBlocks(cases);
}

TEST(CallCreatx, ARemoteRecordStartsOnItsSystem) {
    const std::string conversion = "MOVE QYZRTS-CONVERT TO QYZRTS-CVT-SVCS-NUM";
    // The opening that both remote cases with data share. It stops after TRANSID because the
    // source of the data and the SYSID option differ, so each case finishes the START and its
    // ELSE.
    const Lines remoteWithData = Lines{verb("IF QYZCREATX-REQUEST-LEN > 10"), clause("SUBTRACT 10 FROM QYZCREATX-REQUEST-LEN"),
                                       clause("EXEC TXMR START"), at(16, "TRANSID(QYZCREATX-TRANSID)")};
    // Linkage 4 makes the START remote; location 2 adds SYSID(QYZLOC) and location 0 does not. The
    // link BIG* applies to BIGREC as a pattern, and its table CV"T appears with the quote doubled,
    // as COBOL needs. The conversion takes the length in QYZCRX-BIGREC-LL and the length is read
    // back before it is tested, so the START uses the converted one. The last case has no link and
    // shows the local ladder for contrast.
    const Case cases[] = {
        {"without data on the system QYZLOC names, with REPLY", "DKWTXMR", {kShort, literal("AB12"), literal("T001")},
         {kReply}, crtxLink("SHORTREC", 4, 2, ""),
         Lines{verb("MOVE \"T001\" TO QYZCREATX-RECIP")} + startWithout(12, {"SYSID(QYZLOC)"}) + kRemoteLadder},
        {"with data converted by a table whose name holds a quote", "HXATXMR", {kBig}, {}, crtxLink("BIG*", 4, 0, "CV\\\"T"),
         parameters("MOVE EIBTRMID TO QYZCREATX-RECIP") +
             Lines{verb(conversion), verb("MOVE \"CV\"\"T\" TO QYZRTS-CVT-TABLE-NAME"),
                   verb("SET QYZRTS-CVT-LOCAL-TO-REMOTE TO TRUE"), verb("MOVE QYZCREATX-REQUEST-LEN"),
                   clause("TO QYZCRX-BIGREC-LL"), verb("MOVE BIGREC TO QYZCNV-COMMON-BUFFER"),
                   verb("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(34, "QYZRTS-CVT-REQUEST-BLOCK"),
                   at(34, "QYZXDESC-BIGREC"), at(34, "QYZCNV-COMMON-BUFFER"), verb("IF QYZRTS-TERMINATE"),
                   clause("GO TO QYZTERMINATE"), verb("END-IF"), verb("MOVE QYZCRX-BIGREC-LL"),
                   clause("TO QYZCREATX-REQUEST-LEN")} +
             remoteWithData +
             Lines{at(16, "FROM(QYZCNV-COMMON-BUFFER"), at(20, "(11:QYZCREATX-REQUEST-LEN))"),
                   at(16, "LENGTH(QYZCREATX-REQUEST-LEN)"), clause("END-EXEC"), verb("ELSE")} +
             startWithout(14, {}) + Lines{verb("END-IF")} + failedStart("MOVE 229 TO QYZRTS-ERROR-NUM")},
        {"with data unconverted on the system QYZLOC names", "HXBTXMR", {kBig}, {}, crtxLink("BIGREC", 4, 2, ""),
         parameters("MOVE EIBTRMID TO QYZCREATX-RECIP") + remoteWithData +
             Lines{at(16, "FROM(BIGREC"), at(20, "(11:QYZCREATX-REQUEST-LEN))"), at(16, "LENGTH(QYZCREATX-REQUEST-LEN)"),
                   at(16, "SYSID(QYZLOC)"), clause("END-EXEC"), verb("ELSE")} +
             startWithout(14, {"SYSID(QYZLOC)"}) + Lines{verb("END-IF")} + failedStart("MOVE 9229 TO QYZRTS-ERROR-NUM")},
        {"a local START's codes with REPLY", "HXATXMR", {kShort}, {kReply}, "",
         startWithout(12, {kTermid}) + kLocalLadder},
    };
    expectBlocks(cases);
}

// HXABATCH is neither a monitor nor a QDB target, so the name gets no special treatment and is
// called dynamically like any other program.
TEST(CallCreatx, ElsewhereCreatxIsAProgram) {
    const Case cases[] = {
        {"a program CALL on HXABATCH", "HXABATCH", {kBig}, {}, "",
         Lines{verb("MOVE \"CREATX\" TO QYZPROGM"), verb("SET QYZRTS-DYNAMIC-CALL TO TRUE")}},
    };
    expectBlocks(cases);
}

TEST(CallCreatx, AMessageInsertNeedsTheAlternatePcb) {
    // The PSB's first PCB is a database PCB: the program has no alternate mask to insert through,
    // and the definition reader refuses the PSB before the writer is reached.
    const Program p{.target = "QDBVS", .appType = "MAIN", .statements = call("CREATX", {kBig}), .members = kMembers,
                    .psbEntries = R"([{"pcbType": "DB", "dbName": "PAYDB"}, {"pcbType": "TP"}])"};
    ApplWriterRun run;
    // Stays empty when nothing is thrown, so both searches below then fail and a program that was
    // accepted is reported. The PSB does hold a TP PCB, but as its second entry, which shows that
    // the position counts and not mere presence.
    std::string refusal;
    try {
        run.severeMessages(membersOf(p), [](Task_GenAppl&) {}, optionsOf(p));
    } catch (const std::exception& e) {
        refusal = e.what();
    }
    EXPECT_NE(refusal.find("calls CREATX, which on QDB/VS inserts its message through the alternate PCB"), std::string::npos)
        << refusal;
    EXPECT_NE(refusal.find("whose first PCB is no TP PCB: give the PSB a TP PCB as its first PCB"), std::string::npos)
        << refusal;
}
