// Applications from their member-definition records: the names, kind, keys, execution mode and
// flow, the call parameters, main processes, additional records and tables with their
// keep-after-use options, the lookups, the prolog lines and the trace dump.
#include "model/application.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/processes.h"
#include "services/files.h"
#include "services/module.h"
#include "tests/support/laid_out_record.h"
#include "tests/support/message_capture.h"
#include "tests/support/run_builder.h"
#include "tests/support/run_context.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"
#include "workbench/reader/application_member_layout.h"

namespace {
// One entry of a coded list. The same number means different things by list: in callParameters 2
// is a map, while in additionalMembers 1 is a table and the other kinds used here, 2 and 7, are
// records.
struct Named {
    std::uint8_t kind;
    std::string name;
};
// The raw option byte of one table. With 0x02 the table is kept after use, with 0x00 it is not.
struct TableOption {
    std::string table;
    std::uint8_t flags;
};

// The contents of one application's member records, with defaults that form a plain main batch
// application. A test changes only the fields it is about, so changing a default here alters the
// input of nearly every test in the fixture.
struct ApplSpec {
    std::string name = "PAYROLL";
    // Stored in the head record, not in the body. Any value but zero is meant to turn goToFlow on.
    std::uint32_t flowWord = 0;
    std::string prolog;
    std::vector<TableOption> tableOptions;
    std::vector<Named> callParameters;
    std::vector<std::string> mainProcesses;
    std::vector<Named> additionalMembers;
    std::uint8_t appType = 1;
    std::uint8_t helpKey = 0;
    // Five key slots, where a zero marks an empty slot.
    std::vector<std::uint8_t> bypassKeys = {0, 0, 0, 0, 0};
    std::string workStor = "PAYWS", mapGroup = "PAYG", helpGroup = "PAYH", firstMap = "PAYMAP1", msgPrefix = "PAYM",
                psb = "PAYPSB";
    std::uint8_t execMode = 0;
    std::uint8_t flags = 0;
};

class Applications : public ::testing::Test {
protected:
    // Lays the head and body records and their lists into the image and returns the address of the
    // head, which is what the Gex_Appl constructor takes. It builds no object, so several
    // applications can be defined before the first is constructed.
    std::uint32_t define(const ApplSpec& definition) {
        ImageBuilder& image = builder_.image;
        LaidOutMember member(image, applicationMemberLayout());
        LaidOutRecord& body = member.body;
        // The prolog without an ending zero: its length alone bounds it. The field is the length
        // followed by the address.
        const std::uint32_t prolog = body.fieldAddress("prolog");
        image.putU32(prolog, static_cast<std::uint32_t>(definition.prolog.size()));
        image.putU32(prolog + 4, image.addBytes(definition.prolog.data(), static_cast<std::uint32_t>(definition.prolog.size())));
        LaidOutList options(image, tableOptionLayout());
        // Options are added in the order given, which matters because the first option for a table
        // name decides.
        for (const TableOption& option : definition.tableOptions)
            options.add().set("table", option.table).setFlagByte("keepAfterUse", option.flags);
        body.set("tableOptions", options.first());
        body.set("callParameters", namedList(callParameterLayout(), definition.callParameters));
        // Main processes: descriptor -> definition -> next descriptor.
        std::vector<LaidOutRecord> mainDefinitions;
        for (const std::string& mainName : definition.mainProcesses) {
            // The extra size makes room for the name inside the record, one byte more than its
            // characters: MAIN1 asks for 6.
            LaidOutRecord mainDefinition(image, mainProcessLayout(), static_cast<std::uint32_t>(mainName.size()) + 1);
            mainDefinition.set("name", mainName);
            const std::uint32_t descriptor =
                LaidOutRecord(image, mainProcessDescriptorLayout()).set("definition", mainDefinition.address()).address();
            // The first descriptor hangs from the body and each later one from the definition
            // before it, not from the descriptor before it. For MAIN1 and MAIN2 the body points to
            // descriptor 1, and definition 1 points to descriptor 2. Without main processes the
            // body field is not set.
            if (mainDefinitions.empty())
                body.set("mainProcesses", descriptor);
            else
                mainDefinitions.back().set("next", descriptor);
            // Pushed only after the linking above, so that back() there is still the previous
            // definition.
            mainDefinitions.push_back(mainDefinition);
        }
        body.set("additionalMembers", namedList(additionalMemberLayout(), definition.additionalMembers));
        body.set("appType", definition.appType).set("helpKey", definition.helpKey);
        body.setBytes("bypassKeys", definition.bypassKeys);
        body.set("workStorName", definition.workStor).set("mapGroupName", definition.mapGroup);
        body.set("helpGroupName", definition.helpGroup).set("firstMapName", definition.firstMap);
        body.set("msgTablePrefix", definition.msgPrefix).set("psbName", definition.psb);
        body.set("execMode", definition.execMode).setFlagByte("pfEquate", definition.flags);
        member.head.set("name", definition.name).set("date", "2024-02-29").set("time", "08.15.00");
        member.head.set("goToFlow", definition.flowWord);
        return member.head.address();
    }
    // Entries {next, kind, name...} with the name inside the entry.
    std::uint32_t namedList(const RecordLayout& layout, const std::vector<Named>& list) {
        LaidOutList entries(builder_.image, layout);
        for (const Named& named : list)
            entries.add(static_cast<std::uint32_t>(named.name.size()) + 1).set("kind", named.kind).set("name", named.name);
        return entries.first();
    }
    // Defines the records, makes the control record current and only then constructs the
    // application, because the constructed execution mode depends on the target as well as on the
    // body. The result belongs to the class list: the reference is dead after
    // Gex_Appl::deleteAll().
    Gex_Appl& make(const ApplSpec& definition, std::uint32_t target = 4) {
        std::uint32_t head = define(definition);
        std::uint32_t control = builder_.addControl(dir_.path(), "RUN");
        builder_.set(control, "targSys", target);
        run_.control(builder_, control, messages_);
        return *new Gex_Appl(head);  // deleted with the class list
    }
    // Both class lists are static and outlive the fixture, so whatever stays on them would be
    // counted and found by the next test. The main processes are on a list of their own and need
    // their own call.
    void TearDown() override {
        Gex_Appl::deleteAll();
        Gex_MainProc::deleteAll();
    }
    // Copies the values in list order. The cast is unchecked, so the list must hold StringNode
    // entries and nothing else.
    static std::vector<std::string> strings(const sequence& list) {
        std::vector<std::string> out;
        for (const seqnode* node = list.first; node; node = node->next)
            out.push_back(static_cast<const StringNode*>(node)->value.str());
        return out;
    }

