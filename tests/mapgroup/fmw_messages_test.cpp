// The input and output message descriptions of a group's FMW source.
#include <gtest/gtest.h>

#include <string>

#include "tests/mapgroup/fmw_source_run.h"

using namespace fmw_run;
using map_group_run::variableField;

namespace {

const std::string kDevices = devices(device("6812-2", "TYPE=(6812,2)") + ", " + device("PRINTER", "TYPE=(6811,1)"));

// The hidden room follows the fields, with a comma only if there are any. `more` takes further
// attributes of the map, such as its keys or its help map.
std::string terminalMap(const std::string& name, const std::string& fields, const std::string& more = std::string()) {
    return map(name, R"("6812-2")", fields + (fields.empty() ? "" : ", ") + hiddenRoom(), 1, 1, more);
}

// The lines that are no comments.
std::vector<std::string> statements(const std::vector<std::string>& lines) {
    // Empty lines are kept, so that an unexpected one in the source makes a comparison fail.
    std::vector<std::string> result;
    for (const std::string& line : lines)
        if (line.empty() || line[0] != '*') result.push_back(line);
    return result;
}

// The statements from the first that equals `from` up to the first `to` after it, both kept.
std::vector<std::string> block(const std::vector<std::string>& lines, const std::string& from, const std::string& to) {
    // Comments are dropped first, so they can stand inside a message description without
    // disturbing the comparison.
    const std::vector<std::string> code = statements(lines);
    const std::size_t first = find(code, from);
    // If either end is missing the block is empty, and the caller's comparison or size check fails
    // instead of comparing a part.
    if (first == std::string::npos) return {};
    // The search starts at the opening statement, so the end of an earlier message is not taken
    // for this one's.
    const std::size_t last = find(code, to, first);
    if (last == std::string::npos) return {};
    return std::vector<std::string>(code.begin() + static_cast<long>(first), code.begin() + static_cast<long>(last) + 1);
}

}  // namespace

// The input message carries the record the program receives: the hidden name field, literals for
// what is fixed for the map, the key, the cursor, the clock and then the map's fields. A device
// field is named by the map's code, three digits of row and three of column: AMOUNT, defined at
// (2, 1), has its data at AA002002.
TEST(FmwMessages, InputMessageOfATerminalMap) {
    // The help map is a map of a help group of its own.
    const std::string maps = terminalMap("TERM", variableField("AMOUNT", 2, 1, 10), R"(, "helpKey": 3, "keys": [1, 12, 0, 24], "helpMap": "HELPMAP")") +
                             R"(, {"map": {"name": "HELPMAP", "group": "HELPGP", "rows": 1, "cols": 1}}, {"mapGroup": {"name": "HELPGP"}})";
    const Written written = source(members(maps), kDevices);
    const std::vector<std::string> input =
        block(written.lines, labelled("PAYGRPI", "MSG TYPE=INPUT,SOR=PAYGRP,OPT=2,NXT=PAYGRPO"), statement("MSGEND"));
    // 13 statements in `head`, two for the clock, two for fields and MSGEND make 18. The check
    // also guards the indexing below.
    ASSERT_EQ(input.size(), 18u) << map_group_run::printed(written.lines);
    // The keys 1, 12, 0 and 24 become '011224    ': two digits each, the zero left out, filled up
    // with blanks to ten characters. The help map's name is filled up to eight.
    const std::vector<std::string> head{
        labelled("PAYGRPI", "MSG TYPE=INPUT,SOR=PAYGRP,OPT=2,NXT=PAYGRPO"),
        statement("LPAGE SOR=TERM"),
        statement("SEG GRAPHIC=NO"),
        statement("MFLD AA024002,LTH=8"),
        statement("MFLD ' ',LTH=1"),
        labelled("TERM", "MFLD 'TERM',LTH=8"),
        statement("MFLD 'MAP ',LTH=4"),
        statement("MFLD '  ',LTH=2"),
        statement("MFLD QYZAID,LTH=2"),
        statement("MFLD '03',LTH=2"),
        statement("MFLD '011224    ',LTH=10"),
        statement("MFLD 'HELPMAP ',LTH=8"),
        statement("MFLD CURSOR,LTH=4"),
    };
    EXPECT_EQ(std::vector<std::string>(input.begin(), input.begin() + 13), head);
    // The clock's date and time, eight characters each.
    for (std::size_t i : {13u, 14u}) {
        // The clock's values change from run to run, so only the form is checked: 15 characters up
        // to the opening quote, 8 of value and 7 of `',LTH=8`.
        EXPECT_EQ(input[i].substr(0, 15), statement("MFLD '")) << input[i];
        EXPECT_EQ(input[i].substr(input[i].size() - 7), "',LTH=8") << input[i];
        EXPECT_EQ(input[i].size(), 15u + 8u + 7u) << input[i];
    }
    // The lengths count attribute bytes as well: the one-position field needs 1 + 2 = 3, and
    // AMOUNT 10 + 2 + 3 * 2 = 18.
    EXPECT_EQ(input[15], statement("MFLD AA024012,FILL=X'FF',LTH=3,ATTR=YES"));
    EXPECT_EQ(input[16], statement("MFLD AA002002,LTH=18,ATTR=(YES,3),FILL=X'FF'"));
}

