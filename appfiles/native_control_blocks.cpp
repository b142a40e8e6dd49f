// The working storage of native files: the destination-value table that a segmented conversation
// saves and restores, the external relative keys of dynamically allocated relative files, and one
// file control block (FCB) per used native file. On the midrange target the FCB stands alone at
// level 01; elsewhere the FCBs are level-02 groups under QYZFILE-COMMONS, and the fields that the
// programs of a run unit share live in the file's XCB instead.
#include "appfiles/native_control_blocks.h"

#include <cstdint>
#include <vector>

#include "appfiles/line_templates.h"
#include "driver/task_set.h"
#include "driver/tasks.h"
#include "model/application.h"
#include "model/data_clauses.h"
#include "model/file_keys.h"
#include "model/files.h"
#include "model/quoted_text.h"
#include "model/record_items.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/enum_texts.h"
#include "services/module.h"
#include "services/sequence.h"

using line_templates::filled;

namespace {
Module module("ZQNRCNCB", "G1");

constexpr unsigned long kControlBlockComment = 372;

// The print file is written through the print services and has no control block of its own.
constexpr const char* kPrintFile = "QYZPRINT";

// The room the level-02 form keeps for a scan key; a shorter key is padded to it.
constexpr std::uint32_t kScanKeyRoom = 256;

// One line: the text starts in `column`; with `picture` the line goes on at the PICTURE tab stop.
void line(unsigned long site, unsigned column, const AString& text, const AString& picture = AString()) {
    gen.Code(module, site) << (AString('\t') + static_cast<char>(column - 1) + ".") << text;
    if (!picture.empty()) gen << tabPIC << picture;
    gen.endLine();
}

// ---------------------------------------------------------------------------------------------
// The destination-value table

bool takesDestinationTable() { return taskSet.isAnyTXMR() || taskSet.isAnyQDB(); }

void genDestinationValues(const Gex_Appl& appl) {
    std::uint32_t usedFiles = 0;
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll))
        if (file->isUsed) ++usedFiles;
    if (usedFiles == 0 && !appl.usesQYZDESTP) return;

    // The bytes of QYZSEG-LL and QYZSEG-I: per file its status and filler, with QYZDEST its two
    // destination fields and a filler; with QYZDESTP the destination and its filler.
    const std::uint32_t length =
        4 + usedFiles * (appl.usesQYZDEST ? 136 : 4) + (appl.usesQYZDESTP ? 68 : 0);
    const AString& bw = taskSet.strComp;
    line(__LINE__, 8, "01  QYZSEG-DEST-VALS.");
    line(__LINE__, 12, "05  QYZSEG-ID             ", "PIC X(8)");
    line(__LINE__, 40, "VALUE \"QYZSEGDV\".");
    line(__LINE__, 12, "05  QYZSEG-LL             ", "PIC S9(9) " + bw);
    line(__LINE__, 40, "VALUE +" + AString(length) + ".");
    line(__LINE__, 12, "05  QYZSEG-I.");
    if (appl.usesQYZDESTP) {
        line(__LINE__, 16, "10 QYZSEG-QYZDESTP    ", "PIC X(65).");
        line(__LINE__, 16, "10 FILLER             ", "PIC X(3).");
    }
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll)) {
        if (!file->isUsed) continue;
        const AString& f = file->genName();
        line(__LINE__, 16, "10 QYZSEG-" + f + "-RC");
        line(__LINE__, 40, "PIC S9(2).");
        line(__LINE__, 16, "10 FILLER ", "PIC X(2).");
        if (!appl.usesQYZDEST) continue;
        line(__LINE__, 16, "10 QYZSEG-" + f + "-QYZDEST-FLD");
        line(__LINE__, 40, "PIC X(65).");
        line(__LINE__, 16, "10 QYZSEG-" + f + "-QYZDEST");
        line(__LINE__, 40, "PIC X(65).");
        line(__LINE__, 16, "10 FILLER ", "PIC X(2).");
    }
}

