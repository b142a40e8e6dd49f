// Shift-out/shift-in brackets around every run of double-byte characters of a text.
#pragma once

#include "platform/astring.h"

constexpr char kShiftOut = '\x0E';
constexpr char kShiftIn = '\x0F';

// The text with a shift-out before and a shift-in after each run of double-byte characters;
// runs already bracketed stay as they are, and an opened run left unclosed is closed.
AString insertSOSI(const AString& text);
