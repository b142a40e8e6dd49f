// The maps of a group as the FMW source wraps them: codes in the group's order, the list order,
// positions and cursors, the constant pieces with their cuts, and the hidden fields carved out
// of blank text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/mapgroup/fmw_source_run.h"

using namespace fmw_run;

namespace {

// The expected form of a piece, with its text held as a plain string so that a test can write it
// as a braced list. The defaulted comparison takes in all five members, so a test that spells out
// a position and a text also pins the length and the outline bits.
struct Piece {
    unsigned row, column, length;
    std::string text;
    unsigned outline;
    bool operator==(const Piece&) const = default;
};
// GoogleTest finds this operator through the type's own namespace and prints a failed comparison
// with it; without it a mismatch would show up as raw bytes.
std::ostream& operator<<(std::ostream& out, const Piece& p) {
    return out << "(" << p.row << "," << p.column << " len " << p.length << " '" << p.text << "' outline " << p.outline
               << ")";
}

// Copies of what the tests look at in one wrapped map. It holds no pointers into the collection,
// so it can be read after the run has ended.
struct Wrapped {
    std::string name, code;
    unsigned row, column, cursorRow, cursorColumn;
    std::vector<Piece> pieces;
    // Indexes into `pieces` of the two hidden fields. They stay -1 when no piece of the map is the
    // one its pointer names.
    int nameFieldAt = -1, oneCharFieldAt = -1;
};

// The wrappers of PAYGRP's maps in list order; `messages` gets the run's messages.
std::vector<Wrapped> wrap(const std::string& members, std::string* messages = nullptr, bool severe = false) {
    // Filled by the writer through a reference and returned after the run. It stays empty when the
    // run ends before the first map is copied, which is why the tests assert the size before they
    // index.
    std::vector<Wrapped> result;
    ApplWriterRun run;
    ApplRunOptions options;
    options.target = kTarget;
    auto writer = [&result](Task_GenAppl&) {
        for (const auto& map : collectFmwMaps(*Gex_MapGroup::find("PAYGRP"))) {
            Wrapped w{map->map.gexName().str(), map->code.str(), map->row, map->column, map->cursorRow,
                      map->cursorColumn, {}, -1, -1};
            int index = 0;
            // The loop variable has to be a reference: the hidden fields are recognised by
            // comparing addresses, and the address of a copy would match neither pointer.
            for (const FmwPiece& piece : map->pieces) {
                w.pieces.push_back({piece.row, piece.column, piece.length, piece.text.str(), piece.outline});
                if (&piece == map->namePiece) w.nameFieldAt = index;
                if (&piece == map->oneCharPiece) w.oneCharFieldAt = index;
                ++index;
            }
            result.push_back(w);
        }
    };
    // A run that is expected to end severely goes through `severeMessages`, which hands back the
    // message text itself. Other runs go through `lines`, and their text is read from the task run
    // afterwards.
    if (severe) {
        const std::string text = run.severeMessages(members, writer, options);
        if (messages) *messages = text;
    } else {
        // The returned lines are dropped: what counts here is that the writer runs and fills
        // `result`.
        run.lines(members, writer, options);
        if (messages) *messages = run.taskRun().messages().raw();
    }
    return result;
}

// Without fields by default, which a print map may be: it then has no pieces and raises no message
// 15.
std::string printMap(const std::string& name, const std::string& fields = std::string()) {
    return map(name, R"("PRINTER")", fields);
}
// The default fields give the two hidden fields their place, since a terminal map that has none is
// refused with message 15. A test that passes fields of its own must bring that room with them.
std::string terminalMap(const std::string& name, const std::string& fields = hiddenRoom()) {
    return map(name, R"("6812-2")", fields);
}

}  // namespace

