// What the generated parts depend on in the target system, one row per target: whether it runs
// a transaction monitor, whether it is the hierarchical manager's, the midrange system or the
// workstation, how its programs keep a conversation in segments, which form its format modules
// take, its byte order and the words its programs use for binary items and run-time copybooks.
// Writers ask these facts of the run's row (`runTarget()`) instead of comparing target numbers;
// where a target's lines themselves differ, the rows of the writer's table carry a `TargetSet`.
#pragma once

#include <cstddef>
#include <cstdint>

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

// The forms of mapping program that a map group with print maps gets on a target.
enum class MappingForms : unsigned char {
    general,             // one program of the form of every other target
    messageQueue,        // QDBVS: the form that prints through the message queues (and the FMW source)
    messageQueueOrFile,  // QDBBMP: the message-queue form under genMspFmw, the file form under genMspSeq or genMspLsqf
    fileWhenAsked,       // HXABATCH: the file form under genMspSeq or genMspLsqf
    file,                // HXBBATCH, ZVBATCH: the form that prints into files
};

// The host template interpreter cuts every substituted line of a job after this many columns.
inline constexpr unsigned kJobLineWidth = 72;

// The line of a batch application's run job (genExecJcl) that names the data set of a file: the
// job's template for the file's kind, whose lines are cut after 72 columns. `before` stands in
// front of the file's name, `between` between it and the file's systemName, the `after` of the
// file's kind behind it (of the longer of the kind's input and output lines); a null `after`:
// that kind gets no line.
struct RunJobFileLine {
    const char* before;
    const char* between;
    const char* keyedAfter;   // KIDX, KIDX-RTS
    const char* serialAfter;  // BSEQ, SERIAL-RTS
    const char* lsqfAfter;    // LSQF
};
// HXABATCH and QDBBMP: a DD statement.
inline constexpr RunJobFileLine kDdStatement{"//", " DD DSN=", ",DISP=OLD", ",DISP=(NEW,CATLG),", ",DISP=MOD"};
// HXBBATCH: a label (a spool file gets none).
inline constexpr RunJobFileLine kDlblStatement{"// DLBL ", ",'", "',,VSAM,DISP=(OLD,KEEP)", "',99/365,SD", nullptr};
// JRW: an allocation of the command procedure.
inline constexpr RunJobFileLine kJrwAllocation{"ALLOCATE DDNAME(", ") DSNAME(", ") OLD", ") NEW", nullptr};
// ZVDTL and ZVBATCH: an allocation of the command list.
inline constexpr RunJobFileLine kZvAllocation{"ALLOC DD(", ") DSN(", ") OLD", ") NEW CATALOG", nullptr};

// What the parts of a target hold of a value of the definition where that is less than what the
// field takes on every target. The reader refuses a value past them (checkTargetLimits).
struct TargetLimits {
    // spaSize: the least and the largest scratch-pad size but none (0), and what holds them.
    std::uint32_t spaLeast;
    std::uint32_t spaMost;
    const char* spaHolder;
    // applTransID and the second transaction code (secondTransactionId): the bytes of the
    // transaction entries that hold them, when the options ask for the entries; 0 where no build
    // part holds them.
    std::uint32_t transactionIdWidth;
    // A used file's systemName, and the printer that the print file's systemName names: the
    // bytes that hold it; 0 where the field's own width holds it.
    std::uint32_t fileNameWidth;
    const char* fileNameHolder;
    // The mapping program's print file is assigned to the logical unit that the print file
    // QYZPRINT's sysNumber names (SYS<unit>-S-QYZPRINT).
    bool printUnit;
    // The line of the run job that names a file's data set; null where no run job names files.
    const RunJobFileLine* runJobFileLine;
    // The name of a working-storage record: the most bytes the program holds it in; 0 where the
    // field's own width holds it.
    std::uint32_t workStorageNameWidth;
    const char* workStorageNameHolder;
    // The field whose transaction code the second transaction entry holds.
    const char* secondTransactionId = "applTransID2";
    // The scratch pad's status byte stands in the pad's data: spaPosition - 14 subscripts it.
    bool spaStatusByte = false;
};

// Every value the field takes: no target holds less.
inline constexpr TargetLimits kFieldLimits{1, 999999999, "PIC S9(9) COMP QYZAPP-SPA-LEN", 0, 0, nullptr, false,
                                           nullptr, 0, nullptr};
// The batch targets whose run jobs name the files' data sets.
inline constexpr TargetLimits kDdLimits{1, 999999999, "PIC S9(9) COMP QYZAPP-SPA-LEN", 0, 0, nullptr, false,
                                        &kDdStatement, 0, nullptr};
inline constexpr TargetLimits kJrwLimits{1, 999999999, "PIC S9(9) COMP QYZAPP-SPA-LEN", 0, 0, nullptr, false,
                                         &kJrwAllocation, 0, nullptr};
inline constexpr TargetLimits kZvLimits{1, 999999999, "PIC S9(9) COMP QYZAPP-SPA-LEN", 0, 0, nullptr, false,
                                        &kZvAllocation, 0, nullptr};
// HXBBATCH: the print file's logical unit.
inline constexpr TargetLimits kHxbBatchLimits{1, 999999999, "PIC S9(9) COMP QYZAPP-SPA-LEN", 0, 0, nullptr, true,
                                              &kDlblStatement, 0, nullptr};
// The transaction monitors: their transaction entries hold a transaction code of 4.
inline constexpr TargetLimits kMonitorLimits{1, 999999999, "PIC S9(9) COMP QYZAPP-SPA-LEN", 4, 0, nullptr, false,
                                             nullptr, 0, nullptr};
