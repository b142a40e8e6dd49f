/*
 * Runs the template manager's base behaviour in a run built by hand: choosing a family from
 * QYZENV, opening and deleting the manager, resolving paths, defining preparation parameters and
 * opening part files. A fixture lays out a Control record, an optional preparation record and
 * symbolic parameters in an image, makes that image the current caller memory and points taskSet
 * at it. Tests of family choice go through TemplateMgr::createTemplateMgr and look at the shared
 * TemplateMgr::tm, while tests of the base class mostly use a small manager of their own. The task
 * set, the parameter list, the return code and tm are shared state, so a test that needs other
 * options ends the run and begins a new one. Reported messages are captured and compared as text.
 */
#include "templates/template_mgr.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "driver/symparm.h"
#include "platform/caller_memory.h"
#include "services/condition.h"
#include "services/enums.h"
#include "services/message_text.h"
#include "services/module.h"
#include "services/task_set.h"
#include "templates/template_families.h"
#include "tests/support/laid_out_record.h"
#include "tests/support/message_capture.h"
#include "tests/support/run_context.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_paths.h"
#include "tests/support/written_lines.h"
#include "workbench/reader/control_layout.h"
#include "workbench/reader/control_lists_layout.h"
#include "workbench/reader/image_builder.h"
#include "workbench/reader/preparation_record_layout.h"

namespace {
// The fourteen texts of the preparation record, in record order.
const char* const kPrepTexts[14] = {"SqlDb",     "dbUser",       "Secret1Pw",  "host.Example", "uId7",
                                    "Secret2Pw", "/prep/Dest/",  "sess1",      "acct9",        "ftpD x",
                                    "ftpS y",    "send z",       "tcpip",      "LibDir"};

using Parameters = std::vector<std::pair<std::string, std::string>>;

// The defaults ask for a preparation job and no run job, with a preparation record present.
// targSys stays at SysHXABATCH even in the tests that expect another family, because QYZENV and
// not this field decides which manager is created.
struct RunOptions {
    std::uint32_t genPrepJcl = 1;
    std::uint32_t genExecJcl = 0;
    std::uint32_t targSys = SysHXABATCH;
    bool withPrepRecord = true;
    // The caller's symbolic parameters, defined as the Control task does (upper-cased).
    Parameters parameters;
};

// The message numbers of the lines written with the catalogue missing ("0WNQ.CG.000.e <n>, ...").
std::vector<std::string> numbersOf(const std::vector<std::string>& lines) {
    // The fixed beginning "0WNQ.CG.000.e " is 14 characters long, so the number starts at index 14
    // and runs up to the first comma. In "0WNQ.CG.000.e 62, ZQNSPTPL ..." the comma is at index
    // 16, which leaves 16 - 14 = 2 characters, "62".
    std::vector<std::string> numbers;
    for (const std::string& line : lines) numbers.push_back(line.substr(14, line.find(',') - 14));
    return numbers;
}

// A manager of our own that records what the tear-down does with it.
class ProbeMgr : public TemplateMgr {
public:
    // The counter and the flag are held by reference so that a test can still read them once the
    // manager has been deleted. Both must therefore outlive the manager.
    ProbeMgr(int& closes, bool& destroyed, bool severeInClose)
        : closes_(closes), destroyed_(destroyed), severeInClose_(severeInClose) {}
    ~ProbeMgr() override { destroyed_ = true; }
    ABoolean open() override { return true; }
    ABoolean close() override {
        // Counted before the severe condition is raised, so that a close that fails still shows up
        // as one call.
        ++closes_;
        if (severeInClose_) reportSevere(probeModule(), 1, 61, {"TRAILER.JCX"});
        return true;
    }
    // The add and processTemplate overrides accept whatever they get and write nothing, so a test
    // with this manager sees only what the base class does.
    ABoolean add(const Gex_Appl*) override { return true; }
    ABoolean add(const Gex_MapGroup*) override { return true; }
    ABoolean add(const Gex_Table*) override { return true; }
    ABoolean processTemplate(const AString&, const char*, const AString&, OutputFile&) override { return true; }

private:
    // A function-local static: the module is built on the first severe report and then shared by
    // all probes, so that it outlives each of them.
    static Module& probeModule() {
        static Module module("ZQNTSTPL", "T1", kOtherUnits);
        return module;
    }
    int& closes_;
    bool& destroyed_;
    bool severeInClose_;
};

// Each test starts with a default run already begun by SetUp, which defines no symbolic parameters
// and so no QYZENV. Tests that need a manager from createTemplateMgr call restart with a QYZENV of
// their own.
class TemplateManagers : public ::testing::Test {
protected:
    void SetUp() override { begin(RunOptions{}); }
    // Ending the run here also covers a test that stopped halfway through a restart, since finish
    // may be called when there is nothing left to end.
    void TearDown() override { finish(); }

