// What a process's I/O option needs: an object the definition defines, for a file record a
// file of the run, and for an SQL row record the SQL statement that the option executes.
//
// Refused: a process without procOption; an object that is no record or map the definition defines;
// a file record whose file no Control request lists; an SQL option without the sqlClauses its
// statement is made of; a table column in the SQL of a process that loads no table. Warned of (a
// warned run ends at 4 at least; the warnings go back in RunImage::warnings and zqngen writes them
// before the run): a process whose I/O section no processOption statement performs, and a process
// whose option does nothing with its object (a CONVERSE or DISPLAY of a record, a file option on a
// map).
#include <algorithm>

#include <nlohmann/json.hpp>

#include "workbench/reader/enumeration_names.h"
#include "workbench/checks/member_checks.h"
#include "workbench/checks/statement_lists.h"

namespace {
// The options that read or write a record of a file, and the record types kept in files.
constexpr const char* kFileOptions[] = {"ADD",     "CLOSE",    "DELETE", "INQUIRY", "REPLACE",
                                        "SCAN",    "SCANBACK", "SETINQ", "SETUPD",  "UPDATE"};
constexpr const char* kFileRecordTypes[] = {"INDEXED", "RELATIVE", "SERIAL"};
// The options on an SQL row record that execute a statement of the process's own clauses (a SCAN
// fetches with the clauses of the process that opened the cursor, and CLOSE closes it).
constexpr const char* kOwnStatementOptions[] = {"ADD", "DELETE", "INQUIRY", "REPLACE", "SETINQ", "SETUPD", "UPDATE"};

template <std::size_t N>
bool among(const std::string& text, const char* const (&words)[N]) {
    return std::find_if(std::begin(words), std::end(words), [&](const char* word) { return text == word; }) !=
           std::end(words);
}

// The name of an enumeration value as given, or the name of the number (the documented order).
std::string optionName(const DefinitionValue& value) {
    static const char* const kOptions[] = {"",        "ADD",     "CLOSE",  "CONVERSE", "DELETE", "DISPLAY",
                                           "EXECUTE", "INQUIRY", "REPLACE", "SCAN",    "SCANBACK", "SETINQ",
                                           "SETUPD",  "SQLEXEC", "UPDATE"};
    if (value.json().is_string()) return value.text();
    const std::uint32_t number = value.number();
    return number < std::size(kOptions) ? kOptions[number] : std::to_string(number);
}

std::set<std::string> fileNames(const DefinedMembers& members) {
    std::set<std::string> names;
    for (const DefinitionValue& file : members.files) names.insert(textOf(file.member("name")));
    return names;
}

// The records of each name, in the order the definition gives them.
using RecordsByName = std::map<std::string, std::vector<const DefinitionValue*>>;

void checkObject(const DefinitionValue& process, const std::string& name, const std::string& option,
                 const DefinedMembers& members, const RecordsByName& records, const std::set<std::string>& files) {
    const std::optional<DefinitionValue> object = process.member("procObjectName");
    const std::string objectName = textOf(object);
    if (objectName.empty()) return;
    if (!members.defines("record", objectName) && !members.defines("map", objectName))
        object->refuse("the object " + quoted(objectName) + " of process " + name +
                       " is neither a record nor a map the definition defines");
    const std::optional<DefinitionValue> clauses = process.member("sqlClauses");
    const bool hasClauses = clauses && !clauses->elements().empty();
    const auto named = records.find(objectName);
    if (named == records.end()) return;
    for (const DefinitionValue* object : named->second)
        if (const DefinitionValue& record = *object; recordTypeName(recordTypeOf(record)) == "SQLROW" && !hasClauses &&
            among(option, kOwnStatementOptions))
            (clauses ? *clauses : process)
                .refuse("the " + option + " process " + name + " on the SQL row record " + objectName +
                        " executes an SQL statement of its own, and has no sqlClauses to make it of");
    if (!among(option, kFileOptions)) return;
    for (const DefinitionValue* object : named->second) {
        const DefinitionValue& record = *object;
        if (!among(recordTypeName(recordTypeOf(record)), kFileRecordTypes)) continue;
        const std::optional<DefinitionValue> file = record.member("fileName");
        if (files.count(textOf(file)) != 0) continue;
        (file ? *file : record)
            .refuse("the " + recordTypeName(recordTypeOf(record)) + " record " + objectName + ", the object of the " + option +
                    " process " + name + ", names the file " + quoted(textOf(file)) +
                    ", which no Control request's files list");
    }
}
}  // namespace

