// Segment search arguments: built from a process's SSA nodes, their qualifications resolved
// against two scopes, their lengths, the operator texts, and the SSA data that cannot be used.
#include <cstdint>
#include <deque>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "model/literals.h"
#include "model/ssa.h"
#include "platform/caller_memory.h"
#include "services/condition.h"
#include "tests/support/analysis_stand_ins.h"
#include "tests/support/laid_out_record.h"
#include "tests/support/message_capture.h"
#include "tests/support/run_context.h"
#include "workbench/reader/image_builder.h"
#include "workbench/reader/ssa_nodes_layout.h"

namespace {
// Describes one SSA node to be laid out. A continuation of 0 begins a new SSA, while 1 adds a
// qualification to the SSA begun before it. The operators are raw numbers so that tests can also
// give values outside the enumerations.
struct Node {
    std::uint16_t continuation;
    std::string commandCodes;
    std::string segment;
    std::uint8_t relOp;
    std::uint8_t boolOp;
    std::string field;
    std::string value;
};

class Ssas : public ::testing::Test {
protected:
    // A symbol of a given kind and length, qualified by its owner's name when it has one.
    StandInSymbol& data(const std::string& name, Enum_Symbol kind, std::uint32_t bytes = 0, const Gex_Symbol* owner = nullptr) {
        return symbols_.emplace_back(kind, name, owner, SymbolShape{TypeCHA, bytes}).inApplication(false);
    }
    void SetUp() override { Condition::setup(messages_.handle()); }
    void TearDown() override { Gex_Ssa::deleteList(ssas_); }

    // A chain of SSA nodes; returns the first node's address.
    std::uint32_t nodes(const std::vector<Node>& list) {
        LaidOutList nodes(image_, ssaNodeLayout());
        for (const Node& n : list) {
            // The value text is the part of a node that varies in length, so its size is given
            // when the node is added and room is made for it.
            LaidOutRecord node = nodes.add(static_cast<std::uint32_t>(n.value.size()));
            node.set("continuation", n.continuation).set("commandCodes", n.commandCodes).set("segmentName", n.segment);
            node.set("relOp", n.relOp).set("boolOp", n.boolOp).set("fieldName", n.field).set("valueText", n.value);
        }
        return nodes.first();
    }
    // The order counts: the nodes are laid out first, the finished image then becomes the current
    // caller memory, and buildAll follows the node addresses through it. Assigning memory_
    // destroys the one from an earlier call, so setCurrent must follow at once.
    void build(const std::vector<Node>& list) {
        std::uint32_t first = nodes(list);
        memory_ = std::make_unique<CallerMemory>(image_.image());
        CallerMemory::setCurrent(memory_.get());
        Gex_Ssa::buildAll(ssas_, first, "PROC1");
    }

    // Positions start at 1. The reference is good until the SSAs are deleted, so it must not be
    // used after deleteList.
    Gex_Ssa& ssaAt(int position) {
        return *objectOf<Gex_Ssa>(ssas_.elementAtPosition(position));
    }
    static Gex_SsaQualification& qualificationAt(const Gex_Ssa& ssa, int position) {
        return *objectOf<Gex_SsaQualification>(ssa.qualifications.elementAtPosition(position));
    }
    // An SSA made from one plain node, with qualifications from values.
    Gex_Ssa& ssaWith(const std::string& commandCodes, std::vector<Gex_SsaQualification*> qualifications) {
        // A node with an empty field and an empty value text gives an SSA without qualifications,
        // so those added below are the only ones it has.
        build({{0, commandCodes, "SEG", 0, 0, "", ""}});
        Gex_Ssa& ssa = ssaAt(1);
        for (Gex_SsaQualification* q : qualifications)
            ssa.qualifications.addAsLast(new ObjectNode<Gex_SsaQualification>(q));
        return ssa;
    }
    static Gex_SsaQualification* qualification(Gex_Symbol* value, unsigned char connector) {
        // Without a symbol the text is "X", which is neither a number nor resolved to data. Such a
        // qualification has no length that could be computed.
        auto* q = new Gex_SsaQualification(connector, SsaRelEqual, "FIELD", value ? value->gexName() : AString("X"));
        q->value = value;
        return q;
    }

    ImageBuilder image_;
    std::unique_ptr<CallerMemory> memory_;
    MessageCapture messages_;
    sequence ssas_;
    RunContext run_;
    // A deque, because tests keep references to symbols while adding more. Growing at the end
    // leaves those references valid, whereas a vector could move its elements.
    std::deque<StandInSymbol> symbols_;
};
}  // namespace

