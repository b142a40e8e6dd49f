// Lookups by 4GL name and the COBOL references of symbols, over small stand-ins for the
// records, items, maps, map variables and tables of the model.
#include <deque>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/task_set.h"
#include "model/application.h"
#include "model/base.h"
#include "model/literals.h"
#include "services/condition.h"
#include "services/files.h"
#include "services/module.h"
#include "tests/support/message_capture.h"
#include "tests/support/run_context.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"

namespace {
// An application with the two map-group names the map lookups compare against.
class TestAppl : public Gex_Appl {
public:
    TestAppl(const char* mapGroup, const char* helpGroup)
        : Gex_Appl("APPL"), mapGroupName(mapGroup), helpGroupName(helpGroup) {}
    AString mapGroupName;
    AString helpGroupName;
};

// Any symbol of the model: its kind, names and owner, and the facts a map or a record holds.
class TestSymbol : public Gex_Symbol {
public:
    TestSymbol(Enum_Symbol kind, const char* name, const TestSymbol* owner = nullptr, const char* generated = nullptr)
        : kind_(kind), name_(name), generated_(generated ? generated : name), owner_(owner) {}

    Enum_Symbol symbolType() const override { return kind_; }
    const AString& gexName() const override { return name_; }
    const AString& genName() const override { return generated_; }
    ABoolean wasAliased() const override { return !(name_ == generated_); }
    Gex_Symbol* owner() const override { return const_cast<TestSymbol*>(owner_); }
    std::uint32_t totalOccurs() const override { return occurs_; }
    ABoolean isRecordItemFlag() const override { return inOccurringGroup_; }
    AString buildGexFullName() const override {
        return owner_ ? owner_->gexName() + "." + gexName() : gexName();
    }
    AString buildGenFullName() const override {
        return owner_ ? genName() + " OF " + owner_->genName() : genName();
    }

    // As a map.
    Gex_Symbol* variableInScope(const AString& name) const override {
        for (Gex_Symbol* variable : variables_)
            if (variable->gexName() == name) return variable;
        return nullptr;
    }
    ABoolean isInMapGroupOf(const Gex_Appl& appl) const override {
        return grpName_ == static_cast<const TestAppl&>(appl).mapGroupName;
    }
    ABoolean isInHelpGroupOf(const Gex_Appl& appl) const override {
        return grpName_ == static_cast<const TestAppl&>(appl).helpGroupName;
    }
    ABoolean hasHeaderByte() const override { return headerByte_ != 0; }
    // As a record.
    ABoolean isInApplScope() const override { return inApplScope_; }
    const Gex_Symbol* numberOfOccurrencesItem() const override { return numOccursItem_; }

    Enum_Symbol kind_;
    AString name_;
    AString generated_;
    const TestSymbol* owner_;
    std::uint32_t occurs_ = 1;
    ABoolean inOccurringGroup_ = false;
    AString grpName_;
    unsigned char headerByte_ = 1;
    std::vector<Gex_Symbol*> variables_;
    ABoolean inApplScope_ = false;
    const TestSymbol* numOccursItem_ = nullptr;
};

class SymbolReferences : public ::testing::Test {
protected:
    void SetUp() override { Condition::setup(messages_.handle()); }
    TestSymbol& make(Enum_Symbol kind, const char* name, const TestSymbol* owner = nullptr,
                     const char* generated = nullptr) {
        TestSymbol& symbol = symbols_.emplace_back(kind, name, owner, generated);
        symbol.genFullName_ = symbol.buildGenFullName();
        return symbol;
    }
    TestSymbol& map(const char* name, const char* group) {
        TestSymbol& symbol = make(SymMap, name);
        symbol.grpName_ = group;
        return symbol;
    }
    TestSymbol& variable(TestSymbol& owningMap, const char* name) {
        TestSymbol& symbol = make(SymMapVariable, name, &owningMap);
        owningMap.variables_.push_back(&symbol);
        return symbol;
    }
    void application(const char* mapGroup, const char* helpGroup) {
        taskSet.lastAppl = new TestAppl(mapGroup, helpGroup);  // deleted with the run's objects
    }
    std::deque<TestSymbol> symbols_;
    MessageCapture messages_;
    RunContext run_;
};
}  // namespace

