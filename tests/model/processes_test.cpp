// Processes and main processes from their definitions: the fields read from the body and its
// SQL options and database reference, the statement blocks, the sorted list and the process
// numbers, SQL I/O, the SQL statement name, main-process numbers and the trace dump.
#include "model/processes.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/application.h"
#include "model/records.h"
#include "model/ssa.h"
#include "services/files.h"
#include "services/module.h"
#include "sql/sql_statement.h"
#include "statements/stmt_block.h"
#include "tests/support/statement_nodes.h"
#include "tests/support/class_lists.h"
#include "tests/support/laid_out_record.h"
#include "tests/support/message_capture.h"
#include "tests/support/run_builder.h"
#include "tests/support/run_context.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"
#include "workbench/reader/application_member_layout.h"
#include "workbench/reader/process_member_layout.h"
#include "workbench/reader/record_member_layout.h"
#include "workbench/reader/ssa_nodes_layout.h"

namespace {
struct SqlOptions {
    std::uint8_t execModel;
    std::string updateProcess;
    // Bit 0x02 is the single row, 0x04 the dynamic SQL and 0x08 the hold option, so 0x0E sets all
    // three.
    std::uint8_t flags;
};

struct DbReference {
    std::string dbName;
    std::string psbName;
    // Bit 0x01 is ssaModified, 0x02 isScanUpdate and 0x04 isScanParent; 0x05 therefore sets the
    // first and the last.
    std::uint8_t flags;
};

// A continuation of 0 starts a new SSA. The value 1 makes the node a further qualification of the
// SSA before it, which is why such a node can leave its segment name empty.
struct SsaNode {
    std::uint16_t continuation;
    std::string segment;
    std::string value;
};

// The defaults describe a plain inquiry, and a test changes just the fields it is about. The
// with... switches decide whether an optional record is laid out at all, so a record whose flags
// are 0 can be told apart from an absent one.
struct ProcessSpec {
    std::string name = "GETCUST";
    std::uint8_t option = OptINQUIRY;
    std::string object = "CUSTREC";
    std::string errorRoutine = "ERRPROC";
    std::string description = "Reads a customer";
    std::string text = "MOVE A TO B;";
    std::string afterText;
    bool withClauses = false;
    bool withSqlOptions = false;
    SqlOptions sqlOptions{};
    bool withDbReference = false;
    DbReference dbReference{};
    std::vector<SsaNode> ssas;
    // The address of a statement list already laid out in the same image; 0 means there is none.
    std::uint32_t treeList = 0;
};

class Processes : public ::testing::Test {
protected:
    std::uint32_t text(const std::string& value) { return value.empty() ? 0 : builder_.image.addText(value); }
    // Lays out a process member; returns its definition record.
    std::uint32_t process(const ProcessSpec& wanted) {
        ImageBuilder& image = builder_.image;
        // The description has no fixed length, so the member is made longer by its size and one
        // byte for the terminating zero.
        LaidOutMember member(image, processMemberLayout(), static_cast<std::uint32_t>(wanted.description.size()) + 1);
        LaidOutRecord& body = member.body;
        if (!wanted.text.empty()) body.set("text", wanted.text);
        if (!wanted.afterText.empty()) body.set("afterText", wanted.afterText);
        if (wanted.withSqlOptions) {
            LaidOutRecord options(image, sqlOptionsLayout());
            options.set("sqlExecModel", wanted.sqlOptions.execModel).set("updateProcessName", wanted.sqlOptions.updateProcess);
            // The field name just picks the byte. The value covers the neighbouring flags in it
            // too, not the single-row flag alone.
            options.setFlagByte("hasSqlSingleRow", wanted.sqlOptions.flags);
            body.set("sqlOptions", options.address());
        }
        if (wanted.withClauses) body.set("sqlClauses", LaidOutRecord(image, sqlClauseLayout()).set("text", "SELECT *").address());
        if (wanted.withDbReference) {
            LaidOutRecord reference(image, dbReferenceLayout());
            reference.set("dbName", wanted.dbReference.dbName).set("psbName", wanted.dbReference.psbName);
            reference.setFlagByte("ssaModified", wanted.dbReference.flags);
            body.set("dbReference", reference.address());
        }
        LaidOutList ssas(image, ssaNodeLayout());
        for (const SsaNode& ssa : wanted.ssas) {
            // Each node is as long as its own value needs, so nodes in one list can differ in
            // size.
            LaidOutRecord node = ssas.add(static_cast<std::uint32_t>(ssa.value.size()) + 1);
            node.set("continuation", ssa.continuation).set("segmentName", ssa.segment).set("fieldName", "FIELD");
            node.set("valueText", ssa.value);
        }
        // Set even when no node was added; a process built from such an empty list has hasSSA
        // false.
        body.set("ssas", ssas.first());
        // The name is stored without a terminating zero so that it can fill the whole field, and
        // the code under test has to stop at the end of the field by itself.
        body.set("procOption", wanted.option).setUnterminated("procObjectName", wanted.object);
        body.set("errorRoutineName", wanted.errorRoutine).set("description", wanted.description);
        member.head.set("name", wanted.name).set("date", "2023-12-24").set("time", "23.59.59");
        member.head.set("statements", wanted.treeList);
        return member.head.address();
    }
    std::uint32_t named(const std::string& name) {
        ProcessSpec wanted;
        wanted.name = name;
        return process(wanted);
    }
    // Lays out a main-process descriptor with its definition; returns the descriptor.
    std::uint32_t mainProcess(const std::string& name, const std::string& flow = "PERFORM GETCUST;",
                              std::uint32_t treeList = 0) {
        ImageBuilder& image = builder_.image;
        LaidOutRecord definition(image, mainProcessLayout(), static_cast<std::uint32_t>(name.size()) + 1);
        // An empty flow leaves the text field unset instead of pointing it to an empty text.
        if (!flow.empty()) definition.set("text", flow);
        definition.set("name", name);
        LaidOutRecord descriptor(image, mainProcessDescriptorLayout());
        // The statement list hangs on the descriptor, while the name and the flow text are in the
        // definition.
        descriptor.set("definition", definition.address()).set("statements", treeList);
        return descriptor.address();
    }
    // A record member with nothing in it but its name.
    std::uint32_t record(const std::string& name) {
        return LaidOutMember(builder_.image, recordMemberLayout()).head.set("name", name).address();
    }
    void start() {
        // The tests lay out what they need before this call and build objects after it, because
        // the constructors read their definitions from the image the run is given here.
        run_.useImage(builder_);
        Condition::setup(messages_.handle());
    }
    // Gives the names in list order, so a comparison with the result checks the sorting as well as
    // the content.
    static std::vector<std::string> listedNames() {
        return namesIn<Gex_Process>(Gex_Process::list_pAll, [](const Gex_Process& object) { return object.gexName(); });
    }

