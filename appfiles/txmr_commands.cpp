// The transaction-monitor command builder. Every command names its file's XCB fields
// ("QYZFILEX-" + file + a suffix); on DKWTXMR the numeric arguments travel in the QYZDKW- work
// fields instead, which the command's moves fill before it and empty after it.
#include "appfiles/txmr_commands.h"

#include "appfiles/io_lines.h"
#include "appfiles/io_process_writers.h"
#include "model/files.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"
#include "services/target_profile.h"
#include "services/task_set.h"

namespace {
Module module("ZQNRCCCS", "P0");

// The argument fields of the commands: the DKWTXMR work field, else the XCB field with the
// suffix (or a field of its own, for the TD length).
struct ArgumentField {
    // Workstation targets take this name whatever the other two fields hold. It must equal
    // "QYZDKW-" plus the suffix in kXcbMoves, because the moves build the same name from that
    // suffix.
    const char* dkwField;
    // Null when the argument has no XCB field. The hyphen belongs to the suffix here, while the
    // suffixes in kXcbMoves go without it.
    const char* xcbSuffix;
    // Read only when xcbSuffix is null, so a row needs one of the two.
    const char* otherField;
};
// The values index kArgumentFields and args_, so a new argument goes before ArgCount and its row
// takes the same position in the table.
enum ArgumentIndex : unsigned { ArgLength, ArgRelKey, ArgKeyLength, ArgItem, ArgItemCount, ArgTdLength, ArgCount };
constexpr ArgumentField kArgumentFields[ArgCount] = {
    {"QYZDKW-LL", "-LL", nullptr},
    {"QYZDKW-REL-KEY", "-REL-KEY", nullptr},
    {"QYZDKW-KEYL", "-KEYL", nullptr},
    {"QYZDKW-ITEM", "-ITEM", nullptr},
    {"QYZDKW-NUMITEMS", "-NUMITEMS", nullptr},
    {"QYZDKW-TDQ-LENGTH", nullptr, "QYZWORK-TDQ-LENGTH"},
};

// TxmrWriteqTd has to stay the last command code: the size of kCommands and both range tests in
// CommandWriter follow from it.
constexpr unsigned kCommandCount = TxmrWriteqTd + 1;

// The DKWTXMR moves of the XCB fields, in the order they are written.
struct XcbMove {
    // One TxmrMove bit. A command's moveFlags select the rows, and the same mask serves the moves
    // before and after the command.
    unsigned char flag;
    const char* suffix;
    bool onlyFor;  // the move applies only to records of `recordType`
    // Looked at only when onlyFor is true; in the other rows RecINDEXED is just a filler.
    Enum_RecordType recordType;
};
// With the mask of READ (length, relative key, key length) an INDEXED record gets the moves of LL
// and KEYL, a RELATIVE one those of LL and REL-KEY. The TD length is no XCB field, so
// genDkwTxmrMoves handles it apart from this table.
constexpr XcbMove kXcbMoves[] = {
    {TxmrMoveLength, "LL", false, RecINDEXED},
    {TxmrMoveRelKey, "REL-KEY", true, RecRELATIVE},
    {TxmrMoveKeyLength, "KEYL", true, RecINDEXED},
    {TxmrMoveItem, "ITEM", false, RecINDEXED},
    {TxmrMoveItemCount, "NUMITEMS", false, RecINDEXED},
};

// The record must belong to a file. The dereference relies on internalError not returning; `site`
// is the caller's line, so the message points at the place that asked.
const Gex_File& fileOf(const Gex_Record& record, int site) {
    if (record.file == nullptr) internalError(module, site, "Record without a file: " + record.gexName());
    return *record.file;
}

// "QYZFILEX-" + the file's name: the start of every XCB field name.
AString xcbOf(const Gex_Record& record, int site) { return "QYZFILEX-" + fileOf(record, site).genName(); }

// The writer of one command.
class CommandWriter {
public:
    // Resolves everything that depends on the target once, so the line writers need no target test
    // for their arguments. For a file named F the length argument becomes QYZDKW-LL on a
    // workstation target and QYZFILEX-F-LL elsewhere.
    CommandWriter(const Gex_Record& record, TxmrCommand command)
        : record_(record), file_(fileOf(record, __LINE__)), command_(command), x_("QYZFILEX-" + file_.genName()) {
        for (unsigned i = 0; i < ArgCount; ++i) {
            const ArgumentField& field = kArgumentFields[i];
            args_[i] = runTarget().workstation ? AString(field.dkwField)
                                   : field.xcbSuffix != nullptr ? x_ + field.xcbSuffix : AString(field.otherField);
        }
        // A code at or past kCommandCount has no table row. This test and the one in write() keep
        // it from indexing kCommands; genTxmrCommand reports it.
        if (command < kCommandCount) moveFlags_ = kCommands[command].moveFlags;
        // A remote DELETE of an INDEXED record names KEYLENGTH, so its work field must be filled.
        // For other record types the mask has no effect, since the KEYL move is limited to
        // INDEXED, just as writeDelete limits the key options.
        if (command == TxmrDelete && record.usedWithQYZLOC) moveFlags_ = TxmrMoveKeyLength;
    }

