// The control items of the linkage section that the program writes itself: the areas the
// transaction monitor, the hierarchical manager and the run-time services hand to the program
// (communication area, I/O areas, PCB, map area, error structures, pointers, traceback tables).
// genProgram decides whether a program gets each of them; the writers here give the lines.
#include "appprogram/program_unit.h"
#include "driver/task_set.h"
#include "driver/tasks.h"
#include "model/application.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"

namespace {
Module& module = programUnit;

// The copybooks that the QDBVS error structures describe, by the number of their comments.
constexpr unsigned long kCopyMapNames = 96, kCopyMapMessageInput = 97, kCopyErrorMessages = 98;
constexpr unsigned long kCopyLinkageRunTimeServices = 93;

const Gex_Appl& applOf(const Gex_Appl* appl, int site, const char* writer) {
    if (appl == nullptr) internalError(module, site, AString("Task_GenAppl::") + writer + "() without an application");
    return *appl;
}
}  // namespace

void Task_GenAppl::genLinkageRunTimeCopy() const {
    programEmptyLine(__LINE__);
    programLine(__LINE__, 11, "COPY JXVRHRTS.");
}

void Task_GenAppl::genCommArea() const {
    const Gex_Appl& appl = applOf(pAppl, 20, "genCommArea");
    programRows(module, __LINE__, {
                              {8, "01  KQFCOMMAREA."},
                              {12, "05  QYZCOMMAREA", 13, "", "PIC X(32763)."},
                              {12, "05  QYZCOMMAREA-MAPPED REDEFINES QYZCOMMAREA."},
                              {14, "10  QYZCOMMAREA-SSM-STATUS ", 0, "", "PIC X."},
                              {14, "10  QYZCOMMAREA-MAP-NAME   ", 0, "", "PIC X(8)."},
                              {14, "10  QYZCOMMAREA-RESERVED-0 ", 0, "", "PIC X."},
                              {14, "10  QYZCOMMAREA-USER-AREA  ", 0, "", "PIC X(32753)."},
                              {12, "05  QYZCOMMAREA-POINTERS REDEFINES QYZCOMMAREA."},
                              {14, "10  QYZCOMMAREA-PTR USAGE IS POINTER"},
                              {36, "OCCURS 8190 TIMES."},
                              {14, "10  QYZCOMMAREA-PTR-RSVD   ", 0, "", "PIC X(3)."},
                          });
    if (appl.hasRemoteCall) {
        // What a remote program returns to its caller through the communication area.
        programRows(module, __LINE__, {
                                  {8, "01  QYZCOMMAREA-REMOTE-RETURN."},
                                  {12, "10  QYZCOMMAREA-REMOTE-RETURN-FORM", 4, "PIC S9(1) COMP-3."},
                                  {14, "88  QYZCOMMAREA-REMOTE-FORM", 9, "VALUE 1."},
                                  {12, "10  QYZCOMMAREA-REMOTE-RETURN-CODE", 4, "PIC S9(4) COMP-3."},
                                  {12, "10  QYZCOMMAREA-REMOTE-RETURN-DECI", 4, "REDEFINES"},
                                  {16, "QYZCOMMAREA-REMOTE-RETURN-CODE."},
                                  {14, "15 FILLER", 27, "PIC X."},
                                  {14, "15 QYZCOMMAREA-REMOTE-RETURN-DEC", 4, "PIC S9(4) COMP."},
                                  {12, "10  QYZCOMMAREA-REMOTE-RETURN-DATE", 4, "PIC S9(6) COMP-3."},
                                  {12, "10  QYZCOMMAREA-REMOTE-RETURN-TIME", 4, "PIC S9(6) COMP-3."},
                              });
    }
    // The copybook declares its block EXTERNAL, which an item of the linkage section cannot be;
    // on DKWTXMR the phrase also makes its binary items COMP-5.
    programEmptyLine(__LINE__);
    gen.Comment(module, __LINE__, kCopyLinkageRunTimeServices);
    gen.endLine();
    programLine(__LINE__, 12, "COPY UXRRHRTS");
    programLine(__LINE__, 17, taskSet.strRepl.empty() ? AString(" REPLACING") : taskSet.strRepl);
    programLine(__LINE__, 17, "==SYNCHRONIZED EXTERNAL== BY ==SYNCHRONIZED==.");
}

void Task_GenAppl::genCtlIoArea() const {
    const Gex_Appl& appl = applOf(pAppl, 21, "genCtlIoArea");
    programRows(module, __LINE__, {
                              {8, "01  QYZCTL-IO-AREA."},
                              {12, "05  QYZCTL-IO-DATA", 10, "", "PIC X(32767)."},
                          });
    // A batch message program that scans the I/O PCB with recovery reads the message's header
    // fields, whatever the program kind.
    if (!scansIoPcbWithRecovery(appl)) return;
    programRows(module, __LINE__, {
                              {12, "05  FILLER REDEFINES QYZCTL-IO-DATA."},
                              {14, "10  QYZCTL-IO-LL", 10, "", "PIC S9(4) ", true},
                              {14, "10  QYZCTL-IO-ZZ", 10, "", "PIC S9(4) ", true},
                              {14, "10  QYZCTL-IO-TRANCODE", 4, "", "PIC X(8)."},
                              {14, "10  FILLER", 16, "", "PIC X(32755)."},
                              {0, ""},
                          });
}

