#include "services/target_profile.h"

#include <string>

#include <gtest/gtest.h>

#include "services/target_set.h"
#include "services/task_set.h"
#include "tests/support/test_paths.h"
#include "tests/support/writer_run.h"

namespace {
using Form = FormatModuleForm;
using Status = SegmentStatusHome;

// What the documents say of each target: the monitors are 3, 5 and 8, of which 3 and 8 run on
// the host; 1 and 2 are the hierarchical manager's; JRW and ZVDTL converse in segments from
// batch. A format module is a PC object module on DKWTXMR, a raw image on RXMDS, a host object
// deck elsewhere, and none on HXABATCH, HXBBATCH and ZVBATCH; numbers are little-endian on
// DKWTXMR only. BIN items are "COMP", "COMP-5" on DKWTXMR, "COMP-4" on RXMDS; the run-time
// copybooks are the UXR ones but on RXMDS, whose are JXV.
struct Case {
    Enum_System system;
    bool monitor, hostMonitor, qdb, midrange, workstation, segmenting;
    Form formatModule;
    Status segmentStatus;
    bool littleEndian;
    const char* binaryUsage;
    const char* copybookPrefix;
};
constexpr Case kCases[] = {
    {SysQDBBMP, false, false, true, false, false, false, Form::hostObjectDeck, Status::none, false, "COMP", "UXR"},
    {SysQDBVS, false, false, true, false, false, false, Form::hostObjectDeck, Status::map, false, "COMP", "UXR"},
    {SysHXATXMR, true, true, false, false, false, false, Form::hostObjectDeck, Status::commArea, false, "COMP", "UXR"},
    {SysHXABATCH, false, false, false, false, false, false, Form::none, Status::none, false, "COMP", "UXR"},
    {SysDKWTXMR, true, false, false, false, true, false, Form::pcObjectModule, Status::commArea, true, "COMP-5", "UXR"},
    {SysJRW, false, false, false, false, false, true, Form::hostObjectDeck, Status::formatModule, false, "COMP", "UXR"},
    {SysHXBBATCH, false, false, false, false, false, false, Form::none, Status::none, false, "COMP", "UXR"},
    {SysHXBTXMR, true, true, false, false, false, false, Form::hostObjectDeck, Status::commArea, false, "COMP", "UXR"},
    {SysRXMDS, false, false, false, true, false, false, Form::rawImage, Status::none, false, "COMP-4", "JXV"},
    {SysZVDTL, false, false, false, false, false, true, Form::hostObjectDeck, Status::formatModule, false, "COMP", "UXR"},
    {SysZVBATCH, false, false, false, false, false, false, Form::none, Status::none, false, "COMP", "UXR"},
};

TEST(TargetProfile, EveryTargetHasTheFactsTheDocumentsGiveIt) {
    ASSERT_EQ(std::size(kTargetProfiles), std::size(kCases));
    for (const Case& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.system));
        const TargetProfile& row = targetProfile(c.system);
        EXPECT_EQ(row.system, c.system);
        EXPECT_EQ(row.monitor, c.monitor);
        EXPECT_EQ(row.hostMonitor, c.hostMonitor);
        EXPECT_EQ(row.qdb, c.qdb);
        EXPECT_EQ(row.midrange, c.midrange);
        EXPECT_EQ(row.workstation, c.workstation);
        EXPECT_EQ(row.segmenting, c.segmenting);
        EXPECT_EQ(row.terminal(), c.monitor || c.segmenting);
        EXPECT_EQ(row.formatModule, c.formatModule);
        EXPECT_EQ(row.segmentStatus, c.segmentStatus);
        EXPECT_EQ(row.littleEndian, c.littleEndian);
        // Source lines carry shift bytes but on RXMDS; data and converted texts but on DKWTXMR.
        EXPECT_EQ(row.shiftBytesInSource, c.system != SysRXMDS);
        EXPECT_EQ(row.shiftBytesInData, c.system != SysDKWTXMR);
        EXPECT_EQ(row.convertsCodePage, c.system != SysDKWTXMR);
        EXPECT_STREQ(row.binaryUsage, c.binaryUsage);
        EXPECT_STREQ(row.copybookPrefix, c.copybookPrefix);
        // The rows agree with the groups of target sets that the line tables use.
        EXPECT_EQ(row.monitor, Targets::txmr.has(c.system));
        EXPECT_EQ(row.hostMonitor, Targets::hostTxmr.has(c.system));
        EXPECT_EQ(row.qdb, Targets::qdb.has(c.system));
        EXPECT_EQ(row.segmenting, Targets::segmenting.has(c.system));
    }
}

// A number that names no target belongs to no group and takes what every other target takes.
TEST(TargetProfile, ANumberOfNoTargetHasNoFacts) {
    for (unsigned number : {0u, 9u, 10u, 12u, 15u, 18u, 31u, 32u, 255u}) {
        SCOPED_TRACE(number);
        const TargetProfile& row = targetProfile(static_cast<Enum_System>(number));
        EXPECT_FALSE(row.monitor || row.hostMonitor || row.qdb || row.midrange || row.workstation ||
                     row.segmenting || row.terminal() || row.littleEndian);
        EXPECT_EQ(row.formatModule, Form::none);
        EXPECT_EQ(row.segmentStatus, Status::none);
        EXPECT_TRUE(row.shiftBytesInSource && row.shiftBytesInData && row.convertsCodePage);
        EXPECT_STREQ(row.binaryUsage, "COMP");
        EXPECT_STREQ(row.copybookPrefix, "UXR");
    }
}

class RunTarget : public ::testing::Test, protected WriterRun {
protected:
    RunTarget() : WriterRun(std::string(ZQN_TEST_FIXTURES) + "/gen_resources") {}
};

// The run's row is the one of the Control record's target, and follows a new Control record.
TEST_F(RunTarget, IsTheRowOfTheControlRecordsTarget) {
    for (const Case& c : {kCases[4], kCases[8], kCases[1]}) {
        useControl(addControl(c.system, 1));
        EXPECT_EQ(&runTarget(), &targetProfile(c.system));
        EXPECT_EQ(runTarget().system, taskSet.targetSystem());
        nextRun();
    }
}
}  // namespace
