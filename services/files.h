// Text files of the run: OutputFile for generated parts, template output and the trace file,
// InputFile for templates and data files. Every failed operation is reported as message 64
// (the error number and its text) followed by a severe message naming the file.
//
// A part is written to a temporary file beside it and renamed over its name only when it is
// complete, so that a run that fails leaves the earlier file of that name as it was, or none,
// never a torn one.
#pragma once

#include <fstream>
#include <functional>
#include <ios>
#include <string>
#include <utility>
#include <vector>

#include "platform/astring.h"

class Module;

class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // A part still open is closed as `close` would close it; while an exception unwinds or after
    // the run has ended at return code 12 it was never finished: its temporary file is removed and
    // the earlier file stays.
    ~OutputFile();

    // Opens a part for output: what is written goes to a temporary file in the part's folder.
    // Creates missing directories of the path, one level per attempt. A part that could not
    // replace its earlier file (a folder of that name, a file that may not be written) is
    // refused here, as opening it in place would be.
    void open(const AString& name, std::ios::openmode mode = std::ios::out | std::ios::trunc, int protection = 0);
    // Opens the file itself, for a file that is read while it grows (the trace).
    void openInPlace(const AString& name, std::ios::openmode mode = std::ios::out | std::ios::trunc);
    // Closes the file and completes the part: its temporary file takes the part's name (or is
    // held by the active PartGroup). A part whose write failed is removed instead. A failure is
    // message 64 and severe message 61 naming the file, unless a failure of the file has been
    // reported already.
    void close();
    // Closes and removes an unfinished part without a message.
    void discard();
    bool isOpen() const { return stream_.is_open(); }
    // Some operation on the file failed since it was opened (reported or not).
    bool failed() const { return failureReported_ || stream_.fail(); }
    // A failure of the file has been reported (and has ended the run). What is written to the
    // file after it is dropped: the part is incomplete whatever follows.
    bool failureReported() const { return failureReported_; }
    const AString& name() const { return name_; }

    OutputFile& operator<<(const char* text);
    OutputFile& operator<<(const AString& text);
    OutputFile& operator<<(char c);
    OutputFile& operator<<(unsigned char c);
    OutputFile& operator<<(int n);
    OutputFile& operator<<(unsigned n);
    OutputFile& operator<<(long n);
    OutputFile& operator<<(unsigned long n);
    OutputFile& operator<<(std::ostream& (*manipulator)(std::ostream&));
    // Raw bytes, as built.
    OutputFile& write(const char* data, std::size_t length);

    // Message 64 with the current error, then the severe message `number` naming the file.
    [[noreturn]] static void checkStream(int number, const AString& fileName);

private:
    template <class T>
    OutputFile& put(const T& value);
    // Message 64, then the severe message naming the file; the file counts as failed.
    [[noreturn]] void fail(int number);

    // Opens the stream, making the missing folders of the path; false (errno set) when it cannot.
    bool openStream(const AString& path, std::ios::openmode mode);
    void removeTemporary();

    std::ofstream stream_;
    AString name_;
    std::string temporary_;  // the file written until the part is complete; empty in place
    bool failureReported_ = false;
};

// Parts completed while a group is active are held in their temporary files and take their
// names together when the group commits; a group that ends without committing removes them.
// The run-level files of a template manager (the parts control file and the jobs that name
// the run's parts) and the parts of a map group are completed this way, so that a failure
// while they are finished leaves none of them. What the run says of the group's parts (that
// one has been generated) waits for the commit too, so that it is said only of parts that
// stand under their names.
class PartGroup {
public:
    PartGroup();
    PartGroup(const PartGroup&) = delete;
    PartGroup& operator=(const PartGroup&) = delete;
    ~PartGroup();

    // Renames every held part over its name, in the order they were completed, then makes the
    // announcements, in the order they were given. A rename that fails is message 64 and severe
    // message 61 naming the part; then no part of the group is left: the parts renamed before it
    // are taken back (an earlier file of the part's name stands again as it was), those not yet
    // renamed are removed, and no announcement is made.
    void commit();

    // Makes `announcement` once the parts of the active group stand under their names, at its
    // commit; a group that ends without committing drops it. Outside a group, at once: a part
    // completed there stands under its name already.
    static void announceWhenCommitted(std::function<void()> announcement);

private:
    friend class OutputFile;
    static PartGroup* active_;
    PartGroup* outer_;
    std::vector<std::pair<std::string, AString>> held_;  // temporary file, part name
    std::vector<std::function<void()>> announcements_;
};

// The temporary files of the parts not yet finished, where a stopped run can remove them. A part's
// temporary file is entered in the list before the file is made and leaves it once the file is
// gone (renamed over the part, or removed); entering, making, renaming, removing and leaving each
// happen under one lock, so that whenever the lock is free the list names every temporary file
// that may be on disk.
namespace unfinished_parts {
// Ends the making of parts for good: takes the lock and keeps it (the run's next operation on a
// part's file waits for ever), removes every temporary file listed, and calls `unremoved` with
// each that is still there and cannot be removed. For a stopped run, on a thread other than the
// one that runs it.
void removeAllForGood(const std::function<void(const std::string& path)>& unremoved);
}  // namespace unfinished_parts

class InputFile {
public:
    explicit InputFile(const AString& name);
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    void open(const AString& name, std::ios::openmode mode = std::ios::in, int protection = 0);
    // Closes the file; a failure is message 64 and severe message 61 naming the file.
    void close();
    // Up to 256 characters.
    InputFile& doRead(AString& text);
    // One line into the buffer, at most length - 1 characters, up to the delimiter.
    InputFile& doGetline(char* buffer, int length, char delimiter = '\n');
    // One whole line without its line end (a CR before the LF is dropped); false at the end.
    bool readLine(AString& line);
    bool atEnd() const { return stream_.eof(); }
    bool good() const { return stream_.good(); }
    const AString& name() const { return name_; }

private:
    std::ifstream stream_;
    AString name_;
};

// Finds an input file: a full path as it stands, else in the directory, else (a plain name)
// in the current directory and along DPATH. Reports message 64 and severe message 2 when not
// found.
ABoolean findFile(const AString& name, const AString& directory, AString& path);
// The same search without messages: false and an empty path when not found.
ABoolean findFileNoCnd(const AString& name, const AString& directory, AString& path);
// A file name built from outside names (a part's or member's name) must name a file inside its
// folder: a name holding '/' or equal to "." or ".." cannot be opened as the file `path`, nor
// can an empty name or one that starts with '.' (a hidden file, as an empty member name before
// an extension); each is reported as message 64 saying why, then severe message 58 naming `path`.
void refuseNameOutsideFolder(const AString& name, const AString& path);
// Creates a directory; when its parent is missing, creates the parent instead. A folder that
// cannot be made is reported as message 64 with the cause, then severe message 92 naming it.
ABoolean makeDirectory(const AString& path);
