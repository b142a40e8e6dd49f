// The record QYZWORDS of an application program: the storage of the 4GL's QYZ words that the
// statements, the fixed sections and the run-time services read and set. Its identifier, the
// order of its items, their pictures and the length value are a format shared with the run-time,
// so the record is written as a fixed table; only a few values depend on the target, the options
// and the application.
#include <vector>

#include "driver/tasks.h"
#include "model/application.h"
#include "model/qyz_words.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/enum_texts.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/task_set.h"

namespace {
Module module("ZQNAPEZW", "H0");

// Levels 01, 05, 10, 15 and 20 start in columns 8, 12, 14, 16 and 18, the condition names of
// QYZSYS in column 15, the continuation of an OCCURS in column 25 and that of a VALUES list in
// column 47; a clause alone on its line goes to the PICTURE tab stop from column 1. The blank
// runs before the VALUE clauses of QYZCNVCM, QYZSEGM (columns 9 to 39) and QYZSYS (16 to 39)
// belong to the record's layout. The places of the clauses take what the run or the
// application gives: {commit} 1 on QDBVS, {segment} 1 for a segmented application (else 0,
// each with the period), {system} the run-time system's name as a literal and the period.
// Only the transaction monitors get the QYZRT8-TXMR lines.

// Binary items: the usage word follows.
constexpr const char* kPicS4 = "PIC S9(4) ";
constexpr const char* kPicS9 = "PIC S9(9) ";

// From QYZQYZ-ID to QYZMNO-LOOKED-UP; the record's first line comes before, QYZMNO-NOT-LOOKED-UP
// and the rest after.
constexpr Row kRows[] = {
    {col(12), "05  QYZQYZ-ID", "PIC X(8)"},
    {col(1), "", "VALUE \"UXRRHQYZ\"."},
    {col(12), "05  QYZWORDS-LL", kPicS9, ClauseEnd::binaryOpen},
    {col(1), "", "VALUE +334."},
    {col(12), "05  QYZWORDS-I."},
    {col(14), "10  QYZAID", "PIC X(2)"},
    {col(1), "", "VALUE SPACES."},
    {col(16), "88  QYZAID-ENTER", "VALUE \"  \"."},
    {col(16), "88  QYZAID-CLEAR", "VALUE \"CL\"."},
    {col(16), "88  QYZAID-PAKEY", "VALUE \"P1\" \"P2\" \"P3\"."},
    {col(16), "88  QYZAID-PA1", "VALUE \"P1\"."},
    {col(16), "88  QYZAID-PA2", "VALUE \"P2\"."},
    {col(16), "88  QYZAID-PA3", "VALUE \"P3\"."},
    {col(14), "10  QYZAID-BYPASS-SW", "PIC X(1)"},
    {col(1), "", "VALUE SPACES."},
    {col(16), "88  QYZAID-BYPASS", "VALUE \"Y\"."},
    {col(16), "88  QYZAID-NO-BYPASS", "VALUE \"N\"."},
    {col(14), "10  QYZAID-HELP-SW", "PIC X(1)"},
    {col(1), "", "VALUE SPACES."},
    {col(16), "88  QYZAID-HELP", "VALUE \"Y\"."},
    {col(16), "88  QYZAID-NO-HELP", "VALUE \"N\"."},
    {col(14), "10  QYZAPP", "PIC X(8)"},
    {col(1), "", "VALUE SPACES."},
    {col(14), "10  QYZCNVCM", "PIC 9(1)"},
    {col(9), "", "VALUE {commit}"},
    {col(16), "88  QYZCNVCM-NOCOMMIT", "VALUE 0."},
    {col(16), "88  QYZCNVCM-COMMIT", "VALUE 1."},
    // The blank before the tab stop takes the line past column 39, so the PICTURE clause goes
    // to column 40 of a line of its own.
    {col(14), "10  QYZDLTRM REDEFINES QYZCNVCM ", "PIC 9(1)."},
    {col(14), "10  FILLER", "PIC X(5)"},
    {col(1), "", "VALUE LOW-VALUES."},
    {col(14), "10  QYZLOC", "PIC X(8)"},
    {col(1), "", "VALUE SPACES."},
    {col(14), "10  QYZDLCER", "PIC X(2)"},
    {col(1), "", "VALUE \"00\"."},
    {col(14), "10  QYZDLCON", "PIC X(2)"},
    {col(1), "", "VALUE \"00\"."},
    {col(14), "10  FILLER", "PIC 9(7)"},
    {col(1), "", "VALUE ZEROES."},
    {col(14), "10  QYZFEC", "PIC 9(1)"},
    {col(1), "", "VALUE ZEROES."},
    {col(16), "88  QYZFEC-TERMINATE", "VALUE 0."},
    {col(16), "88  QYZFEC-CONTINUE", "VALUE 1."},
    {col(14), "10  QYZDLERR", "PIC 9(1)"},
    {col(1), "", "VALUE ZEROES."},
    {col(16), "88  QYZDLERR-TERMINATE", "VALUE 0."},
    {col(16), "88  QYZDLERR-CONTINUE", "VALUE 1."},
    {col(14), "10  QYZSQISL", "PIC 9(1)"},
    {col(1), "", "VALUE ZEROES."},
    {col(14), "10  QYZMNO", kPicS4, ClauseEnd::binaryOpen},
    {col(1), "", "VALUE ZEROES."},
    {col(16), "88  QYZMNO-ERROR", "VALUES 1 THRU 9998"},
    {col(47), "-9999 THRU -1."},
    {col(16), "88  QYZMNO-NO-ERROR", "VALUE 0."},
    {col(16), "88  QYZMNO-RE-CONVERSE", "VALUE 9999."},
    {col(14), "10  QYZMNO-MSG-FILE-SW", "PIC X(1)"},
    {col(1), "", "VALUE \"N\"."},
    {col(16), "88  QYZMNO-APP-MSG-FILE", "VALUE \"Y\"."},
    {col(16), "88  QYZMNO-SYS-MSG-FILE", "VALUE \"N\"."},
    {col(14), "10  QYZMSG", "PIC X(78)."},
    {col(16), "88  QYZMSG-SPACES", "VALUE SPACES."},
    {col(14), "10  QYZOVER", "PIC 9(1)"},
    {col(1), "", "VALUE ZEROES."},
    {col(16), "88  QYZOVER-DEFAULT", "VALUE 0."},
    {col(16), "88  QYZOVER-TERMINATE", "VALUE 1."},
    {col(16), "88  QYZOVER-CONTINUE", "VALUE 2."},
    {col(14), "10  QYZOVERS", "PIC 9(1)"},
    {col(1), "", "VALUE ZEROES."},
    {col(14), "10  QYZRCODE", kPicS9, ClauseEnd::binaryOpen},
    {col(1), "", "VALUE ZEROES."},
    {col(14), "10  QYZRT2", "PIC X(2)"},
    {col(1), "", "VALUE SPACES."},
    {col(14), "10  QYZRT8."},
    {col(16), "15  QYZRT8FS."},
    {col(18), "20  QYZRT8FH", "PIC 9(1)."},
    {col(18), "20  QYZRT8FL", "PIC 9(1)."},
    {col(16), "15  QYZRT8VS."},
    {col(18), "20  QYZRT8VR", "PIC 9(2)."},
    {col(18), "20  QYZRT8VF", "PIC 9(1)."},
    {col(18), "20  QYZRT8VB", "PIC 9(3)."},
    {Targets::txmr, 0, col(14), "10  QYZRT8-TXMR REDEFINES QYZRT8."},
    {Targets::txmr, 0, col(16), "15  QYZRT8-RESP", "PIC 9(4)."},
    {Targets::txmr, 0, col(16), "15  QYZRT8-RESP2", "PIC 9(4)."},
    {col(14), "10  QYZSEGM", "PIC 9(1)"},
    {col(9), "", "VALUE {segment}"},
    {col(16), "88  QYZSEGM-NONSEGMENT", "VALUE 0."},
    {col(16), "88  QYZSEGM-SEGMENTED", "VALUE 1."},
    {col(16), "88  QYZSEGM-DEFINED", "VALUE {segment}"},
    {col(14), "10  QYZCONVT", "PIC X(8)"},
    {col(1), "", "VALUE SPACES."},
    {col(14), "10  QYZTST", kPicS4, ClauseEnd::binaryOpen},
    {col(1), "", "VALUE ZEROES."},
    {col(14), "10  QYZTST2", kPicS4, ClauseEnd::binaryOpen},
    {col(1), "", "VALUE ZEROES."},
    {col(14), "10  QYZSQLCA."},
    {col(16), "15  QYZSQNAM", "PIC X(8)"},
    {col(1), "", "VALUE SPACES."},
    {col(16), "15  QYZSQABC", kPicS9, ClauseEnd::binaryOpen},
    {col(1), "", "VALUE ZEROES."},
    {col(16), "15  QYZSQCOD", kPicS9, ClauseEnd::binaryOpen},
    {col(1), "", "VALUE ZEROES."},
    {col(16), "15  QYZSQRRL", kPicS4, ClauseEnd::binaryOpen},
    {col(1), "", "VALUE ZEROES."},
    {col(16), "15  QYZSQRRM."},
    {col(18), "20 QYZSQRET PIC X OCCURS 70 TIMES INDEXED BY QYZSQSUB."},
    {col(16), "15  QYZSQRRP."},
    {col(18), "20  QYZSQRPP", "PIC X(3)"},
    {col(1), "", "VALUE SPACES."},
    {col(18), "20  QYZSQRVM", "PIC X(5)"},
    {col(1), "", "VALUE SPACES."},
    {col(16), "15  QYZSQRD1", kPicS9, ClauseEnd::binaryOpen},
    {col(1), "", "VALUE ZEROES."},
    {col(16), "15  QYZSQRD2", kPicS9, ClauseEnd::binaryOpen},
    {col(1), "", "VALUE ZEROES."},
    {col(16), "15  QYZSQRD3", kPicS9, ClauseEnd::binaryOpen},
    {col(1), "", "VALUE ZEROES."},
    {col(16), "15  QYZSQRD4", kPicS9, ClauseEnd::binaryOpen},
    {col(1), "", "VALUE ZEROES."},
    {col(16), "15  QYZSQRD5", kPicS9, ClauseEnd::binaryOpen},
    {col(1), "", "VALUE ZEROES."},
    {col(16), "15  QYZSQRD6", kPicS9, ClauseEnd::binaryOpen},
    {col(1), "", "VALUE ZEROES."},
    {col(16), "15  FILLER", "PIC X(1)"},
    {col(1), "", "VALUE SPACES."},
    {col(16), "15  QYZSQWN1", "PIC X(1)"},
    {col(1), "", "VALUE SPACES."},
    {col(16), "15  FILLER", "PIC X(4)"},
    {col(1), "", "VALUE SPACES."},
    {col(16), "15  QYZSQWN6", "PIC X(1)"},
    {col(1), "", "VALUE SPACES."},
    {col(16), "15  FILLER", "PIC X(9)"},
    {col(1), "", "VALUE SPACES."},
    {col(14), "10  QYZDL-PCB-INFO."},
    {col(16), "15  QYZDLDBD", "PIC X(8)"},
    {col(1), "", "VALUE SPACES."},
    {col(16), "15  QYZDLLEV", "PIC 9(2)"},
    {col(1), "", "VALUE ZEROES."},
    {col(16), "15  QYZDLSTC", "PIC X(2)"},
    {col(1), "", "VALUE SPACES."},
    {col(16), "15  QYZDLPRO", "PIC X(4)"},
    {col(1), "", "VALUE SPACES."},
    {col(16), "15  FILLER", "PIC X(4)"},
    {col(1), "", "VALUE SPACES."},
    {col(16), "15  QYZDLSEG", "PIC X(8)"},
    {col(1), "", "VALUE SPACES."},
    {col(16), "15  QYZDLKYL", kPicS4, ClauseEnd::binaryOpen},
    {col(1), "", "VALUE 1."},
    {col(16), "15  QYZDLSSG", kPicS4, ClauseEnd::binaryOpen},
    {col(1), "", "VALUE ZEROES."},
    {col(12), "05  QYZMNO-LOOKED-UP-SW", "PIC X(1)"},
    {col(1), "", "VALUE \"N\"."},
    {col(16), "88  QYZMNO-LOOKED-UP", "VALUE \"Y\"."},
    // As with QYZDLTRM, the blank before the tab stop moves the VALUE clause to a line of its own.
    {col(16), "88  QYZMNO-NOT-LOOKED-UP ", "VALUE \"N\"."},
    {col(12), "05  QYZSYS", "PIC X(8)"},
    {col(16), "", "VALUE {system}"},
};

// The SQL error or SQL I/O trace is on for this application: the run's trace bits, which do not
// count for an application that uses no SQL.
bool sqlTraceOn(const Gex_Appl& appl) { return (taskSet.qyzTrace & 3) != 0 && appl.usesSQL(); }

AString digitOf(bool set) { return set ? "1." : "0."; }
}  // namespace

