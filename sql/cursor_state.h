// Which SQL row records keep a cursor state block and a close-cursor section: one predicate for
// the block, the section and the options that name them.
#pragma once

#include <vector>

class Gex_Appl;
class Gex_Record;

// The SQL row records, in record-list order, that have cursors or are the object of a REPLACE or
// DELETE process: those options test the record's cursor state and close its cursor whether or
// not a cursor of the record was made.
std::vector<const Gex_Record*> recordsWithCursorBlocks();

// Whether the program keeps the group of cursor state blocks: it has cursors, prepares
// statements, or has a record above.
bool hasCursorBlocks(const Gex_Appl& appl);
