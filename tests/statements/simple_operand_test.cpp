// Operands read from statement trees, resolved against small stand-ins for the model's symbols,
// and the 4GL and COBOL texts they yield.
#include "statements/simple_operand.h"

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/literals.h"
#include "platform/codepage.h"
#include "services/condition.h"
#include "services/task_set.h"
#include "statements/tree_views.h"
#include "tests/support/analysis_stand_ins.h"
#include "tests/support/message_capture.h"
#include "tests/support/run_builder.h"
#include "tests/support/run_context.h"
#include "tests/support/statement_nodes.h"
#include "tests/support/temp_dir.h"

namespace {
// A double-byte character of the run's code page (lead bytes X'81' to X'9F').
const std::string kDbcsA = "\x82\x60";

// A test keeps to one order: build the trees, call start(), add the symbols, then read or resolve.
// Trees are written into the builder's image, which start() hands to the run, and the symbols
// stand for a model that the lookups search.
class SimpleOperands : public ::testing::Test {
protected:
    // Uses builder_ and dir_, which works because both are declared before control_ and members
    // are initialised in the order of their declaration.
    SimpleOperands() : control_(builder_.addControl(dir_.path(), "RUN")) {}
    // The lead-byte ranges set by start() are not part of this object, so without the reset they
    // would stay in force for whatever test runs next in the process.
    void TearDown() override { platform::setLeadByteRanges(nullptr, 0); }

    // Trees, built before start().
    std::uint32_t token(const std::string& text, std::uint16_t tokenClass = TokenView::kName, std::uint8_t flags = 0) {
        // The result is a number that refers to the token in the image, not a pointer. Zero stands
        // for no tree, which the malformed cases use on purpose.
        return nodes_.token(text, 0, tokenClass, flags);
    }
    // A special word has the same token class as a name and differs only in its flag, so the same
    // text can be read either way: token("REC") and special("REC") give different results in the
    // last test.
    std::uint32_t special(const std::string& text) { return token(text, TokenView::kName, TokenView::kSpecialWord); }
    // The text includes its delimiters, as in quoted("'IT''S'"), because removing them and
    // treating the quotes inside is the reader's work.
    std::uint32_t quoted(const std::string& text) { return token(text, TokenView::kQuotedLiteral); }
    std::uint32_t number(const std::string& text) { return token(text, TokenView::kNumber); }
    std::uint32_t node(std::uint32_t kind, std::initializer_list<std::uint32_t> words) { return nodes_.node(kind, words); }
    std::uint32_t dot(const std::string& qualifier, const std::string& name) {
        // Both sides are made from plain text here, so this helper gives well-formed trees only.
        // Cases with a wrong side call node() directly.
        return node(kDotTree, {token(qualifier), token(name)});
    }
    std::uint32_t subscripted(std::uint32_t name, std::uint32_t subscript) {
        return node(kSubscriptTree, {name, subscript});
    }
    // The sign is a node of its own above the number, and the reader joins the two:
    // minus(number("5")) is read as the literal -5.
    std::uint32_t minus(std::uint32_t operand) { return node(kUnaryMinusTree, {operand}); }
    std::uint32_t plus(std::uint32_t operand) { return node(kUnaryPlusTree, {operand}); }
    std::uint32_t linkedList(const std::vector<std::uint32_t>& trees) { return nodes_.linkedList(trees); }

    // Takes the image as the run's caller memory, with the options of the target.
    void start(Enum_System target = SysHXABATCH) {
        // The target has to be in the control block before the next line passes it to the run. A
        // test that calls start() again with another target overwrites the same field.
        builder_.set(control_, "targSys", static_cast<unsigned>(target));
        run_.control(builder_, control_, messages_);
        // With lead bytes from X'81' to X'9F', the X'82' of kDbcsA opens a double-byte character
        // and the byte after it is taken along with it, whatever its value.
        const platform::LeadByteRange ranges[] = {{0x81, 0x9F}};
        platform::setLeadByteRanges(ranges, 1);
    }

    // A symbol of the model: its kind, names and owner. Records count as the application's own, so
    // that their items are found by their plain names too.
    StandInSymbol& symbol(Enum_Symbol kind, const char* name, const StandInSymbol* owner = nullptr,
                          const char* generated = nullptr) {
        StandInSymbol& made = symbols_.emplace_back(kind, name, owner, SymbolShape{TypeCHA, 0});
        if (generated != nullptr) made.generatedAs(generated);
        return made;
    }

