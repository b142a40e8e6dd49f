// The I/O options on message-queue records. SCAN reads the next input message, or of a
// multi-segment queue the next segment when the run-time services say one is left, through the
// I/O PCB; ADD inserts the message through the queue's PCB after the services have prepared it,
// changing the destination first when they ask for it; CLOSE performs the queue's close
// section. After every call of the hierarchical manager the services check its status.
#include <cstdint>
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
Module module("ZQNRCMPR", "A5");

// The message prefix in front of the record: length, zero word and destination code.
constexpr unsigned kPrefix = 12;

// {f} the queue, {p} the process, {pcb} the queue's PCB mask.
constexpr Row kPurgeRows[] = {
    {col(12), "IF QYZRTS-MSGQ-PURG"},
    {col(14), "PERFORM QYZCLOSE-{f}"},
    {col(14), "IF QYZSTA-{f}-HRD"},
    {col(16), "GO TO QYZADD-{p}-ERR"},
    {col(14), "END-IF"},
    {col(12), "END-IF."},
};
constexpr Row kChangeErrorRows[] = {
    {col(14), "IF QYZSTA-{f}-HRD"},
    {col(16), "GO TO QYZADD-{p}-ERR"},
    {col(14), "END-IF"},
    {col(12), "END-IF"},
};
constexpr Row kFastPathRows[] = {
    {col(12), "IF NOT QYZSTA-{f}-HRD"},
    {col(14), "PERFORM QYZCLOSE-{f}"},
    {col(12), "END-IF."},
};

class QueueOption {
public:
    QueueOption(const Gex_Record& record, const Gex_Process& process)
        : record_(record),
          file_(pcb_files::fileOf(module, __LINE__, record, process)),
          r_(record.genName()),
          f_(file_.genName()),
          io_("QYZMSQ-" + r_ + "-IO"),
          length_("QYZMSQ-" + r_ + "-LEN"),
          fills_{{"f", f_}, {"p", process.genName()}} {}

    void scan() {
        if (file_.fileType == FileSingleSegQueue) {
            read(col(12), "QYZHDB-GU", "END-IF.");
        } else {
            prepare("QYZPCB-IO-0", 2);
            codeLine(module, __LINE__, col(12), "IF QYZRTS-MSGQ-GN");
            read(col(14), "QYZHDB-GN", "END-IF");
            codeLine(module, __LINE__, col(12), "ELSE");
            read(col(14), "QYZHDB-GU", "END-IF");
            codeLine(module, __LINE__, col(12), "END-IF.");
        }
        if (record_.varLengthItem != nullptr) lengthFromMessage();
    }

    // The I/O PCB's queue has no close section: neither the purge nor the fast-path close
    // performs one there.
    void add() {
        const AString pcb = "QYZPCB-" + pcb_files::queuePcbName(module, __LINE__, file_);
        const bool ioPcb = file_.pcbNumber == 0;
        messageLength();
        prepare(pcb, 3);
        if (file_.fileType == FileMultiSegQueue && !ioPcb) writeRows(module, kPurgeRows, fills_);
        changeDestination(pcb);
        codeLine(module, __LINE__, col(12), "MOVE QYZFILE-" + f_ + "-QYZDEST TO");
        codeLine(module, __LINE__, col(14), "QYZMSQ-" + r_ + "-TX");
        pcb_files::hdbCall(module, __LINE__, col(12), "QYZHDB-ISRT", {pcb, io_});
        servicesRequest(module, __LINE__,
                        {.service = "QYZRTS-MSGQ-ERR",
                         .operands = {control(), "QYZHDB-ISRT", pcb, io_},
                         .terminate = TerminateTest{.end = "END-IF."}});
        if (file_.fileType == FileSingleSegQueue && taskSet.ctlView().useFastPath() != 0 && !ioPcb)
            writeRows(module, kFastPathRows, fills_);
        codeLine(module, __LINE__, col(8), "QYZADD-" + fills_[1].value + "-ERR.");
    }

    void close() { codeLine(module, __LINE__, col(12), "PERFORM QYZCLOSE-" + f_); }

private:
    AString control() const { return "QYZFILE-" + f_ + "-CONTROL"; }

