// Texts of the definition that the run's job statements hold: the user id in the job cards and
// compile-step names of the preparation jobs, the system names and numbers of the files in the
// run jobs. Per job family, a text with a blank, an apostrophe or a letter beyond ASCII is
// refused at its field where the run writes a statement that cannot hold it, and taken where the
// statement holds it or the run writes none; the currency sign is one byte of the profile.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/definition_cases.h"
#include "tests/support/small_definition.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;

constexpr int kRefused = 2;
constexpr const char* kGenerated = "Application program APP has been generated.";

json& control(json& d) { return d["tasks"][0]["control"]; }

// APP on the target, adding to its serial file F (a name without a period, which RXMDS's SELECT
// takes), with the preparation job (genPrepJcl) and the run job (genExecJcl) where the target
// writes them.
json application(const char* target) {
    json definition = small_definition::fileDefinition(target, "BSEQ", "SERIAL");
    control(definition)["files"][0]["systemName"] = "DATAF";
    control(definition)["files"][0]["sysNumber"] = "SYS010";
    control(definition)["genPrepJcl"] = true;
    control(definition)["genExecJcl"] = true;
    return definition;
}

struct Case {
    const char* what;
    const char* target;
    void (*change)(json&);
    int status;
    const char* message;
};

void user(json& d, const char* id) { control(d)["userID"] = id; }
void dataSet(json& d, const char* name) { control(d)["files"][0]["systemName"] = name; }

