// The converse of a terminal map on QDBVS: the send, the restart label and the end of the run,
// and at the label the rebuild after help or the edits of the input, whose error ends the run
// again with the same label.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "model/application.h"
#include "model/processes.h"
#include "tests/appmaps/conversed_map.h"

using namespace conversed_map;

namespace {
// The restart label n pushed, the storage saved and the run ended; the first line after [code].
Lines saveAndEnd(unsigned code, unsigned n, const std::string& goTo) {
    return {L(code, "SET QYZRTS-CONVERSE TO TRUE"), L(code, "PERFORM QYZINCR-TRACEBACK-PTR"),
            L(code, "MOVE " + std::to_string(n)), L(code + 2, "TO QYZTRACEBACK-ENTRY(QYZTRACEBACK-PTR)"),
            L(code, "PERFORM QYZSAVE-WS"), L(code, goTo)};
}

Lines qdbConverse(bool groupEdit, unsigned n) {
    return Lines{L(11, "MOVE QYZRTS-FORMAT-OUTPUT TO QYZMSR-FUNCTION-ID")} + mapRequest(11) +
           saveAndEnd(11, n, "GO TO QYZTERMINATE.") + Lines{L(7, "QYZLABEL-" + std::to_string(n) + ".")} +
           qdbRebuildAfterHelp() +
           Lines{L(13, "SET QYZRTS-CONTEXT-NOT-SAVED TO TRUE"), L(13, "MOVE QYZRTS-FORMAT-INPUT TO QYZMSR-FUNCTION-ID")} +
           mapRequest(13) + terminateTest(13) + Lines{""} + qdbEdits(groupEdit, saveAndEnd(17, n, "GO TO QYZTERMINATE"));
}

class QdbConverse : public ::testing::Test {
protected:
    Lines converse(const Definition& d, unsigned times = 1) {
        return run_.lines(members(d), [&](Task_GenAppl& task) {
            for (unsigned i = 0; i < times; ++i)
                task.genQdbConverse(mapOf(d), *Gex_Process::find("CONV1"), *task.pAppl);
            count_ = task.pAppl->tracebackEntryCount;
        }, options(d));
    }

    ApplWriterRun run_;
    std::uint32_t count_ = 0;
};
}  // namespace

TEST_F(QdbConverse, TheConverseEndsTheRunAndComesBackToOneRestartLabel) {
    for (const bool groupEdit : {false, true}) {
        SCOPED_TRACE(groupEdit ? "with an edit routine" : "without an edit routine");
        Definition d;
        d.target = "QDBVS";
        d.groupEdit = groupEdit;
        EXPECT_EQ(converse(d), qdbConverse(groupEdit, 1));
        EXPECT_EQ(count_, 1u);
    }
}

TEST_F(QdbConverse, TwoConversesTakeTheNextTwoLabels) {
    Definition d;
    d.target = "QDBVS";
    EXPECT_EQ(converse(d, 2), qdbConverse(false, 1) + qdbConverse(false, 2));
    EXPECT_EQ(count_, 2u);
}

TEST_F(QdbConverse, TheMessageFieldAndTheSegmentationPlayNoPart) {
    Definition d;
    d.target = "QDBVS";
    d.messageField = true;
    d.variables = false;
    d.execMode = 0;
    d.facts = [](Gex_Appl& appl) { appl.usesQYZSEGM = true; };
    EXPECT_EQ(converse(d), qdbConverse(false, 1));
}

TEST_F(QdbConverse, TheProgramsConversesPushTheirOwnLabelTwiceEach) {
    Definition d;
    d.target = "QDBVS";
    d.converses = 2;
    const Lines program = run_.programLines(members(d), options(d));
    // The numbers each converse pushes after its send and after an edit error, in program order.
    std::vector<std::string> afterSend, afterError, labels;
    // A pushed label number stands alone after MOVE, and a label is its number and a period; the
    // main-line's MOVE lines that continue with TO on the next line move names.
    const auto take = [](const std::string& line, const std::string& prefix, std::vector<std::string>& into) {
        if (line.rfind(prefix, 0) != 0 || line.find(" TO ") != std::string::npos) return;
        const std::string rest = line.substr(prefix.size());
        const std::string number = rest.substr(0, rest.find('.'));
        if (!number.empty() && std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
            into.push_back(rest);
    };
    for (const std::string& line : program) {
        take(line, L(11, "MOVE "), afterSend);
        take(line, L(17, "MOVE "), afterError);
        take(line, L(7, "QYZLABEL-"), labels);
    }
    ASSERT_EQ(afterSend.size(), 2u);
    EXPECT_EQ(afterError, afterSend);
    EXPECT_NE(afterSend[0], afterSend[1]);
    for (const std::string& n : afterSend)
        EXPECT_NE(std::find(labels.begin(), labels.end(), n + "."), labels.end()) << n;
}

TEST_F(QdbConverse, TheConverseIsCobolThatCompiles) {
    for (const bool groupEdit : {false, true}) {
        SCOPED_TRACE(groupEdit ? "with an edit routine" : "without an edit routine");
        Definition d;
        d.target = "QDBVS";
        d.groupEdit = groupEdit;
        EXPECT_EQ(cobolDiagnosticsOf(converse(d)), "");
    }
}

TEST_F(QdbConverse, TheRestartLabelTakesTheNextNumberOfTheProgramsTraceback) {
    Definition d;
    d.target = "QDBVS";
    const Lines lines = run_.lines(members(d), [&](Task_GenAppl& task) {
        task.pAppl->tracebackEntryCount = 7;
        task.genQdbConverse(mapOf(d), *Gex_Process::find("CONV1"), *task.pAppl);
        count_ = task.pAppl->tracebackEntryCount;
    }, options(d));
    EXPECT_EQ(lines, qdbConverse(false, 8));
    EXPECT_EQ(count_, 8u);
}
