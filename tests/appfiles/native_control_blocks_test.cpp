// The working storage of native files: the destination-value table, the external relative keys
// and the file control blocks in their two forms, by target, file kind and organisation.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "model/application.h"
#include "model/records.h"
#include "tests/appfiles/file_definitions.h"

using namespace file_definitions;

namespace {
// Checks the data declarations that genNative_FCB writes for native files. A test fills a
// Situation, the fixture turns it into a definition, a writer and run options, and the lines of
// the run are compared with text put together by the builders below. Two tests compare a complete
// layout, one for each block form; most others cut out a part with stretch() or count lines, so
// that a variant needs just its differing lines. The block builders take their names from this
// prefix and therefore describe CUSTFILE alone.
const std::string F = "QYZFILE-CUSTFILE";

// A 48-byte record of CUSTFILE; an indexed one has its 8-byte key at offset 10.
std::string custRecord(const std::string& recordType) {
    // A relative record's reads go by its relative key item.
    if (recordType != "INDEXED")
        return record("CUSTREC", recordType, "CUSTFILE", item("CUSTDATA", 48), recordType == "RELATIVE" ? "CUSTDATA" : "");
    // The key stands between two other items, 10 + 8 + 30 = 48 bytes, so its offset of 10 differs
    // from the 0 expected for files without a key.
    return record("CUSTREC", "INDEXED", "CUSTFILE",
                  item("CUSTDATA", 10) + ", " + item("CUSTKEY", 8) + ", " + item("CUSTREST", 30), "CUSTKEY");
}

// Keeps the application type in step with the target, so a test that changes the target need not
// think of the type.
std::string appTypeOn(const std::string& target) {
    return target == "HXATXMR" || target == "DKWTXMR" || target == "HXBTXMR" ? "MAIN" : "MAINBATCH";
}

// The defaults form a complete setup, one indexed KIDX file read on HXATXMR, and a test overrides
// just what it is about. Records, readers and files have to be changed together, since they refer
// to each other by name.
struct Situation {
    std::string target = "HXATXMR";
    std::string records = custRecord("INDEXED");
    // A file counts as used through a reader of one of its records; listing it in files is not
    // enough.
    std::vector<Reader> readers = {{"GETCUST", "CUSTREC"}};
    // An entry may also give a system name as its fourth value; without one the test does not look
    // at the name literals.
    std::vector<FileEntry> files = {{"CUSTFILE", "KIDX"}};
    // Adds two 65-byte fields and a 2-byte filler to the table rows of each used file.
    bool usesQyzdest = false;
    // Adds one 65-byte field and a 3-byte filler to the table, even when no file is used.
    bool usesQyzdestp = false;
    std::string notProcessObject;  // a record that is no process object when the writer runs
};

// Splits a Situation into the three things a run needs. The definition is read first and the
// writer then adjusts the loaded model, which is how states are reached that the definition text
// does not express.
class NativeControlBlocks : public ::testing::Test {
protected:
    Lines written(const Situation& setup) {
        return run_.lines(definition(setup), writer(setup), options(setup));
    }
    // Runs the writer where a severe condition is expected; the messages of the run.
    std::string severeMessages(const Situation& setup) {
        // Takes the same three parts as written(), so a setup can move from one to the other
        // unchanged.
        return run_.severeMessages(definition(setup), writer(setup), options(setup));
    }
    // The definitions that follow skip the reader's checks.
    void skipReaderChecks() { run_.taskRun().skipReaderChecks(); }

private:
    static std::string definition(const Situation& setup) {
        return members(setup.records, setup.readers, appTypeOn(setup.target));
    }
    // The application's use of QYZDEST and QYZDESTP comes from its statements, which these
    // definitions do not have: the writer is run with them set.
    static ApplWriterRun::Writer writer(const Situation& setup) {
        // The setup is captured by value, so the returned writer does not depend on the caller's
        // object still being there.
        return [setup](Task_GenAppl& task) {
            // The name has to be the one members() gives the application; it is also the value
            // expected in the -PROGRAM field.
            Gex_Appl* appl = Gex_Appl::find("PAYROLL");
            // A failed ASSERT leaves just this lambda, before the pointer is used; the run then
            // returns to the test, which goes on to its own comparison.
            ASSERT_NE(appl, nullptr);
            appl->usesQYZDEST = setup.usesQyzdest;
            appl->usesQYZDESTP = setup.usesQyzdestp;
            // This has to come before the blocks are written, because the choice of the key
            // depends on it. The name must be that of a record in the setup, as the result of find
            // is used directly.
            if (!setup.notProcessObject.empty()) Gex_Record::find(setup.notProcessObject)->setProcessObject(false);
            task.genNative_FCB();
        };
    }
    static ApplRunOptions options(const Situation& setup) {
        ApplRunOptions options;
        options.target = setup.target;
        options.controlFields = fileList(setup.files);
        return options;
    }
    // Shared by the calls within one test, so skipReaderChecks() has to be called before the run
    // it is meant for.
    ApplWriterRun run_;
};

// A text at column 40 that would pass column 72 starts in column 12 instead, as the COBOL line
// format places every line that does not fit.
std::string at40(const std::string& text) { return 39 + text.size() > 72 ? at(12, text) : at(40, text); }

// The stretches both forms share, typed from the documented layout for the file CUSTFILE.
Lines head(const std::string& level) {
    // The level number is the one difference between the forms here: 02 for a block inside
    // QYZFILE-COMMONS, 01 for one that stands alone. Both start in column 10.
    return Lines{"", separator(), "      * Control block of file CUSTFILE", separator(),
                 at(10, level + "  " + F + "-CONTROL."), at(12, "03  " + F + "-COMMON.")} +
           pic(14, "05  QYZFCB-ID" + gap(13), "PIC X(8)") + Lines{at(40, "VALUE \"UXRFHFCB\".")};
}
// The value of io has to be one of the three that the conditions know: a space for COBOL I/O, E
// for TXMR I/O or A for the run-time services.
Lines recordFormatAndInterface(const std::string& io) {
    return pic(16, "10  " + F + "-RECFM  ", "PIC X(1)") + Lines{at(40, "VALUE \"F\".")} +
           pic(18, "88  " + F + "-FIXED ", "VALUE \"F\".") + pic(18, "88  " + F + "-VARIABLE ", "VALUE \"V\".") +
           pic(16, "10  " + F + "-IOAPI ", "PIC X(1)") + Lines{at(40, "VALUE \"" + io + "\".")} +
           pic(18, "88  " + F + "-COBOL ", "VALUE SPACE.") + pic(18, "88  " + F + "-EXEC ", "VALUE \"E\".") +
           pic(18, "88  " + F + "-RS ", "VALUE \"A\".");
}
// The code is written twice, as initial value and as that of the single condition, so the
// condition named in a block holds from the start. For an indexed KIDX file that is K with -KSDS.
Lines access(const std::string& code, const std::string& text) {
    return pic(16, "10  " + F + "-ACC-METH ", "PIC X(1)") +
           Lines{at(40, "VALUE \"" + code + "\"."), at(18, "88  " + F + "-" + text), at(40, "VALUE \"" + code + "\".")};
}
// The four values of -OPEN are exactly those of the four conditions after it, and the initial C
// lies outside them, so a file starts as closed.
Lines openStatus() {
    return pic(14, "05  " + F + "-OPEN-STATUS ", "PIC X(2)") + Lines{at(40, "VALUE \"C\".")} +
           pic(16, "88  " + F + "-OPEN   ", "VALUES ARE") + Lines{at(50, "\"I\" \"IO\" \"O\" \"EX\".")} +
           pic(16, "88  " + F + "-INPUT  ", "VALUE \"I\".") + pic(16, "88  " + F + "-I-O" + gap(4), "VALUE \"IO\".") +
           pic(16, "88  " + F + "-OUTPUT ", "VALUE \"O\".") + pic(16, "88  " + F + "-EXTEND ", "VALUE \"EX\".") +
           pic(16, "88  " + F + "-CLOSED ", "VALUE \"C\".");
}
// The conditions overlap, so one status can satisfy several: 05 is both -DUP and -UNQ, and 06 is
// both -EOF and -NRF. Positive values are -SFT, negative ones -HRD, and -ERR covers both, which
// leaves 00 for -OK. The values of -NRF are passed in because they vary with the organisation.
Lines statusConditions(const std::string& notFound) {
    const std::string s = "88  QYZSTA-CUSTFILE";
    return pic(14, "05  QYZSTA-CUSTFILE-RC" + gap(4), "PIC S9(2).") + pic(16, s + "-OK  ", "VALUE 00.") +
           pic(16, s + "-ERR ", "VALUES ARE -99 THRU -01") + Lines{at(50, "01 THRU 99.")} +
           pic(16, s + "-SFT   ", "VALUES ARE 01 THRU 99.") + pic(16, s + "-DED   ", "VALUE 01.") +
           pic(16, s + "-DUP   ", "VALUE 02, 05.") + pic(16, s + "-EOF   ", "VALUE 03, 06.") +
           pic(16, s + "-NRF   ", notFound) + pic(16, s + "-UNQ   ", "VALUE 05.") +
           pic(16, s + "-HRD   ", "VALUES ARE -99 THRU -01.") + pic(16, s + "-FUL   ", "VALUE -06.") +
           pic(16, s + "-FNA   ", "VALUE -07.") + pic(16, s + "-FMT   ", "VALUE -08.") +
           pic(16, s + "-FNF   ", "VALUE -09.") + pic(16, s + "-LOK   ", "VALUE -10.");
}
// Both switches start with N, so the -OFF conditions hold until a program sets them.
Lines switches() {
    return pic(14, "05  " + F + "-SCAN-SW ", "PIC X(1)") +
           Lines{at(40, "VALUE \"N\"."), at(16, "88  " + F + "-SCAN-SW-ON"), at(40, "VALUE \"Y\"."),
                 at(16, "88  " + F + "-SCAN-SW-OFF"), at(40, "VALUE \"N\".")} +
           pic(14, "05  " + F + "-HI-KEY ", "PIC X(1)") + Lines{at(40, "VALUE \"N\".")} +
           pic(16, "88  " + F + "-HI-KEY-ON ", "VALUE \"Y\".") + pic(16, "88  " + F + "-HI-KEY-OFF ", "VALUE \"N\".");
}
// The literal comes with its quotes already around it. As it is both the initial value and the
// value of -GENDEST, that condition holds until another destination is moved in.
Lines locationAndDestination(const std::string& systemLiteral) {
    return Lines{at(14, "05  " + F + "-LOC-DEST.")} + pic(16, "10  " + F + "-QYZLOC-FLD ", "PIC X(8)") +
           Lines{at(40, "VALUE SPACE.")} + pic(16, "10  " + F + "-QYZDEST-FLD  ", "PIC X(65)") +
           Lines{at(40, "VALUE"), at(36, systemLiteral + ".")} + pic(18, "88  " + F + "-GENDEST ", "VALUE") +
           Lines{at(36, systemLiteral + ".")};
}
// -QYZDEST starts with the same literal as -QYZDEST-FLD, so the two are equal at first, in line
// with the N in -DEST-DIFF.
Lines destinationSwitches(const std::string& systemLiteral) {
    return pic(14, "05  " + F + "-QYZLOC  ", "PIC X(8)") + Lines{at(40, "VALUE SPACE.")} +
           pic(14, "05  " + F + "-QYZDEST  ", "PIC X(65)") + Lines{at(40, "VALUE"), at(36, systemLiteral + ".")} +
           pic(14, "05  " + F + "-DESTC ", "PIC X(1)") + Lines{at(40, "VALUE \"N\".")} +
           pic(14, "05  " + F + "-CLOSE-DEST ", "PIC X(1)") + Lines{at(40, "VALUE \"N\".")} +
           pic(14, "05  " + F + "-DEST-DIFF" + gap(6), "PIC X(1)") + Lines{at(40, "VALUE \"N\".")};
}
// The 8 is the length of CUSTKEY; a test with another key length has to type these lines itself.
Lines scanKey() { return {at(14, "05  " + F + "-SCAN-KEY"), at(40, "PIC X(8)"), at(40, "USAGE DISPLAY.")}; }

// The level-02 block of the indexed KIDX file on HXATXMR: TXMR I/O, group L.
Lines commonBlockOnHxatxmr(const std::string& sys) {
    // Here -NAME holds the file name and the system name appears in the destination fields alone,
    // unlike in the flat block. The key's 8 bytes and the 248-byte filler after it make 256, so
    // what follows the scan key stays in place whatever the key length.
    return head("02") + pic(14, "05  " + F + "-NAME ", "PIC X(8)") + Lines{at(40, "VALUE \"CUSTFILE\".")} +
           pic(14, "05  " + F + "-PROGRAM ", "PIC X(8)") + Lines{at(40, "VALUE \"PAYROLL\".")} +
           Lines{at(14, "05  " + F + "-ATTRIBUTES."), at(16, "10  " + F + "-RECORD-ID."),
                 at(18, "15  " + F + "-KEY-OFFSET"), at(40, "PIC S9(8) COMP"), at(40, "VALUE 10.")} +
           pic(18, "15  FILLER" + gap(12), "PIC S9(4) COMP") + Lines{at(40, "VALUE 0.")} +
           pic(18, "15  " + F + "-KEYL ", "PIC S9(4) COMP") + Lines{at(40, "VALUE 8.")} + access("K", "KSDS") +
           recordFormatAndInterface("E") + pic(16, "10  " + F + "-QYZLOC-IND ", "PIC X(1)") +
           Lines{at(40, "VALUE \"N\".")} + pic(16, "10  " + F + "-LRECL-FW ", "PIC S9(9) COMP") +
           Lines{at(40, "VALUE 48."), at(16, "10  " + F + "-LRECL-REDEF"), at40("REDEFINES " + F + "-LRECL-FW.")} +
           pic(18, "15  FILLER" + gap(10), "PIC S9(4) COMP.") + pic(18, "15  " + F + "-LRECL ", "PIC S9(4) COMP.") +
           openStatus() + pic(14, "05  FILLER" + gap(14), "PIC X(2)") +
           Lines{at(40, "VALUE SPACE."), at(14, "05  " + F + "-OPEN-ID"), at(40, "PIC S9(9) COMP SYNC"),
                 at(40, "VALUE -1.")} +
           statusConditions("VALUE 04, 06.") + switches() + pic(14, "05  " + F + "-FIB-PTR ", "USAGE IS POINTER") +
           Lines{at(40, "VALUE NULL.")} + locationAndDestination(sys) +
           pic(14, "05  FILLER" + gap(16), "PIC X(1)") +
           Lines{at(40, "VALUE SPACE."), at(14, "05  " + F + "-SOFT-OPEN"), at(40, "PIC S9(4) COMP"),
                 at(40, "VALUE ZERO.")} +
           scanKey() + pic(14, "05  FILLER" + gap(16), "PIC X(248).") + pic(14, "05  FILLER" + gap(16), "PIC X(20)") +
           Lines{at(40, "VALUE SPACE.")} + destinationSwitches(sys);
}

// The level-01 block of the indexed KIDX file on RXMDS: COBOL I/O; `sys` is its system name as
// a literal.
Lines flatBlockOnRxmds(const std::string& sys) {
    // One condition for each request, its value being the last part of its name. The longest,
    // READNEXT and READPREV, just fill the 8 bytes of -REQUEST.
    Lines requests;
    for (const char* r : {"CLOSE", "DELETE", "ENDBR", "OPENI", "OPENIO", "OPENO", "OPENX", "READ", "READNEXT",
                          "READPREV", "READU", "START", "REWRITE", "UNLOCK", "WRITE"})
        requests = requests + Lines{at(16, "88 " + F + "-REQ-" + r), at(40, "VALUE \"" + std::string(r) + "\".")};
    // Differs from the level-02 block in more than its level: -NAME holds the system name, binary
    // fields are COMP-4, and there is no open ID. The scan key is the last field, so no filler has
    // to keep a place for what follows. The -ERR condition on -RC leaves out 04 as well as 00.
    return head("01") + pic(14, "05  " + F + "-NAME ", "PIC X(10)") + Lines{at(40, "VALUE " + sys + ".")} +
           pic(14, "05  " + F + "-PROGRAM ", "PIC X(10)") + Lines{at(40, "VALUE \"PAYROLL\".")} +
           Lines{at(14, "05  " + F + "-ATTRIBUTES."), at(16, "10  " + F + "-RECORD-ID."),
                 at(18, "15  " + F + "-KEY-OFFSET"), at(40, "PIC S9(9) COMP-4"), at(40, "VALUE 10.")} +
           pic(18, "15  " + F + "-KEYL ", "PIC S9(9) COMP-4") + Lines{at(40, "VALUE 8.")} + access("K", "KSDS") +
           recordFormatAndInterface(" ") + pic(16, "10  FILLER" + gap(14), "PIC X(1)") +
           Lines{at(40, "VALUE SPACE.")} + pic(16, "10  " + F + "-LRECL ", "PIC S9(8) COMP-4") +
           Lines{at(40, "VALUE 48.")} + pic(14, "05  " + F + "-REL-KEY ", "PIC 9(9) COMP-4.") +
           pic(14, "05  " + F + "-LL ", "PIC 9(9) COMP-4.") + openStatus() + statusConditions("VALUE 04, 06.") +
           pic(14, "05  " + F + "-RC" + gap(4), "PIC 9(2).") + pic(16, "88  " + F + "-ERR ", "VALUES ARE 01 THRU 03") +
           Lines{at(50, "05 THRU 99.")} + switches() + locationAndDestination(sys) + destinationSwitches(sys) +
           pic(14, "05  " + F + "-VALIDATE  ", "PIC X(1).") + pic(16, "88 " + F + "-VALID ", "VALUE \"Y\".") +
           pic(16, "88 " + F + "-NOT-VALID ", "VALUE \"N\".") + pic(14, "05  " + F + "-CURRENT ", "PIC X(18).") +
           pic(14, "05  " + F + "-REQUEST ", "PIC X(8).") + requests + scanKey();
}

// The destination-value table of used files without QYZDEST or QYZDESTP.
Lines destinationTable(const std::string& comp, unsigned length, const std::vector<std::string>& files) {
    // The length is 4 bytes for QYZSEG-LL itself plus the rows, without the 8 bytes of QYZSEG-ID.
    // A row without destinations has 2 + 2 = 4 bytes, so one file gives 4 + 4 = 8. The caller
    // passes the number, which keeps the expected value independent of a calculation here.
    Lines lines = Lines{at(8, "01  QYZSEG-DEST-VALS.")} + pic(12, "05  QYZSEG-ID" + gap(13), "PIC X(8)") +
                  Lines{at(40, "VALUE \"QYZSEGDV\".")} + pic(12, "05  QYZSEG-LL" + gap(13), "PIC S9(9) " + comp) +
                  Lines{at(40, "VALUE +" + std::to_string(length) + "."), at(12, "05  QYZSEG-I.")};
    // The rows follow the order of the names passed in, which has to be that of the file list.
    for (const std::string& f : files)
        lines = lines + Lines{at(16, "10 QYZSEG-" + f + "-RC"), at(40, "PIC S9(2).")} +
                pic(16, "10 FILLER ", "PIC X(2).");
    return lines;
}

// The lines from the first equal to `first` up to, not including, the next that starts with
// `end`.
Lines stretch(const Lines& lines, const std::string& first, const std::string& end) {
    // The start is a whole line and the end just a prefix. If the start is not found the result is
    // empty, which tests use to show that a field is absent; if the end is not found the part runs
    // to the last line.
    Lines part;
    bool inside = false;
    for (const std::string& line : lines) {
        // The starting line is not tested against the end prefix, so a level-05 field can be cut
        // out with the next level-05 line as its end.
        if (!inside && line == first) inside = true;
        else if (inside && line.compare(0, end.size(), end) == 0) break;
        if (inside) part.push_back(line);
    }
    return part;
}
}  // namespace

