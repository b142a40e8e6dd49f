// DXFR and XFER: the transfers that end the running program and hand control to another
// application or transaction. They fill the run-time control block (the target, the record and
// map passed) and go to QYZTERMINATE; the main-line and the control sections carry out the
// transfer with the target system's means. Their analysis tells the application which kinds of
// transfer it holds, which programs it transfers to and how large a communication area the
// transfers need.
#include "statements/transfer_statements.h"

#include <cstdint>
#include <limits>

#include "appmaps/segmentation_control.h"
#include "appprogram/transfer_check.h"
#include "driver/link_entries.h"
#include "model/application.h"
#include "model/application_analysis.h"
#include "model/map_group.h"
#include "model/maps.h"
#include "model/records.h"
#include "services/condition.h"
#include "services/control_record.h"
#include "services/enums.h"
#include "services/module.h"
#include "services/option_enums.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/runtime_request.h"
#include "services/sequence.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/task_set.h"
#include "statements/source_comments.h"
#include "statements/stmt_block.h"

namespace {
// Analysis units: their modules go with the conditions.
Module dxfrAnalysis("ZQNPSDXR", "A3");
Module xferAnalysis("ZQNPSXFR", "A4");
// Generation units: their modules tag the lines.
Module dxfrGeneration("ZQNPGDXF", "G0");
Module xferGeneration("ZQNPGXFR", "C4");

// The special word that names the target at run time.
const AString kQyzapp("QYZAPP");

// The segmentation status area that leads the communication area of a transfer with a map.
constexpr std::int64_t kSegmentationStatusLength = 10;

// The Control record's flag that makes the targets of transfers programs that are not generated.
bool transfersDefaultToNonGex() { return taskSet.ctlView().transferToForeign() != 0; }

// A main application remembers the programs it transfers to; a called one hands transfers back
// to its caller.
void noteTransferTarget(Gex_Appl& appl, const AString& name) {
    if (name == kQyzapp) {
        appl.usesQYZAPP = true;
        return;
    }
    if (appl.isAnyMain()) appl.addTargetName(name);
}

// The communication area of the transaction monitor grows to hold what a transfer passes.
void raiseCommArea(Module& unit, Gex_Appl& appl, std::int64_t needed) {
    if (needed > std::numeric_limits<std::uint32_t>::max())
        internalError(unit, __LINE__, "Communication area of " + appl.name() + " exceeds 32 bits");
    if (needed > appl.maxCommArea) appl.maxCommArea = static_cast<std::uint32_t>(needed);
}

// The target as the MOVE into the control block writes it: the special word, or the name as a
// literal.
AString targetValue(const AString& name) { return name == kQyzapp ? name : literalOrSpaces(name, '"'); }

// The record passed with the transfer: its address and length, or none.
void genRecordLines(Module& unit, const Gex_Record* record) {
    if (record == nullptr) {
        codeLine(unit, __LINE__, col(12), "SET QYZRTS-DXFR-XFER-REC-PTR TO NULL");
        codeLine(unit, __LINE__, col(12), "MOVE ZERO TO QYZRTS-DXFR-XFER-REC-LEN");
        return;
    }
    const AString& r = record->genName();
    if (record->needsTransferArea) codeLine(unit, __LINE__, col(12), "MOVE " + r + " TO QYZWS-" + r + "-XFER-DATA");
    if (!runTarget().midrange) {
        rtsRequest(unit, __LINE__,
                   {.program = taskSet.uxrADR,
                    .operands = {AString(), r, "QYZRTS-DXFR-XFER-REC-PTR"},
                    .operandColumn = col(28),
                    .terminate = std::nullopt});
    } else if (taskSet.hasCobolRxmOPM()) {
        // The midrange record is addressed by its length field in the working-storage group.
        rtsRequest(unit, __LINE__,
                   {.program = taskSet.uxrADR,
                    .operands = {AString(), "QYZWS-" + r + "-DATA-LL", "QYZRTS-DXFR-XFER-REC-PTR"},
                    .operandColumn = col(28),
                    .terminate = std::nullopt});
    } else {
        codeLine(unit, __LINE__, col(12), "SET QYZRTS-DXFR-XFER-REC-PTR TO");
        codeLine(unit, __LINE__, col(14), "ADDRESS OF QYZWS-" + r + "-DATA-LL");
    }
    codeLine(unit, __LINE__, col(12), "MOVE LENGTH OF " + r);
    codeLine(unit, __LINE__, col(14), "TO QYZRTS-DXFR-XFER-REC-LEN");
}

// On RXMDS the run time reads a passed record's length in front of it; a record without a group
// in working storage gets a transfer area that holds the length and a copy of the record.
void noteTransferArea(Gex_Record* record) {
    if (record != nullptr && runTarget().midrange && !record->hasWorkingStorageGroup()) record->needsTransferArea = true;
}

// The block and line the services name when the transfer fails.
void genNamingLines(Module& unit, const Gex_StmtBlock& block, std::uint32_t line) {
    requestNamingLines(unit, __LINE__, col(12), {.block = block.gexName(), .line = line});
}

// The map formatted for output through the map services before the transfer.
void genMapFormatting(const AString& map) {
    Module& unit = xferGeneration;
    codeLine(unit, __LINE__, col(12), "SET QYZSEGM-SEGMENTED TO TRUE");
    codeLine(unit, __LINE__, col(12), "MOVE QYZRTS-FORMAT-OUTPUT TO QYZMSR-FUNCTION-ID");
    servicesRequest(unit, __LINE__,
                    {.operands = {"QYZMP-" + map},
                     .operandColumn = col(42),
                     .terminate = TerminateTest{},
                     .requestBlock = "QYZMSR-REQUEST-BLOCK"});
}

// The map's address for the target, or none for a program of another kind that cannot take it.
void genMapPointer(const AString& map, ABoolean nonGexTarget) {
    Module& unit = xferGeneration;
    if (nonGexTarget && !runTarget().qdb) {
        codeLine(unit, __LINE__, col(12), "SET QYZRTS-XFER-MAP-PTR TO NULL");
    } else if (runTarget().midrange && !taskSet.hasCobolRxmOPM()) {
        codeLine(unit, __LINE__, col(12), "SET QYZRTS-XFER-MAP-PTR TO ADDRESS OF QYZMP-" + map);
    } else {
        rtsRequest(unit, __LINE__,
                   {.program = taskSet.uxrADR,
                    .operands = {AString(), "QYZMP-" + map, "QYZRTS-XFER-MAP-PTR"},
                    .operandColumn = col(28),
                    .terminate = std::nullopt});
    }
}
}  // namespace

