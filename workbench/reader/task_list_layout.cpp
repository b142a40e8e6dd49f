/*
 * Turns the entries of the task array into a linked list of request nodes in the image. The single
 * key of an entry decides both the node's type byte and what its data address leads to: a Control
 * record, member definitions or a name. Each entry's data is laid out before its own node, and the
 * node is then linked from the one before it, so the list keeps the order of the array.
 */
#include "workbench/reader/task_list_layout.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "services/control_record.h"
#include "workbench/reader/control_layout.h"
#include "workbench/reader/member_definitions_layout.h"
#include "workbench/reader/record_layout.h"

namespace {
// The request's kind and its data (the Control record, the first member definition or the
// member's name) come from the task, not from keys of one object.
const RecordLayout kTaskRequest{"task request", TaskRequestView::kSize, {
    {"next", 0, FieldKind::Derived},
    {"type", 4, FieldKind::Derived, nullptr, nullptr, 0, 1},
    {"data", 8, FieldKind::Derived},
}};

const std::vector<const char*> kRequestKinds = {"control", "define", "genAppl", "genMapGroup", "genTable"};

// The member-definition list of a Define request; an empty list is the null list.
std::uint32_t layOutMembers(const DefinitionValue& define, ImageBuilder& image) {
    define.expectObject({"members"}, "Define request");
    std::optional<DefinitionValue> members = define.member("members");
    return members ? layOutMemberDefinitions(*members, image) : 0;
}

struct Request {
    std::uint8_t type;
    std::uint32_t data;
};

Request layOutRequest(const DefinitionValue& task, ImageBuilder& image, const ControlOverrides& overrides) {
    // Exactly one key is needed because the first key alone decides the kind: a second would be
    // dropped in silence, and an empty object has no first key to read.
    if (!task.json().is_object() || task.json().size() != 1)
        task.expected("an object with exactly one of: control, define, genAppl, genMapGroup, genTable");
    task.expectObject(kRequestKinds, "task request");
    const std::string kind = task.json().begin().key();
    const DefinitionValue body = *task.member(kind);
    if (kind == "control") return {TaskRequestView::kControl, layOutControlRecord(body, image, overrides)};
    if (kind == "define") return {TaskRequestView::kDefine, layOutMembers(body, image)};
    // The last arm takes whatever kind was not matched above, so a kind added to kRequestKinds
    // needs a branch of its own or it is laid out as genTable.
    const std::uint8_t type = kind == "genAppl"       ? TaskRequestView::kGenAppl
                              : kind == "genMapGroup" ? TaskRequestView::kGenMapGroup
                                                      : TaskRequestView::kGenTable;
    return {type, image.addText(body.nameText())};
}
}  // namespace

std::uint32_t layOutTaskList(const std::optional<DefinitionValue>& tasks, ImageBuilder& image,
                             const ControlOverrides& overrides) {
    if (!tasks) return 0;
    std::uint32_t first = 0, previous = 0;
    for (const DefinitionValue& task : tasks->elements()) {
        Request request = layOutRequest(task, image, overrides);
        std::uint32_t node = image.allocate(kTaskRequest.size);
        image.putU8(node + fieldOffset(kTaskRequest, "type"), request.type);
        image.putU32(node + fieldOffset(kTaskRequest, "data"), request.data);
        // For nodes A, B and C this stores B in A and C in B. The next field of the last node is
        // not written here and stays as allocate left it.
        if (previous)
            image.putU32(previous + fieldOffset(kTaskRequest, "next"), node);
        else
            first = node;
        previous = node;
    }
    return first;
}

const RecordLayout& taskRequestLayout() { return kTaskRequest; }
