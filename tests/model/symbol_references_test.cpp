// Lookups by 4GL name and the COBOL references of symbols, over small stand-ins for the
// records, items, maps, map variables and tables of the model.
#include <deque>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/application.h"
#include "model/base.h"
#include "model/literals.h"
#include "services/condition.h"
#include "services/files.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/task_set.h"
#include "tests/support/analysis_stand_ins.h"
#include "tests/support/message_capture.h"
#include "tests/support/run_context.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"

namespace {

// The tests build small symbols with make(), map() and variable(), link them by owner, and then
// ask Gex_Symbol for a lookup or a COBOL reference. Symbols start outside the application, so a
// record item is hidden from unscoped searches until its record is put inside. Map lookups also
// depend on the application in view, which application() sets through taskSet.lastAppl.
class SymbolReferences : public ::testing::Test {
protected:
    void SetUp() override { Condition::setup(messages_.handle()); }
    // A symbol outside the application (a test puts a record into it), of no data shape.
    StandInSymbol& make(Enum_Symbol kind, const char* name, const StandInSymbol* owner = nullptr,
                        const char* generated = nullptr) {
        // The order of creation matters: where several symbols match, the global search answers
        // the one made first.
        StandInSymbol& symbol = symbols_.emplace_back(kind, name, owner, SymbolShape{TypeCHA, 0}).inApplication(false);
        // Without a generated name the references show the 4GL name, which is what most tests here
        // expect.
        if (generated) symbol.generatedAs(generated);
        return symbol;
    }
    StandInSymbol& map(const char* name, const char* group) { return make(SymMap, name).inGroup(group); }
    StandInSymbol& variable(StandInSymbol& owningMap, const char* name) {
        StandInSymbol& symbol = make(SymMapVariable, name, &owningMap);
        // The link is needed in both directions: the owner given to make() supplies the qualifier
        // of a reference, while this entry lets a search with the map as scope find the variable.
        owningMap.addVariable(symbol);
        return symbol;
    }
    // The application with the two map-group names the map lookups compare against.
    void application(const char* mapGroup, const char* helpGroup) {
        auto* appl = new Gex_Appl("APPL");  // deleted with the run's objects
        appl->mapGroupName = mapGroup;
        appl->helpGroupName = helpGroup;
        taskSet.lastAppl = appl;
    }
    // A deque keeps references to its elements valid when more are added at the end. The tests
    // hold such references, and symbols point to their owners, so a vector that reallocates would
    // break both.
    std::deque<StandInSymbol> symbols_;
    MessageCapture messages_;
    // Declared last and so destroyed first, while the symbols and the message capture still exist.
    RunContext run_;
};
}  // namespace

TEST_F(SymbolReferences, QualSymIndexGivesArraysAndTableColumnsTheSubscriptOne) {
    StandInSymbol& payrec = make(SymRecord, "PAYREC");
    StandInSymbol& amount = make(SymRecordItem, "AMOUNT", &payrec);
    StandInSymbol& amounts = make(SymRecordItem, "AMOUNTS", &payrec);
    amounts.array(5);
    StandInSymbol& table = make(SymTable, "TAB1");
    StandInSymbol& column = make(SymTableColumn, "COL1", &table);
    StandInSymbol& idx = make(SymRecordItem, "IDX", &payrec);

    EXPECT_EQ(amount.qualSymIndex(nullptr), "AMOUNT OF PAYREC");
    EXPECT_EQ(amounts.qualSymIndex(nullptr), "AMOUNTS OF PAYREC (1)");
    // The column was never made an array. Its kind alone brings the subscript, since a table
    // column repeats once for each row.
    EXPECT_EQ(column.qualSymIndex(nullptr), "COL1 OF TAB1 (1)");
    // A subscript that is passed in replaces the default and is written with its own qualifier.
    EXPECT_EQ(amounts.qualSymIndex(&idx), "AMOUNTS OF PAYREC (IDX OF PAYREC)");
    // Every default subscript is the one numeric literal "1".
    EXPECT_EQ(Gex_LitNumeric::list_pAll.count, 1);
}

