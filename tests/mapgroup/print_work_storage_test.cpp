// The print working storage of a mapping program: the clear adjuncts, the print work area by
// form and target, and the print line buffer with its companion records for the forms that
// build print lines, sized from the run's print devices and the group's line length.
#include <string>

#include <gtest/gtest.h>

#include "tests/mapgroup/map_group_writer_run.h"
#include "tests/support/code_columns.h"

using namespace map_group_run;

namespace {
std::string value(const std::string& text) { return at(40, "VALUE " + text + "."); }

// A level-10 item of the clear adjuncts with its value.
Lines adjunct(const std::string& name, const std::string& picture, const std::string& text) {
    return pic(14, "10  " + name, picture) + Lines{value(text)};
}

Lines clearAdjuncts(const std::string& comp) {
    Lines lines = {at(8, "01  QYZCLEAR-ADJUNCTS."), at(12, "05  QYZCLEAR-STATUS-ADJUNCTS.")};
    lines = lines + adjunct("QYZCLEAR-MODIFIED", "PIC X(1)", "\"N\"") + adjunct("FILLER", "PIC X(1)", "\"N\"") +
            adjunct("FILLER", "PIC X(1)", "\"2\"") + adjunct("QYZCLEAR-BEEN-MOD", "PIC X(1)", "\"0\"") +
            adjunct("FILLER", "PIC S9(4) " + comp, "+0") + Lines{at(12, "05  QYZCLEAR-REQUEST-ADJUNCTS.")} +
            adjunct("FILLER", "PIC S9(4) " + comp, "+0");
    for (int i = 0; i < 5; ++i) lines = lines + adjunct("FILLER", "PIC X(1)", "\"N\"");
    for (int i = 0; i < 4; ++i) lines = lines + adjunct("FILLER", "PIC X(1)", "SPACE");
    lines = lines + adjunct("FILLER", "PIC X(1)", "\"N\"") + adjunct("FILLER", "PIC S9(4) " + comp, "+0") +
            adjunct("FILLER", "PIC X(1)", "\"N\"") + adjunct("FILLER", "PIC X(1)", "SPACES") +
            adjunct("FILLER", "PIC X(1)", "SPACES");
    return lines + Lines{""};
}

Lines binary(const std::string& name, const std::string& comp, const std::string& digits = "4") {
    return pic(12, "05  " + name, "PIC S9(" + digits + ") " + comp + ".");
}

// The print work area of the file form on a host target, up to its last switch.
Lines fileFormWork(const std::string& comp, const std::string& initialSize) {
    return Lines{at(8, "01  QYZPRINT-WORK.")} + pic(12, "05  QYZPRINT-WORK-PTR", "USAGE IS POINTER.") +
           binary("QYZPRINT-SKIP-INDEX", comp) + binary("QYZPRINT-SKIP-COUNT", comp) +
           Lines{at(12, "05  QYZFLOAT-AREA-REMAINING PIC S9(4) " + comp + "."),
                 at(12, "05  QYZCURRENT-PRINTER-PAGE PIC S9(4) " + comp + ".")} +
           binary("QYZTEMP-CURRENT-ROW", comp) +
           Lines{at(12, "05  QYZLAST-MAP-WAS-FIXED-SW PIC X(1)"), value("SPACES"),
                 at(14, "88  QYZLAST-MAP-WAS-FIXED VALUE \"Y\"."), at(14, "88  QYZLAST-MAP-WAS-NOT-FIXED VALUE \"N\"."),
                 at(12, "05  QYZLINECNT-INITIAL-SIZE PIC S9(4) " + comp), value("+" + initialSize)} +
           pic(12, "05  QYZCURRENT-DEST", "USAGE IS POINTER.") + pic(12, "05  QYZLINE-PTR", "USAGE IS POINTER") +
           Lines{value("NULLS"), at(12, "05  QYZLINE-PTR-NUM REDEFINES QYZLINE-PTR"), at(40, "PIC 9(9) " + comp + ".")} +
           binary("QYZLINE-COUNT", comp) + binary("QYZPRINT-WORK-IDX", comp) + binary("QYZPRINT-WORK-IDX2", comp) +
           binary("QYZPRINT-WORK-IDX3", comp) + pic(12, "05  QYZPRINT-WORK-SO", "PIC X(1)") + Lines{value("X\"0E\"")} +
           pic(12, "05  QYZPRINT-WORK-SI", "PIC X(1)") + Lines{value("X\"0F\"")} + binary("QYZZERO-COUNT", comp) +
           binary("QYZMOVE-COUNT", comp) + binary("QYZFROM-COUNT", comp) +
           pic(12, "05  QYZWORK-FORMAT-FIELD", "PIC X(30).") +
           Lines{"", at(12, "05  QYZMSP-IN-TERMINATE-SW  PIC X(1)"), value("\"N\""),
                 at(14, "88  QYZMSP-IN-TERMINATE   VALUE \"Y\"."), at(14, "88  QYZMSP-NOT-IN-TERMINATE VALUE \"N\".")};
}

// A line with its clause in a column of its own.
std::string clauseIn(unsigned column, const std::string& text, unsigned clauseColumn, const std::string& clause) {
    std::string line = at(column, text);
    line.resize(clauseColumn - 1, ' ');
    return line + clause;
}

// The print line buffer and its companions on a host target other than DKWTXMR and RXMDS.
Lines printMapBuffer(const std::string& comp, unsigned rows, unsigned length) {
    const std::string n = std::to_string(rows);
    return Lines{at(8, "01  QYZPRINT-MAP."),
                 clauseIn(12, "05  QYZPRINT-MAX-LINES", 50, "PIC S9(4) " + comp),
                 at(50, "VALUE +" + n + "."),
                 clauseIn(12, "05  QYZPRINT-MAX-LINE-LEN", 44, "PIC S9(4) " + comp),
                 at(44, "VALUE +" + std::to_string(length + 3) + "."),
                 clauseIn(12, "05  QYZPRINT-LINE-COUNT", 44, "PIC S9(4) " + comp),
                 at(44, "VALUE +" + n + "."),
                 clauseIn(12, "05  QYZPRINT-LINE-BUF", 40, "OCCURS 1 TO " + n),
                 at(40, "TIMES DEPENDING ON"),
                 at(40, "QYZPRINT-LINE-COUNT"),
                 at(40, "INDEXED BY QYZPRINT-INDEX."),
                 clauseIn(14, "10  QYZPRINT-LINE-LEN", 44, "PIC S9(4) " + comp + "."),
                 at(14, "10  QYZPRINT-LINE-WITH-ASA."),
                 at(16, "15  QYZPRINT-LINE-ASA-CODE  PIC X(1)."),
                 clauseIn(16, "15  QYZPRINT-LINE-DATA", 44, "PIC X(" + std::to_string(length) + ")."),
                 "",
                 clauseIn(8, "01  QYZMSG-TEXT-BUFFER", 44, "PIC X(132)."),
                 at(8, "01  QYZPRINT-SKIP-LINE."),
                 at(12, "05  QYZSKIP-LINE-MASK."),
                 clauseIn(14, "10  QYZPRINT-SKIP-LINE-LL", 50, "PIC S9(9) " + comp),
                 at(50, "VALUE +3."),
                 clauseIn(14, "10  QYZPRINT-SKIP-LINE-ASA", 50, "PIC X(1)"),
                 at(50, "VALUE SPACE."),
                 clauseIn(14, "10  QYZPRINT-SKIP-LINE-DATA", 50, "PIC X(1)"),
                 at(50, "VALUE SPACE."),
                 at(12, "05  QYZSKIP-LINE-FOR-LSQF REDEFINES QYZSKIP-LINE-MASK."),
                 clauseIn(14, "10  FILLER", 50, "PIC X(2)."),
                 clauseIn(14, "10  QYZPRINT-SKIP-LINE-WITH-LL", 50, "PIC S9(4) " + comp + "."),
                 clauseIn(14, "10  FILLER", 50, "PIC X(2)."),
                 at(8, "01  QYZPRINT-STATUS-SWITCHES."),
                 clauseIn(12, "05  QYZCLEANUP-SCHEDULED-SW", 50, "PIC X(1)"),
                 at(50, "VALUE \"N\"."),
                 clauseIn(14, "88  QYZCLEANUP-SCHEDULED", 50, "VALUE \"Y\"."),
                 clauseIn(14, "88  QYZCLEANUP-NOT-SCHEDULED", 50, "VALUE \"N\"."),
                 at(8, "01  QYZPRINT-ASAONLY-LINE.")} +
           pic(12, "05  FILLER", "PIC S9(4) " + comp) + Lines{value("+7")} + pic(12, "05  FILLER", "PIC S9(9) " + comp) +
           Lines{value("+3")} + pic(12, "05  FILLER", "PIC X(1)") + Lines{value("SPACE")};
}

Lines written(const std::string& target, const std::string& maps, const Program& program,
              const std::string& controlFields = "") {
    ApplWriterRun run;
    ApplRunOptions options = on(target);
    options.controlFields = controlFields;
    return lines(run, members(maps), [](Task_GenMapGroup& task) { task.genMspClearAdjuncts(); }, options, program);
}

const std::string kPrintMap = printMap("PM", variableField("A", 2, 2, 4));
}  // namespace

