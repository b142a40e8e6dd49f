// The record QYZWORDS of an application program: the storage of the 4GL's QYZ words that the
// statements, the fixed sections and the run-time services read and set. Its identifier, the
// order of its items, their pictures and the length value are a format shared with the run-time,
// so the record is written as a fixed table; only a few values depend on the target, the options
// and the application.
#include "driver/task_set.h"
#include "driver/tasks.h"
#include "model/application.h"
#include "model/quoted_text.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/enum_texts.h"
#include "services/module.h"

namespace {
Module module("ZQNAPEZW", "H0");

// Where a line's text starts: levels 01, 05, 10, 15 and 20 in columns 8, 12, 14, 16 and 18,
// the condition names of QYZSYS in column 15, the continuation of an OCCURS in column 25 and
// that of a VALUES list in column 47. The blank runs before the VALUE clauses of QYZCNVCM,
// QYZSEGM and QYZSYS belong to the record's layout.
constexpr const char* kCol8 = "\t\a.";
constexpr const char* kCol12 = "\t\v.";
constexpr const char* kCol14 = "\t\r.";
constexpr const char* kCol15 = "\t\x0e.";
constexpr const char* kCol16 = "\t\x0f.";
constexpr const char* kCol18 = "\t\x11.";
constexpr const char* kCol25 = "\t\x18.";
constexpr const char* kCol47 = "\t\x2e.";
constexpr const char* kBlanks8 = "\t\b.";
constexpr const char* kBlanks15 = "\t\x0f.";

// What a line adds to its clause from the run or the application.
enum class Fill : unsigned char {
    None,
    Comp,     // the target's binary usage word
    Commit,   // 1 on QDBVS, else 0, and the period
    Segment,  // 1 for a segmented application, else 0, and the period
    System,   // the run-time system's name as a literal, and the period
};

// One generated line: its start, its text, and the clause that starts at the PICTURE tab stop
// (none for a line without one). `onlyOnTxmr` marks the lines of the transaction monitors.
struct Row {
    const char* column;
    const char* text;
    const char* clause;
    Fill fill;
    bool onlyOnTxmr;
};

// Binary items: the usage word follows.
constexpr const char* kPicS4 = "PIC S9(4) ";
constexpr const char* kPicS9 = "PIC S9(9) ";

// From QYZQYZ-ID to QYZMNO-LOOKED-UP; the record's first line comes before, QYZMNO-NOT-LOOKED-UP
// and the rest after.
constexpr Row kRows[] = {
    {kCol12, "05  QYZQYZ-ID", "PIC X(8)", Fill::None, false},
    {"", "", "VALUE \"UXRRHQYZ\".", Fill::None, false},
    {kCol12, "05  QYZWORDS-LL", kPicS9, Fill::Comp, false},
    {"", "", "VALUE +334.", Fill::None, false},
    {kCol12, "05  QYZWORDS-I.", nullptr, Fill::None, false},
    {kCol14, "10  QYZAID", "PIC X(2)", Fill::None, false},
    {"", "", "VALUE SPACES.", Fill::None, false},
    {kCol16, "88  QYZAID-ENTER", "VALUE \"  \".", Fill::None, false},
    {kCol16, "88  QYZAID-CLEAR", "VALUE \"CL\".", Fill::None, false},
    {kCol16, "88  QYZAID-PAKEY", "VALUE \"P1\" \"P2\" \"P3\".", Fill::None, false},
    {kCol16, "88  QYZAID-PA1", "VALUE \"P1\".", Fill::None, false},
    {kCol16, "88  QYZAID-PA2", "VALUE \"P2\".", Fill::None, false},
    {kCol16, "88  QYZAID-PA3", "VALUE \"P3\".", Fill::None, false},
    {kCol14, "10  QYZAID-BYPASS-SW", "PIC X(1)", Fill::None, false},
    {"", "", "VALUE SPACES.", Fill::None, false},
    {kCol16, "88  QYZAID-BYPASS", "VALUE \"Y\".", Fill::None, false},
    {kCol16, "88  QYZAID-NO-BYPASS", "VALUE \"N\".", Fill::None, false},
    {kCol14, "10  QYZAID-HELP-SW", "PIC X(1)", Fill::None, false},
    {"", "", "VALUE SPACES.", Fill::None, false},
    {kCol16, "88  QYZAID-HELP", "VALUE \"Y\".", Fill::None, false},
    {kCol16, "88  QYZAID-NO-HELP", "VALUE \"N\".", Fill::None, false},
    {kCol14, "10  QYZAPP", "PIC X(8)", Fill::None, false},
    {"", "", "VALUE SPACES.", Fill::None, false},
    {kCol14, "10  QYZCNVCM", "PIC 9(1)", Fill::None, false},
    {kBlanks8, "", "VALUE ", Fill::Commit, false},
    {kCol16, "88  QYZCNVCM-NOCOMMIT", "VALUE 0.", Fill::None, false},
    {kCol16, "88  QYZCNVCM-COMMIT", "VALUE 1.", Fill::None, false},
    // The blank before the tab stop takes the line past column 39, so the PICTURE clause goes
    // to column 40 of a line of its own.
    {kCol14, "10  QYZDLTRM REDEFINES QYZCNVCM ", "PIC 9(1).", Fill::None, false},
    {kCol14, "10  FILLER", "PIC X(5)", Fill::None, false},
    {"", "", "VALUE LOW-VALUES.", Fill::None, false},
    {kCol14, "10  QYZLOC", "PIC X(8)", Fill::None, false},
    {"", "", "VALUE SPACES.", Fill::None, false},
    {kCol14, "10  QYZDLCER", "PIC X(2)", Fill::None, false},
    {"", "", "VALUE \"00\".", Fill::None, false},
    {kCol14, "10  QYZDLCON", "PIC X(2)", Fill::None, false},
    {"", "", "VALUE \"00\".", Fill::None, false},
    {kCol14, "10  FILLER", "PIC 9(7)", Fill::None, false},
    {"", "", "VALUE ZEROES.", Fill::None, false},
    {kCol14, "10  QYZFEC", "PIC 9(1)", Fill::None, false},
    {"", "", "VALUE ZEROES.", Fill::None, false},
    {kCol16, "88  QYZFEC-TERMINATE", "VALUE 0.", Fill::None, false},
    {kCol16, "88  QYZFEC-CONTINUE", "VALUE 1.", Fill::None, false},
    {kCol14, "10  QYZDLERR", "PIC 9(1)", Fill::None, false},
    {"", "", "VALUE ZEROES.", Fill::None, false},
    {kCol16, "88  QYZDLERR-TERMINATE", "VALUE 0.", Fill::None, false},
    {kCol16, "88  QYZDLERR-CONTINUE", "VALUE 1.", Fill::None, false},
    {kCol14, "10  QYZSQISL", "PIC 9(1)", Fill::None, false},
    {"", "", "VALUE ZEROES.", Fill::None, false},
    {kCol14, "10  QYZMNO", kPicS4, Fill::Comp, false},
    {"", "", "VALUE ZEROES.", Fill::None, false},
    {kCol16, "88  QYZMNO-ERROR", "VALUES 1 THRU 9998", Fill::None, false},
    {kCol47, "-9999 THRU -1.", nullptr, Fill::None, false},
    {kCol16, "88  QYZMNO-NO-ERROR", "VALUE 0.", Fill::None, false},
    {kCol16, "88  QYZMNO-RE-CONVERSE", "VALUE 9999.", Fill::None, false},
    {kCol14, "10  QYZMNO-MSG-FILE-SW", "PIC X(1)", Fill::None, false},
    {"", "", "VALUE \"N\".", Fill::None, false},
    {kCol16, "88  QYZMNO-APP-MSG-FILE", "VALUE \"Y\".", Fill::None, false},
    {kCol16, "88  QYZMNO-SYS-MSG-FILE", "VALUE \"N\".", Fill::None, false},
    {kCol14, "10  QYZMSG", "PIC X(78).", Fill::None, false},
    {kCol16, "88  QYZMSG-SPACES", "VALUE SPACES.", Fill::None, false},
    {kCol14, "10  QYZOVER", "PIC 9(1)", Fill::None, false},
    {"", "", "VALUE ZEROES.", Fill::None, false},
    {kCol16, "88  QYZOVER-DEFAULT", "VALUE 0.", Fill::None, false},
    {kCol16, "88  QYZOVER-TERMINATE", "VALUE 1.", Fill::None, false},
    {kCol16, "88  QYZOVER-CONTINUE", "VALUE 2.", Fill::None, false},
    {kCol14, "10  QYZOVERS", "PIC 9(1)", Fill::None, false},
    {"", "", "VALUE ZEROES.", Fill::None, false},
    {kCol14, "10  QYZRCODE", kPicS9, Fill::Comp, false},
    {"", "", "VALUE ZEROES.", Fill::None, false},
    {kCol14, "10  QYZRT2", "PIC X(2)", Fill::None, false},
    {"", "", "VALUE SPACES.", Fill::None, false},
    {kCol14, "10  QYZRT8.", nullptr, Fill::None, false},
    {kCol16, "15  QYZRT8FS.", nullptr, Fill::None, false},
    {kCol18, "20  QYZRT8FH", "PIC 9(1).", Fill::None, false},
    {kCol18, "20  QYZRT8FL", "PIC 9(1).", Fill::None, false},
    {kCol16, "15  QYZRT8VS.", nullptr, Fill::None, false},
    {kCol18, "20  QYZRT8VR", "PIC 9(2).", Fill::None, false},
    {kCol18, "20  QYZRT8VF", "PIC 9(1).", Fill::None, false},
    {kCol18, "20  QYZRT8VB", "PIC 9(3).", Fill::None, false},
    {kCol14, "10  QYZRT8-TXMR REDEFINES QYZRT8.", nullptr, Fill::None, true},
    {kCol16, "15  QYZRT8-RESP", "PIC 9(4).", Fill::None, true},
    {kCol16, "15  QYZRT8-RESP2", "PIC 9(4).", Fill::None, true},
    {kCol14, "10  QYZSEGM", "PIC 9(1)", Fill::None, false},
    {kBlanks8, "", "VALUE ", Fill::Segment, false},
    {kCol16, "88  QYZSEGM-NONSEGMENT", "VALUE 0.", Fill::None, false},
    {kCol16, "88  QYZSEGM-SEGMENTED", "VALUE 1.", Fill::None, false},
    {kCol16, "88  QYZSEGM-DEFINED", "VALUE ", Fill::Segment, false},
    {kCol14, "10  QYZCONVT", "PIC X(8)", Fill::None, false},
    {"", "", "VALUE SPACES.", Fill::None, false},
    {kCol14, "10  QYZTST", kPicS4, Fill::Comp, false},
    {"", "", "VALUE ZEROES.", Fill::None, false},
    {kCol14, "10  QYZTST2", kPicS4, Fill::Comp, false},
    {"", "", "VALUE ZEROES.", Fill::None, false},
    {kCol14, "10  QYZSQLCA.", nullptr, Fill::None, false},
    {kCol16, "15  QYZSQNAM", "PIC X(8)", Fill::None, false},
    {"", "", "VALUE SPACES.", Fill::None, false},
    {kCol16, "15  QYZSQABC", kPicS9, Fill::Comp, false},
    {"", "", "VALUE ZEROES.", Fill::None, false},
    {kCol16, "15  QYZSQCOD", kPicS9, Fill::Comp, false},
    {"", "", "VALUE ZEROES.", Fill::None, false},
    {kCol16, "15  QYZSQRRL", kPicS4, Fill::Comp, false},
    {"", "", "VALUE ZEROES.", Fill::None, false},
    {kCol16, "15  QYZSQRRM.", nullptr, Fill::None, false},
    {kCol18, "20 QYZSQRET PIC X OCCURS 70 TIMES INDEXED BY QYZSQSUB.", nullptr, Fill::None, false},
    {kCol16, "15  QYZSQRRP.", nullptr, Fill::None, false},
    {kCol18, "20  QYZSQRPP", "PIC X(3)", Fill::None, false},
    {"", "", "VALUE SPACES.", Fill::None, false},
    {kCol18, "20  QYZSQRVM", "PIC X(5)", Fill::None, false},
    {"", "", "VALUE SPACES.", Fill::None, false},
    {kCol16, "15  QYZSQRD1", kPicS9, Fill::Comp, false},
    {"", "", "VALUE ZEROES.", Fill::None, false},
    {kCol16, "15  QYZSQRD2", kPicS9, Fill::Comp, false},
    {"", "", "VALUE ZEROES.", Fill::None, false},
    {kCol16, "15  QYZSQRD3", kPicS9, Fill::Comp, false},
    {"", "", "VALUE ZEROES.", Fill::None, false},
    {kCol16, "15  QYZSQRD4", kPicS9, Fill::Comp, false},
    {"", "", "VALUE ZEROES.", Fill::None, false},
    {kCol16, "15  QYZSQRD5", kPicS9, Fill::Comp, false},
    {"", "", "VALUE ZEROES.", Fill::None, false},
    {kCol16, "15  QYZSQRD6", kPicS9, Fill::Comp, false},
    {"", "", "VALUE ZEROES.", Fill::None, false},
    {kCol16, "15  FILLER", "PIC X(1)", Fill::None, false},
    {"", "", "VALUE SPACES.", Fill::None, false},
    {kCol16, "15  QYZSQWN1", "PIC X(1)", Fill::None, false},
    {"", "", "VALUE SPACES.", Fill::None, false},
    {kCol16, "15  FILLER", "PIC X(4)", Fill::None, false},
    {"", "", "VALUE SPACES.", Fill::None, false},
    {kCol16, "15  QYZSQWN6", "PIC X(1)", Fill::None, false},
    {"", "", "VALUE SPACES.", Fill::None, false},
    {kCol16, "15  FILLER", "PIC X(9)", Fill::None, false},
    {"", "", "VALUE SPACES.", Fill::None, false},
    {kCol14, "10  QYZDL-PCB-INFO.", nullptr, Fill::None, false},
    {kCol16, "15  QYZDLDBD", "PIC X(8)", Fill::None, false},
    {"", "", "VALUE SPACES.", Fill::None, false},
    {kCol16, "15  QYZDLLEV", "PIC 9(2)", Fill::None, false},
    {"", "", "VALUE ZEROES.", Fill::None, false},
    {kCol16, "15  QYZDLSTC", "PIC X(2)", Fill::None, false},
    {"", "", "VALUE SPACES.", Fill::None, false},
    {kCol16, "15  QYZDLPRO", "PIC X(4)", Fill::None, false},
    {"", "", "VALUE SPACES.", Fill::None, false},
    {kCol16, "15  FILLER", "PIC X(4)", Fill::None, false},
    {"", "", "VALUE SPACES.", Fill::None, false},
    {kCol16, "15  QYZDLSEG", "PIC X(8)", Fill::None, false},
    {"", "", "VALUE SPACES.", Fill::None, false},
    {kCol16, "15  QYZDLKYL", kPicS4, Fill::Comp, false},
    {"", "", "VALUE 1.", Fill::None, false},
    {kCol16, "15  QYZDLSSG", kPicS4, Fill::Comp, false},
    {"", "", "VALUE ZEROES.", Fill::None, false},
    {kCol12, "05  QYZMNO-LOOKED-UP-SW", "PIC X(1)", Fill::None, false},
    {"", "", "VALUE \"N\".", Fill::None, false},
    {kCol16, "88  QYZMNO-LOOKED-UP", "VALUE \"Y\".", Fill::None, false},
    // As with QYZDLTRM, the blank before the tab stop moves the VALUE clause to a line of its own.
    {kCol16, "88  QYZMNO-NOT-LOOKED-UP ", "VALUE \"N\".", Fill::None, false},
    {kCol12, "05  QYZSYS", "PIC X(8)", Fill::None, false},
    {kBlanks15, "", "VALUE ", Fill::System, false},
};

// The run-time systems QYZSYS can name, in the order of its condition names.
constexpr const char* kSystems[] = {"QDBVS",  "QDBBMP", "HXABATCH", "HXATXMR", "DKWTXMR", "JRW",   "HXBTXMR",
                                    "HXBBATCH", "RXMDS", "DKWGUI", "DKW",     "KPX",     "WINGUI", "KPXTXMR",
                                    "ZVDTL",  "ZVBATCH", "HP",      "TVF",     "NTTXMR",  "WINNT"};

// The SQL error or SQL I/O trace is on for this application: the run's trace bits, which do not
// count for an application that uses no SQL.
bool sqlTraceOn(const Gex_Appl& appl) { return (taskSet.qyzTrace & 3) != 0 && appl.usesSQL(); }

AString filled(Fill fill, const Gex_Appl& appl) {
    switch (fill) {
        case Fill::None: return AString();
        case Fill::Comp: return taskSet.strComp;
        case Fill::Commit: return taskSet.targetSystem() == SysQDBVS ? "1." : "0.";
        case Fill::Segment: return appl.execMode != 0 ? "1." : "0.";
        case Fill::System: return quotedLiteral(enumToString2(taskSet.targetSystem()), '"') + ".";
    }
    return AString();
}
}  // namespace

