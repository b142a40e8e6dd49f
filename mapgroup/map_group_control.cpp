// The first entries of a mapping program's working storage: the profile record QYZMGC-PROFILE,
// through which the run-time and the application programs identify the mapping program (its
// name, when and by which generator version it was generated, the target system) and find the
// group's floating print area, then the run-time copybooks every mapping program needs.
#include <ostream>
#include <string>

#include "driver/tasks.h"
#include "mapgroup/mapping_program.h"
#include "model/devices.h"
#include "model/map_group.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/enum_texts.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/task_set.h"

namespace {
Module module("ZQNMPMPG", "H0");

constexpr unsigned long kProfileComment = 282;
constexpr std::size_t kVersionLength = 16;

AString blanks(std::size_t n) { return AString(std::string(n, ' ')); }
// No COBOL literal is empty: a missing version or date is written as SPACES.
AString valueText(const AString& text) { return literalOrSpaces(text, '"') + "."; }

// An item of the profile record whose value follows on a line of its own at the PICTURE tab
// stop: `lead` blanks and the tab put it in column 40.
void valuedItem(unsigned long site, Col column, const AString& item, const char* picture, std::size_t lead,
                const AString& value) {
    codeLine(module, site, column, item, picture);
    gen.Code(module, site) << blanks(lead) << tabPIC << "VALUE " << valueText(value);
    gen.endLine();
}

// The group's floating print area: that of its first area on a print device, else the whole page.
struct FloatingArea {
    std::uint32_t startRow = 1;
    std::uint32_t startCol = 1;
    std::uint32_t depth = 66;
    std::uint32_t width = 132;
};
constexpr std::uint32_t kDoubleByteWidth = 158;

FloatingArea floatingArea(const Gex_MapGroup& group) {
    FloatingArea area;
    if (group.hasDbcsDevice) area.width = kDoubleByteWidth;
    for (const Gex_MapArea* printArea : objects<Gex_MapArea>(group.areas)) {
        if (!Gex_Device(printArea->device).isPrintDevice()) continue;
        return {printArea->startRow, printArea->startCol, printArea->rows, printArea->cols};
    }
    return area;
}

// The conditions of the copybook rows.
enum : std::uint32_t {
    kAlways = 0,
    kLineCountTable = 1,  // the message-queue form, or LSQF print files
    kOwnRuntimeBlock = 2, // targets whose procedure writer does not copy the run-time block itself
    kMessageQueue = 4,
    kDateFormat = 8,
    kMixedMessage = 16,
};

// A run-time copybook: its condition, its comment text (0: none), its name elsewhere and on RXMDS
// (null: not copied there), and whether an empty line follows.
struct CopyRow {
    std::uint32_t when;
    unsigned long comment;
    const char* copybook;
    const char* rxmdsCopybook;
    bool emptyLineAfter;
};
constexpr CopyRow kCopyRows[] = {
    {kLineCountTable, 140, "UXRRHHDB", "UXRRHHDB", true},
    {kAlways, 285, "UXREHERR", "JXVEHERR", false},
    {kAlways, 286, "UXRRHMNE", "JXVRHMNE", false},
    {kOwnRuntimeBlock, 287, "UXRRHRTS", nullptr, false},
    {kAlways, 288, "UXRRHRRB", "JXVRHRRB", false},
    {kAlways, 289, "UXRRHWRK", "JXVRHWRK", true},
    {kAlways, 290, "UXRMHMSG", "JXVMHMSG", true},
    {kAlways, 291, "UXRRHMEM", nullptr, false},
    {kMessageQueue, 292, "UXR1HMRB", "UXR1HMRB", false},
    {kAlways, 293, "UXRSHHEX", "JXVSHHEX", false},
    {kAlways, 294, "UXRSHNUM", "JXVSHNUM", false},
    {kDateFormat, 0, "UXRRDTWK", "JXVRDTWK", false},
    {kMixedMessage, 295, "UXRSHMIX", "JXVSHMIX", false},
};

// The transaction-monitor targets copy the run-time block in their procedure writer, RXMDS its own.
constexpr TargetSet kOwnRuntimeBlockTargets = Targets::all - Targets::txmr - Targets::rxmds;

void genCopybooks(std::uint32_t conditions) {
    const bool rxmds = runTarget().midrange;
    for (const CopyRow& row : kCopyRows) {
        if ((row.when & conditions) != row.when) continue;
        const char* copybook = rxmds ? row.rxmdsCopybook : row.copybook;
        if (copybook == nullptr) continue;
        if (row.comment != 0) {
            gen.Comment(module, __LINE__, row.comment);
            gen.endLine();
        }
        codeLine(module, __LINE__, col(12), "COPY " + AString(copybook) + taskSet.strRepl + ".");
        if (row.emptyLineAfter) emptyLine(module, __LINE__);
    }
}
}  // namespace

