// The shared writers of the I/O processes and I/O areas. The file's fields are named through
// the run's control-block prefix where the midrange target keeps them in the program's own
// file control block (called C below: prefix + "-" + file).
#include "appfiles/io_process_writers.h"

#include <string>

#include "appfiles/io_lines.h"
#include "driver/link_entries.h"
#include "model/file_keys.h"
#include "model/files.h"
#include "model/items.h"
#include "model/processes.h"
#include "model/record_items.h"
#include "model/records.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/runtime_request.h"
#include "services/sequence.h"
#include "services/target_profile.h"
#include "services/task_set.h"

namespace {
// Turns what the generator knows about a record, its file and the target into COBOL statements of
// a process's I/O option. Decisions on record type, file form and target are taken while
// generating, so the program receives just the moves and tests that fit. Lines come out in the
// order of the calls: keys and output lengths belong before the request that uses them, while
// input lengths and returned keys belong after it. The procedure lines written directly here carry
// no period, because a period would end the sentence the option is still building;
// io_lines::ioExitParagraph closes it.
Module module("ZQNRCGEN", "S0");

// The dereference relies on internalError not returning. `site` is the caller's line, so the
// message points at the writer that needed the file and not at this helper.
const Gex_File& fileOf(const Gex_Record& record, int site) {
    if (record.file == nullptr) internalError(module, site, "Record without a file: " + record.gexName());
    return *record.file;
}

// The file's generated name.
const AString& fileName(const Gex_Record& record, int site) { return fileOf(record, site).genName(); }

// C: the block that holds the file's request, key and length fields in this program.
AString controlBlock(const Gex_Record& record, int site) { return taskSet.strFileX + "-" + fileName(record, site); }

// The sign repair after a move into `field` (the item itself when empty); only items have one.
void signFixup(const Gex_Symbol* symbol, const AString& field) {
    // The cast gives null for a null symbol as well as for one that is not an item, so callers may
    // pass either and no line is written.
    if (const auto* item = dynamic_cast<const Gex_ItemInstance*>(symbol)) item->genSignFixup(field);
}

// A relative key item of the record, or null when the record is not RELATIVE or names none.
const Gex_Symbol* relativeKeyOf(const Gex_Record& record) {
    // The type test matters as much as the item: a key item left on a record of another type is
    // ignored by the four writers that ask here. genTsqItemLimitCheck and genKeyCheck read
    // relativeKeyItem directly and do without this filter.
    return record.recordType == RecRELATIVE ? record.relativeKeyItem : nullptr;
}

// Both kinds of TS queue address by item number and report through the TXMR response, which is why
// genKeyCheck asks this for the key field and again for the status test.
bool isTsQueue(const Gex_File& file) { return file.fileType == FileTSAuxQueue || file.fileType == FileTSMainQueue; }

// The CALL of the conversion service with its three arguments; the terminate test follows the
// conversion's last move.
void conversionCall(const AString& descriptor, const AString& data) {
    // No terminate test is requested here, since genRecordConversion still has length moves to
    // write after the call and adds the test itself.
    servicesRequest(module, __LINE__,
                    {.operands = {descriptor, data},
                     .column = col(12),
                     .requestBlock = "QYZRTS-CVT-REQUEST-BLOCK"});
}
}  // namespace

// Works on storage, not on statements: each redefining record becomes an 02 level over the same
// area. With an area of 100 bytes and a redefining record of 80, the filler is PIC X(20); a record
// of equal or greater length gets none, so the PIC count is at least 1.
void genRedefiningRecords(const Gex_Record& record) {
    for (const Gex_Record* other : record.redefiningRecords()) {
        other->genProlog();
        other->genAliasComment();
        codeLine(module, __LINE__, col(12), "02  " + other->genName());
        codeLine(module, __LINE__, col(16), "REDEFINES " + record.genName() + ".");
        other->genRecordItems(false);
        // The filler brings a shorter record to the length of the area; its clause starts in
        // column 40.
        if (record.recordMaxSize > other->recordMaxSize)
            codeLine(module, __LINE__, col(14),
                 Gex_Record::itemsLevelNumber() + "  FILLER" + AString(std::string(16, ' ')) + "PIC X(" +
                     AString(record.recordMaxSize - other->recordMaxSize) + ").");
    }
}

