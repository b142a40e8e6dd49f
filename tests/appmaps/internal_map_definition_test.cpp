// The internal map of a map in both forms: the header with its lengths and field count, the
// entries with their attribute bytes, the tables over repeated variables, the redefinition with
// its adjunct copybooks, the data item of every kind of variable, and the maps a mapping
// program receives.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "model/map_group.h"
#include "model/map_variables.h"
#include "model/maps.h"
#include "tests/appfiles/file_definitions.h"
#include "tests/appmaps/map_members.h"

using namespace file_definitions;
using namespace map_members;

namespace {
// Storage gives the record its initial contents in VALUE clauses: identifier, names, lengths and
// adjunct bytes. Linkage describes the same bytes without initial values and breaks a named data
// item down further. The tests turn this into the flag of genInternalMapDefinition and
// genItemPicture, true for Linkage.
enum class Form { Storage, Linkage };

// The header as the Part lists it, for a map of that name in group PAYGRP.
struct Header {
    // The defaults describe a map M on HXABATCH in working storage, so a test sets only what
    // differs. In the linkage form fieldCount is not written at all, and extendedLength has to
    // stay at -1.
    std::string map = "M";
    Form form = Form::Storage;
    std::string sync = "SYNCHRONIZED";
    std::string comp = "COMP";
    bool qyzmsg = false;
    int extendedLength = -1;  // -1: the reserved bytes in its place
    unsigned fieldCount = 0;
};

// This builds the expected text from the 01 level to the field count, that is 112 bytes of
// storage: 8 for the identifier, 96 for the header group, and 4 each for the field index and the
// field count.
Lines headerLines(const Header& h) {
    const bool ws = h.form == Form::Storage;
    // The blank before the SYNCHRONIZED clause is written even when sync is empty, which gives "01
    // QYZMP-M ." with the period standing apart.
    Lines lines = {at(8, "01  QYZMP-" + h.map + " " + h.sync + "."), at(12, "02  " + h.map + ".")};
    if (ws)
        lines = lines + pic(14, "05  QYZMAP-ID" + gap(11), "PIC X(8)") + Lines{at(40, "VALUE \"UXRSSMIP\".")};
    else
        lines = lines + pic(14, "05  QYZMAP-ID" + gap(13), "PIC X(8).");
    lines = lines + Lines{at(14, "05  QYZMAP-MAP-HEADER.")} +
            pic(16, "10  QYZMAP-LENGTH" + gap(ws ? 5 : 7), "PIC S9(9) " + h.comp + ".");
    // With an initial value the period moves from the PICTURE line to the VALUE line below it. The
    // blanks after the names also differ by two between the forms, and since lines are compared in
    // full, those gaps matter.
    if (ws)
        lines = lines + pic(16, "10  QYZMAP-NAME" + gap(7), "PIC X(8)") + Lines{at(40, "VALUE \"" + h.map + "\".")} +
                pic(16, "10  QYZMAP-GROUP" + gap(6), "PIC X(6)") + Lines{at(40, "VALUE \"PAYGRP\".")};
    else
        lines = lines + pic(16, "10  QYZMAP-NAME" + gap(9), "PIC X(8).") + pic(16, "10  QYZMAP-GROUP" + gap(8), "PIC X(6).");
    lines = lines + pic(16, "10  QYZMAP-CURSOR-IN-NAME ", "PIC X(32).") +
            pic(16, "10  QYZMAP-CURSOR-IN-OCC  ", "PIC S9(4) " + h.comp + ".") +
            pic(16, "10  QYZMAP-CURSOR-OUT-NAME ", "PIC X(32).") +
            Lines{at(16, "10  QYZMAP-CURSOR-OUT-OCC"), at(40, "PIC S9(4) " + h.comp + ".")};
    if (ws)
        lines = lines + Lines{at(16, "10  QYZMAP-QYZMSG-DEF-SW"), at(40, "PIC X(1)"),
                              at(40, h.qyzmsg ? "VALUE \"Y\"." : "VALUE \"N\".")};
    else
        lines = lines + pic(16, "10  QYZMAP-QYZMSG-DEF-SW ", "PIC X(1).");
    // A level-88 VALUE names the contents that make a condition true and sets no storage, so these
    // entries stand in both forms, unlike the VALUE of the switch above them.
    lines = lines + pic(18, "88 QYZMAP-QYZMSG-DEFINED ", "VALUE \"Y\".") +
            pic(18, "88 QYZMAP-QYZMSG-NOT-DEFINED ", "VALUE \"N\".") + pic(16, "10  QYZMAP-MODIFIED-SW  ", "PIC X(1).") +
            pic(18, "88 QYZMAP-MODIFIED" + gap(4), "VALUE \"Y\".") + pic(18, "88 QYZMAP-NOT-MODIFIED ", "VALUE \"N\".") +
            pic(16, "10  QYZMAP-ALARM-SET-SW ", "PIC X(1).") + pic(18, "88 QYZMAP-ALARM-SET   ", "VALUE \"Y\".") +
            pic(18, "88 QYZMAP-ALARM-RESET ", "VALUE \"N\".") + pic(16, "10 QYZMAP-SET-CLEAR-SW  ", "PIC X(1).") +
            pic(18, "88 QYZMAP-SET-CLEARED ", "VALUE \"Y\".") + pic(18, "88 QYZMAP-NOT-SET-CLEARED ", "VALUE \"N\".") +
            pic(16, "10 QYZMAP-SET-PAGE-SW   ", "PIC X(1).") + pic(18, "88 QYZMAP-SET-PAGE" + gap(4), "VALUE \"Y\".") +
            pic(18, "88 QYZMAP-NOT-SET-PAGE ", "VALUE \"N\".") + pic(16, "10 QYZMAP-EDIT-DONE-SW  ", "PIC X(1).") +
            pic(18, "88  QYZMAP-EDIT-DONE  ", "VALUE \"Y\".") + pic(18, "88  QYZMAP-EDIT-NOT-DONE ", "VALUE \"N\".");
    // The reserved PIC X(4) and the binary PIC S9(9) both take four bytes, so the field index and
    // everything after it keep their offsets whichever is written.
    if (h.extendedLength < 0)
        lines = lines + pic(16, "10  QYZMAP-RSVD" + gap(9), "PIC X(4).");
    else
        lines = lines + pic(16, "10  QYZMAP-EXT-LENGTH ", "PIC S9(9) " + h.comp) +
                Lines{at(40, "VALUE " + std::to_string(h.extendedLength) + ".")};
    lines = lines + pic(14, "05  QYZMAP-FIELD-INDEX  ", "PIC S9(9) " + h.comp + ".");
    if (ws)
        lines = lines + Lines{at(14, "05  QYZMAP-FIELD-COUNT" + gap(4) + "PIC S9(9) " + h.comp),
                              at(40, "VALUE +" + std::to_string(h.fieldCount) + ".")};
    else
        lines = lines + pic(14, "05  QYZMAP-FIELD-COUNT  ", "PIC S9(9) " + h.comp + ".");
    return lines;
}

// The head of the redefinition, up to the field count.
Lines redefinitionHead(const std::string& map, const std::string& sync, const std::string& comp) {
    // The redefinition has to cover the header byte for byte: 8 for the identifier, 96 for the
    // items of QYZMAP-MAP-HEADER and 4 each for index and count, 112 in all. An item added to
    // headerLines without a change to the 96 here would put the adjunct groups over the wrong
    // bytes.
    return Lines{at(8, "01  QYZIMAP-" + map + " REDEFINES QYZMP-" + map), at(40, sync + ".")} +
           pic(12, "05  FILLER" + gap(18), "PIC X(8).") + pic(12, "05  QYZIMAP-MAP-HEADER" + gap(6), "PIC X(96).") +
           pic(12, "05  QYZIMAP-FIELD-INDEX" + gap(5), "PIC S9(9) " + comp + ".") +
           pic(12, "05  QYZIMAP-FIELD-COUNT" + gap(5), "PIC S9(9) " + comp + ".");
}

// The adjunct bytes of one entry in working storage.
Lines storageAdjuncts(const std::string& attribute, const std::string& outline) {
    // Each entry starts with 29 + 1 + 1 = 31 adjunct bytes, of which the last two hold the
    // attribute and the outline as two hexadecimal digits. Every FILLER takes two lines, so the
    // block is six lines long, the number the tests pass to after().
    return {at(18, "15  FILLER" + gap(12) + "PIC X(29)"), at(40, "VALUE LOW-VALUES."),
            at(18, "15  FILLER" + gap(12) + "PIC X(1)"),  at(40, "VALUE X\"" + attribute + "\"."),
            at(18, "15  FILLER" + gap(12) + "PIC X(1)"),  at(40, "VALUE X\"" + outline + "\".")};
}
// These are the same 31 bytes without initial values, so they take three lines instead of six.
const Lines kLinkageAdjuncts = {at(18, "15  FILLER" + gap(12) + "PIC X(29)."), at(18, "15  FILLER" + gap(12) + "PIC X(1)."),
                                at(18, "15  FILLER" + gap(12) + "PIC X(1).")};
// The pad byte makes an entry's length even. With 31 adjunct bytes, data of 10 bytes needs it (31
// + 10 + 1 = 42) and data of 9 bytes does not (31 + 9 = 40).
const Lines kPadByte = pic(18, "15  FILLER" + gap(12), "PIC X(1).");

// The working-storage definition of map M with one 10-byte character variable V: 112 header
// bytes and one entry of 31 + 10 + 1 bytes.
Lines oneCharacterVariable() {
    Header header;
    header.extendedLength = 154;
    header.fieldCount = 1;
    // In the redefinition the adjunct copybook stands where the entry has its three FILLERs. The
    // data item is an unnamed FILLER there, because V already names the group.
    return headerLines(header) + Lines{at(14, "05  QYZMAP-DATA."), at(16, "10  QYZMAP-DATA-M-1.")} +
           storageAdjuncts("C0", "00") + pic(18, "15  V ", "PIC X(10).") + kPadByte +
           redefinitionHead("M", "SYNCHRONIZED", "COMP") +
           Lines{at(12, "05  QYZIMAP-ADJUNCTS."), at(14, "10  V."), at(12, "COPY UXRAHAS2.")} +
           pic(18, "15  FILLER ", "PIC X(10).") + kPadByte;
}

// The lines that follow the first line equal to `line`, `count` of them.
Lines after(const Lines& lines, const std::string& line, std::size_t count) {
    // Only the first match counts, so the line given should be unique or the first of its kind. If
    // it is missing the result is empty, and a comparison with expected lines fails.
    const auto found = std::find(lines.begin(), lines.end(), line);
    if (found == lines.end()) return {};
    // The count is cut at the end of the lines. With five lines, a match on the fourth and a count
    // of 2, the distance to the end is 2, which is not greater than the count, so the one
    // remaining line is returned rather than reading past the end.
    const auto end = static_cast<std::size_t>(lines.end() - found) > count ? found + 1 + static_cast<long>(count) : lines.end();
    return Lines(found + 1, end);
}

std::size_t countOf(const Lines& lines, const std::string& line) {
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

// Both forms of written() end in the same run: the JSON members are loaded, map M of group PAYGRP
// is looked up in the model, and the lines its writer produces are returned. A test that passes
// its own JSON therefore has to define a map named M in that group.
class InternalMapDefinition : public ::testing::Test {
protected:
    // The definition of map M (or the writer given) on the target.
    Lines written(const std::string& maps, Form form, const std::string& target = "HXABATCH",
                  const std::string& commentLevel = "MINIMUM") {
        // The comment level is MINIMUM unless a test asks for more, so the expected blocks need no
        // comment lines.
        ApplRunOptions options;
        options.target = target;
        options.commentLevel = commentLevel;
        // The map is looked up inside the callback, where the model of this run is loaded. A
        // failed assertion leaves only the callback, which keeps a null map from being used, and
        // the test still goes on to its comparison.
        return run_.lines(members(kGroup + ", " + maps, {}), [form](Task_GenAppl&) {
            const Gex_Map* map = Gex_Map::find("M", "PAYGRP");
            ASSERT_NE(map, nullptr);
            map->genInternalMapDefinition(form == Form::Linkage);
        }, options);
    }
    Lines written(const std::vector<Field>& fields, Form form = Form::Storage, const std::string& target = "HXABATCH") {
        return written(mapJson("M", fields), form, target);
    }
    ApplWriterRun run_;
};
}  // namespace

TEST_F(InternalMapDefinition, OneCharacterVariableInWorkingStorageIsTheWholeDefinition) {
    const Lines lines = written({{1, 1, 10, "V"}});
    EXPECT_EQ(lines, oneCharacterVariable());
    // This line is typed out with its seven blanks. The other expectations go through at(), so
    // this one ties its column 8 to real text.
    EXPECT_EQ(lines.front(), "       01  QYZMP-M SYNCHRONIZED.");
}

TEST_F(InternalMapDefinition, TheLinkageFormHasNoValuesAndReservesTheExtendedLength) {
    // The header keeps extendedLength at -1, which expects the reserved bytes, and needs no field
    // count because the linkage form writes that item without a value.
    Header header;
    header.form = Form::Linkage;
    // A 9-byte character variable: in the linkage form its named item is the character group,
    // and an odd length takes no pad byte.
    const Lines item = Lines{at(18, "15  V.")} + pic(20, "17  QYZINP-DATA" + gap(5), "PIC X(9).") +
                       Lines{at(20, "17  QYZINP-BYTE REDEFINES QYZINP-DATA"), at(40, "PIC X(1) OCCURS 9 TIMES.")};
    const Lines wanted = headerLines(header) + Lines{at(14, "05  QYZMAP-DATA."), at(16, "10  QYZMAP-DATA-M-1.")} +
                         kLinkageAdjuncts + item + redefinitionHead("M", "SYNCHRONIZED", "COMP") +
                         Lines{at(12, "05  QYZIMAP-ADJUNCTS."), at(14, "10  V."), at(12, "COPY UXRAHAS2.")} +
                         pic(18, "15  FILLER ", "PIC X(9).");
    EXPECT_EQ(written({{1, 1, 9, "V"}}, Form::Linkage), wanted);
}

TEST_F(InternalMapDefinition, TheAttributeByteFollowsIntensityProtectionDetectabilityAndTheModifiedTag) {
    struct Case {
        const char* attributes;
        const char* attribute;
        const char* outline;
    };
    // Each row gives the field's further members, then the expected attribute byte and outline
    // byte. The outline sides add up: over alone gives 04 in the print map test below, and right
    // together with over gives 06 here.
    const Case cases[] = {
        {"", "C0", "00"},                                                     // unprotected character field, normal
        {R"(, "protected": true, "intensity": "BRIGHT")", "E8", "00"},       // protected and bright
        {R"(, "skip": true, "intensity": "DARK")", "F4", "00"},              // skipped and dark
        {R"(, "numericAttribute": true, "modified": true)", "D1", "00"},     // unprotected numeric, modified
        {R"(, "numericAttribute": true, "protected": true)", "E0", "00"},    // numeric counts only unprotected
        {R"(, "detectable": true)", "C2", "00"},
        {R"(, "outlineUnder": true, "outlineLeft": true)", "C0", "09"},
        {R"(, "outlineRight": true, "outlineOver": true)", "C0", "06"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        const Lines lines = written({{1, 1, 10, "V", c.attributes}});
        // The six lines after the entry's name are its three adjunct FILLERs with their VALUE
        // lines, so the data item is left out of this comparison.
        EXPECT_EQ(after(lines, at(16, "10  QYZMAP-DATA-M-1."), 6), storageAdjuncts(c.attribute, c.outline));
    }
}

TEST_F(InternalMapDefinition, APrintMapReservesTheExtendedLengthAndHasZeroAttributeBytes) {
    // The field is protected and bright on purpose: on a display map that gives E8, so the zero
    // byte shows that a print map ignores both. The outline is kept, with 04 for the line over the
    // field.
    const Lines lines = written(mapJson("M", {{1, 1, 10, "V", R"(, "protected": true, "intensity": "BRIGHT", "outlineOver": true)"}},
                                        true),
                                Form::Storage);
    Header header;
    header.fieldCount = 1;
    const Lines head = headerLines(header);
    // The slice below takes as many lines as the expected head has, so a shorter result must stop
    // the test before an iterator runs past the end.
    ASSERT_GE(lines.size(), head.size());
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + static_cast<long>(head.size())), head);
    EXPECT_EQ(after(lines, at(16, "10  QYZMAP-DATA-M-1."), 6), storageAdjuncts("00", "04"));
}

