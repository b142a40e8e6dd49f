// The program CALL as its two writers share it: the plain call of a program (static, dynamic)
// and the call through the transaction monitor's LINK, to a program of the same monitor or to a
// remote one. The writer of the plain call walks the steps every program call takes and hands
// the LINK steps to the writer of the link.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/astring.h"

class CallLink;
class Gex_CallStatement;
class Gex_Symbol;
class Stmt_SimpleOperand;

// One program CALL while it is written: the statement, its link, the arguments counted and the
// next free position of the parameter area QYZCOMMAREA.
struct ProgramCallPlace {
    const Gex_CallStatement& call;
    const CallLink& link;
    std::uint32_t count = 0;           // the arguments, and the end marker when it is part of the area
    std::int64_t position = 1;         // next free byte of QYZCOMMAREA, from 1
    std::int64_t remoteReturn = 0;     // where the remote-return area lies, 0: none
};

// How the program CALL tells its arguments apart.
enum class ArgumentKind : unsigned char { pcb, psbWord, map, record, level77, stringLiteral, numericLiteral, dataItem, other };
ArgumentKind argumentKind(const Gex_Symbol& symbol);

// The text an argument is passed by; a numeric literal by the name of its data item, as every
// use of it passes it by reference.
AString argumentText(const Stmt_SimpleOperand& argument);
// The bytes an argument takes in the parameter area: a PCB passes its address, a numeric literal
// the binary full word it is declared as.
std::int64_t argumentBytes(const Gex_Symbol& symbol);

// The head of a data conversion request: the service, the conversion table (the special word
// QYZCONVT, which holds it at run time, or the table's name as a literal) and the direction.
void genConversionRequestHead(const AString& table, bool toRemote);
// The lines before and after the LINK that only a remote call writes, and the LINK of linkage 1
// and 4.
void genRemoteConversion(ProgramCallPlace& place, bool toRemote);
void genRemoteReturnArea(ProgramCallPlace& place);
void genLinkToMonitorProgram(ProgramCallPlace& place);
void genRemoteLink(ProgramCallPlace& place);
// The results of a remote call, taken back only after a good LINK: the remote side's own
// report checked, the data converted back, then `results` writes the moves.
void genRemoteResults(ProgramCallPlace& place, const std::function<void()>& results);
