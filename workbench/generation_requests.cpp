// A generation request names a member that a Define request before it defines: the generator
// looks the member up by name when the request runs and has nothing to generate otherwise.
#include <nlohmann/json.hpp>

#include "workbench/member_checks.h"

namespace {
struct Request {
    const char* key;   // the task's key
    const char* kind;  // the member kind it generates
    const char* what;  // the member as the error names it
};

constexpr Request kRequests[] = {
    {"genAppl", "application", "application"},
    {"genTable", "table", "table"},
    {"genMapGroup", "mapGroup", "map group"},
};

// The names of the members a Define request defines, by kind; a map also defines its group.
void takeNames(const DefinitionValue& define, std::map<std::string, std::set<std::string>>& names) {
    const std::optional<DefinitionValue> list = define.member("members");
    if (!list) return;
    for (const DefinitionValue& element : list->elements()) {
        const std::string kind = element.json().begin().key();
        const DefinitionValue member = *element.member(kind);
        names[kind].insert(textOf(member.member("name")));
        if (kind == "map") names["mapGroup"].insert(textOf(member.member("group")));
    }
}
}  // namespace

void checkGenerationRequests(const DefinitionValue& tasks) {
    std::map<std::string, std::set<std::string>> defined;
    for (const DefinitionValue& task : tasks.elements()) {
        if (const std::optional<DefinitionValue> define = task.member("define")) takeNames(*define, defined);
        for (const Request& request : kRequests) {
            const std::optional<DefinitionValue> name = task.member(request.key);
            if (!name || defined[request.kind].count(name->text()) != 0) continue;
            name->refuse(std::string("the run generates the ") + request.what + " " + quoted(name->text()) + ", which no " +
                         request.kind + " member of a Define request before it defines");
        }
    }
}
