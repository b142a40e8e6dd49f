// The walkers over arithmetic and condition trees: the operands they resolve beside the caller's
// trees, the masks the keywords choose, which conditions need the label form, the services the
// comparisons call, the numeric temporaries counted with SPZERO, and the tables a statement uses.
#include "statements/expression_analysis.h"

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/application.h"
#include "model/literals.h"
#include "model/table.h"
#include "model/temporaries.h"
#include "services/condition.h"
#include "services/task_set.h"
#include "statements/resolved_operands.h"
#include "statements/simple_operand.h"
#include "statements/statement_trees.h"
#include "statements/tree_views.h"
#include "tests/support/analysis_stand_ins.h"
#include "tests/support/application_in_writing.h"
#include "tests/support/laid_out_record.h"
#include "tests/support/message_capture.h"
#include "tests/support/run_builder.h"
#include "tests/support/run_context.h"
#include "tests/support/statement_nodes.h"
#include "tests/support/temp_dir.h"
#include "workbench/reader/item_nodes_layout.h"
#include "workbench/reader/table_member_layout.h"

namespace {
// The shape fields are type, length in bytes, integer digits and decimals. TypeNUM here takes one
// byte a digit, so 5 + 2 digits give the length 7. The numeric temporaries below are counted by
// the last two figures, here 5 and 2.
constexpr SymbolShape kNum52{TypeNUM, 7, 5, 2};
constexpr SymbolShape kNum30{TypeNUM, 3, 3, 0};
constexpr SymbolShape kCha4{TypeCHA, 4};

// Each test runs in the same order. It builds its trees in the builder's image, calls start() to
// hand that image to the run, and then defines the symbols the operands are looked up among. Trees
// are plain 32-bit addresses in the image, and an operand is later found by the address of its
// subtree, so two name("A") calls are two separate trees.
class ExpressionAnalysis : public ::testing::Test {
protected:
    // control_ is the last member declared, so builder_ and dir_ already exist when addControl
    // uses them here. Moving control_ above either would call into an object not yet constructed.
    ExpressionAnalysis() : control_(builder_.addControl(dir_.path(), "RUN")) {}

    // Trees, laid out before start().
    std::uint32_t name(const std::string& text) { return nodes_.token(text); }
    // Same token type as name(), with the special-word flag added. The tests of QYZTST need it,
    // since name() builds its token without that flag.
    std::uint32_t special(const std::string& text) {
        return nodes_.token(text, 0, TokenView::kName, TokenView::kSpecialWord);
    }
    std::uint32_t number(const std::string& text) { return nodes_.token(text, 0, TokenView::kNumber); }
    std::uint32_t quoted(const std::string& text) { return nodes_.token(text, 0, TokenView::kQuotedLiteral); }
    // The general form behind the tree helpers below: a kind followed by its words in the order
    // the tree views read them. A word is the address of another node or token, and 0 stands for
    // an absent one.
    std::uint32_t node(std::uint32_t kind, std::initializer_list<std::uint32_t> words) { return nodes_.node(kind, words); }
    std::uint32_t dot(const std::string& qualifier, const std::string& item) {
        return node(kDotTree, {name(qualifier), name(item)});
    }
    std::uint32_t subscripted(std::uint32_t tree, std::uint32_t subscript) { return node(kSubscriptTree, {tree, subscript}); }
    // The inner tree is the third word of a parenthesis node, and the first two are left at 0.
    std::uint32_t paren(std::uint32_t tree) { return node(kParenTree, {0, 0, tree}); }
    // The operator is itself a token and comes before the two operands. IS, NOT and IN are built
    // the same way as = or <, with the keyword or the list as the right operand.
    std::uint32_t compare(const std::string& op, std::uint32_t left, std::uint32_t right) {
        return node(kConditionTree, {name(op), left, right});
    }
    std::uint32_t both(std::uint32_t left, std::uint32_t right) { return node(kBinaryAndTree, {left, right}); }
    std::uint32_t either(std::uint32_t left, std::uint32_t right) { return node(kBinaryOrTree, {left, right}); }
    // A table member whose character columns are defined in place.
    std::uint32_t tableMember(const std::string& table, const std::vector<std::string>& columns) {
        // The member is laid out in the same image as the trees, so this too has to be called
        // before start(). The address returned is that of the head, from which a Gex_Table can be
        // constructed once the run owns the image.
        ImageBuilder& image = builder_.image;
        LaidOutMember member(image, tableMemberLayout());
        LaidOutList nodes(image, tableColumnNodeLayout());
        for (const std::string& column : columns) {
            // Each column gets an item definition of its own, always 4 bytes of CHA. The column
            // node points at it by address and is marked as defined in place.
            LaidOutRecord definition(image, itemDefinitionLayout());
            definition.set("bytes", 4).set("dataType", TypeCHA);
            nodes.add().set("definition", definition.address()).set("level", 3).set("name", column).set("definedHere", 1);
        }
        // The first node's address is taken after the loop, when all columns have been added. The
        // nodes keep the order of the vector, which is what makes "the nth column" meaningful to
        // the caller.
        member.body.set("columns", nodes.first());
        member.body.set("rows", LaidOutRecord(image, tableRowsLayout()).address());
        member.head.set("name", table).set("date", "2024-01-31").set("time", "12.30.00");
        return member.head.address();
    }

    // The image becomes the run's, with or without SPZERO, and an application is being analysed.
    void start(bool spZero = false) {
        // The option is written to the control record before the run takes the builder's image
        // over. A test that runs several cases calls start() again with another value and so
        // overwrites it.
        builder_.set(control_, "useSpZero", spZero ? 1u : 0u);
        run_.control(builder_, control_, messages_);
        taskSet.lastAppl = &application_.make("APPL1");  // its map group is in view
    }

