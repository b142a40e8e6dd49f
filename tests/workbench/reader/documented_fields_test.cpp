// The field tables of docs/DEFINITION-FORMAT.md and the layout tables of the reader agree: every
// key a layout reads has a row in the table of its record, every row names a key of it, and the
// row says the field's kind, its width, its range, its enumeration's names and numbers and the
// rest of its domain as the layout row declares them. A table of a record is the Markdown table
// whose first heading cell names the record ("| field (file) | kind | meaning |").
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/test_paths.h"
#include "workbench/reader/application_member_layout.h"
#include "workbench/reader/character_set_layout.h"
#include "workbench/reader/control_layout.h"
#include "workbench/reader/control_lists_layout.h"
#include "workbench/reader/item_nodes_layout.h"
#include "workbench/reader/map_group_member_layout.h"
#include "workbench/reader/map_member_layout.h"
#include "workbench/reader/member_definitions_layout.h"
#include "workbench/reader/member_layout.h"
#include "workbench/reader/preparation_record_layout.h"
#include "workbench/reader/process_member_layout.h"
#include "workbench/reader/psb_member_layout.h"
#include "workbench/reader/record_member_layout.h"
#include "workbench/reader/ssa_nodes_layout.h"
#include "workbench/reader/statement_group_member_layout.h"
#include "workbench/reader/table_member_layout.h"

namespace {
// One row of a documented field table: the keys in backticks of its first cell, its kind cell
// and the whole row.
struct DocumentedRow {
    std::vector<std::string> keys;
    std::string kind;
    std::string row;
};

std::vector<std::string> cellsOf(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    bool code = false;
    for (std::size_t at = 1; at < line.size(); ++at) {
        const char c = line[at];
        if (c == '`') code = !code;
        if (c == '|' && !code) {
            cells.push_back(cell);
            cell.clear();
        } else {
            cell += c;
        }
    }
    for (std::string& each : cells) {
        const std::size_t first = each.find_first_not_of(' ');
        const std::size_t last = each.find_last_not_of(' ');
        each = first == std::string::npos ? std::string() : each.substr(first, last - first + 1);
    }
    return cells;
}

// The field tables of the docs by the record they describe.
std::map<std::string, std::vector<DocumentedRow>> documentedTables() {
    std::ifstream file(ZQN_SOURCE_ROOT + "/docs/DEFINITION-FORMAT.md");
    std::map<std::string, std::vector<DocumentedRow>> tables;
    std::string line;
    std::vector<DocumentedRow>* table = nullptr;
    bool header = false;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] != '|') {
            table = nullptr;
            continue;
        }
        const std::vector<std::string> cells = cellsOf(line);
        if (table == nullptr) {
            const std::string& first = cells.empty() ? std::string() : cells[0];
            const std::string prefix = "field (";
            if (first.size() > prefix.size() + 1 && first.compare(0, prefix.size(), prefix) == 0 && first.back() == ')') {
                table = &tables[first.substr(prefix.size(), first.size() - prefix.size() - 1)];
                header = true;
            }
            continue;
        }
        if (header) {  // the line under the heading
            header = false;
            continue;
        }
        DocumentedRow row{{}, cells.size() > 1 ? cells[1] : std::string(), line};
        static const std::regex key("`([A-Za-z0-9]+)`");
        for (std::sregex_iterator it(cells[0].begin(), cells[0].end(), key), end; it != end; ++it)
            row.keys.push_back((*it)[1]);
        table->push_back(row);
    }
    return tables;
}

bool holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Whether the text gives a range of numbers "L to H" that holds the number.
bool inRange(const std::string& text, std::uint32_t number) {
    static const std::regex range(R"((\d+) to (\d+))");
    for (std::sregex_iterator it(text.begin(), text.end(), range), end; it != end; ++it)
        if (std::stoul((*it)[1]) <= number && number <= std::stoul((*it)[2])) return true;
    return false;
}

