// The manager of the PC transaction monitor: no run job; a preparation command file, a
// preparation job (.RXP) and the parts control file per run, named after QYZGMBR; per member
// the preparation blocks and the monitor's program (.PPT) and transaction (.PCT) entries. Its
// own interpreter knows no directives and does not cut lines.
#include <ostream>

#include "driver/symparm.h"
#include "mapgroup/mapping_program.h"
#include "model/application.h"
#include "model/map_group.h"
#include "model/table.h"
#include "services/condition.h"
#include "services/environment.h"
#include "services/files.h"
#include "services/module.h"
#include "services/option_enums.h"
#include "services/task_set.h"
#include "templates/family_parts.h"
#include "templates/framework_unit.h"
#include "templates/generated_parts.h"
#include "templates/template_families.h"

namespace {
Module& module = frameworkUnit;


// The parameters that describe the part being written, removed after its template in this order.
const char* const kPartParmRemovalOrder[] = {"QYZPTYPE", "QYZMBR", "QYZGENOUT", "QYZMBRPATH", "QYZDBCS", "QYZDBCSENV"};

// The run-level files are named after the caller's parameter QYZGMBR; a caller that gives none
// gets them named after the Control request's member, as on the other targets, and not files
// without a name.
AString runName() {
    const SymParm* run = SymParm::find("QYZGMBR");
    return run != nullptr && !run->value().empty() ? run->value() : taskSet.mbrName;
}

bool wantsTxmrEntries() {
    const auto entries = static_cast<Enum_TxmrEntries>(taskSet.ctlView().txmrEntries());
    return entries == TxmrRDO || entries == TxmrMACRO;
}
}  // namespace

DKWTXMR_TemplateMgr::~DKWTXMR_TemplateMgr() = default;

ABoolean DKWTXMR_TemplateMgr::processTemplate(const AString& member, const char* partType, const AString& templateName,
                                              OutputFile& outStream) {
    const AString type = partType ? AString(partType) : AString();
    ZQN_TRACE(module, 1) << "ABoolean DKWTXMR_TemplateMgr::processTemplate(const AString& \"" << member
                         << "\", const char* \"" << type << "\", const AString& \"" << templateName
                         << "\", OutputFile& outStream)" << std::endl;
    if (!outStream.isOpen() || failedUnreported(outStream))
        assertionFailed(module, 30, __LINE__, "outStream.is_open() && outStream.good()");

    SymParm::set("QYZDBCSENV", env.isDBCSEnvironment() ? "Y" : "N");
    SymParm::set("QYZDBCS", "N");
    SymParm::set("QYZMBR", member);
    SymParm::set("QYZPTYPE", type);
    // Paths keep their case: they name folders of this system. The parts name them in their own
    // code page.
    AString genOut;
    resolvePath(path_GenOut, genOut);
    genOut = folderAsPartText(genOut);
    SymParm::add("QYZGENOUT", folderAsCommandOperand(genOut, outStream));
    // Where the preparation finds the member: under library control the caller's directory and
    // the target; with a file transfer to a destination directory, that directory.
    const PreparationRecordView prep = preparationRecord();
    AString memberPath = genOut;
    if (isRVLT)
        memberPath = "./" + prep.libraryControlDirectory() + "/" + SymParm::getValue("QYZENV");
    else if (prep.transferType() == "TCPIP" && !prep.destinationDirectory().empty())
        resolvePath(path_PrepDest, memberPath);
    SymParm::add("QYZMBRPATH", folderAsCommandOperand(memberPath, outStream));

    AString directory;
    resolvePath(path_Templates, directory);
    copyTemplateText(module, 31, templateName, directory, outStream);
    for (const char* name : kPartParmRemovalOrder) SymParm::remove(name);
    return true;
}

ABoolean DKWTXMR_TemplateMgr::open() {
    const AString run = runName();
    ZQN_TRACE(module, 1) << "ABoolean DKWTXMR_TemplateMgr::open()" << std::endl;
    if (_doPrepFlag || isRVLT) {
        setPrepParms(preparationRecord());
        if (_doPrepFlag && !isRVLT) {
            const AString path = memberFilePath(run, "QYZPRP", ".PRP");
            prpStream.open(path);
            ZQN_TRACE(module, 1) << "-> PREP CMD FILE: " << path << std::endl;
            processTemplate(run, "QYZPRP", "ZQN2OPPO.TPL", prpStream);
        }
        const AString path = memberFilePath(run, "QYZRXP", ".RXP");
        jcpStream.open(path);
        ZQN_TRACE(module, 1) << "-> PREP RXP FILE: " << path << std::endl;
        processTemplate(run, "QYZPRP", "ZQN2OPXP.TPL", jcpStream);
        removePrepParms();
    }
    // Opened once the preparation parameters are gone, so that its header does not list them.
    return pcf.open(run) && !pcf.failed();
}

