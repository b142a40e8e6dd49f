/*
 * Turns a definition object into a binary record in the image, driven by a table of fields.
 * layOutRecord checks the object's keys and passes on to layOutFields, which works out the size,
 * allocates the record and has writeField store each row by its kind. layOutList repeats this for
 * each element and links the records. Kinds that write nothing for an absent key rely on freshly
 * allocated bytes being zero.
 */
#include "workbench/reader/record_layout.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/characters.h"

namespace {
// A number of the field's kind, checked against the row's range.
std::uint32_t numberOf(const FieldLayout& field, const DefinitionValue& value, std::uint32_t highest) {
    // The caller passes the highest value the field can hold, such as 0xFF for a byte, so the
    // casts in writeField do not cut off a given number. The domain may narrow the range further.
    const std::uint32_t number = value.number(highest);
    checkNumberDomain(field.domain, value, number);
    return number;
}

// The domain is used twice: its names turn the value into a number, then its own rule is applied
// to that number.
std::uint32_t enumerationOf(const FieldLayout& field, const DefinitionValue& value) {
    const std::uint32_t number = value.enumeration(field.domain.names());
    checkEnumerationDomain(field.domain, value, number);
    return number;
}

std::uint8_t characterOf(const FieldLayout& field, const DefinitionValue& value) {
    const std::uint8_t byte = value.character();
    checkCharacterDomain(field.domain, value, byte);
    return byte;
}

// A text checked against the row's domain; the text stays the document's.
const std::string& textOf(const FieldLayout& field, const DefinitionValue& value) {
    const std::string& text = value.text();
    checkTextDomain(field.domain, value, text);
    return text;
}

// Writes one field at its final address. The record must already be allocated at full size,
// because inline and tail texts go into the record itself while the other texts go through addText
// and leave only an address here.
void writeField(const FieldLayout& field, const std::optional<DefinitionValue>& value, ImageBuilder& image,
                std::uint32_t address) {
    switch (field.kind) {
    case FieldKind::Flag:
        image.putU32(address, value ? value->flag() : field.absent);
        break;
    case FieldKind::ByteFlag:
        // A given value is reduced to 0 or 1, so 5 is stored as 1; Flag above keeps the number as
        // it is. The row's absent value is stored without this reduction.
        image.putU8(address, value ? (value->flag() != 0 ? 1 : 0) : static_cast<std::uint8_t>(field.absent));
        break;
    case FieldKind::Number:
        image.putU32(address, value ? numberOf(field, *value, 0xFFFFFFFFu) : field.absent);
        break;
    case FieldKind::Halfword:
        image.putU16(address, static_cast<std::uint16_t>(value ? numberOf(field, *value, 0xFFFF) : field.absent));
        break;
    case FieldKind::SmallNumber:
        // The word is 4 bytes wide but limited to 0xFF, since it is read through its low byte.
        image.putU32(address, value ? numberOf(field, *value, 0xFF) : field.absent);
        break;
    case FieldKind::Byte:
        image.putU8(address, static_cast<std::uint8_t>(value ? numberOf(field, *value, 0xFF) : field.absent));
        break;
    case FieldKind::Enumeration:
        image.putU32(address, value ? enumerationOf(field, *value) : field.absent);
        break;
    case FieldKind::ByteEnumeration:
        image.putU8(address, static_cast<std::uint8_t>(value ? enumerationOf(field, *value) : field.absent));
        break;
    case FieldKind::Character:
        image.putU8(address, value ? characterOf(field, *value) : static_cast<std::uint8_t>(field.absent));
        break;
    case FieldKind::DoubleByteCharacter:
        image.putU16(address, value ? value->doubleByteCharacter() : static_cast<std::uint16_t>(field.absent));
        break;
    case FieldKind::Text:
        if (value)
            image.putU32(address, image.addText(textOf(field, *value)));
        else
            image.putU32(address, image.addText(std::string()));
        break;
    case FieldKind::Name:
        if (value) {
            // Emptiness is checked apart from the domain, so that an empty name is refused
            // whatever domain the row has. An absent name is still allowed and becomes an empty
            // text.
            if (value->text().empty()) value->expected("a name (a text that is not empty)");
            image.putU32(address, image.addText(textOf(field, *value)));
        } else {
            image.putU32(address, image.addText(std::string()));
        }
        break;
    case FieldKind::OptionalText:
        if (value) image.putU32(address, image.addText(textOf(field, *value)));
        break;
    case FieldKind::InlineText:
        if (value) {
            const std::string& text = value->text();
            checkTextDomain(field.domain, *value, text);
            // The host holds the text with a shift-out and a shift-in around each run of
            // double-byte characters, and the field's width is that of its place there.
            if (const std::size_t onHost = platform::lengthWithShiftCodes(text); onHost >= field.width)
                value->expected("a text of at most " + std::to_string(field.width - 1) + " bytes" +
                                (text.size() < field.width ? countingShiftCodes(onHost) : std::string()));
            // Only the text's own bytes are written. The check above keeps the text shorter than
            // the field, so a zero byte of the fresh record remains as its end: a width of 9 takes
            // at most 8 bytes.
            image.putBytes(address, text.data(), static_cast<std::uint32_t>(text.size()));
        }
        break;
    case FieldKind::TailText:
        if (value) {
            const std::string& text = textOf(field, *value);
            // layOutFields has already made the record long enough for this text and its ending
            // zero.
            image.putBytes(address, text.data(), static_cast<std::uint32_t>(text.size()));
        }
        break;
    case FieldKind::LengthAndText: {
        // An absent key gives length 0 with the address of an empty text, whereas the optional
        // kinds below leave both words 0.
        const std::string text = value ? value->textOrLines() : std::string();
        image.putU32(address, static_cast<std::uint32_t>(text.size()));
        image.putU32(address + 4, image.addText(text));
        break;
    }
    case FieldKind::Bit:
        // The byte is read back and ORed so that fields sharing it keep their bits: 0x02 already
        // there and bit 0x04 give 0x06. A value that is off writes nothing and does not clear the
        // bit.
        if (value ? value->flag() != 0 : field.absent != 0)
            image.putU8(address, static_cast<std::uint8_t>(image.image()[address] | field.bit));
        break;
    case FieldKind::PresenceBit:
        if (value) image.putU8(address, static_cast<std::uint8_t>(image.image()[address] | field.bit));
        break;
    case FieldKind::HalfwordFlag: {
        std::uint32_t word = field.absent;
        if (value) {
            word = value->flag();
            // Checked before the cast, which would turn 65536 into 0 and so switch the flag off.
            if (word > 0xFFFF) value->expected("true, false or a whole number 0 to 65535");
        }
        image.putU16(address, static_cast<std::uint16_t>(word));
        break;
    }
    case FieldKind::SignedHalfword:
        if (value) {
            const DefinitionJson& json = value->json();
            if (!json.is_number_integer() || json.get<std::int64_t>() < -32768 || json.get<std::int64_t>() > 32767)
                value->expected("a whole number -32768 to 32767");
            // Stored in two's complement: -2 becomes 0xFFFE.
            image.putU16(address, static_cast<std::uint16_t>(static_cast<std::int16_t>(json.get<std::int64_t>())));
        }
        break;
    case FieldKind::OptionalLengthAndText:
    case FieldKind::OptionalLengthAndLines:
        if (value) {
            const std::string text =
                field.kind == FieldKind::OptionalLengthAndLines ? value->textOrLines() : textOf(field, *value);
            image.putU32(address, static_cast<std::uint32_t>(text.size()));
            image.putU32(address + 4, image.addText(text));
        }
        break;
    // The bytes stay zero here. A Derived field is filled in later by other layout code, as
    // layOutList does with "next"; an Elsewhere key is still accepted by the key check.
    case FieldKind::Elsewhere:
    case FieldKind::Derived:
        break;
    case FieldKind::Custom:
        field.custom(value, image, address);
        break;
    }
}
}  // namespace

