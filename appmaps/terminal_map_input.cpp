#include "appmaps/terminal_map_input.h"

#include <cstdint>

#include "appmaps/map_requests.h"
#include "model/maps.h"
#include "services/module.h"
#include "services/quoted_text.h"
#include "services/runtime_request.h"

namespace {
// The unit that the tags of this file's rows name. The writers that call these helpers pass
// their own unit, which their messages name.
Module module("ZQNMPTIN", "A1");

// The facts of the rows: the map's message field QYZMSG, its statement-group edit routine and
// its variable fields, and whether the edits are the first-map processing's or the converse's.
constexpr When kMessageField = When::fact(0);
constexpr When kGroupEdit = When::fact(1);
constexpr When kVariables = When::fact(2);
constexpr When kFirstMap = When::fact(3);
constexpr When kConverse = !kFirstMap;
// The edits through the statement-group edit routine, and the edits without one. After an
// error a map without a message field sends the error message through UXRM01; a map with one is
// rebuilt, the message in its field.
constexpr When kGroupEdits = kVariables && kGroupEdit;
constexpr When kPlainEdits = kVariables && !kGroupEdit;
constexpr When kGroupEditsSend = kGroupEdits && !kMessageField;
constexpr When kGroupEditsRebuild = kGroupEdits && kMessageField;
// The converse's own blocks: the leave through the exit label once the statement-group routine
// accepted the input, and the test of QYZMNO-RE-CONVERSE after it.
constexpr When kConverseLeave = kGroupEdits && kConverse;
constexpr When kConverseSendOrRebuild = kGroupEditsSend && kConverse;
constexpr When kConverseRebuildOrFormat = kGroupEditsRebuild && kConverse;

std::uint32_t conditionsOf(const Gex_Map& map) {
    return factIf(map.hasQYZMSG, kMessageField) | factIf(map.hasGroupEdit, kGroupEdit) | factIf(map.hasVars, kVariables);
}

constexpr Row kRebuildUnlessHelp[] = {
    {col(12), "IF NOT QYZRTS-IN-HELP-ACTIVE"},
    {Targets::all, !kMessageField, col(15), "AND NOT QYZRTS-IN-OUTPUT-MSG-SAVED"},
    {col(14), "MOVE QYZRTS-REBUILD-MAP TO QYZMSR-FUNCTION-ID"},
};
constexpr Row kRebuildUnlessHelpEnd[] = {
    {col(12), "END-IF"},
    {col(12), "MOVE {mapliteral} TO QYZCTL-OUTBOUND-MAP"},
};

constexpr Row kReadRequest[] = {
    {col(12), "PERFORM QYZHANDLE-MSRREAD-REQUEST"},
    {col(12), "IF QYZMSR-FUNCTION-ID = QYZRTS-FORMAT-INPUT"},
    {col(14), "SET QYZMAP-EDIT-NOT-DONE OF {map} TO TRUE"},
    {col(12), "END-IF"},
};

constexpr Row kClearKey[] = {
    {col(14), "WHEN QYZAID-CLEAR"},
    {col(16), "MOVE QYZRTS-SSM-IN-STATUS TO QYZRTS-SSM-STATUS"},
    {col(16), "MOVE QYZCTL-INBOUND-MAP TO QYZCTL-OUTBOUND-MAP"},
};

constexpr Row kHelpKeys[] = {
    {col(14), "WHEN QYZAID-HELP"},
    {col(16), "PERFORM QYZHANDLE-HELP-REQUEST"},
    {col(14), "WHEN QYZRTS-IN-HELP-ACTIVE"},
    {col(16), "PERFORM QYZHANDLE-RESEND-DATA-MAP"},
    {col(14), "WHEN OTHER"},
};

constexpr Row kSaveAndEnd[] = {
    {col(20), "PERFORM QYZSAVE-WS"},
    {Targets::all, !kMessageField, col(20), "IF QYZMNO-ERROR"},
    {Targets::all, !kMessageField, col(22), "PERFORM QYZSAVE-MSG-AREA"},
    {Targets::all, !kMessageField, col(22), "SET QYZRTS-OUTPUT-MSG-SAVED TO TRUE"},
    {Targets::all, !kMessageField, col(20), "END-IF"},
    {col(20), "GO TO QYZTERMINATE"},
};

// The edits of the input, up to the resend of the map after an error. In the converse an
// accepted edit of the statement-group routine can leave through the caller's exit label, and
// QYZMNO-RE-CONVERSE rebuilds the map; in the first-map processing an accepted edit does not
// leave the section, and QYZMNO-RE-CONVERSE formats the map anew. With a statement-group edit
// routine a message field lets the ELSE of the outer IF end the inner one. {map} is the map's
// COBOL name, {exit} the converse's exit label.
constexpr Row kEdits[] = {
    {Targets::all, kVariables, col(16), "IF QYZAID-NO-BYPASS"},
    {Targets::all, kGroupEdits, col(18), "IF QYZMNO-NO-ERROR"},
    {Targets::all, kGroupEdits, col(20), "SET QYZMAP-NOT-SET-CLEARED OF {map}"},
    {Targets::all, kGroupEdits, col(22), "TO TRUE"},
    {Targets::all, kGroupEdits, col(20), "PERFORM QYZEDIT-{map}"},
    {Targets::all, kConverseLeave, col(20), "IF QYZFLO-YES"},
    {Targets::all, kConverseLeave, col(22), "SET QYZRTS-EXECUTE TO TRUE"},
    {Targets::all, kConverseLeave, col(22), "SET QYZMAP-EDIT-DONE OF {map}"},
    {Targets::all, kConverseLeave, col(24), "TO TRUE"},
    {Targets::all, kConverseLeave, col(22), "SET QYZSEGM-DEFINED TO TRUE"},
    {Targets::all, kConverseLeave, col(22), "SET QYZRTS-CTL-REQUEST-NULL TO TRUE"},
    {Targets::all, kConverseLeave, col(22), "SET QYZRTS-CONTEXT-NOT-SAVED TO TRUE"},
    {Targets::all, kConverseLeave, col(22), "GO TO {exit}"},
    {Targets::all, kConverseLeave, col(20), "END-IF"},
    {Targets::all, kConverseLeave, col(20), "SET QYZMAP-EDIT-DONE OF {map}"},
    {Targets::all, kConverseLeave, col(22), "TO TRUE"},
    {Targets::all, kGroupEdits && kFirstMap, col(20), "SET QYZMAP-EDIT-DONE OF {map} TO TRUE"},
    {Targets::all, kGroupEditsSend, col(20), "IF QYZMNO-ERROR"},
    {Targets::all, kGroupEditsSend, col(22), "MOVE QYZRTS-SEND-UXRM01 TO QYZMSR-FUNCTION-ID"},
    {Targets::all, kGroupEditsSend, col(20), "ELSE"},
    {Targets::all, kConverseSendOrRebuild, col(22), "IF QYZMNO-RE-CONVERSE"},
    {Targets::all, kConverseSendOrRebuild, col(24), "MOVE QYZRTS-REBUILD-MAP TO QYZMSR-FUNCTION-ID"},
    {Targets::all, kConverseSendOrRebuild, col(22), "ELSE"},
    {Targets::all, kConverseSendOrRebuild, col(24), "MOVE QYZRTS-FORMAT-OUTPUT TO QYZMSR-FUNCTION-ID"},
    {Targets::all, kConverseSendOrRebuild, col(22), "END-IF"},
    {Targets::all, kGroupEditsSend && kFirstMap, col(22), "MOVE QYZRTS-FORMAT-OUTPUT TO QYZMSR-FUNCTION-ID"},
    {Targets::all, kGroupEditsSend, col(20), "END-IF"},
    {Targets::all, kConverseRebuildOrFormat, col(20), "IF QYZMNO-ERROR OR QYZMNO-RE-CONVERSE"},
    {Targets::all, kConverseRebuildOrFormat, col(22), "MOVE QYZRTS-REBUILD-MAP TO QYZMSR-FUNCTION-ID"},
    {Targets::all, kConverseRebuildOrFormat, col(20), "ELSE"},
    {Targets::all, kConverseRebuildOrFormat, col(22), "MOVE QYZRTS-FORMAT-OUTPUT TO QYZMSR-FUNCTION-ID"},
    {Targets::all, kGroupEditsRebuild && kFirstMap, col(20), "MOVE QYZRTS-FORMAT-OUTPUT TO QYZMSR-FUNCTION-ID"},
    {Targets::all, kGroupEdits, col(18), "ELSE"},
    {Targets::all, kGroupEditsSend, col(20), "MOVE QYZRTS-SEND-UXRM01 TO QYZMSR-FUNCTION-ID"},
    {Targets::all, kGroupEditsRebuild, col(20), "MOVE QYZRTS-REBUILD-MAP TO QYZMSR-FUNCTION-ID"},
    {Targets::all, kGroupEdits, col(18), "END-IF"},
    {Targets::all, kVariables, col(18), "IF QYZMNO-ERROR OR QYZMNO-RE-CONVERSE"},
    {Targets::all, kVariables && kFirstMap, col(20), "SET QYZRTS-1ST-MAP-EDIT-ERROR TO TRUE"},
    {Targets::all, kPlainEdits && !kMessageField, col(20), "MOVE QYZRTS-SEND-UXRM01 TO QYZMSR-FUNCTION-ID"},
    {Targets::all, kPlainEdits && kMessageField, col(20), "MOVE QYZRTS-REBUILD-MAP TO QYZMSR-FUNCTION-ID"},
};

// After the resend: the accepted input ends the loop, and so does a bypass key. The converse
// writes the edit-done flag's TO TRUE on a line of its own.
constexpr Row kEditsEnd[] = {
    {Targets::all, kVariables, col(18), "ELSE"},
    {Targets::all, kPlainEdits && kConverse, col(20), "SET QYZMAP-NOT-SET-CLEARED OF {map}"},
    {Targets::all, kPlainEdits && kConverse, col(22), "TO TRUE"},
    {Targets::all, kVariables, col(20), "SET QYZRTS-EXECUTE TO TRUE"},
    {Targets::all, kVariables && kConverse, col(20), "SET QYZMAP-EDIT-DONE OF {map}"},
    {Targets::all, kVariables && kConverse, col(22), "TO TRUE"},
    {Targets::all, kVariables && kFirstMap, col(20), "SET QYZMAP-EDIT-DONE OF {map} TO TRUE"},
    {Targets::all, kVariables, col(18), "END-IF"},
    {Targets::all, kVariables, col(16), "ELSE"},
    {Targets::all, kVariables, col(18), "SET QYZRTS-EXECUTE TO TRUE"},
    {Targets::all, kVariables && kConverse, col(18), "SET QYZMAP-EDIT-DONE OF {map}"},
    {Targets::all, kVariables && kConverse, col(20), "TO TRUE"},
    {Targets::all, kVariables && kFirstMap, col(18), "SET QYZMAP-EDIT-DONE OF {map} TO TRUE"},
    {Targets::all, kVariables, col(16), "END-IF"},
    {Targets::all, !kVariables, col(16), "SET QYZRTS-EXECUTE TO TRUE"},
    {Targets::all, !kVariables && kConverse, col(16), "SET QYZMAP-EDIT-DONE OF {map}"},
    {Targets::all, !kVariables && kConverse, col(18), "TO TRUE"},
    {Targets::all, !kVariables && kFirstMap, col(16), "SET QYZMAP-EDIT-DONE OF {map} TO TRUE"},
};

constexpr Row kKeepErrorMessage[] = {
    {col(20), "IF QYZMNO-ERROR"},
    {col(22), "SET QYZRTS-IN-OUTPUT-MSG-SAVED TO TRUE"},
    {col(20), "END-IF"},
};
}  // namespace