    // Starts a run with a Control record of the given options.
    void begin(const RunOptions& options) {
        // The run context comes first because the lines below fill state shared by the whole
        // process, which belongs to the run that starts here.
        run_.emplace();
        Condition::setup(messages_.handle());
        // With a module name that cannot be found there is no message catalogue, so each message
        // comes out as its number and inserts. The tests compare exactly that form.
        setMessageModuleName("NOSUCHMODULE");
        ImageBuilder image;
        LaidOutRecord control(image, controlRecordLayout());
        // The zero or non-zero values of the two job options matter later: the manager turns them
        // into its _doPrepFlag and _doExecFlag.
        control.set("genPrepJcl", options.genPrepJcl).set("genExecJcl", options.genExecJcl).set("targSys", options.targSys);
        // The Control record points to the preparation record by its address in the same image.
        // When the record is left out the field is not set, and TemplateMgr::preparationRecord()
        // then gives a null record.
        if (options.withPrepRecord) {
            LaidOutRecord prep(image, preparationRecordLayout());
            for (std::size_t i = 0; i < std::size(kPrepTexts); ++i) prep.set(preparationRecordLayout().fields.at(i).name, kPrepTexts[i]);
            control.set("preparationRecord", prep.address());
        }
        // Only addresses are collected here. The SymParm objects are made from them at the end,
        // once the image has become the current memory in which those addresses mean something.
        std::vector<std::uint32_t> entries;
        // A run that creates a manager names its user and generation time for the parts
        // control file the manager opens.
        Parameters parameters;
        // Only a run with a QYZENV gets the three extra parameters. Tests that count definitions
        // rely on this: the default run starts with an empty list, while a run with QYZENV and one
        // more parameter starts with 3 + 2 = 5.
        for (const auto& parameter : options.parameters)
            if (parameter.first == "QYZENV") parameters = {{"QYZUSRID", "u1"}, {"QYZGDATE", "d"}, {"QYZGTIME", "t"}};
        // The test's own parameters come after the three defaults, so they are defined later and
        // hide a default of the same name.
        parameters.insert(parameters.end(), options.parameters.begin(), options.parameters.end());
        for (const auto& [name, value] : parameters)
            entries.push_back(LaidOutRecord(image, symbolicParameterLayout()).set("name", name).set("value", value).address());
        // The image is handed over only after the last record has been laid out. A record added
        // after this point would not be in the memory that the run reads.
        memory_ = std::make_unique<CallerMemory>(image.take());
        CallerMemory::setCurrent(memory_.get());
        // An address within the image, not a pointer, so it is usable only while memory_ is the
        // current caller memory.
        taskSet.ctl = control.address();
        // The managers' parts go to a folder of the test, from the echo templates.
        taskSet.genOut = AString(out_.path());
        taskSet.templateDirectory = AString(std::string(ZQN_TEST_FIXTURES) + "/../templates/echo");
        taskSet.mbrName = "RUN1";
        for (std::uint32_t entry : entries) new SymParm(entry);
    }
    void finish() {
        // The run ends before its memory is released, so that nothing torn down with the run finds
        // its records already gone. Both resets do nothing when there is no run.
        run_.reset();
        memory_.reset();
    }
    // Only the run and its memory are renewed. The message capture and the output folder last for
    // the whole test, so messages of earlier runs stay in messages_.lines().
    void restart(const RunOptions& options) {
        finish();
        begin(options);
    }

