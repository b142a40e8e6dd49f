// The HXB family (HXBBATCH, HXBTXMR): a preparation command file, a preparation job, on
// HXBBATCH in runs with applications a run job, and the parts control file per run, named after
// the run's member; per member its preparation commands, compile and link-edit steps, run step
// and the transaction monitor's program and transaction entries.
#include <ostream>

#include "driver/symparm.h"
#include "mapgroup/mapping_program.h"
#include "model/application.h"
#include "model/map_group.h"
#include "model/table.h"
#include "services/condition.h"
#include "services/enums.h"
#include "services/module.h"
#include "services/option_enums.h"
#include "services/task_set.h"
#include "templates/dd_file.h"
#include "templates/family_parts.h"
#include "templates/generated_parts.h"
#include "templates/host_unit.h"
#include "templates/template_families.h"

namespace {
// Turns each application, map group or table handed to an add method into expanded templates on
// the run's shared streams, plus entries in the parts control file. Each add passes its work as a
// lambda to addFrame, which checks the member and the streams first and, in an RVLT run, wraps
// that one member in its own open() and close(). In other runs open() must come before the first
// add and close() after the last. Symbols set with SymParm carry the values that templates and
// control-file entries read, so each must be defined before the call that uses it and is usually
// removed right after.
Module& module = hostUnit;

// Every part of this family is recorded in the caller's table as type 5.
constexpr std::int32_t kPartType = 5;
// open() and the batch application's add both hand this same record to runJob, so the steps land
// in the job that open() began.
constexpr Host_TemplateMgr::RunJobFile kRunJob{"QYZJCX", ".JCX", "-> EXEC JCL FILE: "};

// One of the three signs is enough: an application with no SQL process and no SQL rows still gets
// the SQL templates if it calls QYZCONCT.
bool usesSql(const Gex_Appl& appl) { return appl.hasSQLProcess || appl.callsQYZCONCT || appl.hasSQLRows(); }
bool isMain(const Gex_Appl& appl) { return appl.isAnyMain(); }

Enum_TxmrEntries txmrEntries() { return static_cast<Enum_TxmrEntries>(taskSet.ctlView().txmrEntries()); }
// Guards each use of byEntryKind, which takes anything other than RDO for MACRO. With any other
// option value no entry may be written at all.
bool wantsTxmrEntries() { return txmrEntries() == TxmrRDO || txmrEntries() == TxmrMACRO; }
// The template of an entry: the RDO one or the MACRO one.
const char* byEntryKind(const char* rdo, const char* macro) { return txmrEntries() == TxmrRDO ? rdo : macro; }

// The templates of a batch application: the default link-edit template, the compile step and
// the run step, by its use of SQL and of a PSB.
struct BatchTemplates {
    // The two flags are the key of a row; batchTemplatesFor compares both.
    bool sql;
    bool psb;
    // Used only when the application has no link-edit override of its own; see prepareApplication.
    const char* linkEdit;
    const char* compile;
    const char* run;
};
// The rows cover the four combinations of the two flags once each, so their order does not matter
// to the search. Only the last row has a fixed place, as the fallback index 3 names it.
constexpr BatchTemplates kBatchTemplates[] = {
    {true, true, "ZQN2VLBD.TPL", "ZQN2VPBC.TPL", "ZQN2VEBC.TPL"},
    {true, false, "ZQN2VLBC.TPL", "ZQN2VPBD.TPL", "ZQN2VEBD.TPL"},
    {false, true, "ZQN2VLBB.TPL", "ZQN2VPBB.TPL", "ZQN2VEBB.TPL"},
    {false, false, "ZQN2VLBA.TPL", "ZQN2VPBA.TPL", "ZQN2VEBE.TPL"},
};
// A called batch application runs from its own step, whatever it uses.
constexpr const char* kCalledBatchRunStep = "ZQN2VEBA.TPL";

// Finds the row whose two flags both match. An application that calls QYZCONCT and needs no PSB
// has sql true and psb false, which gives the second row: ZQN2VLBC, ZQN2VPBD and ZQN2VEBD. The
// result refers to the constant table, so a caller may keep the reference.
const BatchTemplates& batchTemplatesFor(const Gex_Appl& appl) {
    for (const BatchTemplates& row : kBatchTemplates)
        if (row.sql == usesSql(appl) && row.psb == bool(appl.requiresPSB)) return row;
    // Not reached while the table holds all four combinations; it gives the function a result on
    // every path, the row without SQL and PSB.
    return kBatchTemplates[3];
}

// The transaction program's compile step and default link-edit template.
const char* txmrCompileStep(const Gex_Appl& appl) { return usesSql(appl) ? "ZQN2VPCB.TPL" : "ZQN2VPCA.TPL"; }
// Same two questions as the batch table, SQL first and then PSB: SQL without a PSB gives ZQN2VLCC,
// a PSB without SQL gives ZQN2VLCB.
const char* txmrLinkEdit(const Gex_Appl& appl) {
    if (usesSql(appl)) return appl.requiresPSB ? "ZQN2VLCD.TPL" : "ZQN2VLCC.TPL";
    return appl.requiresPSB ? "ZQN2VLCB.TPL" : "ZQN2VLCA.TPL";
}

// The value for QYZCOBOLTYPE, which the control file writes as the type of the source's entry.
const char* cobolType(const Gex_Appl& appl) { return isMain(appl) ? "MAINAPPL" : "CALLEDAPPL"; }
}  // namespace

