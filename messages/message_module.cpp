#include "messages/message_module.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/resources.h"

namespace {
// The current message module. It lives from the library's load to its unload, so a module
// loaded in one run stays loaded for the next. It is known by its name and the folder it was
// read from: a process that points the module search at another folder reads the module there.
struct MessageModule {
    std::string name;
    std::string directory;
    unsigned long loadReturnCode = 0;
    std::uint32_t handle = 0;
    ~MessageModule() {
        if (handle != 0) platform::freeModule(handle);
    }
};
MessageModule current;

constexpr char kCutMark[] = "...";
constexpr unsigned long kCutMarkLength = sizeof kCutMark - 1;

// Copies the start of an insert that does not fit and the cut mark into the buffer from
// position `written`, leaving room for the NUL; the new count of characters written.
unsigned long cutWithMark(char* buffer, unsigned long written, unsigned long length, const char* insert) {
    const unsigned long room = length - 1 - written;
    const unsigned long kept = room > kCutMarkLength ? room - kCutMarkLength : 0;
    std::memcpy(buffer + written, insert, kept);
    const unsigned long mark = std::min(room - kept, kCutMarkLength);
    std::memcpy(buffer + written + kept, kCutMark, mark);
    return written + kept + mark;
}
}  // namespace

extern "C" unsigned long CmnMessageOpen(char* name) {
    std::string wanted = name ? name : "";
    std::string directory = platform::moduleDirectory();
    if (wanted != current.name || directory != current.directory) {
        if (current.handle != 0) platform::freeModule(current.handle);
        current.handle = 0;
        current.name = wanted;
        current.directory = directory;
        current.loadReturnCode = platform::loadModule(wanted, current.handle);
    }
    return current.loadReturnCode;
}

extern "C" unsigned long CmnMessageGet(unsigned long number, char* moduleName, char** inserts, unsigned long count,
                                       char* buffer, unsigned long length) {
    if (buffer == nullptr || length == 0) return 0;
    std::string work(length, ' ');
    if (CmnMessageOpen(moduleName) != 0) return 0;
    if (platform::loadString(current.handle, static_cast<std::uint32_t>(number), work.data(),
                             static_cast<std::uint32_t>(length)) == 0)
        return 0;
    return CmnFormatMessage(work.data(), buffer, length, inserts, count);
}

extern "C" unsigned long CmnFormatMessage(char* text, char* buffer, unsigned long length, char** inserts,
                                          unsigned long count) {
    if (buffer == nullptr || length == 0) return 0;
    if (text == nullptr || *text == '\0') {
        buffer[0] = '\0';
        return 0;
    }
    unsigned long written = 0;
    const char* p = text;
    while (*p != '\0' && written < length) {
        if (p[0] == '%' && p[1] >= '1' && p[1] <= '9') {
            unsigned long insertNumber = static_cast<unsigned long>(p[1] - '0');
            p += 2;
            if (*p >= '0' && *p <= '9') insertNumber = insertNumber * 10 + static_cast<unsigned long>(*p++ - '0');
            unsigned long k = insertNumber - 1;
            if (k < count && inserts != nullptr && inserts[k] != nullptr) {
                std::size_t insertLength = std::strlen(inserts[k]);
                if (written + insertLength >= length) {
                    // The insert would reach the end: as much of it as fits, cut with a mark,
                    // ends the text, so that the reader sees where the text was cut.
                    written = cutWithMark(buffer, written, length, inserts[k]);
                    break;
                }
                std::memcpy(buffer + written, inserts[k], insertLength);
                written += insertLength;
            }
        } else {
            if (written >= length - 1) break;  // keep room for the NUL
            buffer[written++] = *p++;
        }
    }
    if (written >= length) written = length - 1;
    buffer[written] = '\0';
    return written;
}
