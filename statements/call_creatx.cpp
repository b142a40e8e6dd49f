// The CALL of CREATX, which starts another transaction and hands it a record. Where the
// hierarchical manager runs the program the record becomes a message inserted through the
// alternate PCB; on the monitors it becomes a START of the record's transaction, on another
// system when the record's link is remote (its data converted first when the link names a
// table); elsewhere CREATX is a program of that name.
#include <vector>

#include "driver/link_entries.h"
#include "model/psb_address_list.h"
#include "model/psb_scheduling.h"
#include "model/application.h"
#include "model/psb.h"
#include "services/condition.h"
#include "services/enums.h"
#include "services/module.h"
#include "services/option_enums.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/task_set.h"
#include "statements/call_statement.h"
#include "statements/call_units.h"
#include "statements/program_call.h"
#include "statements/simple_operand.h"

namespace {
Module& unit = callGenerationUnit;

// A remote link whose system QYZLOC names at run time.
constexpr unsigned char kLocationAtRunTime = 2;
// The record's own header: a START with data passes what follows it.
constexpr std::uint32_t kHeaderBytes = 10;

// The request of a run-time error, with the fields the message shows.
void errorRequest(unsigned column, std::vector<AString> operands) {
    operands.insert(operands.begin(), {"QYZRTS-CONTROL-BLOCK", "QYZRTS-ERROR-REQUEST-BLOCK"});
    rtsRequest(unit, __LINE__,
               {.program = taskSet.uxrSVC, .operands = operands, .callColumn = col(column),
                .operandColumn = col(column + 22), .terminate = TerminateTest{.column = col(column)}});
}

// The message insert: the message is taken over into the message I/O area, its destination
// set on the alternate PCB, and the message inserted and sent.
const Row kMessageInsert[] = {
    {col(12), "SET ADDRESS OF QYZCREATX-MESSAGE TO QYZRTS-MS-IO-PTR"},
    {col(12), "MOVE {record} TO QYZCREATX-GEX-MESSAGE"},
    {col(12), "COMPUTE QYZCREATX-QDB-LENGTH = QYZCREATX-GEX-LENGTH + 2"},
    {col(12), "MOVE 0 TO QYZCREATX-GEX-LENGTH"},
    {col(12), "CALL \"CBLTHDB\" USING QYZHDB-PURG"},
    {col(33), "QYZPCB-MOD-ALT-1"},
    {col(12), "CALL \"CBLTHDB\" USING QYZHDB-CHNG"},
    {col(33), "QYZPCB-MOD-ALT-1"},
    {col(33), "QYZCREATX-GEX-DESTINATION"},
    {col(12), "IF QYZPCB-STC-1 = SPACES"},
    {col(14), "CALL \"CBLTHDB\" USING QYZHDB-ISRT"},
    {col(35), "QYZPCB-MOD-ALT-1"},
    {col(35), "QYZCREATX-MESSAGE"},
    {col(12), "END-IF"},
    {col(12), "IF QYZPCB-STC-1 = SPACES"},
    {col(14), "CALL \"CBLTHDB\" USING QYZHDB-PURG"},
    {col(35), "QYZPCB-MOD-ALT-1"},
    {col(12), "END-IF"},
    {col(12), "IF QYZPCB-STC-1 NOT = SPACES"},
};

// The message goes out through the alternate PCB, whose mask the program declares only when the
// first PCB of its PSB is a terminal PCB.
bool declaresAlternateMask(const Gex_Appl& appl) {
    if (!declaresPsbLinkage(appl) || appl.psb == nullptr) return false;
    for (const Gex_Pcb* pcb : objects<Gex_Pcb>(appl.psb->pcbs))
        if (isAlternatePcb(*pcb)) return true;
    return false;
}

void messageInsert(const Gex_Appl& appl, const Gex_CallStatement& call, const Gex_StmtBlock* block,
                   const AString& record) {
    if (!declaresAlternateMask(appl))
        internalError(unit, __LINE__,
                      "CALL CREATX at line " + AString(static_cast<unsigned long>(call.startLine)) +
                          " needs the alternate PCB QYZPCB-MOD-ALT-1: the first PCB of the PSB must be a TP PCB");
    genRequestNaming(call, block);
    genReplyCode(call);
    const Fill fills[] = {{"record", record}};
    writeRows(unit, kMessageInsert, fills);
    if (call.reply) {
        codeLine(unit, __LINE__, col(14), "MOVE \"00000203\" TO QYZRT8");
    } else {
        codeLine(unit, __LINE__, col(14), "MOVE 9120 TO QYZRTS-ERROR-NUM");
        errorRequest(14, {"QYZPCB-MOD-ALT-1", "QYZCREATX-GEX-DESTINATION"});
    }
    codeLine(unit, __LINE__, col(12), "END-IF");
}

// The option lines of a START after its TRANSID.
using Options = std::vector<AString>;
const AString kTermid("TERMID(QYZCREATX-RECIP)");
const AString kRtermid("RTERMID(QYZCREATX-PRID)");

// A START without data, EXEC in column `c` and its options two columns right.
void startWithoutData(unsigned c, const Options& options) {
    codeLine(unit, __LINE__, col(c), "EXEC TXMR START");
    codeLine(unit, __LINE__, col(c + 2), "TRANSID(QYZCREATX-TRANSID)");
    for (const AString& option : options) codeLine(unit, __LINE__, col(c + 2), option);
    codeLine(unit, __LINE__, col(c), "END-EXEC");
}

// How a START with data is laid out: where its FROM and LENGTH stand, where its END-EXEC stands
// (two columns right of the IF unless given), and the text of the FROM.
struct DataStart {
    unsigned fromColumn;
    AString from;
    unsigned endExecColumn = 0;
};

// The START that passes the data after the header when the record's length says it has any,
// and the START without data otherwise; the IF in column `c`.
void startByLength(unsigned c, const Options& options, const DataStart& start) {
    codeLine(unit, __LINE__, col(c), "IF QYZCREATX-REQUEST-LEN > 10");
    codeLine(unit, __LINE__, col(c + 2), "SUBTRACT 10 FROM QYZCREATX-REQUEST-LEN");
    codeLine(unit, __LINE__, col(c + 2), "EXEC TXMR START");
    codeLine(unit, __LINE__, col(c + 4), "TRANSID(QYZCREATX-TRANSID)");
    for (const AString& option : options) codeLine(unit, __LINE__, col(c + 4), option);
    codeLine(unit, __LINE__, col(start.fromColumn), start.from);
    codeLine(unit, __LINE__, col(start.fromColumn), "LENGTH(QYZCREATX-REQUEST-LEN)");
    codeLine(unit, __LINE__, col(start.endExecColumn != 0 ? start.endExecColumn : c + 2), "END-EXEC");
    codeLine(unit, __LINE__, col(c), "ELSE");
    startWithoutData(c + 2, options);
    codeLine(unit, __LINE__, col(c), "END-IF");
}

AString fromData(const AString& record, const char* between = "") {
    return "FROM(" + record + between + "(11:QYZCREATX-REQUEST-LEN))";
}

// The remote START: the record's data converted first when the link names a conversion table.
void remoteStart(const AString& record, const CrtxLink& link, bool withData) {
    const Options sysid = link.location() == kLocationAtRunTime ? Options{"SYSID(QYZLOC)"} : Options{};
    if (!withData) {
        startWithoutData(12, sysid);
        return;
    }
    const bool converted = !link.convTableName().empty();
    if (converted) {
        genConversionRequestHead(link.convTableName(), true);
        writeRows(unit,
                  {{col(12), "MOVE QYZCREATX-REQUEST-LEN"},
                   {col(14), "TO QYZCRX-{record}-LL"},
                   {col(12), "MOVE {record} TO QYZCNV-COMMON-BUFFER"}},
                  {{"record", record}});
        servicesRequest(unit, __LINE__,
                        {.operands = {"QYZXDESC-" + record, "QYZCNV-COMMON-BUFFER"},
                         .terminate = TerminateTest{},
                         .requestBlock = "QYZRTS-CVT-REQUEST-BLOCK"});
        writeRows(unit, {{col(12), "MOVE QYZCRX-{record}-LL"}, {col(14), "TO QYZCREATX-REQUEST-LEN"}},
                  {{"record", record}});
    }
    codeLine(unit, __LINE__, col(12), "IF QYZCREATX-REQUEST-LEN > 10");
    codeLine(unit, __LINE__, col(14), "SUBTRACT 10 FROM QYZCREATX-REQUEST-LEN");
    codeLine(unit, __LINE__, col(14), "EXEC TXMR START");
    codeLine(unit, __LINE__, col(16), "TRANSID(QYZCREATX-TRANSID)");
    codeLine(unit, __LINE__, col(16), "FROM(" + (converted ? AString("QYZCNV-COMMON-BUFFER") : record));
    codeLine(unit, __LINE__, col(20), "(11:QYZCREATX-REQUEST-LEN))");
    codeLine(unit, __LINE__, col(16), "LENGTH(QYZCREATX-REQUEST-LEN)");
    for (const AString& option : sysid) codeLine(unit, __LINE__, col(16), option);
    codeLine(unit, __LINE__, col(14), "END-EXEC");
    codeLine(unit, __LINE__, col(12), "ELSE");
    startWithoutData(14, sysid);
    codeLine(unit, __LINE__, col(12), "END-IF");
}

// The recipient's test when it is known only at run time: a number is tested for zero, any
// other field for low values, a double-byte one through the single-byte field it redefines.
AString recipientTest(const Stmt_SimpleOperand& recipient) {
    switch (recipient.symbol->dataType()) {
    case TypeBIN:
    case TypePACK:
    case TypePACF: return "IF " + recipient.genFullName() + " = ZERO";
    case TypeDBCS: return "IF QYZCREATX-RECIP = LOW-VALUES";
    default: return "IF " + recipient.genFullName() + " = LOW-VALUES";
    }
}

// Whether the recipient is known only at run time: any third argument but a single-byte text,
// and on the host monitors without data any but a text of any kind.
bool isVariableRecipient(const Stmt_SimpleOperand* recipient, bool hostMonitor, bool withData) {
    if (recipient == nullptr) return false;
    const std::uint32_t kind = recipient->symbol->symbolType();
    if (kind == SymLitSbcs) return false;
    return !(hostMonitor && !withData && (kind == SymLitDbcs || kind == SymLitMixed));
}

// The START on DKWTXMR: on the recipient's terminal, or, for a recipient known only at run
// time that turns out empty, on no terminal.
void dkwStart(const AString& record, const Stmt_SimpleOperand* recipient, bool variable, bool withData) {
    if (!variable) {
        if (withData)
            startByLength(12, {kTermid}, {.fromColumn = 18, .from = fromData(record), .endExecColumn = 16});
        else
            startWithoutData(12, {kTermid});
        return;
    }
    codeLine(unit, __LINE__, col(12), recipientTest(*recipient));
    if (withData) {
        startByLength(14, {}, {.fromColumn = 20, .from = fromData(record)});
        codeLine(unit, __LINE__, col(12), "ELSE");
        startByLength(14, {kTermid}, {.fromColumn = 20, .from = fromData(record)});
    } else {
        writeRows(unit,
                  {{col(16), "EXEC TXMR START"},
                   {col(18), "TRANSID(QYZCREATX-TRANSID)"},
                   {col(16), "END-EXEC"},
                   {col(12), "ELSE"},
                   {col(16), "EXEC TXMR START"},
                   {col(18), "TRANSID(QYZCREATX-TRANSID)"},
                   {col(18), "TERMID(QYZCREATX-RECIP)"},
                   {col(16), "END-EXEC"}});
    }
    codeLine(unit, __LINE__, col(12), "END-IF");
}

// The START on the host monitors: on the recipient's terminal with the identifier as the
// requesting terminal, or, for a recipient known only at run time that turns out empty, on the
// own terminal with the identifier cleared.
void hostStart(const AString& record, const Stmt_SimpleOperand* recipient, bool variable, bool withData) {
    const auto start = [&](unsigned c, const Options& options, const char* between) {
        if (withData)
            startByLength(c, options, {.fromColumn = c + 4, .from = fromData(record, between)});
        else
            startWithoutData(c, options);
    };
    if (!variable) {
        codeLine(unit, __LINE__, col(12), "MOVE LOW-VALUES TO QYZCREATX-PRID");
        start(12, {kTermid}, "");
        return;
    }
    codeLine(unit, __LINE__, col(12), recipientTest(*recipient));
    start(14, {kRtermid}, "");
    codeLine(unit, __LINE__, col(12), "ELSE");
    codeLine(unit, __LINE__, col(14), "MOVE LOW-VALUES TO QYZCREATX-PRID");
    start(14, {kTermid}, " ");
    codeLine(unit, __LINE__, col(12), "END-IF");
}

// The causes a failed START is decoded into with REPLY, in the order they are tested.
struct Cause {
    const char* test;
    const char* andTest;
    const char* code;
};
const Cause kRemoteCauses[] = {
    {"IF EIBRESP = KQFRESP(TRANSIDERR)", nullptr, "MOVE \"00000203\" TO QYZRT8"},
    {"IF EIBRESP = KQFRESP(SYSIDERR)", "AND EIBRCODE(2:1) = X\"08\"", "MOVE \"00000208\" TO QYZRT8"},
    {"IF EIBRESP = KQFRESP(SYSIDERR)", nullptr, "MOVE \"00000207\" TO QYZRT8"},
    {"IF EIBRESP = KQFRESP(NOTAUTH)", nullptr, "MOVE \"00000209\" TO QYZRT8"},
};
const Cause kLocalCauses[] = {
    {"IF EIBRESP = KQFRESP(TRANSIDERR)", nullptr, "MOVE \"00000203\" TO QYZRT8"},
    {"IF EIBRESP = KQFRESP(TERMIDERR)", nullptr, "MOVE \"00000205\" TO QYZRT8"},
    {"IF EIBRESP = KQFRESP(NOTAUTH)", nullptr, "MOVE \"00000209\" TO QYZRT8"},
};

// Any other cause: the monitor's function byte and response code in hexadecimal.
void hexExpansion(unsigned x) {
    writeRows(unit,
              {{col(x), "MOVE EIBFN(1:1) TO QYZCHRWK8(1:1)"},
               {col(x), "MOVE EIBRCODE TO QYZCHRWK8(2:3)"},
               {col(x), "MOVE 4 TO QYZRTS-HEX-SRC-STR-LEN"},
               {col(x), "MOVE 8 TO QYZRTS-HEX-TGT-STR-LEN"},
               {col(x), "MOVE QYZRTS-HEX-EXPAND-STR TO"},
               {col(x + 2), "QYZRTS-HEX-SVCS-NUM"}});
    rtsRequest(unit, __LINE__,
               {.program = taskSet.uxrSVC,
                .operands = {"QYZRTS-CONTROL-BLOCK", "QYZRTS-HEX-REQUEST-BLOCK", "QYZCHRWK8", "QYZRT8"},
                .callColumn = col(x),
                .operandColumn = col(x + 22),
                .endCall = true,
                .terminate = TerminateTest{.column = col(x)}});
}

void startResponse(const Gex_CallStatement& call, const CrtxLink& link) {
    const bool remote = link.linkage() == LinkageRemote;
    codeLine(unit, __LINE__, col(12), "IF EIBRESP NOT = KQFRESP(NORMAL)");
    if (!call.reply) {
        const bool atRunTime = remote && link.location() == kLocationAtRunTime;
        codeLine(unit, __LINE__, col(14), atRunTime ? "MOVE 9229 TO QYZRTS-ERROR-NUM" : "MOVE 229 TO QYZRTS-ERROR-NUM");
        errorRequest(14, {"QYZCREATX-TRANSID", "QYZCREATX-RECIP"});
        codeLine(unit, __LINE__, col(12), "END-IF");
        return;
    }
    const std::span<const Cause> causes = remote ? std::span<const Cause>(kRemoteCauses) : std::span<const Cause>(kLocalCauses);
    unsigned column = 14;
    for (const Cause& cause : causes) {
        codeLine(unit, __LINE__, col(column), cause.test);
        if (cause.andTest != nullptr) codeLine(unit, __LINE__, col(column + 2), cause.andTest);
        codeLine(unit, __LINE__, col(column + 2), cause.code);
        codeLine(unit, __LINE__, col(column), "ELSE");
        column += 2;
    }
    hexExpansion(column);
    for (column -= 2; column >= 14; column -= 2) codeLine(unit, __LINE__, col(column), "END-IF");
    writeRows(unit, {{col(12), "ELSE"}, {col(14), "MOVE ZEROS TO QYZRT8"}, {col(12), "END-IF"}});
}

void monitorStart(const Gex_CallStatement& call, const Gex_StmtBlock* block, const Stmt_SimpleOperand& request) {
    const AString record = request.genFullName();
    const CrtxLink& link = *CrtxLink::find(request.symbol->gexName());
    const Stmt_SimpleOperand* identifier = call.arguments.count >= 2 ? &callArgument(call, 2) : nullptr;
    const Stmt_SimpleOperand* recipient = call.arguments.count >= 3 ? &callArgument(call, 3) : nullptr;
    genRequestNaming(call, block);
    codeLine(unit, __LINE__, col(12), "MOVE SPACES TO QYZCREATX-PARMS");
    codeLine(unit, __LINE__, col(12), "MOVE " + record + "(1:6) TO QYZCREATX-REQUEST");
    if (identifier != nullptr) codeLine(unit, __LINE__, col(12), "MOVE " + identifier->genFullName() + " TO QYZCREATX-PRID");
    if (recipient == nullptr)
        codeLine(unit, __LINE__, col(12), "MOVE EIBTRMID TO QYZCREATX-RECIP");
    else if (recipient->symbol->dataType() == TypeDBCS)
        codeLine(unit, __LINE__, col(12), "MOVE " + recipient->genFullName() + " TO QYZCREATX-RECIPDBS");
    else
        codeLine(unit, __LINE__, col(12), "MOVE " + recipient->genFullName() + " TO QYZCREATX-RECIP");

    const bool withData = request.symbol->bytes() > kHeaderBytes;
    const bool hostMonitor = runTarget().hostMonitor;
    const bool variable = isVariableRecipient(recipient, hostMonitor, withData);
    if (link.linkage() == LinkageRemote)
        remoteStart(record, link, withData);
    else if (hostMonitor)
        hostStart(record, recipient, variable, withData);
    else
        dkwStart(record, recipient, variable, withData);
    startResponse(call, link);
}
}  // namespace

void Gex_CallStatement::genCreatx(Gex_Appl& appl, const Gex_StmtBlock* block) {
    if (runTarget().qdb)
        messageInsert(appl, *this, block, callArgument(*this, 1).genFullName());
    else if (runTarget().monitor)
        monitorStart(*this, block, callArgument(*this, 1));
    else
        genProgramCall(appl, block);
}
