// The working storage of native files: the destination-value table that a segmented conversation
// saves and restores, the external relative keys of dynamically allocated relative files, and one
// file control block (FCB) per used native file. On the midrange target the FCB stands alone at
// level 01; elsewhere the FCBs are level-02 groups under QYZFILE-COMMONS, and the fields that the
// programs of a run unit share live in the file's XCB instead.
#include "appfiles/native_control_blocks.h"

#include <cstdint>
#include <vector>

#include "driver/tasks.h"
#include "model/application.h"
#include "model/data_clauses.h"
#include "model/file_keys.h"
#include "model/files.h"
#include "model/record_items.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/enum_texts.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/sequence.h"
#include "services/target_profile.h"
#include "services/task_set.h"

namespace {
Module module("ZQNRCNCB", "G1");

constexpr unsigned long kControlBlockComment = 372;

// The print file is written through the print services and has no control block of its own.
constexpr const char* kPrintFile = "QYZPRINT";

// The room the level-02 form keeps for a scan key; a shorter key is padded to it.
constexpr std::uint32_t kScanKeyRoom = 256;

// ---------------------------------------------------------------------------------------------
// The destination-value table

bool takesDestinationTable() { return taskSet.isAnyTXMR() || taskSet.isAnyQDB(); }

std::uint32_t usedFileCount() {
    std::uint32_t usedFiles = 0;
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll))
        if (file->isUsed) ++usedFiles;
    return usedFiles;
}

void genDestinationValues(const Gex_Appl& appl) {
    const std::uint32_t usedFiles = usedFileCount();

    // The bytes of QYZSEG-LL and QYZSEG-I: per file its status and filler, with QYZDEST its two
    // destination fields and a filler; with QYZDESTP the destination and its filler.
    const std::uint32_t length =
        4 + usedFiles * (appl.usesQYZDEST ? 136 : 4) + (appl.usesQYZDESTP ? 68 : 0);
    const AString& bw = taskSet.strComp;
    codeLine(module, __LINE__, col(8), "01  QYZSEG-DEST-VALS.");
    codeLine(module, __LINE__, col(12), "05  QYZSEG-ID             ", "PIC X(8)");
    codeLine(module, __LINE__, col(40), "VALUE \"QYZSEGDV\".");
    codeLine(module, __LINE__, col(12), "05  QYZSEG-LL             ", "PIC S9(9) " + bw);
    codeLine(module, __LINE__, col(40), "VALUE +" + AString(length) + ".");
    codeLine(module, __LINE__, col(12), "05  QYZSEG-I.");
    if (appl.usesQYZDESTP) {
        codeLine(module, __LINE__, col(16), "10 QYZSEG-QYZDESTP    ", "PIC X(65).");
        codeLine(module, __LINE__, col(16), "10 FILLER             ", "PIC X(3).");
    }
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll)) {
        if (!file->isUsed) continue;
        const AString& f = file->genName();
        codeLine(module, __LINE__, col(16), "10 QYZSEG-" + f + "-RC");
        codeLine(module, __LINE__, col(40), "PIC S9(2).");
        codeLine(module, __LINE__, col(16), "10 FILLER ", "PIC X(2).");
        if (!appl.usesQYZDEST) continue;
        codeLine(module, __LINE__, col(16), "10 QYZSEG-" + f + "-QYZDEST-FLD");
        codeLine(module, __LINE__, col(40), "PIC X(65).");
        codeLine(module, __LINE__, col(16), "10 QYZSEG-" + f + "-QYZDEST");
        codeLine(module, __LINE__, col(40), "PIC X(65).");
        codeLine(module, __LINE__, col(16), "10 FILLER ", "PIC X(2).");
    }
}

// ---------------------------------------------------------------------------------------------
// The external relative keys