TEST_F(SymbolReferences, QualSymIndexGivesArraysAndTableColumnsTheSubscriptOne) {
    TestSymbol& payrec = make(SymRecord, "PAYREC");
    TestSymbol& amount = make(SymRecordItem, "AMOUNT", &payrec);
    TestSymbol& amounts = make(SymRecordItem, "AMOUNTS", &payrec);
    amounts.occurs_ = 5;
    TestSymbol& table = make(SymTable, "TAB1");
    TestSymbol& column = make(SymTableColumn, "COL1", &table);
    TestSymbol& idx = make(SymRecordItem, "IDX", &payrec);

    EXPECT_EQ(amount.qualSymIndex(nullptr), "AMOUNT OF PAYREC");
    EXPECT_EQ(amounts.qualSymIndex(nullptr), "AMOUNTS OF PAYREC (1)");
    EXPECT_EQ(column.qualSymIndex(nullptr), "COL1 OF TAB1 (1)");
    EXPECT_EQ(amounts.qualSymIndex(&idx), "AMOUNTS OF PAYREC (IDX OF PAYREC)");
    // Every default subscript is the one numeric literal "1".
    EXPECT_EQ(Gex_LitNumeric::list_pAll.count, 1);
}

TEST_F(SymbolReferences, DefaultSubscript) {
    TestSymbol& scalar = make(SymRecordItem, "A");
    TestSymbol& array = make(SymRecordItem, "B");
    array.occurs_ = 3;
    TestSymbol& column = make(SymTableColumn, "C");
    const Gex_Symbol* given = &scalar;

    const Gex_Symbol* subscript = nullptr;
    scalar.defaultSubscript(subscript, true);
    EXPECT_EQ(subscript, nullptr);
    array.defaultSubscript(subscript, false);
    EXPECT_EQ(subscript, nullptr);
    column.defaultSubscript(subscript, false);
    ASSERT_NE(subscript, nullptr);
    EXPECT_EQ(subscript->genFullName(), "1");
    const Gex_Symbol* one = subscript;
    subscript = nullptr;
    array.defaultSubscript(subscript, true);
    EXPECT_EQ(subscript, one);
    subscript = given;
    column.defaultSubscript(subscript, true);
    EXPECT_EQ(subscript, given);
}

TEST_F(SymbolReferences, QualMapInternal) {
    TestSymbol& map01 = map("MAP01", "GRP");
    TestSymbol& custno = variable(map01, "CUSTNO");
    TestSymbol& lines = variable(map01, "LINES");
    lines.occurs_ = 4;
    EXPECT_EQ(custno.qualMapInternal(Gex_LitNumeric::create("3")), "CUSTNO OF QYZIMAP-MAP01(3)");
    EXPECT_EQ(custno.qualMapInternal(nullptr), "CUSTNO OF QYZIMAP-MAP01");
    EXPECT_EQ(lines.qualMapInternal(nullptr), "LINES OF QYZIMAP-MAP01(1)");
}

TEST_F(SymbolReferences, QualSqlIndicator) {
    TestSymbol& payrec = make(SymRecord, "PAYREC");
    TestSymbol& amount = make(SymSqlRowItem, "AMOUNT", &payrec);
    amount.occurs_ = 5;  // no default subscript here
    TestSymbol& idx = make(SymSpecialWord, "IDX");
    EXPECT_EQ(amount.qualSQLIndicator(nullptr), "AMOUNT OF QYZSQL-PAYREC-I");
    EXPECT_EQ(amount.qualSQLIndicator(&idx), "AMOUNT OF QYZSQL-PAYREC-I(IDX)");
}

TEST_F(SymbolReferences, ReferencesUseGeneratedNames) {
    TestSymbol& record = make(SymRecord, "DATE", nullptr, "QYZR-DATE");
    TestSymbol& item = make(SymSqlRowItem, "COUNT", &record, "QYZI-1");
    EXPECT_EQ(item.qualSQLIndicator(nullptr), "QYZI-1 OF QYZSQL-QYZR-DATE-I");
    EXPECT_EQ(item.qualSymIndex(nullptr), "QYZI-1 OF QYZR-DATE");
}

