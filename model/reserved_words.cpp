/*
 * Keeps reserved entries in one owning list and, beside it, in hashed sets used for lookup.
 * addLine turns a line into an exact or a prefix entry and passes it to add, which files it in
 * both places. The name queries read the lookup sets and not the owning list, so an entry has to
 * come in through add to be found.
 */
#include "model/reserved_words.h"

#include <utility>

ABoolean ExactReservedWord::matches(const AString& name) const { return name == text; }

ABoolean PrefixReservedWord::matches(const AString& name) const {
    return name.plainSubString(1, length) == text;
}

bool PrefixReservedWord::covers(const AString& stem) const {
    // The length test comes first because a prefix longer than the stem leaves names free: "ABC"
    // does not reserve "ABD", which also begins with "AB".
    return length <= stem.length() && matches(stem);
}

ReservedWordList::ReservedWordList(ReservedWordList&& other) noexcept
    : words_(other.words_),
      exact_(std::move(other.exact_)),
      prefixes_(std::move(other.prefixes_)),
      others_(std::move(other.others_)) {
    // The copied sequence still points to the same nodes, so the source is emptied; otherwise both
    // destructors would delete the same entries.
    other.words_ = sequence{};
    other.exact_.clear();
    other.prefixes_.clear();
    other.others_.clear();
}

ReservedWordList& ReservedWordList::operator=(ReservedWordList&& other) noexcept {
    if (this != &other) {
        clear();
        words_ = std::exchange(other.words_, sequence{});
        exact_ = std::exchange(other.exact_, {});
        prefixes_ = std::exchange(other.prefixes_, {});
        others_ = std::exchange(other.others_, {});
    }
    return *this;
}

ReservedWordList::~ReservedWordList() { clear(); }

void ReservedWordList::clear() {
    // Only this list owns the entries; others_ holds plain pointers to some of them and must be
    // emptied along with it.
    deleteObjects<ReservedWord>(words_);
    exact_.clear();
    prefixes_.clear();
    others_.clear();
}

void ReservedWordList::addLine(const AString& line) {
    AString word = line.word(1);
    if (!word.empty() && word[1] == '*') return;
    // Positions count from 1 and 0 means no star: "AB*C" has its star at 3 and gives the prefix
    // "AB".
    unsigned star = word.indexOf('*');
    if (star != 0)
        add(new PrefixReservedWord(word.plainSubString(1, star - 1)));
    else
        add(new ExactReservedWord(word));
}

// Takes ownership of the word. The sets hold copies of its text, so a later change to the entry's
// text would not reach the lookup.
void ReservedWordList::add(ReservedWord* word) {
    words_.addAsLast(new ObjectNode<ReservedWord>(word));
    if (const auto* prefix = dynamic_cast<const PrefixReservedWord*>(word))
        prefixes_[prefix->length].insert(prefix->text.str());
    else if (dynamic_cast<const ExactReservedWord*>(word))
        exact_.insert(word->text.str());
    else
        others_.push_back(word);
}

ABoolean ReservedWordList::matches(const AString& name) const {
    if (exact_.count(name.str()) != 0) return true;
    // A name shorter than a prefix is compared padded to its length, as the entry compares it.
    for (const auto& [length, texts] : prefixes_)
        if (texts.count(name.plainSubString(1, length).str()) != 0) return true;
    for (const ReservedWord* word : others_)
        if (word->matches(name)) return true;
    return false;
}

bool ReservedWordList::reservesAllBeginningWith(const AString& stem) const {
    for (const auto& [length, texts] : prefixes_) {
        // The map runs from short to long prefixes, so once one exceeds the stem, the rest do too.
        if (length > stem.length()) break;
        if (texts.count(stem.plainSubString(1, length).str()) != 0) return true;
    }
    return false;
}
