#include "workbench/checks/member_checks.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <iterator>

#include <nlohmann/json.hpp>

#include "workbench/reader/enumeration_names.h"
#include "workbench/checks/name_kinds.h"
#include "workbench/checks/statement_lists.h"

namespace {
// The member of the kind and name defined before this one, or null: for a map, one of the same
// map group (a map of that name in another group is another map).
const DefinitionValue* definedBefore(const DefinedMembers& members, const std::string& kind, const std::string& name,
                                     const std::vector<DefinitionValue>& list, const DefinitionValue& member) {
    const auto byKind = members.index.find(kind);
    if (byKind == members.index.end()) return nullptr;
    const auto defined = byKind->second.find(name);
    if (defined == byKind->second.end()) return nullptr;
    if (kind != "map") return &list[defined->second.front()];
    const std::string& group = textOf(member.member("group"));
    for (std::size_t at : defined->second)
        if (textOf(list[at].member("group")) == group) return &list[at];
    return nullptr;
}

// A member kind as a message names it.
std::string memberNoun(const std::string& kind) {
    if (kind == "mapGroup") return "map group";
    if (kind == "stmtGroup") return "statement group";
    if (kind == "psb") return "PSB";
    return kind;
}

void collect(const DefinitionValue& define, DefinedMembers& members) {
    const std::optional<DefinitionValue> list = define.member("members");
    if (!list) return;
    const std::pair<const char*, std::vector<DefinitionValue>*> kept[] = {
        {"application", &members.applications},
        {"map", &members.maps},
        {"mapGroup", &members.mapGroups},
        {"table", &members.tables},
        {"item", &members.items},
        {"record", &members.records},
        {"process", &members.processes},
        {"stmtGroup", &members.statementGroups},
        {"psb", &members.psbs},
    };
    for (const DefinitionValue& element : list->elements()) {
        const std::string kind = element.json().begin().key();
        const DefinitionValue member = *element.member(kind);
        const std::string name = textOf(member.member("name"));
        // The generator files and finds every member by its name, and writes a process, a
        // statement group or a map under it.
        if (name.empty())
            (member.member("name") ? *member.member("name") : member)
                .refuse("the " + kind + " member has no name: give its name, by which the run finds it");
        for (const auto& [key, values] : kept) {
            if (kind != key) continue;
            // Every lookup of the run finds a member's first definition, and a second one would
            // write its sections and records twice: the generator ends the run at a second
            // definition (message 90), and the reader refuses it where it stands.
            if (const DefinitionValue* earlier = definedBefore(members, kind, name, *values, member))
                member.member("name")->refuse(
                    "the " + memberNoun(kind) + " " + name +
                    (kind == "map" ? " of map group " + textOf(member.member("group")) : std::string()) +
                    " is defined a second time in this run, first at " + earlier->path() +
                    ": a member is defined only once, and every request of the run finds it by its name; give this "
                    "one a name of its own, or leave it out");
            members.index[kind][name].push_back(values->size());
            values->push_back(member);
        }
        if (members.names[kind].tryEmplace(name).second) members.named.emplace_back(kind, name);
    }
}

void collectControl(const DefinitionValue& control, DefinedMembers& members) {
    members.controls.push_back(control);
    if (const std::optional<DefinitionValue> files = control.member("files"))
        for (const DefinitionValue& file : files->elements()) members.files.push_back(file);
}
}  // namespace

bool DefinedMembers::defines(const std::string& kind, const std::string& name) const {
    const auto found = names.find(kind);
    return found != names.end() && found->second.count(name) != 0;
}

const NameScopes& DefinedMembers::scopes() const {
    if (!scopes_) scopes_ = std::make_shared<const NameScopes>(*this);
    return *scopes_;
}

const NameTable<unsigned>& DefinedMembers::nameKinds() const {
    addNamesOf(*this, nameKindsTaken_, nameKinds_);
    return nameKinds_;
}

void DefinedMembers::forgetWorkedOut() {
    scopes_.reset();
    occurrences_.reset();
}

MemberRange DefinedMembers::checked(const std::vector<DefinitionValue>& list) const {
    if (!looksAtSome) return {list, nullptr};
    static const std::vector<std::size_t> kNone;
    const auto found = looked.find(&list);
    return {list, found == looked.end() ? &kNone : &found->second};
}

