#include "model/comments.h"

#include <algorithm>

#include "model/base.h"
#include "services/code_generator.h"
#include "services/environment.h"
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

constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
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
    const unsigned n = text.length();
    unsigned lineStart = 1;
    for (;;) {
        unsigned p = lineStart;
        unsigned end = n + 1;  // the position after the text
        while (p <= n && text[p] != kCarriageReturn) {
            if (!env.isDBCSChar(static_cast<unsigned char>(text[p]))) {
                ++p;
            } else if (p == n) {
                end = p;  // a lead byte without its second byte ends the text
                break;
            } else {
                p += 2;
            }
        }
        const unsigned stop = std::min(p, end);
        addString(lines, text.plainSubString(lineStart, stop - lineStart));
        if (stop > n || stop == end) break;
        p = stop + 1;  // over the CR
        if (p <= n && text[p] == kLineFeed) ++p;
        if (p > n) break;
        lineStart = p;
    }
}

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
    default:
        break;
    }
    for (const seqnode* node : nodes(lines)) {
        gen.Comment(module, kPrologTextLine, " %1") << static_cast<const StringNode*>(node)->value;
        gen.endLine();
    }
}
