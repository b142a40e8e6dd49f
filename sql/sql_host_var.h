// A host variable of an SQL clause: the item (record item, map variable, call-parameter item,
// table column, or a double-byte or mixed literal of the clause text) that a clause refers to,
// with its subscript, and what the analysis decides for it: the standin that takes its place,
// the standin that serves as its null indicator, its LIKE variable, whether it names the SQL
// table. The names it goes by in COBOL statements and in the SQL text follow from these.
#pragma once

#include <cstdint>

#include "platform/astring.h"
#include "services/enums.h"
#include "sql/sql_clause_type.h"

class Gex_Appl;
class Gex_Process;
class Gex_Symbol;
class SqlClause;
class StandinSqlHostVar;

class SqlHostVar {
public:
    // For a symbol the caller has (a literal of the clause text), without subscript; registered
    // with the process and the clause.
    SqlHostVar(Gex_Symbol* symbol, Gex_Appl& appl, Gex_Process& process, SqlClause& clause);
    // For a reference of the clause text (the text after the host-variable character), resolved
    // in the scope of the process's object record; registered with the process and the clause.
    SqlHostVar(const AString& reference, Gex_Appl& appl, Gex_Process& process, SqlClause& clause);
    SqlHostVar(const SqlHostVar&) = delete;
    SqlHostVar& operator=(const SqlHostVar&) = delete;

    // Cuts a reference into its name and its subscript (between "(" and the first ")" after it):
    // 0 when the name is empty, 1 without subscript, 2 with one.
    static int splitReference(const AString& reference, AString& name, AString& subscript);
    // Resolves the reference in the scope (none: no scope) into the symbol and the subscript. An
    // array named without subscript means its first occurrence.
    static void parse(const AString& reference, const Gex_Symbol* scope, Gex_Symbol*& symbol,
                      Gex_Symbol*& subscript);

    // The analysis gives the standins of the host variable.
    void assignStandin();
    void assignIndicatorStandin();

    // The COBOL data name that serves as the host variable.
    AString cobolName() const;
    // The reference in the SQL text, with its colon.
    AString sqlName() const;
    // The item itself in COBOL statements, with its subscripts (one for each table it lies in).
    AString hostItemName() const;
    // A map variable in its map's internal definition, with its subscript.
    AString internalMapName() const;
    // The null indicator in COBOL statements, and in the SQL text of a clause of that type
    // (empty where the SQL text takes none).
    AString indicatorCobolName() const;
    AString indicatorSqlName(Enum_SqlClauseType type) const;
    // The reference with the indicator of a clause of that type, as SQL text: written together
    // (":HV:IND") where the pair fits on a line, else with the keyword between (":HV INDICATOR
    // :IND"), so that a line inside EXEC SQL breaks between words and never within one.
    AString sqlNameWithIndicator(Enum_SqlClauseType type) const;
    // Instance k of a standin: its temporary, and the COBOL name that serves as host variable.
    static AString tempName(const StandinSqlHostVar& standin, std::uint32_t instance);
    static AString standinCobolName(const StandinSqlHostVar& standin, std::uint32_t instance);

    Gex_Symbol* symbol = nullptr;
    Gex_Symbol* subscript = nullptr;  // an item or a numeric literal, or none
    SqlClause* const clause;
    ABoolean isTableNameVar = false;
    std::uint32_t number = 0;      // position in the process's host-variable list
    std::uint32_t likeNumber = 0;  // its LIKE variable; 0: no LIKE operand
    StandinSqlHostVar* standin = nullptr;
    std::uint32_t standinInstance = 0;
    StandinSqlHostVar* indicatorStandin = nullptr;
    std::uint32_t indicatorInstance = 0;
    ABoolean inWhere = false;
    // In the INTO list of a whole statement, as a host variable or its indicator: the statement
    // gives it a value, which goes back from its standin into the item after the statement.
    bool receives = false;

    // The highest LIKE number given out (for one application's analysis).
    static std::uint32_t max_likeNum;

private:
    void registerWithStatement(Gex_Appl& appl, Gex_Process& process);
};

// The targets whose embedded SQL takes its host variables in declare sections: HXBBATCH,
// HXBTXMR, ZVDTL, ZVBATCH, and DKWTXMR with the COBOL option 1. There every item but an SQL row
// item is passed through a standin, long character and double-byte standins are varying, and a
// host variable in a WHERE predicate has no indicator.
bool hasDeclareSectionSql();
// DKWTXMR with the COBOL option 1, the one workstation form of those targets.
bool hasPcDeclareSectionSql();

// Whether the template of a dynamically built statement declares the decimal-separator field
// "-C" of the host variable's value: a packed value with decimals whose decimal comma the
// statement's text must turn into a point. The moves into the template and its declaration
// both ask here.
ABoolean templateHasSeparatorField(const SqlHostVar& variable);
