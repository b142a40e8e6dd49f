// The opening of a mapping program: its heading by form, the midrange compiler options, the
// identification division with the program's name and the symbolic parameters' texts, and the
// SPECIAL-NAMES paragraph, closed by a period line only when it holds a clause; and the map
// profiles of the print maps, each laid out for its narrowest device.
#include <string>

#include <gtest/gtest.h>

#include "tests/mapgroup/map_group_writer_run.h"
#include "tests/support/code_columns.h"

using namespace map_group_run;

namespace {
// The tests run one writer method of the GenMapGroup task at a time and compare the COBOL lines it
// wrote. genMspIdentification goes through a table of targets, program forms and options,
// genMspMapProfiles through a table of map definitions. Helpers build the expected text from
// pieces placed by column, so a case spells out just what its options add or change. Every case
// starts from a new ApplWriterRun, so nothing carries over between cases. The separator fills
// columns 7 to 72: six blanks, the asterisk and 65 dashes.
const std::string kSeparator = "      *" + std::string(65, '-');

// The list stops at the SPECIAL-NAMES heading without a period line, so a case whose options give
// clauses appends them and then the period. AUTHOR and INSTALLATION read NONE when no symbolic
// parameter supplies them, and DATE WRITTEN repeats the genDate of the cases.
Lines identification(const std::string& program) {
    return {at(8, "IDENTIFICATION DIVISION."),
            at(8, "PROGRAM-ID.             " + program + "."),
            at(8, "AUTHOR.                 NONE"),
            at(12, "INSTALLATION.       NONE"),
            at(12, "DATE WRITTEN.       2026-12-13."),
            at(12, "DATE COMPILED."),
            at(8, "ENVIRONMENT DIVISION."),
            at(8, "CONFIGURATION SECTION."),
            at(8, "SPECIAL-NAMES.")};
}

// Expected on RXMDS unless COBOLRXM is OPM. They are clauses of SPECIAL-NAMES, so the period line
// has to follow them even when no other option adds a clause.
const Lines kRxmdsLinkages = {at(12, "LINKAGE TYPE IS PROCEDURE FOR \"JXVRSVCS\""),
                              at(12, "LINKAGE TYPE IS PROCEDURE FOR \"JXVRSERR\""),
                              at(12, "LINKAGE TYPE IS PROCEDURE FOR \"JXVRSSGN\"")};
}  // namespace

