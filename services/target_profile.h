// What the generated parts depend on in the target system, one row per target: whether it runs
// a transaction monitor, whether it is the hierarchical manager's, the midrange system or the
// workstation, how its programs keep a conversation in segments, which form its format modules
// take, its byte order and the words its programs use for binary items and run-time copybooks.
// Writers ask these facts of the run's row (`runTarget()`) instead of comparing target numbers;
// where a target's lines themselves differ, the rows of the writer's table carry a `TargetSet`.
#pragma once

#include <cstddef>

#include "services/enums.h"

// The form of a map group's format module on a target.
enum class FormatModuleForm : unsigned char {
    none,            // the batch targets without a terminal write none
    hostObjectDeck,  // the host's object deck
    pcObjectModule,  // the workstation's object module
    rawImage,        // the midrange system's raw image
};

// Where a program keeps the status of a conversation in segments between two steps.
enum class SegmentStatusHome : unsigned char {
    none,          // no conversation in segments
    commArea,      // the transaction monitors: the communication area
    map,           // QDBVS: the map, or a byte of the scratch-pad area
    formatModule,  // JRW and ZVDTL: the run-time keeps it, the program only decodes it
};

struct TargetProfile {
    Enum_System system;
    bool monitor;      // runs under a transaction monitor: HXATXMR, DKWTXMR, HXBTXMR
    bool hostMonitor;  // the monitors that run on the host: HXATXMR, HXBTXMR
    bool qdb;          // the hierarchical manager's: QDBBMP, QDBVS
    bool midrange;     // RXMDS
    bool workstation;  // DKWTXMR, the PC
    // A batch target with a terminal, whose programs converse in segments like the monitors'.
    bool segmenting;
    // Generated source lines get shift-out and shift-in bytes around double-byte text.
    bool shiftBytesInSource;
    // Double-byte data (literals, print lines, map fields) stands between shift bytes.
    bool shiftBytesInData;
    // Texts of binary images are converted to the target's code page.
    bool convertsCodePage;
    // Numbers in binary images are stored least significant byte first.
    bool littleEndian;
    FormatModuleForm formatModule;
    SegmentStatusHome segmentStatus;
    const char* binaryUsage;     // the USAGE of binary items
    const char* copybookPrefix;  // the prefix of the run-time copybooks

    // The monitors and the segmenting batch targets: programs that talk to a terminal.
    constexpr bool terminal() const { return monitor || segmenting; }
};

// One row per target system, in the order of their numbers.
inline constexpr TargetProfile kTargetProfiles[] = {
    // system, monitor, hostMonitor, qdb, midrange, workstation, segmenting, shiftBytesInSource,
    // shiftBytesInData, convertsCodePage, littleEndian, formatModule, segmentStatus, binaryUsage,
    // copybookPrefix
    {SysQDBBMP,   false, false, true,  false, false, false, true,  true,  true,  false, FormatModuleForm::hostObjectDeck, SegmentStatusHome::none,         "COMP",   "UXR"},
    {SysQDBVS,    false, false, true,  false, false, false, true,  true,  true,  false, FormatModuleForm::hostObjectDeck, SegmentStatusHome::map,          "COMP",   "UXR"},
    {SysHXATXMR,  true,  true,  false, false, false, false, true,  true,  true,  false, FormatModuleForm::hostObjectDeck, SegmentStatusHome::commArea,     "COMP",   "UXR"},
    {SysHXABATCH, false, false, false, false, false, false, true,  true,  true,  false, FormatModuleForm::none,           SegmentStatusHome::none,         "COMP",   "UXR"},
    {SysDKWTXMR,  true,  false, false, false, true,  false, true,  false, false, true,  FormatModuleForm::pcObjectModule, SegmentStatusHome::commArea,     "COMP-5", "UXR"},
    {SysJRW,      false, false, false, false, false, true,  true,  true,  true,  false, FormatModuleForm::hostObjectDeck, SegmentStatusHome::formatModule, "COMP",   "UXR"},
    {SysHXBBATCH, false, false, false, false, false, false, true,  true,  true,  false, FormatModuleForm::none,           SegmentStatusHome::none,         "COMP",   "UXR"},
    {SysHXBTXMR,  true,  true,  false, false, false, false, true,  true,  true,  false, FormatModuleForm::hostObjectDeck, SegmentStatusHome::commArea,     "COMP",   "UXR"},
    {SysRXMDS,    false, false, false, true,  false, false, false, true,  true,  false, FormatModuleForm::rawImage,       SegmentStatusHome::none,         "COMP-4", "JXV"},
    {SysZVDTL,    false, false, false, false, false, true,  true,  true,  true,  false, FormatModuleForm::hostObjectDeck, SegmentStatusHome::formatModule, "COMP",   "UXR"},
    {SysZVBATCH,  false, false, false, false, false, false, true,  true,  true,  false, FormatModuleForm::none,           SegmentStatusHome::none,         "COMP",   "UXR"},
};

// The row of a target system. A number that names no target (a Control record the caller did
// not check) gets a row of its own: in no group, and with the texts of every other target.
const TargetProfile& targetProfile(Enum_System system);

// The row of the run's target system, from the Control record of the run.
const TargetProfile& runTarget();