    // Resolves through a throwaway probe, which shows that resolvePath needs neither an opened
    // manager nor TemplateMgr::tm. The result comes back through the second parameter.
    static AString resolved(TemplateMgr::Enum_PathTypes type) {
        int closes = 0;
        bool destroyed = false;
        ProbeMgr manager(closes, destroyed, false);
        AString path;
        manager.resolvePath(type, path);
        return path;
    }

    // Members are destroyed in reverse order, so run_ goes before memory_, and both go before the
    // folder and the capture they use. Keep this order, which matches finish.
    MessageCapture messages_;
    TempDir out_;
    std::unique_ptr<CallerMemory> memory_;
    std::optional<RunContext> run_;
};

// Expected values for relative directories are built from this, because the resolved paths are
// absolute and depend on where the test is started.
std::string cwd() { return std::filesystem::current_path().string(); }
}  // namespace

// Compares the exact dynamic type, since a cast would also accept a class derived from the
// expected one. Case does not matter in the value, and ZVDTL and ZVBATCH share one class.
TEST_F(TemplateManagers, QyzenvChoosesTheFamily) {
    struct Case {
        const char* env;
        std::type_index expected;
    };
    const Case cases[] = {
        {"QDBBMP", typeid(QDBBMP_TemplateMgr)},     {"QDBVS", typeid(QDBVS_TemplateMgr)},
        {"HXATXMR", typeid(HXATXMR_TemplateMgr)},   {"HXABATCH", typeid(HXABATCH_TemplateMgr)},
        {"hxabatch", typeid(HXABATCH_TemplateMgr)}, {"DKWTXMR", typeid(DKWTXMR_TemplateMgr)},
        {"JRW", typeid(JRW_TemplateMgr)},           {"HXBBATCH", typeid(HXBBATCH_TemplateMgr)},
        {"HXBTXMR", typeid(HXBTXMR_TemplateMgr)},   {"RXMDS", typeid(RXMDS_TemplateMgr)},
        {"rxmds", typeid(RXMDS_TemplateMgr)},       {"ZVDTL", typeid(ZV_Tran_TemplateMgr)},
        {"ZVBATCH", typeid(ZV_Tran_TemplateMgr)},   {"ZvBatch", typeid(ZV_Tran_TemplateMgr)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env);
        restart(RunOptions{.parameters = {{"QYZENV", c.env}}});
        EXPECT_TRUE(TemplateMgr::createTemplateMgr(0));
        ASSERT_NE(TemplateMgr::tm, nullptr);
        EXPECT_EQ(std::type_index(typeid(*TemplateMgr::tm)), c.expected);
        // The capture spans all restarts, so this also holds for the cases before the current one.
        EXPECT_TRUE(messages_.lines().empty());
    }
}

// Checks the base classes through casts, as other code may reach a family through its branch. JRW
// lies under both HXA and Host, whereas DKWTXMR lies outside the Host branch and so has none of
// its members.
TEST_F(TemplateManagers, FamiliesSitInTheirBranchesOfTheTree) {
    restart(RunOptions{.parameters = {{"QYZENV", "JRW"}}});
    TemplateMgr::createTemplateMgr(0);
    EXPECT_NE(dynamic_cast<HXA_TemplateMgr*>(TemplateMgr::tm.get()), nullptr);
    EXPECT_NE(dynamic_cast<Host_TemplateMgr*>(TemplateMgr::tm.get()), nullptr);
    restart(RunOptions{.parameters = {{"QYZENV", "HXBTXMR"}}});
    TemplateMgr::createTemplateMgr(0);
    EXPECT_NE(dynamic_cast<HXB_TemplateMgr*>(TemplateMgr::tm.get()), nullptr);
    restart(RunOptions{.parameters = {{"QYZENV", "ZVDTL"}}});
    TemplateMgr::createTemplateMgr(0);
    EXPECT_NE(dynamic_cast<ZV_TemplateMgr*>(TemplateMgr::tm.get()), nullptr);
    restart(RunOptions{.parameters = {{"QYZENV", "DKWTXMR"}}});
    TemplateMgr::createTemplateMgr(0);
    EXPECT_EQ(dynamic_cast<Host_TemplateMgr*>(TemplateMgr::tm.get()), nullptr);
}

