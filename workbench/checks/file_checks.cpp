// What the files of a run must suit, once a process reads or writes a record of them: the
// target (the transaction monitors' queues and spool files off the monitors), the records their
// kind holds, the names a SELECT writes as COBOL words, and the PCBs through which LSQF files and
// message queues are reached. The file analysis and the FILE-CONTROL writer meet each of these
// only after the definition has been taken for sound, so the reader refuses them first.
//
// Refused, for the files a process uses: a kind the target has no file of; records the kind cannot
// hold, and options a record of the kind cannot take or keys they would move (the relative key of a
// RELATIVE record where the monitor's file commands reach it must occur once, as it is moved
// whole); on RXMDS with genDdsPart, a system name that names no .DDS part; SELECT names with a
// blank, quote, period or byte beyond ASCII; a message queue's destination past the 8 bytes of its
// control block (shift bytes counted where the source holds them); records of one file in more than
// one organisation; the PCBs of LSQF files and queues (their type, a mask the target's linkage
// declares, a PSB the program schedules); a working-storage record in a queue's or LSQF file's own
// area; and records of varying size that do not vary.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "model/psb_address_list.h"
#include "platform/characters.h"
#include "services/enums.h"
#include "services/target_profile.h"
#include "workbench/reader/definition_characters.h"
#include "workbench/checks/member_checks.h"

namespace {
// File kinds by their numbers in the definition.
enum : std::uint32_t {
    kTdQueue = 1, kKidx = 3, kSingleQueue = 8, kMultiQueue = 9, kBseq = 10, kLsqf = 11,
    kDynamicKidx = 12, kRtsSerial = 13, kSpool = 14, kTsAux = 15, kTsMain = 16, kRtsKidx = 17,
};
// The bytes of a message queue's destination in its control block.
constexpr std::size_t kDestinationBytes = 8;
// Record types by their numbers.
enum : std::uint32_t { kIndexed = 0, kRelative = 1, kSerial = 2, kWorkingStorage = 3, kRedefining = 4 };

// The records the file writers take as SERIAL ones: a SERIAL record, and a working-storage or
// redefining record named as the object of a file's process (segments and SQL rows have
// writers of their own).
bool readAsSerial(std::uint32_t type) { return type == kSerial || type == kWorkingStorage || type == kRedefining; }

bool isMonitorTarget(std::uint32_t system) {
    return system == SysHXATXMR || system == SysDKWTXMR || system == SysHXBTXMR;
}

std::string targetName(std::uint32_t system) {
    for (const EnumerationName& name : targetSystemNames().names)
        if (name.value == system) return name.name;
    return std::to_string(system);
}

std::string kindName(std::uint32_t kind) {
    for (const EnumerationName& name : fileKindNames().names)
        if (name.value == kind) return name.name;
    return std::to_string(kind);
}

// The kind a target gives a file: HXBBATCH writes a spool file as a serial file of the
// run-time services, RXMDS as a BSEQ file.
std::uint32_t kindOnTarget(std::uint32_t kind, std::uint32_t system) {
    if (kind != kSpool) return kind;
    return system == SysHXBBATCH ? kRtsSerial : system == SysRXMDS ? kBseq : kind;
}

// A BSEQ file holds serial records only; a serial file of the run-time services has no relative
// key to reach a relative record by.
bool kindHolds(std::uint32_t kind, std::uint32_t type) {
    if (kind == kBseq) return type == kSerial;
    if (kind == kRtsSerial) return type != kRelative;
    return true;
}

// How a program reaches the records of a file of a kind on a target: by COBOL I/O statements
// (keyed files off the monitors, BSEQ files, dynamically allocated keyed files), by the run-time
// services, by the monitor's file commands, or as the items of a temporary-storage queue.
enum class Access { kCobol, kServices, kMonitorFile, kTsQueue, kOther };

Access accessOf(std::uint32_t kind, std::uint32_t system) {
    if (kind == kRtsSerial || kind == kRtsKidx) return Access::kServices;
    if (kind == kKidx) return isMonitorTarget(system) ? Access::kMonitorFile : Access::kCobol;
    if (kind == kBseq || kind == kDynamicKidx) return Access::kCobol;
    if (kind == kTsAux || kind == kTsMain) return Access::kTsQueue;
    return Access::kOther;
}

bool among(const std::string& option, std::initializer_list<const char*> options) {
    return std::any_of(options.begin(), options.end(), [&](const char* o) { return option == o; });
}

// What a process's option needs of its record, by the way the file is reached: a record read
// by key (INQUIRY, UPDATE) or backward (SCANBACK), and the key the I/O moves to the file's
// blocks (the key item of an INDEXED record, the relative key item of a RELATIVE one).
// `needsKey` is set when the option moves the record's key; the text returned names what the
// record cannot do, empty when it can.
std::string optionFault(Access access, const std::string& option, std::uint32_t type, bool& needsKey) {
    needsKey = false;
    switch (access) {
    case Access::kCobol:
        if (among(option, {"INQUIRY", "UPDATE"}) && readAsSerial(type))
            return "reads it by key, which only an INDEXED or RELATIVE record of a file of this kind has (a SERIAL "
                   "record is read in its order, by SCAN)";
        if (option == "ADD" && (type == kWorkingStorage || type == kRedefining))
            return "writes it by key, which only an INDEXED or RELATIVE record of a file of this kind has (a SERIAL "
                   "record is written at the end)";
        if (option == "SCANBACK" && type != kIndexed)
            return "reads it backward from a key, which only an INDEXED record of a file of this kind has";
        needsKey = type != kSerial && among(option, {"INQUIRY", "UPDATE", "ADD"});
        return "";
    case Access::kServices:
        needsKey = type != kSerial && (among(option, {"INQUIRY", "UPDATE", "ADD"}) ||
                                       (type == kIndexed && among(option, {"SCAN", "SCANBACK"})));
        return "";
    case Access::kMonitorFile:
        // The monitor's file commands reach a record by its key or relative key, as the run-time
        // services do; a scan starts at an INDEXED record's key.
        needsKey = ((type == kIndexed || type == kRelative) && among(option, {"INQUIRY", "UPDATE", "ADD"})) ||
                   (type == kIndexed && among(option, {"SCAN", "SCANBACK"}));
        return "";
    case Access::kTsQueue:
        if (option == "ADD" && (type == kIndexed || type == kWorkingStorage || type == kRedefining))
            return "writes it as the queue item its relative key numbers, which only a RELATIVE record has (a SERIAL "
                   "record is added at the end of the queue)";
        needsKey = option == "ADD" && type == kRelative;
        return "";
    case Access::kOther:
        return "";
    }
    return "";
}

// One file of the run, its fields merged over every entry that names it.
struct RunFile {
    std::optional<DefinitionValue> entry;  // the last entry, where its errors stand
    std::map<std::string, DefinitionValue> fields;

