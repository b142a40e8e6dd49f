// FIND, RETR and TEST, defined in a definition file and analysed by a GenAppl task: the IF each
// is rewritten into (read back through the views), the rewrite trace, the lines FIND and TEST
// write through their IF, and the severe errors of a table or column that is not there.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/application.h"
#include "model/processes.h"
#include "platform/caller_memory.h"
#include "services/code_generator.h"
#include "services/module.h"
#include "statements/condition_label.h"
#include "statements/statement.h"
#include "statements/condition_statements.h"
#include "statements/rewritten_statements.h"
#include "statements/stmt_tree.h"
#include "statements/tree_views.h"
#include "tests/statements/condition_fixture.h"
#include "tests/statements/process_block_run.h"
#include "tests/support/code_columns.h"
#include "tests/support/writer_run.h"
#include "tests/support/written_lines.h"
#include "tests/support/test_paths.h"

namespace {
// The table STATES (CODE, then STNAME), the working storage of PAYROLL, and two processes to
// branch to.
const char* kCommonMembers = R"(
  {"record": {"name": "PAYWS", "recordType": "WORKSTOR", "items": [
    {"name": "K", "level": 3, "bytes": 2, "dataType": "CHA"},
    {"name": "ST", "level": 3, "bytes": 20, "dataType": "CHA"},
    {"name": "CNT", "level": 3, "bytes": 3, "dataType": "NUM"}]}},
  {"table": {"name": "STATES", "tableType": "MATCHVALID", "usedByAppl": true,
    "columns": [{"name": "CODE", "level": 3, "bytes": 2, "dataType": "CHA"},
                {"name": "STNAME", "level": 3, "bytes": 20, "dataType": "CHA"}],
    "rows": [["AL", "Alabama"], ["AK", "Alaska"]]}},
  {"table": {"name": "ONECOL", "tableType": "MATCHVALID", "usedByAppl": true,
    "columns": [{"name": "CODE", "level": 3, "bytes": 2, "dataType": "CHA"}], "rows": [["AL"]]}},
  {"process": {"name": "P1", "procOption": "EXECUTE", "text": "", "statements": []}},
  {"process": {"name": "P2", "procOption": "EXECUTE", "text": "", "statements": []}},
  {"application": {"name": "PAYROLL", "appType": "MAINBATCH", "workStorName": "PAYWS",
    "mainProcesses": [{"name": "THISPROC"}],
    "additionalMembers": [{"kind": "TABLE", "name": "STATES"}, {"kind": "TABLE", "name": "ONECOL"}]}})";

// THISPROC with its text (line ends written as JSON escapes) and statements.
std::string members(const std::string& text, const std::string& statements) {
    return R"([{"process": {"name": "THISPROC", "procOption": "EXECUTE", "text": ")" + text +
           R"(", "statements": [)" + statements + "]}}," + kCommonMembers + "]";
}

class RewrittenToIf : public ::testing::Test, protected WriterRun {
protected:
    RewrittenToIf() : WriterRun(kInstalledResources) {}

    // Defines the members and analyses PAYROLL; with `traceFile` the analysis traces at level 6.
    void run(const std::string& definedMembers, const std::string& commentLevel = "MINIMUM",
             const std::string& traceFile = std::string()) {
        runTasks(R"({"tasks": [{"control": {"targSys": "HXABATCH", "language": "ENU", "genOut": ")" + out().path() +
                     R"(", "mbrName": "RUN", "commentLvl": ")" + commentLevel + R"(", "reservedWordsFileName": ")" +
                     ZQN_TEST_FIXTURES + R"(/ZQNRES.WRD", "symbolicParameters": [{"name": "QYZENV", "value": "HXABATCH"}]}},)" +
                     R"( {"define": {"members": )" + definedMembers + R"(}}, {"genAppl": "PAYROLL"}]})",
                 nullptr, [&](Task&) {
                     if (!traceFile.empty() && !Module::tracing(6))
                         Module("ZQNTSRWR", "T1", kOtherUnits).start(AString(traceFile), 6);
                 });
    }
    // THISPROC's statements in order.
    std::vector<Gex_Statement*> statements() {
        std::vector<Gex_Statement*> found;
        if (Gex_Process* process = Gex_Process::find("THISPROC"))
            for (Gex_Statement* statement : objects<Gex_Statement>(process->stmtTree->statements))
                found.push_back(statement);
        return found;
    }
    // The lines THISPROC's block writes after the analysis.
    std::vector<std::string> generated() {
        Gex_Label::nextLabel = 1;
        return processBlockLines(*this);
    }
};

