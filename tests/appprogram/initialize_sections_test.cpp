// The start-up sections: the first values of the special words, files, print destination, level-77
// items and records; the per-call refresh; the external initialisation by target, kind and
// option; the map initialisation and the move of a passed working-storage record.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "model/application.h"
#include "model/files.h"
#include "model/maps.h"
#include "model/records.h"
#include "services/sequence.h"
#include "tests/appfiles/file_definitions.h"
#include "tests/appprogram/appl_writer_run.h"
#include "tests/appprogram/program_sections.h"
#include "tests/support/code_columns.h"

using namespace program_sections;
namespace fd = file_definitions;

namespace {
using ProgramSetup = ApplicationSetup;

// Each test describes a program in a ProgramSetup, has written generate its start-up sections, and
// compares the resulting COBOL lines with a list built from the column helpers. Most tests cut out
// a slice with between and pin only that, so a change elsewhere in the sections does not disturb
// them. The facts callbacks set model fields directly where the setup's text fields do not.
class InitializeSections : public ::testing::Test {
protected:
    // Runs genInitializeSections alone, so the returned lines hold the start-up sections and not a
    // whole generated program. Several calls in one test reuse run_, which is how the case loops
    // generate one program after another.
    Lines written(const ProgramSetup& s) {
        return writtenFor(run_, s, [](Task_GenAppl& task) { task.genInitializeSections(); });
    }

