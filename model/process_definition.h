// The caller's records of processes and main processes: the process body with its SQL options
// record and database reference record, and the main-process descriptor of an application
// body with the definition it points to.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/astring.h"
#include "platform/caller_memory.h"

class ProcessBodyView : public RecordView {
public:
    // Up to the first byte of the description, which runs on to its zero byte.
    static constexpr std::uint32_t kSize = 73;
    ProcessBodyView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "process body") {}

    std::uint32_t textLength() const { return u32(0, "textLength"); }
    std::uint32_t text() const { return u32(4, "text"); }
    std::uint32_t afterTextLength() const { return u32(8, "afterTextLength"); }
    std::uint32_t afterText() const { return u32(12, "afterText"); }
    std::uint32_t sqlOptions() const { return u32(16, "sqlOptions"); }
    std::uint32_t sqlClauses() const { return u32(20, "sqlClauses"); }
    std::uint32_t dbReference() const { return u32(24, "dbReference"); }
    std::uint32_t ssaNodes() const { return u32(28, "ssaNodes"); }
    std::uint8_t procOption() const { return u8(32, "procOption"); }
    AString objectName() const { return textBeforeNul(bytes(34, 19, "objectName")); }
    AString errorRoutineName() const { return textBeforeNul(bytes(53, 19, "errorRoutineName")); }
    AString description() const { return inlineText(72, "description"); }
};

class ProcessSqlOptionsView : public RecordView {
public:
    static constexpr std::uint32_t kSize = 21;
    ProcessSqlOptionsView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "SQL options") {}

    std::uint8_t execModel() const { return u8(0, "execModel"); }
    AString updateProcessName() const { return textBeforeNul(bytes(1, 19, "updateProcessName")); }
    ABoolean singleRow() const { return (u8(20, "flags") & 0x02) != 0; }
    ABoolean buildDynSql() const { return (u8(20, "flags") & 0x04) != 0; }
    ABoolean withHold() const { return (u8(20, "flags") & 0x08) != 0; }
};

// One node of a process's SQL clause list.
class SqlClauseNodeView : public RecordView {
public:
    static constexpr std::uint32_t kSize = 13;
    SqlClauseNodeView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "SQL clause node") {}

    std::uint32_t next() const { return u32(0, "next"); }
    AString text() const { return textAt(8, "text"); }
    // 0 to 16; 9 is refused by the analysis.
    std::uint8_t rawType() const { return u8(12, "type"); }
};

class ProcessDbReferenceView : public RecordView {
public:
    static constexpr std::uint32_t kSize = 19;
    ProcessDbReferenceView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "database reference") {}

    AString dbName() const { return textBeforeNul(bytes(0, 9, "dbName")); }
    AString psbName() const { return textBeforeNul(bytes(9, 9, "psbName")); }
    ABoolean ssaModified() const { return (u8(18, "flags") & 0x01) != 0; }
    ABoolean scanUpdate() const { return (u8(18, "flags") & 0x02) != 0; }
    ABoolean scanParent() const { return (u8(18, "flags") & 0x04) != 0; }
};

// One entry of an application's main-process list.
class MainProcDescriptorView : public RecordView {
public:
    static constexpr std::uint32_t kSize = 8;
    MainProcDescriptorView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "main-process descriptor") {}

    std::uint32_t definition() const { return u32(0, "definition"); }
    std::uint32_t treeList() const { return u32(4, "treeList"); }
};

class MainProcDefinitionView : public RecordView {
public:
    // Up to the first byte of the name, which runs on to its zero byte.
    static constexpr std::uint32_t kSize = 13;
    MainProcDefinitionView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "main-process definition") {}

    // The next descriptor of the list, 0 after the last.
    std::uint32_t nextDescriptor() const { return u32(0, "next"); }
    std::uint32_t textLength() const { return u32(4, "textLength"); }
    std::uint32_t text() const { return u32(8, "text"); }
    AString name() const { return inlineText(12, "name"); }
};