TEST_F(Ssas, NodesBecomeSsasAndQualifications) {
    // Five nodes give three SSAs: ROOT has no qualification, ORDER has its own and those of the
    // two continuation nodes, and ITEM has one.
    build({
        {0, "", "ROOT", 0, 0, "", ""},
        {0, "D", "ORDER", 4, 0, "ORDNO", "NUMBER"},
        {1, "", "", 2, 1, "ORDDATE", "FROMDATE(IDX)"},
        {1, "", "", 0, 7, "ORDTYPE", ""},
        {0, "QB", "ITEM", 5, 9, "ITEMNO", "ITEMKEY"},
    });

    ASSERT_EQ(ssas_.count, 3);
    Gex_Ssa& root = ssaAt(1);
    EXPECT_EQ(root.segmentName, "ROOT");
    EXPECT_EQ(root.commandCodes, "");
    EXPECT_EQ(root.qualifications.count, 0);
    EXPECT_FALSE(root.isConcatKey);
    EXPECT_FALSE(root.hasPathCode);
    EXPECT_EQ(root.segmentRecord, nullptr);
    EXPECT_EQ(root.length, 0u);

    Gex_Ssa& order = ssaAt(2);
    EXPECT_EQ(order.segmentName, "ORDER");
    EXPECT_EQ(order.commandCodes, "D");
    ASSERT_EQ(order.qualifications.count, 3);
    const Gex_SsaQualification& byNumber = qualificationAt(order, 1);
    EXPECT_EQ(byNumber.fieldName, "ORDNO");
    EXPECT_EQ(byNumber.valueText, "NUMBER");
    EXPECT_EQ(byNumber.relOp, 4);
    EXPECT_EQ(byNumber.connector, 0);
    // Building stores the value's text and leaves both pointers null; resolve fills them in later.
    EXPECT_EQ(byNumber.value, nullptr);
    EXPECT_EQ(byNumber.subscript, nullptr);
    EXPECT_EQ(qualificationAt(order, 2).fieldName, "ORDDATE");
    // The subscript is still part of the text at this stage. It is split off when the
    // qualification is resolved.
    EXPECT_EQ(qualificationAt(order, 2).valueText, "FROMDATE(IDX)");
    EXPECT_EQ(qualificationAt(order, 2).connector, 1);
    // A continuation node adds its qualification even without a value text.
    EXPECT_EQ(qualificationAt(order, 3).fieldName, "ORDTYPE");
    EXPECT_EQ(qualificationAt(order, 3).valueText, "");
    EXPECT_EQ(qualificationAt(order, 3).connector, kSsaNoConnector);

    Gex_Ssa& item = ssaAt(3);
    EXPECT_EQ(item.commandCodes, "QB");
    ASSERT_EQ(item.qualifications.count, 1);
    EXPECT_EQ(qualificationAt(item, 1).relOp, 5);
    EXPECT_EQ(qualificationAt(item, 1).connector, kSsaNoConnector);
}

TEST_F(Ssas, TheSingleCommandCodeQBecomesQA) {
    const struct {
        const char* given;
        // The rule applies to the whole text: a lone upper-case Q gains an A, while a lower-case
        // q, or a Q next to another code, is left as it is.
        const char* kept;
    } cases[] = {{"Q", "QA"}, {"QB", "QB"}, {"q", "q"}, {"DQ", "DQ"}, {"", ""}};
    std::vector<Node> list;
    // All cases go into one chain in table order, so case i is checked at position i + 1.
    for (const auto& c : cases) list.push_back({0, c.given, "SEG", 0, 0, "", ""});
    build(list);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
        EXPECT_EQ(ssaAt(i + 1).commandCodes, cases[i].kept) << cases[i].given;
}

TEST_F(Ssas, ConnectorsFollowTheBooleanOperator) {
    const struct {
        unsigned boolOp;
        unsigned connector;
    } cases[] = {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 255}, {254, 255}, {255, 255}};
    for (const auto& c : cases)
        EXPECT_EQ(Gex_SsaQualification::connectorOf(static_cast<Enum_SSABoolOp>(c.boolOp)), c.connector) << c.boolOp;
}

