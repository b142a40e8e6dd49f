// Which special words the analysis makes of the members defined so far, and their data types.
#include "workbench/checks/qyz_word_checks.h"

#include <nlohmann/json.hpp>

#include "model/qyz_words.h"

namespace {
const std::string kPcbWord = "QYZPCB-";
const std::string kIndexWord = "QYZIDX";
const std::string kTableIndex = "QYZTBL-";
const std::string kTableIndexEnd = "-INDEX";
const std::string kMapIndex = "QYZMAP-INDEX";

// Record types by their numbers: INDEXED (0), RELATIVE (1) and SERIAL (2) are the records of
// files; WORKSTOR (3), REDEFREC (4), HDBSEG (5) and SQLROW (6) are not.
constexpr std::uint32_t kWorkingStorage = 3;

bool startsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// The number after a prefix, when the rest of the name is one (at most nine digits).
std::optional<std::uint32_t> numberAfter(const std::string& name, const std::string& prefix) {
    // Nine digits reach 999999999 at most, so stoul cannot run out of range and the cast to 32
    // bits loses nothing. A bare prefix such as QYZIDX has no number.
    if (!startsWith(name, prefix) || name.size() == prefix.size() || name.size() - prefix.size() > 9) return std::nullopt;
    const std::string digits = name.substr(prefix.size());
    // stoul alone would accept a sign, leading blanks or trailing text. Leading zeros pass, so
    // QYZIDX01 reads as 1.
    if (digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return static_cast<std::uint32_t>(std::stoul(digits));
}

// The table of a table's index word QYZTBL-name-INDEX, or "".
std::string tableOfIndexWord(const std::string& name) {
    // The length test comes first because prefix and ending could share a hyphen: QYZTBL-INDEX
    // matches both but has 12 characters, not more than 13. QYZTBL-A-INDEX has 14, and the one
    // left between them is the table A.
    if (!startsWith(name, kTableIndex) || name.size() <= kTableIndex.size() + kTableIndexEnd.size() ||
        name.compare(name.size() - kTableIndexEnd.size(), kTableIndexEnd.size(), kTableIndexEnd) != 0)
        return "";
    return name.substr(kTableIndex.size(), name.size() - kTableIndex.size() - kTableIndexEnd.size());
}

// Counts items, not occurrences: one with occurs 10 adds one. An occurs that is absent, 1 or not
// an unsigned number adds nothing.
std::uint32_t occurringItems(const DefinitionValue& record) {
    std::uint32_t count = 0;
    if (const std::optional<DefinitionValue> items = record.member("items"))
        for (const DefinitionValue& item : items->elements())
            if (const std::optional<DefinitionValue> occurs = item.member("occurs");
                occurs && occurs->json().is_number_unsigned() && occurs->number() > 1)
                ++count;
    return count;
}
}  // namespace

// Keeps a reference to the members, which must outlive this object because whyMissing looks tables
// up in them. The counts are taken once here, so members added later would not change them.
SpecialWords::SpecialWords(const DefinedMembers& members) : members_(members), mostPcbs_(mostPcbs(members)) {
    bool fileRecord = false;
    for (const DefinitionValue& record : members.records) {
        // The sum runs across records: two occurring items in one record and one in another give
        // QYZIDX1 to QYZIDX3.
        indexWords_ += occurringItems(record);
        fileRecord = fileRecord || hasDestinationWord(recordTypeOf(record));
    }
    anyDestinationWord_ = fileRecord && !members.applications.empty();
}

bool SpecialWords::hasDestinationWord(std::uint32_t recordType) {
    return recordType < kWorkingStorage;
}

bool SpecialWords::isPcbWord(const std::string& name) { return numberAfter(name, kPcbWord).has_value(); }

std::optional<Enum_DataType> SpecialWords::typeOf(const std::string& name) {
    if (const std::optional<Enum_DataType> fixed = fixedWordType(name)) return fixed;
    if (name == kPcbMask || numberAfter(name, kPcbWord) || name == kDestinationWord) return TypeCHA;
    if (name == kMapIndex || numberAfter(name, kIndexWord) || !tableOfIndexWord(name).empty()) return TypeNUM;
    return std::nullopt;
}

// typeOf first turns away names of no known shape. Each family that depends on the run is then
// tested against what the constructor counted, and a name that passes all tests is not missing.
std::optional<std::string> SpecialWords::whyMissing(const std::string& name) const {
    if (!typeOf(name))
        return std::string(", which is no special word: the generator has no word of that name");
    if (std::optional<std::uint32_t> pcb = numberAfter(name, kPcbWord)) {
        // The sign is tested before the cast, since -1 as unsigned would let every number pass.
        // The bound is inclusive: with at most 2 PCBs, QYZPCB-0 to QYZPCB-2 exist and QYZPCB-3
        // does not.
        if (mostPcbs_ >= 0 && *pcb <= static_cast<std::uint32_t>(mostPcbs_)) return std::nullopt;
        return ", the word of PCB " + std::to_string(*pcb) + ", which " +
               (mostPcbs_ < 0 ? std::string("needs a PSB: no application names a PSB the definition defines")
                              : "no PSB of an application has (the most PCBs a PSB has is " +
                                    std::to_string(mostPcbs_) + ")");
    }
    if (std::optional<std::uint32_t> number = numberAfter(name, kIndexWord)) {
        // Index words count from 1, so with three of them QYZIDX0 and QYZIDX4 are both missing.
        if (*number >= 1 && *number <= indexWords_) return std::nullopt;
        // Without this case the message below would give the range 1 to 0.
        if (indexWords_ == 0)
            return std::string(", an index word of an occurring item, and no item of a record occurs more than once");
        return ", an index word of an occurring item, and the records' occurring items have the index words " +
               kIndexWord + "1 to " + kIndexWord + std::to_string(indexWords_);
    }
    if (const std::string table = tableOfIndexWord(name); !table.empty()) {
        if (members_.defines("table", table)) return std::nullopt;
        return ", the index word of table " + table + ", which no table member defines";
    }
    if (name == kDestinationWord && !anyDestinationWord_)
        return std::string(", the destination word of a file's record, and no record of a file is defined");
    // Reached by the fixed words, the mask, the map index and a destination word the run makes.
    return std::nullopt;
}
