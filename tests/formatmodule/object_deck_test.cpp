// The host object deck of a format module: the ESD card naming the section, the image on TXT
// cards, one RLD card per relocated word, the END card with the generation stamp, every card
// numbered. The cards are read back by a small reader of their own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "formatmodule/format_module.h"
#include "model/map_group.h"
#include "services/module.h"
#include "services/task_set.h"
#include "tests/formatmodule/format_module_run.h"
#include "tests/support/written_lines.h"

namespace {
using namespace format_module;

constexpr std::size_t kCard = 80;

// One card of a deck, columns counted from 1 as on the card.
struct DeckCard {
    Bytes bytes;
    Bytes columns(std::size_t from, std::size_t to) const { return slice(bytes, from - 1, to - from + 1); }
    std::uint32_t u24(std::size_t col) const { return bytes.at(col - 1) << 16 | u16At(bytes, col); }
    std::uint32_t u16(std::size_t col) const { return u16At(bytes, col - 1); }
    bool blank(std::size_t from, std::size_t to) const { return columns(from, to) == Bytes(to - from + 1, 0x40); }
};

// The file as cards; a length that is no multiple of 80 is a fault of its own.
std::vector<DeckCard> readDeck(const Bytes& file) {
    EXPECT_EQ(file.size() % kCard, 0u);
    std::vector<DeckCard> cards;
    for (std::size_t at = 0; at + kCard <= file.size(); at += kCard) cards.push_back({slice(file, at, kCard)});
    return cards;
}

Bytes cardType(const char* type) { return Bytes{0x02} + ebcdic(type); }

// Every card's type, from the card's columns 1 to 4.
std::string typeOf(const DeckCard& card) {
    for (const char* type : {"ESD", "TXT", "RLD", "END"})
        if (card.columns(1, 4) == cardType(type)) return type;
    return "?";
}

class ObjectDeck : public FormatModuleRun {};

// A fixed moment for the runs of a test, so that two runs stamp their images alike.
struct FixedClock {
    FixedClock() { setenv("SOURCE_DATE_EPOCH", "1700000000", 1); }
    ~FixedClock() { unsetenv("SOURCE_DATE_EPOCH"); }
};

// The one map M1 of G1 on JRW, worked out by hand: a 316-byte image on 13 cards.
TEST_F(ObjectDeck, CardsOfOneTerminalMap) {
    const FixedClock clock;
    define(mapJson("M1", kNameConstant + ", " + kVariableV1) + ", " + kGroup, "G1", "JRW");
    ASSERT_FALSE(severeEnd()) << messages().raw();
    const Bytes file = fileBytes("G1FM.FMT");
    ASSERT_EQ(file.size(), 1040u);
    const std::vector<DeckCard> cards = readDeck(file);
    std::string types;
    for (const DeckCard& card : cards) types += typeOf(card) + " ";
    EXPECT_EQ(types, "ESD TXT TXT TXT TXT TXT TXT RLD RLD RLD RLD RLD END ");

    const DeckCard& esd = cards.at(0);
    EXPECT_TRUE(esd.blank(5, 10));
    EXPECT_EQ(esd.u16(11), 0x0010u);
    EXPECT_TRUE(esd.blank(13, 14));
    EXPECT_EQ(esd.u16(15), 0x0001u);
    EXPECT_EQ(esd.columns(17, 24), (Bytes{0xC7, 0xF1, 0xC6, 0xD4, 0x40, 0x40, 0x40, 0x40}));
    EXPECT_EQ(esd.columns(25, 29), Bytes(5, 0x00));
    EXPECT_EQ(esd.columns(30, 32), (Bytes{0x00, 0x01, 0x3C}));
    EXPECT_TRUE(esd.blank(33, 72));

    // The TXT cards carry the image as the raw form would have it.
    define(mapJson("M1", kNameConstant + ", " + kVariableV1) + ", " + kGroup, "G1", "RXMDS");
    const Bytes image = fileBytes("G1FM.FMT");
    ASSERT_EQ(image.size(), 316u);
    for (std::size_t t = 0; t < 6; ++t) {
        const DeckCard& txt = cards.at(1 + t);
        const std::size_t offset = 56 * t, n = t < 5 ? 56 : 36;
        EXPECT_EQ(txt.u24(6), offset) << t;
        EXPECT_EQ(txt.u16(11), n) << t;
        EXPECT_EQ(txt.u16(15), 0x0001u) << t;
        EXPECT_TRUE(txt.blank(5, 5) && txt.blank(9, 10) && txt.blank(13, 14)) << t;
        EXPECT_EQ(txt.columns(17, 16 + n), slice(image, offset, n)) << t;
        if (n < 56) {
            EXPECT_TRUE(txt.blank(17 + n, 72)) << t;
        }
    }
    EXPECT_EQ(cards.at(6).columns(11, 12), (Bytes{0x00, 0x24}));

    const std::vector<Bytes> relocated = {
        {0x00, 0x00, 0x0C}, {0x00, 0x00, 0x38}, {0x00, 0x00, 0x54}, {0x00, 0x00, 0x58}, {0x00, 0x00, 0x5C}};
    for (std::size_t r = 0; r < relocated.size(); ++r) {
        const DeckCard& rld = cards.at(7 + r);
        EXPECT_TRUE(rld.blank(5, 10)) << r;
        EXPECT_EQ(rld.u16(11), 0x0008u) << r;
        EXPECT_TRUE(rld.blank(13, 16)) << r;
        EXPECT_EQ(rld.columns(17, 21), (Bytes{0x00, 0x01, 0x00, 0x01, 0x0C})) << r;
        EXPECT_EQ(rld.columns(22, 24), relocated[r]) << r;
        EXPECT_TRUE(rld.blank(25, 72)) << r;
    }

    const DeckCard& end = cards.at(12);
    EXPECT_TRUE(end.blank(5, 14));
    EXPECT_EQ(end.u16(15), 0x0001u);
    EXPECT_TRUE(end.blank(17, 32));
    EXPECT_EQ(end.columns(33, 33), Bytes{0x01});
    EXPECT_EQ(end.columns(34, 42), ebcdic("OBJDECKPR"));
    EXPECT_TRUE(end.blank(43, 43));
    EXPECT_EQ(end.columns(44, 52), ebcdic(taskSet.genClockTime.str()) + ebcdic("V"));
    EXPECT_TRUE(end.blank(53, 72));

    // The cards are numbered without gaps from 00000001.
    for (std::size_t c = 0; c < cards.size(); ++c) {
        const std::string number = std::to_string(c + 1);
        EXPECT_EQ(cards[c].columns(73, 80), ebcdic(std::string(8 - number.size(), '0') + number)) << c;
    }
}

// Two devices of different widths and three directory entries: 1 + 2 + 3 x 3 relocated words,
// the directory's, the device blocks' (56, 72) and the three of each entry. QDBBMP writes the QDB
// targets' deck without an FMW source, whose hidden fields these small maps have no room for.
TEST_F(ObjectDeck, OneRelocationCardPerRelocatedWord) {
    define(mapJson("M1", kNameConstant, "", R"("6812-2", "6812-5")") + ", " + mapJson("M2", kNameConstant) + ", " +
               kGroup,
           "G1", "QDBBMP");
    ASSERT_FALSE(severeEnd()) << messages().raw();
    const std::vector<DeckCard> cards = readDeck(fileBytes("G1FM.FMT"));
    std::vector<std::uint32_t> offsets;
    for (const DeckCard& card : cards)
        if (typeOf(card) == "RLD") offsets.push_back(card.u24(22));
    ASSERT_EQ(offsets.size(), 12u);
    const std::uint32_t directory = 52 + 2 * 16;
    std::vector<std::uint32_t> expected = {12, 56, 72};
    for (std::uint32_t j = 0; j < 3; ++j)
        for (std::uint32_t word : {12u, 16u, 20u}) expected.push_back(directory + 4 + 24 * j + word);
    EXPECT_EQ(offsets, expected);
    EXPECT_EQ(typeOf(cards.back()), "END");
}

// At trace level 2 the ESD, RLD and END cards are traced; TXT cards are not.
TEST_F(ObjectDeck, CardsAreTraced) {
    traceAt(2);
    define(mapJson("M1", kNameConstant) + ", " + kGroup, "G1", "JRW");
    ASSERT_FALSE(severeEnd()) << messages().raw();
    EXPECT_EQ(traceLines(tracePath(), "<MOOBJ-A0>"),
              (std::vector<std::string>{"Writing ESD Card", "Writing RLD Card", "Writing RLD Card",
                                        "Writing RLD Card", "Writing RLD Card", "Writing RLD Card",
                                        "Writing END Card"}));
}

// The GenMapGroup task writes the file that the format module names, in the output directory,
// in the form of the target: cards, the raw image or the object module.
TEST_F(ObjectDeck, EveryFormIsWrittenWhereTheModuleNamesIt) {
    struct Case {
        const char* target;
        const char* options;
        const char* file;
        std::size_t size;
    };
    const Case cases[] = {
        {"JRW", "", "G1FM.FMT", 13 * kCard},
        {"QDBBMP", "", "G1FM.FMT", 13 * kCard},
        {"RXMDS", "", "G1FM.FMT", 316},
        {"DKWTXMR", R"("cobolVendor": "MF", )", "G1FM.OBJ", 0},
    };
    for (const Case& c : cases) {
        for (const char* old : {"G1FM.FMT", "G1FM.OBJ"}) std::filesystem::remove(out() / old);
        define(mapJson("M1", kNameConstant + ", " + kVariableV1) + ", " + kGroup, "G1", c.target, c.options);
        ASSERT_FALSE(severeEnd()) << c.target << messages().raw();
        const FormatModuleRaw module(*Gex_MapGroup::find("G1"));
        EXPECT_EQ(module.filePath(), out() / c.file) << c.target;
        const Bytes file = fileBytes(c.file);
        EXPECT_FALSE(file.empty()) << c.target;
        if (c.size != 0) {
            EXPECT_EQ(file.size(), c.size) << c.target;
        }
    }
}
}  // namespace