// Compares the complete output, so an extra line before, between or after the three parts fails
// too.
TEST_F(NativeControlBlocks, AnIndexedKidxFileOnTheMonitorHasTheTableTheCommonsAndItsLevel02Block) {
    Situation setup;
    // A quote in the system name is doubled in its literals.
    setup.files = {{"CUSTFILE", "KIDX", "", "CUST\\\"SYS"}};
    // The system name in the setup is CUST"SYS; its backslash just escapes the quote and must not
    // reach the COBOL text. The table length is 4 + 4 = 8 for the one file.
    EXPECT_EQ(written(setup), destinationTable("COMP", 8, {"CUSTFILE"}) + Lines{at(8, "01  QYZFILE-COMMONS SYNC.")} +
                                  commonBlockOnHxatxmr("\"CUST\"\"SYS\""));
}

// The block is the whole output: neither the destination table nor the QYZFILE-COMMONS line comes
// before it, although the file is used.
TEST_F(NativeControlBlocks, OnRxmdsTheBlockStandsAloneAtLevel01WithTheRequestFields) {
    Situation setup;
    setup.target = "RXMDS";
    setup.files = {{"CUSTFILE", "KIDX", "", "CUSTSYS"}};
    EXPECT_EQ(written(setup), flatBlockOnRxmds("\"CUSTSYS\""));
}

