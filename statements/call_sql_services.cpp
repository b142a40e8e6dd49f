// The CALLs of the services that write more than one request: the connect to an SQL database in
// the forms the target's database manager accepts, and the conversion of a record, map or item
// between the local and the remote representation through the run-time conversion service.
#include <vector>

#include "model/application.h"
#include "model/items.h"
#include "model/maps.h"
#include "model/records.h"
#include "services/condition.h"
#include "services/enums.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/target_set.h"
#include "services/task_set.h"
#include "statements/call_statement.h"
#include "statements/call_units.h"
#include "statements/simple_operand.h"

namespace {
// Binds a reference only, so it does not matter whether callGenerationUnit, which
// call_statement.cpp defines, has been constructed by then.
Module& unit = callGenerationUnit;

// The systems that connect in three forms (none, user and password, server) and then split the
// name the database reports into user and database.
constexpr TargetSet kThreeFormTargets = Targets::hxb | Targets::zv;
// The rows of kServerConnect tagged with this set and those tagged dkwtxmr are alternative
// endings, and each ending closes the open IFs itself. A target must therefore fall in just one of
// the two sets, or the generated END-IFs would be doubled or missing.
constexpr TargetSet kOtherConnectTargets = Targets::all - kThreeFormTargets - Targets::dkwtxmr;

// Blank fields choose the branch at run time: {a1} and {a3} blank connect to the default, {a1}
// alone gives user and password, {a3} alone the server, and both give all three. The password {a2}
// is never tested. The SQL names only QYZSQL- fields, so the operands are moved there first, and
// one PERFORM after the last END-IF serves all branches.
const Row kThreeFormConnect[] = {
    {col(12), "IF {a3} = SPACES AND"},
    {col(15), "{a1} = SPACES"},
    {col(14), "EXEC SQL CONNECT"},
    {col(14), "END-EXEC"},
    {col(12), "ELSE"},
    {col(14), "IF {a3} = SPACES"},
    {col(16), "MOVE {a1} TO QYZSQL-USERID"},
    {col(16), "MOVE {a2} TO QYZSQL-PASSWORD"},
    {col(16), "EXEC SQL CONNECT :QYZSQL-USERID IDENTIFIED BY :QYZSQL-PASSWORD"},
    {col(16), "END-EXEC"},
    {col(14), "ELSE"},
    {col(16), "IF {a1} = SPACES"},
    {col(18), "MOVE {a3} TO QYZSQL-SERVERNAME"},
    {col(18), "EXEC SQL CONNECT TO :QYZSQL-SERVERNAME"},
    {col(18), "END-EXEC"},
    {col(16), "ELSE"},
    {col(18), "MOVE {a1} TO QYZSQL-USERID"},
    {col(18), "MOVE {a2} TO QYZSQL-PASSWORD"},
    {col(18), "MOVE {a3} TO QYZSQL-SERVERNAME"},
    {col(18), "EXEC SQL CONNECT :QYZSQL-USERID IDENTIFIED BY :QYZSQL-PASSWORD"},
    {col(23), "TO :QYZSQL-SERVERNAME"},
    {col(18), "END-EXEC"},
    {col(16), "END-IF"},
    {col(14), "END-IF"},
    {col(12), "END-IF"},
    {col(12), "PERFORM QYZSQL-ERROR-ROUTINE"},
};

// Elsewhere: a blank name connects to the default, "RESET" resets the connection, and any other
// name is a server, which DKWTXMR's services start as a database.
const Row kServerConnect[] = {
    {col(12), "IF {a3} = SPACES"},
    {col(14), "EXEC SQL CONNECT"},
    {col(14), "END-EXEC"},
    {Targets::dkwtxmr, 0, col(14), "PERFORM QYZSQL-ERROR-ROUTINE"},
    {col(12), "ELSE"},
    {col(14), "IF {a3} = \"RESET\""},
    {col(16), "EXEC SQL CONNECT RESET"},
    {col(16), "END-EXEC"},
    {Targets::dkwtxmr, 0, col(16), "PERFORM QYZSQL-ERROR-ROUTINE"},
    {Targets::dkwtxmr, 0, col(14), "END-IF"},
    {Targets::dkwtxmr, 0, col(14), "MOVE {a3} TO QYZRTS-SQL-SDB"},
    {Targets::dkwtxmr, 0, col(14), "MOVE QYZRTS-START-DBM TO QYZRTS-SVCS-NUM"},
    {Targets::dkwtxmr, 0, col(14), "CALL {services} USING QYZRTS-CONTROL-BLOCK"},
    {Targets::dkwtxmr, 0, col(37), "QYZRTS-REQUEST-BLOCK"},
    {Targets::dkwtxmr, 0, col(14), "MOVE QYZSQLCA TO SQLCA"},
    {Targets::dkwtxmr, 0, col(14), "MOVE 0 TO QYZRTS-SQLERR-STATUS"},
    {Targets::dkwtxmr, 0, col(12), "END-IF"},
    {kOtherConnectTargets, 0, col(14), "ELSE"},
    {kOtherConnectTargets, 0, col(16), "MOVE {a3} TO QYZSQL-SERVERNAME"},
    {kOtherConnectTargets, 0, col(16), "EXEC SQL CONNECT TO :QYZSQL-SERVERNAME"},
    {kOtherConnectTargets, 0, col(16), "END-EXEC"},
    {kOtherConnectTargets, 0, col(14), "END-IF"},
    {kOtherConnectTargets, 0, col(12), "END-IF"},
    {kOtherConnectTargets, 0, col(12), "PERFORM QYZSQL-ERROR-ROUTINE"},
};

// The test of the status keeps the caller's two fields unchanged when the connect failed, so these
// rows must follow the connect rows.
const Row kProductLevel[] = {
    {col(12), "IF QYZRTS-SQLERR-STATUS = ZERO"},
    {col(14), "MOVE QYZSQRPP TO {a4}"},
    {col(14), "MOVE QYZSQRVM TO {a5}"},
    {col(12), "END-IF"},
};

// The database reports "user" HIGH-VALUE "database" in its message tokens after a connect to
// the default; the caller's blank fields receive the two.
const Row kNameSplit[] = {
    {col(12), "IF QYZRTS-SQLERR-STATUS = ZERO"},
    {col(13), "IF {a3} = SPACES AND"},
    {col(16), "{a1} = SPACES"},
    {col(14), "SET QYZSQSUB TO 1"},
    {col(14), "SEARCH QYZSQRET VARYING QYZSQSUB WHEN QYZSQRET(QYZSQSUB)"},
    {col(17), "IS EQUAL TO HIGH-VALUE"},
    {col(15), "SET QYZSQL-USRLEN TO QYZSQSUB"},
    {col(15), "SUBTRACT 1 FROM QYZSQL-USRLEN"},
    {col(15), "MOVE QYZSQRRM(1:QYZSQL-USRLEN) TO {a1}"},
    {col(14), "END-SEARCH"},
    {col(14), "ADD 2 TO QYZSQL-USRLEN"},
    {col(14), "COMPUTE QYZSQL-DBNLEN = QYZSQRRL - QYZSQL-USRLEN"},
    {col(14), "MOVE QYZSQRRM(QYZSQL-USRLEN: QYZSQL-DBNLEN) TO"},
    {col(18), "{a3}"},
    {col(13), "ELSE"},
    {col(14), "MOVE \"Y\" TO QYZRTS-SQL-CONNECT-SW"},
    {col(13), "END-IF"},
    {col(12), "END-IF"},
};

// Keeps source order and counts from 0, while callArgument counts from 1: list[3] here is argument
// 4 there. The pointers stay owned by the statement.
std::vector<const Stmt_SimpleOperand*> argumentsOf(const Gex_CallStatement& call) {
    std::vector<const Stmt_SimpleOperand*> list;
    for (const Stmt_SimpleOperand* argument : objects<Stmt_SimpleOperand>(call.arguments)) list.push_back(argument);
    return list;
}
}  // namespace

