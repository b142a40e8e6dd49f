// Construction of the statement classes: each takes its start and end lines from its node.
// Their analysis and generation live with each statement's own writer.
#include "driver/function_nodes.h"
#include "services/caller_lists.h"
#include "services/condition.h"
#include "services/quoted_text.h"
#include "statements/assign_statements.h"
#include "statements/call_statement.h"
#include "statements/condition_statements.h"
#include "statements/flow_statements.h"
#include "statements/rewritten_statements.h"
#include "statements/set_statement.h"
#include "statements/statement_trees.h"
#include "statements/statements_unit.h"
#include "statements/transfer_statements.h"
#include "statements/tree_views.h"

namespace {
Module& module = statementsUnit;

const CallerMemory& image() { return callerImage(module); }

// The line of a TOKEN, or of the TOKEN on the left of a DOT.
std::uint32_t nameTokenLine(const CallerMemory& memory, std::uint32_t tree, const char* otherwise) {
    // Accepts just two shapes, a TOKEN or a DOT whose left side is a TOKEN. For any other kind the
    // error text is the caller's `otherwise`, so the message tells which reader met the bad node.
    TreeNodeView node(memory, tree);
    if (node.kind() == kTokenTree) return TokenView(memory, tree).line();
    if (node.kind() == kDotTree) {
        const std::uint32_t qualifier = DotTreeView(memory, tree).qualifier();
        // Zero is tested first, so no view is built on a missing qualifier.
        if (qualifier == 0 || TreeNodeView(memory, qualifier).kind() != kTokenTree)
            internalError(module, __LINE__, "Left tree of DOT_OP isn't a TOKEN_TREE!");
        return TokenView(memory, qualifier).line();
    }
    internalError(module, __LINE__, otherwise);
}

// The target of a transfer. Given as a quoted literal ('ORDX'), it names the application or
// transaction between its delimiters, a doubled delimiter counting once: the program moves the
// name into the run-time's transfer field between quotation marks of its own, where the
// literal's delimiters would become part of the name. Any other token names it as it stands.
AString transferTarget(std::uint32_t token) {
    // Address 0 gives an empty name here, and the test below must check for 0 before it builds a
    // TokenView on the token.
    const AString text = getTokenName(image(), token);
    // A literal needs both delimiters to be stripped; with fewer than two characters, length() - 2
    // below would go under zero.
    if (token == 0 || TokenView(image(), token).tokenClass() != TokenView::kQuotedLiteral || text.length() < 2)
        return text;
    // Positions count from 1: 'ORDX' with its quotes has length 6, so subString(2, 4) gives ORDX
    // and text[1] is the opening quote, passed on as the delimiter.
    return literalContent(text.subString(2, text.length() - 2), text[1]);
}
}  // namespace

// ASSIGN: the start line is the target's name token's line.
std::uint32_t Gex_AssignmentStatement::getStartingLineNumber(std::uint32_t tree) {
    // Runs while the base class is still being constructed, so it may read the tree but no member
    // of the statement. A subscripted target is unwrapped one level to its name; what lies beneath
    // must then be a TOKEN or a DOT, or the internal error is raised.
    const CallerMemory& memory = image();
    const std::uint32_t target = AssignTreeView(memory, tree).target();
    if (target == 0) internalError(module, __LINE__, "Invalid tree in Stmt_SimpleOperand::reader");
    const std::uint32_t kind = TreeNodeView(memory, target).kind();
    if (kind == kSubscriptTree) {
        const std::uint32_t name = SubscriptTreeView(memory, target).name();
        if (name == 0) internalError(module, __LINE__, "Invalid tree in Gex_AssignmentStatement::getStartingLineNumber");
        return nameTokenLine(memory, name, "Invalid tree in Gex_AssignmentStatement::getStartingLineNumber");
    }
    return nameTokenLine(memory, target, "Invalid tree in Stmt_SimpleOperand::reader");
}

Gex_AssignLikeStatement::Gex_AssignLikeStatement(std::uint32_t tree, ABoolean noSourceComment, std::uint32_t start,
                                                 std::uint32_t end)
    : Gex_Statement(tree, noSourceComment, start, end) {}

