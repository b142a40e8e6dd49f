// The CALL of another program: the block and line it is made from, the parameter area in the
// form the call's link asks for, the call itself (static, dynamic, or a LINK through the
// transaction monitor, whose lines program_call_link.cpp writes), the checks of its outcome, the
// results taken back into the arguments and the maps and PSB refreshed after it.
#include "statements/program_call.h"

#include "driver/function_nodes.h"
#include "driver/link_entries.h"
#include "driver/operand_descriptions.h"
#include "model/psb_scheduling.h"
#include "model/application.h"
#include "model/base.h"
#include "model/literals.h"
#include "model/maps.h"
#include "model/record_items.h"
#include "model/records.h"
#include "services/condition.h"
#include "services/control_record.h"
#include "services/enums.h"
#include "services/module.h"
#include "services/option_enums.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/runtime_request.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/task_set.h"
#include "statements/call_statement.h"
#include "statements/call_units.h"
#include "statements/simple_operand.h"
#include "statements/stmt_block.h"

namespace {
Module& unit = callGenerationUnit;

// RXMDS programs compiled without OPM guard every call with a condition handler of their own.
bool rxmdsWithoutOpm() { return runTarget().midrange && !taskSet.hasCobolRxmOPM(); }

// These kinds are bits tested as a mask. The 77-level kind is among them so that
// giveDefaultSubscript covers it, while argumentKind picks it out before it tests the mask.
constexpr std::uint32_t kDataItemKinds = SymMapVariable | SymCallParm | SymLevel77WorkStor | SymRecordItem |
                                         SymHdbSegmentItem | SymSqlRowItem | SymTableColumn;

// The cast to a record is unchecked, so the symbol must already have been classed as
// ArgumentKind::record.
Gex_Record& recordOf(const Gex_Symbol& symbol) { return const_cast<Gex_Record&>(static_cast<const Gex_Record&>(symbol)); }

// The offset of an item in its record or in the area of the 77-level items.
std::uint32_t offsetOf(const Gex_Symbol& item) {
    // The offset counts from 0, so a caller that needs a COBOL position adds 1. A symbol that is
    // not a record item ends in an internal error instead of a made-up offset.
    const auto* recordItem = dynamic_cast<const Gex_RecordItem*>(&item);
    if (recordItem == nullptr) internalError(unit, __LINE__, "The CALL argument " + item.gexName() + " has no offset");
    return recordItem->offset;
}

// Moved through a linkage item laid over the data's address: a binary, double-byte or packed
// field may not be addressed by reference modification.
bool movedByAddress(const Gex_Symbol& symbol) {
    // A numeric literal is passed by the name of its binary data item, so it needs the same
    // treatment as a TypeBIN field.
    if (argumentKind(symbol) == ArgumentKind::numericLiteral) return true;
    const Enum_DataType type = symbol.dataType();
    return type == TypeBIN || type == TypeDBCS || type == TypePACK || type == TypePACF;
}

// Builds a reference modification with the position counted from 1: position 5 and length 4 give
// QYZCOMMAREA(5:4). The length is text so that it can also be a data name, such as QYZBINWK, whose
// value is known only at run time.
AString area(std::int64_t position, const AString& length) {
    return "QYZCOMMAREA(" + AString(position) + ":" + length + ")";
}
AString area(std::int64_t position, std::int64_t length) { return area(position, AString(length)); }

// The data's address into QYZPOINTER-PTR.
void addressLines(const AString& text) {
    // The midrange takes the address with a plain SET; elsewhere the program named by uxrADR is
    // called with the data and, on the continuation line, the pointer that receives the address.
    if (runTarget().midrange) {
        codeLine(unit, __LINE__, col(12), "SET QYZPOINTER-PTR TO ADDRESS OF " + text);
        return;
    }
    codeLine(unit, __LINE__, col(12), callProgram(taskSet.uxrADR, text));
    codeLine(unit, __LINE__, col(34), "QYZPOINTER-PTR");
}

// The limit is tested in the generated program, since the length comes from its data. With a
// maximum of 200, a computed 250 becomes 200; without this the MOVE would run past the record's
// share of the area into the bytes of the next argument.
void limitLines(std::uint32_t maxSize) {
    codeLine(unit, __LINE__, col(12), "IF QYZBINWK > " + AString(maxSize));
    codeLine(unit, __LINE__, col(14), "MOVE " + AString(maxSize) + " TO QYZBINWK");
    codeLine(unit, __LINE__, col(12), "END-IF");
}

// A record goes into the area up to its current length, at most its maximum size.
void genRecordData(const Gex_Record& record, const AString& text, std::int64_t position) {
    const AString maxSize(record.recordMaxSize);
    // A record with a varying number of occurrences is as long as the part before the occurring
    // item plus the occurrences in use. With the item at offset 20, 10 bytes each and a count of
    // 5, QYZBINWK becomes 20 + 5 * 10 = 70, then is limited to the maximum size.
    if (record.numOccursItem != nullptr) {
        if (record.occurringItem == nullptr)
            internalError(unit, __LINE__, "The record " + record.gexName() + " has no occurring item");
        codeLine(unit, __LINE__, col(12), "COMPUTE QYZBINWK = " + AString(record.occurringItem->offset) + " +");
        codeLine(unit, __LINE__, col(14), "(" + record.numOccursItem->genFullName());
        codeLine(unit, __LINE__, col(15), "* " + AString(record.occurringItem->bytes()) + ")");
        limitLines(record.recordMaxSize);
        codeLine(unit, __LINE__, col(12), "MOVE " + text + " TO " + area(position, "QYZBINWK"));
        return;
    }
    const Gex_Symbol* varLength = record.varLengthItem;
    // In a segment whose length item does not stand at its start, the length is the item's offset
    // plus its value: offset 30 and value 40 give 70. A length item at offset 0 falls through to
    // the next case, where the value alone is the length.
    if (varLength != nullptr && record.recordType == RecHDBSEG && offsetOf(*varLength) > 0) {
        codeLine(unit, __LINE__, col(12), "COMPUTE QYZBINWK = " + AString(offsetOf(*varLength)));
        codeLine(unit, __LINE__, col(16), "+ " + varLength->genFullName());
        limitLines(record.recordMaxSize);
        codeLine(unit, __LINE__, col(12), "MOVE " + text + " TO " + area(position, "QYZBINWK"));
        return;
    }
    // Here the length item holds the length to move as it stands, so no work field is computed:
    // the IF chooses between the item itself and the maximum size when the value exceeds it.
    if (varLength != nullptr) {
        codeLine(unit, __LINE__, col(12), "IF " + varLength->genFullName() + " > " + maxSize);
        codeLine(unit, __LINE__, col(14), "MOVE " + text);
        codeLine(unit, __LINE__, col(16), "TO " + area(position, maxSize));
        codeLine(unit, __LINE__, col(12), "ELSE");
        codeLine(unit, __LINE__, col(14), "MOVE " + text);
        codeLine(unit, __LINE__, col(16), "TO " + area(position, varLength->genFullName()));
        codeLine(unit, __LINE__, col(12), "END-IF");
        return;
    }
    // With neither an occurrence count nor a length item the record has a fixed length and moves
    // at its full size.
    codeLine(unit, __LINE__, col(12), "MOVE " + text + " TO " + area(position, maxSize));
}

// The argument's data into the area at the position; its length.
std::int64_t genArgumentData(const Stmt_SimpleOperand& argument, std::int64_t position) {
    // Each case returns the bytes it reserves, from which genParameterArea finds the next
    // position. genResults walks the same area with argumentBytes, so a length changed here must
    // be changed there too.
    const Gex_Symbol& symbol = *argument.symbol;
    const AString text = argumentText(argument);
    switch (argumentKind(symbol)) {
        case ArgumentKind::record:
            genRecordData(recordOf(symbol), text, position);
            // The full size is reserved even when fewer bytes are moved at run time, because the
            // positions of the following arguments are fixed while the program is generated.
            return recordOf(symbol).recordMaxSize;
        case ArgumentKind::psbWord:
            codeLine(unit, __LINE__, col(12), "MOVE " + text + " TO " + area(position, 12));
            return 12;
        // A 77-level item is addressed by its place in QYZ77-ITEMS and not by its name: offset 8
        // with 4 bytes gives QYZ77-ITEMS(9:4).
        case ArgumentKind::level77: {
            const std::int64_t length = symbol.bytes();
            codeLine(unit, __LINE__, col(12),
                     "MOVE QYZ77-ITEMS(" + AString(offsetOf(symbol) + 1) + ":" + AString(length) + ") TO " +
                         area(position, length));
            return length;
        }
        default: break;
    }
    const std::int64_t length = argumentBytes(symbol);
    if (movedByAddress(symbol)) {
        // The order matters: the SET ADDRESS reads QYZPOINTER-PTR, which addressLines fills, and
        // the MOVE then copies the bytes through the linkage item without converting them.
        addressLines(text);
        codeLine(unit, __LINE__, col(12), "SET ADDRESS OF QYZWRK-LINKAGE-ITEM TO QYZPOINTER-PTR");
        codeLine(unit, __LINE__, col(12), "MOVE QYZWRK-LINKAGE-ITEM(1:" + AString(length) + ")");
        codeLine(unit, __LINE__, col(14), "TO " + area(position, length));
    } else {
        codeLine(unit, __LINE__, col(12), "MOVE " + text + "(1:" + AString(length) + ") TO " + area(position, length));
    }
    return length;
}

// A repeated item or a table column passed without a subscript is passed as its first
// occurrence; the operand keeps the subscript for the rest of the statement.
void giveDefaultSubscript(Stmt_SimpleOperand& argument) {
    const Gex_Symbol& symbol = *argument.symbol;
    // A subscript the statement already has is kept, and symbols other than data items, such as
    // maps, records and literals, are left alone.
    if (argument.subscriptSymbol != nullptr || (symbol.symbolType() & kDataItemKinds) == 0) return;
    // A table column gets the subscript whatever its occurrence count says; the other items get it
    // only when they repeat.
    if (symbol.totalOccurs() > 1 || symbol.symbolType() == SymTableColumn)
        argument.subscriptSymbol = Gex_LitNumeric::create("1");
}

// Step by step into the parameter area, each argument at the next free position.
void genParameterArea(ProgramCallPlace& place, const Gex_Appl& appl) {
    // The form decides what goes into the area. ParmFormCommData stores the data, ParmFormCommPtr
    // a 4-byte address for each argument, and the other forms store nothing, as their operands go
    // on the CALL line. Arguments of 10 and 4 bytes start at 1 and 11 as data and leave the
    // position at 15; as addresses they start at 1 and 5 and leave it at 9.
    const unsigned char form = place.link.parmForm();
    bool psbScheduled = false;
    for (Stmt_SimpleOperand* argument : objects<Stmt_SimpleOperand>(place.call.arguments)) {
        // Counted before use, because the count also serves as the subscript of QYZCOMMAREA-PTR,
        // which starts at 1.
        ++place.count;
        // Has to come before the argument's text is asked for below, or the default subscript
        // would be missing from the generated lines.
        giveDefaultSubscript(*argument);
        Gex_Symbol& symbol = *argument->symbol;
        std::int64_t length = 0;
        if (argumentKind(symbol) == ArgumentKind::pcb) {
            // The scheduling test is written once for the CALL, ahead of the first PCB argument,
            // since the PCB's address is taken right after it. At run time the test on the null
            // pointer skips the PERFORM when the PSB is already scheduled.
            if (!psbScheduled && runTarget().hostMonitor && schedulesPsb(appl)) {
                codeLine(unit, __LINE__, col(12), "IF QYZRTS-PSB-PTR = NULLS");
                codeLine(unit, __LINE__, col(14), "PERFORM QYZSCHEDULE-PSB");
                codeLine(unit, __LINE__, col(12), "END-IF");
            }
            psbScheduled = true;
            // A PCB passes its address even in the form that passes data for the other arguments.
            // The address is set as a pointer and then moved as the 4 bytes of QYZPOINTER-CHA.
            if (form == ParmFormCommData || form == ParmFormCommPtr) {
                codeLine(unit, __LINE__, col(12), "SET QYZPOINTER-PTR TO ADDRESS OF " + symbol.gexName());
                codeLine(unit, __LINE__, col(12), "MOVE QYZPOINTER-CHA TO " + area(place.position, 4));
            }
            length = 4;
        } else {
            // Done for a map in each form, since the address or the data taken below must already
            // see the map's current values. moveChangedDataFromCall at the end of genProgramCall
            // is its counterpart.
            if (argumentKind(symbol) == ArgumentKind::map) static_cast<Gex_Map&>(symbol).moveDataToCall();
            // Addresses go in by subscript here but by byte position for a PCB, so count and
            // position must advance together: the third argument is entry 3 and bytes 9 to 12.
            if (form == ParmFormCommPtr) {
                const AString pointer = "QYZCOMMAREA-PTR(" + AString(place.count) + ")";
                if (runTarget().midrange) {
                    codeLine(unit, __LINE__, col(12), "SET " + pointer + " TO ADDRESS OF " + argumentText(*argument));
                } else {
                    codeLine(unit, __LINE__, col(12), callProgram(taskSet.uxrADR, argumentText(*argument)));
                    codeLine(unit, __LINE__, col(34), pointer);
                }
                length = 4;
            } else if (form == ParmFormCommData) {
                length = genArgumentData(*argument, place.position);
            }
        }
        place.position += length;
    }
}

// Parameter form 3: the list of addresses ends in a marker word.
void genEndOfList(ProgramCallPlace& place) {
    // Without arguments there is no list, so no marker is written either.
    if (place.link.parmForm() != ParmFormCommPtr || place.count == 0) return;
    // Handles the last real entry of the list, so it must come before the count is raised for the
    // marker.
    if (runTarget().hostMonitor) {
        const AString pointer = "QYZCOMMAREA-PTR(" + AString(place.count) + ")";
        codeLine(unit, __LINE__, col(12), callProgram(taskSet.uxrSGN, "CONTENT " + quotedLiteral("A", '"')));
        codeLine(unit, __LINE__, col(17), "CONTENT LENGTH OF " + pointer);
        codeLine(unit, __LINE__, col(17), "REFERENCE " + pointer);
    }
    // The marker follows the last address, and its bytes are written whether or not they are
    // counted. After two arguments it takes bytes 9 to 12; with the option on, count and position
    // become 3 and 13, otherwise they stay 2 and 9.
    codeLine(unit, __LINE__, col(12), "MOVE HIGH-VALUES TO " + area(place.position, 4));
    // The Control record asks for the marker to be passed as part of the area.
    if (taskSet.ctlView().useFFFF() != 0) {
        ++place.count;
        place.position += 4;
    }
}

// genProgramCall uses this on both sides of the call, with a parameter operand before it and with
// none after it. A null parameter leaves that operand line out, while OMITTED still fills the last
// place.
void genConditionHandler(const char* entry, const char* parameter) {
    codeLine(unit, __LINE__, col(12), "CALL " + quotedLiteral(entry, '"') + " USING QYZ-CALL-STMT-COND-HDLR-PTR");
    if (parameter != nullptr) codeLine(unit, __LINE__, col(33), parameter);
    codeLine(unit, __LINE__, col(33), "OMITTED");
    codeLine(unit, __LINE__, col(12), "END-CALL");
}

// The default covers ParmFormOS and also a link entry whose form has no case of its own.
const char* parmFormFlag(unsigned char form) {
    switch (form) {
        case ParmFormCommPtr: return "SET QYZRTS-LINK-COMMPTR TO TRUE";
        case ParmFormCommData: return "SET QYZRTS-LINK-COMMDATA TO TRUE";
        case ParmFormTxmrOS: return "SET QYZRTS-CALL-TXMROSLINK TO TRUE";
        default: return "SET QYZRTS-CALL-OSLINKAGE TO TRUE";
    }
}

// The static or dynamic CALL up to its CALL line; on the monitors the handlers of its failures
// go first.
void genCallHead(const ProgramCallPlace& place) {
    const bool isStatic = place.link.linkage() == LinkageStatic;
    // The PUSH HANDLE written here is matched by the POP HANDLE at the end of genParameterList,
    // under the same monitor test. If one condition changes, the other must follow, or the
    // handlers in force before the call are not restored.
    if (runTarget().monitor) {
        writeRows(unit,
                  {{col(12), "EXEC TXMR PUSH HANDLE"},
                   {col(12), "END-EXEC"},
                   {col(12), "EXEC TXMR HANDLE CONDITION"},
                   {col(14), "NOTAUTH(QYZCALL-ERROR)"},
                   {col(14), "PGMIDERR(QYZCALL-ERROR)"},
                   {col(12), "END-EXEC"}});
        // Off the workstation an abend goes to a program, for static and dynamic calls alike; on
        // the workstation it goes to the paragraph QYZCALL-ERROR, and only for a dynamic call.
        if (!runTarget().workstation) {
            writeRows(unit,
                      {{col(12), "EXEC TXMR HANDLE ABEND"}, {col(14), "PROGRAM(\"UXRESABD\")"}, {col(12), "END-EXEC"}});
        } else if (!isStatic) {
            writeRows(unit,
                      {{col(12), "EXEC TXMR HANDLE ABEND"}, {col(14), "LABEL(QYZCALL-ERROR)"}, {col(12), "END-EXEC"}});
        }
    }
    // Both flags are set ahead of the CALL line because that statement stays open:
    // genParameterList continues it with the operands, so no other statement may come in between.
    codeLine(unit, __LINE__, col(12), isStatic ? "SET QYZRTS-STATIC-CALL TO TRUE" : "SET QYZRTS-DYNAMIC-CALL TO TRUE");
    codeLine(unit, __LINE__, col(12), parmFormFlag(place.link.parmForm()));
    // A static call names the program as the CALL statement wrote it.
    codeLine(unit, __LINE__, col(12), isStatic ? "CALL " + quotedLiteral(place.call.name, '"') : AString("CALL QYZPROGM"));
}

// Zero stands for a call without a function node and matches none of the forms tested below. Form
// 1 fetches the special register RETURN-CODE after the call, form 2 uses a RETURNING phrase and
// form 3 passes the field as the first operand.
unsigned char returnCodeForm(const Gex_CallStatement& call) {
    return call.functionNode != nullptr ? call.functionNode->returnCodeForm() : 0;
}

// The operands of the static or dynamic CALL and its end.
void genParameterList(const ProgramCallPlace& place) {
    const unsigned char form = place.link.parmForm();
    const unsigned char rcForm = returnCodeForm(place.call);
    // The monitor's forms pass its interface block and the COMMAREA; a link entry of no form
    // passes nothing.
    if (form == ParmFormOS) {
        // USING needs at least one operand after it. An argument or the return code field of form
        // 3 provides one; with neither, the word is left out.
        if (place.call.arguments.count > 0 || rcForm == 3) codeLine(unit, __LINE__, col(17), "USING");
    } else if (form == ParmFormTxmrOS || form == ParmFormCommData || form == ParmFormCommPtr) {
        codeLine(unit, __LINE__, col(17), "USING KQFEIBLK");
        codeLine(unit, __LINE__, col(23), "KQFCOMMAREA");
    }
    // ParmFormTxmrOS comes through here as well, so its arguments follow the interface block and
    // the COMMAREA as further operands. The two COMMAREA forms stop after those two, as their
    // arguments are already in the area.
    if (form == ParmFormOS || form == ParmFormTxmrOS) {
        // Written before the loop so that the called function finds the return code field ahead of
        // its arguments.
        if (rcForm == 3) codeLine(unit, __LINE__, col(22), "REFERENCE QYZCTL-FUNCTION-RC-BIN-4");
        for (const Stmt_SimpleOperand* argument : objects<Stmt_SimpleOperand>(place.call.arguments)) {
            switch (argumentKind(*argument->symbol)) {
                case ArgumentKind::psbWord: codeLine(unit, __LINE__, col(32), "QYZRTS-PSB-CONTROL"); break;
                case ArgumentKind::stringLiteral:
                    codeLine(unit, __LINE__, col(22), "CONTENT   " + argumentText(*argument));
                    break;
                default: codeLine(unit, __LINE__, col(22), "REFERENCE " + argumentText(*argument)); break;
            }
            // A function also receives the description of each argument that has one, straight
            // after that argument, so the operands alternate between data and description.
            if (place.call.functionNode != nullptr && argument->description != nullptr)
                codeLine(unit, __LINE__, col(22), "REFERENCE " + argument->description->name());
        }
    }
    // RETURNING must follow the last USING operand and stand before the phrases that end the CALL.
    if (rcForm == 2) codeLine(unit, __LINE__, col(17), "RETURNING QYZCTL-FUNCTION-RC-BIN-4");
    // A midrange program without OPM has no ON OVERFLOW phrase; its condition handler is in force,
    // and genProgramCall tests QYZRT8 after the call instead, unless the statement has REPLY.
    if (rxmdsWithoutOpm()) {
        codeLine(unit, __LINE__, col(12), "END-CALL");
    } else if (!runTarget().workstation) {
        writeRows(unit, {{col(14), "ON OVERFLOW"}, {col(16), "PERFORM QYZCALL-ERROR"}, {col(12), "END-CALL"}});
    }
    // Fetched directly after the CALL, because RETURN-CODE is one special register for the whole
    // program and a later CALL would replace its value.
    if (rcForm == 1) codeLine(unit, __LINE__, col(12), "MOVE RETURN-CODE TO QYZCTL-FUNCTION-RC-BIN-4");
    if (runTarget().monitor) writeRows(unit, {{col(12), "EXEC TXMR POP HANDLE"}, {col(12), "END-EXEC"}});
}

// A function's return code: left in QYZRT8 for the program with REPLY, else any code but zero
// is run-time error 33.
void genFunctionReturnCode(const Gex_CallStatement& call) {
    // The binary code goes through the numeric field on its way to QYZRT8, which genProgramCall
    // elsewhere compares with eight character zeros. No test follows, so a nonzero code does not
    // end the program here.
    if (call.reply) {
        writeRows(unit,
                  {{col(12), "MOVE QYZCTL-FUNCTION-RC-BIN-4 TO QYZCTL-FUNCTION-RC-NUM-8"},
                   {col(12), "MOVE QYZCTL-FUNCTION-RC-NUM-8 TO QYZRT8"}});
        return;
    }
    // The error number and the numeric copy of the code are set before the error program is
    // called. The midrange passes that copy as message data, the other targets pass the binary
    // field.
    writeRows(unit,
              {{col(12), "IF QYZCTL-FUNCTION-RC-BIN-4 NOT = ZEROS"},
               {col(14), "MOVE QYZCTL-FUNCTION-RC-BIN-4 TO QYZCTL-FUNCTION-RC-NUM-8"},
               {col(14), "MOVE 33 TO QYZRTS-ERROR-NUM"}});
    if (runTarget().midrange) {
        codeLine(unit, __LINE__, col(14), callProgram(taskSet.uxrERR, " QYZRTS-CONTROL-BLOCK"));
        writeRows(unit,
                  {{col(36), "BY CONTENT \"C0x03, M0033:2;\""},
                   {col(47), "QYZPROGM"},
                   {col(36), "LENGTH OF  QYZPROGM"},
                   {col(47), "QYZCTL-FUNCTION-RC-NUM-8"},
                   {col(36), "LENGTH OF  QYZCTL-FUNCTION-RC-NUM-8"}});
    } else {
        codeLine(unit, __LINE__, col(14), callProgram(taskSet.uxrSVC, " QYZRTS-CONTROL-BLOCK"));
        writeRows(unit,
                  {{col(36), "QYZRTS-ERROR-REQUEST-BLOCK"}, {col(36), "QYZPROGM"}, {col(36), "QYZCTL-FUNCTION-RC-BIN-4"}});
    }
    // The jump leaves before the lines genProgramCall writes next, so after a nonzero code no
    // argument takes back results.
    writeRows(unit, {{col(14), "GO TO QYZTERMINATE"}, {col(12), "END-IF"}});
}

// Parameter form 2: every argument takes back what the called program left in the area.
void genResults(const Gex_CallStatement& call) {
    // Starts again at 1 and repeats the walk of genParameterArea in the same order. Kinds that
    // take nothing back still advance the position: a PCB, a 10-byte item and a 6-byte item lie at
    // 1 to 4, 5 to 14 and 15 to 20, so skipping the PCB's 4 bytes would shift both results.
    std::int64_t position = 1;
    for (const Stmt_SimpleOperand* argument : objects<Stmt_SimpleOperand>(call.arguments)) {
        const Gex_Symbol& symbol = *argument->symbol;
        const ArgumentKind kind = argumentKind(symbol);
        if (kind == ArgumentKind::pcb) {
            position += 4;
            continue;
        }
        if (kind == ArgumentKind::psbWord) {
            codeLine(unit, __LINE__, col(12), "MOVE " + area(position, 12) + " TO QYZRTS-PSB-CONTROL");
            position += 12;
            continue;
        }
        const std::int64_t length = argumentBytes(symbol);
        const AString size(length);
        // The reverse of the move in genArgumentData, with the same offset plus 1 into
        // QYZ77-ITEMS.
        if (kind == ArgumentKind::level77) {
            codeLine(unit, __LINE__, col(12),
                     "MOVE " + area(position, length) + " TO QYZ77-ITEMS(" + AString(offsetOf(symbol) + 1) + ":" + size + ")");
        } else if (kind == ArgumentKind::stringLiteral || kind == ArgumentKind::numericLiteral) {
            // A literal takes nothing back.
        } else if (movedByAddress(symbol)) {
            // The address is taken again because QYZPOINTER-PTR is shared by the arguments and no
            // longer needs to point at this one once the area is filled.
            addressLines(argumentText(*argument));
            codeLine(unit, __LINE__, col(12), "SET ADDRESS OF QYZWRK-LINKAGE-ITEM TO QYZPOINTER-PTR");
            codeLine(unit, __LINE__, col(12), "MOVE " + area(position, length));
            codeLine(unit, __LINE__, col(14), "TO QYZWRK-LINKAGE-ITEM(1:" + size + ")");
        } else {
            // Records come this way too and are taken back over their full length, without the
            // run-time length that genRecordData works out when sending.
            codeLine(unit, __LINE__, col(12), "MOVE " + area(position, length) + " TO " + argumentText(*argument) + "(1:" + size + ")");
        }
        position += length;
    }
}

// Lists the linkages genProgramCall has a branch for. A linkage added here needs its own branch
// there, or it would be written as a plain dynamic CALL.
bool isWrittenLinkage(unsigned char linkage) {
    return linkage == LinkageTxmrLink || linkage == LinkageDynamic || linkage == LinkageRemote ||
           linkage == LinkageStatic;
}
}  // namespace

