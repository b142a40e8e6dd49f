// The order of the requests: a Control request first; a generation request names a member that a
// Define request before it defines, as the generator looks the member up by name when the request
// runs and has nothing to generate otherwise.
//
// Refused: a Define or generation request before any Control request, and a generation request of a
// member that no Define request before it defines.
#include <nlohmann/json.hpp>

#include "workbench/checks/member_checks.h"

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
    bool controlled = false;
    for (const DefinitionValue& task : tasks.elements()) {
        // Only the Control request sets up the run (its target, options, messages and build
        // parts); a Define or generation request before it has nothing to work in.
        controlled = controlled || task.member("control").has_value();
        if (!controlled)
            for (const char* key : {"define", "genAppl", "genTable", "genMapGroup"})
                if (task.member(key))
                    task.refuse(std::string("a ") + key + " request comes before any Control request: put the Control "
                                "request, with the run's target and options, first");
        if (const std::optional<DefinitionValue> define = task.member("define")) takeNames(*define, defined);
        for (const Request& request : kRequests) {
            const std::optional<DefinitionValue> name = task.member(request.key);
            if (!name || defined[request.kind].count(name->text()) != 0) continue;
            name->refuse(std::string("the run generates the ") + request.what + " " + quoted(name->text()) + ", which no " +
                         request.kind + " member of a Define request before it defines");
        }
    }
}
