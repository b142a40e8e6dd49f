// The error sections of a message-processing program on QDBVS: the reply when the application
// ends with QYZCLOS, the report of a terminating error, and the sections that send the run-time's
// error messages to the terminal, through the I/O PCB or the express alternate PCB, as pages of
// the message output records QYZFMW-UXRM02 (the first page) and QYZFMW-UXRM03 (each further one).
//
// The run-time keeps the messages as a chain of 78-character entries from QYZRTS-ERR-DATA-PTR; an
// entry whose first 9 characters are not blank begins a message, the blank-led entries after it
// continue it, and a blank entry without a successor ends the chain. A page takes whole messages
// while they fit; a message longer than an empty page fills it and goes on on the next page.
#include "driver/tasks.h"
#include "services/control_record.h"
#include "services/enum_texts.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"
#include "services/task_set.h"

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
    codeLine(module, lineNo, col(column), AString("IF ") + pcb.status + " NOT = SPACES");
    codeLine(module, lineNo, col(report), AString("MOVE ") + kHdbCallError + " TO QYZRTS-ERROR-NUM");
    codeLine(module, lineNo, col(report), callProgram(taskSet.uxrSVC, "QYZRTS-CONTROL-BLOCK"));
    codeLine(module, lineNo, col(arguments), "QYZRTS-ERROR-REQUEST-BLOCK");
    codeLine(module, lineNo, col(arguments), "QYZPCB-LTERM-0");
    codeLine(module, lineNo, col(arguments), function);
    codeLine(module, lineNo, col(arguments), pcb.status);
    codeLine(module, lineNo, col(arguments), pcb.name);
    codeLine(module, lineNo, col(column), end);
}

void writeCloseMessageSection() {
    sectionHead(module, __LINE__, kCloseMessageComment);
    sectionLine(module, __LINE__, "QYZSEND-QYZCLOSE-MESSAGE");
    writeRows(module, {{col(12), "MOVE SPACES TO QYZRTS-TGT-TRANSACTION QYZMAP-MOD-TRANCODE"},
                                 {col(12), "MOVE +10 TO QYZMAP-LL"},
                                 {col(12), "MOVE LOW-VALUES TO QYZMAP-ZZ"},
                                 {col(12), "MOVE QYZCTL-BYPASS-DATA TO QYZMAP-MOD-MAP"},
                                 {col(12), "MOVE \"KDQ.EDT\" TO QYZCTL-FMW-MOD-NAME"},
                                 {col(12), "SET ADDRESS OF QYZCTL-PCB TO QYZPSB-ADDRESS-0"},
                                 {col(12), "MOVE 0 TO QYZCTL-WORK-PCB-NUM"},
                                 {col(12), "PERFORM QYZINSERT-MESSAGE."}});
    sectionExit(module, __LINE__, "QYZSEND-QYZCLOSE-MESSAGE");
}

// An error that ends the unit of work is backed out first; unless it ends the run unit the
// messages then go to the terminal, otherwise they go through the express PCB and the run unit
// ends: with ROLL and GOBACK, or in a fast-path program with the run-time's fast-path abend.
void writeReportErrorsSection() {
    const char* const messagesSection = fastPath() ? "PERFORM QYZSEND-ERR-MSGS-TO-EXP-PCB"
                                                   : "PERFORM QYZSEND-ERROR-MSGS-TO-IO-PCB";
    sectionHead(module, __LINE__, kReportErrorsComment);
    sectionLine(module, __LINE__, "QYZREPORT-ERRS-ON-TERMINATN");
    writeRows(module, {{col(12), "IF QYZRTS-TERM-LUW"},
                                 {col(14), "CALL \"CBLTHDB\" USING QYZHDB-ROLB"},
                                 {col(35), "QYZPCB-IO-0"}});
    writeStatusCheck(__LINE__, 14, "QYZHDB-ROLB", kIoPcb, "END-IF");
    writeRows(module, {{col(12), "END-IF"},
                                 {col(12), "IF NOT QYZRTS-TERM-RUN-UNIT"},
                                 {col(14), messagesSection},
                                 {col(14), "SET QYZRTS-CTL-MODE-NULL TO TRUE"},
                                 {col(14), "SET QYZRTS-CTL-REQUEST-NULL TO TRUE"},
                                 {col(12), "ELSE"},
                                 {col(14), "IF QYZRTS-ERR-DATA-PTR NOT = NULL"},
                                 {col(16), "PERFORM QYZSEND-ERR-MSGS-TO-EXP-PCB"},
                                 {col(14), "END-IF"},
                                 {col(0), ""}});
    if (fastPath()) {
        codeLine(module, __LINE__, col(14), "MOVE " + uxrAbendFastpath + " TO QYZRTS-ERROR-NUM");
        servicesRequest(module, __LINE__, {.column = col(14), .requestBlock = "QYZRTS-ERROR-REQUEST-BLOCK"});
    } else {
        writeRows(module, {{col(14), "CALL \"CBLTHDB\" USING QYZHDB-ROLL"}, {col(14), "GOBACK"}});
    }
    codeLine(module, __LINE__, col(12), "END-IF.");
    sectionExit(module, __LINE__, "QYZREPORT-ERRS-ON-TERMINATN");
}

