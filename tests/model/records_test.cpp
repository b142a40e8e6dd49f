/*
 * Checks how records and their items are built from members laid out in a test image, and how they
 * are then searched, named, sized and traced. Most tests describe records as RecordSpec values and
 * pass them to define, which returns pointers to the built records in the order given. Tests that
 * expect construction to fail, or that need a member's address, lay out the member, call activate
 * and construct the object themselves. The class list and the alias counter belong to the class
 * and not to one record, so several expected values depend on the order in which records are made
 * or named.
 */
#include "model/records.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/record_items.h"
#include "model/reserved_words.h"
#include "tests/model/record_fixture.h"
#include "tests/support/class_lists.h"

namespace {
using Records = RecordRun;

// The names come out in list order, so comparing the whole vector checks the sort order as well as
// which records are registered.
std::vector<std::string> namesInClassList() {
    return namesIn<Gex_Record>(Gex_Record::class_list, [](const Gex_Record& object) { return object.name(); });
}

// Copies the prolog text out of its linked list. The cast in the loop is unchecked, so it relies
// on the prolog list holding StringNode entries; a list without nodes gives an empty vector.
std::vector<std::string> prologLines(const Gex_Record& record) {
    std::vector<std::string> lines;
    for (seqnode* node = record.prolog.lines.first; node; node = node->next)
        lines.push_back(static_cast<StringNode*>(node)->value.str());
    return lines;
}
}  // namespace

TEST_F(Records, ARecordTakesItsDefinition) {
    RecordSpec wanted{"CUSTREC", {{"CUSTNO", 5, 6}, {"NAME", 5, 30}}, RecINDEXED};
    // The CR LF pair separates prolog lines: this text must arrive as two list entries, with
    // neither character kept in them.
    wanted.prolog = "Customer master\r\nOne per customer";
    wanted.keyItem = "CUSTNO";
    wanted.file = "CUSTFILE";
    wanted.baseRecord = "OLDCUST";
    wanted.varLengthItem = "NAME";
    wanted.numOccursItem = "COUNT";
    wanted.occurringItem = "LINES";
    wanted.defaultScope = true;
    // The vector returned by define is a temporary, but it holds pointers, so the reference to the
    // record stays good after the vector is gone.
    Gex_Record& record = *define({wanted})[0];

    EXPECT_EQ(record.name(), "CUSTREC");
    EXPECT_EQ(record.gexName(), "CUSTREC");
    // The specification sets neither date nor time, so both expected values are defaults of the
    // test support.
    EXPECT_EQ(record.myMod.date, "2024-03-01");
    EXPECT_EQ(record.myMod.time, "12.30.00");
    EXPECT_EQ(record.prolog.kind, Prolog::kRecord);
    EXPECT_EQ(prologLines(record), (std::vector<std::string>{"Customer master", "One per customer"}));
    EXPECT_EQ(record.recordType, RecINDEXED);
    EXPECT_EQ(record.defaultScope, 1);
    EXPECT_EQ(record.keyItemName, "CUSTNO");
    EXPECT_EQ(record.fileName, "CUSTFILE");
    // Because alternateLayout is not set, the base record name is taken as the name of a redefined
    // record and altSpecRecordName stays empty. With alternateLayout set, the same name goes to
    // altSpecRecordName instead.
    EXPECT_EQ(record.redefineRecordName, "OLDCUST");
    EXPECT_EQ(record.altSpecRecordName, "");
    EXPECT_EQ(record.varLengthItemName, "NAME");
    EXPECT_EQ(record.numOccursItemName, "COUNT");
    EXPECT_EQ(record.occurringItemName, "LINES");

    // Nothing is resolved, used or sized before the analysis.
    EXPECT_FALSE(record.isAnalysisDone);
    EXPECT_FALSE(record.isProcessObject);
    EXPECT_FALSE(record.inApplScope);
    EXPECT_FALSE(record.isAltSpecBase);
    // CUSTNO is an item of this very record, yet keyItem is still null: construction stores the
    // name and leaves the pointer for later.
    EXPECT_EQ(record.keyItem, nullptr);
    EXPECT_EQ(record.file, nullptr);
    EXPECT_EQ(record.fileLink, nullptr);
    EXPECT_EQ(record.primaryKey, nullptr);
    EXPECT_EQ(record.itemTree, nullptr);
    EXPECT_EQ(record.recordMaxSize, 0u);
    EXPECT_EQ(record.sqlRowNumber, 0u);
    EXPECT_EQ(record.sqlCursors.count, 0);

    std::vector<Gex_RecordItem*> items = itemsOf(record);
    // This has to be an ASSERT, because the lines below index the vector and would read past its
    // end if items were missing.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->gexName(), "CUSTNO");
    // Positions count from 1, so they run one ahead of the index in the vector.
    EXPECT_EQ(items[0]->position, 1u);
    EXPECT_EQ(items[0]->owner(), &record);
    EXPECT_EQ(items[0]->bytes(), 6u);
    EXPECT_EQ(items[1]->position, 2u);
    EXPECT_EQ(record.findItem("NAME"), items[1]);
    // Item names are compared with their case, so the lower-case spelling finds nothing.
    EXPECT_EQ(record.findItem("name"), nullptr);
    EXPECT_EQ(items[1]->gexFullName(), "CUSTREC.NAME");
}

