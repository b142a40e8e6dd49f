// The set-empty sections QYZSETEMP-<record>: the whole record is cleared and each item that
// needs it gets its data type's empty value, with its sign repaired. The entry is the member
// Task_GenAppl::genAllSetEmpty; on DKWTXMR a section is cut into paragraphs of ten statements.
#pragma once

#include "platform/astring.h"

class Gex_Record;

// The prefix of the 01-level group QYZ...-<record>-GP that declares the record.
AString recordGroupPrefix(const Gex_Record& record);
// The set-empty section of one record.
void genSetEmptySection(const Gex_Record& record);
