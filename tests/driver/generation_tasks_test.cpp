/*
 * Runs lists of tasks, written as JSON text, with a template manager that only records, and checks
 * what each generation task hands over. The fixture's run() puts the Control and Define requests
 * in front of the generation tasks, and RecordingMgr adds one Handed row for each add() call. Each
 * row holds the values of QYZMBR and QYZSQL at that moment, while a callback notes QYZMBR between
 * the tasks, so a test can tell values set for one member from those of the whole run. Further
 * tests cover requests refused before the run and the choice of a table's part by target and type.
 */
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/symparm.h"
#include "driver/tasks.h"
#include "model/application.h"
#include "model/map_group.h"
#include "model/table.h"
#include "templates/template_mgr.h"
#include "tests/support/task_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_paths.h"
#include "workbench/reader/definition_error.h"

namespace {
// What a generation task had defined when it handed its member to the template manager.
struct Handed {
    std::string kind;
    std::string member;
    // An empty optional means that the parameter is not defined at all, which is a different
    // result from a parameter defined with some value.
    std::optional<std::string> qyzmbr;
    std::optional<std::string> qyzsql;

    // Lets EXPECT_EQ compare whole vectors of rows, so the number and the order of the hand-overs
    // are checked along with their contents.
    bool operator==(const Handed& other) const {
        return kind == other.kind && member == other.member && qyzmbr == other.qyzmbr && qyzsql == other.qyzsql;
    }
};

void PrintTo(const Handed& handed, std::ostream* out) {
    *out << handed.kind << " " << handed.member << " QYZMBR=" << handed.qyzmbr.value_or("(undefined)")
         << " QYZSQL=" << handed.qyzsql.value_or("(undefined)");
}

std::optional<std::string> parameter(const char* name) {
    const SymParm* parm = SymParm::find(name);
    if (parm == nullptr) return std::nullopt;
    return parm->value().str();
}

// A template manager that writes nothing and notes the symbolic parameters of each add.
class RecordingMgr : public TemplateMgr {
public:
    // Keeps a reference to the fixture's vector, because the manager itself is given away to
    // TaskRun and the test could not read rows stored inside it.
    explicit RecordingMgr(std::vector<Handed>& handed) : handed_(handed) {}
    ABoolean open() override { return true; }
    ABoolean close() override { return true; }
    ABoolean add(const Gex_Appl* appl) override { return note("appl", appl->name()); }
    ABoolean add(const Gex_MapGroup* group) override { return note("mapGroup", group->name()); }
    ABoolean add(const Gex_Table* table) override { return note("table", table->name()); }
    ABoolean processTemplate(const AString&, const char*, const AString&, OutputFile&) override { return true; }

private:
    // Must read the parameters during the add() call: the task's own values are gone again once
    // the task has ended. The result is always true, so the recorder itself never reports a failed
    // add.
    ABoolean note(const char* kind, const AString& member) {
        handed_.push_back({kind, member.str(), parameter("QYZMBR"), parameter("QYZSQL")});
        return true;
    }
    std::vector<Handed>& handed_;
};

struct Options {
    const char* target = "HXABATCH";
    const char* cobolVendor = "VND";
    const char* extraParameters = "";
};

class GenerationTasks : public ::testing::Test {
protected:
    // Runs the tasks with the recording manager, the Control request first (from the
    // options); `afterDefine` runs after each Define task.
    void run(const Options& options, const std::string& members, const std::string& generationTasks,
             const std::function<void()>& afterDefine = {}) {
        // Several tests call run() more than once on the same fixture, so the rows of the previous
        // run have to go first.
        handed_.clear();
        qyzmbrBetweenTasks_.clear();
        // The pieces are joined as plain text. Both generationTasks and extraParameters must
        // therefore start with a comma when they are not empty, since a Define request and the
        // QYZENV parameter stand before them.
        const std::string text = std::string(R"({"tasks": [{"control": {"targSys": ")") + options.target +
                                 R"(", "language": "ENU", "genOut": ")" + out_.path() +
                                 R"(", "mbrName": "RUN", "reservedWordsFileName": ")" + ZQN_TEST_FIXTURES +
                                 R"(/ZQNRES.WRD", "cobolVendor": ")" + options.cobolVendor +
                                 R"(", "symbolicParameters": [{"name": "QYZENV", "value": ")" + options.target + R"("})" +
                                 options.extraParameters + R"(]}}, {"define": {"members": )" + members + "}}" +
                                 generationTasks + "]}";
        run_.run(text, std::make_unique<RecordingMgr>(handed_), [&](Task& task) {
            // Between the tasks, QYZMBR is what the Control record's parameters make it.
            qyzmbrBetweenTasks_.push_back(parameter("QYZMBR"));
            // The cast gives null for every other kind of task, so afterDefine sees the members
            // after they are defined and before a generation task uses them.
            if (afterDefine && dynamic_cast<Task_Define*>(&task) != nullptr) afterDefine();
        });
        severe_ = run_.severe();
    }

