// The members an application names beside its processes: its additional tables and records,
// which its program declares and loads, and the options of its tables. A name that names no
// member would leave the program without the table or record, or the option without effect.
#include "workbench/member_checks.h"

namespace {
constexpr std::uint32_t kAdditionalTable = 1;

void checkAdditionalMembers(const DefinitionValue& application, const std::string& owner, const DefinedMembers& members) {
    const std::optional<DefinitionValue> list = application.member("additionalMembers");
    if (!list) return;
    for (const DefinitionValue& member : list->elements()) {
        const std::optional<DefinitionValue> kind = member.member("kind");
        // Any kind but a table is a record, as the generator reads it.
        const bool table = kind && kind->enumeration(additionalMemberKindNames()) == kAdditionalTable;
        const std::optional<DefinitionValue> name = member.member("name");
        if (members.defines(table ? "table" : "record", textOf(name))) continue;
        (name ? *name : member).refuse("the additional member " + quoted(textOf(name)) + " of application " + owner +
                                       " names no " + (table ? "table" : "record") + " member");
    }
}

void checkTableOptions(const DefinitionValue& application, const std::string& owner, const DefinedMembers& members) {
    const std::optional<DefinitionValue> list = application.member("tableOptions");
    if (!list) return;
    for (const DefinitionValue& option : list->elements()) {
        const std::optional<DefinitionValue> table = option.member("table");
        if (members.defines("table", textOf(table))) continue;
        (table ? *table : option).refuse("the table option of application " + owner + " names the table " +
                                         quoted(textOf(table)) + ", which no table member defines");
    }
}
}  // namespace

void checkApplications(const DefinedMembers& members) {
    for (const DefinitionValue& application : members.applications) {
        const std::string owner = textOf(application.member("name"));
        checkAdditionalMembers(application, owner, members);
        checkTableOptions(application, owner, members);
    }
}
