// The PCBs that a run reaches: a database process calls through the PCB its dbReference names
// in the PSB of its application, and a PCB mask (QYZDLPCB, QYZDLPCB(n)) passed as a parameter or
// named in a statement stands for PCB n of that PSB. The analysis and the call writers look each
// of these up in the PSB and meet a missing one only as an internal error; so does the key of
// each segment that a set scan qualifies.
//
// Refused: a PCB that a database process or a PCB mask names and the PSB lacks (looked up through
// PcbIndex of pcb_index.h, which also gives application_scope.cpp the segments above an object on
// its PCB's path); a generated application's PSB that does not begin with a PCB (checkPsbEntries);
// a database program whose PSB has no DB PCB where its address list holds DB PCBs alone; the
// segments and data of SSAs (segment records of type HDBSEG, values as the SSA area holds them,
// subscripts only on values that occur and within their occurrences); the operators joining an
// SSA's qualifications (one between two, none after the last); more than one qualification of a
// concatenated key; a set scan's segment keys; a run without the PSB that AUDIT, CREATX or its
// database processes need (checkPsbsNeeded); PCB mask parameters of PCBs the target's linkage has
// no mask for. maskedPcbNumbers tells the statement checks which PCBs a program masks.
#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/psb_address_list.h"
#include "workbench/reader/enumeration_names.h"
#include "workbench/checks/member_checks.h"
#include "workbench/checks/name_kinds.h"
#include "workbench/checks/pcb_index.h"
#include "workbench/checks/statement_lists.h"

