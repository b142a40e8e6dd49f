/*
 * Makes the literal symbols, gives them their numbered names and works out their digits and
 * lengths. A create function puts the text in its stored form and calls the constructor; each
 * class level then adds the object to its own list, so a literal stands on two or three lists
 * until the tear-down.
 */
#include "model/literals.h"

#include "services/module.h"
#include "services/quoted_text.h"
#include "services/run_statics.h"
#include "services/sosi.h"

namespace {
Module module("ZQNMBLIT", "A7");

constexpr char kQuotationMark = '"';

AString numberedName(const char* prefix, std::uint32_t& counter) { return AString(prefix) + AString(++counter); }
}  // namespace

sequence Gex_Literal::list_pAll{};
sequence Gex_LitNumeric::list_pAll{};
sequence Gex_LitString::list_pAll{};
sequence Gex_LitStringSBCS::list_pAll{};
sequence Gex_LitStringDBCS::list_pAll{};
sequence Gex_LitStringMixed::list_pAll{};
std::uint32_t Gex_LitNumeric::lit_num_num = 0;
std::uint32_t Gex_LitStringSBCS::lit_sbcs_num = 0;
std::uint32_t Gex_LitStringDBCS::lit_dbcs_num = 0;
std::uint32_t Gex_LitStringMixed::lit_mix_num = 0;

namespace {
RunClassList literalsForRun(Gex_Literal::list_pAll, TeardownRank::literals, &Gex_Literal::deleteAll);
RunList numericLiteralsForRun(Gex_LitNumeric::list_pAll);
RunList stringLiteralsForRun(Gex_LitString::list_pAll);
RunList sbcsLiteralsForRun(Gex_LitStringSBCS::list_pAll);
RunList dbcsLiteralsForRun(Gex_LitStringDBCS::list_pAll);
RunList mixedLiteralsForRun(Gex_LitStringMixed::list_pAll);
RunValue numericNumberForRun(Gex_LitNumeric::lit_num_num, 0);
RunValue sbcsNumberForRun(Gex_LitStringSBCS::lit_sbcs_num, 0);
RunValue dbcsNumberForRun(Gex_LitStringDBCS::lit_dbcs_num, 0);
RunValue mixedNumberForRun(Gex_LitStringMixed::lit_mix_num, 0);
}  // namespace

Gex_Literal::Gex_Literal(const AString& generatedName, const AString& literalText)
    : Gex_LiteralBase(generatedName), text(literalText) {
    literalEntry_.appendTo(list_pAll, this);
}

void Gex_Literal::deleteAll() {
    // Objects are deleted through this list alone; deleting them through the type lists too would
    // free them twice, so those lose only their nodes.
    deleteObjects<Gex_Literal>(list_pAll);
    deleteNodes(Gex_LitNumeric::list_pAll);
    deleteNodes(Gex_LitString::list_pAll);
    deleteNodes(Gex_LitStringSBCS::list_pAll);
    deleteNodes(Gex_LitStringDBCS::list_pAll);
    deleteNodes(Gex_LitStringMixed::list_pAll);
}

// Numeric literals.

Gex_LitNumeric::Gex_LitNumeric(const AString& generatedName, const AString& literalText)
    : Gex_Literal(generatedName, literalText) {
    literalEntry_.appendTo(list_pAll, this);
    // Called in this constructor's body, buildGenFullName is this class's version and `text` is
    // already set; a call from the base constructor would miss the override.
    genFullName_ = buildGenFullName();
}

// Compares the text exactly, so 1.0 and 1.00 are two literals, while uses of one text share the
// object with its bytes_ and isCallArgument.
Gex_LitNumeric* Gex_LitNumeric::create(const AString& text) {
    for (Gex_LitNumeric* existing : objects<Gex_LitNumeric>(list_pAll))
        if (existing->text == text) return existing;
    return new Gex_LitNumeric(numberedName("QYZNUM-", lit_num_num), text);
}