// DXFR

ABoolean Gex_DxfrStatement::requiresLabels() const { return true; }

void Gex_DxfrStatement::resolveReferences(Gex_Appl&, const Gex_Symbol*) {
    if (!nonGexTarget) taskSet.changeNLSEnabled(applName);
    if (recordName.empty()) return;
    record = Gex_Record::find(recordName);
    if (record == nullptr) internalError(dxfrAnalysis, __LINE__, "Could not find record: \"" + recordName + "\"");
}

void Gex_DxfrStatement::analyzeUsage(Gex_Appl&, const Gex_Symbol*) {}

void Gex_DxfrStatement::analyzePhase2(Gex_Appl& appl, const Gex_Symbol*) {
    appl.hasDXFRWithNoParms = true;
    noteTransferTarget(appl, applName);
    noteTransferArea(record);
    if (record != nullptr && runTarget().monitor) raiseCommArea(dxfrAnalysis, appl, record->recordMaxSize);
    const CallLink* link = CallLink::find(applName);
    if (link != nullptr && link->linkage() == LinkageStatic) appl.hasStaticCall = true;
}

void Gex_DxfrStatement::generate(Gex_Appl& appl, const Gex_Symbol*, const Gex_StmtBlock* block) {
    Module& unit = dxfrGeneration;
    if (!recordName.empty() && record == nullptr)
        internalError(dxfrAnalysis, __LINE__, "Could not find record: \"" + recordName + "\"");
    genSourceComment(*this, endLine);
    codeLine(unit, __LINE__, col(12), "MOVE " + targetValue(applName) + " TO QYZRTS-DXFR-APPLID");
    genRecordLines(unit, record);
    genNamingLines(unit, *block, startLine);
    codeLine(unit, __LINE__, col(12), "SET QYZRTS-DXFR TO TRUE");
    if (nonGexTarget) {
        codeLine(unit, __LINE__, col(12), "SET QYZRTS-XFER-DXFR-TO-NON-GEX TO TRUE");
    } else {
        codeLine(unit, __LINE__, col(12),
                 transfersDefaultToNonGex() ? "SET QYZRTS-XFER-DXFR-TO-NON-GEX TO TRUE"
                                            : "SET QYZRTS-XFER-DXFR-TO-GEX TO TRUE");
        if (dxfrChecksTransferOut(appl)) codeLine(unit, __LINE__, col(12), "PERFORM QYZCHECK-FOR-OS-XCTL");
    }
    codeLine(unit, __LINE__, col(12), "GO TO QYZTERMINATE");
}

// XFER

ABoolean Gex_XferStatement::requiresLabels() const { return true; }

