// The print-destination control blocks of a mapping program: which blocks each form, target and
// option get and in which order; the message-queue block, the print file's block with the DKWTXMR
// tail and the RXMDS block line by line; the record length of long and short print lines; the
// destination and the printer file the Control record's file QYZPRINT names, quoted; names that
// cannot stand in their fields; the writers' traces; and that the blocks of the batch programs
// compile.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/files.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "tests/mapgroup/map_group_writer_run.h"
#include "tests/support/cobol_check.h"
#include "tests/support/code_columns.h"
#include "tests/support/resource_dir.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"

using namespace map_group_run;

namespace {
// Six blanks, the comment asterisk in column 7 and 65 dashes fill the line exactly to column 72,
// where the program text of fixed-format COBOL ends.
const std::string kSeparator = "      *" + std::string(65, '-');
const std::string kPrintMap = printMap("PM", variableField("P", 1, 2, 5));
// A map for a double-byte device: the group's print lines are long.
const std::string kDoubleByteMap = map("DM", R"("6841P")", variableField("D", 2, 2, 4));

// The option fragments start with a comma because they are appended to the Control record's
// fields. That also lets a case join them, as in kSeq + kLsqf, or use either alone.
const std::string kSeq = R"(, "genMspSeq": 1)";
const std::string kLsqf = R"(, "genMspLsqf": 1)";

// The Control record's file QYZPRINT with that system name.
std::string printFile(const std::string& systemName) {
    // The name goes into the JSON text as it is, so a caller has to escape it for JSON: PR\"Q in
    // the argument reaches the Control record as PR"Q. Each call opens a "files" array of its own,
    // so a case adds it at most once.
    return R"(, "files": [{"name": "QYZPRINT", "fileType": "BSEQ", "systemName": ")" + systemName + "\"}]";
}

// The members are filled by position from brace lists, so their order matters to every case below.
// A list may stop early and take the defaults, and {} in second place keeps the default program
// while a later member is set. The expected blocks then carry the program name PAYGRP.
struct BlocksRun {
    std::string target;
    Program program = {};
    std::string control = std::string();
    std::string maps = kPrintMap;
};

// The lines genMspFileControlBlocks (genMspFileControlBlocksRxm on RXMDS) writes; the comments
// read as their numbers.
Lines blocks(const BlocksRun& run) {
    ApplWriterRun writer(ResourceDir::fixtures());
    ApplRunOptions options = on(run.target, "STATEMENTS");
    options.controlFields = run.control;
    // The writer is picked here, by the target's name. A case for RXMDS therefore tests the RXMDS
    // writer directly, not how the program chooses between the two.
    const bool rxmds = run.target == "RXMDS";
    return lines(writer, members(run.maps), [&](Task_GenMapGroup& task) {
        if (rxmds)
            task.genMspFileControlBlocksRxm();
        else
            task.genMspFileControlBlocks();
    }, options, run.program);
}

// The head of a block: its comment between two separators.
Lines head(unsigned comment) { return {kSeparator, map_group_run::comment("C" + std::to_string(comment)), kSeparator}; }

// A data-name line and its VALUE clause on a line of its own.
Lines valued(unsigned column, const std::string& text, unsigned valueColumn, const std::string& value) {
    // The period is added to the VALUE clause, so the text comes without one, and a literal has to
    // bring its own quotation marks. For example, valued(16, "10  QYZMSGQ-LINES-PER-PAGE PIC
    // 9(4)", 40, "66") gives that text at column 16 and then "VALUE 66." at column 40.
    return {at(column, text), at(valueColumn, "VALUE " + value + ".")};
}

// The condition codes of a destination's status, from column 16.
Lines statusConditions() {
    // The conditions overlap on purpose of their ranges: ERR covers both signs, its clause going
    // on at column 47, while SFT takes the positive half and HRD the negative one. A status of -01
    // meets ERR, HRD and FUL at once, and 01 meets ERR, SFT and DED. The print file's block and
    // the RXMDS block share this list.
    return {at(16, "88  QYZSTA-QYZPRINT-OK  VALUE 00."),
            at(16, "88  QYZSTA-QYZPRINT-ERR VALUE -99 THRU -01"),
            at(47, "01 THRU 99."),
            at(16, "88  QYZSTA-QYZPRINT-SFT VALUE  01 THRU 99."),
            at(16, "88  QYZSTA-QYZPRINT-DED VALUE  01."),
            at(16, "88  QYZSTA-QYZPRINT-HRD VALUE -99 THRU -01."),
            at(16, "88  QYZSTA-QYZPRINT-FUL VALUE -01.")};
}

