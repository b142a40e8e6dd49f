// The control items of working storage that the program writes itself: the COPY statements of
// the target's run-time copybooks, each after its comment line (those of the linkage section as
// well), and the fixed groups through which the generated program talks to the run-time
// services. genProgram decides whether a program gets each of them; the writers here give the
// lines.
#include <cstdint>
#include <string>

#include "appprogram/program_unit.h"
#include "driver/control_record.h"
#include "driver/task_set.h"
#include "driver/tasks.h"
#include "model/application.h"
#include "model/map_group.h"
#include "model/map_variables.h"
#include "model/maps.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/sequence.h"

namespace {
Module& module = programUnit;

constexpr std::uint32_t kSqlErrorTrace = 1;
constexpr std::uint32_t kSqlIoTrace = 2;

// What follows the copybook's name in its COPY statement.
enum class Suffix : unsigned char {
    None,   // nothing
    Copy,   // the run's copy suffix
    Trace,  // the copy suffix with the SQL trace's replacement; on the midrange target too
};

struct RunTimeCopybook {
    unsigned long comment;
    const char* name;
    const char* midrangeName;  // null: the midrange target copies `name` as well
    Suffix suffix;
};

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

bool isRxmds() { return taskSet.targetSystem() == SysRXMDS; }

const Gex_Appl& applOf(const Gex_Appl* appl, const char* writer) {
    if (appl == nullptr) internalError(module, 5, AString("Task_GenAppl::") + writer + "() without an application");
    return *appl;
}

// The largest terminal map of the group: 112 bytes of header, and for each named variable 31
// bytes of attributes beside its data, rounded up to an even length, per occurrence.
std::uint64_t mapIoAreaSize(const Gex_MapGroup& group) {
    constexpr std::uint64_t kMapHeaderBytes = 112, kVariableAttributeBytes = 31;
    std::uint64_t size = 0;
    for (const Gex_Map* map : objects<Gex_Map>(group.maps)) {
        if (map->isPrintMap) continue;
        std::uint64_t length = kMapHeaderBytes;
        for (const Gex_MapVariable* variable : objects<Gex_MapVariable>(map->variables)) {
            if (variable->gexName().empty()) continue;
            std::uint64_t entry = std::uint64_t{variable->bytes()} + kVariableAttributeBytes;
            if (entry % 2 != 0) ++entry;
            length += std::uint64_t{variable->occurs()} * entry;
        }
        if (length > size) size = length;
    }
    return size;
}

struct Language {
    const char* code;
    const char* suffix;
};
constexpr Language kLanguages[] = {{"ENU", "E"}, {"ENP", "U"}, {"CHS", "C"}, {"DEU", "G"}, {"JPN", "J"},
                                   {"KOR", "K"}, {"PTB", "P"}, {"ESP", "S"}, {"DES", "W"}};
}  // namespace

void Task_GenAppl::genRunTimeCopy(unsigned long comment) const {
    const RunTimeCopybook* copybook = nullptr;
    for (const RunTimeCopybook& each : kRunTimeCopybooks)
        if (each.comment == comment) copybook = &each;
    if (copybook == nullptr) internalError(module, 6, AString("No run-time copybook follows the comment ") + AString(comment));

    const AString& copySuffix = taskSet.strRepl;
    AString traceSuffix = copySuffix;
    if ((traceBits() & (kSqlErrorTrace | kSqlIoTrace)) != 0) {
        if (traceSuffix.empty()) traceSuffix = " REPLACING";
        traceSuffix += " ==SYNCHRONIZED== BY ==SYNCHRONIZED GLOBAL==";
    }
    AString name = copybook->name;
    AString suffix;
    if (isRxmds() && copybook->midrangeName != nullptr) {
        // The midrange copybooks take no copy suffix, only the trace's replacement.
        name = copybook->midrangeName;
        if (copybook->suffix == Suffix::Trace) suffix = traceSuffix;
    } else if (copybook->suffix == Suffix::Copy) {
        suffix = copySuffix;
    } else if (copybook->suffix == Suffix::Trace) {
        suffix = traceSuffix;
    }
    gen.Comment(module, __LINE__, comment);
    gen.endLine();
    programLine(__LINE__, 12, AString("COPY ") + name + suffix + ".");
}

void Task_GenAppl::genTxmrTemporary() const {
    programLine(__LINE__, 8, "01  QYZTXMR-TMP-2BYTE-COMP   PIC S9(4) COMP   VALUE ZERO.");
}

