// Records whose declaration a program could not write. A record without items is declared with
// its end marker as its only entry (in working storage, and as an SQL row's control group on every
// target that declares the row through a record entry), but where its declaration needs items it
// would be a group with no entry below it, or a picture of no bytes: a record that a process reads
// or writes (a file's record description, an I/O area, a segment or an SQL row's host structure),
// a record received as a call parameter, the parents of a segment that a process reads, a record
// that redefines one without items (which is declared without its redefinitions), and an SQL row
// on the HXB and ZV targets, whose control group holds the row in a field of its length. A
// working-storage record must be one that a program declares in its working storage; a record
// that redefines another is declared over it, and only one of type REDEFREC is declared there alone.
//
// Refused: such records without items; a working-storage record of type REDEFREC, HDBSEG or SQLROW;
// a REDEFREC record that redefines no record, or one no member defines; a record of another type
// that names one to redefine.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "services/target_set.h"
#include "workbench/reader/enumeration_names.h"
#include "workbench/checks/member_checks.h"

namespace {
// Record types by their numbers.
// INDEXED (0), RELATIVE (1) and SERIAL (2) are the records of files.
constexpr std::uint32_t kSerialRecord = 2;
constexpr std::uint32_t kRedefiningRecord = 4;
constexpr std::uint32_t kSegment = 5;
constexpr std::uint32_t kSqlRow = 6;
constexpr std::uint32_t kLevel77 = 77;
// The kind of an additional member that is a table (any other kind is a record), and of a call
// parameter that is a record.
constexpr std::uint32_t kAdditionalTable = 1;
constexpr std::uint32_t kParameterRecord = 1;

// The record has no item of its entry: none, or only level-77 items, which stand outside it (an
// alternate layout has its base's items). False when a base is not defined (refused elsewhere).
bool hasNoEntryItems(const DefinitionValue& record, const DefinedMembers& members) {
    const DefinitionValue* layout = recordLayoutOf(record, members);
    if (layout == nullptr) return false;
    const std::optional<DefinitionValue> items = layout->member("items");
    if (!items || items->elements().empty()) return true;
    const std::optional<DefinitionValue> level = items->elements().front().member("level");
    return level && level->number() == kLevel77;
}

// The place to refuse a record without items at: its items, or the record when it lists none.
DefinitionValue placeOfItems(const DefinitionValue& record) {
    const std::optional<DefinitionValue> items = record.member("items");
    return items ? *items : record;
}

// The uses of records that need a record's items, by record name: what a program does with it.
class UsesNeedingItems {
public:
    explicit UsesNeedingItems(const DefinedMembers& members) {
        for (const DefinitionValue& process : members.processes)
            uses_.emplace(textOf(process.member("procObjectName")),
                          "process " + textOf(process.member("name")) +
                              " reads or writes it, and a program holds the record a process reads or writes in "
                              "an area of its items");
        bool hxbOrZv = false;
        for (const DefinitionValue& control : members.controls)
            if (const std::optional<DefinitionValue> target = control.member("targSys"))
                hxbOrZv = hxbOrZv ||
                          Targets::hxbAndZv.has(static_cast<Enum_System>(target->enumeration(targetSystemNames())));
        for (const DefinitionValue& application : members.applications) {
            const std::string owner = textOf(application.member("name"));
            if (const std::optional<DefinitionValue> list = application.member("callParameters"))
                for (const DefinitionValue& parameter : list->elements()) {
                    const std::optional<DefinitionValue> kind = parameter.member("kind");
                    if (kind && kind->enumeration(callParameterKindNames()) == kParameterRecord)
                        uses_.emplace(textOf(parameter.member("name")),
                                      "application " + owner +
                                          " receives it as a call parameter, which its program declares as a record "
                                          "of its items");
                }
            if (!hxbOrZv) continue;
            if (const std::optional<DefinitionValue> list = application.member("additionalMembers"))
                for (const DefinitionValue& additional : list->elements()) {
                    const std::optional<DefinitionValue> kind = additional.member("kind");
                    if (!kind || kind->enumeration(additionalMemberKindNames()) != kAdditionalTable)
                        sqlRowUses_.emplace(textOf(additional.member("name")),
                                            "application " + owner +
                                                " declares it, and on the HXB and ZV targets a program holds an SQL "
                                                "row in a field of its length and declares it through its columns");
                }
        }
        std::set<std::string> objects;
        for (const DefinitionValue& process : members.processes) objects.insert(textOf(process.member("procObjectName")));
        for (const std::string& segment : segmentsAboveObjects(members, objects))
            segmentUses_.emplace(segment, "it stands above a segment that a process reads or writes in a PSB, and a "
                                          "program holds such a segment in an area of its items");
    }

