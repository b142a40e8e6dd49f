/*
 * Fills records in a test image field by field, looking up each field's offset, kind and width by
 * name in a RecordLayout table. A setter finds the fields of that name, refuses a value their kind
 * or room can't take, and only then writes through the ImageBuilder. Members and lists are built
 * on the same records, linked by writing one record's address into a field of another. A wrong
 * name or value in a test surfaces as std::logic_error.
 */
#include "tests/support/laid_out_record.h"

#include <stdexcept>

namespace {
[[noreturn]] void refuse(const RecordLayout& layout, const std::string& name, const std::string& why) {
    throw std::logic_error(std::string(layout.what) + " field " + name + ": " + why);
}

// Puts the value together from its lowest byte up: bytes 34 12 (hex) with width 2 give 0x1234. The
// width may be at most 4, the size of the result.
std::uint32_t readBytes(const ImageBuilder& image, std::uint32_t address, std::uint32_t width) {
    std::uint32_t value = 0;
    for (std::uint32_t i = 0; i < width; ++i) value |= static_cast<std::uint32_t>(image.image().at(address + i)) << (8 * i);
    return value;
}

// The bytes of a numeric field, 0 for a kind that holds no number; a derived field is a word
// unless its table gives its width.
std::uint32_t numberWidth(const FieldLayout& field) {
    switch (field.kind) {
    case FieldKind::ByteFlag:
    case FieldKind::Byte:
    case FieldKind::ByteEnumeration:
    case FieldKind::Character:
    case FieldKind::Bit:
    case FieldKind::PresenceBit:
        return 1;
    case FieldKind::Halfword:
    case FieldKind::HalfwordFlag:
    case FieldKind::DoubleByteCharacter:
    case FieldKind::SignedHalfword:
        return 2;
    case FieldKind::Flag:
    case FieldKind::Number:
    case FieldKind::SmallNumber:
    case FieldKind::Enumeration:
    // The text kinds count as 4 bytes because the record holds a word for them, so setNumber can
    // write that word directly and get can read it back.
    case FieldKind::Text:
    case FieldKind::Name:
    case FieldKind::OptionalText:
        return 4;
    case FieldKind::Derived:
        return field.bit ? 1 : field.width ? field.width : 4;
    case FieldKind::Custom:
        // A Custom field with a width is a run of bytes, which setBytes fills; without one it is a
        // plain word.
        return field.width ? 0 : 4;
    default:
        return 0;
    }
}

// Bit fields share their byte with others, so callers must mask with field.bit instead of treating
// the byte as the value.
bool isBit(const FieldLayout& field) {
    return field.kind == FieldKind::Bit || field.kind == FieldKind::PresenceBit ||
           (field.kind == FieldKind::Derived && field.bit != 0);
}
}  // namespace

// The extra bytes lie behind the fixed layout and count towards the record's size, which is what
// gives a TailText field its room.
LaidOutRecord::LaidOutRecord(ImageBuilder& image, const RecordLayout& layout, std::uint32_t extra)
    : LaidOutRecord(image, layout, image.allocate(layout.size + extra), layout.size + extra) {}

// Allocates nothing: it views bytes already in the image. The size reaches to the end of the
// image, so the TailText check in set is bounded by that and not by the record's own length.
LaidOutRecord LaidOutRecord::at(ImageBuilder& image, const RecordLayout& layout, std::uint32_t address) {
    return LaidOutRecord(image, layout, address, image.size() - address);
}

// One name can stand for several fields, such as a value and its presence bit, and they come back
// in table order. The result is never empty, so callers may use front() unchecked. The pointers
// lead into the layout's table.
std::vector<const FieldLayout*> LaidOutRecord::fieldsNamed(const std::string& name) const {
    std::vector<const FieldLayout*> fields;
    for (const FieldLayout& field : layout_->fields)
        if (field.kind != FieldKind::Elsewhere && name == field.name) fields.push_back(&field);
    if (fields.empty()) refuse(*layout_, name, "not in the layout");
    return fields;
}