    std::optional<DefinitionValue> field(const std::string& key) const {
        const auto found = fields.find(key);
        return found == fields.end() ? std::nullopt : std::optional<DefinitionValue>(found->second);
    }
    std::uint32_t kind() const {
        const std::optional<DefinitionValue> type = field("fileType");
        return type ? type->enumeration(fileKindNames()) : 0;
    }
    std::uint32_t pcbNumber() const {
        const std::optional<DefinitionValue> number = field("pcbNumber");
        return number ? number->number() : 0;
    }
    const DefinitionValue& at(const char* key) const {
        const auto found = fields.find(key);
        return found != fields.end() ? found->second : *entry;
    }
};

// A process's use of a record: the process and its option.
struct RecordUse {
    DefinitionValue process;
    std::string name;
    std::string option;
};

// A record that a process reads or writes, with the first such process and every use.
struct UsedRecord {
    DefinitionValue record;
    std::string name;
    std::string process;
    std::uint32_t type;
    std::vector<RecordUse> uses;
};

class FileChecker {
public:
    explicit FileChecker(const DefinedMembers& members) : members_(members), scopes_(members.scopes()) {
        for (const DefinitionValue& control : members.controls)
            if (const std::optional<DefinitionValue> target = control.member("targSys"))
                targets_.insert(target->enumeration(targetSystemNames()));
        for (const DefinitionValue& file : members.files) {
            RunFile& kept = files_[textOf(file.member("name"))];
            kept.entry = file;
            for (const auto& [key, value] : file.json().items()) kept.fields.insert_or_assign(key, *file.member(key));
        }
        for (const DefinitionValue& process : members.processes) {
            const std::string recordName = textOf(process.member("procObjectName"));
            const DefinitionValue* record = members.record(recordName);
            if (record == nullptr) continue;
            const std::string file = textOf(record->member("fileName"));
            if (files_.count(file) == 0) continue;
            std::vector<UsedRecord>& used = used_[file];
            const std::string processName = textOf(process.member("name"));
            auto kept = std::find_if(used.begin(), used.end(), [&](const UsedRecord& u) { return u.name == recordName; });
            if (kept == used.end())
                kept = used.insert(used.end(), {*record, recordName, processName,
                                                recordTypeOf(*record), {}});
            kept->uses.push_back({process, processName, procOptionOf(process)});
        }
    }

