// libFuzzer target: each input is a definition file. It goes through the definition reader
// and, when the reader accepts it, through one run of ZQNCLMCP, as zqngen does. A definition
// error is the expected answer to most inputs; a crash, a sanitizer report, a leak or an
// exception other than DefinitionError escaping the reader is a finding. See docs/FUZZING.md.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <stdlib.h>

#include "driver/run_entry.h"
#include "workbench/zqngen/definition_reader.h"

namespace {
// The message and progress handles of every run.
int nullHandle = -1;

// Data files named by a definition (reserved words, templates) are searched along DPATH; the
// resources beside the program and their build-part templates serve, as they do for zqngen.
void putResourcesOnDpath() {
    const std::filesystem::path resources = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "resources";
    setenv("DPATH", (resources.string() + ":" + (resources / "templates").string()).c_str(), 1);
}

// The folder every input writes into, whatever genOut it names: made once (making and removing
// a folder per input would cost more than most runs), emptied before each input and removed at
// the end (a crash leaves it behind, with what the crashing run wrote).
std::string outputFolder;

void emptyOutputFolder() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(outputFolder, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    putResourcesOnDpath();
    std::string pattern = (std::filesystem::temp_directory_path() / "zqnfuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    outputFolder = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(outputFolder, ignored);
    });
    nullHandle = open("/dev/null", O_WRONLY);
    if (nullHandle < 0) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DefinitionOverrides overrides;
    overrides.outputDirectory = outputFolder;
    RunImage image;
    try {
        image = readDefinitionText(std::string(reinterpret_cast<const char*>(data), size), "input.json", overrides);
    } catch (const DefinitionError&) {
        return 0;
    }
    emptyOutputFolder();
    image.setHandles(nullHandle, nullHandle);
    ZQNCLMCP(image.bytes.data(), static_cast<std::uint32_t>(image.bytes.size()), image.parameterRecord);
    return 0;
}
