/*
 * Lays out the SSA nodes as one linked chain, in which a flag marks a node that continues the SSA
 * before it, and then checks that the first node is not such a continuation.
 */
#include "workbench/reader/ssa_nodes_layout.h"

#include "workbench/reader/record_layout.h"

namespace {
// A qualification that no other follows has the connector 255.
constexpr std::uint32_t kNoConnector = 255;

// The tail at 31 leaves one byte of the 32 for an empty value's ending zero. An absent boolOp is
// stored as 255 rather than 0.
const RecordLayout kSsaNode{"SSA node", 32, {
    {"next", 0, FieldKind::Derived},
    {"continuation", 4, FieldKind::HalfwordFlag},
    {"commandCodes", 6, FieldKind::InlineText, commandCodes(4), nullptr, 0, 5},
    {"segmentName", 11, FieldKind::InlineText, nullptr, nullptr, 0, 9},
    {"relOp", 20, FieldKind::ByteEnumeration, ssaRelOpNames},
    {"boolOp", 21, FieldKind::ByteEnumeration, ssaBoolOpNames, nullptr, kNoConnector},
    {"fieldName", 22, FieldKind::InlineText, nullptr, nullptr, 0, 9},
    {"valueText", 31, FieldKind::TailText},
}};
}  // namespace

std::uint32_t layOutSsaNodes(const std::optional<DefinitionValue>& ssas, ImageBuilder& image) {
    // A result other than 0 proves that the list is present and has an element, which makes the
    // front() below valid.
    const std::uint32_t first = layOutList(ssas, image, kSsaNode);
    // A continuation adds a qualification to the SSA before it: the first node starts an SSA.
    if (first != 0)
        if (const std::optional<DefinitionValue> continuation = ssas->elements().front().member("continuation");
            continuation && continuation->flag() != 0)
            continuation->expected("false in the first SSA node, which starts an SSA (a continuation adds a "
                                   "qualification to the SSA before it)");
    return first;
}

const RecordLayout& ssaNodeLayout() { return kSsaNode; }
