#include "model/qyz_words.h"

#include <gtest/gtest.h>

#include "model/files.h"
#include "model/temporaries.h"
#include "tests/model/item_fixture.h"
#include "workbench/reader/control_lists_layout.h"

namespace {
using SpecialWords = ItemRun;
}  // namespace

TEST_F(SpecialWords, AWordIsAnItemSymbolOfTheSpecialWordKind) {
    auto* word = new Gex_QyzWord("QYZRCODE", TypeBIN, 4, 2);
    EXPECT_EQ(word->symbolType(), SymSpecialWord);
    EXPECT_EQ(word->gexName(), "QYZRCODE");
    EXPECT_EQ(word->genName(), "QYZRCODE");
    EXPECT_FALSE(word->wasAliased());
    EXPECT_EQ(word->dataType(), TypeBIN);
    EXPECT_EQ(word->bytes(), 4u);
    EXPECT_EQ(word->decimals(), 2u);
    EXPECT_EQ(word->digits(), 7u);
    EXPECT_EQ(word->occurs(), 0u);
    EXPECT_EQ(word->level(), 0u);
    EXPECT_EQ(word->totalOccurs(), 1u);
    EXPECT_EQ(word->owner(), nullptr);
    EXPECT_EQ(word->genFullName(), "QYZRCODE");  // stored at construction
    EXPECT_TRUE(word->owns);
    EXPECT_EQ(dynamic_cast<Gex_AliasableItemCore*>(word->pCore()), nullptr);  // a plain core
    EXPECT_EQ(word->pCore()->scope, 1);
    EXPECT_FALSE(word->pCore()->hasDescription);

    OwnerSymbol record("PAYREC", SymRecord);
    auto* owned = new Gex_QyzWord("QYZX", TypeCHA, 10, &record, 0);
    EXPECT_EQ(owned->owner(), &record);
    EXPECT_EQ(owned->genFullName(), "QYZX OF PAYREC");
    EXPECT_EQ(owned->buildGexFullName(), "PAYREC.QYZX");
}

TEST_F(SpecialWords, PcbWordsAreNamedByTheirNumber) {
    struct Case { std::uint32_t number; const char* name; };
    for (const Case& c : {Case{0, "QYZPCB-0"}, Case{1, "QYZPCB-1"}, Case{12, "QYZPCB-12"}}) {
        Gex_QyzWord* word = Gex_QyzWord::createForPsb(c.number);
        EXPECT_EQ(word->gexName(), c.name);
        EXPECT_EQ(word->genFullName(), c.name);
        EXPECT_EQ(word->dataType(), TypeCHA);
        EXPECT_EQ(word->bytes(), 4u);
        EXPECT_EQ(word->decimals(), 0u);
        EXPECT_EQ(word->owner(), nullptr);
        auto* pcb = dynamic_cast<Gex_QyzPcbWord*>(word);
        ASSERT_NE(pcb, nullptr);
        EXPECT_EQ(pcb->pcbNumber, c.number);
    }
}

TEST_F(SpecialWords, TheDestinationWordIsReferredToThroughItsRecordsFile) {
    OwnerSymbol record("ORDERS", SymRecord);
    auto* orphan = new Gex_QyzDestWord(&record, "NOFILE");
    EXPECT_EQ(orphan->gexName(), "QYZDEST");
    EXPECT_EQ(orphan->dataType(), TypeCHA);
    EXPECT_EQ(orphan->bytes(), 65u);
    EXPECT_EQ(orphan->decimals(), 0u);
    EXPECT_EQ(orphan->owner(), &record);
    EXPECT_EQ(orphan->genFullName(), "QYZFILE-NONE-QYZDEST");

    // The file of the run's list of that name (its entry as the Control record gives it).
    LaidOutList entries(image_, fileEntryLayout());
    entries.add().set("name", "ORDFILE").set("fileType", static_cast<std::uint32_t>(FileKIDX));
    items_.activate();
    auto* file = new Gex_File(entries.first());
    auto* dest = new Gex_QyzDestWord(&record, "ORDFILE");
    EXPECT_EQ(dest->genFullName(), "QYZFILE-ORDFILE-QYZDEST");
    // The stored reference follows the file's generated name when the references are rebuilt.
    file->genName_ = "QYZF-1";
    Gex_Symbol::rebuildGenFullNames();
    EXPECT_EQ(dest->genFullName(), "QYZFILE-QYZF-1-QYZDEST");
    EXPECT_EQ(dest->buildGexFullName(), "ORDERS.QYZDEST");
}