void DKWTXMR_TemplateMgr::checkStreams(int site) const {
    if ((_doPrepFlag || isRVLT) && failedUnreported(prpStream))
        assertionFailed(module, site, __LINE__, "!(_doPrepFlag || isRVLT) || prpStream.good()");
    if (failedUnreported(pcf)) assertionFailed(module, site, __LINE__, "pcf.good()");
}

ABoolean DKWTXMR_TemplateMgr::close() {
    const AString run = runName();
    checkStreams(32);
    ZQN_TRACE(module, 1) << "ABoolean DKWTXMR_TemplateMgr::close()" << std::endl;
    const bool prepCommands = _doPrepFlag && !isRVLT;
    ABoolean result = true;
    // Each file is closed before it is announced and recorded; one whose write failed (the
    // failure has been reported) is neither.
    if (_doPrepFlag || isRVLT) {
        result = processTemplate(run, "", "ZQN2OPXF.TPL", jcpStream);
        jcpStream.close();
        if (prepCommands && !pcf.failed()) processTemplate(run, "QYZPCF", "ZQN2OPCA.TPL", prpStream);
        if (!jcpStream.failed()) pcf.addRXP(run);
    }
    if (prepCommands) {
        if (!jcpStream.failed()) processTemplate(run, "QYZRXP", "ZQN2OPCA.TPL", prpStream);
        prpStream.close();
        if (!prpStream.failed()) pcf.addPrep(run);
    }
    pcf.close();
    if (isRVLT) {
        if (!pcf.failed()) addGenPart(run + ".PCF", kTextPart, 1);
        if (!jcpStream.failed()) addGenPart(run + ".RXP", kTextPart, 5);
        if (taskSet.ctlView().useDebugTrace()) addGenPart(run + ".TRC", kTextPart, 1);
    }
    return result;
}

// Announces a finished part of the member in the preparation command file.
void DKWTXMR_TemplateMgr::announce(const AString& member, const char* partType) {
    if (_doPrepFlag && !isRVLT) processTemplate(member, partType, "ZQN2OPCA.TPL", prpStream);
}

// The monitor's program entry of a member, from the template of its kind.
void DKWTXMR_TemplateMgr::addProgramEntry(const AString& member, const char* entryTemplate) {
    SymParm::set("QYZPTYPE", "QYZPPT");
    OutputFile entry;
    openPartFile(member, ".PPT", entry);
    processTemplate(member, "QYZPPT", entryTemplate, entry);
    SymParm::remove("QYZPTYPE");
    entry.close();
    if (entry.failed()) return;
    announce(member, "QYZPPT");
    pcf.addPPT(member);
    if (isRVLT) addGenPart(member + ".PPT", kTextPart, 1);
}

// The transaction entries of an application: one for its own code when it is a main
// application, one for the return transaction when there is one, in one part.
void DKWTXMR_TemplateMgr::addTransactionEntries(const AString& member, const Gex_Appl& appl) {
    // The first code stays defined after the add: a later template sees the last application's.
    SymParm::set("QYZTRAN", taskSet.applTransID.empty() ? member.plainSubString(1, 4) : taskSet.applTransID);
    OutputFile transactions;
    if (appl.isAnyMain()) {
        SymParm::set("QYZPTYPE", "QYZPCT");
        openPartFile(member, ".PCT", transactions);
        processTemplate(member, "QYZPCT", "ZQN2OCCT.TPL", transactions);
        SymParm::remove("QYZPTYPE");
    }
    if (!taskSet.returnTransID.empty()) {
        SymParm::set("QYZTRAN", taskSet.returnTransID);
        SymParm::set("QYZPTYPE", "QYZPCT");
        if (!transactions.isOpen()) openPartFile(member, ".PCT", transactions);
        processTemplate(member, "QYZPCT", "ZQN2OCCT.TPL", transactions);
        SymParm::remove("QYZPTYPE");
        SymParm::remove("QYZTRAN");
    }
    if (!transactions.isOpen()) return;
    transactions.close();
    if (transactions.failed()) return;
    announce(member, "QYZPCT");
    pcf.addPCT(member);
    if (isRVLT) addGenPart(member + ".PCT", kTextPart, 1);
}

