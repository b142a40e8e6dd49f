// The file information block (FIB) of each dynamically allocated file. The layout is shared
// with the run-time services that fill it, so its fields and their order are fixed; the items
// carry no VALUE clauses.
#include "appfiles/file_information_blocks.h"

#include "driver/task_set.h"
#include "driver/tasks.h"
#include "model/files.h"
#include "services/code_generator.h"
#include "services/module.h"
#include "services/sequence.h"

namespace {
Module module("ZQNRCFIB", "A0");

constexpr const char* kColumn8 = "\t\a.";
constexpr const char* kColumn12 = "\t\v.";
constexpr const char* kColumn14 = "\t\r.";

constexpr unsigned long kFibComment = 362;

// One line of the block: its column, the text before and after the file's name (no name when
// `after` is null) and the value part at the PICTURE tab stop of the same line; then, when
// given, a value line of its own starting at the tab stop, which with `binary` ends with the
// target's binary usage word and a period.
struct FibRow {
    const char* column;
    const char* before;
    const char* after;
    const char* value;
    const char* nextLine;
    bool binary;
};

constexpr FibRow kFibRows[] = {
    {kColumn8, "01  QYZFILEI-", "-CONTROL SYNC.", nullptr, nullptr, false},
    {kColumn12, "03  QYZFIB-ID", nullptr, "PIC X(8).", nullptr, false},
    {kColumn12, "03  QYZFILEI-", "-PROGRAM ", "PIC X(8).", nullptr, false},
    {kColumn12, "03  QYZFILEI-", "-OPEN-STATUS ", "PIC X(2).", nullptr, false},
    {kColumn14, "88  QYZFILEI-", "-OPEN ", "VALUES ARE", "\"I\" \"IO\" \"O\" \"EX\".", false},
    {kColumn14, "88  QYZFILEI-", "-INPUT ", "VALUE \"I\".", nullptr, false},
    {kColumn14, "88  QYZFILEI-", "-I-O   ", "VALUE \"IO\".", nullptr, false},
    {kColumn14, "88  QYZFILEI-", "-OUTPUT ", "VALUE \"O\".", nullptr, false},
    {kColumn14, "88  QYZFILEI-", "-EXTEND ", "VALUE \"EX\".", nullptr, false},
    {kColumn14, "88  QYZFILEI-", "-CLOSED ", "VALUE \"C\".", nullptr, false},
    {kColumn12, "03  QYZFILEI-", "-OPEN-ID", nullptr, "PIC S9(9) ", true},
    {kColumn12, "03  QYZFILEI-", "-XCB-PTR", nullptr, "USAGE IS POINTER.", false},
    {kColumn12, "03  QYZFILEI-", "-FIB-PTR", nullptr, "USAGE IS POINTER.", false},
    {kColumn12, "03  FILLER", nullptr, "PIC X(10).", nullptr, false},
};
}  // namespace

void genFIB(const Gex_File& file) {
    const AString& f = file.genName();
    gen.CommentSeparator(module, __LINE__);
    gen.Comment(module, __LINE__, kFibComment) << f;
    gen.endLine();
    gen.CommentSeparator(module, __LINE__);
    for (const FibRow& row : kFibRows) {
        gen.Code(module, __LINE__) << row.column << row.before;
        if (row.after != nullptr) gen << f << row.after;
        if (row.value != nullptr) gen << tabPIC << row.value;
        gen.endLine();
        if (row.nextLine == nullptr) continue;
        gen.Code(module, __LINE__) << tabPIC << row.nextLine;
        if (row.binary) gen << taskSet.strComp << ".";
        gen.endLine();
    }
}

void Task_GenAppl::genAllFIBs() const {
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll))
        if (file->isTypeDynAlloc()) genFIB(*file);
}
