// What the writers of a mapping program share: the forms a mapping program takes.
#pragma once

// The form of the mapping program being written (Task_GenMapGroup::mspKind).
enum Enum_MspKind : unsigned char {
    // Print output goes to the hierarchical manager's message queues; no print file.
    MspMessageQueue = 1,
    // Print output goes to sequential or LSQF files; the part name carries the suffix "P1".
    MspBatchFile = 2,
    // Every other target.
    MspGeneral = 3,
};

class Task_GenMapGroup;

// Whether the program keeps a line-count table of its print destinations: the message-queue
// form, and every form that prints to LSQF files (print_control_blocks::hasLsqfBlock). The
// table's declaration, its sections, its release at termination and the copy of the database
// call's function codes all follow this one test.
bool keepsLineCountTable(const Task_GenMapGroup& task);