// Each case states the full attributes group from the key offset on, put together from the lambdas
// below, so a case shows which choices go together for its target, kind and organisation.
TEST_F(NativeControlBlocks, AttributesFollowTheFileKindOrganisationAndTarget) {
    // The key fields, the access method and the I/O interface; then the location and length
    // fields, which differ for group L (TXMR I/O or a TD queue) on DKWTXMR and elsewhere.
    const auto key = [](const std::string& offsetPic, const std::string& keylPic, unsigned offset, unsigned length,
                        const std::string& txmrFillerComp) {
        // Offset and length are both written as 0 for a file without a key.
        Lines lines = {at(18, "15  " + F + "-KEY-OFFSET"), at(40, offsetPic),
                       at(40, "VALUE " + std::to_string(offset) + ".")};
        // The KIDX files on the three TXMR targets pass a usage word here. Their length is a
        // 2-byte field, and the 2-byte filler before it brings the pair to the 4 bytes that the
        // single length field takes elsewhere.
        if (!txmrFillerComp.empty())
            lines = lines + pic(18, "15  FILLER" + gap(12), "PIC S9(4) " + txmrFillerComp) + Lines{at(40, "VALUE 0.")};
        return lines + pic(18, "15  " + F + "-KEYL ", keylPic) + Lines{at(40, "VALUE " + std::to_string(length) + ".")};
    };
    // The length comes first and the zero filler after it, the reverse of the other group L form
    // and without a REDEFINES. Together they again take 4 bytes.
    const auto groupLOnDkwtxmr = [] {
        return pic(16, "10  " + F + "-QYZLOC-IND ", "PIC X(1)") + Lines{at(40, "VALUE \"N\".")} +
               pic(16, "10  " + F + "-LRECL ", "PIC S9(4) COMP-5") + Lines{at(40, "VALUE 48.")} +
               pic(16, "10  FILLER" + gap(14), "PIC S9(4) COMP-5") + Lines{at(40, "VALUE ZEROES.")};
    };
    // The length is set once as a fullword and read through its second half: with the high-order
    // byte stored first, 48 in the fullword leaves 0 in FILLER and 48 in -LRECL.
    const auto groupLElsewhere = [] {
        return pic(16, "10  " + F + "-QYZLOC-IND ", "PIC X(1)") + Lines{at(40, "VALUE \"N\".")} +
               pic(16, "10  " + F + "-LRECL-FW ", "PIC S9(9) COMP") +
               Lines{at(40, "VALUE 48."), at(16, "10  " + F + "-LRECL-REDEF"), at40("REDEFINES " + F + "-LRECL-FW.")} +
               pic(18, "15  FILLER" + gap(10), "PIC S9(4) COMP.") + pic(18, "15  " + F + "-LRECL ", "PIC S9(4) COMP.");
    };
    // RXMDS passes 14 blanks and the other targets 13. The blanks are part of the compared text,
    // so the count matters.
    const auto outsideL = [](unsigned blanks, const std::string& comp) {
        return pic(16, "10  FILLER" + gap(blanks), "PIC X(1)") + Lines{at(40, "VALUE SPACE.")} +
               pic(16, "10  " + F + "-LRECL ", "PIC S9(8) " + comp) + Lines{at(40, "VALUE 48.")};
    };
    struct Case {
        const char* target;
        const char* kind;
        const char* organisation;
        // Has to end where the next level-05 field begins, because that is where the loop below
        // cuts the written lines.
        Lines attributes;  // from the key offset to the end of the attributes group
        const char* notFound;
    };
    // A relative file also takes 03 as not found, so for it that status satisfies both -EOF and
    // -NRF.
    const char* relativeNotFound = "VALUE 03, 04, 06.";
    const char* otherNotFound = "VALUE 04, 06.";
    // Some combinations are easy to get wrong. A TDQUEUE file has the length fields of group L but
    // no filler in its key fields, TSMAIN has interface E yet lies outside group L, and SERIAL-RTS
    // on HXBBATCH gets the access code O of a spool file rather than Q.
    const Case cases[] = {
        {"HXATXMR", "KIDX", "INDEXED",
         key("PIC S9(8) COMP", "PIC S9(4) COMP", 10, 8, "COMP") + access("K", "KSDS") + recordFormatAndInterface("E") +
             groupLElsewhere(),
         otherNotFound},
        {"DKWTXMR", "KIDX", "INDEXED",
         key("PIC S9(8) COMP-5", "PIC S9(4) COMP-5", 10, 8, "COMP-5") + access("K", "KSDS") +
             recordFormatAndInterface("E") + groupLOnDkwtxmr(),
         otherNotFound},
        {"HXBTXMR", "KIDX", "RELATIVE",
         key("PIC S9(8) COMP", "PIC S9(4) COMP", 0, 0, "COMP") + access("R", "RRDS") + recordFormatAndInterface("E") +
             groupLElsewhere(),
         relativeNotFound},
        {"HXATXMR", "TDQUEUE", "SERIAL",
         key("PIC S9(8) COMP", "PIC S9(8) COMP", 0, 0, "") + access("T", "TRANSIENT") + recordFormatAndInterface("E") +
             groupLElsewhere(),
         otherNotFound},
        {"DKWTXMR", "TSMAIN", "RELATIVE",
         key("PIC S9(8) COMP-5", "PIC S9(8) COMP-5", 0, 0, "") + access("2", "TSMAIN-REL") +
             recordFormatAndInterface("E") + outsideL(13, "COMP-5"),
         relativeNotFound},
        {"HXABATCH", "KIDX", "INDEXED",
         key("PIC S9(8) COMP", "PIC S9(8) COMP", 10, 8, "") + access("K", "KSDS") + recordFormatAndInterface(" ") +
             outsideL(13, "COMP"),
         otherNotFound},
        {"HXABATCH", "BSEQ", "SERIAL",
         key("PIC S9(8) COMP", "PIC S9(8) COMP", 0, 0, "") + access("Q", "BSEQ") + recordFormatAndInterface(" ") +
             outsideL(13, "COMP"),
         otherNotFound},
        {"ZVBATCH", "KIDX-RTS", "INDEXED",
         key("PIC S9(8) COMP", "PIC S9(8) COMP", 10, 8, "") + access("K", "KSDS") + recordFormatAndInterface("A") +
             outsideL(13, "COMP"),
         otherNotFound},
        {"HXBBATCH", "SERIAL-RTS", "SERIAL",
         key("PIC S9(8) COMP", "PIC S9(8) COMP", 0, 0, "") + access("O", "SPOOL-OUT") + recordFormatAndInterface("A") +
             outsideL(13, "COMP"),
         otherNotFound},
        {"RXMDS", "BSEQ", "SERIAL",
         key("PIC S9(9) COMP-4", "PIC S9(9) COMP-4", 0, 0, "") + access("Q", "BSEQ") + recordFormatAndInterface(" ") +
             outsideL(14, "COMP-4"),
         otherNotFound},
        {"RXMDS", "KIDX", "RELATIVE",
         key("PIC S9(9) COMP-4", "PIC S9(9) COMP-4", 0, 0, "") + access("R", "RRDS") + recordFormatAndInterface(" ") +
             outsideL(14, "COMP-4"),
         relativeNotFound},
    };
    for (const Case& c : cases) {
        // Names the failing case, since the checks in the loop are the same lines for each of
        // them.
        SCOPED_TRACE(std::string(c.target) + " " + c.kind + " " + c.organisation);
        Situation setup;
        setup.target = c.target;
        setup.records = custRecord(c.organisation);
        setup.files = {{"CUSTFILE", c.kind}};
        const Lines lines = written(setup);
        // The prefix ends the part at the first level-05 line after the group, whichever field
        // that is; it is -OPEN-STATUS in the level-02 form and -REL-KEY on RXMDS.
        EXPECT_EQ(stretch(lines, at(18, "15  " + F + "-KEY-OFFSET"), at(14, "05  ")), c.attributes);
        // The condition name has to stand on a line of its own for this start to match: with its
        // blanks it reaches column 41, past the column where values begin. Had it not been found,
        // the empty part would differ from the expected lines.
        EXPECT_EQ(stretch(lines, at(16, "88  QYZSTA-CUSTFILE-NRF   "), at(16, "88  QYZSTA-CUSTFILE-UNQ")),
                  pic(16, "88  QYZSTA-CUSTFILE-NRF   ", c.notFound));
        // Only an indexed file has a scan key; in the level-02 form the room of a key is 256 bytes.
        const bool indexed = std::string(c.organisation) == "INDEXED";
        // The flat form has no room to fill after the scan key, so no such filler is expected
        // there for either kind of organisation.
        const bool flat = std::string(c.target) == "RXMDS";
        EXPECT_EQ(stretch(lines, at(14, "05  " + F + "-SCAN-KEY"), at(14, "05  ")), indexed ? scanKey() : Lines{});
        // An indexed file has 8 bytes of key and 248 of filler, any other 256 of filler, so the
        // block is equally long in both cases.
        const Lines keyRoom = pic(14, "05  FILLER" + gap(16), indexed ? "PIC X(248)." : "PIC X(256).");
        EXPECT_EQ(std::count(lines.begin(), lines.end(), keyRoom[0]), flat ? 0 : 1);
    }
}