    // The table's writer opens the command and adds its own options, leaving the EXEC unfinished;
    // writeTail then adds the shared options, closes it and writes the moves back. A line writer
    // must therefore not write END-EXEC itself.
    void write(ABoolean incrementScanKey) {
        if (command_ < kCommandCount) {
            const auto lines = kCommands[command_].lines;
            (this->*lines)(incrementScanKey);
        }
        writeTail();
    }

private:
    // Records the request in the XCB's condition names. The browse code tests them later to learn
    // what the previous request was, for instance whether a serial scan may simply go on after a
    // READNEXT.
    void request(unsigned long site, const char* condition) {
        codeLine(module, site, col(12), "SET " + x_ + condition + " TO TRUE");
    }
    // The half before the command. writeTail writes the opposite half with the same moveFlags_, so
    // what the command changed in a work field gets back to the field it came from.
    void moves() { genDkwTxmrMoves(record_, moveFlags_, true); }
    void convert(Enum_ConversionKind kind) { genRecordConversion(record_, kind, false); }
    bool indexed() const { return record_.recordType == RecINDEXED; }

    // REQID: on DKWTXMR only for a record at a remote location.
    void requestId() {
        if (!runTarget().workstation || record_.usedWithQYZLOC) codeLine(module, __LINE__, col(14), "REQID(" + x_ + "-REQID)");
    }
    void indexedKey() {
        codeLine(module, __LINE__, col(14), "KEYLENGTH(" + args_[ArgKeyLength] + ")");
        codeLine(module, __LINE__, col(14), "RIDFLD(" + x_ + "-KEY-VALUE)");
    }
    // The key options of reads and browses; a SERIAL record (or any other not INDEXED nor
    // RELATIVE) is addressed by `otherAddressing`.
    void keyOptions(const char* otherAddressing) {
        // An INDEXED record is addressed by its key value and length. The others share the
        // relative key field, and the keyword after it, RRN or RBA, tells how the number is to be
        // read.
        if (indexed()) {
            indexedKey();
            return;
        }
        codeLine(module, __LINE__, col(14), "RIDFLD(" + args_[ArgRelKey] + ")");
        codeLine(module, __LINE__, col(14), record_.recordType == RecRELATIVE ? "RRN" : otherAddressing);
    }
    void into() { codeLine(module, __LINE__, col(14), "INTO(" + record_.genName() + ")"); }
    void length() { codeLine(module, __LINE__, col(14), "LENGTH(" + args_[ArgLength] + ")"); }
    // When the output needs conversion the command takes the conversion buffer, not the record.
    // REWRITE and WRITE therefore write the conversion ahead of their EXEC line.
    void fromRecordOrBuffer() {
        codeLine(module, __LINE__, col(14), record_.needsOutputQYZCONV() ? AString("FROM(QYZCNV-COMMON-BUFFER)")
                                                      : "FROM(" + record_.genName() + ")");
    }
    void remoteQueueSystem() {
        if (record_.usedWithQYZLOC) codeLine(module, __LINE__, col(14), "SYSID(QYZLOC)");
    }
    void tdQueue() { codeLine(module, __LINE__, col(14), "QUEUE(QYZFILE-" + file_.genName() + "-QYZDEST-FLD)"); }
    void tsQueue() { codeLine(module, __LINE__, col(14), "QUEUE(" + x_ + "-QYZDEST)"); }
    void tsStorage() { codeLine(module, __LINE__, col(14), file_.fileType == FileTSMainQueue ? "MAIN" : "AUXILIARY"); }
    void item() { codeLine(module, __LINE__, col(14), "ITEM(" + args_[ArgItem] + ")"); }
    // A TS record travels through QYZTSQ-RECORD in both directions: this move comes before a
    // WRITEQ from the TS buffer, and writeTail moves the record out again after a READQ.
    void recordToTsBuffer() {
        codeLine(module, __LINE__, col(12), "MOVE " + record_.genName() + " OF QYZRCD-" + record_.genName() + "-GP");
        codeLine(module, __LINE__, col(14), "TO QYZTSQ-RECORD");
    }
    // QUEUE to NOSUSPEND of a WRITEQ TS from the TS buffer: ITEM for RELATIVE records only.
    void tsBufferWrite() {
        tsQueue();
        codeLine(module, __LINE__, col(14), "FROM(QYZTSQ-BUFFER)");
        tsStorage();
        if (record_.recordType == RecRELATIVE) item();
        length();
        codeLine(module, __LINE__, col(14), "NOSUSPEND");
    }
    void readLines() {
        codeLine(module, __LINE__, col(12), "EXEC TXMR READ");
        into();
        length();
        keyOptions("RRN");
        codeLine(module, __LINE__, col(14), "EQUAL");
    }
    // `into` separates the two reads: the whole TS buffer, or only the file's -DELBYTE field. In
    // the second case writeTail adds no move to the record.
    void readQueueTs(const AString& into) {
        moves();
        codeLine(module, __LINE__, col(12), "EXEC TXMR READQ TS");
        tsQueue();
        codeLine(module, __LINE__, col(14), "INTO(" + into + ")");
        item();
        length();
        codeLine(module, __LINE__, col(14), "NUMITEMS(" + args_[ArgItemCount] + ")");
    }
    // The common start of both STARTBR forms; the caller adds the key options and then GTEQ or
    // EQUAL.
    void browse(ABoolean incrementScanKey) {
        if (record_.needsQYZCONV) convert(ConvertKeyToRemote);
        moves();
        // This has to stand between its neighbours. On DKWTXMR a relative key is raised in
        // QYZDKW-REL-KEY, which the moves above must have filled, and the increment tests the last
        // request for an open, which the SET of -REQ-START below would replace.
        if (incrementScanKey) genScanKeyIncrement(record_);
        request(__LINE__, "-REQ-START");
        codeLine(module, __LINE__, col(12), "EXEC TXMR STARTBR");
        requestId();
    }

