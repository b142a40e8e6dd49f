// The shared control blocks of native files: the block in working storage of a file the program
// opens itself, the block in linkage of a dynamically allocated file, their sizes and field
// alignment per file kind and target, and the files that have none.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "tests/appfiles/file_definitions.h"
#include "workbench/reader/definition_error.h"

using namespace file_definitions;

namespace {
// Each test runs one writer of the generation task, so its whole result can be compared with a
// typed block. A file whose block lies in linkage is expected to give no lines through this entry,
// and the tests reach it through kLinkage.
const ApplWriterRun::Writer kWorkingStorage = [](Task_GenAppl& task) { task.genXCBs_ForWorkStor(); };
const ApplWriterRun::Writer kLinkage = [](Task_GenAppl& task) { task.genXCBs_ForLinkage(); };

// A text alone on its line and its clause at the PICTURE tab stop of the next line.
Lines below(unsigned column, const std::string& text, const std::string& clause) {
    // The clause stands without its name, so whoever scans the lines has to look back one line for
    // it; sizesOf does so when it reports a field.
    return {at(column, text), at(40, clause)};
}

// The requests of the request field, in their order.
const char* const kRequests[] = {"CLOSE",    "DELETE",   "ENDBR", "OPENI", "OPENIO",  "OPENO",  "OPENX", "READ",
                                 "READNEXT", "READPREV", "READU", "START", "REWRITE", "UNLOCK", "WRITE"};

// The block in working storage of file f, typed from the documented layout: a file without
// transaction-monitor I/O, whose offset 52 holds the relative key when `relativeKey`.
Lines workingStorageBlock(const std::string& f, const std::string& method, const std::string& code, bool relativeKey) {
    // This prefix starts the block's names except for QYZXCB-ID, its condition and the fillers.
    const std::string x = "QYZFILEX-" + f;
    // The identifier, name and program take 8 bytes each, so the key offset lies at 24 and the key
    // length at 28. Four one-byte items at 32 to 35 bring the record length to 36, a multiple of
    // 4; without the filler among them it would start at 35.
    Lines lines = Lines{"", separator(), "      * Shared control block of file " + f, separator(),
                        at(8, "01  " + x + "-CONTROL EXTERNAL SYNC."), at(12, "03  " + x + "-COMMON.")} +
                  pic(14, "05  QYZXCB-ID" + gap(13), "PIC X(8).") +
                  pic(16, "88  QYZXCB-ID-EYECATCHER ", "VALUE \"UXRFHXCB\".") + pic(14, "05  " + x + "-NAME   ", "PIC X(8).") +
                  pic(14, "05  " + x + "-PROGRAM ", "PIC X(8).") +
                  Lines{at(14, "05  " + x + "-ATTRIBUTES."), at(16, "10  " + x + "-RECORD-ID.")} +
                  below(18, "15  " + x + "-KEY-OFFSET", "PIC S9(8) COMP.") + below(18, "15  " + x + "-KEYL", "PIC S9(8) COMP.") +
                  below(16, "10  " + x + "-ACC-METH", "PIC X(1).") +
                  below(18, "88  " + x + "-" + method, "VALUE \"" + code + "\".") + pic(16, "10  " + x + "-RECFM ", "PIC X(1).") +
                  Lines{at(18, "88  " + x + "-FIXED VALUE \"F\"."), at(18, "88  " + x + "-VARIABLE VALUE \"V\".")} +
                  pic(16, "10  " + x + "-IOAPI ", "PIC X(1).") +
                  Lines{at(18, "88  " + x + "-COBOL VALUE SPACE."), at(18, "88  " + x + "-EXEC VALUE \"E\"."),
                        at(18, "88  " + x + "-RS VALUE \"A\".")} +
                  pic(16, "10  FILLER" + gap(14), "PIC X(1).") + below(16, "10  " + x + "-LRECL", "PIC S9(8) COMP.") +
                  below(14, "05  " + x + "-OPEN-STATUS", "PIC X(2).") + pic(16, "88  " + x + "-OPEN ", "VALUES ARE") +
                  Lines{at(40, "\"I\" \"IO\" \"O\" \"EX\".")};
    // The open condition above lists I, IO, O and EX but not C, so it holds for a file open in one
    // of four ways and not for a closed one. Each state then gets a condition of its own.
    const std::pair<const char*, const char*> states[] = {
        {"INPUT", "I"}, {"I-O", "IO"}, {"OUTPUT", "O"}, {"EXTEND", "EX"}, {"CLOSED", "C"}};
    // The value becomes a std::string first, because a string literal and a character pointer
    // cannot be joined with +.
    for (const auto& [state, value] : states)
        lines = lines + below(16, "88  " + x + "-" + state, "VALUE \"" + std::string(value) + "\".");
    // The open status ends at 42 and the filler takes it to 44, where the four-byte open id needs
    // to start. The use count at 48 and two single bytes lead to 52. Both forms of the field there
    // take 4 bytes, so the later offsets are the same with and without a relative key: 56, 60 and
    // 78.
    lines = lines + pic(14, "05  FILLER" + gap(16), "PIC X(2).") + Lines{at(12, "03  " + x + "-EXT.")} +
            below(14, "05  " + x + "-OPEN-ID", "PIC S9(9) COMP.") + below(14, "05  " + x + "-USE-COUNT", "PIC S9(4) COMP.") +
            pic(14, "05  FILLER" + gap(16), "PIC X(1).") + below(14, "05  " + x + "-VALIDATE", "PIC X(1).") +
            below(16, "88  " + x + "-VALID", "VALUE \"Y\".") + below(16, "88  " + x + "-NOT-VALID", "VALUE \"N\".") +
            (relativeKey ? below(14, "05  " + x + "-REL-KEY", "PIC 9(9) COMP.")
                         : pic(14, "05  FILLER" + gap(16), "PIC 9(9) COMP.")) +
            below(14, "05  " + x + "-LL", "PIC 9(8) COMP.") + pic(14, "05  " + x + "-CURRENT ", "PIC X(18).") +
            pic(14, "05  " + x + "-REQUEST ", "PIC X(8).");
    // The request field is 8 bytes wide, which READNEXT and READPREV fill exactly. A longer
    // request would need a wider field and would move the return code from offset 86.
    for (const std::string request : kRequests)
        lines = lines + below(16, "88  " + x + "-REQ-" + request, "VALUE \"" + request + "\".");
    // The error condition leaves out 00 and 04, so these two return codes do not count as errors.
    // The code ends at 88, and three two-byte fields close the block at 94, the size expected by
    // the size test.
    return lines + pic(14, "05  " + x + "-RC ", "PIC 9(2).") + below(16, "88  " + x + "-ERR", "VALUES ARE 01 THRU 03") +
           Lines{at(51, "05 THRU 99."), at(14, "05  " + x + "-KIDX-STATUS.")} +
           below(16, "10  " + x + "-KIDX-RC", "PIC S9(4) COMP.") + below(16, "10  " + x + "-KIDX-FUNC", "PIC S9(4) COMP.") +
           below(16, "10  " + x + "-KIDX-FDBK", "PIC S9(4) COMP.");
}

// The storage of the blocks' elementary items, in the order written: a picture of n characters
// or display digits takes n bytes, a binary one 2 bytes up to 4 digits and 4 bytes up to 9, a
// pointer 4 bytes. Each block starts at its 01-level line.
struct BlockSizes {
    // One entry for each 01-level line, so comparing with a single size also shows that exactly
    // one block was written.
    std::vector<unsigned> sizes;
    // The binary fields that do not lie at a multiple of their own size, as "<offset>:<line>".
    std::vector<std::string> misaligned;
};
// Walks the lines once and keeps the running offset in the last entry of sizes. It adds no slack
// bytes, so a binary field that would need SYNC to move it into place is reported as misaligned.
// Group and condition lines have no picture and add nothing.
BlockSizes sizesOf(const Lines& lines) {
    BlockSizes blocks;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // The two blanks after 01 matter: the error condition has a line with VALUES ARE 01 THRU
        // 03, which a search with one blank would take for the start of another block.
        if (line.find(" 01  ") != std::string::npos) {
            blocks.sizes.push_back(0);
            continue;
        }
        // Before the first 01 line there is no offset to add to, and back() on an empty vector is
        // undefined.
        if (blocks.sizes.empty()) continue;
        // The reference lets the additions below change the block's entry directly. It is taken
        // anew for each line because push_back may move the vector's storage.
        unsigned& offset = blocks.sizes.back();
        if (line.find("USAGE IS POINTER.") != std::string::npos) {
            offset += 4;
            continue;
        }
        const std::size_t picture = line.find("PIC ");
        if (picture == std::string::npos) continue;
        // For PIC S9(8) COMP. the conversion starts behind the parenthesis, reads 8 and stops at
        // the closing one. A picture without a count in parentheses would be miscounted, so the
        // lines given here need that form.
        const std::size_t open = line.find('(', picture);
        const unsigned count = static_cast<unsigned>(std::stoul(line.substr(open + 1)));
        // The search also finds COMP-5, so the blocks of DKWTXMR are measured by the same rule.
        if (line.find(" COMP") == std::string::npos) {
            offset += count;
            continue;
        }
        const unsigned bytes = count <= 4 ? 2 : 4;
        // A nine-digit binary field at offset 42 would be reported, since 42 is no multiple of 4.
        // The line before goes into the report because the name may stand there; it exists, as an
        // 01 line has already been passed.
        if (offset % bytes != 0) blocks.misaligned.push_back(std::to_string(offset) + ":" + lines[i - 1] + line);
        offset += bytes;
    }
    return blocks;
}