// The program name is passed bare and quoted here. The status conditions are spelled out instead
// of taken from statusConditions, because they have other names, other spacing and start at column
// 14 instead of 16.
Lines messageQueueBlock(const std::string& program) {
    return head(221) + Lines{at(8, "01  QYZMSGQ-QYZPRINT-CONTROL SYNCHRONIZED.")} +
           valued(12, "02  QYZFMQ-ID               PIC X(8)", 40, "\"UXRAHFMQ\"") +
           Lines{at(12, "02  FILLER                  PIC 9(8) COMP."), at(12, "02  QYZMSGQ-QYZPRINT-COMMON."),
                 at(14, "05  QYZMSGQ-QYZPRINT-PCB.")} +
           valued(16, "10  QYZMSGQ-LINES-PER-PAGE PIC 9(4)", 40, "66") +
           valued(16, "10  QYZMSGQ-QYZPRINT-PCB-NUM PIC 9(4)", 40, "ZERO") +
           valued(14, "05  QYZMSGQ-QYZPRINT-NAME PIC X(8)", 40, "\"QYZPRINT\"") +
           valued(14, "05  QYZMSGQ-QYZPRINT-GENDEST PIC X(8)", 40, "SPACES") +
           valued(14, "05  QYZMSGQ-QYZPRINT-PROGRAM PIC X(8)", 40, "\"" + program + "\"") +
           valued(14, "05  QYZMSGQ-QYZPRINT-RECFM PIC X(1)", 40, "\"S\"") +
           Lines{at(16, "88  QYZMSGQ-QYZPRINT-SMSGQ   VALUE \"S\"."),
                 at(16, "88  QYZMSGQ-QYZPRINT-MMSGQ   VALUE \"M\"."), at(12, "02  QYZMSGQ-QYZPRINT-END-COMMON.")} +
           valued(14, "05  QYZMSGQ-QYZPRINT-QYZDESTP PIC X(8)", 40, "\"QYZPRINT\"") +
           Lines{at(12, "05  QYZMSGQ-QYZPRINT-RC     PIC S9(2)."),
                 at(14, "88  QYZMSGQ-QYZPRINT-OK   VALUE 00."),
                 at(14, "88  QYZMSGQ-QYZPRINT-ERR  VALUE -99 THRU -01"),
                 at(47, "01 THRU 99."),
                 at(14, "88  QYZMSGQ-QYZPRINT-SFT  VALUE  01 THRU 99."),
                 at(14, "88  QYZMSGQ-QYZPRINT-DED  VALUE  01."),
                 at(14, "88  QYZMSGQ-QYZPRINT-HRD  VALUE -99 THRU -01."),
                 at(14, "88  QYZMSGQ-QYZPRINT-FUL  VALUE -01.")};
}

// The print file's block up to its status conditions, as every target but RXMDS has it.
Lines printFileBlock(const std::string& comp, const std::string& program, const std::string& lrecl) {
    // The usage word is a parameter because it varies with the target: COMP-5 on DKWTXMR and COMP
    // on ZVBATCH. The record length comes with its sign, such as "+133". Whole lines are compared,
    // so odd spacing is part of the expectation, for instance the FILLER at column 15 among fields
    // at column 14.
    return head(222) + Lines{at(8, "01  QYZFILE-QYZPRINT-CONTROL SYNCHRONIZED."), at(12, "02  QYZFILE-QYZPRINT-COMMON.")} +
           valued(14, "05  QYZFCB-ID             PIC X(8)", 40, "\"UXRFHFCB\"") +
           valued(14, "05  QYZFILE-QYZPRINT-NAME PIC X(8)", 40, "\"QYZPRINT\"") +
           valued(14, "05  QYZFILE-QYZPRINT-PROGRAM PIC X(8)", 40, "\"" + program + "\"") +
           Lines{at(14, "05  QYZFILE-QYZPRINT-ATTRIBUTES.")} +
           valued(16, "10  QYZFILE-LINES-PER-PAGE PIC S9(8) " + comp, 40, "+66") +
           valued(16, "10  FILLER              PIC S9(8) " + comp, 40, "ZERO") +
           valued(16, "10  QYZFILE-QYZPRINT-ACC-METH PIC X(1)", 40, "\"Q\"") +
           Lines{at(18, "88  QYZFILE-QYZPRINT-BSEQ VALUE \"Q\".")} +
           valued(16, "10  QYZFILE-QYZPRINT-RECFM PIC X(1)", 40, "\"V\"") +
           Lines{at(18, "88  QYZFILE-QYZPRINT-FIXED VALUE \"F\"."), at(18, "88  QYZFILE-QYZPRINT-VARIABLE VALUE \"V\".")} +
           valued(16, "10  QYZFILE-QYZPRINT-IOAPI PIC X(1)", 40, "SPACE") +
           Lines{at(18, "88 QYZFILE-QYZPRINT-COBOL  VALUE SPACE.")} +
           valued(16, "10  FILLER              PIC X(1)", 40, "SPACES") +
           valued(16, "10  QYZFILE-QYZPRINT-LRECL PIC S9(8) " + comp, 40, lrecl) +
           valued(14, "05  QYZFILE-QYZPRINT-OPEN-STATUS PIC X(2)", 40, "\"C \"") +
           Lines{at(16, "88  QYZFILE-QYZPRINT-OPEN VALUE \"O \"."), at(16, "88  QYZFILE-QYZPRINT-OUTPUT VALUE \"O \"."),
                 at(16, "88  QYZFILE-QYZPRINT-CLOSED VALUE \"C \".")} +
           valued(15, "05  FILLER               PIC X(2)", 40, "SPACES") +
           Lines{at(12, "02  QYZFILE-QYZPRINT-END-COMMON.")} +
           valued(14, "05  QYZFILE-QYZPRINT-OPEN-ID PIC S9(9) " + comp, 40, "+0") +
           Lines{at(14, "05  QYZSTA-QYZPRINT-RC    PIC S9(2).")} + statusConditions();
}

