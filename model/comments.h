// What generated programs say about the 4GL members they come from: the member's date and time
// of last modification and its prolog text, written as comment lines. (The alias comment of an
// aliasable object is `Gex_AliasableObject::genAliasComment`.)
#pragma once

#include "platform/astring.h"
#include "services/sequence.h"

// The modification date and time of a member, as its Define record gives them.
class ModDateTime {
public:
    ModDateTime(const AString& date, const AString& time) : date(date), time(time) {}

    // Two comment lines: the date, then the time.
    void genComment() const;

    AString date;
    AString time;
};

// The prolog text of a member, one string node a line, and the kind of member it belongs to.
class Prolog {
public:
    static constexpr unsigned char kApplication = 1;
    static constexpr unsigned char kRecord = 7;
    static constexpr unsigned char kTable = 9;

    // Splits the text into lines at each line end (a CR, a CR LF pair, an LF alone) as the
    // statement texts are split: a line end is never taken as the second byte of a double-byte
    // character. An empty text gives one empty line, a final line end no trailing line.
    Prolog(const AString& text, unsigned char kind);
    Prolog(const Prolog&) = delete;
    Prolog& operator=(const Prolog&) = delete;
    ~Prolog();

    // A heading by kind, then one comment line per prolog line.
    void genComment() const;

    sequence lines{};
    unsigned char kind;
};
