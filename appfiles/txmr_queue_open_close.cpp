// The open and close sections of TS queues and spool files. The program's control block
// QYZFILE-{f}-... and the shared XCB QYZFILEX-{f}-... meet through the file information block;
// the XCB's open number tells a program whether the file it opened is still the one open, so
// that a soft close after another program's hard close only marks its own block closed.
#include "appfiles/txmr_queue_open_close.h"

#include <optional>
#include <vector>

#include "appfiles/io_lines.h"
#include "appfiles/txmr_commands.h"
#include "driver/tasks.h"
#include "model/files.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/runtime_request.h"
#include "services/sequence.h"
#include "services/task_set.h"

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

// The start of one of the file's sections: the head comment naming the file and "<name> SECTION.".
void sectionBegin(Module& unit, unsigned long site, unsigned long comment, const AString& f, const AString& name) {
    sectionHead(unit, site, comment, f);
    sectionLine(unit, site, name);
}

// The run-time file service's request for a failed command, starting in that column.
void failedRequest(Module& unit, unsigned long site, const AString& f, unsigned column,
                   std::optional<TerminateTest> terminate = std::nullopt) {
    servicesRequest(unit, site,
                    {.service = "QYZRTS-TXMR-FILE",
                     .operands = {"QYZFILE-" + f + "-CONTROL"},
                     .column = col(column),
                     .terminate = terminate});
}

// The terminate test of a request whose failure leaves the section otherwise: its ELSE follows.
constexpr TerminateTest terminateOrElse(unsigned column) { return {.column = col(column), .end = nullptr}; }

// QYZOPEN-{f}: link the XCB, follow a change of destination, open a closed file.
constexpr Row kOpenLinkRows[] = {
    {col(12), "IF QYZFILE-{f}-FIB-PTR = NULL"},
    {col(15), "OR QYZFILEX-{f}-NOT-VALID"},
    {col(14), "PERFORM QYZOPENXCB-{f}"},
    {col(14), "IF QYZSTA-{f}-ERR"},
    {col(16), "GO TO QYZOPEN-{f}-X"},
    {col(14), "END-IF"},
    {col(12), "END-IF"},
    {col(12), "IF QYZFILE-{f}-QYZDEST-FLD NOT ="},
    {col(14), "QYZFILEX-{f}-QYZDEST"},
    {col(14), "IF QYZFILEX-{f}-OPEN"},
    {col(16), "PERFORM QYZCLOSE-{f}-HARD"},
    {col(16), "IF QYZSTA-{f}-ERR"},
    {col(18), "GO TO QYZOPEN-{f}-X"},
    {col(16), "END-IF"},
    {col(14), "END-IF"},
    {col(14), "PERFORM QYZOPENXCB-{f}"},
    {col(14), "IF QYZSTA-{f}-ERR"},
    {col(16), "GO TO QYZOPEN-{f}-X"},
    {col(14), "END-IF"},
    {col(14), "MOVE QYZFILE-{f}-QYZDEST-FLD"},
    {col(16), "TO QYZFILEX-{f}-QYZDEST"},
    {col(12), "END-IF"},
    {col(12), "IF QYZFILEX-{f}-CLOSED"},
};
// A TS queue is held by the enqueue on its name while it is open.
constexpr Row kOpenEnqueueRows[] = {
    {col(14), "MOVE QYZFILEX-{f}-QYZDEST"},
    {col(16), "TO QYZENQ-QYZDEST"},
    {col(14), "EXEC TXMR ENQ"},
    {col(16), "RESOURCE(QYZENQ-RESOURCE-NAME)"},
    {col(16), "LENGTH(LENGTH OF QYZENQ-RESOURCE-NAME)"},
    {col(16), "NOSUSPEND"},
    {col(16), "RESP(QYZFILEX-{f}-TXMR-RC1)"},
    {col(16), "RESP2(QYZFILEX-{f}-TXMR-RC2)"},
    {col(14), "END-EXEC"},
    {col(14), "IF EIBRESP NOT = KQFRESP(NORMAL)"},
};
// After the run-time service's request for a failed enqueue.
constexpr Row kOpenEnqueueFailedRows[] = {
    {col(16), "ELSE"},
    {col(18), "GO TO QYZOPEN-{f}-X"},
    {col(16), "END-IF"},
    {col(14), "END-IF"},
    {col(14), "PERFORM QYZOPENIO-{f}"},
};
constexpr Row kOpenCountRows[] = {
    {col(14), "IF QYZSTA-{f}-ERR"},
    {col(16), "GO TO QYZOPEN-{f}-X"},
    {col(14), "END-IF"},
    {col(14), "COMPUTE QYZFILEX-{f}-USE-COUNT"},
    {col(20), "= QYZFILEX-{f}-USE-COUNT + 1"},
    {col(12), "END-IF."},
};

