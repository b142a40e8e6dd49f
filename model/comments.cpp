/*
 * Writes comment lines into the generated program through gen: the names of an aliased object, a
 * modification date and time, and a prolog. A prolog takes two steps: the constructor cuts the
 * text into a list of lines, and genComment later walks that list under a heading chosen by kind.
 * Each comment pairs a gen.Comment call, given a fixed line number and a message number or
 * pattern, with a gen.endLine that must follow it.
 */
#include "model/comments.h"

#include <algorithm>

#include "model/base.h"
#include "platform/characters.h"
#include "services/code_generator.h"
#include "services/line_ends.h"
#include "services/module.h"

namespace {
Module module("ZQNGCCMN", "A0");

constexpr unsigned long kAliasComment = 65;
constexpr unsigned long kApplicationPrologHeading = 156;
constexpr unsigned long kRecordPrologHeading = 157;
constexpr unsigned long kTablePrologHeading = 158;
constexpr unsigned long kModificationDate = 262;
constexpr unsigned long kModificationTime = 263;

// The line numbers of the comment lines. Their tags name these numbers and not the source lines
// that write them, so that a reader of a generated program finds the same tag whichever build
// wrote it.
constexpr unsigned long kApplicationPrologSpacerLine = 87;
constexpr unsigned long kApplicationPrologHeadingLine = 89;
constexpr unsigned long kRecordPrologHeadingLine = 94;
constexpr unsigned long kTablePrologHeadingLine = 99;
constexpr unsigned long kPrologTextLine = 106;
constexpr unsigned long kModificationDateLine = 128;
constexpr unsigned long kModificationTimeLine = 130;
constexpr unsigned long kAliasCommentLine = 154;
}  // namespace

void Gex_AliasableObject::genAliasComment() const {
    if (!wasAliased_) return;
    gen.Comment(module, kAliasCommentLine, kAliasComment) << name() << genName_;
    gen.endLine();
}

void ModDateTime::genComment() const {
    gen.Comment(module, kModificationDateLine, kModificationDate) << date;
    gen.endLine();
    gen.Comment(module, kModificationTimeLine, kModificationTime) << time;
    gen.endLine();
}

Prolog::Prolog(const AString& text, unsigned char prologKind) : kind(prologKind) {
    const std::string& bytes = text.str();
    const auto size = static_cast<std::uint32_t>(bytes.size());
    std::uint32_t lineStart = 0;
    for (;;) {
        std::uint32_t p = lineStart;
        bool cutOff = false;  // a lead byte without its second byte ends the text
        while (p < size && lineEndAt(bytes.data(), size, p) == 0) {
            if (platform::isCutOffPair(bytes, p)) {
                cutOff = true;
                break;
            }
            // A line end is never a second byte: the lead byte before it stands alone.
            const std::size_t length = platform::characterLength(bytes, p);
            // Stepping over both bytes here would jump past the line end and join two lines, so p
            // moves by 1 and the loop stops on it.
            p += length == 2 && lineEndAt(bytes.data(), size, p + 1) != 0 ? 1 : static_cast<std::uint32_t>(length);
        }
        // Added before the end test, so even an empty text yields a line. After a cut-off pair, p
        // is still at the lead byte, which is left out.
        addString(lines, AString(bytes.substr(lineStart, p - lineStart)));
        const std::uint32_t end = lineEndAt(bytes.data(), size, p);
        // With "A", CR, LF (size 3), p is 1 and end is 2, so 1 + 2 reaches the size and no empty
        // line follows.
        if (cutOff || end == 0 || p + end >= size) break;
        lineStart = p + end;
    }
}

// The list owns its string nodes; a copied Prolog would delete them twice.
Prolog::~Prolog() { deleteStrings(lines); }

void Prolog::genComment() const {
    if (lines.count == 0) return;
    switch (kind) {
    case kApplication:
        gen.Comment(module, kApplicationPrologSpacerLine, "");
        gen.endLine();
        gen.Comment(module, kApplicationPrologHeadingLine, kApplicationPrologHeading);
        gen.endLine();
        break;
    case kRecord:
        gen.Comment(module, kRecordPrologHeadingLine, kRecordPrologHeading);
        gen.endLine();
        break;
    case kTable:
        gen.Comment(module, kTablePrologHeadingLine, kTablePrologHeading);
        gen.endLine();
        break;
    // Any other kind gets its text lines without a heading.
    default:
        break;
    }
    for (const seqnode* node : nodes(lines)) {
        gen.Comment(module, kPrologTextLine, " %1") << static_cast<const StringNode*>(node)->value;
        gen.endLine();
    }
}