// ---------------------------------------------------------------------------------------------
// The external relative keys

void genExternalRelativeKeys() {
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll)) {
        if (file->fileType != FileDynKIDX || file->gexName() == kPrintFile) continue;
        if (file->organisation != RecRELATIVE || !file->isUsed) continue;
        // The usage word is fixed: the run-time services share the item in this form everywhere.
        line(__LINE__, 8, "01  QYZFILEX-" + file->genName() + "-REL-KEY-EXT     PIC 9(9) COMP-5 EXTERNAL.");
    }
}

// ---------------------------------------------------------------------------------------------
// The file control block

bool takesControlBlock(const Gex_File& file) {
    const bool native = file.isTypeTXMRIO() || file.isTypeTXMRQueue() || file.isTypeCOBOLIO() ||
                        file.fileType == FileRtsKIDX || file.fileType == FileRtsSerial;
    return native && file.gexName() != kPrintFile && file.isUsed;
}

enum class Form { Flat, Common };

// Which lines a block takes. Group L is the level-02 form of a file with TXMR I/O or of a TD
// queue: it carries the location indicator and the TXMR length fields.
enum When : unsigned char {
    Both,
    Flat,
    Common,
    CommonTxmrIo,
    CommonNoTxmrIo,
    GroupL,
    GroupLDkw,      // group L on DKWTXMR
    GroupLOther,    // group L on the other targets
    OutsideL,       // the level-01 form, and the level-02 form outside group L
    CommonOutsideL,
    CommonNotIndexed,
};

// The stretches of a block that are written by code of their own.
enum Block : unsigned char {
    Text,
    StatusConditions,
    RequestConditions,
    ScanKeyCommon,  // the level-02 form of an indexed file: the scan key and its filler
    ScanKeyFlat,    // the level-01 form of an indexed file: the scan key
};

// One line of the block: its column, its text with places for the file's values, and the part at
// the PICTURE tab stop (none when null). The blanks inside the texts are part of the layout.
struct FcbRow {
    When when;
    unsigned column;
    const char* text;
    const char* picture;
    Block block;
};