TEST_F(InternalMapDefinition, AMapWithoutVariablesHasNoDataAndNoAdjuncts) {
    Header header;
    // Without entries the extended length is that of the header alone, 112 bytes. The groups
    // QYZMAP-DATA and QYZIMAP-ADJUNCTS are then left out entirely, as a group without items would
    // not be valid COBOL.
    header.extendedLength = 112;
    header.fieldCount = 0;
    EXPECT_EQ(written(std::vector<Field>{}), headerLines(header) + redefinitionHead("M", "SYNCHRONIZED", "COMP"));
}

// A variable shown in three fields: three entries whose data items are FILLERs, a table over
// them whose element names the item, and one adjunct group with OCCURS 3. No data name stands
// twice in a group: a double-byte variable's character view QYZINP-DATA is its adjunct item only.
TEST_F(InternalMapDefinition, AVariableShownThreeTimesHasThreeEntriesAndATableOverThem) {
    struct Case {
        const char* what;
        const char* attributes;
        Form form;
        Lines entryItem;    // the data item of each entry
        Lines tableItem;    // the element's named item
        Lines adjunctItem;  // the data item of the adjunct group
    };
    const Lines characterFiller = pic(18, "15  FILLER ", "PIC X(4).");
    const Lines characterGroup = Lines{at(18, "15  V.")} + pic(20, "17  QYZINP-DATA" + gap(5), "PIC X(4).") +
                                 Lines{at(20, "17  QYZINP-BYTE REDEFINES QYZINP-DATA"), at(40, "PIC X(1) OCCURS 4 TIMES.")};
    // This differs from the character group only in the blanks after QYZINP-DATA: one here, five
    // there. Both describe the same bytes, but the comparison covers the spacing too.
    const Lines doubleByteGroup = Lines{at(18, "15  V.")} + pic(20, "17  QYZINP-DATA ", "PIC X(4).") +
                                  Lines{at(20, "17  QYZINP-BYTE REDEFINES QYZINP-DATA"), at(40, "PIC X(1) OCCURS 4 TIMES.")};
    const Lines characterView = pic(18, "15  QYZINP-DATA  ", "PIC X(4).");
    // A double-byte character takes two bytes, so the 4-byte variable becomes PIC G(2). In working
    // storage its entries are still plain PIC X(4) FILLERs and only the table element is
    // double-byte, while in the linkage form the entries are PIC G(2) and the element is a group
    // of character items.
    const Case cases[] = {
        {"character, working storage", "", Form::Storage, characterFiller, pic(18, "15  V ", "PIC X(4)."), characterFiller},
        {"character, linkage", "", Form::Linkage, characterFiller, characterGroup, characterFiller},
        {"double-byte, working storage", R"(, "dbcs": true)", Form::Storage, characterFiller,
         pic(18, "15  V ", "PIC G(2) DISPLAY-1."), characterView},
        {"double-byte, linkage", R"(, "dbcs": true)", Form::Linkage, pic(18, "15  FILLER ", "PIC G(2) DISPLAY-1."),
         doubleByteGroup, characterView},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Three occurrences of a 4-byte variable: 3 x (31 + 4 + 1) bytes after the header.
        const Lines lines = written({{1, 1, 4, "V", c.attributes, R"(, "occurrence": 1)"},
                                     {2, 1, 4, "V", c.attributes, R"(, "occurrence": 2)"},
                                     {3, 1, 4, "V", c.attributes, R"(, "occurrence": 3)"}},
                                    c.form);
        const Lines entry = (c.form == Form::Storage ? storageAdjuncts("C0", "00") : kLinkageAdjuncts) + c.entryItem + kPadByte;
        // All three entries lie under the single group QYZMAP-DATA-M-1, so that one REDEFINES can
        // lay the table over them. An element is 31 + 4 + 1 = 36 bytes, exactly an entry, which is
        // what makes subscript n reach the n-th field. The table comes after the entries because a
        // redefinition follows what it redefines.
        const Lines data = Lines{at(14, "05  QYZMAP-DATA."), at(16, "10  QYZMAP-DATA-M-1.")} + entry + entry + entry +
                           Lines{at(16, "10  QYZMAP-DATA-M-R REDEFINES QYZMAP-DATA-M-1.")} +
                           pic(17, "12  FILLER ", "OCCURS 3 TIMES.") + pic(18, "15  FILLER ", "PIC X(31).") +
                           c.tableItem + kPadByte;
        // The adjunct group has no entry per field: the single group V repeats three times, and
        // the copybook is copied once inside it.
        const Lines adjuncts = Lines{at(12, "05  QYZIMAP-ADJUNCTS.")} + pic(14, "10  V ", "OCCURS 3 TIMES.") +
                               Lines{at(12, "COPY UXRAHAS2.")} + c.adjunctItem + kPadByte;
        Header header;
        header.form = c.form;
        // Three entries of 36 bytes after the 112 of the header give 220. The length counts the
        // entries once, since the table only redefines them.
        if (c.form == Form::Storage) header.extendedLength = 112 + 3 * 36;
        // The count is of fields and not of variables: one variable in three places counts three.
        header.fieldCount = 3;
        EXPECT_EQ(lines, headerLines(header) + data + redefinitionHead("M", "SYNCHRONIZED", "COMP") + adjuncts);
    }
}