    // The lines of each command before the ones every command ends with, by command code.
    void writeDelete(ABoolean) {
        moves();
        request(__LINE__, "-REQ-DELETE");
        codeLine(module, __LINE__, col(12), "EXEC TXMR DELETE");
        // Only a remote INDEXED delete names its key; any other DELETE is written without key
        // options.
        if (record_.usedWithQYZLOC && indexed()) indexedKey();
    }
    void writeEnqueue(const char* verb) {
        codeLine(module, __LINE__, col(12), verb);
        codeLine(module, __LINE__, col(14), "RESOURCE(QYZENQ-RESOURCE-NAME)");
    }
    void writeDeq(ABoolean) { writeEnqueue("EXEC TXMR DEQ"); }
    void writeEnq(ABoolean) { writeEnqueue("EXEC TXMR ENQ"); }
    void writeEndbr(ABoolean) {
        request(__LINE__, "-REQ-ENDBR");
        codeLine(module, __LINE__, col(12), "EXEC TXMR ENDBR");
        requestId();
    }
    void writeRead(ABoolean) {
        if (record_.needsQYZCONV) convert(ConvertKeyToRemote);
        moves();
        request(__LINE__, "-REQ-READ");
        readLines();
    }
    void writeReadUpdate(ABoolean) {
        request(__LINE__, "-REQ-READU");
        if (record_.needsQYZCONV) convert(ConvertKeyToRemote);
        moves();
        readLines();
        codeLine(module, __LINE__, col(14), "UPDATE");
    }
    // The two directions differ in the request noted, the verb and the addressing of a record that
    // is neither INDEXED nor RELATIVE: RBA forward, RRN backward. The request noted here is what
    // SCAN and SCANBACK test to see which way the browse last ran.
    void writeBrowseRead(bool next) {
        moves();
        request(__LINE__, next ? "-REQ-READNEXT" : "-REQ-READPREV");
        codeLine(module, __LINE__, col(12), next ? "EXEC TXMR READNEXT" : "EXEC TXMR READPREV");
        requestId();
        into();
        length();
        keyOptions(next ? "RBA" : "RRN");
    }
    void writeReadNext(ABoolean) { writeBrowseRead(true); }
    void writeReadPrev(ABoolean) { writeBrowseRead(false); }
    // A TD queue has no XCB, so no request is noted and the length comes from the TD work field
    // instead of the -LL field.
    void writeReadqTd(ABoolean) {
        moves();
        codeLine(module, __LINE__, col(12), "EXEC TXMR READQ TD");
        tdQueue();
        into();
        remoteQueueSystem();
        codeLine(module, __LINE__, col(14), "LENGTH(" + args_[ArgTdLength] + ")");
    }
    void writeReadqTs(ABoolean) { readQueueTs("QYZTSQ-BUFFER"); }
    void writeReadqTsDelByte(ABoolean) { readQueueTs(x_ + "-DELBYTE"); }
    void writeRewrite(ABoolean) {
        moves();
        request(__LINE__, "-REQ-REWRITE");
        // Only the record is converted, since a REWRITE names no key; WRITE passes a RIDFLD and
        // converts the key as well.
        if (record_.needsOutputQYZCONV()) convert(ConvertRecordToRemote);
        codeLine(module, __LINE__, col(12), "EXEC TXMR REWRITE");
        length();
        fromRecordOrBuffer();
    }
    void writeWriteqTsRewrite(ABoolean) {
        moves();
        request(__LINE__, "-REQ-REWRITE");
        recordToTsBuffer();
        codeLine(module, __LINE__, col(12), "EXEC TXMR WRITEQ TS REWRITE");
        tsBufferWrite();
    }
    void writeSpoolRead(ABoolean) {
        request(__LINE__, "-REQ-READ");
        codeLine(module, __LINE__, col(14), "EXEC TXMR SPOOLREAD");
        codeLine(module, __LINE__, col(14), "TOKEN(" + x_ + "-TOKEN)");
        codeLine(module, __LINE__, col(14), "MAXFLENGTH(" + x_ + "-LRECL)");
        codeLine(module, __LINE__, col(14), "TOFLENGTH(" + x_ + "-LL)");
        into();
    }
    void writeSpoolWrite(ABoolean) {
        if (spoolServiceWrite()) {
            // The spool service of the run-time takes the record; there is no command.
            servicesRequest(module, __LINE__,
                            {.service = "QYZRTS-WRITE-SPOOL-FILE",
                             .operands = {"QYZFILE-" + file_.genName() + "-CONTROL", record_.genName()},
                             .column = col(12),
                             .operandColumn = col(44)});
            // No EXEC has been opened on this path, and writeTail makes the same
            // spoolServiceWrite() test to leave out the responses and END-EXEC. The two must keep
            // agreeing.
            return;
        }
        request(__LINE__, "-REQ-WRITE");
        codeLine(module, __LINE__, col(12), "EXEC TXMR SPOOLWRITE");
        codeLine(module, __LINE__, col(14), "TOKEN(" + x_ + "-TOKEN)");
        codeLine(module, __LINE__, col(14), "FLENGTH(" + x_ + "-LL)");
        codeLine(module, __LINE__, col(14), "FROM(" + record_.genName() + ")");
    }
    // GTEQ accepts the next higher key when the exact one is missing, so a raised key value starts
    // the browse after the record already read.
    void writeStartbrGteq(ABoolean incrementScanKey) {
        browse(incrementScanKey);
        keyOptions("RRN");
        codeLine(module, __LINE__, col(14), "GTEQ");
    }
    // Starts exactly at the given position and never raises it. The serial scan relies on this: it
    // zeroes -REL-KEY and expects to begin at relative byte address zero.
    void writeStartbrEqual(ABoolean) {
        browse(false);
        keyOptions("RBA");
        codeLine(module, __LINE__, col(14), "EQUAL");
    }
    void writeUnlock(ABoolean) {
        request(__LINE__, "-REQ-UNLOCK");
        codeLine(module, __LINE__, col(12), "EXEC TXMR UNLOCK");
    }
    void writeWrite(ABoolean) {
        moves();
        request(__LINE__, "-REQ-WRITE");
        if (record_.needsOutputQYZCONV()) {
            convert(ConvertRecordToRemote);
            convert(ConvertKeyToRemote);
        }
        codeLine(module, __LINE__, col(12), "EXEC TXMR WRITE");
        length();
        fromRecordOrBuffer();
        if (indexed()) {
            codeLine(module, __LINE__, col(14), "RIDFLD(" + x_ + "-KEY-VALUE)");
            codeLine(module, __LINE__, col(14), "KEYLENGTH(" + args_[ArgKeyLength] + ")");
        } else if (record_.recordType == RecRELATIVE || record_.recordType == RecSERIAL) {
            // Unlike keyOptions, this names the record types one by one: a record that is not
            // INDEXED, RELATIVE or SERIAL gets no RIDFLD at all.
            codeLine(module, __LINE__, col(14), "RIDFLD(" + args_[ArgRelKey] + ")");
            codeLine(module, __LINE__, col(14), record_.recordType == RecRELATIVE ? "RRN" : "RBA");
        }
    }
    void writeWriteqTs(ABoolean) {
        moves();
        recordToTsBuffer();
        request(__LINE__, "-REQ-WRITE");
        codeLine(module, __LINE__, col(12), "EXEC TXMR WRITEQ TS");
        tsBufferWrite();
    }
    void writeWriteqTsDelByte(ABoolean) {
        moves();
        request(__LINE__, "-REQ-WRITE");
        codeLine(module, __LINE__, col(12), "EXEC TXMR WRITEQ TS");
        tsQueue();
        codeLine(module, __LINE__, col(14), "FROM(" + x_ + "-DELBYTE)");
        tsStorage();
        item();
        length();
        codeLine(module, __LINE__, col(14), "NOSUSPEND");
    }
    void writeWriteqTd(ABoolean) {
        moves();
        codeLine(module, __LINE__, col(12), "EXEC TXMR WRITEQ TD");
        tdQueue();
        fromRecordOrBuffer();
        remoteQueueSystem();
        codeLine(module, __LINE__, col(14), "LENGTH(" + args_[ArgTdLength] + ")");
    }