TEST_F(TemplateManagers, UnknownQyzenvIsASevereInternalError) {
    // The name must match as a whole: branch names such as HXA and ZV are refused, and so is
    // HXABATCH with a trailing blank, which is not trimmed.
    for (const char* env : {"XYZ", "HXA", "HXABATCH ", "QDB/VS", "ZV", ""}) {
        SCOPED_TRACE(env);
        restart(RunOptions{.parameters = {{"QYZENV", env}}});
        // Earlier cases leave their messages in the capture, so each case checks that exactly one
        // line was added.
        std::size_t before = messages_.lines().size();
        EXPECT_THROW(TemplateMgr::createTemplateMgr(0), CndSevereError);
        EXPECT_EQ(TemplateMgr::tm, nullptr);
        auto lines = messages_.lines();
        ASSERT_EQ(lines.size(), before + 1);
        EXPECT_EQ(lines.back(), "0WNQ.CG.000.e 62, ZQNSPTPL Invalid value for QYZENV");
        EXPECT_EQ(Condition::returnCode, 12);
    }
}

// Uses the default run, which has no QYZENV. Two messages are expected in this order: 70 for the
// undefined parameter, then the same 62 that an unknown value gets.
TEST_F(TemplateManagers, UndefinedQyzenvIsReportedThenRefused) {
    EXPECT_THROW(TemplateMgr::createTemplateMgr(0), CndSevereError);
    EXPECT_EQ(TemplateMgr::tm, nullptr);
    auto lines = messages_.lines();
    EXPECT_EQ(numbersOf(lines), (std::vector<std::string>{"70", "62"}));
    EXPECT_EQ(lines.back(), "0WNQ.CG.000.e 62, ZQNSPTPL Invalid value for QYZENV");
}

// Any non-zero option counts as yes, as 2 and 7 show. Bit 0x40 of the parts table sets isRVLT and
// leaves the manager unopened, so genExecJcl 7 gives a true _doExecFlag there but a false one with
// parts table 0, where opening clears it.
TEST_F(TemplateManagers, FlagsComeFromTheControlRecordAndThePartsTable) {
    struct Case {
        std::uint32_t genPrepJcl, genExecJcl, partsTable;
        bool prep, exec, rvlt;
    };
    const Case cases[] = {
        {1, 0, 0, true, false, false},
        {0, 7, 0, false, false, false},  // opened: no application in the run, so no run job
        {0, 7, 0x40, false, true, true},
        {0, 0, 0x40, false, false, true},
        {2, 3, 0x40, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.partsTable);
        restart(RunOptions{.genPrepJcl = c.genPrepJcl, .genExecJcl = c.genExecJcl, .parameters = {{"QYZENV", "HXABATCH"}}});
        EXPECT_TRUE(TemplateMgr::createTemplateMgr(c.partsTable));
        ASSERT_NE(TemplateMgr::tm, nullptr);
        EXPECT_EQ(TemplateMgr::tm->_doPrepFlag, c.prep);
        EXPECT_EQ(TemplateMgr::tm->_doExecFlag, c.exec);
        EXPECT_EQ(TemplateMgr::tm->isRVLT, c.rvlt);
    }
}

TEST_F(TemplateManagers, NewManagersStartEmpty) {
    // An opened manager would already have its parts control file open, so the initial state can
    // only be seen on one that was not opened.
    restart(RunOptions{.parameters = {{"QYZENV", "RXMDS"}}});
    // Under library control the manager is created without being opened.
    TemplateMgr::createTemplateMgr(0x40);
    auto* host = dynamic_cast<Host_TemplateMgr*>(TemplateMgr::tm.get());
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(static_cast<int>(host->target), 0);
    EXPECT_TRUE(host->linkEditTemplateName.empty());
    EXPECT_TRUE(host->bindDir.empty());
    EXPECT_TRUE(host->linkEditDir.empty());
    const OutputFile* streams[] = {&host->pcf, &host->prpStream, &host->jcpStream, &host->jcxStream, &host->cljStream};
    for (const OutputFile* stream : streams) EXPECT_FALSE(stream->isOpen());
}

