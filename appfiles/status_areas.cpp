// The status item QYZSTA-<name>-RC that the generated I/O code sets after every request, and the
// condition names the 4GL statements test it through. The values overlap on purpose: 07 is both
// end of file and record not found, every negative value is both an error and a hard error,
// every positive value both an error and a soft condition.
#include "appfiles/status_areas.h"

#include "model/files.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "services/module.h"

namespace {
Module module("ZQNRCERR", "A0");

constexpr const char* kColumn12 = "\t\v.";
constexpr const char* kColumn14 = "\t\r.";

// One line of the area: its column, the text before and after the owner's name, the value part
// at the PICTURE tab stop (the SQL row's where it differs) and the lines of further values, each
// starting at the tab stop. The blanks after the condition names are part of the layout.
struct StatusRow {
    const char* column;
    const char* before;
    const char* after;
    const char* value;
    const char* sqlRowValue;  // null: the same as `value`
    const char* more[2];
};

constexpr StatusRow kStatusRows[] = {
    {kColumn12, "02  QYZSTA-", "-RC", "PIC S9(2)", nullptr, {"VALUE 00.", nullptr}},
    {kColumn14, "88  QYZSTA-", "-OK   ", "VALUE 00.", nullptr, {nullptr, nullptr}},
    {kColumn14, "88  QYZSTA-", "-ERR  ", "VALUES ARE", nullptr, {"-99 THRU -01", "01 THRU 99."}},
    {kColumn14, "88  QYZSTA-", "-SFT  ", "VALUES ARE", nullptr, {"01 THRU 99.", nullptr}},
    {kColumn14, "88  QYZSTA-", "-DED  ", "VALUE 01.", "VALUE -01.", {nullptr, nullptr}},
    {kColumn14, "88  QYZSTA-", "-DUP  ", "VALUE 02 05.", "VALUE -05.", {nullptr, nullptr}},
    {kColumn14, "88  QYZSTA-", "-EOF  ", "VALUE 03 07.", nullptr, {nullptr, nullptr}},
    {kColumn14, "88  QYZSTA-", "-NRF  ", "VALUE 04 07.", nullptr, {nullptr, nullptr}},
    {kColumn14, "88  QYZSTA-", "-UNQ  ", "VALUE 05.", "VALUE -05.", {nullptr, nullptr}},
    {kColumn14, "88  QYZSTA-", "-HRD  ", "VALUES ARE", nullptr, {"-99 THRU -01.", nullptr}},
    {kColumn14, "88  QYZSTA-", "-FUL  ", "VALUE -06.", nullptr, {nullptr, nullptr}},
    {kColumn14, "88  QYZSTA-", "-FNA  ", "VALUE -07.", nullptr, {nullptr, nullptr}},
    {kColumn14, "88  QYZSTA-", "-FMT  ", "VALUE -08.", nullptr, {nullptr, nullptr}},
    {kColumn14, "88  QYZSTA-", "-FNF  ", "VALUE -09.", nullptr, {nullptr, nullptr}},
    {kColumn14, "88  QYZSTA-", "-LOK  ", "VALUE -10.", nullptr, {nullptr, nullptr}},
};
}  // namespace

void genStatusArea(const AString& name, ABoolean sqlRow) {
    for (const StatusRow& row : kStatusRows) {
        const char* value = sqlRow && row.sqlRowValue != nullptr ? row.sqlRowValue : row.value;
        gen.Code(module, __LINE__) << row.column << row.before << name << row.after << tabPIC << value;
        gen.endLine();
        for (const char* more : row.more) {
            if (more == nullptr) continue;
            gen.Code(module, __LINE__) << tabPIC << more;
            gen.endLine();
        }
    }
}

void genFileStatusCodeArea(const Gex_File& file) { genStatusArea(file.genName(), false); }

void Gex_Record::genStatusCodeArea() const { genStatusArea(genName(), recordType == RecSQLROW); }
