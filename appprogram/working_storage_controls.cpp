// The control items of working storage that the program writes itself: the COPY statements of
// the target's run-time copybooks, each after its comment line (those of the linkage section as
// well), and the fixed groups through which the generated program talks to the run-time
// services. genProgram decides whether a program gets each of them; the writers here give the
// lines.
#include <cstdint>
#include <string>

#include "appmaps/segmentation_control.h"
#include "appprogram/fixed_sections.h"
#include "driver/tasks.h"
#include "model/application.h"
#include "model/files.h"
#include "model/map_group.h"
#include "model/map_variables.h"
#include "model/maps.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/control_record.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/sequence.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/task_set.h"

namespace {
// A reference rather than a copy, so the writers below all pass on the same programUnit object.
Module& module = programUnit;

// Bits of traceBits(), not successive values. genRunTimeCopy masks for both at once, so either
// trace alone is enough to change the COPY statement.
constexpr std::uint32_t kSqlErrorTrace = 1;
constexpr std::uint32_t kSqlIoTrace = 2;

// What follows the copybook's name in its COPY statement.
enum class Suffix : unsigned char {
    None,   // nothing
    Copy,   // the run's copy suffix
    Trace,  // the copy suffix with the SQL trace's replacement; on the midrange target too
};

// One row of the table below. The number of the comment line doubles as the key of the row, so a
// caller asks for a copybook by its comment and the two can't drift apart.
struct RunTimeCopybook {
    unsigned long comment;
    const char* name;
    const char* midrangeName;  // null: the midrange target copies `name` as well
    Suffix suffix;
};

// Only the comment number has to be unique: UXRMHMSG stands under both 88 and 90. The position of
// a row has no meaning to the lookup, which is why 451 can sit between 82 and 83.
constexpr RunTimeCopybook kRunTimeCopybooks[] = {
    {72, "UXRRHRTS", nullptr, Suffix::None},        {73, "UXREHERR", "JXVEHERR", Suffix::Copy},
    {74, "UXRRHMEM", "JXVRHMEM", Suffix::Copy},     {75, "UXRSHHEX", "JXVSHHEX", Suffix::Copy},
    {76, "UXRSHFLD", "JXVSHFLD", Suffix::Copy},     {77, "UXRGHMOD", "JXVGHMOD", Suffix::Copy},
    {78, "UXR2HERR", "JXV2HERR", Suffix::Trace},    {79, "UXR1HMRB", nullptr, Suffix::Copy},
    {80, "UXRRHMNE", "JXVRHMNE", Suffix::Copy},     {81, "UXRRHRRB", "JXVRHRRB", Suffix::Trace},
    {82, "UXRRHFMR", nullptr, Suffix::Copy},        {451, "UXRZHTRB", nullptr, Suffix::Copy},
    {83, "UXRRHWRK", "JXVRHWRK", Suffix::Copy},     {84, "UXRSHNUM", "JXVSHNUM", Suffix::Copy},
    {85, "UXRSHMIX", "JXVSHMIX", Suffix::Copy},     {86, "UXRTHSSM", nullptr, Suffix::Copy},
    {87, "UXRAHCVT", "JXVAHCVT", Suffix::Copy},     {88, "UXRMHMSG", nullptr, Suffix::Copy},
    {89, "UXRRHCOF", nullptr, Suffix::Copy},        {90, "UXRMHMSG", nullptr, Suffix::Copy},
    {91, "UXRRDTWK", "JXVRDTWK", Suffix::None},     {92, "UXRAHMSR", "JXVAHMSR", Suffix::Copy},
    // The copybooks of the linkage section.
    {94, "UXRRHIOE", "JXVRHIOE", Suffix::Copy},     {95, "UXRRHIOP", "JXVRHIOP", Suffix::Copy},
    {96, "UXRAHNOM", nullptr, Suffix::Copy},        {97, "UXRAHMMI", nullptr, Suffix::Copy},
    {98, "UXRAHEEM", nullptr, Suffix::Copy},        {99, "UXRRHRSC", "JXVRHRSC", Suffix::Copy},
    {100, "UXRAHMGC", "JXVAHMGC", Suffix::Copy},    {101, "UXRRHSCB", "JXVRHSCB", Suffix::Copy},
};

// The copybooks of a main program's control fields on QDBVS.
constexpr unsigned long kCopyControlFields = 89, kCopyQdbMessages = 90;

// The largest terminal map of the group: 112 bytes of header, and for each named variable 31
// bytes of attributes beside its data, rounded up to an even length, per occurrence.
std::uint64_t mapIoAreaSize(const Gex_MapGroup& group) {
    constexpr std::uint64_t kMapHeaderBytes = 112, kVariableAttributeBytes = 31;
    std::uint64_t size = 0;
    for (const Gex_Map* map : objects<Gex_Map>(group.maps)) {
        // Print maps don't go through the terminal area, so a large one must not enlarge it.
        if (map->isPrintMap) continue;
        std::uint64_t length = kMapHeaderBytes;
        for (const Gex_MapVariable* variable : objects<Gex_MapVariable>(map->variables)) {
            // A variable without a name adds nothing to the length, neither data nor attributes.
            if (variable->gexName().empty()) continue;
            std::uint64_t entry = std::uint64_t{variable->bytes()} + kVariableAttributeBytes;
            // Rounding comes before the multiplication by the occurrences, so that each occurrence
            // is padded. Rounding the product instead would come out too small: three entries of
            // 41 bytes make 123, rounded to 124, where 126 are needed.
            if (entry % 2 != 0) ++entry;
            length += std::uint64_t{variable->occurs()} * entry;
        }
        if (length > size) size = length;
    }
    return size;
}

// The code must be three characters and the suffix one, as genNlsTable puts them into items of PIC
// X(3) and PIC X(1).
struct Language {
    const char* code;
    const char* suffix;
};
// The order here is the order of the generated table: DEU, fourth in this list, becomes entry 4
// with the character G. The table's OCCURS count is written out as 9 in genNlsTable, so a language
// added or removed here needs that number changed too.
constexpr Language kLanguages[] = {{"ENU", "E"}, {"ENP", "U"}, {"CHS", "C"}, {"DEU", "G"}, {"JPN", "J"},
                                   {"KOR", "K"}, {"PTB", "P"}, {"ESP", "S"}, {"DES", "W"}};
}  // namespace

