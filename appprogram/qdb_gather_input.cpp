// The input sections of a message-processing program on QDBVS: QYZGATHER-INPUT resets the input
// state at the start of every conversation step, reads the next message and tells a map reply from
// a non-map message; QYZGET-INPUT-MESSAGE reads the message from the I/O PCB, a conversational
// program its scratch-pad area first; QYZGET-FROM-IO-PCB issues the one call and checks its status
// ("QC": no message left, "QD": no further segment).
#include "appprogram/qdb_sections.h"
#include "appprogram/segmentation_sections.h"
#include "driver/tasks.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"
#include "services/task_set.h"

namespace {
Module module("ZQNAPIIP", "A1");

constexpr unsigned long kGatherInputComment = 46;
constexpr unsigned long kGetInputMessageComment = 47;
constexpr unsigned long kGetFromIoPcbComment = 48;

constexpr std::uint32_t kStatusByte = 1;  // the scratch pad keeps the segmentation status byte

constexpr Row kGatherInputRows[] = {
    {col(12), "SET QYZRTS-IN-NO-INPUT-YET TO TRUE"},
    {col(12), "MOVE ALL \"N\" TO QYZRTS-SSM-IN-STATUS"},
    {col(12), "SET QYZRTS-IN-WSR-REC-PTR TO NULL"},
    {col(12), "MOVE ZERO TO QYZRTS-IN-WSR-REC-LEN"},
    {col(12), "MOVE QYZAPP-APPL-NAME TO QYZRTS-SSM-APPL-NAME"},
    {col(12), "SET ADDRESS OF QYZMAP-IO-AREA TO QYZRTS-MS-IO-PTR"},
    {col(12), "SET ADDRESS OF QYZNOMAP-IO-AREA TO QYZRTS-MS-IO-PTR"},
    {col(12), "MOVE SPACES TO QYZMAP-HEADER"},
    {col(12), "SET QYZRTS-CTL-REQUEST-NULL TO TRUE"},
    {col(12), "PERFORM QYZGET-INPUT-MESSAGE"},
    {col(12), "IF QYZRTS-IN-NO-MORE-MSG OR QYZRTS-TERMINATE-ON-ERROR"},
    {col(14), "GO TO QYZGATHER-INPUT-X"},
    {col(12), "END-IF"},
    {col(12), "IF QYZMAP-IS-A-MAP AND"},
    {col(15), "QYZMAP-Z2 NOT = X\"00\""},
    {col(14), "SET QYZRTS-IN-MAP TO TRUE"},
    {col(14), "PERFORM QYZLOCATE-SSM-CONTROL-RECORD"},
    {col(12), "ELSE"},
    {col(14), "SET QYZRTS-IN-MSG TO TRUE"},
    {Targets::all, kStatusByte, col(14), "SET QYZCTL-SPABYTE-MAP-HAS-SSM TO TRUE"},
    {col(12), "END-IF."},
};

void writeGatherInputSection() {
    sectionHead(module, __LINE__, kGatherInputComment);
    sectionLine(module, __LINE__, "QYZGATHER-INPUT");
    writeRows(module, kGatherInputRows, {}, scratchPadStatusPosition() != 0 ? kStatusByte : 0);
    sectionExit(module, __LINE__, "QYZGATHER-INPUT");
}

// One read into QYZCTL-IO-AREA, based on `area`, with the function `function`.
void writeRead(const char* area, const char* function) {
    writeRows(module, {{col(12), "SET ADDRESS OF QYZCTL-IO-AREA TO {area}"},
                                 {col(12), "MOVE {function} TO QYZCTL-GET-FUNC"},
                                 {col(12), "PERFORM QYZGET-FROM-IO-PCB"}},
              {{"area", area}, {"function", function}});
    leaveSectionOnError(module, 12, "QYZGET-INPUT-MESSAGE");
}

// The scratch pad, whose data is all LOW-VALUES on the first message of a conversation, then the
// message; a conversation without a message segment gets an empty non-map message, and the first
// message of a conversation gets the transaction code inserted after its length and reserved bytes.
// The count of blanks is cleared before it is taken: the counter keeps its value from the
// conversation before, since the program goes on with the next message.
constexpr Row kConversationalInputRows[] = {
    {col(12), "COMPUTE QYZCTL-SPA-IO-LEN ="},
    {col(14), "QYZCTL-SPA-IO-LL - LENGTH OF QYZCTL-SPA-IO-HEADER"},
    {col(12), "IF QYZCTL-SPA-IO-DATA = LOW-VALUES"},
    {col(14), "SET QYZCTL-SPA-1ST-TIME TO TRUE"},
    {col(14), "MOVE SPACES TO QYZCTL-SPA-IO-DATA"},
    {col(12), "ELSE"},
    {col(14), "SET QYZCTL-SPA-NOT-1ST-TIME TO TRUE"},
    {col(12), "END-IF"},
    {col(12), "IF QYZPCB-STC-0 NOT = SPACES"},
    {col(14), "GO TO QYZGET-INPUT-MESSAGE-X"},
    {col(12), "END-IF"},
    {col(12), "MOVE QYZCTL-SPA-IO-TRANCODE TO QYZSEGTR QYZRTS-TRANSACTION"},
};
constexpr Row kFirstMessageRows[] = {
    {col(12), "IF QYZPCB-STC-0 = \"QD\""},
    {col(14), "MOVE LENGTH OF QYZNOMAP-HEADER TO QYZNOMAP-LL"},
    {col(14), "MOVE ZERO TO QYZNOMAP-ZZ-BIN"},
    {col(14), "MOVE QYZCTL-SPA-IO-TRANCODE TO QYZNOMAP-TRANCODE"},
    {col(12), "ELSE"},
    {col(14), "IF QYZCTL-SPA-1ST-TIME"},
    {col(16), "MOVE QYZCTL-SPA-IO-TRANCODE TO QYZCTL-TRAN-TST-FIELD"},
    {col(16), "MOVE ZERO TO QYZCTL-ADJUST-LEN"},
    {col(16), "INSPECT QYZCTL-TRAN-TST-FIELD"},
    {col(20), "TALLYING QYZCTL-ADJUST-LEN"},
    {col(20), "FOR ALL SPACE AFTER SPACE"},
    {col(16), "COMPUTE QYZCTL-ADJUST-LEN = 9 - QYZCTL-ADJUST-LEN"},
    {col(16), "MOVE QYZCTL-MSG-IO-LL TO QYZCTL-FROM-POS"},
    {col(16), "COMPUTE QYZCTL-TO-POS ="},
    {col(18), "QYZCTL-FROM-POS + QYZCTL-ADJUST-LEN"},
    {col(16), "PERFORM UNTIL QYZCTL-FROM-POS < 5"},
    {col(18), "MOVE QYZCTL-MSG-IO-AREA(QYZCTL-FROM-POS:1)"},
    {col(20), "TO QYZCTL-MSG-IO-AREA(QYZCTL-TO-POS:1)"},
    {col(18), "SUBTRACT 1 FROM QYZCTL-FROM-POS"},
    {col(18), "SUBTRACT 1 FROM QYZCTL-TO-POS"},
    {col(16), "END-PERFORM"},
    {col(16), "MOVE QYZCTL-TRAN-TST-FIELD(1:QYZCTL-ADJUST-LEN)"},
    {col(18), "TO QYZCTL-MSG-IO-AREA(5:QYZCTL-ADJUST-LEN)"},
    {col(16), "COMPUTE QYZCTL-MSG-IO-LL ="},
    {col(18), "QYZCTL-MSG-IO-LL + QYZCTL-ADJUST-LEN"},
    {col(14), "END-IF"},
    {col(12), "END-IF."},
};

void writeGetInputMessageSection() {
    sectionHead(module, __LINE__, kGetInputMessageComment);
    sectionLine(module, __LINE__, "QYZGET-INPUT-MESSAGE");
    if (taskSet.ctlView().spaSize() != 0) {
        writeRead("QYZRTS-SPA-PTR", "QYZHDB-GU");
        writeRows(module, kConversationalInputRows);
        writeRead("QYZRTS-MS-IO-PTR", "QYZHDB-GN");
        writeRows(module, kFirstMessageRows);
    } else {
        writeRead("QYZRTS-MS-IO-PTR", "QYZHDB-GU");
        writeRows(module, {{col(12), "IF QYZPCB-STC-0 = SPACES"},
                                     {col(14), "MOVE QYZCTL-MSG-IO-TRANCODE TO QYZSEGTR QYZRTS-TRANSACTION"},
                                     {col(12), "END-IF."}});
    }
    sectionExit(module, __LINE__, "QYZGET-INPUT-MESSAGE");
}

// Any status but blanks, "QC" and "QD" is run-time error 9003; a successful GU (a message's first
// call) hands over the message number, logical terminal and user of the I/O PCB.
void writeGetFromIoPcbSection() {
    sectionHead(module, __LINE__, kGetFromIoPcbComment);
    sectionLine(module, __LINE__, "QYZGET-FROM-IO-PCB");
    writeRows(module, {{col(12), "CALL \"CBLTHDB\" USING QYZCTL-GET-FUNC"},
                                 {col(33), "QYZPCB-IO-0"},
                                 {col(33), "QYZCTL-IO-AREA"},
                                 {col(12), "IF QYZPCB-STC-0 NOT = SPACES AND"},
                                 {col(15), "QYZPCB-STC-0 NOT = \"QC\" AND"},
                                 {col(15), "QYZPCB-STC-0 NOT = \"QD\""},
                                 {col(14), "MOVE 0 TO QYZCTL-WORK-PCB-NUM"},
                                 {col(14), "MOVE 9003 TO QYZRTS-ERROR-NUM"}});
    servicesRequest(module, __LINE__,
                    {.operands = {"QYZCTL-GET-FUNC", "BY CONTENT QYZPCB-IO-0", "BY REFERENCE QYZCTL-WORK-PCB-NUM"},
                     .column = col(14),
                     .requestBlock = "QYZRTS-ERROR-REQUEST-BLOCK"});
    writeRows(module, {{col(14), "GO TO QYZGET-FROM-IO-PCB-X"},
                                 {col(12), "END-IF"},
                                 {col(12), "IF QYZPCB-STC-0 = \"QC\""},
                                 {col(14), "SET QYZRTS-IN-NO-MORE-MSG TO TRUE"},
                                 {col(12), "END-IF"},
                                 {col(12), "IF QYZPCB-STC-0 = SPACES AND"},
                                 {col(15), "QYZCTL-GET-FUNC = QYZHDB-GU"},
                                 {col(14), "MOVE QYZPCB-MSGNO-0 TO QYZRTS-TASKID"},
                                 {col(14), "MOVE QYZPCB-LTERM-0 TO QYZLTERM"},
                                 {col(14), "MOVE QYZPCB-USER-0  TO QYZUSR"},
                                 {col(37), "QYZUSRID"},
                                 {col(12), "END-IF."}});
    sectionExit(module, __LINE__, "QYZGET-FROM-IO-PCB");
}
}  // namespace

void Task_GenAppl::genQdbGatherInput() const {
    writeGatherInputSection();
    writeGetInputMessageSection();
    writeGetFromIoPcbSection();
}
