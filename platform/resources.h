// Resource modules: catalogue files of string resources found by module name. A module NAME
// is the file NAME.res in the resources folder (`moduleDirectory`).
//
// Catalogue format: one string per line, "<number> <text>"; lines starting with "#" and empty
// lines are skipped. In the text, "\\" "\n" "\r" "\t" and "\xHH" stand for a backslash, LF,
// CR, TAB and the byte HH.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

constexpr std::uint32_t kNoError = 0;
constexpr std::uint32_t kErrorFileNotFound = 2;
constexpr std::uint32_t kErrorInvalidName = 123;
constexpr std::uint32_t kErrorBadFormat = 11;
constexpr std::uint32_t kErrorInvalidHandle = 6;

// The resources folder: the messages, comment texts, reserved words, currency classes, FMW
// message files and (in its templates folder) the shipped templates. ZQN_RESOURCES names it;
// else it is the folder `resources` beside the libraries, or, where there is none,
// ../share/zqngen/resources from the libraries' folder (an installation).
std::string moduleDirectory();

// Loads a module; 0 and its handle when loaded, otherwise an error code and handle 0.
std::uint32_t loadModule(const std::string& name, std::uint32_t& handle);
void freeModule(std::uint32_t handle);

// Copies string `id` into the buffer, at most length - 1 bytes and a NUL; the number of
// bytes copied, 0 when the module has no such string.
std::uint32_t loadString(std::uint32_t handle, std::uint32_t id, char* buffer, std::uint32_t length);

// The string table as bundles of 16: bundle b holds strings (b - 1) * 16 to b * 16 - 1 after
// a two-byte code-page word, each as a length byte and that many bytes (the text, at most 254
// bytes, and its NUL; a missing string is an empty text). 0 and the bundle's bytes, or an
// error code when the module has none of those strings.
constexpr std::uint32_t kStringBundleType = 5;
std::uint32_t getResource(std::uint32_t handle, std::uint32_t type, std::uint32_t id, std::string& data);

}  // namespace platform
