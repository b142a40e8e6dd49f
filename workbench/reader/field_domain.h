// What a field of a definition takes beyond the JSON kind its layout reads: its domain. Each row
// of a layout table (record_layout.h) declares its field's domain, and the generic layout
// refuses a value outside it where it writes the field, with the value's JSON path and what the
// field takes. A name or text gets the width of the field that holds it in a program or build
// part, so that nothing is cut there. The docs' field tables say the same (a test compares them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "workbench/reader/enumeration_names.h"

class DefinitionValue;

// The largest number a halfword field takes: an item's bytes, a map's size and start, a map
// field's row, column and length. A refusal's advice names no number above it.
constexpr std::uint32_t kMostHalfword = 0xFFFF;

enum class DomainKind : std::uint8_t {
    Kind,           // what the field's kind takes, nothing more
    Enumeration,    // a listed name or its number; 0 (not set) too, unless `listedOnly`, which also
                    // refuses the field left out where its absent value is none of the listed
                    // ones, unless `leftOutTaken`
    Range,          // a whole number from `least` to `most` (and 0 for none, with `noneToo`)
    Line,           // a text without control characters, of at most `most` bytes (0: any length):
                    // it goes into a line of a program or build part
    PartName,       // `least` (1, or 0 where none is taken) to `most` letters, digits, "#", "@" or
                    // "$", no digit first: the name of a program, part or job, as a CALL or a job
                    // card names it; capital letters only, unless `eitherCase`
    FileName,       // 1 to `most` bytes that name a file of the output folder: no control character,
                    // no "/", no byte above 127, not "." or ".."
    TransactionId,  // at most `most` bytes, no blank and no control character (empty: none given)
    HexDigits,      // `least` to `most` hexadecimal digits: bytes written as a literal X"…"
    NumericText,    // a number written as a text of at most `least` bytes: a sign before or after
                    // the digits or none, at most `most` digits with one decimal point (or comma)
                    // at most (empty: none given)
    Characters,     // one byte: 0 (none), or one of the `characters` listed
    Numbers,        // 0 (none) or one of the numbers whose bytes `characters` lists: a field the
                    // program reads for the listed values only
    CommandCodes,   // at most `most` command codes of a segment search argument: C, D, F, L, N, P,
                    // Q, U, V or "-", Q followed by its class letter A to J or none
    OneCharacter,   // none or one byte that is no control character, or the one longer text
                    // `characters` names (empty when none): a one-byte field the run fills
};

struct Domain {
    DomainKind kind = DomainKind::Kind;
    const EnumerationNames& (*names)() = nullptr;
    bool listedOnly = false;
    // A listed-only field that may be left out: what reads it takes its absence as "none given".
    bool leftOutTaken = false;
    // A range: 0 (none) is taken besides `least` to `most`.
    bool noneToo = false;
    // A part name: small letters are taken too (and stand for the capital ones).
    bool eitherCase = false;
    std::uint32_t least = 0;
    std::uint32_t most = 0;
    // Where the value goes, when that sets the width ("PIC X(8) QYZMGC-PGMNAME").
    const char* holder = nullptr;
    // The bytes a Characters domain lists (the numbers of a Numbers domain).
    const char* characters = nullptr;
    // A text whose own check, which names what the text is, looks at the shift codes it brings.
    bool shiftCodesCheckedLater = false;

    constexpr Domain() = default;
    constexpr Domain(std::nullptr_t) {}
    // The enumeration of the names, 0 given for "not set" included.
    constexpr Domain(const EnumerationNames& (*list)()) : kind(DomainKind::Enumeration), names(list) {}
    constexpr Domain(DomainKind domainKind, std::uint32_t low, std::uint32_t high, const char* holderText)
        : kind(domainKind), least(low), most(high), holder(holderText) {}
};

