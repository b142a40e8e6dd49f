// What the writers of LSQF files and message queues share: which files and records they write
// for, the PCB a file is reached through, and the record part of an I/O area. The lines are
// written under the caller's unit.
#pragma once

#include <vector>

#include "platform/astring.h"
#include "services/program_lines.h"

class Gex_Appl;
class Gex_File;
class Gex_Process;
class Gex_Record;
class Gex_RecordItem;
class Module;

namespace pcb_files {

// A used LSQF file, and a used message queue; the print file QYZPRINT is neither: the print
// services write it.
bool isUsedLsqf(const Gex_File& file);
bool isUsedQueue(const Gex_File& file);
// Whether a record of such a file gets an I/O area: it is the object of a process or one of the
// application's additional records, and not a parameter of its call interface (which lives in
// the linkage section).
bool takesIoArea(const Gex_Record& record, const Gex_Appl& appl);

// The number of the file's PCB in decimal. A file without a PCB has no control block, so no
// line may name one: message 62 naming the file.
AString pcbNumberOf(Module& unit, unsigned long site, const Gex_File& file);
// The PCB mask of a queue after "QYZPCB-", as the linkage declares it on the run's target: IO-0
// for the I/O PCB; on the QDB targets MOD-ALT-1 and MOD-EXPRESS-2 for the first two; TP- and the
// number for any other.
AString queuePcbName(Module& unit, unsigned long site, const Gex_File& file);
// The file of a process's record; a record without one is message 62 naming both.
const Gex_File& fileOf(Module& unit, unsigned long site, const Gex_Record& record, const Gex_Process& process);

// A text cut or padded with blanks to the 8 bytes of the blocks' name fields, as the source
// holds it: shift bytes counted where the target's source has them, no character cut.
AString eightCharacters(const AString& text);

// The record in its I/O area and what follows it: the prolog and alias comments, "02  " + the
// record, its items, the records that redefine it and the end marker "<prefix>-<record>-END".
void genAreaRecord(Module& unit, unsigned long site, const Gex_Record& record, const AString& prefix);

}  // namespace pcb_files

namespace pcb_files {
// The occurring item of a record with a number-of-occurrences item; a record without one is
// message 62 naming the record.
const Gex_RecordItem& occurringItemOf(Module& unit, unsigned long site, const Gex_Record& record);
// The check of a variable record's length before an insert: a length field above the record's
// room in its group plus the `prefix` bytes in front of it is error 0132 of the run-time
// services, with `data` as the error's data, and ends the run. `end` closes the IF.
void lengthCheck(Module& unit, unsigned long site, const AString& lengthField, const Gex_Record& record,
                 const AString& group, unsigned prefix, const AString& data, const char* end);
// The call of the hierarchical manager: "CALL "CBLTHDB" USING " + the function code in `column`,
// the further operands 21 columns further right.
void hdbCall(Module& unit, unsigned long site, Col column, const AString& function, std::vector<AString> operands);
}  // namespace pcb_files