// Places: {f} the file's name, {bw} the binary usage word, {prog} the program, {sys} the system
// name as a literal, {keyoff} and {keylen} the key, {acc} and {acctext} the access method,
// {recfm} the record format, {io} the I/O interface, {loc} the location flag, {lrecl} the record
// length.
constexpr FcbRow kFcbRows[] = {
    {Flat, 10, "01  QYZFILE-{f}-CONTROL.", nullptr, Text},
    {Common, 10, "02  QYZFILE-{f}-CONTROL.", nullptr, Text},
    {Both, 12, "03  QYZFILE-{f}-COMMON.", nullptr, Text},
    {Both, 14, "05  QYZFCB-ID             ", "PIC X(8)", Text},
    {Both, 40, "VALUE \"UXRFHFCB\".", nullptr, Text},
    {Flat, 14, "05  QYZFILE-{f}-NAME ", "PIC X(10)", Text},
    {Common, 14, "05  QYZFILE-{f}-NAME ", "PIC X(8)", Text},
    {Flat, 40, "VALUE {sys}.", nullptr, Text},
    {Common, 40, "VALUE \"{f}\".", nullptr, Text},
    {Flat, 14, "05  QYZFILE-{f}-PROGRAM ", "PIC X(10)", Text},
    {Common, 14, "05  QYZFILE-{f}-PROGRAM ", "PIC X(8)", Text},
    {Both, 40, "VALUE \"{prog}\".", nullptr, Text},
    {Both, 14, "05  QYZFILE-{f}-ATTRIBUTES.", nullptr, Text},
    {Both, 16, "10  QYZFILE-{f}-RECORD-ID.", nullptr, Text},
    {Both, 18, "15  QYZFILE-{f}-KEY-OFFSET", nullptr, Text},
    {Flat, 40, "PIC S9(9) {bw}", nullptr, Text},
    {Common, 40, "PIC S9(8) {bw}", nullptr, Text},
    {Both, 40, "VALUE {keyoff}.", nullptr, Text},
    {CommonTxmrIo, 18, "15  FILLER            ", "PIC S9(4) {bw}", Text},
    {CommonTxmrIo, 40, "VALUE 0.", nullptr, Text},
    {Flat, 18, "15  QYZFILE-{f}-KEYL ", "PIC S9(9) {bw}", Text},
    {CommonTxmrIo, 18, "15  QYZFILE-{f}-KEYL ", "PIC S9(4) {bw}", Text},
    {CommonNoTxmrIo, 18, "15  QYZFILE-{f}-KEYL ", "PIC S9(8) {bw}", Text},
    {Both, 40, "VALUE {keylen}.", nullptr, Text},
    {Both, 16, "10  QYZFILE-{f}-ACC-METH ", "PIC X(1)", Text},
    {Both, 40, "VALUE \"{acc}\".", nullptr, Text},
    {Both, 18, "88  QYZFILE-{f}-{acctext}", nullptr, Text},
    {Both, 40, "VALUE \"{acc}\".", nullptr, Text},
    {Both, 16, "10  QYZFILE-{f}-RECFM  ", "PIC X(1)", Text},
    {Both, 40, "VALUE \"{recfm}\".", nullptr, Text},
    {Both, 18, "88  QYZFILE-{f}-FIXED ", "VALUE \"F\".", Text},
    {Both, 18, "88  QYZFILE-{f}-VARIABLE ", "VALUE \"V\".", Text},
    {Both, 16, "10  QYZFILE-{f}-IOAPI ", "PIC X(1)", Text},
    {Both, 40, "VALUE \"{io}\".", nullptr, Text},
    {Both, 18, "88  QYZFILE-{f}-COBOL ", "VALUE SPACE.", Text},
    {Both, 18, "88  QYZFILE-{f}-EXEC ", "VALUE \"E\".", Text},
    {Both, 18, "88  QYZFILE-{f}-RS ", "VALUE \"A\".", Text},
    {GroupL, 16, "10  QYZFILE-{f}-QYZLOC-IND ", "PIC X(1)", Text},
    {GroupL, 40, "VALUE \"{loc}\".", nullptr, Text},
    {GroupLDkw, 16, "10  QYZFILE-{f}-LRECL ", "PIC S9(4) {bw}", Text},
    {GroupLDkw, 40, "VALUE {lrecl}.", nullptr, Text},
    {GroupLDkw, 16, "10  FILLER              ", "PIC S9(4) {bw}", Text},
    {GroupLDkw, 40, "VALUE ZEROES.", nullptr, Text},
    {GroupLOther, 16, "10  QYZFILE-{f}-LRECL-FW ", "PIC S9(9) {bw}", Text},
    {GroupLOther, 40, "VALUE {lrecl}.", nullptr, Text},
    {GroupLOther, 16, "10  QYZFILE-{f}-LRECL-REDEF", nullptr, Text},
    {GroupLOther, 40, "REDEFINES QYZFILE-{f}-LRECL-FW.", nullptr, Text},
    {GroupLOther, 18, "15  FILLER          ", "PIC S9(4) {bw}.", Text},
    {GroupLOther, 18, "15  QYZFILE-{f}-LRECL ", "PIC S9(4) {bw}.", Text},
    {Flat, 16, "10  FILLER              ", "PIC X(1)", Text},
    {CommonOutsideL, 16, "10  FILLER             ", "PIC X(1)", Text},
    {OutsideL, 40, "VALUE SPACE.", nullptr, Text},
    {OutsideL, 16, "10  QYZFILE-{f}-LRECL ", "PIC S9(8) {bw}", Text},
    {OutsideL, 40, "VALUE {lrecl}.", nullptr, Text},
    {Flat, 14, "05  QYZFILE-{f}-REL-KEY ", "PIC 9(9) {bw}.", Text},
    {Flat, 14, "05  QYZFILE-{f}-LL ", "PIC 9(9) {bw}.", Text},
    {Both, 14, "05  QYZFILE-{f}-OPEN-STATUS ", "PIC X(2)", Text},
    {Both, 40, "VALUE \"C\".", nullptr, Text},
    {Both, 16, "88  QYZFILE-{f}-OPEN   ", "VALUES ARE", Text},
    {Both, 50, "\"I\" \"IO\" \"O\" \"EX\".", nullptr, Text},
    {Both, 16, "88  QYZFILE-{f}-INPUT  ", "VALUE \"I\".", Text},
    {Both, 16, "88  QYZFILE-{f}-I-O    ", "VALUE \"IO\".", Text},
    {Both, 16, "88  QYZFILE-{f}-OUTPUT ", "VALUE \"O\".", Text},
    {Both, 16, "88  QYZFILE-{f}-EXTEND ", "VALUE \"EX\".", Text},
    {Both, 16, "88  QYZFILE-{f}-CLOSED ", "VALUE \"C\".", Text},
    {Common, 14, "05  FILLER              ", "PIC X(2)", Text},
    {Common, 40, "VALUE SPACE.", nullptr, Text},
    {Common, 14, "05  QYZFILE-{f}-OPEN-ID", nullptr, Text},
    {Common, 40, "PIC S9(9) {bw} SYNC", nullptr, Text},
    {Common, 40, "VALUE -1.", nullptr, Text},
    {Both, 14, "05  QYZSTA-{f}-RC    ", "PIC S9(2).", Text},
    {Both, 0, nullptr, nullptr, StatusConditions},
    {Flat, 14, "05  QYZFILE-{f}-RC    ", "PIC 9(2).", Text},
    {Flat, 16, "88  QYZFILE-{f}-ERR ", "VALUES ARE 01 THRU 03", Text},
    {Flat, 50, "05 THRU 99.", nullptr, Text},
    {Both, 14, "05  QYZFILE-{f}-SCAN-SW ", "PIC X(1)", Text},
    {Both, 40, "VALUE \"N\".", nullptr, Text},
    {Both, 16, "88  QYZFILE-{f}-SCAN-SW-ON", nullptr, Text},
    {Both, 40, "VALUE \"Y\".", nullptr, Text},
    {Both, 16, "88  QYZFILE-{f}-SCAN-SW-OFF", nullptr, Text},
    {Both, 40, "VALUE \"N\".", nullptr, Text},
    {Both, 14, "05  QYZFILE-{f}-HI-KEY ", "PIC X(1)", Text},
    {Both, 40, "VALUE \"N\".", nullptr, Text},
    {Both, 16, "88  QYZFILE-{f}-HI-KEY-ON ", "VALUE \"Y\".", Text},
    {Both, 16, "88  QYZFILE-{f}-HI-KEY-OFF ", "VALUE \"N\".", Text},
    {Common, 14, "05  QYZFILE-{f}-FIB-PTR ", "USAGE IS POINTER", Text},
    {Common, 40, "VALUE NULL.", nullptr, Text},
    {Both, 14, "05  QYZFILE-{f}-LOC-DEST.", nullptr, Text},
    {Both, 16, "10  QYZFILE-{f}-QYZLOC-FLD ", "PIC X(8)", Text},
    {Both, 40, "VALUE SPACE.", nullptr, Text},
    {Both, 16, "10  QYZFILE-{f}-QYZDEST-FLD  ", "PIC X(65)", Text},
    {Both, 40, "VALUE", nullptr, Text},
    {Both, 36, "{sys}.", nullptr, Text},
    {Both, 18, "88  QYZFILE-{f}-GENDEST ", "VALUE", Text},
    {Both, 36, "{sys}.", nullptr, Text},
    {Common, 14, "05  FILLER                ", "PIC X(1)", Text},
    {Common, 40, "VALUE SPACE.", nullptr, Text},
    {Common, 14, "05  QYZFILE-{f}-SOFT-OPEN", nullptr, Text},
    {Common, 40, "PIC S9(4) {bw}", nullptr, Text},
    {Common, 40, "VALUE ZERO.", nullptr, Text},
    {Common, 0, nullptr, nullptr, ScanKeyCommon},
    {CommonNotIndexed, 14, "05  FILLER                ", "PIC X(256).", Text},
    {Common, 14, "05  FILLER                ", "PIC X(20)", Text},
    {Common, 40, "VALUE SPACE.", nullptr, Text},
    {Both, 14, "05  QYZFILE-{f}-QYZLOC  ", "PIC X(8)", Text},
    {Both, 40, "VALUE SPACE.", nullptr, Text},
    {Both, 14, "05  QYZFILE-{f}-QYZDEST  ", "PIC X(65)", Text},
    {Both, 40, "VALUE", nullptr, Text},
    {Both, 36, "{sys}.", nullptr, Text},
    {Both, 14, "05  QYZFILE-{f}-DESTC ", "PIC X(1)", Text},
    {Both, 40, "VALUE \"N\".", nullptr, Text},
    {Both, 14, "05  QYZFILE-{f}-CLOSE-DEST ", "PIC X(1)", Text},
    {Both, 40, "VALUE \"N\".", nullptr, Text},
    {Both, 14, "05  QYZFILE-{f}-DEST-DIFF      ", "PIC X(1)", Text},
    {Both, 40, "VALUE \"N\".", nullptr, Text},
    {Flat, 14, "05  QYZFILE-{f}-VALIDATE  ", "PIC X(1).", Text},
    {Flat, 16, "88 QYZFILE-{f}-VALID ", "VALUE \"Y\".", Text},
    {Flat, 16, "88 QYZFILE-{f}-NOT-VALID ", "VALUE \"N\".", Text},
    {Flat, 14, "05  QYZFILE-{f}-CURRENT ", "PIC X(18).", Text},
    {Flat, 14, "05  QYZFILE-{f}-REQUEST ", "PIC X(8).", Text},
    {Flat, 0, nullptr, nullptr, RequestConditions},
    {Flat, 0, nullptr, nullptr, ScanKeyFlat},
};

