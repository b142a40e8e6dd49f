// Conversion of text between two code pages, named as the C library's iconv names them
// ("IBM437", "IBM037", "IBM939", "UTF-8", ...).
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// Converts inLength bytes from one code page to the other into out. False, with out empty,
// when a code page is unknown or a byte sequence has no counterpart in the other code page
// (nothing is replaced or dropped); then `failedAt`, when given, is the offset in the input of
// the first sequence that did not convert (inLength for an unknown code page). A code page that
// switches between single- and double-byte text with shift-out and shift-in bytes ends the
// output in its initial (single-byte) state.
//
// Opening a conversion loads the tables of both code pages, which costs far more than
// converting a short text: each pair of code pages is opened once, on its first use, and kept
// for every later conversion between them.
bool convertCodePage(const char* fromCode, const char* toCode, const char* in, std::size_t inLength,
                     std::string& out, std::size_t* failedAt = nullptr);

// Converts UTF-8 text into a code page without shift states, as convertCodePage does, but
// character by character, and takes a character only when it converts back to itself: some code
// pages give a character they lack their substitute byte (IBM943 gives X'7F' for the Latin
// letters it lacks) rather than fail. False, with out empty, when a character has no counterpart;
// then `failedAt`, when given, is the offset of that character in the text.
bool convertUtf8Faithfully(const char* toCode, const std::string& utf8, std::string& out,
                           std::size_t* failedAt = nullptr);

// The text in UTF-8, for showing it (in a message) rather than storing it: a byte that starts no
// character of the code page becomes U+FFFD, and the conversion goes on. The text as it stands
// when the code page is unknown.
std::string shownInUtf8(const char* fromCode, const std::string& in);

// The length of the UTF-8 sequence at `at` of the text: 1 to 4, or 0 where the byte starts none
// (a continuation byte, a lead byte without its continuation bytes, or one no character takes).
std::size_t utf8SequenceAt(const std::string& text, std::size_t at);
// The byte as a message shows it: \xNN.
std::string escapedByte(unsigned char byte);
// The text with each byte that is no UTF-8 as \xNN, for a message, which is UTF-8 with whole
// characters.
std::string withInvalidUtf8Escaped(const std::string& text);

}  // namespace platform
