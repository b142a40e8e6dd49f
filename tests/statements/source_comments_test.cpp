// The source comment lines, statement-trace lines and table addressing lines that statements
// write around their own code, read back from a program part.
#include "statements/source_comments.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/table.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/run_statics.h"
#include "services/sosi.h"
#include "services/task_set.h"
#include "statements/statement.h"
#include "tests/support/code_columns.h"
#include "tests/support/resource_dir.h"
#include "tests/support/writer_run.h"
#include "tests/support/written_lines.h"
#include "workbench/reader/character_set_layout.h"

namespace {

// Names the module in the one gen.Code call a test makes itself; the other output comes from the
// functions under test.
Module testUnit("ZQNTSSRC", "T1", kOtherUnits);

// Each shift takes a column of its own, so a run of n double-byte characters fills 2n + 2 columns:
// three characters need 8. Both are plain chars, so one of the first two operands of a + must be a
// std::string; a quoted literal + SO would be pointer arithmetic.
constexpr char SO = kShiftOut;
constexpr char SI = kShiftIn;
// Double-byte characters of the run's code page (lead bytes 0x81-0x9F).
const std::string kDb1 = "\x82\x61";
// The three characters differ in their second byte, so an expected line shows which of them landed
// on which side of a cut.
const std::string kDb2 = "\x82\x62";
const std::string kDb3 = "\x82\x63";

// A source comment line: the number in columns 1 to 6, the asterisk in 7, the text from 9.
std::string source(const std::string& number, const std::string& text) { return number + "* " + text; }

const std::string kTraceField = "TO TRACE-STRING OF QYZRTS-STMTTR-REQUEST-BLOCK";

// The three lines that move a literal into the trace string; `reference` is "" or "(p:k)".
Lines traceMove(const std::string& literal, const std::string& reference) {
    // The literal is given as it stands between the quotes, so a quote inside it must already be
    // doubled by the caller. The reference follows the field name without a blank.
    return {verb("MOVE"), verb("\"" + literal + "\""), verb(kTraceField + reference)};
}

// The least statement that can be built: its overrides do nothing, so a test sees just the effect
// of the line number, the no-comment flag and the tables added to it.
class TestStatement : public Gex_Statement {
public:
    TestStatement(ABoolean noComment, std::uint32_t line) : Gex_Statement(0, noComment, line, line) {}
    ABoolean requiresLabels() const override { return false; }
    void resolveReferences(Gex_Appl&, const Gex_Symbol*) override {}
    void analyzeUsage(Gex_Appl&, const Gex_Symbol*) override {}
    void analyzePhase2(Gex_Appl&, const Gex_Symbol*) override {}
    void generate(Gex_Appl&, const Gex_Symbol*, const Gex_StmtBlock*) override {}
};

class SourceComments : public ::testing::Test, protected WriterRun {
protected:
    // With these defaults source comments are written and traces are not. Level 3 without the
    // trace writes neither.
    struct Options {
        unsigned commentLevel = 4;
        bool statementTrace = false;
    };

    // The ranges are pairs of first and last lead byte. 0x82, the first byte of the kDb
    // characters, falls in the first pair; cuts and shifts depend on its being known as a lead
    // byte.
    SourceComments() : WriterRun(ResourceDir::fixtures()) {
        LaidOutRecord::at(builder().image, characterSetLayout(), builder().characterSet)
            .setBytes("leadByteRanges", {0x81, 0x9F, 0xE0, 0xFC});
    }
    // The run with its options, writing into a program part; `text` becomes the current text.
    void start(const Options& options, const std::string& text) {
        // The options go into the control record before useControl makes it current. A test that
        // needs another line count or block end sets those statics after start.
        std::uint32_t record = addControl();
        builder().set(record, "commentLvl", options.commentLevel);
        builder().set(record, "traceStmt", options.statementTrace ? 1 : 0);
        const std::uint32_t address = builder().image.addText(text);
        useControl(record);
        Gex_Statement::mlecBuffer = address;
        // The length takes in the NUL that ends the text, so "A" counts as 2.
        Gex_Statement::mlecBufferLength = static_cast<std::uint32_t>(text.size()) + 1;
        open();
    }
    Lines partLines() { return lines(LineTags::Kept); }

};
}  // namespace

