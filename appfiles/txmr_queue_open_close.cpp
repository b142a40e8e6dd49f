// The open and close sections of TS queues and spool files. The program's control block
// QYZFILE-{f}-... and the shared XCB QYZFILEX-{f}-... meet through the file information block;
// the XCB's open number tells a program whether the file it opened is still the one open, so
// that a soft close after another program's hard close only marks its own block closed.
#include "appfiles/txmr_queue_open_close.h"

#include "appfiles/io_lines.h"
#include "appfiles/line_templates.h"
#include "appfiles/txmr_commands.h"
#include "driver/task_set.h"
#include "driver/tasks.h"
#include "model/files.h"
#include "model/quoted_text.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/sequence.h"

namespace {
Module openModule("ZQNRCQOP", "A2");
Module closeModule("ZQNRCQCL", "A2");

constexpr unsigned long kSoftCloseComment = 389;
constexpr unsigned long kHardCloseComment = 390;
constexpr unsigned long kOpenComment = 391;
constexpr unsigned long kOpenXcbComment = 392;
constexpr unsigned long kOpenInputComment = 393;
constexpr unsigned long kOpenQueueComment = 394;
constexpr unsigned long kOpenOutputComment = 395;

// One generated line: its column and its text, in which "{f}" stands for the file's name and
// "{svc}" for the run-time services program as a literal (line_templates.h).
struct Row {
    unsigned column;
    const char* text;
};

bool isTsQueue(const Gex_File& file) {
    return file.fileType == FileTSAuxQueue || file.fileType == FileTSMainQueue;
}
bool isInputSpool(const Gex_File& file) { return file.fileType == FileSpool && file.usedForInput; }
bool isOutputSpool(const Gex_File& file) { return file.fileType == FileSpool && !file.usedForInput; }
bool onHxbtxmr() { return taskSet.targetSystem() == SysHXBTXMR; }

// The files that get sections: TS queues and spool files that some process uses.
bool hasSections(const Gex_File& file) {
    return file.isUsed && (isTsQueue(file) || file.fileType == FileSpool);
}

class SectionWriter {
public:
    SectionWriter(Module& module, const Gex_File& file) : module_(module), f_(file.genName()) {}

    void line(unsigned long site, unsigned column, const AString& text) {
        const AString program = quotedLiteral(taskSet.uxrSVC, '"');
        io_lines::codeLine(module_, site, column,
                           line_templates::filled(text.c_str(), {{"f", f_}, {"svc", program}}, module_, site));
    }
    template <unsigned long N>
    void rows(unsigned long site, const Row (&table)[N]) {
        for (const Row& row : table) line(site, row.column, row.text);
    }

    // The run-time service's request for a failed command, starting in that column.
    void failedRequest(unsigned long site, unsigned column) {
        io_lines::txmrFileServiceCall(module_, site, f_, taskSet.uxrSVC, column);
    }

