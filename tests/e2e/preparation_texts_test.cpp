// Texts the run writes into the parts control file and the preparation commands: the parts
// control file lists every symbolic parameter on a line of its own
// (`:symparm symbol=NAME value="VALUE".`), the run's QYZPREP... parameters from the preparation
// record among them, and the preparation commands (.PRP) hold the output folder and the record's
// texts as they stand in their operands (`FROM(...)`, `DIRECTORY(...)`, `SESSION(...)`, ...). A text
// that would break such a line or cut such an operand is refused where it is given, naming its
// place and the character, before anything is written; the same texts where nothing breaks them
// generate.
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/test_paths.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;
namespace fs = std::filesystem;

constexpr int kRefusedByReader = 2;

// The batch example (or another example), which has the preparation commands written
// (genPrepJcl), with `change` made to its Control request.
json batchRun(const std::function<void(json&)>& change, const std::string& example = "batch_application.json") {
    json definition = json::parse(fileText(std::string(ZQN_SOURCE_ROOT) + "/examples/" + example));
    json& control = definition["tasks"][0]["control"];
    control["reservedWordsFileName"] = std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD";
    change(control);
    return definition;
}

json withPreparation(const std::string& field, const std::string& text) {
    return batchRun([&](json& control) { control["preparationRecord"][field] = text; });
}

json withParameter(const std::string& name, const std::string& value) {
    return batchRun([&](json& control) { control["symbolicParameters"].push_back({{"name", name}, {"value", value}}); });
}

// The batch example with a symbolic parameter of its own, as `parameter` gives it.
json withParameterEntry(const json& parameter) {
    return batchRun([&](json& control) { control["symbolicParameters"].push_back(parameter); });
}

// The batch example without the preparation job, whose job card would hold the user id, and
// without its parameters QYZUSRID, QYZGDATE and QYZGTIME, which userID, genDate and genTime then
// define; `change` made to its Control request.
json withFieldsDefiningParameters(const std::function<void(json&)>& change) {
    return batchRun([&](json& control) {
        control["genPrepJcl"] = false;
        control["symbolicParameters"] = {{{"name", "QYZENV"}, {"value", "HXABATCH"}}};
        change(control);
    });
}

json withControlText(const std::string& field, const std::string& text) {
    return withFieldsDefiningParameters([&](json& control) { control[field] = text; });
}

class PreparationTexts : public ZqngenTest {
protected:
    // Runs zqngen on the definition with `arguments` before it (the output folder; none: genOut),
    // from the test's folder; the run's own folder `dir/out` must stay unwritten when it is
    // refused.
    ZqngenResult run(const json& definition, const std::string& arguments) {
        fs::remove_all(dir / "out");
        std::ofstream(dir / "run.json") << definition.dump(2);
        return runZqngen(dir, arguments + " '" + (dir / "run.json") + "'");
    }
    std::string outputFolder(const std::string& name) { return "-o '" + (dir / ("out/" + name)) + "'"; }
};

