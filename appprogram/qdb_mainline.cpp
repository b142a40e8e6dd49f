// The main-line of a main program on QDBVS, which runs as a message-processing program of the
// hierarchical transaction manager. QYZCONTROL sends the run unit's first entry to QYZMASTER,
// which sets up the run-time services and loops over the input messages until none is left or an
// error ends the run, and an entry from another program of the run unit to QYZDEPENDENT, which
// runs the application's processes once. The further sections of the main-line follow in a fixed
// order: start-up, conversation step, segmentation, input, output and error sections.
#include "appprogram/qdb_sections.h"
#include "driver/tasks.h"
#include "model/application.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"
#include "services/task_set.h"

void leaveSectionOnError(Module& unit, unsigned column, const AString& section) {
    writeRows(unit,
              {{col(column), "IF QYZRTS-TERMINATE-ON-ERROR"}, {col(column + 2), "GO TO {section}-X"}, {col(column), "END-IF"}},
              {{"section", section}});
}

void writeMasterOrDependentControl(Module& unit, unsigned long site, unsigned long comment, std::span<const Row> last) {
    sectionHead(unit, site, comment);
    sectionLine(unit, site, "QYZCONTROL");
    writeRows(unit, {{col(12), "IF NOT QYZRTS-SET"},
                           {col(14), "PERFORM QYZMASTER"},
                           {col(12), "ELSE"},
                           {col(14), "MOVE QYZRTS-PGM-NAME TO QYZCALLER"},
                           {col(14), "PERFORM QYZDEPENDENT"},
                           {col(14), "MOVE QYZCALLER TO QYZRTS-PGM-NAME"}});
    writeRows(unit, last);
    sectionExit(unit, site, "QYZCONTROL");
}

bool carriesDataInScratchPad() { return taskSet.ctlView().spaSize() != 0 && taskSet.ctlView().useSpaVtp() == 0; }

