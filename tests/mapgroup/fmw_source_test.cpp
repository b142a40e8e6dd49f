// The FMW source of a map group: its records, the prologue, the device entries and their DEV
// sections, a page per map under every entry, the error pages, and conditions 57, 21 and 16.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/mapgroup/fmw_source_run.h"
#include "tests/support/temp_dir.h"

using namespace fmw_run;
using map_group_run::variableField;

namespace {

const std::string kTerminal = device("6812-2", "TYPE=(6812,2)");
const std::string kPrinter = device("PRINTER", "TYPE=(6811,1)");
const std::string kDscaPfk =
    "DSCA=X'00C0',PFK=(QYZAID,'01','02','03','04','05','06','07','08','09','10','11','12',"
    "'13','14','15','16','17','18','19','20','21','22','23','24')";

// A message folder with short texts, so that each message field stays on one record.
class Messages {
public:
    Messages() {
        std::ofstream out(dir_.path() + "/ZQN2FMWE.DSC", std::ios::binary);
        out << "UXR00142 %01 IN %02\nUXR00145 ERROR IN %01\n";
    }
    const std::string& path() const { return dir_.path(); }

private:
    TempDir dir_;
};

Written written(const std::string& maps, const std::string& control, const std::string& commentLevel = "MINIMUM") {
    Messages messages;
    return source(members(maps), control + R"(, "targetNLS": "ENU")", kTarget, messages.path(), commentLevel);
}

bool mentions(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// Two terminal maps and a print map: MAPB stands at row 5 of the device.
const std::string kThreeMaps =
    map("MAPA", R"("6812-2")", hiddenRoom(4), 1, 1, "", 10) + ", " +
    map("MAPB", R"("6812-2")", variableField("FIELD", 1, 9, 4) + ", " + hiddenRoom(4), 5, 1, "", 10) + ", " +
    map("MAPC", R"("PRINTER")", variableField("LINE", 2, 1, 10));

}  // namespace

TEST(FmwSource, EveryLineIsAnEightyByteRecordAndLongLinesGoOnInColumn16) {
    const Written w = written(kThreeMaps, devices(kTerminal + ", " + kPrinter));
    ASSERT_FALSE(w.raw.empty());
    EXPECT_EQ(w.raw.size() % 80, 0u);
    EXPECT_EQ(w.raw.find('\n'), std::string::npos);
    const std::size_t dev = findStart(w.lines, statement("DEV TYPE=(6812,2),"));
    ASSERT_NE(dev, std::string::npos) << map_group_run::printed(w.lines);
    EXPECT_EQ(w.lines[dev].size(), 72u);
    EXPECT_EQ(w.lines[dev][71], 'X');
    EXPECT_EQ(joined(w.lines, dev), statement("DEV TYPE=(6812,2)," + kDscaPfk));
}

TEST(FmwSource, AGroupOfTwoTerminalMapsAndAPrintMapOverTwoDeviceEntries) {
    const Written w = written(kThreeMaps, devices(kTerminal + ", " + kPrinter));
    const std::vector<std::string>& lines = w.lines;
    // Codes AA, AB and AC in the group's order; MAPB's field at (5, 10) of the device.
    EXPECT_TRUE(has(lines, labelled("AA004002", "DFLD POS=(4,2),ATTR=(NODISP,PROT,NUM,MOD),LTH=8")));
    EXPECT_TRUE(has(lines, labelled("AB005010", "DFLD LTH=4,POS=(5,10)")));
    EXPECT_TRUE(has(lines, labelled("AC002002", "DFLD LTH=10,POS=(2,2),ATTR=(NO)")));
    EXPECT_TRUE(has(lines, labelled("PAYGRP", "FMT")));
    EXPECT_TRUE(mentions(lines, "PAYGRPI  MSG TYPE=INPUT,"));
    EXPECT_TRUE(mentions(lines, "PAYGRPO  MSG TYPE=OUTPUT,"));

    // The terminal entry first, the printer's after it, each closed by its error page.
    const std::size_t terminalError = find(lines, "QYZMERR  DPAGE FILL=PT,CURSOR=((1,1))");
    const std::size_t printerError = find(lines, "QYZMERR  DPAGE FILL=C' '");
    ASSERT_NE(terminalError, std::string::npos) << map_group_run::printed(lines);
    ASSERT_NE(printerError, std::string::npos) << map_group_run::printed(lines);
    EXPECT_LT(terminalError, printerError);
    EXPECT_EQ(lines[terminalError + 1], statement("DFLD 'UXR00145 ERROR IN PAYGRP',POS=(1,2)"));
    EXPECT_EQ(lines[printerError + 1], statement("DFLD 'UXR00145 ERROR IN PAYGRP',POS=(1,2)"));
    EXPECT_EQ(lines[printerError + 2], statement("FMTEND"));
    EXPECT_EQ(lines[printerError + 3], statement("END"));

    // Every map has a page under every entry: a map outside the entry shows message 0142.
    const std::size_t printPage = find(lines, labelled("MAPC", "DPAGE FILL=PT,CURSOR=((1,1,CURSOR))"));
    ASSERT_NE(printPage, std::string::npos) << map_group_run::printed(lines);
    EXPECT_EQ(lines[printPage + 1], statement("DFLD 'UXR00142 MAPC IN PAYGRP',POS=(1,2)"));
    const std::size_t terminalPage = find(lines, labelled("MAPA", "DPAGE FILL=C' '"));
    ASSERT_NE(terminalPage, std::string::npos) << map_group_run::printed(lines);
    EXPECT_EQ(lines[terminalPage + 1], statement("DFLD 'UXR00142 MAPA IN PAYGRP',POS=(1,2)"));
    EXPECT_TRUE(has(lines, statement("DEV TYPE=(6811,1)")));
    EXPECT_TRUE(has(lines, statement("DIV TYPE=OUTPUT")));
    EXPECT_TRUE(has(lines, statement("DIV TYPE=INOUT")));
}

TEST(FmwSource, PrologueNamesTheDevicesAndEndsWithTheCopybook) {
    // Comment lines are written from comment level INFO on.
    const Written w = written(kThreeMaps, devices(kTerminal + ", " + kPrinter), "INFO");
    EXPECT_TRUE(mentions(w.lines, "(('6812-2','TYPE=(6812,2)',NOEATTR)")) << map_group_run::printed(w.lines);
    EXPECT_TRUE(mentions(w.lines, "('PRINTER','TYPE=(6811,1)',NOEATTR))")) << map_group_run::printed(w.lines);
    const std::size_t copy = find(w.lines, statement("COPY UXRALPHA"));
    ASSERT_NE(copy, std::string::npos);
    EXPECT_EQ(w.lines[copy + 1], statement("PRINT ON,NOGEN"));
    EXPECT_EQ(w.lines[copy - 1].substr(0, 1), "*");
}

// A group without maps gets the prologue and nothing else: no FMT, no END. (The generator writes
// no FMW source for such a group; the writer alone is asked here.)
TEST(FmwSource, AGroupWithoutMapsGetsThePrologueAlone) {
    const Written w = written("", devices(kTerminal), "INFO");
    ASSERT_FALSE(w.lines.empty());
    const std::size_t copy = find(w.lines, statement("COPY UXRALPHA"));
    ASSERT_NE(copy, std::string::npos) << map_group_run::printed(w.lines);
    EXPECT_EQ(w.lines.back(), statement("PRINT ON,NOGEN")) << map_group_run::printed(w.lines);
    EXPECT_EQ(copy + 2, w.lines.size());
    EXPECT_FALSE(mentions(w.lines, "FMT")) << map_group_run::printed(w.lines);
    EXPECT_FALSE(mentions(w.lines, "END")) << map_group_run::printed(w.lines);
}

TEST(FmwSource, LongOptionsStayOneStatementBeforeTheDscaOperand) {
    const std::string options = "TYPE=(6812,2),FEAT=IGNORE,SYSMSG=QYZMSG,PEN=QYZPEN,CARD=QYZCARD";
    ASSERT_GE(options.size(), 45u);
    const Written w = written(map("MAPA", R"("6812-2")", hiddenRoom()), devices(device("6812-2", options)));
    const std::size_t dev = findStart(w.lines, statement("DEV TYPE=(6812,2),FEAT"));
    ASSERT_NE(dev, std::string::npos) << map_group_run::printed(w.lines);
    EXPECT_EQ(joined(w.lines, dev), statement("DEV " + options + "," + kDscaPfk));
    // A 44-character string is one statement as well.
    const std::string shorter = options.substr(0, 44);
    const Written w44 = written(map("MAPA", R"("6812-2")", hiddenRoom()), devices(device("6812-2", shorter)));
    const std::size_t dev44 = findStart(w44.lines, statement("DEV TYPE=(6812,2),FEAT"));
    ASSERT_NE(dev44, std::string::npos);
    EXPECT_EQ(joined(w44.lines, dev44), statement("DEV " + shorter + "," + kDscaPfk));
}

TEST(FmwSource, EqualOptionsShareOneDevSection) {
    const std::string maps = map("MAPA", R"("6812-2", "6821-2")", hiddenRoom());
    const Written w = written(maps, devices(kTerminal + ", " + device("6821-2", "TYPE=(6812,2)")));
    std::size_t sections = 0;
    for (const std::string& line : w.lines) sections += line.rfind(statement("DEV "), 0) == 0;
    EXPECT_EQ(sections, 1u) << map_group_run::printed(w.lines);
    // One map: no error page.
    EXPECT_FALSE(mentions(w.lines, "QYZMERR"));
}

TEST(FmwSource, Conditions) {
    struct Case {
        const char* what;
        std::string maps;
        std::string control;
        int number;
        std::vector<std::string> inserts;
        bool dev;  // a DEV section is written
    };
    const std::string ignored = device("6812-2", "TYPE=(6810,2)");
    const std::string kept = device("6812-2", "TYPE=(6810,2),IGNORE");
    const std::string terminal = map("MAPA", R"("6812-2")", hiddenRoom());
    const Case cases[] = {
        {"a map named LTERM", map("LTERM", R"("6812-2")", hiddenRoom()), devices(kTerminal), 57, {"LTERM"}, true},
        {"a terminal type without IGNORE under useFmwIgnore", terminal,
         devices(ignored + ", " + device("6812-2", "TYPE=(6812,2)")) + R"(, "useFmwIgnore": 1)", 21,
         {"6812-2", "MAPA", "PAYGRP"}, true},
        {"every device skipped", terminal, devices(ignored) + R"(, "useFmwIgnore": 1)", 16, {"PAYGRP"}, false},
    };
    for (const Case& c : cases) {
        const Written w = written(c.maps, c.control);
        EXPECT_EQ(reported(w.messages, c.number, c.inserts), 1u) << c.what << "\n" << w.messages;
        EXPECT_EQ(findStart(w.lines, statement("DEV ")) != std::string::npos, c.dev) << c.what;
    }
    // With IGNORE, or without useFmwIgnore, the device is used.
    for (const std::string& control : {devices(kept) + R"(, "useFmwIgnore": 1)", devices(ignored)}) {
        const Written w = written(terminal, control);
        EXPECT_EQ(reported(w.messages, 21, {}), 0u) << w.messages;
        EXPECT_NE(findStart(w.lines, statement("DEV TYPE=(6810,2)")), std::string::npos) << control;
    }
}