// The pages of the chain from its start: the first page, then further pages until none is left.
void writeMessagePages() {
    writeRows(module, {{col(12), "SET QYZCTL-ERR-PTR TO QYZRTS-ERR-DATA-PTR"},
                                 {col(12), "IF QYZCTL-ERR-PTR NOT = NULL"},
                                 {col(14), "PERFORM QYZOUTPUT-UXRM02"},
                                 {col(12), "END-IF"},
                                 {col(12), "IF QYZCTL-ERR-PTR NOT = NULL"},
                                 {col(14), "PERFORM QYZOUTPUT-UXRM03"},
                                 {col(16), "UNTIL QYZCTL-ERR-PTR = NULL"},
                                 {col(12), "END-IF"}});
}

// The pages through the I/O PCB, which the run-time then takes as the program's output message.
void writeIoPcbPages() {
    writeRows(module,
              {{col(12), "SET ADDRESS OF QYZCTL-PCB TO QYZPSB-ADDRESS-0"}, {col(12), "MOVE 0 TO QYZCTL-WORK-PCB-NUM"}});
    writeMessagePages();
    writeRows(module, {{col(12), "SET QYZRTS-MSGQ-IO-ADDRESS TO QYZRTS-ERR-DATA-PTR"},
                                 {col(12), "MOVE 8128 TO QYZRTS-MSGQ-IO-LENGTH."}});
}

// A conversational program first inserts its scratch-pad area with a blank transaction code,
// which ends the conversation, and then the error pages.
void writeIoPcbMessagesSection() {
    sectionHead(module, __LINE__, kIoPcbMessagesComment);
    sectionLine(module, __LINE__, "QYZSEND-ERROR-MSGS-TO-IO-PCB");
    writeRows(module, {{col(12), "IF QYZRTS-ERR-DATA-PTR = NULL"},
                                 {col(14), "GO TO QYZSEND-ERROR-MSGS-TO-IO-PCB-X"},
                                 {col(12), "END-IF"}});
    if (usesSpa()) {
        writeRows(module, {{col(12), "MOVE SPACES TO QYZCTL-SPA-IO-TRANCODE"},
                                     {col(12), "CALL \"CBLTHDB\" USING QYZHDB-ISRT"},
                                     {col(33), "QYZPCB-IO-0"},
                                     {col(33), "QYZCTL-SPA-IO-AREA"}});
        writeStatusCheck(__LINE__, 12, "QYZHDB-ISRT", kIoPcb, "END-IF");
    }
    writeIoPcbPages();
    sectionExit(module, __LINE__, "QYZSEND-ERROR-MSGS-TO-IO-PCB");
}

