// Phase 2 of moves: the services, routines and areas a move tells the application it needs,
// the tables it writes, the temporaries it costs, and the element moves of a container move.
#include "statements/move_analysis.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/application.h"
#include "model/literals.h"
#include "model/map_variables.h"
#include "model/table.h"
#include "model/temporaries.h"
#include "statements/simple_operand.h"
#include "tests/model/map_fixture.h"
#include "tests/model/record_fixture.h"
#include "tests/support/analysis_stand_ins.h"
#include "tests/support/application_in_writing.h"

namespace {
// The application's facts a move may set, by name.
struct ApplFlag {
    // Spelled exactly like the member, because the expected lists of the tests are compared with
    // this text.
    const char* name;
    // A pointer to member, so that one loop can read the facts from whichever application a test
    // hands over.
    ABoolean Gex_Appl::*flag;
};
// The order of the rows is part of the contract: flagsSet lists names in this order and the tests
// compare whole vectors, so "callsFoldService" must stand before "usesQYZDLPCB" in an expected
// list. A fact missing here stays invisible to the tests, even to those that expect an empty list.
constexpr ApplFlag kMoveFlags[] = {
    {"callsFoldService", &Gex_Appl::callsFoldService}, {"callsHexService", &Gex_Appl::callsHexService},
    {"callsMixService", &Gex_Appl::callsMixService},   {"callsNumService", &Gex_Appl::callsNumService},
    {"callsQYZDAY", &Gex_Appl::callsQYZDAY},           {"callsQYZDAYL", &Gex_Appl::callsQYZDAYL},
    {"callsQYZDAYLC", &Gex_Appl::callsQYZDAYLC},       {"callsQYZDTE", &Gex_Appl::callsQYZDTE},
    {"callsQYZDTEL", &Gex_Appl::callsQYZDTEL},         {"callsQYZDTELC", &Gex_Appl::callsQYZDTELC},
    {"callsQYZTIM", &Gex_Appl::callsQYZTIM},           {"usesQYZDEST", &Gex_Appl::usesQYZDEST},
    {"usesQYZDESTP", &Gex_Appl::usesQYZDESTP},         {"usesQYZDLPCB", &Gex_Appl::usesQYZDLPCB},
    {"usesQYZDLPSB", &Gex_Appl::usesQYZDLPSB},
};

// The names of the facts set on the application, in the order above.
std::vector<std::string> flagsSet(const Gex_Appl& appl) {
    std::vector<std::string> names;
    for (const ApplFlag& f : kMoveFlags)
        if (appl.*f.flag) names.push_back(f.name);
    return names;
}

// The count of general temporaries recorded for the shape; 0 for none.
std::uint32_t generalTemporaries(std::uint32_t digits, std::uint32_t decimals) {
    for (seqnode* node : nodes(Gex_TempVarsHelper::list)) {
        // The list links plain seqnode bases, so the downcast holds as long as nothing but
        // Gex_TempVarsHelper nodes is put into it.
        const auto* helper = static_cast<const Gex_TempVarsHelper*>(node);
        if (helper->size == digits && helper->decimals == decimals) return helper->count;
    }
    return 0;
}

// The count of numeric temporaries taken for the shape since the last zeroOutPerStmtCount; 0 also
// when no helper of that shape exists. A test that reuses a shape must zero the counts first, or
// it reads the sum of several moves.
std::uint32_t numericTemporaries(std::uint32_t digits, std::uint32_t decimals) {
    const Gex_TempNumVarsHelper* helper = Gex_TempNumVarsHelper::find(digits, decimals);
    return helper ? helper->perStmtCount : 0;
}

using Flags = std::vector<std::string>;

class MoveAnalysis : public RecordRun {
protected:
    // Lays the records out, starts the run with or without SPZERO and an application analysed.
    std::vector<Gex_Record*> start(const std::vector<RecordSpec>& records = {}, bool spZero = false) {
        // The setting is written into the laid-out control record before define and the analyses
        // run, since they are to work under it.
        LaidOutRecord::at(image_, controlRecordLayout(), control_).set("useSpZero", spZero ? 1u : 0u);
        std::vector<Gex_Record*> made = define(records);
        newApplication();
        return made;
    }
    // Replaces the application being analysed, so facts set by an earlier move do not show up in
    // the flags of the next one.
    Gex_Appl& newApplication() { return application_.make("APPL1"); }
    // The shape is read as type, length in bytes, digits before the decimal point, decimals:
    // {TypeNUM, 7, 5, 2} is a zoned field of 7 bytes with 5 whole digits and 2 decimals.
    StandInSymbol& symbol(Enum_Symbol kind, const char* name, SymbolShape shape = {}, Gex_Symbol* owner = nullptr) {
        return symbols_.emplace_back(kind, name, owner, shape);
    }
    // Builds the operand as if its name had already been looked up. A null symbol gives an operand
    // named UNRESOLVED, which the error test finds again in the message.
    static Stmt_SimpleOperand operand(Gex_Symbol* symbol) {
        Stmt_SimpleOperand made;
        made.kind = Stmt_SimpleOperand::kName;
        made.name = symbol ? symbol->gexName() : AString("UNRESOLVED");
        made.symbol = symbol;
        return made;
    }
    std::string severe(const std::function<void()>& action) { return messages_.severe(action); }

