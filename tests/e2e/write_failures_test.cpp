// A part that cannot be written (a folder where the file goes, a full device, a file-size limit,
// a rename that fails as the part takes its name) or a template that is missing: the run ends
// with return code 12 and the failure's own messages, also when the failure comes while the last
// build parts are written; it reports no failed internal check, and no part as generated that it
// does not leave (a map group's parts are reported only once all of them stand). Every part is written whole or not
// at all: the parts the run completed before the failure are on disk, no other part of the run
// is (no build part of a run that ended at 12, no temporary file), and a folder holding an
// earlier run keeps that run's files wherever this run completed none.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"
#include "tests/support/test_paths.h"

namespace {
enum class Fault {
    FolderInTheWay,   // a folder of the part's name: the part cannot be opened
    FullDevice,       // the part's writes fail with "No space left on device"
    SizeLimit,        // the run's file-size limit is smaller than the program
    MissingTemplate,  // the template is found nowhere
    FailedRename,     // the completed part cannot take its name ("Input/output error")
    FailedRenameWithoutLinks,  // the same, on a file system without hard links
};

struct Case {
    const char* definition;  // under the source folder
    Fault fault;
    const char* target;  // the part that fails, or the template taken away
    // For a full device: the device fills up at the first write of the part that carries this
    // text; null: at its first write.
    const char* fullFrom;
    // The severe message; "{out}" stands for the output folder.
    const char* message;
    // The parts the run completes before it fails, which are on disk afterwards.
    std::vector<std::string> whole;
    bool programFails;  // the failing part is one that the generator writes for the program
};

const std::string kBatch = "examples/batch_application.json";     // HXABATCH, run PAYROLL
const std::string kHxb = "examples/hxbbatch_application.json";    // HXBBATCH, run PAYHXB
const std::string kRxmds = "examples/rxmds_application.json";     // RXMDS, run PAYRX
const std::string kZv = "examples/zvdtl_application.json";        // ZVDTL, run ORDZV
const std::string kDds = "tests/e2e/data_description.json";       // RXMDS, run CUSTAPP
// QDBBMP, run PRUN: the map group PGRP with one print map gets its FMW source PGRP.FMW and two
// mapping programs, PGRP.CBL (message queues) and PGRPP1.CBL (files), written in that order.
const std::string kQdbGroup = "tests/e2e/print_group_qdbbmp.json";

const Case kCases[] = {
    // The program, then each run-level file (which the Control task opens) fails.
    {kBatch.c_str(), Fault::FolderInTheWay, "PAYROLL.CBL", nullptr, "0ZQN0058S File {out}/PAYROLL.CBL", {}, true},
    {kBatch.c_str(), Fault::FullDevice, "PAYROLL.CBL", nullptr, "0ZQN0060S Writing file {out}/PAYROLL.CBL failed.", {}, true},
    {kBatch.c_str(), Fault::SizeLimit, "PAYROLL.CBL", nullptr, "0ZQN0060S Writing file {out}/PAYROLL.CBL failed.", {}, true},
    {kBatch.c_str(), Fault::FullDevice, "PAYROLL.JCX", nullptr, "0ZQN0060S Writing file {out}/PAYROLL.JCX failed.",
     {"PAYROLL.CBL"}, false},
    {kBatch.c_str(), Fault::FullDevice, "PAYROLL.JCP", nullptr, "0ZQN0060S Writing file {out}/PAYROLL.JCP failed.", {}, false},
    {kBatch.c_str(), Fault::FullDevice, "PAYROLL.PRP", nullptr, "0ZQN0060S Writing file {out}/PAYROLL.PRP failed.", {}, false},
    {kBatch.c_str(), Fault::FullDevice, "PAYROLL.PCF", nullptr, "0ZQN0060S Writing file {out}/PAYROLL.PCF failed.", {}, false},
    // The device fills up while the last build parts are written: every member is complete,
    // no run-level file is written.
    {kBatch.c_str(), Fault::FullDevice, "PAYROLL.PCF", ":part name=PAYROLL.JCX",
     "0ZQN0060S Writing file {out}/PAYROLL.PCF failed.", {"PAYROLL.CBL", "DEPTS.CBL"}, false},
    {kHxb.c_str(), Fault::FullDevice, "PAYHXB.PCF", ":part name=PAYHXB.JCX",
     "0ZQN0060S Writing file {out}/PAYHXB.PCF failed.", {"PAYROLL.CBL", "DEPTS.CBL"}, false},
    {kRxmds.c_str(), Fault::FullDevice, "PAYRX.PCF", ":part name=PAYRX.CLR",
     "0ZQN0060S Writing file {out}/PAYRX.PCF failed.",
     {"PAYROLL.CBL", "PAYDATA.DDS", "PAYMAPSFM.FMT", "PAYMSG.MSG"}, false},
    // A template that only the close of the template manager reads.
    {kHxb.c_str(), Fault::MissingTemplate, "ZQN2VPEJ.TPL", nullptr, "0ZQN0002S File ZQN2VPEJ.TPL cannot be found.",
     {"PAYROLL.CBL", "DEPTS.CBL"}, false},
    {kRxmds.c_str(), Fault::MissingTemplate, "ZQN24PEJ.TPL", nullptr, "0ZQN0002S File ZQN24PEJ.TPL cannot be found.",
     {"PAYROLL.CBL", "PAYDATA.DDS", "PAYMAPSFM.FMT", "PAYMSG.MSG"}, false},
    {kZv.c_str(), Fault::MissingTemplate, "ZQN2CPXF.TPL", nullptr, "0ZQN0002S File ZQN2CPXF.TPL cannot be found.",
     {"ORDZV.CBL", "ORDZV.LNK", "ZVMAPSFM.FMT", "ZVMAPSFM.LNK", "ZVSTATES.CBL", "ZVSTATES.LNK"}, false},
    // A member fails: what earlier members completed stays, no run-level file is written (no
    // 0-byte run job, no command-language job of a program never written).
    {kBatch.c_str(), Fault::MissingTemplate, "ZQN2MEBE.TPL", nullptr, "0ZQN0002S File ZQN2MEBE.TPL cannot be found.",
     {"PAYROLL.CBL"}, false},
    {kHxb.c_str(), Fault::FullDevice, "PAYROLL.CBL", nullptr, "0ZQN0060S Writing file {out}/PAYROLL.CBL failed.", {}, true},
    {kZv.c_str(), Fault::FullDevice, "ORDZV.CBL", nullptr, "0ZQN0060S Writing file {out}/ORDZV.CBL failed.", {}, true},
    {kRxmds.c_str(), Fault::FullDevice, "PAYROLL.CBL", nullptr, "0ZQN0060S Writing file {out}/PAYROLL.CBL failed.", {}, true},
    {kRxmds.c_str(), Fault::MissingTemplate, "ZQN24TEM.TPL", nullptr, "0ZQN0002S File ZQN24TEM.TPL cannot be found.",
     {"PAYROLL.CBL", "PAYDATA.DDS", "PAYMAPSFM.FMT"}, false},
    // A member's build part and a binary format module.
    {kZv.c_str(), Fault::FullDevice, "ORDZV.LNK", nullptr, "0ZQN0060S Writing file {out}/ORDZV.LNK failed.",
     {"ORDZV.CBL"}, false},
    {kRxmds.c_str(), Fault::FullDevice, "PAYMAPSFM.FMT", nullptr, "0ZQN0061S File {out}/PAYMAPSFM.FMT",
     {"PAYROLL.CBL", "PAYDATA.DDS"}, false},
    {kDds.c_str(), Fault::FullDevice, "CUSTAPP.CBL", nullptr, "0ZQN0060S Writing file {out}/CUSTAPP.CBL failed.", {}, true},
    {kDds.c_str(), Fault::SizeLimit, "CUSTAPP.CBL", nullptr, "0ZQN0060S Writing file {out}/CUSTAPP.CBL failed.", {}, true},
    {kDds.c_str(), Fault::FolderInTheWay, "CUSTPF.DDS", nullptr, "0ZQN0058S File {out}/CUSTPF.DDS", {"CUSTAPP.CBL"}, true},
    // The data-description part is short: its write fails when it is closed.
    {kDds.c_str(), Fault::FullDevice, "CUSTPF.DDS", nullptr, "0ZQN0061S File {out}/CUSTPF.DDS", {"CUSTAPP.CBL"}, true},
    // A map group's parts take their names together once all are written: a later part that
    // fails, or a rename of the group's commit, leaves none of them (the FMW source and the first
    // mapping program, written before, are not reported).
    {kQdbGroup.c_str(), Fault::FullDevice, "PGRP.CBL", nullptr, "0ZQN0060S Writing file {out}/PGRP.CBL failed.", {}, false},
    {kQdbGroup.c_str(), Fault::FullDevice, "PGRPP1.CBL", nullptr, "0ZQN0060S Writing file {out}/PGRPP1.CBL failed.", {},
     false},
    {kQdbGroup.c_str(), Fault::FailedRename, "PGRPP1.CBL", nullptr, "0ZQN0061S File {out}/PGRPP1.CBL", {}, false},
    {kQdbGroup.c_str(), Fault::FailedRename, "PGRP.FMW", nullptr, "0ZQN0061S File {out}/PGRP.FMW", {}, false},
    {kQdbGroup.c_str(), Fault::FailedRenameWithoutLinks, "PGRPP1.CBL", nullptr, "0ZQN0061S File {out}/PGRPP1.CBL", {},
     false},
    // The run-level files of a run take their names together too.
    {kBatch.c_str(), Fault::FailedRename, "PAYROLL.PRP", nullptr, "0ZQN0061S File {out}/PAYROLL.PRP",
     {"PAYROLL.CBL", "DEPTS.CBL"}, false},
};

const char* faultName(Fault fault) {
    switch (fault) {
        case Fault::FolderInTheWay: return "folder in the way";
        case Fault::FullDevice: return "full device";
        case Fault::SizeLimit: return "file-size limit";
        case Fault::MissingTemplate: return "missing template";
        case Fault::FailedRename: return "failed rename";
        case Fault::FailedRenameWithoutLinks: return "failed rename without hard links";
    }
    return "";
}

std::string sourceFile(const std::string& path) { return std::string(ZQN_TEST_FIXTURES) + "/../../" + path; }

std::string replaced(std::string text, const std::string& place, const std::string& value) {
    for (std::size_t at = text.find(place); at != std::string::npos; at = text.find(place, at + value.size()))
        text.replace(at, place.size(), value);
    return text;
}

// The regular files of a folder by name, with their bytes.
std::map<std::string, std::string> filesIn(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file()) files[entry.path().filename().string()] = fileText(entry.path().string());
    return files;
}

