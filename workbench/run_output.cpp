/*
 * Handles the text and progress records that a run writes, and checks the folders that a
 * definition names. A thread drains a pipe and passes raw chunks to a sink, while the line-end
 * converter and the progress decoder each take input cut at any byte and hold the incomplete end
 * until the next call. The folder checks stand apart from this: they walk the Control requests and
 * report a folder they cannot accept by an error, not by a return value.
 */
#include "workbench/run_output.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

#include "platform/codepage.h"
#include "platform/codepage_conversion.h"
#include "workbench/definition_error.h"
#include "workbench/member_checks.h"

namespace {
// A record is one code byte followed by a four-byte value, low byte first.
constexpr std::size_t kProgressRecordSize = 5;
constexpr std::uint8_t kStartRecord = 52;
constexpr std::uint8_t kPhaseRecord = 53;

const char* phaseText(std::uint32_t phase) {
    switch (phase) {
    case 1: return "started";
    case 2: return "accepting the task requests";
    case 3: return "running the tasks";
    case 4: return "finished";
    default: return "unknown phase";
    }
}

// The lock is a local static, made at the first call, so it is ready even for a caller that runs
// during static initialization.
std::mutex& standardErrorLock() {
    static std::mutex lock;
    return lock;
}
}  // namespace

std::string LineEndConverter::feed(std::string_view chunk) {
    std::string out;
    // The extra byte is for a carriage return held back from the chunk before.
    out.reserve(chunk.size() + 1);
    for (char c : chunk) {
        // A carriage return is held until the next character shows whether it belongs to a line
        // end. "a\r" followed by "\nb" gives "a" and then "\nb", while a lone carriage return is
        // put out unchanged. In "\r\r\n" the first is kept and the second joins the line feed.
        if (pendingCR_) {
            pendingCR_ = false;
            if (c == '\n') {
                out += '\n';
                continue;
            }
            out += '\r';
        }
        if (c == '\r')
            pendingCR_ = true;
        else
            out += c;
    }
    return out;
}

// To be called after the last chunk; without it a carriage return at the very end of the output
// would be lost.
std::string LineEndConverter::finish() {
    if (!pendingCR_) return std::string();
    pendingCR_ = false;
    return "\r";
}

std::vector<std::string> ProgressDecoder::feed(std::string_view chunk) {
    pending_.append(chunk);
    std::vector<std::string> lines;
    std::size_t at = 0;
    // Only whole records are decoded. With 12 bytes pending, two records give two lines and the
    // last 2 bytes wait for the next chunk.
    for (; pending_.size() - at >= kProgressRecordSize; at += kProgressRecordSize) {
        const auto* record = reinterpret_cast<const std::uint8_t*>(pending_.data() + at);
        // The bytes 53, 3, 0, 0, 0 give phase 3, "running the tasks". They are read as unsigned,
        // since a plain char above 127 could turn negative and spoil the value.
        std::uint32_t value = record[1] | (record[2] << 8) | (record[3] << 16) | (static_cast<std::uint32_t>(record[4]) << 24);
        lines.push_back(describe(record[0], value));
    }
    pending_.erase(0, at);
    return lines;
}

std::string ProgressDecoder::describe(std::uint8_t code, std::uint32_t value) {
    if (code == kStartRecord) return "progress: run started on thread " + std::to_string(value);
    if (code == kPhaseRecord) return "progress: phase " + std::to_string(value) + ": " + phaseText(value);
    return "progress: record " + std::to_string(code) + " with value " + std::to_string(value);
}

HandleReader::HandleReader(std::function<void(std::string_view)> sink) {
    int handles[2];
    // O_CLOEXEC keeps the pipe out of programs started by exec. One that inherited the write end
    // would hold it open, and the reader would not see the end of the data.
    if (pipe2(handles, O_CLOEXEC) != 0) throw std::runtime_error(std::string("cannot create a pipe: ") + std::strerror(errno));
    readHandle_ = handles[0];
    writeHandle_ = handles[1];
    // The thread starts last because it uses readHandle_ at once. The sink runs on this thread, so
    // whatever it shares with others needs its own locking, and an exception that leaves it ends
    // the process.
    thread_ = std::thread([this, sink = std::move(sink)] {
        char buffer[4096];
        for (;;) {
            // A count of 0 means that every write end is closed and the pipe is empty. An
            // interrupted read is tried again; any other error ends the loop.
            ssize_t count = read(readHandle_, buffer, sizeof buffer);
            if (count > 0)
                sink(std::string_view(buffer, static_cast<std::size_t>(count)));
            else if (count == 0 || errno != EINTR)
                break;
        }
    });
}

HandleReader::~HandleReader() {
    finish();
    // Closed only after finish has joined the thread, which may be reading from this handle until
    // then.
    if (readHandle_ >= 0) close(readHandle_);
}

// Closing the write end lets the thread read what is left and then stop, so after the join the
// sink has had all the data it will get. A copy of the write end still open elsewhere makes the
// join wait. A second call does nothing, which lets the destructor call it again.
void HandleReader::finish() {
    if (writeHandle_ >= 0) {
        close(writeHandle_);
        writeHandle_ = -1;
    }
    if (thread_.joinable()) thread_.join();
}