// With 26 codes to a first letter, the map at index 25 ends the A series with AZ and the one at
// index 26 opens the next with BA.
TEST(FmwMapCodes, FollowTheGroupsOrderAndRunOnToASecondLetter) {
    std::string maps;
    for (int i = 0; i < 27; ++i) {
        // The names run MA0 to MA9, MB0 to MB9 and MC0 to MC6. They sort in the order they are
        // made, so the index in the list is also the number of the map.
        const std::string name = std::string("M") + static_cast<char>('A' + i / 10) + static_cast<char>('0' + i % 10);
        maps += (i ? ", " : "") + printMap(name);
    }
    const std::vector<Wrapped> wrapped = wrap(members(maps));
    // Stops the test on a wrong count, because the lines below index up to 26.
    ASSERT_EQ(wrapped.size(), 27u);
    EXPECT_EQ(wrapped[0].code, "AA");
    EXPECT_EQ(wrapped[2].code, "AC");
    EXPECT_EQ(wrapped[25].code, "AZ");
    EXPECT_EQ(wrapped[26].code, "BA");
}

// Codes count the names in ascending order, so A, AB and ABC get AA, AB and AC although the
// members define AB first. The list order differs from that: a longer name stands before the name
// it begins with, which gives ABC, AB, A, and each map takes its code along.
TEST(FmwMapCodes, AMapNamedLikeAnotherPlusMoreComesFirstAndKeepsItsCode) {
    const std::vector<Wrapped> wrapped = wrap(members(printMap("AB") + ", " + printMap("A") + ", " + printMap("ABC")));
    ASSERT_EQ(wrapped.size(), 3u);
    // Name and code are joined for one comparison: ABCAC is the map ABC with the code AC.
    EXPECT_EQ(wrapped[0].name + wrapped[0].code, "ABCAC");
    EXPECT_EQ(wrapped[1].name + wrapped[1].code, "ABAB");
    EXPECT_EQ(wrapped[2].name + wrapped[2].code, "AAA");
}

// Row and column are folded into one number, row times 1000 plus column, so 5010 is row 5, column
// 10.
TEST(FmwMapPosition, FloatingPrintAndTerminalMaps) {
    // Start row 0 makes the map floating. It is placed at (1, 1), and its start column 7 has no
    // effect.
    const std::string floating = map("FLOAT", R"("6812-2")", hiddenRoom(), 0, 7);
    // A print map begins at row 1 whatever its start row, here 9, but keeps its start column 7.
    const std::string print = map("PRT", R"("PRINTER")", "", 9, 7);
    // A map of 20 rows and 70 columns, so that it stays on its device from row 5, column 10.
    const std::string terminal = map("TERM", R"("6812-2")", hiddenRoom(20), 5, 10, "", 20, 70);
    const std::vector<Wrapped> wrapped = wrap(members(floating + ", " + print + ", " + terminal));
    ASSERT_EQ(wrapped.size(), 3u);
    EXPECT_EQ(wrapped[0].row * 1000 + wrapped[0].column, 1001u);   // FLOAT
    EXPECT_EQ(wrapped[1].row * 1000 + wrapped[1].column, 1007u);   // PRT
    EXPECT_EQ(wrapped[2].row * 1000 + wrapped[2].column, 5010u);   // TERM
}

// Three maps for the three choices: a field marked for the cursor, the first unprotected variable,
// and neither of them. All start at (5, 10), so a position in the map moves by 4 rows and 9
// columns.
TEST(FmwMapCursor, FirstCursorFieldElseFirstUnprotectedVariableMadeAbsolute) {
    const std::string cursorField = constant(3, 4, 5, "NAME:", R"(, "cursor": true)");
    // Maps of 20 rows and 70 columns, which stay on their device from row 5, column 10.
    const std::string withCursor = map("CUR", R"("6812-2")", cursorField + ", " + hiddenRoom(20), 5, 10, "", 20, 70);
    // V1 comes first but is protected, so it is passed over and V2 takes the cursor.
    const std::string withVariable =
        map("VAR", R"("6812-2")",
            map_group_run::variableField("V1", 2, 1, 4, R"(, "protected": true)") + ", " +
                map_group_run::variableField("V2", 6, 20, 4) + ", " + hiddenRoom(20),
            5, 10, "", 20, 70);
    // With only the blank constants of the hidden room there is no field for the cursor, which
    // then stands at the map's own start, (5, 10).
    const std::string bare = map("BARE", R"("6812-2")", hiddenRoom(20), 5, 10, "", 20, 70);
    const std::vector<Wrapped> wrapped = wrap(members(withCursor + ", " + withVariable + ", " + bare));
    ASSERT_EQ(wrapped.size(), 3u);
    // BARE, CUR, VAR by name.
    EXPECT_EQ(wrapped[0].cursorRow * 1000 + wrapped[0].cursorColumn, 5010u);
    // For a constant the cursor goes to the field's own position (3, 4) and not to the text after
    // it: 3 + 4 = 7 and 4 + 9 = 13.
    EXPECT_EQ(wrapped[1].cursorRow * 1000 + wrapped[1].cursorColumn, 7013u);
    // The occurrence's first data position (6, 21), moved by the map's place.
    EXPECT_EQ(wrapped[2].cursorRow * 1000 + wrapped[2].cursorColumn, 10030u);
}

