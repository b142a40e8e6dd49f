// CALL of a program or of one of the system's services.
#pragma once

#include <cstdint>

#include "platform/astring.h"
#include "services/sequence.h"
#include "statements/simple_operand.h"
#include "statements/statement.h"
#include "statements/statement_kinds.h"

class CallLink;
class Function_Node;

class Gex_CallStatement : public Gex_Statement {
public:
    Gex_CallStatement(std::uint32_t tree, ABoolean noSourceComment);
    GEX_STATEMENT_OPERATIONS

    // The argument analyses of phase 2; analyzePhase2 chooses one by the called name.
    void analyzeProgramCall();
    void analyzeCreatx();
    void analyzeAudit();
    void analyzeConvert();
    void analyzeHdbCall();

    // The writers generate chooses by the called name; the program CALL serves every other name.
    void genProgramCall(Gex_Appl& appl, const Gex_StmtBlock* block);
    void genAudit(Gex_Appl& appl, const Gex_StmtBlock* block);
    void genCreatx(Gex_Appl& appl, const Gex_StmtBlock* block);
    void genUxrNls(Gex_Appl& appl, const Gex_StmtBlock* block);
    void genUxrSvcs(Gex_Appl& appl, const Gex_StmtBlock* block);
    void genUxrMove(Gex_Appl& appl, const Gex_StmtBlock* block);
    void genCommit(Gex_Appl& appl, const Gex_StmtBlock* block);
    void genRollback(Gex_Appl& appl, const Gex_StmtBlock* block);
    void genConvert(Gex_Appl& appl, const Gex_StmtBlock* block);
    void genConnect(Gex_Appl& appl, const Gex_StmtBlock* block);
    void genPurge(Gex_Appl& appl, const Gex_StmtBlock* block);
    void genWait(Gex_Appl& appl, const Gex_StmtBlock* block);
    void genChart(Gex_Appl& appl, const Gex_StmtBlock* block);
    void genValidate10(Gex_Appl& appl, const Gex_StmtBlock* block);
    void genValidate11(Gex_Appl& appl, const Gex_StmtBlock* block);
    void genGenerate10(Gex_Appl& appl, const Gex_StmtBlock* block);
    void genGenerate11(Gex_Appl& appl, const Gex_StmtBlock* block);
    void genHdbCall(Gex_Appl& appl, const Gex_StmtBlock* block);

    AString name;                                  // the called name as written
    OwnedObjects<Stmt_SimpleOperand> arguments;    // in source order
    ABoolean noMaps = false;
    ABoolean reply = false;
    ABoolean nonGex = false;
    Function_Node* functionNode = nullptr;         // the Control record's function of that name, or null

    // The number of the last conversion item handed out in the run.
    static std::uint32_t conv_item_num;
};

// A call of a remote program whose data is converted: the conversion descriptors of the
// application program describe its arguments.
class RemoteCall {
public:
    // Appended to class_list.
    RemoteCall(CallLink* link, const AString& name, const OwnedObjects<Stmt_SimpleOperand>* arguments);
    RemoteCall(const RemoteCall&) = delete;
    RemoteCall& operator=(const RemoteCall&) = delete;

    static void deleteAll();

    CallLink* link;
    AString name;
    const OwnedObjects<Stmt_SimpleOperand>* arguments;

    static sequence class_list;

private:
    ListEntry<RemoteCall> entry_;
};
