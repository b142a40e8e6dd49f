// The IS and NOT tests of conditions: a subject tested against a test word (QYZAID IS PF3,
// X IS BLANK, MAPVAR NOT MODIFIED, REC IS ERR) written as one COBOL condition: a condition name
// of the run-time copybooks, a comparison with a figurative constant, a class test, or a test
// of the attribute fields the program keeps for every map variable. The same text serves the
// structured form (it continues the caller's line) and the label form (it starts an IF line).
#include "model/application.h"
#include "model/base.h"
#include "model/files.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/program_in_writing.h"
#include "services/quoted_text.h"
#include "statements/condition_statements.h"
#include "statements/simple_operand.h"
#include "statements/statement_trees.h"
#include "statements/statement_writers_unit.h"

namespace {
Module& module = statementGenerationUnit;

// The subjects a test is written for, in the order they are recognised.
enum class Subject { kAttentionId, kSystemName, kRecord, kMap, kSqlRowItem, kMapVariable, kOtherData, kNone };

// Special words, call parameters, the other record item kinds and table columns: tested by
// their plain reference.
constexpr std::uint32_t kOtherDataKinds =
    SymSpecialWord | SymCallParm | SymLevel77WorkStor | SymRecordItem | SymHdbSegmentItem | SymTableColumn;

// The number of PF keys; with the PF equate, keys n and n + 12 count as one key.
constexpr unsigned kPfKeysEquated = 12;

Subject subjectOf(const Gex_Symbol& symbol) {
    if (symbol.gexName() == "QYZAID") return Subject::kAttentionId;
    if (symbol.gexName() == "QYZSYS") return Subject::kSystemName;
    const std::uint32_t kind = symbol.symbolType();
    if (kind == SymRecord) return Subject::kRecord;
    if (kind == SymMap) return Subject::kMap;
    if (kind == SymSqlRowItem) return Subject::kSqlRowItem;
    if (kind == SymMapVariable) return Subject::kMapVariable;
    if ((kind & kOtherDataKinds) != 0) return Subject::kOtherData;
    return Subject::kNone;
}

// The test word as written: the literal text of a literal or number (a signed number with its
// sign), the name of anything else.
AString testWord(const Stmt_SimpleOperand& keyword) {
    return keyword.isLiteral() ? keyword.literal : keyword.name;
}

bool beginsWith(const AString& word, const char* start) { return word.indexOf(start) == 1; }

AString quoted(const AString& text) { return quotedLiteral(text, '"'); }

AString twoDigits(unsigned n) { return AString(n).rightJustify(2, '0'); }

// The key number of "PFnn": characters 3 and 4 read as a decimal number up to the first
// character that is no digit.
unsigned pfKeyNumber(const AString& word) {
    unsigned n = 0;
    for (unsigned position = 3; position <= 4 && position <= word.length(); ++position) {
        const char c = word[position];
        if (c < '0' || c > '9') break;
        n = n * 10 + static_cast<unsigned>(c - '0');
    }
    return n;
}

// Each text below is the whole test; an empty text means the word is no test of the subject.

AString attentionIdTest(const AString& word, ABoolean usePFEquate) {
    if (word == "ENTER") return "QYZAID-ENTER";
    if (word == "BYPASS") return "QYZAID-BYPASS";
    if (word == "PF") return "(QYZAID >= \"01\" AND QYZAID <= \"24\")";
    if (beginsWith(word, "PF")) {
        const unsigned n = pfKeyNumber(word);
        AString text = AString("(QYZAID = ") + quoted(twoDigits(n));
        if (usePFEquate) {
            const unsigned m = n <= kPfKeysEquated ? n + kPfKeysEquated : n - kPfKeysEquated;
            text += AString(" OR QYZAID = ") + quoted(twoDigits(m));
        }
        return text + ")";
    }
    if (word == "PA") return "QYZAID-PAKEY";
    if (beginsWith(word, "PA")) return "QYZAID-" + word;
    return AString();
}

// The I/O status condition names: declared for the file of a record of a file organisation,
// for the record itself otherwise.
AString recordTest(const Gex_Symbol& subject, const AString& word) {
    const auto* record = dynamic_cast<const Gex_Record*>(&subject);
    if (!record) internalError(module, __LINE__, "The record " + subject.gexName() + " of an IS or NOT test is no record");
    const Gex_Symbol* named = record;
    switch (record->recordType) {
    case RecINDEXED:
    case RecRELATIVE:
    case RecSERIAL:
        if (!record->file) internalError(module, __LINE__, "The record " + subject.gexName() + " of an IS or NOT test has no file");
        named = record->file;
        break;
    default:
        break;
    }
    return "QYZSTA-" + named->genName() + "-" + word;
}

AString sqlRowItemTest(const Gex_Symbol& subject, const Gex_Symbol* subscript, const AString& word) {
    if (word == "BLANK" || word == "BLANKS") return "(" + subject.qualSymIndex(subscript) + " = SPACES)";
    if (word == "NULL" || word == "NULLS") return "(" + subject.qualSQLIndicator(subscript) + " < ZERO)";
    if (word == "NUMERIC") return "(" + subject.qualSymIndex(subscript) + " IS NUMERIC)";
    if (word == "TRUNC") return "(" + subject.qualSQLIndicator(subscript) + " > ZERO)";
    return AString();
}

AString mapVariableTest(const Gex_Symbol& subject, const Gex_Symbol* subscript, const AString& word) {
    const AString internal = subject.qualMapInternal(subscript);
    if (word == "BLANK" || word == "BLANKS" || word == "NULL" || word == "NULLS") return "QYZHAST-BLANK OF " + internal;
    if (word == "NUMERIC") return "(" + subject.qualSymIndex(subscript) + " IS NUMERIC)";
    if (word == "CURSOR") {
        // qualMapInternal has made sure the variable has its map.
        const AString& map = subject.owner()->genName();
        const AString occurrence = subscript ? subscript->genFullName() : AString("0001");
        return "(QYZMAP-CURSOR-IN-NAME OF " + map + " = " + quoted(subject.gexName()) +
               " AND QYZMAP-CURSOR-IN-OCC OF " + map + " = " + occurrence + ")";
    }
    if (word == "DATA") return "(QYZHAST-FLEN OF " + internal + " > ZERO) ";
    if (word == "MODIFIED") return "QYZHAST-IS-MODIFIED OF " + internal;
    // Any other word is a field number: above, below or equal to it.
    if (beginsWith(word, "+")) return "(QYZHAST-FNNN OF " + internal + " > " + word.subString(2) + ")";
    if (beginsWith(word, "-")) return "(QYZHAST-FNNN OF " + internal + " < " + word.subString(2) + ")";
    return "(QYZHAST-FNNN OF " + internal + " = " + word + ")";
}

AString otherDataTest(const Gex_Symbol& subject, const Gex_Symbol* subscript, const AString& word) {
    if (word == "BLANK" || word == "BLANKS") return "(" + subject.qualSymIndex(subscript) + " = SPACES)";
    if (word == "NUMERIC") return "(" + subject.qualSymIndex(subscript) + " IS NUMERIC)";
    return AString();
}

ABoolean usePFEquate() { return applInWriting().usePFEquate; }
}  // namespace