// The conditions of the status item, each at the PICTURE tab stop after its name (a relative
// file's value where it differs: reading past its end also finds no record); a second value
// line, when given, starts in column 50.
struct StatusCondition {
    const char* suffix;
    const char* value;
    const char* relativeValue;  // null: the same as `value`
    const char* moreValues;
};
constexpr StatusCondition kStatusConditions[] = {
    {"-OK  ", "VALUE 00.", nullptr, nullptr},
    {"-ERR ", "VALUES ARE -99 THRU -01", nullptr, "01 THRU 99."},
    {"-SFT   ", "VALUES ARE 01 THRU 99.", nullptr, nullptr},
    {"-DED   ", "VALUE 01.", nullptr, nullptr},
    {"-DUP   ", "VALUE 02, 05.", nullptr, nullptr},
    {"-EOF   ", "VALUE 03, 06.", nullptr, nullptr},
    {"-NRF   ", "VALUE 04, 06.", "VALUE 03, 04, 06.", nullptr},
    {"-UNQ   ", "VALUE 05.", nullptr, nullptr},
    {"-HRD   ", "VALUES ARE -99 THRU -01.", nullptr, nullptr},
    {"-FUL   ", "VALUE -06.", nullptr, nullptr},
    {"-FNA   ", "VALUE -07.", nullptr, nullptr},
    {"-FMT   ", "VALUE -08.", nullptr, nullptr},
    {"-FNF   ", "VALUE -09.", nullptr, nullptr},
    {"-LOK   ", "VALUE -10.", nullptr, nullptr},
};