TEST_F(Records, TheSymbolAnswersOfARecord) {
    Gex_Record& record = *define({{"PAYREC", {{"COUNT", 5, 2, TypeBIN}, {"AMOUNT", 5, 4}}}})[0];
    EXPECT_EQ(record.symbolType(), SymRecord);
    EXPECT_EQ(static_cast<std::uint32_t>(record.symbolType()), 1024u);
    // The size is set by hand to show where bytes() gets its answer: the two items have 2 and 4
    // bytes, 6 together, but the record reports the 19 stored in recordMaxSize.
    record.recordMaxSize = 19;
    EXPECT_EQ(record.bytes(), 19u);
    EXPECT_FALSE(record.isInApplScope());
    record.inApplScope = true;
    EXPECT_TRUE(record.isInApplScope());
    EXPECT_EQ(record.numberOfOccurrencesItem(), nullptr);
    // numberOfOccurrencesItem() hands back this pointer, so it answers null until the pointer has
    // been set, even though the record already has an item COUNT.
    record.numOccursItem = record.findItem("COUNT");
    EXPECT_EQ(record.numberOfOccurrencesItem(), record.findItem("COUNT"));
    record.setProcessObject();
    EXPECT_TRUE(record.isProcessObject);
    EXPECT_EQ(record.buildGenFullName(), "PAYREC");
}

TEST_F(Records, ItemsOfLevel77AreLeftOutWhenTheSwitchIsOff) {
    // Both records use the same item list, so the level 77 switch alone accounts for the
    // difference between two and three items.
    const std::vector<ItemSpec> items = {{"A", 5}, {"W77", 77}, {"B", 5}};
    RecordSpec without{"WITHOUT", items};
    without.takesLevel77 = false;
    RecordSpec with{"WITH", items};
    std::vector<Gex_Record*> records = define({without, with});

    std::vector<Gex_RecordItem*> kept = itemsOf(*records[0]);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[1]->gexName(), "B");
    EXPECT_EQ(kept[1]->position, 2u);  // no gap for the item left out
    EXPECT_EQ(records[0]->findItem("W77"), nullptr);

    std::vector<Gex_RecordItem*> all = itemsOf(*records[1]);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1]->gexName(), "W77");
    EXPECT_EQ(all[2]->position, 3u);
}

TEST_F(Records, ARecordWithoutItemNodesHasAnEmptyItemList) {
    Gex_Record& record = *define({{"EMPTY", {}}})[0];
    // An ordinary record has a list object even when there is nothing in it. That differs from an
    // alternate layout, whose items pointer is null, so code that walks the items must cope with
    // both.
    ASSERT_NE(record.items, nullptr);
    EXPECT_EQ(record.items->count, 0);
    EXPECT_EQ(record.findItem("ANY"), nullptr);
}