// What the row must say of the field's kind; empty when any kind cell does.
std::vector<std::string> kindWords(const FieldLayout& field) {
    switch (field.kind) {
    case FieldKind::Flag:
    case FieldKind::ByteFlag:
    case FieldKind::Bit:
    case FieldKind::HalfwordFlag: return {"flag"};
    case FieldKind::Number: return {"number"};
    // A halfword whose row gives a narrower range says that range instead.
    case FieldKind::Halfword: return {field.domain.kind == DomainKind::Range ? "number" : "0 to 65535"};
    case FieldKind::SmallNumber: return {"small number", "0 to 255"};
    case FieldKind::Byte: return {"byte", "0 to 255"};
    case FieldKind::SignedHalfword: return {"-32768 to 32767"};
    case FieldKind::Character: return {"character"};
    case FieldKind::DoubleByteCharacter: return {"double-byte character"};
    case FieldKind::Text:
    case FieldKind::OptionalText:
    case FieldKind::Name:
    case FieldKind::TailText: return {"text"};
    case FieldKind::InlineText:
        return {"name field of " + std::to_string(field.width) + " bytes",
                "name fields of " + std::to_string(field.width) + " bytes"};
    case FieldKind::LengthAndText:
    case FieldKind::OptionalLengthAndText:
    case FieldKind::OptionalLengthAndLines: return {"lines", "text"};
    default: return {};
    }
}

// What is wrong with the row of the field; empty when nothing is.
std::string faultOfRow(const FieldLayout& field, const DocumentedRow& row) {
    const std::vector<std::string> words = kindWords(field);
    bool said = words.empty();
    for (const std::string& word : words) said = said || holds(row.kind, word);
    if (!said) return "its kind cell \"" + row.kind + "\" does not say " + words.front();
    const Domain& domain = field.domain;
    switch (domain.kind) {
    case DomainKind::Kind: return "";
    case DomainKind::Enumeration:
        for (const EnumerationName& name : domain.names().names) {
            const bool number = name.name == std::to_string(name.value);
            if (number ? !holds(row.row, name.name) && !inRange(row.row, name.value) : !holds(row.row, "`" + name.name + "`"))
                return "it does not list " + name.name;
            const std::regex numbered("`" + std::regex_replace(name.name, std::regex(R"([/.+*?()])"), R"(\$&)") +
                                      R"(` \((\d+)\))");
            std::smatch match;
            if (std::regex_search(row.row, match, numbered) && match[1] != std::to_string(name.value))
                return "it numbers " + name.name + " " + std::string(match[1]) + ", not " + std::to_string(name.value);
        }
        return "";
    case DomainKind::Range: {
        const std::string range = std::to_string(domain.least) + " to " + std::to_string(domain.most);
        if (!holds(row.kind, range)) return "its kind cell does not give the range " + range;
        if (domain.noneToo && !holds(row.kind, "0 (none)")) return "its kind cell does not say that 0 is none";
        if (domain.holder != nullptr && !holds(row.row, domain.holder)) return std::string("it does not name ") + domain.holder;
        return "";
    }
    case DomainKind::Line:
        if (!holds(row.kind, "without control characters")) return "its kind cell does not say \"without control characters\"";
        if (domain.most != 0 && !holds(row.kind, "at most " + std::to_string(domain.most) + " bytes"))
            return "its kind cell does not give the width of " + std::to_string(domain.most) + " bytes";
        if (domain.holder != nullptr && !holds(row.row, domain.holder)) return std::string("it does not name ") + domain.holder;
        return "";
    default:
        return holds(row.kind, describeDomain(domain)) ? "" : "its kind cell does not say \"" + describeDomain(domain) + "\"";
    }
}

struct Documented {
    const char* record;                          // the table's name in the docs
    std::vector<const RecordLayout*> layouts;    // the layouts whose keys it documents
    std::set<std::string> elsewhere = {};        // keys documented in another table
};

// The keys a member's head shares with every member are documented once, in the member table.
const std::set<std::string> kHeadKeys = {"name", "date", "time"};

