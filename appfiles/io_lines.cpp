#include "appfiles/io_lines.h"

namespace {
// The unit that the tags of the shared close rows name; the close sections that write them
// pass their own unit for messages.
Module module("ZQNRCSCL", "A0");

constexpr Row kSharedCloseRows[] = {
    {col(12), "IF NOT QYZFILE-{f}-CLOSED"},
    {col(14), "SET QYZFILE-{f}-CLOSED TO TRUE"},
    {col(14), "IF QYZFILEX-{f}-OPEN-ID ="},
    {col(16), "QYZFILE-{f}-OPEN-ID"},
    {col(16), "IF QYZFILEX-{f}-USE-COUNT > +1"},
    {col(18), "COMPUTE QYZFILEX-{f}-USE-COUNT"},
    {col(24), "= QYZFILEX-{f}-USE-COUNT - 1"},
    {col(16), "ELSE"},
};
constexpr Row kSharedCloseEndRows[] = {
    {col(16), "END-IF"},
    {col(14), "END-IF"},
    {col(12), "END-IF."},
};
}  // namespace

namespace io_lines {

void writeSharedClose(Module& unit, std::span<const Fill> fills) { writeRows(unit, kSharedCloseRows, fills); }

void writeSharedCloseEnd(Module& unit, std::span<const Fill> fills) { writeRows(unit, kSharedCloseEndRows, fills); }

}  // namespace io_lines
