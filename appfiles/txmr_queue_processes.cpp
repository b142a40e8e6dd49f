// The I/O options on TS queues, TD queues and spool files. Every option but CLOSE opens a TS
// queue or spool file first (QYZOPEN-<f>); a failed request goes through the run-time service
// QYZRTS-TXMR-FILE, which sets the file's status, and leaves the option at its end label.
#include "appfiles/txmr_queue_processes.h"

#include "appfiles/io_lines.h"
#include "appfiles/io_option_writers.h"
#include "appfiles/io_process_writers.h"
#include "appfiles/txmr_commands.h"
#include "driver/task_set.h"
#include "model/files.h"
#include "model/processes.h"
#include "model/quoted_text.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"

namespace {
Module module("ZQNRCQPR", "A0");

// The writer of one option: the record, its file and process, and the names the lines share.
class QueueOption {
public:
    QueueOption(const Gex_Record& record, const Gex_Process& process)
        : record_(record),
          process_(process),
          file_(fileOf(record, process)),
          x_("QYZFILEX-" + file_.genName()),
          end_(genIOProcessEndLabel(process)) {}

    void write() {
        const Enum_ProcOption option = process_.procOption;
        const bool tdQueue = file_.fileType == FileTDQueue;
        if (option != OptCLOSE && !tdQueue) {
            line(__LINE__, 12, "PERFORM QYZOPEN-" + file_.genName());
            // The update check of DELETE and REPLACE ends with the same test.
            if (option != OptDELETE && option != OptREPLACE) {
                line(__LINE__, 12, "IF NOT " + x_ + "-OPEN");
                line(__LINE__, 14, "GO TO " + end_);
                line(__LINE__, 12, "END-IF");
            }
        }
        if (tdQueue) writeTdQueueOption(option);
        else if (file_.fileType == FileSpool) writeSpoolOption(option);
        else writeTsQueueOption(option);
        line(__LINE__, 12, "CONTINUE.");
        line(__LINE__, 8, end_ + ".");
    }

private:
    static const Gex_File& fileOf(const Gex_Record& record, const Gex_Process& process) {
        if (record.file == nullptr)
            internalError(module, __LINE__,
                          "Record " + record.gexName() + " of process " + process.gexName() + " has no file");
        return *record.file;
    }

    void line(unsigned long site, unsigned column, const AString& text) {
        io_lines::codeLine(module, site, column, text);
    }
    void check() { genTxmrErrorCheck(record_, 0, end_); }
    void command(TxmrCommand code) { genTxmrCommand(record_, code, false); }
    // The command one or more levels in.
    void commandIn(unsigned indent, TxmrCommand code) {
        gen.pushRelativeIndent(indent);
        command(code);
        gen.popIndent();
    }
    // COMPUTE <field> = <field> + 1 (or another addend), its operands `column` columns in.
    void increment(unsigned column, const AString& field, unsigned operands, const char* addend = "+ 1") {
        line(__LINE__, column, "COMPUTE " + field);
        line(__LINE__, operands, "= " + field);
        line(__LINE__, operands, addend);
    }
    // The length of an item: the delete byte and the record's fixed length.
    void fullItemLength() {
        line(__LINE__, 12, "COMPUTE " + x_ + "-LL");
        line(__LINE__, 18, "= QYZFILE-" + file_.genName() + "-LRECL");
        line(__LINE__, 18, "+ 1");
    }
    // F(n): the run-time service sets the status of a failed request; the option ends when it
    // reports an error.
    void failure(unsigned column) {
        io_lines::txmrFileServiceCall(module, __LINE__, file_.genName(), taskSet.uxrSVC, column);
        line(__LINE__, column, "IF QYZRTS-TERMINATE");
        line(__LINE__, column + 2, "GO TO QYZTERMINATE");
        line(__LINE__, column, "END-IF");
        line(__LINE__, column, "IF QYZSTA-" + file_.genName() + "-ERR");
        line(__LINE__, column + 2, "GO TO " + end_);
        line(__LINE__, column, "END-IF");
    }
    // Responses of the monitor's own that the program reports: the condition and 9999.
    void response(unsigned column, const AString& condition, bool split) {
        if (split) {
            line(__LINE__, column, "MOVE KQFRESP(" + condition + ")");
            line(__LINE__, column + 2, "TO " + x_ + "-TXMR-RC1");
        } else {
            line(__LINE__, column, "MOVE KQFRESP(" + condition + ") TO " + x_ + "-TXMR-RC1");
        }
        line(__LINE__, column, "MOVE 9999 TO " + x_ + "-TXMR-RC2");
    }
    // The key item that numbers the item of the record added; the reads and the update check
    // of a record without one work on the current item.
    const Gex_Symbol& relativeKey() const {
        if (record_.relativeKeyItem == nullptr)
            internalError(module, __LINE__,
                          "Record " + record_.gexName() + " of process " + process_.gexName() + " on file " +
                              file_.gexName() + " has no relative key item");
        return *record_.relativeKeyItem;
    }
    bool serial() const { return record_.recordType == RecSERIAL; }

