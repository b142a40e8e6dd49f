// The print services of a mapping program: the section QYZPRINT-BATCH that hands the current
// map to the print section of the destination its request names, QYZCLOSE-MAP that closes that
// destination, and after them one group of sections per destination kind that the target and
// the options allow. A message-queue program prints through its own sections and gets none.
#include "mapgroup/print_services.h"

#include <ostream>
#include <span>
#include <vector>

#include "driver/tasks.h"
#include "mapgroup/mapping_program.h"
#include "mapgroup/print_control_blocks.h"
#include "model/map_group.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/control_record.h"
#include "services/enum_texts.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/task_set.h"

namespace {
Module module("ZQNMPCTP", "E6");

constexpr unsigned long kPrintBatchComment = 172;
constexpr unsigned long kCloseMapComment = 173;

// The warning that a print option asks for what the target's mapping program cannot do.
constexpr int kPrintOptionNotOnTarget = 82;
constexpr EnumSev kSevWarning = 4;

// The option a destination needs besides its targets.
enum class Needs : unsigned char { nothing, sequential, lsqf };

// One destination of the dispatch: the WHEN of each dispatch section and what it performs.
// The close section of the run-time's sequential file closes it under WHEN OTHER, after an
// empty line, while the print section names it with its own WHEN.
struct Destination {
    TargetSet targets;
    Needs needs;
    const char* printWhen;
    const char* print;
    const char* closeWhen;
    const char* close;
    bool emptyLineBeforeClose = false;
};
constexpr TargetSet kOtherTargets = Targets::all - Targets::txmr;
constexpr Destination kDestinations[] = {
    {Targets::hostTxmr, Needs::nothing, "WHEN QYZMSR-USE-TD-QUEUE", "PERFORM QYZPRINT-TS-QUEUE",
     "WHEN QYZMSR-USE-TD-QUEUE", "PERFORM QYZCLOSE-TSQ-QYZPRINT-SOFT"},
    {Targets::hostTxmr, Needs::nothing, "WHEN QYZMSR-USE-SPQ-SPOOL", "PERFORM QYZPRINT-SPQ-SPOOL",
     "WHEN QYZMSR-USE-SPQ-SPOOL", "PERFORM QYZCLOSE-SPOOL-QYZPRINT-SOFT"},
    {Targets::dkwtxmr, Needs::nothing, "WHEN QYZMSR-USE-SEQ-FILE", "PERFORM QYZPRINT-BATCH-SEQ", nullptr, nullptr},
    {kOtherTargets, Needs::lsqf, "WHEN QYZMSR-USE-LSQF-FILE", "PERFORM QYZPRINT-BATCH-LSQF",
     "WHEN QYZMSR-USE-LSQF-FILE", "PERFORM QYZCLOSE-LSQF-QYZPRINT-SOFT"},
    {Targets::rxmds, Needs::sequential, "WHEN QYZMSR-USE-SEQ-FILE", "PERFORM QYZPRINT-BATCH-SEQ",
     "WHEN QYZMSR-USE-SEQ-FILE", "PERFORM QYZCLOSE-SEQ-QYZPRINT-SOFT"},
    {kOtherTargets - Targets::rxmds, Needs::sequential, "WHEN QYZMSR-USE-DYNAMIC-SEQ", "PERFORM QYZPRINT-DYNAMIC-SEQ",
     "WHEN QYZMSR-USE-DYNAMIC-SEQ", "PERFORM QYZCLOSE-DYN-SEQ-QYZPRINT-SF"},
    {kOtherTargets - Targets::rxmds, Needs::sequential, "WHEN QYZMSR-USE-SEQ-FILE", "PERFORM QYZPRINT-BATCH-SEQ",
     "WHEN OTHER", "PERFORM QYZCLOSE-SEQ-QYZPRINT-SOFT", true},
};

// Whether the program's dispatch offers the destination. An LSQF file is offered where the
// program declares the LSQF blocks, which RXMDS never does.
bool isOffered(const Task_GenMapGroup& task, const Destination& destination) {
    if (!destination.targets.hasRunTarget()) return false;
    switch (destination.needs) {
    case Needs::sequential: return taskSet.ctlView().genMspSeq() != 0;
    case Needs::lsqf: return print_control_blocks::hasLsqfBlock(task);
    default: return true;
    }
}

// The destinations the program's dispatch offers, in the order of the dispatch.
std::vector<const Destination*> offeredDestinations(const Task_GenMapGroup& task) {
    std::vector<const Destination*> offered;
    for (const Destination& destination : kDestinations)
        if (isOffered(task, destination)) offered.push_back(&destination);
    return offered;
}

constexpr Row kRxmdsErrorCall[] = {
    {col(16), "CALL \"{ERR}\" USING"},
    {col(38), "QYZRTS-CONTROL-BLOCK"},
    {col(27), "BY CONTENT \"C0x04, M0093:2, M0127:2, M0192:3;\""},
    {col(38), "QYZAPP-APPL-NAME"},
    {col(38), "LENGTH OF QYZAPP-APPL-NAME"},
    {col(38), "QYZRTS-PRC-NAME OF QYZRTS-CBL-EXT"},
    {col(38), "LENGTH OF QYZRTS-PRC-NAME"},
    {col(38), "QYZHEB-NAME"},
    {col(38), "LENGTH OF QYZHEB-NAME"},
    {col(38), "QYZHEB-GROUP"},
    {col(38), "LENGTH OF QYZHEB-GROUP"},
    {col(38), "QYZMGC-PGMNAME"},
    {col(38), "LENGTH OF QYZMGC-PGMNAME"},
    {col(38), "QYZMGC-GEN-DATE"},
    {col(38), "LENGTH OF QYZMGC-GEN-DATE"},
    {col(38), "QYZMGC-GEN-TIME"},
    {col(38), "LENGTH OF QYZMGC-GEN-TIME"},
};

void genPrintBatchSection(std::span<const Destination* const> offered) {
    const AString name = "QYZPRINT-BATCH";
    print_services::sectionStart(__LINE__, kPrintBatchComment, name);
    writeRows(module,
              {{col(12), "IF QYZCLEANUP-NOT-SCHEDULED"},
               {col(14), "PERFORM QYZSCHEDULE-MSP-FOR-CLEANUP"},
               {col(12), "END-IF"}});
    // An EVALUATE needs a WHEN phrase before WHEN OTHER: with no destination to offer, the
    // error path stands alone.
    const bool anyWhen = !offered.empty();
    if (anyWhen) codeLine(module, __LINE__, col(12), "EVALUATE TRUE");
    for (const Destination* destination : offered) {
        codeLine(module, __LINE__, col(14), destination->printWhen);
        codeLine(module, __LINE__, col(16), destination->print);
    }
    if (anyWhen) codeLine(module, __LINE__, col(14), "WHEN OTHER");
    codeLine(module, __LINE__, col(16), "MOVE 239 TO QYZRTS-ERROR-NUM");
    print_services::unknownRequestErrorCall(module, __LINE__, nullptr);
    codeLine(module, __LINE__, col(16), "GO TO QYZTERMINATE");
    if (anyWhen) codeLine(module, __LINE__, col(12), "END-EVALUATE");
    codeLine(module, __LINE__, col(12), "SET QYZHEB-ALARM-RESET TO TRUE.");
    print_services::sectionEnd(__LINE__, name);
}

void genCloseMapSection(std::span<const Destination* const> offered) {
    const AString name = "QYZCLOSE-MAP";
    print_services::sectionStart(__LINE__, kCloseMapComment, name);
    if (runTarget().workstation) {
        codeLine(module, __LINE__, col(12), "PERFORM QYZCLOSE-SEQ-QYZPRINT-SOFT.");
    } else {
        // With no destination to close there is nothing to choose: an EVALUATE needs a WHEN phrase.
        if (offered.empty()) {
            codeLine(module, __LINE__, col(12), "CONTINUE.");
        } else {
            codeLine(module, __LINE__, col(12), "EVALUATE TRUE");
            for (const Destination* destination : offered) {
                if (destination->emptyLineBeforeClose) emptyLine(module, __LINE__);
                codeLine(module, __LINE__, col(14), destination->closeWhen);
                codeLine(module, __LINE__, col(16), destination->close);
            }
            codeLine(module, __LINE__, col(12), "END-EVALUATE.");
        }
    }
    print_services::sectionEnd(__LINE__, name);
}

// The page-positioning bodies; {skip} is the group's skip-lines section.
constexpr Row kFixedPositioning[] = {
    {col(12), "PERFORM QYZCALC-SKIP-TO-MAP-START"},
    {col(12), "IF QYZPRINT-SKIP-COUNT < ZERO"},
    {col(14), "SET QYZMSR-SET-PAGE TO TRUE"},
    {col(14), "SET QYZPRINT-TOP-OF-PAGE TO TRUE"},
    {col(14), "PERFORM QYZCALC-SKIP-TO-MAP-START"},
    {col(12), "END-IF"},
    {col(12), "PERFORM {skip}"},
    {col(12), "SET QYZLAST-MAP-WAS-FIXED TO TRUE."},
};
constexpr Row kFloatPositioning[] = {
    {col(12), "PERFORM QYZCALC-SKIP-TO-FLOAT-START"},
    {col(12), "IF QYZPRINT-SKIP-COUNT < ZERO"},
    {col(14), "EVALUATE TRUE"},
    {col(16), "WHEN QYZLAST-MAP-WAS-FIXED"},
    {col(18), "SET QYZMSR-SET-PAGE TO TRUE"},
    {col(18), "SET QYZPRINT-TOP-OF-PAGE TO TRUE"},
    {col(18), "PERFORM QYZCALC-SKIP-TO-FLOAT-START"},
    {col(16), "WHEN OTHER"},
    {col(18), "PERFORM QYZCOMPUTE-REMAINING-FLOAT"},
    {col(18), "IF QYZMPC-ROWS > QYZFLOAT-AREA-REMAINING"},
    {col(20), "SET QYZMSR-SET-PAGE TO TRUE"},
    {col(20), "SET QYZPRINT-TOP-OF-PAGE TO TRUE"},
    {col(20), "PERFORM QYZCALC-SKIP-TO-FLOAT-START"},
    {col(18), "ELSE"},
    {col(20), "MOVE ZERO TO QYZPRINT-SKIP-COUNT"},
    {col(18), "END-IF"},
    {col(14), "END-EVALUATE"},
    {col(12), "END-IF"},
    {col(12), "PERFORM {skip}"},
    {col(12), "SET QYZLAST-MAP-WAS-NOT-FIXED TO TRUE."},
};
constexpr Row kFormFeedStart[] = {
    {col(12), "SET QYZPRINT-TOP-OF-PAGE TO TRUE"},
    {col(12), "IF QYZLINE-BUFFER-ASA = SPACE AND"},
    {col(15), "QYZPRINT-SKIP-COUNT = 0"},
    {col(14), "MOVE \"1\" TO QYZLINE-BUFFER-ASA"},
    {col(14), "ADD +1 TO QYZPRINT-LAST-LINE-PRINTED"},
    {col(12), "ELSE"},
};
constexpr Row kFormFeedEnd[] = {
    {col(14), "IF QYZPRINT-SKIP-COUNT > 0"},
    {col(16), "SUBTRACT +1 FROM QYZPRINT-SKIP-COUNT"},
    {col(14), "ELSE"},
    {col(16), "PERFORM QYZADJ-NEXT-CC-FOR-FORM-FEED"},
    {col(14), "END-IF"},
    {col(14), "ADD +1 TO QYZPRINT-LAST-LINE-PRINTED"},
    {col(12), "END-IF."},
};
constexpr Row kPrintLoopEnd[] = {
    {col(14), "IF QYZRTS-TERMINATE"},
    {col(16), "GO TO QYZTERMINATE"},
    {col(14), "END-IF"},
    {col(14), "COMPUTE QYZLINE-PTR-NUM"},
    {col(20), "= QYZLINE-PTR-NUM"},
    {col(20), "+ QYZLINE-BUFFER-INCR"},
    {col(14), "PERFORM QYZINCREMENT-LINE-COUNT"},
    {col(12), "END-PERFORM"},
    {col(12), "PERFORM QYZADJUST-CURRENT-ROW-COUNT."},
};
}  // namespace