// Looks up the row for the comment number, settles name and suffix from the target and the trace
// options, and then writes the comment line followed by the COPY statement. The caller has already
// decided that the program needs the copybook; nothing here checks that.
void Task_GenAppl::genRunTimeCopy(unsigned long comment) const {
    const RunTimeCopybook* copybook = nullptr;
    for (const RunTimeCopybook& each : kRunTimeCopybooks)
        if (each.comment == comment) copybook = &each;
    // The rest of the method dereferences the row, so it relies on internalError not returning.
    if (copybook == nullptr)
        internalError(module, __LINE__, AString("No run-time copybook follows the comment ") + AString(comment));

    // Name and suffix are joined without a blank between them, so a suffix that isn't empty has to
    // bring its own leading blank, as the trace text below does.
    const AString& copySuffix = taskSet.strRepl;
    AString traceSuffix = copySuffix;
    // A COPY statement takes one REPLACING phrase with any number of pairs. The keyword is
    // therefore added only when the run's suffix is empty; otherwise the new pair is appended to
    // the phrase that the suffix is taken to hold. With an empty suffix and a trace on, comment 81
    // gives COPY UXRRHRRB REPLACING ==SYNCHRONIZED== BY ==SYNCHRONIZED GLOBAL==.
    if ((traceBits() & (kSqlErrorTrace | kSqlIoTrace)) != 0) {
        if (traceSuffix.empty()) traceSuffix = " REPLACING";
        traceSuffix += " ==SYNCHRONIZED== BY ==SYNCHRONIZED GLOBAL==";
    }
    AString name = copybook->name;
    AString suffix;
    // A row without a midrange name fails this test even on the midrange target and goes through
    // the branches below, so UXR1HMRB keeps its name and gets the copy suffix there.
    if (runTarget().midrange && copybook->midrangeName != nullptr) {
        // The midrange copybooks take no copy suffix, only the trace's replacement.
        name = copybook->midrangeName;
        if (copybook->suffix == Suffix::Trace) suffix = traceSuffix;
    } else if (copybook->suffix == Suffix::Copy) {
        suffix = copySuffix;
    } else if (copybook->suffix == Suffix::Trace) {
        // Without a trace bit traceSuffix still equals the copy suffix, so such a row then ends up
        // like one marked Copy.
        suffix = traceSuffix;
    }
    gen.Comment(module, __LINE__, comment);
    gen.endLine();
    codeLine(module, __LINE__, col(12), AString("COPY ") + name + suffix + ".");
}

