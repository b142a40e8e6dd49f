// Message tables on the midrange target, with the echo templates: the GenTable task writes one
// message description per row through the manager's message file (identifier, text doubled,
// cut and split into two lines where the second begins soundly), the file's head and trailer, its entry and the job step that
// processes it; the message file's own line cut; the faults that end the run.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/symparm.h"
#include "driver/tasks.h"
#include "services/condition.h"
#include "templates/template_families.h"
#include "templates/template_mgr.h"
#include "tests/templates/family_run.h"

namespace {
class MessageTables : public FamilyRun {
protected:
    // A run on the midrange target that defines the MESSAGE table ERRENU with the rows given
    // (each a JSON array of values) and no application.
    void define(const std::string& rows, const char* extraParameters = "") {
        member_ = R"(, {"table": {"name": "ERRENU", "tableType": "MESSAGE", "columns": [)"
                  R"({"name": "MSGNO", "bytes": 6, "dataType": "CHA"}, {"name": "MSGTX", "bytes": 140, "dataType": "CHA"}],)"
                  R"( "rows": [)" +
                  rows + "]}}";
        run({.target = "RXMDS", .generate = false, .extraMembers = member_.c_str(), .extraParameters = extraParameters});
    }
    // The table's GenTable task, as the run executes it.
    void generateTable() {
        Task_GenTable task("ERRENU");
        task.execute();
    }
    // The three lines the row template writes for one row.
    static std::vector<std::string> row(const std::string& id, const std::string& text1, const std::string& text2) {
        return {"MSG " + id + " RUN1", "1[" + text1 + "]", "2[" + text2 + "]"};
    }
    // The message file: head, the rows' lines, trailer.
    static std::vector<std::string> messageFile(const std::vector<std::vector<std::string>>& rows) {
        std::vector<std::string> file = {"QYZMGF RUN1 ZQN24TCM ERRENU", "?DD?"};
        for (const auto& lines : rows) file.insert(file.end(), lines.begin(), lines.end());
        file.push_back("QYZMGF RUN1 ZQN24TEM ERRENU");
        return file;
    }
    std::string member_;
};

std::string repeat(char c, std::size_t count) { return std::string(count, c); }
}  // namespace