// A record of file f of the given type, with a text key of `keyBytes` bytes when indexed.
std::string record(const std::string& name, const std::string& type, const std::string& f, unsigned keyBytes = 10) {
    // An indexed CUSTREC gets the key item CUSTRECK, listed before the 300-byte data item
    // CUSTRECD. For the other types keyBytes has no effect.
    const bool indexed = type == "INDEXED";
    return R"({"record": {"name": ")" + name + R"(", "recordType": ")" + type + R"(", "fileName": ")" + f + "\"" +
           (indexed ? R"(, "keyItemName": ")" + name + "K\"" : std::string()) + R"(, "items": [)" +
           (indexed ? item(name + "K", keyBytes) + ", " : std::string()) + item(name + "D", 300) + "]}}";
}

// The cases fill this by position, so a new field belongs at the end, and a case that changes a
// late field has to spell out those before it. Target and kind alone stand for an inquiry on an
// indexed CUSTFILE with a 10-byte key.
struct Situation {
    std::string target;
    std::string fileKind;
    std::string recordType = "INDEXED";
    std::string option = "INQUIRY";
    unsigned keyBytes = 10;
    std::string fileName = "CUSTFILE";
};

// Turns a Situation into a definition and run options and sends them through one of the two
// writers. GoogleTest builds a new fixture for each test, so a setting made on run_ ends with its
// test, while the cases of a loop share one run_.
class FileControlBlocks : public ::testing::Test {
protected:
    ApplRunOptions optionsFor(const Situation& s) {
        ApplRunOptions options;
        options.target = s.target;
        options.controlFields = fileList({{s.fileName, s.fileKind}});
        return options;
    }
    std::string defined(const Situation& s) {
        // The process DOCUST makes the file a used one, which it must be to get a block.
        return members(record("CUSTREC", s.recordType, s.fileName, s.keyBytes), {{"DOCUST", "CUSTREC", s.option}});
    }
    Lines workingStorage(const Situation& s) { return run_.lines(defined(s), kWorkingStorage, optionsFor(s)); }
    Lines linkage(const Situation& s) { return run_.lines(defined(s), kLinkage, optionsFor(s)); }
    // Runs the linkage entry where a severe condition is expected; the messages of the run.
    std::string severeMessages(const Situation& s) {
        return run_.severeMessages(defined(s), kLinkage, optionsFor(s));
    }
    ApplWriterRun run_;
};