    void writeTsQueueOption(Enum_ProcOption option) {
        switch (option) {
        case OptADD: serial() ? writeSerialTsAdd() : writeRelativeTsAdd(); break;
        case OptCLOSE: writeClose(); break;
        case OptDELETE: writeTsDelete(); break;
        case OptINQUIRY: writeTsRead(false); break;
        case OptREPLACE: writeTsReplace(); break;
        case OptSCAN: writeTsScan(); break;
        case OptUPDATE: writeTsRead(true); break;
        default: break;
        }
    }

    void writeTdQueueOption(Enum_ProcOption option) {
        switch (option) {
        case OptADD:
            genOutputLength(record_, true);
            if (record_.needsOutputQYZCONV()) genRecordConversion(record_, ConvertRecordToRemote, true);
            command(TxmrWriteqTd);
            check();
            break;
        case OptCLOSE:
            line(__LINE__, 12, "MOVE ZEROES TO QYZRT8");
            line(__LINE__, 12, "MOVE ZEROES TO QYZSTA-" + file_.genName() + "-RC");
            break;
        case OptSCAN:
            line(__LINE__, 12, "MOVE QYZFILE-" + file_.genName() + "-LRECL TO QYZWORK-TDQ-LENGTH");
            command(TxmrReadqTd);
            genTxmrErrorCheck(record_, TxmrCheckConvert, end_);
            // The length read (converted, when the record was) is the record's length.
            genInputLength(record_, true);
            break;
        default: break;
        }
    }

    void writeSpoolOption(Enum_ProcOption option) {
        switch (option) {
        case OptADD:
            genOutputLength(record_, false);
            command(TxmrSpoolWrite);
            check();
            break;
        case OptCLOSE: writeClose(); break;
        case OptSCAN:
            command(TxmrSpoolRead);
            check();
            genInputLength(record_);
            break;
        default: break;
        }
    }

    // A CLOSE closes the file for every program of the transaction.
    void writeClose() {
        line(__LINE__, 12, "IF QYZFILE-" + file_.genName() + "-FIB-PTR = NULL");
        line(__LINE__, 14, "PERFORM QYZOPENXCB-" + file_.genName());
        line(__LINE__, 12, "END-IF");
        line(__LINE__, 12, "PERFORM QYZCLOSE-" + file_.genName() + "-HARD");
    }

    // UPDATE (which remembers the record for REPLACE and DELETE) and INQUIRY: a deleted item is
    // not found.
    void writeTsRead(bool update) {
        if (update) {
            line(__LINE__, 12, "MOVE SPACE TO " + x_ + "-CURRENT");
            line(__LINE__, 12, "COMPUTE " + x_ + "-LL");
            line(__LINE__, 18, "= QYZFILE-" + file_.genName() + "-LRECL + 1");
            line(__LINE__, 12, "SET " + x_ + "-REQ-READU TO TRUE");
        } else {
            fullItemLength();
            line(__LINE__, 12, "SET " + x_ + "-REQ-READ TO TRUE");
        }
        genTsqItemLimitCheck(record_, process_);
        genRelKeyToItem(record_);
        command(TxmrReadqTs);
        line(__LINE__, 12, "IF EIBRESP = KQFRESP(NORMAL)");
        line(__LINE__, 14, "AND NOT QYZTSQ-QYZDELBYTE-DELETED");
        line(__LINE__, 14, "MOVE ZEROES TO QYZRT8");
        line(__LINE__, 14, "MOVE ZEROES TO QYZSTA-" + file_.genName() + "-RC");
        if (update) {
            line(__LINE__, 14, "MOVE " + quotedLiteral(record_.genName(), '"'));
            line(__LINE__, 16, "TO " + x_ + "-CURRENT");
        }
        line(__LINE__, 12, "ELSE");
        line(__LINE__, 14, "IF EIBRESP = KQFRESP(NORMAL)");
        response(16, "NOTFND", true);
        line(__LINE__, 14, "END-IF");
        failure(14);
        line(__LINE__, 12, "END-IF");
    }