std::vector<std::string> namesOf(const std::map<std::string, std::string>& files) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files) names.push_back(name);
    return names;
}

// Two moments of the generation clock, so that an earlier run's parts differ from this run's.
constexpr const char* kEarlierRun = "1700000000";
constexpr const char* kThisRun = "1800000000";

class WriteFailures : public ZqngenTest {
protected:
    // zqngen, or a copy of it beside the libraries whose resources lack the template: the
    // installed resources come last on the search path, so a template is missing only there.
    std::string programWithout(const char* templateName) {
        const std::filesystem::path bin = dir / (std::string("without-") + templateName);
        if (std::filesystem::exists(bin)) return (bin / "zqngen").string();
        const std::filesystem::path built = std::filesystem::path(zqngenPath()).parent_path();
        std::filesystem::create_directories(bin / "resources/templates");
        std::filesystem::copy_file(built / "zqngen", bin / "zqngen");
        std::filesystem::permissions(bin / "zqngen", std::filesystem::perms::owner_all);
        for (const auto& entry : std::filesystem::directory_iterator(built))
            if (entry.path().extension() == ".so") std::filesystem::create_symlink(entry.path(), bin / entry.path().filename());
        for (const auto& entry : std::filesystem::directory_iterator(built / "resources"))
            if (entry.is_regular_file()) std::filesystem::create_symlink(entry.path(), bin / "resources" / entry.path().filename());
        for (const auto& entry : std::filesystem::directory_iterator(built / "resources/templates"))
            if (entry.path().filename() != templateName)
                std::filesystem::create_symlink(entry.path(), bin / "resources/templates" / entry.path().filename());
        return (bin / "zqngen").string();
    }