// The requests the midrange FCB names for the run-time services.
constexpr const char* kRequests[] = {"CLOSE",    "DELETE", "ENDBR", "OPENI",   "OPENIO", "OPENO",  "OPENX", "READ",
                                     "READNEXT", "READPREV", "READU", "START", "REWRITE", "UNLOCK", "WRITE"};

// The key whose place and length the block records: that of the first record of the file that is
// the object of a process, else the primary key.
const FileKey& recordedKey(const Gex_File& file) {
    for (const FileKey* key : objects<FileKey>(file.keys))
        if (key->record != nullptr && key->record->isProcessObject) return *key;
    const FileKey* primary = file.pPrimaryKey();
    if (primary == nullptr) internalError(module, 1, "Could not find key for indexed file: " + file.gexName());
    return *primary;
}

const char* ioInterfaceCode(const Gex_File& file) {
    if (file.fileType == FileRtsKIDX || file.fileType == FileRtsSerial) return "A";
    if (file.isTypeTXMRIO() || file.isTypeTXMRQueue()) return "E";
    return " ";
}

// The writer of one file's block.
class FcbWriter {
public:
    FcbWriter(const Gex_File& file, const AString& programName, Form form)
        : file_(file), f_(file.genName()), programName_(programName), form_(form),
          indexed_(file.organisation == RecINDEXED), txmrIo_(file.isTypeTXMRIO()),
          groupL_(form == Form::Common && (txmrIo_ || file.fileType == FileTDQueue)) {
        if (indexed_) {
            const FileKey& key = recordedKey(file);
            keyOffset_ = key.offset();
            keyLength_ = key.length();
        }
        fills_ = fills();
    }

