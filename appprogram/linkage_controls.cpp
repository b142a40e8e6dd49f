// The control items of the linkage section that the program writes itself: the areas the
// transaction monitor, the hierarchical manager and the run-time services hand to the program
// (communication area, I/O areas, PCB, map area, error structures, pointers, traceback tables).
// genProgram decides whether a program gets each of them; the writers here give the lines.
#include "appprogram/fixed_sections.h"
#include "driver/tasks.h"
#include "model/application.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/task_set.h"

namespace {
// Writes COBOL linkage section items as fixed rows of text. The writers append to one shared
// module, reached through this reference, so the order in which they are called is the order of
// the items in the generated program. Being const guards only the task object: each call still
// adds lines to the program. Most writers put out the same rows each time; the communication area
// also depends on the application being written and on the task settings, and the I/O area on the
// application. The layouts overlay storage that the program is handed, so their lengths and
// offsets matter more than their names.
Module& module = programUnit;

// The copybooks that the QDBVS error structures describe, by the number of their comments.
constexpr unsigned long kCopyMapNames = 96, kCopyMapMessageInput = 97, kCopyErrorMessages = 98;
// Used directly by genCommArea, which writes this copybook's COPY statement itself because it
// needs a REPLACING phrase; the three numbers above go through genRunTimeCopy instead.
constexpr unsigned long kCopyLinkageRunTimeServices = 93;
}  // namespace

// The COPY statement is complete on one line, with its period and no replacing phrase, unlike the
// one that genCommArea writes.
void Task_GenAppl::genLinkageRunTimeCopy() const {
    emptyLine(module, __LINE__);
    codeLine(module, __LINE__, col(11), "COPY JXVRHRTS.");
}

// The three views of the area must stay equally long. The mapped view is 1 + 8 + 1 + 32753 = 32763
// bytes; the pointer view is 8190 four-byte pointers, 32760 bytes, plus 3 reserved bytes, again
// 32763. Changing a field in one view means adjusting that view's last item.
void Task_GenAppl::genCommArea() const {
    const Gex_Appl& appl = applInWriting();
    writeRows(module, {{col(8), "01  KQFCOMMAREA."},
                                 {col(12), "05  QYZCOMMAREA             ", "PIC X(32763)."},
                                 {col(12), "05  QYZCOMMAREA-MAPPED REDEFINES QYZCOMMAREA."},
                                 {col(14), "10  QYZCOMMAREA-SSM-STATUS ", "PIC X."},
                                 {col(14), "10  QYZCOMMAREA-MAP-NAME   ", "PIC X(8)."},
                                 {col(14), "10  QYZCOMMAREA-RESERVED-0 ", "PIC X."},
                                 {col(14), "10  QYZCOMMAREA-USER-AREA  ", "PIC X(32753)."},
                                 {col(12), "05  QYZCOMMAREA-POINTERS REDEFINES QYZCOMMAREA."},
                                 {col(14), "10  QYZCOMMAREA-PTR USAGE IS POINTER"},
                                 {col(36), "OCCURS 8190 TIMES."},
                                 {col(14), "10  QYZCOMMAREA-PTR-RSVD   ", "PIC X(3)."}});
    // A separate 01 item, not another view of the area above. It takes 1 + 3 + 4 + 4 = 12 bytes.
    // The return code is three bytes packed, and its redefinition covers the same three with one
    // filler byte and a two-byte binary number.
    if (appl.hasRemoteCall) {
        // What a remote program returns to its caller through the communication area.
        writeRows(module, {{col(8), "01  QYZCOMMAREA-REMOTE-RETURN."},
                                     {col(12), "10  QYZCOMMAREA-REMOTE-RETURN-FORM    PIC S9(1) COMP-3."},
                                     {col(14), "88  QYZCOMMAREA-REMOTE-FORM         VALUE 1."},
                                     {col(12), "10  QYZCOMMAREA-REMOTE-RETURN-CODE    PIC S9(4) COMP-3."},
                                     {col(12), "10  QYZCOMMAREA-REMOTE-RETURN-DECI    REDEFINES"},
                                     {col(16), "QYZCOMMAREA-REMOTE-RETURN-CODE."},
                                     {col(14), "15 FILLER                           PIC X."},
                                     {col(14), "15 QYZCOMMAREA-REMOTE-RETURN-DEC    PIC S9(4) COMP."},
                                     {col(12), "10  QYZCOMMAREA-REMOTE-RETURN-DATE    PIC S9(6) COMP-3."},
                                     {col(12), "10  QYZCOMMAREA-REMOTE-RETURN-TIME    PIC S9(6) COMP-3."}});
    }
    // The copybook declares its block EXTERNAL, which an item of the linkage section cannot be;
    // on DKWTXMR the phrase also makes its binary items COMP-5.
    emptyLine(module, __LINE__);
    // The comment line has to be ended before the COPY statement starts, or the two would share a
    // line.
    gen.Comment(module, __LINE__, kCopyLinkageRunTimeServices);
    gen.endLine();
    // This line and the next two form a single COPY statement, so there is no period until the
    // last of them.
    codeLine(module, __LINE__, col(12), "COPY UXRRHRTS");
    // A setting that isn't empty takes the place of the word REPLACING itself, so it must bring
    // that word along; the replacement pair on the next line is added in both cases.
    codeLine(module, __LINE__, col(17), taskSet.strRepl.empty() ? AString(" REPLACING") : taskSet.strRepl);
    // Only EXTERNAL is dropped; SYNCHRONIZED stays, so the alignment of the copied items is kept.
    // The pseudo-text has to match the copybook's words in this order, or nothing is replaced.
    codeLine(module, __LINE__, col(17), "==SYNCHRONIZED EXTERNAL== BY ==SYNCHRONIZED==.");
}

