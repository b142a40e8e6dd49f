// The parts of a map group and the skeleton of its mapping programs: which parts each target and
// option gives, in which order they are written and reported, the writers each program reaches
// by its form, the print file's entries, the order of the divisions, copybooks and linkage, the
// prologue, the program's name, and that each program declares what it uses.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/mapgroup/mapping_program_run.h"
#include "tests/support/code_columns.h"
#include "tests/support/program_check.h"

using namespace map_group_run;

namespace {
using Strings = std::vector<std::string>;

// The tests generate whole map groups and read back what the run left behind: the files in the
// output folder, the reported conditions and the lines of each mapping program. A typical test
// walks a table of cases, calls generate for each, stops if the run ended severely, and only then
// looks at the parts. Because generate empties the output folder first, a part found afterwards
// belongs to the case at hand. The line helpers search by text or by line beginning, so a test can
// pin down exact blocks, mere order or absence. The option strings end with a comma and a blank so
// that they can be joined freely ahead of the other Control keys.
const std::string kSeq = R"("genMspSeq": true, )";
const std::string kLsqf = R"("genMspLsqf": true, )";
const std::string kFmw = R"("genMspFmw": true, )";
const std::string kVnd = R"("cobolVendor": "VND", )";
const std::string kMf = R"("cobolVendor": "MF", )";

// Compares only the beginning, so the number of dashes is not checked.
bool isSeparator(const std::string& line) { return line.rfind("      *---", 0) == 0; }

// The lines that hold the text, in order.
Strings linesHolding(const Lines& lines, const std::string& text) {
    // An empty result means that no line holds the text, and comparing the whole list also catches
    // a line written twice.
    Strings found;
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) found.push_back(line);
    return found;
}

// Where the line that begins with the text stands; -1 when no line does.
long positionOf(const Lines& lines, const std::string& text) {
    // The match starts at column 1, so a caller passes the text with its indentation, mostly
    // through at(). The result is signed to let -1 sort below every real index; callers check it
    // before they use it as an offset.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(text, 0) == 0) return static_cast<long>(i);
    return -1;
}

// True when each text begins a line after the line the text before it begins.
bool inOrder(const Lines& lines, const Strings& texts, std::string& missing) {
    // The index of the first line still open to a match. With lines A, X, B and texts A, B, the
    // text A matches at 0 and moves this to 1, then B matches at 2; lines between are allowed.
    // Moving past each match means that a text listed twice needs two lines. `missing` is set only
    // on failure and names the first text not found in its place.
    std::size_t from = 0;
    for (const std::string& text : texts) {
        std::size_t i = from;
        while (i < lines.size() && lines[i].rfind(text, 0) != 0) ++i;
        if (i == lines.size()) {
            missing = text;
            return false;
        }
        from = i + 1;
    }
    return true;
}

class MappingProgramParts : public MappingProgramRun {
protected:
    // The conditions of the run, each as its number and inserts ("22 PAYGRPFM PAYGRP").
    Strings conditions() {
        // The messages keep the order in which they were reported, so a comparison checks order as
        // well as content.
        Strings reported;
        for (const std::string& line : messages().lines()) {
            // Drops the first word of the message line. A line without a blank is kept whole,
            // since npos + 1 wraps to 0.
            std::string text = line.substr(line.find(' ') + 1);
            // Only the first comma is removed; a later one would stay and show up in the
            // comparison.
            const std::size_t comma = text.find(',');
            if (comma != std::string::npos) text.erase(comma, 1);
            reported.push_back(text);
        }
        return reported;
    }
};

