// The unit that writes the application program's order and its fixed sections: one Module
// shared by its source files, and the few line shapes they all write.
#pragma once

#include <initializer_list>

#include "platform/astring.h"

class Gex_Appl;
class Module;
class Task_GenAppl;

extern Module programUnit;

// A code line holding the text from that column on.
void programLine(unsigned long lineNo, unsigned column, const AString& text);
// An empty code line.
void programEmptyLine(unsigned long lineNo);
// A separator, the comment line of that number and a second separator: the head of a section.
void programSectionHead(unsigned long lineNo, unsigned long comment);

// "CALL " + the run-time program named as a literal + " USING " + the first operand.
AString programCall(const AString& program, const AString& operand);

// The same shapes for the units that write program sections under a Module of their own.
void programLine(Module& unit, unsigned long lineNo, unsigned column, const AString& text);
void programEmptyLine(Module& unit, unsigned long lineNo);
void programSectionHead(Module& unit, unsigned long lineNo, unsigned long comment);
// The end of a section: its exit paragraph (the name and "-X."), "EXIT." and an empty line.
void programSectionExit(Module& unit, unsigned long lineNo, const AString& section);
// One generated line of a block: its column (0 for an empty line) and text with `gap` blanks and
// `rest` after it, then, when given, a clause at the PICTURE tab stop. A binary clause ends with
// the run's binary usage and a period; an open one without the period, since a further clause
// of the item follows on a line of its own.
struct ProgramRow {
    unsigned column;
    const char* text;
    unsigned gap = 0;
    const char* rest = "";
    const char* clause = nullptr;
    bool binary = false;
    bool open = false;
};
// One row, and the rows of a block in order, all tagged with the same source line.
void programRow(Module& unit, unsigned long lineNo, const ProgramRow& row);
void programRows(Module& unit, unsigned long lineNo, std::initializer_list<ProgramRow> rows);

// A batch message program on QDBBMP that scans the I/O PCB under the recovery option: its I/O
// area has the message's header fields, and its error report backs out through the express PCB.
bool scansIoPcbWithRecovery(const Gex_Appl& appl);

// The fixed procedure sections the program writes itself (appprogram/fixed_sections.cpp), each
// with its head; the caller decides whether the program gets one.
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
