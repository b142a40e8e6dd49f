// The HXA family: the run-level files, link-edit and bind parts, and the parts of an
// application on the targets JRW, HXABATCH, HXATXMR, QDBVS and QDBBMP.
#include <cstdint>
#include <ostream>
#include <span>

#include "driver/option_enums.h"
#include "driver/symparm.h"
#include "driver/task_set.h"
#include "model/application.h"
#include "services/condition.h"
#include "services/enums.h"
#include "services/module.h"
#include "services/target_set.h"
#include "templates/dd_file.h"
#include "templates/generated_parts.h"
#include "templates/host_unit.h"
#include "templates/template_families.h"

namespace {
Module& module = hostUnit;

// Kinds and types of the generated-parts list; the second type of a pair applies when the
// preparation runs without its link-edit step.
constexpr std::int32_t kText = 1;
constexpr std::int32_t kBinary = 2;

bool noPrepLink() { return taskSet.ctlView().noPrepLink() != 0; }
std::int32_t controlType() { return noPrepLink() ? 9 : 5; }
std::int32_t objectType() { return noPrepLink() ? 10 : 2; }
std::int32_t prepJobType() { return noPrepLink() ? 13 : 5; }

const char* runJobPartType() { return taskSet.targetSystem() == SysJRW ? "QYZCLX" : "QYZJCX"; }
const char* runJobExtension() { return taskSet.targetSystem() == SysJRW ? ".CLX" : ".JCX"; }

// The run-level parameters that open defines and close removes.
const char* const kRunParms[] = {"QYZPREPLINK", "QYZFMWTEST", "QYZWORKDB"};

// What an application's templates depend on besides the target: condition bits of a row.
enum : std::uint32_t {
    kUsesSql = 1u << 0,
    kUsesHdb = 1u << 1,
    kWorkDbMain = 1u << 2,   // a main application whose work database is SQL
    kCalledBatch = 1u << 3,  // a CALLEDBATCH application
};

// The templates of an application's preparation or run step on the targets of a row, when
// every condition bit of the row holds; the first row that fits applies. A preparation row
// without bind templates writes no bind control part; a run row without a step template
// refuses the combination.
struct TemplateRow {
    TargetSet targets;
    std::uint32_t when;
    const char* step;
    const char* linkUnderLibraryControl = nullptr;
    const char* bind = nullptr;
    const char* bindUnderLibraryControl = nullptr;
};

// The preparation: the preparation step, the link-edit template under library control, the
// bind templates.
const TemplateRow kPrepRows[] = {
    {Targets::jrw, kUsesSql, "ZQN2MPTB.TPL", "ZQN2MLKD.TPL", "ZQN2MBDD.TPL", "ZQN2MBDG.TPL"},
    {Targets::jrw, 0, "ZQN2MPTA.TPL", "ZQN2MLKC.TPL"},
    {{SysHXABATCH}, kUsesSql | kUsesHdb, "ZQN2MPBB.TPL", "ZQN2MLKC.TPL", "ZQN2MBDA.TPL", "ZQN2MBDA.TPL"},
    {{SysHXABATCH}, kUsesSql, "ZQN2MPBC.TPL", "ZQN2MLKD.TPL", "ZQN2MBDD.TPL", "ZQN2MBDG.TPL"},
    {{SysHXABATCH}, 0, "ZQN2MPBA.TPL", "ZQN2MLKC.TPL"},
    {{SysHXATXMR}, kUsesSql, "ZQN2MPCA.TPL", "ZQN2MLKF.TPL", "ZQN2MBDA.TPL", "ZQN2MBDA.TPL"},
    {{SysHXATXMR}, 0, "ZQN2MPCB.TPL", "ZQN2MLKE.TPL"},
    {Targets::qdbvs, kUsesSql | kWorkDbMain, "ZQN2MPIE.TPL", "ZQN2MLKB.TPL", "ZQN2MBDB.TPL", "ZQN2MBDE.TPL"},
    {Targets::qdbvs, kUsesSql, "ZQN2MPIE.TPL", "ZQN2MLKB.TPL", "ZQN2MBDA.TPL", "ZQN2MBDA.TPL"},
    {Targets::qdbvs, kWorkDbMain, "ZQN2MPID.TPL", "ZQN2MLKB.TPL", "ZQN2MBDC.TPL", "ZQN2MBDF.TPL"},
    {Targets::qdbvs, 0, "ZQN2MPIC.TPL", "ZQN2MLKB.TPL"},
    {Targets::qdbbmp, kUsesSql, "ZQN2MPIB.TPL", "ZQN2MLKC.TPL", "ZQN2MBDA.TPL", "ZQN2MBDA.TPL"},
    {Targets::qdbbmp, 0, "ZQN2MPIA.TPL", "ZQN2MLKC.TPL"},
};

// The run step of a batch application: CALLEDBATCH first, then SQL and HDB, HDB, SQL, neither.
const TemplateRow kRunRows[] = {
    {Targets::jrw, kCalledBatch, "ZQN2META.TPL"},
    {Targets::jrw, kUsesSql | kUsesHdb, nullptr},
    {Targets::jrw, kUsesHdb, "ZQN2METB.TPL"},
    {Targets::jrw, kUsesSql, "ZQN2METC.TPL"},
    {Targets::jrw, 0, "ZQN2METD.TPL"},
    {{SysHXABATCH}, kCalledBatch, "ZQN2MEBA.TPL"},
    {{SysHXABATCH}, kUsesSql | kUsesHdb, "ZQN2MEBB.TPL"},
    {{SysHXABATCH}, kUsesHdb, "ZQN2MEBC.TPL"},
    {{SysHXABATCH}, kUsesSql, "ZQN2MEBD.TPL"},
    {{SysHXABATCH}, 0, "ZQN2MEBE.TPL"},
    {Targets::qdbbmp, kCalledBatch, "ZQN2MEBA.TPL"},
    {Targets::qdbbmp, kUsesSql | kUsesHdb, "ZQN2MEIA.TPL"},
    {Targets::qdbbmp, kUsesHdb, "ZQN2MEIB.TPL"},
    {Targets::qdbbmp, kUsesSql, "ZQN2MEIA.TPL"},
    {Targets::qdbbmp, 0, "ZQN2MEIB.TPL"},
};

// A stream in a failed state that nobody reported: an internal inconsistency. A write that
// failed has been reported as the file's own message and has ended the run; it is no failed
// internal check.
bool failedUnreported(const OutputFile& stream) { return stream.failed() && !stream.failureReported(); }

std::uint32_t conditionsOf(const Gex_Appl& appl) {
    std::uint32_t conditions = 0;
    if (appl.usesSQL()) conditions |= kUsesSql;
    if (appl.requiresPSB) conditions |= kUsesHdb;
    if (taskSet.ctlView().workDB() == WorkDbSQL && appl.appType() == Gex_Appl::appType_Main) conditions |= kWorkDbMain;
    if (appl.appType() == Gex_Appl::appType_CalledBatch) conditions |= kCalledBatch;
    return conditions;
}

// The first row for the run's target whose conditions all hold; null when there is none.
const TemplateRow* firstFitting(std::span<const TemplateRow> rows, const Gex_Appl& appl) {
    const std::uint32_t conditions = conditionsOf(appl);
    for (const TemplateRow& row : rows)
        if (row.targets.hasRunTarget() && (row.when & conditions) == row.when) return &row;
    return nullptr;
}

const TemplateRow& prepRowFor(const Gex_Appl& appl) {
    const TemplateRow* row = firstFitting(kPrepRows, appl);
    if (row == nullptr) internalError(module, __LINE__, "No preparation templates for the target");
    return *row;
}

const char* runTemplateFor(const Gex_Appl& appl) {
    const TemplateRow* row = firstFitting(kRunRows, appl);
    if (row == nullptr) internalError(module, __LINE__, "No run-step templates for the target");
    if (row->step == nullptr) internalError(module, __LINE__, "HDB and SQL not allowed together for JRW target");
    return row->step;
}

// The procedure name of a preparation: the user id's first four characters (padded with "Z"),
// then characters 4-5 and 7-8 of the generation time.
AString preparationProcName() {
    AString user = SymParm::getValue("QYZUSRID").plainSubString(1, 4, 'Z');
    const AString& time = taskSet.genTime;
    return user + time.plainSubString(4, 2) + time.plainSubString(7, 2);
}
}  // namespace