    // A deque, because emplace_back leaves references to its elements valid; the tests hold
    // several symbols at once and a vector could move them.
    std::deque<StandInSymbol> symbols_;
    StandInStatement statement_;
    ApplicationInWriting application_;
};

// The internal error of the statements unit with the text (this run has no message texts, so
// only the module and the insert are written).
bool isInternalError(const std::string& messages, const std::string& text) {
    // Module and insert are searched as one string, so the right text reported by another module
    // does not count.
    return messages.find("ZQNPSSTM " + text) != std::string::npos;
}
}  // namespace

TEST_F(MoveAnalysis, TheDataTypesOfAMoveChooseOneService) {
    struct Case {
        Enum_DataType source;
        Enum_DataType target;
        Flags flags;
    };
    // The rows show the precedence: MIX on either side wins over HEX, HEX paired with HEX or CHA
    // takes the hexadecimal service, and the numeric service is for CHA into NUM. The reverse, NUM
    // into CHA, needs none, nor do CHA into NUMC and HEX into NUM.
    const Case cases[] = {
        {TypeMIX, TypeCHA, {"callsMixService"}},  {TypeCHA, TypeMIX, {"callsMixService"}},
        {TypeMIX, TypeHEX, {"callsMixService"}},  {TypeHEX, TypeMIX, {"callsMixService"}},
        {TypeHEX, TypeHEX, {"callsHexService"}},  {TypeHEX, TypeCHA, {"callsHexService"}},
        {TypeCHA, TypeHEX, {"callsHexService"}},  {TypeCHA, TypeNUM, {"callsNumService"}},
        {TypeNUM, TypeCHA, {}},                   {TypeCHA, TypeNUMC, {}},
        {TypeNUM, TypeNUM, {}},                   {TypeCHA, TypeCHA, {}},
        {TypeHEX, TypeNUM, {}},                   {TypeDBCS, TypeDBCS, {}},
    };
    start();
    for (const Case& c : cases) {
        // A fresh application for each row; otherwise the services of earlier rows would still be
        // set and the rows expecting {} would fail.
        Gex_Appl& appl = newApplication();
        StandInSymbol& source = symbol(SymRecordItem, "SOURCE", {c.source, 4, 4, 0});
        StandInSymbol& target = symbol(SymRecordItem, "TARGET", {c.target, 4, 4, 0});
        analyzeItemMove2(statement_, &source, &target);
        EXPECT_EQ(flagsSet(appl), c.flags) << c.source << " into " << c.target;
    }
}

