/*
 * Fills the data that items have in common from an ItemDefinition and joins it to a named object,
 * either a plain one or one that can be given an alias. Both derived constructors hand the name to
 * the object base and the definition to Gex_ItemCore, so the item values are set in one place.
 */
#include "model/item_cores.h"

#include <ostream>

#include "services/condition.h"
#include "services/files.h"
#include "services/module.h"
#include "services/run_statics.h"
#include "services/task_set.h"

namespace {
Module module("ZQNMBICO", "A0");

void dumpLine(const char* label, const AString& value) {
    ZQN_TRACE(module, 6) << label << "(" << value << ")" << std::endl;
}
}  // namespace

std::uint32_t Gex_AliasableItemCore::_aliasNumber = 0;

namespace {
RunValue itemAliasesForRun(Gex_AliasableItemCore::_aliasNumber, 0);
}  // namespace

Gex_ItemCore::Gex_ItemCore(const ItemDefinition& definition, unsigned char scope)
    : dataType(definition.dataType),
      scope(scope),
      bytes(definition.bytes),
      decimals(definition.decimals),
      evenSql(definition.evenSql),
      hasDescription(!definition.description.empty()),
      description(definition.description) {
    // Runs after the initialisers, so the trace shows the finished values.
    if (Module::tracing(6)) dump();
}

void Gex_ItemCore::dump() const {
    ZQN_TRACE(module, 6) << "========" << "Gex_ItemCore::dump()" << "========" << std::endl;
    dumpLine("dataType", AString(static_cast<unsigned>(dataType)));
    dumpLine("bytes", AString(bytes));
    dumpLine("decimals", AString(decimals));
    dumpLine("evenSql", AString(evenSql ? "1" : "0"));
    dumpLine("description", description);
    // The cast turns the byte into a number, the form AString writes as digits.
    dumpLine("scope", AString(static_cast<unsigned>(scope)));
}

Gex_PlainItemCore::Gex_PlainItemCore(const AString& name, const ItemDefinition& definition, unsigned char scope)
    : Gex_Object(name), Gex_ItemCore(definition, scope) {}

Gex_AliasableItemCore::Gex_AliasableItemCore(const AString& name, const ItemDefinition& definition,
                                             unsigned char scope)
    : Gex_AliasableObject(name), Gex_ItemCore(definition, scope) {}

// The base is named explicitly because an unqualified call would call this function again.
void Gex_AliasableItemCore::genAliasComment() const { Gex_AliasableObject::genAliasComment(); }

// The answer holds for the whole run, not for the single item: one SQL clause anywhere rules such
// names out.
ABoolean Gex_AliasableItemCore::allowsDbcsName() const { return !taskSet.isAnySqlClause; }

void Gex_AliasableItemCore::reportAlias() const { report(module, 1, 56, kSevInfo, {name(), genName_}); }
