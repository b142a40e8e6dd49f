// The I/O options on TS queues, TD queues and spool files. Every option but CLOSE opens a TS
// queue or spool file first (QYZOPEN-<f>); a failed request goes through the run-time service
// QYZRTS-TXMR-FILE, which sets the file's status, and leaves the option at its end label.
#include "appfiles/txmr_queue_processes.h"

#include "appfiles/io_lines.h"
#include "appfiles/io_option_writers.h"
#include "appfiles/io_process_writers.h"
#include "appfiles/txmr_commands.h"
#include "model/files.h"
#include "model/processes.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/task_set.h"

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
            codeLine(module, __LINE__, col(12), "PERFORM QYZOPEN-" + file_.genName());
            // The update check of DELETE and REPLACE ends with the same test.
            if (option != OptDELETE && option != OptREPLACE) {
                codeLine(module, __LINE__, col(12), "IF NOT " + x_ + "-OPEN");
                codeLine(module, __LINE__, col(14), "GO TO " + end_);
                codeLine(module, __LINE__, col(12), "END-IF");
            }
        }
        if (tdQueue) writeTdQueueOption(option);
        else if (file_.fileType == FileSpool) writeSpoolOption(option);
        else writeTsQueueOption(option);
        codeLine(module, __LINE__, col(12), "CONTINUE.");
        codeLine(module, __LINE__, col(8), end_ + ".");
    }