// Any nonzero rounding value in the node counts as rounded.
Gex_AssignmentStatement::Gex_AssignmentStatement(std::uint32_t tree, ABoolean noSourceComment)
    : Gex_AssignLikeStatement(tree, noSourceComment, getStartingLineNumber(tree),
                              AssignTreeView(image(), tree).endLine()),
      source(AssignTreeView(image(), tree).source()),
      isRounded(AssignTreeView(image(), tree).rounding() != 0),
      isMoveForm(AssignTreeView(image(), tree).isMoveForm()) {
    // By now getStartingLineNumber has already raised the error for a missing target or one of the
    // wrong kind, so the reader starts from a node of a known shape.
    target.reader(AssignTreeView(image(), tree).target());
}

Gex_MoveaStatement::Gex_MoveaStatement(std::uint32_t tree, ABoolean noSourceComment)
    : Gex_AssignLikeStatement(tree, noSourceComment, MoveaTreeView(image(), tree).startLine(),
                              MoveaTreeView(image(), tree).endLine()) {
    const MoveaTreeView node(image(), tree);
    source.reader(node.source());
    target.reader(node.target());
    // The count is optional. Address 0 leaves hasCount as it was and count unread, so test
    // hasCount before using count.
    if (node.count() != 0) {
        hasCount = true;
        count.reader(node.count());
    }
}

// functionNode is looked up from the member `name`, and members are initialised in the order of
// their declaration, so the class must declare `name` before functionNode.
Gex_CallStatement::Gex_CallStatement(std::uint32_t tree, ABoolean noSourceComment)
    : Gex_Statement(tree, noSourceComment, CallTreeView(image(), tree).startLine(), CallTreeView(image(), tree).endLine()),
      name(getTokenName(image(), CallTreeView(image(), tree).name())),
      functionNode(Function_Node::find(name)) {
    readOperandList(CallTreeView(image(), tree).arguments(), arguments);
    // Only the first option of the three that a text equals counts; other texts are ignored.
    OwnedObjects<Stmt_SimpleOperand> options;
    readOperandList(CallTreeView(image(), tree).options(), options);
    // One option sets at most one flag, but the loop visits them all: NOMAPS followed by REPLY
    // sets both noMaps and reply. The operands read into `options` are needed for this scan only;
    // the flags are what remains after the constructor.
    for (const Stmt_SimpleOperand* option : objects<Stmt_SimpleOperand>(options)) {
        const AString text = option->fullText();
        if (text == "NOMAPS") noMaps = true;
        else if (text == "REPLY") reply = true;
        else if (text == "NONGEX") nonGex = true;
    }
}

// Serves both IF and WHILE: thenTree holds the then branch of the one and the body of the other.
// noSourceComment is handed on to that list, so statements nested in a rewritten one are built
// with the same setting.
Gex_ConditionStatement::Gex_ConditionStatement(std::uint32_t tree, ABoolean noSourceComment, std::uint32_t start,
                                               std::uint32_t end, std::uint32_t conditionTree, std::uint32_t thenList)
    : Gex_Statement(tree, noSourceComment, start, end), condition(conditionTree), thenTree(thenList, false, noSourceComment) {}

// Nothing of the caller's needs restoring: the resolved operands go with the statement.
Gex_ConditionStatement::~Gex_ConditionStatement() = default;

sequence* Gex_ConditionStatement::sqlHostVarList() { return thenTree.sqlHostVarList(); }

// blockElseLine_ and blockEndIfLine_ copy elseLine and endIfLine, so the class must declare those
// two first. The copies keep the block-relative lines once numbering has overwritten the public
// fields.
Gex_IfStatement::Gex_IfStatement(std::uint32_t tree, ABoolean noSourceComment)
    : Gex_ConditionStatement(tree, noSourceComment, IfTreeView(image(), tree).startLine(),
                             IfTreeView(image(), tree).endLine(), IfTreeView(image(), tree).condition(),
                             IfTreeView(image(), tree).thenList()),
      elseLine(IfTreeView(image(), tree).elseLine()),
      endIfLine(IfTreeView(image(), tree).endKeywordLine()),
      elseTree(IfTreeView(image(), tree).elseList(), false, noSourceComment),
      blockElseLine_(elseLine),
      blockEndIfLine_(endIfLine) {}

