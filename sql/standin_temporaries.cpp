// The host variables of the program's SQL statements that the program declares itself: the LIKE
// variables, into which the value a LIKE predicate compares is moved with its length, and the
// standin temporaries, items of a fixed SQL form into which items of other forms are copied. On
// the targets whose SQL takes host variables in declare sections each group has its own.
#include <algorithm>
#include <cstdint>

#include "driver/tasks.h"
#include "model/processes.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/task_set.h"
#include "sql/sql_host_var.h"
#include "sql/sql_standin.h"
#include "sql/sql_statement.h"

namespace {
Module module("ZQNSQTMP", "E2");

constexpr unsigned long kHeadingComment = 424;
constexpr std::int64_t kMaxDigits = 18;
// The picture and usage lines of a temporary start with these blanks before the tab stop.
constexpr const char* kClauseLead = "         ";

void genSqlTempHeading() { sectionHead(module, __LINE__, kHeadingComment); }

void beginDeclareSection() { codeLine(module, __LINE__, col(12), "EXEC SQL BEGIN DECLARE SECTION END-EXEC."); }
void endDeclareSection() { codeLine(module, __LINE__, col(12), "EXEC SQL END DECLARE SECTION END-EXEC."); }

// The head of a group: the heading once for both groups, the declare section where the target
// needs one, the group and its identifier.
void groupHead(bool& headed, const char* group, const char* identifier) {
    if (!headed) genSqlTempHeading();
    headed = true;
    if (hasDeclareSectionSql()) beginDeclareSection();
    codeLine(module, __LINE__, col(8), AString("01  ") + group + ".");
    codeLine(module, __LINE__, col(12), "05  QYZSQLTMP-ID", "PIC X(8)");
    codeLine(module, __LINE__, col(40), AString("VALUE \"") + identifier + "\".");
}

AString nines(std::int64_t digits) { return digits == 1 ? AString("9") : "9(" + AString(digits) + ")"; }

// The integer digits of a numeric standin of `scale` decimals.
std::int64_t integerDigits(const StandinSqlHostVar& standin, std::int64_t scale) {
    const auto length = static_cast<std::int64_t>(standin.length);
    switch (standin.dataType) {
    case TypeBIN:
        return (length == 2 ? 4 : length == 4 ? 9 : kMaxDigits) - scale;
    case TypePACK:
    case TypePACF: {
        const std::int64_t digits = std::min(2 * length - 1, kMaxDigits) - scale;
        return standin.evenSql && digits != 0 && digits + scale > 1 ? digits - 1 : digits;
    }
    default:
        return length - scale;
    }
}

AString genSqlTempPicture(const StandinSqlHostVar& standin) {
    const auto length = static_cast<std::int64_t>(standin.length);
    switch (standin.dataType) {
    case TypeDBCS:
        return "G(" + AString(length / 2) + ")";
    case TypeCHA:
    case TypeHEX:
    case TypeMIX:
        return "X(" + AString(length) + ")";
    default:
        break;
    }
    const auto scale = static_cast<std::int64_t>(standin.scale);
    const std::int64_t digits = integerDigits(standin, scale);
    if (digits < 0)
        internalError(module, __LINE__,
                      "The standin " + SqlHostVar::tempName(standin, 1) + " has more decimals than digits");
    AString picture = "S";
    if (digits > 0) picture += nines(digits);
    if (scale > 0) picture += "V" + nines(scale);
    return picture;
}

AString genSqlTempUsage(const StandinSqlHostVar& standin) {
    switch (standin.dataType) {
    case TypeBIN:
        return taskSet.strComp;
    case TypeDBCS:
        return "DISPLAY-1";
    case TypePACK:
    case TypePACF:
        return "COMP-3";
    default:
        return "DISPLAY";
    }
}

void clauseLine(const AString& clause) {
    gen.Code(module, __LINE__) << kClauseLead << tabPIC << clause;
    gen.endLine();
}

void likeVariable(const SqlHostVar& variable) {
    codeLine(module, __LINE__, col(12), "05  QYZLIKE-" + AString(variable.likeNumber) + ".");
    codeLine(module, __LINE__, col(14), "49  QYZSQL-VAR-LENGTH", "PIC S9(4) " + taskSet.strComp + ".");
    codeLine(module, __LINE__, col(14), "49  QYZSQL-VAR-DATA");
    const auto length = static_cast<std::int64_t>(variable.symbol->bytes());
    if (variable.symbol->dataType() == TypeDBCS) {
        codeLine(module, __LINE__, col(40), "PIC G(" + AString(length / 2) + ")");
        codeLine(module, __LINE__, col(40), "USAGE DISPLAY-1.");
    } else {
        codeLine(module, __LINE__, col(40), "PIC X(" + AString(length) + ").");
    }
}

void temporary(const StandinSqlHostVar& standin, std::uint32_t instance) {
    const AString name = SqlHostVar::tempName(standin, instance);
    if (standin.isVarChar) {
        codeLine(module, __LINE__, col(12), "05  " + name + ".");
        gen.Code(module, __LINE__) << col(14) << "49  QYZSQL-VAR-LENGTH" << GenTab(39) << "PIC S9(4) " << taskSet.strComp
                                   << ".";
        gen.endLine();
        codeLine(module, __LINE__, col(14), "49  QYZSQL-VAR-DATA");
    } else {
        codeLine(module, __LINE__, col(12), "05  " + name);
    }
    clauseLine("PIC " + genSqlTempPicture(standin));
    clauseLine("USAGE " + genSqlTempUsage(standin) + ".");
}
}  // namespace

void Task_GenAppl::genSqlStandins() const {
    bool headed = false;
    bool likeGroup = false;
    for (const Gex_Process* process : objects<Gex_Process>(Gex_Process::list_pAll)) {
        if (process->sqlStatement == nullptr) continue;
        for (const SqlClause* clause : objects<SqlClause>(process->sqlStatement->clauses)) {
            for (const SqlHostVar* variable : objects<SqlHostVar>(clause->hostVars)) {
                if (variable->likeNumber == 0) continue;
                if (!likeGroup) groupHead(headed, "QYZLIKE-VARS", "UXRASGLK");
                likeGroup = true;
                likeVariable(*variable);
            }
        }
    }
    if (likeGroup && hasDeclareSectionSql()) endDeclareSection();

    const sequence& standins = StandinSqlHostVar::list();
    if (standins.count == 0) return;
    groupHead(headed, "QYZSQLTMP-VARIABLES", "UXRASGST");
    for (const StandinSqlHostVar* standin : objects<StandinSqlHostVar>(standins))
        for (std::uint32_t instance = 1; instance <= standin->maxUseCount; ++instance) temporary(*standin, instance);
    if (hasDeclareSectionSql()) endDeclareSection();
}
