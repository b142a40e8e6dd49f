// The I/O options of processes on the transaction monitor's queues and spool files (declared in
// appfiles/io_option_writers.h as genTXMRQ_IOProcess). A TS item is a delete byte followed by
// the record: a RELATIVE record is the item its key item numbers, a SERIAL record the next item;
// deleted items are one delete byte long and the reads pass them over. A TD queue has no XCB: its
// length travels in QYZWORK-TDQ-LENGTH and it is never opened or closed by the program.
#pragma once

#include "platform/astring.h"

class Gex_Process;

// "QYZIOPR-" + the process's name + "-END": where every I/O option ends.
AString genIOProcessEndLabel(const Gex_Process& process);
