// Refused in the statement checks through these types: a move, MOVEA, RETR or move-form assignment
// between types that no conversion covers (item by item for two records or maps), and arithmetic on
// text. An unqualified item's type is that of the first record in the application's scope that
// defines it, as the analysis finds it.
//
// The data types of records' items, table columns, map variables and literals, as the generated
// program declares them, and which moves between them have a conversion.
#include "workbench/checks/move_checks.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "model/qyz_words.h"
#include "services/enum_texts.h"
#include "services/enums.h"
#include "statements/tree_views.h"
#include "workbench/reader/enumeration_names.h"
#include "workbench/checks/qyz_word_checks.h"

namespace {
// The record type of working storage, whose items of level 77 stay in its scope.
constexpr std::uint32_t kWorkingStorage = 3;

bool isNumeric(std::uint32_t type) {
    return type == TypeBIN || type == TypeNUM || type == TypeNUMC || type == TypePACK || type == TypePACF;
}

// The moves of a value into a number: a number of any type, a MIX value (validated by the
// services), and character data into a NUM item (converted by the services). Every data type
// goes into a CHA, DBCS, HEX or MIX item.
bool converts(std::uint32_t source, std::uint32_t target) {
    if (!isNumeric(target)) return true;
    return isNumeric(source) || source == TypeMIX || (source == TypeCHA && target == TypeNUM);
}

// The items a number with decimals has no move into: a MIX item takes the number as it stands
// (only a whole number goes into a character item that way), and so do a HEX and a DBCS item a
// literal (an item goes into them by its bytes).
bool takesNoFraction(std::uint32_t target, bool literal) {
    return target == TypeMIX || (literal && (target == TypeHEX || target == TypeDBCS));
}

const char* const kAllowedMoves =
    "a BIN, NUM, NUMC, PACK or PACF item takes a number of any of these types, a MIX value, and character data "
    "into NUM only; a CHA, DBCS, HEX or MIX item takes a value of every type";

std::string typeText(const std::set<std::uint32_t>& types) {
    std::string text;
    for (std::uint32_t type : types)
        text += std::string(text.empty() ? "" : " or ") + enumToString(static_cast<Enum_DataType>(type));
    return text;
}

std::string unconvertiblePair(const MoveOperand& source, const MoveOperand& target) {
    return "moves " + source.text + " (" + typeText(source.types) + ") into " + target.text + " (" +
           typeText(target.types) + "), and no move converts " + typeText(source.types) + " into " +
           typeText(target.types) + ": " + kAllowedMoves;
}

// The map variable's type: its field's double-byte and mixed marks before the numeric one.
std::uint32_t variableType(const DefinitionValue& field) {
    const auto flag = [&](const char* key) {
        const std::optional<DefinitionValue> value = field.member(key);
        return value && value->flag();
    };
    return flag("dbcs") ? TypeDBCS : flag("mixed") ? TypeMIX : flag("numericData") ? TypeNUM : TypeCHA;
}
}  // namespace

