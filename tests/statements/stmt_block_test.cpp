#include "statements/stmt_block.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/application.h"
#include "model/qyz_words.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "statements/condition_statements.h"
#include "statements/flow_statements.h"
#include "statements/statement.h"
#include "statements/stmt_tree.h"
#include "tests/support/statement_nodes.h"
#include "tests/support/writer_run.h"
#include "tests/support/written_lines.h"

namespace {
// A block as a main process, process or statement group builds it; a process with an I/O
// option other than EXECUTE has the line of its process option statement.
class TestBlock : public Gex_StmtBlock {
public:
    // A text is present when its address is not 0, and 1000 then goes to the base in front of it,
    // otherwise 0. An empty text therefore still counts as a text, since it has an address: it
    // gives a main process one line, where no text gives none.
    TestBlock(std::uint32_t list, std::uint32_t text, std::uint32_t afterText, Enum_StmtBlock kind,
              bool optionLine = false)
        : Gex_StmtBlock(list, text ? 1000 : 0, text, afterText ? 1000 : 0, afterText, kind), optionLine_(optionLine) {}
    const AString& genName() const override { return name_; }
    const AString& gexName() const override { return name_; }

protected:
    // The base class cannot reach this override while its own constructor runs, and optionLine_ is
    // not yet set then. The answer holds only once the block is complete, as it is when
    // fixLineNumbers() is called.
    bool hasProcessOptionLine() const override { return optionLine_; }

private:
    // The name shows up in generated code, as in GO TO QYZ-BLOCK-X.
    AString name_ = "BLOCK";
    bool optionLine_;
};

class StatementBlocks : public ::testing::Test, protected WriterRun {
protected:
    StatementBlocks() : WriterRun(kInstalledResources) {}

    // The comment level has to be in the record before useControl() takes the options from it.
    void start(unsigned commentLevel = 3) {
        record_ = addControl();
        builder().set(record_, "commentLvl", commentLevel);
        useControl(record_);
    }
    std::uint32_t text(const std::string& chars) { return builder().image.addText(chars); }
    // The block, read from the image as it stands now.
    std::unique_ptr<TestBlock> block(std::uint32_t list, std::uint32_t text, std::uint32_t afterText,
                                     Enum_StmtBlock kind, bool optionLine = false) {
        // The callers' arguments, including any text() or list() calls, have been evaluated by
        // now, so the image holds everything the constructor is about to read.
        useImage();
        return std::make_unique<TestBlock>(list, text, afterText, kind, optionLine);
    }
    // Gives two numbers for each statement, start and end, so {4, 4, 12, 12} means two statements
    // of one line each. Statements nested in an IF or WHILE are not visited; the tests pass those
    // inner trees separately. The name hides WriterRun::lines(), which is why the generated lines
    // are read with the qualified name.
    static std::vector<std::uint32_t> lines(const Gex_StmtTree& tree) {
        std::vector<std::uint32_t> found;
        for (const Gex_Statement* statement : objects<Gex_Statement>(tree.statements)) {
            found.push_back(statement->startLine);
            found.push_back(statement->endLine);
        }
        return found;
    }

    StatementNodes nodes_{builder().image};
    std::uint32_t record_ = 0;
};
}  // namespace

TEST_F(StatementBlocks, ABlockCountsTheLinesOfItsTextsAndItsProcessOptionLine) {
    struct Case {
        const char* what;
        const char* text;       // nullptr: no text
        const char* afterText;  // nullptr: no after-text
        Enum_StmtBlock kind;
        bool optionLine;
        std::uint32_t lines;
    };
    // CR LF is one line break and a final CR opens another line, so \"A\\r\\nB\\r\" has three
    // lines: A, B and an empty one. In the last case the text gives 2 lines, the option statement
    // 1 and the after-text 1, together 4. Without any text the count depends on the kind: 0 for a
    // main process, 1 for a statement group or an EXECUTE process, 3 for a process with an option
    // line.
    const Case cases[] = {
        {"EXECUTE process without texts", nullptr, nullptr, BlockProcess, false, 1},
        {"process with an I/O option, without texts", nullptr, nullptr, BlockProcess, true, 3},
        {"main process without text", nullptr, nullptr, BlockMainProcess, false, 0},
        {"statement group without text", nullptr, nullptr, BlockStmtGroup, false, 1},
        {"CR LF and a final CR", "A\r\nB\r", nullptr, BlockStmtGroup, false, 3},
        {"an empty text", "", nullptr, BlockMainProcess, false, 1},
        {"text, option line and after-text", "A;\rB;", "C;", BlockProcess, true, 4},
    };
    for (const Case& c : cases) {
        start();
        auto made = block(0, c.text ? text(c.text) : 0, c.afterText ? text(c.afterText) : 0, c.kind, c.optionLine);
        made->fixLineNumbers();
        EXPECT_EQ(made->lastLineNumber, c.lines) << c.what;
        // Without a new run the next block would be numbered on from this one, and its last line
        // would no longer equal its own count.
        nextRun();
    }
}

