/*
 * Checks how items answer for their name, type, length and qualified names, whether they are made
 * from values, from an item member or from a node of a record or table. An item takes its
 * definition from a core, which it either owns or shares: a local item owns one, a copy shares
 * that of its original, and a reference to a global item has none until it is resolved by name.
 * Tests that read from the image lay out all members and nodes first, then activate the image,
 * then make the objects. Errors are checked through the exception and the message text together.
 */
#include "model/items.h"

#include <memory>

#include <gtest/gtest.h>

#include "model/item_cores.h"
#include "model/record_table_items.h"
#include "model/table.h"
#include "services/enum_texts.h"
#include "tests/model/item_fixture.h"

namespace {
using Items = ItemRun;
}  // namespace

// The count is worked out from the length by type, and the decimals are then taken off. Packed has
// two digits a byte less one for the sign: 4 bytes give 7, and 2 decimals leave 5. DBCS has one
// per two bytes, rounded down, so 7 bytes give 3; HEX has two per byte.
TEST_F(Items, DigitsByDataTypeLengthAndDecimals) {
    struct Case { Enum_DataType type; std::uint16_t bytes; std::uint32_t decimals; bool evenSql; unsigned digits; unsigned sqlDigits; };
    // The evenSql flag matters for the packed types and there just for the SQL count: the TypeNUM
    // row sets it and keeps 2 in both columns. A packed length of 0 has to give 0, although twice
    // the length less one would fall below zero.
    const Case cases[] = {
        {TypeBIN, 2, 0, false, 4, 4},    {TypeBIN, 4, 0, false, 9, 9},    {TypeBIN, 8, 0, false, 18, 18},
        {TypeBIN, 2, 2, false, 2, 2},    {TypeBIN, 4, 2, false, 7, 7},    {TypeBIN, 8, 2, false, 16, 16},
        {TypePACK, 10, 0, false, 18, 18},  // 19 positions, capped
        {TypePACK, 4, 2, true, 5, 4},      // an SQL decimal of even length has one digit less
        {TypePACF, 4, 2, true, 5, 4},    {TypePACK, 4, 2, false, 5, 5},
        {TypePACK, 1, 0, true, 1, 1},      // a single digit stays
        {TypeNUM, 4, 2, true, 2, 2},     {TypeDBCS, 10, 0, false, 5, 5},  {TypeDBCS, 7, 0, false, 3, 3},
        {TypeHEX, 4, 0, false, 8, 8},    {TypeCHA, 6, 0, false, 6, 6},    {TypeMIX, 6, 0, false, 6, 6},
        {TypeNUMC, 5, 1, false, 4, 4},
        {TypeNUM, 2, 3, false, 0, 0},      // more decimals than digits leave none, not a wrapped count
        {TypePACK, 0, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        ValueItem item("X", c.type, c.bytes, c.decimals, nullptr, c.evenSql);
        EXPECT_EQ(item.digits(), c.digits) << enumToString(c.type) << " " << c.bytes << "/" << c.decimals;
        // The argument true asks for the SQL count; the call above, without it, ignores evenSql.
        EXPECT_EQ(item.digits(true), c.sqlDigits) << enumToString(c.type) << " " << c.bytes << "/" << c.decimals;
    }
}

// The two full names differ in form: owner, dot and item in one, item OF owner in the other.
// Without an owner both are the plain item name.
TEST_F(Items, AnInstanceAnswersItsCoreAndQualifiesByItsOwner) {
    // Declared before the items because they keep a pointer to it; locals are destroyed in reverse
    // order, so the owner outlives them.
    OwnerSymbol record("PAYREC", SymRecord);
    ValueItem owned("AMOUNT", TypePACK, 5, 2, &record, true, "Amount paid");
    ValueItem single("TOTAL", TypeNUM, 7, 0);

    EXPECT_EQ(owned.gexName(), "AMOUNT");
    EXPECT_EQ(owned.genName(), "AMOUNT");
    EXPECT_EQ(owned.dataType(), TypePACK);
    EXPECT_EQ(owned.bytes(), 5u);
    EXPECT_EQ(owned.decimals(), 2u);
    EXPECT_TRUE(owned.evenSql());
    EXPECT_EQ(owned.description(), "Amount paid");
    EXPECT_EQ(owned.owner(), &record);
    EXPECT_EQ(owned.position, 0u);
    EXPECT_FALSE(owned.usedInQyzconv);
    EXPECT_EQ(owned.qyzconvItemNum, 0u);
    EXPECT_EQ(owned.buildGexFullName(), "PAYREC.AMOUNT");
    EXPECT_EQ(owned.buildGenFullName(), "AMOUNT OF PAYREC");
    EXPECT_EQ(single.buildGexFullName(), "TOTAL");
    EXPECT_EQ(single.buildGenFullName(), "TOTAL");

    // The COBOL name is the core's, after the naming pass.
    auto* core = dynamic_cast<Gex_AliasableItemCore*>(owned.pCore());
    ASSERT_NE(core, nullptr);
    // Written into the core directly, as no naming pass runs in this test. The item must then
    // answer with the new name, also inside its qualified name, while the owner's part stays the
    // same.
    core->genName_ = "QYZI-1";
    core->wasAliased_ = true;
    EXPECT_EQ(owned.genName(), "QYZI-1");
    EXPECT_TRUE(owned.wasAliased());
    EXPECT_EQ(owned.buildGenFullName(), "QYZI-1 OF PAYREC");

    owned.setDecimals(3);
    EXPECT_EQ(owned.decimals(), 3u);
}

// 35 characters go in and 30 come out. An item without a description must also say so through
// hasDescription, not just by an empty text.
TEST_F(Items, TheValuesConstructorCutsALongDescriptionToThirtyCharacters) {
    ValueItem item("X", TypeCHA, 4, 0, nullptr, false, AString(std::string(35, 'D')));
    EXPECT_EQ(item.description(), AString(std::string(30, 'D')));
    EXPECT_TRUE(item.pCore()->hasDescription);
    ValueItem plain("Y", TypeCHA, 4, 0);
    EXPECT_FALSE(plain.pCore()->hasDescription);
}

// The copy points to the same core but does not own it, while position and the qyzconv numbers are
// copied into the new item. Its qualified name follows the new owner.
TEST_F(Items, ACopyInANewOwnerSharesTheCoreAndKeepsItsNumbers) {
    OwnerSymbol first("REC1", SymRecord), second("REC2", SymRecord);
    ValueItem item("CUSTNO", TypeNUM, 6, 0, &first);
    item.position = 3;
    item.usedInQyzconv = true;
    item.qyzconvItemNum = 2;
    {
        // The inner block destroys the copy while the original is still in use, so the last check
        // would fail if the copy deleted the shared core.
        ValueItem copy(item, &second);
        EXPECT_EQ(copy.pCore(), item.pCore());
        EXPECT_FALSE(copy.owns);
        EXPECT_EQ(copy.owner(), &second);
        EXPECT_EQ(copy.position, 3u);
        EXPECT_TRUE(copy.usedInQyzconv);
        EXPECT_EQ(copy.qyzconvItemNum, 2u);
        EXPECT_EQ(copy.buildGenFullName(), "CUSTNO OF REC2");
    }
    EXPECT_EQ(item.gexName(), "CUSTNO");  // the copy left the shared core alone
}

// A global item owns a core with scope 0 and enters the list that find() searches. The name has to
// match in case and in full length, so neither "amount" nor "AMOUN" finds AMOUNT.
TEST_F(Items, AGlobalItemIsReadFromItsMemberAndFoundByItsExactName) {
    std::uint32_t amount = items_.itemMember("AMOUNT", 4, TypePACK, 2, "Amount in cents", true);
    std::uint32_t name = items_.itemMember("NAME", 20, TypeCHA, 0);
    items_.activate();
    new Gex_Item(amount);
    new Gex_Item(name);

    ASSERT_EQ(Gex_Item::list_pAll.count, 2);
    Gex_Item* found = Gex_Item::find("AMOUNT");
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(found->owns);
    Gex_ItemCore* core = found->pCore();
    ASSERT_NE(dynamic_cast<Gex_AliasableItemCore*>(core), nullptr);
    EXPECT_EQ(core->gexName(), "AMOUNT");
    EXPECT_EQ(core->scope, 0);
    EXPECT_EQ(core->dataType, TypePACK);
    EXPECT_EQ(core->bytes, 4u);
    EXPECT_EQ(core->decimals, 2u);
    EXPECT_TRUE(core->evenSql);
    EXPECT_TRUE(core->hasDescription);
    EXPECT_EQ(core->description, "Amount in cents");
    // The fixture writes 0x02 for an item without evenSql, so the byte is not zero; the result is
    // 0 because bit 0 alone is tested.
    EXPECT_EQ(Gex_Item::find("NAME")->pCore()->evenSql, 0);

    EXPECT_EQ(Gex_Item::find("amount"), nullptr);
    EXPECT_EQ(Gex_Item::find("AMOUN"), nullptr);
}

// These answers steer the naming pass: prefix, longest name, and a number that goes up by one with
// each call.
TEST_F(Items, AnAliasableCoreAnswersTheNamingRulesOfItems) {
    ValueItem item("ITEM", TypeCHA, 1, 0);
    auto* core = dynamic_cast<Gex_AliasableItemCore*>(item.pCore());
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->aliasPrefix(), "QYZI");
    EXPECT_EQ(core->maxNameLength(), 30u);
    EXPECT_EQ(core->aliasCheckKind(), 1);
    EXPECT_TRUE(core->isAliasAllowed());
    EXPECT_FALSE(core->hasNameConflict());
    EXPECT_EQ(core->nextAliasNumber(), 1u);
    EXPECT_EQ(core->nextAliasNumber(), 2u);

    // taskSet is shared by the whole run, so the test sets the flag for both cases instead of
    // relying on its value. DBCS names are allowed as long as there is no SQL clause.
    taskSet.isAnySqlClause = false;
    EXPECT_TRUE(core->allowsDbcsName());
    taskSet.isAnySqlClause = true;
    EXPECT_FALSE(core->allowsDbcsName());

    // The new name has to be there before the report, since message 56 shows the old and the new
    // name side by side. The report leaves the return code at 0.
    core->genName_ = "QYZI-1";
    core->reportAlias();
    EXPECT_NE(messages().raw().find("56, ITEM QYZI-1"), std::string::npos) << messages().raw();
    EXPECT_EQ(Condition::returnCode, 0);
}