    // Stops after the reader, so the operand holds texts and kinds but no symbols. This is the
    // state that expectFields() and the container and item tests want.
    static Stmt_SimpleOperand read(std::uint32_t tree) {
        Stmt_SimpleOperand operand;
        operand.reader(tree);
        return operand;
    }
    static Stmt_SimpleOperand resolve(std::uint32_t tree, std::uint32_t mask, const Gex_Symbol* scope = nullptr,
                                      std::uint32_t secondMask = 0, const Gex_Symbol* secondScope = nullptr) {
        // Reading has to come first, since the lookup works on the name, qualifier and subscript
        // that the reader fills in.
        Stmt_SimpleOperand operand = read(tree);
        operand.fixSimpleOperand(mask, scope, secondMask, secondScope);
        return operand;
    }
    // The messages the action writes; it must end the run.
    std::string severe(const std::function<void()>& action) { return messages_.severe(action); }

    // A deque, because adding at its end leaves references to earlier elements valid. Tests hold
    // on to several StandInSymbol references while adding more, and symbols point to their owners.
    std::deque<StandInSymbol> symbols_;
    TempDir dir_;
    MessageCapture messages_;
    RunContext run_;
    RunBuilder builder_;
    // Writes into the image of builder_, which must therefore be declared before it.
    StatementNodes nodes_{builder_.image};
    std::uint32_t control_;
};

// The fields a tree reads into, and the two 4GL texts of the operand.
struct Expected {
    // Kind of the operand itself; the subscript has a separate kind further down, so a name with a
    // signed number as subscript is kName here and kSignedNumber there.
    unsigned char kind;
    std::string qualifier;
    std::string name;
    std::string subscript;
    unsigned char subscriptKind;
    // Text without its delimiters, and for a number the digits as written. It is empty for a name,
    // just as the name is empty for a literal.
    std::string literal;
    // One flag serves both the name and the subscript: AMOUNTS(QYZIDX1) has it set although only
    // the subscript is a special word.
    bool isSpecialWord;
    // The full text includes the subscript and the lookup text leaves it out: REC.ITEM(IDX)
    // against REC.ITEM. For literals the two are equal.
    std::string fullText;
    std::string lookupText;
};

void expectFields(const Stmt_SimpleOperand& operand, const Expected& expected, const std::string& what) {
    EXPECT_EQ(operand.kind, expected.kind) << what;
    EXPECT_EQ(operand.qualifier, expected.qualifier.c_str()) << what;
    EXPECT_EQ(operand.name, expected.name.c_str()) << what;
    EXPECT_EQ(operand.subscript, expected.subscript.c_str()) << what;
    EXPECT_EQ(operand.subscriptKind, expected.subscriptKind) << what;
    EXPECT_EQ(operand.literal.str(), expected.literal) << what;
    EXPECT_EQ(operand.isSpecialWord != 0, expected.isSpecialWord) << what;
    EXPECT_EQ(operand.fullText().str(), expected.fullText) << what;
    EXPECT_EQ(operand.lookupText().str(), expected.lookupText) << what;
    // Reading alone must not resolve anything; the symbol is filled later by fixSimpleOperand().
    EXPECT_EQ(operand.symbol, nullptr) << what;
}

// The messages hold the internal error (message 62) of the unit with the text as its insert.
bool internalError(const std::string& messages, const std::string& unit, const std::string& text) {
    // The parts are searched for one by one, so the wording and spacing that the message puts
    // between them do not matter.
    return messages.find("ZQN0062") != std::string::npos && messages.find(unit) != std::string::npos &&
           messages.find(text) != std::string::npos;
}

using K = Stmt_SimpleOperand;
}  // namespace

