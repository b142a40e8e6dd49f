// The HXA family: the run-level files, link-edit and bind parts, and the parts of an
// application on the targets JRW, HXABATCH, HXATXMR, QDBVS and QDBBMP.
#include <cstdint>
#include <ostream>
#include <span>

#include "driver/symparm.h"
#include "model/application.h"
#include "services/condition.h"
#include "services/enums.h"
#include "services/module.h"
#include "services/option_enums.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/task_set.h"
#include "templates/dd_file.h"
#include "templates/family_parts.h"
#include "templates/generated_parts.h"
#include "templates/host_unit.h"
#include "templates/template_families.h"

namespace {
Module& module = hostUnit;

// This and runJobExtension must make the same choice, because open, close and the run step name
// the run job through them.
const char* runJobPartType() { return taskSet.targetSystem() == SysJRW ? "QYZCLX" : "QYZJCX"; }
const char* runJobExtension() { return taskSet.targetSystem() == SysJRW ? ".CLX" : ".JCX"; }
Host_TemplateMgr::RunJobFile runJobFile() { return {runJobPartType(), runJobExtension(), "-> EXEC JCL FILE: "}; }

// The run-level parameters that open defines and close removes.
const char* const kRunParms[] = {"QYZPREPLINK", "QYZFMWTEST", "QYZWORKDB"};

// What an application's templates depend on besides the target: condition bits of a row.
enum : std::uint32_t {
    // Each condition is a bit of its own, so a row can ask for several at once: SQL and HDB
    // together are 1 + 2 = 3.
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
    // Only the bits set here are tested; a clear bit does not mean that the condition must be
    // absent, and 0 fits any application. Rows with more bits therefore have to stand before rows
    // with fewer for the same target.
    std::uint32_t when;
    const char* step;
    const char* linkUnderLibraryControl = nullptr;
    const char* bind = nullptr;
    // Must be given whenever bind is, since addApplication tests only bind before it picks one of
    // the two.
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

// Only appType_Main counts for the work database bit, not the other kinds that isAnyMain may
// accept. A main application that uses SQL and an SQL work database gets 1 + 4 = 5, which on QDBVS
// fits the first row of that target.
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
    // On HXABATCH an application with SQL and HDB has the value 3. The row asking for both fits,
    // since 3 & 3 is 3, and gives ZQN2MPBB.TPL; the SQL row after it would fit too, as 1 & 3 is 1,
    // but is not reached.
    const std::uint32_t conditions = conditionsOf(appl);
    for (const TemplateRow& row : rows)
        if (row.targets.hasRunTarget() && (row.when & conditions) == row.when) return &row;
    return nullptr;
}

// Each target set in kPrepRows ends with a row whose condition is 0, so the error arises only for
// a target that the table does not cover. Keep such a closing row when adding a target.
const TemplateRow& prepRowFor(const Gex_Appl& appl) {
    const TemplateRow* row = firstFitting(kPrepRows, appl);
    if (row == nullptr) internalError(module, __LINE__, "No preparation templates for the target");
    return *row;
}

// A null step is a deliberate refusal and differs from a missing row. On JRW it is met by SQL with
// HDB, but a CALLEDBATCH application takes the earlier ZQN2META.TPL row even when it uses both.
const char* runTemplateFor(const Gex_Appl& appl) {
    const TemplateRow* row = firstFitting(kRunRows, appl);
    if (row == nullptr) internalError(module, __LINE__, "No run-step templates for the target");
    if (row->step == nullptr) internalError(module, __LINE__, "HDB and SQL not allowed together for JRW target");
    return row->step;
}
}  // namespace

HXA_TemplateMgr::~HXA_TemplateMgr() = default;