ArgumentKind argumentKind(const Gex_Symbol& symbol) {
    // The two tests by name come first, so a PCB mask or QYZDLPSB is recognised whatever its
    // symbol type says. Among the types, the 77-level test must stay ahead of the mask test, which
    // would otherwise class those items as dataItem.
    if (isPcbMaskName(symbol.gexName())) return ArgumentKind::pcb;
    if (symbol.gexName() == "QYZDLPSB") return ArgumentKind::psbWord;
    const std::uint32_t kind = symbol.symbolType();
    if (kind == SymMap) return ArgumentKind::map;
    if (kind == SymRecord) return ArgumentKind::record;
    if (kind == SymLevel77WorkStor) return ArgumentKind::level77;
    if (kind == SymLitDbcs || kind == SymLitMixed || kind == SymLitSbcs) return ArgumentKind::stringLiteral;
    if (kind == SymLitNumeric) return ArgumentKind::numericLiteral;
    if ((kind & kDataItemKinds) != 0) return ArgumentKind::dataItem;
    return ArgumentKind::other;
}

AString argumentText(const Stmt_SimpleOperand& argument) { return argument.genCallArgName(true); }

std::int64_t argumentBytes(const Gex_Symbol& symbol) {
    switch (argumentKind(symbol)) {
        case ArgumentKind::pcb: return 4;
        case ArgumentKind::psbWord: return 12;
        // The binary full word (PIC S9(9) COMP) the literal is declared as.
        case ArgumentKind::numericLiteral: return 4;
        default: return symbol.bytes();
    }
}

