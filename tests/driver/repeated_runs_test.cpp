// Nothing of one run reaches the next: two runs of one definition in one process write the same
// parts, the same trace and the same messages, and neither changes a byte of the caller's image;
// nor does a failed run leave the part it failed in.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "driver/run_entry.h"
#include "driver/tasks.h"
#include "model/base.h"
#include "model/files.h"
#include "model/item_cores.h"
#include "model/literals.h"
#include "model/maps.h"
#include "model/processes.h"
#include "model/record_table_items.h"
#include "model/records.h"
#include "model/statement_group.h"
#include "platform/system.h"
#include "services/condition.h"
#include "services/message_text.h"
#include "services/module.h"
#include "services/target_conversion.h"
#include "tests/support/message_capture.h"
#include "tests/support/resource_dir.h"
#include "tests/support/run_context.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_paths.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"
#include "workbench/zqngen/definition_reader.h"

namespace {
// What one run left behind: every file of the output folder by its relative path, and the
// message bytes.
struct RunOutcome {
    std::int32_t returnCode = -1;
    std::map<std::string, std::string> files;
    std::string messages;
};


class RepeatedRuns : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override { platform::setFixedDateTime(&moment_); }
    void TearDown() override { platform::setFixedDateTime(nullptr); }

    // Runs the definition traced into the output folder, then takes the folder's files and
    // removes it, so that the next run starts from an empty folder too.
    RunOutcome runOnce() {
        DefinitionOverrides overrides;
        overrides.outputDirectory = out();
        overrides.trace = true;
        RunImage image = readDefinitionFile(GetParam(), overrides);
        MessageCapture messages, progress;
        image.setHandles(messages.handle(), progress.handle());
        const std::vector<std::uint8_t> before = image.bytes;

        RunOutcome outcome;
        outcome.returnCode =
            ZQNCLMCP(image.bytes.data(), static_cast<std::uint32_t>(image.bytes.size()), image.parameterRecord);
        outcome.messages = messages.raw();
        EXPECT_TRUE(image.bytes == before) << "the run wrote into the caller's image";

        for (const auto& entry : std::filesystem::recursive_directory_iterator(out())) {
            if (!entry.is_regular_file()) continue;
            outcome.files[std::filesystem::relative(entry.path(), out()).string()] = fileText(entry.path().string());
        }
        std::filesystem::remove_all(out());
        return outcome;
    }
    std::string out() const { return dir_ / "out"; }

    platform::DateTime moment_{1998, 2, 1, 7, 8, 9, 10};
    ResourcesOnDpath dpath_;
    TempDir dir_;
};

std::vector<std::string> keys(const std::map<std::string, std::string>& files) {
    std::vector<std::string> names;
    for (const auto& [name, text] : files) names.push_back(name);
    return names;
}
}  // namespace

TEST_P(RepeatedRuns, TheSecondRunGivesTheSamePartsTraceAndMessages) {
    const RunOutcome first = runOnce();
    const RunOutcome second = runOnce();
    EXPECT_EQ(first.returnCode, 0) << first.messages;
    EXPECT_EQ(second.returnCode, first.returnCode);
    EXPECT_EQ(second.messages, first.messages);
    ASSERT_EQ(keys(second.files), keys(first.files));
    ASSERT_FALSE(first.files.empty());  // the trace at least
    for (const auto& [name, text] : first.files) EXPECT_TRUE(second.files.at(name) == text) << name;
}

INSTANTIATE_TEST_SUITE_P(Definitions, RepeatedRuns,
                         ::testing::Values(e2eDefinition("define_all_members.json"),
                                           std::string(ZQN_TEST_FIXTURES) + "/../../examples/batch_application.json"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.index == 0 ? std::string("EveryMemberKind") : std::string("BatchApplication");
                         });