// The IF a rewrite built, written out from its nodes: "IF condition THEN list ELSE list", a
// statement list as its statements joined by "; ", a branch as "GO target", an assignment as
// "target = source" with " (move)" for the move form, a qualified name with ".", a subscript in
// parentheses.
std::string render(const CallerMemory& memory, std::uint32_t tree) {
    if (tree == 0) return "<none>";
    switch (TreeNodeView(memory, tree).kind()) {
    case kTokenTree:
        return TokenView(memory, tree).text().str();
    case kDotTree: {
        const DotTreeView dot(memory, tree);
        return render(memory, dot.qualifier()) + "." + render(memory, dot.name());
    }
    case kSubscriptTree: {
        const SubscriptTreeView subscript(memory, tree);
        return render(memory, subscript.name()) + "(" + render(memory, subscript.subscript()) + ")";
    }
    case kConditionTree: {
        const ConditionTreeView condition(memory, tree);
        return render(memory, condition.left()) + " " + render(memory, condition.op()) + " " +
               render(memory, condition.right());
    }
    case kUncondBranchTree:
        return "GO " + render(memory, UncondBranchTreeView(memory, tree).target());
    case kAssignTree: {
        const AssignTreeView assign(memory, tree);
        return render(memory, assign.target()) + " = " + render(memory, assign.source()) +
               (assign.isMoveForm() ? " (move)" : "");
    }
    case kTreeListCell: {
        std::string list;
        for (std::uint32_t cell = tree; cell != 0; cell = TreeListCellView(memory, cell).next())
            list += (list.empty() ? "" : "; ") + render(memory, TreeListCellView(memory, cell).tree());
        return list;
    }
    case kIfTree: {
        const IfTreeView ifs(memory, tree);
        std::string text = "IF " + render(memory, ifs.condition());
        if (ifs.thenList() != 0) text += " THEN " + render(memory, ifs.thenList());
        if (ifs.elseList() != 0) text += " ELSE " + render(memory, ifs.elseList());
        return text;
    }
    default:
        return "<kind " + std::to_string(TreeNodeView(memory, tree).kind()) + ">";
    }
}

// A source comment line: the number in columns 1 to 6, the asterisk in 7, the text from 9.
std::string source(const std::string& number, const std::string& text) { return number + "* " + text; }
// The paragraph of a condition label that something jumped to.
Lines paragraph(unsigned label) {
    return {verb("CONTINUE."), at(8, "QYZCONDLBL-" + std::to_string(label) + ".")};
}
// The closing of a label-form condition: GO TO the true label, END-IF, GO TO the false label.
Lines jumps(unsigned whenTrue, unsigned whenFalse) {
    return {at(14, "GO TO QYZCONDLBL-" + std::to_string(whenTrue)), verb("END-IF"),
            verb("GO TO QYZCONDLBL-" + std::to_string(whenFalse))};
}
}  // namespace