    // Members are destroyed in reverse order, so the run context goes first, while the directory,
    // the messages and the image it was working with still exist.
    RunBuilder builder_;
    MessageCapture messages_;
    TempDir dir_;
    RunContext run_;
};
}  // namespace

TEST_F(Processes, AProcessIsBuiltFromItsBody) {
    ProcessSpec wanted;
    wanted.afterText = "MOVE B TO C;";
    wanted.object = "ABCDEFGHIJKLMNOPQRS";  // the whole 19-byte field, no zero byte
    wanted.treeList = StatementNodes(builder_.image).list({StatementNodes(builder_.image).emptyStatement(1)});
    std::uint32_t definition = process(wanted);
    start();
    auto* made = new Gex_Process(definition);

    EXPECT_EQ(made->gexName(), "GETCUST");
    EXPECT_EQ(made->genName(), "GETCUST");
    EXPECT_EQ(made->symbolType(), SymProcess);
    EXPECT_EQ(made->procOption, OptINQUIRY);
    EXPECT_EQ(made->procObjectName, "ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(made->errorRoutineName, "ERRPROC");
    EXPECT_EQ(made->description, "Reads a customer");
    EXPECT_EQ(made->myMod.date, "2023-12-24");
    EXPECT_EQ(made->myMod.time, "23.59.59");
    EXPECT_FALSE(made->hasHDBCall);
    EXPECT_FALSE(made->hasSSA);
    EXPECT_FALSE(made->hasSqlClause);
    EXPECT_FALSE(made->isMainProcess);
    EXPECT_EQ(made->sqlStatement.get(), nullptr);
    EXPECT_EQ(made->sqlCursor.get(), nullptr);
    EXPECT_EQ(made->sqlExecModel, 0);
    EXPECT_TRUE(made->dbName.empty());
    EXPECT_TRUE(made->updateProcessName.empty());
    EXPECT_EQ(made->ssas.count, 0);
    EXPECT_EQ(made->record, nullptr);
    EXPECT_EQ(made->object, nullptr);
    // The first process of the run gets number 1, not 0.
    EXPECT_EQ(made->processNumber, 1u);

    // A process is also a statement block. Reading through the base class checks that the
    // constructor filled that part from the same member.
    const Gex_StmtBlock& block = *made;
    EXPECT_EQ(block.blockKind, BlockProcess);
    EXPECT_EQ(block.treeList, wanted.treeList);
    // The length is that of the text alone: "MOVE A TO B;" has 12 characters, and no zero byte is
    // counted. The text after it has 12 as well.
    EXPECT_EQ(block.mlecBufferLength, 12u);
    EXPECT_NE(block.mlecBuffer, 0u);
    EXPECT_EQ(block.afterLength, 12u);
    EXPECT_NE(block.pAfterBuffer, 0u);
    EXPECT_EQ(block.gexName(), "GETCUST");
    // The block answers with the process's generated name even when it is asked through the base
    // class, so a later alias shows there too.
    made->genName_ = "QYZP-1";
    EXPECT_EQ(block.genName(), "QYZP-1");
    // Building the process entered it in the list of blocks as well as in the list of processes.
    EXPECT_EQ(Gex_StmtBlock::list_pAll.count, 1);
}

TEST_F(Processes, TheListIsSortedByNameAndProcessesAreNumberedInDefinitionOrder) {
    // The definitions are deliberately out of order and contain B twice. The name "\xC1" lies
    // above the ASCII letters, so it sorts last just if bytes are compared as unsigned; as a
    // signed char it would come before "A".
    std::uint32_t b = named("B"), a = named("A"), b2 = named("B"), high = named("\xC1"), c = named("C");
    start();
    auto* processB = new Gex_Process(b);
    auto* processA = new Gex_Process(a);
    auto* secondB = new Gex_Process(b2);
    new Gex_Process(high);
    new Gex_Process(c);

    EXPECT_EQ(listedNames(), (std::vector<std::string>{"A", "B", "B", "C", "\xC1"}));
    EXPECT_EQ(processB->processNumber, 1u);
    EXPECT_EQ(processA->processNumber, 2u);
    EXPECT_EQ(secondB->processNumber, 3u);
    // The second node is the B that was made first, so equal names keep the order in which they
    // were made, and find returns the earlier one.
    EXPECT_EQ(objectOf<Gex_Process>(Gex_Process::list_pAll.first->next), processB);
    EXPECT_EQ(Gex_Process::find("B"), processB);
    // Names are matched with regard to case.
    EXPECT_EQ(Gex_Process::find("b"), nullptr);
    // The counter holds the last number given, which is 5 after five processes.
    EXPECT_EQ(Gex_Process::current_StatementNumber, 5u);
}

TEST_F(Processes, SqlClauseDataMakesTheStatementAndReadsTheOptions) {
    ProcessSpec withBoth;
    withBoth.option = OptSQLEXEC;
    withBoth.withClauses = true;
    withBoth.withSqlOptions = true;
    withBoth.sqlOptions = {3, "UPDPROC", 0x0E};
    // The variants are copies of the full one with a single part taken away, so a difference in
    // the result can come from that part alone.
    ProcessSpec optionsOnly = withBoth;
    optionsOnly.name = "NOCLAUSE";
    optionsOnly.withClauses = false;
    ProcessSpec clausesOnly = withBoth;
    clausesOnly.name = "NOOPTIONS";
    clausesOnly.withSqlOptions = false;
    ProcessSpec singleRow = withBoth;
    singleRow.name = "SINGLE";
    singleRow.sqlOptions = {1, "", 0x02};
    std::uint32_t both = process(withBoth), noClause = process(optionsOnly), noOptions = process(clausesOnly),
                  single = process(singleRow);
    start();

    auto* sql = new Gex_Process(both);
    EXPECT_TRUE(sql->hasSqlClause);
    ASSERT_NE(sql->sqlStatement.get(), nullptr);
    // The constructor notes where the clause data is but does not build the clauses: the address
    // is set while the list is still empty.
    EXPECT_NE(sql->sqlStatement->clauseList, 0u);
    EXPECT_EQ(sql->sqlStatement->clauses.count, 0);
    EXPECT_EQ(sql->sqlExecModel, 3);
    EXPECT_EQ(sql->updateProcessName, "UPDPROC");
    EXPECT_TRUE(sql->buildDynSql);
    EXPECT_TRUE(sql->hasSqlSingleRow);
    EXPECT_TRUE(sql->hasSqlWithHold);

    // SQL options without clause data are not read.
    auto* unread = new Gex_Process(noClause);
    EXPECT_FALSE(unread->hasSqlClause);
    EXPECT_EQ(unread->sqlStatement.get(), nullptr);
    EXPECT_EQ(unread->sqlExecModel, 0);
    EXPECT_TRUE(unread->updateProcessName.empty());
    EXPECT_FALSE(unread->buildDynSql);

    auto* bare = new Gex_Process(noOptions);
    EXPECT_TRUE(bare->hasSqlClause);
    EXPECT_NE(bare->sqlStatement.get(), nullptr);
    // Clause data without options still makes a statement, and the model keeps its initial 0.
    EXPECT_EQ(bare->sqlExecModel, 0);

    auto* one = new Gex_Process(single);
    // With 0x02 alone the other two flags stay off, which shows that the bits are read separately.
    EXPECT_TRUE(one->hasSqlSingleRow);
    EXPECT_FALSE(one->buildDynSql);
    EXPECT_FALSE(one->hasSqlWithHold);
}

TEST_F(Processes, TheDatabaseReferenceSetsTheCallAndItsFlags) {
    struct Case { std::uint8_t flags; bool ssaModified, scanUpdate, scanParent; };
    // The cases set all three bits, then each one by itself. 0xF8 sets all the others, to show
    // that none of them leaks into the three flags.
    const Case cases[] = {
        {0x07, true, true, true}, {0x01, true, false, false}, {0x02, false, true, false},
        {0x04, false, false, true}, {0xF8, false, false, false},
    };
    std::vector<std::uint32_t> definitions;
    for (const Case& c : cases) {
        ProcessSpec wanted;
        wanted.withDbReference = true;
        wanted.dbReference = {"CUSTDB", "CUSTPSB", c.flags};
        definitions.push_back(process(wanted));
    }
    start();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        auto* made = new Gex_Process(definitions[i]);
        // The call flag comes from the presence of the reference, so it is on even for 0xF8, where
        // the three flags are off.
        EXPECT_TRUE(made->hasHDBCall);
        EXPECT_EQ(made->dbName, "CUSTDB");
        EXPECT_EQ(made->psbName, "CUSTPSB");
        EXPECT_EQ(made->ssaModified, cases[i].ssaModified) << i;
        EXPECT_EQ(made->isScanUpdate, cases[i].scanUpdate) << i;
        EXPECT_EQ(made->isScanParent, cases[i].scanParent) << i;
    }
}