    void write() {
        gen.Code(module, __LINE__);
        gen.endLine();
        gen.CommentSeparator(module, __LINE__);
        gen.Comment(module, __LINE__, kControlBlockComment) << f_;
        gen.endLine();
        gen.CommentSeparator(module, __LINE__);
        for (const FcbRow& row : kFcbRows) {
            if (!takes(row.when)) continue;
            switch (row.block) {
            case Text: writeRow(row); break;
            case StatusConditions: writeStatusConditions(); break;
            case RequestConditions: writeRequestConditions(); break;
            case ScanKeyCommon:
                if (indexed_) {
                    writeScanKey();
                    writeScanKeyFiller();
                }
                break;
            case ScanKeyFlat:
                if (indexed_) writeScanKey();
                break;
            }
        }
    }

private:
    bool takes(When when) const {
        const bool flat = form_ == Form::Flat;
        switch (when) {
        case Both: return true;
        case Flat: return flat;
        case Common: return !flat;
        case CommonTxmrIo: return !flat && txmrIo_;
        case CommonNoTxmrIo: return !flat && !txmrIo_;
        case GroupL: return groupL_;
        case GroupLDkw: return groupL_ && taskSet.targetSystem() == SysDKWTXMR;
        case GroupLOther: return groupL_ && taskSet.targetSystem() != SysDKWTXMR;
        case OutsideL: return flat || !groupL_;
        case CommonOutsideL: return !flat && !groupL_;
        case CommonNotIndexed: return !flat && !indexed_;
        }
        return false;
    }

    // The file's values for the places of the rows' texts.
    std::vector<line_templates::Fill> fills() const {
        const Gex_File::Enum_AccessMethod method = file_.accessMethod();
        return {{"f", f_},
                {"bw", taskSet.strComp},
                {"prog", programName_},
                {"sys", quotedLiteral(file_.systemName, '"')},
                {"keyoff", AString(keyOffset_)},
                {"keylen", AString(keyLength_)},
                {"acc", file_.enumToCode(method)},
                {"acctext", file_.enumToString(method)},
                {"recfm", file_.hasVariableRecs ? "V" : "F"},
                {"io", ioInterfaceCode(file_)},
                {"loc", BooleanToYN(file_.usedWithQYZLOC)},
                {"lrecl", AString(file_.maxRecordLength)}};
    }