// Opens the streams this kind of run needs, then writes their opening lines. Without library
// control these are the command file in prpStream, the job in jcpStream and the run job; under
// library control jcpStream holds the .RXP part instead, and there is no command file. False means
// that pcf could not be opened. The other streams may be open by then, so addApplication calls
// close in that case.
ABoolean HXA_TemplateMgr::open() {
    ZQN_TRACE(module, 1) << "ABoolean HXA_TemplateMgr::open()" << std::endl;
    const Enum_System targSys = taskSet.targetSystem();
    target = targSys;
    // Run jobs only for the batch targets, and only in runs that generate an application.
    if (targSys == SysHXATXMR || targSys == SysQDBVS || !taskSet.hasTaskType(3)) _doExecFlag = false;
    // The preparation parameters have to be there before the first template below, and are taken
    // away again at the end of this method.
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
    // Under library control the run job is not opened here; the run step in addApplication asks
    // for it when there is something to write.
    if (_doExecFlag && !isRVLT) runJob(runJobFile());
    if (!pcf.open(mbrName) || pcf.failed()) return false;

    if (_doPrepFlag && !isRVLT) {
        processTemplate(mbrName, "QYZPRP", "ZQN2OPPM.TPL", prpStream);
        const AString& jobCard = taskSet.jobCardFileName;
        // Part type JOB makes the interpreter read a card named by the options from its own path,
        // while ZQN2MJOB.TPL comes from the templates folder.
        processTemplate(mbrName, "JOB", jobCard.empty() ? AString("ZQN2MJOB.TPL") : jobCard, jcpStream);
    }
    const ControlRecordView control = taskSet.ctlView();
    // Defined ahead of ZQN2MPXP.TPL and kept until close, so that the templates of the
    // applications in between can use them too. The first option is negative, hence "N" when it is
    // set.
    SymParm::set("QYZPREPLINK", control.noPrepLink() ? "N" : "Y");
    SymParm::set("QYZFMWTEST", control.useFmwTest() ? "Y" : "N");
    SymParm::set("QYZWORKDB", enumToString(static_cast<Enum_WorkDB>(control.workDB())));
    if (isRVLT) processTemplate(mbrName, "QYZRXP", "ZQN2MPXP.TPL", jcpStream);
    removePrepParms();
    return true;
}

// Closes the parts in the order in which they depend on each other. The run job goes first,
// because the line about it still has to enter prpStream or jcpStream. The job goes next, because
// its own line belongs in prpStream. pcf goes last, because it takes an entry for each of the
// others.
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
    const bool runJobWritten = runJobOpen();
    if (runJobWritten) {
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
        // The line for the .PCF part is written while pcf is still open, since prpStream will be
        // closed before it. The test therefore covers only failures up to this point.
        if (!pcf.failed()) processTemplate(mbrName, "QYZPCF", "ZQN2OPCA.TPL", prpStream);
        jcpStream.close();
        if (!jcpStream.failed()) {
            pcf.addJCP(mbrName);
            processTemplate(mbrName, "QYZJCP", "ZQN2OPCA.TPL", prpStream);
        }
        // The command file can be closed only now, after the lines for the run job, the .PCF part
        // and the job.
        prpStream.close();
        if (!prpStream.failed()) pcf.addPrep(mbrName);
    } else if (isRVLT) {
        // The two closing templates have to be in the .RXP part before it is closed, and they
        // still see the run-level parameters, which are removed further down.
        processTemplate(mbrName, "QYZRXP", "ZQN2MPXF.TPL", jcpStream);
        processTemplate(mbrName, "QYZRXP", "ZQN2MPXS.TPL", jcpStream);
        jcpStream.close();
        if (!jcpStream.failed()) pcf.addRXP(mbrName);
    }
    for (const char* name : kRunParms) SymParm::remove(name);
    pcf.close();

    // The caller's table is filled after every stream has been closed, so the tests see the final
    // state of each part.
    if (isRVLT) {
        if (!pcf.failed()) addGenPart(mbrName + ".PCF", kTextPart, 1);
        if (!jcpStream.failed()) addGenPart(mbrName + ".RXP", kTextPart, prepJobPartType());
        if (runJobWritten && !jcxStream.failed()) addGenPart(mbrName + runJobExtension(), kTextPart, controlPartType());
        if (taskSet.ctlView().useDebugTrace()) addGenPart(mbrName + ".TRC", kTextPart, 1);
    }
    return true;
}

// A template name left by locateOverride, the member's own .LED file, wins over the default from
// the preparation row.
ABoolean HXA_TemplateMgr::processLinkFile(const AString& member, const AString& defaultTemplate) {
    ZQN_TRACE(module, 1) << "ABoolean HXA_TemplateMgr::processLinkFile(const AString& \"" << member
                         << "\", const AString& \"" << defaultTemplate << "\")" << std::endl;
    writeMemberPart(member, kLinkEditPart, linkEditTemplateName.empty() ? defaultTemplate : linkEditTemplateName);
    if (isRVLT) addGenPart(member + ".LNK", kTextPart, controlPartType());
    pcf.addLNK(member);
    return true;
}

// The template must already be chosen: unlike processLinkFile, this method has no default to fall
// back on. Under library control a .DBRM part is recorded beside the .BND part, although only the
// latter is written here.
ABoolean HXA_TemplateMgr::processBindFile(const AString& member, const AString& bindTemplate) {
    ZQN_TRACE(module, 1) << "ABoolean HXA_TemplateMgr::processBindFile(const AString& \"" << member
                         << "\", const AString& \"" << bindTemplate << "\")" << std::endl;
    writeMemberPart(member, kBindControlPart, bindTemplate);
    if (isRVLT) {
        addGenPart(member + ".BND", kTextPart, controlPartType());
        addGenPart(member + ".DBRM", kBinaryPart, objectPartType());
    } else if (_doPrepFlag) {
        processTemplate(member, "QYZBND", "ZQN2OPCA.TPL", prpStream);
    }
    pcf.addBind(member);
    return true;
}