namespace print_services {

void genPrintLoopEnd() { writeRows(module, kPrintLoopEnd); }

void genFormFeedStart() { writeRows(module, kFormFeedStart); }
void genFormFeedEnd() { writeRows(module, kFormFeedEnd); }

Module& unit() { return module; }

void sectionStart(unsigned long site, unsigned long comment, const AString& name, const AString& insert) {
    if (insert.empty())
        sectionHead(module, site, comment);
    else
        sectionHead(module, site, comment, insert);
    sectionLine(module, site, name);
}

void sectionEnd(unsigned long site, const AString& name, unsigned exitColumn, bool emptyLineAfter) {
    codeLine(module, site, col(8), name + "-X.");
    codeLine(module, site, col(exitColumn), "EXIT.");
    if (emptyLineAfter) emptyLine(module, site);
}

void genFixedPositioning(const Positioning& group) {
    sectionStart(__LINE__, group.fixedComment, group.fixedSection);
    const Fill fills[] = {{"skip", group.skipLines}};
    writeRows(module, kFixedPositioning, fills);
    sectionEnd(__LINE__, group.fixedSection);
}

void genFloatPositioning(const Positioning& group) {
    sectionStart(__LINE__, group.floatComment, group.floatSection);
    const Fill fills[] = {{"skip", group.skipLines}};
    writeRows(module, kFloatPositioning, fills);
    sectionEnd(__LINE__, group.floatSection);
}

void unknownRequestErrorCall(Module& writer, unsigned long site, const char* operand) {
    if (runTarget().midrange) {
        const Fill fills[] = {{"ERR", taskSet.uxrERR}};
        writeRows(writer, kRxmdsErrorCall, fills);
        return;
    }
    std::vector<AString> operands = {"QYZRTS-CONTROL-BLOCK", "QYZRTS-ERROR-REQUEST-BLOCK"};
    if (operand != nullptr) operands.push_back(operand);
    rtsRequest(writer, site,
               {.program = taskSet.uxrSVC, .operands = operands, .callColumn = col(16), .operandColumn = col(38),
                .terminate = std::nullopt});
}

}  // namespace print_services