    // The reference stays valid while more symbols are defined, because emplace_back on a deque
    // doesn't move its elements. Tests depend on this: they pass &rec as the owner of later items
    // and compare operand->symbol with addresses taken earlier. A vector would break both.
    StandInSymbol& symbol(Enum_Symbol kind, const char* symbolName, Gex_Symbol* owner = nullptr, SymbolShape shape = {}) {
        return symbols_.emplace_back(kind, symbolName, owner, shape);
    }
    // The messages the action writes; it must end the run.
    std::string severe(const std::function<void()>& action) { return messages_.severe(action); }
    static Gex_Appl& appl() { return applInWriting(); }
    // The current statement's count of numeric temporaries of the shape.
    static std::uint32_t numericTemporaries(std::uint32_t digits, std::uint32_t decimals) {
        // The helper for a shape may not exist, in which case find gives null. That counts as 0
        // temporaries, so a test can ask for a shape no operand has.
        const Gex_TempNumVarsHelper* helper = Gex_TempNumVarsHelper::find(digits, decimals);
        return helper ? helper->perStmtCount : 0;
    }

    // Declared first and so destroyed last, after the application and the run whose operands may
    // point at these symbols.
    std::deque<StandInSymbol> symbols_;
    ApplicationInWriting application_;
    TempDir dir_;
    MessageCapture messages_;
    RunContext run_;
    RunBuilder builder_;
    // Holds a reference to builder_'s image, so it has to stay declared after builder_.
    StatementNodes nodes_{builder_.image};
    std::uint32_t control_;
};

// The messages hold the internal error (message 62) of the statements unit with the text.
bool isInternalError(const std::string& messages, const std::string& text) {
    // All three parts must be there: the message number, the name of the unit that raised it, and
    // the text of the particular failure. Checking the text alone would also accept another unit's
    // error.
    return messages.find("ZQN0062") != std::string::npos && messages.find("ZQNPSSTM") != std::string::npos &&
           messages.find(text) != std::string::npos;
}

// Names come out in list order, so comparing the result with a vector checks the order of first
// use as well as the members.
std::vector<std::string> tableNames(const Gex_Statement& statement) {
    std::vector<std::string> names;
    for (Gex_Table* table : objects<Gex_Table>(statement.tablesUsed)) names.push_back(table->name().str());
    return names;
}

// Common start of the lookup failure message. Tests append the operand's name and the mask in
// decimal, as in "REC failed!  Mask = 321925".
const std::string kFindFailed = "Stmt_SimpleOperand::fixSimpleOperand's find for ";
}  // namespace

// The whole expression is A * (-B) + (-5 - C OF REC / (A(2) rem +1)). It puts a name, a sign over
// a name, a sign over a number, a qualified name and a subscripted name into one walk, so each
// form of operand is checked at the subtree it should be filed under.
TEST_F(ExpressionAnalysis, PhaseOneResolvesArithmeticOperandsBesideTheCallersTree) {
    const std::uint32_t a = name("A");
    const std::uint32_t b = name("B");
    const std::uint32_t negatedB = node(kUnaryMinusTree, {b});
    const std::uint32_t minusFive = node(kUnaryMinusTree, {number("5")});
    const std::uint32_t plusOne = node(kUnaryPlusTree, {number("1")});
    const std::uint32_t qualified = dot("REC", "C");
    // This A is a new token, not the one held in a. Both resolve to the same symbol, yet they are
    // two operands: "A OF REC" for the name and "A OF REC(2)" for the subscript node.
    const std::uint32_t element = subscripted(name("A"), number("2"));
    const std::uint32_t product = node(kBinaryMulTree, {a, paren(negatedB)});
    const std::uint32_t rest = node(kBinaryRemTree, {element, plusOne});
    const std::uint32_t tree =
        node(kBinaryAddTree, {product, node(kBinaryMinusTree, {minusFive, node(kBinaryDivTree, {qualified, rest})})});
    start();
    Gex_Symbol& rec = symbol(SymRecord, "REC");
    Gex_Symbol& itemA = symbol(SymRecordItem, "A", &rec, kNum52);
    Gex_Symbol& itemB = symbol(SymRecordItem, "B", &rec, kNum52);
    Gex_Symbol& itemC = symbol(SymRecordItem, "C", &rec, kNum52);
    const CallerMemory& memory = CallerMemory::currentForWrite();
    // The caller's bytes (address 0 is no address).
    auto callerBytes = [&memory] {
        const std::uint8_t* bytes = memory.span(4, memory.size() - 4, "image");
        return std::vector<std::uint8_t>(bytes, bytes + memory.size() - 4);
    };
    // Taken after start() and before phase 1, so the later comparison covers only what phase 1
    // does to the caller's memory.
    const std::vector<std::uint8_t> before = callerBytes();

    ResolvedOperands resolved;
    for (int pass = 1; pass <= 2; ++pass) {  // a second phase 1 finds the same operands
        // Both passes use the same ResolvedOperands. The second therefore walks a tree whose
        // operands are already filed, and it must neither fail nor change what they resolve to.
        fixArithExpr2(resolved, tree, kDataOrNumberMask, nullptr);
        struct Case {
            const char* what;
            std::uint32_t subtree;
            const Gex_Symbol* symbol;  // null: a literal, named by `text`
            std::string text;          // the operand's COBOL reference
        };
        // The subtree that holds the operand depends on what the sign stands over. For -5 it is
        // the sign node, and the sign becomes part of the literal. For -B it is the name B, and
        // the sign remains an operator.
        const Case cases[] = {
            {"name", a, &itemA, "A OF REC"},
            {"name under a sign", b, &itemB, "B OF REC"},
            {"signed number", minusFive, nullptr, "-5"},
            {"plus-signed number", plusOne, nullptr, "+1"},
            {"qualified name", qualified, &itemC, "C OF REC"},
            {"subscripted name", element, &itemA, "A OF REC(2)"},
        };
        for (const Case& c : cases) {
            const Stmt_SimpleOperand* operand = resolvedOperand(resolved, c.subtree);
            ASSERT_NE(operand, nullptr) << c.what;
            if (c.symbol) {
                EXPECT_EQ(operand->symbol, c.symbol) << c.what;
            } else {
                EXPECT_EQ(operand->symbol->symbolType(), SymLitNumeric) << c.what;
            }
            EXPECT_EQ(operand->genFullName().str(), c.text) << c.what;
        }
        // Operator nodes stand for no operand, and neither does a minus sign over a name. Code
        // generation-style lookups on them must give null rather than a neighbouring operand.
        for (std::uint32_t inner : {tree, product, rest, negatedB})
            EXPECT_EQ(resolvedOperand(resolved, inner), nullptr);
        EXPECT_EQ(resolvedOperand(resolved, UnaryTreeView(memory, minusFive).operand()), nullptr)
            << "the sign and its number are one operand, kept for the sign";
    }
    // The operands are kept beside the trees, so after two passes every byte of the caller's image
    // must be as it was.
    EXPECT_EQ(callerBytes(), before);
    // After restoreTrees the object no longer answers for any subtree it knew, so operands have to
    // be fetched before it is called.
    resolved.restoreTrees();
    EXPECT_EQ(resolvedOperand(resolved, a), nullptr);
    EXPECT_TRUE(messages_.raw().empty()) << messages_.raw();
}

