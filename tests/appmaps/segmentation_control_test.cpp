// The segmentation sections of conversing programs: which sections a program gets by target and
// application, the handling sections of a nonsegmented, a switchable and a first-map converse,
// the save list and the records in it, the end of the handling sections, and whole programs
// that declare every name the sections use.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "model/application.h"
#include "tests/appprogram/appl_writer_run.h"
#include "tests/support/code_columns.h"
#include "tests/support/program_check.h"

namespace {
// Running this writer alone returns the lines of the segmentation sections without the rest of the
// program. The last test needs the whole program and therefore goes through programLines as well.
const ApplWriterRun::Writer kSegmentation = [](Task_GenAppl& task) { task.genSegmentationControl(); };

// The application PAYROLL with the map MAPA of its group PAYGRP, conversed by its process CONV1
// unless told, and what a case adds.
struct Appl {
    // The cases set these fields with designated initializers, which C++ accepts only in
    // declaration order, so moving a field breaks cases that name it together with others. With
    // all defaults the application is a nonsegmented main transaction that gets just the four
    // handling sections.
    std::string target = "HXATXMR";
    std::string appType = "MAIN";
    // In the cases here 0 yields the nonsegmented sections, 1 adds the save and restore sections
    // on HXATXMR, and 3 without a first map leaves the handling sections without closing lines.
    unsigned execMode = 0;
    bool converse = true;
    bool firstMap = false;
    std::string workStor = std::string();  // the working-storage record's name
    // The text is pasted directly behind the process object in the JSON array, which is why it has
    // to bring its own comma. An empty string leaves the array valid.
    std::string members = std::string();   // further members, each with a leading ", "
    std::string processes = std::string(); // further main processes, each with a leading ", "
    std::string moreAppl = std::string();  // further application fields, each with a leading ", "
    std::string controlFields = std::string();
    // Sets flags on the application model directly, such as usesQYZSEGM, because the processes
    // built here have empty statement lists from which such a use could be found.
    std::function<void(Gex_Appl&)> facts = nullptr;
    // File definitions refer to these entries by position: the LSQF case adds a third entry and
    // its file names pcbNumber 3.
    std::string psbEntries = R"([{"pcbType": "TP"}, {"pcbType": "TP"}])";
};

// Builds the JSON array of members by joining strings. Nothing is escaped, so a quote or backslash
// in a name would break the document; the further members and fields must already be valid JSON
// fragments.
std::string membersOf(const Appl& a) {
    // Both forms keep the name CONV1, because mainProcesses refers to it either way. Without a
    // converse the process has no map object, so MAPA is then used by the application just as its
    // first map, if at all.
    const std::string process =
        a.converse ? R"({"process": {"name": "CONV1", "procOption": "CONVERSE", "procObjectName": "MAPA", "text": "", "statements": []}})"
                   : R"({"process": {"name": "CONV1", "procOption": "EXECUTE", "text": "", "statements": []}})";
    // The optional fields firstMapName and workStorName are left out entirely when unset, instead
    // of being written as empty strings. The map, its group and the PSB are present in every case,
    // so the application's references to them resolve.
    return R"([{"map": {"name": "MAPA", "group": "PAYGRP", "headerByte": 1, "rows": 24, "cols": 80,
        "startRow": 1, "startCol": 1, "devices": ["6812-2"], "fields": []}},
      {"mapGroup": {"name": "PAYGRP", "areas": [{"rows": 24, "cols": 80, "startRow": 1, "startCol": 1,
        "device": "6812-2"}]}}, {"psb": {"name": "APSB", "entries": )" + a.psbEntries + "}}, " +
           process + a.members + R"(, {"application": {"name": "PAYROLL", "appType": ")" + a.appType +
           R"(", "psbName": "APSB", "mapGroupName": "PAYGRP", "execMode": )" + std::to_string(a.execMode) +
           (a.firstMap ? R"(, "firstMapName": "MAPA")" : "") +
           (a.workStor.empty() ? "" : R"(, "workStorName": ")" + a.workStor + "\"") + a.moreAppl +
           R"(, "mainProcesses": [{"name": "CONV1"})" + a.processes + "]}}]";
}

// Carries what is not part of the members. The application type and the execution mode travel in
// the JSON from membersOf, so a case must pass the same Appl to both functions, as written() does.
ApplRunOptions optionsOf(const Appl& a, const std::string& commentLevel = "MINIMUM") {
    ApplRunOptions options;
    options.target = a.target;
    options.commentLevel = commentLevel;
    options.controlFields = a.controlFields;
    options.facts = a.facts;
    return options;
}

