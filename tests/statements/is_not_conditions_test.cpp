// The IS and NOT tests of conditions: the COBOL condition written for each subject and test word,
// after the caller's "IF " in the structured form or on an IF line of its own in the label form.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/files.h"
#include "model/records.h"
#include "statements/statement_trees.h"
#include "tests/statements/condition_writers_fixture.h"
#include "tests/support/laid_out_record.h"
#include "workbench/reader/control_lists_layout.h"
#include "workbench/reader/record_member_layout.h"

using namespace condition_writers;

namespace {
// Checks the text that generateIsOrNot writes for a subject and a test word, which arrive as the
// resolved operands left_ and right_. In the structured form the prefix is empty and the text goes
// on the line the caller has opened; structured() opens that line, strips its start and returns
// the rest. In the label form the prefix starts a fresh line, which the test ends and reads back
// from the part. The remaining tests give unknown words, unsuitable subjects or unresolved
// operands and expect an internal error with nothing written.
Module testUnit("ZQNTSISN", "T1", kOtherUnits);

// Eleven blanks put IF in column 12. There is no blank after IF, since the generator adds it.
const std::string kLabelFormPrefix = "           IF";

// Adds to the shared fixture a record with its file, for status tests, and the shortcut
// structured() for tests of the text after IF.
class IsNotConditions : public ConditionWriters {
protected:
    // Lays out a record member and a file entry in the builder's image and keeps their addresses,
    // from which record() later constructs the model objects.
    IsNotConditions() {
        LaidOutMember member(builder().image, recordMemberLayout(), 4);
        recordMember_ = member.head.set("name", "CUSTREC").set("date", "2024-03-01").set("time", "12.30.00").address();
        LaidOutList files(builder().image, fileEntryLayout());
        fileEntry_ = files.add().set("name", "CUSTF").set("fileType", FileKIDX).address();
    }

    // The record CUSTREC (COBOL name CUST-REC) of that organisation; a record of a file
    // organisation belongs to the file CUSTF (COBOL name CUST-FILE).
    Gex_Record* record(Enum_RecordType type) {
        // Created on the first call and reused, so each later call changes the same object. A test
        // must finish with one organisation before it asks for the next.
        if (!record_) {
            // Both are deleted with their class lists at the run's end.
            file_ = new Gex_File(fileEntry_);
            file_->genName_ = "CUST-FILE";
            record_ = new Gex_Record(recordMember_);
            record_->genName_ = "CUST-REC";
        }
        // Relies on the order of the enumeration: the file organisations are those up to and
        // including RecSERIAL. The other types get a null file, which makes the status name come
        // from the record itself.
        record_->recordType = type;
        record_->file = type <= RecSERIAL ? file_ : nullptr;
        return record_;
    }

    // The text the test appends to the caller's line "IF " in the structured form.
    std::string structured(int code, Gex_Symbol* subject, Gex_Symbol* subscript, const std::string& word,
                           unsigned char wordKind = Stmt_SimpleOperand::kName) {
        // The word is made a resolved operand too. Its kind is a parameter because a number as the
        // word is treated differently from a name.
        resolve(left_, subject, subscript);
        keyword(word, wordKind);
        // An empty prefix tells the generator to continue this line, so it has to be opened before
        // the call.
        gen.Code(testUnit, 1) << "\t\v.IF ";
        statement_->generateIsOrNot(code, left_, right_, AString());
        // The text is taken while the line is still open, and only then is the line ended.
        const std::string line = gen.line().str();
        gen.endLine();
        const std::string start = at(12, "IF ");
        // Confirms that the caller's start was left alone before it is cut off; substr would throw
        // if the line were shorter than that start.
        EXPECT_EQ(line.substr(0, start.size()), start) << word;
        return line.substr(start.size());
    }

