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

// The conditions of the rows; a row is written when every bit it names holds.
enum : std::uint32_t {
    kSwitchable = 1u << 0,       // the application chooses segmentation at run time (QYZSEGM)
    kSegmented = 1u << 1,        // execution mode 1
    kNonsegmented = 1u << 2,     // execution mode 0
    kSegmentedForm = 1u << 3,    // segmented or switchable: the lines of the segmented form
    kMessageField = 1u << 4,     // the map has the message field QYZMSG
    kNoMessageField = 1u << 5,
    kGroupEdit = 1u << 6,        // the map has a statement-group edit routine
    kNoGroupEdit = 1u << 7,
    kVariables = 1u << 8,        // the map has variable fields
    kNoVariables = 1u << 9,
    kTables = 1u << 10,          // the application refers to tables
};

std::uint32_t conditionsOf(const Gex_Map& map, const Gex_Appl& appl) {
    std::uint32_t bits = 0;
    if (appl.usesQYZSEGM) bits |= kSwitchable;
    if (appl.execMode == 1) bits |= kSegmented;
    if (appl.execMode == 0) bits |= kNonsegmented;
    if (appl.execMode == 1 || appl.usesQYZSEGM) bits |= kSegmentedForm;
    bits |= map.hasQYZMSG ? kMessageField : kNoMessageField;
    bits |= map.hasGroupEdit ? kGroupEdit : kNoGroupEdit;
    bits |= map.hasVars ? kVariables : kNoVariables;
    if (appl.hasTableRefs) bits |= kTables;
    return bits;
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
    {kOtherTargets, kSegmentedForm | kTables, col(12), "PERFORM QYZRESRC-TABLE-CLEANUP"},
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

// The edits of the input, up to the resend of the map after an error. With a statement-group
// edit routine a message field lets the ELSE of the outer IF end the inner one.
constexpr Row kEdits[] = {
    {Targets::all, kVariables, col(16), "IF QYZAID-NO-BYPASS"},
    {Targets::all, kVariables | kGroupEdit, col(18), "IF QYZMNO-NO-ERROR"},
    {Targets::all, kVariables | kGroupEdit, col(20), "SET QYZMAP-NOT-SET-CLEARED OF {map}"},
    {Targets::all, kVariables | kGroupEdit, col(22), "TO TRUE"},
    {Targets::all, kVariables | kGroupEdit, col(20), "PERFORM QYZEDIT-{map}"},
    {Targets::all, kVariables | kGroupEdit, col(20), "IF QYZFLO-YES"},
    {Targets::all, kVariables | kGroupEdit, col(22), "SET QYZRTS-EXECUTE TO TRUE"},
    {Targets::all, kVariables | kGroupEdit, col(22), "SET QYZMAP-EDIT-DONE OF {map}"},
    {Targets::all, kVariables | kGroupEdit, col(24), "TO TRUE"},
    {Targets::all, kVariables | kGroupEdit, col(22), "SET QYZSEGM-DEFINED TO TRUE"},
    {Targets::all, kVariables | kGroupEdit, col(22), "SET QYZRTS-CTL-REQUEST-NULL TO TRUE"},
    {Targets::all, kVariables | kGroupEdit, col(22), "SET QYZRTS-CONTEXT-NOT-SAVED TO TRUE"},
    {Targets::all, kVariables | kGroupEdit, col(22), "GO TO {exit}"},
    {Targets::all, kVariables | kGroupEdit, col(20), "END-IF"},
    {Targets::all, kVariables | kGroupEdit, col(20), "SET QYZMAP-EDIT-DONE OF {map}"},
    {Targets::all, kVariables | kGroupEdit, col(22), "TO TRUE"},
    {Targets::all, kVariables | kGroupEdit | kNoMessageField, col(20), "IF QYZMNO-ERROR"},
    {Targets::all, kVariables | kGroupEdit | kNoMessageField, col(22), "MOVE QYZRTS-SEND-UXRM01 TO QYZMSR-FUNCTION-ID"},
    {Targets::all, kVariables | kGroupEdit | kNoMessageField, col(20), "ELSE"},
    {Targets::all, kVariables | kGroupEdit | kNoMessageField, col(22), "IF QYZMNO-RE-CONVERSE"},
    {Targets::all, kVariables | kGroupEdit | kNoMessageField, col(24), "MOVE QYZRTS-REBUILD-MAP TO QYZMSR-FUNCTION-ID"},
    {Targets::all, kVariables | kGroupEdit | kNoMessageField, col(22), "ELSE"},
    {Targets::all, kVariables | kGroupEdit | kNoMessageField, col(24), "MOVE QYZRTS-FORMAT-OUTPUT TO QYZMSR-FUNCTION-ID"},
    {Targets::all, kVariables | kGroupEdit | kNoMessageField, col(22), "END-IF"},
    {Targets::all, kVariables | kGroupEdit | kNoMessageField, col(20), "END-IF"},
    {Targets::all, kVariables | kGroupEdit | kMessageField, col(20), "IF QYZMNO-ERROR OR QYZMNO-RE-CONVERSE"},
    {Targets::all, kVariables | kGroupEdit | kMessageField, col(22), "MOVE QYZRTS-REBUILD-MAP TO QYZMSR-FUNCTION-ID"},
    {Targets::all, kVariables | kGroupEdit | kMessageField, col(20), "ELSE"},
    {Targets::all, kVariables | kGroupEdit | kMessageField, col(22), "MOVE QYZRTS-FORMAT-OUTPUT TO QYZMSR-FUNCTION-ID"},
    {Targets::all, kVariables | kGroupEdit, col(18), "ELSE"},
    {Targets::all, kVariables | kGroupEdit | kNoMessageField, col(20), "MOVE QYZRTS-SEND-UXRM01 TO QYZMSR-FUNCTION-ID"},
    {Targets::all, kVariables | kGroupEdit | kMessageField, col(20), "MOVE QYZRTS-REBUILD-MAP TO QYZMSR-FUNCTION-ID"},
    {Targets::all, kVariables | kGroupEdit, col(18), "END-IF"},
    {Targets::all, kVariables, col(18), "IF QYZMNO-ERROR OR QYZMNO-RE-CONVERSE"},
    {Targets::all, kVariables | kNoGroupEdit | kNoMessageField, col(20), "MOVE QYZRTS-SEND-UXRM01 TO QYZMSR-FUNCTION-ID"},
    {Targets::all, kVariables | kNoGroupEdit | kMessageField, col(20), "MOVE QYZRTS-REBUILD-MAP TO QYZMSR-FUNCTION-ID"},
};

// After the resend: the accepted input ends the loop, and so does a bypass key.
constexpr Row kEditsEnd[] = {
    {Targets::all, kVariables, col(18), "ELSE"},
    {Targets::all, kVariables | kNoGroupEdit, col(20), "SET QYZMAP-NOT-SET-CLEARED OF {map}"},
    {Targets::all, kVariables | kNoGroupEdit, col(22), "TO TRUE"},
    {Targets::all, kVariables, col(20), "SET QYZRTS-EXECUTE TO TRUE"},
    {Targets::all, kVariables, col(20), "SET QYZMAP-EDIT-DONE OF {map}"},
    {Targets::all, kVariables, col(22), "TO TRUE"},
    {Targets::all, kVariables, col(18), "END-IF"},
    {Targets::all, kVariables, col(16), "ELSE"},
    {Targets::all, kVariables, col(18), "SET QYZRTS-EXECUTE TO TRUE"},
    {Targets::all, kVariables, col(18), "SET QYZMAP-EDIT-DONE OF {map}"},
    {Targets::all, kVariables, col(20), "TO TRUE"},
    {Targets::all, kVariables, col(16), "END-IF"},
    {Targets::all, kNoVariables, col(16), "SET QYZRTS-EXECUTE TO TRUE"},
    {Targets::all, kNoVariables, col(16), "SET QYZMAP-EDIT-DONE OF {map}"},
    {Targets::all, kNoVariables, col(18), "TO TRUE"},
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
    if ((conditions & kSwitchable) != 0) {
        codeLine(module, __LINE__, col(12), "IF QYZSEGM-NONSEGMENT");
        commitWhenAsked(__LINE__, col(14));
        if (looping) {
            codeLine(module, __LINE__, col(12), "ELSE");
            commitRequest(__LINE__, col(14));
        }
        codeLine(module, __LINE__, col(12), "END-IF");
    } else if ((conditions & kSegmented) != 0) {
        if (looping) commitRequest(__LINE__, col(12));
    } else if ((conditions & kNonsegmented) != 0) {
        commitWhenAsked(__LINE__, col(12));
    }
}

void writeResendOfSavedMessage(std::uint32_t conditions, const AString& label) {
    if ((conditions & kNoMessageField) == 0) return;
    codeLine(module, __LINE__, col(14), "WHEN QYZRTS-IN-OUTPUT-MSG-SAVED");
    if (runTarget().monitor) {
        if ((conditions & kSwitchable) != 0) {
            codeLine(module, __LINE__, col(16), "IF QYZSEGM-SEGMENTED");
            restartLabelPush(__LINE__, col(18), label);
            codeLine(module, __LINE__, col(16), "END-IF");
        } else if ((conditions & kSegmented) != 0) {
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
        writeSaveAndEnd(module, __LINE__, map);
        return;
    }
    if ((conditions & kNoMessageField) != 0) writeKeepErrorMessage(module, __LINE__);
    codeLine(module, __LINE__, col(20), "PERFORM QYZREFRESH-STORAGE");
}

// What an edit error leaves for the next read, after the map was sent again.
void writeErrorSave(std::uint32_t conditions, const Gex_Map& map, const AString& label) {
    const bool noMessageField = (conditions & kNoMessageField) != 0;
    if ((conditions & kSwitchable) != 0) {
        if (noMessageField) {
            codeLine(module, __LINE__, col(20), "IF QYZSEGM-NONSEGMENT");
            {
                const IndentScope inner = IndentScope::relative(2);
                writeKeepErrorMessage(module, __LINE__);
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
    } else if ((conditions & kSegmented) != 0) {
        writeSegmentedErrorSave(conditions, map, label);
    } else if (noMessageField) {
        writeKeepErrorMessage(module, __LINE__);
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
    const bool segmentedForm = (conditions & kSegmentedForm) != 0;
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
    if ((conditions & kSwitchable) != 0) checkLabelName("QYZCONV-" + map.gexName() + "-LBL");

    writeRows(module, __LINE__, kFirstSend, fills, conditions);
    mapServicesRequest(module, __LINE__, map.genName(), col(12), TerminateTest{});
    writeRows(module, __LINE__, kJumpOverSegmentedForm, fills, conditions);
    if (monitor && segmentedForm) {
        writeRows(module, __LINE__, kRestartLabel, fills, conditions);
        writeRebuildUnlessHelp(module, __LINE__, map);
    }
    writeRows(module, __LINE__, kRefreshAfterSend, fills, conditions);
    writeRows(module, __LINE__, kSegmentedFormEnd, fills, conditions);

    const bool loop = (conditions & (kSwitchable | kNonsegmented)) != 0 || kLoopingTargets.hasRunTarget();
    std::optional<IndentScope> loopIndent;
    if (loop) {
        writeRows(module, __LINE__, kLoopHead, fills, conditions);
        loopIndent.emplace(IndentScope::relative(2));
    }
    writeCommitBeforeRead(conditions);
    writeMapRead(module, __LINE__, map);
    // The clear key of a segmented program on a transaction monitor ends the run.
    if (monitor && segmentedForm) writeClearKey(module, __LINE__);
    writeResendOfSavedMessage(conditions, label);
    writeHelpKeys(module, __LINE__);
    writeRows(module, __LINE__, kEdits, fills, conditions);
    if (map.hasVars) {
        mapServicesRequest(module, __LINE__, map.genName(), col(20), TerminateTest{.column = col(20)});
        writeErrorSave(conditions, map, label);
    }
    writeRows(module, __LINE__, kEditsEnd, fills, conditions);
    codeLine(module, __LINE__, col(12), "END-EVALUATE");
    if (loop) {
        loopIndent.reset();
        codeLine(module, __LINE__, col(12), "END-PERFORM");
    }
    writeRows(module, __LINE__, kConverseEnd, fills, conditions);
}
