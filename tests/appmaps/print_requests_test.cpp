// The print, display and close requests of maps: a terminal map displayed through the run-time
// services or closed, a print map handed to the mapping services program with the destination of
// each kind of the print file QYZPRINT, the call form of RXMDS, and a print map without a print
// file.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "model/maps.h"
#include "model/processes.h"
#include "tests/appmaps/conversed_map.h"

using conversed_map::L;
using conversed_map::mapRequest;
using conversed_map::terminateTest;

namespace {
// The application PAYROLL with the terminal map MAPA and the print map PRTMAP of the group
// PAYGRP; the process REQ asks for `option` on `map`. The PSB's second PCB is an LSQF PCB.
struct Request {
    std::string target = "HXABATCH";
    std::string option = "DISPLAY";
    std::string map = "PRTMAP";
    // The print file's kind and the PCB its entry names; no print file when the kind is empty.
    std::string printKind = "BSEQ";
    unsigned printPcb = 2;
};

std::string membersOf(const Request& r) {
    return R"([{"map": {"name": "MAPA", "group": "PAYGRP", "headerByte": 1, "rows": 24, "cols": 80, "startRow": 1,
        "startCol": 1, "devices": ["6812-2"], "fields": []}},
      {"map": {"name": "PRTMAP", "group": "PAYGRP", "headerByte": 1, "rows": 60, "cols": 132, "startRow": 1,
        "startCol": 1, "devices": ["PRINTER"], "fields": []}},
      {"mapGroup": {"name": "PAYGRP", "areas": [{"rows": 24, "cols": 80, "startRow": 1, "startCol": 1,
        "device": "6812-2"}, {"rows": 60, "cols": 132, "startRow": 1, "startCol": 1, "device": "PRINTER"}]}},
      {"psb": {"name": "APSB", "entries": [{"pcbType": "TP"}, {"pcbType": "LSQF", "dbName": "LSQF0001"}]}},
      {"process": {"name": "REQ", "procOption": ")" +
           r.option + R"(", "procObjectName": ")" + r.map + R"(", "text": "", "statements": []}},
      {"application": {"name": "PAYROLL", "appType": "MAIN", "psbName": "APSB", "mapGroupName": "PAYGRP",
        "mainProcesses": [{"name": "REQ"}]}}])";
}

ApplRunOptions optionsOf(const Request& r) {
    ApplRunOptions options;
    options.target = r.target;
    options.commentLevel = "MINIMUM";
    if (!r.printKind.empty())
        options.controlFields = R"(, "files": [{"name": "QYZPRINT", "fileType": ")" + r.printKind +
                                R"(", "pcbNumber": )" + std::to_string(r.printPcb) + "}]";
    return options;
}

const ApplWriterRun::Writer kRequest = [](Task_GenAppl& task) {
    const Gex_Process& process = *Gex_Process::find("REQ");
    task.genPrintMapRequest(*process.map, process);
};

// The fold of the destination name, the call of the mapping services program off RXMDS and its
// terminate test.
const Lines kFold = {L(11, "MOVE QYZRTS-FOLD-STRING TO QYZRTS-FLD-SVCS-NUM"),
                     L(11, "SET QYZRTS-FLD-TYPE-SCHA TO TRUE"),
                     L(11, "MOVE 65 TO QYZRTS-FLD-BYTES"),
                     L(11, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
                     L(33, "QYZRTS-FLD-REQUEST-BLOCK"),
                     L(33, "QYZMSR-QYZDESTP-NAME"),
                     L(11, "END-CALL")};
const Lines kMappingCall = Lines{L(11, "CALL QYZAPP-MSP-PROGRAM USING QYZMSR-REQUEST-BLOCK"), L(37, "QYZMP-PRTMAP")} +
                           terminateTest(11);
const Lines kResets = {L(11, "SET QYZMNO-NO-ERROR TO TRUE"), L(11, "SET QYZMSG-SPACES   TO TRUE")};
const Lines kEnd = {L(11, "CONTINUE.")};
const Lines kPrintFlags = {L(11, "SET QYZRTS-DISPLAY TO TRUE"), L(11, "SET QYZMSR-FORMAT-PRINT TO TRUE")};

// A destination without a PCB: the flag of the kind, no PCB, no name of its own.
Lines plainDestination(const std::string& flag) {
    return {L(11, "SET " + flag + " TO TRUE"), L(11, "SET QYZMSR-DEST-PCB TO NULL"),
            L(11, "MOVE SPACES TO QYZMSR-DEST-NAME"), L(11, "MOVE QYZDESTP TO QYZMSR-QYZDESTP-NAME")};
}
}  // namespace

