// The analysis of processes and main processes: the object (a map of the group before a record),
// the PSB and PCB of database calls, the segment records up to the root, the record use, the
// error routine and the application flags the pass sets.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/application.h"
#include "model/application_analysis.h"
#include "model/processes.h"
#include "model/psb.h"
#include "model/records.h"
#include "model/statement_group.h"
#include "services/condition.h"
#include "tests/model/map_fixture.h"
#include "tests/support/laid_out_record.h"
#include "workbench/reader/application_member_layout.h"
#include "workbench/reader/process_member_layout.h"
#include "workbench/reader/psb_member_layout.h"
#include "workbench/reader/record_member_layout.h"
#include "workbench/reader/statement_group_member_layout.h"

namespace {
// A PCB entry may name its first segment itself: {2, "CUSTDB", "CUSTSEG", ""} opens the PCB and
// gives it CUSTSEG, and {0, "", "ORDSEG", "CUSTSEG"} then adds a segment below it. The parent is a
// segment name, not a position.
struct SegmentEntry {
    std::uint8_t pcbType;
    std::string dbName;
    std::string segment;
    std::string parent;
};

// The tests keep one order: lay out the members in the image, call start(), build the objects from
// the returned addresses, set by hand what the members leave open, and then analyse. The objects
// register themselves in class-wide lists, which is how the analysis finds a record or process
// that no test passes to it.
class ProcessAnalysis : public MapRun {
protected:
    // A process member with its option, object name and error-routine name.
    std::uint32_t processMember(const std::string& name, Enum_ProcOption option, const std::string& object,
                                const std::string& errorRoutine = "") {
        LaidOutMember member(builder().image, processMemberLayout(), 8);
        member.body.set("procOption", option).set("procObjectName", object).set("errorRoutineName", errorRoutine);
        return head(member, name);
    }
    std::uint32_t recordMember(const std::string& name) {
        return head(LaidOutMember(builder().image, recordMemberLayout(), 4), name);
    }
    std::uint32_t groupMember(const std::string& name) {
        LaidOutMember member(builder().image, statementGroupMemberLayout());
        member.body.set("description", "Handles errors");
        return head(member, name);
    }
    // Two records are laid out: the definition holds the name, with one byte more than its length
    // at the end, and the descriptor points to it. The descriptor's address is returned because
    // Gex_MainProc is built from that and reaches the name through it.
    std::uint32_t mainProcessDescriptor(const std::string& name) {
        ImageBuilder& image = builder().image;
        LaidOutRecord definition(image, mainProcessLayout(), static_cast<std::uint32_t>(name.size()) + 1);
        definition.set("name", name);
        return LaidOutRecord(image, mainProcessDescriptorLayout()).set("definition", definition.address()).address();
    }
    // A PSB member whose body chains the entries (an entry with a PCB type other than 0 starts
    // a PCB, an entry of type 0 is a segment of the current PCB).
    std::uint32_t psbMember(const std::vector<SegmentEntry>& entries) {
        // The order of the vector is the order of the chain, and it matters: an entry of type 0
        // belongs to the PCB opened before it.
        LaidOutList list(builder().image, psbEntryLayout());
        for (const SegmentEntry& e : entries)
            list.add().set("pcbType", e.pcbType).set("dbName", e.dbName).set("segment", e.segment).set("parent", e.parent);
        LaidOutMember psb(builder().image, psbMemberLayout());
        psb.body.set("entries", list.first());
        // The fixed name does no harm, as the tests hand the PSB to the application by pointer and
        // do not look it up.
        return psb.head.set("name", "PAYPSB").address();
    }