HXA_TemplateMgr::~HXA_TemplateMgr() = default;

AString HXA_TemplateMgr::memberFilePath(const AString& member, const char* partType, const char* extension) const {
    SymParm::set("QYZMBR", member);
    SymParm::set("QYZPTYPE", partType);
    AString directory;
    resolvePath(path_GenOut, directory);
    SymParm::remove("QYZMBR");
    SymParm::remove("QYZPTYPE");
    return pathIn(directory, member + extension);
}

ABoolean HXA_TemplateMgr::open() {
    ZQN_TRACE(module, 1) << "ABoolean HXA_TemplateMgr::open()" << std::endl;
    const Enum_System targSys = taskSet.targetSystem();
    target = targSys;
    // Run jobs only for the batch targets, and only in runs that generate an application.
    if (targSys == SysHXATXMR || targSys == SysQDBVS || !taskSet.hasTaskType(3)) _doExecFlag = false;
    setPrepParms(preparationRecord());
    const AString& mbrName = taskSet.mbrName;

    if (_doPrepFlag && !isRVLT) {
        const AString path = memberFilePath(mbrName, "QYZPRP", ".PRP");
        prpStream.open(path);
        ZQN_TRACE(module, 1) << "-> PREP CMD FILE: " << path << std::endl;
    }
    if (_doPrepFlag || isRVLT) {
        const AString path =
            isRVLT ? memberFilePath(mbrName, "QYZRXP", ".RXP") : memberFilePath(mbrName, "QYZJCP", ".JCP");
        jcpStream.open(path);
        ZQN_TRACE(module, 1) << (isRVLT ? "-> PREP RXP FILE: " : "-> PREP JCL FILE: ") << path << std::endl;
    }
    if (_doExecFlag) {
        const AString path = memberFilePath(mbrName, runJobPartType(), runJobExtension());
        jcxStream.open(path);
        ZQN_TRACE(module, 1) << "-> EXEC JCL FILE: " << path << std::endl;
    }
    if (!pcf.open(mbrName) || pcf.failed()) return false;

    if (_doPrepFlag && !isRVLT) {
        processTemplate(mbrName, "QYZPRP", "ZQN2OPPM.TPL", prpStream);
        const AString& jobCard = taskSet.jobCardFileName;
        processTemplate(mbrName, "JOB", jobCard.empty() ? AString("ZQN2MJOB.TPL") : jobCard, jcpStream);
    }
    const ControlRecordView control = taskSet.ctlView();
    SymParm::set("QYZPREPLINK", control.noPrepLink() ? "N" : "Y");
    SymParm::set("QYZFMWTEST", control.useFmwTest() ? "Y" : "N");
    SymParm::set("QYZWORKDB", enumToString(static_cast<Enum_WorkDB>(control.workDB())));
    if (isRVLT) processTemplate(mbrName, "QYZRXP", "ZQN2MPXP.TPL", jcpStream);
    removePrepParms();
    return true;
}

