/*
 * Lays out small JSON definitions with readDefinitionText and checks the resulting memory image
 * through the views. ReadBack keeps the image's bytes together with the address of its parameter
 * record, and a check starts there: from the parameter record to the task list, along its links to
 * one request, and from that request's data to the record or entry list under test. The helpers
 * turn off the member checks and wrap bare Control fields into a complete definition. Each test
 * builds its own images, so no state passes between tests.
 */
#include "workbench/zqngen/definition_reader.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "driver/control_list_entries.h"
#include "model/files.h"
#include "platform/caller_memory.h"
#include "services/control_record.h"
#include "services/environment.h"
#include "templates/preparation_record.h"

namespace {
// A laid-out definition, read back through the views.
struct ReadBack {
    // The run is taken by value so that its bytes can be moved into memory. The parameter record's
    // address is a plain number that is looked up in those bytes, so both must come from the same
    // run.
    explicit ReadBack(RunImage run) : parameterRecord(run.parameterRecord), memory(std::move(run.bytes)) {}

    // The root of every walk through the image: the task list, the trace flag and the handles are
    // reached from here.
    ParameterRecordView parameters() const { return ParameterRecordView(memory, parameterRecord); }
    // Follows next() index times from the head of the task list, so 0 gives the first request and
    // 2 the third. The walk does not look for the 0 that ends the list: index must be below the
    // number of tasks in the definition.
    TaskRequestView request(unsigned index) const {
        std::uint32_t address = parameters().taskList();
        for (unsigned i = 0; i < index; ++i) address = TaskRequestView(memory, address).next();
        return TaskRequestView(memory, address);
    }
    // The index counts the tasks of all types, not the Control requests alone, and the type is not
    // checked here. The caller must pick a position where the definition has a "control" task,
    // since the data address is read as a Control record whatever it belongs to.
    ControlRecordView control(unsigned index = 0) const { return ControlRecordView(memory, request(index).data()); }

    // Address of the parameter record within memory, not a pointer of the test process.
    std::uint32_t parameterRecord;
    CallerMemory memory;
};

// The layout alone: what the checks of the members and of the run's target refuse has tests of
// its own, and the Control requests here give only the fields they read back.
ReadBack read(const std::string& text, DefinitionOverrides overrides = {}) {
    // The overrides are a copy, so switching the checks off here leaves the caller's object as it
    // was. It also holds for tests that pass overrides of their own: whatever they set, the member
    // checks are off.
    overrides.checkMembers = false;
    return ReadBack(readDefinitionText(text, "run.json", overrides));
}

// Every Control request names its run (mbrName); the fields are read after it.
ReadBack readControl(const std::string& controlFields) {
    // The search includes the quotes, so it looks for the key as JSON writes it. A text that has
    // the key is used unchanged, which keeps it from appearing twice. Otherwise "RUN" is put in
    // front: "useFold": true becomes {"mbrName": "RUN", "useFold": true}. Empty fields get no
    // comma, because a trailing one would not be valid JSON.
    const bool named = controlFields.find("\"mbrName\"") != std::string::npos;
    const std::string fields = named || controlFields.empty() ? controlFields : ", " + controlFields;
    return read(R"({"tasks": [{"control": {)" + std::string(named ? "" : R"("mbrName": "RUN")") + fields + "}}]}");
}

// Every word of the Control record holds a value of its own, so that two fields that were
// swapped or laid out at the wrong offset cannot both read back right.
const char* const kEveryControlField = R"(
    "useAnsiSql": 1001, "userBindFileName": "bind", "useTxmrDbcs": 1002, "txmrEntries": "MACRO",
    "commentLvl": "STATEMENTS", "convTableName": "ZQNCVDEU", "dataMode": "31", "useDebugTrace": 1003,
    "qdbErrDest": "errdest", "useFastPath": 1004, "useFold": 1005, "genOut": "out", "genRet": 1006,
    "inputEdit": "INONLY", "initAddWs": 1007, "initRecd": 1008, "jobCardFileName": "jobcard",
    "jobName": "job", "leftJustify": 1009, "useLineTrace": 1010, "userLinkEditFileName": "linkedit",
    "qdbLogID": "1f", "useFFFF": 1011, "math": "GEX", "FmwEattr": "NCD", "useFmwIgnore": 1012,
    "useFmwTest": 1013, "genMspLsqf": 1014, "genMspFmw": 1015, "genMspSeq": 1016, "isNLSEnabled": 1017,
    "useNullFill": 1018, "useNumOverflow": 1019, "genPrepJcl": 1020, "printDest": "TERMID",
    "userID": "user", "useQdbRecovery": 1021, "reservedWordsFileName": "ZQNRES.WRD",
    "returnTransID": "rtid", "genExecJcl": 1022, "unusedText164": "t164", "useSetFull": 1023,
    "spaSize": 1024, "useSpaVtp": 1025, "spaPosition": 1026, "sqlDbName": "sqldb",
    "useSyncOnDXFR": 1027, "useSyncOnXFER": 1028, "useSysCodes": 1029, "targSys": "HXABATCH",
    "targetNLS": "ENU", "templateDirectory": "templates", "applTransID": "tid", "twaOffset": 1030,
    "validateMix": 1031, "workDB": "SQL", "charSqlColumn": "#", "charSqlHostVar": ":",
    "decimalPoint": ",", "thousandMark": 46, "currencySign": "DM", "genDate": "1998-02-01",
    "mbrName": "PAYROLL", "genTime": "07.08", "genVersion": "V1", "language": "ENU",
    "traceSqlErr": 1032, "traceSqlIo": 1033, "traceStmt": 1034, "useSpZero": 1035,
    "applTransID2": "tid2", "genDdsPart": 1036, "changePosSign": 1037, "cobolVendor": "MF",
    "noPrepLink": 1038, "useTransStatus": 1039, "moveTransferRecord": 1040, "transferToForeign": 1041
)";

