// The error sections of a message-processing program on QDBVS: the reply when the application
// ends with QYZCLOS, the report of a terminating error, and the sections that send the run-time's
// error messages to the terminal, through the I/O PCB or the express alternate PCB, as pages of
// the message output records QYZFMW-UXRM02 (the first page) and QYZFMW-UXRM03 (each further one).
//
// The run-time keeps the messages as a chain of 78-character entries from QYZRTS-ERR-DATA-PTR; an
// entry whose first 9 characters are not blank begins a message, the blank-led entries after it
// continue it, and a blank entry without a successor ends the chain. A page takes whole messages
// while they fit; a message longer than an empty page fills it and goes on on the next page.
#include "appprogram/program_unit.h"
#include "driver/control_record.h"
#include "driver/task_set.h"
#include "driver/tasks.h"
#include "services/enum_texts.h"
#include "services/module.h"

namespace {
Module module("ZQNAPIER", "A0");

constexpr unsigned long kCloseMessageComment = 25;
constexpr unsigned long kReportErrorsComment = 26;
constexpr unsigned long kIoPcbMessagesComment = 41;
constexpr unsigned long kExpressPcbMessagesComment = 42;
constexpr unsigned long kAlternatePcbComment = 43;
constexpr unsigned long kFirstPageComment = 44;
constexpr unsigned long kFurtherPageComment = 45;

// The run-time error of a failing call to the hierarchical manager.
constexpr const char* kHdbCallError = "164";
// The run-time messages of the continuation line: more pages follow, or this is the last one.
constexpr const char* kMorePagesMessage = "+3006";
constexpr const char* kLastPageMessage = "+3003";

bool fastPath() { return taskSet.ctlView().useFastPath() != 0; }
bool usesSpa() { return taskSet.ctlView().spaSize() != 0; }

void line(unsigned long lineNo, unsigned column, const AString& text) { programLine(module, lineNo, column, text); }
void rows(unsigned long lineNo, std::initializer_list<ProgramRow> block) { programRows(module, lineNo, block); }

AString servicesCall() { return programCall(taskSet.uxrSVC, "QYZRTS-CONTROL-BLOCK"); }

// The PCB a call went to: the I/O PCB itself, or the PCB that QYZCTL-PCB is based on.
struct Pcb {
    const char* status;
    const char* name;
};
constexpr Pcb kIoPcb = {"QYZPCB-STC-0", "QYZPCB-IO-0"};
constexpr Pcb kControlPcb = {"QYZCTL-PCB-STC", "QYZCTL-PCB"};

// The status test after a call of the function to the PCB: a failing call is reported as run-time
// error 164 with the logical terminal, the function, the status and the PCB; `end` closes the test.
void writeStatusCheck(unsigned long lineNo, unsigned column, const char* function, const Pcb& pcb, const char* end) {
    const unsigned report = column + 2;
    const unsigned arguments = report + 22;
    line(lineNo, column, AString("IF ") + pcb.status + " NOT = SPACES");
    line(lineNo, report, AString("MOVE ") + kHdbCallError + " TO QYZRTS-ERROR-NUM");
    line(lineNo, report, servicesCall());
    line(lineNo, arguments, "QYZRTS-ERROR-REQUEST-BLOCK");
    line(lineNo, arguments, "QYZPCB-LTERM-0");
    line(lineNo, arguments, function);
    line(lineNo, arguments, pcb.status);
    line(lineNo, arguments, pcb.name);
    line(lineNo, column, end);
}

void writeCloseMessageSection() {
    programSectionHead(module, __LINE__, kCloseMessageComment);
    rows(__LINE__, {{8, "QYZSEND-QYZCLOSE-MESSAGE SECTION."},
                    {12, "MOVE SPACES TO QYZRTS-TGT-TRANSACTION QYZMAP-MOD-TRANCODE"},
                    {12, "MOVE +10 TO QYZMAP-LL"},
                    {12, "MOVE LOW-VALUES TO QYZMAP-ZZ"},
                    {12, "MOVE QYZCTL-BYPASS-DATA TO QYZMAP-MOD-MAP"},
                    {12, "MOVE \"KDQ.EDT\" TO QYZCTL-FMW-MOD-NAME"},
                    {12, "SET ADDRESS OF QYZCTL-PCB TO QYZPSB-ADDRESS-0"},
                    {12, "MOVE 0 TO QYZCTL-WORK-PCB-NUM"},
                    {12, "PERFORM QYZINSERT-MESSAGE."}});
    programSectionExit(module, __LINE__, "QYZSEND-QYZCLOSE-MESSAGE");
}

// An error that ends the unit of work is backed out first; unless it ends the run unit the
// messages then go to the terminal, otherwise they go through the express PCB and the run unit
// ends: with ROLL and GOBACK, or in a fast-path program with the run-time's fast-path abend.
void writeReportErrorsSection() {
    const char* const messagesSection = fastPath() ? "PERFORM QYZSEND-ERR-MSGS-TO-EXP-PCB"
                                                   : "PERFORM QYZSEND-ERROR-MSGS-TO-IO-PCB";
    programSectionHead(module, __LINE__, kReportErrorsComment);
    rows(__LINE__, {{8, "QYZREPORT-ERRS-ON-TERMINATN SECTION."},
                    {12, "IF QYZRTS-TERM-LUW"},
                    {14, "CALL \"CBLTHDB\" USING QYZHDB-ROLB"},
                    {35, "QYZPCB-IO-0"}});
    writeStatusCheck(__LINE__, 14, "QYZHDB-ROLB", kIoPcb, "END-IF");
    rows(__LINE__, {{12, "END-IF"},
                    {12, "IF NOT QYZRTS-TERM-RUN-UNIT"},
                    {14, messagesSection},
                    {14, "SET QYZRTS-CTL-MODE-NULL TO TRUE"},
                    {14, "SET QYZRTS-CTL-REQUEST-NULL TO TRUE"},
                    {12, "ELSE"},
                    {14, "IF QYZRTS-ERR-DATA-PTR NOT = NULL"},
                    {16, "PERFORM QYZSEND-ERR-MSGS-TO-EXP-PCB"},
                    {14, "END-IF"},
                    {0, ""}});
    if (fastPath()) {
        line(__LINE__, 14, "MOVE " + uxrAbendFastpath + " TO QYZRTS-ERROR-NUM");
        line(__LINE__, 14, servicesCall());
        line(__LINE__, 36, "QYZRTS-ERROR-REQUEST-BLOCK");
    } else {
        rows(__LINE__, {{14, "CALL \"CBLTHDB\" USING QYZHDB-ROLL"}, {14, "GOBACK"}});
    }
    line(__LINE__, 12, "END-IF.");
    programSectionExit(module, __LINE__, "QYZREPORT-ERRS-ON-TERMINATN");
}

// The pages of the chain from its start: the first page, then further pages until none is left.
void writeMessagePages() {
    rows(__LINE__, {{12, "SET QYZCTL-ERR-PTR TO QYZRTS-ERR-DATA-PTR"},
                    {12, "IF QYZCTL-ERR-PTR NOT = NULL"},
                    {14, "PERFORM QYZOUTPUT-UXRM02"},
                    {12, "END-IF"},
                    {12, "IF QYZCTL-ERR-PTR NOT = NULL"},
                    {14, "PERFORM QYZOUTPUT-UXRM03"},
                    {16, "UNTIL QYZCTL-ERR-PTR = NULL"},
                    {12, "END-IF"}});
}

// A conversational program first inserts its scratch-pad area with a blank transaction code,
// which ends the conversation, and then the error pages.
void writeIoPcbMessagesSection() {
    programSectionHead(module, __LINE__, kIoPcbMessagesComment);
    rows(__LINE__, {{8, "QYZSEND-ERROR-MSGS-TO-IO-PCB SECTION."},
                    {12, "IF QYZRTS-ERR-DATA-PTR = NULL"},
                    {14, "GO TO QYZSEND-ERROR-MSGS-TO-IO-PCB-X"},
                    {12, "END-IF"}});
    if (usesSpa()) {
        rows(__LINE__, {{12, "MOVE SPACES TO QYZCTL-SPA-IO-TRANCODE"},
                        {12, "CALL \"CBLTHDB\" USING QYZHDB-ISRT"},
                        {33, "QYZPCB-IO-0"},
                        {33, "QYZCTL-SPA-IO-AREA"}});
        writeStatusCheck(__LINE__, 12, "QYZHDB-ISRT", kIoPcb, "END-IF");
    }
    rows(__LINE__, {{12, "SET ADDRESS OF QYZCTL-PCB TO QYZPSB-ADDRESS-0"}, {12, "MOVE 0 TO QYZCTL-WORK-PCB-NUM"}});
    writeMessagePages();
    rows(__LINE__, {{12, "SET QYZRTS-MSGQ-IO-ADDRESS TO QYZRTS-ERR-DATA-PTR"},
                    {12, "MOVE 8128 TO QYZRTS-MSGQ-IO-LENGTH."}});
    programSectionExit(module, __LINE__, "QYZSEND-ERROR-MSGS-TO-IO-PCB");
}

void writeExpressPcbMessagesSection() {
    programSectionHead(module, __LINE__, kExpressPcbMessagesComment);
    rows(__LINE__, {{8, "QYZSEND-ERR-MSGS-TO-EXP-PCB SECTION."},
                    {12, "SET ADDRESS OF QYZCTL-PCB TO QYZPSB-ADDRESS-2"},
                    {12, "MOVE 2 TO QYZCTL-WORK-PCB-NUM"},
                    {12, "PERFORM QYZSETUP-ALTERNATE-EXP-PCB"}});
    writeMessagePages();
    rows(__LINE__, {{12, "CALL \"CBLTHDB\" USING QYZHDB-PURG"}, {33, "QYZCTL-PCB"}});
    writeStatusCheck(__LINE__, 12, "QYZHDB-PURG", kControlPcb, "END-IF.");
    programSectionExit(module, __LINE__, "QYZSEND-ERR-MSGS-TO-EXP-PCB");
}

// The run-time's message-queue service prepares the PCB for the input terminal and says whether
// it must be purged first; the PCB's destination then becomes the terminal's logical name.
void writeAlternatePcbSection() {
    programSectionHead(module, __LINE__, kAlternatePcbComment);
    rows(__LINE__, {{8, "QYZSETUP-ALTERNATE-EXP-PCB SECTION."},
                    {12, "MOVE QYZPCB-LTERM-0 TO QYZCTL-DUMMY-DEST"},
                    {12, "MOVE QYZRTS-MSGQ-PREP TO QYZRTS-MSGQ-SVCS-NUM"}});
    line(__LINE__, 12, servicesCall());
    rows(__LINE__, {{34, "QYZRTS-MSGQ-REQUEST-BLOCK"},
                    {34, "QYZCTL-DUMMY-FILE-CONTROL"},
                    {34, "QYZCTL-PCB"},
                    {12, "IF QYZRTS-MSGQ-PURG"},
                    {14, "CALL \"CBLTHDB\" USING QYZHDB-PURG"},
                    {35, "QYZCTL-PCB"}});
    writeStatusCheck(__LINE__, 14, "QYZHDB-PURG", kControlPcb, "END-IF");
    rows(__LINE__, {{12, "END-IF"},
                    {12, "CALL \"CBLTHDB\" USING QYZHDB-CHNG"},
                    {33, "QYZCTL-PCB"},
                    {33, "QYZCTL-DUMMY-DEST"}});
    writeStatusCheck(__LINE__, 12, "QYZHDB-CHNG", kControlPcb, "END-IF.");
    programSectionExit(module, __LINE__, "QYZSETUP-ALTERNATE-EXP-PCB");
}

// One page section of error messages. The first page carries the program, time and date of the
// last error and its message output descriptor; a further page has twice as many lines.
struct PageSection {
    unsigned long comment;
    const char* map;        // UXRM02 or UXRM03
    const char* lines;      // lines of messages on the page
    const char* subscript;  // what stands between the record and the subscript of the blanking loop
    unsigned callColumn;    // the column of the continuation call's further arguments
    bool first;
};
constexpr PageSection kFirstPage = {kFirstPageComment, "UXRM02", "9", "", 36, true};
constexpr PageSection kFurtherPage = {kFurtherPageComment, "UXRM03", "19", " ", 37, false};

// The continuation text, formatted by the run-time's message service from the message number.
void writeContinuationText(const PageSection& page, const AString& record, const char* message) {
    rows(__LINE__, {{14, "MOVE QYZRTS-FORMAT-MSG TO QYZRTS-MSG-SVCS-NUM"}, {14, "MOVE LOW-VALUES TO QYZRTS-MSG-FILE-ID"}});
    line(__LINE__, 14, AString("MOVE ") + message + " TO QYZRTS-MSG-NUM");
    rows(__LINE__, {{14, "MOVE +78 TO QYZRTS-MSG-WIDTH"},
                    {26, "QYZRTS-MSG-BUF-LENGTH"},
                    {14, "SET QYZRTS-MSG-OMIT-ID TO TRUE"},
                    {14, "SET QYZRTS-MSG-TERM-ON-ERROR TO TRUE"}});
    line(__LINE__, 14, servicesCall());
    line(__LINE__, page.callColumn, "QYZRTS-MSG-REQUEST-BLOCK");
    line(__LINE__, page.callColumn, "QYZCTL-CONTINUE-MESSAGE");
    line(__LINE__, 14, "MOVE QYZCTL-CONTINUE-MESSAGE");
    line(__LINE__, 16, "TO QYZDATA OF MSGCONTN OF " + record);
}

// The program, time and date of the last error, in the first page's header fields.
struct HeaderField {
    const char* field;
    const char* source;
};
constexpr HeaderField kHeaderFields[] = {
    {"PGMERROR", "QYZRTS-LAST-ERR-PGM"},
    {"TIMERROR", "QYZRTS-LAST-ERR-TIME"},
    {"DATERROR", "QYZRTS-LAST-ERR-DATE"},
};

void writeHeaderFields(const AString& record) {
    for (const HeaderField& header : kHeaderFields) {
        line(__LINE__, 12, AString("MOVE ") + header.source);
        line(__LINE__, 14, AString("TO QYZDATA OF ") + header.field + " OF " + record);
        line(__LINE__, 12, AString("MOVE SPACES TO QYZATTR OF ") + header.field + " OF " + record);
    }
}

void writePageSection(const PageSection& page) {
    const AString map = page.map;
    const AString record = "QYZFMW-" + map;
    const AString size = page.lines;
    const AString section = "QYZOUTPUT-" + map;
    programSectionHead(module, __LINE__, page.comment);
    line(__LINE__, 8, section + " SECTION.");
    if (page.first) writeHeaderFields(record);
    // Copy whole messages while they fit on the page.
    rows(__LINE__, {{12, "SET QYZCTL-ERR-NO-BLANK-FILL TO TRUE"}, {12, "MOVE 1 TO QYZCTL-INDEX"}, {12, "PERFORM"}});
    line(__LINE__, 14, "UNTIL QYZCTL-INDEX > " + size + " OR QYZCTL-ERR-BLANK-FILL OR");
    rows(__LINE__, {{20, "QYZCTL-ERR-PTR = NULL"},
                    {14, "SET ADDRESS OF QYZCTL-ERR-DATA-STRUCT TO QYZCTL-ERR-PTR"},
                    {14, "MOVE 1 TO QYZCTL-ERR-MSG-CNT"},
                    {14, "SET QYZCTL-ERR-TEST-PTR TO QYZCTL-ERR-DATA-NEXT"},
                    {14, "PERFORM"},
                    {16, "UNTIL QYZCTL-ERR-TEST-PTR = NULL"},
                    {16, "SET ADDRESS OF QYZCTL-ERR-TEST-STRUCT"},
                    {18, "TO QYZCTL-ERR-TEST-PTR"},
                    {16, "IF QYZCTL-ERR-TEST-MSG(1:9) NOT = SPACES OR"},
                    {18, "(QYZCTL-ERR-TEST-MSG = SPACES AND"},
                    {18, "QYZCTL-ERR-TEST-NEXT = NULL)"},
                    {18, "SET QYZCTL-ERR-TEST-PTR TO NULL"},
                    {16, "ELSE"},
                    {18, "ADD 1 TO QYZCTL-ERR-MSG-CNT"},
                    {18, "SET QYZCTL-ERR-TEST-PTR TO QYZCTL-ERR-TEST-NEXT"},
                    {16, "END-IF"},
                    {14, "END-PERFORM"}});
    line(__LINE__, 14, "IF (" + size + " - QYZCTL-INDEX + 1) >= QYZCTL-ERR-MSG-CNT OR");
    line(__LINE__, 16, "QYZCTL-INDEX = 1");
    line(__LINE__, 16, "IF QYZCTL-ERR-MSG-CNT > " + size);
    line(__LINE__, 18, "MOVE " + size + " TO QYZCTL-ERR-MSG-CNT");
    rows(__LINE__, {{16, "END-IF"},
                    {16, "PERFORM QYZCTL-ERR-MSG-CNT TIMES"},
                    {18, "SET ADDRESS OF QYZCTL-ERR-DATA-STRUCT TO QYZCTL-ERR-PTR"},
                    {18, "MOVE QYZCTL-ERR-DATA-MSG"}});
    line(__LINE__, 20, "TO QYZDATA OF MSGERROR OF " + record + "(QYZCTL-INDEX)");
    line(__LINE__, 18, "MOVE SPACES");
    line(__LINE__, 20, "TO QYZATTR OF MSGERROR OF " + record + "(QYZCTL-INDEX)");
    rows(__LINE__, {{18, "ADD 1 TO QYZCTL-INDEX"},
                    {18, "SET QYZCTL-ERR-PTR TO QYZCTL-ERR-DATA-NEXT"},
                    {16, "END-PERFORM"},
                    {14, "ELSE"},
                    {16, "SET QYZCTL-ERR-BLANK-FILL TO TRUE"},
                    {14, "END-IF"},
                    {12, "END-PERFORM"}});
    // Blank the lines left on the page.
    rows(__LINE__, {{12, "PERFORM"}});
    line(__LINE__, 14, "UNTIL QYZCTL-INDEX > " + size);
    line(__LINE__, 14, "MOVE SPACES");
    line(__LINE__, 16, "TO QYZDATA OF MSGERROR OF " + record + page.subscript + "(QYZCTL-INDEX)");
    line(__LINE__, 14, "MOVE SPACES");
    line(__LINE__, 16, "TO QYZATTR OF MSGERROR OF " + record + page.subscript + "(QYZCTL-INDEX)");
    rows(__LINE__, {{14, "ADD 1 TO QYZCTL-INDEX"},
                    {12, "END-PERFORM"},
                    // An end entry left at the head of the chain ends it.
                    {12, "IF QYZCTL-ERR-PTR NOT = NULL"},
                    {14, "SET ADDRESS OF QYZCTL-ERR-TEST-STRUCT TO QYZCTL-ERR-PTR"},
                    {14, "IF QYZCTL-ERR-TEST-MSG = SPACES AND"},
                    {17, "QYZCTL-ERR-TEST-NEXT = NULL"},
                    {16, "SET QYZCTL-ERR-PTR TO NULL"},
                    {14, "END-IF"},
                    {12, "END-IF"},
                    {12, "IF QYZCTL-ERR-PTR NOT = NULL"}});
    // The continuation line: a further page keeps the text the first page formatted.
    if (page.first) {
        writeContinuationText(page, record, kMorePagesMessage);
    } else {
        line(__LINE__, 14, "MOVE QYZCTL-CONTINUE-MESSAGE");
        line(__LINE__, 16, "TO QYZDATA OF MSGCONTN OF " + record);
    }
    line(__LINE__, 12, "ELSE");
    writeContinuationText(page, record, kLastPageMessage);
    line(__LINE__, 12, "END-IF");
    line(__LINE__, 12, "MOVE SPACES TO QYZATTR OF MSGCONTN OF " + record);
    if (page.first)
        line(__LINE__, 12, "MOVE LOW-VALUES TO " + record + "-HEADER OF " + record);
    else
        line(__LINE__, 12, "MOVE ZEROS TO QYZMAP-ZZ-BIN QYZMAP-SCA-BIN");
    line(__LINE__, 12, "MOVE LENGTH OF " + record + " TO QYZMAP-LL");
    line(__LINE__, 12, "MOVE \"" + map + "\" TO QYZMAP-MOD-MAP");
    rows(__LINE__, {{12, "MOVE SPACES TO QYZCTL-FMW-MOD-NAME"}, {12, "MOVE 1 TO QYZMAP-ROW"}, {12, "MOVE 1 TO QYZMAP-COL"}});
    // The first page names its message output descriptor: "UXR", the national-language code, "O".
    if (page.first)
        rows(__LINE__, {{12, "STRING \"UXR\" DELIMITED BY SIZE"},
                        {19, "QYZAPP-NLS-CODE DELIMITED BY SPACE"},
                        {19, "\"O\" DELIMITED BY SIZE"},
                        {23, "INTO QYZCTL-FMW-MOD-NAME"}});
    rows(__LINE__, {{12, "CALL \"CBLTHDB\" USING QYZHDB-ISRT"}, {33, "QYZCTL-PCB"}});
    line(__LINE__, 33, record);
    if (page.first) line(__LINE__, 33, "QYZCTL-FMW-MOD-NAME");
    writeStatusCheck(__LINE__, 12, "QYZHDB-ISRT", kControlPcb, "END-IF.");
    programSectionExit(module, __LINE__, section);
}
}  // namespace

void Task_GenAppl::genQdbErrorSections() const {
    writeCloseMessageSection();
    writeReportErrorsSection();
    if (!fastPath()) writeIoPcbMessagesSection();
    writeExpressPcbMessagesSection();
    writeAlternatePcbSection();
    writePageSection(kFirstPage);
    writePageSection(kFurtherPage);
}