    std::uint32_t recordMember_ = 0;
    std::uint32_t fileEntry_ = 0;
    Gex_File* file_ = nullptr;
    Gex_Record* record_ = nullptr;
};

// One test word and the condition expected after IF; for numbers and records the tests use
// structures of their own.
struct Case {
    const char* word;
    const char* text;
};
}  // namespace

TEST_F(IsNotConditions, AttentionIdentifierTestsItsConditionNames) {
    // PF alone accepts the whole range 01 to 24, while PF with a number tests one key in two
    // digits, so PF3 and PF03 give the same text. A PF word without a usable number, such as PFX,
    // ends up as "00". The other words become condition names.
    const Case cases[] = {
        {"ENTER", "QYZAID-ENTER"},
        {"BYPASS", "QYZAID-BYPASS"},
        {"PF", "(QYZAID >= \"01\" AND QYZAID <= \"24\")"},
        {"PF3", "(QYZAID = \"03\")"},
        {"PF03", "(QYZAID = \"03\")"},
        {"PF12", "(QYZAID = \"12\")"},
        {"PF24", "(QYZAID = \"24\")"},
        {"PFX", "(QYZAID = \"00\")"},
        {"PA", "QYZAID-PAKEY"},
        {"PA1", "QYZAID-PA1"},
        {"PA3", "QYZAID-PA3"},
    };
    start();
    StandInSymbol& aid = symbol(SymSpecialWord, "QYZAID");
    for (const Case& c : cases) EXPECT_EQ(structured(kCompareIs, &aid, nullptr, c.word), c.text) << c.word;
}

TEST_F(IsNotConditions, PfEquateTestsTheKeyTwelveAwayToo) {
    // The partner is 12 higher for keys up to 12 and 12 lower above that: PF3 adds 15, PF12 adds
    // 24, PF13 adds 01. PFX counts as 0 and so gets 12.
    const Case cases[] = {
        {"PF3", "(QYZAID = \"03\" OR QYZAID = \"15\")"},
        {"PF1", "(QYZAID = \"01\" OR QYZAID = \"13\")"},
        {"PF12", "(QYZAID = \"12\" OR QYZAID = \"24\")"},
        {"PF13", "(QYZAID = \"13\" OR QYZAID = \"01\")"},
        {"PF24", "(QYZAID = \"24\" OR QYZAID = \"12\")"},
        {"PFX", "(QYZAID = \"00\" OR QYZAID = \"12\")"},
        // The range and the named keys are the same with the equate.
        {"PF", "(QYZAID >= \"01\" AND QYZAID <= \"24\")"},
        {"ENTER", "QYZAID-ENTER"},
    };
    start();
    // Set after start() and before the first condition is written.
    appl_->usePFEquate = true;
    StandInSymbol& aid = symbol(SymSpecialWord, "QYZAID");
    for (const Case& c : cases) EXPECT_EQ(structured(kCompareIs, &aid, nullptr, c.word), c.text) << c.word;
}

TEST_F(IsNotConditions, SystemNameTestsTheConditionNameOfTheWord) {
    start();
    StandInSymbol& system = symbol(SymSpecialWord, "QYZSYS");
    // The word is simply appended to QYZSYS-, and NOT goes in front of the condition name.
    EXPECT_EQ(structured(kCompareIs, &system, nullptr, "HXATXMR"), "QYZSYS-HXATXMR");
    EXPECT_EQ(structured(kCompareNot, &system, nullptr, "ZVBATCH"), "NOT QYZSYS-ZVBATCH");
}

