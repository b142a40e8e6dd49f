/*
 * Describes a 56-byte record of fourteen text addresses as a table and lets the shared record
 * layout fill it, so another text needs only another row and a larger record size.
 */
#include "workbench/reader/preparation_record_layout.h"

#include "workbench/reader/record_layout.h"

namespace {
// Fourteen addresses of texts, in this order.
const RecordLayout kPreparationRecord{"preparation record", 56, {
    {"sqlDatabase", 0, FieldKind::Text},
    {"databaseUser", 4, FieldKind::Text},
    {"databasePassword", 8, FieldKind::Text},
    {"destinationHost", 12, FieldKind::Text},
    {"destinationUserId", 16, FieldKind::Text},
    {"destinationPassword", 20, FieldKind::Text},
    {"destinationDirectory", 24, FieldKind::Text},
    {"sessionName", 28, FieldKind::Text},
    {"destinationAccount", 32, FieldKind::Text},
    {"ftpCommandDbcs", 36, FieldKind::Text},
    {"ftpCommandSbcs", 40, FieldKind::Text},
    {"sendCommandDbcs", 44, FieldKind::Text},
    {"transferType", 48, FieldKind::Text},
    {"libraryControlDirectory", 52, FieldKind::Text},
}};
}  // namespace

// The address is written even when the key is absent: layOutRecord then still allocates the
// record, with each word pointing to an empty text.
void preparationRecordField(const std::optional<DefinitionValue>& value, ImageBuilder& image,
                            std::uint32_t fieldAddress) {
    image.putU32(fieldAddress, layOutRecord(value, image, kPreparationRecord));
}

const RecordLayout& preparationRecordLayout() { return kPreparationRecord; }
