/*
 * Checks how a process member given as JSON is laid out in memory: its head, its body, and the
 * records and lists that hang off the body. The Process fixture builds one member and keeps views
 * on its definition and body, from which the tests follow addresses to the text, statement trees,
 * SQL clauses, SQL options, database reference and SSA nodes. An address of 0 stands for a part
 * that was not given and also ends a list. The last test feeds bad processes to memberError and
 * compares the start of each message, path included.
 */
#include "workbench/reader/process_member_layout.h"

#include <string>

#include <gtest/gtest.h>

#include "model/process_definition.h"
#include "model/ssa.h"
#include "model/statement_member_definition.h"
#include "statements/tree_views.h"
#include "tests/workbench/reader/defined_members.h"

namespace {
// Holds one process member together with the views that read it, so a test can go straight to the
// head or the body.
struct Process {
    // The argument is spliced between the braces of the process object, so it is a run of JSON
    // fields without braces of its own. The member is the only one in the list, which is why index
    // 0 is read.
    explicit Process(const std::string& fields)
        : run(defineMembers(R"([{"process": {)" + fields + "}}]")),
          definition(run.memory, run.definition(0)),
          body(run.memory, definition.body()) {}

    // The body stores a text as an address and a separate length, so both are needed to fetch it;
    // there is no terminator to search for.
    AString text(std::uint32_t address, std::uint32_t length) const { return run.memory.bytes(address, length, "text"); }

    // Members are initialised in the order they are declared, whatever the constructor's list
    // says. The image must come first, then definition, then body, because each later one reads
    // those before it.
    DefinedMemberImage run;
    StatementMemberDefinitionView definition;
    ProcessBodyView body;
};
}  // namespace

TEST(ProcessMemberLayout, HeadAndBodyHoldEveryField) {
    Process process(R"("name": "ADDCUST", "date": "1998-02-01", "time": "07.08", "procOption": "ADD",
        "procObjectName": "CUSTREC", "errorRoutineName": "ERRGRP", "description": "Adds a customer",
        "text": ["MOVE A TO B;", "PERFORM G;"], "afterText": "X = 1;",
        "statements": [{"move": {"source": "A", "target": "B", "line": 1}}, {"perform": {"name": "G", "line": 2}}])");
    EXPECT_EQ(process.run.node(0).type(), MemberDefinitionNodeView::kProcess);
    EXPECT_EQ(process.definition.name(), "ADDCUST");
    EXPECT_EQ(process.definition.date(), "1998-02-01");
    EXPECT_EQ(process.definition.time(), "07.08");
    // Options can be given by name and are stored as numbers; ADD is 1.
    EXPECT_EQ(process.body.procOption(), 1u);
    EXPECT_EQ(process.body.objectName(), "CUSTREC");
    EXPECT_EQ(process.body.errorRoutineName(), "ERRGRP");
    EXPECT_EQ(process.body.description(), "Adds a customer");
    // The two lines are joined by a carriage return and line feed, with nothing after the last: 12
    // + 2 + 10 = 24 bytes.
    EXPECT_EQ(process.body.textLength(), 24u);
    EXPECT_EQ(process.text(process.body.text(), 24), "MOVE A TO B;\r\nPERFORM G;");
    EXPECT_EQ(process.body.afterTextLength(), 6u);
    EXPECT_EQ(process.text(process.body.afterText(), 6), "X = 1;");
    // None of these four parts was given, so each address stays 0 instead of pointing at an empty
    // record.
    EXPECT_EQ(process.body.sqlOptions(), 0u);
    EXPECT_EQ(process.body.sqlClauses(), 0u);
    EXPECT_EQ(process.body.dbReference(), 0u);
    EXPECT_EQ(process.body.ssaNodes(), 0u);

    // Statements form a list of cells, each pointing at a tree. The first cell must hold the move
    // and the next one the perform, so source order is kept.
    TreeListCellView first(process.run.memory, process.definition.treeList());
    EXPECT_EQ(TreeNodeView(process.run.memory, first.tree()).kind(), kMoveTree);
    EXPECT_EQ(TreeNodeView(process.run.memory, TreeListCellView(process.run.memory, first.next()).tree()).kind(),
              kPerformTree);
}

