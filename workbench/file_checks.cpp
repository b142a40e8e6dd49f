// What the files of a run must suit, once a process reads or writes a record of them: the
// target (the transaction monitors' queues and spool files off the monitors), the records their
// kind holds, the names a SELECT writes as COBOL words, and the PCBs through which LSQF files and
// message queues are reached. The file analysis and the FILE-CONTROL writer meet each of these
// only after the definition has been taken for sound, so the reader refuses them first.
#include <nlohmann/json.hpp>

#include "services/enums.h"
#include "workbench/member_checks.h"

namespace {
// File kinds by their numbers in the definition.
enum : std::uint32_t {
    kTdQueue = 1, kKidx = 3, kSingleQueue = 8, kMultiQueue = 9, kBseq = 10, kLsqf = 11,
    kRtsSerial = 13, kSpool = 14, kTsAux = 15, kTsMain = 16,
};
// Record types by their numbers.
enum : std::uint32_t { kIndexed = 0, kRelative = 1, kSerial = 2 };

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

std::string recordTypeName(std::uint32_t type) {
    for (const EnumerationName& name : recordTypeNames().names)
        if (name.value == type) return name.name;
    return std::to_string(type);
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

// A record that a process reads or writes, with the first such process.
struct UsedRecord {
    DefinitionValue record;
    std::string name;
    std::string process;
    std::uint32_t type;
};

class FileChecker {
public:
    explicit FileChecker(const DefinedMembers& members) : members_(members) {
        for (const DefinitionValue& control : members.controls) {
            if (const std::optional<DefinitionValue> target = control.member("targSys"))
                targets_.insert(target->enumeration(targetSystemNames()));
            if (const std::optional<DefinitionValue> files = control.member("files"))
                for (const DefinitionValue& file : files->elements()) {
                    RunFile& kept = files_[textOf(file.member("name"))];
                    kept.entry = file;
                    for (const auto& [key, value] : file.json().items()) kept.fields.insert_or_assign(key, *file.member(key));
                }
        }
        std::map<std::string, DefinitionValue> records;
        for (const DefinitionValue& record : members.records) records.emplace(textOf(record.member("name")), record);
        for (const DefinitionValue& process : members.processes) {
            const auto record = records.find(textOf(process.member("procObjectName")));
            if (record == records.end()) continue;
            const std::string file = textOf(record->second.member("fileName"));
            if (files_.count(file) == 0) continue;
            const std::optional<DefinitionValue> type = record->second.member("recordType");
            std::vector<UsedRecord>& used = used_[file];
            if (std::none_of(used.begin(), used.end(), [&](const UsedRecord& u) { return u.name == record->first; }))
                used.push_back({record->second, record->first, textOf(process.member("name")),
                                type ? type->enumeration(recordTypeNames()) : kIndexed});
        }
    }

    void check() const {
        for (const auto& [name, records] : used_) {
            const RunFile& file = files_.at(name);
            for (const std::uint32_t system : targets_) checkOnTarget(name, file, records, system);
            if (name != "QYZPRINT") checkPcb(name, file, records);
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
        // The SELECT names these as COBOL words: a blank, quote or period would end its clause.
        const bool bseq = kind == kBseq;
        if (system == SysRXMDS && (bseq || kind == kKidx)) selectWord(name, file, "systemName", "system name", system);
        if (system == SysHXBBATCH && bseq) selectWord(name, file, "sysNumber", "system number", system);
    }

    static void selectWord(const std::string& name, const RunFile& file, const char* key, const char* what,
                           std::uint32_t system) {
        const std::optional<DefinitionValue> value = file.field(key);
        if (!value || value->text().find_first_of(" \"'.") == std::string::npos) return;
        value->refuse("the " + std::string(what) + " " + quoted(value->text()) + " of file " + name +
                      " stands in the file's SELECT on " + targetName(system) +
                      " as a COBOL word, which holds no blank, quote or period");
    }

    // The PCBs of the PSBs that applications name, by the name of each PSB.
    std::uint32_t pcbsOf(const std::string& psb) const {
        for (const DefinitionValue& member : members_.psbs)
            if (textOf(member.member("name")) == psb) return pcbCount(member);
        return 0;
    }

    // A used LSQF file, or a message queue other than on the I/O PCB, names a PCB of the PSB of
    // its application.
    void checkPcb(const std::string& name, const RunFile& file, const std::vector<UsedRecord>& records) const {
        const std::uint32_t kind = file.kind();
        const bool queue = kind == kSingleQueue || kind == kMultiQueue;
        if (!queue && kind != kLsqf) return;
        const std::uint32_t number = file.pcbNumber();
        if (queue && number == 0) return;
        std::string psbs;
        for (const DefinitionValue& application : members_.applications) {
            const std::string psb = textOf(application.member("psbName"));
            if (number != 0 && number <= pcbsOf(psb)) return;
            if (!psb.empty()) psbs += std::string(psbs.empty() ? "" : ", ") + psb;
        }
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

void checkFiles(const DefinedMembers& members) { FileChecker(members).check(); }