HXB_TemplateMgr::~HXB_TemplateMgr() = default;
HXBBATCH_TemplateMgr::~HXBBATCH_TemplateMgr() = default;
HXBTXMR_TemplateMgr::~HXBTXMR_TemplateMgr() = default;

// Returns false only when the parts control file cannot be opened. A failure of the preparation
// streams is not tested here; close() and the next addFrame look for it.
ABoolean HXB_TemplateMgr::open() {
    const AString& run = taskSet.mbrName;
    ZQN_TRACE(module, 1) << "ABoolean HXB_TemplateMgr::open()" << std::endl;
    target = taskSet.targetSystem();
    // Only HXBBATCH runs that generate applications write a run job.
    if (target == SysHXBTXMR || !taskSet.hasTaskType(3)) _doExecFlag = false;
    setPrepParms(preparationRecord());
    if (preparationWanted()) {
        const AString prpPath = memberFilePath(run, "QYZPRP", ".PRP");
        prpStream.open(prpPath);
        ZQN_TRACE(module, 1) << "-> PREP CMD FILE: " << prpPath << std::endl;
        const AString jcpPath = memberFilePath(run, "QYZJCP", ".JCP");
        jcpStream.open(jcpPath);
        ZQN_TRACE(module, 1) << "-> PREP JCL FILE: " << jcpPath << std::endl;
    }
    // An RVLT run does not begin the run job here; the batch application's add asks runJob for it
    // when it has a run step to write.
    if (_doExecFlag && !isRVLT) runJob(kRunJob);
    // Opening the control file also writes out the symbol definitions in force at this moment. A
    // symbol defined later is missing from that list, so moving this call changes the file's
    // contents.
    if (!pcf.open(run) || pcf.failed()) return false;
    if (preparationWanted()) {
        processTemplate(run, "QYZPRP", "ZQN2OPPV.TPL", prpStream);
        // A job card file named in the options replaces the default template; an empty name means
        // none was given.
        const AString& jobCard = taskSet.jobCardFileName;
        processTemplate(run, "JOB", jobCard.empty() ? AString("ZQN2VJOB.TPL") : jobCard, jcpStream);
    }
    removePrepParms();
    return true;
}

// Checks the streams before closeRunJobs ends the jobs, each only under the condition that it is
// in use. The result is true even after trouble, which is reported through assertionFailed
// instead.
ABoolean HXB_TemplateMgr::close() {
    ZQN_TRACE(module, 1) << "ABoolean HXB_TemplateMgr::close()" << std::endl;
    if (preparationWanted() && failedUnreported(prpStream))
        assertionFailed(module, 50, __LINE__, "!(_doPrepFlag || isRVLT) || (prpStream.good() )");
    if (_doExecFlag && failedUnreported(jcxStream)) assertionFailed(module, 50, __LINE__, "!_doExecFlag || jcxStream.good()");
    if (failedUnreported(pcf)) assertionFailed(module, 50, __LINE__, "pcf.good()");
    // The record ties each job's part type and extension to the control-file method that lists it:
    // addJCX for the run job, addJCP for the preparation job.
    closeRunJobs({"QYZJCX", ".JCX", "QYZJCP", ".JCP", "ZQN2VPEJ.TPL", &PartsControlFile::addJCX, &PartsControlFile::addJCP},
                 preparationWanted(), kPartType);
    return true;
}

