// The writers of the host and midrange forms of a format module file: the raw image, and the
// host object deck (not written yet).
#include <ostream>

#include "formatmodule/format_module.h"
#include "services/files.h"
#include "services/module.h"

namespace {
Module module("ZQNMOOBJ", "A0");

constexpr std::uint32_t kLengthOffset = 8;
}  // namespace

void FormatModuleRaw::generate() {
    const std::uint32_t length = readU32BE(image().data() + kLengthOffset);
    open();
    write(image().data(), length);
    close();
}

void FormatModuleDeck::generate() {
    ZQN_TRACE(module, 1) << "FormatModuleDeck::generate(): not generated yet" << std::endl;
}
