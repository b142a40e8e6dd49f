// The profile record QYZAPP-PROFILE: the header that application and table programs share, the
// values of an application program on every target but the midrange one, and the rules that
// choose the values from the application and the run's options.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "model/application.h"
#include "model/table.h"
#include "platform/system.h"
#include "services/code_generator.h"
#include "services/program_in_writing.h"
#include "services/task_set.h"
#include "tests/support/code_columns.h"
#include "tests/support/test_paths.h"
#include "tests/support/writer_run.h"

namespace {
// The Control record's options and the application's definition of one case, as JSON pieces.
struct Definition {
    // Goes into the run twice, as targSys of the Control record and as the value of the symbolic
    // parameter QYZENV, so both agree in each case.
    std::string target = "HXABATCH";
    // Spliced between quotation marks by runDefinition(), so it is the bare word, unlike the JSON
    // pieces below that bring their own punctuation.
    std::string appType = "MAINBATCH";
    // Kept apart from the options so that a case with its own thousandMark can replace these
    // defaults; added to the options as well, the key would stand twice in the Control record.
    std::string separators = R"("decimalPoint": ".", "thousandMark": ",",)";
    // Placed between the separators and reservedWordsFileName, a key that is written in each run.
    // The trailing comma is therefore always followed by another key, and an empty string leaves
    // valid JSON.
    std::string options;      // more Control-record keys, each followed by a comma
    // Follows appType, the last key written for the application, hence the comma in front.
    std::string application;  // more application keys, each preceded by a comma
    // Written ahead of PAY01 in the Define task's member list, which is why each piece ends with a
    // comma.
    std::string members;      // more members, each followed by a comma
    // Follows the QYZENV entry in the symbolicParameters array, hence the comma in front.
    std::string parameters;   // more symbolic parameters, each preceded by a comma
    // Sets facts of PAY01 after the Define task, before the GenAppl task analyses it.
    std::function<void(Gex_Appl&)> beforeAnalysis = nullptr;
};

// A field line at column 12 or 14, alone or with its clause at column 40, and a line at column 40.
std::string field(const std::string& text) { return at(12, text); }
// Level-10 lines stand two columns further in than the level-05 lines of field(), so subWithPic()
// has 26 columns for a name where withPic() has 28.
std::string sub(const std::string& text) { return at(14, text); }
// Also used for a clause that does not fit beside its name: the clause then gets a line of its own
// ahead of the VALUE line.
std::string pic(const std::string& text) { return at(40, text); }
std::string withPic(const std::string& name, const std::string& clause) {
    // Pads from the end of the name up to column 40: "05  FILLER" has 10 characters, so 28 - 10 =
    // 18 blanks follow. The subtraction is unsigned, so a name of more than 28 characters would
    // wrap to a huge count. "05  QYZAPP-ENTRY-COMMAREA-PTR" has 29, and the expected lists
    // therefore build it from field() and pic().
    return field(name) + std::string(40 - 12 - name.size(), ' ') + clause;
}
std::string subWithPic(const std::string& name, const std::string& clause) {
    // The same padding from column 14: "10  QYZAPP-GEN-DATE" has 19 characters and gets 26 - 19 =
    // 7 blanks. Names may have at most 26 characters here.
    return sub(name) + std::string(40 - 14 - name.size(), ' ') + clause;
}
// A literal between quotation marks.
std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Drives one program from definition to written lines. A test calls define(), which runs the
// Control, Define and GenAppl tasks, then may change facts on *appl_, then calls profile(), which
// writes the profile alone from the facts as they stand. The static helpers pick single fields out
// of the result. The order matters: facts changed after profile() no longer reach the lines it
// returned.
class ApplProfile : public ::testing::Test, protected WriterRun {
protected:
    ApplProfile() : WriterRun(kInstalledResources) {}

    // The generation moment that the profile's version fields carry: 2026-03-04 05:06:07.08.
    void SetUp() override { platform::setFixedDateTime(&moment_); }
    // The address given in SetUp() is that of a member of this fixture, and the fixture is
    // destroyed after the test. Passing null here takes the fixed moment back while that member
    // still exists.
    void TearDown() override { platform::setFixedDateTime(nullptr); }

    // Defines PAY01 with the options and members given and analyses it (a GenAppl task); the
    // test may then set the facts that the statement analysis records.
    void define(const Definition& given) {
        // Runs first because it resets appl_ to null. The pointer is set again below only once the
        // run is known to have ended without a severe condition.
        runDefinition(given);
        // A fatal assertion in a helper leaves the helper, not the test that called it. appl_ is
        // still null then, and profile() reports that as a failure of its own.
        ASSERT_FALSE(severeEnd()) << messages().raw();
        // Looks PAY01 up by name after the whole run, so the object already carries what the
        // GenAppl task recorded in it.
        appl_ = Gex_Appl::find("PAY01");
        ASSERT_NE(appl_, nullptr);
    }
    // The same run, which may end with a severe condition.
    void runDefinition(const Definition& given) {
        // Tests with a table of cases come through here once for each case. Without the reset, a
        // case whose run fails would go on with the application of the case before it.
        appl_ = nullptr;
        // A copy, because the PSB pieces below may be added while the caller's definition stays as
        // it was given.
        Definition d = given;
        // A QDB program must name its PSB.
        if (d.target.rfind("QDB", 0) == 0 && d.members.find("\"psb\"") == std::string::npos) {
            // Applies to targets whose name begins with QDB, such as QDBVS and QDBBMP, and only
            // when the case brings no psb member. A case that defines its own PSB must also name
            // it in its application keys, since both additions are skipped together. The trailing
            // comma keeps to the rule for members.
            d.members += R"({"psb": {"name": "PAYPSB", "entries": [{"pcbType": "TP"}, {"pcbType": "TP"}]}},)";
            d.application += R"(, "psbName": "PAYPSB")";
        }
        // Builds the whole task file as one JSON text in the order the run needs: the Control
        // record with its options, the Define task with the extra members ahead of PAY01, then the
        // GenAppl task for PAY01. The pieces bring their own commas, so each of them may be empty.
        // With parameters set to a COBOLRXM entry, for example, symbolicParameters holds two
        // entries, QYZENV and COBOLRXM.
        runTasks(R"({"tasks": [{"control": {"targSys": ")" + d.target + R"(", "language": "ENU", "genOut": ")" +
                 out().path() + R"(", "mbrName": "RUN", )" + d.separators + d.options +
                 R"("reservedWordsFileName": ")" + ZQN_TEST_FIXTURES +
                 R"(/ZQNRES.WRD", "symbolicParameters": [{"name": "QYZENV", "value": ")" + d.target + R"("})" + d.parameters +
                 R"(]}}, {"define": {"members": [)" + d.members + R"({"application": {"name": "PAY01", "appType": ")" +
                 d.appType + "\"" + d.application + R"(}}]}}, {"genAppl": "PAY01"}]})",
                 nullptr, [&](Task& task) {
                     // The callback is handed tasks of several kinds, and the cast lets only the
                     // Define task through. PAY01 is in the model by then, which the unchecked
                     // dereference relies on. An empty function tests as false, so cases without a
                     // hook pass straight by.
                     if (d.beforeAnalysis && dynamic_cast<Task_Define*>(&task) != nullptr)
                         d.beforeAnalysis(*Gex_Appl::find("PAY01"));
                 });
    }
    // The lines the profile writer gives for PAY01, without their tags.
    std::vector<std::string> profile() {
        // Reached when define() stopped at an assertion. The empty list keeps the caller from
        // dereferencing null, and its own checks then fail on missing lines.
        if (appl_ == nullptr) {
            ADD_FAILURE() << "PAY01 is not defined";
            return {};
        }
        // Has to be a named object so that it lasts through the writing below; an unnamed
        // temporary would be destroyed at the end of its own statement.
        WritingProgram writing(*appl_);
        open("PAY01");
        // The GenAppl task of the run is over by now. This second task is asked for the profile
        // only, so it writes from the facts that the test set on *appl_ after the analysis, and
        // nothing but the profile lands in the opened output.
        Task_GenAppl("PAY01").genApplProfile();
        return lines();
    }
    // The VALUE line of the first field of that name (its field line at column 12 or 14).
    static std::string valueOf(const std::vector<std::string>& lines, const std::string& name) {
        // Stops one line early because the answer is the line after the match. Writing the bound
        // as i + 1 < size() also holds for an empty list, where size() - 1 would wrap around.
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            // Callers pass the level number as part of the name, so trying both columns serves
            // level-05 and level-10 fields without a separate argument.
            for (unsigned column : {12u, 14u}) {
                const std::string start = at(column, name);
                // The character after the match must be a blank or the end of the line, so that a
                // name does not match a longer one it begins: "05  QYZAPP-QYZDESTP" passes over
                // "05  QYZAPP-QYZDESTP-CHANGED". The end-of-line case serves names whose clause
                // stands on the next line, such as "05  QYZAPP-PF1-12-IS-PF13-24".
                if (lines[i].compare(0, start.size(), start) == 0 &&
                    (lines[i].size() == start.size() || lines[i][start.size()] == ' '))
                    return lines[i + 1];
            }
        }
        // Does not end the test. The empty string then differs from the expected value, and a loop
        // over cases goes on to its next case.
        ADD_FAILURE() << "no field " << name;
        return std::string();
    }
    // The lines from the 05-level line of that name up to, not including, the next 05-level line.
    static Lines fieldLines(const std::vector<std::string>& lines, const std::string& name) {
        // rfind with position 0 is a starts-with test. Unlike valueOf(), nothing checks what
        // follows the name, so a group is asked for with its period: "05  QYZAPP-QYZDESTP." does
        // not stop at "05  QYZAPP-QYZDESTP-CHANGED", which comes earlier in the record.
        const auto first = std::find_if(lines.begin(), lines.end(),
                                        [&](const std::string& line) { return line.rfind(field(name), 0) == 0; });
        // No failure is recorded for a missing field, so a test can use the empty result to show
        // that a field is absent.
        if (first == lines.end()) return {};
        // Starts behind the first line, which would otherwise match itself and give an empty
        // range. Level-10 items, level-88 conditions and VALUE lines stand in other columns and so
        // belong to the field; the last field of a record runs on to the end of the list.
        const auto last = std::find_if(first + 1, lines.end(),
                                       [](const std::string& line) { return line.rfind(field("05  "), 0) == 0; });
        return Lines(first, last);
    }

    // Month, day, hour, minute, second and hundredths all differ, so two parts written in the
    // wrong order would show in 20260304 or 05060708.
    platform::DateTime moment_{2026, 3, 4, 5, 6, 7, 8};
    // Points into the model and is not owned here. It is null from the start of each run until
    // define() has found PAY01; runDefinition() alone leaves it null.
    Gex_Appl* appl_ = nullptr;
};