TEST_F(InternalMapDefinition, OnlyTheFirstVariableCopiesTheAdjunctsPlainlyAndTheCommentComesOnce) {
    const std::string maps = mapJson("M", {{1, 1, 10, "A"}, {2, 1, 10, "B"}, {3, 1, 10, "C"}});
    // The level INFO is needed for the comment line the test looks for. On DKWTXMR the copybook's
    // COMP is replaced by COMP-5.
    const Lines lines = written(maps, Form::Storage, "DKWTXMR", "INFO");
    const std::string plain = at(12, "COPY UXRAHAS2 REPLACING ==COMP== BY ==COMP-5==.");
    // SUPPRESS keeps the copied text out of the compiler listing but still copies it, so B and C
    // get the same adjunct items as A.
    const std::string suppressed = at(12, "COPY UXRAHAS2 SUPPRESS REPLACING ==COMP== BY ==COMP-5==.");
    EXPECT_EQ(after(lines, at(14, "10  A."), 2), (Lines{"      * Adjunct fields of the map variables", plain}));
    EXPECT_EQ(after(lines, at(14, "10  B."), 1), Lines{suppressed});
    EXPECT_EQ(after(lines, at(14, "10  C."), 1), Lines{suppressed});
    // The checks above look only directly below the three group names. The counts over the whole
    // definition also catch a second comment or a second plain COPY anywhere else.
    EXPECT_EQ(countOf(lines, "      * Adjunct fields of the map variables"), 1u);
    EXPECT_EQ(countOf(lines, plain), 1u);
}