const Case kUserIds[] = {
    // The JCL job card of the HXA family's preparation job, and its step names: names of the job
    // language.
    {"a user id on HXABATCH", "HXABATCH", [](json& d) { user(d, "JDOE"); }, 0, kGenerated},
    {"a user id with a blank on HXABATCH", "HXABATCH", [](json& d) { user(d, "J DOE"); }, kRefused,
     "tasks[0].control.userID: userID \"J DOE\" stands in the JCL job card of the preparation job on HXABATCH, "
     "\"//<mbrName> JOB (<user id>),'PREPARE <mbrName>',CLASS=A,\", where it takes letters, digits, #, @ or $, "
     "no digit first: the blank at byte 2, which ends the statement's operands"},
    {"a user id with an apostrophe on HXABATCH", "HXABATCH", [](json& d) { user(d, "O'NEIL"); }, kRefused,
     "tasks[0].control.userID: userID \"O'NEIL\" stands in the JCL job card of the preparation job on HXABATCH"},
    {"a user id with letters beyond ASCII on HXABATCH", "HXABATCH", [](json& d) { user(d, "GRÖSS"); }, kRefused,
     "a character beyond ASCII at byte 3"},
    {"a user id with a digit first on HXABATCH", "HXABATCH", [](json& d) { user(d, "1DOE"); }, kRefused,
     "the digit at byte 1, which begins no name"},
    {"a user id with a blank on JRW", "JRW", [](json& d) { user(d, "J DOE"); }, kRefused,
     "tasks[0].control.userID: userID \"J DOE\" stands in the JCL job card of the preparation job on JRW"},
    {"a user id with a blank on HXATXMR", "HXATXMR", [](json& d) { user(d, "J DOE"); }, kRefused,
     "tasks[0].control.userID: userID \"J DOE\" stands in the JCL job card of the preparation job on HXATXMR"},
    {"a user id with a blank on HXABATCH without a preparation job", "HXABATCH",
     [](json& d) { user(d, "J DOE"); control(d)["genPrepJcl"] = false; }, 0, kGenerated},
    {"a user id with a blank in the symbolic parameter QYZUSRID", "HXABATCH",
     [](json& d) { control(d)["symbolicParameters"].push_back({{"name", "QYZUSRID"}, {"value", "J DOE"}}); }, kRefused,
     "tasks[0].control.symbolicParameters[1].value: the symbolic parameter QYZUSRID \"J DOE\" stands in the JCL job "
     "card"},
    {"a user id with a blank that the symbolic parameter QYZUSRID replaces", "HXABATCH",
     [](json& d) {
         user(d, "J DOE");
         control(d)["symbolicParameters"].push_back({{"name", "QYZUSRID"}, {"value", "JDOE"}});
     },
     0, kGenerated},
    // //APP JOB (<user id>),'PREPARE APP',CLASS=A, holds 37 bytes of it in 72 columns.
    {"a user id that fills the job card on HXABATCH", "HXABATCH",
     [](json& d) { user(d, "JDOEJDOEJDOEJDOEJDOEJDOEJDOEJDOEJDOEJ"); }, 0, kGenerated},
    {"a user id one past the job card on HXABATCH", "HXABATCH",
     [](json& d) { user(d, "JDOEJDOEJDOEJDOEJDOEJDOEJDOEJDOEJDOEJD"); }, kRefused,
     "in a line of 72 columns, \"//APP JOB (<user id>),'PREPARE APP',CLASS=A,\", which holds at most 37 bytes of it"},
    // The step name: the user id's first four characters (filled with Z: none is given here) and
    // characters 4-5 and 7-8 of genTime.
    {"a generation time that makes a step name", "HXABATCH", [](json& d) { control(d)["genTime"] = "08:15:00"; }, 0,
     kGenerated},
    {"a generation time that puts a hyphen into the step name", "HXABATCH",
     [](json& d) { control(d)["genTime"] = "08:1-:00"; }, kRefused,
     "tasks[0].control.genTime: genTime \"08:1-:00\" makes the step name \"ZZZZ1-00\" of every generated "
     "application's compile step in the preparation job on HXABATCH, //<step name> EXEC ..., which takes letters, "
     "digits, #, @ or $, no digit first: the character - at byte 6, which no name holds"},
    // The job entry statement and the procedure's NAME= of HXB: operands.
    {"a user id with a digit first on HXBBATCH", "HXBBATCH", [](json& d) { user(d, "1DOE"); }, 0, kGenerated},
    {"a user id with a blank on HXBBATCH", "HXBBATCH", [](json& d) { user(d, "J DOE"); }, kRefused,
     "tasks[0].control.userID: userID \"J DOE\" stands in the job entry statement of the preparation job on HXBBATCH, "
     "\"* $$ JOB JNM=<mbrName>,CLASS=A,USER=<user id>\", where it takes no blank, comma, apostrophe or character "
     "beyond ASCII: the blank at byte 2"},
    {"a user id with an apostrophe on HXBTXMR", "HXBTXMR", [](json& d) { user(d, "O'NEIL"); }, kRefused,
     "userID \"O'NEIL\" stands in the job entry statement of the preparation job on HXBTXMR"},
    {"a user id with letters beyond ASCII on HXBBATCH", "HXBBATCH", [](json& d) { user(d, "GRÖß"); }, kRefused,
     "a character beyond ASCII at byte 3"},
    // The midrange job's SBMJOB ... USER(): a name.
    {"a user id on RXMDS", "RXMDS", [](json& d) { user(d, "JDOE"); }, 0, kGenerated},
    {"a user id with a blank on RXMDS", "RXMDS", [](json& d) { user(d, "J DOE"); }, kRefused,
     "tasks[0].control.userID: userID \"J DOE\" stands in the job .CLJ, which submits the preparation program on "
     "RXMDS, "
     "\"SBMJOB JOB(<mbrName>) USER(<user id>) CMD(CALL PGM(<mbrName>))\", where it takes letters"},
    {"a user id with an apostrophe on RXMDS", "RXMDS", [](json& d) { user(d, "O'NEIL"); }, kRefused,
     "the apostrophe at byte 2, which opens a quoted text that nothing closes"},
    {"a user id with letters beyond ASCII on RXMDS", "RXMDS", [](json& d) { user(d, "GRÖß"); }, kRefused,
     "a character beyond ASCII at byte 3"},
    // No job statement of DKWTXMR or ZV holds it.
    {"a user id with a blank on ZVDTL", "ZVDTL", [](json& d) { user(d, "J DOE"); }, 0, kGenerated},
    {"a user id with an apostrophe on ZVBATCH", "ZVBATCH", [](json& d) { user(d, "O'NEIL"); }, 0, kGenerated},
    {"a user id with letters beyond ASCII on DKWTXMR", "DKWTXMR", [](json& d) { user(d, "GRÖß"); }, 0, kGenerated},
};