// The usage is written out as COMP here, whereas genTracebackCounters takes it from the task's
// strComp.
void Task_GenAppl::genTxmrTemporary() const {
    codeLine(module, __LINE__, col(8), "01  QYZTXMR-TMP-2BYTE-COMP   PIC S9(4) COMP   VALUE ZERO.");
}

// Within the synchronized group the two four-byte items come before the two-byte ones, so each
// falls on its natural boundary without slack bytes. The temporary item is COMP-5, which holds the
// full range of a two-byte binary number, where COMP may be cut to the four digits of its picture.
// Keep these usages apart when changing the rows.
void Task_GenAppl::genDkwWorkFields() const {
    writeRows(module, {{col(8), "01  QYZDKW-WORK-FIELDS SYNCHRONIZED."},
                                 {col(12), "03  QYZDKW-STATUS           PIC S9(9) COMP VALUE ZERO."},
                                 {col(12), "03  QYZDKW-REL-KEY          PIC S9(9) COMP VALUE ZERO."},
                                 {col(12), "03  QYZDKW-ITEM             PIC S9(4) COMP VALUE ZERO."},
                                 {col(12), "03  QYZDKW-NUMITEMS         PIC S9(4) COMP VALUE ZERO."},
                                 {col(12), "03  QYZDKW-LL               PIC S9(4) COMP VALUE ZERO."},
                                 {col(12), "03  QYZDKW-KEYL             PIC S9(4) COMP VALUE ZERO."},
                                 {col(12), "03  QYZDKW-TDQ-LENGTH       PIC S9(4) COMP VALUE ZERO."},
                                 {col(8), "01  QYZDKW-TEMP-FIELDS."},
                                 {col(12), "03  QYZDKW-TMP-2BYTE-COMP5  PIC S9(4) COMP-5 VALUE ZERO."},
                                 {col(8), "01  QYZDKW-ABEND-CODE           PIC X(4)."}});
}

namespace {
// The work fields of the transaction monitor's queues, each where a used file needs it: the
// length of a TD queue record, which has no control block of its own to carry it, and the
// resource a TS queue is enqueued by while it is open, its destination.
constexpr std::uint32_t kTdQueueUsed = 1, kTsQueueUsed = 2;
// Both rows of the TS queue carry the same condition; if they differed, the group header could be
// written without its item, or the item without its group.
constexpr Row kQueueWorkRows[] = {
    {Targets::all, kTdQueueUsed, col(8), "01  QYZWORK-TDQ-LENGTH          ", "PIC S9(4) ", ClauseEnd::binary},
    {Targets::all, kTsQueueUsed, col(8), "01  QYZENQ-RESOURCE-NAME."},
    {Targets::all, kTsQueueUsed, col(12), "05  QYZENQ-QYZDEST          ", "PIC X(65)."},
};

// Collects the kinds as a mask over the whole file list, so several queues of one kind still give
// one set of work fields. Files that are defined but not used don't count, and the auxiliary and
// main TS queues share a bit. One used TD queue and two used TS queues give 1 | 2 = 3.
std::uint32_t usedQueueKinds() {
    std::uint32_t used = 0;
    for (const Gex_File* file : objects<Gex_File>(Gex_File::list_pAll)) {
        if (!file->isUsed) continue;
        if (file->fileType == FileTDQueue) used |= kTdQueueUsed;
        if (file->fileType == FileTSAuxQueue || file->fileType == FileTSMainQueue) used |= kTsQueueUsed;
    }
    return used;
}
}  // namespace

void Task_GenAppl::genQueueWorkFields() const {
    writeRows(module, kQueueWorkRows, {}, usedQueueKinds());
}

