/*
 * Turns the caller's fixed-width item records into values: fields are read through the record
 * views, and text fields end at their first zero byte.
 */
#include "model/item_definition.h"

#include <cstring>

namespace {
// The text before the first zero byte of a fixed-width field, cut to `most` characters.
AString fieldText(const AString& field, unsigned most) {
    const std::string& bytes = field.str();
    // strnlen stops at the field's end, so a field without a zero byte is taken whole before the
    // cut to `most`.
    std::size_t length = ::strnlen(bytes.data(), bytes.size());
    if (length > most) length = most;
    return AString(bytes.substr(0, length));
}
}  // namespace

AString ItemDefinitionView::description() const {
    return fieldText(RecordView::bytes(8, kItemDescriptionWidth + 1, "description"), kItemDescriptionWidth);
}

ItemDefinition ItemDefinitionView::values() const {
    ItemDefinition values;
    values.bytes = bytes();
    values.dataType = dataType();
    values.decimals = decimals();
    values.description = description();
    values.evenSql = evenSql();
    return values;
}

AString ItemNodeView::name() const { return fieldText(bytes(15, 33, "name"), 33); }
