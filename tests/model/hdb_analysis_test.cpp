// The hierarchical-database analysis: segment records, processes with database calls, the
// update process of delete and replace path calls, and the PSB scheduling decision.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/application.h"
#include "model/application_analysis.h"
#include "model/processes.h"
#include "model/psb.h"
#include "model/ssa.h"
#include "tests/model/record_fixture.h"
#include "tests/support/laid_out_record.h"
#include "workbench/reader/process_member_layout.h"
#include "workbench/reader/psb_member_layout.h"
#include "workbench/reader/ssa_nodes_layout.h"

namespace {
// One SSA for process(); the order in the vector is the order of the SSAs in the process, so the
// first one is read back as position 1. Command codes left out are an empty string.
struct SsaSpec {
    std::string segment;
    std::string commandCodes{};
};

// One row of a PSB body for psb(). The tests give the row that opens a PCB the pcbType 2 and a
// database name, and the rows below it 0 and an empty name; all of them are then reached through
// pcbAt(1).
struct SegmentEntry {
    std::uint8_t pcbType;
    std::string dbName;
    std::string segment;
    std::string parent;
    std::string indexKey{};
};

// Each helper lays its member out in the run's image, activates that image and then makes the
// model object from the member's address. The objects are not handed to the application: the
// analysis finds processes and records by itself, so whatever is left from an earlier round of a
// loop would count as well. Tests that loop therefore end each round with deleteAll() calls.
class HdbAnalysis : public RecordRun {
protected:
    // A process with a database call and that option on the record, with the SSAs (none
    // given: without SSAs).
    Gex_Process& process(const std::string& name, Enum_ProcOption option, Gex_Record* record,
                         const std::vector<SsaSpec>& ssas = {}) {
        LaidOutMember member(image_, processMemberLayout(), 8);
        member.body.set("procOption", option);
        LaidOutList nodes(image_, ssaNodeLayout());
        for (const SsaSpec& ssa : ssas) nodes.add().set("commandCodes", ssa.commandCodes).set("segmentName", ssa.segment);
        member.body.set("ssas", nodes.first());
        member.head.set("name", name).set("date", "2023-12-24").set("time", "23.59.59");
        // The constructor below gets nothing but this address, so the member has to be complete
        // and the image activated before it runs.
        const std::uint32_t head = member.head.address();
        activate();
        auto* made = new Gex_Process(head);
        // The record and the database call flag are set directly on the object; the member laid
        // out above carries neither.
        made->record = record;
        made->hasHDBCall = true;
        return *made;
    }
    Gex_Appl& appl() { return *new Gex_Appl(AString("PAYROLL")); }

    // A PSB whose body chains the entries; each segment gets the record of its name, as the
    // application's word analysis gives it.
    Gex_Psb* psb(const std::vector<SegmentEntry>& entries) {
        LaidOutList list(image_, psbEntryLayout());
        for (const SegmentEntry& e : entries) {
            // The index key varies in length, so its size is passed as extra room for the entry: 6
            // bytes for ORDIDX, 0 for a segment without an index key.
            LaidOutRecord entry = list.add(static_cast<std::uint32_t>(e.indexKey.size()));
            entry.set("pcbType", e.pcbType).set("dbName", e.dbName).set("segment", e.segment);
            entry.set("parent", e.parent).set("indexKey", e.indexKey);
        }
        LaidOutMember psb(image_, psbMemberLayout());
        psb.body.set("entries", list.first());
        psb.head.set("name", "PAYPSB");
        const std::uint32_t member = psb.head.address();
        activate();
        auto* made = new Gex_Psb(member);
        // PCB positions count from 1 up to and including numberOfPCBs().
        for (std::uint32_t position = 1; position <= made->numberOfPCBs(); ++position)
            for (Gex_Segment* segment : objects<Gex_Segment>(made->pcbAt(position)->segments)) {
                // The record is looked up by the segment's name, so a test has to call define()
                // before psb(); otherwise there is no record to link yet.
                segment->record = Gex_Record::find(segment->segment);
            }
        return made;
    }
    // Positions count from 1, in the order of the SsaSpec list.
    static Gex_Ssa& ssaAt(const Gex_Process& process, int position) {
        return *objectOf<Gex_Ssa>(process.ssas.elementAtPosition(position));
    }
    // The qualifications that the analysis adds for a set scan are kept apart from the process's
    // own SSAs. Position 1 is the scanned segment and the last position is the root.
    static Gex_SsaQualification& addedAt(const Gex_Process& process, int position) {
        return *objectOf<Gex_SsaQualification>(process.addedSSAs.elementAtPosition(position));
    }
};
}  // namespace