TEST_F(StatementBlocks, BlocksRunOnFromEachOtherAndTheirStatementsGetProgramLines) {
    start();
    auto first = block(nodes_.list({nodes_.emptyStatement(1)}), text("A;\rB;"), 0, BlockStmtGroup);
    auto second = block(nodes_.list({nodes_.emptyStatement(2), nodes_.emptyStatement(10)}),
                        text("1\r2\r3\r4\r5\r6\r7\r8\r9\r10"), 0, BlockStmtGroup);
    // Blocks have to be numbered in program order, since each one starts where the one before it
    // stopped.
    first->fixLineNumbers();
    second->fixLineNumbers();

    EXPECT_EQ(lines(*first->stmtTree), (std::vector<std::uint32_t>{1, 1}));
    EXPECT_EQ(first->lastLineNumber, 2u);
    EXPECT_EQ(lines(*second->stmtTree), (std::vector<std::uint32_t>{4, 4, 12, 12}));
    EXPECT_EQ(second->lastLineNumber, 12u);

    // Numbered again from line 1 (a second application of the run), the lines come out the same.
    Gex_StmtBlock::stmtOffset = 0;
    // Numbering must start from the lines in the source and not from the result of the pass
    // before. If the offset of 2 were added to the numbers already there, the second block would
    // come out as 6 and 14 instead of 4 and 12.
    first->fixLineNumbers();
    second->fixLineNumbers();
    EXPECT_EQ(lines(*second->stmtTree), (std::vector<std::uint32_t>{4, 4, 12, 12}));
}

TEST_F(StatementBlocks, NestedListsAndTheElseAndEndLinesAreNumberedWithTheIf) {
    start();
    const std::uint32_t thenList = nodes_.list({nodes_.emptyStatement(2)});
    const std::uint32_t elseList = nodes_.list({nodes_.emptyStatement(4)});
    // IF: condition, THEN, ELSE, start 1, end 1, +24 unread, ELSE line 3, END line 5.
    const std::uint32_t ifTree = nodes_.node(kIfTree, {0, thenList, elseList, 1, 1, 0, 3, 5});
    const std::uint32_t whileTree = nodes_.node(kWhileTree, {0, nodes_.list({nodes_.emptyStatement(7)}), 6, 6, 8});
    auto made = block(nodes_.list({ifTree, whileTree}), text("1\r2\r3\r4\r5\r6\r7\r8"), 0, BlockStmtGroup);
    // The offset is set by hand to stand for 100 lines of earlier blocks. Every source line then
    // moves by 100, in nested lists and in the ELSE and END lines too: ELSE on 3 becomes 103, END
    // on 5 becomes 105.
    Gex_StmtBlock::stmtOffset = 100;
    made->fixLineNumbers();

    // A cast to a reference throws when the statement is of another class, so a wrongly built tree
    // fails the test here.
    auto& ifStatement = dynamic_cast<Gex_IfStatement&>(*objectOf<Gex_Statement>(made->stmtTree->statements.first));
    EXPECT_EQ(ifStatement.startLine, 101u);
    EXPECT_EQ(ifStatement.elseLine, 103u);
    EXPECT_EQ(ifStatement.endIfLine, 105u);
    EXPECT_EQ(lines(ifStatement.thenTree), (std::vector<std::uint32_t>{102, 102}));
    EXPECT_EQ(lines(ifStatement.elseTree), (std::vector<std::uint32_t>{104, 104}));
    // Only statements directly in the block's own list are top level; the one inside THEN is not.
    EXPECT_FALSE(objectOf<Gex_Statement>(ifStatement.thenTree.statements.first)->topLevel);
    EXPECT_TRUE(ifStatement.topLevel);

    auto& whileStatement =
        dynamic_cast<Gex_WhileStatement&>(*objectOf<Gex_Statement>(made->stmtTree->statements.last));
    EXPECT_EQ(whileStatement.endWhileLine, 108u);
    EXPECT_EQ(lines(whileStatement.thenTree), (std::vector<std::uint32_t>{107, 107}));
    // The mark belongs to the last statement of the list, here the WHILE, and the IF before it
    // must not have it.
    EXPECT_TRUE(whileStatement.lastInList);
    EXPECT_FALSE(ifStatement.lastInList);
}

