// The texts of the definition that a run converts into the host code page of its conversion
// table: what a generated map group's format module and FMW source hold, and the currency sign
// of the programs. Each is converted here as the writer converts it (a single-byte text byte for
// byte, a double-byte text as double-byte characters between shift codes, a mixed text in runs
// of each), through the same conversion; a text that does not convert is refused at its path,
// naming the character and both code pages, before any part is written. Only the texts the
// run converts are looked at, on a target whose parts are in the host code page: those of a
// group that a genMapGroup request generates, the currency sign where a program is generated,
// and the double-byte characters of the item names that the naming converts at every point
// (checkHostNames: the analysis at the end of every Define request names the items). On every
// target and at every point (checkDoubleByteFieldTexts, with the other texts where the point
// generates), every map's double-byte field holds double-byte characters only.
//
// A refusal names the conversion tables whose code pages hold the text (tablesHolding and
// conversionTableAdvice of workstation_texts.h, shared with the workstation code page's refusal),
// so that the writers' message 94 stays a backstop that a definition does not reach.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/code_page_service.h"
#include "platform/characters.h"
#include "platform/codepage_conversion.h"
#include "services/target_profile.h"
#include "workbench/reader/definition_characters.h"
#include "workbench/reader/enumeration_names.h"
#include "workbench/reader/given_shift_codes.h"
#include "workbench/checks/member_checks.h"
#include "workbench/reader/workstation_texts.h"

namespace {
constexpr const char* kUtf8 = "UTF-8";
// A map variable whose edit routine is a table: the edit table of the format module names it.
constexpr std::uint32_t kTableEditRoutine = 3;

// How the writer converts a text into the host code page.
enum class HostForm {
    singleByte,  // byte for byte: every character a single-byte one of the host
    doubleByte,  // double-byte characters only, which the host holds between shift codes
    mixed,       // runs of single-byte and of double-byte characters, each converted as such
};

// One character of a workstation text: where it stands, its bytes, and the character in UTF-8
// (empty for bytes that are no character of the code page).
struct TextCharacter {
    std::size_t at;
    std::size_t length;
    std::string utf8;
};

// The characters of a text of the workstation code page, as the run's lead bytes make them (the
// platform's walk, under the DefinitionLeadBytes of the check).
std::vector<TextCharacter> charactersOf(const char* codePage, const std::string& text) {
    std::vector<TextCharacter> characters;
    std::string utf8;
    for (const platform::Character c : platform::Characters(text)) {
        if (!platform::convertCodePage(codePage, kUtf8, text.data() + c.at, c.length, utf8)) utf8.clear();
        characters.push_back({c.at, c.length, utf8});
    }
    return characters;
}

// The code point of a character given in UTF-8.
std::uint32_t codePointOf(const std::string& utf8) {
    const auto lead = static_cast<unsigned char>(utf8[0]);
    if (utf8.size() == 1) return lead;
    std::uint32_t point = lead & (0x7F >> utf8.size());
    for (std::size_t i = 1; i < utf8.size(); ++i) point = point << 6 | (static_cast<unsigned char>(utf8[i]) & 0x3F);
    return point;
}

// "─" (U+2500): the character in the workstation bytes it has in the text (an error is shown in
// UTF-8 as a whole), with its code point; a control character by its code point alone.
std::string describedCharacter(const std::string& text, const TextCharacter& character) {
    if (character.utf8.empty()) return "X'" + hexBytes(text.substr(character.at, character.length)) + "'";
    const std::uint32_t point = codePointOf(character.utf8);
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(point));
    const bool control = point < 0x20 || point == 0x7F;
    return (control ? std::string() : "\"" + text.substr(character.at, character.length) + "\" ") + "(" + code + ")";
}

// What a text goes into, as an error says it, and what its owner can do about a character that
// does not fit its form.
struct HostText {
    std::string holder;         // "the format module of map group CUSTGP"
    std::string doubleByteFix;  // for a double-byte character in a single-byte text
};