// One word field and the number it must read back as. The accessor is held in a std::function,
// which takes a pointer to a const member function of the view and calls it on the view it is
// given. The field name serves only to label a failure.
struct WordCase {
    const char* field;
    std::function<std::uint32_t(const ControlRecordView&)> read;
    std::uint32_t expected;
};

// The same for a text field, whose accessor returns an AString that is compared with the expected
// characters.
struct TextCase {
    const char* field;
    std::function<AString(const ControlRecordView&)> read;
    const char* expected;
};
}  // namespace

// Reads one fully filled Control record through its accessors, grouped by what they return: words,
// texts and single characters. A new Control field needs a value in kEveryControlField and a row
// or a check here.
TEST(DefinitionReader, EveryControlFieldReadsBackThroughItsView) {
    ReadBack run = readControl(kEveryControlField);
    ControlRecordView control = run.control();

    // Numbers come back as written, while names come back as the number they stand for: "MACRO" as
    // 3, "STATEMENTS" as 4 and "HXABATCH" as 4. The data mode is written as the text "31" and
    // still reads back as the number 31.
    const WordCase words[] = {
        {"useAnsiSql", &ControlRecordView::useAnsiSql, 1001},
        {"useTxmrDbcs", &ControlRecordView::useTxmrDbcs, 1002},
        {"txmrEntries", &ControlRecordView::txmrEntries, 3},
        {"commentLvl", &ControlRecordView::commentLvl, 4},
        {"dataMode", &ControlRecordView::dataMode, 31},
        {"useDebugTrace", &ControlRecordView::useDebugTrace, 1003},
        {"useFastPath", &ControlRecordView::useFastPath, 1004},
        {"useFold", &ControlRecordView::useFold, 1005},
        {"genRet", &ControlRecordView::genRet, 1006},
        {"inputEdit", &ControlRecordView::inputEdit, 2},
        {"initAddWs", &ControlRecordView::initAddWs, 1007},
        {"initRecd", &ControlRecordView::initRecd, 1008},
        {"leftJustify", &ControlRecordView::leftJustify, 1009},
        {"useLineTrace", &ControlRecordView::useLineTrace, 1010},
        {"useFFFF", &ControlRecordView::useFFFF, 1011},
        {"math", &ControlRecordView::math, 2},
        {"FmwEattr", &ControlRecordView::FmwEattr, 3},
        {"useFmwIgnore", &ControlRecordView::useFmwIgnore, 1012},
        {"useFmwTest", &ControlRecordView::useFmwTest, 1013},
        {"genMspLsqf", &ControlRecordView::genMspLsqf, 1014},
        {"genMspFmw", &ControlRecordView::genMspFmw, 1015},
        {"genMspSeq", &ControlRecordView::genMspSeq, 1016},
        {"isNLSEnabled", &ControlRecordView::isNLSEnabled, 1017},
        {"useNullFill", &ControlRecordView::useNullFill, 1018},
        {"useNumOverflow", &ControlRecordView::useNumOverflow, 1019},
        {"genPrepJcl", &ControlRecordView::genPrepJcl, 1020},
        {"printDest", &ControlRecordView::printDest, 2},
        {"useQdbRecovery", &ControlRecordView::useQdbRecovery, 1021},
        {"genExecJcl", &ControlRecordView::genExecJcl, 1022},
        {"useSetFull", &ControlRecordView::useSetFull, 1023},
        {"spaSize", &ControlRecordView::spaSize, 1024},
        {"useSpaVtp", &ControlRecordView::useSpaVtp, 1025},
        {"spaPosition", &ControlRecordView::spaPosition, 1026},
        {"useSyncOnDXFR", &ControlRecordView::useSyncOnDXFR, 1027},
        {"useSyncOnXFER", &ControlRecordView::useSyncOnXFER, 1028},
        {"useSysCodes", &ControlRecordView::useSysCodes, 1029},
        {"targSys", &ControlRecordView::targSys, 4},
        {"targetNLS", &ControlRecordView::targetNLS, 3},
        {"twaOffset", &ControlRecordView::twaOffset, 1030},
        {"validateMix", &ControlRecordView::validateMix, 1031},
        {"workDB", &ControlRecordView::workDB, 4},
        {"traceSqlErr", &ControlRecordView::traceSqlErr, 1032},
        {"traceSqlIo", &ControlRecordView::traceSqlIo, 1033},
        {"traceStmt", &ControlRecordView::traceStmt, 1034},
        {"useSpZero", &ControlRecordView::useSpZero, 1035},
        {"genDdsPart", &ControlRecordView::genDdsPart, 1036},
        {"changePosSign", &ControlRecordView::changePosSign, 1037},
        {"cobolVendor", &ControlRecordView::cobolVendor, 2},
        {"noPrepLink", &ControlRecordView::noPrepLink, 1038},
        {"useTransStatus", &ControlRecordView::useTransStatus, 1039},
        {"moveTransferRecord", &ControlRecordView::moveTransferRecord, 1040},
        {"transferToForeign", &ControlRecordView::transferToForeign, 1041},
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run lists all the
    // fields that are wrong, each by its name.
    for (const WordCase& c : words) EXPECT_EQ(c.read(control), c.expected) << c.field;

    const TextCase texts[] = {
        {"userBindFileName", &ControlRecordView::userBindFileName, "bind"},
        {"convTableName", &ControlRecordView::convTableName, "ZQNCVDEU"},
        {"qdbErrDest", &ControlRecordView::qdbErrDest, "errdest"},
        {"genOut", &ControlRecordView::genOut, "out"},
        {"jobCardFileName", &ControlRecordView::jobCardFileName, "jobcard"},
        {"jobName", &ControlRecordView::jobName, "job"},
        {"userLinkEditFileName", &ControlRecordView::userLinkEditFileName, "linkedit"},
        {"qdbLogID", &ControlRecordView::qdbLogID, "1f"},
        {"userID", &ControlRecordView::userID, "user"},
        {"reservedWordsFileName", &ControlRecordView::reservedWordsFileName, "ZQNRES.WRD"},
        {"returnTransID", &ControlRecordView::returnTransID, "rtid"},
        {"unusedText164", &ControlRecordView::unusedText164, "t164"},
        {"sqlDbName", &ControlRecordView::sqlDbName, "sqldb"},
        {"templateDirectory", &ControlRecordView::templateDirectory, "templates"},
        {"applTransID", &ControlRecordView::applTransID, "tid"},
        {"currencySign", &ControlRecordView::currencySign, "DM"},
        {"genDate", &ControlRecordView::genDate, "1998-02-01"},
        {"mbrName", &ControlRecordView::mbrName, "PAYROLL"},
        {"genTime", &ControlRecordView::genTime, "07.08"},
        {"genVersion", &ControlRecordView::genVersion, "V1"},
        {"language", &ControlRecordView::language, "ENU"},
        {"applTransID2", &ControlRecordView::applTransID2, "tid2"},
    };
    for (const TextCase& c : texts) EXPECT_EQ(c.read(control), c.expected) << c.field;

    // Character fields take a text of one character or a character code: the thousand mark is
    // written as the number 46, which is the period in ASCII.
    EXPECT_EQ(control.charSqlColumn(), '#');
    EXPECT_EQ(control.charSqlHostVar(), ':');
    EXPECT_EQ(control.decimalPoint(), ',');
    EXPECT_EQ(control.thousandMark(), '.');
}

// The empty argument gives a Control request that holds nothing but its mbrName, so what is read
// here comes from the reader's defaults.
TEST(DefinitionReader, AbsentFieldsTakeTheirZeroValueAndTextsAreEmptyNotNull) {
    ReadBack run = readControl("");
    ControlRecordView control = run.control();

    EXPECT_EQ(control.useAnsiSql(), 0u);
    EXPECT_EQ(control.targSys(), 0u);
    EXPECT_EQ(control.spaSize(), 0u);
    // The decimal point is the one character field with a default: the period.
    EXPECT_EQ(control.decimalPoint(), '.');
    // Without a value the thousand mark is the zero character, not a comma or a blank.
    EXPECT_EQ(control.thousandMark(), '\0');
    // A text field holds the address of an empty text; only the log identifier stays 0.
    EXPECT_NE(run.memory.u32(control.address() + 48, "genOut"), 0u);
    // Reading through the view shows the content, the raw word checked before it shows that there
    // is an address. Both are needed to tell an empty text from an absent one.
    EXPECT_EQ(control.genOut(), "");
    EXPECT_EQ(control.language(), "");
    // The address is compared here instead of the text, because a 0 address is what sets this
    // field apart from the other texts.
    EXPECT_EQ(control.qdbLogIDAddress(), 0u);
    // Lists are empty, no parts table; the character-set and preparation records are always there.
    EXPECT_EQ(control.callLinks(), 0u);
    // An empty list is a head address of 0, the same value that ends a list in the last entry's
    // next field.
    EXPECT_EQ(control.symbolicParameters(), 0u);
    EXPECT_EQ(control.files(), 0u);
    EXPECT_EQ(control.functions(), 0u);
    EXPECT_EQ(control.partsTable(), 0u);
    EXPECT_NE(control.characterSet(), 0u);
    EXPECT_NE(control.preparationRecord(), 0u);
}

// The character-set record exists even when the definition has no "characterSet", and its defaults
// are usable values: two ordinary blanks and two ordinary asterisks for the double-byte forms, no
// lead byte range, and no dash-like characters.
TEST(DefinitionReader, CharacterSetDefaultsToAWorkstationWithoutDoubleByteCharacters) {
    ReadBack run = readControl("");
    CharacterSetView set(run.memory, run.control().characterSet());

    EXPECT_EQ(Environment::asBytes(set.dbcsBlank()), "  ");
    EXPECT_EQ(Environment::asBytes(set.dbcsAsterisk()), "**");
    EXPECT_EQ(set.leadRangeLow(0), 0);
    // All three places are checked, since a definition may fill some of them and leave the others
    // at 0.
    for (std::uint32_t i = 0; i < 3; ++i) EXPECT_EQ(set.dashLike(i), 0) << i;
    EXPECT_EQ(set.caret(), '^');
    EXPECT_EQ(set.notSign(), '~');
}

// Byte values are written in decimal in the JSON and checked in hexadecimal: [129, 64] is 81 40,
// and the range [129, 159] runs from 81 to 9F with both ends stored as given. Codes above 127,
// such as 196 and 170, must read back as positive numbers; taken as signed bytes they would be -60
// and -86.
TEST(DefinitionReader, CharacterSetTakesRangesAndCharactersAsGiven) {
    ReadBack run = readControl(R"("characterSet": {
        "dbcsBlank": [129, 64], "dbcsAsterisk": [129, 150],
        "leadByteRanges": [[129, 159], [224, 252]],
        "dashLikeCharacters": ["_", 196], "caret": "^", "notSign": 170})");
    CharacterSetView set(run.memory, run.control().characterSet());

    EXPECT_EQ(Environment::asBytes(set.dbcsBlank()), "\x81\x40");
    EXPECT_EQ(Environment::asBytes(set.dbcsAsterisk()), "\x81\x96");
    EXPECT_EQ(set.leadRangeLow(0), 0x81);
    EXPECT_EQ(set.leadRangeHigh(0), 0x9F);
    EXPECT_EQ(set.leadRangeLow(1), 0xE0);
    EXPECT_EQ(set.leadRangeHigh(1), 0xFC);
    // Two ranges were given, so the low end of the third stays 0. The third dash-like character
    // below is left at 0 in the same way.
    EXPECT_EQ(set.leadRangeLow(2), 0);
    EXPECT_EQ(set.dashLike(0), '_');
    EXPECT_EQ(set.dashLike(1), 196);
    EXPECT_EQ(set.dashLike(2), 0);
    EXPECT_EQ(set.notSign(), 170);
}

