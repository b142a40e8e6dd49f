// The cursors of SQL row records: their numbers within a record, the records' row numbers, and
// the SQL names made of both and the application's name.
#include "sql/sql_cursor.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "model/application.h"
#include "model/processes.h"
#include "model/records.h"
#include "services/condition.h"
#include "tests/support/task_run.h"
#include "tests/support/test_paths.h"

namespace {
// Two SQL row records and four processes; the processes are linked to their records here, as
// the analysis would link them.
const std::string kDefinition = R"({"tasks": [{"control": {"targSys": "HXBBATCH", "language": "ENU", "mbrName": "RUN",
  "reservedWordsFileName": ")" + ZQN_TEST_FIXTURES + R"(/ZQNRES.WRD",
  "symbolicParameters": [{"name": "QYZENV", "value": "HXBBATCH"}]}},
  {"define": {"members": [
  {"record": {"name": "CUSTREC", "recordType": "SQLROW", "items": [{"name": "CNO", "level": 3, "bytes": 5, "dataType": "NUM"}]}},
  {"record": {"name": "ORDREC", "recordType": "SQLROW", "items": [{"name": "ONO", "level": 3, "bytes": 5, "dataType": "NUM"}]}},
  {"process": {"name": "CUST1", "procOption": "SETINQ", "procObjectName": "CUSTREC", "text": "", "statements": []}},
  {"process": {"name": "CUST2", "procOption": "SETUPD", "procObjectName": "CUSTREC", "text": "", "statements": []}},
  {"process": {"name": "CUST3", "procOption": "UPDATE", "procObjectName": "CUSTREC", "text": "", "statements": []}},
  {"process": {"name": "ORD1", "procOption": "SETINQ", "procObjectName": "ORDREC", "text": "", "statements": []}},
  {"process": {"name": "NOREC", "procOption": "SETINQ", "text": "", "statements": []}},
  {"application": {"name": "PAYROLL", "appType": "MAINBATCH", "mainProcesses": [{"name": "CUST1"}]}}
  ]}}]})";

Gex_Process& linked(const char* name) {
    Gex_Process* process = Gex_Process::find(name);
    if (process == nullptr) throw std::runtime_error(std::string("no process ") + name);
    if (!process->procObjectName.empty()) process->record = Gex_Record::find(process->procObjectName);
    return *process;
}

class SqlCursors : public ::testing::Test {
protected:
    // Runs the definition and then the check, in the run; the cursors need no build parts.
    void inRun(const std::function<void()>& check) {
        run_.run(kDefinition, std::make_unique<NoBuildParts>(), [&](Task& task) {
            if (dynamic_cast<Task_Define*>(&task) != nullptr) check();
        });
    }
    const Gex_Appl* payroll() const { return Gex_Appl::find("PAYROLL"); }

    TaskRun run_;
};
}  // namespace

TEST_F(SqlCursors, CursorsAreNumberedPerRecordAndRecordsByTheirFirstCursor) {
    inRun([&] {
        SqlCursor* first = &SqlCursor::makeFor(linked("CUST2"));
        SqlCursor* other = &SqlCursor::makeFor(linked("ORD1"));
        SqlCursor* second = &SqlCursor::makeFor(linked("CUST1"));
        SqlCursor* third = &SqlCursor::makeFor(linked("CUST3"));
        const Gex_Record& customers = *Gex_Record::find("CUSTREC");
        EXPECT_EQ(customers.sqlRowNumber, 1u);
        EXPECT_EQ(Gex_Record::find("ORDREC")->sqlRowNumber, 2u);
        EXPECT_EQ(Gex_Record::_numberOfSqlRows, 2u);
        EXPECT_EQ(first->number, 1u);
        EXPECT_EQ(second->number, 2u);
        EXPECT_EQ(third->number, 3u);
        EXPECT_EQ(other->number, 1u);
        // Each process holds its cursor; the record lists them in the order they were made.
        EXPECT_EQ(linked("CUST1").sqlCursor.get(), second);
        EXPECT_EQ(first->process, &linked("CUST2"));
        ASSERT_EQ(customers.sqlCursors.count, 3);
        EXPECT_EQ(objectOf<SqlCursor>(customers.sqlCursors.first), first);
        EXPECT_EQ(objectOf<SqlCursor>(customers.sqlCursors.last), third);

        EXPECT_EQ(first->Name(payroll()), "QYZ001001PAYROLL");
        EXPECT_EQ(second->Name(payroll()), "QYZ001002PAYROLL");
        EXPECT_EQ(third->Name(payroll()), "QYZ001003PAYROLL");
        EXPECT_EQ(other->Name(payroll()), "QYZ002001PAYROLL");
    });
    EXPECT_FALSE(run_.severe()) << run_.messages().raw();
}

TEST_F(SqlCursors, ANumberOfFourDigitsKeepsItsLastThree) {
    inRun([&] {
        Gex_Record::_numberOfSqlRows = 1233;  // the next row number is 1234
        Gex_Record& customers = *Gex_Record::find("CUSTREC");
        SqlCursor* cursor = &SqlCursor::makeFor(linked("CUST1"));
        EXPECT_EQ(customers.sqlRowNumber, 1234u);
        EXPECT_EQ(cursor->Name(payroll()), "QYZ234001PAYROLL");
        // Cursor 1000 of ORDREC (row 1235): its first 999 places taken without processes.
        Gex_Record& orders = *Gex_Record::find("ORDREC");
        orders.sqlRowNumber = 1235;
        for (int i = 0; i < 999; ++i) orders.addSqlCursor(nullptr);
        SqlCursor* thousandth = &SqlCursor::makeFor(linked("ORD1"));
        EXPECT_EQ(thousandth->number, 1000u);
        EXPECT_EQ(thousandth->Name(payroll()), "QYZ235000PAYROLL");
    });
    EXPECT_FALSE(run_.severe()) << run_.messages().raw();
}

TEST_F(SqlCursors, AProcessWithoutRecordOrWithACursorAlreadyIsAnInternalError) {
    inRun([&] {
        EXPECT_THROW(SqlCursor::makeFor(linked("NOREC")), CndSevereError);
        EXPECT_EQ(linked("NOREC").sqlCursor.get(), nullptr);
        Gex_Process& process = linked("CUST1");
        SqlCursor* cursor = &SqlCursor::makeFor(process);
        EXPECT_THROW(SqlCursor::makeFor(process), CndSevereError);
        // The first cursor stays the process's and the record's only one.
        EXPECT_EQ(process.sqlCursor.get(), cursor);
        EXPECT_EQ(process.record->sqlCursors.count, 1);
    });
    const std::string messages = run_.messages().raw();
    EXPECT_NE(messages.find("ZQN0062S"), std::string::npos) << messages;
    EXPECT_NE(messages.find("NOREC"), std::string::npos) << messages;
    EXPECT_NE(messages.find("CUST1"), std::string::npos) << messages;
}
