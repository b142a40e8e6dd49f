// The converse of a terminal map, on every target but QDBVS: the map is sent, the terminal's
// answer is read into it, the aid key is evaluated and the map's edits are run until the input
// is accepted. A nonsegmented program loops over the read; a segmented program on a
// transaction monitor records a restart label in its traceback, saves its storage and ends
// after each send, and the next run comes back to the label; the other segmented targets loop
// with a commit before every read and refresh their storage after a send; a program that
// chooses at run time (QYZSEGM) holds the nonsegmented and the segmented forms together.
#include <cctype>
#include <cstdint>
#include <optional>
#include <ostream>
#include <span>

#include "appmaps/map_requests.h"
#include "appmaps/terminal_map_input.h"
#include "driver/tasks.h"
#include "model/application.h"
#include "model/maps.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/runtime_request.h"
#include "services/target_profile.h"
#include "services/target_set.h"

namespace {
Module module("ZQNMPTIO", "G0");

// The targets whose segmented programs converse in a loop and commit before every read, and
// the targets that are no transaction monitor.
constexpr TargetSet kLoopingTargets{SysJRW, SysRXMDS, SysZVDTL};
constexpr TargetSet kOtherTargets = Targets::all - Targets::txmr;

// The facts the rows are written under.
constexpr When kSwitchable = When::fact(0);    // the application chooses segmentation at run time (QYZSEGM)
constexpr When kSegmented = When::fact(1);     // execution mode 1
constexpr When kNonsegmented = When::fact(2);  // execution mode 0
constexpr When kMessageField = When::fact(3);  // the map has the message field QYZMSG
constexpr When kTables = When::fact(4);        // the application refers to tables
// The lines of the segmented form: a segmented or a switchable program.
constexpr When kSegmentedForm = kSegmented || kSwitchable;

std::uint32_t conditionsOf(const Gex_Map& map, const Gex_Appl& appl) {
    return factIf(appl.usesQYZSEGM, kSwitchable) | factIf(appl.execMode == 1, kSegmented) |
           factIf(appl.execMode == 0, kNonsegmented) | factIf(map.hasQYZMSG, kMessageField) |
           factIf(appl.hasTableRefs, kTables);
}

// Places: {map} the map's COBOL name, {mapname} its 4GL name, {mapliteral} the 4GL name as a
// literal, {n} the restart label's number, {exit} the caller's exit label.

constexpr Row kFirstSend[] = {
    {col(12), "SET QYZRTS-CONVERSE TO TRUE"},
    {col(12), "MOVE QYZRTS-FORMAT-OUTPUT TO QYZMSR-FUNCTION-ID"},
};

// A program that runs nonsegmented skips the segmented form.
constexpr Row kJumpOverSegmentedForm[] = {
    {Targets::all, kSwitchable, col(12), "IF QYZSEGM-NONSEGMENT"},
    {Targets::all, kSwitchable, col(15), "GO TO QYZCONV-{mapname}-LBL"},
    {Targets::all, kSwitchable, col(12), "END-IF"},
};

// On a transaction monitor the program ends after the send; the next run comes back to the
// label and rebuilds the map, unless help or a saved message is shown.
constexpr Row kRestartLabel[] = {
    {col(12), "MOVE {mapliteral} TO QYZCTL-OUTBOUND-MAP"},
    {col(12), "PERFORM QYZINCR-TRACEBACK-PTR"},
    {col(12), "MOVE {n} TO QYZTRACEBACK-ENTRY(QYZTRACEBACK-PTR)"},
    {col(12), "PERFORM QYZSAVE-WS"},
    {col(12), "GO TO QYZTERMINATE."},
    {col(8), "QYZLABEL-{n}."},
};

// Elsewhere the segmented form starts afresh after the send.
constexpr Row kRefreshAfterSend[] = {
    {kOtherTargets, kSegmentedForm && kTables, col(12), "PERFORM QYZRESRC-TABLE-CLEANUP"},
    {kOtherTargets, kSegmentedForm, col(12), "PERFORM QYZREFRESH-STORAGE"},
};

constexpr Row kSegmentedFormEnd[] = {
    {Targets::all, kSwitchable, col(12), "CONTINUE."},
    {Targets::all, kSwitchable, col(8), "QYZCONV-{mapname}-LBL."},
};

constexpr Row kLoopHead[] = {
    {col(12), "SET QYZRTS-CONVERSE-EXECUTE TO TRUE"},
    {col(12), "PERFORM UNTIL QYZRTS-EXECUTE"},
};

constexpr Row kConverseEnd[] = {
    {col(12), "SET QYZSEGM-DEFINED TO TRUE"},
    {col(12), "SET QYZRTS-CTL-REQUEST-NULL TO TRUE"},
    {col(12), "SET QYZRTS-CONTEXT-NOT-SAVED TO TRUE"},
};

// The commit of the run-time services before a read, in that column.
void commitRequest(unsigned long site, Col column) {
    servicesRequest(module, site,
                    {.service = "QYZRTS-COMMIT",
                     .column = column,
                     .operandColumn = col(column.value + 32),
                     .terminate = TerminateTest{.column = column}});
}

// The commit when QYZCNVCM asks for it, the IF in that column.
void commitWhenAsked(unsigned long site, Col column) {
    codeLine(module, site, column, "IF QYZCNVCM-COMMIT");
    commitRequest(site, col(column.value + 2));
    codeLine(module, site, column, "END-IF");
}

// The converse's restart label pushed again, in that column, so that the next run comes back to
// the same label.
void restartLabelPush(unsigned long site, Col column, const AString& label) {
    codeLine(module, site, column, "PERFORM QYZINCR-TRACEBACK-PTR");
    codeLine(module, site, column, "MOVE " + label + " TO");
    codeLine(module, site, col(column.value + 2), "QYZTRACEBACK-ENTRY(QYZTRACEBACK-PTR)");
}

void writeCommitBeforeRead(std::uint32_t conditions) {
    const bool looping = kLoopingTargets.hasRunTarget();
    if (kSwitchable.holds(conditions)) {
        codeLine(module, __LINE__, col(12), "IF QYZSEGM-NONSEGMENT");
        commitWhenAsked(__LINE__, col(14));
        if (looping) {
            codeLine(module, __LINE__, col(12), "ELSE");
            commitRequest(__LINE__, col(14));
        }
        codeLine(module, __LINE__, col(12), "END-IF");
    } else if (kSegmented.holds(conditions)) {
        if (looping) commitRequest(__LINE__, col(12));
    } else if (kNonsegmented.holds(conditions)) {
        commitWhenAsked(__LINE__, col(12));
    }
}

void writeResendOfSavedMessage(std::uint32_t conditions, const AString& label) {
    if (kMessageField.holds(conditions)) return;
    codeLine(module, __LINE__, col(14), "WHEN QYZRTS-IN-OUTPUT-MSG-SAVED");
    if (runTarget().monitor) {
        if (kSwitchable.holds(conditions)) {
            codeLine(module, __LINE__, col(16), "IF QYZSEGM-SEGMENTED");
            restartLabelPush(__LINE__, col(18), label);
            codeLine(module, __LINE__, col(16), "END-IF");
        } else if (kSegmented.holds(conditions)) {
            restartLabelPush(__LINE__, col(16), label);
        }
    }
    codeLine(module, __LINE__, col(16), "PERFORM QYZHANDLE-RESEND-DATA-MAP");
}

// The segmented form's end of an edit error: on a transaction monitor the restart label again,
// the save and the end of the run; elsewhere the refresh of storage for the next read.
void writeSegmentedErrorSave(std::uint32_t conditions, const Gex_Map& map, const AString& label) {
    if (runTarget().monitor) {
        restartLabelPush(__LINE__, col(20), label);
        writeSaveAndEnd(module, map);
        return;
    }
    if (!kMessageField.holds(conditions)) writeKeepErrorMessage(module);
    codeLine(module, __LINE__, col(20), "PERFORM QYZREFRESH-STORAGE");
}

// What an edit error leaves for the next read, after the map was sent again.
void writeErrorSave(std::uint32_t conditions, const Gex_Map& map, const AString& label) {
    const bool noMessageField = !kMessageField.holds(conditions);
    if (kSwitchable.holds(conditions)) {
        if (noMessageField) {
            codeLine(module, __LINE__, col(20), "IF QYZSEGM-NONSEGMENT");
            {
                const IndentScope inner = IndentScope::relative(2);
                writeKeepErrorMessage(module);
            }
            codeLine(module, __LINE__, col(20), "ELSE");
        } else {
            codeLine(module, __LINE__, col(20), "IF QYZSEGM-SEGMENTED");
        }
        {
            const IndentScope inner = IndentScope::relative(2);
            writeSegmentedErrorSave(conditions, map, label);
        }
        codeLine(module, __LINE__, col(20), "END-IF");
    } else if (kSegmented.holds(conditions)) {
        writeSegmentedErrorSave(conditions, map, label);
    } else if (noMessageField) {
        writeKeepErrorMessage(module);
    }
}
// The paragraph that a switchable converse jumps to is named with the map's 4GL name, which need
// not make a COBOL name (an underscore, a dash-like character, more than 30 characters in all):
// such a name is refused rather than written into a program no compiler takes.
void checkLabelName(const AString& label) {
    bool valid = label.length() <= 30;
    for (unsigned p = 1; valid && p <= label.length(); ++p) {
        if (label.charType(p) != AString::SBCS) continue;
        const unsigned char c = static_cast<unsigned char>(label[p]);
        valid = std::isalnum(c) != 0 || c == '-';
    }
    if (!valid) internalError(module, __LINE__, "The map name in " + label + " does not make a COBOL paragraph name");
}
}  // namespace