    // Runs the definition into the folder at the clock's moment, with the case's fault when given.
    ZqngenResult generate(const std::string& definition, const std::string& out, const char* moment,
                          const Case* c = nullptr) {
        std::string environment = std::string("env -u DPATH -u ZQN_RESOURCES SOURCE_DATE_EPOCH=") + moment + " ";
        std::string limit;
        std::string program = zqngenPath();
        if (c != nullptr && c->fault == Fault::FullDevice) {
            // The preloaded writer comes before the sanitizers' run-time in a sanitizer build.
            environment += std::string("LD_PRELOAD='") + ZQN_FAILING_WRITES + "' ZQN_FAIL_WRITES_TO='" + c->target +
                           "' ZQN_FAIL_WRITES_FROM='" + (c->fullFrom ? c->fullFrom : "") +
                           "' ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0\" ";
        }
        if (c != nullptr && (c->fault == Fault::FailedRename || c->fault == Fault::FailedRenameWithoutLinks))
            environment += std::string("LD_PRELOAD='") + ZQN_FAILING_WRITES + "' ZQN_FAIL_RENAME_TO='/" + c->target +
                           (c->fault == Fault::FailedRenameWithoutLinks ? "' ZQN_FAIL_LINK=1" : "'") +
                           " ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0\" ";
        if (c != nullptr && c->fault == Fault::FolderInTheWay) std::filesystem::create_directory(out + "/" + c->target);
        // 8 blocks of the shell's size (512 or 1024 bytes): more than the short parts need, less
        // than the program.
        if (c != nullptr && c->fault == Fault::SizeLimit) limit = "ulimit -f 8 && ";
        if (c != nullptr && c->fault == Fault::MissingTemplate) program = programWithout(c->target);
        const std::string command = limit + environment + "'" + program + "' -o '" + out + "' '" +
                                    sourceFile(definition) + "' >'" + (dir / "stdout") + "' 2>'" + (dir / "stderr") + "'";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, fileText(dir / "stdout"), fileText(dir / "stderr")};
    }

    // The parts of a run without a fault, at the clock's moment; once per definition and moment.
    const std::map<std::string, std::string>& cleanRun(const std::string& definition, const char* moment) {
        const std::string key = definition + "@" + moment;
        auto found = clean_.find(key);
        if (found != clean_.end()) return found->second;
        const std::string out = dir / ("clean-" + std::to_string(clean_.size()));
        std::filesystem::create_directory(out);
        const ZqngenResult result = generate(definition, out, moment);
        // 4: the RXMDS example warns of the table part that the table preparation makes.
        EXPECT_LE(result.status, 4) << definition << "\n" << result.err;
        return clean_[key] = filesIn(out);
    }

    std::map<std::string, std::map<std::string, std::string>> clean_;
};
}  // namespace

