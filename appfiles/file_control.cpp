// FILE-CONTROL: one SELECT entry per used file with COBOL I/O. What the entry says depends on
// three things, the file's kind, its organisation and the target: the serial files assign to
// a device name, the midrange target's files to a database file with the status in the FCB,
// the other files to the XCB's status and key fields that all programs of a run unit share,
// and a dynamically allocated file to the destination field its open section fills.
#include "appfiles/file_control.h"

#include <cstdint>

#include "driver/option_enums.h"
#include "driver/task_set.h"
#include "driver/tasks.h"
#include "model/file_keys.h"
#include "model/files.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/sequence.h"

namespace {
Module module("ZQNRCSEL", "E2");

// The print file is written through the print services, not through a SELECT.
constexpr const char* kPrintFile = "QYZPRINT";

// The clauses of a SELECT entry, each written by `writeClause`.
enum class Clause : unsigned char {
    End,                 // ends a row's list
    Select,              // SELECT QYZFILE-f
    SelectOptional,      // SELECT OPTIONAL QYZFILE-f
    AssignDatabase,      // the database file of the midrange target
    AssignUnit,          // a logical unit and the serial device name
    AssignSerial,        // the serial device name
    AssignAsSerial,      // the device name of a sequential file of the KIDX kind
    AssignName,          // the file's own name
    AssignDestination,   // the destination field, by COBOL vendor
    Sequential,
    Indexed,
    Relative,
    DynamicAccess,
    RecordKey,
    DuplicatePrimaryKey, // only when the file's primary key allows duplicates
    AlternateKeys,
    FcbRelativeKey,
    XcbRelativeKey,
    DestinationRelativeKey,  // by COBOL vendor
    Lock,                // only when the file is locked exclusively, with the MF compiler
    FcbStatus,           // the FCB's status, one line
    XcbStatus,           // the XCB's status, one line
    Status,              // the XCB's status with the KIDX status, or one line (see statusClause)
};

// The condition bits of a SELECT form: the file's kind and organisation (serial and indexed by
// their values; every other value counts as relative).
constexpr std::uint32_t kBseq = 1u << 0;
constexpr std::uint32_t kKidx = 1u << 1;
constexpr std::uint32_t kOtherKind = 1u << 2;
constexpr std::uint32_t kSerial = 1u << 3;
constexpr std::uint32_t kIndexed = 1u << 4;
constexpr std::uint32_t kRelative = 1u << 5;

constexpr TargetSet kHxbbatch{SysHXBBATCH};

// One form of SELECT entry: on which targets and for which files, and its clauses. The first
// form that applies is taken, so a form for the remaining targets follows the forms of the
// targets it leaves out.
struct SelectForm {
    TargetSet targets;
    std::uint32_t when;
    Clause clauses[10];
};

using C = Clause;
constexpr SelectForm kSelectForms[] = {
    {Targets::rxmds, kBseq, {C::Select, C::AssignDatabase, C::Sequential, C::FcbStatus}},
    {kHxbbatch, kBseq, {C::Select, C::AssignUnit, C::Sequential, C::XcbStatus}},
    {Targets::all - Targets::rxmds - kHxbbatch, kBseq, {C::Select, C::AssignSerial, C::Sequential, C::XcbStatus}},
    {Targets::rxmds, kKidx | kSerial, {C::Select, C::AssignDatabase, C::Sequential, C::FcbStatus}},
    {Targets::all - Targets::rxmds, kKidx | kSerial, {C::SelectOptional, C::AssignAsSerial, C::Sequential, C::Status}},
    {Targets::rxmds, kKidx | kIndexed,
     {C::Select, C::AssignDatabase, C::Indexed, C::DynamicAccess, C::RecordKey, C::DuplicatePrimaryKey,
      C::FcbStatus}},
    {Targets::all - Targets::rxmds, kKidx | kIndexed,
     {C::SelectOptional, C::AssignName, C::Indexed, C::DynamicAccess, C::RecordKey, C::AlternateKeys, C::Status}},
    {Targets::rxmds, kKidx | kRelative,
     {C::Select, C::AssignDatabase, C::Relative, C::DynamicAccess, C::FcbRelativeKey, C::FcbStatus}},
    {Targets::all - Targets::rxmds, kKidx | kRelative,
     {C::SelectOptional, C::AssignName, C::Relative, C::DynamicAccess, C::XcbRelativeKey, C::Status}},
    {Targets::all, kOtherKind | kSerial, {C::SelectOptional, C::AssignDestination, C::Sequential, C::Lock, C::Status}},
    {Targets::all, kOtherKind | kIndexed,
     {C::SelectOptional, C::AssignDestination, C::Indexed, C::DynamicAccess, C::Lock, C::RecordKey,
      C::AlternateKeys, C::Status}},
    {Targets::all, kOtherKind | kRelative,
     {C::SelectOptional, C::AssignDestination, C::Relative, C::DynamicAccess, C::Lock, C::DestinationRelativeKey,
      C::Status}},
};

std::uint32_t conditionsOf(const Gex_File& file) {
    const std::uint32_t kind = file.fileType == FileBSEQ ? kBseq : file.fileType == FileKIDX ? kKidx : kOtherKind;
    const std::uint32_t organisation = file.organisation == RecSERIAL    ? kSerial
                                       : file.organisation == RecINDEXED ? kIndexed
                                                                         : kRelative;
    return kind | organisation;
}

const SelectForm& selectFormOf(const Gex_File& file) {
    const std::uint32_t conditions = conditionsOf(file);
    for (const SelectForm& form : kSelectForms)
        if (form.targets.hasRunTarget() && (form.when & conditions) == form.when) return form;
    // Every kind, organisation and target has a form.
    internalError(module, __LINE__, AString("No SELECT form for file ") + file.gexName());
}

bool isMicroFocus() { return taskSet.ctlView().cobolVendorOption() == CobolMF; }

// A name from the Control record's file entry that the clause writes as part of a COBOL word:
// a blank, quote or period in it would end the clause early and leave the rest as source.
const AString& checkedWord(const Gex_File& file, const AString& value, const char* what) {
    if (value.str().find_first_of(" \"'.") != std::string::npos)
        internalError(module, __LINE__, AString("File ") + file.gexName() + " has a " + what +
                                     " that cannot stand in its SELECT: " + value);
    return value;
}

// The status clause of the XCB: one line for a serial file with the VND compiler on DKWTXMR,
// whose file status has no KIDX part; two lines otherwise. Nothing on RXMDS, where the status
// lives in the FCB.
void statusClause(const Gex_File& file) {
    const Enum_System target = taskSet.targetSystem();
    if (target == SysRXMDS) return;
    const AString& f = file.genName();
    if (file.organisation == RecSERIAL && taskSet.ctlView().cobolVendorOption() == CobolVND && target == SysDKWTXMR) {
        codeLine(module, __LINE__, col(14), AString("FILE STATUS IS QYZFILEX-") + f + "-RC.");
        return;
    }
    codeLine(module, __LINE__, col(14), AString("FILE STATUS IS QYZFILEX-") + f + "-RC");
    codeLine(module, __LINE__, col(29), AString("QYZFILEX-") + f + "-KIDX-STATUS.");
}

// The record key names the key group of the FD's buffer, which only a file with a primary key
// has.
void recordKeyClause(const Gex_File& file) {
    file.pPrimaryKey();
    codeLine(module, __LINE__, col(14), AString("RECORD KEY IS QYZBUF-") + file.genName() + "-KEYG");
}

void writeClause(Clause clause, const Gex_File& file) {
    const AString& f = file.genName();
    switch (clause) {
    case C::End: return;
    case C::Select: codeLine(module, __LINE__, col(12), AString("SELECT QYZFILE-") + f); return;
    case C::SelectOptional: codeLine(module, __LINE__, col(12), AString("SELECT OPTIONAL QYZFILE-") + f); return;
    case C::AssignDatabase:
        codeLine(module, __LINE__, col(14), AString("ASSIGN TO DATABASE-") + checkedWord(file, file.systemName, "system name"));
        return;
    case C::AssignUnit:
        codeLine(module, __LINE__, col(14),
                 AString("ASSIGN TO SYS") + checkedWord(file, file.sysNumber, "logical unit") + "-S-" + f);
        return;
    case C::AssignSerial: codeLine(module, __LINE__, col(14), AString("ASSIGN TO S-") + f); return;
    case C::AssignAsSerial: codeLine(module, __LINE__, col(14), AString("ASSIGN TO AS-") + f); return;
    case C::AssignName: codeLine(module, __LINE__, col(14), AString("ASSIGN TO ") + f); return;
    case C::AssignDestination:
        codeLine(module, __LINE__, col(14),
                 AString(isMicroFocus() ? "ASSIGN TO DYNAMIC QYZFILE-" : "ASSIGN USING QYZFILE-") + f + "-QYZDEST-FLD");
        return;
    case C::Sequential: codeLine(module, __LINE__, col(14), "ORGANIZATION IS SEQUENTIAL"); return;
    case C::Indexed: codeLine(module, __LINE__, col(14), "ORGANIZATION IS INDEXED"); return;
    case C::Relative: codeLine(module, __LINE__, col(14), "ORGANIZATION IS RELATIVE"); return;
    case C::DynamicAccess: codeLine(module, __LINE__, col(14), "ACCESS MODE IS DYNAMIC"); return;
    case C::RecordKey: recordKeyClause(file); return;
    case C::DuplicatePrimaryKey:
        if (file.dupKeyCheck != 0) codeLine(module, __LINE__, col(21), "WITH DUPLICATES");
        return;
    case C::AlternateKeys: genAlternateKeys(file); return;
    case C::FcbRelativeKey: codeLine(module, __LINE__, col(14), AString("RELATIVE KEY IS QYZFILE-") + f + "-REL-KEY"); return;
    case C::XcbRelativeKey: codeLine(module, __LINE__, col(14), AString("RELATIVE KEY IS QYZFILEX-") + f + "-REL-KEY"); return;
    case C::DestinationRelativeKey:
        codeLine(module, __LINE__, col(14),
                 AString("RELATIVE KEY IS QYZFILEX-") + f + (isMicroFocus() ? "-REL-KEY" : "-REL-KEY-EXT"));
        return;
    case C::Lock:
        if (file.lockExclusive && isMicroFocus()) codeLine(module, __LINE__, col(14), "LOCK MODE IS EXCLUSIVE");
        return;
    case C::FcbStatus: codeLine(module, __LINE__, col(14), AString("FILE STATUS IS QYZFILE-") + f + "-RC."); return;
    case C::XcbStatus: codeLine(module, __LINE__, col(14), AString("FILE STATUS IS QYZFILEX-") + f + "-RC."); return;
    case C::Status: statusClause(file); return;
    }
}

bool takesSelect(const Gex_File& file) {
    return file.isTypeCOBOLIO() && file.gexName() != kPrintFile && file.isUsed;
}
}  // namespace

