// The Define task: turns the caller's member definitions into the application model, one
// model object per member, in list order.
#include <optional>
#include <ostream>

#include "driver/member_definition.h"
#include "driver/tasks.h"
#include "driver/tasks_unit.h"
#include "model/application.h"
#include "model/items.h"
#include "model/map_definition.h"
#include "model/map_group.h"
#include "model/maps.h"
#include "model/processes.h"
#include "model/psb.h"
#include "model/records.h"
#include "model/statement_group.h"
#include "model/table.h"
#include "platform/system.h"
#include "services/caller_lists.h"
#include "services/condition.h"
#include "services/files.h"
#include "services/module.h"
#include "services/task_set.h"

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
// The member of the kind defined before under the definition's name, as a message names it;
// nothing when there is none.
using Earlier = std::optional<AString> (*)(std::uint32_t definition);

template <class T>
std::optional<AString> earlierNamed(std::uint32_t definition) {
    const AString name = MemberDefinitionView(callerImage(module), definition).name();
    if (T::find(name) == nullptr) return std::nullopt;
    return name;
}

// Maps of one name in different map groups are different maps.
std::optional<AString> earlierMap(std::uint32_t definition) {
    const MapDefinitionView map(callerImage(module), definition);
    if (Gex_Map::find(map.name(), map.groupName()) == nullptr) return std::nullopt;
    return map.name() + " in map group " + map.groupName();
}

struct MemberKind {
    std::uint8_t type;
    const char* what;   // the member kind in a trace line
    const char* named;  // the member kind in a message
    Create create;
    Earlier earlier;
};

constexpr MemberKind kMemberKinds[] = {
    {MemberDefinitionNodeView::kApplication, "Appl", "Application",
     [](std::uint32_t definition) {
         // With several application members the one defined last stays.
         taskSet.lastAppl = createAppl(definition);
     },
     earlierNamed<Gex_Appl>},
    {MemberDefinitionNodeView::kItem, "Item", "Item", [](std::uint32_t definition) { createItem(definition); },
     earlierNamed<Gex_Item>},
    {MemberDefinitionNodeView::kMap, "Map", "Map", [](std::uint32_t definition) { createMap(definition); }, earlierMap},
    {MemberDefinitionNodeView::kMapGroup, "MapGroup", "Map group",
     [](std::uint32_t definition) { createMapGroup(definition); }, earlierNamed<Gex_MapGroup>},
    {MemberDefinitionNodeView::kProcess, "Process", "Process",
     [](std::uint32_t definition) { createProcess(definition); }, earlierNamed<Gex_Process>},
    {MemberDefinitionNodeView::kPsb, "PSB", "PSB", [](std::uint32_t definition) { createPsb(definition); },
     earlierNamed<Gex_Psb>},
    {MemberDefinitionNodeView::kRecord, "Record", "Record", [](std::uint32_t definition) { createRecord(definition); },
     earlierNamed<Gex_Record>},
    {MemberDefinitionNodeView::kStmtGroup, "StmtGrp", "Statement group",
     [](std::uint32_t definition) { createStmtGrp(definition); }, earlierNamed<Gex_StmtGrp>},
    {MemberDefinitionNodeView::kTable, "Table", "Table", [](std::uint32_t definition) { createTable(definition); },
     earlierNamed<Gex_Table>},
};

const MemberKind* memberKind(std::uint8_t type) {
    for (const MemberKind& kind : kMemberKinds)
        if (kind.type == type) return &kind;
    return nullptr;
}

// A member defined a second time in a run, by a later Define request or later in the same
// list, would be written twice (its sections, its records) while every lookup finds the first
// one, so the run refuses it.
constexpr int kDefinedTwiceMessage = 90;

}  // namespace

void Task_Define::execute() {
    ZQN_TRACE(tasksUnit, 1) << "Task_Define::execute()" << std::endl;
    walkCallerList<MemberDefinitionNodeView>(tasksUnit, currentNode, "member definitions", [&](std::uint32_t node) {
        currentNode = node;
        MemberDefinitionNodeView member(callerImage(tasksUnit), node);
        const MemberKind* kind = memberKind(member.type());
        if (kind == nullptr) internalError(tasksUnit, __LINE__, "Undefined member type received");
        if (const std::optional<AString> name = kind->earlier(member.definition()))
            reportSevere(module, __LINE__, kDefinedTwiceMessage, {kind->named, *name});
        kind->create(member.definition());
        platform::noteProgress("defined member " + MemberDefinitionView(callerImage(module), member.definition()).name().str() +
                               " (" + kind->named + ")");
        ZQN_TRACE(tasksUnit, 5) << "Defined " << kind->what << " member" << std::endl;
    });
    currentNode = 0;
    platform::noteProgress("analysing the members defined");
    taskSet.doCommonAnalysis();
}
