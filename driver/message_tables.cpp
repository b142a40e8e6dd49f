// The message table of a MESSAGE table on the midrange target: one message description per row,
// written through the midrange template manager's message file.
#include <algorithm>
#include <ostream>

#include "driver/symparm.h"
#include "driver/tasks.h"
#include "driver/tasks_unit.h"
#include "model/table.h"
#include "model/table_rows.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/sequence.h"
#include "services/task_set.h"
#include "templates/template_families.h"

namespace {
Module& module = tasksUnit;

constexpr int kNegativeMessageNumber = 80;
// A message text is at most this long after its apostrophes are doubled (the definition reader
// refuses a longer one); a longer one is split into two lines at this position at the latest.
constexpr unsigned kMaxTextLength = 132;
constexpr unsigned kSplitPosition = 66;

// The row's value in column `column` (1-based), empty when the row has fewer.
AString rowValue(const TableRow& row, unsigned column) {
    if (column > row.valueCount) return AString();
    unsigned at = 0;
    for (const seqnode* value : nodes(row.values))
        if (++at == column) return static_cast<const StringNode*>(value)->value;
    return AString();
}

// The number of apostrophes that end the text.
unsigned trailingApostrophes(const AString& text, unsigned length) {
    unsigned count = 0;
    while (count < length && text[length - count] == '\'') ++count;
    return count;
}

// A cut after `length` characters that would keep one apostrophe of a doubled pair and drop the
// other drops both: a lone apostrophe would end the message's quoted literal early.
unsigned keepingPairs(const AString& text, unsigned length) {
    return trailingApostrophes(text, length) % 2 == 1 ? length - 1 : length;
}
}  // namespace

void Task_GenTable::genFile() {
    ZQN_TRACE(module, 1) << "Task_GenTable::genFile()" << std::endl;
    // The run's manager was chosen by QYZENV, apart from the target system: only the midrange
    // manager writes message files.
    auto* manager = dynamic_cast<RXMDS_TemplateMgr*>(TemplateMgr::tm.get());
    if (manager == nullptr)
        internalError(module, __LINE__,
                      "The target system RXMDS writes message tables through the RXMDS template manager, but QYZENV is " +
                          SymParm::getValue("QYZENV"));
    manager->openWith(pTable->genName_);
    SymParm::set("QYZMBR", memberName);
    const AString prefix = memberName.plainSubString(1, std::min(3u, memberName.length()));

    for (const TableRow* row : objects<TableRow>(pTable->rows)) {
        AString number = rowValue(*row, 1);
        number.strip();
        if (!number.empty() && number[1] == '-') {
            manager->closeMsgFile();
            reportSevere(module, __LINE__, kNegativeMessageNumber, {pTable->genName_, memberName});
        }
        AString text = rowValue(*row, 2);
        text.strip();
        if (text.empty()) text = " ";
        text.change("'", "''");
        if (text.length() > kMaxTextLength) text = text.plainSubString(1, keepingPairs(text, kMaxTextLength));
        messagePiece1 = text;
        messagePiece2 = " ";
        if (text.length() > kSplitPosition) messagePiece1 = parsedMsgText(text);
        SymParm::set("QYZMSG", prefix + number);
        SymParm::set("QYZMSGTEXT1", messagePiece1);
        SymParm::set("QYZMSGTEXT2", messagePiece2);
        manager->processMsgTemplate("ZQN24TAM.TPL");
        SymParm::remove("QYZMSG");
        SymParm::remove("QYZMSGTEXT1");
        SymParm::remove("QYZMSGTEXT2");
    }
    SymParm::remove("QYZMBR");
    manager->closeMsgFile();
}

AString Task_GenTable::parsedMsgText(AString& text) {
    ZQN_TRACE(module, 1) << "Task_GenTable::parsedMsgText()" << std::endl;
    // The second line begins at 66 where it begins soundly, else at the nearest place that does:
    // never with the second byte of a double-byte character, never between the apostrophes of a
    // doubled pair (each line's literal reads its pairs whole), and never with a blank, which
    // the template's "+" continuation drops from the start of the next line. Each piece stays
    // within the message file's line, around its apostrophe and continuation.
    const auto sound = [&text](unsigned split) {
        return text.charType(split) != AString::DBCS2nd && text[split] != ' ' &&
               keepingPairs(text, split - 1) == split - 1;
    };
    // A line of the message file holds a piece with an apostrophe and a "+", or with "')".
    const unsigned longestPiece = RXMDS_TemplateMgr::kMessageLineWidth - 2;
    const unsigned first = text.length() > longestPiece ? text.length() - longestPiece + 1 : 2;
    unsigned split = kSplitPosition;
    for (unsigned distance = 0; distance <= longestPiece; ++distance) {
        if (kSplitPosition - distance >= std::max(first, 2u) && sound(kSplitPosition - distance)) {
            split = kSplitPosition - distance;
            break;
        }
        if (kSplitPosition + distance <= std::min(longestPiece + 1, text.length()) && sound(kSplitPosition + distance)) {
            split = kSplitPosition + distance;
            break;
        }
    }
    messagePiece2 = text.subString(split);
    return text.plainSubString(1, split - 1);
}