// Each row is a definition of its own, because several rows set the same field and a JSON object
// should hold a key once. A field accepts a name or the number behind it: "HXABATCH" and 4 both
// give 4. Two spellings may share a number, as "QDB/VS" and "QDBVS" do with 2.
TEST(DefinitionReader, EnumerationsTakeTheirNamesOrNumbers) {
    struct Case {
        const char* field;
        // The quotes of a name are part of this text, which is what separates the name "ENU" from
        // a bare number such as 24 once it is pasted after the field.
        const char* value;  // as written in JSON
        std::uint32_t (ControlRecordView::*read)() const;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"targSys", R"("HXABATCH")", &ControlRecordView::targSys, 4},
        {"targSys", "4", &ControlRecordView::targSys, 4},
        {"targSys", R"("QDB/VS")", &ControlRecordView::targSys, 2},
        {"targSys", R"("QDBVS")", &ControlRecordView::targSys, 2},
        {"targSys", R"("ZVBATCH")", &ControlRecordView::targSys, 17},
        {"targetNLS", R"("ENU")", &ControlRecordView::targetNLS, 3},
        {"targetNLS", R"("ENP")", &ControlRecordView::targetNLS, 9},
        {"commentLvl", R"("MINIMUM")", &ControlRecordView::commentLvl, 0},
        {"commentLvl", "2", &ControlRecordView::commentLvl, 2},
        {"dataMode", "24", &ControlRecordView::dataMode, 24},
        {"txmrEntries", R"("RDO")", &ControlRecordView::txmrEntries, 2},
        {"inputEdit", R"("ALL")", &ControlRecordView::inputEdit, 1},
        {"math", R"("COBOL")", &ControlRecordView::math, 1},
        {"printDest", R"("QYZP")", &ControlRecordView::printDest, 1},
        {"workDB", R"("AUX")", &ControlRecordView::workDB, 1},
        {"FmwEattr", R"("YES")", &ControlRecordView::FmwEattr, 1},
        {"cobolVendor", R"("VND")", &ControlRecordView::cobolVendor, 1},
        {"cobolVendor", "0", &ControlRecordView::cobolVendor, 0},
    };
    for (const Case& c : cases) {
        // Builds one field, for example "targSys": "HXABATCH", and leaves it to readControl to add
        // the run's name.
        ReadBack run = readControl(std::string("\"") + c.field + "\": " + c.value);
        EXPECT_EQ((run.control().*c.read)(), c.expected) << c.field << " = " << c.value;
    }
}