    // Declared before run_, so it is destroyed after it; the run is given this folder's path as
    // genOut.
    TempDir out_;
    TaskRun run_;
    std::vector<Handed> handed_;
    std::vector<std::optional<std::string>> qyzmbrBetweenTasks_;
    bool severe_ = false;
};

const char* const kMembers = R"([
    {"application": {"name": "APPA"}},
    {"table": {"name": "TABT", "tableType": "MESSAGE",
               "columns": [{"name": "CODE", "level": 3, "bytes": 2, "dataType": "CHA"},
                           {"name": "MSGTEXT", "level": 3, "bytes": 20, "dataType": "CHA"}]}},
    {"mapGroup": {"name": "GRPG"}},
    {"map": {"name": "MAPG", "group": "GRPG", "rows": 24, "cols": 80, "devices": ["6812-2"]}}
])";
// A program with SQL processes branches to the process of its first main process.
const char* const kMainProcessMembers = R"([
    {"process": {"name": "PRCA", "procOption": "EXECUTE", "text": "", "statements": []}},
    {"application": {"name": "APPA", "mainProcesses": [{"name": "PRCA"}]}}
])";
// The application has no SQL process here; the only trace of SQL is a record of type SQLROW, which
// is the case that depends on the COBOL vendor.
const char* const kSqlRowMembers = R"([
    {"application": {"name": "APPA"}},
    {"record": {"name": "ROWS", "recordType": "SQLROW",
                "items": [{"name": "COL1", "level": 3, "bytes": 4, "dataType": "CHA"}]}}
])";
}  // namespace

TEST_F(GenerationTasks, EachMemberIsHandedOverUnderItsOwnNameInTaskOrder) {
    run(Options{}, kMembers, R"(, {"genAppl": "APPA"}, {"genTable": "TABT"}, {"genMapGroup": "GRPG"})");
    ASSERT_FALSE(severe_) << run_.messages().raw();
    // The application uses no SQL and leaves QYZSQL undefined, while the table and the map group
    // set it to N. Neither value may outlast its task.
    const std::vector<Handed> expected = {
        {"appl", "APPA", "APPA", std::nullopt},
        {"table", "TABT", "TABT", "N"},
        {"mapGroup", "GRPG", "GRPG", "N"},
    };
    EXPECT_EQ(handed_, expected);
    for (const std::optional<std::string>& between : qyzmbrBetweenTasks_) EXPECT_EQ(between, std::nullopt);
    EXPECT_FALSE(SymParm::isDefined("QYZSQL"));
}

TEST_F(GenerationTasks, ParametersOfTheControlRecordComeBackAfterEachMember) {
    Options options;
    // Both names are already defined for the whole run. A task may cover them with its own values
    // while it hands over its member, but RUNWIDE and X must be visible again after it.
    options.extraParameters = R"(, {"name": "QYZMBR", "value": "RUNWIDE"}, {"name": "QYZSQL", "value": "X"})";
    run(options, kMembers, R"(, {"genAppl": "APPA"}, {"genMapGroup": "GRPG"})");
    ASSERT_FALSE(severe_) << run_.messages().raw();
    const std::vector<Handed> expected = {
        {"appl", "APPA", "APPA", "X"},  // an application without SQL leaves QYZSQL as it is
        {"mapGroup", "GRPG", "GRPG", "N"},
    };
    EXPECT_EQ(handed_, expected);
    for (const std::optional<std::string>& between : qyzmbrBetweenTasks_) EXPECT_EQ(between, "RUNWIDE");
    EXPECT_EQ(parameter("QYZSQL"), "X");
}

