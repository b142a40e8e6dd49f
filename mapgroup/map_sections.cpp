// The sections of each print map in a mapping program: QYZHANDLE-<map> dispatches a request of
// an application program for the map; QYZFORMAT-OUTPUT-<map> (message-queue programs) or
// QYZPRINT-BATCH-<map> (all others) lays the map's variable data into the output record;
// QYZSET-MAP-CLEAR-<map> and QYZSET-MAP-EMPTY-<map> reset and empty its variables. The editing
// of a value is the map-variable formatting's; these sections decide where it comes from and
// where it goes.
#include <algorithm>
#include <cstdint>
#include <ostream>
#include <vector>

#include "driver/tasks.h"
#include "mapgroup/mapping_program.h"
#include "mapgroup/print_services.h"
#include "model/map_fields.h"
#include "model/map_group.h"
#include "model/map_variables.h"
#include "model/maps.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/control_record.h"
#include "services/module.h"
#include "services/option_enums.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/runtime_request.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/task_set.h"

namespace {
Module module("ZQNMPCTL", "E0");

constexpr unsigned long kHandleComment = 166;
constexpr unsigned long kSetClearComment = 167;
constexpr unsigned long kSetEmptyComment = 168;
constexpr unsigned long kPrintBatchComment = 169;
constexpr unsigned long kFormatOutputComment = 170;
constexpr unsigned long kVariableComment = 171;

// On DKWTXMR the clear and empty sections start a new paragraph after every eleventh variable.
constexpr unsigned kVariablesPerParagraph = 11;

void sectionStart(unsigned long site, unsigned long comment, const AString& name, const AString& mapName) {
    sectionHead(module, site, comment, mapName);
    sectionLine(module, site, name);
}

// The data item of a variable's value: the numeric-edited view of a number without a date mask.
AString dataItem(const Gex_MapVariable& variable) {
    return variable.dataType() == TypeNUM && variable.dateFormat.empty() ? "QYZDATA-R" : "QYZDATA";
}

bool isRepeated(const Gex_MapVariable& variable) { return variable.occurs() > 1; }

// The item of the variable's value in the internal map.
AString internalMapData(const AString& mapName, const Gex_MapVariable& variable) {
    return "QYZMAP-DATA-" + mapName + "-" + AString(variable.editOrder);
}

// The group of a repeated variable's occurrence in the print map's layout record.
AString occurrenceGroup(const Gex_MapVarOcc& field) {
    return "QYZ-IDXVAR-" + AString(field.row) + "-" + AString(field.column);
}

// The message into the map's QYZMSG field when the map has one, else into the run-time's: a
// mixed field through the run-time's mixed-text validation. `c` is the statements' column;
// the terminate test after the validation is guarded outside the message-queue form.
void genMessageMove(const Gex_Map& map, unsigned c, bool guardedTerminate) {
    const AString mapName = map.genName();
    if (map.hasQYZMSG && map.msgIsMixed) {
        writeLines(module,
                   {{col(c), "MOVE QYZRTS-MIX-VALIDATE TO QYZRTS-MIX-SVCS-NUM"},
                    {col(c), "MOVE LENGTH OF QYZMSG OF QYZWORDS"},
                    {col(c + 2), "TO QYZRTS-MIX-SRC-STR-LEN"},
                    {col(c), "MOVE LENGTH OF QYZMSG OF " + mapName},
                    {col(c + 2), "TO QYZRTS-MIX-TGT-STR-LEN"},
                    {col(c), "MOVE \"Y\" TO QYZRTS-MIX-CONDITIONAL"}});
        rtsRequest(module, __LINE__,
                   {.program = taskSet.uxrSVC,
                    .operands = {"QYZRTS-CONTROL-BLOCK", "QYZRTS-MIX-REQUEST-BLOCK", "QYZMSG OF QYZWORDS",
                                 "QYZMSG OF " + mapName},
                    .callColumn = col(c),
                    .operandColumn = col(c + 22),
                    .terminate = std::nullopt});
        codeLine(module, __LINE__, col(c),
                 guardedTerminate ? "IF QYZRTS-TERMINATE AND QYZMSP-NOT-IN-TERMINATE" : "IF QYZRTS-TERMINATE");
        codeLine(module, __LINE__, col(c + 2), "GO TO QYZTERMINATE");
        codeLine(module, __LINE__, col(c), "END-IF");
    } else if (map.hasQYZMSG) {
        writeLines(module,
                   {{col(c), "MOVE QYZMSG OF QYZWORDS TO QYZMSG OF " + mapName},
                    {col(c), "SET QYZHAST-OUTPUT-SELECTED OF QYZMSG OF QYZIMAP-" + mapName},
                    {col(c + 2), "TO TRUE"}});
    } else {
        codeLine(module, __LINE__, col(c), "MOVE QYZMSG OF QYZWORDS TO QYZRTS-QYZMSG");
    }
}

// The message of the message-queue form when the buffer is rebuilt or formatted afresh.
void genRebuiltMessage(const Gex_Map& map) {
    const AString mapName = map.genName();
    if (map.hasQYZMSG) {
        writeLines(module,
                   {{col(16), "MOVE QYZMSG OF QYZWORDS TO QYZMSG OF " + mapName},
                    {col(16), "SET QYZHAST-OUTPUT-SELECTED OF QYZMSG OF"},
                    {col(18), "QYZIMAP-" + mapName + " TO TRUE"}});
    } else {
        codeLine(module, __LINE__, col(16), "MOVE QYZMSG OF QYZWORDS TO QYZRTS-QYZMSG");
    }
}

// The PERFORM over the occurrences of a repeated variable; its statements follow, the caller
// ends it.
void genOccurrenceLoop(const Gex_MapVariable& variable, unsigned varyingColumn) {
    writeLines(module,
               {{col(12), "PERFORM WITH TEST AFTER"},
                {col(varyingColumn), "VARYING QYZMAP-INDEX FROM 1 BY 1"},
                {col(16), "UNTIL QYZMAP-INDEX = " + AString(variable.occurs())}});
}

// The rows of a mixed field's shift characters. {X} is the field's table in the layout record,
// {Y} the row's part it goes into, {L} its length, {size} the part's size and {row} the row's
// name prefix. With the shift characters taking print positions (S) they become blanks in place;
// without, they are counted and as many blanks appended.
constexpr When kShiftsHavePositions = When::fact(0);
constexpr When kShiftsHaveNone = !kShiftsHavePositions;
constexpr Row kMixedShiftRows[] = {
    {col(12), "MOVE 1 TO QYZPRINT-WORK-IDX2"},
    {col(12), "MOVE ZERO TO QYZPRINT-WORK-IDX3"},
    {col(12), "PERFORM VARYING QYZPRINT-WORK-IDX"},
    {col(16), "FROM 1 BY 1 UNTIL QYZPRINT-WORK-IDX > {L}"},
    {col(14), "IF {X}"},
    {col(18), "(QYZPRINT-WORK-IDX) = QYZPRINT-WORK-SO"},
    {Targets::all, kShiftsHavePositions, col(16), "MOVE SPACE TO {Y}"},
    {Targets::all, kShiftsHavePositions, col(18), "(QYZPRINT-WORK-IDX2)"},
    {Targets::all, kShiftsHavePositions, col(16), "ADD 1 TO QYZPRINT-WORK-IDX2"},
    {Targets::all, kShiftsHaveNone, col(18), "OR QYZPRINT-WORK-SI"},
    {Targets::all, kShiftsHaveNone, col(16), "ADD 1 TO QYZPRINT-WORK-IDX3"},
    {col(14), "END-IF"},
    {col(14), "MOVE {X}"},
    {col(18), "(QYZPRINT-WORK-IDX)"},
    {col(16), "TO {Y}"},
    {col(18), "(QYZPRINT-WORK-IDX2)"},
    {col(14), "ADD 1 TO QYZPRINT-WORK-IDX2"},
    {Targets::all, kShiftsHavePositions, col(14), "IF {X}"},
    {Targets::all, kShiftsHavePositions, col(18), "(QYZPRINT-WORK-IDX) = QYZPRINT-WORK-SI"},
    {Targets::all, kShiftsHavePositions, col(16), "MOVE SPACE TO {Y}"},
    {Targets::all, kShiftsHavePositions, col(18), "(QYZPRINT-WORK-IDX2)"},
    {Targets::all, kShiftsHavePositions, col(16), "ADD 1 TO QYZPRINT-WORK-IDX2"},
    {Targets::all, kShiftsHavePositions, col(14), "END-IF"},
    {col(12), "END-PERFORM"},
    {Targets::all, kShiftsHaveNone, col(12), "PERFORM VARYING QYZPRINT-WORK-IDX2 FROM 1 BY 1"},
    {Targets::all, kShiftsHaveNone, col(16), "UNTIL QYZPRINT-WORK-IDX2 > QYZPRINT-WORK-IDX3"},
    {Targets::all, kShiftsHaveNone, col(14), "MOVE SPACE TO {Y}"},
    {Targets::all, kShiftsHaveNone, col(16), "(QYZPRINT-WORK-IDX)"},
    {Targets::all, kShiftsHaveNone, col(14), "ADD 1 TO QYZPRINT-WORK-IDX"},
    {Targets::all, kShiftsHaveNone, col(12), "END-PERFORM"},
    {Targets::all, kShiftsHaveNone, col(12), "MOVE QYZPRINT-WORK-IDX TO QYZPRINT-WORK-IDX2"},
    {col(12), "MOVE HIGH-VALUES TO {Y}"},
    {col(14), "(QYZPRINT-WORK-IDX2)"},
    {col(12), "COMPUTE {row}-LL ="},
    {col(14), "{row}-LL -"},
    {col(14), "({size} - QYZPRINT-WORK-IDX2)"},
};

// The name prefix of a print map's row in its layout record.
AString rowPrefix(const AString& mapName, std::uint32_t row) { return "QYZ-" + mapName + "-" + AString(row); }

// The variable fields whose variable has a place in the map's data: a field of a variable
// without a name has none.
bool isPrinted(const Gex_MapVarOcc& field) { return field.variable != nullptr && field.variable->isNamed(); }

// The bytes of a field that lie on one row of the print map: the whole field, or one piece of
// a field that runs past the map's right edge and goes on from column 1 of the next rows.
struct RowPiece {
    std::uint32_t row;
    std::uint32_t column;
    std::uint32_t width;
};

// The pieces of a field of the given length from (row, column) on a map `printWidth` columns
// wide, as the layout record cuts it.
std::vector<RowPiece> rowPieces(std::uint32_t row, std::uint32_t column, std::uint32_t length,
                                std::uint32_t printWidth) {
    std::vector<RowPiece> pieces;
    std::uint32_t remaining = length;
    while (remaining > 0 && column <= printWidth) {
        const std::uint32_t width = std::min(remaining, printWidth - column + 1);
        pieces.push_back({row, column, width});
        remaining -= width;
        ++row;
        column = 1;
    }
    return pieces;
}

bool isPrintedMixed(const Gex_MapVarOcc& field) { return isPrinted(field) && field.dataType == TypeMIX; }

// The pieces of the map's mixed fields in map order: the rows whose records are strung together
// from part groups.
std::vector<RowPiece> mixedPieces(const Gex_Map& map) {
    std::vector<RowPiece> pieces;
    for (const Gex_MapVarOcc* field : objects<Gex_MapVarOcc>(map.varOccurrences)) {
        if (!isPrintedMixed(*field)) continue;
        for (const RowPiece& piece : rowPieces(field->row, field->column, field->length, map.sizeCols))
            pieces.push_back(piece);
    }
    return pieces;
}

// The length field of each row with mixed fields is its record increment less its own four bytes.
void genMixedRowLengths(const Gex_Map& map) {
    const AString mapName = map.genName();
    bool any = false;
    std::uint32_t lastRow = 0;
    for (const RowPiece& piece : mixedPieces(map)) {
        if (any && piece.row == lastRow) continue;
        const AString row = rowPrefix(mapName, piece.row);
        codeLine(module, __LINE__, col(12), "COMPUTE " + row + "-LL =");
        codeLine(module, __LINE__, col(14), row + "-INCR - 4");
        any = true;
        lastRow = piece.row;
    }
}

// A row with mixed fields is strung together from its parts: the text before the first mixed
// field, then for each field (or piece of one) its own part and the text after it.
void genMixedRowStrings(const Gex_Map& map) {
    const AString mapName = map.genName();
    bool open = false;
    std::uint32_t lastRow = 0;
    std::uint32_t part = 1;
    for (const RowPiece& piece : mixedPieces(map)) {
        const AString row = rowPrefix(mapName, piece.row);
        if (!open || piece.row != lastRow) {
            if (open) codeLine(module, __LINE__, col(16), "INTO " + rowPrefix(mapName, lastRow) + "-REST");
            codeLine(module, __LINE__, col(12), "MOVE SPACES TO " + row + "-REST");
            codeLine(module, __LINE__, col(12), "STRING " + row + "-PART-1 DELIMITED BY HIGH-VALUES");
            part = 1;
            open = true;
            lastRow = piece.row;
        }
        codeLine(module, __LINE__, col(14), row + "-PART-" + AString(part + 1) + " DELIMITED BY HIGH-VALUES");
        codeLine(module, __LINE__, col(14), row + "-PART-" + AString(part + 2) + " DELIMITED BY HIGH-VALUES");
        part += 2;
    }
    if (open) codeLine(module, __LINE__, col(16), "INTO " + rowPrefix(mapName, lastRow) + "-REST");
}

// The characters of a mixed field's piece copied into its row's part, the shift characters
// handled as the map's print positions ask, and the row's length field less the part's unused
// bytes.
void genMixedPieceCopy(const AString& mapName, const RowPiece& piece, ABoolean sosiHasPos) {
    const AString place = AString(piece.row) + "-" + AString(piece.column);
    const AString row = rowPrefix(mapName, piece.row);
    const Fill fills[] = {{"X", "QYZ-" + mapName + "-MIXVAR-" + place},
                          {"Y", row + "-MVC-" + AString(piece.column)},
                          {"L", AString(piece.width)},
                          {"size", AString(2 * piece.width + 1)},
                          {"row", row}};
    writeRows(module, kMixedShiftRows, fills, factIf(sosiHasPos, kShiftsHavePositions));
}

// The variables of the map in order, each through `write`; on DKWTXMR a paragraph named after
// every eleventh variable follows it, its CONTINUE in `continueColumn`.
template <class Write>
void forEachVariable(const Gex_Map& map, const char* label, unsigned continueColumn, Write write) {
    const bool paragraphs = runTarget().workstation;
    unsigned count = 0;
    for (const Gex_MapVariable* variable : objects<Gex_MapVariable>(map.variables)) {
        if (!variable->isNamed()) continue;
        write(*variable);
        if (paragraphs && ++count % kVariablesPerParagraph == 0) {
            codeLine(module, __LINE__, col(continueColumn), "CONTINUE.");
            codeLine(module, __LINE__, col(8), AString(label) + AString(variable->editOrder) + ".");
        }
    }
}
}  // namespace

