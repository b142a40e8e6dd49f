// One row of a table: its text split at tab characters into the column values.
#pragma once

#include <cstdint>

#include "platform/astring.h"
#include "services/sequence.h"

class TableRow {
public:
    // From a row node of the caller's rows record.
    explicit TableRow(std::uint32_t rowNode);
    // From the row text itself: the values in column order, separated by tabs.
    explicit TableRow(const AString& text);
    TableRow(const TableRow&) = delete;
    TableRow& operator=(const TableRow&) = delete;
    ~TableRow();

    // One string node per value, in text order.
    sequence values{};
    std::uint32_t valueCount = 0;
};