TEST_F(MessageTables, ARowBecomesAMessageDescriptionAndTheTableAloneWritesItsJob) {
    define(R"([" 0001 ", " It's done "], [" 0002"])");
    generateTable();
    run_.finish();
    // The prefix is the member's first three characters; the message templates see the run's
    // member while the file is named after the table. The head's "?DD?" is text: no directives.
    EXPECT_EQ(lines("ERRENU.MSG"), messageFile({row("ERR0001", "It''s done", " "), row("ERR0002", " ", " ")}));
    EXPECT_EQ(lines("ERRENU.CLJ"), (std::vector<std::string>{"QYZCLJ ERRENU ZQN24PBJ", "QYZMGF ERRENU ZQN24TMJ ERRENU"}));
    EXPECT_EQ(lines("RUN1.PRP"), (std::vector<std::string>{"QYZPRP RUN1 ZQN2OPP4 *NOCHGPOSSGN",
                                                          "QYZMGF ERRENU ZQN2OPCA", "QYZPCF RUN1 ZQN2OPCA",
                                                          "QYZCLJ ERRENU ZQN2OPCA"}));
    // The job is recorded under the name it was written under.
    std::vector<std::string> pcf = entry(":part name=ERRENU.MSG type=MSGCL system=RXMDS");
    append(pcf, entry(":part name=ERRENU.CLJ type=JOBCL system=RXMDS"));
    append(pcf, entry(":part name=RUN1.PRP type=PREPREXX system=RXMDS"));
    EXPECT_EQ(pcfEntries("RUN1.PCF"), pcf);
}

TEST_F(MessageTables, LongTextsAreCutAndSplitNearest66WithoutTearingAPairOrBeginningWithABlank) {
    struct Case {
        const char* name;
        std::string text;   // as the row holds it
        std::string text1;  // the lines the row gets
        std::string text2;
    };
    const Case cases[] = {
        {"66 characters stay whole", repeat('a', 66), repeat('a', 66), " "},
        {"67 characters give 65 and 2", repeat('a', 67), repeat('a', 65), "aa"},
        {"doubled to 140, cut to 132, then 65 and 67", "'''''" + repeat('x', 130), repeat('\'', 10) + repeat('x', 55),
         repeat('x', 67)},
        // The cut at 132 would keep one apostrophe of a pair: it keeps 131 characters.
        {"cut before a pair", repeat('x', 131) + "'" + repeat('y', 5), repeat('x', 65), repeat('x', 66)},
        // The second line begins nearest 66 where it begins soundly: a doubled apostrophe stays
        // whole on one line, and the template's "+" would drop a blank that begins the next one.
        {"split before a pair", repeat('x', 64) + "'" + repeat('y', 10), repeat('x', 64), "''" + repeat('y', 10)},
        {"split before a blank", repeat('x', 65) + " " + repeat('y', 10), repeat('x', 64), "x " + repeat('y', 10)},
        {"split before blanks and a pair", repeat('x', 63) + "'  " + repeat('y', 10), repeat('x', 63),
         "''  " + repeat('y', 10)},
        {"split after a run of blanks", "x" + repeat(' ', 70) + repeat('y', 10), "x" + repeat(' ', 70), repeat('y', 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        define(R"(["0001", ")" + c.text + "\"]");
        generateTable();
        run_.finish();
        EXPECT_EQ(lines("ERRENU.MSG"), messageFile({row("ERR0001", c.text1, c.text2)}));
        std::filesystem::remove_all(out_.path());
    }
}

TEST_F(MessageTables, ATableWithoutRowsGetsItsHeadAndTrailer) {
    define("");
    generateTable();
    run_.finish();
    EXPECT_EQ(lines("ERRENU.MSG"), messageFile({}));
}

TEST_F(MessageTables, ANegativeMessageNumberClosesTheFileAndEndsTheRun) {
    define(R"(["0001", "First"], ["-5", "Second"], ["0003", "Third"])");
    EXPECT_THROW(generateTable(), CndSevereError);
    EXPECT_NE(run_.messages().raw().find(
                  "ZQN0080S Message table ERRENU (member ERRENU) has a message number that begins with a minus sign."),
              std::string::npos)
        << run_.messages().raw();
    run_.finish();
    EXPECT_EQ(lines("ERRENU.MSG"), messageFile({row("ERR0001", "First", " ")}));
}

TEST_F(MessageTables, MessageFileLinesAreCutAt78) {
    define("");
    auto& manager = dynamic_cast<RXMDS_TemplateMgr&>(*TemplateMgr::tm);
    manager.openWith("ERRENU");
    manager.processMsgTemplate("ZQN24XLN.TPL");
    manager.closeMsgFile();
    run_.finish();
    // A line of 79 characters loses its last; one of 72 is written whole.
    EXPECT_EQ(lines("ERRENU.MSG"), (std::vector<std::string>{"QYZMGF RUN1 ZQN24TCM ERRENU", "?DD?",
                                                            "ERRENU" + repeat('7', 72), repeat('2', 72),
                                                            "QYZMGF RUN1 ZQN24TEM ERRENU"}));
}

TEST_F(MessageTables, AManagerOfAnotherFamilyIsAnInternalErrorNamingIt) {
    // The later QYZENV wins: the run's manager is not the midrange one. The reader refuses such a
    // QYZENV; the task's own defence is what is tried here.
    run_.skipReaderChecks();
    define(R"(["0001", "First"])", R"(, {"name": "QYZENV", "value": "HXABATCH"})");
    EXPECT_THROW(generateTable(), CndSevereError);
    EXPECT_NE(run_.messages().raw().find("ZQN0062S Internal error in unit ZQNCLTSK: The target system RXMDS writes "
                                         "message tables through the RXMDS template manager, but QYZENV is HXABATCH"),
              std::string::npos)
        << run_.messages().raw();
}