// The return value tells whether this call created the manager. A second call returns false before
// it reads QYZENV or the parts table, which is why XYZ raises nothing and 0x40 leaves isRVLT
// false.
TEST_F(TemplateManagers, ASecondCreateKeepsTheFirstManager) {
    restart(RunOptions{.parameters = {{"QYZENV", "HXABATCH"}}});
    ASSERT_TRUE(TemplateMgr::createTemplateMgr(0));
    TemplateMgr* first = TemplateMgr::tm.get();
    SymParm::set("QYZENV", "JRW");
    EXPECT_FALSE(TemplateMgr::createTemplateMgr(0));
    EXPECT_EQ(TemplateMgr::tm.get(), first);
    EXPECT_EQ(std::type_index(typeid(*TemplateMgr::tm)), std::type_index(typeid(HXABATCH_TemplateMgr)));
    // Even a value that names no family is not looked at then.
    SymParm::set("QYZENV", "XYZ");
    EXPECT_FALSE(TemplateMgr::createTemplateMgr(0x40));
    EXPECT_EQ(TemplateMgr::tm.get(), first);
    EXPECT_FALSE(first->isRVLT);
    EXPECT_TRUE(messages_.lines().empty());
}

TEST_F(TemplateManagers, DeleteClearsTheManager) {
    restart(RunOptions{.parameters = {{"QYZENV", "ZVBATCH"}}});
    ASSERT_TRUE(TemplateMgr::createTemplateMgr(0));
    TemplateMgr::deleteTemplateMgr();
    EXPECT_EQ(TemplateMgr::tm, nullptr);
    TemplateMgr::deleteTemplateMgr();  // nothing to do
    EXPECT_EQ(TemplateMgr::tm, nullptr);
}

// Closing and destroying are separate matters: the manager is destroyed and tm cleared in every
// case here, but close runs only for return codes 0 and 4 without isRVLT.
TEST_F(TemplateManagers, DeleteClosesOnlyOutsideLibraryControlInARunThatHasNotFailed) {
    struct Case {
        bool rvlt;
        std::int32_t returnCode;  // of the run so far
        int closes;
    };
    // A run that ended at return code 12 writes none of its run-level files.
    for (const Case& c : {Case{false, 0, 1}, Case{true, 0, 0}, Case{false, 4, 1}, Case{false, 12, 0}}) {
        SCOPED_TRACE(c.returnCode);
        int closes = 0;
        bool destroyed = false;
        // tm takes ownership of the probe, so the manager must not be used after
        // deleteTemplateMgr. The outcome is read from the two local variables instead.
        TemplateMgr::tm.reset(std::make_unique<ProbeMgr>(closes, destroyed, false));
        TemplateMgr::tm->isRVLT = c.rvlt;
        Condition::returnCode = c.returnCode;
        TemplateMgr::deleteTemplateMgr();
        EXPECT_EQ(closes, c.closes);
        EXPECT_TRUE(destroyed);
        EXPECT_EQ(TemplateMgr::tm, nullptr);
    }
}

// close raises message 61 as a severe condition. deleteTemplateMgr keeps it from leaving the call
// and still destroys the manager, yet the message itself has been written.
TEST_F(TemplateManagers, ASevereConditionInCloseDoesNotStopTheDeletion) {
    int closes = 0;
    bool destroyed = false;
    TemplateMgr::tm.reset(std::make_unique<ProbeMgr>(closes, destroyed, true));
    EXPECT_NO_THROW(TemplateMgr::deleteTemplateMgr());
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(TemplateMgr::tm, nullptr);
    EXPECT_EQ(numbersOf(messages_.lines()), std::vector<std::string>{"61"});
}

