// The control data of native files in working storage: the files read and written with COBOL
// I/O, with transaction-monitor commands, or through the run-time services. The open and close
// sections, the I/O of processes and the run-time services read and set these fields by name,
// so every name, picture and value is part of the interface with the run-time services.
#pragma once

#include "platform/astring.h"

class Gex_Appl;
class Gex_File;

// Whether working storage holds the destination-value table QYZSEG-DEST-VALS: on the
// transaction monitors and the QDB targets, when some file is used or the application refers to
// QYZDESTP. The segmentation save list names the table under the same test.
bool hasDestinationValues(const Gex_Appl& appl);

// The level-01 file control block of the midrange target, which also carries the request,
// return-code and destination fields that other targets keep in the file's XCB.
void genNativeFCB_Flat(const Gex_File& file, const AString& programName);
// The level-02 file control block under QYZFILE-COMMONS, on every other target.
void genNativeFCB_Common(const Gex_File& file, const AString& programName);