TEST_F(SymbolReferences, DefaultSubscript) {
    StandInSymbol& scalar = make(SymRecordItem, "A");
    StandInSymbol& array = make(SymRecordItem, "B");
    array.array(3);
    StandInSymbol& column = make(SymTableColumn, "C");
    const Gex_Symbol* given = &scalar;

    const Gex_Symbol* subscript = nullptr;
    // The flag says whether arrays get the default subscript as well. A scalar gets none even with
    // true, an array gets one only with true, and a table column gets one in either case.
    scalar.defaultSubscript(subscript, true);
    EXPECT_EQ(subscript, nullptr);
    array.defaultSubscript(subscript, false);
    EXPECT_EQ(subscript, nullptr);
    column.defaultSubscript(subscript, false);
    ASSERT_NE(subscript, nullptr);
    EXPECT_EQ(subscript->genFullName(), "1");
    // Kept to show that the array below receives the same literal object and not a second "1".
    const Gex_Symbol* one = subscript;
    subscript = nullptr;
    array.defaultSubscript(subscript, true);
    EXPECT_EQ(subscript, one);
    // A subscript that is already set must survive the call, even for a column, which would
    // otherwise get the default.
    subscript = given;
    column.defaultSubscript(subscript, true);
    EXPECT_EQ(subscript, given);
}

TEST_F(SymbolReferences, QualMapInternal) {
    StandInSymbol& map01 = map("MAP01", "GRP");
    StandInSymbol& custno = variable(map01, "CUSTNO");
    StandInSymbol& lines = variable(map01, "LINES");
    lines.array(4);
    // CUSTNO is no array, yet a subscript that is passed in is written all the same. Unlike in
    // qualSymIndex, no space stands before the parenthesis.
    EXPECT_EQ(custno.qualMapInternal(Gex_LitNumeric::create("3")), "CUSTNO OF QYZIMAP-MAP01(3)");
    EXPECT_EQ(custno.qualMapInternal(nullptr), "CUSTNO OF QYZIMAP-MAP01");
    // With no subscript given, only the array falls back to 1.
    EXPECT_EQ(lines.qualMapInternal(nullptr), "LINES OF QYZIMAP-MAP01(1)");
}

TEST_F(SymbolReferences, QualSqlIndicator) {
    StandInSymbol& payrec = make(SymRecord, "PAYREC");
    StandInSymbol& amount = make(SymSqlRowItem, "AMOUNT", &payrec);
    amount.array(5);  // no default subscript here
    StandInSymbol& idx = make(SymSpecialWord, "IDX");
    // The qualifier is the owner's name between QYZSQL- and -I, so the indicator has the item's
    // name but belongs to a different structure than the item.
    EXPECT_EQ(amount.qualSQLIndicator(nullptr), "AMOUNT OF QYZSQL-PAYREC-I");
    // IDX has no owner, so it appears in the parentheses without a qualifier.
    EXPECT_EQ(amount.qualSQLIndicator(&idx), "AMOUNT OF QYZSQL-PAYREC-I(IDX)");
}

TEST_F(SymbolReferences, ReferencesUseGeneratedNames) {
    StandInSymbol& record = make(SymRecord, "DATE", nullptr, "QYZR-DATE");
    StandInSymbol& item = make(SymSqlRowItem, "COUNT", &record, "QYZI-1");
    // Both halves switch to generated names. The owner's is placed inside the indicator
    // structure's name, giving QYZSQL-, then QYZR-DATE, then -I.
    EXPECT_EQ(item.qualSQLIndicator(nullptr), "QYZI-1 OF QYZSQL-QYZR-DATE-I");
    EXPECT_EQ(item.qualSymIndex(nullptr), "QYZI-1 OF QYZR-DATE");
}

