// The prolog comment block of a table program: the table's options, when it was changed and
// generated, the generation options and the table's own prolog.
#include "model/table.h"
#include "services/code_generator.h"
#include "services/enum_texts.h"
#include "services/generation_options.h"
#include "services/module.h"
#include "services/option_enums.h"
#include "services/task_set.h"
#include "tables/table_writers.h"

namespace {
Module module("ZQNTBPRO", "A1");

constexpr unsigned long kTableNameComment = 432;
constexpr unsigned long kResidentComment = 433;
constexpr unsigned long kSharedComment = 434;
constexpr unsigned long kTableTypeComment = 435;
constexpr unsigned long kGenerationDateComment = 124;
constexpr unsigned long kGenerationTimeComment = 125;
constexpr unsigned long kOptionsHeadingComment = 126;
constexpr unsigned long kOptionsColumn = 7;
// A table program makes no SQL request: the SQL traces do not hold for it.
constexpr std::uint32_t kSqlTraces = TraceSQLERR | TraceSQLIO;
}  // namespace

void genTableProlog(const Gex_Table& table) {
    gen.CommentSeparator(module, __LINE__);
    gen.Comment(module, __LINE__, kTableNameComment) << table.name();
    gen.endLine();
    gen.Comment(module, __LINE__, kResidentComment) << BooleanToYN(table.isResident);
    gen.endLine();
    gen.Comment(module, __LINE__, kSharedComment) << (table.isShared ? "SHARED" : "SINGLE");
    gen.endLine();
    gen.Comment(module, __LINE__, kTableTypeComment) << enumToString(table.tableType);
    gen.endLine();
    table.myMod.genComment();
    gen.Comment(module, __LINE__, kGenerationDateComment) << taskSet.genDate;
    gen.endLine();
    gen.Comment(module, __LINE__, kGenerationTimeComment) << taskSet.genTime;
    gen.endLine();
    gen.Comment(module, __LINE__, kOptionsHeadingComment);
    gen.endLine();
    taskSet.genOptions(GenOptMAINBATCH, kOptionsColumn, taskSet.qyzTrace & ~kSqlTraces);
    table.prolog.genComment();
    gen.CommentSeparator(module, __LINE__);
}
