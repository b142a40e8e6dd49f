// The names the print services and the per-map sections use, against what declares them: the
// mapping program's writers that exist (control data, layout records, internal maps, row
// control, termination, message section), the run-time copybooks, and the writers still to
// come, whose names are listed below by the part of the program that will declare them. A name
// outside all of these is a fault of the sections: a misspelling, or a name nobody declares.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/mapgroup/map_group_writer_run.h"
#include "tests/support/program_check.h"

using namespace map_group_run;

namespace {
// Declared by writers not generated yet.
const std::set<std::string> kLaterWriters = {
    // The program's termination switch, which the built termination section uses too.
    "QYZMSP-IN-TERMINATE", "QYZMSP-NOT-IN-TERMINATE",
    // The map profiles.
    "QYZMPC-PM",
    // The print file's record in the file section.
    "QYZBUF-QYZPRINT", "QYZBUF-QYZPRINT-LINE",
    // The print-destination control blocks, in working storage and in the linkage section.
    "QYZFILE-LAST-LINE-PRINTED", "QYZFILE-QYZPRINT-CLOSED", "QYZFILE-QYZPRINT-COMMON", "QYZFILE-QYZPRINT-CONTROL",
    "QYZFILE-QYZPRINT-FIB-PTR", "QYZFILE-QYZPRINT-LL", "QYZFILE-QYZPRINT-NAME", "QYZFILE-QYZPRINT-OPEN",
    "QYZFILE-QYZPRINT-OPEN-ID", "QYZFILE-QYZPRINT-QYZDEST", "QYZFILE-QYZPRINT-RC", "QYZFILE-QYZPRINT-REQUEST",
    "QYZFILE-QYZPRINT-SOFT-OPEN", "QYZFILEI-QYZPRINT-CLOSED", "QYZFILEI-QYZPRINT-CONTROL", "QYZFILEI-QYZPRINT-OPEN",
    "QYZFILEI-QYZPRINT-OPEN-ID", "QYZFILEI-QYZPRINT-XCB-PTR", "QYZFILEX-LAST-LINE-PRINTED",
    "QYZFILEX-QYZPRINT-CLOSED", "QYZFILEX-QYZPRINT-COMMON", "QYZFILEX-QYZPRINT-CONTROL", "QYZFILEX-QYZPRINT-LL",
    "QYZFILEX-QYZPRINT-NAME", "QYZFILEX-QYZPRINT-OPEN-ID", "QYZFILEX-QYZPRINT-QYZDEST", "QYZFILEX-QYZPRINT-RC",
    "QYZFILEX-QYZPRINT-REQUEST", "QYZFILEX-QYZPRINT-USE-COUNT", "QYZLSQF-QYZPRINT-ATTRIBUTES",
    "QYZLSQF-QYZPRINT-CLOSED", "QYZLSQF-QYZPRINT-COMMON", "QYZLSQF-QYZPRINT-CONTROL", "QYZLSQF-QYZPRINT-EXTEND",
    "QYZLSQF-QYZPRINT-NAME", "QYZLSQF-QYZPRINT-OPEN-ID", "QYZLSQF-QYZPRINT-PCB-NUM", "QYZLSQFX-QYZPRINT-ATTRIBUTES",
    "QYZLSQFX-QYZPRINT-CLOSED", "QYZLSQFX-QYZPRINT-COMMON", "QYZLSQFX-QYZPRINT-CONTROL", "QYZLSQFX-QYZPRINT-NAME",
    "QYZLSQFX-QYZPRINT-OPEN-ID", "QYZLSQFX-QYZPRINT-REQUEST", "QYZLSQFX-QYZPRINT-USE-COUNT",
    "QYZSEQRS-QYZPRINT-CLOSED", "QYZSEQRS-QYZPRINT-CONTROL", "QYZSEQRS-QYZPRINT-FIB-PTR",
    "QYZSEQRS-QYZPRINT-OPEN-ID", "QYZSEQRS-QYZPRINT-OUTPUT", "QYZSEQRS-QYZPRINT-QYZDEST",
    "QYZSEQRS-QYZPRINT-SOFT-OPEN", "QYZSEQRSI-QYZPRINT-CONTROL", "QYZSEQRSI-QYZPRINT-XCB-PTR",
    "QYZSEQRSX-LAST-LINE-PRINTED", "QYZSEQRSX-QYZPRINT-CLOSED", "QYZSEQRSX-QYZPRINT-CONTROL",
    "QYZSEQRSX-QYZPRINT-LL", "QYZSEQRSX-QYZPRINT-OPEN", "QYZSEQRSX-QYZPRINT-OPEN-ID", "QYZSEQRSX-QYZPRINT-QYZDEST",
    "QYZSEQRSX-QYZPRINT-REQ-CLOSE", "QYZSEQRSX-QYZPRINT-REQ-OPEN", "QYZSEQRSX-QYZPRINT-USE-COUNT",
    "QYZSPOOL-QYZPRINT-CLOSED", "QYZSPOOL-QYZPRINT-CONTROL", "QYZSPOOL-QYZPRINT-FIB-PTR",
    "QYZSPOOL-QYZPRINT-OPEN-ID", "QYZSPOOL-QYZPRINT-OPEN-STATUS", "QYZSPOOL-QYZPRINT-QYZDEST",
    "QYZSPOOL-QYZPRINT-SOFT-OPEN", "QYZSPOOLI-QYZPRINT-CLOSED", "QYZSPOOLI-QYZPRINT-CONTROL",
    "QYZSPOOLI-QYZPRINT-OPEN-ID", "QYZSPOOLI-QYZPRINT-OPEN-STATUS", "QYZSPOOLI-QYZPRINT-XCB-PTR",
    "QYZSPOOLX-LAST-LINE-PRINTED", "QYZSPOOLX-QYZPRINT-CLOSED", "QYZSPOOLX-QYZPRINT-CONTROL",
    "QYZSPOOLX-QYZPRINT-LL", "QYZSPOOLX-QYZPRINT-OPEN-ID", "QYZSPOOLX-QYZPRINT-QYZDEST",
    "QYZSPOOLX-QYZPRINT-USE-COUNT", "QYZSTA-QYZPRINT-RC", "QYZTSQ-QYZPRINT-CLOSED", "QYZTSQ-QYZPRINT-CONTROL",
    "QYZTSQ-QYZPRINT-FIB-PTR", "QYZTSQ-QYZPRINT-OPEN", "QYZTSQ-QYZPRINT-OPEN-ID", "QYZTSQ-QYZPRINT-QYZDEST",
    "QYZTSQ-QYZPRINT-SOFT-OPEN", "QYZTSQI-QYZPRINT-CLOSED", "QYZTSQI-QYZPRINT-CONTROL", "QYZTSQI-QYZPRINT-OPEN",
    "QYZTSQI-QYZPRINT-OPEN-ID", "QYZTSQI-QYZPRINT-XCB-PTR", "QYZTSQX-LAST-LINE-PRINTED", "QYZTSQX-QYZPRINT-CLOSED",
    "QYZTSQX-QYZPRINT-CONTROL", "QYZTSQX-QYZPRINT-LL", "QYZTSQX-QYZPRINT-OPEN", "QYZTSQX-QYZPRINT-OPEN-ID",
    "QYZTSQX-QYZPRINT-QYZDEST", "QYZTSQX-QYZPRINT-REQ-CLOSE", "QYZTSQX-QYZPRINT-USE-COUNT",
    // The line buffer, the page position and the line-count table with its sections.
    "QYZFREE-LINECNT", "QYZLINE-BUFFER", "QYZLINE-BUFFER-ASA", "QYZLINE-BUFFER-DATA", "QYZLINE-BUFFER-INCR",
    "QYZLINE-BUFFER-LL", "QYZLINE-BUFFER-MASK", "QYZLINE-BUFFER-WITH-ASA", "QYZLINE-BUFFER-WITH-LL",
    "QYZLINE-OUTLINE-DATA", "QYZLINE-OUTLINE-LL", "QYZLINE-OUTLINE-YES", "QYZLINECNT-CLOSED", "QYZLINECNT-HANDLE",
    "QYZLINECNT-TABLE", "QYZPCB-LSQF", "QYZPRINT-LAST-LINE-PRINTED", "QYZPRINT-TOP-OF-PAGE", "QYZSET-LINECNT-DEST",
    // The sections that close all print maps and print to the message queue.
    "QYZCLOSE-ALL-PRT-MAPS", "QYZCLOSE-MSGQ-QYZPRINT", "QYZPRINT-ONLINE",
    // The print working storage.
    "QYZCLEANUP-NOT-SCHEDULED", "QYZCLEANUP-SCHEDULED", "QYZCLEAR-BEEN-MOD", "QYZCLEAR-MODIFIED",
    "QYZCLEAR-REQUEST-ADJUNCTS", "QYZCURRENT-DEST", "QYZFLOAT-AREA-REMAINING", "QYZHELD-BUFFER-LL",
    "QYZHELD-BUFFER-MASK", "QYZHELD-OUTLINE-DATA", "QYZHELD-OUTLINE-LL", "QYZHELD-OUTLINE-NO",
    "QYZHELD-OUTLINE-YES", "QYZLAST-MAP-WAS-FIXED", "QYZLAST-MAP-WAS-NOT-FIXED", "QYZLINE-COUNT", "QYZLINE-PTR",
    "QYZLINE-PTR-NUM", "QYZLSQF-OPEN-OUTA", "QYZPRINT-ADVANCE-COUNT", "QYZPRINT-ASAONLY-LINE", "QYZPRINT-DEV-FULL",
    "QYZPRINT-INDEX", "QYZPRINT-OR-LENGTH", "QYZPRINT-SKIP-COUNT", "QYZPRINT-SKIP-INDEX", "QYZPRINT-SKIP-LINE-ASA",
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
    const Lines lines = map_group_run::lines(
        run, members(maps),
        [](Task_GenMapGroup& task) {
            task.genMspMapGroupControl();
            task.genMspDefaultData();
            task.genMspPrintMapLines();
            task.genMspMapDefinitions();
            if (task.mspKind == MspMessageQueue) task.genMspPrintMapIoAreas();
            task.genMspMapLogic();
            task.genMspPrintLogic();
            task.genMspRowControl();
            task.genMspTermination();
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