// Covers the clean-up of a configured directory: trailing slashes go except for the root, "." and
// ".." steps are folded, and relative paths are put under the current directory. References
// between percent signs are replaced: %QYZMBR% gives PAY01, and in %QYZPTYPE,jcl% the text after
// the comma is used, upper-cased, to give JCL.
TEST_F(TemplateManagers, ResolvesTheGenerationDirectory) {
    SymParm::set("QYZMBR", "pay01");  // stored upper-cased, as the tasks store it
    struct Case {
        const char* configured;
        std::string expected;
    };
    const Case cases[] = {
        {"", "."},
        {"/data/Gen/Out", "/data/Gen/Out"},  // never upper-cased
        {"/data/out/", "/data/out"},
        {"/data/out//", "/data/out"},
        {"/", "/"},
        {"rel/Dir", cwd() + "/rel/Dir"},
        {".", cwd()},
        {"/data/./a/../out", "/data/out"},
        {"/data/%QYZMBR%/x", "/data/PAY01/x"},
        {"/data/%QYZPTYPE,jcl%", "/data/JCL"},
        {"/data/%QYZMBR", "/data/%QYZMBR"},  // a reference left open stands as it is written
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configured);
        taskSet.genOut = c.configured;
        EXPECT_EQ(resolved(TemplateMgr::path_GenOut), c.expected);
    }
    // None of the cases is reported, not even the reference that lacks its closing percent sign.
    EXPECT_TRUE(messages_.lines().empty());
}

// Each option gets a different value, so a path type that read the wrong option would show. The
// preparation directory comes from the preparation record, where it is "/prep/Dest/", and loses
// its trailing slash like the others.
TEST_F(TemplateManagers, ResolvesEveryPathTypeFromItsOwnOption) {
    taskSet.genOut = "/gen";
    taskSet.templateDirectory = "/tpl/Dir/";
    taskSet.userLinkEditFileName = "/led";
    taskSet.userBindFileName = "";
    EXPECT_EQ(resolved(TemplateMgr::path_GenOut), "/gen");
    EXPECT_EQ(resolved(TemplateMgr::path_Templates), "/tpl/Dir");
    EXPECT_EQ(resolved(TemplateMgr::path_PrepDest), "/prep/Dest");
    EXPECT_EQ(resolved(TemplateMgr::path_LinkEdit), "/led");
    EXPECT_EQ(resolved(TemplateMgr::path_BindControl), ".");
}

// References are replaced at each call and not when the option is set, so one genOut follows the
// current member. Setting a parameter again hides the earlier definition, and removing it brings
// that one back: A1, then B2, then A1 again.
TEST_F(TemplateManagers, MemberReferencesTakeTheMemberOfTheMoment) {
    taskSet.genOut = "/gen/%QYZMBR%";
    SymParm::set("QYZMBR", "A1");
    EXPECT_EQ(resolved(TemplateMgr::path_GenOut), "/gen/A1");
    SymParm::set("QYZMBR", "B2");
    EXPECT_EQ(resolved(TemplateMgr::path_GenOut), "/gen/B2");
    SymParm::remove("QYZMBR");
    EXPECT_EQ(resolved(TemplateMgr::path_GenOut), "/gen/A1");
}

TEST_F(TemplateManagers, AnUnknownPathTypeIsASevereInternalError) {
    EXPECT_THROW(resolved(static_cast<TemplateMgr::Enum_PathTypes>(7)), CndSevereError);
    EXPECT_EQ(messages_.lines(),
              std::vector<std::string>{"0WNQ.CG.000.e 62, ZQNSPTPL Invalid resolvePath parameter"});
}

