// The assignment statement: how its operands are resolved, what a move-form assignment records
// on the application, when it needs the label form, the container assignment of records and
// maps, and the faults that end the run; and a process of assignments through the definition
// reader, both analysis phases and generation.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/application.h"
#include "model/processes.h"
#include "model/qyz_words.h"
#include "statements/expression_analysis.h"
#include "statements/statement.h"
#include "statements/stmt_tree.h"
#include "tests/statements/assignment_fixture.h"
#include "tests/model/map_fixture.h"
#include "tests/statements/process_block_run.h"
#include "tests/support/analysis_stand_ins.h"
#include "tests/support/writer_run.h"
#include "tests/support/test_paths.h"

using namespace assignment_test;

namespace {
// Lines written by other units (the move writer) stand as one marker per run of them: the tests
// check the lines the assignment writes itself and where the moves go between them.
constexpr const char* kMoves = "(moves)";

// Splits each tagged line at column 72 into text and tag. Lines whose tag begins with
// kAssignmentTag are kept as text; each unbroken run of other lines becomes one kMoves entry. So
// own, other, other, own gives three entries, the middle one a marker. The text behind the markers
// goes to movesText when the caller passes one, so that a test can compare the frame exactly and
// search the moves loosely.
Lines withMoveMarkers(const Lines& tagged, std::string* movesText = nullptr) {
    Lines result;
    for (const std::string& line : tagged) {
        // A line of 72 characters or fewer gets an empty tag. The length test is needed because
        // substr(72) throws on a line shorter than that.
        const std::string tag = line.size() > 72 ? line.substr(72) : std::string();
        std::string text = line.substr(0, 72);
        // Drops the blanks that pad the text up to the tag. For a line of blanks find_last_not_of
        // gives npos, npos + 1 wraps to 0, and the whole text is erased.
        text.erase(text.find_last_not_of(' ') + 1);
        // rfind with start position 0 tries that position alone, so this is a prefix test;
        // whatever follows the prefix in the tag is ignored.
        if (tag.rfind(kAssignmentTag, 0) == 0) {
            result.push_back(text);
            continue;
        }
        // Each line of a run is appended here, while the marker below is pushed for the first of
        // them alone.
        if (movesText) *movesText += text + "\n";
        // Runs merge only when nothing of the assignment stands between them. Two moves written
        // back to back therefore show as one marker, and a test that has to tell them apart must
        // look into movesText.
        if (result.empty() || result.back() != kMoves) result.push_back(kMoves);
    }
    return result;
}

class Assignments : public AssignmentRun {
protected:
    // Makes a symbol that phase 1 can find by name. Owner links an item to its record, which a
    // qualified reference such as REC1.ITEM1 depends on. The returned reference stays good for the
    // whole test.
    StandInSymbol& standIn(Enum_Symbol kind, const char* name, Gex_Symbol* owner = nullptr, SymbolShape shape = {}) {
        return standIns_.emplace_back(kind, name, owner, shape);
    }
    // A statement of the tree whose operands phase 1 resolves.
    Gex_AssignmentStatement& unresolved(std::uint32_t tree) {
        auto made = std::make_unique<Gex_AssignmentStatement>(tree, false);
        // The reference is taken before the pointer is moved into statements_, since made is null
        // afterwards. The statement itself does not move, so the caller may keep the reference
        // while more statements are added.
        Gex_AssignmentStatement& statement = *made;
        statements_.push_back(std::move(made));
        return statement;
    }
    // Asks for the lines with their tags kept, because withMoveMarkers tells the assignment's own
    // lines from the moves by the tag alone.
    Lines markedLines(std::string* movesText = nullptr) { return withMoveMarkers(lines(LineTags::Kept), movesText); }

    std::deque<StandInSymbol> standIns_;
};
}  // namespace

