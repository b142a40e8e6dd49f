// The two hidden fields of a terminal map in the FMW source (QDBVS, and QDBBMP with genMspFmw):
// the map's name, 8 positions, and a field of one position carry the map's identity from the
// output message to the input message. The source sets them aside in the map's blank constant
// text: the name in a protected dark constant of 8 positions, or else in the first piece of a
// constant without outline or highlight that is 8 blanks or holds a run of 10 (an attribute
// position on either side), which it cuts around the field; the one-position field then in the
// first other such piece that is one blank or holds a run of 3. A map without that room ended the
// run with message 15 once other parts were written; the reader refuses it at the map.
#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "mapgroup/fmw_page_layout.h"
#include "services/target_profile.h"
#include "workbench/enumeration_names.h"
#include "workbench/map_layout_checks.h"
#include "workbench/member_checks.h"

namespace {
constexpr std::uint32_t kNameField = 8;
constexpr std::uint32_t kOneField = 1;
constexpr std::uint32_t kDarkIntensity = 1;

// A piece of constant text as the search for room sees it.
struct Room {
    std::string text;
    std::uint32_t length;
    bool adorned;        // its constant has an outline or a highlight
    bool darkProtected;  // its constant is protected (not skipped) and dark
};

// The place in `rooms` of the first piece the hidden field of `length` positions takes, other
// than `besides`, after cutting it out of its piece as the source does; rooms.size() for none.
std::size_t takeRoom(std::vector<Room>& rooms, std::uint32_t length, std::size_t besides) {
    const std::string blanks(length, ' ');
    for (std::size_t k = 0; k < rooms.size(); ++k) {
        Room& room = rooms[k];
        if (k == besides || room.adorned) continue;
        if (room.length == length && room.text == blanks) return k;
        const std::size_t run = room.text.find(std::string(length + 2, ' '));
        if (run == std::string::npos) continue;
        // The piece before the run stays; the field takes the positions after the run's first,
        // and what follows the run's last stays a piece of its own.
        const std::size_t at = run + 1;  // from 1
        const std::int64_t rest = static_cast<std::int64_t>(room.length) - static_cast<std::int64_t>(at + length + 1);
        std::vector<Room> cut;
        if (at != 1) cut.push_back({room.text.substr(0, at - 1), static_cast<std::uint32_t>(at - 1), room.adorned, false});
        const std::size_t field = k + cut.size();
        if (rest > 0) {
            cut.push_back({blanks, length, room.adorned, false});
            cut.push_back({room.text.size() > at + length + 1 ? room.text.substr(at + length + 1) : std::string(),
                           static_cast<std::uint32_t>(rest), room.adorned, false});
        } else {
            cut.push_back({std::string(room.length - at, ' '), static_cast<std::uint32_t>(room.length - at), room.adorned,
                           false});
        }
        rooms.erase(rooms.begin() + static_cast<std::ptrdiff_t>(k));
        rooms.insert(rooms.begin() + static_cast<std::ptrdiff_t>(k), cut.begin(), cut.end());
        return field;
    }
    return rooms.size();
}

// Whether the FMW source finds room for both hidden fields of the terminal map.
bool hasHiddenRoom(const DefinitionValue& map) {
    const MapShape shape = mapShapeOf(map);
    const std::vector<DefinitionValue> fields = map.member("fields") ? map.member("fields")->elements()
                                                                      : std::vector<DefinitionValue>();
    std::vector<Room> rooms;
    for (const FmwLaidPiece& piece : layFmwPage(shape).pieces) {
        const FieldShape& field = shape.fields[piece.field];
        const bool adorned = field.outlineLeft || field.outlineOver || field.outlineRight || field.outlineUnder ||
                             field.highlighted;
        const DefinitionValue& given = fields[piece.field];
        const std::optional<DefinitionValue> intensity = given.member("intensity");
        const bool dark = intensity && intensity->enumeration(mapIntensityNames()) == kDarkIntensity;
        rooms.push_back({piece.text.str(), piece.length, adorned,
                         flagOf(given, "protected") && !flagOf(given, "skip") && dark});
    }
    std::size_t name = rooms.size();
    for (std::size_t k = 0; k < rooms.size() && name == rooms.size(); ++k)
        if (rooms[k].length == kNameField && rooms[k].darkProtected) name = k;
    if (name == rooms.size()) name = takeRoom(rooms, kNameField, rooms.size());
    if (name == rooms.size()) return false;
    return takeRoom(rooms, kOneField, name) != rooms.size();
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