// Of the two records just the one of type RecHDBSEG is collected, so the count is 1 although WORK
// is defined too. The PSB is required here on the run's default target, as no target is set.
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

// The link needs both the same record and a path call on the update process. REPORD works on
// ORDSEG, for which there is no update, so its pointer stays null. The replace process is made
// before the update, so the link must also be found when the update comes later.
TEST_F(HdbAnalysis, ReplaceLinksToThePathUpdateOfItsRecordOnly) {
    auto records = define({{"CUSTSEG", {{"A", 5, 4}}, RecHDBSEG}, {"ORDSEG", {{"B", 5, 4}}, RecHDBSEG}});
    Gex_Process& replace = process("REPCUST", OptREPLACE, records[0]);
    Gex_Process& update = process("UPDCUST", OptUPDATE, records[0]);
    // Set by hand, because the process has no SSAs and so no D code that could make it a path
    // call.
    update.isPathCall = true;
    Gex_Process& other = process("REPORD", OptREPLACE, records[1]);
    analyzeHdb(appl());
    EXPECT_TRUE(replace.hasPathCallUpdate);
    EXPECT_EQ(replace.updateProcess, &update);
    EXPECT_FALSE(other.hasPathCallUpdate);
    EXPECT_EQ(other.updateProcess, nullptr);
}

// One target requires no PSB despite a database call, one requires it without a call, and on
// SysHXABATCH the call decides. That target appears twice, with and without a call, to show the
// difference.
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
        // The processes must go before the next round: a GETCUST left from the first case would
        // give the third case, which expects no PSB, a database call.
        Gex_Process::deleteAll();
        Gex_Record::deleteAll();
        Gex_Appl::deleteAll();
    }
}

// With one SSA there is no path, so the D code is taken out of the command codes and neither the
// SSA, the process nor the record is marked.
TEST_F(HdbAnalysis, TheDCodeOfASingleSsaIsRemovedAndMakesNoPathCall) {
    struct Case {
        const char* codes;
        const char* left;
    };
    // The D is found in either case and at any place, and the other codes stay: PD gives P. One D
    // is removed per SSA, so DD leaves D, and that remaining letter still must not set
    // hasPathCode.
    for (const Case& c : {Case{"D", ""}, Case{"d", ""}, Case{"DP", "P"}, Case{"PD", "P"}, Case{"DD", "D"}}) {
        auto records = define({{"CUSTSEG", {{"A", 5, 4}}, RecHDBSEG}});
        Gex_Process& single = process("GETCUST", OptINQUIRY, records[0], {{"CUSTSEG", c.codes}});
        analyzeHdb(appl());
        const Gex_Ssa& ssa = ssaAt(single, 1);
        EXPECT_EQ(ssa.commandCodes, c.left) << c.codes;
        EXPECT_FALSE(ssa.hasPathCode) << c.codes;
        EXPECT_FALSE(single.isPathCall) << c.codes;
        EXPECT_FALSE(records[0]->usedInPathCall) << c.codes;
        EXPECT_EQ(ssa.segmentRecord, records[0]) << c.codes;
        Gex_Process::deleteAll();
        Gex_Record::deleteAll();
        Gex_Appl::deleteAll();
    }
}

// With two SSAs the D code stays. The record marked for the path call is that of the SSA carrying
// the code, CUSTSEG, and not the process's own record ORDSEG, whose SSA has no code.
TEST_F(HdbAnalysis, TheDCodeOfOneOfSeveralSsasMakesAPathCall) {
    auto records = define({{"CUSTSEG", {{"A", 5, 4}}, RecHDBSEG}, {"ORDSEG", {{"B", 5, 4}}, RecHDBSEG}});
    Gex_Process& path = process("GETPATH", OptINQUIRY, records[1], {{"CUSTSEG", "D"}, {"ORDSEG", ""}});
    analyzeHdb(appl());
    EXPECT_EQ(ssaAt(path, 1).commandCodes, "D");
    EXPECT_TRUE(ssaAt(path, 1).hasPathCode);
    EXPECT_FALSE(ssaAt(path, 2).hasPathCode);
    EXPECT_TRUE(path.isPathCall);
    EXPECT_TRUE(records[0]->usedInPathCall);
    EXPECT_FALSE(records[1]->usedInPathCall);
}

