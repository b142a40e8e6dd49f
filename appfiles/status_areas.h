// The status item of an I/O area and its condition names: one layout for files, queues,
// database segments and SQL rows, so that every I/O path reports its outcome in the same values.
#pragma once

#include "platform/astring.h"

class Gex_File;

// The status area of a file: always the file form.
void genFileStatusCodeArea(const Gex_File& file);
// The status area whose names carry `name`; `sqlRow` takes the SQL values for the duplicate,
// unique and deadlock conditions. The caller has written the level-01 line above it.
void genStatusArea(const AString& name, ABoolean sqlRow);
