// What the print services of a mapping program share: the unit that writes them all, the frame
// of their sections, the two page-positioning sections every destination group has, the
// destination groups themselves, and the error call of a request the program cannot serve.
#pragma once

#include "platform/astring.h"

class Module;

namespace print_services {

// The unit of the print services (the dispatch and every destination group).
Module& unit();

// The head of a print-services section: its comment block (the comment text with the insert
// when one is given) and "<name> SECTION.".
void sectionStart(unsigned long site, unsigned long comment, const AString& name, const AString& insert = AString());
// The exit paragraph with EXIT. in that column, and one empty line unless the section is one of
// those the next section follows directly.
void sectionEnd(unsigned long site, const AString& name, unsigned exitColumn = 12, bool emptyLineAfter = true);

// The positioning sections of a destination group: a fixed map skips to its start row, a
// floating map to the floating area; either starts a new page when it no longer fits. Both end
// with the group's skip-lines section.
struct Positioning {
    unsigned long fixedComment;
    const char* fixedSection;
    unsigned long floatComment;
    const char* floatSection;
    const char* skipLines;
};
void genFixedPositioning(const Positioning& group);
void genFloatPositioning(const Positioning& group);

// The start and the end of the form feed of the run-time's destinations and the LSQF file: the
// next line takes the page eject when it has a blank carriage control and nothing is skipped;
// else the caller writes a line of its own with the eject, and one skipped line less remains.
void genFormFeedStart();
void genFormFeedEnd();

// The end of the loop of a print section over the map's lines, after each line's write: leave
// when the run ends, step to the next line and count it; after the loop, the current row count.
void genPrintLoopEnd();

// The destination groups, each in the order of its sections.
void genSequentialGroup();
void genDynamicSequentialGroup();
void genLsqfGroup();
void genQueueAndSpoolGroups();

// The WHEN OTHER error call of a dispatch over the requests, from column 16: on RXMDS the error
// service with the message inserts that name the application, the block, the map and the
// program; elsewhere the services program with its error request block and `operand` under it
// when one is given. `writer` is the unit that writes the lines, `site` its line.
void unknownRequestErrorCall(Module& writer, unsigned long site, const char* operand);

}  // namespace print_services