// Covers the table by what adds to its length: rows for each used file, the fields for QYZDEST,
// the field for QYZDESTP, and then the targets that have no table at all.
TEST_F(NativeControlBlocks, TheDestinationTableCountsEveryUsedFileOnTheMonitorAndQdbTargets) {
    Situation two;
    two.records = custRecord("INDEXED") + ", " + record("PRTREC", "SERIAL", "QYZPRINT", item("PRTLINE", 133));
    two.readers = {{"GETCUST", "CUSTREC"}, {"GETPRT", "PRTREC"}};
    // IDLEFILE is listed but no reader uses it, so it must add neither rows nor length.
    two.files = {{"CUSTFILE", "KIDX"}, {"QYZPRINT", "BSEQ"}, {"IDLEFILE", "KIDX"}};
    two.usesQyzdest = true;
    // 4 + 2 x (4 + 132); the print file has its rows but no control block.
    const auto destRows = [](const std::string& f) {
        // One file's rows take 2 + 2 + 65 + 65 + 2 = 136 bytes.
        return Lines{at(16, "10 QYZSEG-" + f + "-RC"), at(40, "PIC S9(2).")} + pic(16, "10 FILLER ", "PIC X(2).") +
               Lines{at(16, "10 QYZSEG-" + f + "-QYZDEST-FLD"), at(40, "PIC X(65)."),
                     at(16, "10 QYZSEG-" + f + "-QYZDEST"), at(40, "PIC X(65).")} +
               pic(16, "10 FILLER ", "PIC X(2).");
    };
    // Stops before the length, which is the first line to differ between the setups below.
    const Lines tableHead = Lines{at(8, "01  QYZSEG-DEST-VALS.")} + pic(12, "05  QYZSEG-ID" + gap(13), "PIC X(8)") +
                            Lines{at(40, "VALUE \"QYZSEGDV\".")};
    const Lines lines = written(two);
    // Two files with 136 bytes each and the 4 bytes of the length field give 276.
    const Lines wanted = tableHead + pic(12, "05  QYZSEG-LL" + gap(13), "PIC S9(9) COMP") +
                         Lines{at(40, "VALUE +276."), at(12, "05  QYZSEG-I.")} + destRows("CUSTFILE") +
                         destRows("QYZPRINT");
    EXPECT_EQ(stretch(lines, tableHead[0], at(8, "01  QYZFILE-COMMONS")), wanted);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), at(10, "02  QYZFILE-QYZPRINT-CONTROL.")), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), at(10, "02  QYZFILE-CUSTFILE-CONTROL.")), 1);

    // No used file, but QYZDESTP: 4 + 68.
    Situation none;
    // Without records there can be no reader, so both are emptied together.
    none.records = "";
    none.readers = {};
    none.usesQyzdestp = true;
    // The field and its filler take 65 + 3 = 68 bytes, which with the length field gives 72.
    const Lines onlyDestp = tableHead + pic(12, "05  QYZSEG-LL" + gap(13), "PIC S9(9) COMP") +
                            Lines{at(40, "VALUE +72."), at(12, "05  QYZSEG-I.")} +
                            pic(16, "10 QYZSEG-QYZDESTP" + gap(4), "PIC X(65).") +
                            pic(16, "10 FILLER" + gap(13), "PIC X(3).");
    // Being the complete output, this also shows that no QYZFILE-COMMONS line is written when no
    // file needs a block.
    EXPECT_EQ(written(none), onlyDestp);
    none.usesQyzdestp = false;
    // With the last reason for a table gone, nothing at all is written.
    EXPECT_EQ(written(none), Lines{});

    for (const char* target : {"HXABATCH", "JRW", "HXBBATCH", "RXMDS", "ZVDTL", "ZVBATCH"}) {
        SCOPED_TRACE(target);
        Situation batch;
        batch.target = target;
        // Set so that there are two reasons for a table, this and the used CUSTFILE; its absence
        // then comes from the target.
        batch.usesQyzdestp = true;
        const Lines written_ = written(batch);
        EXPECT_EQ(std::count(written_.begin(), written_.end(), at(8, "01  QYZSEG-DEST-VALS.")), 0);
    }
    // DKWTXMR has the same table with COMP-5 as the usage of the length field.
    Situation dkw;
    dkw.target = "DKWTXMR";
    EXPECT_EQ(stretch(written(dkw), at(8, "01  QYZSEG-DEST-VALS."), at(8, "01  QYZFILE-COMMONS")),
              destinationTable("COMP-5", 8, {"CUSTFILE"}));
}