TEST_F(ExpressionAnalysis, ArithmeticTreesThatAreNoExpressionEndTheRun) {
    struct Case {
        const char* what;
        std::uint32_t tree;
        std::string message;
    };
    // The first three fail on the kind of the root node. The last is a valid addition whose second
    // operand exists but is a record, which the mask doesn't admit, so it fails in the lookup and
    // the message shows the mask.
    const Case cases[] = {
        {"a condition", compare("=", name("A"), name("A")), "Invalid arithmetic tree"},
        {"an AND", both(name("A"), name("A")), "Invalid arithmetic tree"},
        {"a statement", node(kIfTree, {0, 0, 0}), "Invalid arithmetic tree"},
        {"a record where data is wanted", node(kBinaryAddTree, {name("A"), name("REC")}),
         kFindFailed + "REC failed!  Mask = 321925"},
    };
    start();
    Gex_Symbol& rec = symbol(SymRecord, "REC");
    symbol(SymRecordItem, "A", &rec, kNum52);
    for (const Case& c : cases) {
        // A new object for each case, so operands filed before a walk was cut short can't affect
        // the next one.
        ResolvedOperands resolved;
        const std::string raw = severe([&] { fixArithExpr2(resolved, c.tree, kDataOrNumberMask, nullptr); });
        EXPECT_TRUE(isInternalError(raw, c.message)) << c.what << ": " << raw;
    }
    ResolvedOperands resolved;
    fixArithExpr2(resolved, 0, kDataOrNumberMask, nullptr);  // an absent tree is left alone
    EXPECT_TRUE(resolved.isEmpty());
}

// The tested name NOSUCH is never defined, so each lookup fails and the message reveals the mask
// that the keyword chose. That makes the choice visible without a symbol of every kind.
TEST_F(ExpressionAnalysis, TheKeywordOfIsAndNotChoosesTheKindsTheTestedOperandMayBe) {
    struct Case {
        const char* keyword;
        std::uint32_t mask;  // named in decimal when nothing of that name is admissible
    };
    // Keywords are matched in upper case only. "modified" gets 323069, the same mask as SPACES,
    // which has no entry of its own, and not the 193 of MODIFIED.
    const Case cases[] = {
        {"MODIFIED", 193}, {"CURSOR", 129}, {"DATA", 129},    {"BLANK", 321921}, {"BLANKS", 321921},
        {"NUMERIC", 321921}, {"NULL", 32897}, {"NULLS", 129}, {"TRUNC", 32769}, {"ERR", 1025},
        {"EOF", 1025},     {"NRF", 1025},   {"LOK", 1025},   {"DED", 1025},    {"DUP", 1025},
        {"UNQ", 1025},     {"HRD", 1025},   {"FUL", 1025},   {"FMT", 1025},    {"FNF", 1025},
        {"FNA", 1025},     {"SPACES", 323069}, {"modified", 323069},
    };
    std::vector<std::uint32_t> trees;
    // Even positions use IS and odd ones NOT, so MODIFIED is tested with IS and CURSOR with NOT.
    // The expected mask is taken from the keyword alone, whichever operator it follows.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        trees.push_back(compare(i % 2 ? "NOT" : "IS", name("NOSUCH"), name(cases[i].keyword)));
    start();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        ResolvedOperands resolved;
        const std::string raw = severe([&] { fixConditionalExpr2(resolved, trees[i], nullptr); });
        EXPECT_TRUE(isInternalError(raw, kFindFailed + "NOSUCH failed!  Mask = " + std::to_string(cases[i].mask)))
            << cases[i].keyword << ": " << raw;
    }
}