// The analysis follows the parent names from the scanned segment upwards and adds one
// qualification per level: ITEMSEG, ORDSEG, CUSTSEG. The scanned segment is compared with "not
// less", those above it with "equal".
TEST_F(HdbAnalysis, ASetScanTwoLevelsBelowTheRootQualifiesEverySegmentUpToTheRoot) {
    RecordSpec cust{"CUSTSEG", {{"CUSTNO", 5, 6}}, RecHDBSEG};
    cust.keyItem = "CUSTNO";
    RecordSpec order{"ORDSEG", {{"ORDNO", 5, 6}}, RecHDBSEG};
    order.keyItem = "ORDNO";
    RecordSpec item{"ITEMSEG", {{"ITEMNO", 5, 6}}, RecHDBSEG};  // no key item
    auto records = define({cust, order, item});
    // The parent "0" of CUSTSEG names no segment in this PSB, so the walk ends there after three
    // levels. ORDSEG has both an index key and a key item, which shows which of them wins.
    Gex_Psb* made = psb({{2, "CUSTDB", "CUSTSEG", "0"},
                         {0, "", "ORDSEG", "CUSTSEG", "ORDIDX"},
                         {0, "", "ITEMSEG", "ORDSEG"}});
    Gex_Process& scan = process("SCANITEM", OptSCAN, records[2]);
    scan.procObjectName = "ITEMSEG";
    scan.pcb = made->pcbAt(1);
    records[2]->usedInSetScan = true;
    analyzeHdb(appl());

    EXPECT_EQ(scan.numberOfSetScanSSAs, 3u);
    // An ASSERT, since the loop below reads positions 1 to 3 and must not run on a shorter list.
    ASSERT_EQ(scan.addedSSAs.count, 3);
    struct Expected {
        const char* field;
        const char* value;
        Enum_SSARelOp relOp;
    };
    // In the order of the walk, scanned segment first. The field column holds the segment's name;
    // the key is in the value column, and it is empty when the segment has none.
    const Expected expected[] = {
        {"ITEMSEG", "", SsaRelNotLess},      // neither index key nor key item
        {"ORDSEG", "ORDIDX", SsaRelEqual},   // the index key before the key item
        {"CUSTSEG", "CUSTNO", SsaRelEqual},  // the record's key item
    };
    for (int position = 1; position <= 3; ++position) {
        const Gex_SsaQualification& qualification = addedAt(scan, position);
        const Expected& e = expected[position - 1];
        EXPECT_EQ(qualification.fieldName, e.field) << position;
        EXPECT_EQ(qualification.valueText, e.value) << position;
        EXPECT_EQ(qualification.relOp, e.relOp) << position;
        EXPECT_EQ(qualification.connector, kSsaNoConnector) << position;
    }
    // The operator texts are two characters wide, so the single equals sign has a leading blank.
    EXPECT_STREQ(enumToString(addedAt(scan, 1).relOp), "=>");
    EXPECT_STREQ(enumToString(addedAt(scan, 2).relOp), " =");
}

// Both conditions have to hold: a scan on a record without set scan use adds nothing, and neither
// does an inquiry on a record with it. The one segment is a root with an empty parent name, so the
// full case gives exactly one qualification.
TEST_F(HdbAnalysis, ASetScanNeedsTheScanOptionAndTheRecordsSetScanUse) {
    struct Case {
        Enum_ProcOption option;
        bool setScanUse;
        std::uint32_t count;
    };
    for (const Case& c : {Case{OptSCAN, true, 1}, Case{OptSCAN, false, 0}, Case{OptINQUIRY, true, 0}}) {
        auto records = define({{"CUSTSEG", {{"CUSTNO", 5, 6}}, RecHDBSEG}});
        Gex_Psb* made = psb({{2, "CUSTDB", "CUSTSEG", ""}});
        Gex_Process& scan = process("SCANCUST", c.option, records[0]);
        scan.procObjectName = "CUSTSEG";
        scan.pcb = made->pcbAt(1);
        records[0]->usedInSetScan = c.setScanUse;
        analyzeHdb(appl());
        EXPECT_EQ(scan.numberOfSetScanSSAs, c.count) << c.option << " " << c.setScanUse;
        EXPECT_EQ(static_cast<std::uint32_t>(scan.addedSSAs.count), c.count) << c.option << " " << c.setScanUse;
        Gex_Process::deleteAll();
        Gex_Record::deleteAll();
        Gex_Appl::deleteAll();
        // Each round builds its own PSB around newly defined records, so the PSB is dropped along
        // with them.
        Gex_Psb::deleteAll();
    }
}

