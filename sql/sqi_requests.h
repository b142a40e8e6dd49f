// The request to the run-time services about a varying SQL value (the SQI request block): the
// value's type letter, the service (QYZRTS-LEN-SQL-ITEM sets the length of a value that is
// sent, QYZRTS-PAD-SQL-ITEM pads a fetched one for its fixed-length item) and the CALL with the
// value, 22 columns right of the request. The length of the value's data is moved into
// QYZRTS-SQI-CHARS before, by the caller.
#pragma once

#include "platform/astring.h"
#include "services/enums.h"
#include "services/program_lines.h"

class Module;
class SqlHostVar;

// "C" for character values, "G" for double-byte (graphic) ones.
const char* sqiTypeLetter(bool graphic);

void sqiRequest(Module& unit, unsigned long site, Col column, bool graphic, const char* service, const AString& value);

// The SQL class of the column of an SQL row item (1 varying character, 2 varying graphic); 0 for
// any other host variable.
unsigned char sqlClassOf(const SqlHostVar& variable);