namespace {
// The options whose database call needs the process's PCB.
constexpr const char* kCallingOptions[] = {"ADD", "DELETE", "INQUIRY", "REPLACE", "UPDATE", "SCAN"};

bool isSegmentRecord(const DefinedMembers& members, const std::string& name) {
    const DefinitionValue* record = members.record(name);
    if (record == nullptr) return false;
    return recordTypeOf(*record) == 5;
}

// The type of the record of the name as a message says it ("a WORKSTOR").
std::string recordTypeOf(const DefinedMembers& members, const std::string& name) {
    const DefinitionValue* record = members.record(name);
    const std::uint32_t number = record == nullptr ? 0 : recordTypeOf(*record);
    for (const EnumerationName& each : recordTypeNames().names)
        if (each.value == number) return std::string(each.name[0] == 'I' ? "an " : "a ") + each.name;
    return "a";
}

// How often the item occurs in the record: by its own occurs or that of a group above it.
std::uint64_t occurrencesIn(const ItemOccurrences& occurrences, const std::string& record, const std::string& item) {
    return occurrences.of(record, item).value_or(1);
}

void checkDatabaseProcess(const DefinedMembers& members, PcbIndex& pcbIndex, const DefinitionValue& process) {
    const std::string option = procOptionOf(process);
    if (std::none_of(std::begin(kCallingOptions), std::end(kCallingOptions), [&](const char* o) { return option == o; }))
        return;
    const std::string object = textOf(process.member("procObjectName"));
    // SQL clauses do not spare a segment record's process its PCB: only an SQL row record or
    // SQLEXEC makes the option SQL.
    if (!isSegmentRecord(members, object)) return;
    const std::string name = textOf(process.member("name"));
    const std::string what = "the " + option + " process " + name + " on the segment record " + object;
    const std::optional<DefinitionValue> reference = process.member("dbReference");
    if (!reference)
        process.refuse(what + " calls the database through a PCB, and names none: give it a dbReference whose dbName "
                              "names a PCB of its application's PSB");
    const std::optional<DefinitionValue> dbName = reference->member("dbName");
    std::string psbs;
    for (const DefinitionValue& application : members.applications) {
        const std::string psbName = textOf(application.member("psbName"));
        const DefinitionValue* psb = members.psb(psbName);
        if (psb != nullptr && pcbIndex.has(*psb, textOf(dbName))) return;
        if (psb != nullptr) psbs += std::string(psbs.empty() ? "" : ", ") + psbName;
    }
    (dbName ? *dbName : *reference)
        .refuse(what + " calls the database through the PCB " + quoted(textOf(dbName)) + ", which " +
                (psbs.empty() ? std::string("no PSB of an application has: no application names a PSB the definition "
                                            "defines")
                              : "the PSB " + psbs + " of its application does not have"));
}

// Whether an SSA value text is a number: digits with at most one point and a sign before them.
bool isSsaNumber(const std::string& text) {
    std::size_t at = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    bool digits = false, point = false;
    for (; at < text.size(); ++at) {
        if (std::isdigit(static_cast<unsigned char>(text[at]))) digits = true;
        else if (text[at] == '.' && !point) point = true;
        else return false;
    }
    return digits;
}

// Whether the SSA moves of the process are written: the options that fill the SSA areas before
// their call, and a SCAN whose statements change its SSAs; the other SSA areas are constants.
bool movesSsaValues(const DefinitionValue& process) {
    const std::string option = procOptionOf(process);
    if (option == "ADD" || option == "INQUIRY" || option == "UPDATE") return true;
    const std::optional<DefinitionValue> reference = process.member("dbReference");
    const std::optional<DefinitionValue> modified = reference ? reference->member("ssaModified") : std::nullopt;
    return option == "SCAN" && modified && modified->flag() != 0;
}

// Whether the SSA areas of the process hold its qualifications: a SCAN whose statements leave its
// SSAs alone scans by the segment names alone.
bool writesQualifications(const DefinitionValue& process) {
    return procOptionOf(process) != "SCAN" || movesSsaValues(process);
}

// Whether an SSA's command codes hold C: its area holds the first qualification's value alone,
// as a concatenated key.
bool isConcatenatedKey(const DefinitionValue& node) {
    return textOf(node.member("commandCodes")).find_first_of("Cc") != std::string::npos;
}

// A boolOp as a message shows it: a name quoted in whole characters, a number as written.
std::string shownBoolOp(const DefinitionValue& boolOp) {
    return boolOp.json().is_string() ? quoted(boolOp.text()) : boolOp.json().dump();
}

// The operators that join the qualifications of each SSA: the boolOp of a qualification joins it
// to the next one of its SSA, and the SSA area writes it between the two. A qualification that
// another follows needs AND or OR, and the last one none: its SSA would have no place for the
// operator while its length counted it. The area of a concatenated key holds no operator.
void checkSsaOperators(const DefinitionValue& process, const std::vector<DefinitionValue>& nodes) {
    const std::string name = textOf(process.member("name"));
    std::string segment;
    bool counted = true;                   // whether the current SSA's area writes its operators
    std::optional<DefinitionValue> last;   // the node of the SSA's last qualification so far
    const auto joins = [](const DefinitionValue& node) {
        const std::optional<DefinitionValue> boolOp = node.member("boolOp");
        return boolOp && boolOp->enumeration(ssaBoolOpNames()) != 255;
    };
    const auto endSsa = [&] {
        if (!counted || !last || !joins(*last)) return;
        last->member("boolOp")->refuse(
            "the last qualification of the SSA of segment " + segment + " in process " + name + " joins the next " +
            "qualification with boolOp " + shownBoolOp(*last->member("boolOp")) + ", and no qualification of " +
            "the SSA follows: the SSA would count an operator that its area cannot hold; leave boolOp out of an " +
            "SSA's last qualification, or add the qualification it joins as a continuation node");
    };
    for (const DefinitionValue& node : nodes) {
        const std::optional<DefinitionValue> continuation = node.member("continuation");
        const bool continues = continuation && continuation->flag() != 0;
        if (!continues) {
            endSsa();
            segment = textOf(node.member("segmentName"));
            counted = !isConcatenatedKey(node);
            last.reset();
            if (!textOf(node.member("valueText")).empty()) last = node;
            continue;
        }
        if (counted && last && !joins(*last))
            last->refuse("the qualification of field " + textOf(last->member("fieldName")) + " in the SSA of segment " +
                         segment + " in process " + name + " is followed by another qualification of its " +
                         "SSA, a continuation node, and gives no boolOp to join them: the SSA would run the two " +
                         "together; give it boolOp AND or OR");
        last = node;
    }
    endSsa();
}

// The SSAs with the command code C, which give the concatenated key of the segment's path in their
// first qualification's value: the SSA's length counts that value's bytes, so it needs one; and its
// area holds that value alone, into which the process moves no other qualification's value.
void checkConcatenatedKeys(const DefinitionValue& process, const std::vector<DefinitionValue>& nodes, bool moves) {
    const std::string name = textOf(process.member("name"));
    const auto endSsa = [&](const std::optional<DefinitionValue>& start, std::size_t qualifications) {
        if (!start || qualifications != 0) return;
        start->member("commandCodes")
            ->refuse("the SSA of segment " + textOf(start->member("segmentName")) + " in process " + name +
                     " has the command code C, and no qualification: the SSA gives the concatenated key of its " +
                     "segment in its qualification's valueText, which names the item that holds the key");
    };
    std::optional<DefinitionValue> start;  // the first node of the current SSA when it has the code C
    std::size_t qualifications = 0;
    for (const DefinitionValue& node : nodes) {
        const std::optional<DefinitionValue> continuation = node.member("continuation");
        if (!continuation || continuation->flag() == 0) {
            endSsa(start, qualifications);
            start.reset();
            if (isConcatenatedKey(node)) start = node;
            qualifications = textOf(node.member("valueText")).empty() ? 0 : 1;
            continue;
        }
        if (start && ++qualifications > 1 && moves)
            node.refuse("the SSA of segment " + textOf(start->member("segmentName")) + " in process " + name +
                        " has the command code C, whose area holds the concatenated key of its first qualification " +
                        "alone, and this continuation node adds another qualification, whose value the " +
                        procOptionOf(process) + " process would move into a field the area does not have");
    }
    endSsa(start, qualifications);
}

// The subscript of a value that the process moves into its SSA area: the move writes it as it
// stands, so the item occurs (or a group above it does), a number subscript lies within the
// occurrences, and any other names an item (the analysis leaves out a subscript that names none).
// An item of the segment's record or of the object counts that record's occurrences; one the
// application finds by its name, the most of any record that has it.
template <typename Refuse>
void checkValueSubscript(const NameScopes& scopes, const ItemOccurrences& occurrences, const DefinitionValue& process,
                         const std::string& segment, const std::string& object, const std::string& text,
                         const Refuse& refuse) {
    const std::string item = text.substr(0, text.find('('));
    std::optional<std::uint64_t> count;
    if (scopes.holds(segment, item)) count = occurrencesIn(occurrences, segment, item);
    else if (scopes.holds(object, item)) count = occurrencesIn(occurrences, object, item);
    else if (const auto most = occurrences.most.find(item); most != occurrences.most.end()) count = most->second;
    if (count && *count <= 1)
        refuse("a subscript on the item " + item + ", which occurs once, and so does every group above it: the " +
               procOptionOf(process) + " process moves the value into its SSA with the subscript as it stands, and " +
               "only an item that occurs, or an item of a group that occurs, takes one");
    const std::string inside = text.substr(item.size() + 1);
    const std::string subscript = inside.substr(0, inside.find(')'));
    const bool digits = !subscript.empty() && std::all_of(subscript.begin(), subscript.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
    if (!digits) {
        if (!scopes.isKnownItem(subscript))
            refuse("a subscript " + ::quoted(subscript) + ", which is neither a number nor an item the definition " +
                   "defines: the " + procOptionOf(process) +
                   " process moves the value into its SSA with its subscript");
        return;
    }
    const std::string significant = subscript.substr(std::min(subscript.find_first_not_of('0'), subscript.size()));
    if (!count || (!significant.empty() && significant.size() <= 12 && std::stoull(significant) <= *count)) return;
    refuse("the subscript " + subscript + ", but " + item + " occurs " + std::to_string(*count) +
           " times (by its own occurs or that of the group above it): give a subscript from 1 to " +
           std::to_string(*count));
}

// The SSAs of a process that calls the database (it has a dbReference): the analysis finds the
// record of each SSA's segment, and the data each qualification compares with, an item of the
// segment's record, of the process's object, or one the application finds by its name; a
// continuation node is a qualification whatever its value. The call reads and writes the
// segment through the segment area of its record, which only a segment record (HDBSEG) has;
// and the move that fills a qualification's value writes its subscript as it stands, which only
// an item that occurs takes.
void checkSsas(const DefinedMembers& members, const NameScopes& scopes, const ItemOccurrences& occurrences,
               const DefinitionValue& process) {
    const std::optional<DefinitionValue> nodes = process.member("ssas");
    if (!nodes || !process.member("dbReference")) return;
    const std::string name = textOf(process.member("name"));
    const std::string object = textOf(process.member("procObjectName"));
    const bool moves = movesSsaValues(process);
    const bool writes = writesQualifications(process);
    const std::vector<DefinitionValue> list = nodes->elements();
    if (writes) checkSsaOperators(process, list);
    checkConcatenatedKeys(process, list, moves);
    std::string segment;
    for (const DefinitionValue& node : list) {
        const std::optional<DefinitionValue> continuation = node.member("continuation");
        const bool continues = continuation && continuation->flag() != 0;
        if (!continues) {
            const std::optional<DefinitionValue> given = node.member("segmentName");
            segment = textOf(given);
            if (!members.defines("record", segment))
                (given ? *given : node)
                    .refuse("an SSA of process " + name + " names the segment " + ::quoted(segment) +
                            ", which no record member defines: name the segment record the SSA selects");
            if (!isSegmentRecord(members, segment))
                (given ? *given : node)
                    .refuse("an SSA of process " + name + " names the segment " + segment + ", whose record is " +
                            recordTypeOf(members, segment) + " record, not a segment record (HDBSEG): the database " +
                            "call reads and writes a segment in the segment area of its record, which only a " +
                            "segment record has");
        }
        const std::optional<DefinitionValue> value = node.member("valueText");
        const std::string text = textOf(value);
        if (text.empty() && !continues) continue;
        const std::string item = text.substr(0, text.find('('));
        const auto refuse = [&](const std::string& why) {
            (value ? *value : node)
                .refuse("a qualification of segment " + segment + " in an SSA of process " + name +
                        " compares with " + ::quoted(text) + ", " + why);
        };
        if (isSsaNumber(text)) {
            if (writes)
                refuse("a number, which names no item: the SSA area declares the value's field with the picture " +
                       std::string("and usage of the item the value names; name an item that holds the value"));
            continue;
        }
        const bool local = scopes.holds(segment, item) || scopes.holds(object, item);
        if (!local) {
            if (item.empty() || !scopes.isKnownItem(item))
                refuse("which is neither a number nor an item the definition defines");
            for (const ApplicationScope& scope : scopes.scopes())
                if (!scopes.finds(scope, item)) refuse(scopes.whyNotFound(scope, item));
        }
        if (moves && item.size() != text.size())
            checkValueSubscript(scopes, occurrences, process, segment, object, text, refuse);
    }
}

// Whether a set statement's states (a word or a list of words) hold SCAN.
bool statesHoldScan(const DefinitionJson& states) {
    if (states.is_string()) return states == "SCAN";
    if (!states.is_array()) return false;
    return std::any_of(states.begin(), states.end(), [](const DefinitionJson& state) { return state == "SCAN"; });
}

// The records that a set statement of any process or statement group puts in the SCAN state.
void collectSetScans(const DefinitionJson& value, std::set<std::string>& records) {
    if (value.is_object()) {
        const auto set = value.find("set");
        if (set != value.end() && set->is_object() && set->contains("operand") && (*set)["operand"].is_string() &&
            set->contains("states") && statesHoldScan((*set)["states"]))
            records.insert((*set)["operand"].get<std::string>());
    }
    if (value.is_structured())
        for (const DefinitionJson& child : value) collectSetScans(child, records);
}

// A SCAN process on a segment record that a set statement scans qualifies each segment of the
// path, from its object up to the root of its PCB, by the segment's indexKey (or its record's
// keyItemName): the analysis resolves each of these to an item of the segment's record or of the
// process's object, or one the application finds, and writes its length into the SSA area.
void checkSetScan(const DefinedMembers& members, const NameScopes& scopes, PcbIndex& pcbIndex,
                  const DefinitionValue& process, const std::set<std::string>& scanned) {
    const std::string object = textOf(process.member("procObjectName"));
    const std::optional<DefinitionValue> reference = process.member("dbReference");
    if (procOptionOf(process) != "SCAN" || !reference || scanned.count(object) == 0 || !isSegmentRecord(members, object))
        return;
    const std::string name = textOf(process.member("name"));
    const std::string dbName = textOf(reference->member("dbName"));
    for (const std::string& application : members.generatedApplications) {
        std::string psbName;
        for (const DefinitionValue& each : members.applications)
            if (textOf(each.member("name")) == application) psbName = textOf(each.member("psbName"));
        const DefinitionValue* psb = members.psb(psbName);
        if (psb == nullptr) continue;
        const PcbSegments& segments = pcbIndex.segments(*psb, dbName);
        std::set<std::string> visited;
        for (std::string segment = object; visited.insert(segment).second;) {
            const auto found = segments.bySegment.find(segment);
            if (found == segments.bySegment.end()) break;
            const DefinitionValue* entry = &segments.entries[found->second];
            const std::optional<DefinitionValue> indexKey = entry->member("indexKey");
            std::string key = textOf(indexKey);
            // The last record of the segment's name gives the key.
            if (key.empty())
                if (const std::vector<const DefinitionValue*> records = members.recordsNamed(segment); !records.empty())
                    key = textOf(records.back()->member("keyItemName"));
            const std::string what = "the SCAN process " + name + " scans the segment record " + object +
                                     " in a set scan, which qualifies the segment " + segment + " of PSB " + psbName +
                                     " by its key";
            if (key.empty())
                entry->refuse(what + ", and the segment gives no indexKey and its record no keyItemName: give the "
                                     "segment an indexKey that names an item of its record");
            const std::string item = key.substr(0, key.find('('));
            if (scopes.holds(segment, item) || scopes.holds(object, item)) {
            } else if (!scopes.isKnownItem(item)) {
                (indexKey ? *indexKey : *entry)
                    .refuse(what + " " + ::quoted(key) + ", which is no item the definition defines: give the "
                                   "segment an indexKey that names an item of its record");
            } else {
                for (const ApplicationScope& scope : scopes.scopes())
                    if (!scopes.finds(scope, item))
                        (indexKey ? *indexKey : *entry).refuse(what + " " + ::quoted(key) + ", " +
                                                               scopes.whyNotFound(scope, item));
            }
            segment = textOf(entry->member("parent"));
            if (segment.empty() || segment == "0") break;
        }
    }
}

// The PCB number of a parameter QYZDLPCB(n): the first digit of the subscript, 1 without one.
std::uint32_t maskNumber(const std::string& name) {
    return name.size() >= 11 && std::isdigit(static_cast<unsigned char>(name[9])) ? name[9] - '0' : 1;
}
}  // namespace

namespace {
// Whether `dbName` names a PCB by its position (digits) rather than by its database.
bool isPcbNumber(const std::string& dbName) {
    return !dbName.empty() && std::all_of(dbName.begin(), dbName.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
}
}  // namespace

const PcbIndex::Pcbs& PcbIndex::pcbsOf(const DefinitionValue& psb) {
    const auto [kept, added] = pcbs_.try_emplace(&psb);
    if (!added) return kept->second;
    if (const std::optional<DefinitionValue> entries = psb.member("entries"))
        for (const DefinitionValue& entry : entries->elements()) {
            const std::optional<DefinitionValue> type = entry.member("pcbType");
            if (!type || type->enumeration(pcbTypeNames()) == 0) continue;
            ++kept->second.count;
            kept->second.databases.insert(textOf(entry.member("dbName")));
        }
    return kept->second;
}

bool PcbIndex::has(const DefinitionValue& psb, const std::string& dbName) {
    const Pcbs& pcbs = pcbsOf(psb);
    if (isPcbNumber(dbName)) return dbName.size() < 10 && std::stoul(dbName) >= 1 && std::stoul(dbName) <= pcbs.count;
    return pcbs.databases.count(dbName) != 0;
}

const PcbSegments& PcbIndex::segments(const DefinitionValue& psb, const std::string& dbName) {
    const auto [kept, added] = segments_.try_emplace({&psb, dbName});
    if (!added) return kept->second;
    PcbSegments& segments = kept->second;
    const std::optional<DefinitionValue> entries = psb.member("entries");
    if (!entries) return segments;
    const bool byNumber = isPcbNumber(dbName) && dbName.size() < 10;
    std::uint32_t pcbs = 0;
    bool inside = false;
    for (const DefinitionValue& entry : entries->elements()) {
        const std::optional<DefinitionValue> type = entry.member("pcbType");
        if (type && type->enumeration(pcbTypeNames()) != 0) {
            ++pcbs;
            if (inside) break;
            inside = byNumber ? pcbs == std::stoul(dbName) : textOf(entry.member("dbName")) == dbName;
        }
        const std::string segment = inside ? textOf(entry.member("segment")) : std::string();
        if (segment.empty()) continue;
        segments.bySegment.try_emplace(segment, segments.entries.size());
        segments.allBySegment[segment].push_back(segments.entries.size());
        segments.entries.push_back(entry);
    }
    return segments;
}

std::vector<std::string> PcbIndex::parentSegments(const DefinedMembers& members, const DefinitionValue& psb,
                                                  const std::string& dbName, const std::string& object) {
    const PcbSegments& pcb = segments(psb, dbName);
    std::vector<std::string> parents;
    std::set<std::string> visited{object};
    for (std::string current = object;;) {
        std::string parent;
        const auto found = pcb.allBySegment.find(current);
        if (found == pcb.allBySegment.end()) break;
        bool top = false;
        // The first entry of the segment whose parent names a record gives the step up; an entry
        // without a parent ends the path at the root.
        for (const std::size_t at : found->second) {
            const std::string named = textOf(pcb.entries[at].member("parent"));
            if (named.empty() || named == "0") {
                top = true;
                break;
            }
            if (members.record(named) != nullptr) {
                parent = named;
                break;
            }
        }
        if (top || parent.empty() || !visited.insert(parent).second) break;
        parents.push_back(parent);
        current = parent;
    }
    return parents;
}

void checkPsbEntries(const DefinedMembers& members) {
    for (const std::string& application : members.generatedApplications) {
        const DefinitionValue* defined = members.application(application);
        const std::string psbName = defined == nullptr ? std::string() : textOf(defined->member("psbName"));
        const DefinitionValue* psb = members.psb(psbName);
        if (psb == nullptr) continue;
        const std::optional<DefinitionValue> entries = psb->member("entries");
        if (!entries) continue;
        const std::vector<DefinitionValue> list = entries->elements();
        if (list.empty()) continue;
        const std::optional<DefinitionValue> type = list.front().member("pcbType");
        if (type && type->enumeration(pcbTypeNames()) != 0) continue;
        (type ? *type : list.front())
            .refuse("the first entry of PSB " + psbName + " of application " + application + " is a SEGMENT " +
                    "entry, which adds a segment to the PCB before it, and no PCB comes before it: the program " +
                    "would count a PCB that no entry gives and address the PCBs after it by the wrong numbers; " +
                    "begin the PSB with a TP, DB or LSQF entry");
    }
}

int mostPcbs(const DefinedMembers& members) {
    int most = -1;
    for (const DefinitionValue& application : members.applications)
        if (const DefinitionValue* psb = members.psb(textOf(application.member("psbName"))))
            most = std::max(most, static_cast<int>(pcbCount(*psb)));
    return most;
}

void requirePcbMask(const DefinitionValue& at, std::uint32_t number, int most, const std::string& whose) {
    if (most >= 0 && number <= static_cast<std::uint32_t>(most)) return;
    at.refuse(whose + " names the mask of PCB " + std::to_string(number) + ", which " +
              (most < 0 ? std::string("needs a PSB: no application names a PSB the definition defines")
                        : "no PSB of an application has (the most PCBs a PSB has is " + std::to_string(most) + ")"));
}

std::vector<std::uint32_t> maskedPcbNumbers(const DefinitionValue& psb, const DefinitionValue& control) {
    const std::optional<DefinitionValue> target = control.member("targSys");
    const bool listsIoPcb =
        !target || HdbTargets::withIoPcb.has(static_cast<Enum_System>(target->enumeration(targetSystemNames())));
    std::vector<std::uint32_t> numbers;
    if (listsIoPcb) numbers.push_back(0);
    for (std::uint32_t number = 1; number <= pcbCount(psb); ++number)
        if (hasPcbMask(pcbTypeAt(psb, number), listsIoPcb)) numbers.push_back(number);
    return numbers;
}

namespace {
// Where the PSB's address list holds the database PCBs alone, a program that calls the database
// through a PSB without one would declare a list without an entry, which no compiler takes.
void checkDatabasePcbsListed(const DefinedMembers& members) {
    if (members.controls.empty()) return;
    const std::optional<DefinitionValue> target = members.controls.front().member("targSys");
    if (!target || !HdbTargets::withoutIoPcb.has(static_cast<Enum_System>(target->enumeration(targetSystemNames())))) return;
    const std::string targetName = targetNameOf(members.controls.front());
    const DefinitionValue* calling = nullptr;
    for (const DefinitionValue& process : members.processes) {
        const std::string option = procOptionOf(process);
        if (std::any_of(std::begin(kCallingOptions), std::end(kCallingOptions), [&](const char* o) { return option == o; }) &&
            isSegmentRecord(members, textOf(process.member("procObjectName"))))
            calling = &process;
    }
    if (calling == nullptr) return;
    for (const std::string& name : members.generatedApplications) {
        const DefinitionValue* application = members.application(name);
        const std::string psbName = application == nullptr ? std::string() : textOf(application->member("psbName"));
        const DefinitionValue* psb = members.psb(psbName);
        if (psb == nullptr) continue;
        bool database = false;
        for (std::uint32_t number = 1; number <= pcbCount(*psb); ++number)
            database = database || pcbTypeAt(*psb, number) == PsbEntryView::kDatabasePcb;
        if (database) continue;
        psb->refuse("application " + name + " calls the database (the " + procOptionOf(*calling) + " process " +
                    textOf(calling->member("name")) + ") through PSB " + psbName +
                    ", which has no DB PCB, and the PSB address list of a program on " + targetName +
                    " holds database PCBs only: give the PSB the DB PCB the process calls through");
    }
}
}  // namespace

namespace {
// The database process of the run, if any: the analysis of every application reads every
// process, so one that calls the database makes each program of the run reach the PSB.
const DefinitionValue* databaseProcess(const DefinedMembers& members) {
    for (const DefinitionValue& process : members.processes) {
        const std::string option = procOptionOf(process);
        if (std::any_of(std::begin(kCallingOptions), std::end(kCallingOptions), [&](const char* o) { return option == o; }) &&
            isSegmentRecord(members, textOf(process.member("procObjectName"))))
            return &process;
    }
    return nullptr;
}

// The services that reach a PCB of the program's PSB on the target: AUDIT writes its record to
// the log through the I/O PCB where the hierarchical manager writes it (QDBBMP, QDBVS,
// HXABATCH), CREATX inserts its message through the alternate PCB on QDBBMP and QDBVS.
const char* pcbOfService(const std::string& called, Enum_System target) {
    const bool qdb = Targets::qdb.has(target);
    if (called == "AUDIT" && (qdb || target == SysHXABATCH))
        return "writes its record to the log through the I/O PCB of the application's PSB (QYZPCB-IO-0)";
    if (called == "CREATX" && qdb)
        return "inserts its message through the alternate PCB, the first PCB of the application's PSB as a TP PCB "
               "(QYZPCB-MOD-ALT-1)";
    return nullptr;
}

// A program that needs its PSB, for its database calls or for a service that reaches one of its
// PCBs, declares the PSB's masks and schedules it: an application without a PSB is refused at
// what needs it; CREATX also at a PSB whose first PCB is no TP PCB.
void checkPsbsNeeded(const DefinedMembers& members) {
    if (members.controls.empty()) return;
    const DefinitionValue& control = members.controls.front();
    const std::optional<DefinitionValue> targSys = control.member("targSys");
    if (!targSys) return;
    const auto target = static_cast<Enum_System>(targSys->enumeration(targetSystemNames()));
    if (target == SysDKWTXMR) return;
    const std::string targetName = targetNameOf(control);
    const DefinitionValue* calling = databaseProcess(members);
    for (const std::string& name : members.generatedApplications) {
        const DefinitionValue* application = members.application(name);
        if (application == nullptr) continue;
        const std::optional<DefinitionValue> psbName = application->member("psbName");
        const DefinitionValue* psb = members.psb(textOf(psbName));
        const std::string lacks = textOf(psbName).empty()
                                      ? "names no PSB"
                                      : "names the PSB " + textOf(psbName) + ", which no psb member defines";
        const std::string give = ": give application " + name + " the psbName of a psb member";
        for (const OwnedStatements& list : statementListsOf(members)) {
            if (!list.mainOf.empty() && list.mainOf != name) continue;
            forEachStatement(list, [&](std::string_view kind, const DefinitionValue& parts) {
                if (kind != "call") return;
                const DefinitionValue called = *parts.member("name");
                const std::string service = tokenText(called).first;
                const char* reaches = pcbOfService(service, target);
                if (reaches == nullptr) return;
                const std::string what = statementPlace(parts, list.owner) + " calls " + service + ", which on " +
                                         targetName + " " + reaches + ", and application " + name + " ";
                if (psb == nullptr) called.refuse(what + lacks + give);
                if (service == "CREATX" && pcbTypeAt(*psb, 1) != PsbEntryView::kTerminalPcb)
                    psb->refuse(what + "has the PSB " + textOf(psbName) + ", whose first PCB is no TP PCB: give the PSB "
                                "a TP PCB as its first PCB");
            });
        }
        if (psb == nullptr && calling != nullptr)
            (psbName ? *psbName : *application)
                .refuse("application " + name + " " + lacks + ", and the " + procOptionOf(*calling) + " process " +
                        textOf(calling->member("name")) + " of the run calls the database, which every program of " +
                        "the run on " + targetName + " reaches through the PCBs of its PSB" + give);
    }
}
}  // namespace

void checkPcbUse(const DefinedMembers& members) {
    checkDatabasePcbsListed(members);
    const NameScopes& scopes = members.scopes();
    std::set<std::string> scanned;
    for (const DefinitionValue& process : members.processes) collectSetScans(process.json(), scanned);
    for (const DefinitionValue& group : members.statementGroups) collectSetScans(group.json(), scanned);
    PcbIndex pcbIndex;
    const ItemOccurrences& occurrences = members.occurrences();
    for (const DefinitionValue& process : members.processes) {
        checkDatabaseProcess(members, pcbIndex, process);
        if (!scopes.scopes().empty()) checkSsas(members, scopes, occurrences, process);
        checkSetScan(members, scopes, pcbIndex, process, scanned);
    }
    checkPsbsNeeded(members);
    for (const DefinitionValue& application : members.applications) {
        const std::optional<DefinitionValue> parameters = application.member("callParameters");
        if (!parameters) continue;
        const DefinitionValue* psb = members.psb(textOf(application.member("psbName")));
        const int pcbs = psb == nullptr ? -1 : static_cast<int>(pcbCount(*psb));
        for (const DefinitionValue& parameter : parameters->elements()) {
            const std::optional<DefinitionValue> name = parameter.member("name");
            if (textOf(name).compare(0, 8, "QYZDLPCB") != 0) continue;
            const std::string whose = "the parameter " + name->text() + " of application " + textOf(application.member("name"));
            const std::uint32_t number = maskNumber(name->text());
            requirePcbMask(*name, number, pcbs, whose);
            // The program receives the parameter into the mask of its PCB, which the target's
            // PSB linkage declares only for some kinds of PCB.
            if (psb == nullptr || members.controls.empty()) continue;
            const std::vector<std::uint32_t> masked = maskedPcbNumbers(*psb, members.controls.front());
            if (std::find(masked.begin(), masked.end(), number) != masked.end()) continue;
            name->refuse(whose + " is received into the mask of PCB " + std::to_string(number) +
                         ", and the PSB linkage of a program on " + targetNameOf(members.controls.front()) +
                         " declares masks of DB PCBs only: name a DB PCB of the PSB " +
                         textOf(application.member("psbName")));
        }
    }
}
