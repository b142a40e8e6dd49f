// Operating-system services the libraries use: writing to the caller's handles, the thread
// id, the environment, the beep, the clock, and the file system (search path, directories).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// Writes all bytes to a file descriptor; false (with errno set) when that fails.
bool writeHandle(int handle, const void* data, std::size_t length);

std::uint32_t threadId();

// The value of an environment variable; false when it is not set.
bool scanEnv(const char* name, std::string& value);

// Sounds a tone. Tests install an observer to see the tones instead of hearing them.
void beep(unsigned frequencyHz, unsigned durationMs);
using BeepObserver = std::function<void(unsigned frequencyHz, unsigned durationMs)>;
void setBeepObserver(BeepObserver observer);

// Notes on a run's progress (each member taken up, each part written), for a caller in the same
// process that shows them while the run works; without an observer they go nowhere. The
// progress handle keeps its records as they are.
using ProgressObserver = std::function<void(const std::string& note)>;
void setProgressObserver(ProgressObserver observer);
void noteProgress(const std::string& note);

struct DateTime {
    unsigned year, month, day, hours, minutes, seconds, hundredths;
};
// The local date and time; when SOURCE_DATE_EPOCH is set, that moment (UTC) instead, so that
// two runs of one definition write identical parts.
DateTime currentDateTime();
// Fixes the clock at a moment (tests); a null pointer returns to the real clock.
void setFixedDateTime(const DateTime* moment);

// Looks for a file in each directory of the ':'-separated list held by an environment
// variable; the first full path found, or an empty string.
std::string searchPath(const char* variable, const std::string& fileName);

bool fileExists(const std::string& path);
bool isDirectory(const std::string& path);
// Creates one directory; false (with errno set) when that fails.
bool makeDirectory(const std::string& path);

}  // namespace platform