// The padding of 10 and 7 blanks brings both names to 32 characters, so that each PIC clause
// starts at column 40, in line with the VALUE clause. A longer name needs fewer blanks.
void Task_GenAppl::genTracebackCounters() const {
    const Gex_Appl& appl = applInWriting();
    const AString binary9 = AString("PIC S9(9) ") + taskSet.strComp;
    // No period here: the VALUE clause on the next line belongs to the same entry and closes it.
    codeLine(module, __LINE__, col(8), AString("01  QYZTBK-MIN-ENTRIES") + std::string(10, ' ') + binary9);
    codeLine(module, __LINE__, col(40), AString("VALUE +") + AString(appl.tracebackStackSize) + ".");
    codeLine(module, __LINE__, col(8), AString("01  QYZTBK-UNUSED-ENTRIES") + std::string(7, ' ') + binary9 + ".");
}

// Writes two external groups that belong together: the bytes of the I/O area occur as often as
// QYZCTL-SPA-IO-LEN in the first group says. That field therefore counts data bytes without the
// header. External items are shared by name across the run unit, so a change of layout here must
// reach the other programs that declare them.
void Task_GenAppl::genSpaFields() const {
    // The variable part of the scratch pad: what the area holds beyond its 14 bytes of header.
    const long long spaDataBytes = static_cast<long long>(taskSet.ctlView().spaSize()) - 14;
    // The upper bound of OCCURS 1 TO n must be at least 1, so an area of 14 bytes is refused and
    // one of 15 is the smallest accepted.
    if (spaDataBytes < 1)
        internalError(module, __LINE__,
                      AString("The scratch-pad area QYZCTL-SPA-IO-AREA of ") + AString(taskSet.ctlView().spaSize()) +
                          " bytes holds no byte beyond its header");
    // The last row ends without a period because the OCCURS clause, written next, completes the
    // entry.
    writeRows(module, {{col(8), "01  QYZCTL-SPA-FIELDS           ", "EXTERNAL."},
                                 {col(12), "05  QYZCTL-FROM-POS         ", "PIC S9(4) ", ClauseEnd::binary},
                                 {col(12), "05  QYZCTL-TO-POS           ", "PIC S9(4) ", ClauseEnd::binary},
                                 {col(12), "05  QYZCTL-ADJUST-LEN       ", "PIC S9(4) ", ClauseEnd::binary},
                                 {col(12), "05  QYZCTL-TRAN-TST-FIELD   ", "PIC X(9)."},
                                 {col(12), "05  QYZCTL-SPA-IO-LEN       ", "PIC S9(4) ", ClauseEnd::binary},
                                 {col(12), "05  QYZCTL-SPA-1ST-SW       ", "PIC X(1)."},
                                 {col(14), "88  QYZCTL-SPA-1ST-TIME   ", "VALUE \"Y\"."},
                                 {col(14), "88  QYZCTL-SPA-NOT-1ST-TIME ", "VALUE \"N\"."},
                                 {col(0), ""},
                                 {col(8), "01  QYZCTL-SPA-IO-AREA          ", "EXTERNAL."},
                                 {col(12), "05  QYZCTL-SPA-IO-HEADER."},
                                 {col(14), "10  QYZCTL-SPA-IO-LL      ", "PIC S9(4) ", ClauseEnd::binary},
                                 {col(14), "10  QYZCTL-SPA-IO-ZZZZ    ", "PIC S9(9) ", ClauseEnd::binary},
                                 {col(14), "10  QYZCTL-SPA-IO-TRANCODE ", "PIC X(8)."},
                                 {col(12), "05  QYZCTL-SPA-IO-DATA."},
                                 {col(14), "10  QYZCTL-SPA-IO-BYTE    ", "PIC X(1)"}});
    // For an area of 200 bytes the placeholder becomes 186, giving OCCURS 1 TO 186. These rows
    // have to follow the byte item directly; anything between them would break its entry.
    writeRows(module,
              {{col(35), "", "OCCURS 1 TO {bytes}"}, {col(35), "", "DEPENDING ON QYZCTL-SPA-IO-LEN."}},
              {{"bytes", AString(spaDataBytes)}});
    // Position 0 means that no scratch-pad byte has been assigned, and the flags and status table
    // below are then left out.
    if (taskSet.ctlView().spaPosition() == 0) return;
    // The status text is exactly 32 characters long and is redefined as 32 entries of one
    // character, so a number from 1 to 32 selects a character: 1 gives a, 27 gives 7 and 32 gives
    // ?. Length and OCCURS count have to change together.
    writeRows(module, {{col(9), "01  QYZCTL-SPABYTE-FIELDS."},
                                 {col(13), "05  QYZCTL-SPABYTE-MAP-SSM-FLAG    PIC X(1)."},
                                 {col(15), "88  QYZCTL-SPABYTE-MAP-LOST-SSM   VALUE \"Y\"."},
                                 {col(15), "88  QYZCTL-SPABYTE-MAP-HAS-SSM    VALUE \"N\"."},
                                 {col(13), "05  QYZCTL-SPABYTE-MSG-SAVE-FLAG   PIC X(1)."},
                                 {col(15), "88  QYZCTL-SPABYTE-MSG-SAVED      VALUE \"Y\"."},
                                 {col(15), "88  QYZCTL-SPABYTE-MSG-NOT-SAVED  VALUE \"N\"."},
                                 {col(13), "05  QYZCTL-SPABYTE-SAVED-CTL-REQ   PIC X(1)."},
                                 {col(13), "05  QYZCTL-SPABYTE-SAVED-SSM-BYTE  PIC X(1)."},
                                 {col(13), "05  QYZCTL-SSM-STATUS-TEXT         PIC X(32)"},
                                 {col(17), "VALUE \"abcdefghijklmnopqrstuvwxyz7890$?\"."},
                                 {col(13), "05  QYZCTL-SPABYTE-STATUS-TABLE REDEFINES"},
                                 {col(42), "QYZCTL-SSM-STATUS-TEXT."},
                                 {col(15), "10  QYZCTL-SPABYTE-STATUS-ENTRY  PIC X"},
                                 {col(42), "OCCURS 32 TIMES."}});
}

