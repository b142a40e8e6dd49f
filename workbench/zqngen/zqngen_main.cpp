// zqngen [options] DEFINITION.json: reads the definition of one run, lays it out as the caller
// image and calls the generator's run entry. Messages of the run go to standard error in UTF-8; the
// exit status is the run's return code (at least 4 when the reader warned), or 2 for a bad
// command line or definition file (then nothing is generated). The program zqngen is a small
// starter (zqngen_start.cpp) that holds back SIGINT and SIGTERM from its first instruction and
// then loads this library, whose zqngenMain is the program's main.
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <pthread.h>
#include <signal.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "driver/run_entry.h"
#include "platform/codepage_conversion.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "services/files.h"
#include "workbench/zqngen/definition_reader.h"
#include "workbench/zqngen/run_output.h"
#include "workbench/zqngen/zqngen_options.h"

namespace {
constexpr int kUsageOrDefinitionError = 2;
constexpr int kRunNotStarted = 12;
// A run that the reader warned of (a program that is written but will not do what its
// definition says) ends with at least this return code, the severity of a warning.
constexpr std::int32_t kWarned = 4;

// Data files named by the definition (reserved words, templates, ...) are searched along DPATH;
// the resources folder (ZQN_RESOURCES, else the one beside the libraries or installed with them),
// then its build-part templates, come last, so that the run finds everything it reads there.
void appendResourcesToDpath() {
    const std::string resources = platform::moduleDirectory();
    const std::string folders = resources + ":" + resources + "/templates";
    const char* current = std::getenv("DPATH");
    const std::string value = current && *current ? std::string(current) + ":" + folders : folders;
    setenv("DPATH", value.c_str(), 1);
}

// The run reads its messages, comment texts, reserved words and templates from the resources
// folder; without it every message would lose its text. Names the folder and the file looked
// for, and what to do; empty when the default message catalogue is there.
std::string missingResources() {
    const std::string folder = platform::moduleDirectory();
    const std::string catalogue = folder + "/ZQNMSE31.res";
    std::error_code error;
    if (std::filesystem::is_regular_file(catalogue, error)) return {};
    return "zqngen: the message catalogue " + catalogue + " is not there, so the resources folder " + folder +
           " (messages, comment texts, reserved words, templates) is missing or incomplete; install zqngen "
           "with its resources folder, or set ZQN_RESOURCES to the folder that holds them.\n";
}

// A run stopped by SIGINT or SIGTERM (Ctrl-C, `timeout`, a batch system ending the job) removes
// the temporary files of the parts it has not finished, says so on standard error and ends by
// the same signal, so that its caller sees a stopped run (a shell's status 130 or 143); the parts
// it finished stay, as after a failed write. Both signals are blocked in every thread of zqngen
// from the starter's first instruction, and one thread of its own waits for them: no signal
// handler runs, so a stop may come at any point of the run, and as often as it likes (`timeout`
// sends its signal to the run and then to its process group). The first stop is taken once: the thread
// takes the lock of the temporary files for good (the run waits at its next part), removes them,
// takes standard error for good (no line of the run follows the note), writes the note and ends
// the process by the signal. A later signal stays pending, blocked, until then. A stop that comes
// while the reader reads a large definition, or the analysis runs, ends the run as promptly; one
// that came while the starter loaded the libraries waits, blocked, and is taken at once.
void stopRun(int signalNumber) {
    std::string unremoved;
    unfinished_parts::removeAllForGood([&](const std::string& path) { unremoved += "  " + path + "\n"; });
    std::string note = std::string("zqngen: the run was stopped by ") + (signalNumber == SIGINT ? "SIGINT" : "SIGTERM") +
                       "; the parts it finished stay";
    note += unremoved.empty() ? ", the temporary files of the parts it had not finished are removed.\n"
                              : ", and these temporary files of parts it had not finished cannot be removed (their "
                                "folder may have turned read-only); remove them by hand:\n" + unremoved;
    writeLastToStandardError(note);
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    ::sigaction(signalNumber, &byDefault, nullptr);
    sigset_t taken;
    sigemptyset(&taken);
    sigaddset(&taken, signalNumber);
    pthread_sigmask(SIG_UNBLOCK, &taken, nullptr);
    ::raise(signalNumber);
    ::_exit(128 + signalNumber);  // not reached: the signal ends the process
}

void stopRunOnSignals() {
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    std::thread([stops] {
        int signalNumber = 0;
        while (sigwait(&stops, &signalNumber) != 0) {
        }
        stopRun(signalNumber);
    }).detach();
}

// Text the run wrote in its workstation code page (names and texts of the definition in a
// message), in UTF-8 for standard error. ASCII reads the same in every workstation code page.
std::string inUtf8(const char* codePage, std::string_view text) {
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (codePage == nullptr || ascii) return std::string(text);
    return platform::shownInUtf8(codePage, std::string(text));
}

// Collects the text of the message handle and writes it to standard error line by line, in
// UTF-8: the handle keeps the run's bytes, the workstation code page's.
class MessageRelay {
public:
    explicit MessageRelay(const char* codePage) : codePage_(codePage) {}
    void feed(std::string_view chunk) {
        pending_ += converter_.feed(chunk);
        std::size_t end = pending_.rfind('\n');
        if (end == std::string::npos) return;
        writeToStandardError(inUtf8(codePage_, std::string_view(pending_).substr(0, end + 1)));
        pending_.erase(0, end + 1);
    }
    void finish() {
        pending_ += converter_.finish();
        if (!pending_.empty()) writeToStandardError(inUtf8(codePage_, pending_) + "\n");
        pending_.clear();
    }

private:
    const char* codePage_;
    LineEndConverter converter_;
    std::string pending_;
};

int run(const ZqngenOptions& options) {
    DefinitionOverrides overrides;
    overrides.outputDirectory = options.outputDirectory;
    overrides.trace = options.trace;
    overrides.generatorVersion = kZqngenVersion;
    // The reader looks for the files the definition names where the run will.
    appendResourcesToDpath();
    // Without its resources the reader would miss the reserved-word file, and the run every text.
    if (const std::string missing = missingResources(); !missing.empty()) {
        writeToStandardError(missing);
        return kUsageOrDefinitionError;
    }
    RunImage image = readDefinitionFile(options.definitionFile, overrides);
    for (const std::string& warning : image.warnings) writeToStandardError(warning + "\n");

    MessageRelay messages(image.workstationCodePage);
    ProgressDecoder progress;
    HandleReader messageReader([&](std::string_view chunk) { messages.feed(chunk); });
    HandleReader progressReader([&](std::string_view chunk) {
        for (const std::string& line : progress.feed(chunk))
            if (options.progress) writeToStandardError(line + "\n");
    });
    image.setHandles(messageReader.writeHandle(), progressReader.writeHandle());
    // The members and parts as the run takes them up, shown at once, not after the run.
    if (options.progress)
        platform::setProgressObserver([codePage = image.workstationCodePage](const std::string& note) {
            writeToStandardError("progress: " + inUtf8(codePage, note) + "\n");
        });

    const std::int32_t returnCode =
        ZQNCLMCP(image.bytes.data(), static_cast<std::uint32_t>(image.bytes.size()), image.parameterRecord);

    messageReader.finish();
    progressReader.finish();
    messages.finish();
    return image.warnings.empty() ? returnCode : std::max(returnCode, kWarned);
}
}  // namespace