// Whatever the delimiters in the source, a character literal ends up in the form needed between
// double quotes. 'IT''S' loses one apostrophe and becomes IT'S, 'SAY "X"' has its quotes doubled
// to SAY ""X"", and "A""B" keeps the pair it already has.
TEST_F(SimpleOperands, ReaderFillsTheFieldsOfEveryOperandShape) {
    struct Case {
        const char* what;
        std::uint32_t tree;
        Expected expected;
    };
    // The trees are built as the table is initialised, which is why start() comes after the table
    // and not before it.
    const Case cases[] = {
        {"name", token("CUSTNO"), {K::kName, "", "CUSTNO", "", K::kNone, "", false, "CUSTNO", "CUSTNO"}},
        {"second name class, special word", token("QYZTST", TokenView::kName2, TokenView::kSpecialWord),
         {K::kName, "", "QYZTST", "", K::kNone, "", true, "QYZTST", "QYZTST"}},
        {"qualified name", dot("REC", "ITEM"), {K::kName, "REC", "ITEM", "", K::kNone, "", false, "REC.ITEM", "REC.ITEM"}},
        {"qualified, subscripted", subscripted(dot("REC", "ITEM"), token("IDX")),
         {K::kName, "REC", "ITEM", "IDX", K::kName, "", false, "REC.ITEM(IDX)", "REC.ITEM"}},
        {"number subscript", subscripted(token("AMOUNTS"), number("3")),
         {K::kName, "", "AMOUNTS", "3", K::kNumber, "", false, "AMOUNTS(3)", "AMOUNTS"}},
        {"signed subscript", subscripted(token("AMOUNTS"), minus(number("1"))),
         {K::kName, "", "AMOUNTS", "-1", K::kSignedNumber, "", false, "AMOUNTS(-1)", "AMOUNTS"}},
        {"special-word subscript", subscripted(token("AMOUNTS"), special("QYZIDX1")),
         {K::kName, "", "AMOUNTS", "QYZIDX1", K::kName, "", true, "AMOUNTS(QYZIDX1)", "AMOUNTS"}},
        {"number", number("123"), {K::kNumber, "", "", "", K::kNone, "123", false, "123", "123"}},
        {"second number class", token("4.5", TokenView::kNumber2), {K::kNumber, "", "", "", K::kNone, "4.5", false, "4.5", "4.5"}},
        {"minus", minus(number("5")), {K::kSignedNumber, "", "", "", K::kNone, "-5", false, "-5", "-5"}},
        {"plus", plus(token("7", TokenView::kNumber2)), {K::kSignedNumber, "", "", "", K::kNone, "+7", false, "+7", "+7"}},
        {"apostrophes", quoted("'IT''S'"), {K::kCharacterLiteral, "", "", "", K::kNone, "IT'S", false, "IT'S", "IT'S"}},
        {"quotes inside apostrophes", quoted("'SAY \"X\"'"),
         {K::kCharacterLiteral, "", "", "", K::kNone, "SAY \"\"X\"\"", false, "SAY \"\"X\"\"", "SAY \"\"X\"\""}},
        {"quotes", quoted("\"A\"\"B\""), {K::kCharacterLiteral, "", "", "", K::kNone, "A\"\"B", false, "A\"\"B", "A\"\"B"}},
        {"apostrophe inside quotes", quoted("\"IT'S\""), {K::kCharacterLiteral, "", "", "", K::kNone, "IT'S", false, "IT'S", "IT'S"}},
        {"empty apostrophes", quoted("''"), {K::kCharacterLiteral, "", "", "", K::kNone, "", false, "", ""}},
        {"empty text", quoted(""), {K::kCharacterLiteral, "", "", "", K::kNone, "", false, "", ""}},
        {"double-byte literal", token("G'" + kDbcsA + kDbcsA + "'", TokenView::kDoubleByteLiteral),
         {K::kDoubleByteLiteral, "", "", "", K::kNone, kDbcsA + kDbcsA, false, kDbcsA + kDbcsA, kDbcsA + kDbcsA}},
        {"double-byte literal in quotes", token("G\"" + kDbcsA + "\"", TokenView::kDoubleByteLiteral),
         {K::kDoubleByteLiteral, "", "", "", K::kNone, kDbcsA, false, kDbcsA, kDbcsA}},
    };
    start();
    for (const Case& c : cases) expectFields(read(c.tree), c.expected, c.what);
}

TEST_F(SimpleOperands, DoubleByteCharactersAreCopiedWhole) {
    // The second bytes here are an apostrophe and a double quote: inside a double-byte character
    // they are neither a delimiter nor a quote to double.
    const std::string apostropheSecond = "\x81\x27";
    const std::string quoteSecond = "\x81\x22";
    // The bytes are A, X'81' X'27', B, X'81' X'22', C between apostrophes. Scanned byte by byte,
    // the X'27' after A would look like the closing apostrophe, and the X'22' after B would be
    // doubled.
    std::uint32_t mixed = quoted("'A" + apostropheSecond + "B" + quoteSecond + "C'");
    std::uint32_t doubleByte = token("G'" + apostropheSecond + quoteSecond + "'", TokenView::kDoubleByteLiteral);
    start();
    // The expected text is the input without its delimiters: no byte is dropped and none is added.
    EXPECT_EQ(read(mixed).literal.str(), "A" + apostropheSecond + "B" + quoteSecond + "C");
    EXPECT_EQ(read(doubleByte).literal.str(), apostropheSecond + quoteSecond);
}