TEST_F(Records, AnAlternateLayoutHasNoItemsOfItsOwn) {
    RecordSpec wanted{"ALTREC", {{"KEY2", 5, 8}, {"REST", 5, 20}}, RecINDEXED};
    // This flag changes two things at once: the base record name moves to altSpecRecordName, and
    // the two item nodes given above are not turned into items of the record.
    wanted.alternateLayout = true;
    wanted.baseRecord = "BASEREC";
    Gex_Record& record = *define({wanted})[0];
    EXPECT_EQ(record.altSpecRecordName, "BASEREC");
    EXPECT_EQ(record.redefineRecordName, "");
    EXPECT_EQ(record.items, nullptr);
    // findItem must accept a record whose items pointer is null and answer null, the same as for
    // an unknown name.
    EXPECT_EQ(record.findItem("KEY2"), nullptr);
    // The shared list is checked as well as the record, so the two item specifications must leave
    // nothing there either.
    EXPECT_EQ(Gex_RecordTableItem::list_pAll.count, 0);
}

TEST_F(Records, TheClassListStaysSortedByName) {
    // 0xC1 compares above every letter as an unsigned byte.
    std::vector<Gex_Record*> records =
        define({{"ORDERS", {}}, {"\xC1REC", {}}, {"CUST", {}}, {"ORDER", {}}, {"CUST", {}}, {"ZZ", {}}});
    // ORDER sorts before ORDERS because a name that is the beginning of another comes first. The
    // hex escape ends at R, which is not a hex digit, so the last name has four characters.
    EXPECT_EQ(namesInClassList(), (std::vector<std::string>{"CUST", "CUST", "ORDER", "ORDERS", "ZZ", "\xC1REC"}));
    // Of two records of one name the earlier comes first and is the one found.
    EXPECT_EQ(objectOf<Gex_Record>(Gex_Record::class_list.first), records[2]);
    EXPECT_EQ(Gex_Record::find("CUST"), records[2]);
    EXPECT_EQ(Gex_Record::find("ORDERS"), records[0]);
    EXPECT_EQ(Gex_Record::find("cust"), nullptr);
    EXPECT_EQ(Gex_Record::find("NONE"), nullptr);
}

TEST_F(Records, SqlTablesLoseTheHostVariableCharactersTheyBeginWith) {
    RecordSpec wanted{"ROWREC", {}, RecSQLROW};
    // The leading colons go, however many there are, but later ones stay: "::TABVAR" becomes
    // "TABVAR" and ":X:Y" becomes "X:Y". An entry that is not a host variable keeps its text, so
    // ":NOTHOST" is unchanged.
    wanted.sqlTables = {{"PAYROLL.EMPLOYEE", false}, {"::TABVAR", true}, {":X:Y", true}, {":NOTHOST", false}};
    Gex_Record& record = *define({wanted})[0];
    std::vector<std::pair<std::string, bool>> tables;
    for (seqnode* node = record.sqlTables.first; node; node = node->next) {
        // An SqlTableEntry is itself the list node, so the node is cast directly and not unwrapped
        // with objectOf as in the class lists.
        auto* entry = static_cast<SqlTableEntry*>(node);
        tables.emplace_back(entry->name.str(), entry->isHostVar);
    }
    const std::vector<std::pair<std::string, bool>> expected = {
        {"PAYROLL.EMPLOYEE", false}, {"TABVAR", true}, {"X:Y", true}, {":NOTHOST", false}};
    EXPECT_EQ(tables, expected);
}

