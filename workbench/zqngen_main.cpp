// zqngen [options] DEFINITION.json: reads the definition of one run, lays it out as the caller
// image and calls the generator's run entry. Messages of the run go to standard error in UTF-8; the
// exit status is the run's return code (at least 4 when the reader warned), or 2 for a bad
// command line or definition file (then nothing is generated).
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <optional>
#include <pthread.h>
#include <signal.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "driver/run_entry.h"
#include "platform/codepage_conversion.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "services/files.h"
#include "workbench/definition_reader.h"
#include "workbench/run_output.h"
#include "workbench/zqngen_options.h"

namespace {
constexpr int kUsageOrDefinitionError = 2;
constexpr int kRunNotStarted = 12;
// A run that the reader warned of (a program that is written but will not do what its
// definition says) ends with at least this return code, the severity of a warning.
constexpr std::int32_t kWarned = 4;

// Data files named by the definition (reserved words, templates, ...) are searched along DPATH;
// the resources installed beside the program, then its build-part templates, come last. An
// installation (cmake --install) keeps them in share/zqngen/resources instead; the message
// catalogues, looked for beside the libraries unless ZQN_RESOURCES names a folder, are then
// named there too.
void appendInstalledResourcesToDpath() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return;
    std::filesystem::path resources = program.parent_path() / "resources";
    if (!std::filesystem::is_directory(resources, error)) {
        resources = program.parent_path().parent_path() / "share" / "zqngen" / "resources";
        const char* named = std::getenv("ZQN_RESOURCES");
        if (!(named && *named)) setenv("ZQN_RESOURCES", resources.c_str(), 1);
    }
    const std::string installed = resources.string() + ":" + (resources / "templates").string();
    const char* current = std::getenv("DPATH");
    const std::string value = current && *current ? std::string(current) + ":" + installed : installed;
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
// it finished stay, as after a failed write. The handler does only what is safe at any point of
// the run: it unlinks the paths of the fixed table the parts enter (`unfinished_parts`), writes
// fixed texts and those paths with write(2), and raises the signal again under its default
// action. Stopping at the next write instead would leave a run in the reader or the analysis
// (seconds on a large definition) running on, and its temporaries would wait for it. The
// signals reach the main thread only, the one that fills the table: the message threads are
// started with them blocked.
void writeText(const char* text) {
    std::size_t length = 0;
    while (text[length] != '\0') ++length;
    while (length > 0) {
        const ssize_t written = ::write(STDERR_FILENO, text, length);
        if (written <= 0) return;
        text += written;
        length -= static_cast<std::size_t>(written);
    }
}

// The message of a stopped run, put together before it is written in one write, so that no
// line of the message threads comes into the middle of it.
char stopMessage[1 << 16];
std::size_t stopMessageLength = 0;
volatile std::sig_atomic_t unremovedCount = 0;

void appendToStopMessage(const char* text) {
    while (*text != '\0' && stopMessageLength + 1 < sizeof stopMessage) stopMessage[stopMessageLength++] = *text++;
    stopMessage[stopMessageLength] = '\0';
}

void nameUnremoved(const char* path) {
    unremovedCount = unremovedCount + 1;
    if (unremovedCount == 1)
        appendToStopMessage(", and these temporary files of parts it had not finished cannot be removed (their folder "
                            "may have turned read-only); remove them by hand:\n");
    appendToStopMessage("  ");
    appendToStopMessage(path);
    appendToStopMessage("\n");
}

extern "C" void stopRun(int signalNumber) {
    const int savedError = errno;
    appendToStopMessage(signalNumber == SIGINT ? "zqngen: the run was stopped by SIGINT; the parts it finished stay"
                                               : "zqngen: the run was stopped by SIGTERM; the parts it finished stay");
    unfinished_parts::removeAll(nameUnremoved);
    if (unremovedCount == 0) appendToStopMessage(", the temporary files of the parts it had not finished are removed.\n");
    writeText(stopMessage);
    errno = savedError;
    std::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

void stopRunOnSignals() {
    struct sigaction action {};
    action.sa_handler = stopRun;
    sigemptyset(&action.sa_mask);
    // While the handler runs, the other stop signal waits; it then ends the process by default.
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    action.sa_flags = SA_RESETHAND;
    for (int signalNumber : {SIGINT, SIGTERM}) ::sigaction(signalNumber, &action, nullptr);
}

// Blocks the stop signals on this thread while it lives, so that the threads started meanwhile
// never take them.
class StopSignalsBlocked {
public:
    StopSignalsBlocked() {
        sigset_t stops;
        sigemptyset(&stops);
        sigaddset(&stops, SIGINT);
        sigaddset(&stops, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &stops, &previous_);
    }
    ~StopSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    StopSignalsBlocked(const StopSignalsBlocked&) = delete;
    StopSignalsBlocked& operator=(const StopSignalsBlocked&) = delete;

private:
    sigset_t previous_;
};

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
    appendInstalledResourcesToDpath();
    RunImage image = readDefinitionFile(options.definitionFile, overrides);
    for (const std::string& warning : image.warnings) writeToStandardError(warning + "\n");

    if (const std::string missing = missingResources(); !missing.empty()) {
        writeToStandardError(missing);
        return kUsageOrDefinitionError;
    }
    MessageRelay messages(image.workstationCodePage);
    ProgressDecoder progress;
    std::optional<StopSignalsBlocked> blocked(std::in_place);
    HandleReader messageReader([&](std::string_view chunk) { messages.feed(chunk); });
    HandleReader progressReader([&](std::string_view chunk) {
        for (const std::string& line : progress.feed(chunk))
            if (options.progress) writeToStandardError(line + "\n");
    });
    blocked.reset();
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

int main(int argc, char** argv) {
    // A file-size limit then fails the write, which the run reports naming the part, instead of
    // killing the process.
    std::signal(SIGXFSZ, SIG_IGN);
    stopRunOnSignals();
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
