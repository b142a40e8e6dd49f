// The unit that writes the application program's order (appprogram/gen_program.cpp) and the
// fixed procedure sections it writes itself (appprogram/fixed_sections.cpp): their one Module, the
// fixed sections, and the test of the program kind that several writers of the program share.
#pragma once

class Gex_Appl;
class Module;

extern Module programUnit;

// A batch message program on QDBBMP that scans the I/O PCB under the recovery option: its I/O
// area has the message's header fields, and its error report backs out through the express PCB.
bool scansIoPcbWithRecovery(const Gex_Appl& appl);

// The fixed procedure sections the program writes itself, each with its head; the caller decides
// whether the program gets one.
void genMainProcessSection(const Gex_Appl& appl);
void genBeginProcessesSection();
void genTracebackSetupSection(const Gex_Appl& appl);
// The bypass to the process of the application's first main process, and the heading of the SQL
// service sections after it; an application without a main process is an internal error.
void genSqlProcessBypassSection(const Gex_Appl& appl);
void genTerminateSection(const Gex_Appl& appl);
void genCallErrorSection();
void genSqlConnectSection();
// QYZHANDLE-APPL-ABEND and QYZHANDLE-CLEANUP-ABEND of the DKWTXMR target.
void genAbendSections(const Gex_Appl& appl);