TEST_F(RewrittenToIf, EachStatementBecomesTheIfItStandsFor) {
    struct Case { const char* statement; const char* rewrite; };
    const Case cases[] = {
        // A FIND without a column searches the table's first column.
        {R"({"find": {"value": "K", "table": "STATES", "ifTrue": "P1", "ifFalse": "P2", "line": 1}})",
         "IF K IN STATES.CODE THEN GO P1 ELSE GO P2"},
        {R"({"find": {"value": "K", "table": "STATES", "column": "STNAME", "ifTrue": "P1", "line": 1}})",
         "IF K IN STATES.STNAME THEN GO P1"},
        {R"({"find": {"value": "K", "table": "STATES", "ifFalse": "P2", "line": 1}})",
         "IF K IN STATES.CODE ELSE GO P2"},
        // A RETR without columns searches the first column and returns the second of the row
        // the search leaves in QYZTST.
        {R"({"retr": {"value": "K", "table": "STATES", "target": "ST", "line": 1}})",
         "IF K IN STATES.CODE THEN ST = STATES.STNAME(QYZTST) (move)"},
        {R"({"retr": {"value": "ST", "table": "STATES", "searchColumn": "STNAME", "target": "K",
                      "resultColumn": "CODE", "line": 1}})",
         "IF ST IN STATES.STNAME THEN K = STATES.CODE(QYZTST) (move)"},
        {R"({"test": {"operand": "CNT", "keyword": "NUMERIC", "ifTrue": "P1", "ifFalse": "P2", "line": 1}})",
         "IF CNT IS NUMERIC THEN GO P1 ELSE GO P2"},
        {R"({"test": {"operand": "CNT", "keyword": "NUMERIC", "ifTrue": "P1", "line": 1}})",
         "IF CNT IS NUMERIC THEN GO P1"},
        // Without a true target the test is turned round and branches to the false target.
        {R"({"test": {"operand": "CNT", "keyword": "NUMERIC", "ifFalse": "P2", "line": 1}})",
         "IF CNT NOT NUMERIC THEN GO P2"},
        {R"({"test": {"operand": "CNT", "keyword": "NUMERIC", "line": 1}})", "IF CNT NOT NUMERIC"},
    };
    for (const Case& c : cases) {
        run(members("", c.statement));
        ASSERT_FALSE(severeEnd()) << c.statement << messages().raw();
        const std::vector<Gex_Statement*> made = statements();
        ASSERT_EQ(made.size(), 1u) << c.statement;
        auto* rewritten = dynamic_cast<Gex_RewrittenToIfStatement*>(made[0]);
        ASSERT_NE(rewritten, nullptr) << c.statement;
        ASSERT_TRUE(rewritten->isRewritten) << c.statement;
        ASSERT_NE(rewritten->ifStatement, nullptr) << c.statement;
        EXPECT_EQ(render(*CallerMemory::current(), rewritten->ifTree), c.rewrite) << c.statement;
        EXPECT_EQ(rewritten->ifStatement->tree, rewritten->ifTree) << c.statement;
    }
}

