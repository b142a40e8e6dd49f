// Names that the generator takes as they stand. The run's mbrName and the names of
// applications, map groups and tables name files of the output folder (PAYROLL.PCF, APP.CBL,
// GRPFM.FMT, GRPP1.CBL), so none may hold a control character, a slash or a byte above 127 (a
// double-byte name would take its shift codes into the file name). An application's name is
// also its program's PROGRAM-ID, a table's that of its table program and part of the data
// names of the programs that use it, and a map group's that of its mapping program when it has
// print maps: such a name must be a COBOL word as well.
#include <algorithm>
#include <cctype>
#include <set>

#include <nlohmann/json.hpp>

#include "services/enums.h"
#include "workbench/member_checks.h"

namespace {
constexpr std::size_t kLongestCobolWord = 30;

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isFileName(const std::string& name) {
    return name != "." && name != ".." && std::none_of(name.begin(), name.end(), [](char c) {
               const unsigned char byte = static_cast<unsigned char>(c);
               return byte < 0x20 || byte >= 0x7F || c == '/';
           });
}

bool isCobolWord(const std::string& name) {
    return !name.empty() && name.size() <= kLongestCobolWord && isLetter(name.front()) && name.back() != '-' &&
           std::all_of(name.begin(), name.end(), [](char c) { return isLetter(c) || isDigit(c) || c == '-'; });
}

// `what` says what the name becomes.
void checkFileName(const std::optional<DefinitionValue>& value, const std::string& what) {
    if (!value || isFileName(value->text())) return;
    value->refuse(quoted(value->text()) + " cannot be " + what +
                  ": a file name holds no control character, no \"/\" and no byte above 127, and is not \".\" or \"..\"");
}

// The run's name also names its jobs on their job cards ("//PAYROLL JOB ..."), where a quotation
// mark or an apostrophe would open or end a quoted text of the card.
void checkRunName(const std::optional<DefinitionValue>& value, const std::string& what) {
    checkFileName(value, what);
    if (!value || value->text().find_first_of("\"'") == std::string::npos) return;
    value->refuse(quoted(value->text()) + " cannot be " + what +
                  ": it also names the run's jobs on their job cards, which hold no quotation mark and no apostrophe");
}

// On DKWTXMR the run's parts are named after the caller's parameter QYZGMBR (the last of that
// name wins, and every one given is checked).
void checkDkwtxmrRunName(const DefinitionValue& control) {
    const std::optional<DefinitionValue> target = control.member("targSys");
    if (!target || target->enumeration(targetSystemNames()) != SysDKWTXMR) return;
    const std::optional<DefinitionValue> list = control.member("symbolicParameters");
    if (!list) return;
    for (const DefinitionValue& parameter : list->elements()) {
        std::string name = textOf(parameter.member("name"));
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
        if (name == "QYZGMBR") checkRunName(parameter.member("value"), "the name of the run's parts on DKWTXMR (QYZGMBR)");
    }
}

void checkProgramName(const std::optional<DefinitionValue>& value, const std::string& what) {
    if (!value || isCobolWord(value->text())) return;
    value->refuse(quoted(value->text()) + " cannot be " + what + ": use 1 to " + std::to_string(kLongestCobolWord) +
                  " letters, digits and hyphens, a letter first and no hyphen last");
}

// The printers of the device table: PRINTER, PRINT-B, 6831 and 6841P.
const std::set<std::uint32_t> kPrinters = {19, 20, 21, 23};

// The map groups with a print map, a map whose first device is a printer.
std::set<std::string> groupsWithPrintMaps(const DefinedMembers& members) {
    std::set<std::string> groups;
    for (const DefinitionValue& map : members.maps) {
        const std::optional<DefinitionValue> devices = map.member("devices");
        if (!devices || devices->json().empty()) continue;
        if (kPrinters.count(devices->elements().front().enumeration(deviceNames())) != 0)
            groups.insert(textOf(map.member("group")));
    }
    return groups;
}
}  // namespace

void checkNames(const DefinedMembers& members) {
    for (const DefinitionValue& control : members.controls) {
        checkRunName(control.member("mbrName"), "the name of the run's parts (.PCF, .PRP, .JCP, .JCX, .trc)");
        checkDkwtxmrRunName(control);
    }
    for (const DefinitionValue& application : members.applications)
        checkProgramName(application.member("name"), "the name of an application's program (PROGRAM-ID) and its parts");
    for (const DefinitionValue& table : members.tables)
        checkProgramName(table.member("name"), "the name of a table's program (PROGRAM-ID) and its parts");
    const std::set<std::string> printing = groupsWithPrintMaps(members);
    for (const DefinitionValue& group : members.mapGroups) {
        const std::optional<DefinitionValue> name = group.member("name");
        if (printing.count(textOf(name)) != 0)
            checkProgramName(name, "the name of a map group's mapping program (PROGRAM-ID) and its parts");
        else
            checkFileName(name, "the name of a map group's parts");
    }
}