void addNamesOf(const DefinedMembers& members, NameKindsTaken& taken, NameTable<unsigned>& names) {
    for (; taken.named < members.named.size(); ++taken.named) {
        const auto& [kind, name] = members.named[taken.named];
        names[name] |= kind == "record" ? kRecord : kind == "map" ? kMap : kind == "table" ? kTable
                       : kind == "item" ? kItem : kOther;
    }
    for (; taken.records < members.records.size(); ++taken.records) {
        const DefinitionValue& record = members.records[taken.records];
        const bool sqlRow = isSqlRowRecord(record);
        if (const std::optional<DefinitionValue> items = record.member("items"))
            for (const DefinitionValue& item : items->elements())
                names[textOf(item.member("name"))] |= sqlRow ? kSqlRowItem : kItem;
    }
    for (; taken.tables < members.tables.size(); ++taken.tables)
        if (const std::optional<DefinitionValue> columns = members.tables[taken.tables].member("columns"))
            for (const DefinitionValue& column : columns->elements()) names[textOf(column.member("name"))] |= kItem;
    for (; taken.maps < members.maps.size(); ++taken.maps)
        if (const std::optional<DefinitionValue> fields = members.maps[taken.maps].member("fields"))
            for (const DefinitionValue& field : fields->elements())
                if (const std::optional<DefinitionValue> variable = field.member("variable"))
                    names[textOf(variable->member("name"))] |= kMapVariable;
    for (; taken.files < members.files.size(); ++taken.files)
        names[textOf(members.files[taken.files].member("name"))] |= kOther;
}

NameTable<unsigned> namesOf(const DefinedMembers& members) {
    NameTable<unsigned> names;
    NameKindsTaken taken;
    addNamesOf(members, taken, names);
    return names;
}

const ItemOccurrences& DefinedMembers::occurrences() const {
    if (!occurrences_) occurrences_ = std::make_shared<const ItemOccurrences>(itemOccurrences(*this));
    return *occurrences_;
}

char decimalPointOf(const DefinedMembers& members) {
    for (const DefinitionValue& control : members.controls)
        if (const std::optional<DefinitionValue> point = control.member("decimalPoint"))
            if (const char c = static_cast<char>(point->character())) return c;
    return '.';
}

void requireMember(const DefinedMembers& members, const DefinitionValue& holder,
                   const std::optional<DefinitionValue>& reference, const MemberKind& kind, const std::string& whose) {
    const std::string name = textOf(reference);
    if (members.defines(kind.key, name)) return;
    // The analysis at the end of a Define request resolves names again when a later Define
    // request gives their members; only a generation request needs them defined before it.
    if (members.wholeRun && members.wholeRun->defines(kind.key, name) && !members.generates) return;
    if (members.wholeRun && members.wholeRun->defines(kind.key, name))
        (reference ? *reference : holder)
            .refuse(whose + " names the " + kind.noun + " " + quoted(name) + ", which a " + kind.key +
                    " member defines only after it is needed: a Define request comes before the requests that use "
                    "its members");
    (reference ? *reference : holder)
        .refuse(whose + " names the " + kind.noun + " " + quoted(name) + ", which no " + kind.key + " member defines");
}

namespace {
// The warnings of the run in the order found, each once: a point of the run that sees a member
// again finds its warning again.
struct RunWarnings {
    std::vector<std::string> lines;
    NameSet seen;

