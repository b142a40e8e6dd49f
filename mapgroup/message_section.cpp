// The section QYZSET-QYZMSG of a mapping program: it formats a message of the run-time's message
// files into a print map's QYZMSG variable by one call of the run-time services program. On
// RXMDS the buffer is 132 bytes and the run-time chooses the width, the line count, whether the
// message identifier is included and what an error does; elsewhere one line of 80 bytes is
// formatted with the identifier, and an error in the service ends the program.
#include <ostream>

#include "driver/tasks.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/target_set.h"
#include "services/task_set.h"

namespace {
Module module("ZQNMPMSG", "C1");

constexpr unsigned long kMessageComment = 296;

constexpr TargetSet kOthers = Targets::all - Targets::rxmds;

constexpr Row kMessageRows[] = {
    {col(8), "QYZSET-QYZMSG SECTION."},
    {col(12), "MOVE QYZRTS-FORMAT-MSG TO QYZRTS-MSG-SVCS-NUM"},
    {col(12), "MOVE QYZMNO            TO QYZRTS-MSG-NUM"},
    {col(12), "IF QYZMNO-APP-MSG-FILE"},
    {col(14), "MOVE QYZAPP-MSG-FILE-ID TO QYZRTS-MSG-FILE-ID"},
    {col(12), "ELSE"},
    {col(14), "MOVE LOW-VALUES TO QYZRTS-MSG-FILE-ID"},
    {col(12), "END-IF"},
    {Targets::rxmds, 0, col(12), "MOVE +132              TO QYZRTS-MSG-BUF-LENGTH"},
    {kOthers, 0, col(12), "MOVE +80               TO QYZRTS-MSG-BUF-LENGTH"},
    {kOthers, 0, col(38), "QYZRTS-MSG-WIDTH"},
    {kOthers, 0, col(12), "MOVE 1 TO QYZRTS-MSG-LINES"},
    {kOthers, 0, col(12), "MOVE \"Y\" TO QYZRTS-MSG-INCL-ID"},
    {kOthers, 0, col(12), "SET QYZRTS-MSG-TERM-ON-ERROR TO TRUE"},
    {Targets::rxmds, 0, col(12), "CALL \"{service}\" USING   QYZRTS-CONTROL-BLOCK"},
    {Targets::rxmds, 0, col(36), "QYZRTS-MSG-REQUEST-BLOCK"},
    {Targets::rxmds, 0, col(36), "QYZMSG OF QYZWORDS"},
    {kOthers, 0, col(12), "CALL \"{service}\" USING  QYZRTS-CONTROL-BLOCK"},
    {kOthers, 0, col(35), "QYZRTS-MSG-REQUEST-BLOCK"},
    {kOthers, 0, col(35), "QYZMSG OF QYZWORDS"},
    {col(12), "IF QYZRTS-TERMINATE AND QYZMSP-NOT-IN-TERMINATE"},
    {col(14), "GO TO QYZTERMINATE"},
    {col(12), "END-IF."},
    {col(8), "QYZSET-QYZMSG-X."},
    {col(12), "EXIT."},
    {col(0), ""},
};
}  // namespace

void Task_GenMapGroup::genMspSetMessage() const {
    ZQN_TRACE(module, 1) << "Entering Task_GenMapGroup::genMspSetMessage()" << std::endl;
    sectionHead(module, __LINE__, kMessageComment);
    const Fill fills[] = {{"service", taskSet.uxrSVC}};
    writeRows(module, kMessageRows, fills);
    ZQN_TRACE(module, 1) << "Leaving Task_GenMapGroup::genMspSetMessage()" << std::endl;
}