// true is stored as 1 and false as 0, but a number is kept as it is: 7 stays 7 and is not reduced
// to 1. Code that reads a flag from a definition must therefore not compare it with 1 to find out
// whether it is set.
TEST(DefinitionReader, FlagsTakeBooleansOrNumbers) {
    ReadBack run = readControl(R"("useFold": true, "genRet": false, "useFFFF": 7)");
    EXPECT_EQ(run.control().useFold(), 1u);
    EXPECT_EQ(run.control().genRet(), 0u);
    EXPECT_EQ(run.control().useFFFF(), 7u);
}

// The position in the JSON list is the position in the linked list, whatever the types of the
// requests. The type also decides how the rest of a request is read: Control and Define requests
// lead to data, the generation requests carry a member name.
TEST(DefinitionReader, TaskRequestsAreListedInOrderWithTheirData) {
    ReadBack run = read(R"({"trace": true, "tasks": [
        {"control": {"mbrName": "RUN1", "targSys": "HXABATCH"}},
        {"define": {"members": [{"application": {"name": "PAYROLL"}}, {"map": {"name": "PAYMAP", "group": "PAYMAPS"}},
                                {"mapGroup": {"name": "PAYMAPS"}},
                                {"table": {"name": "PAYTAB"}}]}},
        {"genAppl": "PAYROLL"},
        {"genMapGroup": "PAYMAPS"},
        {"genTable": "PAYTAB"},
        {"define": {}}]})");

    ParameterRecordView parameters = run.parameters();
    EXPECT_EQ(parameters.traceFlag(), 1u);
    // The definition names no handles, and both read back as 0.
    EXPECT_EQ(parameters.messageHandle(), 0u);
    EXPECT_EQ(parameters.progressHandle(), 0u);

    EXPECT_EQ(run.request(0).type(), TaskRequestView::kControl);
    EXPECT_EQ(run.control(0).mbrName(), "RUN1");
    EXPECT_EQ(run.request(1).type(), TaskRequestView::kDefine);
    EXPECT_NE(run.request(1).data(), 0u);
    EXPECT_EQ(run.request(2).type(), TaskRequestView::kGenAppl);
    EXPECT_EQ(run.request(2).memberName(), "PAYROLL");
    EXPECT_EQ(run.request(3).type(), TaskRequestView::kGenMapGroup);
    EXPECT_EQ(run.request(3).memberName(), "PAYMAPS");
    EXPECT_EQ(run.request(4).type(), TaskRequestView::kGenTable);
    EXPECT_EQ(run.request(4).memberName(), "PAYTAB");
    // A Define request without members is kept as a request but has no data, so its data address
    // is 0, unlike that of request 1. Its next address is 0 as well, since it is the last task.
    EXPECT_EQ(run.request(5).type(), TaskRequestView::kDefine);
    EXPECT_EQ(run.request(5).data(), 0u);
    EXPECT_EQ(run.request(5).next(), 0u);
}

