/*
 * Makes statement groups from member definitions in caller memory and keeps them in a class list
 * ordered by name. The constructor fills the symbol and statement-block bases from the definition
 * and its body, then enters the group through groupOrder, which find also uses. The list and that
 * index describe the same groups and must change together, as they do on insertion and in
 * deleteAll.
 */
#include "model/statement_group.h"

#include <ostream>

#include "model/statement_group_definition.h"
#include "model/statement_member_definition.h"
#include "services/caller_lists.h"
#include "services/files.h"
#include "services/module.h"
#include "services/name_index.h"
#include "services/run_statics.h"

namespace {
Module module("ZQNMBSTG", "A2");

// Where a new group goes in the class list (by compareNames' order), and the first group of a name.
RunStatic<NameOrder<Gex_StmtGrp>> groupOrder;

StmtGrpBodyView bodyOf(const StatementMemberDefinitionView& definition) {
    return StmtGrpBodyView(callerImage(module), definition.body());
}
}  // namespace

sequence Gex_StmtGrp::class_list{};
std::uint32_t Gex_StmtGrp::stg_aliasNumber = 0;

namespace {
RunClassList statementGroupsForRun(Gex_StmtGrp::class_list, TeardownRank::statementGroups, &Gex_StmtGrp::deleteAll);
// Alias numbers are tied to the run with a starting value of 0, so numbering does not carry over
// from an earlier run.
RunValue statementGroupAliasesForRun(Gex_StmtGrp::stg_aliasNumber, 0);
}  // namespace

Gex_StmtGrp::Gex_StmtGrp(std::uint32_t memberDefinitionAddress)
    : Gex_StmtGrp(StatementMemberDefinitionView(callerImage(module), memberDefinitionAddress)) {}

Gex_StmtGrp::Gex_StmtGrp(const StatementMemberDefinitionView& definition)
    : Gex_AliasableSymbol(definition.name()),
      Gex_StmtBlock(definition.treeList(), bodyOf(definition).textLength(), bodyOf(definition).text(), 0, 0,
                    BlockStmtGroup),
      description(bodyOf(definition).description()),
      myMod(definition.date(), definition.time()) {
    // At this point the virtual calls inside dump reach this class's own versions, even while an
    // object of a derived class is being built.
    if (Module::tracing(6)) dump();
    // Comes last, so a group enters the list only after its name and block are complete.
    groupOrder->insert(class_list, gexName(), this);
}

// Takes pointers to list elements, hence the double indirection; the result is negative, zero or
// positive.
int Gex_StmtGrp::compareNames(Gex_StmtGrp* const* first, Gex_StmtGrp* const* second) {
    return (*first)->gexName().compare((*second)->gexName());
}

Gex_StmtGrp* Gex_StmtGrp::find(const AString& name) { return groupOrder->first(name); }

void Gex_StmtGrp::deleteAll() {
    deleteObjects<Gex_StmtGrp>(class_list);
    // The index refers to the groups just deleted; left filled, it would let find return a
    // dangling pointer.
    if (groupOrder.exists()) groupOrder->clear();
}

void Gex_StmtGrp::dump() const {
    ZQN_TRACE(module, 6) << "========" << "Gex_StmtGrp::dump()" << "========" << std::endl;
    // These values are built whatever the trace level, which is why the constructor tests the
    // level before calling.
    const struct {
        const char* label;
        AString value;
    } lines[] = {
        {"description", description},
        {"myMod.date", myMod.date},
        {"myMod.time", myMod.time},
        {"aliasPrefix", aliasPrefix()},
        {"maxNameLength", AString(maxNameLength())},
    };
    for (const auto& line : lines) ZQN_TRACE(module, 6) << line.label << "(" << line.value << ")" << std::endl;
}
