#include "services/generation_options.h"

#include <initializer_list>
#include <utility>

#include "services/code_generator.h"
#include "services/enum_texts.h"
#include "services/module.h"
#include "services/option_enums.h"
#include "services/program_lines.h"
#include "services/target_set.h"
#include "services/task_set.h"

namespace {
Module module("ZQNGCOPT", "G0");

// Comment text of one option line; its one insert is the text KEYWORD(value).
constexpr unsigned long kOptionComment = 268;
// The comment level the block's lines are written at when the run's level is 0.
constexpr unsigned char kLevelForBlock = 4;
// The line numbers of an option line, which its tag shows: one when the run has comments, another
// when they are switched on for the line alone, so that the tag tells the two apart.
constexpr unsigned long kOptionLine = 100;
constexpr unsigned long kOptionLineWithoutComments = 96;

// What the rows of the block look at.
struct Options {
    Enum_GenOptFor kind;
    const TaskSet& set;
    ControlRecordView record;
    std::uint32_t traceBits;
};

// The program kinds a row is written for, as condition bits.
enum : std::uint32_t {
    kMain = 1u << GenOptMAIN,
    kMainBatch = 1u << GenOptMAINBATCH,
    kCalled = 1u << GenOptCALLED,
    kCalledBatch = 1u << GenOptCALLEDBATCH,
    kEveryKind = kMain | kMainBatch | kCalled | kCalledBatch,
};

AString yesNo(std::uint32_t flag) { return BooleanToYesNo(flag != 0); }

// The texts of the bits or flags that are on, separated by ",".
AString listOf(std::initializer_list<std::pair<bool, const char*>> entries) {
    AString list;
    for (const auto& [on, text] : entries) {
        if (!on) continue;
        if (!list.empty()) list += ",";
        list += text;
    }
    return list;
}

AString mspValue(const Options& o) {
    const bool fmw = o.record.genMspFmw() != 0, seq = o.record.genMspSeq() != 0, lsqf = o.record.genMspLsqf() != 0;
    if (fmw && seq && lsqf) return "ALL";
    return listOf({{fmw, "FMW"}, {seq, "SEQ"}, {lsqf, "LSQF"}});
}

// Size, ",VTP" when on, then the position when not 0; without VTP its place stays empty.
AString spaValue(const Options& o) {
    const bool vtp = o.record.useSpaVtp() != 0;
    AString value(o.record.spaSize());
    if (vtp) value += ",VTP";
    if (o.record.spaPosition() != 0) {
        if (!vtp) value += ",";
        value += ",";
        value += AString(o.record.spaPosition());
    }
    return value;
}

AString inputEditValue(const Options& o) {
    return AString(enumToString(static_cast<Enum_InputEdit>(o.record.inputEdit())));
}

AString traceValue(const Options& o) {
    const std::uint32_t bits = o.traceBits;
    return listOf({{(bits & TraceSQLERR) != 0, "SQLERR"}, {(bits & TraceSQLIO) != 0, "SQLIO"}, {(bits & TraceSTMT) != 0, "STMT"}});
}

// One option of the block, written as KEYWORD(value) for the program kinds and targets of the
// row and, where the row names one, when its further condition holds.
struct OptionRow {
    const char* keyword;
    std::uint32_t kinds;
    TargetSet targets;
    AString (*value)(const Options&);
    bool (*alsoWhen)(const Options&) = nullptr;
};

using O = const Options&;

constexpr TargetSet kNotDkwtxmr = Targets::all - Targets::dkwtxmr;
// The targets whose main programs run a transaction code.
constexpr TargetSet kTransactionTargets{SysQDBVS, SysJRW, SysZVDTL, SysHXATXMR, SysDKWTXMR, SysHXBTXMR};
constexpr TargetSet kRunFileTargets{SysQDBBMP, SysHXABATCH, SysJRW, SysZVDTL, SysZVBATCH};

// The order of the rows is the order of the lines; a keyword of two rows is written for one
// kind each.
const OptionRow kRows[] = {
    {"ANSISQL", kMain, kNotDkwtxmr, [](O o) { return yesNo(o.record.useAnsiSql()); }},
    {"TXMRDBCS", kEveryKind, Targets::txmr, [](O o) { return yesNo(o.record.useTxmrDbcs()); }},
    {"COBOL", kEveryKind, Targets::dkwtxmr,
     [](O o) { return AString(enumToString(static_cast<Enum_CobolVendor>(o.record.cobolVendor()))); }},
    {"COMMLVL", kEveryKind, Targets::all, [](O o) { return AString(unsigned{o.set.commentLvl}); }},
    {"CONTABLE", kEveryKind, kNotDkwtxmr, [](O o) { return o.set.convTableName; }},
    {"DATA", kEveryKind, kNotDkwtxmr,
     [](O o) { return AString(enumToString(static_cast<Enum_DataMode>(o.record.dataMode()))); }},
    {"DEBUGTRACE", kEveryKind, Targets::all, [](O o) { return yesNo(o.record.useDebugTrace()); }},
    {"ENDCOMMAREA", kMain, Targets::txmr, [](O o) { return yesNo(o.record.useFFFF()); }},
    {"ERRDEST", kMain, Targets::qdb, [](O o) { return o.set.qdbErrDest; }},
    {"FASTPATH", kMain, Targets::qdbvs, [](O o) { return yesNo(o.record.useFastPath()); }},
    {"FOLD", kEveryKind, Targets::all, [](O o) { return yesNo(o.record.useFold()); }},
    {"GENRET", kMain, Targets::txmr, [](O o) { return yesNo(o.record.genRet()); }},
    {"INEDIT", kMain, kTransactionTargets, inputEditValue},
    {"INEDIT", kCalled, Targets::qdbvs, inputEditValue},
    {"INITADDWS", kMain, Targets::all, [](O o) { return yesNo(o.record.initAddWs()); }},
    {"INITRECD", kMain, Targets::all, [](O o) { return yesNo(o.record.initRecd()); }},
    {"LEFTJUST", kCalled, Targets::all, [](O o) { return yesNo(o.record.leftJustify()); }},
    {"LINEINFO", kEveryKind, Targets::all, [](O o) { return yesNo(o.record.useLineTrace()); }},
    {"LOG", kMain, Targets::qdb, [](O o) { return o.record.qdbLogIDAddress() != 0 ? o.set.qdbLogID : AString("NO"); }},
    {"MATH", kMain, Targets::all, [](O o) { return AString(enumToString(static_cast<Enum_Math>(o.record.math()))); }},
    {"FMWEATTR", kCalled, Targets::qdb,
     [](O o) { return AString(enumToString(static_cast<Enum_FmwEattr>(o.record.FmwEattr()))); }},
    {"FMWIGNORE", kCalled, Targets::qdb, [](O o) { return yesNo(o.record.useFmwIgnore()); }},
    {"FMWTEST", kCalled, Targets::qdb, [](O o) { return yesNo(o.record.useFmwTest()); }},
    {"MSP", kCalled, {SysQDBBMP, SysHXABATCH}, mspValue},
    {"NULLFILL", kCalled, Targets::all, [](O o) { return yesNo(o.record.useNullFill()); }},
    {"NUMOVFL", kMain, Targets::all, [](O o) { return yesNo(o.record.useNumOverflow()); }},
    {"PREPFILE", kEveryKind, kNotDkwtxmr, [](O o) { return yesNo(o.record.genPrepJcl()); }},
    {"PRINTDEST", kMain, Targets::txmr,
     [](O o) { return AString(enumToString(static_cast<Enum_PrintDest>(o.record.printDest()))); }},
    {"RECOVERY", kMain, Targets::qdbbmp, [](O o) { return AString(o.record.useQdbRecovery() != 0 ? "REQ" : "NOREQ"); }},
    {"RT", kMain, kTransactionTargets, [](O o) { return o.set.returnTransID; },
     [](O o) { return !o.set.returnTransID.empty(); }},
    {"RUNFILE", kMain, kRunFileTargets, [](O o) { return yesNo(o.record.genExecJcl()); }},
    {"SETFULL", kCalled, Targets::all, [](O o) { return yesNo(o.record.useSetFull()); }},
    {"SPA", kMain, Targets::qdbvs, spaValue},
    {"SPZERO", kMain, Targets::all, [](O o) { return yesNo(o.record.useSpZero()); }},
    {"SYNCDXFR", kMain, Targets::txmr, [](O o) { return yesNo(o.record.useSyncOnDXFR()); }},
    {"SYNCXFER", kMain, kRunFileTargets, [](O o) { return yesNo(o.record.useSyncOnXFER()); }},
    {"SYSCODES", kMain, Targets::all, [](O o) { return yesNo(o.record.useSysCodes()); }},
    {"TARGNLS", kEveryKind, Targets::all,
     [](O o) { return AString(enumToString(static_cast<Enum_NLS>(o.record.targetNLS()))); }},
    {"TRACE", kMain, Targets::all, traceValue},
    {"TRANSID", kMain, kTransactionTargets, [](O o) { return o.set.applTransID + "," + o.set.applTransID2; },
     [](O o) { return !o.set.applTransID.empty(); }},
    {"TWAOFF", kMain, Targets::txmr, [](O o) { return AString(o.record.twaOffset()); }},
    {"USERID", kEveryKind, Targets::all, [](O o) { return o.set.userID; }},
    {"VALIDMIX", kEveryKind, Targets::all, [](O o) { return yesNo(o.record.validateMix()); }},
    {"WORKDB", kMain, {SysQDBVS, SysHXATXMR, SysDKWTXMR, SysHXBTXMR},
     [](O o) { return AString(enumToString(static_cast<Enum_WorkDB>(o.record.workDB()))); }},
};

bool applies(const OptionRow& row, const Options& options) {
    return (row.kinds & (1u << options.kind)) != 0 && row.targets.hasRunTarget() &&
           (row.alsoWhen == nullptr || row.alsoWhen(options));
}

// Switches comments on for one line when the run has them off, and off again afterwards, so
// that the option lines are written at every comment level. `gen` reads the run's task set.
class CommentsForOneLine {
public:
    CommentsForOneLine() : wereOff_(taskSet.commentLvl == 0) {
        if (wereOff_) taskSet.commentLvl = kLevelForBlock;
    }
    bool wereOff() const { return wereOff_; }
    ~CommentsForOneLine() {
        if (wereOff_) taskSet.commentLvl = 0;
    }
    CommentsForOneLine(const CommentsForOneLine&) = delete;
    CommentsForOneLine& operator=(const CommentsForOneLine&) = delete;

private:
    bool wereOff_;
};

void writeOptionLine(const AString& option) {
    CommentsForOneLine comments;
    gen.Comment(module, comments.wereOff() ? kOptionLineWithoutComments : kOptionLine, kOptionComment) << option;
    gen.endLine();
}
}  // namespace

void TaskSet::genOptions(Enum_GenOptFor kind, unsigned long column, std::uint32_t traceBits) const {
    const Options options{kind, *this, ctlView(), traceBits};
    const IndentScope blockIndent = IndentScope::absolute(column);
    for (const OptionRow& row : kRows) {
        if (!applies(row, options)) continue;
        writeOptionLine(AString(row.keyword) + "(" + row.value(options) + ")");
    }
}

const char* enumToString(Enum_GenOptFor value) {
    switch (value) {
        case GenOptMAIN: return "MAIN";
        case GenOptMAINBATCH: return "MAINBATCH";
        case GenOptCALLED: return "CALLED";
        case GenOptCALLEDBATCH: return "CALLEDBATCH";
    }
    return "UNKNOWN";
}

char genOptForDigit(Enum_GenOptFor value) {
    switch (value) {
        case GenOptMAIN: return '1';
        case GenOptMAINBATCH: return '2';
        case GenOptCALLED: return '3';
        case GenOptCALLEDBATCH: return '4';
    }
    return '0';
}

char genOptForDigitNoCalled(Enum_GenOptFor value) { return value == GenOptCALLED ? '0' : genOptForDigit(value); }
