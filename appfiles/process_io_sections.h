// The I/O option sections of the processes: one section per process that performs an I/O option,
// which the statement performing the option performs by its name, QYZ<abbreviation>-<process>.
#pragma once

#include "platform/astring.h"

class Gex_Process;

// Whether the process has an I/O option section. The statement that performs the option asks
// the same, so that a program never performs a section it lacks: EXECUTE has no I/O; closing a
// message queue on the I/O PCB is left to the main-line; an SQLEXEC process without an SQL
// statement text has nothing to execute.
ABoolean needsProcessSection(const Gex_Process& process);
