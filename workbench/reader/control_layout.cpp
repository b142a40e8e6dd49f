#include "workbench/reader/control_layout.h"

#include <nlohmann/json.hpp>

#include "services/control_record.h"
#include "workbench/reader/enumeration_names.h"
#include "workbench/reader/character_set_layout.h"
#include "workbench/reader/control_lists_layout.h"
#include "workbench/reader/preparation_record_layout.h"
#include "workbench/reader/record_layout.h"
#include "workbench/reader/target_environment.h"

namespace {
// The caller's generated-parts table: 50 rows of 24 bytes, all free when handed over.
constexpr std::uint32_t kPartsTableSize = 50 * 24;
constexpr std::uint32_t kGenOutOffset = 48;
constexpr std::uint32_t kGenVersionOffset = 280;
constexpr std::uint32_t kCharacterSetOffset = 312;
constexpr std::uint32_t kSymbolicParametersOffset = 252;
// A scratch-pad size and a TWA offset: the profile's binary items of nine digits. Where a
// target holds the size in less (QDBVS's scratch-pad header), its row of the target table says
// so (checkTargetLimits).
constexpr std::uint32_t kNineDigits = 999999999;
// Transaction IDs: the monitors' transaction entries hold them in 4 (their rows of the target
// table). Elsewhere the second goes into QYZSEGTR, of 8, and both stand in a main program's
// option line "TRANSID(id,id2)", whose text begins in column 19 and ends by column 72.
constexpr std::uint32_t kSecondTransactionId = 8;

// true: library-control mode, an empty generated-parts table; false or absent: none.
void partsTableField(const std::optional<DefinitionValue>& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    if (!value) return;
    if (!value->json().is_boolean()) value->expected("true or false");
    if (value->json().get<bool>()) image.putU32(fieldAddress, image.allocate(kPartsTableSize));
}

const RecordLayout kControlRecord{"Control record", ControlRecordView::kSize, {
    {"useAnsiSql", 0, FieldKind::Flag},
    {"userBindFileName", 4, FieldKind::Text},
    {"useTxmrDbcs", 8, FieldKind::Flag},
    {"txmrEntries", 12, FieldKind::Enumeration, txmrEntriesNames},
    {"commentLvl", 16, FieldKind::Enumeration, commentLevelNames},
    {"convTableName", 20, FieldKind::Text, line()},
    {"dataMode", 24, FieldKind::Enumeration, dataModeNames},
    {"useDebugTrace", 28, FieldKind::Flag},
    {"qdbErrDest", 32, FieldKind::Text, line(8, "PIC X(8) QYZAPP-ERRDEST")},
    {"useFastPath", 40, FieldKind::Flag},
    {"useFold", 44, FieldKind::Flag},
    // A folder of this machine, named in UTF-8: its own check reads its shift codes in the
    // workstation code page, in which the parts name it (run_output.h).
    {"genOut", kGenOutOffset, FieldKind::Text, shiftCodesCheckedLater()},
    {"genRet", 52, FieldKind::Flag},
    {"inputEdit", 56, FieldKind::Enumeration, inputEditNames},
    {"initAddWs", 60, FieldKind::Flag},
    {"initRecd", 64, FieldKind::Flag},
    {"jobCardFileName", 68, FieldKind::Text},
    {"jobName", 72, FieldKind::Text, line()},
    {"leftJustify", 76, FieldKind::Flag},
    {"useLineTrace", 80, FieldKind::Flag},
    {"userLinkEditFileName", 84, FieldKind::Text},
    {"qdbLogID", 88, FieldKind::OptionalText, hexDigits(2, "VALUE X\"..\" of PIC X(1) QYZAPP-LOG-ID")},
    {"useFFFF", 92, FieldKind::Flag},
    {"math", 96, FieldKind::Enumeration, mathNames},
    {"FmwEattr", 100, FieldKind::Enumeration, fmwEattrNames},
    {"useFmwIgnore", 104, FieldKind::Flag},
    {"useFmwTest", 108, FieldKind::Flag},
    {"genMspLsqf", 112, FieldKind::Flag},
    {"genMspFmw", 116, FieldKind::Flag},
    {"genMspSeq", 120, FieldKind::Flag},
    {"isNLSEnabled", 124, FieldKind::Flag},
    {"useNullFill", 128, FieldKind::Flag},
    {"useNumOverflow", 132, FieldKind::Flag},
    {"genPrepJcl", 136, FieldKind::Flag},
    {"printDest", 140, FieldKind::Enumeration, printDestNames},
    {"userID", 144, FieldKind::Text, line()},
    {"useQdbRecovery", 148, FieldKind::Flag},
    {"reservedWordsFileName", 152, FieldKind::Name, line(0, "a file searched for in the current folder, then along DPATH")},
    {"returnTransID", 156, FieldKind::Text, transferTarget()},
    {"genExecJcl", 160, FieldKind::Flag},
    {"unusedText164", 164, FieldKind::Text},
    {"useSetFull", 168, FieldKind::Flag},
    {"spaSize", 172, FieldKind::Number, rangeOrNone(1, kNineDigits, "PIC S9(9) COMP QYZAPP-SPA-LEN")},
    {"useSpaVtp", 176, FieldKind::Flag},
    {"spaPosition", 180, FieldKind::Number},
    {"sqlDbName", 184, FieldKind::Text, line()},
    {"useSyncOnDXFR", 188, FieldKind::Flag},
    {"useSyncOnXFER", 192, FieldKind::Flag},
    {"useSysCodes", 196, FieldKind::Flag},
    {"targSys", 200, FieldKind::Enumeration, targetSystemNames},
    {"targetNLS", 204, FieldKind::Enumeration, nationalLanguageNames},
    {"templateDirectory", 208, FieldKind::Text},
    {"applTransID", 212, FieldKind::Text, transactionId(0, nullptr)},
    {"twaOffset", 216, FieldKind::Number, Domain{DomainKind::Range, 0, kNineDigits, "PIC S9(9) COMP QYZAPP-TWA-USER-LENGTH"}},
    {"validateMix", 220, FieldKind::Flag},
    {"workDB", 224, FieldKind::Enumeration, workDbNames},
    {"callLinks", 228, FieldKind::Custom, nullptr, callLinksField},
    {"crtxLinks", 232, FieldKind::Custom, nullptr, crtxLinksField},
    {"dxfrLinks", 236, FieldKind::Custom, nullptr, dxfrLinksField},
    {"fileLinks", 240, FieldKind::Custom, nullptr, fileLinksField},
    {"devices", 244, FieldKind::Custom, nullptr, devicesField},
    {"files", 248, FieldKind::Custom, nullptr, filesField},
    {"symbolicParameters", kSymbolicParametersOffset, FieldKind::Custom, nullptr, symbolicParametersField},
    {"charSqlColumn", 256, FieldKind::Character},
    // Left out, host variables are marked ":", as SQL marks them: without a mark the program
    // would copy every host variable into its statements as it stands, unread and unchecked.
    {"charSqlHostVar", 257, FieldKind::Character, nullptr, nullptr, ':'},
    // Left out, the decimal point is the period: a program without one would take a blank.
    {"decimalPoint", 258, FieldKind::Character, nullptr, nullptr, '.'},
    {"thousandMark", 259, FieldKind::Character},
    // The profile holds the sign in one byte; "DM" is the one longer sign taken, which the run
    // reads as "M".
    {"currencySign", 264, FieldKind::Text,
     oneCharacter("DM", "the one byte of PIC X(1) QYZAPP-CURRENCY-SYMBOL; \"DM\" stands for \"M\"")},
    {"genDate", 268, FieldKind::Text, line(40, "the programs' DATE WRITTEN. line")},
    {"mbrName", 272, FieldKind::Name, partName(8, "the job name of the run's job cards, //mbrName JOB")},
    {"genTime", 276, FieldKind::Text, line()},
    {"genVersion", kGenVersionOffset, FieldKind::Text, line(16, "PIC X(16) QYZAPP-GEN-VERSION")},
    {"language", 284, FieldKind::Text, partNameOrNone(8, "the names of the message and comment modules, ZQNMSENU31 and ZQNCMENU31 for ENU")},
    {"traceSqlErr", 288, FieldKind::Flag},
    {"traceSqlIo", 292, FieldKind::Flag},
    {"traceStmt", 296, FieldKind::Flag},
    {"useSpZero", 304, FieldKind::Flag},
    {"applTransID2", 308, FieldKind::Text, transactionId(kSecondTransactionId, "PIC X(8) QYZSEGTR")},
    {"characterSet", kCharacterSetOffset, FieldKind::Custom, nullptr, characterSetField},
    {"genDdsPart", 316, FieldKind::Flag},
    {"changePosSign", 320, FieldKind::Flag},
    {"cobolVendor", 324, FieldKind::Enumeration, cobolVendorNames},
    {"noPrepLink", 328, FieldKind::Flag},
    {"preparationRecord", 336, FieldKind::Custom, nullptr, preparationRecordField},
    {"useTransStatus", 340, FieldKind::Flag},
    {"moveTransferRecord", 344, FieldKind::Flag},
    {"transferToForeign", 348, FieldKind::Flag},
    {"partsTable", 352, FieldKind::Custom, nullptr, partsTableField},
    {"functions", 356, FieldKind::Custom, nullptr, functionsField},
}};

// genOut goes through symbolic substitution; a directory given on the command line is taken as
// given, so each of its percent signs is doubled ("%%" stands for one "%").
std::string withoutReferences(const std::string& directory) {
    std::string text;
    for (char c : directory) {
        text += c;
        if (c == '%') text += '%';
    }
    return text;
}
}  // namespace

std::uint32_t layOutControlRecord(const DefinitionValue& control, ImageBuilder& image,
                                  const ControlOverrides& overrides) {
    std::uint32_t record = layOutRecord(control, image, kControlRecord);
    addCodePageDefaults(control, image, record + kCharacterSetOffset);
    // The run's parts control file, its build parts and its trace file are named after mbrName.
    if (!control.member("mbrName"))
        control.refuse("every run writes its parts control file (mbrName.PCF) and build parts named after mbrName: give mbrName");
    addTargetEnvironment(control, image, record + kSymbolicParametersOffset);
    if (overrides.outputDirectory)
        image.putU32(record + kGenOutOffset, image.addText(withoutReferences(*overrides.outputDirectory)));
    if (overrides.generatorVersion && !control.member("genVersion"))
        image.putU32(record + kGenVersionOffset, image.addText(*overrides.generatorVersion));
    return record;
}

const RecordLayout& controlRecordLayout() { return kControlRecord; }