// Each message belongs to one kind of error: a sign over something other than an unsigned number,
// a token of a class the reader does not take, a side of a dot that is no token, and a tree that
// is no operand at all.
TEST_F(SimpleOperands, MalformedTreesEndTheRun) {
    struct Case {
        const char* what;
        std::uint32_t tree;
        // Unit and text in one string, with a single space between them; the loop takes them apart
        // again at fixed positions.
        std::string message;
    };
    const std::string tokenType = "ZQNPSSTM A TOKEN_TREE contained an invalid type";
    const std::string passed = "ZQNPSSTM Invalid tree passed to Stmt_SimpleOperand::reader";
    const std::string invalid = "ZQNPSSTM Invalid tree in Stmt_SimpleOperand::reader";
    // The subscript cases show how narrow a subscript is: a qualified name or a further subscript
    // is refused there. The name under a subscript may be qualified but not subscripted itself,
    // and a sign accepts a number but not another sign.
    const Case cases[] = {
        {"-A", minus(token("A")), passed},
        {"+'1'", plus(quoted("'1'")), passed},
        {"sign without operand", minus(0), passed},
        {"sign before a sign", plus(minus(number("1"))), passed},
        {"token class", token("A", 0x38CA), tokenType},
        {"token class in a subscript", subscripted(token("A"), token("1", 0x0001)), tokenType},
        {"no tree", 0, invalid},
        {"expression", node(kBinaryAddTree, {token("A"), token("B")}), invalid},
        {"parenthesised name", node(kParenTree, {0, 0, token("A")}), invalid},
        {"qualifier not a token", node(kDotTree, {dot("A", "B"), token("C")}),
         "ZQNPSSTM Left tree of DOT_OP isn't a TOKEN_TREE!"},
        {"name not a token", node(kDotTree, {token("A"), 0}), "ZQNPSSTM Right tree of DOT_OP isn't a TOKEN_TREE!"},
        {"qualified subscript", subscripted(token("A"), dot("R", "I")), invalid},
        {"subscript of a subscript", subscripted(subscripted(token("A"), token("I")), token("J")), invalid},
        {"subscripted expression", subscripted(node(kBinaryAddTree, {token("A"), token("B")}), token("I")), invalid},
    };
    start();
    for (const Case& c : cases) {
        std::string raw = severe([&] { read(c.tree); });
        // The unit name has eight characters, so positions 0 to 7 give ZQNPSSTM, position 8 is the
        // space, and the text starts at 9. A unit name of another length would need other
        // positions.
        EXPECT_TRUE(internalError(raw, c.message.substr(0, 8), c.message.substr(9))) << c.what << ": " << raw;
    }
}

// The kind follows the content as well as the token: an apostrophe literal becomes SymLitSbcs when
// it is all single-byte and SymLitMixed once it holds a double-byte character.
TEST_F(SimpleOperands, LiteralsBecomeTheModelsLiteralObjectsWithoutLookup) {
    struct Case {
        const char* what;
        std::uint32_t tree;
        Enum_Symbol kind;
        std::string text;  // of the literal object
    };
    // The shift-out and shift-in bytes that enclose double-byte text in the literal objects. The
    // source token does not contain them, so G'..' with one character grows from two bytes of
    // content to four.
    const std::string so = "\x0E", si = "\x0F";
    const Case cases[] = {
        {"apostrophes", quoted("'IT''S'"), SymLitSbcs, "IT'S"},
        {"quotes", quoted("\"A\"\"B\""), SymLitSbcs, "A\"\"B"},
        {"number", number("12.50"), SymLitNumeric, "12.50"},
        {"signed number", minus(number("5")), SymLitNumeric, "-5"},
        {"double-byte", token("G'" + kDbcsA + "'", TokenView::kDoubleByteLiteral), SymLitDbcs, so + kDbcsA + si},
        {"double-byte character in apostrophes", quoted("'A" + kDbcsA + "'"), SymLitMixed, "A" + so + kDbcsA + si},
    };
    start();
    for (const Case& c : cases) {
        // No mask admits a literal: literals are never looked up.
        Stmt_SimpleOperand operand = resolve(c.tree, 0);
        // Has to stop the test on failure, since the following lines dereference the symbol.
        ASSERT_NE(operand.symbol, nullptr) << c.what;
        EXPECT_EQ(operand.symbol->symbolType(), c.kind) << c.what;
        EXPECT_EQ(static_cast<Gex_Literal*>(operand.symbol)->text.str(), c.text) << c.what;
        EXPECT_EQ(operand.subscriptSymbol, nullptr) << c.what;
    }
    // A numeric literal is referred to by its digits as written, sign and point included.
    EXPECT_EQ(resolve(cases[3].tree, 0).genFullName(), "-5");
    // Resolving literals must also leave the message file empty, so a lookup that failed and was
    // then ignored would show up here.
    EXPECT_TRUE(messages_.raw().empty()) << messages_.raw();
}

