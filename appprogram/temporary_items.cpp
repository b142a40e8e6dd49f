// The working storage of temporaries, literals and operand descriptors: up to seven level-01
// groups, each written only when it has an entry and each opened by the same eye-catcher.
#include "appprogram/temporary_items.h"

#include <cstdint>

#include "driver/operand_descriptions.h"
#include "driver/tasks.h"
#include "model/literals.h"
#include "model/temporaries.h"
#include "services/code_generator.h"
#include "services/enums.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/sosi.h"
#include "services/target_profile.h"
#include "services/task_set.h"

namespace {
Module module("ZQNPSTMP", "I0");

constexpr char kQuote = '"';
// A single-byte piece of a literal fills columns 15 to 70 of its VALUE line.
constexpr unsigned kMostSingleBytes = 56;
// Double-byte characters per DISPLAY-1 piece; the midrange target holds no shift bytes in it.
constexpr unsigned kMostDoubleBytes = 26;
constexpr unsigned kMostDoubleBytesRxmds = 27;

// The head of one group: separators (with a comment between them when it has a number), the
// level-01 line, the eye-catcher.
struct GroupHead {
    bool separators;
    unsigned long comment;  // 0: none
    const char* name;
};
constexpr GroupHead kTemporaries{true, 359, "QYZTMP-ITEMS."};
constexpr GroupHead kNumericTemporaries{false, 0, "QYZTMP-NUM-ITEMS."};
constexpr GroupHead kSingleByteLiterals{true, 454, "QYZSBCS-ITEMS."};
constexpr GroupHead kDoubleByteLiterals{true, 360, "QYZDBCS-ITEMS."};
constexpr GroupHead kMixedLiterals{true, 361, "QYZMIX-ITEMS."};
constexpr GroupHead kNumericLiterals{true, 0, "QYZNUMERIC-LITERAL-ITEMS."};
constexpr GroupHead kDescriptors{true, 0, "QYZPARAM-DESCRIPTOR-ITEMS."};

void genGroupHead(const GroupHead& head) {
    if (head.separators && head.comment != 0) {
        sectionHead(module, __LINE__, head.comment);
    } else if (head.separators) {
        gen.CommentSeparator(module, __LINE__);
        gen.CommentSeparator(module, __LINE__);
    }
    // Blanks before the PICTURE tab stop on the line that holds only the VALUE clause.
    writeRows(module,
              {{col(8), "01  {group}"}, {col(12), "05  FILLER", "PIC X(8)"}, {col(10), "", "VALUE \"UXRASGWM\"."}},
              {{"group", head.name}});
}

// Writes a group's head just before its first entry, so that a group without entries leaves
// nothing.
class Group {
public:
    explicit Group(const GroupHead& head) : head_(head) {}
    void entry() {
        if (opened_) return;
        genGroupHead(head_);
        opened_ = true;
    }

private:
    const GroupHead& head_;
    bool opened_ = false;
};

// "9(i)" for the integer digits, "V9(d)" for the decimals, each only when there are some.
AString temporaryPicture(std::uint32_t digits, std::uint32_t decimals) {
    AString picture;
    if (digits > 0) picture += AString("9(") + AString(digits) + ")";
    if (decimals > 0) picture += AString("V9(") + AString(decimals) + ")";
    return picture;
}

void genTemporary(const AString& name, std::uint32_t digits, std::uint32_t decimals, const char* usage) {
    gen.Code(module, __LINE__) << col(12) << "05  " << name << " " << tabPIC << "PIC S"
                               << temporaryPicture(digits, decimals) << usage;
    gen.endLine();
}

void genDataName(const AString& name) {
    gen.Code(module, __LINE__) << col(12) << "05  " << name << ".";
    gen.endLine();
}

void genRedefinitionName(const AString& name) {
    gen.Code(module, __LINE__) << col(12) << "05  " << name << "-HOST REDEFINES " << name;
    gen.endLine();
}

void genClauseLine(const AString& clause) {
    gen.Code(module, __LINE__) << col(10) << tabPIC << clause;
    gen.endLine();
}

// The value in hexadecimal digits, zero-filled on the left to `width` digits; on DKWTXMR low-
// order byte first, as the run-time of that target reads it.
AString descriptorValue(std::uint32_t value, unsigned width) {
    static const char kDigits[] = "0123456789ABCDEF";
    AString digits;
    for (unsigned n = 0; n < width; ++n) {
        digits = AString(kDigits[value & 0xF]) + digits;
        value >>= 4;
    }
    return runTarget().littleEndian ? reverseBytePairs(digits) : digits;
}

// The type code the run-time expects: the data type plus one, 0 for any other type.
std::uint32_t descriptorTypeCode(Enum_DataType type) {
    return type <= TypePACF ? static_cast<std::uint32_t>(type) + 1 : 0;
}

void genDescriptorFiller(const char* picture, const AString& digits) {
    gen.Code(module, __LINE__) << col(14) << "10  FILLER" << tabPIC << "PIC " << picture << " VALUE X" << kQuote
                               << digits << kQuote << ".";
    gen.endLine();
}

void genDescriptor(const Operand_Description& description) {
    genDataName(description.name());
    genDescriptorFiller("X(4)", descriptorValue(description.length(), 8));
    genDescriptorFiller("X(2)", descriptorValue(descriptorTypeCode(description.dataType()), 4));
    genDescriptorFiller("X(2)", descriptorValue(description.decimals(), 4));
    // Every descriptor describes one occurrence of its operand.
    genDescriptorFiller("X(2)", descriptorValue(1, 4));
}

void genShiftFiller(const char* hex) {
    gen.Code(module, __LINE__) << col(14) << "10  FILLER " << tabPIC << "PIC X(1) VALUE X" << kQuote << hex
                               << kQuote << ".";
    gen.endLine();
}

// A single-byte piece starting at `start`: up to the next shift-out or the end, at most 56
// characters. Its picture length counts a doubled quotation mark once. The cut never separates
// the two marks of a doubled one: the pair moves to the next piece whole. Returns the position
// after the piece.
unsigned genSingleBytePiece(const AString& text, unsigned start) {
    const unsigned n = text.length();
    unsigned end = start;  // one past the piece's last character
    std::uint32_t length = 0;
    bool pairOpen = false;
    while (end <= n && text[end] != kShiftOut && end - start < kMostSingleBytes) {
        if (text[end] == kQuote) {
            pairOpen = !pairOpen;
            if (pairOpen) ++length;
        } else {
            ++length;
        }
        ++end;
    }
    const bool cutInsidePair = pairOpen && end - start == kMostSingleBytes && end <= n && text[end] == kQuote;
    if (cutInsidePair) {
        --end;
        --length;
    }
    const AString piece = text.plainSubString(start, end - start);
    gen.Code(module, __LINE__) << col(14) << "10  FILLER " << tabPIC << "PIC X(" << AString(length) << ") VALUE";
    gen.endLine();
    gen.Code(module, __LINE__) << col(14) << quotedLiteral(literalContent(piece, kQuote), kQuote) << ".";
    gen.endLine();
    return end;
}

void genDisplay1Piece(const AString& characters, std::uint32_t count, bool withShiftBytes) {
    const AString piece = withShiftBytes ? AString(kShiftOut) + characters + kShiftIn : characters;
    gen.Code(module, __LINE__) << col(14) << "10  FILLER " << tabPIC << "PIC G(" << AString(count) << ") VALUE";
    gen.endLine();
    gen.Code(module, __LINE__) << col(14) << "G" << kQuote << piece << kQuote << " " << tabPIC
                               << "USAGE DISPLAY-1.";
    gen.endLine();
}

// A double-byte run starting at its shift-out byte: DISPLAY-1 pieces of at most 26 characters
// (27 on RXMDS), and for a mixed literal its shift bytes as one-byte fillers around them.
// Returns the position after the shift-in byte that closes the run.
unsigned genDoubleByteRun(const AString& text, unsigned shiftOut, ABoolean noShiftFillers) {
    const Enum_System target = taskSet.targetSystem();
    const bool rxmds = target == SysRXMDS;
    const bool shiftFillers = !noShiftFillers && target != SysDKWTXMR;
    const unsigned most = rxmds ? kMostDoubleBytesRxmds : kMostDoubleBytes;
    const unsigned n = text.length();

    if (shiftFillers) genShiftFiller("0E");
    unsigned p = shiftOut + 1;
    AString characters;
    std::uint32_t count = 0;
    while (p <= n && text[p] != kShiftIn) {
        // A two-byte character; a text cut short keeps its last byte as it is.
        const unsigned width = p < n ? 2 : 1;
        characters += text.plainSubString(p, width);
        ++count;
        p += width;
        if (count == most) {
            genDisplay1Piece(characters, count, !rxmds);
            characters = AString();
            count = 0;
        }
    }
    if (count > 0) genDisplay1Piece(characters, count, !rxmds);
    if (shiftFillers) genShiftFiller("0F");
    return p <= n ? p + 1 : p;
}
}  // namespace

