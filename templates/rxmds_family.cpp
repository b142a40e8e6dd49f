// The midrange manager (RXMDS): a preparation command file, and in runs with applications a
// preparation program (.CLP), its job (.CLJ) and a run-time program (.CLR), named after the
// run's member, with the parts control file; per member its preparation commands and compile
// steps. A run without applications opens the preparation program and the job under its first
// map group with print maps or its first message table.
#include <ostream>

#include "driver/symparm.h"
#include "mapgroup/mapping_program.h"
#include "model/application.h"
#include "model/files.h"
#include "model/map_group.h"
#include "model/table.h"
#include "services/condition.h"
#include "services/enums.h"
#include "services/module.h"
#include "services/sequence.h"
#include "services/task_set.h"
#include "templates/family_parts.h"
#include "templates/generated_parts.h"
#include "templates/host_interpreter.h"
#include "templates/host_unit.h"
#include "templates/template_families.h"

namespace {
Module& module = hostUnit;

constexpr std::int32_t kPartType = 5;

// The midrange interpreter: QYZPOSSIGN is a part parameter, there is no bind-control directory,
// and ?ALLOC? always takes the JRW form.
constexpr InterpreterDialect kRxmdsDialect{"RXMDS_TemplateMgr", "char*", true, false, true};

enum MemberKind { kApplication, kMapGroup, kTable };

// The compile step of an application, by its use of SQL and whether it is a main program.
const char* compileStep(const Gex_Appl& appl) {
    if (appl.usesSQL()) return appl.isAnyMain() ? "ZQN24PSM.TPL" : "ZQN24PSC.TPL";
    return appl.isAnyMain() ? "ZQN24PMN.TPL" : "ZQN24PCL.TPL";
}
}  // namespace

// The message file and the run-time program are closed before the streams of the bases.
RXMDS_TemplateMgr::~RXMDS_TemplateMgr() = default;

ABoolean RXMDS_TemplateMgr::processTemplate(const AString& member, const char* partType, const AString& templateName,
                                            OutputFile& outStream) {
    return interpretHostTemplate(*this, kRxmdsDialect, member, partType, templateName, outStream);
}

void RXMDS_TemplateMgr::openClJobs(const AString& member, bool withRunTime) {
    clJobsOpen = true;
    clJobsName = member;
    const AString clpPath = memberFilePath(member, "QYZCLP", ".CLP");
    const AString cljPath = memberFilePath(member, "QYZCLJ", ".CLJ");
    jcpStream.open(clpPath);
    ZQN_TRACE(module, 1) << "-> PREP JCL FILE: " << clpPath << std::endl;
    cljStream.open(cljPath);
    ZQN_TRACE(module, 1) << "-> PREP CLJ FILE: " << cljPath << std::endl;
    if (withRunTime) {
        const AString clrPath = memberFilePath(member, "QYZCLR", ".CLR");
        clrStream.open(clrPath);
        ZQN_TRACE(module, 1) << "-> PREP CLR FILE: " << clrPath << std::endl;
    }
}

void RXMDS_TemplateMgr::writeJobCard(const AString& member) {
    const AString& jobCard = taskSet.jobCardFileName;
    processTemplate(member, "QYZCLJ", jobCard.empty() ? AString("ZQN24PBJ.TPL") : jobCard, cljStream);
}

ABoolean RXMDS_TemplateMgr::open() {
    const AString& run = taskSet.mbrName;
    ZQN_TRACE(module, 1) << "ABoolean RXMDS_TemplateMgr::open()" << std::endl;
    target = SysRXMDS;
    _doExecFlag = false;
    setPrepParms(preparationRecord());
    if (preparationWanted()) {
        const AString prpPath = memberFilePath(run, "QYZPRP", ".PRP");
        prpStream.open(prpPath);
        ZQN_TRACE(module, 1) << "-> PREP CMD FILE: " << prpPath << std::endl;
        if (taskSet.hasTaskType(3)) openClJobs(run, true);
    }
    if (!pcf.open(run) || pcf.failed()) return false;
    if (preparationWanted()) {
        processTemplate(run, "QYZPRP", "ZQN2OPP4.TPL", prpStream);
        if (clJobsOpen) {
            writeJobCard(run);
            processTemplate(run, "QYZCLP", "ZQN24PBC.TPL", jcpStream);
            processTemplate(run, "QYZCLR", "ZQN24EBC.TPL", clrStream);
        }
    }
    removePrepParms();
    return true;
}

