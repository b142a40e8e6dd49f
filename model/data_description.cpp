// The data-description source of an application's files on the midrange target: one part per
// used file, holding the record format of each of its records, the fields of the record's
// elementary items and the key fields of an indexed record. Names that the data description
// cannot take (more than 10 characters, a "-", fields repeated for an occurs group, the halves
// of an 18-digit binary field, fillers) are replaced by numbered names, each replacement
// recorded in a comment line.
#include <cstdint>
#include <string>
#include <vector>

#include "driver/tasks.h"
#include "driver/tasks_unit.h"
#include "model/application.h"
#include "model/files.h"
#include "model/item_cores.h"
#include "model/record_items.h"
#include "model/records.h"
#include "platform/astring.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/enums.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/sequence.h"

namespace {
// Part of the tasks unit: its lines and conditions carry that unit's name.
Module& module = tasksUnit;

// Every line begins with "A" in column 6; a name type ("R", "K") stands in column 17.

const char* const kSeveralFormatsBlock[] = {
    "",
    " This DDS is in error. It contains more than one record format entry.",
    " This condition occurs when more than one GexStudio record references",
    " the same file name. Only one record format name is allowed for",
    " physical files. Also, GexStudio supports only simple logical files.",
    " Simple logical files contain one record format and one file",
    " specification on the PFILE keyword.",
    "",
};

// Written in place of the PFILE keyword when a record's altSpecRecord is linked to no file. Each
// line gets the "A*" prefix on output, so the empty strings at both ends become bare comment
// lines.
const char* const kNoPfileBlock[] = {
    "",
    " The PFILE keyword for the GexStudio alternate specification record",
    " to be used for the logical file creation could not be created. This",
    " occured since the primary record which the alternate specification",
    " refers to is not referenced anywhere in the GexStudio application.",
    " This condition can be fixed by making sure the primary record is",
    " referenced in the application or by modifiying this DDS file",
    " manually with the PFILE entry.  Please also note that the DDS file",
    " for the primary record (physical file) is not created during this",
    " generation of the GexStudio application.",
    "",
};

// A number right-justified with blanks, or left-justified, in `width` columns.
AString rightJustified(std::uint32_t number, std::size_t width) {
    std::string text = std::to_string(number);
    // A number wider than the field is returned whole, never cut, so the caller's width must suit
    // the largest value: 42 in width 5 gets three blanks in front.
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return AString(text);
}
AString leftJustified(std::uint32_t number, std::size_t width) {
    std::string text = std::to_string(number);
    if (text.size() < width) text.append(width - text.size(), ' ');
    return AString(text);
}

// A replacement name: the prefix and the number in five digits.
AString numberedName(const char* prefix, std::uint32_t number) {
    // A five-letter prefix and five digits fill exactly the ten characters a name may have: FIELD
    // and 12 give FIELD00012. Numbers up to 99999 keep that length.
    std::string digits = std::to_string(number);
    if (digits.size() < 5) digits.insert(0, 5 - digits.size(), '0');
    return AString(prefix) + AString(digits);
}

// Too long for the data description, or holding a "-".
bool needsNumberedName(const AString& name) { return name.length() > 10 || name.indexOf('-') != 0; }

// Length, type letter and whether the decimal positions are written, by data type.
struct FieldAttributes {
    std::uint32_t length = 0;
    const char* type = "";
    bool hasDecimals = false;
};

// Digits held by a packed field of the given size: two per byte less the half byte of the sign, so
// 5 bytes give 9 digits. Ten bytes are held to 18 digits instead of 19, and 0 or more than 10
// bytes come back unchanged.
std::uint32_t packedLength(std::uint32_t bytes) {
    if (bytes >= 1 && bytes <= 9) return 2 * bytes - 1;
    if (bytes == 10) return 18;
    return bytes;
}

FieldAttributes attributesOf(Enum_DataType type, std::uint32_t bytes) {
    switch (type) {
        case TypeBIN:
            // Binary lengths are digits, not bytes: 2, 4 and 8 bytes give 4, 9 and 18. The 18 is
            // what later makes writeField split the field in two.
            if (bytes == 2) return {4, "B", true};
            if (bytes == 4) return {9, "B", true};
            if (bytes == 8) return {18, "B", true};
            return {packedLength(bytes), "B", true};
        case TypeCHA: return {bytes, "A", false};
        // A double-byte field is measured in characters, so 20 bytes give a length of 10.
        case TypeDBCS: return {bytes / 2, "G", false};
        case TypeHEX: return {bytes, "H", false};
        case TypeMIX: return {bytes, "O", false};
        case TypeNUM:
        case TypeNUMC: return {bytes, "S", true};
        case TypePACK:
        case TypePACF: return {packedLength(bytes), "P", true};
    }
    // A type outside the cases gets length 0 and an empty type letter, which writeFieldLine leaves
    // out of the line.
    return {};
}

std::vector<Gex_RecordItem*> itemsOf(const Gex_Record& record) {
    std::vector<Gex_RecordItem*> items;
    // A record without an item list yields no items, so its format is written with no fields.
    if (record.items)
        for (Gex_RecordItem* item : objects<Gex_RecordItem>(*record.items)) items.push_back(item);
    return items;
}

std::vector<Gex_Record*> recordsOf(const Gex_File& file) {
    std::vector<Gex_Record*> records;
    for (Gex_Record* record : objects<Gex_Record>(file.records)) records.push_back(record);
    return records;
}

std::vector<Gex_File*> usedFiles() {
    std::vector<Gex_File*> files;
    // isUsed is set by the file analysis, so that must have run first; otherwise no part is
    // written.
    for (Gex_File* file : objects<Gex_File>(Gex_File::list_pAll))
        if (file->isUsed) files.push_back(file);
    return files;
}

// An item that occurs more than once inside an occurs group: the repetitions would describe
// the record wrongly, so such a record is refused.
bool hasNestedOccurs(const Gex_Record& record) {
    const Gex_RecordItem* groupItem = nullptr;
    for (const Gex_RecordItem* item : itemsOf(record)) {
        // An item at the group's own level or above ends the group before its own occurs is looked
        // at. Two neighbours at level 10 that both occur are therefore accepted, while a level 15
        // item that occurs under a level 10 one is refused.
        if (groupItem && item != groupItem && item->level_ <= groupItem->level_) groupItem = nullptr;
        if (item->occurs() > 1) {
            if (groupItem && item != groupItem) return true;
            if (!groupItem) groupItem = item;
        }
    }
    return false;
}

// The writer of one file's part; the record counter is the caller's and runs across files.
class DataDescriptionWriter {
public:
    explicit DataDescriptionWriter(std::uint32_t& recordCounter) : recordCounter_(recordCounter) {}

