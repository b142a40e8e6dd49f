// The texts of a definition in the run's workstation code page. A definition is JSON, whose
// texts are UTF-8; the generator takes every text in the workstation code page of the run, the
// one that the run's conversion table converts from (convTableName; IBM437 when none is named).
// The reader converts each text once, as soon as the file is parsed and before anything reads
// it, so that widths, lead bytes, double-byte scans and everything the generator writes count
// and see the workstation's bytes.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/code_page_service.h"
#include "workbench/reader/definition_value.h"

class WorkstationCodePage {
public:
    explicit WorkstationCodePage(const ConversionTable& table);
    WorkstationCodePage(const WorkstationCodePage&) = delete;
    WorkstationCodePage& operator=(const WorkstationCodePage&) = delete;

    const ConversionTable& table() const { return table_; }
    const char* name() const { return table_.workstation; }

    // Whether the text reads the same in UTF-8 and in the code page: ASCII only, and no byte
    // that the code page gives another meaning (IBM943 swaps some control codes).
    bool reads(const std::string& text) const;
    // Whether every printable ASCII character (blank to tilde) is its own byte in the code page.
    bool sharesPrintableAscii() const;

    // Converts the UTF-8 text in place. False, with the text unchanged, when a character has
    // no counterpart in the code page; `failedAt` is then the offset of that character. A
    // character that the conversion gives the code page's substitute for (IBM943 gives X'7F' for
    // the Latin letters it lacks) has none either.
    bool convert(std::string& text, std::size_t& failedAt);
    // A text in the code page, in UTF-8 for a message.
    std::string shown(const std::string& text) const;

private:
    const ConversionTable& table_;
    // The offset of the first character of the UTF-8 text that the conversion gives the substitute for.
    std::size_t substituted(const std::string& text) const;

    std::array<bool, 128> same_{};  // the ASCII bytes that are their own character in the code page
    char substitute_ = '\x1A';      // the code page's byte for the substitute character (U+001A)
    std::string converted_;         // the room of the last conversion, kept for the next
};

// Whether a text of the definition may read otherwise in a workstation code page: a byte outside
// printable ASCII. The parser notes such texts as it takes them, so that only they are looked at
// again once the code page is known.
inline bool mayNeedConversion(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c - 0x20) >= 0x5F) return true;
    return false;
}

// How the host code page must hold a text for a conversion table to serve it.
enum class HeldAs {
    workstationOnly,  // not at all: the text stays in the workstation code page
    anyForm,          // each character one way or the other
    singleByte,       // each character as one byte
    doubleByte,       // each character as a double-byte one
};

// The named conversion tables whose workstation code page holds every character of the UTF-8
// text and whose host code page holds each of them as asked, in the order of the table list.
std::vector<std::string> tablesHolding(const std::string& utf8, HeldAs heldAs);

// The advice of a refusal of a text that the run's conversion table cannot hold: the tables
// that hold it (`give convTableName ZQNCVKOR, a conversion table whose code pages hold this
// text`), or, where none does, to leave out `what` ("the character").
std::string conversionTableAdvice(const std::string& utf8, HeldAs heldAs, const std::string& what);

// The Control requests of the definition's tasks, in their order.
std::vector<DefinitionValue> controlRequests(const DefinitionValue& root);

// The conversion table of the run: that of the first Control request. A convTableName that
// names no table is refused with the tables there are, and so is a later Control request whose
// table converts from another workstation code page, since the definition's texts are in one.
const ConversionTable& runConversionTable(const DefinitionValue& root);

// Converts the texts of the document the parser noted (mayNeedConversion) into the code page, in
// place, or refuses the first that the code page cannot hold, naming its path, the character and
// the code page. The run's local file and folder names (genOut, templateDirectory, ...) stay as
// they are: they name files of this machine, whose names are UTF-8.
void convertDefinitionTexts(const DefinitionValue& root, WorkstationCodePage& codePage,
                            const std::vector<std::string*>& noted);