// Checks both readings of a move form: two records are taken as containers, anything else as
// items. The expected symbols are compared by address, so a different symbol of the same name
// would not pass.
TEST_F(Assignments, PhaseOneResolvesAMoveFormByTheContainerOrTheItemReading) {
    StandInSymbol &rec1 = standIn(SymRecord, "REC1"), &rec2 = standIn(SymRecord, "REC2");
    StandInSymbol &item1 = standIn(SymRecordItem, "ITEM1", &rec1), &item2 = standIn(SymRecordItem, "ITEM2", &rec2);
    StandInSymbol& date = standIn(SymSpecialWord, "QYZDTE");
    auto name = [&](const char* text) { return nodes_.token(text, 1); };
    // Differs from a plain name in the token kind alone, which marks the text as a special word.
    auto special = [&](const char* text) { return nodes_.token(text, 1, TokenView::kName, TokenView::kSpecialWord); };
    auto qualified = [&](const char* qualifier, const char* item) {
        return nodes_.node(kDotTree, {name(qualifier), name(item)});
    };
    struct Case { const char* what; std::uint32_t tree; Gex_Symbol* target; Gex_Symbol* source; };
    const Case cases[] = {
        {"record to record", assign(name("REC2"), name("REC1"), false, true), &rec2, &rec1},
        {"item to item", assign(name("ITEM2"), name("ITEM1"), false, true), &item2, &item1},
        {"qualified item", assign(qualified("REC1", "ITEM1"), name("ITEM2"), false, true), &item1, &item2},
        {"special word source", assign(name("ITEM1"), special("QYZDTE"), false, true), &item1, &date},
    };
    const std::uint32_t literal = assign(name("ITEM1"), nodes_.token("5", 1, TokenView::kNumber), false, true);
    start();
    for (const Case& k : cases) {
        Gex_AssignmentStatement& made = unresolved(k.tree);
        // Phase 1 run twice gives what it gave once.
        for (int pass = 1; pass <= 2; ++pass) {
            made.resolveReferences(appl(), nullptr);
            EXPECT_EQ(made.target.symbol, k.target) << k.what << ", pass " << pass;
            // The source is looked up by its tree node among the resolved operands, whereas the
            // target has a member of its own.
            const Stmt_SimpleOperand* source = resolvedOperand(made.resolvedOperands, made.source);
            // Fatal, unlike the checks around it, because the next line reads through the pointer.
            ASSERT_NE(source, nullptr) << k.what;
            EXPECT_EQ(source->symbol, k.source) << k.what << ", pass " << pass;
        }
        EXPECT_TRUE(made.isResolved) << k.what;
    }
    Gex_AssignmentStatement& made = unresolved(literal);
    made.resolveReferences(appl(), nullptr);
    EXPECT_EQ(made.target.symbol, &item1);
    EXPECT_EQ(resolvedOperand(made.resolvedOperands, made.source)->symbol->symbolType(), SymLitNumeric);
}

// Feeds phase 1 two move forms that it must refuse. Each ends the run with an internal error, and
// both the reporting unit and the message text are compared, so a failure for some other reason
// does not count as a pass.
TEST_F(Assignments, PhaseOneEndsTheRunForOperandsOfNeitherReading) {
    standIn(SymRecord, "REC1");
    StandInSymbol& rec2 = standIn(SymRecord, "REC2");
    // ITEM2 does exist, under REC2. The second case therefore fails because of the container
    // reading that REC1 imposes and not because the name is unknown.
    standIn(SymRecordItem, "ITEM2", &rec2);
    struct Case { const char* what; std::uint32_t tree; const char* unit; const char* text; };
    const Case cases[] = {
        {"unknown names", assign(nodes_.token("NOSUCH", 1), nodes_.token("NOTHING", 1), false, true), "ZQNPSSTM",
         "Unable to resolve reference in Gex_AssignLikeStatement::fixQualAssign"},
        // A record target makes both operands containers; an item is none.
        {"item into a record", assign(nodes_.token("REC1", 1), nodes_.token("ITEM2", 1), false, true), "ZQNPSSTM",
         "Stmt_SimpleOperand::fixSimpleOperand's find for ITEM2 failed!  Mask = 1088"},
    };
    start();
    for (const Case& k : cases) {
        Gex_AssignmentStatement& made = unresolved(k.tree);
        // The call that ends the run is made inside severe, which hands back the message text, so
        // the loop can go on to the next case.
        const std::string raw = severe([&] { made.resolveReferences(appl(), nullptr); });
        EXPECT_TRUE(internalError(raw, k.unit, k.text)) << k.what << ": " << raw;
    }
}

