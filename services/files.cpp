#include "services/files.h"
#include "services/files_in_messages.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/code_page_service.h"
#include "platform/codepage_conversion.h"
#include "platform/system.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/task_set.h"

namespace {
Module module("ZQNSVFIL", "H1");

// The directory part of a path: everything before its last '/'; empty when there is none.
AString directoryOf(const AString& path) {
    unsigned slash = path.lastIndexOf('/');
    return slash > 1 ? path.plainSubString(1, slash - 1) : AString(slash == 1 ? "/" : "");
}

AString joined(const AString& directory, const AString& name) {
    if (directory.empty() || directory[directory.length()] == '/') return directory + name;
    return directory + "/" + name;
}

bool exists(const AString& path) { return platform::fileExists(path.str()); }

bool isDirectory(const AString& path) { return platform::isDirectory(path.str()); }

// A folder that a part needs cannot be made: the folder is named, after message 64 with the
// file system's cause.
constexpr int kFolderNotCreatedMessage = 92;

// The temporary file of a part: a hidden name in the part's folder (so that the rename stays on
// one file system), made unique to this process. A part's own name never starts with '.'. A
// group's commit keeps the earlier file of a part's name under the same name with `kind`
// "earlier.tmp" until the whole group stands.
std::string temporaryFor(const AString& name, const char* kind = "tmp") {
    const AString directory = directoryOf(name);
    const std::string base = name.str().substr(name.str().rfind('/') + 1);
    return joined(directory, AString("." + base + "." + std::to_string(::getpid()) + "." + kind)).str();
}


// The search shared by findFile and findFileNoCnd; the message number is 0 when found.
int search(const AString& name, const AString& directory, AString& path) {
    ZQN_TRACE(module, 1) << "ABoolean findFile(\"" << name << "\", \"" << directory << "\", fileStr )" << std::endl;
    if (!name.empty() && name[1] == '/') {
        path = name;
        return exists(path) ? 0 : 2;
    }
    path = joined(directory, name);
    if (exists(path)) return 0;
    if (name.indexOf('/') == 0) {
        if (exists(name)) {
            path = name;
            return 0;
        }
        std::string found = platform::searchPath("DPATH", name.str());
        if (!found.empty()) {
            path = AString(found);
            return 0;
        }
        path = name;
        return 2;
    }
    return 2;
}

// Message 64: the error number of the failed operation and its text.
void reportCause() {
    const int error = errno != 0 ? errno : EIO;
    report(module, 1, 64, kSevInfo, {AString(error), AString(std::strerror(error))});
}

// A temporary file that cannot be removed: the file is named, after message 64 with the cause.
constexpr int kTemporaryLeftMessage = 120;
constexpr EnumSev kSevWarning = 4;

// The list of temporary files of parts not yet finished, and the lock under which a temporary
// file is made, renamed or removed together with its entry. A stopped run takes the lock from
// another thread while the run goes on, and keeps it; the list is never destroyed, so that it
// stays whole while the process ends.
std::mutex unfinishedLock;
std::vector<std::string>& unfinished() {
    static auto* const list = new std::vector<std::string>;
    return *list;
}

void enterUnfinished(const std::string& path) { unfinished().push_back(path); }

void leaveUnfinished(const std::string& path) {
    std::vector<std::string>& list = unfinished();
    const auto entry = std::find(list.begin(), list.end(), path);
    if (entry != list.end()) list.erase(entry);
}

// Removes a part's temporary file without disturbing errno, which the message about a failure
// may still need. A file that stays (its folder has turned read-only) is named in a warning,
// since nothing else will remove it.
void removeTemporaryFile(const std::string& path, const AString& part) {
    const int saved = errno;
    bool left = false;
    {
        const std::lock_guard<std::mutex> hold(unfinishedLock);
        errno = 0;
        struct stat info {};
        left = ::unlink(path.c_str()) != 0 && ::lstat(path.c_str(), &info) == 0;
        leaveUnfinished(path);
    }
    if (left) {
        reportCause();
        report(module, __LINE__, kTemporaryLeftMessage, kSevWarning, {pathInMessage(AString(path)), pathInMessage(part)});
    }
    errno = saved;
}
}  // namespace

