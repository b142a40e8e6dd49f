// The host template interpreter, shared by the host families and the midrange manager, whose
// own interpreter differs from it in a few rules.
#pragma once

#include "platform/astring.h"
#include "services/files.h"

class Host_TemplateMgr;
class TemplateMgr;

// What a manager's interpreter does differently.
struct InterpreterDialect {
    const char* className;             // in the trace line
    const char* partTypeDeclaration;   // how the trace line declares the part type
    bool posSign;                      // QYZPOSSIGN is a part parameter
    bool bindDirectory;                // bind templates are read from the bind-control directory
    bool allocAlwaysJrw;               // ?ALLOC? always takes the JRW form
};

// Copies the template into the stream (the host interpreter): part parameters, substitution,
// the 72-column cut except in the preparation command file, and the directives.
ABoolean interpretHostTemplate(Host_TemplateMgr& manager, const InterpreterDialect& dialect, const AString& member,
                               const char* partType, const AString& templateName, OutputFile& outStream);

// The part parameters that describe the part being written: QYZMBR, QYZPTYPE, QYZMBRPATH,
// QYZGENOUT, QYZDBCSENV, QYZDBCS and, as asked, QYZTWASIZE and QYZPOSSIGN; removed in this order.
struct HostPartParms {
    bool twaSize;
    bool posSign;
};
// QYZMBRPATH and QYZGENOUT name the folder as an operand of the part's commands
// (`TemplateMgr::folderAsCommandOperand`) when the part is given.
void defineHostPartParms(const TemplateMgr& manager, const AString& member, const char* partType, HostPartParms parms,
                         const OutputFile* part = nullptr);
void removeHostPartParms(HostPartParms parms);
