// Line formats: the column rules of one kind of part file — how code and comment lines begin,
// which lines are comments, how a long line is continued, whether it goes to the host code
// page, and how each written line is finished (the line tag, a fixed-length record).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/astring.h"
#include "services/sequence.h"

// The most bytes a word can hold on a COBOL code line without a continuation line: columns 12
// (area B) to 72. A longer word is cut with "-" in column 7, which no SQL precompiler takes
// inside EXEC SQL: a statement there goes on to the next line only between words.
constexpr unsigned kLongestCodeWord = 61;

// True when the run writes each line's tag in columns 73 to 80 (LINEINFO).
bool lineInfoOn();

class LineFormat {
public:
    LineFormat() : delimiters(" ,") {}
    virtual ~LineFormat() = default;

    virtual ABoolean isCommentLine(const AString& line) const = 0;
    // Cuts the next piece to write off the front of the line; false when nothing is cut.
    virtual ABoolean splitLine(AString& line, AString& piece);
    // Cuts every piece off the front of the line, in order, and hands each to `writePiece`; the
    // line keeps what is left to write last.
    virtual void splitPieces(AString& line, const std::function<void(AString&)>& writePiece);
    virtual void convertLine(AString& line);
    // The line as written: shift codes removed on DKWTXMR, the tag in columns 73-80 with LINEINFO.
    virtual AString& finishLine(AString& line, const AString& tag);
    virtual void startCodeLine(AString& line);
    virtual void startCommentLine(AString& line);

    // Tokens of a line, delimited outside strings and parentheses.
    virtual unsigned scanTokenX(const AString& line, unsigned start, const AString& delimiters) const;
    virtual void tokenX(AString& token, const AString& line, unsigned start, const AString& delimiters) const;
    virtual void nextTokenX(AString& token, const AString& line, unsigned start, unsigned& end,
                            const AString& delimiters) const;
    virtual void listTokensX(sequence& tokens, const AString& line, const AString& delimiters, unsigned start) const;

    AString delimiters;
};

class CobolLineFormat : public LineFormat {
public:
    ABoolean isCommentLine(const AString& line) const override;
    ABoolean splitLine(AString& line, AString& piece) override;
    void splitPieces(AString& line, const std::function<void(AString&)>& writePiece) override;
    void startCodeLine(AString& line) override;
    void startCommentLine(AString& line) override;

    std::uint32_t indicatorColumn = 7;
    std::uint32_t areaA = 8;
    std::uint32_t areaB = 12;

private:
    class LongLine;
    bool cutPiece(LongLine& line, std::string& piece);
};

class FmwLineFormat : public LineFormat {
public:
    ABoolean isCommentLine(const AString& line) const override;
    ABoolean splitLine(AString& line, AString& piece) override;
    void convertLine(AString& line) override;
    AString& finishLine(AString& line, const AString& tag) override;
    void startCommentLine(AString& line) override;
};

class DdsLineFormat : public LineFormat {
public:
    ABoolean isCommentLine(const AString& line) const override;
    AString& finishLine(AString& line, const AString& tag) override;
};

class PlainLineFormat : public LineFormat {
public:
    ABoolean isCommentLine(const AString& line) const override;
};

extern CobolLineFormat cobolLineFormat;
extern FmwLineFormat fmwLineFormat;
extern DdsLineFormat ddsLineFormat;
extern PlainLineFormat plainLineFormat;
