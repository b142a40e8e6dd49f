// What the writers of a mapping program share: the forms a mapping program takes.
#pragma once

#include "platform/astring.h"
#include "services/enums.h"

// The form of the mapping program being written (Task_GenMapGroup::mspKind).
enum Enum_MspKind : unsigned char {
    // Print output goes to the hierarchical manager's message queues; no print file.
    MspMessageQueue = 1,
    // Print output goes to sequential or LSQF files; the part name carries the suffix "P1".
    MspBatchFile = 2,
    // Every other target.
    MspGeneral = 3,
};

class Gex_MapGroup;
class Task_GenMapGroup;

// The part name of the group's mapping program in the form: the group's generated name under
// national language support, else its 4GL name; the batch-file form adds "P1". The writer names
// the program so, and the template managers prepare and record it under the same name.
AString mappingProgramName(const Gex_MapGroup& group, Enum_MspKind kind);

// Whether the program keeps a line-count table of its print destinations: the message-queue
// form, and every form that prints to LSQF files (print_control_blocks::hasLsqfBlock). The
// table's declaration, its sections, its release at termination and the copy of the database
// call's function codes all follow this one test.
bool keepsLineCountTable(const Task_GenMapGroup& task);

