// The member list of a definition's Define request, read back through the views.
#pragma once

#include <cstdint>
#include <string>

#include "driver/member_definition.h"
#include "platform/caller_memory.h"
#include "services/control_record.h"
#include "workbench/zqngen/definition_reader.h"

// Named apart from the workbench's own DefinedMembers (member_checks.h): two classes of one name
// in one program would share their inline members, and one's destructor would run for the other.
struct DefinedMemberImage {
    explicit DefinedMemberImage(RunImage run) : parameterRecord(run.parameterRecord), memory(std::move(run.bytes)) {}

    // The node of member `index` of the first request.
    MemberDefinitionNodeView node(unsigned index) const {
        std::uint32_t taskList = ParameterRecordView(memory, parameterRecord).taskList();
        std::uint32_t address = TaskRequestView(memory, taskList).data();
        for (unsigned i = 0; i < index; ++i) address = MemberDefinitionNodeView(memory, address).next();
        return MemberDefinitionNodeView(memory, address);
    }
    // The address of member `index`'s definition record.
    std::uint32_t definition(unsigned index) const { return node(index).definition(); }
    MemberDefinitionView member(unsigned index) const { return MemberDefinitionView(memory, definition(index)); }

    std::uint32_t parameterRecord;
    CallerMemory memory;
};

// The members given as the JSON list `members` of a Define request, as laid out for the caller.
// A run needs a Control request before it, and its references checked: whole runs test those
// checks, so the reader leaves them out here.
inline DefinedMemberImage defineMembers(const std::string& members) {
    DefinitionOverrides layoutOnly;
    layoutOnly.checkMembers = false;
    return DefinedMemberImage(
        readDefinitionText(R"({"tasks": [{"define": {"members": )" + members + "}}]}", "run.json", layoutOnly));
}

// The error line of a definition of these members, or "(no error)".
inline std::string memberError(const std::string& members) {
    try {
        defineMembers(members);
    } catch (const DefinitionError& error) {
        return error.what();
    }
    return "(no error)";
}

// The error line of a run that defines these members after a Control request, with the reader's
// checks of what members name, or "(no error)".
inline std::string checkedMemberError(const std::string& members) {
    try {
        readDefinitionText(R"({"tasks": [{"control": {"mbrName": "RUN", "reservedWordsFileName": "ZQNRES.WRD"}}, {"define": {"members": )" + members + "}}]}",
                           "run.json");
    } catch (const DefinitionError& error) {
        return error.what();
    }
    return "(no error)";
}
