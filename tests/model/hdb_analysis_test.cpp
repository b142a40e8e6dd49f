// The hierarchical-database analysis: segment records, processes with database calls, the
// update process of delete and replace path calls, and the PSB scheduling decision.
#include <string>

#include <gtest/gtest.h>

#include "model/application.h"
#include "model/application_analysis.h"
#include "model/processes.h"
#include "tests/model/record_fixture.h"

namespace {
class HdbAnalysis : public RecordRun {
protected:
    void TearDown() override {
        Gex_Process::deleteAll();
        Gex_Process::resetStatics();
        Gex_Appl::deleteAll();
        RecordRun::TearDown();
    }
    // A process with a database call and that option on the record, without SSAs.
    Gex_Process& process(const std::string& name, Enum_ProcOption option, Gex_Record* record) {
        std::uint32_t body = image_.allocate(80);
        image_.putU8(body + 32, option);
        std::uint32_t head = image_.allocate(20);
        image_.putU32(head, body);
        image_.putU32(head + 4, image_.addText(name));
        image_.putU32(head + 8, image_.addText("2023-12-24"));
        image_.putU32(head + 12, image_.addText("23.59.59"));
        activate();
        auto* made = new Gex_Process(head);
        made->record = record;
        made->hasHDBCall = true;
        return *made;
    }
    Gex_Appl& appl() { return *new Gex_Appl(AString("PAYROLL")); }
};
}  // namespace

TEST_F(HdbAnalysis, SegmentRecordsAndCallProcessesAreCollected) {
    auto records = define({{"CUSTSEG", {{"A", 5, 4}}, RecHDBSEG}, {"WORK", {{"B", 5, 4}}, RecWORKSTOR}});
    process("GETCUST", OptINQUIRY, records[0]);
    Gex_Appl& a = appl();
    analyzeHdb(a);
    EXPECT_TRUE(a.hasHDBSegments);
    EXPECT_EQ(a.segmentRecords.count, 1u);
    EXPECT_TRUE(a.hasHDBCallProcess);
    EXPECT_EQ(a.hdbProcesses.count, 1u);
    EXPECT_TRUE(a.requiresPSB);
}

TEST_F(HdbAnalysis, ReplaceLinksToThePathUpdateOfItsRecordOnly) {
    auto records = define({{"CUSTSEG", {{"A", 5, 4}}, RecHDBSEG}, {"ORDSEG", {{"B", 5, 4}}, RecHDBSEG}});
    Gex_Process& replace = process("REPCUST", OptREPLACE, records[0]);
    Gex_Process& update = process("UPDCUST", OptUPDATE, records[0]);
    update.isPathCall = true;
    Gex_Process& other = process("REPORD", OptREPLACE, records[1]);
    analyzeHdb(appl());
    EXPECT_TRUE(replace.hasPathCallUpdate);
    EXPECT_EQ(replace.updateProcess, &update);
    EXPECT_FALSE(other.hasPathCallUpdate);
    EXPECT_EQ(other.updateProcess, nullptr);
}

TEST_F(HdbAnalysis, PsbSchedulingByTarget) {
    struct Case {
        Enum_System system;
        bool hdbCall;
        bool expected;
    };
    for (const Case& c : {Case{SysDKWTXMR, true, false}, Case{SysQDBVS, false, true}, Case{SysHXABATCH, false, false},
                          Case{SysHXABATCH, true, true}}) {
        target(c.system);
        auto records = define({{"CUSTSEG", {{"A", 5, 4}}, RecHDBSEG}});
        if (c.hdbCall) process("GETCUST", OptINQUIRY, records[0]);
        Gex_Appl& a = appl();
        analyzeHdb(a);
        EXPECT_EQ(a.requiresPSB, c.expected) << c.system;
        Gex_Process::deleteAll();
        Gex_Record::deleteAll();
        Gex_Appl::deleteAll();
    }
}