ABoolean HXA_TemplateMgr::close() {
    ZQN_TRACE(module, 1) << "ABoolean HXA_TemplateMgr::close()" << std::endl;
    if (_doPrepFlag && !isRVLT && failedUnreported(prpStream))
        assertionFailed(module, 10, __LINE__, "!_doPrepFlag || isRVLT || prpStream.good()");
    if (_doExecFlag && failedUnreported(jcxStream)) assertionFailed(module, 11, __LINE__, "!_doExecFlag || jcxStream.good()");
    if (failedUnreported(pcf)) assertionFailed(module, 12, __LINE__, "pcf.good()");
    const AString& mbrName = taskSet.mbrName;
    const bool jrw = taskSet.targetSystem() == SysJRW;

    // Each part is closed before it is announced and recorded, and one whose write failed (the
    // failure has been reported) is neither: the lists name only parts written in full.
    if (_doExecFlag) {
        jcxStream.close();
        if (!jcxStream.failed()) {
            if (isRVLT)
                processTemplate(mbrName, runJobPartType(), "ZQN2MPXC.TPL", jcpStream);
            else if (_doPrepFlag)
                processTemplate(mbrName, runJobPartType(), "ZQN2OPCA.TPL", prpStream);
            if (jrw)
                pcf.addCLX(mbrName);
            else
                pcf.addJCX(mbrName);
        }
    }
    if (_doPrepFlag && !isRVLT) {
        if (!pcf.failed()) processTemplate(mbrName, "QYZPCF", "ZQN2OPCA.TPL", prpStream);
        jcpStream.close();
        if (!jcpStream.failed()) {
            pcf.addJCP(mbrName);
            processTemplate(mbrName, "QYZJCP", "ZQN2OPCA.TPL", prpStream);
        }
        prpStream.close();
        if (!prpStream.failed()) pcf.addPrep(mbrName);
    } else if (isRVLT) {
        processTemplate(mbrName, "QYZRXP", "ZQN2MPXF.TPL", jcpStream);
        processTemplate(mbrName, "QYZRXP", "ZQN2MPXS.TPL", jcpStream);
        jcpStream.close();
        if (!jcpStream.failed()) pcf.addRXP(mbrName);
    }
    for (const char* name : kRunParms) SymParm::remove(name);
    pcf.close();

    if (isRVLT) {
        if (!pcf.failed()) addGenPart(mbrName + ".PCF", kText, 1);
        if (!jcpStream.failed()) addGenPart(mbrName + ".RXP", kText, prepJobType());
        if (_doExecFlag && !jcxStream.failed()) addGenPart(mbrName + runJobExtension(), kText, controlType());
        if (taskSet.ctlView().useDebugTrace()) addGenPart(mbrName + ".TRC", kText, 1);
    }
    return true;
}