DataTypes::DataTypes(const DefinedMembers& members) {
    for (const DefinitionValue& item : members.items) {
        const std::optional<DefinitionValue> type = item.member("dataType");
        const auto [member, added] = itemMembers_.tryEmplace(textOf(item.member("name")));
        if (added) member->second = type ? type->enumeration(dataTypeNames()) : std::uint32_t{TypeBIN};
        const std::optional<DefinitionValue> decimals = item.member("decimals");
        if (added && decimals && decimals->number() > 0) fractionMembers_.tryEmplace(member->first);
    }
    for (const auto& [name, type] : itemMembers_) {
        items_[name].insert(type);
        notColumns_.tryEmplace(name);
        countDecimals(name, fractionMembers_.count(name) != 0);
    }
    for (const DefinitionValue& record : members.records) {
        const std::string name = textOf(record.member("name"));
        containers_.tryEmplace(name);
        if (const auto [base, added] = baseRecords_.tryEmplace(name); added)
            base->second = textOf(record.member("altSpecRecordName"));
        const bool workingStorage = recordTypeOf(record) == kWorkingStorage;
        addElements(name, record.member("items"), false, !workingStorage);
    }
    for (const auto& [record, base] : baseRecords_) {
        std::set<std::string> seen;
        for (std::string at = record; !at.empty() && seen.insert(at).second;) {
            usersOf_[at].insert(record);
            const auto next = baseRecords_.find(at);
            at = next == baseRecords_.end() ? std::string() : next->second;
        }
    }
    for (const DefinitionValue& table : members.tables) {
        tables_.tryEmplace(textOf(table.member("name")));
        addElements(textOf(table.member("name")), table.member("columns"), true);
    }
    for (const DefinitionValue& map : members.maps) {
        const std::string name = textOf(map.member("name"));
        containers_.tryEmplace(name);
        maps_.tryEmplace(name);
        std::vector<Element>& variables = elements_[name];
        const std::optional<DefinitionValue> fields = map.member("fields");
        if (!fields) continue;
        // The fields of a variable are its occurrences: a variable of several fields is an array
        // of the map, one of one field a single value.
        std::map<std::string, std::uint32_t> fieldsOf;
        for (const DefinitionValue& field : fields->elements())
            if (const std::optional<DefinitionValue> variable = field.member("variable"))
                ++fieldsOf[textOf(variable->member("name"))];
        for (const DefinitionValue& field : fields->elements())
            if (const std::optional<DefinitionValue> variable = field.member("variable")) {
                const std::string variableName = textOf(variable->member("name"));
                const bool array = fieldsOf[variableName] > 1;
                variables.push_back({variableName, variableType(field), array});
                items_[variableName].insert(variables.back().type);
                notColumns_.tryEmplace(variableName);
                variables_.tryEmplace(variableName);
                countDecimals(variableName, false);
                if (array) maybeArrays_.tryEmplace(variableName);
            }
    }
}

// An item that gives any field of an item definition is defined in place (a left-out dataType
// is BIN); one that gives none is the item member of its name.
std::optional<std::uint32_t> DataTypes::itemType(const DefinitionValue& item) const {
    if (isDefinedInPlace(item)) {
        const std::optional<DefinitionValue> type = item.member("dataType");
        return type ? type->enumeration(dataTypeNames()) : std::uint32_t{TypeBIN};
    }
    const auto member = itemMembers_.find(textOf(item.member("name")));
    if (member == itemMembers_.end()) return std::nullopt;
    return member->second;
}

bool DataTypes::itemFraction(const DefinitionValue& item) const {
    if (!isDefinedInPlace(item)) return fractionMembers_.count(textOf(item.member("name"))) != 0;
    const std::optional<DefinitionValue> decimals = item.member("decimals");
    return decimals && decimals->number() > 0;
}

void DataTypes::countDecimals(const std::string& name, bool fraction) {
    std::pair<std::uint32_t, std::uint32_t>& counts = decimals_[name];
    ++counts.first;
    if (fraction) ++counts.second;
}

void DataTypes::addElements(const std::string& container, const std::optional<DefinitionValue>& list, bool columns,
                            bool outsideWorkingStorage) {
    auto& [name, elements] = *elements_.tryEmplace(container).first;
    if (!list) return;
    // The groups that hold the current item: their levels, and whether each is an array.
    std::vector<std::pair<std::uint32_t, bool>> groups;
    for (const DefinitionValue& item : list->elements()) {
        const std::optional<DefinitionValue> level = item.member("level");
        const std::optional<DefinitionValue> occurs = item.member("occurs");
        const std::uint32_t depth = level ? level->number() : 0;
        while (!groups.empty() && groups.back().first >= depth) groups.pop_back();
        const bool array = columns || (occurs && occurs->number() > 1) || (!groups.empty() && groups.back().second);
        groups.emplace_back(depth, array);
        const std::optional<std::uint32_t> type = itemType(item);
        if (!type) continue;
        elements.push_back({textOf(item.member("name")), *type, array, outsideWorkingStorage && depth == 77,
                            itemFraction(item)});
        countDecimals(elements.back().name, elements.back().fraction);
        if (!columns) {
            const Element& element = elements.back();
            recordItems_[element.name].push_back({&name, element.type, element.array, element.everywhere, element.fraction});
            continue;
        }
        items_[elements.back().name].insert(*type);
        if (array) maybeArrays_.tryEmplace(elements.back().name);
    }
}