void checkProcesses(const DefinedMembers& members) {
    const std::set<std::string> files = fileNames(members);
    RecordsByName records;
    for (const DefinitionValue& record : members.records) records[textOf(record.member("name"))].push_back(&record);
    for (const DefinitionValue& process : members.processes) {
        const std::string name = textOf(process.member("name"));
        const std::optional<DefinitionValue> given = process.member("procOption");
        // Without an option the program would write an I/O section of no known kind for the
        // process: one that opens its file and does nothing else.
        if (!given)
            process.refuse("process " + name + " gives no procOption: give it one of ADD, CLOSE, CONVERSE, DELETE, "
                           "DISPLAY, EXECUTE, INQUIRY, REPLACE, SCAN, SCANBACK, SETINQ, SETUPD, SQLEXEC or UPDATE "
                           "(EXECUTE for a process without I/O)");
        const std::string option = optionName(*given);
        checkObject(process, name, option, members, records, files);
    }
}

namespace {
// The entries of the files lists of the Control requests by file name, in order; made when a
// process first needs them.
class FilesByName {
public:
    explicit FilesByName(const DefinedMembers& members) : members_(members) {}
    const std::vector<const DefinitionValue*>& named(const std::string& name) {
        if (!made_) {
            for (const DefinitionValue& file : members_.files) entries_[textOf(file.member("name"))].push_back(&file);
            made_ = true;
        }
        static const std::vector<const DefinitionValue*> kNone;
        const auto found = entries_.find(name);
        return found == entries_.end() ? kNone : found->second;
    }

private:
    const DefinedMembers& members_;
    NameTable<std::vector<const DefinitionValue*>> entries_;
    bool made_ = false;
};

// Whether the record named as a process's object lies in a message queue that names no PCB (it
// answers on the I/O PCB): the last record of the name gives the file, and a later entry of a file
// replaces the fields an earlier one gave.
bool isQueueOnIoPcb(const DefinedMembers& members, FilesByName& files, const std::string& objectName) {
    const std::vector<const DefinitionValue*> records = members.recordsNamed(objectName);
    const std::string fileName = records.empty() ? std::string() : textOf(records.back()->member("fileName"));
    if (fileName.empty()) return false;
    std::uint32_t kind = 0;
    std::uint32_t pcbNumber = 0;
    for (const DefinitionValue* file : files.named(fileName)) {
        if (const std::optional<DefinitionValue> type = file->member("fileType"))
            kind = type->enumeration(fileKindNames());
        if (const std::optional<DefinitionValue> number = file->member("pcbNumber")) pcbNumber = number->number();
    }
    constexpr std::uint32_t kSingleSegmentQueue = 8;
    constexpr std::uint32_t kMultiSegmentQueue = 9;
    return (kind == kSingleSegmentQueue || kind == kMultiSegmentQueue) && pcbNumber == 0;
}

// Whether an SQLEXEC process holds the text of the statement it executes (a STATEMENT clause
// with a word in it).
bool hasStatementText(const DefinitionValue& process) {
    constexpr std::uint32_t kStatementClause = 5;
    const std::optional<DefinitionValue> clauses = process.member("sqlClauses");
    if (!clauses) return false;
    for (const DefinitionValue& clause : clauses->elements()) {
        const std::optional<DefinitionValue> type = clause.member("type");
        if (!type || type->enumeration(sqlClauseTypeNames()) != kStatementClause) continue;
        if (textOf(clause.member("text")).find_first_not_of(" \t\r\n") != std::string::npos) return true;
    }
    return false;
}

// The program writes an I/O section for every process but those with nothing to perform: an
// EXECUTE, an SQLEXEC without the text of its statement, and a CLOSE of a message queue on the
// I/O PCB. Their processOption statement writes nothing but its comment.
bool writesIoSection(const DefinitionValue& process, const std::string& option, const DefinedMembers& members,
                     FilesByName& files) {
    if (option.empty() || option == "EXECUTE") return false;
    if (option == "SQLEXEC") return hasStatementText(process);
    if (option == "CLOSE") return !isQueueOnIoPcb(members, files, textOf(process.member("procObjectName")));
    return true;
}
}  // namespace

