// The parts control file: its header (user line, then every symbolic parameter in force but the
// passwords) and the entries of every kind of part.
#include "templates/parts_control_file.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/symparm.h"
#include "services/enums.h"
#include "tests/support/task_run.h"
#include "tests/templates/template_run.h"

namespace {
// Opens the parts control file of a manager that builds nothing else, writes entries into it and
// compares the text. The order matters: startPlain() sets up the manager through which pcf()
// reaches the file, open() writes the header from the symbolic parameters in force at that moment,
// the add calls append their entries, and close() comes before the file is read. Parameters set
// before open() therefore appear in the header, and entries take their system, date and time from
// them as well.
class PartsControl : public TemplateRun {
protected:
    PartsControl()
        : TemplateRun({{"QYZENV", "HXABATCH"},
                       {"QYZUSRID", "usr1"},
                       {"QYZGDATE", "2026-12-12"},
                       {"QYZGTIME", "10.11.12"}}) {}

    // The file of a manager that writes nothing else.
    PartsControlFile& pcf() { return TemplateMgr::tm->pcf; }
    // Has to come before the first pcf() call, which goes through the manager pointer
    // TemplateMgr::tm.
    void startPlain() { start(std::make_unique<NoBuildParts>()); }

    // Line 2 of an entry in the output folder, without its end.
    std::string location() const { return " pwspath=\"" + out() + "\" date=\"2026-12-12\" time=\"10.11.12\""; }
};

using Writer = ABoolean (PartsControlFile::*)(const AString&);
// Holding the writer as a member pointer lets one loop call every kind of entry with the same
// name, so a new kind needs only a new row.
struct EntryCase {
    Writer writer;
    const char* firstLine;  // after ":part name=PAY1"
};
// The rows also fix the order in which the entries are expected in the file. The extension does
// not always follow the method's name: addPrep writes .PRP and addMGF writes .MSG.
const EntryCase kEntries[] = {
    {&PartsControlFile::addJCP, ".JCP type=PREPJCL system=HXABATCH"},
    {&PartsControlFile::addRXP, ".RXP type=PREPRXP system=HXABATCH"},
    {&PartsControlFile::addLNK, ".LNK type=PREPLNK system=HXABATCH"},
    {&PartsControlFile::addJCX, ".JCX type=RUNJCL system=HXABATCH"},
    {&PartsControlFile::addCLX, ".CLX type=RUNDORVA system=HXABATCH"},
    {&PartsControlFile::addRXX, ".RXX type=RUNREXX system=HXABATCH"},
    {&PartsControlFile::addPrep, ".PRP type=PREPREXX system=HXABATCH"},
    {&PartsControlFile::addFormat, ".FMT type=MAPFM system=HXABATCH"},
    {&PartsControlFile::addCopy, ".CPY type=COPYBOOK system=HXABATCH"},
    {&PartsControlFile::addFMW, ".FMW type=FMW system=HXABATCH"},
    {&PartsControlFile::addPPT, ".PPT type=PPT system=HXABATCH"},
    {&PartsControlFile::addPCT, ".PCT type=PCT system=HXABATCH"},
    {&PartsControlFile::addBind, ".BND type=BIND system=HXABATCH"},
    {&PartsControlFile::addCLP, ".CLP type=PREPCL system=HXABATCH"},
    {&PartsControlFile::addCLR, ".CLR type=RUNTIMECL system=HXABATCH"},
    {&PartsControlFile::addCLJ, ".CLJ type=JOBCL system=HXABATCH"},
    {&PartsControlFile::addMGF, ".MSG type=MSGCL system=HXABATCH"},
    {&PartsControlFile::addDDS, ".DDS type=DDS system=HXABATCH"},
    {&PartsControlFile::addTable, ".TAB type=TABLE system=HXABATCH"},
};
}  // namespace

