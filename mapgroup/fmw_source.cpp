// The FMW source of a map group: the prologue, the message descriptions, and the format with a
// DEV section per device entry (the Control record's devices grouped by their options string),
// a device page per map under every entry, the error page, and the closing statements.
#include <ostream>

#include "driver/fmw_devices.h"
#include "driver/tasks.h"
#include "mapgroup/fmw_device_rule.h"
#include "mapgroup/fmw_source.h"
#include "model/devices.h"
#include "model/map_fields.h"
#include "model/map_group.h"
#include "model/maps.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/enum_texts.h"
#include "services/generation_options.h"
#include "services/module.h"
#include "services/target_conversion.h"
#include "services/task_set.h"

// Writes a map group's FMW source, statement by statement, through the shared generator gen.
// Task_GenMapGroup::genFmwSource hands the group to a temporary FmwGroupSource, whose write()
// fixes the order: prologue, maps_, entries_, messages, format. collectDevices matches the maps'
// devices with the Control record's list and fills entries_; genFormat then walks entries_ and,
// under each one, maps_, so both must be filled before it runs. For a printer page, genMapPage
// sets the print limits before it calls the field writers.
Module fmwUnit("ZQNMPFMW", "H2");

namespace {
// Message numbers. The first two are reported as information and generation goes on; the third is
// reported as severe, when maps exist but no device entry came out of collectDevices.
constexpr int kLtermMap = 57;
constexpr int kDeviceIgnored = 21;
constexpr int kNoDeviceEntry = 16;

// Numbers of the comment texts for gen.Comment. The three headings and kEntryComment are written
// without an insert; the others each take one, such as a name or a date.
constexpr unsigned long kTargetComment = 123;
constexpr unsigned long kGenDateComment = 124;
constexpr unsigned long kGenTimeComment = 125;
constexpr unsigned long kOptionsHeadingComment = 126;
constexpr unsigned long kEntryDeviceComment = 257;
constexpr unsigned long kDevicesHeadingComment = 258;
constexpr unsigned long kDeviceComment = 259;
constexpr unsigned long kGroupComment = 261;
constexpr unsigned long kModDateComment = 262;
constexpr unsigned long kModTimeComment = 263;
constexpr unsigned long kMapComment = 277;
constexpr unsigned long kMapsHeadingComment = 310;
constexpr unsigned long kOtherPrinterPageComment = 448;
constexpr unsigned long kOtherTerminalPageComment = 449;
constexpr unsigned long kEntryComment = 450;

// The options block starts in column 1, as the comment lines of the source do.
constexpr unsigned long kOptionsColumn = 1;

const GenTab kOperationColumn(10);

// What a terminal DEV statement adds to the entry's options: the data stream attribute and the
// program function keys, which the input message reads through the field QYZAID.
constexpr const char* kDscaPfk =
    "DSCA=X'00C0',PFK=(QYZAID,'01','02','03','04','05','06','07','08','09','10','11','12',"
    "'13','14','15','16','17','18','19','20','21','22','23','24')";

// The dereference counts on internalError not returning when the device kind has no table entry.
const Gex_Device& deviceOf(const FmwDevice& device) {
    if (!device.device())
        internalError(fmwUnit, __LINE__, "Device kind " + AString(static_cast<unsigned>(device.deviceKind())) +
                                             " of the Control record is not in the device table");
    return *device.device();
}

// The closing parenthesis belongs to the device tuple that genPrologue opens. A setting that is
// neither YES nor NO gives NCD.
const char* eattrSuffix(Enum_FmwEattr setting) {
    if (setting == EattrYES) return "EATTR)";
    if (setting == EattrNO) return "NOEATTR)";
    return "NCD)";
}

void comment(int site, unsigned long number) {
    gen.Comment(fmwUnit, site, number);
    gen.endLine();
}
void comment(int site, unsigned long number, const AString& insert) { fmwComment(site, number, insert); }
}  // namespace

void fmwComment(int site, unsigned long number, const AString& insert) {
    gen.Comment(fmwUnit, static_cast<unsigned long>(site), number) << insert;
    gen.endLine();
}

// An empty label still leaves the operation at the operation column. The blank after a label keeps
// the two apart even when the label is long enough to reach that column.
void fmwStatement(int site, const AString& label, const AString& operation) {
    gen.Code(fmwUnit, static_cast<unsigned long>(site));
    if (!label.empty()) gen << label << " ";
    gen << kOperationColumn << operation;
    gen.endLine();
}

void Task_GenMapGroup::genFmwSource() const {
    ZQN_TRACE(fmwUnit, 1) << "Entering Task_GenMapGroup::genFmwSource()" << std::endl;
    FmwGroupSource(*pMapGroup).write();
    ZQN_TRACE(fmwUnit, 1) << "Leaving Task_GenMapGroup::genFmwSource()" << std::endl;
}

