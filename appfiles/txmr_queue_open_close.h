// The open and close sections of the transaction monitor's TS queues and spool files. Every
// program that uses such a file links its own control block to the XCB that all programs of
// the transaction share; the first program to open the file opens the queue or spool file and
// the last to close it (by the use count) closes it. The entries are the members
// Task_GenAppl::genTXMRQ_Open and Task_GenAppl::genTXMRQ_Close; TD queues get no sections.
#pragma once

class Gex_File;

// The sections QYZOPEN, QYZOPENXCB and the open of the file's kind, for one file.
void genTXMRQ_OpenSections(const Gex_File& file);
// The sections QYZCLOSE-<file>-SOFT and -HARD, for one file.
void genTXMRQ_CloseSections(const Gex_File& file);