// A node with definition 0 is not defined in the record: the item gets scope 0 and just the name
// to look up. After resolving, both items point to the core of the global item, so one alias set
// there shows in both.
TEST_F(Items, RecordItemsNamingOneGlobalItemShareItsCore) {
    OwnerSymbol record("PAYREC", SymRecord);
    std::uint32_t member = items_.itemMember("AMOUNT", 4, TypePACK, 2);
    std::uint32_t first = items_.node("AMOUNT", 3, 0);
    std::uint32_t second = items_.node("AMOUNT", 5, 0);
    items_.activate();
    new Gex_Item(member);
    // Held by pointers so that one item can be deleted in the middle of the test, ahead of the
    // other.
    auto one = std::make_unique<RecordItem>(first, &record);
    auto two = std::make_unique<RecordItem>(second, &record);
    EXPECT_EQ(one->pCore(), nullptr);
    EXPECT_EQ(one->scope, 0);
    EXPECT_EQ(one->itemName, "AMOUNT");
    EXPECT_EQ(one->level_, 3u);
    EXPECT_EQ(one->cobolLevel, 5u);
    EXPECT_EQ(Gex_RecordTableItem::list_pAll.count, 2);

    Gex_Item::resolveAllGlobals();
    Gex_ItemCore* global = Gex_Item::find("AMOUNT")->pCore();
    EXPECT_EQ(one->pCore(), global);
    EXPECT_EQ(two->pCore(), global);
    EXPECT_FALSE(one->owns);
    static_cast<Gex_AliasableItemCore*>(global)->genName_ = "QYZI-4";
    EXPECT_EQ(one->genName(), "QYZI-4");
    EXPECT_EQ(two->genName(), "QYZI-4");
    EXPECT_EQ(two->bytes(), 4u);

    // The item does not own the core, so deleting it must leave the core to the second item and to
    // the global one.
    one.reset();
    EXPECT_EQ(two->gexName(), "AMOUNT");  // the global item's core lives on
    EXPECT_EQ(Gex_Item::find("AMOUNT")->pCore(), global);
}

