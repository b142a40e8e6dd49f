// The conversion descriptors of working storage: for each record, map, item and literal whose data
// the run-time conversion service converts (on CALL QYZCONV, on a remote program call, on a
// converting CREATX, on file input and output), a record of FILLER bytes that tells the service
// the data's layout: the type and length of each field, the groups that repeat, and markers for
// counts and variable lengths.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "appmaps/named_variables.h"
#include "driver/link_entries.h"
#include "driver/tasks.h"
#include "model/application.h"
#include "model/base.h"
#include "model/map_variables.h"
#include "model/maps.h"
#include "model/record_items.h"
#include "model/records.h"
#include "model/table.h"
#include "services/condition.h"
#include "services/enums.h"
#include "services/module.h"
#include "services/option_enums.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/quoted_text.h"
#include "services/sequence.h"
#include "services/target_profile.h"
#include "services/task_set.h"
#include "statements/call_statement.h"
#include "statements/call_units.h"
#include "statements/simple_operand.h"

namespace {
Module module("ZQNAPCNV", "I0");

constexpr char kQuote = '"';

AString spaces(unsigned count) { return AString(std::string(count, ' ').c_str()); }

// The service's code of each data type, by Enum_DataType; any other type is "00".
constexpr const char* kTypeCodes[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09"};
const char* typeCode(Enum_DataType type) {
    return type < std::size(kTypeCodes) ? kTypeCodes[type] : "00";
}

// The three elements a descriptor is made of.
void hexByte(const AString& value) {
    codeLine(module, __LINE__, col(12), "05  FILLER" + spaces(18), "PIC X(1)");
    codeLine(module, __LINE__, col(1), spaces(39), "VALUE X" + quotedLiteral(value, kQuote) + ".");
}

void binaryNumber(std::uint32_t value) {
    codeLine(module, __LINE__, col(12), "05  FILLER" + spaces(18), "PIC S9(4) " + taskSet.strComp);
    codeLine(module, __LINE__, col(1), spaces(39), "VALUE " + AString(value) + ".");
}

// Four hexadecimal digits of the value; a larger value keeps its last four.
AString fourHexDigits(std::uint32_t value) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string digits(4, '0');
    for (int at = 3; at >= 0; --at, value >>= 4) digits[at] = kDigits[value & 0xF];
    return AString(digits.c_str());
}

// DKWTXMR reads lengths as binary numbers, the other targets as two bytes written in hexadecimal.
void lengthWord(std::uint32_t value) {
    if (runTarget().workstation) {
        binaryNumber(value);
        return;
    }
    codeLine(module, __LINE__, col(12), "05  FILLER" + spaces(18), "PIC X(2)");
    codeLine(module, __LINE__, col(1), spaces(39), "VALUE X" + quotedLiteral(fourHexDigits(value), kQuote) + ".");
}

// A binary field of the record that the service fills with a length.
void lengthField(const AString& text) {
    codeLine(module, __LINE__, col(12), text, "PIC S9(4) " + taskSet.strComp);
    codeLine(module, __LINE__, col(1), AString(), "VALUE 0.");
}

void recordHead(const char* prefix, const AString& name) {
    codeLine(module, __LINE__, col(8), "01  " + AString(prefix) + name + ".");
}

// One entry of a descriptor's body.
class ConvDescEntry {
public:
    virtual ~ConvDescEntry() = default;
    virtual int kind() const = 0;
    virtual void gen() const = 0;
};

class ConvDescItem : public ConvDescEntry {
public:
    ConvDescItem(std::uint32_t length, Enum_DataType type, bool isNumOccursItem)
        : length(length), type(type), isNumOccursItem(isNumOccursItem) {}
    int kind() const override { return 0; }
    // The number of occurrences is read as a plain number, whatever its type.
    void gen() const override {
        hexByte(isNumOccursItem ? "00" : typeCode(type));
        lengthWord(length);
    }

    std::uint32_t length;
    Enum_DataType type;
    bool isNumOccursItem;
};

class ConvDescGroup : public ConvDescEntry {
public:
    ConvDescGroup(std::uint32_t count, std::uint32_t repeat) : count(count), repeat(repeat) {}
    int kind() const override { return 1; }
    void gen() const override { genGroup("FD"); }

