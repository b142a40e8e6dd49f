/*
 * Records how many temporary variables of each size and number of decimals are needed, creates
 * them as special words and finds them again. The helpers' create methods keep one record per
 * shape, createAll turns the records into words, and the find methods rebuild a word's name to
 * look it up. Result temporaries need no helper and are created directly. The numeric perStmtCount
 * serves both recording and finding, so it has to be zeroed between statements in both.
 */
#include "model/temporaries.h"

#include "services/module.h"
#include "services/run_statics.h"

namespace {
Module module("ZQNMBTMP", "A0");

constexpr std::uint32_t kMaxDigits = 18;

struct Shape {
    std::uint32_t size;
    std::uint32_t decimals;
};

// At most 18 digits in all: a larger size is taken as 18, larger decimals as 18 minus the size.
Shape limited(unsigned long size, unsigned long decimals) {
    Shape shape;
    shape.size = static_cast<std::uint32_t>(size > kMaxDigits ? kMaxDigits : size);
    // The size is already at most 18, so the subtraction cannot wrap. Size 15 with 5 decimals
    // gives 15 and 3; size 20 with 3 gives 18 and 0.
    shape.decimals = static_cast<std::uint32_t>(decimals > kMaxDigits - shape.size ? kMaxDigits - shape.size : decimals);
    return shape;
}

AString shapeName(const char* prefix, std::uint32_t number, std::uint32_t size, std::uint32_t decimals) {
    // Number 1, size 7 and 2 decimals after "QYZTNUM-" give "QYZTNUM-1-S7-D2". Creation and lookup
    // both build names here, so they agree.
    return AString(prefix) + AString(number) + "-S" + AString(size) + "-D" + AString(decimals);
}

template <class T>
T* findNamed(const sequence& list, const AString& name) {
    for (T* word : objects<T>(list))
        if (word->gexName() == name) return word;
    return nullptr;
}
}  // namespace

std::uint32_t binarySizeClass(std::uint32_t digits) {
    // The first bound that holds decides: 9 digits give 4, 10 give 5, and 16 or more give 8.
    if (digits <= 2) return 1;
    if (digits <= 4) return 2;
    if (digits <= 6) return 3;
    if (digits <= 9) return 4;
    if (digits <= 11) return 5;
    if (digits <= 13) return 6;
    if (digits <= 15) return 7;
    return 8;
}

sequence Gex_TempNumVarsHelper::list{};
sequence Gex_TempVarsHelper::list{};
sequence Gex_TempNumVars::list_pAll{};
sequence Gex_TempVars::list_pAll{};
sequence Gex_TempResultVars::list_pAll{};

namespace {
// The helper lists own their records; the temporaries themselves are special words.
RunList numericHelpersForRun(Gex_TempNumVarsHelper::list);
RunList helpersForRun(Gex_TempVarsHelper::list);
RunList numericTemporariesForRun(Gex_TempNumVars::list_pAll);
RunList temporariesForRun(Gex_TempVars::list_pAll);
RunList resultTemporariesForRun(Gex_TempResultVars::list_pAll);
}  // namespace

void forgetEarlierTemporaries() {
    deleteNodes(Gex_TempNumVarsHelper::list);
    deleteNodes(Gex_TempVarsHelper::list);
    deleteNodes(Gex_TempNumVars::list_pAll);
    deleteNodes(Gex_TempVars::list_pAll);
    deleteNodes(Gex_TempResultVars::list_pAll);
}

Gex_TempNumVarsHelper* Gex_TempNumVarsHelper::find(std::uint32_t size, std::uint32_t decimals) {
    for (seqnode* node : nodes(list)) {
        auto* record = static_cast<Gex_TempNumVarsHelper*>(node);
        if (record->size == size && record->decimals == decimals) return record;
    }
    return nullptr;
}

void Gex_TempNumVarsHelper::create(unsigned long size, unsigned long decimals) {
    const Shape shape = limited(size, decimals);
    if (Gex_TempNumVarsHelper* record = find(shape.size, shape.decimals)) {
        // maxCount keeps the highest count of one statement. With both counts at 2, another
        // request makes both 3; after a reset, two requests bring perStmtCount to 2 and leave
        // maxCount at 3.
        ++record->perStmtCount;
        if (record->maxCount < record->perStmtCount) record->maxCount = record->perStmtCount;
        return;
    }
    list.addAsLast(new Gex_TempNumVarsHelper(shape.size, shape.decimals));
}

void Gex_TempNumVarsHelper::zeroOutPerStmtCount() {
    for (seqnode* node : nodes(list)) static_cast<Gex_TempNumVarsHelper*>(node)->perStmtCount = 0;
}