// Here the masks are tried on real symbols. NULL's 32897 is NULLS's 129 plus 32768, and that one
// bit decides whether the SQL row item AMOUNT is found. In the same way MODIFIED's 193 is CURSOR's
// 129 plus 64, which decides whether the map MAP1 is found.
TEST_F(ExpressionAnalysis, NullAdmitsSqlRowItemsAndNullsOnlyMapVariablesAndSpecialWords) {
    struct Case {
        const char* what;
        std::uint32_t tree;
        const char* tested;  // the name of the symbol found, or null when the lookup fails
    };
    const Case cases[] = {
        {"row item IS NULL", compare("IS", name("AMOUNT"), name("NULL")), "AMOUNT"},
        {"row item IS NULLS", compare("IS", name("AMOUNT"), name("NULLS")), nullptr},
        {"map variable IS NULLS", compare("IS", name("FIELD"), name("NULLS")), "FIELD"},
        {"row item IS TRUNC", compare("NOT", name("AMOUNT"), name("TRUNC")), "AMOUNT"},
        {"map variable IS TRUNC", compare("IS", name("FIELD"), name("TRUNC")), nullptr},
        {"record item IS NULL", compare("IS", name("TOTAL"), name("NULL")), nullptr},
        {"record item IS NUMERIC", compare("IS", name("TOTAL"), name("NUMERIC")), "TOTAL"},
        {"record IS EOF", compare("IS", name("REC"), name("EOF")), "REC"},
        {"map IS MODIFIED", compare("IS", name("MAP1"), name("MODIFIED")), "MAP1"},
        {"map IS CURSOR", compare("IS", name("MAP1"), name("CURSOR")), nullptr},
    };
    start();
    Gex_Symbol& row = symbol(SymRecord, "ROW");
    Gex_Symbol& rec = symbol(SymRecord, "REC");
    Gex_Symbol& map = symbol(SymMap, "MAP1");
    symbol(SymSqlRowItem, "AMOUNT", &row, kNum52);
    symbol(SymRecordItem, "TOTAL", &rec, kNum52);
    symbol(SymMapVariable, "FIELD", &map, kCha4);
    const CallerMemory& memory = CallerMemory::currentForWrite();
    for (const Case& c : cases) {
        ResolvedOperands resolved;
        // The view reads the caller's tree, which phase 1 leaves as it is. Its left() and right()
        // therefore still give the addresses the two operands are filed under.
        const ConditionTreeView view(memory, c.tree);
        if (!c.tested) {
            // Only the ending of the run is checked for these cases; the text of the message is
            // covered by the mask test above.
            severe([&] { fixConditionalExpr2(resolved, c.tree, nullptr); });
            continue;
        }
        fixConditionalExpr2(resolved, c.tree, nullptr);
        const Stmt_SimpleOperand* tested = resolvedOperand(resolved, view.left());
        const Stmt_SimpleOperand* keyword = resolvedOperand(resolved, view.right());
        ASSERT_TRUE(tested && tested->symbol) << c.what;
        EXPECT_EQ(tested->symbol->gexName(), c.tested) << c.what;
        // The keyword is filed as an operand too, though it is never looked up. Later steps can
        // read its name but must expect its symbol to be null.
        ASSERT_NE(keyword, nullptr) << c.what;
        EXPECT_EQ(keyword->symbol, nullptr) << c.what << ": the keyword names no symbol";
    }
}

// For IN and the comparisons the right operand is looked up like the left one, unlike the keyword
// after IS or NOT. A record is refused on either side, as the two failing trees at the end show.
TEST_F(ExpressionAnalysis, InAndComparisonsResolveBothOperandsAsOperands) {
    const std::uint32_t tst = special("QYZTST");
    const std::uint32_t list = dot("TBL1", "CODE");
    const std::uint32_t tstIn = compare("IN", tst, list);
    const std::uint32_t item = name("TOTAL");
    const std::uint32_t itemIn = compare("IN", item, dot("TBL1", "CODE"));
    const std::uint32_t literal = quoted("'X'");
    const std::uint32_t equal = compare("EQ", name("TOTAL"), literal);
    // A second QYZTST token, compared with a number instead of a list. It has to keep its own name
    // although the first one is replaced in the same ResolvedOperands.
    const std::uint32_t tstEqual = compare("=", special("QYZTST"), number("1"));
    const std::uint32_t recordIn = compare("IN", name("REC"), dot("TBL1", "CODE"));
    const std::uint32_t recordCompared = compare("<=", name("TOTAL"), name("REC"));
    start();
    Gex_Symbol& rec = symbol(SymRecord, "REC");
    Gex_Symbol& total = symbol(SymRecordItem, "TOTAL", &rec, kNum52);
    Gex_Table& table = *new Gex_Table(AString("TBL1"));  // deleted with the class list
    Gex_Symbol& code = symbol(SymTableColumn, "CODE", &table, kCha4);
    symbol(SymSpecialWord, "QYZTST");
    Gex_Symbol& tst2 = symbol(SymSpecialWord, "QYZTST2");

    ResolvedOperands resolved;
    // All four conditions share one object. This works because operands are filed by the address
    // of their subtree, and each condition has its own tokens.
    for (std::uint32_t tree : {tstIn, itemIn, equal, tstEqual}) fixConditionalExpr2(resolved, tree, nullptr);
    // QYZTST is tested against a list as QYZTST2, and only there.
    EXPECT_EQ(resolvedOperand(resolved, tst)->name, "QYZTST2");
    EXPECT_EQ(resolvedOperand(resolved, tst)->symbol, &tst2);
    const CallerMemory& memory = CallerMemory::currentForWrite();
    EXPECT_EQ(resolvedOperand(resolved, ConditionTreeView(memory, tstEqual).left())->symbol->gexName(), "QYZTST");
    // A qualified name is filed under its dot node, not under either of the two names inside it.
    EXPECT_EQ(resolvedOperand(resolved, list)->symbol, &code);
    EXPECT_EQ(resolvedOperand(resolved, item)->symbol, &total);
    EXPECT_EQ(resolvedOperand(resolved, literal)->symbol->symbolType(), SymLitSbcs);
    // REC is on the left of IN in the first tree and on the right of <= in the second. Both
    // lookups fail with the same mask, 321981.
    for (std::uint32_t tree : {recordIn, recordCompared}) {
        const std::string raw = severe([&] { fixConditionalExpr2(resolved, tree, nullptr); });
        EXPECT_TRUE(isInternalError(raw, kFindFailed + "REC failed!  Mask = 321981")) << raw;
    }
}

