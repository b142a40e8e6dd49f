// The open sections of native files: the sections each file gets by its use, the open section
// joining the shared block, checking the open mode and opening, the XCB section of dynamically
// allocated files, the mode sections by I/O form and target, the key reset and the midrange
// destination change with its check of the destination.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "appfiles/native_open.h"
#include "driver/tasks.h"
#include "model/files.h"
#include "tests/appfiles/file_definitions.h"

using namespace file_definitions;

namespace {
// The two writers differ in reach: this one has the task write the open sections of its files,
// while kKeyReset ignores the task and calls genOpenKeyInit straight on the file found under the
// name CUSTFILE. That lookup is dereferenced at once, so kKeyReset has to run while such a file is
// defined; written() lists CUSTFILE in each run for that reason.
const ApplWriterRun::Writer kOpenSections = [](Task_GenAppl& task) { task.genNative_Open(); };
const ApplWriterRun::Writer kKeyReset = [](Task_GenAppl&) { genOpenKeyInit(*Gex_File::find("CUSTFILE")); };

// The lines of a generated part, each the column its text starts in and the text.
struct Line {
    // Counted from 1 as on a COBOL source line, so text at column 8 has seven characters before
    // it.
    unsigned column;
    std::string text;
};
// Expected code is given as column and text because the tests compare whole lines: a statement
// that is right but indented by one column more or less fails.
Lines lines(std::initializer_list<Line> entries) {
    Lines result;
    for (const Line& entry : entries) result.push_back(at(entry.column, entry.text));
    return result;
}

// A section's head with its comment and its exit paragraph around the body.
Lines section(const std::string& name, const std::string& comment, const Lines& body) {
    // Four lines come before the body (three of comment, then the head) and three after it (exit
    // paragraph, EXIT and a blank line). sectionOf() and the fixed offsets in the tests below
    // count on these numbers, so a change of the frame has to be made in all of them.
    return Lines{separator(), "      * " + comment, separator(), at(8, name + " SECTION.")} + body +
           Lines{at(8, name + "-X."), at(12, "EXIT."), ""};
}

// The names of the sections in the lines, in order.
std::vector<std::string> sectionNames(const Lines& written) {
    std::vector<std::string> names;
    const std::string suffix = " SECTION.";
    // Cuts off the seven leading characters and the nine of the suffix. For QYZOPEN-CUSTFILE the
    // line has 7 + 16 + 9 = 32 characters, and substr(7, 16) leaves the bare name. A line no
    // longer than the suffix is passed over first, so the subtraction in compare() can't wrap
    // around.
    for (const std::string& line : written)
        if (line.size() > suffix.size() && line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(line.substr(7, line.size() - 7 - suffix.size()));
    return names;
}

// The lines of the section of that name, with its head and exit; empty when it is not there.
Lines sectionOf(const Lines& written, const std::string& name) {
    const auto start = std::find(written.begin(), written.end(), at(8, name + " SECTION."));
    // The search starts at the head, so a section that isn't there gives the end for both
    // iterators.
    const auto exit = std::find(start, written.end(), at(8, name + "-X."));
    // Makes sure that three lines stand before the head and three from the exit label on, which
    // keeps start - 3 and exit + 3 inside the vector. A cut-off section therefore comes back
    // empty, like a missing one.
    if (start == written.end() || written.end() - exit < 3 || start - written.begin() < 3) return {};
    return Lines(start - 3, exit + 3);
}

// A record of CUSTFILE of the given type; an indexed one has a key of the given data type.
std::string customerRecord(const std::string& type, const std::string& keyType = "CHA") {
    // Only an indexed record gets the six-character key item and names it as its key; for SERIAL
    // and RELATIVE the keyType argument has no effect.
    const bool indexed = type == "INDEXED";
    return R"({"record": {"name": "CUSTREC", "recordType": ")" + type + R"(", "fileName": "CUSTFILE")" +
           (indexed ? R"(, "keyItemName": "CUSTKEY")" : "") + R"(, "items": [)" +
           (indexed ? item("CUSTKEY", 6, keyType) + ", " : std::string()) + item("CUSTDATA", 40) + "]}}";
}

// The cases fill this by position, so the order of the fields matters, and a case that needs
// `more` has to spell out the key type before it, even when that is the default CHA.
struct Situation {
    std::string target;
    std::string fileKind;
    std::string recordType;
    std::vector<std::string> options;  // one process of each option on CUSTREC
    std::string keyType = "CHA";
    // Pasted as it stands behind the file list in the JSON text, so a value that isn't empty must
    // begin with a comma.
    std::string more = std::string();  // further Control fields
};

class NativeOpen : public ::testing::Test {
protected:
    // Defines the record with one process per option and returns what the writer generates for
    // them. The tests with tables call this many times on the same run_, so what a case expects
    // must follow from its own situation alone.
    Lines written(const Situation& s, const ApplWriterRun::Writer& writer = kOpenSections) {
        std::vector<Reader> readers;
        // The option becomes part of the process name, SCAN giving PSCAN, so listing an option
        // twice would define two processes of one name. An empty list leaves the file without a
        // process.
        for (const std::string& option : s.options) readers.push_back({"P" + option, "CUSTREC", option});
        ApplRunOptions options;
        options.target = s.target;
        options.controlFields = fileList({{"CUSTFILE", s.fileKind}}) + s.more;
        return run_.lines(members(customerRecord(s.recordType, s.keyType), readers), writer, options);
    }
    ApplWriterRun run_;
};
}  // namespace

// Checks only which sections are written and in what order; their text is the matter of the later
// tests. One INQUIRY process gives the input section, and adding an UPDATE process puts the I-O
// section in its place instead of beside it. A serial file with SCAN and ADD does get two mode
// sections, one for input and one for output.
TEST_F(NativeOpen, EachFileGetsTheSectionsItsUseNeeds) {
    struct Case {
        Situation situation;
        std::vector<std::string> sections;
    };
    const Case cases[] = {
        {{"HXABATCH", "KIDX", "INDEXED", {"INQUIRY"}}, {"QYZOPEN-CUSTFILE", "QYZOPENI-CUSTFILE"}},
        {{"HXABATCH", "KIDX", "INDEXED", {"INQUIRY", "UPDATE"}}, {"QYZOPEN-CUSTFILE", "QYZOPENIO-CUSTFILE"}},
        {{"HXATXMR", "KIDX", "INDEXED", {"INQUIRY"}}, {"QYZOPEN-CUSTFILE", "QYZOPENXCB-CUSTFILE", "QYZOPENI-CUSTFILE"}},
        {{"HXABATCH", "BSEQ", "SERIAL", {"SCAN", "ADD"}},
         {"QYZOPEN-CUSTFILE", "QYZOPENI-CUSTFILE", "QYZOPENO-CUSTFILE"}},
        {{"HXABATCH", "BSEQ", "SERIAL", {"ADD"}}, {"QYZOPEN-CUSTFILE", "QYZOPENO-CUSTFILE"}},
        {{"HXABATCH", "SERIAL-RTS", "SERIAL", {"SCAN"}},
         {"QYZOPEN-CUSTFILE", "QYZOPENXCB-CUSTFILE", "QYZOPENI-CUSTFILE"}},
        {{"HXABATCH", "KIDX-RTS", "RELATIVE", {"DELETE"}},
         {"QYZOPEN-CUSTFILE", "QYZOPENXCB-CUSTFILE", "QYZOPENIO-CUSTFILE"}},
        // Queues, spool files and files no process uses have none here.
        {{"HXATXMR", "TSMAIN", "SERIAL", {"ADD"}}, {}},
        {{"HXATXMR", "SPOOL", "SERIAL", {"ADD"}}, {}},
        {{"HXABATCH", "KIDX", "INDEXED", {}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation.target + " " + c.situation.fileKind + " " + c.situation.recordType);
        // The vectors are compared whole, so a surplus section fails as well as a missing one, and
        // the XCB section has to stand between the open section and the mode sections.
        EXPECT_EQ(sectionNames(written(c.situation)), c.sections);
    }
}

TEST_F(NativeOpen, AFileInWorkingStorageSetsUpItsBlockAndOpensForInput) {
    // x is the prefix of the fields in the shared block and fcb that of the file's own control
    // block. Much of the generated code copies between the two, so mixing them up in an
    // expectation turns the direction of a MOVE around.
    const std::string x = "QYZFILEX-CUSTFILE";
    const std::string fcb = "QYZFILE-CUSTFILE";
    // The second IF also serves a file that is already open. With shared open id 3, use count 1
    // and an own open id of 2, the ids differ, so QYZOPENI is performed; it finds the file not
    // closed and only copies the status. The count then becomes 2 and the own id 3, so the next
    // pass skips the block.
    const Lines open = section(
        "QYZOPEN-CUSTFILE", "Open file CUSTFILE",
        lines({{12, "IF " + x + "-NAME NOT ="},
               {14, fcb + "-NAME"},
               {14, "MOVE " + fcb + "-COMMON"},
               {16, "TO " + x + "-COMMON"},
               {14, "SET QYZXCB-ID-EYECATCHER"},
               {16, "OF " + x + "-COMMON TO TRUE"},
               {14, "MOVE 0 TO " + x + "-OPEN-ID"},
               {12, "END-IF"},
               {12, "IF " + x + "-CLOSED"},
               {14, "OR " + x + "-OPEN-ID NOT ="},
               {14, fcb + "-OPEN-ID"},
               {14, "PERFORM QYZOPENI-CUSTFILE"},
               {14, "COMPUTE " + x + "-USE-COUNT"},
               {20, "= " + x + "-USE-COUNT + 1"},
               {14, "MOVE " + x + "-OPEN-ID"},
               {16, "TO " + fcb + "-OPEN-ID"},
               {12, "END-IF."}}));
    // Return code 05 counts as success beside zero: in COBOL it reports an open that worked
    // although an optional file was not present. Any other code goes to the run-time service, and
    // the program ends only if that asks for it. The use count is zeroed here and raised by the
    // caller, so a fresh open ends at 1. The last target stands in column 15, where the I-O
    // section has it in column 14.
    const Lines openInput = section(
        "QYZOPENI-CUSTFILE", "Open file CUSTFILE for input",
        lines({{12, "IF " + x + "-CLOSED"},
               {14, "SET " + x + "-REQ-OPENI TO TRUE"},
               {14, "OPEN INPUT " + fcb},
               {14, "IF " + x + "-RC = ZEROES"},
               {16, "OR " + x + "-RC = 05"},
               {16, "MOVE ZEROES TO QYZRT8"},
               {16, "MOVE ZEROES TO QYZSTA-CUSTFILE-RC"},
               {16, "SET " + x + "-INPUT TO TRUE"},
               {14, "ELSE"},
               {16, "MOVE QYZRTS-FILE TO QYZRTS-SVCS-NUM"},
               {16, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"},
               {38, "QYZRTS-REQUEST-BLOCK"},
               {38, x + "-CONTROL"},
               {38, fcb + "-CONTROL"},
               {16, "IF QYZRTS-TERMINATE"},
               {18, "GO TO QYZTERMINATE"},
               {16, "END-IF"},
               {14, "END-IF"},
               {14, "MOVE ZEROES TO " + x + "-USE-COUNT"},
               {12, "END-IF"},
               {12, "MOVE " + x + "-OPEN-STATUS TO"},
               {15, fcb + "-OPEN-STATUS."}}));
    // Comparing the entire output also proves that no XCB section and no other mode section is
    // written for this file.
    EXPECT_EQ(written({"HXABATCH", "KIDX", "INDEXED", {"INQUIRY"}}), open + openInput);
}

TEST_F(NativeOpen, AKeyedFileUsedForUpdateIsReopenedForInputAndOutput) {
    const std::string x = "QYZFILEX-CUSTFILE";
    // A file open for input only must be closed before it can be opened for I-O, hence the hard
    // close first, with its check for termination before anything else is touched. The open id
    // goes down by one between the close and the new open. The last line belongs to the ordinary
    // test for a closed file and is there to pin the place: the reopening has to come directly
    // before it.
    const Lines reopen = lines({{12, "IF " + x + "-INPUT"},
                                {14, "PERFORM QYZCLOSE-CUSTFILE-HARD"},
                                {14, "IF QYZRTS-TERMINATE"},
                                {16, "GO TO QYZTERMINATE"},
                                {14, "END-IF"},
                                {14, "COMPUTE " + x + "-OPEN-ID"},
                                {20, "= " + x + "-OPEN-ID - 1"},
                                {14, "PERFORM QYZOPENIO-CUSTFILE"},
                                {14, "COMPUTE " + x + "-USE-COUNT"},
                                {20, "= " + x + "-USE-COUNT + 1"},
                                {12, "END-IF"},
                                {12, "IF " + x + "-CLOSED"}});
    const Lines open = sectionOf(written({"HXABATCH", "KIDX", "RELATIVE", {"REPLACE"}}), "QYZOPEN-CUSTFILE");
    // A missing section comes back from sectionOf() as an empty vector; the search then returns
    // its end, and the expectation fails as it should.
    EXPECT_NE(std::search(open.begin(), open.end(), reopen.begin(), reopen.end()), open.end());
    const Lines openIO = sectionOf(written({"HXABATCH", "KIDX", "RELATIVE", {"REPLACE"}}), "QYZOPENIO-CUSTFILE");
    // The relative key must be set before the OPEN, and here it starts at +1; the KIDX-RTS file in
    // the mode test below starts at zero.
    const Lines head = lines({{12, "IF " + x + "-CLOSED"},
                              {14, "SET " + x + "-REQ-OPENIO TO TRUE"},
                              {14, "MOVE +1 TO " + x + "-REL-KEY"},
                              {14, "OPEN I-O QYZFILE-CUSTFILE"}});
    EXPECT_NE(std::search(openIO.begin(), openIO.end(), head.begin(), head.end()), openIO.end());
    // The last three lines are the exit paragraph, so the range from five to three before the end
    // is the close of the body, where the status is copied whether or not the file was opened just
    // now.
    EXPECT_EQ(Lines(openIO.end() - 5, openIO.end() - 3),
              lines({{12, "MOVE " + x + "-OPEN-STATUS TO"}, {14, "QYZFILE-CUSTFILE-OPEN-STATUS."}}));
}

// An ADD process on an indexed file leads to the I-O section here, not to one for output.
TEST_F(NativeOpen, ATransactionMonitorFileJoinsItsBlockThroughTheXcbService) {
    const std::string x = "QYZFILEX-CUSTFILE";
    const std::string fcb = "QYZFILE-CUSTFILE";
    const Lines written_ = written({"HXATXMR", "KIDX", "INDEXED", {"ADD"}});
    // Three steps in a fixed order. First the XCB section is performed if there is no FIB pointer
    // or the shared block isn't valid, since the later steps read that block. Next, a changed
    // destination or a close request of "Y" closes the old file softly if it is open and fetches
    // the block again. Last, a closed file or a different open id leads to the open. An error from
    // either XCB call leaves the section at once, so nothing is opened on a block that was not
    // obtained.
    const Lines open = section(
        "QYZOPEN-CUSTFILE", "Open file CUSTFILE",
        lines({{12, "IF " + fcb + "-FIB-PTR = NULL"},
               {15, "OR " + x + "-NOT-VALID"},
               {14, "PERFORM QYZOPENXCB-CUSTFILE"},
               {14, "IF QYZSTA-CUSTFILE-ERR"},
               {16, "GO TO QYZOPEN-CUSTFILE-X"},
               {14, "END-IF"},
               {12, "END-IF"},
               {12, "IF " + fcb + "-QYZDEST-FLD NOT ="},
               {14, x + "-QYZDEST"},
               {14, "OR " + fcb + "-CLOSE-DEST = \"Y\""},
               {14, "MOVE \"N\" TO " + fcb + "-CLOSE-DEST"},
               {14, "IF " + x + "-OPEN"},
               {16, "MOVE " + x + "-OPEN-STATUS TO"},
               {21, fcb + "-OPEN-STATUS"},
               {16, "MOVE ZEROS TO " + x + "-USE-COUNT"},
               {16, "MOVE " + x + "-OPEN-ID TO"},
               {21, fcb + "-OPEN-ID"},
               {16, "PERFORM QYZCLOSE-CUSTFILE-SOFT"},
               {14, "END-IF"},
               {14, "PERFORM QYZOPENXCB-CUSTFILE"},
               {14, "IF QYZSTA-CUSTFILE-ERR"},
               {16, "GO TO QYZOPEN-CUSTFILE-X"},
               {14, "END-IF"},
               {12, "END-IF"},
               {12, "IF " + x + "-CLOSED"},
               {14, "OR " + x + "-OPEN-ID NOT ="},
               {14, fcb + "-OPEN-ID"},
               {14, "MOVE " + fcb + "-QYZDEST-FLD"},
               {16, "TO " + x + "-QYZDEST"},
               {14, "PERFORM QYZOPENIO-CUSTFILE"},
               {14, "COMPUTE " + x + "-USE-COUNT"},
               {20, "= " + x + "-USE-COUNT + 1"},
               {14, "MOVE " + x + "-OPEN-ID"},
               {16, "TO " + fcb + "-OPEN-ID"},
               {12, "END-IF."}}));
    // The addresses are set only when the service returned a FIB.
    const Lines openXcb = section("QYZOPENXCB-CUSTFILE", "Shared control block of file CUSTFILE",
                                  lines({{12, "SET QYZSTA-CUSTFILE-OK TO TRUE"},
                                         {12, "MOVE QYZRTS-HANDLE-XCB TO QYZRTS-SVCS-NUM"},
                                         {12, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"},
                                         {34, "QYZRTS-REQUEST-BLOCK"},
                                         {34, fcb + "-CONTROL"},
                                         {12, "IF QYZRTS-TERMINATE AND QYZCTL-NOT-IN-QYZTERMINATE"},
                                         {14, "GO TO QYZTERMINATE"},
                                         {12, "ELSE"},
                                         {14, "IF " + fcb + "-FIB-PTR NOT = NULL"},
                                         {16, "SET ADDRESS OF QYZFILEI-CUSTFILE-CONTROL"},
                                         {18, "TO " + fcb + "-FIB-PTR"},
                                         {16, "SET ADDRESS OF " + x + "-CONTROL"},
                                         {18, "TO QYZFILEI-CUSTFILE-XCB-PTR"},
                                         {14, "END-IF"},
                                         {12, "END-IF."}}));
    // Unlike the batch form, this has no OPEN statement and no test of a return code: the section
    // resets the key and sets the I-O state itself. The guard for a closed file keeps the key and
    // use count of a file that is already open.
    const Lines openIO = section("QYZOPENIO-CUSTFILE", "Open file CUSTFILE for input and output",
                                 lines({{12, "IF " + x + "-CLOSED"},
                                        {14, "SET " + x + "-REQ-OPENIO TO TRUE"},
                                        {14, "MOVE LOW-VALUES"},
                                        {16, "TO " + x + "-KEY-VALUE-G"},
                                        {14, "SET " + x + "-I-O TO TRUE"},
                                        {14, "MOVE ZEROES TO " + x + "-USE-COUNT"},
                                        {12, "END-IF"},
                                        {12, "MOVE " + x + "-OPEN-STATUS TO"},
                                        {14, fcb + "-OPEN-STATUS."}}));
    EXPECT_EQ(written_, open + openXcb + openIO);
}

// The same kind of file as in the test before, now with a file link that gives a location. Only
// the places that change are looked for, each with a neighbouring line that fixes where it stands.
TEST_F(NativeOpen, ALocationMakesTheSectionsFollowItOnTransactionMonitorFiles) {
    const std::string remote = R"(, "fileLinks": [{"fileName": "CUSTFILE", "linkage": 2, "location": 2, "convTableName": ""}])";
    const Lines all = written({"HXATXMR", "KIDX", "INDEXED", {"INQUIRY"}, "CHA", remote});
    // The location becomes one more reason to leave the old file, tested after the destination and
    // the close request.
    const Lines changed = lines({{14, "OR QYZFILE-CUSTFILE-CLOSE-DEST = \"Y\""},
                                 {14, "OR QYZFILE-CUSTFILE-QYZLOC-FLD NOT ="},
                                 {14, "QYZFILEX-CUSTFILE-QYZLOC"}});
    // Once the file is to be opened, the location is copied to the shared block ahead of the
    // destination, so that the next comparison finds them equal.
    const Lines taken = lines({{14, "QYZFILE-CUSTFILE-OPEN-ID"},
                               {14, "MOVE QYZFILE-CUSTFILE-QYZLOC-FLD"},
                               {16, "TO QYZFILEX-CUSTFILE-QYZLOC"},
                               {14, "MOVE QYZFILE-CUSTFILE-QYZDEST-FLD"}});
    // The location must be in the file's control block before the service is requested, because
    // that block is what the call passes on.
    const Lines service = lines({{12, "SET QYZSTA-CUSTFILE-OK TO TRUE"},
                                 {12, "MOVE QYZLOC"},
                                 {14, "TO QYZFILE-CUSTFILE-QYZLOC"},
                                 {12, "MOVE QYZRTS-HANDLE-XCB TO QYZRTS-SVCS-NUM"}});
    // The second line of each part is the one that names the location, which makes it the best
    // label for a failure.
    for (const Lines* part : {&changed, &taken, &service})
        EXPECT_NE(std::search(all.begin(), all.end(), part->begin(), part->end()), all.end()) << (*part)[1];
}

TEST_F(NativeOpen, TheModeSectionsOpenByTheFilesIOForm) {
    struct Case {
        Situation situation;
        std::string section;
        Lines open;  // from the request to the end of the open
    };
    const std::string x = "QYZFILEX-CUSTFILE";
    // The rows set three ways of opening side by side: batch files use a COBOL OPEN, the
    // transaction-monitor file only sets its state, and the RTS files call the service. For the
    // serial RTS file the call also passes the record CUSTREC, qualified by its group. Each row
    // stops at the last line that tells its form apart, so the lines after it aren't checked here.
    const Case cases[] = {
        // Output to a serial KIDX file goes to its end.
        {{"HXABATCH", "KIDX", "SERIAL", {"ADD"}}, "QYZOPENO-CUSTFILE",
         lines({{14, "SET " + x + "-REQ-OPENX TO TRUE"}, {14, "OPEN EXTEND QYZFILE-CUSTFILE"}})},
        {{"HXABATCH", "BSEQ", "SERIAL", {"ADD"}}, "QYZOPENO-CUSTFILE",
         lines({{14, "SET " + x + "-REQ-OPENO TO TRUE"}, {14, "OPEN OUTPUT QYZFILE-CUSTFILE"}})},
        // The relative key of a serial transaction-monitor file starts at zero, before the request.
        {{"HXATXMR", "KIDX", "SERIAL", {"ADD"}}, "QYZOPENO-CUSTFILE",
         lines({{14, "MOVE ZEROES"}, {16, "TO " + x + "-REL-KEY"}, {14, "SET " + x + "-REQ-OPENX TO TRUE"},
                {14, "SET " + x + "-EXTEND TO TRUE"}})},
        {{"HXABATCH", "SERIAL-RTS", "SERIAL", {"SCAN"}}, "QYZOPENI-CUSTFILE",
         lines({{14, "SET " + x + "-REQ-OPENI TO TRUE"},
                {14, "MOVE QYZRTS-FILE-OPEN TO QYZRTS-SVCS-NUM"},
                {14, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"},
                {36, "QYZRTS-REQUEST-BLOCK"},
                {36, "QYZFILE-CUSTFILE-CONTROL"},
                {36, "CUSTREC"},
                {36, "OF QYZRCD-CUSTREC-GP"},
                {14, "IF QYZRTS-TERMINATE"},
                {16, "GO TO QYZTERMINATE"},
                {14, "END-IF"}})},
        {{"HXABATCH", "KIDX-RTS", "RELATIVE", {"REPLACE"}}, "QYZOPENIO-CUSTFILE",
         lines({{14, "SET " + x + "-REQ-OPENIO TO TRUE"},
                {14, "MOVE ZEROES"},
                {16, "TO " + x + "-REL-KEY"},
                {14, "MOVE QYZRTS-KIDX-OPEN TO QYZRTS-SVCS-NUM"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation.fileKind + " " + c.situation.recordType + " " + c.section);
        const Lines found = sectionOf(written(c.situation), c.section);
        // The 5 stands for three comment lines, the head and the IF. A missing section is empty
        // and stops the test here, before found[4] and the range below would reach past its end.
        ASSERT_GE(found.size(), 5u + c.open.size());
        EXPECT_EQ(found[4], at(12, "IF " + x + "-CLOSED"));
        EXPECT_EQ(Lines(found.begin() + 5, found.begin() + 5 + static_cast<std::ptrdiff_t>(c.open.size())), c.open);
    }
}

// Runs the key reset alone, without a section around it, so each row holds the complete output and
// an empty list means that nothing at all may be written.
TEST_F(NativeOpen, TheKeyResetFollowsTheKeyAndTheOrganisation) {
    struct Case {
        Situation situation;
        Lines wanted;
    };
    const std::string x = "QYZFILEX-CUSTFILE";
    // With this vendor a KIDX-DYNAMIC file clears a second field, REL-KEY-EXT, after the relative
    // key; the KIDX-RTS row has the same setting and must not.
    const std::string vendor = R"(, "cobolVendor": "VND")";
    // For relative files the kind decides the start value: +1 for plain KIDX, zero for
    // KIDX-DYNAMIC and KIDX-RTS. For indexed ones the key's data type decides: a packed key is
    // computed to zero in KEY-VALUE itself, while NUM moves zeroes and HEX low values to
    // KEY-VALUE-G.
    const Case cases[] = {
        {{"HXABATCH", "KIDX", "RELATIVE", {"SCAN"}}, lines({{14, "MOVE +1 TO " + x + "-REL-KEY"}})},
        {{"HXABATCH", "KIDX-DYNAMIC", "RELATIVE", {"SCAN"}}, lines({{14, "MOVE ZEROES"}, {16, "TO " + x + "-REL-KEY"}})},
        {{"HXABATCH", "KIDX-DYNAMIC", "RELATIVE", {"SCAN"}, "CHA", vendor},
         lines({{14, "MOVE ZEROES"}, {16, "TO " + x + "-REL-KEY"}, {14, "MOVE ZEROES"}, {16, "TO " + x + "-REL-KEY-EXT"}})},
        {{"HXABATCH", "KIDX-RTS", "RELATIVE", {"SCAN"}, "CHA", vendor},
         lines({{14, "MOVE ZEROES"}, {16, "TO " + x + "-REL-KEY"}})},
        {{"HXATXMR", "KIDX", "SERIAL", {"SCAN"}}, lines({{14, "MOVE ZEROES"}, {16, "TO " + x + "-REL-KEY"}})},
        {{"HXATXMR", "KIDX", "INDEXED", {"INQUIRY"}, "PACK"},
         lines({{14, "COMPUTE " + x + "-KEY-VALUE ="}, {16, "ZEROES"}, {14, "END-COMPUTE"}})},
        {{"HXABATCH", "KIDX-DYNAMIC", "INDEXED", {"INQUIRY"}, "NUM"},
         lines({{14, "MOVE ZEROES"}, {16, "TO " + x + "-KEY-VALUE-G"}})},
        {{"HXABATCH", "KIDX-RTS", "INDEXED", {"INQUIRY"}, "HEX"},
         lines({{14, "MOVE LOW-VALUES"}, {16, "TO " + x + "-KEY-VALUE-G"}})},
        // An indexed file in working storage and a serial file without transaction-monitor I/O keep theirs.
        {{"HXABATCH", "KIDX", "INDEXED", {"INQUIRY"}}, {}},
        {{"HXABATCH", "KIDX", "SERIAL", {"SCAN"}}, {}},
    };
    for (const Case& c : cases) {
        // Key type and further fields are part of the trace because two KIDX-DYNAMIC rows differ
        // in nothing but the vendor setting.
        SCOPED_TRACE(c.situation.target + " " + c.situation.fileKind + " " + c.situation.recordType + " " +
                     c.situation.keyType + c.situation.more);
        EXPECT_EQ(written(c.situation, kKeyReset), c.wanted);
    }
}

// There is no shared block on this target, so open state, mode and destination are all fields of
// the file's own control block, and no QYZFILEX name may turn up in the expected text.
TEST_F(NativeOpen, OnTheMidrangeTargetTheFcbHoldsTheStateAndADestinationIsChecked) {
    const std::string fcb = "QYZFILE-CUSTFILE";
    // SCAN and ADD together make the open section choose its mode at run time from QYZRTS-PRC-OPT:
    // a file still open in the other mode is closed hard first, and the closed file is then opened
    // for input or output.
    const Lines all = written({"RXMDS", "BSEQ", "SERIAL", {"SCAN", "ADD"}});
    // The check turns the 41 permitted characters into "A" and one "/" too. MYLIB/CUST becomes
    // AAAAAAAAAA and passes. A second slash stays and fails the alphabetic test; so does a space
    // inside, as MY CUST becomes AA/AAAA, though trailing spaces pass. Characters 34 to 65 must be
    // blank. A refused name leaves before CLOSE-DEST is set to "N", so the next open checks again.
    // The check overwrites CL-CMD-NEWFILE, which is why the destination is moved there once more
    // before the command runs.
    const Lines open = section(
        "QYZOPEN-CUSTFILE", "Open file CUSTFILE",
        lines({{12, "IF (QYZRTS-PRC-OPT = \"SCAN\""},
               {14, "AND (" + fcb + "-OUTPUT"},
               {14, "OR " + fcb + "-EXTEND))"},
               {14, "OR (QYZRTS-PRC-OPT = \"ADD\""},
               {14, "AND " + fcb + "-INPUT)"},
               {14, "PERFORM QYZCLOSE-CUSTFILE-HARD"},
               {14, "IF QYZRTS-TERMINATE"},
               {16, "GO TO QYZTERMINATE"},
               {14, "END-IF"},
               {12, "END-IF"},
               {12, "IF " + fcb + "-CLOSE-DEST IS EQUAL TO \"Y\""},
               {14, "IF " + fcb + "-OPEN"},
               {16, "PERFORM QYZCLOSE-CUSTFILE-HARD"},
               {14, "END-IF"},
               // Only a qualified file name that fits the command's field reaches the command.
               {14, "MOVE " + fcb + "-QYZDEST TO CL-CMD-NEWFILE"},
               {14, "INSPECT CL-CMD-NEWFILE CONVERTING"},
               {16, "\"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789$#@_.\""},
               {16, "TO \"" + std::string(41, 'A') + "\""},
               {14, "INSPECT CL-CMD-NEWFILE REPLACING FIRST \"/\" BY \"A\""},
               {14, "INSPECT CL-CMD-NEWFILE REPLACING ALL \" A\" BY \"/A\""},
               {14, "IF " + fcb + "-QYZDEST (34:32) NOT = SPACES"},
               {16, "OR CL-CMD-NEWFILE = SPACES"},
               {16, "OR CL-CMD-NEWFILE IS NOT ALPHABETIC-UPPER"},
               {16, "SET QYZSTA-CUSTFILE-FNA TO TRUE"},
               {16, "GO TO QYZOPEN-CUSTFILE-X"},
               {14, "END-IF"},
               {14, "MOVE \"N\" TO " + fcb + "-CLOSE-DEST"},
               {14, "MOVE \"N\" TO " + fcb + "-DEST-DIFF"},
               {14, "MOVE " + fcb + "-QYZDEST"},
               {19, "TO " + fcb + "-QYZDEST-FLD"},
               {14, "MOVE " + fcb + "-NAME TO CL-CMD-OLDFILE"},
               {14, "MOVE " + fcb + "-QYZDEST TO CL-CMD-NEWFILE"},
               {14, "CALL \"RXMRUNC\" USING CL-CMD-DATA CL-CMD-LENGTH"},
               {14, "END-IF"},
               {12, "IF " + fcb + "-CLOSED"},
               {14, "IF QYZRTS-PRC-OPT = \"SCAN\""},
               {16, "PERFORM QYZOPENI-CUSTFILE"},
               {14, "ELSE"},
               {16, "PERFORM QYZOPENO-CUSTFILE"},
               {14, "END-IF"},
               {12, "END-IF."}}));
    // With the state kept in the file's own block, the section has no use count to clear and no
    // status to copy at its end, so the period falls on the outer END-IF. The service called on
    // failure is JXVRSVCS here instead of UXRRSVCS.
    const Lines openOutput = section("QYZOPENO-CUSTFILE", "Open file CUSTFILE for output",
                                     lines({{12, "IF " + fcb + "-CLOSED"},
                                            {14, "SET " + fcb + "-REQ-OPENO TO TRUE"},
                                            {14, "OPEN OUTPUT " + fcb},
                                            {14, "IF " + fcb + "-RC = ZEROES"},
                                            {16, "OR " + fcb + "-RC = 05"},
                                            {16, "MOVE ZEROES TO QYZRT8"},
                                            {16, "MOVE ZEROES TO QYZSTA-CUSTFILE-RC"},
                                            {16, "SET " + fcb + "-OUTPUT TO TRUE"},
                                            {14, "ELSE"},
                                            {16, "MOVE QYZRTS-FILE TO QYZRTS-SVCS-NUM"},
                                            {16, "CALL \"JXVRSVCS\" USING QYZRTS-CONTROL-BLOCK"},
                                            {38, "QYZRTS-REQUEST-BLOCK"},
                                            {38, fcb + "-CONTROL"},
                                            {16, "IF QYZRTS-TERMINATE"},
                                            {18, "GO TO QYZTERMINATE"},
                                            {16, "END-IF"},
                                            {14, "END-IF"},
                                            {12, "END-IF."}}));
    EXPECT_EQ(sectionOf(all, "QYZOPEN-CUSTFILE"), open);
    EXPECT_EQ(sectionOf(all, "QYZOPENO-CUSTFILE"), openOutput);
    // The input section is checked by its presence and place only; the two comparisons above cover
    // the text of the others.
    EXPECT_EQ(sectionNames(all), (std::vector<std::string>{"QYZOPEN-CUSTFILE", "QYZOPENI-CUSTFILE", "QYZOPENO-CUSTFILE"}));
}