    // On HXBTXMR the run-time's spool service writes an output spool record in place of a command.
    bool spoolServiceWrite() const { return command_ == TxmrSpoolWrite && taskSet.targetSystem() == SysHXBTXMR; }

    // A command's table entry: the argument fields it uses and the writer of its lines.
    struct Command {
        // TxmrMove bits of the numeric arguments that the writer names. An argument added to a
        // writer needs its bit here, or on DKWTXMR the command uses a work field nobody filled.
        unsigned char moveFlags;
        void (CommandWriter::*lines)(ABoolean incrementScanKey);
    };
    // Indexed directly by TxmrCommand, so the rows must follow the order of that enum. A missing
    // row would leave a null writer at the end of the table and shift the codes after the gap to
    // the wrong writers.
    static const Command kCommands[kCommandCount];

    // What every command ends with.
    void writeTail() {
        // Queue commands have already named their QUEUE, so DATASET is tied to the file's type and
        // not to the command.
        if (file_.isTypeTXMRIO()) {
            codeLine(module, __LINE__, col(14), "DATASET(" + x_ + "-QYZDEST)");
            if (record_.usedWithQYZLOC) codeLine(module, __LINE__, col(14), "SYSID(" + x_ + "-QYZLOC)");
        }
        if (!spoolServiceWrite()) {
            // A TD queue has no XCB to take the responses.
            if (file_.fileType != FileTDQueue) {
                // The responses are kept in the XCB because they outlive the command: a later SCAN
                // or SCANBACK reads -TXMR-RC1 to see whether the browse met the end of the file.
                codeLine(module, __LINE__, col(14), "RESP(" + x_ + "-TXMR-RC1)");
                codeLine(module, __LINE__, col(14), "RESP2(" + x_ + "-TXMR-RC2)");
            }
            codeLine(module, __LINE__, col(12), "END-EXEC");
            if (command_ == TxmrReadqTs) {
                // A record whose delete byte is set is taken from the buffer only when it was read.
                codeLine(module, __LINE__, col(12), "IF QYZTSQ-QYZDELBYTE-ACTIVE");
                codeLine(module, __LINE__, col(14), "AND " + x_ + "-TXMR-RC1 = KQFRESP(NORMAL)");
                codeLine(module, __LINE__, col(14), "MOVE QYZTSQ-RECORD");
                codeLine(module, __LINE__, col(16), "TO " + record_.genName() + " OF QYZRCD-" + record_.genName() + "-GP");
                codeLine(module, __LINE__, col(12), "END-IF");
            }
        }
        // Must follow END-EXEC, so that a length or relative key the command returned reaches the
        // XCB before the generated code goes on. Nothing is written on other targets or with an
        // empty mask.
        genDkwTxmrMoves(record_, moveFlags_, false);
    }