void Task_GenMapGroup::genMspMapGroupControl() const {
    ZQN_TRACE(module, 1) << "Task_GenMapGroup::genMspMapGroupControl()" << std::endl;
    if (pMapGroup == nullptr) internalError(module, __LINE__, "No map group for the mapping program of " + memberName);
    const Gex_MapGroup& group = *pMapGroup;

    sectionHead(module, __LINE__, kProfileComment);
    codeLine(module, __LINE__, col(8), "01  QYZMGC-PROFILE " + taskSet.strSync + ".");
    valuedItem(__LINE__, col(12), "05  FILLER" + blanks(18), "PIC X(8)", 39, "UXRAHMGC");
    valuedItem(__LINE__, col(12), "05  QYZMGC-PGMNAME" + blanks(10), "PIC X(8)", 31, mspName());
    codeLine(module, __LINE__, col(12), "05  QYZMGC-GEN-DATE-TIME.");
    valuedItem(__LINE__, col(14), "10  QYZMGC-GEN-DATE" + blanks(7), "PIC X(8)", 31, taskSet.genClockDate);
    valuedItem(__LINE__, col(14), "10  QYZMGC-GEN-TIME" + blanks(7), "PIC X(8)", 31, taskSet.genClockTime);
    valuedItem(__LINE__, col(12), "05  QYZMGC-GEN-VERSION" + blanks(6), "PIC X(16)", 31,
               AString(taskSet.genVersion.str().substr(0, kVersionLength)));
    valuedItem(__LINE__, col(12), "05  QYZMGC-COB-SYS" + blanks(10), "PIC X(8)", 21,
               enumToString(taskSet.targetSystem()));

    codeLine(module, __LINE__, col(12), "05  QYZMGS-FLOATING-AREA.");
    const FloatingArea area = floatingArea(group);
    const struct {
        const char* item;
        std::uint32_t value;
    } floatingItems[] = {
        {"10  QYZMGC-FLT-AREA-ST-ROW  PIC S9(4) ", area.startRow},
        {"10  QYZMGC-FLT-AREA-ST-COL  PIC S9(4) ", area.startCol},
        {"10  QYZMGC-FLT-AREA-DEPTH   PIC S9(4) ", area.depth},
        {"10  QYZMGC-FLT-AREA-WIDTH   PIC S9(4) ", area.width},
    };
    for (const auto& item : floatingItems) {
        codeLine(module, __LINE__, col(14), item.item + taskSet.strComp);
        codeLine(module, __LINE__, col(42), "VALUE +" + AString(item.value) + ".");
    }

    codeLine(module, __LINE__, col(12), "05  QYZMGC-TBL-LOADED-SW" + blanks(4) + "PIC X(1) VALUE \"N\".");
    codeLine(module, __LINE__, col(14), "88  QYZMGC-TBL-NOT-LOADED VALUE \"N\".");
    codeLine(module, __LINE__, col(14), "88  QYZMGC-TBL-LOADED" + blanks(5) + "VALUE \"Y\".");

    const bool messageQueue = mspKind() == MspMessageQueue;
    std::uint32_t conditions = 0;
    if (keepsLineCountTable(*this)) conditions |= kLineCountTable;
    if (kOwnRuntimeBlockTargets.hasRunTarget()) conditions |= kOwnRuntimeBlock;
    if (messageQueue) conditions |= kMessageQueue;
    if (group.needsNlsEditBlock) conditions |= kDateFormat;
    if (group.msgIsMixed) conditions |= kMixedMessage;
    genCopybooks(conditions);
}