    void check() const {
        for (const auto& [name, records] : used_) {
            const RunFile& file = files_.at(name);
            // The kind decides how every record of the file is read and written.
            if (file.kind() == 0)
                file.entry->refuse("file " + name + " holds the record " + records.front().name + " of process " +
                                   records.front().process + ", and gives no fileType: give the kind of file it is");
            for (const std::uint32_t system : targets_) checkOnTarget(name, file, records, system);
            checkOrganisation(name, records);
            if (name != "QYZPRINT") checkPcb(name, file, records);
            if (name != "QYZPRINT") checkQueueDestination(name, file);
        }
        checkIoPcbQueues();
    }

private:
    void checkOnTarget(const std::string& name, const RunFile& file, const std::vector<UsedRecord>& records,
                       std::uint32_t system) const {
        const std::uint32_t kind = kindOnTarget(file.kind(), system);
        const UsedRecord& first = records.front();
        const bool monitorKind = kind == kTdQueue || kind == kTsAux || kind == kTsMain || kind == kSpool;
        if (monitorKind && !isMonitorTarget(system))
            file.at("fileType").refuse("file " + name + " of kind " + kindName(file.kind()) + ", whose record " +
                                       first.name + " process " + first.process + " uses, is read and written by the " +
                                       "transaction monitor's commands, which target " + targetName(system) +
                                       " does not run; give the file a kind of the target");
        for (const UsedRecord& record : records) {
            if (kindHolds(kind, record.type)) continue;
            const std::optional<DefinitionValue> type = record.record.member("recordType");
            (type ? *type : record.record)
                .refuse("the " + recordTypeName(record.type) + " record " + record.name + " of process " +
                        record.process + " is stored in file " + name + " of kind " + kindName(kind) + ", which holds " +
                        (kind == kBseq ? "SERIAL records only" : "no RELATIVE record"));
        }
        if (name != "QYZPRINT") checkPcbFileOnTarget(name, file, kind, system);
        for (const UsedRecord& record : records) {
            // A message queue or LSQF file declares its record inside its own area; a
            // working-storage record is declared in working storage as well, and its items, named
            // twice, are found by neither.
            const bool ownArea = kind == kSingleQueue || kind == kMultiQueue || kind == kLsqf;
            if (!ownArea || record.type != kWorkingStorage) continue;
            const std::optional<DefinitionValue> type = record.record.member("recordType");
            (type ? *type : record.record)
                .refuse("the WORKSTOR record " + record.name + " of process " + record.process + " is stored in " +
                        (kind == kLsqf ? "LSQF file " : "message queue ") + name + ", whose area declares the " +
                        "record again beside its working-storage declaration: give the record the type SERIAL");
        }
        if (accessOf(kind, system) == Access::kCobol) checkVaryingSize(name, kind, records);
        for (const UsedRecord& record : records)
            for (const RecordUse& use : record.uses) checkUse(name, record, use, kind, system);
        // The SELECT names these as COBOL words: a blank, quote or period would end its clause.
        const bool bseq = kind == kBseq;
        if (system == SysRXMDS && (bseq || kind == kKidx)) selectWord(name, file, "systemName", "system name", system);
        if (system == SysHXBBATCH && bseq) selectWord(name, file, "sysNumber", "system number", system);
        if (system == SysRXMDS && writesDataDescriptions()) checkDataDescriptionName(name, file, first);
    }

    // On RXMDS with genDdsPart, the run writes the data description of every file a process uses
    // into the part <systemName>.DDS of the output folder, after the application's program.
    bool writesDataDescriptions() const {
        if (!members_.generates || members_.generatedApplications.empty()) return false;
        return std::any_of(members_.controls.begin(), members_.controls.end(), [](const DefinitionValue& control) {
            const std::optional<DefinitionValue> flag = control.member("genDdsPart");
            return flag && flag->flag() != 0;
        });
    }