ABoolean HXA_TemplateMgr::processLinkFile(const AString& member, const AString& defaultTemplate) {
    ZQN_TRACE(module, 1) << "ABoolean HXA_TemplateMgr::processLinkFile(const AString& \"" << member
                         << "\", const AString& \"" << defaultTemplate << "\")" << std::endl;
    OutputFile stream;
    const AString path = memberFilePath(member, "QYZLNK", ".LNK");
    stream.open(path);
    ZQN_TRACE(module, 1) << "-> LNK FILE: " << path << std::endl;
    processTemplate(member, "QYZLED", linkEditTemplateName.empty() ? defaultTemplate : linkEditTemplateName, stream);
    stream.close();
    if (isRVLT) addGenPart(member + ".LNK", kText, controlType());
    pcf.addLNK(member);
    return true;
}

ABoolean HXA_TemplateMgr::processBindFile(const AString& member, const AString& bindTemplate) {
    ZQN_TRACE(module, 1) << "ABoolean HXA_TemplateMgr::processBindFile(const AString& \"" << member
                         << "\", const AString& \"" << bindTemplate << "\")" << std::endl;
    OutputFile stream;
    const AString path = memberFilePath(member, "QYZBND", ".BND");
    stream.open(path);
    ZQN_TRACE(module, 1) << "-> BIND CONTROL FILE: " << path << std::endl;
    processTemplate(member, "QYZBND", bindTemplate, stream);
    stream.close();
    if (isRVLT) {
        addGenPart(member + ".BND", kText, controlType());
        addGenPart(member + ".DBRM", kBinary, objectType());
    } else if (_doPrepFlag) {
        processTemplate(member, "QYZBND", "ZQN2OPCA.TPL", prpStream);
    }
    pcf.addBind(member);
    return true;
}

