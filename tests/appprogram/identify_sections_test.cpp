// QYZAPPL-IDENTIFY by target, kind, national-language option and map I/O, and the load-error
// section of the mapping-services program on the transaction monitors.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "model/application.h"
#include "model/maps.h"
#include "tests/appprogram/appl_writer_run.h"
#include "tests/appprogram/program_sections.h"
#include "tests/support/code_columns.h"

using namespace program_sections;

namespace {
using IdentifySetup = ApplicationSetup;

class IdentifySections : public ::testing::Test {
protected:
    // Both the identify section and, where it applies, the load-error section come back in one
    // list. Tests that look at one of them first have to find its borders.
    Lines written(const IdentifySetup& s) {
        return writtenFor(run_, s, [](Task_GenAppl& task) { task.genIdentifySections(); });
    }

    ApplWriterRun run_;
};

// The fragment is appended to the parameter list and starts with a comma for that reason. The
// RXMDS rows use it to switch from SET to calls of the address service.
const std::string kOpm = R"(, {"name": "COBOLRXM", "value": "OPM"})";

// The terminal and user names get their defaults only while the services are not set; the six
// pointers are cleared in any case. The first and the last of these lines also serve as search
// marks in the tests, so a change to either moves the borders of what those tests compare.
const Lines kCleared = {verb("IF NOT QYZRTS-SET"),
                        clause("MOVE SPACES TO QYZLTERM"),
                        clause("MOVE ALL \"*\" TO QYZUSR QYZUSRID"),
                        verb("END-IF"),
                        verb("SET QYZAPP-CURS-BLK-PTR TO NULL"),
                        verb("SET QYZAPP-LAST-MAPBUF-PTR TO NULL"),
                        verb("SET QYZAPP-FIRST-MAPBUF-PTR TO NULL"),
                        verb("SET QYZAPP-ROWS-USED-PTR TO NULL"),
                        verb("SET QYZAPP-MAPG-MOD-PTR TO NULL"),
                        verb("SET QYZAPP-HELPG-MOD-PTR TO NULL")};

// The address of an item through the address service.
Lines addressCall(const std::string& service, const std::string& item, const std::string& pointer) {
    // An address always takes two lines, which the tests rely on when they cut lists by position.
    // Column 34 puts the pointer under the item for a service name of eight characters, as both
    // UXRASADR and QJXVSADR have.
    return {verb("CALL \"" + service + "\" USING " + item), at(34, pointer)};
}

// The lines after the section header up to the profile's address, exclusive.
Lines identityOf(const Lines& lines, const std::string& profileLine) {
    // Both ends are searched, the second from the first on, so an equal line before the section
    // header is not taken for the end.
    const auto start = std::find(lines.begin(), lines.end(), at(8, "QYZAPPL-IDENTIFY SECTION."));
    const auto end = std::find(start, lines.end(), profileLine);
    // A missing border gives a line of text that no generated program contains. An empty list
    // would be equal to the rows that expect nothing, and the test would pass without a section.
    if (start == lines.end() || end == lines.end()) return {"(no section or no line " + profileLine + ")"};
    return Lines(start + 1, end);
}

TEST_F(IdentifySections, AMainBatchProgramWithoutMapsIdentifiesItselfAndEndsAtItsProfile) {
    // The order matters in the generated program: the control block is addressed before the
    // program name is moved into it. The profile comes last, and its pointer carries the period
    // because nothing follows before the exit.
    const Lines wanted =
        frame("Identify the program to the run-time services") + Lines{at(8, "QYZAPPL-IDENTIFY SECTION.")} + kCleared +
        Lines{verb("SET QYZRTS-IDENTIFY-APPL TO TRUE"), verb("MOVE \"QYZINITIALIZE\" TO QYZRTS-PRC-NAME")} +
        addressCall("UXRASADR", "QYZRTS-CONTROL-BLOCK", "QYZAPP-RTS-PTR") +
        Lines{verb("MOVE QYZAPP-APPL-NAME TO QYZRTS-PGM-NAME")} +
        addressCall("UXRASADR", "QYZWORDS", "QYZAPP-QYZ-WORDS-PTR") +
        addressCall("UXRASADR", "QYZAPP-PROFILE", "QYZRTS-CURR-PROFILE.") + exitOf("QYZAPPL-IDENTIFY");
    // The empty braces leave every setting at the default of ApplicationSetup.
    EXPECT_EQ(written({}), wanted);
}

// A text at that column; the line format moves a text that would run past column 72 to column 12.
std::string fitted(unsigned column, const std::string& text) {
    // The last column used is column - 1 plus the length. "MOVE QYZNLS-SUFFIX TO
    // QYZAPP-MAP-GROUP(QYZNLS-INDEX:1)" has 54 characters and ends in column 71 when it starts at
    // 18, so it stays. With QYZAPP-MSP-PROGRAM it has 56, would end in 73, and is moved.
    return column - 1 + text.size() > 72 ? verb(text) : at(column, text);
}

// The national-language letter for one module name; the first block, of the mapping-services
// program, neither resets the switch nor keeps its UNTIL phrase on one line.
Lines nlsSuffix(const std::string& n, bool first) {
    // The loop looks from position 6 down to 4 for the last character that is not a space, and
    // replaces it only if it is "E". "WKMABE" changes in position 6 and "WKMAE" in position 5,
    // after the space in 6 is passed; "WKMABC" stops at "C" and stays as it is. The index ends the
    // loop at 3, so the prefix is never changed.
    Lines lines = {verb("IF " + n + "(1:3) = \"WKM\" OR \"UXR\"")};
    // An earlier block may have left the switch true, and UNTIL is tested before the first pass,
    // so without this reset the loop would not look at the name at all.
    if (!first) lines.push_back(clause("SET QYZNLS-FALSE TO TRUE"));
    lines.push_back(clause("PERFORM VARYING QYZNLS-INDEX FROM 6 BY -1"));
    // The condition is the same in both forms; only the division into lines differs.
    if (first) lines = lines + Lines{at(16, "UNTIL QYZNLS-INDEX = 3"), at(16, "OR QYZNLS-TRUE")};
    else lines.push_back(at(16, "UNTIL QYZNLS-INDEX = 3 OR QYZNLS-TRUE"));
    // The suffix line is the one that can run past column 72, depending on the length of the
    // module name, so it alone goes through fitted().
    return lines + Lines{at(16, "IF " + n + "(QYZNLS-INDEX:1) = \"E\""),
                         fitted(18, "MOVE QYZNLS-SUFFIX TO " + n + "(QYZNLS-INDEX:1)"),
                         at(18, "SET QYZNLS-TRUE TO TRUE"),
                         at(16, "ELSE"),
                         at(18, "IF " + n + "(QYZNLS-INDEX:1) NOT = SPACE"),
                         at(20, "SET QYZNLS-TRUE TO TRUE"),
                         at(18, "END-IF"),
                         at(16, "END-IF"),
                         clause("END-PERFORM"),
                         verb("END-IF")};
}

TEST_F(IdentifySections, TheNationalLanguageOptionPutsTheLetterIntoTheModuleNames) {
    // SEARCH starts at the current value of the index, which is why it is set to 1 first. A
    // language code that is not in the table gives "E", and replacing "E" by "E" leaves the names
    // as they were.
    const Lines search = {verb("SET QYZNLS-TBL-INDEX TO 1"),
                          verb("SEARCH QYZNLS-TABLE"),
                          clause("AT END"),
                          at(16, "MOVE \"E\" TO QYZNLS-SUFFIX"),
                          clause("WHEN QYZNLS-CODE(QYZNLS-TBL-INDEX) = QYZRTS-INI-NLS-CODE"),
                          at(16, "MOVE QYZNLS-CHAR(QYZNLS-TBL-INDEX) TO QYZNLS-SUFFIX"),
                          verb("END-SEARCH")};
    // The search runs once, ahead of the blocks, since all of them take the letter from
    // QYZNLS-SUFFIX.
    const Lines modules = search + nlsSuffix("QYZAPP-MSP-PROGRAM", true) + nlsSuffix("QYZAPP-MAP-GROUP", false) +
                          nlsSuffix("QYZAPP-HELP-MAP-GROUP", false);
    // Table names are searched from position 7, one further than module names. The switch is reset
    // for each table, as otherwise the first name found would stop the search in all later ones.
    // The test comes before the pass, so a count of zero tables does nothing.
    const Lines tables = {verb("PERFORM WITH TEST BEFORE"),
                          clause("VARYING QYZTBL-INDEX FROM 1 BY 1"),
                          clause("UNTIL QYZTBL-INDEX > QYZTBL-NO-OF-TABLES"),
                          clause("IF QYZLTB-NAME(QYZTBL-INDEX)(1:3) = \"WKM\" OR \"UXR\""),
                          at(16, "SET QYZNLS-FALSE TO TRUE"),
                          at(16, "PERFORM VARYING QYZNLS-INDEX FROM 7 BY -1"),
                          at(18, "UNTIL QYZNLS-INDEX = 3 OR QYZNLS-TRUE"),
                          at(18, "IF QYZLTB-NAME(QYZTBL-INDEX)(QYZNLS-INDEX:1) = \"E\""),
                          at(20, "MOVE QYZNLS-SUFFIX"),
                          at(22, "TO QYZLTB-NAME(QYZTBL-INDEX)(QYZNLS-INDEX:1)"),
                          at(20, "SET QYZNLS-TRUE TO TRUE"),
                          at(18, "ELSE"),
                          fitted(20, "IF QYZLTB-NAME(QYZTBL-INDEX)(QYZNLS-INDEX:1) NOT = SPACE"),
                          at(22, "SET QYZNLS-TRUE TO TRUE"),
                          at(20, "END-IF"),
                          at(18, "END-IF"),
                          at(16, "END-PERFORM"),
                          clause("END-IF"),
                          verb("END-PERFORM")};
    struct Case {
        const char* label;
        bool nls;
        bool tables;
        Lines wanted;  // before the always-written lines
    };
    // Tables alone add nothing; their loop appears only together with the option, and then after
    // the module names.
    const std::vector<Case> cases = {
        {"no option, no tables", false, false, {}},
        {"no option, tables", false, true, {}},
        {"the option, no tables", true, false, modules},
        {"the option and tables", true, true, modules + tables},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        IdentifySetup setup;
        if (c.nls) setup.control = R"(, "isNLSEnabled": 1)";
        // The flag is copied into a local so that the lambda can capture it by value.
        const bool tables = c.tables;
        setup.facts = [tables](Gex_Appl& appl) { appl.hasTableRefs = tables; };
        const Lines lines = written(setup);
        // The first cleared line is the border here, so the language lines must stand directly
        // under the section header, with nothing else between.
        EXPECT_EQ(identityOf(lines, kCleared.front()), c.wanted);
        // The whole output is searched as well: without the option no QYZNLS name may occur
        // anywhere, not even behind the part compared above.
        EXPECT_EQ(c.nls, std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
                      return line.find("QYZNLS") != std::string::npos;
                  }));
    }
}

