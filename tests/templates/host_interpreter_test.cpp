// The host template interpreter: substitution, the part parameters, the directory by part
// type, lines cut to 72 columns except in the preparation command file, unresolved lines,
// the ?LINK? directive and the override files.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/symparm.h"
#include "services/condition.h"
#include "services/task_set.h"
#include "templates/template_families.h"
#include "tests/templates/template_run.h"

namespace {
// Runs single templates through the host manager. Templates go into a tpl directory below the
// test's own directory, and the options naming it are set before start().
class HostInterpreter : public TemplateRun {
protected:
    HostInterpreter() {
        std::filesystem::create_directories(tpl());
        option("templateDirectory", tpl());
        option("genPrepJcl", 0u);
    }
    std::string tpl(const std::string& name = std::string()) const {
        // Without a name this gives the template directory itself.
        return name.empty() ? dir_ / "tpl" : dir_ / ("tpl/" + name);
    }
    // The temporary stream is closed at the end of the statement, so the text is completely on
    // disk before the interpreter opens the file.
    void write(const std::string& path, const std::string& text) const { std::ofstream(path) << text; }
    // A cast to a reference throws std::bad_cast when the current manager is of another family, so
    // a wrong set-up cannot go on unnoticed.
    Host_TemplateMgr& host() { return dynamic_cast<Host_TemplateMgr&>(*TemplateMgr::tm); }

    // Processes the template into a part of its own and returns the part's lines.
    std::vector<std::string> process(const char* partType, const std::string& name, const char* member = "PAY1") {
        // Each call uses the same part.txt. Tests that call this repeatedly expect only the lines
        // of the latest template, so opening the part has to discard the earlier text.
        OutputFile part;
        part.open(AString(dir_ / "part.txt"));
        host().processTemplate(member, partType, AString(name), part);
        // The part must be closed before it is read back, or lines still in the buffer could be
        // absent.
        part.close();
        return fileLines(dir_ / "part.txt");
    }
};
}  // namespace

TEST_F(HostInterpreter, CopiesTheTemplateWithThePartParameters) {
    // Shows up in the result through QYZTWASIZE: the expected 1100 is this 76 plus 1024.
    option("twaOffset", 76u);
    // Apart from plain references this covers a doubled percent sign, which yields a single one, a
    // default after a comma, which comes out in upper case, an empty line, and a last line that
    // has no newline.
    write(tpl("T1.TPL"),
          "%QYZPTYPE% %QYZMBR% T1\n"
          "%QYZMBRPATH%|%QYZGENOUT%|%QYZDBCSENV%|%QYZDBCS%|%QYZTWASIZE%\n"
          "%QYZTEMPLATE%\n"
          "100%% %QYZNONE,done%\n"
          "\n"
          "last line without its end");
    start();
    EXPECT_EQ(process("QYZJCP", "T1.TPL"), (std::vector<std::string>{
                                                "QYZJCP PAY1 T1",
                                                out() + "|" + out() + "|N|N|1100",
                                                tpl("T1.TPL"),
                                                "100% DONE",
                                                "",
                                                "last line without its end",
                                            }));
    // The part parameters exist only while a template is processed. A definition left behind would
    // be picked up by a later template that is processed without a part type.
    for (const char* name : {"QYZPTYPE", "QYZMBR", "QYZMBRPATH", "QYZGENOUT", "QYZDBCSENV", "QYZDBCS", "QYZTWASIZE",
                             "QYZTEMPLATE"})
        EXPECT_FALSE(SymParm::isDefined(name)) << name;
    EXPECT_TRUE(messages_.lines().empty());
}

TEST_F(HostInterpreter, TheTemplateNameIsSubstitutedToo) {
    write(tpl("PAY1.TPL"), "%QYZPTYPE% from the member's template\n");
    start();
    // Defined ahead of the call so that %QYZMBR%.TPL leads to the PAY1.TPL written above.
    SymParm::set("QYZMBR", "PAY1");
    EXPECT_EQ(process("QYZSRC", "%QYZMBR%.TPL"), std::vector<std::string>{"QYZSRC from the member's template"});
}

