// The traceback sections of a program that keeps a traceback: the return dispatch QYZTRACEBACK
// over every QYZLABEL-n the program's writers numbered, the first allocation of the table, the
// push with the table's growth, and the allocation and release of its storage.
//
// A return goes through one GO TO ... DEPENDING ON while the program has fewer than 256 labels;
// from 256 on, the label number is split into a set of at most 255 labels and a place within
// it, since no GO TO ... DEPENDING ON names more than 255 labels. The set and the place,
// QYZGOTO-SET and QYZGOTO-NUM, are items of the run-time work copybook that every program copies.
#include <algorithm>
#include <cstdint>

#include "driver/tasks.h"
#include "model/application.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/task_set.h"

namespace {
Module module("ZQNMPTBK", "C0");

constexpr unsigned long kDispatchComment = 331, kInitComment = 332, kPushComment = 333, kAllocComment = 334,
                        kFreeComment = 335;
constexpr std::uint32_t kLabelsPerGoTo = 255;

// GO TO, one name a line from <prefix>first to <prefix>last, and the DEPENDING ON phrase.
void writeGoToDepending(const char* prefix, std::uint32_t first, std::uint32_t last, const char* depending) {
    codeLine(module, __LINE__, col(12), "GO TO");
    for (std::uint32_t i = first; i <= last; ++i) codeLine(module, __LINE__, col(14), prefix + AString(i));
    codeLine(module, __LINE__, col(16), AString("DEPENDING ON ") + depending);
}

void writeDispatchSection(std::uint32_t labels) {
    sectionHead(module, __LINE__, kDispatchComment);
    sectionLine(module, __LINE__, "QYZTRACEBACK");
    if (labels == 0) {
        // No writer numbered a return point: the pop ends the sentence, and no GO TO names no label.
        codeLine(module, __LINE__, col(12), "SUBTRACT +1 FROM QYZTRACEBACK-PTR.");
    } else if (labels <= kLabelsPerGoTo) {
        codeLine(module, __LINE__, col(12), "SUBTRACT +1 FROM QYZTRACEBACK-PTR");
        writeGoToDepending("QYZLABEL-", 1, labels, "QYZTRACEBACK-ENTRY(QYZTRACEBACK-PTR + 1).");
    } else {
        const std::uint32_t sets = (labels + kLabelsPerGoTo - 1) / kLabelsPerGoTo;
        writeRows(module,
                  {{col(12), "SUBTRACT +1 FROM QYZTRACEBACK-PTR"},
                   {col(12), "DIVIDE QYZTRACEBACK-ENTRY(QYZTRACEBACK-PTR + 1) BY 255"},
                   {col(14), "GIVING QYZGOTO-SET"},
                   {col(16), "REMAINDER QYZGOTO-NUM"},
                   {col(12), "IF QYZGOTO-NUM = 0"},
                   {col(14), "MOVE +255 TO QYZGOTO-NUM"},
                   {col(14), "SUBTRACT +1 FROM QYZGOTO-SET"},
                   {col(12), "END-IF"},
                   {col(12), "ADD +1 TO QYZGOTO-SET"}});
        writeGoToDepending("QYZGOTO-SET-", 1, sets, "QYZGOTO-SET.");
        for (std::uint32_t set = 1; set <= sets; ++set) {
            codeLine(module, __LINE__, col(8), "QYZGOTO-SET-" + AString(set) + ".");
            writeGoToDepending("QYZLABEL-", (set - 1) * kLabelsPerGoTo + 1, std::min(set * kLabelsPerGoTo, labels),
                               "QYZGOTO-NUM.");
        }
    }
    sectionExit(module, __LINE__, "QYZTRACEBACK");
}

void writeInitSection() {
    sectionHead(module, __LINE__, kInitComment);
    sectionLine(module, __LINE__, "QYZINIT-TRACEBACK");
    writeRows(module,
              {{col(12), "MOVE QYZAPP-TBK-STACK-SIZE TO QYZRTS-MEM-BYTES"},
               {col(12), "MOVE \"UXRTRACE\" TO QYZRTS-MEM-HANDLE"},
               {col(12), "PERFORM QYZALLOC-TRACEBACK."}});
    sectionExit(module, __LINE__, "QYZINIT-TRACEBACK");
}

// Run-time error 0166, a table that cannot grow: through the midrange target's error program,
// elsewhere through the error request of the run-time services.
void writeGrowthError() {
    if (runTarget().midrange) {
        codeLine(module, __LINE__, col(17), callProgram(taskSet.uxrERR, ""));
        codeLine(module, __LINE__, col(39), "QYZRTS-CONTROL-BLOCK");
        codeLine(module, __LINE__, col(28), "BY CONTENT \"C0x00, M0166;\"");
    } else {
        servicesRequest(module, __LINE__, {.column = col(18), .requestBlock = "QYZRTS-ERROR-REQUEST-BLOCK"});
    }
}

void writePushSection() {
    sectionHead(module, __LINE__, kPushComment);
    sectionLine(module, __LINE__, "QYZINCR-TRACEBACK-PTR");
    writeRows(module,
              {{col(12), "IF QYZTRACEBACK-PTR < QYZTRACEBACK-MAX-ENTRIES"},
               {col(14), "ADD +1 TO QYZTRACEBACK-PTR"},
               {col(12), "ELSE"},
               {col(14), "SET ADDRESS OF QYZTBKSAVE-TABLE"},
               {col(16), "TO ADDRESS OF QYZTRACEBACK-TABLE"},
               {col(14), "MOVE \"UXRTSAVE\" TO QYZTBKSAVE-ID"},
               {col(14), "MOVE \"UXRTRACE\" TO QYZRTS-MEM-HANDLE"},
               {col(14), "COMPUTE QYZRTS-MEM-BYTES = QYZTRACEBACK-TABLE-LL * 2"},
               {col(16), "ON SIZE ERROR"},
               {col(18), "MOVE QYZRTS-ERROR TO QYZRTS-ERROR-SVCS-NUM"},
               {col(18), "MOVE \"Y\" TO QYZRTS-ERR-RTN-SWITCH"},
               {col(18), "MOVE 0166 TO QYZRTS-ERROR-NUM"}});
    writeGrowthError();
    writeRows(module,
              {{col(18), "GO TO QYZTERMINATE"},
               {col(14), "END-COMPUTE"},
               {col(14), "PERFORM QYZALLOC-TRACEBACK"},
               {col(14), "MOVE QYZTBKSAVE-PTR TO QYZTRACEBACK-PTR"},
               {col(14), "MOVE QYZTBKSAVE-ENTRIES TO QYZTRACEBACK-ENTRIES"},
               {col(14), "SET QYZRTS-MEM-LOCATION TO ADDRESS OF QYZTBKSAVE-TABLE"},
               {col(14), "MOVE QYZTBKSAVE-HANDLE TO QYZRTS-MEM-HANDLE"},
               {col(14), "PERFORM QYZFREE-TRACEBACK"},
               {col(14), "SET ADDRESS OF QYZTBKSAVE-TABLE TO NULL"},
               {col(14), "ADD +1 TO QYZTRACEBACK-PTR"},
               {col(12), "END-IF."}});
    sectionExit(module, __LINE__, "QYZINCR-TRACEBACK-PTR");
}

// A request of the run-time services' storage service: the service's number goes to the storage
// request's own service field, which the storage request block carries.
void memoryRequest(const char* service, const char* requestBlock, const TerminateTest& terminate) {
    codeLine(module, __LINE__, col(12), AString("MOVE ") + service + " TO QYZRTS-MEM-SVCS-NUM");
    servicesRequest(module, __LINE__, {.terminate = terminate, .requestBlock = requestBlock});
}

void writeAllocSection() {
    sectionHead(module, __LINE__, kAllocComment);
    sectionLine(module, __LINE__, "QYZALLOC-TRACEBACK");
    memoryRequest("QYZRTS-GETMEM", "QYZRTS-MEM-REQUEST-BLOCK", TerminateTest{});
    writeRows(module,
              {{col(12), "SET ADDRESS OF QYZTRACEBACK-TABLE"},
               {col(14), "TO QYZRTS-MEM-LOCATION"},
               {col(12), "COMPUTE QYZTRACEBACK-TABLE-LL = QYZRTS-MEM-BYTES - 8"},
               {col(12), "MOVE QYZRTS-MEM-HANDLE TO QYZTRACEBACK-HANDLE"},
               {col(12), "COMPUTE QYZTRACEBACK-MAX-ENTRIES ="},
               {col(19), "(QYZRTS-MEM-BYTES - LENGTH OF QYZTRACEBACK-HEADER) /"},
               {col(19), "LENGTH OF QYZTRACEBACK-ENTRY(1)"},
               {col(12), "MOVE ZERO TO QYZTRACEBACK-PTR"},
               {col(12), "MOVE QYZTRACEBACK-TABLE-LL TO QYZRTS-SS-TRACEBACK-SIZE."}});
    sectionExit(module, __LINE__, "QYZALLOC-TRACEBACK");
}

void writeFreeSection() {
    sectionHead(module, __LINE__, kFreeComment);
    sectionLine(module, __LINE__, "QYZFREE-TRACEBACK");
    // A release that fails while the program is ending already does not end it again.
    memoryRequest("QYZRTS-FREEMEM", "QYZRTS-MEM-REQUEST-BLOCK.",
                  TerminateTest{.goTo = 3, .guard = TerminateTest::Guard::sameLine, .end = "END-IF."});
    sectionExit(module, __LINE__, "QYZFREE-TRACEBACK");
}
}  // namespace

// The caller writes the sections for every program that keeps a traceback, whether or not a
// writer numbered a label: such a program performs QYZINIT-TRACEBACK and QYZFREE-TRACEBACK and
// its sections end with GO TO QYZTRACEBACK.
void Task_GenAppl::genTracebackLogic() const {
    writeDispatchSection(applInWriting().tracebackEntryCount);
    writeInitSection();
    writePushSection();
    writeAllocSection();
    writeFreeSection();
}
