// Views of the caller's run records: the parameter record of a run, the task-request nodes
// and the Control record with the options of the run.
#pragma once

#include <cstdint>

#include "platform/caller_memory.h"
#include "services/option_enums.h"

// The four words the caller passes to a run.
class ParameterRecordView : public RecordView {
public:
    // Four words of 4 bytes: the last one starts at 12 and ends at 16. A further word needs a
    // larger size here as well as its own accessor.
    static constexpr std::uint32_t kSize = 16;
    ParameterRecordView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "parameter record") {}

    // An address in the caller's memory, not a pointer of this process: wrap it in a
    // TaskRequestView to read the first node.
    std::uint32_t taskList() const { return u32(0, "taskList"); }
    // Handed out as an unsigned word, while Condition::setup takes an int, so passing it on
    // involves a conversion.
    std::uint32_t messageHandle() const { return u32(4, "messageHandle"); }
    std::uint32_t progressHandle() const { return u32(8, "progressHandle"); }
    std::uint32_t traceFlag() const { return u32(12, "traceFlag"); }
};

// One node of the task-request list.
class TaskRequestView : public RecordView {
public:
    // Two words with the type byte between them: next at 0, type at 4, data at 8, ending at 12. No
    // accessor covers bytes 5 to 7.
    static constexpr std::uint32_t kSize = 12;
    // The numbers are part of the caller's record layout and cannot be renumbered on this side
    // alone. The enum is unscoped, so its names compare directly with the plain byte from type().
    enum Type : std::uint8_t { kControl = 1, kDefine = 2, kGenAppl = 3, kGenMapGroup = 4, kGenTable = 5 };

    TaskRequestView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "task request") {}

    std::uint32_t next() const { return u32(0, "next"); }
    // Returns the raw byte instead of a Type, so a value outside 1 to 5 reaches the caller
    // unchanged and has to be handled there.
    std::uint8_t type() const { return u8(4, "type"); }
    // Control: the Control record; Define: the first member definition; others: the member name.
    std::uint32_t data() const { return u32(8, "data"); }
    // Reads the same word as data(), but follows it as the address of a text. Check type() first:
    // only types 3 to 5 keep a name here, and for Control or Define the bytes of a record would be
    // taken for text.
    AString memberName() const { return textAt(8, "data"); }
};

// The Control record. Flags are words (0 off); texts are addresses of NUL-terminated texts;
// lists are addresses of their first node (0 empty).
class ControlRecordView : public RecordView {
public:
    // The last accessor reads the word at 356, and 356 + 4 = 360. The size has to grow with any
    // field placed after it.
    static constexpr std::uint32_t kSize = 360;