TEST_F(SourceComments, LinesAreNumberedOnFromTheLastWrittenLine) {
    start({}, "MOVE A TO B;\r\nSET X EMPTY;\rCALL P;");
    // The first line of the text is numbered one above this count, here 7. The second call then
    // goes on with 8 and 9, so the reading position must survive between calls.
    Gex_Statement::lastWrittenLineNumber = 6;  // the lines of the blocks before
    genSourceLines(7);
    genSourceLines(9);
    EXPECT_EQ(partLines(), (Lines{source("000007", "MOVE A TO B;"), source("000008", "SET X EMPTY;"),
                                  source("000009", "CALL P;")}));
    EXPECT_EQ(Gex_Statement::lastWrittenLineNumber, 9u);
}

TEST_F(SourceComments, NumberLongerThanSixDigitsKeepsItsLastSix) {
    start({}, "A");
    // One below the number asked for, so that a single line is written. Its number 1234567 has
    // seven digits for six columns, and the leading 1 is dropped.
    Gex_Statement::lastWrittenLineNumber = 1234566;
    genSourceLines(1234567);
    EXPECT_EQ(partLines(), (Lines{source("234567", "A")}));
}

TEST_F(SourceComments, SourceLinesStartInColumnOneWhateverTheIndent) {
    start({}, "IF A = B;");
    gen.pushAbsoluteIndent(5);
    genSourceLines(1);
    // CONTINUE still lands in column 16 after the comment was written from column 1, so writing a
    // source line leaves the pushed indent in force.
    gen.Code(testUnit, __LINE__) << "\t\v.CONTINUE";
    gen.endLine();
    EXPECT_EQ(gen.indent(), 4u);
    gen.popIndent();
    EXPECT_EQ(partLines(), (Lines{source("000001", "IF A = B;"), at(16, "CONTINUE")}));
}

TEST_F(SourceComments, LongLineIsCutOnceNeverThroughADoubleByteCharacter) {
    struct Case { const char* what; std::string text; Lines lines; };
    // The text starts in column 9, so 64 characters end in column 72. The lengths place the cut:
    // after 60 letters and a shift-out, the second character would take 64 and 65; after 59 it
    // would end in 64 and leave no column for the shift-in. These texts already hold their own
    // shifts.
    const std::string a59(59, 'A'), a60(60, 'A'), a64(64, 'A');
    const std::vector<Case> cases = {
        {"64 characters: one line", a64, {source("000001", a64)}},
        {"70 single-byte characters: 64, then 6", a64 + "BCDEFG", {source("000001", a64), source("000001", "BCDEFG")}},
        {"character 64 is a first byte",
         a60 + SO + kDb1 + kDb2 + kDb3 + SI,  // 61 SO, 62-63, 64-65, 66-67, 68 SI
         {source("000001", a60 + SO + kDb1 + SI), source("000001", SO + kDb2 + kDb3 + SI)}},
        {"character 64 is a second byte",
         a59 + SO + kDb1 + kDb2 + kDb3 + SI,  // 60 SO, 61-62, 63-64, 65-66, 67 SI
         {source("000001", a59 + SO + kDb1 + SI), source("000001", SO + kDb2 + kDb3 + SI)}},
    };
    for (const Case& c : cases) {
        start({}, c.text);
        genSourceLines(1);
        EXPECT_EQ(partLines(), c.lines) << c.what;
        nextRun();
    }
}

