// The COBOL data clauses of items: PICTURE, USAGE, VALUE and OCCURS, the sign fix-up calls
// that signed zoned and packed fields need on some targets, and the description comment. The
// line numbers are fixed: they form the lines' tags.
#include "model/data_clauses.h"

#include "driver/option_enums.h"
#include "driver/task_set.h"
#include "model/record_table_items.h"
#include "model/qyz_words.h"
#include "services/code_generator.h"
#include "services/module.h"

namespace {
Module module("ZQNGCITM", "A0");

constexpr const char* kColumn9 = "\t\t.";
constexpr const char* kColumn11 = "\t\v.";
constexpr const char* kColumn16 = "\t\x10.";

enum LineNumber : unsigned long {
    kPictureLine = 166,
    kValueLine = 225,
    kUsageLine = 285,
    kOccursLine = 318,
    kIndexedByLine = 319,
    kDescriptionLine = 348,
    kNumRxmdsFixup = 377,
    kNumFixup = 386,
    kPacfRxmdsFixup = 395,
    kPacfFixup = 404,
    kPackFixup = 414,
    kNumcFixup = 423,
};

// One clause on a line of its own, its keyword at the PICTURE tab stop.
void genClauseLine(unsigned long line, const char* keyword, const AString& value, Enum_Delimiter delimiter) {
    gen.Code(module, line) << kColumn9 << tabPIC << keyword << value << enumToString(delimiter);
    gen.endLine();
}

// "9(n)" for n digits, "9" for one, nothing for none.
AString digitRun(const char* digit, std::uint32_t count) {
    if (count == 0) return AString();
    AString run(digit);
    if (count > 1) run += AString("(") + AString(count) + ")";
    return run;
}

// The four-line call of the sign service with the content letter; lines firstLine to firstLine + 3.
void genSignServiceCall(unsigned long firstLine, char content, const AString& reference) {
    gen.Code(module, firstLine) << kColumn11 << "CALL" << " " << "\"" << taskSet.uxrSGN << "\""
                                << " USING CONTENT " << "\"" << content << "\"";
    gen.endLine();
    gen.Code(module, firstLine + 1) << kColumn16 << "LENGTH OF " << reference;
    gen.endLine();
    gen.Code(module, firstLine + 2) << kColumn16 << "REFERENCE " << reference;
    gen.endLine();
    gen.Code(module, firstLine + 3) << kColumn11 << "END-CALL";
    gen.endLine();
}

// The call of the fixed-number service on the last byte of a zoned field, which holds its sign.
void genFixedNumberCall(const AString& reference) {
    gen.Code(module, kNumFixup) << kColumn11 << "CALL" << " " << "\"" << taskSet.uxrNUM << "\"" << " USING "
                                << reference << "(LENGTH OF " << reference << ":1)";
    gen.endLine();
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
            genSignServiceCall(kNumRxmdsFixup, 'N', field());
        else if (!rxmds && target != SysDKWTXMR)
            genFixedNumberCall(field());
        break;
    case TypePACF:
        if (positiveSign)
            genSignServiceCall(kPacfRxmdsFixup, 'P', field());
        else if (!rxmds)
            genSignServiceCall(kPacfFixup, 'P', field());
        break;
    case TypePACK:
        if (positiveSign) genSignServiceCall(kPackFixup, 'K', field());
        break;
    case TypeNUMC:
        if (positiveSign) genSignServiceCall(kNumcFixup, 'C', field());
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
    gen.Code(module, kOccursLine) << kColumn9 << tabPIC << "OCCURS " << AString(count);
    gen.endLine();
    gen.Code(module, kIndexedByLine) << kColumn9 << tabPIC << "INDEXED BY " << index << enumToString(delimiter);
    gen.endLine();
    // Later references to the index resolve as a known symbol.
    new Gex_QyzWord(index, TypeNoStorage, 0, 0);
}