TEST_F(RewrittenToIf, TheIfIsOfTheSystemsOwnNodesOverTheCallersOperandsWithLinesZeroAndNoComments) {
    run(members("\\r\\rRETR K STATES ST;", R"({"retr": {"value": "K", "table": "STATES", "target": "ST", "line": 3}})"));
    ASSERT_FALSE(severeEnd()) << messages().raw();
    const CallerMemory& memory = *CallerMemory::current();
    auto* retr = dynamic_cast<Gex_RetrStatement*>(statements().at(0));
    ASSERT_NE(retr, nullptr);
    ASSERT_NE(retr->ifStatement, nullptr);
    const RetrTreeView callers(memory, retr->tree);
    const IfTreeView ifs(memory, retr->ifTree);
    const ConditionTreeView in(memory, ifs.condition());
    const DotTreeView searched(memory, in.right());
    const AssignTreeView move(memory, TreeListCellView(memory, ifs.thenList()).tree());
    const SubscriptTreeView row(memory, move.source());
    const DotTreeView result(memory, row.name());
    // Every node the rewrite built is a record of the system's own; the operands it names are
    // the caller's nodes themselves.
    for (std::uint32_t built : {ifs.address(), in.address(), in.op(), searched.address(), searched.name(),
                                ifs.thenList(), move.address(), row.address(), row.subscript(), result.address(),
                                result.name()})
        EXPECT_TRUE(CallerMemory::isOwn(built)) << built;
    EXPECT_FALSE(CallerMemory::isOwn(retr->tree));
    EXPECT_EQ(in.left(), callers.searchValue());
    EXPECT_EQ(searched.qualifier(), callers.table());
    EXPECT_EQ(result.qualifier(), callers.table());
    EXPECT_EQ(move.target(), callers.targetItem());
    // The defaulted columns were made beside the caller's node, which still names none.
    EXPECT_EQ(callers.searchColumn(), 0u);
    EXPECT_EQ(callers.resultColumn(), 0u);
    // The made tokens: a name token of line 0 whose special-word mark follows its text.
    EXPECT_EQ(TokenView(memory, row.subscript()).line(), 0u);
    EXPECT_TRUE(TokenView(memory, row.subscript()).isSpecialWord());
    EXPECT_FALSE(TokenView(memory, searched.name()).isSpecialWord());
    // The IF node carries no lines and the IF keeps them 0 after the numbering; the RETR keeps
    // its own program-wide lines (THISPROC is the first block numbered).
    for (std::uint32_t line : {ifs.startLine(), ifs.endLine(), ifs.elseLine(), ifs.endKeywordLine()}) EXPECT_EQ(line, 0u);
    const Gex_IfStatement& replacing = *retr->ifStatement;
    EXPECT_EQ(replacing.startLine, 0u);
    EXPECT_EQ(replacing.endLine, 0u);
    EXPECT_EQ(replacing.elseLine, 0u);
    EXPECT_EQ(replacing.endIfLine, 0u);
    EXPECT_EQ(retr->startLine, 3u);
    EXPECT_EQ(retr->endLine, 3u);
    // Neither the IF nor the statement nested in it writes source comments.
    EXPECT_TRUE(replacing.noSourceComment);
    for (Gex_Statement* nested : objects<Gex_Statement>(replacing.thenTree.statements))
        EXPECT_TRUE(nested->noSourceComment);
    EXPECT_FALSE(retr->noSourceComment);
}

TEST_F(RewrittenToIf, ASecondPhaseOneUsesTheIfMadeInTheFirst) {
    run(members("", R"({"find": {"value": "K", "table": "STATES", "ifTrue": "P1", "line": 1}})"));
    ASSERT_FALSE(severeEnd()) << messages().raw();
    auto* find = dynamic_cast<Gex_FindStatement*>(statements().at(0));
    ASSERT_NE(find, nullptr);
    const std::uint32_t ifTree = find->ifTree;
    const Gex_IfStatement* replacing = find->ifStatement.get();
    const std::uint32_t ownBytes = CallerMemory::current()->ownSize();
    Gex_Appl& appl = *Gex_Appl::find("PAYROLL");
    find->resolveReferences(appl, nullptr);
    EXPECT_EQ(find->ifTree, ifTree);
    EXPECT_EQ(find->ifStatement.get(), replacing);
    EXPECT_EQ(CallerMemory::current()->ownSize(), ownBytes);  // no node was built again
    EXPECT_TRUE(find->ifStatement->conditionResolved);
}