TEST_F(Processes, SsaDataBuildsTheSsas) {
    ProcessSpec wanted;
    wanted.withDbReference = true;
    wanted.dbReference = {"1", "CUSTPSB", 0};
    // The first node starts CUSTOMER, the second continues it, and the third starts ORDER: three
    // nodes give two SSAs.
    wanted.ssas = {{0, "CUSTOMER", "CUSTNO"}, {1, "", "NAME"}, {0, "ORDER", ""}};
    std::uint32_t definition = process(wanted);
    start();
    auto* made = new Gex_Process(definition);
    EXPECT_TRUE(made->hasSSA);
    // The test stops here on a wrong count, because the next line takes the first element of the
    // list.
    ASSERT_EQ(made->ssas.count, 2);
    const Gex_Ssa& first = *objectOf<Gex_Ssa>(made->ssas.first);
    EXPECT_EQ(first.segmentName, "CUSTOMER");
    // One qualification comes from the CUSTOMER node itself and one from the continuation with
    // NAME.
    EXPECT_EQ(first.qualifications.count, 2);
}

TEST_F(Processes, SqlIoByOptionOrByAnSqlRowObject) {
    ProcessSpec sqlExec, rowObject, neither;
    sqlExec.name = "EXEC";
    sqlExec.option = OptSQLEXEC;
    rowObject.name = "ROWS";
    rowObject.option = OptSCAN;
    neither.name = "PLAIN";
    neither.option = OptADD;
    std::uint32_t a = process(sqlExec), b = process(rowObject), c = process(neither), rowRecord = record("ROWREC"),
                  fileRecord = record("FILEREC");
    start();
    auto* exec = new Gex_Process(a);
    auto* rows = new Gex_Process(b);
    auto* plain = new Gex_Process(c);
    auto* sqlRow = new Gex_Record(rowRecord);
    auto* indexed = new Gex_Record(fileRecord);
    sqlRow->recordType = RecSQLROW;
    indexed->recordType = RecINDEXED;

    EXPECT_TRUE(exec->hasSQLIO());
    // The option SQLEXEC is enough by itself; a record that is not an SQL row does not take it
    // back.
    exec->record = indexed;
    EXPECT_TRUE(exec->hasSQLIO());
    rows->record = sqlRow;
    EXPECT_TRUE(rows->hasSQLIO());
    // Asked once while the record is still null and once with an indexed record, so both the
    // missing and the wrong kind of record must give false.
    EXPECT_FALSE(plain->hasSQLIO());
    plain->record = indexed;
    EXPECT_FALSE(plain->hasSQLIO());
}

