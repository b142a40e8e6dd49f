// The functions of the Control record that programs may call, each with the descriptors of its
// parameters in order. CALL statements of a function consult them for the linkage of the call
// and for the descriptions of their operands.
#pragma once

#include <cstdint>

#include "platform/astring.h"
#include "services/sequence.h"

// The two descriptor bytes of one parameter; a first byte other than 0 asks for an operand
// description of the argument passed there.
class Parameter_Descriptor : public seqnode {
public:
    Parameter_Descriptor(unsigned char first, unsigned char second) : firstByte(first), secondByte(second) {}

    unsigned char firstByte;
    unsigned char secondByte;
};

class Function_Node {
public:
    // From the function entry at that address of the caller image, with one descriptor per
    // parameter entry; appended to list_pAll.
    explicit Function_Node(std::uint32_t entryAddress);
    Function_Node(const Function_Node&) = delete;
    Function_Node& operator=(const Function_Node&) = delete;

    static void buildAll(std::uint32_t firstEntry);
    // The first function of that name; null when there is none.
    static Function_Node* find(const AString& name);
    static void deleteAll();

    const AString& name() const { return name_; }
    // How the return code comes back: 1 RETURN-CODE, 2 a RETURNING phrase, 3 an extra first
    // parameter passed by reference.
    unsigned char returnCodeForm() const { return returnCodeForm_; }
    // The entry's second text and second byte, kept unchanged.
    const AString& extraText() const { return extraText_; }
    unsigned char extraByte() const { return extraByte_; }
    // The parameter descriptors in order; the nodes are Parameter_Descriptors.
    const sequence& parameterDescriptors() const { return parameters_; }
    // The descriptor at a 1-based position; null outside 1 to the number of parameters.
    Parameter_Descriptor* parameterDescriptor(int position) const;

    static sequence list_pAll;

private:
    void dump() const;

    AString name_;
    unsigned char returnCodeForm_;
    AString extraText_;
    unsigned char extraByte_;
    OwnedNodes parameters_;
    ListEntry<Function_Node> functionEntry_;
};
