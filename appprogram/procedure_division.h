// What the PROCEDURE DIVISION header and a called program's main-line both read of the parameters
// the program receives: its own call link, whether the caller packs the parameters into the
// communication area, the level-01 name through which each parameter is received, and the maps
// among them. The header's USING list and the addressing of parameters in the communication area
// name the same items, which the linkage section declares.
#pragma once

#include <vector>

#include "platform/astring.h"

class CallLink;
class CallParmEntry;
class Gex_Appl;
class Gex_Map;

// The application's call link: the one its analysis kept, else the one its name finds.
const CallLink& ownCallLink(const Gex_Appl& appl);
// The caller hands the parameters over in the transaction monitor's communication area (the
// parameters copied there, or a list of their addresses) rather than through a USING list.
bool passedInCommArea(const Gex_Appl& appl);
// The parameter is a PCB mask: its name is "QYZPCB-" and the mask's number since the analysis.
bool isPcbMaskParameter(const CallParmEntry& entry);
// The level-01 name through which the program receives the parameter. A parameter the analysis
// did not resolve is an internal error naming it.
AString receivingName(const CallParmEntry& entry);
// The maps a called program receives, in the order of its parameter list: their call areas are
// in its linkage section.
std::vector<const Gex_Map*> mapParameters(const Gex_Appl& appl);