TEST_F(RewrittenToIf, TheRewriteIsTracedAtLevelSixWithBothTrees) {
    const std::string path = out() / "rewrite.trc";
    run(members("", R"({"find": {"value": "K", "table": "STATES", "ifTrue": "P1", "ifFalse": "P2", "line": 1}},
                      {"retr": {"value": "K", "table": "STATES", "target": "ST", "line": 2}},
                      {"test": {"operand": "CNT", "keyword": "NUMERIC", "ifFalse": "P2", "line": 3}})"),
        "MINIMUM", path);
    ASSERT_FALSE(severeEnd()) << messages().raw();
    const std::vector<std::string> lines = linesOf(traceText(path));
    // The rewrite writes its own lines without a prefix; the dumps are the tree dump's lines.
    const std::string d = "<PSSTM-H3>";
    const std::vector<std::vector<std::string>> wanted = {
        {"", "FIND statement ==> IF statement:", " The FIND statement:", d + "    FIND TREE", d + "      K",
         d + "      STATES", d + "      The TREE is NIL.", d + "      TRUE FALSE PROCESS TREE", d + "        P1",
         d + "        P2", "", " The created IF statement:", d + "    IF TREE", d + "      CONDITION TREE",
         d + "        IN", d + "        K", d + "        DOT TREE", d + "          STATES", d + "          CODE",
         d + "      List of trees:", d + "        UNCOND BRANCH TREE", d + "          P1",
         d + "      List of trees:", d + "        UNCOND BRANCH TREE", d + "          P2", ""},
        {"", "RETR statement ==> IF statement:", " The RETR statement:", d + "    RETR TREE", d + "      K",
         d + "      STATES", d + "      The TREE is NIL.", d + "      ST", d + "      The TREE is NIL.", "",
         " The created IF statement:", d + "    IF TREE", d + "      CONDITION TREE", d + "        IN",
         d + "        K", d + "        DOT TREE", d + "          STATES", d + "          CODE",
         d + "      List of trees:", d + "        ASSIGN TREE", d + "          ST", d + "          SUBSCRIPT TREE",
         d + "            DOT TREE", d + "              STATES", d + "              STNAME",
         d + "            QYZTST", d + "      The TREE is NIL.", ""},
        {"", "TEST statement ==> IF statement:", " The TEST statement:", d + "    TEST TREE", d + "      CNT",
         d + "      NUMERIC", d + "      TRUE FALSE PROCESS TREE", d + "        The TREE is NIL.", d + "        P2",
         "", " The created IF statement:", d + "    IF TREE", d + "      CONDITION TREE", d + "        NOT",
         d + "        CNT", d + "        NUMERIC", d + "      List of trees:", d + "        UNCOND BRANCH TREE",
         d + "          P2", d + "      The TREE is NIL.", ""},
    };
    for (const std::vector<std::string>& rewrite : wanted)
        EXPECT_NE(std::search(lines.begin(), lines.end(), rewrite.begin(), rewrite.end()), lines.end())
            << rewrite[1] << "\n" << traceText(path);
}

TEST_F(RewrittenToIf, FindAndTestWriteTheirSourceCommentOnceAndThenTheirIf) {
    run(members("FIND K STATES P1 P2;\\r\\nTEST CNT NUMERIC P1 P2;\\r\\nTEST CNT NUMERIC , P2;\\r\\nTEST CNT NUMERIC;",
                 R"({"find": {"value": "K", "table": "STATES", "ifTrue": "P1", "ifFalse": "P2", "line": 1}},
                    {"test": {"operand": "CNT", "keyword": "NUMERIC", "ifTrue": "P1", "ifFalse": "P2", "line": 2}},
                    {"test": {"operand": "CNT", "keyword": "NUMERIC", "ifFalse": "P2", "line": 3}},
                    {"test": {"operand": "CNT", "keyword": "NUMERIC", "line": 4}})"),
        "STATEMENTS");
    ASSERT_FALSE(severeEnd()) << messages().raw();
    // FIND: the IN search always takes the label form. The table is addressed first, then the
    // search loop over its first column leaves the row in QYZTST; the true branch jumps past the
    // ELSE list to the end label.
    const Lines find =
        Lines{source("000001", "FIND K STATES P1 P2;"), verb("IF NOT QYZTBL-STATES-ACCESSED"),
              at(14, "MOVE 1 TO QYZTBL-INDEX"), at(14, "PERFORM QYZTBL-GET-ADDRESS"), verb("END-IF"),
              verb("MOVE 0 TO QYZWORK-INDEX"), verb("PERFORM WITH TEST BEFORE"),
              at(14, "VARYING QYZTBL-STATES-INDEX FROM 1 BY 1"),
              at(14, "UNTIL QYZTBL-STATES-INDEX > QYZTBL-STATES-COUNT"), at(14, "OR QYZWORK-INDEX > 0"),
              at(14, "IF K OF PAYWS = CODE OF STATES (QYZTBL-STATES-INDEX)"),
              at(16, "SET QYZWORK-INDEX TO QYZTBL-STATES-INDEX"), at(14, "END-IF"), verb("END-PERFORM"),
              verb("MOVE QYZWORK-INDEX TO QYZTST"), verb("IF (QYZTST NOT = ZERO)")} +
        jumps(1, 2) + paragraph(1) + Lines{verb("PERFORM P1"), verb("GO TO QYZCONDLBL-3")} + paragraph(2) +
        Lines{verb("PERFORM P2")} + paragraph(3);
    // TEST: the branches in its lists make it take the label form as well.
    const Lines testBoth = Lines{source("000002", "TEST CNT NUMERIC P1 P2;"), verb("IF (CNT OF PAYWS IS NUMERIC)")} +
                           jumps(4, 5) + paragraph(4) + Lines{verb("PERFORM P1"), verb("GO TO QYZCONDLBL-6")} +
                           paragraph(5) + Lines{verb("PERFORM P2")} + paragraph(6);
    // Without a true target: IF NOT ..., the false target in the THEN list, no ELSE.
    const Lines testFalseOnly =
        Lines{source("000003", "TEST CNT NUMERIC , P2;"), verb("IF NOT (CNT OF PAYWS IS NUMERIC)")} + jumps(7, 8) +
        paragraph(7) + Lines{verb("PERFORM P2")} + paragraph(8);
    // Without targets nothing needs labels: the structured IF with its CONTINUE.
    const Lines testNoTarget = {source("000004", "TEST CNT NUMERIC;"), verb("IF NOT (CNT OF PAYWS IS NUMERIC)"),
                                at(14, "CONTINUE"), verb("END-IF")};
    EXPECT_EQ(generated(), find + testBoth + testFalseOnly + testNoTarget);
}