// The names of the sections, in order.
std::vector<std::string> sectionNames(const Lines& lines) {
    // A header counts when it starts at column 8 and ends in " SECTION.". For QYZSAVE-WS the line
    // has 7 + 10 + 9 = 26 characters, and substr(7, 26 - 7 - 9) gives back the 10 characters of
    // the name. The test on the size keeps the position given to compare from wrapping below zero.
    std::vector<std::string> names;
    const std::string suffix = " SECTION.";
    for (const std::string& line : lines)
        if (line.rfind(at(8, ""), 0) == 0 && line.size() > suffix.size() &&
            line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(line.substr(7, line.size() - 7 - suffix.size()));
    return names;
}

// The lines of the section from its header to the "EXIT." of its exit paragraph.
Lines sectionOf(const Lines& lines, const std::string& name) {
    // The exit paragraph is searched from the header onwards. If the header is missing, that
    // second search runs over an empty range and finds nothing either, which is harmless.
    const auto start = std::find(lines.begin(), lines.end(), at(8, name + " SECTION."));
    const auto exit = std::find(start, lines.end(), at(8, name + "-X."));
    // A missing section comes back as an empty list. The expected text from section() has at least
    // three lines, so the comparison fails with a readable difference instead of reading past the
    // end.
    if (start == lines.end() || exit == lines.end()) return {};
    // The end is exclusive: exit is the paragraph name and exit + 1 its "EXIT." line, so + 2
    // includes both. This relies on the paragraph being followed by at least one line. Comment
    // boxes and blank lines around a section stay outside.
    return Lines(start, exit + 2);
}

// Builds the expected counterpart of sectionOf with the same bounds. It adds no period to the
// body, so the last body line passed in must end its sentence itself.
Lines section(const std::string& name, const Lines& body) {
    return Lines{at(8, name + " SECTION.")} + body + Lines{at(8, name + "-X."), at(12, "EXIT.")};
}

// A request of the run-time services at column 12, its operands under it at column 34.
Lines call(const std::string& program, const std::vector<std::string>& operands, unsigned column = 12) {
    // The offset 22 is the width of the text before the first operand when the program name has
    // eight characters: CALL and a blank make 5, the quoted name 10, a blank, USING and a blank 7.
    // At column 12 the operands stand at 34, at column 14 at 36. A name of another length would
    // need another offset, and the operand list must not be empty.
    Lines lines = {at(column, "CALL \"" + program + "\" USING " + operands.front())};
    for (std::size_t i = 1; i < operands.size(); ++i) lines.push_back(at(column + 22, operands[i]));
    return lines;
}

// EVALUATE TRUE takes the first condition that holds, so the order matters: a saved output message
// is read back ahead of active help, and fresh input is formatted when neither applies.
const Lines kMsrRead = section("QYZHANDLE-MSRREAD-REQUEST",
                               {at(12, "EVALUATE TRUE"), at(14, "WHEN QYZRTS-IN-OUTPUT-MSG-SAVED"),
                                at(16, "MOVE QYZRTS-READ-UXRM01 TO QYZMSR-FUNCTION-ID"),
                                at(14, "WHEN QYZRTS-IN-HELP-ACTIVE"),
                                at(16, "MOVE QYZRTS-READ-HELP TO QYZMSR-FUNCTION-ID"), at(14, "WHEN OTHER"),
                                at(16, "MOVE QYZRTS-FORMAT-INPUT TO QYZMSR-FUNCTION-ID"), at(12, "END-EVALUATE.")});

// The resend itself, with its two-blank jump.
Lines resend(const std::string& svc) {
    // The service program depends on the target: UXRRSVCS on HXATXMR, JXVRSVCS on RXMDS. The
    // closing END-IF has no period because the state lines always follow in the same sentence.
    return Lines{at(12, "MOVE QYZRTS-RESEND-MAP TO QYZMSR-FUNCTION-ID")} +
           call(svc, {"QYZRTS-CONTROL-BLOCK", "QYZMSR-REQUEST-BLOCK"}) +
           Lines{at(12, "IF QYZRTS-TERMINATE"), at(14, "GO TO  QYZTERMINATE"), at(12, "END-IF")};
}

// The state after the resend, where the monitors' first map does not decide.
Lines resendState(const std::string& lastEndIf = "END-IF") {
    // A saved output message marks an error redisplay, otherwise help is being left and a help
    // redisplay is marked; each branch clears its inbound and outbound flags together. The caller
    // passes "END-IF." when nothing follows, since the sentence must end before the exit
    // paragraph. The first-map test spells out its own variant, which also depends on the saved
    // context.
    return {at(12, "IF QYZRTS-IN-OUTPUT-MSG-SAVED"),
            at(14, "SET QYZRTS-ERR-REDISPLAY TO TRUE"),
            at(14, "SET QYZRTS-IN-OUTPUT-MSG-NOT-SAVED TO TRUE"),
            at(14, "SET QYZRTS-OUTPUT-MSG-NOT-SAVED TO TRUE"),
            at(12, "ELSE"),
            at(14, "SET QYZRTS-RESTORE-AFTER-HELP TO TRUE"),
            at(14, "SET QYZRTS-HELP-REDISPLAY TO TRUE"),
            at(14, "SET QYZRTS-IN-HELP-INACTIVE TO TRUE"),
            at(14, "SET QYZRTS-HELP-INACTIVE TO TRUE"),
            at(12, lastEndIf)};
}

// The help map sent, up to the PERFORM of QYZSET-OUTBOUND-SSM.
Lines sendHelp(const std::string& svc, const std::string& perform = "PERFORM QYZSET-OUTBOUND-SSM") {
    // The help flags are set before the request, and the outbound state is performed after the
    // terminate test, so a terminated run never gets there. A caller with no closing lines passes
    // the PERFORM with its period. The jump here has one blank after TO, unlike the one in
    // resend().
    return Lines{at(12, "SET QYZRTS-HELP-ACTIVE TO TRUE"), at(12, "SET QYZRTS-HELP-MAP TO TRUE"),
                 at(12, "MOVE QYZRTS-SEND-HELP TO QYZMSR-FUNCTION-ID")} +
           call(svc, {"QYZRTS-CONTROL-BLOCK", "QYZMSR-REQUEST-BLOCK"}) +
           Lines{at(12, "IF QYZRTS-TERMINATE"), at(14, "GO TO QYZTERMINATE"), at(12, "END-IF"), at(12, perform)};
}

// The outbound section is held in two parts because a program with a working-storage record has
// its own block between them. Without such a record the two parts follow each other directly.
const Lines kOutboundContext = {at(12, "IF QYZRTS-IN-CONTEXT-SAVED"), at(14, "SET QYZRTS-CONTEXT-SAVED TO TRUE"),
                                at(12, "END-IF")};
// This part ends the sentence with "END-IF." and must therefore stay last in the section.
const Lines kOutboundTransferMap = {at(12, "IF QYZRTS-IN-XFER-MAP-SAVED"), at(14, "SET QYZRTS-XFER-MAP-SAVED TO TRUE"),
                                    at(12, "END-IF.")};

// Ties the helpers together: an Appl becomes members and options, the run writes the sections, and
// the tests pick them out with sectionNames or sectionOf and compare them with text built by
// section, call and the other pieces.
class SegmentationControl : public ::testing::Test {
protected:
    // The default comment level gives sections without comment boxes, which the line-by-line
    // comparisons count on. The level is raised to STATEMENTS where the boxes themselves are
    // checked.
    Lines written(const Appl& a, const std::string& commentLevel = "MINIMUM") {
        return run_.lines(membersOf(a), kSegmentation, optionsOf(a, commentLevel));
    }
    // GoogleTest makes a new fixture object for each test, so this run is not carried from one
    // test to the next. The cases looped over inside one test do share it.
    ApplWriterRun run_;
};
}  // namespace