TEST_F(SymbolReferences, ParmSymIndexLinesUpBothKeywords) {
    StandInSymbol& payrec = make(SymRecord, "PAYREC");
    StandInSymbol& amounts = make(SymRecordItem, "AMOUNTS", &payrec);
    amounts.array(5);  // no default subscript here
    StandInSymbol& idx = make(SymSpecialWord, "IDX");
    // BY CONTENT has 10 characters and gets three spaces, BY REFERENCE has 12 and gets one, so the
    // operand starts after 13 characters in both cases. The string literal goes by content, the
    // numeric literal by reference.
    EXPECT_EQ(Gex_LitStringSBCS::create("ABC")->parmSymIndex(nullptr), "BY CONTENT   \"ABC\"");
    EXPECT_EQ(Gex_LitNumeric::create("12")->parmSymIndex(nullptr), "BY REFERENCE 12");
    EXPECT_EQ(amounts.parmSymIndex(nullptr), "BY REFERENCE AMOUNTS OF PAYREC");
    EXPECT_EQ(amounts.parmSymIndex(&idx), "BY REFERENCE AMOUNTS OF PAYREC (IDX)");
}

TEST_F(SymbolReferences, GenLengthOf) {
    StandInSymbol& payrec = make(SymRecord, "PAYREC");
    StandInSymbol& amount = make(SymRecordItem, "AMOUNT", &payrec);
    StandInSymbol& amounts = make(SymRecordItem, "AMOUNTS", &payrec);
    amounts.array(5);
    EXPECT_EQ(amount.genLengthOf(nullptr), "LENGTH OF AMOUNT OF PAYREC");
    // Here the array does get the default subscript, so the length is that of one element and not
    // of all five.
    EXPECT_EQ(amounts.genLengthOf(nullptr), "LENGTH OF AMOUNTS OF PAYREC (1)");
    // For a string literal the answer is the number of its characters and not a LENGTH OF phrase.
    EXPECT_EQ(Gex_LitStringSBCS::create("ABC")->genLengthOf(nullptr), "3");
}

TEST_F(SymbolReferences, GetOccurs) {
    StandInSymbol& record = make(SymRecord, "PAYREC", nullptr, "QYZR-1");
    StandInSymbol& count = make(SymRecordItem, "COUNT", &record, "QYZI-1");
    // Gives the record a variable number of occurrences, with COUNT holding the current number.
    record.occurrencesCountedBy(count);
    StandInSymbol& line = make(SymRecordItem, "LINE", &record);
    line.array(20);
    line.inOccurringGroup();
    StandInSymbol& outside = make(SymRecordItem, "TOTAL", &record);
    outside.array(3);
    StandInSymbol& level77 = make(SymLevel77Other, "KEEP", &record);
    level77.array(2);
    // Set up just like LINE except for its kind, so the differing answer below can only come from
    // SymLevel77Other.
    level77.inOccurringGroup();
    StandInSymbol& plain = make(SymRecord, "OTHER");
    StandInSymbol& fixedLine = make(SymRecordItem, "FIXED", &plain);
    fixedLine.array(7);
    fixedLine.inOccurringGroup();
    StandInSymbol& table = make(SymTable, "TAB1");
    StandInSymbol& column = make(SymTableColumn, "COL1", &table);

    struct Case { const StandInSymbol* symbol; ABoolean variable; const char* expected; };
    // The counter is used only when the caller asks for the variable form, the item lies in the
    // occurring group, its record has a counter and its kind allows it. LINE meets all four and
    // gives the COUNT reference. With false it gives its fixed 20, TOTAL is outside the group,
    // KEEP has the wrong kind, and FIXED has a record without a counter. A non-array counts as 1,
    // and a column names its table's count whatever the flag.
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
    // The same item is given other kinds in turn, which shows that these three follow the counter
    // just as a record item does.
    for (Enum_Symbol kind : {SymLevel77WorkStor, SymHdbSegmentItem, SymSqlRowItem}) {
        line.asKind(kind);
        EXPECT_EQ(line.getOccurs(true), "QYZI-1 OF QYZR-1") << kind;
    }
}

