// The system's shared one-byte enumerations.
#pragma once

// Values have gaps, so they cannot index an array directly. A new system also needs a row in
// kSystems, or its text becomes UNKNOWN.
enum Enum_System : unsigned char {
    SysQDBBMP = 1,
    SysQDBVS = 2,
    SysHXATXMR = 3,
    SysHXABATCH = 4,
    SysDKWTXMR = 5,
    SysJRW = 6,
    SysHXBBATCH = 7,
    SysHXBTXMR = 8,
    SysRXMDS = 11,
    SysZVDTL = 16,
    SysZVBATCH = 17,
};

// Zero is a real value here, as in Enum_DataType, so it cannot stand for "not set".
enum Enum_RecordType : unsigned char {
    RecINDEXED = 0,
    RecRELATIVE = 1,
    RecSERIAL = 2,
    RecWORKSTOR = 3,
    RecREDEFREC = 4,
    RecHDBSEG = 5,
    RecSQLROW = 6,
};

enum Enum_ProcOption : unsigned char {
    OptADD = 1,
    OptCLOSE = 2,
    OptCONVERSE = 3,
    OptDELETE = 4,
    OptDISPLAY = 5,
    OptEXECUTE = 6,
    OptINQUIRY = 7,
    OptREPLACE = 8,
    OptSCAN = 9,
    OptSCANBACK = 10,
    OptSETINQ = 11,
    OptSETUPD = 12,
    OptSQLEXEC = 13,
    OptUPDATE = 14,
};

enum Enum_NLS : unsigned char {
    NlsDES = 1,
    NlsDEU = 2,
    NlsENU = 3,
    NlsESP = 4,
    NlsJPN = 5,
    NlsKOR = 6,
    NlsPTB = 7,
    NlsCHS = 8,
    NlsENP = 9,
};

enum Enum_DataType : unsigned char {
    TypeBIN = 0,
    TypeCHA = 1,
    TypeDBCS = 2,
    TypeHEX = 3,
    TypeMIX = 4,
    TypeNUM = 5,
    TypeNUMC = 6,
    TypePACK = 7,
    TypePACF = 8,
};

// Zero has no name in this enumeration; enumToString gives UNKNOWN for it. The one-byte type can
// hold any value up to 255, so a switch needs a default.
enum Enum_FmwEattr : unsigned char {
    EattrYES = 1,
    EattrNO = 2,
    EattrNCD = 3,
};