    std::uint32_t count;   // the entries the group repeats
    std::uint32_t repeat;  // how often

protected:
    void genGroup(const char* marker) const {
        hexByte(marker);
        binaryNumber(count);
        lengthWord(repeat);
    }
};

// The group whose occurrences vary with the record's number-of-occurrences item.
class ConvDescMarkedGroup : public ConvDescGroup {
public:
    using ConvDescGroup::ConvDescGroup;
    int kind() const override { return 2; }
    void gen() const override { genGroup("FC"); }
};

using Entries = std::vector<std::unique_ptr<ConvDescEntry>>;

bool isNumOccurs(const Gex_RecordTableItem& item) {
    const auto* recordItem = dynamic_cast<const Gex_RecordItem*>(&item);
    return recordItem != nullptr && recordItem->isNumOccursItem;
}

// Adjacent single fields of one text type are described as one field.
bool mergeable(const Gex_RecordTableItem& a, const Gex_RecordTableItem& b) {
    const Enum_DataType type = a.dataType();
    return type == b.dataType() && (type == TypeCHA || type == TypeDBCS || type == TypeHEX) && a.occurs() == 1 &&
           b.occurs() == 1;
}

// The entries a group's leaves give: mergeable neighbours count once.
void countLeaves(const Gex_RecordTableItem* first, bool merge, const Gex_RecordTableItem*& previous,
                 std::uint32_t& count) {
    for (const Gex_RecordTableItem* node = first; node != nullptr; node = node->nextSibling) {
        if (node->firstChild != nullptr) {
            countLeaves(node->firstChild, merge, previous, count);
            continue;
        }
        if (!merge || previous == nullptr || !mergeable(*previous, *node)) ++count;
        previous = node;
    }
}
std::uint32_t leafCount(const Gex_RecordTableItem& group, bool merge) {
    if (group.firstChild == nullptr) return 1;
    const Gex_RecordTableItem* previous = nullptr;
    std::uint32_t count = 0;
    countLeaves(group.firstChild, merge, previous, count);
    return count;
}

// What the walk carries from one leaf to the next, across levels.
struct WalkState {
    const Gex_RecordTableItem* previousLeaf = nullptr;
    const Gex_RecordTableItem* previousContext = nullptr;
    ConvDescItem* previousEntry = nullptr;