AString pathInMessage(const AString& path) {
    const std::string& bytes = path.str();
    if (std::none_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7F; }))
        return path;
    const ConversionTable* table = findConversionTable(taskSet.convTableName);
    if (table == nullptr) table = findConversionTable(AString());
    std::string shown;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = platform::utf8SequenceAt(bytes, at);
        std::string converted;
        if (length == 1) {
            shown += bytes[at];
        } else if (length > 1 && platform::convertUtf8Faithfully(table->workstation, bytes.substr(at, length), converted)) {
            shown += converted;
        } else {
            // A byte that is no UTF-8, or a character the code page lacks, byte by byte.
            for (std::size_t k = 0; k < std::max<std::size_t>(length, 1); ++k)
                shown += platform::escapedByte(static_cast<unsigned char>(bytes[at + k]));
        }
        at += std::max<std::size_t>(length, 1);
    }
    return AString(shown);
}

void OutputFile::checkStream(int number, const AString& fileName) {
    reportCause();
    reportSevere(module, __LINE__, number, {pathInMessage(fileName)});
}

OutputFile::~OutputFile() {
    // A part still open when its object goes is completed as a close would complete it, unless
    // it goes while an exception unwinds or after the run has ended at return code 12: then it
    // was never finished.
    if (!temporary_.empty() && (std::uncaught_exceptions() > 0 || Condition::returnCode >= kSevSevere)) {
        discard();
        return;
    }
    try {
        close();
    } catch (...) {
        // A failed close while unwinding has been reported; nothing more can be done here.
    }
}

void OutputFile::fail(int number) {
    failureReported_ = true;
    removeTemporary();
    checkStream(number, name_);
}

void OutputFile::removeTemporary() {
    if (temporary_.empty()) return;
    removeTemporaryFile(temporary_, name_);
    temporary_.clear();
}

bool OutputFile::openStream(const AString& path, std::ios::openmode mode) {
    errno = 0;
    stream_.clear();
    stream_.open(path.c_str(), mode);
    while (!stream_.is_open() && errno == ENOENT) {
        AString directory = directoryOf(path);
        if (directory.empty() || !makeDirectory(directory)) break;
        errno = 0;
        stream_.clear();
        stream_.open(path.c_str(), mode);
    }
    return stream_.is_open();
}

void OutputFile::open(const AString& name, std::ios::openmode mode, int) {
    discard();
    name_ = name;
    failureReported_ = false;
    // What stands under the part's name must be replaceable as a file opened in place would be.
    struct stat info {};
    if (::stat(name.c_str(), &info) == 0) {
        errno = S_ISDIR(info.st_mode) ? EISDIR : 0;
        if (errno != 0 || ::access(name.c_str(), W_OK) != 0) fail(58);
    }
    temporary_ = temporaryFor(name);
    bool opened = false;
    {
        const std::lock_guard<std::mutex> hold(unfinishedLock);
        enterUnfinished(temporary_);
        opened = openStream(AString(temporary_), mode);
    }
    if (!opened) fail(58);
}

void OutputFile::openInPlace(const AString& name, std::ios::openmode mode) {
    discard();
    name_ = name;
    failureReported_ = false;
    if (!openStream(name, mode)) fail(58);
}

void OutputFile::close() {
    if (!stream_.is_open()) return;
    errno = 0;
    stream_.close();
    if (stream_.fail()) {
        stream_.clear();
        // After a reported failure the close fails for the same cause; it is not reported again.
        if (!failureReported_) fail(61);
    }
    if (failureReported_) {
        removeTemporary();
        return;
    }
    if (temporary_.empty()) return;  // opened in place
    if (PartGroup::active_ != nullptr) {
        PartGroup::active_->held_.emplace_back(temporary_, name_);
        temporary_.clear();
        return;
    }
    bool renamed = false;
    {
        const std::lock_guard<std::mutex> hold(unfinishedLock);
        errno = 0;
        renamed = ::rename(temporary_.c_str(), name_.c_str()) == 0;
        if (renamed) leaveUnfinished(temporary_);
    }
    if (!renamed) fail(61);
    platform::noteProgress("part written: " + pathInMessage(name_).str());
    temporary_.clear();
}

void OutputFile::discard() {
    if (stream_.is_open()) {
        stream_.close();
        stream_.clear();
    }
    removeTemporary();
}

PartGroup* PartGroup::active_ = nullptr;

PartGroup::PartGroup() : outer_(active_) { active_ = this; }

PartGroup::~PartGroup() {
    for (const auto& [temporary, name] : held_) removeTemporaryFile(temporary, name);
    active_ = outer_;
}