    // The PSB made from the entries, its PCBs numbered 1, 2, 3 ... as the application's word
    // analysis does before the processes are analysed.
    Gex_Psb* makePsb(std::uint32_t member) {
        // Call this after start(), since the constructor reads the chain from the image. Positions
        // run from 1 up to and including numberOfPCBs(), so three PCBs get the numbers 1, 2 and 3.
        auto* psb = new Gex_Psb(member);
        for (std::uint32_t position = 1; position <= psb->numberOfPCBs(); ++position)
            psb->pcbAt(position)->pcbNumber = position;
        return psb;
    }
    // The type is set by hand because recordMember lays out no type. Some callers drop the result:
    // the record stays in the class list and the analysis finds it there by name.
    Gex_Record* makeRecord(std::uint32_t member, Enum_RecordType type) {
        auto* record = new Gex_Record(member);
        record->recordType = type;
        return record;
    }
    // Each call makes another application, so a test that checks flags afterwards must keep the
    // reference from a single call.
    static Gex_Appl& appl() { return *new Gex_Appl(AString("PAYROLL")); }  // deleted with the class list

private:
    // Puts the name and a fixed date and time into the head and returns the head's address, which
    // is what the constructors of processes, records and statement groups take as their
    // definition.
    static std::uint32_t head(LaidOutMember member, const std::string& name) {
        return member.head.set("name", name).set("date", "2024-02-29").set("time", "08.15.00").address();
    }
};
}  // namespace

// Both processes have the same option and the same object name, CUST, and a map and a record of
// that name both exist. The application's map group is the one thing that differs between the two
// analyses.
TEST_F(ProcessAnalysis, AMapOfTheGroupIsPreferredToARecordOfTheSameName) {
    MapSpec wanted;
    wanted.name = "CUST";
    wanted.group = "GRP";
    std::uint32_t mapDefinition = map(wanted);
    std::uint32_t groupDefinition = mapGroup("GRP", {});
    std::uint32_t recordDefinition = recordMember("CUST");
    std::uint32_t inGroup = processMember("SHOWCUST", OptINQUIRY, "CUST");
    std::uint32_t noGroup = processMember("GETCUST", OptINQUIRY, "CUST");
    start();
    auto* group = new Gex_MapGroup(groupDefinition);
    auto* custMap = new Gex_Map(mapDefinition);
    // The group was laid out without maps, so the map is put into it here. The analysis is
    // expected to find the map through the application's group.
    group->maps.addAsLast(new ObjectNode<Gex_Map>(custMap));
    Gex_Record* record = makeRecord(recordDefinition, RecWORKSTOR);
    auto* show = new Gex_Process(inGroup);
    auto* get = new Gex_Process(noGroup);

    Gex_Appl& withGroup = appl();
    withGroup.mapGroup = group;
    analyzeProcess(*show, withGroup);
    EXPECT_EQ(show->map, custMap);
    EXPECT_EQ(show->object, custMap);
    EXPECT_EQ(show->record, nullptr);
    // These two checks must stay before the second analysis, because that one marks this same
    // record as a process object and as input.
    EXPECT_FALSE(record->isProcessObject);
    EXPECT_FALSE(record->usedForInput);
    EXPECT_TRUE(withGroup.hasTerminalMapIO);

    Gex_Appl& withoutGroup = appl();
    // This application has no map group, so CUST can no longer mean the map, although the map
    // still exists in its class list.
    analyzeProcess(*get, withoutGroup);
    EXPECT_EQ(get->map, nullptr);
    EXPECT_EQ(get->record, record);
    // The object is whichever of the two was found, seen as a symbol; the more specific pointer of
    // the other kind stays null.
    EXPECT_EQ(get->object, record);
    EXPECT_TRUE(record->isProcessObject);
    EXPECT_TRUE(record->usedForInput);
    EXPECT_FALSE(record->usedForUpdate);
    EXPECT_FALSE(withoutGroup.hasTerminalMapIO);
}