TEST_F(Processes, TheSqlStatementNameJoinsApplicationAndProcessNumber) {
    std::uint32_t first = named("P1"), second = named("P2"), third = named("P3");
    start();
    new Gex_Process(first);
    new Gex_Process(second);
    auto* p3 = new Gex_Process(third);
    auto* payroll = new Gex_Appl("PAYROLL");
    // The name is the prefix QYZST, the application name and the process number 3, without
    // separators or padding. The two processes made before it keep the number from being the
    // initial 1.
    EXPECT_EQ(p3->SqlStatementName(payroll), "QYZSTPAYROLL3");
}

TEST_F(Processes, NamingAnswersOfAProcess) {
    std::uint32_t definition = named("GETCUST");
    start();
    auto* made = new Gex_Process(definition);
    EXPECT_EQ(made->aliasPrefix(), "QYZP");
    EXPECT_EQ(made->maxNameLength(), 18u);
    // The counter is raised before it is returned, so the first answer is 1, and the static member
    // afterwards holds the last number given out.
    EXPECT_EQ(made->nextAliasNumber(), 1u);
    EXPECT_EQ(made->nextAliasNumber(), 2u);
    EXPECT_EQ(Gex_Process::prc_aliasNumber, 2u);
}

TEST_F(Processes, TheNamingPassAliasesAnExitParagraphName) {
    {
        // The braces close the stream, and so write the file out, before the run is set up with it
        // below.
        std::ofstream words(dir_ / "WORDS.WRD");
        words << "DATE\n";
    }
    const std::uint32_t exitName = named("UPDATE-X"), plain = named("GETCUST");
    std::uint32_t control = builder_.addControl(dir_.path(), "RUN");
    builder_.set(control, "reservedWordsFileName", dir_ / "WORDS.WRD");
    // Takes the place of start() here, because this test needs a control record that names the
    // reserved-word file.
    run_.control(builder_, control, messages_);
    auto* update = new Gex_Process(exitName);
    auto* get = new Gex_Process(plain);
    // Both processes must exist by now, as the pass works over the objects made so far. The listed
    // word DATE is neither of the two names, so the list gives no reason for the alias.
    Gex_AliasableObject::aliasAll();
    // The alias is built from the prefix QYZP, a hyphen and the first alias number.
    EXPECT_EQ(update->genName(), "QYZP-1");
    EXPECT_TRUE(update->wasAliased());
    EXPECT_EQ(get->genName(), "GETCUST");
}