// Follows directly on the status conditions that end printFileBlock. The destination has to come
// already quoted, unlike the program name in the other helpers.
Lines dkwtxmrTail(const std::string& destination) {
    return valued(14, "05  FILLER                PIC X(2)", 40, "SPACES") +
           valued(14, "05  QYZFILE-QYZPRINT-FIB-PTR  USAGE POINTER", 43, "NULL") +
           Lines{at(14, "05  QYZFILE-QYZPRINT-LOC-DEST.")} +
           valued(16, "10  QYZFILE-QYZPRINT-QYZLOC  PIC X(8)", 40, "SPACES") +
           valued(16, "10  QYZFILE-QYZPRINT-QYZDEST PIC X(65)", 40, destination) +
           valued(16, "10  QYZFILE-QYZPRINT-SOFT-OPEN  PIC S9(4) COMP-5", 40, "ZERO");
}

// The command that overrides the printer file, and the RXMDS block of the print file.
Lines rxmdsBlocks(const std::string& program, const std::string& printer, const std::string& lrecl) {
    // The same three lines close two fields, QYZDESTP-FLD and QYZDESTP. The printer also appears
    // as the value of QYZFILE-QYZPRINT-NAME, so a change to how it is chosen shows in three
    // places. That name field is PIC X(10), shorter than the PIC X(65) here, and so sets the
    // longest name that fits.
    const Lines printerValue = {at(47, "PIC X(65)"), at(47, "VALUE"), at(47, printer + ".")};
    // The command length of 69 is the sum of the five fields before it: 8 + 11 + 22 + 16 + 12.
    // Changing the size of one of them means changing this value as well. The leading empty string
    // stands for the blank line written before the command.
    return Lines{"",
                 at(8, "01  CL-CMD-PRTF."),
                 at(12, "05  CL-CMD-PRTF-DATA."),
                 at(16, "10  CL-CMD-OVRPRTF PIC X(8) VALUE \"OVRPRTF \"."),
                 at(16, "10  CL-CMD-OLDPRTF PIC X(11)."),
                 at(16, "10  CL-CMD-NEWPRTF PIC X(22)."),
                 at(16, "10  CL-CMD-SPLFNME PIC X(16)"),
                 at(39, "VALUE \"SPLFNAME(*FILE) \"."),
                 at(16, "10  CL-CMD-SECUREP PIC X(12) VALUE \"SECURE(*YES)\"."),
                 at(12, "05  CL-CMD-PRTF-LEN PIC 9(10)V9(5) COMP-3 VALUE 69.")} +
           head(222) + Lines{at(8, "01  QYZFILE-QYZPRINT-CONTROL."), at(12, "02  QYZFILE-QYZPRINT-COMMON.")} +
           valued(14, "05  QYZFCB-ID             PIC X(8)", 40, "\"UXRFHFCB\"") +
           valued(14, "05  QYZFILE-QYZPRINT-NAME PIC X(10)", 40, printer) +
           valued(14, "05  QYZFILE-QYZPRINT-PROGRAM PIC X(10)", 40, "\"" + program + "\"") +
           Lines{at(14, "05  QYZFILE-QYZPRINT-ATTRIBUTES.")} +
           valued(16, "10  QYZFILE-LINES-PER-PAGE PIC S9(8) COMP-4", 40, "+66") +
           valued(16, "10  FILLER              PIC S9(8) COMP-4", 40, "ZERO") +
           valued(16, "10  QYZFILE-QYZPRINT-ACC-METH PIC X(1)", 40, "\"Q\"") +
           Lines{at(18, "88  QYZFILE-QYZPRINT-BSEQ VALUE \"Q\".")} +
           valued(16, "10  QYZFILE-QYZPRINT-RECFM PIC X(1)", 40, "\"V\"") +
           Lines{at(18, "88  QYZFILE-QYZPRINT-FIXED VALUE \"F\"."), at(18, "88  QYZFILE-QYZPRINT-VARIABLE VALUE \"V\".")} +
           valued(16, "10  QYZFILE-QYZPRINT-IOAPI PIC X(1)", 40, "SPACE") +
           Lines{at(18, "88 QYZFILE-QYZPRINT-COBOL  VALUE SPACE.")} +
           valued(16, "10  FILLER              PIC X(1)", 40, "SPACES") +
           valued(16, "10  QYZFILE-QYZPRINT-LRECL PIC S9(8) COMP-4", 40, lrecl) +
           Lines{at(14, "05  FILLER                       PIC 9(9) COMP-4."),
                 at(14, "05  FILLER                       PIC 9(9) COMP-4.")} +
           valued(14, "05  QYZFILE-QYZPRINT-OPEN-STATUS PIC X(2)", 40, "\"C \"") +
           Lines{at(16, "88  QYZFILE-QYZPRINT-OPEN VALUE \"O \"."), at(16, "88  QYZFILE-QYZPRINT-OUTPUT VALUE \"O \"."),
                 at(16, "88  QYZFILE-QYZPRINT-CLOSED VALUE \"C \"."), at(14, "05  QYZSTA-QYZPRINT-RC    PIC S9(2).")} +
           statusConditions() +
           Lines{at(14, "05  QYZFILE-QYZPRINT-RC          PIC 99."), at(16, "88  QYZFILE-QYZPRINT-ERR       VALUES"),
                 at(46, "01 THRU 99."), at(14, "05  FILLER                       PIC X(2)."),
                 at(14, "05  FILLER                     PIC X(8)."), at(14, "05  QYZFILE-QYZPRINT-QYZDESTP-FLD")} +
           printerValue +
           Lines{at(14, "05  FILLER                       PIC X(8)."), at(14, "05  QYZFILE-QYZPRINT-QYZDESTP")} +
           printerValue +
           Lines{at(14, "05  FILLER                       PIC X(22)."), at(14, "05  QYZFILE-QYZPRINT-REQUEST     PIC X(8)."),
                 "", at(12, "02  QYZFILE-QYZPRINT-EXT.")} +
           valued(14, "05  QYZFILE-QYZPRINT-OPEN-ID PIC S9(9) COMP-4", 40, "+0") +
           Lines{at(14, "05  QYZFILE-LAST-LINE-PRINTED    PIC S9(9) COMP-4."),
                 at(14, "05  QYZFILE-QYZPRINT-LL          PIC 9(8) COMP-4."),
                 at(14, "05  QYZFILE-QYZPRINT-CURRENT     PIC X(18).")};
}