// How a conversion table's host code page must hold a text of that form.
HeldAs heldAs(HostForm form) {
    if (form == HostForm::singleByte) return HeldAs::singleByte;
    if (form == HostForm::doubleByte) return HeldAs::doubleByte;
    return HeldAs::anyForm;
}

class HostTexts {
public:
    HostTexts(const DefinitionValue& control, const ConversionTable& table)
        : name_(textOf(control.member("convTableName"))), table_(table) {}

    // Refuses the text of the value unless it converts in the form given.
    void check(const std::optional<DefinitionValue>& value, HostForm form, const HostText& into) const {
        if (!value || !value->json().is_string()) return;
        const std::string& text = value->text();
        if (text.empty() || converts(text, form)) return;
        refuse(*value, text, form, into);
    }

    // Refuses a character field (a byte) that does not convert as one single-byte character.
    void checkCharacter(const std::optional<DefinitionValue>& value, const HostText& into) const {
        if (!value) return;
        const auto byte = static_cast<char>(value->character());
        if (byte == '\0') return;
        check(*value, std::string(1, byte), HostForm::singleByte, into);
    }

    // Refuses the bytes as the text of the value (the first character of the currency sign).
    void check(const DefinitionValue& value, const std::string& text, HostForm form, const HostText& into) const {
        if (!converts(text, form)) refuse(value, text, form, into);
    }

    // Refuses a name whose double-byte characters do not convert one by one as double-byte
    // characters: the naming tells the double-byte letters and digits of a name by their host
    // codes.
    void checkNameCharacters(const std::optional<DefinitionValue>& value, const HostText& into) const {
        if (!value || !value->json().is_string()) return;
        const std::string& name = value->text();
        for (const platform::Character c : platform::Characters(name)) {
            if (!c.isDouble() || convertsAs(name.substr(c.at, c.length), kDoubleByteField)) continue;
            const std::string character = name.substr(c.at, c.length);
            const std::string shown = describedCharacter(character, charactersOf(table_.workstation, character).front());
            if (!table_.doubleByte)
                value->refuse("the name holds the double-byte character " + shown + " (its first byte is one of the "
                              "character set's leadByteRanges), and " + host() + " has no double-byte characters, "
                              "which " + into.holder + ": name a table of double-byte characters in convTableName, or "
                              "leave leadByteRanges out");
            value->refuse("the name holds the double-byte character " + shown + ", which is not in " + host() + ", and " +
                          into.holder + ": give the name characters of that code page, or a conversion table whose "
                          "host code page holds it (convTableName)");
        }
    }

private:
    bool convertsAs(std::string text, ConversionFieldKind kind) const {
        return convertField(AString(name_), kToTarget, kind, text.data(), text.size());
    }

    // The writer's conversion of the text, on a copy.
    bool converts(const std::string& text, HostForm form) const {
        if (form == HostForm::singleByte) return convertsAs(text, kSingleByteField);
        if (form == HostForm::doubleByte) return convertsAs(text, kDoubleByteField);
        // A mixed text: each run of single-byte characters and each run of double-byte ones.
        const std::vector<TextCharacter> characters = charactersOf(table_.workstation, text);
        for (std::size_t first = 0; first < characters.size();) {
            std::size_t end = first;
            while (end < characters.size() && characters[end].length == characters[first].length) ++end;
            const std::size_t at = characters[first].at;
            const std::size_t bytes = characters[end - 1].at + characters[end - 1].length - at;
            if (!convertsAs(text.substr(at, bytes), characters[first].length == 2 ? kDoubleByteField : kSingleByteField))
                return false;
            first = end;
        }
        return true;
    }

    std::string host() const {
        return std::string(table_.host) + ", the host code page of the run's conversion table (" + describedTable() + ")";
    }

    std::string describedTable() const {
        const std::string conversion = std::string(table_.workstation) + " to " + table_.host;
        return name_.empty() ? "the default conversion table, none named: " + conversion : name_ + ": " + conversion;
    }