// The first element of that name, in the record and then along the records whose items it uses.
const DataTypes::Element* DataTypes::elementOf(const std::string& container, const std::string& name) const {
    std::set<std::string> seen;
    for (std::string at = container; !at.empty() && seen.insert(at).second;) {
        const auto elements = elements_.find(at);
        if (elements == elements_.end()) return nullptr;
        for (const Element& element : elements->second)
            if (element.name == name) return &element;
        const auto base = baseRecords_.find(at);
        at = base == baseRecords_.end() ? std::string() : base->second;
    }
    return nullptr;
}

MoveOperand DataTypes::token(const std::string& text, std::uint16_t tokenClass) const {
    if (tokenClass == TokenView::kName || tokenClass == TokenView::kName2) return named(text);
    MoveOperand literal{text, {}, {}};
    literal.literal = true;
    if (tokenClass == TokenView::kNumber || tokenClass == TokenView::kNumber2) {
        literal.types = {TypeNUM};
        literal.fraction = text.find_first_of(".,") != std::string::npos;
    }
    if (tokenClass == TokenView::kDoubleByteLiteral) literal.types = {TypeDBCS};
    // A quoted literal with double-byte characters between shift bytes is mixed data.
    if (tokenClass == TokenView::kQuotedLiteral)
        literal.types = {text.find('\x0E') == std::string::npos ? TypeCHA : TypeMIX};
    return literal;
}

bool DataTypes::inScope(const std::string& record, const ApplicationScope& scope) const {
    const auto users = usersOf_.find(record);
    if (users == usersOf_.end()) return scope.records.count(record) != 0;
    return std::any_of(users->second.begin(), users->second.end(),
                       [&](const std::string& user) { return scope.records.count(user) != 0; });
}

std::size_t DataTypes::recordsHolding(const std::string& name, const ApplicationScope& scope) const {
    const auto found = recordItems_.find(name);
    if (found == recordItems_.end()) return 0;
    std::set<std::string> records;
    for (const RecordItem& item : found->second)
        if (item.everywhere || scope.records.count(*item.record) != 0) records.insert(*item.record);
    return records.size();
}

MoveOperand DataTypes::token(const std::string& text, std::uint16_t tokenClass, const ApplicationScope* scope) const {
    if (tokenClass == TokenView::kName || tokenClass == TokenView::kName2) return named(text, scope);
    return token(text, tokenClass);
}

MoveOperand DataTypes::named(const std::string& name, const ApplicationScope* scope) const {
    MoveOperand data{name, {}, {}, true};
    // A name that only tables define is a column, an array of the table's rows.
    const bool onlyColumns = items_.count(name) != 0 && notColumns_.count(name) == 0;
    if (const auto found = items_.find(name); found != items_.end()) {
        data.types = found->second;
        data.single = maybeArrays_.count(name) == 0;
        data.array = onlyColumns && recordItems_.count(name) == 0;
        data.mapVariable = variables_.count(name) != 0 && recordItems_.count(name) == 0;
    }
    if (const auto found = recordItems_.find(name); found != recordItems_.end()) {
        bool arrays = items_.count(name) == 0 || onlyColumns;
        const auto take = [&](const RecordItem& item) {
            data.types.insert(item.type);
            data.single = data.single && !item.array;
            arrays = arrays && item.array;
        };
        // The analysis finds the first item of the name in the order the records are defined,
        // among the records in the application's scope; the items of a record that uses another
        // record's items are copied at the analysis, after every defined record's. Where the name
        // is also a column, a map variable or an item member, any of them may be meant.
        const auto first = scope == nullptr || items_.count(name) != 0
                               ? found->second.end()
                               : std::find_if(found->second.begin(), found->second.end(), [&](const RecordItem& item) {
                                     return item.everywhere || scope->records.count(*item.record) != 0;
                                 });
        if (first != found->second.end()) {
            take(*first);
            data.fraction = first->fraction;
            data.someFraction = first->fraction;
            data.array = arrays;
            return data;
        }
            for (const RecordItem& item : found->second)
                if (scope == nullptr || item.everywhere || inScope(*item.record, *scope)) take(item);
        data.array = arrays && !data.types.empty();
    }
    if (const auto counts = decimals_.find(name); counts != decimals_.end()) {
        data.fraction = counts->second.first > 0 && counts->second.first == counts->second.second;
        data.someFraction = counts->second.second > 0;
    }
    if (!data.types.empty()) return data;
    // Records and maps are character data as a whole; so is a table named as data.
    if (containers_.count(name) != 0) return whole(name);
    if (tables_.count(name) != 0) {
        MoveOperand table{name, {TypeCHA}, {}};
        table.table = true;
        return table;
    }
    return {name, {}, {}};
}