// Each refusal names the place and the character, exits 2 and leaves the folder unwritten.
TEST_F(PreparationTexts, TextsThatWouldBreakALineOrCutAnOperandAreRefused) {
    const std::string control = "run.json: tasks[0].control.";
    const std::string record = control + "preparationRecord.";
    const std::string lastParameter = control + "symbolicParameters[4].";
    const std::string pcf = " of the parts control file";
    struct Case {
        const char* what;
        json definition;
        std::string arguments;  // the output folder
        std::string message;
    };
    const auto symparm = [](const std::string& name) { return "(:symparm symbol=" + name + " value=\"...\".)"; };
    const std::string full = dir / "out";
    const std::string into = outputFolder("");
    const std::vector<Case> cases = {
        {"a closing parenthesis in -o", batchRun([](json&) {}), outputFolder("a)b"),
         "zqngen: the output folder \"" + full + "/a)b\" (-o): the folder's full path \"" + full +
             "/a)b\" holds the character \")\" at byte " + std::to_string(full.size() + 3) +
             ", which would end the operand FROM(...) of the preparation commands (.PRP) early; give a folder whose "
             "path holds no parenthesis"},
        {"an opening parenthesis in -o", batchRun([](json&) {}), outputFolder("a(b"),
         "holds the character \"(\" at byte " + std::to_string(full.size() + 3) +
             ", which would leave unbalanced the operand FROM(...) of the preparation commands (.PRP); give a folder"},
        {"a closing parenthesis in genOut", batchRun([&](json& c) { c["genOut"] = full + "/x)"; }), "",
         control + "genOut: the folder's full path \"" + full + "/x)\" holds the character \")\" at byte " +
             std::to_string(full.size() + 3) + ", which would end the operand FROM(...)"},
        {"a closing parenthesis in sessionName", withPreparation("sessionName", "S)X"), into,
         record + "sessionName: the preparation record's sessionName \"S)X\" holds the character \")\" at byte 2, "
                  "which would end the operand SESSION(...) of the preparation commands (.PRP) early: give it without "
                  "parentheses"},
        {"an opening parenthesis in destinationHost", withPreparation("destinationHost", "HOST(1"), into,
         record + "destinationHost: the preparation record's destinationHost \"HOST(1\" holds the character \"(\" at "
                  "byte 5, which would leave unbalanced the operand HOST(...)"},
        {"a closing parenthesis in sqlDatabase", withPreparation("sqlDatabase", "DB)"), into,
         record + "sqlDatabase: the preparation record's sqlDatabase \"DB)\" holds the character \")\" at byte 3, "
                  "which would end the operand DATABASE(...)"},
        {"a closing parenthesis in destinationDirectory", withPreparation("destinationDirectory", "/prep)x"), into,
         record + "destinationDirectory: the preparation record's destinationDirectory \"/prep)x\" holds the "
                  "character \")\" at byte 6, which would end the operand DIRECTORY(...)"},
        {"a closing parenthesis in destinationDirectory on RXMDS",
         batchRun([](json& c) { c["preparationRecord"]["destinationDirectory"] = "/lib)x"; },
                  "rxmds_application.json"),
         into,
         record + "destinationDirectory: the preparation record's destinationDirectory \"/lib)x\" holds the "
                  "character \")\" at byte 5, which would end the operand LIBRARY(...)"},
        {"a relative destinationDirectory named by its full path", withPreparation("destinationDirectory", "lib(x"),
         into,
         record + "destinationDirectory: the preparation record's destinationDirectory \"lib(x\", named by its full "
                  "path \"" + (fs::current_path() / "lib(x").string() + "\", holds the character \"(\" at byte " +
             std::to_string((fs::current_path() / "lib(").string().size()) +
             ", which would leave unbalanced the operand DIRECTORY(...)"},
        {"a line feed in sessionName", withPreparation("sessionName", "S\nX"), into,
         record + "sessionName: the preparation record's sessionName \"S\\nX\" holds the control character X'0A' at "
                  "byte 2, which would break the line " + symparm("QYZPREPSESSION") + pcf +
             ": give it without control characters and quotation marks"},
        {"a line feed in destinationDirectory", withPreparation("destinationDirectory", "D\n"), into,
         record + "destinationDirectory: the preparation record's destinationDirectory \"D\\n\" holds the control "
                  "character X'0A' at byte 2, which would break the line " + symparm("QYZPREPDESTDIR")},
        {"a line feed in sqlDatabase", withPreparation("sqlDatabase", "\nDB"), into,
         record + "sqlDatabase: the preparation record's sqlDatabase \"\\nDB\" holds the control character X'0A' at "
                  "byte 1, which would break the line " + symparm("QYZPREPSQLDB")},
        {"a line feed in destinationHost", withPreparation("destinationHost", "H\nH"), into,
         record + "destinationHost: the preparation record's destinationHost \"H\\nH\" holds the control character "
                  "X'0A' at byte 2, which would break the line " + symparm("QYZPREPDESTHOST")},
        {"a quotation mark in sessionName", withPreparation("sessionName", "S\"X"), into,
         record + "sessionName: the preparation record's sessionName \"S\\\"X\" holds a quotation mark at byte 2, "
                  "which would end the value of the line " + symparm("QYZPREPSESSION") + pcf + " early"},
        {"a quotation mark in a parameter's value", withParameter("MYPARM", "A\"B"), into,
         lastParameter + "value: the value \"A\\\"B\" of the symbolic parameter MYPARM holds a quotation mark at byte "
                         "2, which would end the value of the line " + symparm("MYPARM") + pcf +
             " early: give it without quotation marks"},
        {"an empty parameter name", withParameter("", "V"), into,
         lastParameter + "name: the symbolic parameter's name is empty"},
        {"a blank in a parameter name", withParameter("A B", "V"), into,
         lastParameter + "name: the symbolic parameter's name \"A B\" holds a blank at byte 2, which would end the "
                         "name in its line " + symparm("A B") + pcf},
        {"an equals sign in a parameter name", withParameter("A=B", "V"), into,
         lastParameter + "name: the symbolic parameter's name \"A=B\" holds the character \"=\" at byte 2"},
        {"a quotation mark in a parameter name", withParameter("A\"B", "V"), into,
         lastParameter + "name: the symbolic parameter's name \"A\\\"B\" holds a quotation mark at byte 2"},
        {"a parameter with a value and no name", withParameterEntry({{"value", "V"}}), into,
         "run.json: tasks[0].control.symbolicParameters[4]: the symbolic parameter gives no name, and the parts "
         "control file names each parameter on its line " + symparm("NAME") + ": give it a name"},
        {"a parameter of neither name nor value", withParameterEntry(json::object()), into,
         "run.json: tasks[0].control.symbolicParameters[4]: the symbolic parameter gives no name"},
        {"a quotation mark in genDate", withControlText("genDate", "2024\"02"), into,
         control + "genDate: genDate \"2024\\\"02\" defines the symbolic parameter QYZGDATE and holds a quotation "
                   "mark at byte 5, which would end its value early in the line " + symparm("QYZGDATE") + pcf +
             " and in the date=\"...\" of each of its :part entries: give it without quotation marks"},
        {"a quotation mark in genTime", withControlText("genTime", "08\"15"), into,
         control + "genTime: genTime \"08\\\"15\" defines the symbolic parameter QYZGTIME and holds a quotation "
                   "mark at byte 3, which would end its value early in the line " + symparm("QYZGTIME") + pcf +
             " and in the time=\"...\" of each of its :part entries"},
        {"a quotation mark in userID where no job card holds it", withControlText("userID", "U\"1"), into,
         control + "userID: userID \"U\\\"1\" defines the symbolic parameter QYZUSRID and holds a quotation mark "
                   "at byte 2, which would end its value early in the line " + symparm("QYZUSRID") + pcf +
             " and in its first line, :userid=\"...\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ZqngenResult result = run(c.definition, c.arguments);
        EXPECT_EQ(result.status, kRefusedByReader) << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find("ZQN0062"), std::string::npos) << result.err;
        EXPECT_FALSE(fs::exists(dir / "out"));
    }
}

