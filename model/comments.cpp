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

constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
}  // namespace

void Gex_AliasableObject::genAliasComment() const {
    if (!wasAliased_) return;
    gen.Comment(module, __LINE__, kAliasComment) << name() << genName_;
    gen.endLine();
}

void ModDateTime::genComment() const {
    gen.Comment(module, __LINE__, kModificationDate) << date;
    gen.endLine();
    gen.Comment(module, __LINE__, kModificationTime) << time;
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
        gen.Comment(module, __LINE__, "");
        gen.endLine();
        gen.Comment(module, __LINE__, kApplicationPrologHeading);
        gen.endLine();
        break;
    case kRecord:
        gen.Comment(module, __LINE__, kRecordPrologHeading);
        gen.endLine();
        break;
    case kTable:
        gen.Comment(module, __LINE__, kTablePrologHeading);
        gen.endLine();
        break;
    default:
        break;
    }
    for (const seqnode* node : nodes(lines)) {
        gen.Comment(module, __LINE__, " %1") << static_cast<const StringNode*>(node)->value;
        gen.endLine();
    }
}
