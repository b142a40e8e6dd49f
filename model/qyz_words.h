// Special words: names the 4GL and the generated program provide without a member defining
// them — the system words of the language, the PCB words of a PSB, the destination word of a
// file record, index names and the temporaries. Each is an item-like symbol of the
// special-word kind, found by name and referred to by its generated name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/items.h"
#include "platform/astring.h"
#include "services/enums.h"
#include "services/sequence.h"

// The data type of a name that has no storage of its own (index names).
constexpr Enum_DataType TypeNoStorage = static_cast<Enum_DataType>(9);

// The data type of a special word that every program has (QYZAID, QYZDTE, ...), for the
// definition reader: TypeNoStorage for a word without storage (QYZCLOS, ...), none for any
// other name.
std::optional<Enum_DataType> fixedWordType(const std::string& name);

// The run-time systems QYZSYS can name, in the order of its condition names (QYZSYS-<system>).
inline constexpr const char* kRunSystems[] = {"QDBVS",   "QDBBMP", "HXABATCH", "HXATXMR", "DKWTXMR",
                                              "JRW",     "HXBTXMR", "HXBBATCH", "RXMDS",  "DKWGUI",
                                              "DKW",     "KPX",    "WINGUI",   "KPXTXMR", "ZVDTL",
                                              "ZVBATCH", "HP",     "TVF",      "NTTXMR",  "WINNT"};

class Gex_QyzWord : public Gex_ItemInstance {
public:
    Gex_QyzWord(const AString& name, Enum_DataType dataType, std::uint32_t bytes, std::uint32_t decimals);
    // A special word inside an owner (a record).
    Gex_QyzWord(const AString& name, Enum_DataType dataType, std::uint32_t bytes, Gex_Symbol* owner,
                std::uint32_t decimals);

    Enum_Symbol symbolType() const override { return SymSpecialWord; }
    Enum_DataType dataType() const override { return dataType_; }
    std::uint32_t bytes() const override { return bytes_; }
    std::uint32_t decimals() const override { return decimals_; }

    // The PCB word "QYZPCB-<n>" of PCB number n.
    static Gex_QyzWord* createForPsb(std::uint32_t number);

    // The end of a run: deletes every special word (temporaries included) and the list's nodes.
    static void deleteAll();

    Enum_DataType dataType_;
    std::uint32_t bytes_;
    std::uint32_t decimals_;

    // Every special word of every kind, in construction order.
    static sequence list_pAll;

private:
    ListEntry<Gex_QyzWord> qyzEntry_;
};

// The PCB word of one PCB of the application's PSB.
class Gex_QyzPcbWord : public Gex_QyzWord {
public:
    explicit Gex_QyzPcbWord(std::uint32_t number);

    std::uint32_t pcbNumber;
};

// The destination word "QYZDEST" of a file record, referred to as QYZFILE-<file>-QYZDEST with
// the generated name of the record's file ("NONE" when no file has the record's file name).
class Gex_QyzDestWord : public Gex_QyzWord {
public:
    Gex_QyzDestWord(Gex_Symbol* record, const AString& fileName);

    AString buildGenFullName() const override;

    // The record's file name (the record keeps it; the word asks for it at every rebuild).
    AString fileName;
};
