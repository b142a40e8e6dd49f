// The names, targets and words of statements. The analysis looks every name of an operand up
// among the members the definition defines and every PERFORM and branch target among its
// processes and statement groups; it takes the comparison operators and the words of IS and NOT
// tests from fixed lists. A name that is not there, or a word that is not listed, would end in
// an internal error or in a test of a name that nothing declares.
//
// Refused, at the statement's path: an operand name the generated application does not find
// (unqualified, through the scopes of application_scope.cpp; qualified, as an item, variable or
// column of a record or map each generated application declares, since every program holds every
// process); a store into a PCB mask; a PERFORM of anything but a process, and branch, test and
// lookup targets that are not there; FIND and RETR tables and columns; a transfer's map without the
// application's map group; unknown operators, IS/NOT words and TEST keywords, or ones that do not
// suit their subject; a record or map moved or compared as a whole with other than a record or map;
// a table compared or passed other than by its columns; special words a called program cannot take;
// the number of arguments of the services that read them at fixed places (QYZCONV, QYZCONCT, the
// check-digit services) and the data they convert or store into (kReceivingArguments), their arrays
// and the chart service's without subscript; a number with decimals where an argument is moved
// into text (kTextArguments); a quoted literal of other than digits, or a number with decimals,
// where an argument is moved into a whole number (kNumberArguments);
// a QYZCONV conversion table that no record of the application holds; GEXTHDB outside an
// application with a usable PSB, or with a literal PCB the program has no mask for; arithmetic on
// special words of text; subscripts that hold no number; special words the run does not make
// (qyz_word_checks.h); and, through move_checks.h, moves no conversion covers and arithmetic on
// text.
#include <algorithm>
#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "model/psb_address_list.h"
#include "model/qyz_words.h"
#include "statements/tree_views.h"
#include "workbench/reader/enumeration_names.h"
#include "workbench/checks/move_checks.h"
#include "workbench/checks/name_kinds.h"
#include "workbench/checks/qyz_word_checks.h"
#include "workbench/checks/statement_lists.h"
#include "workbench/reader/statement_trees_layout.h"