ABoolean RXMDS_TemplateMgr::close() {
    const AString& run = taskSet.mbrName;
    ZQN_TRACE(module, 1) << "ABoolean RXMDS_TemplateMgr::close()" << std::endl;
    if (preparationWanted() && failedUnreported(prpStream))
        assertionFailed(module, 60, __LINE__, "!(_doPrepFlag || isRVLT) || (prpStream.good() )");
    if (failedUnreported(pcf)) assertionFailed(module, 60, __LINE__, "pcf.good()");
    const bool prep = preparationWanted();
    // The command-language parts are recorded under the member they were opened under: the
    // run's member, or the map group or message table that opened them.
    const AString clName = clJobsName;
    const bool clJobs = prep && clJobsOpen;
    bool clpWritten = false;
    bool clrWritten = false;

    // Each file is closed before it is announced and recorded; one whose write failed (the
    // failure has been reported) is neither.
    if (clJobs) {
        if (jcpStream.isOpen()) {
            processTemplate(clName, "", "ZQN24PEC.TPL", jcpStream);
            processTemplate(clName, "", "ZQN24PEJ.TPL", cljStream);
        }
        if (clrStream.isOpen()) processTemplate(clName, "", "ZQN24EEC.TPL", clrStream);
    }
    if (prep && !pcf.failed()) processTemplate(run, "QYZPCF", "ZQN2OPCA.TPL", prpStream);
    if (clJobs) {
        if (clrStream.isOpen()) {
            clrStream.close();
            clrWritten = !clrStream.failed();
            if (clrWritten) {
                processTemplate(clName, "QYZCLR", "ZQN2OPCA.TPL", prpStream);
                pcf.addCLR(clName);
            }
        }
        if (jcpStream.isOpen()) {
            jcpStream.close();
            clpWritten = !jcpStream.failed();
            if (clpWritten) {
                processTemplate(clName, "QYZCLP", "ZQN2OPCA.TPL", prpStream);
                pcf.addCLP(clName);
            }
        }
        cljStream.close();
        if (!cljStream.failed()) {
            processTemplate(clName, "QYZCLJ", "ZQN2OPCA.TPL", prpStream);
            pcf.addCLJ(clName);
        }
    }
    if (prep) {
        prpStream.close();
        if (!prpStream.failed()) pcf.addPrep(run);
        // Closed: under library control the next member's open starts them anew.
        clJobsOpen = false;
    }
    pcf.close();
    if (isRVLT) {
        if (!pcf.failed()) addGenPart(run + ".PCF", kTextPart, kPartType);
        if (!prpStream.failed()) addGenPart(run + ".PRP", kTextPart, kPartType);
        if (clJobs && !cljStream.failed()) addGenPart(clName + ".CLJ", kTextPart, kPartType);
        if (clpWritten) addGenPart(clName + ".CLP", kTextPart, kPartType);
        if (clrWritten) addGenPart(clName + ".CLR", kTextPart, kPartType);
        if (taskSet.ctlView().useDebugTrace()) addGenPart(run + ".TRC", kTextPart, 1);
    }
    return true;
}

ABoolean RXMDS_TemplateMgr::addFrame(const char* trace, int kind, const void* member, const AString& entry,
                                     const std::function<void()>& work) {
    ZQN_TRACE(module, 1) << trace << std::endl;
    const int site = 61 + kind;
    if (kind == kMapGroup && member == nullptr) assertionFailed(module, site, __LINE__, "aMapg != NULL");
    if (member == nullptr) internalError(module, __LINE__, "No member handed to the template manager");
    if (preparationWanted()) {
        if (kind == kApplication && (failedUnreported(jcpStream) || failedUnreported(prpStream)))
            assertionFailed(module, site, __LINE__, "!(_doPrepFlag || isRVLT) || (jcpStream.good() && prpStream.good())");
        if (kind == kMapGroup && failedUnreported(prpStream))
            assertionFailed(module, site, __LINE__, "!(_doPrepFlag || isRVLT) || (prpStream.good() )");
        if (kind == kTable && failedUnreported(prpStream))
            assertionFailed(module, site, __LINE__, "!(_doPrepFlag || isRVLT) || (prpStream.good())");
    }
    if (failedUnreported(pcf)) assertionFailed(module, site, __LINE__, "pcf.good()");
    ABoolean result = true;
    if (isRVLT) result = open();
    if (result) {
        SymParm::set("QYZENTRY", entry);
        work();
        SymParm::remove("QYZENTRY");
    }
    return isRVLT ? close() : result;
}