    // A read through the I/O PCB at `column`; a new message (GU) takes its terminal and user.
    void read(Col column, const char* function, const char* end) {
        const bool newMessage = AString(function) == "QYZHDB-GU";
        pcb_files::hdbCall(module, __LINE__, column, function, {"QYZPCB-IO-0", io_});
        if (newMessage) {
            codeLine(module, __LINE__, column, "MOVE QYZPCB-LTERM-0 TO QYZLTERM");
            codeLine(module, __LINE__, column, "MOVE QYZPCB-USER-0  TO QYZUSR");
            codeLine(module, __LINE__, col(column.value + 23), "QYZUSRID");
        }
        servicesRequest(module, __LINE__,
                        {.service = "QYZRTS-MSGQ-ERR",
                         .operands = {control(), function, "QYZPCB-IO-0", io_},
                         .column = column,
                         .terminate = TerminateTest{.column = column, .end = end}});
    }

    // The run-time services decide what the next call is: a new message or the next segment on
    // a read, a purge or a change of destination on an insert.
    void prepare(const AString& pcb, unsigned goTo) {
        codeLine(module, __LINE__, col(12), "MOVE QYZRTS-MSGQ-PREP TO QYZRTS-MSGQ-SVCS-NUM");
        servicesRequest(module, __LINE__,
                        {.operands = {control(), pcb},
                         .terminate = TerminateTest{.goTo = goTo},
                         .requestBlock = "QYZRTS-MSGQ-REQUEST-BLOCK"});
    }

    void lengthFromMessage() {
        codeLine(module, __LINE__, col(12), "COMPUTE " + record_.varLengthItem->qualSymIndex(nullptr) + " =");
        codeLine(module, __LINE__, col(13), length_ + " - " + AString(kPrefix));
    }

    // The message's length: the prefix and the record's current length, checked against the room
    // of the record area.
    void messageLength() {
        const Gex_RecordItem* count = record_.numOccursItem;
        const Gex_Symbol* lengthItem = record_.varLengthItem;
        if (count == nullptr && lengthItem == nullptr) {
            codeLine(module, __LINE__, col(12),
                     "COMPUTE " + length_ + " = " + AString(static_cast<unsigned long long>(record_.recordMaxSize + std::uint64_t{kPrefix})));
            return;
        }
        if (count != nullptr) {
            codeLine(module, __LINE__, col(12), "COMPUTE " + length_ + " =");
            codeLine(module, __LINE__, col(13), AString(static_cast<unsigned long long>(record_.recordFixedSize + std::uint64_t{kPrefix})));
            codeLine(module, __LINE__, col(13), "+ " + count->genFullName());
            codeLine(module, __LINE__, col(13), "* LENGTH OF");
            codeLine(module, __LINE__, col(15), pcb_files::occurringItemOf(module, __LINE__, record_).genFullName());
            if (lengthItem != nullptr) lengthFromMessage();
        }
        if (lengthItem != nullptr) {
            codeLine(module, __LINE__, col(12), "COMPUTE " + length_ + " =");
            codeLine(module, __LINE__, col(12), lengthItem->qualSymIndex(nullptr) + " + " + AString(kPrefix));
        }
        pcb_files::lengthCheck(module, __LINE__, length_, record_, "QYZMSQ-" + r_ + "-GP", kPrefix, io_, "END-IF.");
    }

    void changeDestination(const AString& pcb) {
        const AString destination = "QYZFILE-" + f_ + "-QYZDEST";
        codeLine(module, __LINE__, col(12), "IF QYZRTS-MSGQ-CHNG");
        pcb_files::hdbCall(module, __LINE__, col(14), "QYZHDB-CHNG", {pcb, destination});
        servicesRequest(module, __LINE__,
                        {.service = "QYZRTS-MSGQ-ERR",
                         .operands = {control(), "QYZHDB-CHNG", pcb, destination},
                         .column = col(14),
                         .terminate = TerminateTest{.column = col(14)}});
        writeRows(module, kChangeErrorRows, fills_);
    }

    const Gex_Record& record_;
    const Gex_File& file_;
    const AString& r_;
    const AString& f_;
    const AString io_;
    const AString length_;
    const std::vector<Fill> fills_;
};
}  // namespace

void genMSGQ_IOProcess(const Gex_Record& record, const Gex_Process& process) {
    switch (process.procOption) {
    case OptADD: QueueOption(record, process).add(); break;
    case OptCLOSE: QueueOption(record, process).close(); break;
    case OptSCAN: QueueOption(record, process).scan(); break;
    default: break;
    }
}