void Task_GenAppl::genCtlPcb() const {
    programRows(module, __LINE__, {
                              {8, "01  QYZCTL-PCB."},
                              {12, "05  QYZCTL-PCB-LTERM", 8, "", "PIC X(8)."},
                              {12, "05  FILLER", 18, "", "PIC X(2)."},
                              {12, "05  QYZCTL-PCB-STC", 10, "", "PIC X(2)."},
                              {12, "05  QYZCTL-PCB-DATE", 9, "", "PIC S9(7) COMP-3."},
                              {12, "05  QYZCTL-PCB-TIME", 9, "", "PIC S9(7) COMP-3."},
                              {12, "05  QYZCTL-PCB-MSGNO", 8, "", "PIC S9(9) ", true},
                              {12, "05  QYZCTL-PCB-MODNAME", 6, "", "PIC X(8)."},
                              {12, "05  QYZCTL-PCB-USER", 9, "", "PIC X(8)."},
                          });
}

void Task_GenAppl::genCtlMapArea() const {
    programRows(module, __LINE__, {
                              {8, "01  QYZCTL-MAP-AREA."},
                              {12, "05  FILLER", 18, "", "PIC X(8)."},
                              {12, "05  QYZCTL-MAP-LEN", 10, "", "PIC S9(9) ", true},
                              {12, "05  QYZCTL-MAP-DATA", 9, "", "PIC X(1)."},
                          });
}

void Task_GenAppl::genQdbErrorStructures() const {
    programRows(module, __LINE__, {
                              {8, "01  QYZCTL-ERR-DATA-STRUCT."},
                              {12, "05  QYZCTL-ERR-DATA-NEXT", 4, "", "USAGE IS POINTER."},
                              {12, "05  QYZCTL-ERR-DATA-MSG", 5, "", "PIC X(78)."},
                              {8, "01  QYZCTL-ERR-TEST-STRUCT."},
                              {12, "05  QYZCTL-ERR-TEST-NEXT", 4, "", "USAGE IS POINTER."},
                              {12, "05  QYZCTL-ERR-TEST-MSG", 5, "", "PIC X(78)."},
                          });
    genRunTimeCopy(kCopyMapNames);
    genRunTimeCopy(kCopyMapMessageInput);
    genRunTimeCopy(kCopyErrorMessages);
}

void Task_GenAppl::genRedirectPointer() const {
    programRow(module, __LINE__, {8, "01  QYZWRK-REDIRECT-PTR", 9, "USAGE IS POINTER."});
}

void Task_GenAppl::genMainRtsParm() const { programRow(module, __LINE__, {8, "01  QYZMAIN-RTS-PARM", 8, "USAGE IS POINTER."}); }

void Task_GenAppl::genDxfrSaveArea() const {
    programRows(module, __LINE__, {
                              {8, "01  QYZCTL-DXFR-SAVE-AREA."},
                              {12, "05  QYZCTL-DXFR-SAVE-DATA   ", 0, "", "PIC X(32767)."},
                          });
}

void Task_GenAppl::genTracebackTables() const {
    programRows(module, __LINE__, {
                              {8, "01  QYZTRACEBACK-TABLE."},
                              {12, "05  QYZTRACEBACK-HEADER."},
                              {14, "10  QYZTRACEBACK-ID", 7, "", "PIC X(8)."},
                              {14, "10  QYZTRACEBACK-TABLE-LL ", 0, "", "PIC S9(9) ", true},
                              {14, "10  QYZTRACEBACK-HANDLE   ", 0, "", "PIC X(8)."},
                              {14, "10  QYZTRACEBACK-PTR", 6, "", "PIC S9(9) ", true},
                              {14, "10  QYZTRACEBACK-MAX-ENTRIES ", 0, "", "PIC S9(9) ", true},
                              {12, "05  QYZTRACEBACK-ENTRIES."},
                              {14, "10  QYZTRACEBACK-ENTRY", 4, "", "PIC S9(9) ", true, true},
                              {38, "", 0, "", "OCCURS 1 TO 999999 TIMES"},
                              {34, "DEPENDING ON QYZTRACEBACK-MAX-ENTRIES."},
                              {8, "01  QYZTBKSAVE-TABLE."},
                              {12, "05  QYZTBKSAVE-HEADER."},
                              {14, "10  QYZTBKSAVE-ID", 9, "", "PIC X(8)."},
                              {14, "10  QYZTBKSAVE-TABLE-LL   ", 0, "", "PIC S9(9) ", true},
                              {14, "10  QYZTBKSAVE-HANDLE", 5, "", "PIC X(8)."},
                              {14, "10  QYZTBKSAVE-PTR", 8, "", "PIC S9(9) ", true},
                              {14, "10  QYZTBKSAVE-MAX-ENTRIES ", 0, "", "PIC S9(9) ", true},
                              {12, "05  QYZTBKSAVE-ENTRIES."},
                              {14, "10  QYZTBKSAVE-ENTRY", 6, "", "PIC S9(9) ", true, true},
                              {36, "", 0, "", "OCCURS 1 TO 999999 TIMES"},
                              {34, "DEPENDING ON QYZTBKSAVE-MAX-ENTRIES."},
                          });
}

void Task_GenAppl::genLinkageWorkItem() const {
    programRow(module, __LINE__, {8, "01  QYZWRK-LINKAGE-ITEM", 9, "PIC X(32767)."});
}