// Writes the service number and table name first, then the direction, the data and the lengths of
// the chosen kind. A record without a file link, or whose link converts nothing, returns before
// the first line, so callers need not test for it.
void genRecordConversion(const Gex_Record& record, Enum_ConversionKind kind, ABoolean tdQueue) {
    if (record.fileLink == nullptr || !record.fileLink->convertsRecords()) return;
    const AString& file = fileName(record, __LINE__);
    const AString& name = record.genName();
    const AString& table = record.fileLink->convTableName();
    const AString fileLength = "QYZFILEX-" + file + "-LL";
    const AString convertedLength = "QYZCNV-" + name + "-LL";
    const Gex_Symbol* lengthItem = record.varLengthItem;
    // A length item inside the record is part of the data being converted. One outside it is not,
    // so its value has to be carried to and from the conversion's own length field by separate
    // moves.
    const bool lengthOutside = lengthItem != nullptr && !record.isVarLengthInRecord();

    codeLine(module, __LINE__, col(12), "MOVE QYZRTS-CONVERT TO QYZRTS-CVT-SVCS-NUM");
    // The special word QYZCONVT holds the table name chosen at run time.
    codeLine(module, __LINE__, col(12),
         "MOVE " + (table == "QYZCONVT" ? table : quotedLiteral(table, '"')) + " TO QYZRTS-CVT-TABLE-NAME");
    switch (kind) {
    case ConvertKeyToRemote:
        if (record.recordType != RecINDEXED) break;
        codeLine(module, __LINE__, col(12), "SET QYZRTS-CVT-LOCAL-TO-REMOTE TO TRUE");
        // The key is converted where it lies in the file's key field, so genKeyToControlBlock's
        // move has to come before this in the generated program.
        conversionCall("QYZADESC-" + name, "QYZFILEX-" + file + "-KEY-VALUE");
        break;
    case ConvertRecordToLocal:
        codeLine(module, __LINE__, col(12), "SET QYZRTS-CVT-REMOTE-TO-LOCAL TO TRUE");
        // The length of the data just read must reach the conversion's length field before the
        // call; after the call that field is read back as the converted length.
        if (lengthOutside)
            codeLine(module, __LINE__, col(12), "MOVE " + (tdQueue ? AString("QYZWORK-TDQ-LENGTH") : fileLength) + " TO " + convertedLength);
        conversionCall("QYZBDESC-" + name, name);
        // The converted length goes where the input length is taken from; a TD queue has no XCB
        // and keeps it in the TD length, wherever the record's length item is.
        if (lengthItem != nullptr)
            codeLine(module, __LINE__, col(12), "MOVE " + convertedLength + " TO " + (tdQueue ? AString("QYZWORK-TDQ-LENGTH") : fileLength));
        break;
    // The record is copied to the common buffer and converted there, so the process's own record
    // keeps its local form after the write.
    case ConvertRecordToRemote:
        if (lengthOutside) codeLine(module, __LINE__, col(12), "MOVE " + lengthItem->qualSymIndex(nullptr) + " TO " + convertedLength);
        codeLine(module, __LINE__, col(12), "SET QYZRTS-CVT-LOCAL-TO-REMOTE TO TRUE");
        codeLine(module, __LINE__, col(12), "MOVE " + name + " TO QYZCNV-COMMON-BUFFER");
        conversionCall("QYZBDESC-" + name, "QYZCNV-COMMON-BUFFER");
        if (lengthItem != nullptr) {
            // With the length item outside the record the new length comes from the conversion's
            // length field, otherwise from the return length in the record's descriptor. The
            // receiving field follows on the next line, so the two lines form one MOVE.
            codeLine(module, __LINE__, col(12),
                 lengthOutside ? "MOVE " + convertedLength : "MOVE QYZDESC-RETURN-LENGTH OF QYZBDESC-" + name);
            codeLine(module, __LINE__, col(14), "TO " + (tdQueue ? AString("QYZWORK-TDQ-LENGTH") : fileLength));
        }
        break;
    }
    terminateTest(module, __LINE__, {.guard = tdQueue ? TerminateTest::Guard::none : TerminateTest::Guard::ownLine});
}

