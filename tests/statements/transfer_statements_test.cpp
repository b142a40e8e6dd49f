// DXFR and XFER: the lines they write into the process on the target families (the record in
// the midrange forms and elsewhere, the map formatted and passed, the kind of target), the facts
// their analysis gives the application (the transfer flags, the programs transferred to, the
// communication area) and the names they cannot find. Each case generates the application
// PAYROLL whose main process PAYPROC holds the statements.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "model/application.h"
#include "services/sequence.h"
#include "tests/appprogram/appl_writer_run.h"
#include "tests/appprogram/program_sections.h"
#include "tests/statements/call_run.h"
#include "tests/support/code_columns.h"

using program_sections::kMapGroupMember;
using program_sections::mapMember;

namespace {
// A record of 50 bytes: its largest size is what a transfer passes.
const char* const kRecordMember =
    R"(, {"record": {"name": "PAYREC", "recordType": "WORKSTOR", "items": [{"name": "PAYAMT", "level": 3, "bytes": 50, "dataType": "CHA"}]}})";
// The map group PAYGRP with the map MAPA, and the application field that names the group.
const std::string kMapGroup = std::string(", ") + kMapGroupMember + ", " + mapMember("MAPA");
const char* const kMapGroupName = R"(, "mapGroupName": "PAYGRP")";

// What one case varies; the defaults give a batch main application whose process is empty. The
// cases name the fields in braces, and such initializers must follow the order of declaration, so
// moving a field here breaks them.
struct Program {
    std::string target = "HXABATCH";
    std::string appType = "MAINBATCH";
    std::string statements = std::string();       // the JSON statements of PAYPROC
    std::string application = std::string();      // further fields of the application, each starting with ", "
    std::string members = std::string();          // further members, each starting with ", "
    std::string control = std::string();          // further Control fields, each starting with ", "
    std::string parameters = std::string();       // further symbolic parameters, each starting with ", "
    std::string process = "PAYPROC";
};

// Puts the application together as a JSON array: the process, the record, further members, then
// the application that refers to them. The two QDB targets also get a PSB with one TP entry, and
// the application names it. Texts are inserted as they are, so a quotation mark in a name has to
// arrive already escaped for JSON.
std::string membersOf(const Program& p) {
    const bool qdb = p.target == "QDBVS" || p.target == "QDBBMP";
    return R"([{"process": {"name": ")" + p.process + R"(", "procOption": "EXECUTE", "statements": [)" + p.statements +
           R"(]}})" + kRecordMember + p.members + R"(, {"application": {"name": "PAYROLL", "appType": ")" + p.appType +
           R"(", "mainProcesses": [{"name": ")" + p.process + R"("}])" + (qdb ? R"(, "psbName": "PAYPSB")" : "") +
           p.application + "}}" + (qdb ? R"(, {"psb": {"name": "PAYPSB", "entries": [{"pcbType": "TP"}]}})" : "") + "]";
}

ApplRunOptions optionsOf(const Program& p) {
    ApplRunOptions options;
    options.target = p.target;
    // The same for all cases; the expected lines below contain no source comments.
    options.commentLevel = "MINIMUM";
    options.controlFields = p.control;
    options.parameters = p.parameters;
    return options;
}

using call_run::processBody;

// An empty record name is written as null, which means no record, and not as an empty string. The
// line is fixed at 1, the number that naming() expects by default.
std::string dxfr(const std::string& application, const std::string& record = "", bool nonGex = false) {
    return R"({"dxfr": {"application": ")" + application + R"(", "record": )" +
           (record.empty() ? "null" : "\"" + record + "\"") + R"(, "option": )" + (nonGex ? "true" : "false") +
           R"(, "line": 1}})";
}
std::string xfer(const std::string& transaction, const std::string& record = "", const std::string& map = "",
                 bool nonGex = false) {
    // Record and map are both optional and follow the same rule: null when the name is empty,
    // otherwise the name in quotes.
    const auto token = [](const std::string& name) { return name.empty() ? std::string("null") : "\"" + name + "\""; };
    return R"({"xfer": {"transaction": ")" + transaction + R"(", "record": )" + token(record) + R"(, "map": )" +
           token(map) + R"(, "option": )" + (nonGex ? "true" : "false") + R"(, "line": 1}})";
}

