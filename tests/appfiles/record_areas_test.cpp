// The record I/O areas of native files: the frame around each process record by file kind and
// target, the records left out, and the buffer of the TS queues.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "model/records.h"
#include "tests/appfiles/file_definitions.h"

using namespace file_definitions;

namespace {
// The default writer of the fixture. Tests that first have to change a record pass their own
// writer, which ends in the same call.
const ApplWriterRun::Writer kAreas = [](Task_GenAppl& task) { task.genNative_Definition(); };

// Six blanks put the asterisk in column 7, where fixed-format COBOL marks a comment line.
std::string comment(const std::string& text) { return "      * " + text; }

// A 48-byte indexed record and a 20-byte record that redefines it.
const std::string kCustomer =
    R"({"record": {"name": "CUSTREC", "recordType": "INDEXED", "fileName": "CUSTFILE", "keyItemName": "CUSTKEY", )"
    R"("items": [)" + item("CUSTKEY", 8) + ", " + item("CUSTDATA", 40) + R"(]}})";
// This record names no file. It reaches the output only through the record it redefines, and its 8
// + 12 = 20 bytes are shorter than that record's 48, so it needs filling up.
const std::string kCustomerShort =
    R"({"record": {"name": "CUSTSHRT", "recordType": "REDEFREC", "redefineRecordName": "CUSTREC", )"
    R"("items": [)" + item("SHRTKEY", 8) + ", " + item("SHRTDATA", 12) + R"(]}})";

// The frame's head up to the record's own line: <record> is also its 4GL name; the length
// value and the lines of a serial file served by the run-time services as given.
Lines frameHead(const std::string& record, unsigned length, const std::string& comp, bool rtsSerial) {
    // The helper stops before the record's level 02 line, because what follows differs between
    // tests: comment lines, redefinitions, padding or the end marker. The caller works out the
    // length, which is the record's bytes plus 22, or plus 26 with the extra serial field.
    const std::string blanks18(18, ' ');
    Lines head = Lines{at(8, "01  QYZRCD-" + record + "-GP.")} + pic(12, "02  QYZRCD-ID" + std::string(15, ' '), "PIC X(8)") +
                 Lines{at(40, "VALUE \"UXRASGNR\".")} + pic(12, "02  QYZRCD-" + record + "-LL   ", "PIC S9(8) " + comp) +
                 Lines{at(40, "VALUE " + std::to_string(length) + ".")} + pic(12, "02  FILLER" + blanks18, "PIC X(18)") +
                 Lines{at(40, "VALUE \"" + record + "\".")};
    // The additional binary field stands between the name and the record. PIC 9(9) in binary takes
    // 4 bytes, which matches the step from 22 to 26 in the expected lengths.
    if (rtsSerial) head = head + pic(12, "02  FILLER" + blanks18, "PIC 9(9) " + comp + ".");
    return head;
}
// Kept apart from frameHead because the record's items and redefinitions come between the two, and
// because a record with an occurs count has no end marker.
const Lines kEnd = pic(12, "02  FILLER" + std::string(18, ' '), "PIC X(4) VALUE \"*END\".");

// An elementary text item of the record at level 05.
Lines textItem(const std::string& name, unsigned bytes) {
    // Picture and usage are expected on lines of their own at column 40, so one item makes three
    // lines.
    return {at(14, "05  " + name), at(40, "PIC X(" + std::to_string(bytes) + ")"), at(40, "USAGE DISPLAY.")};
}

class RecordAreas : public ::testing::Test {
protected:
    // The files argument is the JSON of the file list and is handed over as control fields. At the
    // default level MINIMUM the expected output has no comment lines; a test that wants them
    // passes INFO.
    Lines written(const std::string& defined, const std::string& files, const std::string& target,
                  const std::string& level = "MINIMUM", const ApplWriterRun::Writer& writer = kAreas) {
        ApplRunOptions options;
        options.target = target;
        options.commentLevel = level;
        options.controlFields = files;
        return run_.lines(defined, writer, options);
    }
    // GoogleTest builds a new fixture for each test, so this object is shared only by the calls of
    // written within one test.
    ApplWriterRun run_;
};
}  // namespace

