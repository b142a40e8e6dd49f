// What the print-destination control blocks of a mapping program decide for the writers that use
// them: which blocks the program declares, and the names its print file goes by. A section that
// names a block asks the same question its declaration is written under, so that a program never
// uses a block it does not declare.
#pragma once

#include "platform/astring.h"

class Task_GenMapGroup;

namespace print_control_blocks {

// Whether the program has the COBOL print file QYZFILE-QYZPRINT and declares its control block
// QYZFILE-QYZPRINT-CONTROL (with the external XCB off DKWTXMR, with the printer-file override
// command on RXMDS): with `genMspSeq` in every form but the message-queue form, and always on
// DKWTXMR.
bool hasPrintFileBlock(const Task_GenMapGroup& task);

// Whether the program prints to LSQF files and declares their blocks QYZLSQFX-QYZPRINT-CONTROL and
// QYZLSQF-QYZPRINT-CONTROL, which the LSQF print sections and the close of all destinations use:
// with `genMspLsqf` in every form but the message-queue form, on every target but RXMDS, which
// reaches no LSQF file (the print services warn of the option there). The dispatch, the
// line-count table (keepsLineCountTable) and the LSQF PCB mask follow it.
bool hasLsqfBlock(const Task_GenMapGroup& task);

// Whether the program declares the sequential services block QYZSEQRS-QYZPRINT-CONTROL, which the
// dynamic sequential sections and the close of all destinations use: with `genMspSeq` in every
// form but the message-queue form, on every target but RXMDS, DKWTXMR included.
bool hasSequentialServicesBlock(const Task_GenMapGroup& task);

// The destination of the print file off RXMDS: the system name of the file QYZPRINT of the
// Control record's file list; without one "QYZP" on the transaction monitors and "QYZPRINT"
// elsewhere. A name longer than the 65 characters of the destination field is message 62.
AString destinationName();

// The value of a field of the print file's entry that the mapping program writes into its ASSIGN
// clause as part of one COBOL word (letters, digits and hyphens); any other value is message 62
// naming the file and `what` the value is.
AString checkedAssignName(const AString& value, const char* what);

// The printer file on RXMDS: the system name of the file QYZPRINT, unless the file list gives
// none or one that begins with "QYZPRINT", which stand for the default printer file "QJXVPRNT".
// A name that cannot stand in a COBOL word or is longer than the 10 characters of an object name
// is message 62 naming the file.
AString printerFileName();

}  // namespace print_control_blocks