TEST_F(ExpressionAnalysis, ConditionTreesThatAreNoConditionEndTheRun) {
    struct Case {
        const char* what;
        std::uint32_t tree;
        std::string message;
    };
    // There are two levels of failure. A node that should be a condition is reported by
    // fixConditionalExpr2, and a wrong node below a comparison by fixConditionOp. Comparison
    // operands must be single operands: an addition, a parenthesis or an absent one is refused,
    // although parentheses are accepted around a whole condition. Operators, like keywords, are
    // matched in upper case.
    const Case cases[] = {
        {"a bare name", name("A"), "Invalid condition tree in fixConditionalExpr2"},
        {"an arithmetic tree", node(kBinaryAddTree, {name("A"), name("A")}),
         "Invalid condition tree in fixConditionalExpr2"},
        {"inside AND", both(compare("=", name("A"), name("A")), name("A")),
         "Invalid condition tree in fixConditionalExpr2"},
        {"an expression as operand", compare("=", node(kBinaryAddTree, {name("A"), name("A")}), name("A")),
         "Invalid condition operand in fixConditionOp"},
        {"a parenthesised operand", compare("=", name("A"), paren(name("A"))), "Invalid condition operand in fixConditionOp"},
        {"no right operand", compare("=", name("A"), 0), "Invalid condition operand in fixConditionOp"},
        {"lower-case operator", compare("eq", name("A"), name("A")),
         "Invalid comparison operator in conditionType: \"eq\"."},
    };
    start();
    Gex_Symbol& rec = symbol(SymRecord, "REC");
    symbol(SymRecordItem, "A", &rec, kNum52);
    for (const Case& c : cases) {
        ResolvedOperands resolved;
        const std::string raw = severe([&] { fixConditionalExpr2(resolved, c.tree, nullptr); });
        EXPECT_TRUE(isInternalError(raw, c.message)) << c.what << ": " << raw;
    }
}

// The operands are built by hand, without trees or phase 1, because these two functions look only
// at the symbols and, for IS and NOT, at the right operand's name.
TEST_F(ExpressionAnalysis, WhichComparisonsAreComplexAndWhichServicesTheyCall) {
    start();
    Gex_Symbol& rec = symbol(SymRecord, "REC");
    Gex_Symbol& cha = symbol(SymRecordItem, "CHA4", &rec, kCha4);
    Gex_Symbol& num = symbol(SymRecordItem, "NUM7", &rec, kNum52);
    Gex_Symbol& pack = symbol(SymRecordItem, "PACK4", &rec, {TypePACK, 4, 7, 0});
    Gex_Symbol& hex4 = symbol(SymRecordItem, "HEX4", &rec, {TypeHEX, 4});
    Gex_Symbol& hex4b = symbol(SymRecordItem, "HEX4B", &rec, {TypeHEX, 4});
    Gex_Symbol& hex6 = symbol(SymRecordItem, "HEX6", &rec, {TypeHEX, 6});
    Gex_Symbol& mix = symbol(SymRecordItem, "MIX4", &rec, {TypeMIX, 4});
    Gex_Symbol* one = Gex_LitNumeric::create("1");
    Gex_Symbol* two = Gex_LitNumeric::create("2");
    Gex_Symbol* text = Gex_LitStringSBCS::create("AB");
    struct Case {
        const char* what;
        int code;
        Gex_Symbol* left;
        Gex_Symbol* right;
        const char* keyword;  // IS and NOT: the right operand's name
        bool complex;
        bool numService;
        bool hexService;
    };
    // Two literals are always complex here, even when they are alike. With items, CHA against NUM
    // needs the numeric service, and HEX against CHA or against HEX of another length needs the
    // hex service. For example, HEX4 with HEX4B is simple, while HEX4 with HEX6 is complex. NUM
    // against PACK or HEX, and MIX against CHA, stay simple and call nothing.
    const Case cases[] = {
        {"IN", kCompareIn, &num, &num, "", true, false, false},
        {"IS DATA", kCompareIs, &cha, nullptr, "DATA", true, false, false},
        {"NOT DATA", kCompareNot, &cha, nullptr, "DATA", true, false, false},
        {"IS CURSOR", kCompareIs, &cha, nullptr, "CURSOR", false, false, false},
        {"two numbers", kCompareEqual, one, two, "", true, true, false},
        {"number and text", kCompareLess, one, text, "", true, true, false},
        {"two texts", kCompareNotEqual, text, text, "", true, false, false},
        {"HEX of one length", kCompareEqual, &hex4, &hex4b, "", false, false, false},
        {"HEX of two lengths", kCompareGreater, &hex4, &hex6, "", true, false, true},
        {"CHA and HEX", kCompareEqual, &cha, &hex4, "", true, false, true},
        {"HEX and CHA", kCompareEqual, &hex4, &cha, "", true, false, true},
        {"CHA and NUM", kCompareGreaterOrEqual, &cha, &num, "", true, true, false},
        {"NUM and CHA", kCompareLessOrEqual, &num, &cha, "", true, true, false},
        {"two NUM items", kCompareEqual, &num, &num, "", false, false, false},
        {"NUM item and number", kCompareEqual, &num, one, "", false, false, false},
        {"CHA item and text", kCompareEqual, &cha, text, "", false, false, false},
        {"NUM and PACK", kCompareEqual, &num, &pack, "", false, false, false},
        {"MIX and CHA", kCompareEqual, &mix, &cha, "", false, false, false},
        {"HEX and NUM", kCompareEqual, &hex4, &num, "", false, false, false},
    };
    for (const Case& c : cases) {
        // The service flags belong to the application. Each case gets a new one, so a flag set by
        // an earlier case can't make a later one pass or fail.
        application_.make(c.what);
        Stmt_SimpleOperand left, right;
        left.symbol = c.left;
        right.symbol = c.right;
        right.name = c.keyword;
        EXPECT_EQ(isAComplexCompare(c.code, left, right) != 0, c.complex) << c.what;
        if (c.code == kCompareIs || c.code == kCompareNot) continue;  // they call no service
        // Called for the simple comparisons as well, which must leave both flags off. A complex
        // comparison may do so too: IN over two NUM operands and a comparison of two texts need
        // neither service.
        analyzeComplexCompare(left, right);
        EXPECT_EQ(appl().callsNumService != 0, c.numService) << c.what;
        EXPECT_EQ(appl().callsHexService != 0, c.hexService) << c.what;
    }
    // It has a name but no symbol, as when phase 1 hasn't run. The check must stop with the
    // operand's name in the message rather than follow the null symbol.
    Stmt_SimpleOperand unresolved;
    unresolved.name = "A";
    Stmt_SimpleOperand resolvedOne;
    resolvedOne.symbol = one;
    const std::string raw = severe([&] { isAComplexCompare(kCompareEqual, unresolved, resolvedOne); });
    EXPECT_TRUE(isInternalError(raw, "The operand A was not resolved")) << raw;
}