void Task_GenMapGroup::genMspPrintLogic() const {
    ZQN_TRACE(module, 1) << "Entering Task_GenMapGroup::genMspPrintLogic()" << std::endl;
    if (pMapGroup == nullptr) internalError(module, __LINE__, "No map group for the mapping program of " + memberName);
    if ((mspKind() == MspBatchFile || mspKind() == MspGeneral) && pMapGroup->hasPrintMaps) {
        const ControlRecordView control = taskSet.ctlView();
        const bool sequential = control.genMspSeq() != 0;
        // RXMDS reaches no LSQF file: the program is written without them, and the run says so
        // rather than let every LSQF print request fail at run time.
        if (control.genMspLsqf() != 0 && !print_control_blocks::hasLsqfBlock(*this))
            report(module, __LINE__, kPrintOptionNotOnTarget, kSevWarning,
                   {"genMspLsqf", enumToString(taskSet.targetSystem()), mspName()});
        const std::vector<const Destination*> offered = offeredDestinations(*this);
        genPrintBatchSection(offered);
        genCloseMapSection(offered);
        if (sequential || runTarget().workstation) print_services::genSequentialGroup();
        if (print_control_blocks::hasSequentialServicesBlock(*this)) print_services::genDynamicSequentialGroup();
        if (print_control_blocks::hasLsqfBlock(*this)) print_services::genLsqfGroup();
        if (runTarget().hostMonitor) {
            emptyLine(module, __LINE__);
            print_services::genQueueAndSpoolGroups();
        }
    }
    ZQN_TRACE(module, 1) << "Leaving Task_GenMapGroup::genMspPrintLogic()" << std::endl;
}
