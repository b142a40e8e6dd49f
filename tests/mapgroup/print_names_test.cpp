// The names the print services and the per-map sections use, against what declares them: the
// writers of the mapping program this test runs (control data, print-destination control blocks
// and linkage, layout records, internal maps, row control, termination, message section, the
// procedure's sections), the run-time copybooks, and the parts of the program it does not write,
// whose names are listed below by the part that declares them (the whole-program check of the
// mapping programs reads those parts too). A name outside all of these is a fault of the
// sections: a misspelling, or a name nobody declares.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/target_set.h"
#include "tests/mapgroup/map_group_writer_run.h"
#include "tests/support/program_check.h"

using namespace map_group_run;

namespace {
// Declared by parts of the program that this test does not write.
const std::set<std::string> kLaterWriters = {
    // The program's termination switch, which the built termination section uses too.
    "QYZMSP-IN-TERMINATE", "QYZMSP-NOT-IN-TERMINATE",
    // The map profiles.
    "QYZMPC-PM",
    // The print file's record in the file section.
    "QYZBUF-QYZPRINT", "QYZBUF-QYZPRINT-LINE",
    // The alternate PCB mask of the message-queue form's procedure division.
    "QYZPCB-TP-ALT",
    // The print working storage.
    "QYZLINECNT-INITIAL-SIZE",
    "QYZCLEANUP-NOT-SCHEDULED", "QYZCLEANUP-SCHEDULED", "QYZCLEAR-BEEN-MOD", "QYZCLEAR-MODIFIED",
    "QYZCLEAR-REQUEST-ADJUNCTS", "QYZCURRENT-DEST", "QYZFLOAT-AREA-REMAINING", "QYZHELD-BUFFER-LL",
    "QYZHELD-BUFFER-MASK", "QYZHELD-OUTLINE-DATA", "QYZHELD-OUTLINE-LL", "QYZHELD-OUTLINE-NO",
    "QYZHELD-OUTLINE-YES", "QYZLAST-MAP-WAS-FIXED", "QYZLAST-MAP-WAS-NOT-FIXED", "QYZLINE-COUNT", "QYZLINE-PTR",
    "QYZLINE-PTR-NUM", "QYZLSQF-OPEN-OUTA", "QYZPRINT-ADVANCE-COUNT", "QYZPRINT-ASAONLY-LINE", "QYZPRINT-INDEX",
    "QYZPRINT-OR-LENGTH", "QYZPRINT-SKIP-COUNT", "QYZPRINT-SKIP-INDEX", "QYZPRINT-SKIP-LINE-ASA",
    "QYZPRINT-SKIP-LINE-DATA", "QYZPRINT-SKIP-LINE-WITH-LL", "QYZPRINT-WORK-IDX", "QYZPRINT-WORK-IDX2",
    "QYZPRINT-WORK-IDX3", "QYZPRINT-WORK-PTR", "QYZPRINT-WORK-SI", "QYZPRINT-WORK-SO", "QYZSAVE-BUFFER-ASA",
    "QYZWRIT-BUFFER-ASA", "QYZWRIT-BUFFER-DATA", "QYZWRIT-BUFFER-DATA-1", "QYZWRIT-BUFFER-MASK",
};

struct Case {
    std::string target;
    std::string control;
    Enum_MspKind kind;
};

std::vector<std::string> unexplained(const Case& c) {
    ApplWriterRun run;
    ApplRunOptions options = on(c.target);
    options.controlFields = c.control;
    const std::string mixed = R"(, "mixed": true)";
    const std::string maps =
        printMap("PM", variableField("P", 1, 2, 5) + ", " + variableField("LONG", 3, 70, 20) + ", " +
                           variableField("M1", 5, 5, 6, mixed) + ", " + variableField("QYZMSG", 24, 1, 79));
    const bool lineCountTable = c.kind == MspMessageQueue || c.control.find("genMspLsqf") != std::string::npos;
    const Lines lines = map_group_run::lines(
        run, members(maps),
        [&](Task_GenMapGroup& task) {
            task.genMspMapGroupControl();
            if (c.target == "RXMDS")
                task.genMspFileControlBlocksRxm();
            else
                task.genMspFileControlBlocks();
            task.genMspDefaultData();
            task.genMspPrintMapLines();
            if (task.mspKind() != MspMessageQueue && !Targets::rxmds.hasRunTarget()) task.genMspPrintLinkage();
            task.genMspMapDefinitions();
            if (task.mspKind() == MspMessageQueue) task.genMspPrintMapIoAreas();
            task.genMspMapLogic();
            task.genMspPrintLogic();
            task.genMspRowControl();
            task.genMspTermination();
            task.genMspLineCountData();
            if (lineCountTable) task.genMspPrintDestination();
            if (task.mspKind() == MspMessageQueue) {
                task.genMspBypassData();
                task.genMspQueuePrintLogic();
            }
            task.genMspCloseAllPrintMaps();
        },
        options, {"PAYGRP", c.kind});
    std::vector<std::string> names;
    for (const std::string& name : undeclaredNames(lines))
        if (!isRunTimeName(name)) names.push_back(name);
    return names;
}
}  // namespace

TEST(PrintNames, EveryNameTheSectionsUseHasItsDeclaringWriter) {
    const Case cases[] = {
        {"HXATXMR", R"(, "genMspSeq": 1, "genMspLsqf": 1)", MspGeneral},
        {"DKWTXMR", R"(, "cobolVendor": "MF")", MspGeneral},
        {"DKWTXMR", R"(, "cobolVendor": "MF", "genMspSeq": 1)", MspGeneral},
        {"RXMDS", R"(, "genMspSeq": 1)", MspGeneral},
        {"HXBBATCH", R"(, "genMspSeq": 1, "files": [{"name": "QYZPRINT", "fileType": "BSEQ"}])", MspBatchFile},
        {"HXABATCH", "", MspMessageQueue},
    };
    std::set<std::string> used;
    for (const Case& c : cases) {
        for (const std::string& name : unexplained(c)) {
            EXPECT_TRUE(kLaterWriters.count(name) != 0) << c.target << ": " << name;
            used.insert(name);
        }
    }
    // Every listed name is still used: the list shrinks as the writers land.
    for (const std::string& name : kLaterWriters) EXPECT_TRUE(used.count(name) != 0) << name;
}