// The answer is for the whole tree, so one complex comparison is enough, however deep it lies. In
// the third case A = B and A > 3 are simple, but 1 = 2 inside the parentheses makes the condition
// complex.
TEST_F(ExpressionAnalysis, AConditionIsComplexWhenAnyOfItsComparisonsIs) {
    const std::uint32_t simple = compare("=", name("A"), name("B"));
    const std::uint32_t alsoSimple = compare(">", name("A"), number("3"));
    const std::uint32_t twoLiterals = compare("=", number("1"), number("2"));
    const std::uint32_t isData = compare("IS", name("FIELD"), name("DATA"));
    const std::uint32_t isCursor = compare("IS", name("FIELD"), name("CURSOR"));
    struct Case {
        const char* what;
        std::uint32_t tree;
        bool complex;
    };
    const Case cases[] = {
        {"one simple comparison", simple, false},
        {"simple AND simple", both(simple, alsoSimple), false},
        {"simple OR (simple AND literals)", either(simple, paren(both(alsoSimple, twoLiterals))), true},
        {"literals OR simple", either(twoLiterals, simple), true},
        {"IS DATA", paren(isData), true},
        {"IS CURSOR AND simple", both(isCursor, simple), false},
        {"no condition", 0, false},
    };
    // Reads the same as the first condition but is never given to phase 1. Since operands are
    // filed by address, the resolved A and B of the other tree don't count for this one.
    const std::uint32_t unresolved = compare("=", name("A"), name("B"));
    // The left side is resolved and simple, so the walk goes on to the right side and meets the
    // bare name there.
    const std::uint32_t notACondition = both(simple, name("A"));
    start();
    Gex_Symbol& rec = symbol(SymRecord, "REC");
    Gex_Symbol& map = symbol(SymMap, "MAP1");
    symbol(SymRecordItem, "A", &rec, kNum52);
    symbol(SymRecordItem, "B", &rec, kNum52);
    symbol(SymMapVariable, "FIELD", &map, kCha4);
    ResolvedOperands resolved;
    for (const Case& c : cases) {
        // An absent condition, 0, passes through phase 1 without an error and is then reported as
        // not complex.
        fixConditionalExpr2(resolved, c.tree, nullptr);
        EXPECT_EQ(isAComplexConditionalExpr(resolved, c.tree) != 0, c.complex) << c.what;
    }
    std::string raw = severe([&] { isAComplexConditionalExpr(resolved, unresolved); });
    EXPECT_TRUE(isInternalError(raw, "Invalid condition in isAComplexConditionalExpr")) << raw;
    raw = severe([&] { isAComplexConditionalExpr(resolved, notACondition); });
    EXPECT_TRUE(isInternalError(raw, "Invalid condition tree in isAComplexConditionalExpr")) << raw;
}

TEST_F(ExpressionAnalysis, WithSpzeroEachInlinePartAndEachComplexComparisonCountsItsNumericTemporaries) {
    // N is a NUM item of 5 integer digits and 2 decimals; M one that occurs; S a NUM column of
    // 3 digits; C a CHA item; CODE a CHA column.
    auto n = [&] { return name("N"); };
    // The lambdas build new tokens on every call. When two uses of N or of M(1) share a temporary,
    // it is therefore because they are the same operand, not because they are the same node.
    auto m = [&](const char* subscript) { return subscripted(name("M"), number(subscript)); };
    struct Case {
        const char* what;
        std::uint32_t tree;
        bool spZero;
        // Passed on as the last argument of the analysis. When it is false no temporaries are
        // counted, even with SPZERO on.
        bool wanted;
        std::uint32_t count52;  // temporaries of 5 digits, 2 decimals
        std::uint32_t count30;  // of 3 digits, none
        bool numService;
    };
    // Simple comparisons that stand together form one inline part and share temporaries, so N = 1
    // AND N > 0 costs one. A complex comparison counts for itself, so N = 1 OR N IN TBL1.CODE
    // costs 1 + 1 = 2. The services don't depend on SPZERO: without it the same condition counts 0
    // but still calls the numeric service, because N is NUM and CODE is CHA.
    const Case cases[] = {
        {"N in both comparisons of a simple AND", both(compare("=", n(), number("1")), compare(">", n(), number("0"))),
         true, true, 1, 0, false},
        {"N in both parts of an OR whose second part is complex",
         either(compare("=", n(), number("1")), compare("IN", n(), dot("TBL1", "CODE"))), true, true, 2, 0, true},
        {"the same without SPZERO", either(compare("=", n(), number("1")), compare("IN", n(), dot("TBL1", "CODE"))),
         false, true, 0, 0, true},
        {"temporaries not wanted", both(compare("=", n(), number("1")), compare(">", n(), number("0"))), true, false, 0,
         0, false},
        {"N on both sides", compare("=", n(), n()), true, true, 1, 0, false},
        {"the same element twice", compare("=", m("1"), m("1")), true, true, 1, 0, false},
        {"two elements", compare("=", m("1"), m("2")), true, true, 2, 0, false},
        {"IS and a comparison share the part", both(compare("IS", n(), name("NUMERIC")), compare("=", n(), number("1"))), true,
         true, 1, 0, false},
        {"a numeric list element has a temporary of its own",
         compare("IN", n(), dot("TBL1", "S")), true, true, 1, 1, false},
        {"inside parentheses, complex on both sides",
         paren(either(compare("=", n(), name("C")), compare("=", name("C"), n()))), true, true, 2, 0, true},
        {"a CHA item costs none", compare("=", name("C"), quoted("'X'")), true, true, 0, 0, false},
        {"the number of a complex compare costs none", compare("=", number("1"), number("2")), true, true, 0, 0, true},
    };
    for (const Case& c : cases) {
        // Every case is a run of its own, since the temporaries and the service flags would
        // otherwise add up from case to case. The trees in the image are kept, as all of them were
        // built before the loop.
        run_.nextRun();
        start(c.spZero);
        Gex_Symbol& rec = symbol(SymRecord, "REC");
        symbol(SymRecordItem, "N", &rec, kNum52);
        symbol(SymRecordItem, "M", &rec, kNum52);
        symbol(SymRecordItem, "C", &rec, kCha4);
        Gex_Table& table = *new Gex_Table(AString("TBL1"));  // deleted with the class list
        symbol(SymTableColumn, "CODE", &table, kCha4);
        symbol(SymTableColumn, "S", &table, kNum30);
        StandInStatement statement;
        ResolvedOperands resolved;
        fixConditionalExpr2(resolved, c.tree, nullptr);
        // Needs the operands filed by phase 1 on the line above; this walk only looks them up.
        ConditionalExpr::analyzeComplexCondition2(statement, resolved, c.tree, c.wanted);
        EXPECT_EQ(numericTemporaries(5, 2), c.count52) << c.what;
        EXPECT_EQ(numericTemporaries(3, 0), c.count30) << c.what;
        EXPECT_EQ(appl().callsNumService != 0, c.numService) << c.what;
        // Done after the last check, because the operands point at these symbols. The next case
        // defines REC, N and the others again and must not find the old ones.
        symbols_.clear();
    }
}

