#include "services/sosi.h"

#include "platform/characters.h"

// One walk over the text by characters: each run of double-byte characters gets a shift-out
// before it and a shift-in after it. A run that the text already opens with a shift-out keeps
// that one, and a shift-in that already closes such a run is the run's own. A lead byte that
// ends the text (a pair cut off) stands alone, as a single-byte character.
AString insertSOSI(const AString& text) {
    const std::string& bytes = text.str();
    if (!platform::holdsDoubleByte(bytes)) return text;
    AString result;
    bool inRun = false;          // a run of double-byte characters is open in the result
    bool openedByText = false;   // and the text's own shift-out opened it
    bool afterShiftOut = false;  // the character before is a shift-out
    for (platform::Character c : platform::Characters(bytes)) {
        const char first = bytes[c.at];
        if (c.isDouble()) {
            if (!inRun) {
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