// The header lines every program's profile starts with, after its comment line.
Lines header(const std::string& copybook, const std::string& program, const std::string& target) {
    // The generator version stands here as V4R2M0, so a test that compares with this list must
    // have kVersion among its options; without the option the field holds SPACES. The midrange
    // record orders these fields differently and has its own list.
    return {
        at(8, "01  QYZAPP-PROFILE SYNCHRONIZED."),
        withPic("05  FILLER", "PIC X(8)"),
        pic("VALUE " + quoted(copybook) + "."),
        withPic("05  QYZAPP-APPL-NAME", "PIC X(8)"),
        pic("VALUE " + quoted(program) + "."),
        field("05  QYZAPP-PGM-VERSION."),
        subWithPic("10  QYZAPP-GEN-DATE", "PIC X(8)"),
        pic("VALUE " + quoted("20260304") + "."),
        subWithPic("10  QYZAPP-GEN-TIME", "PIC X(8)"),
        pic("VALUE " + quoted("05060708") + "."),
        withPic("05  QYZAPP-RTS-PTR", "USAGE IS POINTER"),
        pic("VALUE NULL."),
        withPic("05  QYZAPP-GEN-VERSION", "PIC X(16)"),
        pic("VALUE \"V4R2M0\"."),
        withPic("05  QYZAPP-COB-SYS", "PIC X(8)"),
        pic("VALUE " + quoted(target) + "."),
    };
}

// Ends with a comma so that it can be the whole options string of a case or the beginning of a
// longer one.
constexpr const char* kVersion = R"("commentLvl": "INFO", "genVersion": "V4R2M0",)";
// The map group PAYG with its map.
constexpr const char* kMapGroup =
    R"({"mapGroup": {"name": "PAYG"}}, {"map": {"name": "PAYMAP", "group": "PAYG", "rows": 24, "cols": 80}},)";
// The options and members of the whole-record examples: every field takes a value of its own.
Definition wholeRecordExample(const std::string& target) {
    // The target is the only thing that varies, so the two whole-record tests show how the same
    // options and members come out in each layout.
    Definition d;
    d.target = target;
    // These come back as values of the record: spaSize 1920 as +1920, qdbLogID C1 as X"C1",
    // twaOffset 64 as 64, workDB MAIN as "4", and inputEdit INONLY as "Y" in QYZAPP-INEDIT-UNP-SW.
    // The last option ends with a comma, so a test can append more, as the midrange one does with
    // its files.
    d.options = std::string(kVersion) +
                R"( "spaSize": 1920, "useSpaVtp": true, "qdbLogID": "C1", "qdbErrDest": "ERRDST", "useFastPath": true,)"
                R"( "useSysCodes": true, "useSyncOnXFER": true, "inputEdit": "INONLY", "twaOffset": 64, "workDB": "MAIN",)"
                R"( "math": "GEX", "targetNLS": "DEU", "isNLSEnabled": true, "currencySign": "$",)";
    // Help key 1 becomes "01" and execution mode 1 becomes "2". Three bypass keys leave two of the
    // five slots empty, so the space filler behind them is exercised too.
    d.application = R"(, "helpKey": 1, "bypassKeys": [1, 12, 24],)"
                    R"( "execMode": 1, "mapGroupName": "PAYG", "helpGroupName": "PAYH", "psbName": "PAYPSB")";
    // Every group and PSB that the application keys name is defined here, ahead of PAY01. The PSB
    // has two entries while the facts below set a PCB count of 3, so the count in the record is
    // seen to come from the fact.
    d.members = std::string(kMapGroup) + R"({"mapGroup": {"name": "PAYH"}}, {"map": {"name": "PAYHELP", "group": "PAYH", "rows": 24, "cols": 80}},)"
                R"( {"psb": {"name": "PAYPSB", "entries": [{"pcbType": "TP"}, {"pcbType": "DB", "dbName": "PAYDB"}]}},)";
    return d;
}

// The facts of the analysis in the whole-record examples.
void setWholeRecordFacts(Gex_Appl& appl) {
    // The prefix alone: the message table it names is no concern of the profile.
    appl.msgTablePrefix = "PAYM";
    // Without this fact the PSB name is left out and QYZAPP-PSBNAME holds SPACES, even though the
    // application names a PSB.
    appl.requiresPSB = true;
    // Written as +3 by the general layout; the midrange record gives +1 whatever stands here.
    appl.pcbCount = 3;
    appl.scansIOPCB = true;
    appl.hasStaticCall = true;
    // Makes the mapping program's name appear. It needs the map group of the example, because map
    // I/O without one ends the run.
    appl.hasTerminalMapIO = true;
    appl.hasSQLProcess = true;
    // Gives one cursor block, QYZAPP-CURS-BLK-CNT +1; without PREPARE the count is +0.
    appl.requiresSQLPREPARE = true;
    // Becomes QYZAPP-MAX-MSG-LEN, written without a sign as 300. The example uses no message
    // queue, which would take precedence.
    appl.maxAuditRecdSize = 300;
    appl.maxSSALength = 120;
    // The record holds one more than this fact: 19 gives QYZAPP-TBK-STACK-SIZE +20.
    appl.tracebackStackSize = 20;
}

// The bypass keys of the examples and the fields after them up to QYZAPP-ENTRY-FUNCTION, which
// both layouts hold alike.
Lines exampleKeysAndOptions() {
    // The three keys take 3 x 2 = 6 bytes and the space filler 4, which makes the 10 bytes that
    // the redefinition divides into 5 entries of 2. The name QYZAPP-PF1-12-IS-PF13-24 fills its
    // line right up to column 40, so its clause follows on the next line, at column 41.
    return {
        field("05  QYZAPP-BYPASS-PF-KEYS."),
        subWithPic("10  FILLER", "PIC X(2)"), pic("VALUE \"01\"."),
        subWithPic("10  FILLER", "PIC X(2)"), pic("VALUE \"12\"."),
        subWithPic("10  FILLER", "PIC X(2)"), pic("VALUE \"24\"."),
        subWithPic("10  FILLER", "PIC X(4)"), pic("VALUE SPACES."),
        field("05  FILLER REDEFINES QYZAPP-BYPASS-PF-KEYS."),
        sub("10  QYZAPP-BYPASS-PF-KEY  PIC X(2)"), pic("OCCURS 5 TIMES."),
        withPic("05  QYZAPP-MSG-FILE-ID", "PIC X(4)"), pic("VALUE \"PAYM\"."),
        withPic("05  QYZAPP-MS-DB-TYPE", "PIC X(1)"), pic("VALUE \"5\"."),
        withPic("05  QYZAPP-WK-DB-TYPE", "PIC X(1)"), pic("VALUE \"4\"."),
        withPic("05  QYZAPP-ADF-SPA", "PIC X(1)"), pic("VALUE \"Y\"."),
        withPic("05  QYZAPP-APPL-TYPE", "PIC X(1)"), pic("VALUE \"2\"."),
        withPic("05  QYZAPP-EXECMODE", "PIC X(1)"), pic("VALUE \"2\"."),
        withPic("05  QYZAPP-SCAN-IO-PCB", "PIC X(1)"), pic("VALUE \"Y\"."),
        field("05  QYZAPP-PF1-12-IS-PF13-24"), at(41, "PIC X(1) VALUE \"N\"."),
        withPic("05  QYZAPP-NLS-CODE", "PIC X(3)"), pic("VALUE \"DEU\"."),
        withPic("05  QYZAPP-CURRENCY-SYMBOL", "PIC X(1)"), pic("VALUE \"$\"."),
        withPic("05  QYZAPP-DECIMAL-SYMBOL", "PIC X(1)"), pic("VALUE \".\"."),
        withPic("05  QYZAPP-NUM-SEP-SYMBOL", "PIC X(1)"), pic("VALUE \",\"."),
        withPic("05  QYZAPP-MATH", "PIC X(5)"), pic("VALUE \"GEX\"."),
        withPic("05  QYZAPP-SYSTEM-RTN-CODES", "PIC X(1)"), pic("VALUE \"Y\"."),
        withPic("05  QYZAPP-ENTRY-FUNCTION", "PIC X(2)"), pic("VALUE LOW-VALUES."),
    };
}
}  // namespace

