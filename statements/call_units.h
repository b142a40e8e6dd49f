// The two units of the CALL statement: its analysis (the statement's own phases and the
// argument analyses) and its generation (the dispatch and every writer it dispatches to).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/astring.h"

class Module;
extern Module callAnalysisUnit;
extern Module callGenerationUnit;

// The severe internal error of a CALL that lacks an argument the call needs: message 62
// "Missing CALL <name> parameter <position>".
[[noreturn]] void missingCallParameter(Module& unit, int site, const AString& name, unsigned position);
// The 4GL name is one of the PCB masks QYZPCB-n.
bool isPcbMaskName(const AString& gexName);
// The target has the chart service; elsewhere a CALL of it calls a program of that name, which
// the analysis then takes as one.
bool hasChartService();


class Gex_CallStatement;
class Gex_StmtBlock;
class Stmt_SimpleOperand;
// The argument at a 1-based position; a missing one ends the run (missingCallParameter).
const Stmt_SimpleOperand& callArgument(const Gex_CallStatement& call, unsigned position);
// The pieces of a service request: the lines that name the block and the statement's line, the
// return code cleared when the CALL asks for a REPLY, and the CALL of the services program with
// the control block and `operands` followed by the terminate test.
void genRequestNaming(const Gex_CallStatement& call, const Gex_StmtBlock* block);
void genReplyCode(const Gex_CallStatement& call);
void genServicesCall(std::vector<AString> operands);
// The symbol kinds of a single item whose conversion has a descriptor of its own, numbered by
// the analysis (QYZBDESC-n); a record or map has one under its name.
bool isConvertedItemKind(std::uint32_t kind);