// The outline of the lines: each block's comment and its level-01 line.
Lines outline(const Lines& lines) {
    // Whole lines are kept in the order they were written, so comparing an outline finds a
    // missing, extra or misplaced block and also a level-01 line that lost or gained its EXTERNAL.
    // The dashed separators and the lower levels drop out.
    Lines found;
    for (const std::string& line : lines)
        if (line.rfind(comment("C"), 0) == 0 || line.rfind(at(8, "01  "), 0) == 0) found.push_back(line);
    return found;
}

// The line after the first line that begins with the text; empty when there is none.
std::string lineAfter(const Lines& lines, const std::string& text) {
    // Writing i + 1 < size() instead of i < size() - 1 keeps an empty list from wrapping around to
    // a huge bound, and it leaves out the last line, which has no successor. The match is on the
    // beginning of the line, so callers can leave off a closing period.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].rfind(text, 0) == 0) return lines[i + 1];
    return std::string();
}
}  // namespace

// Compares outlines only. The tests after this one look at the content of the blocks.
TEST(PrintControlBlocks, EachFormTargetAndOptionGetTheirBlocksInOrder) {
    const std::string msgq = at(8, "01  QYZMSGQ-QYZPRINT-CONTROL SYNCHRONIZED.");
    const std::string file = at(8, "01  QYZFILE-QYZPRINT-CONTROL SYNCHRONIZED.");
    const std::string xcb = at(8, "01  QYZFILEX-QYZPRINT-CONTROL SYNCHRONIZED EXTERNAL.");
    const std::string seqrs = at(8, "01  QYZSEQRS-QYZPRINT-CONTROL SYNCHRONIZED.");
    const std::string lsqfx = at(8, "01  QYZLSQFX-QYZPRINT-CONTROL SYNCHRONIZED EXTERNAL.");
    const std::string lsqf = at(8, "01  QYZLSQF-QYZPRINT-CONTROL SYNCHRONIZED.");
    const std::string tsq = at(8, "01  QYZTSQ-QYZPRINT-CONTROL SYNCHRONIZED.");
    const std::string spool = at(8, "01  QYZSPOOL-QYZPRINT-CONTROL SYNCHRONIZED.");
    // Turns a comment's number into the line the outline holds, so that the table can be read by
    // number.
    const auto c = [](unsigned n) { return comment("C" + std::to_string(n)); };
    struct Case {
        const char* label;
        BlocksRun run;
        Lines expected;
    };
    // The two options act independently. In the file form and on HXATXMR, genMspSeq brings 222,
    // 223 and 224; genMspLsqf brings 225 and 226 wherever the message-queue form is not in use.
    // The pair 227 and 228 comes last on HXATXMR and HXBTXMR, with or without options. DKWTXMR has
    // 222 in any case and gets only 224 from genMspSeq. The final rows expect an empty outline.
    const Case cases[] = {
        {"the message-queue form gets its block alone, whatever the options", {"HXABATCH", {"PAYGRP", MspMessageQueue}, kSeq + kLsqf},
         {c(221), msgq}},
        {"the file form with sequential and LSQF files", {"HXABATCH", {"PAYGRPP1", MspBatchFile}, kSeq + kLsqf},
         {c(222), file, c(223), xcb, c(224), seqrs, c(225), lsqfx, c(226), lsqf}},
        {"the file form with LSQF files alone", {"ZVBATCH", {"PAYGRPP1", MspBatchFile}, kLsqf},
         {c(225), lsqfx, c(226), lsqf}},
        {"DKWTXMR: the print file even without sequential files, no external XCB", {"DKWTXMR"}, {c(222), file}},
        // The dynamic sequential sections of DKWTXMR use the sequential services block too.
        {"DKWTXMR with sequential files", {"DKWTXMR", {}, kSeq}, {c(222), file, c(224), seqrs}},
        {"HXATXMR without options: the TS queue and the spool", {"HXATXMR"}, {c(227), tsq, c(228), spool}},
        {"HXATXMR with sequential files before them", {"HXATXMR", {}, kSeq},
         {c(222), file, c(223), xcb, c(224), seqrs, c(227), tsq, c(228), spool}},
        {"HXBTXMR with LSQF files", {"HXBTXMR", {}, kLsqf}, {c(225), lsqfx, c(226), lsqf, c(227), tsq, c(228), spool}},
        {"JRW without options", {"JRW"}, {}},
        {"a group without print maps", {"HXATXMR", {}, kSeq + kLsqf, terminalMap("TM", variableField("T", 2, 2, 4))}, {}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        const Lines lines = blocks(testCase.run);
        // The outline hides most of the text, so a failure prints all the lines that were written.
        EXPECT_EQ(outline(lines), testCase.expected) << printed(lines);
    }
}

TEST(PrintControlBlocks, TheMessageQueueBlockIsLaidOutForTheRunTime) {
    const Lines lines = blocks({"HXABATCH", {"PAYGRP", MspMessageQueue}});
    // Equality with the complete output also shows that nothing precedes or follows the block.
    EXPECT_EQ(lines, messageQueueBlock("PAYGRP")) << printed(lines);
}

TEST(PrintControlBlocks, ThePrintFileBlockEndsWithItsTailOnDkwtxmrAndIsFollowedByItsXcbElsewhere) {
    // Without options DKWTXMR writes this one block, so the whole output can be compared. "QYZP"
    // is the destination used there when the Control record names no file.
    const Lines pc = blocks({"DKWTXMR"});
    EXPECT_EQ(pc, printFileBlock("COMP-5", "PAYGRP", "+133") + dkwtxmrTail("\"QYZP\"")) << printed(pc);

    // The sequential option is needed here: without it the file form of this target has no print
    // file block to compare.
    const Lines host = blocks({"ZVBATCH", {"PAYGRPP1", MspBatchFile}, kSeq});
    const Lines file = printFileBlock("COMP", "PAYGRPP1", "+133");
    // Has to be an ASSERT: were the output shorter than the expected block, the iterator range
    // below would run past its end. Strictly greater also demands that something follows the
    // block.
    ASSERT_GT(host.size(), file.size());
    // Only the first file.size() lines are compared, since the XCB and the sequential services
    // block come after them. The cast is there because iterator offsets are signed while size() is
    // not.
    EXPECT_EQ(Lines(host.begin(), host.begin() + static_cast<long>(file.size())), file) << printed(host);
    // The external XCB: no values but its conditions, its record length without one.
    EXPECT_TRUE(containsBlock(host, head(223) + Lines{at(8, "01  QYZFILEX-QYZPRINT-CONTROL SYNCHRONIZED EXTERNAL."),
                                                        at(12, "02  QYZFILEX-QYZPRINT-COMMON."),
                                                        at(14, "05  QYZXCB-ID                    PIC X(8).")}))
        << printed(host);
    // COBOL gives the items of an EXTERNAL record no initial value, and only condition names may
    // have a VALUE clause. That is why the record length ends in a period right after its picture,
    // and why the closed condition accepts LOW-VALUES next to "C ".
    EXPECT_TRUE(containsBlock(host, {at(16, "10  QYZFILEX-QYZPRINT-LRECL    PIC S9(8) COMP."),
                                     at(14, "05  QYZFILEX-QYZPRINT-OPEN-STATUS PIC X(2)."),
                                     at(16, "88  QYZFILEX-QYZPRINT-OPEN      VALUE \"O \"."),
                                     at(16, "88  QYZFILEX-QYZPRINT-OUTPUT    VALUE \"O \"."),
                                     at(16, "88  QYZFILEX-QYZPRINT-CLOSED    VALUES ARE"), at(48, "\"C \" LOW-VALUES.")}))
        << printed(host);
    // The expected lines run on into the separator and comment of block 224. This pins the
    // six-byte FILLER as the last line of the XCB and shows that the next block follows at once.
    EXPECT_TRUE(containsBlock(host, {at(14, "05  QYZFILEX-QYZPRINT-RC          PIC 99."),
                                     at(16, "88  QYZFILEX-QYZPRINT-ERR       VALUES"), at(46, "01 THRU 99."),
                                     at(14, "05  FILLER                        PIC X(6)."), kSeparator, comment("C224")}))
        << printed(host);
}

// Every block's record length follows the group's print lines; the TS queue's long length starts a
// column further right. The external XCBs keep theirs without a value.
TEST(PrintControlBlocks, TheRecordLengthFollowsTheGroupsPrintLines) {
    // The length is written with its sign, as it stands in the VALUE clause. The column is kept
    // per case because only the TS queue's clause moves with the length.
    struct Case {
        const char* label;
        std::string maps;
        std::string length;
        unsigned tsQueueColumn;
    };
    // The second group keeps the short print map and adds the double-byte one. One map with long
    // lines is therefore enough to raise the length of the whole group from +133 to +650.
    const Case cases[] = {
        {"short lines", kPrintMap, "+133", 40},
        {"long lines of a double-byte device", kPrintMap + ", " + kDoubleByteMap, "+650", 41},
    };
    // These are beginnings of lines for lineAfter. They have no closing period because the VALUE
    // clause follows on the next line.
    const char* const lengths[] = {"10  QYZFILE-QYZPRINT-LRECL PIC S9(8) COMP", "10  QYZSEQRS-QYZPRINT-LRECL PIC S9(8) COMP",
                                   "10  QYZLSQF-QYZPRINT-LRECL PIC S9(8) COMP",
                                   "10  QYZSPOOL-QYZPRINT-LRECL PIC S9(8) COMP"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // HXATXMR with both options is used because its output holds the print file, sequential,
        // LSQF, TS queue and spool blocks together, so one run covers the lengths of them all.
        const Lines lines = blocks({"HXATXMR", {}, kSeq + kLsqf, c.maps});
        for (const char* length : lengths)
            EXPECT_EQ(lineAfter(lines, at(16, length)), at(40, "VALUE " + c.length + ".")) << length;
        EXPECT_EQ(lineAfter(lines, at(16, "10  QYZTSQ-QYZPRINT-LRECL PIC S9(8) COMP")),
                  at(c.tsQueueColumn, "VALUE " + c.length + "."));
        // The open status coming directly after the record length proves that no VALUE line stands
        // between them. The same check is made for the LSQF XCB.
        EXPECT_EQ(lineAfter(lines, at(16, "10  QYZFILEX-QYZPRINT-LRECL    PIC S9(8) COMP.")),
                  at(14, "05  QYZFILEX-QYZPRINT-OPEN-STATUS PIC X(2)."));
        EXPECT_EQ(lineAfter(lines, at(16, "10  QYZLSQFX-QYZPRINT-LRECL     PIC S9(8) COMP.")),
                  at(14, "05  QYZLSQFX-QYZPRINT-OPEN-STATUS PIC X(2)."));

        // The sequential option has to be set, as RXMDS writes no block without it. The usage
        // there is COMP-4, but the length follows the same rule.
        const Lines midrange = blocks({"RXMDS", {}, kSeq, c.maps});
        EXPECT_EQ(lineAfter(midrange, at(16, "10  QYZFILE-QYZPRINT-LRECL PIC S9(8) COMP-4")),
                  at(40, "VALUE " + c.length + "."));
    }
}

// The sequential services block takes the access method "O" on HXBBATCH and "Q" elsewhere; its
// condition tests "Q" everywhere.
TEST(PrintControlBlocks, TheSequentialFilesAccessMethodIsTheTargets) {
    // The methods are given with their COBOL quotation marks, ready to be put into a VALUE clause.
    const struct {
        const char* target;
        const char* method;
    } cases[] = {{"HXBBATCH", "\"O\""}, {"HXABATCH", "\"Q\""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const Lines lines = blocks({c.target, {"PAYGRPP1", MspBatchFile}, kSeq});
        // Field, value and condition are looked for as one block. On HXBBATCH, where the value and
        // the tested letter differ, this shows that only the value changes with the target.
        EXPECT_TRUE(containsBlock(lines, valued(16, "10  QYZSEQRS-QYZPRINT-ACC-METH PIC X(1)", 40, c.method) +
                                             Lines{at(18, "88  QYZSEQRS-QYZPRINT-BSEQ  VALUE \"Q\".")}))
            << printed(lines);
    }
}

// The destination of every block that holds one: the system name of the file QYZPRINT, quoted with
// its quotation marks doubled; without the file "QYZP" on the transaction monitors and "QYZPRINT"
// elsewhere.
TEST(PrintControlBlocks, TheDestinationIsTheFilesSystemNameOrTheTargetsDefault) {
    struct Case {
        const char* target;
        std::string control;
        std::string value;
    };
    // The name with a quotation mark passes through two notations: PR\"Q in JSON is the name PR"Q,
    // which becomes "PR""Q" as a COBOL literal. The name of 65 letters fills its PIC X(65) field
    // exactly, and one more letter ends the run, as a later test shows.
    const Case cases[] = {
        {"HXATXMR", kSeq, "\"QYZP\""},
        {"HXBTXMR", kSeq, "\"QYZP\""},
        {"DKWTXMR", kSeq, "\"QYZP\""},
        {"HXABATCH", kSeq, "\"QYZPRINT\""},
        {"JRW", kSeq, "\"QYZPRINT\""},
        {"HXATXMR", kSeq + printFile("PRTQ01"), "\"PRTQ01\""},
        {"HXABATCH", kSeq + printFile(R"(PR\"Q)"), "\"PR\"\"Q\""},
        {"DKWTXMR", kSeq + printFile(std::string(65, 'D')), "\"" + std::string(65, 'D') + "\""},
    };
    // The destination lines of the blocks: the field and the column of its value.
    const struct {
        const char* field;
        unsigned valueColumn;
    } fields[] = {{"10  QYZFILE-QYZPRINT-QYZDEST PIC X(65)", 40},
                  {"10  QYZSEQRS-QYZPRINT-QYZDEST    PIC X(65)", 49},
                  {"10  QYZTSQ-QYZPRINT-QYZDEST    PIC X(65)", 47},
                  {"10  QYZSPOOL-QYZPRINT-QYZDEST    PIC X(65)", 49}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target + c.control);
        // HXABATCH is run in the file form, the others as general programs. The comparison goes
        // through std::string because the target is a character pointer, and comparing two
        // pointers would not compare the text.
        const Program program = {"PAYGRP", c.target == std::string("HXABATCH") ? MspBatchFile : MspGeneral};
        const Lines lines = blocks({c.target, program, c.control});
        const std::string value = "VALUE " + c.value + ".";
        // Counts the fields that were found. Without the check after the loop, a case whose output
        // held none of them would pass without having compared anything.
        int found = 0;
        for (const auto& field : fields) {
            // The longest name shows why the line's size is tested: VALUE, the 67 characters of
            // the quoted name and the period take 74 columns, which cannot fit between column 40
            // and column 72. For that case only the start of the clause is checked.
            const std::string next = lineAfter(lines, at(16, field.field));
            if (next.empty()) continue;
            ++found;
            // A value too long for the line goes on in lines the line format continues.
            if (at(field.valueColumn, value).size() <= 72)
                EXPECT_EQ(next, at(field.valueColumn, value)) << field.field;
            else
                EXPECT_NE(next.find("VALUE"), std::string::npos) << next;
        }
        EXPECT_GT(found, 0) << printed(lines);
    }
}

// On RXMDS the printer file is the file's system name, "QJXVPRNT" without one or for a name that
// is the print file's own; the block is written only for a program with a sequential print file.
TEST(PrintControlBlocks, TheMidrangeBlockNamesThePrinterFile) {
    struct Case {
        const char* label;
        std::string control;
        std::string printer;
    };
    // All cases set the sequential option so that the block is written at all. A name of ten
    // characters is the longest that fits the PIC X(10) name field.
    const Case cases[] = {
        {"no file QYZPRINT", kSeq, "\"QJXVPRNT\""},
        {"the file's own name", kSeq + printFile("QYZPRINT"), "\"QJXVPRNT\""},
        {"a printer file of its own", kSeq + printFile("PRT01"), "\"PRT01\""},
        {"a printer file of ten characters", kSeq + printFile("PRINTER001"), "\"PRINTER001\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Lines lines = blocks({"RXMDS", {}, c.control});
        // The complete output is compared, so the override command in front of the block is
        // covered along with all three places that hold the printer.
        EXPECT_EQ(lines, rxmdsBlocks("PAYGRP", c.printer, "+133")) << printed(lines);
    }
    // Each of the two empty results lacks one condition: the first has a print map but no
    // sequential option, the second has the option but only a terminal map.
    EXPECT_EQ(blocks({"RXMDS"}), Lines{});
    EXPECT_EQ(blocks({"RXMDS", {}, kSeq, terminalMap("TM", variableField("T", 2, 2, 4))}), Lines{});
}

// A system name that does not fit its field ends the run with message 62 naming the file, before a
// block is written.
TEST(PrintControlBlocks, ANameThatDoesNotFitItsFieldEndsTheRun) {
    // The last member has a default, so only the case that has to replace the name after reading
    // gives one.
    struct Case {
        const char* label;
        const char* target;
        std::string control;
        std::string systemName = "";  // set in the analysed file: the reader refuses one this long
    };
    // Each name misses its field's rule narrowly: 66 characters for a PIC X(65) destination, 11
    // for a PIC X(10) printer file, and a period inside a name that has to be a COBOL word. The
    // first case needs no sequential option, because the TS queue and spool blocks of HXATXMR hold
    // the destination too.
    const Case cases[] = {
        {"a destination of 66 characters", "HXATXMR", printFile("PRTQ01"), std::string(66, 'D')},
        {"a printer file of 11 characters", "RXMDS", kSeq + printFile("PRINTER0001")},
        {"a printer file that is no COBOL word", "RXMDS", kSeq + printFile("PRT.01")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ApplWriterRun writer(ResourceDir::fixtures());
        ApplRunOptions options = on(c.target);
        options.controlFields = c.control;
        const bool rxmds = std::string(c.target) == "RXMDS";
        // The callback receives the application's task, not the map group's, so the group task is
        // built by hand. The group has to be looked up and assigned, and the program in writing
        // set up, before a writer is called; that object stays in scope until the writer ends.
        const std::string messages = writer.severeMessages(members(kPrintMap), [&](Task_GenAppl&) {
            // Replaces the name the reader accepted, PRTQ01, and has to happen before the writer
            // runs, since the writer is what checks the length.
            if (!c.systemName.empty()) Gex_File::find("QYZPRINT")->systemName = c.systemName;
            Task_GenMapGroup task("PAYGRP");
            task.pMapGroup = Gex_MapGroup::find("PAYGRP");
            WritingProgram writing(*task.pMapGroup, MspGeneral, "PAYGRP");
            if (rxmds)
                task.genMspFileControlBlocksRxm();
            else
                task.genMspFileControlBlocks();
        }, options);
        EXPECT_NE(messages.find("62"), std::string::npos) << messages;
        EXPECT_NE(messages.find("QYZPRINT"), std::string::npos) << messages;
        // No line at all may be left behind, so the name has to be checked ahead of the first line
        // of the first block.
        EXPECT_EQ(writer.writtenLines(), Lines{});
    }
}

TEST(PrintControlBlocks, TheWritersTraceThemselvesAlsoWhenTheyWriteNothing) {
    // All cases run on a group with only a terminal map, so no block is written and the trace is
    // the only result. The expected entries differ: the general writer traces entry and exit, the
    // RXMDS writer its entry, with the sequential option or without.
    const struct {
        const char* target;
        const char* control;
        std::vector<std::string> trace;
    } cases[] = {
        {"HXABATCH", "", {"Entering Task_GenMapGroup::genMspFileControlBlocks()", "Leaving Task_GenMapGroup::genMspFileControlBlocks()"}},
        {"RXMDS", "", {"Entering Task_GenMapGroup::genMspFileControlBlocksRxm()"}},
        {"RXMDS", R"(, "genMspSeq": 1)", {"Entering Task_GenMapGroup::genMspFileControlBlocksRxm()"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.target) + c.control);
        // A directory for each case keeps the trace of one run from mixing with that of the next.
        const TempDir out;
        const std::string trace = out / "blocks.trc";
        ApplWriterRun writer;
        ApplRunOptions options = on(c.target);
        options.controlFields = c.control;
        // The lines returned are not used, since only the trace file matters here.
        lines(writer, members(terminalMap("TM", variableField("T", 2, 2, 4))),
              [&](Task_GenMapGroup& task) {
                  // Tracing is started inside the callback, right before the writer, so the
                  // reading and analysis that came earlier leave nothing in the file.
                  Module("ZQNTSFCB", "T1").start(AString(trace), 1);
                  if (std::string(c.target) == "RXMDS")
                      task.genMspFileControlBlocksRxm();
                  else
                      task.genMspFileControlBlocks();
              },
              options);
        EXPECT_EQ(traceLines(trace, "<MPFCB-C4>"), c.trace);
    }
}

// The blocks of the batch programs compile: the file form's blocks, and the message-queue form's.
TEST(PrintControlBlocks, TheBlocksOfBatchProgramsCompile) {
    // A machine without cobc fails here with a hint instead of skipping the test unnoticed.
    ASSERT_TRUE(cobcAvailable()) << "cobc is not installed: scripts/setup.sh installs it";
    // The first run joins the features most likely to upset a compiler: both options, long record
    // lengths and a destination with quotation marks, which has to arrive as "SAY ""HI""". The
    // second covers the other access method, the third the message-queue form.
    const BlocksRun runs[] = {
        {"HXABATCH", {"PAYGRPP1", MspBatchFile}, kSeq + kLsqf + printFile(R"(SAY \"HI\")"), kPrintMap + ", " + kDoubleByteMap},
        {"HXBBATCH", {"PAYGRPP1", MspBatchFile}, kSeq},
        {"HXABATCH", {"PAYGRP", MspMessageQueue}, kSeq + kLsqf},
    };
    for (const BlocksRun& run : runs) {
        SCOPED_TRACE(run.target);
        const Lines storage = blocks(run);
        // The frame built below would compile even with no blocks in it, so empty storage has to
        // stop the test first.
        ASSERT_FALSE(storage.empty());
        // The blocks are pure data descriptions. The smallest program around them is enough: they
        // go into WORKING-STORAGE, and the procedure only returns. The program's own name serves
        // as PROGRAM-ID and as file name.
        const Lines program = Lines{at(8, "IDENTIFICATION DIVISION."), at(8, "PROGRAM-ID. " + run.program.name + "."),
                                    at(8, "DATA DIVISION."), at(8, "WORKING-STORAGE SECTION.")} +
                              storage + Lines{at(8, "PROCEDURE DIVISION."), at(12, "GOBACK.")};
        const TempDir out;
        const std::string path = out / (run.program.name + ".CBL");
        std::ofstream file(path);
        for (const std::string& line : program) file << line << "\n";
        // Closing writes out what is still buffered. The compiler reads the file by its path while
        // the stream object is still in scope, so without this it could see a truncated program.
        file.close();
        // The text has to be empty, so any diagnostic it reports fails the case, and the storage
        // is printed to locate it.
        EXPECT_EQ(cobolDiagnosticsText(path), "") << printed(storage);
    }
}