std::vector<Documented> documentedRecords() {
    auto member = [](const char* record, const MemberLayout& layout) {
        return Documented{record, {&layout.head, &layout.body}, kHeadKeys};
    };
    return {
        {"member", {&memberHeadLayout()}},
        {"item member", {&itemMemberBodyLayout()}},
        {"record item", {&recordItemNodeLayout(), &itemDefinitionLayout()}},
        {"SQL column", {&sqlColumnLayout()}},
        member("record member", recordMemberLayout()),
        {"SQL table", {&sqlTableLayout()}},
        member("table member", tableMemberLayout()),
        {"table options", {&tableOptionsLayout()}},
        member("statement-group member", statementGroupMemberLayout()),
        member("process member", processMemberLayout()),
        {"SQL clause", {&sqlClauseLayout()}},
        {"SQL options", {&sqlOptionsLayout()}},
        {"database reference", {&dbReferenceLayout()}},
        {"SSA node", {&ssaNodeLayout()}},
        member("PSB member", psbMemberLayout()),
        {"PSB entry", {&psbEntryLayout()}},
        member("application member", applicationMemberLayout()),
        {"table option", {&tableOptionLayout()}},
        {"call parameter", {&callParameterLayout()}},
        {"additional member", {&additionalMemberLayout()}},
        {"main process", {&mainProcessLayout()}},
        member("map member", mapMemberLayout()),
        {"map field", {&mapFieldLayout()}},
        {"map variable", {&mapVariableDefinitionLayout(), &mapVariableReferenceLayout()}},
        {"general edits", {&generalEditsLayout()}},
        {"numeric edits", {&numericEditsLayout()}},
        {"map group member", {&mapGroupMemberLayout()}, {"date", "time"}},
        {"device area", {&deviceAreaLayout()}},
        {"Control record", {&controlRecordLayout()}},
        {"symbolic parameter", {&symbolicParameterLayout()}},
        {"call link", {&callLinkLayout()}},
        {"record-conversion link", {&crtxLinkLayout()}},
        {"transfer link", {&dxfrLinkLayout()}},
        {"file link", {&fileLinkLayout()}},
        {"device", {&deviceLayout()}},
        {"file", {&fileEntryLayout()}},
        {"function", {&functionLayout()}},
        {"function parameter", {&functionParameterLayout()}},
        {"character-set record", {&characterSetLayout()}},
        {"preparation record", {&preparationRecordLayout()}},
    };
}

TEST(DocumentedFields, TheDocsFieldTablesAndTheLayoutTablesAgree) {
    const std::map<std::string, std::vector<DocumentedRow>> tables = documentedTables();
    std::set<std::string> matched;
    for (const Documented& record : documentedRecords()) {
        SCOPED_TRACE(record.record);
        const auto table = tables.find(record.record);
        if (table == tables.end()) {
            ADD_FAILURE() << "the docs have no table \"field (" << record.record << ")\"";
            continue;
        }
        matched.insert(record.record);
        std::map<std::string, const DocumentedRow*> rows;
        for (const DocumentedRow& row : table->second)
            for (const std::string& key : row.keys) {
                EXPECT_EQ(rows.count(key), 0u) << "the field " << key << " has two rows";
                rows[key] = &row;
            }
        std::set<std::string> keys;
        for (const RecordLayout* layout : record.layouts)
            for (const FieldLayout& field : layout->fields) {
                if (field.kind == FieldKind::Derived || field.kind == FieldKind::PresenceBit) continue;
                // A member kind whose name has a domain of its own says so in its own table.
                const bool ownName = std::string(field.name) == "name" && field.domain.kind != DomainKind::Kind;
                const bool shared = record.elsewhere.count(field.name) != 0 && !ownName;
                if (shared || keys.count(field.name) != 0) continue;
                keys.insert(field.name);
                const auto row = rows.find(field.name);
                if (row == rows.end()) {
                    ADD_FAILURE() << "the field " << field.name << " has no row";
                    continue;
                }
                // "as for an X": the row of the field in the table of X.
                const DocumentedRow* documented = row->second;
                static const std::regex reference("^as for an? (.+)$");
                std::smatch match;
                if (std::regex_match(documented->kind, match, reference)) {
                    const auto other = tables.find(match[1]);
                    if (other != tables.end())
                        for (const DocumentedRow& each : other->second)
                            for (const std::string& key : each.keys)
                                if (key == field.name) documented = &each;
                }
                const std::string fault = faultOfRow(field, *documented);
                EXPECT_EQ(fault, "") << "the row of " << field.name << ": " << documented->row;
            }
        for (const auto& [key, row] : rows)
            EXPECT_EQ(keys.count(key), 1u) << "the row of " << key << " names no field of the layout: " << row->row;
    }
    for (const auto& [record, rows] : tables)
        EXPECT_EQ(matched.count(record), 1u) << "the docs' table \"field (" << record << ")\" describes no layout";
}

// A table column takes the fields of a record item but its occurrences and SQL column.
TEST(DocumentedFields, ATableColumnTakesTheFieldsOfARecordItem) {
    std::set<std::string> item;
    for (const FieldLayout& field : recordItemNodeLayout().fields) item.insert(field.name);
    for (const FieldLayout& field : tableColumnNodeLayout().fields) EXPECT_EQ(item.count(field.name), 1u) << field.name;
}
}  // namespace
