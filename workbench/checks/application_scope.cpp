// What the analysis of a generated application finds by an unqualified name, and the records
// its program declares. Every program of a run holds every process and statement group of the
// run, so the analysis reads their statements for each application it generates, and finds the
// items of a record there only when the record is in the application's scope: its
// working-storage record, a record that a process has as its object, an additional record, a
// record received as a call parameter, or a segment above a segment record that a process has as
// its object, on the path of the PCB of the application's PSB it calls through. A record
// that a called application of the run receives as a call parameter is marked as a parameter
// once for all the run's programs, and only a program that receives it declares it (in its
// linkage): no other finds it or its items. An item received as a call parameter (ITEM) is found
// only by the application that receives it. A map is found only in the application's map group,
// and an unqualified map variable only in a map of that group with a header byte. Items of level
// 77 outside working storage, table columns, tables and the other records are found from
// everywhere. An item member is no data of its own: it describes the items of records, tables
// and maps that bear its name, and is found only as one of those.
#include <algorithm>
#include <functional>

#include <nlohmann/json.hpp>

#include "workbench/checks/member_checks.h"
#include "workbench/checks/name_kinds.h"
#include "workbench/checks/pcb_index.h"

namespace {
// Record types by their numbers.
constexpr std::uint32_t kWorkingStorage = 3;
constexpr std::uint32_t kSegment = 5;
// Call parameter kinds by their numbers (any other is an item).
constexpr std::uint32_t kRecordParameter = 1;
constexpr std::uint32_t kMapParameter = 2;
// Application types by their numbers: the called ones.
constexpr std::uint32_t kCalled = 2;
constexpr std::uint32_t kCalledBatch = 3;

// The names of each name of the table put in byte order (by `less`), without repeats.
template <class Table, class Less = std::less<>>
void sortNames(Table& table, Less less = {}) {
    for (auto& [name, names] : table) {
        std::sort(names.begin(), names.end(), less);
        names.erase(std::unique(names.begin(), names.end()), names.end());
    }
}

std::uint32_t parameterKind(const DefinitionValue& parameter) {
    const std::optional<DefinitionValue> kind = parameter.member("kind");
    return kind ? kind->enumeration(callParameterKindNames()) : 0;
}


// The records an application receives as call parameters.
std::set<std::string> recordParametersOf(const DefinitionValue& application) {
    std::set<std::string> records;
    if (const std::optional<DefinitionValue> parameters = application.member("callParameters"))
        for (const DefinitionValue& parameter : parameters->elements())
            if (parameterKind(parameter) == kRecordParameter) records.insert(textOf(parameter.member("name")));
    return records;
}
// The record of the items the analysis makes itself.
const char* const kImplicitItemsRecord = "QYZIMPLICIT-ITEMS";

const DefinitionValue* namedIn(const std::vector<DefinitionValue>& list, const std::string& name) {
    for (const DefinitionValue& member : list)
        if (textOf(member.member("name")) == name) return &member;
    return nullptr;
}

void addNames(const std::optional<DefinitionValue>& list, std::set<std::string>& names) {
    if (list)
        for (const DefinitionValue& element : list->elements()) names.insert(textOf(element.member("name")));
}

bool isLevel77(const DefinitionValue& item) {
    const std::optional<DefinitionValue> level = item.member("level");
    return level && level->json() == 77;
}

// A record takes its level-77 items only when it gives level77Items; without it they are no
// items of the record at all.
bool takesLevel77(const DefinitionValue& record) {
    const std::optional<DefinitionValue> flag = record.member("level77Items");
    return flag && flag->flag() != 0;
}

void addItemNames(const DefinitionValue& record, std::vector<std::string>& names) {
    const bool level77 = takesLevel77(record);
    if (const std::optional<DefinitionValue> items = record.member("items"))
        for (const DefinitionValue& item : items->elements())
            if (level77 || !isLevel77(item)) names.push_back(textOf(item.member("name")));
}

// The items of the record and of the records whose items it uses in turn (altSpecRecordName), in
// byte order without repeats; the first record of a name counts, as a search along the list finds it.
std::vector<std::string> sortedItemNamesOf(const DefinedMembers& members, const DefinitionValue& record) {
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (const DefinitionValue* at = &record; at != nullptr;) {
        if (!seen.insert(textOf(at->member("name"))).second) break;
        addItemNames(*at, names);
        at = members.record(textOf(at->member("altSpecRecordName")));
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}
}  // namespace

// Whether the application is a called one (CALLED or CALLEDBATCH).
bool isCalled(const DefinitionValue& application) {
    const std::optional<DefinitionValue> type = application.member("appType");
    const std::uint32_t number = type ? type->enumeration(appTypeNames()) : 0;
    return number == kCalled || number == kCalledBatch;
}

// The names an application receives as call parameters of kind ITEM (or of no kind), less the
// PCB masks and the PSB.
std::set<std::string> callItemsOf(const DefinitionValue& application) {
    std::set<std::string> items;
    if (const std::optional<DefinitionValue> parameters = application.member("callParameters"))
        for (const DefinitionValue& parameter : parameters->elements()) {
            const std::string name = textOf(parameter.member("name"));
            const std::uint32_t kind = parameterKind(parameter);
            if (kind != kRecordParameter && kind != kMapParameter && name.compare(0, 8, "QYZDLPCB") != 0 &&
                name.compare(0, 8, "QYZDLPSB") != 0)
                items.insert(name);
        }
    return items;
}

std::set<std::string> itemNamesOf(const DefinedMembers& members, const DefinitionValue& record) {
    const std::vector<std::string> names = sortedItemNamesOf(members, record);
    return {names.begin(), names.end()};
}

NameScopes::NameScopes(const DefinedMembers& members) : members_(members) {
    for (const DefinitionValue& record : members.records) {
        const std::string name = textOf(record.member("name"));
        const std::string* held = &records_.tryEmplace(name).first->first;
        if (isSqlRowRecord(record)) sqlRowRecords_.tryEmplace(name);
        const bool workingStorage = recordTypeOf(record) == kWorkingStorage;
        const std::vector<std::string> items = sortedItemNamesOf(members, record);
        for (const std::string& item : items) owners_[item].push_back(held);
        if (!workingStorage && takesLevel77(record))
            if (const std::optional<DefinitionValue> own = record.member("items"))
                for (const DefinitionValue& item : own->elements())
                    if (isLevel77(item)) everywhere_.tryEmplace(textOf(item.member("name")));
        holdAll(name, items);
    }
    for (const DefinitionValue& table : members.tables) {
        everywhere_.tryEmplace(textOf(table.member("name")));
        std::set<std::string> columns;
        addNames(table.member("columns"), columns);
        for (const std::string& column : columns) everywhere_.tryEmplace(column);
        holdAll(textOf(table.member("name")), columns);
    }
    for (const DefinitionValue& item : members.items) itemMembers_.tryEmplace(textOf(item.member("name")));
    for (const DefinitionValue& application : members.applications) {
        for (const std::string& item : callItemsOf(application))
            callItems_[item].push_back(textOf(application.member("name")));
        if (isCalled(application))
            for (const std::string& record : recordParametersOf(application))
                calledParameters_[record].push_back(textOf(application.member("name")));
    }
    for (const DefinitionValue& map : members.maps) {
        const std::string name = textOf(map.member("name"));
        mapGroups_[name].push_back(textOf(map.member("group")));
        const std::optional<DefinitionValue> header = map.member("headerByte");
        std::set<std::string> variables;
        if (const std::optional<DefinitionValue> fields = map.member("fields"))
            for (const DefinitionValue& field : fields->elements())
                if (const std::optional<DefinitionValue> variable = field.member("variable"))
                    variables.insert(textOf(variable->member("name")));
        for (const std::string& variable : variables) {
            variableMaps_[variable].push_back(name);
            if (header && header->number() != 0) headerVariables_[variable].push_back(name);
        }
        holdAll(name, variables);
    }
    for (NameSets* table :
         {&callItems_, &calledParameters_, &variableMaps_, &headerVariables_, &mapGroups_, &contents_})
        sortNames(*table);
    // A record's name is held once (by records_): two owners are one record where they point alike.
    sortNames(owners_, [](const std::string* a, const std::string* b) { return *a < *b; });
    for (const std::string& application : members.generatedApplications)
        if (const DefinitionValue* member = namedIn(members.applications, application))
            scopes_.push_back(scopeOf(*member));
}

ApplicationScope NameScopes::scopeOf(const DefinitionValue& application) const {
    ApplicationScope scope{textOf(application.member("name")), textOf(application.member("mapGroupName")), {}, {}, {}};
    scope.records.insert(kImplicitItemsRecord);
    scope.records.insert(textOf(application.member("workStorName")));
    if (const std::optional<DefinitionValue> list = application.member("additionalMembers"))
        for (const DefinitionValue& additional : list->elements()) {
            const std::optional<DefinitionValue> kind = additional.member("kind");
            if (!kind || kind->enumeration(additionalMemberKindNames()) != 1)
                scope.records.insert(textOf(additional.member("name")));
        }
    scope.items = callItemsOf(application);
    if (const std::optional<DefinitionValue> list = application.member("callParameters"))
        for (const DefinitionValue& parameter : list->elements())
            if (scope.items.count(textOf(parameter.member("name"))) == 0)
                scope.records.insert(textOf(parameter.member("name")));
    // A process's object is a map when the application's map group has a map of that name. The
    // segments above a segment record that a process reaches through a PCB of the application's
    // PSB are process objects too.
    const DefinitionValue* psb = members_.psb(textOf(application.member("psbName")));
    PcbIndex pcbs;
    for (const DefinitionValue& process : members_.processes) {
        const std::string object = textOf(process.member("procObjectName"));
        if (isMapOf(scope, object)) continue;
        scope.records.insert(object);
        const std::optional<DefinitionValue> reference = process.member("dbReference");
        const DefinitionValue* record = members_.record(object);
        if (psb == nullptr || !reference || record == nullptr || recordTypeOf(*record) != kSegment) continue;
        for (std::string& parent : pcbs.parentSegments(members_, *psb, textOf(reference->member("dbName")), object))
            scope.records.insert(std::move(parent));
    }
    // A called application's parameter record is declared by the programs that receive it alone.
    const std::set<std::string> own = recordParametersOf(application);
    for (const auto& [record, receivers] : calledParameters_)
        if (own.count(record) == 0) scope.records.erase(record);
    // An SQL row record is declared only by the programs whose scope it is in: a process's object,
    // an additional member or a call parameter of the application.
    for (const auto& [record, unused] : records_)
        if ((calledParameters_.count(record) == 0 || own.count(record) != 0) &&
            (sqlRowRecords_.count(record) == 0 || scope.records.count(record) != 0))
            scope.declared.insert(record);
    return scope;
}

bool NameScopes::isMapOf(const ApplicationScope& scope, const std::string& name) const {
    return !scope.mapGroup.empty() && isMapOfGroup(name, scope.mapGroup);
}

bool NameScopes::isMapOfGroup(const std::string& map, const std::string& group) const {
    const auto groups = mapGroups_.find(map);
    return groups != mapGroups_.end() && std::binary_search(groups->second.begin(), groups->second.end(), group);
}

bool NameScopes::finds(const ApplicationScope& scope, const std::string& name) const {
    if (everywhere_.count(name) != 0 || isMapOf(scope, name) || scope.declared.count(name) != 0 ||
        scope.items.count(name) != 0)
        return true;
    if (const auto maps = headerVariables_.find(name); maps != headerVariables_.end())
        for (const std::string& map : maps->second)
            if (isMapOf(scope, map)) return true;
    const auto owners = owners_.find(name);
    if (owners == owners_.end()) return false;
    for (const std::string* owner : owners->second)
        if (scope.records.count(*owner) != 0) return true;
    return false;
}

std::string NameScopes::whyNotFound(const ApplicationScope& scope, const std::string& name) const {
    std::string owners;
    const auto add = [&](const std::vector<std::string>& names, const char* what) {
        for (const std::string& owner : names) owners += std::string(owners.empty() ? "" : ", ") + what + owner;
    };
    if (records_.count(name) != 0) owners += "a record";
    if (const auto found = calledParameters_.find(name); found != calledParameters_.end())
        add(found->second, "the call parameter of the called application ");
    if (const auto found = owners_.find(name); found != owners_.end())
        for (const std::string* owner : found->second) add({*owner}, "an item of record ");
    if (const auto found = callItems_.find(name); found != callItems_.end())
        add(found->second, "an ITEM call parameter of application ");
    if (const auto found = variableMaps_.find(name); found != variableMaps_.end())
        add(found->second, "a variable of map ");
    if (const auto found = mapGroups_.find(name); found != mapGroups_.end()) owners += "a map of map group " + *found->second.begin();
    if (itemMembers_.count(name) != 0)
        owners += std::string(owners.empty() ? "" : ", ") + "an item member that none of the application's records uses";
    if (owners.empty())
        return "which no record, map or table holds (a record without level77Items has no level-77 items)";
    return owners + ", which application " + scope.name + " does not reach by that name (its program holds every " +
           "process and statement group of the run): the items it finds are those of its workStorName, process " +
           "objects (and the segments above a segment object on the path of the PCB of its psbName that the " +
           "process's dbReference names), additionalMembers and callParameters; a called application's parameter record is declared only by " +
           "the programs that receive it; its maps, and the variables it finds of those with a headerByte, are those " +
           "of its mapGroupName, and a variable of a map without a headerByte is named MAP.VARIABLE";
}

template <class Names>
void NameScopes::holdAll(const std::string& container, const Names& names) {
    std::vector<std::string>& held = contents_[container];
    held.insert(held.end(), names.begin(), names.end());
}

bool NameScopes::holds(const std::string& container, const std::string& name) const {
    const auto held = contents_.find(container);
    return held != contents_.end() && std::binary_search(held->second.begin(), held->second.end(), name);
}

bool NameScopes::isContainer(const std::string& name) const { return contents_.count(name) != 0; }

const std::vector<const std::string*>& NameScopes::ownersOf(const std::string& item) const {
    static const std::vector<const std::string*> kNone;
    const auto found = owners_.find(item);
    return found == owners_.end() ? kNone : found->second;
}