void Gex_XferStatement::resolveReferences(Gex_Appl& appl, const Gex_Symbol*) {
    if (!nonGexTarget && !runTarget().monitor && runTarget().system != SysQDBVS) taskSet.changeNLSEnabled(transName);
    if (!recordName.empty()) {
        record = Gex_Record::find(recordName);
        if (record == nullptr) internalError(xferAnalysis, __LINE__, "Could not find record " + recordName);
    }
    // Without a map group nothing is looked up: the transfer goes without its map.
    if (mapName.empty() || appl.mapGroup == nullptr) return;
    map = appl.mapGroup->findMap(mapName);
    if (map == nullptr) internalError(xferAnalysis, __LINE__, "Could not find map " + mapName);
    addUsedGroupMap(appl, *map);
}

void Gex_XferStatement::analyzeUsage(Gex_Appl&, const Gex_Symbol*) {}

void Gex_XferStatement::analyzePhase2(Gex_Appl& appl, const Gex_Symbol*) {
    noteTransferTarget(appl, transName);
    noteTransferArea(record);
    // The kind of transfer goes by the names written, found or not.
    const bool namesRecord = !recordName.empty();
    const bool namesMap = !mapName.empty();
    if (!namesRecord && !namesMap) appl.hasXFERWithNoParms = true;
    if (namesRecord && namesMap) appl.hasXFERWithMapAndRecord = true;
    if (!namesRecord && namesMap) appl.hasXFERWithMapOnly = true;
    if (namesRecord && !namesMap) appl.hasXFERWithRecordOnly = true;

    if (!runTarget().monitor) return;
    if (!namesRecord) {
        if (namesMap) raiseCommArea(xferAnalysis, appl, kSegmentationStatusLength);
        return;
    }
    if (record == nullptr) internalError(xferAnalysis, __LINE__, "Could not find record " + recordName);
    const std::int64_t size = record->recordMaxSize;
    const bool genRet = taskSet.ctlView().genRet() != 0;
    if (appl.hasXFERWithMapAndRecord || (appl.hasXFERWithRecordOnly && genRet))
        raiseCommArea(xferAnalysis, appl, size + kSegmentationStatusLength);
    else if (nonGexTarget || appl.hasXFERWithRecordOnly)
        raiseCommArea(xferAnalysis, appl, size);
}

void Gex_XferStatement::generate(Gex_Appl& appl, const Gex_Symbol*, const Gex_StmtBlock* block) {
    Module& unit = xferGeneration;
    if (!recordName.empty() && record == nullptr)
        internalError(xferAnalysis, __LINE__, "Could not find record " + recordName);
    genSourceComment(*this, endLine);
    genNamingLines(unit, *block, startLine);
    codeLine(unit, __LINE__, col(12), "MOVE " + targetValue(transName) + " TO QYZRTS-TGT-TRANSACTION");
    genRecordLines(unit, record);
    if (map == nullptr) {
        codeLine(unit, __LINE__, col(12), "SET QYZRTS-XFER TO TRUE");
        codeLine(unit, __LINE__, col(12), "SET QYZRTS-XFER-MAP-PTR TO NULL");
        codeLine(unit, __LINE__, col(12), "MOVE SPACES TO QYZRTS-MAP-GROUP");
        codeLine(unit, __LINE__, col(12), "MOVE SPACES TO QYZRTS-HELP-MAP-GROUP");
    } else {
        const AString& m = map->genName();
        codeLine(unit, __LINE__, col(12), "SET QYZRTS-XFER-WITH-MAP TO TRUE");
        codeLine(unit, __LINE__, col(12), "MOVE " + quotedLiteral(m, '"') + " TO QYZAPP-XFER-MAP");
        if (!runTarget().midrange) genMapFormatting(m);
        codeLine(unit, __LINE__, col(12),
                 nonGexTarget ? "SET QYZRTS-XFER-DXFR-TO-NON-GEX TO TRUE" : "SET QYZRTS-XFER-DXFR-TO-GEX TO TRUE");
        genMapPointer(m, nonGexTarget);
        if (!runTarget().midrange) {
            codeLine(unit, __LINE__, col(12), "MOVE QYZAPP-MAP-GROUP TO QYZRTS-MAP-GROUP");
            codeLine(unit, __LINE__, col(12), "MOVE QYZAPP-HELP-MAP-GROUP TO QYZRTS-HELP-MAP-GROUP");
        }
        // The monitor's next program is started with the map saved for its output. The save
        // section is asked for by the same test that has it written (on the monitors, for an
        // application with an XFER with a map).
        if (!nonGexTarget && writesSegmentationSection(appl, SegmentationSection::saveStorage)) {
            codeLine(unit, __LINE__, col(12), "MOVE QYZMAP-NAME OF QYZMP-" + m);
            codeLine(unit, __LINE__, col(14), "TO QYZCTL-OUTBOUND-MAP");
            codeLine(unit, __LINE__, col(12), "PERFORM QYZSAVE-STORAGE");
            emptyLine(unit, __LINE__);
        }
    }
    codeLine(unit, __LINE__, col(12), "GO TO QYZTERMINATE");
}