void Task_GenMapGroup::genMspMapLogic() const {
    ZQN_TRACE(module, 1) << "Entering Task_GenMapGroup::genMspMapLogic()" << std::endl;
    if (pMapGroup == nullptr) internalError(module, __LINE__, "No map group for the mapping program of " + memberName);
    bool anyMessageField = false;
    for (const Gex_Map* map : objects<Gex_Map>(pMapGroup->maps)) {
        if (!map->isPrintMap) continue;
        genMspHandleSection(*map);
        if (mspKind() == MspMessageQueue)
            genMspFormatOutputSection(*map);
        else
            genMspPrintBatchSection(*map);
        genMspSetMapClearSection(*map);
        genMspSetMapEmptySection(*map);
        if (map->hasQYZMSG) anyMessageField = true;
    }
    if (anyMessageField || mspKind() == MspMessageQueue) genMspSetMessage();
    ZQN_TRACE(module, 1) << "Leaving Task_GenMapGroup::genMspMapLogic()" << std::endl;
}

void Task_GenMapGroup::genMspHandleSection(const Gex_Map& map) const {
    const AString mapName = map.genName();
    const AString name = "QYZHANDLE-" + mapName;
    sectionStart(__LINE__, kHandleComment, name, mapName);
    writeLines(module,
               {{col(12), "SET ADDRESS OF QYZMP-" + mapName + " TO ADDRESS OF QYZHEB-MAP"},
                {col(12), "MOVE QYZMPC-" + mapName + " TO QYZMPC-PROFILE"},
                {col(12), "EVALUATE TRUE"},
                {col(14), "WHEN QYZMSR-FORMAT-PRINT"}});
    if (mspKind() == MspMessageQueue) {
        writeLines(module,
                   {{col(16), "PERFORM QYZFORMAT-OUTPUT-" + mapName},
                    {col(16), "PERFORM QYZPRINT-ONLINE"},
                    {col(14), "WHEN QYZMSR-CLOSE-MAP"},
                    {col(16), "PERFORM QYZCLOSE-MSGQ-QYZPRINT"}});
    } else {
        writeLines(module,
                   {{col(16), "PERFORM QYZPRINT-BATCH-" + mapName},
                    {col(14), "WHEN QYZMSR-CLOSE-MAP"},
                    {col(16), "PERFORM QYZCLOSE-MAP"}});
    }
    writeLines(module,
               {{col(14), "WHEN QYZMSR-SET-CLEAR"},
                {col(16), "PERFORM QYZSET-MAP-CLEAR-" + mapName},
                {col(14), "WHEN QYZMSR-SET-EMPTY"},
                {col(16), "PERFORM QYZSET-MAP-EMPTY-" + mapName},
                {col(14), "WHEN OTHER"},
                {col(16), "MOVE 127 TO QYZRTS-ERROR-NUM"}});
    print_services::unknownRequestErrorCall(module, __LINE__, "QYZHEB-MAP");
    writeRows(module,
              {{col(16), "IF QYZRTS-TERMINATE AND QYZMSP-NOT-IN-TERMINATE"},
               {col(18), "GO TO QYZTERMINATE"},
               {col(16), "END-IF"},
               {col(12), "END-EVALUATE."}});
    sectionExit(module, __LINE__, name);
}

