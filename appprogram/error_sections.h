// The tests under which the error sections are written, shared with the main-lines that perform
// them.
#pragma once

class Gex_Appl;

// QYZSEND-QYZCLOSE-MESSAGE: on the targets with a terminal, for every kind but called batch.
bool writesCloseMessageSection(const Gex_Appl& appl);