// A D code that stays adds 2 bytes to the SSA, 9 to 11. The application keeps the largest sum of
// one process, 9 + 11 = 20, and not the total over the three processes, which would be 38.
TEST_F(HdbAnalysis, SsaLengthsAndTheLargestSsaAreaOfTheApplication) {
    auto records = define({{"CUSTSEG", {{"CUSTNO", 5, 6}}, RecHDBSEG}, {"ORDSEG", {{"ORDNO", 5, 6}}, RecHDBSEG}});
    // Two SSAs: the D code stays on the second (a path call), 9 + 11.
    Gex_Process& path = process("GETPATH", OptINQUIRY, records[1], {{"CUSTSEG", ""}, {"ORDSEG", "D"}});
    // One SSA: its D code is removed, so it is as long as a plain one.
    Gex_Process& single = process("GETCUST", OptINQUIRY, records[0], {{"CUSTSEG", "D"}});
    Gex_Process& plain = process("GETORD", OptINQUIRY, records[1], {{"ORDSEG", ""}});
    Gex_Appl& a = appl();
    analyzeHdb(a);
    EXPECT_EQ(ssaAt(path, 1).length, 9u);
    EXPECT_EQ(ssaAt(path, 2).length, 11u);
    EXPECT_EQ(ssaAt(single, 1).length, 9u);
    EXPECT_EQ(ssaAt(plain, 1).length, 9u);
    EXPECT_EQ(a.maxSSALength, 20u);  // the later, shorter processes do not lower it
}

// The value counts with the length of the segment's key item, so the sum depends on which levels
// the scan covers: 63 + 18 = 81 from ITEMSEG, 42 + 14 = 56 from ORDSEG. The 9 bytes of the
// process's own SSA are not added to it.
TEST_F(HdbAnalysis, TheSetScanAreaIs21BytesPlusTheValuePerQualification) {
    RecordSpec cust{"CUSTSEG", {{"CUSTNO", 5, 8}}, RecHDBSEG};
    cust.keyItem = "CUSTNO";
    RecordSpec order{"ORDSEG", {{"ORDNO", 5, 6}}, RecHDBSEG};
    order.keyItem = "ORDNO";
    RecordSpec item{"ITEMSEG", {{"ITEMNO", 5, 4}}, RecHDBSEG};
    item.keyItem = "ITEMNO";
    auto records = define({cust, order, item});
    Gex_Psb* made = psb({{2, "CUSTDB", "CUSTSEG", "0"}, {0, "", "ORDSEG", "CUSTSEG"}, {0, "", "ITEMSEG", "ORDSEG"}});
    struct Case {
        const char* object;
        Gex_Record* record;
        std::uint32_t count;
        std::uint32_t area;
    };
    // Three levels: 3 * 21 + 4 + 6 + 8; two levels: 2 * 21 + 6 + 8.
    for (const Case& c : {Case{"ITEMSEG", records[2], 3, 81}, Case{"ORDSEG", records[1], 2, 56}}) {
        Gex_Appl& a = appl();
        // The items are analyzed before analyzeHdb(), as this test checks the resolved values and
        // their lengths. The qualification test above checks names and texts alone and does
        // without this step.
        for (Gex_Record* record : records) record->analyzeItems(a);
        Gex_Process& scan = process("SCANSEG", OptSCAN, c.record, {{c.object, ""}});  // its own SSA: 9
        scan.procObjectName = c.object;
        scan.pcb = made->pcbAt(1);
        c.record->usedInSetScan = true;
        analyzeHdb(a);
        EXPECT_EQ(scan.numberOfSetScanSSAs, c.count) << c.object;
        for (int position = 1; position <= static_cast<int>(c.count); ++position)
            EXPECT_NE(addedAt(scan, position).value, nullptr) << c.object << " " << position;
        EXPECT_EQ(a.maxSSALength, c.area) << c.object;
        // Records and PSB were made before the loop and stay for the second round. The application
        // has to be new: its maximum is 81 after the first round and would hide the smaller 56.
        Gex_Process::deleteAll();
        Gex_Appl::deleteAll();
    }
}