// Resolves TOTAL = PRICE + 2. In arithmetic the names must be data items and the literal a number;
// the record reading of the move form does not come into it.
TEST_F(Assignments, PhaseOneResolvesAnArithmeticTargetAsDataAndItsOperandsAsDataOrNumbers) {
    StandInSymbol& rec = standIn(SymRecord, "REC1");
    StandInSymbol &total = standIn(SymRecordItem, "TOTAL", &rec), &price = standIn(SymRecordItem, "PRICE", &rec);
    // The nodes are kept in variables because they are also the keys by which the resolved
    // operands are looked up below.
    const std::uint32_t left = nodes_.token("PRICE", 1), right = nodes_.token("2", 1, TokenView::kNumber);
    const std::uint32_t tree = assign(nodes_.token("TOTAL", 1), add(left, right));
    start();
    Gex_AssignmentStatement& made = unresolved(tree);
    made.resolveReferences(appl(), nullptr);
    EXPECT_EQ(made.target.symbol, &total);
    EXPECT_EQ(resolvedOperand(made.resolvedOperands, left)->symbol, &price);
    EXPECT_EQ(resolvedOperand(made.resolvedOperands, right)->symbol->symbolType(), SymLitNumeric);
    // Here the source is the add node. Only its two leaves have resolved operands, so a lookup for
    // the node itself gives null. Code that takes a source operand for granted must first know
    // that the statement is a move form.
    EXPECT_EQ(resolvedOperand(made.resolvedOperands, made.source), nullptr);
}

// Crosses the two math settings with the two forms. Both conditions must hold: A = B + C needs
// labels under MathGEX but not under MathCOBOL, and A = B needs them under neither.
TEST_F(Assignments, OnlyArithmeticInGexMathNeedsTheLabelForm) {
    StandInSymbol &a = item("A"), &b = item("B"), &c = item("C");
    struct Case { const char* what; Enum_Math math; bool moveForm; bool labels; };
    const Case cases[] = {
        {"GEX arithmetic", MathGEX, false, true},
        {"GEX move form", MathGEX, true, false},
        {"COBOL arithmetic", MathCOBOL, false, false},
        {"COBOL move form", MathCOBOL, true, false},
    };
    for (const Case& k : cases) {
        // The move form has a bare operand as its source; the other form wraps two operands in an
        // add node.
        const std::uint32_t tree = k.moveForm ? assign(operand(a), operand(b), false, true)
                                              : assign(operand(a), add(operand(b), operand(c)));
        start({.math = k.math});
        EXPECT_EQ(statement(tree).requiresLabels() != 0, k.labels) << k.what;
        // Ends the run of this case so that the next start() can choose another math setting. The
        // three items are made once, before the loop, and serve all the cases.
        restart();
    }
}

// Usage analysis sets requiresPSB when the source is a PCB mask. The second case changes the
// system alone and the third the special word alone, so each condition is shown to matter by
// itself.
TEST_F(Assignments, APcbMaskMovedSomewhereNeedsThePsbExceptOnDkwtxmr) {
    struct Case { const char* what; Enum_System system; const char* source; bool psb; };
    const Case cases[] = {
        {"HXATXMR", SysHXATXMR, "QYZPCB-3", true},
        {"DKWTXMR", SysDKWTXMR, "QYZPCB-3", false},
        {"not a PCB mask", SysHXATXMR, "QYZDLPSB", false},
    };
    for (const Case& k : cases) {
        StandInSymbol& mask = symbols_.emplace_back(SymSpecialWord, k.source, nullptr);
        const std::uint32_t tree = assign(operand(item("A", TypeCHA)), operand(mask), false, true);
        start({.system = k.system});
        statement(tree).analyzeUsage(appl(), nullptr);
        EXPECT_EQ(appl().requiresPSB != 0, k.psb) << k.what;
        restart();
    }
}

