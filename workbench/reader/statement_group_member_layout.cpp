/*
 * Writes a statement-group member by passing one constant table for both records to the shared
 * member writer; the statement list has no ready-made field kind, so a callback sends it to the
 * statement tree writer.
 */
#include "workbench/reader/statement_group_member_layout.h"

#include "workbench/reader/member_layout.h"
#include "workbench/reader/statement_trees_layout.h"

namespace {
// An absent or null list still writes its field, with address 0.
void statementsField(const std::optional<DefinitionValue>& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    image.putU32(fieldAddress, layOutStatementList(value, image));
}

const MemberLayout kStatementGroupMember{"statement-group member",
    {"statement-group member", 20, memberHeadFields({{"statements", 16, FieldKind::Custom, nullptr, statementsField}})},
    {"statement-group member", 12, {
        {"text", 0, FieldKind::OptionalLengthAndLines},
        {"description", 8, FieldKind::Text},
    }}};
}  // namespace

std::uint32_t layOutStatementGroupMember(const DefinitionValue& group, ImageBuilder& image) {
    return layOutMember(group, image, kStatementGroupMember);
}

const MemberLayout& statementGroupMemberLayout() { return kStatementGroupMember; }
