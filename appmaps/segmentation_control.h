// The sections of a conversing program that save and restore what it holds when it ends at a
// segmented converse and is started again, and the sections that serve the converse with the
// run-time services. The entry is the member Task_GenAppl::genSegmentationControl; the converse
// writers, the first-map processing and the main-lines perform the sections it writes.
#pragma once

class Gex_Appl;

// The sections, in the order the program holds them.
enum class SegmentationSection : unsigned char {
    saveWs,
    restoreWs,
    handleMsrReadRequest,
    saveStorage,
    restoreStorage,
    handleResendDataMap,
    handleHelpRequest,
    setOutboundSsm,
    saveMsgArea,
};

// Whether the program of the application gets the section on the run's target: the one test
// that the writer and every writer that performs the section share.
bool writesSegmentationSection(const Gex_Appl& appl, SegmentationSection section);

// The call of the run-time services that saves or restores the save list: the program's special
// words, destination values, traceback table, level-77 items, internal maps and saved records.
// The service number is set by the caller; the list ends without a period.
void genSaveRestoreCall(const Gex_Appl& appl);
