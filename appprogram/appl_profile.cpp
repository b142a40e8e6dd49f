// The profile record QYZAPP-PROFILE, the first record of every generated program's working
// storage: the header that names the program and its generation (shared with table programs)
// and the values that hand the application's and the run's options to the run-time services.
// Every field gets its initial value here; the run-time services keep their state in it.
#include <cstdint>
#include <vector>

#include "driver/link_entries.h"
#include "driver/option_enums.h"
#include "driver/task_set.h"
#include "driver/tasks.h"
#include "model/application.h"
#include "model/files.h"
#include "model/map_group.h"
#include "model/psb.h"
#include "model/quoted_text.h"
#include "model/records.h"
#include "model/table.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/enum_texts.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/target_set.h"

namespace {
Module module("ZQNAPAPP", "H2");

constexpr char kQuote = '"';

// One field of the record: its line (the name at its level's column, with the clause at the
// PICTURE tab stop when there is one) and its VALUE line at the PICTURE tab stop. A field
// without a name is a clause line of its own; an empty clause or value writes nothing.
struct Field {
    Col column;
    AString name;
    AString clause;
    AString value;
};

void genFields(const std::vector<Field>& fields, unsigned long line) {
    for (const Field& field : fields) {
        if (!field.name.empty()) {
            gen.Code(module, line) << field.column << field.name;
            if (!field.clause.empty()) gen << tabPIC << field.clause;
            gen.endLine();
        } else if (!field.clause.empty()) {
            gen.Code(module, line) << tabPIC << field.clause;
            gen.endLine();
        }
        if (!field.value.empty()) {
            gen.Code(module, line) << tabPIC << field.value;
            gen.endLine();
        }
    }
}

// "VALUE " and the outside text as a quoted literal, ended by the period.
AString valueOf(const AString& text) { return AString("VALUE ") + quotedLiteral(text, kQuote) + "."; }
// The value of a text the program may leave empty: the text, or SPACES.
AString valueOrSpaces(const AString& text) { return text.empty() ? AString("VALUE SPACES.") : valueOf(text); }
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

// The mapping program of the application's map group; print programs of some targets carry
// the suffix P1.
AString mappingProgramValue(const Gex_Appl& appl, Enum_System target) {
    if (!appl.hasAnyMapIO()) return "VALUE SPACES.";
    if (appl.mapGroup == nullptr)
        internalError(module, __LINE__, AString("Application ") + appl.name() + " has map I/O but no map group");
    AString program = appl.mapGroup->genName_;
    constexpr TargetSet kPrintProgramTargets{SysHXABATCH, SysZVBATCH, SysHXBBATCH};
    if ((target == SysQDBBMP && !appl.qyzprintIsMSGQ) || kPrintProgramTargets.has(target))
        program += "P1";
    return valueOf(program);
}

// The bypass PF keys, one two-digit filler each, filled up with spaces to five keys.
void addBypassKeys(std::vector<Field>& fields, const Gex_Appl& appl) {
    std::int32_t keys = 0;
    for (const seqnode* node : nodes(appl.bypassKeys)) {
        const auto* key = static_cast<const BypassKeyNode*>(node);
        fields.push_back({col(14), "10  FILLER", "PIC X(2)", valueOf(twoDigits(key->key))});
        ++keys;
    }
    const std::int32_t rest = 10 - 2 * keys;
    if (rest > 0) fields.push_back({col(14), "10  FILLER", AString("PIC X(") + AString(rest) + ")", "VALUE SPACES."});
}

// The midrange target's whole profile record, which has a layout of its own. Not generated
// yet: this writer writes nothing so far.
void genMidrangeProfile(const AString& /*copybookName*/, const AString& /*programName*/, const Gex_Appl& /*appl*/) {}

// The part every program shares: the copybook of its run-time services, its name, the date,
// time and version of its generation and the target system.
void genProfileHeader(const AString& copybookName, const AString& programName) {
    gen.Comment(module, __LINE__, 1UL);
    gen.endLine();
    gen.Code(module, __LINE__) << col(8) << "01  QYZAPP-PROFILE SYNCHRONIZED.";
    gen.endLine();
    const std::vector<Field> fields = {
        {col(12), "05  FILLER", "PIC X(8)", valueOf(copybookName)},
        {col(12), "05  QYZAPP-APPL-NAME", "PIC X(8)", valueOf(programName)},
        {col(12), "05  QYZAPP-PGM-VERSION.", "", ""},
        {col(14), "10  QYZAPP-GEN-DATE", "PIC X(8)", valueOf(taskSet.genClockDate)},
        {col(14), "10  QYZAPP-GEN-TIME", "PIC X(8)", valueOf(taskSet.genClockTime)},
        {col(12), "05  QYZAPP-RTS-PTR", "USAGE IS POINTER", "VALUE NULL."},
        {col(12), "05  QYZAPP-GEN-VERSION", "PIC X(16)", valueOf(taskSet.genVersion)},
        {col(12), "05  QYZAPP-COB-SYS", "PIC X(8)", valueOf(enumToString(taskSet.targetSystem()))},
    };
    genFields(fields, __LINE__);
}

// The rest of the record on every target but the midrange one, field by field in record order.
void genProfileValues(const Gex_Appl& appl) {
    const ControlRecordView record = taskSet.ctlView();
    const Enum_System target = taskSet.targetSystem();
    const AString binary9 = AString("PIC S9(9) ") + taskSet.strComp;
    const AString binary4 = AString("PIC S9(4) ") + taskSet.strComp;
    const AString pointer = "USAGE IS POINTER";
    const AString null = "VALUE NULL.";
    const AString x1 = "PIC X(1)";
    const AString x8 = "PIC X(8)";
    const AString no = valueOf("N");
    const CallLink* link = CallLink::find(appl.name());

    std::vector<Field> fields = {
        {col(12), "05  QYZAPP-CALLER-PROFILE", pointer, null},
        {col(12), "05  QYZAPP-QYZ-WORDS-PTR", pointer, null},
        {col(12), "05  QYZAPP-CURS-BLK-PTR", pointer, null},
        {col(12), "05  QYZAPP-HDB-SCAN-PTR", pointer, null},
        {col(12), "05  QYZAPP-MSP-IDENT-PTR", pointer, null},
        {col(12), "05  QYZAPP-SPA-LEN", binary9, valueSigned(record.spaSize())},
        {col(12), "05  QYZAPP-MAX-MSG-LEN", binary9, maxMessageLength(appl, target, record)},
        {col(12), "05  QYZAPP-WSR-PTR", pointer, null},
        {col(12), "05  QYZAPP-DB-IO-LEN", binary9, "VALUE +65535."},
        {col(12), "05  QYZAPP-PARM-VAL-PTR", pointer, null},
        {col(12), "05  QYZAPP-1ST-MAP-PTR", pointer, null},
        {col(12), "05  QYZAPP-PSBNAME", x8, appl.requiresPSB ? valueOf(appl.psbName) : AString("VALUE SPACES.")},
        {col(12), "05  QYZAPP-PCB-CNT", binary4, valueSigned(appl.pcbCount)},
        {col(12), "05  QYZAPP-MS-PCB-NO", binary4, "VALUE ZERO."},
        {col(12), "05  QYZAPP-WK-PCB-NO", binary4, valueSigned(workPcbNumber(appl, record))},
        {col(12), "05  QYZAPP-ERRDEST", x8, valueOrSpaces(taskSet.qdbErrDest)},
        {col(12), "05  QYZAPP-LOG-ID", "PIC X(1)",
         record.qdbLogIDAddress() != 0 ? AString("VALUE X") + quotedLiteral(taskSet.qdbLogID, kQuote) + "."
                                       : AString("VALUE LOW-VALUES.")},
        {col(12), "05  QYZAPP-MSP-PROGRAM", x8, mappingProgramValue(appl, target)},
        {col(12), "05  QYZAPP-MAP-GROUP", x8, valueOrSpaces(appl.mapGroupName)},
        {col(12), "05  QYZAPP-HELP-MAP-GROUP", x8, valueOrSpaces(appl.helpGroupName)},
        {col(12), "05  QYZAPP-HELP-PF-KEY", "PIC X(2)", valueOf(twoDigits(appl.helpKey))},
        {col(12), "05  QYZAPP-BYPASS-PF-KEYS.", "", ""},
    };
    addBypassKeys(fields, appl);
    const std::uint32_t cursorBlocks = Gex_Record::_numberOfSqlRows + (appl.requiresSQLPREPARE ? 1 : 0);
    const std::vector<Field> rest = {
        {col(12), "05  FILLER REDEFINES QYZAPP-BYPASS-PF-KEYS.", "", ""},
        {col(14), "10  QYZAPP-BYPASS-PF-KEY  PIC X(2)", "", "OCCURS 5 TIMES."},
        {col(12), "05  QYZAPP-MSG-FILE-ID", "PIC X(4)", valueOrSpaces(appl.msgTablePrefix)},
        {col(12), "05  QYZAPP-MS-DB-TYPE", x1, valueOf("5")},
        {col(12), "05  QYZAPP-WK-DB-TYPE", x1, valueOf(enumToChar(static_cast<Enum_WorkDB>(record.workDB() & 0xFF)))},
        {col(12), "05  QYZAPP-ADF-SPA", x1, valueYN(record.useSpaVtp() != 0)},
        {col(12), "05  QYZAPP-APPL-TYPE", x1, valueOf(applicationKindDigit(appl.appType()))},
        {col(12), "05  QYZAPP-EXECMODE", x1, valueOf(executionModeDigit(appl.execMode))},
        {col(12), "05  QYZAPP-SCAN-IO-PCB", x1, valueYN(appl.scansIOPCB)},
        {col(12), "05  QYZAPP-PF1-12-IS-PF13-24", "",
         AString(" PIC X(1) VALUE ") + quotedLiteral(BooleanToYN(appl.usePFEquate), kQuote) + "."},
        {col(12), "05  QYZAPP-NLS-CODE", "PIC X(3)",
         valueOf(enumToQYZAPP(static_cast<Enum_NLS>(record.targetNLS() & 0xFF)))},
        {col(12), "05  QYZAPP-CURRENCY-SYMBOL", x1, AString("VALUE ") + taskSet.currencySignString() + "."},
        {col(12), "05  QYZAPP-DECIMAL-SYMBOL", x1, valueOf(AString(record.decimalPoint()))},
        {col(12), "05  QYZAPP-NUM-SEP-SYMBOL", x1, valueOf(AString(record.thousandMark()))},
        {col(12), "05  QYZAPP-MATH", "PIC X(5)", valueOf(enumToString(static_cast<Enum_Math>(record.math() & 0xFF)))},
        {col(12), "05  QYZAPP-SYSTEM-RTN-CODES", x1, valueYN(record.useSysCodes() != 0)},
        {col(12), "05  QYZAPP-ENTRY-FUNCTION", "PIC X(2)", "VALUE LOW-VALUES."},
        {col(12), "05  QYZAPP-MS-RTB-ADDRESS", pointer, null},
        {col(12), "05  QYZAPP-TBK-STACK-SIZE", binary9, valueSigned(appl.tracebackStackSize)},
        {col(12), "05  FILLER", x8, "VALUE LOW-VALUES."},
        {col(12), "05  QYZAPP-FAST-PATH-SW", x1, valueYN(record.useFastPath() != 0)},
        {col(12), "05  QYZAPP-RECOVERY-SW", x1, valueYN(record.useQdbRecovery() != 0)},
        {col(12), "05  FILLER", x1, "VALUE LOW-VALUES."},
        {col(12), "05  QYZAPP-QYZDESTP-CHANGED", x1, no},
        {col(12), "05  QYZAPP-LINK-TYPE", x1, valueOf(enumToChar(static_cast<Enum_Linkage>(link->linkage())))},
        {col(12), "05  QYZAPP-PARM-FORM", x1, valueOf(enumToChar(static_cast<Enum_ParmForm>(link->parmForm())))},
        {col(12), "05  QYZAPP-CURS-BLK-CNT", binary4, valueSigned(cursorBlocks)},
        {col(12), "05  QYZAPP-TWA-LENGTH", binary9, "VALUE +0."},
        {col(12), "05  QYZAPP-TWA-ADDRESS", pointer, null},
        {col(12), "05  QYZAPP-TWA-USER-LENGTH", binary9, valueUnsigned(record.twaOffset())},
        {col(12), "05  QYZAPP-MAX-SSA-LENGTH", binary9, valueSigned(appl.maxSSALength)},
        {col(12), "05  QYZAPP-LTB-ARRAY-ADDRESS USAGE IS POINTER", "", null},
        // The name reaches the PICTURE tab stop, so the clause takes a line of its own.
        {col(12), "05  QYZAPP-ENTRY-COMMAREA-PTR", "", ""},
        {col(12), "", pointer, "VALUE NULLS."},
        taskSet.isNLSEnabled ? Field{col(12), "05  QYZAPP-NLSENABLED-SW", x1, valueOf("Y")}
                             : Field{col(12), "05  FILLER", x1, "VALUE SPACES."},
        {col(12), "05  QYZAPP-NEED-ENDB", x1, no},
        {col(12), "05  QYZAPP-BAD-RESP", x1, no},
        {col(12), "05  FILLER", x1, "VALUE SPACES."},
        {col(12), "05  QYZAPP-SYNC-XFERS-SW", x1, valueYN(record.useSyncOnXFER() != 0)},
        {col(12), "05  QYZAPP-SYNC-DXFRS-SW", x1, valueYN(record.useSyncOnDXFR() != 0)},
        {col(12), "05  QYZAPP-STATIC-CALLS", x1, valueYN(appl.hasStaticCall)},
        {col(12), "05  QYZAPP-INEDIT-UNP-SW", x1, valueYN(record.inputEdit() != InputEditALL)},
        {col(12), "05  QYZAPP-MAX-DB-IOAREA", binary9, valueSigned(appl.maxDbIoArea)},
        {col(12), "05  QYZAPP-LAST-MAPBUF-PTR", pointer, null},
        {col(12), "05  QYZAPP-FIRST-MAPBUF-PTR", pointer, null},
        {col(12), "05  QYZAPP-ROWS-USED-PTR", pointer, null},
        {col(12), "05  QYZAPP-MAPG-MOD-PTR", pointer, null},
        {col(12), "05  QYZAPP-HELPG-MOD-PTR", pointer, null},
        {col(12), "05  QYZAPP-CURRENT-RSCT-IDX", binary9, "VALUE +0."},
        {col(12), "05  QYZAPP-CURRENT-HELP-MAP", x8, "VALUE SPACES."},
        {col(12), "05  QYZAPP-QYZDESTP.", "", ""},
        {col(14), "10  QYZDESTP", "PIC X(65)",
         appl.printFile ? valueOf(appl.printFile->name()) : AString("VALUE SPACES.")},
        {col(12), "05  QYZAPP-OPEN-NEW-DESTP", x1, no},
        {col(12), "05  QYZAPP-QYZDESTP-DIFF", x1, no},
        {col(12), "05  QYZAPP-USES-SQL", x1, valueYN(appl.usesSQL())},
        {col(12), "05  QYZAPP-XFER-MAP", x8, "VALUE LOW-VALUES."},
        {col(12), "05  FILLER", "PIC X(4)", "VALUE LOW-VALUES."},
        {col(12), "05  QYZAPP-USE-CURRENCY", x1, valueOf("Y")},
        {col(12), "05  FILLER", "PIC X(16)", "VALUE LOW-VALUES."},
    };
    fields.insert(fields.end(), rest.begin(), rest.end());
    genFields(fields, __LINE__);
}
}  // namespace

void Task_GenAppl::genApplProfile() {
    if (pAppl == nullptr) internalError(module, __LINE__, "The profile record has no application to describe");
    const AString copybookName = "UXRRHAPP";
    const AString& programName = pAppl->name();
    if (Targets::rxmds.hasRunTarget()) {
        genMidrangeProfile(copybookName, programName, *pAppl);
        return;
    }
    genProfileHeader(copybookName, programName);
    genProfileValues(*pAppl);
}

void Task_GenTable::zqnapapp() {
    if (pTable == nullptr) internalError(module, __LINE__, "The profile record has no table program to describe");
    genProfileHeader("UXRRMTPP", pTable->name());
}