TEST_F(SimpleOperands, OnlyDkwtxmrLeavesTheShiftBytesOutOfAMixedLiteral) {
    // "A", shift-out, one double-byte character, shift-in: five bytes with the shift bytes.
    struct Case { Enum_System target; std::uint32_t length; };
    // The A takes 1 byte, the double-byte character 2 and the shift bytes 1 each: 1 + 1 + 2 + 1 =
    // 5. On DKWTXMR the two shift bytes do not count, which leaves 3.
    const Case cases[] = {{SysHXATXMR, 5}, {SysDKWTXMR, 3}, {SysHXABATCH, 5}, {SysRXMDS, 5}};
    // Built once and read again under each target; the image is not changed by the runs apart from
    // the target field.
    std::uint32_t tree = quoted("'A" + kDbcsA + "'");
    for (const Case& c : cases) {
        // Ends the state of the previous target's run before start() sets up the next one with the
        // same control block.
        run_.nextRun();
        start(c.target);
        Stmt_SimpleOperand operand = resolve(tree, 0);
        ASSERT_NE(operand.symbol, nullptr);
        // Stops the test if the literal is of another kind, because the cast on the next line is
        // valid for a mixed literal only.
        ASSERT_EQ(operand.symbol->symbolType(), SymLitMixed) << c.target;
        EXPECT_EQ(static_cast<Gex_LitStringMixed*>(operand.symbol)->length, c.length) << c.target;
    }
}

// The subscript becomes part of the name and is then gone: QYZDLPCB(007) turns into QYZPCB-7, with
// the leading zeros dropped, while 000 keeps one zero. Without a subscript the first mask is
// meant, QYZPCB-1.
TEST_F(SimpleOperands, QyzdlpcbNamesThePcbMaskOfItsSubscript) {
    struct Case {
        std::uint32_t tree;
        const char* name;
    };
    const Case cases[] = {
        {subscripted(special("QYZDLPCB"), number("007")), "QYZPCB-7"},
        {subscripted(special("QYZDLPCB"), number("000")), "QYZPCB-0"},
        {subscripted(special("QYZDLPCB"), number("12")), "QYZPCB-12"},
        {special("QYZDLPCB"), "QYZPCB-1"},
    };
    start();
    // The changed name is looked up like any other, so each result needs a symbol. A name without
    // one would end the run, as the failed-lookup test shows with QYZPCB-9.
    for (const char* word : {"QYZPCB-0", "QYZPCB-1", "QYZPCB-7", "QYZPCB-12"}) symbol(SymSpecialWord, word);
    for (const Case& c : cases) {
        Stmt_SimpleOperand operand = resolve(c.tree, kDataMask);
        EXPECT_EQ(operand.name, c.name);
        // Were the subscript left in place, the COBOL name would come out with it a second time,
        // in parentheses after QYZPCB-7.
        EXPECT_TRUE(operand.subscript.empty()) << c.name;
        EXPECT_EQ(operand.subscriptSymbol, nullptr) << c.name;
        ASSERT_NE(operand.symbol, nullptr) << c.name;
        EXPECT_EQ(operand.symbol->gexName(), c.name);
        EXPECT_EQ(operand.genFullName(), c.name);
    }
}

