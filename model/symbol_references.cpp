// Finding symbols by 4GL name and turning them into COBOL text: qualified references with
// subscripts, references inside the internal map structure, SQL indicators, CALL arguments
// and occurrence counts.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "model/base.h"
#include "model/items.h"
#include "model/literals.h"
#include "model/occurs_levels.h"
#include "services/condition.h"
#include "services/files.h"
#include "services/module.h"
#include "services/name_table.h"
#include "services/program_in_writing.h"
#include "services/run_statics.h"
#include "services/task_set.h"

namespace {
Module module("ZQNMBSYM", "A7");

// The record-item kinds whose unqualified names are found only in the application's records.
constexpr std::uint32_t kScopedItemKinds = SymLevel77WorkStor | SymRecordItem | SymHdbSegmentItem | SymSqlRowItem;

bool isScopedItem(const Gex_Symbol& symbol) { return (symbol.symbolType() & kScopedItemKinds) != 0; }

// The application whose maps are in view: the one being analysed or written; outside a
// generation (a Define task's common analysis) the one defined last.
const Gex_Appl* applicationInView() {
    const Gex_Appl* inWriting = applInWritingIfAny();
    return inWriting != nullptr ? inWriting : taskSet.lastAppl;
}

// The owner that a reference of the symbol names; a symbol without one cannot be referred to
// this way, which is reported instead of followed.
const Gex_Symbol& requiredOwner(const Gex_Symbol& symbol, int site, const char* what) {
    const Gex_Symbol* owner = symbol.owner();
    if (!owner) internalError(module, site, AString("No ") + what + " for " + symbol.gexName());
    return *owner;
}

// A map variable reached by its qualified name stays hidden when its map belongs to the
// application's help group and that group is not the application's own map group.
bool isHiddenHelpVariable(const Gex_Symbol& variable) {
    const Gex_Appl* appl = applicationInView();
    const Gex_Symbol* map = variable.owner();
    if (!appl || !map) return false;
    return map->isInHelpGroupOf(*appl) && !map->isInMapGroupOf(*appl);
}

// The tests of the global search beyond the kind and the name.
bool isGloballyVisible(const Gex_Symbol& symbol) {
    if (symbol.symbolType() == SymMap) {
        // Without an application being analysed or generated no map group is in view.
        const Gex_Appl* appl = applicationInView();
        return appl && symbol.isInMapGroupOf(*appl);
    }
    if (symbol.symbolType() == SymMapVariable) {
        const Gex_Symbol* map = symbol.owner();
        return map && map->hasHeaderByte();
    }
    if (isScopedItem(symbol)) {
        const Gex_Symbol* record = symbol.owner();
        return record && record->isInApplScope();
    }
    return true;
}

// The symbols by qualified 4GL name, in registry order. A symbol's qualified name is fixed by
// its first query, so the index takes in the registry only as far as the searches have walked
// it: each name is fixed when a walk from the head would have fixed it, and a name that cannot
// be made yet (an item not yet bound to its global item) fails the search that reaches it, as
// the walk would, and is tried again by the next one.
class FullNames {
public:
    template <class Accept>
    Gex_Symbol* first(const AString& fullName, Accept accept) {
        auto found = symbols_.find(fullName.str());
        if (found != symbols_.end())
            for (Gex_Symbol* symbol : found->second)
                if (accept(*symbol)) return symbol;
        if (next()) symbols_.reserve(static_cast<std::size_t>(Gex_Symbol::list_sym.count));
        for (const seqnode* node = next(); node; node = next()) {
            Gex_Symbol* symbol = objectOf<Gex_Symbol>(node);
            const AString& name = symbol->gexFullName();
            symbols_[name.str()].push_back(symbol);
            taken_ = node;
            if (name == fullName && accept(*symbol)) return symbol;
        }
        return nullptr;
    }
    void clear() {
        symbols_.clear();
        taken_ = nullptr;
    }

private:
    const seqnode* next() const { return taken_ ? taken_->next : Gex_Symbol::list_sym.first; }