TEST_F(Processes, MainProcessesAreBlocksNamedByTheirProcess) {
    StatementNodes nodes(builder_.image);
    std::uint32_t treeList = nodes.list({nodes.emptyStatement(1)});
    std::uint32_t descriptor = mainProcess("MAIN1", "PERFORM GETCUST;", treeList);
    std::uint32_t processDefinition = named("MAIN1");
    start();
    auto* main = new Gex_MainProc(descriptor);
    EXPECT_EQ(main->name, "MAIN1");
    // The constructor takes the name from the definition but makes no link to a process; that is a
    // separate, later step.
    EXPECT_EQ(main->process, nullptr);
    EXPECT_EQ(main->blockKind, BlockMainProcess);
    EXPECT_EQ(main->treeList, treeList);
    // "PERFORM GETCUST;" has 16 characters, again without a zero byte.
    EXPECT_EQ(main->mlecBufferLength, 16u);
    EXPECT_NE(main->mlecBuffer, 0u);
    EXPECT_EQ(main->afterLength, 0u);
    EXPECT_EQ(main->pAfterBuffer, 0u);
    EXPECT_EQ(main->gexName(), "MAIN1");

    auto* process = new Gex_Process(processDefinition);
    process->genName_ = "QYZP-7";
    // Linked by hand. From here the generated name is the process's, while the name from the
    // definition stays the main process's own.
    main->process = process;
    EXPECT_EQ(main->genName(), "QYZP-7");
    EXPECT_EQ(main->gexName(), "MAIN1");
    auto* payroll = new Gex_Appl("PAYROLL");
    // The main process exists in the run, but find searches the main processes of the given
    // application, and this one has not been added yet.
    EXPECT_EQ(Gex_MainProc::find(*payroll, "MAIN1"), nullptr);  // not the application's
    payroll->addMainProcess(*main);
    EXPECT_EQ(Gex_MainProc::find(*payroll, "MAIN1"), main);
    EXPECT_EQ(Gex_MainProc::find(*payroll, "MAIN2"), nullptr);
    // The main process and the process are each a block, so the list holds two entries for the one
    // name.
    EXPECT_EQ(Gex_StmtBlock::list_pAll.count, 2);
}

