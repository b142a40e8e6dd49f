// The working storage of the message-queue form's printing: the output message's module name
// (the group's name and "O"), the cursor items, and with print maps the bypass message under
// "KDQ.EDT " with its form-feed and new-line commands and 254 new-line characters.
#include <string>

#include <gtest/gtest.h>

#include "tests/mapgroup/map_group_writer_run.h"
#include "tests/support/code_columns.h"

using namespace map_group_run;

namespace {
// The literal "PAYGRPO" ties this list to a run whose group is named PAYGRP: six characters and
// the "O" make seven of the eight in PIC X(8). comp is the usage word of the two binary items,
// COMP or COMP-4 in the cases below.
Lines messageItems(const std::string& comp) {
    return {at(8, "01  QYZMAP-MODNAME              PIC X(8)"), at(40, "VALUE \"PAYGRPO\"."),
            at(8, "01  QYZCURSOR-INDEX             PIC S9(4) " + comp), at(40, "VALUE +0."),
            at(8, "01  QYZFIELD-LENGTH             PIC X(1)."),
            at(8, "01  QYZCURSOR-POS               PIC S9(9) " + comp + ".")};
}

// comp reaches only the length item QYZFMW-BYPASS-LL. The command byte starts as X"0C", so its
// form-feed condition holds until something else is moved there. The empty string before the last
// VALUE is an expected blank line and counts in the comparison.
Lines bypassMessage(const std::string& comp) {
    return {at(8, "01  QYZFMW-BYPASS-MODNAME       PIC X(8)"),
            at(40, "VALUE \"KDQ.EDT \"."),
            at(8, "01  QYZFMW-BYPASS-IO-AREA."),
            at(12, "05  QYZFMW-BYPASS-HEADER."),
            at(14, "10  QYZFMW-BYPASS-LL      PIC S9(4) " + comp),
            at(40, "VALUE +0."),
            at(14, "10  QYZFMW-BYPASS-ZZ      PIC X(2)"),
            at(40, "VALUE X\"0000\"."),
            at(12, "05  QYZFMW-BYPASS-DATA."),
            at(14, "10  QYZFMW-BYPASS-COMMAND PIC X(1)"),
            at(40, "VALUE X\"0C\"."),
            at(16, "88  QYZFMW-BYPASS-FORM-FEED"),
            at(40, "VALUE X\"0C\"."),
            at(16, "88  QYZFMW-BYPASS-NEW-LINE"),
            at(40, "VALUE X\"15\"."),
            at(14, "10  QYZFMW-BYPASS-FOR-FEEDS"),
            at(40, "PIC X(254)"),
            "",
            at(40, "VALUE ALL X\"15\".")};
}
}  // namespace

TEST(BypassData, TheModuleNameAndCursorItemsAlwaysTheBypassMessageWithPrintMaps) {
    struct Case {
        const char* label;
        const char* target;
        bool printMaps;
        Lines expected;
    };
    // The first and third case share a target and differ in the print map, so the bypass lines can
    // come only from that map. RXMDS changes nothing but the usage word.
    const Case cases[] = {
        {"print maps", "HXATXMR", true, messageItems("COMP") + bypassMessage("COMP")},
        {"print maps, the midrange usage", "RXMDS", true, messageItems("COMP-4") + bypassMessage("COMP-4")},
        {"terminal maps only", "HXATXMR", false, messageItems("COMP")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ApplWriterRun run;
        const std::string maps = c.printMaps ? printMap("PM", variableField("A", 2, 2, 4))
                                             : terminalMap("TM", variableField("B", 2, 2, 4));
        // The group name must stay PAYGRP, since messageItems spells out the module name made from
        // it.
        const Lines written = lines(run, members(maps), [](Task_GenMapGroup& task) { task.genMspBypassData(); },
                                    on(c.target), {"PAYGRP", MspMessageQueue});
        // The whole output is compared, so a bypass line written for terminal maps only fails as
        // surely as a missing one.
        EXPECT_EQ(written, c.expected) << printed(written);
    }
}