TEST_F(Records, TheSqlTypeClassOfEveryCode) {
    struct Case { std::uint16_t code; unsigned typeClass; };
    // An even code and the odd code after it share a class, for example 484 and 485 both give 7.
    // The codes cannot be classed by range: 452 and 453 lie between codes of class 1, yet they
    // give 0, as do 392 and 0.
    const Case cases[] = {
        {448, 1}, {449, 1}, {456, 1}, {457, 1}, {464, 2}, {465, 2}, {472, 2}, {473, 2}, {480, 3}, {481, 3},
        {496, 4}, {497, 4}, {500, 5}, {501, 5}, {468, 6}, {469, 6}, {484, 7}, {485, 7},
        {452, 0}, {453, 0}, {392, 0}, {0, 0},
    };
    // The code is streamed into the failure text because all cases share this one line, which
    // alone would not tell which of them failed.
    for (const Case& c : cases) EXPECT_EQ(Gex_RecordItem::sqlTypeClassOf(c.code), c.typeClass) << c.code;
}

TEST_F(Records, RecordItemsTakeTheirSqlColumnAndOccurrences) {
    RecordSpec wanted{"ROWREC", {}, RecSQLROW};
    wanted.items = {{"NAME", 5, 20, TypeCHA, 1, true, 449, "EMP_NAME"},
                  {"CODE", 5, 4, TypeCHA, 1, true, 452, "EMP_CODE"},
                  {"SALARY", 5, 5, TypePACK, 1, true, 485, "SALARY"},
                  {"MONTHS", 5, 4, TypeBIN, 12}};
    // The items belong to the record and not to the temporary vector returned by define, so these
    // pointers can be used below.
    std::vector<Gex_RecordItem*> items = itemsOf(*define({wanted})[0]);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0]->sqlCode, 449);
    EXPECT_EQ(items[0]->sqlTypeClass, 1);
    EXPECT_EQ(items[0]->sqlColName, "EMP_NAME");
    EXPECT_EQ(items[1]->sqlCode, 452);
    EXPECT_EQ(items[1]->sqlTypeClass, 0);  // fixed character: as an item without a column
    EXPECT_EQ(items[2]->sqlTypeClass, 7);
    EXPECT_EQ(items[3]->sqlCode, 0);
    EXPECT_EQ(items[3]->sqlTypeClass, 0);
    EXPECT_EQ(items[3]->sqlColName, "");
    EXPECT_EQ(items[3]->occurs(), 12u);

    // The kind and the counts stay as the analysis will find them.
    EXPECT_EQ(items[3]->symbolType(), SymRecordItem);
    // occurs() gives the item's own 12, while totalOccurs() is a separate value that still has its
    // starting 1. The test of the copied item shows the two held apart, with 3 and 6.
    EXPECT_EQ(items[3]->totalOccurs(), 1u);
    EXPECT_EQ(items[3]->level(), 0u);  // the index number
    EXPECT_EQ(items[3]->level_, 5u);   // the 4GL level
    EXPECT_FALSE(items[3]->isRecordItemFlag());
    EXPECT_EQ(items[3]->offset, 0u);
    EXPECT_FALSE(items[3]->isNumOccursItem);
}

