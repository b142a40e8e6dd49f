// The data types of what statements name, and the moves that no conversion covers. A move of
// one value into another converts between most data types, but not character data into a BIN,
// NUMC, PACK or PACF item, nor HEX or DBCS data into any number: the generator has no move for
// these, and the value would be lost. The statement checks refuse such a move where it stands.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "services/name_table.h"
#include "workbench/checks/member_checks.h"

// An operand of a move as far as its data type goes.
struct MoveOperand {
    std::string text;                // as a message names it: NAME, QUALIFIER.NAME or the literal
    std::set<std::uint32_t> types;   // every data type it may have; none: not known to the reader
    std::string container;           // a record or map moved as a whole: its name
    bool single = false;             // known to occur once in every definition: no array
    bool table = false;              // a table named as a whole
    bool literal = false;            // a number or a quoted text
    bool fraction = false;           // a number with decimals in every definition
    bool someFraction = false;       // a number with decimals in some definition that may be meant
    bool array = false;              // an item that occurs (or is in a group that occurs) in every definition
    bool mapVariable = false;        // a map variable (of a map it is qualified by), and no item of a record
};

class DataTypes {
public:
    explicit DataTypes(const DefinedMembers& members);

    // A token as it stands in a statement: a literal, a number or a name.
    MoveOperand token(const std::string& text, std::uint16_t tokenClass) const;
    // A name without qualifier: every item, column and map variable of that name may be meant
    // (of the records in the application's scope only, when one is given); a record or map that
    // is no such name is moved as a whole.
    MoveOperand named(const std::string& name, const ApplicationScope* scope = nullptr) const;
    // A record or map that a move takes as a whole, though the name may also be an item (of its
    // own or another record): the analysis moves it element by element into the other record or map.
    static MoveOperand whole(const std::string& name);
    // How many records of the application's scope hold an item of the name: a name two of them
    // hold is no COBOL reference without its record.
    std::size_t recordsHolding(const std::string& name, const ApplicationScope& scope) const;
    // A token as `token` reads it, a name as `named` does.
    MoveOperand token(const std::string& text, std::uint16_t tokenClass, const ApplicationScope* scope) const;
    // A special word: the type of the word the name stands for; QYZTIM, whose move into any
    // other type is a run-time error of its own, and any other name are not known here.
    static MoveOperand special(const std::string& name);
    // QUALIFIER.NAME: the item of the record (or of the record whose items it uses), the
    // variable of the map, the column of the table.
    MoveOperand qualified(const std::string& qualifier, const std::string& name) const;

    // Whether the operand holds no number in any of its definitions (and is known to the reader).
    static bool holdsText(const MoveOperand& operand);
    // Whether a data type holds a number.
    static bool isNumericType(std::uint32_t type);
    // The names of data types, as a message gives them: "CHA or PACK".
    static std::string typeNames(const std::set<std::uint32_t>& types);
    // Why the source cannot be moved into the target; nothing when every data type each of
    // them may have leaves a move (or when the reader does not know one of them).
    std::optional<std::string> unconvertible(const MoveOperand& source, const MoveOperand& target) const;

private:
    struct Element {
        std::string name;
        std::uint32_t type;
        bool array;  // it, or a group it belongs to, occurs more than once; every column is one, and
                     // a map variable of several fields
        bool everywhere = false;  // an item of level 77 outside working storage: found from every application
        bool fraction = false;    // a number with decimals
    };
    // A definition of an item of a record: the record's name, held by elements_, and what the
    // item's element says.
    struct RecordItem {
        const std::string* record;
        std::uint32_t type;
        bool array;
        bool everywhere;
        bool fraction;
    };

    std::optional<std::uint32_t> itemType(const DefinitionValue& item) const;
    // Whether the item holds a number with decimals, as it or its item member gives them.
    bool itemFraction(const DefinitionValue& item) const;
    // Counts a definition of the name, with or without decimals.
    void countDecimals(const std::string& name, bool fraction);
    void addElements(const std::string& container, const std::optional<DefinitionValue>& list, bool columns,
                     bool outsideWorkingStorage = false);
    // Whether the application finds the items of the record: it, or a record using its items, is in its scope.
    bool inScope(const std::string& record, const ApplicationScope& scope) const;
    const Element* elementOf(const std::string& container, const std::string& name) const;

    NameTable<std::uint32_t> itemMembers_;             // item member -> data type
    NameSet fractionMembers_;                          // item members with decimals
    NameTable<std::pair<std::uint32_t, std::uint32_t>> decimals_;  // name -> definitions, those with decimals
    NameTable<std::set<std::uint32_t>> items_;         // column, map variable, item member -> types
    NameTable<std::vector<RecordItem>> recordItems_;   // item of a record -> its definitions
    NameTable<std::set<std::string>> usersOf_;         // record -> records that use its items
    NameSet maybeArrays_;                              // columns and map variables of several fields
    NameSet variables_;                                // map variables
    NameSet maps_;
    NameSet notColumns_;                               // the names of items_ that are no column
    NameTable<std::vector<Element>> elements_;         // record, map, table -> its data
    NameTable<std::string> baseRecords_;               // record -> its altSpecRecordName
    NameSet containers_;                               // records and maps
    NameSet tables_;
};