TEST_F(HostInterpreter, LinesAreCutTo72ColumnsExceptInThePreparationCommands) {
    // The raw line has 70 + 8 + 6 = 84 characters and the resolved one 70 + 4 + 6 = 80.
    const std::string long80 = std::string(70, 'A') + "%QYZMBR%" + std::string(6, 'B');  // 80 when resolved
    write(tpl("LONG.TPL"), long80 + "\n");
    start();
    // The cut comes after substitution: columns 71 and 72 hold the first two letters of PAY1.
    // Cutting the raw line first would have left %Q there.
    EXPECT_EQ(process("QYZJCP", "LONG.TPL"), std::vector<std::string>{std::string(70, 'A') + "PA"});

    // The same template written to the manager's own command stream keeps all 80 columns.
    host().prpStream.open(AString(dir_ / "RUN1.PRP"));
    host().processTemplate("PAY1", "QYZPRP", "LONG.TPL", host().prpStream);
    host().prpStream.close();
    EXPECT_EQ(fileLines(dir_ / "RUN1.PRP"), std::vector<std::string>{std::string(70, 'A') + "PAY1" + std::string(6, 'B')});
}

TEST_F(HostInterpreter, ALineBeyond127CharactersGoesOnAsAFurtherLine) {
    // With 130 characters, the first 127 form one output line and the remaining DEF the next; the
    // template's following line is not joined to DEF. The command stream is used because the
    // 72-column cut would hide the split.
    write(tpl("WIDE.TPL"), std::string(127, 'C') + "DEF\nnext\n");
    start();
    host().prpStream.open(AString(dir_ / "RUN1.PRP"));
    host().processTemplate("PAY1", "QYZPRP", "WIDE.TPL", host().prpStream);
    host().prpStream.close();
    EXPECT_EQ(fileLines(dir_ / "RUN1.PRP"), (std::vector<std::string>{std::string(127, 'C'), "DEF", "next"}));
}

TEST_F(HostInterpreter, AnUnclosedReferenceIsReportedAndTheLineWrittenAsRead) {
    // 16 + 60 + 8 = 84 characters with one closed and one open reference. The whole line falls
    // back to its raw text, so even the closed %QYZMBR% stays unresolved and the cut to 72 columns
    // is not applied.
    const std::string unclosed = "//STEP %QYZMBR% " + std::string(60, 'X') + " %QYZMBR";
    write(tpl("OPEN.TPL"), "first %QYZMBR%\n" + unclosed + "\nthird\n");
    start();
    EXPECT_EQ(process("QYZJCX", "OPEN.TPL"), (std::vector<std::string>{"first PAY1", unclosed, "third"}));
    // The message gives the line's number in the template, the template and the part. Processing
    // goes on with the third line, and the return code stays 0.
    EXPECT_EQ(messages_.lines(), std::vector<std::string>{"0WNQ.CG.000.e 65, 2 OPEN.TPL " + dir_ / "part.txt"});
    EXPECT_EQ(Condition::returnCode, 0);
}

TEST_F(HostInterpreter, OnlyExactDirectiveLinesAreDirectives) {
    // A trailing blank, lower case, a leading blank and a trailing character each turn a directive
    // into ordinary text, which is copied unchanged.
    write(tpl("D.TPL"), "?DD? \n?dd?\n ?LINK?\n?ALLOC?x\n");
    start();
    EXPECT_EQ(process("QYZJCX", "D.TPL"), (std::vector<std::string>{"?DD? ", "?dd?", " ?LINK?", "?ALLOC?x"}));
}

TEST_F(HostInterpreter, WithoutAPartTypeNoPartParameterIsDefined) {
    write(tpl("E.TPL"), "%QYZPTYPE%|%QYZMBR%|%QYZDBCS,none%\n");
    start();
    // With an empty part type this value must survive, as the interpreter neither sets nor clears
    // the part parameters. The member passed by process() is ignored too: QYZMBR resolves to
    // nothing and is reported, while QYZDBCS takes its default without a message.
    SymParm::set("QYZPTYPE", "CALLERS");
    EXPECT_EQ(process("", "E.TPL"), std::vector<std::string>{"CALLERS||NONE"});
    EXPECT_EQ(messages_.lines(), std::vector<std::string>{"0WNQ.CG.000.e 70, QYZMBR  " + tpl("E.TPL")});
}

