// The limits of the run's target: values that a field takes on every target but that the parts
// of one target hold in less, and names of map groups that a target's mapping programs and FMW
// sources lengthen. Each limit is a fact of the target's row of the target table
// (`TargetProfile::limits`, `TargetProfile::mappingForms`); the reader refuses a value past it
// before anything is written, naming the field, the target and the limit.
//
// The limits: the name of a group whose mapping program adds "P1" or whose output message adds "O";
// the scratch-pad size and the position of its status byte; the transaction IDs of the monitors'
// transaction entries; used files' system names and the run job's lines that name their data sets;
// working-storage record names; the print file's logical unit and printer.
#include <set>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "services/target_profile.h"
#include "workbench/checks/member_checks.h"

namespace {
// File kinds by their numbers in the definition: those declared in an area of their own, which
// no file control block holds the name of.
constexpr std::uint32_t kSingleQueue = 8, kMultiQueue = 9, kLsqf = 11;
// The kinds of files that a run job names, by the line of their kind.
constexpr std::uint32_t kKeyed = 3, kKeyedRts = 17, kSerial = 10, kSerialRts = 13;
constexpr std::uint32_t kWorkingStorage = 3;

// The text behind a file's data set name in the run job's line of its kind; null when a file of
// that kind gets no line.
const char* runJobLineEnd(const RunJobFileLine& line, std::uint32_t kind) {
    if (kind == kKeyed || kind == kKeyedRts) return line.keyedAfter;
    if (kind == kSerial || kind == kSerialRts) return line.serialAfter;
    if (kind == kLsqf) return line.lsqfAfter;
    return nullptr;
}

// The transaction entries' forms, by their numbers in the definition.
constexpr std::uint32_t kTxmrRdo = 2, kTxmrMacro = 3;
// The scratch pad's header on QDBVS.
constexpr std::uint32_t kSpaHeader = 14;

// The print file of the mapping programs.
const std::string kPrintFile = "QYZPRINT";

bool flagOf(const DefinitionValue& control, const char* key) {
    const std::optional<DefinitionValue> value = control.member(key);
    return value && value->flag() != 0;
}

// A name that stands inside one COBOL word of an ASSIGN clause: letters, digits and hyphens.
bool formsCobolWord(const std::string& text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

class TargetLimitCheck {
public:
    TargetLimitCheck(const DefinedMembers& members, const DefinitionValue& control, std::uint32_t system,
                     std::string target)
        : members_(members), control_(control), profile_(targetProfile(static_cast<Enum_System>(system))),
          limits_(profile_.limits), target_(std::move(target)) {}

    void check() const {
        checkScratchPad();
        checkTransactionEntries();
        checkUsedFileNames();
        checkRunJobFileNames();
        checkWorkingStorageNames();
        checkMapGroups();
    }

private:
    // "<field> <value> does not fit <target>, where it takes <limit>": the field's path leads.
    [[noreturn]] void refuse(const DefinitionValue& value, const std::string& field, const std::string& shown,
                             const std::string& limit) const {
        value.refuse(field + " " + shown + " does not fit " + target_ + ", where it takes " + limit);
    }

    void checkScratchPad() const {
        const std::optional<DefinitionValue> value = control_.member("spaSize");
        if (!value) return;
        const std::uint32_t size = value->number(0xFFFFFFFFu);
        if (size == 0) return;
        if (size < limits_.spaLeast || size > limits_.spaMost)
            refuse(*value, "spaSize", std::to_string(size),
                   "0 (none) or a whole number " + std::to_string(limits_.spaLeast) + " to " +
                       std::to_string(limits_.spaMost) + " (" + limits_.spaHolder + ")");
        // The status byte: 15 puts it in front of the data, a later position is the byte
        // QYZCTL-SPA-IO-BYTE(spaPosition - 14) of the pad's data, which holds spaSize - 14.
        const std::optional<DefinitionValue> position = control_.member("spaPosition");
        if (!limits_.spaStatusByte || !position) return;
        const std::uint32_t at = position->number(0xFFFFFFFFu);
        if (at == 0 || (at >= kSpaHeader + 1 && at <= size)) return;
        refuse(*position, "spaPosition", std::to_string(at),
               "0 (none) or a whole number " + std::to_string(kSpaHeader + 1) + " to spaSize (" +
                   std::to_string(size) + "): the status byte QYZCTL-SPA-IO-BYTE(spaPosition - " +
                   std::to_string(kSpaHeader) + ") of the scratch pad's data after its header of " +
                   std::to_string(kSpaHeader) + " bytes");
    }

    // The monitors' transaction entries, written when txmrEntries asks for them (RDO or MACRO),
    // hold the application's transaction code and a second one.
    void checkTransactionEntries() const {
        const std::optional<DefinitionValue> entries = control_.member("txmrEntries");
        const std::uint32_t kind = entries ? entries->enumeration(txmrEntriesNames()) : 0;
        if (kind != kTxmrRdo && kind != kTxmrMacro) return;
        checkTransactionId("applTransID");
        checkTransactionId(limits_.secondTransactionId);
    }

    void checkTransactionId(const char* key) const {
        const std::optional<DefinitionValue> value = control_.member(key);
        if (!value || limits_.transactionIdWidth == 0 || value->text().size() <= limits_.transactionIdWidth) return;
        // DKWTXMR writes its entries in the RDO form whatever txmrEntries says.
        const bool macro = enumerationNameOf(control_.member("txmrEntries"), txmrEntriesNames()) == "MACRO" &&
                           target_ != "DKWTXMR";
        refuse(*value, key, quoted(value->text()),
               "at most " + std::to_string(limits_.transactionIdWidth) + " bytes (the transaction entry's " +
                   (macro ? "TRANSID=" : "TRANSACTION()") + ")");
    }

    // The system name of a file in the width the target holds it in.
    void checkFileName(const DefinitionValue& file, const std::string& what) const {
        const std::optional<DefinitionValue> value = file.member("systemName");
        if (!value || value->text().size() <= limits_.fileNameWidth) return;
        refuse(*value, "systemName", quoted(value->text()) + " of " + what,
               "at most " + std::to_string(limits_.fileNameWidth) + " bytes (" + limits_.fileNameHolder + ")");
    }

    // A file counts as used when a process's object is a record of it; QYZPRINT is the print
    // file of the mapping programs, checked with them.
    void checkUsedFileNames() const {
        if (limits_.fileNameWidth == 0) return;
        std::set<std::string> used;
        for (const DefinitionValue& process : members_.processes)
            if (const DefinitionValue* record = members_.record(textOf(process.member("procObjectName"))))
                used.insert(textOf(record->member("fileName")));
        for (const DefinitionValue& file : members_.files) {
            const std::string name = textOf(file.member("name"));
            if (name == kPrintFile || used.count(name) == 0) continue;
            const std::optional<DefinitionValue> kind = file.member("fileType");
            const std::uint32_t number = kind ? kind->enumeration(fileKindNames()) : 0;
            if (number == kSingleQueue || number == kMultiQueue || number == kLsqf) continue;
            checkFileName(file, "file " + name);
        }
    }

    // The run job of a generated batch application (genExecJcl) names the data set of every file
    // with a systemName but the print file in one line of the file's kind, which the job's
    // template interpreter cuts after kJobLineWidth columns; the line also holds the file's name.
    void checkRunJobFileNames() const {
        const RunJobFileLine* line = limits_.runJobFileLine;
        if (line == nullptr || members_.generatedApplications.empty() || !flagOf(control_, "genExecJcl")) return;
        for (const DefinitionValue& file : members_.files) {
            const std::string name = textOf(file.member("name"));
            const std::optional<DefinitionValue> value = file.member("systemName");
            if (!value || value->text().empty() || name == kPrintFile) continue;
            const std::optional<DefinitionValue> kind = file.member("fileType");
            const char* after = runJobLineEnd(*line, kind ? kind->enumeration(fileKindNames()) : 0);
            if (after == nullptr) continue;
            const std::string before = line->before + name + line->between;
            const std::size_t around = before.size() + std::string(after).size();
            if (around + value->text().size() <= kJobLineWidth) continue;
            const std::size_t room = around < kJobLineWidth ? kJobLineWidth - around : 0;
            refuse(*value, "systemName", quoted(value->text()) + " of file " + name,
                   "at most " + std::to_string(room) + " bytes: the run job (genExecJcl) names the file's data set in a line of " +
                       std::to_string(kJobLineWidth) + " columns, " + before + "<systemName>" + after +
                       ", the line of a file the application writes (one it only reads gets a shorter line)");
        }
    }

    // Every working-storage record of the run gets a group in the program of a generated
    // application, unless the application is called and receives the record as a parameter.
    void checkWorkingStorageNames() const {
        const std::uint32_t most = limits_.workStorageNameWidth;
        if (most == 0 || members_.generatedApplications.empty()) return;
        for (const DefinitionValue& record : members_.records) {
            const std::optional<DefinitionValue> name = record.member("name");
            if (textOf(name).size() <= most || recordTypeOf(record) != kWorkingStorage || !hasGroup(textOf(name))) continue;
            refuse(*name, "the name of working-storage record", quoted(name->text()),
                   "at most " + std::to_string(most) + " bytes (" + limits_.workStorageNameHolder + ")");
        }
    }

    // Whether a generated application's program declares the record's group.
    bool hasGroup(const std::string& record) const {
        for (const std::string& generated : members_.generatedApplications) {
            const DefinitionValue* application = members_.application(generated);
            if (application == nullptr || !isCalled(*application)) return true;
            bool received = false;
            if (const std::optional<DefinitionValue> parameters = application->member("callParameters"))
                for (const DefinitionValue& parameter : parameters->elements())
                    received = received || textOf(parameter.member("name")) == record;
            if (!received) return true;
        }
        return false;
    }

    // The last entry of the print file in the run's files, which the mapping programs read.
    const DefinitionValue* printFile() const {
        const DefinitionValue* found = nullptr;
        for (const DefinitionValue& file : members_.files)
            if (textOf(file.member("name")) == kPrintFile) found = &file;
        return found;
    }

    // The mapping program that prints into files names the print file in its ASSIGN clause: on
    // a target whose ASSIGN names a logical unit, QYZPRINT's sysNumber; on one that holds the
    // printer's name, its systemName, unless that is QYZPRINT itself (the target's own printer).
    void checkPrintFile(const std::string& group) const {
        const DefinitionValue* file = printFile();
        if (file == nullptr || !flagOf(control_, "genMspSeq")) return;
        const std::string what = "the print file " + kPrintFile + ", which the mapping program of map group " + group +
                                 " assigns";
        if (limits_.printUnit) {
            // Left out or empty, the unit is 005.
            const std::optional<DefinitionValue> unit = file->member("sysNumber");
            if (unit && !unit->text().empty() && (!formsCobolWord(unit->text()) || unit->text().size() > kLongestUnit))
                unit->refuse("sysNumber " + quoted(unit->text()) + " of " + what +
                            " as SYS<sysNumber>-S-QYZPRINT on " + target_ + ", which takes 1 to " +
                            std::to_string(kLongestUnit) +
                            " letters, digits or hyphens there (one COBOL word of at most 30 characters)");
        }
        if (limits_.fileNameWidth == 0) return;
        const std::optional<DefinitionValue> name = file->member("systemName");
        if (!name || name->text().empty() || name->text().compare(0, kPrintFile.size(), kPrintFile) == 0) return;
        if (!formsCobolWord(name->text()))
            refuse(*name, "systemName", quoted(name->text()) + " of " + what + " as PRINTER-name",
                   "letters, digits or hyphens (one COBOL word)");
        checkFileName(*file, what);
    }

    // A group's output message is named after it with "O" added (the FMW source's MSG label, the
    // mapping program's QYZMAP-MODNAME, the application program's QYZCTL-FMW-MOD-NAME, all of 8);
    // the mapping program that prints into files after it with "P1" added (its PROGRAM-ID and
    // QYZRTS-FIRST-PRINT-MSP, of 8).
    void checkMapGroups() const {
        const bool messageQueue = profile_.writesMessageQueueForm(flagOf(control_, "genMspFmw"));
        const bool fileForm = profile_.writesFileForm(flagOf(control_, "genMspSeq"), flagOf(control_, "genMspLsqf"));
        const std::set<std::string> generated(members_.generatedMapGroups.begin(), members_.generatedMapGroups.end());
        std::set<std::string> withMaps, printing;
        for (const DefinitionValue& map : members_.maps) {
            const std::string group = textOf(map.member("group"));
            if (generated.count(group) == 0) continue;
            withMaps.insert(group);
            if (isPrintMap(map)) printing.insert(group);
        }
        for (const DefinitionValue& group : members_.mapGroups) {
            const std::optional<DefinitionValue> name = group.member("name");
            const std::string text = textOf(name);
            if (withMaps.count(text) == 0) continue;
            const bool prints = printing.count(text) != 0;
            if (prints && fileForm && text.size() > kLongestProgramName - 2)
                name->refuse("map group " + text + " has print maps, and on " + target_ +
                             " its mapping program that prints into files is named " + text +
                             "P1, a program name (PROGRAM-ID) of more than 8 characters: give the group a name of at "
                             "most " + std::to_string(kLongestProgramName - 2) + " characters");
            if (messageQueue && text.size() > kLongestProgramName - 1)
                name->refuse("map group " + text + " has maps, and on " + target_ + " its output message is named " +
                             text + "O (the FMW source's MSG label, PIC X(8) QYZMAP-MODNAME and QYZCTL-FMW-MOD-NAME), "
                             "a name of more than 8 characters: give the group a name of at most " +
                             std::to_string(kLongestProgramName - 1) + " characters");
            // Every form but the message-queue one prints into the print file under genMspSeq.
            if (prints && profile_.mappingForms != MappingForms::messageQueue) checkPrintFile(text);
        }
    }

    static constexpr std::size_t kLongestProgramName = 8;
    // SYS + unit + "-S-QYZPRINT" is one COBOL word of at most 30 characters.
    static constexpr std::size_t kLongestUnit = 30 - 14;

    const DefinedMembers& members_;
    const DefinitionValue& control_;
    const TargetProfile& profile_;
    const TargetLimits& limits_;
    const std::string target_;
};
}  // namespace

void checkTargetLimits(const DefinedMembers& members) {
    if (members.controls.empty()) return;
    const DefinitionValue& control = members.controls.front();
    const std::optional<DefinitionValue> target = control.member("targSys");
    if (!target) return;
    TargetLimitCheck(members, control, target->enumeration(targetSystemNames()), targetNameOf(control)).check();
}
