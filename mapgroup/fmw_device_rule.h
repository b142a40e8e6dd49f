// Which device entries of the Control record the FMW source lays its maps out for. The definition
// reader asks the same question before a run, so that a group it lets through has a format.
#pragma once

#include <string_view>

// Under useFmwIgnore the formatting service is told to ignore what it does not know only where a
// device's options say IGNORE: an entry whose options ask for the terminal type 6810 or a feature
// ("TYPE=6810", "TYPE=(6810" or "FEAT=") without "IGNORE" is left out of the source (condition
// 21). Without useFmwIgnore every entry is used. The options are searched byte by byte, as the
// FMW source writes them.
bool fmwSkipsDevice(bool useFmwIgnore, std::string_view options);