void Gex_ConditionStatement::generateIsOrNot(int code, std::uint32_t left, std::uint32_t right, const AString& prefix) {
    const Stmt_SimpleOperand* subject = resolvedOperands.find(left);
    const Stmt_SimpleOperand* keyword = resolvedOperands.find(right);
    if (!subject || !keyword || !subject->symbol)
        internalError(module, __LINE__, "Invalid condition operand in Gex_ConditionStatement::generateIsOrNot.");
    const Gex_Symbol& symbol = *subject->symbol;
    const Gex_Symbol* subscript = subject->subscriptSymbol;
    const AString word = testWord(*keyword);

    // The whole text is known before anything is written, so that a test that cannot be
    // written leaves no open "IF" behind.
    AString text;
    switch (subjectOf(symbol)) {
    case Subject::kAttentionId: text = attentionIdTest(word, usePFEquate()); break;
    case Subject::kSystemName: text = "QYZSYS-" + word; break;
    case Subject::kRecord: text = recordTest(symbol, word); break;
    case Subject::kMap: text = "QYZMAP-MODIFIED OF " + symbol.genName(); break;
    case Subject::kSqlRowItem: text = sqlRowItemTest(symbol, subscript, word); break;
    case Subject::kMapVariable: text = mapVariableTest(symbol, subscript, word); break;
    case Subject::kOtherData: text = otherDataTest(symbol, subscript, word); break;
    case Subject::kNone:
        internalError(module, __LINE__, "Invalid subject of a test in Gex_ConditionStatement::generateIsOrNot: " +
                                       subject->fullText() + " on line " + AString(startLine));
    }
    if (text.empty())
        internalError(module, __LINE__,
                      "Unknown test word in Gex_ConditionStatement::generateIsOrNot: " + word + " on line " + AString(startLine));
    genIsOrNotPrefix(code, prefix);
    gen << text;
}

void Gex_ConditionStatement::genIsOrNotPrefix(int code, const AString& prefix) {
    if (!prefix.empty()) gen.Code(module, __LINE__) << prefix << " ";
    if (code == kCompareNot) gen << "NOT ";
}