TEST_F(Ssas, AQualificationFromValuesTakesThemUnchanged) {
    // The text CUSTKEY is stored and not looked up: the constructor leaves value null even though
    // a name was given.
    Gex_SsaQualification q(255, SsaRelNotLess, "CUST", "CUSTKEY");
    EXPECT_EQ(q.connector, 255);
    EXPECT_EQ(q.relOp, SsaRelNotLess);
    EXPECT_EQ(q.fieldName, "CUST");
    EXPECT_EQ(q.valueText, "CUSTKEY");
    EXPECT_EQ(q.value, nullptr);
    EXPECT_EQ(q.subscript, nullptr);
}

TEST_F(Ssas, AContinuationNodeFirstIsSevereAndNamesTheProcess) {
    // The memory is set up by hand and not through build, so that EXPECT_THROW covers buildAll
    // alone and not the layout steps.
    std::uint32_t first = nodes({{1, "", "", 0, 0, "FIELD", "VALUE"}, {0, "", "SEG", 0, 0, "", ""}});
    memory_ = std::make_unique<CallerMemory>(image_.image());
    CallerMemory::setCurrent(memory_.get());
    EXPECT_THROW(Gex_Ssa::buildAll(ssas_, first, "PROC1"), CndSevereError);
    EXPECT_NE(messages_.raw().find("62, ZQNMBSSA Process PROC1: the first SSA node is a continuation node"),
              std::string::npos)
        << messages_.raw();
    // The second node would begin a valid SSA, but the failure at the first one ends the build and
    // the list stays empty.
    EXPECT_EQ(ssas_.count, 0);
}

TEST_F(Ssas, AListThatComesBackOnItselfLeavesNothingBehind) {
    std::uint32_t first = nodes({{0, "", "SEG", 0, 0, "", ""}, {0, "", "SEG2", 0, 0, "", ""}});
    std::vector<std::uint8_t> bytes = image_.image();
    // The second node points back at the first.
    const std::uint32_t second = bytes[first] | bytes[first + 1] << 8 | bytes[first + 2] << 16 | bytes[first + 3] << 24;
    // The first four bytes of a node hold the address of the next one, lowest byte first. An
    // address of 0x1234 would be written as 0x34, 0x12, 0, 0. This replaces the end of the chain
    // with a link back to its start.
    for (int i = 0; i < 4; ++i) bytes[second + i] = static_cast<std::uint8_t>(first >> (8 * i));
    // The memory is made from the changed copy of the bytes; image_ still holds the list that
    // ends.
    memory_ = std::make_unique<CallerMemory>(bytes);
    CallerMemory::setCurrent(memory_.get());
    EXPECT_THROW(Gex_Ssa::buildAll(ssas_, first, "PROC1"), CndSevereError);
    EXPECT_NE(messages_.raw().find("62, ZQNMBSSA The list of SSA nodes does not end"), std::string::npos)
        << messages_.raw();
    // SEG and SEG2 are both well formed, but a list without an end must not leave either of them
    // in ssas_.
    EXPECT_EQ(ssas_.count, 0);
}

TEST_F(Ssas, LengthsCountSegmentCommandCodesAndQualifications) {
    // A qualification counts 10 plus the bytes of its value, so FOUR gives 14 and SIX gives 16. A
    // connector of 0 between two qualifications adds 1, while 255 adds nothing.
    StandInSymbol& four = data("FOUR", SymRecordItem, 4);
    StandInSymbol& six = data("SIX", SymRecordItem, 6);
    StandInSymbol& twelve = data("TWELVE", SymRecordItem, 12);

    // With no qualification the length is 8 for the segment name plus 1, which makes 9. A single
    // command code adds 2, which gives the 11 below.
    EXPECT_EQ(ssaWith("", {}).computeLength("PROC1"), 9u);
    // ssaWith returns the SSA at position 1, so the list is emptied before the next one is built.
    // Otherwise the earlier SSA could be the one measured.
    Gex_Ssa::deleteList(ssas_);
    EXPECT_EQ(ssaWith("D", {}).computeLength("PROC1"), 11u);
    Gex_Ssa::deleteList(ssas_);
    // 10 + 2 + 16 + 1
    EXPECT_EQ(ssaWith("D", {qualification(&six, 255)}).computeLength("PROC1"), 29u);
    Gex_Ssa::deleteList(ssas_);
    // 8 + 2 + 14 + 1 + 16 + 1
    EXPECT_EQ(ssaWith("", {qualification(&four, 0), qualification(&six, 255)}).computeLength("PROC1"), 42u);
    Gex_Ssa::deleteList(ssas_);

    // A concatenated key counts only its first qualification's value: 10 + 2 + 12 + 1.
    Gex_Ssa& concat = ssaWith("C", {qualification(&twelve, 0), qualification(&six, 255)});
    // With this flag TWELVE counts just its 12 bytes, without the usual 10 on top, and SIX is left
    // out of the sum.
    concat.isConcatKey = true;
    EXPECT_EQ(concat.computeLength("PROC1"), 25u);
    // computeLength also stores its result in the SSA, so the returned value and the field must
    // agree.
    EXPECT_EQ(concat.length, 25u);
}