// The part has to appear as one unbroken run, so a match also shows that nothing stands between
// its fields.
bool contains(const Lines& lines, const Lines& part) {
    return std::search(lines.begin(), lines.end(), part.begin(), part.end()) != lines.end();
}
}  // namespace

TEST_F(FileControlBlocks, AFileTheProgramOpensItselfHasAnExternalBlockInWorkingStorage) {
    struct Case {
        Situation situation;
        Lines wanted;
    };
    // The first four cases compare the whole block; they differ in the access method condition and
    // in the field at offset 52. The other four expect no lines. In the print file's case a
    // process does use the file, so its name decides and not a lack of use.
    const Case cases[] = {
        {{"HXABATCH", "KIDX"}, workingStorageBlock("CUSTFILE", "KSDS", "K", false)},
        {{"HXABATCH", "KIDX", "RELATIVE", "SCAN"}, workingStorageBlock("CUSTFILE", "RRDS", "R", true)},
        {{"HXABATCH", "KIDX", "SERIAL", "SCAN"}, workingStorageBlock("CUSTFILE", "ESDS", "E", false)},
        {{"ZVBATCH", "BSEQ", "SERIAL", "ADD"}, workingStorageBlock("CUSTFILE", "BSEQ", "Q", false)},
        // On the transaction-monitor targets a KIDX file is allocated dynamically: its block lies in linkage.
        {{"HXATXMR", "KIDX"}, {}},
        {{"HXABATCH", "KIDX-DYNAMIC"}, {}},
        {{"HXABATCH", "KIDX-RTS"}, {}},
        // A file no process uses, and the print file, have none.
        {{"HXABATCH", "KIDX", "INDEXED", "INQUIRY", 10, "QYZPRINT"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation.target + " " + c.situation.fileKind + " " + c.situation.recordType);
        EXPECT_EQ(workingStorage(c.situation), c.wanted);
    }
    // Target and kind are those of the first case, which does get a block. Only the process list
    // is empty here, so the missing use explains the empty result.
    ApplRunOptions unused = optionsFor({"HXABATCH", "KIDX"});
    EXPECT_TRUE(run_.lines(members(record("CUSTREC", "INDEXED", "CUSTFILE"), {}), kWorkingStorage, unused).empty());
}

TEST_F(FileControlBlocks, EveryFormOfABlockKeepsItsSizeAndAlignsItsBinaryFields) {
    struct Case {
        Situation situation;
        bool inLinkage;
        unsigned size;
    };
    // The linkage block stays at 532 bytes over organisations, targets and key lengths, so a field
    // that differs between them has to be balanced by filler. Among these cases only the output
    // spool on HXBTXMR is longer, by 72 bytes: 532 + 72 = 604.
    const Case cases[] = {
        {{"HXABATCH", "KIDX"}, false, 94},
        {{"HXABATCH", "BSEQ", "SERIAL", "ADD"}, false, 94},
        {{"HXATXMR", "KIDX"}, true, 532},
        {{"DKWTXMR", "KIDX", "RELATIVE", "SCAN"}, true, 532},
        {{"HXBTXMR", "KIDX", "SERIAL"}, true, 532},
        {{"HXABATCH", "KIDX-DYNAMIC"}, true, 532},
        {{"HXABATCH", "KIDX-RTS", "RELATIVE", "SCAN"}, true, 532},
        {{"HXABATCH", "SERIAL-RTS", "SERIAL", "ADD"}, true, 532},
        {{"HXATXMR", "TSMAIN", "RELATIVE"}, true, 532},
        {{"HXATXMR", "TSAUX", "SERIAL"}, true, 532},
        {{"HXATXMR", "SPOOL", "SERIAL", "ADD"}, true, 532},
        {{"HXBTXMR", "SPOOL", "SERIAL", "INQUIRY"}, true, 532},
        {{"HXBTXMR", "SPOOL", "SERIAL", "ADD"}, true, 604},
        {{"HXABATCH", "KIDX-DYNAMIC", "INDEXED", "INQUIRY", 256}, true, 532},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation.target + " " + c.situation.fileKind + " " + c.situation.recordType + " " +
                     c.situation.option);
        const BlockSizes blocks = sizesOf(c.inLinkage ? linkage(c.situation) : workingStorage(c.situation));
        EXPECT_EQ(blocks.sizes, std::vector<unsigned>{c.size});
        // Comparing with an empty list, instead of asking whether it is empty, prints the
        // offending offsets and lines on failure.
        EXPECT_EQ(blocks.misaligned, std::vector<std::string>{});
    }
}

