// The two units of the CALL statement: its analysis (the statement's own phases and the
// argument analyses) and its generation (the dispatch and every writer it dispatches to).
#pragma once

class Module;
extern Module callAnalysisUnit;
extern Module callGenerationUnit;

class AString;
// The severe internal error of a CALL that lacks an argument the call needs: message 62
// "Missing CALL <name> parameter <position>".
[[noreturn]] void missingCallParameter(Module& unit, int site, const AString& name, unsigned position);
// The 4GL name is one of the PCB masks QYZPCB-n.
bool isPcbMaskName(const AString& gexName);
// The target has the chart service; elsewhere a CALL of it calls a program of that name, which
// the analysis then takes as one.
bool hasChartService();