    // The first character that keeps the text from converting, named with what is wrong with it.
    [[noreturn]] void refuse(const DefinitionValue& value, const std::string& text, HostForm form,
                             const HostText& into) const {
        const std::string host = this->host();
        if (form == HostForm::doubleByte && !table_.doubleByte)
            value.refuse("the field is double-byte, and " + into.holder + " holds its text as double-byte characters of " +
                         host + ", which has none: name a table of double-byte characters in convTableName (the docs' "
                         "\"Code pages\"), or make the field single-byte");
        std::string converted;
        for (const TextCharacter& character : charactersOf(table_.workstation, text)) {
            const std::string shown = describedCharacter(text, character);
            if (character.utf8.empty() ||
                !platform::convertCodePage(table_.workstation, table_.host, text.data() + character.at, character.length,
                                           converted))
                value.refuse("the character " + shown + " is not in " + host + ", in which " + into.holder +
                             " holds this text: " +
                             conversionTableAdvice(platform::shownInUtf8(table_.workstation, text), heldAs(form),
                                                   "the character"));
            const bool hostDouble = character.length == 2 || converted.size() != 1;
            if (form == HostForm::singleByte && hostDouble)
                value.refuse("the character " + shown + " is a double-byte character, and " + into.holder +
                             " holds this text as single-byte characters of " + host + ": " + into.doubleByteFix);
            if (form == HostForm::doubleByte && !hostDouble)
                value.refuse("the character " + shown + " is a single-byte character, and the field is double-byte: " +
                             into.holder + " holds its text as double-byte characters of " + host +
                             ": give it double-byte characters only, or flag the field mixed instead");
        }
        value.refuse("the text does not convert into " + host + ", in which " + into.holder +
                     " holds it: give it characters of that code page");
    }

    std::string name_;
    const ConversionTable& table_;
};

const char kSingleByteOnly[] = "give it single-byte characters only";
const char kFlagMixed[] = "flag the field mixed (or dbcs, for double-byte characters only)";

bool flagged(const DefinitionValue& field, const char* key) {
    const std::optional<DefinitionValue> value = field.member(key);
    return value && value->flag() != 0;
}

HostForm formOf(const DefinitionValue& field) {
    if (flagged(field, "dbcs")) return HostForm::doubleByte;
    if (flagged(field, "mixed")) return HostForm::mixed;
    return HostForm::singleByte;
}

std::vector<DefinitionValue> elementsOf(const DefinitionValue& object, const char* key) {
    const std::optional<DefinitionValue> list = object.member(key);
    return list && list->json().is_array() ? list->elements() : std::vector<DefinitionValue>();
}

// The format module holds the group's and maps' names, the generation version, the edits of the
// variables and the texts of every field (a constant's, a variable's initial text), each field's
// text as its kind: single-byte, double-byte or mixed.
void checkFormatModule(const HostTexts& texts, const DefinedMembers& members, const DefinitionValue& control,
                       const std::vector<const DefinitionValue*>& maps, const std::string& group) {
    const HostText into{"the format module of map group " + group, kSingleByteOnly};
    texts.check(control.member("genVersion"), HostForm::singleByte, into);
    for (const DefinitionValue* map : maps) {
        texts.check(map->member("name"), HostForm::singleByte, into);
        texts.check(map->member("helpMap"), HostForm::singleByte, into);
        const std::vector<DefinitionValue> fields = elementsOf(*map, "fields");
        for (std::size_t index = 0; index < fields.size(); ++index) {
            const DefinitionValue& field = fields[index];
            // The flag names the length or column the field then needs too, where it does.
            texts.check(field.member("text"), formOf(field),
                        {into.holder, formOf(field) == HostForm::singleByte
                                          ? mixedFlagAdvice(members, *map, index, kFlagMixed)
                                          : std::string(kFlagMixed)});
            const std::optional<DefinitionValue> variable = field.member("variable");
            if (!variable) continue;
            texts.check(variable->member("name"), HostForm::singleByte, into);
            const std::optional<DefinitionValue> edits = variable->member("generalEdits");
            if (!edits) continue;
            texts.check(edits->member("dateFormat"), HostForm::singleByte, into);
            texts.checkCharacter(edits->member("fillChar"), into);
            const std::optional<DefinitionValue> editType = variable->member("editType");
            if (editType && editType->number() == kTableEditRoutine)
                texts.check(edits->member("editRoutine"), HostForm::singleByte, into);
        }
    }
}