    void add(std::string warning) {
        if (seen.tryEmplace(warning).second) lines.push_back(std::move(warning));
    }
};

// Runs every check over the members defined so far, as the generator meets them at one point of
// the run: the analysis that ends a Define request, or a stretch of generation requests.
void checkPoint(const DefinedMembers& members, RunWarnings& warnings) {
    // What the analysis at the end of every Define request reads: the members' names and the
    // members they name, and the shape of each statement, which it reads into a tree.
    checkNames(members);
    // A double-byte field's text of double-byte characters only, before its place in the map
    // (where the point generates, with the texts the run converts, which name the host code page).
    if (!members.generates) checkDoubleByteFieldTexts(members);
    checkTableValueShiftCodes(members);
    checkMaps(members);
    checkVariableNames(members);
    checkApplications(members);
    checkDeclarations(members);
    checkSqlColumns(members);
    checkItemMembers(members);
    // The naming at the end of every Define request converts the items' names.
    checkHostNames(members);
    // The checks of statement lists that follow one another read each list together, and each
    // throws its error in its own turn.
    StatementListChecks shapes(statementListsOf(members));
    shapes.add([&] { return statementShapesCheck(members); });
    shapes.add([&] { return expressionGroupingCheck(members); });
    shapes.add([&] { return setStatementsCheck(members); });
    shapes.run();
    shapes.rethrow(0);
    shapes.rethrow(1);
    shapes.rethrow(2);
    if (!members.generates) return;
    // What a generation request works out from them: the program's COBOL words, the layout of its
    // data division, its files, SQL, statements, subscripts and literals.
    checkGeneratedNames(members);
    checkPsbEntries(members);
    checkRecords(members);
    checkItemLayouts(members);
    checkProgramShapes(members);
    checkRecordSizes(members);
    checkMapGroupGeneration(members);
    checkFmwHiddenFields(members);
    checkHostTexts(members);
    checkTargetLimits(members);
    checkProcesses(members);
    checkFiles(members);
    checkPcbUse(members);
    checkLengthItems(members);
    checkProgramInterfaces(members);
    checkSqlClauses(members);
    checkSqlTableVariables(members);
    checkRunJobs(members);
    checkWorkingStorageParameters(members);
    // The check of item parameters, which reads no statement, keeps its turn between theirs.
    StatementListChecks statements(statementListsOf(members));
    statements.add([&] { return statementsCheck(members); });
    statements.add([&] { return statementSubscriptsCheck(members); });
    statements.add([&] { return literalsAndCallsCheck(members); });
    statements.run();
    statements.rethrow(0);
    checkItemParameters(members);
    statements.rethrow(1);
    statements.rethrow(2);
    checkTableValues(members);
    std::vector<std::string> found;
    checkProcessOptionStatements(members, found);
    checkProcessObjectOptions(members, found);
    for (std::string& warning : found) warnings.add(std::move(warning));
}

// Checks the members as a point of the run sees them: those defined before it (`sofar`, checked
// where they stand rather than copied), under the Control request in force there (the last one
// before it), generating the members of `stretch`. Afterwards `sofar` holds every Control request
// so far again, and nothing worked out for the point.
void checkAt(DefinedMembers& sofar, const std::optional<DefinitionValue>& control,
             const std::vector<DefinitionValue>& stretch, const DefinedMembers& wholeRun,
             RunWarnings& warnings) {
    std::vector<DefinitionValue> controls = std::move(sofar.controls);
    sofar.controls.clear();
    if (control) sofar.controls.push_back(*control);
    sofar.wholeRun = &wholeRun;
    for (const DefinitionValue& task : stretch) {
        sofar.generates = true;
        if (const std::optional<DefinitionValue> application = task.member("genAppl"))
            sofar.generatedApplications.push_back(textOf(application));
        if (const std::optional<DefinitionValue> group = task.member("genMapGroup"))
            sofar.generatedMapGroups.push_back(textOf(group));
        if (const std::optional<DefinitionValue> table = task.member("genTable"))
            sofar.generatedTables.push_back(textOf(table));
    }
    checkPoint(sofar, warnings);
    sofar.controls = std::move(controls);
    sofar.wholeRun = nullptr;
    sofar.generates = false;
    sofar.generatedApplications.clear();
    sofar.generatedMapGroups.clear();
    sofar.generatedTables.clear();
    sofar.looksAtSome = false;
    sofar.looked.clear();
    sofar.forgetWorkedOut();
}

// The lists of members by kind, as a Define point sees them grow.
constexpr std::vector<DefinitionValue> DefinedMembers::*kLists[] = {
    &DefinedMembers::applications, &DefinedMembers::maps,      &DefinedMembers::mapGroups,
    &DefinedMembers::tables,       &DefinedMembers::items,     &DefinedMembers::records,
    &DefinedMembers::processes,    &DefinedMembers::statementGroups, &DefinedMembers::psbs,
};
constexpr std::size_t kListCount = std::size(kLists);
constexpr std::size_t kApplications = 0, kMaps = 1, kMapGroups = 2, kTables = 3, kRecords = 5, kProcesses = 6,
                      kStatementGroups = 7;

// Calls `take` with every word of the strings the value holds: each string whole, and each run of
// the characters of a name in it (a qualified name "RECORD.ITEM" gives RECORD and ITEM as well).
void forEachWord(const DefinitionJson& value, const std::function<void(std::string_view)>& take) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        take(text);
        const auto inName = [](char c) {
            const unsigned char byte = static_cast<unsigned char>(c);
            return std::isalnum(byte) || byte >= 0x80 || c == '-' || c == '_' || c == '#' || c == '@' || c == '$';
        };
        for (std::size_t at = 0; at < text.size();) {
            if (!inName(text[at])) {
                ++at;
                continue;
            }
            std::size_t end = at;
            while (end < text.size() && inName(text[end])) ++end;
            if (end - at != text.size()) take(std::string_view(text).substr(at, end - at));
            at = end;
        }
        return;
    }
    if (value.is_structured())
        for (const DefinitionJson& element : value) forEachWord(element, take);
}