void Task_GenMapGroup::genMspFormatOutputSection(const Gex_Map& map) const {
    const AString mapName = map.genName();
    const AString name = "QYZFORMAT-OUTPUT-" + mapName;
    sectionStart(__LINE__, kFormatOutputComment, name, mapName);
    writeRows(module,
              {{col(12), "IF QYZMSR-REBUILD-BUFFER"}, {col(14), "IF QYZMNO-ERROR OR QYZMNO-RE-CONVERSE"}});
    genRebuiltMessage(map);
    writeRows(module,
              {{col(14), "END-IF"},
               {col(12), "ELSE"},
               {col(14), "IF QYZMNO-ERROR"},
               {col(16), "MOVE +78 TO QYZRTS-MSG-WIDTH"},
               {col(16), "PERFORM QYZSET-QYZMSG"}});
    genRebuiltMessage(map);
    writeRows(module, {{col(14), "END-IF"}, {col(14), "IF NOT QYZMSG-SPACES"}});
    genMessageMove(map, 16, false);
    writeRows(module,
              {{col(14), "END-IF"},
               {col(12), "END-IF"},
               {col(12), "SET QYZRTS-MAP-SET-MODIFIED TO TRUE"},
               {col(12), "SET QYZRTS-MAP-SET-DEFINED TO TRUE"}});
    for (const Gex_MapVariable* variable : objects<Gex_MapVariable>(map.variables)) {
        if (!variable->isNamed()) continue;
        gen.Comment(module, __LINE__, kVariableComment) << variable->genName();
        gen.endLine();
        const AString of = "OF " + variable->genName();
        if (isRepeated(*variable)) {
            genOccurrenceLoop(*variable, 14);
            {
                const IndentScope inner = IndentScope::relative(2);
                variable->genFormatLogic(mapName, 1, "QYZMAP-DATA-" + mapName + "-R(QYZMAP-INDEX)", dataItem(*variable),
                                         of, "OF QYZFMW-" + mapName + "(QYZMAP-INDEX)");
            }
            codeLine(module, __LINE__, col(12), "END-PERFORM");
        } else {
            variable->genFormatLogic(mapName, 1, internalMapData(mapName, *variable), dataItem(*variable), of,
                                     "OF QYZFMW-" + mapName);
        }
    }
    // The 4GL name goes into the header as a literal, its quote characters doubled.
    writeLines(module,
               {{col(12), "MOVE LENGTH OF QYZFMW-" + mapName + " TO QYZPRTMAP-LL"},
                {col(12), "MOVE LOW-VALUES TO QYZPRTMAP-ZZ"},
                {col(12), "MOVE " + quotedLiteral(map.gexName(), '"') + " TO QYZPRTMAP-MOD-MAP"},
                {col(12), "MOVE X\"0000\" TO QYZPRTMAP-SCA."}});
    sectionExit(module, __LINE__, name);
}

