/*
 * Lays out a process member from two tables, a head and a body, which it hands to layOutMember.
 * Rows of kind Custom call the small functions here: they lay out a nested record or list in the
 * same image and write its address into the member's own field. The SQL options and the database
 * reference are skipped when their key is absent, while the clause list and the SSA chain then get
 * address 0 from the layout they call.
 */
#include "workbench/reader/process_member_layout.h"

#include "workbench/reader/member_layout.h"
#include "workbench/reader/psb_member_layout.h"
#include "workbench/reader/ssa_nodes_layout.h"
#include "workbench/reader/statement_trees_layout.h"

namespace {
// Bits of the shared byte at offset 20 of the SQL options. They must stay distinct because each
// field is ORed into that byte: single row and with hold together give 0x02 | 0x08 = 0x0A.
constexpr std::uint8_t kSingleRow = 0x02;
constexpr std::uint8_t kDynamicSql = 0x04;
constexpr std::uint8_t kWithHold = 0x08;
// Bits of the byte at offset 18 of the database reference, which is a different byte, so these
// values may repeat those above.
constexpr std::uint8_t kSsaModified = 0x01;
constexpr std::uint8_t kScanForUpdate = 0x02;
constexpr std::uint8_t kScanParent = 0x04;

// One node per clause of the SQL statement, in statement order.
const RecordLayout kSqlClause{"SQL clause", 16, {
    {"next", 0, FieldKind::Derived},
    {"text", 8, FieldKind::Text, shiftCodesCheckedLater()},
    {"type", 12, FieldKind::ByteEnumeration, sqlClauseTypeNames},
}};

const RecordLayout kSqlOptions{"SQL options", 24, {
    {"sqlExecModel", 0, FieldKind::Byte},
    {"updateProcessName", 1, FieldKind::InlineText, nullptr, nullptr, 0, 19},
    {"hasSqlSingleRow", 20, FieldKind::Bit, nullptr, nullptr, 0, 0, kSingleRow},
    {"buildDynSql", 20, FieldKind::Bit, nullptr, nullptr, 0, 0, kDynamicSql},
    {"hasSqlWithHold", 20, FieldKind::Bit, nullptr, nullptr, 0, 0, kWithHold},
}};

// Two 9-byte fields, each a name of up to 8 bytes and its ending zero, fill offsets 0 to 17; the
// flag byte follows at 18.
const RecordLayout kDbReference{"database reference", 20, {
    {"dbName", 0, FieldKind::InlineText, nullptr, nullptr, 0, 9},
    {"psbName", 9, FieldKind::InlineText, kPsbName, nullptr, 0, 9},
    {"ssaModified", 18, FieldKind::Bit, nullptr, nullptr, 0, 0, kSsaModified},
    {"isScanUpdate", 18, FieldKind::Bit, nullptr, nullptr, 0, 0, kScanForUpdate},
    {"isScanParent", 18, FieldKind::Bit, nullptr, nullptr, 0, 0, kScanParent},
}};

void statementsField(const std::optional<DefinitionValue>& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    image.putU32(fieldAddress, layOutStatementList(value, image));
}

// Without the key the word stays 0. Calling layOutRecord regardless would build a record of absent
// values instead.
void sqlOptionsField(const std::optional<DefinitionValue>& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    if (value) image.putU32(fieldAddress, layOutRecord(value, image, kSqlOptions));
}

void sqlClausesField(const std::optional<DefinitionValue>& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    image.putU32(fieldAddress, layOutList(value, image, kSqlClause));
}

void dbReferenceField(const std::optional<DefinitionValue>& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    if (value) image.putU32(fieldAddress, layOutRecord(value, image, kDbReference));
}

void ssasField(const std::optional<DefinitionValue>& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    image.putU32(fieldAddress, layOutSsaNodes(value, image));
}

// The inline names touch: 34 + 19 = 53, and 53 + 19 = 72, where the description begins. The stated
// size of 72 has no room for that text; the TailText kind makes the record grow by the text and
// its ending zero.
const MemberLayout kProcessMember{"process member",
    {"process member", 20, memberHeadFields({{"statements", 16, FieldKind::Custom, nullptr, statementsField}})},
    {"process member", 72, {
        {"text", 0, FieldKind::OptionalLengthAndLines},
        {"afterText", 8, FieldKind::OptionalLengthAndLines},
        {"sqlOptions", 16, FieldKind::Custom, nullptr, sqlOptionsField},
        {"sqlClauses", 20, FieldKind::Custom, nullptr, sqlClausesField},
        {"dbReference", 24, FieldKind::Custom, nullptr, dbReferenceField},
        {"ssas", 28, FieldKind::Custom, nullptr, ssasField},
        {"procOption", 32, FieldKind::ByteEnumeration, listedOrLeftOut(procOptionNames)},
        {"procObjectName", 34, FieldKind::InlineText, nullptr, nullptr, 0, 19},
        {"errorRoutineName", 53, FieldKind::InlineText, nullptr, nullptr, 0, 19},
        {"description", 72, FieldKind::TailText, line()},
    }}};
}  // namespace

std::uint32_t layOutProcessMember(const DefinitionValue& process, ImageBuilder& image) {
    return layOutMember(process, image, kProcessMember);
}

const MemberLayout& processMemberLayout() { return kProcessMember; }
const RecordLayout& sqlClauseLayout() { return kSqlClause; }
const RecordLayout& sqlOptionsLayout() { return kSqlOptions; }
const RecordLayout& dbReferenceLayout() { return kDbReference; }