// A missing "tasks" key and an empty list give the same result. The ReadBack is a temporary in
// each line; it lives until the end of the full expression, which is long enough for the chained
// reads.
TEST(DefinitionReader, NoTasksGiveAnEmptyTaskList) {
    EXPECT_EQ(read("{}").parameters().taskList(), 0u);
    EXPECT_EQ(read(R"({"tasks": []})").parameters().taskList(), 0u);
    EXPECT_EQ(read(R"({"tasks": []})").parameters().traceFlag(), 0u);
}

// The first request has an output directory that must be replaced, the second has none and must be
// given one. The definition says false for the trace, so a flag of 1 can only come from the
// override.
TEST(DefinitionReader, OverridesReplaceEveryOutputDirectoryAndSetTheTraceFlag) {
    DefinitionOverrides overrides;
    overrides.outputDirectory = "elsewhere";
    overrides.trace = true;
    ReadBack run = read(R"({"trace": false, "tasks": [{"control": {"genOut": "out", "mbrName": "RUN"}}, {"control": {"mbrName": "RUN"}}]})", overrides);

    EXPECT_EQ(run.control(0).genOut(), "elsewhere");
    EXPECT_EQ(run.control(1).genOut(), "elsewhere");
    EXPECT_EQ(run.parameters().traceFlag(), 1u);
}

