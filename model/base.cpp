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

namespace {
std::uint64_t aliasablesRemoved = 0;
std::uint64_t symbolsRemoved = 0;
}  // namespace

Gex_AliasableObject::~Gex_AliasableObject() {
    ++aliasablesRemoved;
    if (registryIndexes.exists()) registryIndexes->aliasables.remove(Gex_Object::name(), this);
}

std::uint64_t Gex_AliasableObject::removedCount() { return aliasablesRemoved; }

Gex_Symbol::~Gex_Symbol() { ++symbolsRemoved; }

std::uint64_t Gex_Symbol::removedCount() { return symbolsRemoved; }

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

namespace {
// How far the stored references of the run's symbols are built. A reference is built of generated
// names, which only the naming pass gives, to the objects made since the pass before: the
// references built after an earlier pass still hold, but for a destination word's, which names
// the file of its name (a file may come with a later Control task).
struct GenFullNamesBuilt {
    std::int32_t upTo = 0;      // the symbols of list_sym built
    std::uint64_t removed = 0;  // the symbols destroyed in the run then
};
GenFullNamesBuilt genFullNamesBuilt;
RunReset<GenFullNamesBuilt> genFullNamesBuiltReset(genFullNamesBuilt);
}  // namespace

void Gex_Symbol::rebuildGenFullNames() {
    seqnode* from = list_sym.elementAtPosition(genFullNamesBuilt.upTo + 1);
    // A symbol destroyed, or a new file, and every reference is built again.
    bool all = genFullNamesBuilt.removed != symbolsRemoved;
    for (seqnode* node = from; node && !all; node = node->next)
        all = objectOf<Gex_Symbol>(node)->symbolType() == SymFile;
    if (all) from = list_sym.first;
    for (seqnode* node = from; node; node = node->next) {
        Gex_Symbol* symbol = objectOf<Gex_Symbol>(node);
        symbol->genFullName_ = symbol->buildGenFullName();
    }
    genFullNamesBuilt = {list_sym.count, symbolsRemoved};
}

