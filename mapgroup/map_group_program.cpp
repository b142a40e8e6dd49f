// The parts of a map group: its FMW source, its map I/O copybook, its format module and its
// mapping programs, each written in turn; and the skeleton of a mapping program, into which the
// section writers of the mapping program write its pieces.
#include <ostream>
#include <utility>
#include <vector>

#include "driver/tasks.h"
#include "mapgroup/mapping_program.h"
#include "mapgroup/print_control_blocks.h"
#include "model/files.h"
#include "model/map_group.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/control_record.h"
#include "services/files.h"
#include "services/module.h"
#include "services/option_enums.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/target_conversion.h"
#include "services/task_set.h"

namespace {
Module module("ZQNMPPGM", "H0");

constexpr int kMappingProgramWritten = 7;
constexpr int kCopybookWritten = 8;
constexpr int kFmwSourceWritten = 9;
constexpr int kFormNotGenerated = 10;
constexpr int kFormatModuleWritten = 22;

constexpr unsigned long kEndOfProgramComment = 117;

// The group's report lines (a part has been generated, a form is not): said in their order once
// the group's parts stand under their names, so that none is said of a part a later failure of
// the group, or a stopped run, leaves unwritten.
void reportWhenCommitted(int number, std::vector<AString> inserts) {
    PartGroup::announceWhenCommitted([number, inserts = std::move(inserts)] {
        Condition condition(module, 1, number, kSevInfo);
        for (const AString& insert : inserts) condition.insert(insert);
        condition.trap();
    });
}

// The print file of the application, when one is defined: its entry can name the print
// destination of the mapping program.
const AString kPrintFile = "QYZPRINT";

// The logical unit of the print file on HXBBATCH: the print file's sysNumber, else 005.
AString printUnit() {
    const Gex_File* file = Gex_File::find(kPrintFile);
    if (file == nullptr || file->sysNumber.empty()) return "005";
    return print_control_blocks::checkedAssignName(file->sysNumber, "logical unit");
}

// The conditions of the rows of the file-control and file-section entries of the print file.
constexpr When kVendorMF = When::fact(0);
constexpr When kDoubleByte = When::fact(1);
constexpr When kVendorOther = !kVendorMF;
constexpr When kSingleByte = !kDoubleByte;

constexpr TargetSet kHxbBatch{SysHXBBATCH};
// The targets that assign the print file to the default sequential unit.
constexpr TargetSet kDefaultAssignTargets = Targets::all - Targets::dkwtxmr - kHxbBatch - Targets::rxmds;
// The targets whose print file is the run-time's external file of variable records.
constexpr TargetSet kExternalFileTargets = Targets::all - Targets::rxmds;

constexpr Row kSelectRows[] = {
    {col(12), "SELECT QYZFILE-QYZPRINT"},
    {Targets::dkwtxmr, kVendorMF, col(12), "ASSIGN TO DYNAMIC QYZFILE-QYZPRINT-QYZDEST"},
    {Targets::dkwtxmr, kVendorMF, col(12), "LOCK MODE IS EXCLUSIVE"},
    {Targets::dkwtxmr, kVendorOther, col(12), "ASSIGN USING QYZFILE-QYZPRINT-QYZDEST"},
    {Targets::dkwtxmr, 0, col(12), "ORGANIZATION IS LINE SEQUENTIAL"},
    {kHxbBatch, 0, col(12), "ASSIGN TO SYS{unit}-S-QYZPRINT"},
    {Targets::rxmds, 0, col(12), "ASSIGN TO PRINTER-{printer}"},
    {kDefaultAssignTargets, 0, col(12), "ASSIGN TO S-QYZPRINT"},
    {Targets::all - Targets::dkwtxmr, 0, col(12), "ORGANIZATION IS SEQUENTIAL"},
    {col(12), "FILE STATUS IS {prefix}-QYZPRINT-RC."},
};

constexpr Row kFileDescriptionRows[] = {
    {Targets::rxmds, 0, col(8), "FD  QYZFILE-QYZPRINT"},
    {Targets::rxmds, 0, col(12), "RECORD CONTAINS 133 CHARACTERS"},
    {kExternalFileTargets, 0, col(8), "FD  QYZFILE-QYZPRINT EXTERNAL"},
    {kHxbBatch, 0, col(12), "BLOCK CONTAINS 1 RECORDS"},
    {kExternalFileTargets - kHxbBatch, 0, col(12), "BLOCK CONTAINS 0 RECORDS"},
    {kExternalFileTargets, 0, col(12), "RECORD IS VARYING IN SIZE"},
    {kExternalFileTargets, kDoubleByte, col(14), "FROM 1 TO 650"},
    {kExternalFileTargets, kSingleByte, col(14), "FROM 1 TO 133"},
    {kExternalFileTargets, 0, col(16), "DEPENDING ON QYZFILEX-QYZPRINT-LL"},
    {kExternalFileTargets, 0, col(12), "RECORDING MODE V"},
    {kExternalFileTargets, 0, col(12), "LABEL RECORDS ARE STANDARD"},
    {col(12), "DATA RECORD IS QYZBUF-QYZPRINT."},
    {col(8), "01  QYZBUF-QYZPRINT."},
    {col(10), "05  QYZBUF-QYZPRINT-ASA-CODE  PIC X(1)."},
    {Targets::all - Targets::rxmds, kDoubleByte, col(10), "05  QYZBUF-QYZPRINT-LINE", "PIC X(649)."},
    {Targets::all - Targets::rxmds, kSingleByte, col(10), "05  QYZBUF-QYZPRINT-LINE", "PIC X(132)."},
    // On RXMDS the line is the group of its occurring characters, and a group has no picture.
    {Targets::rxmds, 0, col(10), "05  QYZBUF-QYZPRINT-LINE."},
    {Targets::rxmds, kDoubleByte, col(13), "10  QYZBUF-QYZPRINT-LINE-D OCCURS 0 TO 649 TIMES"},
    {Targets::rxmds, kSingleByte, col(13), "10  QYZBUF-QYZPRINT-LINE-D OCCURS 0 TO 132 TIMES"},
    {Targets::rxmds, 0, col(13), "", "DEPENDING ON QYZFILE-QYZPRINT-LL"},
    {Targets::rxmds, 0, col(13), "", "PIC X(1)."},
};

// The run-time copybooks of the mapping program and its linkage section: each COPY line with the
// comment that leads it (0: none), elsewhere and on RXMDS (null: not copied there).
struct CopyStep {
    unsigned long comment;
    const char* copybook;
    const char* rxmdsCopybook;
    bool linkageSectionAfter = false;
};
constexpr CopyStep kCopySteps[] = {
    {297, "UXRAHMPC", "JXVAHMPC", true},
    {0, nullptr, "JXVRHRTS"},
    {0, nullptr, "JXVRHMEM"},
    {298, "UXRRHAPP", "JXVRHAPP"},
    {299, "UXRRLQYZ", "JXVRLQYZ"},
    {300, "UXRALMSR", "JXVAHMSR"},
    {301, "UXRALHEB", "JXVALHEB"},
};

void copyLine(const char* copybook) {
    codeLine(module, __LINE__, col(12), "COPY " + AString(copybook) + taskSet.strRepl + ".");
}

void genCopySteps() {
    const bool rxmds = runTarget().midrange;
    for (const CopyStep& step : kCopySteps) {
        const char* copybook = rxmds ? step.rxmdsCopybook : step.copybook;
        if (copybook == nullptr) continue;
        if (step.comment != 0) {
            gen.Comment(module, __LINE__, step.comment);
            gen.endLine();
        }
        copyLine(copybook);
        if (step.linkageSectionAfter) codeLine(module, __LINE__, col(8), "LINKAGE SECTION.");
    }
}

constexpr Row kTableRequestRows[] = {
    {col(8), "01  QYZTBL-REQUEST REDEFINES QYZHEB-MAP."},
    {col(10), "05  QYZTBL-REQUEST-NAME", "PIC X(8)."},
    {col(10), "05  FILLER", "PIC X(88)."},
};

using ProcedureWriter = void (Task_GenMapGroup::*)() const;

// The procedure writer of the program: by target, and on QDBBMP by the form, on the targets that
// may serve a terminal by whether the group has terminal maps.
ProcedureWriter procedureWriter(Enum_MspKind kind, bool terminalMaps) {
    switch (taskSet.targetSystem()) {
        case SysQDBBMP:
            return kind == MspMessageQueue ? &Task_GenMapGroup::genMspFmwLogic : &Task_GenMapGroup::genMspBatchLogic;
        case SysQDBVS: return &Task_GenMapGroup::genMspFmwLogic;
        case SysHXABATCH:
        case SysHXBBATCH:
        case SysZVBATCH: return &Task_GenMapGroup::genMspBatchLogic;
        case SysJRW:
        case SysRXMDS:
        case SysZVDTL: return terminalMaps ? &Task_GenMapGroup::genMspFMLogic : &Task_GenMapGroup::genMspBatchLogic;
        default: return &Task_GenMapGroup::genMspFMLogic;
    }
}

// The mapping programs of a group with print maps: the form or forms of the target's row of the
// target table that the options ask for, each named and formed before it is written; a form whose
// option is off is reported.
void writeMappingPrograms(Task_GenMapGroup& task) {
    const ControlRecordView options = taskSet.ctlView();
    const auto write = [&](Enum_MspKind kind) {
        WritingProgram writing(*task.pMapGroup, kind, mappingProgramName(*task.pMapGroup, kind));
        task.genMappingProgram();
    };
    const TargetProfile& target = runTarget();
    switch (target.mappingForms) {
        case MappingForms::messageQueue: write(MspMessageQueue); return;
        case MappingForms::file: write(MspBatchFile); return;
        case MappingForms::general: write(MspGeneral); return;
        case MappingForms::messageQueueOrFile:
        case MappingForms::fileWhenAsked:
            if (target.mappingForms == MappingForms::messageQueueOrFile) {
                if (options.genMspFmw() != 0)
                    write(MspMessageQueue);
                else
                    reportWhenCommitted(kFormNotGenerated, {"FMW"});
            }
            if (target.writesFileForm(options.genMspSeq() != 0, options.genMspLsqf() != 0)) write(MspBatchFile);
            if (options.genMspSeq() == 0) reportWhenCommitted(kFormNotGenerated, {"SEQ"});
            if (options.genMspLsqf() == 0) reportWhenCommitted(kFormNotGenerated, {"LSQF"});
            return;
    }
}
}  // namespace