TEST_F(IsNotConditions, RecordTestsTheStatusOfItsFileOrOfItself) {
    struct RecordCase {
        Enum_RecordType type;
        const char* text;
    };
    // The three file organisations take the name of the file and the others that of the record.
    // The names used are the COBOL ones, CUST-FILE and CUST-REC, not the member names CUSTF and
    // CUSTREC.
    const RecordCase cases[] = {
        {RecINDEXED, "QYZSTA-CUST-FILE-NRF"}, {RecRELATIVE, "QYZSTA-CUST-FILE-NRF"}, {RecSERIAL, "QYZSTA-CUST-FILE-NRF"},
        {RecWORKSTOR, "QYZSTA-CUST-REC-NRF"}, {RecREDEFREC, "QYZSTA-CUST-REC-NRF"}, {RecHDBSEG, "QYZSTA-CUST-REC-NRF"},
        {RecSQLROW, "QYZSTA-CUST-REC-NRF"},
    };
    start();
    for (const RecordCase& c : cases)
        EXPECT_EQ(structured(kCompareIs, record(c.type), nullptr, "NRF"), c.text) << static_cast<int>(c.type);
    // EOF shows that the word itself becomes the end of the status name.
    EXPECT_EQ(structured(kCompareNot, record(RecINDEXED), nullptr, "EOF"), "NOT QYZSTA-CUST-FILE-EOF");
}

TEST_F(IsNotConditions, MapTestsWhetherItWasModifiedWhateverTheWord) {
    start();
    StandInSymbol& map = symbol(SymMap, "MAP1");
    EXPECT_EQ(structured(kCompareIs, &map, nullptr, "MODIFIED"), "QYZMAP-MODIFIED OF MAP1");
    EXPECT_EQ(structured(kCompareNot, &map, nullptr, "MODIFIED"), "NOT QYZMAP-MODIFIED OF MAP1");
    // BLANK gives the same text as MODIFIED, so for a whole map the word is not looked at.
    EXPECT_EQ(structured(kCompareIs, &map, nullptr, "BLANK"), "QYZMAP-MODIFIED OF MAP1");
}

TEST_F(IsNotConditions, SqlRowItemTestsItsValueOrItsNullIndicator) {
    // NULL and TRUNC read the indicator item in QYZSQL-ROW1-I instead of the value. In SQL a
    // negative indicator means null and a positive one that the value was cut off, hence < ZERO
    // and > ZERO.
    const Case cases[] = {
        {"BLANK", "(AMT OF ROW1 = SPACES)"},
        {"BLANKS", "(AMT OF ROW1 = SPACES)"},
        {"NULL", "(AMT OF QYZSQL-ROW1-I < ZERO)"},
        {"NULLS", "(AMT OF QYZSQL-ROW1-I < ZERO)"},
        {"NUMERIC", "(AMT OF ROW1 IS NUMERIC)"},
        {"TRUNC", "(AMT OF QYZSQL-ROW1-I > ZERO)"},
    };
    start();
    StandInSymbol& row = symbol(SymRecord, "ROW1");
    StandInSymbol& amount = symbol(SymSqlRowItem, "AMT", &row);
    for (const Case& c : cases) EXPECT_EQ(structured(kCompareIs, &amount, nullptr, c.word), c.text) << c.word;
    EXPECT_EQ(structured(kCompareNot, &amount, nullptr, "NULL"), "NOT (AMT OF QYZSQL-ROW1-I < ZERO)");
}

TEST_F(IsNotConditions, MapVariableTestsItsAttributeFields) {
    // NUMERIC looks at the value in MAP1, while BLANK, DATA and MODIFIED look at attribute fields
    // in QYZIMAP-MAP1. CURSOR needs both the field name and the occurrence to match, with 0001 for
    // a field without a subscript. The text for DATA ends in a blank, which the comparison
    // includes.
    const Case cases[] = {
        {"BLANK", "QYZHAST-BLANK OF NAME OF QYZIMAP-MAP1"},
        {"BLANKS", "QYZHAST-BLANK OF NAME OF QYZIMAP-MAP1"},
        {"NULL", "QYZHAST-BLANK OF NAME OF QYZIMAP-MAP1"},
        {"NULLS", "QYZHAST-BLANK OF NAME OF QYZIMAP-MAP1"},
        {"NUMERIC", "(NAME OF MAP1 IS NUMERIC)"},
        {"CURSOR",
         "(QYZMAP-CURSOR-IN-NAME OF MAP1 = \"NAME\" AND QYZMAP-CURSOR-IN-OCC OF MAP1 = 0001)"},
        {"DATA", "(QYZHAST-FLEN OF NAME OF QYZIMAP-MAP1 > ZERO) "},
        {"MODIFIED", "QYZHAST-IS-MODIFIED OF NAME OF QYZIMAP-MAP1"},
    };
    start();
    StandInSymbol& map = symbol(SymMap, "MAP1");
    StandInSymbol& name = symbol(SymMapVariable, "NAME", &map);
    for (const Case& c : cases) EXPECT_EQ(structured(kCompareIs, &name, nullptr, c.word), c.text) << c.word;
}