TEST_F(RewrittenToIf, RetrMovesTheResultColumnOfTheRowFoundIntoItsTarget) {
    run(members("RETR K STATES ST;", R"({"retr": {"value": "K", "table": "STATES", "target": "ST", "line": 1}})"),
        "STATEMENTS");
    ASSERT_FALSE(severeEnd()) << messages().raw();
    const Lines addressing = {verb("IF NOT QYZTBL-STATES-ACCESSED"), at(14, "MOVE 1 TO QYZTBL-INDEX"),
                              at(14, "PERFORM QYZTBL-GET-ADDRESS"), verb("END-IF")};
    // The IF addresses the table for its search, the assignment again for its source column; the
    // assignment stands in the THEN list and writes no source comment of its own.
    const Lines wanted =
        Lines{source("000001", "RETR K STATES ST;")} + addressing +
        Lines{verb("MOVE 0 TO QYZWORK-INDEX"), verb("PERFORM WITH TEST BEFORE"),
              at(14, "VARYING QYZTBL-STATES-INDEX FROM 1 BY 1"),
              at(14, "UNTIL QYZTBL-STATES-INDEX > QYZTBL-STATES-COUNT"), at(14, "OR QYZWORK-INDEX > 0"),
              at(14, "IF K OF PAYWS = CODE OF STATES (QYZTBL-STATES-INDEX)"),
              at(16, "SET QYZWORK-INDEX TO QYZTBL-STATES-INDEX"), at(14, "END-IF"), verb("END-PERFORM"),
              verb("MOVE QYZWORK-INDEX TO QYZTST"), verb("IF (QYZTST NOT = ZERO)")} +
        jumps(1, 2) + paragraph(1) + addressing + Lines{verb("MOVE STNAME OF STATES (QYZTST) TO ST OF PAYWS")} +
        paragraph(2);
    EXPECT_EQ(generated(), wanted);
}