    void clear() { *this = WalkState(); }
};

void collectConvDescEntries(const Gex_RecordTableItem* first, Entries& entries, bool merge, bool marked,
                            const Gex_RecordTableItem* group, WalkState& state) {
    for (const Gex_RecordTableItem* node = first; node != nullptr; node = node->nextSibling) {
        if (node->isRecordItemFlag() && !marked) {
            marked = true;
            entries.push_back(std::make_unique<ConvDescMarkedGroup>(leafCount(*node, merge), node->occurs()));
            state.clear();
        } else if (node->occurs() > 1) {
            entries.push_back(std::make_unique<ConvDescGroup>(leafCount(*node, merge), node->occurs()));
            state.clear();
            group = node;
        }
        if (node->firstChild == nullptr) {
            if (merge && state.previousLeaf != nullptr && state.previousContext == group &&
                mergeable(*state.previousLeaf, *node)) {
                state.previousEntry->length += node->bytes();
            } else {
                auto entry = std::make_unique<ConvDescItem>(node->bytes(), node->dataType(), isNumOccurs(*node));
                state = {node, group, entry.get()};
                entries.push_back(std::move(entry));
            }
        } else {
            collectConvDescEntries(node->firstChild, entries, merge, marked, group, state);
        }
        if (node == group) group = nullptr;
    }
}

// "F8" and the longest mixed field, for a body that holds one.
void mixedLength(const Entries& entries) {
    std::uint32_t longest = 0;
    bool any = false;
    for (const auto& entry : entries) {
        const auto* item = dynamic_cast<const ConvDescItem*>(entry.get());
        if (item == nullptr || item->type != TypeMIX) continue;
        any = true;
        if (item->length > longest) longest = item->length;
    }
    if (!any) return;
    hexByte("F8");
    binaryNumber(longest);
}

void genEntries(const Entries& entries) {
    for (const auto& entry : entries) entry->gen();
}

Entries walk(const Gex_RecordTableItem* first, bool merge) {
    Entries entries;
    WalkState state;
    collectConvDescEntries(first, entries, merge, false, nullptr, state);
    return entries;
}

void genItemTreeBody(const Gex_RecordTableItem* root) {
    const Entries entries = walk(root, true);
    mixedLength(entries);
    genEntries(entries);
    hexByte("FF");
}

std::uint32_t offsetOf(const Gex_Symbol& item) {
    const auto* recordItem = dynamic_cast<const Gex_RecordItem*>(&item);
    if (recordItem == nullptr) internalError(module, __LINE__, "The length item " + item.gexName() + " has no offset");
    return recordItem->offset;
}

void describeField(const Gex_Symbol& item) {
    lengthWord(offsetOf(item));
    hexByte(typeCode(item.dataType()));
    lengthWord(item.bytes());
}

const Gex_RecordTableItem* firstItem(const Gex_Record& record) {
    if (record.items == nullptr) return nullptr;
    for (const Gex_RecordItem* item : objects<Gex_RecordItem>(*record.items)) return item;
    return nullptr;
}

// The body of a record's descriptor; `creatx` the form a converting CREATX reads.
void genRecordBody(const Gex_Record& record, bool creatx, std::uint32_t& commonBuffer) {
    const Entries entries = walk(firstItem(record), record.recordType != RecSQLROW);
    mixedLength(entries);
    if (record.recordType == RecSQLROW) hexByte("F7");
    if (creatx) {
        hexByte("FA");
        lengthField("05  QYZCRX-" + record.genName() + "-LL");
    }
    hexByte("FE");
    codeLine(module, __LINE__, col(12), "05  FILLER" + spaces(16), "PIC X(18)");
    codeLine(module, __LINE__, col(1), spaces(37), "VALUE " + quotedLiteral(record.genName(), kQuote) + ".");
    if (record.needsOutputQYZCONV() && record.recordMaxSize > commonBuffer) commonBuffer = record.recordMaxSize;
    if (record.numOccursItem != nullptr) {
        hexByte("FB");
        describeField(*record.numOccursItem);
    }
    if (const Gex_Symbol* varLength = record.varLengthItem; varLength != nullptr) {
        if (varLength->owner() == &record) {
            if (record.recordType == RecHDBSEG) {
                hexByte("F5");
            } else {
                hexByte("F4");
                codeLine(module, __LINE__, col(12), "05  QYZDESC-RETURN-LENGTH   ", "PIC S9(4) " + taskSet.strComp);
                codeLine(module, __LINE__, col(1), AString(), "VALUE 0.");
                hexByte("F9");
            }
            describeField(*varLength);
        } else {
            hexByte("FA");
            lengthField("05  QYZCNV-" + record.genName() + "-LL");
        }
    }
    genEntries(entries);
    hexByte("FF");
}

void genMapConvDescriptor(const Gex_Map& map) {
    Entries entries;
    for (const Gex_MapVariable* variable : namedVariables(map)) {
        if (variable->occurs() > 1) entries.push_back(std::make_unique<ConvDescGroup>(1, variable->occurs()));
        entries.push_back(std::make_unique<ConvDescItem>(variable->bytes(), variable->dataType(), false));
    }
    mixedLength(entries);
    hexByte("F6");
    genEntries(entries);
    hexByte("FF");
}

// The descriptor of one field: its type and length.
void genSingleItem(const AString& name, const Gex_Symbol& item) {
    recordHead("QYZBDESC-", name);
    hexByte(typeCode(item.dataType()));
    lengthWord(item.bytes());
    hexByte("FF");
}
void genMarkedItem(const Gex_ItemInstance& item) {
    if (item.usedInQyzconv) genSingleItem(AString(item.qyzconvItemNum), item);
}

// A PCB argument passes the mask's address: four bytes that are not converted either way.
void genPcbAddress(const AString& name) {
    recordHead("QYZBDESC-", name);
    hexByte(typeCode(TypeHEX));
    lengthWord(4);
    hexByte("FF");
}

// The control words of the communication area a remote call passes: two of two bytes and two of
// four, always as binary numbers.
void genCommAreaDescriptor() {
    recordHead("QYZBDESC-", "COMMAREA");
    for (const std::uint32_t length : {2u, 2u, 4u, 4u}) {
        hexByte("09");
        binaryNumber(length);
    }
    hexByte("FF");
}
}  // namespace