TEST_F(MoveAnalysis, SpecialWordsTellTheApplicationWhatTheyNeed) {
    struct Case {
        const char* source;  // a special word, or an item when it does not begin with QYZ
        const char* target;
        Flags flags;
    };
    // Direction matters. The date and time words call their routine as the source, while QYZDAY as
    // the target sets nothing; the fold service belongs to QYZDESTP, QYZLOC and QYZAPP as targets.
    // The QYZPCB-1 into QYZLOC row shows that the needs of both sides add up.
    const Case cases[] = {
        {"ITEM", "QYZDESTP", {"callsFoldService", "usesQYZDESTP"}},
        {"ITEM", "QYZLOC", {"callsFoldService"}},
        {"ITEM", "QYZAPP", {"callsFoldService"}},
        {"QYZDAY", "ITEM", {"callsQYZDAY"}},
        {"QYZDAYL", "ITEM", {"callsQYZDAYL"}},
        {"QYZDAYLC", "ITEM", {"callsQYZDAYLC"}},
        {"QYZDTE", "ITEM", {"callsQYZDTE"}},
        {"QYZDTEL", "ITEM", {"callsQYZDTEL"}},
        {"QYZDTELC", "ITEM", {"callsQYZDTELC"}},
        {"QYZTIM", "ITEM", {"callsQYZTIM"}},
        {"ITEM", "QYZDAY", {}},
        {"QYZDLPSB", "ITEM", {"usesQYZDLPSB"}},
        {"QYZPCB-3", "ITEM", {"usesQYZDLPCB"}},
        {"QYZPCB-1", "QYZLOC", {"callsFoldService", "usesQYZDLPCB"}},
        {"QYZFRO", "ITEM", {}},
    };
    start();
    auto make = [&](const char* name) -> StandInSymbol& {
        // With start position 0, rfind can match at the beginning only, so this is a prefix test.
        const bool special = std::string(name).rfind("QYZ", 0) == 0;
        // Both sides are CHA, a pair that calls no service by type, so the flags found come from
        // the words alone.
        return symbol(special ? SymSpecialWord : SymRecordItem, name, {TypeCHA, 8});
    };
    for (const Case& c : cases) {
        Gex_Appl& appl = newApplication();
        analyzeItemMove2(statement_, &make(c.source), &make(c.target));
        EXPECT_EQ(flagsSet(appl), c.flags) << c.source << " into " << c.target;
    }
    // A date word's name on an item that is no special word calls no routine.
    Gex_Appl& appl = newApplication();
    analyzeItemMove2(statement_, &symbol(SymRecordItem, "QYZDAY", {TypeCHA, 8}), &make("ITEM"));
    EXPECT_EQ(flagsSet(appl), Flags{});
}

TEST_F(MoveAnalysis, AMoveIntoTheDestinationWordMarksItsRecord) {
    std::vector<Gex_Record*> records = start({{"OUTREC", {{"LINE", 5, 80}}, RecSERIAL}});
    Gex_Record& record = *records[0];
    auto* destination = new Gex_QyzDestWord(&record, "PRINTER");  // deleted with the special words
    analyzeItemMove2(statement_, &symbol(SymRecordItem, "ITEM", {TypeCHA, 8}), destination);
    // The mark goes on the record the destination word was built with, besides the two facts set
    // on the application.
    EXPECT_TRUE(record.usedWithQYZDEST);
    EXPECT_EQ(flagsSet(applInWriting()), (Flags{"callsFoldService", "usesQYZDEST"}));
}

TEST_F(MoveAnalysis, AMoveIntoATableColumnWritesTheTable) {
    start();
    Gex_Table& written = *new Gex_Table(AString("TBL1"));  // deleted with the class list
    Gex_Table& read = *new Gex_Table(AString("TBL2"));
    // Both columns are called CODE and differ in their owner, so the test fails if the table is
    // found by the column's name or if the source's table is marked.
    StandInSymbol& into = symbol(SymTableColumn, "CODE", {TypeCHA, 4}, &written);
    StandInSymbol& from = symbol(SymTableColumn, "CODE", {TypeCHA, 4}, &read);
    analyzeItemMove2(statement_, &from, &into);
    EXPECT_TRUE(written.isWrittenTo);
    EXPECT_FALSE(read.isWrittenTo);
}