// The 14 field lengths are those of the input message, in the same order, so one record layout
// serves both directions. The map's name is sent to the hidden field AA024002 from the third place
// of the record and comes back from that field in the first. In the output the first place,
// labelled MAP, selects the page through COND.
TEST(FmwMessages, OutputMessageOfATerminalMap) {
    const Written written = source(members(terminalMap("TERM", variableField("AMOUNT", 2, 1, 10))), kDevices);
    const std::vector<std::string> output = block(
        written.lines, labelled("PAYGRPO", "MSG TYPE=OUTPUT,SOR=PAYGRP,NXT=PAYGRPI,PAGE=NO,FILL=PT"), statement("MSGEND"));
    const std::vector<std::string> expected{
        labelled("PAYGRPO", "MSG TYPE=OUTPUT,SOR=PAYGRP,NXT=PAYGRPI,PAGE=NO,FILL=PT"),
        statement("LPAGE SOR=TERM,COND=(MAP,=,'TERM')"),
        statement("SEG GRAPHIC=NO"),
        labelled("MAP", "MFLD LTH=8"),
        statement("MFLD LTH=1"),
        statement("MFLD AA024002,LTH=8"),
        statement("MFLD LTH=4"),
        statement("MFLD (,SCA),LTH=2"),
        statement("MFLD LTH=2"),
        statement("MFLD LTH=2"),
        statement("MFLD LTH=10"),
        statement("MFLD LTH=8"),
        statement("MFLD CURSOR,LTH=4"),
        statement("MFLD LTH=8"),
        statement("MFLD LTH=8"),
        statement("MFLD AA024012,LTH=3,ATTR=YES"),
        statement("MFLD AA002002,LTH=00018,ATTR=(YES,3),JUST=L"),
        statement("MSGEND"),
    };
    EXPECT_EQ(output, expected) << map_group_run::printed(written.lines);
}

// Nothing is typed on a printer, so the group gets an output message only, and that one names no
// NXT. Its record is shorter too: the map's name, the two SCA bytes and the fields, without
// attribute bytes.
TEST(FmwMessages, PrintMapsOnlyHaveNoInputMessage) {
    const std::string none = R"(, "generalEdits": {"justification": 0})";
    const std::string print = map("PRT", R"("PRINTER")", variableField("LINE", 2, 1, 10, "", none));
    const Written written = source(members(print), kDevices);
    const std::vector<std::string> code = statements(written.lines);
    // Searches each statement for the message type, so an input message under any label would be
    // noticed.
    for (const std::string& line : code) EXPECT_EQ(line.find("TYPE=INPUT"), std::string::npos) << line;
    const std::vector<std::string> output =
        block(written.lines, labelled("PAYGRPO", "MSG TYPE=OUTPUT,SOR=PAYGRP,PAGE=NO,FILL=PT"), statement("MSGEND"));
    const std::vector<std::string> expected{
        labelled("PAYGRPO", "MSG TYPE=OUTPUT,SOR=PAYGRP,PAGE=NO,FILL=PT"),
        statement("LPAGE SOR=PRT,COND=(MAP,=,'PRT')"),
        statement("SEG GRAPHIC=NO"),
        labelled("MAP", "MFLD LTH=8"),
        statement("MFLD (,SCA),LTH=2"),
        // A print field without justification ends in one blank, which the record trims.
        statement("MFLD AA002002,LTH=00010"),
        statement("MSGEND"),
    };
    EXPECT_EQ(output, expected) << map_group_run::printed(written.lines);
}