TEST_F(Processes, MainProcessNumbersCountFromOneWithinTheApplication) {
    std::vector<std::uint32_t> descriptors;
    for (const char* name : {"X1", "M1", "M2", "X2", "M3", "M2"}) descriptors.push_back(mainProcess(name));
    start();
    auto* payroll = new Gex_Appl("PAYROLL");
    auto* other = new Gex_Appl("OTHER");
    // The number for a name that is not found is one more than the count of main processes, which
    // is 1 for an empty application.
    EXPECT_EQ(Gex_MainProc::mainProcNumber(*payroll, "ANY"), 1u);  // no main process at all
    // The other application's main processes lie between the payroll's in the run-wide list.
    for (std::uint32_t descriptor : descriptors) {
        auto* main = new Gex_MainProc(descriptor);
        (main->name[1] == 'X' ? other : payroll)->addMainProcess(*main);
    }
    // The payroll's own sequence is M1, M2, M3, M2. The X entries between them are not counted, so
    // M3 is 3 although it was the fifth one made.
    EXPECT_EQ(Gex_MainProc::mainProcNumber(*payroll, "M1"), 1u);
    EXPECT_EQ(Gex_MainProc::mainProcNumber(*payroll, "M3"), 3u);
    // M2 is there twice, at 2 and at 4, and the first one counts.
    EXPECT_EQ(Gex_MainProc::mainProcNumber(*payroll, "M2"), 2u);
    // X2 belongs to the other application, so for the payroll it is as unknown as NONE: four main
    // processes and one more give 5.
    EXPECT_EQ(Gex_MainProc::mainProcNumber(*payroll, "X2"), 5u);
    EXPECT_EQ(Gex_MainProc::mainProcNumber(*payroll, "NONE"), 5u);
    EXPECT_EQ(Gex_MainProc::mainProcNumber(*other, "X2"), 2u);
}

