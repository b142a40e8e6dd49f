// The create-transaction area of a program that calls CREATX: on the hierarchical manager's
// targets the message QYZCREATX-MESSAGE inserted through the alternate PCB, in the linkage
// section where the program sets its address to the message I/O area; on the monitors the
// parameters QYZCREATX-PARMS of the START, in working storage.
#include "driver/tasks.h"
#include "model/application.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/target_set.h"
#include "services/task_set.h"

namespace {
Module module("ZQNAPCRX", "G0");

// The recipient passed as a double-byte item has a double-byte view of its field.
constexpr std::uint32_t kDoubleByteRecipient = 1;

const Row kCreateTransaction[] = {
    // The message: its length, the length and destination the request record begins with, and
    // the rest of a message.
    {Targets::qdb, 0, col(8), "01  QYZCREATX-MESSAGE."},
    {Targets::qdb, 0, col(12), "05  QYZCREATX-QDB-LENGTH         PIC S9(4) {comp}."},
    {Targets::qdb, 0, col(12), "05  QYZCREATX-GEX-MESSAGE."},
    {Targets::qdb, 0, col(14), "10  QYZCREATX-GEX-LENGTH       PIC S9(4) {comp}."},
    {Targets::qdb, 0, col(14), "10  QYZCREATX-GEX-DESTINATION  PIC X(8)."},
    {Targets::qdb, 0, col(14), "10  FILLER                     PIC X(32755)."},
    // The START's parameters: the request's length and transaction, its identifier and recipient.
    {Targets::txmr, 0, col(8), "01  QYZCREATX-PARMS."},
    {Targets::txmr, 0, col(12), "05  QYZCREATX-REQUEST."},
    {Targets::txmr, 0, col(14), "10  QYZCREATX-REQUEST-LEN PIC S9(4) {comp}."},
    {Targets::txmr, 0, col(14), "10  QYZCREATX-TRANSID     PIC X(4)."},
    {Targets::txmr, 0, col(12), "05  QYZCREATX-PRID          PIC X(4)."},
    {Targets::txmr, 0, col(12), "05  QYZCREATX-RECIP         PIC X(4)."},
    {Targets::txmr, kDoubleByteRecipient, col(12), "05  QYZCREATX-RECIPDBS REDEFINES QYZCREATX-RECIP"},
    {Targets::txmr, kDoubleByteRecipient, col(40), "PIC G(2) USAGE DISPLAY-1."},
};
}  // namespace

void Task_GenAppl::genCreateTransRecord() const {
    if (!applInWriting().callsCREATX) return;
    const Fill comp[] = {{"comp", taskSet.strComp}};
    writeRows(module, kCreateTransaction, comp, taskSet.createxRecipientDbcs ? kDoubleByteRecipient : 0);
}