void Task_GenAppl::genSpecialWords() {
    if (pAppl == nullptr) internalError(module, 1, "No application for the record QYZWORDS");
    const Gex_Appl& appl = *pAppl;

    gen.Comment(module, __LINE__, 27);
    gen.endLine();
    gen.Code(module, __LINE__) << kCol8 << "01  QYZWORDS" << (sqlTraceOn(appl) ? " GLOBAL" : "") << ".";
    gen.endLine();
    for (const Row& row : kRows) {
        if (row.onlyOnTxmr && !taskSet.isAnyTXMR()) continue;
        gen.Code(module, __LINE__) << row.column << row.text;
        if (row.clause != nullptr) gen << tabPIC << row.clause << filled(row.fill, appl);
        gen.endLine();
    }
    for (const char* system : kSystems) {
        gen.Code(module, __LINE__) << kCol15 << "88  QYZSYS-" << system << tabPIC << "VALUE \"" << system << "\".";
        gen.endLine();
    }
    gen.Code(module, __LINE__) << kCol12 << "05  FILLER" << tabPIC << "PIC X(2)";
    gen.endLine();
    gen.Code(module, __LINE__) << tabPIC << "VALUE LOW-VALUES.";
    gen.endLine();
    gen.Code(module, __LINE__) << kCol12 << "05  QYZDLKEY.";
    gen.endLine();
    // With hierarchical-database calls the key feedback holds up to 3825 bytes, as long as
    // QYZDLKYL says.
    if (!appl.hasHDBCallProcess) {
        gen.Code(module, __LINE__) << kCol14 << "10  QYZDLKYC" << tabPIC << "PIC X(1).";
        gen.endLine();
        return;
    }
    gen.Code(module, __LINE__) << kCol14 << "10  QYZDLKYC" << tabPIC << "PIC X(1)";
    gen.endLine();
    gen.Code(module, __LINE__) << kCol25 << "OCCURS 1 TO 3825 DEPENDING ON QYZDLKYL.";
    gen.endLine();
}
