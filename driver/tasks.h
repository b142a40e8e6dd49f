// The tasks of a run: one object per task request, run in the order they were accepted.
#pragma once

#include <cstdint>

#include "platform/astring.h"

class Gex_Appl;
class Gex_MapGroup;
class Gex_Table;
enum Enum_System : unsigned char;
enum Enum_TableType : unsigned char;

class Task {
public:
    virtual ~Task() = default;
    virtual void execute() = 0;
};

class Task_Control : public Task {
public:
    // Builds the operator strings from the caret and not-sign of the character-set record.
    explicit Task_Control(std::uint32_t controlRecord);
    void execute() override;

    // Delimiter sets and negated comparison operators of the SQL clause scanner.
    static AString stringWithNotSignInIt1, stringWithNotSignInIt2, stringWithNotSignInIt3;
    static AString notEquals, caretEquals, notLessThan, caretLessThan, notGreaterThan, caretGreaterThan;

private:
    std::uint32_t controlRecord_;
};

class Task_Define : public Task {
public:
    explicit Task_Define(std::uint32_t firstMember) : currentNode(firstMember) {}
    void execute() override;

    std::uint32_t currentNode;
};

class Task_Gen : public Task {
public:
    explicit Task_Gen(const AString& memberName) : memberName(memberName) {}

    AString memberName;
};

class Task_GenAppl : public Task_Gen {
public:
    explicit Task_GenAppl(const AString& memberName) : Task_Gen(memberName) {}
    void execute() override;

    // The application's analysis, program and data-description part.
    void doAnalysis();
    void analyzeSQL();
    void genProgram();
    void genDataDescription();

    // Writers of the application program's pieces.
    void genPrologComments();
    void genApplProfile();
    void genSpecialWords();
    void genParameterValidation() const;
    [[noreturn]] void raiseInvalidParameterType() const;
    void genTemporaryItems() const;
    void genProcedureControl() const;
    // The I/O option sections of the processes with SQL I/O and of those without.
    void genSQLProcOptions() const;
    void genNonSQLProcOptions() const;

    Gex_Appl* pAppl = nullptr;
    std::uint32_t extra = 0;
};

class Task_GenMapGroup : public Task_Gen {
public:
    explicit Task_GenMapGroup(const AString& memberName) : Task_Gen(memberName) {}
    void execute() override;

    // The group's FMW source, map I/O copybook, format module and mapping program.
    void genProgram();

    Gex_MapGroup* pMapGroup = nullptr;
    AString mspName;
    unsigned char mspKind = 0;
};

class Task_GenTable : public Task_Gen {
public:
    explicit Task_GenTable(const AString& memberName) : Task_Gen(memberName) {}
    void execute() override;

    // The table program; on the midrange target, the message table of a MESSAGE table.
    void genProgram();
    void genFile();
    // The profile record's header, which a table program shares with application programs.
    void zqnapapp();

    // The part a table of that type gets on that target: the midrange target writes message
    // tables only, the DKWTXMR target nothing, every other target the table program.
    enum class TablePart { None, MessageTable, TableProgram };
    static TablePart partFor(Enum_System target, Enum_TableType type);

    AString messagePiece1, messagePiece2, messagePiece3;
    Gex_Table* pTable = nullptr;
};