AString reverseBytePairs(const AString& hex) {
    AString reversed;
    for (unsigned end = hex.length(); end >= 2; end -= 2) reversed += hex.plainSubString(end - 1, 2);
    return reversed;
}

void genLiteralFillers(const AString& text, ABoolean noShiftFillers) {
    unsigned p = 1;
    while (p <= text.length()) {
        if (text[p] == kShiftOut)
            p = genDoubleByteRun(text, p, noShiftFillers);
        else
            p = genSingleBytePiece(text, p);
    }
}

void Task_GenAppl::genTemporaryItems() const {
    Group temporaries(kTemporaries);
    for (const Gex_TempVars* temporary : objects<Gex_TempVars>(Gex_TempVars::list_pAll)) {
        temporaries.entry();
        genTemporary(temporary->genName(), temporary->size, temporary->decimals(), " COMP.");
    }
    for (const Gex_TempResultVars* temporary : objects<Gex_TempResultVars>(Gex_TempResultVars::list_pAll)) {
        temporaries.entry();
        genTemporary(temporary->genName(), temporary->limitedSize, temporary->decimals(), " COMP.");
    }

    Group numericTemporaries(kNumericTemporaries);
    for (const Gex_TempNumVars* temporary : objects<Gex_TempNumVars>(Gex_TempNumVars::list_pAll)) {
        numericTemporaries.entry();
        genTemporary(temporary->genName(), temporary->size, temporary->decimals(), ".");
    }

    // A single-byte literal needs storage only when a call passes it by reference.
    Group singleByte(kSingleByteLiterals);
    for (const Gex_LitStringSBCS* literal : objects<Gex_LitStringSBCS>(Gex_LitStringSBCS::list_pAll)) {
        if (!literal->needsDataItem) continue;
        singleByte.entry();
        genDataName(literal->genName());
        genLiteralFillers(literal->text, true);
    }

    Group doubleByte(kDoubleByteLiterals);
    for (const Gex_LitStringDBCS* literal : objects<Gex_LitStringDBCS>(Gex_LitStringDBCS::list_pAll)) {
        doubleByte.entry();
        genDataName(literal->genName());
        genLiteralFillers(literal->text, true);
        genRedefinitionName(literal->genName());
        genClauseLine(AString("PIC G(") + AString(literal->bytes() / 2) + ")");
        genClauseLine("USAGE DISPLAY-1.");
    }

    Group mixed(kMixedLiterals);
    for (const Gex_LitStringMixed* literal : objects<Gex_LitStringMixed>(Gex_LitStringMixed::list_pAll)) {
        mixed.entry();
        genDataName(literal->genName());
        genLiteralFillers(literal->text, false);
        genRedefinitionName(literal->genName());
        genClauseLine(AString("PIC X(") + AString(literal->bytes()) + ").");
    }

    Group numeric(kNumericLiterals);
    for (const Gex_LitNumeric* literal : objects<Gex_LitNumeric>(Gex_LitNumeric::list_pAll)) {
        if (!literal->isCallArgument) continue;
        numeric.entry();
        gen.Code(module, __LINE__) << col(12) << "05  " << literal->genName() << " " << tabPIC << "PIC S9(9) "
                                   << taskSet.strComp;
        gen.endLine();
        genClauseLine(AString("VALUE ") + literal->text + ".");
    }

    Group descriptors(kDescriptors);
    for (const Operand_Description* description : objects<Operand_Description>(Operand_Description::list_pAll)) {
        descriptors.entry();
        genDescriptor(*description);
    }
}
