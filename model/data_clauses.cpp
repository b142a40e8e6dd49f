// The COBOL data clauses of items: PICTURE, USAGE, VALUE and OCCURS, the sign fix-up calls
// that signed zoned and packed fields need on some targets, and the description comment.
#include "model/data_clauses.h"

#include "model/qyz_words.h"
#include "model/record_table_items.h"
#include "services/code_generator.h"
#include "services/module.h"
#include "services/option_enums.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"
#include "services/task_set.h"

namespace {
Module module("ZQNGCITM", "A0");

// The line numbers of the clause lines. Their tags name these numbers and not the source lines
// that write them, so that a reader of a generated program finds the same tag whichever build
// wrote it. A four-line call takes its first number and the three after it.
constexpr unsigned long kPictureLine = 166;
constexpr unsigned long kValueLine = 225;
constexpr unsigned long kUsageLine = 285;
constexpr unsigned long kOccursLine = 318;
constexpr unsigned long kIndexedByLine = 319;
constexpr unsigned long kDescriptionLine = 348;
constexpr unsigned long kZonedSignServiceLines = 377;
constexpr unsigned long kFixedNumberCallLine = 386;
constexpr unsigned long kPackedSignServiceLinesPositive = 395;
constexpr unsigned long kPackedSignServiceLines = 404;
constexpr unsigned long kPackSignServiceLines = 414;
constexpr unsigned long kNumcSignServiceLines = 423;

// One clause on a line of its own, its keyword at the PICTURE tab stop.
void genClauseLine(unsigned long site, const char* keyword, const AString& value, Enum_Delimiter delimiter) {
    gen.Code(module, site) << col(10) << tabPIC << keyword << value << enumToString(delimiter);
    gen.endLine();
}

// "9(n)" for n digits, "9" for one, nothing for none.
AString digitRun(const char* digit, std::uint32_t count) {
    if (count == 0) return AString();
    AString run(digit);
    if (count > 1) run += AString("(") + AString(count) + ")";
    return run;
}

// The four-line call of the sign service with the content letter, its lines numbered from
// `firstLine` on.
void genSignServiceCall(unsigned long firstLine, char content, const AString& reference) {
    const TextLine lines[] = {
        {col(12), callProgram(taskSet.uxrSGN, AString("CONTENT \"") + content + "\"")},
        {col(17), "LENGTH OF " + reference},
        {col(17), "REFERENCE " + reference},
        {col(12), "END-CALL"},
    };
    unsigned long line = firstLine;
    for (const TextLine& text : lines) codeLine(module, line++, text.column, text.text);
}
}  // namespace

const char* enumToString(Enum_Delimiter delimiter) { return delimiter == DelimPeriod ? "." : ""; }

void Gex_ItemInstance::genPicClause(ABoolean isSigned, Enum_Delimiter delimiter) const {
    AString picture;
    switch (dataType()) {
    case TypeCHA:
    case TypeHEX:
    case TypeMIX:
        picture = AString("X(") + AString(bytes()) + ")";
        break;
    case TypeDBCS:
        picture = AString("G(") + AString(bytes() / 2) + ")";
        break;
    default:
        if (isSigned) picture = "S";
        picture += digitRun("9", digits());
        picture += digitRun("V9", decimals());
        break;
    }
    genClauseLine(kPictureLine, "PIC ", picture, delimiter);
}

void Gex_ItemInstance::genUsageClause(Enum_Delimiter delimiter) const {
    AString usage;
    switch (dataType()) {
    case TypeBIN: usage = taskSet.strComp; break;
    case TypeDBCS: usage = "DISPLAY-1"; break;
    case TypePACK:
    case TypePACF: usage = "COMP-3"; break;
    default: usage = "DISPLAY"; break;
    }
    genClauseLine(kUsageLine, "USAGE ", usage, delimiter);
}

void Gex_ItemInstance::genSignFixup(const AString& reference) const {
    const Enum_System target = taskSet.targetSystem();
    const bool rxmds = target == SysRXMDS;
    const bool positiveSign = rxmds && taskSet.ctlView().changePosSign() != 0;
    // The reference is built only when a line is written: an array's default subscript makes
    // a literal.
    auto field = [&] { return reference.empty() ? qualSymIndex(nullptr) : reference; };
    switch (dataType()) {
    case TypeNUM:
        if (positiveSign)
            genSignServiceCall(kZonedSignServiceLines, 'N', field());
        else if (!rxmds && target != SysDKWTXMR) {
            // The fixed-number service works on the last byte of the zoned field: its sign.
            const AString zoned = field();
            codeLine(module, kFixedNumberCallLine, col(12), callProgram(taskSet.uxrNUM, zoned + "(LENGTH OF " + zoned + ":1)"));
        }
        break;
    case TypePACF:
        if (positiveSign)
            genSignServiceCall(kPackedSignServiceLinesPositive, 'P', field());
        else if (!rxmds)
            genSignServiceCall(kPackedSignServiceLines, 'P', field());
        break;
    case TypePACK:
        if (positiveSign) genSignServiceCall(kPackSignServiceLines, 'K', field());
        break;
    case TypeNUMC:
        if (positiveSign) genSignServiceCall(kNumcSignServiceLines, 'C', field());
        break;
    default:
        break;
    }
}

void Gex_ItemInstance::genDescription() const {
    if (description().empty() || taskSet.commentLvl < CommentDATA) return;
    gen.Comment(module, kDescriptionLine, 64ul) << description();
    gen.endLine();
}

void Gex_RecordTableItem::genValueClause(Enum_Delimiter delimiter) const {
    const char* value;
    switch (dataType()) {
    case TypeCHA:
    case TypeDBCS:
    case TypeMIX: value = "SPACES"; break;
    case TypeHEX: value = "LOW-VALUES"; break;
    default: value = "ZERO"; break;
    }
    genClauseLine(kValueLine, "VALUE ", value, delimiter);
}

void Gex_RecordTableItem::genOccursClause(Enum_Delimiter delimiter) const {
    const std::uint32_t count = occurs();
    if (count <= 1) return;
    const AString index = AString("QYZIDX") + AString(level());
    genClauseLine(kOccursLine, "OCCURS ", AString(count), DelimNone);
    genClauseLine(kIndexedByLine, "INDEXED BY ", index, delimiter);
    // Later references to the index resolve as a known symbol.
    new Gex_QyzWord(index, TypeNoStorage, 0, 0);
}