// The room offered is already a piece of eight blanks and one of a single blank. Both are taken
// whole, so the list holds these two and no remainder.
TEST(FmwMapHiddenFields, TakenWithoutSplitWhenTheMapOffersThem) {
    const std::vector<Wrapped> wrapped = wrap(members(terminalMap("TERM")));
    ASSERT_EQ(wrapped.size(), 1u);
    const std::vector<Piece> expected{{24, 2, 8, "        ", 0}, {24, 12, 1, " ", 0}};
    EXPECT_EQ(wrapped[0].pieces, expected);
    EXPECT_EQ(wrapped[0].nameFieldAt, 0);
    EXPECT_EQ(wrapped[0].oneCharFieldAt, 1);
}

// One blank constant serves both hidden fields. The pieces and the gaps between them must add up
// to the constant's length: 8 + 2 + 1 + 2 + 7 = 20.
TEST(FmwMapHiddenFields, CarvedOutOfTwentyBlanks) {
    const std::vector<Wrapped> wrapped = wrap(members(terminalMap("TERM", constant(1, 1, 20, std::string(20, ' ')))));
    ASSERT_EQ(wrapped.size(), 1u);
    // The text starts in column 2: the name field takes its positions 1 to 8, the one-position
    // field its position 11, seven blanks remain from its position 14.
    const std::vector<Piece> expected{{1, 2, 8, std::string(8, ' '), 0},
                                      {1, 12, 1, " ", 0},
                                      {1, 15, 7, std::string(7, ' '), 0}};
    EXPECT_EQ(wrapped[0].pieces, expected);
    EXPECT_EQ(wrapped[0].nameFieldAt, 0);
    EXPECT_EQ(wrapped[0].oneCharFieldAt, 1);
}

TEST(FmwMapHiddenFields, ABlankRunInsideTextLeavesTheTextAroundIt) {
    // The text stands in columns 2 to 15, its ten blanks in columns 4 to 13. Eight of them,
    // columns 5 to 12, become the name field, and one stays free on each side. That leaves no
    // place for the one-position field, so the map offers a single blank in row 24 for it.
    const std::string text = "AB" + std::string(10, ' ') + "CD";
    const std::vector<Wrapped> wrapped =
        wrap(members(terminalMap("TERM", constant(2, 1, 14, text) + ", " + constant(24, 1, 1, " "))));
    ASSERT_EQ(wrapped.size(), 1u);
    // The run starts at position 3: the field takes positions 4 to 11 of the text.
    const std::vector<Piece> expected{{2, 2, 2, "AB", 0}, {2, 5, 8, std::string(8, ' '), 0}, {2, 14, 2, "CD", 0},
                                      {24, 2, 1, " ", 0}};
    EXPECT_EQ(wrapped[0].pieces, expected);
    // The indexes count all pieces of the map by position, so "AB" moves the name field to 1 and
    // "CD" moves the one-position field to 3.
    EXPECT_EQ(wrapped[0].nameFieldAt, 1);
    EXPECT_EQ(wrapped[0].oneCharFieldAt, 3);
}

// The map is 10 columns wide and the text starts in column 6, so 20 characters fall into 5, 10 and
// 5. A full outline is 15. The first piece gives up bit 2 (13), the last bit 8 (7), and the middle
// one, cut on both sides, gives up both (5).
TEST(FmwMapPieces, PrintMapLinesCutAndOutlineSidesTakenAtCuts) {
    const std::string box = R"(, "outlineLeft": true, "outlineOver": true, "outlineRight": true, "outlineUnder": true)";
    const std::string print =
        map("PRT", R"("PRINTER")", constant(1, 5, 20, "ABCDEFGHIJKLMNOPQRST", box), 1, 1, "", 5, 10);
    const std::vector<Wrapped> wrapped = wrap(members(print));
    ASSERT_EQ(wrapped.size(), 1u);
    const std::vector<Piece> expected{{1, 6, 5, "ABCDE", 13}, {2, 1, 10, "FGHIJKLMNO", 5}, {3, 1, 5, "PQRST", 7}};
    EXPECT_EQ(wrapped[0].pieces, expected);
}

