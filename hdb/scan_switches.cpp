// The scan switches in working storage: one per segment that a set-scan positions. A SCAN of
// such a segment positions the database first when its switch is on.
#include "driver/tasks.h"
#include "model/application.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/sequence.h"
#include "services/task_set.h"

namespace {
Module module("ZQNHDSTS", "A0");
}  // namespace

void Task_GenAppl::zqnhdsts() const {
    const Gex_Appl& appl = applInWriting();
    if (appl.scanSwitchCount == 0) return;
    codeLine(module, __LINE__, col(8), "01  QYZSCAN-HDB-SWITCHES.");
    codeLine(module, __LINE__, col(12), "02  QYZSCAN-HDB-SWITCHES-CNT PIC S9(4) " + taskSet.strComp);
    gen.Code(module, __LINE__) << AString("               ") << tabPIC << "VALUE " << AString(appl.scanSwitchCount) << ".";
    gen.endLine();
    codeLine(module, __LINE__, col(12), "02  QYZSCAN-HDB-SWITCHES-GRP.");
    for (const Gex_Record* record : objects<Gex_Record>(appl.segmentRecords)) {
        if (!record->usedInSetScan) continue;
        writeRows(module,
                  {{col(14), "05  QYZSCAN-{r}-SW PIC X(1) VALUE \"N\"."},
                   {col(16), "88  QYZSCAN-{r}-SW-ON  VALUE \"Y\"."},
                   {col(16), "88  QYZSCAN-{r}-SW-OFF VALUE \"N\"."}},
                  {{"r", record->genName()}});
    }
}
