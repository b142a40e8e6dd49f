// The working-storage records of the application in record groups QYZWS-<record>-GP, framed as
// the run-time services expect (eye-catcher, length of the rest, 4GL name, record, end marker),
// and the level-77 items of the application's records in the group QYZ77-ITEMS.
// The entry is the member Task_GenAppl::genWorkingStorage.
#pragma once

#include <vector>

class Gex_Appl;
class Gex_RecordItem;

// The level-77 items that the group QYZ77-ITEMS holds: those of the application's records (its
// working-storage record first, then in list order the others of its scope and those that
// redefine one of them) that are not fillers, each name once, since every reference to such an
// item names it "OF QYZ77-ITEMS"; none when they take no bytes, since the group is then not
// written.
std::vector<const Gex_RecordItem*> level77GroupItems(const Gex_Appl& appl);

// The group QYZ77-ITEMS of the application's level-77 items; nothing when they take no bytes.
void genLevel77Items(const Gex_Appl& appl);
