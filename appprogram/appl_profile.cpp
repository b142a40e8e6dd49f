// The profile record QYZAPP-PROFILE, the first record of every generated program's working
// storage: the header that names the program and its generation (shared with table programs)
// and the values that hand the application's and the run's options to the run-time services.
// Every field gets its initial value here; the run-time services keep their state in it.
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "driver/link_entries.h"
#include "driver/tasks.h"
#include "mapgroup/mapping_program.h"
#include "model/application.h"
#include "model/files.h"
#include "model/map_group.h"
#include "model/psb.h"
#include "model/records.h"
#include "model/table.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/enum_texts.h"
#include "services/module.h"
#include "services/option_enums.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/task_set.h"

namespace {
Module module("ZQNAPAPP", "H2");

constexpr char kQuote = '"';
// What the option text functions answer for a value they do not list.
constexpr const char* kUnsetOption = "UNKNOWN";

// "VALUE " and the outside text as a quoted literal, ended by the period.
AString valueOf(const AString& text) { return AString("VALUE ") + quotedLiteral(text, kQuote) + "."; }
// The value of a text the program may leave empty: the text, or SPACES.
AString valueOrSpaces(const AString& text) { return AString("VALUE ") + literalOrSpaces(text, kQuote) + "."; }
// A character of the Control record; one left out is byte 0, which no literal may hold. Any other
// byte is taken: a control character is written as its hexadecimal literal.
AString characterValue(char character) {
    return character == 0 ? AString("VALUE SPACES.")
                          : AString("VALUE ") + characterLiteral(static_cast<unsigned char>(character), kQuote) + ".";
}

// The value of an option the run may leave unset: its text, or SPACES when the option has none
// of its values (the text functions answer "UNKNOWN", which would not fit the field).
AString optionValue(const char* text) { return valueOrSpaces(std::strcmp(text, kUnsetOption) == 0 ? "" : text); }
AString valueYN(ABoolean flag) { return valueOf(BooleanToYN(flag)); }
AString valueSigned(std::uint32_t number) { return AString("VALUE +") + AString(number) + "."; }
AString valueUnsigned(std::uint32_t number) { return AString("VALUE ") + AString(number) + "."; }

// The number as two digits: leading zero, or the last two digits of a longer number.
AString twoDigits(unsigned number) {
    AString digits(number);
    if (digits.length() < 2) return AString("0") + digits;
    return digits.subString(digits.length() - 2 + 1);
}

char applicationKindDigit(unsigned char appType) {
    switch (appType) {
    case Gex_Appl::appType_Main: return '1';
    case Gex_Appl::appType_MainBatch: return '2';
    case Gex_Appl::appType_Called: return '3';
    case Gex_Appl::appType_CalledBatch: return '4';
    default: return '0';
    }
}

char executionModeDigit(unsigned char execMode) {
    switch (execMode) {
    case 0: return '1';
    case 1: return '2';
    case 3: return '4';
    default: return '0';
    }
}

// The longest message the run-time services must take: a message queue's, an audit record's,
// or none.
AString maxMessageLength(const Gex_Appl& appl, Enum_System target, const ControlRecordView& record) {
    if (appl.usesMSGQ) return "VALUE +32767.";
    if (appl.isAnyCalled() && Targets::qdb.has(target) &&
        ((appl.scansIOPCB && record.useQdbRecovery() != 0) || appl.callsCREATX ||
         (appl.hasPrintMapIO && appl.qyzprintIsMSGQ)))
        return "VALUE +32767.";
    if (appl.maxAuditRecdSize > 0 && !taskSet.isAnyTXMR()) return valueUnsigned(appl.maxAuditRecdSize);
    return "VALUE +0.";
}

// The work database's PCB as the run-time services count it (after the I/O PCB), or 0.
std::uint32_t workPcbNumber(const Gex_Appl& appl, const ControlRecordView& record) {
    if ((record.workDB() & 0xFF) != WorkDbHDB || appl.psb == nullptr) return 0;
    const Gex_Pcb* pcb = appl.psb->findPcb("UXRWORK");
    return pcb ? pcb->pcbNumber + 1 : 0;
}

// The mapping program of the application's map group: on the batch targets, and on QDBBMP
// unless the application prints to message queues, the form that prints into files.
AString mappingProgramValue(const Gex_Appl& appl, Enum_System target) {
    if (!appl.hasAnyMapIO()) return "VALUE SPACES.";
    if (appl.mapGroup == nullptr)
        internalError(module, __LINE__, AString("Application ") + appl.name() + " has map I/O but no map group");
    constexpr TargetSet kPrintProgramTargets{SysHXABATCH, SysZVBATCH, SysHXBBATCH};
    const bool printsToFiles = (target == SysQDBBMP && !appl.qyzprintIsMSGQ) || kPrintProgramTargets.has(target);
    return valueOf(mappingProgramName(*appl.mapGroup, printsToFiles ? MspBatchFile : MspGeneral));
}

// The bypass PF keys, one two-digit filler each, filled up with spaces to five keys.
void writeBypassKeys(const Gex_Appl& appl) {
    std::int32_t keys = 0;
    for (const seqnode* node : nodes(appl.bypassKeys)) {
        const auto* key = static_cast<const BypassKeyNode*>(node);
        writeRows(module, {{col(14), "10  FILLER", "PIC X(2)"}, {col(1), "", "{value}"}},
                  {{"value", valueOf(twoDigits(key->key))}});
        ++keys;
    }
    const std::int32_t rest = 10 - 2 * keys;
    if (rest > 0)
        writeRows(module, {{col(14), "10  FILLER", "PIC X({bytes})"}, {col(1), "", "VALUE SPACES."}},
                  {{"bytes", AString(rest)}});
}

// The fact of the rows: whether the run enables national languages.
constexpr When kNlsEnabled = When::fact(0);

// The stretches of rows below make up the profiles. The midrange target gathers the same fields
// in an order of its own, so a stretch that both records hold in the same order is written once
// and each profile lists its stretches in record order.
using Rows = std::span<const Row>;

// The copybook of the program's run-time services and the program's name.
constexpr Row kNameRows[] = {
    {col(12), "05  FILLER", "PIC X(8)"},
    {col(1), "", "{copybook}"},
    {col(12), "05  QYZAPP-APPL-NAME", "PIC X(8)"},
    {col(1), "", "{QYZAPP-APPL-NAME}"},
};

// The date and time of the generation.
constexpr Row kStampRows[] = {
    {col(12), "05  QYZAPP-PGM-VERSION."},
    {col(14), "10  QYZAPP-GEN-DATE", "PIC X(8)"},
    {col(1), "", "{QYZAPP-GEN-DATE}"},
    {col(14), "10  QYZAPP-GEN-TIME", "PIC X(8)"},
    {col(1), "", "{QYZAPP-GEN-TIME}"},
};

constexpr Row kServicesPointerRows[] = {
    {col(12), "05  QYZAPP-RTS-PTR", "USAGE IS POINTER"},
    {col(1), "", "VALUE NULL."},
};

// The generator's version and the target system.
constexpr Row kVersionRows[] = {
    {col(12), "05  QYZAPP-GEN-VERSION", "PIC X(16)"},
    {col(1), "", "{QYZAPP-GEN-VERSION}"},
    {col(12), "05  QYZAPP-COB-SYS", "PIC X(8)"},
    {col(1), "", "{QYZAPP-COB-SYS}"},
};

// The pointers that start the values on every target.
constexpr Row kCallerPointerRows[] = {
    {col(12), "05  QYZAPP-CALLER-PROFILE", "USAGE IS POINTER"},
    {col(1), "", "VALUE NULL."},
    {col(12), "05  QYZAPP-QYZ-WORDS-PTR", "USAGE IS POINTER"},
    {col(1), "", "VALUE NULL."},
    {col(12), "05  QYZAPP-CURS-BLK-PTR", "USAGE IS POINTER"},
    {col(1), "", "VALUE NULL."},
    {col(12), "05  QYZAPP-HDB-SCAN-PTR", "USAGE IS POINTER"},
    {col(1), "", "VALUE NULL."},
    {col(12), "05  QYZAPP-MSP-IDENT-PTR", "USAGE IS POINTER"},
    {col(1), "", "VALUE NULL."},
};

constexpr Row kPcbRows[] = {
    {col(12), "05  QYZAPP-PCB-CNT", "PIC S9(4) ", ClauseEnd::binaryOpen},
    {col(1), "", "{QYZAPP-PCB-CNT}"},
    {col(12), "05  QYZAPP-MS-PCB-NO", "PIC S9(4) ", ClauseEnd::binaryOpen},
    {col(1), "", "VALUE ZERO."},
    {col(12), "05  QYZAPP-WK-PCB-NO", "PIC S9(4) ", ClauseEnd::binaryOpen},
    {col(1), "", "{QYZAPP-WK-PCB-NO}"},
};

// The error destination, the log, the map groups and the PF keys, up to the bypass keys, which
// follow them.
constexpr Row kMapGroupRows[] = {
    {col(12), "05  QYZAPP-ERRDEST", "PIC X(8)"},
    {col(1), "", "{QYZAPP-ERRDEST}"},
    {col(12), "05  QYZAPP-LOG-ID", "PIC X(1)"},
    {col(1), "", "{QYZAPP-LOG-ID}"},
    {col(12), "05  QYZAPP-MSP-PROGRAM", "PIC X(8)"},
    {col(1), "", "{QYZAPP-MSP-PROGRAM}"},
    {col(12), "05  QYZAPP-MAP-GROUP", "PIC X(8)"},
    {col(1), "", "{QYZAPP-MAP-GROUP}"},
    {col(12), "05  QYZAPP-HELP-MAP-GROUP", "PIC X(8)"},
    {col(1), "", "{QYZAPP-HELP-MAP-GROUP}"},
    {col(12), "05  QYZAPP-HELP-PF-KEY", "PIC X(2)"},
    {col(1), "", "{QYZAPP-HELP-PF-KEY}"},
    {col(12), "05  QYZAPP-BYPASS-PF-KEYS."},
};

// After the bypass keys: their table, the message file, the databases and the options of the run.
constexpr Row kOptionRows[] = {
    {col(12), "05  FILLER REDEFINES QYZAPP-BYPASS-PF-KEYS."},
    {col(14), "10  QYZAPP-BYPASS-PF-KEY  PIC X(2)"},
    {col(1), "", "OCCURS 5 TIMES."},
    {col(12), "05  QYZAPP-MSG-FILE-ID", "PIC X(4)"},
    {col(1), "", "{QYZAPP-MSG-FILE-ID}"},
    {col(12), "05  QYZAPP-MS-DB-TYPE", "PIC X(1)"},
    {col(1), "", "VALUE \"5\"."},
    {col(12), "05  QYZAPP-WK-DB-TYPE", "PIC X(1)"},
    {col(1), "", "{QYZAPP-WK-DB-TYPE}"},
    {col(12), "05  QYZAPP-ADF-SPA", "PIC X(1)"},
    {col(1), "", "{QYZAPP-ADF-SPA}"},
    {col(12), "05  QYZAPP-APPL-TYPE", "PIC X(1)"},
    {col(1), "", "{QYZAPP-APPL-TYPE}"},
    {col(12), "05  QYZAPP-EXECMODE", "PIC X(1)"},
    {col(1), "", "{QYZAPP-EXECMODE}"},
    {col(12), "05  QYZAPP-SCAN-IO-PCB", "PIC X(1)"},
    {col(1), "", "{QYZAPP-SCAN-IO-PCB}"},
    {col(12), "05  QYZAPP-PF1-12-IS-PF13-24"},
    {col(1), "", "{QYZAPP-PF1-12-IS-PF13-24}"},
    {col(12), "05  QYZAPP-NLS-CODE", "PIC X(3)"},
    {col(1), "", "{QYZAPP-NLS-CODE}"},
    {col(12), "05  QYZAPP-CURRENCY-SYMBOL", "PIC X(1)"},
    {col(1), "", "{QYZAPP-CURRENCY-SYMBOL}"},
    {col(12), "05  QYZAPP-DECIMAL-SYMBOL", "PIC X(1)"},
    {col(1), "", "{QYZAPP-DECIMAL-SYMBOL}"},
    {col(12), "05  QYZAPP-NUM-SEP-SYMBOL", "PIC X(1)"},
    {col(1), "", "{QYZAPP-NUM-SEP-SYMBOL}"},
    {col(12), "05  QYZAPP-MATH", "PIC X(5)"},
    {col(1), "", "{QYZAPP-MATH}"},
    {col(12), "05  QYZAPP-SYSTEM-RTN-CODES", "PIC X(1)"},
    {col(1), "", "{QYZAPP-SYSTEM-RTN-CODES}"},
    {col(12), "05  QYZAPP-ENTRY-FUNCTION", "PIC X(2)"},
    {col(1), "", "VALUE LOW-VALUES."},
};

constexpr Row kFastPathRows[] = {
    {col(12), "05  FILLER", "PIC X(8)"},
    {col(1), "", "VALUE LOW-VALUES."},
    {col(12), "05  QYZAPP-FAST-PATH-SW", "PIC X(1)"},
    {col(1), "", "{QYZAPP-FAST-PATH-SW}"},
    {col(12), "05  QYZAPP-RECOVERY-SW", "PIC X(1)"},
    {col(1), "", "{QYZAPP-RECOVERY-SW}"},
};

// The linkage and the parameter form; on the midrange target the remote linkage has a condition
// name.
constexpr Row kLinkRows[] = {
    {col(12), "05  QYZAPP-QYZDESTP-CHANGED", "PIC X(1)"},
    {col(1), "", "VALUE \"N\"."},
    {col(12), "05  QYZAPP-LINK-TYPE", "PIC X(1)"},
    {col(1), "", "{QYZAPP-LINK-TYPE}"},
    {Targets::rxmds, 0, col(16), "88 QYZAPP-LINK-TYPE-REMOTE VALUE \"3\"."},
    {col(12), "05  QYZAPP-PARM-FORM", "PIC X(1)"},
    {col(1), "", "{QYZAPP-PARM-FORM}"},
};

// The entry's pointers; the name of the second reaches the PICTURE tab stop, so its clause
// takes a line of its own.
constexpr Row kEntryPointerRows[] = {
    {col(12), "05  QYZAPP-LTB-ARRAY-ADDRESS USAGE IS POINTER"},
    {col(1), "", "VALUE NULL."},
    {col(12), "05  QYZAPP-ENTRY-COMMAREA-PTR"},
    {col(1), "", "USAGE IS POINTER"},
    {col(1), "", "VALUE NULLS."},
};

// The NLS switch, or a filler in its place, and the switches of the run.
constexpr Row kSwitchRows[] = {
    {Targets::all, kNlsEnabled, col(12), "05  QYZAPP-NLSENABLED-SW", "PIC X(1)"},
    {Targets::all, kNlsEnabled, col(1), "", "VALUE \"Y\"."},
    {Targets::all, !kNlsEnabled, col(12), "05  FILLER", "PIC X(1)"},
    {Targets::all, !kNlsEnabled, col(1), "", "VALUE SPACES."},
    {col(12), "05  QYZAPP-NEED-ENDB", "PIC X(1)"},
    {col(1), "", "VALUE \"N\"."},
    {col(12), "05  QYZAPP-BAD-RESP", "PIC X(1)"},
    {col(1), "", "VALUE \"N\"."},
    {col(12), "05  FILLER", "PIC X(1)"},
    {col(1), "", "VALUE SPACES."},
    {col(12), "05  QYZAPP-SYNC-XFERS-SW", "PIC X(1)"},
    {col(1), "", "{QYZAPP-SYNC-XFERS-SW}"},
    {col(12), "05  QYZAPP-SYNC-DXFRS-SW", "PIC X(1)"},
    {col(1), "", "{QYZAPP-SYNC-DXFRS-SW}"},
    {col(12), "05  QYZAPP-STATIC-CALLS", "PIC X(1)"},
    {col(1), "", "{QYZAPP-STATIC-CALLS}"},
    {col(12), "05  QYZAPP-INEDIT-UNP-SW", "PIC X(1)"},
    {col(1), "", "{QYZAPP-INEDIT-UNP-SW}"},
};

constexpr Row kMapBufferPointerRows[] = {
    {col(12), "05  QYZAPP-LAST-MAPBUF-PTR", "USAGE IS POINTER"},
    {col(1), "", "VALUE NULL."},
    {col(12), "05  QYZAPP-FIRST-MAPBUF-PTR", "USAGE IS POINTER"},
    {col(1), "", "VALUE NULL."},
    {col(12), "05  QYZAPP-ROWS-USED-PTR", "USAGE IS POINTER"},
    {col(1), "", "VALUE NULL."},
    {col(12), "05  QYZAPP-MAPG-MOD-PTR", "USAGE IS POINTER"},
    {col(1), "", "VALUE NULL."},
    {col(12), "05  QYZAPP-HELPG-MOD-PTR", "USAGE IS POINTER"},
    {col(1), "", "VALUE NULL."},
};

// The print destination, which the midrange target keeps twice, and what follows it.
constexpr Row kDestinationRows[] = {
    {col(12), "05  QYZAPP-CURRENT-HELP-MAP", "PIC X(8)"},
    {col(1), "", "VALUE SPACES."},
    {col(12), "05  QYZAPP-QYZDESTP."},
    {col(14), "10  QYZDESTP", "PIC X(65)"},
    {col(1), "", "{QYZDESTP}"},
    {col(12), "05  QYZAPP-OPEN-NEW-DESTP", "PIC X(1)"},
    {col(1), "", "VALUE \"N\"."},
    {Targets::rxmds, 0, col(12), "05  QYZAPP-QYZDESTP-FLD", "PIC X(65)"},
    {Targets::rxmds, 0, col(1), "", "{QYZDESTP}"},
    {col(12), "05  QYZAPP-QYZDESTP-DIFF", "PIC X(1)"},
    {col(1), "", "VALUE \"N\"."},
    {col(12), "05  QYZAPP-USES-SQL", "PIC X(1)"},
    {col(1), "", "{QYZAPP-USES-SQL}"},
    {col(12), "05  QYZAPP-XFER-MAP", "PIC X(8)"},
    {col(1), "", "VALUE LOW-VALUES."},
};

// The profile on every target but the midrange one. Its header is the part that table programs
// share: the copybook of the run-time services, the program's name, the date, time and version
// of its generation and the target system.
constexpr Row kSynchronizedRecordRows[] = {
    {col(8), "01  QYZAPP-PROFILE SYNCHRONIZED."},
};
constexpr Rows kHeader[] = {kSynchronizedRecordRows, kNameRows, kStampRows, kServicesPointerRows, kVersionRows};

constexpr Row kLengthRows[] = {
    {col(12), "05  QYZAPP-SPA-LEN", "PIC S9(9) ", ClauseEnd::binaryOpen},
    {col(1), "", "{QYZAPP-SPA-LEN}"},
    {col(12), "05  QYZAPP-MAX-MSG-LEN", "PIC S9(9) ", ClauseEnd::binaryOpen},
    {col(1), "", "{QYZAPP-MAX-MSG-LEN}"},
    {col(12), "05  QYZAPP-WSR-PTR", "USAGE IS POINTER"},
    {col(1), "", "VALUE NULL."},
    {col(12), "05  QYZAPP-DB-IO-LEN", "PIC S9(9) ", ClauseEnd::binaryOpen},
    {col(1), "", "VALUE +65535."},
    {col(12), "05  QYZAPP-PARM-VAL-PTR", "USAGE IS POINTER"},
    {col(1), "", "VALUE NULL."},
    {col(12), "05  QYZAPP-1ST-MAP-PTR", "USAGE IS POINTER"},
    {col(1), "", "VALUE NULL."},
    {col(12), "05  QYZAPP-PSBNAME", "PIC X(8)"},
    {col(1), "", "{QYZAPP-PSBNAME}"},
};
constexpr Row kTracebackRows[] = {
    {col(12), "05  QYZAPP-MS-RTB-ADDRESS", "USAGE IS POINTER"},
    {col(1), "", "VALUE NULL."},
    {col(12), "05  QYZAPP-TBK-STACK-SIZE", "PIC S9(9) ", ClauseEnd::binaryOpen},
    {col(1), "", "{QYZAPP-TBK-STACK-SIZE}"},
};
constexpr Row kLowValueFillerRows[] = {
    {col(12), "05  FILLER", "PIC X(1)"},
    {col(1), "", "VALUE LOW-VALUES."},
};
constexpr Row kTwaRows[] = {
    {col(12), "05  QYZAPP-CURS-BLK-CNT", "PIC S9(4) ", ClauseEnd::binaryOpen},
    {col(1), "", "{QYZAPP-CURS-BLK-CNT}"},
    {col(12), "05  QYZAPP-TWA-LENGTH", "PIC S9(9) ", ClauseEnd::binaryOpen},
    {col(1), "", "VALUE +0."},
    {col(12), "05  QYZAPP-TWA-ADDRESS", "USAGE IS POINTER"},
    {col(1), "", "VALUE NULL."},
    {col(12), "05  QYZAPP-TWA-USER-LENGTH", "PIC S9(9) ", ClauseEnd::binaryOpen},
    {col(1), "", "{QYZAPP-TWA-USER-LENGTH}"},
    {col(12), "05  QYZAPP-MAX-SSA-LENGTH", "PIC S9(9) ", ClauseEnd::binaryOpen},
    {col(1), "", "{QYZAPP-MAX-SSA-LENGTH}"},
};
constexpr Row kDbIoAreaRows[] = {
    {col(12), "05  QYZAPP-MAX-DB-IOAREA", "PIC S9(9) ", ClauseEnd::binaryOpen},
    {col(1), "", "{QYZAPP-MAX-DB-IOAREA}"},
};
constexpr Row kScrollRows[] = {
    {col(12), "05  QYZAPP-CURRENT-RSCT-IDX", "PIC S9(9) ", ClauseEnd::binaryOpen},
    {col(1), "", "VALUE +0."},
};
constexpr Row kCurrencyRows[] = {
    {col(12), "05  FILLER", "PIC X(4)"},
    {col(1), "", "VALUE LOW-VALUES."},
    {col(12), "05  QYZAPP-USE-CURRENCY", "PIC X(1)"},
    {col(1), "", "VALUE \"Y\"."},
    {col(12), "05  FILLER", "PIC X(16)"},
    {col(1), "", "VALUE LOW-VALUES."},
};
constexpr Rows kValuesBeforeKeys[] = {kCallerPointerRows, kLengthRows, kPcbRows, kMapGroupRows};
constexpr Rows kValuesAfterKeys[] = {kOptionRows,   kTracebackRows,        kFastPathRows,    kLowValueFillerRows,
                                     kLinkRows,     kTwaRows,              kEntryPointerRows, kSwitchRows,
                                     kDbIoAreaRows, kMapBufferPointerRows, kScrollRows,      kDestinationRows,
                                     kCurrencyRows};

// The profile of the midrange target, without SYNCHRONIZED: the pointers gathered at the front,
// the binary counters next, the generation stamp after them. Behind it the command record that
// overrides a file: CL-CMD-LENGTH is the length of CL-CMD-DATA, 7 + 11 + 33 + 12.
constexpr Row kMidrangeRecordRows[] = {
    {col(8), "01  QYZAPP-PROFILE."},
};
constexpr Row kMidrangePointerRows[] = {
    {col(12), "05  QYZAPP-WSR-PTR", "USAGE IS POINTER"},
    {col(1), "", "VALUE NULL."},
    {col(12), "05  QYZAPP-PARM-VAL-PTR", "USAGE IS POINTER"},
    {col(1), "", "VALUE NULL."},
    {col(12), "05  QYZAPP-1ST-MAP-PTR", "USAGE IS POINTER"},
    {col(1), "", "VALUE NULL."},
    {col(12), "05  QYZAPP-TWA-ADDRESS", "USAGE IS POINTER"},
    {col(1), "", "VALUE NULL."},
};
// QYZAPP-MS-RTB-ADDRESS is a number here, not a pointer.
constexpr Row kMidrangeCounterRows[] = {
    {col(12), "05  QYZAPP-SPA-LEN", "PIC S9(9) ", ClauseEnd::binaryOpen},
    {col(1), "", "{QYZAPP-SPA-LEN}"},
    {col(12), "05  QYZAPP-MAX-MSG-LEN", "PIC S9(9) ", ClauseEnd::binaryOpen},
    {col(1), "", "{QYZAPP-MAX-MSG-LEN}"},
    {col(12), "05  QYZAPP-DB-IO-LEN", "PIC S9(9) ", ClauseEnd::binaryOpen},
    {col(1), "", "VALUE +65535."},
    {col(12), "05  QYZAPP-MS-RTB-ADDRESS", "PIC S9(9) ", ClauseEnd::binaryOpen},
    {col(1), "", "VALUE +0."},
    {col(12), "05  QYZAPP-TBK-STACK-SIZE", "PIC S9(9) ", ClauseEnd::binaryOpen},
    {col(1), "", "{QYZAPP-TBK-STACK-SIZE}"},
    {col(12), "05  QYZAPP-TWA-LENGTH", "PIC S9(9) ", ClauseEnd::binaryOpen},
    {col(1), "", "VALUE +0."},
    {col(12), "05  QYZAPP-TWA-USER-LENGTH", "PIC S9(9) ", ClauseEnd::binaryOpen},
    {col(1), "", "{QYZAPP-TWA-USER-LENGTH}"},
    {col(12), "05  QYZAPP-MAX-SSA-LENGTH", "PIC S9(9) ", ClauseEnd::binaryOpen},
    {col(1), "", "{QYZAPP-MAX-SSA-LENGTH}"},
    {col(12), "05  QYZAPP-CURRENT-RSCT-IDX", "PIC S9(9) ", ClauseEnd::binaryOpen},
    {col(1), "", "VALUE +0."},
};
constexpr Row kMidrangeCursorRows[] = {
    {col(12), "05  QYZAPP-CURS-BLK-CNT", "PIC S9(4) ", ClauseEnd::binaryOpen},
    {col(1), "", "{QYZAPP-CURS-BLK-CNT}"},
};
constexpr Row kMidrangePsbRows[] = {
    {col(12), "05  QYZAPP-PSBNAME", "PIC X(8)"},
    {col(1), "", "{QYZAPP-PSBNAME}"},
};
constexpr Row kMidrangeSpaceFillerRows[] = {
    {col(12), "05  FILLER", "PIC X(1) VALUE SPACES."},
};
constexpr Row kMidrangeCompilerRows[] = {
    {col(12), "05  QYZAPP-COBOLRXM-TYPE", "PIC X(1)"},
    {col(1), "", "{QYZAPP-COBOLRXM-TYPE}"},
    {col(16), "88 QYZAPP-COBOLRXM-OPM  VALUE \"Y\"."},
    {col(16), "88 QYZAPP-COBOLRXM-ILE  VALUE \"N\", SPACES, LOW-VALUES."},
    {col(12), "05  FILLER", "PIC X(3)"},
    {col(1), "", "VALUE LOW-VALUES."},
};
constexpr Row kMidrangeEndRows[] = {
    {col(12), "05  FILLER", "PIC X(19)"},
    {col(1), "", "VALUE LOW-VALUES."},
    {col(0), ""},
    {col(8), "01  CL-CMD."},
    {col(12), "05  CL-CMD-DATA."},
    {col(15), "10  CL-CMD-OVRDBF PIC X(7) VALUE \"OVRDBF \"."},
    {col(15), "10  CL-CMD-OLDFILE PIC X(11)."},
    {col(15), "10  CL-CMD-NEWFILE PIC X(33)."},
    {col(15), "10  CL-CMD-SECURE  PIC X(12) VALUE \"SECURE(*YES)\"."},
    {col(12), "05  CL-CMD-LENGTH PIC 9(10)V9(5) COMP-3 VALUE 63."},
};
constexpr Rows kMidrangeBeforeKeys[] = {kMidrangeRecordRows,  kNameRows,           kServicesPointerRows,
                                        kCallerPointerRows,   kMidrangePointerRows, kEntryPointerRows,
                                        kMapBufferPointerRows, kMidrangeCounterRows, kPcbRows,
                                        kMidrangeCursorRows,  kStampRows,           kVersionRows,
                                        kMidrangePsbRows,     kMapGroupRows};
constexpr Rows kMidrangeAfterKeys[] = {kOptionRows, kFastPathRows,         kMidrangeSpaceFillerRows, kLinkRows,
                                       kSwitchRows, kMidrangeCompilerRows, kDestinationRows,         kMidrangeEndRows};

void writeStretches(std::span<const Rows> stretches, std::span<const Fill> fills, std::uint32_t conditions) {
    for (const Rows rows : stretches) writeRows(module, rows, fills, conditions);
}

std::vector<Fill> headerFills(const AString& copybookName, const AString& programName) {
    return {{"copybook", valueOf(copybookName)},
            {"QYZAPP-APPL-NAME", valueOf(programName)},
            {"QYZAPP-GEN-DATE", valueOf(taskSet.genClockDate)},
            {"QYZAPP-GEN-TIME", valueOf(taskSet.genClockTime)},
            {"QYZAPP-GEN-VERSION", valueOrSpaces(taskSet.genVersion)},
            {"QYZAPP-COB-SYS", valueOf(enumToString(taskSet.targetSystem()))}};
}

// The values that both profiles take alike from the application and the run's options.
std::vector<Fill> valueFills(const Gex_Appl& appl) {
    const ControlRecordView record = taskSet.ctlView();
    const Enum_System target = taskSet.targetSystem();
    const CallLink* link = CallLink::find(appl.name());
    const std::uint32_t cursorBlocks = Gex_Record::_numberOfSqlRows + (appl.requiresSQLPREPARE ? 1 : 0);
    return {
        {"QYZAPP-SPA-LEN", valueSigned(record.spaSize())},
        {"QYZAPP-MAX-MSG-LEN", maxMessageLength(appl, target, record)},
        {"QYZAPP-PSBNAME", appl.requiresPSB ? valueOf(appl.psbName) : AString("VALUE SPACES.")},
        {"QYZAPP-LOG-ID", record.qdbLogIDAddress() != 0 ? AString("VALUE X") + quotedLiteral(taskSet.qdbLogID, kQuote) + "."
                                                        : AString("VALUE LOW-VALUES.")},
        {"QYZAPP-MSP-PROGRAM", mappingProgramValue(appl, target)},
        {"QYZAPP-MAP-GROUP", valueOrSpaces(appl.mapGroupName)},
        {"QYZAPP-HELP-MAP-GROUP", valueOrSpaces(appl.helpGroupName)},
        {"QYZAPP-HELP-PF-KEY", valueOf(twoDigits(appl.helpKey))},
        {"QYZAPP-MSG-FILE-ID", valueOrSpaces(appl.msgTablePrefix)},
        {"QYZAPP-WK-DB-TYPE", valueOf(enumToChar(static_cast<Enum_WorkDB>(record.workDB() & 0xFF)))},
        {"QYZAPP-ADF-SPA", valueYN(record.useSpaVtp() != 0)},
        {"QYZAPP-APPL-TYPE", valueOf(applicationKindDigit(appl.appType()))},
        {"QYZAPP-EXECMODE", valueOf(executionModeDigit(appl.execMode))},
        {"QYZAPP-SCAN-IO-PCB", valueYN(appl.scansIOPCB)},
        {"QYZAPP-PF1-12-IS-PF13-24", AString(" PIC X(1) VALUE ") + quotedLiteral(BooleanToYN(appl.usePFEquate), kQuote) + "."},
        {"QYZAPP-NLS-CODE", optionValue(enumToQYZAPP(static_cast<Enum_NLS>(record.targetNLS() & 0xFF)))},
        {"QYZAPP-CURRENCY-SYMBOL", AString("VALUE ") + taskSet.currencySignString() + "."},
        {"QYZAPP-DECIMAL-SYMBOL", characterValue(record.decimalPoint())},
        {"QYZAPP-NUM-SEP-SYMBOL", characterValue(record.thousandMark())},
        {"QYZAPP-MATH", optionValue(enumToString(static_cast<Enum_Math>(record.math() & 0xFF)))},
        {"QYZAPP-SYSTEM-RTN-CODES", valueYN(record.useSysCodes() != 0)},
        {"QYZAPP-TBK-STACK-SIZE", valueSigned(appl.tracebackStackSize)},
        {"QYZAPP-FAST-PATH-SW", valueYN(record.useFastPath() != 0)},
        {"QYZAPP-RECOVERY-SW", valueYN(record.useQdbRecovery() != 0)},
        {"QYZAPP-LINK-TYPE", valueOf(enumToChar(static_cast<Enum_Linkage>(link->linkage())))},
        {"QYZAPP-PARM-FORM", valueOf(enumToChar(static_cast<Enum_ParmForm>(link->parmForm())))},
        {"QYZAPP-CURS-BLK-CNT", valueSigned(cursorBlocks)},
        {"QYZAPP-TWA-USER-LENGTH", valueUnsigned(record.twaOffset())},
        {"QYZAPP-MAX-SSA-LENGTH", valueSigned(appl.maxSSALength)},
        {"QYZAPP-SYNC-XFERS-SW", valueYN(record.useSyncOnXFER() != 0)},
        {"QYZAPP-SYNC-DXFRS-SW", valueYN(record.useSyncOnDXFR() != 0)},
        {"QYZAPP-STATIC-CALLS", valueYN(appl.hasStaticCall)},
        {"QYZAPP-INEDIT-UNP-SW", valueYN(record.inputEdit() != InputEditALL)},
        {"QYZAPP-USES-SQL", valueYN(appl.usesSQL())},
    };
}

std::uint32_t nlsCondition() { return factIf(taskSet.isNLSEnabled, kNlsEnabled); }

// The rows of a profile in record order, with the bypass keys after the group that holds them.
void writeProfile(std::span<const Rows> beforeKeys, std::span<const Rows> afterKeys, const Gex_Appl& appl,
                  std::span<const Fill> fills) {
    writeStretches(beforeKeys, fills, nlsCondition());
    writeBypassKeys(appl);
    writeStretches(afterKeys, fills, nlsCondition());
}

// The midrange print destination: the QYZPRINT file's system name; one that still reads QYZPRINT
// in its first eight characters stands for the midrange print file QJXVPRNT.
AString midrangePrintName(const Gex_File& printFile) {
    const AString& name = printFile.systemName;
    if (name.length() >= 8 && name.subString(1, 8) == "QYZPRINT") return "QJXVPRNT";
    return name;
}

void genMidrangeProfile(const AString& copybookName, const AString& programName, const Gex_Appl& appl) {
    gen.Comment(module, __LINE__, 1UL);
    gen.endLine();
    std::vector<Fill> fills = headerFills(copybookName, programName);
    const std::vector<Fill> values = valueFills(appl);
    fills.insert(fills.end(), values.begin(), values.end());
    fills.insert(fills.end(), {{"QYZAPP-PCB-CNT", "VALUE +1."},
                               {"QYZAPP-WK-PCB-NO", "VALUE +0."},
                               {"QYZAPP-ERRDEST", "VALUE SPACES."},
                               {"QYZAPP-COBOLRXM-TYPE", valueYN(taskSet.hasCobolRxmOPM())},
                               {"QYZDESTP", appl.printFile ? valueOrSpaces(midrangePrintName(*appl.printFile)) : AString("VALUE SPACES.")}});
    writeProfile(kMidrangeBeforeKeys, kMidrangeAfterKeys, appl, fills);
}

void genProfileHeader(const AString& copybookName, const AString& programName) {
    gen.Comment(module, __LINE__, 1UL);
    gen.endLine();
    writeStretches(kHeader, headerFills(copybookName, programName), 0);
}

void genProfileValues(const Gex_Appl& appl) {
    const ControlRecordView record = taskSet.ctlView();
    std::vector<Fill> fills = valueFills(appl);
    fills.insert(fills.end(), {{"QYZAPP-PCB-CNT", valueSigned(appl.pcbCount)},
                               {"QYZAPP-WK-PCB-NO", valueSigned(workPcbNumber(appl, record))},
                               {"QYZAPP-ERRDEST", valueOrSpaces(taskSet.qdbErrDest)},
                               {"QYZAPP-MAX-DB-IOAREA", valueSigned(appl.maxDbIoArea)},
                               {"QYZDESTP", appl.printFile ? valueOf(appl.printFile->name()) : AString("VALUE SPACES.")}});
    writeProfile(kValuesBeforeKeys, kValuesAfterKeys, appl, fills);
}
}  // namespace

void Task_GenAppl::genApplProfile() {
    const AString copybookName = "UXRRHAPP";
    const AString& programName = applInWriting().name();
    if (runTarget().midrange) {
        genMidrangeProfile(copybookName, programName, applInWriting());
        return;
    }
    genProfileHeader(copybookName, programName);
    genProfileValues(applInWriting());
}

void Task_GenTable::zqnapapp() {
    if (pTable == nullptr) internalError(module, __LINE__, "The profile record has no table program to describe");
    genProfileHeader("UXRRMTPP", pTable->name());
}