TEST_F(MoveAnalysis, WithSpzeroANumericItemSourceCostsANumericTemporary) {
    struct Case {
        const char* what;
        Enum_Symbol kind;
        SymbolShape source;
        Enum_DataType target;
        std::uint32_t count;  // of the source's shape
    };
    // A temporary is expected when the source is a NUM or NUMC item of a record, table, SQL row or
    // working storage and the target is not CHA. Map variables, call parameters, special words and
    // PACK sources cost nothing. A HEX target still costs one, unlike CHA.
    const Case cases[] = {
        {"NUM record item into NUM", SymRecordItem, {TypeNUM, 7, 5, 2}, TypeNUM, 1},
        {"NUM record item into CHA", SymRecordItem, {TypeNUM, 7, 5, 2}, TypeCHA, 0},
        {"NUMC table column into PACK", SymTableColumn, {TypeNUMC, 4, 4, 0}, TypePACK, 1},
        {"NUM SQL row item into BIN", SymSqlRowItem, {TypeNUM, 6, 6, 0}, TypeBIN, 1},
        {"NUM working-storage item into HEX", SymLevel77WorkStor, {TypeNUM, 9, 9, 0}, TypeHEX, 1},
        {"NUM map variable", SymMapVariable, {TypeNUM, 8, 8, 0}, TypeNUM, 0},
        {"NUM call parameter", SymCallParm, {TypeNUM, 3, 1, 2}, TypeNUM, 0},
        {"PACK record item", SymRecordItem, {TypePACK, 4, 7, 0}, TypeNUM, 0},
        {"NUM special word", SymSpecialWord, {TypeNUM, 2, 2, 0}, TypeNUM, 0},
    };
    start({}, true);
    Gex_Table& table = *new Gex_Table(AString("TBL1"));  // deleted with the class list
    for (const Case& c : cases) {
        // The first two rows share the shape 5.2. Without the reset the second would read the 1
        // left by the first, where 0 is expected.
        Gex_TempNumVarsHelper::zeroOutPerStmtCount();
        StandInSymbol& source = symbol(c.kind, "SOURCE", c.source, c.kind == SymTableColumn ? &table : nullptr);
        analyzeItemMove2(statement_, &source, &symbol(SymRecordItem, "TARGET", {c.target, 9, 9, 0}));
        EXPECT_EQ(numericTemporaries(c.source.digits, c.source.decimals), c.count) << c.what;
    }
    // The same move twice in one statement costs two.
    Gex_TempNumVarsHelper::zeroOutPerStmtCount();
    StandInSymbol& item = symbol(SymRecordItem, "N", {TypeNUM, 7, 5, 2});
    StandInSymbol& target = symbol(SymRecordItem, "T", {TypeNUM, 7, 5, 2});
    analyzeItemMove2(statement_, &item, &target);
    analyzeItemMove2(statement_, &item, &target);
    EXPECT_EQ(numericTemporaries(5, 2), 2u);
}

TEST_F(MoveAnalysis, WithoutSpzeroNoMoveCostsANumericTemporary) {
    // SPZERO stays off by the default of start; the move is the one that costs a numeric temporary
    // in the test above.
    start();
    analyzeItemMove2(statement_, &symbol(SymRecordItem, "N", {TypeNUM, 7, 5, 2}),
                     &symbol(SymRecordItem, "T", {TypeNUM, 7, 5, 2}));
    EXPECT_EQ(numericTemporaries(5, 2), 0u);
}