sequence* Gex_IfStatement::sqlHostVarList() {
    // The then branch has precedence: the else branch is asked only when the then branch yields
    // null, so if both hold a process option, the list of the then branch is returned.
    if (sequence* list = thenTree.sqlHostVarList()) return list;
    return elseTree.sqlHostVarList();
}

// The nested lists are numbered in the same call, so thisBlocksLineNumberOffset must keep its
// value until the whole walk is done. The offset is added whatever the tree gave: with an offset
// of 40, an else line of 0 becomes 40, so after numbering a zero no longer tells that a line was
// absent.
void Gex_IfStatement::fixLineNumbers() {
    Gex_Statement::fixLineNumbers();
    elseLine = programLine(blockElseLine_);
    endIfLine = programLine(blockEndIfLine_);
    thenTree.fixLineNumbers();
    elseTree.fixLineNumbers();
}

// As in the IF statement, the block-relative copy is taken from the public field, so endWhileLine
// must be declared before blockEndWhileLine_.
Gex_WhileStatement::Gex_WhileStatement(std::uint32_t tree, ABoolean noSourceComment)
    : Gex_ConditionStatement(tree, noSourceComment, WhileTreeView(image(), tree).startLine(),
                             WhileTreeView(image(), tree).endLine(), WhileTreeView(image(), tree).condition(),
                             WhileTreeView(image(), tree).body()),
      endWhileLine(WhileTreeView(image(), tree).endKeywordLine()),
      blockEndWhileLine_(endWhileLine) {}

void Gex_WhileStatement::fixLineNumbers() {
    Gex_Statement::fixLineNumbers();
    endWhileLine = programLine(blockEndWhileLine_);
    // The loop's body is in thenTree; without this call its statements would keep their
    // block-relative lines.
    thenTree.fixLineNumbers();
}

// A missing name node leaves processName empty, while a node that is not a TOKEN raises the
// internal error in getTokenName.
Gex_PerformStatement::Gex_PerformStatement(std::uint32_t tree, ABoolean noSourceComment)
    : Gex_Statement(tree, noSourceComment, PerformTreeView(image(), tree).startLine(),
                    PerformTreeView(image(), tree).endLine()),
      processName(getTokenName(image(), PerformTreeView(image(), tree).name())) {}

// The node carries a single line, which serves as both start and end.
Gex_ProcessOptionStatement::Gex_ProcessOptionStatement(std::uint32_t tree, ABoolean noSourceComment)
    : Gex_Statement(tree, noSourceComment, ProcessOptionTreeView(image(), tree).line(),
                    ProcessOptionTreeView(image(), tree).line()) {}

// This is where the search through nested IF and WHILE lists ends. The pointer refers to the
// statement's own member: the caller must not delete it or keep it longer than the statement, and
// whatever is added through it appears in tablesUsed.
sequence* Gex_ProcessOptionStatement::sqlHostVarList() { return &tablesUsed; }

Gex_SemicolonStatement::Gex_SemicolonStatement(std::uint32_t tree, ABoolean noSourceComment)
    : Gex_Statement(tree, noSourceComment, SemicolonTreeView(image(), tree).line(),
                    SemicolonTreeView(image(), tree).line()) {}

namespace {
// The node gives no start line of its own to the constructor, so the target's line is used. This
// runs before targetName is read and therefore decides what a missing target means: an error here,
// where getTokenName alone would return an empty name.
std::uint32_t branchTargetLine(std::uint32_t tree) {
    const CallerMemory& memory = image();
    const std::uint32_t target = UncondBranchTreeView(memory, tree).target();
    if (target == 0 || TreeNodeView(memory, target).kind() != kTokenTree)
        internalError(module, __LINE__, "getTokenName wasn't passed a TOKEN_TREE");
    return TokenView(memory, target).line();
}
}  // namespace