void Gex_TempNumVarsHelper::createAll() {
    for (seqnode* node : nodes(list)) {
        auto* record = static_cast<Gex_TempNumVarsHelper*>(node);
        // The records stay in the list, unlike those of Gex_TempVarsHelper, because
        // Gex_TempNumVars::find still counts in them.
        for (std::uint32_t n = 1; n <= record->maxCount; ++n) new Gex_TempNumVars(record->size, record->decimals, n);
    }
}

void Gex_TempVarsHelper::create(unsigned long size, unsigned long decimals, const unsigned long count) {
    const Shape shape = limited(size, decimals);
    for (seqnode* node : nodes(list)) {
        auto* record = static_cast<Gex_TempVarsHelper*>(node);
        if (record->size == shape.size && record->decimals == shape.decimals) {
            // The caller passes a whole count, so the largest one wins: 2, then 5, then 3 leaves
            // 5.
            if (record->count < count) record->count = static_cast<std::uint32_t>(count);
            return;
        }
    }
    list.addAsLast(new Gex_TempVarsHelper(shape.size, shape.decimals, static_cast<std::uint32_t>(count)));
}

void Gex_TempVarsHelper::createAll() {
    // Each record is used up and unlinked before it is deleted, so a second call finds an empty
    // list and creates nothing.
    while (seqnode* node = list.first) {
        auto* record = static_cast<Gex_TempVarsHelper*>(node);
        for (std::uint32_t n = 1; n <= record->count; ++n) new Gex_TempVars(record->size, record->decimals, n);
        list.unlinkNode(node);
        delete record;
    }
}

// The size excludes the decimals, so the word's length is their sum: size 7 with 2 decimals gives
// 9 and 2.
Gex_TempNumVars::Gex_TempNumVars(std::uint32_t size, std::uint32_t decimals, std::uint32_t number)
    : Gex_QyzWord(shapeName("QYZTNUM-", number, size, decimals), TypeNUM, size + decimals, decimals), size(size) {
    tempEntry_.appendTo(list_pAll, this);
}

// The same limits as the analysis applied when it recorded the shape, so that a shape it
// narrowed is found again.
Gex_TempNumVars* Gex_TempNumVars::find(const unsigned long size, const unsigned long decimals) {
    const Shape shape = limited(size, decimals);
    // Each call takes the shape's next number. Without a record it stays 0, which createAll never
    // assigns; that, or a number beyond maxCount, finds no word and returns null.
    std::uint32_t number = 0;
    if (Gex_TempNumVarsHelper* record = Gex_TempNumVarsHelper::find(shape.size, shape.decimals))
        number = ++record->perStmtCount;
    return findNamed<Gex_TempNumVars>(list_pAll, shapeName("QYZTNUM-", number, shape.size, shape.decimals));
}

Gex_TempVars::Gex_TempVars(std::uint32_t size, std::uint32_t decimals, std::uint32_t number)
    : Gex_QyzWord(shapeName("QYZTMP-", number, size, decimals), TypeBIN, binarySizeClass(size + decimals), decimals),
      size(size) {
    tempEntry_.appendTo(list_pAll, this);
}

Gex_TempVars* Gex_TempVars::find(const unsigned long size, const unsigned long decimals, unsigned long& index) {
    const Shape shape = limited(size, decimals);
    // The number is the index before the increment, so the first word needs an index of 1. The
    // index advances even when nothing is found.
    const auto number = static_cast<std::uint32_t>(index++);
    return findNamed<Gex_TempVars>(list_pAll, shapeName("QYZTMP-", number, shape.size, shape.decimals));
}

// The name keeps the size and decimals as asked, while the word itself uses the limited shape: 20
// and 3 give "QYZRES-S20-D3" with size class 8 and no decimals.
Gex_TempResultVars::Gex_TempResultVars(std::uint32_t size, std::uint32_t decimals)
    : Gex_QyzWord(AString("QYZRES-S") + AString(size) + "-D" + AString(decimals), TypeBIN,
                  binarySizeClass(limited(size, decimals).size + limited(size, decimals).decimals),
                  limited(size, decimals).decimals),
      size(size),
      askedDecimals(decimals),
      limitedSize(limited(size, decimals).size) {
    tempEntry_.appendTo(list_pAll, this);
}

void Gex_TempResultVars::create(const unsigned long size, const unsigned long decimals) {
    // One word serves all requests for the same asked shape; a new one enters list_pAll in its
    // constructor.
    if (find(size, decimals)) return;
    new Gex_TempResultVars(static_cast<std::uint32_t>(size), static_cast<std::uint32_t>(decimals));
}

Gex_TempResultVars* Gex_TempResultVars::find(const unsigned long size, const unsigned long decimals) {
    return findNamed<Gex_TempResultVars>(list_pAll,
                                         AString("QYZRES-S") + AString(size) + "-D" + AString(decimals));
}
