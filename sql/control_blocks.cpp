// The SQL data of a program that is not a host variable of a row: the connection data, the
// prepare switches with the work fields of the table-name check, and the text templates of the
// statements built at run time. A template holds its statement as constant pieces and value
// fields behind a two-byte length, declared once as VALUE clauses and once as the varying host
// variable that EXEC SQL reads.
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "driver/tasks.h"
#include "model/application.h"
#include "model/items.h"
#include "model/processes.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/option_enums.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/task_set.h"
#include "sql/sql_cursor.h"
#include "sql/sql_host_var.h"
#include "sql/sql_statement.h"
#include "sql/sql_unit.h"

namespace {
Module& module = sqlDeclarationsUnit;

constexpr unsigned long kConnectComment = 403;
constexpr unsigned long kPrepareComment = 405;
constexpr std::int64_t kMaxTemplateLength = 0xFFFF;

bool isDynamic(const Gex_Process& process) { return process.buildDynSql || process.hasHostVarTableName; }

void commentHead(unsigned long comment) {
    gen.CommentSeparator(module, __LINE__);
    gen.Comment(module, __LINE__, comment);
    gen.endLine();
    gen.CommentSeparator(module, __LINE__);
}

void beginDeclareSection() { codeLine(module, __LINE__, col(12), "EXEC SQL BEGIN DECLARE SECTION END-EXEC."); }
void endDeclareSection() { codeLine(module, __LINE__, col(12), "EXEC SQL END DECLARE SECTION END-EXEC."); }

void connectionData() {
    commentHead(kConnectComment);
    if (Targets::hxbAndZv.hasRunTarget()) {
        beginDeclareSection();
        writeRows(module,
                  {{col(8), "01  QYZSQL-CONNECT-HOSTVAR."},
                   {col(12), "05  QYZSQL-SERVERNAME", "PIC X(18)"},
                   {col(40), "VALUE SPACES."},
                   {col(12), "05  QYZSQL-USERID", "PIC X(8)"},
                   {col(40), "VALUE SPACES."},
                   {col(12), "05  QYZSQL-PASSWORD", "PIC X(8)"},
                   {col(40), "VALUE SPACES."}});
        endDeclareSection();
        writeRows(module,
                  {{col(8), "01  QYZSQL-WORKDATA."},
                   {col(12), "05  QYZSQL-USRLEN", "PIC S9(4) COMP."},
                   {col(12), "05  QYZSQL-DBNLEN", "PIC S9(4) COMP."}});
        return;
    }
    if (hasPcDeclareSectionSql()) beginDeclareSection();
    writeRows(module,
              {{col(8), "01  QYZSQL-CONNECT."}, {col(12), "05  QYZSQL-SERVERNAME", "PIC X(16)"}, {col(40), "VALUE SPACES."}});
    if (hasPcDeclareSectionSql()) endDeclareSection();
}

// The widest item whose value the table-name check takes; 0 when no prepared statement names
// its table through a host variable.
std::int64_t tableNameWidth() {
    std::int64_t width = 0;
    for (const Gex_Process* process : objects<Gex_Process>(Gex_Process::list_pAll)) {
        if (!process->hasHostVarTableName || process->sqlStatement == nullptr) continue;
        for (const SqlClause* clause : objects<SqlClause>(process->sqlStatement->clauses))
            for (const SqlHostVar* variable : objects<SqlHostVar>(clause->hostVars))
                if (variable->isTableNameVar) width = std::max<std::int64_t>(width, variable->symbol->bytes());
    }
    return width;
}

void prepareSwitches() {
    commentHead(kPrepareComment);
    codeLine(module, __LINE__, col(8), "01  QYZPRP-PREP-NEED-SWITCHES.");
    for (const Gex_Process* process : objects<Gex_Process>(Gex_Process::list_pAll)) {
        if (!isDynamic(*process)) continue;
        writeRows(module,
                  {{col(10), "05  QYZPRP-{p}-SW     ", "PIC X VALUE \"Y\"."},
                   {col(12), "88  QYZPRP-{p}-NEED ", "VALUE \"Y\"."},
                   {col(12), "88  QYZPRP-{p}-SKIP ", "VALUE \"N\"."}},
                  {{"p", process->genName()}});
    }
    const std::int64_t width = tableNameWidth();
    if (width == 0) return;
    codeLine(module, __LINE__, col(8), "01  QYZTNM-CHECK.");
    codeLine(module, __LINE__, col(12), "05  QYZTNM-VALUE", "PIC X(" + AString(width) + ").");
    for (const char* field : {"05  QYZTNM-CHARS", "05  QYZTNM-DOTS", "05  QYZTNM-FAULTS"})
        codeLine(module, __LINE__, col(12), field, "PIC S9(4) " + taskSet.strComp + ".");
}

// The value field of a numeric item sent as text: an edited DISPLAY field of d integer digits and
// e decimals.
struct EditedField {
    std::int64_t digits = 0;
    std::int64_t decimals = 0;
    AString picture(char separator) const {
        AString text = "-";
        if (digits > 0) text += "9";
        if (digits > 1) text += "(" + AString(digits) + ")";
        if (decimals > 0) text += AString(std::string(1, separator)) + "9";
        if (decimals > 1) text += "(" + AString(decimals) + ")";
        return text;
    }
    std::int64_t width() const { return 1 + digits + (decimals > 0 ? decimals + 1 : 0); }
};

// Writes the pieces of a template, or only measures them: the same walk gives the length in
// the header and the lines after it.
class TemplatePieces {
public:
    TemplatePieces(const Gex_Process& process, bool writing) : process_(process), writing_(writing), p_(process.genName()) {}