// The three files separate the conditions: CUSTFILE meets them all, IDLEFILE is relative but not
// used, and IDXFILE is used but indexed.
TEST_F(NativeControlBlocks, AUsedDynamicallyAllocatedRelativeFileHasAnExternalRelativeKey) {
    Situation setup;
    setup.target = "HXABATCH";
    setup.records = custRecord("RELATIVE") + ", " + record("OTHREC", "RELATIVE", "IDLEFILE", item("OTHDATA", 20)) +
                    ", " + record("IDXREC", "INDEXED", "IDXFILE", item("IDXKEY", 8), "IDXKEY");
    setup.readers = {{"GETCUST", "CUSTREC"}, {"GETIDX", "IDXREC"}};
    setup.files = {{"CUSTFILE", "KIDX-DYNAMIC"}, {"IDLEFILE", "KIDX-DYNAMIC"}, {"IDXFILE", "KIDX-DYNAMIC"}};
    const Lines lines = written(setup);
    // Stops the test before the two lines are indexed if the run wrote fewer.
    ASSERT_GE(lines.size(), 2u);
    // The usage word is COMP-5 on every target; the line has no PICTURE tab stop.
    EXPECT_EQ(lines[0], at(8, "01  QYZFILEX-CUSTFILE-REL-KEY-EXT     PIC 9(9) COMP-5 EXTERNAL."));
    // The commons line coming directly after the first key shows that neither of the other files
    // got one.
    EXPECT_EQ(lines[1], at(8, "01  QYZFILE-COMMONS SYNC."));
}