TEST_F(ApplProfile, AnApplicationProgramGetsTheWholeRecordInItsOrder) {
    // The facts must be set after this call: it runs the definition and the analysis, and appl_
    // points to PAY01 only once it returns.
    define(wholeRecordExample("HXABATCH"));
    setWholeRecordFacts(*appl_);
    const std::vector<std::string> lines = profile();
    ASSERT_FALSE(lines.empty());
    // Column 7 is the indicator area of fixed-form COBOL, and an asterisk there marks a comment.
    // Only the mark is checked, not the text of the line.
    EXPECT_EQ(lines[0].substr(6, 1), "*") << "the record starts with its comment line";
    const std::string comp = "COMP";
    // The fields in the order in which they are written, which is the layout of the record in
    // storage. HXABATCH shows its own choices here: the mapping program is PAYGP1, the map group
    // with P1 behind it, and the error destination is the one from the options.
    const Lines wanted = header("UXRRHAPP", "PAY01", "HXABATCH") + Lines{
        withPic("05  QYZAPP-CALLER-PROFILE", "USAGE IS POINTER"), pic("VALUE NULL."),
        withPic("05  QYZAPP-QYZ-WORDS-PTR", "USAGE IS POINTER"), pic("VALUE NULL."),
        withPic("05  QYZAPP-CURS-BLK-PTR", "USAGE IS POINTER"), pic("VALUE NULL."),
        withPic("05  QYZAPP-HDB-SCAN-PTR", "USAGE IS POINTER"), pic("VALUE NULL."),
        withPic("05  QYZAPP-MSP-IDENT-PTR", "USAGE IS POINTER"), pic("VALUE NULL."),
        withPic("05  QYZAPP-SPA-LEN", "PIC S9(9) " + comp), pic("VALUE +1920."),
        withPic("05  QYZAPP-MAX-MSG-LEN", "PIC S9(9) " + comp), pic("VALUE 300."),
        withPic("05  QYZAPP-WSR-PTR", "USAGE IS POINTER"), pic("VALUE NULL."),
        withPic("05  QYZAPP-DB-IO-LEN", "PIC S9(9) " + comp), pic("VALUE +65535."),
        withPic("05  QYZAPP-PARM-VAL-PTR", "USAGE IS POINTER"), pic("VALUE NULL."),
        withPic("05  QYZAPP-1ST-MAP-PTR", "USAGE IS POINTER"), pic("VALUE NULL."),
        withPic("05  QYZAPP-PSBNAME", "PIC X(8)"), pic("VALUE \"PAYPSB\"."),
        withPic("05  QYZAPP-PCB-CNT", "PIC S9(4) " + comp), pic("VALUE +3."),
        withPic("05  QYZAPP-MS-PCB-NO", "PIC S9(4) " + comp), pic("VALUE ZERO."),
        withPic("05  QYZAPP-WK-PCB-NO", "PIC S9(4) " + comp), pic("VALUE +0."),
        withPic("05  QYZAPP-ERRDEST", "PIC X(8)"), pic("VALUE \"ERRDST\"."),
        withPic("05  QYZAPP-LOG-ID", "PIC X(1)"), pic("VALUE X\"C1\"."),
        withPic("05  QYZAPP-MSP-PROGRAM", "PIC X(8)"), pic("VALUE \"PAYGP1\"."),
        withPic("05  QYZAPP-MAP-GROUP", "PIC X(8)"), pic("VALUE \"PAYG\"."),
        withPic("05  QYZAPP-HELP-MAP-GROUP", "PIC X(8)"), pic("VALUE \"PAYH\"."),
        withPic("05  QYZAPP-HELP-PF-KEY", "PIC X(2)"), pic("VALUE \"01\"."),
    } + exampleKeysAndOptions() + Lines{
        withPic("05  QYZAPP-MS-RTB-ADDRESS", "USAGE IS POINTER"), pic("VALUE NULL."),
        withPic("05  QYZAPP-TBK-STACK-SIZE", "PIC S9(9) " + comp), pic("VALUE +20."),
        withPic("05  FILLER", "PIC X(8)"), pic("VALUE LOW-VALUES."),
        withPic("05  QYZAPP-FAST-PATH-SW", "PIC X(1)"), pic("VALUE \"Y\"."),
        withPic("05  QYZAPP-RECOVERY-SW", "PIC X(1)"), pic("VALUE \"N\"."),
        withPic("05  FILLER", "PIC X(1)"), pic("VALUE LOW-VALUES."),
        withPic("05  QYZAPP-QYZDESTP-CHANGED", "PIC X(1)"), pic("VALUE \"N\"."),
        withPic("05  QYZAPP-LINK-TYPE", "PIC X(1)"), pic("VALUE \"2\"."),
        withPic("05  QYZAPP-PARM-FORM", "PIC X(1)"), pic("VALUE \"3\"."),
        withPic("05  QYZAPP-CURS-BLK-CNT", "PIC S9(4) " + comp), pic("VALUE +1."),
        withPic("05  QYZAPP-TWA-LENGTH", "PIC S9(9) " + comp), pic("VALUE +0."),
        withPic("05  QYZAPP-TWA-ADDRESS", "USAGE IS POINTER"), pic("VALUE NULL."),
        withPic("05  QYZAPP-TWA-USER-LENGTH", "PIC S9(9) " + comp), pic("VALUE 64."),
        withPic("05  QYZAPP-MAX-SSA-LENGTH", "PIC S9(9) " + comp), pic("VALUE +120."),
        field("05  QYZAPP-LTB-ARRAY-ADDRESS USAGE IS POINTER"), pic("VALUE NULL."),
        field("05  QYZAPP-ENTRY-COMMAREA-PTR"), pic("USAGE IS POINTER"), pic("VALUE NULLS."),
        withPic("05  QYZAPP-NLSENABLED-SW", "PIC X(1)"), pic("VALUE \"Y\"."),
        withPic("05  QYZAPP-NEED-ENDB", "PIC X(1)"), pic("VALUE \"N\"."),
        withPic("05  QYZAPP-BAD-RESP", "PIC X(1)"), pic("VALUE \"N\"."),
        withPic("05  FILLER", "PIC X(1)"), pic("VALUE SPACES."),
        withPic("05  QYZAPP-SYNC-XFERS-SW", "PIC X(1)"), pic("VALUE \"Y\"."),
        withPic("05  QYZAPP-SYNC-DXFRS-SW", "PIC X(1)"), pic("VALUE \"N\"."),
        withPic("05  QYZAPP-STATIC-CALLS", "PIC X(1)"), pic("VALUE \"Y\"."),
        withPic("05  QYZAPP-INEDIT-UNP-SW", "PIC X(1)"), pic("VALUE \"Y\"."),
        withPic("05  QYZAPP-MAX-DB-IOAREA", "PIC S9(9) " + comp), pic("VALUE +32767."),
        withPic("05  QYZAPP-LAST-MAPBUF-PTR", "USAGE IS POINTER"), pic("VALUE NULL."),
        withPic("05  QYZAPP-FIRST-MAPBUF-PTR", "USAGE IS POINTER"), pic("VALUE NULL."),
        withPic("05  QYZAPP-ROWS-USED-PTR", "USAGE IS POINTER"), pic("VALUE NULL."),
        withPic("05  QYZAPP-MAPG-MOD-PTR", "USAGE IS POINTER"), pic("VALUE NULL."),
        withPic("05  QYZAPP-HELPG-MOD-PTR", "USAGE IS POINTER"), pic("VALUE NULL."),
        withPic("05  QYZAPP-CURRENT-RSCT-IDX", "PIC S9(9) " + comp), pic("VALUE +0."),
        withPic("05  QYZAPP-CURRENT-HELP-MAP", "PIC X(8)"), pic("VALUE SPACES."),
        field("05  QYZAPP-QYZDESTP."),
        subWithPic("10  QYZDESTP", "PIC X(65)"), pic("VALUE SPACES."),
        withPic("05  QYZAPP-OPEN-NEW-DESTP", "PIC X(1)"), pic("VALUE \"N\"."),
        withPic("05  QYZAPP-QYZDESTP-DIFF", "PIC X(1)"), pic("VALUE \"N\"."),
        withPic("05  QYZAPP-USES-SQL", "PIC X(1)"), pic("VALUE \"Y\"."),
        withPic("05  QYZAPP-XFER-MAP", "PIC X(8)"), pic("VALUE LOW-VALUES."),
        withPic("05  FILLER", "PIC X(4)"), pic("VALUE LOW-VALUES."),
        withPic("05  QYZAPP-USE-CURRENCY", "PIC X(1)"), pic("VALUE \"Y\"."),
        withPic("05  FILLER", "PIC X(16)"), pic("VALUE LOW-VALUES."),
    };
    // Compares the full list, so a missing, extra or swapped line fails as surely as a wrong
    // value. The comment line is left out; the check for an empty list above makes begin() + 1
    // valid.
    EXPECT_EQ(Lines(lines.begin() + 1, lines.end()), wanted);
}

TEST_F(ApplProfile, ATableProgramGetsTheHeaderAloneWithItsOwnCopybookAndName) {
    Definition d;
    // Needed because header() expects the version V4R2M0.
    d.options = kVersion;
    d.members = R"({"table": {"name": "STATES", "tableType": "MATCHVALID",)"
                R"( "columns": [{"name": "CODE", "level": 3, "bytes": 2, "dataType": "CHA"}], "rows": []}},)";
    // Runs PAY01 through its tasks as well, since runDefinition() always adds it. Here that run
    // serves to bring the table STATES into the model.
    define(d);
    // The task is made by hand and not run as part of a task file, so the test itself points it at
    // the table before asking for the profile.
    Task_GenTable task("STATES");
    task.pTable = Gex_Table::find("STATES");
    ASSERT_NE(task.pTable, nullptr);
    // The part is named here because this output is a table program; profile() opens an
    // application without one.
    open("STATES", PartTableProgram);
    task.zqnapapp();
    // Qualified because the variable being declared is already in scope in its own initializer: a
    // plain lines() would name the vector and not the function.
    const std::vector<std::string> lines = WriterRun::lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].substr(6, 1), "*") << "the record starts with its comment line";
    // Comparing the complete rest of the output shows that nothing follows the header in a table
    // program. The copybook and the program name differ from those of an application; the other
    // header values follow the same rules.
    EXPECT_EQ(Lines(lines.begin() + 1, lines.end()), header("UXRRMTPP", "STATES", "HXABATCH"));
}