void Task_GenAppl::genDkwWorkFields() const {
    programRows(module, __LINE__, {
                            {8, "01  QYZDKW-WORK-FIELDS SYNCHRONIZED."},
                            {12, "03  QYZDKW-STATUS", 11, "PIC S9(9) COMP VALUE ZERO."},
                            {12, "03  QYZDKW-REL-KEY", 10, "PIC S9(9) COMP VALUE ZERO."},
                            {12, "03  QYZDKW-ITEM", 13, "PIC S9(4) COMP VALUE ZERO."},
                            {12, "03  QYZDKW-NUMITEMS", 9, "PIC S9(4) COMP VALUE ZERO."},
                            {12, "03  QYZDKW-LL", 15, "PIC S9(4) COMP VALUE ZERO."},
                            {12, "03  QYZDKW-KEYL", 13, "PIC S9(4) COMP VALUE ZERO."},
                            {12, "03  QYZDKW-TDQ-LENGTH", 7, "PIC S9(4) COMP VALUE ZERO."},
                            {8, "01  QYZDKW-TEMP-FIELDS."},
                            {12, "03  QYZDKW-TMP-2BYTE-COMP5  PIC S9(4) COMP-5 VALUE ZERO."},
                            {8, "01  QYZDKW-ABEND-CODE", 11, "PIC X(4)."},
                        });
}

void Task_GenAppl::genTracebackCounters() const {
    const Gex_Appl& appl = applOf(pAppl, "genTracebackCounters");
    const AString binary9 = AString("PIC S9(9) ") + taskSet.strComp;
    programLine(__LINE__, 8, AString("01  QYZTBK-MIN-ENTRIES") + std::string(10, ' ') + binary9);
    programLine(__LINE__, 40, AString("VALUE +") + AString(appl.tracebackStackSize) + ".");
    programLine(__LINE__, 8, AString("01  QYZTBK-UNUSED-ENTRIES") + std::string(7, ' ') + binary9 + ".");
}

void Task_GenAppl::genSpaFields() const {
    // The variable part of the scratch pad: what the area holds beyond its 14 bytes of header.
    const long long spaDataBytes = static_cast<long long>(taskSet.ctlView().spaSize()) - 14;
    if (spaDataBytes < 0)
        internalError(module, 7,
                      AString("The scratch-pad area QYZCTL-SPA-IO-AREA of ") + AString(taskSet.ctlView().spaSize()) +
                          " bytes is shorter than its header");
    programRows(module, __LINE__, {
                            {8, "01  QYZCTL-SPA-FIELDS", 11, "", "EXTERNAL."},
                            {12, "05  QYZCTL-FROM-POS", 9, "", "PIC S9(4) ", true},
                            {12, "05  QYZCTL-TO-POS", 11, "", "PIC S9(4) ", true},
                            {12, "05  QYZCTL-ADJUST-LEN", 7, "", "PIC S9(4) ", true},
                            {12, "05  QYZCTL-TRAN-TST-FIELD   ", 0, "", "PIC X(9)."},
                            {12, "05  QYZCTL-SPA-IO-LEN", 7, "", "PIC S9(4) ", true},
                            {12, "05  QYZCTL-SPA-1ST-SW", 7, "", "PIC X(1)."},
                            {14, "88  QYZCTL-SPA-1ST-TIME   ", 0, "", "VALUE \"Y\"."},
                            {14, "88  QYZCTL-SPA-NOT-1ST-TIME ", 0, "", "VALUE \"N\"."},
                            {0, ""},
                            {8, "01  QYZCTL-SPA-IO-AREA", 10, "", "EXTERNAL."},
                            {12, "05  QYZCTL-SPA-IO-HEADER."},
                            {14, "10  QYZCTL-SPA-IO-LL", 6, "", "PIC S9(4) ", true},
                            {14, "10  QYZCTL-SPA-IO-ZZZZ", 4, "", "PIC S9(9) ", true},
                            {14, "10  QYZCTL-SPA-IO-TRANCODE ", 0, "", "PIC X(8)."},
                            {12, "05  QYZCTL-SPA-IO-DATA."},
                            {14, "10  QYZCTL-SPA-IO-BYTE", 4, "", "PIC X(1)"},
                        });
    const AString occurs = AString("OCCURS 1 TO ") + AString(spaDataBytes);
    programRow(module, __LINE__, {35, "", 0, "", occurs.str().c_str()});
    programRow(module, __LINE__, {35, "", 0, "", "DEPENDING ON QYZCTL-SPA-IO-LEN."});
    if (taskSet.ctlView().spaPosition() == 0) return;
    programRows(module, __LINE__, {
                            {9, "01  QYZCTL-SPABYTE-FIELDS."},
                            {13, "05  QYZCTL-SPABYTE-MAP-SSM-FLAG", 4, "PIC X(1)."},
                            {15, "88  QYZCTL-SPABYTE-MAP-LOST-SSM   VALUE \"Y\"."},
                            {15, "88  QYZCTL-SPABYTE-MAP-HAS-SSM", 4, "VALUE \"N\"."},
                            {13, "05  QYZCTL-SPABYTE-MSG-SAVE-FLAG   PIC X(1)."},
                            {15, "88  QYZCTL-SPABYTE-MSG-SAVED", 6, "VALUE \"Y\"."},
                            {15, "88  QYZCTL-SPABYTE-MSG-NOT-SAVED  VALUE \"N\"."},
                            {13, "05  QYZCTL-SPABYTE-SAVED-CTL-REQ   PIC X(1)."},
                            {13, "05  QYZCTL-SPABYTE-SAVED-SSM-BYTE  PIC X(1)."},
                            {13, "05  QYZCTL-SSM-STATUS-TEXT", 9, "PIC X(32)"},
                            {17, "VALUE \"abcdefghijklmnopqrstuvwxyz7890$?\"."},
                            {13, "05  QYZCTL-SPABYTE-STATUS-TABLE REDEFINES"},
                            {42, "QYZCTL-SSM-STATUS-TEXT."},
                            {15, "10  QYZCTL-SPABYTE-STATUS-ENTRY  PIC X"},
                            {42, "OCCURS 32 TIMES."},
                        });
}