TEST_F(PartsControl, HeaderListsEveryParameterButThePasswordsThenTheEntries) {
    startPlain();
    // One password is defined through set and the other through add, so the header has to leave
    // them out whichever way they came in.
    SymParm::set("QYZPREPDBPASSWORD", "s3cr3t");
    SymParm::add("QYZPREPDESTPASSWORD", "s3cr3t");
    SymParm::set("QYZPREPDESTUID", "uid7");
    SymParm::set("QYZGDATE", "2026-12-13");  // defined twice: both lines, the newer first
    SymParm::set("QYZGDATE", "2026-12-12");
    ASSERT_TRUE(pcf().open("RUN1"));
    for (const EntryCase& entry : kEntries) EXPECT_TRUE((pcf().*entry.writer)("PAY1"));
    pcf().close();

    // The header runs from the newest definition to the oldest and shows values in capitals, uid7
    // as UID7. QYZGDATE comes three times: twice from this test and once, further down, from the
    // fixture.
    std::vector<std::string> expected = {
        ":userid=\"USR1\".",
        ":symparm symbol=QYZGDATE value=\"2026-12-12\".",
        ":symparm symbol=QYZGDATE value=\"2026-12-13\".",
        ":symparm symbol=QYZPREPDESTUID value=\"UID7\".",
        ":symparm symbol=QYZGTIME value=\"10.11.12\".",
        ":symparm symbol=QYZGDATE value=\"2026-12-12\".",
        ":symparm symbol=QYZUSRID value=\"USR1\".",
        ":symparm symbol=QYZENV value=\"HXABATCH\".",
    };
    // A plain entry is two lines, and the full stop after the location ends it.
    for (const EntryCase& entry : kEntries) {
        expected.push_back(std::string(":part name=PAY1") + entry.firstLine);
        expected.push_back(location() + ".");
    }
    EXPECT_EQ(lines("RUN1.PCF"), expected);
    // Header values come out in capitals, so the search is for a capital piece of the password;
    // the next check covers the names of both password parameters.
    EXPECT_EQ(fileText(out("RUN1.PCF")).find("3CR3T"), std::string::npos);
    EXPECT_EQ(fileText(out("RUN1.PCF")).find("PASSWORD"), std::string::npos);
    EXPECT_TRUE(messages_.lines().empty());
}

TEST_F(PartsControl, CobolEntryNamesCompilerAndPreparationSteps) {
    struct Case {
        const char* env;
        bool txmr;
        const char* dbcs;  // null: QYZDBCS undefined
        const char* first;
        const char* third;
    };
    // The transaction preparation follows the environment, the extension also the flag: DKWTXMR
    // gives txmrprep=Y with the flag on or off, but .CCP only with it on. HXATXMR keeps .CBL even
    // with the flag.
    const Case cases[] = {
        {"HXABATCH", false, nullptr, ".CBL type=MAINAPPL system=HXABATCH language=COBOLK", " txmrprep=N  sqlprep=Y dbcsprep=N."},
        {"HXATXMR", true, "Y", ".CBL type=MAINAPPL system=HXATXMR language=COBOLK", " txmrprep=Y  sqlprep=Y dbcsprep=Y."},
        {"DKWTXMR", true, nullptr, ".CCP type=MAINAPPL system=DKWTXMR language=COBOLK", " txmrprep=Y  sqlprep=Y dbcsprep=N."},
        {"DKWTXMR", false, nullptr, ".CBL type=MAINAPPL system=DKWTXMR language=COBOLK", " txmrprep=Y  sqlprep=Y dbcsprep=N."},
        {"HXBTXMR", true, nullptr, ".CBL type=MAINAPPL system=HXBTXMR language=HXCOBOLV2", " txmrprep=Y  sqlprep=Y dbcsprep=N."},
        {"HXBBATCH", false, nullptr, ".CBL type=MAINAPPL system=HXBBATCH language=HXCOBOLV2", " txmrprep=N  sqlprep=Y dbcsprep=N."},
        {"RXMDS", false, nullptr, ".CBL type=MAINAPPL system=RXMDS language=MDSCOBOL", " txmrprep=N  sqlprep=Y dbcsprep=N."},
    };
    startPlain();
    SymParm::set("QYZCOBOLTYPE", "MAINAPPL");
    SymParm::set("QYZSQL", "Y");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.env) + (c.txmr ? " txmr" : ""));
        SymParm::set("QYZENV", c.env);
        if (c.dbcs) SymParm::set("QYZDBCS", c.dbcs);
        ASSERT_TRUE(pcf().open("RUN1"));
        EXPECT_TRUE(pcf().addCobol("PAY1", c.txmr));
        pcf().close();
        std::vector<std::string> written = lines("RUN1.PCF");
        ASSERT_GE(written.size(), 3u);
        // The header grows with the number of parameters in force, so the entry is taken from the
        // end: its three lines are the last ones. The size check before it keeps the iterator
        // inside the vector.
        const std::vector<std::string> entry(written.end() - 3, written.end());
        EXPECT_EQ(entry, (std::vector<std::string>{std::string(":part name=PAY1") + c.first, location(), c.third}));
        // A value left in force would reach the next cases: the Y of the second one would turn the
        // expected dbcsprep=N of the third into Y.
        if (c.dbcs) SymParm::remove("QYZDBCS");
        SymParm::remove("QYZENV");
    }
    EXPECT_TRUE(messages_.lines().empty());
}