TEST_F(ApplProfile, TheMidrangeTargetWritesNoneOfTheOtherTargetsLayout) {
    Definition d;
    d.target = "RXMDS";
    d.options = kVersion;
    define(d);
    const std::vector<std::string> lines = profile();
    // More than one line is required, not merely a non-empty result, because lines[1] is read
    // next.
    ASSERT_GT(lines.size(), 1u);
    // Index 1 is the line behind the comment line, where the record begins.
    EXPECT_EQ(lines[1], at(8, "01  QYZAPP-PROFILE.")) << "no SYNCHRONIZED clause";
    // Both fields are part of the record for the other targets. fieldLines() returns an empty list
    // for a missing field without recording a failure, which is what this check needs.
    for (const char* name : {"05  QYZAPP-MAX-DB-IOAREA", "05  QYZAPP-USE-CURRENCY"})
        EXPECT_TRUE(fieldLines(lines, name).empty()) << name;
    // Its last filler is 19 bytes long, and the command record follows.
    EXPECT_TRUE(containsBlock(lines, {withPic("05  QYZAPP-XFER-MAP", "PIC X(8)"), pic("VALUE LOW-VALUES."),
                                      withPic("05  FILLER", "PIC X(19)"), pic("VALUE LOW-VALUES."), "",
                                      at(8, "01  CL-CMD.")}));
}

TEST_F(ApplProfile, TheHeaderNamesTheTargetAndBinaryFieldsTakeItsUsageWord) {
    // One target with the two things that depend on it: the name in the header and the usage word
    // of the binary fields.
    struct Case {
        const char* target;
        const char* system;  // the value of QYZAPP-COB-SYS
        const char* comp;
    };
    // QDBVS is written with a slash, as QDB/VS, while the other three names go through unchanged.
    // Among these four, DKWTXMR alone takes COMP-5.
    const Case cases[] = {
        {"QDBVS", "QDB/VS", "COMP"}, {"HXATXMR", "HXATXMR", "COMP"}, {"DKWTXMR", "DKWTXMR", "COMP-5"},
        {"ZVBATCH", "ZVBATCH", "COMP"},
    };
    for (const Case& c : cases) {
        Definition d;
        d.target = c.target;
        define(d);
        const std::vector<std::string> lines = profile();
        EXPECT_EQ(valueOf(lines, "05  QYZAPP-COB-SYS"), pic("VALUE " + quoted(c.system) + ".")) << c.target;
        // No spaSize is given, so the length is +0. The usage word is checked on a field of nine
        // digits here and on one of four digits below.
        EXPECT_EQ(fieldLines(lines, "05  QYZAPP-SPA-LEN"),
                  (Lines{withPic("05  QYZAPP-SPA-LEN", std::string("PIC S9(9) ") + c.comp), pic("VALUE +0.")}))
            << c.target;
        const Lines count = fieldLines(lines, "05  QYZAPP-PCB-CNT");
        // Guards front(), which must not be called on an empty list.
        ASSERT_FALSE(count.empty()) << c.target;
        // Only the field line is compared. Its value depends on the PSB, and runDefinition() adds
        // one for QDBVS but not for the other targets, so it would not be the same in each case.
        EXPECT_EQ(count.front(), withPic("05  QYZAPP-PCB-CNT", std::string("PIC S9(4) ") + c.comp)) << c.target;
    }
}

TEST_F(ApplProfile, TheLongestMessageComesFromAQueueACalledQdbProgramOrTheAuditRecord) {
    // Each case names the target, the program type and the facts, because the rule weighs them
    // together: the same fact gives different lengths in a called and in a main program.
    struct Case {
        const char* what;
        const char* target;
        const char* appType;
        const char* options;
        std::function<void(Gex_Appl&)> facts;
        const char* value;
    };
    // Shared by the cases that differ only in target: 300 counts in a batch program and is passed
    // over on the three TXMR targets.
    const auto audit = [](Gex_Appl& a) { a.maxAuditRecdSize = 300; };
    // The cases trace an order of precedence. A message queue gives +32767 on whatever target. A
    // called QDB program gets the same when it calls CREATX, scans the I/O PCB with recovery on,
    // or prints to a message queue. Otherwise the audit record's size is taken, without a sign,
    // except on the TXMR targets, and +0 is left when nothing applies. CREATX in a called HXABATCH
    // program does not count, so its audit size of 40 stands.
    const Case cases[] = {
        {"a message queue on a TXMR target, audit ignored", "HXATXMR", "MAIN", "",
         [](Gex_Appl& a) { a.usesMSGQ = true; a.maxAuditRecdSize = 300; }, "VALUE +32767."},
        {"a message queue in a batch program", "HXABATCH", "MAINBATCH", "",
         [](Gex_Appl& a) { a.usesMSGQ = true; a.maxAuditRecdSize = 300; }, "VALUE +32767."},
        {"an audit record on HXATXMR", "HXATXMR", "MAIN", "", audit, "VALUE +0."},
        {"an audit record on DKWTXMR", "DKWTXMR", "MAIN", "", audit, "VALUE +0."},
        {"an audit record on HXBTXMR", "HXBTXMR", "MAIN", "", audit, "VALUE +0."},
        {"an audit record in a batch program", "HXABATCH", "MAINBATCH", "", audit, "VALUE 300."},
        {"nothing", "HXABATCH", "MAINBATCH", "", [](Gex_Appl&) {}, "VALUE +0."},
        {"a called QDB/VS program calling CREATX", "QDBVS", "CALLED", "",
         [](Gex_Appl& a) { a.callsCREATX = true; }, "VALUE +32767."},
        {"the same program as a main program, with an audit record", "QDBVS", "MAIN", "",
         [](Gex_Appl& a) { a.callsCREATX = true; a.maxAuditRecdSize = 300; }, "VALUE 300."},
        {"the same program as a main program", "QDBVS", "MAIN", "", [](Gex_Appl& a) { a.callsCREATX = true; },
         "VALUE +0."},
        {"a called QDBBMP program scanning the I/O PCB with recovery", "QDBBMP", "CALLEDBATCH",
         R"("useQdbRecovery": true,)", [](Gex_Appl& a) { a.scansIOPCB = true; }, "VALUE +32767."},
        {"the same without recovery", "QDBBMP", "CALLEDBATCH", "", [](Gex_Appl& a) { a.scansIOPCB = true; },
         "VALUE +0."},
        {"a called QDB/VS program printing to a message queue", "QDBVS", "CALLED", "",
         [](Gex_Appl& a) { a.hasPrintMapIO = true; a.qyzprintIsMSGQ = true; }, "VALUE +32767."},
        {"a called QDB/VS program printing elsewhere", "QDBVS", "CALLED", "",
         [](Gex_Appl& a) { a.hasPrintMapIO = true; }, "VALUE +0."},
        {"a called batch program calling CREATX", "HXABATCH", "CALLED", "",
         [](Gex_Appl& a) { a.callsCREATX = true; a.maxAuditRecdSize = 40; }, "VALUE 40."},
    };
    for (const Case& c : cases) {
        Definition d;
        d.target = c.target;
        d.appType = c.appType;
        d.options = c.options;
        d.members = kMapGroup;  // for the cases with map I/O
        // The print cases need the group named: map I/O in an application without a map group ends
        // in a severe condition instead of a record.
        d.application = R"(, "mapGroupName": "PAYG")";
        define(d);
        // A failed define() has already recorded its failure. Moving on keeps the facts below from
        // being set through a null pointer and lets the remaining cases run.
        if (appl_ == nullptr) continue;
        // Each case gives every fact the rule reads; the analysis of a QDB main program would
        // find its message queue.
        appl_->usesMSGQ = false;
        // Comes after the reset, so a case that wants a message queue can still switch it on.
        c.facts(*appl_);
        EXPECT_EQ(valueOf(profile(), "05  QYZAPP-MAX-MSG-LEN"), pic(c.value)) << c.what;
    }
}

TEST_F(ApplProfile, BypassKeysFillFiveTwoDigitSlotsWithSpacesForTheRest) {
    // The keys are a JSON array as text, and the lines are the whole group expected for it.
    struct Case {
        const char* keys;
        Lines lines;
    };
    // The group name carries its period, which makes it a complete match for fieldLines() and also
    // the first line of each expected list.
    const std::string group = field("05  QYZAPP-BYPASS-PF-KEYS.");
    // One filled slot: an unnamed item of two digits with a leading zero where the key is below
    // ten.
    const auto key = [](const char* digits) {
        return Lines{subWithPic("10  FILLER", "PIC X(2)"), pic("VALUE " + quoted(digits) + ".")};
    };
    // The remainder is a single filler over all empty slots and not one filler for each slot.
    const auto spaces = [](const char* size) {
        return Lines{subWithPic("10  FILLER", std::string("PIC X(") + size + ")"), pic("VALUE SPACES.")};
    };
    // The group always comes to 10 bytes: no key leaves a filler of 10, three keys leave 10 - 6 =
    // 4, and five keys leave none, so the filler is dropped. Zeros in the list take no slot, so
    // [0, 9, 0] is one key, "09", with 10 - 2 = 8 spaces behind it.
    const Case cases[] = {
        {"[]", Lines{group} + spaces("10")},
        {"[1, 12, 24]", Lines{group} + key("01") + key("12") + key("24") + spaces("4")},
        {"[0, 9, 0]", Lines{group} + key("09") + spaces("8")},
        {"[3, 4, 5, 6, 7]", Lines{group} + key("03") + key("04") + key("05") + key("06") + key("07")},
    };
    for (const Case& c : cases) {
        Definition d;
        d.application = std::string(R"(, "bypassKeys": )") + c.keys;
        define(d);
        // The next 05-level line is the redefinition of the group, so the comparison covers all
        // slots and would notice a sixth.
        EXPECT_EQ(fieldLines(profile(), "05  QYZAPP-BYPASS-PF-KEYS."), c.lines) << c.keys;
    }
}

