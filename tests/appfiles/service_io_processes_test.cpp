// The options of processes on files served by the run-time file services: the frame around
// them, the service each option calls, and the key, position and length moves around the call.
#include <string>

#include <gtest/gtest.h>

#include "appfiles/io_option_writers.h"
#include "tests/appfiles/file_definitions.h"

using namespace file_definitions;

namespace {
// Stem of the file's control fields. The expected lines add endings such as -OPEN, -KEY-VALUE,
// -REL-KEY or -CURRENT to it.
const std::string X = "QYZFILEX-CUSTFILE";
// The jump in kOpenTest and the paragraph in kExit share this one name, so a failed open always
// has a paragraph to land on.
const std::string kEnd = "QYZIOPR-CUSTPROC-END";

// The target is fixed to HXABATCH. The set-scan and key switches keep their defaults; a test that
// needs them otherwise sets them on the result.
ProcessOnRecord on(const std::string& fileKind, const std::string& recordType, const std::string& option) {
    ProcessOnRecord d;
    d.target = "HXABATCH";
    d.fileKind = fileKind;
    d.recordType = recordType;
    d.option = option;
    return d;
}

// The call of the services program with a service number.
Lines call(const std::string& service) {
    // The service number has to be in place before the CALL, and the terminate switch is tested
    // right after it. CALL "UXRRSVCS" USING and its blank take 22 characters, so from column 12
    // the operands line up at 34; keyCheck writes its call two columns deeper, hence 36 there.
    return {verb("MOVE " + service + " TO QYZRTS-SVCS-NUM"), verb("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
            at(34, "QYZRTS-REQUEST-BLOCK"), at(34, "QYZFILE-CUSTFILE-CONTROL"), at(34, "CUSTREC"),
            at(34, "OF QYZRCD-CUSTREC-GP"), verb("IF QYZRTS-TERMINATE"), clause("GO TO QYZTERMINATE"), verb("END-IF")};
}
const Lines kOpen = {verb("PERFORM QYZOPEN-CUSTFILE")};
// A file that is not open skips the key moves and the service call. For DELETE and REPLACE this
// test follows the key check instead of coming straight after the open.
const Lines kOpenTest = {verb("IF NOT " + X + "-OPEN"), clause("GO TO " + kEnd), verb("END-IF")};
// The period after CONTINUE ends the sentence, as COBOL wants before a new paragraph name.
const Lines kExit = {verb("CONTINUE."), at(8, kEnd + ".")};
const Lines kKeyIn = {verb("MOVE CUSTKEY OF CUSTREC OF QYZRCD-CUSTREC-GP"), clause("TO " + X + "-KEY-VALUE")};
// A relative record is addressed through an item of another record, WSLEN of WSREC, so CUSTREC
// does not appear here.
const Lines kRelKeyIn = {verb("MOVE WSLEN OF WSREC"), clause("TO " + X + "-REL-KEY")};
// The key moved 2 columns in, under a condition.
Lines keyInWhen(const Lines& condition) {
    // The condition must open exactly one IF and leave it open, since the single END-IF here
    // closes it.
    return condition + Lines({clause("MOVE CUSTKEY OF CUSTREC OF QYZRCD-CUSTREC-GP"), at(16, "TO " + X + "-KEY-VALUE"),
                              verb("END-IF")});
}
// The check before DELETE (57) and REPLACE (14) of an indexed record.
Lines keyCheck(const std::string& error) {
    // Every part inside the NOT must hold: a last request of READU, CUSTREC as current record, a
    // key equal to the file's key value and a return code below 5. If one part fails, such as a
    // key altered after the read, the error number goes to the services program and control leaves
    // for QYZTERMINATE.
    return Lines{verb("IF NOT (" + X + "-REQ-READU"), clause("AND " + X + "-CURRENT = \"CUSTREC\""),
            clause("AND CUSTKEY OF CUSTREC"), at(15, "OF QYZRCD-CUSTREC-GP"), clause("= " + X + "-KEY-VALUE"),
            clause("AND " + X + "-KIDX-RC < 5)"), clause("MOVE " + error + " TO QYZRTS-ERROR-NUM"),
            clause("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(36, "QYZRTS-ERROR-REQUEST-BLOCK"),
            clause("GO TO QYZTERMINATE"), verb("END-IF")} + kOpenTest;
}

class ServiceIoProcesses : public ::testing::Test {
protected:
    Lines written(const ProcessOnRecord& d) {
        return processOnRecordLines(run_, d, [](const Gex_Record& r, const Gex_Process& p) { genServiceIOProcess(r, p); });
    }
    // GoogleTest builds a new fixture for each TEST_F, but the cases looped over within one test
    // share this object, so no case may depend on what an earlier one left behind.
    ApplWriterRun run_;
};
}  // namespace

TEST_F(ServiceIoProcesses, EachOptionCallsItsServiceInsideTheFrame) {
    struct Case {
        const char* label;
        ProcessOnRecord d;
        Lines wanted;
    };
    ProcessOnRecord indexedScanInSetScan = on("KIDX-RTS", "INDEXED", "SCAN");
    indexedScanInSetScan.inSetScan = true;
    // After the read, the record's key becomes the file's key value only on status OK or DUP. On
    // any other status the old key value stays.
    const Lines keepPosition = keyInWhen({verb("IF QYZSTA-CUSTFILE-OK"), clause("OR QYZSTA-CUSTFILE-DUP")});
    // CLOSE is the one option here without the open and its test. UPDATE stores CUSTREC in
    // -CURRENT, the field that the key check of DELETE and REPLACE compares. A serial SCANBACK
    // calls the KIDX service, unlike the serial SCAN, and moves no key. EXECUTE still gets the
    // whole frame, with nothing inside.
    const Case cases[] = {
        {"ADD to a KIDX file", on("KIDX-RTS", "INDEXED", "ADD"),
         kOpen + kOpenTest + kKeyIn + call("QYZRTS-KIDX-ADD") + kExit},
        {"ADD of a relative record", on("KIDX-RTS", "RELATIVE", "ADD"),
         kOpen + kOpenTest + kRelKeyIn + call("QYZRTS-KIDX-ADD") + kExit},
        {"ADD to a serial file", on("SERIAL-RTS", "SERIAL", "ADD"),
         kOpen + kOpenTest + call("QYZRTS-FILE-WRITE") + kExit},
        {"CLOSE", on("KIDX-RTS", "INDEXED", "CLOSE"),
         Lines({verb("IF QYZFILE-CUSTFILE-FIB-PTR = NULL"), clause("PERFORM QYZOPENXCB-CUSTFILE"), verb("END-IF"),
                verb("PERFORM QYZCLOSE-CUSTFILE-HARD")}) + kExit},
        {"DELETE", on("KIDX-RTS", "INDEXED", "DELETE"), kOpen + keyCheck("57") + call("QYZRTS-KIDX-DELETE") + kExit},
        {"INQUIRY", on("KIDX-RTS", "INDEXED", "INQUIRY"),
         kOpen + kOpenTest + kKeyIn + call("QYZRTS-KIDX-INQUIRY") + kExit},
        {"INQUIRY of a relative record", on("KIDX-RTS", "RELATIVE", "INQUIRY"),
         kOpen + kOpenTest + kRelKeyIn + call("QYZRTS-KIDX-INQUIRY") + kExit},
        {"REPLACE", on("KIDX-RTS", "INDEXED", "REPLACE"), kOpen + keyCheck("14") + call("QYZRTS-KIDX-REPLACE") + kExit},
        {"SCAN of a serial file", on("SERIAL-RTS", "SERIAL", "SCAN"),
         kOpen + kOpenTest + call("QYZRTS-FILE-READ") + kExit},
        {"SCAN of a relative record", on("KIDX-RTS", "RELATIVE", "SCAN"),
         kOpen + kOpenTest + call("QYZRTS-KIDX-SCAN") +
             Lines({verb("MOVE " + X + "-REL-KEY"), clause("TO WSLEN OF WSREC")}) + kExit},
        {"SCAN of an indexed record", on("KIDX-RTS", "INDEXED", "SCAN"),
         kOpen + kOpenTest + call("QYZRTS-KIDX-SCAN") + keepPosition + kExit},
        {"SCAN in a set scan", indexedScanInSetScan,
         kOpen + kOpenTest + keyInWhen({verb("IF QYZFILE-CUSTFILE-SCAN-SW-ON")}) + call("QYZRTS-KIDX-SCAN") +
             keepPosition + kExit},
        {"SCANBACK of an indexed record", on("KIDX-RTS", "INDEXED", "SCANBACK"),
         kOpen + kOpenTest + call("QYZRTS-KIDX-SCANBACK") + keepPosition + kExit},
        {"SCANBACK of a serial record", on("SERIAL-RTS", "SERIAL", "SCANBACK"),
         kOpen + kOpenTest + call("QYZRTS-KIDX-SCANBACK") + kExit},
        {"UPDATE", on("KIDX-RTS", "INDEXED", "UPDATE"),
         kOpen + kOpenTest + kKeyIn + Lines({verb("MOVE \"CUSTREC\""), clause("TO " + X + "-CURRENT")}) +
             call("QYZRTS-KIDX-UPDATE") + kExit},
        {"an option without file I/O", on("KIDX-RTS", "INDEXED", "EXECUTE"), kOpen + kOpenTest + kExit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The full list is compared, so a missing, extra or displaced line fails the case.
        EXPECT_EQ(written(c.d), c.wanted);
    }
}

TEST_F(ServiceIoProcesses, ASetScanEndsBeforeEveryOtherOptionOfAnIndexedRecord) {
    ProcessOnRecord d = on("KIDX-RTS", "INDEXED", "INQUIRY");
    d.inSetScan = true;
    // The switch goes off after the open test, so a file that is not open keeps its switch as it
    // was, and before the key move of the new request.
    EXPECT_EQ(written(d), kOpen + kOpenTest + Lines({verb("SET QYZFILE-CUSTFILE-SCAN-SW-OFF TO TRUE")}) + kKeyIn +
                              call("QYZRTS-KIDX-INQUIRY") + kExit);
    // SCANBACK of a record with no key item to move has no set-scan block to write.
    ProcessOnRecord serial = on("SERIAL-RTS", "SERIAL", "SCANBACK");
    serial.inSetScan = true;
    EXPECT_EQ(written(serial), kOpen + kOpenTest + call("QYZRTS-KIDX-SCANBACK") + kExit);
}

TEST_F(ServiceIoProcesses, AKeyedOptionOfARecordWithoutItsKeyIsASevereInternalError) {
    struct Case {
        const char* recordType;
        const char* option;
        const char* missing;
    };
    // INQUIRY, UPDATE and ADD need the key before the call, SCAN only after it; the missing key is
    // reported in both positions.
    const Case cases[] = {
        {"INDEXED", "INQUIRY", "no key item"},
        {"INDEXED", "SCAN", "no key item"},
        {"RELATIVE", "UPDATE", "no relative key item"},
        {"RELATIVE", "ADD", "no relative key item"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.recordType) + " " + c.option);
        ProcessOnRecord d = on("KIDX-RTS", c.recordType, c.option);
        d.withKey = false;
        const std::string messages =
            severeRunMessages(run_, d, [](const Gex_Record& r, const Gex_Process& p) { genServiceIOProcess(r, p); });
        EXPECT_NE(messages.find("ZQN0062S"), std::string::npos) << messages;
        // For RELATIVE and UPDATE the text sought is "Record CUSTREC of file CUSTFILE has no
        // relative key item for process CUSTPROC". Number and text are checked apart, so a failure
        // shows which one is absent.
        EXPECT_NE(messages.find("Record CUSTREC of file CUSTFILE has " + std::string(c.missing) +
                                " for process CUSTPROC"),
                  std::string::npos)
            << messages;
    }
}
