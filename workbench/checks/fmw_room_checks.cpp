// The two hidden fields of a terminal map in the FMW source (QDBVS, and QDBBMP with genMspFmw):
// the map's name, 8 positions, and a field of one position carry the map's identity from the
// output message to the input message. The source sets them aside in the map's blank constant
// text (`placeFmwHiddenFields`); a map without that room ended the run with message 15 once other
// parts were written. The reader runs the writer's own search on the map's page and refuses such a
// map at the map.
//
// Refused: a terminal map of a generated group in which the search finds no room (the generator's
// message 15).
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "mapgroup/fmw_hidden_fields.h"
#include "mapgroup/fmw_page_layout.h"
#include "services/target_profile.h"
#include "workbench/reader/enumeration_names.h"
#include "workbench/checks/map_layout_checks.h"
#include "workbench/checks/member_checks.h"

namespace {
constexpr std::uint32_t kDarkIntensity = 1;

// Whether the FMW source finds room for both hidden fields of the terminal map.
bool hasHiddenRoom(const DefinitionValue& map) {
    const MapShape shape = mapShapeOf(map);
    const std::vector<DefinitionValue> fields = map.member("fields") ? map.member("fields")->elements()
                                                                      : std::vector<DefinitionValue>();
    std::vector<FmwLaidPiece> pieces = layFmwPage(shape).pieces;
    // The model's protected dark constant: protected and not skipped, of intensity DARK.
    const auto darkProtected = [&fields](std::size_t field) {
        const DefinitionValue& given = fields[field];
        const std::optional<DefinitionValue> intensity = given.member("intensity");
        const bool dark = intensity && intensity->enumeration(mapIntensityNames()) == kDarkIntensity;
        return flagOf(given, "protected") && !flagOf(given, "skip") && dark;
    };
    return placeFmwHiddenFields(shape, pieces, darkProtected).placed();
}
}  // namespace

void checkFmwHiddenFields(const DefinedMembers& members) {
    if (members.controls.empty() || members.generatedMapGroups.empty()) return;
    const DefinitionValue& control = members.controls.back();
    const std::optional<DefinitionValue> target = control.member("targSys");
    if (!target) return;
    const TargetProfile& profile = targetProfile(static_cast<Enum_System>(target->enumeration(targetSystemNames())));
    if (!profile.writesMessageQueueForm(flagOf(control, "genMspFmw"))) return;
    for (const std::string& group : members.generatedMapGroups)
        for (const DefinitionValue* map : mapsOfGroup(members, group)) {
            if (isPrintMap(*map) || hasHiddenRoom(*map)) continue;
            map->refuse("the terminal map " + textOf(map->member("name")) + " of map group " + group +
                        " leaves the FMW source no room for its two hidden fields, the map's name of 8 positions and "
                        "a field of one position, which carry the map from the output message to the input message: "
                        "give it blank constant text without outline or highlight, a run of at least 10 blanks (or a "
                        "protected dark constant of 8) and another of at least 3 (or a constant of one blank), or "
                        "print it on printers only");
        }
}