// The name and its subscript are resolved separately into two symbols, and genFullName() joins
// their COBOL names. The subscript may be an item, a literal or a special word.
TEST_F(SimpleOperands, NamesAndSubscriptsAreLookedUp) {
    std::uint32_t qualified = subscripted(dot("REC", "ITEM"), token("IDX"));
    std::uint32_t byNumber = subscripted(token("ITEM"), number("3"));
    std::uint32_t bySign = subscripted(token("ITEM"), plus(number("2")));
    std::uint32_t byLiteral = subscripted(token("ITEM"), quoted("'X'"));
    std::uint32_t column = subscripted(token("COL1"), special("QYZTBL-1-INDEX"));
    start();
    StandInSymbol& rec = symbol(SymRecord, "REC");
    // The generated name differs from the model name on purpose, so the expected texts prove that
    // the lookup goes by ITEM and the output by ITEM-X.
    StandInSymbol& item = symbol(SymRecordItem, "ITEM", &rec, "ITEM-X");
    StandInSymbol& idx = symbol(SymRecordItem, "IDX", &rec);
    StandInSymbol& table = symbol(SymTable, "TBL1");
    StandInSymbol& col = symbol(SymTableColumn, "COL1", &table);
    StandInSymbol& tableIndex = symbol(SymSpecialWord, "QYZTBL-1-INDEX");

    Stmt_SimpleOperand operand = resolve(qualified, kItemKindsMask);
    EXPECT_EQ(operand.symbol, &item);
    EXPECT_EQ(operand.subscriptSymbol, &idx);
    // The subscript is written with its own qualification inside the parentheses, although the
    // source said just IDX.
    EXPECT_EQ(operand.genFullName(), "ITEM-X OF REC(IDX OF REC)");

    struct Case { std::uint32_t tree; const char* fullName; };
    // A numeric subscript becomes a literal object and keeps the way it was written, so the plus
    // sign of +2 survives into the COBOL text.
    const Case literalSubscripts[] = {{byNumber, "ITEM-X OF REC(3)"}, {bySign, "ITEM-X OF REC(+2)"}};
    for (const Case& c : literalSubscripts) {
        operand = resolve(c.tree, kItemKindsMask);
        EXPECT_EQ(operand.symbol, &item);
        ASSERT_NE(operand.subscriptSymbol, nullptr);
        EXPECT_EQ(operand.subscriptSymbol->symbolType(), SymLitNumeric);
        EXPECT_EQ(operand.genFullName(), c.fullName);
    }
    // A character literal as subscript is accepted at this stage and becomes a literal object; its
    // kind is not checked against what a subscript needs.
    operand = resolve(byLiteral, kItemKindsMask);
    ASSERT_NE(operand.subscriptSymbol, nullptr);
    EXPECT_EQ(operand.subscriptSymbol->symbolType(), SymLitSbcs);

    operand = resolve(column, kItemKindsMask);
    EXPECT_EQ(operand.symbol, &col);
    EXPECT_EQ(operand.subscriptSymbol, &tableIndex);
    // A special word has no owner, so it stands bare inside the parentheses, while the column is
    // qualified by its table.
    EXPECT_EQ(operand.genFullName(), "COL1 OF TBL1(QYZTBL-1-INDEX)");
    EXPECT_TRUE(messages_.raw().empty()) << messages_.raw();
}

TEST_F(SimpleOperands, TheSecondMaskIsTriedFirst) {
    // TOTAL is both a record and a table column.
    std::uint32_t tree = token("TOTAL");
    start();
    // The record and the column share a name but are of different kinds, so the masks alone decide
    // which of them a lookup finds.
    StandInSymbol& record = symbol(SymRecord, "TOTAL");
    StandInSymbol& table = symbol(SymTable, "TBL1");
    StandInSymbol& column = symbol(SymTableColumn, "TOTAL", &table);
    EXPECT_EQ(resolve(tree, kItemKindsMask).symbol, &column);
    // Both masks would succeed here, the first with the column and the second with the record; the
    // record proves that the second was asked first.
    EXPECT_EQ(resolve(tree, kItemKindsMask, nullptr, kContainerMask).symbol, &record);
    // A second mask that finds nothing falls back to the first.
    EXPECT_EQ(resolve(tree, kItemKindsMask, nullptr, SymMap).symbol, &column);
    // TBL1 is the only table and no table is called TOTAL, so the second mask finds nothing and
    // the container mask yields the record.
    EXPECT_EQ(resolve(tree, kContainerMask, nullptr, kTableMask).symbol, &record);
}