// The plain 32767-byte area is written for every caller; the header view is added only when the
// condition below holds.
void Task_GenAppl::genCtlIoArea() const {
    const Gex_Appl& appl = applInWriting();
    writeRows(module, {{col(8), "01  QYZCTL-IO-AREA."},
                                 {col(12), "05  QYZCTL-IO-DATA          ", "PIC X(32767)."}});
    // A batch message program that scans the I/O PCB with recovery reads the message's header
    // fields, whatever the program kind.
    if (!scansIoPcbWithRecovery(appl)) return;
    // The view fills the area exactly: two binary halfwords, 2 + 2, then 8 for the transaction
    // code and 32755 of filler make 32767. The code therefore starts at offset 4. A field added
    // here must be taken out of the filler.
    writeRows(module, {{col(12), "05  FILLER REDEFINES QYZCTL-IO-DATA."},
                                 {col(14), "10  QYZCTL-IO-LL          ", "PIC S9(4) ", ClauseEnd::binary},
                                 {col(14), "10  QYZCTL-IO-ZZ          ", "PIC S9(4) ", ClauseEnd::binary},
                                 {col(14), "10  QYZCTL-IO-TRANCODE    ", "PIC X(8)."},
                                 {col(14), "10  FILLER                ", "PIC X(32755)."},
                                 {col(0), ""}});
}

// The program reads the monitor's own control block through this item, so position is what counts:
// the status code is at offset 10, after 8 + 2 bytes, and the message number at 20, after two
// packed fields of four bytes each. The whole item is 40 bytes.
void Task_GenAppl::genCtlPcb() const {
    writeRows(module, {{col(8), "01  QYZCTL-PCB."},
                                 {col(12), "05  QYZCTL-PCB-LTERM        ", "PIC X(8)."},
                                 {col(12), "05  FILLER                  ", "PIC X(2)."},
                                 {col(12), "05  QYZCTL-PCB-STC          ", "PIC X(2)."},
                                 {col(12), "05  QYZCTL-PCB-DATE         ", "PIC S9(7) COMP-3."},
                                 {col(12), "05  QYZCTL-PCB-TIME         ", "PIC S9(7) COMP-3."},
                                 {col(12), "05  QYZCTL-PCB-MSGNO        ", "PIC S9(9) ", ClauseEnd::binary},
                                 {col(12), "05  QYZCTL-PCB-MODNAME      ", "PIC X(8)."},
                                 {col(12), "05  QYZCTL-PCB-USER         ", "PIC X(8)."}});
}

// The length is at offset 8 and the data begins at offset 12. The one-byte data item only marks
// where the data starts; a linkage item reserves no storage of its own.
void Task_GenAppl::genCtlMapArea() const {
    writeRows(module, {{col(8), "01  QYZCTL-MAP-AREA."},
                                 {col(12), "05  FILLER                  ", "PIC X(8)."},
                                 {col(12), "05  QYZCTL-MAP-LEN          ", "PIC S9(9) ", ClauseEnd::binary},
                                 {col(12), "05  QYZCTL-MAP-DATA         ", "PIC X(1)."}});
}

