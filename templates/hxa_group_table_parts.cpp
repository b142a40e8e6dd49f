// The HXA family's parts of map groups and tables: one frame per member kind for the five
// targets, with what each target adds given as rows of targets and facts.
#include <cstdint>
#include <ostream>
#include <span>

#include "driver/symparm.h"
#include "mapgroup/mapping_program.h"
#include "model/map_group.h"
#include "model/table.h"
#include "services/condition.h"
#include "services/enums.h"
#include "services/module.h"
#include "services/option_enums.h"
#include "services/target_set.h"
#include "services/task_set.h"
#include "templates/family_parts.h"
#include "templates/generated_parts.h"
#include "templates/host_unit.h"
#include "templates/template_families.h"

namespace {
Module& module = hostUnit;

// The facts of a map group and the options a part of it depends on.
enum : std::uint32_t {
    kTerminalMaps = 1u << 0,  // the group has a format module
    kPrintMaps = 1u << 1,     // the group has a mapping program
    kMspFmw = 1u << 2,        // genMspFmw: the message-queue form of the mapping program
    kMspFile = 1u << 3,       // genMspLsqf or genMspSeq: the batch-file form
};

// A part written on the targets of a row when every fact of the row holds; any row that fits
// is enough.
struct PartRow {
    TargetSet targets;
    std::uint32_t when;
};

bool anyFits(std::span<const PartRow> rows, std::uint32_t facts) {
    for (const PartRow& row : rows)
        if (row.targets.hasRunTarget() && (row.when & facts) == row.when) return true;
    return false;
}

// The format module: every target with a terminal but HXABATCH.
const PartRow kFormatModuleRows[] = {{Targets::jrw | Targets::qdb | TargetSet{SysHXATXMR}, kTerminalMaps}};
// The map I/O copybook and the FMW source are the parts the map-group driver writes: on QDBVS
// always, on QDBBMP only for the message-queue form.
const PartRow kCopybookRows[] = {{Targets::qdbvs, kTerminalMaps}, {Targets::qdbbmp, kTerminalMaps | kMspFmw}};
const PartRow kFmwSourceRows[] = {
    {Targets::qdbvs, kTerminalMaps},
    {Targets::qdbvs, kPrintMaps},
    {Targets::qdbbmp, kTerminalMaps | kMspFmw},
    {Targets::qdbbmp, kPrintMaps | kMspFmw},
};

// The mapping programs of a group with print maps, in the order they are written: the form of
// the program, which names it, and the template of its preparation step.
struct ProgramRow {
    TargetSet targets;
    std::uint32_t when;
    Enum_MspKind form;
    const char* prepTemplate;
};
const ProgramRow kMappingProgramRows[] = {
    {Targets::jrw, kPrintMaps, MspGeneral, "ZQN2MMCA.TPL"},
    {{SysHXATXMR}, kPrintMaps, MspGeneral, "ZQN2MMCA.TPL"},
    {Targets::qdbvs, kPrintMaps, MspMessageQueue, "ZQN2MMCB.TPL"},
    {{SysHXABATCH}, kPrintMaps | kMspFile, MspBatchFile, "ZQN2MMCA.TPL"},
    {Targets::qdbbmp, kPrintMaps | kMspFmw, MspMessageQueue, "ZQN2MMCB.TPL"},
    {Targets::qdbbmp, kPrintMaps | kMspFile, MspBatchFile, "ZQN2MMCA.TPL"},
};

// The transaction monitor's program entries: RDO or MACRO templates, for the format module
// and for programs.
constexpr TargetSet kProgramEntryTargets{SysHXATXMR};
struct EntryTemplates {
    const char* formatModule;
    const char* program;
};
constexpr EntryTemplates kRdoEntries{"ZQN2MCPD.TPL", "ZQN2MCPC.TPL"};
constexpr EntryTemplates kMacroEntries{"ZQN2MCPB.TPL", "ZQN2MCPA.TPL"};

// The entry templates when the run writes program entries, else null.
const EntryTemplates* programEntries() {
    if (!kProgramEntryTargets.hasRunTarget()) return nullptr;
    switch (static_cast<Enum_TxmrEntries>(taskSet.ctlView().txmrEntries())) {
        case TxmrRDO: return &kRdoEntries;
        case TxmrMACRO: return &kMacroEntries;
        default: return nullptr;
    }
}

std::uint32_t factsOf(const Gex_MapGroup& group) {
    const ControlRecordView control = taskSet.ctlView();
    std::uint32_t facts = 0;
    if (group.hasTerminalMaps) facts |= kTerminalMaps;
    if (group.hasPrintMaps) facts |= kPrintMaps;
    if (control.genMspFmw()) facts |= kMspFmw;
    if (control.genMspLsqf() || control.genMspSeq()) facts |= kMspFile;
    return facts;
}
}  // namespace