namespace {
using json = DefinitionJson;

// A token given as {"token": {"text": ..., "class": ..., "special": ...}}: its text, whether it is
// of the name class (the default) and whether it is marked as a special word.
struct TokenFields {
    std::string text;
    bool name = false;
    bool special = false;
};
TokenFields tokenFields(const json& token) {
    if (!token.is_object() || !token.contains("token")) return {};
    const json& fields = token["token"];
    if (!fields.contains("text") || !fields["text"].is_string()) return {};
    const json cls = fields.contains("class") ? fields["class"] : json("name");
    return {fields["text"].get<std::string>(), cls == "name" || cls == TokenView::kName || cls == TokenView::kName2,
            fields.contains("special") && fields["special"] != false && fields["special"] != 0};
}

// The text of a token slot (a branch target, a transferred record or map): a whole number given
// as a JSON number is laid as a number token of its digits.
std::string slotText(const DefinitionValue& value) {
    if (value.json().is_number_unsigned()) return value.json().dump();
    return tokenText(value).first;
}

// A name token marked as a special word.
bool isMarkedSpecial(const json& token) {
    const TokenFields fields = tokenFields(token);
    return fields.name && fields.special;
}

// The comparison operators of a condition.
constexpr const char* kOperators[] = {"IS", "NOT", "IN", "=",  "EQ", "^=", "=^", "NE", ">",  "GT",
                                      "<",  "LT",  ">=", "GE", "=>", "<=", "=<", "LE"};

// The words an IS or NOT test takes, by the kind of its subject. A map variable also takes a
// number (IS 3, IS +3, IS -3), QYZAID also PF and PA followed by a key number.
struct TestWords {
    NameKind kind;
    const char* subject;
    std::vector<const char*> words;
};

const TestWords kTestWords[] = {
    {kRecord, "a record", {"ERR", "EOF", "NRF", "LOK", "DED", "DUP", "UNQ", "HRD", "FUL", "FMT", "FNF", "FNA"}},
    {kMap, "a map", {"MODIFIED"}},
    {kMapVariable, "a map variable", {"BLANK", "BLANKS", "NULL", "NULLS", "NUMERIC", "CURSOR", "DATA", "MODIFIED"}},
    {kSqlRowItem, "an item of an SQL row record", {"BLANK", "BLANKS", "NULL", "NUMERIC", "TRUNC"}},
    {kItem, "an item", {"BLANK", "BLANKS", "NUMERIC"}},
};
const std::vector<const char*> kAidWords = {"ENTER", "BYPASS", "PF", "PA"};

// The record types without an I/O status area: working storage and a redefining record.
constexpr std::uint32_t kWorkingStorageType = 3;
constexpr std::uint32_t kRedefiningType = 4;

// The names a CALL calls that are services of the run-time or the target, not programs, on some
// target at least; each takes its arguments in its own way.
constexpr const char* kServiceCalls[] = {"CREATX", "AUDIT",  "QYZCOMIT", "COMMIT", "QYZROLLB", "RESET",   "QYZCONV",
                                         "QYZCONCT", "QYZPURGE", "QYZWAIT", "QYCHART", "QYZC10", "QYZC11", "QYZG10",
                                         "QYZG11", "GEXTHDB", "UXRRSNLS", "UXRRSVCS", "UXRRSMVE"};

// The services whose writers read arguments at fixed places, on every target that writes the
// service: how many they read, and the places that name data (a record, map, item, map variable or column) rather than
// a value. QYZCONV converts its first argument through the descriptor the program declares for
// that data; a check-digit service moves its return code into its third.
struct ServiceArguments {
    const char* name;
    std::size_t count;
    std::size_t dataAt;  // 1-based; 0: none
    const char* what;    // the arguments as a message names them
};
constexpr ServiceArguments kServiceArguments[] = {
    {"QYZCONV", 1, 1, "the data to convert (a record, map, item, map variable or table column), then optionally "
                      "the direction and the conversion table"},
    {"QYZCONCT", 3, 0, "the user id, the password and the database or server name"},
    {"QYZWAIT", 1, 0, "the number of seconds to wait"},
    {"QYZPURGE", 1, 0, "the name of the temporary-storage queue to delete"},
    {"GEXTHDB", 1, 0, "the function code, then optionally the PCB, the I/O area and the segment search arguments"},
    {"QYZC10", 3, 3, "the value, its length and the item that receives the return code"},
    {"QYZC11", 3, 3, "the value, its length and the item that receives the return code"},
    {"QYZG10", 3, 3, "the value, its length and the item that receives the return code"},
    {"QYZG11", 3, 3, "the value, its length and the item that receives the return code"},
};

// The arguments a service's program moves into a text field (a name, a user id): COBOL moves no
// number with decimals into text.
struct TextArgument {
    const char* service;
    std::size_t at;     // 1-based
    const char* what;   // what the text is
    const char* give;   // what serves instead
};
constexpr TextArgument kTextArguments[] = {
    {"QYZCONV", 3, "name of a conversion table", "a quoted literal, QYZCONVT or an item of text"},
    {"QYZPURGE", 1, "queue name", "a quoted literal or an item of text"},
    {"QYZCONCT", 1, "user id", "a quoted literal or an item of text"},
    {"QYZCONCT", 2, "password", "a quoted literal or an item of text"},
    {"QYZCONCT", 3, "database or server name", "a quoted literal or an item of text"},
};

// The arguments a service's program moves into a whole number (QYZWORK-TIMER-SECONDS,
// QYZRTS-MOD-DIG-STR-LEN): a quoted literal of other than digits would be taken as zero, and
// decimals cut off. An item of text moves its digits.
struct NumberArgument {
    const char* service;
    std::size_t at;     // 1-based
    const char* what;   // what the number is
};
constexpr NumberArgument kNumberArguments[] = {
    {"QYZWAIT", 1, "number of seconds to wait"},
    {"QYZC10", 2, "length of the value"},
    {"QYZC11", 2, "length of the value"},
    {"QYZG10", 2, "length of the value"},
    {"QYZG11", 2, "length of the value"},
};

// The arguments a service's program stores into, on the targets named (empty: every target that
// writes the service): data, not a literal, a number or a special word. QYZCONCT hands back the
// database's product name and level in its fourth and fifth; on the HXB and ZV targets, after a
// connect to the default database, the user and database the database reports in its first and
// third where they are blank.
struct ReceivingArgument {
    const char* service;
    std::size_t at;  // 1-based
    std::vector<const char*> targets;
    const char* receives;
};
const ReceivingArgument kReceivingArguments[] = {
    {"QYZCONCT", 1, {"HXBBATCH", "HXBTXMR", "ZVDTL", "ZVBATCH"}, "the user the database reports"},
    {"QYZCONCT", 3, {"HXBBATCH", "HXBTXMR", "ZVDTL", "ZVBATCH"}, "the database it reports"},
    {"QYZCONCT", 4, {}, "the database's product name"},
    {"QYZCONCT", 5, {}, "the database's product level"},
};

// The PSB word a program may be passed.
const std::string kPsbWord = "QYZDLPSB";

// The special word that holds the name of the running system: it is tested for a system name.
const std::string kSystemWord = "QYZSYS";

// The flow words a branch may go to besides processes and statement groups.
constexpr const char* kFlowWords[] = {"QYZCLOS", "QYZRTN", "QYZFLO"};

// The name of a filler item.
const std::string kFiller = "*";


bool allDigits(const std::string& text, std::size_t from) {
    return text.size() > from &&
           std::all_of(text.begin() + from, text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A key the program tests QYZAID for: PF1 to PF24 (PF01 to PF09 alike) and PA1 to PA3, the keys
// that QYZAID holds and its condition names know.
bool isAidKey(const std::string& word) {
    constexpr unsigned kPfKeys = 24;
    constexpr unsigned kPaKeys = 3;
    const bool pf = word.compare(0, 2, "PF") == 0 && word.size() <= 4;
    const bool pa = word.compare(0, 2, "PA") == 0 && word.size() == 3;
    if (!(pf || pa) || !allDigits(word, 2)) return false;
    const unsigned number = static_cast<unsigned>(std::stoul(word.substr(2)));
    return number >= 1 && number <= (pf ? kPfKeys : kPaKeys);
}

std::string joined(const std::vector<const char*>& words) {
    std::string text;
    for (const char* word : words) text += std::string(text.empty() ? "" : ", ") + word;
    return text;
}

bool usedByApplications(const DefinitionValue& table) {
    const std::optional<DefinitionValue> used = table.member("usedByAppl");
    return used && used->flag();
}

// Whether the table is an application's message table: its msgTablePrefix and the three
// letters of a language.
bool isMessageTable(const DefinedMembers& members, const std::string& table) {
    return std::any_of(members.applications.begin(), members.applications.end(), [&](const DefinitionValue& application) {
        const std::string prefix = textOf(application.member("msgTablePrefix"));
        return !prefix.empty() && table.size() == prefix.size() + 3 && table.compare(0, prefix.size(), prefix) == 0;
    });
}

// Whether the program loads the table: it is marked as used by applications, or it holds an
// application's messages.
bool isLoaded(const DefinedMembers& members, const DefinitionValue& table) {
    return usedByApplications(table) || isMessageTable(members, textOf(table.member("name")));
}

// The columns of the tables that the program does not load, by name, with their table; a name
// that also stands for an item of a record, a column of a loaded table or a map variable is left
// out, since the analysis may find that one.
std::map<std::string, std::string> unloadedColumnsOf(const DefinedMembers& members) {
    std::map<std::string, std::string> unloaded;
    std::vector<std::string> elsewhere;  // columns of loaded tables
    for (const DefinitionValue& table : members.tables)
        if (const std::optional<DefinitionValue> columns = table.member("columns")) {
            const bool loaded = isLoaded(members, table);
            for (const DefinitionValue& column : columns->elements()) {
                std::string name = textOf(column.member("name"));
                if (loaded)
                    elsewhere.push_back(std::move(name));
                else
                    unloaded.emplace(std::move(name), textOf(table.member("name")));
            }
        }
    for (const std::string& name : elsewhere) unloaded.erase(name);
    // The names of the definition's items and map variables are many, the unloaded columns few:
    // each name is looked for among the columns rather than gathered first.
    if (unloaded.empty()) return unloaded;
    for (const DefinitionValue& record : members.records)
        if (const std::optional<DefinitionValue> items = record.member("items"))
            for (const DefinitionValue& item : items->elements()) unloaded.erase(textOf(item.member("name")));
    for (const DefinitionValue& map : members.maps)
        if (const std::optional<DefinitionValue> fields = map.member("fields"))
            for (const DefinitionValue& field : fields->elements())
                if (const std::optional<DefinitionValue> variable = field.member("variable"))
                    unloaded.erase(textOf(variable->member("name")));
    return unloaded;
}

std::set<std::string> groupsOfMaps(const DefinedMembers& members) {
    std::set<std::string> groups;
    for (const DefinitionValue& map : members.maps) groups.insert(textOf(map.member("group")));
    return groups;
}

class StatementChecker {
public:
    StatementChecker(const DefinedMembers& members)
        : members_(members), names_(members.nameKinds()), scopes_(members.scopes()), decimalPoint_(1, decimalPointOf(members)),
          mostPcbs_(mostPcbs(members)), specialWords_(members), types_(members),
          unloadedColumns_(unloadedColumnsOf(members)), groupsOfMaps_(groupsOfMaps(members)) {}

    void check(const OwnedStatements& list) {
        // Each generated application analyses every process and statement group, and its own
        // main processes' statements only.
        applications_.clear();
        for (const ApplicationScope& scope : scopes_.scopes())
            if (list.mainOf.empty() || list.mainOf == scope.name) applications_.push_back(&scope);
        forEachStatement(list, [&](std::string_view kind, const DefinitionValue& parts) {
            statement_ = StatementAt(parts, list.owner);
            statement(kind, parts);
        });
    }

private:
    void statement(std::string_view kind, const DefinitionValue& parts) {
        static const std::map<std::string_view, std::vector<const char*>> kOperandParts = {
            {"assign", {"target", "source"}}, {"move", {"source", "target"}},
            {"movea", {"source", "target", "count"}}, {"if", {"condition"}}, {"while", {"condition"}},
            {"set", {"operand"}}, {"test", {"operand"}}, {"find", {"value", "column"}},
            {"retr", {"value", "searchColumn", "target", "resultColumn"}}, {"call", {"arguments"}},
        };
        const auto operandParts = kOperandParts.find(kind);
        if (operandParts != kOperandParts.end())
            for (const char* part : operandParts->second)
                if (const std::optional<DefinitionValue> value = parts.member(part); value && !value->json().is_null())
                    operand(*value);
        // The data types matter to the program a generation request writes, not to the analysis
        // that ends a Define request.
        if (kind == "assign" && members_.generates) arithmetic(parts);
        if (kind == "perform") perform(*parts.member("name"));
        if (kind == "branch") branch(*parts.member("target"));
        // A test and a lookup go on where their outcome sends them, as a branch does.
        if (kind == "test" || kind == "find")
            for (const char* outcome : {"ifTrue", "ifFalse"})
                if (const std::optional<DefinitionValue> target = parts.member(outcome);
                    target && !target->json().is_null() && !slotText(*target).empty())
                    branch(*target);
        if (kind == "xfer" || kind == "dxfr") transfer(kind, parts);
        if (kind == "find" || kind == "retr") {
            table(*parts.member("table"));
            compared(*parts.member("value"));
        }
        if (kind == "find") defaultColumn(parts, "column", 1);
        if (kind == "retr") defaultColumn(parts, "searchColumn", 1);
        if (kind == "retr") defaultColumn(parts, "resultColumn", 2);
        for (const char* column : {"column", "searchColumn", "resultColumn"})
            if (kind == "find" || kind == "retr") namedColumn(parts, column);
        if (kind == "test") testWord(*parts.member("operand"), "IS", *parts.member("keyword"));
        if (kind == "call") callArguments(parts);
        if (kind == "assign" || kind == "move" || kind == "movea" || kind == "retr")
            storedInto(*parts.member("target"));
        const std::optional<DefinitionValue> form = parts.member("moveForm");
        if (kind == "movea") arrayMove(parts);
        if (kind == "move" || kind == "movea" || (kind == "assign" && form && form->flag())) {
            wholeTable(*parts.member("source"));
            wholeTable(*parts.member("target"));
            const DefinitionValue source = *parts.member("source");
            const DefinitionValue target = *parts.member("target");
            if (kind == "movea") {
                move(source, [&](const ApplicationScope* scope) { return moveOperand(source, scope); }, target);
            } else {
                const Reading from = readingOf(source);
                const Reading into = readingOf(target);
                containerMove(source, from, target);
                const bool wholes = movesWholes(from, into);
                moveOperands(source, [&](const ApplicationScope* scope) { return movedOperand(source, from, wholes, scope); },
                             [&](const ApplicationScope* scope) { return movedOperand(target, into, wholes, scope); });
            }
        }
        if (kind == "retr") {
            wholeTable(*parts.member("target"));
            retrieval(parts);
        }
    }

    // How the analysis reads an operand of a move: a name without qualifier that stands for a
    // record or map and for no item, column or map variable is found among the records and maps
    // alone; one that stands for both is found as either. A qualified name is found by its whole
    // name, whatever the other operand is.
    struct Reading {
        std::string text;
        bool literal = false;    // a literal or a number, signed or not
        bool special = false;    // a special word
        bool container = false;  // a record or map
        bool item = false;       // an item, a column or a map variable
        bool qualified = false;  // QUALIFIER.NAME
    };

    Reading readingOf(const DefinitionValue& value) const {
        const json& tree = value.json();
        Reading reading;
        if (tree.is_object() && tree.size() == 1 && tree.contains("dot")) {
            reading.text = moveOperand(value).text;
            reading.item = reading.qualified = true;
            return reading;
        }
        const bool subscripted = tree.is_object() && tree.size() == 1 && tree.contains("subscript");
        const DefinitionValue named = subscripted ? value.member("subscript")->elements()[0] : value;
        if (subscripted && named.json().is_object() && named.json().contains("dot")) return readingOf(named);
        const MoveOperand operand = moveOperand(named);
        reading.text = operand.text;
        reading.literal = operand.literal;
        const auto [text, isName] = tokenText(named);
        reading.special = isSpecialWord(text) || isMarkedSpecial(named.json());
        // A name marked as a special word is looked up among the special words, which the
        // definition's records and items are not.
        if (!isName && !isMarkedSpecial(named.json())) return reading;
        const auto found = names_.find(text);
        const unsigned kinds = found == names_.end() ? 0 : found->second;
        reading.container = (kinds & (kRecord | kMap)) != 0;
        reading.item = (kinds & (kItem | kSqlRowItem | kMapVariable)) != 0;
        return reading;
    }

    // The analysis moves records or maps as wholes, element by element, when either operand names a
    // record or map and no item, and neither is a literal or a special word.
    static bool movesWholes(const Reading& source, const Reading& target) {
        if (source.literal || source.special || target.special) return false;
        return (source.container && !source.item) || (target.container && !target.item);
    }

    // An operand of a move as the analysis takes it: in a move of wholes, a record or map named
    // alone is the record or map, even where it also names an item (of itself or of another
    // record); otherwise the operand as moveOperand reads it.
    MoveOperand movedOperand(const DefinitionValue& value, const Reading& reading, bool wholes,
                             const ApplicationScope* scope) const {
        if (wholes && reading.container && !reading.qualified) {
            const auto [text, isName] = tokenText(value);
            if (isName) return DataTypes::whole(text);
        }
        return moveOperand(value, scope);
    }

    // A record or map is moved as a whole only from or into another record or map, item by
    // namesake item: the analysis looks both operands up among the records and maps when either
    // names a record or map and no item, and among the items otherwise. A literal or a special
    // word is moved into an item and takes its value from one.
    void containerMove(const DefinitionValue& sourceAt, const Reading& source, const DefinitionValue& target) const {
        const Reading into = readingOf(target);
        const auto refuse = [&](const DefinitionValue& at, const std::string& why) {
            at.refuse(statement_.place() + " moves " + source.text + " into " + into.text + ", and " + why);
        };
        const char* const wholes = "a record or map as a whole is moved only into another record or map and takes "
                                   "only another record or map or a qualified item (RECORD.ITEM)";
        const bool sourceWhole = source.container && !source.item;
        const bool targetWhole = into.container && !into.item;
        if (source.literal || source.special || into.special) {
            const char* const items = " is a record or map, and a literal, a special word or a value that RETR looks "
                                      "up is moved from and into items: name one of its items (RECORD.ITEM)";
            if (targetWhole) refuse(target, into.text + items);
            if (sourceWhole) refuse(sourceAt, source.text + items);
            return;
        }
        if (sourceWhole || targetWhole) {
            if (!source.container && !source.qualified) refuse(sourceAt, into.text + " is a record or map: " + wholes);
            if (!into.container && !into.qualified) refuse(target, source.text + " is a record or map: " + wholes);
            return;
        }
        if (source.container && into.container)
            refuse(sourceAt, "each names both a record or map and an item: qualify the item (RECORD.ITEM) so that one "
                             "of them is an item");
    }

    // A comparison, and the value FIND and RETR look up, take items, columns, map variables,
    // special words, literals and numbers: a record or map is compared by its items.
    void compared(const DefinitionValue& value) const {
        wholeTableOperand(value, "compares");
        const Reading reading = readingOf(value);
        if (reading.container && !reading.item)
            value.refuse(statement_.place() + " compares the record or map " + reading.text +
                         " as a whole, and a comparison takes items, columns, map variables, literals and numbers: "
                         "compare one of its items (" + reading.text + ".ITEM)");
    }

    // A table is data only through its columns: no comparison or call takes it as a whole.
    void wholeTableOperand(const DefinitionValue& value, const char* does) const {
        const MoveOperand operand = moveOperand(value);
        if (operand.table)
            value.refuse(statement_.place() + " " + does + " the table " + operand.text + " as a whole: name a column (" +
                         operand.text + ".COLUMN) or look a value up with find or retr");
    }

    // A program that a CALL calls takes data, literals and the PCB masks and PSB of the
    // application: another special word has no argument form (the services the CALL names
    // themselves take their own arguments).
    void callArguments(const DefinitionValue& parts) const {
        const std::optional<DefinitionValue> arguments = parts.member("arguments");
        if (!arguments || arguments->json().is_null()) {
            serviceArguments(tokenText(*parts.member("name")).first, arguments ? *arguments : parts, {});
            return;
        }
        const std::string called = tokenText(*parts.member("name")).first;
        const bool service = isServiceCall(called) && !analysedAsProgram(called);
        const std::vector<DefinitionValue> list =
            arguments->json().is_array() ? arguments->elements() : std::vector<DefinitionValue>{*arguments};
        serviceArguments(called, *arguments, list);
        for (const DefinitionValue& argument : list) {
            wholeTableOperand(argument, "passes");
            const Reading reading = readingOf(argument);
            const std::string word = subjectName(argument);
            if (service || !reading.special || reading.container || reading.item || word == kPcbMask ||
                word == kPsbWord || SpecialWords::isPcbWord(word))
                continue;
            argument.refuse(statement_.place() + " passes the special word " + reading.text + " to the program " + called +
                            ", and a program takes items, records, maps, literals, the PCB masks (QYZDLPCB, QYZPCB-n) "
                            "and QYZDLPSB: move the word into an item and pass the item");
        }
    }

    // The services that read their arguments at fixed places get them, and data where they
    // convert it or store into it.
    void serviceArguments(const std::string& called, const DefinitionValue& at,
                          const std::vector<DefinitionValue>& list) const {
        handedRecord(called, at, list);
        const auto service = std::find_if(std::begin(kServiceArguments), std::end(kServiceArguments),
                                          [&](const ServiceArguments& row) { return called == row.name; });
        if (called == "GEXTHDB") hdbCall(at, list);
        // AUDIT, where it is the service, names its arguments as given too.
        if (called == "AUDIT" && !analysedAsProgram(called)) {
            const std::string target = targetName();
            const bool log = target == "QDBBMP" || target == "QDB/VS";
            argumentsWithSubscripts(called, list, std::string(" the service AUDIT on ") + target + ", which takes " +
                                                      (log ? "the message it writes to the log"
                                                           : "the record it writes to the journal, then optionally the "
                                                             "journal's number"));
        }
        // The chart service, where it is one, passes every argument as given too.
        if (called == "QYCHART" && !analysedAsProgram(called))
            argumentsWithSubscripts(called, list, " the chart service QYCHART on " + targetName() +
                                                      ", which passes its arguments to the chart program");
        if (service == std::end(kServiceArguments)) return;
        const std::string takes = " the service " + called + ", which takes " + service->what;
        if (list.size() < service->count)
            at.refuse(statement_.place() + " calls" + takes + ", and gives " + std::to_string(list.size()) + " of its " +
                      std::to_string(service->count) + (service->count == 1 ? " argument" : " arguments"));
        argumentsWithSubscripts(called, list, takes);
        // QYZCONV moves its third argument, the conversion table's name, into the request's
        // text field by the item's name alone: an element of an array would be named without its
        // subscript.
        if (called == "QYZCONV" && list.size() >= 3) {
            const json& table = list[2].json();
            if (table.is_object() && table.contains("subscript"))
                list[2].refuse(statement_.place() + " passes an element of an array as argument 3 of" + takes +
                               ", and the program names the conversion table's item by its name alone: give a quoted "
                               "literal, QYZCONVT or an item that occurs once");
            // A number names its data item, which the program declares only for a program's CALL.
            const Reading reading = readingOf(list[2]);
            if (reading.literal && !reading.text.empty() &&
                std::string_view("0123456789+-.").find(reading.text.front()) != std::string_view::npos)
                list[2].refuse(statement_.place() + " passes the number " + reading.text + " as argument 3 of" + takes +
                               ", and the program moves the conversion table's name into text by the name it "
                               "gives: give a quoted literal, QYZCONVT or an item");
            forEachApplication([&](const ApplicationScope* scope) {
                const MoveOperand table = moveOperand(list[2], scope);
                const json& tree = list[2].json();
                const bool dot = tree.is_object() && tree.size() == 1 && tree.contains("dot") &&
                                 tree["dot"].is_array() && tree["dot"].size() == 2;
                const std::string name = dot ? tokenText(list[2].member("dot")->elements()[1]).first
                                             : tokenText(list[2]).first;
                if (scope != nullptr && !table.literal && types_.recordsHolding(name, *scope) > 1)
                    list[2].refuse(statement_.place() + " passes " + table.text + " as argument 3 of" + takes +
                                   ", and the program names the conversion table's item by its name alone, which " +
                                   "more than one record of application " + scope->name + " holds: give a quoted " +
                                   "literal, QYZCONVT or an item that one record holds");
                if (table.array)
                    list[2].refuse(statement_.place() + " passes " + table.text + " as argument 3 of" + takes + ", and " +
                                   table.text + " occurs (itself or in a group that occurs), and the program names the " +
                                   "conversion table's item by its name alone: give a quoted literal, QYZCONVT or an " +
                                   "item that occurs once");
            });
        }
        for (const TextArgument& text : kTextArguments) {
            if (called != text.service || list.size() < text.at) continue;
            const DefinitionValue& argument = list[text.at - 1];
            forEachApplication([&](const ApplicationScope* scope) {
                const MoveOperand operand = moveOperand(argument, scope);
                if (operand.fraction || operand.someFraction)
                    argument.refuse(statement_.place() + " passes " + operand.text + " as argument " +
                                    std::to_string(text.at) + " of" + takes + ", and " + operand.text +
                                    " holds a number with decimals, which no " + text.what + " is: give " + text.give);
            });
        }
        for (const NumberArgument& number : kNumberArguments) {
            if (called != number.service || list.size() < number.at) continue;
            const DefinitionValue& argument = list[number.at - 1];
            const std::string at = " as argument " + std::to_string(number.at) + " of" + takes + ", and ";
            if (const std::optional<std::string> literal = literalText(argument)) {
                const bool digits = literal->size() > 2 && (literal->front() == '\'' || literal->front() == '"') &&
                                    allDigits(literal->substr(0, literal->size() - 1), 1);
                if (!digits)
                    argument.refuse(statement_.place() + " passes " + quoted(*literal) + at + "the program moves the " +
                                    number.what + " into a whole number, which " + quoted(*literal) +
                                    " is not: give a whole number, a quoted literal of digits or an item");
            }
            forEachApplication([&](const ApplicationScope* scope) {
                const MoveOperand operand = moveOperand(argument, scope);
                if (operand.fraction || operand.someFraction)
                    argument.refuse(statement_.place() + " passes " + operand.text + at + operand.text +
                                    " holds a number with decimals, and the program moves the " + number.what +
                                    " into a whole number: give a whole number or an item that holds one");
            });
        }
        const std::string target = targetName();
        for (const ReceivingArgument& receiving : kReceivingArguments) {
            if (called != receiving.service || list.size() < receiving.at) continue;
            if (!receiving.targets.empty() &&
                std::none_of(receiving.targets.begin(), receiving.targets.end(),
                             [&](const char* one) { return target == one; }))
                continue;
            const DefinitionValue& argument = list[receiving.at - 1];
            const Reading reading = readingOf(argument);
            if (!reading.item && !reading.container)
                argument.refuse(statement_.place() + " passes " + reading.text + " as argument " +
                                std::to_string(receiving.at) + " of" + takes + ", and the program moves " +
                                receiving.receives + " into it" + (receiving.targets.empty() ? "" : " on " + target) +
                                ": argument " + std::to_string(receiving.at) +
                                " names data, not a literal, a number or a special word");
        }
        if (service->dataAt == 0) return;
        const DefinitionValue& data = list[service->dataAt - 1];
        const Reading reading = readingOf(data);
        if (!reading.item && !reading.container)
            data.refuse(statement_.place() + " passes " + reading.text + " as argument " +
                        std::to_string(service->dataAt) + " of" + takes + ": argument " +
                        std::to_string(service->dataAt) + " names data, not a literal, a number or a special word");
    }

    // A CALL of GEXTHDB the program can make: the call reaches the database through the masks of
    // the application's PSB, so an application without one cannot be generated with it (the
    // generator's message 97).
    void hdbCall(const DefinitionValue& at, const std::vector<DefinitionValue>& list) const {
        forEachApplication([&](const ApplicationScope* scope) {
            if (scope == nullptr) return;
            const DefinitionValue* application = members_.application(scope->name);
            if (application == nullptr) return;
            const std::string psbName = textOf(application->member("psbName"));
            if (psbName.empty())
                at.refuse(statement_.place() + " calls GEXTHDB, the hierarchical manager's interface, which " +
                          "reaches the database through the PCB masks of the application's PSB, and application " +
                          scope->name + " names no PSB: give the application a psbName");
            // On the host monitors the run-time's services make the call and block and deblock
            // its I/O area.
            const std::string target = targetName();
            if ((target == "HXATXMR" || target == "HXBTXMR") && list.size() < 3)
                at.refuse(statement_.place() + " calls GEXTHDB on " + target + ", where the run-time's services " +
                          "make the call and block and deblock its I/O area, and gives " +
                          std::to_string(list.size()) + " of its arguments: give the function code, the PCB and " +
                          "the I/O area, then the segment search arguments");
            // The program moves the function code into four characters: there the ones the
            // services read, elsewhere QYZHDB-WORK, which the call hands the manager. A number
            // with decimals has no move into characters.
            if (!list.empty()) {
                const bool services = target == "HXATXMR" || target == "HXBTXMR";
                const MoveOperand function = moveOperand(list[0], scope);
                if (function.fraction || function.someFraction)
                    list[0].refuse(statement_.place() + " passes " + function.text + ", a number with decimals, " +
                                   "as the function code of GEXTHDB on " + target + ", where the program moves " +
                                   "the function code into the four characters " +
                                   (services ? "the run-time's services read" : "it hands the hierarchical manager") +
                                   ": give a text item or a quoted literal of the function code, for example 'GU  '");
            }
            const DefinitionValue* psb = members_.psb(psbName);
            if (psb == nullptr || members_.controls.empty()) return;
            const std::vector<std::uint32_t> numbers = maskedPcbNumbers(*psb, members_.controls.back());
            // Where the PSB's address list holds the DB PCBs alone, a PSB without one leaves the
            // program an address list of no entry and no PCB the call can address.
            if (numbers.empty())
                at.refuse(statement_.place() + " calls GEXTHDB, which reaches the database through the PCB masks of " +
                          "the application's PSB, and PSB " + psbName + " of application " + scope->name +
                          " has no DB PCB, while a program on " + target +
                          " lists and masks the DB PCBs of its PSB alone: give PSB " + psbName +
                          " the DB PCB the call reaches");
            // A PCB given as a literal names its mask QYZPCB-n by the number.
            if (list.size() < 2) return;
            const Reading pcb = readingOf(list[1]);
            if (!pcb.literal) return;
            const bool digits = !pcb.text.empty() && pcb.text.size() <= 9 &&
                                pcb.text.find_first_not_of("0123456789") == std::string::npos;
            if (digits && std::find(numbers.begin(), numbers.end(),
                                    static_cast<std::uint32_t>(std::stoul(pcb.text))) != numbers.end())
                return;
            std::string masks;
            for (const std::uint32_t number : numbers)
                masks += (masks.empty() ? "" : ", ") + std::to_string(number);
            list[1].refuse(statement_.place() + " gives " + pcb.text + " as the PCB of GEXTHDB, and a literal " +
                           "names the PCB's mask by its number: the program of application " + scope->name +
                           " on " + target + " has masks of the PCBs " +
                           (masks.empty() ? std::string("none") : masks) + " of PSB " + psbName +
                           "; give one of those numbers, or an item that holds the number");
        });
    }

    // The writers of the services name each argument as it is given: an array (a table column
    // too) needs its subscript.
    void argumentsWithSubscripts(const std::string& called, const std::vector<DefinitionValue>& list,
                                 const std::string& takes) const {
        for (std::size_t at = 0; at < list.size(); ++at) {
            const json& tree = list[at].json();
            if (tree.is_object() && tree.contains("subscript")) continue;
            if (called == "QYZCONV" && at == 2) continue;  // named by its name alone, refused apart
            forEachApplication([&](const ApplicationScope* scope) {
                const MoveOperand operand = moveOperand(list[at], scope);
                if (operand.array)
                    list[at].refuse(statement_.place() + " passes " + operand.text + " as argument " +
                                    std::to_string(at + 1) + " of" + takes + ", and " + operand.text +
                                    " occurs (itself or in a group that occurs): the service names it as it is " +
                                    "given, so give the element's subscript");
            });
        }
    }

    // CREATX on the hierarchical manager's and the transaction monitors' targets hands its first
    // argument over as the record of the transaction it starts, and AUDIT on the transaction
    // monitors' targets (and on HXABATCH) writes it as the journal record: the writers
    // take its record layout, so the first argument is a record. On the other targets the name is
    // the CALL of a program.
    void handedRecord(const std::string& called, const DefinitionValue& at, const std::vector<DefinitionValue>& list) const {
        if ((called != "CREATX" && called != "AUDIT") || analysedAsProgram(called)) return;
        const std::string target = targetName();
        // On QDBBMP and QDB/VS the journal record of AUDIT is the run-time's: the program moves
        // its first argument, whatever data it is, into that record's message.
        if (called == "AUDIT" && (target == "QDBBMP" || target == "QDB/VS")) {
            if (list.empty())
                at.refuse(statement_.place() + " calls the service AUDIT on " + target +
                          ", which takes as its first argument the message it writes to the log, and gives none");
            return;
        }
        const std::string takes = " the service " + called + " on " + target + ", which takes as its first argument the " +
                                  (called == "CREATX" ? "record it hands to the transaction it starts"
                                                      : "record it writes to the journal");
        if (list.empty()) at.refuse(statement_.place() + " calls" + takes + ", and gives none");
        const auto [text, isName] = tokenText(list[0]);
        const auto found = isName ? names_.find(text) : names_.end();
        if (found == names_.end() || (found->second & kRecord) == 0)
            list[0].refuse(statement_.place() + " passes " + readingOf(list[0]).text + " as argument 1 of" + takes +
                           ": give the name of a record");
    }

    bool analysedAsProgram(const std::string& called) const { return analysedAsProgramOn(called, targetName()); }

    // The target system of the Control request in force, as its name.
    std::string targetName() const {
        if (members_.controls.empty()) return "";
        return enumerationNameOf(members_.controls.back().member("targSys"), targetSystemNames());
    }

    // A value is stored into data: a literal is no target.
    void storedInto(const DefinitionValue& target) {
        const MoveOperand operand = moveOperand(target);
        if (operand.literal)
            target.refuse(statement_.place() + " stores into " + operand.text + ", which is a literal: a target is an item, a " +
                          "map variable, a record or a map");
        // The analysis marks the PCB masks used where a statement reads one, and the program
        // declares them for that: a mask that is only stored into is declared nowhere.
        const std::string word = subjectName(target);
        if (word == kPcbMask || SpecialWords::isPcbWord(word))
            target.refuse(statement_.place() + " stores into the PCB mask " + word + ", the database system's " +
                          "feedback area of a PCB, which a program reads and does not fill: move it into an item");
    }

    // A table is data only through its columns (TABLE.COLUMN, or a find or retr).
    void wholeTable(const DefinitionValue& operand) {
        const MoveOperand moved = moveOperand(operand);
        if (moved.table)
            operand.refuse(statement_.place() + " moves the table " + moved.text + " as a whole, which no move does: name a " +
                           "column (" + moved.text + ".COLUMN) or look a value up with retr");
    }

    // MOVEA moves items: its source is an item or a value, its target an array, its count a number.
    void arrayMove(const DefinitionValue& parts) {
        for (const char* part : {"source", "target", "count"}) {
            const std::optional<DefinitionValue> value = parts.member(part);
            if (!value || value->json().is_null()) continue;
            const MoveOperand operand = moveOperand(*value);
            if (!operand.container.empty())
                value->refuse(statement_.place() + " names " + operand.text + " as the " + part + " of a movea, and " +
                              operand.text + " is a record or map: a movea moves the elements of items");
            if (std::string(part) == "count") {
                wholeTable(*value);
                if (DataTypes::holdsText(operand))
                    value->refuse(statement_.place() + " counts the elements with " + operand.text + ", which holds no number");
            }
        }
        arrayTarget(*parts.member("target"));
    }

    // MOVEA fills the elements of an array from its target's subscript on (the first when none
    // is given): its target is an item that occurs more than once, itself or in a group.
    void arrayTarget(const DefinitionValue& target) {
        if (const Reading reading = readingOf(target); reading.special && !reading.container && !reading.item)
            target.refuse(statement_.place() + " fills the special word " + reading.text + " element by element, and " +
                          "a movea target is an array item of a record, a table column or a map variable");
        forEachApplication([&](const ApplicationScope* scope) {
            const MoveOperand operand = moveOperand(target, scope);
            if (!operand.single) return;
            // A map variable of one field is declared without OCCURS: the loop's subscript would
            // stand on a single value.
            if (operand.mapVariable)
                target.refuse(statement_.place() + " fills " + operand.text + " element by element, and " + operand.text +
                              " is a map variable of one field" +
                              (operand.text.find('.') == std::string::npos ? " in every map that has it" : "") +
                              ": a movea target is an array (a map variable of several fields, an item that occurs, an "
                              "item of a group that occurs, or a table column); a single field takes its value with a move");
            target.refuse(statement_.place() + " fills " + operand.text + " element by element, and " + operand.text +
                          " occurs once: a movea target is an array (an item that occurs, or an item of a group that "
                          "occurs); a single item takes its value with a move");
        });
    }

    // Each generated application finds an unqualified name in its own scope; a run that
    // generates no application looks at every definition of the name.
    void forEachApplication(const std::function<void(const ApplicationScope*)>& check) const {
        if (applications_.empty()) return check(nullptr);
        for (const ApplicationScope* scope : applications_) check(scope);
    }

    // A PCB word (QYZPCB-n, and the mask QYZDLPCB(n)) is written as the PCB's mask, which the
    // targets whose PSB address list holds the DB PCBs alone declare for DB PCBs only.
    void requireDeclaredMask(const DefinitionValue& at, const std::string& shown, std::uint32_t number) const {
        if (members_.controls.empty()) return;
        const std::optional<DefinitionValue> target = members_.controls.back().member("targSys");
        if (!target || !HdbTargets::withoutIoPcb.has(static_cast<Enum_System>(target->enumeration(targetSystemNames()))))
            return;
        forEachApplication([&](const ApplicationScope* scope) {
            if (scope == nullptr) return;
            const DefinitionValue* application = members_.application(scope->name);
            if (application == nullptr) return;
            const std::string psbName = textOf(application->member("psbName"));
            const DefinitionValue* psb = members_.psb(psbName);
            if (psb == nullptr) return;
            const std::vector<std::uint32_t> numbers = maskedPcbNumbers(*psb, members_.controls.back());
            if (std::find(numbers.begin(), numbers.end(), number) != numbers.end()) return;
            std::string masks;
            for (const std::uint32_t masked : numbers) masks += (masks.empty() ? "" : ", ") + std::to_string(masked);
            at.refuse(statement_.place() + " names " + shown + ", the mask of PCB " + std::to_string(number) +
                      " of PSB " + psbName + " of application " + scope->name + ", and a program on " + targetName() +
                      " declares masks of DB PCBs only (" +
                      (masks.empty() ? std::string("PSB " + psbName + " has none") : "PCBs " + masks) +
                      "): name the mask of a DB PCB, or keep the number in an item");
        });
    }

    // A move whose source no conversion takes into its target would lose the value.
    void move(const DefinitionValue& at, const std::function<MoveOperand(const ApplicationScope*)>& source,
              const DefinitionValue& target) {
        moveOperands(at, source, [&](const ApplicationScope* scope) { return moveOperand(target, scope); });
    }

    void moveOperands(const DefinitionValue& at, const std::function<MoveOperand(const ApplicationScope*)>& source,
                      const std::function<MoveOperand(const ApplicationScope*)>& target) {
        if (!members_.generates) return;
        forEachApplication([&](const ApplicationScope* scope) {
            if (const std::optional<std::string> why = types_.unconvertible(source(scope), target(scope)))
                at.refuse(statement_.place() + " " + *why);
        });
    }

    // RETR moves the result column (the table's second when left out) of the row found into its target.
    void retrieval(const DefinitionValue& parts) {
        const DefinitionValue table = *parts.member("table");
        const std::string name = tokenText(table).first;
        const DefinitionValue target = *parts.member("target");
        // The row found is the column's subscript QYZTST, a special word.
        Reading column;
        column.item = column.special = true;
        const std::optional<DefinitionValue> given = parts.member("resultColumn");
        if (given && !given->json().is_null()) {
            const auto [text, isName] = tokenText(*given);
            column.text = name + "." + text;
            containerMove(*given, column, target);
            const MoveOperand source = types_.qualified(name, text);
            if (isName) move(*given, [&](const ApplicationScope*) { return source; }, target);
            return;
        }
        for (const DefinitionValue* member : members_.tablesNamed(name)) {
            const std::optional<DefinitionValue> columns = member->member("columns");
            if (!columns || columns->elements().size() < 2) continue;
            column.text = name + "." + textOf(columns->elements()[1].member("name"));
            containerMove(table, column, target);
            const MoveOperand source = types_.qualified(name, textOf(columns->elements()[1].member("name")));
            return move(table, [&](const ApplicationScope*) { return source; }, target);
        }
    }

    // FIND and RETR name a column by its name alone, which the analysis looks up in the table.
    void namedColumn(const DefinitionValue& parts, const char* key) const {
        const std::optional<DefinitionValue> given = parts.member(key);
        if (!given || given->json().is_null()) return;
        const std::string table = tokenText(*parts.member("table")).first;
        const DefinitionValue* member = members_.table(table);
        const std::string column = tokenText(*given).first;
        const std::optional<DefinitionValue> columns = member ? member->member("columns") : std::nullopt;
        std::string names;
        if (columns)
            for (const DefinitionValue& each : columns->elements()) {
                const std::string name = textOf(each.member("name"));
                if (name == column) return;
                names += (names.empty() ? "" : ", ") + name;
            }
        if (member == nullptr) return;
        given->refuse(statement_.place() + " names " + quoted(column) + " as its " + key + ", which is no column of table " +
                      table + (names.empty() ? std::string(", which has no columns") : "; its columns are " + names));
    }

    // The operand of a move with the data types it may have: a subscripted operand is the
    // element; a special word qualified by its record is the analysis's own and not known here.
    // A name is looked up in the application's scope when one is given.
    MoveOperand moveOperand(const DefinitionValue& value, const ApplicationScope* scope = nullptr) const {
        const json& tree = value.json();
        if (tree.is_number()) return types_.token(tree.dump(), TokenView::kNumber);
        if (const std::optional<std::string> number = signedNumber(value)) return types_.token(*number, TokenView::kNumber);
        if (tree.is_object() && tree.size() == 1 && (tree.contains("dot") || tree.contains("subscript"))) {
            const DefinitionValue parts = *value.member(tree.begin().key());
            if (!parts.json().is_array() || parts.json().empty()) return {};
            if (tree.contains("subscript")) return moveOperand(parts.elements()[0], scope);
            if (parts.json().size() != 2) return {};
            const auto [qualifier, qualifierIsName] = tokenText(parts.elements()[0]);
            const auto [name, isName] = tokenText(parts.elements()[1]);
            if (!qualifierIsName || !isName || isSpecialWord(qualifier)) return {};
            if (isSpecialWord(name) && !scopes_.holds(qualifier, name)) {
                MoveOperand word = DataTypes::special(name);
                word.text = qualifier + "." + name;
                return word;
            }
            return types_.qualified(qualifier, name);
        }
        const auto [text, isName] = tokenText(value);
        if (text.empty()) return {};
        if (isSpecialWord(text)) return DataTypes::special(text);
        if (isName) return types_.named(text, scope);
        return types_.token(text, tokenClassOf(value.json()));
    }

    // A number with its sign ({"unaryMinus": 5}, or -5) as the program writes it: "-5".
    static std::optional<std::string> signedNumber(const DefinitionValue& value) {
        const json& tree = value.json();
        if (tree.is_number_integer() && !tree.is_number_unsigned()) return tree.dump();
        if (!tree.is_object() || tree.size() != 1 || !(tree.contains("unaryMinus") || tree.contains("unaryPlus")))
            return std::nullopt;
        const DefinitionValue number = *value.member(tree.begin().key());
        const std::string sign = tree.contains("unaryMinus") ? "-" : "+";
        if (number.json().is_number_unsigned()) return sign + number.json().dump();
        const auto [text, isName] = tokenText(number);
        if (isName || text.empty() || tokenClassOf(number.json()) != TokenView::kNumber) return std::nullopt;
        return sign + text;
    }

    // The text of a literal token (quoted or double-byte), as given or in its explicit form.
    static std::optional<std::string> literalText(const DefinitionValue& value) {
        const json& tree = value.json();
        if (!tree.is_string() && !(tree.is_object() && tree.contains("token") && tree["token"].is_object() &&
                                   tree["token"].contains("text") && tree["token"]["text"].is_string()))
            return std::nullopt;
        const std::uint16_t tokenClass = tokenClassOf(value.json());
        if (tokenClass != TokenView::kQuotedLiteral && tokenClass != TokenView::kDoubleByteLiteral) return std::nullopt;
        return tree.is_string() ? tree.get<std::string>() : tree["token"]["text"].get<std::string>();
    }

    // A column left out is the table's first (the searched one) or second (RETR's result).
    void defaultColumn(const DefinitionValue& parts, const char* key, std::size_t position) {
        if (const std::optional<DefinitionValue> given = parts.member(key); given && !given->json().is_null()) return;
        const DefinitionValue token = *parts.member("table");
        const std::string text = tokenText(token).first;
        if (const DefinitionValue* table = members_.table(text)) {
            const std::optional<DefinitionValue> columns = table->member("columns");
            const std::size_t count = columns ? columns->elements().size() : 0;
            if (count >= position) return;
            token.refuse(statement_.place() + " leaves out its " + key + ", which then is column " + std::to_string(position) +
                         " of table " + text + ", and the table has " + std::to_string(count) +
                         (count == 1 ? " column" : " columns") + ": name the column");
        }
    }

    void operand(const DefinitionValue& value) {
        const json& tree = value.json();
        if (tree.is_array()) {
            for (const DefinitionValue& element : value.elements()) operand(element);
            return;
        }
        if (!tree.is_object() || tree.contains("token")) {
            const auto [text, isName] = tokenText(value);
            if (isName) name(value, text);
            // A name token marked as a special word is looked up among the special words.
            else if (isMarkedSpecial(tree)) specialWord(value, text);
            return;
        }
        const std::string_view kind = tree.begin().key();
        const DefinitionValue parts = *value.member(kind);
        if (kind == "condition") return condition(parts.elements());
        if (kind == "dot" && parts.json().is_array() && parts.json().size() == 2) return qualified(parts.elements());
        if (kind == "subscript" && parts.json().is_array() && tokenText(parts.elements()[0]).first == kPcbMask)
            return pcbMask(value, parts.elements()[1]);
        if (kind == "subscript" && parts.json().is_array() && parts.json().size() == 2) index(parts.elements()[1]);
        if (parts.json().is_array())
            for (const DefinitionValue& part : parts.elements()) operand(part);
        else
            operand(parts);
    }

    // The program indexes an element with a whole number: an item of a text type, or one with
    // decimals, is none. A name that several items, columns or map variables define (or a special
    // word that a map variable of the application's maps also names) indexes with whichever the
    // application finds, so each of them holds a whole number.
    void index(const DefinitionValue& subscript) const {
        forEachApplication([&](const ApplicationScope* scope) {
            MoveOperand operand = moveOperand(subscript, scope);
            if (const auto [text, isName] = tokenText(subscript); isName && isSpecialWord(text)) {
                const MoveOperand variable = types_.named(text, scope);
                operand.types.insert(variable.types.begin(), variable.types.end());
            }
            if (!operand.literal && DataTypes::holdsText(operand))
                subscript.refuse(statement_.place() + " subscripts with " + operand.text + ", which holds no number: " +
                                 "a subscript is a whole number or a name that holds one");
            if (!operand.literal && operand.fraction)
                subscript.refuse(statement_.place() + " subscripts with " + operand.text + ", which holds a number " +
                                 "with decimals: a subscript is a whole number or a name that holds one");
            const bool someText = std::any_of(operand.types.begin(), operand.types.end(),
                                              [](std::uint32_t type) { return !DataTypes::isNumericType(type); });
            if (!operand.literal && (someText || operand.someFraction))
                subscript.refuse(statement_.place() + " subscripts with " + operand.text + ", which " +
                                 (someText ? "holds no number" : "holds a number with decimals") +
                                 " in one of the items, columns or map variables of its name that the program may "
                                 "find: a subscript is a whole number or a name that holds one wherever it is defined");
        });
    }

    void condition(const std::vector<DefinitionValue>& parts) {
        const std::string op = tokenText(parts[1]).first;
        if (std::find_if(std::begin(kOperators), std::end(kOperators), [&](const char* o) { return op == o; }) ==
            std::end(kOperators))
            parts[1].refuse(statement_.place() + " compares with " + quoted(op) + ", which is no comparison operator; use one of " +
                            joined({std::begin(kOperators), std::end(kOperators)}));
        operand(parts[0]);
        if (op == "IS" || op == "NOT")
            return testWord(parts[0], op, parts[2]);
        operand(parts[2]);
        compared(parts[0]);
        compared(parts[2]);
        indexCompared(parts[0], parts[2]);
        indexCompared(parts[2], parts[0]);
    }

    // An index word (QYZIDXn, QYZTBL-name-INDEX) is the index of a table of the program, which
    // COBOL compares with numbers only.
    void indexCompared(const DefinitionValue& index, const DefinitionValue& other) const {
        const std::string name = subjectName(index);
        if (!isIndexWord(name)) return;
        forEachApplication([&](const ApplicationScope* scope) {
            const MoveOperand operand = moveOperand(other, scope);
            if (std::any_of(operand.types.begin(), operand.types.end(),
                            [](std::uint32_t type) { return !DataTypes::isNumericType(type); }))
                other.refuse(statement_.place() + " compares the index word " + name + " with " + operand.text +
                             ", which holds no number (" + DataTypes::typeNames(operand.types) + "): an index word " +
                             "holds the position of an element, which the program compares with numbers only");
        });
    }

    // A special word that is the index of a table of the program, unless the definition names
    // data so: QYZIDXn, QYZTBL-name-INDEX.
    bool isIndexWord(const std::string& name) const {
        const bool shaped = (name.rfind("QYZIDX", 0) == 0 && allDigits(name, 6)) ||
                            (name.rfind("QYZTBL-", 0) == 0 && name.size() > 13 &&
                             name.compare(name.size() - 6, 6, "-INDEX") == 0);
        return shaped && names_.count(name) == 0;
    }

    // The name the subject of a test stands for: a name, the name of a DOT, the subscripted one.
    static std::string subjectName(const DefinitionValue& subject) {
        const json& tree = subject.json();
        if (tree.is_object() && (tree.contains("dot") || tree.contains("subscript"))) {
            const DefinitionValue parts = *subject.member(tree.begin().key());
            return subjectName(parts.elements()[tree.contains("dot") ? 1 : 0]);
        }
        return tokenText(subject).first;
    }

    void testWord(const DefinitionValue& subject, const std::string& op, const DefinitionValue& wordValue) {
        const json& given = wordValue.json();
        const std::string word = given.is_number_integer() ? given.dump()
                                 : signedNumber(wordValue) ? *signedNumber(wordValue)
                                                           : tokenText(wordValue).first;
        if (const MoveOperand literal = moveOperand(subject); literal.literal)
            subject.refuse(statement_.place() + " tests the literal " + literal.text + " with " + op + " " + word +
                           ", and a test has data as its subject: a record, a map, an item, a map variable or a "
                           "special word");
        const std::string name = subjectName(subject);
        if (name == "QYZAID") {
            if (isAidKey(word) || std::find(kAidWords.begin(), kAidWords.end(), word) != kAidWords.end()) return;
            refuseWord(wordValue, name, op, word, "QYZAID", joined(kAidWords) + ", PF1 to PF24, PA1 to PA3");
        }
        if (name == kSystemWord) {
            if (std::find_if(std::begin(kRunSystems), std::end(kRunSystems), [&](const char* s) { return word == s; }) !=
                std::end(kRunSystems))
                return;
            refuseWord(wordValue, name, op, word, kSystemWord, joined({std::begin(kRunSystems), std::end(kRunSystems)}));
        }
        if (isIndexWord(name))
            subject.refuse(statement_.place() + " tests the index word " + name + " with " + op + " " + word +
                           ", and an index word holds the position of an element, which the program compares with "
                           "numbers only: compare it (" + name + " = 1)");
        // Another special word the definition does not define is data like an item.
        const bool special = isSpecialWord(name) && names_.count(name) == 0;
        const auto found = names_.find(name);
        const unsigned kinds = special ? kItem : found == names_.end() ? 0 : found->second;
        if (kinds & kTable)
            subject.refuse(statement_.place() + " tests the table " + name + " with " + op +
                           ", which tests no table: look a value up with a find statement");
        if ((kinds & kMapVariable) && (given.is_number_integer() || allDigits(word, word[0] == '+' || word[0] == '-')))
            return;
        std::string allowed;
        for (const TestWords& words : kTestWords) {
            if (!(kinds & words.kind)) continue;
            if (std::find_if(words.words.begin(), words.words.end(), [&](const char* w) { return word == w; }) !=
                words.words.end()) {
                if (words.kind == kRecord) ioState(wordValue, name, op, word);
                return;
            }
            allowed += std::string(allowed.empty() ? "" : "; ") + "for " + words.subject + " " + joined(words.words) +
                       (words.kind == kMapVariable ? " or a number" : "");
        }
        if (!allowed.empty()) refuseWord(wordValue, name, op, word, "", allowed);
    }

    // An I/O state is the state of the status area of a record's file, or of an SQL row or
    // segment record: a record of working storage or one that redefines another has none.
    void ioState(const DefinitionValue& at, const std::string& name, const std::string& op, const std::string& word) const {
        const DefinitionValue* record = members_.record(name);
        if (record == nullptr) return;
        const std::uint32_t type = recordTypeOf(*record);
        if (type != kWorkingStorageType && type != kRedefiningType) return;
        at.refuse(statement_.place() + " tests " + name + " " + op + " " + word + ", and " + name + " is a " +
                  (type == kWorkingStorageType ? "working-storage" : "redefining") +
                  " record, which no I/O reads or writes: an I/O state is tested on the record of a file, an SQL row "
                  "record or a segment record");
    }

    [[noreturn]] void refuseWord(const DefinitionValue& at, const std::string& name, const std::string& op,
                                 const std::string& word, const std::string& subject, const std::string& allowed) const {
        at.refuse(statement_.place() + " tests " + name + " " + op + " " + word + ", which is no word of the test; the words are " +
                  (subject.empty() ? "" : "for " + subject + " ") + allowed);
    }

    // QYZDLPCB(n) stands for the mask of PCB n (leading zeros dropped) of the application's PSB.
    void pcbMask(const DefinitionValue& at, const DefinitionValue& subscript) {
        const json& given = subscript.json();
        std::string digits = given.is_number_unsigned() ? given.dump() : tokenText(subscript).first;
        if (!allDigits(digits, 0))
            at.refuse(statement_.place() + " names the PCB mask " + kPcbMask + " with the subscript " + ::quoted(digits) +
                      ", which is no PCB number");
        digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
        const std::uint32_t number = digits.size() > 9 ? 0xFFFFFFFFu : digits.empty() ? 0 : std::stoul(digits);
        requirePcbMask(at, number, mostPcbs_, statement_.place());
        requireDeclaredMask(at, kPcbMask + "(" + std::to_string(number) + ")", number);
    }

    // A special word holds data that the analysis makes: one the run has, and no service or flow.
    // A name of the definition that begins with QYZ is looked up as the definition gives it.
    void specialWord(const DefinitionValue& at, const std::string& text) const {
        // The analysis looks a special word up by its whole text.
        if (text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-") != std::string::npos)
            at.refuse(statement_.place() + " names " + quoted(text) + ", and a special word is made of letters, digits and "
                      "hyphens: a subscript is given as {\"subscript\": [operand, subscript]}");
        if (names_.count(text) != 0) return;
        if (SpecialWords::typeOf(text) == TypeNoStorage)
            at.refuse(statement_.place() + " names " + text + " as data, and " + text + " holds none: it names a service or a "
                      "flow of the program");
        if (const std::optional<std::string> why = specialWords_.whyMissing(text)) at.refuse(statement_.place() + " names " + text + *why);
        if (SpecialWords::isPcbWord(text)) requireDeclaredMask(at, text, std::stoul(text.substr(7)));
    }

    // QUALIFIER.NAME is looked up as it stands; its qualifier is a record or a map that each
    // application declares, or a table.
    void qualified(const std::vector<DefinitionValue>& parts) {
        const auto [qualifier, qualifierIsName] = tokenText(parts[0]);
        const auto [text, isName] = tokenText(parts[1]);
        if (!qualifierIsName || !isName) {
            for (const DefinitionValue& part : parts) operand(part);
            return;
        }
        if (isSpecialWord(qualifier) && names_.count(qualifier) == 0)
            parts[0].refuse(statement_.place() + " names " + qualifier + "." + text + ", and the special word " + qualifier +
                            " holds no " + text + ": a qualifier is a record, a map or a table");
        // The destination word of a file's record (CUSTREC.QYZDEST) is the analysis's own.
        if (text == kDestinationWord && !scopes_.holds(qualifier, text)) {
            const DefinitionValue* record = members_.record(qualifier);
            if (record != nullptr && SpecialWords::hasDestinationWord(recordTypeOf(*record))) return;
            parts[1].refuse(statement_.place() + " names " + qualifier + "." + text + ", and " + quoted(qualifier) +
                            " is no record of a file, the records that have the destination word " + text);
        }
        if (!scopes_.isContainer(qualifier))
            parts[0].refuse(statement_.place() + " names " + qualifier + "." + text + ", and " + quoted(qualifier) +
                            " is no record, map or table the definition defines");
        if (text == kFiller) refuseFiller(parts[1], qualifier + "." + text);
        if (!scopes_.holds(qualifier, text))
            parts[1].refuse(statement_.place() + " names " + qualifier + "." + text + ", and " + quoted(text) +
                            " is no item, map variable or column of " + qualifier);
        // Each application's program holds this statement, and declares the maps of its map group
        // alone, no other called application's parameter record, and only the SQL row records of
        // its scope.
        for (const ApplicationScope* scope : applications_) {
            const bool map = scopes_.isMap(qualifier);
            const bool record = scopes_.isRecord(qualifier);
            if ((map && scopes_.isMapOfGroup(qualifier, scope->mapGroup)) || (record && scope->declared.count(qualifier)))
                continue;
            if (map && !record)
                parts[0].refuse(statement_.place() + " names " + qualifier + "." + text + ", and the map " + qualifier +
                                (scope->mapGroup.empty() ? " is no map of application " + scope->name +
                                                               ", which has no mapGroupName"
                                                         : " is no map of map group " + scope->mapGroup +
                                                               " of application " + scope->name) +
                                ", whose program holds every process and statement group of the run and declares "
                                "the maps of its own map group alone");
            if (record && scopes_.isSqlRow(qualifier))
                parts[0].refuse(statement_.place() + " names " + qualifier + "." + text + ", and application " + scope->name +
                                ", whose program holds every process and statement group of the run, does not "
                                "declare the SQL row record " + qualifier + ": a program declares an SQL row record "
                                "that is the object of a process, or an entry of its additionalMembers or "
                                "callParameters");
            if (record)
                parts[0].refuse(statement_.place() + " names " + qualifier + "." + text + ", and application " + scope->name +
                                ", whose program holds every process and statement group of the run, does not "
                                "declare the record " + qualifier + ", the call parameter of another called application, "
                                "which only the programs that receive it declare");
        }
        if (const DefinitionValue* table = members_.table(qualifier); table && !isLoaded(members_, *table))
            refuseUnloadedColumn(parts[1], text, qualifier);
    }

    // An item named "*" is a filler: it keeps its bytes in the record and has no name of its own.
    [[noreturn]] void refuseFiller(const DefinitionValue& at, const std::string& shown) const {
        at.refuse(statement_.place() + " names " + shown + ", and \"*\" marks a filler, which no statement can name: give the "
                  "item a name of its own");
    }

    void name(const DefinitionValue& at, const std::string& text) {
        if (text == kFiller) refuseFiller(at, quoted(text));
        if (text == kPcbMask) {
            requirePcbMask(at, 1, mostPcbs_, statement_.place());
            requireDeclaredMask(at, text, 1);
        }
        if (isSpecialWord(text)) return specialWord(at, text);
        const auto found = names_.find(text);
        // Processes, statement groups, files and PSBs are no data an operand can name.
        if (found != names_.end() && (found->second & ~kOther) != 0) {
            for (const ApplicationScope* scope : applications_)
                if (!scopes_.finds(*scope, text))
                    at.refuse(statement_.place() + " names " + quoted(text) + ", " + scopes_.whyNotFound(*scope, text));
            if (const auto column = unloadedColumns_.find(text); column != unloadedColumns_.end())
                refuseUnloadedColumn(at, text, column->second);
            return;
        }
        const char first = text.empty() ? ' ' : text[0];
        if ((first >= '0' && first <= '9') || first == '+' || first == '-' || first == '.' || first == ',')
            at.refuse(statement_.place() + " names " + quoted(text) + ", which is not a number in this run's decimal point \"" +
                      decimalPoint_ + "\": write a number as digits with at most one decimal point (under " +
                      "decimalPoint \",\" give such a number as {\"token\": {\"text\": \"12,50\", \"class\": \"number\"}})");
        // A qualified name is no name of its own: the tree gives it as a dot node.
        const std::size_t dot = text.find('.');
        if (dot != std::string::npos && dot > 0 && dot + 1 < text.size() && text.find('.', dot + 1) == std::string::npos)
            at.refuse(statement_.place() + " names " + quoted(text) +
                      ", which is no item, record, map, map variable or table the definition defines; a qualified "
                      "name is a dot node of the qualifier and the name: {\"dot\": [" +
                      quoted(text.substr(0, dot)) + ", " + quoted(text.substr(dot + 1)) + "]}");
        at.refuse(statement_.place() + " names " + quoted(text) +
                  ", which is no item, record, map, map variable or table the definition defines");
    }

    // An assignment that is not in the move form computes: its target and every operand of its
    // expression must be numbers (a text is assigned in the move form). Each generated
    // application computes with the data it finds by the name, as the analysis finds it: a name
    // that is a number in one record and text in another is text where the text is found first.
    void arithmetic(const DefinitionValue& parts) {
        if (const std::optional<DefinitionValue> form = parts.member("moveForm"); form && form->flag()) return;
        forEachApplication([&](const ApplicationScope* scope) {
            if (const std::optional<DefinitionValue> target = parts.member("target"))
                if (const std::optional<std::string> text = textOperand(*target, scope))
                    target->refuse(statement_.place() + " computes into " + quoted(*text) + ", which holds no number" +
                                   foundIn(*target, *text, scope) +
                                   "; a value that is not a number is assigned in the move form (\"moveForm\": true)");
            if (const std::optional<DefinitionValue> source = parts.member("source")) computed(*source, scope);
        });
    }

    void computed(const DefinitionValue& value, const ApplicationScope* scope) {
        const json& tree = value.json();
        if (tree.is_object() && tree.size() == 1) {
            static const char* const kArithmetic[] = {"add", "minus", "mul", "div", "rem", "paren", "unaryMinus",
                                                      "unaryPlus"};
            const std::string kind = tree.begin().key();
            if (std::find(std::begin(kArithmetic), std::end(kArithmetic), kind) != std::end(kArithmetic)) {
                const DefinitionValue parts = *value.member(kind);
                if (parts.json().is_array())
                    for (const DefinitionValue& part : parts.elements()) computed(part, scope);
                else
                    computed(parts, scope);
                return;
            }
        }
        if (const std::optional<std::string> text = textOperand(value, scope))
            value.refuse(statement_.place() + " computes with " + quoted(*text) + ", which is no number" +
                         foundIn(value, *text, scope) +
                         "; a value that is not a number is assigned in the move form (\"moveForm\": true)");
    }

    // Where a name that the definition also gives as a number holds text in the application:
    // the data type the application finds.
    std::string foundIn(const DefinitionValue& value, const std::string& name, const ApplicationScope* scope) const {
        if (scope == nullptr || !tokenText(value).second) return "";
        const std::set<std::uint32_t> types = types_.named(name).types;
        if (std::none_of(types.begin(), types.end(), DataTypes::isNumericType)) return "";
        return " in application " + scope->name + ", which finds the " +
               DataTypes::typeNames(types_.named(name, scope).types) + " item " + name +
               " first of the items of that name";
    }

    // The text of an operand that holds no number: a quoted literal, a special word of a text
    // type, or a name (qualified or subscripted) whose every definition the application may
    // find holds text.
    std::optional<std::string> textOperand(const DefinitionValue& value, const ApplicationScope* scope) const {
        const json& tree = value.json();
        if (std::optional<std::string> literal = literalText(value)) return literal;
        const bool nameOfPart = tree.is_object() && (tree.contains("dot") || tree.contains("subscript"));
        if (!nameOfPart && !tokenText(value).second) return std::nullopt;
        const std::string name = subjectName(value);
        if (name.empty()) return std::nullopt;
        if (isSpecialWord(name) && names_.count(name) == 0) {
            // The special words hold the data type the program declares them with.
            const std::optional<Enum_DataType> type = SpecialWords::typeOf(name);
            if (!type || *type == TypeNoStorage || !DataTypes::holdsText({name, {*type}, {}})) return std::nullopt;
            return name;
        }
        if (!DataTypes::holdsText(moveOperand(value, scope))) return std::nullopt;
        return name;
    }

    // The program addresses only the tables it loads, those marked as used by applications.
    [[noreturn]] void refuseUnloadedColumn(const DefinitionValue& at, const std::string& column,
                                           const std::string& table) const {
        at.refuse(statement_.place() + " names the column " + column + " of table " + table +
                  ", which is not marked as used by applications: give the table \"usedByAppl\": true");
    }

    // A perform finds its target among the processes alone; a statement group is reached by a
    // branch, as a process's error routine or as the edit routine of a map variable.
    void perform(const DefinitionValue& target) {
        const std::string text = tokenText(target).first;
        if (members_.defines("process", text)) return;
        if (members_.defines("stmtGroup", text))
            target.refuse(statement_.place() + " performs the statement group " + text +
                          ", and a perform names a process: reach a statement group with a branch ({\"branch\": "
                          "{\"target\": \"" + text + "\"}}, which inside a process or statement group performs it "
                          "and comes back), as a process's errorRoutineName or as the edit routine of a map variable "
                          "(editType 4)");
        target.refuse(statement_.place() + " performs " + quoted(text) + ", which no process member defines");
    }

    void branch(const DefinitionValue& target) {
        const std::string text = slotText(target);
        if (members_.defines("process", text) || members_.defines("stmtGroup", text)) return;
        if (std::find_if(std::begin(kFlowWords), std::end(kFlowWords), [&](const char* w) { return text == w; }) !=
            std::end(kFlowWords))
            return;
        target.refuse(statement_.place() + " branches to " + quoted(text) +
                      ", which is no process, statement group, QYZCLOS, QYZRTN or QYZFLO");
    }

    // A transfer passes a record the definition defines and shows a map of each generated
    // application's map group (an application without a map group transfers without the map).
    void transfer(std::string_view kind, const DefinitionValue& parts) {
        if (const std::optional<DefinitionValue> record = parts.member("record"); record && !record->json().is_null()) {
            const std::string text = slotText(*record);
            if (!text.empty() && !members_.defines("record", text))
                record->refuse(statement_.place() + " passes the record " + quoted(text) + ", which no record member defines");
        }
        const std::optional<DefinitionValue> map = kind == "xfer" ? parts.member("map") : std::nullopt;
        if (!map || map->json().is_null()) return;
        const std::string text = slotText(*map);
        for (const ApplicationScope* scope : applications_) {
            // Naming the map marks the application as one with map I/O, which needs its map group.
            if (!hasMapGroup(scope->mapGroup))
                map->refuse(statement_.place() + " shows the map " + quoted(text) + ", and application " + scope->name +
                            " has no map group: transfer without a map, or give the application the mapGroupName of "
                            "the map");
            if (!scopes_.isMapOfGroup(text, scope->mapGroup))
                map->refuse(statement_.place() + " shows the map " + quoted(text) + ", which is no map of map group " +
                            scope->mapGroup + " of application " + scope->name);
        }
    }

    // A map group is defined by its member or by a map that names it.
    bool hasMapGroup(const std::string& group) const {
        if (group.empty()) return false;
        return members_.defines("mapGroup", group) || groupsOfMaps_.count(group) != 0;
    }

    void table(const DefinitionValue& token) {
        const std::string text = tokenText(token).first;
        if (!members_.defines("table", text))
            token.refuse(statement_.place() + " looks a value up in " + quoted(text) + ", which no table member defines");
        // The program loads only the tables marked as used by applications.
        for (const DefinitionValue* table : members_.tablesNamed(text))
            if (!usedByApplications(*table))
                token.refuse(statement_.place() + " looks a value up in table " + text +
                             ", which is not marked as used by applications: give the table \"usedByAppl\": true");
    }

    const DefinedMembers& members_;
    const NameTable<unsigned>& names_;
    const NameScopes& scopes_;
    std::vector<const ApplicationScope*> applications_;
    std::string decimalPoint_;
    int mostPcbs_;
    SpecialWords specialWords_;
    DataTypes types_;
    std::map<std::string, std::string> unloadedColumns_;  // column -> table
    std::set<std::string> groupsOfMaps_;                  // the map groups that maps name
    StatementAt statement_;  // the statement being checked
};
}  // namespace

std::pair<std::string, bool> tokenText(const DefinitionValue& value) {
    const json& token = value.json();
    if (token.is_string()) {
        const std::string text = token.get<std::string>();
        return {text, tokenClassOfText(text) == TokenView::kName};
    }
    const TokenFields fields = tokenFields(token);
    return {fields.text, fields.name && !fields.special};
}

std::pair<std::string, bool> tokenNameText(const DefinitionValue& value) {
    const json& token = value.json();
    if (token.is_string()) return tokenText(value);
    const TokenFields fields = tokenFields(token);
    return {fields.text, fields.name};
}

bool isSqlRowRecord(const DefinitionValue& record) {
    const std::optional<DefinitionValue> type = record.member("recordType");
    return type && (type->json() == "SQLROW" || type->json() == 6);
}

StatementListCheck statementsCheck(const DefinedMembers& members) {
    auto checker = std::make_shared<StatementChecker>(members);
    return [checker](const OwnedStatements& list) { checker->check(list); };
}

bool isSpecialWord(const std::string& name) { return name.compare(0, 3, "QYZ") == 0; }

bool isServiceCall(const std::string& called) {
    return std::find(std::begin(kServiceCalls), std::end(kServiceCalls), called) != std::end(kServiceCalls);
}

bool analysedAsProgramOn(const std::string& called, const std::string& target) {
    const auto on = [&](std::initializer_list<const char*> targets) {
        return std::any_of(targets.begin(), targets.end(), [&](const char* one) { return target == one; });
    };
    if (called == "CREATX") return !on({"QDBBMP", "QDB/VS", "HXATXMR", "DKWTXMR", "HXBTXMR"});
    if (called == "AUDIT") return !on({"QDBBMP", "QDB/VS", "HXATXMR", "HXBTXMR", "HXABATCH"});
    if (called == "COMMIT" || called == "RESET") return !on({"HXATXMR", "HXABATCH", "DKWTXMR", "HXBTXMR"});
    if (called == "QYCHART") return !on({"HXATXMR", "JRW", "HXBTXMR", "ZVDTL"});
    return called == "UXRRSNLS" || called == "UXRRSVCS" || called == "UXRRSMVE";
}
