// Temporaries: the intermediate fields that generated arithmetic and comparisons need, declared
// in working storage under names that encode their shape. The statement analysis records how
// many of each shape a statement needs; after the analysis they are created once; during
// generation each statement asks for its first, second, ... temporary of a shape again.
//   numeric   QYZTNUM-<n>-S<size>-D<decimals>  NUM, size + decimals bytes
//   binary    QYZTMP-<n>-S<size>-D<decimals>   BIN, length by the size class of size + decimals
//   result    QYZRES-S<size>-D<decimals>       BIN, size and decimals as asked for in the name
// Sizes are limited to 18 digits and size plus decimals to 18.
#pragma once

#include <cstdint>

#include "model/qyz_words.h"
#include "services/sequence.h"

// A new application's analysis starts: the temporaries and the needs recorded for the programs
// written before are no longer this program's, so that each program declares its own once. The
// earlier temporaries stay alive until the run's end, since the symbol indexes of the run hold
// every special word made; they are only taken off their families' lists.
void forgetEarlierTemporaries();

// The bytes of a binary field of that many digits.
std::uint32_t binarySizeClass(std::uint32_t digits);

// One shape of numeric temporary: the most any statement needs, and the current statement's count.
class Gex_TempNumVarsHelper : public seqnode {
public:
    Gex_TempNumVarsHelper(std::uint32_t size, std::uint32_t decimals) : size(size), decimals(decimals) {}

    // The current statement needs one more numeric temporary of that (limited) shape.
    static void create(unsigned long size, unsigned long decimals);
    // A new statement starts.
    static void zeroOutPerStmtCount();
    // Makes the numeric temporaries of every shape recorded.
    static void createAll();
    // The record of that shape, or null.
    static Gex_TempNumVarsHelper* find(std::uint32_t size, std::uint32_t decimals);

    std::uint32_t size;
    std::uint32_t decimals;
    std::uint32_t maxCount = 1;
    std::uint32_t perStmtCount = 1;

    static sequence list;
};

// One shape of binary temporary: the most any statement needs.
class Gex_TempVarsHelper : public seqnode {
public:
    Gex_TempVarsHelper(std::uint32_t size, std::uint32_t decimals, std::uint32_t count)
        : size(size), decimals(decimals), count(count) {}

    // A statement needs `count` binary temporaries of that (limited) shape.
    static void create(unsigned long size, unsigned long decimals, const unsigned long count);
    // Makes the binary temporaries of every shape recorded and consumes the records.
    static void createAll();

    std::uint32_t size;
    std::uint32_t decimals;
    std::uint32_t count;

    static sequence list;
};

class Gex_TempNumVars : public Gex_QyzWord {
public:
    Gex_TempNumVars(std::uint32_t size, std::uint32_t decimals, std::uint32_t number);

    // The current statement's next numeric temporary of that (limited) shape, or null.
    static Gex_TempNumVars* find(const unsigned long size, const unsigned long decimals);

    std::uint32_t size;  // limited

    static sequence list_pAll;

private:
    ListEntry<Gex_TempNumVars> tempEntry_;
};

class Gex_TempVars : public Gex_QyzWord {
public:
    Gex_TempVars(std::uint32_t size, std::uint32_t decimals, std::uint32_t number);

    // Binary temporary number `index` of that (limited) shape, or null; advances `index`.
    static Gex_TempVars* find(const unsigned long size, const unsigned long decimals, unsigned long& index);

    std::uint32_t size;  // limited

    static sequence list_pAll;

private:
    ListEntry<Gex_TempVars> tempEntry_;
};

class Gex_TempResultVars : public Gex_QyzWord {
public:
    // Makes sure a result temporary of that shape (as asked for) exists.
    static void create(const unsigned long size, const unsigned long decimals);
    // The result temporary of that shape (as asked for), or null.
    static Gex_TempResultVars* find(const unsigned long size, const unsigned long decimals);

    // The shape as asked for (the family's key), and the limited size.
    std::uint32_t size;
    std::uint32_t askedDecimals;
    std::uint32_t limitedSize;

    static sequence list_pAll;

private:
    Gex_TempResultVars(std::uint32_t size, std::uint32_t decimals);

    ListEntry<Gex_TempResultVars> tempEntry_;
};