TEST_F(InternalMapDefinition, OnRxmdsTheRecordIsNotSynchronisedAndTheAdjunctsComeFromTheMidrangeCopybook) {
    Header header;
    // An empty clause takes SYNCHRONIZED out of both 01 levels. What remains is a period, after a
    // blank on the first record and alone at column 40 on the redefinition, as the last two checks
    // spell out.
    header.sync = "";
    header.comp = "COMP-4";
    // Two entries of 31 + 10 + 1 = 42 bytes after the 112 of the header give 196. Two variables
    // with one field each get a group of their own, M-1 and M-2, and no table.
    header.extendedLength = 112 + 2 * 42;
    header.fieldCount = 2;
    const Lines entry = storageAdjuncts("C0", "00");
    const Lines wanted = headerLines(header) +
                         Lines{at(14, "05  QYZMAP-DATA."), at(16, "10  QYZMAP-DATA-M-1.")} + entry +
                         pic(18, "15  A ", "PIC X(10).") + kPadByte + Lines{at(16, "10  QYZMAP-DATA-M-2.")} + entry +
                         pic(18, "15  B ", "PIC X(10).") + kPadByte + redefinitionHead("M", "", "COMP-4") +
                         Lines{at(12, "05  QYZIMAP-ADJUNCTS."), at(14, "10  A."), at(12, "COPY JXVAHAS2.")} +
                         pic(18, "15  FILLER ", "PIC X(10).") + kPadByte +
                         Lines{at(14, "10  B."), at(12, "COPY JXVAHAS2 SUPPRESS.")} + pic(18, "15  FILLER ", "PIC X(10).") +
                         kPadByte;
    const Lines lines = written({{1, 1, 10, "A"}, {2, 1, 10, "B"}}, Form::Storage, "RXMDS");
    EXPECT_EQ(lines, wanted);
    EXPECT_EQ(lines.front(), at(8, "01  QYZMP-M ."));
    EXPECT_EQ(after(lines, at(8, "01  QYZIMAP-M REDEFINES QYZMP-M"), 1), Lines{at(40, ".")});
}