LaidOutRecord& LaidOutRecord::setNumber(const std::string& name, std::int64_t value) {
    const std::vector<const FieldLayout*> fields = fieldsNamed(name);
    // Check every field before writing any.
    for (const FieldLayout* field : fields) {
        const std::uint32_t width = numberWidth(*field);
        if (width == 0) refuse(*layout_, name, "holds no number");
        // Bits have no range to check: for a plain bit, zero clears it and any other value sets
        // it.
        if (isBit(*field)) continue;
        const std::int64_t low = field->kind == FieldKind::SignedHalfword ? -32768 : 0;
        // Computed in 64 bits so that a 4-byte field gets its full range: width 2 allows up to
        // 65535, width 4 up to 4294967295.
        const std::int64_t high =
            field->kind == FieldKind::SignedHalfword ? 32767 : (std::int64_t{1} << (8 * width)) - 1;
        if (value < low || value > high) refuse(*layout_, name, std::to_string(value) + " does not fit");
    }
    for (const FieldLayout* field : fields) {
        const std::uint32_t address = address_ + field->offset;
        if (isBit(*field)) {
            // A presence bit is set by any value given for its key.
            const bool on = field->kind == FieldKind::PresenceBit || value != 0;
            // Reads the byte first to keep the neighbouring bits: clearing bit 0x04 in 0x05 leaves
            // 0x01.
            const std::uint8_t byte = image_->image().at(address);
            image_->putU8(address, static_cast<std::uint8_t>(on ? byte | field->bit : byte & ~field->bit));
            continue;
        }
        switch (numberWidth(*field)) {
        case 1: image_->putU8(address, static_cast<std::uint8_t>(value)); break;
        case 2: image_->putU16(address, static_cast<std::uint16_t>(value)); break;
        default: image_->putU32(address, static_cast<std::uint32_t>(value)); break;
        }
    }
    return *this;
}

LaidOutRecord& LaidOutRecord::set(const std::string& name, const std::string& text) {
    const std::vector<const FieldLayout*> fields = fieldsNamed(name);
    for (const FieldLayout* field : fields) {
        switch (field->kind) {
        case FieldKind::Text:
        case FieldKind::Name:
        case FieldKind::OptionalText:
        case FieldKind::LengthAndText:
        case FieldKind::OptionalLengthAndText:
        case FieldKind::OptionalLengthAndLines:
        case FieldKind::PresenceBit:
            break;
        case FieldKind::InlineText:
            // The ending zero must fit too: a width of 8 takes at most 7 characters.
            // setUnterminated is the way to fill all 8.
            if (text.size() >= field->width)
                refuse(*layout_, name, "\"" + text + "\" leaves no room for the ending zero in " +
                                           std::to_string(field->width) + " bytes");
            break;
        case FieldKind::TailText:
            // With a record size of 12 and the field at offset 8, "ABC" and its zero just fit;
            // "ABCD" is refused.
            if (field->offset + text.size() + 1 > size_)
                refuse(*layout_, name, "\"" + text + "\" runs past the record: lay it out with room for it");
            break;
        default:
            refuse(*layout_, name, "holds no text");
        }
    }
    for (const FieldLayout* field : fields) {
        const std::uint32_t address = address_ + field->offset;
        switch (field->kind) {
        case FieldKind::Text:
        case FieldKind::Name:
        case FieldKind::OptionalText:
            image_->putU32(address, image_->addText(text));
            break;
        case FieldKind::LengthAndText:
        case FieldKind::OptionalLengthAndText:
        case FieldKind::OptionalLengthAndLines:
            // These kinds take two words: the length without an ending zero, then what addText
            // returns for the text.
            image_->putU32(address, static_cast<std::uint32_t>(text.size()));
            image_->putU32(address + 4, image_->addText(text));
            break;
        case FieldKind::InlineText:
            image_->putFixed(address, text, field->width, '\0');
            break;
        case FieldKind::TailText:
            image_->putFixed(address, text, static_cast<std::uint32_t>(text.size() + 1), '\0');
            break;
        default:  // the presence bit of the key
            // Only ORs the bit in, so an empty text still marks its key as present.
            image_->putU8(address, static_cast<std::uint8_t>(image_->image().at(address) | field->bit));
            break;
        }
    }
    return *this;
}

