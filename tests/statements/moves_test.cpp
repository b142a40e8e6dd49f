// The move of one operand into another: every row of the choice between a plain MOVE, a MOVE
// of the source's bytes, a zero fill, a narrowing COMPUTE and the run-time requests; the
// preparation before the move (numeric temporaries, default subscripts, SQL null indicators,
// date and time words); the follow-up lines of the target; the special words whose new value
// the services must hear of. What the move wrote is read back from a program part.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/files.h"
#include "model/literals.h"
#include "model/qyz_words.h"
#include "model/temporaries.h"
#include "statements/assign_statements.h"
#include "tests/statements/condition_writers_fixture.h"
#include "tests/support/application_in_writing.h"
#include "tests/support/code_columns.h"
#include "tests/support/laid_out_record.h"
#include "tests/support/writer_run.h"
#include "workbench/reader/control_lists_layout.h"

using namespace condition_writers;

namespace {

// The place of a run-time request: process PROC1, the statement's line 57.
const Lines kPlace = {verb("MOVE \"PROC1\" TO QYZRTS-PRC-NAME"), verb("MOVE 57 TO QYZRTS-PRC-NUM")};
// Follows the service calls and the error report, but not the fold requests, whose expected lines
// end at END-CALL.
const Lines kTermination = {verb("IF QYZRTS-TERMINATE"), at(14, "GO TO QYZTERMINATE"), verb("END-IF")};

// The CALL of the services program with the request block and both operands passed by reference.
Lines call(const std::string& block, const std::string& source, const std::string& target) {
    // The termination check is already part of the result, so the request builders below must not
    // add it again.
    return Lines{verb("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(34, block), at(34, "BY REFERENCE " + source),
                 at(34, "BY REFERENCE " + target), verb("END-CALL")} +
           kTermination;
}

// The lengths are set first, then the place, then the call. The service is the name of a constant
// such as QYZRTS-HEX-MOVE and is moved without quotation marks.
Lines hexRequest(const std::string& service, const std::string& source, const std::string& target) {
    return Lines{verb("MOVE " + service + " TO QYZRTS-HEX-SVCS-NUM"),
                 verb("MOVE LENGTH OF " + source + " TO QYZRTS-HEX-SRC-STR-LEN"),
                 verb("MOVE LENGTH OF " + target + " TO QYZRTS-HEX-TGT-STR-LEN")} +
           kPlace + call("QYZRTS-HEX-REQUEST-BLOCK", source, target);
}

// Same order as the hexadecimal request, with the conditional switch set to "N" before the
// lengths.
Lines mixRequest(const std::string& source, const std::string& target) {
    return Lines{verb("MOVE QYZRTS-MIX-VALIDATE TO QYZRTS-MIX-SVCS-NUM"), verb("MOVE \"N\" TO QYZRTS-MIX-CONDITIONAL"),
                 verb("MOVE LENGTH OF " + source + " TO QYZRTS-MIX-SRC-STR-LEN"),
                 verb("MOVE LENGTH OF " + target + " TO QYZRTS-MIX-TGT-STR-LEN")} +
           kPlace + call("QYZRTS-MIX-REQUEST-BLOCK", source, target);
}

// Unlike the other two requests this one sets the place first. The sign option is set to "LEA" for
// the call and cleared after the termination check, so it does not carry over into a later numeric
// request. The decimals are those of the target: 2 for AMT, 0 for QYZTOTAL.
Lines chaToNum(const std::string& source, const std::string& target, unsigned decimals) {
    return kPlace +
           Lines{verb("MOVE LENGTH OF " + source + " TO QYZRTS-NUM-IN-LEN"),
                 verb("MOVE LENGTH OF " + target + " TO QYZRTS-NUM-OUT-LEN"),
                 verb("MOVE " + std::to_string(decimals) + " TO QYZRTS-NUM-DECIMAL-PLACES"),
                 verb("MOVE \"N\" TO QYZRTS-NUM-CONDITIONAL"), verb("MOVE \"LEA\" TO QYZRTS-NUM-SIGN"),
                 verb("MOVE QYZRTS-CHA-TO-NUM TO QYZRTS-NUM-SVCS-NUM")} +
           call("QYZRTS-NUM-REQUEST-BLOCK", source, target) + Lines{verb("MOVE SPACES TO QYZRTS-NUM-SIGN")};
}

// The overflow routine performed with the place, at the column given.
Lines overflow(unsigned column) {
    // The first two lines say the same as kPlace, but they are nested: column 16 under ON SIZE
    // ERROR, column 14 inside an IF.
    return {at(column, "MOVE \"PROC1\" TO QYZRTS-PRC-NAME"), at(column, "MOVE 57 TO QYZRTS-PRC-NUM"),
            at(column, "PERFORM QYZOVER-ROUTINE")};
}

// The fold request of a field to upper case, with its CALL lines in the columns given.
Lines fold(const std::string& bytes) {
    // Returns the three set-up lines alone; the test appends the CALL itself. The bytes are given
    // as text, so a number or a LENGTH OF phrase would both fit.
    return {verb("MOVE QYZRTS-FOLD-STRING TO QYZRTS-FLD-SVCS-NUM"), verb("SET QYZRTS-FLD-TYPE-SCHA TO TRUE"),
            verb("MOVE " + bytes + " TO QYZRTS-FLD-BYTES")};
}

// Fixture that runs generateMove and compares the lines written. A test calls start once with its
// options, which sets up the control record, the application, the statement, the block and the
// symbols, then calls move or severe as often as it likes.
class Moves : public ::testing::Test, protected WriterRun {
protected:
    // The tests fill this with designated initializers, which must follow the order of
    // declaration: target before files, for example.
    struct Options {
        Enum_System target = SysHXABATCH;
        bool spZero = false;
        bool overflowChecks = false;
        bool validateMix = false;
        std::vector<std::pair<std::string, unsigned>> files{};  // name and kind
    };

    Moves() : WriterRun(kInstalledResources) {
        StatementNodes nodes(builder().image);
        // The statement's tree is laid into the image once per test. Its tokens SRC and TGT do not
        // show up in the expected lines, because move hands the operands to generateMove directly.
        moveaNode_ = nodes.node(kMoveaTree, {nodes.token("SRC", 57), nodes.token("TGT", 57), 0, 57, 0, 0, 57});
    }

    // Options{} is built inside a body, where the class is complete and the default initializers
    // of the nested struct can be used.
    void start() { start(Options{}); }
    void start(const Options& options) {
        // The file entries are laid out first and their positions kept; the Gex_File objects are
        // made further down, when the control record is in use.
        std::vector<std::uint32_t> entries;
        for (const auto& [name, kind] : options.files) {
            LaidOutList list(builder().image, fileEntryLayout());
            list.add().set("name", name).set("fileType", kind);
            entries.push_back(list.first());
        }
        const std::uint32_t control = addControl();
        // The settings are written before useControl puts the record into force.
        builder().set(control, "targSys", static_cast<unsigned>(options.target));
        builder().set(control, "useSpZero", options.spZero ? 1 : 0);
        builder().set(control, "useNumOverflow", options.overflowChecks ? 1 : 0);
        builder().set(control, "validateMix", options.validateMix ? 1 : 0);
        useControl(control);
        // The run-time programs of the target, which the common analysis sets.
        taskSet.uxrSVC = "UXRRSVCS";
        taskSet.uxrERR = "UXRERR";
        taskSet.uxrNUM = "UXRNUM";
        for (std::uint32_t entry : entries) new Gex_File(entry);  // deleted with the class list
        application_.make("APPL1");
        statement_ = std::make_unique<Gex_MoveaStatement>(moveaNode_, false);
        statement_->startLine = 57;
        // The index of the next general temporary, the 1 in QYZTMP-1-S5-D0.
        statement_->nextTempIndex = 1;
        // The block's name is the "PROC1" that the expected place lines move to QYZRTS-PRC-NAME.
        block_ = std::make_unique<TestBlock>("PROC1");
        symbols();
    }

    void symbols() {
        // Made before the items, because item() passes r1_ as the owner and the expected names end
        // in OF R1.
        r1_ = &symbol(SymRecord, "R1");
        name_ = &item("NAME").type(TypeCHA, 10);
        text_ = &item("TEXT").type(TypeCHA, 20);
        hex4_ = &item("HXA").type(TypeHEX, 4);
        hex8_ = &item("HXB").type(TypeHEX, 8);
        mix10_ = &item("MXA").type(TypeMIX, 10);
        mix20_ = &item("MXB").type(TypeMIX, 20);
        dbcs_ = &item("DB").type(TypeDBCS, 10);
        // Type, bytes, digits before the decimal point, decimals: AMT has 5 + 2 digits in 7 zoned
        // bytes, PK72 has 7 + 2 packed into 5 bytes. The row tests compare these whole digits, so
        // changing a shape here can send a pair to another row.
        amount_ = &item("AMT").type(TypeNUM, 7, 5, 2);
        quantity_ = &item("QTY").type(TypeNUM, 5, 5, 0);
        // No whole digits at all, the shape that leads to the zero fill.
        cents_ = &item("CENTS").type(TypeNUM, 2, 0, 2);
        pack3_ = &item("PK3").type(TypePACK, 2, 3, 0);
        // The twin of PK3, needed for the row of like-defined numbers.
        pack3b_ = &item("PK3B").type(TypePACK, 2, 3, 0);
        pack72_ = &item("PK72").type(TypePACK, 5, 7, 2);
        bin4_ = &item("BN4").type(TypeBIN, 2, 4, 0);
        numc_ = &item("NC").type(TypeNUMC, 5, 5, 0);
        pacf_ = &item("PF").type(TypePACF, 3, 5, 0);
    }
    // The messages name an operand by its 4GL name alone.
    StandInSymbol& symbol(Enum_Symbol kind, const std::string& name, const StandInSymbol* owner = nullptr) {
        // The setting concerns messages; in the generated lines the items are still qualified, as
        // in NAME OF R1.
        return symbols_.emplace_back(kind, name, owner).unqualifiedFullName();
    }
    StandInSymbol& item(const std::string& name) { return symbol(SymRecordItem, name, r1_); }

    // The lines the move of the source into the target writes, in a part of their own.
    Lines move(Gex_Symbol* source, Gex_Symbol* target, Gex_Symbol* sourceQualifier = nullptr,
               Gex_Symbol* targetQualifier = nullptr) {
        // A new part name for each move, so the lines read back belong to this move and not to an
        // earlier one.
        const std::string name = "PART" + std::to_string(++parts_);
        open(name);
        // generateMove wants each qualifier right after its operand, while this helper takes both
        // operands first. The qualifier serves the tests as a subscript.
        statement_->generateMove(source, sourceQualifier, target, targetQualifier, block_.get());
        return lines();
    }

    // The messages of a move that must end the run.
    std::string severe(Gex_Symbol* source, Gex_Symbol* target) {
        // The length of the message text before the move; the substring returned starts there, so
        // messages of earlier refusals cannot satisfy a search.
        const std::size_t before = messages().raw().size();
        open("REFUSED");
        EXPECT_THROW(statement_->generateMove(source, nullptr, target, nullptr, block_.get()), CndSevereError);
        // The move has thrown and lines() is not called here, so the part is closed by hand before
        // the next one is opened.
        close();
        return messages().raw().substr(before);
    }

    // The pointers below and the references held by the tests point into this container. A deque
    // keeps them valid while more symbols are appended; a vector would not.
    std::deque<StandInSymbol> symbols_;
    std::uint32_t moveaNode_ = 0;
    // Built in start and not in the constructor, since the settings differ from test to test and
    // must be in force first.
    std::unique_ptr<Gex_MoveaStatement> statement_;
    std::unique_ptr<TestBlock> block_;
    ApplicationInWriting application_;
    int parts_ = 0;
    StandInSymbol* r1_ = nullptr;
    StandInSymbol *name_ = nullptr, *text_ = nullptr, *hex4_ = nullptr, *hex8_ = nullptr, *mix10_ = nullptr,
               *mix20_ = nullptr, *dbcs_ = nullptr, *amount_ = nullptr, *quantity_ = nullptr, *cents_ = nullptr,
               *pack3_ = nullptr, *pack3b_ = nullptr, *pack72_ = nullptr, *bin4_ = nullptr, *numc_ = nullptr,
               *pacf_ = nullptr;
};
}  // namespace

// The rows of the choice, each with a pair of operands that reaches it first.
TEST_F(Moves, EachPairOfTypesTakesTheFirstRowThatCoversIt) {
    start();
    StandInSymbol& time = symbol(SymSpecialWord, "QYZTIM").type(TypeCHA, 8);
    struct Case {
        const char* row;
        Gex_Symbol* source;
        Gex_Symbol* target;
        Lines lines;
    };
    // The number in front of a name is the row expected to take the pair. Lengths decide between 3
    // and 4 (MIX 10 into 20 is plain, 20 into 10 is a request) and between 5 and 6 (HEX 4 into 8
    // is a request, 8 into 4 is plain). Row 11 comes before the digit rows: CENTS has decimals
    // only and BN4 has none, so they share no digit position and the result is 0. QTY with 5
    // digits into PK3 with 3 reaches row 13, whose COMPUTE has no ON SIZE ERROR because overflow
    // checks are off.
    const Case cases[] = {
        {"1 QYZTIM into characters", &time, name_, {verb("PERFORM QYZGET-QYZTIM"), verb("MOVE QYZTIM TO NAME OF R1")}},
        {"2 QYZTIM into a number", &time, quantity_,
         Lines{verb("PERFORM QYZGET-QYZTIM")} + kPlace +
             Lines{verb("MOVE 27 TO QYZRTS-ERROR-NUM"), verb("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
                   at(34, "QYZRTS-ERROR-REQUEST-BLOCK")} +
             kTermination},
        {"3 MIX into a longer MIX", mix10_, mix20_, {verb("MOVE MXA OF R1"), at(14, "TO MXB OF R1")}},
        {"3 characters into a longer MIX", name_, mix20_, {verb("MOVE NAME OF R1"), at(14, "TO MXB OF R1")}},
        {"4 MIX into a shorter MIX", mix20_, mix10_, mixRequest("MXB OF R1", "MXA OF R1")},
        {"5 HEX into a longer HEX", hex4_, hex8_, hexRequest("QYZRTS-HEX-MOVE", "HXA OF R1", "HXB OF R1")},
        {"6 HEX into a shorter HEX", hex8_, hex4_, {verb("MOVE HXB OF R1"), at(14, "TO HXA OF R1")}},
        {"6 HEX into HEX of one length", hex4_, hex4_, {verb("MOVE HXA OF R1"), at(14, "TO HXA OF R1")}},
        {"7 characters into HEX", name_, hex4_, hexRequest("QYZRTS-HEX-COMPRESS-STR", "NAME OF R1", "HXA OF R1")},
        {"8 HEX into characters", hex8_, name_, hexRequest("QYZRTS-HEX-EXPAND-STR", "HXB OF R1", "NAME OF R1")},
        {"9c a number into characters", amount_, text_, {verb("MOVE AMT OF R1(1:LENGTH OF AMT OF R1) TO TEXT OF R1")}},
        {"9d characters into characters", name_, text_, {verb("MOVE NAME OF R1 TO TEXT OF R1")}},
        {"9d a number into DBCS", quantity_, dbcs_, {verb("MOVE QTY OF R1 TO DB OF R1")}},
        // COBOL moves no number with decimals into a text item: its bytes go as they stand.
        {"9d packed decimals into characters", pack72_, text_, {verb("MOVE PK72 OF R1(1:LENGTH OF PK72 OF R1) TO TEXT OF R1")}},
        {"9d a packed integer into characters", pack3_, text_, {verb("MOVE PK3 OF R1 TO TEXT OF R1")}},
        {"9d like-defined numbers", pack3b_, pack3_, {verb("MOVE PK3B OF R1 TO PK3 OF R1")}},
        {"10 characters into NUM", name_, amount_, chaToNum("NAME OF R1", "AMT OF R1", 2)},
        {"11 only decimals into no decimals", cents_, bin4_, {verb("MOVE 0 TO BN4 OF R1")}},
        {"11 no decimals into only decimals", quantity_, cents_, {verb("MOVE 0 TO CENTS OF R1")}},
        {"12 a number into as many digits", amount_, pack72_, {verb("MOVE AMT OF R1 TO PK72 OF R1")}},
        {"12 a number into more digits", pack3_, quantity_, {verb("MOVE PK3 OF R1 TO QTY OF R1")}},
        {"13 a number into fewer digits", quantity_, pack3_, {verb("COMPUTE PK3 OF R1 = QTY OF R1"), verb("END-COMPUTE")}},
    };
    // One statement serves all rows, so a row also shows that the moves before it left nothing
    // behind that changes its lines.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(move(c.source, c.target), c.lines);
    }
}

TEST_F(Moves, LiteralsAreWrittenByWhatTheyAre) {
    start();
    // One literal, two forms: in quotation marks for the character target NAME, as bare digits for
    // the numeric target QTY.
    Gex_Symbol* number = Gex_LitNumeric::create("123");
    Gex_Symbol* doubleByte = Gex_LitStringDBCS::create("\x42\xC1\x42\xC2");
    // Row 9b: the digits between quotation marks; 9a: the literal's host field.
    EXPECT_EQ(move(number, name_), Lines{verb("MOVE \"123\" TO NAME OF R1")});
    // The literal's generated name is asked for and not spelled out, so the test does not depend
    // on how literals are named.
    EXPECT_EQ(move(doubleByte, dbcs_), Lines{verb("MOVE " + doubleByte->genName().str() + "-HOST TO DB OF R1")});
    // A number literal into a number is a plain move of its digits.
    EXPECT_EQ(move(number, quantity_), Lines{verb("MOVE 123 TO QTY OF R1")});
}

TEST_F(Moves, MixedDataIsValidatedWhenTheRunAsksOrTheTargetIsShorter) {
    // MIX 10 into MIX 20 is a plain MOVE by default, row 3 of the table above; the option alone
    // turns it into a request. The shorter target is covered there by row 4.
    start({.validateMix = true});
    EXPECT_EQ(move(mix10_, mix20_), mixRequest("MXA OF R1", "MXB OF R1"));
}

TEST_F(Moves, QyztimIntoANumberOnTheMidrangeTargetReportsThroughItsErrorProgram) {
    start({.target = SysRXMDS});
    StandInSymbol& time = symbol(SymSpecialWord, "QYZTIM").type(TypeCHA, 8);
    // The same error 27 as in row 2, but the call goes to UXRERR and carries its message text by
    // content at column 26 in place of the error request block.
    const Lines wanted = Lines{verb("PERFORM QYZGET-QYZTIM")} + kPlace +
                         Lines{verb("MOVE 27 TO QYZRTS-ERROR-NUM"), verb("CALL \"UXRERR\" USING QYZRTS-CONTROL-BLOCK"),
                               at(26, "BY CONTENT  \"C0x01, M0027;\"")} +
                         kTermination;
    EXPECT_EQ(move(&time, quantity_), wanted);
}

TEST_F(Moves, NarrowingIsCheckedWithOverflowChecksAndABinaryTargetGoesThroughAWiderTemporary) {
    start({.overflowChecks = true});
    // The shape is BN4's 4 digits plus one, no decimals, one temporary. It has to exist before the
    // move, which looks for it by the target's shape.
    Gex_TempVarsHelper::create(5, 0, 1);
    Gex_TempVarsHelper::createAll();
    // A packed target takes the COMPUTE directly: ON SIZE ERROR already catches a value such as
    // 12345 that does not fit 3 digits.
    const Lines packed = Lines{verb("COMPUTE PK3 OF R1 = QTY OF R1"), at(14, "ON SIZE ERROR")} + overflow(16) +
                         Lines{verb("END-COMPUTE")};
    EXPECT_EQ(move(quantity_, pack3_), packed);
    // The binary target is checked twice. The COMPUTE guards the temporary; the comparison
    // afterwards guards BN4. A QTY of 12345 fits the five digits of the temporary, and if the MOVE
    // then cuts it to 2345, the two fields differ and the overflow routine is performed.
    const Lines binary = Lines{verb("COMPUTE QYZTMP-1-S5-D0 = QTY OF R1"), at(14, "ON SIZE ERROR")} + overflow(16) +
                         Lines{verb("END-COMPUTE"), verb("MOVE QYZTMP-1-S5-D0 TO BN4 OF R1"),
                               verb("IF BN4 OF R1 NOT EQUAL QYZTMP-1-S5-D0")} +
                         overflow(14) + Lines{verb("END-IF")};
    EXPECT_EQ(move(quantity_, bin4_), binary);
    // The temporary is free again for the next move of the statement.
    EXPECT_EQ(statement_->nextTempIndex, 1u);
}

TEST_F(Moves, ABinaryTargetWithoutOverflowChecksStillGoesThroughTheTemporary) {
    start();
    // The same temporary as in the checked case. Without overflow checks both the ON SIZE ERROR
    // branch and the comparison after the MOVE are gone, but the detour remains.
    Gex_TempVarsHelper::create(5, 0, 1);
    Gex_TempVarsHelper::createAll();
    EXPECT_EQ(move(quantity_, bin4_), (Lines{verb("COMPUTE QYZTMP-1-S5-D0 = QTY OF R1"), verb("END-COMPUTE"),
                                              verb("MOVE QYZTMP-1-S5-D0 TO BN4 OF R1")}));
}

// Pairs no row covers used to write nothing at all, losing the assignment without a word.
TEST_F(Moves, APairNoRowCoversEndsTheRunNamingTheLineAndBothOperands) {
    start();
    struct Case {
        Gex_Symbol* source;
        Gex_Symbol* target;
        const char* text;
    };
    // CHA reaches a number through row 10 when the target is NUM, so BIN, NUMC, PACK and PACF are
    // refused. HEX and DBCS sources are refused even for NUM. The message names the types as well
    // as the operands.
    const Case cases[] = {
        {name_, bin4_, "No move of NAME (CHA) into BN4 (BIN) in the statement on line 57"},
        {name_, numc_, "No move of NAME (CHA) into NC (NUMC) in the statement on line 57"},
        {name_, pack3_, "No move of NAME (CHA) into PK3 (PACK) in the statement on line 57"},
        {name_, pacf_, "No move of NAME (CHA) into PF (PACF) in the statement on line 57"},
        {hex4_, quantity_, "No move of HXA (HEX) into QTY (NUM) in the statement on line 57"},
        {hex8_, pack3_, "No move of HXB (HEX) into PK3 (PACK) in the statement on line 57"},
        {dbcs_, bin4_, "No move of DB (DBCS) into BN4 (BIN) in the statement on line 57"},
        {dbcs_, amount_, "No move of DB (DBCS) into AMT (NUM) in the statement on line 57"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string messages = severe(c.source, c.target);
        // Message number, reporting module and text are searched separately, so the test does not
        // fix how the line around them is laid out.
        EXPECT_NE(messages.find("ZQN0062"), std::string::npos) << messages;
        EXPECT_NE(messages.find("ZQNPGSTM"), std::string::npos) << messages;
        EXPECT_NE(messages.find(c.text), std::string::npos) << messages;
    }
}

TEST_F(Moves, ArraysWithoutASubscriptAreReadAndWrittenAtTheFirstElement) {
    start();
    // The array has five elements and the move gives no subscript, so (1) is added behind the
    // qualified name.
    StandInSymbol& list = item("LIST").type(TypeCHA, 10).array(5);
    // A table column gets the (1) too, although nothing here declares it as an array.
    StandInSymbol& column = symbol(SymTableColumn, "COL").type(TypeCHA, 10);
    EXPECT_EQ(move(&list, name_), Lines{verb("MOVE LIST OF R1 (1) TO NAME OF R1")});
    EXPECT_EQ(move(name_, &column), Lines{verb("MOVE NAME OF R1 TO COL (1)")});
    // A given subscript is kept.
    EXPECT_EQ(move(&list, name_, Gex_LitNumeric::create("3")), (Lines{verb("MOVE LIST OF R1 (3) TO NAME OF R1")}));
}

TEST_F(Moves, DateAndTimeWordsAreFetchedFirst) {
    start();
    struct Case {
        const char* word;
        const char* section;
    };
    // The section depends on the first six letters: the L and LC forms share the section of the
    // short word, while the MOVE that follows still names the word itself.
    const Case cases[] = {{"QYZDTE", "QYZDTE"},   {"QYZDTEL", "QYZDTE"}, {"QYZDTELC", "QYZDTE"},
                          {"QYZDAY", "QYZDAY"},   {"QYZDAYL", "QYZDAY"}, {"QYZDAYLC", "QYZDAY"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        StandInSymbol& word = symbol(SymSpecialWord, c.word).type(TypeCHA, 10);
        EXPECT_EQ(move(&word, name_), (Lines{verb(std::string("PERFORM QYZGET-") + c.section),
                                             verb(std::string("MOVE ") + c.word + " TO NAME OF R1")}));
    }
    // Only as the source: a date word as the target is fetched by nothing.
    StandInSymbol& date = symbol(SymSpecialWord, "QYZDTE").type(TypeCHA, 10);
    EXPECT_EQ(move(name_, &date), Lines{verb("MOVE NAME OF R1 TO QYZDTE")});
}

TEST_F(Moves, WithSpzeroANumericItemIsReadThroughItsTemporaryUnlessTheTargetIsCharacters) {
    start({.spZero = true});
    // The shape of AMT, 5 whole digits and 2 decimals. The temporary must be created before a move
    // can read through it.
    Gex_TempNumVarsHelper::create(5, 2);
    Gex_TempNumVarsHelper::createAll();
    // Starts the numbering for the statement, so the first temporary taken is number 1, as the
    // name below expects.
    Gex_TempNumVarsHelper::zeroOutPerStmtCount();
    const std::string temporary = "QYZTNUM-1-S5-D2";
    // The field is copied byte by byte through reference modification, because a zoned field full
    // of spaces is no valid number. Only after the test for SPACES has put zeros into the
    // temporary is it used as a number in the last MOVE.
    const Lines wanted = {verb("MOVE AMT OF R1(1:LENGTH OF AMT OF R1)"),
                          at(14, "TO " + temporary + "(1:LENGTH OF " + temporary + ")"),
                          verb("IF " + temporary + "(1:LENGTH OF " + temporary + ") = SPACES"),
                          at(14, "MOVE ZEROS TO " + temporary),
                          verb("END-IF"),
                          verb("MOVE " + temporary + " TO PK72 OF R1")};
    EXPECT_EQ(move(amount_, pack72_), wanted);
    Gex_TempNumVarsHelper::zeroOutPerStmtCount();
    // A character target takes the bytes of AMT as they are, blanks included, so no temporary
    // appears.
    EXPECT_EQ(move(amount_, text_), Lines{verb("MOVE AMT OF R1(1:LENGTH OF AMT OF R1) TO TEXT OF R1")});
}

TEST_F(Moves, TheTargetsFollowUpLinesComeAfterTheMove) {
    start();
    StandInSymbol& map = symbol(SymMap, "MAP1");
    StandInSymbol& field = symbol(SymMapVariable, "FLD", &map).type(TypeCHA, 10);
    StandInSymbol& messageNumber = symbol(SymSpecialWord, "QYZMNO").type(TypeCHA, 10);
    // Both columns belong to this row, so both indicators are found in the one structure
    // QYZSQL-ROW1-I under the column's own name.
    StandInSymbol& sqlRow = symbol(SymRecord, "ROW1");
    StandInSymbol& first = symbol(SymSqlRowItem, "C1", &sqlRow).type(TypeCHA, 10);
    StandInSymbol& second = symbol(SymSqlRowItem, "C2", &sqlRow).type(TypeCHA, 10);

    // The second statement sets a flag on the variable in QYZIMAP-MAP1, the map's companion
    // structure, and comes after the value has been stored.
    EXPECT_EQ(move(name_, &field), (Lines{verb("MOVE NAME OF R1 TO FLD OF MAP1"), verb("SET QYZHAST-OUTPUT-SELECTED"),
                                          at(14, "OF FLD OF QYZIMAP-MAP1 TO TRUE")}));
    EXPECT_EQ(move(name_, &messageNumber),
              (Lines{verb("MOVE NAME OF R1 TO QYZMNO"), verb("SET QYZMNO-APP-MSG-FILE TO TRUE")}));
    // A value stored in a column makes it not null; from a column its indicator comes along.
    EXPECT_EQ(move(name_, &first), (Lines{verb("MOVE NAME OF R1 TO C1 OF ROW1"), verb("MOVE ZEROS TO C1 OF QYZSQL-ROW1-I")}));
    // From column to column the indicator is copied before the value, and no line sets it to zeros
    // afterwards; that would lose the null state just copied.
    EXPECT_EQ(move(&second, &first), (Lines{verb("MOVE C2 OF QYZSQL-ROW1-I TO C1 OF QYZSQL-ROW1-I"),
                                            verb("MOVE C2 OF ROW1 TO C1 OF ROW1")}));
}

TEST_F(Moves, ANumericTargetGetsItsSignRepairedUnlessTheConversionSetIt) {
    start();
    auto* total = new Gex_QyzWord("QYZTOTAL", TypeNUM, 5, 0);  // deleted with the special words
    // HXABATCH repairs the sign of a zoned field through the fixed-number program.
    EXPECT_EQ(move(quantity_, total), (Lines{verb("MOVE QTY OF R1 TO QYZTOTAL"),
                                             verb("CALL \"UXRNUM\" USING QYZTOTAL(LENGTH OF QYZTOTAL:1)")}));
    // The conversion request names its sign handling itself, so no UXRNUM call follows.
    EXPECT_EQ(move(name_, total), chaToNum("NAME OF R1", "QYZTOTAL", 0));
}

TEST_F(Moves, QyzappIsFoldedToUpperCaseOutsideTheTransactionMonitors) {
    start();
    StandInSymbol& application = symbol(SymSpecialWord, "QYZAPP").type(TypeCHA, 8);
    // The word is folded in place after the move: the value arrives as written and is then turned
    // to upper case. The length is given as LENGTH OF QYZAPP, and no termination check follows
    // this call.
    const Lines wanted = {verb("MOVE NAME OF R1 TO QYZAPP"),
                          verb("MOVE QYZRTS-FOLD-STRING TO QYZRTS-FLD-SVCS-NUM"),
                          verb("SET QYZRTS-FLD-TYPE-SCHA TO TRUE"),
                          verb("MOVE LENGTH OF QYZAPP"),
                          at(14, "TO QYZRTS-FLD-BYTES"),
                          verb("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
                          at(34, "QYZRTS-FLD-REQUEST-BLOCK"),
                          at(32, "QYZAPP"),
                          verb("END-CALL")};
    EXPECT_EQ(move(name_, &application), wanted);
}

TEST_F(Moves, QyzappIsMovedAsItIsOnATransactionMonitor) {
    start({.target = SysHXATXMR});
    StandInSymbol& application = symbol(SymSpecialWord, "QYZAPP").type(TypeCHA, 8);
    // The operands are those of the test above; the target system alone removes the fold request.
    EXPECT_EQ(move(name_, &application), Lines{verb("MOVE NAME OF R1 TO QYZAPP")});
}

TEST_F(Moves, AnewPrinterDestinationIsMarkedForThePrinterToBeOpenedAnew) {
    // The follow-up lines depend on a file that is both named QYZPRINT and of kind FileSpool; the
    // last two tests change one of these at a time.
    start({.files = {{"QYZPRINT", FileSpool}}});
    StandInSymbol& destination = symbol(SymSpecialWord, "QYZDESTP").type(TypeCHA, 65);
    // The order counts: the IF must see the old value of the CHANGED switch. Were "Y" moved first,
    // the condition = "N" could not hold and the new destination would not be opened.
    const Lines wanted = {verb("MOVE NAME OF R1 TO QYZDESTP"),
                          verb("IF QYZAPP-QYZDESTP-CHANGED = \"N\""),
                          at(14, "AND QYZAPP-QYZDESTP-DIFF = \"Y\""),
                          at(14, "MOVE \"Y\" TO QYZAPP-OPEN-NEW-DESTP"),
                          verb("END-IF"),
                          verb("MOVE \"Y\" TO QYZAPP-QYZDESTP-CHANGED")};
    EXPECT_EQ(move(name_, &destination), wanted);
}

TEST_F(Moves, OnTheMidrangeTargetAnewPrinterDestinationIsFoldedAndCompared) {
    start({.target = SysRXMDS, .files = {{"QYZPRINT", FileSpool}}});
    StandInSymbol& destination = symbol(SymSpecialWord, "QYZDESTP").type(TypeCHA, 65);
    // The word is folded over its 65 bytes before it is compared, so a destination that differs in
    // case alone does not count as new. When it does differ, the folded value is kept in
    // QYZAPP-QYZDESTP-FLD for the next comparison.
    const Lines wanted = Lines{verb("MOVE NAME OF R1 TO QYZDESTP")} + fold("65") +
                         Lines{verb("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
                               at(38, "QYZRTS-FLD-REQUEST-BLOCK"),
                               at(38, "QYZAPP-QYZDESTP"),
                               verb("END-CALL"),
                               verb("IF QYZAPP-QYZDESTP IS NOT EQUAL TO"),
                               at(15, "QYZAPP-QYZDESTP-FLD"),
                               at(14, "MOVE \"Y\" TO QYZAPP-QYZDESTP-DIFF"),
                               at(14, "MOVE QYZAPP-QYZDESTP TO QYZAPP-QYZDESTP-FLD"),
                               verb("END-IF")};
    EXPECT_EQ(move(name_, &destination), wanted);
}

TEST_F(Moves, APrinterDestinationOfAQueueChangesNothingElse) {
    // The right name with a queue kind: the name alone does not bring the follow-up lines.
    start({.files = {{"QYZPRINT", FileSingleSegQueue}}});
    StandInSymbol& destination = symbol(SymSpecialWord, "QYZDESTP").type(TypeCHA, 65);
    EXPECT_EQ(move(name_, &destination), Lines{verb("MOVE NAME OF R1 TO QYZDESTP")});
}

TEST_F(Moves, APrinterDestinationWithoutAPrinterChangesNothingElse) {
    // The right kind under another name, the counterpart of the queue case: the kind alone is not
    // enough either.
    start({.files = {{"OTHER", FileSpool}}});
    StandInSymbol& destination = symbol(SymSpecialWord, "QYZDESTP").type(TypeCHA, 65);
    EXPECT_EQ(move(name_, &destination), Lines{verb("MOVE NAME OF R1 TO QYZDESTP")});
}
