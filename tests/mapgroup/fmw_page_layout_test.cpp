// The FMW source's layout of a map's page: the pieces of its constants and the cells every field
// takes, with the faults the reader refuses.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "mapgroup/fmw_page_layout.h"
#include "platform/codepage_conversion.h"
#include "services/sosi.h"
#include "tests/mapgroup/fmw_page_shapes.h"
#include "tests/support/lead_bytes.h"

using namespace fmw_shapes;

namespace {

// Korean text in the workstation code page of ZQNCVKOR.
std::string korean(const std::string& utf8) {
    std::string bytes;
    // A failed conversion is reported but does not end the test, which then goes on with whatever
    // bytes it got.
    EXPECT_TRUE(platform::convertCodePage("UTF-8", "CP949", utf8.data(), utf8.size(), bytes)) << utf8;
    return bytes;
}
// A double-byte run as it stands on the page: the shift codes take one position each, so two
// Korean characters need 1 + 4 + 1 = 6.
std::string shifted(const std::string& utf8) { return kShiftOut + korean(utf8) + kShiftIn; }

// A device just as wide as the 40-column maps below. Such a map reaches the right edge here, while
// on the wider kScreen there are columns to its right.
const DeviceShape kNarrowScreen{6, 40, false};

// `field` is the index of the constant in the map's list of fields. Pieces are expected by
// position on the page and not by field, so the rest of a constant that resumes at the top stands
// before its beginning.
struct Piece {
    std::size_t field;
    std::uint32_t row, column;
    std::string text;
    unsigned outline = 0;
};

// One map with the pieces it must be laid out into and the kind of its first fault; no value means
// that the map is accepted. The pieces are compared in the faulty cases too.
struct Case {
    const char* what;
    MapShape map;
    std::vector<Piece> pieces;
    std::optional<CellFault::Kind> fault;
};

std::string shown(const std::string& bytes) {
    static const char kHex[] = "0123456789abcdef";
    // The bytes are taken as unsigned, since a lead byte such as 0xB0 would be negative in a
    // signed char and index the digits out of range. That byte is shown as <b0>.
    std::string text;
    for (const unsigned char c : bytes) text += c >= 0x20 && c < 0x7F ? std::string(1, static_cast<char>(c))
                                                                      : std::string("<") + kHex[c >> 4] + kHex[c & 15] + ">";
    return text;
}

// A piece as a line of a failure's message: field, position, text (bytes outside printable ASCII
// in hexadecimal) and outline bits.
std::string shown(const Piece& p) {
    // For example 0@1,6 'ABCDE' 13 for field 0 at row 1, column 6 with outline bits 13.
    return std::to_string(p.field) + "@" + std::to_string(p.row) + "," + std::to_string(p.column) + " '" +
           shown(p.text) + "' " + std::to_string(p.outline);
}

}  // namespace