TEST_F(ApplProfile, TheCallLinkOfTheApplicationGivesTheLinkageAndParameterFormCharacters) {
    // linkType and parmForm are the characters expected in the record. They are not the numbers of
    // the call link, which are translated on the way.
    struct Case {
        const char* what;
        const char* target;
        const char* options;
        const char* linkType;
        const char* parmForm;
    };
    // Without a matching link the target decides: "4" and "1" on the TXMR targets, "2" and "3" on
    // the others shown. With one, linkage 4, 5 and 1 become "3", "1" and "4", parameter forms 2, 3
    // and 1 become "2", "1" and "4", and a value left out becomes "0" and not the default. Call
    // names may be patterns: PAY* and PAY0? both cover PAY01, while the entry OTHER is passed over
    // for the one behind it.
    const Case cases[] = {
        {"default link on HXATXMR", "HXATXMR", "", "4", "1"},
        {"default link on DKWTXMR", "DKWTXMR", "", "4", "1"},
        {"default link on HXBTXMR", "HXBTXMR", "", "4", "1"},
        {"default link on HXABATCH", "HXABATCH", "", "2", "3"},
        {"default link on QDB/VS", "QDBVS", "", "2", "3"},
        {"default link on JRW", "JRW", "", "2", "3"},
        {"a remote call link copying the arguments", "HXABATCH",
         R"("callLinks": [{"callName": "PAY*", "linkage": 4, "parmForm": 2}],)", "3", "2"},
        {"a static call link with addresses", "HXATXMR",
         R"("callLinks": [{"callName": "PAY0?", "linkage": 5, "parmForm": 3}],)", "1", "1"},
        {"a transaction-monitor link with its OS linkage", "HXABATCH",
         R"("callLinks": [{"callName": "OTHER", "linkage": 2}, {"callName": "PAY01", "linkage": 1, "parmForm": 1}],)",
         "4", "4"},
        {"a link that gives no linkage and no parameter form", "HXABATCH",
         R"("callLinks": [{"callName": "PAY01"}],)", "0", "0"},
    };
    for (const Case& c : cases) {
        Definition d;
        d.target = c.target;
        d.options = c.options;
        define(d);
        const std::vector<std::string> lines = profile();
        // Both characters are read from one written profile, so they are shown to come from the
        // same link.
        EXPECT_EQ(valueOf(lines, "05  QYZAPP-LINK-TYPE"), pic("VALUE " + quoted(c.linkType) + ".")) << c.what;
        EXPECT_EQ(valueOf(lines, "05  QYZAPP-PARM-FORM"), pic("VALUE " + quoted(c.parmForm) + ".")) << c.what;
    }
}

TEST_F(ApplProfile, TheWorkPcbIsCountedOnlyForTheHdbWorkDatabase) {
    // The work database and the PSB vary independently, so that a UXRWORK PCB can be present while
    // another work database is chosen.
    struct Case {
        const char* what;
        const char* workDB;
        const char* entries;  // the PSB's entries; none: the application has no PSB
        const char* value;
    };
    // The number is the position of the UXRWORK PCB in the PSB, counted from one, plus one: third
    // gives 4, first gives 2. No such PCB, no PSB at all, or a work database other than HDB gives
    // +0.
    const Case cases[] = {
        {"HDB, UXRWORK the third PCB", "HDB",
         R"([{"pcbType": "TP"}, {"pcbType": "DB", "dbName": "PAYDB"}, {"pcbType": "DB", "dbName": "UXRWORK"}])",
         "VALUE +4."},
        {"HDB, UXRWORK the first PCB", "HDB", R"([{"pcbType": "DB", "dbName": "UXRWORK"}])", "VALUE +2."},
        {"HDB, no UXRWORK PCB", "HDB", R"([{"pcbType": "DB", "dbName": "PAYDB"}])", "VALUE +0."},
        {"HDB, no PSB", "HDB", nullptr, "VALUE +0."},
        {"SQL, UXRWORK the first PCB", "SQL", R"([{"pcbType": "DB", "dbName": "UXRWORK"}])", "VALUE +0."},
        {"AUX, UXRWORK the first PCB", "AUX", R"([{"pcbType": "DB", "dbName": "UXRWORK"}])", "VALUE +0."},
    };
    for (const Case& c : cases) {
        Definition d;
        d.options = std::string(R"("workDB": ")") + c.workDB + "\",";
        // Null stands for an application without a PSB, so neither the member nor the key that
        // names it may be written. The default target does not begin with QDB, so runDefinition()
        // does not add one either.
        if (c.entries) {
            d.members = std::string(R"({"psb": {"name": "PAYPSB", "entries": )") + c.entries + "}},";
            d.application = R"(, "psbName": "PAYPSB")";
        }
        define(d);
        EXPECT_EQ(valueOf(profile(), "05  QYZAPP-WK-PCB-NO"), pic(c.value)) << c.what;
    }
}

TEST_F(ApplProfile, TheMappingProgramIsNamedOnlyWithMapIoAndCarriesP1WhereItPrintsInBatch) {
    // The target and the kind of map I/O together decide on the suffix, so each case gives both.
    struct Case {
        const char* what;
        const char* target;
        std::function<void(Gex_Appl&)> facts;
        const char* value;
    };
    const auto terminal = [](Gex_Appl& a) { a.hasTerminalMapIO = true; };
    const auto print = [](Gex_Appl& a) { a.hasPrintMapIO = true; };
    // Without map I/O the field is SPACES even though a map group is named. With it, the batch
    // targets add P1 to the group name for terminal and print I/O alike, and QDBBMP adds it for
    // printing unless the print file is a message queue. HXATXMR and QDB/VS give the plain group
    // name for terminal I/O.
    const Case cases[] = {
        {"no map I/O, with a map group", "HXABATCH", [](Gex_Appl&) {}, "VALUE SPACES."},
        {"terminal I/O on HXABATCH", "HXABATCH", terminal, "VALUE \"PAYGP1\"."},
        {"print I/O on HXBBATCH", "HXBBATCH", print, "VALUE \"PAYGP1\"."},
        {"print I/O on ZVBATCH", "ZVBATCH", print, "VALUE \"PAYGP1\"."},
        {"terminal I/O on HXATXMR", "HXATXMR", terminal, "VALUE \"PAYG\"."},
        {"terminal I/O on QDB/VS", "QDBVS", terminal, "VALUE \"PAYG\"."},
        {"print I/O on QDBBMP", "QDBBMP", print, "VALUE \"PAYGP1\"."},
        {"print I/O to a message queue on QDBBMP", "QDBBMP",
         [](Gex_Appl& a) { a.hasPrintMapIO = true; a.qyzprintIsMSGQ = true; }, "VALUE \"PAYG\"."},
    };
    for (const Case& c : cases) {
        Definition d;
        d.target = c.target;
        d.members = kMapGroup;
        // Given in all cases, including the one without map I/O, so that SPACES there cannot be
        // put down to a missing group.
        d.application = R"(, "mapGroupName": "PAYG")";
        define(d);
        // The facts are set after the analysis, so the small PAY01 of this fixture needs no
        // statements that do map I/O.
        c.facts(*appl_);
        EXPECT_EQ(valueOf(profile(), "05  QYZAPP-MSP-PROGRAM"), pic(c.value)) << c.what;
    }
}

TEST_F(ApplProfile, MapIoWithoutAMapGroupEndsTheRunNamingTheApplication) {
    // The defaults name no map group. The run itself has no map I/O and must end normally, or
    // define() would record a failure.
    define(Definition{});
    // Set only now, so the condition arises while the profile is written and not in the run before
    // it.
    appl_->hasTerminalMapIO = true;
    // The call that must fail is handed over as a function, and what comes back is the text
    // written for the severe condition. The checks look for the message identifier and the
    // application's name and leave the wording free.
    const std::string written = severe([&] { profile(); });
    EXPECT_NE(written.find("ZQNAPAPP"), std::string::npos) << written;
    EXPECT_NE(written.find("PAY01"), std::string::npos) << written;
}