// The list is built once and kept in the layout, and callers get a reference to it. Derived fields
// are left out, so a definition that gives such a key itself, say "next", is refused as unknown.
const std::vector<const char*>& fieldNames(const RecordLayout& layout) {
    std::vector<const char*>& names = layout.keys;
    if (!names.empty() || layout.fields.empty()) return names;
    for (const FieldLayout& field : layout.fields) {
        if (field.kind == FieldKind::Derived) continue;
        // Two fields of one key write one value to two places.
        bool seen = false;
        // Compared as strings, because equal names in two rows need not be the same pointer.
        for (const char* name : names) seen = seen || std::string(name) == field.name;
        if (!seen) names.push_back(field.name);
    }
    return names;
}

std::uint32_t layOutRecord(const std::optional<DefinitionValue>& object, ImageBuilder& image, const RecordLayout& layout) {
    if (object) object->expectObject(fieldNames(layout), layout.what);
    return layOutFields(object, image, layout);
}

// Works in two passes: the tail text lies inside the record, so its length must be known before
// the allocation, and only then are the fields written.
std::uint32_t layOutFields(const std::optional<DefinitionValue>& object, ImageBuilder& image, const RecordLayout& layout) {
    // A text that ends the record makes it longer by the text and its ending zero.
    std::uint32_t size = layout.size;
    for (const FieldLayout& field : layout.fields) {
        if (field.kind != FieldKind::TailText) continue;
        std::optional<DefinitionValue> tail = object ? object->member(field.name) : std::nullopt;
        // With the tail at offset 32 and a text of 3 bytes, the end is 32 + 3 + 1 = 36, which
        // replaces a stated size of 33. Without a text the end is 33 and the size stays.
        const std::uint32_t end = field.offset + (tail ? static_cast<std::uint32_t>(tail->text().size()) : 0) + 1;
        if (end > size) size = end;
    }
    const std::uint32_t record = image.allocate(size);
    for (const FieldLayout& field : layout.fields) {
        std::optional<DefinitionValue> value = object ? object->member(field.name) : std::nullopt;
        // A domain that takes only listed values must also agree to the row's absent value. This
        // is asked only when there is an object to report the error against.
        if (!value && object && field.domain.listedOnly)
            checkLeftOut(field.domain, field.absent, *object, layout.what, field.name);
        writeField(field, value, image, record + field.offset);
    }
    return record;
}

// Where two rows share a name, the earlier one in the table wins.
std::uint32_t fieldOffset(const RecordLayout& layout, const char* name) {
    for (const FieldLayout& field : layout.fields)
        if (std::string(field.name) == name) return field.offset;
    throw std::logic_error(std::string("the layout of the ") + layout.what + " has no field " + name);
}

std::uint32_t layOutList(const std::optional<DefinitionValue>& list, ImageBuilder& image, const RecordLayout& layout) {
    if (!list) return 0;
    // Looked up before the loop, so a layout without "next" throws even for an empty list.
    const std::uint32_t nextOffset = fieldOffset(layout, "next");
    std::uint32_t first = 0, previous = 0;
    for (const DefinitionValue& element : list->elements()) {
        std::uint32_t entry = layOutRecord(element, image, layout);
        // Address 0 means that there is no previous record yet, so no record may lie at address 0.
        // The link is written once the next record exists, and the last record keeps 0 as the end
        // of the chain.
        if (previous)
            image.putU32(previous + nextOffset, entry);
        else
            first = entry;
        previous = entry;
    }
    return first;
}