TEST_F(Ssas, ANumberValueTakesAsManyBytesAsItHasCharacters) {
    struct Case { const char* text; bool number; std::uint32_t bytes; };
    // A sign and one decimal point may be part of a number and are counted: "+3.25" takes 5 bytes.
    // A second point, a letter, a sign without digits or an empty text makes it no number, and
    // without a resolved symbol its length is then 0.
    const Case cases[] = {
        {"7", true, 1}, {"1234", true, 4}, {"-12", true, 3}, {"+3.25", true, 5}, {".5", true, 2},
        {"1.2.3", false, 0}, {"12A", false, 0}, {"-", false, 0}, {"", false, 0}, {"ITEM", false, 0},
    };
    for (const Case& c : cases) {
        Gex_SsaQualification q(kSsaNoConnector, SsaRelEqual, "FIELD", c.text);
        EXPECT_EQ(q.valueIsNumber(), c.number) << c.text;
        EXPECT_EQ(q.valueBytes(), c.bytes) << c.text;
    }
    // A name that resolves takes the bytes of its data.
    StandInSymbol& six = data("SIX", SymRecordItem, 6);
    Gex_SsaQualification named(kSsaNoConnector, SsaRelEqual, "FIELD", "SIX");
    named.value = &six;
    EXPECT_EQ(named.valueBytes(), 6u);

    // In an SSA: 8 + 2 + (10 + 4) + 1, without a message.
    build({{0, "", "SEG", 0, 255, "FIELD", "1234"}});
    EXPECT_EQ(ssaAt(1).computeLength("PROC1"), 25u);
    // The number was never resolved to a symbol, yet it must not be reported as a value that names
    // no data.
    EXPECT_TRUE(messages_.raw().empty()) << messages_.raw();
}

TEST_F(Ssas, ALengthNeedsEveryValueResolved) {
    Gex_Ssa& ssa = ssaWith("", {qualification(nullptr, 255)});
    EXPECT_THROW(ssa.computeLength("PROC1"), CndSevereError);
    EXPECT_NE(messages_.raw().find("62, ZQNMBSSA Process PROC1: the SSA value X of segment SEG names no data"),
              std::string::npos)
        << messages_.raw();
    // The failed call leaves the length at its starting 0 and stores no partial sum.
    EXPECT_EQ(ssa.length, 0u);
}

TEST_F(Ssas, AConcatenatedKeyWithoutQualificationIsSevere) {
    Gex_Ssa& ssa = ssaWith("C", {});
    // An ordinary SSA may have no qualifications, but a concatenated key takes its value from the
    // first one, so an empty list is an error once this flag is set.
    ssa.isConcatKey = true;
    EXPECT_THROW(ssa.computeLength("PROC1"), CndSevereError);
    EXPECT_NE(messages_.raw().find("62, ZQNMBSSA Process PROC1: the concatenated-key SSA of segment SEG has no "
                                   "qualification"),
              std::string::npos)
        << messages_.raw();
}

TEST_F(Ssas, ASegmentWithoutARecordIsSevereAndNamesTheProcess) {
    Gex_Ssa& ssa = ssaWith("", {});
    EXPECT_THROW(ssa.findSegmentRecord("PROC1"), CndSevereError);
    EXPECT_NE(messages_.raw().find("62, ZQNMBSSA Process PROC1: the SSA segment SEG has no record"), std::string::npos)
        << messages_.raw();
    EXPECT_EQ(ssa.segmentRecord, nullptr);
}

TEST_F(Ssas, AValueWithASubscriptNameResolvesBoth) {
    StandInSymbol& item = data("AMOUNT", SymLevel77Other, 5);
    StandInSymbol& index = data("IDX", SymCallParm, 2);
    Gex_SsaQualification q(255, SsaRelEqual, "FIELD", "AMOUNT(IDX)");
    // Resolving splits the text at the parentheses and looks up both names. With no scope given,
    // each is found by its name alone.
    q.resolve(nullptr, nullptr);
    EXPECT_EQ(q.value, &item);
    EXPECT_EQ(q.subscript, &index);
}

