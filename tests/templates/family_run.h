// Runs (Control, Define and, when asked, GenAppl) of a template family with the echo templates,
// for the family tests: the Control record of a target with preparation and run jobs wanted, one
// application and the further members a test gives. The files the manager writes are read back
// as lines; under library control the caller's parts table as rows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/symparm.h"
#include "model/map_group.h"
#include "model/table.h"
#include "platform/caller_memory.h"
#include "services/task_set.h"
#include "templates/template_mgr.h"
#include "tests/support/task_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_paths.h"
#include "tests/support/written_lines.h"
#include "tests/templates/template_run.h"

struct FamilyDefinition {
    const char* target = "HXABATCH";
    const char* member = "APPA";
    const char* appType = "MAINBATCH";
    const char* extraControl = "";     // further Control keys, each after ", "
    bool generate = true;              // false: Control and Define only
    const char* extraMembers = "";     // further members, each after ", "
    const char* extraParameters = "";  // further symbolic parameters, each after ", "
    const char* mbrName = "RUN1";
    const char* extraPreparation = "";  // further keys of the preparation record, each after ", "
    std::string templateDirectory = echoTemplates();
    bool genPrepJcl = true;
    const char* extraFiles = "";  // further entries of the file list, each after ", "
};

class FamilyRun : public ::testing::Test {
protected:
    void run(const FamilyDefinition& d) {
        const std::string text =
            std::string(R"({"tasks": [{"control": {"targSys": ")") + d.target + R"(", "language": "ENU", "genOut": ")" +
            out_.path() + R"(", "mbrName": ")" + d.mbrName + R"(", "reservedWordsFileName": ")" + ZQN_TEST_FIXTURES +
            R"(/ZQNRES.WRD", "templateDirectory": ")" + d.templateDirectory +
            R"(", "genPrepJcl": )" + (d.genPrepJcl ? "true" : "false") + R"(, "genExecJcl": true, "genTime": "10:25:31",
               "preparationRecord": {"sqlDatabase": "paydb", "databaseUser": "payusr", "databasePassword": "s3cr3t",
                                     "destinationHost": "host1", "destinationPassword": "s3cr3t")" +
            d.extraPreparation + R"(},
               "files": [{"name": "PAYFILE", "fileType": "BSEQ", "systemName": "PAY.DATA"})" + d.extraFiles + R"(],
               "symbolicParameters": [{"name": "QYZENV", "value": ")" +
            d.target + R"("}, {"name": "QYZUSRID", "value": "usr1"}, {"name": "QYZGDATE", "value": "2026-12-12"},
                 {"name": "QYZGTIME", "value": "10.25.31"})" +
            d.extraParameters + "]" + d.extraControl + R"(}},
              {"define": {"members": [{"application": {"name": ")" + d.member + R"(", "appType": ")" + d.appType +
            R"("}})" + d.extraMembers + "]}}" +
            (d.generate ? std::string(R"(, {"genAppl": ")") + d.member + R"("})" : std::string()) + "]}";
        run_.run(text);
        ASSERT_FALSE(run_.severe()) << run_.messages().raw();
    }

    std::vector<std::string> lines(const std::string& name) const { return fileLines(out_ / name); }
    bool exists(const std::string& name) const { return std::filesystem::exists(out_ / name); }
    std::string location() const { return " pwspath=\"" + out_.path() + "\" date=\"2026-12-12\" time=\"10.25.31\""; }
    // A two-line entry of the parts control file.
    std::vector<std::string> entry(const std::string& first) const { return {first, location() + "."}; }
    static void append(std::vector<std::string>& to, const std::vector<std::string>& more) {
        to.insert(to.end(), more.begin(), more.end());
    }
    // The lines of the parts control file from its first part entry on (its header left out).
    std::vector<std::string> pcfEntries(const std::string& name) const {
        std::vector<std::string> all = lines(name);
        auto first = all.begin();
        while (first != all.end() && first->rfind(":part ", 0) != 0) ++first;
        return std::vector<std::string>(first, all.end());
    }
    // The parts the parts control file lists, in its order.
    std::vector<std::string> pcfParts(const std::string& name) const {
        std::vector<std::string> parts;
        for (const std::string& line : lines(name))
            if (line.rfind(":part name=", 0) == 0) parts.push_back(line.substr(11, line.find(' ', 11) - 11));
        return parts;
    }
    // The first rows of the caller's parts table: "name kind type".
    std::vector<std::string> partsTableRows(std::uint32_t count) const {
        const CallerMemory& memory = *CallerMemory::current();
        const std::uint32_t table = taskSet.ctlView().partsTable();
        std::vector<std::string> rows;
        for (std::uint32_t row = 0; row < count; ++row) {
            const std::uint32_t at = table + row * 24;
            rows.push_back(textBeforeNul(memory.bytes(at, 16, "name")).str() + " " +
                           std::to_string(memory.u32(at + 16, "kind")) + " " + std::to_string(memory.u32(at + 20, "type")));
        }
        return rows;
    }
    // No file of the folder holds a password.
    void expectNoPasswordIn() const {
        for (const auto& file : std::filesystem::directory_iterator(out_.path()))
            EXPECT_EQ(fileText(file.path().string()).find("3CR3T"), std::string::npos) << file.path();
    }

    // The map group G1 (defined by the run) with the kinds of maps given, handed to the manager
    // as its GenMapGroup task hands it: "QYZMBR" and "QYZSQL" are defined around the add.
    void addGroup(bool terminalMaps, bool printMaps) {
        Gex_MapGroup* group = Gex_MapGroup::find("G1");
        ASSERT_NE(group, nullptr);
        group->hasTerminalMaps = terminalMaps;
        group->hasPrintMaps = printMaps;
        handOver("G1", [&] { TemplateMgr::tm->add(group); });
    }
    // The table T1, handed over as its GenTable task hands it.
    void addTable() {
        const Gex_Table* table = Gex_Table::find("T1");
        ASSERT_NE(table, nullptr);
        handOver("T1", [&] { TemplateMgr::tm->add(table); });
    }
    template <class Add>
    static void handOver(const char* member, Add add) {
        SymParm::set("QYZMBR", member);
        SymParm::set("QYZSQL", "N");
        add();
        SymParm::remove("QYZSQL");
        SymParm::remove("QYZMBR");
    }
    // A map group G1 with its map M1 and a table T1, as further members of a definition.
    static constexpr const char* kGroupAndTable =
        R"(, {"mapGroup": {"name": "G1"}}, {"map": {"name": "M1", "group": "G1", "rows": 24, "cols": 80, "devices": ["6812-2"]}})"
        R"(, {"table": {"name": "T1", "tableType": "MATCHVALID", "columns": [{"name": "T1COL", "bytes": 2}]}})";

    TempDir out_;
    TaskRun run_;
};