void Task_GenAppl::genMessageIoArea() const {
    programRows(module, __LINE__, {
                            {8, "01  QYZCTL-MSG-IO-AREA", 10, "", "EXTERNAL."},
                            {12, "05  QYZCTL-MSG-IO-LL", 8, "", "PIC S9(4) ", true},
                            {12, "05  QYZCTL-MSG-IO-ZZ", 8, "", "PIC S9(4) ", true},
                            {12, "05  QYZCTL-MSG-IO-TRANCODE  ", 0, "", "PIC X(8)."},
                            {12, "05  QYZCTL-MSG-IO-DATA", 6, "", "PIC X(32755)."},
                        });
}

void Task_GenAppl::genMapIoArea() const {
    const Gex_Appl& appl = applOf(pAppl, "genMapIoArea");
    if (appl.mapGroup == nullptr)
        internalError(module, 8, AString("The application ") + appl.name() + " has terminal map I/O but no map group");
    const AString clause = AString("PIC X(") + AString(static_cast<unsigned long long>(mapIoAreaSize(*appl.mapGroup))) + ").";
    programRow(module, __LINE__, {8, "01  QYZMAP-IO-AREA", 14, "", clause.str().c_str()});
}

void Task_GenAppl::genKindControlFields() const {
    const Gex_Appl& appl = applOf(pAppl, "genKindControlFields");
    const Enum_System target = taskSet.targetSystem();
    const bool monitorLike = taskSet.isAnyTXMR() || target == SysJRW || target == SysZVDTL;
    if (isRxmds()) {
        programRows(module, __LINE__, {
                                {8, "01  QYZCTL-RXMDSFIELDS."},
                                {12, "05  QYZCTL-RETURN-CODE", 6, "", "PIC S9(4) ", true},
                                {12, "05  QYZCTL-HOLD-CTL-MODE", 4, "", "PIC X(1)."},
                                {12, "05  QYZCTL-HOLD-CTL-REQUEST ", 0, "", "PIC X(1)."},
                                {12, "05  QYZCTL-HOLD-CALL-LINK-TYPE ", 0, "", "PIC X(1)."},
                                {12, "05  QYZCTL-HOLD-CALL-PARM-FORM ", 0, "", "PIC X(1)."},
                            });
    } else if (appl.appType() == Gex_Appl::appType_MainBatch && !monitorLike) {
        programRows(module, __LINE__, {
                                {8, "01  QYZCTL-BATCH-FIELDS."},
                                {12, "05  QYZCTL-RETURN-CODE", 6, "", "PIC S9(4) ", true},
                                {12, "05  QYZCTL-INDEX", 12, "", "PIC S9(4) ", true},
                            });
    } else if (appl.isAnyMain() && target == SysQDBVS) {
        genRunTimeCopy(kCopyControlFields);
        genRunTimeCopy(kCopyQdbMessages);
    } else if (appl.isAnyMain()) {
        programRows(module, __LINE__, {
                                {8, "01  QYZCTL-FMC-FIELDS."},
                                {12, "05  QYZCTL-RETURN-CODE", 6, "", "PIC S9(4) ", true},
                                {12, "05  QYZCTL-INDEX", 12, "", "PIC S9(4) ", true},
                                {12, "05  QYZCTL-SSM-STATUS-N", 5, "", "PIC S9(4) ", true},
                                {12, "05  QYZCTL-SSM-STATUS-TEXT  ", 0, "", "PIC X(32)"},
                                {16, "VALUE \"ABCDEFGHIJKLMNOPQRSTUVWXYZ123456\"."},
                                {12, "05  QYZCTL-SSM-STATUS-TABLE REDEFINES"},
                                {40, "QYZCTL-SSM-STATUS-TEXT."},
                                {14, "10  QYZCTL-SSM-STATUS-ENTRY PIC X OCCURS 32 TIMES"},
                                {41, "INDEXED BY QYZCTL-SSM-SUB."},
                                {12, "05  QYZCTL-OUTBOUND-MAP", 5, "", "PIC X(8)."},
                                {12, "05  QYZCTL-INBOUND-MAP", 6, "", "PIC X(8)."},
                                {12, "05  QYZCTL-MAP-AREA-LEN", 5, "", "PIC S9(9) ", true},
                            });
    } else {
        programRows(module, __LINE__, {
                                {8, "01  QYZCTL-CALL-FIELDS."},
                                {12, "05  QYZCTL-RETURN-CODE", 6, "", "PIC S9(4) ", true},
                                {12, "05  QYZCTL-INDEX", 12, "", "PIC S9(4) ", true},
                                {12, "05  QYZCTL-HOLD-QYZDLPSB", 4, "", "PIC X(8)."},
                                {12, "05  QYZCTL-HOLD-CTL-MODE", 4, "", "PIC X(1)."},
                                {12, "05  QYZCTL-HOLD-CTL-REQUEST ", 0, "", "PIC X(1)."},
                                {12, "05  QYZCTL-HOLD-CALL-LINK-TYPE ", 0, "", "PIC X(1)."},
                                {12, "05  QYZCTL-HOLD-CALL-PARM-FORM ", 0, "", "PIC X(1)."},
                            });
    }
}