Gex_UncondBranchStatement::Gex_UncondBranchStatement(std::uint32_t tree, ABoolean noSourceComment)
    : Gex_Statement(tree, noSourceComment, branchTargetLine(tree), UncondBranchTreeView(image(), tree).endLine()),
      targetName(getTokenName(image(), UncondBranchTreeView(image(), tree).target())) {}

Gex_SetStatement::Gex_SetStatement(std::uint32_t tree, ABoolean noSourceComment)
    : Gex_Statement(tree, noSourceComment, SetTreeView(image(), tree).startLine(), SetTreeView(image(), tree).endLine()) {
    operand.reader(SetTreeView(image(), tree).operand());
    readStateWords(SetTreeView(image(), tree).states());
}

// Only the application goes through transferTarget and loses its quotes; the record name is the
// token's text as it stands. The mere presence of an option node sets nonGexTarget, and its text
// is not looked at.
Gex_DxfrStatement::Gex_DxfrStatement(std::uint32_t tree, ABoolean noSourceComment)
    : Gex_Statement(tree, noSourceComment, DxfrTreeView(image(), tree).startLine(), DxfrTreeView(image(), tree).endLine()),
      applName(transferTarget(DxfrTreeView(image(), tree).application())),
      recordName(getTokenName(image(), DxfrTreeView(image(), tree).record())),
      nonGexTarget(DxfrTreeView(image(), tree).option() != 0) {}

// Record and map may be absent: address 0 makes getTokenName return an empty string, so an empty
// recordName or mapName stands for an operand that was not given.
Gex_XferStatement::Gex_XferStatement(std::uint32_t tree, ABoolean noSourceComment)
    : Gex_Statement(tree, noSourceComment, XferTreeView(image(), tree).startLine(), XferTreeView(image(), tree).endLine()),
      transName(transferTarget(XferTreeView(image(), tree).transaction())),
      recordName(getTokenName(image(), XferTreeView(image(), tree).record())),
      mapName(getTokenName(image(), XferTreeView(image(), tree).map())),
      nonGexTarget(XferTreeView(image(), tree).option() != 0) {}

Gex_RewrittenStatement::Gex_RewrittenStatement(std::uint32_t tree, ABoolean noSourceComment, std::uint32_t start,
                                               std::uint32_t end)
    : Gex_Statement(tree, noSourceComment, start, end) {}

Gex_RewrittenStatement::~Gex_RewrittenStatement() = default;

Gex_MoveStatement::Gex_MoveStatement(std::uint32_t tree, ABoolean noSourceComment)
    : Gex_RewrittenStatement(tree, noSourceComment, MoveTreeView(image(), tree).startLine(),
                             MoveTreeView(image(), tree).endLine()) {}

Gex_MoveStatement::~Gex_MoveStatement() = default;

// Common base of FIND, RETR and TEST. The lines come in as arguments because each of the three
// reads them through a view of its own.
Gex_RewrittenToIfStatement::Gex_RewrittenToIfStatement(std::uint32_t tree, ABoolean noSourceComment,
                                                       std::uint32_t start, std::uint32_t end)
    : Gex_RewrittenStatement(tree, noSourceComment, start, end) {}

Gex_RewrittenToIfStatement::~Gex_RewrittenToIfStatement() = default;

// Only the lines are taken from the node here. The operands stay in the tree and are reached
// through the `tree` address that the base keeps, so that node must stay readable after
// construction.
Gex_FindStatement::Gex_FindStatement(std::uint32_t tree, ABoolean noSourceComment)
    : Gex_RewrittenToIfStatement(tree, noSourceComment, FindTreeView(image(), tree).startLine(),
                                 FindTreeView(image(), tree).endLine()) {}

Gex_RetrStatement::Gex_RetrStatement(std::uint32_t tree, ABoolean noSourceComment)
    : Gex_RewrittenToIfStatement(tree, noSourceComment, RetrTreeView(image(), tree).startLine(),
                                 RetrTreeView(image(), tree).endLine()) {}

Gex_TestStatement::Gex_TestStatement(std::uint32_t tree, ABoolean noSourceComment)
    : Gex_RewrittenToIfStatement(tree, noSourceComment, TestTreeView(image(), tree).startLine(),
                                 TestTreeView(image(), tree).endLine()) {}