    // Members are destroyed in reverse order, so run_ goes first, while the builder, the message
    // capture and the directory it worked with still exist. Keep run_ last.
    RunBuilder builder_;
    MessageCapture messages_;
    TempDir dir_;
    RunContext run_;
};
}  // namespace

TEST_F(Applications, TakesNamesKindKeysAndListsFromTheBody) {
    ApplSpec definition;
    definition.helpKey = 13;
    definition.flags = 0x01;
    // The zeros stand between real keys to show that an empty slot is passed over and does not end
    // the list: 3, 0, 15, 0, 24 must come out as 3, 15, 24.
    definition.bypassKeys = {3, 0, 15, 0, 24};
    definition.callParameters = {{1, "PARMREC"}, {2, "PARMMAP"}, {3, "PARMITEM"}};
    definition.mainProcesses = {"MAIN1", "MAIN2"};
    // The table stands between two records, so the record list must drop it and still keep EXTRA1
    // before EXTRA2.
    definition.additionalMembers = {{2, "EXTRA1"}, {1, "TAB1"}, {7, "EXTRA2"}};
    Gex_Appl& appl = make(definition);

    EXPECT_EQ(appl.name(), "PAYROLL");
    EXPECT_EQ(appl.appType(), Gex_Appl::appType_MainBatch);
    EXPECT_TRUE(appl.isAnyMain());
    EXPECT_FALSE(appl.isAnyCalled());
    EXPECT_EQ(appl.helpKey, 13);
    EXPECT_TRUE(appl.usePFEquate);
    EXPECT_FALSE(appl.goToFlow);
    EXPECT_EQ(appl.workStorName, "PAYWS");
    EXPECT_EQ(appl.mapGroupName, "PAYG");
    EXPECT_EQ(appl.helpGroupName, "PAYH");
    EXPECT_EQ(appl.firstMapName, "PAYMAP1");
    EXPECT_EQ(appl.msgTablePrefix, "PAYM");
    EXPECT_EQ(appl.psbName, "PAYPSB");
    EXPECT_EQ(appl.myMod.date, "2024-02-29");
    EXPECT_EQ(appl.myMod.time, "08.15.00");
    std::vector<int> keys;
    for (const seqnode* node = appl.bypassKeys.first; node; node = node->next)
        keys.push_back(static_cast<const BypassKeyNode*>(node)->key);
    EXPECT_EQ(keys, (std::vector<int>{3, 15, 24}));
    ASSERT_EQ(appl.callParms.count, 3);
    // Positions count from 1, so position 2 is PARMMAP.
    const auto* second = static_cast<const CallParmEntry*>(appl.callParms.elementAtPosition(2));
    EXPECT_EQ(second->kind, CallParmEntry::kMap);
    EXPECT_EQ(second->name, "PARMMAP");
    // Construction takes over only the kind and the name; no object is connected yet.
    EXPECT_EQ(second->object, nullptr);
    EXPECT_EQ(Gex_MainProc::list_pAll.count, 2);
    for (const Gex_MainProc* main : objects<Gex_MainProc>(Gex_MainProc::list_pAll)) EXPECT_EQ(main->application, &appl);
    // Main processes are numbered from 1 in the order of their descriptors.
    EXPECT_EQ(Gex_MainProc::mainProcNumber(appl, "MAIN2"), 2u);
    EXPECT_EQ(strings(appl.addlRecords), (std::vector<std::string>{"EXTRA1", "EXTRA2"}));
    EXPECT_TRUE(appl.isRecordInAddlRecords("EXTRA2"));
    EXPECT_FALSE(appl.isRecordInAddlRecords("TAB1"));
    EXPECT_FALSE(appl.isRecordInAddlRecords("extra2"));  // names compare byte for byte
    // No field of ApplSpec feeds this value, so it is what a newly built application starts with.
    EXPECT_EQ(appl.maxDbIoArea, 32767u);
    EXPECT_EQ(appl.targetNames.count, 0);
    EXPECT_EQ(Gex_Appl::class_list.count, 1);
    EXPECT_EQ(Gex_Appl::find("PAYROLL"), &appl);
    EXPECT_EQ(Gex_Appl::find("OTHER"), nullptr);
}