TEST_F(SymbolReferences, MissingOwnerIsASevereInternalError) {
    // A map variable without an owning map: both references need the owner's name for their
    // qualifier and cannot be written without it.
    StandInSymbol& orphan = make(SymMapVariable, "LOST");
    EXPECT_THROW(orphan.qualMapInternal(nullptr), CndSevereError);
    EXPECT_THROW(orphan.qualSQLIndicator(nullptr), CndSevereError);
    // The severe error has also raised the return code to 12, beside throwing the exception.
    EXPECT_EQ(Condition::returnCode, 12);
}

TEST_F(SymbolReferences, QualifiedNamesIgnoreMaskAndScope) {
    StandInSymbol& rec = make(SymRecord, "REC");
    StandInSymbol& item = make(SymRecordItem, "ITEM", &rec);
    StandInSymbol& other = make(SymRecord, "OTHER");
    // The mask admits only special words, yet the record item is found: with a dotted name the
    // record part alone decides where to look.
    EXPECT_EQ(Gex_Symbol::find("REC.ITEM", SymSpecialWord, nullptr), &item);
    // The scope is a different record and does not get in the way either.
    EXPECT_EQ(Gex_Symbol::find("REC.ITEM", SymSpecialWord, &other), &item);
    EXPECT_EQ(Gex_Symbol::find("REC.NONE", 0xFFFFFFFF, nullptr), nullptr);
}

TEST_F(SymbolReferences, RecordItemsNeedTheirRecordInScopeOrTheRecordAsScope) {
    StandInSymbol& inScope = make(SymRecord, "MINE");
    inScope.inApplication(true);
    StandInSymbol& elsewhere = make(SymRecord, "THEIRS");
    // Admits every kind looked up below, so a null result can only come from the visibility rule
    // and not from the mask.
    const std::uint32_t allItems = SymLevel77WorkStor | SymLevel77Other | SymRecordItem | SymHdbSegmentItem |
                                   SymSqlRowItem | SymCallParm;
    struct Case { Enum_Symbol kind; const char* name; };
    const Case cases[] = {{SymLevel77WorkStor, "W"}, {SymRecordItem, "X"}, {SymHdbSegmentItem, "S"},
                          {SymSqlRowItem, "Q"}};
    for (const Case& c : cases) {
        // Each kind uses its own name, so an item made in an earlier round cannot answer for a
        // later one.
        StandInSymbol& hidden = make(c.kind, c.name, &elsewhere);
        EXPECT_EQ(Gex_Symbol::find(c.name, allItems, nullptr), nullptr) << c.kind;
        // Naming the record as scope makes the item visible although the record is still outside
        // the application.
        EXPECT_EQ(Gex_Symbol::find(c.name, allItems, &elsewhere), &hidden) << c.kind;
    }
    StandInSymbol& visible = make(SymRecordItem, "Y", &inScope);
    EXPECT_EQ(Gex_Symbol::find("Y", allItems, nullptr), &visible);
    // This kind is exempt from the rule: it is found without a scope while its record is outside
    // the application.
    StandInSymbol& level77 = make(SymLevel77Other, "Z", &elsewhere);
    EXPECT_EQ(Gex_Symbol::find("Z", allItems, nullptr), &level77);
    // A call parameter has no record at all, so there is nothing that could hide it.
    StandInSymbol& parm = make(SymCallParm, "P");
    EXPECT_EQ(Gex_Symbol::find("P", allItems, nullptr), &parm);
}

TEST_F(SymbolReferences, GlobalSearchTakesTheFirstSymbolOfAMatchingKind) {
    StandInSymbol& record = make(SymRecord, "UPDATE");
    StandInSymbol& process = make(SymProcess, "UPDATE");
    // The record was made earlier under the same name, but the mask excludes it and the search
    // goes on to the process.
    EXPECT_EQ(Gex_Symbol::find("UPDATE", SymProcess, nullptr), &process);
    // With both kinds admitted the record wins because it was made first, not because of the order
    // of the mask bits.
    EXPECT_EQ(Gex_Symbol::find("UPDATE", SymProcess | SymRecord, nullptr), &record);
    EXPECT_EQ(Gex_Symbol::find("UPDATE", SymFile, nullptr), nullptr);
    EXPECT_EQ(Gex_Symbol::find("update", SymRecord, nullptr), nullptr);  // byte for byte
}

