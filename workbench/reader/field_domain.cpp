/*
 * Checks a value read from a definition against the domain of its field, and words the error when
 * it does not fit. A domain's kind chooses the rule, and its bounds, character list or enumeration
 * names fill in the details. The check functions share the work by kind: each returns at once for
 * a kind it does not handle, so calling one on another kind's domain proves nothing. A value that
 * fails goes to DefinitionValue's throwing functions, so a check that returns has found nothing to
 * refuse. The tests and the wording are written separately, so a change to a kind's rule has to be
 * made in takes() or its check and again in describeDomain().
 */
#include "workbench/reader/field_domain.h"

#include <string_view>

#include "platform/astring.h"
#include "platform/characters.h"
#include "services/sosi.h"
#include "workbench/reader/definition_value.h"
#include "workbench/reader/given_shift_codes.h"

namespace {
bool isUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isNational(char c) { return c == '#' || c == '@' || c == '$'; }
// The byte is compared unsigned: where char is signed, a byte above 127 would be negative and
// count as below 0x20, which would refuse double-byte and accented characters.
bool isControl(char c) {
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// Equal bounds are written once: 1 and 8 give "1 to 8", 4 and 4 give "4".
std::string count(std::uint32_t least, std::uint32_t most) {
    return least == most ? std::to_string(most) : std::to_string(least) + " to " + std::to_string(most);
}

std::string heldIn(const Domain& domain) {
    return domain.holder == nullptr ? std::string() : std::string(" (") + domain.holder + ")";
}

// At most `bytes` bytes: a sign before or after the digits or none, the digits with at most one
// decimal point or comma, at most `most` digits. The edit table's packing takes the sign wherever
// it stands.
bool isNumericText(const std::string& text, std::uint32_t bytes, std::uint32_t most) {
    if (text.size() > bytes) return false;
    const auto isSign = [](char c) { return c == '-' || c == '+'; };
    // Only one sign is set aside, the leading one first. In "+5-" the trailing sign is therefore
    // still there for the loop, which refuses it; a lone "-" leaves no digits and fails at the
    // end.
    std::size_t at = 0, end = text.size();
    if (end > 0 && isSign(text[0]))
        at = 1;
    else if (end > 0 && isSign(text[end - 1]))
        --end;
    std::uint32_t digits = 0, points = 0;
    for (; at < end; ++at) {
        if (isDigit(text[at]))
            ++digits;
        else if (text[at] == '.' || text[at] == ',')
            ++points;
        else
            return false;
    }
    // With `most` 3, "-12,5" passes with three digits and one point, while "1.2.3" fails on its
    // second point.
    return digits >= 1 && digits <= most && points <= 1;
}

// Command codes of a segment search argument: C, D, F, L, N, P, Q, U, V or "-", a Q followed by
// its class letter A to J or none.
bool isCommandCodes(const std::string& text, std::uint32_t most) {
    if (text.size() > most) return false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == 'Q') {
            // The class letter is stepped over here because A, B and others are no codes by
            // themselves. "QA" passes, "A" does not; in "QK" the K is outside A to J, so it is
            // looked up next as a code of its own and refused.
            if (at + 1 < text.size() && text[at + 1] >= 'A' && text[at + 1] <= 'J') ++at;
        } else if (std::string_view("CDFLNPUV-").find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

// The bytes a text of the field takes where it is held: a line or a transaction code goes into
// a host program or build part, where a shift-out and a shift-in stand around each run of
// double-byte characters.
std::size_t lengthOnHost(const Domain& domain, const std::string& text) {
    if (domain.kind == DomainKind::Line || domain.kind == DomainKind::TransactionId)
        return platform::lengthWithShiftCodes(text);
    return text.size();
}

// The first three kinds return before the common length tests because they read the domain's
// fields in their own way. For a numeric text `least` is the greatest number of bytes and `most`
// the greatest number of digits; an empty text passes as well.
bool takes(const Domain& domain, const std::string& text) {
    if (domain.kind == DomainKind::NumericText) return text.empty() || isNumericText(text, domain.least, domain.most);
    if (domain.kind == DomainKind::CommandCodes) return isCommandCodes(text, domain.most);
    // Here `characters` is one whole text taken besides a single character, not a list of choices
    // as it is for the kinds Characters and Numbers.
    if (domain.kind == DomainKind::OneCharacter)
        return (text.size() <= 1 && (text.empty() || !isControl(text[0]))) ||
               (domain.characters != nullptr && text == domain.characters);
    // A `most` of 0 sets no upper limit. The upper limit is measured as the text stands on the
    // host, the lower one by the bytes given.
    if (domain.most != 0 && lengthOnHost(domain, text) > domain.most) return false;
    if (text.size() < domain.least) return false;
    switch (domain.kind) {
    case DomainKind::Line:
        for (char c : text)
            if (!takesInLine(c)) return false;
        return true;
    case DomainKind::PartName:
        if (!text.empty() && isDigit(text[0])) return false;
        for (char c : text)
            if (!isUpperLetter(c) && !(domain.eitherCase && c >= 'a' && c <= 'z') && !isDigit(c) && !isNational(c))
                return false;
        return true;
    case DomainKind::FileName:
        if (text == "." || text == "..") return false;
        for (char c : text)
            if (isControl(c) || static_cast<unsigned char>(c) > 0x7F || c == '/') return false;
        return true;
    // Unlike a line, this kind takes no shift codes from the text: they are control characters
    // here.
    case DomainKind::TransactionId:
        for (char c : text)
            if (isControl(c) || c == ' ') return false;
        return true;
    case DomainKind::HexDigits:
        for (char c : text)
            if (!isDigit(c) && !(c >= 'A' && c <= 'F') && !(c >= 'a' && c <= 'f')) return false;
        return true;
    // The remaining kinds have no rule for single bytes; the length tests above are all that
    // applies to them.
    default:
        return true;
    }
}

// The number follows in brackets only where the name is not the number itself: the SQL clause
// types read "WHERE (3), 4, STATEMENT (5)".
std::string enumerationText(const EnumerationNames& names) {
    std::string choices;
    for (const EnumerationName& entry : names.names) {
        if (!choices.empty()) choices += ", ";
        choices += entry.name;
        if (entry.name != std::to_string(entry.value)) choices += " (" + std::to_string(entry.value) + ")";
    }
    return std::string(names.enumeration) + " name or number: one of " + choices;
}
}  // namespace

// Answers without throwing. It differs from checkTextDomain in that it applies the length limits
// to the kind Kind too and does not look at how shift codes are placed.
bool domainTakes(const Domain& domain, const std::string& text) { return takes(domain, text); }

// Shift codes pass one by one; whether they stand around double-byte runs can only be judged on
// the whole text, as checkTextDomain does.
bool takesInLine(char c) { return !isControl(c) || c == kShiftOut || c == kShiftIn; }

std::size_t firstByteOutOfLine(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at)
        if (!takesInLine(text[at])) return at;
    return std::string_view::npos;
}

// `at` counts from 0 and the message from 1, so offset 4 is shown as byte 5. An offset beyond the
// end of the text makes substr throw.
std::string controlCharacterAt(std::string_view text, std::size_t at) {
    return "the control character X'" + AString(std::string(text.substr(at, 1))).c2x().str() + "' at byte " +
           std::to_string(at + 1);
}

std::string describeDomain(const Domain& domain) {
    switch (domain.kind) {
    case DomainKind::Kind:
        return "";
    case DomainKind::Enumeration:
        return enumerationText(domain.names());
    case DomainKind::Range:
        return std::string(domain.noneToo ? "0 (none) or " : "") + "a whole number " + std::to_string(domain.least) +
               " to " + std::to_string(domain.most) + heldIn(domain);
    case DomainKind::Line:
        return std::string("a text without control characters") +
               (domain.most == 0 ? std::string() : ", at most " + std::to_string(domain.most) + " bytes") + heldIn(domain);
    case DomainKind::PartName:
        return count(domain.least, domain.most) + (domain.eitherCase ? " letters of either case" : " capital letters") +
               ", digits, #, @ or $, no digit first" + heldIn(domain);
    case DomainKind::FileName:
        return count(domain.least, domain.most) +
               " bytes of a file name: no control character, \"/\" or byte above 127, not \".\" or \"..\"" +
               heldIn(domain);
    case DomainKind::NumericText:
        return "a number of at most " + std::to_string(domain.least) + " bytes: a sign before or after the digits or none, at most " +
               std::to_string(domain.most) + " digits and one decimal point or comma at most" + heldIn(domain);
    // Looking one character ahead finds the last choice, which gets "or" in place of a comma:
    // "ABC" gives "A", "B" or "C", each in its quotation marks, then ", or 0 (none)".
    case DomainKind::Characters: {
        std::string listed;
        for (const char* c = domain.characters; *c != '\0'; ++c)
            listed += std::string(listed.empty() ? "" : c[1] == '\0' ? " or " : ", ") + '"' + *c + '"';
        return listed + ", or 0 (none)";
    }
    // Each byte of `characters` is a permitted number, so the bytes 1 and 2 give "0 (none), 1 or
    // 2". Zero ends the string and cannot be listed in it, which is why it is written out first.
    case DomainKind::Numbers: {
        std::string listed = "0 (none)";
        for (const char* c = domain.characters; *c != '\0'; ++c)
            listed += std::string(c[1] == '\0' ? " or " : ", ") + std::to_string(static_cast<std::uint8_t>(*c));
        return listed;
    }
    case DomainKind::CommandCodes:
        return "at most " + std::to_string(domain.most) +
               " bytes of command codes: C, D, F, L, N, P, Q (its class letter A to J after it, or none), U, V or -";
    case DomainKind::OneCharacter:
        return std::string("none or one character of one byte, no control character") +
               (domain.characters == nullptr ? std::string() : std::string(", or \"") + domain.characters + "\"") +
               heldIn(domain);
    case DomainKind::HexDigits:
        return count(domain.least, domain.most) + " hexadecimal digits (0 to 9, A to F or a to f)" + heldIn(domain);
    case DomainKind::TransactionId:
        return (domain.most == 0 ? std::string("a text") : "at most " + std::to_string(domain.most) + " bytes") +
               " without blanks or control characters" + heldIn(domain);
    }
    return "";
}

// For Numbers, 0 passes without a search. For Range, `noneToo` lets 0 in below the lower bound:
// with 5 to 10, both 0 and 7 pass and 3 is refused.
void checkNumberDomain(const Domain& domain, const DefinitionValue& value, std::uint32_t number) {
    if (domain.kind == DomainKind::Numbers && number != 0) {
        for (const char* c = domain.characters; *c != '\0'; ++c)
            if (static_cast<std::uint8_t>(*c) == number) return;
        value.expected(describeDomain(domain));
    }
    if (domain.kind == DomainKind::Range && (number < domain.least || number > domain.most) &&
        !(domain.noneToo && number == 0))
        value.expected(describeDomain(domain));
}

std::string countingShiftCodes(std::size_t bytesOnHost) {
    return ", counting the shift-out and the shift-in around each run of double-byte characters (" +
           std::to_string(bytesOnHost) + " bytes here)";
}

void checkTextDomain(const Domain& domain, const DefinitionValue& value, const std::string& text) {
    // These kinds are checked as numbers or bytes by the other functions. Their `least` and `most`
    // may bound a value, which takes() would misread as a length.
    if (domain.kind == DomainKind::Enumeration || domain.kind == DomainKind::Range ||
        domain.kind == DomainKind::Characters || domain.kind == DomainKind::Numbers)
        return;
    if (domain.kind == DomainKind::Kind || takes(domain, text)) {
        // A line, and a text its kind alone bounds (a name, a link's text), holds the shift codes
        // a text brings as the brackets of its double-byte runs.
        if ((domain.kind == DomainKind::Kind || domain.kind == DomainKind::Line) && !domain.shiftCodesCheckedLater &&
            text.find_first_of("\x0e\x0f") != std::string::npos)
            requireShiftCodesAroundRuns(value, "the text " + quotedText(text), text, "each part that holds the text");
        return;
    }
    // Each call of expected() throws, so the order decides which message is shown. This one is for
    // a text that fits as given but not with its shift codes: with a limit of 10, a text of 9
    // bytes that takes 11 on the host is told about the 11, since the plain limit would puzzle its
    // reader.
    if (const std::size_t onHost = lengthOnHost(domain, text); text.size() <= domain.most && onHost > domain.most)
        value.expected(describeDomain(domain) + countingShiftCodes(onHost));
    // The value's dump shows the other control characters by their escapes (\t, \u0001), but
    // DEL only as an escape nobody reads as one: the message names it by its byte.
    if (const std::size_t at = text.find('\x7f'); at != std::string::npos)
        value.expected(describeDomain(domain) + ", not the control character X'7F' at byte " + std::to_string(at + 1));
    value.expected(describeDomain(domain));
}

// Only 0 needs this test, as DefinitionValue::enumeration accepts it even when no name has it.
// With `listedOnly`, 0 is refused for the call parameter kinds, which start at 1, and taken for
// the application types, where it is MAIN.
void checkEnumerationDomain(const Domain& domain, const DefinitionValue& value, std::uint32_t number) {
    if (number != 0 || !domain.listedOnly) return;
    for (const EnumerationName& entry : domain.names().names)
        if (entry.value == 0) return;
    value.expected(enumerationText(domain.names()));
}

// A byte of 0 means none and passes. The choices are cast to unsigned so that one above 127 can
// equal `byte`.
void checkCharacterDomain(const Domain& domain, const DefinitionValue& value, std::uint8_t byte) {
    if (domain.kind != DomainKind::Characters || byte == 0) return;
    for (const char* c = domain.characters; *c != '\0'; ++c)
        if (static_cast<std::uint8_t>(*c) == byte) return;
    value.expected(describeDomain(domain));
}

// `absent` is the value the field has when its key is left out. If no name stands for it, the key
// is required, unless `leftOutTaken` waives that. The error is raised on the object, because a
// missing key has no value or path of its own to report.
void checkLeftOut(const Domain& domain, std::uint32_t absent, const DefinitionValue& object, const char* what,
                  const char* name) {
    if (domain.kind != DomainKind::Enumeration || !domain.listedOnly || domain.leftOutTaken) return;
    for (const EnumerationName& entry : domain.names().names)
        if (entry.value == absent) return;
    object.refuse(std::string("the ") + what + " gives no " + name + ": give a " + enumerationText(domain.names()));
}
