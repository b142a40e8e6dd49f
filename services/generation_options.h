// The kinds of program that the generation-options comment block is written for, which are also
// the kinds of an application, with their texts and the digits of the application profile.
// The block itself is TaskSet::genOptions.
#pragma once

enum Enum_GenOptFor : unsigned char {
    GenOptMAIN = 0,
    GenOptMAINBATCH = 1,
    GenOptCALLED = 2,
    GenOptCALLEDBATCH = 3,
};

// "MAIN", "MAINBATCH", "CALLED", "CALLEDBATCH"; "UNKNOWN" for any other value.
const char* enumToString(Enum_GenOptFor value);
// The application kind as the profile records it: '1' to '4' for 0 to 3, '0' otherwise.
char genOptForDigit(Enum_GenOptFor value);
// The execution mode as the profile records it: as genOptForDigit, but '0' for CALLED too.
char genOptForDigitNoCalled(Enum_GenOptFor value);