// Each row differs from the plain case in one respect: a process flag, a connect call, or SQL
// rows. The same rows give Y with VND and leave QYZSQL undefined with MF, so rows count only
// together with that vendor.
TEST_F(GenerationTasks, AnApplicationIsPreparedForSqlWhenItUsesSqlOrHasRowsForVendorOne) {
    struct Case {
        const char* label;
        const char* members;
        const char* cobolVendor;
        bool sqlProcess;
        bool callsConnect;
        std::optional<std::string> qyzsql;
    };
    const Case cases[] = {
        {"no SQL", kMembers, "VND", false, false, std::nullopt},
        {"SQL process", kMainProcessMembers, "MF", true, false, "Y"},
        {"connect call", kMembers, "MF", false, true, "Y"},
        {"SQL rows, vendor 1", kSqlRowMembers, "VND", false, false, "Y"},
        {"SQL rows, vendor 2", kSqlRowMembers, "MF", false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Options options;
        options.cobolVendor = c.cobolVendor;
        // The flags are set directly on the application between Define and genAppl. An ASSERT that
        // fails in this lambda leaves only the lambda, and the run goes on.
        run(options, c.members, R"(, {"genAppl": "APPA"})", [&] {
            Gex_Appl* appl = Gex_Appl::find("APPA");
            ASSERT_NE(appl, nullptr);
            appl->hasSQLProcess = c.sqlProcess;
            appl->callsQYZCONCT = c.callsConnect;
        });
        ASSERT_FALSE(severe_) << run_.messages().raw();
        ASSERT_EQ(handed_.size(), 1u);
        EXPECT_EQ(handed_[0].qyzsql, c.qyzsql);
        EXPECT_FALSE(SymParm::isDefined("QYZSQL"));
        EXPECT_FALSE(SymParm::isDefined("QYZMBR"));
    }
}

// A request for a member no Define request made is refused with the request's place before the
// run starts, so that it never reaches the generator's checks.
TEST_F(GenerationTasks, AMemberNoDefineMadeIsRefusedBeforeTheRun) {
    struct Case { const char* task; const char* refusal; };
    for (const Case& c : {Case{R"({"genAppl": "NOAPPL"})", "the run generates the application \"NOAPPL\", which no application member"},
                          Case{R"({"genMapGroup": "NOGROUP"})", "the run generates the map group \"NOGROUP\", which no mapGroup member"},
                          Case{R"({"genTable": "NOTABLE"})", "the run generates the table \"NOTABLE\", which no table member"}}) {
        SCOPED_TRACE(c.task);
        try {
            // A valid request follows the wrong one. Together with the check for an empty handed_
            // this shows that the refusal stops the whole run and not just one task.
            run(Options{}, kMembers, std::string(", ") + c.task + R"(, {"genAppl": "APPA"})");
            ADD_FAILURE() << "the request was not refused";
        } catch (const DefinitionError& error) {
            // Only a part of the message is compared, because the text also names the place of the
            // request.
            EXPECT_NE(std::string(error.what()).find(c.refusal), std::string::npos) << error.what();
        }
        EXPECT_TRUE(handed_.empty());  // nothing runs
    }
}

TEST(GenTableParts, TheTargetDecidesWhatATableGets) {
    using Part = Task_GenTable::TablePart;
    struct Case { Enum_System target; Enum_TableType type; Part part; };
    // RXMDS gives a part only to message tables, and DKWTXMR gives none even to those. The other
    // targets listed give a table program for each type tried, including UNSPECIFIED.
    const Case cases[] = {
        {SysRXMDS, TableMESSAGE, Part::MessageTable},   {SysRXMDS, TableMATCHVALID, Part::None},
        {SysRXMDS, TableUNSPECIFIED, Part::None},       {SysDKWTXMR, TableMESSAGE, Part::None},
        {SysDKWTXMR, TableRANGEMATCH, Part::None},      {SysHXABATCH, TableMESSAGE, Part::TableProgram},
        {SysHXATXMR, TableMATCHINVALID, Part::TableProgram}, {SysZVBATCH, TableUNSPECIFIED, Part::TableProgram},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Task_GenTable::partFor(c.target, c.type), c.part) << int(c.target) << " " << int(c.type);
}

// MATCHVALID is a type for which RXMDS makes no part, as the table above shows. The hand-over to
// the template manager must not depend on a part having been made.
TEST_F(GenerationTasks, ATableWithoutAPartIsStillHandedToTheTemplates) {
    for (const char* target : {"RXMDS", "DKWTXMR"}) {
        SCOPED_TRACE(target);
        Options options;
        options.target = target;
        run(options, R"([{"table": {"name": "TABT", "tableType": "MATCHVALID"}}])", R"(, {"genTable": "TABT"})");
        ASSERT_FALSE(severe_) << run_.messages().raw();
        EXPECT_EQ(handed_, (std::vector<Handed>{{"table", "TABT", "TABT", "N"}}));
    }
}
