// A record CUSTREC of the file CUSTFILE and the process CUSTPROC on it, run through the writer of
// COBOL I/O processes, and the lines every such process shares: the frame and the status epilogue.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "appfiles/io_option_writers.h"
#include "model/files.h"
#include "model/processes.h"
#include "model/records.h"
#include "tests/appfiles/file_definitions.h"

namespace cobol_io_fixture {
using namespace file_definitions;

struct Situation {
    std::string target;
    std::string recordType;  // INDEXED (key CUSTKEY), RELATIVE (key WSLEN of WSREC) or SERIAL
    std::string fileKind;
    std::string option;
    std::string vendor = std::string();  // the Control record's COBOL option, when set
    bool updated = false;                // some process updates the file
    bool setScan = false;                // the record is used in a set scan
    bool keyItem = true;                 // the record names its key item
    bool lengthItem = false;             // the record's length item CUSTLEN
};

inline std::string membersOf(const Situation& s) {
    std::string fields;
    if (s.keyItem && s.recordType == "INDEXED") fields += R"("keyItemName": "CUSTKEY", )";
    if (s.keyItem && s.recordType == "RELATIVE") fields += R"("keyItemName": "WSLEN", )";
    if (s.lengthItem) fields += R"("varLengthItemName": "CUSTLEN", )";
    return R"([{"record": {"name": "WSREC", "recordType": "WORKSTOR", "items": [)" + item("WSLEN", 4, "BIN") +
           R"(]}}, {"record": {"name": "CUSTREC", "recordType": ")" + s.recordType + R"(", "fileName": "CUSTFILE", )" +
           fields + R"("items": [)" + item("CUSTKEY", 8) + ", " + item("CUSTLEN", 4, "BIN") + ", " +
           item("CUSTDATA", 40) + R"(]}}, )"
           R"({"process": {"name": "CUSTPROC", "procOption": ")" + s.option + R"(", "procObjectName": "CUSTREC", )"
           R"("text": "", "statements": []}}, )"
           R"({"application": {"name": "PAYROLL", "appType": "MAIN", "workStorName": "WSREC", )"
           R"("mainProcesses": [{"name": "CUSTPROC"}]}}])";
}

inline ApplRunOptions optionsOf(const Situation& s) {
    ApplRunOptions options;
    options.target = s.target;
    options.controlFields = fileList({{"CUSTFILE", s.fileKind}});
    if (!s.vendor.empty()) options.controlFields += R"(, "cobolVendor": ")" + s.vendor + "\"";
    return options;
}

class CobolIoRun : public ::testing::Test {
protected:
    // The option body genCobolIOProcess writes for CUSTPROC.
    Lines written(const Situation& s) { return run_.lines(membersOf(s), writer(s), optionsOf(s)); }
    // The same for a definition the reader refuses and the writer still writes from.
    Lines writtenUnchecked(const Situation& s) {
        run_.taskRun().skipReaderChecks();
        return written(s);
    }

    // The messages of a run in which the writer must end with a severe condition; the
    // definition reader, which refuses such a definition first, leaves it unchecked here.
    std::string severeMessages(const Situation& s) {
        run_.taskRun().skipReaderChecks();
        return run_.severeMessages(membersOf(s), writer(s), optionsOf(s));
    }

private:
    static ApplWriterRun::Writer writer(const Situation& s) {
        return [s](Task_GenAppl&) {
            Gex_Record* record = Gex_Record::find("CUSTREC");
            const Gex_Process* process = Gex_Process::find("CUSTPROC");
            ASSERT_NE(record, nullptr);
            ASSERT_NE(process, nullptr);
            ASSERT_NE(record->file, nullptr);
            record->usedInSetScan = s.setScan;
            record->file->usedForUpdate = s.updated;
            genCobolIOProcess(*record, *process);
        };
    }
    ApplWriterRun run_;
};

// The open section and the open test that start every option but CLOSE, DELETE and REPLACE;
// `block` is the control block: QYZFILEX-CUSTFILE, or QYZFILE-CUSTFILE on RXMDS.
inline Lines openHead(const std::string& block) {
    return {verb("PERFORM QYZOPEN-CUSTFILE"), verb("IF NOT " + block + "-OPEN"), clause("GO TO QYZIOPR-CUSTPROC-END"),
            verb("END-IF")};
}

inline Lines frameEnd() { return {verb("CONTINUE."), at(8, "QYZIOPR-CUSTPROC-END.")}; }

// The status epilogue after a verb; reads skip the rest of the option after an error.
inline Lines epilogue(const std::string& block, bool rxmds, bool errorTest) {
    Lines lines = {verb("IF " + block + "-RC = ZEROES"),
                   clause("MOVE ZEROES TO QYZRT8"),
                   clause("MOVE ZEROES TO QYZSTA-CUSTFILE-RC"),
                   verb("ELSE"),
                   clause("MOVE QYZRTS-FILE TO QYZRTS-SVCS-NUM"),
                   clause(rxmds ? "CALL \"JXVRSVCS\" USING QYZRTS-CONTROL-BLOCK" : "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
                   at(36, "QYZRTS-REQUEST-BLOCK")};
    if (!rxmds) lines.push_back(at(36, "QYZFILEX-CUSTFILE-CONTROL"));
    lines = lines + Lines{at(36, "QYZFILE-CUSTFILE-CONTROL"), clause("IF QYZRTS-TERMINATE"), at(16, "GO TO QYZTERMINATE"),
                          clause("END-IF")};
    if (errorTest)
        lines = lines + Lines{clause("IF QYZSTA-CUSTFILE-ERR"), at(16, "GO TO QYZIOPR-CUSTPROC-END"), clause("END-IF")};
    lines.push_back(verb("END-IF"));
    return lines;
}

}  // namespace cobol_io_fixture