// The Define points of the run. The checks of a Define point (the first group of checkPoint) read
// the members defined so far. At a Define point after one that passed under the same Control
// request, with no generation request between them, every member that was there already passed
// the same checks; what the new Define request added can change their outcome only where:
// - it defines a name (a member, an item of a record, a column, a map variable) that a statement
//   of an earlier process, statement group or main process names: the kinds the statement
//   checks find for the name grow;
// - a new map names an earlier map group, whose name the name checks read as a mapping
//   program's when one of its maps is a print map;
// - it defines an item member of the name of an item of an earlier record or table, which that
//   item then stands for.
// Every other check of an earlier member reads the member alone, or the whole run (a name
// defined before or after the point is accepted alike), or finds it the better for more members
// (a map group that now has a map, a call parameter map now defined): what passed still passes.
// So the point looks at the new members and those earlier ones, in the order of their lists, and
// the first error is the one the checks of every member find first. The statement lists of the
// earlier members are kept in an index of the words they hold, and the records and tables in an
// index of their items' names, each member taken in once.
class DefinePoints {
public:
    // Whether the next Define point may look at what it can change alone.
    bool follows() const { return passed_; }
    // A point passed: the members so far are the earlier ones of the next point.
    void passed(const DefinedMembers& sofar) {
        passed_ = true;
        for (std::size_t list = 0; list < kListCount; ++list) seen_[list] = (sofar.*kLists[list]).size();
        seenNamed_ = sofar.named.size();
    }
    // A Control request or a generation request: the next Define point looks at every member.
    void restart() { passed_ = false; }

    // Chooses the members the Define point looks at (DefinedMembers::looked).
    void choose(DefinedMembers& sofar) {
        takeIn(sofar);
        std::array<std::vector<std::size_t>, kListCount> picked;
        const auto pick = [&](const Places& places) {
            for (const auto& [list, at] : places) picked[list].push_back(at);
        };
        // The names the new members define.
        NameTable<unsigned> defined;
        NameKindsTaken taken{seenNamed_, seen_[kRecords], seen_[kTables], seen_[kMaps], sofar.files.size()};
        addNamesOf(sofar, taken, defined);
        // A member of a name that its kind has already defines the name again, though no kind is new.
        for (std::size_t list = 0; list < kListCount; ++list)
            for (std::size_t at = seen_[list]; at < (sofar.*kLists[list]).size(); ++at)
                defined.tryEmplace(textOf((sofar.*kLists[list])[at].member("name")));
        for (const auto& [name, kinds] : defined) {
            if (const auto found = words_.find(name); found != words_.end()) pick(found->second);
        }
        for (std::size_t at = seenNamed_; at < sofar.named.size(); ++at)
            if (sofar.named[at].first == "item")
                if (const auto found = itemNames_.find(sofar.named[at].second); found != itemNames_.end())
                    pick(found->second);
        const auto groups = sofar.index.find("mapGroup");
        for (std::size_t at = seen_[kMaps]; at < sofar.maps.size() && groups != sofar.index.end(); ++at)
            if (const auto found = groups->second.find(textOf(sofar.maps[at].member("group")));
                found != groups->second.end())
                for (std::size_t group : found->second)
                    if (group < seen_[kMapGroups]) picked[kMapGroups].push_back(group);
        sofar.looksAtSome = true;
        sofar.looked.clear();
        for (std::size_t list = 0; list < kListCount; ++list) {
            std::vector<std::size_t>& places = picked[list];
            std::sort(places.begin(), places.end());
            places.erase(std::unique(places.begin(), places.end()), places.end());
            for (std::size_t at = seen_[list]; at < (sofar.*kLists[list]).size(); ++at) places.push_back(at);
            if (!places.empty()) sofar.looked[&(sofar.*kLists[list])] = std::move(places);
        }
    }

private:
    using Places = std::vector<std::pair<std::size_t, std::size_t>>;  // (list, place in it)

    // Takes the earlier members into the indexes, each once.
    void takeIn(const DefinedMembers& sofar) {
        const auto add = [](NameTable<Places>& index, std::size_t list, std::size_t at) {
            return [&index, list, at](std::string_view word) {
                Places& places = index[word];
                if (places.empty() || places.back() != std::make_pair(list, at)) places.emplace_back(list, at);
            };
        };
        for (const std::size_t list : {kProcesses, kStatementGroups, kApplications})
            for (std::size_t& at = taken_[list]; at < seen_[list]; ++at) {
                const DefinitionValue& member = (sofar.*kLists[list])[at];
                const char* key = list == kApplications ? "mainProcesses" : "statements";
                if (const std::optional<DefinitionValue> statements = member.member(key))
                    forEachWord(statements->json(), add(words_, list, at));
            }
        for (const std::size_t list : {kRecords, kTables})
            for (std::size_t& at = taken_[list]; at < seen_[list]; ++at) {
                const DefinitionValue& member = (sofar.*kLists[list])[at];
                if (const std::optional<DefinitionValue> items = member.member(list == kRecords ? "items" : "columns"))
                    for (const DefinitionValue& item : items->elements())
                        add(itemNames_, list, at)(textOf(item.member("name")));
            }
    }

