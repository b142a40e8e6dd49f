// The caller's preparation record: fourteen addresses of NUL-terminated texts describing how the
// generated parts are prepared on the destination system. The two passwords are secrets: they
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

    AString sqlDatabase() const { return textAt(0, "sqlDatabase"); }
    AString databaseUser() const { return textAt(4, "databaseUser"); }
    AString databasePassword() const { return textAt(8, "databasePassword"); }
    AString destinationHost() const { return textAt(12, "destinationHost"); }
    AString destinationUserId() const { return textAt(16, "destinationUserId"); }
    AString destinationPassword() const { return textAt(20, "destinationPassword"); }
    AString destinationDirectory() const { return textAt(24, "destinationDirectory"); }
    AString sessionName() const { return textAt(28, "sessionName"); }
    AString destinationAccount() const { return textAt(32, "destinationAccount"); }
    AString ftpCommandDbcs() const { return textAt(36, "ftpCommandDbcs"); }
    AString ftpCommandSbcs() const { return textAt(40, "ftpCommandSbcs"); }
    AString sendCommandDbcs() const { return textAt(44, "sendCommandDbcs"); }
    AString transferType() const { return textAt(48, "transferType"); }
    // The directory of the parts under library control.
    AString libraryControlDirectory() const { return textAt(52, "libraryControlDirectory"); }
};
