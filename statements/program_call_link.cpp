// The program CALL through the transaction monitor's LINK: to a program of the same monitor
// (linkage 1), or to a program on another system (linkage 4), whose data is converted to and
// from the remote representation, which reports its own failure in a remote-return area after
// the arguments, and whose LINK failure the program decodes or reports.
#include "driver/link_entries.h"
#include "model/base.h"
#include "model/items.h"
#include "services/module.h"
#include "services/option_enums.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/runtime_request.h"
#include "services/task_set.h"
#include "statements/call_statement.h"
#include "statements/call_units.h"
#include "statements/program_call.h"

namespace {
Module& unit = callGenerationUnit;

// The conversion table the remote call names: the special word holds it at run time.
const AString kConvTableWord("QYZCONVT");
// The remote side's failure report after the arguments: a return code, its date and time.
constexpr std::int64_t kRemoteReturnLength = 12;

// A remote call through a system that QYZLOC names at run time.
constexpr unsigned char kLocationAtRunTime = 2;
constexpr unsigned char kLocationFixed = 3;
constexpr unsigned char kSyncOnReturn = 2;
// The called program hands back no remote-return area.
constexpr unsigned char kNoRemoteReturn = 2;

// The conversion descriptor of an argument: a converted item's number, else its own name.
AString descriptorName(const Gex_Symbol& symbol) {
    if (argumentKind(symbol) == ArgumentKind::dataItem) {
        const auto* item = dynamic_cast<const Gex_ItemInstance*>(&symbol);
        if (item != nullptr) return "QYZBDESC-" + AString(item->qyzconvItemNum);
    }
    return "QYZBDESC-" + symbol.genName();
}


bool hasRemoteReturn(const ProgramCallPlace& place) {
    return !place.call.nonGex && place.link.remAppType() != kNoRemoteReturn;
}

void errorRequest(Col column, unsigned error, std::initializer_list<const char*> operands) {
    codeLine(unit, __LINE__, column, "MOVE " + AString(static_cast<int>(error)) + " TO QYZRTS-ERROR-NUM");
    codeLine(unit, __LINE__, column, callProgram(taskSet.uxrSVC, "QYZRTS-CONTROL-BLOCK"));
    for (const char* operand : operands) codeLine(unit, __LINE__, col(36), operand);
}

// With REPLY a failed LINK leaves its code in QYZRT8: three known causes by number, any other as
// the monitor's function and response bytes in hexadecimal.
constexpr Row kReplyCodeRows[] = {
    {col(14), "IF EIBRESP = KQFRESP(PGMIDERR)"},
    {col(16), "MOVE \"00000204\" TO QYZRT8"},
    {col(14), "ELSE"},
    {col(16), "IF EIBRESP = KQFRESP(SYSIDERR)"},
    {col(18), "AND EIBRCODE(2:1) = X\"08\""},
    {col(18), "MOVE \"00000208\" TO QYZRT8"},
    {col(16), "ELSE"},
    {col(18), "IF EIBRESP = KQFRESP(SYSIDERR)"},
    {col(20), "MOVE \"00000207\" TO QYZRT8"},
    {col(18), "ELSE"},
    {col(20), "MOVE EIBFN(1:1) TO QYZCHRWK8(1:1)"},
    {col(20), "MOVE EIBRCODE TO QYZCHRWK8(2:3)"},
    {col(20), "MOVE 4 TO QYZRTS-HEX-SRC-STR-LEN"},
    {col(20), "MOVE 8 TO QYZRTS-HEX-TGT-STR-LEN"},
    {col(20), "MOVE QYZRTS-HEX-EXPAND-STR TO"},
    {col(22), "QYZRTS-HEX-SVCS-NUM"},
};
// After the CALL of the services program in column 20.
constexpr Row kReplyCodeEndRows[] = {
    {col(42), "QYZRTS-HEX-REQUEST-BLOCK"},
    {col(42), "QYZCHRWK8"},
    {col(42), "QYZRT8"},
    {col(20), "END-CALL"},
    {col(18), "END-IF"},
    {col(16), "END-IF"},
    {col(14), "END-IF"},
};
}  // namespace

void genConversionRequestHead(const AString& table, bool toRemote) {
    codeLine(unit, __LINE__, col(12), "MOVE QYZRTS-CONVERT TO QYZRTS-CVT-SVCS-NUM");
    codeLine(unit, __LINE__, col(12),
             "MOVE " + (table == kConvTableWord ? table : quotedLiteral(table, '"')) + " TO QYZRTS-CVT-TABLE-NAME");
    codeLine(unit, __LINE__, col(12),
             toRemote ? "SET QYZRTS-CVT-LOCAL-TO-REMOTE TO TRUE" : "SET QYZRTS-CVT-REMOTE-TO-LOCAL TO TRUE");
}

void genRemoteConversion(ProgramCallPlace& place, bool toRemote) {
    genConversionRequestHead(place.link.convTableName(), toRemote);
    codeLine(unit, __LINE__, col(12), callProgram(taskSet.uxrSVC, "QYZRTS-CONTROL-BLOCK"));
    codeLine(unit, __LINE__, col(34), "QYZRTS-CVT-REQUEST-BLOCK");
    place.position = 1;
    for (const Stmt_SimpleOperand* argument : objects<Stmt_SimpleOperand>(place.call.arguments)) {
        const Gex_Symbol& symbol = *argument->symbol;
        // A text comes back unchanged: it is not converted back.
        if (toRemote || argumentKind(symbol) != ArgumentKind::stringLiteral) {
            codeLine(unit, __LINE__, col(34), descriptorName(symbol));
            codeLine(unit, __LINE__, col(34), "QYZCOMMAREA(" + AString(place.position) + ":1)");
        }
        place.position += argumentBytes(symbol);
    }
    terminateTest(unit, __LINE__);
}