// A text longer than a line is cut between whole characters: a run open at the cut is closed by
// a shift-in on the first line and opened again by a shift-out on the second, and no line holds
// a shift-out with no character before its shift-in.
TEST_F(SourceComments, DoubleByteRunsAtTheCutAreClosedAndReopened) {
    struct Case { const char* what; std::string text; Lines lines; };
    // The runs here carry no shifts in the source text. Both shifts are added in writing and count
    // towards the 64, so 56 letters and this run fill a line exactly: 56 + 1 + 6 + 1.
    const std::string run3 = kDb1 + kDb2 + kDb3;
    std::string run40;
    for (int i = 0; i < 40; ++i) run40 += kDb1;
    // 62 bytes are the 31 characters that fill a line together with their two shifts. The 18 bytes
    // left of the 80 are the other 9 characters.
    const std::string run31 = run40.substr(0, 62), run9 = run40.substr(0, 18);
    // A character stays on the first line only if its shift-in fits too. With 57 letters the
    // shift-out is in 58 and the characters in 59-60, 61-62 and 63-64; the last would push the
    // shift-in to 65, so it moves to the second line.
    const std::vector<Case> cases = {
        {"the run opens in character 64", std::string(63, 'A') + run3 + " */",
         {source("000001", std::string(63, 'A')), source("000001", SO + run3 + SI + " */")}},
        {"its first character would fill 64 and 65", std::string(62, 'A') + run3 + " */",
         {source("000001", std::string(62, 'A')), source("000001", SO + run3 + SI + " */")}},
        {"one byte over: the character in 64 and 65 goes on", std::string(60, 'A') + run3,
         {source("000001", std::string(60, 'A') + SO + kDb1 + SI), source("000001", SO + kDb2 + kDb3 + SI)}},
        {"two bytes over: the character in 63 and 64 goes on", std::string(59, 'A') + run3,
         {source("000001", std::string(59, 'A') + SO + kDb1 + SI), source("000001", SO + kDb2 + kDb3 + SI)}},
        {"the run's last character in 63 and 64: its shift-in in 65", std::string(57, 'A') + run3 + "X",
         {source("000001", std::string(57, 'A') + SO + kDb1 + kDb2 + SI), source("000001", SO + kDb3 + SI + "X")}},
        {"the run's shift-in in 64", std::string(56, 'A') + run3 + "X",
         {source("000001", std::string(56, 'A') + SO + run3 + SI), source("000001", "X")}},
        {"a run that fills the line", run31 + " END",
         {source("000001", SO + run31 + SI), source("000001", " END")}},
        {"a run longer than the line", run40,
         {source("000001", SO + run31 + SI), source("000001", SO + run9 + SI)}},
        {"several runs", "A" + run3 + "B" + run3 + std::string(41, 'C') + run3 + "D",
         {source("000001", "A" + (SO + run3 + SI) + "B" + (SO + run3 + SI) + std::string(41, 'C') + SO + kDb1 + SI),
          source("000001", SO + kDb2 + kDb3 + SI + "D")}},
    };
    for (const Case& c : cases) {
        start({}, c.text);
        genSourceLines(1);
        EXPECT_EQ(partLines(), c.lines) << c.what;
        nextRun();
    }
}

TEST_F(SourceComments, DoubleByteRunsGetShiftOutAndShiftIn) {
    start({}, "A = " + kDb1 + kDb2 + ";");
    genSourceLines(1);
    // The parentheses make SO join a std::string first; without them "A = " + SO would move the
    // pointer.
    EXPECT_EQ(partLines(), (Lines{source("000001", "A = " + (SO + kDb1 + kDb2 + SI) + ";")}));
}

TEST_F(SourceComments, LinesPastTheEndOfTheTextAreThePrefixAlone) {
    start({}, "CALL P;\r\n");
    genSourceLines(3);
    EXPECT_EQ(partLines(), (Lines{source("000001", "CALL P;"), source("000002", ""), source("000003", "")}));
}

TEST_F(SourceComments, AStatementLinePastTheBlockWritesOnlyUpToTheBlocksLastLine) {
    // A block of three lines: two of text and the empty line after them (an option line).
    start({}, "A;\rB;");
    // The block's last line caps the number a statement asks for: 20 is treated as 3.
    Gex_Statement::lastLineOfBlock = 3;
    TestStatement far(false, 20);
    genSourceComment(far, 20);
    // A fatal check, because without the cap a 32-bit counter could not pass 4294967295 and the
    // next call would not return. With the count already at 3, that call adds nothing.
    ASSERT_EQ(Gex_Statement::lastWrittenLineNumber, 3u);  // before a number that would never end
    genSourceComment(far, 4294967295u);
    EXPECT_EQ(partLines(), (Lines{source("000001", "A;"), source("000002", "B;"), source("000003", "")}));
    EXPECT_EQ(Gex_Statement::lastWrittenLineNumber, 3u);
}

TEST_F(SourceComments, NoTextWritesNothingButTheLinesCountAsWritten) {
    start({}, "A");
    // A zero address means there is no text, even though the length is still set. The count moves
    // to 4 all the same.
    Gex_Statement::mlecBuffer = 0;
    genSourceLines(4);
    EXPECT_EQ(Gex_Statement::lastWrittenLineNumber, 4u);
    EXPECT_EQ(partLines(), Lines{});
}