// After the XCB service's request.
constexpr Row kOpenXcbRows[] = {
    {col(12), "ELSE"},
    {col(14), "SET ADDRESS OF QYZFILEI-{f}-CONTROL"},
    {col(16), "TO QYZFILE-{f}-FIB-PTR"},
    {col(14), "SET ADDRESS OF QYZFILEX-{f}-CONTROL"},
    {col(16), "TO QYZFILEI-{f}-XCB-PTR"},
    {col(12), "END-IF."},
};

constexpr Row kOpenInputRows[] = {
    {col(12), "IF QYZFILEX-{f}-CLOSED"},
    {col(14), "SET QYZFILEX-{f}-REQ-OPENI TO TRUE"},
    {col(14), "EXEC TXMR SPOOLOPEN"},
    {col(16), "INPUT"},
};
// The options that both spool opens end with.
constexpr Row kSpoolOpenRows[] = {
    {col(16), "USERID(QYZFILEX-{f}-USERID)"},
    {col(16), "TOKEN(QYZFILEX-{f}-TOKEN)"},
    {col(16), "CLASS(QYZFILEX-{f}-CLASS)"},
    {col(16), "RESP(QYZFILEX-{f}-TXMR-RC1)"},
    {col(16), "RESP2(QYZFILEX-{f}-TXMR-RC2)"},
    {col(14), "END-EXEC"},
};

constexpr Row kOpenQueueRows[] = {
    {col(12), "IF QYZFILEX-{f}-CLOSED"},
    {col(14), "MOVE 1 TO QYZFILEX-{f}-LL"},
    {col(14), "MOVE 1 TO QYZFILEX-{f}-ITEM"},
    {col(14), "SET QYZFILEX-{f}-REQ-OPENIO TO TRUE"},
};
// After the read of the first item's delete byte, which also gives the number of items.
constexpr Row kOpenQueueMissingRows[] = {
    {col(14), "IF EIBRESP = KQFRESP(QIDERR)"},
    {col(16), "MOVE ZERO TO QYZFILEX-{f}-NUMITEMS"},
    {col(14), "END-IF"},
    {col(14), "IF EIBRESP = KQFRESP(NORMAL)"},
    {col(16), "OR EIBRESP = KQFRESP(LENGERR)"},
};
constexpr Row kOpenQueueCheckRows[] = {
    {col(16), "MOVE ZEROES TO QYZRT8"},
    {col(16), "MOVE ZEROES TO QYZSTA-{f}-RC"},
    {col(14), "ELSE"},
};
constexpr Row kOpenQueueFailedRows[] = {
    {col(16), "ELSE"},
    {col(18), "IF QYZSTA-{f}-ERR"},
    {col(20), "GO TO QYZOPENIO-{f}-X"},
    {col(18), "END-IF"},
    {col(16), "END-IF"},
    {col(14), "END-IF"},
};

constexpr Row kOpenOutputCommandRows[] = {
    {col(14), "EXEC TXMR SPOOLOPEN"},
    {col(16), "OUTPUT"},
    {col(16), "NODE(QYZFILEX-{f}-NODEID)"},
};


constexpr Row kHardCloseRows[] = {
    {col(12), "SET QYZFILE-{f}-CLOSED TO TRUE"},
    {col(12), "SET QYZFILEX-{f}-CLOSED TO TRUE"},
    {col(12), "COMPUTE QYZFILEX-{f}-OPEN-ID"},
    {col(18), "= QYZFILEX-{f}-OPEN-ID"},
    {col(18), "+ 1"},
    {col(12), "MOVE ZEROES TO QYZFILEX-{f}-USE-COUNT"},
    {col(12), "SET QYZFILEX-{f}-REQ-CLOSE TO TRUE"},
};
// The dequeue's response is not tested: the queue is closed whatever it answers.
constexpr Row kDequeueRows[] = {
    {col(12), "MOVE QYZFILEX-{f}-QYZDEST TO QYZENQ-QYZDEST"},
    {col(12), "EXEC TXMR DEQ"},
    {col(14), "RESOURCE(QYZENQ-RESOURCE-NAME)"},
    {col(14), "LENGTH(LENGTH OF QYZENQ-RESOURCE-NAME)"},
    {col(14), "RESP(QYZFILEX-{f}-TXMR-RC1)"},
    {col(14), "RESP2(QYZFILEX-{f}-TXMR-RC2)"},
    {col(12), "END-EXEC"},
    {col(12), "MOVE ZEROES TO QYZRT8"},
    {col(12), "MOVE ZEROES TO QYZSTA-{f}-RC."},
};
constexpr Row kCloseSpoolCheckRows[] = {
    {col(12), "IF EIBRESP = KQFRESP(NORMAL)"},
    {col(14), "MOVE ZEROES TO QYZRT8"},
    {col(14), "MOVE ZEROES TO QYZSTA-{f}-RC"},
    {col(12), "ELSE"},
};