void Task_GenAppl::genConversionDescriptors() const {
    // The buffer of this program's output-converted records: its own, not raised by a program
    // generated before it.
    std::uint32_t commonBuffer = 0;
    for (const Gex_Record* record : objects<Gex_Record>(Gex_Record::class_list)) {
        if (!record->needsQYZCONV) continue;
        if (record->recordType == RecINDEXED) {
            recordHead("QYZADESC-", record->genName());
            genItemTreeBody(record->keyItem);
        }
        recordHead("QYZBDESC-", record->genName());
        genRecordBody(*record, false, commonBuffer);
    }
    for (const Gex_Record* record : objects<Gex_Record>(Gex_Record::class_list)) {
        if (!record->needsCreatxQYZCONV) continue;
        recordHead("QYZXDESC-", record->genName());
        genRecordBody(*record, true, commonBuffer);
    }
    for (const Gex_Map* map : objects<Gex_Map>(Gex_Map::class_list)) {
        if (!map->needsQyzconv) continue;
        recordHead("QYZBDESC-", map->genName());
        genMapConvDescriptor(*map);
    }
    for (const Gex_Record* record : objects<Gex_Record>(Gex_Record::class_list))
        if (record->items != nullptr)
            for (const Gex_RecordItem* item : objects<Gex_RecordItem>(*record->items)) genMarkedItem(*item);
    for (const Gex_Table* table : objects<Gex_Table>(Gex_Table::class_list))
        for (const Gex_TableColumnItem* column : objects<Gex_TableColumnItem>(table->columns)) genMarkedItem(*column);
    for (const Gex_Map* map : objects<Gex_Map>(Gex_Map::class_list))
        for (const Gex_MapVariable* variable : objects<Gex_MapVariable>(map->variables)) genMarkedItem(*variable);
    for (const seqnode* node : nodes(applInWriting().callParms)) {
        const auto* parameter = static_cast<const CallParmEntry*>(node);
        if (parameter->kind != CallParmEntry::kItem || parameter->name == "QYZDLPSB" || isPcbMaskName(parameter->name))
            continue;
        const auto* item = dynamic_cast<const Gex_RecordItem*>(parameter->object);
        if (item == nullptr || !item->usedInQyzconv) continue;
        recordHead("QYZBDESC-", AString(item->qyzconvItemNum));
        genItemTreeBody(item);
    }
    if (applInWriting().usesQYZDLPSB) {
        recordHead("QYZBDESC-", "QYZDLPSB");
        hexByte("02");
        lengthWord(8);
        hexByte("FF");
    }
    bool commArea = false;
    // The literals a remote call converts: the texts, and the numbers, whose descriptors the
    // conversion names like any other argument's; and the PCBs it passes. An argument passed by
    // several calls is described once.
    constexpr std::uint32_t kLiteralKinds = SymLitNumeric | SymLitDbcs | SymLitMixed | SymLitSbcs;
    std::set<std::string> described;
    for (const RemoteCall* call : objects<RemoteCall>(RemoteCall::class_list)) {
        if (call->link->linkage() != LinkageRemote) continue;
        if (!commArea) genCommAreaDescriptor();
        commArea = true;
        for (const Stmt_SimpleOperand* argument : objects<Stmt_SimpleOperand>(*call->arguments)) {
            const Gex_Symbol& symbol = *argument->symbol;
            const bool pcb = isPcbMaskName(symbol.gexName());
            if ((symbol.symbolType() & kLiteralKinds) == 0 && !pcb) continue;
            if (!described.insert(symbol.genName().str()).second) continue;
            if (pcb)
                genPcbAddress(symbol.genName());
            else
                genSingleItem(symbol.genName(), symbol);
        }
    }
    if (commonBuffer > 0) {
        codeLine(module, __LINE__, col(8), "01  QYZCNV-COMMON-BUFFER" + spaces(8), "PIC X(" + AString(commonBuffer) + ")");
        codeLine(module, __LINE__, col(1), AString(), "VALUE LOW-VALUES.");
    }
}