TEST_F(SourceComments, StatementWritesItsLinesOnlyWhenWanted) {
    struct Case { unsigned level; bool trace; ABoolean noSourceComment; bool written; };
    // Lines are written at level 4 or with the trace on, unless the statement itself asks for no
    // comment, which overrides both.
    const Case cases[] = {
        {4, false, false, true},  {3, false, false, false}, {0, true, false, true},
        {4, false, true, false},  {3, true, true, false},
    };
    for (const Case& c : cases) {
        start({c.level, c.trace}, "X;");
        Gex_Statement::lastWrittenLineNumber = 0;
        TestStatement statement(c.noSourceComment, 1);
        genSourceComment(statement, 1);
        const Lines lines = partLines();
        EXPECT_EQ(!lines.empty(), c.written) << c.level << " " << c.trace << " " << int(c.noSourceComment);
        // A statement that writes nothing must leave the count and the offset alone, or its lines
        // would be lost to a later statement. After "X;" the offset is 2, on the NUL.
        EXPECT_EQ(Gex_Statement::lastWrittenLineNumber, c.written ? 1u : 0u);
        EXPECT_EQ(Gex_Statement::offsetOfStartOfNextLine, c.written ? 2u : 0u);
        if (c.written) {
            EXPECT_EQ(lines[0], source("000001", "X;"));
        }
        nextRun();
    }
}

TEST_F(SourceComments, SecondStatementOnTheSameLineWritesNothing) {
    start({}, "A = 1; B = 2;\rC = 3;");
    TestStatement first(false, 1), second(false, 1), third(false, 2);
    genSourceComment(first, 1);
    genSourceComment(second, 1);
    genSourceComment(third, 2);
    // A lower line does not take the count back.
    genSourceComment(first, 1);
    EXPECT_EQ(Gex_Statement::lastWrittenLineNumber, 2u);
    EXPECT_EQ(partLines(), (Lines{source("000001", "A = 1; B = 2;"), source("000002", "C = 3;")}));
}

TEST_F(SourceComments, DoubleByteFirstByteEndingTheTextIsSevere) {
    start({}, "A;\r\x81");
    genSourceLines(1);
    EXPECT_THROW(genSourceLines(2), CndSevereError);
    const std::string written = messages().raw();
    EXPECT_NE(written.find("ZQNPGSTM"), std::string::npos);
    EXPECT_NE(written.find("Invalid DBCS string in getNextMLECLine"), std::string::npos);
}

TEST_F(SourceComments, TraceOfAShortLineMovesTheWholeField) {
    // 8 characters of prefix and 51 of text make 59, the most that one literal holds. Such a line
    // is moved to the whole field, which COBOL pads with spaces, so no MOVE SPACES comes first.
    // Each line's trace follows its own comment.
    const std::string text51(51, 'T');  // with the prefix 59 characters
    start({0, true}, text51 + "\rX = \"Y\";");
    genSourceLines(2);
    const Lines expected = Lines{source("000001", text51)} + traceMove("000001* " + text51, "") +
                           Lines{verb("PERFORM QYZAPP-STATEMENT-TRACE"), source("000002", "X = \"Y\";")} +
                           traceMove("000002* X = \"\"Y\"\";", "") + Lines{verb("PERFORM QYZAPP-STATEMENT-TRACE")};
    EXPECT_EQ(partLines(), expected);
}