// The definition reader gives every message program a PSB whose second PCB is the express
// alternate PCB: what the program inserted through the I/O PCB the ROLL that ends the run unit
// would undo.
void writeExpressPcbMessagesSection() {
    sectionHead(module, __LINE__, kExpressPcbMessagesComment);
    sectionLine(module, __LINE__, "QYZSEND-ERR-MSGS-TO-EXP-PCB");
    writeRows(module, {{col(12), "SET ADDRESS OF QYZCTL-PCB TO QYZPSB-ADDRESS-2"},
                                 {col(12), "MOVE 2 TO QYZCTL-WORK-PCB-NUM"},
                                 {col(12), "PERFORM QYZSETUP-ALTERNATE-EXP-PCB"}});
    writeMessagePages();
    writeRows(module, {{col(12), "CALL \"CBLTHDB\" USING QYZHDB-PURG"}, {col(33), "QYZCTL-PCB"}});
    writeStatusCheck(__LINE__, 12, "QYZHDB-PURG", kControlPcb, "END-IF.");
    sectionExit(module, __LINE__, "QYZSEND-ERR-MSGS-TO-EXP-PCB");
}

// The run-time's message-queue service prepares the PCB for the input terminal and says whether
// it must be purged first; the PCB's destination then becomes the terminal's logical name.
void writeAlternatePcbSection() {
    sectionHead(module, __LINE__, kAlternatePcbComment);
    sectionLine(module, __LINE__, "QYZSETUP-ALTERNATE-EXP-PCB");
    writeRows(module, {{col(12), "MOVE QYZPCB-LTERM-0 TO QYZCTL-DUMMY-DEST"},
                                 {col(12), "MOVE QYZRTS-MSGQ-PREP TO QYZRTS-MSGQ-SVCS-NUM"}});
    rtsRequest(
        module, __LINE__,
        {.naming = std::nullopt,
         .program = taskSet.uxrSVC,
         .operands = {"QYZRTS-CONTROL-BLOCK", "QYZRTS-MSGQ-REQUEST-BLOCK", "QYZCTL-DUMMY-FILE-CONTROL", "QYZCTL-PCB"},
         .callColumn = col(12),
         .operandColumn = col(34),
         .terminate = std::nullopt});
    writeRows(
        module,
        {{col(12), "IF QYZRTS-MSGQ-PURG"}, {col(14), "CALL \"CBLTHDB\" USING QYZHDB-PURG"}, {col(35), "QYZCTL-PCB"}});
    writeStatusCheck(__LINE__, 14, "QYZHDB-PURG", kControlPcb, "END-IF");
    writeRows(module, {{col(12), "END-IF"},
                                 {col(12), "CALL \"CBLTHDB\" USING QYZHDB-CHNG"},
                                 {col(33), "QYZCTL-PCB"},
                                 {col(33), "QYZCTL-DUMMY-DEST"}});
    writeStatusCheck(__LINE__, 12, "QYZHDB-CHNG", kControlPcb, "END-IF.");
    sectionExit(module, __LINE__, "QYZSETUP-ALTERNATE-EXP-PCB");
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
    writeRows(module,
              {{col(14), "MOVE QYZRTS-FORMAT-MSG TO QYZRTS-MSG-SVCS-NUM"},
               {col(14), "MOVE LOW-VALUES TO QYZRTS-MSG-FILE-ID"}});
    codeLine(module, __LINE__, col(14), AString("MOVE ") + message + " TO QYZRTS-MSG-NUM");
    writeRows(module, {{col(14), "MOVE +78 TO QYZRTS-MSG-WIDTH"},
                                 {col(26), "QYZRTS-MSG-BUF-LENGTH"},
                                 {col(14), "SET QYZRTS-MSG-OMIT-ID TO TRUE"},
                                 {col(14), "SET QYZRTS-MSG-TERM-ON-ERROR TO TRUE"}});
    servicesRequest(module, __LINE__,
                    {.operands = {"QYZCTL-CONTINUE-MESSAGE"},
                     .column = col(14),
                     .operandColumn = col(page.callColumn),
                     .requestBlock = "QYZRTS-MSG-REQUEST-BLOCK"});
    codeLine(module, __LINE__, col(14), "MOVE QYZCTL-CONTINUE-MESSAGE");
    codeLine(module, __LINE__, col(16), "TO QYZDATA OF MSGCONTN OF " + record);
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
        codeLine(module, __LINE__, col(12), AString("MOVE ") + header.source);
        codeLine(module, __LINE__, col(14), AString("TO QYZDATA OF ") + header.field + " OF " + record);
        codeLine(module, __LINE__, col(12), AString("MOVE SPACES TO QYZATTR OF ") + header.field + " OF " + record);
    }
}