    AString fill(const char* text) const { return filled(text, fills_, module, 2); }

    void writeRow(const FcbRow& row) const {
        line(__LINE__, row.column, fill(row.text), row.picture != nullptr ? fill(row.picture) : AString());
    }

    void writeStatusConditions() const {
        for (const StatusCondition& condition : kStatusConditions) {
            const bool relative = file_.organisation == RecRELATIVE && condition.relativeValue != nullptr;
            line(__LINE__, 16, "88  QYZSTA-" + f_ + condition.suffix,
                 relative ? condition.relativeValue : condition.value);
            if (condition.moreValues != nullptr) line(__LINE__, 50, condition.moreValues);
        }
    }

    void writeRequestConditions() const {
        for (const char* request : kRequests) {
            line(__LINE__, 16, "88 QYZFILE-" + f_ + "-REQ-" + request);
            line(__LINE__, 40, AString("VALUE \"") + request + "\".");
        }
    }

    // The scan key takes the picture and usage of the primary key, whichever key gave the
    // recorded place and length.
    const FileKey& primaryKey() const {
        const FileKey* primary = file_.pPrimaryKey();
        if (primary == nullptr || primary->keyItem == nullptr)
            internalError(module, 3, "Could not find key for indexed file: " + file_.gexName());
        return *primary;
    }

    void writeScanKey() const {
        line(__LINE__, 14, "05  QYZFILE-" + f_ + "-SCAN-KEY");
        const FileKey& primary = primaryKey();
        primary.keyItem->genPicClause(true, DelimNone);
        primary.keyItem->genUsageClause(DelimPeriod);
    }

    // The level-02 form keeps the same room for every scan key.
    void writeScanKeyFiller() const {
        const std::uint32_t length = primaryKey().length();
        if (length > kScanKeyRoom)
            internalError(module, 4,
                          "The key of file " + file_.gexName() + " is " + AString(length) +
                              " bytes long; a scan key holds at most " + AString(kScanKeyRoom));
        if (length == kScanKeyRoom) return;
        line(__LINE__, 14, "05  FILLER                ", "PIC X(" + AString(kScanKeyRoom - length) + ").");
    }

    const Gex_File& file_;
    const AString& f_;
    const AString& programName_;
    const Form form_;
    const bool indexed_;
    const bool txmrIo_;
    const bool groupL_;
    std::uint32_t keyOffset_ = 0;
    std::uint32_t keyLength_ = 0;
    std::vector<line_templates::Fill> fills_;
};
}  // namespace

void genNativeFCB_Flat(const Gex_File& file, const AString& programName) {
    FcbWriter(file, programName, Form::Flat).write();
}

void genNativeFCB_Common(const Gex_File& file, const AString& programName) {
    FcbWriter(file, programName, Form::Common).write();
}

void Task_GenAppl::genNative_FCB() const {
    ZQN_TRACE(module, 1) << "Entering Task_GenAppl::genNative_FCB()" << std::endl;
    if (pAppl == nullptr) internalError(module, 5, "Task_GenAppl::genNative_FCB() without an application");
    const Gex_Appl& appl = *pAppl;
    if (takesDestinationTable()) genDestinationValues(appl);
    genExternalRelativeKeys();

    const bool flat = taskSet.targetSystem() == SysRXMDS;
    bool commonsWritten = false;
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll)) {
        if (!takesControlBlock(*file)) continue;
        if (flat) {
            genNativeFCB_Flat(*file, appl.genName_);
            continue;
        }
        if (!commonsWritten) {
            line(__LINE__, 8, "01  QYZFILE-COMMONS SYNC.");
            commonsWritten = true;
        }
        genNativeFCB_Common(*file, appl.genName_);
    }
    ZQN_TRACE(module, 1) << "Leaving Task_GenAppl::genNative_FCB()" << std::endl;
}