    std::int64_t length() const { return length_; }

    void clauseType(Enum_SqlClauseType type) {
        // A cursor for update that names no columns may change them all.
        if (type == SqlClauseForUpdateOf && !namesUpdateColumns(process_)) {
            constant("FOR UPDATE ");
            return;
        }
        const SqlClause* clause = findClause(process_.sqlStatement.get(), type);
        if (clause == nullptr) return;
        const AString keyword = process_.sqlClauseKeyword(type);
        if (!keyword.empty()) constant(keyword);
        for (const SqlToken* token : objects<SqlToken>(clause->tokens)) {
            if (token->kind == SqlToken::Text) constant(copiedText(token->text) + " ");
            else if (sentAsText(*token->hostVar, type)) valueField(*token->hostVar);
            else constant("? ");
        }
        if (type == SqlClauseInsertInto) clauseType(SqlClauseColumns);
    }

    // "WHERE CURRENT OF" the open cursor of the record: its name is the declared one, the row
    // number, the cursor number the option moves in, and the application's name.
    void cursorName(const Gex_Appl& appl) {
        const AString head = "WHERE CURRENT OF QYZ" + AString(process_.record->sqlRowNumber).rightJustify(3, '0');
        const AString& name = appl.name();
        length_ += head.length() + 3 + name.length();
        if (!writing_) return;
        codeLine(module, __LINE__, col(12), "05  FILLER", "PIC X(" + AString(head.length()) + ")");
        codeLine(module, __LINE__, col(21), "VALUE " + quotedLiteral(head, '"') + ".");
        codeLine(module, __LINE__, col(12), "05  QYZTPL-" + p_ + "-CRS PIC 9(3) VALUE 0.");
        codeLine(module, __LINE__, col(12), "05  FILLER",
                 "PIC X(" + AString(name.length()) + ") VALUE " + quotedLiteral(name, '"') + ".");
    }

private:
    // A host variable goes into the text when it names the table, or into a statement built per
    // execution outside its SET list; the others are parameter markers.
    bool sentAsText(const SqlHostVar& variable, Enum_SqlClauseType type) const {
        return variable.isTableNameVar || (process_.buildDynSql && type != SqlClauseSet);
    }

    // On HXB and ZV a statement built per execution carries its numbers with a decimal point
    // and without thousands marks.
    AString copiedText(const AString& text) const {
        if (!Targets::hxbAndZv.hasRunTarget() || !process_.buildDynSql) return text;
        const char point = taskSet.ctlView().decimalPoint();
        const char thousands = taskSet.ctlView().thousandMark();
        const std::string& in = text.str();
        std::string out;
        auto digit = [&](std::size_t i) { return i < in.size() && in[i] >= '0' && in[i] <= '9'; };
        for (std::size_t i = 0; i < in.size(); ++i) {
            if (point == ',' && in[i] == ',' && digit(i + 1)) {
                out += '.';
                continue;
            }
            if (point != ',' && in[i] == thousands && digit(i + 1) && digit(i + 2) && digit(i + 3)) continue;
            out += in[i];
        }
        return AString(out);
    }

    void constant(const AString& text) {
        length_ += text.length();
        if (!writing_) return;
        codeLine(module, __LINE__, col(12), "05  FILLER", "PIC X(" + AString(text.length()) + ")");
        codeLine(module, __LINE__, col(40), "VALUE " + quotedLiteral(text, '"') + ".");
    }

