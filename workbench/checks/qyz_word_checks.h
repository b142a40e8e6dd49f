// The special words a statement may name: the words every generated program has (QYZAID,
// QYZDAY, ...), and those the analysis makes of the run's members: the words of the PCBs of an
// application's PSB (QYZPCB-0 to QYZPCB-n, and the mask QYZDLPCB), the destination word QYZDEST of
// a file's record, the map index QYZMAP-INDEX, the index words QYZIDXn of the records' occurring
// items and the index word QYZTBL-name-INDEX of a table. The generator finds a special word by
// its name, so a name that begins with QYZ and is none of these is no data the program has.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "services/enums.h"
#include "workbench/checks/member_checks.h"

// The mask of a PCB of the application's PSB, and the destination word of a file's record.
inline const std::string kPcbMask = "QYZDLPCB";
inline const std::string kDestinationWord = "QYZDEST";

class SpecialWords {
public:
    explicit SpecialWords(const DefinedMembers& members);

    // The data type of the special word that a name of this shape stands for, whether or not the
    // run makes it: TypeNoStorage for a word that holds no data (a service or a flow, QYZCLOS);
    // none for a name that is no special word.
    static std::optional<Enum_DataType> typeOf(const std::string& name);
    // Whether a record of this type has the destination word QYZDEST: the record of a file.
    static bool hasDestinationWord(std::uint32_t recordType);
    // Whether the name is the word of a PCB, QYZPCB-n.
    static bool isPcbWord(const std::string& name);

    // Why the run has no special word of that name, as the end of a sentence that names it
    // (", which is ..."); none when the analysis makes the word. The mask QYZDLPCB(n) is checked
    // where it is named with its subscript.
    std::optional<std::string> whyMissing(const std::string& name) const;

private:
    const DefinedMembers& members_;
    int mostPcbs_;                     // the most PCBs an application's PSB has; -1: no PSB
    std::uint32_t indexWords_ = 0;     // the occurring items of all records, one index word each
    bool anyDestinationWord_ = false;  // a record of a file, and an application
};