void Task_GenAppl::genFileControl() const {
    bool headerWritten = false;
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll)) {
        if (!takesSelect(*file)) continue;
        if (!headerWritten) {
            codeLine(module, __LINE__, col(10), "FILE-CONTROL.");
            headerWritten = true;
        }
        genSelectEntry(*file);
    }
    if (taskSet.targetSystem() != SysRXMDS) return;

    // The flag alone decides, so that a file under commitment control is named whether or not
    // this program selects it.
    const Gex_File* pending = nullptr;
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll)) {
        if (file->commitmentControl == 0) continue;
        if (pending == nullptr) {
            emptyLine(module, __LINE__);
            codeLine(module, __LINE__, col(10), "I-O-CONTROL.");
        } else {
            codeLine(module, __LINE__, col(12), AString("COMMITMENT CONTROL FOR QYZFILE-") + pending->genName() + ",");
        }
        pending = file;
    }
    if (pending != nullptr)
        codeLine(module, __LINE__, col(12), AString("COMMITMENT CONTROL FOR QYZFILE-") + pending->genName() + ".");
}

void genSelectEntry(const Gex_File& file) {
    for (Clause clause : selectFormOf(file).clauses) {
        if (clause == C::End) break;
        writeClause(clause, file);
    }
}

void genAlternateKeys(const Gex_File& file) {
    const AString& f = file.genName();
    for (const FileKey* key : objects<FileKey>(file.keys)) {
        if (key->keyNumber == 0) continue;
        codeLine(module, __LINE__, col(13), "ALTERNATE RECORD KEY IS");
        codeLine(module, __LINE__, col(16), AString("QYZBUF-") + f + "-" + key->cobolSuffix() + "G");
        codeLine(module, __LINE__, col(16), "WITH DUPLICATES");
    }
}
