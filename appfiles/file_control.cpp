// FILE-CONTROL: one SELECT entry per used file with COBOL I/O. What the entry says depends on
// three things, the file's kind, its organisation and the target: the serial files assign to
// a device name, the midrange target's files to a database file with the status in the FCB,
// the other files to the XCB's status and key fields that all programs of a run unit share,
// and a dynamically allocated file to the destination field its open section fills.
#include "appfiles/file_control.h"

#include "driver/option_enums.h"
#include "driver/task_set.h"
#include "driver/tasks.h"
#include "model/file_keys.h"
#include "model/files.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/sequence.h"

namespace {
Module module("ZQNRCSEL", "E2");

constexpr const char* kColumn10 = "\t\t.";
constexpr const char* kColumn12 = "\t\v.";
constexpr const char* kColumn13 = "\t\f.";
constexpr const char* kColumn14 = "\t\r.";
constexpr const char* kColumn16 = "\t\x0f.";
constexpr const char* kColumn21 = "\t\x14.";
constexpr const char* kColumn29 = "\t\x1c.";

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

enum class KindIs : unsigned char { BSEQ, KIDX, Other };
enum class OrganisationIs : unsigned char { Any, Serial, Indexed, Relative };
enum class TargetIs : unsigned char { Any, RXMDS, HXBBATCH, Other };  // Other: any but the rows above

// One form of SELECT entry; the first row that matches the file and target is taken.
struct SelectRow {
    KindIs kind;
    OrganisationIs organisation;
    TargetIs target;
    Clause clauses[10];
};

using C = Clause;
constexpr SelectRow kSelectRows[] = {
    {KindIs::BSEQ, OrganisationIs::Any, TargetIs::RXMDS,
     {C::Select, C::AssignDatabase, C::Sequential, C::FcbStatus}},
    {KindIs::BSEQ, OrganisationIs::Any, TargetIs::HXBBATCH,
     {C::Select, C::AssignUnit, C::Sequential, C::XcbStatus}},
    {KindIs::BSEQ, OrganisationIs::Any, TargetIs::Other,
     {C::Select, C::AssignSerial, C::Sequential, C::XcbStatus}},
    {KindIs::KIDX, OrganisationIs::Serial, TargetIs::RXMDS,
     {C::Select, C::AssignDatabase, C::Sequential, C::FcbStatus}},
    {KindIs::KIDX, OrganisationIs::Serial, TargetIs::Other,
     {C::SelectOptional, C::AssignAsSerial, C::Sequential, C::Status}},
    {KindIs::KIDX, OrganisationIs::Indexed, TargetIs::RXMDS,
     {C::Select, C::AssignDatabase, C::Indexed, C::DynamicAccess, C::RecordKey, C::DuplicatePrimaryKey,
      C::FcbStatus}},
    {KindIs::KIDX, OrganisationIs::Indexed, TargetIs::Other,
     {C::SelectOptional, C::AssignName, C::Indexed, C::DynamicAccess, C::RecordKey, C::AlternateKeys, C::Status}},
    {KindIs::KIDX, OrganisationIs::Relative, TargetIs::RXMDS,
     {C::Select, C::AssignDatabase, C::Relative, C::DynamicAccess, C::FcbRelativeKey, C::FcbStatus}},
    {KindIs::KIDX, OrganisationIs::Relative, TargetIs::Other,
     {C::SelectOptional, C::AssignName, C::Relative, C::DynamicAccess, C::XcbRelativeKey, C::Status}},
    {KindIs::Other, OrganisationIs::Serial, TargetIs::Any,
     {C::SelectOptional, C::AssignDestination, C::Sequential, C::Lock, C::Status}},
    {KindIs::Other, OrganisationIs::Indexed, TargetIs::Any,
     {C::SelectOptional, C::AssignDestination, C::Indexed, C::DynamicAccess, C::Lock, C::RecordKey,
      C::AlternateKeys, C::Status}},
    {KindIs::Other, OrganisationIs::Relative, TargetIs::Any,
     {C::SelectOptional, C::AssignDestination, C::Relative, C::DynamicAccess, C::Lock, C::DestinationRelativeKey,
      C::Status}},
};

KindIs kindOf(const Gex_File& file) {
    if (file.fileType == FileBSEQ) return KindIs::BSEQ;
    if (file.fileType == FileKIDX) return KindIs::KIDX;
    return KindIs::Other;
}

// Serial and indexed by their values; every other value counts as relative.
OrganisationIs organisationOf(const Gex_File& file) {
    if (file.organisation == RecSERIAL) return OrganisationIs::Serial;
    if (file.organisation == RecINDEXED) return OrganisationIs::Indexed;
    return OrganisationIs::Relative;
}

TargetIs targetOf(Enum_System target) {
    if (target == SysRXMDS) return TargetIs::RXMDS;
    if (target == SysHXBBATCH) return TargetIs::HXBBATCH;
    return TargetIs::Other;
}

// A row for "other" targets follows the rows of the targets it leaves out, so the first row
// that matches is the right one.
bool matches(const SelectRow& row, KindIs kind, OrganisationIs organisation, TargetIs target) {
    return row.kind == kind && (row.organisation == OrganisationIs::Any || row.organisation == organisation) &&
           (row.target == TargetIs::Any || row.target == TargetIs::Other || row.target == target);
}

const SelectRow& selectRowOf(const Gex_File& file) {
    const KindIs kind = kindOf(file);
    const OrganisationIs organisation = organisationOf(file);
    const TargetIs target = targetOf(taskSet.targetSystem());
    for (const SelectRow& row : kSelectRows)
        if (matches(row, kind, organisation, target)) return row;
    // Every kind, organisation and target has a row.
    internalError(module, 1, AString("No SELECT form for file ") + file.gexName());
}

bool isMicroFocus() { return taskSet.ctlView().cobolVendorOption() == CobolMF; }

void line(unsigned long lineNo, const char* column, const AString& text) {
    gen.Code(module, lineNo) << column << text;
    gen.endLine();
}

// A name from the Control record's file entry that the clause writes as part of a COBOL word:
// a blank, quote or period in it would end the clause early and leave the rest as source.
const AString& checkedWord(const Gex_File& file, const AString& value, const char* what) {
    if (value.str().find_first_of(" \"'.") != std::string::npos)
        internalError(module, 2, AString("File ") + file.gexName() + " has a " + what +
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
        line(__LINE__, kColumn14, AString("FILE STATUS IS QYZFILEX-") + f + "-RC.");
        return;
    }
    line(__LINE__, kColumn14, AString("FILE STATUS IS QYZFILEX-") + f + "-RC");
    line(__LINE__, kColumn29, AString("QYZFILEX-") + f + "-KIDX-STATUS.");
}

// The record key names the key group of the FD's buffer, which only a file with a primary key
// has.
void recordKeyClause(const Gex_File& file) {
    file.pPrimaryKey();
    line(__LINE__, kColumn14, AString("RECORD KEY IS QYZBUF-") + file.genName() + "-KEYG");
}

void writeClause(Clause clause, const Gex_File& file) {
    const AString& f = file.genName();
    switch (clause) {
    case C::End: return;
    case C::Select: line(__LINE__, kColumn12, AString("SELECT QYZFILE-") + f); return;
    case C::SelectOptional: line(__LINE__, kColumn12, AString("SELECT OPTIONAL QYZFILE-") + f); return;
    case C::AssignDatabase:
        line(__LINE__, kColumn14, AString("ASSIGN TO DATABASE-") + checkedWord(file, file.systemName, "system name"));
        return;
    case C::AssignUnit:
        line(__LINE__, kColumn14,
             AString("ASSIGN TO SYS") + checkedWord(file, file.sysNumber, "logical unit") + "-S-" + f);
        return;
    case C::AssignSerial: line(__LINE__, kColumn14, AString("ASSIGN TO S-") + f); return;
    case C::AssignAsSerial: line(__LINE__, kColumn14, AString("ASSIGN TO AS-") + f); return;
    case C::AssignName: line(__LINE__, kColumn14, AString("ASSIGN TO ") + f); return;
    case C::AssignDestination:
        line(__LINE__, kColumn14,
             AString(isMicroFocus() ? "ASSIGN TO DYNAMIC QYZFILE-" : "ASSIGN USING QYZFILE-") + f + "-QYZDEST-FLD");
        return;
    case C::Sequential: line(__LINE__, kColumn14, "ORGANIZATION IS SEQUENTIAL"); return;
    case C::Indexed: line(__LINE__, kColumn14, "ORGANIZATION IS INDEXED"); return;
    case C::Relative: line(__LINE__, kColumn14, "ORGANIZATION IS RELATIVE"); return;
    case C::DynamicAccess: line(__LINE__, kColumn14, "ACCESS MODE IS DYNAMIC"); return;
    case C::RecordKey: recordKeyClause(file); return;
    case C::DuplicatePrimaryKey:
        if (file.dupKeyCheck != 0) line(__LINE__, kColumn21, "WITH DUPLICATES");
        return;
    case C::AlternateKeys: genAlternateKeys(file); return;
    case C::FcbRelativeKey: line(__LINE__, kColumn14, AString("RELATIVE KEY IS QYZFILE-") + f + "-REL-KEY"); return;
    case C::XcbRelativeKey: line(__LINE__, kColumn14, AString("RELATIVE KEY IS QYZFILEX-") + f + "-REL-KEY"); return;
    case C::DestinationRelativeKey:
        line(__LINE__, kColumn14,
             AString("RELATIVE KEY IS QYZFILEX-") + f + (isMicroFocus() ? "-REL-KEY" : "-REL-KEY-EXT"));
        return;
    case C::Lock:
        if (file.lockExclusive && isMicroFocus()) line(__LINE__, kColumn14, "LOCK MODE IS EXCLUSIVE");
        return;
    case C::FcbStatus: line(__LINE__, kColumn14, AString("FILE STATUS IS QYZFILE-") + f + "-RC."); return;
    case C::XcbStatus: line(__LINE__, kColumn14, AString("FILE STATUS IS QYZFILEX-") + f + "-RC."); return;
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
            line(__LINE__, kColumn10, "FILE-CONTROL.");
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
            gen.Code(module, __LINE__);
            gen.endLine();
            line(__LINE__, kColumn10, "I-O-CONTROL.");
        } else {
            line(__LINE__, kColumn12, AString("COMMITMENT CONTROL FOR QYZFILE-") + pending->genName() + ",");
        }
        pending = file;
    }
    if (pending != nullptr)
        line(__LINE__, kColumn12, AString("COMMITMENT CONTROL FOR QYZFILE-") + pending->genName() + ".");
}

void genSelectEntry(const Gex_File& file) {
    for (Clause clause : selectRowOf(file).clauses) {
        if (clause == C::End) break;
        writeClause(clause, file);
    }
}

void genAlternateKeys(const Gex_File& file) {
    const AString& f = file.genName();
    for (const FileKey* key : objects<FileKey>(file.keys)) {
        if (key->keyNumber == 0) continue;
        line(__LINE__, kColumn13, "ALTERNATE RECORD KEY IS");
        line(__LINE__, kColumn16, AString("QYZBUF-") + f + "-" + key->cobolSuffix() + "G");
        line(__LINE__, kColumn16, "WITH DUPLICATES");
    }
}
