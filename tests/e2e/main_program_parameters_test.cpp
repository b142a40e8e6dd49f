// Parameters named by a main application: no caller passes them and its linkage section
// receives none, so its records are declared where records of their kind are, and the program
// uses no record it does not declare. A called application receives the same records in its
// linkage section.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/cobol_check.h"
#include "tests/support/program_check.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"
#include "tests/support/test_paths.h"

namespace {
// A file record scanned by a process and a working-storage record, both named as parameters.
std::string definition(const std::string& appType) {
    return R"({"tasks": [
 {"control": {"targSys": "HXABATCH", "language": "ENU", "mbrName": "RUN", "reservedWordsFileName": ")" +
           std::string(ZQN_TEST_FIXTURES) + R"(/ZQNRES.WRD",
   "decimalPoint": ".", "thousandMark": ",", "currencySign": "$",
   "symbolicParameters": [{"name": "QYZENV", "value": "HXABATCH"}],
   "files": [{"name": "CUSTFILE", "fileType": "BSEQ", "systemName": "DATA.CUST"}]}},
 {"define": {"members": [
  {"record": {"name": "CUSTREC", "recordType": "SERIAL", "fileName": "CUSTFILE",
              "items": [{"name": "CUSTNO", "level": 3, "bytes": 8, "dataType": "CHA"}]}},
  {"record": {"name": "PARMWS", "recordType": "WORKSTOR",
              "items": [{"name": "PARMNO", "level": 3, "bytes": 4, "dataType": "BIN"}]}},
  {"process": {"name": "READCUST", "procOption": "SCAN", "procObjectName": "CUSTREC",
               "statements": [{"processOption": {"line": 1}}]}},
  {"application": {"name": "CUSTAPP", "appType": ")" +
           appType + R"(", "workStorName": "PARMWS",
                   "mainProcesses": [{"name": "READCUST"}],
                   "callParameters": [{"kind": "RECORD", "name": "CUSTREC"}, {"kind": "RECORD", "name": "PARMWS"}]}}
 ]}},
 {"genAppl": "CUSTAPP"}
]})";
}

class MainProgramParameters : public ZqngenTest {};

TEST_F(MainProgramParameters, AreDeclaredWhereTheirKindIsAndTheProgramPassesTheSyntaxCheck) {
    struct Case {
        const char* appType;
        // The group that holds each record.
        const char* fileRecordGroup;
        const char* storageRecordGroup;
        bool inLinkage;
    };
    const Case cases[] = {
        {"MAINBATCH", "QYZRCD-CUSTREC-GP", "QYZWS-PARMWS-GP", false},
        {"MAIN", "QYZRCD-CUSTREC-GP", "QYZWS-PARMWS-GP", false},
        {"CALLEDBATCH", "QYZRCD-CUSTREC-GP", "QYZRCD-PARMWS-GP", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.appType);
        const std::string path = dir / (std::string(c.appType) + ".json");
        std::ofstream(path) << definition(c.appType);
        const ZqngenResult result = runZqngen(dir, "-o '" + (dir / c.appType) + "' '" + path + "'");
        ASSERT_EQ(result.status, 0) << result.err;
        const std::vector<std::string> lines = partLines(dir / c.appType + "/CUSTAPP.CBL", LineTags::Cut);
        const ProgramNames names = namesOf(lines);
        EXPECT_EQ(names.declared.count(c.fileRecordGroup), 1u);
        EXPECT_EQ(names.declared.count(c.storageRecordGroup), 1u);
        EXPECT_EQ(names.declared.count("CUSTREC"), 1u);
        EXPECT_EQ(names.declared.count("PARMWS"), 1u);
        // In a called program the records follow the LINKAGE SECTION header.
        const auto linkage = std::find(lines.begin(), lines.end(), "       LINKAGE SECTION.");
        const auto fileRecord = std::find(lines.begin(), lines.end(), std::string("       01  ") + c.fileRecordGroup + ".");
        ASSERT_NE(fileRecord, lines.end());
        EXPECT_EQ(linkage != lines.end() && linkage < fileRecord, c.inLinkage);
        EXPECT_EQ(cobolDiagnosticsText(dir / c.appType + "/CUSTAPP.CBL"), "");
    }
}
}  // namespace