    // GoogleTest builds a new fixture object for each test, so whatever run_ holds is carried from
    // one written call to the next inside a test but not from one test to another.
    ApplWriterRun run_;
};

// The lines after the first `after` up to and including the next `through`.
Lines between(const Lines& lines, const std::string& after, const std::string& through) {
    // The markers are compared with whole lines, including their leading columns, so they have to
    // be built with the same helpers as the expected text. If a marker occurs more than once, the
    // first occurrence counts.
    auto from = std::find(lines.begin(), lines.end(), after);
    // A missing marker gives a one-line result that names it. The comparison then fails with the
    // marker in its message, instead of looking like an empty slice.
    if (from == lines.end()) return {"(no line " + after + ")"};
    // Searching from the line after the start marker means that an earlier occurrence of the end
    // marker is not taken, and that the range below cannot run backwards.
    auto to = std::find(from + 1, lines.end(), through);
    if (to == lines.end()) return {"(no line " + through + ")"};
    // The start marker is left out and the end marker is kept: for lines A B C D, after A and
    // through C, the result is B C. A found slice is therefore never empty, and a case that
    // expects no lines of its own still has to list the end marker.
    return Lines(from + 1, to + 1);
}

// Serves as the end marker for the special words and as the start marker for the file and print
// destination lines that follow them.
const std::string kSegmentDefined = verb("SET QYZSEGM-DEFINED TO TRUE");
// Closes the print destination slices and opens the slices for pointers, level-77 items and
// records. It must stay defined before kDestinationFlags, which copies it: constants at namespace
// scope are initialised in the order of their definition.
const std::string kDestinationChanged = verb("MOVE \"N\" TO QYZAPP-QYZDESTP-CHANGED");
const Lines kDestinationFlags = {verb("MOVE \"N\" TO QYZAPP-QYZDESTP-DIFF"), kDestinationChanged};
// The addresses of the national-language blocks; the line format carries the words past column 72
// on to a line of their own.
const Lines kNlsBlocks = {verb("SET ADDRESS OF QYZIOP-NLS-INDEP-CTL-BLOCK TO"), at(13, "QYZRTS-IOP-TABLE-PTR"),
                          verb("SET ADDRESS OF QYZIOE-NLS-DEP-CTL-BLOCK TO"), at(13, "QYZRTS-DOP-TABLE-PTR")};

// Walks the static file list of the model and changes every file with this name. A name that
// matches nothing changes nothing and reports nothing, so a misspelt name shows up only as a
// difference in the generated lines.
void setFile(const char* name, const std::function<void(Gex_File&)>& change) {
    for (Gex_File* file : objects<Gex_File>(Gex_File::list_pAll))
        if (file->name() == name) change(*file);
}

// Compares the complete output and not a slice, so an extra, missing or moved line in any of the
// three sections fails here. It is the reference for the layout: a frame, the section header, the
// statements and the exit paragraph, three times over.
TEST_F(InitializeSections, AProgramWithoutFilesRecordsAndMapsGetsTheThreeFixedSections) {
    const Lines expected =
        frame("Initialise storage") +
        Lines{at(8, "QYZINITIALIZE-STORAGE SECTION."), verb("MOVE SPACES TO QYZWORDS-I"), verb("MOVE ZERO TO QYZCNVCM"),
              verb("MOVE ZERO TO QYZFEC QYZRCODE"), verb("MOVE ZERO TO QYZDLERR QYZSQISL QYZOVER QYZOVERS"),
              verb("MOVE SPACES TO QYZDLPSB"), kSegmentDefined, verb("MOVE SPACES TO QYZDESTP")} +
        kDestinationFlags + Lines{verb("CONTINUE.")} + exitOf("QYZINITIALIZE-STORAGE") + frame("Refresh storage") +
        Lines{at(8, "QYZREFRESH-STORAGE SECTION."),
              verb("MOVE ZERO TO QYZDLCER QYZDLCON QYZDLRST"),
              verb("MOVE ZERO TO QYZTST QYZDLLEV QYZDLSSG"),
              verb("MOVE ZERO TO QYZMNO QYZDLKYL"),
              verb("MOVE SPACES TO QYZDLSTC QYZDLDBD QYZDLKEY QYZDLPRO QYZDLSEG"),
              verb("MOVE SPACES TO QYZMSG OF QYZWORDS"),
              verb("MOVE \"N\" TO QYZMNO-MSG-FILE-SW"),
              verb("MOVE LOW-VALUES TO QYZSQLCA"),
              verb("MOVE \"SQLCA\" TO QYZSQNAM"),
              verb("MOVE +136 TO QYZSQABC"),
              verb("MOVE ZERO TO QYZSQCOD QYZSQRRL"),
              verb("MOVE ZERO TO QYZSQRD1 QYZSQRD2 QYZSQRD3"),
              verb("MOVE ZERO TO QYZSQRD4 QYZSQRD5 QYZSQRD6"),
              verb("IF NOT QYZRTS-SET OR NOT QYZRTS-TERMINATE"),
              clause("MOVE SPACES TO QYZRTS-DXFR-APPLID"),
              clause("SET QYZRTS-XFER-MAP-PTR TO NULL"),
              clause("SET QYZRTS-DXFR-XFER-REC-PTR TO NULL"),
              clause("MOVE ZERO TO QYZRTS-DXFR-XFER-REC-LEN"),
              verb("END-IF.")} +
        exitOf("QYZREFRESH-STORAGE") + frame("External initialisation") +
        Lines{at(8, "QYZEXTERNAL-INITIALIZATION SECTION."),
              verb("MOVE ZERO TO QYZCTL-RETURN-CODE"),
              verb("IF NOT QYZRTS-SET OR"),
              at(15, "QYZRTS-INIT-PROFILE NOT = QYZRTS-CURR-PROFILE"),
              clause("CALL \"UXRRSINT\" USING QYZRTS-CONTROL-BLOCK"),
              verb("END-IF"),
              verb("IF QYZRTS-TERMINATE-ON-ERROR"),
              clause("GO TO QYZEXTERNAL-INITIALIZATION-X"),
              verb("END-IF")} +
        kNlsBlocks +
        Lines{verb("IF NOT QYZRTS-TERMINATE"), clause("SET QYZRTS-EXECUTE TO TRUE"), verb("END-IF.")} +
        exitOf("QYZEXTERNAL-INITIALIZATION");
    // The empty braces give a default ApplicationSetup. Later tests mostly change single fields of
    // it, so their differences can be read against this list.
    EXPECT_EQ(written({}), expected);
}

// Two slices are checked for each setup: the start value of QYZCNVCM, and the lines from QYZDLPSB
// to the segment flag. Each setup changes only the fields that its case is about.
TEST_F(InitializeSections, TheSpecialWordsStartByTargetPsbAndSegmentTransaction) {
    struct Case {
        const char* label;
        ProgramSetup setup;
        Lines wanted;  // from MOVE ZERO TO QYZDLERR ... through SET QYZSEGM-DEFINED TO TRUE
    };
    ProgramSetup qdbvs;
    qdbvs.target = "QDBVS";
    qdbvs.appType = "MAIN";
    ProgramSetup monitor;
    monitor.target = "HXATXMR";
    monitor.appType = "MAIN";
    ProgramSetup segmentTransaction;
    // The raw string keeps the backslash, so the quote is escaped in the setup text and the value
    // becomes TR"1. In the COBOL literal the inner quote has to be doubled, giving "TR""1". The
    // fragment starts with a comma because it continues an existing list of fields.
    segmentTransaction.control = R"(, "applTransID2": "TR\"1")";
    // Combines both sources of the transaction name. The configured TR2 takes the place of
    // EIBTRNID, while the move of EIBTRMID, which depends on the target, stays.
    ProgramSetup monitorWithSegmentTransaction = monitor;
    monitorWithSegmentTransaction.control = R"(, "applTransID2": "TR2")";
    ProgramSetup psbParameter;
    psbParameter.facts = [](Gex_Appl& appl) { appl.hasQYZDLPSBAsInputParm = true; };
    ProgramSetup rxmds;
    rxmds.target = "RXMDS";
    // Every wanted list ends with kSegmentDefined because between keeps its end marker. The last
    // two cases consist of that line alone, which shows that nothing is moved to QYZDLPSB when it
    // is an input parameter or the target is RXMDS.
    const std::vector<Case> cases = {
        {"QDBVS: commit, the PSB's name", qdbvs, {verb("MOVE \"PAYPSB\" TO QYZDLPSB"), kSegmentDefined}},
        {"HXATXMR: the running transaction and terminal", monitor,
         {verb("MOVE SPACES TO QYZDLPSB"), verb("IF QYZSEGTR = LOW-VALUES"), clause("MOVE EIBTRNID TO QYZSEGTR"),
          verb("END-IF"), verb("MOVE EIBTRMID TO QYZLTERM QYZUSR"), kSegmentDefined}},
        {"a segment transaction, quotes doubled", segmentTransaction,
         {verb("MOVE SPACES TO QYZDLPSB"), verb("IF QYZSEGTR = LOW-VALUES"), clause("MOVE \"TR\"\"1\" TO QYZSEGTR"),
          verb("END-IF"), kSegmentDefined}},
        {"a segment transaction on HXATXMR", monitorWithSegmentTransaction,
         {verb("MOVE SPACES TO QYZDLPSB"), verb("IF QYZSEGTR = LOW-VALUES"), clause("MOVE \"TR2\" TO QYZSEGTR"),
          verb("END-IF"), verb("MOVE EIBTRMID TO QYZLTERM QYZUSR"), kSegmentDefined}},
        {"the PSB is a parameter", psbParameter, {kSegmentDefined}},
        {"RXMDS keeps QYZDLPSB", rxmds, {kSegmentDefined}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Lines lines = written(c.setup);
        EXPECT_EQ(between(lines, verb("MOVE ZERO TO QYZDLERR QYZSQISL QYZOVER QYZOVERS"), kSegmentDefined), c.wanted);
        // Inside the loop this flag hides the ProgramSetup of the same name declared above.
        const bool qdbvs = c.setup.target == "QDBVS";
        // Only QDBVS starts QYZCNVCM at 1. The check runs for every case, so the zero of the other
        // targets is pinned as well.
        EXPECT_EQ(between(lines, verb("MOVE SPACES TO QYZWORDS-I"), verb("MOVE ZERO TO QYZFEC QYZRCODE")),
                  (Lines{verb(qdbvs ? "MOVE 1 TO QYZCNVCM" : "MOVE ZERO TO QYZCNVCM"),
                         verb("MOVE ZERO TO QYZFEC QYZRCODE")}));
    }
}

// Nine lines of a file kept in a data set or queue of its own.
Lines fileDestination(const std::string& f, const std::string& destination) {
    // The destination is inserted as it stands, so the caller passes a finished COBOL literal with
    // its outer quotes and with inner quotes already doubled. For KIX that is "CUST""X". It
    // appears twice, once for the destination and once for its FLD copy.
    return {verb("MOVE 0 TO QYZSTA-" + f + "-RC"),
            verb("MOVE SPACES TO QYZFILE-" + f + "-QYZLOC"),
            verb("MOVE " + destination + " TO"),
            at(17, "QYZFILE-" + f + "-QYZDEST"),
            verb("MOVE " + destination + " TO"),
            at(17, "QYZFILE-" + f + "-QYZDEST-FLD"),
            verb("MOVE \"N\" TO QYZFILE-" + f + "-DESTC"),
            verb("MOVE \"N\" TO QYZFILE-" + f + "-DEST-DIFF"),
            verb("SET QYZFILE-" + f + "-GENDEST TO TRUE")};
}

// One program declares a file of every kind tested, so a single comparison covers the lines of
// each kind, their order, and the files that must leave no lines.
TEST_F(InitializeSections, EachFileOfTheProgramsOwnRecordsGetsTheLinesOfItsKind) {
    ProgramSetup setup;
    // The message queues and the LSQF file need the application's PSB.
    setup.application = R"(, "psbName": "PAYPSB")";
    setup.moreMembers = R"(, {"psb": {"name": "PAYPSB", "entries": [{"pcbType": "TP"}, {"pcbType": "TP"}]}})";
    // Only KIX is given a system name, with a quote in it. The other files that get the nine lines
    // are expected to show their own file name as destination, for example "SER" for SER.
    setup.control = fd::fileList({{"MQS", "MSGQ-SINGLE"},
                                  {"MQM", "MSGQ-MULTI"},
                                  {"LSQ", "LSQF"},
                                  {"KIX", "KIDX", "", "CUST\\\"X"},
                                  {"SER", "BSEQ"},
                                  {"TDQ", "TDQUEUE"},
                                  {"DYN", "KIDX-DYNAMIC"},
                                  {"RTS", "SERIAL-RTS"},
                                  {"SPL", "SPOOL"},
                                  {"TSA", "TSAUX"},
                                  {"TSM", "TSMAIN"},
                                  {"KRT", "KIDX-RTS"},
                                  {"NOREC", "KIDX"},
                                  {"SCANF", "KIDX"},
                                  {"QYZPRINT", "KIDX"}});
    setup.facts = [](Gex_Appl&) {
        for (Gex_File* file : objects<Gex_File>(Gex_File::list_pAll)) {
            // NOREC and SCANF have no record of their own and so get no destination lines. NOREC
            // leaves no trace in the expected output, and SCANF appears only through its scan
            // switch.
            file->hasLocalRecord = file->name() != "NOREC" && file->name() != "SCANF";
            // Every file starts as serial so that the calls below alone decide which ones are
            // indexed. The loop has to run before them, otherwise it would overwrite their
            // RecINDEXED.
            file->organisation = RecSERIAL;
        }
        // Indexed files scanned in a set: the print file and one without records of its own.
        for (const char* name : {"SCANF", "QYZPRINT"}) {
            // Both facts are needed for a SCAN-SW-OFF line. QYZPRINT does have a local record
            // here, yet it gets no nine-line block: its destination is the single move to
            // QYZDESTP.
            setFile(name, [](Gex_File& file) {
                file.organisation = RecINDEXED;
                file.usedInSetScan = true;
            });
        }
        // Scanned, but not indexed; indexed, but not scanned.
        setFile("SER", [](Gex_File& file) { file.usedInSetScan = true; });
        // With SER and KIX each meeting only one of the two conditions, the expected list has
        // their destination lines but no scan switch for either.
        setFile("KIX", [](Gex_File& file) { file.organisation = RecINDEXED; });
    };
    // The two message queue kinds take their destination from the GENDEST field at run time
    // instead of from a literal, then reset the return code. The LSQF file has the return code
    // reset and nothing else.
    const Lines queue = {verb("MOVE QYZFILE-MQS-GENDEST"), clause("TO QYZFILE-MQS-QYZDEST"), verb("MOVE 0 TO QYZSTA-MQS-RC"),
                         verb("MOVE QYZFILE-MQM-GENDEST"), clause("TO QYZFILE-MQM-QYZDEST"), verb("MOVE 0 TO QYZSTA-MQM-RC"),
                         verb("MOVE 0 TO QYZSTA-LSQ-RC")};
    // The blocks follow the order of the file list above. The print destination and its two flags
    // come last, which is why the flags can serve as the end marker.
    const Lines wanted = queue + fileDestination("KIX", "\"CUST\"\"X\"") + fileDestination("SER", "\"SER\"") +
                         fileDestination("TDQ", "\"TDQ\"") + fileDestination("DYN", "\"DYN\"") +
                         fileDestination("RTS", "\"RTS\"") + fileDestination("SPL", "\"SPL\"") +
                         fileDestination("TSA", "\"TSA\"") + fileDestination("TSM", "\"TSM\"") +
                         fileDestination("KRT", "\"KRT\"") +
                         Lines{verb("SET QYZFILE-SCANF-SCAN-SW-OFF TO TRUE"), verb("SET QYZFILE-QYZPRINT-SCAN-SW-OFF TO TRUE"),
                               verb("MOVE \"QYZPRINT\" TO QYZDESTP")} +
                         kDestinationFlags;
    EXPECT_EQ(between(written(setup), kSegmentDefined, kDestinationChanged), wanted);
}

// Three things decide the form: whether the target is one of the TXMR monitors, whether printDest
// is TERMID, and the kind of the print file. The application type then selects between a fixed
// name and the terminal, and whether the caller's destination is tried first.
TEST_F(InitializeSections, ThePrintDestinationFollowsTargetKindAndPrintOption) {
    struct Case {
        const char* label;
        std::string target;
        std::string appType;
        std::string printDest;  // empty: no print file
        std::string fileKind;
        std::string systemName;
        Lines wanted;  // before the two flags
    };
    // The form for MAIN and CALLED programs: the system name is moved and then copied to
    // QYZRTS-INIT-QYZDESTP. The lines are indented as clauses even in a main program, where no IF
    // surrounds them.
    const Lines kind0 = {clause("MOVE \"PRT1\" TO QYZDESTP"), clause("MOVE QYZDESTP TO QYZRTS-INIT-QYZDESTP")};
    // The batch types MAINBATCH and CALLEDBATCH use the running terminal instead, so the system
    // name PRT1 of their cases does not appear.
    const Lines kind1 = {clause("MOVE EIBTRMID TO QYZDESTP"), clause("MOVE QYZDESTP TO QYZRTS-INIT-QYZDESTP")};
    // A called program first takes a destination already present in QYZRTS-INIT-QYZDESTP. Only
    // when that field holds LOW-VALUES does the ELSE branch set it, and the case adds the closing
    // END-IF.
    const Lines callerFirst = {verb("IF QYZRTS-INIT-QYZDESTP NOT = LOW-VALUES"),
                              clause("MOVE QYZRTS-INIT-QYZDESTP TO QYZDESTP"), verb("ELSE")};
    // The later cases drop one condition at a time: a SPOOL file, the option QYZP or a target that
    // is no monitor each lead back to the single move. On RXMDS only the name QYZPRINT is replaced
    // by QJXVPRNT, while PRT1 is kept.
    const std::vector<Case> cases = {
        {"no print file", "HXABATCH", "MAINBATCH", "", "", "", {verb("MOVE SPACES TO QYZDESTP")}},
        {"batch, quotes doubled", "HXABATCH", "MAINBATCH", "QYZP", "BSEQ", "PR\\\"T", {verb("MOVE \"PR\"\"T\" TO QYZDESTP")}},
        {"the default name off RXMDS", "HXABATCH", "MAINBATCH", "QYZP", "BSEQ", "QYZPRINT",
         {verb("MOVE \"QYZPRINT\" TO QYZDESTP")}},
        {"the midrange printer file", "RXMDS", "MAINBATCH", "QYZP", "BSEQ", "QYZPRINT", {verb("MOVE \"QJXVPRNT\" TO QYZDESTP")}},
        {"a named printer on RXMDS", "RXMDS", "MAINBATCH", "QYZP", "BSEQ", "PRT1", {verb("MOVE \"PRT1\" TO QYZDESTP")}},
        {"TERMID, main", "HXATXMR", "MAIN", "TERMID", "TDQUEUE", "PRT1", kind0},
        {"TERMID, main batch", "HXBTXMR", "MAINBATCH", "TERMID", "TDQUEUE", "PRT1", kind1},
        {"TERMID, called", "DKWTXMR", "CALLED", "TERMID", "TDQUEUE", "PRT1", callerFirst + kind0 + Lines{verb("END-IF")}},
        {"TERMID, called batch", "HXATXMR", "CALLEDBATCH", "TERMID", "TDQUEUE", "PRT1",
         callerFirst + kind1 + Lines{verb("END-IF")}},
        {"TERMID, spool", "HXATXMR", "MAIN", "TERMID", "SPOOL", "PRT1", {verb("MOVE \"PRT1\" TO QYZDESTP")}},
        {"QYZP on a monitor", "HXATXMR", "MAIN", "QYZP", "TDQUEUE", "PRT1", {verb("MOVE \"PRT1\" TO QYZDESTP")}},
        {"TERMID off the monitors", "HXABATCH", "MAINBATCH", "TERMID", "BSEQ", "PRT1", {verb("MOVE \"PRT1\" TO QYZDESTP")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ProgramSetup setup;
        setup.target = c.target;
        setup.appType = c.appType;
        // Without printDest neither the option nor the QYZPRINT file is declared, which is the
        // case that expects SPACES. Otherwise the file is named QYZPRINT in every case, and QYZP
        // or TERMID is only the value of the option.
        if (!c.printDest.empty())
            setup.control = R"(, "printDest": ")" + c.printDest + "\"" + fd::fileList({{"QYZPRINT", c.fileKind, "", c.systemName}});
        EXPECT_EQ(between(written(setup), kSegmentDefined, kDestinationChanged), c.wanted + kDestinationFlags);
    }
    // A print file without a system name moves SPACES: no COBOL literal is empty.
    for (const char* target : {"HXABATCH", "HXATXMR"}) {
        SCOPED_TRACE(target);
        ProgramSetup setup;
        setup.target = target;
        setup.appType = "MAIN";
        // The file entry is written out here so that it has no system name field at all. Pairing
        // QYZP with the batch target and TERMID with the monitor covers both the single move and
        // the form that also sets QYZRTS-INIT-QYZDESTP.
        setup.control = std::string(R"(, "printDest": ")") + (std::string(target) == "HXABATCH" ? "QYZP" : "TERMID") +
                        R"(", "files": [{"name": "QYZPRINT", "fileType": "BSEQ"}])";
        const Lines move = std::string(target) == "HXABATCH"
                               ? Lines{verb("MOVE SPACES TO QYZDESTP")}
                               : Lines{clause("MOVE SPACES TO QYZDESTP"), clause("MOVE QYZDESTP TO QYZRTS-INIT-QYZDESTP")};
        EXPECT_EQ(between(written(setup), kSegmentDefined, kDestinationChanged), move + kDestinationFlags);
    }
}

// The pointers are expected only on RXMDS, and setting the parameter COBOLRXM to OPM removes them.
// They stand between the destination flags and CONTINUE., so a case without them leaves just that
// closing line.
TEST_F(InitializeSections, TheIleCompilerGetsTheConditionHandlerPointers) {
    struct Case {
        const char* label;
        std::string target;
        std::string parameters;
        Lines wanted;
    };
    const std::vector<Case> cases = {
        {"RXMDS", "RXMDS", "",
         {verb("SET QYZ-CALL-STMT-QYZRT8-PTR TO ADDRESS OF QYZRT8"), verb("SET QYZ-CALL-STMT-QYZPROGM-PTR TO ADDRESS OF QYZPROGM"),
          verb("SET QYZ-CALL-STMT-COND-HDLR-PARM-P TO"), clause("ADDRESS OF QYZ-CALL-STMT-COND-HDLR-PARMS"),
          verb("SET QYZ-CALL-STMT-COND-HDLR-PTR TO ENTRY \"JXVRCACH\"")}},
        {"RXMDS with the OPM compiler", "RXMDS", R"(, {"name": "COBOLRXM", "value": "OPM"})", {}},
        {"HXABATCH", "HXABATCH", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ProgramSetup setup;
        setup.target = c.target;
        setup.parameters = c.parameters;
        EXPECT_EQ(between(written(setup), kDestinationChanged, verb("CONTINUE.")), c.wanted + Lines{verb("CONTINUE.")});
    }
}

// The working-storage record PAYWS with an item at level 3 and the level-77 items.
std::string level77Record(const std::string& items) {
    // The items are appended directly after AMT, so the argument must either be empty or start
    // with a comma, as level77 makes it. The record is marked level77Items even when no such item
    // is passed.
    return R"(, {"record": {"name": "PAYWS", "recordType": "WORKSTOR", "level77Items": true, "items": [)" +
           fd::item("AMT", 5, "NUM") + items +
           "]}}";
}
std::string level77(const std::string& name, unsigned bytes, const std::string& type) {
    return R"(, {"name": ")" + name + R"(", "level": 77, "bytes": )" + std::to_string(bytes) + R"(, "dataType": ")" + type +
           "\"}";
}

TEST_F(InitializeSections, TheLevel77ItemsOfTheWorkingStorageRecordAreInitialisedOnce) {
    ProgramSetup setup;
    setup.application = kWorkStorageName;
    // Only the hexadecimal and the zoned item get a move of their own after the group INITIALIZE;
    // CH, PK and BN add no line. The repair call addresses one byte at position LENGTH OF NM,
    // which is byte 5 for the five-byte NM.
    setup.moreMembers = level77Record(level77("HX", 2, "HEX") + level77("NM", 5, "NUM") + level77("CH", 4, "CHA") +
                                      level77("PK", 3, "PACK") + level77("BN", 4, "BIN"));
    // The zoned item's sign is repaired through the fixed-number service on its last byte.
    const Lines wanted = {verb("INITIALIZE QYZ77-ITEMS-GROUP"), verb("MOVE LOW-VALUES TO HX OF QYZ77-ITEMS"),
                          verb("MOVE ZERO TO NM OF QYZ77-ITEMS"),
                          verb("CALL \"UXRFXNUM\" USING NM OF QYZ77-ITEMS(LENGTH OF NM OF"), at(13, "QYZ77-ITEMS:1)"),
                          verb("PERFORM QYZSETEMP-PAYWS"), verb("CONTINUE.")};
    EXPECT_EQ(between(written(setup), kDestinationChanged, verb("CONTINUE.")), wanted);

    // On RXMDS (no positive-sign option) neither zoned nor packed-fixed items get a repair.
    setup.target = "RXMDS";
    // The same setup is used again with another target and other items, while the application
    // still names PAYWS as its working-storage record.
    setup.moreMembers = level77Record(level77("PF", 3, "PACF") + level77("NM", 5, "NUM"));
    const Lines lines = written(setup);
    // The slice is cut from INITIALIZE itself and not from the destination flags, because RXMDS
    // also writes its condition handler pointers between those flags and CONTINUE. The assertion
    // stops the test before an end iterator is advanced.
    const auto from = std::find(lines.begin(), lines.end(), verb("INITIALIZE QYZ77-ITEMS-GROUP"));
    ASSERT_NE(from, lines.end());
    // Four lines are enough to show that no repair call exists: each MOVE ZERO is followed
    // directly by the next item or by the PERFORM.
    EXPECT_EQ(Lines(from, from + 4), (Lines{verb("INITIALIZE QYZ77-ITEMS-GROUP"), verb("MOVE ZERO TO PF OF QYZ77-ITEMS"),
                                            verb("MOVE ZERO TO NM OF QYZ77-ITEMS"), verb("PERFORM QYZSETEMP-PAYWS")}));

    // Without level-77 items no INITIALIZE.
    setup.target = "HXABATCH";
    setup.moreMembers = level77Record("");
    // The record still has level77Items set, so it is the lack of items and not the flag that
    // removes INITIALIZE. The PERFORM that sets PAYWS empty does not depend on them.
    EXPECT_EQ(between(written(setup), kDestinationChanged, verb("CONTINUE.")),
              (Lines{verb("PERFORM QYZSETEMP-PAYWS"), verb("CONTINUE.")}));
}

// One record CUSTREC of the file CUSTFILE, read by a scan, with the key item CUSTKEY of a type.
struct RecordCase {
    const char* label;
    std::string recordType;
    std::string keyType;
    // Further option fields, starting with a comma because they are appended to the file list.
    std::string control;
    // Given as nullptr when the loaded record is to stay as it is. The loop tests it before the
    // call, since calling an empty std::function throws std::bad_function_call.
    std::function<void(Gex_Record&)> facts;
    Lines wanted;  // after the print destination, before CONTINUE.
};

// A record is either set empty as a whole, has only its key reset, has only its return code
// cleared, or gets nothing. The cases vary the key type first and then the facts that move a
// record from one of these outcomes to another.
TEST_F(InitializeSections, RecordsGetTheirSetEmptyOrTheirKeyReset) {
    const std::string keyed = "CUSTKEY OF CUSTREC";
    // The key type picks the start value: LOW-VALUES for character, hexadecimal and mixed keys,
    // zero for numeric ones, with the sign repair added for zoned keys. The double-byte literal is
    // put together from two strings because a hexadecimal escape takes in all hex digits after it,
    // so \x0E followed by 00 would be read as a single escape.
    const std::vector<RecordCase> cases = {
        {"indexed, character key", "INDEXED", "CHA", "", nullptr, {verb("MOVE LOW-VALUES TO " + keyed)}},
        {"indexed, hexadecimal key", "INDEXED", "HEX", "", nullptr, {verb("MOVE LOW-VALUES TO " + keyed)}},
        {"indexed, mixed key", "INDEXED", "MIX", "", nullptr, {verb("MOVE LOW-VALUES TO " + keyed)}},
        {"indexed, double-byte key", "INDEXED", "DBCS", "", nullptr,
         {verb(std::string("MOVE G\"\x0E") + "00\x0F\" TO " + keyed)}},
        {"indexed, packed key", "INDEXED", "PACK", "", nullptr, {verb("MOVE ZERO TO " + keyed)}},
        {"indexed, binary key", "INDEXED", "BIN", "", nullptr, {verb("MOVE ZERO TO " + keyed)}},
        {"indexed, zoned key", "INDEXED", "NUM", "", nullptr,
         {verb("MOVE ZERO TO " + keyed), verb("CALL \"UXRFXNUM\" USING " + keyed + "(LENGTH OF CUSTKEY OF"),
          at(13, "CUSTREC:1)")}},
        {"serial", "SERIAL", "CHA", "", nullptr, {}},
        {"set empty under INITRECD", "INDEXED", "CHA", R"(, "initRecd": 1)", nullptr, {verb("PERFORM QYZSETEMP-CUSTREC")}},
        {"a parameter of the call interface", "INDEXED", "CHA", "", [](Gex_Record& r) { r.isCallParm = true; }, {}},
        {"a database segment", "INDEXED", "CHA", "",
         [](Gex_Record& r) { r.recordType = RecHDBSEG; }, {verb("MOVE 0 TO QYZSTA-CUSTREC-RC")}},
        {"a database segment that is a parameter", "INDEXED", "CHA", "",
         [](Gex_Record& r) {
             // A segment normally has its return code cleared, as in the case before. Being a
             // parameter of the call interface takes away that line too.
             r.recordType = RecHDBSEG;
             r.isCallParm = true;
         },
         {}},
        {"an SQL row redefining another record", "INDEXED", "CHA", R"(, "initRecd": 1)",
         [](Gex_Record& r) {
             // Set-empty is requested twice, by INITRECD and by usedInSetEmpty, yet the
             // redefinition prevents it and only the return code is cleared. The record is simply
             // made to redefine itself.
             r.recordType = RecSQLROW;
             r.redefinedRecord = &r;
             r.usedInSetEmpty = true;
         },
         {verb("MOVE 0 TO QYZSTA-CUSTREC-RC")}},
        {"a redefinition", "INDEXED", "CHA", "", [](Gex_Record& r) { r.redefinedRecord = &r; }, {}},
        // A record that names no key item has no key to reset.
        {"indexed without a key item", "INDEXED", "CHA", "", [](Gex_Record& r) { r.keyItem = nullptr; }, {}},
        {"relative without a key item", "RELATIVE", "CHA", "", nullptr, {}},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.label);
        ProgramSetup setup;
        // The key item is named only for INDEXED records. That leaves the relative case without a
        // key, although CUSTKEY is still one of its items.
        setup.members = fd::members(fd::record("CUSTREC", c.recordType, "CUSTFILE",
                                               fd::item("CUSTKEY", 8, c.keyType) + ", " + fd::item("CUSTDATA", 40),
                                               c.recordType == "INDEXED" ? "CUSTKEY" : ""),
                                    {{"CUSTPROC", "CUSTREC"}});
        setup.control = fd::fileList({{"CUSTFILE", c.recordType == "SERIAL" ? "BSEQ" : "KIDX"}}) + c.control;
        setup.facts = [&](Gex_Appl&) {
            // The callback receives only the application, so the record is looked up by its name.
            if (c.facts) c.facts(*Gex_Record::find("CUSTREC"));
        };
        EXPECT_EQ(between(written(setup), kDestinationChanged, verb("CONTINUE.")), c.wanted + Lines{verb("CONTINUE.")});
    }
}