TEST(DefinitionReader, OutputDirectoryOfTheCommandLineIsTakenAsGiven) {
    // genOut goes through symbolic substitution, where "%%" stands for one percent sign.
    DefinitionOverrides overrides;
    // Each percent sign is doubled, paired or not: "parts/%UP%/100%" is stored as
    // "parts/%%UP%%/100%%", which substitution turns back into the given directory instead of
    // replacing %UP%.
    overrides.outputDirectory = "parts/%UP%/100%";
    ReadBack run = read(R"({"tasks": [{"control": {"genOut": "out/%UP%", "mbrName": "RUN"}}]})", overrides);
    EXPECT_EQ(run.control(0).genOut(), "parts/%%UP%%/100%%");
    // Without an override, the definition's own text is stored undoubled, so its %UP% is still
    // open to substitution.
    EXPECT_EQ(read(R"({"tasks": [{"control": {"genOut": "out/%UP%", "mbrName": "RUN"}}]})").control(0).genOut(), "out/%UP%");
}

// A Control request without a generator version gets the one the caller hands over; one that
// gives a version, even an empty one, keeps it.
TEST(DefinitionReader, GeneratorVersionOfTheCallerFillsOnlyAMissingOne) {
    DefinitionOverrides overrides;
    overrides.generatorVersion = "9.8.7";
    ReadBack run = read(R"({"tasks": [{"control": {"mbrName": "RUN"}}, {"control": {"genVersion": "V2", "mbrName": "RUN"}}, {"control": {"genVersion": "", "mbrName": "RUN"}}]})",
                        overrides);
    EXPECT_EQ(run.control(0).genVersion(), "9.8.7");
    EXPECT_EQ(run.control(1).genVersion(), "V2");
    // The key is present, so the empty text counts as a given version. Whether to fill in depends
    // on the key being absent, not on the text being empty.
    EXPECT_EQ(run.control(2).genVersion(), "");
    EXPECT_EQ(read(R"({"tasks": [{"control": {"mbrName": "RUN"}}]})").control(0).genVersion(), "");
}

// X is given twice with different values, and both entries must survive in the order written.
// Collecting the parameters in a map by name would lose one of them and could change the order.
TEST(DefinitionReader, SymbolicParametersKeepTheirOrderAndRepeats) {
    ReadBack run = readControl(R"("symbolicParameters": [
        {"name": "QYZENV", "value": "HXABATCH"}, {"name": "X", "value": "1"}, {"name": "X", "value": "2"}])");
    const char* const expected[][2] = {{"QYZENV", "HXABATCH"}, {"X", "1"}, {"X", "2"}};

    // Entry: name, value, next.
    std::uint32_t entry = run.control().symbolicParameters();
    // Walks the entries by raw offsets: the word at 0 is the address of the name, at 4 that of the
    // value, and at 8 that of the next entry. ASSERT_NE ends the test when the list is too short,
    // before address 0 is read as an entry.
    for (const auto& pair : expected) {
        ASSERT_NE(entry, 0u);
        EXPECT_EQ(run.memory.text(run.memory.u32(entry, "name"), "name"), pair[0]);
        EXPECT_EQ(run.memory.text(run.memory.u32(entry + 4, "value"), "value"), pair[1]);
        entry = run.memory.u32(entry + 8, "next");
    }
    // After the three expected entries the link must be 0, which shows that the list has no
    // further entry.
    EXPECT_EQ(entry, 0u);
}

