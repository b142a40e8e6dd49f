#include "model/table_rows.h"

#include "model/table_definition.h"
#include "model/table_unit.h"
#include "platform/characters.h"
#include "services/caller_lists.h"
#include "services/module.h"
#include "services/sosi.h"

namespace {
constexpr char kTab = '\t';

// The position of the next tab from `start` that is a character of its own (a byte after a
// lead byte is the second byte of a double-byte character, whatever it is); 0 when there is
// none. `start` begins a character: the text's first byte, or the byte after a tab.
unsigned nextTab(const AString& text, unsigned start) {
    const std::string_view rest = std::string_view(text.str()).substr(start - 1);
    for (const platform::Character c : platform::Characters(rest))
        if (!c.isDouble() && rest[c.at] == kTab) return start + static_cast<unsigned>(c.at);
    return 0;
}
}  // namespace

TableRow::TableRow(std::uint32_t rowNode) : TableRow(TableRowNodeView(callerImage(tableUnit), rowNode).text()) {}

// A row of k separating tabs has k + 1 values: a text ending in a tab ends with an empty value
// and an empty text is one empty value. Each value gets shift codes around its double-byte
// runs and keeps every byte, so a value grows by two bytes per run.
TableRow::TableRow(const AString& text) {
    unsigned start = 1;
    for (;;) {
        const unsigned tab = nextTab(text, start);
        const AString value = tab == 0 ? text.subString(start) : text.plainSubString(start, tab - start);
        addString(values, insertSOSI(value));
        ++valueCount;
        if (tab == 0) break;
        start = tab + 1;
    }
}

TableRow::~TableRow() { deleteStrings(values); }
