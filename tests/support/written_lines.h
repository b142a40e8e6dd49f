// Reading back what a test made the generator write: the lines of a generated part, with or
// without the unit tags in columns 73 to 80, and the lines of a trace file.
#pragma once

#include <string>
#include <vector>

// The whole file as raw bytes; an absent file reads as empty.
std::string fileText(const std::string& path);

// The lines of a text, each without its line end.
std::vector<std::string> linesOf(const std::string& text);

// Every line of the file as written; an absent file has none.
std::vector<std::string> fileLines(const std::string& path);

// Writes the lines to the file, each with a line end: a program a test puts together.
void writeFileLines(const std::string& path, const std::vector<std::string>& lines);

enum class LineTags { Kept, Cut };

// The lines of a generated part; with LineTags::Cut each line ends after column 72, so that a
// test compares the text alone, not the tag of the unit that wrote it.
std::vector<std::string> partLines(const std::string& path, LineTags tags = LineTags::Kept);

// Ends the trace (the stream is closed and tracing is off) and returns the whole file.
std::string traceText(const std::string& path);

// Ends the trace and returns the lines that begin with `prefix`, the tag of the unit that wrote
// them ("<MBPRC-A0>"), without it; with no prefix, every line.
std::vector<std::string> traceLines(const std::string& path, const std::string& prefix = std::string());

// Ends the trace and returns its non-empty lines after the table of module tags that opens it.
std::vector<std::string> traceLinesAfterTags(const std::string& path);

// Ends the trace and returns the writers of a program that it reached while they are not
// generated yet ("Task_GenAppl::zqnhdlnk()"), in order.
std::vector<std::string> seamsReached(const std::string& path);
