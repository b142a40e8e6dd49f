/*
 * Reads string catalogues from text files into memory and hands their strings out singly or in
 * bundles of 16. loadModule finds the file under moduleDirectory, has parseCatalogue read it with
 * unescape decoding each text, and keeps the finished table in loadedModules under a new handle.
 * loadString and getResource look the table up by that handle until freeModule erases it. The map
 * and the handle counter are process-wide state without a lock, so callers on several threads must
 * keep their calls apart.
 */
#include "platform/resources.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>

#include "platform/system.h"

namespace platform {
namespace {
using StringTable = std::map<std::uint32_t, std::string>;

std::map<std::uint32_t, std::unique_ptr<StringTable>> loadedModules;
// Counting starts at 1 because loadModule returns 0 as the handle of a failed load.
std::uint32_t nextHandle = 1;

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Decodes the backslash escapes; an unknown escape, a lone backslash at the end or an incomplete
// \x makes it return false, with out holding what was decoded so far.
bool unescape(const std::string& text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return false;
        switch (text[i]) {
            case '\\': out += '\\'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'x': {
                // Both digits are bounds-checked before they are read, and a missing one counts as
                // invalid. For \x41 the values are 4 and 1, giving byte 65.
                int high = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
                int low = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
                if (high < 0 || low < 0) return false;
                out += static_cast<char>(high * 16 + low);
                i += 2;
                break;
            }
            default: return false;
        }
    }
    return true;
}

bool parseCatalogue(std::istream& in, StringTable& table) {
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::size_t blank = line.find(' ');
        std::string number = line.substr(0, blank);
        // At most nine digits are accepted, so the largest number, 999999999, fits in 32 bits and
        // std::stoul cannot overflow.
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos || number.size() > 9)
            return false;
        std::string text;
        // Only the first blank separates, so further blanks belong to the text. A number without a
        // blank defines an empty string, which still counts as present.
        if (!unescape(blank == std::string::npos ? std::string() : line.substr(blank + 1), text)) return false;
        // When a number occurs twice, the later line replaces the earlier one.
        table[static_cast<std::uint32_t>(std::stoul(number))] = text;
    }
    return true;
}

const StringTable* table(std::uint32_t handle) {
    auto it = loadedModules.find(handle);
    return it == loadedModules.end() ? nullptr : it->second.get();
}
}  // namespace

std::string moduleDirectory() {
    std::string directory;
    if (scanEnv("ZQN_RESOURCES", directory) && !directory.empty()) return directory;
    // The resources folder beside this library, as built; else that of an installation, which
    // keeps the libraries in lib/ and the resources in share/zqngen/resources.
    Dl_info info{};
    // dladdr gives the path of the loaded object that contains this very function, which is how
    // the library finds its own folder.
    if (!dladdr(reinterpret_cast<void*>(&moduleDirectory), &info) || info.dli_fname == nullptr) return "resources";
    const std::string library = info.dli_fname;
    const std::size_t slash = library.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : library.substr(0, slash);
    const std::string beside = folder + "/resources";
    const std::string installed = folder + "/../share/zqngen/resources";
    // The installed folder is chosen only if it exists and the one beside does not; with neither
    // present, the path beside is returned anyway.
    return !isDirectory(beside) && isDirectory(installed) ? installed : beside;
}

std::uint32_t loadModule(const std::string& name, std::uint32_t& handle) {
    handle = 0;
    // A module name is a plain name inside the module directory.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return kErrorInvalidName;
    std::ifstream in(moduleDirectory() + "/" + name + ".res", std::ios::binary);
    if (!in) return kErrorFileNotFound;
    auto strings = std::make_unique<StringTable>();
    // The table is complete before a handle is given out, so a malformed file registers nothing
    // and leaves handle at 0.
    if (!parseCatalogue(in, *strings)) return kErrorBadFormat;
    handle = nextHandle++;
    loadedModules[handle] = std::move(strings);
    return kNoError;
}

void freeModule(std::uint32_t handle) { loadedModules.erase(handle); }

std::uint32_t loadString(std::uint32_t handle, std::uint32_t id, char* buffer, std::uint32_t length) {
    const StringTable* strings = table(handle);
    if (strings == nullptr || buffer == nullptr || length == 0) return 0;
    auto it = strings->find(id);
    if (it == strings->end()) return 0;
    // One byte is kept for the NUL: with length 10, a text of 12 bytes is cut to 9.
    std::uint32_t n = static_cast<std::uint32_t>(std::min<std::size_t>(it->second.size(), length - 1));
    std::memcpy(buffer, it->second.data(), n);
    buffer[n] = '\0';
    return n;
}

std::uint32_t getResource(std::uint32_t handle, std::uint32_t type, std::uint32_t id, std::string& data) {
    const StringTable* strings = table(handle);
    if (strings == nullptr) return kErrorInvalidHandle;
    if (type != kStringBundleType || id == 0) return kErrorFileNotFound;
    // Bundles count from 1 and strings from 0, so bundle 3 starts at (3 - 1) * 16 = 32 and ends at
    // 47.
    std::uint32_t firstId = (id - 1) * 16;
    data.assign(2, '\0');  // code-page word
    bool any = false;
    for (std::uint32_t n = firstId; n < firstId + 16; ++n) {
        auto it = strings->find(n);
        // The cut at 254 keeps the length byte, which also counts the NUL, at 255 or less.
        std::string text = it == strings->end() ? std::string() : it->second.substr(0, 254);
        any = any || it != strings->end();
        data += static_cast<char>(text.size() + 1);
        data += text;
        data += '\0';
    }
    return any ? kNoError : kErrorFileNotFound;
}

}  // namespace platform