TEST_F(StatementBlocks, TheStartLineOfAnAssignmentIsItsTargetsNameToken) {
    start();
    const std::uint32_t plain = nodes_.token("TOTAL", 4);
    const std::uint32_t qualified = nodes_.node(kDotTree, {nodes_.token("REC", 5), nodes_.token("ITEM", 9)});
    const std::uint32_t subscripted =
        nodes_.node(kSubscriptTree, {nodes_.node(kDotTree, {nodes_.token("REC", 6), nodes_.token("ITEM", 9)}),
                                     nodes_.token("IDX", 9)});
    std::vector<std::uint32_t> assignments;
    for (std::uint32_t target : {plain, qualified, subscripted})
        assignments.push_back(nodes_.node(kAssignTree, {target, nodes_.token("1", 0, TokenView::kNumber), 0, 0, 0, 7},
                                          AssignTreeView::kSize));
    auto made = block(nodes_.list(assignments), text("1\r2\r3\r4\r5\r6\r7"), 0, BlockStmtGroup);
    made->fixLineNumbers();
    // Pairs of start and end: the starts 4, 5 and 6 come from TOTAL and the two REC tokens, the 7
    // from the last word of each assignment.
    EXPECT_EQ(lines(*made->stmtTree), (std::vector<std::uint32_t>{4, 7, 5, 7, 6, 7}));
}

TEST_F(StatementBlocks, AListHoldingANodeThatIsNoStatementEndsTheRun) {
    start();
    // The valid statement comes first, so the constructor has already begun its list when it meets
    // the token and throws.
    const std::uint32_t list = nodes_.list({nodes_.emptyStatement(1), nodes_.token("A")});
    EXPECT_THROW(block(list, 0, 0, BlockStmtGroup), CndSevereError);
    const std::string message = messages().raw();
    EXPECT_NE(message.find("ZQN0062S"), std::string::npos) << message;
    EXPECT_NE(message.find("ZQNPSSTM"), std::string::npos) << message;
    EXPECT_NE(message.find("Invalid tree in Gex_StmtTree::Gex_StmtTree"), std::string::npos) << message;
    // A block whose constructor throws must not stay in the list of all blocks, where its entry
    // would lead to an object that never came to exist.
    EXPECT_EQ(Gex_StmtBlock::list_pAll.count, 0);
}

TEST_F(StatementBlocks, TheProcessOptionStatementsTablesAreTheBlocksHostVariableList) {
    start();
    const std::uint32_t option = nodes_.node(kProcessOptionTree, {3});
    auto made = block(nodes_.list({nodes_.emptyStatement(1), option}), 0, 0, BlockProcess, true);
    auto* statement = dynamic_cast<Gex_ProcessOptionStatement*>(objectOf<Gex_Statement>(made->stmtTree->statements.last));
    // An assertion that stops the test, because the next line dereferences the pointer.
    ASSERT_NE(statement, nullptr);
    // The addresses are compared: the block hands out the list owned by the option statement, not
    // a copy, so the pointer is good only as long as the block's tree is.
    EXPECT_EQ(made->sqlHostVarList(), &statement->tablesUsed);

    auto without = block(nodes_.list({nodes_.emptyStatement(1)}), 0, 0, BlockStmtGroup);
    EXPECT_EQ(without->sqlHostVarList(), nullptr);
}