TEST_F(MoveAnalysis, ABinaryTargetShorterThanItsSourceCostsAGeneralTemporary) {
    struct Case {
        const char* what;
        SymbolShape source;
        SymbolShape target;
        std::uint32_t digits, decimals;  // the temporary's shape; 0 digits: none
    };
    // The temporary has one whole digit more than the target and the target's decimals: BIN 4
    // gives 5.0, BIN 4.2 gives 5.2, BIN 6 gives 7.0. It is needed when the source has more whole
    // digits than the target, so 9 into 9 and 7 into 9 take none. A CHA source or a PACK target
    // takes none either. The five shapes expected here differ, which lets the loop look for a
    // count of 1 without clearing the list between rows.
    const Case cases[] = {
        {"NUM 7 into BIN 4", {TypeNUM, 7, 7, 0}, {TypeBIN, 2, 4, 0}, 5, 0},
        {"NUM 7 into BIN 9", {TypeNUM, 7, 7, 0}, {TypeBIN, 4, 9, 0}, 0, 0},
        {"NUM 7.2 into BIN 4.2", {TypeNUM, 9, 7, 2}, {TypeBIN, 4, 4, 2}, 5, 2},
        {"BIN 9 into BIN 3", {TypeBIN, 4, 9, 0}, {TypeBIN, 2, 3, 0}, 4, 0},
        {"PACK 9 into BIN 9", {TypePACK, 5, 9, 0}, {TypeBIN, 4, 9, 0}, 0, 0},
        {"PACF 11 into BIN 6", {TypePACF, 6, 11, 0}, {TypeBIN, 4, 6, 0}, 7, 0},
        {"NUMC 12 into BIN 10", {TypeNUMC, 12, 12, 0}, {TypeBIN, 8, 10, 0}, 11, 0},
        {"CHA 7 into BIN 4", {TypeCHA, 7, 7, 0}, {TypeBIN, 2, 4, 0}, 0, 0},
        {"NUM 7 into PACK 3", {TypeNUM, 7, 7, 0}, {TypePACK, 2, 3, 0}, 0, 0},
    };
    start();
    for (const Case& c : cases) {
        // Temporaries of earlier rows stay in the list, so a row that needs none is checked by an
        // unchanged count and not by an empty list.
        const std::int32_t before = Gex_TempVarsHelper::list.count;
        analyzeItemMove2(statement_, &symbol(SymRecordItem, "SOURCE", c.source),
                         &symbol(SymRecordItem, "TARGET", c.target));
        if (c.digits == 0) {
            EXPECT_EQ(Gex_TempVarsHelper::list.count, before) << c.what;
        } else {
            EXPECT_EQ(generalTemporaries(c.digits, c.decimals), 1u) << c.what;
        }
    }
}

TEST_F(MoveAnalysis, ARecordIntoARecordMovesTheNamesakesOnly) {
    // A (NUM 7) into A (BIN of 4 digits): a general temporary of 5 digits. B (CHA) into B (NUM):
    // the numeric service. The fillers (CHA into HEX) and C, which the target lacks, are not
    // moved: no hexadecimal service.
    std::vector<Gex_Record*> records = start({
        {"FROMREC", {{"A", 5, 7, TypeNUM}, {"*", 5, 1, TypeCHA}, {"B", 5, 3, TypeCHA}, {"C", 5, 2, TypeCHA}}},
        {"INTOREC", {{"*", 5, 1, TypeHEX}, {"B", 5, 3, TypeNUM}, {"A", 5, 2, TypeBIN}, {"D", 5, 2, TypeHEX}}},
    });
    const Stmt_SimpleOperand source = operand(records[0]);
    const Stmt_SimpleOperand target = operand(records[1]);
    // The target comes before the source here, the reverse of analyzeItemMove2.
    analyzeContainerMove2(statement_, target, source);
    EXPECT_EQ(flagsSet(applInWriting()), Flags{"callsNumService"});
    EXPECT_EQ(generalTemporaries(5, 0), 1u);
    // One entry in the whole list shows that no other pair of fields asked for a temporary.
    EXPECT_EQ(Gex_TempVarsHelper::list.count, 1);
}

TEST_F(MoveAnalysis, ARecordAndAnItemMoveAsOneItemMove) {
    std::vector<Gex_Record*> records = start({{"REC1", {{"A", 5, 4, TypeCHA}}}});
    Gex_Record& record = *records[0];  // a record moves as a CHA item
    // With the record taken as CHA, this is CHA into HEX, the pair that calls the hexadecimal
    // service.
    analyzeContainerMove2(statement_, operand(&symbol(SymRecordItem, "H", {TypeHEX, 4})), operand(&record));
    EXPECT_EQ(flagsSet(applInWriting()), Flags{"callsHexService"});
    // Without a new application callsHexService would still be set from the move above.
    Gex_Appl& appl = newApplication();
    analyzeContainerMove2(statement_, operand(&record), operand(&symbol(SymSpecialWord, "QYZDTE", {TypeCHA, 8})));
    EXPECT_EQ(flagsSet(appl), Flags{"callsQYZDTE"});
}