TEST_F(InternalMapDefinition, ANumericVariableOverEighteenBytesCountsItsEighteenDigitsInTheExtendedLength) {
    // The entry holds 18 digits and a pad byte: 31 + 18 + 1, not the variable's 20 bytes.
    const Lines lines = written({{1, 1, 20, "AMOUNT", R"(, "numericData": true)"}});
    // The extended length is 112 + 50 = 162. Counting the variable's own 20 bytes would give 164
    // and disagree with the items below.
    EXPECT_EQ(after(lines, pic(16, "10  QYZMAP-EXT-LENGTH ", "PIC S9(9) COMP").front(), 1), Lines{at(40, "VALUE 162.")});
    // Nine lines cover the six adjunct lines, the data item, the pad byte and the first line of
    // the redefinition, so nothing else can stand between the entry and the redefinition.
    EXPECT_EQ(after(lines, at(16, "10  QYZMAP-DATA-M-1."), 9),
              storageAdjuncts("C0", "00") + pic(18, "15  AMOUNT ", "PIC S9(18).") + kPadByte +
                  Lines{at(8, "01  QYZIMAP-M REDEFINES QYZMP-M")});
}

TEST_F(InternalMapDefinition, AVariableWithoutANameIsLeftOutOfEveryPartOfTheDefinition) {
    // The second variable has no name: only V's entry, length and adjuncts remain.
    EXPECT_EQ(written({{1, 1, 10, "V"}, {2, 1, 6, ""}}), oneCharacterVariable());
}