// For level 77 the generated name is qualified by the fixed group QYZ77-ITEMS instead of the
// record, while the other full name still uses the record. The level 5 item next to it shows the
// normal case. A definition address other than 0 gives scope 1 and a core of the item's own.
TEST_F(Items, ALocalRecordItemOwnsItsCoreAndLevel77QualifiesByTheGroup) {
    OwnerSymbol record("WSREC", SymRecord);
    std::uint32_t definition = items_.definition(8, TypeCHA, 0, "Work field");
    std::uint32_t local = items_.node("WORK", 77, definition);
    std::uint32_t nested = items_.node("CODE", 5, items_.definition(2, TypeCHA, 0));
    items_.activate();
    RecordItem work(local, &record);
    RecordItem code(nested, &record);
    EXPECT_EQ(work.scope, 1);
    EXPECT_TRUE(work.owns);
    EXPECT_EQ(work.pCore()->scope, 1);
    EXPECT_EQ(dynamic_cast<Gex_AliasableItemCore*>(work.pCore())->aliasCheckKind(), 1);
    EXPECT_EQ(work.description(), "Work field");
    EXPECT_EQ(work.buildGenFullName(), "WORK OF QYZ77-ITEMS");
    EXPECT_EQ(work.buildGexFullName(), "WSREC.WORK");
    EXPECT_EQ(code.buildGenFullName(), "CODE OF WSREC");
    Gex_Item::resolveAllGlobals();  // local items stay as they are
    EXPECT_EQ(work.gexName(), "WORK");
}