ABoolean DKWTXMR_TemplateMgr::add(const Gex_Appl* appl) {
    ZQN_TRACE(module, 1) << "ABoolean DKWTXMR_TemplateMgr::add(const Gex_Appl *aAppl)" << std::endl;
    checkStreams(33);
    const AString& member = appl->genName_;
    SymParm::set("QYZCPREP", "Y");
    if (isRVLT) {
        open();
        processTemplate(member, "QYZSRC", "ZQN2OPXC.TPL", jcpStream);
    } else if (_doPrepFlag) {
        processTemplate(member, "QYZSRC", "ZQN2OPCA.TPL", prpStream);
        processTemplate(member, "QYZSRC", "ZQN2OPXC.TPL", jcpStream);
    }
    if (wantsTxmrEntries()) {
        addProgramEntry(member, "ZQN2OCPA.TPL");
        addTransactionEntries(member, *appl);
    }
    SymParm::set("QYZCOBOLTYPE", appl->isAnyMain() ? "MAINAPPL" : "CALLEDAPPL");
    pcf.addCobol(member, true);
    SymParm::remove("QYZCOBOLTYPE");
    if (isRVLT) {
        addGenPart(member + ".CCP", kTextPart, 5);
        addGenPart(member + ".DLL", kBinaryPart, 2);
        if (appl->usesSQL()) addGenPart(member + ".BND", kBinaryPart, 2);
    }
    SymParm::remove("QYZCPREP");
    return isRVLT ? close() : true;
}

ABoolean DKWTXMR_TemplateMgr::add(const Gex_MapGroup* mapGroup) {
    ZQN_TRACE(module, 1) << "ABoolean DKWTXMR_TemplateMgr::add(const Gex_MapGroup *aMapg)" << std::endl;
    checkStreams(34);
    SymParm::set("QYZCPREP", "N");
    ABoolean result = isRVLT ? open() : true;
    if (result) {
        const bool prepCommands = _doPrepFlag && !isRVLT;
        if (mapGroup->hasPrintMaps) {
            const AString program = mappingProgramName(*mapGroup, MspGeneral);
            announce(program, "QYZSRC");
            if (_doPrepFlag || isRVLT) processTemplate(program, "QYZSRC", "ZQN2OPXC.TPL", jcpStream);
            SymParm::set("QYZCOBOLTYPE", "MAPGROUP");
            pcf.addCobol(program, false);
            SymParm::remove("QYZCOBOLTYPE");
            if (isRVLT) {
                addGenPart(program + ".CBL", kTextPart, 5);
                addGenPart(program + ".DLL", kBinaryPart, 2);
            }
            if (wantsTxmrEntries()) addProgramEntry(program, "ZQN2OCPP.TPL");
        }
        if (mapGroup->hasTerminalMaps) {
            const AString formatModule = mapGroup->genName_ + "FM";
            if (prepCommands) processTemplate(formatModule, "QYZFMT", "ZQN2OPCA.TPL", prpStream);
            if (_doPrepFlag || isRVLT) processTemplate(formatModule, "QYZFMT", "ZQN2OPXC.TPL", jcpStream);
            pcf.addFormat(formatModule);
            if (isRVLT) {
                addGenPart(formatModule + ".OBJ", kBinaryPart, 5);
                addGenPart(formatModule + ".DLL", kBinaryPart, 2);
            }
        }
    }
    SymParm::remove("QYZCPREP");
    return isRVLT ? close() : result;
}

// The table's part is its binary `.TAB`, which the target's table preparation makes.
ABoolean DKWTXMR_TemplateMgr::add(const Gex_Table* table) {
    ZQN_TRACE(module, 1) << "ABoolean DKWTXMR_TemplateMgr::add(const Gex_Table *aTable)" << std::endl;
    checkStreams(35);
    const AString& member = table->genName_;
    SymParm::set("QYZCPREP", "N");
    // Under library control the table's parts control file is its own; the run-level files
    // are not written for a table.
    if (isRVLT) {
        if (!pcf.open(member) || pcf.failed()) {
            SymParm::remove("QYZCPREP");
            return false;
        }
    }
    noteTablePart(module, __LINE__, *this, *table, 5);
    announce(member, "QYZTAB");
    pcf.addTable(member);
    SymParm::remove("QYZCPREP");
    if (isRVLT) pcf.close();
    return true;
}
