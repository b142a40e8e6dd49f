/*
 * Picks out the used LSQF files and message queues, resolves the PCB, file or item behind them,
 * and writes COBOL lines for I/O areas, length checks and hierarchical calls. Queue writers filter
 * the file list with the predicates first, then ask for names. The lookups stop with an internal
 * error when the model lacks what they need. Callers pass their own unit and site, which go on to
 * the line and error calls. No state is kept here between calls.
 */
#include "appfiles/pcb_files.h"

#include <utility>

#include "appfiles/io_process_writers.h"
#include "model/psb_address_list.h"
#include "model/application.h"
#include "model/files.h"
#include "model/processes.h"
#include "model/psb.h"
#include "model/record_items.h"
#include "model/records.h"
#include "platform/characters.h"
#include "services/condition.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"
#include "services/target_profile.h"

namespace pcb_files {
namespace {
constexpr const char* kPrintFile = "QYZPRINT";
// The bytes of the blocks' name fields.
constexpr std::size_t kNameBytes = 8;

bool isUsedOther(const Gex_File& file) { return file.isUsed && file.gexName() != kPrintFile; }
}  // namespace

bool isUsedLsqf(const Gex_File& file) { return file.fileType == FileLSQF && isUsedOther(file); }

bool isUsedQueue(const Gex_File& file) {
    return (file.fileType == FileSingleSegQueue || file.fileType == FileMultiSegQueue) && isUsedOther(file);
}

bool takesIoArea(const Gex_Record& record, const Gex_Appl& appl) {
    return (record.isProcessObject || appl.isRecordInAddlRecords(record.gexName())) && !record.isCallParm;
}

AString pcbNumberOf(Module& unit, unsigned long site, const Gex_File& file) {
    // The return below dereferences the pointer, so this check relies on internalError not coming
    // back.
    if (file.pcb == nullptr)
        internalError(unit, static_cast<int>(site),
                      "File " + file.gexName() + " names PCB " + AString(file.pcbNumber) +
                          ", which the application's PSB does not have");
    return AString(file.pcb->pcbNumber);
}

AString queuePcbName(Module& unit, unsigned long site, const Gex_File& file) {
    // PCB number 0 means the I/O PCB and is passed as null, whatever file.pcb holds; an empty mask
    // is the sign that the target has none.
    const AString mask = pcbMaskName(file.pcbNumber == 0 ? nullptr : file.pcb);
    if (mask.empty())
        internalError(unit, static_cast<int>(site),
                      "Message queue " + file.gexName() + " names PCB " + AString(file.pcbNumber) +
                          ", which has no mask on this target");
    return mask;
}

const Gex_File& fileOf(Module& unit, unsigned long site, const Gex_Record& record, const Gex_Process& process) {
    if (record.file == nullptr)
        internalError(unit, static_cast<int>(site),
                      "Record " + record.gexName() + " of process " + process.gexName() + " has no file");
    return *record.file;
}

AString eightCharacters(const AString& text) {
    // The source holds a shift-out and a shift-in around each run of double-byte characters, in
    // the field's bytes too: the text is cut between characters and padded so that the literal
    // holds the field's 8 bytes.
    const bool shifts = runTarget().shiftBytesInSource;
    std::string kept = text.str();
    // Both branches cut at 8 bytes, but the host variant also counts the shift codes, so fewer
    // characters may fit.
    kept.resize(shifts ? platform::wholeCharactersWithinOnHost(kept, kNameBytes)
                       : platform::wholeCharactersWithin(kept, kNameBytes));
    // Must be measured the same way as the cut: the padding count is unsigned and would wrap if
    // held exceeded 8. "ORDERS" holds 6 and gets two blanks; one run of three double-byte
    // characters is 6 bytes here but 8 with its shifts, and gets none.
    const std::size_t held = shifts ? platform::lengthWithShiftCodes(kept) : kept.size();
    return AString(kept + std::string(kNameBytes - held, ' '));
}

void genAreaRecord(Module& unit, unsigned long site, const Gex_Record& record, const AString& prefix) {
    const AString& r = record.genName();
    record.genProlog();
    record.genAliasComment();
    codeLine(unit, site, col(12), "02  " + r + ".");
    record.genRecordItems(false);
    // Redefinitions must come before the end marker, because COBOL allows no new storage between
    // an item and the entry that redefines it.
    genRedefiningRecords(record);
    codeLine(unit, site, col(12), "02  " + prefix + "-" + r + "-END PIC X(4) VALUE \"*END\".");
}

const Gex_RecordItem& occurringItemOf(Module& unit, unsigned long site, const Gex_Record& record) {
    if (record.occurringItem == nullptr)
        internalError(unit, static_cast<int>(site),
                      "Record " + record.gexName() + " has a number-of-occurrences item but no occurring item");
    return *record.occurringItem;
}

void lengthCheck(Module& unit, unsigned long site, const AString& lengthField, const Gex_Record& record,
                 const AString& group, unsigned prefix, const AString& data, const char* end) {
    codeLine(unit, site, col(12), "IF " + lengthField + " >");
    codeLine(unit, site, col(14), "LENGTH OF " + record.genName() + " OF");
    // The limit includes the prefix: with a 100-byte record and a prefix of 4, a length of 104
    // passes and 105 is an error.
    codeLine(unit, site, col(14), group + " + " + AString(prefix));
    codeLine(unit, site, col(14), "MOVE 0132 TO QYZRTS-ERROR-NUM");
    servicesRequest(unit, site, {.operands = {data}, .column = col(14), .requestBlock = "QYZRTS-ERROR-REQUEST-BLOCK"});
    // Leaves before the insert that follows the check can run.
    codeLine(unit, site, col(14), "GO TO QYZTERMINATE");
    codeLine(unit, site, col(12), end);
}

void hdbCall(Module& unit, unsigned long site, Col column, const AString& function, std::vector<AString> operands) {
    // The function code becomes the first operand, so a close passes QYZHDB-PURG and then the PCB.
    operands.insert(operands.begin(), function);
    rtsRequest(unit, site,
               {.program = "CBLTHDB",
                .operands = std::move(operands),
                .callColumn = column,
                .operandColumn = col(column.value + 21),
                .terminate = std::nullopt});
}

}  // namespace pcb_files