    const Gex_Record& record_;
    // Has to stay declared ahead of x_, whose initializer reads it; members are initialized in the
    // order of declaration.
    const Gex_File& file_;
    TxmrCommand command_;
    AString x_;
    AString args_[ArgCount];
    unsigned char moveFlags_ = 0;
};

// By command code; DELETE adds the key length itself on a remote record.
const CommandWriter::Command CommandWriter::kCommands[kCommandCount] = {
    {0, &CommandWriter::writeDelete},
    {0, &CommandWriter::writeDeq},
    {0, &CommandWriter::writeEndbr},
    {0, &CommandWriter::writeEnq},
    {TxmrMoveLength | TxmrMoveRelKey | TxmrMoveKeyLength, &CommandWriter::writeRead},
    {TxmrMoveLength | TxmrMoveRelKey | TxmrMoveKeyLength, &CommandWriter::writeReadUpdate},
    {TxmrMoveLength | TxmrMoveRelKey | TxmrMoveKeyLength, &CommandWriter::writeReadNext},
    {TxmrMoveLength | TxmrMoveRelKey | TxmrMoveKeyLength, &CommandWriter::writeReadPrev},
    {TxmrMoveTdLength, &CommandWriter::writeReadqTd},
    {TxmrMoveLength | TxmrMoveItem | TxmrMoveItemCount, &CommandWriter::writeReadqTs},
    {TxmrMoveLength | TxmrMoveItem | TxmrMoveItemCount, &CommandWriter::writeReadqTsDelByte},
    {TxmrMoveLength, &CommandWriter::writeRewrite},
    {TxmrMoveLength | TxmrMoveItem, &CommandWriter::writeWriteqTsRewrite},
    {0, &CommandWriter::writeSpoolRead},
    {0, &CommandWriter::writeSpoolWrite},
    {TxmrMoveRelKey | TxmrMoveKeyLength, &CommandWriter::writeStartbrGteq},
    {TxmrMoveRelKey | TxmrMoveKeyLength, &CommandWriter::writeStartbrEqual},
    {0, &CommandWriter::writeUnlock},
    {TxmrMoveLength | TxmrMoveRelKey | TxmrMoveKeyLength, &CommandWriter::writeWrite},
    {TxmrMoveLength | TxmrMoveItem, &CommandWriter::writeWriteqTs},
    {TxmrMoveLength | TxmrMoveItem, &CommandWriter::writeWriteqTsDelByte},
    {TxmrMoveTdLength, &CommandWriter::writeWriteqTd},
};

// UNLOCK or ENDBR under the file's switch, which a successful command turns off.
void genSwitchedCommand(const Gex_Record& record, const char* onSuffix, TxmrCommand command, unsigned char flags,
                        const char* offSuffix, const AString& label) {
    const AString x = xcbOf(record, __LINE__);
    codeLine(module, __LINE__, col(12), "IF " + x + onSuffix);
    {
        // Shifts the nested lines by two columns, so a line written at column 12 lands at 14,
        // inside the IF. The scope ends before the SET below, which gives column 14 itself.
        const auto scope = IndentScope::relative(2);
        genTxmrCommand(record, command, false);
        genTxmrErrorCheck(record, flags, label);
    }
    // With a label, a command that ends in an error status jumps past this line, and the switch
    // keeps saying that the lock or browse is still there.
    codeLine(module, __LINE__, col(14), "SET " + x + offSuffix + " TO TRUE");
    codeLine(module, __LINE__, col(12), "END-IF");
}
}  // namespace