namespace {
Module module("ZQNAPQDB", "A0");

constexpr unsigned long kControlComment = 2;
constexpr unsigned long kDependentComment = 3;
constexpr unsigned long kMasterComment = 51;

void writeControlSection() {
    static constexpr Row kLast[] = {{col(12), "END-IF."}};
    writeMasterOrDependentControl(module, __LINE__, kControlComment, kLast);
}

// An entry from another program of the run unit: storage is set up afresh unless the run-time
// kept the program's context, and a return from help restores the screen before the processes.
void writeDependentSection(const Gex_Appl& appl) {
    sectionHead(module, __LINE__, kDependentComment);
    sectionLine(module, __LINE__, "QYZDEPENDENT");
    writeRows(module, {{col(12), "SET QYZAPP-CALLER-PROFILE TO NULL"}, {col(12), "PERFORM QYZAPPL-IDENTIFY"}});
    leaveSectionOnError(module, 12, "QYZDEPENDENT");
    codeLine(module, __LINE__, col(12), "PERFORM QYZEXTERNAL-INITIALIZATION");
    leaveSectionOnError(module, 12, "QYZDEPENDENT");
    writeRows(module, {{col(12), "IF QYZRTS-IN-CONTEXT-NOT-SAVED"},
                                 {col(14), "PERFORM QYZINITIALIZE-STORAGE"},
                                 {col(14), "PERFORM QYZREFRESH-STORAGE"}});
    if (appl.hasAnyMapIO()) {
        codeLine(module, __LINE__, col(14), "PERFORM QYZINITIALIZE-MAPS");
        leaveSectionOnError(module, 14, "QYZDEPENDENT");
    }
    if (appl.workStorRecord != nullptr)
        writeRows(module, {{col(14), "IF QYZRTS-IN-WSR-REC-PTR NOT = NULL"},
                                     {col(16), "PERFORM QYZMOVE-TO-PWSR"},
                                     {col(14), "END-IF"}});
    writeRows(module, {{col(12), "END-IF"},
                                 {col(12), "IF QYZRTS-IN-HELP-ACTIVE"},
                                 {col(14), "SET QYZRTS-RESTORE-AFTER-HELP TO TRUE"},
                                 {col(12), "ELSE"},
                                 {col(14), "SET QYZRTS-EXECUTE TO TRUE"},
                                 {col(12), "END-IF"},
                                 {col(12), "PERFORM QYZRUN-PROCESSES."}});
    sectionExit(module, __LINE__, "QYZDEPENDENT");
}

// The run unit's first entry: the addresses of the scratch pad and of the message I/O area where
// the program has them, then the loop over the input messages; a failed start-up reads the
// message once so that the errors go back to its terminal.
void writeMasterSection(const Task_GenAppl& task, const Gex_Appl& appl) {
    sectionHead(module, __LINE__, kMasterComment);
    sectionLine(module, __LINE__, "QYZMASTER");
    codeLine(module, __LINE__, col(12), "MOVE LOW-VALUES TO QYZRTS-CONTROL-BLOCK");
    if (taskSet.isNLSEnabled) task.genNlsLink();
    const std::uint32_t spaSize = taskSet.ctlView().spaSize();
    if (spaSize != 0) {
        codeLine(module, __LINE__, col(12), callProgram(taskSet.uxrADR, "QYZCTL-SPA-IO-AREA"));
        codeLine(module, __LINE__, col(34), "QYZRTS-SPA-PTR");
        codeLine(module, __LINE__, col(12), "MOVE " + AString(spaSize) + " TO QYZRTS-SPA-LEN");
    }
    if (appl.usesMSGQ) {
        codeLine(module, __LINE__, col(12), callProgram(taskSet.uxrADR, "QYZCTL-MSG-IO-AREA"));
        writeRows(module, {{col(34), "QYZRTS-MS-IO-PTR"},
                                     {col(12), "MOVE +32767  TO QYZRTS-MS-IO-LEN"},
                                     {col(12), "SET ADDRESS OF QYZMAP-IO-AREA TO QYZRTS-MS-IO-PTR"},
                                     {col(12), "SET ADDRESS OF QYZNOMAP-IO-AREA TO QYZRTS-MS-IO-PTR"}});
    }
    writeRows(module, {{col(12), "PERFORM QYZAPPL-IDENTIFY"},
                                 {col(12), "SET QYZRTS-INIT-PROFILE TO QYZRTS-CURR-PROFILE"},
                                 {col(12), "PERFORM QYZEXTERNAL-INITIALIZATION"},
                                 {col(12), "IF QYZRTS-TERMINATE-ON-ERROR"},
                                 {col(14), "PERFORM QYZGET-INPUT-MESSAGE"},
                                 {col(14), "PERFORM QYZREPORT-ERRS-ON-TERMINATN"},
                                 {col(12), "ELSE"},
                                 {col(14), "PERFORM QYZAPPLC-SEGMENT-PROCESSING"},
                                 {col(16), "UNTIL QYZRTS-IN-NO-MORE-MSG"},
                                 {col(19), "OR QYZRTS-TERMINATE-ON-ERROR"},
                                 {col(12), "END-IF"}});
    codeLine(module, __LINE__, col(12), callProgram(taskSet.uxrTRM, "QYZRTS-CONTROL-BLOCK"));
    writeRows(module, {{col(12), "MOVE SPACES TO QYZRTS-LITERAL"}, {col(12), "SET QYZRTS-RTS-ADDR TO NULL."}});
    sectionExit(module, __LINE__, "QYZMASTER");
}
}  // namespace

void Task_GenAppl::genQdbMainline() const {
    const Gex_Appl& appl = applInWriting();
    writeControlSection();
    writeDependentSection(appl);
    writeMasterSection(*this, appl);
    genIdentifySections();
    genInitializeSections();
    genControlSections();
    genSegmentationSections();
    genQdbGatherInput();
    genQdbInputMessage();
    genQdbOutputSections();
    genErrorSections();
}