LaidOutRecord& LaidOutRecord::setUnterminated(const std::string& name, const std::string& text) {
    const std::vector<const FieldLayout*> fields = fieldsNamed(name);
    const FieldLayout& field = *fields.front();
    if (fields.size() != 1 || field.kind != FieldKind::InlineText) refuse(*layout_, name, "is no inline text");
    if (text.size() > field.width)
        refuse(*layout_, name, "\"" + text + "\" is longer than " + std::to_string(field.width) + " bytes");
    image_->putFixed(address_ + field.offset, text, field.width, '\0');
    return *this;
}

// Replaces the whole byte, including bits of other names; the bit's name serves only to find the
// byte.
LaidOutRecord& LaidOutRecord::setFlagByte(const std::string& bitName, std::uint8_t flags) {
    const std::vector<const FieldLayout*> fields = fieldsNamed(bitName);
    if (fields.size() != 1 || fields.front()->kind != FieldKind::Bit) refuse(*layout_, bitName, "is no bit of a flag byte");
    image_->putU8(address_ + fields.front()->offset, flags);
    return *this;
}

LaidOutRecord& LaidOutRecord::setBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::vector<const FieldLayout*> fields = fieldsNamed(name);
    const FieldLayout& field = *fields.front();
    if (fields.size() != 1 || field.kind != FieldKind::Custom || field.width == 0)
        refuse(*layout_, name, "is no run of bytes");
    if (bytes.size() > field.width)
        refuse(*layout_, name, std::to_string(bytes.size()) + " bytes do not fit in " + std::to_string(field.width));
    // A shorter run leaves the rest of the field as it was.
    image_->putBytes(address_ + field.offset, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return *this;
}

std::int64_t LaidOutRecord::get(const std::string& name) const {
    // When several fields share the name, only the first in the table is read.
    const FieldLayout& field = *fieldsNamed(name).front();
    const std::uint32_t width = numberWidth(field);
    if (width == 0) refuse(*layout_, name, "holds no number");
    const std::uint32_t raw = readBytes(*image_, address_ + field.offset, width);
    if (isBit(field)) return (raw & field.bit) != 0 ? 1 : 0;
    // The cast restores the sign: raw 0xFFFE gives -2. Other kinds are returned unsigned.
    if (field.kind == FieldKind::SignedHalfword) return static_cast<std::int16_t>(raw);
    return raw;
}

std::uint32_t LaidOutRecord::fieldAddress(const std::string& name) const {
    return address_ + fieldsNamed(name).front()->offset;
}

LaidOutMember::LaidOutMember(ImageBuilder& image, const MemberLayout& layout, std::uint32_t bodyExtra)
    : body(image, layout.body, bodyExtra), head(image, layout.head) {
    // The link can be written only once both records have their place in the image.
    head.set("body", body.address());
}

LaidOutRecord LaidOutList::add(std::uint32_t extra) {
    LaidOutRecord entry(image_, layout_, extra);
    // A last_ of 0 means the list is empty. With entries at 100 and 140, the first call sets
    // first_ and last_ to 100; the second writes 140 into "next" of the entry at 100 and moves
    // last_ on. The new entry's own "next" isn't written here.
    if (last_)
        LaidOutRecord::at(image_, layout_, last_).set("next", entry.address());
    else
        first_ = entry.address();
    last_ = entry.address();
    return entry;
}
