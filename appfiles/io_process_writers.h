// The small writers that the I/O processes of files and the I/O areas share: keys, item numbers
// and lengths between the process's record and the file's control blocks, the conversion of a
// record between its local and remote form, the check before REPLACE and DELETE, and the records
// that redefine an I/O area. Each writes its lines at once and keeps no state.
#pragma once

#include "platform/astring.h"

class Gex_Process;
class Gex_Record;

// What the run-time conversion service converts (one byte).
enum Enum_ConversionKind : unsigned char {
    ConvertKeyToRemote = 0,     // the key of an INDEXED record, before a keyed command
    ConvertRecordToLocal = 1,   // the record read, in place
    ConvertRecordToRemote = 2,  // the record to be written, into QYZCNV-COMMON-BUFFER
};

// The records that redefine this record, under its I/O area, each filled up to its length.
void genRedefiningRecords(const Gex_Record& record);
// The conversion through the run-time service with the conversion table of the file's link;
// nothing when the link converts no records. `tdQueue`: the length travels in QYZWORK-TDQ-LENGTH.
void genRecordConversion(const Gex_Record& record, Enum_ConversionKind kind, ABoolean tdQueue);
// A TS queue numbers its items up to 32767: a larger relative key ends the process's I/O as
// end of file.
void genTsqItemLimitCheck(const Gex_Record& record, const Gex_Process& process);
// The item number of a TS queue to and from the relative key item.
void genItemToRelKey(const Gex_Record& record);
void genRelKeyToItem(const Gex_Record& record);
// The key of an INDEXED record to the file's key field.
void genKeyToControlBlock(const Gex_Record& record);
// The relative key item to and from the file's relative key field.
void genRelKeyToControlBlock(const Gex_Record& record);
void genRelKeyFromControlBlock(const Gex_Record& record);
// The length of the record to be written into the file's length field (QYZWORK-TDQ-LENGTH
// with `tdQueue`).
void genOutputLength(const Gex_Record& record, ABoolean tdQueue);
// The record's length item from the file's length field after a read (from QYZWORK-TDQ-LENGTH
// with `tdQueue`: a TD queue has no XCB).
void genInputLength(const Gex_Record& record, ABoolean tdQueue = false);
// Before REPLACE (`replace` set, error 14) and DELETE (error 57): the record must be the one
// this program read for update, and the file must be open.
void genKeyCheck(const Gex_Record& record, const Gex_Process& process, ABoolean replace);
// A record that an option addresses by key must name it: an INDEXED record its key item, a
// RELATIVE record its relative key item. A record without it is a severe internal error naming
// the record, the process and the file; other records pass.
void requireRecordKey(const Gex_Record& record, const Gex_Process& process);
// The end of a set-scan of an INDEXED record.
void genScanSwitchOff(const Gex_Record& record);