TEST_F(IsNotConditions, NumberAsTheWordOfAMapVariableComparesTheFieldNumber) {
    struct NumberCase {
        const char* word;
        unsigned char kind;
        const char* text;
    };
    // The sign chooses the operator and is then dropped: +3 becomes > 3, -3 becomes < 3, and 5
    // without a sign becomes = 5.
    const NumberCase cases[] = {
        {"+3", Stmt_SimpleOperand::kSignedNumber, "(QYZHAST-FNNN OF NAME OF QYZIMAP-MAP1 > 3)"},
        {"-3", Stmt_SimpleOperand::kSignedNumber, "(QYZHAST-FNNN OF NAME OF QYZIMAP-MAP1 < 3)"},
        {"5", Stmt_SimpleOperand::kNumber, "(QYZHAST-FNNN OF NAME OF QYZIMAP-MAP1 = 5)"},
    };
    start();
    StandInSymbol& map = symbol(SymMap, "MAP1");
    StandInSymbol& name = symbol(SymMapVariable, "NAME", &map);
    for (const NumberCase& c : cases)
        EXPECT_EQ(structured(kCompareIs, &name, nullptr, c.word, c.kind), c.text) << c.word;
}

TEST_F(IsNotConditions, SubscriptedMapVariableNamesItsOccurrence) {
    start();
    StandInSymbol& map = symbol(SymMap, "MAP1");
    StandInSymbol& lines = symbol(SymMapVariable, "LINE", &map).array(4);
    StandInSymbol& row = symbol(SymSpecialWord, "ROWNO");
    // For CURSOR the subscript takes the place of 0001 as the occurrence compared; for attribute
    // fields it follows the last qualifier in parentheses, without a blank before it.
    EXPECT_EQ(structured(kCompareIs, &lines, &row, "CURSOR"),
              "(QYZMAP-CURSOR-IN-NAME OF MAP1 = \"LINE\" AND QYZMAP-CURSOR-IN-OCC OF MAP1 = ROWNO)");
    EXPECT_EQ(structured(kCompareIs, &lines, &row, "MODIFIED"), "QYZHAST-IS-MODIFIED OF LINE OF QYZIMAP-MAP1(ROWNO)");
}

TEST_F(IsNotConditions, OtherDataTestsForBlanksOrANumber) {
    start();
    StandInSymbol& cust = symbol(SymRecord, "CUST");
    StandInSymbol& table = symbol(SymTable, "TBL1");
    // Several kinds of symbol share one set of rules, so the same three words are tried on each of
    // them.
    Gex_Symbol* subjects[] = {
        &symbol(SymSpecialWord, "QYZTST"),
        &symbol(SymCallParm, "PARM1"),
        &symbol(SymLevel77WorkStor, "WS1"),
        &symbol(SymRecordItem, "ITEM1", &cust),
        &symbol(SymHdbSegmentItem, "SEG1", &cust),
    };
    for (Gex_Symbol* subject : subjects) {
        // The expected text is built from the symbol's own full name, so qualified and unqualified
        // subjects can share the loop.
        const std::string reference = subject->genFullName().str();
        EXPECT_EQ(structured(kCompareIs, subject, nullptr, "BLANK"), "(" + reference + " = SPACES)");
        EXPECT_EQ(structured(kCompareIs, subject, nullptr, "BLANKS"), "(" + reference + " = SPACES)");
        EXPECT_EQ(structured(kCompareIs, subject, nullptr, "NUMERIC"), "(" + reference + " IS NUMERIC)");
    }
    // A table column is always addressed by a row.
    StandInSymbol& column = symbol(SymTableColumn, "COL1", &table);
    StandInSymbol& row = symbol(SymSpecialWord, "ROWNO");
    EXPECT_EQ(structured(kCompareIs, &column, &row, "BLANK"), "(COL1 OF TBL1 (ROWNO) = SPACES)");
}