// Here QYZSEGM is the target. Its use is recorded only when the program converses and the target
// is not the batch one; of the systems that record it, HXBTXMR and DKWTXMR also require the
// traceback, while JRW and ZVDTL do not.
TEST_F(Assignments, QyzsegmInAConversingMainProgramTellsWhatTheTargetSystemNeeds) {
    struct Case { const char* what; Enum_System system; bool converses; bool uses; bool traceback; };
    const Case cases[] = {
        {"HXBTXMR", SysHXBTXMR, true, true, true},
        {"DKWTXMR", SysDKWTXMR, true, true, true},
        {"JRW", SysJRW, true, true, false},
        {"ZVDTL", SysZVDTL, true, true, false},
        {"a batch target", SysHXABATCH, true, false, false},
        {"no conversation", SysHXBTXMR, false, false, false},
    };
    for (const Case& k : cases) {
        StandInSymbol& segment = symbols_.emplace_back(SymSpecialWord, "QYZSEGM", nullptr);
        const std::uint32_t tree = assign(operand(segment), operand(item("X")), false, true);
        start({.system = k.system});
        // Must stand between start() and analyzeUsage: the first provides the application, and the
        // second decides by this flag.
        appl().hasConverse = k.converses;
        statement(tree).analyzeUsage(appl(), nullptr);
        EXPECT_EQ(appl().usesQYZSEGM != 0, k.uses) << k.what;
        EXPECT_EQ(appl().requiresTraceBack != 0, k.traceback) << k.what;
        restart();
    }
}

// When only one side is a container, the assignment is a single move. No loop over like-named
// items is written, in whichever direction the record or map stands.
TEST_F(Assignments, ARecordAndAnItemAreMovedAsOnePairWithoutAContainerWalk) {
    StandInSymbol& record = symbols_.emplace_back(SymRecord, "REC1", nullptr);
    StandInSymbol& map = symbols_.emplace_back(SymMap, "MAP1", nullptr);
    StandInSymbol& field = item("FIELD", TypeCHA);
    struct Case { const char* what; StandInSymbol& target; StandInSymbol& source; };
    const Case cases[] = {{"record to an item", field, record}, {"item to a map", map, field}};
    for (const Case& k : cases) {
        const std::uint32_t tree = assign(operand(k.target), operand(k.source), false, true);
        start();
        Gex_AssignmentStatement& made = statement(tree);
        generate(made);
        std::string moves;
        // One marker and nothing else shows that the statement wrote no line of its own, in
        // particular no PERFORM.
        EXPECT_EQ(markedLines(&moves), Lines{kMoves}) << k.what;
        EXPECT_NE(moves.find(k.target.genFullName().str()), std::string::npos) << moves;
        // Drops the statement of the finished case before nextRun(), so that none of the old run
        // is left when the loop starts the next.
        statements_.clear();
        nextRun();
    }
}