// The name chosen here labels the FMT statement and stands in the group comment; messages and
// error fields use group_.name() instead.
FmwGroupSource::FmwGroupSource(const Gex_MapGroup& group)
    : group_(group), fmwName_(taskSet.isNLSEnabled ? group.name() : group.genName_) {}

void FmwGroupSource::write() {
    genPrologue();
    maps_ = collectFmwMaps(group_);
    // A group without maps ends here with its prologue alone: no FMT, FMTEND or END follows.
    if (maps_.empty()) return;
    collectDevices();
    // Entries can be missing although there are maps: no map device's kind is in the Control
    // record's list, or every match was skipped by the ignore rule.
    if (entries_.empty()) reportSevere(fmwUnit, __LINE__, kNoDeviceEntry, {group_.name()});
    genInputMessages();
    genOutputMessages();
    genFormat();
}

void FmwGroupSource::genPrologue() const {
    gen.CommentSeparator(fmwUnit, __LINE__);
    comment(__LINE__, kGroupComment, fmwName_);
    comment(__LINE__, kModDateComment, group_.myMod.date);
    comment(__LINE__, kModTimeComment, group_.myMod.time);
    comment(__LINE__, kTargetComment, enumToString(taskSet.targetSystem()));
    comment(__LINE__, kGenDateComment, taskSet.genDate);
    comment(__LINE__, kGenTimeComment, taskSet.genTime);
    comment(__LINE__, kOptionsHeadingComment);
    taskSet.genOptions(GenOptCALLED, kOptionsColumn, taskSet.qyzTrace);
    comment(__LINE__, kDevicesHeadingComment);
    // One comment per device, which together read as a single nested list: the first line gets an
    // extra opening parenthesis and the last an extra closing one. Devices A and B give
    // (('A','opts',EATTR) and then ('B','opts',NCD)); a single device gets both on its one line.
    for (seqnode* node = FmwDevice::list_pAll.first; node; node = node->next) {
        const FmwDevice& device = *objectOf<FmwDevice>(node);
        const AString text = AString(node == FmwDevice::list_pAll.first ? "(" : "") + "('" +
                             deviceOf(device).deviceName() + "','" + device.options() + "'," +
                             eattrSuffix(device.eattr()) + (node->next ? "" : ")");
        comment(__LINE__, kDeviceComment, text);
    }
    bool first = true;
    // Walks the group's own maps, since maps_ is not collected until the prologue is written. A
    // map named LTERM is reported but still listed, and the heading appears only when there is a
    // map.
    for (const Gex_Map* map : objects<Gex_Map>(group_.maps)) {
        if (map->gexName() == "LTERM") ::report(fmwUnit, __LINE__, kLtermMap, kSevInfo, {map->gexName()});
        if (first) comment(__LINE__, kMapsHeadingComment);
        first = false;
        comment(__LINE__, kMapComment, map->gexName());
    }
    gen.CommentSeparator(fmwUnit, __LINE__);
    fmwStatement(__LINE__, "COPY UXRALPHA");
    fmwStatement(__LINE__, "PRINT ON,NOGEN");
}

// Groups devices by options string, in the order the maps first need them. Suppose the Control
// record lists kind 1 with options A, kind 2 with A and kind 1 with B: a map for kinds 1 and 2
// gives entry A with both devices and entry B with kind 1, and both entries hold the map.
void FmwGroupSource::collectDevices() {
    for (const auto& map : maps_) {
        for (const Gex_Device* mapDevice : objects<Gex_Device>(map->map.devices)) {
            for (const FmwDevice* device : objects<FmwDevice>(FmwDevice::list_pAll)) {
                // The search goes on after a match, because one kind may be listed several times
                // with different options.
                if (device->deviceKind() != mapDevice->device()) continue;
                ZQN_TRACE(fmwUnit, 2) << "Device: " << mapDevice->deviceName() << std::endl;
                if (fmwSkipsDevice(taskSet.ctlView().useFmwIgnore() != 0, device->options().str())) {
                    // Told once per device kind and map, however many list entries of that kind
                    // are skipped.
                    if (reported21_.firstTime(device->deviceKind(), map->map))
                        ::report(fmwUnit, __LINE__, kDeviceIgnored, kSevInfo,
                               {mapDevice->deviceName(), map->map.gexName(), group_.name()});
                    continue;
                }
                auto entry = std::find_if(entries_.begin(), entries_.end(), [device](const FmwDeviceEntry& e) {
                    return e.first->options() == device->options();
                });
                if (entry == entries_.end()) {
                    entries_.push_back(FmwDeviceEntry{device, {device}, {}});
                    // The search returned the old end, which push_back may invalidate, so the
                    // iterator is taken afresh before the map is added through it.
                    entry = entries_.end() - 1;
                } else if (std::none_of(entry->devices.begin(), entry->devices.end(), [device](const FmwDevice* d) {
                               return d->deviceKind() == device->deviceKind();
                           })) {
                    entry->devices.push_back(device);
                }
                // Two of a map's devices may share an options string; without this test the map
                // would stand in the entry twice.
                if (!entry->holds(map->map)) entry->maps.push_back(&map->map);
            }
        }
    }
}

