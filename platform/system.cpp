/*
 * Wraps the POSIX calls for output, environment, clock and files behind small functions. The
 * observers and the fixed moment are process-wide state: once set, they take the place of the
 * terminal bell and the real clock, or receive the progress notes, until they are changed. The
 * other functions keep nothing between calls; searchPath and currentDateTime build on scanEnv, and
 * beep on writeHandle.
 */
#include "platform/system.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <unistd.h>

namespace platform {
namespace {
BeepObserver beepObserver;
ProgressObserver progressObserver;
bool clockFixed = false;
DateTime fixedMoment{};
}

void setFixedDateTime(const DateTime* moment) {
    clockFixed = moment != nullptr;
    // The moment is copied, so the caller's object need not outlive the call.
    if (moment) fixedMoment = *moment;
}

bool writeHandle(int handle, const void* data, std::size_t length) {
    const char* p = static_cast<const char*>(data);
    while (length > 0) {
        // write may accept fewer bytes than asked, so the loop advances by what was taken; an
        // interrupted call is simply repeated.
        ssize_t written = ::write(handle, p, length);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

std::uint32_t threadId() { return static_cast<std::uint32_t>(::syscall(SYS_gettid)); }

bool scanEnv(const char* name, std::string& value) {
    const char* found = std::getenv(name);
    if (found == nullptr) return false;
    value = found;
    return true;
}

// An observer replaces the bell entirely. Without one, the bell goes out only if standard error is
// a terminal, so redirected output gets no control byte.
void beep(unsigned frequencyHz, unsigned durationMs) {
    if (beepObserver) {
        beepObserver(frequencyHz, durationMs);
        return;
    }
    // A terminal bell for the tone; the frequency has no counterpart here.
    if (::isatty(2)) writeHandle(2, "\a", 1);
}

void setBeepObserver(BeepObserver observer) { beepObserver = std::move(observer); }

void setProgressObserver(ProgressObserver observer) { progressObserver = std::move(observer); }

void noteProgress(const std::string& note) {
    if (progressObserver) progressObserver(note);
}

DateTime currentDateTime() {
    // The fixed moment wins over SOURCE_DATE_EPOCH, and that over the real clock.
    if (clockFixed) return fixedMoment;
    std::tm parts{};
    unsigned hundredths = 0;
    std::string epoch;
    if (scanEnv("SOURCE_DATE_EPOCH", epoch) && !epoch.empty()) {
        std::time_t seconds = static_cast<std::time_t>(std::strtoll(epoch.c_str(), nullptr, 10));
        gmtime_r(&seconds, &parts);
    } else {
        timeval now{};
        gettimeofday(&now, nullptr);
        std::time_t seconds = now.tv_sec;
        localtime_r(&seconds, &parts);
        // A hundredth is 10000 microseconds: 987654 gives 98. A moment from SOURCE_DATE_EPOCH
        // keeps 0 here.
        hundredths = static_cast<unsigned>(now.tv_usec / 10000);
    }
    // std::tm counts years from 1900 and months from 0, hence the two additions.
    return {static_cast<unsigned>(parts.tm_year + 1900), static_cast<unsigned>(parts.tm_mon + 1),
            static_cast<unsigned>(parts.tm_mday),        static_cast<unsigned>(parts.tm_hour),
            static_cast<unsigned>(parts.tm_min),         static_cast<unsigned>(parts.tm_sec),
            hundredths};
}

std::string searchPath(const char* variable, const std::string& fileName) {
    std::string list;
    if (!scanEnv(variable, list)) return std::string();
    std::size_t begin = 0;
    // For "/a:/b", of length 5, begin takes the values 0 and 3, then 6, which ends the loop. Empty
    // entries are skipped and do not stand for the current directory.
    while (begin <= list.size()) {
        std::size_t end = list.find(':', begin);
        if (end == std::string::npos) end = list.size();
        std::string directory = list.substr(begin, end - begin);
        if (!directory.empty()) {
            std::string path = directory.back() == '/' ? directory + fileName : directory + "/" + fileName;
            if (fileExists(path)) return path;
        }
        begin = end + 1;
    }
    return std::string();
}

bool fileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The process umask narrows the mode 0777. A directory that already exists also gives false, with
// errno EEXIST.
bool makeDirectory(const std::string& path) { return ::mkdir(path.c_str(), 0777) == 0; }

}  // namespace platform