const Case kDataSets[] = {
    // Operands of the DD statements of HXABATCH and QDBBMP, the allocations of JRW and ZV.
    {"a data set name with a period on HXABATCH", "HXABATCH", [](json& d) { dataSet(d, "PAY.DATA"); }, 0, kGenerated},
    {"a data set name with a blank on HXABATCH", "HXABATCH", [](json& d) { dataSet(d, "PAY DATA"); }, kRefused,
     "tasks[0].control.files[0].systemName: systemName \"PAY DATA\" of file F stands in the run job of HXABATCH "
     "(genExecJcl), //F DD DSN=<systemName>,DISP=..., where it takes no blank, comma, apostrophe or character beyond "
     "ASCII: the blank at byte 4, which ends the statement's operands"},
    {"a data set name with an apostrophe on HXABATCH", "HXABATCH", [](json& d) { dataSet(d, "PAY'DATA"); }, kRefused,
     "the apostrophe at byte 4, which opens a quoted text that nothing closes"},
    {"a data set name with letters beyond ASCII on HXABATCH", "HXABATCH", [](json& d) { dataSet(d, "PAYÄ.DATA"); },
     kRefused, "systemName \"PAYÄ.DATA\" of file F stands in the run job of HXABATCH"},
    {"a data set name with a comma on QDBBMP", "QDBBMP", [](json& d) { dataSet(d, "PAY,DATA"); }, kRefused,
     "systemName \"PAY,DATA\" of file F stands in the run job of QDBBMP (genExecJcl), //F DD DSN=<systemName>"},
    {"a data set name with a blank on JRW", "JRW", [](json& d) { dataSet(d, "PAY DATA"); }, kRefused,
     "systemName \"PAY DATA\" of file F stands in the run job of JRW (genExecJcl), ALLOCATE DDNAME(F) "
     "DSNAME(<systemName>) ..."},
    {"a data set name with an apostrophe on JRW", "JRW", [](json& d) { dataSet(d, "PAY'DATA"); }, kRefused,
     "systemName \"PAY'DATA\" of file F stands in the run job of JRW"},
    {"a data set name with letters beyond ASCII on ZVDTL", "ZVDTL", [](json& d) { dataSet(d, "PAYÄDATA"); }, kRefused,
     "systemName \"PAYÄDATA\" of file F stands in the run job of ZVDTL (genExecJcl), ALLOC DD(F) DSN(<systemName>) "
     "..., where it takes no blank, comma, apostrophe or character beyond ASCII: a character beyond ASCII at byte 4"},
    {"a data set name with an apostrophe on ZVBATCH", "ZVBATCH", [](json& d) { dataSet(d, "PAY'DATA"); }, kRefused,
     "systemName \"PAY'DATA\" of file F stands in the run job of ZVBATCH (genExecJcl), ALLOC DD(F) DSN(<systemName>)"},
    {"a data set name with a blank on HXABATCH without a run job", "HXABATCH",
     [](json& d) { dataSet(d, "PAY DATA"); control(d)["genExecJcl"] = false; }, 0, kGenerated},
    // Between the apostrophes of HXBBATCH's label a blank stands.
    {"a data set name with a blank on HXBBATCH", "HXBBATCH", [](json& d) { dataSet(d, "PAY DATA"); }, 0, kGenerated},
    {"a data set name with an apostrophe on HXBBATCH", "HXBBATCH", [](json& d) { dataSet(d, "PAY'DATA"); }, kRefused,
     "systemName \"PAY'DATA\" of file F stands in the run job of HXBBATCH (genExecJcl), // DLBL F,'<systemName>',..., "
     "where it takes no apostrophe or character beyond ASCII: the apostrophe at byte 4, which ends the quoted text"},
    {"a data set name with letters beyond ASCII on HXBBATCH", "HXBBATCH", [](json& d) { dataSet(d, "PAYÄDATA"); },
     kRefused, "a character beyond ASCII at byte 4"},
    // The assignment of a serial file's unit, also of a file no process uses.
    {"a system number with a blank on HXBBATCH", "HXBBATCH",
     [](json& d) {
         control(d)["files"].push_back({{"name", "G"}, {"fileType", "BSEQ"}, {"systemName", "G.DATA"},
                                        {"sysNumber", "SYS 11"}});
     },
     kRefused,
     "tasks[0].control.files[1].sysNumber: sysNumber \"SYS 11\" of file G stands in the run job of HXBBATCH "
     "(genExecJcl), // ASSGN <sysNumber>,DISK"},
    // The program of the return transfer: a DD name in JCL, an operand of the allocations, a
    // comment on HXBBATCH.
    {"a return transaction on HXABATCH", "HXABATCH", [](json& d) { control(d)["returnTransID"] = "RETA"; }, 0,
     kGenerated},
    {"a return transaction with an apostrophe on HXABATCH", "HXABATCH",
     [](json& d) { control(d)["returnTransID"] = "RET'A"; }, kRefused,
     "tasks[0].control.returnTransID: returnTransID \"RET'A\" names the program of the return transfer in the run job "
     "of HXABATCH (genExecJcl), //<returnTransID> DD DSN=&&LOAD(<returnTransID>),DISP=SHR, where it takes letters, "
     "digits, #, @ or $, no digit first: the apostrophe at byte 4"},
    {"a return transaction with letters beyond ASCII on ZVBATCH", "ZVBATCH",
     [](json& d) { control(d)["returnTransID"] = "RETÄ"; }, kRefused,
     "names the program of the return transfer in the run job of ZVBATCH (genExecJcl), ALLOC DD(<returnTransID>)"},
    {"a return transaction with an apostrophe on HXBBATCH", "HXBBATCH",
     [](json& d) { control(d)["returnTransID"] = "RET'A"; }, 0, kGenerated},
};

