// The transaction-monitor commands of generated programs: on HXATXMR, DKWTXMR and HXBTXMR a
// program reads and writes its KIDX files and the monitor's queues and spool files with
// embedded "EXEC TXMR" commands. These writers are the only ones that write such a command,
// its response check, and the guarded UNLOCK and ENDBR of the close sections and I/O processes.
#pragma once

#include "platform/astring.h"

class Gex_Record;

// The command a writer asks for (one byte, 0 to 21).
enum TxmrCommand : unsigned char {
    TxmrDelete = 0,
    TxmrDeq = 1,
    TxmrEndbr = 2,
    TxmrEnq = 3,
    TxmrRead = 4,
    TxmrReadUpdate = 5,
    TxmrReadNext = 6,
    TxmrReadPrev = 7,
    TxmrReadqTd = 8,
    TxmrReadqTs = 9,             // into the TS buffer
    TxmrReadqTsDelByte = 10,     // into the file's delete byte
    TxmrRewrite = 11,
    TxmrWriteqTsRewrite = 12,
    TxmrSpoolRead = 13,
    TxmrSpoolWrite = 14,
    TxmrStartbrGteq = 15,        // optionally after the scan-key increment
    TxmrStartbrEqual = 16,
    TxmrUnlock = 17,
    TxmrWrite = 18,
    TxmrWriteqTs = 19,           // from the TS buffer
    TxmrWriteqTsDelByte = 20,    // from the file's delete byte
    TxmrWriteqTd = 21,
};

// Flags of the response check (other bits are ignored).
enum TxmrCheckFlag : unsigned char {
    // INVREQ while the program terminates counts as success, and success sets the LOCK-ON switch.
    TxmrCheckLenient = 1,
    // On success a record that needs conversion is converted from its remote form.
    TxmrCheckConvert = 2,
    // The converted record's length is in the file's length field, not in the TD length.
    TxmrCheckFileLength = 4,
};

// Which argument fields a command uses, for the moves around it on DKWTXMR.
enum TxmrMoveFlag : unsigned char {
    TxmrMoveLength = 1,
    TxmrMoveRelKey = 2,      // RELATIVE records only
    TxmrMoveKeyLength = 4,   // INDEXED records only
    TxmrMoveItem = 8,
    TxmrMoveItemCount = 16,
    TxmrMoveTdLength = 32,
};

// One command for the record's file: the request set in the file's XCB, the command with its
// options, the response fields and "END-EXEC"; on DKWTXMR the argument moves before and after.
// `incrementScanKey` matters only to STARTBR GTEQ. A code above 21 is a severe internal error,
// after the lines every command ends with.
void genTxmrCommand(const Gex_Record& record, TxmrCommand command, ABoolean incrementScanKey);
// The test of the response after a command for the same record; `label`, when not empty, is
// where the program goes when the file's status area reports an error.
void genTxmrErrorCheck(const Gex_Record& record, unsigned char flags, const AString& label);
// UNLOCK, and ENDBR, each only when the file's switch says it is needed, with its check.
void genLockSwitch(const Gex_Record& record, const AString& label);
void genEndbrSwitch(const Gex_Record& record, const AString& label);
// The run-time call that raises the browse key before a browse restarts at or after it.
void genScanKeyIncrement(const Gex_Record& record);
// On DKWTXMR the commands name work fields in place of the XCB's fields: the moves of the
// fields the flags name into them before a command, or back after it. Nothing elsewhere.
void genDkwTxmrMoves(const Gex_Record& record, unsigned char flags, ABoolean before);
// One such move, of the XCB field with that suffix.
void genDkwTxmrArgMoves(const Gex_Record& record, const AString& suffix, ABoolean before);