TEST_F(SymbolReferences, ScopeFirstThenGlobalSearch) {
    StandInSymbol& rec = make(SymRecord, "REC");
    // Puts the item within reach of a global search too, so that in the search without a scope
    // only the mask keeps it out.
    rec.inApplication(true);
    StandInSymbol& word = make(SymSpecialWord, "EZEWORD");
    StandInSymbol& item = make(SymRecordItem, "EZEWORD", &rec);
    StandInSymbol& unrelated = make(SymRecord, "NOITEMS");
    // The scope finds the item whatever the mask; without it the mask decides.
    EXPECT_EQ(Gex_Symbol::find("EZEWORD", SymSpecialWord, &rec), &item);
    EXPECT_EQ(Gex_Symbol::find("EZEWORD", SymSpecialWord, nullptr), &word);
    // A scope that lacks the name does not end the search. It continues globally, where the mask
    // applies again.
    EXPECT_EQ(Gex_Symbol::find("EZEWORD", SymSpecialWord, &unrelated), &word);
}

TEST_F(SymbolReferences, MapsOfTheApplicationsMapGroup) {
    application("GROUPB", "HELP");
    StandInSymbol& inA = map("MAP01", "GROUPA");
    StandInSymbol& inB = map("MAP01", "GROUPB");
    // The map of GROUPA was made first, so creation order alone would give the wrong map. The
    // application's map group decides.
    EXPECT_EQ(Gex_Symbol::find("MAP01", SymMap, nullptr), &inB);
    // The group name is read at each lookup, so a change takes effect at once.
    taskSet.lastAppl->mapGroupName = "GROUPA";
    EXPECT_EQ(Gex_Symbol::find("MAP01", SymMap, nullptr), &inA);
    // With no application in view no map is found.
    taskSet.lastAppl = nullptr;
    EXPECT_EQ(Gex_Symbol::find("MAP01", SymMap, nullptr), nullptr);
}

// A run that defines several applications generates any of them: the maps in view are those of
// the application being analysed or written, not of the one defined last; once it is written,
// the one defined last is in view again.
TEST_F(SymbolReferences, MapsOfTheApplicationInWritingBeforeThoseOfTheOneDefinedLast) {
    application("GROUPB", "HELP");
    StandInSymbol& inA = map("MAP01", "GROUPA");
    StandInSymbol& inB = map("MAP01", "GROUPB");
    StandInSymbol& helpVariable = variable(map("MAP02", "HELPA"), "FIELD");
    // Only built here and not entered in taskSet.lastAppl, which still holds APPL with GROUPB and
    // HELP.
    auto* first = new Gex_Appl("FIRST");  // deleted with the run's objects
    first->mapGroupName = "GROUPA";
    first->helpGroupName = "HELPA";
    {
        // FIRST is in view for the lifetime of this object, so the lookups that depend on it must
        // stay inside the block.
        WritingProgram writing(*first);
        EXPECT_EQ(Gex_Symbol::find("MAP01", SymMap, nullptr), &inA);
        // The help group hidden is the one of the application in writing.
        EXPECT_EQ(Gex_Symbol::findByFullName("MAP02.FIELD"), nullptr);
    }
    // With the writing object gone, APPL decides again and its map group GROUPB selects the other
    // map.
    EXPECT_EQ(Gex_Symbol::find("MAP01", SymMap, nullptr), &inB);
    // HELPA is not the help group of APPL, so the variable hidden a moment ago is found.
    EXPECT_EQ(Gex_Symbol::findByFullName("MAP02.FIELD"), &helpVariable);
}