void HXA_TemplateMgr::checkStreams(int site) const {
    if ((_doPrepFlag || isRVLT) && failedUnreported(jcpStream))
        assertionFailed(module, site, __LINE__, "!(_doPrepFlag || isRVLT) || jcpStream.good()");
    if (_doPrepFlag && !isRVLT && failedUnreported(prpStream))
        assertionFailed(module, site, __LINE__, "!_doPrepFlag || isRVLT || prpStream.good()");
    if (_doExecFlag && failedUnreported(jcxStream)) assertionFailed(module, site, __LINE__, "!_doExecFlag || jcxStream.good()");
    if (failedUnreported(pcf)) assertionFailed(module, site, __LINE__, "pcf.good()");
}

ABoolean HXA_TemplateMgr::addApplication(const Gex_Appl* appl, const char* className) {
    ZQN_TRACE(module, 1) << "ABoolean " << className << "::add(const Gex_Appl *aAppl)" << std::endl;
    checkStreams(20);
    if (isRVLT && !open()) {
        close();
        return true;
    }
    const Enum_System targSys = taskSet.targetSystem();
    const ControlRecordView control = taskSet.ctlView();
    const AString& name = appl->genName_;
    const bool main = appl->isAnyMain();

    // Only this member's own override file replaces the family's link-edit template.
    linkEditTemplateName = AString();
    resolvePath(path_Templates, linkEditDir);
    switch (targSys) {
        case SysHXATXMR:
            SymParm::set("QYZTRAN", taskSet.applTransID.empty() ? name.plainSubString(1, 4) : taskSet.applTransID);
            break;
        case SysQDBVS: SymParm::set("QYZTRAN", AString()); break;
        case SysQDBBMP: SymParm::set("QYZTRAN", appl->scansIOPCB ? name : AString()); break;
        default: break;
    }
    const bool entryIsMember = targSys == SysHXATXMR || targSys == SysQDBVS || !main;
    SymParm::set("QYZENTRY", entryIsMember ? name : AString("UXRRMAIN"));
    SymParm::set("QYZCOBOLTYPE", main ? "MAINAPPL" : "CALLEDAPPL");
    if (targSys == SysHXATXMR) SymParm::set("QYZSP", control.useTransStatus() ? ",SP" : "");

    // The source part.
    if (isRVLT) {
        if (targSys == SysHXATXMR) SymParm::set("QYZCPREP", "Y");
        processTemplate(name, "QYZSRC", "ZQN2MPXC.TPL", jcpStream);
        if (targSys == SysHXATXMR) SymParm::remove("QYZCPREP");
        addGenPart(name + ".CBL", kText, 5);
        addGenPart(name + ".OBJ", kBinary, objectType());
    } else if (_doPrepFlag) {
        processTemplate(name, "QYZSRC", "ZQN2OPCA.TPL", prpStream);
    }
    pcf.addCobol(name, Targets::txmr.hasRunTarget());
    SymParm::remove("QYZCOBOLTYPE");

    // The preparation: the bind control part, then the preparation step or link-edit part.
    if (_doPrepFlag || isRVLT) {
        locateOverride(name + ".LED", linkEditDir, linkEditTemplateName, path_LinkEdit);
        AString bindTemplate;
        locateOverride(name + ".BDC", bindDir, bindTemplate, path_BindControl);
        SymParm::set("QYZTPROC", preparationProcName());
        const TemplateRow& row = prepRowFor(*appl);
        if (row.bind != nullptr) {
            if (bindTemplate.empty()) bindTemplate = isRVLT ? row.bindUnderLibraryControl : row.bind;
            processBindFile(name, bindTemplate);
        }
        if (isRVLT)
            processLinkFile(name, row.linkUnderLibraryControl);
        else
            processTemplate(name, "QYZSRC", row.step, jcpStream);
        if (!linkEditTemplateName.empty() && !isRVLT) processTemplate(name, "", "ZQN2MPRE.TPL", jcpStream);
        SymParm::remove("QYZTPROC");
    }

    // The run step of a batch application.
    if (_doExecFlag) {
        if ((targSys == SysHXABATCH || targSys == SysQDBBMP) && appl->appType() != Gex_Appl::appType_MainBatch &&
            appl->appType() != Gex_Appl::appType_CalledBatch)
            assertionFailed(module, 21, __LINE__,
                            "(aAppl->appType() == appType_MainBatch) || (aAppl->appType() == appType_CalledBatch)");
        DDFile::buildList(appl);
        processTemplate(name, "QYZSRC", runTemplateFor(*appl), jcxStream);
    }

    if (targSys == SysHXATXMR) {
        addTxmrEntries(name, *appl);
        SymParm::remove("QYZSP");
    }
    SymParm::remove("QYZENTRY");
    if (isRVLT) close();
    return true;
}