// The common frame of all adds. The member comes as an untyped pointer because it is only compared
// with null here; the lambda holds the typed one and uses it without a check of its own, so null
// must be stopped before work() runs.
ABoolean HXB_TemplateMgr::addFrame(const char* trace, MemberKind kind, const void* member,
                                   const std::function<void()>& work) {
    ZQN_TRACE(module, 1) << trace << std::endl;
    // The member kind shifts the assertion number, so a report tells which add it came from;
    // open() and close() use 50.
    const int site = 51 + static_cast<int>(kind);
    if (kind == MemberKind::MapGroup && member == nullptr) assertionFailed(module, site, __LINE__, "aMapg != NULL");
    if (member == nullptr) internalError(module, __LINE__, "No member handed to the template manager");
    // These checks come before the open() below, so in an RVLT run they see the streams as the
    // previous member left them. Only applications have the job stream checked along with the
    // command stream.
    if (preparationWanted()) {
        switch (kind) {
            case MemberKind::Application:
                if (failedUnreported(jcpStream) || failedUnreported(prpStream))
                    assertionFailed(module, site, __LINE__,
                                    "!(_doPrepFlag || isRVLT) || (jcpStream.good() && prpStream.good())");
                break;
            case MemberKind::MapGroup:
                if (failedUnreported(prpStream))
                    assertionFailed(module, site, __LINE__, "!(_doPrepFlag || isRVLT) || (prpStream.good() )");
                break;
            case MemberKind::Table:
                if (failedUnreported(prpStream))
                    assertionFailed(module, site, __LINE__, "!(_doPrepFlag || isRVLT) || (prpStream.good())");
                break;
        }
    }
    if (_doExecFlag && failedUnreported(jcxStream)) assertionFailed(module, site, __LINE__, "!_doExecFlag || jcxStream.good()");
    if (failedUnreported(pcf)) assertionFailed(module, site, __LINE__, "pcf.good()");
    ABoolean result = true;
    // If open() returns false in an RVLT run, the work is skipped but close() still runs, and its
    // true becomes the result. In other runs nothing is opened or closed here and the result is
    // true.
    if (isRVLT) result = open();
    if (result) work();
    return isRVLT ? close() : result;
}

// Writes the entry to a .PPT file of its own and records it only if that file was written without
// failure. A failed file gets no preparation command, no control-file entry and no row in the
// caller's table.
void HXB_TemplateMgr::addProgramEntry(const AString& member, const char* entryTemplate) {
    SymParm::set("QYZPTYPE", "QYZPPT");
    OutputFile entry;
    openPartFile(member, ".PPT", entry);
    processTemplate(member, "QYZPPT", entryTemplate, entry);
    // Closed before failed() is asked, so that an error in writing out the last buffered text
    // counts too.
    entry.close();
    if (!entry.failed()) {
        if (preparationWanted()) processTemplate(member, "QYZPPT", "ZQN2OPCA.TPL", prpStream);
        pcf.addPPT(member);
        if (isRVLT) addGenPart(member + ".PPT", kTextPart, kPartType);
    }
    SymParm::remove("QYZPTYPE");
}

// Picks the link-edit template, then writes the compile step. For a member PAY1 the override
// looked for is PAY1.LED; the default passed in applies only if none is found.
void HXB_TemplateMgr::prepareApplication(const Gex_Appl& appl, const char* defaultLinkEdit, const char* compileStep) {
    const AString& member = appl.genName_;
    // The name is a field that outlives the call. It is emptied so that the previous application's
    // template cannot be taken for an override of this one.
    linkEditTemplateName = AString();
    locateOverride(member + ".LED", linkEditDir, linkEditTemplateName, path_LinkEdit);
    SymParm::set("QYZTPROC", preparationProcName());
    // Each application without an override file starts from its own default template.
    if (linkEditTemplateName.empty()) linkEditTemplateName = defaultLinkEdit;
    processTemplate(member, "QYZSRC", compileStep, jcpStream);
    SymParm::remove("QYZTPROC");
}

// addCobol reads QYZCOBOLTYPE while it writes the entry, so the symbol must be defined around the
// call. The txmr flag affects only the file extension, and that only when QYZENV is DKWTXMR.
void HXB_TemplateMgr::recordSource(const Gex_Appl& appl, bool txmr) {
    const AString& member = appl.genName_;
    SymParm::set("QYZCOBOLTYPE", cobolType(appl));
    pcf.addCobol(member, txmr);
    SymParm::remove("QYZCOBOLTYPE");
}

void HXB_TemplateMgr::addTableProgram(const AString& member) {
    // Without preparation a table leaves no trace here, not even in the control file, unlike a
    // mapping program, which is listed either way.
    if (!preparationWanted()) return;
    SymParm::set("QYZCOBOLTYPE", "TABLE");
    pcf.addCobol(member, false);
    SymParm::remove("QYZCOBOLTYPE");
    // Recorded before or after its steps alike: the caller's table sees no difference.
    if (isRVLT) addGenPart(member + ".CBL", kTextPart, kPartType);
    processTemplate(member, "QYZSRC", "ZQN2OPCA.TPL", prpStream);
    processTemplate(member, "QYZSRC", "ZQN2VTCL.TPL", jcpStream);
}