TEST_F(Assignments, MovesOfWhatIsNoRecordOrMapOfTheModelOrUnresolvedEndTheRun) {
    StandInSymbol& from = symbols_.emplace_back(SymRecord, "REC1", nullptr);
    StandInSymbol& into = symbols_.emplace_back(SymRecord, "REC2", nullptr);
    const std::uint32_t containers = assign(operand(into), operand(from), false, true);
    const std::uint32_t unresolvedSource = assign(operand(item("A")), nodes_.token("B", 1), false, true);
    start();
    std::string raw = severe([&] { generate(statement(containers)); });
    EXPECT_TRUE(internalError(raw, "ZQNPGASN", "Invalid type for a container to container assignment.")) << raw;
    // One statement is passed to usage analysis, phase 2 and generation in turn. Each is called
    // directly and must detect the bad source by itself, without relying on an earlier phase to
    // have stopped the run. The messages differ: generation reports under ZQNPGASN and ends its
    // text with a full stop.
    Gex_AssignmentStatement& made = statement(unresolvedSource);
    raw = severe([&] { made.analyzeUsage(appl(), nullptr); });
    EXPECT_TRUE(internalError(raw, "ZQNPSASN", "Simple assignment statement has bad source expression")) << raw;
    raw = severe([&] { made.analyzePhase2(appl(), nullptr); });
    EXPECT_TRUE(internalError(raw, "ZQNPSASN", "Simple assignment statement has bad source expression")) << raw;
    raw = severe([&] { made.generate(appl(), nullptr, block_.get()); });
    EXPECT_TRUE(internalError(raw, "ZQNPGASN", "Simple assignment statement has bad source expression.")) << raw;
}

namespace {
class MapAssignments : public MapRun {
protected:
    // A variable field of the map on the row, five characters long.
    static FieldSpec variableField(std::uint16_t row, const std::string& name) {
        FieldSpec field;
        field.row = row;
        field.length = 5;
        field.flags1 = 0x01;
        // Goes together with the name below: the variable's name is what the assignment matches
        // on, so fields that share one name on different rows count as occurrences of one
        // variable.
        field.withVariable = true;
        field.variable.name = name;
        return field;
    }
};
}  // namespace

// Calls generateContainerAssignment directly with operands made by hand, leaving out both analysis
// phases. With three Y on one side and two on the other, the smaller count has to end the loop.
TEST_F(MapAssignments, AMapIsAssignedByItsLikeNamedVariablesEachOccurrenceInTurn) {
    // Y has three fields in FROMMAP and two in INTOMAP; X and Z have no namesake.
    MapSpec from;
    from.name = "FROMMAP";
    from.fields = {variableField(1, "Y"), variableField(2, "Y"), variableField(3, "Y"), variableField(4, "X")};
    MapSpec into;
    into.name = "INTOMAP";
    into.fields = {variableField(1, "Z"), variableField(2, "Y"), variableField(3, "Y")};
    const std::uint32_t fromDefinition = map(from);
    const std::uint32_t intoDefinition = map(into);
    StatementNodes nodes(builder().image);
    // The first two children are the target and the source, and the last marks the move form. The
    // names in this tree are not resolved here; the operands made below carry the maps.
    const std::uint32_t tree = nodes.node(kAssignTree, {nodes.token("INTOMAP", 1), nodes.token("FROMMAP", 1), 0, 0, 0, 1,
                                                        0, 0, AssignTreeView::kMoveForm});
    const std::uint32_t control = addControl();
    builder().set(control, "useLineTrace", 1u);
    start();
    taskSet.control(control);
    Stmt_SimpleOperand source, target;
    source.symbol = new Gex_Map(fromDefinition);  // deleted with the maps of the run
    target.symbol = new Gex_Map(intoDefinition);
    // The expected loop counts in QYZFRO, so the test provides that word before it generates.
    new Gex_QyzWord(AString("QYZFRO"), TypeNUM, 2, 0);  // deleted with the special words of the run
    Gex_AssignmentStatement made(tree, false);
    TestBlock block("PROC1");
    open();
    // The target comes first and the source second, as in the statement INTOMAP = FROMMAP.
    made.generateContainerAssignment(target, source, &block);
    // The limit 3 is the number of Y fields in FROMMAP and 2 that in INTOMAP. The test comes
    // before the body, so the moves run for QYZFRO 1 and 2 and the loop ends at 3. X and Z, each
    // found on one side only, add no lines outside the loop.
    EXPECT_EQ(withMoveMarkers(lines(LineTags::Kept)),
              (Lines{verb("PERFORM WITH TEST BEFORE"), clause("VARYING QYZFRO FROM 1 BY 1"),
                     clause("UNTIL QYZFRO > 3"),
                     clause("OR QYZFRO > 2"), kMoves, verb("END-PERFORM")}));
}

