// The working-storage records of the application in record groups QYZWS-<record>-GP, framed as
// the run-time services expect (eye-catcher, length of the rest, 4GL name, record, end marker),
// and the level-77 items of the application's working-storage record in the group QYZ77-ITEMS.
// The entry is the member Task_GenAppl::genWorkingStorage.
#pragma once

class Gex_Record;

// The group QYZ77-ITEMS of the record's level-77 items; nothing when they take no bytes.
void genLevel77Items(const Gex_Record& record);