TEST_F(HostInterpreter, LinkCopiesTheLinkEditTemplateInPlace) {
    std::filesystem::create_directories(dir_ / "led");
    write(tpl("P.TPL"), "%QYZPTYPE% before\n?LINK?\n%QYZPTYPE% after\n");
    write(dir_ / "led/PAY1.LED", "%QYZPTYPE% %QYZMBR% own link edit\n");
    start();
    // Directory and name must both be known before the ?LINK? line is reached. The inserted lines
    // see the part type QYZLED, and the line after the directive must see QYZPRP again.
    host().linkEditDir = AString(dir_ / "led");
    host().linkEditTemplateName = "PAY1.LED";
    EXPECT_EQ(process("QYZPRP", "P.TPL"),
              (std::vector<std::string>{"QYZPRP before", "QYZLED PAY1 own link edit", "QYZPRP after"}));
}

TEST_F(HostInterpreter, BindAndJobCardTemplatesComeFromTheirOwnPlaces) {
    std::filesystem::create_directories(dir_ / "bdc");
    // Both file names exist in both directories with different texts, so the result shows which
    // directory was searched. A bind part reads B.TPL from the bind directory but ZQN2OPCA.TPL
    // from the template directory; a source part ignores the bind directory.
    write(dir_ / "bdc/B.TPL", "from the bind directory\n");
    write(tpl("B.TPL"), "from the template directory\n");
    write(tpl("ZQN2OPCA.TPL"), "announce %QYZPTYPE%\n");
    write(dir_ / "bdc/ZQN2OPCA.TPL", "not this one\n");
    write(dir_ / "card.jcl", "//%QYZMBR% JOB\n");
    option("jobCardFileName", dir_ / "card.jcl");
    start();
    host().bindDir = AString(dir_ / "bdc");
    EXPECT_EQ(process("QYZBND", "B.TPL"), std::vector<std::string>{"from the bind directory"});
    EXPECT_EQ(process("QYZBND", "ZQN2OPCA.TPL"), std::vector<std::string>{"announce QYZBND"});
    EXPECT_EQ(process("QYZSRC", "B.TPL"), std::vector<std::string>{"from the template directory"});
    // The job card is given by its full path, outside both directories, and still has its
    // references resolved, here with the run's name as member.
    EXPECT_EQ(process("JOB", dir_ / "card.jcl", "RUN1"), std::vector<std::string>{"//RUN1 JOB"});
}

TEST_F(HostInterpreter, AMissingTemplateEndsTheRun) {
    start();
    EXPECT_THROW(process("QYZJCP", "NOSUCH.TPL"), CndSevereError);
    // Only the last message is compared, so others may come before it. The check for an empty list
    // must stop the test, since back() on an empty vector is undefined.
    const std::vector<std::string> lines = messages_.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "0WNQ.CG.000.e 2, NOSUCH.TPL");
}

TEST_F(HostInterpreter, OverrideFilesReplaceTheFamilysTemplateForTheirMember) {
    std::filesystem::create_directories(dir_ / "led");
    write(dir_ / "led/PAY1.LED", "x\n");
    option("userLinkEditFileName", dir_ / "led");
    start();
    // The override file asked for and its path type, then the directory and name expected
    // afterwards.
    struct Case {
        const char* file;
        TemplateMgr::Enum_PathTypes type;
        std::string dir;
        const char* name;
    };
    // An existing override yields its own directory and name. A missing one yields the template
    // directory and leaves the name alone. The bind case differs in that no override directory was
    // given as an option.
    const Case cases[] = {
        {"PAY1.LED", TemplateMgr::path_LinkEdit, dir_ / "led", "PAY1.LED"},
        {"PAY2.LED", TemplateMgr::path_LinkEdit, tpl(), "kept"},
        {"PAY1.BDC", TemplateMgr::path_BindControl, tpl(), "kept"},  // no directory: the current one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The starting value makes an untouched name visible; the directory starts empty and has
        // to be filled in either way.
        AString dir, name = "kept";
        host().locateOverride(c.file, dir, name, c.type);
        EXPECT_EQ(dir, AString(c.dir));
        EXPECT_EQ(name, c.name);
    }
}