void FmwGroupSource::genFormat() {
    fmwStatement(__LINE__, fmwName_, "FMT");
    bool first = true;
    for (const FmwDeviceEntry& entry : entries_) {
        if (!first) fmwStatement(__LINE__, "EJECT");
        first = false;
        comment(__LINE__, kEntryComment);
        for (const FmwDevice* device : entry.devices) comment(__LINE__, kEntryDeviceComment, deviceOf(*device).deviceName());
        // The whole options string stands in one statement at any length: the line format
        // continues a long line, so that DSCA and PFK stay operands.
        if (entry.isPrinter()) {
            fmwStatement(__LINE__, "DEV " + entry.first->options());
            fmwStatement(__LINE__, "DIV TYPE=OUTPUT");
        } else {
            fmwStatement(__LINE__, "DEV " + entry.first->options() + "," + kDscaPfk);
            fmwStatement(__LINE__, "DIV TYPE=INOUT");
        }
        genDevicePages(entry);
        // Each entry gets the error page, but only when the group has at least two maps. The label
        // is part of the literal, with blanks that put DPAGE at the tenth character, in line with
        // fmwStatement's operation column.
        if (maps_.size() >= 2) {
            gen.Code(fmwUnit, __LINE__) << (entry.isPrinter() ? "QYZMERR  DPAGE FILL=C' '"
                                                              : "QYZMERR  DPAGE FILL=PT,CURSOR=((1,1))");
            gen.endLine();
            genFmwMessageField("UXR00145", group_.name(), AString());
        }
    }
    // Cleared only after the last entry, so what was already reported stays known across all
    // entries; reported21_ has been in use since collectDevices.
    reported18_.clear();
    reported19_.clear();
    reported21_.clear();
    fmwStatement(__LINE__, "FMTEND");
    fmwStatement(__LINE__, "END");
}

// Every entry gets a page for every map, in the order of maps_, so the page names are the same
// under each DEV. A map the entry does not hold gets a page with only a message field.
void FmwGroupSource::genDevicePages(const FmwDeviceEntry& entry) {
    bool first = true;
    for (const auto& map : maps_) {
        if (!first) fmwStatement(__LINE__, "EJECT");
        first = false;
        const AString& name = map->map.gexName();
        if (!entry.holds(map->map)) {
            // The map is not laid out for these devices: its page says so.
            if (entry.isPrinter()) {
                comment(__LINE__, kOtherPrinterPageComment, name);
                fmwStatement(__LINE__, name, "DPAGE FILL=C' '");
            } else {
                comment(__LINE__, kOtherTerminalPageComment, name);
                fmwStatement(__LINE__, name, "DPAGE FILL=PT,CURSOR=((1,1,CURSOR))");
            }
            genFmwMessageField("UXR00142", name, group_.name());
            continue;
        }
        genMapPage(entry, *map);
    }
}

void FmwGroupSource::genMapPage(const FmwDeviceEntry& entry, const FmwMap& map) {
    const ConversionSubject subject("The FMW source of map " + map.map.gexName() + " in map group " + group_.name());
    const Enum_FmwEattr mode = eattrMode(entry, map.map);
    const AString& name = map.map.gexName();
    if (entry.isPrinter()) {
        fmwStatement(__LINE__, name, "DPAGE FILL=C' '");
        // Last row and column the map covers on the page, from its start and size: a map of 10
        // rows starting at row 3 ends at 3 + 10 - 1 = 12.
        printRowLimit_ = map.row + map.map.sizeRows - 1;
        printColumnWidth_ = map.map.sizeCols + map.column - 1;
        // A map of one row needs no depth mark. For a taller one this stays true unless a field
        // written below reaches the last row, so it must be set before the field writers run and
        // tested after them.
        printDepthOpen_ = map.map.sizeRows > 1;
        if (!map.hasText) {
            // The blank marks the page's first position, unless a variable's data begin there.
            bool cornerTaken = false;
            for (const Gex_MapVarOcc* field : objects<Gex_MapVarOcc>(map.map.varOccurrences))
                cornerTaken = cornerTaken || (field->row == 1 && field->column == 1);
            if (!cornerTaken) genBlankPrintField(entry, map, mode);
            genVariableFields(entry, map, mode);
            // A field that reaches the map's last row already gives the page its depth: the
            // blank would stand on its data.
            if (printDepthOpen_) genPrintDepth(map);
            return;
        }
    } else {
        fmwStatement(__LINE__, name,
                     "DPAGE FILL=PT,CURSOR=((" + AString(map.cursorRow) + "," + AString(map.cursorColumn) + ",CURSOR))");
        genHiddenFields(map);
    }
    genConstantFields(entry, map, mode);
    genVariableFields(entry, map, mode);
    // The printer test is needed as well: a terminal page does not set printDepthOpen_, which may
    // still hold the value of an earlier printer page.
    if (entry.isPrinter() && printDepthOpen_) genPrintDepth(map);
}
