// The I/O of processes on the files that the run-time file services serve (serial files of
// FileKind 13, KIDX files of FileKind 17): the program fills the file's control blocks and calls
// the services program with the number of a request; the service sets the status area itself.
// `genServiceIOProcess` (io_option_writers.h) writes a process's option.
#pragma once

#include "platform/astring.h"

class Gex_Record;

// The call of the services program with the service number `service` (a QYZRTS- data name) for
// the record, and the way out when the service asks the program to terminate.
void genServiceIO_Call(const Gex_Record& record, const AString& service);
