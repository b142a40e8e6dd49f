// The program being written: the application a GenAppl task analyses and writes, or the map
// group a GenMapGroup task writes with the kind and name of its mapping program. The task opens
// a WritingProgram scope for exactly as long as it writes the program; every writer and every
// statement analysis reads the program through the accessors below, which end the run with the
// one internal check when nothing is being written. A run starts and ends with none.
//
//     if (!applInWriting().callsCREATX) return;
#pragma once

#include "platform/astring.h"

class Gex_Appl;
class Gex_MapGroup;

struct ProgramInWriting {
    Gex_Appl* appl = nullptr;
    Gex_MapGroup* mapGroup = nullptr;
    // The mapping program of the map group: its kind (Enum_MspKind) and its part name.
    unsigned char mspKind = 0;
    AString mspName;
};

// The application being analysed or written.
Gex_Appl& applInWriting();
// The same, or null outside the analysis and writing of an application: for the few readers
// that also serve a search outside a generation.
Gex_Appl* applInWritingIfAny();
// The kind and the part name of the map group's mapping program being written.
unsigned char mspKindInWriting();
const AString& mspNameInWriting();

// Puts a program in writing for the scope's lifetime; the program in writing before it (none,
// in a run) is back when the scope ends, also when a condition ends the writing.
class WritingProgram {
public:
    explicit WritingProgram(Gex_Appl& appl);
    // A map group's mapping program of that kind and part name.
    WritingProgram(Gex_MapGroup& group, unsigned char mspKind, const AString& mspName);
    WritingProgram(const WritingProgram&) = delete;
    WritingProgram& operator=(const WritingProgram&) = delete;
    ~WritingProgram();

private:
    ProgramInWriting before_;
};