TEST_F(Applications, FiveZeroBypassKeysGiveNone) {
    EXPECT_EQ(make(ApplSpec{}).bypassKeys.count, 0);
}

TEST_F(Applications, AdditionalTablesAreKeptUnlessAnOptionSaysOtherwise) {
    ApplSpec definition;
    // TAB2 has two contradicting options, and the later 0x02 must not override the earlier 0x00.
    // TAB1 has none at all.
    definition.tableOptions = {{"TAB2", 0x00}, {"TAB3", 0x02}, {"TAB2", 0x02}};
    definition.additionalMembers = {{1, "TAB1"}, {1, "TAB2"}, {1, "TAB3"}};
    Gex_Appl& appl = make(definition);
    EXPECT_TRUE(appl.isTableKeepAfterUse("TAB1"));   // no option: kept
    EXPECT_FALSE(appl.isTableKeepAfterUse("TAB2"));  // the first option decides
    EXPECT_TRUE(appl.isTableKeepAfterUse("TAB3"));
    // False is also the answer for a name that is no additional table, so false alone does not
    // mean that the table is released.
    EXPECT_FALSE(appl.isTableKeepAfterUse("NOTAB"));
    EXPECT_FALSE(appl.isTableKeepAfterUse("tab1"));
    // One released table is enough, here TAB2.
    EXPECT_TRUE(appl.hasANoKeepAfterUseTable());
}

TEST_F(Applications, WithoutAdditionalTablesNoTableIsReleased) {
    Gex_Appl& appl = make(ApplSpec{});
    EXPECT_FALSE(appl.hasANoKeepAfterUseTable());
    EXPECT_FALSE(appl.isTableKeepAfterUse("TAB1"));
}

TEST_F(Applications, ExecutionModeIsSegmentedOnTargetTwo) {
    struct Case {
        std::uint32_t target;
        std::uint8_t bodyMode;
        unsigned expected;
    };
    // Target 2 gives mode 1 although the body says 0. On target 4 the mode of the body goes
    // through unchanged, as 0 and as 1.
    for (const Case& c : {Case{2, 0, 1}, Case{4, 0, 0}, Case{4, 1, 1}}) {
        ApplSpec definition;
        definition.execMode = c.bodyMode;
        EXPECT_EQ(make(definition, c.target).execMode, c.expected) << c.target;
        // Every case uses the same application name, so the list is emptied before the next one is
        // built.
        Gex_Appl::deleteAll();
    }
}

TEST_F(Applications, ANonZeroFlowWordAsksForDirectTransfers) {
    ApplSpec definition;
    definition.flowWord = 1;
    EXPECT_TRUE(make(definition).goToFlow);
}

TEST_F(Applications, PrologLinesSplitAtLineBreaks) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // A carriage return with a line feed is one break, two carriage returns are two and leave an
    // empty line between them. A break at the end starts no further line, yet an empty prolog
    // still has one empty line.
    const Case cases[] = {
        {"", {""}},
        {"A\r\nB", {"A", "B"}},
        {"A\r\n", {"A"}},
        {"A\r\rB", {"A", "", "B"}},
        {"A\nB", {"A", "B"}},
    };
    for (const Case& c : cases) {
        ApplSpec definition;
        definition.prolog = c.text;
        Gex_Appl& appl = make(definition);
        EXPECT_EQ(strings(appl.prolog.lines), c.lines);
        EXPECT_EQ(appl.prolog.kind, Prolog::kApplication);
        Gex_Appl::deleteAll();
    }
}

