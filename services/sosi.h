// Shift-out/shift-in brackets around every run of double-byte characters of a text, and the one
// rule for cutting such a text where it goes on in the next line.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/astring.h"

constexpr char kShiftOut = '\x0E';
constexpr char kShiftIn = '\x0F';

// The text with a shift-out before and a shift-in after each run of double-byte characters;
// runs already bracketed stay as they are, and an opened run left unclosed is closed.
AString insertSOSI(const AString& text);

// The text with a shift-in after each run of double-byte characters that its own shift-out opens
// and nothing closes, for lines that get no shift codes of their own: a text whose run its end
// closes is written with the run closed on its line.
AString closeOpenedRuns(const AString& text);

// How the bytes of a text outside its shift-code runs form characters: by the run's lead bytes
// in workstation text, one byte each in host text (where double-byte characters stand only
// inside runs).
enum class ShiftedBytes { workstation, host };

// Where a text with shift codes is cut to go on in the next line: the piece is the first `keep`
// bytes, followed by a shift-in when `closesRun` (a run is open at the cut), and the rest is the
// text from `keep` on, opened with a shift-out when `closesRun`. The piece holds whole
// characters and at most `width` bytes with that shift-in, and never ends with a shift-out that
// nothing follows: a run that cannot hold a character on the line opens on the next. Inside a
// run the bytes go in pairs.
struct ShiftedCut {
    std::size_t keep = 0;
    bool closesRun = false;
};
ShiftedCut cutShiftedText(std::string_view text, std::size_t width, ShiftedBytes bytes = ShiftedBytes::workstation);

// The two lines a text is spread over by that rule.
struct TextCut {
    AString piece;
    AString rest;
};
TextCut cutBetweenCharacters(const AString& text, unsigned width);