void writeToStandardError(std::string_view text) {
    // The lock is held until the whole text is out, so texts from two threads do not mix even when
    // write takes them in pieces.
    std::lock_guard<std::mutex> guard(standardErrorLock());
    while (!text.empty()) {
        ssize_t written = write(STDERR_FILENO, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        // Any other failure drops the rest of the text without a report.
        if (written <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

namespace {
// Whether a reference names a parameter like a password: its name, cut before a comma (which
// leads its default), upper-cased and without leading and trailing blanks, ends in PASSWORD.
bool namesSecret(const std::string& reference) {
    // " dbPassword ,x" is cut to " dbPassword ", becomes "DBPASSWORD" and matches. A name of
    // blanks alone does not.
    std::string name = reference.substr(0, reference.find(','));
    platform::mapCase(name.data(), name.size());
    const std::size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) return false;
    name = name.substr(first, name.find_last_not_of(' ') - first + 1);
    constexpr std::string_view kSuffix = "PASSWORD";
    return name.size() >= kSuffix.size() && name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0;
}

// The first parameter named like a password that a configured directory refers to, as the
// substitution reads it: "%%" is one percent sign, a reference runs from "%" to the next "%" that
// is not doubled, or to the end of the text; empty when there is none.
std::string secretReferenceIn(const std::string& directory) {
    for (std::size_t at = 0; at < directory.size();) {
        if (directory[at] != '%') {
            ++at;
            continue;
        }
        if (at + 1 < directory.size() && directory[at + 1] == '%') {
            at += 2;
            continue;
        }
        std::string name;
        // The first step passes the opening percent sign. In "a%%b%MYPASSWORD,x%c" the doubled
        // sign is skipped, the name is read as "MYPASSWORD,x", and "MYPASSWORD" is returned.
        for (++at; at < directory.size();) {
            if (directory[at] != '%') {
                name += directory[at++];
            } else if (at + 1 < directory.size() && directory[at + 1] == '%') {
                name += '%';
                at += 2;
            } else {
                ++at;
                break;
            }
        }
        // The name is cut at the comma again so that the error does not show the default, which
        // could be the password itself.
        if (namesSecret(name)) return name.substr(0, name.find(','));
    }
    return std::string();
}

void refuseSecretReference(const std::optional<DefinitionValue>& directory) {
    if (!directory || !directory->json().is_string()) return;
    const std::string secret = secretReferenceIn(directory->text());
    if (secret.empty()) return;
    directory->refuse("the directory refers to the symbolic parameter " + quoted(secret) +
                      ", which is named like a password: its value is never put into a path; name the folder "
                      "without it");
}
}  // namespace

void checkConfiguredDirectories(const DefinitionValue& root, bool outputDirectoryGiven) {
    const std::optional<DefinitionValue> tasks = root.member("tasks");
    if (!tasks) return;
    for (const DefinitionValue& task : tasks->elements()) {
        const std::optional<DefinitionValue> control = task.member("control");
        if (!control) continue;
        // With an output directory from the caller genOut is not examined, as in
        // checkOutputFolders, which then looks at that directory instead. The other folders are
        // checked in both cases.
        if (!outputDirectoryGiven) refuseSecretReference(control->member("genOut"));
        for (const char* key : {"templateDirectory", "userLinkEditFileName", "userBindFileName"})
            refuseSecretReference(control->member(key));
        if (const std::optional<DefinitionValue> preparation = control->member("preparationRecord"))
            refuseSecretReference(preparation->member("destinationDirectory"));
    }
}

namespace {
// What keeps the folder from being named on a line of the parts, in the workstation code page;
// empty when nothing does.
std::string unnamableFolder(const std::string& folder, const char* workstationCodePage) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    // The path is normalized by its text alone, which removes "." and ".." without looking at the
    // disk. If no absolute path can be made, the folder is judged as given.
    const std::string path = error ? folder : absolute.lexically_normal().string();
    // A control character would end or break the one line on which each part names the folder.
    const auto control = std::find_if(path.begin(), path.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7F;
    });
    if (control != path.end()) {
        return "the folder's full path " + quoted(path) + " holds the control character X'" +
               hexBytes(std::string(1, *control)) +
               "', which would break the line that names the folder in the parts control file (pwspath) and in the "
               "preparation parts (FROM()); give a folder whose path holds no control character";
    }
    std::string converted;
    std::size_t failedAt = 0;
    if (platform::convertUtf8Faithfully(workstationCodePage, path, converted, &failedAt)) return std::string();
    // The character that fails, whole: its first byte and the UTF-8 continuation bytes after it.
    std::size_t end = failedAt + 1;
    while (end < path.size() && (static_cast<unsigned char>(path[end]) & 0xC0) == 0x80) ++end;
    return "the folder's full path " + quoted(path) + " holds the character \"" +
           path.substr(failedAt, end - failedAt) + "\", which the run's workstation code page " + workstationCodePage +
           " lacks: the parts control file (pwspath) and the preparation parts name the folder in that code page; "
           "give a folder whose path holds characters of it";
}
}  // namespace

void checkOutputFolders(const DefinitionValue& root, const char* workstationCodePage,
                        const std::optional<std::string>& outputDirectory) {
    if (outputDirectory) {
        // The caller's folder has no place in the definition, so the error names the -o option
        // where the one below names a file and a path in it.
        if (const std::string why = unnamableFolder(*outputDirectory, workstationCodePage); !why.empty())
            throw DefinitionError("zqngen: the output folder " + quoted(*outputDirectory) + " (-o): " + why);
        return;
    }
    const std::optional<DefinitionValue> tasks = root.member("tasks");
    if (!tasks) return;
    for (const DefinitionValue& task : tasks->elements()) {
        const std::optional<DefinitionValue> control = task.member("control");
        const std::optional<DefinitionValue> genOut = control ? control->member("genOut") : std::nullopt;
        // None given: the run names the current folder ".".
        if (!genOut || !genOut->json().is_string() || genOut->text().empty()) continue;
        // The folder's text is UTF-8, as this machine names it: shown as it stands.
        if (const std::string why = unnamableFolder(genOut->text(), workstationCodePage); !why.empty())
            throw DefinitionError(genOut->file() + ": " + genOut->path() + ": " + why);
    }
}
