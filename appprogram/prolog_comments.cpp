// The prolog comment block of an application program: what the program is, where and when it
// was generated, with which options, and the application's own prolog.
#include "driver/tasks.h"
#include "model/application.h"
#include "model/comments.h"
#include "services/code_generator.h"
#include "services/enum_texts.h"
#include "services/generation_options.h"
#include "services/module.h"
#include "services/option_enums.h"
#include "services/program_in_writing.h"
#include "services/task_set.h"

namespace {
Module module("ZQNAPPRO", "A0");

constexpr unsigned long kApplicationComment = 119;
constexpr unsigned long kApplicationTypeComment = 120;
constexpr unsigned long kTargetSystemComment = 123;
constexpr unsigned long kGenerationDateComment = 124;
constexpr unsigned long kGenerationTimeComment = 125;
constexpr unsigned long kOptionsHeadingComment = 126;
// The options block is the same for every kind of application, in column 7.
constexpr unsigned long kOptionsColumn = 7;
// The application's own prolog is written from this comment level on.
constexpr unsigned char kPrologCommentLevel = 2;
}  // namespace

void Task_GenAppl::genPrologComments() {
    gen.CommentSeparator(module, __LINE__);
    gen.Comment(module, __LINE__, kApplicationComment) << applInWriting().name();
    gen.endLine();
    gen.Comment(module, __LINE__, kApplicationTypeComment)
        << enumToString(static_cast<Enum_GenOptFor>(applInWriting().appType()));
    gen.endLine();
    applInWriting().myMod.genComment();
    gen.Comment(module, __LINE__, kTargetSystemComment) << enumToString(taskSet.targetSystem());
    gen.endLine();
    gen.Comment(module, __LINE__, kGenerationDateComment) << taskSet.genDate;
    gen.endLine();
    gen.Comment(module, __LINE__, kGenerationTimeComment) << taskSet.genTime;
    gen.endLine();
    gen.Comment(module, __LINE__, kOptionsHeadingComment);
    gen.endLine();
    taskSet.genOptions(GenOptMAIN, kOptionsColumn, traceBits());
    if (taskSet.commentLvl >= kPrologCommentLevel) applInWriting().prolog.genComment();
    gen.CommentSeparator(module, __LINE__);
}