TEST_F(Records, AnItemWithoutNodeAndACopyForAnAlternateLayout) {
    std::vector<Gex_Record*> records = define({{"BASEREC", {{"KEY1", 5, 8}}}, {"ALTREC", {}}});
    Gex_RecordItem& original = *records[0]->findItem("KEY1");
    // Each value set here differs from what a newly built item has, so a field that the copy
    // constructor forgets shows up as a default in the checks below.
    original.occurs_ = 3;
    original.inOccurringGroup = true;
    original.symbolKind = SymSqlRowItem;
    original.totalOccurs_ = 6;
    original.indexNumber = 2;
    original.offset = 40;
    original.isNumOccursItem = true;
    original.cobolLevel = 7;

    auto* copy = new Gex_RecordItem(original, records[1]);
    // ALTREC was defined without items, so appending the copy makes it the first one, at position
    // 1.
    records[1]->appendItem(copy);
    EXPECT_EQ(records[1]->findItem("KEY1"), copy);
    EXPECT_EQ(copy->owner(), records[1]);
    EXPECT_EQ(copy->pCore(), original.pCore());
    // The copy points at the same core as the original and does not own it. A change to the core
    // is therefore seen through both items.
    EXPECT_FALSE(copy->owns);
    EXPECT_EQ(copy->occurs(), 3u);
    EXPECT_TRUE(copy->isRecordItemFlag());
    EXPECT_EQ(copy->symbolType(), SymSqlRowItem);
    EXPECT_EQ(copy->totalOccurs(), 6u);
    EXPECT_EQ(copy->level(), 2u);
    EXPECT_EQ(copy->offset, 40u);
    EXPECT_EQ(copy->cobolLevel, 7u);
    // Unlike the values above, this flag is not carried over: it is true in the original and
    // starts false in the copy.
    EXPECT_FALSE(copy->isNumOccursItem);
    EXPECT_EQ(copy->position, 1u);

    // An item made from a name alone has no core, so callers must check pCore() before using it.
    // The occurrence counts still answer 1 and not 0.
    Gex_RecordItem bare("AMOUNT");
    EXPECT_EQ(bare.itemName, "AMOUNT");
    EXPECT_EQ(bare.pCore(), nullptr);
    EXPECT_EQ(bare.occurs(), 1u);
    EXPECT_EQ(bare.totalOccurs(), 1u);
    EXPECT_EQ(bare.symbolType(), SymRecordItem);
    EXPECT_EQ(bare.sqlCode, 0);
    EXPECT_EQ(bare.sqlColName, "");
}

TEST_F(Records, ACallParameterItemIsBoundToItsGlobalItemAtOnce) {
    std::uint32_t member = itemMember("AMOUNT", 7, TypePACK);
    activate();
    // The global item must exist before the parameter is made, because the parameter's constructor
    // looks it up by name. The MISSING case below shows the constructor throwing when there is
    // none.
    Gex_Item* global = new Gex_Item(member);
    Gex_CallParmItem parameter("AMOUNT");
    EXPECT_EQ(parameter.pCore(), global->pCore());
    EXPECT_EQ(parameter.symbolType(), SymCallParm);
    EXPECT_EQ(static_cast<std::uint32_t>(parameter.symbolType()), 256u);
    // The 7 bytes were given to the global item's member, and the parameter reports them through
    // the core that both share.
    EXPECT_EQ(parameter.bytes(), 7u);
    EXPECT_EQ(parameter.owner(), nullptr);
    auto* core = dynamic_cast<Gex_AliasableItemCore*>(global->pCore());
    ASSERT_NE(core, nullptr);
    // The generated name is changed after the parameter was bound and is still seen through it, so
    // the parameter reads the name from the core and keeps no copy.
    core->genName_ = "QYZI-3";
    EXPECT_EQ(parameter.buildGenFullName(), "QYZI-3");

    EXPECT_THROW(Gex_CallParmItem("MISSING"), CndSevereError);
    EXPECT_NE(messages_.raw().find("Could not find item : MISSING during resolve globals"), std::string::npos)
        << messages_.raw();
}

TEST_F(Records, TheVariableLengthItemMustBeTheRecordsOwn) {
    std::vector<Gex_Record*> records = define({{"ONE", {{"LEN", 5, 2}}}, {"TWO", {{"LEN2", 5, 2}}}});
    Gex_Record& one = *records[0];
    EXPECT_FALSE(one.isVarLengthInRecord());
    one.varLengthItem = one.findItem("LEN");
    EXPECT_TRUE(one.isVarLengthInRecord());
    // A pointer that is set is not enough: LEN2 belongs to TWO, so ONE must answer false, just as
    // it does for a null pointer.
    one.varLengthItem = records[1]->findItem("LEN2");
    EXPECT_FALSE(one.isVarLengthInRecord());
}