    void valueField(const SqlHostVar& variable) {
        const Gex_Symbol& symbol = *variable.symbol;
        const AString k(variable.number);
        const AString field = "QYZTPL-" + p_ + "-V" + k;
        const Enum_DataType type = symbol.dataType();
        if (type == TypeBIN || type == TypePACK) {
            const EditedField edited = editedField(symbol);
            length_ += edited.width() + 1;
            if (writing_) editedLines(variable, edited);
        } else {
            length_ += static_cast<std::int64_t>(symbol.bytes()) + 1;
            if (writing_) ownClauses(symbol, field);
        }
        if (writing_) codeLine(module, __LINE__, col(12), "05  FILLER", "PIC X VALUE SPACE.");
    }

    static EditedField editedField(const Gex_Symbol& symbol) {
        const auto bytes = static_cast<std::int64_t>(symbol.bytes());
        const auto decimals = static_cast<std::int64_t>(symbol.decimals());
        EditedField edited;
        if (symbol.dataType() == TypeBIN) edited.digits = bytes == 2 ? 4 : bytes == 4 ? 9 : 18;
        else edited.digits = std::min<std::int64_t>(2 * bytes - 1, 18) - decimals;
        edited.decimals = decimals;
        if (edited.digits < 0)
            internalError(module, __LINE__, "The host variable " + symbol.gexName() + " has more decimals than digits");
        return edited;
    }

    void editedLines(const SqlHostVar& variable, const EditedField& edited) const {
        const AString k(variable.number);
        const AString base = "QYZTPL-" + p_ + "-";
        if (!templateHasSeparatorField(variable)) {
            const char separator = taskSet.ctlView().decimalPoint() == ',' ? ',' : '.';
            codeLine(module, __LINE__, col(12), "05  " + base + "V" + k);
            codeLine(module, __LINE__, col(40), "PIC " + edited.picture(separator));
            codeLine(module, __LINE__, col(40), "USAGE DISPLAY.");
            return;
        }
        // The comma form over the point form, and the separator as a field of its own, which the
        // option sets to the point that SQL needs.
        codeLine(module, __LINE__, col(12), "05  " + base + k + "V");
        codeLine(module, __LINE__, col(40), "PIC " + edited.picture('.'));
        codeLine(module, __LINE__, col(40), "USAGE DISPLAY.");
        codeLine(module, __LINE__, col(12), "05  " + base + "V" + k + " REDEFINES");
        codeLine(module, __LINE__, col(23), base + k + "V");
        codeLine(module, __LINE__, col(40), "PIC " + edited.picture(','));
        codeLine(module, __LINE__, col(40), "USAGE DISPLAY.");
        codeLine(module, __LINE__, col(12), "05  " + base + "X" + k + " REDEFINES");
        codeLine(module, __LINE__, col(23), base + k + "V.");
        codeLine(module, __LINE__, col(16), "10 " + base + "W" + k + "   PIC X(" + AString(edited.digits + 1) + ").");
        codeLine(module, __LINE__, col(16), "10 " + base + "C" + k + "   PIC X.");
        codeLine(module, __LINE__, col(16), "10 " + base + "D" + k + "   PIC X(" + AString(edited.decimals) + ").");
    }

    // The item's own picture and usage; a double-byte or mixed literal of the clause text takes
    // the literal's width.
    static void ownClauses(const Gex_Symbol& symbol, const AString& field) {
        codeLine(module, __LINE__, col(12), "05  " + field);
        if (symbol.symbolType() == SymLitDbcs) {
            codeLine(module, __LINE__, col(40), "PIC G(" + AString(symbol.bytes() / 2) + ")");
            codeLine(module, __LINE__, col(40), "USAGE DISPLAY-1.");
            return;
        }
        if (symbol.symbolType() == SymLitMixed) {
            codeLine(module, __LINE__, col(40), "PIC X(" + AString(symbol.bytes()) + ")");
            codeLine(module, __LINE__, col(40), "USAGE DISPLAY.");
            return;
        }
        const auto* item = dynamic_cast<const Gex_ItemInstance*>(&symbol);
        if (item == nullptr)
            internalError(module, __LINE__, "The host variable " + symbol.gexName() + " is no item for a value field");
        item->genPicClause(true, DelimNone);
        item->genUsageClause(DelimPeriod);
    }

    const Gex_Process& process_;
    const bool writing_;
    const AString p_;
    std::int64_t length_ = 0;
};

// The length as the four hexadecimal digits of a binary halfword, low byte first on DKWTXMR.
AString lengthDigits(std::int64_t length) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string digits(4, '0');
    for (int i = 3; i >= 0; --i, length >>= 4) digits[static_cast<std::size_t>(i)] = kHex[length & 0xF];
    if (runTarget().workstation) digits = digits.substr(2) + digits.substr(0, 2);
    return AString(digits);
}