const Case kCurrencySigns[] = {
    {"a currency sign of one character", "HXABATCH", [](json& d) { control(d)["currencySign"] = "£"; }, 0, kGenerated},
    {"no currency sign", "HXABATCH", [](json& d) { control(d)["currencySign"] = ""; }, 0, kGenerated},
    {"the currency sign DM", "HXABATCH", [](json& d) { control(d)["currencySign"] = "DM"; }, 0, kGenerated},
    {"a currency sign of two characters", "HXABATCH", [](json& d) { control(d)["currencySign"] = "FR"; }, kRefused,
     "tasks[0].control.currencySign: expected none or one character of one byte, no control character, or \"DM\" "
     "(the one byte of PIC X(1) QYZAPP-CURRENCY-SYMBOL; \"DM\" stands for \"M\"), found \"FR\""},
    {"a currency sign of three characters", "HXABATCH", [](json& d) { control(d)["currencySign"] = "DMK"; }, kRefused,
     "tasks[0].control.currencySign: expected none or one character of one byte"},
    {"the currency sign dm", "HXABATCH", [](json& d) { control(d)["currencySign"] = "dm"; }, kRefused,
     "tasks[0].control.currencySign: expected none or one character of one byte"},
};

class JobTexts : public ZqngenTest {
protected:
    void check(const Case& c) {
        json definition = application(c.target);
        c.change(definition);
        checkDefinitionCase(dir, definition, c.status, c.message, c.what);
    }
};

TEST_F(JobTexts, AUserIdStandsInTheJobCardsAndStepNamesOfItsFamilyOrIsRefused) {
    for (const Case& c : kUserIds) check(c);
}

TEST_F(JobTexts, ADataSetNameStandsInTheRunJobsStatementsOrIsRefused) {
    for (const Case& c : kDataSets) check(c);
}

// The statements as the run writes them: the job card with its user, the step name of the
// compile step, the label of a data set with a blank between its apostrophes.
TEST_F(JobTexts, TheStatementsHoldTheTextsAsGiven) {
    json hxa = application("HXABATCH");
    user(hxa, "JDOE");
    control(hxa)["genTime"] = "08:15:00";
    const std::vector<std::string> preparation = generatedPart(dir, hxa, "APP.JCP");
    EXPECT_TRUE(holdsLine(preparation, "//APP JOB (JDOE),'PREPARE APP',CLASS=A,"));
    EXPECT_TRUE(holdsLine(preparation, "//         MSGCLASS=X,NOTIFY=JDOE"));
    EXPECT_TRUE(holdsLine(preparation, "//JDOE1500 EXEC COMPILE,MBR=APP,"));

    json hxb = application("HXBBATCH");
    dataSet(hxb, "PAY DATA");
    EXPECT_TRUE(holdsLine(generatedPart(dir, hxb, "APP.JCX"), "// DLBL F,'PAY DATA',99/365,SD"));
}

TEST_F(JobTexts, TheCurrencySignIsOneByteOrDMForM) {
    for (const Case& c : kCurrencySigns) check(c);
    // "DM" is written as "M", in the line that follows the item's picture.
    json definition = application("HXABATCH");
    control(definition)["currencySign"] = "DM";
    const std::vector<std::string> program = generatedPart(dir, definition);
    std::size_t at = 0;
    while (at < program.size() && program[at].find("QYZAPP-CURRENCY-SYMBOL") == std::string::npos) ++at;
    ASSERT_LT(at + 1, program.size());
    EXPECT_NE((program[at] + program[at + 1]).find("VALUE \"M\"."), std::string::npos) << program[at + 1];
}
}  // namespace