TEST_F(RecordAreas, AnIndexedRecordIsFramedWithItsNameAndEndMarker) {
    // Two processes use CUSTREC, but the record must get a single area. CUSTSHRT has no process
    // and still appears, inside the area of the record it redefines.
    const std::string defined = members(kCustomer + ", " + kCustomerShort, {{"ADDCUST", "CUSTREC", "ADD"}, {"GETCUST", "CUSTREC"}});
    // The length is 48 + 22 = 70; the redefinition shares the same storage and adds nothing. Its
    // filler is 48 - 20 = 28 bytes, and the end marker follows the last redefinition.
    const Lines wanted = Lines{separator(), comment("I/O area of record CUSTREC"), separator()} +
                         frameHead("CUSTREC", 48 + 22, "COMP", false) +
                         Lines{separator(), comment("Record CUSTREC"), separator(), verb("02  CUSTREC.")} +
                         textItem("CUSTKEY", 8) + textItem("CUSTDATA", 40) +
                         // the redefining record, filled up to the length of the record it redefines
                         // by a filler at the level of its items
                         Lines{separator(), comment("Record CUSTSHRT"), separator(), verb("02  CUSTSHRT"),
                               at(16, "REDEFINES CUSTREC.")} +
                         textItem("SHRTKEY", 8) + textItem("SHRTDATA", 12) +
                         Lines{at(14, "05  FILLER" + std::string(16, ' ') + "PIC X(28).")} + kEnd;
    EXPECT_EQ(written(defined, fileList({{"CUSTFILE", "KIDX"}}), "HXABATCH", "INFO"), wanted);
}

TEST_F(RecordAreas, TheLengthFieldTakesTheTargetsBinaryUsage) {
    const std::string defined = members(kCustomer, {{"GETCUST", "CUSTREC"}});
    // The body is the same for the three targets, since the items are text. Only the usage of the
    // length field in the head changes.
    const Lines body = Lines{verb("02  CUSTREC.")} + textItem("CUSTKEY", 8) + textItem("CUSTDATA", 40) + kEnd;
    struct Case {
        const char* target;
        const char* comp;
    };
    for (const Case& c : {Case{"HXATXMR", "COMP"}, Case{"DKWTXMR", "COMP-5"}, Case{"RXMDS", "COMP-4"}}) {
        // Names the target in a failure message, as the loop runs the same assertion for each
        // case.
        SCOPED_TRACE(c.target);
        EXPECT_EQ(written(defined, fileList({{"CUSTFILE", "KIDX"}}), c.target), frameHead("CUSTREC", 70, c.comp, false) + body);
    }
}

TEST_F(RecordAreas, ASerialFileOfTheRunTimeServicesPadsEachRecordToItsLongest) {
    // Both records belong to LOGFILE, so the longest record of the file, 50 bytes, sets the size
    // that the shorter one is padded to.
    const std::string records =
        R"({"record": {"name": "LONGREC", "recordType": "SERIAL", "fileName": "LOGFILE", "items": [)" + item("LONGTEXT", 50) +
        R"(]}}, {"record": {"name": "SHORTREC", "recordType": "SERIAL", "fileName": "LOGFILE", "items": [)" +
        item("SHRTTEXT", 30) + R"(]}})";
    const std::string defined = members(records, {{"GETLONG", "LONGREC"}, {"GETSHORT", "SHORTREC"}});
    // SHORTREC gets a filler of 50 - 30 = 20 bytes before its end marker, while LONGREC needs
    // none. The padding does not enter the length value, which stays 30 + 26 = 56.
    const Lines wanted = frameHead("LONGREC", 50 + 26, "COMP", true) + Lines{verb("02  LONGREC.")} +
                         textItem("LONGTEXT", 50) + kEnd + frameHead("SHORTREC", 30 + 26, "COMP", true) +
                         Lines{verb("02  SHORTREC.")} + textItem("SHRTTEXT", 30) + pic(12, "02  FILLER   ", "PIC X(20).") +
                         kEnd;
    EXPECT_EQ(written(defined, fileList({{"LOGFILE", "SERIAL-RTS"}}), "HXABATCH"), wanted);
}

TEST_F(RecordAreas, ARecordWithAnOccursCountHasNoEndMarker) {
    // The occurs count is what matters here: LINECNT gives the number of LINETEXT entries in use,
    // up to five.
    const std::string records =
        R"({"record": {"name": "SERLINE", "recordType": "SERIAL", "fileName": "SERFILE", "numOccursItemName": "LINECNT", )"
        R"("items": [)" + item("LINECNT", 2, "NUM") + ", " + item("LINETEXT", 10, "CHA", R"(, "occurs": 5)") + R"(]}})";
    const Lines lines = written(members(records, {{"GETLINE", "SERLINE"}}), fileList({{"SERFILE", "BSEQ"}}), "HXABATCH");
    // Calling front on an empty vector is undefined, so the test has to stop here if nothing was
    // written.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), at(8, "01  QYZRCD-SERLINE-GP."));
    // A search that returns the end has found no marker. Together with the check of the first line
    // this shows that the area is written but left without its marker.
    EXPECT_EQ(std::search(lines.begin(), lines.end(), kEnd.begin(), kEnd.end()), lines.end());
}