    ControlRecordView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "Control record") {}

    // Offsets are written out in each accessor, so the order of the accessors has no effect, but a
    // changed number reads another field of the caller's record. A flag comes back as its whole
    // word; narrowing it to a byte before the test would turn 256, which is on, into 0.
    std::uint32_t useAnsiSql() const { return u32(0, "useAnsiSql"); }
    // Text accessors call textAt on each use and return the text by value, so keep the result when
    // it is needed repeatedly.
    AString userBindFileName() const { return textAt(4, "userBindFileName"); }
    std::uint32_t useTxmrDbcs() const { return u32(8, "useTxmrDbcs"); }
    // Numbers are passed on as they stand in the record; the view applies no range check or
    // default, which leaves both to the code that uses them.
    std::uint32_t txmrEntries() const { return u32(12, "txmrEntries"); }
    std::uint32_t commentLvl() const { return u32(16, "commentLvl"); }
    AString convTableName() const { return textAt(20, "convTableName"); }
    std::uint32_t dataMode() const { return u32(24, "dataMode"); }
    std::uint32_t useDebugTrace() const { return u32(28, "useDebugTrace"); }
    AString qdbErrDest() const { return textAt(32, "qdbErrDest"); }
    // The offset steps from 32 to 40: no accessor covers the word at 36, and closing the gap would
    // shift every later field.
    std::uint32_t useFastPath() const { return u32(40, "useFastPath"); }
    std::uint32_t useFold() const { return u32(44, "useFold"); }
    AString genOut() const { return textAt(48, "genOut"); }
    std::uint32_t genRet() const { return u32(52, "genRet"); }
    std::uint32_t inputEdit() const { return u32(56, "inputEdit"); }
    std::uint32_t initAddWs() const { return u32(60, "initAddWs"); }
    std::uint32_t initRecd() const { return u32(64, "initRecd"); }
    AString jobCardFileName() const { return textAt(68, "jobCardFileName"); }
    AString jobName() const { return textAt(72, "jobName"); }
    std::uint32_t leftJustify() const { return u32(76, "leftJustify"); }
    std::uint32_t useLineTrace() const { return u32(80, "useLineTrace"); }
    AString userLinkEditFileName() const { return textAt(84, "userLinkEditFileName"); }
    // The word at 88 is read in two ways: here as the bare address, which lets a caller test for 0
    // itself, and in qdbLogID() as the text it points to.
    std::uint32_t qdbLogIDAddress() const { return u32(88, "qdbLogID"); }
    AString qdbLogID() const { return textAt(88, "qdbLogID"); }
    std::uint32_t useFFFF() const { return u32(92, "useFFFF"); }
    std::uint32_t math() const { return u32(96, "math"); }
    std::uint32_t FmwEattr() const { return u32(100, "FmwEattr"); }
    std::uint32_t useFmwIgnore() const { return u32(104, "useFmwIgnore"); }
    std::uint32_t useFmwTest() const { return u32(108, "useFmwTest"); }
    std::uint32_t genMspLsqf() const { return u32(112, "genMspLsqf"); }
    std::uint32_t genMspFmw() const { return u32(116, "genMspFmw"); }
    std::uint32_t genMspSeq() const { return u32(120, "genMspSeq"); }
    std::uint32_t isNLSEnabled() const { return u32(124, "isNLSEnabled"); }
    std::uint32_t useNullFill() const { return u32(128, "useNullFill"); }
    std::uint32_t useNumOverflow() const { return u32(132, "useNumOverflow"); }
    std::uint32_t genPrepJcl() const { return u32(136, "genPrepJcl"); }
    std::uint32_t printDest() const { return u32(140, "printDest"); }
    AString userID() const { return textAt(144, "userID"); }
    std::uint32_t useQdbRecovery() const { return u32(148, "useQdbRecovery"); }
    AString reservedWordsFileName() const { return textAt(152, "reservedWordsFileName"); }
    AString returnTransID() const { return textAt(156, "returnTransID"); }
    std::uint32_t genExecJcl() const { return u32(160, "genExecJcl"); }
    // Named after its offset, 164. Dropping the accessor would move nothing, since the fields
    // after it carry their own offsets.
    AString unusedText164() const { return textAt(164, "unusedText164"); }
    std::uint32_t useSetFull() const { return u32(168, "useSetFull"); }
    std::uint32_t spaSize() const { return u32(172, "spaSize"); }
    std::uint32_t useSpaVtp() const { return u32(176, "useSpaVtp"); }
    std::uint32_t spaPosition() const { return u32(180, "spaPosition"); }
    AString sqlDbName() const { return textAt(184, "sqlDbName"); }
    std::uint32_t useSyncOnDXFR() const { return u32(188, "useSyncOnDXFR"); }
    std::uint32_t useSyncOnXFER() const { return u32(192, "useSyncOnXFER"); }
    std::uint32_t useSysCodes() const { return u32(196, "useSysCodes"); }
    std::uint32_t targSys() const { return u32(200, "targSys"); }
    std::uint32_t targetNLS() const { return u32(204, "targetNLS"); }
    AString templateDirectory() const { return textAt(208, "templateDirectory"); }
    AString applTransID() const { return textAt(212, "applTransID"); }
    std::uint32_t twaOffset() const { return u32(216, "twaOffset"); }
    std::uint32_t validateMix() const { return u32(220, "validateMix"); }
    std::uint32_t workDB() const { return u32(224, "workDB"); }
    // The view does not walk lists. Where a word holds the address of a first node, the caller
    // checks for 0 and follows the nodes with a view that fits them.
    std::uint32_t callLinks() const { return u32(228, "callLinks"); }
    std::uint32_t crtxLinks() const { return u32(232, "crtxLinks"); }
    std::uint32_t dxfrLinks() const { return u32(236, "dxfrLinks"); }
    std::uint32_t fileLinks() const { return u32(240, "fileLinks"); }
    std::uint32_t devices() const { return u32(244, "devices"); }
    std::uint32_t files() const { return u32(248, "files"); }
    std::uint32_t symbolicParameters() const { return u32(252, "symbolicParameters"); }
    // Four separate characters share the word at 256, one byte each up to 259. Where char is
    // signed, a byte above 0x7F comes out negative, so convert to unsigned char before using it as
    // a number.
    char charSqlColumn() const { return static_cast<char>(u8(256, "charSqlColumn")); }
    char charSqlHostVar() const { return static_cast<char>(u8(257, "charSqlHostVar")); }
    char decimalPoint() const { return static_cast<char>(u8(258, "decimalPoint")); }
    char thousandMark() const { return static_cast<char>(u8(259, "thousandMark")); }
    // Unlike the four single characters before it, this is the address of a text, so the sign may
    // be longer than one character. It starts at 264; no accessor covers 260 to 263.
    AString currencySign() const { return textAt(264, "currencySign"); }
    AString genDate() const { return textAt(268, "genDate"); }
    AString mbrName() const { return textAt(272, "mbrName"); }
    AString genTime() const { return textAt(276, "genTime"); }
    AString genVersion() const { return textAt(280, "genVersion"); }
    AString language() const { return textAt(284, "language"); }
    std::uint32_t traceSqlErr() const { return u32(288, "traceSqlErr"); }
    std::uint32_t traceSqlIo() const { return u32(292, "traceSqlIo"); }
    std::uint32_t traceStmt() const { return u32(296, "traceStmt"); }
    // The word at 300, between traceStmt and this one, has no accessor; keep the step from 296 to
    // 304.
    std::uint32_t useSpZero() const { return u32(304, "useSpZero"); }
    // A field of its own at 308, independent of applTransID() at 212; neither falls back to the
    // other here.
    AString applTransID2() const { return textAt(308, "applTransID2"); }
    // The address of the character-set record that Environment::setCharacterSet takes; 0 there
    // means a run without double-byte characters.
    std::uint32_t characterSet() const { return u32(312, "characterSet"); }
    std::uint32_t genDdsPart() const { return u32(316, "genDdsPart"); }
    std::uint32_t changePosSign() const { return u32(320, "changePosSign"); }
    // The full word, including any upper bytes. For a comparison with the enumeration use
    // cobolVendorOption(): a word of 0x0102 gives 2 there, but 258 here.
    std::uint32_t cobolVendor() const { return u32(324, "cobolVendor"); }
    // The COBOL vendor option: the low byte of its word, as for the other option words.
    Enum_CobolVendor cobolVendorOption() const { return static_cast<Enum_CobolVendor>(cobolVendor() & 0xFF); }
    std::uint32_t noPrepLink() const { return u32(328, "noPrepLink"); }
    // The word at 332 is skipped, so this follows noPrepLink at 328 with a gap of one word.
    std::uint32_t preparationRecord() const { return u32(336, "preparationRecord"); }
    std::uint32_t useTransStatus() const { return u32(340, "useTransStatus"); }
    std::uint32_t moveTransferRecord() const { return u32(344, "moveTransferRecord"); }
    std::uint32_t transferToForeign() const { return u32(348, "transferToForeign"); }
    std::uint32_t partsTable() const { return u32(352, "partsTable"); }
    // The final word of the record, bytes 356 to 359, which fixes kSize at 360.
    std::uint32_t functions() const { return u32(356, "functions"); }
};
