// Message texts by number, with their inserts, from the run's message module; a fall-back
// text of its own when no text can be had.
#pragma once

#include <cstdint>

#include "platform/astring.h"

constexpr std::uint32_t kMaxInserts = 10;

AString getMessageText(std::uint32_t number, const char* const* inserts, std::uint32_t count);
// The inserts follow as char* arguments, ended by a null pointer; at most 10 are used.
AString GetMessageText(unsigned long number, ...);

// The name of the run's message module (set by the Control task; empty before it).
const AString& messageModuleName();
void setMessageModuleName(const AString& name);
// Opens the message module of a language ("ZQNMS" + language + "31"), or the English one when
// that language has none, makes it the run's message module and returns its name.
AString openMessageModule(const AString& language);