TEST_F(Records, OutputConversionFollowsTheFileAndTheCreateTransactionRecord) {
    Gex_Record& record = *define({{"REC", {}}})[0];
    struct Case { bool converted, update, creatx, expected; };
    // The expected value is (converted and update) or creatx. Converted alone or update alone
    // gives false, both together give true, and creatx gives true even when the other two are off.
    const Case cases[] = {
        {false, false, false, false}, {true, false, false, false}, {false, true, false, false},
        {true, true, false, true},    {false, false, true, true},  {true, false, true, true},
    };
    // One record serves all cases, so each pass sets all three flags and leaves nothing over from
    // the pass before.
    for (const Case& c : cases) {
        record.hasConvertedFile = c.converted;
        record.usedForUpdate = c.update;
        record.needsCreatxQYZCONV = c.creatx;
        EXPECT_EQ(record.needsOutputQYZCONV(), c.expected) << c.converted << c.update << c.creatx;
    }
}

TEST_F(Records, CursorsAreKeptInTheOrderOfRegistration) {
    Gex_Record& record = *define({{"ROWREC", {}, RecSQLROW}})[0];
    int first = 0, second = 0;  // stand in for the cursors, which the record never touches
    // Two different locals give two different addresses, and that is all the comparison needs.
    // Dereferencing either pointer as an SqlCursor would be undefined behaviour.
    record.addSqlCursor(reinterpret_cast<SqlCursor*>(&first));
    record.addSqlCursor(reinterpret_cast<SqlCursor*>(&second));
    ASSERT_EQ(record.sqlCursors.count, 2);
    EXPECT_EQ(objectOf<SqlCursor>(record.sqlCursors.first), reinterpret_cast<SqlCursor*>(&first));
    EXPECT_EQ(objectOf<SqlCursor>(record.sqlCursors.last), reinterpret_cast<SqlCursor*>(&second));
}

TEST_F(Records, UnqualifiedItemNamesAreFoundOnlyInRecordsInScope) {
    Gex_Record& record = *define({{"PAYREC", {{"AMOUNT", 5, 4}}}})[0];
    Gex_RecordItem* amount = record.findItem("AMOUNT");
    // No scope is passed and the record is not yet marked as in the application's scope, so the
    // item exists but is not found.
    EXPECT_EQ(Gex_Symbol::find("AMOUNT", SymRecordItem, nullptr), nullptr);
    // Passing the record as the scope finds the item even while inApplScope is false.
    EXPECT_EQ(Gex_Symbol::find("AMOUNT", SymRecordItem, &record), amount);
    // A qualified name already says which record is meant, so neither a scope nor the flag is
    // needed. The kind passed here is not the item's own kind, and the item is found all the same.
    EXPECT_EQ(Gex_Symbol::find("PAYREC.AMOUNT", SymSpecialWord, nullptr), amount);
    record.inApplScope = true;
    EXPECT_EQ(Gex_Symbol::find("AMOUNT", SymRecordItem, nullptr), amount);
}

TEST_F(Records, SearchesByNameReachItemsOnceTheyAreBoundToTheirGlobalItems) {
    // The member is laid out now, but its Gex_Item is made only after the first searches. Until
    // then the record's item stays unbound.
    std::uint32_t member = itemMember("AMOUNT", 7, TypePACK);
    Gex_Record& record = *define({{"PAYREC", {{"AMOUNT", 5, 7, TypePACK, 1, false}}}})[0];
    record.inApplScope = true;
    Gex_RecordItem* amount = itemsOf(record).front();
    // Before its binding the item has no name: a search that passes over it by kind goes on,
    // one that would compare its name reports it.
    EXPECT_EQ(Gex_Symbol::find("NONE", SymRecord, nullptr), nullptr);
    EXPECT_THROW(Gex_Symbol::find("AMOUNT", SymRecordItem, nullptr), CndSevereError);
    EXPECT_THROW(Gex_Symbol::findByFullName("PAYREC.AMOUNT"), CndSevereError);
    // The pointer can be dropped because resolveAllGlobals takes no argument: it reaches the
    // global items through the class itself.
    new Gex_Item(member);
    Gex_Item::resolveAllGlobals();
    EXPECT_EQ(Gex_Symbol::find("AMOUNT", SymRecordItem, nullptr), amount);
    // The same search runs twice, so a first search that changed what later ones see would show up
    // here.
    EXPECT_EQ(Gex_Symbol::find("AMOUNT", SymRecordItem, nullptr), amount);
    EXPECT_EQ(Gex_Symbol::findByFullName("PAYREC.AMOUNT"), amount);
    // A symbol made after the searches is found by the next one.
    Gex_Record& later = *define({{"LATER", {{"AMOUNT", 5, 3}}}})[0];
    EXPECT_EQ(Gex_Symbol::findByFullName("LATER.AMOUNT"), later.findItem("AMOUNT"));
    EXPECT_EQ(Gex_Symbol::find("LATER", SymRecord, nullptr), &later);
}