// The data length makes the whole area 2 + 2 + 8 + 32755 = 32767 bytes, the highest value of a
// signed two-byte number such as the LL field.
void Task_GenAppl::genMessageIoArea() const {
    writeRows(module, {{col(8), "01  QYZCTL-MSG-IO-AREA          ", "EXTERNAL."},
                                 {col(12), "05  QYZCTL-MSG-IO-LL        ", "PIC S9(4) ", ClauseEnd::binary},
                                 {col(12), "05  QYZCTL-MSG-IO-ZZ        ", "PIC S9(4) ", ClauseEnd::binary},
                                 {col(12), "05  QYZCTL-MSG-IO-TRANCODE  ", "PIC X(8)."},
                                 {col(12), "05  QYZCTL-MSG-IO-DATA      ", "PIC X(32755)."}});
}

// Sizes the area for the largest terminal map of the group, so that one item can hold whichever
// map is sent or received.
void Task_GenAppl::genMapIoArea() const {
    const Gex_Appl& appl = applInWriting();
    // The size comes from the maps of the group, which is dereferenced below, so a program that
    // reaches this point without one can't be generated.
    if (appl.mapGroup == nullptr)
        internalError(module, __LINE__,
                      AString("The application ") + appl.name() + " has terminal map I/O but no map group");
    writeRows(module, {{col(8), "01  QYZMAP-IO-AREA              ", "PIC X({bytes})."}},
                                 {{"bytes", AString(static_cast<unsigned long long>(mapIoAreaSize(*appl.mapGroup)))}});
}