// The key of a relative record lies in another record, so the reset has to address WSLEN OF WSREC
// and not a field of CUSTREC.
TEST_F(InitializeSections, RelativeKeysAndWorkingStorageRecordsFollowTheirOptions) {
    // CUSTREC is RELATIVE with the binary key WSLEN of the working-storage record WSREC.
    fd::ProcessOnRecord d;
    d.target = "HXABATCH";
    d.recordType = "RELATIVE";
    d.fileKind = "KIDX";
    struct Case {
        const char* label;
        std::string control;
        Lines wanted;
    };
    // In the plain case OTHERWS is declared but gets no line. With both options CUSTREC is set
    // empty in place of the key reset, and OTHERWS is set empty as well. WSREC is set empty either
    // way, after the others.
    const std::vector<Case> cases = {
        // WSREC is the application's working-storage record.
        {"plain", "", {verb("MOVE ZERO TO WSLEN OF WSREC"), verb("PERFORM QYZSETEMP-WSREC")}},
        {"INITADDWS and INITRECD", R"(, "initAddWs": 1, "initRecd": 1)",
         {verb("PERFORM QYZSETEMP-CUSTREC"), verb("PERFORM QYZSETEMP-OTHERWS"), verb("PERFORM QYZSETEMP-WSREC")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ProgramSetup setup;
        setup.target = d.target;
        std::string members = fd::processOnRecordMembers(d);
        // The members form a bracketed list, so position 1 lies just behind the opening bracket,
        // and the fragment ends with a comma to join the first existing member. OTHERWS is thus
        // declared first, yet its PERFORM is expected after the one for CUSTREC.
        members.insert(1, R"({"record": {"name": "OTHERWS", "recordType": "WORKSTOR", "items": [)" + fd::item("OW", 2) + "]}}, ");
        setup.members = members;
        setup.control = fd::processOnRecordOptions(d).controlFields + c.control;
        EXPECT_EQ(between(written(setup), kDestinationChanged, verb("CONTINUE.")), c.wanted + Lines{verb("CONTINUE.")});
    }
}

// The targets fall into three groups: HXATXMR and HXBTXMR reset two fields, RXMDS resets none of
// them, and the others tested also reset QYZDLRST. The move that follows is the same for all of
// them and serves as the end marker.
TEST_F(InitializeSections, TheRefreshResetsTheDatabaseFieldsOfItsTargetAndTheScanSwitches) {
    struct Case {
        std::string target;
        Lines first;  // the lines before MOVE ZERO TO QYZTST ...
    };
    const Lines hostMonitor = {verb("MOVE ZERO TO QYZDLCER QYZDLCON")};
    const Lines withRestart = {verb("MOVE ZERO TO QYZDLCER QYZDLCON QYZDLRST")};
    const std::vector<Case> cases = {{"HXATXMR", hostMonitor}, {"HXBTXMR", hostMonitor}, {"RXMDS", {}},
                                     {"DKWTXMR", withRestart}, {"QDBBMP", withRestart}, {"ZVBATCH", withRestart}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        ProgramSetup setup;
        setup.target = c.target;
        // The type is derived from the target's name: DKWTXMR contains TXMR and runs as MAIN,
        // while QDBBMP does not and runs as MAINBATCH.
        setup.appType = c.target.find("TXMR") != std::string::npos ? "MAIN" : "MAINBATCH";
        EXPECT_EQ(between(written(setup), at(8, "QYZREFRESH-STORAGE SECTION."), verb("MOVE ZERO TO QYZTST QYZDLLEV QYZDLSSG")),
                  c.first + Lines{verb("MOVE ZERO TO QYZTST QYZDLLEV QYZDLSSG")});
    }
    ProgramSetup scans;
    // For a count of 2 a single MOVE ALL fills the whole switch group instead of one line for each
    // switch. The default setup of the first test has no such line.
    scans.facts = [](Gex_Appl& appl) { appl.scanSwitchCount = 2; };
    EXPECT_EQ(between(written(scans), verb("MOVE ZERO TO QYZSQRD4 QYZSQRD5 QYZSQRD6"),
                      verb("IF NOT QYZRTS-SET OR NOT QYZRTS-TERMINATE")),
              (Lines{verb("MOVE ALL \"N\" TO QYZSCAN-HDB-SWITCHES-GRP"), verb("IF NOT QYZRTS-SET OR NOT QYZRTS-TERMINATE")}));
}

// Marks the program as using both kinds of map, with MAPP as the print map and all others as
// terminal maps. It works on the maps of the application's group, so a setup that uses it must
// also name the group and declare its members.
void withMaps(Gex_Appl& appl) {
    appl.hasTerminalMapIO = true;
    appl.hasPrintMapIO = true;
    for (Gex_Map* map : objects<Gex_Map>(appl.groupMaps)) map->isPrintMap = map->name() == "MAPP";
}

// Turns on many options together to pin the order of their lines within one section: map lengths
// and address, the service call, the SQL trace, the error exit, the return transaction, the block
// addresses and the table allocation, with the switch to execution last.
TEST_F(InitializeSections, TheExternalInitialisationOfACalledMidrangeProgramWithMapsTablesAndCursors) {
    ProgramSetup setup;
    setup.target = "RXMDS";
    setup.appType = "CALLED";
    setup.application = R"(, "mapGroupName": "PAYGRP")";
    setup.moreMembers = mapGroupMembers();
    // The escaped quote gives the value R"T, which is expected doubled as "R""T" in the move to
    // QYZRTS-OPTION-RT.
    setup.control = R"(, "returnTransID": "R\"T", "traceSqlIo": 1)";
    setup.facts = [](Gex_Appl& appl) {
        withMaps(appl);
        appl.hasTableRefs = true;
        appl.hasSQLCursors = true;
        appl.hasSQLProcess = true;
        appl.requiresPSB = true;
        appl.hasDXFRWithNoParms = true;
    };
    const Lines wanted =
        Lines{at(8, "QYZEXTERNAL-INITIALIZATION SECTION."),
              verb("COMPUTE QYZMAP-LENGTH OF QYZMP-MAPA"),
              at(18, "= LENGTH OF QYZMP-MAPA - 8"),
              verb("COMPUTE QYZMAP-LENGTH OF QYZMP-MAPP"),
              at(18, "= LENGTH OF QYZMP-MAPP - 8"),
              verb("SET QYZMSR-EXT-DATA-PTR TO ADDRESS OF QYZMAP-IO-AREA"),
              verb("MOVE LOW-VALUES TO QYZCTL-DXFR-FIELDS"),
              verb("MOVE QYZRTS-INITIALIZE-APPL TO QYZRTS-SVCS-NUM"),
              verb("CALL \"JXVRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
              at(34, "QYZRTS-REQUEST-BLOCK"),
              verb("IF QYZRTS-SQLIOTRACE-ON"),
              clause("CALL \"QYZSQLTR\" USING QYZRTS-CONTROL-BLOCK"),
              at(36, "BY CONTENT \"INIT\""),
              verb("END-IF."),
              // a called program schedules no PSB here, and leaves on an error only outside its termination
              verb("IF QYZRTS-TERMINATE-ON-ERROR"),
              at(15, "AND QYZCTL-NOT-IN-QYZTERMINATE"),
              clause("GO TO QYZEXTERNAL-INITIALIZATION-X"),
              verb("END-IF"),
              verb("IF QYZRTS-OPTION-RT = LOW-VALUES"),
              at(15, "AND QYZRTS-INI-APPL-NAME = QYZAPP-APPL-NAME"),
              clause("MOVE \"R\"\"T\" TO QYZRTS-OPTION-RT"),
              verb("END-IF")} +
        kNlsBlocks +
        Lines{verb("SET ADDRESS OF QYZCRS-CURSOR-BLOCKS TO QYZAPP-CURS-BLK-PTR"),
              verb("MOVE QYZRTS-ALLOC-RTB TO QYZRTS-SVCS-NUM"), verb("CALL \"JXVRSVCS\" USING QYZRTS-CONTROL-BLOCK")} +
        pic(33, "", "QYZRTS-REQUEST-BLOCK") + pic(33, "", "QYZTBL-ARRAY") +
        Lines{verb("IF NOT QYZRTS-TERMINATE"), clause("SET QYZRTS-EXECUTE TO TRUE"), verb("END-IF.")} +
        exitOf("QYZEXTERNAL-INITIALIZATION");
    const Lines lines = written(setup);
    // The section text is compared without its frame. The list of names that follows is taken from
    // the same output and adds what the text cannot show: which sections exist and in which order.
    EXPECT_EQ(sectionOf(lines, "QYZEXTERNAL-INITIALIZATION"), wanted);
    // A called program has no QYZMOVE-TO-PWSR, but its maps are initialised.
    EXPECT_EQ(sectionNames(lines), (std::vector<std::string>{"QYZINITIALIZE-STORAGE", "QYZREFRESH-STORAGE",
                                                             "QYZEXTERNAL-INITIALIZATION", "QYZINITIALIZE-MAPS"}));
}

// All cases need a PSB and a terminal map, so the differences come from target and type alone. The
// order matters: HXATXMR and HXBTXMR test for termination before their PSB lines, while DKWTXMR,
// QDBVS and JRW schedule first and test afterwards.
TEST_F(InitializeSections, TheExternalInitialisationOnTheMonitorsSchedulesThePsbItsWay) {
    // The inline PSB handling of the two host monitors. It commits through the service call when a
    // PSB of another name is held and transfers run without a sync point, and leaves the section
    // if that fails. Otherwise it schedules only when the PSB pointer is set.
    const Lines hostPsb = Lines{verb("IF QYZRTS-PSB-PTR NOT = NULLS"), at(15, "AND QYZRTS-GEN-PSB-NAME NOT = QYZAPP-PSBNAME"),
                                at(15, "AND QYZRTS-INI-NOSYNC-DXFRS"), clause("MOVE QYZRTS-COMMIT TO QYZRTS-SVCS-NUM"),
                                clause("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK")} +
                          pic(34, "", "QYZRTS-REQUEST-BLOCK") +
                          Lines{clause("IF QYZRTS-TERMINATE-ON-ERROR"), at(16, "GO TO QYZEXTERNAL-INITIALIZATION-X"),
                                clause("END-IF"), verb("ELSE"), clause("IF QYZRTS-PSB-PTR NOT = NULLS"),
                                at(16, "PERFORM QYZSCHEDULE-PSB"), clause("END-IF"), verb("END-IF")};
    const Lines terminateTest = {verb("IF QYZRTS-TERMINATE-ON-ERROR"), clause("GO TO QYZEXTERNAL-INITIALIZATION-X"),
                                 verb("END-IF")};
    // Only the first of the address lines is used, as the end marker. It closes each wanted list
    // because between keeps it.
    const Lines addresses = {kNlsBlocks.front()};
    // The TXMR targets call the initialisation without a condition. QDBVS and JRW make the same
    // call only when the control block is not set or its profile differs from the current one.
    const Lines monitorInit = {verb("CALL \"UXRRSINT\" USING QYZRTS-CONTROL-BLOCK")};
    struct Case {
        const char* label;
        std::string target;
        std::string appType;
        Lines wanted;  // from the terminal-map address through the first address line
    };
    // Expected for DKWTXMR alone, after the termination test. The generated condition sets the
    // abend handler only in a program that has no caller profile.
    const Lines dkwAbend = {verb("IF QYZAPP-CALLER-PROFILE = NULL"), clause("EXEC TXMR HANDLE ABEND"),
                            at(16, "LABEL(QYZHANDLE-APPL-ABEND)"), clause("END-EXEC"), verb("END-IF")};
    const std::vector<Case> cases = {
        {"HXATXMR main", "HXATXMR", "MAIN",
         Lines{verb("CALL \"UXRASADR\" USING QYZMAP-IO-AREA")} + pic(34, "", "QYZMSR-EXT-DATA-PTR") + monitorInit +
             terminateTest + hostPsb + addresses},
        {"HXBTXMR main batch", "HXBTXMR", "MAINBATCH",
         Lines{verb("CALL \"UXRASADR\" USING QYZMAP-IO-AREA")} + pic(34, "", "QYZMSR-EXT-DATA-PTR") +
             Lines{verb("MOVE ZERO TO QYZCTL-RETURN-CODE")} + monitorInit + terminateTest + hostPsb + addresses},
        {"DKWTXMR main", "DKWTXMR", "MAIN",
         Lines{verb("CALL \"UXRASADR\" USING QYZMAP-IO-AREA")} + pic(34, "", "QYZMSR-EXT-DATA-PTR") + monitorInit +
             Lines{verb("PERFORM QYZSCHEDULE-PSB")} + terminateTest + dkwAbend + addresses},
        {"QDBVS main", "QDBVS", "MAIN",
         Lines{verb("SET QYZMSR-EXT-DATA-PTR TO QYZRTS-MS-IO-PTR"), verb("IF NOT QYZRTS-SET OR"),
               at(15, "QYZRTS-INIT-PROFILE NOT = QYZRTS-CURR-PROFILE"), clause("CALL \"UXRRSINT\" USING QYZRTS-CONTROL-BLOCK"),
               verb("END-IF"), verb("PERFORM QYZSCHEDULE-PSB")} +
             terminateTest + addresses},
        {"JRW main", "JRW", "MAIN",
         Lines{verb("CALL \"UXRASADR\" USING QYZMAP-IO-AREA")} + pic(34, "", "QYZMSR-EXT-DATA-PTR") +
             Lines{verb("MOVE ZERO TO QYZCTL-RETURN-CODE"), verb("IF NOT QYZRTS-SET OR"),
                   at(15, "QYZRTS-INIT-PROFILE NOT = QYZRTS-CURR-PROFILE"),
                   clause("CALL \"UXRRSINT\" USING QYZRTS-CONTROL-BLOCK"), verb("END-IF"), verb("PERFORM QYZSCHEDULE-PSB")} +
             terminateTest + addresses},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ProgramSetup setup;
        setup.target = c.target;
        setup.appType = c.appType;
        setup.facts = [](Gex_Appl& appl) {
            appl.hasTerminalMapIO = true;
            appl.requiresPSB = true;
        };
        EXPECT_EQ(between(written(setup), at(8, "QYZEXTERNAL-INITIALIZATION SECTION."), addresses.back()), c.wanted);
    }
}

// The terminal map MAPA is cleared through the services program and the print map MAPP through the
// mapping program, so one group with both maps covers the two ways.
TEST_F(InitializeSections, TheMapsAreClearedByTheServicesOrTheMappingProgram) {
    struct Case {
        std::string target;
        Lines printCall;
    };
    // RXMDS passes the control block as an additional first argument, which moves the request
    // block on to a line of its own.
    const std::vector<Case> cases = {
        {"HXABATCH", {verb("CALL QYZAPP-MSP-PROGRAM USING QYZMSR-REQUEST-BLOCK"), at(42, "QYZMP-MAPP")}},
        {"RXMDS",
         {verb("CALL QYZAPP-MSP-PROGRAM USING QYZRTS-CONTROL-BLOCK"), at(42, "QYZMSR-REQUEST-BLOCK"), at(42, "QYZMP-MAPP")}},
    };
    // Follows each of the two calls, so a failure while clearing MAPA leaves the section before
    // MAPP is touched.
    const Lines errorTest = {verb("IF QYZRTS-TERMINATE-ON-ERROR"), clause("GO TO QYZINITIALIZE-MAPS-X"), verb("END-IF")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        ProgramSetup setup;
        setup.target = c.target;
        setup.application = R"(, "mapGroupName": "PAYGRP")";
        setup.moreMembers = mapGroupMembers();
        setup.facts = withMaps;
        const std::string services = c.target == "RXMDS" ? "JXVRSVCS" : "UXRRSVCS";
        const Lines wanted = frame("Initialise the maps") +
                             Lines{at(8, "QYZINITIALIZE-MAPS SECTION."), verb("MOVE QYZRTS-SET-MAP-CLEAR TO QYZMSR-FUNCTION-ID"),
                                   verb("CALL \"" + services + "\" USING QYZRTS-CONTROL-BLOCK"), at(44, "QYZMSR-REQUEST-BLOCK"),
                                   at(44, "QYZMP-MAPA")} +
                             errorTest + Lines{verb("SET QYZMSR-SET-CLEAR TO TRUE")} + c.printCall + errorTest +
                             Lines{verb("CONTINUE.")} + exitOf("QYZINITIALIZE-MAPS");
        const Lines lines = written(setup);
        const auto head = std::find(lines.begin(), lines.end(), at(8, "QYZINITIALIZE-MAPS SECTION."));
        // The frame takes the three lines above the section header, so the slice starts at head -
        // 3. The assertion makes sure that this does not reach back before the first line.
        ASSERT_GE(head - lines.begin(), 3);
        // The length is limited to the lines that remain from head - 3 to the end. If 10 lines
        // remain from the header on, at most 13 are copied, and output that is too short fails the
        // comparison instead of being read past its end.
        EXPECT_EQ(Lines(head - 3, head - 3 + static_cast<std::ptrdiff_t>(std::min(wanted.size(), size_t(lines.end() - head + 3)))),
                  wanted);
    }
}

// The generated code first cuts the passed length down to the length of PAYWS, so a longer record
// cannot write beyond it: with 60 passed and 40 available, 40 are moved. A shorter record replaces
// only its own length at the start of PAYWS.
TEST_F(InitializeSections, AMainProgramWithWorkingStorageTakesOverThePassedRecord) {
    struct Case {
        std::string target;
        // The position in the passed area where the copy begins. On RXMDS it is 3, so the first
        // two bytes are skipped.
        std::string start;
    };
    for (const Case& c : {Case{"HXABATCH", "1"}, Case{"RXMDS", "3"}}) {
        SCOPED_TRACE(c.target);
        ProgramSetup setup;
        setup.target = c.target;
        setup.application = kWorkStorageName;
        setup.moreMembers = kWorkStorageRecord;
        const Lines lines = written(setup);
        EXPECT_EQ(sectionOf(lines, "QYZMOVE-TO-PWSR"),
                  Lines({at(8, "QYZMOVE-TO-PWSR SECTION."), verb("IF QYZRTS-IN-WSR-REC-LEN >"),
                         at(15, "LENGTH OF PAYWS OF QYZWS-PAYWS-GP"), clause("MOVE LENGTH OF PAYWS OF QYZWS-PAYWS-GP"),
                         at(16, "TO QYZRTS-IN-WSR-REC-LEN"), verb("END-IF"),
                         verb("SET ADDRESS OF QYZCTL-IO-AREA TO QYZRTS-IN-WSR-REC-PTR"),
                         verb("MOVE QYZCTL-IO-AREA(" + c.start + ":QYZRTS-IN-WSR-REC-LEN) TO PAYWS"),
                         clause("OF QYZWS-PAYWS-GP(1:QYZRTS-IN-WSR-REC-LEN).")}) +
                      exitOf("QYZMOVE-TO-PWSR"));
        // sectionOf starts at the section header, so the title in the frame above it has to be
        // checked separately.
        EXPECT_TRUE(hasLine(lines, "      * Move the passed working-storage record"));
    }
    // The working-storage record is declared exactly as before, so the missing section is due to
    // the application type alone.
    for (const char* kind : {"CALLED", "CALLEDBATCH"}) {
        SCOPED_TRACE(kind);
        ProgramSetup setup;
        setup.appType = kind;
        setup.application = kWorkStorageName;
        setup.moreMembers = kWorkStorageRecord;
        EXPECT_TRUE(sectionOf(written(setup), "QYZMOVE-TO-PWSR").empty());
    }
}
}  // namespace
