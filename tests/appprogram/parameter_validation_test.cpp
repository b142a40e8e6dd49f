// The parameter validation block QYZPARM-VALIDATION of called programs.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/application.h"
#include "services/sequence.h"
#include "tests/appprogram/appl_writer_run.h"
#include "tests/support/code_columns.h"

namespace {
// Small JSON definitions of an application are run through genParameterValidation, and the COBOL
// block it writes is compared with expected lines. members() builds the definition, taking the
// call parameters as a ready JSON array; written() runs it and can change the analysed application
// just before the block is generated. blockHead() and typeLine() supply the expected text: a fixed
// head with the parameter count, then one code per parameter in list order.
std::string members(const std::string& appType, const std::string& callParameters) {
    return R"([
  {"record": {"name": "PARMWS", "recordType": "WORKSTOR", "items": [{"name": "AMT", "level": 3, "bytes": 5, "dataType": "NUM"}]}},
  {"record": {"name": "PARMREC", "recordType": "WORKSTOR", "items": [{"name": "CNT", "level": 3, "bytes": 3, "dataType": "NUM"}]}},
  {"item": {"name": "A", "bytes": 5, "dataType": "NUM"}},
  {"process": {"name": "THISPROC", "procOption": "EXECUTE", "text": "", "statements": []}},
  {"application": {"name": "PAYROLL", "appType": ")" +
           appType + R"(", "workStorName": "PARMWS", "mainProcesses": [{"name": "THISPROC"}], "callParameters": )" +
           callParameters + "}}\n]";
}

// Six blanks put the asterisk in column 7, which marks a COBOL comment line, and the 65 dashes end
// it at column 72 (6 + 1 + 65).
std::string separator() { return "      *" + std::string(65, '-'); }
// Resizing to 39 characters makes the clause start in column 40. It would also cut off longer
// text, so the text must end by column 39.
std::string clauseAt40(unsigned column, const std::string& text, const std::string& clause) {
    std::string line = at(column, text);
    line.resize(39, ' ');
    return line + clause;
}

// The block up to QYZPARM-COUNT's VALUE clause, for n parameters.
Lines blockHead(const std::string& count) {
    // The count is passed as digits without a sign, since the plus is added here: "5" gives VALUE
    // +5.
    return {separator(),
            "      * Parameter validation block",
            separator(),
            at(8, "01  QYZPARM-VALIDATION."),
            clauseAt40(12, "05  QYZPARM-ID", "PIC X(8)"),
            at(40, "VALUE \"UXRRHPRM\"."),
            clauseAt40(12, "05  QYZPARM-COUNT", "PIC S9(4) COMP"),
            at(40, "VALUE +" + count + ".")};
}
// Each code is a one-byte FILLER, so the types lie next to each other in storage in the order of
// the parameters.
std::string typeLine(char code) { return clauseAt40(16, "10  FILLER", std::string("PIC X(1) VALUE \"") + code + "\"."); }

class ParameterValidation : public ::testing::Test {
protected:
    // An empty prepare is skipped because calling an empty std::function throws. When given, it
    // runs before the generator, so the entries it adds are counted and typed.
    Lines written(const std::string& defined, const std::function<void(Gex_Appl&)>& prepare = {}) {
        return run_.lines(defined, [&](Task_GenAppl& task) {
            if (prepare) prepare(*task.pAppl);
            task.genParameterValidation();
        });
    }

    ApplWriterRun run_;
};
}  // namespace

TEST_F(ParameterValidation, AMainProgramGetsNoBlockAndNoComment) {
    // The definition does carry a parameter, so the empty result comes from the program type and
    // not from an empty list.
    for (const char* appType : {"MAIN", "MAINBATCH"})
        EXPECT_EQ(written(members(appType, R"([{"kind": "ITEM", "name": "A"}])")), Lines{}) << appType;
}

TEST_F(ParameterValidation, ACalledProgramWithoutParametersCountsZeroAndHasNoTypes) {
    // With a count of zero the QYZPARM-TYPES line must be missing too, as a group item with
    // nothing below it is not valid COBOL.
    for (const char* appType : {"CALLED", "CALLEDBATCH"})
        EXPECT_EQ(written(members(appType, "[]")), blockHead("0")) << appType;
}

TEST_F(ParameterValidation, EachParameterKindHasItsCodeInListOrder) {
    // The item and the working-storage record come from the definition; the map, the PSB and a
    // PCB mask as the analysis leaves them in the list (the mask named by its PCB word).
    const std::string defined = members("CALLED", R"([{"kind": "ITEM", "name": "A"}, {"kind": "RECORD", "name": "PARMREC"}])");
    // The added entries follow the two from the definition, giving A, PARMREC, M, QYZDLPSB and
    // QYZPCB-1, hence count 5 and codes 1, 4, 3, 5, 6. The last two are added as kItem, so their
    // names decide the codes 5 and 6.
    const Lines lines = written(defined, [](Gex_Appl& appl) {
        appl.callParms.addAsLast(new CallParmEntry(CallParmEntry::kMap, "M"));
        appl.callParms.addAsLast(new CallParmEntry(CallParmEntry::kItem, "QYZDLPSB"));
        appl.callParms.addAsLast(new CallParmEntry(CallParmEntry::kItem, "QYZPCB-1"));
    });
    const Lines wanted = blockHead("5") + Lines{at(12, "05  QYZPARM-TYPES."), typeLine('1'), typeLine('4'), typeLine('3'),
                                                typeLine('5'), typeLine('6')};
    EXPECT_EQ(lines, wanted);
}

TEST_F(ParameterValidation, ARecordOfAnotherTypeIsCodeTwo) {
    // A file record that no process uses is working storage for the program: an SQL row stays one.
    const std::string defined = R"([
  {"record": {"name": "PARMWS", "recordType": "WORKSTOR", "items": [{"name": "AMT", "level": 3, "bytes": 5, "dataType": "NUM"}]}},
  {"record": {"name": "CUSTREC", "recordType": "SQLROW", "items": [{"name": "CNO", "level": 3, "bytes": 5, "dataType": "NUM"}]}},
  {"process": {"name": "THISPROC", "procOption": "EXECUTE", "text": "", "statements": []}},
  {"application": {"name": "PAYROLL", "appType": "CALLED", "workStorName": "PARMWS", "mainProcesses": [{"name": "THISPROC"}],
    "callParameters": [{"kind": "RECORD", "name": "CUSTREC"}]}}
])";
    const Lines lines = written(defined);
    // This has to be an ASSERT, because back() on an empty list is undefined and the test must
    // stop first.
    ASSERT_FALSE(lines.empty());
    // CUSTREC is the only parameter, so its type line is also the last line of the block.
    EXPECT_EQ(lines.back(), typeLine('2'));
}

TEST_F(ParameterValidation, AParameterOfAnUnknownKindEndsTheRunWithMessage62) {
    // Here the outcome is a message and not lines, so the test calls run() directly and then reads
    // the state of the task run.
    run_.run(members("CALLED", "[]"), [](Task_GenAppl& task) {
        // The definition has no parameters, which leaves this entry of kind 4 as the only possible
        // cause of the message.
        task.pAppl->callParms.addAsLast(new CallParmEntry(4, "ODD"));
        task.genParameterValidation();
    });
    EXPECT_TRUE(run_.taskRun().severe());
    EXPECT_NE(run_.taskRun().messages().raw().find("Invalid parameter type"), std::string::npos)
        << run_.taskRun().messages().raw();
}