    // Why a program cannot declare the record without items, or empty when it can.
    std::string of(const std::string& name, std::uint32_t type) const {
        if (const auto found = uses_.find(name); found != uses_.end()) return found->second;
        if (type == kSegment)
            if (const auto found = segmentUses_.find(name); found != segmentUses_.end()) return found->second;
        if (type == kSqlRow)
            if (const auto found = sqlRowUses_.find(name); found != sqlRowUses_.end()) return found->second;
        return "";
    }

private:
    static std::set<std::string> segmentsAboveObjects(const DefinedMembers& members, const std::set<std::string>& objects);
    // The first use of each kind stands for the record.
    std::map<std::string, std::string> uses_, segmentUses_, sqlRowUses_;
};

// The segments above the segments that processes read or write, by the parents the PSBs give.
std::set<std::string> UsesNeedingItems::segmentsAboveObjects(const DefinedMembers& members,
                                                            const std::set<std::string>& objects) {
    std::map<std::string, std::set<std::string>> parents;
    for (const DefinitionValue& psb : members.psbs)
        if (const std::optional<DefinitionValue> entries = psb.member("entries"))
            for (const DefinitionValue& entry : entries->elements()) {
                const std::string parent = textOf(entry.member("parent"));
                if (!parent.empty() && parent != "0") parents[textOf(entry.member("segment"))].insert(parent);
            }
    std::set<std::string> above;
    std::vector<std::string> open(objects.begin(), objects.end());
    while (!open.empty()) {
        const std::string segment = open.back();
        open.pop_back();
        const auto found = parents.find(segment);
        if (found == parents.end()) continue;
        for (const std::string& parent : found->second)
            if (above.insert(parent).second) open.push_back(parent);
    }
    return above;
}

// A record without items is declared where the declaration needs none; a record that redefines
// one is not declared at all.
void checkRecordItems(const DefinedMembers& members) {
    const UsesNeedingItems uses(members);
    std::set<std::string> withoutItems;
    for (const DefinitionValue& record : members.records) {
        if (!hasNoEntryItems(record, members)) continue;
        const std::string name = textOf(record.member("name"));
        withoutItems.insert(name);
        const std::string use = uses.of(name, recordTypeOf(record));
        if (use.empty()) continue;
        placeOfItems(record).refuse("record " + name + " has no items, but " + use +
                                    ", so the program would declare it with no entry to give it a length: give it "
                                    "its items");
    }
    for (const DefinitionValue& record : members.records) {
        const std::optional<DefinitionValue> redefined = record.member("redefineRecordName");
        if (!redefined || withoutItems.count(redefined->text()) == 0) continue;
        redefined->refuse("record " + textOf(record.member("name")) + " redefines record " + redefined->text() +
                          ", which has no items, and a program declares a record of no items without the records "
                          "that redefine it: give " + redefined->text() + " its items, or redefine another record");
    }
}

// A record is declared over the record it redefines only as a record of type REDEFREC: a record of
// any other type is declared in its own place as well, so its name would stand twice in the
// program, and every reference to its items would be ambiguous.
void checkRedefinitionTypes(const DefinedMembers& members) {
    for (const DefinitionValue& record : members.records) {
        const std::optional<DefinitionValue> redefined = record.member("redefineRecordName");
        const std::uint32_t type = recordTypeOf(record);
        if (!redefined || redefined->text().empty() || type == kRedefiningRecord) continue;
        const std::string name = textOf(record.member("name"));
        redefined->refuse("record " + name + " is of record type " + recordTypeName(type) + " and names " +
                          quoted(redefined->text()) + " as the record it redefines, but a program declares a " +
                          recordTypeName(type) + " record in its own place and a record that redefines another over " +
                          "that one's bytes as well, so " + name + " would be declared twice: give " + name +
                          " the record type REDEFREC, or leave out its redefineRecordName");
    }
}

// The working-storage record of an application is declared as the program's own storage: a
// record that redefines another, a segment or an SQL row is declared elsewhere, under its own rules.
void checkWorkingStorageRecords(const DefinedMembers& members) {
    std::set<std::string> objects;  // the records that processes read or write
    for (const DefinitionValue& process : members.processes) objects.insert(textOf(process.member("procObjectName")));
    for (const DefinitionValue& application : members.applications) {
        const std::optional<DefinitionValue> workStorage = application.member("workStorName");
        const DefinitionValue* record = workStorage ? members.record(workStorage->text()) : nullptr;
        if (record == nullptr) continue;
        const std::uint32_t type = recordTypeOf(*record);
        // A file's record that a process reads or writes stands in the file's record area.
        if (type <= kSerialRecord && objects.count(workStorage->text()) != 0)
            workStorage->refuse("the working-storage record " + quoted(workStorage->text()) + " of application " +
                                textOf(application.member("name")) +
                                " is a file's record that a process reads or writes, which the program declares in "
                                "the file's record area: name a record of type WORKSTOR");
        if (type != kRedefiningRecord && type != kSegment && type != kSqlRow) continue;
        workStorage->refuse("the working-storage record " + quoted(workStorage->text()) + " of application " +
                            textOf(application.member("name")) + " is of record type " +
                            (type == kSqlRow ? "SQLROW" : type == kSegment ? "HDBSEG" : "REDEFREC") +
                            ", which no program declares as its working storage: name a record of type WORKSTOR");
    }
}

// A record of type REDEFREC is declared only under the record it redefines, in that record's
// storage: without one no program declares it, and its items are found nowhere. The generation
// finds the record it redefines among the members defined before it.
void checkRedefiningRecordBases(const DefinedMembers& members) {
    constexpr MemberKind kRecord{"record", "record"};
    for (const DefinitionValue& record : members.records) {
        if (recordTypeOf(record) != kRedefiningRecord) continue;
        const std::optional<DefinitionValue> redefined = record.member("redefineRecordName");
        if (!textOf(redefined).empty()) {
            if (members.generates)
                requireMember(members, record, redefined, kRecord,
                              "the record that record " + textOf(record.member("name")) + " of type REDEFREC redefines");
            continue;
        }
        const std::optional<DefinitionValue> type = record.member("recordType");
        type->refuse("record " + textOf(record.member("name")) + " is of record type REDEFREC and names no record it " +
                     "redefines, and a program declares such a record only over the record it redefines: give its " +
                     "redefineRecordName, or another record type");
    }
}
}  // namespace

void checkProgramShapes(const DefinedMembers& members) {
    checkRedefinitionTypes(members);
    checkRecordItems(members);
    checkWorkingStorageRecords(members);
    checkRedefiningRecordBases(members);
}