    NameTable<std::vector<Gex_Symbol*>> symbols_;
    const seqnode* taken_ = nullptr;  // the last symbol taken in
};
RunStatic<FullNames> fullNames;

// An item not yet bound to its global item has no 4GL name yet: asking for it is an error.
bool hasName(const Gex_Symbol& symbol) {
    const auto* item = dynamic_cast<const Gex_Item*>(&symbol);
    return item == nullptr || item->pCore() != nullptr;
}

// The symbols by 4GL name for the global search, in registry order, taken in as far as the
// searches have walked the registry. The search's own tests (kind and visibility) change as
// the analysis goes on and are made at each search; a symbol's name does not change once it
// has one. A symbol without a name when it is taken in waits apart, in registry order: a search
// that passes it tests it as the walk would (its name is asked for only when it passes the
// other tests, which is the error of the walk for an unbound item), and one that finds it named
// moves it to the others.
class PlainNames {
public:
    template <class Accept>
    Gex_Symbol* first(const AString& name, Accept accept) {
        static const std::vector<Entry> none;
        auto found = named_.find(name.str());
        const std::vector<Entry>& candidates = found == named_.end() ? none : found->second;
        std::vector<std::size_t> nowNamed;
        Gex_Symbol* match = nullptr;
        std::size_t c = 0, w = 0;
        while (match == nullptr && (c < candidates.size() || w < waiting_.size())) {
            if (w == waiting_.size() || (c < candidates.size() && candidates[c].position < waiting_[w].position)) {
                if (accept(*candidates[c].symbol)) match = candidates[c].symbol;
                ++c;
                continue;
            }
            Gex_Symbol* symbol = waiting_[w].symbol;
            if (accept(*symbol) && symbol->gexName() == name) match = symbol;
            else if (hasName(*symbol)) nowNamed.push_back(w);
            ++w;
        }
        settle(nowNamed);
        if (match) return match;
        if (next()) named_.reserve(static_cast<std::size_t>(Gex_Symbol::list_sym.count));
        for (const seqnode* node = next(); node; node = next()) {
            Gex_Symbol* symbol = objectOf<Gex_Symbol>(node);
            taken_ = node;
            const Entry entry{++count_, symbol};
            if (!hasName(*symbol)) {
                waiting_.push_back(entry);
                if (accept(*symbol)) symbol->gexName();  // reports the unbound item
                continue;
            }
            named_[symbol->gexName().str()].push_back(entry);
            if (symbol->gexName() == name && accept(*symbol)) return symbol;
        }
        return nullptr;
    }
    void clear() {
        named_.clear();
        waiting_.clear();
        taken_ = nullptr;
        count_ = 0;
    }

private:
    struct Entry {
        std::uint64_t position;  // in the registry, from 1
        Gex_Symbol* symbol;
    };
    const seqnode* next() const { return taken_ ? taken_->next : Gex_Symbol::list_sym.first; }
    // Moves the waiting symbols at those places (ascending) to their names, in registry order.
    void settle(const std::vector<std::size_t>& places) {
        for (auto place = places.rbegin(); place != places.rend(); ++place) {
            const Entry entry = waiting_[*place];
            std::vector<Entry>& sameName = named_[entry.symbol->gexName().str()];
            auto at = std::upper_bound(sameName.begin(), sameName.end(), entry.position,
                                       [](std::uint64_t position, const Entry& e) { return position < e.position; });
            sameName.insert(at, entry);
            waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(*place));
        }
    }

    NameTable<std::vector<Entry>> named_;
    std::vector<Entry> waiting_;
    const seqnode* taken_ = nullptr;  // the last symbol taken in
    std::uint64_t count_ = 0;
};
RunStatic<PlainNames> plainNames;
}  // namespace

