// The search of a terminal map's laid pieces for the FMW source's two hidden fields, the map's
// name of 8 positions and a field of one position, and the cuts that carve them out of blank text.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "mapgroup/fmw_hidden_fields.h"
#include "mapgroup/fmw_page_layout.h"
#include "tests/mapgroup/fmw_page_shapes.h"

using namespace fmw_shapes;

namespace {

// A laid piece reduced to the values the cases state, so that an expected list can be written as
// plain braces and compared whole.
struct Piece {
    // The column is that of the text's first position, one right of the column given to
    // constantAt: a constant at (24, 1) is expected as a piece at (24, 2).
    std::uint32_t row, column, length;
    std::string text;
    // Comparing two vectors of pieces needs this; a difference in any one of the four members
    // fails the case.
    bool operator==(const Piece&) const = default;
};
// GoogleTest finds this by the argument's namespace and prints pieces with it when a comparison
// fails. The quotes make the extent of a blank text visible.
std::ostream& operator<<(std::ostream& out, const Piece& p) {
    return out << "(" << p.row << "," << p.column << " len " << p.length << " '" << p.text << "')";
}

std::string blanks(std::uint32_t n) { return std::string(n, ' '); }

struct Case {
    const char* what;
    MapShape map;
    // Counted from zero over all the map's fields, variables included, whereas name and oneChar
    // count pieces: behind a variable, the constant that is field 1 becomes piece 0.
    std::vector<std::size_t> darkProtected;  // places in the map's fields
    std::vector<Piece> pieces;               // after the cuts
    // Places in the list as it stands after the cuts, so a cut further ahead shifts them: NAMEHERE
    // starts as piece 1 and ends as 3 once "A   B" has become three pieces. Empty means that no
    // room was found, and either can be empty while the other is set.
    std::optional<std::size_t> name, oneChar;
};

}  // namespace

TEST(FmwHiddenFields, TakenOrCarvedOutOfBlankText) {
    // A cut leaves positions that belong to no piece. With "AB", ten blanks and "CD" from column
    // 2, the blanks cover columns 4 to 13, the name takes 5 to 12, and 4 and 13 drop out. Where
    // blanks remain behind the cut, two positions drop out: twelve blanks from column 2 give the
    // name 2 to 9 and a rest of two at 12.
    const Case cases[] = {
        {"a protected dark constant of 8 and a constant of one blank are taken without a cut",
         mapOf(24, 80, kScreen, {constantAt(24, 1, 8, blanks(8)), constantAt(24, 10, 1, " ")}), {0},
         {{24, 2, 8, blanks(8)}, {24, 11, 1, " "}}, 0, 1},
        {"a protected dark constant of 8 carries the name whatever its text",
         mapOf(24, 80, kScreen, {constantAt(3, 1, 8, "MAPTITLE"), constantAt(4, 1, 1, " ")}), {0},
         {{3, 2, 8, "MAPTITLE"}, {4, 2, 1, " "}}, 0, 1},
        // The name takes the text's positions 1 to 8 and the rest goes on from position 11; the
        // one-position field takes that rest's first, which stands on the next row.
        {"twenty blanks across a row's end give both fields",
         mapOf(24, 80, kScreen, {constantAt(1, 70, 20, blanks(20))}), {},
         {{1, 71, 8, blanks(8)}, {2, 1, 1, " "}, {2, 4, 7, blanks(7)}}, 0, 1},
        {"the text around a run of blanks stays in pieces of its own",
         mapOf(24, 80, kScreen, {constantAt(2, 1, 14, "AB" + blanks(10) + "CD"), constantAt(6, 1, 1, " ")}), {},
         {{2, 2, 2, "AB"}, {2, 5, 8, blanks(8)}, {2, 14, 2, "CD"}, {6, 2, 1, " "}}, 1, 3},
        {"a run that ends its piece leaves the field the whole rest of it",
         mapOf(24, 80, kScreen, {constantAt(5, 1, 12, "AB" + blanks(10)), constantAt(6, 1, 1, " ")}), {},
         {{5, 2, 2, "AB"}, {5, 5, 9, blanks(9)}, {6, 2, 1, " "}}, 1, 2},
        {"a cut before the name's piece for the one-position field keeps the name on its piece",
         mapOf(24, 80, kScreen, {constantAt(1, 1, 5, "A   B"), constantAt(3, 1, 8, "NAMEHERE")}), {1},
         {{1, 2, 1, "A"}, {1, 4, 1, " "}, {1, 6, 1, "B"}, {3, 2, 8, "NAMEHERE"}}, 3, 1},
        {"the constants of a map's fields are asked by their place among variables too",
         mapOf(24, 80, kScreen, {variableAt(1, 1, 20), constantAt(2, 1, 8, blanks(8)), constantAt(3, 1, 1, " ")}),
         {1}, {{2, 2, 8, blanks(8)}, {3, 2, 1, " "}}, 0, 1},
        {"outlined and highlighted blank text is passed over, and two blanks are no room",
         mapOf(24, 80, kScreen,
               {boxed(constantAt(1, 1, 20, blanks(20))), highlighted(constantAt(2, 1, 20, blanks(20))),
                constantAt(3, 1, 12, blanks(12))}),
         {}, {{1, 2, 20, blanks(20)}, {2, 2, 20, blanks(20)}, {3, 2, 8, blanks(8)}, {3, 12, 2, blanks(2)}}, 2,
         std::nullopt},
        {"the name's piece is no room for the one-position field",
         mapOf(24, 80, kScreen, {constantAt(1, 1, 8, blanks(8))}), {0}, {{1, 2, 8, blanks(8)}}, 0, std::nullopt},
        {"nine blanks are no room for the name, but the one-position field is carved out of them",
         mapOf(24, 80, kScreen, {constantAt(1, 1, 9, blanks(9))}), {}, {{1, 2, 1, " "}, {1, 5, 6, blanks(6)}},
         std::nullopt, 0},
        {"a map without constants has no room", mapOf(24, 80, kScreen, {variableAt(1, 1, 20)}), {}, {},
         std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        std::vector<FmwLaidPiece> laid = layFmwPage(c.map).pieces;
        // The cuts are made in laid itself, which is why the pieces are read only after this call.
        // The lambda answers for a field's place in the map, not for a piece's place in laid.
        const FmwHiddenFields hidden = placeFmwHiddenFields(c.map, laid, [&c](std::size_t field) {
            return std::find(c.darkProtected.begin(), c.darkProtected.end(), field) != c.darkProtected.end();
        });
        std::vector<Piece> pieces;
        for (const FmwLaidPiece& piece : laid) pieces.push_back({piece.row, piece.column, piece.length, piece.text.str()});
        EXPECT_EQ(pieces, c.pieces) << c.what;
        EXPECT_EQ(hidden.name, c.name) << c.what;
        EXPECT_EQ(hidden.oneChar, c.oneChar) << c.what;
        // This tests whether each optional holds a value, not the value itself, so a field at
        // piece 0 counts as placed.
        EXPECT_EQ(hidden.placed(), c.name && c.oneChar) << c.what;
    }
}