TEST(ProcessMemberLayout, SqlClausesAndOptions) {
    Process process(R"("name": "GETCUST", "procOption": "SQLEXEC",
        "sqlClauses": [{"type": "SELECT", "text": "NAME, CITY"}, {"type": "FROM", "text": "CUSTOMERS"},
                       {"type": "WHERE", "text": "ID = :CUSTNO"}, {"type": 9, "text": ""}],
        "sqlOptions": {"sqlExecModel": 2, "updateProcessName": "UPDCUST", "hasSqlSingleRow": true,
                       "hasSqlWithHold": true})");
    // SQLEXEC is stored as 13.
    EXPECT_EQ(process.body.procOption(), 13u);
    struct Clause { std::uint8_t type; const char* text; };
    // The clauses are expected in the order given, not sorted by number: SELECT is 0, FROM 10 and
    // WHERE 3. The last one gives its type as the number 9 and has an empty text, yet still gets a
    // node.
    const Clause expected[] = {{0, "NAME, CITY"}, {10, "CUSTOMERS"}, {3, "ID = :CUSTNO"}, {9, ""}};
    std::uint32_t node = process.body.sqlClauses();
    for (const Clause& clause : expected) {
        // ASSERT stops the test when the list is too short, before a clause would be read at
        // address 0.
        ASSERT_NE(node, 0u);
        SqlClauseNodeView view(process.run.memory, node);
        EXPECT_EQ(view.rawType(), clause.type);
        EXPECT_EQ(view.text(), clause.text);
        node = view.next();
    }
    // After the four expected clauses the link must be 0, which catches a list that is too long.
    EXPECT_EQ(node, 0u);

    ProcessSqlOptionsView options(process.run.memory, process.body.sqlOptions());
    EXPECT_EQ(options.execModel(), 2u);
    EXPECT_EQ(options.updateProcessName(), "UPDCUST");
    EXPECT_TRUE(options.singleRow());
    // This flag was left out of the input, so it reads false while its neighbours on both sides
    // are set.
    EXPECT_FALSE(options.buildDynSql());
    EXPECT_TRUE(options.withHold());
}

TEST(ProcessMemberLayout, DatabaseReferenceAndSsaNodes) {
    // The json delimiter is needed because the value ORDNUM(IDX) is followed by a quote, and a
    // closing parenthesis with a quote would end a plain raw string there.
    Process process(R"json("name": "GETORD", "procOption": "INQUIRY",
        "dbReference": {"dbName": "ORDDB", "psbName": "ORDPSB", "ssaModified": true, "isScanUpdate": true,
                        "isScanParent": true},
        "ssas": [{"segmentName": "CUSTSEG"},
                 {"segmentName": "ORDSEG", "commandCodes": "D", "fieldName": "ORDNO", "relOp": "GE",
                  "boolOp": "AND", "valueText": "ORDNUM(IDX)"},
                 {"continuation": true, "fieldName": "ORDNO", "relOp": 5, "valueText": "9999"}])json");
    ProcessDbReferenceView reference(process.run.memory, process.body.dbReference());
    EXPECT_EQ(reference.dbName(), "ORDDB");
    EXPECT_EQ(reference.psbName(), "ORDPSB");
    EXPECT_TRUE(reference.ssaModified());
    EXPECT_TRUE(reference.scanUpdate());
    EXPECT_TRUE(reference.scanParent());

    // The three nodes are chained in input order. This one gives only a segment name, so its other
    // texts are empty.
    SsaNodeView plain(process.run.memory, process.body.ssaNodes());
    EXPECT_EQ(plain.continuation(), 0u);
    EXPECT_EQ(plain.segmentName(), "CUSTSEG");
    EXPECT_EQ(plain.commandCodes(), "");
    EXPECT_EQ(plain.valueText(), "");
    EXPECT_EQ(plain.boolOp(), kSsaNoConnector);  // no qualification follows unless one is named
    SsaNodeView qualified(process.run.memory, plain.next());
    EXPECT_EQ(qualified.commandCodes(), "D");
    EXPECT_EQ(qualified.segmentName(), "ORDSEG");
    EXPECT_EQ(qualified.fieldName(), "ORDNO");
    // GE is stored as "not less", which is the same comparison under the name the model uses.
    EXPECT_EQ(qualified.relOp(), SsaRelNotLess);
    EXPECT_EQ(qualified.boolOp(), SsaBoolAnd);
    EXPECT_EQ(qualified.valueText(), "ORDNUM(IDX)");
    // A continuation is a node of its own in the same chain, directly after the SSA it extends.
    // Its operator was given as the number 5, which reads back as "not greater".
    SsaNodeView continuation(process.run.memory, qualified.next());
    EXPECT_EQ(continuation.continuation(), 1u);
    EXPECT_EQ(continuation.relOp(), SsaRelNotGreater);
    EXPECT_EQ(continuation.valueText(), "9999");
    EXPECT_EQ(continuation.next(), 0u);
}