    bool passed_ = false;
    std::array<std::size_t, kListCount> seen_{};
    std::size_t seenNamed_ = 0;
    std::array<std::size_t, kListCount> taken_{};
    NameTable<Places> words_;      // a word -> the earlier statement lists' members that hold it
    NameTable<Places> itemNames_;  // an item's name -> the earlier records and tables that have one
};

bool isGenerationRequest(const DefinitionValue& task) {
    return task.member("genAppl") || task.member("genTable") || task.member("genMapGroup");
}
}  // namespace

std::vector<std::string> checkMembers(const DefinitionValue& root, DefinePointChecks checks) {
    RunWarnings warnings;
    const std::optional<DefinitionValue> tasks = root.member("tasks");
    if (!tasks) return {};
    checkGenerationRequests(*tasks);
    // Every Control request sets the run up as it runs: its target decides what the run generates,
    // and it creates the run's template manager whether or not a request generates.
    DefinedMembers wholeRun;
    for (const DefinitionValue& task : tasks->elements()) {
        if (std::optional<DefinitionValue> control = task.member("control")) collectControl(*control, wholeRun);
        if (std::optional<DefinitionValue> define = task.member("define")) collect(*define, wholeRun);
    }
    checkCommentTexts(wholeRun);
    const std::vector<DefinitionValue> taskList = tasks->elements();
    const bool generates = std::any_of(taskList.begin(), taskList.end(), isGenerationRequest);
    if (generates) checkTargetEnvironment(wholeRun, true);

    // Each Define request ends in the analysis of the members defined so far, and each generation
    // request generates from them: both under the Control request in force. A Define request that
    // generation requests follow at once is checked with them.
    DefinedMembers sofar;
    DefinePoints points;
    std::optional<DefinitionValue> control;
    std::vector<DefinitionValue> stretch;
    bool defined = false;  // a Define request since the last point checked
    const std::vector<DefinitionValue> list = tasks->elements();
    for (std::size_t index = 0; index < list.size(); ++index) {
        const DefinitionValue& task = list[index];
        if (std::optional<DefinitionValue> given = task.member("control")) {
            control = given;
            collectControl(*given, sofar);
            points.restart();
        }
        if (std::optional<DefinitionValue> define = task.member("define")) {
            collect(*define, sofar);
            defined = true;
        }
        if (isGenerationRequest(task)) stretch.push_back(task);
        const bool last = index + 1 == list.size();
        const bool generationNext = !last && isGenerationRequest(list[index + 1]);
        if (!stretch.empty() && !generationNext) {
            checkAt(sofar, control, stretch, wholeRun, warnings);
            stretch.clear();
            defined = false;
            points.restart();
        } else if (defined && !generationNext) {
            if (points.follows() && checks == DefinePointChecks::whatChanged) points.choose(sofar);
            checkAt(sofar, control, stretch, wholeRun, warnings);
            points.passed(sofar);
            defined = false;
        }
    }
    if (!generates) checkTargetEnvironment(wholeRun, false);
    return std::move(warnings.lines);
}

std::uint32_t recordTypeOf(const DefinitionValue& record) {
    const std::optional<DefinitionValue> type = record.member("recordType");
    return type ? type->enumeration(recordTypeNames()) : 0;
}

std::string recordTypeName(std::uint32_t type) {
    for (const EnumerationName& name : recordTypeNames().names)
        if (name.value == type) return name.name;
    return std::to_string(type);
}

std::string enumerationName(std::uint32_t number, const EnumerationNames& names) {
    for (const EnumerationName& name : names.names)
        if (name.value == number) return name.name;
    return "";
}

std::string enumerationNameOf(const std::optional<DefinitionValue>& value, const EnumerationNames& names) {
    return value ? enumerationName(value->enumeration(names), names) : "";
}

std::string procOptionOf(const DefinitionValue& process) {
    return enumerationNameOf(process.member("procOption"), procOptionNames());
}

std::string targetNameOf(const DefinitionValue& control) {
    return enumerationNameOf(control.member("targSys"), targetSystemNames());
}