// A print map takes precedence over the option: CONVERSE on a terminal map sets the terminal and
// converse flags, while CONVERSE on a print map sets the print flag and leaves both of the others
// off.
TEST_F(ProcessAnalysis, MapObjectsSetTheApplicationsMapFlags) {
    struct Case {
        bool printMap;
        Enum_ProcOption option;
        bool terminalIO, converse, printIO;
    };
    const Case cases[] = {
        {false, OptCONVERSE, true, true, false},
        {false, OptINQUIRY, true, false, false},
        {true, OptCONVERSE, false, false, true},
    };
    for (const Case& c : cases) {
        MapSpec wanted;
        wanted.name = "PAYMAP";
        wanted.group = "GRP";
        std::uint32_t mapDefinition = map(wanted);
        std::uint32_t groupDefinition = mapGroup("GRP", {});
        std::uint32_t processDefinition = processMember("SHOWPAY", c.option, "PAYMAP");
        start();
        auto* group = new Gex_MapGroup(groupDefinition);
        auto* payMap = new Gex_Map(mapDefinition);
        // Set before the analysis, which chooses between terminal and print flags by it.
        payMap->isPrintMap = c.printMap;
        group->maps.addAsLast(new ObjectNode<Gex_Map>(payMap));
        auto* process = new Gex_Process(processDefinition);
        Gex_Appl& a = appl();
        a.mapGroup = group;
        analyzeProcess(*process, a);
        EXPECT_EQ(process->map, payMap) << c.option;
        EXPECT_EQ(a.hasTerminalMapIO, c.terminalIO) << c.option;
        EXPECT_EQ(a.hasConverse, c.converse) << c.option;
        // A converse is recorded twice, on the application and on the map itself, so both are held
        // to the same expected value.
        EXPECT_EQ(payMap->isConversed, c.converse) << c.option;
        EXPECT_EQ(a.hasPrintMapIO, c.printIO) << c.option;
        // In these cases the fold service is needed exactly when a print map is used, so the case
        // table has no column of its own for it.
        EXPECT_EQ(a.callsFoldService, c.printIO) << c.option;
        // The class lists outlive one round of the loop and the names repeat. Without this cleanup
        // the next case would find a second PAYMAP and SHOWPAY left over from this one.
        Gex_Appl::deleteAll();
        Gex_Process::deleteAll();
        Gex_MapGroup::deleteAll();
        Gex_Map::deleteAll();
    }
}

// The PSB has three PCBs: 1 is CUSTDB, 2 is ORDDB and 3 is ITEMDB. A database name made of digits
// is taken as a PCB number, other text as the name of the database.
TEST_F(ProcessAnalysis, ThePcbIsFoundByItsNumberOrByItsDatabaseName) {
    struct Case {
        const char* dbName;
        bool hdbCall;
        int pcbPosition;  // 0: no PCB
        // A number that finds a PCB is replaced by that PCB's database name, so "2" becomes
        // "ORDDB". A number or name that finds none is left as it was.
        const char* dbNameAfter;
    };
    // "02" reads as the number 2 and gives ORDDB like "2" does. "7" is beyond the three PCBs and
    // finds nothing. The second "2" has no database call, so it is not resolved at all.
    const Case cases[] = {
        {"2", true, 2, "ORDDB"},   {"7", true, 0, "7"},       {"ITEMDB", true, 3, "ITEMDB"},
        {"NODB", true, 0, "NODB"}, {"2", false, 0, "2"},      {"02", true, 2, "ORDDB"},
    };
    for (const Case& c : cases) {
        std::uint32_t psbDefinition =
            psbMember({{2, "CUSTDB", "", ""}, {2, "ORDDB", "", ""}, {2, "ITEMDB", "", ""}});
        std::uint32_t recordDefinition = recordMember("ORDSEG");
        std::uint32_t processDefinition = processMember("GETORD", OptINQUIRY, "ORDSEG");
        start();
        Gex_Psb* psb = makePsb(psbDefinition);
        makeRecord(recordDefinition, RecHDBSEG);
        auto* process = new Gex_Process(processDefinition);
        // The process member was laid out without a database reference, so the name and the call
        // flag that would come from one are given here.
        process->dbName = c.dbName;
        process->hasHDBCall = c.hdbCall;
        Gex_Appl& a = appl();
        a.psb = psb;
        analyzeProcess(*process, a);
        // The PSB depends on the call alone: with "7" or "NODB" the process still gets the PSB
        // although no PCB was found in it.
        EXPECT_EQ(process->psb, c.hdbCall ? psb : nullptr) << c.dbName;
        // Position 0 is caught before pcbAt, whose positions begin at 1.
        EXPECT_EQ(process->pcb, c.pcbPosition ? psb->pcbAt(c.pcbPosition) : nullptr) << c.dbName;
        EXPECT_EQ(process->dbName, c.dbNameAfter) << c.dbName;
        EXPECT_EQ(a.hasHDBCallProcess, c.hdbCall) << c.dbName;
        Gex_Appl::deleteAll();
        Gex_Process::deleteAll();
        Gex_Record::deleteAll();
        Gex_Psb::deleteAll();
    }
}

