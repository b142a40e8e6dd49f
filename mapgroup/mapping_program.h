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