// The extension depends on the target system option, while the system= text comes from QYZENV.
// That parameter stays HXABATCH here, so both expected lines name it.
TEST_F(PartsControl, FormatModuleIsAnObjectOnlyOnThePcTarget) {
    for (Enum_System target : {SysDKWTXMR, SysHXABATCH}) {
        option("targSys", target);
        run_.nextRun();
        startPlain();
        ASSERT_TRUE(pcf().open("RUN1"));
        pcf().addFormat("GRP1");
        pcf().close();
        // An entry of this kind has two lines, which puts its first line second from the end.
        EXPECT_EQ(lines("RUN1.PCF").at(lines("RUN1.PCF").size() - 2),
                  target == SysDKWTXMR ? ":part name=GRP1.OBJ type=MAPFM system=HXABATCH"
                                       : ":part name=GRP1.FMT type=MAPFM system=HXABATCH");
    }
}

TEST_F(PartsControl, EachEntryLiesInTheDirectoryOfItsPartType) {
    // The folder name holds the part type as a parameter, so each kind of part resolves to a
    // folder of its own: QYZPCF for the control file, QYZJCX for the run job, QYZSRC for the
    // program.
    option("genOut", dir_ / "out/%QYZPTYPE,PCF%");
    startPlain();
    // Defined beforehand to show that writing entries leaves the caller's member name as it was.
    SymParm::set("QYZMBR", "OUTER");
    SymParm::set("QYZCOBOLTYPE", "CALLEDAPPL");
    SymParm::set("QYZSQL", "N");
    ASSERT_TRUE(pcf().open("RUN1"));
    pcf().addJCX("PAY1");
    pcf().addCobol("PAY1", false);
    pcf().close();
    const std::vector<std::string> written = fileLines(dir_ / "out/QYZPCF/RUN1.PCF");
    // Five lines are two for the run job and three for the COBOL program.
    ASSERT_GE(written.size(), 5u);
    const std::vector<std::string> entries(written.end() - 5, written.end());
    EXPECT_EQ(entries, (std::vector<std::string>{
                           ":part name=PAY1.JCX type=RUNJCL system=HXABATCH",
                           " pwspath=\"" + dir_ / "out/QYZJCX" + "\" date=\"2026-12-12\" time=\"10.11.12\".",
                           ":part name=PAY1.CBL type=CALLEDAPPL system=HXABATCH language=COBOLK",
                           " pwspath=\"" + dir_ / "out/QYZSRC" + "\" date=\"2026-12-12\" time=\"10.11.12\"",
                           " txmrprep=N  sqlprep=N dbcsprep=N.",
                       }));
    EXPECT_EQ(SymParm::getValue("QYZMBR"), "OUTER");
    // The part type may be defined only while a location is worked out; left behind, it would send
    // later paths to the wrong folder.
    EXPECT_FALSE(SymParm::isDefined("QYZPTYPE"));
}

TEST_F(PartsControl, OpeningAgainStartsTheFileAnew) {
    startPlain();
    ASSERT_TRUE(pcf().open("RUN1"));
    pcf().addJCP("PAY1");
    SymParm::set("QYZNEW", "x");
    ASSERT_TRUE(pcf().open("RUN1"));
    pcf().close();
    const std::vector<std::string> written = lines("RUN1.PCF");
    // Six lines are the user line, QYZNEW and the fixture's four parameters. The PAY1 entry
    // written after the first open is gone, and the new parameter shows that the header was built
    // again.
    ASSERT_EQ(written.size(), 6u);
    EXPECT_EQ(written[1], ":symparm symbol=QYZNEW value=\"X\".");
}

TEST_F(PartsControl, UndefinedParametersAreReportedNamingTheFileAndLeftEmpty) {
    startPlain();
    // The fixture defines the time once, so this leaves it undefined for the header and for the
    // entry.
    SymParm::remove("QYZGTIME");
    ASSERT_TRUE(pcf().open("RUN1"));
    pcf().addBind("PAY1");
    pcf().close();
    EXPECT_EQ(lines("RUN1.PCF").back(), " pwspath=\"" + out() + "\" date=\"2026-12-12\" time=\"\".");
    // No template is read: the message names the parts control file in its place.
    EXPECT_EQ(messages_.lines(), std::vector<std::string>{"0WNQ.CG.000.e 70, QYZGTIME  " + out() + "/RUN1.PCF"});
}

// QYZSQL is deliberately left undefined. Unlike the missing time, this counts as N and is not
// reported.
TEST_F(PartsControl, ProgramWithoutSqlIsListedWithoutSqlPreparationAndNoMessage) {
    startPlain();
    SymParm::set("QYZCOBOLTYPE", "MAINAPPL");
    ASSERT_TRUE(pcf().open("RUN1"));
    pcf().addCobol("PAY1", false);
    pcf().close();
    EXPECT_EQ(lines("RUN1.PCF").back(), " txmrprep=N  sqlprep=N dbcsprep=N.");
    EXPECT_TRUE(messages_.lines().empty());
}