TEST_F(ProcessAnalysis, EverySegmentRecordUpToTheRootBecomesAProcessObject) {
    // The tree is CUSTSEG at the root, with ORDSEG and NOTESEG below it and ITEMSEG below ORDSEG.
    // Starting at ITEMSEG, the way up is ORDSEG, then CUSTSEG, whose empty parent ends it.
    std::uint32_t psbDefinition = psbMember({{2, "CUSTDB", "CUSTSEG", ""},
                                             {0, "", "ORDSEG", "CUSTSEG"},
                                             {0, "", "ITEMSEG", "ORDSEG"},
                                             {0, "", "NOTESEG", "CUSTSEG"}});
    std::vector<std::uint32_t> recordDefinitions;
    // The records are later made in this same order, so index 0 is CUSTSEG, 1 is ORDSEG, 2 is
    // ITEMSEG and 3 is NOTESEG in the checks below.
    for (const char* name : {"CUSTSEG", "ORDSEG", "ITEMSEG", "NOTESEG"}) recordDefinitions.push_back(recordMember(name));
    std::uint32_t processDefinition = processMember("ADDITEM", OptADD, "ITEMSEG");
    start();
    Gex_Psb* psb = makePsb(psbDefinition);
    std::vector<Gex_Record*> records;
    for (std::uint32_t definition : recordDefinitions) records.push_back(makeRecord(definition, RecHDBSEG));
    auto* process = new Gex_Process(processDefinition);
    process->hasHDBCall = true;
    process->dbName = "CUSTDB";
    Gex_Appl& a = appl();
    a.psb = psb;
    analyzeProcess(*process, a);

    // The parents are looked up in this PCB, so the checks that follow mean nothing if it was not
    // found, and the test stops here.
    ASSERT_EQ(process->pcb, psb->pcbAt(1));
    EXPECT_TRUE(records[0]->isProcessObject);
    EXPECT_TRUE(records[1]->isProcessObject);
    EXPECT_TRUE(records[2]->isProcessObject);
    // NOTESEG is in the same PCB but beside the path, not on it, which shows that the parents are
    // followed and not simply the whole PCB marked.
    EXPECT_FALSE(records[3]->isProcessObject);
    EXPECT_TRUE(records[2]->usedForUpdate);
    EXPECT_FALSE(records[2]->usedForInput);
    EXPECT_FALSE(records[0]->usedForUpdate);  // the parents are process objects only
}

TEST_F(ProcessAnalysis, AParentWithoutARecordLetsTheLookGoOnWithTheFollowingSegments) {
    // ITEMSEG appears twice: the first names a parent no record has, the second ORDSEG.
    std::uint32_t psbDefinition = psbMember({{2, "CUSTDB", "ORDSEG", "0"},
                                             {0, "", "ITEMSEG", "GHOSTSEG"},
                                             {0, "", "ITEMSEG", "ORDSEG"}});
    std::uint32_t order = recordMember("ORDSEG");
    std::uint32_t item = recordMember("ITEMSEG");
    std::uint32_t processDefinition = processMember("GETITEM", OptSCAN, "ITEMSEG");
    start();
    Gex_Psb* psb = makePsb(psbDefinition);
    Gex_Record* orderRecord = makeRecord(order, RecHDBSEG);
    Gex_Record* itemRecord = makeRecord(item, RecHDBSEG);
    auto* process = new Gex_Process(processDefinition);
    process->hasHDBCall = true;
    // The PCB is given by number here, so the parents are followed in a PCB that was found that
    // way, and the name is replaced by CUSTDB.
    process->dbName = "1";
    Gex_Appl& a = appl();
    a.psb = psb;
    analyzeProcess(*process, a);

    EXPECT_EQ(process->dbName, "CUSTDB");
    EXPECT_TRUE(itemRecord->isProcessObject);
    // This is the check that tells the two behaviours apart; the object's own record would be
    // marked in either case.
    EXPECT_TRUE(orderRecord->isProcessObject);
    EXPECT_TRUE(itemRecord->usedForInput);
}