// The message names the mask the caller gave first, even when a second one was tried as well. A
// subscript is searched with a mask of its own: the case with NOIDX passes 321920 for the item,
// and the message reports 321925.
TEST_F(SimpleOperands, AFailedLookupEndsTheRunNamingTheTextAndTheMask) {
    struct Case {
        const char* what;
        std::uint32_t tree;
        std::uint32_t mask;
        std::uint32_t secondMask;
        std::string message;
    };
    const std::string prefix = "Stmt_SimpleOperand::fixSimpleOperand's find for ";
    // In the last case the name is already changed when the lookup fails, so the message shows
    // QYZPCB-9 and not the QYZDLPCB(09) of the source.
    const Case cases[] = {
        {"unknown name", token("NOSUCH"), 317824, 0, prefix + "NOSUCH failed!  Mask = 317824"},
        {"the first mask is named", token("NOSUCH"), kDataMask, kContainerMask, prefix + "NOSUCH failed!  Mask = 321921"},
        {"qualified", dot("REC", "NOSUCH"), kItemKindsMask, 0, prefix + "REC.NOSUCH failed!  Mask = 321920"},
        {"wrong kind", token("REC"), kItemKindsMask, 0, prefix + "REC failed!  Mask = 321920"},
        {"subscript", subscripted(token("ITEM"), token("NOIDX")), kItemKindsMask, 0,
         prefix + "NOIDX failed!  Mask = 321925"},
        {"pcb mask", subscripted(special("QYZDLPCB"), number("09")), kDataMask, 0,
         prefix + "QYZPCB-9 failed!  Mask = 321921"},
    };
    start();
    // REC and ITEM exist so that the failures come from the intended part: the item under a known
    // qualifier, the kind of a known name, or the subscript of a known item.
    StandInSymbol& rec = symbol(SymRecord, "REC");
    symbol(SymRecordItem, "ITEM", &rec);
    for (const Case& c : cases) {
        // The null between the masks is the scope of the first; the second mask is the fourth
        // argument.
        std::string raw = severe([&] { resolve(c.tree, c.mask, nullptr, c.secondMask); });
        EXPECT_TRUE(internalError(raw, "ZQNPSSTM", c.message)) << c.what << ": " << raw;
    }
}

TEST_F(SimpleOperands, ReadOperandListTakesEveryElementOfALinkedListInOrder) {
    std::uint32_t list = linkedList({token("A"), quoted("'B'"), minus(number("3")), subscripted(token("D"), number("4"))});
    std::uint32_t single = dot("R", "X");
    std::uint32_t empty = node(kLinkedListTree, {0});
    start();
    // One list takes the results of four calls, which shows that each call appends and does not
    // clear what is already there.
    OwnedObjects<Stmt_SimpleOperand> operands;
    readOperandList(list, operands);
    // A tree that is not a linked list counts as a list of one, so R.X is appended after the four
    // elements.
    readOperandList(single, operands);
    readOperandList(empty, operands);
    readOperandList(0, operands);  // a CALL without arguments
    std::vector<std::string> texts;
    for (Stmt_SimpleOperand* operand : objects<Stmt_SimpleOperand>(operands)) texts.push_back(operand->fullText().str());
    // Neither the list without cells nor the zero tree adds an entry, so five texts remain: four
    // from the list and one from the single operand.
    EXPECT_EQ(texts, (std::vector<std::string>{"A", "B", "-3", "D(4)", "R.X"}));
}

TEST_F(SimpleOperands, ALinkedListThatComesBackOnItselfEndsTheRun) {
    std::uint32_t list = linkedList({token("A")});
    // Reads the position of the first cell out of the list node, since the helper that builds the
    // list returns only the node.
    std::uint32_t loop = LinkedListTreeView(CallerMemory(builder_.image.image()), list).firstCell();
    // Done before start(), while the image is still being built. The first word of a cell refers
    // to the next one, so a walk that trusts it would go round for ever.
    builder_.image.putU32(loop, loop);  // the cell is its own next
    std::uint32_t bad = linkedList({token("A"), node(kBinaryAddTree, {token("A"), token("B")})});
    start();
    OwnedObjects<Stmt_SimpleOperand> operands;
    std::string raw = severe([&] { readOperandList(list, operands); });
    EXPECT_TRUE(internalError(raw, "ZQNPSSTM", "A LINKED LIST of operands does not end")) << raw;
    // An element that is no operand ends the run; what was read before it stays in the list.
    OwnedObjects<Stmt_SimpleOperand> partial;
    severe([&] { readOperandList(bad, partial); });
    // A was appended before the addition in second place was refused, so the operands already read
    // stay in the caller's list and it must go on owning them.
    EXPECT_EQ(partial.count, 1);
}