// Tests just the streams that the current kind of run uses, by the same flags as open. A failure
// that has already been reported passes, so one write error does not also end in an assertion. The
// site number only tells the callers apart.
void HXA_TemplateMgr::checkStreams(int site, bool withPrepJob) const {
    if (withPrepJob && (_doPrepFlag || isRVLT) && failedUnreported(jcpStream))
        assertionFailed(module, site, __LINE__, "!(_doPrepFlag || isRVLT) || jcpStream.good()");
    if (_doPrepFlag && !isRVLT && failedUnreported(prpStream))
        assertionFailed(module, site, __LINE__, "!_doPrepFlag || isRVLT || prpStream.good()");
    if (_doExecFlag && failedUnreported(jcxStream)) assertionFailed(module, site, __LINE__, "!_doExecFlag || jcxStream.good()");
    if (failedUnreported(pcf)) assertionFailed(module, site, __LINE__, "pcf.good()");
}

// Adds the lines for one part to the file that drives the preparation: the .RXP part under library
// control, otherwise the command file. With neither in use it does nothing. It does not check the
// part, so callers that care must do so first.
void HXA_TemplateMgr::announce(const AString& member, const char* partType) {
    if (isRVLT)
        processTemplate(member, partType, "ZQN2MPXC.TPL", jcpStream);
    else if (_doPrepFlag)
        processTemplate(member, partType, "ZQN2OPCA.TPL", prpStream);
}

void HXA_TemplateMgr::addProgramEntry(const AString& member, const char* entryTemplate) {
    // processTemplate defines QYZPTYPE only while it runs; setting it here makes it hold during
    // the opening of the file and the announcement as well.
    SymParm::set("QYZPTYPE", "QYZPPT");
    OutputFile entry;
    openPartFile(member, ".PPT", entry);
    processTemplate(member, "QYZPPT", entryTemplate, entry);
    entry.close();
    // A part whose write failed is neither announced nor listed, so nothing refers to an
    // incomplete file.
    if (!entry.failed()) {
        announce(member, "QYZPPT");
        if (isRVLT) addGenPart(member + ".PPT", kTextPart, controlPartType());
        pcf.addPPT(member);
    }
    SymParm::remove("QYZPTYPE");
}