    // Field and filler numbers restart for each file but run on through its records, whereas the
    // record counter is left alone, so that replaced format names differ between files.
    void writeFile(const Gex_File& file, const Gex_Appl& appl) {
        fieldCounter_ = 0;
        fillerCounter_ = 0;
        gen.openGen(file.systemName, PartDdsSource);
        codeLine(module, __LINE__, col(6), "A*");
        codeLine(module, __LINE__, col(6), AString("A* Created from GexStudio application ") + appl.genName_);
        codeLine(module, __LINE__, col(6), "A*");
        const std::vector<Gex_Record*> records = recordsOf(file);
        // With several records the warning block goes in front of the first one only, and all the
        // formats are still written.
        for (std::size_t i = 0; i < records.size(); ++i) writeRecord(file, *records[i], i == 0 && records.size() > 1);
        gen.closeGen();
    }

private:
    void writeRecord(const Gex_File& file, const Gex_Record& record, bool firstOfSeveral) {
        resetRecordState();
        if (firstOfSeveral)
            for (const char* text : kSeveralFormatsBlock) codeLine(module, __LINE__, col(6), AString("A*") + text);
        // UNIQUE applies to the file as a whole, so its line has to come before the record format
        // line.
        if (file.dupKeyCheck == 0 && record.recordType == RecINDEXED) {
            gen.Code(module, __LINE__) << col(6) << "A" << tabKWD << "UNIQUE";
            gen.endLine();
        }
        writeRecordFormat(record);
        writeFields(record);
        // Key lines follow the fields, because keys_ is filled by writeField with the names
        // actually written, replacements included.
        if (record.recordType == RecINDEXED)
            for (const AString& key : keys_) {
                gen.Code(module, __LINE__) << col(6) << "A          K" << tabNAM << key;
                gen.endLine();
            }
        keys_.clear();
        keySpanOpen_ = false;
    }

