// The texts and letters of the shared enumerations, as they appear in generated source, trace
// dumps and the options comment block. A value not listed gives the fall-back text or letter.
#pragma once

#include <cstdint>

#include "platform/astring.h"
#include "services/enums.h"

const char* enumToString(Enum_System value);
// As enumToString, but "QDBVS" for QDB/VS.
const char* enumToString2(Enum_System value);
char enumToChar(Enum_System value);
const char* enumToString(Enum_RecordType value);
const char* enumToString(Enum_ProcOption value);
const char* enumToAbbrev(Enum_ProcOption value);
const char* enumToString(Enum_NLS value);
char enumToChar(Enum_NLS value);
const char* enumToQYZAPP(Enum_NLS value);
const char* enumToString(Enum_DataType value);
char enumToChar(Enum_DataType value);
const char* enumToString(Enum_FmwEattr value);

const char* BooleanTo01(ABoolean value);
const char* BooleanToYesNo(ABoolean value);
const char* BooleanToYN(ABoolean value);

// Fixed texts written into generated programs.
extern const AString uxrAbendFastpath;
extern const AString uxrAbendStandard;
extern const AString uxrAbendTXMR;
extern const AString uxrAbendDKW;
extern const AString uxrAbendTXMRReturn;
extern const AString qyzdlpcbName;
// The length of the segmentation status area at the front of a monitor program's communication
// area, written into the lines that step over it.
extern const std::uint32_t ssmAreaLength;