extern "C" __attribute__((visibility("default"))) int zqngenMain(int argc, char** argv) {
    // A file-size limit then fails the write, which the run reports naming the part, instead of
    // killing the process.
    stopRunOnSignals();
    std::signal(SIGXFSZ, SIG_IGN);
    // The run keeps the memory it frees for its own later use. The definition reader's checks
    // free and take again hundreds of megabytes of a large definition; memory handed back to the
    // system at each free would be faulted in and cleared once more at each take, a cost that
    // grows faster than the definition. Blocks up to 32 MB come from the heap, larger ones (the
    // definition's text) are mapped on their own and go back when freed.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    // Small blocks freed go back into the heap at once (past the per-thread cache) rather than
    // waiting in the fast lists: those are merged into the heap in one sweep whenever a large
    // block is freed or asked for, and in the heap of a large definition each sweep reads chunks
    // spread over hundreds of megabytes, a cost that grows faster than the definition.
    mallopt(M_MXFAST, 0);
    try {
        const ZqngenOptions options = parseZqngenArguments(std::vector<std::string>(argv + 1, argv + argc));
        if (options.help) {
            std::fputs(kZqngenUsage, stdout);
            return 0;
        }
        if (options.version) {
            std::printf("zqngen %s\n", kZqngenVersion);
            return 0;
        }
        return run(options);
    } catch (const UsageError& error) {
        writeToStandardError(std::string(error.what()) + "\n");
    } catch (const DefinitionError& error) {
        writeToStandardError(std::string(error.what()) + "\n");
    } catch (const std::exception& error) {
        // The run could not be started (no pipe, no memory): as severe as a failed run.
        writeToStandardError(std::string("zqngen: ") + error.what() + "\n");
        return kRunNotStarted;
    }
    return kUsageOrDefinitionError;
}
