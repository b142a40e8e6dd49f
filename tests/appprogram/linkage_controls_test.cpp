// The control items of the linkage section: the lines of each area and copybook, and which of
// them a program gets by target, program kind and analysis facts.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/application.h"
#include "tests/appprogram/appl_writer_run.h"
#include "tests/support/code_columns.h"

namespace {
// A map group of one terminal map, for a program with map I/O.
const char* const kMapGroup = R"(
  {"map": {"name": "MAPA", "group": "PAYGRP", "headerByte": 1, "rows": 24, "cols": 80, "startRow": 1, "startCol": 1,
           "devices": ["6812-2"], "fields": []}},
  {"mapGroup": {"name": "PAYGRP", "areas": [{"rows": 24, "cols": 80, "startRow": 1, "startCol": 1, "device": "6812-2"}]}},)";

// PAYROLL with its main process; on the hierarchical manager's targets with the PSB they need.
std::string members(const std::string& target, const std::string& appType, bool mapGroup = false) {
    // The two hierarchical targets get the PAYPSB member and, in the application, the psbName that
    // refers to it. Both depend on this one flag, so a program cannot name a PSB that the list
    // lacks.
    const bool qdb = target == "QDBVS" || target == "QDBBMP";
    // The optional members come first, and their texts end in a comma of their own, so the JSON
    // array stays well formed with the PSB, the map group, both or neither. The map group likewise
    // needs its two halves: the member here and mapGroupName in the application.
    return std::string("[") + (qdb ? R"({"psb": {"name": "PAYPSB", "entries": [{"pcbType": "TP"}, {"pcbType": "TP"}]}},)" : "") +
           (mapGroup ? kMapGroup : "") + R"(
  {"process": {"name": "PAYPROC", "procOption": "EXECUTE", "text": "", "statements": []}},
  {"application": {"name": "PAYROLL", "appType": ")" +
           appType + R"(", "mainProcesses": [{"name": "PAYPROC"}])" + (qdb ? R"(, "psbName": "PAYPSB")" : "") +
           (mapGroup ? R"(, "mapGroupName": "PAYGRP")" : "") + "}}]";
}

using Facts = std::function<void(Gex_Appl&)>;
using Writer = std::function<void(Task_GenAppl&)>;

// It starts with a comma because it continues the fields of a JSON object. It is passed as
// controlFields and has an effect in these tests together with scansIOPCB.
const std::string kScansWithRecovery = R"(, "useQdbRecovery": 1)";

// There are two ways to look at the output. written() runs one writer by itself, for comparing its
// lines exactly; linkage() generates the whole program and cuts out the linkage section, for
// checking which writers the program reaches and in what order.
class LinkageControls : public ::testing::Test {
protected:
    // There is no parameter for analysis facts here: a test that needs one sets it on t.pAppl
    // inside the writer, before it calls the generating method. The members are built without the
    // map group.
    Lines written(const Writer& writer, const std::string& target = "HXABATCH", const std::string& appType = "MAIN",
                  const std::string& controlFields = std::string()) {
        ApplRunOptions options;
        options.target = target;
        options.controlFields = controlFields;
        return run_.lines(members(target, appType), writer, options);
    }

    // The linkage section of the program PAYROLL: from its header to the procedure division.
    Lines linkage(const std::string& target, const std::string& appType, const Facts& facts = nullptr,
                  const std::string& controlFields = std::string(), bool mapGroup = false) {
        ApplRunOptions options;
        options.target = target;
        options.controlFields = controlFields;
        options.facts = facts;
        const Lines lines = run_.programLines(members(target, appType, mapGroup), options);
        // If the header is missing, start is the end of the lines, the search for the end of the
        // section stops there too, and the result is empty. A test that looks for absent text
        // should therefore first assert that there are lines.
        const auto start = std::find(lines.begin(), lines.end(), at(8, "LINKAGE SECTION."));
        // Whichever marker comes first ends the section, and that line is left out. PROCEDURE
        // DIVISION is matched anywhere in a line, so text after it does not matter, while the main
        // process header must match the whole line. With neither marker the result runs to the
        // last line of the program.
        const auto end = std::find_if(start, lines.end(), [](const std::string& line) {
            return line.find("PROCEDURE DIVISION") != std::string::npos || line == at(8, "QYZMAIN-PROCESS SECTION.");
        });
        return Lines(start, end);
    }

    // GoogleTest builds a new fixture for each test, so tests do not share this run. The loops
    // inside one test do use it again for every case.
    ApplWriterRun run_;
};

// The block must appear as adjacent lines in the same order, each equal in full including its
// leading blanks. One extra line in the middle makes it fail, which is what lets the tests check
// order with it.
bool contains(const Lines& lines, const Lines& block) {
    return std::search(lines.begin(), lines.end(), block.begin(), block.end()) != lines.end();
}
// A part of one line is enough, so a COPY can be looked for without its closing period or its
// REPLACING phrase, and a prefix such as COPY UXR stands for a whole family of copybooks.
bool mentions(const Lines& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// Both redefinitions fill the 32763 bytes of the area exactly: 1 + 8 + 1 + 32753 for the mapped
// view, and 8190 pointers of 4 bytes (32760) plus 3 reserved bytes for the pointer view. A change
// to one length has to be balanced in the others.
Lines commArea() {
    return Lines{at(8, "01  KQFCOMMAREA.")} + pic(12, "05  QYZCOMMAREA" + gap(13), "PIC X(32763).") +
           Lines{at(12, "05  QYZCOMMAREA-MAPPED REDEFINES QYZCOMMAREA.")} +
           pic(14, "10  QYZCOMMAREA-SSM-STATUS ", "PIC X.") + pic(14, "10  QYZCOMMAREA-MAP-NAME   ", "PIC X(8).") +
           pic(14, "10  QYZCOMMAREA-RESERVED-0 ", "PIC X.") + pic(14, "10  QYZCOMMAREA-USER-AREA  ", "PIC X(32753).") +
           Lines{at(12, "05  QYZCOMMAREA-POINTERS REDEFINES QYZCOMMAREA."), at(14, "10  QYZCOMMAREA-PTR USAGE IS POINTER"),
                 at(36, "OCCURS 8190 TIMES.")} +
           pic(14, "10  QYZCOMMAREA-PTR-RSVD   ", "PIC X(3).");
}

// The return code has two views of equal size: S9(4) COMP-3 packs four digits and a sign into 3
// bytes, and the redefinition is a 1-byte filler followed by a 2-byte binary number.
Lines remoteReturn() {
    return {at(8, "01  QYZCOMMAREA-REMOTE-RETURN."),
            at(12, "10  QYZCOMMAREA-REMOTE-RETURN-FORM" + gap(4) + "PIC S9(1) COMP-3."),
            at(14, "88  QYZCOMMAREA-REMOTE-FORM" + gap(9) + "VALUE 1."),
            at(12, "10  QYZCOMMAREA-REMOTE-RETURN-CODE" + gap(4) + "PIC S9(4) COMP-3."),
            at(12, "10  QYZCOMMAREA-REMOTE-RETURN-DECI" + gap(4) + "REDEFINES"),
            at(16, "QYZCOMMAREA-REMOTE-RETURN-CODE."),
            at(14, "15 FILLER" + gap(27) + "PIC X."),
            at(14, "15 QYZCOMMAREA-REMOTE-RETURN-DEC" + gap(4) + "PIC S9(4) COMP."),
            at(12, "10  QYZCOMMAREA-REMOTE-RETURN-DATE" + gap(4) + "PIC S9(6) COMP-3."),
            at(12, "10  QYZCOMMAREA-REMOTE-RETURN-TIME" + gap(4) + "PIC S9(6) COMP-3.")};
}

// The COPY statement runs over three lines, so there is no period until the last one. The phrase
// carries its own leading blank and, where the target needs it, a first replacement pair; the
// SYNCHRONIZED pair follows in either case.
Lines runTimeCopy(const std::string& phrase) {
    return {"", "      * Run-time services control block", at(12, "COPY UXRRHRTS"), at(17, phrase),
            at(17, "==SYNCHRONIZED EXTERNAL== BY ==SYNCHRONIZED==.")};
}

Lines ioArea() { return Lines{at(8, "01  QYZCTL-IO-AREA.")} + pic(12, "05  QYZCTL-IO-DATA" + gap(10), "PIC X(32767)."); }
// The redefinition covers the whole area: two binary halfwords of 2 bytes, 8 bytes of transaction
// code and 32755 of filler make 32767. The empty line at the end belongs to the expected output.
Lines ioAreaRedefined() {
    return Lines{at(12, "05  FILLER REDEFINES QYZCTL-IO-DATA.")} + pic(14, "10  QYZCTL-IO-LL" + gap(10), "PIC S9(4) COMP.") +
           pic(14, "10  QYZCTL-IO-ZZ" + gap(10), "PIC S9(4) COMP.") + pic(14, "10  QYZCTL-IO-TRANCODE" + gap(4), "PIC X(8).") +
           pic(14, "10  FILLER" + gap(16), "PIC X(32755).") + Lines{""};
}

// The usage is kept without a period because the entry lines go on with an OCCURS clause; the
// other binary fields add the period themselves. The two tables have the same layout, and in both
// the entry count stands in the fixed header, ahead of the variable part that depends on it. Their
// OCCURS lines start at different columns, 38 and 36.
Lines tracebackTables(const std::string& comp) {
    const std::string binary = "PIC S9(9) " + comp;
    return Lines{at(8, "01  QYZTRACEBACK-TABLE."), at(12, "05  QYZTRACEBACK-HEADER.")} +
           pic(14, "10  QYZTRACEBACK-ID" + gap(7), "PIC X(8).") + pic(14, "10  QYZTRACEBACK-TABLE-LL ", binary + ".") +
           pic(14, "10  QYZTRACEBACK-HANDLE   ", "PIC X(8).") + pic(14, "10  QYZTRACEBACK-PTR" + gap(6), binary + ".") +
           pic(14, "10  QYZTRACEBACK-MAX-ENTRIES ", binary + ".") + Lines{at(12, "05  QYZTRACEBACK-ENTRIES.")} +
           pic(14, "10  QYZTRACEBACK-ENTRY" + gap(4), binary) + pic(38, "", "OCCURS 1 TO 999999 TIMES") +
           Lines{at(34, "DEPENDING ON QYZTRACEBACK-MAX-ENTRIES."), at(8, "01  QYZTBKSAVE-TABLE."),
                 at(12, "05  QYZTBKSAVE-HEADER.")} +
           pic(14, "10  QYZTBKSAVE-ID" + gap(9), "PIC X(8).") + pic(14, "10  QYZTBKSAVE-TABLE-LL   ", binary + ".") +
           pic(14, "10  QYZTBKSAVE-HANDLE" + gap(5), "PIC X(8).") + pic(14, "10  QYZTBKSAVE-PTR" + gap(8), binary + ".") +
           pic(14, "10  QYZTBKSAVE-MAX-ENTRIES ", binary + ".") + Lines{at(12, "05  QYZTBKSAVE-ENTRIES.")} +
           pic(14, "10  QYZTBKSAVE-ENTRY" + gap(6), binary) + pic(36, "", "OCCURS 1 TO 999999 TIMES") +
           Lines{at(34, "DEPENDING ON QYZTBKSAVE-MAX-ENTRIES.")};
}
}  // namespace

TEST_F(LinkageControls, TheCommunicationAreaAndTheRunTimeCopyOfEachTransactionMonitor) {
    struct Case {
        const char* target;
        std::string phrase;
    };
    const Case cases[] = {
        {"HXATXMR", " REPLACING"},
        {"HXBTXMR", " REPLACING"},
        {"DKWTXMR", " REPLACING ==COMP== BY ==COMP-5=="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // One call of genCommArea writes both the area and the copy. The area is the same on the
        // three monitors; the targets differ in the phrase, where DKWTXMR also turns COMP into
        // COMP-5.
        EXPECT_EQ(written([](Task_GenAppl& t) { t.genCommArea(); }, c.target), commArea() + runTimeCopy(c.phrase));
    }
}

TEST_F(LinkageControls, ARemoteCallAddsTheRemoteReturnAreaBeforeTheCopy) {
    const Lines lines = written(
        [](Task_GenAppl& t) {
            // The fact has to be set before the call, as genCommArea decides by it whether to
            // write the remote return area.
            t.pAppl->hasRemoteCall = true;
            t.genCommArea();
        },
        "HXATXMR");
    EXPECT_EQ(lines, commArea() + remoteReturn() + runTimeCopy(" REPLACING"));
}

TEST_F(LinkageControls, OnHxbtxmrTheRunTimeCopyIsThreeLinesInTheProgram) {
    const Lines lines = linkage("HXBTXMR", "MAIN");
    // The block starts at the COPY line itself, so this test says nothing about what stands before
    // it. The blank that begins the phrase is spelled out here after 16 columns of margin.
    const Lines copy = {at(12, "COPY UXRRHRTS"), gap(16) + " REPLACING", at(17, "==SYNCHRONIZED EXTERNAL== BY ==SYNCHRONIZED==.")};
    EXPECT_TRUE(contains(lines, copy));
    EXPECT_TRUE(contains(lines, commArea()));
    // No remote call was set for this program, so the remote return area must be missing.
    EXPECT_FALSE(mentions(lines, "QYZCOMMAREA-REMOTE-RETURN"));
}

TEST_F(LinkageControls, TheFixedAreasAreWrittenAsGiven) {
    // The message number is the one binary field of the mask, so it alone changes with the
    // target's usage. The packed date and time stay COMP-3.
    const auto pcb = [](const std::string& comp) {
        return Lines{at(8, "01  QYZCTL-PCB.")} + pic(12, "05  QYZCTL-PCB-LTERM" + gap(8), "PIC X(8).") +
               pic(12, "05  FILLER" + gap(18), "PIC X(2).") + pic(12, "05  QYZCTL-PCB-STC" + gap(10), "PIC X(2).") +
               pic(12, "05  QYZCTL-PCB-DATE" + gap(9), "PIC S9(7) COMP-3.") +
               pic(12, "05  QYZCTL-PCB-TIME" + gap(9), "PIC S9(7) COMP-3.") +
               pic(12, "05  QYZCTL-PCB-MSGNO" + gap(8), "PIC S9(9) " + comp + ".") +
               pic(12, "05  QYZCTL-PCB-MODNAME" + gap(6), "PIC X(8).") + pic(12, "05  QYZCTL-PCB-USER" + gap(9), "PIC X(8).");
    };
    const auto mapArea = [](const std::string& comp) {
        return Lines{at(8, "01  QYZCTL-MAP-AREA.")} + pic(12, "05  FILLER" + gap(18), "PIC X(8).") +
               pic(12, "05  QYZCTL-MAP-LEN" + gap(10), "PIC S9(9) " + comp + ".") +
               pic(12, "05  QYZCTL-MAP-DATA" + gap(9), "PIC X(1).");
    };
    // One writer produces both structures and the three copybooks after them, so they are compared
    // as a single list and their order counts.
    const Lines errorStructures = Lines{at(8, "01  QYZCTL-ERR-DATA-STRUCT.")} +
                                  pic(12, "05  QYZCTL-ERR-DATA-NEXT" + gap(4), "USAGE IS POINTER.") +
                                  pic(12, "05  QYZCTL-ERR-DATA-MSG" + gap(5), "PIC X(78).") +
                                  Lines{at(8, "01  QYZCTL-ERR-TEST-STRUCT.")} +
                                  pic(12, "05  QYZCTL-ERR-TEST-NEXT" + gap(4), "USAGE IS POINTER.") +
                                  pic(12, "05  QYZCTL-ERR-TEST-MSG" + gap(5), "PIC X(78).") +
                                  Lines{"      * Map name areas", at(12, "COPY UXRAHNOM."), "      * Map message input areas",
                                        at(12, "COPY UXRAHMMI."), "      * Error message areas", at(12, "COPY UXRAHEEM.")};
    struct Case {
        const char* label;
        const char* target;
        Writer writer;
        Lines wanted;
    };
    const Case cases[] = {
        {"midrange run-time copy", "RXMDS", [](Task_GenAppl& t) { t.genLinkageRunTimeCopy(); }, {"", at(11, "COPY JXVRHRTS.")}},
        {"I/O area", "HXABATCH", [](Task_GenAppl& t) { t.genCtlIoArea(); }, ioArea()},
        {"I/O area without recovery", "QDBBMP",
         [](Task_GenAppl& t) {
             // Scanning is set but the recovery field is not given, so the plain area is expected.
             // The redefinition needs both, as the next test shows.
             t.pAppl->scansIOPCB = true;
             t.genCtlIoArea();
         },
         ioArea()},
        {"PCB mask", "QDBVS", [](Task_GenAppl& t) { t.genCtlPcb(); }, pcb("COMP")},
        {"PCB mask on DKWTXMR", "DKWTXMR", [](Task_GenAppl& t) { t.genCtlPcb(); }, pcb("COMP-5")},
        {"map area", "HXATXMR", [](Task_GenAppl& t) { t.genCtlMapArea(); }, mapArea("COMP")},
        {"map area on RXMDS", "RXMDS", [](Task_GenAppl& t) { t.genCtlMapArea(); }, mapArea("COMP-4")},
        {"error structures and their copybooks", "QDBVS", [](Task_GenAppl& t) { t.genQdbErrorStructures(); },
         errorStructures},
        {"redirection pointer", "HXATXMR", [](Task_GenAppl& t) { t.genRedirectPointer(); },
         {at(8, "01  QYZWRK-REDIRECT-PTR" + gap(9) + "USAGE IS POINTER.")}},
        {"main run-time parameter", "RXMDS", [](Task_GenAppl& t) { t.genMainRtsParm(); },
         {at(8, "01  QYZMAIN-RTS-PARM" + gap(8) + "USAGE IS POINTER.")}},
        {"transfer save area", "HXABATCH", [](Task_GenAppl& t) { t.genDxfrSaveArea(); },
         Lines{at(8, "01  QYZCTL-DXFR-SAVE-AREA.")} + pic(12, "05  QYZCTL-DXFR-SAVE-DATA   ", "PIC X(32767).")},
        {"linkage work item", "HXATXMR", [](Task_GenAppl& t) { t.genLinkageWorkItem(); },
         {at(8, "01  QYZWRK-LINKAGE-ITEM" + gap(9) + "PIC X(32767).")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(written(c.writer, c.target), c.wanted);
    }
}

TEST_F(LinkageControls, ScanningTheIoPcbWithRecoveryOnQdbbmpRedefinesTheIoArea) {
    const Writer writer = [](Task_GenAppl& t) {
        t.pAppl->scansIOPCB = true;
        t.genCtlIoArea();
    };
    // The same writer runs twice with scanning and recovery on. The target and the program kind
    // both change between the two calls, so the pair does not show which of them decides.
    EXPECT_EQ(written(writer, "QDBBMP", "CALLED", kScansWithRecovery), ioArea() + ioAreaRedefined());
    // Elsewhere the same facts leave the area alone.
    EXPECT_EQ(written(writer, "QDBVS", "MAIN", kScansWithRecovery), ioArea());
}

TEST_F(LinkageControls, TheTracebackTablesUseTheTargetsBinaryUsage) {
    for (const char* target : {"HXABATCH", "DKWTXMR", "RXMDS"}) {
        SCOPED_TRACE(target);
        EXPECT_EQ(written([](Task_GenAppl& t) { t.genTracebackTables(); }, target), tracebackTables(compOf(target)));
    }
}

TEST_F(LinkageControls, TheLinkageCopybooksFollowTheirCommentsWithTheTargetsName) {
    struct Case {
        // This number is what genRunTimeCopy receives. It selects the comment text and the
        // copybook together, and the target then selects between the host and the midrange name.
        unsigned long comment;
        const char* commentText;
        const char* hostName;
        const char* midrangeName;
    };
    const Case cases[] = {
        {94, "National-language control block", "UXRRHIOE", "JXVRHIOE"},
        {95, "Run-time I/O parameter areas", "UXRRHIOP", "JXVRHIOP"},
        {99, "Resource control table", "UXRRHRSC", "JXVRHRSC"},
        {100, "Map group profile", "UXRAHMGC", "JXVAHMGC"},
        {101, "Static control block", "UXRRHSCB", "JXVRHSCB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comment);
        // The writer holds the case by reference, which is sound because it is run within the same
        // pass of the loop.
        const Writer writer = [&](Task_GenAppl& t) { t.genRunTimeCopy(c.comment); };
        const std::string comment = std::string("      * ") + c.commentText;
        EXPECT_EQ(written(writer, "HXABATCH"), (Lines{comment, at(12, std::string("COPY ") + c.hostName + ".")}));
        EXPECT_EQ(written(writer, "RXMDS"), (Lines{comment, at(12, std::string("COPY ") + c.midrangeName + ".")}));
        // With a replacement the period moves from the copybook name to the end of the phrase, and
        // the statement stays on one line, unlike the three-line copy after the communication
        // area.
        EXPECT_EQ(written(writer, "DKWTXMR"),
                  (Lines{comment, at(12, std::string("COPY ") + c.hostName + " REPLACING ==COMP== BY ==COMP-5==.")}));
    }
}

TEST_F(LinkageControls, WhichControlItemsAProgramGets) {
    // A piece is shown by a text some line of the linkage section holds.
    const std::string ioArea = "01  QYZCTL-IO-AREA.", redefined = "05  FILLER REDEFINES QYZCTL-IO-DATA.";
    // The two copybook names have no period, so they are found with or without a REPLACING phrase.
    // In this test the local strings ioArea and mapArea are search texts; ioArea hides the
    // function of that name.
    const std::string resources = "COPY UXRRHRSC", statics = "COPY UXRRHSCB", mapArea = "01  QYZCTL-MAP-AREA.";
    struct Case {
        const char* label;
        const char* target;
        const char* appType;
        Facts facts;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    // Neighbouring cases mostly differ in one thing, so that a failure points at a rule. For
    // example, MAIN on QDBVS lacks the resource and static copybooks; a transfer without
    // parameters brings them in, and so does the kind CALLED.
    const Case cases[] = {
        {"main batch on HXABATCH", "HXABATCH", "MAINBATCH", nullptr, {ioArea, resources, statics},
         {redefined, "01  KQFCOMMAREA.", "01  QYZCTL-PCB.", mapArea, "COPY JXVRHRTS."}},
        {"called batch on HXABATCH", "HXABATCH", "CALLEDBATCH", nullptr, {resources, statics}, {ioArea}},
        {"main on QDBVS", "QDBVS", "MAIN", nullptr,
         {ioArea, "01  QYZCTL-PCB.", mapArea, "01  QYZCTL-ERR-DATA-STRUCT.", "COPY UXRAHEEM."},
         {resources, statics, redefined, "01  QYZCTL-DXFR-SAVE-AREA."}},
        {"main on QDBVS transferring without parameters", "QDBVS", "MAIN",
         [](Gex_Appl& a) { a.hasDXFRWithNoParms = true; }, {resources, statics, "01  QYZCTL-DXFR-SAVE-AREA."}, {}},
        {"main batch on QDBVS", "QDBVS", "MAINBATCH", nullptr, {ioArea}, {"01  QYZCTL-PCB.", mapArea}},
        {"called on QDBVS", "QDBVS", "CALLED", nullptr, {resources, statics}, {ioArea, "01  QYZCTL-PCB.", mapArea}},
        {"main on HXATXMR", "HXATXMR", "MAIN", nullptr, {"01  KQFCOMMAREA.", ioArea},
         {resources, statics, mapArea, "01  QYZWRK-LINKAGE-ITEM"}},
        {"main on HXATXMR with a spool file", "HXATXMR", "MAIN", [](Gex_Appl& a) { a.hasSpoolFile = true; },
         {resources}, {statics}},
        {"the same with static calls", "HXATXMR", "MAIN",
         [](Gex_Appl& a) {
             // The spool file alone brought the resource table but not the static control block in
             // the case before. Adding a static call brings the second copybook as well.
             a.hasSpoolFile = true;
             a.hasStaticCall = true;
         },
         {resources, statics}, {}},
        {"main on HXATXMR transferring with a map and calling", "HXATXMR", "MAIN",
         [](Gex_Appl& a) {
             // Both facts are set at once, so this case does not tell which one brings the
             // resource table or the work item. The main batch case further down shows the map
             // area coming from the transfer by itself.
             a.hasXFERWithMapOnly = true;
             a.hasCallAppl = true;
         },
         {mapArea, resources, "01  QYZWRK-LINKAGE-ITEM"}, {statics}},
        // On the monitors QYZSAVE-STORAGE saves the map of a transfer in this area, whatever the
        // program's kind.
        {"called on HXATXMR transferring with a map", "HXATXMR", "CALLED",
         [](Gex_Appl& a) { a.hasXFERWithMapAndRecord = true; }, {resources, statics, mapArea}, {ioArea}},
        {"main batch on HXATXMR transferring with a map", "HXATXMR", "MAINBATCH",
         [](Gex_Appl& a) { a.hasXFERWithMapOnly = true; }, {ioArea, mapArea}, {}},
        {"main on RXMDS", "RXMDS", "MAIN", nullptr,
         {"COPY JXVRHRSC.", "COPY JXVRHSCB.", "01  QYZMAIN-RTS-PARM", "COPY JXVRHIOE."}, {"COPY UXR"}},
        {"a traceback", "HXABATCH", "MAIN", [](Gex_Appl& a) { a.requiresTraceBack = true; },
         {"01  QYZTRACEBACK-TABLE.", "01  QYZTBKSAVE-TABLE."}, {"COPY UXRAHMGC."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The group is there for the transfers with a map; it changes nothing else here.
        const Lines lines = linkage(c.target, c.appType, c.facts, "", true);
        // With no lines the checks for absent pieces would pass without having looked at anything,
        // so an empty section stops the test here.
        ASSERT_FALSE(lines.empty());
        for (const std::string& piece : c.present) EXPECT_TRUE(mentions(lines, piece)) << piece;
        for (const std::string& piece : c.absent) EXPECT_FALSE(mentions(lines, piece)) << piece;
    }
}

TEST_F(LinkageControls, MapIoAddsTheMapGroupProfile) {
    // The map group alone is not enough for this copybook: the traceback case above has the same
    // group and expects no UXRAHMGC. The map I/O fact makes the difference.
    const Lines lines = linkage("HXABATCH", "MAIN", [](Gex_Appl& a) { a.hasPrintMapIO = true; }, "", true);
    EXPECT_TRUE(contains(lines, {"      * Map group profile", at(12, "COPY UXRAHMGC.")}));
}

TEST_F(LinkageControls, ACalledProgramOnQdbbmpScanningWithRecoveryGetsTheRedefinedIoArea) {
    // The fact goes in through the run's options here, not through a writer, so this shows that
    // the complete program reaches the redefinition that was tested on genCtlIoArea alone.
    const Lines lines = linkage("QDBBMP", "CALLED", [](Gex_Appl& a) { a.scansIOPCB = true; }, kScansWithRecovery);
    EXPECT_TRUE(contains(lines, ioArea() + ioAreaRedefined()));
}

TEST_F(LinkageControls, TheSectionStartsWithTheTargetsCopiesInOrder) {
    const Lines io = {"      * National-language control block", at(12, "COPY UXRRHIOE."), "      * Run-time I/O parameter areas",
                      at(12, "COPY UXRRHIOP."), ""};
    const Lines batch = linkage("HXABATCH", "MAINBATCH");
    // The size is asserted first because begin() + 7 would run past the end of a shorter list.
    // Seven is the header, an empty line and the five lines of io.
    ASSERT_GE(batch.size(), 7u);
    EXPECT_EQ(Lines(batch.begin(), batch.begin() + 7), (Lines{at(8, "LINKAGE SECTION."), ""} + io));
    const Lines rxmds = linkage("RXMDS", "MAINBATCH");
    ASSERT_GE(rxmds.size(), 5u);
    // The two empty lines have different sources: one follows the section header, and the other is
    // the first line that the midrange run-time copy writes.
    EXPECT_EQ(Lines(rxmds.begin(), rxmds.begin() + 5),
              (Lines{at(8, "LINKAGE SECTION."), "", "", at(11, "COPY JXVRHRTS."), "      * National-language control block"}));
    const Lines monitor = linkage("HXATXMR", "MAIN");
    // On a monitor the communication area comes earlier, so the block is searched for and not
    // compared from the top. Joining the two lists checks that the I/O copies follow the run-time
    // copy directly.
    EXPECT_TRUE(contains(monitor, runTimeCopy(" REPLACING") + io));
}

TEST_F(LinkageControls, ACalledProgramGetsTheRedirectionPointerOnlyForTheDataFormOfItsLink) {
    const Facts pcbParameter = [](Gex_Appl& a) { a.hasQYZDLPCBAsInputParm = true; };
    const std::string pointer = "01  QYZWRK-REDIRECT-PTR";
    // The link name is a pattern that has to cover PAYROLL for the link to apply. The two texts
    // differ in parmForm alone, 2 for data and 3 for pointers.
    const std::string dataForm = R"(, "callLinks": [{"callName": "PAY*", "linkage": 1, "parmForm": 2}])";
    const std::string pointerForm = R"(, "callLinks": [{"callName": "PAY*", "linkage": 1, "parmForm": 3}])";
    // Three conditions must hold together: the program is called, it has the PCB parameter, and
    // its link uses the data form. Each of the three checks that follow takes away one of them and
    // expects the pointer to be gone.
    EXPECT_TRUE(mentions(linkage("HXATXMR", "CALLED", pcbParameter, dataForm), pointer));
    EXPECT_FALSE(mentions(linkage("HXATXMR", "CALLED", pcbParameter, pointerForm), pointer));
    EXPECT_FALSE(mentions(linkage("HXATXMR", "CALLED", nullptr, dataForm), pointer));
    EXPECT_FALSE(mentions(linkage("HXATXMR", "MAIN", pcbParameter, dataForm), pointer));
}
