/*
 * Answers for a key's position, length and name suffix, reading the key item afresh at each call.
 */
#include "model/file_keys.h"

#include "model/record_items.h"
#include "model/records.h"
#include "services/condition.h"
#include "services/module.h"

namespace {
Module module("ZQNMBFKY", "A0");
}  // namespace

// A null record is accepted here; the error comes only when offset() or length() is asked.
FileKey::FileKey(Gex_Record* record) : keyItem(record ? record->keyItem : nullptr), record(record) {}

const Gex_RecordItem& FileKey::item(int site) const {
    if (keyItem == nullptr)
        internalError(module, site,
                      AString("No key item for the file key of record ") + (record ? record->name() : AString()));
    return *keyItem;
}

unsigned FileKey::offset() const { return item(__LINE__).offset; }

unsigned FileKey::length() const { return item(__LINE__).bytes(); }

AString FileKey::cobolSuffix() const {
    if (keyNumber == 0) return "KEY";
    // Key number 1 gives "ALT1".
    return AString("ALT") + AString(keyNumber);
}
