#include "model/qyz_words.h"

#include "model/files.h"
#include "services/module.h"
#include "services/run_statics.h"

namespace {
Module module("ZQNMBQYZ", "A0");
}  // namespace

sequence Gex_QyzWord::list_pAll{};

namespace {
RunClassList specialWordsForRun(Gex_QyzWord::list_pAll, TeardownRank::specialWords, &Gex_QyzWord::deleteAll);
}  // namespace

Gex_QyzWord::Gex_QyzWord(const AString& name, Enum_DataType dataType, std::uint32_t bytes, std::uint32_t decimals)
    : Gex_QyzWord(name, dataType, bytes, nullptr, decimals) {}

Gex_QyzWord::Gex_QyzWord(const AString& name, Enum_DataType dataType, std::uint32_t bytes, Gex_Symbol* owner,
                         std::uint32_t decimals)
    : Gex_ItemInstance(name, dataType, static_cast<std::uint16_t>(bytes), decimals, false, AString(), 1, owner,
                       CorePlain),
      dataType_(dataType),
      bytes_(bytes),
      decimals_(decimals) {
    qyzEntry_.appendTo(list_pAll, this);
    // Words made after the naming pass (index words, temporaries) need their reference too.
    genFullName_ = buildGenFullName();
}

Gex_QyzWord* Gex_QyzWord::createForPsb(std::uint32_t number) { return new Gex_QyzPcbWord(number); }

void Gex_QyzWord::deleteAll() { deleteObjects<Gex_QyzWord>(list_pAll); }

Gex_QyzPcbWord::Gex_QyzPcbWord(std::uint32_t number)
    : Gex_QyzWord(AString("QYZPCB-") + AString(number), TypeCHA, 4, 0), pcbNumber(number) {}

Gex_QyzDestWord::Gex_QyzDestWord(Gex_Symbol* record, const AString& fileName)
    : Gex_QyzWord("QYZDEST", TypeCHA, 65, record, 0), fileName(fileName) {
    genFullName_ = buildGenFullName();
}

AString Gex_QyzDestWord::buildGenFullName() const {
    // Found by its name alone: a file's name may hold a period, which a symbol search would read
    // as a qualified reference to an item.
    const Gex_File* file = Gex_File::find(fileName);
    return AString("QYZFILE-") + (file ? file->genName() : AString("NONE")) + "-QYZDEST";
}
