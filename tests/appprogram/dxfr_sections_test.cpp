// The sections that take over a transfer with a record and keep the record in a save area of the
// program's own.
#include <string>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "tests/appprogram/appl_writer_run.h"
#include "tests/appprogram/program_sections.h"
#include "tests/support/code_columns.h"

using namespace program_sections;

namespace {
// The memory request of a save-area section and its exit on failure.
Lines memoryRequest(const std::string& section) {
    // The second operand stands under the first: CALL at column 12 plus the 22 characters through
    // the space after USING gives column 34. On failure the jump passes over whatever the caller
    // places after these lines, so the save-area fields keep their old values.
    return {verb("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(34, "QYZRTS-MEM-REQUEST-BLOCK"),
            verb("IF QYZRTS-TERMINATE-ON-ERROR"), clause("GO TO " + section + "-X"), verb("END-IF")};
}

TEST(DxfrSections, AllFourSectionsAreWrittenInTheirOrder) {
    ApplWriterRun run;
    const Lines lines =
        run.lines(applicationMembers("HXABATCH", "MAINBATCH"), [](Task_GenAppl& task) { task.genDxfrSections(); });

    // QYZMOVE-DXFR-REC has to run before the record pointer is handed on: it turns
    // QYZRTS-DXFR-XFER-REC-PTR to the save area, and the later SET then passes on that copy. The
    // application test likewise comes before QYZRTS-SSM-APPL-NAME takes the new name, after which
    // the two would be equal every time.
    const Lines handle = frame("Handle a transfer with record") + Lines{
        at(8, "QYZHANDLE-DXFR SECTION."),
        verb("MOVE ALL \"N\" TO QYZRTS-SSM-IN-STATUS"),
        verb("SET QYZRTS-IN-DXFR TO TRUE"),
        // The record is saved only within the application; the new one takes control anyway.
        verb("IF QYZRTS-DXFR-APPLID = QYZRTS-SSM-APPL-NAME"),
        at(15, "AND QYZRTS-DXFR-XFER-REC-PTR NOT = NULL"),
        clause("PERFORM QYZMOVE-DXFR-REC"),
        verb("END-IF"),
        verb("MOVE QYZRTS-DXFR-APPLID TO QYZRTS-SSM-APPL-NAME"),
        verb("SET QYZRTS-IN-WSR-REC-PTR TO QYZRTS-DXFR-XFER-REC-PTR"),
        verb("MOVE QYZRTS-DXFR-XFER-REC-LEN TO QYZRTS-IN-WSR-REC-LEN"),
        verb("SET QYZRTS-EXECUTE TO TRUE"),
        verb("SET QYZRTS-CTL-REQUEST-NULL TO TRUE"),
        verb("MOVE SPACES TO QYZRTS-QYZMSG"),
        verb("SET QYZRTS-XFER-MAP-PTR TO NULL"),
        verb("MOVE SPACES TO QYZRTS-FIRST-PRINT-MSP."),
    } + exitOf("QYZHANDLE-DXFR");

    // With a save area of 100 bytes, a record of 80 is copied straight in, while one of 120 has
    // the area freed and 120 bytes requested. The inner NULL test keeps the free from running when
    // there is no area yet. The transfer pointer is turned to the copy last, because the record is
    // addressed through its old value.
    const Lines move = frame("Move the transferred record to the save area") + Lines{
        at(8, "QYZMOVE-DXFR-REC SECTION."),
        // A missing or shorter save area is freed and one of the record's length obtained.
        verb("IF QYZCTL-DXFR-SAVE-PTR = NULL OR"),
        at(15, "QYZCTL-DXFR-SAVE-BYTES < QYZRTS-DXFR-XFER-REC-LEN"),
        clause("IF QYZCTL-DXFR-SAVE-PTR NOT = NULL"),
        at(16, "PERFORM QYZFREE-DXFR-SAVE-AREA"),
        at(16, "IF QYZRTS-TERMINATE-ON-ERROR"),
        at(18, "GO TO QYZMOVE-DXFR-REC-X"),
        at(16, "END-IF"),
        clause("END-IF"),
        clause("MOVE QYZRTS-DXFR-XFER-REC-LEN TO QYZCTL-GET-DXFR-BYTES"),
        clause("PERFORM QYZALLOC-DXFR-SAVE-AREA"),
        clause("IF QYZRTS-TERMINATE-ON-ERROR"),
        at(16, "GO TO QYZMOVE-DXFR-REC-X"),
        clause("END-IF"),
        verb("END-IF"),
        verb("SET ADDRESS OF QYZCTL-IO-AREA TO QYZRTS-DXFR-XFER-REC-PTR"),
        verb("SET ADDRESS OF QYZCTL-DXFR-SAVE-AREA TO QYZCTL-DXFR-SAVE-PTR"),
        verb("MOVE QYZCTL-IO-AREA(1:QYZRTS-DXFR-XFER-REC-LEN)"),
        clause("TO QYZCTL-DXFR-SAVE-AREA(1:QYZRTS-DXFR-XFER-REC-LEN)"),
        verb("SET QYZRTS-DXFR-XFER-REC-PTR TO QYZCTL-DXFR-SAVE-PTR."),
    } + exitOf("QYZMOVE-DXFR-REC");

    // The size kept is the one in QYZRTS-MEM-BYTES after the call, not the requested
    // QYZCTL-GET-DXFR-BYTES, and the handle is also read back from the request. The free section
    // needs both again.
    const Lines alloc = frame("Allocate the transfer save area") + Lines{
        at(8, "QYZALLOC-DXFR-SAVE-AREA SECTION."),
        verb("MOVE QYZCTL-GET-DXFR-BYTES TO QYZRTS-MEM-BYTES"),
        verb("MOVE \"QYZCTLDS\" TO QYZRTS-MEM-HANDLE"),
        verb("MOVE QYZRTS-GETMEM TO QYZRTS-MEM-SVCS-NUM"),
    } + memoryRequest("QYZALLOC-DXFR-SAVE-AREA") + Lines{
        verb("MOVE QYZRTS-MEM-HANDLE TO QYZCTL-DXFR-SAVE-HANDLE"),
        verb("SET QYZCTL-DXFR-SAVE-PTR TO QYZRTS-MEM-LOCATION"),
        verb("MOVE QYZRTS-MEM-BYTES TO QYZCTL-DXFR-SAVE-BYTES."),
    } + exitOf("QYZALLOC-DXFR-SAVE-AREA");

    // Pointer, handle and size go back into the request as the allocation stored them. Clearing
    // them afterwards makes the NULL test in QYZMOVE-DXFR-REC lead to a new allocation instead of
    // a second free.
    const Lines free = frame("Free the transfer save area") + Lines{
        at(8, "QYZFREE-DXFR-SAVE-AREA SECTION."),
        verb("SET QYZRTS-MEM-LOCATION TO QYZCTL-DXFR-SAVE-PTR"),
        verb("MOVE QYZCTL-DXFR-SAVE-HANDLE TO QYZRTS-MEM-HANDLE"),
        verb("MOVE QYZCTL-DXFR-SAVE-BYTES TO QYZRTS-MEM-BYTES"),
        verb("MOVE QYZRTS-FREEMEM TO QYZRTS-MEM-SVCS-NUM"),
    } + memoryRequest("QYZFREE-DXFR-SAVE-AREA") + Lines{
        verb("MOVE SPACES TO QYZCTL-DXFR-SAVE-HANDLE"),
        verb("SET QYZCTL-DXFR-SAVE-PTR TO NULL"),
        verb("MOVE ZERO TO QYZCTL-DXFR-SAVE-BYTES."),
    } + exitOf("QYZFREE-DXFR-SAVE-AREA");

    // The whole output is compared, so a stray line between two sections or a changed order fails
    // as well.
    EXPECT_EQ(lines, handle + move + alloc + free);
}
}  // namespace