// The record holds fourteen texts but thirteen parameters are defined: the last text, LibDir, gets
// none. The count of 13 is exact because the default run defines no parameters of its own.
TEST_F(TemplateManagers, PreparationParametersAreDefinedInOrder) {
    int closes = 0;
    bool destroyed = false;
    ProbeMgr manager(closes, destroyed, false);
    EXPECT_TRUE(manager.setPrepParms(TemplateMgr::preparationRecord()));
    // Upper-cased values for database, session and transfer type; the destination directory
    // (resolved first) keeps its case, as the rest.
    const std::pair<const char*, const char*> expected[] = {
        {"QYZPREPSQLDB", "SQLDB"},        {"QYZPREPDBUSER", "DBUSER"},     {"QYZPREPDBPASSWORD", "SECRET1PW"},
        {"QYZPREPDESTHOST", "host.Example"}, {"QYZPREPDESTUID", "uId7"},   {"QYZPREPDESTPASSWORD", "Secret2Pw"},
        {"QYZPREPDESTDIR", "/prep/Dest"}, {"QYZPREPSESSION", "SESS1"},     {"QYZPREPDESTACCOUNT", "acct9"},
        {"QYZPREPFTPCMDDBCS", "ftpD x"},  {"QYZPREPFTPCMDSBCS", "ftpS y"}, {"QYZPREPSENDCMDDBCS", "send z"},
        {"QYZTRANSFERTYPE", "TCPIP"},
    };
    ASSERT_EQ(SymParm::list_pAll.count, 13);
    // New definitions go to the front of the list, so walking from last through previous visits
    // them in the order in which setPrepParms made them.
    seqnode* node = SymParm::list_pAll.last;  // the oldest definition comes last
    for (const auto& [name, value] : expected) {
        ASSERT_NE(node, nullptr);
        // The list links nodes, and objectOf gives the parameter that a node belongs to.
        const SymParm* parm = objectOf<SymParm>(node);
        EXPECT_EQ(parm->name(), name);
        EXPECT_EQ(parm->value(), value) << name;
        node = node->previous;
    }
    EXPECT_TRUE(messages_.lines().empty());
}

// setPrepParms adds definitions without replacing older ones: the run starts with 5, has 18 after
// the 13 are added, and must be back at 5 after removePrepParms. The caller's own QYZPREPSESSION
// is hidden in between and must survive, so removal may take only the newest definition of a name.
TEST_F(TemplateManagers, RemovingThePreparationParametersUncoversEarlierOnes) {
    restart(RunOptions{.parameters = {{"QYZENV", "HXABATCH"}, {"QYZPREPSESSION", "old"}}});
    int closes = 0;
    bool destroyed = false;
    ProbeMgr manager(closes, destroyed, false);
    manager.setPrepParms(TemplateMgr::preparationRecord());
    EXPECT_EQ(SymParm::getValue("QYZPREPSESSION"), "SESS1");
    EXPECT_TRUE(manager.removePrepParms());
    EXPECT_EQ(SymParm::list_pAll.count, 5);  // the two of the test and the run's user, date and time
    EXPECT_EQ(SymParm::getValue("QYZPREPSESSION"), "OLD");
    EXPECT_EQ(SymParm::getValue("QYZENV"), "HXABATCH");
    for (const char* name : {"QYZPREPSQLDB", "QYZPREPDBPASSWORD", "QYZPREPDESTDIR", "QYZTRANSFERTYPE"})
        EXPECT_FALSE(SymParm::isDefined(name)) << name;
}

// A null record is a normal case: the same thirteen parameters are defined, so templates that
// refer to them still find them. The destination directory alone is not empty, because it passes
// through path resolution, which gives ".".
TEST_F(TemplateManagers, AMissingPreparationRecordGivesEmptyTexts) {
    restart(RunOptions{.withPrepRecord = false, .parameters = {}});
    int closes = 0;
    bool destroyed = false;
    ProbeMgr manager(closes, destroyed, false);
    EXPECT_TRUE(TemplateMgr::preparationRecord().isNull());
    EXPECT_TRUE(manager.setPrepParms(TemplateMgr::preparationRecord()));
    EXPECT_EQ(SymParm::list_pAll.count, 13);
    for (const SymParm* parm : objects<SymParm>(SymParm::list_pAll))
        EXPECT_EQ(parm->value(), parm->name() == "QYZPREPDESTDIR" ? "." : "") << parm->name();
    EXPECT_EQ(resolved(TemplateMgr::path_PrepDest), ".");
    EXPECT_TRUE(messages_.lines().empty());
}