ABoolean RXMDS_TemplateMgr::add(const Gex_Appl* appl) {
    const AString member = appl ? appl->genName_ : AString();
    return addFrame("ABoolean RXMDS_TemplateMgr::add(const Gex_Appl *aAppl)", kApplication, appl, member, [&] {
        if (preparationWanted()) processTemplate(member, "QYZSRC", "ZQN2OPCA.TPL", prpStream);
        SymParm::set("QYZCOBOLTYPE", appl->isAnyMain() ? "MAINAPPL" : "CALLEDAPPL");
        pcf.addCobol(member, false);
        SymParm::remove("QYZCOBOLTYPE");
        if (isRVLT) addGenPart(member + ".CBL", kTextPart, kPartType);
        if (preparationWanted()) {
            // This target has no override files.
            resolvePath(path_Templates, linkEditDir);
            resolvePath(path_Templates, bindDir);
            SymParm::set("QYZTPROC", preparationProcName());
            processTemplate(member, "QYZSRC", compileStep(*appl), jcpStream);
            SymParm::remove("QYZTPROC");
        }
        if (taskSet.ctlView().genDdsPart() != 0)
            for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll))
                if (file->isUsed) addDDSFile(file);
    });
}

ABoolean RXMDS_TemplateMgr::add(const Gex_MapGroup* mapGroup) {
    const AString entry = mapGroup ? mapGroupPartName(*mapGroup) : AString();
    return addFrame("ABoolean RXMDS_TemplateMgr::add(const Gex_MapGroup *aMapg)", kMapGroup, mapGroup, entry, [&] {
        if (mapGroup->hasTerminalMaps) {
            const AString formatModule = entry + "FM";
            if (preparationWanted()) processTemplate(formatModule, "QYZFMT", "ZQN2OPCA.TPL", prpStream);
            pcf.addFormat(formatModule);
            if (isRVLT) addGenPart(formatModule + ".FMT", kBinaryPart, kPartType);
        }
        if (mapGroup->hasPrintMaps) {
            const AString program = mappingProgramName(*mapGroup, MspGeneral);
            SymParm::set("QYZCOBOLTYPE", "MAPGROUP");
            if (preparationWanted()) {
                // A run without applications compiles its programs in a preparation program
                // named after its first map group with print maps.
                if (!clJobsOpen) {
                    openClJobs(program, false);
                    writeJobCard(program);
                    processTemplate(program, "QYZCLP", "ZQN24PBC.TPL", jcpStream);
                }
                processTemplate(program, "QYZSRC", "ZQN24PPM.TPL", jcpStream);
                processTemplate(program, "QYZSRC", "ZQN2OPCA.TPL", prpStream);
            }
            pcf.addCobol(program, false);
            SymParm::remove("QYZCOBOLTYPE");
            if (isRVLT) addGenPart(program + ".CBL", kTextPart, kPartType);
        }
    });
}

ABoolean RXMDS_TemplateMgr::add(const Gex_Table* table) {
    const AString member = table ? table->genName_ : AString();
    return addFrame("ABoolean RXMDS_TemplateMgr::add(const Gex_Table *aTable)", kTable, table, member, [&] {
        if (table->tableType == TableMESSAGE) {
            addMsgFile(table);
            return;
        }
        // No part is generated for such a table here: the entry names the table part the
        // preparation builds.
        pcf.addTable(member);
        if (preparationWanted()) processTemplate(member, "QYZTAB", "ZQN2OPCA.TPL", prpStream);
        noteTablePart(module, __LINE__, *this, *table, kPartType);
    });
}