// Writes the whole call in the order the generated program runs it: the parameter area, the call
// by its linkage, the tests of the outcome, then the results. The tests stand before the results
// so that a failed call can leave before the arguments are changed.
void Gex_CallStatement::genProgramCall(Gex_Appl& appl, const Gex_StmtBlock* block) {
    const CallLink& link = *CallLink::find(name);
    const unsigned char linkage = link.linkage();
    // Only these linkages have a way to call; any other would leave the CALL without its end.
    if (!isWrittenLinkage(linkage))
        internalError(unit, __LINE__,
                      "The call link " + link.callName() + " of " + name + " has linkage " + AString(static_cast<int>(linkage)));
    if (block == nullptr) internalError(unit, __LINE__, "The CALL of " + name + " belongs to no block");
    ProgramCallPlace place{.call = *this, .link = link};
    requestNamingLines(unit, __LINE__, col(12), {.block = block->gexName(), .line = startLine});
    // The area is cleared over its whole size; an application whose calls need none (a remote
    // call that passes nothing and takes no remote-return area) has nothing to clear.
    if (linkage == LinkageRemote && appl.maxCommArea > 0)
        codeLine(unit, __LINE__, col(12), "MOVE LOW-VALUES TO QYZCOMMAREA(1:" + AString(appl.maxCommArea) + ")");
    // Fills in the count and position of the place, which genEndOfList and the remote steps after
    // it rely on.
    genParameterArea(place, appl);
    genEndOfList(place);
    // The conversion is written after the arguments are in the area, as it works on the data to be
    // sent, and only when the link names a conversion table.
    if (linkage == LinkageRemote) {
        if (!link.convTableName().empty()) genRemoteConversion(place, true);
        genRemoteReturnArea(place);
    }
    // Set for a static call as well, although its CALL line names the program itself: the error
    // lines of genFunctionReturnCode pass QYZPROGM.
    codeLine(unit, __LINE__, col(12), "MOVE " + quotedLiteral(name, '"') + " TO QYZPROGM");
    if (rxmdsWithoutOpm()) genConditionHandler("LRXHDLR", "QYZ-CALL-STMT-COND-HDLR-PARM-P");
    // Cleared just before the call, so that a value left by an earlier call is not taken for the
    // outcome of this one.
    if (reply || rxmdsWithoutOpm()) codeLine(unit, __LINE__, col(12), "MOVE ZEROS TO QYZRT8");
    if (linkage == LinkageTxmrLink) {
        genLinkToMonitorProgram(place);
    } else if (linkage == LinkageRemote) {
        genRemoteLink(place);
    } else {
        genCallHead(place);
        genParameterList(place);
    }
    // Follows the call at once, so that the handler set up above covers this call and not the
    // statements after it.
    if (rxmdsWithoutOpm()) genConditionHandler("LRXHDLU", nullptr);
    // CANCEL makes the next dynamic CALL of the program find it in its initial state; it needs the
    // name still in QYZPROGM.
    if (runTarget().midrange && linkage == LinkageDynamic) codeLine(unit, __LINE__, col(12), "CANCEL QYZPROGM");
    // With REPLY the test is left out, and the code stays in QYZRT8 for the program to examine.
    if (rxmdsWithoutOpm() && !reply)
        writeRows(unit,
                  {{col(12), "IF QYZRT8 NOT EQUAL \"00000000\""}, {col(14), "PERFORM QYZCALL-ERROR"}, {col(12), "END-IF"}});
    terminateTest(unit, __LINE__);
    if (functionNode != nullptr) genFunctionReturnCode(*this);
    // Only this form copies data into the area, so only it has data to move back. A remote call
    // passes genResults on as a callback, because its own checks and conversion must be written
    // ahead of the moves.
    if (link.parmForm() == ParmFormCommData) {
        if (linkage == LinkageRemote)
            genRemoteResults(place, [this] { genResults(*this); });
        else
            genResults(*this);
    }
    if (!noMaps) codeLine(unit, __LINE__, col(12), "SET QYZRTS-REFRESH-MAPS TO TRUE");
    // Comes after genResults, since in the data form a map first has to take its bytes back from
    // the area.
    for (const Stmt_SimpleOperand* argument : objects<Stmt_SimpleOperand>(arguments))
        if (argumentKind(*argument->symbol) == ArgumentKind::map)
            static_cast<const Gex_Map&>(*argument->symbol).moveChangedDataFromCall();
    // The test is the reverse of the one in genParameterArea: the PSB is scheduled again only if
    // the pointer shows it was in use, so a program that has not scheduled it is not made to do so
    // here.
    if (runTarget().hostMonitor && schedulesPsb(appl))
        writeRows(unit,
                  {{col(12), "IF QYZRTS-PSB-PTR NOT = NULLS"}, {col(14), "PERFORM QYZSCHEDULE-PSB"}, {col(12), "END-IF"}});
}