TEST(ProcessMemberLayout, BadProcessesAreRefusedWithTheirPath) {
    struct Case { const char* members; const char* start; };
    // Several cases sit just past a limit: the update process name has 19 bytes where 18 fit, and
    // there are five command codes where four fit. The continuation value 256 has a low byte of 0,
    // so a check on that byte alone would take it for false. The while case shows that the path
    // goes on down into nested statement bodies.
    const Case cases[] = {
        {R"([{"process": {"procOption": "READ"}}])",
         "run.json: tasks[0].define.members[0].process.procOption: expected process option name or number: one of ADD (1)"},
        {R"([{"process": {"sqlClauses": [{"type": "ORDER BY", "text": "A"}]}}])",
         "run.json: tasks[0].define.members[0].process.sqlClauses[0].type: expected SQL clause type name or number"},
        {R"([{"process": {"sqlClauses": [{"type": 17}]}}])",
         "run.json: tasks[0].define.members[0].process.sqlClauses[0].type: expected SQL clause type"},
        {R"([{"process": {"sqlOptions": {"updateProcessName": "UPDATE_CUSTOMER_ROW"}}}])",
         "run.json: tasks[0].define.members[0].process.sqlOptions.updateProcessName: expected a text of at most 18 bytes"},
        {R"([{"process": {"dbReference": {"pcb": 1}}}])",
         "run.json: tasks[0].define.members[0].process.dbReference.pcb: unknown field of the database reference"},
        {R"([{"process": {"ssas": [{"relOp": "EQUAL"}]}}])",
         "run.json: tasks[0].define.members[0].process.ssas[0].relOp: expected SSA operator name or number"},
        {R"([{"process": {"ssas": [{"commandCodes": "ABCDE"}]}}])",
         "run.json: tasks[0].define.members[0].process.ssas[0].commandCodes: expected at most 4 bytes of command codes"},
        // a continuation adds a qualification to the SSA before it: the first node has none before it
        {R"([{"process": {"ssas": [{"segmentName": "S", "continuation": 256}, {"segmentName": "T"}]}}])",
         "run.json: tasks[0].define.members[0].process.ssas[0].continuation: expected false in the first SSA node, which "
         "starts an SSA (a continuation adds a qualification to the SSA before it), found 256"},
        {R"([{"process": {"statements": [{"while": {"condition": "A", "body": [{"dot": ["A", "B"]}]}}]}}])",
         "run.json: tasks[0].define.members[0].process.statements[0].while.body[0].dot: dot is not a statement"},
    };
    for (const Case& c : cases) {
        const std::string error = memberError(c.members);
        EXPECT_EQ(error.rfind(c.start, 0), 0u) << c.members << "\n  gave: " << error;
    }
}