void Task_GenAppl::genControlFields() const {
    programRows(module, __LINE__, {
                            {8, "01  QYZCTL-CONTROL-FIELDS."},
                            {12, "05  QYZCTL-IN-QYZTERMINATE-FLAG  ", 0, "", "PIC X(1)"},
                            // Blanks past the tab stop: the VALUE clause goes to a line of its own.
                            {45, "", 0, "", "VALUE \"N\"."},
                            {14, "88  QYZCTL-IN-QYZTERMINATE", 5, "", "VALUE \"Y\"."},
                            {14, "88  QYZCTL-NOT-IN-QYZTERMINATE ", 0, "", "VALUE \"N\"."},
                            {8, "01  QYZCTL-FUNCTION-RETURN-CODE."},
                            {12, "05  QYZCTL-FUNCTION-RC-BIN-2 ", 0, "", "PIC S9(4) ", true},
                            {12, "05  QYZCTL-FUNCTION-RC-BIN-4 ", 0, "", "PIC S9(9) ", true},
                            {12, "05  QYZCTL-FUNCTION-RC-NUM-8 ", 0, "", "PIC 9(8)."},
                        });
}

void Task_GenAppl::genDxfrFields() const {
    programRows(module, __LINE__, {
                            {8, "01  QYZCTL-DXFR-FIELDS."},
                            {12, "05  QYZCTL-GET-DXFR-BYTES   ", 0, "", "PIC S9(9) ", true},
                            {12, "05  QYZCTL-DXFR-SAVE-BYTES  ", 0, "", "PIC S9(9) ", true},
                            {12, "05  QYZCTL-DXFR-SAVE-PTR", 4, "", "USAGE IS POINTER."},
                            {12, "05  QYZCTL-DXFR-SAVE-HANDLE ", 0, "", "PIC X(8)."},
                        });
}