TEST_F(IsNotConditions, NotNegatesTheWholeTest) {
    start();
    StandInSymbol& aid = symbol(SymSpecialWord, "QYZAID");
    StandInSymbol& item = symbol(SymLevel77WorkStor, "WS1");
    // NOT stands before the parenthesis and so covers all of the test. This matters for texts with
    // AND or OR inside, because in COBOL NOT binds more tightly than either: NOT A OR B would
    // negate only A.
    EXPECT_EQ(structured(kCompareNot, &aid, nullptr, "ENTER"), "NOT QYZAID-ENTER");
    EXPECT_EQ(structured(kCompareNot, &aid, nullptr, "PF3"), "NOT (QYZAID = \"03\")");
    EXPECT_EQ(structured(kCompareNot, &item, nullptr, "BLANK"), "NOT (WS1 = SPACES)");
}

TEST_F(IsNotConditions, LabelFormStartsItsOwnIfLine) {
    start();
    StandInSymbol& aid = symbol(SymSpecialWord, "QYZAID");
    StandInSymbol& item = symbol(SymLevel77WorkStor, "WS1");
    resolve(left_, &aid);
    keyword("ENTER");
    // No line is opened first, unlike in structured(); the prefix does that. The generator leaves
    // the line open, so the test ends it after each call.
    statement_->generateIsOrNot(kCompareIs, left_, right_, kLabelFormPrefix);
    gen.endLine();
    resolve(left_, &item);
    keyword("BLANK");
    statement_->generateIsOrNot(kCompareNot, left_, right_, kLabelFormPrefix);
    gen.endLine();
    // Inside a nested list the line moves right with the indent.
    gen.pushRelativeIndent(2);
    statement_->generateIsOrNot(kCompareIs, left_, right_, kLabelFormPrefix);
    gen.endLine();
    gen.popIndent();
    EXPECT_EQ(partLines(), (Lines{at(12, "IF QYZAID-ENTER"), at(12, "IF NOT (WS1 = SPACES)"), at(14, "IF (WS1 = SPACES)")}));
}

TEST_F(IsNotConditions, PrefixAloneStartsTheLine) {
    start();
    // The prefix is followed by a blank, and for the negated code by NOT and another blank, so the
    // condition text can be added directly.
    Gex_ConditionStatement::genIsOrNotPrefix(kCompareIs, AString(kLabelFormPrefix));
    EXPECT_EQ(gen.line().str(), at(12, "IF "));
    gen.endLine();
    Gex_ConditionStatement::genIsOrNotPrefix(kCompareNot, AString(kLabelFormPrefix));
    EXPECT_EQ(gen.line().str(), at(12, "IF NOT "));
    gen.endLine();
    // Without a prefix the caller's line goes on.
    gen.Code(testUnit, 2) << "\t\v.IF A = B AND ";
    // With no prefix only the negation is added, and it lands after the AND already on the line.
    Gex_ConditionStatement::genIsOrNotPrefix(kCompareNot, AString());
    EXPECT_EQ(gen.line().str(), at(12, "IF A = B AND NOT "));
    gen.endLine();
}