// The record whose file the commands and checks name: the first process record of the file.
const Gex_Record& commandRecord(const Gex_File& file) {
    for (const Gex_Record* record : objects<Gex_Record>(file.records))
        if (record->isProcessObject) return *record;
    internalError(openModule, __LINE__, "No process record for the open of file " + file.gexName());
}

// The response check of an open command, one level in.
void openCheck(const Gex_Record& record) {
    const auto scope = IndentScope::relative(2);
    genTxmrErrorCheck(record, 0, AString());
}

// The end of an open section: the mode of the XCB and of the program's block, and the open
// number the program opened.
void genOpened(const AString& f, const char* mode, bool resetItem) {
    codeLine(openModule, __LINE__, col(14), "SET QYZFILEX-" + f + "-" + mode + " TO TRUE");
    if (resetItem) codeLine(openModule, __LINE__, col(14), "MOVE ZEROES TO QYZFILEX-" + f + "-ITEM");
    writeRows(openModule,
              {{col(14), "MOVE ZEROES TO QYZFILEX-{f}-USE-COUNT"},
               {col(12), "END-IF"}},
              {{"f", f}});
    codeLine(openModule, __LINE__, col(12), "SET QYZFILE-" + f + "-" + mode + " TO TRUE");
    writeRows(openModule,
              {{col(12), "MOVE QYZFILEX-{f}-OPEN-ID"},
               {col(14), "TO QYZFILE-{f}-OPEN-ID."}},
              {{"f", f}});
}

// A spool open left at the section's exit when its check reports an error.
void genSpoolOpenEnd(const AString& f, const AString& section, const char* mode) {
    codeLine(openModule, __LINE__, col(14), "IF QYZSTA-" + f + "-ERR");
    codeLine(openModule, __LINE__, col(16), "GO TO " + section + "-X");
    codeLine(openModule, __LINE__, col(14), "END-IF");
    genOpened(f, mode, false);
}
}  // namespace

void genTXMRQ_OpenSections(const Gex_File& file) {
    const Gex_Record& record = commandRecord(file);
    const AString& f = file.genName();
    Module& unit = openModule;
    const std::vector<Fill> fills = {{"f", f}};

    const AString open = "QYZOPEN-" + f;
    sectionBegin(unit, __LINE__, kOpenComment, f, open);
    writeRows(unit, kOpenLinkRows, fills);
    if (isTsQueue(file)) {
        writeRows(unit, kOpenEnqueueRows, fills);
        failedRequest(unit, __LINE__, f, 16, terminateOrElse(16));
        writeRows(unit, kOpenEnqueueFailedRows, fills);
    } else if (isInputSpool(file)) codeLine(unit, __LINE__, col(14), "PERFORM QYZOPENI-" + f);
    else codeLine(unit, __LINE__, col(14), "PERFORM QYZOPENO-" + f);
    writeRows(unit, kOpenCountRows, fills);
    sectionExit(unit, __LINE__, open);

    const AString xcb = "QYZOPENXCB-" + f;
    sectionBegin(unit, __LINE__, kOpenXcbComment, f, xcb);
    codeLine(unit, __LINE__, col(12), "SET QYZSTA-" + f + "-OK TO TRUE");
    servicesRequest(unit, __LINE__,
                    {.service = "QYZRTS-HANDLE-XCB",
                     .operands = {"QYZFILE-" + f + "-CONTROL"},
                     .column = col(12),
                     .terminate = TerminateTest{.guard = TerminateTest::Guard::sameLine, .end = nullptr}});
    writeRows(unit, kOpenXcbRows, fills);
    sectionExit(unit, __LINE__, xcb);

    if (isInputSpool(file)) {
        const AString input = "QYZOPENI-" + f;
        sectionBegin(unit, __LINE__, kOpenInputComment, f, input);
        writeRows(unit, kOpenInputRows, fills);
        writeRows(unit, kSpoolOpenRows, fills);
        openCheck(record);
        genSpoolOpenEnd(f, input, "INPUT");
        sectionExit(unit, __LINE__, input);
    }
    if (isTsQueue(file)) {
        const AString queue = "QYZOPENIO-" + f;
        sectionBegin(unit, __LINE__, kOpenQueueComment, f, queue);
        writeRows(unit, kOpenQueueRows, fills);
        {
            const auto scope = IndentScope::relative(2);
            genTxmrCommand(record, TxmrReadqTsDelByte, false);
        }
        writeRows(unit, kOpenQueueMissingRows, fills);
        // A queue that does not exist yet is empty to a program that may write it.
        if (file.usedForUpdate) codeLine(unit, __LINE__, col(16), "OR EIBRESP = KQFRESP(QIDERR)");
        writeRows(unit, kOpenQueueCheckRows, fills);
        failedRequest(unit, __LINE__, f, 16, terminateOrElse(16));
        writeRows(unit, kOpenQueueFailedRows, fills);
        genOpened(f, "I-O", true);
        sectionExit(unit, __LINE__, queue);
    }
    if (isOutputSpool(file)) {
        const AString output = "QYZOPENO-" + f;
        sectionBegin(unit, __LINE__, kOpenOutputComment, f, output);
        codeLine(unit, __LINE__, col(12), "IF QYZFILEX-" + f + "-CLOSED");
        codeLine(unit, __LINE__, col(14), "SET QYZFILEX-" + f + "-REQ-OPENO TO TRUE");
        if (onHxbtxmr()) {
            servicesRequest(unit, __LINE__,
                            {.service = "QYZRTS-OPEN-SPOOL-FILE",
                             .operands = {"QYZFILE-" + f + "-CONTROL"},
                             .column = col(14),
                             .operandColumn = col(46)});
        } else {
            writeRows(unit, kOpenOutputCommandRows, fills);
            writeRows(unit, kSpoolOpenRows, fills);
        }
        openCheck(record);
        genSpoolOpenEnd(f, output, "OUTPUT");
        sectionExit(unit, __LINE__, output);
    }
}