    // The comment block and the section header; the exit paragraph and the empty line.
    void begin(unsigned long comment, const AString& name) {
        gen.CommentSeparator(module_, __LINE__);
        gen.Comment(module_, __LINE__, comment) << f_;
        gen.endLine();
        gen.CommentSeparator(module_, __LINE__);
        line(__LINE__, 8, name + " SECTION.");
    }
    void end(const AString& name) {
        line(__LINE__, 8, name + "-X.");
        line(__LINE__, 12, "EXIT.");
        gen.Code(module_, __LINE__);
        gen.endLine();
    }

private:
    Module& module_;
    AString f_;
};

// QYZOPEN-{f}: link the XCB, follow a change of destination, open a closed file.
constexpr Row kOpenLinkRows[] = {
    {12, "IF QYZFILE-{f}-FIB-PTR = NULL"},
    {15, "OR QYZFILEX-{f}-NOT-VALID"},
    {14, "PERFORM QYZOPENXCB-{f}"},
    {14, "IF QYZSTA-{f}-ERR"},
    {16, "GO TO QYZOPEN-{f}-X"},
    {14, "END-IF"},
    {12, "END-IF"},
    {12, "IF QYZFILE-{f}-QYZDEST-FLD NOT ="},
    {14, "QYZFILEX-{f}-QYZDEST"},
    {14, "IF QYZFILEX-{f}-OPEN"},
    {16, "PERFORM QYZCLOSE-{f}-HARD"},
    {16, "IF QYZSTA-{f}-ERR"},
    {18, "GO TO QYZOPEN-{f}-X"},
    {16, "END-IF"},
    {14, "END-IF"},
    {14, "PERFORM QYZOPENXCB-{f}"},
    {14, "IF QYZSTA-{f}-ERR"},
    {16, "GO TO QYZOPEN-{f}-X"},
    {14, "END-IF"},
    {14, "MOVE QYZFILE-{f}-QYZDEST-FLD"},
    {16, "TO QYZFILEX-{f}-QYZDEST"},
    {12, "END-IF"},
    {12, "IF QYZFILEX-{f}-CLOSED"},
};
// A TS queue is held by the enqueue on its name while it is open.
constexpr Row kOpenEnqueueRows[] = {
    {14, "MOVE QYZFILEX-{f}-QYZDEST"},
    {16, "TO QYZENQ-QYZDEST"},
    {14, "EXEC TXMR ENQ"},
    {16, "RESOURCE(QYZENQ-RESOURCE-NAME)"},
    {16, "LENGTH(LENGTH OF QYZENQ-RESOURCE-NAME)"},
    {16, "NOSUSPEND"},
    {16, "RESP(QYZFILEX-{f}-TXMR-RC1)"},
    {16, "RESP2(QYZFILEX-{f}-TXMR-RC2)"},
    {14, "END-EXEC"},
    {14, "IF EIBRESP NOT = KQFRESP(NORMAL)"},
};
// After the run-time service's request for a failed enqueue.
constexpr Row kOpenEnqueueFailedRows[] = {
    {16, "IF QYZRTS-TERMINATE"},
    {18, "GO TO QYZTERMINATE"},
    {16, "ELSE"},
    {18, "GO TO QYZOPEN-{f}-X"},
    {16, "END-IF"},
    {14, "END-IF"},
    {14, "PERFORM QYZOPENIO-{f}"},
};
constexpr Row kOpenCountRows[] = {
    {14, "IF QYZSTA-{f}-ERR"},
    {16, "GO TO QYZOPEN-{f}-X"},
    {14, "END-IF"},
    {14, "COMPUTE QYZFILEX-{f}-USE-COUNT"},
    {20, "= QYZFILEX-{f}-USE-COUNT + 1"},
    {12, "END-IF."},
};

constexpr Row kOpenXcbRows[] = {
    {12, "SET QYZSTA-{f}-OK TO TRUE"},
    {12, "MOVE QYZRTS-HANDLE-XCB TO QYZRTS-SVCS-NUM"},
    {12, "CALL {svc} USING QYZRTS-CONTROL-BLOCK"},
    {34, "QYZRTS-REQUEST-BLOCK"},
    {34, "QYZFILE-{f}-CONTROL"},
    {12, "IF QYZRTS-TERMINATE AND QYZCTL-NOT-IN-QYZTERMINATE"},
    {14, "GO TO QYZTERMINATE"},
    {12, "ELSE"},
    {14, "SET ADDRESS OF QYZFILEI-{f}-CONTROL"},
    {16, "TO QYZFILE-{f}-FIB-PTR"},
    {14, "SET ADDRESS OF QYZFILEX-{f}-CONTROL"},
    {16, "TO QYZFILEI-{f}-XCB-PTR"},
    {12, "END-IF."},
};

constexpr Row kOpenInputRows[] = {
    {12, "IF QYZFILEX-{f}-CLOSED"},
    {14, "SET QYZFILEX-{f}-REQ-OPENI TO TRUE"},
    {14, "EXEC TXMR SPOOLOPEN"},
    {16, "INPUT"},
};
// The options that both spool opens end with.
constexpr Row kSpoolOpenRows[] = {
    {16, "USERID(QYZFILEX-{f}-USERID)"},
    {16, "TOKEN(QYZFILEX-{f}-TOKEN)"},
    {16, "CLASS(QYZFILEX-{f}-CLASS)"},
    {16, "RESP(QYZFILEX-{f}-TXMR-RC1)"},
    {16, "RESP2(QYZFILEX-{f}-TXMR-RC2)"},
    {14, "END-EXEC"},
};

constexpr Row kOpenQueueRows[] = {
    {12, "IF QYZFILEX-{f}-CLOSED"},
    {14, "MOVE 1 TO QYZFILEX-{f}-LL"},
    {14, "MOVE 1 TO QYZFILEX-{f}-ITEM"},
    {14, "SET QYZFILEX-{f}-REQ-OPENIO TO TRUE"},
};
// After the read of the first item's delete byte, which also gives the number of items.
constexpr Row kOpenQueueMissingRows[] = {
    {14, "IF EIBRESP = KQFRESP(QIDERR)"},
    {16, "MOVE ZERO TO QYZFILEX-{f}-NUMITEMS"},
    {14, "END-IF"},
    {14, "IF EIBRESP = KQFRESP(NORMAL)"},
    {16, "OR EIBRESP = KQFRESP(LENGERR)"},
};
constexpr Row kOpenQueueCheckRows[] = {
    {16, "MOVE ZEROES TO QYZRT8"},
    {16, "MOVE ZEROES TO QYZSTA-{f}-RC"},
    {14, "ELSE"},
};
constexpr Row kOpenQueueFailedRows[] = {
    {16, "IF QYZRTS-TERMINATE"},
    {18, "GO TO QYZTERMINATE"},
    {16, "ELSE"},
    {18, "IF QYZSTA-{f}-ERR"},
    {20, "GO TO QYZOPENIO-{f}-X"},
    {18, "END-IF"},
    {16, "END-IF"},
    {14, "END-IF"},
};

constexpr Row kOpenOutputServiceRows[] = {
    {14, "MOVE QYZRTS-OPEN-SPOOL-FILE TO QYZRTS-SVCS-NUM"},
    {14, "CALL {svc} USING QYZRTS-CONTROL-BLOCK"},
    {46, "QYZRTS-REQUEST-BLOCK"},
    {46, "QYZFILE-{f}-CONTROL"},
};
constexpr Row kOpenOutputCommandRows[] = {
    {14, "EXEC TXMR SPOOLOPEN"},
    {16, "OUTPUT"},
    {16, "NODE(QYZFILEX-{f}-NODEID)"},
};

constexpr Row kSoftCloseRows[] = {
    {12, "IF NOT QYZFILE-{f}-CLOSED"},
    {14, "SET QYZFILE-{f}-CLOSED TO TRUE"},
    {14, "IF QYZFILEX-{f}-OPEN-ID ="},
    {16, "QYZFILE-{f}-OPEN-ID"},
    {16, "IF QYZFILEX-{f}-USE-COUNT > +1"},
    {18, "COMPUTE QYZFILEX-{f}-USE-COUNT"},
    {24, "= QYZFILEX-{f}-USE-COUNT - 1"},
    {16, "ELSE"},
    {18, "PERFORM QYZCLOSE-{f}-HARD"},
    {18, "IF QYZRTS-TERMINATE AND QYZCTL-NOT-IN-QYZTERMINATE"},
    {20, "GO TO QYZTERMINATE"},
    {18, "END-IF"},
    {16, "END-IF"},
    {14, "END-IF"},
    {12, "END-IF."},
};

constexpr Row kHardCloseRows[] = {
    {12, "SET QYZFILE-{f}-CLOSED TO TRUE"},
    {12, "SET QYZFILEX-{f}-CLOSED TO TRUE"},
    {12, "COMPUTE QYZFILEX-{f}-OPEN-ID"},
    {18, "= QYZFILEX-{f}-OPEN-ID"},
    {18, "+ 1"},
    {12, "MOVE ZEROES TO QYZFILEX-{f}-USE-COUNT"},
    {12, "SET QYZFILEX-{f}-REQ-CLOSE TO TRUE"},
};
// The dequeue's response is not tested: the queue is closed whatever it answers.
constexpr Row kDequeueRows[] = {
    {12, "MOVE QYZFILEX-{f}-QYZDEST TO QYZENQ-QYZDEST"},
    {12, "EXEC TXMR DEQ"},
    {14, "RESOURCE(QYZENQ-RESOURCE-NAME)"},
    {14, "LENGTH(LENGTH OF QYZENQ-RESOURCE-NAME)"},
    {14, "RESP(QYZFILEX-{f}-TXMR-RC1)"},
    {14, "RESP2(QYZFILEX-{f}-TXMR-RC2)"},
    {12, "END-EXEC"},
    {12, "MOVE ZEROES TO QYZRT8"},
    {12, "MOVE ZEROES TO QYZSTA-{f}-RC."},
};
constexpr Row kCloseSpoolServiceRows[] = {
    {12, "MOVE QYZRTS-CLOSE-SPOOL-FILE TO QYZRTS-SVCS-NUM"},
    {12, "CALL {svc} USING QYZRTS-CONTROL-BLOCK"},
    {34, "QYZRTS-REQUEST-BLOCK"},
    {34, "QYZFILE-{f}-CONTROL"},
};
constexpr Row kCloseSpoolCheckRows[] = {
    {12, "IF EIBRESP = KQFRESP(NORMAL)"},
    {14, "MOVE ZEROES TO QYZRT8"},
    {14, "MOVE ZEROES TO QYZSTA-{f}-RC"},
    {12, "ELSE"},
};

// The record whose file the commands and checks name: the first process record of the file.
const Gex_Record& commandRecord(const Gex_File& file) {
    for (const Gex_Record* record : objects<Gex_Record>(file.records))
        if (record->isProcessObject) return *record;
    internalError(openModule, __LINE__, "No process record for the open of file " + file.gexName());
}

// The response check of an open command, one level in.
void openCheck(const Gex_Record& record) {
    gen.pushRelativeIndent(2);
    genTxmrErrorCheck(record, 0, AString());
    gen.popIndent();
}

// The end of an open section: the mode of the XCB and of the program's block, and the open
// number the program opened.
void genOpened(SectionWriter& out, const char* mode, bool resetItem) {
    out.line(__LINE__, 14, AString("SET QYZFILEX-{f}-") + mode + " TO TRUE");
    if (resetItem) out.line(__LINE__, 14, "MOVE ZEROES TO QYZFILEX-{f}-ITEM");
    out.line(__LINE__, 14, "MOVE ZEROES TO QYZFILEX-{f}-USE-COUNT");
    out.line(__LINE__, 12, "END-IF");
    out.line(__LINE__, 12, AString("SET QYZFILE-{f}-") + mode + " TO TRUE");
    out.line(__LINE__, 12, "MOVE QYZFILEX-{f}-OPEN-ID");
    out.line(__LINE__, 14, "TO QYZFILE-{f}-OPEN-ID.");
}

// A spool open left at the section's exit when its check reports an error.
void genSpoolOpenEnd(SectionWriter& out, const AString& section, const char* mode) {
    out.line(__LINE__, 14, "IF QYZSTA-{f}-ERR");
    out.line(__LINE__, 16, "GO TO " + section + "-X");
    out.line(__LINE__, 14, "END-IF");
    genOpened(out, mode, false);
}
}  // namespace