// Each case checks two results of one layout: the pieces, which carry the text, and the cells, in
// which a fault is looked for. A constant's text starts one column after the place given for it,
// which is the key to the positions in the table.
TEST(FmwPageLayout, PiecesAndFaultsOfThePartsAndTheIssuesMaps) {
    // The lead bytes of the Korean code page must be in force while pages are laid out, because
    // they tell a double-byte character from two single ones. The object therefore stays in scope
    // for the whole test.
    const LeadBytesInForce leadBytes{{0x81, 0xFE}};
    const FieldShape xyzAt15 = constantAt(1, 15, 3, "XYZ");
    // This constant is there only for its outline. It stands in row 3, away from the Korean
    // constant in row 1, and still makes that constant's literal fill its whole field: 6 positions
    // for the shifted run, 2 for "AB" and 2 blanks make 10.
    FieldShape outlinedElsewhere = boxed(constantAt(3, 1, 3, "OUT"));
    // The cases with "D9A PC5 L" turn on trailing blanks. The field's text begins in column 32, so
    // the nine characters end in column 40, the map's last, while all twelve positions reach
    // column 43. On a device wider than the map that is right of the map. The piece's text shows
    // the blanks either way, so only the fault tells whether the literal keeps them: it does under
    // an outline, with a highlight, or when another piece of the map is outlined.
    const Case cases[] = {
        {"a mixed label whose single-byte part fills its row keeps its run whole on the next row",
         mapOf(8, 40, kScreen, {mixed(constantAt(5, 35, 11, "ABCDE" + korean("고객")))}, 1, 20),
         {{0, 5, 36, "ABCDE"}, {0, 6, 1, shifted("고객")}},
         std::nullopt},
        {"a mixed label whose shift-out ends its row would cut its run from it",
         mapOf(8, 40, kScreen, {mixed(constantAt(5, 35, 10, "ABCD" + korean("고객")))}, 1, 20),
         {{0, 5, 36, "ABCD "}, {0, 6, 1, std::string(" ") + kShiftOut + korean("객") + kShiftIn}},
         CellFault::Kind::cutsCharacter},
        {"a plain print constant with double-byte characters under an outline gets a literal of its field's length",
         mapOf(4, 40, kPrinter, {constantAt(1, 4, 10, korean("고객") + "AB"), xyzAt15, outlinedElsewhere}),
         {{0, 1, 5, shifted("고객") + "AB  "}, {1, 1, 16, "XYZ"}, {2, 3, 2, "OUT", 15}},
         std::nullopt},
        {"an odd-length double-byte terminal constant's literal holds its whole characters only",
         mapOf(24, 80, kScreen, {dbcs(constantAt(2, 1, 5, korean("고객")))}),
         {{0, 2, 2, korean("고객")}},
         std::nullopt},
        {"the byte an odd textPosition leaves before a double-byte terminal constant's characters stands outside its "
         "literal",
         mapOf(24, 80, kScreen, {dbcs(at(constantAt(2, 1, 6, korean("고객")), 1))}),
         {{0, 2, 3, korean("고객")}},
         std::nullopt},
        {"a print page's double-byte constant leaves room for its shift codes",
         mapOf(4, 40, kPrinter, {dbcs(constantAt(1, 1, 10, korean("한글상수")))}),
         {{0, 1, 2, korean("한글상수")}},
         std::nullopt},
        {"a mixed constant past the map's last position goes on at its first",
         mapOf(2, 20, kScreen, {mixed(constantAt(2, 11, 10, korean("가") + "ABER5Y"))}),
         {{0, 1, 1, "Y"}, {0, 2, 12, shifted("가") + "ABER5"}},
         std::nullopt},
        {"a map covering its device cannot hold a piece at its first position: the first character is lost",
         mapOf(2, 20, DeviceShape{2, 20, false}, {constantAt(2, 11, 10, "ABCDEFGHIJ")}),
         {{0, 2, 12, "ABCDEFGHI"}},
         CellFault::Kind::lost},
        {"a floating map stands at its device's first position, whatever its startCol: the same loss",
         mapOf(24, 80, kScreen, {constantAt(24, 77, 5, "ABCDE")}, 0, 5),
         {{0, 1, 2, "E"}, {0, 24, 78, "ABC"}},
         CellFault::Kind::lost},
        {"a print constant past its row's end goes on at column 1, each cut taking outline sides",
         mapOf(5, 10, kPrinter, {boxed(constantAt(1, 5, 20, "ABCDEFGHIJKLMNOPQRST"))}),
         {{0, 1, 6, "ABCDE", 13}, {0, 2, 1, "FGHIJKLMNO", 5}, {0, 3, 1, "PQRST", 7}},
         std::nullopt},
        {"a terminal constant on a device as wide as the map stays one piece across rows",
         mapOf(24, 80, kScreen, {constantAt(1, 75, 10, "ABCDEFGHIJ")}),
         {{0, 1, 76, "ABCDEFGHIJ"}},
         std::nullopt},
        {"a constant at the last position of a print map goes on whole at the first",
         mapOf(2, 10, kPrinter, {constantAt(2, 10, 3, "XYZ")}),
         {{0, 1, 1, "XYZ"}},
         std::nullopt},
        {"a variable past the right edge of a print map narrower than its printer stands right of the map",
         mapOf(4, 60, kPrinter, {variableAt(1, 55, 8), constantAt(3, 1, 5, "TOTAL")}),
         {{1, 3, 2, "TOTAL"}},
         CellFault::Kind::rightOfMap},
        {"a terminal constant across its row's end stays one piece on a map as wide as one of its devices, which "
         "stands right of the map on a wider one",
         onDevices(mapOf(3, 40, kScreen, {constantAt(1, 35, 7, "5WBP Q")}), {kScreen, kNarrowScreen}),
         {{0, 1, 36, "5WBP Q "}},
         CellFault::Kind::rightOfMap},
        {"a terminal variable across its row's end on a map as wide as one device and narrower than another "
         "stands right of the map",
         onDevices(mapOf(3, 40, kScreen, {variableAt(1, 36, 8)}), {kScreen, kNarrowScreen}),
         {},
         CellFault::Kind::rightOfMap},
        {"an outlined constant's literal keeps its trailing blanks, which pass the row's end on the wider device",
         onDevices(mapOf(5, 40, kScreen, {boxed(constantAt(3, 31, 12, "D9A PC5 L"))}), {kScreen, kNarrowScreen}),
         {{0, 3, 32, "D9A PC5 L   ", 15}},
         CellFault::Kind::rightOfMap},
        {"a plain constant's literal leaves its trailing blanks out: its text ends in the row",
         onDevices(mapOf(5, 40, kScreen, {constantAt(3, 31, 12, "D9A PC5 L")}), {kScreen, kNarrowScreen}),
         {{0, 3, 32, "D9A PC5 L   "}},
         std::nullopt},
        {"a highlighted constant's literal keeps its trailing blanks too",
         onDevices(mapOf(5, 40, kScreen, {highlighted(constantAt(3, 31, 12, "D9A PC5 L"))}), {kScreen, kNarrowScreen}),
         {{0, 3, 32, "D9A PC5 L   "}},
         CellFault::Kind::rightOfMap},
        {"a plain constant's trailing blanks are kept where another piece of the map is outlined",
         onDevices(mapOf(5, 40, kScreen, {constantAt(3, 31, 12, "D9A PC5 L"), boxed(constantAt(1, 1, 3, "OUT"))}),
                   {kScreen, kNarrowScreen}),
         {{1, 1, 2, "OUT", 15}, {0, 3, 32, "D9A PC5 L   "}},
         CellFault::Kind::rightOfMap},
        {"a terminal constant across its row's end on a map as wide as all its devices goes on in the next row",
         onDevices(mapOf(3, 40, kScreen, {constantAt(1, 35, 7, "5WBP Q")}), {kNarrowScreen}),
         {{0, 1, 36, "5WBP Q "}},
         std::nullopt},
        {"a mixed constant whose textPosition leaves a blank before its run keeps the blank in its literal: on a "
         "map as wide as its device the run's shift-in would begin the next row",
         mapOf(24, 80, kScreen, {at(mixed(constantAt(4, 72, 9, korean("고객조"))), 1)}),
         {{0, 4, 73, " " + shifted("고객조")}},
         CellFault::Kind::cutsCharacter},
        {"the same with the blank in the text",
         mapOf(24, 80, kScreen, {mixed(constantAt(4, 72, 9, " " + korean("고객조")))}),
         {{0, 4, 73, " " + shifted("고객조")}},
         CellFault::Kind::cutsCharacter},
        {"one column left the run ends in its row", mapOf(24, 80, kScreen, {at(mixed(constantAt(4, 71, 9, korean("고객조"))), 1)}),
         {{0, 4, 72, " " + shifted("고객조")}},
         std::nullopt},
        {"a run whose shift-out begins the next row goes on there whole",
         mapOf(24, 80, kScreen, {mixed(constantAt(4, 70, 14, "ABCDEFGHIJ" + korean("고")))}),
         {{0, 4, 71, "ABCDEFGHIJ" + shifted("고")}},
         std::nullopt},
        {"a variable past the last row of a map as wide as its device stands below the map",
         mapOf(2, 80, kScreen, {variableAt(2, 77, 5)}),
         {},
         CellFault::Kind::belowMap},
    };
    for (const Case& c : cases) {
        const FmwPageLayout page = layFmwPage(c.map);
        // Both sides are turned into lines of text, so a failure prints readable pieces with the
        // bytes of Korean text in hexadecimal.
        std::vector<std::string> got, expected;
        for (const FmwLaidPiece& p : page.pieces)
            got.push_back(shown(Piece{p.field, p.row, p.column, p.text.str(), p.outline}));
        for (const Piece& p : c.pieces) expected.push_back(shown(p));
        EXPECT_EQ(got, expected) << c.what;
        // Only the first fault is looked at, so a case says nothing about further ones on the same
        // page.
        const std::optional<CellFault> fault = firstCellFault(c.map, page.cells);
        EXPECT_EQ(fault.has_value(), c.fault.has_value()) << c.what;
        // Both values are needed before they are read. If just one is there, the expectation above
        // has already failed.
        if (fault && c.fault) {
            EXPECT_EQ(fault->kind, *c.fault) << c.what;
        }
    }
}