TEST_F(ApplProfile, CodedValuesFollowTheirTables) {
    // One row for one coded value: the keys that set it, the field it lands in and the VALUE
    // clause expected. The options end with a comma and the application keys begin with one, as in
    // Definition.
    struct Case {
        const char* what;
        const char* appType;
        const char* options;
        const char* application;
        const char* field;
        const char* value;
    };
    // Codes need not follow their source in order: execution modes 0, 2 and 3 give 1, 0 and 4, and
    // the work databases HDB, SQL and AUX give 1, 2 and 3. Unset options come out as SPACES, a
    // single blank or LOW-VALUES, depending on the field. A quotation mark inside a literal is
    // doubled, so A"B is written as A""B between its own marks. The PF key value begins with a
    // blank because that clause stands at column 41, one further than pic() places it.
    const Case cases[] = {
        {"help key 12", "MAINBATCH", "", R"(, "helpKey": 12)", "05  QYZAPP-HELP-PF-KEY", "VALUE \"12\"."},
        {"help key 7 with its leading zero", "MAINBATCH", "", R"(, "helpKey": 7)", "05  QYZAPP-HELP-PF-KEY",
         "VALUE \"07\"."},
        {"help key 99, the highest of two digits", "MAINBATCH", "", R"(, "helpKey": 99)", "05  QYZAPP-HELP-PF-KEY",
         "VALUE \"99\"."},
        {"work database AUX", "MAINBATCH", R"("workDB": "AUX",)", "", "05  QYZAPP-WK-DB-TYPE", "VALUE \"3\"."},
        {"work database HDB", "MAINBATCH", R"("workDB": "HDB",)", "", "05  QYZAPP-WK-DB-TYPE", "VALUE \"1\"."},
        {"work database SQL", "MAINBATCH", R"("workDB": "SQL",)", "", "05  QYZAPP-WK-DB-TYPE", "VALUE \"2\"."},
        {"no work database", "MAINBATCH", "", "", "05  QYZAPP-WK-DB-TYPE", "VALUE \" \"."},
        {"main program", "MAIN", "", "", "05  QYZAPP-APPL-TYPE", "VALUE \"1\"."},
        {"called program", "CALLED", "", "", "05  QYZAPP-APPL-TYPE", "VALUE \"3\"."},
        {"called batch program", "CALLEDBATCH", "", "", "05  QYZAPP-APPL-TYPE", "VALUE \"4\"."},
        {"execution mode 0", "MAINBATCH", "", R"(, "execMode": 0)", "05  QYZAPP-EXECMODE", "VALUE \"1\"."},
        {"execution mode 2", "MAINBATCH", "", R"(, "execMode": 2)", "05  QYZAPP-EXECMODE", "VALUE \"0\"."},
        {"execution mode 3", "MAINBATCH", "", R"(, "execMode": 3)", "05  QYZAPP-EXECMODE", "VALUE \"4\"."},
        {"COBOL arithmetic", "MAINBATCH", R"("math": "COBOL",)", "", "05  QYZAPP-MATH", "VALUE \"COBOL\"."},
        // An unset option has no text that fits its field, and no literal is empty.
        {"no arithmetic option", "MAINBATCH", "", "", "05  QYZAPP-MATH", "VALUE SPACES."},
        {"no target language", "MAINBATCH", "", "", "05  QYZAPP-NLS-CODE", "VALUE SPACES."},
        {"no generator version", "MAINBATCH", "", "", "05  QYZAPP-GEN-VERSION", "VALUE SPACES."},
        {"input edit of all fields", "MAINBATCH", R"("inputEdit": "ALL",)", "", "05  QYZAPP-INEDIT-UNP-SW",
         "VALUE \"N\"."},
        {"no input edit option", "MAINBATCH", "", "", "05  QYZAPP-INEDIT-UNP-SW", "VALUE \"Y\"."},
        {"no error destination", "MAINBATCH", "", "", "05  QYZAPP-ERRDEST", "VALUE SPACES."},
        {"no log identifier", "MAINBATCH", "", "", "05  QYZAPP-LOG-ID", "VALUE LOW-VALUES."},
        {"recovery", "MAINBATCH", R"("useQdbRecovery": true,)", "", "05  QYZAPP-RECOVERY-SW", "VALUE \"Y\"."},
        {"synchronised transfers", "MAINBATCH", R"("useSyncOnDXFR": true,)", "", "05  QYZAPP-SYNC-DXFRS-SW",
         "VALUE \"Y\"."},
        {"PF keys 13 to 24 equated", "MAINBATCH", "", R"(, "pfEquate": true)", "05  QYZAPP-PF1-12-IS-PF13-24",
         " PIC X(1) VALUE \"Y\"."},
        {"target language", "MAINBATCH", R"("targetNLS": "ENP",)", "", "05  QYZAPP-NLS-CODE", "VALUE \"ENP\"."},
        {"no message table prefix", "MAINBATCH", "", "", "05  QYZAPP-MSG-FILE-ID", "VALUE SPACES."},
        {"a quote in the error destination is doubled", "MAINBATCH", R"("qdbErrDest": "A\"B",)", "",
         "05  QYZAPP-ERRDEST", "VALUE \"A\"\"B\"."},
        {"a quote as the thousands mark is doubled", "MAINBATCH", R"("thousandMark": "\"",)", "",
         "05  QYZAPP-NUM-SEP-SYMBOL", "VALUE \"\"\"\"."},
    };
    for (const Case& c : cases) {
        Definition d;
        d.appType = c.appType;
        d.options = c.options;
        d.application = c.application;
        // The default separators already hold a thousandMark, so for this case they are cut down
        // to the decimal point and the key occurs once.
        if (std::string(c.options).find("thousandMark") != std::string::npos) d.separators = R"("decimalPoint": ".",)";
        define(d);
        EXPECT_EQ(valueOf(profile(), c.field), pic(c.value)) << c.what;
    }
}

TEST_F(ApplProfile, FactsOfTheAnalysisSetTheirSwitchesAndCounts) {
    // No options here: these values depend only on facts recorded in the application, which each
    // case sets directly.
    struct Case {
        const char* what;
        std::function<void(Gex_Appl&)> facts;
        const char* field;
        const char* value;
    };
    // The connect service alone is enough to count as using SQL. Naming a PSB without requiring it
    // leaves the name out. The I/O area of 40000 exceeds the +32767 that the whole-record example
    // shows when the fact is not set, and is written as it is.
    const Case cases[] = {
        {"SQL through the connect service", [](Gex_Appl& a) { a.callsQYZCONCT = true; }, "05  QYZAPP-USES-SQL",
         "VALUE \"Y\"."},
        {"no SQL", [](Gex_Appl&) {}, "05  QYZAPP-USES-SQL", "VALUE \"N\"."},
        {"a PSB that is not required", [](Gex_Appl& a) { a.psbName = "PAYPSB"; }, "05  QYZAPP-PSBNAME",
         "VALUE SPACES."},
        {"cursor blocks without PREPARE", [](Gex_Appl&) {}, "05  QYZAPP-CURS-BLK-CNT", "VALUE +0."},
        {"a larger database I/O area", [](Gex_Appl& a) { a.maxDbIoArea = 40000; }, "05  QYZAPP-MAX-DB-IOAREA",
         "VALUE +40000."},
    };
    for (const Case& c : cases) {
        // Defines PAY01 afresh for each case, so that a fact set by one case does not carry over
        // into the next.
        define(Definition{});
        c.facts(*appl_);
        EXPECT_EQ(valueOf(profile(), c.field), pic(c.value)) << c.what;
    }
}

TEST_F(ApplProfile, WithoutNationalLanguageSupportTheSwitchIsAnUnnamedFillerOfOneSpace) {
    // The default definition gives no isNLSEnabled, which is the condition under test.
    define(Definition{});
    const std::vector<std::string> lines = profile();
    // The record has several fillers of one byte, so this one can only be told by its neighbours:
    // the field before it and the one after it are part of the expected block.
    const Lines wanted = {field("05  QYZAPP-ENTRY-COMMAREA-PTR"), pic("USAGE IS POINTER"), pic("VALUE NULLS."),
                          withPic("05  FILLER", "PIC X(1)"), pic("VALUE SPACES."),
                          withPic("05  QYZAPP-NEED-ENDB", "PIC X(1)")};
    const auto first = std::find(lines.begin(), lines.end(), wanted.front());
    ASSERT_NE(first, lines.end());
    // Makes sure that enough lines are left behind the match, since the range built below would
    // otherwise run past the end. The cast gives both sides the same signed type.
    ASSERT_GE(lines.end() - first, static_cast<std::ptrdiff_t>(wanted.size()));
    EXPECT_EQ(Lines(first, first + static_cast<std::ptrdiff_t>(wanted.size())), wanted);
}