TEST_F(Processes, TheDumpShowsTheProcessAtTraceLevelSix) {
    ProcessSpec wanted;
    wanted.option = OptSCAN;
    wanted.withClauses = true;
    wanted.withSqlOptions = true;
    wanted.sqlOptions = {2, "UPDPROC", 0x08};
    wanted.withDbReference = true;
    wanted.dbReference = {"CUSTDB", "CUSTPSB", 0x05};
    wanted.ssas = {{0, "CUSTOMER", ""}};
    std::uint32_t definition = process(wanted);
    start();
    // The trace has to be running before the process is built, because the constructor itself
    // writes the dump.
    Module("ZQNTSPRC", "T1", kOtherUnits).start(AString(dir_ / "run.trc"), 6);
    new Gex_Process(definition);
    // Takes just the lines with this trace point's mark, so other output in the same file does not
    // disturb the comparison.
    const std::vector<std::string> lines = traceLines(dir_ / "run.trc", "<MBPRC-A0>");
    // The whole dump is compared, in order, so a field added, dropped or moved in it must be
    // changed here too. The flag bytes show up as single lines: 0x08 gives hasSqlWithHold(1) alone
    // of its three, and 0x05 gives isScanParent(1) and ssaModified(1).
    const std::vector<std::string> expected = {
        "========Gex_Process::dump()========",
        "buildDynSql(0)",
        "hasHDBCall(1)",
        "hasHostVarColName(0)",
        "hasHostVarTableName(0)",
        "hasSqlClause(1)",
        "hasSqlSingleRow(0)",
        "hasSqlWithHold(1)",
        "hasSSA(1)",
        "isPathCall(0)",
        "isScanParent(1)",
        "isScanUpdate(0)",
        "ssaModified(1)",
        "sqlExecModel(2)",
        "procOption(9)",
        "dbName(CUSTDB)",
        "description(Reads a customer)",
        "errorRoutineName(ERRPROC)",
        "procObjectName(CUSTREC)",
        "psbName(CUSTPSB)",
        "updateProcessName(UPDPROC)",
        "numberOfSetScanSSAs(0)",
        "numberOfSSAs(1)",
        "myMod.date(2023-12-24)",
        "myMod.time(23.59.59)",
    };
    EXPECT_EQ(lines, expected);
}