void writeRebuildUnlessHelp(Module& unit, unsigned long site, const Gex_Map& map) {
    writeRows(unit, kRebuildUnlessHelp, {}, conditionsOf(map));
    mapServicesRequest(unit, site, map.genName(), col(14), TerminateTest{.column = col(14), .goTo = 3});
    const Fill fills[] = {{"mapliteral", quotedLiteral(map.gexName(), '"')}};
    writeRows(unit, kRebuildUnlessHelpEnd, fills);
}

void writeMapRead(Module& unit, unsigned long site, const Gex_Map& map) {
    const Fill fills[] = {{"map", map.genName()}};
    writeRows(unit, kReadRequest, fills);
    mapServicesRequest(unit, site, map.genName(), col(12), TerminateTest{});
    codeLine(unit, site, col(12), "EVALUATE TRUE");
}

void writeClearKey(Module& unit, unsigned long site, std::span<const Row> before) {
    writeRows(unit, kClearKey);
    writeRows(unit, before);
    codeLine(unit, site, col(16), "GO TO QYZTERMINATE");
}

void writeHelpKeys(Module& unit) { writeRows(unit, kHelpKeys); }

void writeSaveAndEnd(Module& unit, const Gex_Map& map) {
    writeRows(unit, kSaveAndEnd, {}, conditionsOf(map));
}

void writeKeepErrorMessage(Module& unit) { writeRows(unit, kKeepErrorMessage); }

namespace {
std::uint32_t editConditionsOf(const Gex_Map& map, MapEdits edits) {
    return conditionsOf(map) | factIf(edits == MapEdits::firstMap, kFirstMap);
}
}  // namespace

void writeMapEdits(Module& unit, const Gex_Map& map, MapEdits edits, const AString& exitLabel) {
    const Fill fills[] = {{"map", map.genName()}, {"exit", exitLabel}};
    writeRows(unit, kEdits, fills, editConditionsOf(map, edits));
}

void writeMapEditsEnd(Module& unit, const Gex_Map& map, MapEdits edits) {
    const Fill fills[] = {{"map", map.genName()}};
    writeRows(unit, kEditsEnd, fills, editConditionsOf(map, edits));
}