void genTxmrCommand(const Gex_Record& record, TxmrCommand command, ABoolean incrementScanKey) {
    // The writer holds references to the record and its file, so it lives only for this one
    // statement.
    CommandWriter(record, command).write(incrementScanKey);
    if (command >= kCommandCount)
        internalError(module, __LINE__,
                      "Unknown transaction-monitor command " + AString(static_cast<unsigned>(command)) +
                          " for record " + record.gexName());
}

// Belongs directly after the command, because it tests EIBRESP, which the next command replaces. A
// good response clears the statuses, any other goes to the run-time file service, and an error
// status then leads to the label. An empty label leaves out the jump.
void genTxmrErrorCheck(const Gex_Record& record, unsigned char flags, const AString& label) {
    const AString& file = fileOf(record, __LINE__).genName();
    const AString x = "QYZFILEX-" + file;
    const bool lenient = (flags & TxmrCheckLenient) != 0;
    // The lenient form also accepts INVREQ while the program is terminating, so a browse that can
    // no longer be ended is not reported as an error then. Outside the transaction monitor the
    // strict test is written even when the flag is set.
    if (lenient && taskSet.isAnyTXMR()) {
        codeLine(module, __LINE__, col(12), "IF EIBRESP = KQFRESP(NORMAL) OR");
        codeLine(module, __LINE__, col(14), "(EIBRESP = KQFRESP(INVREQ) AND");
        codeLine(module, __LINE__, col(15), "QYZCTL-IN-QYZTERMINATE)");
    } else {
        codeLine(module, __LINE__, col(12), "IF EIBRESP = KQFRESP(NORMAL)");
    }
    codeLine(module, __LINE__, col(14), "MOVE ZEROES TO QYZRT8");
    // Zero is the -OK value. Without this an older status would remain, and a test such as the one
    // after STARTBR, which turns on -ENDBR-ON, would judge the wrong request.
    codeLine(module, __LINE__, col(14), "MOVE ZEROES TO QYZSTA-" + file + "-RC");
    if (lenient) codeLine(module, __LINE__, col(14), "SET " + x + "-LOCK-ON TO TRUE");
    if ((flags & TxmrCheckConvert) != 0 && record.needsQYZCONV) {
        const auto scope = IndentScope::relative(2);
        // The last argument is true only without TxmrCheckFileLength. The browse reads pass both
        // flags and so get false, the same value CommandWriter::convert uses.
        genRecordConversion(record, ConvertRecordToLocal, (flags & TxmrCheckFileLength) == 0);
    }
    codeLine(module, __LINE__, col(12), "ELSE");
    servicesRequest(module, __LINE__,
                    {.service = "QYZRTS-TXMR-FILE",
                     .operands = {"QYZFILE-" + file + "-CONTROL"},
                     .column = col(14),
                     .terminate = TerminateTest{.column = col(14), .guard = TerminateTest::Guard::ownLineAligned}});
    if (!label.empty()) {
        // -ERR covers negative and positive statuses alike, so soft conditions such as 07, end of
        // file, take this jump too.
        codeLine(module, __LINE__, col(14), "IF QYZSTA-" + file + "-ERR");
        codeLine(module, __LINE__, col(16), "GO TO " + label);
        codeLine(module, __LINE__, col(14), "END-IF");
    }
    codeLine(module, __LINE__, col(12), "END-IF");
}

