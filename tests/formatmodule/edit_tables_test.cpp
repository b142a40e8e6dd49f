// The edit table of a map: its header and the 108-byte entry of each named variable, with the
// lengths, letters, packed range, routine and message numbers the run-time edits by.
#include <gtest/gtest.h>

#include "formatmodule/edit_tables.h"
#include "formatmodule/format_image.h"
#include "tests/formatmodule/format_module_run.h"

namespace {
using namespace format_module;

class EditTables : public FormatModuleRun {
protected:
    // The edit table of M1 with that one variable field, written at offset 0; further members
    // each after ", ".
    Bytes table(const std::string& field, const std::string& target = "RXMDS", const std::string& mapKeys = "",
                const std::string& moreMembers = "") {
        define(mapJson("M1", field, mapKeys, R"("6812-2")", 24, 80) + ", " + kGroup + moreMembers, "", target);
        if (severeEnd()) throw std::runtime_error(messages().raw());
        EditTable editTable(map("M1"));
        FormatImage image(editTable.size(), "G1");
        editTable.write(image, 0);
        return slice(image, 0, image.size());
    }
    // The entry of the variable V of that field and those variable members.
    Bytes entry(const std::string& fieldMembers, const std::string& variableMembers, const std::string& target = "RXMDS",
                const std::string& moreMembers = "") {
        const Bytes bytes = table(R"({"row": 1, "column": 1)" + fieldMembers + R"(, "variable": {"name": "V")" +
                                      variableMembers + "}}",
                                  target, "", moreMembers);
        return slice(bytes, 10, 108);
    }
};

TEST_F(EditTables, MapWithoutNamedVariablesHasAnEmptyTable) {
    const Bytes bytes = table(R"({"row": 1, "column": 1, "length": 4, "text": "ABCD"})");
    EXPECT_EQ(bytes, (Bytes{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE3, 0x00}));
}

// The lengths: a numeric variable stores at most 18 at offset 36.
TEST_F(EditTables, NumericLengthIsCappedAtEighteen) {
    const Bytes numeric = entry(R"(, "length": 20, "numericData": true)", "");
    EXPECT_EQ(u16At(numeric, 34), 20u);
    EXPECT_EQ(u16At(numeric, 36), 18u);
    EXPECT_EQ(numeric[42], 0xD5);  // 'N'
    const Bytes character = entry(R"(, "length": 20)", "");
    EXPECT_EQ(u16At(character, 34), 20u);
    EXPECT_EQ(u16At(character, 36), 20u);
    EXPECT_EQ(character[42], 0xC3);  // 'C'
}

// The built-in routines show as '0' and '1'; a user routine (edit type 3) by its name and flag.
TEST_F(EditTables, EditRoutines) {
    const Bytes builtIn = entry(R"(, "length": 4)", R"(, "generalEdits": {"editRoutine": "QYZC10"})");
    EXPECT_EQ(builtIn[65], 0xF0);
    EXPECT_EQ(slice(builtIn, 98, 8), Bytes(8, 0x00));
    EXPECT_EQ(builtIn[106], 0x00);
    // The user routine edits by the table MYEDIT.
    const Bytes user = entry(R"(, "length": 4)", R"(, "editType": 3, "generalEdits": {"editRoutine": "MYEDIT"})", "RXMDS",
                             R"(, {"table": {"name": "MYEDIT", "columns": [{"name": "C", "level": 3, "bytes": 4,)"
                             R"( "dataType": "CHA"}]}})");
    EXPECT_EQ(user[65], 0xD5);
    EXPECT_EQ(slice(user, 98, 8), ebcdic("MYEDIT  "));
    EXPECT_EQ(user[106], 0x01);
}

// The range packed into 10 bytes: an empty value is zero and positive.
TEST_F(EditTables, RangeIsPacked) {
    const Bytes range = entry(R"(, "length": 4, "numericData": true)", R"(, "numericEdits": {"minValue": "-5"})");
    EXPECT_EQ(slice(range, 66, 10), (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0x5D}));
    EXPECT_EQ(slice(range, 76, 10), (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0C}));
}

// Mandatory fill asks for the whole length, whatever the minimum input length says; the field's
// mandatory entry counts as required input.
TEST_F(EditTables, FirstOccurrenceRulesInput) {
    const Bytes filled =
        entry(R"(, "length": 6, "mandatoryFill": true, "mandatoryEntry": true)", R"(, "generalEdits": {"minInputLength": 2})");
    EXPECT_EQ(u16At(filled, 50), 6u);
    EXPECT_EQ(filled[64], 0xE8);  // 'Y'
    const Bytes minimum = entry(R"(, "length": 6)", R"(, "generalEdits": {"minInputLength": 2})");
    EXPECT_EQ(u16At(minimum, 50), 2u);
    EXPECT_EQ(minimum[64], 0xD5);
}

// The date format takes 10 characters, padded with blanks, and marks the entry with 99.
TEST_F(EditTables, DateFormatFillsTenCharacters) {
    const Bytes dated = entry(R"(, "length": 10)", R"(, "generalEdits": {"dateFormat": "YYYYMMDDHH"})");
    EXPECT_EQ(slice(dated, 86, 10), ebcdic("YYYYMMDDHH"));
    EXPECT_EQ(u16At(dated, 40), 99u);
    const Bytes plain = entry(R"(, "length": 10)", "");
    EXPECT_EQ(slice(plain, 86, 10), ebcdic("          "));
    EXPECT_EQ(u16At(plain, 40), 0u);
}

// An initial text of blanks only is no initial text.
TEST_F(EditTables, InitialTextOfBlanksOnly) {
    EXPECT_EQ(entry(R"(, "length": 4, "text": "    ")", "")[49], 0xD5);
    EXPECT_EQ(entry(R"(, "length": 4, "text": " A  ")", "")[49], 0xE8);
}

// On DKWTXMR the letters are the workstation's and the numbers little-endian.
TEST_F(EditTables, WorkstationFormOnDkwtxmr) {
    const Bytes bytes = table(R"({"row": 1, "column": 1, "length": 20, "variable": {"name": "V"}})", "DKWTXMR");
    EXPECT_EQ(slice(bytes, 4, 4), (Bytes{0x01, 0x00, 0x00, 0x00}));
    EXPECT_EQ(bytes[8], 'T');
    const Bytes v = slice(bytes, 10, 108);
    EXPECT_EQ(slice(v, 0, 2), (Bytes{'V', ' '}));
    EXPECT_EQ(slice(v, 34, 2), (Bytes{20, 0}));
    EXPECT_EQ(v[42], 'C');
}
}  // namespace