// The mapping program of a group: its compile-and-link step and preparation command, its entry.
void HXB_TemplateMgr::addMappingProgram(const AString& program) {
    // Stays defined on return: the callers remove it, and the transaction target does so only
    // after the program entry, whose template is thus expanded with it in force.
    SymParm::set("QYZCOBOLTYPE", "MAPGROUP");
    if (preparationWanted()) {
        processTemplate(program, "QYZSRC", "ZQN2VTCL.TPL", jcpStream);
        processTemplate(program, "QYZSRC", "ZQN2OPCA.TPL", prpStream);
    }
    pcf.addCobol(program, false);
    if (isRVLT) addGenPart(program + ".CBL", kTextPart, kPartType);
}

ABoolean HXBTXMR_TemplateMgr::add(const Gex_Appl* appl) {
    return addFrame("ABoolean HXBTXMR_TemplateMgr::add(const Gex_Appl *aAppl)", MemberKind::Application, appl, [&] {
        const AString& member = appl->genName_;
        // A code from the options wins. Otherwise the first four characters of the member name
        // serve, PAYR for PAYROLL, with blanks filling up a shorter name.
        const AString& transId = taskSet.applTransID;
        // The first transaction code stays defined after the add: the newest application's wins.
        SymParm::set("QYZTRAN", transId.empty() ? member.plainSubString(1, 4, ' ') : transId);
        SymParm::set("QYZENTRY", member);
        if (preparationWanted()) processTemplate(member, "QYZSRC", "ZQN2OPCA.TPL", prpStream);
        recordSource(*appl, true);
        if (isRVLT) addGenPart(member + ".CBL", kTextPart, kPartType);
        if (preparationWanted()) prepareApplication(*appl, txmrLinkEdit(*appl), txmrCompileStep(*appl));
        if (_doExecFlag) {
            if (appl->appType() != Gex_Appl::appType_MainBatch && appl->appType() != Gex_Appl::appType_CalledBatch)
                assertionFailed(module, 51, __LINE__,
                                "(aAppl->appType() == appType_MainBatch) || (aAppl->appType() == appType_CalledBatch)");
            DDFile::buildList(appl);
        }
        if (wantsTxmrEntries()) {
            addProgramEntry(member, byEntryKind("ZQN2VCPC.TPL", "ZQN2VCPA.TPL"));
            addTransactionEntries(member, *appl);
        }
        SymParm::remove("QYZENTRY");
    });
}

// The transaction entries of an application in one part: its own code for a main application,
// then the second code when the options give one.
void HXBTXMR_TemplateMgr::addTransactionEntries(const AString& member, const Gex_Appl& appl) {
    // Both codes use the same template; only the value of QYZTRAN differs between the two
    // expansions.
    const char* entryTemplate = byEntryKind("ZQN2VCCR.TPL", "ZQN2VCCM.TPL");
    SymParm::set("QYZPTYPE", "QYZPCT");
    OutputFile transactions;
    // The file is opened by whichever code comes first. A main application with a second code gets
    // two entries in one .PCT; a called one gets a file only if there is a second code, and
    // otherwise nothing is written or recorded.
    if (isMain(appl)) {
        openPartFile(member, ".PCT", transactions);
        processTemplate(member, "QYZPCT", entryTemplate, transactions);
    }
    if (!taskSet.applTransID2.empty()) {
        if (!transactions.isOpen()) openPartFile(member, ".PCT", transactions);
        // Defined over the first code just for this expansion and removed straight after.
        SymParm::set("QYZTRAN", taskSet.applTransID2);
        processTemplate(member, "QYZPCT", entryTemplate, transactions);
        SymParm::remove("QYZTRAN");
    }
    if (transactions.isOpen()) {
        transactions.close();
        if (!transactions.failed()) {
            if (preparationWanted()) processTemplate(member, "QYZPCT", "ZQN2OPCA.TPL", prpStream);
            pcf.addPCT(member);
            if (isRVLT) addGenPart(member + ".PCT", kTextPart, kPartType);
        }
    }
    SymParm::remove("QYZPTYPE");
}