// Every record of the FMW source goes into the host code page, a line with double-byte
// characters as mixed text: the group's dates, the Control request's texts of its prologue and
// device statements, the names of the maps and variables and the constants' texts.
void checkFmwSource(const HostTexts& texts, const DefinedMembers& members, const DefinitionValue& control,
                    const std::vector<const DefinitionValue*>& maps, const std::string& group) {
    const HostText into{"the FMW source of map group " + group, kSingleByteOnly};
    for (const char* key : {"genDate", "genTime", "userID", "convTableName"})
        texts.check(control.member(key), HostForm::mixed, into);
    for (const DefinitionValue& device : elementsOf(control, "devices"))
        texts.check(device.member("options"), HostForm::mixed, into);
    for (const DefinitionValue& mapGroup : members.mapGroups)
        if (textOf(mapGroup.member("name")) == group) {
            texts.check(mapGroup.member("date"), HostForm::mixed, into);
            texts.check(mapGroup.member("time"), HostForm::mixed, into);
        }
    for (const DefinitionValue* map : maps) {
        texts.check(map->member("name"), HostForm::mixed, into);
        for (const DefinitionValue& field : elementsOf(*map, "fields")) {
            const std::optional<DefinitionValue> variable = field.member("variable");
            if (variable)
                texts.check(variable->member("name"), HostForm::mixed, into);
            else
                texts.check(field.member("text"), HostForm::mixed, into);
        }
    }
}

// The naming of items converts each double-byte character of a name that it keeps (a double-byte
// name stays but in a run with SQL clauses, or on a transaction monitor without useTxmrDbcs) into
// the host code page, to tell its double-byte letters and digits: the names of record items,
// table columns and item members.
void checkItemNames(const HostTexts& texts, const DefinedMembers& members, const DefinitionValue& control,
                    const TargetProfile& profile) {
    const std::optional<DefinitionValue> txmrDbcs = control.member("useTxmrDbcs");
    if (profile.monitor && !(txmrDbcs && txmrDbcs->flag() != 0)) return;
    if (!platform::hasLeadBytes()) return;
    const HostText into{"the naming of the run's items tells the double-byte letters and digits of a name by their "
                        "codes there",
                        ""};
    for (const DefinitionValue& item : members.checked(members.items)) texts.checkNameCharacters(item.member("name"), into);
    for (const DefinitionValue& record : members.checked(members.records))
        for (const DefinitionValue& item : elementsOf(record, "items")) texts.checkNameCharacters(item.member("name"), into);
    for (const DefinitionValue& table : members.checked(members.tables))
        for (const DefinitionValue& column : elementsOf(table, "columns"))
            texts.checkNameCharacters(column.member("name"), into);
}

// The programs hold the currency sign's first character in the host code page
// (QYZAPP-CURRENCY-SYMBOL of every application and table program, the CURRENCY SIGN clause of a
// mapping program), as one single-byte character.
void checkCurrencySign(const HostTexts& texts, const DefinitionValue& control, const ConversionTable& table) {
    const std::optional<DefinitionValue> sign = control.member("currencySign");
    if (!sign || !sign->json().is_string() || sign->text().empty()) return;
    const std::string& text = sign->text();
    const std::size_t first = charactersOf(table.workstation, text).front().length;
    // "DM" stands for "M", as the Control task takes it.
    const std::string character = text == "DM" ? "M" : text.substr(0, first);
    texts.check(*sign, character, HostForm::singleByte,
                {"each program (its currency sign, the first character of currencySign, in one byte)",
                 "begin the currency sign with a single-byte character"});
}