void templateOf(const Gex_Process& process, std::initializer_list<Enum_SqlClauseType> types, const Gex_Appl* cursorAppl) {
    TemplatePieces measure(process, false);
    for (Enum_SqlClauseType type : types) measure.clauseType(type);
    if (cursorAppl != nullptr) measure.cursorName(*cursorAppl);
    const std::int64_t length = measure.length();
    if (length > kMaxTemplateLength)
        internalError(module, __LINE__, "The statement template of process " + process.gexName() + " is too long");

    const AString p = process.genName();
    codeLine(module, __LINE__, col(8), "01  QYZTPL-" + p + "-R.");
    codeLine(module, __LINE__, col(12), "05  FILLER  ", "PIC X(2) VALUE X\"" + lengthDigits(length) + "\".");
    TemplatePieces pieces(process, true);
    for (Enum_SqlClauseType type : types) pieces.clauseType(type);
    if (cursorAppl != nullptr) pieces.cursorName(*cursorAppl);

    const AString data = "PIC X(" + AString(length) + ").";
    const AString binary = "PIC S9(4) " + taskSet.strComp + ".";
    if (Targets::hxbAndZv.hasRunTarget()) {
        beginDeclareSection();
        codeLine(module, __LINE__, col(8), "01  QYZTPL-" + p + ".");
        codeLine(module, __LINE__, col(12), "49  QYZLL", binary);
        codeLine(module, __LINE__, col(12), "49  QYZDATA", data);
        endDeclareSection();
    } else if (hasPcDeclareSectionSql()) {
        codeLine(module, __LINE__, col(8), "01  QYZTPL-" + p + "-RR REDEFINES QYZTPL-" + p + "-R.");
        beginDeclareSection();
        codeLine(module, __LINE__, col(12), "05  QYZTPL-" + p + ".");
        for (const auto& [name, clause] : {std::pair{"49  QYZLL", binary}, std::pair{"49  QYZDATA", data}}) {
            gen.Code(module, __LINE__) << col(14) << name << GenTab(42) << clause;
            gen.endLine();
        }
        endDeclareSection();
    } else {
        codeLine(module, __LINE__, col(8), "01  QYZTPL-" + p + " REDEFINES QYZTPL-" + p + "-R.");
        codeLine(module, __LINE__, col(12), "49  QYZLL", binary);
        codeLine(module, __LINE__, col(12), "49  QYZDATA", data);
    }
}

// The template of a process on an SQL row record, by the first case that matches.
void rowProcessTemplate(const Gex_Process& process, const Gex_Appl& appl) {
    if (process.sqlCursor != nullptr) {
        if (!isDynamic(process)) return;
        const bool forUpdate = process.procOption == OptUPDATE || process.procOption == OptSETUPD;
        templateOf(process,
                   {SqlClauseSelect, SqlClauseFrom, SqlClauseWhere, forUpdate ? SqlClauseForUpdateOf : SqlClause4},
                   nullptr);
        return;
    }
    if (process.procOption == OptADD && process.hasHostVarTableName)
        templateOf(process, {SqlClauseInsertInto, SqlClauseValues}, nullptr);
    else if (process.procOption == OptREPLACE && isDynamic(process))
        templateOf(process, {SqlClauseUpdate, SqlClauseSet}, &appl);
    else if (process.procOption == OptDELETE && isDynamic(process))
        templateOf(process, {SqlClauseDeleteFrom}, &appl);
}

bool hasStatementText(const Gex_Process& process) {
    const SqlClause* clause = findClause(process.sqlStatement.get(), SqlClauseStatement);
    return clause != nullptr && clause->tokens.count > 0;
}
}  // namespace

void Task_GenAppl::genSqlControlBlocks() const {
    const Gex_Appl& appl = applInWriting();
    if (appl.callsQYZCONCT) connectionData();
    if (appl.requiresSQLPREPARE) prepareSwitches();
    // The processes of each SQL row record, in process order, gathered in one pass; the records
    // then take their turn in record order.
    std::unordered_map<const Gex_Record*, std::vector<const Gex_Process*>> rowProcesses;
    for (const Gex_Process* process : objects<Gex_Process>(Gex_Process::list_pAll))
        if (process->record != nullptr && process->record->recordType == RecSQLROW)
            rowProcesses[process->record].push_back(process);
    for (const Gex_Record* record : objects<Gex_Record>(Gex_Record::class_list)) {
        if (record->recordType != RecSQLROW) continue;
        const auto found = rowProcesses.find(record);
        if (found == rowProcesses.end()) continue;
        for (const Gex_Process* process : found->second) rowProcessTemplate(*process, appl);
    }
    for (const Gex_Process* process : objects<Gex_Process>(Gex_Process::list_pAll))
        if (process->procOption == OptSQLEXEC && isDynamic(*process) && hasStatementText(*process))
            templateOf(*process, {SqlClauseStatement}, nullptr);
}
