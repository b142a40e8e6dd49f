// The comment block that introduces every record a generated program declares: the record's
// name always, and from the DATA comment level on what a reader of the data division wants to
// know about it without opening its definition.
#include "model/records.h"
#include "services/code_generator.h"
#include "services/enum_texts.h"
#include "services/module.h"
#include "services/option_enums.h"
#include "services/task_set.h"

namespace {
Module module("ZQNRCPRO", "A1");

constexpr unsigned long kRecordComment = 386;
constexpr unsigned long kRecordTypeComment = 387;
constexpr unsigned long kKeyItemComment = 388;
}  // namespace

void Gex_Record::genProlog() const {
    gen.CommentSeparator(module, __LINE__);
    gen.Comment(module, __LINE__, kRecordComment) << gexName();
    gen.endLine();
    if (taskSet.commentLvl >= CommentDATA) {
        gen.Comment(module, __LINE__, kRecordTypeComment) << ::enumToString(recordType);
        gen.endLine();
        if (!keyItemName.empty()) {
            gen.Comment(module, __LINE__, kKeyItemComment) << keyItemName;
            gen.endLine();
        }
        myMod.genComment();
        prolog.genComment();
    }
    gen.CommentSeparator(module, __LINE__);
}