// The midrange record: the fields of the other targets' record in an order of their own, a few
// changed or added, and the command record that overrides a file behind it.
TEST_F(ApplProfile, TheMidrangeProgramGetsItsOwnRecordInItsOrderAndTheCommandRecord) {
    // The same definition as for HXABATCH, so the differences between the two expected lists come
    // from the target and from the two additions below.
    Definition d = wholeRecordExample("RXMDS");
    // The system name PRTOUT becomes the print destination and is written twice, in QYZDESTP and
    // in QYZAPP-QYZDESTP-FLD.
    d.options += R"( "files": [{"name": "QYZPRINT", "fileType": "BSEQ", "systemName": "PRTOUT"}],)";
    // Selects "Y" for QYZAPP-COBOLRXM-TYPE; another value, such as ILE, gives "N".
    d.parameters = R"(, {"name": "COBOLRXM", "value": "OPM"})";
    define(d);
    setWholeRecordFacts(*appl_);
    const std::vector<std::string> lines = profile();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].substr(6, 1), "*") << "the record starts with its comment line";
    // The midrange layout uses this usage word for all its binary fields.
    const std::string comp = "COMP-4";
    // Pointers come first, then the nine-digit and four-digit binary fields, then the character
    // fields. Some values differ from the other layout although the facts and options are the
    // same: the PCB count is +1 and not +3, the error destination is SPACES, the mapping program
    // has no P1, and QYZAPP-MS-RTB-ADDRESS is a number and not a pointer.
    const Lines wanted = Lines{
        at(8, "01  QYZAPP-PROFILE."),
        withPic("05  FILLER", "PIC X(8)"), pic("VALUE \"UXRRHAPP\"."),
        withPic("05  QYZAPP-APPL-NAME", "PIC X(8)"), pic("VALUE \"PAY01\"."),
        withPic("05  QYZAPP-RTS-PTR", "USAGE IS POINTER"), pic("VALUE NULL."),
        withPic("05  QYZAPP-CALLER-PROFILE", "USAGE IS POINTER"), pic("VALUE NULL."),
        withPic("05  QYZAPP-QYZ-WORDS-PTR", "USAGE IS POINTER"), pic("VALUE NULL."),
        withPic("05  QYZAPP-CURS-BLK-PTR", "USAGE IS POINTER"), pic("VALUE NULL."),
        withPic("05  QYZAPP-HDB-SCAN-PTR", "USAGE IS POINTER"), pic("VALUE NULL."),
        withPic("05  QYZAPP-MSP-IDENT-PTR", "USAGE IS POINTER"), pic("VALUE NULL."),
        withPic("05  QYZAPP-WSR-PTR", "USAGE IS POINTER"), pic("VALUE NULL."),
        withPic("05  QYZAPP-PARM-VAL-PTR", "USAGE IS POINTER"), pic("VALUE NULL."),
        withPic("05  QYZAPP-1ST-MAP-PTR", "USAGE IS POINTER"), pic("VALUE NULL."),
        withPic("05  QYZAPP-TWA-ADDRESS", "USAGE IS POINTER"), pic("VALUE NULL."),
        field("05  QYZAPP-LTB-ARRAY-ADDRESS USAGE IS POINTER"), pic("VALUE NULL."),
        field("05  QYZAPP-ENTRY-COMMAREA-PTR"), pic("USAGE IS POINTER"), pic("VALUE NULLS."),
        withPic("05  QYZAPP-LAST-MAPBUF-PTR", "USAGE IS POINTER"), pic("VALUE NULL."),
        withPic("05  QYZAPP-FIRST-MAPBUF-PTR", "USAGE IS POINTER"), pic("VALUE NULL."),
        withPic("05  QYZAPP-ROWS-USED-PTR", "USAGE IS POINTER"), pic("VALUE NULL."),
        withPic("05  QYZAPP-MAPG-MOD-PTR", "USAGE IS POINTER"), pic("VALUE NULL."),
        withPic("05  QYZAPP-HELPG-MOD-PTR", "USAGE IS POINTER"), pic("VALUE NULL."),
        withPic("05  QYZAPP-SPA-LEN", "PIC S9(9) " + comp), pic("VALUE +1920."),
        withPic("05  QYZAPP-MAX-MSG-LEN", "PIC S9(9) " + comp), pic("VALUE 300."),
        withPic("05  QYZAPP-DB-IO-LEN", "PIC S9(9) " + comp), pic("VALUE +65535."),
        withPic("05  QYZAPP-MS-RTB-ADDRESS", "PIC S9(9) " + comp), pic("VALUE +0."),
        withPic("05  QYZAPP-TBK-STACK-SIZE", "PIC S9(9) " + comp), pic("VALUE +20."),
        withPic("05  QYZAPP-TWA-LENGTH", "PIC S9(9) " + comp), pic("VALUE +0."),
        withPic("05  QYZAPP-TWA-USER-LENGTH", "PIC S9(9) " + comp), pic("VALUE 64."),
        withPic("05  QYZAPP-MAX-SSA-LENGTH", "PIC S9(9) " + comp), pic("VALUE +120."),
        withPic("05  QYZAPP-CURRENT-RSCT-IDX", "PIC S9(9) " + comp), pic("VALUE +0."),
        withPic("05  QYZAPP-PCB-CNT", "PIC S9(4) " + comp), pic("VALUE +1."),
        withPic("05  QYZAPP-MS-PCB-NO", "PIC S9(4) " + comp), pic("VALUE ZERO."),
        withPic("05  QYZAPP-WK-PCB-NO", "PIC S9(4) " + comp), pic("VALUE +0."),
        withPic("05  QYZAPP-CURS-BLK-CNT", "PIC S9(4) " + comp), pic("VALUE +1."),
        field("05  QYZAPP-PGM-VERSION."),
        subWithPic("10  QYZAPP-GEN-DATE", "PIC X(8)"), pic("VALUE \"20260304\"."),
        subWithPic("10  QYZAPP-GEN-TIME", "PIC X(8)"), pic("VALUE \"05060708\"."),
        withPic("05  QYZAPP-GEN-VERSION", "PIC X(16)"), pic("VALUE \"V4R2M0\"."),
        withPic("05  QYZAPP-COB-SYS", "PIC X(8)"), pic("VALUE \"RXMDS\"."),
        withPic("05  QYZAPP-PSBNAME", "PIC X(8)"), pic("VALUE \"PAYPSB\"."),
        withPic("05  QYZAPP-ERRDEST", "PIC X(8)"), pic("VALUE SPACES."),
        withPic("05  QYZAPP-LOG-ID", "PIC X(1)"), pic("VALUE X\"C1\"."),
        withPic("05  QYZAPP-MSP-PROGRAM", "PIC X(8)"), pic("VALUE \"PAYG\"."),
        withPic("05  QYZAPP-MAP-GROUP", "PIC X(8)"), pic("VALUE \"PAYG\"."),
        withPic("05  QYZAPP-HELP-MAP-GROUP", "PIC X(8)"), pic("VALUE \"PAYH\"."),
        withPic("05  QYZAPP-HELP-PF-KEY", "PIC X(2)"), pic("VALUE \"01\"."),
    } + exampleKeysAndOptions() + Lines{
        withPic("05  FILLER", "PIC X(8)"), pic("VALUE LOW-VALUES."),
        withPic("05  QYZAPP-FAST-PATH-SW", "PIC X(1)"), pic("VALUE \"Y\"."),
        withPic("05  QYZAPP-RECOVERY-SW", "PIC X(1)"), pic("VALUE \"N\"."),
        withPic("05  FILLER", "PIC X(1) VALUE SPACES."),
        withPic("05  QYZAPP-QYZDESTP-CHANGED", "PIC X(1)"), pic("VALUE \"N\"."),
        withPic("05  QYZAPP-LINK-TYPE", "PIC X(1)"), pic("VALUE \"2\"."),
        at(16, "88 QYZAPP-LINK-TYPE-REMOTE VALUE \"3\"."),
        withPic("05  QYZAPP-PARM-FORM", "PIC X(1)"), pic("VALUE \"3\"."),
        withPic("05  QYZAPP-NLSENABLED-SW", "PIC X(1)"), pic("VALUE \"Y\"."),
        withPic("05  QYZAPP-NEED-ENDB", "PIC X(1)"), pic("VALUE \"N\"."),
        withPic("05  QYZAPP-BAD-RESP", "PIC X(1)"), pic("VALUE \"N\"."),
        withPic("05  FILLER", "PIC X(1)"), pic("VALUE SPACES."),
        withPic("05  QYZAPP-SYNC-XFERS-SW", "PIC X(1)"), pic("VALUE \"Y\"."),
        withPic("05  QYZAPP-SYNC-DXFRS-SW", "PIC X(1)"), pic("VALUE \"N\"."),
        withPic("05  QYZAPP-STATIC-CALLS", "PIC X(1)"), pic("VALUE \"Y\"."),
        withPic("05  QYZAPP-INEDIT-UNP-SW", "PIC X(1)"), pic("VALUE \"Y\"."),
        withPic("05  QYZAPP-COBOLRXM-TYPE", "PIC X(1)"), pic("VALUE \"Y\"."),
        at(16, "88 QYZAPP-COBOLRXM-OPM  VALUE \"Y\"."),
        at(16, "88 QYZAPP-COBOLRXM-ILE  VALUE \"N\", SPACES, LOW-VALUES."),
        withPic("05  FILLER", "PIC X(3)"), pic("VALUE LOW-VALUES."),
        withPic("05  QYZAPP-CURRENT-HELP-MAP", "PIC X(8)"), pic("VALUE SPACES."),
        field("05  QYZAPP-QYZDESTP."),
        subWithPic("10  QYZDESTP", "PIC X(65)"), pic("VALUE \"PRTOUT\"."),
        withPic("05  QYZAPP-OPEN-NEW-DESTP", "PIC X(1)"), pic("VALUE \"N\"."),
        withPic("05  QYZAPP-QYZDESTP-FLD", "PIC X(65)"), pic("VALUE \"PRTOUT\"."),
        withPic("05  QYZAPP-QYZDESTP-DIFF", "PIC X(1)"), pic("VALUE \"N\"."),
        withPic("05  QYZAPP-USES-SQL", "PIC X(1)"), pic("VALUE \"Y\"."),
        withPic("05  QYZAPP-XFER-MAP", "PIC X(8)"), pic("VALUE LOW-VALUES."),
        withPic("05  FILLER", "PIC X(19)"), pic("VALUE LOW-VALUES."),
        "",
        at(8, "01  CL-CMD."),
        at(12, "05  CL-CMD-DATA."),
        at(15, "10  CL-CMD-OVRDBF PIC X(7) VALUE \"OVRDBF \"."),
        at(15, "10  CL-CMD-OLDFILE PIC X(11)."),
        at(15, "10  CL-CMD-NEWFILE PIC X(33)."),
        at(15, "10  CL-CMD-SECURE  PIC X(12) VALUE \"SECURE(*YES)\"."),
        at(12, "05  CL-CMD-LENGTH PIC 9(10)V9(5) COMP-3 VALUE 63."),
    };
    // The command record is part of the comparison. Its length of 63 is the sum of its four parts,
    // 7 + 11 + 33 + 12, so a change to one of them has to be carried into CL-CMD-LENGTH.
    EXPECT_EQ(Lines(lines.begin() + 1, lines.end()), wanted);
}

