// The device entries that the FMW source leaves out under useFmwIgnore.
#include "mapgroup/fmw_device_rule.h"

#include <algorithm>
#include <iterator>

namespace {
// The texts that make a device's options ask for the terminal type or a feature, which the
// formatting service rejects unless it is told to ignore them.
constexpr std::string_view kIgnorableOptions[] = {"TYPE=6810", "TYPE=(6810", "FEAT="};
constexpr std::string_view kIgnore = "IGNORE";
}  // namespace

bool fmwSkipsDevice(bool useFmwIgnore, std::string_view options) {
    if (!useFmwIgnore || options.find(kIgnore) != std::string_view::npos) return false;
    return std::any_of(std::begin(kIgnorableOptions), std::end(kIgnorableOptions),
                       [&](std::string_view text) { return options.find(text) != std::string_view::npos; });
}