// The copy takes level, scope and group flags, but its links to parent, child and sibling start as
// null, since those of the original lead to items of the first record.
TEST_F(Items, ACopyOfARecordItemKeepsItsStructureButNotItsTree) {
    OwnerSymbol first("REC1", SymRecord), second("REC2", SymRecord);
    std::uint32_t node = items_.node("FIELD", 10, items_.definition(3, TypeNUM, 0));
    items_.activate();
    RecordItem original(node, &first);
    original.inGroup = true;
    original.isOccursGroup = true;
    original.cobolLevel = 15;
    // Any non-null pointer will do here, so the item points to itself; the test needs a link that
    // the copy must not take over.
    original.firstChild = &original;
    RecordItem parent(node, &first);
    original.parentItem = &parent;
    RecordItem copy(original, &second);
    EXPECT_EQ(copy.pCore(), original.pCore());
    EXPECT_FALSE(copy.owns);
    EXPECT_EQ(copy.itemName, "FIELD");
    EXPECT_EQ(copy.scope, 1);
    EXPECT_TRUE(copy.inGroup);
    EXPECT_TRUE(copy.isOccursGroup);
    EXPECT_EQ(copy.level_, 10u);
    EXPECT_EQ(copy.cobolLevel, 15u);
    EXPECT_EQ(copy.firstChild, nullptr);
    EXPECT_EQ(copy.parentItem, nullptr);
    EXPECT_EQ(copy.nextSibling, nullptr);
    EXPECT_EQ(copy.buildGenFullName(), "FIELD OF REC2");
    EXPECT_EQ(Gex_RecordTableItem::list_pAll.count, 3);
}

