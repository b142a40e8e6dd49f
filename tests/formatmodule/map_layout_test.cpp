// Every field of a map stands at its row and column in the format module: the order lists,
// played as the run-time plays them (the leading orders from row 1, column 1, each field
// descriptor's after its field's data), give the map as defined, on every form of the module and
// every device width the map is laid out for.
#include <gtest/gtest.h>

#include "tests/formatmodule/format_module_run.h"
#include "tests/support/map_layout_player.h"

namespace {
using namespace format_module;
using map_layout::ModuleForm;
using map_layout::Screen;

struct Form {
    const char* target;
    const char* options;
    const char* file;
    ModuleForm form;
};
// Both forms of the object module: 16-bit records (MF) and the flat model's 32-bit ones (VND).
const Form kForms[] = {
    {"RXMDS", "", "G1FM.FMT", ModuleForm::raw},
    {"HXATXMR", "", "G1FM.FMT", ModuleForm::deck},
    {"DKWTXMR", R"("cobolVendor": "MF", )", "G1FM.OBJ", ModuleForm::objectModule},
    {"DKWTXMR", R"("cobolVendor": "VND", )", "G1FM.OBJ", ModuleForm::objectModule},
};

std::string field(unsigned row, unsigned column, unsigned length, const std::string& text,
                  const std::string& more = "") {
    return R"({"row": )" + std::to_string(row) + R"(, "column": )" + std::to_string(column) + R"(, "length": )" +
           std::to_string(length) + R"(, "text": ")" + text + "\"" + more + "}";
}
// A variable whose attribute byte stands at (row, column), its data after it.
std::string variable(const std::string& name, unsigned row, unsigned column, unsigned length, unsigned editOrder) {
    return R"({"row": )" + std::to_string(row) + R"(, "column": )" + std::to_string(column) + R"(, "length": )" +
           std::to_string(length) + R"(, "variable": {"name": ")" + name + R"(", "editOrder": )" +
           std::to_string(editOrder) + "}}";
}

class MapLayout : public FormatModuleRun {
protected:
    // The maps of the group G1's module as played, on the form's target.
    std::vector<map_layout::PlayedMap> played(const std::string& maps, const Form& form) {
        define(maps + ", " + kGroup, "G1", form.target, form.options);
        if (severeEnd()) throw std::runtime_error(messages().raw());
        return map_layout::playModule(fileBytes(form.file), form.form);
    }
    void expectScreens(const std::string& maps, const std::vector<std::pair<std::string, Screen>>& expected) {
        for (const Form& form : kForms) {
            const auto maps_ = played(maps, form);
            ASSERT_EQ(maps_.size(), expected.size()) << form.target;
            for (std::size_t i = 0; i < maps_.size(); ++i) {
                EXPECT_EQ(maps_[i].name, expected[i].first) << form.target;
                EXPECT_EQ(map_layout::trimmed(maps_[i].screen), expected[i].second)
                    << form.target << form.options << " " << maps_[i].name << " on " << maps_[i].deviceColumns << " columns";
                EXPECT_TRUE(maps_[i].problems.empty()) << form.target << ": " << maps_[i].problems.front();
            }
        }
    }
};
}  // namespace

// Constants with blank positions before them, in the leading orders and after variables, in
// column 1, on a later row, and one that reaches the map's last position; on two devices of
// different widths. '@' is an attribute byte, '#' a variable's data.
TEST_F(MapLayout, EveryFieldStandsAtItsRowAndColumn) {
    const std::string fields = field(1, 10, 5, "TITLE") + ", " + field(1, 30, 5, "DATE:") + ", " +
                               field(3, 2, 4, "NAME") + ", " + variable("V1", 3, 8, 6, 1) + ", " +
                               field(3, 20, 1, "X") + ", " + field(4, 1, 3, "END") + ", " +
                               variable("V2", 4, 10, 5, 2) + ", " + field(4, 38, 2, "Z");
    const Screen screen = {
        "         @TITLE              @DATE:",
        "",
        " @NAME @######     @X",
        "@END     @#####                      @Z",
    };
    expectScreens(mapJson("M1", fields, "", R"("6821-2", "6812-2")", 4, 40), {{"M1", screen}, {"M1", screen}});
}

// The examples of the fault: constants at (1,30) and (3,2) before the first variable; constants
// after a variable at (3,40), (5,2) and (5,20).
TEST_F(MapLayout, ConstantsAfterTheFirstAreNotDrawnBehindThePreviousField) {
    const std::string fields = field(1, 30, 7, "HEADING") + ", " + field(3, 2, 6, "NUMBER") + ", " +
                               variable("V1", 3, 10, 12, 1) + ", " + field(3, 40, 6, "CONST1") + ", " +
                               field(5, 2, 6, "CONST2") + ", " + field(5, 20, 6, "CONST3");
    const Screen screen = {
        std::string(29, ' ') + "@HEADING",
        "",
        " @NUMBER @############" + std::string(17, ' ') + "@CONST1",
        "",
        " @CONST2           @CONST3",
        "",
    };
    expectScreens(mapJson("M1", fields, "", R"("6812-2")", 6, 80), {{"M1", screen}});
}

// The last constant runs past the map's end: its rest stands at the top, and the first constant
// behind it at its own column. A map whose fields leave no blank position plays the same.
TEST_F(MapLayout, AWrappedConstantAndATiledMapStandWhereDefined) {
    const std::string wrapped = field(1, 10, 2, "AB") + ", " + field(2, 38, 6, "WRAPIT");
    const std::string tiled = field(1, 1, 4, "NAME") + ", " + variable("V1", 1, 6, 3, 1) + ", " +
                              field(1, 10, 10, "AGE") + ", " + variable("V2", 2, 1, 19, 2);
    expectScreens(mapJson("M1", wrapped, "", R"("6821-2")", 2, 40) + ", " +
                      mapJson("M2", tiled, "", R"("6821-2")", 2, 20),
                  {{"M1", {"APIT     @AB", std::string(37, ' ') + "@WR"}},
                   {"M2", {"@NAME@###@AGE", "@###################"}}});
}