TEST_F(Records, NamingRulesOfRecords) {
    // Each name is there for one rule: QYZ77-ITEMS may not be aliased, CUSTFILE will clash with a
    // file, DATE is reserved, and ORDERS meets no obstacle.
    std::vector<Gex_Record*> records = define({{"QYZ77-ITEMS", {}}, {"CUSTFILE", {}}, {"DATE", {}}, {"ORDERS", {}}});
    Gex_Record& level77 = *records[0];
    Gex_Record& custfile = *records[1];
    Gex_Record& date = *records[2];
    Gex_Record& orders = *records[3];
    EXPECT_FALSE(level77.isAliasAllowed());
    EXPECT_TRUE(orders.isAliasAllowed());
    EXPECT_EQ(orders.aliasPrefix(), "QYZR");
    EXPECT_EQ(orders.maxNameLength(), 18u);
    EXPECT_FALSE(orders.allowsDbcsName());
    EXPECT_EQ(orders.nextAliasNumber(), 1u);
    EXPECT_EQ(date.nextAliasNumber(), 2u);  // one counter for the class
    // nextAliasNumber() counts up each time it is called, and the two calls above have left the
    // counter at 2. Without this reset CUSTFILE would be named QYZR-3 below and not QYZR-1.
    Gex_Record::_aliasNumber = 0;

    // A file of the same name forces an alias.
    EXPECT_FALSE(custfile.hasNameConflict());
    // The file is made after the record, and the next call of hasNameConflict() already sees it,
    // so the answer is worked out per call and not kept from construction.
    file("CUSTFILE", FileKIDX);
    EXPECT_TRUE(custfile.hasNameConflict());
    EXPECT_FALSE(orders.hasNameConflict());

    ReservedWordList words;
    words.addLine("DATE");
    // QYZ77-ITEMS is put among the reserved words as well, yet it keeps its name below, because
    // isAliasAllowed() is false for it.
    words.addLine("QYZ77-ITEMS");
    for (Gex_Record* record : records) record->nameObject(words);
    EXPECT_EQ(level77.genName(), "QYZ77-ITEMS");
    EXPECT_FALSE(level77.wasAliased());
    EXPECT_EQ(custfile.genName(), "QYZR-1");
    EXPECT_TRUE(custfile.wasAliased());
    // There are two forms of alias. A clash with a file gives the prefix and the next number,
    // while a reserved word gives the prefix in front of the record's own name and uses no number.
    EXPECT_EQ(date.genName(), "QYZR-DATE");
    EXPECT_EQ(orders.genName(), "ORDERS");
    EXPECT_FALSE(orders.wasAliased());
}

