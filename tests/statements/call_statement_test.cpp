// CALL: the facts its analysis gives the application (flags, the programs called, the
// communication area, the audit record, the segment search arguments, the conversion items),
// the errors of arguments that cannot be passed or are missing, and the lines every CALL writes
// after its call. Each case generates the application PAYROLL whose main process PAYPROC holds
// the statements.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "model/application.h"
#include "model/items.h"
#include "model/literals.h"
#include "model/record_items.h"
#include "model/records.h"
#include "services/sequence.h"
#include "services/task_set.h"
#include "statements/call_statement.h"
#include "tests/appprogram/appl_writer_run.h"
#include "tests/appprogram/program_sections.h"
#include "tests/statements/call_run.h"
#include "tests/support/code_columns.h"

using program_sections::kMapGroupMember;
using program_sections::mapMember;

namespace {
using namespace call_run;

// The single-byte literal of the statements with that text.
const Gex_LitStringSBCS* sbcsLiteral(const char* text) {
    // The list belongs to the class and not to an application, so the tests call this inside the
    // check of a run, while that run's literals are the ones listed. Callers must test for null
    // before they read a flag.
    for (const Gex_LitStringSBCS* literal : objects<Gex_LitStringSBCS>(Gex_LitStringSBCS::list_pAll))
        if (literal->text == text) return literal;
    return nullptr;
}

// A PSB for the application, which a database call or a batch journal requires; the monitors'
// programs list its database PCB.
const char* const kPsbApplication = R"(, "psbName": "PAYPSB")";
// The name has to match the psbName above. The text starts with a comma because it is appended to
// the members already there.
const char* const kPsbMember =
    R"(, {"psb": {"name": "PAYPSB", "entries": [{"pcbType": "TP"}, {"pcbType": "DB", "dbName": "PAYDB"}]}})";

class CallStatement : public ::testing::Test {
protected:
    // Runs the generator and hands the analysed application to the check through the task's
    // callback. The check has to look at everything it needs there, since the application is not
    // returned.
    template <class Check>
    void afterAnalysis(const Program& p, Check check) {
        // Guards against a silent pass: if the run ends before the callback, no expectation inside
        // the check is ever evaluated. The flag then stays false and the messages of the run are
        // shown with the failure.
        bool checked = false;
        run_.run(membersOf(p),
                 [&](Task_GenAppl& task) {
                     check(*task.pAppl);
                     checked = true;
                 },
                 optionsOf(p));
        EXPECT_TRUE(checked) << run_.taskRun().messages().raw();
    }

    // For runs that are expected to fail. The callback is empty because the messages are the
    // result, not the application.
    std::string severe(const Program& p) { return run_.severeMessages(membersOf(p), [](Task_GenAppl&) {}, optionsOf(p)); }

    static std::vector<std::string> calledPrograms(const Gex_Appl& appl) {
        std::vector<std::string> names;
        // The sequence links its entries as plain seqnodes, so the cast relies on targetNames
        // holding nothing but StringNodes.
        for (const seqnode* node : nodes(appl.targetNames)) names.push_back(static_cast<const StringNode*>(node)->value.str());
        return names;
    }

    ApplWriterRun run_;
};
}  // namespace