void PartGroup::announceWhenCommitted(std::function<void()> announcement) {
    if (active_ == nullptr)
        announcement();
    else
        active_->announcements_.push_back(std::move(announcement));
}

namespace {
// A part that a commit has renamed over its name, and where the earlier file of that name waits
// until the whole group stands (empty: there was none, or an earlier part of the group of the
// same name keeps it).
struct Replaced {
    const AString* name;
    std::string earlier;
};

// Renames a held part over its name, keeping the earlier file of that name under `earlier`: as a
// second link, or, where the file system has no links, as a copy; either way the name never
// stands empty, and the earlier file stays in place when the rename fails. False, with errno set,
// when it cannot.
bool replaceKeepingEarlier(const std::string& temporary, const AString& name, const std::string& earlier) {
    if (!earlier.empty() && ::link(name.c_str(), earlier.c_str()) != 0) {
        std::error_code error;
        if (!std::filesystem::copy_file(name.str(), earlier, std::filesystem::copy_options::overwrite_existing, error)) {
            ::unlink(earlier.c_str());
            errno = error.value() != 0 ? error.value() : EIO;
            return false;
        }
    }
    if (::rename(temporary.c_str(), name.c_str()) == 0) return true;
    const int cause = errno;
    if (!earlier.empty()) ::unlink(earlier.c_str());
    errno = cause;
    return false;
}
}  // namespace

// The parts take their names under one hold of the lock, so that a stopped run finds either all
// of them renamed or none; a rename that fails takes back those renamed before it under the same
// hold.
void PartGroup::commit() {
    std::vector<Replaced> replaced;
    replaced.reserve(held_.size());
    int cause = 0;
    {
        const std::lock_guard<std::mutex> hold(unfinishedLock);
        for (const auto& [temporary, name] : held_) {
            const bool keptBefore = std::any_of(replaced.begin(), replaced.end(),
                                                [&name = name](const Replaced& part) { return part.name->str() == name.str(); });
            struct stat info {};
            std::string earlier;
            // A folder in the part's way is no earlier file: the rename over it fails.
            if (!keptBefore && ::lstat(name.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
                earlier = temporaryFor(name, "earlier.tmp");
                enterUnfinished(earlier);
            }
            errno = 0;
            if (!replaceKeepingEarlier(temporary, name, earlier)) {
                cause = errno != 0 ? errno : EIO;
                if (!earlier.empty()) leaveUnfinished(earlier);
                break;
            }
            leaveUnfinished(temporary);
            replaced.push_back({&name, earlier});
        }
        if (cause != 0) {
            for (auto part = replaced.rbegin(); part != replaced.rend(); ++part) {
                if (part->earlier.empty()) {
                    ::unlink(part->name->c_str());
                    continue;
                }
                // An earlier file that cannot take its name again stays where it waits, out of the
                // list, so that nothing removes it.
                ::rename(part->earlier.c_str(), part->name->c_str());
                leaveUnfinished(part->earlier);
            }
        }
    }
    if (cause != 0) {
        const AString failed = held_[replaced.size()].second;
        held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(replaced.size()));
        announcements_.clear();
        errno = cause;
        OutputFile::checkStream(61, failed);
    }
    for (const Replaced& part : replaced)
        if (!part.earlier.empty()) removeTemporaryFile(part.earlier, *part.name);
    for (const auto& [temporary, name] : held_) platform::noteProgress("part written: " + pathInMessage(name).str());
    held_.clear();
    std::vector<std::function<void()>> announcements;
    announcements.swap(announcements_);
    for (const std::function<void()>& announcement : announcements) announcement();
}

// Every write goes through here. A write may come while a severe condition unwinds (a trace
// line that a destructor writes, on a device that has just filled up): a second exception then
// would end the process. Its failure is reported as a severe message that does not throw, and
// the run ends at 12 with the exception already under way.
template <class T>
OutputFile& OutputFile::put(const T& value) {
    if (failureReported_) return *this;
    errno = 0;
    stream_ << value;
    if (!stream_.fail()) return *this;
    if (std::uncaught_exceptions() == 0) fail(60);
    failureReported_ = true;
    removeTemporary();
    reportCause();
    report(module, __LINE__, 60, kSevSevere, {pathInMessage(name_)});
    return *this;
}