    static void checkDataDescriptionName(const std::string& name, const RunFile& file, const UsedRecord& first) {
        const std::optional<DefinitionValue> value = file.field("systemName");
        const std::string text = textOf(value);
        const std::string why = "the system name of file " + name + ", whose record " + first.name + " process " +
                                first.process + " uses, names its data description <systemName>.DDS on RXMDS " +
                                "(genDdsPart)";
        // The layout refuses an empty one.
        if (text.empty()) file.entry->refuse(why + ", and the file gives none: give the file a systemName");
        if (text.front() == '.' || text.find('/') != std::string::npos)
            value->refuse(why + ", which " +
                          (text.front() == '.' ? "would make a hidden file" : "would leave the output folder") +
                          ": give a system name that does not begin with \".\" and holds no \"/\"");
    }

    // A file whose record names a length item (or an occurs-count item) is declared with records
    // of varying size, from the part of its records before their occurring items to their whole
    // size; a file whose one record has no occurring part would vary from a size to the same
    // size, which a file declaration does not take.
    static void checkVaryingSize(const std::string& name, std::uint32_t kind, const std::vector<UsedRecord>& records) {
        if (records.size() != 1) return;
        const UsedRecord& record = records.front();
        const std::optional<DefinitionValue> length = record.record.member("varLengthItemName");
        if (textOf(length).empty() || !textOf(record.record.member("numOccursItemName")).empty()) return;
        length->refuse("record " + record.name + " of process " + record.process + " names the length item " +
                       length->text() + ", which declares file " + name + " of kind " + kindName(kind) +
                       " with records of varying size, but no part of the record varies: give the record a " +
                       "numOccursItemName, whose count decides how often its last item occurs, or name no length item");
    }

    // The last record of a file (by name) that a process uses gives the file its organisation,
    // and only an indexed file gets keys: an INDEXED record stored with a record of another type
    // would be read by a key the file does not have, a RELATIVE one by a relative key of a file
    // that is not relative.
    static void checkOrganisation(const std::string& name, const std::vector<UsedRecord>& records) {
        const auto keyedType = [](std::uint32_t type) { return type == kIndexed || type == kRelative ? type : kSerial; };
        std::vector<const UsedRecord*> byName;
        for (const UsedRecord& record : records) byName.push_back(&record);
        std::sort(byName.begin(), byName.end(), [](const UsedRecord* a, const UsedRecord* b) { return a->name < b->name; });
        const UsedRecord& first = *byName.front();
        for (const UsedRecord* record : byName) {
            if (keyedType(record->type) == keyedType(first.type)) continue;
            const std::optional<DefinitionValue> type = record->record.member("recordType");
            (type ? *type : record->record)
                .refuse("the " + recordTypeName(record->type) + " record " + record->name + " of process " +
                        record->process + " is stored in file " + name + " with the " + recordTypeName(first.type) +
                        " record " + first.name + " of process " + first.process +
                        ": a file is indexed, relative or neither as a whole, so the records its processes use are "
                        "all INDEXED, all RELATIVE, or none of them is");
        }
    }

    void checkUse(const std::string& file, const UsedRecord& record, const RecordUse& use, std::uint32_t kind,
                  std::uint32_t system) const {
        bool needsKey = false;
        const std::string fault = optionFault(accessOf(kind, system), use.option, record.type, needsKey);
        const std::string what = "the " + use.option + " process " + use.name + " on the " + recordTypeName(record.type) +
                                 " record " + record.name + " of file " + file + " of kind " + kindName(kind) + " on " +
                                 targetName(system);
        if (!fault.empty()) use.process.member("procOption")->refuse(what + " " + fault);
        const std::optional<DefinitionValue> key = record.record.member("keyItemName");
        const std::string keyName = textOf(key);
        const bool relative = record.type == kRelative;
        // A relative key item, where the record gives one, goes to the file's relative key before
        // each request and comes back from it after, whether or not the request needs it.
        const bool relativeKeyFound = relative && !keyName.empty() && keyReached(record.name, keyName);
        if (relativeKeyFound && accessOf(kind, system) != Access::kOther)
            checkSingleRelativeKey(what, record.name, keyName);
        if (!needsKey) return;
        if (!keyName.empty() && (!relative || relativeKeyFound)) return;
        (key ? *key : record.record)
            .refuse(what + " moves the record's " + (relative ? "relative key" : "key") + ", and " +
                    (keyName.empty() ? std::string("the record gives no keyItemName")
                                     : "its keyItemName " + quoted(keyName) + " names no item the application finds") +
                    (relative ? ": name the numeric item that holds the record's number in the file"
                              : ": name the item of the record that is its key"));
    }