void genTXMRQ_OpenSections(const Gex_File& file) {
    const Gex_Record& record = commandRecord(file);
    const AString& f = file.genName();
    SectionWriter out(openModule, file);

    const AString open = "QYZOPEN-" + f;
    out.begin(kOpenComment, open);
    out.rows(__LINE__, kOpenLinkRows);
    if (isTsQueue(file)) {
        out.rows(__LINE__, kOpenEnqueueRows);
        out.failedRequest(__LINE__, 16);
        out.rows(__LINE__, kOpenEnqueueFailedRows);
    } else if (isInputSpool(file)) out.line(__LINE__, 14, "PERFORM QYZOPENI-{f}");
    else out.line(__LINE__, 14, "PERFORM QYZOPENO-{f}");
    out.rows(__LINE__, kOpenCountRows);
    out.end(open);

    const AString xcb = "QYZOPENXCB-" + f;
    out.begin(kOpenXcbComment, xcb);
    out.rows(__LINE__, kOpenXcbRows);
    out.end(xcb);

    if (isInputSpool(file)) {
        const AString input = "QYZOPENI-" + f;
        out.begin(kOpenInputComment, input);
        out.rows(__LINE__, kOpenInputRows);
        out.rows(__LINE__, kSpoolOpenRows);
        openCheck(record);
        genSpoolOpenEnd(out, input, "INPUT");
        out.end(input);
    }
    if (isTsQueue(file)) {
        const AString queue = "QYZOPENIO-" + f;
        out.begin(kOpenQueueComment, queue);
        out.rows(__LINE__, kOpenQueueRows);
        gen.pushRelativeIndent(2);
        genTxmrCommand(record, TxmrReadqTsDelByte, false);
        gen.popIndent();
        out.rows(__LINE__, kOpenQueueMissingRows);
        // A queue that does not exist yet is empty to a program that may write it.
        if (file.usedForUpdate) out.line(__LINE__, 16, "OR EIBRESP = KQFRESP(QIDERR)");
        out.rows(__LINE__, kOpenQueueCheckRows);
        out.failedRequest(__LINE__, 16);
        out.rows(__LINE__, kOpenQueueFailedRows);
        genOpened(out, "I-O", true);
        out.end(queue);
    }
    if (isOutputSpool(file)) {
        const AString output = "QYZOPENO-" + f;
        out.begin(kOpenOutputComment, output);
        out.line(__LINE__, 12, "IF QYZFILEX-{f}-CLOSED");
        out.line(__LINE__, 14, "SET QYZFILEX-{f}-REQ-OPENO TO TRUE");
        if (onHxbtxmr()) out.rows(__LINE__, kOpenOutputServiceRows);
        else {
            out.rows(__LINE__, kOpenOutputCommandRows);
            out.rows(__LINE__, kSpoolOpenRows);
        }
        openCheck(record);
        genSpoolOpenEnd(out, output, "OUTPUT");
        out.end(output);
    }
}