// IDLEFILE stands between the two used files in the list, so leaving it out must not disturb its
// neighbours or start a second commons group.
TEST_F(NativeControlBlocks, OnlyUsedNativeFilesHaveABlockInListOrderUnderOneCommonsGroup) {
    Situation setup;
    setup.target = "HXABATCH";
    setup.records = record("LOGREC", "SERIAL", "LOGFILE", item("LOGLINE", 80)) + ", " + custRecord("INDEXED") + ", " +
                    record("IDLEREC", "SERIAL", "IDLEFILE", item("IDLELINE", 80));
    setup.readers = {{"GETLOG", "LOGREC"}, {"GETCUST", "CUSTREC"}};
    setup.files = {{"LOGFILE", "BSEQ"}, {"IDLEFILE", "BSEQ"}, {"CUSTFILE", "KIDX"}};
    Lines heads;
    // Keeps the group and block headings alone. The lengths compared are the blanks before the
    // level number plus its two digits: 7 + 2 = 9 for column 8 and 9 + 2 = 11 for column 10.
    for (const std::string& line : written(setup))
        if (line.compare(0, 9, at(8, "01")) == 0 || line.compare(0, 11, at(10, "02")) == 0) heads.push_back(line);
    EXPECT_EQ(heads, (Lines{at(8, "01  QYZFILE-COMMONS SYNC."), at(10, "02  QYZFILE-LOGFILE-CONTROL."),
                            at(10, "02  QYZFILE-CUSTFILE-CONTROL.")}));
}