namespace {
// FROMREC and INTOREC share A (5 and 3 occurrences), B (once each) and S (once and 4 times);
// C is FROMREC's alone, and both have a filler. OTHERREC shares nothing with FROMREC but a
// filler. TOTAL = PRICE + TAX is GEX arithmetic.
const char* kMembers = R"([
  {"record": {"name": "FROMREC", "recordType": "WORKSTOR", "items": [
    {"name": "A", "level": 3, "bytes": 2, "dataType": "CHA", "occurs": 5},
    {"name": "*", "level": 3, "bytes": 1, "dataType": "CHA"},
    {"name": "B", "level": 3, "bytes": 3, "dataType": "CHA"},
    {"name": "C", "level": 3, "bytes": 2, "dataType": "CHA"},
    {"name": "S", "level": 3, "bytes": 2, "dataType": "CHA"}]}},
  {"record": {"name": "INTOREC", "recordType": "WORKSTOR", "items": [
    {"name": "*", "level": 3, "bytes": 1, "dataType": "CHA"},
    {"name": "A", "level": 3, "bytes": 2, "dataType": "CHA", "occurs": 3},
    {"name": "B", "level": 3, "bytes": 3, "dataType": "CHA"},
    {"name": "S", "level": 3, "bytes": 2, "dataType": "CHA", "occurs": 4}]}},
  {"record": {"name": "OTHERREC", "recordType": "WORKSTOR", "items": [
    {"name": "X", "level": 3, "bytes": 2, "dataType": "CHA"},
    {"name": "*", "level": 3, "bytes": 1, "dataType": "CHA"}]}},
  {"record": {"name": "NUMS", "recordType": "WORKSTOR", "items": [
    {"name": "TOTAL", "level": 3, "bytes": 4, "dataType": "PACK", "decimals": 2},
    {"name": "PRICE", "level": 3, "bytes": 7, "dataType": "NUM", "decimals": 4},
    {"name": "TAX", "level": 3, "bytes": 7, "dataType": "NUM", "decimals": 4}]}},
  {"process": {"name": "THISPROC", "procOption": "EXECUTE",
    "text": "INTOREC = FROMREC;\r\nOTHERREC = FROMREC;\r\nTOTAL = PRICE + TAX;",
    "statements": [
      {"assign": {"target": "INTOREC", "source": "FROMREC", "moveForm": true, "line": 1}},
      {"assign": {"target": "OTHERREC", "source": "FROMREC", "moveForm": true, "line": 2}},
      {"assign": {"target": "TOTAL", "source": {"add": ["PRICE", "TAX"]}, "line": 3}}]}},
  {"application": {"name": "PAYROLL", "appType": "MAINBATCH", "workStorName": "NUMS",
    "mainProcesses": [{"name": "THISPROC"}],
    "additionalMembers": [{"name": "FROMREC"}, {"name": "INTOREC"}, {"name": "OTHERREC"}]}}
])";

// Takes the assignments the whole way: the members are read from their definitions, the
// application is analyzed and generated, and the block of THISPROC is then written once more for
// comparison.
class AssignmentProcess : public ::testing::Test, protected WriterRun {
protected:
    AssignmentProcess() : WriterRun(kInstalledResources) {}

