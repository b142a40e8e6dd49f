#include "model/base.h"

#include "services/name_index.h"
#include "services/run_statics.h"
#include "services/sosi.h"
#include "services/task_set.h"

namespace {
// The members and aliasable objects by 4GL name, for the lookups of the naming pass.
struct RegistryIndexes {
    NameIndex<Gex_Member> members;
    NameIndex<Gex_AliasableObject> aliasables;
};
RunStatic<RegistryIndexes> registryIndexes;

// All the objects go at the end of a run: the indexes are emptied at once, before any of them.
void emptyRegistryIndexes() {
    if (!registryIndexes.exists()) return;
    registryIndexes->members.clear();
    registryIndexes->aliasables.clear();
}
RunTeardown registryIndexesTeardown(TeardownRank::registryIndexes, &emptyRegistryIndexes);
}  // namespace

sequence Gex_Member::list_mbr{};
sequence Gex_AliasableObject::list_aob{};
std::uint32_t Gex_AliasableObject::aob_fillerNumber = 0;
sequence Gex_Symbol::list_sym{};

namespace {
// The registries link objects that their class lists own.
RunList membersForRun(Gex_Member::list_mbr);
RunList aliasablesForRun(Gex_AliasableObject::list_aob);
RunValue fillerNumberForRun(Gex_AliasableObject::aob_fillerNumber, 0);
RunList symbolsForRun(Gex_Symbol::list_sym);
}  // namespace

Gex_Member::Gex_Member(const AString& name) : Gex_Object(name), mbrEntry_(list_mbr, this) {
    registryIndexes->members.add(name, this);
}

// A member that goes (also one whose derived constructor failed) leaves the index with its list
// node, so that no lookup answers a freed object.
Gex_Member::~Gex_Member() {
    if (registryIndexes.exists()) registryIndexes->members.remove(Gex_Object::name(), this);
}

Gex_Member* Gex_Member::findByName(const AString& name) { return registryIndexes->members.first(name); }

AString Gex_Member::memberGenName() const {
    AString generated = insertSOSI(name());
    taskSet.changeNLSEnabled(generated);
    return generated;
}

Gex_AliasableObject::Gex_AliasableObject(const AString& name)
    : Gex_Object(name), genName_(name), aobEntry_(list_aob, this) {
    registryIndexes->aliasables.add(name, this);
}

Gex_AliasableObject::~Gex_AliasableObject() {
    if (registryIndexes.exists()) registryIndexes->aliasables.remove(Gex_Object::name(), this);
}

Gex_AliasableObject* Gex_AliasableObject::findByName(const AString& name) {
    return registryIndexes->aliasables.first(name);
}

Gex_Symbol::Gex_Symbol() : symEntry_(list_sym, this) {}

AString Gex_Symbol::genLengthOf(const Gex_Symbol* subscript) const {
    return AString("LENGTH OF ") + qualSymIndex(subscript);
}

const AString& Gex_Symbol::gexFullName() const {
    if (gexFullNameCache.empty()) gexFullNameCache = buildGexFullName();
    return gexFullNameCache;
}

void Gex_Symbol::rebuildGenFullNames() {
    for (Gex_Symbol* symbol : objects<Gex_Symbol>(list_sym)) symbol->genFullName_ = symbol->buildGenFullName();
}