TEST_F(Applications, TheFirstOfTwoApplicationsOfOneNameIsFound) {
    // This record is laid out first but its object is built last, so the lookup is shown to follow
    // the order of construction and not that of the records.
    std::uint32_t secondHead = define(ApplSpec{});
    Gex_Appl& first = make(ApplSpec{});
    Gex_Appl* second = new Gex_Appl(secondHead);
    EXPECT_EQ(Gex_Appl::class_list.count, 2);
    EXPECT_EQ(Gex_Appl::find("PAYROLL"), &first);
    EXPECT_NE(second, &first);
}

TEST_F(Applications, PredicatesCombineTheirFlags) {
    // The flags set below stay set on this one object, so the order counts: each predicate is seen
    // false just before the flag that turns it on.
    Gex_Appl& appl = make(ApplSpec{});
    EXPECT_FALSE(appl.usesSQL());
    appl.callsQYZCONCT = true;
    EXPECT_TRUE(appl.usesSQL());
    EXPECT_FALSE(appl.callsAnyModulusFunction());
    appl.callsQYZG11 = true;
    EXPECT_TRUE(appl.callsAnyModulusFunction());
    EXPECT_FALSE(appl.callsAnyDateTimeService());
    appl.callsQYZTIM = true;
    EXPECT_TRUE(appl.callsAnyDateTimeService());
    EXPECT_FALSE(appl.hasXFERWithMap());
    EXPECT_FALSE(appl.hasXFERWithRecord());
    // This single flag must satisfy both the map and the record predicate.
    appl.hasXFERWithMapAndRecord = true;
    EXPECT_TRUE(appl.hasXFERWithMap());
    EXPECT_TRUE(appl.hasXFERWithRecord());
    EXPECT_FALSE(appl.readsMaps());
    EXPECT_FALSE(appl.usesConverseSeg());
    // Enough for readsMaps, but usesConverseSeg needs usesQYZSEGM as well, and hasAnyMapIO does
    // not react to either of them.
    appl.hasConverse = true;
    EXPECT_TRUE(appl.readsMaps());
    EXPECT_FALSE(appl.usesConverseSeg());
    appl.usesQYZSEGM = true;
    EXPECT_TRUE(appl.usesConverseSeg());
    EXPECT_FALSE(appl.hasAnyMapIO());
    appl.hasPrintMapIO = true;
    EXPECT_TRUE(appl.hasAnyMapIO());
}

TEST_F(Applications, TheDumpWritesItsHeadingAndValues) {
    const std::string path = dir_ / "appl.trc";
    ApplSpec definition;
    definition.appType = 3;
    std::uint32_t head = define(definition);
    std::uint32_t control = builder_.addControl(dir_.path(), "RUN");
    run_.control(builder_, control, messages_);
    // The trace has to be started before the constructor runs, since constructing the application
    // is what writes the dump read back below.
    Module("ZQNTSTAP", "T1", kOtherUnits).start(AString(path), 6);
    new Gex_Appl(head);
    const std::vector<std::string> lines = traceLines(path, "<MBAPL-A0>");
    // Matches whole lines, so a value must be exact and nothing may follow it.
    auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    EXPECT_TRUE(has("========Gex_Appl.dump()========"));
    EXPECT_TRUE(has("appType(3)"));
    EXPECT_TRUE(has("isAnyCalled(1)"));
    EXPECT_TRUE(has("psbName(PAYPSB)"));
    EXPECT_TRUE(has("myMod.date(2024-02-29)"));
    // Both texts show values the object really has, so their absence means that the dump does not
    // write these two fields this way.
    EXPECT_FALSE(has("goToFlow(0)"));
    EXPECT_FALSE(has("maxDbIoArea(32767)"));
}

TEST_F(Applications, CallTargetsAreKeptOnceInOrderOfFirstMention) {
    Gex_Appl& appl = make(ApplSpec{});
    addString(appl.targetNames, "RETTRAN");  // a name already on the list counts as mentioned
    // PGMB and PGMA come twice and are kept at their first place. pgma is a different name from
    // PGMA, because case counts.
    for (const char* name : {"PGMB", "PGMA", "PGMB", "RETTRAN", "pgma", "PGMA", "PGMC"}) appl.addTargetName(name);
    EXPECT_EQ(strings(appl.targetNames), (std::vector<std::string>{"RETTRAN", "PGMB", "PGMA", "pgma", "PGMC"}));
    // Put on the list without addTargetName, after that method has already been used. The next
    // call must still see it as present, so any shortcut for finding duplicates has to take
    // account of names added directly.
    addString(appl.targetNames, "LATE");
    appl.addTargetName("LATE");
    appl.addTargetName("PGMD");
    EXPECT_EQ(strings(appl.targetNames), (std::vector<std::string>{"RETTRAN", "PGMB", "PGMA", "pgma", "PGMC", "LATE", "PGMD"}));
}