// The check is strict here (no flags), so INVREQ during termination is treated like any other
// failure.
void genLockSwitch(const Gex_Record& record, const AString& label) {
    genSwitchedCommand(record, "-LOCK-ON", TxmrUnlock, 0, "-LOCK-OFF", label);
}

// The ENDBR is checked leniently, so a successful one also sets the LOCK-ON switch.
void genEndbrSwitch(const Gex_Record& record, const AString& label) {
    genSwitchedCommand(record, "-ENDBR-ON", TxmrEndbr, TxmrCheckLenient, "-ENDBR-OFF", label);
}

void genScanKeyIncrement(const Gex_Record& record) {
    const AString& file = fileOf(record, __LINE__).genName();
    const AString x = "QYZFILEX-" + file;
    // Right after an open nothing has been read yet, so the key value is used as it stands and its
    // own record is not skipped.
    codeLine(module, __LINE__, col(12), "IF NOT " + x + "-REQ-OPENI");
    codeLine(module, __LINE__, col(14), "AND NOT " + x + "-REQ-OPENIO");
    if (record.usedInSetScan) {
        // In a set scan the key is left alone while a scan is pending, because the browse has to
        // start at that very key. It is also left alone after an end of file.
        codeLine(module, __LINE__, col(14), "AND NOT QYZFILE-" + file + "-SCAN-SW-ON");
        codeLine(module, __LINE__, col(14), "AND " + x + "-TXMR-RC1 NOT =");
        codeLine(module, __LINE__, col(16), "KQFRESP(ENDFILE)");
    }
    // The key and its length; an indexed key's reference has no "BY".
    const bool indexed = record.recordType == RecINDEXED;
    // On DKWTXMR a relative key is raised in the work field, since that is the field STARTBR
    // names. An indexed key has no work field and is raised in the XCB on every target.
    const AString key = indexed ? x + "-KEY-VALUE" : runTarget().workstation ? AString("QYZDKW-REL-KEY") : x + "-REL-KEY";
    servicesRequest(module, __LINE__,
                    {.service = "QYZRTS-INCREMENT-SCAN-KEY",
                     .operands = {indexed ? "REFERENCE" : "BY REFERENCE", key, "BY CONTENT LENGTH OF", key},
                     .column = col(14)});
    // Return code 4 means the key was already the highest and was not raised. SCAN turned
    // -HI-KEY-ON off beforehand and, finding it on, reads the record at that key first, so that
    // the next READNEXT gets past it.
    codeLine(module, __LINE__, col(14), "IF QYZRTS-RC = 4");
    codeLine(module, __LINE__, col(16), "SET QYZFILE-" + file + "-HI-KEY-ON TO TRUE");
    codeLine(module, __LINE__, col(14), "END-IF");
    codeLine(module, __LINE__, col(12), "END-IF");
}

