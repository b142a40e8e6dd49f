// The key of an indexed file: the key item of one of the file's records, where it lies in the
// record and whether it is the file's primary key (number 0) or its alternate key (1).
#pragma once

#include <cstdint>

#include "platform/astring.h"

class Gex_Record;
class Gex_RecordItem;

class FileKey {
public:
    // The record's key item; the primary key until the file pass numbers it otherwise.
    explicit FileKey(Gex_Record* record);

    // The byte offset of the key in the record (0 for a key that begins the record).
    unsigned offset() const;
    // The key's length in bytes.
    unsigned length() const;
    // "KEY" for the primary key, else "ALT" and the key number: the ending of the names of the
    // file's key buffers.
    AString cobolSuffix() const;

    Gex_RecordItem* keyItem;
    Gex_Record* record;
    std::uint32_t keyNumber = 0;

private:
    // The key item; a key made from a record without a resolved key item is reported.
    const Gex_RecordItem& item(int site) const;
};