    // The relative key item is looked up as an item of the record, then by its name alone; a
    // record, map or table of the name is no item.
    bool keyReached(const std::string& record, const std::string& key) const {
        if (scopes_.holds(record, key)) return true;
        if (!isItemName(key)) return false;
        if (scopes_.scopes().empty()) return scopes_.isKnownItem(key);
        return std::all_of(scopes_.scopes().begin(), scopes_.scopes().end(),
                           [&](const ApplicationScope& scope) { return scopes_.finds(scope, key); });
    }

    // Every request that uses the relative key moves the item whole to or from the file's relative
    // key: an item that occurs, or lies in a group that occurs, would need a subscript there, which
    // the move does not write. The records looked at are the record's own (when it has the item),
    // else those of the item's name that an application finds.
    void checkSingleRelativeKey(const std::string& what, const std::string& record, const std::string& key) const {
        std::vector<const std::string*> owners;
        if (scopes_.holds(record, key)) {
            owners.push_back(&record);
        } else {
            for (const std::string* owner : scopes_.ownersOf(key))
                if (scopes_.scopes().empty() ||
                    std::any_of(scopes_.scopes().begin(), scopes_.scopes().end(),
                                [&](const ApplicationScope& scope) { return scope.records.count(*owner) != 0; }))
                    owners.push_back(owner);
        }
        for (const std::string* owner : owners) {
            const std::optional<std::uint64_t> count = members_.occurrences().of(*owner, key);
            if (!count || *count <= 1) continue;
            const std::string why = " " + std::to_string(*count) + " times, but it is the relative key of record " +
                                    record + ": " + what + " moves it whole (MOVE " + key + " OF " + *owner +
                                    " to or from the file's relative key), where an item that occurs needs a "
                                    "subscript: give the relative key an item that occurs once";
            // An alternate layout's items are its base's.
            const DefinitionValue* owning = members_.record(*owner);
            if (owning == nullptr) continue;
            const std::string base = textOf(owning->member("altSpecRecordName"));
            const DefinitionValue* holder = base.empty() ? owning : members_.record(base);
            const std::optional<DefinitionValue> occurs =
                holder == nullptr ? std::nullopt : occurringPlace(*holder, key);
            (occurs ? *occurs : *owning).refuse("item " + key + " of record " + *owner + " occurs" + why);
        }
    }

    // The `occurs` that makes the item of the record occur: its own, else that of the nearest
    // group above it that occurs (level-77 items, from the first on, lie in no group), as
    // itemOccurrences counts them.
    static std::optional<DefinitionValue> occurringPlace(const DefinitionValue& record, const std::string& item) {
        const std::optional<DefinitionValue> items = record.member("items");
        if (!items) return std::nullopt;
        std::vector<std::pair<std::uint32_t, std::optional<DefinitionValue>>> open;  // level, the occurs in force
        bool level77 = false;
        for (const DefinitionValue& each : items->elements()) {
            const std::optional<DefinitionValue> levelValue = each.member("level");
            const std::uint32_t level = levelValue ? levelValue->number() : 0;
            level77 = level77 || level == 77;
            while (!open.empty() && open.back().first >= level) open.pop_back();
            std::optional<DefinitionValue> occurs = each.member("occurs");
            if (!occurs || occurs->number() <= 1) occurs = open.empty() || level77 ? std::nullopt : open.back().second;
            if (textOf(each.member("name")) == item && occurs) return occurs;
            open.emplace_back(level, occurs);
        }
        return std::nullopt;
    }

    bool isItemName(const std::string& name) const {
        if (!members_.defines("record", name) && !members_.defines("map", name) && !members_.defines("table", name))
            return true;
        if (members_.defines("item", name)) return true;
        return std::any_of(members_.records.begin(), members_.records.end(), [&](const DefinitionValue& record) {
            const std::optional<DefinitionValue> items = record.member("items");
            if (!items) return false;
            const std::vector<DefinitionValue> list = items->elements();
            return std::any_of(list.begin(), list.end(),
                               [&](const DefinitionValue& item) { return textOf(item.member("name")) == name; });
        });
    }