// N appears three times and M(1) twice, M(2) once. That makes three distinct numeric operands: one
// of 5 digits with 2 decimals and two of 3 digits. C is a CHA item and 5 is a literal, so neither
// is recorded or counted.
TEST_F(ExpressionAnalysis, EachDistinctNumericOperandOfAnExpressionCostsOneTemporary) {
    const std::uint32_t n = name("N");
    const std::uint32_t m1 = subscripted(name("M"), number("1"));
    const std::uint32_t m2 = subscripted(name("M"), number("2"));
    // N + N * M(1) - M(2) / -(N) + C + 5 - -M(1)
    const std::uint32_t tree = node(
        kBinaryAddTree,
        {node(kBinaryAddTree, {n, node(kBinaryMulTree, {name("N"), m1})}),
         node(kBinaryMinusTree,
              {node(kBinaryDivTree, {m2, node(kUnaryMinusTree, {paren(name("N"))})}),
               node(kBinaryAddTree,
                    {name("C"), node(kBinaryMinusTree,
                                     {number("5"), node(kUnaryMinusTree, {subscripted(name("M"), number("1"))})})})})});
    const std::uint32_t condition = compare("=", name("N"), name("N"));
    start(true);
    Gex_Symbol& rec = symbol(SymRecord, "REC");
    Gex_Symbol& itemN = symbol(SymRecordItem, "N", &rec, kNum52);
    Gex_Symbol& itemM = symbol(SymRecordItem, "M", &rec, {TypeNUMC, 3, 3, 0});
    symbol(SymRecordItem, "C", &rec, kCha4);
    StandInStatement statement;
    ResolvedOperands resolved;
    fixArithExpr2(resolved, tree, kDataOrNumberMask, nullptr);
    OwnedNodes list;
    // The list serves as the memory of the walk: an operand already in it gets no second
    // temporary. The walk goes from left to right, so the entries are in order of first
    // appearance.
    ArithmeticExpr::lookForSubstitutionVariables2(statement, resolved, tree, list);
    std::vector<std::string> recorded;
    for (Stmt_SimpleOperand* operand : objects<Stmt_SimpleOperand>(list)) recorded.push_back(operand->fullText().str());
    EXPECT_EQ(recorded, (std::vector<std::string>{"N", "M(1)", "M(2)"}));
    EXPECT_EQ(objectOf<Stmt_SimpleOperand>(list.first)->symbol, &itemN);
    // Both M entries have the same symbol. Only the subscript tells them apart, so comparing
    // symbols alone would merge M(1) and M(2) into one temporary.
    EXPECT_EQ(objectOf<Stmt_SimpleOperand>(list.last)->symbol, &itemM);
    EXPECT_EQ(numericTemporaries(5, 2), 1u);
    EXPECT_EQ(numericTemporaries(3, 0), 2u);

    // A walk before phase 1 meets operand subtrees that stand for nothing.
    ResolvedOperands none;
    // Nothing is filed in none, so the first operand reached is neither an operator nor a known
    // operand. The same list is passed again, since the walk must end the run anyway.
    std::string raw = severe([&] { ArithmeticExpr::lookForSubstitutionVariables2(statement, none, tree, list); });
    EXPECT_TRUE(isInternalError(raw, "Invalid tree in ArithmeticExpr::lookForSubstitutionVariables2")) << raw;
    raw = severe([&] { ConditionalExpr::lookForSubstitutionVariables2(statement, none, condition, list); });
    EXPECT_TRUE(isInternalError(raw, "ConditionalExpr::lookForSubstitutionVariables2")) << raw;
}