TEST_F(Ssas, ANumericSubscriptBecomesItsNumericLiteral) {
    StandInSymbol& item = data("AMOUNT", SymLevel77Other, 5);
    Gex_SsaQualification q(255, SsaRelEqual, "FIELD", "AMOUNT(3)");
    q.resolve(nullptr, nullptr);
    EXPECT_EQ(q.value, &item);
    ASSERT_NE(q.subscript, nullptr);
    // The pointers are compared, not the texts: create must hand back the same literal object for
    // the same text, so the subscript is the shared literal "3".
    EXPECT_EQ(q.subscript, Gex_LitNumeric::create("3"));
    EXPECT_EQ(q.subscript->genFullName(), "3");
}

TEST_F(Ssas, TheSecondScopeIsSearchedBeforeTheFirst) {
    StandInSymbol& processRecord = data("PROCREC", SymRecord);
    StandInSymbol& segmentRecord = data("SEGREC", SymRecord);
    data("KEY", SymRecordItem, 4, &processRecord);  // the namesake the second scope hides
    StandInSymbol& inSegment = data("KEY", SymRecordItem, 8, &segmentRecord);
    StandInSymbol& onlyInProcess = data("CODE", SymRecordItem, 2, &processRecord);

    Gex_SsaQualification both(255, SsaRelEqual, "FIELD", "KEY");
    // The process record is the first scope and the segment record the second. Both have a KEY,
    // and the one from the segment record must win, so swapping the arguments would change the
    // result.
    both.resolve(&processRecord, &segmentRecord);
    EXPECT_EQ(both.value, &inSegment);

    Gex_SsaQualification fallBack(255, SsaRelEqual, "FIELD", "CODE");
    fallBack.resolve(&processRecord, &segmentRecord);
    EXPECT_EQ(fallBack.value, &onlyInProcess);

    Gex_SsaQualification none(255, SsaRelEqual, "FIELD", "NOWHERE");
    // A name found in neither scope is not an error here: resolve returns normally with null
    // pointers. The missing value is reported later, when computeLength needs it.
    none.resolve(&processRecord, &segmentRecord);
    EXPECT_EQ(none.value, nullptr);
    EXPECT_EQ(none.subscript, nullptr);
}

TEST_F(Ssas, OnlyDataKindsAreValues) {
    // The record and the process are made before the column and share its name, so a search that
    // took the first match without looking at its kind would return the wrong symbol.
    data("AMOUNT", SymRecord);
    data("AMOUNT", SymProcess);
    StandInSymbol& column = data("AMOUNT", SymTableColumn, 3);
    Gex_SsaQualification q(255, SsaRelEqual, "FIELD", "AMOUNT");
    q.resolve(nullptr, nullptr);
    EXPECT_EQ(q.value, &column);
}

TEST_F(Ssas, OperatorTexts) {
    // The not-equal text comes from this shared setting, so it must be set before the table is
    // checked. Operators 1, 7 and 13 all show it.
    Task_Control::notEquals = "^=";
    // Operators 6 to 11 repeat the texts of 0 to 5. Beyond those, only 13, 16 and 17 have a text
    // in this table, matching 1, 4 and 5; the others give "XX".
    const struct {
        unsigned relOp;
        const char* text;
    } cases[] = {{0, " ="},  {6, " ="},  {1, "^="},  {7, "^="},  {13, "^="}, {2, " >"},  {8, " >"},
                 {3, " <"},  {9, " <"},  {4, "=>"},  {10, "=>"}, {16, "=>"}, {5, "=<"},  {11, "=<"},
                 {17, "=<"}, {12, "XX"}, {14, "XX"}, {15, "XX"}, {18, "XX"}, {255, "XX"}};
    for (const auto& c : cases)
        EXPECT_STREQ(enumToString(static_cast<Enum_SSARelOp>(c.relOp)), c.text) << c.relOp;
}

TEST_F(Ssas, ConnectorCharacters) {
    // The operators pair up as they do in connectorOf: 0 and 2 give one character, 1 and 3 the
    // other. Values outside that range give 'X' where connectorOf gives 255.
    const struct {
        unsigned boolOp;
        char letter;
    } cases[] = {{0, '&'}, {2, '&'}, {1, '|'}, {3, '|'}, {4, 'X'}, {255, 'X'}};
    for (const auto& c : cases) EXPECT_EQ(enumToChar(static_cast<Enum_SSABoolOp>(c.boolOp)), c.letter) << c.boolOp;
}
