// The options of an application's tables: an option that names no table would be without
// effect, and the table it was meant for kept after use unasked.
#include "workbench/member_checks.h"

namespace {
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
        checkTableOptions(application, owner, members);
    }
}