TEST_F(ProcessAnalysis, AnObjectSegmentNotInThePcbMarksNoParentButStillTheRecordUse) {
    std::uint32_t psbDefinition = psbMember({{2, "CUSTDB", "CUSTSEG", ""}});
    std::uint32_t cust = recordMember("CUSTSEG");
    std::uint32_t order = recordMember("ORDSEG");
    std::uint32_t processDefinition = processMember("DELORD", OptDELETE, "ORDSEG");
    start();
    Gex_Psb* psb = makePsb(psbDefinition);
    Gex_Record* custRecord = makeRecord(cust, RecHDBSEG);
    Gex_Record* orderRecord = makeRecord(order, RecHDBSEG);
    auto* process = new Gex_Process(processDefinition);
    process->hasHDBCall = true;
    process->dbName = "CUSTDB";
    Gex_Appl& a = appl();
    a.psb = psb;
    analyzeProcess(*process, a);

    // The object's record is marked because the process names it, whether or not the PCB has a
    // segment for it. Its use follows from the option DELETE in the same way.
    EXPECT_TRUE(orderRecord->isProcessObject);
    // Being the root of the PCB is not enough: with no ORDSEG entry to start from, there is no
    // path that leads to CUSTSEG.
    EXPECT_FALSE(custRecord->isProcessObject);
    EXPECT_TRUE(orderRecord->usedForUpdate);
    EXPECT_FALSE(orderRecord->usedForInput);
}

// A walk that followed parent names without noticing a repeat would run forever on each of these
// PSBs, so simply returning from analyzeProcess is part of what is tested.
TEST_F(ProcessAnalysis, ACyclicParentChainEnds) {
    struct Case {
        const char* description;
        std::vector<SegmentEntry> entries;
    };
    // The object is ASEG throughout. The first case goes ASEG, BSEG and back to ASEG. In the
    // second BSEG is a child and is not reached. The third goes ASEG, BSEG, CSEG, BSEG and does
    // not return to ASEG, so comparing with the starting segment alone would not stop it.
    const Case cases[] = {
        {"two segments naming each other", {{2, "CUSTDB", "ASEG", "BSEG"}, {0, "", "BSEG", "ASEG"}}},
        {"a segment its own parent", {{2, "CUSTDB", "ASEG", "ASEG"}, {0, "", "BSEG", "ASEG"}}},
        {"a cycle above the object", {{2, "CUSTDB", "ASEG", "BSEG"}, {0, "", "BSEG", "CSEG"}, {0, "", "CSEG", "BSEG"}}},
    };
    for (const Case& c : cases) {
        std::uint32_t psbDefinition = psbMember(c.entries);
        std::vector<std::uint32_t> recordDefinitions;
        // CSEG gets a record in all three cases, though just the last PSB names it, so that the
        // others can check that it stays unmarked.
        for (const char* name : {"ASEG", "BSEG", "CSEG"}) recordDefinitions.push_back(recordMember(name));
        std::uint32_t processDefinition = processMember("UPDA", OptUPDATE, "ASEG");
        start();
        Gex_Psb* psb = makePsb(psbDefinition);
        std::vector<Gex_Record*> records;
        for (std::uint32_t definition : recordDefinitions) records.push_back(makeRecord(definition, RecHDBSEG));
        auto* process = new Gex_Process(processDefinition);
        process->hasHDBCall = true;
        process->dbName = "CUSTDB";
        Gex_Appl& a = appl();
        a.psb = psb;
        analyzeProcess(*process, a);

        // The expected values are read from the shape of the case: the last one alone has three
        // entries, and the second alone has a first entry that is its own parent. A new case has
        // to fit these two tests or they must change with it.
        const bool cycleAbove = c.entries.size() == 3;
        const bool selfParent = c.entries[0].parent == "ASEG";
        EXPECT_TRUE(records[0]->isProcessObject) << c.description;
        EXPECT_EQ(records[1]->isProcessObject, !selfParent) << c.description;
        EXPECT_EQ(records[2]->isProcessObject, cycleAbove) << c.description;
        EXPECT_TRUE(records[0]->usedForInput && records[0]->usedForUpdate) << c.description;
        Gex_Appl::deleteAll();
        Gex_Process::deleteAll();
        Gex_Record::deleteAll();
        Gex_Psb::deleteAll();
    }
}