AString mappingProgramName(const Gex_MapGroup& group, Enum_MspKind kind) {
    // The group's own name: an application defined in the run may name another group.
    const AString& name = taskSet.isNLSEnabled ? group.genName_ : group.name();
    return kind == MspBatchFile ? name + "P1" : name;
}

void Task_GenMapGroup::genProgram() {
    ZQN_TRACE(module, 1) << "Entering Task_GenMapGroup::genProgram()" << std::endl;
    if (pMapGroup == nullptr) internalError(module, __LINE__, "No map group for the parts of " + memberName);
    const Gex_MapGroup& group = *pMapGroup;
    // The group's parts take their names together once all are written, and are reported then: a
    // limit of the group's definition found while one of them is written leaves none of them
    // behind, and none reported.
    PartGroup parts;

    const ControlRecordView options = taskSet.ctlView();
    // The FMW source goes with the mapping program that prints through the message queues.
    if (runTarget().writesMessageQueueForm(options.genMspFmw() != 0)) {
        if (group.hasTerminalMaps || group.hasPrintMaps) {
            gen.openGen(memberName, PartFmwSource);
            const ConversionSubject subject("The FMW source of map group " + group.name());
            genFmwSource();
            gen.closeGen();
            reportWhenCommitted(kFmwSourceWritten, {memberName});
        }
        if (group.hasTerminalMaps) {
            gen.openGen(memberName, PartMapCopybook);
            genMapIoAreaCopybook();
            gen.closeGen();
            reportWhenCommitted(kCopybookWritten, {memberName});
        }
    }
    if (group.hasTerminalMaps && runTarget().formatModule != FormatModuleForm::none) {
        genFormatModule();
        reportWhenCommitted(kFormatModuleWritten, {memberName + "FM", memberName});
    }
    if (group.hasPrintMaps) writeMappingPrograms(*this);
    parts.commit();
    ZQN_TRACE(module, 1) << "Exiting Task_GenMapGroup::genProgram()" << std::endl;
}