// Parentheses where no preparation command holds them, and quotation marks where no line of the
// parts control file does (a password is never listed), are written as they stand; the program
// passes the compiler's check.
TEST_F(PreparationTexts, TextsNothingBreaksGenerate) {
    const auto withoutPreparation = [](const std::function<void(json&)>& change) {
        return batchRun([&](json& control) {
            control["genPrepJcl"] = false;
            control["genExecJcl"] = false;
            change(control);
        });
    };
    struct Case {
        const char* what;
        json definition;
        std::string folder;  // under dir/out
    };
    const std::vector<Case> cases = {
        {"a folder with parentheses without preparation", withoutPreparation([](json&) {}), "a(b)"},
        {"a session with parentheses without preparation",
         withoutPreparation([](json& c) { c["preparationRecord"]["sessionName"] = "S(1)"; }), "x"},
        {"a quotation mark in a password", batchRun([](json& c) {
             c["preparationRecord"]["databasePassword"] = "p\"w";
             c["symbolicParameters"].push_back({{"name", "MYPASSWORD"}, {"value", "a\"b"}});
         }),
         "x"},
        {"parentheses in a parameter's value", batchRun([](json& c) {
             c["symbolicParameters"].push_back({{"name", "MYPARM"}, {"value", "(A)"}});
         }),
         "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ZqngenResult result = run(c.definition, outputFolder(c.folder));
        EXPECT_EQ(result.status, 0) << result.err;
        const fs::path folder = dir / ("out/" + c.folder);
        EXPECT_EQ(cobolDiagnosticsText(folder / "PAYROLL.CBL"), "");
        const std::string pcf = fileText(folder / "PAYROLL.PCF");
        EXPECT_EQ(pcf.find("p\"w"), std::string::npos);
        EXPECT_EQ(pcf.find("a\"b"), std::string::npos);
    }
    EXPECT_NE(fileText(dir / "out/x/PAYROLL.PCF").find(":symparm symbol=MYPARM value=\"(A)\"."), std::string::npos);
}

// The destination directory names a folder of the destination host, whose case the preparation
// commands (DIRECTORY(...), on RXMDS LIBRARY(...)) and the parts control file keep; DKWTXMR's
// preparation commands find the parts there (FROM(...)) with a TCPIP transfer.
TEST_F(PreparationTexts, TheDestinationDirectoryKeepsItsCase) {
    const std::string symparm = ":symparm symbol=QYZPREPDESTDIR value=\"/srv/Parts/in\".";
    struct Case {
        const char* example;
        const char* run;  // the run's member
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"batch_application.json", "PAYROLL", {"       DIRECTORY(/srv/Parts/in) SESSION()"}},
        {"zvdtl_application.json", "ORDZV", {"       DIRECTORY(/srv/Parts/in) SESSION()"}},
        {"dkwtxmr_application.json", "ORDPC",
         {"       DIRECTORY(/srv/Parts/in) SESSION()", "SEND PART(ORDPC) TYPE(QYZSRC) FROM(/srv/Parts/in)"}},
        {"rxmds_application.json", "PAYRX", {"       LIBRARY(/srv/Parts/in) SESSION()"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.example);
        const json definition = batchRun(
            [](json& control) {
                control["preparationRecord"]["destinationDirectory"] = "/srv/Parts/in";
                control["preparationRecord"]["transferType"] = "TCPIP";
            },
            c.example);
        const ZqngenResult result = run(definition, outputFolder("x"));
        EXPECT_LE(result.status, 4) << result.err;
        const std::vector<std::string> prp = linesOf(fileText(dir / ("out/x/" + std::string(c.run) + ".PRP")));
        for (const std::string& line : c.lines) EXPECT_TRUE(holdsLine(prp, line)) << line;
        const std::string pcf = fileText(dir / ("out/x/" + std::string(c.run) + ".PCF"));
        if (pcf.find("QYZPREPDESTDIR") != std::string::npos) EXPECT_NE(pcf.find(symparm), std::string::npos) << pcf;
    }
}

// The user id, date and time are listed in the parts control file: where the caller's parameters
// define QYZGDATE, QYZGTIME or QYZUSRID, the field's quotation mark never reaches it, and a run of
// double-byte characters that a shift-out opens and the text ends is closed on each line that
// holds the value, as a program's line closes it.
TEST_F(PreparationTexts, PartsControlLinesHoldTheUserDateAndTimeWhole) {
    const std::string so = "\x0E", si = "\x0F";
    const std::string customer = "\xB0\xED\xB0\xB4";  // 고객 in CP949
    struct Case {
        const char* what;
        json definition;
        std::vector<std::string> lines;  // lines the parts control file holds
    };
    const auto korean = [](const std::function<void(json&)>& change) {
        return withFieldsDefiningParameters([&](json& control) {
            control["convTableName"] = "ZQNCVKOR";
            change(control);
        });
    };
    const std::vector<Case> cases = {
        {"a quotation mark in genDate where QYZGDATE is given", batchRun([](json& c) {
             c["genDate"] = "2024\"02";
             c["symbolicParameters"].push_back({{"name", "qyzgdate"}, {"value", "2024-02"}});
         }),
         {":symparm symbol=QYZGDATE value=\"2024-02\".", " pwspath=\""}},
        {"a quotation mark in userID where QYZUSRID is given", batchRun([](json& c) {
             c["genPrepJcl"] = false;
             c["userID"] = "U\"1";
             c["symbolicParameters"].push_back({{"name", "QYZUSRID"}, {"value", "U1"}});
         }),
         {":userid=\"U1\"."}},
        {"a run left open in userID", korean([](json& c) { c["userID"] = "\u000e고객"; }),
         {":userid=\"" + so + customer + si + "\".", ":symparm symbol=QYZUSRID value=\"" + so + customer + si + "\"."}},
        {"a run left open in genDate and genTime", korean([](json& c) {
             c["genDate"] = "2024 \u000e고객";
             c["genTime"] = "\u000e고객";
         }),
         {":symparm symbol=QYZGDATE value=\"2024 " + so + customer + si + "\".",
          ":symparm symbol=QYZGTIME value=\"" + so + customer + si + "\".",
          " date=\"2024 " + so + customer + si + "\" time=\"" + so + customer + si + "\""}},
        {"a closed run in userID", korean([](json& c) { c["userID"] = "\u000e고객\u000f"; }),
         {":userid=\"" + so + customer + si + "\"."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ZqngenResult result = run(c.definition, outputFolder("x"));
        ASSERT_EQ(result.status, 0) << result.err;
        const fs::path folder = dir / "out/x";
        EXPECT_EQ(cobolDiagnosticsText(folder / "PAYROLL.CBL"), "");
        const std::string pcf = fileText(folder / "PAYROLL.PCF");
        for (const std::string& line : c.lines) EXPECT_NE(pcf.find(line), std::string::npos) << line << "\n" << pcf;
        // No line ends inside a run.
        bool open = false;
        for (const char byte : pcf) {
            if (byte == '\n') {
                EXPECT_FALSE(open) << pcf;
            }
            if (byte == '\x0E' || byte == '\x0F') open = byte == '\x0E';
        }
    }
}

// A parenthesis that a symbolic parameter brings into genOut shows only once the run resolves
// the folder: the run is refused (message 92) before it writes a part there, as for a quotation
// mark.
TEST_F(PreparationTexts, AParenthesisAParameterBringsIntoTheFolderEndsTheRun) {
    const std::string folder = dir / "out/A)B";
    const json definition = batchRun([&](json& control) {
        control["genOut"] = (dir / "out") + "/%QZSUB%";
        control["symbolicParameters"].push_back({{"name", "QZSUB"}, {"value", "a)b"}});
    });
    const ZqngenResult result = run(definition, "");
    EXPECT_EQ(result.status, 12) << result.err;
    EXPECT_NE(result.err.find("The folder holds a parenthesis, which would cut the operand FROM(...) of the "
                              "preparation commands"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("ZQN0092S Folder " + folder + " cannot be created"), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(folder) && !fs::is_empty(folder));
}
}  // namespace