// The record is working storage and the application has no PSB or map group, so the option alone
// decides the use. UPDATE both reads and writes. CONVERSE does neither, yet the record still
// becomes a process object.
TEST_F(ProcessAnalysis, RecordUseFollowsTheOption) {
    struct Case {
        Enum_ProcOption option;
        bool input, update;
    };
    const Case cases[] = {{OptADD, false, true},    {OptDELETE, false, true}, {OptINQUIRY, true, false},
                          {OptREPLACE, false, true}, {OptSCAN, true, false},   {OptSCANBACK, true, false},
                          {OptUPDATE, true, true},   {OptCONVERSE, false, false}};
    for (const Case& c : cases) {
        std::uint32_t recordDefinition = recordMember("WORKREC");
        std::uint32_t processDefinition = processMember("USEWORK", c.option, "WORKREC");
        start();
        Gex_Record* record = makeRecord(recordDefinition, RecWORKSTOR);
        auto* process = new Gex_Process(processDefinition);
        // The application is not kept, since all the results checked here are on the record.
        analyzeProcess(*process, appl());
        EXPECT_TRUE(record->isProcessObject) << c.option;
        EXPECT_EQ(record->usedForInput, c.input) << c.option;
        EXPECT_EQ(record->usedForUpdate, c.update) << c.option;
        Gex_Appl::deleteAll();
        Gex_Process::deleteAll();
        Gex_Record::deleteAll();
    }
}

// No map group and no record exist, so the name finds nothing. The analysis accepts this quietly
// and leaves the three pointers null, unlike a main process without its process, which is a severe
// error.
TEST_F(ProcessAnalysis, AnObjectNameThatNamesNothingLeavesNoObject) {
    std::uint32_t processDefinition = processMember("GETNONE", OptINQUIRY, "NOWHERE");
    start();
    auto* process = new Gex_Process(processDefinition);
    Gex_Appl& a = appl();
    analyzeProcess(*process, a);
    EXPECT_EQ(process->object, nullptr);
    EXPECT_EQ(process->record, nullptr);
    EXPECT_EQ(process->map, nullptr);
}

TEST_F(ProcessAnalysis, TheUpdateProcessIsFoundByName) {
    std::uint32_t scan = processMember("SCANCUST", OptSCAN, "");
    std::uint32_t update = processMember("UPDCUST", OptUPDATE, "");
    start();
    auto* scanning = new Gex_Process(scan);
    // The update process is made after the one that refers to it and is not analysed itself. It
    // just has to be in the class list when the scanning process is analysed.
    auto* updating = new Gex_Process(update);
    // The member was laid out without SQL options, which would otherwise supply this name.
    scanning->updateProcessName = "UPDCUST";
    analyzeProcess(*scanning, appl());
    EXPECT_EQ(scanning->updateProcess, updating);
}

TEST_F(ProcessAnalysis, AMainProcessIsLinkedToItsProcess) {
    std::uint32_t processDefinition = processMember("MAIN1", OptEXECUTE, "");
    std::uint32_t descriptor = mainProcessDescriptor("MAIN1");
    start();
    auto* process = new Gex_Process(processDefinition);
    auto* mainProcess = new Gex_MainProc(descriptor);
    // The link goes both ways: the main process gets a pointer to the process of the same name,
    // and that process is flagged as a main process.
    linkMainProcess(*mainProcess);
    EXPECT_EQ(mainProcess->process, process);
    EXPECT_TRUE(process->isMainProcess);
}

