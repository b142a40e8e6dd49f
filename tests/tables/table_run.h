// Runs a definition's tables and applications through the Control, Define, GenTable and GenAppl
// tasks and reads back the parts they wrote, without their line tags. The comment texts are the
// test catalogue's ("C<n>" and the inserts).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/writer_run.h"
#include "tests/support/test_paths.h"

struct TableRunOptions {
    std::string target = "HXABATCH";
    std::string commentLevel = "DATA";
    // The decimal point, and the thousands mark that differs from it.
    std::string decimalPoint = ".";
    std::string thousandMark = ",";
    // Further Control fields, written as JSON members with a leading comma.
    std::string controlFields;
    // Further symbolic parameters, written as JSON objects with a leading comma.
    std::string parameters;
};

class TableRun {
public:
    // Runs the members and then the requests (JSON task objects separated by commas).
    void run(const std::string& members, const std::string& requests, const TableRunOptions& options = {}) {
        run_.runTasks(R"({"tasks": [{"control": {"targSys": ")" + options.target +
                      R"(", "language": "ENU", "targetNLS": "ENU", "genOut": ")" + run_.out().path() +
                      R"(", "mbrName": "RUN", "commentLvl": ")" + options.commentLevel +
                      R"(", "genDate": "2026-12-13", "genTime": "11.30.00", "decimalPoint": ")" + options.decimalPoint +
                      R"(", "thousandMark": ")" + options.thousandMark +
                      R"(", "currencySign": "$", "reservedWordsFileName": ")" +
                      ZQN_TEST_FIXTURES + R"(/ZQNRES.WRD")" + options.controlFields +
                      R"(, "symbolicParameters": [{"name": "QYZENV", "value": ")" + options.target + R"("})" +
                      options.parameters + R"(]}},)" +
                      R"( {"define": {"members": )" + members + R"(}}, )" + requests + "]}");
    }
    // The table program of the GenTable request of that member, after a run that must not end
    // with a severe condition.
    std::vector<std::string> tableProgram(const std::string& members, const std::string& member,
                                          const TableRunOptions& options = {}) {
        run(members, R"({"genTable": ")" + member + R"("})", options);
        EXPECT_FALSE(run_.severeEnd()) << run_.messages().raw();
        return run_.partNamed(member + ".CBL");
    }
    // The messages of a run that must end with a severe condition: the generator's own
    // defence, reached with the definition reader's checks left out.
    std::string severeMessages(const std::string& members, const std::string& requests,
                               const TableRunOptions& options = {}) {
        run_.taskRun().skipReaderChecks();
        run(members, requests, options);
        EXPECT_TRUE(run_.severeEnd());
        return run_.messages().raw();
    }
    std::vector<std::string> part(const std::string& file) const { return run_.partNamed(file); }
    bool hasPart(const std::string& file) const { return std::filesystem::exists(path(file)); }
    std::string path(const std::string& file) const { return run_.out() / file; }
    std::string messages() { return run_.messages().raw(); }
    bool severeEnd() const { return run_.severeEnd(); }

private:
    WriterRun run_;
};

// A table member with its columns and rows (JSON texts).
inline std::string tableMember(const std::string& name, const std::string& fields, const std::string& columns,
                               const std::string& rows = "[]") {
    return R"({"table": {"name": ")" + name + R"(", )" + fields + (fields.empty() ? "" : ", ") + R"("columns": )" +
           columns + R"(, "rows": )" + rows + "}}";
}

// A column of its own definition.
inline std::string column(const std::string& name, int bytes, const std::string& dataType, int decimals = 0,
                          int level = 3) {
    return R"({"name": ")" + name + R"(", "level": )" + std::to_string(level) + R"(, "bytes": )" +
           std::to_string(bytes) + R"(, "dataType": ")" + dataType + R"(", "decimals": )" + std::to_string(decimals) +
           "}";
}