TEST_F(FileControlBlocks, ALinkageBlockHoldsTheKeyValueShapedLikeThePrimaryKey) {
    const std::string x = "QYZFILEX-CUSTFILE";
    // A 10-byte key is followed by a filler of 246, and 10 + 246 = 256 is the fixed size of the
    // key area. Unlike the block in working storage, the 01 line carries no EXTERNAL.
    const Lines tenBytes = linkage({"HXABATCH", "KIDX-DYNAMIC"});
    EXPECT_TRUE(contains(tenBytes, Lines{"", separator(), "      * Shared control block of file CUSTFILE", separator(),
                                         at(8, "01  " + x + "-CONTROL SYNC.")}));
    EXPECT_TRUE(contains(tenBytes, Lines{at(14, "05  " + x + "-KEY-VALUE-G."), at(16, "10  " + x + "-KEY-VALUE"),
                                         at(40, "PIC X(10)"), at(40, "USAGE DISPLAY.")} +
                                       pic(14, "05  FILLER" + gap(16), "PIC X(246).")));
    EXPECT_TRUE(contains(tenBytes, below(18, "88  " + x + "-KSDS", "VALUE \"K\".")));
    // A key of the whole 256 bytes leaves no filler.
    const Lines fullArea = linkage({"HXABATCH", "KIDX-DYNAMIC", "INDEXED", "INQUIRY", 256});
    // The 18-byte filler belongs behind the key area. Finding it directly after the 256-byte
    // picture proves that no empty filler was written between them.
    EXPECT_TRUE(contains(fullArea, Lines{at(40, "PIC X(256)"), at(40, "USAGE DISPLAY.")} +
                                       pic(14, "05  FILLER" + gap(16), "PIC X(18).")));
    // Without an indexed organisation the area is one filler.
    EXPECT_TRUE(contains(linkage({"HXABATCH", "KIDX-DYNAMIC", "RELATIVE", "SCAN"}),
                         pic(14, "05  FILLER" + gap(16), "PIC X(3).") + pic(14, "05  FILLER" + gap(16), "PIC X(256).")));
}

