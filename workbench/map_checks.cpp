// Maps as the generator's writers take them, the members they name and the print file their
// print maps go to. A field takes its attribute position (row and column, from 1; 0 counts as 1)
// and its length in the positions after it; a field that runs past the map's last position goes
// on at its first one, so a field takes at most the whole map. The writers lay fields out by
// position on this account (FMW pieces, the format module's orders and field table, the print
// lines), so a field outside its map or over another one would give labels, offsets and lengths
// that name no place of the map.
#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "workbench/enumeration_names.h"
#include "workbench/member_checks.h"

namespace {
std::uint32_t numberOf(const DefinitionValue& object, const char* key) {
    const std::optional<DefinitionValue> value = object.member(key);
    return value ? value->number() : 0;
}

struct MapField {
    DefinitionValue value;
    std::uint32_t row, column, length;
    std::uint64_t position;  // of the attribute, from 0
    std::string shown;       // "the variable field V at row 1, column 5"
};

MapField mapField(const DefinitionValue& field) {
    MapField result{field, numberOf(field, "row"), numberOf(field, "column"), numberOf(field, "length"), 0, ""};
    const std::optional<DefinitionValue> variable = field.member("variable");
    result.shown = variable ? "the variable field " + textOf(variable->member("name"))
                            : "the constant field " + quoted(textOf(field.member("text")));
    result.shown += " at row " + std::to_string(result.row) + ", column " + std::to_string(result.column);
    return result;
}

class MapCheck {
public:
    MapCheck(const DefinitionValue& map) : map_(map), name_(textOf(map.member("name"))) {
        rows_ = numberOf(map, "rows");
        cols_ = numberOf(map, "cols");
    }

    void checkFields() const {
        std::vector<MapField> fields;
        if (const std::optional<DefinitionValue> list = map_.member("fields"))
            for (const DefinitionValue& field : list->elements()) {
                fields.push_back(placed(mapField(field)));
                checkConstantText(fields.back());
            }
        std::stable_sort(fields.begin(), fields.end(),
                         [](const MapField& a, const MapField& b) { return a.position < b.position; });
        const std::uint64_t area = std::uint64_t(rows_) * cols_;
        for (std::size_t i = 1; i < fields.size(); ++i)
            if (fields[i - 1].position + fields[i - 1].length >= fields[i].position) overlap(fields[i], fields[i - 1]);
        // The last field may run on at the map's first position, up to the first field.
        if (fields.size() > 1 && fields.back().position + fields.back().length >= area + fields.front().position)
            overlap(fields.front(), fields.back());
    }

private:
    // The field with its position; a field outside the map, or longer than the map, is refused.
    // A row or column 0 counts as 1, as the writers place it.
    MapField placed(MapField field) const {
        if (field.row > rows_ || field.column > cols_)
            field.value.refuse(field.shown + " lies outside map " + name_ + " of " + std::to_string(rows_) + " rows and " +
                               std::to_string(cols_) + " columns");
        const std::uint64_t area = std::uint64_t(rows_) * cols_;
        const std::optional<DefinitionValue> length = field.value.member("length");
        if (field.length >= area)
            (length ? *length : field.value).refuse(field.shown + " of map " + name_ + " takes its attribute position and " +
                                                 std::to_string(field.length) + " more, " +
                                                 std::to_string(field.length + 1) + " in all; the map has " +
                                                 std::to_string(area) + " positions");
        field.position = std::uint64_t(std::max(field.row, 1u) - 1) * cols_ + std::max(field.column, 1u) - 1;
        return field;
    }

