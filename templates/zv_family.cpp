// The ZV family (ZVDTL, ZVBATCH): a preparation command file, a preparation job (.RXP), a run
// job (.RXX) and the parts control file per run, named after the run's member; per member a
// link-edit part (.LNK) and its preparation and run steps.
#include <ostream>

#include "driver/symparm.h"
#include "mapgroup/mapping_program.h"
#include "model/application.h"
#include "model/map_group.h"
#include "model/table.h"
#include "services/condition.h"
#include "services/enums.h"
#include "services/files.h"
#include "services/module.h"
#include "services/task_set.h"
#include "templates/dd_file.h"
#include "templates/family_parts.h"
#include "templates/generated_parts.h"
#include "templates/host_unit.h"
#include "templates/template_families.h"

namespace {
Module& module = hostUnit;

// The generated-parts list records every part of this family as type 5.
constexpr std::int32_t kPartType = 5;
constexpr Host_TemplateMgr::RunJobFile kRunJob{"QYZRXX", ".RXX", "-> EXEC RXX FILE: "};
}  // namespace

ZV_TemplateMgr::~ZV_TemplateMgr() = default;
ZV_Tran_TemplateMgr::~ZV_Tran_TemplateMgr() = default;

ABoolean ZV_TemplateMgr::open() {
    const AString& run = taskSet.mbrName;
    ZQN_TRACE(module, 1) << "ABoolean ZV_TemplateMgr::open()" << std::endl;
    target = taskSet.targetSystem();
    // A run job only in runs that generate an application.
    if (!taskSet.hasTaskType(3)) _doExecFlag = false;
    setPrepParms(preparationRecord());
    if (_doPrepFlag || isRVLT) {
        const AString prpPath = memberFilePath(run, "QYZPRP", ".PRP");
        prpStream.open(prpPath);
        ZQN_TRACE(module, 1) << "-> PREP CMD FILE: " << prpPath << std::endl;
        const AString rxpPath = memberFilePath(run, "QYZRXP", ".RXP");
        jcpStream.open(rxpPath);
        ZQN_TRACE(module, 1) << "-> PREP RXP FILE: " << rxpPath << std::endl;
    }
    if (_doExecFlag && !isRVLT) runJob(kRunJob);
    if (!pcf.open(run) || pcf.failed()) return false;
    if (_doPrepFlag || isRVLT) {
        processTemplate(run, "QYZPRP", "ZQN2OPPC.TPL", prpStream);
        processTemplate(run, "QYZRXP", "ZQN2CPXP.TPL", jcpStream);
    }
    removePrepParms();
    return true;
}

void ZV_TemplateMgr::checkStreams(int site) const {
    if (_doPrepFlag && !isRVLT && failedUnreported(prpStream))
        assertionFailed(module, site, __LINE__, "!_doPrepFlag || isRVLT || prpStream.good()");
    if (_doExecFlag && failedUnreported(jcxStream)) assertionFailed(module, site, __LINE__, "!_doExecFlag || jcxStream.good()");
    if (failedUnreported(pcf)) assertionFailed(module, site, __LINE__, "pcf.good()");
}

ABoolean ZV_TemplateMgr::close() {
    ZQN_TRACE(module, 1) << "ABoolean ZV_TemplateMgr::close()" << std::endl;
    checkStreams(40);
    closeRunJobs({"QYZRXX", ".RXX", "QYZRXP", ".RXP", "ZQN2CPXF.TPL", &PartsControlFile::addRXX, &PartsControlFile::addRXP},
                 _doPrepFlag || isRVLT, kPartType);
    return true;
}

ABoolean ZV_TemplateMgr::processLinkFile(const AString& member, const AString& linkTemplate) {
    ZQN_TRACE(module, 1) << "ABoolean ZV_TemplateMgr::processLinkFile(const AString& \"" << member
                         << "\", const AString& \"" << linkTemplate << "\")" << std::endl;
    // A part whose write failed has been reported; it is neither announced nor recorded.
    if (!writeMemberPart(member, kLinkEditPart, linkTemplate)) return true;
    processTemplate(member, "QYZLNK", "ZQN2OPCA.TPL", prpStream);
    pcf.addLNK(member);
    if (isRVLT) addGenPart(member + ".LNK", kTextPart, kPartType);
    return true;
}

// The preparation of one COBOL source or format module of the member: its step in the
// preparation job, its link-edit part from the family's template, its block in the
// preparation command file.
void ZV_TemplateMgr::prepareMember(const AString& member, const char* partType, const char* linkTemplate,
                                   const char* extension, std::int32_t kind) {
    processTemplate(member, partType, "ZQN2CPXC.TPL", jcpStream);
    resetLinkEditTemplate();
    processLinkFile(member, linkTemplate);
    if (isRVLT) addGenPart(member + extension, kind, kPartType);
    processTemplate(member, partType, "ZQN2OPCA.TPL", prpStream);
}