TEST(PrintWorkStorage, TheFileFormHasEveryRecordInItsOrder) {
    const Lines lines = written("HXABATCH", kPrintMap, {"PAYGRPP1", MspBatchFile});
    const Lines expected = clearAdjuncts("COMP") + fileFormWork("COMP", "64") + printMapBuffer("COMP", 255, 132);
    EXPECT_EQ(lines, expected) << printed(lines);
}

TEST(PrintWorkStorage, FormsTargetsAndTheGroupChooseTheItems) {
    // The message-queue form: 112 entries of the line-count table, no print buffer; without print
    // maps no printing work items either.
    const Lines queue = written("HXATXMR", kPrintMap, {"PAYGRP", MspMessageQueue});
    EXPECT_TRUE(containsBlock(queue, {at(12, "05  QYZLINECNT-INITIAL-SIZE PIC S9(4) COMP"), value("+112"),
                                      at(12, "05  QYZSAVE-CURSOR-OUT-NAME PIC X(32)."),
                                      at(12, "05  QYZSAVE-CURSOR-OUT-OCC  PIC S9(4) COMP.")}))
        << printed(queue);
    EXPECT_TRUE(containsBlock(queue, pic(12, "05  QYZCURRENT-DEST", "PIC X(65).")));
    EXPECT_FALSE(containsBlock(queue, {at(8, "01  QYZPRINT-MAP.")}));
    const Lines terminalOnly = written("HXATXMR", terminalMap("TM", variableField("B", 2, 2, 4)), {"PAYGRP", MspMessageQueue});
    EXPECT_TRUE(containsBlock(terminalOnly, {value("+112"), pic(12, "05  QYZZERO-COUNT", "PIC S9(4) COMP.")[0]}))
        << printed(terminalOnly);

    // DKWTXMR: the fourth index, the record length, the trailing spaces, the double-byte switch,
    // the held outline and the held and written buffers.
    const Lines pc = written("DKWTXMR", kPrintMap, {"PAYGRP", MspGeneral});
    EXPECT_TRUE(containsBlock(pc, binary("QYZPRINT-WORK-IDX3", "COMP-5") + binary("QYZPRINT-WORK-IDX4", "COMP-5") +
                                      binary("QYZPRINT-OR-LENGTH", "COMP-5", "9") +
                                      Lines{at(12, "05  QYZPRINT-TRAIL-SPACES   PIC S9(4) COMP-5.")} +
                                      pic(12, "05  QYZDBCS-IN-DBCS-SW", "PIC X") + Lines{value("\"N\"")} +
                                      pic(14, "88  QYZDBCS-IN-DBCS", "VALUE \"Y\".") +
                                      pic(14, "88  QYZDBCS-IN-SBCS", "VALUE \"N\".")))
        << printed(pc);
    EXPECT_TRUE(containsBlock(pc, {clauseIn(16, "15  QYZHELD-OUTLINE-LL", 50, "PIC S9(4) COMP."),
                                   clauseIn(16, "15  QYZHELD-OUTLINE-DATA", 50, "PIC X(595).")}))
        << printed(pc);
    EXPECT_TRUE(containsBlock(pc, {clauseIn(16, "15  FILLER", 50, "PIC X(599)."), at(8, "01  QYZPRINT-ASAONLY-LINE.")}));

    // RXMDS: the line pointer near the top of the work area, a filler in its place below, a
    // fixed buffer.
    const Lines midrange = written("RXMDS", kPrintMap, {"PAYGRP", MspGeneral});
    EXPECT_TRUE(containsBlock(midrange, pic(12, "05  QYZPRINT-WORK-PTR", "USAGE IS POINTER.") +
                                            pic(12, "05  QYZLINE-PTR", "USAGE IS POINTER") + Lines{value("NULLS")} +
                                            binary("QYZPRINT-SKIP-INDEX", "COMP-4")))
        << printed(midrange);
    // The general form's current destination is the LSQF destination's PCB, which the LSQF
    // sections set and compare as a pointer; only the message-queue form names its destination.
    EXPECT_TRUE(containsBlock(midrange, pic(12, "05  QYZCURRENT-DEST", "USAGE IS POINTER.") + pic(12, "05  FILLER", "PIC X(1)") +
                                            Lines{value("SPACES")} + binary("QYZLINE-COUNT", "COMP-4")))
        << printed(midrange);
    EXPECT_TRUE(containsBlock(midrange, {clauseIn(12, "05  QYZPRINT-LINE-BUF", 40, "OCCURS 255 TIMES"),
                                         at(40, "INDEXED BY QYZPRINT-INDEX.")}))
        << printed(midrange);
    // The general form elsewhere, with LSQF files: the same pointer.
    const Lines general = written("JRW", kPrintMap, {"PAYGRP", MspGeneral}, R"(, "genMspLsqf": true)");
    EXPECT_TRUE(containsBlock(general, pic(12, "05  QYZCURRENT-DEST", "USAGE IS POINTER.") +
                                           pic(12, "05  QYZLINE-PTR", "USAGE IS POINTER")))
        << printed(general);
    // RXMDS reaches no LSQF file, so it needs no open mode for one.
    const Lines midrangeLsqf = written("RXMDS", kPrintMap, {"PAYGRP", MspGeneral}, R"(, "genMspLsqf": true)");
    EXPECT_TRUE(containsBlock(midrangeLsqf, {clauseIn(8, "01  QYZMSG-TEXT-BUFFER", 44, "PIC X(132)."),
                                             at(8, "01  QYZPRINT-SKIP-LINE.")}))
        << printed(midrangeLsqf);

    // A double-byte device lengthens the line; LSQF files add their open mode.
    const Lines wide = written("HXABATCH", kPrintMap + ", " + map("DM", R"("6841P")", variableField("C", 2, 2, 4)),
                               {"PAYGRPP1", MspBatchFile}, R"(, "genMspLsqf": true)");
    EXPECT_TRUE(containsBlock(wide, {clauseIn(12, "05  QYZPRINT-MAX-LINE-LEN", 44, "PIC S9(4) COMP"), at(44, "VALUE +652.")}))
        << printed(wide);
    EXPECT_TRUE(containsBlock(wide, {clauseIn(16, "15  QYZPRINT-LINE-DATA", 44, "PIC X(649)."), "",
                                     clauseIn(8, "01  QYZMSG-TEXT-BUFFER", 44, "PIC X(132)."),
                                     clauseIn(8, "01  QYZLSQF-OPEN-OUTA", 50, "PIC X(4)"), at(50, "VALUE \"OUTA\".")}))
        << printed(wide);
}
