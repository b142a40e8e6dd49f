/*
 * Builds nodes with the tree builders and reads them back through the view classes, field by
 * field. The fixture lays one name token in an image and opens its bytes as a CallerMemory, which
 * the builders and views then work through. The second test passes node addresses from one builder
 * to another, mixed with the caller's own token, and ends by comparing the bytes with a copy taken
 * before any node was built.
 */
#include "statements/tree_builders.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "statements/statement_trees.h"
#include "statements/tree_views.h"
#include "workbench/reader/image_builder.h"

namespace {
// Nodes built by the analysis around an operand of the caller's.
class TreeBuilders : public ::testing::Test {
protected:
    TreeBuilders() {
        callerToken_ = builder_.allocate(TokenView::kSize);
        builder_.putU32(callerToken_, kTokenTree);
        builder_.putU16(callerToken_ + 14, TokenView::kName);
        builder_.putU32(callerToken_ + 20, builder_.addText("CUSTNO"));
        bytes_ = builder_.take();
        before_ = bytes_;
        // It takes the address and size of bytes_, so it has to follow the assignment from take().
        memory_ = std::make_unique<CallerMemory>(bytes_.data(), static_cast<std::uint32_t>(bytes_.size()));
    }

    ImageBuilder builder_;
    std::uint32_t callerToken_ = 0;
    std::vector<std::uint8_t> bytes_, before_;
    std::unique_ptr<CallerMemory> memory_;
};
}  // namespace

TEST_F(TreeBuilders, ANameTokenHasItsClassLengthTextAndSpecialWordFlag) {
    struct Case {
        const char* text;
        bool specialWord;
    };
    // QY shares its first two letters with QYZTBL-1-INDEX yet expects false, so a test on those
    // letters alone would not pass.
    for (const Case& c : {Case{"QYZTBL-1-INDEX", true}, Case{"CUSTNO", false}, Case{"QY", false}}) {
        TokenView token(*memory_, buildNameToken(*memory_, c.text));
        EXPECT_EQ(token.kind(), kTokenTree);
        EXPECT_EQ(token.tokenClass(), TokenView::kName) << c.text;
        EXPECT_EQ(token.line(), 0u);
        EXPECT_EQ(token.length(), AString(c.text).length());
        EXPECT_EQ(token.isSpecialWord(), c.specialWord) << c.text;
        EXPECT_EQ(token.text(), c.text);
    }
}

TEST_F(TreeBuilders, BuiltNodesHaveTheCallersLayoutsAndLeaveTheCallersBytesAlone) {
    CallerMemory& m = *memory_;
    const std::uint32_t op = buildNameToken(m, "=");
    // The operator is a name token too: conditionType reads its "=" back as kCompareEqual. The
    // left operand is the caller's token itself, not a copy, which the check on left() confirms by
    // address.
    const std::uint32_t condition = buildCondition(m, op, callerToken_, buildNameToken(m, "QYZTST"));
    const std::uint32_t branch = buildUncondBranch(m, buildNameToken(m, "QYZ-P1-X"));
    const std::uint32_t thenList = buildTreeListCell(m, branch);
    // The 0 stands for no ELSE list and must come back as 0 from elseList().
    const std::uint32_t ifNode = buildIf(m, condition, thenList, 0);
    const std::uint32_t subscript = buildSubscript(m, callerToken_, buildNameToken(m, "QYZIDX1"));
    const std::uint32_t assign = buildAssign(m, subscript, callerToken_, true);
    const std::uint32_t arithmetic = buildAssign(m, callerToken_, callerToken_, false);
    const std::uint32_t qualified = buildDot(m, buildNameToken(m, "TBL1"), callerToken_);

    IfTreeView ifView(m, ifNode);
    EXPECT_EQ(ifView.kind(), kIfTree);
    EXPECT_EQ(ifView.condition(), condition);
    EXPECT_EQ(ifView.thenList(), thenList);
    EXPECT_EQ(ifView.elseList(), 0u);
    // A built IF has no source lines: the four numbers are all expected to be 0, checked as one
    // sum.
    EXPECT_EQ(ifView.startLine() + ifView.endLine() + ifView.elseLine() + ifView.endKeywordLine(), 0u);
    EXPECT_EQ(conditionType(m, ConditionTreeView(m, condition).op()), kCompareEqual);
    EXPECT_EQ(ConditionTreeView(m, condition).left(), callerToken_);
    EXPECT_EQ(TreeListCellView(m, thenList).tree(), branch);
    EXPECT_EQ(TreeListCellView(m, thenList).next(), 0u);
    EXPECT_EQ(UncondBranchTreeView(m, branch).endLine(), 0u);
    EXPECT_EQ(SubscriptTreeView(m, subscript).name(), callerToken_);
    EXPECT_TRUE(AssignTreeView(m, assign).isMoveForm());
    EXPECT_EQ(AssignTreeView(m, assign).target(), subscript);
    EXPECT_FALSE(AssignTreeView(m, arithmetic).isMoveForm());
    EXPECT_EQ(AssignTreeView(m, arithmetic).rounding(), 0u);
    EXPECT_EQ(DotTreeView(m, qualified).kind(), kDotTree);
    EXPECT_EQ(getTokenName(m, DotTreeView(m, qualified).qualifier()), "TBL1");
    EXPECT_EQ(DotTreeView(m, qualified).name(), callerToken_);
    EXPECT_EQ(bytes_, before_);
}