// Compares just the section names, leaving their bodies to the later tests. A change in the choice
// of sections shows up here under the label of its case.
TEST_F(SegmentationControl, TheSectionsFollowTheTargetAndTheApplication) {
    const std::string saveWs = "QYZSAVE-WS", restoreWs = "QYZRESTORE-WS", msrRead = "QYZHANDLE-MSRREAD-REQUEST",
                      saveStorage = "QYZSAVE-STORAGE", restoreStorage = "QYZRESTORE-STORAGE",
                      resendMap = "QYZHANDLE-RESEND-DATA-MAP", help = "QYZHANDLE-HELP-REQUEST",
                      outbound = "QYZSET-OUTBOUND-SSM", saveMsg = "QYZSAVE-MSG-AREA";
    // The four sections a converse performs, in the order they are written. In the longer lists
    // other sections stand before, between and after them, so those lists are spelled out in full.
    const std::vector<std::string> handling = {msrRead, resendMap, help, outbound};
    struct Case {
        const char* label;
        Appl appl;
        std::vector<std::string> sections;
    };
    Appl qdbvs{.target = "QDBVS"};
    Appl calledOnQdbvs{.target = "QDBVS", .appType = "CALLED"};
    Appl segmented{.execMode = 1};
    Appl firstMap{.target = "DKWTXMR", .firstMap = true};
    // Has neither a converse nor a first map. The flag alone calls for QYZSAVE-STORAGE, and no
    // restore section comes with it.
    Appl transferOnly{.target = "HXBTXMR", .converse = false,
                      .facts = [](Gex_Appl& appl) { appl.hasXFERWithMapOnly = true; }};
    // Keeps execMode 0 and still gets the same seven sections as the segmented case, so the use of
    // QYZSEGM is enough to bring in the save and restore sections on this target.
    Appl switchable{.facts = [](Gex_Appl& appl) { appl.usesQYZSEGM = true; }};
    Appl mainBatch{.appType = "MAINBATCH", .execMode = 1};
    Appl calledBatch{.target = "JRW", .appType = "CALLEDBATCH"};
    Appl mainBatchFirstMap{.appType = "MAINBATCH", .converse = false, .firstMap = true};
    Appl batchFirstMap{.target = "HXABATCH", .converse = false, .firstMap = true};
    // Differs from batchFirstMap in the application type alone. That one difference takes the
    // result from the four handling sections to none.
    Appl mainBatchFirstMapOffMonitor{.target = "HXABATCH", .appType = "MAINBATCH", .converse = false,
                                     .firstMap = true};
    // The vectors are compared element by element, so the table fixes the order as well as the
    // choice. With a first map on DKWTXMR, for example, the two storage sections stand between the
    // read request and the resend, and QYZSAVE-MSG-AREA closes the list.
    const Case cases[] = {
        {"a converse on QDBVS", qdbvs, {saveWs, restoreWs}},
        {"a called program's converse on QDBVS", calledOnQdbvs, {saveWs, restoreWs}},
        {"a nonsegmented converse on HXATXMR", Appl{}, handling},
        {"a segmented converse on HXATXMR", segmented, {saveWs, restoreWs, msrRead, resendMap, help, outbound, saveMsg}},
        {"QYZSEGM on HXATXMR", switchable, {saveWs, restoreWs, msrRead, resendMap, help, outbound, saveMsg}},
        {"a first map on DKWTXMR", firstMap,
         {saveWs, restoreWs, msrRead, saveStorage, restoreStorage, resendMap, help, outbound, saveMsg}},
        {"a map passed on XFER without a first map on HXBTXMR", transferOnly, {saveStorage}},
        // A converse performs the reading, resend and help sections whatever the kind of program
        // and the target, so it gets them; without a converse a batch kind gets none of them.
        {"a main batch program's segmented converse on HXATXMR", mainBatch,
         {saveWs, restoreWs, msrRead, resendMap, help, outbound, saveMsg}},
        {"a called batch program's converse on JRW", calledBatch, handling},
        {"a main batch program's first map on HXATXMR", mainBatchFirstMap,
         {saveWs, restoreWs, saveStorage, restoreStorage, saveMsg}},
        {"a converse on JRW", Appl{.target = "JRW"}, handling},
        {"a converse on RXMDS", Appl{.target = "RXMDS"}, handling},
        {"a converse on ZVDTL", Appl{.target = "ZVDTL"}, handling},
        {"a converse on HXABATCH", Appl{.target = "HXABATCH"}, handling},
        // The first-map processing of a main program performs them too, on any target but
        // QDBVS; a main batch program has none.
        {"a first map on HXABATCH", batchFirstMap, handling},
        {"a main batch program's first map on HXABATCH", mainBatchFirstMapOffMonitor, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // EXPECT lets the loop go on after a mismatch, so one run reports all the cases that
        // differ.
        EXPECT_EQ(sectionNames(written(c.appl)), c.sections);
    }
}

// On QDBVS a conversing program saves and restores its working storage and nothing else: its
// files' status and destination, no destination field, no SQL rows.
TEST_F(SegmentationControl, OnQdbvsAConverseSavesAndRestoresWorkingStorage) {
    // No execution mode is set: on this target the default already produces the save and restore
    // sections.
    Appl a{.target = "QDBVS"};
    // An indexed file read by a process gives the program a file status and a record. Both must
    // survive the converse, the status through a QYZSEG field and the record through its group in
    // the save list.
    a.members = R"(, {"record": {"name": "CUSTREC", "recordType": "INDEXED", "fileName": "CUSTFILE", "keyItemName": "CUSTKEY", "items": [)"
                R"({"name": "CUSTKEY", "level": 3, "bytes": 8, "dataType": "CHA"}]}})"
                R"(, {"process": {"name": "GETCUST", "procOption": "INQUIRY", "procObjectName": "CUSTREC", "text": "", "statements": []}})";
    a.processes = R"(, {"name": "GETCUST"})";
    a.controlFields = R"(, "files": [{"name": "CUSTFILE", "fileType": "KIDX", "systemName": "CUSTFILE"}])";
    // With this flag the file's destination is expected to be copied next to its status. The
    // process has no statements that could use QYZDEST, so the flag is set by hand.
    a.facts = [](Gex_Appl& appl) { appl.usesQYZDEST = true; };
    const Lines lines = written(a);
    EXPECT_EQ(sectionNames(lines), (std::vector<std::string>{"QYZSAVE-WS", "QYZRESTORE-WS"}));

    // A segmented converse on QDBVS keeps a traceback, which is cut before it is saved.
    const Lines saveList = call("UXRRSVCS", {"QYZRTS-CONTROL-BLOCK", "QYZRTS-SSM-REQUEST-BLOCK", "QYZWORDS",
                                             "QYZSEG-DEST-VALS", "QYZTRACEBACK-TABLE", "QYZMP-MAPA",
                                             "QYZRCD-CUSTREC-GP"});
    // Takes the unused tail off the traceback before it is saved. With a minimum of 10, a maximum
    // of 100 and the pointer at 30, 70 entries are unused, so the maximum becomes 30 + 10 = 40 and
    // the length is computed from 40. With the pointer at 95 just 5 are unused and the table stays
    // as it is. The size is stored in either case, because the restore allocates from it.
    const Lines trim = {at(12, "IF QYZTBK-MIN-ENTRIES <  QYZTRACEBACK-MAX-ENTRIES"),
                        at(14, "COMPUTE QYZTBK-UNUSED-ENTRIES"),
                        at(20, "= QYZTRACEBACK-MAX-ENTRIES"),
                        at(20, "- QYZTRACEBACK-PTR"),
                        at(14, "IF QYZTBK-UNUSED-ENTRIES > QYZTBK-MIN-ENTRIES"),
                        at(16, "COMPUTE QYZTRACEBACK-MAX-ENTRIES"),
                        at(22, "= QYZTRACEBACK-PTR"),
                        at(22, "+ QYZTBK-MIN-ENTRIES"),
                        at(16, "COMPUTE QYZTRACEBACK-TABLE-LL"),
                        at(22, "= (QYZTRACEBACK-MAX-ENTRIES *"),
                        at(25, "LENGTH OF QYZTRACEBACK-ENTRY(1))"),
                        at(22, "+ LENGTH OF QYZTRACEBACK-HEADER"),
                        at(14, "END-IF"),
                        at(12, "END-IF"),
                        at(12, "MOVE QYZTRACEBACK-TABLE-LL TO QYZRTS-SS-TRACEBACK-SIZE")};
    // The copies into the QYZSEG fields and the trimming come before the call, so the saved groups
    // already hold the values of this moment. The context is marked as saved after the call.
    const Lines saveWs =
        Lines{at(12, "MOVE QYZSTA-CUSTFILE-RC TO"), at(17, "QYZSEG-CUSTFILE-RC"),
              at(12, "MOVE QYZFILE-CUSTFILE-QYZDEST TO"), at(17, "QYZSEG-CUSTFILE-QYZDEST")} +
        trim +
        Lines{at(12, "MOVE QYZAPP-MAP-GROUP TO QYZRTS-MAP-GROUP"),
              at(12, "MOVE QYZAPP-HELP-MAP-GROUP TO QYZRTS-HELP-MAP-GROUP"),
              at(12, "MOVE QYZAPP-HELP-PF-KEY TO QYZRTS-HELP-PF-KEY"),
              at(12, "MOVE QYZAPP-PF1-12-IS-PF13-24 TO QYZRTS-PF-KEYS-EQUATED-SW"),
              at(12, "MOVE QYZSEGTR TO QYZRTS-TGT-TRANSACTION"),
              at(12, "MOVE QYZRTS-SSM-SAVE-WS TO QYZRTS-SSM-SVCS-NUM")} +
        saveList + Lines{at(12, "SET QYZRTS-CONTEXT-SAVED TO TRUE.")};
    EXPECT_EQ(sectionOf(lines, "QYZSAVE-WS"), section("QYZSAVE-WS", saveWs));

    // Mirrors the save. Storage for the traceback is allocated from the saved size before the call
    // names the table as an operand, and the file fields are copied back after the call, once
    // their saved values have returned. The operand list is the very one used for saving, as
    // groups passed in another order would be filled with each other's data.
    const Lines restoreWs =
        Lines{at(12, "COMPUTE QYZRTS-MEM-BYTES"), at(18, "= QYZRTS-SS-TRACEBACK-SIZE + 8"),
              at(12, "MOVE \"TRACEBK1\" TO QYZRTS-MEM-HANDLE"), at(12, "PERFORM QYZALLOC-TRACEBACK"),
              at(12, "MOVE QYZRTS-SSM-RESTORE-WS TO QYZRTS-SSM-SVCS-NUM"), at(12, "SET QYZRTS-SSM-NO-TRUNCATE TO TRUE")} +
        saveList +
        Lines{at(12, "MOVE \"TRACEBK1\" TO QYZTRACEBACK-HANDLE"), at(12, "MOVE QYZSEG-CUSTFILE-RC TO"),
              at(17, "QYZSTA-CUSTFILE-RC"), at(12, "MOVE QYZSEG-CUSTFILE-QYZDEST TO"), at(17, "QYZFILE-CUSTFILE-QYZDEST"),
              at(12, "PERFORM QYZREFRESH-STORAGE.")};
    EXPECT_EQ(sectionOf(lines, "QYZRESTORE-WS"), section("QYZRESTORE-WS", restoreWs));
}

// A main transaction on HXATXMR that never segments: no first map, no QYZSEGM, no map passed on
// XFER. The handling sections close with the outbound state and the help flag.
TEST_F(SegmentationControl, ANonsegmentedConverseOnHxatxmrGetsTheFourHandlingSections) {
    // At this comment level each section is preceded by a box of three comment lines.
    const Lines lines = written(Appl{}, "STATEMENTS");
    // Six blanks, the asterisk in column 7 and 65 dashes make 72 characters, which fills the line
    // up to the last column of fixed-format COBOL code.
    const std::string separator = "      *" + std::string(65, '-');
    // Here the complete output is compared, including the boxes, the blank line after each section
    // and the order of the four. The other tests cut out single sections and would not notice a
    // stray line between them.
    const Lines wanted =
        Lines{separator, "      * Handle a map services read request", separator} + kMsrRead + Lines{""} +
        Lines{separator, "      * Handle a resend of the data map", separator} +
        section("QYZHANDLE-RESEND-DATA-MAP",
                resend("UXRRSVCS") + resendState() + Lines{at(12, "PERFORM QYZSET-OUTBOUND-SSM.")}) +
        Lines{""} + Lines{separator, "      * Handle a help request", separator} +
        section("QYZHANDLE-HELP-REQUEST", sendHelp("UXRRSVCS") + Lines{at(12, "SET QYZRTS-IN-HELP-ACTIVE TO TRUE.")}) +
        Lines{""} + Lines{separator, "      * Set the outbound segmentation status", separator} +
        section("QYZSET-OUTBOUND-SSM", kOutboundContext + kOutboundTransferMap) + Lines{""};
    EXPECT_EQ(lines, wanted);
}

// On RXMDS a switchable program refreshes its storage where the monitors end the program, and the
// ILE compiler takes the working-storage record's address itself.
TEST_F(SegmentationControl, OnRxmdsASwitchableConverseRefreshesStorageInsteadOfEnding) {
    // The working-storage record adds the block on its address and length to the outbound section;
    // the converse alone would not.
    Appl a{.target = "RXMDS", .workStor = "WSREC"};
    a.members = R"(, {"record": {"name": "WSREC", "recordType": "WORKSTOR", "items": [)"
                R"({"name": "WSDATA", "level": 3, "bytes": 10, "dataType": "CHA"}]}})";
    a.facts = [](Gex_Appl& appl) { appl.usesQYZSEGM = true; };
    const Lines lines = written(a);
    // The same flag on HXATXMR adds save and restore sections. Here the list stays at the four
    // handling sections, and the switch shows in their closing lines instead.
    EXPECT_EQ(sectionNames(lines), (std::vector<std::string>{"QYZHANDLE-MSRREAD-REQUEST", "QYZHANDLE-RESEND-DATA-MAP",
                                                             "QYZHANDLE-HELP-REQUEST", "QYZSET-OUTBOUND-SSM"}));
    // The closing block tests QYZSEGM-SEGMENTED at run time and refreshes storage, with no jump to
    // QYZTERMINATE. The closing PERFORM of QYZSET-OUTBOUND-SSM from the nonsegmented case is
    // absent.
    EXPECT_EQ(sectionOf(lines, "QYZHANDLE-RESEND-DATA-MAP"),
              section("QYZHANDLE-RESEND-DATA-MAP",
                      resend("JXVRSVCS") + resendState() +
                          Lines{at(12, "IF QYZSEGM-SEGMENTED"), at(14, "PERFORM QYZREFRESH-STORAGE"), at(12, "END-IF.")}));
    // The refresh comes before the help flag is set. As there is no jump in between, the flag is
    // set in the segmented and the nonsegmented case alike.
    EXPECT_EQ(sectionOf(lines, "QYZHANDLE-HELP-REQUEST"),
              section("QYZHANDLE-HELP-REQUEST",
                      sendHelp("JXVRSVCS") + Lines{at(12, "IF QYZSEGM-SEGMENTED"), at(14, "PERFORM QYZREFRESH-STORAGE"),
                                                   at(12, "END-IF"), at(12, "SET QYZRTS-IN-HELP-ACTIVE TO TRUE.")}));
    // Without a saved record the pointer is set to NULL and the length to zero, so nothing is left
    // over from an earlier pass. The address is taken with SET ... ADDRESS OF, where the HXATXMR
    // program calls UXRASADR.
    EXPECT_EQ(sectionOf(lines, "QYZSET-OUTBOUND-SSM"),
              section("QYZSET-OUTBOUND-SSM",
                      kOutboundContext +
                          Lines{at(12, "IF QYZRTS-IN-WSR-SAVED"), at(14, "SET QYZRTS-WSR-SAVED TO TRUE"),
                                at(12, "SET QYZRTS-DXFR-XFER-REC-PTR TO ADDRESS OF WSREC"),
                                at(14, "MOVE LENGTH OF WSREC"), at(16, "TO QYZRTS-DXFR-XFER-REC-LEN"), at(12, "ELSE"),
                                at(14, "SET QYZRTS-DXFR-XFER-REC-PTR TO NULL"),
                                at(14, "MOVE ZERO TO QYZRTS-DXFR-XFER-REC-LEN"), at(12, "END-IF")} +
                          kOutboundTransferMap));
}

// A main transaction started by its first map on HXATXMR is switchable: it restores a saved output
// message when segmented, keeps its first map for the transfer before it ends, and saves the map
// passed to it apart from working storage. Only the resend's jumps keep two blanks after "TO".
TEST_F(SegmentationControl, AFirstMapOnHxatxmrKeepsTheMapForTheTransfer) {
    // No execution mode or flag is given: the first map by itself makes the program test
    // QYZSEGM-SEGMENTED at run time.
    Appl a{.firstMap = true, .workStor = "WSREC"};
    a.members = R"(, {"record": {"name": "WSREC", "recordType": "WORKSTOR", "items": [)"
                R"({"name": "WSDATA", "level": 3, "bytes": 10, "dataType": "CHA"}]}})";
    const Lines lines = written(a);
    // Stands ahead of the resend, so that a segmented run has the message back in QYZMAP-IO-AREA
    // before the map is sent again. The call is nested in the IF, which moves it to column 14 and
    // its operands to 36. Its terminate jump is the first of the two with two blanks.
    const Lines restoreMessage =
        Lines{at(12, "IF QYZSEGM-SEGMENTED"), at(14, "MOVE QYZSEGTR TO QYZRTS-TGT-TRANSACTION"),
              at(14, "MOVE QYZRTS-SSM-RESTORE-MSG TO QYZRTS-SSM-SVCS-NUM")} +
        call("UXRRSVCS", {"QYZRTS-CONTROL-BLOCK", "QYZRTS-SSM-REQUEST-BLOCK", "QYZMAP-IO-AREA"}, 14) +
        Lines{at(14, "IF QYZRTS-TERMINATE"), at(16, "GO TO  QYZTERMINATE"), at(14, "END-IF"), at(12, "END-IF")};
    // The map's address goes into QYZRTS-XFER-MAP-PTR before QYZSAVE-STORAGE is performed, because
    // that section saves nothing while the pointer is NULL. The whole block must precede the state
    // lines: it still tests QYZRTS-IN-OUTPUT-MSG-SAVED, which they then reset. Once a context has
    // been saved, the ELSE branch saves working storage instead, provided the run is segmented.
    const Lines keepFirstMap =
        Lines{at(12, "IF QYZRTS-FIRST-MAP-EXECUTE AND"), at(15, "NOT QYZRTS-IN-CONTEXT-SAVED")} +
        call("UXRASADR", {"QYZMP-MAPA", "QYZRTS-XFER-MAP-PTR"}, 14) +
        Lines{at(14, "MOVE QYZRTS-TRANSACTION TO QYZRTS-TGT-TRANSACTION"),
              at(14, "SET QYZRTS-XFER-WITH-MAP TO TRUE"),
              at(14, "IF QYZRTS-IN-OUTPUT-MSG-SAVED"),
              at(16, "PERFORM QYZSAVE-STORAGE"),
              at(14, "END-IF"),
              at(12, "ELSE"),
              at(14, "IF QYZSEGM-SEGMENTED AND QYZRTS-IN-OUTPUT-MSG-SAVED"),
              at(16, "PERFORM QYZSAVE-WS"),
              at(14, "END-IF"),
              at(12, "END-IF")};
    // Unlike resendState(), the redisplay flags are set only when a context was saved. The message
    // and help flags are reset with or without one, so they cannot linger into the next pass.
    const Lines state = {at(12, "IF QYZRTS-IN-OUTPUT-MSG-SAVED"),
                         at(14, "IF QYZRTS-IN-CONTEXT-SAVED"),
                         at(16, "SET QYZRTS-ERR-REDISPLAY TO TRUE"),
                         at(14, "END-IF"),
                         at(14, "SET QYZRTS-IN-OUTPUT-MSG-NOT-SAVED TO TRUE"),
                         at(14, "SET QYZRTS-OUTPUT-MSG-NOT-SAVED TO TRUE"),
                         at(12, "ELSE"),
                         at(14, "IF QYZRTS-IN-CONTEXT-SAVED"),
                         at(16, "SET QYZRTS-RESTORE-AFTER-HELP TO TRUE"),
                         at(16, "SET QYZRTS-HELP-REDISPLAY TO TRUE"),
                         at(14, "END-IF"),
                         at(14, "SET QYZRTS-IN-HELP-INACTIVE TO TRUE"),
                         at(14, "SET QYZRTS-HELP-INACTIVE TO TRUE"),
                         at(12, "END-IF")};
    // The outbound state is performed first, since a segmented run leaves through QYZTERMINATE and
    // would never come back to it. A nonsegmented run falls through to the exit paragraph.
    const Lines end = {at(12, "PERFORM QYZSET-OUTBOUND-SSM"), at(12, "IF QYZSEGM-SEGMENTED"),
                       at(14, "GO TO QYZTERMINATE"), at(12, "END-IF.")};
    EXPECT_EQ(sectionOf(lines, "QYZHANDLE-RESEND-DATA-MAP"),
              section("QYZHANDLE-RESEND-DATA-MAP", restoreMessage + resend("UXRRSVCS") + keepFirstMap + state + end));

    // A segmented run jumps away before the last line, so QYZRTS-IN-HELP-ACTIVE is set here just
    // for a run that stays in storage. The transfer with the map has to be marked before that
    // jump.
    const Lines helpEnd = {at(12, "IF QYZSEGM-SEGMENTED"),
                           at(14, "IF QYZRTS-FIRST-MAP-EXECUTE AND"),
                           at(17, "NOT QYZRTS-IN-CONTEXT-SAVED"),
                           at(16, "SET QYZRTS-XFER-WITH-MAP TO TRUE"),
                           at(14, "END-IF"),
                           at(14, "GO TO QYZTERMINATE"),
                           at(12, "END-IF"),
                           at(12, "SET QYZRTS-IN-HELP-ACTIVE TO TRUE.")};
    // The message area is saved only while help is not yet active, so a second help request in a
    // row does not replace the saved data map with a help screen. The save comes before the
    // outbound map is switched to the help map and sent.
    EXPECT_EQ(sectionOf(lines, "QYZHANDLE-HELP-REQUEST"),
              section("QYZHANDLE-HELP-REQUEST",
                      Lines{at(12, "IF QYZRTS-IN-HELP-INACTIVE AND QYZSEGM-SEGMENTED"), at(14, "PERFORM QYZSAVE-MSG-AREA"),
                            at(12, "END-IF"), at(12, "MOVE QYZAPP-CURRENT-HELP-MAP TO QYZCTL-OUTBOUND-MAP")} +
                          sendHelp("UXRRSVCS") + helpEnd));

    // A NULL pointer skips both the call and the saved flag. The length is passed ahead of the
    // area: a map length of 100, for instance, gives 108.
    EXPECT_EQ(sectionOf(lines, "QYZSAVE-STORAGE"),
              section("QYZSAVE-STORAGE",
                      Lines{at(12, "MOVE QYZRTS-SSM-SAVE-WS-SEP-LEN TO QYZRTS-SSM-SVCS-NUM"),
                            at(12, "IF QYZRTS-XFER-MAP-PTR NOT = NULL"),
                            at(14, "SET ADDRESS OF QYZCTL-MAP-AREA TO QYZRTS-XFER-MAP-PTR"),
                            at(14, "COMPUTE QYZCTL-MAP-AREA-LEN"), at(20, "= QYZCTL-MAP-LEN + 8"),
                            at(14, "SET QYZRTS-XFER-MAP-SAVED TO TRUE")} +
                          call("UXRRSVCS",
                               {"QYZRTS-CONTROL-BLOCK", "QYZRTS-SSM-REQUEST-BLOCK", "QYZCTL-MAP-AREA-LEN",
                                "QYZCTL-MAP-AREA"},
                               14) +
                          Lines{at(12, "END-IF.")}));
    // Here the length comes from the declared map, not from a pointer, and the data goes straight
    // into QYZMP-MAPA. The call is the last statement, so the period is attached to its last
    // operand.
    EXPECT_EQ(sectionOf(lines, "QYZRESTORE-STORAGE"),
              section("QYZRESTORE-STORAGE",
                      Lines{at(12, "MOVE LENGTH OF QYZMP-MAPA"), at(14, "TO QYZCTL-MAP-AREA-LEN"),
                            at(12, "MOVE QYZRTS-SSM-RESTORE-WS-SEP-LEN TO QYZRTS-SSM-SVCS-NUM"),
                            at(12, "SET QYZRTS-SSM-NO-TRUNCATE TO TRUE")} +
                          call("UXRRSVCS", {"QYZRTS-CONTROL-BLOCK", "QYZRTS-SSM-REQUEST-BLOCK", "QYZCTL-MAP-AREA-LEN",
                                            "QYZMP-MAPA."})));
    // Uses the same QYZMAP-IO-AREA and the same target transaction as the restore at the start of
    // the resend section, which has to find this message again. A failed save ends the run instead
    // of going on to the help map.
    EXPECT_EQ(sectionOf(lines, "QYZSAVE-MSG-AREA"),
              section("QYZSAVE-MSG-AREA",
                      Lines{at(12, "MOVE QYZSEGTR TO QYZRTS-TGT-TRANSACTION"),
                            at(12, "MOVE QYZRTS-SSM-SAVE-MSG TO QYZRTS-SSM-SVCS-NUM")} +
                          call("UXRRSVCS", {"QYZRTS-CONTROL-BLOCK", "QYZRTS-SSM-REQUEST-BLOCK", "QYZMAP-IO-AREA"}) +
                          Lines{at(12, "IF QYZRTS-TERMINATE"), at(14, "GO TO QYZTERMINATE"), at(12, "END-IF.")}));
    // The record block sits between the two common parts. The address comes from a call nested at
    // column 14, while the length is moved by the program itself.
    EXPECT_EQ(sectionOf(lines, "QYZSET-OUTBOUND-SSM"),
              section("QYZSET-OUTBOUND-SSM",
                      kOutboundContext +
                          Lines{at(12, "IF QYZRTS-IN-WSR-SAVED"), at(14, "SET QYZRTS-WSR-SAVED TO TRUE")} +
                          call("UXRASADR", {"WSREC", "QYZRTS-DXFR-XFER-REC-PTR"}, 14) +
                          Lines{at(14, "MOVE LENGTH OF WSREC"), at(16, "TO QYZRTS-DXFR-XFER-REC-LEN"), at(12, "ELSE"),
                                at(14, "SET QYZRTS-DXFR-XFER-REC-PTR TO NULL"),
                                at(14, "MOVE ZERO TO QYZRTS-DXFR-XFER-REC-LEN"), at(12, "END-IF")} +
                          kOutboundTransferMap));

    // The two-blank jumps are the resend's alone.
    for (const std::string& name : sectionNames(lines)) {
        // Goes through every section written, including those whose bodies are not compared above,
        // such as QYZSAVE-WS and QYZRESTORE-WS.
        const Lines body = sectionOf(lines, name);
        const auto twoBlanks = std::count_if(body.begin(), body.end(), [](const std::string& line) {
            return line.find("GO TO  QYZTERMINATE") != std::string::npos;
        });
        // The resend section has two such jumps, one after restoring the message and one after the
        // resend itself. A one-blank jump does not match the search text, so the other sections
        // count zero.
        EXPECT_EQ(twoBlanks, name == "QYZHANDLE-RESEND-DATA-MAP" ? 2 : 0) << name;
    }
}

// A program that neither switches nor is always or never segmented (execMode 3 without a first
// map) writes no closing lines; its last statement still ends the sentence before the exit
// paragraph.
TEST_F(SegmentationControl, TheHandlingSectionsEndTheirSentenceWithoutClosingLines) {
    // HXATXMR stays the target, so the difference from the nonsegmented test comes from the
    // execution mode alone.
    const Lines lines = written(Appl{.execMode = 3});
    // The period moves to the END-IF of the state lines, because no PERFORM of QYZSET-OUTBOUND-SSM
    // follows them here.
    EXPECT_EQ(sectionOf(lines, "QYZHANDLE-RESEND-DATA-MAP"),
              section("QYZHANDLE-RESEND-DATA-MAP", resend("UXRRSVCS") + resendState("END-IF.")));
    // The PERFORM becomes the last statement and takes the period; the line that sets
    // QYZRTS-IN-HELP-ACTIVE is gone as well.
    EXPECT_EQ(sectionOf(lines, "QYZHANDLE-HELP-REQUEST"),
              section("QYZHANDLE-HELP-REQUEST", sendHelp("UXRRSVCS", "PERFORM QYZSET-OUTBOUND-SSM.")));
}

// The save list: the working-storage record whatever its flags, a record of a message queue with
// its control block, no record that redefines another, and the group of level-77 items once,
// when the working storage declares it.
TEST_F(SegmentationControl, TheSaveListHoldsTheGroupsTheProgramDeclares) {
    // Two items but one expected operand: the items are saved through their common group
    // QYZ77-ITEMS, not one by one.
    const std::string level77Items = R"(, {"name": "WSFLAG", "level": 77, "bytes": 1, "dataType": "CHA"})"
                                     R"(, {"name": "WSCODE", "level": 77, "bytes": 6, "dataType": "CHA"})";
    const std::string fillerItem = R"(, {"name": "*", "level": 77, "bytes": 4, "dataType": "CHA"})";
    const std::string emptyItem = R"(, {"name": "WSNONE", "level": 77, "bytes": 0, "dataType": "CHA"})";
    struct Case {
        const char* label;
        std::string level77;
        // True when QYZ77-ITEMS must be among the operands, which in these cases takes a level-77
        // item that has both a name and a length.
        bool groupSaved;
    };
    const Case cases[] = {
        {"two level-77 items", level77Items, true},
        {"a filler at level 77", fillerItem, false},
        {"a level-77 item of no length", emptyItem, false},
        {"no level-77 items", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Appl a{.target = "QDBVS", .workStor = "WSREC"};
        // The record claims level-77 items in the filler and the zero-length cases too, so the
        // claim alone must not bring the group into the list. WSSHORT redefines WSREC and shares
        // its storage; it is therefore missing from the expected operands, as saving WSREC covers
        // it.
        a.members = R"(, {"record": {"name": "WSREC", "recordType": "WORKSTOR", "level77Items": )" +
                    std::string(c.level77.empty() ? "false" : "true") + R"(, "items": [)"
                    R"({"name": "WSDATA", "level": 3, "bytes": 10, "dataType": "CHA"})" + c.level77 + "]}}" +
                    R"(, {"record": {"name": "WSSHORT", "recordType": "REDEFREC", "redefineRecordName": "WSREC", "items": [)"
                    R"({"name": "WSPART", "level": 3, "bytes": 4, "dataType": "CHA"}]}})"
                    R"(, {"record": {"name": "QREC", "recordType": "SERIAL", "fileName": "QFILE", "items": [)"
                    R"({"name": "QDATA", "level": 3, "bytes": 20, "dataType": "CHA"}]}})"
                    R"(, {"process": {"name": "PUTQ", "procOption": "ADD", "procObjectName": "QREC", "text": "", "statements": []}})";
        a.processes = R"(, {"name": "PUTQ"})";
        // No process uses WSSHORT, so it is named as an additional member. Otherwise its absence
        // from the save list would prove nothing about redefinition.
        a.moreAppl = R"(, "additionalMembers": [{"kind": "RECORD", "name": "WSSHORT"}])";
        a.controlFields = R"(, "files": [{"name": "QFILE", "fileType": "MSGQ-SINGLE", "systemName": "QFILE"}])";
        // The reader refuses an item of no bytes; the writer, given one, leaves the group out.
        if (c.level77 == emptyItem) run_.taskRun().skipReaderChecks();
        const Lines saveWs = sectionOf(written(a), "QYZSAVE-WS");
        std::vector<std::string> operands = {"QYZRTS-CONTROL-BLOCK", "QYZRTS-SSM-REQUEST-BLOCK", "QYZWORDS",
                                             "QYZSEG-DEST-VALS", "QYZTRACEBACK-TABLE"};
        // The group stands right after the fixed operands and ahead of the map, although its items
        // belong to WSREC, whose own group comes last.
        if (c.groupSaved) operands.push_back("QYZ77-ITEMS");
        // The records in the order of the run's records, by name.
        for (const char* operand : {"QYZMP-MAPA", "QYZMSQ-QREC-GP", "QYZFILE-QFILE-CONTROL", "QYZWS-WSREC-GP"})
            operands.push_back(operand);
        // The closing SET line is part of the block, so an additional operand behind the last
        // expected one, such as a group for WSSHORT, makes the check fail.
        EXPECT_TRUE(containsBlock(saveWs, call("UXRRSVCS", operands) + Lines{at(12, "SET QYZRTS-CONTEXT-SAVED TO TRUE.")}))
            << ::testing::PrintToString(saveWs);
    }
}

// A record of an LSQF file is saved in the I/O area of the LSQF layout the program declares for it.
TEST_F(SegmentationControl, TheSaveListHoldsAnLsqfRecordInItsLsqfArea) {
    Appl a{.target = "QDBVS", .workStor = "WSREC"};
    // The two TP entries are repeated so that the LSQF entry is the third, the position that
    // pcbNumber 3 of the file LOGF refers to.
    a.psbEntries = R"([{"pcbType": "TP"}, {"pcbType": "TP"}, {"pcbType": "LSQF", "dbName": "LOGDB"}])";
    a.members = R"(, {"record": {"name": "WSREC", "recordType": "WORKSTOR", "items": [)"
                R"({"name": "WSDATA", "level": 3, "bytes": 10, "dataType": "CHA"}]}})"
                R"(, {"record": {"name": "LREC", "recordType": "SERIAL", "fileName": "LOGF", "items": [)"
                R"({"name": "LDATA", "level": 3, "bytes": 20, "dataType": "CHA"}]}})"
                R"(, {"process": {"name": "PUTL", "procOption": "ADD", "procObjectName": "LREC", "text": "", "statements": []}})";
    a.processes = R"(, {"name": "PUTL"})";
    a.controlFields = R"(, "files": [{"name": "LOGF", "fileType": "LSQF", "systemName": "LOGF", "pcbNumber": 3}])";
    const Lines saveWs = sectionOf(written(a), "QYZSAVE-WS");
    // The prefix of the saved group follows the file: QYZLSQ here, QYZMSQ for the message queue
    // and QYZRCD for the indexed file. Checking it together with its neighbour also fixes the
    // order by name, LREC before WSREC.
    EXPECT_TRUE(containsBlock(saveWs, {at(34, "QYZLSQ-LREC-GP"), at(34, "QYZWS-WSREC-GP")}))
        << ::testing::PrintToString(saveWs);
}

// Whole programs with a converse: every name the sections use is declared by the program or by
// a run-time copybook.
TEST_F(SegmentationControl, AConversingProgramDeclaresWhatItsSectionsUse) {
    struct Case {
        const char* label;
        Appl appl;
    };
    // The cases cover the different shapes of the sections: save and restore alone, a first map
    // with a working-storage record, a segmented run that also uses QYZSEGM, and two targets with
    // the handling sections only.
    Appl qdbvs{.target = "QDBVS"};
    Appl firstMap{.firstMap = true, .workStor = "WSREC"};
    firstMap.members = R"(, {"record": {"name": "WSREC", "recordType": "WORKSTOR", "items": [)"
                       R"({"name": "WSDATA", "level": 3, "bytes": 10, "dataType": "CHA"}]}})";
    Appl segmented{.target = "HXBTXMR", .execMode = 1};
    segmented.facts = [](Gex_Appl& appl) { appl.usesQYZSEGM = true; };
    const Case cases[] = {
        {"a converse on QDBVS", qdbvs},
        {"a first map on HXATXMR", firstMap},
        {"a segmented converse with QYZSEGM on HXBTXMR", segmented},
        {"a converse on RXMDS", Appl{.target = "RXMDS"}},
        {"a converse on JRW", Appl{.target = "JRW"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Names can be resolved just in a whole program, as the sections refer to data declared in
        // other divisions.
        const Lines program = run_.programLines(membersOf(c.appl), optionsOf(c.appl));
        ASSERT_FALSE(program.empty());
        // Guards against an empty success: a program without any of these sections would have no
        // unexplained names from them either. ASSERT leaves the test at once, so the remaining
        // cases are then not run.
        const Lines sections = written(c.appl);
        ASSERT_FALSE(sectionNames(sections).empty());
        // Comparing with an empty vector, not just testing for emptiness, prints the undeclared
        // names when the check fails.
        EXPECT_EQ(unexplainedNames(program), std::vector<std::string>{});
    }
}
