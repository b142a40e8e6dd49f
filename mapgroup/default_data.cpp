// The default (initial) contents of the print maps' variables, in the mapping program's working
// storage: for each print map with a default text on some variable field, the record
// QYZMAP-DEFAULT-<map> with one group QYZVALUE-R<row>-C<column> per such field, which holds the
// variable's text as the print line writes it.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <ostream>

#include "driver/tasks.h"
#include "mapgroup/print_line_parts.h"
#include "model/map_fields.h"
#include "model/map_group.h"
#include "model/map_variables.h"
#include "model/maps.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_lines.h"

namespace {
Module module("ZQNMPVAR", "A4");

// Whether the field carries a default text: one that is not all blanks.
bool hasDefaultText(const Gex_MapVarOcc& field) {
    AString text = field.text;
    return !text.strip().empty();
}

// Whether some variable field of the map carries a default text.
bool hasDefaultData(const Gex_Map& map) {
    for (const Gex_MapVarOcc* field : objects<Gex_MapVarOcc>(map.varOccurrences))
        if (hasDefaultText(*field)) return true;
    return false;
}

// Three digits with leading zeros.
AString threeDigits(std::uint32_t n) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03u", static_cast<unsigned>(n));
    return digits;
}

// The print-line part of the field's default text as it stands, blanks kept.
std::unique_ptr<LinePart> defaultTextPart(const Gex_MapVarOcc& field) {
    switch (field.dataType) {
    case TypeDBCS:
        return std::make_unique<LinePartDbcsText>(field.text);
    case TypeMIX:
        return std::make_unique<LinePartMixedText>(field.text);
    default:
        return std::make_unique<LinePartText>(field.text, 0);
    }
}

// The entries of one field's default text; the shift bytes around double-byte text are left out.
void genMspFieldDefault(const Gex_MapVarOcc& field) {
    codeLine(module, __LINE__, col(12), "05  QYZVALUE-R" + threeDigits(field.row) + "-C" + threeDigits(field.column) + ".");
    codeLine(module, __LINE__, col(14), "10  " + field.variable->genName() + ".");
    defaultTextPart(field)->genData(15, true);
}
}  // namespace

void Task_GenMapGroup::genMspDefaultData() const {
    ZQN_TRACE(module, 2) << "Begin Task_GenMapGroup::genMspDefaultData()" << std::endl;
    if (pMapGroup == nullptr) internalError(module, __LINE__, "No map group for the mapping program of " + memberName);
    for (const Gex_Map* map : objects<Gex_Map>(pMapGroup->maps)) {
        if (!map->isPrintMap) continue;
        if (!hasDefaultData(*map)) continue;
        codeLine(module, __LINE__, col(8), "01  QYZMAP-DEFAULT-" + map->genName() + ".");
        for (const Gex_MapVarOcc* field : objects<Gex_MapVarOcc>(map->varOccurrences))
            if (hasDefaultText(*field)) genMspFieldDefault(*field);
    }
    ZQN_TRACE(module, 2) << "End Task_GenMapGroup::genMspDefaultData()" << std::endl;
}
