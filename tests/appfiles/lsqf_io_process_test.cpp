// The options on LSQF records: ADD and SCAN with their open on demand, the length of variable
// records and the end marker of fixed ones, and CLOSE.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "appfiles/io_option_writers.h"
#include "model/processes.h"
#include "model/records.h"
#include "tests/appfiles/pcb_file_definitions.h"

using namespace file_definitions;
using namespace pcb_file_definitions;

namespace {
// Compares the COBOL statements that genLSQF_IOProcess writes for one process on one LSQF record
// with lines put together here. A Record describes the case, and written turns it into a whole
// application, runs the writer and returns its lines. The expected text follows the order of the
// generated code: prepare the length or end marker, open the file if needed, set the request, call
// the manager, then report the status. openOnDemand, lengthCheck and callAndStatus each supply one
// stretch of that sequence.
const std::string kCall = "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK";

// LOGF on PCB 3 (of a PSB with `pcbs` PCBs, the last an LSQF PCB) with LOGREC: `fields` name
// its length items.
struct Record {
    std::string items = item("LDATA", 30);
    std::string fields = std::string();
    // Counts from 1 and must not be 0, because written subtracts one from this unsigned number to
    // get the count of TP PCBs before it. With 3 the list is TP, TP, LSQF.
    unsigned pcb = 3;
};

Lines written(const Record& r, const std::string& option) {
    PcbDefinition d;
    d.pcbTypes = std::vector<std::string>(r.pcb - 1, "TP");
    d.pcbTypes.push_back("LSQF");
    d.files = {onPcb("LOGF", "LSQF", r.pcb)};
    // WSREC puts WSLEN outside LOGREC, so a length item taken from there appears qualified as
    // WSLEN OF WSREC.
    d.records = fileRecord("LOGREC", "LOGF", r.items, r.fields) +
                R"(, {"record": {"name": "WSREC", "recordType": "WORKSTOR", "items": [)" + item("WSLEN", 4, "BIN") + "]}}";
    d.readers = {{"LOGPROC", "LOGREC", option}};
    d.appFields = R"(, "workStorName": "WSREC")";
    ApplWriterRun run;
    // A failed ASSERT_NE leaves only this lambda; written still returns whatever lines the run
    // gives.
    return run.lines(pcbMembers(d), [](Task_GenAppl&) {
        const Gex_Record* record = Gex_Record::find("LOGREC");
        const Gex_Process* process = Gex_Process::find("LOGPROC");
        ASSERT_NE(record, nullptr);
        ASSERT_NE(process, nullptr);
        genLSQF_IOProcess(*record, *process);
    }, pcbOptions(d));
}

Lines openOnDemand(const std::string& n, const std::string& letter) {
    return {verb("IF QYZFILE-LOGF-CLOSED"), clause("OR QYZFILEX-" + n + "LSQF-OPEN-ID NOT ="),
            clause("QYZFILE-LOGF-OPEN-ID"), clause("PERFORM QYZOPEN" + letter + "-LOGF"), verb("END-IF")};
}

// The call of the hierarchical manager and the status call after it, with the I/O area's lines.
Lines callAndStatus(const std::string& n, const std::string& function, const Lines& area, const Lines& between) {
    // `between` runs after the manager's call but before the status call, so its statements take
    // effect even if the program then goes to QYZTERMINATE. The area lines appear in both calls,
    // at 33 and at 34.
    Lines lines = {verb("CALL \"CBLTHDB\" USING " + function), at(33, "QYZPCB-" + n)};
    for (const std::string& line : area) lines.push_back(at(33, line));
    lines = lines + between +
            Lines{verb("MOVE QYZRTS-LSQF-ERR TO QYZRTS-SVCS-NUM"), verb(kCall), at(34, "QYZRTS-REQUEST-BLOCK"),
                  at(34, "QYZFILEX-" + n + "LSQF-CONTROL"), at(34, "QYZFILE-LOGF-CONTROL"), at(34, function),
                  at(34, "QYZPCB-" + n)};
    for (const std::string& line : area) lines.push_back(at(34, line));
    return lines + Lines{verb("IF QYZRTS-TERMINATE"), at(15, "GO TO QYZTERMINATE"), verb("END-IF")};
}

// Two lines but one operand, the qualified name LOGREC OF QYZLSQ-LOGREC-GP.
const Lines kFixedArea = {"LOGREC OF", "QYZLSQ-LOGREC-GP"};
const Lines kVariableArea = {"QYZLSQ-LOGREC-IO"};

Lines lengthCheck() {
    // The limit has the same 2 added as the length it is compared with: a LOGREC of 30 bytes
    // allows up to 32.
    return {verb("IF QYZLSQ-LOGREC-LEN >"), clause("LENGTH OF LOGREC OF"), clause("QYZLSQ-LOGREC-GP + 2"),
            clause("MOVE 0132 TO QYZRTS-ERROR-NUM"), clause(kCall), at(36, "QYZRTS-ERROR-REQUEST-BLOCK"),
            at(36, "QYZLSQ-LOGREC-LEN"), clause("GO TO QYZTERMINATE"), verb("END-IF")};
}
}  // namespace

