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

enum class Usage : unsigned char {
    None,    // the clause as given
    Binary,  // the clause, the target's binary usage word and a period
};

// One line of the block: its column, the text before and after the file's name (no name when
// `after` is null), and the value part at the PICTURE tab stop of the same line or, with
// `ownLine`, on a line of its own starting at the tab stop.
struct FibRow {
    const char* column;
    const char* before;
    const char* after;
    const char* value;
    bool ownLine;
    Usage usage;
};

constexpr FibRow kFibRows[] = {
    {kColumn8, "01  QYZFILEI-", "-CONTROL SYNC.", nullptr, false, Usage::None},
    {kColumn12, "03  QYZFIB-ID", nullptr, "PIC X(8).", false, Usage::None},
    {kColumn12, "03  QYZFILEI-", "-PROGRAM ", "PIC X(8).", false, Usage::None},
    {kColumn12, "03  QYZFILEI-", "-OPEN-STATUS ", "PIC X(2).", false, Usage::None},
    {kColumn14, "88  QYZFILEI-", "-OPEN ", "VALUES ARE", false, Usage::None},
    {nullptr, nullptr, nullptr, "\"I\" \"IO\" \"O\" \"EX\".", true, Usage::None},
    {kColumn14, "88  QYZFILEI-", "-INPUT ", "VALUE \"I\".", false, Usage::None},
    {kColumn14, "88  QYZFILEI-", "-I-O   ", "VALUE \"IO\".", false, Usage::None},
    {kColumn14, "88  QYZFILEI-", "-OUTPUT ", "VALUE \"O\".", false, Usage::None},
    {kColumn14, "88  QYZFILEI-", "-EXTEND ", "VALUE \"EX\".", false, Usage::None},
    {kColumn14, "88  QYZFILEI-", "-CLOSED ", "VALUE \"C\".", false, Usage::None},
    {kColumn12, "03  QYZFILEI-", "-OPEN-ID", "PIC S9(9) ", true, Usage::Binary},
    {kColumn12, "03  QYZFILEI-", "-XCB-PTR", "USAGE IS POINTER.", true, Usage::None},
    {kColumn12, "03  QYZFILEI-", "-FIB-PTR", "USAGE IS POINTER.", true, Usage::None},
    {kColumn12, "03  FILLER", nullptr, "PIC X(10).", false, Usage::None},
};

void writeValue(const FibRow& row) {
    gen << tabPIC << row.value;
    if (row.usage == Usage::Binary) gen << taskSet.strComp << ".";
}
}  // namespace

void genFIB(const Gex_File& file) {
    const AString& f = file.genName();
    gen.CommentSeparator(module, __LINE__);
    gen.Comment(module, __LINE__, kFibComment) << f;
    gen.endLine();
    gen.CommentSeparator(module, __LINE__);
    for (const FibRow& row : kFibRows) {
        if (row.column != nullptr) {
            gen.Code(module, __LINE__) << row.column << row.before;
            if (row.after != nullptr) gen << f << row.after;
            if (row.value != nullptr && !row.ownLine) writeValue(row);
            gen.endLine();
        }
        if (row.value != nullptr && row.ownLine) {
            gen.Code(module, __LINE__);
            writeValue(row);
            gen.endLine();
        }
    }
}

void Task_GenAppl::genAllFIBs() const {
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll))
        if (file->isTypeDynAlloc()) genFIB(*file);
}
