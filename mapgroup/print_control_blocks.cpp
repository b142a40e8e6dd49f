// The print-destination control blocks of a mapping program, in working storage: for each kind of
// destination the program prints to, the block through which the print services and the run-time
// services share the destination's state (the message queue, the COBOL print file with its
// external XCB, the run-time's sequential file, the LSQF file, the TS queue and the spool of the
// host monitors; on RXMDS the print file with the command that overrides its printer file). The
// run-time services take each block by its layout, so the items, levels, clauses and values are
// written exactly as they are laid out here.
#include "mapgroup/print_control_blocks.h"

#include <ostream>
#include <span>
#include <vector>

#include "driver/tasks.h"
#include "mapgroup/mapping_program.h"
#include "model/files.h"
#include "model/map_group.h"
#include "services/condition.h"
#include "services/control_record.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/task_set.h"

namespace {
// Turns constant tables of COBOL rows into the working-storage blocks of a mapping program.
// Predicates on the task's form, the Control record's options and the run target decide which
// blocks are written; the two writers at the end collect the fill values, then pass tables in a
// fixed order to writeBlock. Tables are split where targets differ, so that shared rows, such as
// the status conditions, exist once. The same predicates are exported, so that other writers can
// agree on which blocks exist. Names from the file list are checked before they enter a literal.
Module module("ZQNMPFCB", "C4");

// The comment that heads each block.
constexpr unsigned long kMessageQueueComment = 221;
// Heads the print file's block in both writers, the general one and the one for RXMDS.
constexpr unsigned long kPrintFileComment = 222;
constexpr unsigned long kExternalXcbComment = 223;
constexpr unsigned long kSequentialServicesComment = 224;
// The LSQF file gets two headed blocks, this one for the external item and the next for the
// program's own.
constexpr unsigned long kLsqfXcbComment = 225;
constexpr unsigned long kLsqfComment = 226;
constexpr unsigned long kTsQueueComment = 227;
constexpr unsigned long kSpoolComment = 228;

// The fact of the rows: the record length of the group's print lines.
constexpr When kLongLines = When::fact(0);
// The exact opposite of kLongLines, so of two rows guarded by the pair one is written and the
// other is not. If both were written, the item would have two VALUE clauses.
constexpr When kShortLines = !kLongLines;

// Splits one row of the sequential services block: the access method starts as "O" on this target
// and as "Q" on the others.
constexpr TargetSet kHxbBatch{SysHXBBATCH};

// Serves both as the key for finding the file in the file list and as the prefix that
// printerFileName tests for.
const AString kPrintFile = "QYZPRINT";
// The lengths of the fields the names go into.
constexpr std::size_t kDestinationLength = 65;
// Matches the PIC X(10) of QYZFILE-QYZPRINT-NAME in the RXMDS block; change both together, or a
// longer name would no longer fit its field.
constexpr std::size_t kPrinterFileLength = 10;

// The condition codes of a destination's status, shared by the blocks of the print file, the
// run-time's sequential file, the TS queue and the spool.
constexpr Row kStatusConditions[] = {
    {col(16), "88  QYZSTA-QYZPRINT-OK  VALUE 00."},
    {col(16), "88  QYZSTA-QYZPRINT-ERR VALUE -99 THRU -01"},
    {col(47), "01 THRU 99."},
    {col(16), "88  QYZSTA-QYZPRINT-SFT VALUE  01 THRU 99."},
    {col(16), "88  QYZSTA-QYZPRINT-DED VALUE  01."},
    {col(16), "88  QYZSTA-QYZPRINT-HRD VALUE -99 THRU -01."},
    {col(16), "88  QYZSTA-QYZPRINT-FUL VALUE -01."},
};

// The message-queue form prints through the alternate PCB.
constexpr Row kMessageQueueBlock[] = {
    {col(8), "01  QYZMSGQ-QYZPRINT-CONTROL SYNCHRONIZED."},
    {col(12), "02  QYZFMQ-ID               PIC X(8)"},
    {col(40), "VALUE \"UXRAHFMQ\"."},
    {col(12), "02  FILLER                  PIC 9(8) {comp}."},
    {col(12), "02  QYZMSGQ-QYZPRINT-COMMON."},
    {col(14), "05  QYZMSGQ-QYZPRINT-PCB."},
    {col(16), "10  QYZMSGQ-LINES-PER-PAGE PIC 9(4)"},
    {col(40), "VALUE 66."},
    {col(16), "10  QYZMSGQ-QYZPRINT-PCB-NUM PIC 9(4)"},
    {col(40), "VALUE ZERO."},
    {col(14), "05  QYZMSGQ-QYZPRINT-NAME PIC X(8)"},
    {col(40), "VALUE \"QYZPRINT\"."},
    {col(14), "05  QYZMSGQ-QYZPRINT-GENDEST PIC X(8)"},
    {col(40), "VALUE SPACES."},
    {col(14), "05  QYZMSGQ-QYZPRINT-PROGRAM PIC X(8)"},
    {col(40), "VALUE {program}."},
    {col(14), "05  QYZMSGQ-QYZPRINT-RECFM PIC X(1)"},
    {col(40), "VALUE \"S\"."},
    {col(16), "88  QYZMSGQ-QYZPRINT-SMSGQ   VALUE \"S\"."},
    {col(16), "88  QYZMSGQ-QYZPRINT-MMSGQ   VALUE \"M\"."},
    {col(12), "02  QYZMSGQ-QYZPRINT-END-COMMON."},
    {col(14), "05  QYZMSGQ-QYZPRINT-QYZDESTP PIC X(8)"},
    {col(40), "VALUE \"QYZPRINT\"."},
    {col(12), "05  QYZMSGQ-QYZPRINT-RC     PIC S9(2)."},
    {col(14), "88  QYZMSGQ-QYZPRINT-OK   VALUE 00."},
    {col(14), "88  QYZMSGQ-QYZPRINT-ERR  VALUE -99 THRU -01"},
    {col(47), "01 THRU 99."},
    {col(14), "88  QYZMSGQ-QYZPRINT-SFT  VALUE  01 THRU 99."},
    {col(14), "88  QYZMSGQ-QYZPRINT-DED  VALUE  01."},
    {col(14), "88  QYZMSGQ-QYZPRINT-HRD  VALUE -99 THRU -01."},
    {col(14), "88  QYZMSGQ-QYZPRINT-FUL  VALUE -01."},
};

// The print file's attributes and its open status, alike in the print file's block on every target.
constexpr Row kPrintFileAttributes[] = {
    {col(14), "05  QYZFILE-QYZPRINT-ATTRIBUTES."},
    {col(16), "10  QYZFILE-LINES-PER-PAGE PIC S9(8) {comp}"},
    {col(40), "VALUE +66."},
    {col(16), "10  FILLER              PIC S9(8) {comp}"},
    {col(40), "VALUE ZERO."},
    {col(16), "10  QYZFILE-QYZPRINT-ACC-METH PIC X(1)"},
    {col(40), "VALUE \"Q\"."},
    {col(18), "88  QYZFILE-QYZPRINT-BSEQ VALUE \"Q\"."},
    {col(16), "10  QYZFILE-QYZPRINT-RECFM PIC X(1)"},
    {col(40), "VALUE \"V\"."},
    {col(18), "88  QYZFILE-QYZPRINT-FIXED VALUE \"F\"."},
    {col(18), "88  QYZFILE-QYZPRINT-VARIABLE VALUE \"V\"."},
    {col(16), "10  QYZFILE-QYZPRINT-IOAPI PIC X(1)"},
    {col(40), "VALUE SPACE."},
    {col(18), "88 QYZFILE-QYZPRINT-COBOL  VALUE SPACE."},
    {col(16), "10  FILLER              PIC X(1)"},
    {col(40), "VALUE SPACES."},
    {col(16), "10  QYZFILE-QYZPRINT-LRECL PIC S9(8) {comp}"},
    {col(40), "VALUE {lrecl}."},
};
// Kept apart from the attributes because the RXMDS block puts two binary fillers between them,
// while the other print file block joins them directly. OPEN and OUTPUT test the same value, so
// both conditions hold at once; the file starts as closed.
constexpr Row kPrintFileOpenStatus[] = {
    {col(14), "05  QYZFILE-QYZPRINT-OPEN-STATUS PIC X(2)"},
    {col(40), "VALUE \"C \"."},
    {col(16), "88  QYZFILE-QYZPRINT-OPEN VALUE \"O \"."},
    {col(16), "88  QYZFILE-QYZPRINT-OUTPUT VALUE \"O \"."},
    {col(16), "88  QYZFILE-QYZPRINT-CLOSED VALUE \"C \"."},
};

// The COBOL print file, up to its status; the blocks of the other destinations follow its layout.
constexpr Row kPrintFileNames[] = {
    {col(8), "01  QYZFILE-QYZPRINT-CONTROL SYNCHRONIZED."},
    {col(12), "02  QYZFILE-QYZPRINT-COMMON."},
    {col(14), "05  QYZFCB-ID             PIC X(8)"},
    {col(40), "VALUE \"UXRFHFCB\"."},
    {col(14), "05  QYZFILE-QYZPRINT-NAME PIC X(8)"},
    {col(40), "VALUE \"QYZPRINT\"."},
    {col(14), "05  QYZFILE-QYZPRINT-PROGRAM PIC X(8)"},
    {col(40), "VALUE {program}."},
};
// The return code has to be the last row here. A level 88 entry belongs to the data item just
// before it, and kStatusConditions is written straight after this table. The filler after the
// 2-byte open status keeps the open identifier on a four-byte boundary: with four-byte binary
// items, 24 bytes of names, 16 of attributes, 2 of status and 2 of filler put it at offset 44.
constexpr Row kPrintFileEndCommon[] = {
    {col(15), "05  FILLER               PIC X(2)"},
    {col(40), "VALUE SPACES."},
    {col(12), "02  QYZFILE-QYZPRINT-END-COMMON."},
    {col(14), "05  QYZFILE-QYZPRINT-OPEN-ID PIC S9(9) {comp}"},
    {col(40), "VALUE +0."},
    {col(14), "05  QYZSTA-QYZPRINT-RC    PIC S9(2)."},
};

// DKWTXMR ends the print file's block with the pointer to its file information block, its
// location and destination and its soft-open count; it has no external XCB.
constexpr Row kPrintFileTail[] = {
    {col(14), "05  FILLER                PIC X(2)"},
    {col(40), "VALUE SPACES."},
    {col(14), "05  QYZFILE-QYZPRINT-FIB-PTR  USAGE POINTER"},
    {col(43), "VALUE NULL."},
    {col(14), "05  QYZFILE-QYZPRINT-LOC-DEST."},
    {col(16), "10  QYZFILE-QYZPRINT-QYZLOC  PIC X(8)"},
    {col(40), "VALUE SPACES."},
    {col(16), "10  QYZFILE-QYZPRINT-QYZDEST PIC X(65)"},
    {col(40), "VALUE {dest}."},
    {col(16), "10  QYZFILE-QYZPRINT-SOFT-OPEN  PIC S9(4) {comp}"},
    {col(40), "VALUE ZERO."},
};

// The print file's external XCB, which the run-time services share with every program of the
// run; as an external item it carries no values but its conditions.
constexpr Row kExternalXcb[] = {
    {col(8), "01  QYZFILEX-QYZPRINT-CONTROL SYNCHRONIZED EXTERNAL."},
    {col(12), "02  QYZFILEX-QYZPRINT-COMMON."},
    {col(14), "05  QYZXCB-ID                    PIC X(8)."},
    {col(14), "05  QYZFILEX-QYZPRINT-NAME       PIC X(8)."},
    {col(14), "05  QYZFILEX-QYZPRINT-PROGRAM    PIC X(8)."},
    {col(14), "05  QYZFILEX-QYZPRINT-ATTRIBUTES."},
    {col(16), "10  QYZFILEX-LINES-PER-PAGE    PIC S9(8) {comp}."},
    {col(16), "10  FILLER                     PIC S9(8) {comp}."},
    {col(16), "10  QYZFILEX-QYZPRINT-ACC-METH PIC X(1)."},
    {col(18), "88  QYZFILEX-QYZPRINT-BSEQ   VALUE \"Q\"."},
    {col(16), "10  QYZFILEX-QYZPRINT-RECFM    PIC X(1)."},
    {col(18), "88  QYZFILEX-QYZPRINT-FIXED    VALUE \"F\"."},
    {col(18), "88  QYZFILEX-QYZPRINT-VARIABLE VALUE \"V\"."},
    {col(16), "10    QYZFILEX-QYZPRINT-IOAPI  PIC X(1)."},
    {col(18), "88  QYZFILEX-QYZPRINT-COBOL  VALUE SPACE."},
    {col(16), "10  FILLER                     PIC X(1)."},
    {col(16), "10  QYZFILEX-QYZPRINT-LRECL    PIC S9(8) {comp}."},
    {col(14), "05  QYZFILEX-QYZPRINT-OPEN-STATUS PIC X(2)."},
    {col(16), "88  QYZFILEX-QYZPRINT-OPEN      VALUE \"O \"."},
    {col(16), "88  QYZFILEX-QYZPRINT-OUTPUT    VALUE \"O \"."},
    {col(16), "88  QYZFILEX-QYZPRINT-CLOSED    VALUES ARE"},
    {col(48), "\"C \" LOW-VALUES."},
    {col(14), "05  FILLER                       PIC X(2)."},
    {col(12), "02  QYZFILEX-QYZPRINT-EXT."},
    {col(14), "05  QYZFILEX-QYZPRINT-OPEN-ID     PIC S9(9) {comp}."},
    {col(14), "05  QYZFILEX-QYZPRINT-USE-COUNT   PIC S9(4) {comp}."},
    {col(14), "05  QYZFILEX-LAST-LINE-PRINTED    PIC S9(9) {comp}."},
    {col(14), "05  QYZFILEX-QYZPRINT-LL          PIC 9(8) {comp}."},
    {col(14), "05  QYZFILEX-QYZPRINT-CURRENT     PIC X(18)."},
    {col(14), "05  QYZFILEX-QYZPRINT-REQUEST     PIC X(8)."},
    {col(14), "05  QYZFILEX-QYZPRINT-RC          PIC 99."},
    {col(16), "88  QYZFILEX-QYZPRINT-ERR       VALUES"},
    {col(46), "01 THRU 99."},
    {col(14), "05  FILLER                        PIC X(6)."},
};

// The sequential file that the run-time services write.
constexpr Row kSequentialServicesHead[] = {
    {col(8), "01  QYZSEQRS-QYZPRINT-CONTROL SYNCHRONIZED."},
    {col(12), "02  QYZDESTP-QYZPRINT-COMMON."},
    {col(14), "05  QYZSRS-ID             PIC X(8)"},
    {col(40), "VALUE \"UXRFHFCB\"."},
    {col(14), "05  QYZSEQRS-QYZPRINT-NAME PIC X(8)"},
    {col(40), "VALUE \"QYZPRINT\"."},
    {col(14), "05  QYZSEQRS-QYZPRINT-PROGRAM PIC X(8)"},
    {col(40), "VALUE {program}."},
    {col(14), "05  QYZSEQRS-QYZPRINT-ATTRIBUTES."},
    {col(16), "10  QYZSEQRS-LINES-PER-PAGE PIC S9(8) {comp}"},
    {col(40), "VALUE +66."},
    {col(16), "10  FILLER              PIC S9(8) {comp}"},
    {col(40), "VALUE ZERO."},
    {col(16), "10  QYZSEQRS-QYZPRINT-ACC-METH PIC X(1)"},
    {kHxbBatch, 0, col(40), "VALUE \"O\"."},
    {Targets::all - kHxbBatch, 0, col(40), "VALUE \"Q\"."},
    {col(18), "88  QYZSEQRS-QYZPRINT-BSEQ  VALUE \"Q\"."},
    {col(16), "10  QYZSEQRS-QYZPRINT-RECFM PIC X(1)"},
    {col(40), "VALUE \"V\"."},
    {col(18), "88  QYZSEQRS-QYZPRINT-FIXED VALUE \"F\"."},
    {col(18), "88  QYZSEQRS-QYZPRINT-VARIABLE VALUE \"V\"."},
    {col(16), "10  QYZSEQRS-QYZPRINT-IOAPI PIC X(1)"},
    {col(40), "VALUE \"A\"."},
    {col(18), "88  QYZSEQRS-QYZPRINT-COBOL VALUE SPACE."},
    {col(18), "88  QYZSEQRS-QYZPRINT-EXEC  VALUE \"E\"."},
    {col(18), "88  QYZSEQRS-QYZPRINT-RS    VALUE \"A\"."},
    {col(16), "10  FILLER              PIC X(1)"},
    {col(40), "VALUE SPACES."},
    {col(16), "10  QYZSEQRS-QYZPRINT-LRECL PIC S9(8) {comp}"},
    {col(40), "VALUE {lrecl}."},
    {col(14), "05  QYZSEQRS-QYZPRINT-OPEN-STATUS PIC X(2)"},
    {col(40), "VALUE \"C \"."},
    {col(16), "88  QYZSEQRS-QYZPRINT-OPEN VALUE \"O \"."},
    {col(16), "88  QYZSEQRS-QYZPRINT-OUTPUT VALUE \"O \"."},
    {col(16), "88  QYZSEQRS-QYZPRINT-CLOSED VALUE \"C \"."},
    {col(14), "05  FILLER                PIC X(2)"},
    {col(40), "VALUE SPACES."},
    {col(12), "02  QYZSEQRS-QYZPRINT-END-COMMON."},
    {col(14), "05  QYZSEQRS-QYZPRINT-OPEN-ID PIC S9(9) {comp}"},
    {col(40), "VALUE +0."},
    {col(14), "05  QYZSEQRS-QYZPRINT-RC  PIC S9(2)."},
};

// Follows the status conditions, so it continues the block after the return code. The 2-byte code
// and this 2-byte filler together fill four bytes before the pointer. The destination field takes
// {dest}, so the writer must add that fill before it writes this table.
constexpr Row kSequentialServicesTail[] = {
    {col(14), "05  FILLER                PIC X(2)"},
    {col(40), "VALUE SPACES."},
    {col(14), "05  QYZSEQRS-QYZPRINT-FIB-PTR      USAGE POINTER"},
    {col(49), "VALUE NULL."},
    {col(14), "05  QYZSEQRS-QYZPRINT-LOC-DEST."},
    {col(16), "10  QYZSEQRS-QYZPRINT-QYZLOC     PIC X(8)"},
    {col(49), "VALUE SPACES."},
    {col(16), "10  QYZSEQRS-QYZPRINT-QYZDEST    PIC X(65)"},
    {col(49), "VALUE {dest}."},
    {col(16), "10  QYZSEQRS-QYZPRINT-SOFT-OPEN  PIC S9(4) {comp}"},
    {col(49), "VALUE ZERO."},
};

// The LSQF file: its external XCB, then its block.
constexpr Row kLsqfXcb[] = {
    {col(8), "01  QYZLSQFX-QYZPRINT-CONTROL SYNCHRONIZED EXTERNAL."},
    {col(12), "02  QYZLSQFX-QYZPRINT-COMMON."},
    {col(14), "05  QYZXGS-ID             PIC X(8)."},
    {col(14), "05  QYZLSQFX-QYZPRINT-NAME PIC X(8)."},
    {col(14), "05  QYZLSQFX-QYZPRINT-PROGRAM PIC X(8)."},
    {col(14), "05  QYZLSQFX-QYZPRINT-ATTRIBUTES."},
    {col(16), "10  QYZLSQFX-LINES-PER-PAGE PIC 9(4)."},
    {col(16), "10  QYZLSQFX-QYZPRINT-PCB-NUM PIC 9(4)."},
    {col(16), "10  QYZLSQFX-QYZPRINT-RECFM PIC X(1)."},
    {col(18), "88  QYZLSQFX-QYZPRINT-FIXED VALUE \"F\"."},
    {col(18), "88  QYZLSQFX-QYZPRINT-VARIABLE VALUE \"V\"."},
    {col(16), "10  FILLER              PIC X(3)."},
    {col(16), "10  QYZLSQFX-QYZPRINT-LRECL     PIC S9(8) {comp}."},
    {col(14), "05  QYZLSQFX-QYZPRINT-OPEN-STATUS PIC X(2)."},
    {col(16), "88  QYZLSQFX-QYZPRINT-OPEN      VALUE \"EX\"."},
    {col(16), "88  QYZLSQFX-QYZPRINT-EXTEND    VALUE \"EX\"."},
    {col(16), "88  QYZLSQFX-QYZPRINT-CLOSED    VALUES ARE"},
    {col(48), "\"C \" LOW-VALUES."},
    {col(12), "02  QYZLSQFX-QYZPRINT-EXT."},
    {col(14), "05  QYZLSQFX-QYZPRINT-OPEN-ID     PIC S9(9) {comp}."},
    {col(14), "05  QYZLSQFX-QYZPRINT-USE-COUNT   PIC S9(4) {comp}."},
    {col(14), "05  QYZLSQFX-QYZPRINT-CURRENT     PIC X(18)."},
    {col(14), "05  QYZLSQFX-QYZPRINT-REQUEST     PIC X(8)."},
    {col(0), ""},
};

// Carries its own return-code conditions instead of kStatusConditions, because its FUL condition
// is -06 where the shared one is -01. The attributes differ in type but not in size: two
// four-digit display items take the 8 bytes of the two binary items elsewhere, and the format byte
// with its 3-byte filler takes the place of four single bytes. The record length therefore starts
// at offset 36, as it does in the sequential, TS queue and spool blocks. There is no destination
// field, so {dest} is not needed.
constexpr Row kLsqfBlock[] = {
    {col(8), "01  QYZLSQF-QYZPRINT-CONTROL SYNCHRONIZED."},
    {col(12), "02  QYZLSQF-QYZPRINT-COMMON."},
    {col(14), "05  QYZFGS-ID             PIC X(8)"},
    {col(40), "VALUE \"UXRAHFGS\"."},
    {col(14), "05  QYZLSQF-QYZPRINT-NAME PIC X(8)"},
    {col(40), "VALUE \"QYZPRINT\"."},
    {col(14), "05  QYZLSQF-QYZPRINT-PROGRAM PIC X(8)"},
    {col(40), "VALUE {program}."},
    {col(14), "05  QYZLSQF-QYZPRINT-ATTRIBUTES."},
    {col(16), "10  QYZLSQF-LINES-PER-PAGE PIC 9(4)"},
    {col(40), "VALUE 66."},
    {col(16), "10  QYZLSQF-QYZPRINT-PCB-NUM PIC 9(4)"},
    {col(40), "VALUE ZERO."},
    {col(16), "10  QYZLSQF-QYZPRINT-RECFM PIC X(1)"},
    {col(40), "VALUE \"V\"."},
    {col(18), "88  QYZLSQF-QYZPRINT-FIXED             VALUE \"F\"."},
    {col(18), "88  QYZLSQF-QYZPRINT-VARIABLE          VALUE \"V\"."},
    {col(16), "10  FILLER              PIC X(3)"},
    {col(40), "VALUE SPACES."},
    {col(16), "10  QYZLSQF-QYZPRINT-LRECL PIC S9(8) {comp}"},
    {col(40), "VALUE {lrecl}."},
    {col(14), "05  QYZLSQF-QYZPRINT-OPEN-STATUS PIC X(2)"},
    {col(40), "VALUE \"C \"."},
    {col(16), "88  QYZLSQF-QYZPRINT-OPEN VALUE \"EX\"."},
    {col(16), "88  QYZLSQF-QYZPRINT-EXTEND VALUE \"EX\"."},
    {col(16), "88  QYZLSQF-QYZPRINT-CLOSED VALUE \"C \"."},
    {col(12), "02  QYZLSQF-QYZPRINT-END-COMMON."},
    {col(14), "05  QYZLSQF-QYZPRINT-OPEN-ID PIC S9(9) {comp}"},
    {col(40), "VALUE +0."},
    {col(12), "02  QYZLSQF-QYZPRINT-RC     PIC S9(2)."},
    {col(14), "88  QYZLSQF-QYZPRINT-OK   VALUE 00."},
    {col(14), "88  QYZLSQF-QYZPRINT-ERR  VALUES ARE"},
    {col(40), "-99 THRU -01"},
    {col(40), "01 THRU 99."},
    {col(14), "88  QYZLSQF-QYZPRINT-SFT  VALUES ARE"},
    {col(40), "01 THRU 99."},
    {col(14), "88  QYZLSQF-QYZPRINT-DED  VALUE 01."},
    {col(14), "88  QYZLSQF-QYZPRINT-HRD  VALUES ARE"},
    {col(40), "-99 THRU -01."},
    {col(14), "88  QYZLSQF-QYZPRINT-FUL  VALUE -06."},
};

// The TS queue and the spool of the host monitors.
constexpr Row kTsQueueHead[] = {
    {col(8), "01  QYZTSQ-QYZPRINT-CONTROL SYNCHRONIZED."},
    {col(12), "02  QYZTSQ-QYZPRINT-COMMON."},
    {col(14), "05  QYZTSQ-ID             PIC X(8)"},
    {col(40), "VALUE \"UXRFHFCB\"."},
    {col(14), "05  QYZTSQ-QYZPRINT-NAME  PIC X(8)"},
    {col(40), "VALUE \"QYZPRINT\"."},
    {col(14), "05  QYZTSQ-QYZPRINT-PROGRAM PIC X(8)"},
    {col(40), "VALUE {program}."},
    {col(14), "05  QYZTSQ-QYZPRINT-ATTRIBUTES."},
    {col(16), "10  QYZTSQ-LINES-PER-PAGE PIC S9(8) {comp}"},
    {col(40), "VALUE +66."},
    {col(16), "10  FILLER              PIC S9(8) {comp}"},
    {col(40), "VALUE ZERO."},
    {col(16), "10  QYZTSQ-QYZPRINT-ACC-METH PIC X(1)"},
    {col(40), "VALUE \"3\"."},
    {col(18), "88  QYZTSQ-QYZPRINT-TEMPAUX   VALUE \"3\"."},
    {col(16), "10  QYZTSQ-QYZPRINT-RECFM PIC X(1)"},
    {col(40), "VALUE \"V\"."},
    {col(18), "88  QYZTSQ-QYZPRINT-FIXED VALUE \"F\"."},
    {col(18), "88  QYZTSQ-QYZPRINT-VARIABLE VALUE \"V\"."},
    {col(16), "10  QYZTSQ-QYZPRINT-IOAPI PIC X(1)"},
    {col(40), "VALUE \"A\"."},
    {col(18), "88  QYZTSQ-QYZPRINT-RS    VALUE \"A\"."},
    {col(16), "10  FILLER              PIC X(1)"},
    {col(40), "VALUE SPACES."},
    {col(16), "10  QYZTSQ-QYZPRINT-LRECL PIC S9(8) {comp}"},
    {Targets::all, kLongLines, col(41), "VALUE +650."},
    {Targets::all, kShortLines, col(40), "VALUE +133."},
    {col(14), "05  QYZTSQ-QYZPRINT-OPEN-STATUS PIC X(2)"},
    {col(40), "VALUE \"C \"."},
    {col(16), "88  QYZTSQ-QYZPRINT-OPEN VALUE \"O \"."},
    {col(16), "88  QYZTSQ-QYZPRINT-OUTPUT VALUE \"O \"."},
    {col(16), "88  QYZTSQ-QYZPRINT-CLOSED VALUE \"C \"."},
    {col(14), "05  FILLER              PIC X(2)"},
    {col(40), "VALUE SPACES."},
    {col(12), "02  QYZTSQ-QYZPRINT-END-COMMON."},
    {col(14), "05  QYZTSQ-QYZPRINT-OPEN-ID PIC S9(9) {comp}"},
    {col(40), "VALUE +0."},
    {col(14), "05  QYZTSQ-QYZPRINT-RC  PIC S9(2)."},
};

// Has the same fields in the same order as the tail of the sequential services block, under this
// block's own names. A change to the shared layout has to be made in each of these tails. The
// empty last row separates the block from the spool block that follows it.
constexpr Row kTsQueueTail[] = {
    {col(14), "05  FILLER                PIC X(2)"},
    {col(40), "VALUE SPACES."},
    {col(14), "05  QYZTSQ-QYZPRINT-FIB-PTR      USAGE POINTER"},
    {col(47), "VALUE NULL."},
    {col(14), "05  QYZTSQ-QYZPRINT-LOC-DEST."},
    {col(16), "10  QYZTSQ-QYZPRINT-QYZLOC     PIC X(8)"},
    {col(47), "VALUE SPACES."},
    {col(16), "10  QYZTSQ-QYZPRINT-QYZDEST    PIC X(65)"},
    {col(47), "VALUE {dest}."},
    {col(16), "10  QYZTSQ-QYZPRINT-SOFT-OPEN  PIC S9(4) {comp}"},
    {col(47), "VALUE ZERO."},
    {col(0), ""},
};

// Shares the identifier "UXRFHFCB" with the print file, the sequential services file and the TS
// queue, so the identifier alone does not tell these blocks apart. The access method and the I/O
// interface bytes carry the difference: "O" with "A" here, "3" with "A" for the TS queue, and "Q"
// with a space for the COBOL print file. The record length comes from {lrecl}, whereas the TS
// queue picks between two conditional rows with the same two values. As in the other heads, the
// return code stands last to receive the status conditions.
constexpr Row kSpoolHead[] = {
    {col(8), "01  QYZSPOOL-QYZPRINT-CONTROL SYNCHRONIZED."},
    {col(12), "02  QYZSPOOL-QYZPRINT-COMMON."},
    {col(14), "05  QYZSPL-ID             PIC X(8)"},
    {col(40), "VALUE \"UXRFHFCB\"."},
    {col(14), "05  QYZSPOOL-QYZPRINT-NAME PIC X(8)"},
    {col(40), "VALUE \"QYZPRINT\"."},
    {col(14), "05  QYZSPOOL-QYZPRINT-PROGRAM PIC X(8)"},
    {col(40), "VALUE {program}."},
    {col(14), "05  QYZSPOOL-QYZPRINT-ATTRIBUTES."},
    {col(16), "10  QYZSPOOL-LINES-PER-PAGE PIC S9(8) {comp}"},
    {col(40), "VALUE +66."},
    {col(16), "10  FILLER              PIC S9(8) {comp}"},
    {col(40), "VALUE ZERO."},
    {col(16), "10  QYZSPOOL-QYZPRINT-ACC-METH PIC X(1)"},
    {col(40), "VALUE \"O\"."},
    {col(18), "88  QYZSPOOL-QYZPRINT-SPOOL VALUE \"O\"."},
    {col(16), "10  QYZSPOOL-QYZPRINT-RECFM PIC X(1)"},
    {col(40), "VALUE \"V\"."},
    {col(18), "88  QYZSPOOL-QYZPRINT-FIXED VALUE \"F\"."},
    {col(18), "88  QYZSPOOL-QYZPRINT-VARIABLE VALUE \"V\"."},
    {col(16), "10  QYZSPOOL-QYZPRINT-IOAPI PIC X(1)"},
    {col(40), "VALUE \"A\"."},
    {col(18), "88  QYZSPOOL-QYZPRINT-RS    VALUE \"A\"."},
    {col(16), "10  FILLER              PIC X(1)"},
    {col(40), "VALUE SPACES."},
    {col(16), "10  QYZSPOOL-QYZPRINT-LRECL PIC S9(8) {comp}"},
    {col(40), "VALUE {lrecl}."},
    {col(14), "05  QYZSPOOL-QYZPRINT-OPEN-STATUS PIC X(2)"},
    {col(40), "VALUE \"C \"."},
    {col(16), "88  QYZSPOOL-QYZPRINT-OPEN VALUE \"O \"."},
    {col(16), "88  QYZSPOOL-QYZPRINT-OUTPUT VALUE \"O \"."},
    {col(16), "88  QYZSPOOL-QYZPRINT-CLOSED VALUE \"C \"."},
    {col(14), "05  FILLER              PIC X(2)"},
    {col(40), "VALUE SPACES."},
    {col(12), "02  QYZSPOOL-QYZPRINT-END-COMMON."},
    {col(14), "05  QYZSPOOL-QYZPRINT-OPEN-ID PIC S9(9) {comp}"},
    {col(40), "VALUE +0."},
    {col(14), "05  QYZSPOOL-QYZPRINT-RC  PIC S9(2)."},
};

// Completes the spool block after its conditions and receives the same {dest} literal as the TS
// queue's tail, so both blocks start with one destination.
constexpr Row kSpoolTail[] = {
    {col(14), "05  FILLER                PIC X(2)"},
    {col(40), "VALUE SPACES."},
    {col(14), "05  QYZSPOOL-QYZPRINT-FIB-PTR      USAGE POINTER"},
    {col(49), "VALUE NULL."},
    {col(14), "05  QYZSPOOL-QYZPRINT-LOC-DEST."},
    {col(16), "10  QYZSPOOL-QYZPRINT-QYZLOC     PIC X(8)"},
    {col(49), "VALUE SPACES."},
    {col(16), "10  QYZSPOOL-QYZPRINT-QYZDEST    PIC X(65)"},
    {col(49), "VALUE {dest}."},
    {col(16), "10  QYZSPOOL-QYZPRINT-SOFT-OPEN  PIC S9(4) {comp}"},
    {col(49), "VALUE ZERO."},
};

// RXMDS: the command that overrides the print file's printer file when the application changes
// its print destination; the initialisation section fills in the old and the new printer file.
// Its five parts make up the 69 bytes of CL-CMD-PRTF-LEN.
constexpr Row kPrinterFileOverride[] = {
    {col(0), ""},
    {col(8), "01  CL-CMD-PRTF."},
    {col(12), "05  CL-CMD-PRTF-DATA."},
    {col(16), "10  CL-CMD-OVRPRTF PIC X(8) VALUE \"OVRPRTF \"."},
    {col(16), "10  CL-CMD-OLDPRTF PIC X(11)."},
    {col(16), "10  CL-CMD-NEWPRTF PIC X(22)."},
    {col(16), "10  CL-CMD-SPLFNME PIC X(16)"},
    {col(39), "VALUE \"SPLFNAME(*FILE) \"."},
    {col(16), "10  CL-CMD-SECUREP PIC X(12) VALUE \"SECURE(*YES)\"."},
    {col(12), "05  CL-CMD-PRTF-LEN PIC 9(10)V9(5) COMP-3 VALUE 69."},
};

// RXMDS: the print file's block, named by its printer file.
constexpr Row kRxmdsPrintFileNames[] = {
    {col(8), "01  QYZFILE-QYZPRINT-CONTROL."},
    {col(12), "02  QYZFILE-QYZPRINT-COMMON."},
    {col(14), "05  QYZFCB-ID             PIC X(8)"},
    {col(40), "VALUE \"UXRFHFCB\"."},
    {col(14), "05  QYZFILE-QYZPRINT-NAME PIC X(10)"},
    {col(40), "VALUE {printer}."},
    {col(14), "05  QYZFILE-QYZPRINT-PROGRAM PIC X(10)"},
    {col(40), "VALUE {program}."},
};
// Stands between the shared attributes and the shared open status. The usage is written out as
// COMP-4 here and does not follow {comp}, so a change of the usage word leaves these two items
// alone.
constexpr Row kRxmdsPrintFileFillers[] = {
    {col(14), "05  FILLER                       PIC 9(9) COMP-4."},
    {col(14), "05  FILLER                       PIC 9(9) COMP-4."},
};
// A table of one row, because the RXMDS block has neither the filler nor the END-COMMON group that
// kPrintFileEndCommon brings with the same item. It must come directly before kStatusConditions,
// or the conditions would attach to another item.
constexpr Row kRxmdsPrintFileStatus[] = {
    {col(14), "05  QYZSTA-QYZPRINT-RC    PIC S9(2)."},
};

// Repeats the printer file in two 65-byte destination fields; with the name at the top of the
// block it is filled in three times, and the three have to agree at the start. The return code
// here is a second, unsigned one beside QYZSTA-QYZPRINT-RC. The EXT group holds the last line
// printed, the line counter and the current position within this block, where the non-workstation
// form of the general writer keeps such items in the external XCB.
constexpr Row kRxmdsPrintFileTail[] = {
    {col(14), "05  QYZFILE-QYZPRINT-RC          PIC 99."},
    {col(16), "88  QYZFILE-QYZPRINT-ERR       VALUES"},
    {col(46), "01 THRU 99."},
    {col(14), "05  FILLER                       PIC X(2)."},
    {col(14), "05  FILLER                     PIC X(8)."},
    {col(14), "05  QYZFILE-QYZPRINT-QYZDESTP-FLD"},
    {col(47), "PIC X(65)"},
    {col(47), "VALUE"},
    {col(47), "{printer}."},
    {col(14), "05  FILLER                       PIC X(8)."},
    {col(14), "05  QYZFILE-QYZPRINT-QYZDESTP"},
    {col(47), "PIC X(65)"},
    {col(47), "VALUE"},
    {col(47), "{printer}."},
    {col(14), "05  FILLER                       PIC X(22)."},
    {col(14), "05  QYZFILE-QYZPRINT-REQUEST     PIC X(8)."},
    {col(0), ""},
    {col(12), "02  QYZFILE-QYZPRINT-EXT."},
    {col(14), "05  QYZFILE-QYZPRINT-OPEN-ID PIC S9(9) {comp}"},
    {col(40), "VALUE +0."},
    {col(14), "05  QYZFILE-LAST-LINE-PRINTED    PIC S9(9) {comp}."},
    {col(14), "05  QYZFILE-QYZPRINT-LL          PIC 9(8) {comp}."},
    {col(14), "05  QYZFILE-QYZPRINT-CURRENT     PIC X(18)."},
};

// The one place where the task's group pointer is tested. The predicates and both writers go
// through it, so a missing group is reported with the member's name wherever it is first needed.
const Gex_MapGroup& groupOf(const Task_GenMapGroup& task) {
    // internalError must not come back here, since the return statement dereferences the pointer.
    if (task.pMapGroup == nullptr)
        internalError(module, __LINE__, "No map group for the mapping program of " + task.memberName);
    return *task.pMapGroup;
}

// The system name of the file QYZPRINT of the Control record's file list; empty without one.
AString printFileSystemName() {
    // A missing entry and an entry with a blank name look alike to the callers: both lead to their
    // default name.
    const Gex_File* file = Gex_File::find(kPrintFile);
    return file == nullptr ? AString() : file->systemName;
}

// A name of the Control record's print-file entry enters the ASSIGN clause as part of one COBOL
// word: letters, digits and hyphens only.
bool formsCobolWord(const std::string& text) {
    // The loop below would accept an empty text, as it finds no wrong character in it, so the
    // empty case is refused first.
    if (text.empty()) return false;
    // The ranges are spelled out so that the result does not depend on the locale: an accented
    // letter, a period or a slash is refused, while PRT-01 passes.
    for (const char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

// A block: its parts in order, each part's rows filled and chosen by the conditions.
void writeBlock(std::initializer_list<std::span<const Row>> parts, std::span<const Fill> fills,
                std::uint32_t conditions) {
    // The same fills go to every part, including parts with no placeholder at all, such as the
    // status conditions. The order of the parts is the order of the COBOL items, and therefore the
    // layout in storage.
    for (const std::span<const Row> part : parts) writeRows(module, part, fills, conditions);
}

// The values the rows of every block fill in: the usage word, the program's name and the record
// length of its print lines.
std::vector<Fill> blockFills(const Task_GenMapGroup& task, const Gex_MapGroup& group) {
    // The program name is quoted here because the rows write VALUE {program} without quotation
    // marks of their own. The record length is a signed numeric literal, +650 when the group has a
    // DBCS device and +133 otherwise; it has to stay equal to the two conditional rows of the TS
    // queue.
    return {{"comp", taskSet.strComp},
            {"program", quotedLiteral(task.mspName(), '"')},
            {"lrecl", group.hasDbcsDevice ? "+650" : "+133"}};
}
}  // namespace

namespace print_control_blocks {

bool hasPrintFileBlock(const Task_GenMapGroup& task) {
    // A workstation target gets the block even when sequential output is switched off; elsewhere
    // the option decides. A group without print maps and the message-queue form get none on any
    // target.
    return groupOf(task).hasPrintMaps && task.mspKind() != MspMessageQueue &&
           (taskSet.ctlView().genMspSeq() != 0 || runTarget().workstation);
}

// Also decides whether the program keeps its line-count table, so a change here reaches further
// than the two LSQF blocks.
bool hasLsqfBlock(const Task_GenMapGroup& task) {
    return groupOf(task).hasPrintMaps && task.mspKind() != MspMessageQueue && taskSet.ctlView().genMspLsqf() != 0 &&
           !runTarget().midrange;
}

bool hasSequentialServicesBlock(const Task_GenMapGroup& task) {
    // Narrower than the print file's test in two ways: a workstation target does not replace the
    // option, and a midrange target is excluded. With the option off, a workstation program has
    // the print file block without this one; with it on, a target outside the midrange has both.
    return groupOf(task).hasPrintMaps && task.mspKind() != MspMessageQueue && taskSet.ctlView().genMspSeq() != 0 &&
           !runTarget().midrange;
}

// Gives the unquoted destination; the writer turns it into a literal before filling {dest}.
AString destinationName() {
    AString name = printFileSystemName();
    // Without a system name the default depends on the target: the four-character QYZP on a
    // monitor, QYZPRINT elsewhere. Both are far below the limit, so they skip the length check.
    if (name.str().empty()) return runTarget().monitor ? "QYZP" : "QYZPRINT";
    // A name of 65 characters still passes and one of 66 is an error, since the literal would be
    // longer than its PIC X(65) item.
    if (name.str().size() > kDestinationLength)
        internalError(module, __LINE__,
                      "File " + kPrintFile + " has a system name longer than the 65 characters of its destination: " + name);
    return name;
}

// Returns the value unchanged, so a caller can use the check inside an expression or, as
// printerFileName does, call it for the check alone. The second argument names the attribute in
// the error text.
AString checkedAssignName(const AString& value, const char* what) {
    if (!formsCobolWord(value.str()))
        internalError(module, __LINE__,
                      "File " + kPrintFile + " has a " + what + " that cannot stand in the mapping program's ASSIGN clause: " +
                          value);
    return value;
}

// Supplies {printer} for the RXMDS block. A usable system name is returned as it stands, with no
// change of case or padding.
AString printerFileName() {
    const AString name = printFileSystemName();
    // Compares the prefix, not the whole name: QYZPRINT and QYZPRINT2 both give QJXVPRNT. A name
    // shorter than the prefix, such as QYZ, yields a shorter substring, does not match and goes on
    // to the checks.
    if (name.str().empty() || name.str().substr(0, kPrintFile.str().size()) == kPrintFile.str()) return "QJXVPRNT";
    // Runs before the length test, so a long name with a wrong character is reported for the
    // character.
    checkedAssignName(name, "system name");
    // Ten characters pass and eleven are an error.
    if (name.str().size() > kPrinterFileLength)
        internalError(module, __LINE__,
                      "File " + kPrintFile + " has a system name longer than the 10 characters of a printer file: " + name);
    return name;
}

}  // namespace print_control_blocks

// Writes the blocks in a fixed order under one set of fills and conditions. Each block is tested
// on its own, so several kinds of destination can stand in the same program and be chosen between
// at run time.
void Task_GenMapGroup::genMspFileControlBlocks() const {
    ZQN_TRACE(module, 1) << "Entering Task_GenMapGroup::genMspFileControlBlocks()" << std::endl;
    const Gex_MapGroup& group = groupOf(*this);
    // A group without print maps gets no block at all, not even on a host monitor. At the other
    // extreme, a batch-file program for a host monitor that is neither workstation nor midrange,
    // with both options on, gets seven: print file, external XCB, sequential services, LSQF XCB,
    // LSQF file, TS queue and spool.
    if (group.hasPrintMaps) {
        const bool messageQueue = mspKind() == MspMessageQueue;
        const bool printFile = print_control_blocks::hasPrintFileBlock(*this);
        // Depends on the target alone; unlike the tests for the print file, it looks at neither
        // the options nor the form of the program.
        const bool hostQueues = runTarget().hostMonitor;
        // Begins with the values common to the blocks. The destination is added below under a
        // condition because its lookup can end in an error: an overlong system name should not
        // stop a program whose blocks have no place for it.
        std::vector<Fill> fills = blockFills(*this, group);
        // The destination is looked up only for the blocks that hold it.
        if ((printFile && runTarget().workstation) || print_control_blocks::hasSequentialServicesBlock(*this) ||
            hostQueues)
            fills.push_back({"dest", quotedLiteral(print_control_blocks::destinationName(), '"')});
        // Sets the fact when the group has a DBCS device. In this writer only the two
        // record-length rows of the TS queue depend on it.
        const std::uint32_t conditions = factIf(group.hasDbcsDevice, kLongLines);
        // Takes the call site as a parameter so that the heading is recorded under the line of the
        // call and not under a line in the lambda. It captures the fills by reference, so they
        // must be complete before the first call.
        const auto block = [&](unsigned long site, unsigned long comment,
                               std::initializer_list<std::span<const Row>> parts) {
            sectionHead(module, site, comment);
            writeBlock(parts, fills, conditions);
        };

        // For this form the tests for the print file, the sequential services and the LSQF file
        // are all false, which leaves this block as the main one.
        if (messageQueue) block(__LINE__, kMessageQueueComment, {kMessageQueueBlock});
        if (printFile) {
            if (runTarget().workstation) {
                // The conditions come directly after kPrintFileEndCommon, whose last row is the
                // return code, and before the tail, which opens new items.
                block(__LINE__, kPrintFileComment,
                      {kPrintFileNames, kPrintFileAttributes, kPrintFileOpenStatus, kPrintFileEndCommon,
                       kStatusConditions, kPrintFileTail});
            } else {
                block(__LINE__, kPrintFileComment,
                      {kPrintFileNames, kPrintFileAttributes, kPrintFileOpenStatus, kPrintFileEndCommon,
                       kStatusConditions});
                // A separate 01 item, since EXTERNAL applies to a whole record; the block above
                // stays local to the program and keeps its initial values.
                block(__LINE__, kExternalXcbComment, {kExternalXcb});
            }
        }
        // Also on DKWTXMR, whose dynamic sequential sections use it as everywhere else.
        if (print_control_blocks::hasSequentialServicesBlock(*this))
            block(__LINE__, kSequentialServicesComment,
                  {kSequentialServicesHead, kStatusConditions, kSequentialServicesTail});
        // The predicate already excludes midrange targets and the message-queue form, so neither
        // is tested again here.
        if (print_control_blocks::hasLsqfBlock(*this)) {
            block(__LINE__, kLsqfXcbComment, {kLsqfXcb});
            block(__LINE__, kLsqfComment, {kLsqfBlock});
        }
        if (hostQueues) {
            // Head, conditions and tail form one record. The conditions reuse the names found in
            // the other blocks, so COBOL code that refers to them has to qualify them by their
            // block or return code.
            block(__LINE__, kTsQueueComment, {kTsQueueHead, kStatusConditions, kTsQueueTail});
            block(__LINE__, kSpoolComment, {kSpoolHead, kStatusConditions, kSpoolTail});
        }
    }
    ZQN_TRACE(module, 1) << "Leaving Task_GenMapGroup::genMspFileControlBlocks()" << std::endl;
}

// The RXMDS counterpart of the writer above. It has the print file as its only destination, so it
// needs neither {dest} nor the predicates for the other blocks.
void Task_GenMapGroup::genMspFileControlBlocksRxm() const {
    ZQN_TRACE(module, 1) << "Entering Task_GenMapGroup::genMspFileControlBlocksRxm()" << std::endl;
    // Comes before the printer file is looked up, so a program without the block cannot fail on an
    // unsuitable system name. The predicate also covers groups without print maps.
    if (!print_control_blocks::hasPrintFileBlock(*this)) return;
    std::vector<Fill> fills = blockFills(*this, groupOf(*this));
    // Quoted here because the rows hold the bare placeholder, in the name and in both destination
    // fields.
    fills.push_back({"printer", quotedLiteral(print_control_blocks::printerFileName(), '"')});
    // Written ahead of the section heading, as a record of its own. Its rows contain no
    // placeholder, so the fills have no effect on it.
    writeRows(module, kPrinterFileOverride, fills);
    sectionHead(module, __LINE__, kPrintFileComment);
    // The shared tables are interleaved with the RXMDS ones: the fillers go between attributes and
    // open status, and the return code goes right before its conditions. The conditions argument
    // is 0 because none of these rows is conditional; the record length arrives through {lrecl},
    // so a DBCS group still gets +650.
    writeBlock({kRxmdsPrintFileNames, kPrintFileAttributes, kRxmdsPrintFileFillers, kPrintFileOpenStatus,
                kRxmdsPrintFileStatus, kStatusConditions, kRxmdsPrintFileTail},
               fills, 0);
}
