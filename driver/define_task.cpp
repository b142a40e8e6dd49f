// The Define task: turns the caller's member definitions into the application model, one
// model object per member, in list order.
#include <ostream>

#include "driver/member_definition.h"
#include "driver/tasks.h"
#include "driver/task_set.h"
#include "driver/tasks_unit.h"
#include "model/application.h"
#include "model/items.h"
#include "model/map_group.h"
#include "model/maps.h"
#include "model/processes.h"
#include "model/psb.h"
#include "model/records.h"
#include "model/statement_group.h"
#include "model/table.h"
#include "services/caller_lists.h"
#include "services/condition.h"
#include "services/files.h"
#include "services/module.h"

namespace {
Module module("ZQNCLDEF", "A0");

// The creation functions, one per member type: each builds the object of its class from the
// definition record; the constructor files the object in its class list, which owns it.
Gex_Appl* createAppl(std::uint32_t definition) { return new Gex_Appl(definition); }
Gex_Item* createItem(std::uint32_t definition) { return new Gex_Item(definition); }
Gex_Map* createMap(std::uint32_t definition) { return new Gex_Map(definition); }
Gex_MapGroup* createMapGroup(std::uint32_t definition) { return new Gex_MapGroup(definition); }
Gex_Process* createProcess(std::uint32_t definition) { return new Gex_Process(definition); }
Gex_Psb* createPsb(std::uint32_t definition) { return new Gex_Psb(definition); }
Gex_Record* createRecord(std::uint32_t definition) { return new Gex_Record(definition); }
Gex_StmtGrp* createStmtGrp(std::uint32_t definition) { return new Gex_StmtGrp(definition); }
Gex_Table* createTable(std::uint32_t definition) { return new Gex_Table(definition); }

using Create = void (*)(std::uint32_t definition);

struct MemberKind {
    std::uint8_t type;
    const char* what;  // the member kind in a trace line or message
    Create create;
};

constexpr MemberKind kMemberKinds[] = {
    {MemberDefinitionNodeView::kApplication, "Appl",
     [](std::uint32_t definition) {
         // With several application members the one defined last stays.
         taskSet.lastAppl = createAppl(definition);
     }},
    {MemberDefinitionNodeView::kItem, "Item", [](std::uint32_t definition) { createItem(definition); }},
    {MemberDefinitionNodeView::kMap, "Map", [](std::uint32_t definition) { createMap(definition); }},
    {MemberDefinitionNodeView::kMapGroup, "MapGroup", [](std::uint32_t definition) { createMapGroup(definition); }},
    {MemberDefinitionNodeView::kProcess, "Process", [](std::uint32_t definition) { createProcess(definition); }},
    {MemberDefinitionNodeView::kPsb, "PSB", [](std::uint32_t definition) { createPsb(definition); }},
    {MemberDefinitionNodeView::kRecord, "Record", [](std::uint32_t definition) { createRecord(definition); }},
    {MemberDefinitionNodeView::kStmtGroup, "StmtGrp", [](std::uint32_t definition) { createStmtGrp(definition); }},
    {MemberDefinitionNodeView::kTable, "Table", [](std::uint32_t definition) { createTable(definition); }},
};

const MemberKind* memberKind(std::uint8_t type) {
    for (const MemberKind& kind : kMemberKinds)
        if (kind.type == type) return &kind;
    return nullptr;
}

}  // namespace

void Task_Define::execute() {
    ZQN_TRACE(tasksUnit, 1) << "Task_Define::execute()" << std::endl;
    walkCallerList<MemberDefinitionNodeView>(tasksUnit, currentNode, "member definitions", [&](std::uint32_t node) {
        currentNode = node;
        MemberDefinitionNodeView member(callerImage(tasksUnit), node);
        const MemberKind* kind = memberKind(member.type());
        if (kind == nullptr) internalError(tasksUnit, __LINE__, "Undefined member type received");
        kind->create(member.definition());
        ZQN_TRACE(tasksUnit, 5) << "Defined " << kind->what << " member" << std::endl;
    });
    currentNode = 0;
    taskSet.doCommonAnalysis();
}
