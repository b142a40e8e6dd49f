// Names that the generator takes as they stand for the program it writes and for the names of
// its files: an application's, map group's or table's name is the program's PROGRAM-ID and the
// first part of its parts' file names (APP.CBL, GRPP1.CBL, GRPFM.FMT), and the run's mbrName
// names the run's own parts (.PCF, .PRP, .JCP, .JCX, the trace file). The parts go on to the
// target's libraries, whose member names hold letters and digits only, the first a letter: at
// most 10 of them on the midrange system, 8 elsewhere. A COBOL program name takes no other
// characters either (a quote, a blank, a double-byte character or its shift codes).
#include <algorithm>

#include "services/enums.h"
#include "workbench/member_checks.h"

namespace {
constexpr std::size_t kLongestMemberName = 8;
constexpr std::size_t kLongestMidrangeName = 10;

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The longest name the targets of the run's Control requests take.
std::size_t longestName(const DefinedMembers& members) {
    std::size_t longest = kLongestMidrangeName;
    bool anyTarget = false;
    for (const DefinitionValue& control : members.controls) {
        const std::optional<DefinitionValue> target = control.member("targSys");
        const std::uint32_t system = target ? target->enumeration(targetSystemNames()) : 0;
        longest = std::min(longest, system == SysRXMDS ? kLongestMidrangeName : kLongestMemberName);
        anyTarget = true;
    }
    return anyTarget ? longest : kLongestMemberName;
}

bool isMemberName(const std::string& name, std::size_t longest) {
    return !name.empty() && name.size() <= longest && isLetter(name[0]) &&
           std::all_of(name.begin(), name.end(), [](char c) { return isLetter(c) || isDigit(c); });
}

// `what` says what the name becomes.
void checkName(const std::optional<DefinitionValue>& value, std::size_t longest, const std::string& what) {
    if (!value) return;
    const std::string name = value->text();
    if (isMemberName(name, longest)) return;
    value->refuse(quoted(name) + " cannot be " + what + ": use 1 to " + std::to_string(longest) +
                  " letters and digits, the first a letter");
}
}  // namespace

void checkNames(const DefinedMembers& members) {
    const std::size_t longest = longestName(members);
    for (const DefinitionValue& control : members.controls)
        checkName(control.member("mbrName"), longest, "the name of the run's parts (.PCF, .PRP, .JCP, .JCX, .trc)");
    for (const DefinitionValue& application : members.applications)
        checkName(application.member("name"), longest, "the name of an application's program and its parts");
    for (const DefinitionValue& group : members.mapGroups)
        checkName(group.member("name"), longest, "the name of a map group's programs and parts");
    for (const DefinitionValue& table : members.tables)
        checkName(table.member("name"), longest, "the name of a table's program and its parts");
}