// Four lists hang off the Control record, each with its own head and entry layout, so each is read
// through its own view. Names with * or ? are stored as written; the layout does not expand them.
TEST(DefinitionReader, LinkListsReadBackThroughTheirEntryViews) {
    ReadBack run = readControl(R"(
        "callLinks": [{"callName": "PAY*", "convTableName": "CT1", "linkage": 4, "location": 3, "parmForm": 2,
                       "serverId": "SRV", "locationName": "LOC", "luwControl": 2, "remAppType": 2},
                      {"callName": "X?"}],
        "crtxLinks": [{"convTableName": "CT2", "linkage": 2, "location": 3, "recordName": "REC*"}],
        "dxfrLinks": [{"fromApplName": "A", "linkage": 6, "toApplName": "B"}],
        "fileLinks": [{"convTableName": "CT3", "fileName": "F1", "linkage": 5, "location": 2}])");
    ControlRecordView control = run.control();

    CallLinkEntryView call(run.memory, control.callLinks());
    EXPECT_EQ(call.calledName(), "PAY*");
    EXPECT_EQ(call.convTableName(), "CT1");
    EXPECT_EQ(call.linkage(), 4);
    EXPECT_EQ(call.location(), 3);
    EXPECT_EQ(call.parmForm(), 2);
    EXPECT_EQ(call.serverId(), "SRV");
    EXPECT_EQ(call.locationName(), "LOC");
    EXPECT_EQ(call.luwControl(), 2);
    EXPECT_EQ(call.remAppType(), 2);
    // The second entry gives only its callName. What it leaves out must read as an empty text or 0
    // and must not carry over from the entry before it.
    CallLinkEntryView second(run.memory, call.next());
    EXPECT_EQ(second.calledName(), "X?");
    EXPECT_EQ(second.convTableName(), "");
    EXPECT_EQ(second.linkage(), 0);
    EXPECT_EQ(second.next(), 0u);

    CrtxLinkEntryView crtx(run.memory, control.crtxLinks());
    EXPECT_EQ(crtx.convTableName(), "CT2");
    EXPECT_EQ(crtx.linkage(), 2);
    EXPECT_EQ(crtx.location(), 3);
    EXPECT_EQ(crtx.recordName(), "REC*");
    EXPECT_EQ(crtx.next(), 0u);

    DxfrLinkEntryView dxfr(run.memory, control.dxfrLinks());
    EXPECT_EQ(dxfr.fromApplName(), "A");
    EXPECT_EQ(dxfr.linkage(), 6);
    EXPECT_EQ(dxfr.toApplName(), "B");
    EXPECT_EQ(dxfr.next(), 0u);

    FileLinkEntryView file(run.memory, control.fileLinks());
    EXPECT_EQ(file.convTableName(), "CT3");
    EXPECT_EQ(file.fileName(), "F1");
    EXPECT_EQ(file.linkage(), 5);
    EXPECT_EQ(file.location(), 2);
    EXPECT_EQ(file.next(), 0u);
}

// A file type is given by name or by number: "KIDX" reads back as FileKIDX, 16 as FileTSMainQueue
// and "MSGQ-MULTI" as FileMultiSegQueue. The flag dupKeyCheck turns true into 1, while
// commitmentControl keeps its number 5.
TEST(DefinitionReader, FilesReadBackThroughTheirEntryView) {
    ReadBack run = readControl(R"(
        "files": [{"name": "CUSTFILE", "fileType": "KIDX", "pcbNumber": 2, "systemName": "CUST.DATA",
                   "sysNumber": "07", "dupKeyCheck": true, "commitmentControl": 5},
                  {"name": "PRINTQ", "fileType": 16},
                  {"name": "LOG", "fileType": "MSGQ-MULTI"}])");
    FileEntryView file(run.memory, run.control().files());
    EXPECT_EQ(file.name(), "CUSTFILE");
    EXPECT_EQ(file.kind(), FileKIDX);
    EXPECT_EQ(file.pcbNumber(), 2u);
    EXPECT_EQ(file.systemName(), "CUST.DATA");
    EXPECT_EQ(file.sysNumber(), "07");
    EXPECT_EQ(file.dupKeyCheck(), 1u);
    EXPECT_EQ(file.commitmentControl(), 5u);
    FileEntryView queue(run.memory, file.next());
    EXPECT_EQ(queue.name(), "PRINTQ");
    EXPECT_EQ(queue.kind(), FileTSMainQueue);
    EXPECT_EQ(queue.systemName(), "");
    EXPECT_EQ(queue.pcbNumber(), 0u);
    FileEntryView log(run.memory, queue.next());
    EXPECT_EQ(log.kind(), FileMultiSegQueue);
    EXPECT_EQ(log.next(), 0u);

    // A list that is present but empty gives the same head address of 0 as a list that is not
    // given at all.
    EXPECT_EQ(readControl(R"("files": [])").control().files(), 0u);
}

