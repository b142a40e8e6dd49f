// The first-map processing on QDBVS: the section QYZPROCESS-FIRST-MAP, with and without an edit
// routine of the map and a working-storage record of the application.
#include <string>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "tests/appmaps/conversed_map.h"

using namespace conversed_map;

// The expected text is put together from the shared pieces of a QDBVS section, in the order they
// must appear: rebuild after help, saved states, map request, terminate test, edits, exit
// paragraph. The two flags vary independently, so four cases cover every combination.
TEST(QdbFirstMap, TheSectionRebuildsAfterHelpOrEditsTheInputAndEndsTheRunOnAnError) {
    struct Case {
        bool groupEdit;
        bool workingStorage;
    };
    // These lines reach the section through qdbEdits, which also gets the groupEdit flag; the
    // error path saves working storage before it jumps to QYZTERMINATE.
    const Lines editError = {L(17, "SET QYZRTS-1ST-MAP-EDIT-ERROR TO TRUE"), L(17, "PERFORM QYZSAVE-WS"),
                             L(17, "GO TO QYZTERMINATE")};
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::string(c.groupEdit ? "an edit routine" : "no edit routine") +
                     (c.workingStorage ? ", a working-storage record" : ""));
        Definition d;
        d.target = "QDBVS";
        d.firstMap = true;
        d.groupEdit = c.groupEdit;
        d.workingStorage = c.workingStorage;
        // The working-storage line belongs between the transfer map and the context. The
        // comparison is by order, so it cannot simply be appended.
        Lines savedStates = {L(13, "SET QYZRTS-XFER-MAP-NOT-SAVED TO TRUE")};
        if (c.workingStorage) savedStates.push_back(L(13, "SET QYZRTS-WSR-NOT-SAVED TO TRUE"));
        savedStates.push_back(L(13, "SET QYZRTS-CONTEXT-NOT-SAVED TO TRUE"));
        const Lines want = Lines{L(7, "QYZPROCESS-FIRST-MAP SECTION.")} + qdbRebuildAfterHelp() + savedStates +
                           Lines{"", L(13, "MOVE QYZRTS-FORMAT-INPUT TO QYZMSR-FUNCTION-ID")} + mapRequest(13) +
                           Lines{""} + terminateTest(13) + Lines{""} + qdbEdits(c.groupEdit, editError) +
                           Lines{L(7, "QYZPROCESS-FIRST-MAP-X."), L(11, "EXIT."), ""};
        ApplWriterRun run;
        const Lines section =
            run.lines(members(d), [](Task_GenAppl& task) { task.genQDBFirstMapProcessing(); }, options(d));
        EXPECT_EQ(section, want);
        // Matching text does not show that the COBOL holds together, so the section's diagnostics
        // must be empty as well.
        EXPECT_EQ(cobolDiagnosticsOf({}, section), "");
    }
}
