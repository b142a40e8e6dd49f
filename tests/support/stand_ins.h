// The declarations that the tests supply for what a generated program uses and does not
// declare itself: tests/cobol/copybooks holds stand-ins for the target's run-time copybooks,
// which the generator copies and never writes; the names they declare are the run-time names.
#pragma once

#include <set>
#include <string>

// The folder of the run-time copybook stand-ins.
std::string copybookFolder();

// Every name that the run-time copybook stand-ins declare.
const std::set<std::string>& runTimeStandInNames();
