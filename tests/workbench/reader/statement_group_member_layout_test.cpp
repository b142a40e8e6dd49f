/*
 * Defines two statement groups from JSON and reads them back through the view classes: member
 * node, definition head, body, then statement list. The first group gives each part that is
 * checked; the second gives a name alone and shows what absent parts become.
 */
#include "workbench/reader/statement_group_member_layout.h"

#include <gtest/gtest.h>

#include "model/statement_group_definition.h"
#include "model/statement_member_definition.h"
#include "statements/tree_views.h"
#include "tests/workbench/reader/defined_members.h"

TEST(StatementGroupMemberLayout, HeadBodyAndStatements) {
    DefinedMemberImage run = defineMembers(R"([{"stmtGroup": {"name": "EDITS", "date": "1998-02-01", "time": "07.08",
        "text": "IF A = 1; END;", "description": "Input edits",
        "statements": [{"if": {"condition": {"condition": ["A", "=", 1]}, "line": 1, "endKeywordLine": 1}}]}},
        {"stmtGroup": {"name": "EMPTY"}}])");
    EXPECT_EQ(run.node(0).type(), MemberDefinitionNodeView::kStmtGroup);
    StatementMemberDefinitionView group(run.memory, run.definition(0));
    EXPECT_EQ(group.name(), "EDITS");
    EXPECT_EQ(group.date(), "1998-02-01");
    EXPECT_EQ(group.time(), "07.08");
    StmtGrpBodyView body(run.memory, group.body());
    // The length counts the characters of "IF A = 1; END;", spaces and semicolons included: 14.
    EXPECT_EQ(body.textLength(), 14u);
    EXPECT_EQ(run.memory.text(body.text(), "text"), "IF A = 1; END;");
    EXPECT_EQ(body.description(), "Input edits");
    // treeList() is the address of a list cell, not of a tree, so the IF node is reached through
    // the cell.
    EXPECT_EQ(TreeNodeView(run.memory, TreeListCellView(run.memory, group.treeList()).tree()).kind(), kIfTree);

    // Left out: no text at all (a null address), an empty description, no statements.
    StatementMemberDefinitionView empty(run.memory, run.definition(1));
    StmtGrpBodyView emptyBody(run.memory, empty.body());
    EXPECT_EQ(emptyBody.textLength(), 0u);
    EXPECT_EQ(emptyBody.text(), 0u);
    EXPECT_EQ(emptyBody.description(), "");
    EXPECT_EQ(empty.treeList(), 0u);
    EXPECT_EQ(empty.date(), "");
}
