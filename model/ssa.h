// Segment search arguments: the segments, command codes and qualifications by which a process
// names its path through the hierarchical database. A process builds its SSAs from the SSA
// nodes of its definition and owns them; the analysis binds each SSA to its segment record,
// resolves the qualification values and computes the SSA's length.
#pragma once

#include <cstdint>

#include "model/base.h"
#include "platform/astring.h"
#include "platform/caller_memory.h"
#include "services/sequence.h"

class Gex_Record;

// The relational operator of a qualification; 6 to 11 and 13, 16, 17 repeat 0 to 5.
enum Enum_SSARelOp : unsigned char {
    SsaRelEqual = 0,
    SsaRelNotEqual = 1,
    SsaRelGreater = 2,
    SsaRelLess = 3,
    SsaRelNotLess = 4,
    SsaRelNotGreater = 5,
};

// The operator that joins a qualification to the next: 0 and 2 "and", 1 and 3 "or", any
// other value ends the list.
enum Enum_SSABoolOp : unsigned char { SsaBoolAnd = 0, SsaBoolOr = 1 };

// A qualification's connector when no qualification follows it.
constexpr unsigned char kSsaNoConnector = 255;

// One node of a process's SSA list.
class SsaNodeView : public RecordView {
public:
    // The fixed fields and at least the ending zero of the value text.
    static constexpr std::uint32_t kSize = 32;
    SsaNodeView(const CallerMemory& memory, std::uint32_t address) : RecordView(memory, address, kSize, "SSA node") {}

    std::uint32_t next() const { return u32(0, "next"); }
    // Not zero: the node only adds a qualification to the SSA of the nodes before it.
    std::uint16_t continuation() const { return u16(4, "continuation"); }
    // The texts of the fixed-width fields end at their first zero byte.
    AString commandCodes() const;
    AString segmentName() const;
    Enum_SSARelOp relOp() const { return static_cast<Enum_SSARelOp>(u8(20, "relOp")); }
    Enum_SSABoolOp boolOp() const { return static_cast<Enum_SSABoolOp>(u8(21, "boolOp")); }
    AString fieldName() const;
    // An item name with an optional subscript in parentheses, or a number; empty when the
    // SSA has no qualification.
    AString valueText() const { return inlineText(31, "valueText"); }
};

class Gex_SsaQualification {
public:
    // From an SSA node.
    explicit Gex_SsaQualification(const SsaNodeView& node);
    // From values (the analysis's set-scan qualifications); taken unchanged.
    Gex_SsaQualification(unsigned char connector, Enum_SSARelOp relOp, const AString& fieldName,
                         const AString& valueText);

    // Finds `value` (and `subscript`) for the value text: the name in the second scope, else
    // in the first; a numeric subscript becomes its numeric literal.
    void resolve(const Gex_Symbol* firstScope, const Gex_Symbol* secondScope);
    // The value text is a number (digits, with a sign before them or a decimal point among
    // them), which names no data.
    ABoolean valueIsNumber() const;
    // The bytes the value takes in the SSA: a number, the count of its characters; a name, the
    // bytes of the data it names (0 when it names nothing).
    std::uint32_t valueBytes() const;

    // The connector of a boolean operator: 0 "and", 1 "or", kSsaNoConnector otherwise.
    static unsigned char connectorOf(Enum_SSABoolOp boolOp);

    AString fieldName;
    AString valueText;
    Gex_Symbol* value = nullptr;
    Gex_Symbol* subscript = nullptr;
    unsigned char connector;
    Enum_SSARelOp relOp;
};

class Gex_Ssa {
public:
    // From an SSA node that is not a continuation node; with a value text, the SSA gets its
    // first qualification from the same node.
    explicit Gex_Ssa(const SsaNodeView& node);
    Gex_Ssa(const Gex_Ssa&) = delete;
    Gex_Ssa& operator=(const Gex_Ssa&) = delete;

    // Appends to `ssas` the SSAs of the node list starting at `firstNode` (a process's SSA
    // data). A continuation node with no SSA before it is severe 62 naming the process.
    static void buildAll(sequence& ssas, std::uint32_t firstNode, const AString& processName);
    // Deletes the SSAs of a list with their qualifications and frees the list's nodes.
    static void deleteList(sequence& ssas);

    // Finds and stores the record of the segment (the record named segmentName); a segment
    // without a record is severe 62 naming the process.
    Gex_Record* findSegmentRecord(const AString& processName);
    // Computes, stores and returns the length of the SSA text. A qualification whose value
    // names nothing, or a concatenated-key SSA without a qualification, is severe 62 naming
    // the process.
    std::uint32_t computeLength(const AString& processName);

    ABoolean isConcatKey = false;  // set by the analysis
    ABoolean hasPathCode = false;  // set by the analysis
    AString segmentName;
    AString commandCodes;
    Gex_Record* segmentRecord = nullptr;
    std::uint32_t length = 0;
    OwnedObjects<Gex_SsaQualification> qualifications;  // node order
};

// "&" for and, "|" for or, "X" for any other value.
char enumToChar(Enum_SSABoolOp value);
// The two-character operator text: " =", the not-equal text of the Control task, " >", " <",
// "=>", "=<"; "XX" for the values that have none.
const char* enumToString(Enum_SSARelOp value);