TEST_F(SymbolReferences, MapVariables) {
    application("GRP", "HELP");
    StandInSymbol& map01 = map("MAP01", "GRP");
    StandInSymbol& hiddenMap = map("MAP02", "GRP");
    // This is the only difference between the two maps that matters here, since both belong to the
    // application's group.
    hiddenMap.withoutHeaderByte();
    StandInSymbol& custno = variable(map01, "CUSTNO");
    StandInSymbol& name2 = variable(hiddenMap, "NAME");
    StandInSymbol& word = make(SymSpecialWord, "NAME");
    StandInSymbol& amount = make(SymSpecialWord, "AMOUNT");

    // A map scope finds its variables whatever the mask; a name it lacks goes to the global search.
    EXPECT_EQ(Gex_Symbol::find("CUSTNO", SymSpecialWord, &map01), &custno);
    EXPECT_EQ(Gex_Symbol::find("AMOUNT", SymSpecialWord, &map01), &amount);
    // A search with the map as scope does not look at the header byte.
    EXPECT_EQ(Gex_Symbol::find("NAME", SymSpecialWord, &hiddenMap), &name2);
    // Without a scope a variable is found only when its map's header byte is set.
    EXPECT_EQ(Gex_Symbol::find("CUSTNO", SymMapVariable, nullptr), &custno);
    EXPECT_EQ(Gex_Symbol::find("NAME", SymMapVariable, nullptr), nullptr);
    // The variable is passed over without ending the search, so the special word made after it is
    // still found.
    EXPECT_EQ(Gex_Symbol::find("NAME", SymMapVariable | SymSpecialWord, nullptr), &word);
}

TEST_F(SymbolReferences, VariablesOfTheHelpGroupAreHiddenFromQualifiedNames) {
    application("GRP", "HELP");
    // Made before the map of the same name in GRP, so that without the hiding rule its variable
    // would be the first match.
    StandInSymbol& helpMap = map("MAP01", "HELP");
    StandInSymbol& helpVariable = variable(helpMap, "FIELD");
    StandInSymbol& ownMap = map("MAP01", "GRP");
    StandInSymbol& ownVariable = variable(ownMap, "FIELD");
    EXPECT_EQ(Gex_Symbol::findByFullName("MAP01.FIELD"), &ownVariable);
    // The application's help group is its own map group: nothing is hidden.
    taskSet.lastAppl->helpGroupName = "GRP";
    // Moved along with the help group, so both maps are now in GRP. If hiding still applied,
    // neither variable would be found. Since it does not, the one made first wins.
    helpMap.inGroup("GRP");
    EXPECT_EQ(Gex_Symbol::findByFullName("MAP01.FIELD"), &helpVariable);
    // A name without a dot answers the map itself.
    EXPECT_EQ(Gex_Symbol::findByFullName("MAP01"), &helpMap);
    EXPECT_EQ(Gex_Symbol::findByFullName("MAP09.FIELD"), nullptr);
}

TEST_F(SymbolReferences, FindInScope) {
    StandInSymbol& rec = make(SymRecord, "REC");
    StandInSymbol& item = make(SymRecordItem, "ITEM", &rec);
    StandInSymbol& parm = make(SymCallParm, "PARM");
    StandInSymbol& map01 = map("MAP01", "GRP");
    StandInSymbol& field = variable(map01, "FIELD");
    struct Case { const char* name; const Gex_Symbol* scope; const Gex_Symbol* expected; };
    // The record is outside the application, so ITEM alone is found only with REC as scope, while
    // REC.ITEM is found even from a map. PARM is found with no scope, from the record and from the
    // map. There is no mask to pass: the scope and the form of the name decide.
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
    StandInSymbol& payrec = make(SymRecord, "PAYREC");
    StandInSymbol& amount = make(SymRecordItem, "AMOUNT", &payrec);
    // Tracing begins at level 4, the lowest level at which these lines are written.
    Module("ZQNTSTRC", "T1", kOtherUnits).start(AString(path), 4);
    amount.qualSymIndex(nullptr);
    // Lowering the level stops the lines without closing the trace, so the second call adds
    // nothing and the file keeps only the pair from the first.
    Module::traceLevel = 3;
    amount.qualSymIndex(nullptr);
    const std::vector<std::string> expected = {"qualSymIndex for type (8192)", "qualSymIndex returns (AMOUNT OF PAYREC)"};
    EXPECT_EQ(traceLines(path, "<MBSYM-A7>"), expected);
}