ABoolean HXA_TemplateMgr::addMapGroup(const Gex_MapGroup* mapGroup, const char* className) {
    ZQN_TRACE(module, 1) << "ABoolean " << className << "::add(const Gex_MapGroup *aMapg)" << std::endl;
    if (mapGroup == nullptr) assertionFailed(module, 50, __LINE__, "aMapg != NULL");
    checkStreams(50, false);
    if (isRVLT && !open()) {
        close();
        return true;
    }
    resetLinkEditTemplate();
    const std::uint32_t facts = factsOf(*mapGroup);
    const EntryTemplates* entries = programEntries();
    const AString group = mapGroupPartName(*mapGroup);
    SymParm::set("QYZENTRY", group);

    if (anyFits(kFormatModuleRows, facts)) {
        const AString formatModule = group + "FM";
        const bool copybook = anyFits(kCopybookRows, facts);
        announce(formatModule, "QYZFMT");
        if (copybook) announce(group, "QYZCPY");
        if (isRVLT) {
            processLinkFile(formatModule, "ZQN2MLKA.TPL");
            addGenPart(formatModule + ".FMT", kBinaryPart, controlPartType());
            if (copybook) addGenPart(group + ".CPY", kTextPart, 5);
        } else if (_doPrepFlag) {
            processTemplate(formatModule, "QYZFMT", "ZQN2MMTF.TPL", jcpStream);
        }
        pcf.addFormat(formatModule);
        if (copybook) pcf.addCopy(group);
        if (entries != nullptr) addProgramEntry(formatModule, entries->formatModule);
    }

    if (mapGroup->hasPrintMaps) {
        SymParm::set("QYZCOBOLTYPE", "MAPGROUP");
        for (const ProgramRow& row : kMappingProgramRows) {
            if (!row.targets.hasRunTarget() || (row.when & facts) != row.when) continue;
            const AString member = mappingProgramName(*mapGroup, row.form);
            announce(member, "QYZSRC");
            if (isRVLT) {
                processLinkFile(member, "ZQN2MLKB.TPL");
                addGenPart(member + ".CBL", kTextPart, 5);
                addGenPart(member + ".OBJ", kBinaryPart, objectPartType());
            } else if (_doPrepFlag) {
                processTemplate(member, "QYZSRC", row.prepTemplate, jcpStream);
            }
            pcf.addCobol(member, false);
            if (entries != nullptr) addProgramEntry(member, entries->program);
        }
        SymParm::remove("QYZCOBOLTYPE");
    }

    if (anyFits(kFmwSourceRows, facts)) {
        announce(group, "QYZFMW");
        if (isRVLT)
            addGenPart(group + ".FMW", kBinaryPart, controlPartType());
        else if (_doPrepFlag)
            processTemplate(group, "QYZFMW", taskSet.ctlView().useFmwTest() ? "ZQN2MMST.TPL" : "ZQN2MMSU.TPL",
                            jcpStream);
        pcf.addFMW(group);
    }

    SymParm::remove("QYZENTRY");
    if (isRVLT) close();
    return true;
}

ABoolean HXA_TemplateMgr::addTable(const Gex_Table* table, const char* className) {
    ZQN_TRACE(module, 1) << "ABoolean " << className << "::add(const Gex_Table *aTable)" << std::endl;
    checkStreams(51, false);
    if (isRVLT && !open()) return close();
    resetLinkEditTemplate();
    const AString& member = table->genName_;
    SymParm::set("QYZENTRY", member);
    // The table program's source is listed only where it is prepared.
    if (_doPrepFlag || isRVLT) {
        SymParm::set("QYZCOBOLTYPE", "TABLE");
        pcf.addCobol(member, false);
        announce(member, "QYZSRC");
        if (isRVLT) {
            processLinkFile(member, "ZQN2MLKB.TPL");
            addGenPart(member + ".CBL", kTextPart, 5);
            addGenPart(member + ".OBJ", kBinaryPart, objectPartType());
        }
        SymParm::remove("QYZCOBOLTYPE");
    }
    if (_doPrepFlag && !isRVLT) processTemplate(member, "QYZSRC", "ZQN2MMCA.TPL", jcpStream);
    if (const EntryTemplates* entries = programEntries()) addProgramEntry(member, entries->program);
    SymParm::remove("QYZENTRY");
    return isRVLT ? close() : true;
}