ABoolean HXBBATCH_TemplateMgr::add(const Gex_Appl* appl) {
    return addFrame("ABoolean HXBBATCH_TemplateMgr::add(const Gex_Appl *aAppl)", MemberKind::Application, appl, [&] {
        const AString& member = appl->genName_;
        const BatchTemplates& templates = batchTemplatesFor(*appl);
        SymParm::set("QYZENTRY", member);
        if (preparationWanted()) processTemplate(member, "QYZSRC", "ZQN2OPCA.TPL", prpStream);
        recordSource(*appl, false);
        if (preparationWanted()) prepareApplication(*appl, templates.linkEdit, templates.compile);
        if (_doExecFlag) {
            const unsigned char type = appl->appType();
            if (type != Gex_Appl::appType_MainBatch && type != Gex_Appl::appType_CalledBatch)
                assertionFailed(module, 51, __LINE__,
                                "(aAppl->appType() == appType_MainBatch) || (aAppl->appType() == appType_CalledBatch)");
            // The run step's ?DLBL? line expands the application's data sets.
            DDFile::buildList(appl);
            // A called application that uses SQL and a PSB is thus compiled with ZQN2VPBC but run
            // with ZQN2VEBA, not with its row's ZQN2VEBC.
            const char* runStep = type == Gex_Appl::appType_CalledBatch ? kCalledBatchRunStep : templates.run;
            processTemplate(member, "QYZSRC", runStep, runJob(kRunJob));
        }
        SymParm::remove("QYZENTRY");
        if (isRVLT) addGenPart(member + ".CBL", kTextPart, kPartType);
    });
}

// Terminal and print maps are handled independently, so a group may yield a format module, a
// mapping program, both or neither. A part name ACCT1 gives the format module ACCT1FM.
ABoolean HXBTXMR_TemplateMgr::add(const Gex_MapGroup* mapGroup) {
    return addFrame("ABoolean HXBTXMR_TemplateMgr::add(const Gex_MapGroup *aMapg)", MemberKind::MapGroup, mapGroup, [&] {
        if (mapGroup->hasTerminalMaps) {
            const AString formatModule = mapGroupPartName(*mapGroup) + "FM";
            if (preparationWanted()) {
                processTemplate(formatModule, "QYZFMT", "ZQN2OPCA.TPL", prpStream);
                processTemplate(formatModule, "QYZFMT", "ZQN2ZVFM.TPL", jcpStream);
            }
            // Listed whether or not preparation is wanted, while the commands and steps above
            // depend on it.
            pcf.addFormat(formatModule);
            if (isRVLT) addGenPart(formatModule + ".FMT", kBinaryPart, kPartType);
            if (wantsTxmrEntries()) addProgramEntry(formatModule, byEntryKind("ZQN2VCPD.TPL", "ZQN2VCPB.TPL"));
        }
        if (mapGroup->hasPrintMaps) {
            const AString program = mappingProgramName(*mapGroup, MspGeneral);
            addMappingProgram(program);
            if (wantsTxmrEntries()) addProgramEntry(program, byEntryKind("ZQN2VCPC.TPL", "ZQN2VCPA.TPL"));
            SymParm::remove("QYZCOBOLTYPE");
        }
    });
}

// A group without print maps returns from the lambda only, so the frame still finishes as usual
// and reports success.
ABoolean HXBBATCH_TemplateMgr::add(const Gex_MapGroup* mapGroup) {
    return addFrame("ABoolean HXBBATCH_TemplateMgr::add(const Gex_MapGroup *aMapg)", MemberKind::MapGroup, mapGroup, [&] {
        // The batch target gets the batch-file form of the mapping program and no format module.
        if (!mapGroup->hasPrintMaps) return;
        addMappingProgram(mappingProgramName(*mapGroup, MspBatchFile));
        SymParm::remove("QYZCOBOLTYPE");
    });
}

// The program entry does not depend on preparation: it is written even when addTableProgram has
// returned at once.
ABoolean HXBTXMR_TemplateMgr::add(const Gex_Table* table) {
    return addFrame("ABoolean HXBTXMR_TemplateMgr::add(const Gex_Table *aTable)", MemberKind::Table, table, [&] {
        addTableProgram(table->genName_);
        if (wantsTxmrEntries()) addProgramEntry(table->genName_, byEntryKind("ZQN2VCPC.TPL", "ZQN2VCPA.TPL"));
    });
}

// A batch table has no program entry, so without preparation this add writes nothing for it.
ABoolean HXBBATCH_TemplateMgr::add(const Gex_Table* table) {
    return addFrame("ABoolean HXBBATCH_TemplateMgr::add(const Gex_Table *aTable)", MemberKind::Table, table,
                    [&] { addTableProgram(table->genName_); });
}