TEST_F(FileControlBlocks, TransactionMonitorFilesPlaceTheirHalfwordsByTarget) {
    const std::string x = "QYZFILEX-CUSTFILE";
    // A two-byte filler and a two-byte key length fill the 4 bytes that the block in working
    // storage gives to one S9(8) field, so the fields behind them keep their offsets.
    const Lines keyLength =
        pic(18, "15  FILLER" + gap(12), "PIC S9(4) COMP.") + below(18, "15  " + x + "-KEYL", "PIC S9(4) COMP.");
    const Lines locationIndicator = below(16, "10  " + x + "-QYZLOC-IND", "PIC X(1).");
    const Lines recordLength = below(16, "10  " + x + "-LRECL", "PIC S9(4) COMP.");
    const Lines filler = pic(16, "10  FILLER" + gap(14), "PIC S9(4) COMP.");
    // On this target the filler comes before the record length, on DKWTXMR after it. Either order
    // takes 4 bytes, but the length itself moves by 2. The filler of the key length comes first on
    // both.
    const Lines hxa = linkage({"HXATXMR", "KIDX"});
    EXPECT_TRUE(contains(hxa, keyLength));
    EXPECT_TRUE(contains(hxa, locationIndicator + filler + recordLength));
    EXPECT_TRUE(contains(hxa, below(14, "05  " + x + "-REQID", "PIC S9(4) COMP.")));
    EXPECT_TRUE(contains(hxa, pic(14, "05  " + x + "-ENDBR-SW ", "PIC X(1).")));
    const Lines dkw = linkage({"DKWTXMR", "KIDX"});
    // Turns a closing COMP. into COMP-5. and leaves lines that hold only a name as they are. The
    // size test comes first because size() - 5 would wrap around on a shorter line and make
    // compare throw.
    auto comp5 = [](Lines lines) {
        for (std::string& line : lines)
            if (line.size() > 5 && line.compare(line.size() - 5, 5, "COMP.") == 0) line.insert(line.size() - 1, "-5");
        return lines;
    };
    EXPECT_TRUE(contains(dkw, comp5(keyLength)));
    EXPECT_TRUE(contains(dkw, locationIndicator + comp5(recordLength) + comp5(filler)));
}

