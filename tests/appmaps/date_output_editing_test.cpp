// The date editing of a map field: the layout of a numeric date by a letter mask or a system
// mask, the parts of a character date copied into a letter mask's positions, and the move into
// the output field that drops the leading zero of a date not beginning with the year.
#include <string>

#include <gtest/gtest.h>

#include "tests/appmaps/formatted_variable.h"

using namespace formatted_variable;

namespace {
// The receiving operand is kept as one piece of text so that a place such as (2:7) can be appended
// to it directly. The Julian lines do not use it, since they expect the receiver split over two
// lines.
const std::string kChar = receiving("QYZDATA");

// A part moved into the work mask: the MOVE at [move], the TO two further right.
Lines placed(unsigned move, const std::string& from, const std::string& to) {
    // The target is a COBOL start and length, so "7:2" names bytes 7 and 8 of the work mask. The
    // source goes in verbatim, which is why a literal separator has to bring its own quotation
    // marks.
    return {L(move, "MOVE " + from), L(move + 2, "TO QYZDTW-WORK-MASK(" + to + ")")};
}

// The end of the zero test: the date moved whole, at the numeric field's columns plus `shift`.
Lines wholeDate(unsigned shift) {
    // These lines close an IF that the caller has already put at column 13 + shift, so they make
    // sense only after a zero test. The shift is 0 for a numeric date and 2 for a character date,
    // whose test stands two columns further right.
    return {L(13 + shift, "ELSE"), L(15 + shift, "MOVE QYZDTW-WORK-MASK"), L(17 + shift, "TO " + kChar),
            L(13 + shift, "END-IF")};
}

// The Julian branch of the zero test on the work mask, at the numeric field's columns plus
// `shift`, the date moved to `place` of the output.
Lines julianFromWorkMask(unsigned shift, unsigned length, const std::string& place) {
    // QYZZERO-COUNT first holds the number of zeros to drop and then, after the ADD, the position
    // where the rest starts, so the SUBTRACT has to come before the ADD. With length 6 and
    // "007/24" the count is 2, the move count 6 - 2 = 4 and the start 3: "7/24" is moved. Sent to
    // (3:4) over a field filled with "*", it gives "**7/24". The count can start at 1 because the
    // enclosing IF has already found a zero in the first byte.
    return {L(15 + shift, "MOVE 1 TO QYZZERO-COUNT"),
            L(15 + shift, "IF QYZDTW-WORK-MASK(1:2) = \"00\""),
            L(17 + shift, "MOVE 2 TO QYZZERO-COUNT"),
            L(15 + shift, "END-IF"),
            L(15 + shift, "SUBTRACT QYZZERO-COUNT FROM " + std::to_string(length)),
            L(17 + shift, "GIVING QYZMOVE-COUNT"),
            L(15 + shift, "ADD 1 TO QYZZERO-COUNT"),
            L(15 + shift, "MOVE QYZDTW-WORK-MASK(QYZZERO-COUNT:QYZMOVE-COUNT)"),
            L(17 + shift, "TO QYZDATA OF V"),
            L(17 + shift, "OF OUT" + place)};
}

// One row gives the settings of V and the complete list of lines expected for them, in order. The
// justification is pasted into the JSON as it stands, so a letter carries its own quotes ("\"L\"")
// while 0 is a bare number. A fill of 0 means no fill character, for which the expected lines say
// LOW-VALUES.
struct Case {
    const char* situation;
    unsigned length;
    std::string mask;
    std::string justification;  // JSON
    char fill;
    Lines wanted;
};

// Turns a row of a case table into generated lines: it defines a single variable V from the row
// and runs the date logic for its first occurrence. Both table-driven tests go through it and
// differ in the field text they pass.
class DateOutputEditing : public FormattedVariable {
protected:
    // The lines of the date editing of V, a field of that kind, with the case's mask,
    // justification and fill.
    Lines edited(const Case& c, const std::string& field) {
        // The field text is a JSON fragment that is either empty or starts with its own comma. The
        // mask goes through jsonString because one case has quotation marks as separators, which
        // would otherwise end the JSON string early.
        const Variable v{.length = c.length,
                         .field = field,
                         .generalEdits = "\"justification\": " + c.justification + R"(, "dateFormat": )" +
                                         conversed_map::jsonString(c.mask)};
        // The cast keeps a fill character above 127 from becoming negative on platforms where char
        // is signed.
        return written({v}, [&] {
            firstOccurrenceOf("V").genDateFormatLogic("S", "OF V", "OF OUT", "QYZDATA", static_cast<unsigned char>(c.fill));
        });
    }
};
}  // namespace