    // The next item after the current one that is not deleted.
    void writeTsScan() {
        const AString loop = "QYZSCN-" + process_.genName() + "-LOOP";
        if (serial()) {
            // A scan after writes starts again at the first item.
            line(__LINE__, 12, "IF " + x_ + "-REQ-WRITE");
            line(__LINE__, 14, "MOVE ZERO TO " + x_ + "-ITEM");
            line(__LINE__, 12, "END-IF");
            line(__LINE__, 12, "SET " + x_ + "-REQ-READNEXT TO TRUE");
        } else {
            line(__LINE__, 12, "SET " + x_ + "-REQ-READNEXT TO TRUE");
            genTsqItemLimitCheck(record_, process_);
        }
        line(__LINE__, 12, "CONTINUE.");
        line(__LINE__, 8, loop + ".");
        increment(12, x_ + "-ITEM", 18);
        fullItemLength();
        command(TxmrReadqTs);
        line(__LINE__, 12, "IF EIBRESP = KQFRESP(NORMAL)");
        line(__LINE__, 14, "MOVE ZEROES TO QYZRT8");
        line(__LINE__, 14, "IF QYZTSQ-QYZDELBYTE-DELETED");
        line(__LINE__, 16, "GO TO " + loop);
        line(__LINE__, 14, "ELSE");
        line(__LINE__, 16, "MOVE ZEROES TO QYZSTA-" + file_.genName() + "-RC");
        line(__LINE__, 16, "MOVE QYZTSQ-RECORD");
        line(__LINE__, 18, "TO " + record_.genName() + " OF QYZRCD-" + record_.genName() + "-GP");
        line(__LINE__, 14, "END-IF");
        line(__LINE__, 12, "ELSE");
        failure(14);
        line(__LINE__, 12, "END-IF");
        genItemToRelKey(record_);
        if (record_.varLengthItem != nullptr) {
            // The item's length counts the delete byte in front of the record.
            line(__LINE__, 12, "COMPUTE " + x_ + "-LL");
            line(__LINE__, 18, "= " + x_ + "-LL");
            line(__LINE__, 18, "- 1");
        }
        genInputLength(record_);
    }

    // REPLACE rewrites the item the UPDATE read, with the length that read gave.
    void writeTsReplace() {
        genKeyCheck(record_, process_, true);
        command(TxmrWriteqTsRewrite);
        check();
    }

    // DELETE rewrites the item as its delete byte alone.
    void writeTsDelete() {
        genKeyCheck(record_, process_, false);
        line(__LINE__, 12, "SET QYZTSQ-QYZDELBYTE-DELETED TO TRUE");
        line(__LINE__, 12, "MOVE 1 TO " + x_ + "-LL");
        command(TxmrWriteqTsRewrite);
        check();
    }

    void writeSerialTsAdd() {
        line(__LINE__, 12, "SET QYZTSQ-QYZDELBYTE-ACTIVE TO TRUE");
        if (record_.varLengthItem == nullptr && record_.numOccursItem == nullptr) {
            fullItemLength();
        } else {
            genOutputLength(record_, false);
            increment(12, x_ + "-LL", 18);
        }
        command(TxmrWriteqTs);
        check();
        increment(12, x_ + "-NUMITEMS", 18);
    }