    void writeRecordFormat(const Gex_Record& record) {
        const AString& name = record.genName();
        const Gex_Record* base = record.altSpecRecord;
        const Gex_File* baseFile = base ? base->file : nullptr;
        if (base && !baseFile)
            for (const char* text : kNoPfileBlock) codeLine(module, __LINE__, col(6), AString("A*") + text);
        AString formatName = name;
        // An alternate record whose primary has no file keeps its own name, however long, and
        // takes no number from the counter.
        if (needsNumberedName(name) && !(base && !baseFile)) {
            formatName = numberedName("RECRD", ++recordCounter_);
            codeLine(module, __LINE__, col(6), AString("A* ") + name + " was renamed to " + formatName);
        }
        gen.Code(module, __LINE__) << col(6) << "A          R" << tabNAM << formatName;
        if (baseFile) gen << tabKWD << "PFILE(" << baseFile->systemName << ")";
        gen.endLine();
    }

    // One pass tracks two overlapping spans, the key item with its subordinates and the current
    // occurs group. Fields are written as they are met, and a group's repeats when the group ends.
    // With A occurring 3 times over B and C, followed by D, B and C become FIELD00001 and
    // FIELD00002, the two repeats take 00003 to 00006, and D follows under its own name.
    void writeFields(const Gex_Record& record) {
        const std::vector<Gex_RecordItem*> items = itemsOf(record);
        for (std::size_t i = 0; i < items.size(); ++i) {
            Gex_RecordItem* item = items[i];
            const bool last = i + 1 == items.size();
            // The first item not subordinate to the key item ends the key span. It is remembered
            // because the same item may also end an occurs group whose repeats are still to be
            // written.
            if (keySpanOpen_ && item->level_ <= keyLevel_) {
                keySpanOpen_ = false;
                keySpanCloser_ = item;
            }
            if (record.recordType == RecINDEXED && item->gexName() == record.keyItemName) {
                keySpanOpen_ = true;
                keyLevel_ = item->level_;
            }
            if (item->occurs() > 1 && !groupOpen_) openGroup(item);
            if (groupOpen_) {
                // Membership goes by level: the group item itself and everything deeper belong to
                // it.
                const bool inGroup = item == groupItem_ || item->level_ > groupItem_->level_;
                if (inGroup && !last) {
                    collected_.push_back(item);
                } else {
                    // When the record ends inside the group, no later item can trigger the
                    // repeats. The last item is therefore written here, ahead of them, and
                    // lastWritten_ keeps the end of the loop from writing it again.
                    if (last && inGroup) {
                        collected_.push_back(item);
                        writeField(*item);
                        lastWritten_ = true;
                    }
                    closeGroup(item);
                }
            }
            // closeGroup may have reopened the key span for the repeats; the item that ended the
            // span is not part of the key itself.
            if (item == keySpanCloser_) keySpanOpen_ = false;
            // This item has just ended one group and starts another, which could not be opened
            // above while the old one was still open. If it is also the last item, its repeats
            // must follow at once.
            if (item->occurs() > 1 && item != groupItem_) {
                openGroup(item);
                collected_.push_back(item);
                writeField(*item);
                if (last) {
                    lastWritten_ = true;
                    closeGroup(item);
                }
                continue;
            }
            if (!lastWritten_) writeField(*item);
        }
    }

    void openGroup(Gex_RecordItem* item) {
        groupOpen_ = true;
        groupItem_ = item;
    }

    // Repeats the collected items (occurs − 1) times under new names; `current` is the item
    // at which the group ends.
    void closeGroup(const Gex_RecordItem* current) {
        // If one item ends both the key span and the group, the span is open again during the
        // repeats, so their names join keys_ too.
        if (current == keySpanCloser_) keySpanOpen_ = true;
        const std::uint32_t occurs = groupItem_->occurs();
        codeLine(module, __LINE__, col(6),
                 AString("A* The following items will be renamed and repeated ") + leftJustified(occurs - 1, 5));
        codeLine(module, __LINE__, col(6),
                 AString("A* times inorder to handle an occurs value of ") + leftJustified(occurs, 5));
        for (const Gex_RecordItem* item : collected_)
            if (!item->firstChild) codeLine(module, __LINE__, col(6), AString("A* ") + item->gexName());
        // The first occurrence has already been written, so an occurs of 3 gives two rounds.
        // groupOpen_ stays true until they are done, because it is what makes writeField give each
        // repeat a new name.
        for (std::uint32_t repeat = 1; repeat < occurs; ++repeat)
            for (const Gex_RecordItem* item : collected_) writeField(*item);
        groupOpen_ = false;
        collected_.clear();
    }