MoveOperand DataTypes::whole(const std::string& name) { return {name, {TypeCHA}, name}; }

MoveOperand DataTypes::special(const std::string& name) {
    const std::optional<Enum_DataType> type = name == "QYZTIM" ? std::nullopt : SpecialWords::typeOf(name);
    if (!type || *type == TypeNoStorage) return {name, {}, {}};
    return {name, {*type}, {}};
}

MoveOperand DataTypes::qualified(const std::string& qualifier, const std::string& name) const {
    const Element* element = elementOf(qualifier, name);
    if (element == nullptr) return {qualifier + "." + name, {}, {}};
    MoveOperand operand{qualifier + "." + name, {element->type}, {}, !element->array};
    operand.fraction = element->fraction;
    operand.mapVariable = maps_.count(qualifier) != 0 && baseRecords_.count(qualifier) == 0;
    // The analysis decides on the arrays of maps: a map variable is not known to be one.
    operand.array = element->array && (baseRecords_.count(qualifier) != 0 || tables_.count(qualifier) != 0);
    return operand;
}

bool DataTypes::isNumericType(std::uint32_t type) { return isNumeric(type); }

std::string DataTypes::typeNames(const std::set<std::uint32_t>& types) { return typeText(types); }

bool DataTypes::holdsText(const MoveOperand& operand) {
    return !operand.types.empty() && std::none_of(operand.types.begin(), operand.types.end(), isNumeric);
}

std::optional<std::string> DataTypes::unconvertible(const MoveOperand& source, const MoveOperand& target) const {
    // Two records or maps: every element of the source is moved into the target's namesake.
    if (!source.container.empty() && !target.container.empty()) {
        const auto elements = elements_.find(source.container);
        if (elements == elements_.end()) return std::nullopt;
        for (const Element& element : elements->second) {
            if (element.name == "*") continue;  // a filler is not moved
            const Element* namesake = elementOf(target.container, element.name);
            if (namesake == nullptr) continue;
            MoveOperand from{source.container + "." + element.name, {element.type}, {}, false};
            from.fraction = element.fraction;
            if (const std::optional<std::string> why =
                    unconvertible(from, {target.container + "." + namesake->name, {namesake->type}, {}, false}))
                return "moves " + source.container + " into " + target.container + " element by element, and so " + *why;
        }
        return std::nullopt;
    }
    if (source.types.empty() || target.types.empty()) return std::nullopt;
    if (source.fraction && std::all_of(target.types.begin(), target.types.end(),
                                       [&](std::uint32_t type) { return takesNoFraction(type, source.literal); }))
        return "moves " + source.text + ", a number with decimals, into " + target.text + " (" + typeText(target.types) +
               "), and the move of a number with decimals into a " + typeText(target.types) +
               " item has no form: move it into a number or a CHA item first";
    for (std::uint32_t from : source.types)
        for (std::uint32_t into : target.types)
            if (converts(from, into)) return std::nullopt;
    return unconvertiblePair(source, target);
}
