// The I/O options on LSQF records: ADD inserts the record (ISRT), SCAN reads the next one (GN),
// both after opening the file on demand; CLOSE closes it hard. After every call of the
// hierarchical manager the run-time services check its status with both control blocks of the
// file. A variable record travels in QYZLSQ-<record>-IO behind its 2-byte length; a fixed one
// is the record itself, with its end marker cleared for the insert.
#include <vector>

#include "appfiles/io_option_writers.h"
#include "appfiles/pcb_files.h"
#include "model/files.h"
#include "model/processes.h"
#include "model/record_items.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"
#include "services/task_set.h"

namespace {
Module module("ZQNRCGPR", "A3");

class LsqfOption {
public:
    LsqfOption(const Gex_Record& record, const Gex_Process& process)
        : record_(record),
          file_(pcb_files::fileOf(module, __LINE__, record, process)),
          r_(record.genName()),
          f_(file_.genName()),
          n_(pcb_files::pcbNumberOf(module, __LINE__, file_)),
          variable_(record.varLengthItem != nullptr || record.numOccursItem != nullptr) {}

    void add() {
        if (variable_) addLength();
        else codeLine(module, __LINE__, col(12), "MOVE LOW-VALUES TO QYZLSQ-" + r_ + "-END");
        openOnDemand("O");
        codeLine(module, __LINE__, col(12), "MOVE \"WRITE\" TO QYZFILEX-" + n_ + "LSQF-REQUEST");
        hdbCall("QYZHDB-ISRT");
        if (!variable_) endMarker();
        statusCall("QYZHDB-ISRT");
    }

    void scan() {
        if (!variable_) endMarker();
        openOnDemand("I");
        codeLine(module, __LINE__, col(12), "MOVE \"READ\" TO QYZFILEX-" + n_ + "LSQF-REQUEST");
        hdbCall("QYZHDB-GN");
        if (record_.varLengthItem != nullptr) lengthFromArea();
        statusCall("QYZHDB-GN");
    }

    void close() {
        codeLine(module, __LINE__, col(12), "MOVE SPACE TO QYZPCB-STC-" + n_);
        codeLine(module, __LINE__, col(12), "PERFORM QYZCLOSE-" + f_ + "-HARD");
    }

private:
    // The length prefix counts itself: the record's current length + 2.
    void addLength() {
        const AString length = "QYZLSQ-" + r_ + "-LEN";
        if (record_.numOccursItem != nullptr) {
            codeLine(module, __LINE__, col(12), "COMPUTE " + length + " =");
            codeLine(module, __LINE__, col(14), AString(static_cast<unsigned long long>(record_.recordFixedSize + 2ULL)) + "  +");
            codeLine(module, __LINE__, col(14), record_.numOccursItem->genFullName() + " *");
            codeLine(module, __LINE__, col(14), "LENGTH OF");
            codeLine(module, __LINE__, col(16), pcb_files::occurringItemOf(module, __LINE__, record_).genFullName());
            if (record_.varLengthItem != nullptr) lengthFromArea();
        } else {
            codeLine(module, __LINE__, col(12), "COMPUTE " + length + " =");
            codeLine(module, __LINE__, col(14), record_.varLengthItem->qualSymIndex(nullptr) + " + 2");
        }
        pcb_files::lengthCheck(module, __LINE__, length, record_, "QYZLSQ-" + r_ + "-GP", 2, length, "END-IF");
    }

    void lengthFromArea() {
        codeLine(module, __LINE__, col(12), "COMPUTE " + record_.varLengthItem->qualSymIndex(nullptr) + " =");
        codeLine(module, __LINE__, col(14), "QYZLSQ-" + r_ + "-LEN - 2");
    }

    void endMarker() { codeLine(module, __LINE__, col(12), "MOVE \"*END\" TO QYZLSQ-" + r_ + "-END"); }

    void openOnDemand(const char* letter) {
        codeLine(module, __LINE__, col(12), "IF QYZFILE-" + f_ + "-CLOSED");
        codeLine(module, __LINE__, col(14), "OR QYZFILEX-" + n_ + "LSQF-OPEN-ID NOT =");
        codeLine(module, __LINE__, col(14), "QYZFILE-" + f_ + "-OPEN-ID");
        codeLine(module, __LINE__, col(14), AString("PERFORM QYZOPEN") + letter + "-" + f_);
        codeLine(module, __LINE__, col(12), "END-IF");
    }

    // The I/O area: the variable record's area, or the fixed record qualified by its group.
    std::vector<AString> ioArea() const {
        if (variable_) return {"QYZLSQ-" + r_ + "-IO"};
        return {r_ + " OF", "QYZLSQ-" + r_ + "-GP"};
    }

    void hdbCall(const char* function) {
        std::vector<AString> operands = {"QYZPCB-" + n_};
        for (const AString& line : ioArea()) operands.push_back(line);
        pcb_files::hdbCall(module, __LINE__, col(12), function, operands);
    }

    void statusCall(const char* function) {
        std::vector<AString> operands = {"QYZFILEX-" + n_ + "LSQF-CONTROL", "QYZFILE-" + f_ + "-CONTROL", function,
                                         "QYZPCB-" + n_};
        for (const AString& line : ioArea()) operands.push_back(line);
        servicesRequest(module, __LINE__,
                        {.service = "QYZRTS-LSQF-ERR",
                         .operands = operands,
                         .terminate = TerminateTest{.goTo = 3}});
    }

    const Gex_Record& record_;
    const Gex_File& file_;
    const AString& r_;
    const AString& f_;
    const AString n_;
    const bool variable_;
};
}  // namespace

void genLSQF_IOProcess(const Gex_Record& record, const Gex_Process& process) {
    switch (process.procOption) {
    case OptADD: LsqfOption(record, process).add(); break;
    case OptCLOSE: LsqfOption(record, process).close(); break;
    case OptSCAN: LsqfOption(record, process).scan(); break;
    default: break;
    }
}