TEST_F(TemplateManagers, PasswordsNeverReachTheTrace) {
    restart(RunOptions{.parameters = {{"QYZENV", "HXABATCH"}}});
    TempDir dir;
    std::string tracePath = dir / "RUN.trc";
    Module probe("ZQNTSTRC", "T1", kOtherUnits);
    // Tracing starts before the manager is created, so that creation, path resolution, lookup and
    // removal are all in the trace.
    probe.start(AString(tracePath), 6);
    ASSERT_TRUE(TemplateMgr::createTemplateMgr(0));
    TemplateMgr::tm->setPrepParms(TemplateMgr::preparationRecord());
    // The value is not needed. The call is made so that a lookup of a password also passes through
    // the traced code.
    SymParm::getValue("QYZPREPDBPASSWORD");
    TemplateMgr::tm->removePrepParms();
    std::string trace = traceText(tracePath);
    // These three searches show that the trace was really written. Without them the search for
    // passwords would also succeed on an empty trace.
    EXPECT_NE(trace.find("ABoolean TemplateMgr::createTemplateMgr(void)"), std::string::npos);
    EXPECT_NE(trace.find("-> QYZENV = HXABATCH"), std::string::npos);
    EXPECT_NE(trace.find("ABoolean TemplateMgr::resolvePath(Enum_PathTypes \"2\", AString& aPath)"),
              std::string::npos);
    // The database password is stored upper-cased and the other one as it stands, so each is
    // looked for in both spellings.
    for (const char* secret : {"Secret1Pw", "SECRET1PW", "Secret2Pw", "SECRET2PW"})
        EXPECT_EQ(trace.find(secret), std::string::npos) << secret;
}

// The folders Out and PAY01 do not exist beforehand, so opening the part must create them. The
// folder name comes from the parameter and the file name from the member and extension passed in.
TEST_F(TemplateManagers, OpensPartFilesInTheGenerationDirectory) {
    TempDir dir;
    taskSet.genOut = AString(dir / "Out/%QYZMBR%/");
    SymParm::set("QYZMBR", "pay01");
    int closes = 0;
    bool destroyed = false;
    ProbeMgr manager(closes, destroyed, false);
    OutputFile stream;
    manager.openPartFile("PAY01", ".PPT", stream);
    EXPECT_TRUE(stream.isOpen());
    EXPECT_EQ(stream.name(), AString(dir / "Out/PAY01/PAY01.PPT"));
    stream << "entry" << std::endl;
    stream.close();
    EXPECT_EQ(fileText(dir / "Out/PAY01/PAY01.PPT"), "entry\n");
}

// The file name is member plus extension, and it must name a file directly in the generation
// directory. A name with a slash is refused, and so are "." and "..", even though those two
// contain no slash.
TEST_F(TemplateManagers, PartFileNamesMustStayInTheirDirectory) {
    TempDir dir;
    taskSet.genOut = AString(dir.path());
    int closes = 0;
    bool destroyed = false;
    ProbeMgr manager(closes, destroyed, false);
    struct Case {
        const char* member;
        const char* extension;
        const char* fileName;
    };
    const Case cases[] = {{"../X", ".PPT", "../X.PPT"}, {"A/B", ".PCT", "A/B.PCT"}, {".", "", "."}, {"..", "", ".."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        OutputFile stream;
        EXPECT_THROW(manager.openPartFile(c.member, c.extension, stream), CndSevereError);
        EXPECT_FALSE(stream.isOpen());
        const std::vector<std::string> lines = messages_.lines();
        ASSERT_GE(lines.size(), 2u);
        // Each refusal writes two lines, first 64 with the reason and then 58 with the full path.
        // Lines of earlier cases are still in the capture, so the last two are compared.
        EXPECT_EQ(lines[lines.size() - 2],
                  std::string("0WNQ.CG.000.e 64, 22 The name \"") + c.fileName + "\" leaves the output folder");
        EXPECT_EQ(lines.back(), "0WNQ.CG.000.e 58, " + dir.path() + "/" + c.fileName);
    }
    // A refused name must leave nothing behind, so for "A/B.PCT" not even the folder A may have
    // been created.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}