// Takes one application through its source, bind, link-edit or preparation, run and transaction
// parts. Under library control each application has its own set of files, so open and close are
// called here around the work; otherwise the streams must have been opened already. The result is
// true on both paths, also when open fails, so it tells nothing about success.
ABoolean HXA_TemplateMgr::addApplication(const Gex_Appl* appl, const char* className) {
    ZQN_TRACE(module, 1) << "ABoolean " << className << "::add(const Gex_Appl *aAppl)" << std::endl;
    checkStreams(20, true);
    if (isRVLT && !open()) {
        close();
        return true;
    }
    const Enum_System targSys = taskSet.targetSystem();
    const ControlRecordView control = taskSet.ctlView();
    const AString& name = appl->genName_;
    const bool main = appl->isAnyMain();

    // Only this member's own override file replaces the family's link-edit template.
    resetLinkEditTemplate();
    // Without a transaction code in the options the first four characters of the name serve:
    // PAYROLL gives PAYR. On QDBBMP the name is used only if the application scans the IOPCB, and
    // for targets not listed here QYZTRAN is not set.
    switch (targSys) {
        case SysHXATXMR:
            SymParm::set("QYZTRAN", taskSet.applTransID.empty() ? name.plainSubString(1, 4) : taskSet.applTransID);
            break;
        case SysQDBVS: SymParm::set("QYZTRAN", AString()); break;
        case SysQDBBMP: SymParm::set("QYZTRAN", appl->scansIOPCB ? name : AString()); break;
        default: break;
    }
    // A main application on JRW, HXABATCH or QDBBMP is entered through UXRRMAIN; called
    // applications, and all those on HXATXMR and QDBVS, are entered by their own name.
    const bool entryIsMember = targSys == SysHXATXMR || targSys == SysQDBVS || !main;
    SymParm::set("QYZENTRY", entryIsMember ? name : AString("UXRRMAIN"));
    SymParm::set("QYZCOBOLTYPE", main ? "MAINAPPL" : "CALLEDAPPL");
    if (targSys == SysHXATXMR) SymParm::set("QYZSP", control.useTransStatus() ? ",SP" : "");

    // The source part.
    if (isRVLT) {
        // Defined around this one template only, so the later uses of ZQN2MPXC.TPL for other parts
        // do not see it.
        if (targSys == SysHXATXMR) SymParm::set("QYZCPREP", "Y");
        processTemplate(name, "QYZSRC", "ZQN2MPXC.TPL", jcpStream);
        if (targSys == SysHXATXMR) SymParm::remove("QYZCPREP");
        addGenPart(name + ".CBL", kTextPart, 5);
        addGenPart(name + ".OBJ", kBinaryPart, objectPartType());
    } else if (_doPrepFlag) {
        processTemplate(name, "QYZSRC", "ZQN2OPCA.TPL", prpStream);
    }
    pcf.addCobol(name, runTarget().monitor);
    // From here on templates can no longer use QYZCOBOLTYPE; it serves the source part alone.
    SymParm::remove("QYZCOBOLTYPE");

    // The preparation: the bind control part, then the preparation step or link-edit part.
    if (_doPrepFlag || isRVLT) {
        // For a member PAY this looks for PAY.LED in the link-edit folder. The name was reset
        // above, so it is still empty afterwards if there is no such file.
        locateOverride(name + ".LED", linkEditDir, linkEditTemplateName, path_LinkEdit);
        AString bindTemplate;
        locateOverride(name + ".BDC", bindDir, bindTemplate, path_BindControl);
        SymParm::set("QYZTPROC", preparationProcName());
        const TemplateRow& row = prepRowFor(*appl);
        // The row decides whether there is a bind control part at all: a .BDC file of the member
        // replaces the template but does not bring about a part where the row has none.
        if (row.bind != nullptr) {
            if (bindTemplate.empty()) bindTemplate = isRVLT ? row.bindUnderLibraryControl : row.bind;
            processBindFile(name, bindTemplate);
        }
        // Under library control the link-edit statements become a part of their own; otherwise the
        // step template goes into the job, where a ?LINK? line can bring them in.
        if (isRVLT)
            processLinkFile(name, row.linkUnderLibraryControl);
        else
            processTemplate(name, "QYZSRC", row.step, jcpStream);
        // Only for a member with its own .LED file. The empty part type means that no part
        // parameters are defined for this template.
        if (!linkEditTemplateName.empty() && !isRVLT) processTemplate(name, "", "ZQN2MPRE.TPL", jcpStream);
        SymParm::remove("QYZTPROC");
    }

    // The run step of a batch application.
    if (_doExecFlag) {
        if ((targSys == SysHXABATCH || targSys == SysQDBBMP) && appl->appType() != Gex_Appl::appType_MainBatch &&
            appl->appType() != Gex_Appl::appType_CalledBatch)
            assertionFailed(module, 21, __LINE__,
                            "(aAppl->appType() == appType_MainBatch) || (aAppl->appType() == appType_CalledBatch)");
        // Has to come before the run template, whose ?DD?, ?DLBL? and ?ALLOC? lines walk the list
        // of DD files.
        DDFile::buildList(appl);
        processTemplate(name, "QYZSRC", runTemplateFor(*appl), runJob(runJobFile()));
    }

    if (targSys == SysHXATXMR) {
        // Must run while QYZENTRY and QYZSP are still defined; both are removed right after it.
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
    // With any other value of the option neither a .PPT nor a .PCT part is written.
    if (entries != TxmrRDO && entries != TxmrMACRO) return;
    const bool rdo = entries == TxmrRDO;

    addProgramEntry(name, rdo ? "ZQN2MCPC.TPL" : "ZQN2MCPA.TPL");

    const char* transactionTemplate = rdo ? "ZQN2MCCR.TPL" : "ZQN2MCCM.TPL";
    // One .PCT file holds both transactions, so the stream is shared by the two blocks below and
    // closed once after them.
    OutputFile transactions;
    if (appl.isAnyMain()) {
        SymParm::set("QYZPTYPE", "QYZPCT");
        openPartFile(name, ".PCT", transactions);
        processTemplate(name, "QYZPCT", transactionTemplate, transactions);
        SymParm::remove("QYZPTYPE");
    }
    if (!taskSet.applTransID2.empty()) {
        SymParm::set("QYZPTYPE", "QYZPCT");
        // A main application has opened the file above. For a called application with a second
        // transaction code the file is opened here, and that code's entry is its only one.
        if (!transactions.isOpen()) openPartFile(name, ".PCT", transactions);
        SymParm::set("QYZTRAN", taskSet.applTransID2);
        processTemplate(name, "QYZPCT", transactionTemplate, transactions);
        SymParm::remove("QYZPTYPE");
        SymParm::remove("QYZTRAN");
    }
    // An open stream is the sign that at least one entry was asked for; a called application
    // without a second code gets no .PCT part.
    if (transactions.isOpen()) {
        transactions.close();
        announce(name, "QYZPCT");
        if (isRVLT) addGenPart(name + ".PCT", kTextPart, controlPartType());
        pcf.addPCT(name);
    }
}