TEST_F(CallStatement, TheCommunicationAreaHoldsWhatTheParameterFormPasses) {
    struct Case {
        const char* label;
        std::string link;
        std::vector<std::string> options;
        std::uint32_t area;
    };
    // The two items take 10 and 20 bytes, which gives the sizes below. By address it is two words
    // and one more, 3 * 4 = 12. By data it is 10 + 20 = 30, and a remote call adds 12 for its
    // control words, 42 in all. The option NONGEX takes those 12 away again.
    const std::vector<std::string> arguments = {item("PAYREC", "PAYTEN"), item("PAYREC", "PAYTWENTY")};
    const Case cases[] = {
        {"addresses: one word each and one more", callLink("PGMA", 1, 3), {}, 12},
        {"data: the arguments' bytes", callLink("PGMA", 1, 2), {}, 30},
        {"data of a remote call: the control words too", callLink("PGMA", 4, 2), {}, 42},
        {"data of a remote call of another kind of program", callLink("PGMA", 4, 2), {quoted("NONGEX")}, 30},
        {"OS linkage: no communication area", callLink("PGMA", 1, 1), {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Program p{.target = "HXATXMR", .appType = "MAIN", .statements = call("PGMA", arguments, c.options),
                        .control = c.link};
        afterAnalysis(p, [&](const Gex_Appl& appl) {
            EXPECT_EQ(appl.maxCommArea, c.area);
            EXPECT_TRUE(appl.hasCallAppl);
        });
    }
    // Off the monitors no call needs the communication area. The reader refuses a link of form 2
    // there; the analysis still passes nothing by it.
    run_.taskRun().skipReaderChecks();
    // This run comes after the loop so that the monitor cases above still pass through the
    // reader's checks.
    afterAnalysis({.statements = call("PGMA", arguments), .control = callLink("PGMA", 2, 2)},
                  [](const Gex_Appl& appl) { EXPECT_EQ(appl.maxCommArea, 0u); });
}

TEST_F(CallStatement, EachProgramCalledIsListedOnce) {
    // PGMA is called twice with another program in between, so a comparison with just the previous
    // name would not be enough to keep it from being listed again.
    const Program p{.statements = call("PGMA") + ", " + call("PGMB") + ", " + call("PGMA") + ", " + call("QYZAPP")};
    afterAnalysis(p, [](const Gex_Appl& appl) {
        // The names stand in the order of their first call. QYZAPP is left out of the list and
        // sets a flag of its own.
        EXPECT_EQ(calledPrograms(appl), (std::vector<std::string>{"PGMA", "PGMB"}));
        EXPECT_TRUE(appl.usesQYZAPP);
        EXPECT_TRUE(appl.hasCallAppl);
    });
}

TEST_F(CallStatement, TheCalledNameChoosesTheAnalysis) {
    struct Case {
        const char* label;
        std::string target;
        std::string name;
        // Drives two expectations, the application's flag and the number of listed programs, which
        // have to agree: a service leaves the flag unset and the list empty, a program sets the
        // one and adds one name to the other.
        bool programCall;
    };
    const Case cases[] = {
        {"COMMIT on a host batch target is the service", "HXABATCH", "COMMIT", false},
        {"COMMIT on HXBBATCH is analysed as a program", "HXBBATCH", "COMMIT", true},
        {"RESET on a monitor is the service", "HXATXMR", "RESET", false},
        {"RESET on QDBVS is analysed as a program", "QDBVS", "RESET", true},
        {"the chart service is not analysed as a program", "HXATXMR", "QYCHART", false},
        {"a chart call off the chart targets calls a program, and is analysed as one", "HXABATCH", "QYCHART", true},
        {"the wait service", "HXABATCH", "QYZWAIT", false},
        {"a run-time service program is", "HXABATCH", "UXRRSVCS", true},
        {"CREATX off the monitors and QDB targets is", "HXABATCH", "CREATX", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Every case passes the same record, whatever the name called, so the outcome differs by
        // target and name alone.
        const Program p{.target = c.target, .statements = call(c.name, {quoted("PAYREC")})};
        afterAnalysis(p, [&](const Gex_Appl& appl) {
            EXPECT_EQ(appl.hasCallAppl, c.programCall);
            EXPECT_EQ(calledPrograms(appl).size(), c.programCall ? 1u : 0u);
        });
    }
}

TEST_F(CallStatement, ServiceNamesSetTheirFlags) {
    // The check-digit services take the value, its length and the return code's field; the
    // connect takes the user, password and server in three fields too; the purge the queue name.
    const std::vector<std::string> digits = {item("PAYREC", "PAYTEN"), item("PAYREC", "PAYTHREE"),
                                             item("PAYREC", "PAYTWENTY")};
    // One application holds all the calls, so each flag has to be set by its own name without
    // disturbing the others. The last call carries an option that merely begins like REPLY, which
    // shows that options are compared as whole words.
    const Program p{.statements = call("QYZCONCT", digits) + ", " + call("QYZPURGE", {digits[0]}) + ", " + call("QYZC10", digits) + ", " +
                                  call("QYZC11", digits) + ", " + call("QYZG10", digits) + ", " +
                                  call("QYZG11", digits) + ", " + call("PGMA", {}, {quoted("REPLY2")})};
    afterAnalysis(p, [](const Gex_Appl& appl) {
        EXPECT_TRUE(appl.callsQYZCONCT);
        // Follows from the connect: no other statement here has to do with SQL.
        EXPECT_TRUE(appl.usesSQL());
        EXPECT_TRUE(appl.callsQYZPURGE);
        EXPECT_TRUE(appl.callsQYZC10);
        EXPECT_TRUE(appl.callsQYZC11);
        EXPECT_TRUE(appl.callsQYZG10);
        EXPECT_TRUE(appl.callsQYZG11);
        EXPECT_FALSE(appl.callsHexService);  // REPLY2 is no option
    });
    // REPLY needs a run of its own, because in the application above it would set the flag that is
    // expected to stay false.
    afterAnalysis({.statements = call("PGMA", {}, {quoted("REPLY")})},
                  [](const Gex_Appl& appl) { EXPECT_TRUE(appl.callsHexService); });
}

TEST_F(CallStatement, TheLinkageOfACalledProgramIsRecorded) {
    struct Case {
        int linkage;
        bool dynamicCall, remoteCall, staticCall;
    };
    // Linkage 2 counts as dynamic, 4 as remote and 5 as static, and 1 sets none of the flags. All
    // three are checked each time, so a linkage that sets a second flag is noticed too.
    const Case cases[] = {{2, true, false, false}, {4, false, true, false}, {5, false, false, true}, {1, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.linkage);
        // The monitor's LINK and the remote call are made on the monitors only.
        afterAnalysis({.target = "HXATXMR", .appType = "MAIN", .statements = call("PGMA"),
                       .control = callLink("PGMA", c.linkage, 2)},
                      [&](const Gex_Appl& appl) {
            EXPECT_EQ(appl.hasDynamicCall, c.dynamicCall);
            EXPECT_EQ(appl.hasRemoteCall, c.remoteCall);
            EXPECT_EQ(appl.hasStaticCall, c.staticCall);
        });
    }
}

TEST_F(CallStatement, AConvertingRemoteCallNumbersItsConvertedItems) {
    // Three items and one whole record, because the two kinds are noted differently: an item gets
    // a number, a record is just marked.
    const std::vector<std::string> arguments = {item("PAYREC", "PAYTEN"), item("PAYREC", "PAYTWENTY"),
                                                item("PAYREC", "PAYTHREE"), quoted("BIGREC")};
    afterAnalysis({.target = "HXATXMR", .appType = "MAIN", .statements = call("PGMA", arguments),
                   .control = callLink("PGMA", 4, 2, "CONVTAB")},
                  [](const Gex_Appl& appl) {
                      EXPECT_TRUE(appl.callsQYZCONV);
                      const Gex_Record* record = Gex_Record::find("PAYREC");
                      ASSERT_NE(record, nullptr);
                      // Numbers start at 1 and follow the order of the arguments. They end up in
                      // the generated names: the descriptor of an item numbered 1 is QYZBDESC-1,
                      // so a change of the numbering changes the program.
                      EXPECT_EQ(record->findItem("PAYTEN")->qyzconvItemNum, 1u);
                      EXPECT_EQ(record->findItem("PAYTWENTY")->qyzconvItemNum, 2u);
                      EXPECT_EQ(record->findItem("PAYTHREE")->qyzconvItemNum, 3u);
                      EXPECT_TRUE(record->findItem("PAYTHREE")->usedInQyzconv);
                      // A record needs no number, as its descriptor carries the record's name.
                      EXPECT_TRUE(Gex_Record::find("BIGREC")->needsQYZCONV);
                      // One entry for the call, not one for each of its four arguments.
                      EXPECT_EQ(RemoteCall::class_list.count, 1);
                  });
    // Without a conversion table nothing is converted.
    afterAnalysis({.target = "HXATXMR", .appType = "MAIN", .statements = call("PGMA", arguments),
                   .control = callLink("PGMA", 4, 2)},
                  [](const Gex_Appl& appl) {
        EXPECT_FALSE(appl.callsQYZCONV);
        EXPECT_FALSE(Gex_Record::find("PAYREC")->findItem("PAYTEN")->usedInQyzconv);
        EXPECT_FALSE(Gex_Record::find("BIGREC")->needsQYZCONV);
        // The list is static and held one entry after the run before, so 0 also shows that nothing
        // is carried over from one run to the next.
        EXPECT_EQ(RemoteCall::class_list.count, 0);
    });
}

TEST_F(CallStatement, LiteralArgumentsOfAProgramCallAreDeclared) {
    // The inner apostrophes make TEXT a literal, while 12 is passed as a bare number. Both kinds
    // have to be marked as arguments.
    afterAnalysis({.statements = call("PGMA", {"\"'TEXT'\"", "12"})}, [](const Gex_Appl&) {
        const Gex_LitStringSBCS* text = sbcsLiteral("TEXT");
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->needsDataItem);
        EXPECT_TRUE(text->isCallArgument);
        // Used as a lookup here: the flag is read from the object that create returns for the text
        // 12.
        EXPECT_TRUE(Gex_LitNumeric::create("12")->isCallArgument);
    });
    // The conversion service needs the name of its table as a data item, but passes no literal
    // to a program.
    afterAnalysis({.statements = call("QYZCONV", {quoted("PAYREC"), "\"'R'\"", "\"'CONVTAB'\""})},
                  [](const Gex_Appl& appl) {
                      EXPECT_TRUE(appl.callsQYZCONV);
                      EXPECT_TRUE(Gex_Record::find("PAYREC")->needsQYZCONV);
                      const Gex_LitStringSBCS* table = sbcsLiteral("CONVTAB");
                      ASSERT_NE(table, nullptr);
                      EXPECT_TRUE(table->needsDataItem);
                      // The two marks are independent. The table's name needs a data item to be
                      // moved from, but since the conversion is a service and not a program call,
                      // it does not count as an argument and hasCallAppl stays false.
                      EXPECT_FALSE(table->isCallArgument);
                      EXPECT_FALSE(appl.hasCallAppl);
                  });
}

TEST_F(CallStatement, TheAuditRecordAndTheSegmentSearchArgumentsOnlyGrow) {
    // The smaller record comes first, so the second call has to raise the size. The result is a
    // maximum and not a sum: 100 + 2 = 102 for BIGREC, then 101 + 2 = 103 for LONGREC.
    afterAnalysis({.statements = call("AUDIT", {quoted("BIGREC")}) + ", " + call("AUDIT", {quoted("LONGREC")}),
                   .application = kPsbApplication, .members = kPsbMember},
                  [](const Gex_Appl& appl) {
                      EXPECT_TRUE(appl.callsAUDIT);
                      EXPECT_TRUE(appl.requiresPSB);
                      EXPECT_EQ(appl.maxAuditRecdSize, 103u);  // 101 and the length word
                  });
    // The monitors block the I/O area: their call needs one. Without SSAs only the I/O area counts.
    afterAnalysis({.target = "HXATXMR", .appType = "MAIN",
                   .statements = call("GEXTHDB", {"\"'GU  '\"", item("PAYREC", "PAYTEN"), item("PAYREC", "PAYTHREE")}),
                   .application = kPsbApplication, .members = kPsbMember},
                  [](const Gex_Appl& appl) {
                      EXPECT_TRUE(appl.callsGEXTHDB);
                      EXPECT_TRUE(appl.usesQYZDLPCB);
                      // The third argument is the I/O area, here the 3 bytes of PAYTHREE.
                      EXPECT_EQ(appl.maxSSALength, 3u);
                      EXPECT_EQ(appl.maxDbIoArea, Gex_Appl::kInitialDbIoArea);  // 3 is less
                  });
    afterAnalysis({.target = "HXATXMR", .appType = "MAIN",
                   .statements = call("GEXTHDB", {"\"'GU  '\"", item("PAYREC", "PAYTEN"), quoted("BIGREC"),
                                                  item("PAYREC", "PAYTWENTY")}),
                   .application = kPsbApplication, .members = kPsbMember},
                  [](const Gex_Appl& appl) {
                      // The I/O area and the search argument are added up: 100 bytes of BIGREC and
                      // 20 of PAYTWENTY give 120.
                      EXPECT_EQ(appl.maxSSALength, 120u);
                      // The area starts at kInitialDbIoArea and is raised only by something
                      // larger, so the initial value acts as a minimum.
                      EXPECT_EQ(appl.maxDbIoArea, Gex_Appl::kInitialDbIoArea);  // 100 is less
                  });
}

TEST_F(CallStatement, NoCallOnDkwtxmrNeedsAPsb) {
    // The application does name a PSB and the member is supplied, so the flag stays false because
    // of the target and not because the PSB is absent.
    afterAnalysis({.target = "DKWTXMR", .appType = "MAIN",
                   .statements = call("GEXTHDB", {"\"'GU  '\"", item("PAYREC", "PAYTEN"), quoted("BIGREC")}),
                   .application = kPsbApplication, .members = kPsbMember},
                  [](const Gex_Appl& appl) { EXPECT_FALSE(appl.requiresPSB); });
}

TEST_F(CallStatement, ArgumentsThatCannotBePassedEndTheRun) {
    struct Case {
        const char* label;
        Program program;
        std::string text;
    };
    // The function is declared with one parameter and called with two arguments, so the second has
    // no description to go by and the message names parameter 2. Where a call has no arguments at
    // all, the first is the one reported.
    const Case cases[] = {
        {"a special word to a program", {.statements = call("PGMA", {quoted("QYZTST")})}, "Invalid call parameter type"},
        {"CREATX of an item", {.target = "HXATXMR", .appType = "MAIN", .statements = call("CREATX", {item("PAYREC", "PAYTEN")})},
         "Argument to CREATX must be record"},
        {"AUDIT of an item", {.target = "HXATXMR", .appType = "MAIN", .statements = call("AUDIT", {item("PAYREC", "PAYTEN")})},
         "Argument to AUDIT must be a record"},
        {"CREATX without arguments", {.target = "HXATXMR", .appType = "MAIN", .statements = call("CREATX")},
         "Missing CALL CREATX parameter 1"},
        {"AUDIT without arguments", {.target = "HXATXMR", .appType = "MAIN", .statements = call("AUDIT")},
         "Missing CALL AUDIT parameter 1"},
        {"QYZCONV without arguments", {.statements = call("QYZCONV")}, "Missing CALL QYZCONV parameter 1"},
        {"a function with fewer parameters than arguments",
         {.statements = call("FUNC1", {item("PAYREC", "PAYTEN"), item("PAYREC", "PAYTWENTY")}),
          .control = R"(, "functions": [{"name": "FUNC1", "returnCodeForm": 1, "parameters": [{"firstByte": 1, "secondByte": 0}]}])"},
         "Missing CALL FUNC1 parameter 2"},
    };
    // The generator's own defence: the reader refuses a special word passed to a program first.
    run_.taskRun().skipReaderChecks();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string messages = severe(c.program);
        // The identifier is the same for every case, so the text is what tells the errors apart.
        // Both are needed to show that the intended check ended the run.
        EXPECT_NE(messages.find("ZQNPSCAL"), std::string::npos) << messages;
        EXPECT_NE(messages.find(c.text), std::string::npos) << messages;
    }
}

TEST_F(CallStatement, TheArgumentsOfAFunctionAreDescribed) {
    const Program p{.statements = call("FUNC1", {item("PAYREC", "PAYTEN"), item("PAYREC", "PAYTWENTY"),
                                                 item("PAYREC", "PAYTHREE")}),
                    .control = R"(, "functions": [{"name": "FUNC1", "returnCodeForm": 1, "parameters": [)"
                               R"({"firstByte": 1, "secondByte": 0}, {"firstByte": 0, "secondByte": 0}, {"firstByte": 1, "secondByte": 0}]}])"};
    const std::vector<std::string> program = run_.programLines(membersOf(p), optionsOf(p));
    // The first and the third argument are described; their lengths differ, so each has its own.
    EXPECT_TRUE(containsBlock(program, {at(12, "05  QYZPARAM-DESCRIPTOR-1.")}));
    // Descriptors are numbered as they are needed and not by the position of the argument: the
    // second argument has none, so the third one, PAYTHREE, gets number 2.
    EXPECT_TRUE(containsBlock(program, {at(12, "05  QYZPARAM-DESCRIPTOR-2.")}));
    // A third descriptor would mean that the second argument was described after all, or that the
    // numbers followed the positions.
    EXPECT_FALSE(containsBlock(program, {at(12, "05  QYZPARAM-DESCRIPTOR-3.")}));
}

TEST_F(CallStatement, AMapVariablePassedIsSelectedForOutput) {
    const std::string mapGroup =
        std::string(", ") + kMapGroupMember + ", " +
        mapMember("MAPA", R"([{"row": 2, "column": 12, "length": 6, "variable": {"name": "FIELD1"}}])");
    const Program p{.statements = call("QYZCONV", {item("MAPA", "FIELD1")}),
                    .application = R"(, "mapGroupName": "PAYGRP")", .members = mapGroup};
    const std::vector<std::string> program = run_.programLines(membersOf(p), optionsOf(p));
    // The conversion changes the variable in the map itself, so the field has to be selected for
    // output. A whole map passed to QYZCONV goes through its call area instead.
    EXPECT_TRUE(containsBlock(program, {verb("SET QYZHAST-OUTPUT-SELECTED"), clause("OF FIELD1 OF QYZIMAP-MAPA TO TRUE")}));
}

TEST_F(CallStatement, TheProgramTakesItsPartsFromTheCalls) {
    // Compares whole lines, columns and inner blanks included, so the expected text must be spaced
    // exactly as it is written.
    const auto hasLine = [](const std::vector<std::string>& program, const std::string& line) {
        return std::find(program.begin(), program.end(), line) != program.end();
    };
    // For lines whose beginning is left open, such as a declaration with its level number.
    const auto endsWith = [](const std::vector<std::string>& program, const std::string& text) {
        return std::any_of(program.begin(), program.end(), [&](const std::string& line) {
            // The size is tested first because the subtraction is unsigned: for a line shorter
            // than the text it would wrap round to a huge position, and compare would throw.
            return line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0;
        });
    };
    // A text passed to a program is declared, and the call's error section is written.
    Program p{.statements = call("PGMA", {"\"'TEXT'\""})};
    std::vector<std::string> program = run_.programLines(membersOf(p), optionsOf(p));
    EXPECT_TRUE(hasLine(program, at(8, "QYZCALL-ERROR SECTION.")));
    EXPECT_TRUE(endsWith(program, "QYZSBCS-ITEMS."));
    // The journal of a QDB program goes through the message queue.
    p = {.target = "QDBVS", .statements = call("AUDIT", {quoted("BIGREC")})};
    program = run_.programLines(membersOf(p), optionsOf(p));
    // The two blanks after the number belong to the generated line, and the exact comparison needs
    // them.
    EXPECT_TRUE(hasLine(program, verb("MOVE +32767  TO QYZRTS-MS-IO-LEN")));
}
