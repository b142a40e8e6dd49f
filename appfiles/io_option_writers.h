// The writers of a process's I/O option on a file, one for each form of file I/O. The process's
// I/O option section calls the one that fits the record's file and the target; each writes the
// option's statements into that section and ends them at the paragraph QYZIOPR-<process>-END.
#pragma once

class Gex_Process;
class Gex_Record;

// COBOL verbs: BSEQ files, dynamically allocated KIDX files, KIDX files off the TXMR targets.
void genCobolIOProcess(const Gex_Record& record, const Gex_Process& process);
// Requests of the run-time file services: serial and KIDX files served by them.
void genServiceIOProcess(const Gex_Record& record, const Gex_Process& process);
// Transaction-monitor file commands: KIDX files on the TXMR targets.
void genTxmrFileIOProcess(const Gex_Record& record, const Gex_Process& process);
// Transaction-monitor queue and spool commands: TD and TS queues, spool files.
void genTXMRQ_IOProcess(const Gex_Record& record, const Gex_Process& process);
// Message queues through their PCB.
void genMSGQ_IOProcess(const Gex_Record& record, const Gex_Process& process);
// LSQF files.
void genLSQF_IOProcess(const Gex_Record& record, const Gex_Process& process);