TEST_F(IsNotConditions, WordNoTableKnowsEndsTheRunAndWritesNothing) {
    struct Unknown {
        const char* what;
        Enum_Symbol kind;
        const char* name;
        const char* word;
    };
    // CURSOR and NULL are valid words elsewhere, for map variables and SQL row items, so the kind
    // of subject decides which words are known.
    const Unknown cases[] = {
        {"attention identifier", SymSpecialWord, "QYZAID", "CLEAR"},
        {"SQL row item", SymSqlRowItem, "AMT", "CURSOR"},
        {"item", SymLevel77WorkStor, "WS1", "NULL"},
        {"special word", SymSpecialWord, "QYZTST", "MODIFIED"},
    };
    start(false, 123);
    StandInSymbol& row = symbol(SymRecord, "ROW1");
    for (const Unknown& c : cases) {
        // Only the SQL row item is given a parent; the other subjects stand alone.
        StandInSymbol& subject = symbol(c.kind, c.name, c.kind == SymSqlRowItem ? &row : nullptr);
        resolve(left_, &subject);
        keyword(c.word);
        // The negated label form would begin with a prefix and NOT. That the line is still empty
        // below shows the word is looked up before any of it is written.
        const std::string messages =
            severe([&] { statement_->generateIsOrNot(kCompareNot, left_, right_, kLabelFormPrefix); });
        EXPECT_TRUE(internalError(messages, std::string("Unknown test word in Gex_ConditionStatement::generateIsOrNot: ") +
                                                c.word + " on line 123"))
            << c.what << ": " << messages;
        EXPECT_EQ(gen.line().str(), "") << c.what;
    }
    EXPECT_EQ(partLines(), Lines{});
}

TEST_F(IsNotConditions, SubjectOfNoTestedKindEndsTheRun) {
    start(false, 9);
    // BLANK is a known word, but a numeric literal is not a kind of subject that can be tested, so
    // the failure comes from the subject.
    Gex_Symbol* number = Gex_LitNumeric::create("5");
    resolve(left_, number);
    keyword("BLANK");
    const std::string messages = severe([&] { statement_->generateIsOrNot(kCompareIs, left_, right_, kLabelFormPrefix); });
    EXPECT_TRUE(internalError(messages, "Gex_ConditionStatement::generateIsOrNot")) << messages;
    // The message carries the line given to start(), which lets a user find the statement.
    EXPECT_TRUE(internalError(messages, "on line 9")) << messages;
    EXPECT_EQ(partLines(), Lines{});
}

TEST_F(IsNotConditions, OperandsThatWereNotResolvedEndTheRun) {
    start();
    StandInSymbol& aid = symbol(SymSpecialWord, "QYZAID");
    const char* text = "Invalid condition operand in Gex_ConditionStatement::generateIsOrNot.";
    // Neither operand.
    EXPECT_TRUE(internalError(severe([&] { statement_->generateIsOrNot(kCompareIs, left_, right_, AString()); }), text));
    // The keyword alone.
    keyword("ENTER");
    // The word alone is not enough; the subject is required as well.
    EXPECT_TRUE(internalError(severe([&] { statement_->generateIsOrNot(kCompareIs, left_, right_, AString()); }), text));
    // A subject read but not resolved.
    auto unresolved = std::make_unique<Stmt_SimpleOperand>();
    // This operand has a kind and a name but no symbol, so being present among the resolved
    // operands does not by itself make it usable.
    unresolved->kind = Stmt_SimpleOperand::kName;
    unresolved->name = "QYZAID";
    statement_->resolvedOperands.replace(left_, std::move(unresolved));
    EXPECT_TRUE(internalError(severe([&] { statement_->generateIsOrNot(kCompareIs, left_, right_, AString()); }), text));
    // Both resolved: the test is written.
    resolve(left_, &aid);
    // The line is opened only now, as the failing calls before it stop without writing. The
    // keyword resolved earlier is still in place and serves this call.
    gen.Code(testUnit, 3) << "\t\v.IF ";
    statement_->generateIsOrNot(kCompareIs, left_, right_, AString());
    EXPECT_EQ(gen.line().str(), at(12, "IF QYZAID-ENTER"));
    gen.endLine();
}