TEST_F(StatementBlocks, AListWithoutAStatementOtherThanEmptyOnesWritesContinue) {
    start();
    struct Case {
        const char* what;
        std::uint32_t list;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"no list", 0, {"           CONTINUE"}},
        {"empty statements only", nodes_.list({nodes_.emptyStatement(1), nodes_.emptyStatement(2)}),
         {"           CONTINUE"}},
        // A list with a statement writes the statement and no CONTINUE.
        {"a statement", nodes_.list({nodes_.node(kUncondBranchTree, {nodes_.token("QYZRTN", 1), 1})}),
         {"           GO TO QYZ-BLOCK-X"}},
    };
    new Gex_QyzWord(AString("QYZRTN"), TypeNoStorage, 0, 0);  // deleted with the class list
    for (const Case& c : cases) {
        auto made = block(c.list, 0, 0, BlockStmtGroup);
        Gex_Appl& appl = *new Gex_Appl(AString("PAYROLL"));  // deleted with the class list
        // References are resolved before generating, so that the branch to QYZRTN can find the
        // word registered above; it is then written as a GO TO to the exit of the block.
        made->stmtTree->resolveReferences(appl, nullptr);
        // Opened anew for each case, so that the lines read back are those of this case alone.
        open("PAY01");
        made->stmtTree->generateStatements(appl, nullptr, made.get());
        EXPECT_EQ(WriterRun::lines(), c.lines) << c.what;
    }
}

TEST_F(StatementBlocks, ANewBlockDumpsItsTreesAtTraceLevelSix) {
    start();
    const std::string path = out() / "blocks.trc";
    // The Module is a temporary and is gone at the end of this statement, but the trace it started
    // stays on for the block built next.
    Module("ZQNTSBLK", "T1", kOtherUnits).start(AString(path), 6);
    auto made = block(nodes_.list({nodes_.emptyStatement(1), nodes_.node(kPerformTree, {nodes_.token("P1", 2), 2, 2})}),
                      0, 0, BlockStmtGroup);
    const std::vector<std::string> lines = linesOf(traceText(path));

    const std::vector<std::string> wanted = {
        "",
        "<PSBLK-A3>WBT Trees from Gex_StmtBlock:",
        "<PSSTM-H3>  List of trees:",
        "<PSSTM-H3>    SEMICOLON STATEMENT TREE 1",
        "<PSSTM-H3>    PERFORM TREE",
        "<PSSTM-H3>      P1",
        "",
    };
    // The wanted lines must follow each other without a gap, including the blank line before and
    // after the dump. The entry and exit lines of the constructor are looked for separately,
    // anywhere in the trace.
    auto at = std::search(lines.begin(), lines.end(), wanted.begin(), wanted.end());
    EXPECT_NE(at, lines.end()) << traceText(path);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "<PSSTM-H3>Inside  Gex_StmtTree::Gex_StmtTree"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "<PSSTM-H3>Leaving Gex_StmtTree::Gex_StmtTree"), lines.end());
}

TEST_F(StatementBlocks, ABlockWritesTheSourceLinesItsStatementsLeftUpToItsLastLine) {
    // Level 4 copies the source into the program as numbered comment lines and level 3 does not;
    // the CONTINUE of the empty lists is written at both.
    for (unsigned commentLevel : {3u, 4u}) {
        start(commentLevel);
        auto first = block(0, text("MOVE A TO B;\r\nMOVE C TO D;"), 0, BlockStmtGroup);
        auto second = block(0, text("EZECLOS;"), 0, BlockStmtGroup);
        first->fixLineNumbers();
        second->fixLineNumbers();
        Gex_Appl& appl = *new Gex_Appl(AString("PAYROLL"));  // deleted with the class list
        open("PAY01");
        first->stmtTree->generate(appl, nullptr, first.get());
        second->stmtTree->generate(appl, nullptr, second.get());

        std::vector<std::string> wanted = {"           CONTINUE"};
        if (commentLevel == 4) {
            wanted.push_back("000001* MOVE A TO B;");
            wanted.push_back("000002* MOVE C TO D;");
        }
        wanted.push_back("           CONTINUE");
        if (commentLevel == 4) wanted.push_back("000003* EZECLOS;");
        EXPECT_EQ(WriterRun::lines(), wanted) << "comment level " << commentLevel;
        // The counter moves only when source lines are really written, so at level 3 it stays 0
        // although the blocks have three lines.
        EXPECT_EQ(Gex_Statement::lastWrittenLineNumber, commentLevel == 4 ? 3u : 0u);
        nextRun();
    }
}
