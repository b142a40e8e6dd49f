#include "driver/generation_options.h"

#include <initializer_list>
#include <utility>

#include "driver/option_enums.h"
#include "driver/task_set.h"
#include "services/code_generator.h"
#include "services/enum_texts.h"
#include "services/module.h"

namespace {
Module module("ZQNGCOPT", "G0");

// Comment text of one option line; its one insert is the text KEYWORD(value).
constexpr unsigned long kOptionComment = 268;
// The source lines the block's lines are tagged with: GCOPT064 when the run writes comments,
// GCOPT060 when the block is written although comments are off.
constexpr unsigned long kLineCommentsOn = 100;
constexpr unsigned long kLineCommentsOff = 96;
// The comment level the block's lines are written at when the run's level is 0.
constexpr unsigned char kLevelForBlock = 4;

// What the rows of the block look at.
struct Options {
    Enum_GenOptFor kind;
    Enum_System target;
    const TaskSet& set;
    ControlRecordView record;

    bool main() const { return kind == GenOptMAIN; }
    bool called() const { return kind == GenOptCALLED; }
    bool targetIn(std::initializer_list<Enum_System> targets) const {
        for (Enum_System t : targets)
            if (t == target) return true;
        return false;
    }
    bool txmr() const { return targetIn({SysHXATXMR, SysDKWTXMR, SysHXBTXMR}); }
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

AString traceValue(const Options& o) {
    const std::uint32_t bits = o.set.qyzTrace;
    return listOf({{(bits & TraceSQLERR) != 0, "SQLERR"}, {(bits & TraceSQLIO) != 0, "SQLIO"}, {(bits & TraceSTMT) != 0, "STMT"}});
}

// One option of the block: written when `applies` holds, as KEYWORD(value).
struct Row {
    const char* keyword;
    bool (*applies)(const Options&);
    AString (*value)(const Options&);
};

using O = const Options&;

// The order of the rows is the order of the lines.
const Row kRows[] = {
    {"ANSISQL", [](O o) { return o.main() && o.target != SysDKWTXMR; }, [](O o) { return yesNo(o.record.useAnsiSql()); }},
    {"TXMRDBCS", [](O o) { return o.txmr(); }, [](O o) { return yesNo(o.record.useTxmrDbcs()); }},
    {"COBOL", [](O o) { return o.target == SysDKWTXMR; },
     [](O o) { return AString(enumToString(static_cast<Enum_CobolVendor>(o.record.cobolVendor()))); }},
    {"COMMLVL", [](O) { return true; }, [](O o) { return AString(unsigned{o.set.commentLvl}); }},
    {"CONTABLE", [](O o) { return o.target != SysDKWTXMR; }, [](O o) { return o.set.convTableName; }},
    {"DATA", [](O o) { return o.target != SysDKWTXMR; },
     [](O o) { return AString(enumToString(static_cast<Enum_DataMode>(o.record.dataMode()))); }},
    {"DEBUGTRACE", [](O) { return true; }, [](O o) { return yesNo(o.record.useDebugTrace()); }},
    {"ENDCOMMAREA", [](O o) { return o.main() && o.txmr(); }, [](O o) { return yesNo(o.record.useFFFF()); }},
    {"ERRDEST", [](O o) { return o.main() && o.targetIn({SysQDBBMP, SysQDBVS}); }, [](O o) { return o.set.qdbErrDest; }},
    {"FASTPATH", [](O o) { return o.main() && o.target == SysQDBVS; }, [](O o) { return yesNo(o.record.useFastPath()); }},
    {"FOLD", [](O) { return true; }, [](O o) { return yesNo(o.record.useFold()); }},
    {"GENRET", [](O o) { return o.main() && o.txmr(); }, [](O o) { return yesNo(o.record.genRet()); }},
    {"INEDIT",
     [](O o) {
         return (o.main() && o.targetIn({SysQDBVS, SysJRW, SysZVDTL, SysHXATXMR, SysDKWTXMR, SysHXBTXMR})) ||
                (o.called() && o.target == SysQDBVS);
     },
     [](O o) { return AString(enumToString(static_cast<Enum_InputEdit>(o.record.inputEdit()))); }},
    {"INITADDWS", [](O o) { return o.main(); }, [](O o) { return yesNo(o.record.initAddWs()); }},
    {"INITRECD", [](O o) { return o.main(); }, [](O o) { return yesNo(o.record.initRecd()); }},
    {"LEFTJUST", [](O o) { return o.called(); }, [](O o) { return yesNo(o.record.leftJustify()); }},
    {"LINEINFO", [](O) { return true; }, [](O o) { return yesNo(o.record.useLineTrace()); }},
    {"LOG", [](O o) { return o.main() && o.targetIn({SysQDBBMP, SysQDBVS}); },
     [](O o) { return o.record.qdbLogIDAddress() != 0 ? o.set.qdbLogID : AString("NO"); }},
    {"MATH", [](O o) { return o.main(); }, [](O o) { return AString(enumToString(static_cast<Enum_Math>(o.record.math()))); }},
    {"FMWEATTR", [](O o) { return o.called() && o.targetIn({SysQDBBMP, SysQDBVS}); },
     [](O o) { return AString(enumToString(static_cast<Enum_FmwEattr>(o.record.FmwEattr()))); }},
    {"FMWIGNORE", [](O o) { return o.called() && o.targetIn({SysQDBBMP, SysQDBVS}); },
     [](O o) { return yesNo(o.record.useFmwIgnore()); }},
    {"FMWTEST", [](O o) { return o.called() && o.targetIn({SysQDBBMP, SysQDBVS}); },
     [](O o) { return yesNo(o.record.useFmwTest()); }},
    {"MSP", [](O o) { return o.called() && o.targetIn({SysQDBBMP, SysHXABATCH}); }, mspValue},
    {"NULLFILL", [](O o) { return o.called(); }, [](O o) { return yesNo(o.record.useNullFill()); }},
    {"NUMOVFL", [](O o) { return o.main(); }, [](O o) { return yesNo(o.record.useNumOverflow()); }},
    {"PREPFILE", [](O o) { return o.target != SysDKWTXMR; }, [](O o) { return yesNo(o.record.genPrepJcl()); }},
    {"PRINTDEST", [](O o) { return o.main() && o.txmr(); },
     [](O o) { return AString(enumToString(static_cast<Enum_PrintDest>(o.record.printDest()))); }},
    {"RECOVERY", [](O o) { return o.main() && o.target == SysQDBBMP; },
     [](O o) { return AString(o.record.useQdbRecovery() != 0 ? "REQ" : "NOREQ"); }},
    {"RT",
     [](O o) {
         return o.main() && o.targetIn({SysQDBVS, SysJRW, SysZVDTL, SysHXATXMR, SysDKWTXMR, SysHXBTXMR}) &&
                !o.set.returnTransID.empty();
     },
     [](O o) { return o.set.returnTransID; }},
    {"RUNFILE", [](O o) { return o.main() && o.targetIn({SysQDBBMP, SysHXABATCH, SysJRW, SysZVDTL, SysZVBATCH}); },
     [](O o) { return yesNo(o.record.genExecJcl()); }},
    {"SETFULL", [](O o) { return o.called(); }, [](O o) { return yesNo(o.record.useSetFull()); }},
    {"SPA", [](O o) { return o.main() && o.target == SysQDBVS; }, spaValue},
    {"SPZERO", [](O o) { return o.main(); }, [](O o) { return yesNo(o.record.useSpZero()); }},
    {"SYNCDXFR", [](O o) { return o.main() && o.txmr(); }, [](O o) { return yesNo(o.record.useSyncOnDXFR()); }},
    {"SYNCXFER", [](O o) { return o.main() && o.targetIn({SysQDBBMP, SysHXABATCH, SysJRW, SysZVDTL, SysZVBATCH}); },
     [](O o) { return yesNo(o.record.useSyncOnXFER()); }},
    {"SYSCODES", [](O o) { return o.main(); }, [](O o) { return yesNo(o.record.useSysCodes()); }},
    {"TARGNLS", [](O) { return true; }, [](O o) { return AString(enumToString(static_cast<Enum_NLS>(o.record.targetNLS()))); }},
    {"TRACE", [](O o) { return o.main(); }, traceValue},
    {"TRANSID",
     [](O o) {
         return o.main() && o.targetIn({SysQDBVS, SysJRW, SysZVDTL, SysHXATXMR, SysDKWTXMR, SysHXBTXMR}) &&
                !o.set.applTransID.empty();
     },
     [](O o) { return o.set.applTransID + "," + o.set.applTransID2; }},
    {"TWAOFF", [](O o) { return o.main() && o.txmr(); }, [](O o) { return AString(o.record.twaOffset()); }},
    {"USERID", [](O) { return true; }, [](O o) { return o.set.userID; }},
    {"VALIDMIX", [](O) { return true; }, [](O o) { return yesNo(o.record.validateMix()); }},
    {"WORKDB", [](O o) { return o.main() && o.targetIn({SysQDBVS, SysHXATXMR, SysDKWTXMR, SysHXBTXMR}); },
     [](O o) { return AString(enumToString(static_cast<Enum_WorkDB>(o.record.workDB()))); }},
};

// Switches comments on for one line when the run has them off, and off again afterwards, so
// that the option lines are written at every comment level. `gen` reads the run's task set.
class CommentsForOneLine {
public:
    CommentsForOneLine() : wereOff_(taskSet.commentLvl == 0) {
        if (wereOff_) taskSet.commentLvl = kLevelForBlock;
    }
    ~CommentsForOneLine() {
        if (wereOff_) taskSet.commentLvl = 0;
    }
    CommentsForOneLine(const CommentsForOneLine&) = delete;
    CommentsForOneLine& operator=(const CommentsForOneLine&) = delete;
    bool wereOff() const { return wereOff_; }

private:
    bool wereOff_;
};

void writeOptionLine(const AString& option) {
    CommentsForOneLine comments;
    gen.Comment(module, comments.wereOff() ? kLineCommentsOff : kLineCommentsOn, kOptionComment) << option;
    gen.endLine();
}
}  // namespace

void TaskSet::genOptions(Enum_GenOptFor kind, unsigned long column) const {
    const Options options{kind, targetSystem(), *this, ctlView()};
    gen.pushAbsoluteIndent(column);
    for (const Row& row : kRows) {
        if (!row.applies(options)) continue;
        writeOptionLine(AString(row.keyword) + "(" + row.value(options) + ")");
    }
    gen.popIndent();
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