private:
    static const Gex_File& fileOf(const Gex_Record& record, const Gex_Process& process) {
        if (record.file == nullptr)
            internalError(module, __LINE__,
                          "Record " + record.gexName() + " of process " + process.gexName() + " has no file");
        return *record.file;
    }

    void check() { genTxmrErrorCheck(record_, 0, end_); }
    void command(TxmrCommand code) { genTxmrCommand(record_, code, false); }
    // The command one or more levels in.
    void commandIn(unsigned indent, TxmrCommand code) {
        const auto scope = IndentScope::relative(indent);
        command(code);
    }
    // COMPUTE <field> = <field> + 1 (or another addend), its operands `column` columns in.
    void increment(unsigned column, const AString& field, unsigned operands, const char* addend = "+ 1") {
        codeLine(module, __LINE__, col(column), "COMPUTE " + field);
        codeLine(module, __LINE__, col(operands), "= " + field);
        codeLine(module, __LINE__, col(operands), addend);
    }
    // The length of an item: the delete byte and the record's fixed length.
    void fullItemLength() {
        codeLine(module, __LINE__, col(12), "COMPUTE " + x_ + "-LL");
        codeLine(module, __LINE__, col(18), "= QYZFILE-" + file_.genName() + "-LRECL");
        codeLine(module, __LINE__, col(18), "+ 1");
    }
    // F(n): the run-time service sets the status of a failed request; the option ends when it
    // reports an error.
    void failure(unsigned column) {
        io_lines::txmrFileFailure(module, __LINE__, file_.genName(), column);
        codeLine(module, __LINE__, col(column), "IF QYZSTA-" + file_.genName() + "-ERR");
        codeLine(module, __LINE__, col(column + 2), "GO TO " + end_);
        codeLine(module, __LINE__, col(column), "END-IF");
    }
    // Responses of the monitor's own that the program reports: the condition and 9999.
    void response(unsigned column, const AString& condition, bool split) {
        if (split) {
            codeLine(module, __LINE__, col(column), "MOVE KQFRESP(" + condition + ")");
            codeLine(module, __LINE__, col(column + 2), "TO " + x_ + "-TXMR-RC1");
        } else {
            codeLine(module, __LINE__, col(column), "MOVE KQFRESP(" + condition + ") TO " + x_ + "-TXMR-RC1");
        }
        codeLine(module, __LINE__, col(column), "MOVE 9999 TO " + x_ + "-TXMR-RC2");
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
            codeLine(module, __LINE__, col(12), "MOVE ZEROES TO QYZRT8");
            codeLine(module, __LINE__, col(12), "MOVE ZEROES TO QYZSTA-" + file_.genName() + "-RC");
            break;
        case OptSCAN:
            codeLine(module, __LINE__, col(12), "MOVE QYZFILE-" + file_.genName() + "-LRECL TO QYZWORK-TDQ-LENGTH");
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
        codeLine(module, __LINE__, col(12), "IF QYZFILE-" + file_.genName() + "-FIB-PTR = NULL");
        codeLine(module, __LINE__, col(14), "PERFORM QYZOPENXCB-" + file_.genName());
        codeLine(module, __LINE__, col(12), "END-IF");
        codeLine(module, __LINE__, col(12), "PERFORM QYZCLOSE-" + file_.genName() + "-HARD");
    }

    // UPDATE (which remembers the record for REPLACE and DELETE) and INQUIRY: a deleted item is
    // not found.
    void writeTsRead(bool update) {
        if (update) {
            codeLine(module, __LINE__, col(12), "MOVE SPACE TO " + x_ + "-CURRENT");
            codeLine(module, __LINE__, col(12), "COMPUTE " + x_ + "-LL");
            codeLine(module, __LINE__, col(18), "= QYZFILE-" + file_.genName() + "-LRECL + 1");
            codeLine(module, __LINE__, col(12), "SET " + x_ + "-REQ-READU TO TRUE");
        } else {
            fullItemLength();
            codeLine(module, __LINE__, col(12), "SET " + x_ + "-REQ-READ TO TRUE");
        }
        genTsqItemLimitCheck(record_, process_);
        genRelKeyToItem(record_);
        command(TxmrReadqTs);
        codeLine(module, __LINE__, col(12), "IF EIBRESP = KQFRESP(NORMAL)");
        codeLine(module, __LINE__, col(14), "AND NOT QYZTSQ-QYZDELBYTE-DELETED");
        codeLine(module, __LINE__, col(14), "MOVE ZEROES TO QYZRT8");
        codeLine(module, __LINE__, col(14), "MOVE ZEROES TO QYZSTA-" + file_.genName() + "-RC");
        if (update) {
            codeLine(module, __LINE__, col(14), "MOVE " + quotedLiteral(record_.genName(), '"'));
            codeLine(module, __LINE__, col(16), "TO " + x_ + "-CURRENT");
        }
        codeLine(module, __LINE__, col(12), "ELSE");
        codeLine(module, __LINE__, col(14), "IF EIBRESP = KQFRESP(NORMAL)");
        response(16, "NOTFND", true);
        codeLine(module, __LINE__, col(14), "END-IF");
        failure(14);
        codeLine(module, __LINE__, col(12), "END-IF");
    }

    // The next item after the current one that is not deleted.
    void writeTsScan() {
        const AString loop = "QYZSCN-" + process_.genName() + "-LOOP";
        if (serial()) {
            // A scan after writes starts again at the first item.
            codeLine(module, __LINE__, col(12), "IF " + x_ + "-REQ-WRITE");
            codeLine(module, __LINE__, col(14), "MOVE ZERO TO " + x_ + "-ITEM");
            codeLine(module, __LINE__, col(12), "END-IF");
            codeLine(module, __LINE__, col(12), "SET " + x_ + "-REQ-READNEXT TO TRUE");
        } else {
            codeLine(module, __LINE__, col(12), "SET " + x_ + "-REQ-READNEXT TO TRUE");
            genTsqItemLimitCheck(record_, process_);
        }
        codeLine(module, __LINE__, col(12), "CONTINUE.");
        codeLine(module, __LINE__, col(8), loop + ".");
        increment(12, x_ + "-ITEM", 18);
        fullItemLength();
        command(TxmrReadqTs);
        codeLine(module, __LINE__, col(12), "IF EIBRESP = KQFRESP(NORMAL)");
        codeLine(module, __LINE__, col(14), "MOVE ZEROES TO QYZRT8");
        codeLine(module, __LINE__, col(14), "IF QYZTSQ-QYZDELBYTE-DELETED");
        codeLine(module, __LINE__, col(16), "GO TO " + loop);
        codeLine(module, __LINE__, col(14), "ELSE");
        codeLine(module, __LINE__, col(16), "MOVE ZEROES TO QYZSTA-" + file_.genName() + "-RC");
        codeLine(module, __LINE__, col(16), "MOVE QYZTSQ-RECORD");
        codeLine(module, __LINE__, col(18), "TO " + record_.genName() + " OF QYZRCD-" + record_.genName() + "-GP");
        codeLine(module, __LINE__, col(14), "END-IF");
        codeLine(module, __LINE__, col(12), "ELSE");
        failure(14);
        codeLine(module, __LINE__, col(12), "END-IF");
        genItemToRelKey(record_);
        if (record_.varLengthItem != nullptr) {
            // The item's length counts the delete byte in front of the record.
            codeLine(module, __LINE__, col(12), "COMPUTE " + x_ + "-LL");
            codeLine(module, __LINE__, col(18), "= " + x_ + "-LL");
            codeLine(module, __LINE__, col(18), "- 1");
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
        codeLine(module, __LINE__, col(12), "SET QYZTSQ-QYZDELBYTE-DELETED TO TRUE");
        codeLine(module, __LINE__, col(12), "MOVE 1 TO " + x_ + "-LL");
        command(TxmrWriteqTsRewrite);
        check();
    }

    void writeSerialTsAdd() {
        codeLine(module, __LINE__, col(12), "SET QYZTSQ-QYZDELBYTE-ACTIVE TO TRUE");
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
        codeLine(module, __LINE__, col(12), "SET " + x_ + "-REQ-WRITE TO TRUE");
        genTsqItemLimitCheck(record_, process_);

        codeLine(module, __LINE__, col(12), "IF " + key + " = 0");
        response(14, "ITEMERR", false);
        failure(14);
        codeLine(module, __LINE__, col(12), "END-IF");

        codeLine(module, __LINE__, col(12), "IF " + key);
        codeLine(module, __LINE__, col(14), "> " + x_ + "-NUMITEMS");
        codeLine(module, __LINE__, col(14), "SET " + x_ + "-ACT-WRITE TO TRUE");
        codeLine(module, __LINE__, col(12), "ELSE");
        codeLine(module, __LINE__, col(14), "SET " + x_ + "-ACT-REWRITE TO TRUE");
        codeLine(module, __LINE__, col(12), "END-IF");

        codeLine(module, __LINE__, col(12), "IF " + x_ + "-ACT-WRITE");
        codeLine(module, __LINE__, col(14), "COMPUTE " + x_ + "-TS-WRITE");
        codeLine(module, __LINE__, col(20), "= " + key);
        codeLine(module, __LINE__, col(20), "- " + x_ + "-NUMITEMS");
        codeLine(module, __LINE__, col(20), "- 1");
        codeLine(module, __LINE__, col(14), "IF " + x_ + "-TS-WRITE > ZERO");
        codeLine(module, __LINE__, col(16), "SET " + x_ + "-DELETED TO TRUE");
        codeLine(module, __LINE__, col(16), "MOVE 1 TO " + x_ + "-LL");
        codeLine(module, __LINE__, col(16), "COMPUTE " + x_ + "-ITEM");
        codeLine(module, __LINE__, col(22), "= " + x_ + "-NUMITEMS");
        codeLine(module, __LINE__, col(22), "+ 1");
        codeLine(module, __LINE__, col(16), "PERFORM " + x_ + "-TS-WRITE TIMES");
        {
            const auto scope = IndentScope::relative(4);
            command(TxmrWriteqTsDelByte);
            check();
        }
        increment(18, x_ + "-NUMITEMS", 24);
        codeLine(module, __LINE__, col(16), "END-PERFORM");
        codeLine(module, __LINE__, col(14), "END-IF");
        codeLine(module, __LINE__, col(12), "END-IF");

        genRelKeyToItem(record_);

        codeLine(module, __LINE__, col(12), "IF " + x_ + "-ACT-REWRITE");
        codeLine(module, __LINE__, col(14), "MOVE 1 TO " + x_ + "-LL");
        codeLine(module, __LINE__, col(14), "SET " + x_ + "-REQ-READU TO TRUE");
        commandIn(2, TxmrReadqTsDelByte);
        codeLine(module, __LINE__, col(14), "IF EIBRESP NOT = KQFRESP(NORMAL)");
        // Only a deleted item is one byte long: a longer one holds a record.
        codeLine(module, __LINE__, col(16), "IF EIBRESP = KQFRESP(LENGERR)");
        codeLine(module, __LINE__, col(18), "AND " + x_ + "-ACTIVE");
        codeLine(module, __LINE__, col(18), "SET " + x_ + "-ACT-ERROR TO TRUE");
        response(18, "DUPREC", true);
        codeLine(module, __LINE__, col(16), "END-IF");
        failure(16);
        codeLine(module, __LINE__, col(14), "END-IF");
        codeLine(module, __LINE__, col(12), "END-IF");

        codeLine(module, __LINE__, col(12), "SET QYZTSQ-QYZDELBYTE-ACTIVE TO TRUE");
        fullItemLength();
        codeLine(module, __LINE__, col(12), "IF " + x_ + "-ACT-WRITE");
        commandIn(2, TxmrWriteqTs);
        codeLine(module, __LINE__, col(12), "ELSE");
        codeLine(module, __LINE__, col(14), "IF " + x_ + "-ACT-REWRITE");
        commandIn(4, TxmrWriteqTsRewrite);
        codeLine(module, __LINE__, col(14), "END-IF");
        codeLine(module, __LINE__, col(12), "END-IF");
        check();
        codeLine(module, __LINE__, col(12), "IF " + x_ + "-ACT-WRITE");
        increment(14, x_ + "-NUMITEMS", 20);
        codeLine(module, __LINE__, col(12), "END-IF");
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