// The kind of the symbol decides the form of the argument: a map is passed under its QYZAE- name,
// a single-byte literal through a QYZLIT- field, and an item under its full COBOL name with the
// subscript.
TEST_F(SimpleOperands, CallArgumentNames) {
    start();
    StandInSymbol& map = symbol(SymMap, "MAP1", nullptr, "MAP1-G");
    StandInSymbol& rec = symbol(SymRecord, "REC");
    StandInSymbol& item = symbol(SymRecordItem, "ITEM", &rec);
    StandInSymbol& dlpsb = symbol(SymSpecialWord, "QYZDLPSB");
    StandInSymbol& other = symbol(SymSpecialWord, "QYZTST");
    // Has the name of the special word but another kind, so the control block must not be passed
    // in its place.
    StandInSymbol& dlpsbItem = symbol(SymCallParm, "QYZDLPSB", nullptr, "QYZDLPSB-P");
    Gex_Symbol* sbcs = Gex_LitStringSBCS::create("ABC");
    Gex_Symbol* numeric = Gex_LitNumeric::create("12");
    Gex_Symbol* dbcs = Gex_LitStringDBCS::create(kDbcsA);
    Gex_Symbol* three = Gex_LitNumeric::create("3");
    struct Case {
        const char* what;
        Gex_Symbol* symbol;
        Gex_Symbol* subscript;
        // Changes the result for a number: 12 is passed as QYZNUM-1 when this is true and as the
        // digits 12 when it is false.
        ABoolean plain;
        std::string name;
    };
    const Case cases[] = {
        {"map", &map, nullptr, false, "QYZAE-MAP1-G"},
        {"single-byte literal", sbcs, nullptr, false, "QYZLIT-1"},
        {"number, plain form", numeric, nullptr, true, "QYZNUM-1"},
        {"number", numeric, nullptr, false, "12"},
        {"double-byte literal", dbcs, nullptr, true, dbcs->genFullName().str()},
        {"QYZDLPSB", &dlpsb, nullptr, false, "QYZRTS-PSB-CONTROL"},
        {"another special word", &other, nullptr, false, "QYZTST"},
        {"an item named QYZDLPSB", &dlpsbItem, nullptr, false, "QYZDLPSB-P"},
        {"subscripted item", &item, three, false, "ITEM OF REC(3)"},
    };
    for (const Case& c : cases) {
        Stmt_SimpleOperand operand;
        // The symbols are set directly, so these operands go through neither the reader nor a
        // lookup, and the argument name has to come from the symbols alone.
        operand.symbol = c.symbol;
        operand.subscriptSymbol = c.subscript;
        EXPECT_EQ(operand.genCallArgName(c.plain).str(), c.name) << c.what;
    }
}

TEST_F(SimpleOperands, AnUnresolvedOperandHasNoCobolName) {
    std::uint32_t tree = token("A");
    start();
    // Reading without resolving leaves the symbol null, and asking for the COBOL name must then
    // end the run with a message that quotes the operand's 4GL text.
    Stmt_SimpleOperand operand = read(tree);
    std::string raw = severe([&] { operand.genFullName(); });
    EXPECT_TRUE(internalError(raw, "ZQNPSSTM", "The operand A was used before it was resolved")) << raw;
}

// Both questions are put to an operand that has been read but not resolved, and a name that is not
// found answers no without ending the run. A special word and a literal are neither container nor
// item, even when their text is the name of a record.
TEST_F(SimpleOperands, ContainerAndItemReadingsOfAnAssignmentOperand) {
    struct Case {
        const char* what;
        std::uint32_t tree;
        bool container;
        bool item;
    };
    const Case cases[] = {
        {"record", token("REC"), true, false},
        {"qualified item", dot("REC", "ITEM"), false, true},
        {"item by its plain name", token("ITEM"), false, true},
        {"table column", dot("TBL1", "COL1"), false, true},
        {"record named as a special word", special("REC"), false, false},
        {"literal", quoted("'REC'"), false, false},
        {"unknown", token("NOSUCH"), false, false},
    };
    // Kept out of the table because it does not answer yes or no: a qualifier that cannot be found
    // ends the run, unlike an unknown plain name. It still has to be built before start().
    std::uint32_t unknownQualifier = dot("NOREC", "ITEM");
    start();
    StandInSymbol& rec = symbol(SymRecord, "REC");
    symbol(SymRecordItem, "ITEM", &rec);
    StandInSymbol& table = symbol(SymTable, "TBL1");
    symbol(SymTableColumn, "COL1", &table);
    for (const Case& c : cases) {
        Stmt_SimpleOperand operand = read(c.tree);
        EXPECT_EQ(isContainerOperand(operand) != 0, c.container) << c.what;
        EXPECT_EQ(isItemOperand(operand) != 0, c.item) << c.what;
    }
    Stmt_SimpleOperand operand = read(unknownQualifier);
    std::string raw = severe([&] { isItemOperand(operand); });
    EXPECT_TRUE(internalError(raw, "ZQNPSSTM", "Could not find qualifier: NOREC using the following mask: 132160"))
        << raw;
}
