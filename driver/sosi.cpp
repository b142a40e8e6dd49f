#include "services/sosi.h"

#include <algorithm>

#include "platform/characters.h"

namespace {
// One walk over the text by characters: each run of double-byte characters that the text opens
// with a shift-out (or, with `everyRun`, each run) gets a shift-out before it and a shift-in
// after it. A run that the text already opens with a shift-out keeps that one, and a shift-in
// that already closes such a run is the run's own. A lead byte that ends the text (a pair cut
// off) stands alone, as a single-byte character.
AString bracketRuns(const AString& text, bool everyRun) {
    const std::string& bytes = text.str();
    if (!platform::holdsDoubleByte(bytes)) return text;
    AString result;
    bool inRun = false;          // a run of double-byte characters is open in the result
    bool openedByText = false;   // and the text's own shift-out opened it
    bool afterShiftOut = false;  // the character before is a shift-out
    for (platform::Character c : platform::Characters(bytes)) {
        const char first = bytes[c.at];
        if (c.isDouble()) {
            if (!inRun && (everyRun || afterShiftOut)) {
                openedByText = afterShiftOut;
                if (!openedByText) result += kShiftOut;
                inRun = true;
            }
            result += first;
            result += bytes[c.at + 1];
            afterShiftOut = false;
            continue;
        }
        if (inRun && !(openedByText && first == kShiftIn)) result += kShiftIn;
        inRun = false;
        result += first;
        afterShiftOut = first == kShiftOut;
    }
    if (inRun) result += kShiftIn;
    return result;
}
}  // namespace

AString insertSOSI(const AString& text) { return bracketRuns(text, true); }

AString closeOpenedRuns(const AString& text) {
    if (text.str().find(kShiftOut) == std::string::npos) return text;
    return bracketRuns(text, false);
}

ShiftedCut cutShiftedText(std::string_view text, std::size_t width, ShiftedBytes bytes) {
    ShiftedCut cut;
    bool inRun = false;
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        std::size_t length = 1;
        if (c != kShiftOut && c != kShiftIn) {
            if (inRun)
                length = std::min<std::size_t>(2, text.size() - at);
            else if (bytes == ShiftedBytes::workstation)
                length = platform::characterLength(text, at);
        }
        const bool runAfter = c == kShiftOut || (c != kShiftIn && inRun);
        // The piece ends with the shift-in of a run still open behind it.
        if (at + length + (runAfter ? 1 : 0) > width) break;
        at += length;
        inRun = runAfter;
        if (c == kShiftOut) continue;  // a shift-out alone would end the piece with an empty pair
        cut.keep = at;
        cut.closesRun = inRun;
    }
    return cut;
}

TextCut cutBetweenCharacters(const AString& text, unsigned width) {
    const std::string& bytes = text.str();
    const ShiftedCut cut = cutShiftedText(bytes, width);
    TextCut result{AString(bytes.substr(0, cut.keep)), AString(bytes.substr(cut.keep))};
    if (cut.closesRun) {
        result.piece += kShiftIn;
        result.rest = kShiftOut + result.rest;
    }
    return result;
}