// The text takes columns 76 to 80 of row 1 and columns 1 to 5 of row 2. On a device as wide as the
// map these ten positions follow each other, so no cut is needed.
TEST(FmwMapPieces, TerminalMapAsWideAsItsDeviceKeepsOnePieceAcrossRows) {
    const std::vector<Wrapped> wrapped =
        wrap(members(terminalMap("TERM", constant(1, 75, 10, "ABCDEFGHIJ") + ", " + hiddenRoom())));
    ASSERT_EQ(wrapped.size(), 1u);
    ASSERT_FALSE(wrapped[0].pieces.empty());
    EXPECT_EQ(wrapped[0].pieces[0], (Piece{1, 76, 10, "ABCDEFGHIJ", 0}));
}

// A text running off the map's end resumes at the map's top-left corner. When a terminal map
// starts in the device's own top-left corner, nothing stands before that corner to take an
// attribute byte, so the corner itself becomes the attribute of the rest and its character is
// dropped.
TEST(FmwMapPieces, ATextOffTheMapsEndResumesAtItsTopLeftCorner) {
    // The constant stands at the last of the map's 20 positions, so its whole text moves to (1,
    // 1). A print map can hold a piece there.
    const std::string print = map("PRT", R"("PRINTER")", constant(2, 10, 3, "XYZ"), 1, 1, "", 2, 10);
    const std::vector<Wrapped> wrapped = wrap(members(print));
    ASSERT_EQ(wrapped.size(), 1u);
    EXPECT_EQ(wrapped[0].pieces, (std::vector<Piece>{{1, 1, 3, "XYZ", 0}}));
    // "ABC" fills columns 78 to 80 of row 24, "D" would fall on (1, 1) and is dropped, and "E"
    // stands at (1, 2). The hidden room in row 10 comes later by position, so the front piece is
    // the resumed rest.
    const std::string screen = terminalMap("TERM", hiddenRoom(10) + ", " + constant(24, 77, 5, "ABCDE"));
    const std::vector<Wrapped> covering = wrap(members(screen));
    ASSERT_EQ(covering.size(), 1u);
    ASSERT_FALSE(covering[0].pieces.empty());
    EXPECT_EQ(covering[0].pieces.front(), (Piece{1, 2, 1, "E", 0}));
}

// Zero counts as one for the row and for the column, separately and together. The text then begins
// one column after the constant's place, at (1, 2).
TEST(FmwMapPieces, AConstantAtRowOrColumnZeroStandsWhereItWouldAtOne) {
    // Each call makes a run of its own with this one constant, so the three placements cannot
    // influence each other.
    const auto piecesAt = [](unsigned row, unsigned column) {
        return wrap(members(map("PRT", R"("PRINTER")", constant(row, column, 3, "XYZ"), 1, 1, "", 2, 10)));
    };
    const std::vector<Wrapped> atZero = piecesAt(0, 0);
    ASSERT_EQ(atZero.size(), 1u);
    const std::vector<Piece> expected{{1, 2, 3, "XYZ", 0}};
    EXPECT_EQ(atZero[0].pieces, expected);
    EXPECT_EQ(piecesAt(0, 1)[0].pieces, expected);
    EXPECT_EQ(piecesAt(1, 0)[0].pieces, expected);
}

// 300 characters are too many for one literal. The cut falls on the blank after the 100 letters A,
// although more characters would have fitted, and the blank's place separates the two pieces.
TEST(FmwMapPieces, TheLiteralLimitCutsAtTheLastBlankAndGivesItUp) {
    const std::string text = std::string(100, 'A') + " " + std::string(199, 'B');
    const std::vector<Wrapped> wrapped = wrap(members(terminalMap("TERM", constant(1, 1, 300, text) + ", " + hiddenRoom())));
    ASSERT_EQ(wrapped.size(), 1u);
    ASSERT_GE(wrapped[0].pieces.size(), 2u);
    EXPECT_EQ(wrapped[0].pieces[0], (Piece{1, 2, 100, std::string(100, 'A'), 0}));
    // The A's end at (2, 21), the blank given up stood at (2, 22), and so the B's keep their place
    // from (2, 23).
    EXPECT_EQ(wrapped[0].pieces[1], (Piece{2, 23, 199, std::string(199, 'B'), 0}));
}