void genRemoteReturnArea(ProgramCallPlace& place) {
    if (!hasRemoteReturn(place)) return;
    codeLine(unit, __LINE__, col(12), "SET ADDRESS OF QYZCOMMAREA-REMOTE-RETURN");
    codeLine(unit, __LINE__, col(14), "TO ADDRESS OF KQFCOMMAREA(" + AString(place.position) + ":1)");
    place.remoteReturn = place.position;
    place.position += kRemoteReturnLength;
}

void genLinkToMonitorProgram(ProgramCallPlace& place) {
    const bool addresses = place.link.parmForm() == ParmFormCommPtr;
    codeLine(unit, __LINE__, col(12), "SET QYZRTS-DYNAMIC-LINK TO TRUE");
    codeLine(unit, __LINE__, col(12), addresses ? "SET QYZRTS-LINK-COMMPTR TO TRUE" : "SET QYZRTS-LINK-COMMDATA TO TRUE");
    writeRows(unit, {{col(12), "EXEC TXMR LINK"}, {col(14), "PROGRAM(QYZPROGM)"}});
    if (place.call.arguments.count > 0) {
        const std::int64_t length = addresses ? 4 * static_cast<std::int64_t>(place.count) : place.position - 1;
        codeLine(unit, __LINE__, col(14), "COMMAREA(QYZCOMMAREA)");
        codeLine(unit, __LINE__, col(14), "LENGTH(" + AString(length) + ")");
    }
    writeRows(unit, {{col(12), "END-EXEC"}, {col(12), "IF EIBRESP NOT = KQFRESP(NORMAL)"}});
    errorRequest(col(14), 9031, {"QYZRTS-ERROR-REQUEST-BLOCK", "QYZPROGM"});
    codeLine(unit, __LINE__, col(12), "END-IF");
}

void genRemoteLink(ProgramCallPlace& place) {
    const CallLink& link = place.link;
    writeRows(unit,
              {{col(12), "SET QYZRTS-REMOTE TO TRUE"},
               {col(12), "SET QYZRTS-LINK-COMMDATA TO TRUE"},
               {col(12), "EXEC TXMR LINK"},
               {col(14), "PROGRAM(QYZPROGM)"},
               {col(14), "COMMAREA(QYZCOMMAREA)"}});
    codeLine(unit, __LINE__, col(14), "LENGTH(" + AString(place.position - 1) + ")");
    if (link.location() == kLocationAtRunTime) codeLine(unit, __LINE__, col(14), "SYSID(QYZLOC)");
    if (link.location() == kLocationFixed)
        codeLine(unit, __LINE__, col(14), "SYSID(" + quotedLiteral(link.locationName(), '"') + ")");
    if (link.luwControl() == kSyncOnReturn) codeLine(unit, __LINE__, col(14), "SYNCONRETURN");
    if (!link.serverId().empty())
        codeLine(unit, __LINE__, col(14), "TRANSID(" + quotedLiteral(link.serverId(), '"') + ")");
    writeRows(unit,
              {{col(12), "END-EXEC"},
               {col(12), "IF EIBRESP NOT = KQFRESP(NORMAL)"},
               {col(14), "MOVE \"Y\" TO QYZAPP-BAD-RESP"}});
    if (place.call.reply)
    {
        writeRows(unit, kReplyCodeRows);
        codeLine(unit, __LINE__, col(20), callProgram(taskSet.uxrSVC, "QYZRTS-CONTROL-BLOCK"));
        writeRows(unit, kReplyCodeEndRows);
    } else {
        errorRequest(col(14), link.location() == kLocationAtRunTime ? 8031 : 9031,
                     {"QYZRTS-ERROR-REQUEST-BLOCK", "QYZPROGM"});
    }
    writeRows(unit, {{col(12), "ELSE"}, {col(14), "MOVE \"N\" TO QYZAPP-BAD-RESP"}, {col(12), "END-IF"}});
}

void genRemoteResults(ProgramCallPlace& place, const std::function<void()>& results) {
    codeLine(unit, __LINE__, col(12), "IF QYZAPP-BAD-RESP = \"N\"");
    {
        const IndentScope afterGoodLink = IndentScope::relative(2);
        if (hasRemoteReturn(place)) {
            codeLine(unit, __LINE__, col(12), "SET ADDRESS OF QYZCOMMAREA-REMOTE-RETURN");
            codeLine(unit, __LINE__, col(14), "TO ADDRESS OF KQFCOMMAREA(" + AString(place.remoteReturn) + ":1)");
            codeLine(unit, __LINE__, col(12), "IF QYZCOMMAREA-REMOTE-RETURN-DEC > ZERO");
            errorRequest(col(14), place.link.location() == kLocationAtRunTime ? 9173 : 173,
                         {"QYZRTS-ERROR-REQUEST-BLOCK", "QYZPROGM", "QYZCOMMAREA-REMOTE-RETURN-DATE",
                          "QYZCOMMAREA-REMOTE-RETURN-TIME"});
            writeRows(unit, {{col(14), "GO TO QYZTERMINATE"}, {col(12), "END-IF"}});
        }
        if (!place.link.convTableName().empty()) genRemoteConversion(place, false);
        results();
    }
    codeLine(unit, __LINE__, col(12), "END-IF");
}