TEST_F(WriteFailures, AFailedRunEndsAt12AndLeavesWholePartsOnly) {
    for (const Case& c : kCases) {
        const std::string what = std::string(c.definition) + ": " + c.target + ", " + faultName(c.fault);
        const std::map<std::string, std::string>& thisRun = cleanRun(c.definition, kThisRun);

        // Into an empty folder: the parts completed before the failure, nothing else.
        const std::string out = dir / "out";
        std::filesystem::remove_all(out);
        std::filesystem::create_directory(out);
        const ZqngenResult result = generate(c.definition, out, kThisRun, &c);
        // Not killed by the file-size signal: the run ends with its return code.
        EXPECT_EQ(result.status, 12) << what << "\n" << result.err;
        EXPECT_NE(result.err.find(replaced(c.message, "{out}", out)), std::string::npos) << what << "\n" << result.err;
        EXPECT_NE(result.err.find("0ZQN0064I Run-time library error "), std::string::npos) << what << "\n" << result.err;
        EXPECT_EQ(result.err.find("ZQN0003S"), std::string::npos) << what << "\n" << result.err;
        if (c.fault != Fault::MissingTemplate) {
            // One failure, one message naming the part: no second one when the part is closed.
            const std::string path = out + "/" + c.target;
            EXPECT_EQ(result.err.find(path), result.err.rfind(path)) << what << "\n" << result.err;
        }
        if (c.programFails) {
            EXPECT_EQ(result.err.find("ZQN0005I"), std::string::npos) << what << "\n" << result.err;
        }
        EXPECT_EQ(reportedPartsMissing(result.err, out), std::vector<std::string>{}) << what << "\n" << result.err;
        std::vector<std::string> whole = c.whole;
        std::sort(whole.begin(), whole.end());
        const std::map<std::string, std::string> written = filesIn(out);
        EXPECT_EQ(namesOf(written), whole) << what << "\n" << result.err;
        for (const auto& [name, bytes] : written) {
            ASSERT_TRUE(thisRun.count(name)) << what << ": " << name;
            EXPECT_EQ(bytes, thisRun.at(name)) << what << ": " << name;
        }
        if (c.fault == Fault::FolderInTheWay) continue;

        // Into a folder holding an earlier run: the completed parts replace the earlier ones,
        // every other file of the earlier run stays as it was.
        std::filesystem::remove_all(out);
        std::filesystem::create_directory(out);
        const std::map<std::string, std::string>& earlier = cleanRun(c.definition, kEarlierRun);
        for (const auto& [name, bytes] : earlier) std::ofstream(out + "/" + name, std::ios::binary) << bytes;
        EXPECT_EQ(generate(c.definition, out, kThisRun, &c).status, 12) << what;
        std::map<std::string, std::string> expected = earlier;
        for (const std::string& name : c.whole) expected[name] = thisRun.at(name);
        const std::map<std::string, std::string> after = filesIn(out);
        EXPECT_EQ(namesOf(after), namesOf(expected)) << what;
        for (const auto& [name, bytes] : after) {
            const bool same = expected.count(name) && bytes == expected.at(name);
            EXPECT_TRUE(same) << what << ": " << name << (earlier.count(name) && bytes == earlier.at(name) ? " (earlier)" : "");
        }
    }
}