void Task_GenMapGroup::genMspPrintBatchSection(const Gex_Map& map) const {
    const AString mapName = map.genName();
    const AString name = "QYZPRINT-BATCH-" + mapName;
    sectionStart(__LINE__, kPrintBatchComment, name, mapName);
    if (map.hasQYZMSG) {
        codeLine(module, __LINE__, col(12), "IF QYZMNO-ERROR");
        if (!runTarget().midrange)
            codeLine(module, __LINE__, col(14), "MOVE LENGTH OF QYZMSG OF " + mapName + " TO QYZRTS-MSG-WIDTH");
        writeLines(module,
                   {{col(14), "PERFORM QYZSET-QYZMSG"},
                    {col(14), "MOVE QYZMSG OF QYZWORDS TO QYZMSG OF " + mapName},
                    {col(14), "SET QYZHAST-OUTPUT-SELECTED OF QYZMSG OF QYZIMAP-" + mapName},
                    {col(16), "TO TRUE"},
                    {col(12), "END-IF"}});
    }
    codeLine(module, __LINE__, col(12), "IF QYZMNO-NO-ERROR AND NOT QYZMSG-SPACES");
    genMessageMove(map, 14, true);
    codeLine(module, __LINE__, col(12), "END-IF");
    if (map.constants.count != 0 || map.varOccurrences.count != 0)
        codeLine(module, __LINE__, col(12), "SET QYZLAYOUT-" + mapName + "-1ST-CC-INIT TO TRUE");
    genMixedRowLengths(map);
    for (const Gex_MapVarOcc* field : objects<Gex_MapVarOcc>(map.varOccurrences))
        if (isPrinted(*field)) genMspPrintBatchVariables(*field, mapName, map.sizeCols, map.SOSIhasPos);
    genMixedRowStrings(map);
    if (runTarget().midrange && !taskSet.hasCobolRxmOPM()) {
        codeLine(module, __LINE__, col(12), "SET QYZLINE-PTR TO ADDRESS OF QYZLAYOUT-" + mapName);
    } else {
        codeLine(module, __LINE__, col(12), callProgram(taskSet.uxrADR, "QYZLAYOUT-" + mapName));
        codeLine(module, __LINE__, col(34), "QYZLINE-PTR");
    }
    writeLines(module,
               {{col(12), "MOVE QYZLINE-" + mapName + "-COUNT TO QYZLINE-COUNT"},
                {col(12), "PERFORM QYZPRINT-BATCH."}});
    sectionExit(module, __LINE__, name);
}

