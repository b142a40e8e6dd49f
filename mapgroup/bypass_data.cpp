// The working storage of the message-queue form's printing: the module name of the group's
// output message and the cursor items, and for a group with print maps the bypass message that
// moves the paper (a form feed, or new lines) under the module name "KDQ.EDT ".
#include "driver/tasks.h"
#include "model/map_group.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/task_set.h"

namespace {
Module module("ZQNMPIDF", "A2");

constexpr Row kMessageItemRows[] = {
    {col(8), "01  QYZMAP-MODNAME              PIC X(8)"},
    {col(40), "VALUE {module}."},
    {col(8), "01  QYZCURSOR-INDEX             PIC S9(4) {comp}"},
    {col(40), "VALUE +0."},
    {col(8), "01  QYZFIELD-LENGTH             PIC X(1)."},
    {col(8), "01  QYZCURSOR-POS               PIC S9(9) {comp}."},
};

constexpr Row kBypassRows[] = {
    {col(8), "01  QYZFMW-BYPASS-MODNAME       PIC X(8)"},
    {col(40), "VALUE \"KDQ.EDT \"."},
    {col(8), "01  QYZFMW-BYPASS-IO-AREA."},
    {col(12), "05  QYZFMW-BYPASS-HEADER."},
    {col(14), "10  QYZFMW-BYPASS-LL      PIC S9(4) {comp}"},
    {col(40), "VALUE +0."},
    {col(14), "10  QYZFMW-BYPASS-ZZ      PIC X(2)"},
    {col(40), "VALUE X\"0000\"."},
    {col(12), "05  QYZFMW-BYPASS-DATA."},
    {col(14), "10  QYZFMW-BYPASS-COMMAND PIC X(1)"},
    {col(40), "VALUE X\"0C\"."},
    {col(16), "88  QYZFMW-BYPASS-FORM-FEED"},
    {col(40), "VALUE X\"0C\"."},
    {col(16), "88  QYZFMW-BYPASS-NEW-LINE"},
    {col(40), "VALUE X\"15\"."},
    {col(14), "10  QYZFMW-BYPASS-FOR-FEEDS"},
    {col(40), "PIC X(254)"},
    {col(0), ""},
    {col(40), "VALUE ALL X\"15\"."},
};
}  // namespace

void Task_GenMapGroup::genMspBypassData() const {
    if (pMapGroup == nullptr) internalError(module, __LINE__, "No map group for the mapping program of " + memberName);
    // The group's output message goes under the group's name followed by "O".
    const Fill fills[] = {{"comp", taskSet.strComp}, {"module", quotedLiteral(pMapGroup->name() + "O", '"')}};
    writeRows(module, kMessageItemRows, fills);
    if (pMapGroup->hasPrintMaps) writeRows(module, kBypassRows, fills);
}
