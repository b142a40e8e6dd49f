// The parts control file: a tagged text file listing every part a template manager wrote. A
// header with the user id and the symbolic parameters in force when the file is opened (never
// one named like a password), then one entry of two lines per part, three for a COBOL source.
#pragma once

#include "platform/astring.h"
#include "services/files.h"

class PartsControlFile : public OutputFile {
public:
    // Starts the file <generation directory>/<member>.PCF anew and writes its header; false when
    // the file is not open afterwards.
    ABoolean open(const AString& member);
    void close();

    // The three-line entry of a member's COBOL source; the flag tells a transaction-monitor
    // target (only DKWTXMR gives such a source its own extension).
    ABoolean addCobol(const AString& member, ABoolean txmr);

    // The two-line entries, one writer per kind of part.
    ABoolean addJCP(const AString& member);
    ABoolean addRXP(const AString& member);
    ABoolean addLNK(const AString& member);
    ABoolean addJCX(const AString& member);
    ABoolean addCLX(const AString& member);
    ABoolean addRXX(const AString& member);
    ABoolean addPrep(const AString& member);
    ABoolean addFormat(const AString& member);
    ABoolean addCopy(const AString& member);
    ABoolean addFMW(const AString& member);
    ABoolean addPPT(const AString& member);
    ABoolean addPCT(const AString& member);
    ABoolean addBind(const AString& member);
    ABoolean addCLP(const AString& member);
    ABoolean addCLR(const AString& member);
    ABoolean addCLJ(const AString& member);
    ABoolean addMGF(const AString& member);
    ABoolean addDDS(const AString& member);
    ABoolean addTable(const AString& member);

    // One kind of two-line entry: the writer's name (for the trace), the text after the member
    // name up to the system, and the part type its directory is resolved under.
    struct Writer {
        const char* name;
        const char* entryText;
        const char* partType;
    };

private:
    ABoolean addEntry(const Writer& writer, const AString& member);
    // The directory of a part of the member, resolved while QYZMBR and QYZPTYPE name it.
    AString partDirectory(const AString& member, const char* partType) const;
    void trace(const char* writer, const AString& member) const;
};
