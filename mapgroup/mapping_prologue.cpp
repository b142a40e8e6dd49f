// The prologue of a mapping program: the group it serves, when the group was changed and the
// program generated, the generation options, and the print maps it prints.
#include "driver/tasks.h"
#include "model/map_group.h"
#include "model/maps.h"
#include "services/code_generator.h"
#include "services/enum_texts.h"
#include "services/generation_options.h"
#include "services/module.h"
#include "services/option_enums.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/task_set.h"

namespace {
Module module("ZQNMPPRO", "A0");

constexpr unsigned long kMapGroupComment = 261;
constexpr unsigned long kTargetSystemComment = 123;
constexpr unsigned long kGenerationDateComment = 124;
constexpr unsigned long kGenerationTimeComment = 125;
constexpr unsigned long kOptionsHeadingComment = 126;
constexpr unsigned long kPrintMapsHeadingComment = 310;
constexpr unsigned long kPrintMapComment = 311;
constexpr unsigned long kMessageQueueComment = 312;
constexpr unsigned long kOptionsColumn = 7;
// A mapping program makes no SQL request: the SQL traces do not hold for it.
constexpr std::uint32_t kSqlTraces = TraceSQLERR | TraceSQLIO;

void commentLine(unsigned long site, unsigned long number, const AString& insert) {
    gen.Comment(module, site, number) << insert;
    gen.endLine();
}
}  // namespace

void Task_GenMapGroup::genMspPrologue() const {
    const Gex_MapGroup& group = *pMapGroup;
    gen.CommentSeparator(module, __LINE__);
    commentLine(__LINE__, kMapGroupComment, group.name());
    group.myMod.genComment();
    commentLine(__LINE__, kTargetSystemComment, enumToString(taskSet.targetSystem()));
    commentLine(__LINE__, kGenerationDateComment, taskSet.genDate);
    commentLine(__LINE__, kGenerationTimeComment, taskSet.genTime);
    gen.Comment(module, __LINE__, kOptionsHeadingComment);
    gen.endLine();
    taskSet.genOptions(GenOptCALLED, kOptionsColumn, taskSet.qyzTrace & ~kSqlTraces);
    gen.Comment(module, __LINE__, kPrintMapsHeadingComment);
    gen.endLine();
    for (const Gex_Map* map : objects<Gex_Map>(group.maps))
        if (map->isPrintMap) commentLine(__LINE__, kPrintMapComment, map->name());
    if (runTarget().qdb) {
        gen.CommentSeparator(module, __LINE__);
        gen.Comment(module, __LINE__, kMessageQueueComment);
        gen.endLine();
    }
    gen.CommentSeparator(module, __LINE__);
}