void genTXMRQ_CloseSections(const Gex_File& file) {
    const AString& f = file.genName();
    Module& unit = closeModule;
    const std::vector<Fill> fills = {{"f", f}};

    const AString soft = "QYZCLOSE-" + f + "-SOFT";
    sectionBegin(unit, __LINE__, kSoftCloseComment, f, soft);
    io_lines::writeSharedClose(unit, fills);
    codeLine(unit, __LINE__, col(18), "PERFORM QYZCLOSE-" + f + "-HARD");
    terminateTest(unit, __LINE__, {.column = col(18), .guard = TerminateTest::Guard::sameLine});
    io_lines::writeSharedCloseEnd(unit, fills);
    sectionExit(unit, __LINE__, soft);

    const AString hard = "QYZCLOSE-" + f + "-HARD";
    sectionBegin(unit, __LINE__, kHardCloseComment, f, hard);
    writeRows(unit, kHardCloseRows, fills);
    if (isTsQueue(file)) {
        writeRows(unit, kDequeueRows, fills);
    } else {
        if (onHxbtxmr() && isOutputSpool(file)) {
            servicesRequest(unit, __LINE__,
                            {.service = "QYZRTS-CLOSE-SPOOL-FILE",
                             .operands = {"QYZFILE-" + f + "-CONTROL"},
                             .column = col(12)});
        } else {
            // An input spool is used up when it is closed; an output spool is kept for printing.
            codeLine(unit, __LINE__, col(12), "EXEC TXMR SPOOLCLOSE");
            codeLine(unit, __LINE__, col(14), "TOKEN(QYZFILEX-" + f + "-TOKEN)");
            codeLine(unit, __LINE__, col(14), isInputSpool(file) ? "DELETE" : "KEEP");
            codeLine(unit, __LINE__, col(14), "RESP(QYZFILEX-" + f + "-TXMR-RC1)");
            codeLine(unit, __LINE__, col(14), "RESP2(QYZFILEX-" + f + "-TXMR-RC2)");
            codeLine(unit, __LINE__, col(12), "END-EXEC");
        }
        writeRows(unit, kCloseSpoolCheckRows, fills);
        failedRequest(unit, __LINE__, f, 14);
        codeLine(unit, __LINE__, col(12), "END-IF.");
    }
    sectionExit(unit, __LINE__, hard);
}

void Task_GenAppl::genTXMRQ_Open() const {
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll))
        if (hasSections(*file)) genTXMRQ_OpenSections(*file);
}

void Task_GenAppl::genTXMRQ_Close() const {
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll))
        if (hasSections(*file)) genTXMRQ_CloseSections(*file);
}