void Task_GenMapGroup::genMspPrintBatchVariables(const Gex_MapVarOcc& field, const AString& mapName,
                                                 std::uint32_t printWidth, ABoolean sosiHasPos) const {
    if (field.variable == nullptr) internalError(module, __LINE__, "A field of the map " + mapName + " has no variable");
    const Gex_MapVariable& variable = *field.variable;
    const bool dkwtxmr = runTarget().workstation;
    if (dkwtxmr) {
        codeLine(module, __LINE__, col(12), "CONTINUE.");
        codeLine(module, __LINE__, col(8), "QYZLABEL-PRT-BATCH-" + AString(variable.editOrder) + ".");
    }
    AString item = "QYZDATA";
    if (field.dataType == TypeNUM && variable.dateFormat.empty())
        item = "QYZDATA-R";
    else if (field.dataType == TypeDBCS && dkwtxmr && taskSet.ctlView().cobolVendorOption() == CobolVND)
        item = "QYZDATA-DBCS";
    const std::int64_t length = field.length;
    const std::int64_t width = printWidth;
    const bool split = width < length + field.column - 1;
    const AString layout = "OF QYZLAYOUT-" + mapName + (split ? "-SPLTVARS" : "");
    const bool repeated = isRepeated(variable);
    if (repeated) {
        field.genFormatLogic(mapName, 2, "QYZMAP-DATA-" + mapName + "-R(" + AString(field.occurrence) + ")",
                             item + " OF " + variable.genName(), "OF " + occurrenceGroup(field), layout);
    } else {
        field.genFormatLogic(mapName, 2, internalMapData(mapName, variable), item, "OF " + variable.genName(), layout);
    }
    if (field.dataType == TypeMIX && !split) genMixedPieceCopy(mapName, {field.row, field.column, field.length}, sosiHasPos);
    if (!split || length <= 0) return;
    // One move per row the field runs over: the rest of the row, then from column 1 of the next.
    std::int64_t remaining = length;
    std::int64_t row = field.row;
    std::int64_t column = field.column;
    for (std::int64_t part = 1; remaining > 0; ++part) {
        codeLine(module, __LINE__, col(12), "MOVE PART-" + AString(part) + " OF " + variable.genName());
        if (repeated) codeLine(module, __LINE__, col(16), "OF " + occurrenceGroup(field));
        codeLine(module, __LINE__, col(16), "OF QYZLAYOUT-" + mapName + "-SPLTVARS");
        codeLine(module, __LINE__, col(14), "TO QYZ-SPLTVAR-" + mapName + "-" + AString(row) + "-" + AString(column));
        remaining = remaining + column - width - 1;
        ++row;
        column = 1;
    }
    // Each piece of a mixed field is copied into the part of its own row once the split moves
    // have filled it.
    if (field.dataType == TypeMIX)
        for (const RowPiece& piece : rowPieces(field.row, field.column, field.length, printWidth))
            genMixedPieceCopy(mapName, piece, sosiHasPos);
}