// Exactly one branch runs, and their order matters: the midrange test comes first and holds for
// main and called programs alike. The groups written out here repeat names such as
// QYZCTL-RETURN-CODE, so that statements can use them unqualified whatever the kind of program;
// two of the groups in one program would make those names ambiguous.
void Task_GenAppl::genKindControlFields() const {
    const Gex_Appl& appl = applInWriting();
    const Enum_System target = taskSet.targetSystem();
    // A batch main program generated for such a target isn't treated as batch: it fails the second
    // test and takes one of the branches for main programs, with their fuller set of fields.
    const bool monitorLike = (Targets::txmr | Targets::segmenting).hasRunTarget();
    if (runTarget().midrange) {
        writeRows(module, {{col(8), "01  QYZCTL-RXMDSFIELDS."},
                                     {col(12), "05  QYZCTL-RETURN-CODE      ", "PIC S9(4) ", ClauseEnd::binary},
                                     {col(12), "05  QYZCTL-HOLD-CTL-MODE    ", "PIC X(1)."},
                                     {col(12), "05  QYZCTL-HOLD-CTL-REQUEST ", "PIC X(1)."},
                                     {col(12), "05  QYZCTL-HOLD-CALL-LINK-TYPE ", "PIC X(1)."},
                                     {col(12), "05  QYZCTL-HOLD-CALL-PARM-FORM ", "PIC X(1)."}});
    } else if (appl.appType() == Gex_Appl::appType_MainBatch && !monitorLike) {
        writeRows(module, {{col(8), "01  QYZCTL-BATCH-FIELDS."},
                                     {col(12), "05  QYZCTL-RETURN-CODE      ", "PIC S9(4) ", ClauseEnd::binary},
                                     {col(12), "05  QYZCTL-INDEX            ", "PIC S9(4) ", ClauseEnd::binary}});
    } else if (appl.isAnyMain() && target == SysQDBVS) {
        // The copybooks take the place of the written-out group on this target, each preceded by
        // its own comment line.
        genRunTimeCopy(kCopyControlFields);
        genRunTimeCopy(kCopyQdbMessages);
    } else if (appl.isAnyMain()) {
        // As with the scratch-pad table, the 32 characters of the text match OCCURS 32, but the
        // set differs: entry 27 is 1 here. The index name is declared by the table itself and
        // needs no item of its own.
        writeRows(module, {{col(8), "01  QYZCTL-FMC-FIELDS."},
                                     {col(12), "05  QYZCTL-RETURN-CODE      ", "PIC S9(4) ", ClauseEnd::binary},
                                     {col(12), "05  QYZCTL-INDEX            ", "PIC S9(4) ", ClauseEnd::binary},
                                     {col(12), "05  QYZCTL-SSM-STATUS-N     ", "PIC S9(4) ", ClauseEnd::binary},
                                     {col(12), "05  QYZCTL-SSM-STATUS-TEXT  ", "PIC X(32)"},
                                     {col(16), "VALUE \"ABCDEFGHIJKLMNOPQRSTUVWXYZ123456\"."},
                                     {col(12), "05  QYZCTL-SSM-STATUS-TABLE REDEFINES"},
                                     {col(40), "QYZCTL-SSM-STATUS-TEXT."},
                                     {col(14), "10  QYZCTL-SSM-STATUS-ENTRY PIC X OCCURS 32 TIMES"},
                                     {col(41), "INDEXED BY QYZCTL-SSM-SUB."},
                                     {col(12), "05  QYZCTL-OUTBOUND-MAP     ", "PIC X(8)."},
                                     {col(12), "05  QYZCTL-INBOUND-MAP      ", "PIC X(8)."},
                                     {col(12), "05  QYZCTL-MAP-AREA-LEN     ", "PIC S9(9) ", ClauseEnd::binary}});
    } else {
        // A called program that converses on a transaction monitor names the map it sends and
        // the one it received, as a main program does; one whose transfer passes a map saves it
        // in QYZSAVE-STORAGE with its length, as a main program does.
        constexpr std::uint32_t kMapNames = 1, kMapAreaLength = 2;
        // Rows without a condition are written for each called program; the last three also need a
        // transaction monitor target and their bit. The bits are independent: with terminal map
        // I/O but no save storage the mask is 1, which gives the two map names and no area length.
        writeRows(module,
                  {{col(8), "01  QYZCTL-CALL-FIELDS."},
                   {col(12), "05  QYZCTL-RETURN-CODE      ", "PIC S9(4) ", ClauseEnd::binary},
                   {col(12), "05  QYZCTL-INDEX            ", "PIC S9(4) ", ClauseEnd::binary},
                   {col(12), "05  QYZCTL-HOLD-QYZDLPSB    ", "PIC X(8)."},
                   {col(12), "05  QYZCTL-HOLD-CTL-MODE    ", "PIC X(1)."},
                   {col(12), "05  QYZCTL-HOLD-CTL-REQUEST ", "PIC X(1)."},
                   {col(12), "05  QYZCTL-HOLD-CALL-LINK-TYPE ", "PIC X(1)."},
                   {col(12), "05  QYZCTL-HOLD-CALL-PARM-FORM ", "PIC X(1)."},
                   {Targets::txmr, kMapNames, col(12), "05  QYZCTL-OUTBOUND-MAP     ", "PIC X(8)."},
                   {Targets::txmr, kMapNames, col(12), "05  QYZCTL-INBOUND-MAP      ", "PIC X(8)."},
                   {Targets::txmr, kMapAreaLength, col(12), "05  QYZCTL-MAP-AREA-LEN     ", "PIC S9(9) ",
                    ClauseEnd::binary}},
                  {},
                  (appl.hasTerminalMapIO ? kMapNames : 0) |
                      (writesSegmentationSection(appl, SegmentationSection::saveStorage) ? kMapAreaLength : 0));
    }
}