TEST_F(SourceComments, TraceOfALongLineMovesPiecesByReference) {
    struct Case { const char* what; std::string text; Lines moves; };
    const std::string prefix = "000001* ";
    const std::string quote = "\"\"";  // a quote of the text in the literal
    // A piece holds at most 59 literal characters, and a doubled quote counts as two of them but
    // as one position in the field. So 8 + 49 + 2 fill the literal while the reference is (1:58),
    // and the next piece starts at 59. Shifts added at a cut do take positions: after (1:59)
    // ending in an added shift-in, the next piece opens with its own shift-out at 60.
    const std::vector<Case> cases = {
        {"60 characters", std::string(52, 'A'),
         traceMove(prefix + std::string(51, 'A'), "(1:59)") + traceMove("A", "(60:1)")},
        {"character 59 closes a doubled quote", std::string(49, 'A') + "\"" + std::string(10, 'B'),
         traceMove(prefix + std::string(49, 'A') + quote, "(1:58)") + traceMove(std::string(10, 'B'), "(59:10)")},
        {"character 59 opens a doubled quote", std::string(50, 'A') + "\"" + std::string(10, 'B'),
         traceMove(prefix + std::string(50, 'A'), "(1:58)") + traceMove(quote + std::string(10, 'B'), "(59:11)")},
        {"character 59 is a shift-out", std::string(50, 'A') + SO + kDb1 + SI,
         traceMove(prefix + std::string(50, 'A'), "(1:58)") + traceMove(SO + kDb1 + SI, "(59:4)")},
        {"character 59 is a first byte", std::string(47, 'A') + SO + kDb1 + kDb2 + SI,
         traceMove(prefix + std::string(47, 'A') + SO + kDb1 + SI, "(1:59)") + traceMove(SO + kDb2 + SI, "(60:4)")},
        {"character 58 opens the run of a first byte in 59", std::string(49, 'A') + SO + kDb1 + kDb2 + SI,
         traceMove(prefix + std::string(49, 'A'), "(1:57)") + traceMove(SO + kDb1 + kDb2 + SI, "(58:6)")},
        {"character 59 is a second byte", std::string(46, 'A') + SO + kDb1 + kDb2 + kDb3 + SI,
         traceMove(prefix + std::string(46, 'A') + SO + kDb1 + SI, "(1:58)") +
             traceMove(SO + kDb2 + kDb3 + SI, "(59:6)")},
        {"three pieces", std::string(120, 'C'),
         traceMove(prefix + std::string(51, 'C'), "(1:59)") + traceMove(std::string(59, 'C'), "(60:59)") +
             traceMove(std::string(10, 'C'), "(119:10)")},
    };
    for (const Case& c : cases) {
        // The prefix and text are passed directly to genStatementTrace, so neither the trace
        // option nor the current text matters here.
        start({0, false}, "");
        genStatementTrace(prefix, c.text);
        // Moves by reference fill just the positions they name, so the field is cleared first;
        // otherwise the end of a longer earlier line would remain.
        const Lines expected =
            Lines{verb("MOVE SPACES " + kTraceField)} + c.moves + Lines{verb("PERFORM QYZAPP-STATEMENT-TRACE")};
        EXPECT_EQ(partLines(), expected) << c.what;
        nextRun();
    }
}

TEST_F(SourceComments, TraceTakesTheWholeLineBeforeTheCommentCut) {
    const std::string text(70, 'L');
    start({3, true}, text);
    genSourceLines(1);
    // The comment is cut into 64 and 6, but the trace comes after both parts and carries the
    // number once. Its 8 + 70 = 78 characters split into 59 and 19.
    const Lines expected = Lines{source("000001", std::string(64, 'L')), source("000001", "LLLLLL"),
                                 verb("MOVE SPACES " + kTraceField)} +
                           traceMove("000001* " + std::string(51, 'L'), "(1:59)") +
                           traceMove(std::string(19, 'L'), "(60:19)") + Lines{verb("PERFORM QYZAPP-STATEMENT-TRACE")};
    EXPECT_EQ(partLines(), expected);
}

TEST_F(SourceComments, EachTableIsAddressedOnceMessageTablesWithoutTheAccessedTest) {
    start({}, "");
    auto* states = new Gex_Table(AString("STATES"));  // the run's tables go with the run
    states->tableType = TableMATCHVALID;
    states->tableNumber = 7;
    auto* messages = new Gex_Table(AString("ERRMSGS"));
    messages->tableType = TableMESSAGE;
    messages->tableNumber = 12;
    TestStatement none(false, 1), statement(false, 1);
    statement.addTableUsed(states);
    statement.addTableUsed(messages);
    // Added a second time to show that a repeated table is still addressed once, at its first
    // place in the order.
    statement.addTableUsed(states);
    genTableAddressing(none);
    genTableAddressing(statement);
    // The statement without tables adds no line. The match-valid table is addressed inside a test
    // of its accessed condition, the message table unconditionally.
    EXPECT_EQ(partLines(), (Lines{verb("IF NOT QYZTBL-STATES-ACCESSED"), at(14, "MOVE 7 TO QYZTBL-INDEX"),
                                  at(14, "PERFORM QYZTBL-GET-ADDRESS"), verb("END-IF"),
                                  verb("MOVE 12 TO QYZTBL-INDEX"), verb("PERFORM QYZTBL-GET-ADDRESS")}));
}