// The ignore option turns the plain SOR operand of both messages into a pair with IGNORE.
TEST(FmwMessages, IgnoreOperandsAndTheErrorPageOfTwoMaps) {
    const std::string maps = terminalMap("TERM", "") + ", " + map("PRT", R"("PRINTER")", "");
    const Written written = source(members(maps), kDevices + R"(, "useFmwIgnore": 1)");
    const std::vector<std::string> code = statements(written.lines);
    EXPECT_TRUE(has(code, labelled("PAYGRPI", "MSG TYPE=INPUT,SOR=(PAYGRP,IGNORE),OPT=2,NXT=PAYGRPO")));
    // Nine and 63 characters: the statement goes on on a second record.
    const std::size_t output = findStart(code, labelled("PAYGRPO", "MSG TYPE=OUTPUT,"));
    ASSERT_NE(output, std::string::npos) << map_group_run::printed(written.lines);
    EXPECT_EQ(joined(code, output), labelled("PAYGRPO", "MSG TYPE=OUTPUT,SOR=(PAYGRP,IGNORE),NXT=PAYGRPI,PAGE=NO,FILL=PT"));
    // The print map's input page, and the error page in each message.
    EXPECT_TRUE(has(code, statement("MFLD NOOPFLD,LTH=1")));
    // One error page in the input message and one in the output message.
    EXPECT_EQ(count(code, statement("LPAGE SOR=QYZMERR")), 2u) << map_group_run::printed(written.lines);
}

TEST(FmwMessages, ANineCharacterLabelPutsItsStatementOnTheNextLine) {
    // PAYGROUP has eight characters, and the O of the output message makes the label nine. The
    // text ends in a comma so that the map can follow it.
    const std::string group = R"({"mapGroup": {"name": "PAYGROUP", "areas": []}}, )";
    const std::string maps = R"({"map": {"name": "PRT", "group": "PAYGROUP", "rows": 24, "cols": 80, "startRow": 1, )"
                             R"("startCol": 1, "devices": ["PRINTER"], "fields": []}})";
    SearchPath search(shippedResources());
    ApplWriterRun run;
    ApplRunOptions options;
    options.target = kTarget;
    options.controlFields = kDevices;
    // Set inside the writer, where the task's output folder is read, and used after the run to
    // open the file.
    std::string path;
    run.run(file_definitions::members(group + maps, {}), [&path](Task_GenAppl&) {
        path = taskSet.genOut.str() + "/PAYGROUP.FMW";
        // The part has to be open while the source is written and closed before the file is read
        // back.
        gen.openGen("PAYGROUP", PartFmwSource);
        FmwGroupSource(*Gex_MapGroup::find("PAYGROUP")).write();
        gen.closeGen();
    }, options);
    const std::vector<std::string> lines = recordsOf(fileText(path));
    const std::size_t label = find(lines, "PAYGROUPO");
    // The label must be a line of its own: `find` compares whole lines, and the statement is
    // expected on the next one.
    ASSERT_NE(label, std::string::npos) << map_group_run::printed(lines);
    EXPECT_EQ(lines[label + 1], statement("MSG TYPE=OUTPUT,SOR=PAYGROUP,PAGE=NO,FILL=PT"));
}
