// The call area QYZAE-<map> in both forms: the single byte of a map without variables, the
// reserved bytes and data length of every element, the table of a repeated variable, the data
// items of the working-storage form in either form, and the order and choice of the variables.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "model/maps.h"
#include "tests/appfiles/file_definitions.h"
#include "tests/appmaps/map_members.h"

using namespace file_definitions;
using namespace map_members;

namespace {
enum class Form { Storage, Linkage };

Lines areaHead(const std::string& map) { return {at(8, "01  QYZAE-" + map + "."), at(12, "05  QYZMAP-DATA.")}; }

// The group of a variable shown `occurs` times and the reserved bytes and the data length that
// lead its element; the data item follows.
Lines element(Form form, unsigned occurs, unsigned length, const std::string& comp = "COMP") {
    Lines lines = occurs == 1 ? Lines{at(14, "10  FILLER.")}
                              : pic(14, "10  FILLER" + gap(4), "OCCURS " + std::to_string(occurs) + " TIMES.");
    if (form == Form::Linkage)
        return lines + pic(16, "15  FILLER" + gap(14), "PIC X(6).") +
               pic(16, "15  QYZHAST-ALNG" + gap(8), "PIC S9(4) " + comp + ".");
    return lines + pic(16, "15  FILLER" + gap(14), "PIC X(6) VALUE SPACES.") +
           pic(16, "15  QYZHAST-ALNG" + gap(8), "PIC S9(4) " + comp) +
           Lines{at(40, "VALUE +" + std::to_string(length) + ".")};
}

Lines item(const std::string& name, const std::string& picture) { return pic(18, "15  " + name + " ", picture); }

class MapCallStructure : public ::testing::Test {
protected:
    // The call area of map M, defined with those fields, in that form on the target.
    Lines written(const std::vector<Field>& fields, Form form, const std::string& target = "HXABATCH",
                  const std::string& commentLevel = "MINIMUM") {
        ApplRunOptions options;
        options.target = target;
        options.commentLevel = commentLevel;
        return run_.lines(members(kGroup + ", " + mapJson("M", fields), {}), [form](Task_GenAppl&) {
            const Gex_Map* map = Gex_Map::find("M", "PAYGRP");
            ASSERT_NE(map, nullptr);
            map->genCallStructure(form == Form::Linkage);
        }, options);
    }
    ApplWriterRun run_;
};

struct Case {
    const char* what;
    std::vector<Field> fields;
    Form form;
    Lines body;  // the lines after "05  QYZMAP-DATA."
    std::string target = "HXABATCH";
};
}  // namespace

TEST_F(MapCallStructure, HoldsEachOccurrenceOfEachVariableAfterItsReservedBytesAndLength) {
    const std::string dbcs = R"(, "dbcs": true)";
    const std::string date = R"(, "generalEdits": {"dateFormat": "SYSGREGRN"})";
    const std::string unsignedDecimals = R"(, "decimals": 2)";
    const Case cases[] = {
        {"no variables, working storage", {}, Form::Storage, {at(16, "15  FILLER" + gap(14) + "PIC X(1) VALUE SPACES.")}},
        {"no variables, linkage", {}, Form::Linkage, {at(16, "15  FILLER" + gap(14) + "PIC X(1).")}},
        // 18 digits of the 20 bytes: the length is that of the data item.
        {"numeric of 20 bytes, working storage", {{1, 1, 20, "AMOUNT", kNumeric}}, Form::Storage,
         element(Form::Storage, 1, 18) + item("AMOUNT", "PIC S9(18).")},
        {"numeric of 20 bytes, linkage", {{1, 1, 20, "AMOUNT", kNumeric}}, Form::Linkage,
         element(Form::Linkage, 1, 18) + item("AMOUNT", "PIC S9(18).")},
        // An odd and an even length alike: no pad byte follows the item.
        {"character of 10 bytes", {{1, 1, 10, "V"}}, Form::Storage, element(Form::Storage, 1, 10) + item("V", "PIC X(10).")},
        {"character of 9 bytes", {{1, 1, 9, "V"}}, Form::Storage, element(Form::Storage, 1, 9) + item("V", "PIC X(9).")},
        {"four occurrences, working storage",
         {{1, 1, 5, "V", "", occurrence(1)}, {2, 1, 5, "V", "", occurrence(2)}, {3, 1, 5, "V", "", occurrence(3)},
          {4, 1, 5, "V", "", occurrence(4)}},
         Form::Storage, element(Form::Storage, 4, 5) + item("V", "PIC X(5).")},
        {"four occurrences, linkage",
         {{1, 1, 5, "V", "", occurrence(1)}, {2, 1, 5, "V", "", occurrence(2)}, {3, 1, 5, "V", "", occurrence(3)},
          {4, 1, 5, "V", "", occurrence(4)}},
         Form::Linkage, element(Form::Linkage, 4, 5) + item("V", "PIC X(5).")},
        // The linkage form takes the data items of working storage: signed, and neither the
        // character, the double-byte nor the date group of the internal map's linkage form.
        {"unsigned numeric in the linkage", {{1, 1, 5, "V", kNumeric, unsignedDecimals}}, Form::Linkage,
         element(Form::Linkage, 1, 5) + item("V", "PIC S9(3)V9(2).")},
        {"character in the linkage", {{1, 1, 7, "V"}}, Form::Linkage, element(Form::Linkage, 1, 7) + item("V", "PIC X(7).")},
        {"double-byte in the linkage", {{1, 1, 6, "V", dbcs}}, Form::Linkage,
         element(Form::Linkage, 1, 6) + item("V", "PIC G(3) DISPLAY-1.")},
        {"date in the linkage", {{1, 1, 8, "V", "", date}}, Form::Linkage,
         element(Form::Linkage, 1, 8) + Lines{at(18, "15  V" + gap(11) + "PIC X(8).")}},
        {"on DKWTXMR", {{1, 1, 4, "V"}}, Form::Storage, element(Form::Storage, 1, 4, "COMP-5") + item("V", "PIC X(4)."),
         "DKWTXMR"},
        {"on RXMDS, linkage", {{1, 1, 4, "V"}}, Form::Linkage, element(Form::Linkage, 1, 4, "COMP-4") + item("V", "PIC X(4)."),
         "RXMDS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(written(c.fields, c.form, c.target), areaHead("M") + c.body);
    }
}

TEST_F(MapCallStructure, TakesTheVariablesInEditOrderAndLeavesOutAVariableWithoutAName) {
    // B is edited before A; the third field's variable has no name.
    const std::vector<Field> fields = {{1, 1, 4, "A", "", R"(, "editOrder": 2)"},
                                       {2, 1, 6, "B", "", R"(, "editOrder": 1)"},
                                       {3, 1, 8, "", "", R"(, "editOrder": 3)"}};
    EXPECT_EQ(written(fields, Form::Storage),
              areaHead("M") + element(Form::Storage, 1, 6) + item("B", "PIC X(6).") + element(Form::Storage, 1, 4) +
                  item("A", "PIC X(4)."));
}

TEST_F(MapCallStructure, ANamedItemIsPrecededByItsDescription) {
    const Lines lines = written({{1, 1, 4, "V", "", R"(, "description": "Customer code")"}}, Form::Storage, "HXABATCH", "INFO");
    EXPECT_EQ(lines, areaHead("M") + element(Form::Storage, 1, 4) + Lines{"      * Customer code"} + item("V", "PIC X(4)."));
}
