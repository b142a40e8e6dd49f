// Records whose declaration a program could not write: a record without items would be
// declared without a picture (or as PIC X(0)), and a working-storage record must be one that a
// program declares in its working storage; a record that redefines another is declared over it.
#include <set>
#include <string>

#include "workbench/enumeration_names.h"
#include "workbench/member_checks.h"

namespace {
// Record types by their numbers.
// INDEXED (0), RELATIVE (1) and SERIAL (2) are the records of files.
constexpr std::uint32_t kSerialRecord = 2;
constexpr std::uint32_t kRedefiningRecord = 4;
constexpr std::uint32_t kSegment = 5;
constexpr std::uint32_t kSqlRow = 6;

// A record holds at least one item, unless it is an alternate layout, which takes the items of
// the record it names.
void checkRecordItems(const DefinedMembers& members) {
    for (const DefinitionValue& record : members.records) {
        if (record.member("altSpecRecordName")) continue;
        const std::optional<DefinitionValue> items = record.member("items");
        if (items && !items->elements().empty()) continue;
        (items ? *items : record)
            .refuse("record " + textOf(record.member("name")) +
                    " has no items, so a program that declares it has nothing to give it a length: give it its items");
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
// storage: without one no program declares it, and its items are found nowhere.
void checkRedefiningRecordBases(const DefinedMembers& members) {
    for (const DefinitionValue& record : members.records) {
        if (recordTypeOf(record) != kRedefiningRecord || !textOf(record.member("redefineRecordName")).empty()) continue;
        const std::optional<DefinitionValue> type = record.member("recordType");
        type->refuse("record " + textOf(record.member("name")) + " is of record type REDEFREC and names no record it " +
                     "redefines, and a program declares such a record only over the record it redefines: give its " +
                     "redefineRecordName, or another record type");
    }
}
}  // namespace

void checkProgramShapes(const DefinedMembers& members) {
    checkRecordItems(members);
    checkWorkingStorageRecords(members);
    checkRedefiningRecordBases(members);
}