// The member is in the image, but no Gex_Item is made from it yet, so the name leads nowhere and
// asking for gexName() throws. Once the global item exists, resolveGlobals() supplies the core for
// this one item.
TEST_F(Items, AReferenceByNameHasNoCoreUntilItIsResolved) {
    std::uint32_t member = items_.itemMember("PARM", 2, TypeBIN, 0);
    items_.activate();
    RecordItem byName("PARM");
    EXPECT_EQ(byName.pCore(), nullptr);
    EXPECT_EQ(byName.level_, 1u);
    EXPECT_EQ(byName.owner(), nullptr);
    EXPECT_THROW(byName.gexName(), CndSevereError);
    EXPECT_NE(messages().raw().find("62, ZQNMBITM Item PARM "), std::string::npos) << messages().raw();

    new Gex_Item(member);
    Gex_Item::resolveGlobals(&byName);
    EXPECT_EQ(byName.gexName(), "PARM");
    EXPECT_EQ(byName.buildGenFullName(), "PARM");
}

// Making the item succeeds, because a missing global definition does not show before the
// references are resolved. It then ends with a severe error and return code 12.
TEST_F(Items, AReferenceToAnUndefinedGlobalItemEndsTheRun) {
    OwnerSymbol record("PAYREC", SymRecord);
    std::uint32_t node = items_.node("NOPE", 3, 0);
    items_.activate();
    RecordItem item(node, &record);
    EXPECT_THROW(Gex_Item::resolveAllGlobals(), CndSevereError);
    EXPECT_NE(messages().raw().find("62, ZQNMBITM Could not find item : NOPE during resolve globals"), std::string::npos)
        << messages().raw();
    EXPECT_EQ(Condition::returnCode, 12);
}

TEST_F(Items, DefinitionsThatAreMissingAreReportedNotRead) {
    const std::uint32_t member = LaidOutRecord(items_.image, memberHeadLayout()).set("name", "EMPTY").address();
    // node() sets definedHere from the address, so 0 would make this a reference to a global item.
    // The flag is therefore overwritten afterwards, which has to happen before the image is
    // activated.
    const std::uint32_t node = items_.node("LOCAL", 3, 0);
    // Defined here, but without a definition record.
    LaidOutRecord::at(items_.image, recordItemNodeLayout(), node).set("definedHere", 1);
    items_.activate();
    // The braces are needed: with parentheses the statement would declare a variable called member
    // instead of making an item from the address.
    EXPECT_THROW(Gex_Item{member}, CndSevereError);
    EXPECT_NE(messages().raw().find("62, ZQNMBITM Item member EMPTY has no definition"), std::string::npos)
        << messages().raw();
    OwnerSymbol record("REC", SymRecord);
    EXPECT_THROW(RecordItem(node, &record), CndSevereError);
    EXPECT_NE(messages().raw().find("62, ZQNMBITM Item LOCAL has no definition record"), std::string::npos)
        << messages().raw();
    // An item whose constructor threw must not remain in the list, where later searches would come
    // across it.
    EXPECT_EQ(Gex_Item::list_pAll.count, 0);
}

// Columns are made from the same kind of node as record items and enter the same list, but take
// the table as owner.
TEST_F(Items, ATableColumnIsAnItemOfItsTable) {
    auto* table = new Gex_Table("STATES");  // deleted with the run's tables
    // The table's generated name is set by hand, as no naming pass runs here and the qualified
    // name CODE OF STATES is built from it.
    table->genName_ = "STATES";
    std::uint32_t node = items_.node("CODE", 3, items_.definition(2, TypeCHA, 0));
    items_.activate();
    Gex_TableColumnItem column(node, table);
    EXPECT_EQ(column.symbolType(), SymTableColumn);
    EXPECT_EQ(column.owner(), table);
    EXPECT_EQ(column.buildGexFullName(), "STATES.CODE");
    EXPECT_EQ(column.buildGenFullName(), "CODE OF STATES");
    EXPECT_EQ(Gex_RecordTableItem::list_pAll.count, 1);
}