// CUSTSEG has no key item, so its value comes from the index key 1234567. It counts 7 characters,
// not the 8 bytes of CUSTNO: 42 + 6 + 7 = 55, where the item's length would give 56.
TEST_F(HdbAnalysis, ASetScanKeyThatIsANumberCountsItsCharacters) {
    RecordSpec cust{"CUSTSEG", {{"CUSTNO", 5, 8}}, RecHDBSEG};
    RecordSpec order{"ORDSEG", {{"ORDNO", 5, 6}}, RecHDBSEG};
    order.keyItem = "ORDNO";
    auto records = define({cust, order});
    // The root segment is qualified by the number its index key gives.
    Gex_Psb* made = psb({{2, "CUSTDB", "CUSTSEG", "0", "1234567"}, {0, "", "ORDSEG", "CUSTSEG"}});
    Gex_Appl& a = appl();
    for (Gex_Record* record : records) record->analyzeItems(a);
    Gex_Process& scan = process("SCANSEG", OptSCAN, records[1], {{"ORDSEG", ""}});
    scan.procObjectName = "ORDSEG";
    scan.pcb = made->pcbAt(1);
    records[1]->usedInSetScan = true;
    analyzeHdb(a);
    ASSERT_EQ(scan.numberOfSetScanSSAs, 2u);
    EXPECT_EQ(addedAt(scan, 2).valueText, "1234567");
    EXPECT_EQ(a.maxSSALength, 2 * 21 + 6 + 7u);
}

// Counting starts at the segment with the D code. An update adds that segment and the last one,
// 10000 + 40000; an add takes everything from there on, 10000 + 20000 + 40000 = 70000. That sum no
// longer fits 16 bits, so the area needs a wider type than the item lengths.
TEST_F(HdbAnalysis, PathIoAreaCountsThePathSegmentTheLastAndUnderAddAllAfterThePath) {
    struct Case {
        Enum_System system;
        Enum_ProcOption option;
        std::vector<SsaSpec> ssas;
        std::uint32_t area;
    };
    const std::vector<SsaSpec> firstPath{{"CUSTSEG", "D"}, {"ORDSEG", ""}, {"ITEMSEG", ""}};
    // CUSTSEG lies before the path segment and is left out, and nothing lies between ORDSEG and
    // the last segment. Update and add therefore agree on 20000 + 40000 = 60000.
    const std::vector<SsaSpec> middlePath{{"CUSTSEG", ""}, {"ORDSEG", "D"}, {"ITEMSEG", ""}};
    const std::vector<SsaSpec> noPath{{"CUSTSEG", ""}, {"ORDSEG", ""}, {"ITEMSEG", ""}};
    // Segment sizes 10000, 20000 and 40000; the area starts at 32767 and is only raised.
    const Case cases[] = {
        {SysHXATXMR, OptUPDATE, firstPath, 50000},   // the path segment and the last
        {SysHXATXMR, OptADD, firstPath, 70000},      // all three
        {SysHXBTXMR, OptUPDATE, firstPath, 50000},
        {SysHXATXMR, OptUPDATE, middlePath, 60000},
        {SysHXATXMR, OptADD, middlePath, 60000},
        {SysHXATXMR, OptUPDATE, noPath, 32767},      // no path call
        {SysHXABATCH, OptADD, firstPath, 32767},     // not counted on this target
    };
    for (const Case& c : cases) {
        target(c.system);
        auto records = define({{"CUSTSEG", {{"CUSTNO", 5, 10000}}, RecHDBSEG},
                               {"ORDSEG", {{"ORDNO", 5, 20000}}, RecHDBSEG},
                               {"ITEMSEG", {{"ITEMNO", 5, 40000}}, RecHDBSEG}});
        Gex_Appl& a = appl();
        // Done before analyzeHdb(), which needs the sizes of the segment records for its sums.
        for (Gex_Record* record : records) record->analyzeItems(a);
        process("PATHCALL", c.option, records[2], c.ssas);
        analyzeHdb(a);
        EXPECT_EQ(a.maxDbIoArea, c.area) << c.system << " " << c.option << " " << c.ssas[0].commandCodes;
        Gex_Process::deleteAll();
        Gex_Record::deleteAll();
        Gex_Appl::deleteAll();
    }
}