TEST_F(Records, ARecordMemberWithoutBodyIsReported) {
    // Only the head of the member is laid out, with the name that the message has to quote.
    const std::uint32_t head = LaidOutRecord(image_, recordMemberLayout().head).set("name", "NOBODY").address();
    activate();
    // The braces matter: as a statement, Gex_Record(head) would declare a new variable called head
    // and never construct a record from the address.
    EXPECT_THROW(Gex_Record{head}, CndSevereError);
    EXPECT_NE(messages_.raw().find("62, ZQNMBREC Record member NOBODY has no body"), std::string::npos)
        << messages_.raw();
    // The constructor has thrown, so no entry for the unfinished record may remain in the class
    // list.
    EXPECT_EQ(Gex_Record::class_list.count, 0);
}

TEST_F(Records, AnItemListThatLeavesTheImageMakesNoRecord) {
    const std::uint32_t address = record({"BROKEN", {{"FIRST", 5, 4}, {"SECOND", 5, 4}}});
    // The second node lies past the image.
    LaidOutRecord::at(image_, recordItemNodeLayout(), itemNodes_[0]).set("next", image_.size() + 64);
    activate();
    // The broken link is met while reading caller memory, so the exception is CallerMemoryError
    // and not the CndSevereError of a malformed member. The first node is readable, so
    // construction fails partway and must still leave the class list empty.
    EXPECT_THROW(Gex_Record{address}, CallerMemoryError);
    EXPECT_EQ(Gex_Record::class_list.count, 0);
}

TEST_F(Records, TheDumpsAtTraceLevelSix) {
    RecordSpec wanted{"ROWREC", {{"NAME", 5, 20, TypeCHA, 3, true, 448, "EMP_NAME"}}, RecSQLROW};
    // Date and time are kept as the text they were given: this format differs from the default
    // 2024-03-01, and the dump shows it unchanged.
    wanted.date = "01/02/24";
    wanted.time = "10:11";
    wanted.file = "EMPFILE";
    wanted.baseRecord = "BASE";
    wanted.alternateLayout = false;
    wanted.defaultScope = true;
    const std::uint32_t address = record(wanted);
    activate();
    traceAtLevel6();
    // Nothing here calls dump(): constructing the record at trace level 6 writes the lines, so
    // tracing has to be switched on first. The record is reached afterwards through its trace
    // alone.
    new Gex_Record(address);

    // The comparison is exact in text and order, so a field that is added to the dump, renamed or
    // moved must be changed here too. Flags appear as 0 or 1, and an empty name leaves the
    // parentheses empty.
    const std::vector<std::string> recordLines = {
        "========Gex_Record::dump()========",
        "myMod.date(01/02/24)",
        "myMod.time(10:11)",
        "isAnalysisDone(0)",
        "isProcessObject(0)",
        "needsCreatxQYZCONV(0)",
        "hasConvertedFile(0)",
        "needsQYZCONV(0)",
        "usedForInput(0)",
        "usedForUpdate(0)",
        "usedInPathCall(0)",
        "usedInSetEmpty(0)",
        "usedInSetScan(0)",
        "usedWithQYZDEST(0)",
        "usedWithQYZLOC(0)",
        "needsOutputQYZCONV(0)",
        "recordType(6)",
        "defaultScope(1)",
        "altSpecRecordName()",
        "fileName(EMPFILE)",
        "keyItemName()",
        "numOccursItemName()",
        "occurringItemName()",
        "redefineRecordName(BASE)",
        "varLengthItemName()",
        "recordFixedSize(0)",
        "recordMaxSize(0)",
        "sqlRowNumber(0)",
    };
    // The level shown is the 5 from the definition, held in level_, and not the result of level(),
    // which is the index number.
    const std::vector<std::string> itemLines = {
        "========Gex_RecordItem::dump()========", "occurs(3)", "level(5)", "sqlCode(448)", "sqlColName(EMP_NAME)",
    };
    // The this-> is needed because the local vector has the same name as the fixture's function,
    // and a variable is already in scope within its own initializer. The identifier passed in
    // keeps the record's lines apart from the item's lines.
    std::vector<std::string> traced = this->traced("<MBREC-A0>");
    EXPECT_EQ(traced, recordLines);
    EXPECT_EQ(this->traced("<MBRIT-A0>"), itemLines);
}
