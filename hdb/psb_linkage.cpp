// The linkage of a program that reaches the hierarchical database through a PSB: the PSB's
// address list, one COBOL mask per PCB by the PCB's kind and the target (the I/O PCB's first
// where the list holds it), the mask of the special word QYZDLPCB, the run-time HDB areas with
// the function codes on the host monitors, and the PSB control item of a called program that is
// handed its PSB.
#include <span>

#include "driver/tasks.h"
#include "model/psb_address_list.h"
#include "model/psb_scheduling.h"
#include "model/application.h"
#include "model/psb.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/target_profile.h"
#include "services/task_set.h"

namespace {
Module module("ZQNHDLNK", "E0");

constexpr unsigned long kPsbControlComment = 150;

// The blanks between a mask item's name and its clause.
const AString kSixBlanks("      ");

void maskHead(const AString& comment) {
    gen.CommentSeparator(module, __LINE__);
    gen.Comment(module, __LINE__, comment.c_str());
    gen.endLine();
    gen.CommentSeparator(module, __LINE__);
}

void genHdbIoPcbMask() {
    maskHead("QYZPCB-IO-0");
    writeRows(module,
              {{col(8), "01  QYZPCB-0."},
               {col(12), "05  QYZPCB-IO-0."},
               {col(14), "10  QYZPCB-LTERM-0", "PIC X(8)."},
               {col(14), "10  FILLER", "PIC X(2)."},
               {col(14), "10  QYZPCB-STC-0", "PIC X(2)."},
               {col(14), "10  QYZPCB-DATE-0", "PIC S9(7) COMP-3."},
               {col(14), "10  QYZPCB-TIME-0", "PIC S9(7) COMP-3."},
               {col(14), "10  QYZPCB-MSGNO-0", "PIC S9(9) ", ClauseEnd::binary},
               {col(14), "10  QYZPCB-MODNAME-0", "PIC X(8)."},
               {col(14), "10  QYZPCB-USER-0", "PIC X(8)."}});
}

// The alternate and the express mask, which differ by their kind's name and number.
void genModifiableMask(const char* kind, const char* number) {
    maskHead(AString("QYZPCB-MOD-") + kind + "-" + number);
    writeRows(module,
              {{col(8), "01  QYZPCB-{n}."},
               {col(12), "05  QYZPCB-MOD-{kind}-{n}."},
               {col(14), "10  QYZPCB-DST-{n}", "PIC X(8)."},
               {col(14), "10  FILLER", "PIC X(2)."},
               {col(14), "10  QYZPCB-STC-{n}", "PIC X(2)."}},
              {{"n", number}, {"kind", kind}});
}

void genHdbAltPcbMask() { genModifiableMask("ALT", "1"); }
void genHdbExpressPcbMask() { genModifiableMask("EXPRESS", "2"); }

void genHdbTpPcbMask(const AString& t) {
    gen.CommentSeparator(module, __LINE__);
    gen.Comment(module, __LINE__, "QYZPCB-TP-%1") << t;
    gen.endLine();
    gen.CommentSeparator(module, __LINE__);
    writeRows(module,
              {{col(8), "01  QYZPCB-{t}."},
               {col(12), "05  QYZPCB-TP-{t}."},
               {col(14), "10  QYZPCB-DST-{t} PIC X(8)."},
               // The filler's clause stands one column right of the tab stop.
               {col(14), "10  FILLER                 PIC X(2)."},
               {col(14), "10  QYZPCB-STC-{t} PIC X(2)."}},
              {{"t", t}});
}

// The head of a database or LSQF mask and the items both share.
void genDbItems(const AString& t, const AString& dbName, const char* kind) {
    gen.CommentSeparator(module, __LINE__);
    gen.Comment(module, __LINE__, "QYZPCB-%1-%2") << dbName << t;
    gen.endLine();
    gen.CommentSeparator(module, __LINE__);
    const AString comp = taskSet.strComp;
    writeRows(module,
              {{col(8), "01  QYZPCB-{t}."},
               {col(12), "05  QYZPCB-{kind}-{t}."},
               {col(14), "10  QYZPCB-DBD-{t}{six}PIC X(8)."},
               {col(14), "10  QYZPCB-LEV-{t}{six}PIC 9(2)."},
               {col(14), "10  QYZPCB-STC-{t}{six}PIC X(2)."},
               {col(14), "10  QYZPCB-PRO-{t}{six}PIC X(4)."},
               {col(14), "10  QYZPCB-RESERVED-{t} PIC S9(5) {comp}."},
               {col(14), "10  QYZPCB-SEG-{t}{six}PIC X(8)."},
               {col(14), "10  QYZPCB-KYL-{t}{six}PIC S9(5) {comp}."},
               {col(14), "10  QYZPCB-SSG-{t}{six}PIC S9(5) {comp}."}},
              {{"t", t}, {"kind", kind}, {"six", kSixBlanks}, {"comp", comp}});
}

void genHdbDbPcbMask(const AString& t, const AString& dbName) {
    genDbItems(t, dbName, "DB");
    writeRows(module,
              {{col(14), "10  QYZPCB-KEY-{t}."},
               {col(16), "15  QYZPCB-KEYC-{t}   PIC X(1)"},
               {col(22), "OCCURS 1 TO 3825 DEPENDING ON QYZPCB-KYL-{t}."}},
              {{"t", t}});
}

void genHdbLsqfPcbMask(const AString& t, const AString& dbName) {
    genDbItems(t, dbName, "LSQF");
    writeRows(module,
              {{col(14), "10  QYZPCB-RSA-{t}{six}PIC X(8)."},
               {col(14), "10  QYZPCB-URL-{t}{six}PIC S9(9) {comp}."}},
              {{"t", t}, {"six", kSixBlanks}, {"comp", taskSet.strComp}});
}

// The mask of a PCB that has one on the run's target, of the kind its name says: the QDB
// targets take the first two terminal PCBs as the alternate and the express PCB and know the
// work database as WORK.
void genPcbMask(const Gex_Pcb& pcb) {
    const AString mask = pcbMaskName(&pcb);
    if (mask.empty()) return;
    const AString t(pcb.pcbNumber);
    if (mask == "MOD-ALT-1") genHdbAltPcbMask();
    else if (mask == "MOD-EXPRESS-2") genHdbExpressPcbMask();
    else if (pcb.pcbType == PsbEntryView::kTerminalPcb) genHdbTpPcbMask(t);
    else if (pcb.pcbType == PsbEntryView::kDatabasePcb)
        genHdbDbPcbMask(t, runTarget().qdb && pcb.dbName == "UXRWORK" ? AString("WORK") : pcb.dbName);
    else genHdbLsqfPcbMask(t, pcb.dbName);
}

void genAddressList(const Gex_Psb& psb) {
    const bool withIoPcb = HdbTargets::withIoPcb.hasRunTarget();
    codeLine(module, __LINE__, col(8), "01  QYZPSB-LIST-PTR", "USAGE IS POINTER.");
    codeLine(module, __LINE__, col(8), "01  QYZPSB-LIST.");
    unsigned addresses = 0;
    if (withIoPcb) {
        codeLine(module, __LINE__, col(12), "05  QYZPSB-ADDRESS-0", "USAGE IS POINTER.");
        ++addresses;
    }
    unsigned k = 0;
    for (std::size_t i = listedPcbs(psb).size(); i > 0; --i) {
        codeLine(module, __LINE__, col(12), "05  QYZPSB-ADDRESS-" + AString(++k) + " USAGE IS POINTER.");
        ++addresses;
    }
    codeLine(module, __LINE__, col(8), "01  QYZPSB-ADDRESS-TABLE REDEFINES QYZPSB-LIST.");
    codeLine(module, __LINE__, col(12), "05  QYZPSB-ADDRESS", "USAGE IS POINTER");
    codeLine(module, __LINE__, col(40), "OCCURS " + AString(addresses) + " TIMES");
    codeLine(module, __LINE__, col(40), "INDEXED BY QYZPSB-INDEX.");
}

void genQyzdlpcbMask() {
    maskHead("QYZDLPCB");
    const AString comp = taskSet.strComp;
    writeRows(module,
              {{col(8), "01  QYZDLPCB."},
               {col(12), "03  QYZDLPCB-DB."},
               {col(14), "05  QYZDLPCB-DBD", "PIC X(8)."},
               {col(14), "05  QYZDLPCB-LEV", "PIC 9(2)."},
               {col(14), "05  QYZDLPCB-STC", "PIC X(2)."},
               {col(14), "05  QYZDLPCB-PRO", "PIC X(4)."},
               {col(14), "05  QYZDLPCB-RESERVED", "PIC S9(5) ", ClauseEnd::binary},
               {col(14), "05  QYZDLPCB-SEG", "PIC X(8)."},
               {col(14), "05  QYZDLPCB-KYL", "PIC S9(5) ", ClauseEnd::binary},
               {col(14), "05  QYZDLPCB-SSG", "PIC S9(5) ", ClauseEnd::binary},
               {col(14), "05  QYZDLPCB-KEY", "PIC X(3825)."}});
}

// The function codes of the calls, in the order of the run-time services' area.
constexpr const char* kFunctionCodes[] = {"CHKP", "CHNG", "CLSE", "DLET", "FLD",  "GHU",  "GHN",
                                          "GN",   "GU",   "GNP",  "GHNP", "ISRT", "LOG",  "POS",
                                          "PURG", "OPEN", "REPL", "ROLL", "ROLB"};

// The run-time HDB areas of the host monitors: the function codes, with the conditions the
// run-time services decode a code by, and the I/O area of the largest path call.
void genHdbAreas(const Gex_Appl& appl) {
    codeLine(module, __LINE__, col(8), "01  QYZRTS-HDB-AREAS " + taskSet.strSync + ".");
    codeLine(module, __LINE__, col(12), "05  QYZHDB-FUNCTIONS.");
    for (const char* code : kFunctionCodes) codeLine(module, __LINE__, col(14), AString("10  QYZHDB-") + code, "PIC X(4).");
    codeLine(module, __LINE__, col(14), "10  QYZHDB-FUNC-DECODE", "PIC X(4).");
    for (const char* code : kFunctionCodes)
        codeLine(module, __LINE__, col(16), AString("88  QYZHDB-FUNC-") + code,
                 "VALUE \"" + AString(code).subString(1, 4, ' ') + "\".");
    writeRows(module,
              {{col(16), "88  QYZHDB-FUNC-BLOCK   VALUES ARE"},
               {col(40), "\"LOG \" \"ISRT\" \"REPL\" \"DLET\"."},
               {col(16), "88  QYZHDB-FUNC-DEBLOCK VALUES ARE"},
               {col(40), "\"GU  \" \"GN  \" \"GHU \" \"GHN \""},
               {col(40), "\"GNP \" \"GHNP\"."},
               {col(12), "05  FILLER", "PIC X(144)."}});
    codeLine(module, __LINE__, col(12), "05  QYZRTS-HDB-IOAREA", "PIC X(" + AString(appl.maxDbIoArea) + ").");
}

void genPsbControl() {
    sectionHead(module, __LINE__, kPsbControlComment);
    writeRows(module,
              {{col(8), "01  QYZPSB-CONTROL."},
               {col(12), "05  QYZPSB-NAME", "PIC X(8)."},
               {col(12), "05  QYZPSB-LIST-PTR-PTR", "USAGE IS POINTER."}});
}
}  // namespace

void Task_GenAppl::zqnhdlnk() const {
    const Gex_Appl& appl = applInWriting();
    if (declaresPsbLinkage(appl)) {
        if (appl.psb == nullptr)
            internalError(module, __LINE__, AString("Application ") + appl.name() + " needs a PSB and has none");
        const Gex_Psb& psb = *appl.psb;
        genAddressList(psb);
        if (HdbTargets::withIoPcb.hasRunTarget()) genHdbIoPcbMask();
        for (const Gex_Pcb* pcb : objects<Gex_Pcb>(psb.pcbs)) genPcbMask(*pcb);
        if (appl.usesQYZDLPCB) genQyzdlpcbMask();
        if (HdbTargets::servicesCall.hasRunTarget()) genHdbAreas(appl);
        else codeLine(module, __LINE__, col(8), "01  QYZRTS-HDB-IOAREA", "PIC X(1).");
    }
    if (appl.isAnyCalled() && appl.hasQYZDLPSBAsInputParm) genPsbControl();
}