void Task_GenMapGroup::genMspSetMapClearSection(const Gex_Map& map) const {
    const AString mapName = map.genName();
    const AString name = "QYZSET-MAP-CLEAR-" + mapName;
    sectionStart(__LINE__, kSetClearComment, name, mapName);
    codeLine(module, __LINE__, col(12), "PERFORM QYZSET-MAP-EMPTY-" + mapName);
    forEachVariable(map, "QYZLABEL-SET-CLEAR-", 14,
                    [&](const Gex_MapVariable& variable) { genMspSetClearVariables(variable, mapName); });
    writeRows(module,
              {{col(12), "SET QYZHEB-NOT-MODIFIED OF QYZHEB-MAP TO TRUE"},
               {col(12), "SET QYZHEB-SET-CLEARED OF QYZHEB-MAP TO TRUE"},
               {col(12), "SET QYZHEB-EDIT-NOT-DONE OF QYZHEB-MAP TO TRUE"},
               {Targets::txmr, 0, col(12), "IF QYZRTS-PRC-NAME EQUAL \"QYZINITIALIZE\""},
               {Targets::txmr, 0, col(15), "SET QYZHEB-ALARM-RESET TO TRUE"},
               {Targets::txmr, 0, col(12), "END-IF"},
               {col(12), "SET QYZHEB-NOT-SET-PAGE TO TRUE"},
               {col(12), "MOVE SPACES TO QYZHEB-RSVD OF QYZHEB-MAP."}});
    sectionExit(module, __LINE__, name);
}