    // A RELATIVE record is written as the item its key numbers: beyond the end of the queue
    // after deleted items that fill the gap, over a deleted item by a rewrite.
    void writeRelativeTsAdd() {
        const AString key = relativeKey().genFullName();
        line(__LINE__, 12, "SET " + x_ + "-REQ-WRITE TO TRUE");
        genTsqItemLimitCheck(record_, process_);

        line(__LINE__, 12, "IF " + key + " = 0");
        response(14, "ITEMERR", false);
        failure(14);
        line(__LINE__, 12, "END-IF");

        line(__LINE__, 12, "IF " + key);
        line(__LINE__, 14, "> " + x_ + "-NUMITEMS");
        line(__LINE__, 14, "SET " + x_ + "-ACT-WRITE TO TRUE");
        line(__LINE__, 12, "ELSE");
        line(__LINE__, 14, "SET " + x_ + "-ACT-REWRITE TO TRUE");
        line(__LINE__, 12, "END-IF");

        line(__LINE__, 12, "IF " + x_ + "-ACT-WRITE");
        line(__LINE__, 14, "COMPUTE " + x_ + "-TS-WRITE");
        line(__LINE__, 20, "= " + key);
        line(__LINE__, 20, "- " + x_ + "-NUMITEMS");
        line(__LINE__, 20, "- 1");
        line(__LINE__, 14, "IF " + x_ + "-TS-WRITE > ZERO");
        line(__LINE__, 16, "SET " + x_ + "-DELETED TO TRUE");
        line(__LINE__, 16, "MOVE 1 TO " + x_ + "-LL");
        line(__LINE__, 16, "COMPUTE " + x_ + "-ITEM");
        line(__LINE__, 22, "= " + x_ + "-NUMITEMS");
        line(__LINE__, 22, "+ 1");
        line(__LINE__, 16, "PERFORM " + x_ + "-TS-WRITE TIMES");
        gen.pushRelativeIndent(4);
        command(TxmrWriteqTsDelByte);
        check();
        gen.popIndent();
        increment(18, x_ + "-NUMITEMS", 24);
        line(__LINE__, 16, "END-PERFORM");
        line(__LINE__, 14, "END-IF");
        line(__LINE__, 12, "END-IF");

        genRelKeyToItem(record_);

        line(__LINE__, 12, "IF " + x_ + "-ACT-REWRITE");
        line(__LINE__, 14, "MOVE 1 TO " + x_ + "-LL");
        line(__LINE__, 14, "SET " + x_ + "-REQ-READU TO TRUE");
        commandIn(2, TxmrReadqTsDelByte);
        line(__LINE__, 14, "IF EIBRESP NOT = KQFRESP(NORMAL)");
        // Only a deleted item is one byte long: a longer one holds a record.
        line(__LINE__, 16, "IF EIBRESP = KQFRESP(LENGERR)");
        line(__LINE__, 18, "AND " + x_ + "-ACTIVE");
        line(__LINE__, 18, "SET " + x_ + "-ACT-ERROR TO TRUE");
        response(18, "DUPREC", true);
        line(__LINE__, 16, "END-IF");
        failure(16);
        line(__LINE__, 14, "END-IF");
        line(__LINE__, 12, "END-IF");

        line(__LINE__, 12, "SET QYZTSQ-QYZDELBYTE-ACTIVE TO TRUE");
        fullItemLength();
        line(__LINE__, 12, "IF " + x_ + "-ACT-WRITE");
        commandIn(2, TxmrWriteqTs);
        line(__LINE__, 12, "ELSE");
        line(__LINE__, 14, "IF " + x_ + "-ACT-REWRITE");
        commandIn(4, TxmrWriteqTsRewrite);
        line(__LINE__, 14, "END-IF");
        line(__LINE__, 12, "END-IF");
        check();
        line(__LINE__, 12, "IF " + x_ + "-ACT-WRITE");
        increment(14, x_ + "-NUMITEMS", 20);
        line(__LINE__, 12, "END-IF");
    }

    const Gex_Record& record_;
    const Gex_Process& process_;
    const Gex_File& file_;
    AString x_;
    AString end_;
};
}  // namespace

AString genIOProcessEndLabel(const Gex_Process& process) { return "QYZIOPR-" + process.genName() + "-END"; }

void genTXMRQ_IOProcess(const Gex_Record& record, const Gex_Process& process) {
    QueueOption(record, process).write();
}