// A text its kind alone bounds, whose shift codes a check after the layout looks at.
constexpr Domain shiftCodesCheckedLater() {
    Domain domain;
    domain.shiftCodesCheckedLater = true;
    return domain;
}
// The enumeration of the names and nothing else: 0 only where a name has it.
constexpr Domain listedOnly(const EnumerationNames& (*list)()) {
    Domain domain(list);
    domain.listedOnly = true;
    return domain;
}
// As listedOnly, but a field that may be left out (what reads it takes "none given").
constexpr Domain listedOrLeftOut(const EnumerationNames& (*list)()) {
    Domain domain = listedOnly(list);
    domain.leftOutTaken = true;
    return domain;
}
constexpr Domain range(std::uint32_t least, std::uint32_t most) { return {DomainKind::Range, least, most, nullptr}; }
// 0 for none, or a whole number from `least` to `most`.
constexpr Domain rangeOrNone(std::uint32_t least, std::uint32_t most, const char* holder) {
    Domain domain{DomainKind::Range, least, most, holder};
    domain.noneToo = true;
    return domain;
}
constexpr Domain line(std::uint32_t most = 0, const char* holder = nullptr) { return {DomainKind::Line, 0, most, holder}; }
constexpr Domain partName(std::uint32_t most, const char* holder) { return {DomainKind::PartName, 1, most, holder}; }
constexpr Domain fileName(std::uint32_t most, const char* holder) { return {DomainKind::FileName, 1, most, holder}; }
constexpr Domain transactionId(std::uint32_t most, const char* holder) {
    return {DomainKind::TransactionId, 0, most, holder};
}
// The target of a transfer: the program or transaction that returnTransID, a transfer link's
// toApplName and a transfer statement name, which the run-time's transfer field holds.
constexpr Domain transferTarget() { return transactionId(8, "a transaction code of the run-time's transfer"); }

constexpr Domain hexDigits(std::uint32_t digits, const char* holder) {
    return {DomainKind::HexDigits, digits, digits, holder};
}
// A part name that may be left empty (none given) and is taken in either case.
constexpr Domain partNameOrNone(std::uint32_t most, const char* holder) {
    Domain domain{DomainKind::PartName, 0, most, holder};
    domain.eitherCase = true;
    return domain;
}
constexpr Domain numericText(std::uint32_t bytes, std::uint32_t digits, const char* holder) {
    return {DomainKind::NumericText, bytes, digits, holder};
}
// A character field that takes the listed bytes only, and 0 for none.
constexpr Domain characters(const char* listed) {
    Domain domain{DomainKind::Characters, 0, 0, nullptr};
    domain.characters = listed;
    return domain;
}
// A small number that takes the numbers whose bytes are listed, and 0 for none.
constexpr Domain numbers(const char* listed) {
    Domain domain{DomainKind::Numbers, 0, 0, nullptr};
    domain.characters = listed;
    return domain;
}
constexpr Domain commandCodes(std::uint32_t most) { return {DomainKind::CommandCodes, 0, most, nullptr}; }
// None or one single-byte character, or the longer text `alsoTaken` (null: none) that the run
// takes in its place, as the holder says.
constexpr Domain oneCharacter(const char* alsoTaken, const char* holder) {
    Domain domain{DomainKind::OneCharacter, 0, 1, holder};
    domain.characters = alsoTaken;
    return domain;
}

// Whether a line of a program or build part takes the byte: no control character, but the shift
// codes, the target's own brackets of double-byte runs, which the line holds as they stand.
bool takesInLine(char c);
// The first byte of the text that a line does not take (takesInLine), npos when it takes them all;
// and how an error names it: "the control character X'09' at byte 6".
std::size_t firstByteOutOfLine(std::string_view text);
std::string controlCharacterAt(std::string_view text, std::size_t at);

// What an error adds to a byte limit that a text is over only with the shift codes the host
// holds around its double-byte runs: ", counting the shift-out and ... (N bytes here)".
std::string countingShiftCodes(std::size_t bytesOnHost);

// Whether the domain takes the text (a text domain: a line, name, transaction code ...).
bool domainTakes(const Domain& domain, const std::string& text);

// What the domain takes, as errors and the docs say it ("" for DomainKind::Kind).
std::string describeDomain(const Domain& domain);

// Refuse a value outside the domain: "expected <what the field takes>, found <value>".
void checkNumberDomain(const Domain& domain, const DefinitionValue& value, std::uint32_t number);
void checkTextDomain(const Domain& domain, const DefinitionValue& value, const std::string& text);
void checkEnumerationDomain(const Domain& domain, const DefinitionValue& value, std::uint32_t number);
// Refuse a listed-only field left out of `object` whose absent value is none of the listed ones
// ("the call parameter gives no kind: give ...").
void checkLeftOut(const Domain& domain, std::uint32_t absent, const DefinitionValue& object, const char* what,
                  const char* name);
void checkCharacterDomain(const Domain& domain, const DefinitionValue& value, std::uint8_t byte);