TEST(LsqfIoProcess, AFixedRecordTravelsAsTheRecordWithItsEndMarkerCleared) {
    const Record fixed;
    // The marker is cleared before the write and set again right after the call.
    EXPECT_EQ(written(fixed, "ADD"),
              (Lines{verb("MOVE LOW-VALUES TO QYZLSQ-LOGREC-END")} + openOnDemand("3", "O") +
                  Lines{verb("MOVE \"WRITE\" TO QYZFILEX-3LSQF-REQUEST")} +
                  callAndStatus("3", "QYZHDB-ISRT", kFixedArea, {verb("MOVE \"*END\" TO QYZLSQ-LOGREC-END")})));
    // For a read the marker is set beforehand, and nothing follows the call.
    EXPECT_EQ(written(fixed, "SCAN"),
              (Lines{verb("MOVE \"*END\" TO QYZLSQ-LOGREC-END")} + openOnDemand("3", "I") +
                  Lines{verb("MOVE \"READ\" TO QYZFILEX-3LSQF-REQUEST")} + callAndStatus("3", "QYZHDB-GN", kFixedArea, {})));
    EXPECT_EQ(written(fixed, "CLOSE"), (Lines{verb("MOVE SPACE TO QYZPCB-STC-3"), verb("PERFORM QYZCLOSE-LOGF-HARD")}));
    // Options that LSQF files do not serve write nothing.
    EXPECT_EQ(written(fixed, "INQUIRY"), (Lines{}));
}

TEST(LsqfIoProcess, AVariableRecordCarriesItsLengthPlusTwo) {
    Record lengthOnly;
    lengthOnly.fields = R"("varLengthItemName": "WSLEN", )";
    lengthOnly.pcb = 12;
    // Undoes the addition made for ADD: a WSLEN of 28 is written as 30 and comes back as 28.
    const Lines lengthBack = {verb("COMPUTE WSLEN OF WSREC ="), clause("QYZLSQ-LOGREC-LEN - 2")};
    EXPECT_EQ(written(lengthOnly, "ADD"),
              (Lines{verb("COMPUTE QYZLSQ-LOGREC-LEN ="), clause("WSLEN OF WSREC + 2")} + lengthCheck() +
                  openOnDemand("12", "O") + Lines{verb("MOVE \"WRITE\" TO QYZFILEX-12LSQF-REQUEST")} +
                  callAndStatus("12", "QYZHDB-ISRT", kVariableArea, {})));
    EXPECT_EQ(written(lengthOnly, "SCAN"),
              (openOnDemand("12", "I") + Lines{verb("MOVE \"READ\" TO QYZFILEX-12LSQF-REQUEST")} +
                  callAndStatus("12", "QYZHDB-GN", kVariableArea, lengthBack)));

    // 4 bytes of count and 5 lines of 10 bytes: the fixed part is 4 bytes.
    Record occurring;
    // The constant 6 below is these 4 bytes plus 2. With LCNT at 3 the length is 6 + 3 * 10 = 36,
    // and WSLEN receives 34.
    occurring.items = item("LCNT", 4, "BIN") + ", " + item("LLINE", 10, "CHA", R"(, "occurs": 5)");
    occurring.fields = R"("numOccursItemName": "LCNT", "occurringItemName": "LLINE", "varLengthItemName": "WSLEN", )";
    const Lines add = written(occurring, "ADD");
    // Five lines compute the length and two pass it on to WSLEN, so the nine lines of the check
    // begin at index 7.
    EXPECT_EQ(Lines(add.begin(), add.begin() + 7),
              (Lines{verb("COMPUTE QYZLSQ-LOGREC-LEN ="), clause("6  +"), clause("LCNT OF LOGREC *"), clause("LENGTH OF"),
                     at(16, "LLINE OF LOGREC")} +
               lengthBack));
    EXPECT_EQ(Lines(add.begin() + 7, add.begin() + 16), lengthCheck());
    // SCAN gives the length back to the length item only.
    EXPECT_EQ(written(occurring, "SCAN"),
              (openOnDemand("3", "I") + Lines{verb("MOVE \"READ\" TO QYZFILEX-3LSQF-REQUEST")} +
                  callAndStatus("3", "QYZHDB-GN", kVariableArea, lengthBack)));
}
