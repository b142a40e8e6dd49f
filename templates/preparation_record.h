// The caller's preparation record: fourteen addresses of NUL-terminated texts describing how the
// generated parts are prepared on the destination system. A caller that gives no record gives
// fourteen empty texts. The two passwords are secrets: they
// are handed to symbolic parameters whose names end in "PASSWORD" and must never be traced,
// shown in a message or written to a parts control file.
#pragma once

#include <cstdint>

#include "platform/caller_memory.h"

class PreparationRecordView : public RecordView {
public:
    static constexpr std::uint32_t kSize = 56;

    PreparationRecordView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "preparation record") {}

    AString sqlDatabase() const { return text(0, "sqlDatabase"); }
    AString databaseUser() const { return text(4, "databaseUser"); }
    AString databasePassword() const { return text(8, "databasePassword"); }
    AString destinationHost() const { return text(12, "destinationHost"); }
    AString destinationUserId() const { return text(16, "destinationUserId"); }
    AString destinationPassword() const { return text(20, "destinationPassword"); }
    AString destinationDirectory() const { return text(24, "destinationDirectory"); }
    AString sessionName() const { return text(28, "sessionName"); }
    AString destinationAccount() const { return text(32, "destinationAccount"); }
    AString ftpCommandDbcs() const { return text(36, "ftpCommandDbcs"); }
    AString ftpCommandSbcs() const { return text(40, "ftpCommandSbcs"); }
    AString sendCommandDbcs() const { return text(44, "sendCommandDbcs"); }
    AString transferType() const { return text(48, "transferType"); }
    // The directory of the parts under library control.
    AString libraryControlDirectory() const { return text(52, "libraryControlDirectory"); }

private:
    AString text(std::uint32_t offset, const char* field) const {
        return isNull() ? AString() : textAt(offset, field);
    }
};