// The expected order is part of the check: the year is placed first wherever it stands in the
// mask, and letter masks place their separators last. A letter mask that begins with the year gets
// no zero test. For a system mask the position of the year is known only through an offset item,
// so the generated IF also asks whether that offset is greater than 1.
TEST_F(DateOutputEditing, ANumericDateIsLaidOutInTheWorkMaskAndLosesTheLeadingZeroOfItsFirstPart) {
    const std::string p = "QYZIOE-SYSGREGRL";
    const Lines mmddyy = placed(13, "QYZDATE-FORMAT-YY OF V OF S", "7:2") + placed(13, "QYZDATE-FORMAT-MM OF V OF S", "1:2") +
                         placed(13, "QYZDATE-FORMAT-DD OF V OF S", "4:2") + placed(13, "\"/\"", "3:1") +
                         placed(13, "\"/\"", "6:1");
    // The fill is moved before the shortened date, since the other way round it would overwrite
    // the date. For "03/15/24" and "*", place (2:7) gives "*3/15/24" and the left-justified (1:7)
    // gives "3/15/24*". With the digit zero as fill, the left-justified case still expects (2:7),
    // because (1:7) would end in a stray digit: "3/15/240".
    const auto gregorianZeroTest = [](const std::string& fill, const std::string& place, unsigned shorter) {
        return Lines{L(13, "IF QYZDTW-WORK-MASK(1:1) = \"0\""), L(15, "MOVE ALL " + fill), L(17, "TO " + kChar),
                     L(15, "MOVE QYZDTW-WORK-MASK(2:" + std::to_string(shorter) + ")"), L(17, "TO " + kChar + place)} +
               wholeDate(0);
    };
    // Clearing comes first because the parts need not cover the whole work mask. In "DDD.YY-"
    // nothing is placed at byte 7, which would otherwise keep whatever an earlier date left there.
    const Lines clear = {L(13, "MOVE SPACE TO QYZDTW-WORK-MASK")};
    // For the system masks the field length selects the layout: 10 bytes for SYSGREGRN and 8 for
    // SYSJULIAN expect the long names with a four-digit year, 8 and 6 bytes the short ones with
    // two digits. The length also sets the shortened move, so 10 bytes give (2:9).
    const Case cases[] = {
        // The month at 1, the day at 4, the year at 7, the slashes at 3 and 6.
        {"MM/DD/YY", 8, "MM/DD/YY", "0", '*', clear + mmddyy + gregorianZeroTest("\"*\"", "(2:7)", 7)},
        {"MM/DD/YY left-justified", 8, "MM/DD/YY", "\"L\"", '*', clear + mmddyy + gregorianZeroTest("\"*\"", "(1:7)", 7)},
        {"MM/DD/YY left-justified, the fill the digit zero", 8, "MM/DD/YY", "\"L\"", '0',
         clear + mmddyy + gregorianZeroTest("\"0\"", "(2:7)", 7)},
        {"MM/DD/YY without a fill character", 8, "MM/DD/YY", "0", 0,
         clear + mmddyy + gregorianZeroTest("LOW-VALUES", "(2:7)", 7)},
        {"YYYY-MM-DD begins with the year", 10, "YYYY-MM-DD", "0", '*',
         clear + placed(13, "QYZDATE-FORMAT-YYYY OF V OF S", "1:4") + placed(13, "QYZDATE-FORMAT-MM OF V OF S", "6:2") +
             placed(13, "QYZDATE-FORMAT-DD OF V OF S", "9:2") + placed(13, "\"-\"", "5:1") + placed(13, "\"-\"", "8:1") +
             Lines{L(13, "MOVE QYZDTW-WORK-MASK"), L(17, "TO " + kChar)}},
        {"SYSGREGRN of 10 bytes", 10, "SYSGREGRN", "0", '*',
         clear + placed(13, "QYZDATE-FORMAT-YYYY OF V OF S", p + "-YYYY-OFF:4") +
             placed(13, "QYZIOE-SYSGREGRN-LONG(" + p + "-S1-OFF:1)", p + "-S1-OFF:1") +
             placed(13, "QYZIOE-SYSGREGRN-LONG(" + p + "-S2-OFF:1)", p + "-S2-OFF:1") +
             placed(13, "QYZDATE-FORMAT-MM OF V OF S", p + "-MM-OFF:2") +
             placed(13, "QYZDATE-FORMAT-DD OF V OF S", p + "-DD-OFF:2") +
             Lines{L(13, "IF QYZDTW-WORK-MASK(1:1) = \"0\""), L(15, "AND " + p + "-YYYY-OFF > 1"),
                   L(15, "MOVE ALL \"*\""), L(17, "TO " + kChar), L(15, "MOVE QYZDTW-WORK-MASK(2:9)"),
                   L(17, "TO " + kChar + "(2:9)")} +
             wholeDate(0)},
        {"SYSGREGRN of 8 bytes is short", 8, "SYSGREGRN", "0", '*',
         clear + placed(13, "QYZDATE-FORMAT-YY OF V OF S", "QYZIOE-SYSGREGRS-YY-OFF:2") +
             placed(13, "QYZIOE-SYSGREGRN-SHORT(QYZIOE-SYSGREGRS-S1-OFF:1)", "QYZIOE-SYSGREGRS-S1-OFF:1") +
             placed(13, "QYZIOE-SYSGREGRN-SHORT(QYZIOE-SYSGREGRS-S2-OFF:1)", "QYZIOE-SYSGREGRS-S2-OFF:1") +
             placed(13, "QYZDATE-FORMAT-MM OF V OF S", "QYZIOE-SYSGREGRS-MM-OFF:2") +
             placed(13, "QYZDATE-FORMAT-DD OF V OF S", "QYZIOE-SYSGREGRS-DD-OFF:2") +
             Lines{L(13, "IF QYZDTW-WORK-MASK(1:1) = \"0\""), L(15, "AND QYZIOE-SYSGREGRS-YY-OFF > 1"),
                   L(15, "MOVE ALL \"*\""), L(17, "TO " + kChar), L(15, "MOVE QYZDTW-WORK-MASK(2:7)"),
                   L(17, "TO " + kChar + "(2:7)")} +
             wholeDate(0)},
        {"SYSJULIAN of 6 bytes counts up to two leading zeros", 6, "SYSJULIAN", "0", 0,
         clear + placed(13, "QYZDATE-FORMAT-YY OF V OF S", "QYZIOE-SYSJULS-YY-OFF:2") +
             placed(13, "QYZIOE-SYSJULIAN-SHORT(QYZIOE-SYSJULS-SEP-OFF:1)", "QYZIOE-SYSJULS-SEP-OFF:1") +
             placed(13, "QYZDATE-FORMAT-DDD OF V OF S", "QYZIOE-SYSJULS-DDD-OFF:3") +
             Lines{L(13, "IF QYZDTW-WORK-MASK(1:1) = \"0\""), L(15, "AND QYZIOE-SYSJULS-YY-OFF > 1"),
                   L(15, "MOVE ALL LOW-VALUES"), L(17, "TO " + kChar)} +
             julianFromWorkMask(0, 6, "(QYZZERO-COUNT:QYZMOVE-COUNT)") + wholeDate(0)},
        {"SYSJULIAN of 8 bytes is long", 8, "SYSJULIAN", "\"L\"", ' ',
         clear + placed(13, "QYZDATE-FORMAT-YYYY OF V OF S", "QYZIOE-SYSJULL-YYYY-OFF:4") +
             placed(13, "QYZIOE-SYSJULIAN-LONG(QYZIOE-SYSJULL-SEP-OFF:1)", "QYZIOE-SYSJULL-SEP-OFF:1") +
             placed(13, "QYZDATE-FORMAT-DDD OF V OF S", "QYZIOE-SYSJULL-DDD-OFF:3") +
             Lines{L(13, "IF QYZDTW-WORK-MASK(1:1) = \"0\""), L(15, "AND QYZIOE-SYSJULL-YYYY-OFF > 1"),
                   L(15, "MOVE ALL \" \""), L(17, "TO " + kChar)} +
             julianFromWorkMask(0, 8, "(1:QYZMOVE-COUNT)") + wholeDate(0)},
        // A Julian letter mask places only its first separator.
        {"DDD.YY- is a short Julian mask", 7, "DDD.YY-", "0", '*',
         clear + placed(13, "QYZDATE-FORMAT-YY OF V OF S", "5:2") + placed(13, "QYZDATE-FORMAT-DDD OF V OF S", "1:3") +
             placed(13, "\".\"", "4:1") +
             Lines{L(13, "IF QYZDTW-WORK-MASK(1:1) = \"0\""), L(15, "MOVE ALL \"*\""), L(17, "TO " + kChar)} +
             julianFromWorkMask(0, 7, "(QYZZERO-COUNT:QYZMOVE-COUNT)") + wholeDate(0)},
        {"a quotation mark as separator", 8, "MM\"DD\"YY", "0", '*',
         clear + placed(13, "QYZDATE-FORMAT-YY OF V OF S", "7:2") + placed(13, "QYZDATE-FORMAT-MM OF V OF S", "1:2") +
             placed(13, "QYZDATE-FORMAT-DD OF V OF S", "4:2") + placed(13, "\"\"\"\"", "3:1") +
             placed(13, "\"\"\"\"", "6:1") + gregorianZeroTest("\"*\"", "(2:7)", 7)},
        {"a mask without separators places none", 8, "MMDDYYYY", "0", '*',
         clear + placed(13, "QYZDATE-FORMAT-YYYY OF V OF S", "5:4") +
             placed(13, "QYZDATE-FORMAT-MM OF V OF S", "1:2") + placed(13, "QYZDATE-FORMAT-DD OF V OF S", "3:2") +
             gregorianZeroTest("\"*\"", "(2:7)", 7)},
    };
    // The numericData entry is what makes V a numeric date here. EXPECT_EQ lets the remaining rows
    // run after a mismatch, and the situation text tells which row failed.
    for (const Case& c : cases) EXPECT_EQ(edited(c, R"(, "numericData": true)"), c.wanted) << c.situation;
}

