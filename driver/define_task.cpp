// The Define task: turns the caller's member definitions into the application model, one
// model object per member, in list order.
#include <ostream>

#include "driver/member_definition.h"
#include "driver/tasks.h"
#include "driver/tasks_unit.h"
#include "model/items.h"
#include "services/caller_lists.h"
#include "services/condition.h"
#include "services/files.h"
#include "services/module.h"

namespace {
Module module("ZQNCLDEF", "A0");

struct MemberKind {
    std::uint8_t type;
    const char* what;      // the member kind in a trace line or message
};

constexpr MemberKind kMemberKinds[] = {
    {MemberDefinitionNodeView::kApplication, "Appl"},    {MemberDefinitionNodeView::kItem, "Item"},
    {MemberDefinitionNodeView::kMap, "Map"},             {MemberDefinitionNodeView::kMapGroup, "MapGroup"},
    {MemberDefinitionNodeView::kProcess, "Process"},     {MemberDefinitionNodeView::kPsb, "PSB"},
    {MemberDefinitionNodeView::kRecord, "Record"},       {MemberDefinitionNodeView::kStmtGroup, "StmtGrp"},
    {MemberDefinitionNodeView::kTable, "Table"},
};

const MemberKind* memberKind(std::uint8_t type) {
    for (const MemberKind& kind : kMemberKinds)
        if (kind.type == type) return &kind;
    return nullptr;
}

// The creation function of item members.
Gex_Item* createItem(std::uint32_t definition) { return new Gex_Item(definition); }

// Members of the kinds whose model classes come later are refused, naming the member, rather
// than silently left out of the model.
[[noreturn]] void refuseMember(const MemberKind& kind, std::uint32_t definition) {
    const AString name = MemberDefinitionView(callerImage(module), definition).name();
    internalError(module, 2, AString(kind.what) + " member " + name + " is not supported yet");
}
}  // namespace

void Task_Define::execute() {
    ZQN_TRACE(tasksUnit, 1) << "Task_Define::execute()" << std::endl;
    walkCallerList<MemberDefinitionNodeView>(tasksUnit, currentNode, "member definitions", [&](std::uint32_t node) {
        currentNode = node;
        MemberDefinitionNodeView member(callerImage(tasksUnit), node);
        const MemberKind* kind = memberKind(member.type());
        if (kind == nullptr) internalError(tasksUnit, 1, "Undefined member type received");
        if (kind->type != MemberDefinitionNodeView::kItem) refuseMember(*kind, member.definition());
        createItem(member.definition());
        ZQN_TRACE(tasksUnit, 5) << "Defined " << kind->what << " member" << std::endl;
    });
    currentNode = 0;
}
