// The FMW message file of the run's language and the DFLD that shows one of its messages on a
// page that cannot show its map. The file is read once a run, at its first lookup.
#include <cctype>

#include "mapgroup/fmw_source.h"
#include "services/condition.h"
#include "services/enum_texts.h"
#include "services/files.h"
#include "services/module.h"
#include "services/run_statics.h"
#include "services/task_set.h"

namespace {
// Characters of a line the file may hold.
constexpr unsigned kLongestLine = 119;
// The message number: columns 5 to 8 of a line and of a message identifier.
constexpr unsigned kNumberColumn = 5;
constexpr unsigned kNumberLength = 4;

int isWhiteSpace(int c) { return std::isspace(c); }
}  // namespace

std::vector<AString> FmwMessageFile::lines;
RunReset fmwMessageLinesForRun(FmwMessageFile::lines);

void FmwMessageFile::load() {
    const Enum_NLS language = static_cast<Enum_NLS>(taskSet.ctlView().targetNLS());
    const AString name = AString("ZQN2FMW") + enumToChar(language) + ".DSC";
    AString path;
    if (!findFileNoCnd(name, AString(), path)) internalError(fmwUnit, __LINE__, "Cannot find FMW message file: " + name);
    InputFile file(path);
    AString line;
    unsigned number = 0;
    while (file.readLine(line)) {
        ++number;
        // A longer line would be cut, and every line after it lost.
        if (line.length() > kLongestLine)
            internalError(fmwUnit, __LINE__, "Line " + AString(number) + " of FMW message file " + path +
                                                 " is longer than 119 characters");
        lines.push_back(line);
    }
    file.close();
}

void genFmwMessageField(const AString& identifier, const AString& insert1, const AString& insert2) {
    if (FmwMessageFile::lines.empty()) FmwMessageFile::load();
    const AString number = identifier.plainSubString(kNumberColumn, kNumberLength);
    const AString* message = nullptr;
    for (const AString& line : FmwMessageFile::lines) {
        if (line.plainSubString(kNumberColumn, kNumberLength) == number) {
            message = &line;
            break;
        }
    }
    if (!message) internalError(fmwUnit, __LINE__, "Cannot find message in FMW message file");
    AString text = *message;
    text.strip(AStringTest(isWhiteSpace), 1);
    text.change(AString("%01"), insert1);
    text.change(AString("%02"), insert2);
    // The file holds its texts as the literal shows them: an apostrophe is doubled there.
    fmwStatement(__LINE__, "DFLD '" + text + "',POS=(1,2)");
}