void Task_GenMapGroup::genMappingProgram() {
    ZQN_TRACE(module, 1) << "Task_GenMapGroup::genMappingProgram()" << std::endl;
    const Gex_MapGroup& group = *pMapGroup;
    const ControlRecordView options = taskSet.ctlView();
    const bool rxmds = runTarget().midrange;
    const bool printFile = print_control_blocks::hasPrintFileBlock(*this);
    const std::uint32_t conditions =
        factIf(options.cobolVendorOption() == CobolMF, kVendorMF) | factIf(group.hasDbcsDevice, kDoubleByte);

    gen.openGen(mspName(), PartMappingProgram);
    genMspIdentification();
    genMspPrologue();
    writeRows(module, {{col(8), "INPUT-OUTPUT SECTION."}, {col(8), "FILE-CONTROL."}});
    if (printFile) {
        const std::vector<Fill> fills = {{"unit", runTarget().limits.printUnit ? printUnit() : AString()},
                                         {"printer", rxmds ? print_control_blocks::printerFileName() : AString()},
                                         {"prefix", taskSet.strFileX}};
        writeRows(module, kSelectRows, fills, conditions);
    }
    writeRows(module, {{col(8), "DATA DIVISION."}, {col(8), "FILE SECTION."}});
    if (printFile) writeRows(module, kFileDescriptionRows, {}, conditions);

    codeLine(module, __LINE__, col(8), "WORKING-STORAGE SECTION.");
    genMspMapGroupControl();
    if (rxmds)
        genMspFileControlBlocksRxm();
    else
        genMspFileControlBlocks();
    if (mspKind() == MspMessageQueue) genMspBypassData();
    genMspClearAdjuncts();
    genMspMapProfiles();
    genMspDefaultData();
    if (!Targets::qdbvs.hasRunTarget()) genMspPrintMapLines();

    genCopySteps();
    writeRows(module, kTableRequestRows);
    if (group.needsNlsEditBlock) copyLine(rxmds ? "JXVRHIOE" : "UXRRHIOE");
    genMspLineCountData();
    if (!rxmds && mspKind() != MspMessageQueue) genMspPrintLinkage();
    genMspMapDefinitions();

    (this->*procedureWriter(static_cast<Enum_MspKind>(mspKind()), group.hasTerminalMaps))();

    gen.CommentSeparator(module, __LINE__);
    gen.Comment(module, __LINE__, kEndOfProgramComment) << mspName();
    gen.endLine();
    gen.CommentSeparator(module, __LINE__);
    gen.closeGen();
    reportWhenCommitted(kMappingProgramWritten, {mspName()});
}