TEST_F(FileControlBlocks, SpoolFilesAndQueuesHaveTheirOwnFields) {
    const std::string x = "QYZFILEX-CUSTFILE";
    const Lines outputSpool = linkage({"HXBTXMR", "SPOOL", "SERIAL", "ADD"});
    // These fields are compared with the very end of the block, not just searched for, so a field
    // added behind the last filler fails the test.
    const Lines tail = pic(14, "05  " + x + "-RESERVED1 ", "PIC X(1).") + below(14, "05  " + x + "-RESERVED2", "PIC S9(9) COMP.") +
                       below(14, "05  " + x + "-RESERVED3", "PIC S9(9) COMP.") + pic(14, "05  FILLER" + gap(16), "PIC X(72).");
    // This has to stop the test: with fewer lines than the tail, the iterator below would point
    // before the beginning of the vector.
    ASSERT_GE(outputSpool.size(), tail.size());
    EXPECT_EQ(Lines(outputSpool.end() - static_cast<std::ptrdiff_t>(tail.size()), outputSpool.end()), tail);
    EXPECT_TRUE(contains(outputSpool, pic(14, "05  " + x + "-CLASS ", "PIC X(1).") +
                                          pic(14, "05  FILLER" + gap(25), "PIC X(1).")));
    // The 8-byte token stands directly before the return code group. The queue block below has an
    // 8-byte filler in that place, so the group follows the same width in both.
    EXPECT_TRUE(contains(outputSpool, below(14, "05  " + x + "-TOKEN", "PIC X(8).") +
                                          Lines{at(14, "05  " + x + "-TXMR-RC.")}));
    EXPECT_TRUE(contains(outputSpool, below(18, "88  " + x + "-SPOOL-OUT", "VALUE \"O\".")));
    // The queue's item number is a two-byte field behind a two-byte filler, again 4 bytes
    // together.
    const Lines queue = linkage({"HXATXMR", "TSMAIN", "RELATIVE"});
    EXPECT_TRUE(contains(queue, pic(14, "05  FILLER" + gap(16), "PIC 9(4) COMP.") +
                                    below(14, "05  " + x + "-ITEM", "PIC S9(4) COMP.")));
    EXPECT_TRUE(contains(queue, Lines{at(16, "88  " + x + "-ACTIVE  VALUE X\"00\"."),
                                      at(16, "88  " + x + "-DELETED VALUE X\"01\".")}));
    EXPECT_TRUE(contains(queue, pic(14, "05  FILLER" + gap(16), "PIC X(8).") + Lines{at(14, "05  " + x + "-TXMR-RC.")}));
}

TEST_F(FileControlBlocks, AKeyLongerThanTheKeyAreaEndsTheRunWithoutABlock) {
    // One byte more than the 256 that still fit in the test of the key value.
    const Situation tooLong{"HXABATCH", "KIDX-DYNAMIC", "INDEXED", "INQUIRY", 257};
    run_.taskRun().skipReaderChecks();  // the reader refuses such a key first
    const std::string messages = severeMessages(tooLong);
    EXPECT_NE(messages.find("ZQN0062S"), std::string::npos) << messages;
    EXPECT_NE(messages.find("CUSTFILE"), std::string::npos) << messages;
    EXPECT_NE(messages.find("257"), std::string::npos) << messages;
    // The writer has to find the long key before it writes its first line; a block begun and then
    // abandoned would show up here.
    EXPECT_TRUE(run_.writtenLines().empty());
}

// The definition reader refuses an indexed file without a primary key before the run.
TEST_F(FileControlBlocks, AnIndexedLinkageBlockWithoutAPrimaryKeyIsRefused) {
    const std::string records = R"({"record": {"name": "ACCTREC", "recordType": "INDEXED", "fileName": "ACCTFILE", )"
                                R"("items": [)" + item("ACCTDATA", 100) + R"(]}})";
    // The record is typed by hand because record() gives every indexed record a key item. The
    // reader checks stay on in this test, as the exception has to come from them.
    ApplRunOptions options;
    options.controlFields = fileList({{"ACCTFILE", "KIDX-DYNAMIC"}});
    EXPECT_THROW(run_.run(members(records, {{"GETACCT", "ACCTREC"}}), kLinkage, options), DefinitionError);
}