void Task_GenAppl::genSpecialWords() {
    const Gex_Appl& appl = applInWriting();

    gen.Comment(module, __LINE__, 27);
    gen.endLine();
    codeLine(module, __LINE__, col(8), AString("01  QYZWORDS") + (sqlTraceOn(appl) ? " GLOBAL" : "") + ".");
    writeRows(module, kRows,
              std::vector<Fill>{{"commit", digitOf(taskSet.targetSystem() == SysQDBVS)},
                                {"segment", digitOf(appl.execMode != 0)},
                                {"system", quotedLiteral(enumToString2(taskSet.targetSystem()), '"') + "."}});
    for (const char* system : kRunSystems)
        writeRows(module, {{col(15), "88  QYZSYS-{system}", "VALUE \"{system}\"."}}, {{"system", system}});
    writeRows(module,
              {{col(12), "05  FILLER", "PIC X(2)"}, {col(1), "", "VALUE LOW-VALUES."}, {col(12), "05  QYZDLKEY."}});
    // With hierarchical-database calls the key feedback holds up to 3825 bytes, as long as
    // QYZDLKYL says.
    if (!appl.hasHDBCallProcess) {
        writeRows(module, {{col(14), "10  QYZDLKYC", "PIC X(1)."}});
        return;
    }
    writeRows(module,
              {{col(14), "10  QYZDLKYC", "PIC X(1)"}, {col(25), "OCCURS 1 TO 3825 DEPENDING ON QYZDLKYL."}});
}