// The conversion table of a run whose parts are in the host code page, and the target's
// profile; none when the run converts nothing (or names no table the reader takes).
const ConversionTable* hostConversionOf(const DefinedMembers& members, const TargetProfile*& profile) {
    if (members.controls.empty()) return nullptr;
    const DefinitionValue& control = members.controls.front();
    const std::optional<DefinitionValue> targSys = control.member("targSys");
    profile = &targetProfile(static_cast<Enum_System>(targSys ? targSys->enumeration(targetSystemNames()) : 0));
    if (!profile->convertsCodePage) return nullptr;
    return findConversionTable(AString(textOf(control.member("convTableName"))));  // a wrong name is refused before
}
}  // namespace

void checkHostNames(const DefinedMembers& members) {
    const TargetProfile* profile = nullptr;
    const ConversionTable* table = hostConversionOf(members, profile);
    if (table == nullptr) return;
    const DefinitionValue& control = members.controls.front();
    const DefinitionLeadBytes leadBytes({control});
    checkItemNames(HostTexts(control, *table), members, control, *profile);
}

namespace {
// A double-byte field's text holds double-byte characters only, on every target: each part writes
// it as such (a print line as a G literal between shift codes, the format module and FMW source as
// double-byte characters), whether or not the group has a format module that converts it (whose
// check, where there is one, speaks first). Under a character set without leadByteRanges the text
// tells no double-byte character, and its bytes pair up as they stand.
}  // namespace

void checkDoubleByteFieldTexts(const DefinedMembers& members) {
    if (members.controls.empty()) return;
    const DefinitionLeadBytes leadBytes({members.controls.front()});
    if (!platform::hasLeadBytes()) return;
    // Every map's, generated or not: the definition is the same text to every run that writes it.
    for (const DefinitionValue& map : members.checked(members.maps)) {
        const std::string group = textOf(map.member("group"));
        for (const DefinitionValue& field : elementsOf(map, "fields")) {
            const std::optional<DefinitionValue> text = field.member("text");
            if (formOf(field) != HostForm::doubleByte || !text || !text->json().is_string()) continue;
            const std::size_t at = singleByteCharacterAt(text->text());
            if (at == std::string::npos) continue;
            text->refuse("the character " + quoted(text->text().substr(at, 1)) + " at byte " +
                         std::to_string(at + 1) + " is a single-byte character, and the field is double-byte: "
                         "each part of map group " + group + " that holds the text writes it as double-byte "
                         "characters (leadByteRanges): give it double-byte characters only, or flag the field "
                         "mixed instead");
        }
    }
}

namespace {

void checkHostTextsOfTarget(const DefinedMembers& members) {
    const TargetProfile* found = nullptr;
    const ConversionTable* table = hostConversionOf(members, found);
    if (table == nullptr) return;
    const TargetProfile& profile = *found;
    const DefinitionValue& control = members.controls.front();
    const HostTexts texts(control, *table);
    const DefinitionLeadBytes leadBytes({control});

    const std::optional<DefinitionValue> fmwFlag = control.member("genMspFmw");
    const bool writesFmw = profile.writesMessageQueueForm(fmwFlag && fmwFlag->flag() != 0);
    bool printMap = false;
    for (const std::string& group : members.generatedMapGroups) {
        const std::vector<const DefinitionValue*> maps = mapsOfGroup(members, group);
        bool terminalMap = false;
        for (const DefinitionValue* map : maps) (isPrintMap(*map) ? printMap : terminalMap) = true;
        if (terminalMap && profile.formatModule != FormatModuleForm::none)
            checkFormatModule(texts, members, control, maps, group);
        if (writesFmw && !maps.empty()) checkFmwSource(texts, members, control, maps, group);
    }
    if (!members.generatedApplications.empty() || !members.generatedTables.empty() || printMap)
        checkCurrencySign(texts, control, *table);
}

}  // namespace

void checkHostTexts(const DefinedMembers& members) {
    checkHostTextsOfTarget(members);
    checkDoubleByteFieldTexts(members);
}
