// The I/O of processes on KIDX files read and written with transaction-monitor commands on the
// TXMR targets. `genTxmrFileIOProcess` (io_option_writers.h) writes a process's option; the
// browses SCAN and SCANBACK are in txmr_browses.*, which write under the same unit.
#pragma once

#include "platform/astring.h"

class Module;
class Gex_Record;

// The unit of the options and browses on such files.
Module& txmrFileIOModule();
// The file's record length as the length of the area a read fills, starting in `column`.
void genTxmrReadLength(const Gex_Record& record, unsigned column);
