/*
 * Puts one part into the caller's table by walking the rows from the start and filling the first
 * free one. The view class knows only the layout of a row, while the function finds row addresses
 * and reports a full table. No count of used rows is kept: a row's first name byte is the only
 * sign that it is taken.
 */
#include "templates/generated_parts.h"

#include "platform/caller_memory.h"
#include "services/condition.h"
#include "services/files_in_messages.h"
#include "services/module.h"
#include "services/task_set.h"

namespace {
Module module("ZQNSPRVL", "H1");

constexpr std::uint32_t kRows = 50;
constexpr std::uint32_t kRowSize = 24;
constexpr std::uint32_t kNameWidth = 12;
constexpr std::uint32_t kKindOffset = 16;
constexpr std::uint32_t kTypeOffset = 20;
constexpr EnumSev kSevWarning = 4;
constexpr int kTableFull = 81;

// One row of the caller's table.
class GenPartEntryView : public RecordView {
public:
    GenPartEntryView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kRowSize, "generated-parts row") {}
    bool isFree() const { return u8(0, "name") == 0; }
    // The name fills bytes 0 to 11 and the NUL goes to byte 12; bytes 13 to 15 keep their old
    // content. Because of the blank padding even an empty name leaves a nonzero first byte, so the
    // row counts as taken.
    void fill(CallerMemory& memory, const AString& name, std::int32_t kind, std::int32_t type) const {
        AString field = name.subString(1, kNameWidth, ' ');
        memory.putBytes(address(), field.str().data(), kNameWidth, "generated-parts row name");
        const char nul = '\0';
        memory.putBytes(address() + kNameWidth, &nul, 1, "generated-parts row name");
        memory.putU32(address() + kKindOffset, static_cast<std::uint32_t>(kind), "generated-parts row kind");
        memory.putU32(address() + kTypeOffset, static_cast<std::uint32_t>(type), "generated-parts row type");
    }
};
}  // namespace

void addGenPart(const AString& fileName, std::int32_t kind, std::int32_t type) {
    CallerMemory& memory = CallerMemory::currentForWrite();
    const std::uint32_t table = taskSet.ctlView().partsTable();
    for (std::uint32_t row = 0; row < kRows; ++row) {
        GenPartEntryView entry(memory, table + row * kRowSize);
        if (!entry.isFree()) continue;
        entry.fill(memory, fileName, kind, type);
        return;
    }
    report(module, 1, kTableFull, kSevWarning, {pathInMessage(fileName)});
}
