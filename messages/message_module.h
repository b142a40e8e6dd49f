// The message-text library: loads a message module by name, keeps it loaded from one run to
// the next (while the module folder stays the same), fetches a text by number and substitutes
// its inserts ("%1" to "%99").
#pragma once

extern "C" {
// Makes the named module the current message module; 0 when it is loaded.
unsigned long CmnMessageOpen(char* name);
// The text of a message with its inserts into the buffer, NUL-terminated; its length, or 0
// when the module cannot be opened or holds no such message.
unsigned long CmnMessageGet(unsigned long number, char* moduleName, char** inserts, unsigned long count,
                            char* buffer, unsigned long length);
// Substitutes the inserts of a text into the buffer; the length of the result.
unsigned long CmnFormatMessage(char* text, char* buffer, unsigned long length, char** inserts,
                               unsigned long count);
}
