// The passes of an application's analysis, run by Task_GenAppl::doAnalysis in a fixed order
// before the program is written, and the resolution of the application's call parameters that
// the common analysis runs. Each pass works on the model objects it is given and sets their
// flags, links and numbers; none keeps state of its own.
#pragma once

class CallParmEntry;
class Gex_Appl;
class Gex_File;
class Gex_MainProc;
class Gex_Map;
class Gex_MapGroup;
class Gex_Process;
class Gex_Symbol;

// Turns the names the application holds into references, collects its maps, files and tables,
// numbers the tables and PCBs and settles the flags that depend on names
// (model/application_words.cpp). A missing message table is severe message 67.
void analyzeApplWords(Gex_Appl& appl);
// After the processes are linked to their objects: the maps of the group that a process works on,
// and the first map, join the maps the program declares even when their header byte does not mark
// them, since the program's converse, display and first map name their records; the group's
// order stays (model/application_words.cpp).
void addUsedGroupMaps(Gex_Appl& appl);
// A map of the group that a statement passes on (an XFER with a map) joins the maps the program
// declares in the same way, in the group's place (model/application_words.cpp).
void addUsedGroupMap(Gex_Appl& appl, const Gex_Map& map);

// Resolves every call parameter of the application, in list order, and marks its symbol as a
// call parameter (model/call_parameters.cpp). A parameter that names nothing is a severe
// internal error.
void analyzeCallParms(Gex_Appl& appl);
void resolveCallParms(CallParmEntry& entry, Gex_Appl& appl);
// The symbol a resolved entry stands for (record, map, PCB or PSB word, call-parameter item);
// null before the resolution.
Gex_Symbol* callParmSymbol(const CallParmEntry& entry);
// The call-parameter items made by the resolution belong to no record: the run's tear-down
// deletes them here (before the items' global cores go).
void deleteCallParmItems();

// The passes over the application's main processes, processes, files and hierarchical
// database, and the common analysis's passes over maps and map groups
// (model/process_analysis.cpp, file_analysis.cpp, hdb_analysis.cpp, map_analysis.cpp).
void linkMainProcess(Gex_MainProc& mainProcess);
void analyzeProcess(Gex_Process& process, Gex_Appl& appl);
void analyzeFile(Gex_File& file, Gex_Appl& appl);
// The same for every file of the run, in list order.
void analyzeFiles(Gex_Appl& appl);
void analyzeHdb(Gex_Appl& appl);
// The map's own facts; to be run once per map.
void analyzeMap(Gex_Map& map);
// Marks the tables the map's variables are edited by as edit routines; may run again.
void markEditTables(const Gex_Map& map);
// Lists the group's maps in map order and gathers their flags; may run again.
void analyzeMapGroup(Gex_MapGroup& group);

// The application-wide decisions taken after the passes (model/application_analysis.cpp):
// traceback, terminal map I/O, message queue, communication area and PCB addresses.
void decideTraceback(Gex_Appl& appl);
void decideMessageQueue(Gex_Appl& appl);
void decideCommArea(Gex_Appl& appl);
void decidePcbCount(Gex_Appl& appl);