// A process's I/O runs where its processOption statement stands: the statement performs the I/O
// section, which nothing else performs, whatever the option (a CONVERSE, DISPLAY or CLOSE too).
// Without it the section is written and never run. The program makes the tables whose columns
// the process's SQL uses addressable at that statement, whatever the option (an EXECUTE too), so
// the analysis cannot place such a process's SQL without it.
void checkProcessOptionStatements(const DefinedMembers& members, std::vector<std::string>& warnings) {
    std::set<std::string> columns;
    for (const DefinitionValue& table : members.tables)
        if (const std::optional<DefinitionValue> list = table.member("columns"))
            for (const DefinitionValue& column : list->elements()) columns.insert(textOf(column.member("name")));
    FilesByName files(members);
    for (const DefinitionValue& process : members.processes) {
        bool performed = false;
        const std::optional<DefinitionValue> statements = process.member("statements");
        forEachStatement(statements, [&](std::string_view kind, const DefinitionValue&) {
            performed = performed || kind == "processOption";
        });
        if (performed) continue;
        const std::optional<DefinitionValue> given = process.member("procOption");
        const std::string option = given ? optionName(*given) : std::string();
        const std::string described = (option.empty() ? std::string() : option + " ") + "process " +
                                     textOf(process.member("name"));
        const DefinitionValue& at = statements ? *statements : process;
        for (const std::string& variable : hostVariablesOf(members, process))
            if (columns.count(variable) != 0)
                at.refuse("the " + described + " uses the table column " + variable +
                          " in its SQL, whose table the program loads at the process's processOption statement, and "
                          "the process holds none: put {\"processOption\": {\"line\": N}} where its I/O runs");
        if (writesIoSection(process, option, members, files))
            warnings.push_back(at.file() + ": " + at.path() + ": warning: the " + described +
                               " holds no processOption statement, so its I/O section is never performed and its I/O "
                               "never runs: put {\"processOption\": {\"line\": N}} where the I/O runs");
    }
}

namespace {
// The options whose I/O shows, prints or closes a map, and those that read or write a record.
constexpr const char* kMapOptions[] = {"CLOSE", "CONVERSE", "DISPLAY"};
constexpr const char* kRecordOnlyOptions[] = {"ADD",      "DELETE", "INQUIRY", "REPLACE", "SCAN",
                                              "SCANBACK", "SETINQ", "SETUPD",  "UPDATE"};

// Whether the application's program takes the name as a map: a map of its map group.
bool isMapOf(const DefinedMembers& members, const DefinitionValue& application, const std::string& name) {
    const std::string group = textOf(application.member("mapGroupName"));
    const std::vector<const DefinitionValue*> maps = members.mapsNamed(name);
    return !group.empty() && std::any_of(maps.begin(), maps.end(), [&](const DefinitionValue* map) {
               return textOf(map->member("group")) == group;
           });
}
}  // namespace

// A process's object is a map of the application's map group, else the record of its name. The
// I/O section of a process whose option does nothing with its object (a CONVERSE or DISPLAY of a
// record, a file option on a map) is written with the moves that name the process and nothing
// else: the program is sound, and its I/O never happens. Every program of a run holds every
// process of the run, so a process is warned of only when its I/O happens in none of the
// applications the run generates.
void checkProcessObjectOptions(const DefinedMembers& members, std::vector<std::string>& warnings) {
    for (const DefinitionValue& process : members.processes) {
        const std::optional<DefinitionValue> given = process.member("procOption");
        const std::string objectName = textOf(process.member("procObjectName"));
        if (!given || objectName.empty()) continue;
        const std::string option = optionName(*given);
        const bool mapOption = among(option, kMapOptions) && option != "CLOSE";
        if (!mapOption && !among(option, kRecordOnlyOptions)) continue;
        const bool record = members.defines("record", objectName);
        std::string mismatched;  // the applications whose object is of the other kind
        bool performsIo = false;
        for (const std::string& name : members.generatedApplications) {
            const DefinitionValue* application = members.application(name);
            if (application == nullptr) continue;
            const bool map = isMapOf(members, *application, objectName);
            performsIo = performsIo || (mapOption ? map : !map && record);
            if (mapOption ? !map && record : map) mismatched += (mismatched.empty() ? "" : ", ") + name;
        }
        if (performsIo || mismatched.empty()) continue;
        const std::string object = mapOption ? "the record " + objectName + " as its object, and " + option +
                                                   " shows a map"
                                             : "the map " + objectName + " of its map group as its object, and " +
                                                   option + " reads or writes a record";
        const std::string mend = mapOption ? "name a map of the application's map group as its object"
                                           : "name a record as its object: a map is shown, printed or closed by "
                                             "CONVERSE, DISPLAY or CLOSE";
        warnings.push_back(given->file() + ": " + given->path() + ": warning: in application " + mismatched +
                           " the " + option + " process " + textOf(process.member("name")) + " has " + object +
                           ": its I/O section performs no I/O; " + mend);
    }
}