TEST_F(SymbolReferences, ParmSymIndexLinesUpBothKeywords) {
    TestSymbol& payrec = make(SymRecord, "PAYREC");
    TestSymbol& amounts = make(SymRecordItem, "AMOUNTS", &payrec);
    amounts.occurs_ = 5;  // no default subscript here
    TestSymbol& idx = make(SymSpecialWord, "IDX");
    EXPECT_EQ(Gex_LitStringSBCS::create("ABC")->parmSymIndex(nullptr), "BY CONTENT   \"ABC\"");
    EXPECT_EQ(Gex_LitNumeric::create("12")->parmSymIndex(nullptr), "BY REFERENCE 12");
    EXPECT_EQ(amounts.parmSymIndex(nullptr), "BY REFERENCE AMOUNTS OF PAYREC");
    EXPECT_EQ(amounts.parmSymIndex(&idx), "BY REFERENCE AMOUNTS OF PAYREC (IDX)");
}

TEST_F(SymbolReferences, GenLengthOf) {
    TestSymbol& payrec = make(SymRecord, "PAYREC");
    TestSymbol& amount = make(SymRecordItem, "AMOUNT", &payrec);
    TestSymbol& amounts = make(SymRecordItem, "AMOUNTS", &payrec);
    amounts.occurs_ = 5;
    EXPECT_EQ(amount.genLengthOf(nullptr), "LENGTH OF AMOUNT OF PAYREC");
    EXPECT_EQ(amounts.genLengthOf(nullptr), "LENGTH OF AMOUNTS OF PAYREC (1)");
    EXPECT_EQ(Gex_LitStringSBCS::create("ABC")->genLengthOf(nullptr), "3");
}