// The lines that name the block and line to the services.
Lines naming(const std::string& literal = "\"PAYPROC\"", unsigned line = 1) {
    // The literal is passed with its quotes, so that a case can give a name whose inner quotes are
    // doubled, as in \"PAY\"\"PROC\".
    return {verb("MOVE " + literal + " TO QYZRTS-PRC-NAME"), verb("MOVE " + std::to_string(line) + " TO QYZRTS-PRC-NUM")};
}
// Without a record the pointer and the length are still written, so that nothing is left over from
// an earlier use of the control block.
const Lines kNoRecord = {verb("SET QYZRTS-DXFR-XFER-REC-PTR TO NULL"), verb("MOVE ZERO TO QYZRTS-DXFR-XFER-REC-LEN")};
const Lines kRecordLength = {verb("MOVE LENGTH OF PAYREC"), clause("TO QYZRTS-DXFR-XFER-REC-LEN")};
// The record's address from the address service, with the operand it is asked for.
Lines recordByService(const std::string& program, const std::string& operand) {
    // The operand differs with the compiler: the host programs pass the record itself, the
    // midrange service under OPM passes QYZWS-PAYREC-DATA-LL. The length lines that follow are the
    // same for both.
    return Lines{verb("CALL \"" + program + "\" USING"), at(28, operand), at(28, "QYZRTS-DXFR-XFER-REC-PTR")} +
           kRecordLength;
}
// Built from kRecordLength, so it has to stay below it: constants with dynamic initialization are
// set up in the order they appear.
const Lines kRecordByAddress = Lines{verb("SET QYZRTS-DXFR-XFER-REC-PTR TO"), clause("ADDRESS OF QYZWS-PAYREC-DATA-LL")} +
                               kRecordLength;
const std::string kToGex = "SET QYZRTS-XFER-DXFR-TO-GEX TO TRUE";
const std::string kToNonGex = "SET QYZRTS-XFER-DXFR-TO-NON-GEX TO TRUE";
const Lines kEnd = {verb("GO TO QYZTERMINATE")};

class TransferStatements : public ::testing::Test {
protected:
    // Generates the whole program but returns only the section of the process, so the expected
    // lines need not cover the rest.
    Lines body(const Program& p) { return processBody(run_.programLines(membersOf(p), optionsOf(p)), p.process); }

    // The application after its analysis, as the program writers read it.
    template <class Check>
    void afterAnalysis(const Program& p, Check check) {
        // Shows that the callback was really reached. If a run ended before it, none of the checks
        // inside would be made and the test would pass without testing anything.
        bool checked = false;
        run_.run(membersOf(p),
                 [&](Task_GenAppl& task) {
                     check(*task.pAppl);
                     checked = true;
                 },
                 optionsOf(p));
        EXPECT_TRUE(checked) << run_.taskRun().messages().raw();
    }

    // The cast is unchecked: every node of the list has to be a StringNode. The order of the list
    // is kept, and the tests compare it.
    static std::vector<std::string> targetNames(const Gex_Appl& appl) {
        std::vector<std::string> names;
        for (const seqnode* node : nodes(appl.targetNames)) names.push_back(static_cast<const StringNode*>(node)->value.str());
        return names;
    }

    ApplWriterRun run_;
};
}  // namespace