// Both structures have the same shape, a pointer followed by 78 bytes of text, so with four-byte
// pointers the text starts at offset 4.
void Task_GenAppl::genQdbErrorStructures() const {
    writeRows(module, {{col(8), "01  QYZCTL-ERR-DATA-STRUCT."},
                                 {col(12), "05  QYZCTL-ERR-DATA-NEXT    ", "USAGE IS POINTER."},
                                 {col(12), "05  QYZCTL-ERR-DATA-MSG     ", "PIC X(78)."},
                                 {col(8), "01  QYZCTL-ERR-TEST-STRUCT."},
                                 {col(12), "05  QYZCTL-ERR-TEST-NEXT    ", "USAGE IS POINTER."},
                                 {col(12), "05  QYZCTL-ERR-TEST-MSG     ", "PIC X(78)."}});
    // The copybooks come after both groups are finished, as each row above belongs to the 01 item
    // last opened.
    genRunTimeCopy(kCopyMapNames);
    genRunTimeCopy(kCopyMapMessageInput);
    genRunTimeCopy(kCopyErrorMessages);
}

// As a linkage item, the pointer has no storage until the program gives it an address, so it must
// be addressed before its value is used.
void Task_GenAppl::genRedirectPointer() const {
    writeRows(module, {{col(8), "01  QYZWRK-REDIRECT-PTR         USAGE IS POINTER."}});
}

void Task_GenAppl::genMainRtsParm() const {
    writeRows(module, {{col(8), "01  QYZMAIN-RTS-PARM        USAGE IS POINTER."}});
}

// The data item spans the whole group, 32767 bytes, four more than the communication area's 32763.
void Task_GenAppl::genDxfrSaveArea() const {
    writeRows(module, {{col(8), "01  QYZCTL-DXFR-SAVE-AREA."},
                                 {col(12), "05  QYZCTL-DXFR-SAVE-DATA   ", "PIC X(32767)."}});
}

// The two tables are laid out alike, and a change to one header belongs in the other too. A header
// is 8 + 4 + 8 + 4 + 4 = 28 bytes, with four-byte entries after it: a count of 10 gives 28 + 40 =
// 68 bytes. The count sits in the table's own header and sets its length, so it must hold 1 to
// 999999 before the entries are used. The entry rows end with binaryOpen because their clause runs
// on to OCCURS and DEPENDING ON, where the period is.
void Task_GenAppl::genTracebackTables() const {
    writeRows(module, {{col(8), "01  QYZTRACEBACK-TABLE."},
                                 {col(12), "05  QYZTRACEBACK-HEADER."},
                                 {col(14), "10  QYZTRACEBACK-ID       ", "PIC X(8)."},
                                 {col(14), "10  QYZTRACEBACK-TABLE-LL ", "PIC S9(9) ", ClauseEnd::binary},
                                 {col(14), "10  QYZTRACEBACK-HANDLE   ", "PIC X(8)."},
                                 {col(14), "10  QYZTRACEBACK-PTR      ", "PIC S9(9) ", ClauseEnd::binary},
                                 {col(14), "10  QYZTRACEBACK-MAX-ENTRIES ", "PIC S9(9) ", ClauseEnd::binary},
                                 {col(12), "05  QYZTRACEBACK-ENTRIES."},
                                 {col(14), "10  QYZTRACEBACK-ENTRY    ", "PIC S9(9) ", ClauseEnd::binaryOpen},
                                 {col(38), "", "OCCURS 1 TO 999999 TIMES"},
                                 {col(34), "DEPENDING ON QYZTRACEBACK-MAX-ENTRIES."},
                                 {col(8), "01  QYZTBKSAVE-TABLE."},
                                 {col(12), "05  QYZTBKSAVE-HEADER."},
                                 {col(14), "10  QYZTBKSAVE-ID         ", "PIC X(8)."},
                                 {col(14), "10  QYZTBKSAVE-TABLE-LL   ", "PIC S9(9) ", ClauseEnd::binary},
                                 {col(14), "10  QYZTBKSAVE-HANDLE     ", "PIC X(8)."},
                                 {col(14), "10  QYZTBKSAVE-PTR        ", "PIC S9(9) ", ClauseEnd::binary},
                                 {col(14), "10  QYZTBKSAVE-MAX-ENTRIES ", "PIC S9(9) ", ClauseEnd::binary},
                                 {col(12), "05  QYZTBKSAVE-ENTRIES."},
                                 {col(14), "10  QYZTBKSAVE-ENTRY      ", "PIC S9(9) ", ClauseEnd::binaryOpen},
                                 {col(36), "", "OCCURS 1 TO 999999 TIMES"},
                                 {col(34), "DEPENDING ON QYZTBKSAVE-MAX-ENTRIES."}});
}

// An elementary item with no fields beneath it, so the program can refer to it only as a whole or
// by reference modification.
void Task_GenAppl::genLinkageWorkItem() const {
    writeRows(module, {{col(8), "01  QYZWRK-LINKAGE-ITEM         PIC X(32767)."}});
}
