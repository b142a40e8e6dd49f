// The request of the run-time map services on a map's internal record, as the converse and
// first-map writers write it under their own unit: the CALL of the services program with the
// control block, the map request block and the map's record one under the other, 22 columns
// further right, and the terminate test where the writer has one.
#pragma once

#include <optional>

#include "platform/astring.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"

class Module;

inline void mapServicesRequest(Module& unit, unsigned long site, const AString& map, Col column,
                               std::optional<TerminateTest> terminate = std::nullopt) {
    servicesRequest(unit, site,
                    {.operands = {"QYZMP-" + map},
                     .column = column,
                     .terminate = terminate,
                     .requestBlock = "QYZMSR-REQUEST-BLOCK"});
}