void writePageSection(const PageSection& page) {
    const AString map = page.map;
    const AString record = "QYZFMW-" + map;
    const AString size = page.lines;
    const AString section = "QYZOUTPUT-" + map;
    sectionHead(module, __LINE__, page.comment);
    sectionLine(module, __LINE__, section);
    if (page.first) writeHeaderFields(record);
    // Copy whole messages while they fit on the page.
    writeRows(
        module,
        {{col(12), "SET QYZCTL-ERR-NO-BLANK-FILL TO TRUE"}, {col(12), "MOVE 1 TO QYZCTL-INDEX"}, {col(12), "PERFORM"}});
    codeLine(module, __LINE__, col(14), "UNTIL QYZCTL-INDEX > " + size + " OR QYZCTL-ERR-BLANK-FILL OR");
    writeRows(module, {{col(20), "QYZCTL-ERR-PTR = NULL"},
                                 {col(14), "SET ADDRESS OF QYZCTL-ERR-DATA-STRUCT TO QYZCTL-ERR-PTR"},
                                 {col(14), "MOVE 1 TO QYZCTL-ERR-MSG-CNT"},
                                 {col(14), "SET QYZCTL-ERR-TEST-PTR TO QYZCTL-ERR-DATA-NEXT"},
                                 {col(14), "PERFORM"},
                                 {col(16), "UNTIL QYZCTL-ERR-TEST-PTR = NULL"},
                                 {col(16), "SET ADDRESS OF QYZCTL-ERR-TEST-STRUCT"},
                                 {col(18), "TO QYZCTL-ERR-TEST-PTR"},
                                 {col(16), "IF QYZCTL-ERR-TEST-MSG(1:9) NOT = SPACES OR"},
                                 {col(18), "(QYZCTL-ERR-TEST-MSG = SPACES AND"},
                                 {col(18), "QYZCTL-ERR-TEST-NEXT = NULL)"},
                                 {col(18), "SET QYZCTL-ERR-TEST-PTR TO NULL"},
                                 {col(16), "ELSE"},
                                 {col(18), "ADD 1 TO QYZCTL-ERR-MSG-CNT"},
                                 {col(18), "SET QYZCTL-ERR-TEST-PTR TO QYZCTL-ERR-TEST-NEXT"},
                                 {col(16), "END-IF"},
                                 {col(14), "END-PERFORM"}});
    codeLine(module, __LINE__, col(14), "IF (" + size + " - QYZCTL-INDEX + 1) >= QYZCTL-ERR-MSG-CNT OR");
    codeLine(module, __LINE__, col(16), "QYZCTL-INDEX = 1");
    codeLine(module, __LINE__, col(16), "IF QYZCTL-ERR-MSG-CNT > " + size);
    codeLine(module, __LINE__, col(18), "MOVE " + size + " TO QYZCTL-ERR-MSG-CNT");
    writeRows(module, {{col(16), "END-IF"},
                                 {col(16), "PERFORM QYZCTL-ERR-MSG-CNT TIMES"},
                                 {col(18), "SET ADDRESS OF QYZCTL-ERR-DATA-STRUCT TO QYZCTL-ERR-PTR"},
                                 {col(18), "MOVE QYZCTL-ERR-DATA-MSG"}});
    codeLine(module, __LINE__, col(20), "TO QYZDATA OF MSGERROR OF " + record + "(QYZCTL-INDEX)");
    codeLine(module, __LINE__, col(18), "MOVE SPACES");
    codeLine(module, __LINE__, col(20), "TO QYZATTR OF MSGERROR OF " + record + "(QYZCTL-INDEX)");
    writeRows(module, {{col(18), "ADD 1 TO QYZCTL-INDEX"},
                                 {col(18), "SET QYZCTL-ERR-PTR TO QYZCTL-ERR-DATA-NEXT"},
                                 {col(16), "END-PERFORM"},
                                 {col(14), "ELSE"},
                                 {col(16), "SET QYZCTL-ERR-BLANK-FILL TO TRUE"},
                                 {col(14), "END-IF"},
                                 {col(12), "END-PERFORM"}});
    // Blank the lines left on the page.
    writeRows(module, {{col(12), "PERFORM"}});
    codeLine(module, __LINE__, col(14), "UNTIL QYZCTL-INDEX > " + size);
    codeLine(module, __LINE__, col(14), "MOVE SPACES");
    codeLine(module, __LINE__, col(16), "TO QYZDATA OF MSGERROR OF " + record + page.subscript + "(QYZCTL-INDEX)");
    codeLine(module, __LINE__, col(14), "MOVE SPACES");
    codeLine(module, __LINE__, col(16), "TO QYZATTR OF MSGERROR OF " + record + page.subscript + "(QYZCTL-INDEX)");
    writeRows(module, {{col(14), "ADD 1 TO QYZCTL-INDEX"},
                                 {col(12), "END-PERFORM"},
                                 // An end entry left at the head of the chain ends it.
                                 {col(12), "IF QYZCTL-ERR-PTR NOT = NULL"},
                                 {col(14), "SET ADDRESS OF QYZCTL-ERR-TEST-STRUCT TO QYZCTL-ERR-PTR"},
                                 {col(14), "IF QYZCTL-ERR-TEST-MSG = SPACES AND"},
                                 {col(17), "QYZCTL-ERR-TEST-NEXT = NULL"},
                                 {col(16), "SET QYZCTL-ERR-PTR TO NULL"},
                                 {col(14), "END-IF"},
                                 {col(12), "END-IF"},
                                 {col(12), "IF QYZCTL-ERR-PTR NOT = NULL"}});
    // The continuation line: a further page keeps the text the first page formatted.
    if (page.first) {
        writeContinuationText(page, record, kMorePagesMessage);
    } else {
        codeLine(module, __LINE__, col(14), "MOVE QYZCTL-CONTINUE-MESSAGE");
        codeLine(module, __LINE__, col(16), "TO QYZDATA OF MSGCONTN OF " + record);
    }
    codeLine(module, __LINE__, col(12), "ELSE");
    writeContinuationText(page, record, kLastPageMessage);
    codeLine(module, __LINE__, col(12), "END-IF");
    codeLine(module, __LINE__, col(12), "MOVE SPACES TO QYZATTR OF MSGCONTN OF " + record);
    if (page.first)
        codeLine(module, __LINE__, col(12), "MOVE LOW-VALUES TO " + record + "-HEADER OF " + record);
    else
        codeLine(module, __LINE__, col(12), "MOVE ZEROS TO QYZMAP-ZZ-BIN QYZMAP-SCA-BIN");
    codeLine(module, __LINE__, col(12), "MOVE LENGTH OF " + record + " TO QYZMAP-LL");
    codeLine(module, __LINE__, col(12), "MOVE \"" + map + "\" TO QYZMAP-MOD-MAP");
    writeRows(module,
              {{col(12), "MOVE SPACES TO QYZCTL-FMW-MOD-NAME"},
               {col(12), "MOVE 1 TO QYZMAP-ROW"},
               {col(12), "MOVE 1 TO QYZMAP-COL"}});
    // The first page names its message output descriptor: "UXR", the national-language code, "O".
    if (page.first)
        writeRows(module, {{col(12), "STRING \"UXR\" DELIMITED BY SIZE"},
                                     {col(19), "QYZAPP-NLS-CODE DELIMITED BY SPACE"},
                                     {col(19), "\"O\" DELIMITED BY SIZE"},
                                     {col(23), "INTO QYZCTL-FMW-MOD-NAME"}});
    writeRows(module, {{col(12), "CALL \"CBLTHDB\" USING QYZHDB-ISRT"}, {col(33), "QYZCTL-PCB"}});
    codeLine(module, __LINE__, col(33), record);
    if (page.first) codeLine(module, __LINE__, col(33), "QYZCTL-FMW-MOD-NAME");
    writeStatusCheck(__LINE__, 12, "QYZHDB-ISRT", kControlPcb, "END-IF.");
    sectionExit(module, __LINE__, section);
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