OutputFile& OutputFile::operator<<(const char* text) { return put(text ? text : ""); }
OutputFile& OutputFile::operator<<(const AString& text) { return write(text.c_str(), text.length()); }
OutputFile& OutputFile::operator<<(char c) { return put(c); }
OutputFile& OutputFile::operator<<(unsigned char c) { return put(static_cast<char>(c)); }
OutputFile& OutputFile::operator<<(int n) { return put(n); }
OutputFile& OutputFile::operator<<(unsigned n) { return put(n); }
OutputFile& OutputFile::operator<<(long n) { return put(n); }
OutputFile& OutputFile::operator<<(unsigned long n) { return put(n); }
OutputFile& OutputFile::operator<<(std::ostream& (*manipulator)(std::ostream&)) { return put(manipulator); }

OutputFile& OutputFile::write(const char* data, std::size_t length) { return put(std::string_view(data, length)); }

InputFile::InputFile(const AString& name) { open(name); }

InputFile::~InputFile() {
    try {
        close();
    } catch (...) {
        // A failed close while unwinding has been reported; nothing more can be done here.
    }
}

void InputFile::close() {
    if (!stream_.is_open()) return;
    stream_.clear();  // reading to the end leaves the fail flag set; only the close counts here
    errno = 0;
    stream_.close();
    if (stream_.fail()) {
        stream_.clear();
        OutputFile::checkStream(61, name_);
    }
}

void InputFile::open(const AString& name, std::ios::openmode mode, int) {
    name_ = name;
    errno = 0;
    stream_.open(name.c_str(), mode | std::ios::binary);
    if (!stream_.is_open()) OutputFile::checkStream(errno == ENOENT || errno == ENOTDIR ? 2 : 58, name);
}

InputFile& InputFile::doRead(AString& text) {
    char buffer[256];
    errno = 0;
    stream_.read(buffer, sizeof buffer);
    if (stream_.bad()) OutputFile::checkStream(59, name_);
    text = AString(std::string(buffer, static_cast<std::size_t>(stream_.gcount())));
    return *this;
}

InputFile& InputFile::doGetline(char* buffer, int length, char delimiter) {
    stream_.getline(buffer, length, delimiter);
    return *this;
}

bool InputFile::readLine(AString& line) {
    std::string text;
    errno = 0;
    if (!std::getline(stream_, text)) {
        if (stream_.bad()) OutputFile::checkStream(59, name_);
        return false;
    }
    if (!text.empty() && text.back() == '\r') text.pop_back();
    line = AString(text);
    return true;
}

ABoolean findFile(const AString& name, const AString& directory, AString& path) {
    if (search(name, directory, path) == 0) return true;
    errno = ENOENT;
    OutputFile::checkStream(2, path);
}

ABoolean findFileNoCnd(const AString& name, const AString& directory, AString& path) {
    if (search(name, directory, path) == 0) return true;
    path = AString();
    return false;
}

ABoolean makeDirectory(const AString& path) {
    ZQN_TRACE(module, 1) << "ABoolean makeDirectory(AString const& \"" << path << "\")" << std::endl;
    errno = 0;
    if (platform::makeDirectory(path.str())) return true;
    if (errno == ENOENT) {
        // Only a missing parent is made first. Where the parent stands, the file system
        // refuses this folder itself, and its own cause is the one reported.
        const int cause = errno;
        AString parent = directoryOf(path);
        const bool parentMissing = !parent.empty() && parent != path && !isDirectory(parent);
        errno = cause;
        if (parentMissing) return makeDirectory(parent);
    }
    OutputFile::checkStream(kFolderNotCreatedMessage, path);
}

void refuseNameOutsideFolder(const AString& name, const AString& path) {
    const char* reason = nullptr;
    if (name.indexOf('/') != 0 || name == "." || name == "..")
        reason = "\" leaves the output folder";
    else if (name.empty() || name[1] == '.')
        reason = "\" would make a hidden file";
    if (reason == nullptr) return;
    report(module, 2, 64, kSevInfo, {AString(EINVAL), AString("The name \"") + name + reason});
    reportSevere(module, __LINE__, 58, {pathInMessage(path)});
}

void unfinished_parts::removeAllForGood(const std::function<void(const std::string& path)>& unremoved) {
    unfinishedLock.lock();
    for (const std::string& path : unfinished()) {
        struct stat info {};
        if (::unlink(path.c_str()) != 0 && ::lstat(path.c_str(), &info) == 0 && unremoved) unremoved(path);
    }
    unfinished().clear();
}