// The first three arguments are required. They are fetched before the first line is written, so a
// missing one is reported by callArgument before any of the connect is generated.
void Gex_CallStatement::genConnect(Gex_Appl&, const Gex_StmtBlock* block) {
    const AString a1 = callArgument(*this, 1).genFullName();
    const AString a2 = callArgument(*this, 2).genFullName();
    const AString a3 = callArgument(*this, 3).genFullName();
    genRequestNaming(*this, block);
    codeLine(unit, __LINE__, col(12), "MOVE \"CONNECT \" TO QYZRTS-SQL-COMMAND");
    genReplyCode(*this);
    const bool threeForms = kThreeFormTargets.hasRunTarget();
    // The program name carries its own quotes because the DKWTXMR rows write it as the literal of
    // a CALL. Those rows spell out that CALL themselves since it stands inside the nested IF.
    const Fill names[] = {{"a1", a1}, {"a2", a2}, {"a3", a3}, {"services", "\"" + taskSet.uxrSVC + "\""}};
    if (threeForms)
        writeRows(unit, kThreeFormConnect, names);
    else
        writeRows(unit, kServerConnect, names);
    const std::vector<const Stmt_SimpleOperand*> list = argumentsOf(*this);
    // The fourth and fifth arguments count only as a pair: with four, the fourth is ignored.
    if (list.size() >= 5) {
        const Fill fields[] = {{"a4", list[3]->genFullName()}, {"a5", list[4]->genFullName()}};
        writeRows(unit, kProductLevel, fields);
    }
    // The split repeats the test for blank {a1} and {a3} that chose the default connect, so no row
    // before it may fill those fields. If HIGH-VALUE is found at position 4, the user length is 4
    // - 1 = 3 and the first three characters go to {a1}.
    if (threeForms) writeRows(unit, kNameSplit, names);
}