TEST_F(InternalMapDefinition, TheNamesBetweenQuotesHaveTheirQuotesDoubled) {
    const std::string group = R"({"mapGroup": {"name": "PAY\"GP"}})";
    const std::string map = R"({"map": {"name": "M", "group": "PAY\"GP", "headerByte": 1, "rows": 24, "cols": 80, )"
                            R"("startRow": 1, "startCol": 1, "devices": ["6812-2"], "fields": []}})";
    // The run is set up by hand because written() looks the map up in the group PAYGRP, and this
    // map belongs to a group of another name.
    ApplRunOptions options;
    options.commentLevel = "MINIMUM";
    const Lines lines = run_.lines(members(group + ", " + map, {}), [](Task_GenAppl&) {
        const Gex_Map* found = Gex_Map::find("M", "PAY\"GP");
        ASSERT_NE(found, nullptr);
        found->genInternalMapDefinition(false);
    }, options);
    // The group's name has six characters and fits PIC X(6). The doubled quotation mark lengthens
    // only the literal in the source, not the value it stands for.
    EXPECT_EQ(after(lines, pic(16, "10  QYZMAP-GROUP" + gap(6), "PIC X(6)").front(), 1),
              Lines{at(40, "VALUE \"PAY\"\"GP\".")});
}

namespace {
// One variable V of map M and the lines of its data item alone.
struct ItemCase {
    // The flag asFiller asks for the item without its name. It matters beyond the name: a named
    // character item of the linkage form is a group, while its FILLER is a single picture.
    const char* what;
    Field field;
    bool asFiller;
    Form form;
    Lines lines;
    // The target stands last so that a row can leave it out; only the double-byte row for DKWTXMR
    // names another one.
    std::string target = "HXABATCH";
};
const std::string kDbcs = R"(, "dbcs": true)";
// An empty sign leaves out the numeric edits altogether instead of giving an empty value. Two
// decimals and "L" give the members "decimals": 2 and "numericEdits": {"sign": "L"}, each led by a
// comma so that they can be appended to others.
std::string decimalsAndSign(unsigned decimals, const char* sign) {
    return R"(, "decimals": )" + std::to_string(decimals) +
           (sign[0] != '\0' ? std::string(R"(, "numericEdits": {"sign": ")") + sign + "\"}" : std::string());
}
std::string dateMask(const char* mask) { return std::string(R"(, "generalEdits": {"dateFormat": ")") + mask + "\"}"; }
// With a month the group ends in MM and DD of two digits each, without one in a three-digit DDD.
// The 10-byte gregorian date adds up as 2 + 4 + 2 + 2, the 8-byte julian one as 1 + 4 + 3.
Lines dateGroup(const char* indicator, const char* year, bool month) {
    Lines lines = {at(18, "15  V."), at(20, std::string("17 QYZDATE-FORMAT-OO  PIC ") + indicator + "."), at(20, year)};
    if (month) return lines + Lines{at(20, "17 QYZDATE-FORMAT-MM  PIC 9(2)."), at(20, "17 QYZDATE-FORMAT-DD  PIC 9(2).")};
    return lines + Lines{at(20, "17 QYZDATE-FORMAT-DDD   PIC 9(3).")};
}
const std::string kLongYear = "17 QYZDATE-FORMAT-YYYY  PIC 9(4).";
const std::string kShortYear = "17 QYZDATE-FORMAT-YY" + gap(4) + "PIC 9(2).";
}  // namespace