TEST_F(ExpressionAnalysis, ATableIsListedOnceInTheOrderFirstUsed) {
    // Reads TBL1.CODE = TBL1.NAME AND (TBL3.FLAG IS NUMERIC OR C < TBL2.CODE). The tables are met
    // in the order 1, 3, 2, so the expected list can't be mistaken for one sorted by name or
    // number.
    const std::uint32_t condition =
        both(compare("=", dot("TBL1", "CODE"), dot("TBL1", "NAME")),
             either(compare("IS", dot("TBL3", "FLAG"), name("NUMERIC")), compare("<", name("C"), dot("TBL2", "CODE"))));
    const std::uint32_t expression =
        node(kBinaryAddTree, {dot("TBL2", "S"), node(kUnaryMinusTree, {paren(node(kBinaryMulTree, {name("N"), dot("TBL1", "S")}))})});
    const std::uint32_t notACondition = both(name("C"), name("C"));
    start();
    Gex_Symbol& rec = symbol(SymRecord, "REC");
    symbol(SymRecordItem, "N", &rec, kNum52);
    symbol(SymRecordItem, "C", &rec, kCha4);
    std::uint32_t tableNumber = 0;
    for (const char* tableName : {"TBL1", "TBL2", "TBL3"}) {
        Gex_Table& table = *new Gex_Table(AString(tableName));  // deleted with the class list
        // The numbers run from 1 to 3. A table without one, as TBL4 further down, can't be listed
        // for a statement.
        table.tableNumber = ++tableNumber;                        // in the application's table list
        // All three tables have columns of the same names, so a column is found correctly only if
        // its qualifier is respected.
        for (const char* column : {"CODE", "NAME", "FLAG"}) symbol(SymTableColumn, column, &table, kCha4);
        symbol(SymTableColumn, "S", &table, kNum30);
    }
    ResolvedOperands resolved;
    fixConditionalExpr2(resolved, condition, nullptr);
    fixArithExpr2(resolved, expression, kDataOrNumberMask, nullptr);

    // Each walk gets a statement of its own, because the list of tables belongs to the statement
    // and grows with every call.
    StandInStatement conditional;
    ConditionalExpr::addToListOfTablesUsed2(conditional, resolved, condition);
    // TBL3's column is tested with IS: it is the left operand, so its table is used.
    EXPECT_EQ(tableNames(conditional), (std::vector<std::string>{"TBL1", "TBL3", "TBL2"}));
    StandInStatement arithmetic;
    // TBL1.S lies below a sign, a parenthesis and a product, so the walk has to pass through all
    // three. TBL2.S comes first, and TBL1 follows it.
    ArithmeticExpr::addToListOfTablesUsed2(arithmetic, resolved, expression);
    EXPECT_EQ(tableNames(arithmetic), (std::vector<std::string>{"TBL2", "TBL1"}));
    // A symbol that is no table column, or no symbol at all, adds nothing. This lets the walkers
    // call it for every operand without checking the kind first.
    addTableOfColumn(arithmetic, &rec);
    addTableOfColumn(arithmetic, nullptr);
    EXPECT_EQ(tableNames(arithmetic).size(), 2u);

    std::string raw = severe([&] { ConditionalExpr::addToListOfTablesUsed2(conditional, resolved, notACondition); });
    EXPECT_TRUE(isInternalError(raw, "Invalid tree in addToListOfTablesUsed2")) << raw;
    // The tree is a valid and resolved condition, but its root is an AND, which the arithmetic
    // walker refuses. The two walkers are not interchangeable.
    raw = severe([&] { ArithmeticExpr::addToListOfTablesUsed2(arithmetic, resolved, condition); });
    EXPECT_TRUE(isInternalError(raw, "Invalid tree in addToListOfTablesUsed2")) << raw;

    // A table outside the application's table list has no control block to address.
    Gex_Table& unlisted = *new Gex_Table(AString("TBL4"));
    Gex_Symbol& column = symbol(SymTableColumn, "CODE4", &unlisted, kCha4);
    // Set only so that the message can show the statement's starting line.
    arithmetic.startLine = 7;
    raw = severe([&] { addTableOfColumn(arithmetic, &column); });
    EXPECT_TRUE(isInternalError(raw, "The table TBL4 used in line 7 is not marked usedByAppl")) << raw;
}

TEST_F(ExpressionAnalysis, TheTableColumnOperandOfFindAndRetrNamesTheGivenOrTheNthColumn) {
    // Two columns in a known order, CODE then PRICE, give the numbers 1 and 2 below something to
    // select and leave 3 out of range.
    const std::uint32_t member = tableMember("PRICES", {"CODE", "PRICE"});
    const std::uint32_t table = name("PRICES");
    const std::uint32_t given = name("PRICE");
    const std::uint32_t unknown = name("NOTABLE");
    const std::uint32_t bare = name("EMPTY");
    start();
    // The table reads its columns from the laid-out member, so it can be constructed only after
    // start() has made the image the run's. EMPTY is made from a name alone and has no columns.
    new Gex_Table(member);  // deleted with the class list
    new Gex_Table(AString("EMPTY"));
    const CallerMemory& memory = CallerMemory::currentForWrite();

    ABoolean defaulted = false;
    // With a column given, the number is not used to choose: 1 would be CODE, but the operand
    // names PRICE. The new dot node points at the caller's own two tokens instead of copies.
    DotTreeView operand(memory, makeTableColumnOperand(table, given, 1, defaulted));
    EXPECT_EQ(operand.kind(), kDotTree);
    EXPECT_EQ(operand.qualifier(), table);
    EXPECT_EQ(operand.name(), given);
    EXPECT_FALSE(defaulted);

    struct Case { unsigned n; const char* column; };
    for (const Case& c : {Case{1, "CODE"}, Case{2, "PRICE"}}) {
        // Reset before each call, so that the true checked below comes from this call and not from
        // the one before.
        defaulted = false;
        // No column is given, so the nth one is taken, counting from 1, and a name token is made
        // for it. The caller learns through defaulted that the column was not written in the
        // statement.
        DotTreeView made(memory, makeTableColumnOperand(table, 0, c.n, defaulted));
        EXPECT_EQ(made.qualifier(), table);
        EXPECT_EQ(getTokenName(memory, made.name()), c.column);
        EXPECT_TRUE(defaulted) << c.column;
        Stmt_SimpleOperand read;
        // The made node can be read like one of the caller's own trees. For n = 2 it gives
        // "PRICES.PRICE".
        read.reader(made.address());
        EXPECT_EQ(read.fullText(), AString("PRICES.") + c.column);
    }
    std::string raw = severe([&] { makeTableColumnOperand(unknown, 0, 1, defaulted); });
    EXPECT_TRUE(isInternalError(raw, "There is no table named \"NOTABLE\", mask = 131072")) << raw;
    // PRICES has two columns, so 3 is one past the end. For EMPTY even 1 is, and both end the run
    // instead of giving an operand without a column.
    raw = severe([&] { makeTableColumnOperand(table, 0, 3, defaulted); });
    EXPECT_TRUE(isInternalError(raw, "Column 3 was not found off of pTab_Sym")) << raw;
    raw = severe([&] { makeTableColumnOperand(bare, 0, 1, defaulted); });
    EXPECT_TRUE(isInternalError(raw, "Column 1 was not found off of pTab_Sym")) << raw;
}