    // A character beyond ASCII (a letter of a national code page, a double-byte character with
    // the shift bytes the host source puts around it) is no character of a COBOL word either.
    static void selectWord(const std::string& name, const RunFile& file, const char* key, const char* what,
                           std::uint32_t system) {
        const std::optional<DefinitionValue> value = file.field(key);
        if (!value) return;
        const std::string& text = value->text();
        const bool beyondAscii =
            std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7F; });
        if (text.find_first_of(" \"'.") == std::string::npos && !beyondAscii) return;
        value->refuse("the " + std::string(what) + " " + quoted(text) + " of file " + name +
                      " stands in the file's SELECT on " + targetName(system) +
                      " as a COBOL word, which holds no blank, quote or period" +
                      (beyondAscii ? std::string(" and no character beyond ASCII") : std::string()));
    }

    // A used message queue's systemName is its destination, which its control block holds in
    // PIC X(8) QYZFILE-<file>-GENDEST and -QYZDEST for the change of destination: a longer name
    // would send the messages to another destination, and a double-byte one takes its shift
    // bytes there too on a target whose source holds them.
    void checkQueueDestination(const std::string& name, const RunFile& file) const {
        const std::uint32_t kind = file.kind();
        if (kind != kSingleQueue && kind != kMultiQueue) return;
        const std::optional<DefinitionValue> value = file.field("systemName");
        if (!value) return;
        const std::string& text = value->text();
        for (const std::uint32_t system : targets_) {
            const bool shifts = targetProfile(static_cast<Enum_System>(system)).shiftBytesInSource;
            const std::size_t held = shifts ? platform::lengthWithShiftCodes(text) : text.size();
            if (held <= kDestinationBytes) continue;
            value->refuse("the system name " + quoted(text) + " of message queue " + name + " is its destination, " +
                          "which its control block holds in PIC X(" + std::to_string(kDestinationBytes) +
                          ") QYZFILE-" + name + "-GENDEST on " + targetName(system) + ", and it takes " +
                          std::to_string(held) + " bytes" +
                          (held > text.size() ? std::string(" there, counting the shift-out and the shift-in around "
                                                            "each run of double-byte characters")
                                              : std::string()) +
                          ": give the queue a destination of at most " + std::to_string(kDestinationBytes) + " bytes");
        }
    }

    // The PCBs of the PSBs that applications name, by the name of each PSB.
    std::uint32_t pcbsOf(const std::string& psb) const {
        for (const DefinitionValue& member : members_.psbs)
            if (textOf(member.member("name")) == psb) return pcbCount(member);
        return 0;
    }

    // A message queue (on the I/O PCB or a TP PCB) and an LSQF file are read and written
    // through a PCB's mask, which the targets that list database PCBs alone in the PSB's
    // address list do not declare; and a message queue, off DKWTXMR, and an LSQF file on
    // HXABATCH make the program schedule its PSB.
    void checkPcbFileOnTarget(const std::string& name, const RunFile& file, std::uint32_t kind,
                              std::uint32_t system) const {
        const bool queue = kind == kSingleQueue || kind == kMultiQueue;
        if (!queue && kind != kLsqf) return;
        const std::string what = std::string(queue ? "message queue " : "LSQF file ") + name;
        if (HdbTargets::withoutIoPcb.has(static_cast<Enum_System>(system)))
            file.at("fileType").refuse(what + " is read and written through the mask of its PCB, and the PSB linkage "
                                       "of target " + targetName(system) + " declares masks of database PCBs only: "
                                       "give the file a kind of the target");
        if (queue ? system == SysDKWTXMR : system != SysHXABATCH) return;
        for (const DefinitionValue& application : members_.applications)
            if (!textOf(application.member("psbName")).empty()) return;
        file.at("fileType").refuse(what + " is read and written through a PCB of the PSB, which the program on target " +
                                   targetName(system) + " schedules, and no application names a PSB: give the "
                                   "application its psbName");
    }

    // A used LSQF file, or a message queue other than on the I/O PCB, names a PCB of the PSB of
    // its application.
    void checkPcb(const std::string& name, const RunFile& file, const std::vector<UsedRecord>& records) const {
        const std::uint32_t kind = file.kind();
        const bool queue = kind == kSingleQueue || kind == kMultiQueue;
        if (!queue && kind != kLsqf) return;
        const std::uint32_t number = file.pcbNumber();
        if (queue && number == 0) return;
        // The program reaches a message queue through a TP PCB's mask, an LSQF file through an
        // LSQF PCB's.
        const std::uint32_t wanted = queue ? PsbEntryView::kTerminalPcb : PsbEntryView::kLsqfPcb;
        std::string psbs, other;
        for (const DefinitionValue& application : members_.applications) {
            const std::string psb = textOf(application.member("psbName"));
            if (number != 0 && number <= pcbsOf(psb)) {
                const std::uint32_t type = pcbTypeAt(*members_.psb(psb), number);
                if (type == wanted) return;
                if (other.empty()) other = "PCB " + std::to_string(number) + " of PSB " + psb + " is a " +
                                           enumerationName(type, pcbTypeNames()) + " PCB";
            }
            if (!psb.empty()) psbs += std::string(psbs.empty() ? "" : ", ") + psb;
        }
        if (!other.empty())
            file.at("pcbNumber").refuse(std::string(queue ? "message queue " : "LSQF file ") + name + ", whose record " +
                                        records.front().name + " process " + records.front().process + " uses, names PCB " +
                                        std::to_string(number) + ", and the program reaches it through the mask of " +
                                        (queue ? "a TP PCB" : "an LSQF PCB") + ", but " + other +
                                        "; give pcbNumber the position (from 1) of the file's PCB in the PSB");
        file.at("pcbNumber").refuse(std::string(queue ? "message queue " : "LSQF file ") + name + ", whose record " +
                                    records.front().name + " process " + records.front().process + " uses, names PCB " +
                                    std::to_string(number) +
                                    (psbs.empty() ? ", but no application names a PSB"
                                                  : ", which the PSB " + psbs + " of its application does not have") +
                                    "; give pcbNumber the position (from 1) of the file's PCB in the PSB");
    }

    // The I/O PCB serves one message queue only; a queue received as a call parameter is not
    // the program's own.
    void checkIoPcbQueues() const {
        std::set<std::string> parameters;
        for (const DefinitionValue& application : members_.applications)
            if (const std::optional<DefinitionValue> list = application.member("callParameters"))
                for (const DefinitionValue& parameter : list->elements()) parameters.insert(textOf(parameter.member("name")));
        std::string first;
        for (const auto& [name, records] : used_) {
            const RunFile& file = files_.at(name);
            const std::uint32_t kind = file.kind();
            if (name == "QYZPRINT" || (kind != kSingleQueue && kind != kMultiQueue) || file.pcbNumber() != 0) continue;
            if (std::any_of(records.begin(), records.end(), [&](const UsedRecord& r) { return parameters.count(r.name); }))
                continue;
            if (first.empty()) {
                first = name;
                continue;
            }
            file.at("pcbNumber").refuse("message queues " + first + " and " + name +
                                        " both name PCB 0, the I/O PCB, which serves one queue only");
        }
    }

    const DefinedMembers& members_;
    const NameScopes& scopes_;
    std::set<std::uint32_t> targets_;
    std::map<std::string, RunFile> files_;
    std::map<std::string, std::vector<UsedRecord>> used_;
};
}  // namespace

std::uint32_t pcbCount(const DefinitionValue& psb) {
    std::uint32_t count = 0;
    if (const std::optional<DefinitionValue> entries = psb.member("entries"))
        for (const DefinitionValue& entry : entries->elements()) {
            const std::optional<DefinitionValue> type = entry.member("pcbType");
            if (type && type->enumeration(pcbTypeNames()) != 0) ++count;
        }
    return count;
}

std::uint32_t pcbTypeAt(const DefinitionValue& psb, std::uint32_t number) {
    std::uint32_t count = 0;
    if (const std::optional<DefinitionValue> entries = psb.member("entries"))
        for (const DefinitionValue& entry : entries->elements()) {
            const std::optional<DefinitionValue> type = entry.member("pcbType");
            const std::uint32_t value = type ? type->enumeration(pcbTypeNames()) : 0;
            if (value != 0 && ++count == number) return value;
        }
    return 0;
}

void checkFiles(const DefinedMembers& members) {
    // The names are walked by the characters the run's lead bytes make.
    const DefinitionLeadBytes leadBytes(members.controls);
    FileChecker(members).check();
}
