// The status item QYZSTA-<name>-RC that the generated I/O code sets after every request, and the
// condition names the 4GL statements test it through. The values overlap on purpose: 07 is both
// end of file and record not found, every negative value is both an error and a hard error,
// every positive value both an error and a soft condition.
#include "appfiles/status_areas.h"

#include <cstdint>
#include <vector>

#include "model/files.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "services/module.h"
#include "services/program_lines.h"

namespace {
Module module("ZQNRCERR", "A0");

// The fact of the rows: the area of an SQL row, whose duplicate and unique values differ from
// those of the area of a file, database segment or SQL statement.
constexpr When kSqlRow = When::fact(0);

// The lines of the area; {n} is the owner's name. Further values start at the PICTURE tab stop;
// the blanks after the condition names are part of the layout.
constexpr Row kStatusRows[] = {
    {col(12), "02  QYZSTA-{n}-RC", "PIC S9(2)"},
    {col(40), "VALUE 00."},
    {col(14), "88  QYZSTA-{n}-OK   ", "VALUE 00."},
    {col(14), "88  QYZSTA-{n}-ERR  ", "VALUES ARE"},
    {col(40), "-99 THRU -01"},
    {col(40), "01 THRU 99."},
    {col(14), "88  QYZSTA-{n}-SFT  ", "VALUES ARE"},
    {col(40), "01 THRU 99."},
    {Targets::all, !kSqlRow, col(14), "88  QYZSTA-{n}-DED  ", "VALUE 01."},
    {Targets::all, kSqlRow, col(14), "88  QYZSTA-{n}-DED  ", "VALUE -01."},
    {Targets::all, !kSqlRow, col(14), "88  QYZSTA-{n}-DUP  ", "VALUE 02 05."},
    {Targets::all, kSqlRow, col(14), "88  QYZSTA-{n}-DUP  ", "VALUE -05."},
    {col(14), "88  QYZSTA-{n}-EOF  ", "VALUE 03 07."},
    {col(14), "88  QYZSTA-{n}-NRF  ", "VALUE 04 07."},
    {Targets::all, !kSqlRow, col(14), "88  QYZSTA-{n}-UNQ  ", "VALUE 05."},
    {Targets::all, kSqlRow, col(14), "88  QYZSTA-{n}-UNQ  ", "VALUE -05."},
    {col(14), "88  QYZSTA-{n}-HRD  ", "VALUES ARE"},
    {col(40), "-99 THRU -01."},
    {col(14), "88  QYZSTA-{n}-FUL  ", "VALUE -06."},
    {col(14), "88  QYZSTA-{n}-FNA  ", "VALUE -07."},
    {col(14), "88  QYZSTA-{n}-FMT  ", "VALUE -08."},
    {col(14), "88  QYZSTA-{n}-FNF  ", "VALUE -09."},
    {col(14), "88  QYZSTA-{n}-LOK  ", "VALUE -10."},
};
}  // namespace

void genStatusArea(const AString& name, ABoolean sqlRow) {
    writeRows(module, kStatusRows, std::vector<Fill>{{"n", name}}, factIf(sqlRow, kSqlRow));
}

void genFileStatusCodeArea(const Gex_File& file) { genStatusArea(file.genName(), false); }

void Gex_Record::genStatusCodeArea() const { genStatusArea(genName(), recordType == RecSQLROW); }
