// The sections with which a program takes over a transfer that brings a record: the record is
// copied into a save area the program owns, because the area it arrives in belongs to the program
// that transferred. The save area is obtained from the run-time's memory service under the handle
// "QYZCTLDS", kept between transfers and replaced only when a longer record arrives.
#include "appprogram/program_unit.h"
#include "driver/task_set.h"
#include "driver/tasks.h"
#include "services/module.h"

namespace {
Module module("ZQNAPDXF", "A0");

constexpr unsigned long kHandleDxfrComment = 20;
constexpr unsigned long kMoveDxfrRecComment = 21;
constexpr unsigned long kAllocSaveAreaComment = 22;
constexpr unsigned long kFreeSaveAreaComment = 23;

void rows(unsigned long lineNo, std::initializer_list<ProgramRow> block) { programRows(module, lineNo, block); }

// The memory request of the save area, through the run-time services; a failed request leaves
// the section at once.
void writeMemoryRequest(const AString& section) {
    programLine(module, __LINE__, 12, programCall(taskSet.uxrSVC, "QYZRTS-CONTROL-BLOCK"));
    programLine(module, __LINE__, 34, "QYZRTS-MEM-REQUEST-BLOCK");
    programLine(module, __LINE__, 12, "IF QYZRTS-TERMINATE-ON-ERROR");
    programLine(module, __LINE__, 14, "GO TO " + section + "-X");
    programLine(module, __LINE__, 12, "END-IF");
}

// The run-time takes the transferred application as the one in control; the record is saved
// only when the transfer stays within this application.
void writeHandleDxfr() {
    programSectionHead(module, __LINE__, kHandleDxfrComment);
    rows(__LINE__, {{8, "QYZHANDLE-DXFR SECTION."},
                    {12, "MOVE ALL \"N\" TO QYZRTS-SSM-IN-STATUS"},
                    {12, "SET QYZRTS-IN-DXFR TO TRUE"},
                    {12, "IF QYZRTS-DXFR-APPLID = QYZRTS-SSM-APPL-NAME"},
                    {15, "AND QYZRTS-DXFR-XFER-REC-PTR NOT = NULL"},
                    {14, "PERFORM QYZMOVE-DXFR-REC"},
                    {12, "END-IF"},
                    {12, "MOVE QYZRTS-DXFR-APPLID TO QYZRTS-SSM-APPL-NAME"},
                    {12, "SET QYZRTS-IN-WSR-REC-PTR TO QYZRTS-DXFR-XFER-REC-PTR"},
                    {12, "MOVE QYZRTS-DXFR-XFER-REC-LEN TO QYZRTS-IN-WSR-REC-LEN"},
                    {12, "SET QYZRTS-EXECUTE TO TRUE"},
                    {12, "SET QYZRTS-CTL-REQUEST-NULL TO TRUE"},
                    {12, "MOVE SPACES TO QYZRTS-QYZMSG"},
                    {12, "SET QYZRTS-XFER-MAP-PTR TO NULL"},
                    {12, "MOVE SPACES TO QYZRTS-FIRST-PRINT-MSP."}});
    programSectionExit(module, __LINE__, "QYZHANDLE-DXFR");
}

void writeMoveDxfrRec() {
    programSectionHead(module, __LINE__, kMoveDxfrRecComment);
    rows(__LINE__, {{8, "QYZMOVE-DXFR-REC SECTION."},
                    {12, "IF QYZCTL-DXFR-SAVE-PTR = NULL OR"},
                    {15, "QYZCTL-DXFR-SAVE-BYTES < QYZRTS-DXFR-XFER-REC-LEN"},
                    {14, "IF QYZCTL-DXFR-SAVE-PTR NOT = NULL"},
                    {16, "PERFORM QYZFREE-DXFR-SAVE-AREA"},
                    {16, "IF QYZRTS-TERMINATE-ON-ERROR"},
                    {18, "GO TO QYZMOVE-DXFR-REC-X"},
                    {16, "END-IF"},
                    {14, "END-IF"},
                    {14, "MOVE QYZRTS-DXFR-XFER-REC-LEN TO QYZCTL-GET-DXFR-BYTES"},
                    {14, "PERFORM QYZALLOC-DXFR-SAVE-AREA"},
                    {14, "IF QYZRTS-TERMINATE-ON-ERROR"},
                    {16, "GO TO QYZMOVE-DXFR-REC-X"},
                    {14, "END-IF"},
                    {12, "END-IF"},
                    {12, "SET ADDRESS OF QYZCTL-IO-AREA TO QYZRTS-DXFR-XFER-REC-PTR"},
                    {12, "SET ADDRESS OF QYZCTL-DXFR-SAVE-AREA TO QYZCTL-DXFR-SAVE-PTR"},
                    {12, "MOVE QYZCTL-IO-AREA(1:QYZRTS-DXFR-XFER-REC-LEN)"},
                    {14, "TO QYZCTL-DXFR-SAVE-AREA(1:QYZRTS-DXFR-XFER-REC-LEN)"},
                    {12, "SET QYZRTS-DXFR-XFER-REC-PTR TO QYZCTL-DXFR-SAVE-PTR."}});
    programSectionExit(module, __LINE__, "QYZMOVE-DXFR-REC");
}

void writeAllocSaveArea() {
    programSectionHead(module, __LINE__, kAllocSaveAreaComment);
    rows(__LINE__, {{8, "QYZALLOC-DXFR-SAVE-AREA SECTION."},
                    {12, "MOVE QYZCTL-GET-DXFR-BYTES TO QYZRTS-MEM-BYTES"},
                    {12, "MOVE \"QYZCTLDS\" TO QYZRTS-MEM-HANDLE"},
                    {12, "MOVE QYZRTS-GETMEM TO QYZRTS-MEM-SVCS-NUM"}});
    writeMemoryRequest("QYZALLOC-DXFR-SAVE-AREA");
    rows(__LINE__, {{12, "MOVE QYZRTS-MEM-HANDLE TO QYZCTL-DXFR-SAVE-HANDLE"},
                    {12, "SET QYZCTL-DXFR-SAVE-PTR TO QYZRTS-MEM-LOCATION"},
                    {12, "MOVE QYZRTS-MEM-BYTES TO QYZCTL-DXFR-SAVE-BYTES."}});
    programSectionExit(module, __LINE__, "QYZALLOC-DXFR-SAVE-AREA");
}

void writeFreeSaveArea() {
    programSectionHead(module, __LINE__, kFreeSaveAreaComment);
    rows(__LINE__, {{8, "QYZFREE-DXFR-SAVE-AREA SECTION."},
                    {12, "SET QYZRTS-MEM-LOCATION TO QYZCTL-DXFR-SAVE-PTR"},
                    {12, "MOVE QYZCTL-DXFR-SAVE-HANDLE TO QYZRTS-MEM-HANDLE"},
                    {12, "MOVE QYZCTL-DXFR-SAVE-BYTES TO QYZRTS-MEM-BYTES"},
                    {12, "MOVE QYZRTS-FREEMEM TO QYZRTS-MEM-SVCS-NUM"}});
    writeMemoryRequest("QYZFREE-DXFR-SAVE-AREA");
    rows(__LINE__, {{12, "MOVE SPACES TO QYZCTL-DXFR-SAVE-HANDLE"},
                    {12, "SET QYZCTL-DXFR-SAVE-PTR TO NULL"},
                    {12, "MOVE ZERO TO QYZCTL-DXFR-SAVE-BYTES."}});
    programSectionExit(module, __LINE__, "QYZFREE-DXFR-SAVE-AREA");
}
}  // namespace

void Task_GenAppl::genDxfrSections() const {
    writeHandleDxfr();
    writeMoveDxfrRec();
    writeAllocSaveArea();
    writeFreeSaveArea();
}