// DKWTXMR: the second transaction entry is that of the return transaction.
inline constexpr TargetLimits kDkwMonitorLimits{1, 999999999, "PIC S9(9) COMP QYZAPP-SPA-LEN", 4, 0, nullptr, false,
                                                nullptr, 0, nullptr, "returnTransID"};
// QDBVS: the scratch pad's header of 14 bytes, at least two bytes of data (OCCURS 1 TO size - 14,
// whose upper bound must pass its lower one),
// and its length in the halfword QYZCTL-SPA-IO-LL.
inline constexpr TargetLimits kQdbVsLimits{
    16, 9999, "the 14 bytes of QYZCTL-SPA-IO-HEADER, at least two of QYZCTL-SPA-IO-DATA, all counted in PIC S9(4) COMP QYZCTL-SPA-IO-LL",
    0, 0, nullptr, false, nullptr, 0, nullptr, "applTransID2", true};
// RXMDS: a file's control block and its SELECT hold the system name of a database file in 10;
// a working-storage record's group holds the record's name in 16 bytes and makes the word
// QYZWS-<record>-FOR-VALUE of it, of at most 30 characters.
inline constexpr TargetLimits kMidrangeLimits{
    1, 999999999, "PIC S9(9) COMP QYZAPP-SPA-LEN", 0, 10,
    "PIC X(10) QYZFILE-f-NAME, ASSIGN TO DATABASE-name or PRINTER-name", false, nullptr, 14,
    "the word QYZWS-<record>-FOR-VALUE of at most 30 characters and the name field PIC X(16) of the record's group"};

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
    MappingForms mappingForms;
    TargetLimits limits;

    // The monitors and the segmenting batch targets: programs that talk to a terminal.
    constexpr bool terminal() const { return monitor || segmenting; }
    // Whether a group with print maps gets the mapping program that prints through the message
    // queues, which the group's FMW source goes with.
    constexpr bool writesMessageQueueForm(bool genMspFmw) const {
        return mappingForms == MappingForms::messageQueue || (mappingForms == MappingForms::messageQueueOrFile && genMspFmw);
    }
    // Whether a group with print maps gets the mapping program that prints into files, whose name
    // adds "P1" to the group's.
    constexpr bool writesFileForm(bool genMspSeq, bool genMspLsqf) const {
        if (mappingForms == MappingForms::file) return true;
        const bool asked = mappingForms == MappingForms::messageQueueOrFile || mappingForms == MappingForms::fileWhenAsked;
        return asked && (genMspSeq || genMspLsqf);
    }
};

// One row per target system, in the order of their numbers.
inline constexpr TargetProfile kTargetProfiles[] = {
    // system, monitor, hostMonitor, qdb, midrange, workstation, segmenting, shiftBytesInSource,
    // shiftBytesInData, convertsCodePage, littleEndian, formatModule, segmentStatus, binaryUsage,
    // copybookPrefix, mappingForms, limits
    {SysQDBBMP,   false, false, true,  false, false, false, true,  true,  true,  false, FormatModuleForm::hostObjectDeck, SegmentStatusHome::none,         "COMP",   "UXR", MappingForms::messageQueueOrFile, kDdLimits},
    {SysQDBVS,    false, false, true,  false, false, false, true,  true,  true,  false, FormatModuleForm::hostObjectDeck, SegmentStatusHome::map,          "COMP",   "UXR", MappingForms::messageQueue, kQdbVsLimits},
    {SysHXATXMR,  true,  true,  false, false, false, false, true,  true,  true,  false, FormatModuleForm::hostObjectDeck, SegmentStatusHome::commArea,     "COMP",   "UXR", MappingForms::general, kMonitorLimits},
    {SysHXABATCH, false, false, false, false, false, false, true,  true,  true,  false, FormatModuleForm::none,           SegmentStatusHome::none,         "COMP",   "UXR", MappingForms::fileWhenAsked, kDdLimits},
    {SysDKWTXMR,  true,  false, false, false, true,  false, true,  false, false, true,  FormatModuleForm::pcObjectModule, SegmentStatusHome::commArea,     "COMP-5", "UXR", MappingForms::general, kDkwMonitorLimits},
    {SysJRW,      false, false, false, false, false, true,  true,  true,  true,  false, FormatModuleForm::hostObjectDeck, SegmentStatusHome::formatModule, "COMP",   "UXR", MappingForms::general, kJrwLimits},
    {SysHXBBATCH, false, false, false, false, false, false, true,  true,  true,  false, FormatModuleForm::none,           SegmentStatusHome::none,         "COMP",   "UXR", MappingForms::file, kHxbBatchLimits},
    {SysHXBTXMR,  true,  true,  false, false, false, false, true,  true,  true,  false, FormatModuleForm::hostObjectDeck, SegmentStatusHome::commArea,     "COMP",   "UXR", MappingForms::general, kMonitorLimits},
    {SysRXMDS,    false, false, false, true,  false, false, false, true,  true,  false, FormatModuleForm::rawImage,       SegmentStatusHome::none,         "COMP-4", "JXV", MappingForms::general, kMidrangeLimits},
    {SysZVDTL,    false, false, false, false, false, true,  true,  true,  true,  false, FormatModuleForm::hostObjectDeck, SegmentStatusHome::formatModule, "COMP",   "UXR", MappingForms::general, kZvLimits},
    {SysZVBATCH,  false, false, false, false, false, false, true,  true,  true,  false, FormatModuleForm::none,           SegmentStatusHome::none,         "COMP",   "UXR", MappingForms::file, kZvLimits},
};

// The row of a target system. A number that names no target (a Control record the caller did
// not check) gets a row of its own: in no group, and with the texts of every other target.
const TargetProfile& targetProfile(Enum_System system);

// The row of the run's target system, from the Control record of the run.
const TargetProfile& runTarget();