// Meant to stand ahead of the queue command: it sets the response fields as if the command had
// reported end of file, then goes through the usual failure request, so a number out of range and
// a real end of file take the same path.
void genTsqItemLimitCheck(const Gex_Record& record, const Gex_Process& process) {
    const Gex_Symbol* key = record.relativeKeyItem;
    // A key of up to four digits cannot exceed 9999, so the test would never be true and is left
    // out. From five digits on, a value such as 32768 is possible and the lines are written.
    if (key == nullptr || key->digits() <= 4) return;
    const AString& file = fileName(record, __LINE__);
    codeLine(module, __LINE__, col(12), "IF " + key->genFullName() + " > 32767");
    codeLine(module, __LINE__, col(14), "MOVE KQFRESP(EOF) TO QYZFILEX-" + file + "-TXMR-RC1");
    codeLine(module, __LINE__, col(14), "MOVE 9999 TO QYZFILEX-" + file + "-TXMR-RC2");
    // Column 14 places the request and its terminate test inside the IF opened above; the END-IF
    // at column 12 closes it.
    io_lines::txmrFileFailure(module, __LINE__, file, 14);
    codeLine(module, __LINE__, col(14), "IF QYZSTA-" + file + "-ERR");
    codeLine(module, __LINE__, col(16), "GO TO QYZIOPR-" + process.genName() + "-END");
    codeLine(module, __LINE__, col(14), "END-IF");
    codeLine(module, __LINE__, col(12), "END-IF");
}

// The item's sign is repaired after the move because the receiver is a program item;
// genRelKeyToItem moves the other way, into a control block field, and needs no repair.
void genItemToRelKey(const Gex_Record& record) {
    const Gex_Symbol* key = relativeKeyOf(record);
    if (key == nullptr) return;
    codeLine(module, __LINE__, col(12), "MOVE QYZFILEX-" + fileName(record, __LINE__) + "-ITEM");
    codeLine(module, __LINE__, col(14), "TO " + key->genFullName());
    signFixup(key, AString());
}

void genRelKeyToItem(const Gex_Record& record) {
    const Gex_Symbol* key = relativeKeyOf(record);
    if (key == nullptr) return;
    codeLine(module, __LINE__, col(12), "MOVE " + key->genFullName());
    codeLine(module, __LINE__, col(14), "TO QYZFILEX-" + fileName(record, __LINE__) + "-ITEM");
}

// A record that is not INDEXED, or has no key item, gets no lines and no message; requireRecordKey
// is what turns a missing key into an error.
void genKeyToControlBlock(const Gex_Record& record) {
    if (record.recordType != RecINDEXED || record.keyItem == nullptr) return;
    const Gex_File& file = fileOf(record, __LINE__);
    AString target;
    // COBOL verbs take the key from the file's record buffer, so the target there is the key field
    // named by the primary key's suffix. Other forms of I/O take it from the control block.
    if (file.isTypeCOBOLIO()) {
        if (record.primaryKey == nullptr)
            internalError(module, __LINE__, "Indexed record without a file key: " + record.gexName());
        target = "QYZBUF-" + file.genName() + "-" + record.primaryKey->cobolSuffix();
    } else {
        target = "QYZFILEX-" + file.genName() + "-KEY-VALUE";
    }
    codeLine(module, __LINE__, col(12), "MOVE " + record.keyItem->genFullName() + " OF QYZRCD-" + record.genName() + "-GP");
    codeLine(module, __LINE__, col(14), "TO " + target);
    // The repair is applied to the receiving field, not to the key item, so the process's record
    // stays as it was.
    record.keyItem->genSignFixup(target);
}

// A file with an external relative key gets the value in both fields. genRelKeyFromControlBlock
// then reads back only the external one, so the two functions must keep the same choice.
void genRelKeyToControlBlock(const Gex_Record& record) {
    const Gex_Symbol* key = relativeKeyOf(record);
    if (key == nullptr) return;
    const AString c = controlBlock(record, __LINE__);
    codeLine(module, __LINE__, col(12), "MOVE " + key->genFullName());
    codeLine(module, __LINE__, col(14), "TO " + c + "-REL-KEY");
    if (!fileOf(record, __LINE__).hasExternalRelKey()) return;
    codeLine(module, __LINE__, col(12), "MOVE " + key->genFullName());
    codeLine(module, __LINE__, col(14), "TO " + c + "-REL-KEY-EXT");
}