TEST_F(WriteFailures, TheRunWithoutAFaultListsEveryPart) {
    // The same runs with nothing in the way: the listings the failed runs leave out exist.
    const std::string out = dir / "out";
    const ZqngenResult result = runZqngen(dir, "-o '" + out + "' '" + sourceFile(kBatch) + "'");
    EXPECT_EQ(result.status, 0) << result.err;
    const std::string parts = fileText(out + "/PAYROLL.PCF");
    for (const char* part : {"PAYROLL.CBL", "PAYROLL.JCX", "PAYROLL.JCP", "PAYROLL.PRP"})
        EXPECT_NE(parts.find(std::string(":part name=") + part), std::string::npos) << part << "\n" << parts;
    const std::string sent = fileText(out + "/PAYROLL.PRP");
    for (const char* type : {"QYZSRC", "QYZJCX", "QYZPCF", "QYZJCP"})
        EXPECT_NE(sent.find(std::string("SEND PART(PAYROLL) TYPE(") + type + ")"), std::string::npos) << type << "\n"
                                                                                                      << sent;
    // No part is left under a temporary name.
    for (const auto& entry : std::filesystem::directory_iterator(out))
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
}

// A map group that ends well reports its parts once all of them stand, in the order it writes
// them: the FMW source, the mapping program of the message queues, that of the files, then the
// form whose option is off.
TEST_F(WriteFailures, AMapGroupThatEndsWellReportsEachOfItsPartsInTheirOrder) {
    const std::string out = dir / "out";
    const ZqngenResult result = runZqngen(dir, "-o '" + out + "' '" + sourceFile(kQdbGroup) + "'");
    EXPECT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> expected = {
        "0ZQN0009I FMW source PGRP has been generated.",
        "0ZQN0007I Mapping program PGRP has been generated.",
        "0ZQN0007I Mapping program PGRPP1 has been generated.",
        "0ZQN0010I The LSQF mapping program is not generated because its generation option is off.",
    };
    EXPECT_EQ(linesOf(result.err), expected);
    EXPECT_EQ(reportedPartsMissing(result.err, out), std::vector<std::string>{});
}