// `before` gives the direction: true fills the QYZDKW- fields, false copies them back. Other
// targets return at once, as their commands name the XCB fields directly.
void genDkwTxmrMoves(const Gex_Record& record, unsigned char flags, ABoolean before) {
    if (!runTarget().workstation) return;
    for (const XcbMove& move : kXcbMoves) {
        if ((flags & move.flag) == 0) continue;
        if (move.onlyFor && record.recordType != move.recordType) continue;
        genDkwTxmrArgMoves(record, move.suffix, before);
    }
    // The TD length moves between two work fields and needs no XCB name, so no file is looked up
    // for it.
    if ((flags & TxmrMoveTdLength) == 0) return;
    codeLine(module, __LINE__, col(14),
         before ? "MOVE QYZWORK-TDQ-LENGTH TO QYZDKW-TDQ-LENGTH" : "MOVE QYZDKW-TDQ-LENGTH TO QYZWORK-TDQ-LENGTH");
}

// `suffix` comes without its hyphen. For a file named F, ITEM gives MOVE QYZFILEX-F-ITEM TO
// QYZDKW-ITEM before the command and the reverse after it. The target is not tested here;
// genDkwTxmrMoves does that for its own calls.
void genDkwTxmrArgMoves(const Gex_Record& record, const AString& suffix, ABoolean before) {
    const AString field = xcbOf(record, __LINE__) + "-" + suffix;
    const AString work = "QYZDKW-" + suffix;
    codeLine(module, __LINE__, col(14), before ? "MOVE " + field + " TO " + work : "MOVE " + work + " TO " + field);
}