    // A constant's text stands in its field from textPosition on; the map sources hold the
    // field's length only, so a longer text would be cut there without a word. The text is
    // counted in characters, as the target's code page holds them one a byte.
    void checkConstantText(const MapField& field) const {
        if (field.value.member("variable")) return;
        const std::optional<DefinitionValue> text = field.value.member("text");
        if (!text) return;
        const std::string given = text->text();
        const std::uint64_t characters = static_cast<std::uint64_t>(
            std::count_if(given.begin(), given.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
        const std::uint64_t end = numberOf(field.value, "textPosition") + characters;
        if (end <= field.length) return;
        text->refuse(field.shown + " of map " + name_ + " has a text of " + std::to_string(characters) +
                     " characters" + (end > characters ? " from its position " + std::to_string(end - characters)
                                                       : std::string()) +
                     ", which needs a field of " + std::to_string(end) + " positions, and the field's length is " +
                     std::to_string(field.length) + ": give the field the text's length, or shorten the text");
    }

    void overlap(const MapField& field, const MapField& other) const {
        field.value.refuse(field.shown + " overlaps " + other.shown + " of map " + name_ +
                           ", which takes its attribute position and the " + std::to_string(other.length) +
                           " positions after it");
    }

    const DefinitionValue& map_;
    std::string name_;
    std::uint32_t rows_, cols_;
};

// The members a map names: its group, its help map and its variables' edit routines. The
// generator finds each by name; a group that is not there leaves the map out of every part, a
// help map or an edit routine that is not there is written as a name that calls nothing.
constexpr MemberKind kMapGroup{"mapGroup", "map group"};
constexpr MemberKind kMap{"map", "map"};
constexpr MemberKind kTable{"table", "table"};
constexpr MemberKind kStatementGroup{"stmtGroup", "statement group"};

// Edit types whose edit routine is a member: 3 a table, 4 a statement group.
constexpr std::uint32_t kTableEdit = 3;
constexpr std::uint32_t kStatementGroupEdit = 4;

void checkMapReferences(const DefinitionValue& map, const DefinedMembers& members) {
    const std::string name = textOf(map.member("name"));
    requireMember(members, map, map.member("group"), kMapGroup, "map " + name);
    const std::optional<DefinitionValue> helpMap = map.member("helpMap");
    if (!textOf(helpMap).empty()) requireMember(members, map, helpMap, kMap, "the help map of map " + name);
    const std::optional<DefinitionValue> fields = map.member("fields");
    if (!fields) return;
    for (const DefinitionValue& field : fields->elements()) {
        const std::optional<DefinitionValue> variable = field.member("variable");
        if (!variable) continue;
        const std::uint32_t editType = numberOf(*variable, "editType");
        if (editType != kTableEdit && editType != kStatementGroupEdit) continue;
        const std::optional<DefinitionValue> edits = variable->member("generalEdits");
        requireMember(members, *variable, edits ? edits->member("editRoutine") : std::nullopt,
                      editType == kTableEdit ? kTable : kStatementGroup,
                      "the edit routine of variable " + textOf(variable->member("name")) + " of map " + name);
    }
}

// The fields of one variable are its occurrences, numbered from 1 (a variable of one field may
// leave its number out, or give 0). The first occurrence holds the variable's edits, and the
// programs subscript the others by their numbers, so a variable needs a field of number 1 (or
// 0), and no number is below 0.
void checkOccurrences(const DefinitionValue& map) {
    const std::optional<DefinitionValue> fields = map.member("fields");
    if (!fields) return;
    struct Occurrences {
        std::optional<DefinitionValue> firstField;
        std::size_t count = 0;
        bool hasFirst = false;
    };
    std::map<std::string, Occurrences> variables;
    std::vector<std::string> order;
    const std::string mapName = textOf(map.member("name"));
    for (const DefinitionValue& field : fields->elements()) {
        const std::optional<DefinitionValue> variable = field.member("variable");
        if (!variable) continue;
        const std::string name = textOf(variable->member("name"));
        const std::optional<DefinitionValue> number = variable->member("occurrence");
        const std::int64_t occurrence = number && number->json().is_number_integer() ? number->json().get<std::int64_t>() : 0;
        if (occurrence < 0)
            number->refuse("the variable field " + name + " of map " + mapName + " gives the occurrence " +
                           std::to_string(occurrence) + ": occurrences are numbered from 1");
        Occurrences& seen = variables[name];
        if (seen.count++ == 0) {
            seen.firstField = field;
            order.push_back(name);
        }
        seen.hasFirst = seen.hasFirst || occurrence <= 1;
    }
    for (const std::string& name : order) {
        const Occurrences& seen = variables[name];
        if (!seen.hasFirst)
            seen.firstField->refuse("the variable " + name + " of map " + mapName + " has " + std::to_string(seen.count) +
                                    (seen.count == 1 ? " field" : " fields") +
                                    " and none is its occurrence 1, which holds the variable's edits: number its "
                                    "occurrences from 1");
    }
}

// A group that no map names would give parts with nothing in them, so the generator writes
// none: the run would end as if the group had been generated.
void checkGroupsHaveMaps(const DefinedMembers& members) {
    const MemberRange groups = members.checked(members.mapGroups);
    if (groups.empty()) return;
    std::set<std::string> named;
    for (const DefinitionValue& map : members.maps) named.insert(textOf(map.member("group")));
    for (const DefinitionValue& group : groups) {
        const std::string name = textOf(group.member("name"));
        if (named.count(name) == 0) group.refuse("map group " + name + " has no maps: no map member names it as its group");
    }
}

// The map directory of a group's format module, and the map name a program hands the run-time,
// hold the first 8 bytes of a map's name: two maps of a group that share them could not be told
// apart at run time.
constexpr std::size_t kDirectoryNameLength = 8;

void checkDirectoryNames(const DefinedMembers& members) {
    std::map<std::pair<std::string, std::string>, std::string> first;
    for (const DefinitionValue& map : members.maps) {
        const std::optional<DefinitionValue> nameValue = map.member("name");
        const std::string name = textOf(nameValue);
        const std::string group = textOf(map.member("group"));
        const std::string directoryName = name.substr(0, kDirectoryNameLength);
        const auto [found, added] = first.emplace(std::make_pair(group, directoryName), name);
        if (added || found->second == name) continue;
        (nameValue ? *nameValue : map).refuse("maps " + found->second + " and " + name + " of map group " + group +
                                   " both have the name " + directoryName +
                                   " in the group's map directory, which holds the first 8 characters of a map's name");
    }
}

// The targets whose map group parts need more than the maps: QDBVS (and QDBBMP with genMspFmw)
// write an FMW source, which lays each terminal map out for its devices and takes the texts of
// its device pages from the FMW message file of the targetNLS; DKWTXMR writes the format module
// as a PC object module of the form that cobolVendor selects.
constexpr std::uint32_t kQdbBmp = 1;
constexpr std::uint32_t kQdbVs = 2;
constexpr std::uint32_t kDkwTxmr = 5;

// The print devices PRINTER, PRINT-B, 6831 and 6841P. A map is a print map when the first of its
// devices in the device table is one of them; any other map is a terminal map.
constexpr std::uint32_t kPrintDevices[] = {19, 20, 21, 23};

bool isTerminalMap(const DefinitionValue& map) {
    const std::optional<DefinitionValue> devices = map.member("devices");
    if (!devices || devices->elements().empty()) return true;
    std::uint32_t first = UINT32_MAX;
    for (const DefinitionValue& device : devices->elements()) first = std::min(first, device.enumeration(deviceNames()));
    return std::find(std::begin(kPrintDevices), std::end(kPrintDevices), first) == std::end(kPrintDevices);
}

std::uint32_t enumerationOf(const DefinitionValue& control, const char* key, const EnumerationNames& names) {
    const std::optional<DefinitionValue> value = control.member(key);
    return value ? value->enumeration(names) : 0;
}

// The options under which a process on a print map hands it to the mapping services program,
// which prints it (or closes its output) at the destination the print file gives.
constexpr const char* kPrintOptions[] = {"CLOSE", "CONVERSE", "DISPLAY"};
constexpr std::uint32_t kLsqfFile = 11;

// A process of a generated application that prints a print map of the application's group:
// its name and option, and the map's.
struct PrintUse {
    std::string application;
    std::string psb;
    std::string process;
    std::string option;
    std::string map;
};

std::optional<PrintUse> firstPrintUse(const DefinedMembers& members) {
    for (const std::string& generated : members.generatedApplications)
        for (const DefinitionValue& application : members.applications) {
            if (textOf(application.member("name")) != generated) continue;
            const std::string group = textOf(application.member("mapGroupName"));
            if (group.empty()) continue;
            std::set<std::string> printMaps;
            for (const DefinitionValue& map : members.maps)
                if (textOf(map.member("group")) == group && !isTerminalMap(map)) printMaps.insert(textOf(map.member("name")));
            for (const DefinitionValue& process : members.processes) {
                const std::string option = procOptionOf(process);
                const std::string object = textOf(process.member("procObjectName"));
                if (printMaps.count(object) == 0 ||
                    std::none_of(std::begin(kPrintOptions), std::end(kPrintOptions),
                                 [&](const char* o) { return option == o; }))
                    continue;
                return PrintUse{generated, textOf(application.member("psbName")), textOf(process.member("name")), option,
                                object};
            }
        }
    return std::nullopt;
}

// The print file: every Control request's files may list QYZPRINT, a later entry's fields
// replacing an earlier one's.
struct PrintFile {
    std::optional<DefinitionValue> entry;
    std::optional<DefinitionValue> fileType;
    std::optional<DefinitionValue> pcbNumber;
};

PrintFile printFileOf(const DefinedMembers& members) {
    PrintFile file;
    for (const DefinitionValue& entry : members.files) {
        if (textOf(entry.member("name")) != "QYZPRINT") continue;
        file.entry = entry;
        if (entry.member("fileType")) file.fileType = entry.member("fileType");
        if (entry.member("pcbNumber")) file.pcbNumber = entry.member("pcbNumber");
    }
    return file;
}

// A print map is printed at the destination that the kind of the print file QYZPRINT gives, and
// an LSQF print file through the PCB of the application's PSB at its pcbNumber: a generated
// application that prints a map needs the file, and an LSQF print file that PCB.
void checkPrintFile(const DefinedMembers& members) {
    const std::optional<PrintUse> use = firstPrintUse(members);
    if (!use || members.controls.empty()) return;
    const std::string printing = "the " + use->option + " process " + use->process + " of application " +
                                 use->application + " prints the print map " + use->map;
    const PrintFile file = printFileOf(members);
    if (!file.entry) {
        const DefinitionValue& control = members.controls.front();
        const std::optional<DefinitionValue> files = control.member("files");
        (files ? *files : control)
            .refuse(printing + " through the print file QYZPRINT, which no Control request's files list: add the "
                    "file QYZPRINT to files, its fileType giving where the print output goes");
    }
    if (!file.fileType || file.fileType->enumeration(fileKindNames()) != kLsqfFile) return;
    const std::uint32_t number = file.pcbNumber ? file.pcbNumber->number() : 0;
    const DefinitionValue* psb = nullptr;
    for (const DefinitionValue& member : members.psbs)
        if (textOf(member.member("name")) == use->psb) psb = &member;
    if (number != 0 && psb != nullptr && number <= pcbCount(*psb)) return;
    const std::string why = use->psb.empty() ? ", but application " + use->application + " names no PSB: name one"
                            : psb == nullptr ? ", but no PSB member defines the PSB " + use->psb + " of application " +
                                                   use->application + ": define it"
                                             : ", which the PSB " + use->psb + " of application " + use->application +
                                                   " does not have";
    (file.pcbNumber ? *file.pcbNumber : *file.entry)
        .refuse(printing + " through the LSQF print file QYZPRINT and its PCB " + std::to_string(number) + why +
                "; give pcbNumber the position (from 1) of the file's PCB in the PSB");
}
}  // namespace

namespace {
// The mapping program moves a left-justified number of a print map through its work field
// QYZWORK-FORMAT-FIELD, of this many bytes.
constexpr std::uint32_t kFormatWorkFieldBytes = 30;

bool flagOf(const DefinitionValue& object, const char* key) {
    const std::optional<DefinitionValue> value = object.member(key);
    return value && value->flag() != 0;
}

void checkPrintedNumbers(const DefinedMembers& members) {
    for (const DefinitionValue& map : members.maps) {
        const std::string group = textOf(map.member("group"));
        if (isTerminalMap(map) || std::find(members.generatedMapGroups.begin(), members.generatedMapGroups.end(),
                                            group) == members.generatedMapGroups.end())
            continue;
        const std::optional<DefinitionValue> fields = map.member("fields");
        if (!fields) continue;
        for (const DefinitionValue& field : fields->elements()) {
            const std::optional<DefinitionValue> variable = field.member("variable");
            if (!variable || !flagOf(field, "numericData") || flagOf(field, "dbcs") || flagOf(field, "mixed")) continue;
            const std::uint32_t length = numberOf(field, "length");
            const std::optional<DefinitionValue> edits = variable->member("generalEdits");
            const std::optional<DefinitionValue> justification = edits ? edits->member("justification") : std::nullopt;
            if (length <= kFormatWorkFieldBytes || !justification || justification->character() != 'L' ||
                !textOf(edits->member("dateFormat")).empty())
                continue;
            justification->refuse("the numeric variable " + textOf(variable->member("name")) + " of the print map " +
                                  textOf(map.member("name")) + " is justified left in a field of " +
                                  std::to_string(length) + " bytes, and the mapping program of map group " + group +
                                  " justifies a number through a work field of " +
                                  std::to_string(kFormatWorkFieldBytes) +
                                  " bytes: give the field at most 30 bytes, or justify it right");
        }
    }
}
}  // namespace

void checkMapGroupGeneration(const DefinedMembers& members) {
    if (members.generatedMapGroups.empty() || members.controls.empty()) return;
    checkPrintedNumbers(members);
    const DefinitionValue& control = members.controls.front();
    const std::uint32_t target = enumerationOf(control, "targSys", targetSystemNames());
    const std::string group = members.generatedMapGroups.front();
    const std::optional<DefinitionValue> fmwFlag = control.member("genMspFmw");
    const bool writesFmw = target == kQdbVs || (target == kQdbBmp && fmwFlag && fmwFlag->flag() != 0);
    const std::string targetName = textOf(control.member("targSys"));
    if (writesFmw) {
        for (const std::string& generated : members.generatedMapGroups)
            for (const DefinitionValue& map : members.maps) {
                if (textOf(map.member("group")) != generated) continue;
                const std::optional<DefinitionValue> devices = map.member("devices");
                if (devices && !devices->elements().empty()) continue;
                (devices ? *devices : map)
                    .refuse("map " + textOf(map.member("name")) + " of map group " + generated +
                            " names no devices: the FMW source of the group on " + targetName +
                            " lays each map out for the devices it names; give the map its devices");
            }
        if (enumerationOf(control, "targetNLS", nationalLanguageNames()) == 0)
            control.refuse("give targetNLS: the FMW source of map group " + group + " on " + targetName +
                           " takes the texts of its device pages from the FMW message file of that national language");
    }
    if (target != kDkwTxmr || enumerationOf(control, "cobolVendor", cobolVendorNames()) != 0) return;
    // Only a group with a terminal map has a format module.
    const bool terminal = std::any_of(members.maps.begin(), members.maps.end(), [&](const DefinitionValue& map) {
        const std::string owner = textOf(map.member("group"));
        return isTerminalMap(map) && std::find(members.generatedMapGroups.begin(), members.generatedMapGroups.end(),
                                               owner) != members.generatedMapGroups.end();
    });
    if (terminal)
        control.refuse("give cobolVendor (VND or MF): the format module of map group " + group + " on " + targetName +
                       " is a PC object module of the form that option selects");
}

void checkMaps(const DefinedMembers& members) {
    for (const DefinitionValue& map : members.checked(members.maps)) {
        MapCheck(map).checkFields();
        checkOccurrences(map);
        checkMapReferences(map, members);
    }
    checkGroupsHaveMaps(members);
    checkDirectoryNames(members);
    checkPrintFile(members);
}