TEST_F(ProcessAnalysis, AMainProcessWithoutAProcessIsAnInternalError) {
    std::uint32_t descriptor = mainProcessDescriptor("LOST");
    start();
    auto* mainProcess = new Gex_MainProc(descriptor);
    EXPECT_THROW(linkMainProcess(*mainProcess), CndSevereError);
    // The pointer is still null after the exception, so a failed link leaves nothing half set.
    EXPECT_EQ(mainProcess->process, nullptr);
}

TEST_F(ProcessAnalysis, ErrorRoutinesPreferMainProcessesThenProcessesThenStatementGroups) {
    struct Case {
        const char* routine;
        bool goToFlow;
        const char* expected;  // the error routine's name; empty: none
        bool usesFlo, usesRouter;
    };
    // ERRMAIN sets both flags, but not under GO TO flow, where the routine found is still the
    // same. ERRPROC and ERRGRP set neither. QYZFLO matches no object here, so there is no routine,
    // yet the name itself turns on usesQYZFLO.
    const Case cases[] = {
        {"ERRMAIN", false, "ERRMAIN", true, true},   // main process, process and group of that name
        {"ERRMAIN", true, "ERRMAIN", false, false},  // the same under GO TO flow
        {"ERRPROC", false, "ERRPROC", false, false}, // process and group of that name
        {"ERRGRP", false, "ERRGRP", false, false},
        {"NOSUCH", false, "", false, false},
        {"QYZFLO", false, "", true, false},
    };
    for (const Case& c : cases) {
        std::uint32_t mainDefinition = processMember("ERRMAIN", OptEXECUTE, "");
        std::uint32_t procDefinition = processMember("ERRPROC", OptEXECUTE, "");
        std::uint32_t failing = processMember("GETCUST", OptINQUIRY, "", c.routine);
        std::vector<std::uint32_t> groups;
        // A group exists for each of the three names, so a lookup that tried groups first would
        // return a group for ERRMAIN and ERRPROC and fail the check.
        for (const char* name : {"ERRMAIN", "ERRPROC", "ERRGRP"}) groups.push_back(groupMember(name));
        std::uint32_t descriptor = mainProcessDescriptor("ERRMAIN");
        start();
        auto* mainTarget = new Gex_Process(mainDefinition);
        auto* procTarget = new Gex_Process(procDefinition);
        auto* process = new Gex_Process(failing);
        std::vector<Gex_StmtGrp*> made;
        for (std::uint32_t group : groups) made.push_back(new Gex_StmtGrp(group));
        Gex_Appl& a = appl();
        auto* mainProcess = new Gex_MainProc(descriptor);
        // The main process has to belong to the application and be linked before the analysis. The
        // routine expected for ERRMAIN is then the linked process, not the Gex_MainProc object.
        a.addMainProcess(*mainProcess);
        linkMainProcess(*mainProcess);
        a.goToFlow = c.goToFlow;
        analyzeProcess(*process, a);

        // Made a std::string so that the comparisons below look at the characters and not at the
        // addresses of two literals.
        const std::string expected = c.expected;
        // The branches yield different classes, so each is cast to the common base Gex_Symbol to
        // give the conditional one type; nullptr is left for the cases without a routine.
        Gex_Symbol* want = expected == "ERRMAIN" ? static_cast<Gex_Symbol*>(mainTarget)
                           : expected == "ERRPROC" ? static_cast<Gex_Symbol*>(procTarget)
                           : expected == "ERRGRP"  ? static_cast<Gex_Symbol*>(made[2])
                                                   : nullptr;
        EXPECT_EQ(process->errorRoutine, want) << c.routine << " " << c.goToFlow;
        EXPECT_EQ(a.usesQYZFLO, c.usesFlo) << c.routine << " " << c.goToFlow;
        EXPECT_EQ(a.usesQYZROUTER, c.usesRouter) << c.routine << " " << c.goToFlow;
        Gex_Appl::deleteAll();
        Gex_MainProc::deleteAll();
        Gex_Process::deleteAll();
        Gex_StmtGrp::deleteAll();
    }
}