void genExternalRelativeKeys() {
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll)) {
        if (file->fileType != FileDynKIDX || file->gexName() == kPrintFile) continue;
        if (file->organisation != RecRELATIVE || !file->isUsed) continue;
        // The usage word is fixed: the run-time services share the item in this form everywhere.
        codeLine(module, __LINE__, col(8), "01  QYZFILEX-" + file->genName() + "-REL-KEY-EXT     PIC 9(9) COMP-5 EXTERNAL.");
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

// The facts of the rows: the form, the file's I/O and organisation. Group L is the level-02
// form of a file with TXMR I/O or of a TD queue: it carries the location indicator and the TXMR
// length fields; the level-01 form, and the level-02 form outside group L, have none.
constexpr When kFlat = When::fact(0);
constexpr When kTxmrIo = When::fact(1);
constexpr When kGroupL = When::fact(2);
constexpr When kIndexed = When::fact(3);
constexpr When kRelative = When::fact(4);
constexpr When kCommon = !kFlat;  // the form other than the flat one

constexpr TargetSet kNotDkwtxmr = Targets::all - Targets::dkwtxmr;

// The lines of the block, with the stretches written by code of their own between the tables:
// the scan key, and in the level-01 form the request conditions and the scan key at the end. The blanks inside the texts are part of the layout.
// Places: {f} the file's name, {bw} the binary usage word, {prog} the program, {sys} the system
// name as a literal (SPACES when the file has none), {keyoff} and {keylen} the key, {acc} and {acctext} the access method,
// {recfm} the record format, {io} the I/O interface, {loc} the location flag, {lrecl} the record
// length.
constexpr Row kFcbHeadRows[] = {
    {Targets::all, kFlat, col(10), "01  QYZFILE-{f}-CONTROL."},
    {Targets::all, kCommon, col(10), "02  QYZFILE-{f}-CONTROL."},
    {col(12), "03  QYZFILE-{f}-COMMON."},
    {col(14), "05  QYZFCB-ID             ", "PIC X(8)"},
    {col(40), "VALUE \"UXRFHFCB\"."},
    {Targets::all, kFlat, col(14), "05  QYZFILE-{f}-NAME ", "PIC X(10)"},
    {Targets::all, kCommon, col(14), "05  QYZFILE-{f}-NAME ", "PIC X(8)"},
    {Targets::all, kFlat, col(40), "VALUE {sys}."},
    {Targets::all, kCommon, col(40), "VALUE \"{f}\"."},
    {Targets::all, kFlat, col(14), "05  QYZFILE-{f}-PROGRAM ", "PIC X(10)"},
    {Targets::all, kCommon, col(14), "05  QYZFILE-{f}-PROGRAM ", "PIC X(8)"},
    {col(40), "VALUE \"{prog}\"."},
    {col(14), "05  QYZFILE-{f}-ATTRIBUTES."},
    {col(16), "10  QYZFILE-{f}-RECORD-ID."},
    {col(18), "15  QYZFILE-{f}-KEY-OFFSET"},
    {Targets::all, kFlat, col(40), "PIC S9(9) {bw}"},
    {Targets::all, kCommon, col(40), "PIC S9(8) {bw}"},
    {col(40), "VALUE {keyoff}."},
    {Targets::all, kCommon && kTxmrIo, col(18), "15  FILLER            ", "PIC S9(4) {bw}"},
    {Targets::all, kCommon && kTxmrIo, col(40), "VALUE 0."},
    {Targets::all, kFlat, col(18), "15  QYZFILE-{f}-KEYL ", "PIC S9(9) {bw}"},
    {Targets::all, kCommon && kTxmrIo, col(18), "15  QYZFILE-{f}-KEYL ", "PIC S9(4) {bw}"},
    {Targets::all, kCommon && !kTxmrIo, col(18), "15  QYZFILE-{f}-KEYL ", "PIC S9(8) {bw}"},
    {col(40), "VALUE {keylen}."},
    {col(16), "10  QYZFILE-{f}-ACC-METH ", "PIC X(1)"},
    {col(40), "VALUE \"{acc}\"."},
    {col(18), "88  QYZFILE-{f}-{acctext}"},
    {col(40), "VALUE \"{acc}\"."},
    {col(16), "10  QYZFILE-{f}-RECFM  ", "PIC X(1)"},
    {col(40), "VALUE \"{recfm}\"."},
    {col(18), "88  QYZFILE-{f}-FIXED ", "VALUE \"F\"."},
    {col(18), "88  QYZFILE-{f}-VARIABLE ", "VALUE \"V\"."},
    {col(16), "10  QYZFILE-{f}-IOAPI ", "PIC X(1)"},
    {col(40), "VALUE \"{io}\"."},
    {col(18), "88  QYZFILE-{f}-COBOL ", "VALUE SPACE."},
    {col(18), "88  QYZFILE-{f}-EXEC ", "VALUE \"E\"."},
    {col(18), "88  QYZFILE-{f}-RS ", "VALUE \"A\"."},
    {Targets::all, kGroupL, col(16), "10  QYZFILE-{f}-QYZLOC-IND ", "PIC X(1)"},
    {Targets::all, kGroupL, col(40), "VALUE \"{loc}\"."},
    {Targets::dkwtxmr, kGroupL, col(16), "10  QYZFILE-{f}-LRECL ", "PIC S9(4) {bw}"},
    {Targets::dkwtxmr, kGroupL, col(40), "VALUE {lrecl}."},
    {Targets::dkwtxmr, kGroupL, col(16), "10  FILLER              ", "PIC S9(4) {bw}"},
    {Targets::dkwtxmr, kGroupL, col(40), "VALUE ZEROES."},
    {kNotDkwtxmr, kGroupL, col(16), "10  QYZFILE-{f}-LRECL-FW ", "PIC S9(9) {bw}"},
    {kNotDkwtxmr, kGroupL, col(40), "VALUE {lrecl}."},
    {kNotDkwtxmr, kGroupL, col(16), "10  QYZFILE-{f}-LRECL-REDEF"},
    {kNotDkwtxmr, kGroupL, col(40), "REDEFINES QYZFILE-{f}-LRECL-FW."},
    {kNotDkwtxmr, kGroupL, col(18), "15  FILLER          ", "PIC S9(4) {bw}."},
    {kNotDkwtxmr, kGroupL, col(18), "15  QYZFILE-{f}-LRECL ", "PIC S9(4) {bw}."},
    {Targets::all, kFlat, col(16), "10  FILLER              ", "PIC X(1)"},
    {Targets::all, kCommon && !kGroupL, col(16), "10  FILLER             ", "PIC X(1)"},
    {Targets::all, !kGroupL, col(40), "VALUE SPACE."},
    {Targets::all, !kGroupL, col(16), "10  QYZFILE-{f}-LRECL ", "PIC S9(8) {bw}"},
    {Targets::all, !kGroupL, col(40), "VALUE {lrecl}."},
    {Targets::all, kFlat, col(14), "05  QYZFILE-{f}-REL-KEY ", "PIC 9(9) {bw}."},
    {Targets::all, kFlat, col(14), "05  QYZFILE-{f}-LL ", "PIC 9(9) {bw}."},
    {col(14), "05  QYZFILE-{f}-OPEN-STATUS ", "PIC X(2)"},
    {col(40), "VALUE \"C\"."},
    {col(16), "88  QYZFILE-{f}-OPEN   ", "VALUES ARE"},
    {col(50), "\"I\" \"IO\" \"O\" \"EX\"."},
    {col(16), "88  QYZFILE-{f}-INPUT  ", "VALUE \"I\"."},
    {col(16), "88  QYZFILE-{f}-I-O    ", "VALUE \"IO\"."},
    {col(16), "88  QYZFILE-{f}-OUTPUT ", "VALUE \"O\"."},
    {col(16), "88  QYZFILE-{f}-EXTEND ", "VALUE \"EX\"."},
    {col(16), "88  QYZFILE-{f}-CLOSED ", "VALUE \"C\"."},
    {Targets::all, kCommon, col(14), "05  FILLER              ", "PIC X(2)"},
    {Targets::all, kCommon, col(40), "VALUE SPACE."},
    {Targets::all, kCommon, col(14), "05  QYZFILE-{f}-OPEN-ID"},
    {Targets::all, kCommon, col(40), "PIC S9(9) {bw} SYNC"},
    {Targets::all, kCommon, col(40), "VALUE -1."},
    {col(14), "05  QYZSTA-{f}-RC    ", "PIC S9(2)."},
    // The conditions of the status item, each at the PICTURE tab stop after its name (a relative
    // file's value where it differs: reading past its end also finds no record).
    {col(16), "88  QYZSTA-{f}-OK  ", "VALUE 00."},
    {col(16), "88  QYZSTA-{f}-ERR ", "VALUES ARE -99 THRU -01"},
    {col(50), "01 THRU 99."},
    {col(16), "88  QYZSTA-{f}-SFT   ", "VALUES ARE 01 THRU 99."},
    {col(16), "88  QYZSTA-{f}-DED   ", "VALUE 01."},
    {col(16), "88  QYZSTA-{f}-DUP   ", "VALUE 02, 05."},
    {col(16), "88  QYZSTA-{f}-EOF   ", "VALUE 03, 06."},
    {Targets::all, !kRelative, col(16), "88  QYZSTA-{f}-NRF   ", "VALUE 04, 06."},
    {Targets::all, kRelative, col(16), "88  QYZSTA-{f}-NRF   ", "VALUE 03, 04, 06."},
    {col(16), "88  QYZSTA-{f}-UNQ   ", "VALUE 05."},
    {col(16), "88  QYZSTA-{f}-HRD   ", "VALUES ARE -99 THRU -01."},
    {col(16), "88  QYZSTA-{f}-FUL   ", "VALUE -06."},
    {col(16), "88  QYZSTA-{f}-FNA   ", "VALUE -07."},
    {col(16), "88  QYZSTA-{f}-FMT   ", "VALUE -08."},
    {col(16), "88  QYZSTA-{f}-FNF   ", "VALUE -09."},
    {col(16), "88  QYZSTA-{f}-LOK   ", "VALUE -10."},
    {Targets::all, kFlat, col(14), "05  QYZFILE-{f}-RC    ", "PIC 9(2)."},
    {Targets::all, kFlat, col(16), "88  QYZFILE-{f}-ERR ", "VALUES ARE 01 THRU 03"},
    {Targets::all, kFlat, col(50), "05 THRU 99."},
    {col(14), "05  QYZFILE-{f}-SCAN-SW ", "PIC X(1)"},
    {col(40), "VALUE \"N\"."},
    {col(16), "88  QYZFILE-{f}-SCAN-SW-ON"},
    {col(40), "VALUE \"Y\"."},
    {col(16), "88  QYZFILE-{f}-SCAN-SW-OFF"},
    {col(40), "VALUE \"N\"."},
    {col(14), "05  QYZFILE-{f}-HI-KEY ", "PIC X(1)"},
    {col(40), "VALUE \"N\"."},
    {col(16), "88  QYZFILE-{f}-HI-KEY-ON ", "VALUE \"Y\"."},
    {col(16), "88  QYZFILE-{f}-HI-KEY-OFF ", "VALUE \"N\"."},
    {Targets::all, kCommon, col(14), "05  QYZFILE-{f}-FIB-PTR ", "USAGE IS POINTER"},
    {Targets::all, kCommon, col(40), "VALUE NULL."},
    {col(14), "05  QYZFILE-{f}-LOC-DEST."},
    {col(16), "10  QYZFILE-{f}-QYZLOC-FLD ", "PIC X(8)"},
    {col(40), "VALUE SPACE."},
    {col(16), "10  QYZFILE-{f}-QYZDEST-FLD  ", "PIC X(65)"},
    {col(40), "VALUE"},
    {col(36), "{sys}."},
    {col(18), "88  QYZFILE-{f}-GENDEST ", "VALUE"},
    {col(36), "{sys}."},
    {Targets::all, kCommon, col(14), "05  FILLER                ", "PIC X(1)"},
    {Targets::all, kCommon, col(40), "VALUE SPACE."},
    {Targets::all, kCommon, col(14), "05  QYZFILE-{f}-SOFT-OPEN"},
    {Targets::all, kCommon, col(40), "PIC S9(4) {bw}"},
    {Targets::all, kCommon, col(40), "VALUE ZERO."},
};
// After the scan key of the level-02 form.
constexpr Row kFcbLocationRows[] = {
    {Targets::all, kCommon && !kIndexed, col(14), "05  FILLER                ", "PIC X(256)."},
    {Targets::all, kCommon, col(14), "05  FILLER                ", "PIC X(20)"},
    {Targets::all, kCommon, col(40), "VALUE SPACE."},
    {col(14), "05  QYZFILE-{f}-QYZLOC  ", "PIC X(8)"},
    {col(40), "VALUE SPACE."},
    {col(14), "05  QYZFILE-{f}-QYZDEST  ", "PIC X(65)"},
    {col(40), "VALUE"},
    {col(36), "{sys}."},
    {col(14), "05  QYZFILE-{f}-DESTC ", "PIC X(1)"},
    {col(40), "VALUE \"N\"."},
    {col(14), "05  QYZFILE-{f}-CLOSE-DEST ", "PIC X(1)"},
    {col(40), "VALUE \"N\"."},
    {col(14), "05  QYZFILE-{f}-DEST-DIFF      ", "PIC X(1)"},
    {col(40), "VALUE \"N\"."},
    {Targets::all, kFlat, col(14), "05  QYZFILE-{f}-VALIDATE  ", "PIC X(1)."},
    {Targets::all, kFlat, col(16), "88 QYZFILE-{f}-VALID ", "VALUE \"Y\"."},
    {Targets::all, kFlat, col(16), "88 QYZFILE-{f}-NOT-VALID ", "VALUE \"N\"."},
    {Targets::all, kFlat, col(14), "05  QYZFILE-{f}-CURRENT ", "PIC X(18)."},
    {Targets::all, kFlat, col(14), "05  QYZFILE-{f}-REQUEST ", "PIC X(8)."},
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
    if (primary == nullptr) internalError(module, __LINE__, "Could not find key for indexed file: " + file.gexName());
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
        emptyLine(module, __LINE__);
        sectionHead(module, __LINE__, kControlBlockComment, f_);
        writeRows(module, kFcbHeadRows, fills_, conditions_);
        if (form_ == Form::Common && indexed_) {
            writeScanKey();
            writeScanKeyFiller();
        }
        writeRows(module, kFcbLocationRows, fills_, conditions_);
        if (form_ == Form::Flat) {
            writeRequestConditions();
            if (indexed_) writeScanKey();
        }
    }

private:
    std::uint32_t conditions() const {
        return factIf(form_ == Form::Flat, kFlat) | factIf(txmrIo_, kTxmrIo) | factIf(groupL_, kGroupL) |
               factIf(indexed_, kIndexed) | factIf(file_.organisation == RecRELATIVE, kRelative);
    }

    // The file's values for the places of the rows' texts.
    std::vector<Fill> fills() const {
        const Gex_File::Enum_AccessMethod method = file_.accessMethod();
        return {{"f", f_},
                {"bw", taskSet.strComp},
                {"prog", programName_},
                {"sys", literalOrSpaces(file_.systemName, '"')},
                {"keyoff", AString(keyOffset_)},
                {"keylen", AString(keyLength_)},
                {"acc", file_.enumToCode(method)},
                {"acctext", file_.enumToString(method)},
                {"recfm", file_.hasVariableRecs ? "V" : "F"},
                {"io", ioInterfaceCode(file_)},
                {"loc", BooleanToYN(file_.usedWithQYZLOC)},
                {"lrecl", AString(file_.maxRecordLength)}};
    }

    void writeRequestConditions() const {
        for (const char* request : kRequests) {
            codeLine(module, __LINE__, col(16), "88 QYZFILE-" + f_ + "-REQ-" + request);
            codeLine(module, __LINE__, col(40), AString("VALUE \"") + request + "\".");
        }
    }

    // The scan key takes the picture and usage of the primary key, whichever key gave the
    // recorded place and length.
    const FileKey& primaryKey() const {
        const FileKey* primary = file_.pPrimaryKey();
        if (primary == nullptr || primary->keyItem == nullptr)
            internalError(module, __LINE__, "Could not find key for indexed file: " + file_.gexName());
        return *primary;
    }

    void writeScanKey() const {
        codeLine(module, __LINE__, col(14), "05  QYZFILE-" + f_ + "-SCAN-KEY");
        const FileKey& primary = primaryKey();
        primary.keyItem->genPicClause(true, DelimNone);
        primary.keyItem->genUsageClause(DelimPeriod);
    }

    // The level-02 form keeps the same room for every scan key.
    void writeScanKeyFiller() const {
        const std::uint32_t length = primaryKey().length();
        if (length > kScanKeyRoom)
            internalError(module, __LINE__,
                          "The key of file " + file_.gexName() + " is " + AString(length) +
                              " bytes long; a scan key holds at most " + AString(kScanKeyRoom));
        if (length == kScanKeyRoom) return;
        codeLine(module, __LINE__, col(14), "05  FILLER                ", "PIC X(" + AString(kScanKeyRoom - length) + ").");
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
    std::vector<Fill> fills_;
    std::uint32_t conditions_ = conditions();
};
}  // namespace