std::uint32_t Gex_LitNumeric::decimals() const {
    const unsigned point = text.indexOf('.');
    // Positions start at 1 and 0 means no point: 12.34 has length 5 and its point at 3, so 2
    // decimals.
    return point ? text.length() - point : 0;
}

std::uint32_t Gex_LitNumeric::digits(ABoolean) const {
    std::uint32_t count = text.length();
    for (char mark : {'-', '+', '.'})
        if (text.indexOf(mark)) --count;
    return count;
}

// String literals.

Gex_LitString::Gex_LitString(const AString& generatedName, const AString& literalText, ABoolean countShiftBytes)
    : Gex_Literal(generatedName, literalText), length(stringLength(literalText, countShiftBytes)) {
    literalEntry_.appendTo(list_pAll, this);
}

std::uint32_t Gex_LitString::stringLength(const AString& text, ABoolean countShiftBytes) {
    std::uint32_t count = text.length();
    bool inRun = false;
    bool quoteOpen = false;
    for (unsigned p = 1; p <= text.length(); ++p) {
        const char c = text[p];
        if (c == kShiftOut || c == kShiftIn) {
            // Inside a double-byte run a byte equal to the quotation mark is part of a character,
            // so runs are tracked even when shift bytes are counted.
            inRun = c == kShiftOut;
            if (!countShiftBytes) --count;
        } else if (c == kQuotationMark && !inRun) {
            // Of every two quotation marks one is counted: a doubled one stands for one character.
            if (!quoteOpen) --count;
            // The flag flips at each mark, so A""B counts 3 and four marks in a row count 2.
            quoteOpen = !quoteOpen;
        }
    }
    return count;
}

Gex_LitStringSBCS::Gex_LitStringSBCS(const AString& generatedName, const AString& literalText)
    : Gex_LitString(generatedName, literalText, false) {
    literalEntry_.appendTo(list_pAll, this);
    genFullName_ = buildGenFullName();
}

// Makes a new literal at each call, unlike the numeric create, so the call flags of one use do not
// touch another with the same text.
Gex_LitStringSBCS* Gex_LitStringSBCS::create(const AString& text) {
    return new Gex_LitStringSBCS(numberedName("QYZLIT-", lit_sbcs_num), text);
}

AString Gex_LitStringSBCS::buildGenFullName() const {
    return quotedLiteral(literalContent(text, kQuotationMark), kQuotationMark);
}

AString Gex_LitStringSBCS::genLengthOf(const Gex_Symbol* /*subscript*/) const {
    // 0 stands for not yet computed; an empty literal is simply measured again. The text must not
    // change after the first call, or the cached length would be stale.
    if (lengthOfCache == 0) lengthOfCache = stringLength(text, false);
    return AString(lengthOfCache);
}

Gex_LitStringDBCS::Gex_LitStringDBCS(const AString& generatedName, const AString& literalText)
    : Gex_LitString(generatedName, literalText, false) {
    literalEntry_.appendTo(list_pAll, this);
    genFullName_ = buildGenFullName();
}

Gex_LitStringDBCS* Gex_LitStringDBCS::create(const AString& text) {
    // The stored text carries its shift bytes but the length leaves them out: 4 bytes of
    // characters are stored as 6 and give length 4.
    const AString bracketed = AString(kShiftOut) + text + kShiftIn;
    return new Gex_LitStringDBCS(numberedName("QYZDBC-", lit_dbcs_num), bracketed);
}

Gex_LitStringMixed::Gex_LitStringMixed(const AString& generatedName, const AString& literalText,
                                       ABoolean countShiftBytes)
    : Gex_LitString(generatedName, literalText, countShiftBytes) {
    literalEntry_.appendTo(list_pAll, this);
    genFullName_ = buildGenFullName();
}

Gex_LitStringMixed* Gex_LitStringMixed::create(const AString& text, const ABoolean countShiftBytes) {
    // Shift bytes go in before the length is taken, since stringLength needs them to find the
    // double-byte runs.
    const AString bracketed = insertSOSI(text);
    return new Gex_LitStringMixed(numberedName("QYZMIX-", lit_mix_num), bracketed, countShiftBytes);
}