TEST(RunStatics, EveryRunStartsThemAtTheirStartValuesAndLeavesThemSo) {
    struct Counter {
        const char* name;
        std::uint32_t& value;
    };
    const Counter counters[] = {
        {"Gex_AliasableItemCore::_aliasNumber", Gex_AliasableItemCore::_aliasNumber},
        {"Gex_AliasableObject::aob_fillerNumber", Gex_AliasableObject::aob_fillerNumber},
        {"Gex_File::_aliasNumber", Gex_File::_aliasNumber},
        {"Gex_LitNumeric::lit_num_num", Gex_LitNumeric::lit_num_num},
        {"Gex_LitStringDBCS::lit_dbcs_num", Gex_LitStringDBCS::lit_dbcs_num},
        {"Gex_LitStringMixed::lit_mix_num", Gex_LitStringMixed::lit_mix_num},
        {"Gex_LitStringSBCS::lit_sbcs_num", Gex_LitStringSBCS::lit_sbcs_num},
        {"Gex_Map::map_aliasNumber", Gex_Map::map_aliasNumber},
        {"Gex_Process::current_StatementNumber", Gex_Process::current_StatementNumber},
        {"Gex_Process::prc_aliasNumber", Gex_Process::prc_aliasNumber},
        {"Gex_Record::recordArrayIndex", Gex_Record::recordArrayIndex},
        {"Gex_Record::_aliasNumber", Gex_Record::_aliasNumber},
        {"Gex_Record::_indexGroups", Gex_Record::_indexGroups},
        {"Gex_Record::_numberOfSqlRows", Gex_Record::_numberOfSqlRows},
        {"Gex_Record::setEmptyNumber", Gex_Record::setEmptyNumber},
        {"Gex_RecordTableItem::rti_redefNumber", Gex_RecordTableItem::rti_redefNumber},
        {"Gex_StmtGrp::stg_aliasNumber", Gex_StmtGrp::stg_aliasNumber},
    };
    auto spoil = [&] {
        for (const Counter& counter : counters) counter.value = 9;
        Condition::MsgFileHandle = 99;
        Condition::returnCode = 12;
        Module::traceLevel = 0;
        Module::bShowTrace = true;
        Task_Control::notEquals = "!=";
        setMessageModuleName("ZQNMSE31");
        targetConversionEnabled = false;
    };
    auto expectStartValues = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const Counter& counter : counters) EXPECT_EQ(counter.value, 0u) << counter.name;
        EXPECT_EQ(Condition::MsgFileHandle, 0);
        EXPECT_EQ(Condition::returnCode, 0);
        EXPECT_EQ(Module::traceLevel, 0u);
        EXPECT_FALSE(Module::bShowTrace);
        EXPECT_TRUE(Task_Control::notEquals.empty());
        EXPECT_TRUE(messageModuleName().empty());
        EXPECT_TRUE(targetConversionEnabled);
    };
    {
        RunContext run;
        spoil();
        run.nextRun();
        expectStartValues("at the start of the next run");
        spoil();
    }
    expectStartValues("after the run");
}

// A run that fails while it writes a program leaves no part of that program: the part before it
// stays, an earlier part of the failed program's name stays as it was, and no temporary file
// is left in the folder. The definition reader refuses this definition first (a group column of
// no length given a value), so it is read without its checks, as a caller of the entry could
// hand it over.
TEST(FailedRun, ThePartItFailedInIsNotLeftBehind) {
    ResourcesOnDpath dpath;
    TempDir dir;
    const std::string out = dir / "out";
    nlohmann::json definition = nlohmann::json::parse(fileText(ZQN_SOURCE_ROOT + "/examples/batch_application.json"));
    nlohmann::json& table = definition["tasks"][1]["define"]["members"][3]["table"];
    ASSERT_EQ(table["name"], "DEPTS");
    table["columns"] = nlohmann::json::parse(R"([{"name": "DEPTNO", "level": 3, "bytes": 3, "dataType": "NUM"},
        {"name": "GRP", "level": 3, "dataType": "CHA"}, {"name": "GA", "level": 5, "bytes": 2, "dataType": "CHA"},
        {"name": "GB", "level": 5, "bytes": 3, "dataType": "CHA"}])");
    table["rows"] = nlohmann::json::parse(R"([["100", "ABCD"]])");
    std::filesystem::create_directories(out);
    const std::string earlier = "earlier table program\n";
    std::ofstream(out + "/DEPTS.CBL") << earlier;

    DefinitionOverrides overrides;
    overrides.outputDirectory = out;
    overrides.checkMembers = false;
    RunImage image = readDefinitionText(definition.dump(), "run.json", overrides);
    MessageCapture messages, progress;
    image.setHandles(messages.handle(), progress.handle());
    EXPECT_EQ(ZQNCLMCP(image.bytes.data(), static_cast<std::uint32_t>(image.bytes.size()), image.parameterRecord), 12);
    EXPECT_NE(messages.raw().find("table DEPTS is longer than the column"), std::string::npos) << messages.raw();

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(out)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"DEPTS.CBL", "PAYROLL.CBL"}));
    EXPECT_EQ(fileText(out + "/DEPTS.CBL"), earlier);
}
