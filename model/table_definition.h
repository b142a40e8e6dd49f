// The caller's records of a table member: the definition head with its usage byte, the body,
// the options record, the column nodes and the rows record with its row nodes.
#pragma once

#include <cstdint>

#include "platform/astring.h"
#include "platform/caller_memory.h"

// The common head and the byte after it.
class TableDefinitionView : public RecordView {
public:
    static constexpr std::uint32_t kSize = 17;
    TableDefinitionView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "table definition") {}

    std::uint32_t body() const { return u32(0, "body"); }
    AString name() const { return textAt(4, "name"); }
    AString date() const { return textAt(8, "date"); }
    AString time() const { return textAt(12, "time"); }
    ABoolean usedByAppl() const { return u8(16, "usedByAppl") != 0; }
};

class TableBodyView : public RecordView {
public:
    static constexpr std::uint32_t kSize = 22;
    TableBodyView(const CallerMemory& memory, std::uint32_t address) : RecordView(memory, address, kSize, "table body") {}

    // `prologLength` bytes from the prolog address; empty without an address.
    AString prolog() const {
        const std::uint32_t text = u32(4, "prolog");
        return text == 0 ? AString() : memory().bytes(text, u32(0, "prologLength"), "table prolog");
    }
    std::uint32_t options() const { return u32(8, "options"); }
    std::uint32_t firstColumn() const { return u32(12, "firstColumn"); }
    std::uint32_t rows() const { return u32(16, "rows"); }
    std::uint8_t tableType() const { return u8(20, "tableType"); }
    ABoolean foldContents() const { return u8(21, "flags") & 0x01; }
    ABoolean defaultScope() const { return (u8(21, "flags") & 0x02) != 0; }
};

// Only bytes 2 and 3 are read.
class TableOptionsView : public RecordView {
public:
    static constexpr std::uint32_t kSize = 4;
    TableOptionsView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "table options") {}

    ABoolean isShared() const { return u8(2, "single") == 0; }
    ABoolean isResident() const { return (u8(3, "flags") & 0x04) != 0; }
};

// The link of a column node; the column reads its own fields (ItemNodeView).
class TableColumnNodeView : public RecordView {
public:
    static constexpr std::uint32_t kSize = 49;
    TableColumnNodeView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "table column node") {}

    std::uint32_t next() const { return u32(0, "next"); }
};

class TableRowsView : public RecordView {
public:
    static constexpr std::uint32_t kSize = 8;
    TableRowsView(const CallerMemory& memory, std::uint32_t address) : RecordView(memory, address, kSize, "table rows") {}

    std::uint32_t firstRow() const { return u32(4, "firstRow"); }
};

class TableRowNodeView : public RecordView {
public:
    static constexpr std::uint32_t kSize = 12;
    TableRowNodeView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "table row node") {}

    std::uint32_t next() const { return u32(0, "next"); }
    AString text() const { return textAt(8, "text"); }
};
