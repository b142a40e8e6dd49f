// The option enumerations of the Control record: how programs are linked and called, and the
// single-valued options of a run, with the texts that the options comment block, trace dumps and
// templates show for them and the characters that the application profile records.
#pragma once

// How a called or transferred-to program is reached.
enum Enum_Linkage : unsigned char {
    LinkageTxmrLink = 1,  // the transaction monitor's LINK
    LinkageDynamic = 2,   // dynamic call
    LinkageRemote = 4,    // remote call
    LinkageStatic = 5,    // static call
    LinkageNonGex = 6,    // transfer to a program that is not generated
};

// How the arguments of a call are handed over.
enum Enum_ParmForm : unsigned char {
    ParmFormTxmrOS = 1,    // the transaction monitor's OS linkage
    ParmFormCommData = 2,  // arguments copied into the communication area
    ParmFormCommPtr = 3,   // argument addresses in the communication area
    ParmFormOS = 4,        // OS linkage
};

enum Enum_CobolVendor : unsigned char { CobolVND = 1, CobolMF = 2 };
enum Enum_WorkDB : unsigned char { WorkDbAUX = 1, WorkDbHDB = 2, WorkDbMAIN = 3, WorkDbSQL = 4 };
enum Enum_InputEdit : unsigned char { InputEditALL = 1, InputEditINONLY = 2 };
enum Enum_DataMode : unsigned char { DataMode24 = 24, DataMode31 = 31 };
enum Enum_PrintDest : unsigned char { PrintDestQYZP = 1, PrintDestTERMID = 2 };
enum Enum_Math : unsigned char { MathCOBOL = 1, MathGEX = 2 };
// Trace options of generated programs; the values are bits of a set.
enum Enum_TraceType : unsigned char { TraceSQLERR = 1, TraceSQLIO = 2, TraceSTMT = 4, TraceITEM = 8 };
enum Enum_CommentLevel : unsigned char {
    CommentMINIMUM = 0,
    CommentINFO = 1,
    CommentLOGIC = 2,
    CommentDATA = 3,
    CommentSTATEMENTS = 4,
};
enum Enum_TxmrEntries : unsigned char { TxmrNONE = 1, TxmrRDO = 2, TxmrMACRO = 3 };

// Each gives a constant text, "UNKNOWN" for a value not listed.
const char* enumToString(Enum_CobolVendor value);
const char* enumToString(Enum_WorkDB value);
const char* enumToString(Enum_InputEdit value);
const char* enumToString(Enum_DataMode value);
const char* enumToString(Enum_PrintDest value);
const char* enumToString(Enum_Math value);
// The arithmetic option as the application profile shows it: the text of enumToString.
const char* mathText(Enum_Math value);
// A single trace option; a combination of bits is not a listed value.
const char* enumToString(Enum_TraceType value);
const char* enumToString(Enum_CommentLevel value);
const char* enumToString(Enum_TxmrEntries value);

// The characters of the application profile.
char enumToChar(Enum_WorkDB value);    // blank for a value not listed
char enumToChar(Enum_ParmForm value);  // '0' for a value not listed
char enumToChar(Enum_Linkage value);   // '0' for a value not listed