void Task_GenMapGroup::genMspSetClearVariables(const Gex_MapVariable& variable, const AString& mapName) const {
    const AString of = "OF " + variable.genName() + " OF QYZIMAP-" + mapName;
    if (!isRepeated(variable)) {
        writeLines(module,
                   {{col(12), "MOVE QYZCLEAR-REQUEST-ADJUNCTS"},
                    {col(14), "TO QYZHAST-OUTPUT-STATUS " + of},
                    {col(12), "MOVE QYZCLEAR-MODIFIED"},
                    {col(14), "TO QYZHAST-FMOD " + of},
                    {col(12), "MOVE QYZCLEAR-BEEN-MOD"},
                    {col(14), "TO QYZHAST-MOD-SWITCH " + of}});
        return;
    }
    genOccurrenceLoop(variable, 16);
    const AString indexed = of + "(QYZMAP-INDEX)";
    writeLines(module,
               {{col(14), "MOVE QYZCLEAR-REQUEST-ADJUNCTS TO QYZHAST-OUTPUT-STATUS"},
                {col(16), indexed},
                {col(14), "MOVE QYZCLEAR-MODIFIED TO QYZHAST-FMOD"},
                {col(16), indexed},
                {col(14), "MOVE QYZCLEAR-BEEN-MOD  TO QYZHAST-MOD-SWITCH"},
                {col(16), indexed},
                {col(12), "END-PERFORM"}});
}