bool hasDestinationValues(const Gex_Appl& appl) {
    return takesDestinationTable() && (usedFileCount() != 0 || appl.usesQYZDESTP);
}

void genNativeFCB_Flat(const Gex_File& file, const AString& programName) {
    FcbWriter(file, programName, Form::Flat).write();
}

void genNativeFCB_Common(const Gex_File& file, const AString& programName) {
    FcbWriter(file, programName, Form::Common).write();
}

void Task_GenAppl::genNative_FCB() const {
    ZQN_TRACE(module, 1) << "Entering Task_GenAppl::genNative_FCB()" << std::endl;
    const Gex_Appl& appl = applInWriting();
    if (hasDestinationValues(appl)) genDestinationValues(appl);
    genExternalRelativeKeys();

    const bool flat = runTarget().midrange;
    bool commonsWritten = false;
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll)) {
        if (!takesControlBlock(*file)) continue;
        if (flat) {
            genNativeFCB_Flat(*file, appl.genName_);
            continue;
        }
        if (!commonsWritten) {
            codeLine(module, __LINE__, col(8), "01  QYZFILE-COMMONS SYNC.");
            commonsWritten = true;
        }
        genNativeFCB_Common(*file, appl.genName_);
    }
    ZQN_TRACE(module, 1) << "Leaving Task_GenAppl::genNative_FCB()" << std::endl;
}