void genRelKeyFromControlBlock(const Gex_Record& record) {
    const Gex_Symbol* key = relativeKeyOf(record);
    if (key == nullptr) return;
    const AString c = controlBlock(record, __LINE__);
    codeLine(module, __LINE__, col(12), "MOVE " + c + (fileOf(record, __LINE__).hasExternalRelKey() ? "-REL-KEY-EXT" : "-REL-KEY"));
    codeLine(module, __LINE__, col(14), "TO " + key->genFullName());
    signFixup(key, AString());
}

// The cases are ranked: an occurring item wins over a length item, and the fixed length is used
// only when the record has neither.
void genOutputLength(const Gex_Record& record, ABoolean tdQueue) {
    const Gex_File& file = fileOf(record, __LINE__);
    const AString& f = file.genName();
    const AString length = tdQueue ? AString("QYZWORK-TDQ-LENGTH") : (runTarget().midrange ? "QYZFILE-" : "QYZFILEX-") + f + "-LL";
    const Gex_Symbol* lengthItem = record.varLengthItem;
    // The length is worked out from the number of occurrences: with a fixed part of 20, 3
    // occurrences and 10 bytes each, the COMPUTE gives 20 + 3 * 10 = 50. The product needs no
    // parentheses, as COBOL multiplies before it adds.
    if (record.numOccursItem != nullptr && record.occurringItem != nullptr) {
        codeLine(module, __LINE__, col(12), "COMPUTE " + length);
        codeLine(module, __LINE__, col(18), "= " + AString(record.recordFixedSize));
        codeLine(module, __LINE__, col(18), "+ " + record.numOccursItem->genFullName());
        codeLine(module, __LINE__, col(18), "* LENGTH OF " + record.occurringItem->genFullName());
        if (lengthItem == nullptr) return;
        // The computed length also replaces the value in the record's length item, so the item
        // agrees with the length sent to the file.
        codeLine(module, __LINE__, col(12), "MOVE " + length);
        codeLine(module, __LINE__, col(14), "TO " + lengthItem->qualSymIndex(nullptr));
        signFixup(lengthItem, AString());
    } else if (lengthItem != nullptr) {
        codeLine(module, __LINE__, col(12), "MOVE " + lengthItem->qualSymIndex(nullptr));
        codeLine(module, __LINE__, col(14), "TO " + length);
    } else if (tdQueue) {
        codeLine(module, __LINE__, col(12), "MOVE QYZFILE-" + f + "-LRECL TO QYZWORK-TDQ-LENGTH");
    } else if (file.isTypeTXMRIO() || file.isTypeTXMRQueue()) {
        // Files with COBOL I/O know their fixed length themselves.
        codeLine(module, __LINE__, col(12), "MOVE QYZFILEX-" + f + "-LRECL");
        codeLine(module, __LINE__, col(14), "TO QYZFILEX-" + f + "-LL");
    }
}

// A record without a length item has nowhere to receive the length, so nothing is written. After a
// conversion to local form this must come later than genRecordConversion, which puts the converted
// length into the field read here.
void genInputLength(const Gex_Record& record, ABoolean tdQueue) {
    const Gex_Symbol* lengthItem = record.varLengthItem;
    if (lengthItem == nullptr) return;
    codeLine(module, __LINE__, col(12), "MOVE " + (tdQueue ? AString("QYZWORK-TDQ-LENGTH") : controlBlock(record, __LINE__) + "-LL"));
    codeLine(module, __LINE__, col(14), "TO " + lengthItem->qualSymIndex(nullptr));
    signFixup(lengthItem, AString());
}