// With no blank to cut at, character 250 is given up: 249 + 1 + 10 = 260. It stood at (4, 11), so
// the rest goes on at (4, 12) and no other character moves.
TEST(FmwMapPieces, TheLiteralLimitWithoutABlankGivesUpTheLastCharacterWithinIt) {
    const std::string text(260, 'C');
    const std::vector<Wrapped> wrapped = wrap(members(terminalMap("TERM", constant(1, 1, 260, text) + ", " + hiddenRoom())));
    ASSERT_EQ(wrapped.size(), 1u);
    ASSERT_GE(wrapped[0].pieces.size(), 2u);
    EXPECT_EQ(wrapped[0].pieces[0], (Piece{1, 2, 249, std::string(249, 'C'), 0}));
    EXPECT_EQ(wrapped[0].pieces[1], (Piece{4, 12, 10, std::string(10, 'C'), 0}));
}

// Faults of a map's definition are reported as message 15, internal errors as message 62 with the
// program's name in front. Each case must give its message exactly once.
TEST(FmwMapFailures, NamedByConditionOrInternalError) {
    // `inserts` holds the texts to be found in the message with this number, and `what` names the
    // case when it fails.
    struct Case {
        const char* what;
        std::string maps;
        int number;
        std::vector<std::string> inserts;
    };
    const Case cases[] = {
        // The message names the device that made it a terminal map: the first by device number.
        {"no room for the hidden fields", terminalMap("TERM", constant(1, 1, 5, "TITLE", R"(, "protected": true)")),
         15, {"Terminal map TERM in map group PAYGRP", "its first device by device number, 6812-2, is no printer"}},
        {"a terminal map without fields", terminalMap("TERM", ""), 15, {"TERM", "PAYGRP", "6812-2"}},
        // Listed after the printer, the terminal still has the lower device number.
        {"a map for a printer and a terminal",
         map("INVLIST", R"("PRINTER", "6821-2")", constant(1, 1, 5, "TITLE", R"(, "protected": true)"), 1, 1, "", 6,
             40),
         15, {"Terminal map INVLIST", "first device by device number, 6821-2, is no printer", "only printers as devices"}},
        {"a terminal map without devices", map("TERM", "", hiddenRoom()), 62,
         {"ZQNMPFMW: Terminal map TERM of map group PAYGRP has no device"}},
    };
    for (const Case& c : cases) {
        std::string messages;
        // The returned maps are ignored; the run is expected to end severely, so its text comes by
        // way of `severeMessages`.
        wrap(members(c.maps), &messages, true);
        EXPECT_EQ(reported(messages, c.number, c.inserts), 1u) << c.what << "\n" << messages;
    }
}

// Two letters give 26 * 26 = 676 codes, AA to ZZ, and this group has just one map more.
TEST(FmwMapFailures, MoreMapsThanTwoLettersCanCode) {
    std::string maps;
    // The names run from M1000 to M1676, all different and of one length.
    for (int i = 0; i < 677; ++i) maps += (i ? ", " : "") + printMap("M" + std::to_string(1000 + i));
    std::string messages;
    wrap(members(maps), &messages, true);
    EXPECT_EQ(reported(messages, 62, {"ZQNMPFMW: Map group PAYGRP has more than 676 maps"}), 1u) << messages;
}

// The counterpart of the terminal map without fields, which is refused: a print map needs no
// hidden fields, so an empty list of pieces is a valid result.
TEST(FmwMapFailures, APrintMapWithoutFieldsIsNoFault) {
    std::string messages;
    const std::vector<Wrapped> wrapped = wrap(members(printMap("PRT")), &messages);
    ASSERT_EQ(wrapped.size(), 1u);
    EXPECT_TRUE(wrapped[0].pieces.empty());
    EXPECT_EQ(reported(messages, 15, {}), 0u) << messages;
}