TEST_F(SpecialWords, EveryWordIsListedAndTheFirstOfANameIsFound) {
    OwnerSymbol record("ORDERS", SymRecord);
    auto* first = new Gex_QyzWord("QYZAID", TypeCHA, 2, 0);
    auto* second = new Gex_QyzWord("QYZAID", TypeCHA, 3, 0);
    Gex_QyzWord* pcb = Gex_QyzWord::createForPsb(1);
    auto* dest = new Gex_QyzDestWord(&record, "F");
    Gex_TempResultVars::create(5, 0);
    Gex_TempResultVars* result = Gex_TempResultVars::find(5, 0);

    ASSERT_EQ(Gex_QyzWord::list_pAll.count, 5);
    const Gex_QyzWord* expected[] = {first, second, pcb, dest, result};
    seqnode* node = Gex_QyzWord::list_pAll.first;
    for (const Gex_QyzWord* word : expected) {
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(objectOf<Gex_QyzWord>(node), word);
        node = node->next;
    }
    EXPECT_EQ(Gex_Symbol::find("QYZAID", SymSpecialWord, nullptr), first);
    EXPECT_EQ(Gex_Symbol::find("QYZRES-S5-D0", SymSpecialWord, nullptr), result);
    EXPECT_EQ(Gex_Symbol::find("QYZAID", SymRecord, nullptr), nullptr);
}

// A file's name is no qualified reference: a period in it reaches no item.
TEST_F(SpecialWords, TheDestinationWordFindsAFileNameWithAPeriodAsAName) {
    OwnerSymbol record("ORDERS", SymRecord);
    // An item whose definition is not known yet, which a search of qualified names would meet.
    RecordItem unresolved(AString("B"));
    EXPECT_EQ((new Gex_QyzDestWord(&record, "A.B"))->genFullName(), "QYZFILE-NONE-QYZDEST");
}

TEST_F(SpecialWords, AWordWhoseConstructionFailsIsInNoList) {
    // A record item that names a global item not known yet: the word it owns fails to build its
    // reference through it, after the word's bases have filed it.
    RecordItem unresolved(AString("A"));
    const std::int32_t words = Gex_QyzWord::list_pAll.count;
    const std::int32_t symbols = Gex_Symbol::list_sym.count;
    const std::int32_t aliasables = Gex_AliasableObject::list_aob.count;
    EXPECT_THROW(new Gex_QyzWord("QYZX", TypeCHA, 10, &unresolved, 0), CndSevereError);
    EXPECT_EQ(Gex_QyzWord::list_pAll.count, words);
    EXPECT_EQ(Gex_Symbol::list_sym.count, symbols);
    EXPECT_EQ(Gex_AliasableObject::list_aob.count, aliasables);
    EXPECT_EQ(objectOf<Gex_Symbol>(Gex_Symbol::list_sym.last), static_cast<Gex_Symbol*>(&unresolved));
    // The words made after it are listed as usual.
    auto* next = new Gex_QyzWord("QYZAID", TypeCHA, 2, 0);
    EXPECT_EQ(Gex_QyzWord::list_pAll.count, words + 1);
    EXPECT_EQ(objectOf<Gex_QyzWord>(Gex_QyzWord::list_pAll.last), next);
}