// In these cases condition 7 goes with a mapping program, 8 with the CPY part, 9 with the FMW
// source and 22 with the PAYGRPFM part, while 10 names a form whose option was not set. The lists
// are ordered differently: files are sorted by name, conditions stand as reported. QDBVS with both
// kinds of map therefore lists PAYGRP.CBL first among its files but its condition 7 last.
TEST_F(MappingProgramParts, EachTargetAndOptionGiveTheirPartsInOrder) {
    struct Case {
        const char* label;
        const char* target;
        std::string options;
        bool terminal;
        bool print;
        Strings files;
        Strings conditions;
        Strings seams;
    };
    // HXABATCH writes nothing without a file option and reports 10 for both SEQ and LSQF, whereas
    // HXBBATCH and ZVBATCH write PAYGRPP1 without any option. QDBBMP without FMW still writes the
    // format part for its terminal map. No case expects a writer that is not generated yet.
    const Case cases[] = {
        {"QDBVS, terminal and print maps", "QDBVS", "", true, true,
         {"PAYGRP.CBL", "PAYGRP.CPY", "PAYGRP.FMW", "PAYGRPFM.FMT"},
         {"9 PAYGRP", "8 PAYGRP", "22 PAYGRPFM PAYGRP", "7 PAYGRP"}, {}},
        {"QDBVS, terminal maps", "QDBVS", "", true, false, {"PAYGRP.CPY", "PAYGRP.FMW", "PAYGRPFM.FMT"},
         {"9 PAYGRP", "8 PAYGRP", "22 PAYGRPFM PAYGRP"}, {}},
        {"QDBVS, print maps", "QDBVS", "", false, true, {"PAYGRP.CBL", "PAYGRP.FMW"}, {"9 PAYGRP", "7 PAYGRP"},
         {}},
        {"HXABATCH without the file forms", "HXABATCH", "", true, true, {}, {"10 SEQ", "10 LSQF"}, {}},
        {"HXABATCH, sequential files", "HXABATCH", kSeq, true, true, {"PAYGRPP1.CBL"}, {"7 PAYGRPP1", "10 LSQF"}, {}},
        {"HXABATCH, LSQF files", "HXABATCH", kLsqf, false, true, {"PAYGRPP1.CBL"}, {"7 PAYGRPP1", "10 SEQ"}, {}},
        {"QDBBMP, FMW and sequential files", "QDBBMP", kFmw + kSeq, true, true,
         {"PAYGRP.CBL", "PAYGRP.CPY", "PAYGRP.FMW", "PAYGRPFM.FMT", "PAYGRPP1.CBL"},
         {"9 PAYGRP", "8 PAYGRP", "22 PAYGRPFM PAYGRP", "7 PAYGRP", "7 PAYGRPP1", "10 LSQF"}, {}},
        {"QDBBMP without FMW", "QDBBMP", "", true, true, {"PAYGRPFM.FMT"},
         {"22 PAYGRPFM PAYGRP", "10 FMW", "10 SEQ", "10 LSQF"}, {}},
        {"HXBBATCH", "HXBBATCH", "", true, true, {"PAYGRPP1.CBL"}, {"7 PAYGRPP1"}, {}},
        {"ZVBATCH", "ZVBATCH", "", false, true, {"PAYGRPP1.CBL"}, {"7 PAYGRPP1"}, {}},
        {"DKWTXMR", "DKWTXMR", kVnd, true, true, {"PAYGRP.CBL", "PAYGRPFM.OBJ"}, {"22 PAYGRPFM PAYGRP", "7 PAYGRP"},
         {}},
        {"HXATXMR", "HXATXMR", "", false, true, {"PAYGRP.CBL"}, {"7 PAYGRP"}, {}},
        {"RXMDS", "RXMDS", "", true, true, {"PAYGRP.CBL", "PAYGRPFM.FMT"}, {"22 PAYGRPFM PAYGRP", "7 PAYGRP"},
         {}},
        {"JRW, print maps alone", "JRW", "", false, true, {"PAYGRP.CBL"}, {"7 PAYGRP"}, {}},
        {"ZVDTL, terminal and print maps", "ZVDTL", "", true, true, {"PAYGRP.CBL", "PAYGRPFM.FMT"},
         {"22 PAYGRPFM PAYGRP", "7 PAYGRP"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string maps = c.terminal ? terminalMapTmap() : "";
        // The separating comma is added only when a terminal map stands before, as a leading comma
        // would break the member list.
        if (c.print) maps += std::string(maps.empty() ? "" : ", ") + printMapPmap();
        generate(c.target, c.options, maps);
        // An ASSERT leaves the test function, so the cases after a severe end are not run; the
        // EXPECT checks below let all three lists be reported.
        ASSERT_FALSE(severeEnd()) << messages().raw();
        EXPECT_EQ(files(), c.files);
        EXPECT_EQ(conditions(), c.conditions);
        EXPECT_EQ(seams(), c.seams);
    }
}

// The print file's SELECT entry and file description on each target that writes print lines
// to a file of its own.
TEST_F(MappingProgramParts, APrintFileHasItsEntriesByTarget) {
    struct Case {
        const char* label;
        const char* target;
        std::string options;
        std::string program;
        Lines select;
        Lines description;
    };
    // The carriage-control byte that opens the record on every target. With the 132 bytes of the
    // print line it makes the 133 found in the record clauses.
    const Lines record = {at(8, "01  QYZBUF-QYZPRINT."), at(10, "05  QYZBUF-QYZPRINT-ASA-CODE  PIC X(1).")};
    const Lines hostRecord = record + pic(10, "05  QYZBUF-QYZPRINT-LINE", "PIC X(132).");
    // Apart from RXMDS the targets share this description and differ in the block clause alone.
    // The record length depends on a QYZFILEX- field, while RXMDS uses QYZFILE- names, a fixed
    // record of 133 and a line table of 0 to 132 single bytes.
    const auto external = [&](const char* block) {
        return Lines{at(8, "FD  QYZFILE-QYZPRINT EXTERNAL"), at(12, block), at(12, "RECORD IS VARYING IN SIZE"),
                     at(14, "FROM 1 TO 133"), at(16, "DEPENDING ON QYZFILEX-QYZPRINT-LL"), at(12, "RECORDING MODE V"),
                     at(12, "LABEL RECORDS ARE STANDARD"), at(12, "DATA RECORD IS QYZBUF-QYZPRINT.")} +
               hostRecord;
    };
    // DKWTXMR gets its file without the sequential option, and the vendor decides the assignment:
    // ASSIGN TO DYNAMIC with a lock mode under MF, ASSIGN USING without one under VND. HXBBATCH
    // puts unit SYS005 in front of the file name when no number is given.
    const Case cases[] = {
        {"HXBBATCH", "HXBBATCH", kSeq, "PAYGRPP1",
         {at(12, "SELECT QYZFILE-QYZPRINT"), at(12, "ASSIGN TO SYS005-S-QYZPRINT"), at(12, "ORGANIZATION IS SEQUENTIAL"),
          at(12, "FILE STATUS IS QYZFILEX-QYZPRINT-RC.")},
         external("BLOCK CONTAINS 1 RECORDS")},
        {"HXABATCH", "HXABATCH", kSeq, "PAYGRPP1",
         {at(12, "SELECT QYZFILE-QYZPRINT"), at(12, "ASSIGN TO S-QYZPRINT"), at(12, "ORGANIZATION IS SEQUENTIAL"),
          at(12, "FILE STATUS IS QYZFILEX-QYZPRINT-RC.")},
         external("BLOCK CONTAINS 0 RECORDS")},
        {"DKWTXMR under MF, without the sequential form", "DKWTXMR", kMf, "PAYGRP",
         {at(12, "SELECT QYZFILE-QYZPRINT"), at(12, "ASSIGN TO DYNAMIC QYZFILE-QYZPRINT-QYZDEST"),
          at(12, "LOCK MODE IS EXCLUSIVE"), at(12, "ORGANIZATION IS LINE SEQUENTIAL"),
          at(12, "FILE STATUS IS QYZFILEX-QYZPRINT-RC.")},
         external("BLOCK CONTAINS 0 RECORDS")},
        {"DKWTXMR under VND", "DKWTXMR", kVnd, "PAYGRP",
         {at(12, "SELECT QYZFILE-QYZPRINT"), at(12, "ASSIGN USING QYZFILE-QYZPRINT-QYZDEST"),
          at(12, "ORGANIZATION IS LINE SEQUENTIAL"), at(12, "FILE STATUS IS QYZFILEX-QYZPRINT-RC.")},
         external("BLOCK CONTAINS 0 RECORDS")},
        {"RXMDS", "RXMDS", kSeq, "PAYGRP",
         {at(12, "SELECT QYZFILE-QYZPRINT"), at(12, "ASSIGN TO PRINTER-QJXVPRNT"), at(12, "ORGANIZATION IS SEQUENTIAL"),
          at(12, "FILE STATUS IS QYZFILE-QYZPRINT-RC.")},
         Lines{at(8, "FD  QYZFILE-QYZPRINT"), at(12, "RECORD CONTAINS 133 CHARACTERS"),
               at(12, "DATA RECORD IS QYZBUF-QYZPRINT.")} +
             record + Lines{at(10, "05  QYZBUF-QYZPRINT-LINE."), at(13, "10  QYZBUF-QYZPRINT-LINE-D OCCURS 0 TO 132 TIMES")} +
             pic(13, "", "DEPENDING ON QYZFILE-QYZPRINT-LL") + pic(13, "", "PIC X(1).")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        generate(c.target, c.options, printMapPmap());
        ASSERT_FALSE(severeEnd()) << messages().raw();
        const Lines lines = program(c.program);
        const long control = positionOf(lines, at(8, "FILE-CONTROL."));
        const long data = positionOf(lines, at(8, "DATA DIVISION."));
        const long fileSection = positionOf(lines, at(8, "FILE SECTION."));
        const long storage = positionOf(lines, at(8, "WORKING-STORAGE SECTION."));
        // Must hold before the slices below are taken: a heading that was not found would give -1
        // and an iterator range that does not fit. FILE SECTION has to follow DATA DIVISION
        // directly.
        ASSERT_TRUE(control >= 0 && data > control && fileSection == data + 1 && storage > fileSection) << printed(lines);
        // The slices run from one heading to the next, so any extra line between them fails the
        // test, not just a missing one.
        EXPECT_EQ(Lines(lines.begin() + control + 1, lines.begin() + data), c.select) << printed(lines);
        EXPECT_EQ(Lines(lines.begin() + fileSection + 1, lines.begin() + storage), c.description) << printed(lines);
    }
}

TEST_F(MappingProgramParts, TheDoubleByteDeviceWidensThePrintRecord) {
    // Only DMAP is on the double-byte device, yet the record that both maps share grows: 649 bytes
    // of line and one carriage-control byte give 650.
    generate("HXABATCH", kSeq, printMapPmap() + ", " + map("DMAP", R"("6841P")", variableField("DVAR", 2, 2, 4)));
    ASSERT_FALSE(severeEnd()) << messages().raw();
    const Lines lines = program("PAYGRPP1");
    EXPECT_EQ(linesHolding(lines, "FROM 1 TO"), Strings{at(14, "FROM 1 TO 650")});
    EXPECT_EQ(linesHolding(lines, "QYZBUF-QYZPRINT-LINE"), pic(10, "05  QYZBUF-QYZPRINT-LINE", "PIC X(649)."));
}

// The message-queue form prints through queues, and the other forms only with the sequential
// option, but on DKWTXMR always.
TEST_F(MappingProgramParts, OnlyTheFormsThatWriteAFileHaveOne) {
    struct Case {
        const char* target;
        std::string options;
        std::string program;
        bool printFile;
    };
    // One QDBBMP run writes two programs, and its two cases show that the print file belongs to
    // PAYGRPP1 and not to PAYGRP. HXATXMR gains the file through the sequential option, which
    // QDBVS does not.
    const Case cases[] = {
        {"QDBBMP", kFmw + kSeq, "PAYGRP", false}, {"QDBBMP", kFmw + kSeq, "PAYGRPP1", true},
        {"QDBVS", kSeq, "PAYGRP", false},         {"HXABATCH", kLsqf, "PAYGRPP1", false},
        {"HXATXMR", "", "PAYGRP", false},         {"HXATXMR", kSeq, "PAYGRP", true},
        {"DKWTXMR", kVnd, "PAYGRP", true},        {"HXBBATCH", "", "PAYGRPP1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + c.options + c.program);
        generate(c.target, c.options, printMapPmap());
        ASSERT_FALSE(severeEnd()) << messages().raw();
        const Lines lines = program(c.program);
        // A program that was not written would also hold no SELECT and no FD, so the cases without
        // a print file would pass these counts for the wrong reason.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(linesHolding(lines, "SELECT QYZFILE-QYZPRINT").size(), c.printFile ? 1u : 0u);
        EXPECT_EQ(linesHolding(lines, "FD  QYZFILE-QYZPRINT").size(), c.printFile ? 1u : 0u);
        // The heading FILE SECTION is written even when no file follows. If both headings were
        // absent the comparison would be -1 against 0 and fail.
        EXPECT_EQ(positionOf(lines, at(8, "FILE SECTION.")), positionOf(lines, at(8, "DATA DIVISION.")) + 1);
    }
}

// The print file QYZPRINT that the Control record names gives the unit on HXBBATCH and the
// printer on RXMDS (a name that cannot stand in the ASSIGN clause is refused by the reader).
TEST_F(MappingProgramParts, ThePrintFileEntryNamesTheUnitOrPrinter) {
    struct Case {
        const char* target;
        const char* file;
        const char* assign;
    };
    // The unit number 010 replaces the default 005. On RXMDS a name such as PRT01 is used as it
    // is, while QYZPRINT and QYZPRINTX both give the default printer QJXVPRNT.
    const Case cases[] = {
        {"HXBBATCH", R"("sysNumber": "010")", "ASSIGN TO SYS010-S-QYZPRINT"},
        {"RXMDS", R"("systemName": "PRT01")", "ASSIGN TO PRINTER-PRT01"},
        {"RXMDS", R"("systemName": "QYZPRINT")", "ASSIGN TO PRINTER-QJXVPRNT"},
        {"RXMDS", R"("systemName": "QYZPRINTX")", "ASSIGN TO PRINTER-QJXVPRNT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + c.file);
        const std::string files = R"("files": [{"name": "QYZPRINT", "fileType": "BSEQ", )" + std::string(c.file) + "}], ";
        generate(c.target, kSeq + files, printMapPmap());
        ASSERT_FALSE(severeEnd()) << messages().raw();
        const Lines lines = program(std::string(c.target) == "RXMDS" ? "PAYGRP" : "PAYGRPP1");
        // Comparing the full list also proves that the program has a single ASSIGN clause.
        EXPECT_EQ(linesHolding(lines, "ASSIGN"), Strings{at(12, c.assign)});
    }
}

// The divisions, the working storage (profile, print work areas, map profiles, default data, print
// line images),
// the run-time copybooks with their comments, the linkage section with the table request over
// the map header and the print maps' definitions, and the closing comment, in that order.
TEST_F(MappingProgramParts, TheSkeletonStandsInItsOrder) {
    struct Case {
        const char* target;
        std::string options;
        std::string program;
        std::string suffix;
        Strings copybooks;  // the COPY lines of the steps after the working storage
    };
    const Case cases[] = {
        {"HXABATCH", kSeq, "PAYGRPP1", "",
         {"C297", "COPY UXRAHMPC.", "LINKAGE SECTION.", "C298", "COPY UXRRHAPP.", "C299", "COPY UXRRLQYZ.", "C300",
          "COPY UXRALMSR.", "C301", "COPY UXRALHEB."}},
        {"DKWTXMR", kVnd, "PAYGRP", " REPLACING ==COMP== BY ==COMP-5==",
         {"C297", "COPY UXRAHMPC REPLACING ==COMP== BY ==COMP-5==.", "LINKAGE SECTION.", "C298",
          "COPY UXRRHAPP REPLACING ==COMP== BY ==COMP-5==.", "C299", "COPY UXRRLQYZ REPLACING ==COMP== BY ==COMP-5==.",
          "C300", "COPY UXRALMSR REPLACING ==COMP== BY ==COMP-5==.", "C301",
          "COPY UXRALHEB REPLACING ==COMP== BY ==COMP-5==."}},
        {"RXMDS", "", "PAYGRP", "",
         {"C297", "COPY JXVAHMPC.", "LINKAGE SECTION.", "COPY JXVRHRTS.", "COPY JXVRHMEM.", "C298", "COPY JXVRHAPP.",
          "C299", "COPY JXVRLQYZ.", "C300", "COPY JXVAHMSR.", "C301", "COPY JXVALHEB."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // The field's text gives PMAP default data, without which the entry QYZMAP-DEFAULT-PMAP
        // would have nothing to hold.
        generate(c.target, c.options, printMapPmap(R"(, "text": "HELLO")"));
        ASSERT_FALSE(severeEnd()) << messages().raw();
        Lines lines;
        for (const std::string& line : program(c.program)) {
            // The search starts at column 7, so the first six columns are ignored and blank lines
            // are dropped. A comment line loses its asterisk and one blank: "      * C117 PAYGRP"
            // becomes "C117 PAYGRP". Other lines lose their indentation, so the texts below can be
            // compared without columns.
            const std::size_t first = line.find_first_not_of(' ', 6);
            if (first != std::string::npos) lines.push_back(line[6] == '*' ? line.substr(first + 1 + (line[first + 1] == ' '))
                                                                          : line.substr(first));
        }
        // The single blank in "01 QYZMPC-PMAP" is how map profiles are written; the other records
        // have two blanks after the level number.
        Strings expected = {"IDENTIFICATION DIVISION.", "SPECIAL-NAMES.", "INPUT-OUTPUT SECTION.", "FILE-CONTROL.",
                            "DATA DIVISION.", "FILE SECTION.", "WORKING-STORAGE SECTION.", "01  QYZMGC-PROFILE",
                            "01  QYZCLEAR-ADJUNCTS.", "01  QYZPRINT-WORK.", "01  QYZPRINT-MAP.",
                            "01  QYZPRINT-ASAONLY-LINE.", "01 QYZMPC-PMAP", "01  QYZMAP-DEFAULT-PMAP.",
                            "01  QYZLAYOUT-PMAP"};
        expected.insert(expected.end(), c.copybooks.begin(), c.copybooks.end());
        for (const char* text : {"01  QYZTBL-REQUEST REDEFINES QYZHEB-MAP.", "05  QYZTBL-REQUEST-NAME", "05  FILLER",
                                 "01  QYZMP-PMAP"})
            expected.push_back(text);
        std::string missing;
        EXPECT_TRUE(inOrder(lines, expected, missing)) << missing << printed(lines);
        // The table request is the three lines that follow the last copybook.
        const long request = positionOf(lines, "01  QYZTBL-REQUEST REDEFINES QYZHEB-MAP.");
        // Guards the index request - 1 below. A COBOL REDEFINES entry must follow the item it
        // redefines with no other storage between, so the request has to come right after the last
        // copybook.
        ASSERT_GT(request, 0);
        EXPECT_EQ(lines[request - 1], c.copybooks.back());
        // The gaps put both pictures at the same column: 23 characters and 7 blanks here, 10 and
        // 20 in the next line. Together the two fields cover 96 bytes.
        EXPECT_EQ(lines[request + 1], "05  QYZTBL-REQUEST-NAME" + gap(7) + "PIC X(8).");
        EXPECT_EQ(lines[request + 2], "05  FILLER" + gap(20) + "PIC X(88).");
        // The closing comment names the program.
        ASSERT_GE(lines.size(), 3u);
        // The closing comment is the last line but one, as one more line stands after it.
        EXPECT_EQ(lines[lines.size() - 2], "C117 " + c.program);
    }
}

// A group with a date format copies the I/O edit copybook after the table request; the print
// maps alone get internal map definitions, after the linkage section's start; QDBVS has no
// print line images.
TEST_F(MappingProgramParts, DateFormatsAndPrintMapsAddToTheLinkage) {
    const std::string dated = printMap("PMAP", variableField("PDATE", 2, 2, 8, "", R"(, "generalEdits": {"dateFormat": "YY/MM/DD"})"));
    generate("QDBVS", "", terminalMapTmap() + ", " + dated);
    ASSERT_FALSE(severeEnd()) << messages().raw();
    const Lines lines = program("PAYGRP");
    // pic gives a list of lines, and its first one is enough to find the entry. The test then
    // expects the edit copybook on the very next line.
    const long filler = positionOf(lines, pic(10, "05  FILLER", "PIC X(88).")[0]);
    ASSERT_GT(filler, 0) << printed(lines);
    EXPECT_EQ(lines[filler + 1], at(12, "COPY UXRRHIOE."));
    EXPECT_GT(positionOf(lines, at(8, "01  QYZMP-PMAP")), positionOf(lines, at(8, "LINKAGE SECTION.")));
    // -1 means absent: the terminal map is in the group but gets no internal definition in the
    // mapping program.
    EXPECT_EQ(positionOf(lines, at(8, "01  QYZMP-TMAP")), -1);
    EXPECT_EQ(linesHolding(lines, "QYZLAYOUT-").size(), 0u);
}

// The prologue names the group, its change, the target, the generation, the options and the
// print maps; the QDB targets add their note.
TEST_F(MappingProgramParts, ThePrologueNamesTheGroupAndItsPrintMaps) {
    // The target's name as the prologue shows it.
    const struct {
        const char* target;
        const char* shown;
    } targets[] = {{"QDBVS", "QDB/VS"}, {"HXBBATCH", "HXBBATCH"}};
    for (const auto& [target, shown] : targets) {
        SCOPED_TRACE(target);
        const bool qdb = std::string(target) == "QDBVS";
        generate(target, R"("genDate": "2026-12-13", "genTime": "08:15:00", )",
                 printMapPmap() + ", " + terminalMapTmap() + ", " + printMap("QMAP", variableField("QVAR", 2, 2, 4)));
        ASSERT_FALSE(severeEnd()) << messages().raw();
        // The member function needs this-> because the local variable of the same name already
        // hides it in its own initializer.
        const Lines program = this->program(qdb ? "PAYGRP" : "PAYGRPP1");
        // The prologue follows the environment division's SPECIAL-NAMES paragraph.
        const long start = positionOf(program, at(8, "SPECIAL-NAMES.")) + 1;
        // A heading that is not found gives -1 + 1 = 0, so a start above 0 proves that it was
        // there. Neither target adds a SPECIAL-NAMES clause here, so no period line comes before
        // the prologue.
        ASSERT_GT(start, 0) << printed(program);
        const Lines lines(program.begin() + start, program.end());
        ASSERT_GT(lines.size(), 10u);
        EXPECT_TRUE(isSeparator(lines[0]));
        EXPECT_EQ(lines[1], comment("C261 PAYGRP"));
        // The change lines are compared by their beginning only, since what follows the number is
        // not fixed by this test.
        EXPECT_EQ(lines[2].rfind(comment("C262"), 0), 0u);
        EXPECT_EQ(lines[3].rfind(comment("C263"), 0), 0u);
        EXPECT_EQ(lines[4], comment(std::string("C123 ") + shown));
        EXPECT_EQ(lines[5], comment("C124 2026-12-13"));
        EXPECT_EQ(lines[6], comment("C125 08:15:00"));
        EXPECT_EQ(lines[7], comment("C126"));
        // The option lines between C126 and this heading are not compared, so the heading is
        // searched for instead of being expected at a fixed index.
        const long maps = positionOf(lines, comment("C310"));
        ASSERT_GT(maps, 7);
        Lines tail = {comment("C311 PMAP"), comment("C311 QMAP")};
        if (qdb) {
            // The first separator of the prologue is reused as the expected one, so every
            // separator in the tail has to be identical to it. The QDB targets have one more,
            // ahead of their note C312.
            tail.push_back(lines[0]);
            tail.push_back(comment("C312"));
        }
        tail.push_back(lines[0]);
        tail.push_back(at(8, "INPUT-OUTPUT SECTION."));
        EXPECT_EQ(Lines(lines.begin() + maps + 1, lines.begin() + maps + 1 + static_cast<long>(tail.size())), tail)
            << printed(lines);
    }
}

// The program takes the group's own name, its generated name under the national-language
// option, whatever group the application defined last names.
TEST_F(MappingProgramParts, TheProgramIsNamedForTheTasksGroup) {
    // These members are defined ahead of the maps and bring in an application whose map group is
    // OTHGRP. The task still names PAYGRP, so a program named from the application's group would
    // show up as another file or in the closing comment.
    const std::string application =
        R"({"process": {"name": "PAYPROC", "procOption": "EXECUTE", "statements": []}}, )"
        R"({"application": {"name": "PAYROLL", "appType": "MAIN", "mapGroupName": "OTHGRP", )"
        R"("mainProcesses": [{"name": "PAYPROC"}]}}, {"mapGroup": {"name": "OTHGRP"}}, )"
        R"({"map": {"name": "OTHMAP", "group": "OTHGRP", "rows": 24, "cols": 80, "devices": ["6812-2"]}}, )";
    // The generated name must equal the plain one for this group, so both settings expect
    // PAYGRP.CBL.
    for (const bool nls : {false, true}) {
        SCOPED_TRACE(nls);
        generate("HXATXMR", nls ? R"("isNLSEnabled": true, )" : "", printMapPmap(), application);
        ASSERT_FALSE(severeEnd()) << messages().raw();
        EXPECT_EQ(files(), Strings{"PAYGRP.CBL"});
        EXPECT_EQ(linesHolding(program("PAYGRP"), "C117"), Strings{comment("C117 PAYGRP")});
    }
}

// Every mapping program declares what it uses, less the run-time copybooks' names and the
// writers not generated yet.
TEST_F(MappingProgramParts, EveryMappingProgramDeclaresWhatItUses) {
    struct Case {
        const char* target;
        std::string options;
    };
    // QDBBMP writes two programs with these options, and both are checked. The maps add a field
    // with default text and one named QYZMSG, so the programs also have to declare what those
    // need.
    const Case cases[] = {{"QDBVS", ""},      {"QDBBMP", kFmw + kSeq}, {"HXABATCH", kSeq + kLsqf}, {"HXBBATCH", ""},
                          {"ZVBATCH", ""},    {"HXATXMR", kSeq},       {"HXBTXMR", kSeq},          {"DKWTXMR", kMf},
                          {"JRW", kSeq},      {"ZVDTL", kSeq},         {"RXMDS", kSeq}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        generate(c.target, c.options,
                 terminalMapTmap() + ", " + printMapPmap(R"(, "text": "HELLO")") + ", " +
                     printMap("MMAP", variableField("QYZMSG", 2, 2, 20)));
        ASSERT_FALSE(severeEnd()) << messages().raw();
        int programs = 0;
        for (const std::string& file : files()) {
            // The length is tested first because size() is unsigned: a name shorter than four
            // characters would wrap around in the subtraction and make substr throw. "PAYGRP.CBL"
            // has ten characters, so its last four start at 6.
            if (file.size() < 4 || file.substr(file.size() - 4) != ".CBL") continue;
            ++programs;
            SCOPED_TRACE(file);
            EXPECT_EQ(unexplainedNames(partNamed(file)), Strings{});
        }
        // Without this count a target that wrote no program at all would pass with nothing
        // checked.
        EXPECT_GT(programs, 0);
    }
}
}  // namespace
