// The path pointer list of a process: the addresses of the segment areas that one call of the
// process retrieves or inserts along a path. Working storage declares the list and the storage
// initialisation fills it, both from these entries.
#pragma once

#include <vector>

class Gex_Appl;
class Gex_Process;
class Gex_Record;

// The segment records of the process's path entries, in SSA order: an SSA with the path code,
// the last SSA, and for an insert every SSA after the first path entry. A process that is no
// path call but updates the segment of another process's path update has the one entry of its
// last SSA. Empty for a process without a path pointer list.
std::vector<const Gex_Record*> pathEntries(const Gex_Process& process, const Gex_Appl& appl);
