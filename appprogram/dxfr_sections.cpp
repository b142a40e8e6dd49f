// The sections with which a program takes over a transfer that brings a record: the record is
// copied into a save area the program owns, because the area it arrives in belongs to the program
// that transferred. The save area is obtained from the run-time's memory service under the handle
// "QYZCTLDS", kept between transfers and replaced only when a longer record arrives.
#include "driver/tasks.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"
#include "services/task_set.h"

namespace {
Module module("ZQNAPDXF", "A0");

// Each number goes to sectionHead along with the section it introduces. The error sections carry
// on with 24 to 26, so a new section here needs a number outside both ranges.
constexpr unsigned long kHandleDxfrComment = 20;
constexpr unsigned long kMoveDxfrRecComment = 21;
constexpr unsigned long kAllocSaveAreaComment = 22;
constexpr unsigned long kFreeSaveAreaComment = 23;

// The memory request of the save area, through the run-time services; a failed request leaves
// the section at once.
void writeMemoryRequest(const AString& section) {
    // The caller must have filled the memory fields and the service number beforehand, since this
    // only issues the request and tests its outcome. The jump target is built from the argument,
    // for example QYZFREE-DXFR-SAVE-AREA-X, so the argument must match the name of the section
    // being written. No period is written here; the caller's next rows close the sentence.
    servicesRequest(module, __LINE__, {.column = col(12), .requestBlock = "QYZRTS-MEM-REQUEST-BLOCK"});
    codeLine(module, __LINE__, col(12), "IF QYZRTS-TERMINATE-ON-ERROR");
    codeLine(module, __LINE__, col(14), "GO TO " + section + "-X");
    codeLine(module, __LINE__, col(12), "END-IF");
}

// The run-time takes the transferred application as the one in control; the record is saved
// only when the transfer stays within this application.
void writeHandleDxfr() {
    sectionHead(module, __LINE__, kHandleDxfrComment);
    sectionLine(module, __LINE__, "QYZHANDLE-DXFR");
    // The order matters twice. The application names are compared before the transferred name
    // overwrites QYZRTS-SSM-APPL-NAME; after that move they would always be equal. The save is
    // performed before the record pointer is copied to QYZRTS-IN-WSR-REC-PTR, because saving
    // redirects QYZRTS-DXFR-XFER-REC-PTR to the copy. A null record pointer skips the save.
    writeRows(module, {{col(12), "MOVE ALL \"N\" TO QYZRTS-SSM-IN-STATUS"},
                                 {col(12), "SET QYZRTS-IN-DXFR TO TRUE"},
                                 {col(12), "IF QYZRTS-DXFR-APPLID = QYZRTS-SSM-APPL-NAME"},
                                 {col(15), "AND QYZRTS-DXFR-XFER-REC-PTR NOT = NULL"},
                                 {col(14), "PERFORM QYZMOVE-DXFR-REC"},
                                 {col(12), "END-IF"},
                                 {col(12), "MOVE QYZRTS-DXFR-APPLID TO QYZRTS-SSM-APPL-NAME"},
                                 {col(12), "SET QYZRTS-IN-WSR-REC-PTR TO QYZRTS-DXFR-XFER-REC-PTR"},
                                 {col(12), "MOVE QYZRTS-DXFR-XFER-REC-LEN TO QYZRTS-IN-WSR-REC-LEN"},
                                 {col(12), "SET QYZRTS-EXECUTE TO TRUE"},
                                 {col(12), "SET QYZRTS-CTL-REQUEST-NULL TO TRUE"},
                                 {col(12), "MOVE SPACES TO QYZRTS-QYZMSG"},
                                 {col(12), "SET QYZRTS-XFER-MAP-PTR TO NULL"},
                                 {col(12), "MOVE SPACES TO QYZRTS-FIRST-PRINT-MSP."}});
    sectionExit(module, __LINE__, "QYZHANDLE-DXFR");
}

void writeMoveDxfrRec() {
    sectionHead(module, __LINE__, kMoveDxfrRecComment);
    sectionLine(module, __LINE__, "QYZMOVE-DXFR-REC");
    // With 200 bytes held, a record of 150 reuses the area and its size stays 200, while a record
    // of 300 frees it and obtains 300. With no area yet, the free is skipped. An error in either
    // step leaves before the copy, so the record pointer still names the original. The copy takes
    // the length of the arriving record, not that of the area, and the last row hands the copy's
    // address back to QYZHANDLE-DXFR.
    writeRows(module, {{col(12), "IF QYZCTL-DXFR-SAVE-PTR = NULL OR"},
                                 {col(15), "QYZCTL-DXFR-SAVE-BYTES < QYZRTS-DXFR-XFER-REC-LEN"},
                                 {col(14), "IF QYZCTL-DXFR-SAVE-PTR NOT = NULL"},
                                 {col(16), "PERFORM QYZFREE-DXFR-SAVE-AREA"},
                                 {col(16), "IF QYZRTS-TERMINATE-ON-ERROR"},
                                 {col(18), "GO TO QYZMOVE-DXFR-REC-X"},
                                 {col(16), "END-IF"},
                                 {col(14), "END-IF"},
                                 {col(14), "MOVE QYZRTS-DXFR-XFER-REC-LEN TO QYZCTL-GET-DXFR-BYTES"},
                                 {col(14), "PERFORM QYZALLOC-DXFR-SAVE-AREA"},
                                 {col(14), "IF QYZRTS-TERMINATE-ON-ERROR"},
                                 {col(16), "GO TO QYZMOVE-DXFR-REC-X"},
                                 {col(14), "END-IF"},
                                 {col(12), "END-IF"},
                                 {col(12), "SET ADDRESS OF QYZCTL-IO-AREA TO QYZRTS-DXFR-XFER-REC-PTR"},
                                 {col(12), "SET ADDRESS OF QYZCTL-DXFR-SAVE-AREA TO QYZCTL-DXFR-SAVE-PTR"},
                                 {col(12), "MOVE QYZCTL-IO-AREA(1:QYZRTS-DXFR-XFER-REC-LEN)"},
                                 {col(14), "TO QYZCTL-DXFR-SAVE-AREA(1:QYZRTS-DXFR-XFER-REC-LEN)"},
                                 {col(12), "SET QYZRTS-DXFR-XFER-REC-PTR TO QYZCTL-DXFR-SAVE-PTR."}});
    sectionExit(module, __LINE__, "QYZMOVE-DXFR-REC");
}

void writeAllocSaveArea() {
    sectionHead(module, __LINE__, kAllocSaveAreaComment);
    sectionLine(module, __LINE__, "QYZALLOC-DXFR-SAVE-AREA");
    // The length comes in through QYZCTL-GET-DXFR-BYTES, which QYZMOVE-DXFR-REC sets just before
    // performing this section.
    writeRows(module, {{col(12), "MOVE QYZCTL-GET-DXFR-BYTES TO QYZRTS-MEM-BYTES"},
                                 {col(12), "MOVE \"QYZCTLDS\" TO QYZRTS-MEM-HANDLE"},
                                 {col(12), "MOVE QYZRTS-GETMEM TO QYZRTS-MEM-SVCS-NUM"}});
    writeMemoryRequest("QYZALLOC-DXFR-SAVE-AREA");
    // Reached only when the request succeeded. Handle, address and size are taken from the request
    // block and kept together, because the later free needs all three and the next transfer
    // compares its record length with this size.
    writeRows(module, {{col(12), "MOVE QYZRTS-MEM-HANDLE TO QYZCTL-DXFR-SAVE-HANDLE"},
                                 {col(12), "SET QYZCTL-DXFR-SAVE-PTR TO QYZRTS-MEM-LOCATION"},
                                 {col(12), "MOVE QYZRTS-MEM-BYTES TO QYZCTL-DXFR-SAVE-BYTES."}});
    sectionExit(module, __LINE__, "QYZALLOC-DXFR-SAVE-AREA");
}

void writeFreeSaveArea() {
    sectionHead(module, __LINE__, kFreeSaveAreaComment);
    sectionLine(module, __LINE__, "QYZFREE-DXFR-SAVE-AREA");
    // The request block is filled again from the kept values, as other memory requests may have
    // used it since the allocation.
    writeRows(module, {{col(12), "SET QYZRTS-MEM-LOCATION TO QYZCTL-DXFR-SAVE-PTR"},
                                 {col(12), "MOVE QYZCTL-DXFR-SAVE-HANDLE TO QYZRTS-MEM-HANDLE"},
                                 {col(12), "MOVE QYZCTL-DXFR-SAVE-BYTES TO QYZRTS-MEM-BYTES"},
                                 {col(12), "MOVE QYZRTS-FREEMEM TO QYZRTS-MEM-SVCS-NUM"}});
    writeMemoryRequest("QYZFREE-DXFR-SAVE-AREA");
    // The null pointer and zero size mark the area as gone. If the allocation that follows fails,
    // the next transfer finds no area and does not free the old one a second time.
    writeRows(module, {{col(12), "MOVE SPACES TO QYZCTL-DXFR-SAVE-HANDLE"},
                                 {col(12), "SET QYZCTL-DXFR-SAVE-PTR TO NULL"},
                                 {col(12), "MOVE ZERO TO QYZCTL-DXFR-SAVE-BYTES."}});
    sectionExit(module, __LINE__, "QYZFREE-DXFR-SAVE-AREA");
}
}  // namespace

// The sections belong together: the first performs the second, which performs the other two by
// name.
void Task_GenAppl::genDxfrSections() const {
    writeHandleDxfr();
    writeMoveDxfrRec();
    writeAllocSaveArea();
    writeFreeSaveArea();
}