// The flag starts as N, so QYZCTL-NOT-IN-QYZTERMINATE is true when the program begins. The three
// return code fields lie one after another and don't redefine each other, so setting one leaves
// the other two unchanged.
void Task_GenAppl::genControlFields() const {
    writeRows(module, {{col(8), "01  QYZCTL-CONTROL-FIELDS."},
                                 {col(12), "05  QYZCTL-IN-QYZTERMINATE-FLAG  ", "PIC X(1)"},
                                 // Blanks past the tab stop: the VALUE clause goes to a line of its own.
                                 {col(45), "", "VALUE \"N\"."},
                                 {col(14), "88  QYZCTL-IN-QYZTERMINATE     ", "VALUE \"Y\"."},
                                 {col(14), "88  QYZCTL-NOT-IN-QYZTERMINATE ", "VALUE \"N\"."},
                                 {col(8), "01  QYZCTL-FUNCTION-RETURN-CODE."},
                                 {col(12), "05  QYZCTL-FUNCTION-RC-BIN-2 ", "PIC S9(4) ", ClauseEnd::binary},
                                 {col(12), "05  QYZCTL-FUNCTION-RC-BIN-4 ", "PIC S9(9) ", ClauseEnd::binary},
                                 {col(12), "05  QYZCTL-FUNCTION-RC-NUM-8 ", "PIC 9(8)."}});
}

// None of these items has a VALUE clause, so their contents are undefined until the generated
// statements set them.
void Task_GenAppl::genDxfrFields() const {
    writeRows(module, {{col(8), "01  QYZCTL-DXFR-FIELDS."},
                                 {col(12), "05  QYZCTL-GET-DXFR-BYTES   ", "PIC S9(9) ", ClauseEnd::binary},
                                 {col(12), "05  QYZCTL-DXFR-SAVE-BYTES  ", "PIC S9(9) ", ClauseEnd::binary},
                                 {col(12), "05  QYZCTL-DXFR-SAVE-PTR    ", "USAGE IS POINTER."},
                                 {col(12), "05  QYZCTL-DXFR-SAVE-HANDLE ", "PIC X(8)."}});
}

// Writes one of two alternative sets of blocks, chosen by the COBOL compiler of the task: a
// parameter block naming an error handling program, or procedure pointers with their parameters.
void Task_GenAppl::genMidrangeErrorBlocks() const {
    if (taskSet.hasCobolRxmOPM()) {
        // A qualified program name on this platform is 10 characters of program followed by 10 of
        // library. The two blanks after QJXVSABD fill the first part, so that *LIBL starts in
        // position 11; COBOL pads the rest of the 20 with blanks.
        writeRows(module, {{col(8), "01  QYZABD-QPXERRHD-API-BLOCK."},
                                     {col(12), "05  QYZABD-ERR-HNDL-PGM-NAME         PIC X(20)"},
                                     {col(18), "VALUE \"QJXVSABD  *LIBL\"."},
                                     {col(12), "05  QYZABD-ERR-HNDL-SCOPE            PIC X VALUE \"C\"."},
                                     {col(12), "05  QYZABD-ERR-HNDL-FND-LIB          PIC X(10)."},
                                     {col(12), "05  QYZABD-PRIOR-ERR-HNDL-PGM-NAME   PIC X(20)."},
                                     {col(12), "05  QYZABD-ERROR-CODE      PIC S9(9) COMP-4 VALUE 0."},
                                     {col(0), ""}});
        return;
    }
    // The pointers start as NULL, which gives them a defined state until the generated statements
    // set them.
    writeRows(module, {{col(8), "01  QYZTRM-LRXRTX-API-BLOCK."},
                                 {col(12), "05  QYZTRM-CALL-STK-ENTRY-TRM-PROC   USAGE IS"},
                                 {col(29), "PROCEDURE-POINTER   VALUE NULL."},
                                 {col(8), "01  QYZ-CALL-STMT-COND-HDLR-PTR          USAGE IS"},
                                 {col(29), "PROCEDURE-POINTER   VALUE NULL."},
                                 {col(8), "01  QYZ-CALL-STMT-COND-HDLR-PARM-P       USAGE IS"},
                                 {col(39), "POINTER   VALUE NULL."},
                                 {col(8), "01  QYZ-CALL-STMT-COND-HDLR-PARMS."},
                                 {col(12), "05  QYZ-CALL-STMT-QYZRT8-PTR         USAGE IS"},
                                 {col(39), "POINTER   VALUE NULL."},
                                 {col(12), "05  QYZ-CALL-STMT-QYZPROGM-PTR       USAGE IS"},
                                 {col(39), "POINTER   VALUE NULL."},
                                 {col(0), ""}});
}