Gex_Symbol* Gex_Symbol::find(const AString& name, std::uint32_t kinds, const Gex_Symbol* scope) {
    if (name.indexOf('.')) return findByFullName(name);
    if (scope) {
        if (scope->symbolType() == SymMap) {
            if (Gex_Symbol* variable = scope->variableInScope(name)) return variable;
        } else if (Gex_Symbol* member = findByFullName(scope->gexName() + "." + name)) {
            return member;
        }
    }
    return plainNames->first(name, [kinds](const Gex_Symbol& symbol) {
        return (symbol.symbolType() & kinds) != 0 && isGloballyVisible(symbol);
    });
}

Gex_Symbol* Gex_Symbol::findByFullName(const AString& fullName) {
    return fullNames->first(fullName, [](const Gex_Symbol& symbol) {
        return !(symbol.symbolType() == SymMapVariable && isHiddenHelpVariable(symbol));
    });
}

Gex_Symbol* Gex_Symbol::findInScope(const AString& name, const Gex_Symbol* scope) {
    if (name.indexOf('.') || !scope) return findByFullName(name);
    if (scope->symbolType() == SymMap) {
        if (Gex_Symbol* variable = scope->variableInScope(name)) return variable;
        return findByFullName(name);
    }
    if (Gex_Symbol* member = findByFullName(scope->gexName() + "." + name)) return member;
    return findByFullName(name);
}

void Gex_Symbol::defaultSubscript(const Gex_Symbol*& subscript, ABoolean arraysToo) const {
    if (subscript) return;
    if (symbolType() == SymTableColumn || (arraysToo && totalOccurs() > 1)) subscript = Gex_LitNumeric::create("1");
}

AString Gex_Symbol::qualSymIndex(const Gex_Symbol* subscript) const {
    defaultSubscript(subscript, true);
    ZQN_TRACE(module, 4) << "qualSymIndex for type (" << static_cast<unsigned>(symbolType()) << ")" << std::endl;
    AString result = genFullName();
    if (subscript) result += AString(" (") + occurrenceSubscripts(*this, *subscript) + ")";
    ZQN_TRACE(module, 4) << "qualSymIndex returns (" << result << ")" << std::endl;
    return result;
}

AString Gex_Symbol::qualMapInternal(const Gex_Symbol* subscript) const {
    defaultSubscript(subscript, true);
    const Gex_Symbol& map = requiredOwner(*this, __LINE__, "map");
    AString result = genName() + " OF QYZIMAP-" + map.genName();
    if (subscript) result += AString("(") + subscript->genFullName() + ")";
    return result;
}

AString Gex_Symbol::qualSQLIndicator(const Gex_Symbol* subscript) const {
    const Gex_Symbol& record = requiredOwner(*this, __LINE__, "record");
    AString result = genName() + " OF QYZSQL-" + record.genName();
    result += subscript ? AString("-I(") + subscript->genFullName() + ")" : AString("-I");
    return result;
}

AString Gex_Symbol::parmSymIndex(const Gex_Symbol* subscript) const {
    // Both keywords take 13 columns, so that the references line up.
    AString result = symbolType() == SymLitSbcs ? "BY CONTENT   " : "BY REFERENCE ";
    result += genFullName();
    if (subscript) result += AString(" (") + occurrenceSubscripts(*this, *subscript) + ")";
    return result;
}

AString Gex_Symbol::getOccurs(ABoolean useVariableCount) const {
    if (symbolType() == SymTableColumn) {
        const Gex_Symbol& table = requiredOwner(*this, __LINE__, "table");
        return AString("QYZTBL-") + table.genName() + "-COUNT";
    }
    if (isScopedItem(*this) && useVariableCount && isRecordItemFlag()) {
        const Gex_Symbol& record = requiredOwner(*this, __LINE__, "record");
        if (const Gex_Symbol* count = record.numberOfOccurrencesItem())
            return count->genName() + " OF " + record.genName();
    }
    return AString(totalOccurs());
}