// The reader's advice is taken in one step: with the column the fix names, the page lays the
// field out without a fault.
TEST(FmwPageLayout, TheFixNamedForAFaultIsTakenInOneStep) {
    const LeadBytesInForce leadBytes{{0x81, 0xFE}};
    // The mixed constant that would begin the next row with its shift-in stands one column left.
    const MapShape blankBeforeRun = mapOf(24, 80, kScreen, {at(mixed(constantAt(4, 72, 9, korean("고객조"))), 1)});
    // The blank and the shifted run take 1 + 8 = 9 positions. From column 72 the text would fill
    // columns 73 to 81, one past the row; from column 71 it ends in column 80.
    EXPECT_EQ(cellFixFor(blankBeforeRun, 0, {fmwFieldCells}).column, std::optional<std::uint32_t>(71));
    // Each of these maps has a single field, so the fix is asked for field 0 and applied to it.
    // They cover a run cut at the row's end, a print variable past the map's edge, and constants
    // that reach right of the map on the wider of two devices.
    const MapShape cases[] = {
        blankBeforeRun,
        mapOf(8, 40, kScreen, {mixed(constantAt(5, 35, 10, "ABCD" + korean("고객")))}, 1, 20),
        mapOf(8, 40, kScreen, {mixed(constantAt(5, 35, 10, "AB" + korean("고객")))}, 1, 20),
        mapOf(4, 60, kPrinter, {variableAt(1, 55, 8)}),
        onDevices(mapOf(3, 40, kScreen, {constantAt(1, 35, 7, "5WBP Q")}), {kScreen, kNarrowScreen}),
        onDevices(mapOf(5, 40, kScreen, {boxed(constantAt(3, 31, 12, "D9A PC5 L"))}), {kScreen, kNarrowScreen}),
    };
    for (const MapShape& map : cases) {
        const CellFix fix = cellFixFor(map, 0, {fmwFieldCells});
        // A fix must name a new column or a new length. With neither, the else branch below would
        // read a length that is not there.
        ASSERT_TRUE(fix.column || fix.length) << map.fields[0].column;
        MapShape fixed = map;
        // A column is preferred when the fix names one; the length is changed only if it does not.
        if (fix.column) {
            fixed.fields[0].column = *fix.column;
        } else {
            fixed.fields[0].length = *fix.length;
        }
        // The cells are worked out anew from the changed map and must show no fault at all, so
        // advice that only replaced one fault by another would fail here.
        EXPECT_FALSE(firstCellFault(fixed, fmwFieldCells(fixed))) << map.fields[0].column;
    }
}
