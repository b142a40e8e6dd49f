/*
 * Turns the definition of one application into binary records in an image. Constant tables give
 * each record's size and the offset, kind and permitted values of its fields, and layOutMember
 * works through the member's table. Fields that a table entry alone can't express name a function
 * here, which receives the value, the image and the address of the field to fill. The list
 * functions build their records elsewhere in the image and store an address in the field, while
 * the bypass keys are written in place.
 */
#include "workbench/reader/application_member_layout.h"

#include <vector>

#include "workbench/reader/map_group_member_layout.h"
#include "workbench/reader/member_layout.h"
#include "workbench/reader/psb_member_layout.h"
#include "workbench/reader/statement_trees_layout.h"

namespace {
// Mask of the one bit that keepAfterUse takes in the flags byte at offset 13 of a table option.
constexpr std::uint8_t kKeepAfterUse = 0x02;
constexpr std::uint8_t kPfEquate = 0x01;
// Serves both as the limit on the list and as the width of the field in the member table, so the
// two stay equal.
constexpr unsigned kBypassKeys = 5;

// Table option: next (0), table name (4, 9 bytes), flags (13).
const RecordLayout kTableOption{"table option", 14, {
    {"next", 0, FieldKind::Derived},
    {"table", 4, FieldKind::InlineText, nullptr, nullptr, 0, 9},
    {"keepAfterUse", 13, FieldKind::Bit, nullptr, nullptr, 0, 0, kKeepAfterUse},
}};

// Call parameter and additional member: next (0), kind (4), name (5, to its zero byte).
const RecordLayout kCallParameter{"call parameter", 5, {
    {"next", 0, FieldKind::Derived},
    {"kind", 4, FieldKind::ByteEnumeration, listedOnly(callParameterKindNames)},
    {"name", 5, FieldKind::TailText},
}};
// Shaped like a call parameter, but its kind has a default: a member that leaves the kind out gets
// 2.
const RecordLayout kAdditionalMember{"additional member", 5, {
    {"next", 0, FieldKind::Derived},
    {"kind", 4, FieldKind::ByteEnumeration, listedOnly(additionalMemberKindNames), nullptr, 2},
    {"name", 5, FieldKind::TailText},
}};

// Main-process definition: next descriptor (0), statement text (4, 8), name (12, to its zero
// byte). Its descriptor: definition (0), statement list (4).
const RecordLayout kMainProcess{"main process", 12, {
    {"next", 0, FieldKind::Derived},
    {"text", 4, FieldKind::OptionalLengthAndLines},
    {"name", 12, FieldKind::TailText},
    {"statements", 0, FieldKind::Elsewhere},
}};
// Both fields are derived, so no definition key fills them: mainProcessesField writes the two
// addresses itself.
const RecordLayout kMainProcessDescriptor{"main-process descriptor", 8, {
    {"definition", 0, FieldKind::Derived},
    {"statements", 4, FieldKind::Derived},
}};

// The options lie outside the member's body, which holds just the address that layOutList returns.
void tableOptionsField(const std::optional<DefinitionValue>& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    image.putU32(fieldAddress, layOutList(value, image, kTableOption));
}

void callParametersField(const std::optional<DefinitionValue>& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    image.putU32(fieldAddress, layOutList(value, image, kCallParameter));
}

void additionalMembersField(const std::optional<DefinitionValue>& value, ImageBuilder& image,
                            std::uint32_t fieldAddress) {
    image.putU32(fieldAddress, layOutList(value, image, kAdditionalMember));
}

// Each main process is a descriptor pointing at its definition and its statement list; the
// definition names the next descriptor.
void mainProcessesField(const std::optional<DefinitionValue>& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    // An absent list and an empty one end alike: nothing is written to the field.
    if (!value) return;
    // Zero means that no definition has been laid out yet, so the first descriptor's address goes
    // into the member's own field.
    std::uint32_t previousDefinition = 0;
    for (const DefinitionValue& mainProcess : value->elements()) {
        // The definition comes first because its descriptor has to hold its address.
        const std::uint32_t definition = layOutRecord(mainProcess, image, kMainProcess);
        const std::uint32_t descriptor = image.allocate(kMainProcessDescriptor.size);
        image.putU32(descriptor + fieldOffset(kMainProcessDescriptor, "definition"), definition);
        // The table of the definition marks the statements as held elsewhere; this is where they
        // are laid out, and their address goes into the descriptor.
        image.putU32(descriptor + fieldOffset(kMainProcessDescriptor, "statements"),
                     layOutStatementList(mainProcess.member("statements"), image));
        // The chain alternates between the two records, which is why layOutList is not used here.
        // With two processes, the field points to descriptor 1, descriptor 1 to definition 1, the
        // "next" of definition 1 to descriptor 2, and that one to definition 2.
        image.putU32(previousDefinition ? previousDefinition + fieldOffset(kMainProcess, "next") : fieldAddress, descriptor);
        previousDefinition = definition;
    }
}

// A PF key: the profile writes it as two digits (PIC X(2) QYZAPP-HELP-PF-KEY and each key of
// QYZAPP-BYPASS-PF-KEYS), where a key of three would lose its first digit.
constexpr Domain kPfKey{DomainKind::Range, 0, 99, "PIC X(2) of the application profile"};

// Up to five PF key numbers, one byte each; unused slots hold 0.
void bypassKeysField(const std::optional<DefinitionValue>& value, ImageBuilder& image, std::uint32_t fieldAddress) {
    if (!value) return;
    const std::vector<DefinitionValue> keys = value->elements();
    // The slots are bytes 35 to 39 of the body; a sixth key would fall on byte 40, where
    // workStorName begins.
    if (keys.size() > kBypassKeys) value->expected("at most five bypass keys");
    for (std::size_t slot = 0; slot < keys.size(); ++slot) {
        const std::uint32_t key = keys[slot].number(255);
        // The byte limit alone is too wide: 100 fits in a byte but not in the profile's two
        // digits.
        checkNumberDomain(kPfKey, keys[slot], key);
        image.putU8(fieldAddress + static_cast<std::uint32_t>(slot), static_cast<std::uint8_t>(key));
    }
}

// Offsets in the second table count from the start of the body, not of the head. The inline names
// lie end to end, as workStorName at 40 with 19 bytes reaches mapGroupName at 59, so widening one
// means moving all that follow and raising the size of 98.
const MemberLayout kApplicationMember{"application member",
    {"application member", 20, memberHeadFields({{"goToFlow", 16, FieldKind::Flag}})},
    {"application member", 98, {
        {"prolog", 0, FieldKind::LengthAndText},
        {"tableOptions", 12, FieldKind::Custom, nullptr, tableOptionsField},
        {"callParameters", 20, FieldKind::Custom, nullptr, callParametersField},
        {"mainProcesses", 24, FieldKind::Custom, nullptr, mainProcessesField},
        {"additionalMembers", 28, FieldKind::Custom, nullptr, additionalMembersField},
        {"appType", 32, FieldKind::ByteEnumeration, appTypeNames},
        {"helpKey", 33, FieldKind::Byte, kPfKey},
        {"bypassKeys", 35, FieldKind::Custom, nullptr, bypassKeysField, 0, kBypassKeys},
        {"workStorName", 40, FieldKind::InlineText, nullptr, nullptr, 0, 19},
        {"mapGroupName", 59, FieldKind::InlineText, kMapGroupName, nullptr, 0, 7},
        {"helpGroupName", 66, FieldKind::InlineText, kMapGroupName, nullptr, 0, 7},
        {"firstMapName", 73, FieldKind::InlineText, nullptr, nullptr, 0, 9},
        {"msgTablePrefix", 82, FieldKind::InlineText, nullptr, nullptr, 0, 5},
        {"psbName", 87, FieldKind::InlineText, kPsbName, nullptr, 0, 9},
        {"execMode", 96, FieldKind::Byte, range(0, 3)},
        {"pfEquate", 97, FieldKind::Bit, nullptr, nullptr, 0, 0, kPfEquate},
    }}};
}  // namespace

std::uint32_t layOutApplicationMember(const DefinitionValue& application, ImageBuilder& image) {
    return layOutMember(application, image, kApplicationMember);
}

// These references are to constants that last as long as the program, so callers can keep them
// without copying.
const MemberLayout& applicationMemberLayout() { return kApplicationMember; }
const RecordLayout& tableOptionLayout() { return kTableOption; }
const RecordLayout& callParameterLayout() { return kCallParameter; }
const RecordLayout& additionalMemberLayout() { return kAdditionalMember; }
const RecordLayout& mainProcessLayout() { return kMainProcess; }
const RecordLayout& mainProcessDescriptorLayout() { return kMainProcessDescriptor; }