TEST_F(MoveAnalysis, MovesOfWhatIsNotThereEndTheRun) {
    start();
    StandInSymbol& item = symbol(SymRecordItem, "ITEM", {TypeCHA, 4});
    // Containers the model does not know as records or maps.
    StandInSymbol& record = symbol(SymRecord, "RECA");
    StandInSymbol& map = symbol(SymMap, "MAPA");
    std::string raw = severe([&] { analyzeContainerMove2(statement_, operand(&map), operand(&record)); });
    EXPECT_TRUE(isInternalError(raw, "Invalid type for a container to container assignment")) << raw;
    raw = severe([&] { analyzeContainerMove2(statement_, operand(&item), operand(nullptr)); });
    EXPECT_TRUE(isInternalError(raw, "The operand UNRESOLVED was not resolved")) << raw;
    // The item move takes symbols and not operands, so it has no name to report and its text is a
    // general one.
    raw = severe([&] { analyzeItemMove2(statement_, &item, nullptr); });
    EXPECT_TRUE(isInternalError(raw, "A move without a resolved source or target")) << raw;
}

namespace {
// A fixture of its own because maps need the layouts of MapRun, while MoveAnalysis stands on
// RecordRun.
class MapMoveAnalysis : public MapRun {
protected:
    // Describes a field of 5 positions that carries a named variable. The callers give each field
    // of a map its own row.
    static FieldSpec variableField(std::uint16_t row, const std::string& name, bool numeric) {
        FieldSpec field;
        field.row = row;
        field.length = 5;
        field.flags1 = 0x01;
        // This bit makes the variable NUM and its absence CHA, as the two ASSERT lines of the test
        // confirm.
        field.flags2 = numeric ? 0x80 : 0;
        field.withVariable = true;
        field.variable.name = name;
        return field;
    }
    StandInStatement statement_;
};
}  // namespace

TEST_F(MapMoveAnalysis, AMapIntoAMapMovesTheVariablesOfTheSameName) {
    // X (CHA) has no namesake; Y (CHA) into Y (NUM) calls the numeric service.
    MapSpec from;
    from.name = "FROMMAP";
    from.fields = {variableField(1, "X", false), variableField(2, "Y", false)};
    MapSpec into;
    into.name = "INTOMAP";
    into.fields = {variableField(1, "Y", true), variableField(2, "Z", false)};
    // The definitions and the control record are laid out before start; the maps are then built
    // from the numbers returned here.
    const std::uint32_t fromDefinition = map(from);
    const std::uint32_t intoDefinition = map(into);
    const std::uint32_t control = addControl();
    start();
    taskSet.ctl = control;
    Gex_Map& source = *new Gex_Map(fromDefinition);  // deleted with the maps of the run
    Gex_Map& target = *new Gex_Map(intoDefinition);
    // Checks the set-up first: if both Y were of one type, the numeric service would not be due
    // and the failure below would point at the wrong code.
    ASSERT_EQ(target.findMapVariable("Y")->dataType(), TypeNUM);
    ASSERT_EQ(source.findMapVariable("Y")->dataType(), TypeCHA);
    ApplicationInWriting application;
    Gex_Appl& appl = application.make("APPL1");

    Stmt_SimpleOperand sourceOperand, targetOperand;
    // The symbol alone is filled in; kind and name keep their defaults, so this container move has
    // to work from the resolved symbols.
    sourceOperand.symbol = &source;
    targetOperand.symbol = &target;
    analyzeContainerMove2(statement_, targetOperand, sourceOperand);
    EXPECT_TRUE(appl.callsNumService);
    EXPECT_FALSE(appl.callsHexService || appl.callsMixService);
}