TEST_F(RecordAreas, OnlyRecordsOfNativeFilesThatAreNoCallParametersGetAnArea) {
    const std::string serial = members(
        R"({"record": {"name": "QREC", "recordType": "SERIAL", "fileName": "QFILE", "items": [)" + item("QTEXT", 60) + R"(]}})",
        {{"GETQ", "QREC"}});
    // The four kinds with an area share this text, with a length of 60 + 22 = 82. The KIDX file of
    // the run-time services has no extra binary field either; that belongs to its serial files.
    const Lines area = frameHead("QREC", 82, "COMP", false) + Lines{verb("02  QREC.")} + textItem("QTEXT", 60) + kEnd;
    struct Case {
        const char* label;
        const char* kind;
        const char* target;
        Lines wanted;
    };
    const Case cases[] = {
        {"a TD queue", "TDQUEUE", "HXATXMR", area},
        {"a spool file", "SPOOL", "HXATXMR", area},
        {"a KIDX file of the run-time services", "KIDX-RTS", "HXABATCH", area},
        {"a dynamically allocated KIDX file", "KIDX-DYNAMIC", "HXABATCH", area},
        {"a message queue", "MSGQ-SINGLE", "HXABATCH", {}},
    };
    for (const Case& c : cases) {
        // The label tells the cases apart in a failure, as they run the same record under changing
        // file kinds.
        SCOPED_TRACE(c.label);
        // A message queue is reached through the PSB's PCB masks.
        const std::string defined = std::string(c.kind).rfind("MSGQ", 0) == 0 ? withPsb(serial) : serial;
        EXPECT_EQ(written(defined, fileList({{"QFILE", c.kind}}), c.target), c.wanted);
    }
    // The flag is set on the model within the writer, just before the areas are generated. The
    // BSEQ file used with it is native and would otherwise get an area, so the empty result comes
    // from the flag.
    const ApplWriterRun::Writer asParameter = [](Task_GenAppl& task) {
        Gex_Record::find("QREC")->isCallParm = true;
        task.genNative_Definition();
    };
    EXPECT_TRUE(written(serial, fileList({{"QFILE", "BSEQ"}}), "HXABATCH", "MINIMUM", asParameter).empty());
}

TEST_F(RecordAreas, TSQueuesShareOneBufferForTheirLongestRecord) {
    // One record goes to an auxiliary and one to a main TS queue, with different record types and
    // lengths, so the test shows that a single buffer serves both kinds.
    const std::string records =
        R"({"record": {"name": "AUXREC", "recordType": "RELATIVE", "fileName": "AUXQ", "items": [)" + item("AUXTEXT", 30) +
        R"(]}}, {"record": {"name": "MAINREC", "recordType": "SERIAL", "fileName": "MAINQ", "items": [)" +
        item("MAINTEXT", 70) + R"(]}})";
    const std::string defined = members(records, {{"GETAUX", "AUXREC"}, {"GETMAIN", "MAINREC"}});
    // The record part of the buffer takes the larger of 30 and 70 bytes. The delete byte stands in
    // front of it and is not counted in those 70.
    const Lines buffer = Lines{at(8, "01  QYZTSQ-BUFFER.")} + pic(12, "02  QYZTSQ-QYZDELBYTE" + std::string(11, ' '), "PIC X(1).") +
                         pic(14, "88  QYZTSQ-QYZDELBYTE-ACTIVE  ", "VALUE X\"00\".") +
                         pic(14, "88  QYZTSQ-QYZDELBYTE-DELETED ", "VALUE X\"01\".") + Lines{verb("02  QYZTSQ-RECORD.")} +
                         pic(14, "03  FILLER" + std::string(16, ' '), "PIC X(70)") + Lines{at(40, "VALUE SPACE.")};
    const std::string files = fileList({{"AUXQ", "TSAUX"}, {"MAINQ", "TSMAIN"}});
    // Each record keeps its own framed area beside the buffer, with lengths of 30 + 22 = 52 and 70
    // + 22 = 92. The buffer comes after both.
    const Lines areas = frameHead("AUXREC", 52, "COMP", false) + Lines{verb("02  AUXREC.")} + textItem("AUXTEXT", 30) + kEnd +
                        frameHead("MAINREC", 92, "COMP", false) + Lines{verb("02  MAINREC.")} +
                        textItem("MAINTEXT", 70) + kEnd;
    EXPECT_EQ(written(defined, files, "HXATXMR"), areas + buffer);

    // A call parameter has no area here, but the buffer must still hold it.
    const ApplWriterRun::Writer mainAsParameter = [](Task_GenAppl& task) {
        // The longer record is made the parameter on purpose. If the buffer were sized from the
        // records that have an area, it would shrink to 30 bytes and the comparison with the
        // 70-byte buffer would fail.
        Gex_Record::find("MAINREC")->isCallParm = true;
        task.genNative_Definition();
    };
    EXPECT_EQ(written(defined, files, "HXATXMR", "MINIMUM", mainAsParameter),
              frameHead("AUXREC", 52, "COMP", false) + Lines{verb("02  AUXREC.")} + textItem("AUXTEXT", 30) + kEnd + buffer);
    // Without TS queues there is no buffer.
    EXPECT_EQ(written(defined, fileList({{"AUXQ", "TDQUEUE"}, {"MAINQ", "SPOOL"}}), "HXATXMR"), areas);
}