// Tells apart two uses of a key that give the same numbers when a file has one record: the place
// written in the attributes and the length of the scan key.
TEST_F(NativeControlBlocks, TheKeyOfAProcessObjectGivesThePlaceAndThePrimaryKeyTheScanKey) {
    // The primary key CUSTKEY (8 bytes at 10) and, through an alternate layout, the alternate key
    // CUSTREST (30 bytes at 18). With the primary key's record no longer a process object, the
    // alternate key gives the place and length; the scan key is still the primary key.
    Situation setup;
    setup.target = "HXABATCH";
    // The alternate record lists no items of its own and refers to CUSTREC for its layout, so the
    // offset of CUSTREST is counted there: 10 + 8 = 18.
    setup.records = custRecord("INDEXED") + ", " +
                    R"({"record": {"name": "CUSTBYNM", "recordType": "INDEXED", "fileName": "CUSTFILE", )"
                    R"("keyItemName": "CUSTREST", "altSpecRecordName": "CUSTREC"}})";
    setup.readers = {{"GETCUST", "CUSTREC"}, {"GETBYNM", "CUSTBYNM"}};
    setup.notProcessObject = "CUSTREC";
    const Lines lines = written(setup);
    // HXABATCH has no filler between offset and length, so the two fields follow each other
    // directly.
    const Lines keyPlace = Lines({at(18, "15  " + F + "-KEY-OFFSET"), at(40, "PIC S9(8) COMP"), at(40, "VALUE 18.")}) +
                           pic(18, "15  " + F + "-KEYL ", "PIC S9(8) COMP") + Lines{at(40, "VALUE 30.")};
    EXPECT_EQ(stretch(lines, at(18, "15  " + F + "-KEY-OFFSET"), at(16, "10  ")), keyPlace);
    // The end names the 20-byte filler in full, so the 248-byte one before it stays in the part.
    // An 8-byte scan key with 248 bytes after it shows that the 30 bytes of CUSTREST were not
    // used.
    EXPECT_EQ(stretch(lines, at(14, "05  " + F + "-SCAN-KEY"), at(14, "05  FILLER" + gap(16) + "PIC X(20)")),
              scanKey() + pic(14, "05  FILLER" + gap(16), "PIC X(248)."));
}