// Device attributes and device types also take names or numbers: "NO" is stored as 2 and "PRINT-B"
// as 20, while 3 and 0 are kept. A function entry has a list within it, as its parameters are
// linked from the entry itself and not from the Control record.
TEST(DefinitionReader, DevicesAndFunctionsReadBackThroughTheirEntryViews) {
    ReadBack run = readControl(R"(
        "devices": [{"eattr": "NO", "device": "PRINT-B", "options": "OPT1"}, {"eattr": 3, "device": 0}],
        "functions": [{"name": "FUNC1", "returnCodeForm": 3, "extraText": "more", "extraByte": 9,
                       "parameters": [{"firstByte": 1, "secondByte": 2}, {}]}])");
    ControlRecordView control = run.control();

    DeviceEntryView device(run.memory, control.devices());
    EXPECT_EQ(device.eattr(), 2);
    EXPECT_EQ(device.device(), 20);
    EXPECT_EQ(device.options(), "OPT1");
    DeviceEntryView second(run.memory, device.next());
    EXPECT_EQ(second.eattr(), 3);
    EXPECT_EQ(second.device(), 0);
    EXPECT_EQ(second.options(), "");
    EXPECT_EQ(second.next(), 0u);

    FunctionEntryView function(run.memory, control.functions());
    EXPECT_EQ(function.name(), "FUNC1");
    EXPECT_EQ(function.returnCodeForm(), 3);
    EXPECT_EQ(function.extraText(), "more");
    EXPECT_EQ(function.extraByte(), 9);
    EXPECT_EQ(function.next(), 0u);
    ParameterEntryView parameter(run.memory, function.firstParameter());
    EXPECT_EQ(parameter.firstByte(), 1);
    EXPECT_EQ(parameter.secondByte(), 2);
    // The empty object {} still makes an entry, with its bytes at 0. Dropping it would change the
    // number of parameters of the function.
    ParameterEntryView last(run.memory, parameter.next());
    EXPECT_EQ(last.firstByte(), 0);
    EXPECT_EQ(last.next(), 0u);
}

// One table drives both directions: a field's name is its JSON key, part of its value and the
// label of a failure. As the value contains the name ("sqlDatabase" holds "v-sqlDatabase"), two
// texts laid out in each other's place are noticed.
TEST(DefinitionReader, PreparationRecordHoldsItsFourteenTexts) {
    struct Field {
        const char* name;
        AString (PreparationRecordView::*read)() const;
    };
    const Field fields[] = {
        {"sqlDatabase", &PreparationRecordView::sqlDatabase},
        {"databaseUser", &PreparationRecordView::databaseUser},
        {"databasePassword", &PreparationRecordView::databasePassword},
        {"destinationHost", &PreparationRecordView::destinationHost},
        {"destinationUserId", &PreparationRecordView::destinationUserId},
        {"destinationPassword", &PreparationRecordView::destinationPassword},
        {"destinationDirectory", &PreparationRecordView::destinationDirectory},
        {"sessionName", &PreparationRecordView::sessionName},
        {"destinationAccount", &PreparationRecordView::destinationAccount},
        {"ftpCommandDbcs", &PreparationRecordView::ftpCommandDbcs},
        {"ftpCommandSbcs", &PreparationRecordView::ftpCommandSbcs},
        {"sendCommandDbcs", &PreparationRecordView::sendCommandDbcs},
        {"transferType", &PreparationRecordView::transferType},
        {"libraryControlDirectory", &PreparationRecordView::libraryControlDirectory},
    };
    // Joins the fields into the body of a JSON object; the comma goes in front of each field but
    // the first, so none is left over at the end.
    std::string json;
    for (const Field& field : fields)
        json += std::string(json.empty() ? "" : ", ") + "\"" + field.name + "\": \"v-" + field.name + "\"";
    ReadBack run = readControl(R"("preparationRecord": {)" + json + "}");
    PreparationRecordView record(run.memory, run.control().preparationRecord());
    for (const Field& field : fields) EXPECT_EQ((record.*field.read)(), std::string("v-") + field.name) << field.name;

    // The record is laid out even when the definition does not mention it, and its texts then read
    // as empty.
    ReadBack empty = readControl("");
    PreparationRecordView defaults(empty.memory, empty.control().preparationRecord());
    for (const Field& field : fields) EXPECT_EQ((defaults.*field.read)(), "") << field.name;
}

// The table is reserved space, not content from the definition: 50 rows of 24 bytes, 1200 bytes in
// all, each of them 0. The flag alone decides whether it exists.
TEST(DefinitionReader, PartsTableIsAnEmptyTableOfFiftyRowsWhenAsked) {
    ReadBack run = readControl(R"("partsTable": true, "files": [])");
    std::uint32_t table = run.control().partsTable();
    // Ends the test if there is no table, since the span below needs a real address.
    ASSERT_NE(table, 0u);
    const std::uint8_t* rows = run.memory.span(table, 50 * 24, "parts table");
    for (std::uint32_t i = 0; i < 50 * 24; ++i) ASSERT_EQ(rows[i], 0) << i;
    EXPECT_EQ(run.control().files(), 0u);

    EXPECT_EQ(readControl(R"("partsTable": false)").control().partsTable(), 0u);
}