// Argument 1 is the data, converted in place; argument 2, the direction, and argument 3, the
// table, may be omitted. All request fields have to be set before genServicesCall, and the lines
// after it bring results back to where the program keeps them.
void Gex_CallStatement::genConvert(Gex_Appl&, const Gex_StmtBlock* block) {
    const Stmt_SimpleOperand& data = callArgument(*this, 1);
    Gex_Symbol& symbol = *data.symbol;
    const std::uint32_t kind = symbol.symbolType();
    Gex_Map* map = kind == SymMap ? static_cast<Gex_Map*>(&symbol) : nullptr;
    genRequestNaming(*this, block);
    genReplyCode(*this);
    // Pairs with moveDataFromCall at the end: the map's data has to be moved before the request
    // and fetched again after it.
    if (map != nullptr) map->moveDataToCall();
    codeLine(unit, __LINE__, col(12), "MOVE QYZRTS-CONVERT TO QYZRTS-CVT-SVCS-NUM");
    const std::vector<const Stmt_SimpleOperand*> list = argumentsOf(*this);
    // The direction is settled at generation time from the operand's text, quotes included. Only a
    // missing argument or the literal "R" means remote to local; an item that holds R at run time
    // still gives local to remote.
    const bool toLocal = list.size() < 2 || list[1]->symbol->genFullName() == "\"R\"";
    codeLine(unit, __LINE__, col(12),
             toLocal ? "SET QYZRTS-CVT-REMOTE-TO-LOCAL TO TRUE" : "SET QYZRTS-CVT-LOCAL-TO-REMOTE TO TRUE");
    // The inner quotes are part of the value, so without a third argument the line reads MOVE "*"
    // TO QYZRTS-CVT-TABLE-NAME.
    AString table = "\"*\"";
    if (list.size() >= 3) table = list[2]->symbol->gexName() == "QYZCONVT" ? AString("QYZCONVT") : list[2]->symbol->genName();
    codeLine(unit, __LINE__, col(12), "MOVE " + table + " TO QYZRTS-CVT-TABLE-NAME");

    // A record whose length lies in another record's item hands the service that length.
    const Gex_Record* record = kind == SymRecord ? static_cast<const Gex_Record*>(&symbol) : nullptr;
    // Stays null for data that is no record, for a record without a length item, and for one whose
    // length item lies in the record itself; then neither length move is written.
    const Gex_Symbol* length =
        record != nullptr && record->varLengthItem != nullptr && !record->isVarLengthInRecord() ? record->varLengthItem : nullptr;
    if (length != nullptr)
        codeLine(unit, __LINE__, col(12), "MOVE " + length->genFullName() + " TO QYZCNV-" + record->genName() + "-LL");

    // An item is described by number, so number 7 gives QYZBDESC-7; other data is described by its
    // full name. The number is only read here and must already have been assigned.
    const AString descriptor = isConvertedItemKind(kind) ? "QYZBDESC-" + AString(static_cast<const Gex_ItemInstance&>(symbol).qyzconvItemNum)
                                                         : "QYZBDESC-" + symbol.genFullName();
    genServicesCall({"QYZRTS-CVT-REQUEST-BLOCK", descriptor, data.genFullName()});

    // The length may differ after the conversion, so it is copied back from the same -LL field.
    // The sign fixup follows that MOVE because it applies to the value just stored, and only an
    // item instance has one.
    if (length != nullptr) {
        codeLine(unit, __LINE__, col(12), "MOVE QYZCNV-" + record->genName() + "-LL TO " + length->genFullName());
        if (const auto* item = dynamic_cast<const Gex_ItemInstance*>(length)) item->genSignFixup(AString());
    }
    if (map != nullptr) map->moveDataFromCall();
}