TEST(PrintRequests, ATerminalMapIsDisplayedThroughTheServicesOrClosed) {
    struct Case {
        const char* option;
        Lines want;
    };
    // No print file: a terminal map looks none up.
    const Case cases[] = {
        {"DISPLAY", Lines{L(11, "SET QYZRTS-DISPLAY TO TRUE"), L(11, "MOVE QYZRTS-FORMAT-OUTPUT TO QYZMSR-FUNCTION-ID")} +
                        mapRequest(11) + terminateTest(11) + kResets + kEnd},
        {"CLOSE", {L(11, "SET QYZMSR-CLOSE-MAP TO TRUE"), L(11, "CONTINUE.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        const Request r{.target = "HXATXMR", .option = c.option, .map = "MAPA", .printKind = ""};
        ApplWriterRun run;
        EXPECT_EQ(run.lines(membersOf(r), kRequest, optionsOf(r)), c.want);
    }
}

TEST(PrintRequests, APrintMapGoesToTheDestinationOfThePrintFilesKind) {
    struct Case {
        const char* kind;
        Lines destination;
        bool fold;
    };
    const Case cases[] = {
        {"BSEQ", plainDestination("QYZMSR-USE-SEQ-FILE"), true},
        {"KIDX-DYNAMIC", plainDestination("QYZMSR-USE-SEQ-FILE"), true},
        {"TDQUEUE", plainDestination("QYZMSR-USE-TD-QUEUE"), true},
        {"SPOOL", plainDestination("QYZMSR-USE-SPQ-SPOOL"), true},
        {"SERIAL-RTS", plainDestination("QYZMSR-USE-DYNAMIC-SEQ"), true},
        // The LSQF file's PCB is the PSB's second; a message queue names its PCB itself (the
        // PSB's first, a TP PCB) and the destination by QYZDESTP, without a fold.
        {"LSQF",
         {L(11, "SET QYZMSR-USE-LSQF-FILE TO TRUE"), L(11, "SET QYZMSR-DEST-PCB TO ADDRESS OF QYZPCB-2"),
          L(11, "MOVE 2 TO QYZMSR-DEST-PCB-NUM"), L(11, "MOVE SPACES TO QYZMSR-DEST-NAME"),
          L(11, "MOVE QYZDESTP TO QYZMSR-QYZDESTP-NAME")},
         true},
        {"MSGQ-SINGLE",
         {L(11, "SET QYZMSR-USE-MSG-QUEUE TO TRUE"), L(11, "SET QYZMSR-DEST-PCB TO ADDRESS OF QYZPCB-1"),
          L(11, "MOVE 1 TO QYZMSR-DEST-PCB-NUM"), L(11, "MOVE QYZDESTP TO QYZMSR-DEST-NAME"),
          L(11, "MOVE QYZDESTP TO QYZMSR-QYZDESTP-NAME")},
         false},
        // These kinds name no destination, but the name is folded all the same.
        {"MSGQ-MULTI", {}, true},
        {"TSAUX", {}, true},
        {"TSMAIN", {}, true},
        {"KIDX-RTS", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const bool queue = std::string(c.kind).rfind("MSGQ", 0) == 0;
        const Request r{.printKind = c.kind, .printPcb = queue ? 1u : 2u};
        ApplWriterRun run;
        const Lines want = kPrintFlags + c.destination + (c.fold ? kFold : Lines{}) + kMappingCall + kResets + kEnd;
        EXPECT_EQ(run.lines(membersOf(r), kRequest, optionsOf(r)), want);
    }
}

TEST(PrintRequests, TheOptionChoosesTheRequestAndTheResets) {
    struct Case {
        const char* option;
        Lines want;
    };
    const Lines destination = plainDestination("QYZMSR-USE-SEQ-FILE");
    const Case cases[] = {
        // Closing prints nothing: no display flag, no QYZMNO or QYZMSG reset.
        {"CLOSE", Lines{L(11, "SET QYZMSR-CLOSE-MAP TO TRUE")} + destination + kFold + kMappingCall + kEnd},
        {"CONVERSE", kPrintFlags + destination + kFold + kMappingCall + kResets + kEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        const Request r{.option = c.option};
        ApplWriterRun run;
        EXPECT_EQ(run.lines(membersOf(r), kRequest, optionsOf(r)), c.want);
    }
}

// On RXMDS the mapping services program takes the run-time control block before the request.
TEST(PrintRequests, OnRxmdsTheMappingServicesGetTheControlBlockFirst) {
    const Request r{.target = "RXMDS", .option = "CLOSE"};
    ApplWriterRun run;
    const Lines want = Lines{L(11, "SET QYZMSR-CLOSE-MAP TO TRUE")} + plainDestination("QYZMSR-USE-SEQ-FILE") +
                       Lines{L(11, "MOVE QYZRTS-FOLD-STRING TO QYZRTS-FLD-SVCS-NUM"),
                             L(11, "SET QYZRTS-FLD-TYPE-SCHA TO TRUE"), L(11, "MOVE 65 TO QYZRTS-FLD-BYTES"),
                             L(11, "CALL \"JXVRSVCS\" USING QYZRTS-CONTROL-BLOCK"), L(33, "QYZRTS-FLD-REQUEST-BLOCK"),
                             L(33, "QYZMSR-QYZDESTP-NAME"), L(11, "END-CALL"),
                             L(11, "CALL QYZAPP-MSP-PROGRAM USING QYZRTS-CONTROL-BLOCK"), L(37, "QYZMSR-REQUEST-BLOCK"),
                             L(37, "QYZMP-PRTMAP")} +
                       terminateTest(11) + kEnd;
    EXPECT_EQ(run.lines(membersOf(r), kRequest, optionsOf(r)), want);
}

// What the run cannot print through is named before any destination line. The process asks for
// no request of its own, so that the program's section of it leaves the print file alone and the
// writer's first line would be a destination line.
TEST(PrintRequests, AMissingPrintFileOrPcbEndsTheRunWithMessage62) {
    struct Case {
        const char* label;
        Request request;
        std::string text;
    };
    const Case cases[] = {
        {"no print file", Request{.option = "EXECUTE", .printKind = ""}, "No QYZPRINT file structure found"},
        {"an LSQF print file whose PCB the PSB lacks", Request{.option = "EXECUTE", .printKind = "LSQF", .printPcb = 5},
         "The print file QYZPRINT has no PCB 5 in the application's PSB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ApplWriterRun run;
        const std::string messages = run.severeMessages(membersOf(c.request), kRequest, optionsOf(c.request));
        EXPECT_NE(messages.find("ZQN0062S"), std::string::npos) << messages;
        EXPECT_NE(messages.find("ZQNMPDSP"), std::string::npos) << messages;
        EXPECT_NE(messages.find(c.text), std::string::npos) << messages;
        EXPECT_EQ(run.writtenLines(), Lines{});
    }
}
