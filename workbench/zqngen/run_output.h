// What a run writes to the caller's handles, as zqngen shows it: the message lines with CR LF
// turned into "\n", and the progress records as readable lines. A HandleReader drains one
// pipe on a thread of its own, so that a full pipe can never block the run. And the folders a
// run writes into and reads from, as its Control requests configure them.
//
// Refused before the members (at the field's path): a configured directory (genOut unless -o
// replaces it, templateDirectory, the link-edit and bind override folders, the preparation record's
// destinationDirectory) that refers to a parameter named like a password; an output folder (-o,
// else genOut) whose full path the workstation code page cannot hold (the parts name it,
// TemplateMgr::folderAsPartText), or that holds a control character, shift codes other than around
// a whole double-byte run closed by its shift-in, a byte that starts no UTF-8 character, a
// quotation mark (it would end pwspath="..."), a parenthesis where the preparation commands are
// written (it would cut FROM(...)), or where a file stands in its place or above it. And
// (checkPartsControlTexts) the texts the parts control file's :symparm lines and the preparation
// commands' operands hold: a parameter name that is empty, a blank, "=" or holds a quotation mark,
// a value with a quotation mark (password parameters are never written), the preparation record's
// texts with a control character or quotation mark, and where the commands are written a
// parenthesis in those that stand in DATABASE, HOST, USER, DIRECTORY/LIBRARY, SESSION and TRANSFER.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "workbench/reader/definition_value.h"

// Turns CR LF into LF across chunks; a CR at the end of a chunk waits for the next one.
class LineEndConverter {
public:
    std::string feed(std::string_view chunk);
    // What is still held back at the end of the stream.
    std::string finish();

private:
    bool pendingCR_ = false;
};

// Cuts the stream into 5-byte progress records (a code byte and a little-endian 32-bit value)
// and gives one readable line per record: code 52 the start with the thread, 53 the phases.
class ProgressDecoder {
public:
    std::vector<std::string> feed(std::string_view chunk);
    static std::string describe(std::uint8_t code, std::uint32_t value);

private:
    std::string pending_;
};

class HandleReader {
public:
    // `sink` receives every chunk read, on the reader's thread.
    explicit HandleReader(std::function<void(std::string_view)> sink);
    ~HandleReader();
    HandleReader(const HandleReader&) = delete;
    HandleReader& operator=(const HandleReader&) = delete;

    // The descriptor the run writes to.
    int writeHandle() const { return writeHandle_; }
    // Closes the write end and waits until everything written has been read.
    void finish();

private:
    int readHandle_ = -1;
    int writeHandle_ = -1;
    std::thread thread_;
};

// Writes the text to standard error in one piece, whole lines from several threads never mixed.
void writeToStandardError(std::string_view text);
// Writes the text to standard error as the last thing the process writes there: standard error
// stays locked, so that no line of another thread follows it.
void writeLastToStandardError(std::string_view text);

// Refuses a configured directory of a Control request (genOut, templateDirectory,
// userLinkEditFileName, userBindFileName, the preparation record's destinationDirectory) that
// refers to a symbolic parameter named like a password: the run never puts such a value into a
// path and would end where it resolves the directory. genOut counts only when the command line
// gives no output folder (`outputDirectoryGiven`), which replaces it unresolved.
void checkConfiguredDirectories(const DefinitionValue& root, bool outputDirectoryGiven);

// Refuses a text that would break its line of the parts control file, which lists each symbolic
// parameter of the run as `:symparm symbol=NAME value="VALUE".`: a caller's parameter with an
// empty name or one holding a blank, "=" or a quotation mark, or with a quotation mark in its
// value (but one named like a password, which is never listed); a text of the preparation record
// (which the run lists as its QYZPREP... parameters) with a control character or a quotation mark;
// a parameter without a name; and a quotation mark in genDate, genTime or userID where they define
// QYZGDATE, QYZGTIME and QYZUSRID (the caller's parameters give none of that name), whose values
// the file also holds in every :part entry and on its first line.
// Where the run writes the preparation commands (.PRP), a text that stands in one of their
// operands (DATABASE(…), HOST(…), USER(…), DIRECTORY(…), SESSION(…), TRANSFER(…)) holds no
// parenthesis, which would end the operand early or leave it open.
void checkPartsControlTexts(const DefinitionValue& root);

// Refuses an output folder whose full path (made absolute against the current folder, as the
// run makes it) holds a control character (bytes 0 to 31 and 127, but the shift codes), a byte
// that starts no UTF-8 character or a character that the run's workstation code page lacks: the
// parts control file and the preparation parts name the folder on one line, in that code page.
// Its shift codes are read among its bytes in that code page, and stand only around whole runs
// of double-byte characters, each closed by its shift-in, since the parts go on after the path. Where a Control request has the preparation commands (.PRP)
// written (genPrepJcl, or library control), a parenthesis too, which would cut their operand
// FROM(…) that names the folder. The folder is the command
// line's (`outputDirectory`, refused naming -o) when given, else each Control request's genOut.
void checkOutputFolders(const DefinitionValue& root, const char* workstationCodePage,
                        const std::optional<std::string>& outputDirectory);
