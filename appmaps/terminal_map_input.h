// What the converse of a terminal map and the first-map processing share off QDBVS, written
// under the caller's unit: the rebuild of the map on a transaction monitor's restart, the read
// of the map's input up to the evaluation of the aid key, the clear and help keys, the edits of
// the input, and what an edit error leaves for the next run or the next read.
#pragma once

#include <span>

#include "services/program_lines.h"

class Gex_Map;
class Module;

// On a transaction monitor's restart: the map rebuilt unless help or a saved output message is
// shown, then the map named as the outbound map. From "IF NOT QYZRTS-IN-HELP-ACTIVE" in column
// 12 to the MOVE of the map's 4GL name to QYZCTL-OUTBOUND-MAP.
void writeRebuildUnlessHelp(Module& unit, unsigned long site, const Gex_Map& map);

// The read of the map's input: the read request, the map marked not edited, the call of the map
// services with its terminate test and "EVALUATE TRUE", from column 12.
void writeMapRead(Module& unit, unsigned long site, const Gex_Map& map);

// The clear key ends the run with the map it received as the outbound map; `before` are the
// caller's lines between the map's name and the end of the run.
void writeClearKey(Module& unit, unsigned long site, std::span<const Row> before = {});

// The help key and an active help, and the WHEN OTHER that the edits follow.
void writeHelpKeys(Module& unit);

// Whose edits of the map's input: the converse's or the first-map processing's.
enum class MapEdits { converse, firstMap };

// The edits of the map's input after WHEN OTHER, from "IF QYZAID-NO-BYPASS" in column 16 up to
// the function that sends the map again after an error. A converse's edit accepted by the
// statement-group routine leaves through `exitLabel`.
void writeMapEdits(Module& unit, const Gex_Map& map, MapEdits edits,
                   const AString& exitLabel = AString());
// After the map was sent again, from the ELSE in column 18: the accepted input, a bypass key
// and a map without variables end the reading.
void writeMapEditsEnd(Module& unit, const Gex_Map& map, MapEdits edits);

// After an edit error on a transaction monitor, from column 20: the working storage saved, the
// message area too when the map has no message field, and the end of the run.
void writeSaveAndEnd(Module& unit, const Gex_Map& map);

// After an edit error, from column 20: the error's message kept for the next read.
void writeKeepErrorMessage(Module& unit);