TEST_F(InternalMapDefinition, TheDataItemOfAVariableIsTheFirstPictureThatFitsItsKindAndForm) {
    // The rows show which kind goes first. A date mask makes a group only for a named item of the
    // linkage form, even on a numeric variable; as a FILLER or in working storage the plain
    // picture is used. Numeric pictures split the length: 5 with 2 decimals is 9(3)V9(2), 2 with 2
    // decimals has no integer part, and 20 with 4 decimals is held to 18 digits, 14 + 4. Working
    // storage writes the S without a sign edit, whereas a named linkage item has it only with one.
    const ItemCase cases[] = {
        {"julian date of 8 bytes, linkage", {1, 1, 8, "V", kNumeric, dateMask("SYSJULIAN")}, false, Form::Linkage,
         dateGroup("9(1)", kLongYear.c_str(), false)},
        {"julian date of 6 bytes, linkage", {1, 1, 6, "V", kNumeric, dateMask("SYSJULIAN")}, false, Form::Linkage,
         dateGroup("9(1)", kShortYear.c_str(), false)},
        {"gregorian date of 8 bytes, linkage", {1, 1, 8, "V", "", dateMask("SYSGREGRN")}, false, Form::Linkage,
         dateGroup("9(2)", kShortYear.c_str(), true)},
        {"gregorian date of 10 bytes, linkage", {1, 1, 10, "V", "", dateMask("SYSGREGRN")}, false, Form::Linkage,
         dateGroup("9(2)", kLongYear.c_str(), true)},
        {"date mask with a month and a long year", {1, 1, 10, "V", "", dateMask("YYYY-MM-DD")}, false, Form::Linkage,
         dateGroup("9(2)", kLongYear.c_str(), true)},
        {"date mask with neither", {1, 1, 5, "V", "", dateMask("YY.DDD")}, false, Form::Linkage,
         dateGroup("9(1)", kShortYear.c_str(), false)},
        {"character date in working storage", {1, 1, 8, "V", "", dateMask("SYSGREGRN")}, false, Form::Storage,
         {at(18, "15  V" + gap(11) + "PIC X(8).")}},
        {"numeric date as a filler of the linkage", {1, 1, 8, "V", kNumeric, dateMask("SYSGREGRN")}, true, Form::Linkage,
         {at(18, "15  FILLER" + gap(11) + "PIC S9(8).")}},
        {"numeric 5.2 without sign, working storage", {1, 1, 5, "V", kNumeric, decimalsAndSign(2, "")}, false, Form::Storage,
         pic(18, "15  V ", "PIC S9(3)V9(2).")},
        {"numeric 5.2 without sign, linkage", {1, 1, 5, "V", kNumeric, decimalsAndSign(2, "")}, false, Form::Linkage,
         pic(18, "15  V ", "PIC 9(3)V9(2).")},
        {"numeric 5.2 leading sign, linkage", {1, 1, 5, "V", kNumeric, decimalsAndSign(2, "L")}, false, Form::Linkage,
         pic(18, "15  V ", "PIC S9(3)V9(2).")},
        {"numeric 4.0 trailing sign, linkage filler", {1, 1, 4, "V", kNumeric, decimalsAndSign(0, "T")}, true, Form::Linkage,
         pic(18, "15  FILLER ", "PIC S9(4).")},
        {"numeric 4.0 without sign, linkage", {1, 1, 4, "V", kNumeric, decimalsAndSign(0, "")}, false, Form::Linkage,
         pic(18, "15  V ", "PIC 9(4).")},
        {"numeric 2.2, working storage", {1, 1, 2, "V", kNumeric, decimalsAndSign(2, "")}, false, Form::Storage,
         pic(18, "15  V ", "PIC SV9(2).")},
        {"numeric 2.2, linkage", {1, 1, 2, "V", kNumeric, decimalsAndSign(2, "")}, false, Form::Linkage,
         pic(18, "15  V ", "PIC V9(2).")},
        {"numeric of 20 bytes with 4 decimals", {1, 1, 20, "V", kNumeric, decimalsAndSign(4, "")}, false, Form::Storage,
         pic(18, "15  V ", "PIC S9(14)V9(4).")},
        {"double-byte filler of the adjuncts", {1, 1, 6, "V", kDbcs}, true, Form::Storage,
         pic(18, "15  QYZINP-DATA  ", "PIC X(6).")},
        {"double-byte in working storage", {1, 1, 6, "V", kDbcs}, false, Form::Storage,
         pic(18, "15  V ", "PIC G(3) DISPLAY-1.")},
        {"double-byte filler of the linkage", {1, 1, 6, "V", kDbcs}, true, Form::Linkage,
         pic(18, "15  FILLER ", "PIC G(3) DISPLAY-1.")},
        {"double-byte in the linkage", {1, 1, 6, "V", kDbcs}, false, Form::Linkage,
         Lines{at(18, "15  V.")} + pic(20, "17  QYZINP-DATA ", "PIC X(6).") +
             Lines{at(20, "17  QYZINP-BYTE REDEFINES QYZINP-DATA"), at(40, "PIC X(1) OCCURS 6 TIMES.")}},
        {"double-byte in the linkage on DKWTXMR", {1, 1, 6, "V", kDbcs}, false, Form::Linkage,
         Lines{at(18, "15  V.")} + pic(20, "17  QYZINP-DATA ", "PIC G(3)") +
             Lines{at(40, "USAGE DISPLAY-1."), at(20, "17  QYZINP-BYTE REDEFINES QYZINP-DATA"),
                   at(40, "PIC G(1) OCCURS 3 TIMES"), at(40, "USAGE DISPLAY-1.")},
         "DKWTXMR"},
        {"character in the linkage", {1, 1, 7, "V"}, false, Form::Linkage,
         Lines{at(18, "15  V.")} + pic(20, "17  QYZINP-DATA" + gap(5), "PIC X(7).") +
             Lines{at(20, "17  QYZINP-BYTE REDEFINES QYZINP-DATA"), at(40, "PIC X(1) OCCURS 7 TIMES.")}},
        {"character filler of the linkage", {1, 1, 7, "V"}, true, Form::Linkage, pic(18, "15  FILLER ", "PIC X(7).")},
        {"mixed in working storage", {1, 1, 12, "V", R"(, "mixed": true)"}, false, Form::Storage,
         pic(18, "15  V ", "PIC X(12).")},
    };
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(c.what);
        ApplRunOptions options;
        options.target = c.target;
        options.commentLevel = "MINIMUM";
        const Lines lines = run_.lines(members(kGroup + ", " + mapJson("M", {c.field}), {}), [&c](Task_GenAppl&) {
            const Gex_Map* map = Gex_Map::find("M", "PAYGRP");
            ASSERT_NE(map, nullptr);
            // The variable is used without a null check, so each row's field must be named V. Only
            // the item's own lines are written, without header, adjuncts or pad byte.
            map->findMapVariable("V")->genItemPicture(c.asFiller, c.form == Form::Linkage);
        }, options);
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(InternalMapDefinition, ANamedItemIsPrecededByItsDescriptionAndAFillerIsNot) {
    ApplRunOptions options;
    // At MINIMUM the description would not be expected in the output, so the level is raised here
    // to tell a named item from a FILLER.
    options.commentLevel = "INFO";
    const Field field{1, 1, 10, "V", "", R"(, "description": "Customer name")"};
    for (const bool asFiller : {false, true}) {
        SCOPED_TRACE(asFiller);
        const Lines lines = run_.lines(members(kGroup + ", " + mapJson("M", {field}), {}), [asFiller](Task_GenAppl&) {
            Gex_Map::find("M", "PAYGRP")->findMapVariable("V")->genItemPicture(asFiller, false);
        }, options);
        const Lines wanted = asFiller ? pic(18, "15  FILLER ", "PIC X(10).")
                                      : Lines{"      * Customer name"} + pic(18, "15  V ", "PIC X(10).");
        EXPECT_EQ(lines, wanted);
    }
}

TEST_F(InternalMapDefinition, AMappingProgramReceivesThePrintMapsOfItsGroupInTheGroupsOrder) {
    // The maps are listed as PRINTB, M, PRINTA, so the expected order PRINTA, PRINTB cannot come
    // from the order of definition. M is a display map and must not appear at all.
    const std::string maps = mapJson("PRINTB", {{1, 1, 10, "V"}}, true) + ", " + mapJson("M", {{1, 1, 10, "V"}}) + ", " +
                             mapJson("PRINTA", {}, true);
    ApplRunOptions options;
    options.commentLevel = "MINIMUM";
    const Lines lines = run_.lines(members(kGroup + ", " + maps, {}), [](Task_GenAppl&) {
        Task_GenMapGroup task("PAYGRP");
        // The task is built by hand, so its group has to be set before the writer is called; the
        // next test shows what happens without it.
        task.pMapGroup = Gex_MapGroup::find("PAYGRP");
        task.genMspMapDefinitions();
    }, options);
    Lines records;
    for (const std::string& line : lines)
        if (line.find(" 01  ") != std::string::npos) records.push_back(line);
    // Only the 01 levels are compared, two for each map: the record and its redefinition. This
    // fixes which maps are written and their order, and leaves their contents to the other tests.
    EXPECT_EQ(records, (Lines{at(8, "01  QYZMP-PRINTA SYNCHRONIZED."), at(8, "01  QYZIMAP-PRINTA REDEFINES QYZMP-PRINTA"),
                              at(8, "01  QYZMP-PRINTB SYNCHRONIZED."), at(8, "01  QYZIMAP-PRINTB REDEFINES QYZMP-PRINTB")}));
    // Both in the linkage form.
    EXPECT_EQ(countOf(lines, pic(16, "10  QYZMAP-RSVD" + gap(9), "PIC X(4).").front()), 2u);
    // The reserved bytes counted above also occur in the storage form of a print map, so they do
    // not settle the form. The missing VALUE of the identifier does, since the storage form always
    // writes it.
    EXPECT_EQ(countOf(lines, at(40, "VALUE \"UXRSSMIP\".")), 0u);
}

TEST_F(InternalMapDefinition, AMappingProgramWithoutItsGroupIsAnInternalError) {
    const std::string messages = run_.severeMessages(members(kGroup + ", " + mapJson("M", {}), {}), [](Task_GenAppl&) {
        // The group pointer is left unset here, unlike in the test above. The writer has to report
        // this as a severe message that carries the name given to the task, so that the missing
        // group can be identified.
        Task_GenMapGroup task("NOGROUP");
        task.genMspMapDefinitions();
    });
    EXPECT_NE(messages.find("ZQN0062"), std::string::npos) << messages;
    EXPECT_NE(messages.find("NOGROUP"), std::string::npos) << messages;
}
