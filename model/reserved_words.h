// The reserved words of the target compilers and run-time services, read from the reserved-word
// file: one entry a line, only the line's first word counts, a word beginning with "*" makes
// the line a remark, a word holding "*" elsewhere reserves every name that begins with the text
// before its first "*", any other word reserves the name equal to it. Names compare byte for
// byte.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/astring.h"
#include "services/sequence.h"

class ReservedWord {
public:
    explicit ReservedWord(const AString& word) : text(word) {}
    virtual ~ReservedWord() = default;

    virtual ABoolean matches(const AString& name) const = 0;

    AString text;
};

// Reserves the name equal to the text.
class ExactReservedWord : public ReservedWord {
public:
    explicit ExactReservedWord(const AString& word) : ReservedWord(word) {}
    ABoolean matches(const AString& name) const override;
};

// Reserves every name that begins with the text.
class PrefixReservedWord : public ReservedWord {
public:
    explicit PrefixReservedWord(const AString& prefix)
        : ReservedWord(prefix), length(prefix.length()) {}
    ABoolean matches(const AString& name) const override;
    // True when every name that begins with `stem` is reserved by this entry.
    bool covers(const AString& stem) const;

    std::uint32_t length;
};

// The entries of the file in file order; the list owns them. A name is looked up by hash: once
// among the exact entries and once per length of prefix entry among those of that length, not
// entry by entry.
class ReservedWordList {
public:
    ReservedWordList() = default;
    ReservedWordList(const ReservedWordList&) = delete;
    ReservedWordList& operator=(const ReservedWordList&) = delete;
    ReservedWordList(ReservedWordList&& other) noexcept;
    ReservedWordList& operator=(ReservedWordList&& other) noexcept;
    ~ReservedWordList();

    // Takes one line of the file: its first word becomes an entry unless it is a remark.
    void addLine(const AString& line);
    void add(ReservedWord* word);
    // True when an entry matches the name.
    ABoolean matches(const AString& name) const;
    // True when a prefix entry reserves every name that begins with `stem`.
    bool reservesAllBeginningWith(const AString& stem) const;
    std::int32_t count() const { return words_.count; }
    const sequence& words() const { return words_; }

private:
    void clear();

    sequence words_{};
    std::unordered_set<std::string> exact_;
    // The prefix entries by their length.
    std::map<std::uint32_t, std::unordered_set<std::string>> prefixes_;
    // Entries of another kind, tried one by one.
    std::vector<const ReservedWord*> others_;
};