// Writes one IF NOT over a chain of ANDs: if a single condition fails, the program reports the
// error and goes to QYZTERMINATE. The open test after it is therefore reached only when the check
// has passed.
void genKeyCheck(const Gex_Record& record, const Gex_Process& process, ABoolean replace) {
    const Gex_File& file = fileOf(record, __LINE__);
    const AString& f = file.genName();
    const AString c = controlBlock(record, __LINE__);
    codeLine(module, __LINE__, col(12), "IF NOT (" + c + "-REQ-READU");
    // This compares with the name that io_lines::ioRecordReadForUpdate stored, so both must quote
    // the same generated name. It catches a read for update of another record of the same file.
    codeLine(module, __LINE__, col(14), "AND " + c + "-CURRENT = " + quotedLiteral(record.genName(), '"'));
    if (record.recordType == RecINDEXED) {
        // The current key must still equal the one held for the file, so a program that changed
        // its key after the read is stopped here. Without a key item the condition is left out.
        if (record.keyItem != nullptr) {
            codeLine(module, __LINE__, col(14), "AND " + record.keyItem->genFullName());
            codeLine(module, __LINE__, col(15), "OF QYZRCD-" + record.genName() + "-GP");
            codeLine(module, __LINE__, col(14), file.isTypeCOBOLIO() ? "= QYZBUF-" + f + "-KEY" : "= QYZFILEX-" + f + "-KEY-VALUE");
        }
    } else if (record.relativeKeyItem != nullptr) {
        codeLine(module, __LINE__, col(14), "AND " + record.relativeKeyItem->genFullName());
        codeLine(module, __LINE__, col(14), "= " + c + (isTsQueue(file) ? "-ITEM" : "-REL-KEY"));
    }
    // Each branch must supply the parenthesis that closes the NOT. Midrange adds no status
    // condition; the TXMR test comes before the platform tests, so a file with TXMR I/O uses its
    // response code on the workstation too.
    if (runTarget().midrange)
        codeLine(module, __LINE__, col(14), ")");
    else if (file.isTypeTXMRIO() || isTsQueue(file))
        codeLine(module, __LINE__, col(14), "AND QYZFILEX-" + f + "-TXMR-RC1 = KQFRESP(NORMAL))");
    else if (runTarget().workstation)
        codeLine(module, __LINE__, col(14), "AND QYZFILEX-" + f + "-RC < 5)");
    else
        codeLine(module, __LINE__, col(14), "AND QYZFILEX-" + f + "-KIDX-RC < 5)");
    codeLine(module, __LINE__, col(14), AString("MOVE ") + (replace ? "14" : "57") + " TO QYZRTS-ERROR-NUM");
    if (runTarget().midrange) {
        // The midrange target calls the error program directly with its arguments spelled out,
        // where the other targets go through the error request block.
        codeLine(module, __LINE__, col(14), callProgram(taskSet.uxrERR, ""));
        codeLine(module, __LINE__, col(37), "QYZRTS-CONTROL-BLOCK");
        codeLine(module, __LINE__, col(25), "BY CONTENT  " + quotedLiteral(replace ? "C0x02, M0014:1;" : "C0x02, M0057:1;", '"'));
        codeLine(module, __LINE__, col(37), "QYZRTS-PRC-OBJ");
        codeLine(module, __LINE__, col(37), "LENGTH OF QYZRTS-PRC-OBJ");
    } else {
        servicesRequest(module, __LINE__, {.column = col(14), .requestBlock = "QYZRTS-ERROR-REQUEST-BLOCK"});
    }
    codeLine(module, __LINE__, col(14), "GO TO QYZTERMINATE");
    codeLine(module, __LINE__, col(12), "END-IF");
    // io_lines::ioOptionStart writes no open test for DELETE and REPLACE, so this one takes its
    // place. The label must match the one io_lines::ioExitLabel builds.
    codeLine(module, __LINE__, col(12), "IF NOT " + c + "-OPEN");
    codeLine(module, __LINE__, col(14), "GO TO QYZIOPR-" + process.genName() + "-END");
    codeLine(module, __LINE__, col(12), "END-IF");
}

// A check at generation time that writes no COBOL. It is needed because the key writers return
// quietly without a key, which would leave a command to run with whatever key the block still
// held.
void requireRecordKey(const Gex_Record& record, const Gex_Process& process) {
    const char* missing = record.recordType == RecINDEXED && record.keyItem == nullptr            ? "key item"
                          : record.recordType == RecRELATIVE && record.relativeKeyItem == nullptr ? "relative key item"
                                                                                                  : nullptr;
    if (missing == nullptr) return;
    internalError(module, __LINE__,
                  "Record " + record.gexName() + " of file " + fileName(record, __LINE__) + " has no " + missing +
                      " for process " + process.gexName());
}

void genScanSwitchOff(const Gex_Record& record) {
    // Only an INDEXED record used in a set-scan gets the line; for others the switch is not
    // mentioned at all.
    if (record.recordType != RecINDEXED || !record.usedInSetScan) return;
    codeLine(module, __LINE__, col(12), "SET QYZFILE-" + fileName(record, __LINE__) + "-SCAN-SW-OFF TO TRUE");
}
