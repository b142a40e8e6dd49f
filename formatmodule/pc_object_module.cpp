// The PC object module form of a format module file (DKWTXMR): not written yet.
#include <ostream>

#include "formatmodule/format_module.h"
#include "services/files.h"
#include "services/module.h"

namespace {
Module module("ZQNMOOB2", "H0");
}  // namespace

void FormatModuleOmf::generate() {
    ZQN_TRACE(module, 1) << "FormatModuleOmf::generate(): not generated yet" << std::endl;
}