void Task_GenAppl::genMidrangeErrorBlocks() const {
    if (taskSet.hasCobolRxmOPM()) {
        programRows(module, __LINE__, {
                                {8, "01  QYZABD-QPXERRHD-API-BLOCK."},
                                {12, "05  QYZABD-ERR-HNDL-PGM-NAME", 9, "PIC X(20)"},
                                {18, "VALUE \"QJXVSABD  *LIBL\"."},
                                {12, "05  QYZABD-ERR-HNDL-SCOPE", 12, "PIC X VALUE \"C\"."},
                                {12, "05  QYZABD-ERR-HNDL-FND-LIB", 10, "PIC X(10)."},
                                {12, "05  QYZABD-PRIOR-ERR-HNDL-PGM-NAME   PIC X(20)."},
                                {12, "05  QYZABD-ERROR-CODE", 6, "PIC S9(9) COMP-4 VALUE 0."},
                                {0, ""},
                            });
        return;
    }
    programRows(module, __LINE__, {
                            {8, "01  QYZTRM-LRXRTX-API-BLOCK."},
                            {12, "05  QYZTRM-CALL-STK-ENTRY-TRM-PROC   USAGE IS"},
                            {29, "PROCEDURE-POINTER   VALUE NULL."},
                            {8, "01  QYZ-CALL-STMT-COND-HDLR-PTR", 10, "USAGE IS"},
                            {29, "PROCEDURE-POINTER   VALUE NULL."},
                            {8, "01  QYZ-CALL-STMT-COND-HDLR-PARM-P", 7, "USAGE IS"},
                            {39, "POINTER   VALUE NULL."},
                            {8, "01  QYZ-CALL-STMT-COND-HDLR-PARMS."},
                            {12, "05  QYZ-CALL-STMT-QYZRT8-PTR", 9, "USAGE IS"},
                            {39, "POINTER   VALUE NULL."},
                            {12, "05  QYZ-CALL-STMT-QYZPROGM-PTR", 7, "USAGE IS"},
                            {39, "POINTER   VALUE NULL."},
                            {0, ""},
                        });
}

void Task_GenAppl::genNlsTable() const {
    programRows(module, __LINE__, {
                            {8, "01  QYZNLS-SWITCH."},
                            {12, "05  QYZNLS-SW", 15, "", "PIC X(1)"},
                            {40, "", 0, "", "VALUE \"N\"."},
                            {14, "88  QYZNLS-FALSE", 10, "", "VALUE \"N\"."},
                            {14, "88  QYZNLS-TRUE", 11, "", "VALUE \"Y\"."},
                            {8, "01  QYZNLS-SUFFIX", 15, "", "PIC X(1) VALUE \"E\"."},
                        });
    // The VALUE clause of the index follows on a line of its own.
    programRow(module, __LINE__, {8, "01  QYZNLS-INDEX", 16, "", "PIC S9(4) ", true, true});
    programLine(__LINE__, 50, "VALUE ZERO.");
    programLine(__LINE__, 8, "01  QYZNLS-VALUES.");
    for (const Language& language : kLanguages) {
        const std::string code = language.code;
        const std::string codeValue = "PIC X(3) VALUE \"" + code + "\".";
        const std::string suffixValue = std::string("PIC X(1) VALUE \"") + language.suffix + "\".";
        programRow(module, __LINE__, {12, ("05  QYZNLS-" + code).c_str(), 14, "", codeValue.c_str()});
        programRow(module, __LINE__, {12, ("05  QYZNLS-" + code + "-SX").c_str(), 11, "", suffixValue.c_str()});
    }
    programRows(module, __LINE__, {
                            {8, "01  QYZNLS-VALUES-REDEF", 9, "REDEFINES QYZNLS-VALUES."},
                            {12, "05  QYZNLS-TABLE", 12, "OCCURS 9 TIMES"},
                            {40, "INDEXED BY QYZNLS-TBL-INDEX."},
                            {14, "10  QYZNLS-CODE", 11, "", "PIC X(3)."},
                            {14, "10  QYZNLS-CHAR", 11, "", "PIC X(1)."},
                            {0, ""},
                        });
}

void Task_GenAppl::genSqlTry() const {
    programRows(module, __LINE__, {
                            {8, "01  SQLTRY PIC X."},
                            {12, "88  SQLTRY-FIRST", 12, "VALUE 'F'."},
                            {12, "88  SQLTRY-SECOND", 11, "VALUE 'S'."},
                            {12, "88  SQLTRY-DONE", 13, "VALUE 'D'."},
                        });
}