// Tests both sides of the 256-byte limit, using the same target and file for each.
TEST_F(NativeControlBlocks, AScanKeyOf256BytesFillsItsRoomAndALongerOneIsReported) {
    Situation exact;
    exact.target = "HXABATCH";
    exact.records =
        record("CUSTREC", "INDEXED", "CUSTFILE", item("CUSTKEY", 256) + ", " + item("CUSTDATA", 4), "CUSTKEY");
    // No filler is left, as 256 - 256 = 0. A leftover filler line would fall inside this part and
    // make the comparison fail.
    EXPECT_EQ(stretch(written(exact), at(14, "05  " + F + "-SCAN-KEY"), at(14, "05  FILLER" + gap(16) + "PIC X(20)")),
              (Lines{at(14, "05  " + F + "-SCAN-KEY"), at(40, "PIC X(256)"), at(40, "USAGE DISPLAY.")}));

    // Copied from the first setup, so the key length is the one thing that differs between the two
    // runs.
    Situation longer = exact;
    longer.records =
        record("CUSTREC", "INDEXED", "CUSTFILE", item("CUSTKEY", 300) + ", " + item("CUSTDATA", 4), "CUSTKEY");
    skipReaderChecks();  // the reader refuses such a key first
    const std::string messages = severeMessages(longer);
    // The message number, the file and the key length are looked for separately, which leaves the
    // wording free to change. The messages are printed if one is not found.
    EXPECT_NE(messages.find("ZQN0062S"), std::string::npos) << messages;
    EXPECT_NE(messages.find("CUSTFILE"), std::string::npos) << messages;
    EXPECT_NE(messages.find("300"), std::string::npos) << messages;
}