// Writes each language as a pair of named items with values and then redefines the run of them as
// a table, since the entries need different starting values but are to be searched by index. The
// suffix starts as E, the character of the first entry, ENU.
void Task_GenAppl::genNlsTable() const {
    writeRows(module, {{col(8), "01  QYZNLS-SWITCH."},
                                 {col(12), "05  QYZNLS-SW               ", "PIC X(1)"},
                                 {col(40), "", "VALUE \"N\"."},
                                 {col(14), "88  QYZNLS-FALSE          ", "VALUE \"N\"."},
                                 {col(14), "88  QYZNLS-TRUE           ", "VALUE \"Y\"."},
                                 {col(8), "01  QYZNLS-SUFFIX               ", "PIC X(1) VALUE \"E\"."}});
    // The VALUE clause of the index follows on a line of its own.
    writeRows(module, {{col(8), "01  QYZNLS-INDEX                ", "PIC S9(4) ", ClauseEnd::binaryOpen}});
    // The row above ends its usage clause without a period, so this line must follow it at once to
    // complete the entry.
    codeLine(module, __LINE__, col(50), "VALUE ZERO.");
    codeLine(module, __LINE__, col(8), "01  QYZNLS-VALUES.");
    // DEU gives QYZNLS-DEU with the value DEU and QYZNLS-DEU-SX with the value G, four bytes in
    // all. Nothing else may be written between the pairs, because the table laid over them expects
    // 9 entries of 3 + 1 bytes, 36 together.
    for (const Language& language : kLanguages)
        writeRows(module,
                  {{col(12), "05  QYZNLS-{code}              ", "PIC X(3) VALUE \"{code}\"."},
                   {col(12), "05  QYZNLS-{code}-SX           ", "PIC X(1) VALUE \"{suffix}\"."}},
                  {{"code", language.code}, {"suffix", language.suffix}});
    // The redefinition has to come directly after QYZNLS-VALUES, as COBOL allows no other storage
    // between an item and its redefinition at the same level.
    writeRows(module, {{col(8), "01  QYZNLS-VALUES-REDEF         REDEFINES QYZNLS-VALUES."},
                                 {col(12), "05  QYZNLS-TABLE            OCCURS 9 TIMES"},
                                 {col(40), "INDEXED BY QYZNLS-TBL-INDEX."},
                                 {col(14), "10  QYZNLS-CODE           ", "PIC X(3)."},
                                 {col(14), "10  QYZNLS-CHAR           ", "PIC X(1)."},
                                 {col(0), ""}});
}

// One byte holds the state, so at most one of the three conditions is true at a time. The item has
// no starting value, so the generated statements must set a condition before they test one.
void Task_GenAppl::genSqlTry() const {
    writeRows(module, {{col(8), "01  SQLTRY PIC X."},
                                 {col(12), "88  SQLTRY-FIRST            VALUE 'F'."},
                                 {col(12), "88  SQLTRY-SECOND           VALUE 'S'."},
                                 {col(12), "88  SQLTRY-DONE             VALUE 'D'."}});
}
