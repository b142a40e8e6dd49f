// cmake --install into an empty prefix: the installed zqngen, run from another folder with no
// search path of its own, finds its libraries, messages and templates and writes every example.
// And zqngen copied with its libraries into a folder of their own finds everything it reads in
// the resources folder that ZQN_RESOURCES names.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "tests/support/prepared_tables.h"
#include "tests/support/zqngen_run.h"
#include "tests/support/test_paths.h"

using Installation = ZqngenTest;

// Runs zqngen (the command before its options, with its environment) from a folder of its own
// on every example: each ends at its status and reports a part generated; with partsChecked,
// its output folder holds parts too.
static void runEveryExample(const TempDir& dir, const std::string& zqngen, bool partsChecked) {
    std::filesystem::create_directories(dir / "elsewhere");
    for (const auto& entry : std::filesystem::directory_iterator(std::string(ZQN_SOURCE_ROOT) + "/examples")) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        const std::string out = dir / ("out/" + name);
        const std::string run = "cd '" + (dir / "elsewhere") + "' && " + zqngen + " -o '" + out + "' '" +
                                entry.path().string() + "' >'" + (dir / "run.log") + "' 2>&1";
        const int status = std::system(run.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << fileText(dir / "run.log");
        EXPECT_EQ(WEXITSTATUS(status), exampleStatus(entry.path())) << fileText(dir / "run.log");
        if (partsChecked) {
            EXPECT_TRUE(std::filesystem::exists(out) && !std::filesystem::is_empty(out)) << fileText(dir / "run.log");
        }
        // Every example generates at least one part: an application program, a table or a map group's parts.
        EXPECT_NE(fileText(dir / "run.log").find(" has been generated."), std::string::npos) << fileText(dir / "run.log");
    }
}

TEST_F(Installation, TheInstalledZqngenWritesEveryExample) {
    // The build tree is the folder above the programs' bin/.
    const std::string buildTree = std::filesystem::path(zqngenPath()).parent_path().parent_path().string();
    const std::string prefix = dir / "prefix";
    const std::string install = "cmake --install '" + buildTree + "' --prefix '" + prefix + "' >'" +
                                (dir / "install.log") + "' 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << fileText(dir / "install.log");
    EXPECT_TRUE(std::filesystem::exists(prefix + "/lib/libzqndrivr.so"));
    EXPECT_TRUE(std::filesystem::exists(prefix + "/share/zqngen/resources/ZQNRES.WRD"));
    EXPECT_TRUE(std::filesystem::exists(prefix + "/share/zqngen/resources/templates/ZQN2OPCA.TPL"));
    EXPECT_FALSE(std::filesystem::exists(prefix + "/bin/resources"));

    runEveryExample(dir, "env -u DPATH -u ZQN_RESOURCES -u LD_LIBRARY_PATH '" + prefix + "/bin/zqngen'", true);
}

TEST_F(Installation, ACopyWithItsLibrariesFindsEverythingThroughZqnResources) {
    const std::filesystem::path bin = std::filesystem::path(zqngenPath()).parent_path();
    const std::filesystem::path copy = dir / "copy";
    std::filesystem::create_directories(copy);
    std::filesystem::copy_file(bin / "zqngen", copy / "zqngen");
    for (const auto& entry : std::filesystem::directory_iterator(bin))
        if (entry.path().extension() == ".so") std::filesystem::copy_file(entry.path(), copy / entry.path().filename());
    const std::string resources = std::string(ZQN_SOURCE_ROOT) + "/resources";

    runEveryExample(dir, "env -u DPATH -u LD_LIBRARY_PATH ZQN_RESOURCES='" + resources + "' '" + (copy / "zqngen").string() + "'",
                    false);
}
