// Text files of the run: OutputFile for generated parts, template output and the trace file,
// InputFile for templates and data files. Every failed operation is reported as message 64
// (the error number and its text) followed by a severe message naming the file.
#pragma once

#include <fstream>
#include <ios>

#include "platform/astring.h"

class Module;

class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    // Opens for output; creates missing directories of the path, one level per attempt.
    void open(const AString& name, std::ios::openmode mode = std::ios::out | std::ios::trunc, int protection = 0);
    // Closes the file; a failure is message 64 and severe message 61 naming the file, unless a
    // failure of the file has been reported already.
    void close();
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

    std::ofstream stream_;
    AString name_;
    bool failureReported_ = false;
};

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
// Creates a directory; when its parent is missing, creates the parent instead.
ABoolean makeDirectory(const AString& path);