void Task_GenAppl::genConverse(const Gex_Map& map, const AString& exitLabel, Gex_Appl& appl) const {
    ZQN_TRACE(module, 1) << "ENTERING ZQNMPTIO" << std::endl;
    const std::uint32_t conditions = conditionsOf(map, appl);
    const bool segmentedForm = kSegmentedForm.holds(conditions);
    const bool monitor = runTarget().monitor;
    // One restart label for the converse, however often its number is pushed.
    if (monitor && segmentedForm) ++appl.tracebackEntryCount;
    const AString label(appl.tracebackEntryCount);
    const Fill fillList[] = {{"map", map.genName()},
                             {"mapname", map.gexName()},
                             {"mapliteral", quotedLiteral(map.gexName(), '"')},
                             {"n", label},
                             {"exit", exitLabel}};
    const std::span<const Fill> fills(fillList);
    if (kSwitchable.holds(conditions)) checkLabelName("QYZCONV-" + map.gexName() + "-LBL");

    writeRows(module, kFirstSend, fills, conditions);
    mapServicesRequest(module, __LINE__, map.genName(), col(12), TerminateTest{});
    writeRows(module, kJumpOverSegmentedForm, fills, conditions);
    if (monitor && segmentedForm) {
        writeRows(module, kRestartLabel, fills, conditions);
        writeRebuildUnlessHelp(module, __LINE__, map);
    }
    writeRows(module, kRefreshAfterSend, fills, conditions);
    writeRows(module, kSegmentedFormEnd, fills, conditions);

    const bool loop = (kSwitchable || kNonsegmented).holds(conditions) || kLoopingTargets.hasRunTarget();
    std::optional<IndentScope> loopIndent;
    if (loop) {
        writeRows(module, kLoopHead, fills, conditions);
        loopIndent.emplace(IndentScope::relative(2));
    }
    writeCommitBeforeRead(conditions);
    writeMapRead(module, __LINE__, map);
    // The clear key of a segmented program on a transaction monitor ends the run.
    if (monitor && segmentedForm) writeClearKey(module, __LINE__);
    writeResendOfSavedMessage(conditions, label);
    writeHelpKeys(module);
    writeMapEdits(module, map, MapEdits::converse, exitLabel);
    if (map.hasVars) {
        mapServicesRequest(module, __LINE__, map.genName(), col(20), TerminateTest{.column = col(20)});
        writeErrorSave(conditions, map, label);
    }
    writeMapEditsEnd(module, map, MapEdits::converse);
    codeLine(module, __LINE__, col(12), "END-EVALUATE");
    if (loop) {
        loopIndent.reset();
        codeLine(module, __LINE__, col(12), "END-PERFORM");
    }
    writeRows(module, kConverseEnd, fills, conditions);
}