void genTXMRQ_CloseSections(const Gex_File& file) {
    const AString& f = file.genName();
    SectionWriter out(closeModule, file);

    const AString soft = "QYZCLOSE-" + f + "-SOFT";
    out.begin(kSoftCloseComment, soft);
    out.rows(__LINE__, kSoftCloseRows);
    out.end(soft);

    const AString hard = "QYZCLOSE-" + f + "-HARD";
    out.begin(kHardCloseComment, hard);
    out.rows(__LINE__, kHardCloseRows);
    if (isTsQueue(file)) {
        out.rows(__LINE__, kDequeueRows);
    } else {
        if (onHxbtxmr() && isOutputSpool(file)) {
            out.rows(__LINE__, kCloseSpoolServiceRows);
        } else {
            // An input spool is used up when it is closed; an output spool is kept for printing.
            out.line(__LINE__, 12, "EXEC TXMR SPOOLCLOSE");
            out.line(__LINE__, 14, "TOKEN(QYZFILEX-{f}-TOKEN)");
            out.line(__LINE__, 14, isInputSpool(file) ? "DELETE" : "KEEP");
            out.line(__LINE__, 14, "RESP(QYZFILEX-{f}-TXMR-RC1)");
            out.line(__LINE__, 14, "RESP2(QYZFILEX-{f}-TXMR-RC2)");
            out.line(__LINE__, 12, "END-EXEC");
        }
        out.rows(__LINE__, kCloseSpoolCheckRows);
        out.failedRequest(__LINE__, 14);
        out.line(__LINE__, 12, "END-IF.");
    }
    out.end(hard);
}

void Task_GenAppl::genTXMRQ_Open() const {
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll))
        if (hasSections(*file)) genTXMRQ_OpenSections(*file);
}

void Task_GenAppl::genTXMRQ_Close() const {
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll))
        if (hasSections(*file)) genTXMRQ_CloseSections(*file);
}