TEST(MappingIdentification, TheOpeningFollowsTheFormTargetAndOptions) {
    struct Case {
        const char* label;
        const char* target;
        Program program;
        std::string controlFields;
        std::string parameters;
        Lines expected;
    };
    // Begins with a comma because it is spliced in after keys the Control record already holds; a
    // case appends its further options in the same way.
    const std::string dated = R"(, "genDate": "2026-12-13")";
    // On RXMDS the PROCESS lines stand ahead of IDENTIFICATION DIVISION, where COBOL takes
    // compiler options. DUPKEYCHK goes between the truncation and the sign option, and
    // changePosSign turns NOCHGPOSSGN into CHGPOSSGN. The OPM case has another copybook and other
    // truncation words but no linkage clauses, so its SPECIAL-NAMES stays empty and no period line
    // is expected.
    const Case cases[] = {
        {"the file form", "HXABATCH", {"PAYGRPP1", MspBatchFile}, dated, "",
         Lines{comment("Mapping services program for print files"), kSeparator} + identification("PAYGRPP1")},
        {"the message-queue form", "HXATXMR", {"PAYGRP", MspMessageQueue}, dated, "",
         Lines{comment("Mapping services program"), kSeparator} + identification("PAYGRP")},
        {"a decimal comma", "HXATXMR", {"PAYGRP", MspGeneral}, dated + R"(, "decimalPoint": ",")", "",
         Lines{comment("Mapping services program"), kSeparator} + identification("PAYGRP") +
             Lines{at(14, "DECIMAL-POINT IS COMMA"), at(12, ".")}},
        {"the midrange compiler", "RXMDS", {"PAYGRP", MspGeneral}, dated, "",
         Lines{comment("Mapping services program"), kSeparator, at(8, "PROCESS COPY JXVCBLOP."), at(16, "NOSTDTRUNC"),
               at(16, "NOCHGPOSSGN")} +
             identification("PAYGRP") + kRxmdsLinkages + Lines{at(12, ".")}},
        {"the midrange OPM compiler, positive sign", "RXMDS", {"PAYGRP", MspGeneral},
         dated + R"(, "changePosSign": true)", R"(, {"name": "COBOLRXM", "value": "OPM"})",
         Lines{comment("Mapping services program"), kSeparator, at(8, "PROCESS COPY JXVOPMOP."), at(16, "NOTRUNC NOTRUNCMOVE"),
               at(16, "CHGPOSSGN")} +
             identification("PAYGRP")},
        {"duplicate keys checked", "RXMDS", {"PAYGRP", MspGeneral},
         dated + R"(, "files": [{"name": "CUSTFILE", "fileType": "KIDX", "dupKeyCheck": true}])", "",
         Lines{comment("Mapping services program"), kSeparator, at(8, "PROCESS COPY JXVCBLOP."), at(16, "NOSTDTRUNC"), at(16, "DUPKEYCHK"),
               at(16, "NOCHGPOSSGN")} +
             identification("PAYGRP") + kRxmdsLinkages + Lines{at(12, ".")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ApplWriterRun run;
        ApplRunOptions options = on(c.target, "STATEMENTS");
        options.controlFields = c.controlFields;
        options.parameters = c.parameters;
        // The one-field map merely gives the group a member; no expected line depends on it.
        const Lines written = lines(run, members(printMap("PM", variableField("A", 2, 2, 4))),
                                    [](Task_GenMapGroup& task) { task.genMspIdentification(); }, options, c.program);
        EXPECT_EQ(written, c.expected) << printed(written);
    }
}

// No genDate is given here, so the whole heading is not compared; the test looks for the two
// changed lines as one block.
TEST(MappingIdentification, TheAuthorAndInstallationComeFromTheSymbolicParameters) {
    ApplWriterRun run;
    ApplRunOptions options = on("HXABATCH");
    options.parameters = R"(, {"name": "QYUAUTH", "value": "SMITH"}, {"name": "QYUINST", "value": "HQ"})";
    const Lines written = lines(run, members(printMap("PM", variableField("A", 2, 2, 4))),
                                [](Task_GenMapGroup& task) { task.genMspIdentification(); }, options,
                                {"PAYGRPP1", MspBatchFile});
    EXPECT_TRUE(containsBlock(written, {at(8, "AUTHOR.                 SMITH"), at(12, "INSTALLATION.       HQ")}))
        << printed(written);
}

namespace {
// The profile of the print map PM on a target whose binary usage is `comp`.
Lines profile(const std::string& sync, const std::string& comp, unsigned row, unsigned column, unsigned rows,
              unsigned cols, bool floating, const std::string& device, unsigned deviceRows, unsigned deviceCols) {
    // The position and size fields share this signed four-digit picture, which has room for the
    // largest value used here, 255. An empty `sync` keeps the blank before the period, so RXMDS
    // expects "01 QYZMPC-PM .".
    const std::string binary = "PIC S9(4) " + comp;
    const auto value = [](unsigned n) { return at(40, "VALUE +" + std::to_string(n) + "."); };
    return Lines{at(8, "01 QYZMPC-PM " + sync + ".")} + pic(12, "05  QYZMPC-PM-ST-ROW ", binary) +
           Lines{value(row)} + pic(12, "05  QYZMPC-PM-ST-COL ", binary) + Lines{value(column)} +
           pic(12, "05  QYZMPC-PM-ROWS ", binary) + Lines{value(rows)} + pic(12, "05  QYZMPC-PM-COLS ", binary) +
           Lines{value(cols)} + pic(12, "05  QYZMPC-PM-SOSI-POS-SW ", "PIC X(1)") + Lines{at(40, "VALUE \"N\".")} +
           pic(14, "88 QYZMPC-PM-SOSI-POS ", "VALUE \"Y\".") + pic(12, "05  QYZMPC-PM-FLOATING-SW ", "PIC X(1)") +
           Lines{at(40, floating ? "VALUE \"Y\"." : "VALUE \"N\".")} +
           pic(14, "88 QYZMPC-PM-FLOATING ", "VALUE \"Y\".") + pic(12, "05  QYZMPC-PM-NAME ", "PIC X(8)") +
           Lines{at(40, "VALUE \"" + device + "\".")} + pic(12, "05  QYZMPC-PM-DEV-ROWS ", binary) +
           Lines{value(deviceRows)} + pic(12, "05  QYZMPC-PM-DEV-COLS ", binary) + Lines{value(deviceCols)};
}

// A print map PM of 24 rows and 80 columns for the devices, at the start row given.
std::string printMapOn(const std::string& devices, unsigned startRow) {
    // The device names arrive already quoted and separated by commas. startCol stays at 3, so a
    // column of 0 in a profile comes from the writer and not from the map.
    return R"({"map": {"name": "PM", "group": "PAYGRP", "rows": 24, "cols": 80, "startRow": )" +
           std::to_string(startRow) + R"(, "startCol": 3, "devices": [)" + devices + R"(], "fields": [)" +
           variableField("A", 2, 2, 4) + "]}}";
}
}  // namespace

// The 6841D with 80 columns wins over PRINTER with 132 although PRINTER is listed first; at equal
// width the earlier name stays. Start row 0 makes the map floating, and its column is then written
// as 0 in spite of startCol 3. The binary usage follows the target: COMP, COMP-5 or COMP-4.
TEST(MapProfiles, EachPrintMapIsProfiledForItsNarrowestDevice) {
    struct Case {
        const char* label;
        const char* target;
        std::string maps;
        Lines expected;
    };
    const Case cases[] = {
        {"a printer and a terminal of 80 columns", "HXABATCH", printMapOn(R"("PRINTER", "6841D")", 5),
         profile("SYNCHRONIZED", "COMP", 5, 3, 24, 80, false, "6841D", 24, 80)},
        {"two devices of one width: the first", "HXABATCH", printMapOn(R"("PRINTER", "6831")", 5),
         profile("SYNCHRONIZED", "COMP", 5, 3, 24, 80, false, "PRINTER", 255, 132)},
        {"a floating map", "DKWTXMR", printMapOn(R"("PRINTER")", 0),
         profile("SYNCHRONIZED", "COMP-5", 0, 0, 24, 80, true, "PRINTER", 255, 132)},
        {"the midrange target", "RXMDS", printMapOn(R"("PRINTER")", 2),
         profile("", "COMP-4", 2, 3, 24, 80, false, "PRINTER", 255, 132)},
        {"terminal maps only", "HXABATCH", terminalMap("TM", variableField("B", 2, 2, 4)), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ApplWriterRun run;
        // The terminal map TX joins every case and must leave no profile, so the case with
        // terminal maps alone expects no lines at all.
        const Lines written = lines(run, members(c.maps + ", " + terminalMap("TX", variableField("C", 2, 2, 4))),
                                    [](Task_GenMapGroup& task) { task.genMspMapProfiles(); }, on(c.target));
        EXPECT_EQ(written, c.expected) << printed(written);
    }
}