// The transaction monitor's program entry (.PPT) and transaction entries (.PCT) of an
// application, when the options ask for them.
void HXA_TemplateMgr::addTxmrEntries(const AString& name, const Gex_Appl& appl) {
    const auto entries = static_cast<Enum_TxmrEntries>(taskSet.ctlView().txmrEntries());
    if (entries != TxmrRDO && entries != TxmrMACRO) return;
    const bool rdo = entries == TxmrRDO;

    // Announces a finished part in the preparation.
    auto announce = [&](const char* partType, const char* extension) {
        if (isRVLT) {
            processTemplate(name, partType, "ZQN2MPXC.TPL", jcpStream);
            addGenPart(name + extension, kText, controlType());
        } else if (_doPrepFlag) {
            processTemplate(name, partType, "ZQN2OPCA.TPL", prpStream);
        }
    };

    SymParm::set("QYZPTYPE", "QYZPPT");
    OutputFile programEntry;
    openPartFile(name, ".PPT", programEntry);
    processTemplate(name, "QYZPPT", rdo ? "ZQN2MCPC.TPL" : "ZQN2MCPA.TPL", programEntry);
    programEntry.close();
    announce("QYZPPT", ".PPT");
    pcf.addPPT(name);
    SymParm::remove("QYZPTYPE");

    const char* transactionTemplate = rdo ? "ZQN2MCCR.TPL" : "ZQN2MCCM.TPL";
    OutputFile transactions;
    if (appl.isAnyMain()) {
        SymParm::set("QYZPTYPE", "QYZPCT");
        openPartFile(name, ".PCT", transactions);
        processTemplate(name, "QYZPCT", transactionTemplate, transactions);
        SymParm::remove("QYZPTYPE");
    }
    if (!taskSet.applTransID2.empty()) {
        SymParm::set("QYZPTYPE", "QYZPCT");
        if (!transactions.isOpen()) openPartFile(name, ".PCT", transactions);
        SymParm::set("QYZTRAN", taskSet.applTransID2);
        processTemplate(name, "QYZPCT", transactionTemplate, transactions);
        SymParm::remove("QYZPTYPE");
        SymParm::remove("QYZTRAN");
    }
    if (transactions.isOpen()) {
        transactions.close();
        announce("QYZPCT", ".PCT");
        pcf.addPCT(name);
    }
}

ABoolean JRW_TemplateMgr::add(const Gex_Appl* appl) { return addApplication(appl, "JRW_TemplateMgr"); }
ABoolean HXABATCH_TemplateMgr::add(const Gex_Appl* appl) { return addApplication(appl, "HXABATCH_TemplateMgr"); }
ABoolean HXATXMR_TemplateMgr::add(const Gex_Appl* appl) { return addApplication(appl, "HXATXMR_TemplateMgr"); }
ABoolean QDBVS_TemplateMgr::add(const Gex_Appl* appl) { return addApplication(appl, "QDBVS_TemplateMgr"); }
ABoolean QDBBMP_TemplateMgr::add(const Gex_Appl* appl) { return addApplication(appl, "QDBBMP_TemplateMgr"); }