    void writeField(const Gex_RecordItem& item) {
        // Only elementary items become fields; a group item is represented by its subordinates.
        if (item.firstChild) return;
        const AString& gexName = item.gexName();
        AString name = gexName;
        if (item.pCore() && item.pCore()->isFiller()) {
            name = numberedName("FILLR", ++fillerCounter_);
            codeLine(module, __LINE__, col(6), AString("A* ") + gexName + " was renamed to " + name);
        } else if (needsNumberedName(gexName) || groupOpen_) {
            // Inside an occurs group even a short valid name is replaced, since its repeats would
            // otherwise put the same name into the format several times.
            name = numberedName("FIELD", ++fieldCounter_);
            codeLine(module, __LINE__, col(6), AString("A* ") + gexName + " was renamed to " + name);
        }
        const FieldAttributes attributes = attributesOf(item.dataType(), item.bytes());
        if (attributes.type[0] == 'B' && attributes.length == 18) {
            // The comment announces the next two numbers without advancing the counter; the loop
            // below takes them. The halves must stay the next two names drawn, or comment and
            // fields would disagree.
            const std::uint32_t first = fieldCounter_ + 1;
            codeLine(module, __LINE__, col(6),
                     AString("A* ") + gexName + " was renamed to " + numberedName("FIELD", first) + " and " +
                         numberedName("FIELD", first + 1));
            for (int half = 0; half < 2; ++half) {
                AString halfName = numberedName("FIELD", ++fieldCounter_);
                writeFieldLine(halfName, {9, "B", true}, item.decimals());
                // Both halves become key fields, in order, in place of the single item.
                if (keySpanOpen_) keys_.push_back(halfName);
            }
            return;
        }
        if (keySpanOpen_) keys_.push_back(name);
        writeFieldLine(name, attributes, item.decimals());
    }

    static void writeFieldLine(const AString& name, const FieldAttributes& attributes, std::uint32_t decimals) {
        gen.Code(module, __LINE__) << col(6) << "A" << tabNAM << name << tabLEN << rightJustified(attributes.length, 5);
        // Blank type and decimal columns are left out, but a numeric field with no decimals still
        // gets its 0.
        if (*attributes.type) gen << tabTYP << attributes.type;
        if (attributes.hasDecimals) gen << tabDEC << rightJustified(decimals, 2);
        gen.endLine();
    }

    void resetRecordState() {
        // lastWritten_ matters most here: left true by a record that ended inside a group, it
        // would suppress the fields of the next one.
        keys_.clear();
        keySpanOpen_ = false;
        keyLevel_ = 0;
        keySpanCloser_ = nullptr;
        groupOpen_ = false;
        groupItem_ = nullptr;
        collected_.clear();
        lastWritten_ = false;
    }

    std::uint32_t& recordCounter_;
    std::uint32_t fieldCounter_ = 0;
    std::uint32_t fillerCounter_ = 0;
    std::vector<AString> keys_;
    bool keySpanOpen_ = false;
    std::uint32_t keyLevel_ = 0;
    const Gex_RecordItem* keySpanCloser_ = nullptr;
    bool groupOpen_ = false;
    Gex_RecordItem* groupItem_ = nullptr;
    // Group items are collected along with elementary ones; writeField and the comment list skip
    // them.
    std::vector<const Gex_RecordItem*> collected_;
    bool lastWritten_ = false;
};

}  // namespace

void Task_GenAppl::genDataDescription() {
    if (gen.indent() > 0) gen.popIndent();
    const std::vector<Gex_File*> files = usedFiles();
    // Refused before any part is written, so that no part describes a record wrongly.
    for (const Gex_File* file : files)
        for (const Gex_Record* record : recordsOf(*file))
            if (hasNestedOccurs(*record))
                internalError(module, __LINE__,
                              AString("Nested OCCURS in record ") + record->gexName() +
                                  ": no data description can be written for it");
    std::uint32_t recordCounter = 0;
    // One writer serves all files and holds the counter by reference, so the counter must outlive
    // it.
    DataDescriptionWriter writer(recordCounter);
    for (const Gex_File* file : files) writer.writeFile(*file, applInWriting());
}
