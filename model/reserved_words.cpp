#include "model/reserved_words.h"

#include <utility>

ABoolean ExactReservedWord::matches(const AString& name) const { return name == text; }

ABoolean PrefixReservedWord::matches(const AString& name) const {
    return name.plainSubString(1, length) == text;
}

bool PrefixReservedWord::covers(const AString& stem) const {
    return length <= stem.length() && matches(stem);
}

ReservedWordList::ReservedWordList(ReservedWordList&& other) noexcept : words_(other.words_) {
    other.words_ = sequence{};
}

ReservedWordList& ReservedWordList::operator=(ReservedWordList&& other) noexcept {
    if (this != &other) {
        clear();
        words_ = std::exchange(other.words_, sequence{});
    }
    return *this;
}

ReservedWordList::~ReservedWordList() { clear(); }

void ReservedWordList::clear() {
    deleteObjects<ReservedWord>(words_);
}

void ReservedWordList::addLine(const AString& line) {
    AString word = line.word(1);
    if (!word.empty() && word[1] == '*') return;
    unsigned star = word.indexOf('*');
    if (star != 0)
        add(new PrefixReservedWord(word.plainSubString(1, star - 1)));
    else
        add(new ExactReservedWord(word));
}

void ReservedWordList::add(ReservedWord* word) { words_.addAsLast(new ObjectNode<ReservedWord>(word)); }

ABoolean ReservedWordList::matches(const AString& name) const {
    for (const ReservedWord* word : objects<ReservedWord>(words_))
        if (word->matches(name)) return true;
    return false;
}

bool ReservedWordList::reservesAllBeginningWith(const AString& stem) const {
    for (const ReservedWord* word : objects<ReservedWord>(words_)) {
        const auto* prefix = dynamic_cast<const PrefixReservedWord*>(word);
        if (prefix && prefix->covers(stem)) return true;
    }
    return false;
}