TEST_F(TransferStatements, ADxfrFillsTheControlBlockAndEnds) {
    // The reader refuses a name with a quotation mark; the writer's own quoting is what is tested.
    run_.taskRun().skipReaderChecks();
    struct Case {
        const char* label;
        Program program;
        Lines wanted;
    };
    // A DXFR is written in a fixed order: the target, the record's address and length, the block's
    // name and line, the DXFR flag, the kind of target, then the jump to the end. A plain name
    // becomes a literal, while QYZAPP is written without quotes as a data item. The option or the
    // Control field transferToForeign alone is enough for NON-GEX. In the last case the C++ and
    // JSON escapes leave 'A\"B'; the apostrophes are dropped and the inner quote doubled, giving
    // \"A\"\"B\".
    const Case cases[] = {
        {"no record",
         {.statements = dxfr("OTHERAPP")},
         Lines{verb("MOVE \"OTHERAPP\" TO QYZRTS-DXFR-APPLID")} + kNoRecord + naming() +
             Lines{verb("SET QYZRTS-DXFR TO TRUE"), verb(kToGex)} + kEnd},
        {"the special word names the target",
         {.statements = dxfr("QYZAPP")},
         Lines{verb("MOVE QYZAPP TO QYZRTS-DXFR-APPLID")} + kNoRecord + naming() +
             Lines{verb("SET QYZRTS-DXFR TO TRUE"), verb(kToGex)} + kEnd},
        {"a record on a host batch target",
         {.statements = dxfr("OTHERAPP", "PAYREC")},
         Lines{verb("MOVE \"OTHERAPP\" TO QYZRTS-DXFR-APPLID")} + recordByService("UXRASADR", "PAYREC") + naming() +
             Lines{verb("SET QYZRTS-DXFR TO TRUE"), verb(kToGex)} + kEnd},
        {"a record on the midrange target",
         {.target = "RXMDS", .statements = dxfr("OTHERAPP", "PAYREC")},
         Lines{verb("MOVE \"OTHERAPP\" TO QYZRTS-DXFR-APPLID")} + kRecordByAddress + naming() +
             Lines{verb("SET QYZRTS-DXFR TO TRUE"), verb(kToGex)} + kEnd},
        {"a program of another kind",
         {.statements = dxfr("OTHERAPP", "", true)},
         Lines{verb("MOVE \"OTHERAPP\" TO QYZRTS-DXFR-APPLID")} + kNoRecord + naming() +
             Lines{verb("SET QYZRTS-DXFR TO TRUE"), verb(kToNonGex)} + kEnd},
        {"targets of another kind by default",
         {.statements = dxfr("OTHERAPP"), .control = R"(, "transferToForeign": 1)"},
         Lines{verb("MOVE \"OTHERAPP\" TO QYZRTS-DXFR-APPLID")} + kNoRecord + naming() +
             Lines{verb("SET QYZRTS-DXFR TO TRUE"), verb(kToNonGex)} + kEnd},
        {"quotes in the target's and the block's names are doubled",
         {.statements = dxfr("'A\\\"B'"), .process = "PAY\\\"PROC"},
         Lines{verb("MOVE \"A\"\"B\" TO QYZRTS-DXFR-APPLID")} + kNoRecord + naming("\"PAY\"\"PROC\"") +
             Lines{verb("SET QYZRTS-DXFR TO TRUE"), verb(kToGex)} + kEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Program p = c.program;
        const std::string process = p.process;
        // The name still holds the JSON escape here, but the quotation mark in it is enough to
        // recognise the case.
        if (process.find('"') != std::string::npos) {
            // The process's section goes by its alias; the test reads the only statements there are.
            const std::vector<std::string> program = run_.programLines(membersOf(p), optionsOf(p));
            // Looks for the expected lines as one block in the whole program, since processBody
            // could not find the section by this name.
            EXPECT_TRUE(containsBlock(program, c.wanted));
            continue;
        }
        EXPECT_EQ(body(p), c.wanted);
    }
}

TEST_F(TransferStatements, TheMidrangeRecordIsAddressedByTheServiceUnderOpm) {
    Program p{.target = "RXMDS", .statements = dxfr("OTHERAPP", "PAYREC"), .parameters = R"(, {"name": "COBOLRXM", "value": "OPM"})"};
    const Lines lines = body(p);
    // The checks below read up to the sixth line, so the test stops here if there are fewer.
    ASSERT_GE(lines.size(), 6u);
    // The address service of the OPM compiler: its name begins QJXV.
    EXPECT_EQ(lines[1].rfind(verb("CALL \"QJXV"), 0), 0u) << lines[1];
    EXPECT_EQ(Lines(lines.begin() + 2, lines.begin() + 6),
              (Lines{at(28, "QYZWS-PAYREC-DATA-LL"), at(28, "QYZRTS-DXFR-XFER-REC-PTR")} + kRecordLength));
}

// A link counts only when it starts from PAYROLL. In both cases with the PERFORM, that link and
// the default disagree: linkage 6 while the default is a generated program, or linkage 2 while
// transferToForeign makes the default another kind. Linkage 2 with the generated default agrees
// and writes none.
TEST_F(TransferStatements, ADxfrChecksForTransfersOutWhereALinkOfTheApplicationLeavesTheDefault) {
    struct Case {
        const char* label;
        std::string target;
        std::string control;
        bool performs;
    };
    // The same link is used on HXABATCH and on QDBVS, so that only the target can explain why the
    // last case has no PERFORM.
    const std::string nonGexLink = R"(, "dxfrLinks": [{"fromApplName": "PAYROLL", "toApplName": "OTHERAPP", "linkage": 6}])";
    const std::string otherApplication = R"(, "dxfrLinks": [{"fromApplName": "OTHER", "toApplName": "OTHERAPP", "linkage": 6}])";
    const std::string dynamicLink = R"(, "dxfrLinks": [{"fromApplName": "PAYROLL", "toApplName": "OTHERAPP", "linkage": 2}])";
    const std::string byDefault = R"(, "transferToForeign": 1)";
    const Case cases[] = {
        {"a link to a program of another kind", "HXABATCH", nonGexLink, true},
        {"a link of another application", "HXABATCH", otherApplication, false},
        {"a link to a generated program, by default of another kind", "HXABATCH", dynamicLink + byDefault, true},
        {"a link to a generated program, by default generated", "HXABATCH", dynamicLink, false},
        {"the QDB message target", "QDBVS", nonGexLink, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Lines lines = body({.target = c.target, .statements = dxfr("OTHERAPP"), .control = c.control});
        const bool performs = std::find(lines.begin(), lines.end(), verb("PERFORM QYZCHECK-FOR-OS-XCTL")) != lines.end();
        EXPECT_EQ(performs, c.performs);
        // Guards lines.back() and the index size() - 2 below.
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines.back(), verb("GO TO QYZTERMINATE"));
        if (c.performs) {
            // The check has to come directly before the final GO TO; behind it the PERFORM would
            // not be reached.
            EXPECT_EQ(lines[lines.size() - 2], verb("PERFORM QYZCHECK-FOR-OS-XCTL"));
        }
    }
}

TEST_F(TransferStatements, AnXferWithoutMapFillsTheTransactionAndEnds) {
    // With no map the pointer and both group names are cleared explicitly, so the control block
    // carries no map from an earlier transfer.
    const Lines noMap = {verb("SET QYZRTS-XFER TO TRUE"), verb("SET QYZRTS-XFER-MAP-PTR TO NULL"),
                         verb("MOVE SPACES TO QYZRTS-MAP-GROUP"), verb("MOVE SPACES TO QYZRTS-HELP-MAP-GROUP")};
    struct Case {
        const char* label;
        Program program;
        Lines wanted;
    };
    // Unlike a DXFR, an XFER writes the block's name and line first and the transaction after
    // them. The record is addressed just as for a DXFR: by the service on the host targets, by
    // ADDRESS OF on the midrange one. The last case ends up as 'T\"X', and is written as
    // \"T\"\"X\".
    const Case cases[] = {
        {"no record",
         {.statements = xfer("TRAN")},
         naming() + Lines{verb("MOVE \"TRAN\" TO QYZRTS-TGT-TRANSACTION")} + kNoRecord + noMap + kEnd},
        {"the special word names the transaction",
         {.statements = xfer("QYZAPP")},
         naming() + Lines{verb("MOVE QYZAPP TO QYZRTS-TGT-TRANSACTION")} + kNoRecord + noMap + kEnd},
        {"a record on a transaction monitor",
         {.target = "HXATXMR", .statements = xfer("TRAN", "PAYREC")},
         naming() + Lines{verb("MOVE \"TRAN\" TO QYZRTS-TGT-TRANSACTION")} + recordByService("UXRASADR", "PAYREC") +
             noMap + kEnd},
        {"a record on the midrange target",
         {.target = "RXMDS", .statements = xfer("TRAN", "PAYREC")},
         naming() + Lines{verb("MOVE \"TRAN\" TO QYZRTS-TGT-TRANSACTION")} + kRecordByAddress + noMap + kEnd},
        {"a quote in the transaction's name is doubled",
         {.statements = xfer("'T\\\"X'")},
         naming() + Lines{verb("MOVE \"T\"\"X\" TO QYZRTS-TGT-TRANSACTION")} + kNoRecord + noMap + kEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(body(c.program), c.wanted);
    }
}

TEST_F(TransferStatements, AnXferWithAMapFormatsItAndPassesItsAddress) {
    // The beginning is common to all targets, including the midrange one; what differs comes after
    // it.
    const Lines head = naming() + Lines{verb("MOVE \"TRAN\" TO QYZRTS-TGT-TRANSACTION")} + kNoRecord +
                       Lines{verb("SET QYZRTS-XFER-WITH-MAP TO TRUE"), verb("MOVE \"MAPA\" TO QYZAPP-XFER-MAP")};
    // The map is formatted before anything is passed on. If the service sets QYZRTS-TERMINATE, the
    // program goes to its end and the lines of the transfer behind it are not run.
    const Lines formatting = {verb("SET QYZSEGM-SEGMENTED TO TRUE"),
                              verb("MOVE QYZRTS-FORMAT-OUTPUT TO QYZMSR-FUNCTION-ID"),
                              verb("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
                              at(42, "QYZMSR-REQUEST-BLOCK"),
                              at(42, "QYZMP-MAPA"),
                              verb("IF QYZRTS-TERMINATE"),
                              clause("GO TO QYZTERMINATE"),
                              verb("END-IF")};
    const Lines mapByService = {verb("CALL \"UXRASADR\" USING"), at(28, "QYZMP-MAPA"), at(28, "QYZRTS-XFER-MAP-PTR")};
    const Lines groups = {verb("MOVE QYZAPP-MAP-GROUP TO QYZRTS-MAP-GROUP"),
                          verb("MOVE QYZAPP-HELP-MAP-GROUP TO QYZRTS-HELP-MAP-GROUP")};
    // Written only on the transaction monitor and only when the target is a generated program. The
    // empty string at the end is a blank line in the generated code and is part of what is
    // compared.
    const Lines outbound = {verb("MOVE QYZMAP-NAME OF QYZMP-MAPA"), clause("TO QYZCTL-OUTBOUND-MAP"),
                            verb("PERFORM QYZSAVE-STORAGE"), ""};
    struct Case {
        const char* label;
        std::string target;
        bool nonGex;
        Lines wanted;
    };
    // For a program of another kind the map pointer depends on the target: the transaction monitor
    // sets it to NULL, while the QDB message target still passes the address. The group names are
    // moved in both. The midrange case is the shortest, with no formatting, no group names and the
    // address taken directly.
    const Case cases[] = {
        {"a transaction monitor", "HXATXMR", false,
         head + formatting + Lines{verb(kToGex)} + mapByService + groups + outbound + kEnd},
        {"a program of another kind on a transaction monitor", "HXATXMR", true,
         head + formatting + Lines{verb(kToNonGex), verb("SET QYZRTS-XFER-MAP-PTR TO NULL")} + groups + kEnd},
        {"a program of another kind on the QDB message target", "QDBVS", true,
         head + formatting + Lines{verb(kToNonGex)} + mapByService + groups + kEnd},
        {"a batch target", "HXABATCH", false, head + formatting + Lines{verb(kToGex)} + mapByService + groups + kEnd},
        {"the midrange target", "RXMDS", false,
         head + Lines{verb(kToGex), verb("SET QYZRTS-XFER-MAP-PTR TO ADDRESS OF QYZMP-MAPA")} + kEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A map can be found only when the application names its group, so the group's name and
        // the members with the map are always given together.
        Program p{.target = c.target, .statements = xfer("TRAN", "", "MAPA", c.nonGex), .application = kMapGroupName,
                  .members = kMapGroup};
        EXPECT_EQ(body(p), c.wanted);
    }
}

// Each row expects exactly one flag. All five are checked every time, so a statement that set a
// second flag would fail as well. The DXFR row passes a record and still expects
// hasDXFRWithNoParms.
TEST_F(TransferStatements, TheAnalysisSetsTheTransferFlagsByTheNamesWritten) {
    struct Case {
        const char* label;
        std::string statements;
        bool dxfr, noParms, mapOnly, recordOnly, mapAndRecord;
    };
    const Case cases[] = {
        {"DXFR", dxfr("OTHERAPP", "PAYREC"), true, false, false, false, false},
        {"XFER alone", xfer("TRAN"), false, true, false, false, false},
        {"XFER with a record", xfer("TRAN", "PAYREC"), false, false, false, true, false},
        {"XFER with a map", xfer("TRAN", "", "MAPA"), false, false, true, false, false},
        {"XFER with a map and a record", xfer("TRAN", "PAYREC", "MAPA"), false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The map group is supplied for the rows without a map too, so that only the statement
        // differs between them.
        afterAnalysis({.statements = c.statements, .application = kMapGroupName, .members = kMapGroup},
                      [&](const Gex_Appl& appl) {
            EXPECT_EQ(appl.hasDXFRWithNoParms, c.dxfr);
            EXPECT_EQ(appl.hasXFERWithNoParms, c.noParms);
            EXPECT_EQ(appl.hasXFERWithMapOnly, c.mapOnly);
            EXPECT_EQ(appl.hasXFERWithRecordOnly, c.recordOnly);
            EXPECT_EQ(appl.hasXFERWithMapAndRecord, c.mapAndRecord);
        });
    }
}

TEST_F(TransferStatements, TheCommunicationAreaHoldsWhatTheTransfersPassOnATransactionMonitor) {
    struct Case {
        const char* label;
        std::string target;
        std::string statements;
        std::string control;
        std::uint32_t commArea;
    };
    const std::string genRet = R"(, "genRet": 1)";
    // The record counts 50 bytes, and GENRET or a map brings 10 more: 50 + 10 = 60, or 10 for a
    // map without a record. Two transfers in one application give 60 and not the sum of both,
    // since the area must only be large enough for the largest. Off the transaction monitors it
    // stays 0, even with GENRET.
    const Case cases[] = {
        {"an XFER with a 50-byte record only, without GENRET", "HXATXMR", xfer("TRAN", "PAYREC"), "", 50},
        {"the same with GENRET", "HXATXMR", xfer("TRAN", "PAYREC"), genRet, 60},
        {"after an XFER with a map and a record", "HXATXMR",
         xfer("TRAN", "PAYREC", "MAPA") + ", " + xfer("TRAN", "PAYREC"), "", 60},
        {"an XFER with a map only", "DKWTXMR", xfer("TRAN", "", "MAPA"), "", 10},
        {"an XFER without parameters", "HXBTXMR", xfer("TRAN"), "", 0},
        {"a DXFR with a record", "HXATXMR", dxfr("OTHERAPP", "PAYREC"), "", 50},
        {"a DXFR with a record off the monitors", "HXABATCH", dxfr("OTHERAPP", "PAYREC"), "", 0},
        {"an XFER with a record off the monitors", "HXABATCH", xfer("TRAN", "PAYREC"), genRet, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        afterAnalysis({.target = c.target,
                       .statements = c.statements,
                       .application = kMapGroupName,
                       .members = kMapGroup,
                       .control = c.control},
                      [&](const Gex_Appl& appl) { EXPECT_EQ(appl.maxCommArea, c.commArea); });
    }
}

TEST_F(TransferStatements, AMainApplicationListsTheProgramsItTransfersToOnce) {
    struct Case {
        const char* label;
        std::string appType;
        std::string statements;
        std::vector<std::string> names;
        bool usesQyzapp;
    };
    // OTHERAPP is transferred to twice but listed once, at the place of its first use and so
    // before TRAN. QYZAPP is known only at run time; it sets a flag and adds no name. Called
    // applications list nothing, whatever their statements are.
    const Case cases[] = {
        {"two transfers to one application and one to a transaction", "MAINBATCH",
         dxfr("OTHERAPP") + ", " + xfer("TRAN") + ", " + dxfr("OTHERAPP"), {"OTHERAPP", "TRAN"}, false},
        {"the special word", "MAIN", dxfr("QYZAPP") + ", " + xfer("QYZAPP"), {}, true},
        {"a called application", "CALLED", dxfr("OTHERAPP") + ", " + xfer("TRAN"), {}, false},
        {"a called batch application", "CALLEDBATCH", dxfr("OTHERAPP"), {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        afterAnalysis({.appType = c.appType, .statements = c.statements}, [&](const Gex_Appl& appl) {
            // Compares the order as well as the names.
            EXPECT_EQ(targetNames(appl), c.names);
            EXPECT_EQ(appl.usesQYZAPP, c.usesQyzapp);
        });
    }
}

TEST_F(TransferStatements, ADxfrToAProgramCalledStaticallyMarksTheStaticCall) {
    // Linkage 5 marks a static call and 2 does not; the rest of the link is the same in both
    // rounds.
    for (int linkage : {5, 2}) {
        SCOPED_TRACE(linkage);
        // The link comes from the table for calls, not from dxfrLinks, and its name is a pattern:
        // OTHER* covers the target OTHERAPP.
        const std::string link = R"(, "callLinks": [{"callName": "OTHER*", "linkage": )" + std::to_string(linkage) +
                                 R"(, "parmForm": 4}])";
        afterAnalysis({.statements = dxfr("OTHERAPP"), .control = link},
                      [&](const Gex_Appl& appl) { EXPECT_EQ(appl.hasStaticCall, linkage == 5); });
    }
}

TEST_F(TransferStatements, ANameNotFoundEndsTheRun) {
    struct Case {
        const char* label;
        Program program;
        std::string unit;
        std::string text;
    };
    // The two units word their messages differently: DXFR puts a colon and quotes around the name,
    // XFER writes it bare. The third case has a valid map group, so that only the map itself is
    // missing.
    const Case cases[] = {
        {"DXFR record", {.statements = dxfr("OTHERAPP", "NOREC")}, "ZQNPSDXR", "Could not find record: \"NOREC\""},
        {"XFER record", {.statements = xfer("TRAN", "NOREC")}, "ZQNPSXFR", "Could not find record NOREC"},
        {"XFER map",
         {.statements = xfer("TRAN", "", "NOMAP"), .application = kMapGroupName, .members = kMapGroup},
         "ZQNPSXFR",
         "Could not find map NOMAP"},
    };
    // The analysis's own defence: the definition reader refuses these names first.
    run_.taskRun().skipReaderChecks();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The callback is empty because only the messages matter here; the run ends with a severe
        // error.
        const std::string messages = run_.severeMessages(membersOf(c.program), [](Task_GenAppl&) {}, optionsOf(c.program));
        // Unit and text are searched for separately, so whatever the message has between them does
        // not matter.
        EXPECT_NE(messages.find(c.unit), std::string::npos) << messages;
        EXPECT_NE(messages.find(c.text), std::string::npos) << messages;
    }
}