TEST_F(SymbolReferences, GetOccurs) {
    TestSymbol& record = make(SymRecord, "PAYREC", nullptr, "QYZR-1");
    TestSymbol& count = make(SymRecordItem, "COUNT", &record, "QYZI-1");
    record.numOccursItem_ = &count;
    TestSymbol& line = make(SymRecordItem, "LINE", &record);
    line.occurs_ = 20;
    line.inOccurringGroup_ = true;
    TestSymbol& outside = make(SymRecordItem, "TOTAL", &record);
    outside.occurs_ = 3;
    TestSymbol& level77 = make(SymLevel77Other, "KEEP", &record);
    level77.occurs_ = 2;
    level77.inOccurringGroup_ = true;
    TestSymbol& plain = make(SymRecord, "OTHER");
    TestSymbol& fixedLine = make(SymRecordItem, "FIXED", &plain);
    fixedLine.occurs_ = 7;
    fixedLine.inOccurringGroup_ = true;
    TestSymbol& table = make(SymTable, "TAB1");
    TestSymbol& column = make(SymTableColumn, "COL1", &table);

    struct Case { const TestSymbol* symbol; ABoolean variable; const char* expected; };
    const Case cases[] = {
        {&count, true, "1"},
        {&line, true, "QYZI-1 OF QYZR-1"},
        {&line, false, "20"},
        {&outside, true, "3"},
        {&level77, true, "2"},
        {&fixedLine, true, "7"},
        {&column, false, "QYZTBL-TAB1-COUNT"},
        {&column, true, "QYZTBL-TAB1-COUNT"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.symbol->getOccurs(c.variable), c.expected) << c.symbol->gexName() << " " << int(c.variable);
    for (Enum_Symbol kind : {SymLevel77WorkStor, SymHdbSegmentItem, SymSqlRowItem}) {
        line.kind_ = kind;
        EXPECT_EQ(line.getOccurs(true), "QYZI-1 OF QYZR-1") << kind;
    }
}

TEST_F(SymbolReferences, MissingOwnerIsASevereInternalError) {
    TestSymbol& orphan = make(SymMapVariable, "LOST");
    EXPECT_THROW(orphan.qualMapInternal(nullptr), CndSevereError);
    EXPECT_THROW(orphan.qualSQLIndicator(nullptr), CndSevereError);
    EXPECT_EQ(Condition::returnCode, 12);
}

TEST_F(SymbolReferences, QualifiedNamesIgnoreMaskAndScope) {
    TestSymbol& rec = make(SymRecord, "REC");
    TestSymbol& item = make(SymRecordItem, "ITEM", &rec);
    TestSymbol& other = make(SymRecord, "OTHER");
    EXPECT_EQ(Gex_Symbol::find("REC.ITEM", SymSpecialWord, nullptr), &item);
    EXPECT_EQ(Gex_Symbol::find("REC.ITEM", SymSpecialWord, &other), &item);
    EXPECT_EQ(Gex_Symbol::find("REC.NONE", 0xFFFFFFFF, nullptr), nullptr);
}

TEST_F(SymbolReferences, RecordItemsNeedTheirRecordInScopeOrTheRecordAsScope) {
    TestSymbol& inScope = make(SymRecord, "MINE");
    inScope.inApplScope_ = true;
    TestSymbol& elsewhere = make(SymRecord, "THEIRS");
    const std::uint32_t allItems = SymLevel77WorkStor | SymLevel77Other | SymRecordItem | SymHdbSegmentItem |
                                   SymSqlRowItem | SymCallParm;
    struct Case { Enum_Symbol kind; const char* name; };
    const Case cases[] = {{SymLevel77WorkStor, "W"}, {SymRecordItem, "X"}, {SymHdbSegmentItem, "S"},
                          {SymSqlRowItem, "Q"}};
    for (const Case& c : cases) {
        TestSymbol& hidden = make(c.kind, c.name, &elsewhere);
        EXPECT_EQ(Gex_Symbol::find(c.name, allItems, nullptr), nullptr) << c.kind;
        EXPECT_EQ(Gex_Symbol::find(c.name, allItems, &elsewhere), &hidden) << c.kind;
    }
    TestSymbol& visible = make(SymRecordItem, "Y", &inScope);
    EXPECT_EQ(Gex_Symbol::find("Y", allItems, nullptr), &visible);
    TestSymbol& level77 = make(SymLevel77Other, "Z", &elsewhere);
    EXPECT_EQ(Gex_Symbol::find("Z", allItems, nullptr), &level77);
    TestSymbol& parm = make(SymCallParm, "P");
    EXPECT_EQ(Gex_Symbol::find("P", allItems, nullptr), &parm);
}

TEST_F(SymbolReferences, GlobalSearchTakesTheFirstSymbolOfAMatchingKind) {
    TestSymbol& record = make(SymRecord, "UPDATE");
    TestSymbol& process = make(SymProcess, "UPDATE");
    EXPECT_EQ(Gex_Symbol::find("UPDATE", SymProcess, nullptr), &process);
    EXPECT_EQ(Gex_Symbol::find("UPDATE", SymProcess | SymRecord, nullptr), &record);
    EXPECT_EQ(Gex_Symbol::find("UPDATE", SymFile, nullptr), nullptr);
    EXPECT_EQ(Gex_Symbol::find("update", SymRecord, nullptr), nullptr);  // byte for byte
}

TEST_F(SymbolReferences, ScopeFirstThenGlobalSearch) {
    TestSymbol& rec = make(SymRecord, "REC");
    rec.inApplScope_ = true;
    TestSymbol& word = make(SymSpecialWord, "EZEWORD");
    TestSymbol& item = make(SymRecordItem, "EZEWORD", &rec);
    TestSymbol& unrelated = make(SymRecord, "NOITEMS");
    // The scope finds the item whatever the mask; without it the mask decides.
    EXPECT_EQ(Gex_Symbol::find("EZEWORD", SymSpecialWord, &rec), &item);
    EXPECT_EQ(Gex_Symbol::find("EZEWORD", SymSpecialWord, nullptr), &word);
    EXPECT_EQ(Gex_Symbol::find("EZEWORD", SymSpecialWord, &unrelated), &word);
}

TEST_F(SymbolReferences, MapsOfTheApplicationsMapGroup) {
    application("GROUPB", "HELP");
    TestSymbol& inA = map("MAP01", "GROUPA");
    TestSymbol& inB = map("MAP01", "GROUPB");
    EXPECT_EQ(Gex_Symbol::find("MAP01", SymMap, nullptr), &inB);
    static_cast<TestAppl*>(taskSet.lastAppl)->mapGroupName = "GROUPA";
    EXPECT_EQ(Gex_Symbol::find("MAP01", SymMap, nullptr), &inA);
    // With no application in view no map is found.
    taskSet.lastAppl = nullptr;
    EXPECT_EQ(Gex_Symbol::find("MAP01", SymMap, nullptr), nullptr);
}

TEST_F(SymbolReferences, MapVariables) {
    application("GRP", "HELP");
    TestSymbol& map01 = map("MAP01", "GRP");
    TestSymbol& hiddenMap = map("MAP02", "GRP");
    hiddenMap.headerByte_ = 0;
    TestSymbol& custno = variable(map01, "CUSTNO");
    TestSymbol& name2 = variable(hiddenMap, "NAME");
    TestSymbol& word = make(SymSpecialWord, "NAME");
    TestSymbol& amount = make(SymSpecialWord, "AMOUNT");

    // A map scope finds its variables whatever the mask; a name it lacks goes to the global search.
    EXPECT_EQ(Gex_Symbol::find("CUSTNO", SymSpecialWord, &map01), &custno);
    EXPECT_EQ(Gex_Symbol::find("AMOUNT", SymSpecialWord, &map01), &amount);
    EXPECT_EQ(Gex_Symbol::find("NAME", SymSpecialWord, &hiddenMap), &name2);
    // Without a scope a variable is found only when its map's header byte is set.
    EXPECT_EQ(Gex_Symbol::find("CUSTNO", SymMapVariable, nullptr), &custno);
    EXPECT_EQ(Gex_Symbol::find("NAME", SymMapVariable, nullptr), nullptr);
    EXPECT_EQ(Gex_Symbol::find("NAME", SymMapVariable | SymSpecialWord, nullptr), &word);
}

TEST_F(SymbolReferences, VariablesOfTheHelpGroupAreHiddenFromQualifiedNames) {
    application("GRP", "HELP");
    TestSymbol& helpMap = map("MAP01", "HELP");
    TestSymbol& helpVariable = variable(helpMap, "FIELD");
    TestSymbol& ownMap = map("MAP01", "GRP");
    TestSymbol& ownVariable = variable(ownMap, "FIELD");
    EXPECT_EQ(Gex_Symbol::findByFullName("MAP01.FIELD"), &ownVariable);
    // The application's help group is its own map group: nothing is hidden.
    static_cast<TestAppl*>(taskSet.lastAppl)->helpGroupName = "GRP";
    helpMap.grpName_ = "GRP";
    EXPECT_EQ(Gex_Symbol::findByFullName("MAP01.FIELD"), &helpVariable);
    EXPECT_EQ(Gex_Symbol::findByFullName("MAP01"), &helpMap);
    EXPECT_EQ(Gex_Symbol::findByFullName("MAP09.FIELD"), nullptr);
}

TEST_F(SymbolReferences, FindInScope) {
    TestSymbol& rec = make(SymRecord, "REC");
    TestSymbol& item = make(SymRecordItem, "ITEM", &rec);
    TestSymbol& parm = make(SymCallParm, "PARM");
    TestSymbol& map01 = map("MAP01", "GRP");
    TestSymbol& field = variable(map01, "FIELD");
    struct Case { const char* name; const Gex_Symbol* scope; const Gex_Symbol* expected; };
    const Case cases[] = {
        {"REC.ITEM", &map01, &item}, {"PARM", nullptr, &parm},  {"ITEM", nullptr, nullptr},
        {"ITEM", &rec, &item},       {"PARM", &rec, &parm},     {"FIELD", &map01, &field},
        {"PARM", &map01, &parm},     {"ITEM", &map01, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Gex_Symbol::findInScope(c.name, c.scope), c.expected)
            << c.name << " in " << (c.scope ? c.scope->gexName().str() : "-");
}

TEST_F(SymbolReferences, QualSymIndexTracesAtLevelFour) {
    TempDir dir;
    std::string path = dir / "run.trc";
    TestSymbol& payrec = make(SymRecord, "PAYREC");
    TestSymbol& amount = make(SymRecordItem, "AMOUNT", &payrec);
    Module("ZQNTSTRC", "T1", kOtherUnits).start(AString(path), 4);
    amount.qualSymIndex(nullptr);
    Module::traceLevel = 3;
    amount.qualSymIndex(nullptr);
    const std::vector<std::string> expected = {"qualSymIndex for type (8192)", "qualSymIndex returns (AMOUNT OF PAYREC)"};
    EXPECT_EQ(traceLines(path, "<MBSYM-A7>"), expected);
}