// The midrange record's own rules: counts and destinations that do not follow the application,
// the print destination taken from the QYZPRINT file's system name, the compiler's kind.
TEST_F(ApplProfile, TheMidrangeRecordChoosesItsOwnValues) {
    // The options are a std::string here because some are put together by printFile(); a pointer
    // into such a temporary would not outlive the table's construction.
    struct Case {
        const char* what;
        const char* appType;
        std::string options;
        const char* parameters;
        std::function<void(Gex_Appl&)> facts;
        const char* field;
        Lines lines;  // the field's lines up to the next 05-level field
    };
    // For the cases whose outcome depends on options or parameters alone.
    const auto none = [](Gex_Appl&) {};
    // The destination is a group with one level-10 item, so the group line is part of what
    // fieldLines() returns.
    const auto destination = [](const char* value) {
        return Lines{field("05  QYZAPP-QYZDESTP."), subWithPic("10  QYZDESTP", "PIC X(65)"), pic(value)};
    };
    // The name is put into the JSON text as it stands, so a special character must arrive already
    // escaped: PR\"T is read as PR"T and written to the record as PR""T.
    const auto printFile = [](const char* systemName) {
        return std::string(R"("files": [{"name": "QYZPRINT", "fileType": "BSEQ", "systemName": ")") + systemName +
               "\"}],";
    };
    // Paired with the PSB below, whose first PCB is UXRWORK. On HXABATCH that combination gives
    // +2, which makes the +0 expected here meaningful.
    const std::string uxrWork = R"("workDB": "HDB",)";
    // Three groups of rules: counts and destinations that stay fixed whatever the application
    // says, message lengths that know the queue and the audit record but give a called program
    // calling CREATX no special length, and the print destination. The last is SPACES without a
    // QYZPRINT file, QJXVPRNT when the system name begins with QYZPRINT, so also for QYZPRINTA,
    // and otherwise the system name itself.
    const Case cases[] = {
        {"the PCB count is one whatever the PSB", "MAINBATCH", "", "", [](Gex_Appl& a) { a.pcbCount = 3; },
         "05  QYZAPP-PCB-CNT", {withPic("05  QYZAPP-PCB-CNT", "PIC S9(4) COMP-4"), pic("VALUE +1.")}},
        {"the work PCB is none even with UXRWORK in the PSB", "MAINBATCH", uxrWork, "", none,
         "05  QYZAPP-WK-PCB-NO", {withPic("05  QYZAPP-WK-PCB-NO", "PIC S9(4) COMP-4"), pic("VALUE +0.")}},
        {"the error destination is spaces", "MAINBATCH", R"("qdbErrDest": "ERRDST",)", "", none, "05  QYZAPP-ERRDEST",
         {withPic("05  QYZAPP-ERRDEST", "PIC X(8)"), pic("VALUE SPACES.")}},
        {"a message queue outweighs the audit record", "MAINBATCH", "", "",
         [](Gex_Appl& a) { a.usesMSGQ = true; a.maxAuditRecdSize = 300; }, "05  QYZAPP-MAX-MSG-LEN",
         {withPic("05  QYZAPP-MAX-MSG-LEN", "PIC S9(9) COMP-4"), pic("VALUE +32767.")}},
        {"no message queue and no audit record", "MAINBATCH", "", "", none, "05  QYZAPP-MAX-MSG-LEN",
         {withPic("05  QYZAPP-MAX-MSG-LEN", "PIC S9(9) COMP-4"), pic("VALUE +0.")}},
        {"a called program calling CREATX gets no rule of its own", "CALLED", "", "",
         [](Gex_Appl& a) { a.callsCREATX = true; a.maxAuditRecdSize = 40; }, "05  QYZAPP-MAX-MSG-LEN",
         {withPic("05  QYZAPP-MAX-MSG-LEN", "PIC S9(9) COMP-4"), pic("VALUE 40.")}},
        {"print map I/O names the mapping program without P1", "MAINBATCH", "", "",
         [](Gex_Appl& a) { a.hasPrintMapIO = true; }, "05  QYZAPP-MSP-PROGRAM",
         {withPic("05  QYZAPP-MSP-PROGRAM", "PIC X(8)"), pic("VALUE \"PAYG\".")}},
        {"no QYZPRINT file", "MAINBATCH", "", "", none, "05  QYZAPP-QYZDESTP.", destination("VALUE SPACES.")},
        {"a QYZPRINT file of another system name", "MAINBATCH", printFile("PRTOUT"), "", none,
         "05  QYZAPP-QYZDESTP.", destination("VALUE \"PRTOUT\".")},
        {"a QYZPRINT file whose system name is QYZPRINT", "MAINBATCH", printFile("QYZPRINT"), "", none,
         "05  QYZAPP-QYZDESTP.", destination("VALUE \"QJXVPRNT\".")},
        {"a system name that starts with QYZPRINT", "MAINBATCH", printFile("QYZPRINTA"), "", none,
         "05  QYZAPP-QYZDESTP.", destination("VALUE \"QJXVPRNT\".")},
        {"a quote in the system name is doubled", "MAINBATCH", printFile(R"(PR\"T)"), "", none,
         "05  QYZAPP-QYZDESTP-FLD", {withPic("05  QYZAPP-QYZDESTP-FLD", "PIC X(65)"), pic("VALUE \"PR\"\"T\".")}},
        {"the OPM compiler", "MAINBATCH", "", R"(, {"name": "COBOLRXM", "value": "OPM"})", none,
         "05  QYZAPP-COBOLRXM-TYPE",
         {withPic("05  QYZAPP-COBOLRXM-TYPE", "PIC X(1)"), pic("VALUE \"Y\"."),
          at(16, "88 QYZAPP-COBOLRXM-OPM  VALUE \"Y\"."),
          at(16, "88 QYZAPP-COBOLRXM-ILE  VALUE \"N\", SPACES, LOW-VALUES.")}},
        {"another compiler", "MAINBATCH", "", R"(, {"name": "COBOLRXM", "value": "ILE"})", none,
         "05  QYZAPP-COBOLRXM-TYPE",
         {withPic("05  QYZAPP-COBOLRXM-TYPE", "PIC X(1)"), pic("VALUE \"N\"."),
          at(16, "88 QYZAPP-COBOLRXM-OPM  VALUE \"Y\"."),
          at(16, "88 QYZAPP-COBOLRXM-ILE  VALUE \"N\", SPACES, LOW-VALUES.")}},
        {"a remote call link", "CALLED", R"("callLinks": [{"callName": "PAY01", "linkage": 4, "parmForm": 2}],)", "",
         none, "05  QYZAPP-LINK-TYPE",
         {withPic("05  QYZAPP-LINK-TYPE", "PIC X(1)"), pic("VALUE \"3\"."),
          at(16, "88 QYZAPP-LINK-TYPE-REMOTE VALUE \"3\".")}},
    };
    for (const Case& c : cases) {
        Definition d;
        d.target = "RXMDS";
        d.appType = c.appType;
        d.options = c.options;
        d.parameters = c.parameters;
        // Shared by all cases, so a fixed value such as the PCB count is tested against an
        // application that really has a PSB and a map group.
        d.members = std::string(kMapGroup) + R"({"psb": {"name": "PAYPSB", "entries": [{"pcbType": "DB", "dbName": "UXRWORK"}]}},)";
        d.application = R"(, "mapGroupName": "PAYG", "psbName": "PAYPSB")";
        define(d);
        // The failure is already recorded by define(); the facts below must not be set through a
        // null pointer.
        if (appl_ == nullptr) continue;
        // Cleared before the facts are applied, so that the length of the longest message depends
        // on what the case sets and not on the analysis.
        appl_->usesMSGQ = false;
        c.facts(*appl_);
        // The level-88 lines stand at column 16 and are returned with their field, so the
        // condition names are compared along with the value.
        EXPECT_EQ(fieldLines(profile(), c.field), c.lines) << c.what;
    }
}

// Map I/O without a map group cannot name a mapping program: the run ends naming the
// application. An XFER naming a map is map I/O too.
TEST_F(ApplProfile, MapIoWithoutAMapGroupEndsTheMidrangeRunNamingTheApplication) {
    // The facts are handed over as a function because they must be set in the middle of the run,
    // between two of its tasks.
    struct Case {
        const char* what;
        std::function<void(Gex_Appl&)> facts;
    };
    // Each fact is set alone, so each is shown to be enough on its own to need a map group.
    const Case cases[] = {
        {"terminal map I/O", [](Gex_Appl& a) { a.hasTerminalMapIO = true; }},
        {"print map I/O", [](Gex_Appl& a) { a.hasPrintMapIO = true; }},
        {"an XFER naming a map", [](Gex_Appl& a) { a.hasXFERWithMapOnly = true; }},
        {"an XFER naming a map and a record", [](Gex_Appl& a) { a.hasXFERWithMapAndRecord = true; }},
    };
    for (const Case& c : cases) {
        Definition d;
        d.target = "RXMDS";
        // Set through the hook and not after define(), so that the GenAppl task of the run itself
        // meets the missing map group.
        d.beforeAnalysis = c.facts;
        // Not define(), which treats a severe end as a failure, whereas here it is the expected
        // outcome.
        runDefinition(d);
        // This and the checks below do not stop the test, so one case that goes wrong does not
        // hide the others.
        EXPECT_TRUE(severeEnd()) << c.what;
        const std::string written = messages().raw();
        EXPECT_NE(written.find("ZQNAPAPP"), std::string::npos) << c.what << ": " << written;
        EXPECT_NE(written.find("PAY01"), std::string::npos) << c.what << ": " << written;
    }
}