TEST_F(RewrittenToIf, TheRequestsOfTheReplacingIfCarryLineZero) {
    // A NUM value sought in a CHA column is compared through a run-time request, which names
    // the IF's line: 0, not the FIND's line 2.
    run(members("\\r\\nFIND CNT STATES P1;",
                R"({"find": {"value": "CNT", "table": "STATES", "ifTrue": "P1", "line": 2}})"));
    ASSERT_FALSE(severeEnd()) << messages().raw();
    Lines requests;
    for (const std::string& line : generated())
        if (line.find("QYZRTS-PRC-") != std::string::npos) requests.push_back(line);
    EXPECT_EQ(requests, (Lines{at(14, "MOVE \"THISPROC\" TO QYZRTS-PRC-NAME"), at(14, "MOVE 0 TO QYZRTS-PRC-NUM")}));
}

// (A table that is not there is refused by the definition reader.)
TEST_F(RewrittenToIf, AColumnThatIsNotThereEndsTheRun) {
    struct Case { const char* statement; const char* text; };
    const Case cases[] = {
        // The result column defaults to the second, which a table of one column does not have.
        {R"({"retr": {"value": "K", "table": "ONECOL", "target": "ST", "line": 1}})",
         "Column 2 was not found off of pTab_Sym"},
    };
    // The reader refuses such a statement; the analysis's own defence is what this tests.
    taskRun().skipReaderChecks();
    for (const Case& c : cases) {
        run(members("", c.statement));
        EXPECT_TRUE(severeEnd()) << c.statement;
        const std::string raw = messages().raw();
        EXPECT_NE(raw.find("ZQN0062"), std::string::npos) << raw;
        EXPECT_NE(raw.find(c.text), std::string::npos) << c.statement << ": " << raw;
    }
}

TEST_F(RewrittenToIf, AStatementNeverRewrittenHasNoIfAndCannotBeGenerated) {
    run(members("", R"({"test": {"operand": "CNT", "keyword": "NUMERIC", "line": 1}})"));
    ASSERT_FALSE(severeEnd()) << messages().raw();
    const std::uint32_t tree = statements().at(0)->tree;
    auto fresh = std::make_unique<Gex_TestStatement>(tree, false);
    EXPECT_FALSE(fresh->isRewritten);
    EXPECT_EQ(fresh->ifStatement, nullptr);
    EXPECT_FALSE(fresh->requiresLabels());
    // A pass after phase 1 that meets it unrewritten is a fault of the calling order.
    Gex_Process* process = Gex_Process::find("THISPROC");
    EXPECT_THROW(fresh->generate(*Gex_Appl::find("PAYROLL"), process, process), CndSevereError);
    fresh.reset();
}

namespace {
// FIND and TEST nodes laid out by hand, for what the definition reader never writes.
class HandMadeNodes : public condition_test::ConditionRun {};
}  // namespace

TEST_F(HandMadeNodes, AFindOrTestWithoutItsTrueFalseProcessNodeEndsTheRun) {
    struct Case { const char* what; std::uint32_t tree; bool isFind; const char* text; };
    const Case cases[] = {
        {"FIND without the node",
         nodes_.node(kFindTree, {nodes_.token("K"), nodes_.token("STATES"), 0, 0, 1, 0, 1}), true,
         "Invalid TRUE FALSE PROCESS tree in FIND"},
        {"TEST with a TOKEN in its place",
         nodes_.node(kTestTree, {nodes_.token("CNT"), nodes_.token("NUMERIC"), nodes_.token("P1"), 1, 1}), false,
         "Invalid TRUE FALSE PROCESS tree in TEST"},
    };
    start();
    for (const Case& c : cases) {
        std::unique_ptr<Gex_Statement> made;
        if (c.isFind)
            made = std::make_unique<Gex_FindStatement>(c.tree, false);
        else
            made = std::make_unique<Gex_TestStatement>(c.tree, false);
        const std::string raw = severe([&] { made->resolveReferences(appl(), nullptr); });
        // The internal error names the analysis unit and the text.
        EXPECT_NE(raw.find(c.isFind ? "ZQNPSFND" : "ZQNPSTST"), std::string::npos) << c.what << ": " << raw;
        EXPECT_NE(raw.find(c.text), std::string::npos) << c.what << ": " << raw;
    }
}
