// Lays out a caller record from a JSON object by a table of its fields: each field has its
// name in the definition file, its offset in the record and its kind. Every record of a
// definition (the Control record, the entries of its lists, the character-set and
// preparation records) is described by such a table, so that all of them follow one set of
// rules: unknown keys are errors, absent fields take their zero value (texts an empty text).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "workbench/reader/definition_value.h"
#include "workbench/reader/enumeration_names.h"
#include "workbench/reader/field_domain.h"
#include "workbench/reader/image_builder.h"

enum class FieldKind {
    Flag,          // 4-byte word: true/false or a number
    ByteFlag,      // one byte: true/false or a number; on is stored as 1 (bit 0)
    Number,        // 4-byte word: a whole number
    Halfword,      // 2-byte word: a number 0 to 65535
    SmallNumber,   // 4-byte word read through its low byte: a number 0 to 255
    Byte,          // one byte: a number 0 to 255
    Enumeration,   // 4-byte word: a name of the domain's enumeration or its number
    ByteEnumeration,  // one byte: a name of the domain's enumeration or its number
    Character,     // one byte: a one-byte string or a number
    DoubleByteCharacter,  // two bytes: a two-byte string or a list of two byte numbers
    Text,          // 4-byte address of a NUL-terminated text; absent: an empty text
    OptionalText,  // as Text, but absent: address 0
    Name,          // as Text, but a text that is given must not be empty: it names a file of the
                   // output folder (a member, a file's system name)
    InlineText,    // a NUL-terminated text in the record itself, in a field of `width` bytes
    TailText,      // a NUL-terminated text that ends the record: the record grows to hold it
    LengthAndText, // 4-byte length, then the 4-byte address of the text: a text or a list of lines
                   // joined by CR LF; absent: an empty text
    Bit,           // one bit (`bit`) of a byte that several fields share: true/false or a number
    PresenceBit,   // one bit (`bit`) of a byte, set when the key is given (whatever another field
                   // of the same name makes of its value)
    HalfwordFlag,  // 2-byte word: true/false or a number 0 to 65535; true is stored as 1
    SignedHalfword,  // 2-byte word: a number -32768 to 32767
    OptionalLengthAndText,  // as LengthAndText, but one text only; absent: length and address 0
    OptionalLengthAndLines,  // as LengthAndText; absent: length and address 0 (no text at all)
    Elsewhere,     // a key of the object that another record of the definition holds: nothing here
    Derived,       // no key: the layout code writes it from the rest of the definition (the link to
                   // the next entry of a list, the address of a record laid out apart, a flag
                   // saying so); `width` bytes (4 when 0), or bit `bit` of a byte
    Custom,        // written by `custom`: the 4-byte address of nested records or lists, or, with
                   // `width`, a run of `width` bytes in the record
};

// Writes a custom field at its address in the record; `value` is none when the key is absent.
using CustomField = void (*)(const std::optional<DefinitionValue>& value, ImageBuilder& image,
                             std::uint32_t fieldAddress);

// A row of a layout table: the field's key, its offset in the record, its kind and its domain
// (what it takes: the names of an enumeration, a range, the characters and width of a name or
// text; field_domain.h). The layout refuses a value outside the domain where it writes it.
struct FieldLayout {
    const char* name;
    std::uint32_t offset;
    FieldKind kind;
    Domain domain = {};
    CustomField custom = nullptr;
    // The value of an absent field of a numeric or character kind (a default of the record).
    std::uint32_t absent = 0;
    // The bytes of an inline text field, its ending zero included.
    std::uint32_t width = 0;
    // The bit of a Bit field.
    std::uint8_t bit = 0;
};

struct RecordLayout {
    const char* what;       // names the record in errors ("call link")
    std::uint32_t size;     // bytes of the record
    std::vector<FieldLayout> fields;
    // The keys of the fields, worked out by fieldNames on its first call: every object of the
    // layout is checked against them, and the layouts are constants of the (single-threaded) reader.
    mutable std::vector<const char*> keys = {};
};

// Allocates the record and writes its fields from the object; with no object every field takes
// its absent value. Returns the record's address.
std::uint32_t layOutRecord(const std::optional<DefinitionValue>& object, ImageBuilder& image, const RecordLayout& layout);

// As layOutRecord, without checking the object's keys: for objects whose keys feed several
// records, checked once against all of them.
std::uint32_t layOutFields(const std::optional<DefinitionValue>& object, ImageBuilder& image, const RecordLayout& layout);

// The keys of a layout's fields, for the key check of an object that feeds several records.
const std::vector<const char*>& fieldNames(const RecordLayout& layout);

// The offset of the layout's first field of that name; throws std::logic_error when the layout
// has none (a fault of the table or of its caller).
std::uint32_t fieldOffset(const RecordLayout& layout, const char* name);

// Lays out each element of the list as a record and links them through the 4-byte address of
// the layout's derived field "next". Returns the address of the first record, 0 for an absent
// or empty list.
std::uint32_t layOutList(const std::optional<DefinitionValue>& list, ImageBuilder& image, const RecordLayout& layout);