void Task_GenMapGroup::genMspSetMapEmptySection(const Gex_Map& map) const {
    const AString mapName = map.genName();
    const AString name = "QYZSET-MAP-EMPTY-" + mapName;
    sectionStart(__LINE__, kSetEmptyComment, name, mapName);
    forEachVariable(map, "QYZLABEL-SET-EMPTY-", 12,
                    [&](const Gex_MapVariable& variable) { genMspSetEmptyVariables(variable, mapName); });
    codeLine(module, __LINE__, col(12), "CONTINUE.");
    sectionExit(module, __LINE__, name);
}

void Task_GenMapGroup::genMspSetEmptyVariables(const Gex_MapVariable& variable, const AString& mapName) const {
    const AString empty = variable.dataType() == TypeNUM ? "MOVE ZERO TO " : "MOVE SPACES TO ";
    const AString data = variable.genName() + " OF " + mapName;
    if (!isRepeated(variable)) {
        writeLines(module,
                   {{col(12), empty + data},
                    {col(12), "MOVE \"Y\" TO QYZHAST-AOUT OF " + variable.genName() + " OF QYZIMAP-" + mapName}});
        return;
    }
    genOccurrenceLoop(variable, 16);
    writeLines(module,
               {{col(14), empty + data + "(QYZMAP-INDEX)"},
                {col(14), "MOVE \"Y\" TO QYZHAST-AOUT OF " + variable.genName() + " OF"},
                {col(16), "QYZIMAP-" + mapName + "(QYZMAP-INDEX)"},
                {col(12), "END-PERFORM"}});
}
