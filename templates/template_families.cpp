/*
 * Opens the run job that the host managers share and finishes a run's output. closeRunJobs passes
 * each finished job to the preparation command file, then to the parts control file, and under
 * library control to the generated-parts list. The parts control file therefore closes last.
 */
#include "templates/template_families.h"

#include "services/module.h"
#include "services/task_set.h"
#include "templates/family_parts.h"
#include "templates/generated_parts.h"
#include "templates/host_unit.h"

// What the host managers share. Member destruction closes the streams and releases the texts,
// the last declared first.

// The unit of the host managers and their interpreter.
Module hostUnit("ZQNSPHST", "H6");

Host_TemplateMgr::~Host_TemplateMgr() = default;

void Host_TemplateMgr::resetLinkEditTemplate() {
    linkEditTemplateName = AString();
    resolvePath(path_Templates, linkEditDir);
}

OutputFile& Host_TemplateMgr::runJob(const RunJobFile& file) {
    // While the stream stays open, later calls get it back and their part type and extension are
    // ignored.
    if (!jcxStream.isOpen()) {
        const AString path = memberFilePath(taskSet.mbrName, file.partType, file.extension);
        jcxStream.open(path);
        ZQN_TRACE(hostUnit, 1) << file.traceLabel << path << std::endl;
    }
    return jcxStream;
}

void Host_TemplateMgr::closeRunJobs(const RunJobs& jobs, bool prep, std::int32_t partType) {
    const AString& run = taskSet.mbrName;
    // Read before the close, because runJobOpen() is false afterwards and the parts list below
    // still needs the answer.
    const bool runJobWritten = runJobOpen();
    if (runJobWritten) {
        jcxStream.close();
        if (!jcxStream.failed()) {
            if (prep) processTemplate(run, jobs.runJobPartType, "ZQN2OPCA.TPL", prpStream);
            (pcf.*jobs.addRunJob)(run);
        }
    }
    if (prep) {
        processTemplate(run, "", jobs.prepJobEnd, jcpStream);
        jcpStream.close();
        // Announced while still open: the command file must take this line before it closes, and
        // its own entry then goes into the parts control file.
        if (!pcf.failed()) processTemplate(run, "QYZPCF", "ZQN2OPCA.TPL", prpStream);
        if (!jcpStream.failed()) {
            processTemplate(run, jobs.prepJobPartType, "ZQN2OPCA.TPL", prpStream);
            (pcf.*jobs.addPrepJob)(run);
        }
        prpStream.close();
        if (!prpStream.failed()) pcf.addPrep(run);
    }
    pcf.close();
    // Runs after the last close, so a failure while closing also keeps a part off the list.
    if (isRVLT) {
        if (!pcf.failed()) addGenPart(run + ".PCF", kTextPart, partType);
        if (!prpStream.failed()) addGenPart(run + ".PRP", kTextPart, partType);
        if (!jcpStream.failed()) addGenPart(run + jobs.prepJobExtension, kTextPart, partType);
        if (runJobWritten && !jcxStream.failed()) addGenPart(run + jobs.runJobExtension, kTextPart, partType);
        if (taskSet.ctlView().useDebugTrace()) addGenPart(run + ".TRC", kTextPart, 1);
    }
}
