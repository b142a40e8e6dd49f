// Literals of 4GL statements and SQL clauses as symbols: numeric literals referenced by their
// text, single-byte string literals by their text between quotation marks, double-byte and
// mixed string literals by the data name (QYZDBC-n, QYZMIX-n) under which the program defines
// them. Literals are made only through the create functions and live until the end of the run.
#pragma once

#include <cstdint>

#include "model/base.h"
#include "platform/astring.h"
#include "services/sequence.h"

// A literal's 4GL name and COBOL name are both its generated name (QYZNUM-1, ...).
class Gex_Literal : public Gex_LiteralBase {
public:
    AString text;  // the literal's text

    static sequence list_pAll;  // every literal, in creation order

    // The run's tear-down: deletes every literal and empties all literal lists.
    static void deleteAll();

protected:
    Gex_Literal(const AString& generatedName, const AString& literalText);

private:
    ListEntry<Gex_Literal> literalEntry_;
};

class Gex_LitNumeric : public Gex_Literal {
public:
    // The numeric literal with exactly this text, made on first use.
    static Gex_LitNumeric* create(const AString& text);

    Enum_Symbol symbolType() const override { return SymLitNumeric; }
    Enum_DataType dataType() const override { return TypeNUM; }
    std::uint32_t bytes() const override { return bytes_; }
    // The characters after the first ".".
    std::uint32_t decimals() const override;
    // Every digit, before and after the point: the text less its sign and point.
    std::uint32_t digits(ABoolean sqlForm = false) const override;
    const AString& genFullName() const override { return text; }
    AString buildGenFullName() const override { return text; }

    std::uint32_t bytes_ = 0;
    ABoolean isCallArgument = false;

    static sequence list_pAll;
    static std::uint32_t lit_num_num;

private:
    Gex_LitNumeric(const AString& generatedName, const AString& literalText);

    ListEntry<Gex_LitNumeric> literalEntry_;
};

class Gex_LitString : public Gex_Literal {
public:
    std::uint32_t bytes() const override { return length; }

    // Bytes of the text, a doubled quotation mark outside double-byte runs counted once,
    // shift-out and shift-in counted only when `countShiftBytes` is set.
    static std::uint32_t stringLength(const AString& text, ABoolean countShiftBytes);

    std::uint32_t length;

    static sequence list_pAll;  // every string literal

protected:
    Gex_LitString(const AString& generatedName, const AString& literalText, ABoolean countShiftBytes);

private:
    ListEntry<Gex_LitString> literalEntry_;
};

class Gex_LitStringSBCS : public Gex_LitString {
public:
    // `text`: the literal without its enclosing quotation marks, doubled quotation marks kept.
    static Gex_LitStringSBCS* create(const AString& text);

    Enum_Symbol symbolType() const override { return SymLitSbcs; }
    Enum_DataType dataType() const override { return TypeCHA; }
    // The text between quotation marks.
    AString buildGenFullName() const override;
    // The literal's length as a number.
    AString genLengthOf(const Gex_Symbol* subscript) const override;

    mutable std::uint32_t lengthOfCache = 0;
    // Passed to a called program.
    ABoolean isCallArgument = false;
    // Passed by reference to a call: the program declares a data item for it.
    ABoolean needsDataItem = false;

    static sequence list_pAll;
    static std::uint32_t lit_sbcs_num;

private:
    Gex_LitStringSBCS(const AString& generatedName, const AString& literalText);

    ListEntry<Gex_LitStringSBCS> literalEntry_;
};

class Gex_LitStringDBCS : public Gex_LitString {
public:
    // `text`: the double-byte characters without shift bytes.
    static Gex_LitStringDBCS* create(const AString& text);

    Enum_Symbol symbolType() const override { return SymLitDbcs; }
    Enum_DataType dataType() const override { return TypeDBCS; }

    static sequence list_pAll;
    static std::uint32_t lit_dbcs_num;

private:
    Gex_LitStringDBCS(const AString& generatedName, const AString& literalText);

    ListEntry<Gex_LitStringDBCS> literalEntry_;
};

class Gex_LitStringMixed : public Gex_LitString {
public:
    // `countShiftBytes`: the shift-out and shift-in bytes count in the length.
    static Gex_LitStringMixed* create(const AString& text, const ABoolean countShiftBytes);

    Enum_Symbol symbolType() const override { return SymLitMixed; }
    Enum_DataType dataType() const override { return TypeMIX; }

    static sequence list_pAll;
    static std::uint32_t lit_mix_num;

private:
    Gex_LitStringMixed(const AString& generatedName, const AString& literalText, ABoolean countShiftBytes);

    ListEntry<Gex_LitStringMixed> literalEntry_;
};
