// The working-storage records of the application in record groups QYZWS-<record>-GP, framed as
// the run-time services expect (eye-catcher, length of the rest, 4GL name, record, end marker),
// and the level-77 items of the application's working-storage record in the group QYZ77-ITEMS.
// The entry is the member Task_GenAppl::genWorkingStorage.
#pragma once

#include <vector>

class Gex_Record;
class Gex_RecordItem;

// The level-77 items of the record that the group QYZ77-ITEMS holds, in record order: those that
// are not fillers; none when they take no bytes, since the group is then not written.
std::vector<const Gex_RecordItem*> level77GroupItems(const Gex_Record& record);

// The group QYZ77-ITEMS of the record's level-77 items; nothing when they take no bytes.
void genLevel77Items(const Gex_Record& record);