TEST_F(IdentifySections, TheAddressesAreTakenWithSetOnlyByTheIleCompiler) {
    struct Case {
        const char* label;
        std::string target;
        std::string appType;
        std::string parameters;
        Lines wanted;  // after the cleared pointers, through the profile
    };
    // These three lines are common to both rows of the ILE compiler; the parameter check, where
    // there is one, comes directly after them.
    const Lines rxmdsAddresses = {verb("SET QYZAPP-QYZ-WORDS-PTR TO ADDRESS OF QYZWORDS"),
                                  verb("SET QYZAPP-WSR-PTR TO ADDRESS OF QYZWS-PAYWS-GP"),
                                  verb("SET QYZAPP-LTB-ARRAY-ADDRESS TO ADDRESS OF QYZTBL-ARRAY")};
    // This is the full list for a program with tables, scan switches, a first map and a parameter
    // check, each address taken through the service named by `adr`. The last pointer has the
    // period that ends the section.
    auto called = [](const std::string& adr) {
        return addressCall(adr, "QYZWORDS", "QYZAPP-QYZ-WORDS-PTR") + addressCall(adr, "QYZWS-PAYWS-GP", "QYZAPP-WSR-PTR") +
               addressCall(adr, "QYZTBL-ARRAY", "QYZAPP-LTB-ARRAY-ADDRESS") +
               addressCall(adr, "QYZPARM-VALIDATION", "QYZAPP-PARM-VAL-PTR") +
               addressCall(adr, "QYZSCAN-HDB-SWITCHES", "QYZAPP-HDB-SCAN-PTR") +
               addressCall(adr, "QYZMP-MAPA", "QYZAPP-1ST-MAP-PTR") +
               addressCall(adr, "QYZAPP-PROFILE", "QYZRTS-CURR-PROFILE.");
    };
    // A main program has no parameter check: the addresses without it.
    auto main = [&](const std::string& adr) {
        const Lines all = called(adr);
        // Each address has two lines and three addresses come before the parameter check, so it
        // occupies positions 6 and 7, which are left out.
        return Lines(all.begin(), all.begin() + 6) + Lines(all.begin() + 8, all.end());
    };
    // Only main programs identify themselves as an application; the rows for called programs start
    // directly with the addresses.
    const Lines mainStart = {verb("SET QYZRTS-IDENTIFY-APPL TO TRUE"), verb("MOVE \"QYZINITIALIZE\" TO QYZRTS-PRC-NAME")};
    // The scan switches go through UXRASADR even in the ILE rows, where the other addresses use
    // SET. The control block is the opposite case: on RXMDS it is taken with SET even under the
    // OPM compiler, where the other addresses are calls to QJXVSADR. HXATXMR takes no address for
    // it.
    const std::vector<Case> cases = {
        {"RXMDS, called", "RXMDS", "CALLED", "",
         rxmdsAddresses + Lines{verb("SET QYZAPP-PARM-VAL-PTR TO ADDRESS OF QYZPARM-VALIDATION")} +
             addressCall("UXRASADR", "QYZSCAN-HDB-SWITCHES", "QYZAPP-HDB-SCAN-PTR") +
             Lines{verb("SET QYZAPP-1ST-MAP-PTR TO ADDRESS OF QYZMP-MAPA"),
                   verb("SET QYZRTS-CURR-PROFILE TO ADDRESS OF QYZAPP-PROFILE.")}},
        {"RXMDS, main: the control block with SET", "RXMDS", "MAIN", "",
         mainStart +
             Lines{verb("SET QYZAPP-RTS-PTR TO ADDRESS OF QYZRTS-CONTROL-BLOCK"),
                   verb("MOVE QYZAPP-APPL-NAME TO QYZRTS-PGM-NAME")} +
             rxmdsAddresses + addressCall("UXRASADR", "QYZSCAN-HDB-SWITCHES", "QYZAPP-HDB-SCAN-PTR") +
             Lines{verb("SET QYZAPP-1ST-MAP-PTR TO ADDRESS OF QYZMP-MAPA"),
                   verb("SET QYZRTS-CURR-PROFILE TO ADDRESS OF QYZAPP-PROFILE.")}},
        {"RXMDS with the OPM compiler, called", "RXMDS", "CALLED", kOpm, called("QJXVSADR")},
        {"RXMDS with the OPM compiler, main", "RXMDS", "MAIN", kOpm,
         mainStart +
             Lines{verb("SET QYZAPP-RTS-PTR TO ADDRESS OF QYZRTS-CONTROL-BLOCK"),
                   verb("MOVE QYZAPP-APPL-NAME TO QYZRTS-PGM-NAME")} +
             main("QJXVSADR")},
        {"HXATXMR, main: the monitor knows the control block", "HXATXMR", "MAIN", "",
         mainStart + Lines{verb("MOVE QYZAPP-APPL-NAME TO QYZRTS-PGM-NAME")} +
             main("UXRASADR")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        IdentifySetup setup;
        setup.target = c.target;
        setup.appType = c.appType;
        setup.parameters = c.parameters;
        // The name of the working-storage record and the map group belong to the application; the
        // record and the maps themselves are added as separate members in the next statement.
        setup.application = std::string(kWorkStorageName) + R"(, "mapGroupName": "PAYGRP")";
        setup.moreMembers = std::string(kWorkStorageRecord) + mapGroupMembers();
        // Each fact brings in one of the optional addresses: the table array, the scan switches
        // and the first map. The map is looked up when this function runs, not while the setup is
        // being filled.
        setup.facts = [](Gex_Appl& appl) {
            appl.hasTableRefs = true;
            appl.scanSwitchCount = 1;
            appl.firstMap = Gex_Map::find("MAPA", "PAYGRP");
        };
        const Lines lines = written(setup);
        const auto from = std::find(lines.begin(), lines.end(), kCleared.back());
        // The steps below go on from the line after this one, so the test has to stop here if the
        // line is missing.
        ASSERT_NE(from, lines.end());
        // The end is limited to the end of the output, so a section that is too short shows up as
        // a difference between the two lists.
        EXPECT_EQ(Lines(from + 1, std::min(lines.end(), from + 1 + static_cast<std::ptrdiff_t>(c.wanted.size()))), c.wanted);
        // The exit paragraph must come next, which proves that nothing is written after the
        // profile in these rows.
        EXPECT_EQ(*(from + 1 + static_cast<std::ptrdiff_t>(c.wanted.size())), at(8, "QYZAPPL-IDENTIFY-X."));
    }
}

TEST_F(IdentifySections, TerminalMapsAloneEndTheSectionWithContinue) {
    // Only terminal map I/O is set. The check for termination then appears, but no request to the
    // mapping-services program, which the test for print maps covers.
    IdentifySetup setup;
    setup.appType = "CALLEDBATCH";
    setup.facts = [](Gex_Appl& appl) { appl.hasTerminalMapIO = true; };
    const Lines lines = written(setup);
    const auto profile = std::find(lines.begin(), lines.end(), verb("CALL \"UXRASADR\" USING QYZAPP-PROFILE"));
    ASSERT_NE(profile, lines.end());
    // Statements follow the profile here, so its pointer has no period; the CONTINUE at the end
    // takes it over. The range runs to the end of the output, so no further section may follow
    // either.
    EXPECT_EQ(Lines(profile, lines.end()),
              Lines({verb("CALL \"UXRASADR\" USING QYZAPP-PROFILE"), at(34, "QYZRTS-CURR-PROFILE"),
                     verb("IF QYZCTL-IN-QYZTERMINATE"), clause("GO TO QYZAPPL-IDENTIFY-X"), verb("END-IF"),
                     verb("CONTINUE.")}) +
                  exitOf("QYZAPPL-IDENTIFY"));
}

// The services are set up, when not yet, before an error is reported.
Lines setUp(unsigned column, const std::string& init) {
    // The profile is handed over before the call, since the initialization is given only the
    // control block and has to find the profile there.
    return {at(column, "IF NOT QYZRTS-SET"), at(column + 2, "SET QYZRTS-INIT-PROFILE TO QYZRTS-CURR-PROFILE"),
            at(column + 2, "CALL \"" + init + "\" USING QYZRTS-CONTROL-BLOCK"), at(column, "END-IF")};
}
Lines rxmdsSetUp(unsigned column, const std::string& services) {
    // RXMDS has its own switch and initializes through a request number to the services program.
    // The operand column is fixed at 40, which fits a start column of 16: the CALL stands at 18,
    // plus 22. Another start column would need another value here.
    return {at(column, "IF NOT QYZRTS-CBL-EXT-SET"), at(column + 2, "MOVE QYZRTS-INITIALIZE-APPL TO QYZRTS-SVCS-NUM"),
            at(column + 2, "CALL \"" + services + "\" USING QYZRTS-CONTROL-BLOCK"), at(40, "QYZRTS-REQUEST-BLOCK"),
            at(column, "END-IF")};
}

// These three lines open the request on every target with print maps; the target then adds its
// type and the way of calling.
const Lines kMspRequest = {verb("SET QYZMSR-RTS-CB-PTR TO QYZAPP-RTS-PTR"), verb("SET QYZMSR-SET TO TRUE"),
                           verb("SET QYZMSR-IDENTIFY-MSP TO TRUE")};
// PUSH HANDLE comes before the two HANDLE commands, and kPopHandle follows the call, so the
// handlers for a failed load apply only around it. Both conditions and the abend lead to the same
// section.
const Lines kMonitorHandlers = {verb("SET QYZMSR-RTS-TYPE-TXMR TO TRUE"),
                                verb("EXEC TXMR PUSH HANDLE"),
                                verb("END-EXEC"),
                                verb("EXEC TXMR HANDLE CONDITION"),
                                clause("NOTAUTH(QYZMSP-PGM-LOAD-ERROR)"),
                                clause("PGMIDERR(QYZMSP-PGM-LOAD-ERROR)"),
                                verb("END-EXEC"),
                                verb("EXEC TXMR HANDLE ABEND"),
                                clause("LABEL(QYZMSP-PGM-LOAD-ERROR)"),
                                verb("END-EXEC")};
// The CALL is left open: depending on the target, ON OVERFLOW and END-CALL are added, or nothing
// at all. The operand stands at 42, since 12 plus the 30 characters up to the first operand gives
// that column.
const Lines kMspCall = {verb("CALL QYZAPP-MSP-PROGRAM USING QYZMSR-REQUEST-BLOCK"), at(42, "QYZDUMMY-ARGUMENT")};
const Lines kPopHandle = {verb("EXEC TXMR POP HANDLE"), verb("END-EXEC")};

Lines identPointer() {
    // A return code other than zero sets the pointer to NULL, has the services set up, reports
    // error 249 and leaves the section. The report is skipped when termination is already under
    // way, but the jump is made in both cases.
    return Lines{verb("CALL \"UXRASC31\" USING QYZAPP-MSP-IDENT-PTR"), verb("END-CALL"), verb("IF RETURN-CODE NOT = ZERO"),
                 clause("SET QYZAPP-MSP-IDENT-PTR TO NULL")} +
           setUp(14, "UXRRSINT") +
           Lines{clause("IF NOT QYZRTS-TERMINATE"), at(16, "MOVE 249 TO QYZRTS-ERROR-NUM"),
                 at(16, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(38, "QYZRTS-ERROR-REQUEST-BLOCK"),
                 at(16, "END-CALL"), clause("END-IF"), clause("GO TO QYZAPPL-IDENTIFY-X"), verb("END-IF")};
}

// The profile is addressed through the pointer first, because the comparison of the two
// QYZ...-COB-SYS values reads from it. The IF stays open; the level check of the target supplies
// its body and the END-IF.
const Lines kLevelCheckHead = {verb("SET ADDRESS OF QYZMGC-PROFILE"), clause("TO QYZAPP-MSP-IDENT-PTR"),
                               verb("IF QYZAPP-MSP-IDENT-PTR = NULL OR"), at(15, "QYZAPP-COB-SYS NOT = QYZMGC-COB-SYS")};

Lines levelCheck(const std::string& services, const std::string& init) {
    // Error 184 covers both a NULL pointer and a different value. No jump to the exit is needed,
    // as the END-IF with its period is the last line before it.
    return kLevelCheckHead + setUp(14, init) +
           Lines{clause("IF NOT QYZRTS-TERMINATE"), at(16, "MOVE 184 TO QYZRTS-ERROR-NUM"),
                 at(16, "CALL \"" + services + "\" USING QYZRTS-CONTROL-BLOCK"), at(38, "QYZRTS-ERROR-REQUEST-BLOCK"),
                 clause("END-IF"), verb("END-IF.")};
}

TEST_F(IdentifySections, PrintMapsIdentifyTheMappingServicesProgramInTheWayOfTheTarget) {
    // On overflow the services are set up before error 46 is reported, and the section is left, so
    // the identification pointer and the level check are not reached after a failed load. The last
    // END-CALL closes the outer CALL from kMspCall.
    const Lines batchOverflow = Lines{clause("ON OVERFLOW")} + setUp(16, "UXRRSINT") +
                                Lines{at(16, "IF NOT QYZRTS-TERMINATE"), at(18, "MOVE 46 TO QYZRTS-ERROR-NUM"),
                                      at(18, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
                                      at(40, "QYZRTS-ERROR-REQUEST-BLOCK"), at(18, "END-CALL"), at(16, "END-IF"),
                                      at(16, "GO TO QYZAPPL-IDENTIFY-X"), verb("END-CALL")};
    // RXMDS reports through JXVRSERR, which is given the message text by content and after it the
    // program name with its length. The jump to the exit is the same as in the batch form.
    const Lines rxmdsOverflow =
        Lines{clause("ON OVERFLOW")} + rxmdsSetUp(16, "JXVRSVCS") +
        Lines{at(16, "IF NOT QYZRTS-TERMINATE"), at(18, "MOVE 46 TO QYZRTS-ERROR-NUM"), at(18, "CALL \"JXVRSERR\" USING"),
              at(40, "QYZRTS-CONTROL-BLOCK"), at(29, "BY CONTENT \"C0x04, M0046:1;\""), at(40, "QYZAPP-MSP-PROGRAM"),
              at(40, "LENGTH OF QYZAPP-MSP-PROGRAM"), at(18, "END-CALL"), at(16, "END-IF"),
              at(16, "GO TO QYZAPPL-IDENTIFY-X"), verb("END-CALL")};
    // Two values are passed with this message, the application name and the program name, each
    // followed by its length, where the overflow report passes one.
    const Lines rxmdsLevelCheck =
        kLevelCheckHead + rxmdsSetUp(16, "JXVRSVCS") +
        Lines{clause("IF NOT QYZRTS-TERMINATE"), at(16, "MOVE 184 TO QYZRTS-ERROR-NUM"), at(18, "CALL \"JXVRSERR\" USING"),
              at(40, "QYZRTS-CONTROL-BLOCK"), at(29, "BY CONTENT \"C0x04, M0184:2;\""), at(40, "QYZAPP-APPL-NAME"),
              at(40, "LENGTH OF QYZAPP-APPL-NAME"), at(40, "QYZAPP-MSP-PROGRAM"), at(40, "LENGTH OF QYZAPP-MSP-PROGRAM"),
              clause("END-IF"), verb("END-IF.")};
    struct Case {
        std::string target;
        Lines wanted;  // after the profile's address
    };
    // The order is the same in each row: request, call, handling of a failed load, level check.
    // HXATXMR handles overflow with a PERFORM of the load-error section and pops its handlers only
    // after END-CALL. RXMDS passes the control block as the first operand, ahead of the request
    // block.
    const std::vector<Case> cases = {
        {"HXABATCH", kMspRequest + Lines{verb("SET QYZMSR-RTS-TYPE-EXT TO TRUE")} + kMspCall + batchOverflow +
                         identPointer() + levelCheck("UXRRSVCS", "UXRRSINT")},
        {"HXATXMR", kMspRequest + kMonitorHandlers + kMspCall +
                        Lines{at(16, "ON OVERFLOW"), at(18, "PERFORM QYZMSP-PGM-LOAD-ERROR"), verb("END-CALL")} + kPopHandle +
                        identPointer() + levelCheck("UXRRSVCS", "UXRRSINT")},
        // No ON OVERFLOW, no END-CALL and no identification pointer on DKWTXMR.
        {"DKWTXMR", kMspRequest + kMonitorHandlers + kMspCall + kPopHandle + levelCheck("UXRRSVCS", "UXRRSINT")},
        {"RXMDS", kMspRequest +
                      Lines{verb("SET QYZMSR-RTS-TYPE-EXT TO TRUE"),
                            verb("CALL QYZAPP-MSP-PROGRAM USING QYZRTS-CONTROL-BLOCK"), at(42, "QYZMSR-REQUEST-BLOCK"),
                            at(42, "QYZDUMMY-ARGUMENT")} +
                      rxmdsOverflow + rxmdsLevelCheck},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        IdentifySetup setup;
        setup.target = c.target;
        setup.appType = "MAIN";
        setup.facts = [](Gex_Appl& appl) { appl.hasPrintMapIO = true; };
        const Lines lines = written(setup);
        // The profile is one SET line on RXMDS and a call of two lines elsewhere, so the mark is
        // the last line in either case. Neither has a period, because the print-map lines follow.
        const std::string profileEnd = c.target == "RXMDS" ? verb("SET QYZRTS-CURR-PROFILE TO ADDRESS OF QYZAPP-PROFILE")
                                                           : at(34, "QYZRTS-CURR-PROFILE");
        const auto profile = std::find(lines.begin(), lines.end(), profileEnd);
        ASSERT_NE(profile, lines.end());
        // The monitors write the load-error section after this one, so the range has to stop at
        // the exit paragraph and not at the end of the output.
        const auto exit = std::find(profile, lines.end(), at(8, "QYZAPPL-IDENTIFY-X."));
        EXPECT_EQ(Lines(profile + 1, exit), c.wanted);
    }
}

// The load-error section of a program that cannot load its mapping-services program.
Lines loadError(const Lines& closing, const Lines& report, const Lines& end) {
    // The handlers are popped first, because a jump from a failed call does not pass the POP
    // HANDLE that stands after the call. `closing` and `end` belong together: one opens an IF and
    // the other closes it, so both are filled or both are empty.
    return frame("Mapping services program cannot be loaded") +
           Lines{at(8, "QYZMSP-PGM-LOAD-ERROR SECTION.")} + kPopHandle + setUp(12, "UXRRSINT") + closing + report + end +
           Lines{verb("CONTINUE.")} + exitOf("QYZMSP-PGM-LOAD-ERROR");
}

TEST_F(IdentifySections, TheLoadErrorSectionIsWrittenOnTheMonitorsForMapsOrCalls) {
    // Only main programs get this part. Their section also serves a failed request to close the
    // print maps, which has its own error, 9046, and returns to the cleanup section. The saved
    // program name is cleared after the call, as the call still passes it. The open ELSE takes in
    // the report of error 46.
    const Lines closing = {verb("IF QYZMSR-CLOSE-ALL-PRT-MAPS"),
                           clause("IF NOT QYZRTS-TERMINATE"),
                           at(16, "MOVE 9046 TO QYZRTS-ERROR-NUM"),
                           at(16, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
                           at(38, "QYZRTS-ERROR-REQUEST-BLOCK"),
                           at(38, "QYZRTS-FIRST-PRINT-MSP"),
                           at(16, "MOVE SPACES TO QYZRTS-FIRST-PRINT-MSP"),
                           clause("END-IF"),
                           clause("GO TO QYZPRINT-MAP-CLEANUP-X"),
                           verb("ELSE")};
    // The error 46 report, at its columns moved right by `shift`.
    auto report = [](unsigned shift) {
        // Within the ELSE of a main program the shift is 2 and the lines start at 14, 16 and 38;
        // in a called program it is 0, and they start at 12, 14 and 36.
        return Lines{at(12 + shift, "IF NOT QYZRTS-TERMINATE"), at(14 + shift, "MOVE 46 TO QYZRTS-ERROR-NUM"),
                     at(14 + shift, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
                     at(36 + shift, "QYZRTS-ERROR-REQUEST-BLOCK"), at(12 + shift, "END-IF"),
                     at(12 + shift, "GO TO QYZAPPL-IDENTIFY-X")};
    };
    struct Case {
        const char* label;
        std::string target;
        std::string appType;
        bool printMaps;
        bool terminalMaps;
        bool calls;
        Lines wanted;
    };
    // Calls to other applications are enough for a main program but not for a called one, which
    // needs maps. The last two rows set all three facts and still expect nothing, because the
    // section is bound to the monitors. An empty list stands for no section.
    const std::vector<Case> cases = {
        {"main with calls on HXATXMR", "HXATXMR", "MAIN", false, false, true,
         loadError(closing, report(2), {verb("END-IF")})},
        {"main batch with print maps on HXBTXMR", "HXBTXMR", "MAINBATCH", true, false, false,
         loadError(closing, report(2), {verb("END-IF")})},
        {"called with terminal maps on DKWTXMR", "DKWTXMR", "CALLED", false, true, false, loadError({}, report(0), {})},
        {"called with print maps and calls on HXATXMR", "HXATXMR", "CALLED", true, false, true,
         loadError({}, report(0), {})},
        {"called with calls alone", "HXATXMR", "CALLED", false, false, true, {}},
        {"main without maps or calls", "HXATXMR", "MAIN", false, false, false, {}},
        {"print maps off the monitors", "HXABATCH", "MAINBATCH", true, true, true, {}},
        {"print maps on RXMDS", "RXMDS", "MAIN", true, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        IdentifySetup setup;
        setup.target = c.target;
        setup.appType = c.appType;
        // The row is captured by reference, which holds because the setup does not outlive this
        // pass of the loop.
        setup.facts = [&c](Gex_Appl& appl) {
            appl.hasPrintMapIO = c.printMaps;
            appl.hasTerminalMapIO = c.terminalMaps;
            appl.hasCallAppl = c.calls;
        };
        const Lines lines = written(setup);
        const auto head = std::find(lines.begin(), lines.end(), at(8, "QYZMSP-PGM-LOAD-ERROR SECTION."));
        // The search finds the header, and the frame is the three lines before it, so the range
        // starts there. The test for a missing section comes first, as there would be nothing to
        // step back from. The range runs to the end, so this must be the last section.
        EXPECT_EQ(head == lines.end() ? Lines{} : Lines(head - 3, lines.end()), c.wanted);
    }
}
}  // namespace

// A called program that receives its working-storage record declares it in the group of every
// record parameter, and takes that group's address.
TEST_F(IdentifySections, AReceivedWorkingStorageRecordIsAddressedInItsParameterGroup) {
    // Both cases use the same record, so the call parameter alone decides which group name is
    // expected.
    for (const bool received : {false, true}) {
        SCOPED_TRACE(received ? "received" : "not received");
        IdentifySetup setup;
        setup.appType = "CALLEDBATCH";
        // The parameter names the record from the application's own working storage; without it
        // the record is still there, but is declared by the program itself.
        setup.application = std::string(kWorkStorageName) +
                            (received ? R"(, "callParameters": [{"kind": "RECORD", "name": "PAYWS"}])" : "");
        setup.moreMembers = kWorkStorageRecord;
        const Lines lines = written(setup);
        // Only the two lines of this address are looked for, as a block anywhere in the output.
        // For PAYWS the group is QYZRCD-PAYWS-GP when received and QYZWS-PAYWS-GP when not.
        EXPECT_TRUE(containsBlock(
            lines, addressCall("UXRASADR", received ? "QYZRCD-PAYWS-GP" : "QYZWS-PAYWS-GP", "QYZAPP-WSR-PTR")));
    }
}