    void run() {
        // The text is cut into pieces so that the output path, the fixture directory and kMembers
        // can be set in; the quote that closes each path opens the piece after it. The members
        // must be defined before genAppl names PAYROLL. The GEX math setting is what makes the
        // third statement go through temporaries.
        runTasks(R"({"tasks": [{"control": {"targSys": "HXABATCH", "language": "ENU", "genOut": ")" + out().path() +
                 R"(", "mbrName": "RUN", "commentLvl": "STATEMENTS", "math": "GEX", "useLineTrace": true,)" +
                 R"( "reservedWordsFileName": ")" + ZQN_TEST_FIXTURES + R"(/ZQNRES.WRD",)" +
                 R"( "symbolicParameters": [{"name": "QYZENV", "value": "HXABATCH"}]}},)" +
                 R"( {"define": {"members": )" + kMembers + R"(}}, {"genAppl": "PAYROLL"}]})");
        // A fatal assertion can stand only in a function that returns void, as run() does. The raw
        // messages are printed so that a failed run shows its cause.
        ASSERT_FALSE(severeEnd()) << messages().raw();
    }
    // The lines THISPROC's block writes, generated after the analysis of the run.
    Lines generated(std::string* movesText) {
        // The tags must be kept, as withMoveMarkers sorts the lines by them.
        return withMoveMarkers(processBlockLines(*this, LineTags::Kept), movesText);
    }
};
}  // namespace

// A has 5 and 3 occurrences, so its loop moves for QYZFRO 1 to 3. B occurs once on both sides and
// is moved without a loop. S occurs once in FROMREC and 4 times in INTOREC; its loop stops as soon
// as QYZFRO exceeds 1, after one turn.
TEST_F(AssignmentProcess, RecordsAreAssignedByTheirLikeNamedItemsAndArithmeticInSteps) {
    run();
    std::string moves;
    const Lines lines = generated(&moves);
    // The source comments are the shared unit's: they stand among the moves' markers.
    const Lines wanted = {
        kMoves,  // line 1
        verb("PERFORM WITH TEST BEFORE"), at(14, "VARYING QYZFRO FROM 1 BY 1"), at(14, "UNTIL QYZFRO > 5"),
        at(14, "OR QYZFRO > 3"), kMoves, verb("END-PERFORM"),
        kMoves,  // B
        verb("PERFORM WITH TEST BEFORE"), at(14, "VARYING QYZFRO FROM 1 BY 1"), at(14, "UNTIL QYZFRO > 1"),
        at(14, "OR QYZFRO > 4"), kMoves, verb("END-PERFORM"),
        kMoves,  // line 2
        verb("CONTINUE"),
        kMoves,  // line 3
        verb("COMPUTE QYZTMP-1-S16-D2 = PRICE OF NUMS"), verb("END-COMPUTE"),
        verb("COMPUTE QYZTMP-2-S16-D2 = TAX OF NUMS"), verb("END-COMPUTE"),
        verb("COMPUTE QYZTMP-1-S16-D2 = QYZTMP-1-S16-D2 + QYZTMP-2-S16-D2"),
        verb("COMPUTE TOTAL OF NUMS = QYZTMP-1-S16-D2"), verb("END-COMPUTE"),
    };
    // OTHERREC shares just a filler with FROMREC, so CONTINUE stands in for the moves. In the sum
    // each operand first goes to its own temporary, the first temporary then takes the total, and
    // TOTAL is set last.
    EXPECT_EQ(lines, wanted);
    // Every like-named item is moved, the fillers and C are not; S, which FROMREC holds once,
    // is the same field in every turn.
    for (const char* moved : {"A OF INTOREC", "B OF INTOREC", "S OF INTOREC", "000001* INTOREC = FROMREC;",
                              "000002* OTHERREC = FROMREC;", "000003* TOTAL = PRICE + TAX;"})
        EXPECT_NE(moves.find(moved), std::string::npos) << moved << " in\n" << moves;
    // The third text is S with a subscript: a source that occurs once must be named without one,
    // even inside the loop. C has no namesake in INTOREC, and fillers are left alone although both
    // records have one.
    for (const char* never : {"QYZ-FILLER", "C OF FROMREC", "S OF FROMREC (QYZFRO)"})
        EXPECT_EQ(moves.find(never), std::string::npos) << never << " in\n" << moves;
}