// With a system mask the date is moved straight from V, without the work mask, and the offset is
// tested before the zero. With a letter mask the parts are cut out of V at the system layout's
// offsets and put at the mask's positions, and the zero test then looks at the work mask. No
// clearing move is expected in either case.
TEST_F(DateOutputEditing, ACharacterDateHoldsTheSystemLayoutAndIsCopiedIntoALetterMask) {
    // In "DD.MM.YYYY" the day goes to 1, the month to 4, the year to 7 and the dots to 3 and 6, so
    // "05.03.2024" comes out as "*5.03.2024". The Julian system case spells out its zero count
    // because its source is V itself, while julianFromWorkMask reads the work mask.
    const Case cases[] = {
        {"SYSGREGRN of 8 bytes", 8, "SYSGREGRN", "0", '*',
         {L(15, "IF QYZIOE-SYSGREGRS-YY-OFF > 1"), L(17, "AND V OF S (1:1) = \"0\""), L(17, "MOVE ALL \"*\""),
          L(19, "TO " + kChar), L(17, "MOVE V OF S(2:7)"), L(19, "TO " + kChar), L(19, "(2:7)"), L(15, "ELSE"),
          L(17, "MOVE V OF S"), L(19, "TO " + kChar), L(15, "END-IF")}},
        {"SYSGREGRN of 10 bytes left-justified", 10, "SYSGREGRN", "\"L\"", '*',
         {L(15, "IF QYZIOE-SYSGREGRL-YYYY-OFF > 1"), L(17, "AND V OF S (1:1) = \"0\""), L(17, "MOVE ALL \"*\""),
          L(19, "TO " + kChar), L(17, "MOVE V OF S(2:9)"), L(19, "TO " + kChar), L(19, "(1:9)"), L(15, "ELSE"),
          L(17, "MOVE V OF S"), L(19, "TO " + kChar), L(15, "END-IF")}},
        {"SYSJULIAN of 8 bytes left-justified", 8, "SYSJULIAN", "\"L\"", 0,
         {L(15, "IF QYZIOE-SYSJULL-YYYY-OFF > 1"), L(17, "AND V OF S (1:1) = \"0\""), L(17, "MOVE ALL LOW-VALUES"),
          L(19, "TO " + kChar), L(17, "MOVE 1 TO QYZZERO-COUNT"), L(17, "IF V OF S(1:2) = \"00\""),
          L(19, "MOVE 2 TO QYZZERO-COUNT"), L(17, "END-IF"), L(17, "SUBTRACT QYZZERO-COUNT FROM 8"),
          L(19, "GIVING QYZMOVE-COUNT"), L(17, "ADD 1 TO QYZZERO-COUNT"), L(17, "MOVE V OF S"),
          L(19, "(QYZZERO-COUNT:QYZMOVE-COUNT)"), L(19, "TO QYZDATA OF V"), L(19, "OF OUT(1:QYZMOVE-COUNT)"),
          L(15, "ELSE"), L(17, "MOVE V OF S"), L(19, "TO " + kChar), L(15, "END-IF")}},
        {"DD.MM.YYYY", 10, "DD.MM.YYYY", "0", '*',
         placed(13, "V OF S(QYZIOE-SYSGREGRL-YYYY-OFF:4)", "7:4") + placed(13, "V OF S(QYZIOE-SYSGREGRL-MM-OFF:2)", "4:2") +
             placed(13, "V OF S(QYZIOE-SYSGREGRL-DD-OFF:2)", "1:2") + placed(13, "\".\"", "3:1") +
             placed(13, "\".\"", "6:1") +
             Lines{L(15, "IF QYZDTW-WORK-MASK(1:1) = \"0\""), L(17, "MOVE ALL \"*\""), L(19, "TO " + kChar),
                   L(17, "MOVE QYZDTW-WORK-MASK(2:9)"), L(19, "TO " + kChar), L(19, "(2:9)")} +
             wholeDate(2)},
        // A Julian letter mask is copied at columns of its own.
        {"DDD/YY", 6, "DDD/YY", "0", '*',
         placed(12, "V OF S(QYZIOE-SYSJULS-YY-OFF:2)", "5:2") + placed(12, "V OF S(QYZIOE-SYSJULS-DDD-OFF:3)", "1:3") +
             placed(12, "\"/\"", "4:1") +
             Lines{L(15, "IF QYZDTW-WORK-MASK(1:1) = \"0\""), L(17, "MOVE ALL \"*\""), L(19, "TO " + kChar)} +
             julianFromWorkMask(2, 6, "(QYZZERO-COUNT:QYZMOVE-COUNT)") + wholeDate(2)},
        {"YY.DDD begins with the year", 6, "YY.DDD", "0", '*',
         placed(12, "V OF S(QYZIOE-SYSJULS-YY-OFF:2)", "1:2") + placed(12, "V OF S(QYZIOE-SYSJULS-DDD-OFF:3)", "4:3") +
             placed(12, "\".\"", "3:1") + Lines{L(15, "MOVE QYZDTW-WORK-MASK"), L(17, "TO " + kChar)}},
    };
    // An empty field text leaves numericData out, and that alone selects the character editing.
    for (const Case& c : cases) EXPECT_EQ(edited(c, ""), c.wanted) << c.situation;
}

// The mask is one that yields a full layout on a numeric field, so an empty result here comes from
// the kind of field and not from the mask.
TEST_F(DateOutputEditing, ADateMaskOnADoubleByteOrMixedFieldWritesNothing) {
    for (const char* field : {R"(, "dbcs": true)", R"(, "mixed": true)"}) {
        const Lines lines = written({{.field = field, .generalEdits = R"("dateFormat": "MM/DD/YY")"}}, [] {
            firstOccurrenceOf("V").genDateFormatLogic("S", "OF V", "OF OUT", "QYZDATA", '*');
        });
        // Comparing with an empty list also rules out partial output, such as a lone clearing move
        // or an IF without its END-IF.
        EXPECT_EQ(lines, Lines{}) << field;
    }
}
