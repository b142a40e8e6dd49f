// The code generator: every line of generated COBOL, FMW and DDS source is written through the
// one object `gen`. A line is a start call (Code for a code line, Comment or CommentSeparator
// for a comment line) naming the writing unit and its source line, values appended with <<,
// and endLine. Texts appended to code lines may carry column codes: TAB, a count byte and an
// optional "." stand for that many blanks (TAB, 7, "." puts the text in column 8).
#pragma once

#include <cstdint>

#include "platform/astring.h"
#include "services/files.h"
#include "services/sequence.h"

class LineFormat;
class Module;

// The kind of a part file: its extension and its line format.
enum Enum_PartType : unsigned char {
    PartApplProgram = 1,
    PartFmwSource = 2,
    PartMapCopybook = 10,
    PartTableProgram = 11,
    PartMappingProgram = 12,
    PartDdsSource = 13,
};

const char* enumToExtension(Enum_PartType type);

// A tab stop: the column the next text starts in.
class GenTab {
public:
    explicit GenTab(std::uint32_t c) : column(c) {}
    std::uint32_t column;
};

extern const GenTab tabNAM;  // 19: names in DDS source
extern const GenTab tabLEN;  // 30: lengths in DDS source
extern const GenTab tabTYP;  // 35: data types in DDS source
extern const GenTab tabDEC;  // 36: decimal positions in DDS source
extern const GenTab tabPIC;  // 40: PICTURE clauses
extern const GenTab tabKWD;  // 45: keywords in DDS source

class CodeGenerator {
public:
    CodeGenerator() = default;
    CodeGenerator(const CodeGenerator&) = delete;
    CodeGenerator& operator=(const CodeGenerator&) = delete;
    ~CodeGenerator();

    // Starts a code line (the indent first); the line is not cleared.
    CodeGenerator& Code(Module& module, unsigned long lineNo);
    // Starts a comment line with the given text, or text `number` of the comment-text module;
    // the values appended fill its placeholders "%1" to "%9".
    CodeGenerator& Comment(Module& module, unsigned long lineNo, const char* text);
    CodeGenerator& Comment(Module& module, unsigned long lineNo, unsigned long number);
    // Writes a whole separator comment line.
    void CommentSeparator(Module& module, unsigned long lineNo);

    // Appends text, replacing its column codes by blanks.
    void genText(const AString& text);
    void addInsert(const AString& value);
    // A code line moves to the tab's column; a comment line takes it as an insert.
    CodeGenerator& operator<<(const GenTab& tab);

    void pushRelativeIndent(unsigned long n);
    void pushAbsoluteIndent(unsigned long column);
    void popIndent();

    // Finishes the line and writes it (split into continuation lines where the format says).
    void endLine();

    // Closes the current part and opens "<directory>/<name>.<extension>" for the part type.
    void openGen(const AString& name, Enum_PartType type);
    void closeGen();
    // Removes the part being written without completing it: a run that failed while writing it
    // leaves the earlier part of its name as it was, or none.
    void discardGen();
    // Loads the comment-text module of the run (or the default one).
    void initialize();

    bool isCommentMode() const { return commentMode_; }
    const AString& line() const { return line_; }
    // The tag of the line written last: empty unless the run writes tags (LINEINFO).
    const AString& tag() const { return tag_; }
    std::uint32_t indent() const { return indent_; }

private:
    void start(Module& module, unsigned long lineNo);
    void setIndent(std::uint32_t indent);
    AString commentText(unsigned long number);
    void substituteInserts();
    void writeLine();

    ABoolean commentMode_ = false;
    sequence inserts_{};
    LineFormat* lineFormat_ = nullptr;
    OutputFile partFile_;
    AString line_;
    AString commentText_;
    std::uint32_t commentNumber_ = 0;
    AString indentString_;
    std::uint32_t indent_ = 0;
    nodestack indentStack_;
    Module* unit_ = nullptr;
    unsigned long lineNumber_ = 0;
    AString tag_;
    std::uint32_t commentModule_ = 0;
};

extern CodeGenerator gen;

CodeGenerator& operator<<(CodeGenerator& g, const AString& value);
CodeGenerator& operator<<(CodeGenerator& g, const char* value);
CodeGenerator& operator<<(CodeGenerator& g, char value);
CodeGenerator& operator<<(CodeGenerator& g, unsigned char value);
CodeGenerator& operator<<(CodeGenerator& g, int value);
CodeGenerator& operator<<(CodeGenerator& g, long value);
CodeGenerator& operator<<(CodeGenerator& g, unsigned value);
CodeGenerator& operator<<(CodeGenerator& g, unsigned long value);
