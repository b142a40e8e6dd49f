// The caller's generated-parts table of library-control mode: 50 rows of 24 bytes in the
// caller's memory, a row whose name begins with a NUL byte free. The template managers record
// in it every part file they write, so that the caller learns which files to store and how.
#pragma once

#include <cstdint>

#include "platform/astring.h"

// Records a part in the first free row: its file name (12 characters, cut or padded with
// blanks, then a NUL byte), its kind (1 text, 2 binary) and the caller's type code. A part that
// finds no free row is reported as a warning naming it.
void addGenPart(const AString& fileName, std::int32_t kind, std::int32_t type);