ABoolean ZV_TemplateMgr::add(const Gex_Appl* appl) {
    ZQN_TRACE(module, 1) << "ABoolean ZV_TemplateMgr::add(const Gex_Appl *aAppl)" << std::endl;
    if ((_doPrepFlag || isRVLT) && failedUnreported(jcpStream))
        assertionFailed(module, 41, __LINE__, "!(_doPrepFlag || isRVLT) || jcpStream.good()");
    checkStreams(41);
    if (isRVLT && !open()) return close();
    const AString& member = appl->genName_;
    const bool main = appl->isAnyMain();
    const bool prep = _doPrepFlag || isRVLT;

    SymParm::set("QYZENTRY", main ? AString("UXRRMAIN") : member);
    SymParm::set("QYZCOBOLTYPE", main ? "MAINAPPL" : "CALLEDAPPL");
    if (prep) {
        processTemplate(member, "QYZSRC", "ZQN2CPXC.TPL", jcpStream);
        if (isRVLT) addGenPart(member + ".CBL", kTextPart, kPartType);
        processTemplate(member, "QYZSRC", "ZQN2OPCA.TPL", prpStream);
    }
    pcf.addCobol(member, false);
    SymParm::remove("QYZCOBOLTYPE");

    if (prep) {
        // Only this application's own override file replaces the family's link-edit template.
        resetLinkEditTemplate();
        locateOverride(member + ".LED", linkEditDir, linkEditTemplateName, path_LinkEdit);
        SymParm::set("QYZTPROC", preparationProcName());
        if (linkEditTemplateName.empty()) linkEditTemplateName = appl->usesSQL() ? "ZQN2CLKD.TPL" : "ZQN2CLKC.TPL";
        processLinkFile(member, linkEditTemplateName);
        SymParm::remove("QYZTPROC");
    }
    if (_doExecFlag) {
        DDFile::buildList(appl);
        processTemplate(member, "QYZSRC", main ? "ZQN2CERB.TPL" : "ZQN2CERA.TPL", runJob(kRunJob));
    }
    SymParm::remove("QYZENTRY");
    return isRVLT ? close() : true;
}

ABoolean ZV_Tran_TemplateMgr::add(const Gex_Table* table) {
    ZQN_TRACE(module, 1) << "ABoolean ZV_Tran_TemplateMgr::add(const Gex_Table *aTable)" << std::endl;
    checkStreams(42);
    if (isRVLT && !open()) return close();
    const AString& member = table->genName_;
    SymParm::set("QYZENTRY", member);
    // The table program's source is listed only where it is prepared.
    if (_doPrepFlag || isRVLT) {
        SymParm::set("QYZCOBOLTYPE", "TABLE");
        pcf.addCobol(member, false);
        prepareMember(member, "QYZSRC", "ZQN2CLKB.TPL", ".CBL", kTextPart);
        SymParm::remove("QYZCOBOLTYPE");
    }
    SymParm::remove("QYZENTRY");
    return isRVLT ? close() : true;
}

ABoolean ZV_Tran_TemplateMgr::add(const Gex_MapGroup* mapGroup) {
    ZQN_TRACE(module, 1) << "ABoolean ZV_Tran_TemplateMgr::add(const Gex_MapGroup *aMapg)" << std::endl;
    if (mapGroup == nullptr) assertionFailed(module, 43, __LINE__, "aMapg != NULL");
    checkStreams(43);
    if (isRVLT && !open()) {
        close();
        return true;
    }
    const bool prep = _doPrepFlag || isRVLT;
    const AString group = mapGroupPartName(*mapGroup);
    SymParm::set("QYZENTRY", group);
    // Only the terminal target has a format module.
    if (mapGroup->hasTerminalMaps && target == SysZVDTL) {
        const AString formatModule = group + "FM";
        if (prep) prepareMember(formatModule, "QYZFMT", "ZQN2CLKA.TPL", ".FMT", kBinaryPart);
        pcf.addFormat(formatModule);
    }
    if (mapGroup->hasPrintMaps) {
        // The batch target writes the batch-file form of the mapping program.
        const AString program = mappingProgramName(*mapGroup, target == SysZVBATCH ? MspBatchFile : MspGeneral);
        SymParm::set("QYZCOBOLTYPE", "MAPGROUP");
        if (prep) prepareMember(program, "QYZSRC", "ZQN2CLKB.TPL", ".CBL", kTextPart);
        pcf.addCobol(program, false);
        SymParm::remove("QYZCOBOLTYPE");
    }
    SymParm::remove("QYZENTRY");
    if (isRVLT) close();
    return true;
}
