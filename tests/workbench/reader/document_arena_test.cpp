#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "workbench/reader/definition_value.h"

namespace {
// A list of `count` texts too long to be kept inside their string.
DefinitionJson longTexts(std::size_t count) {
    DefinitionJson list = DefinitionJson::array();
    for (std::size_t i = 0; i < count; ++i) list.push_back("a text of element " + std::to_string(i) + " of the list");
    return list;
}

void expectLongTexts(const DefinitionJson& list, std::size_t count) {
    ASSERT_EQ(list.size(), count);
    for (std::size_t i = 0; i < count; i += count / 7 + 1)
        EXPECT_EQ(list[i], "a text of element " + std::to_string(i) + " of the list") << i;
}
}  // namespace

// A document of many blocks, whose longest list takes its block from the heap: its values read
// and go back as any other.
TEST(DocumentArena, DocumentOfManyBlocksAndALongListReadsAndGoesBack) {
    constexpr std::size_t kCount = 300000;  // a list block of 4.8 MB, and about 15 MB of texts
    DocumentArena arena(0);
    DefinitionJson document;
    {
        const DocumentArena::Filling filling(arena);
        document = DefinitionJson::parse(longTexts(kCount).dump());
    }
    expectLongTexts(document, kCount);
    document = nullptr;
}

// A value copied from the document once it is parsed is the program's own: it stays when the
// document and its arena have gone, and a value made while the arena fills may go first.
TEST(DocumentArena, ValueCopiedFromTheDocumentOutlivesTheArena) {
    DefinitionJson copied;
    {
        DocumentArena arena(4096);
        DefinitionJson document;
        {
            const DocumentArena::Filling filling(arena);
            document = DefinitionJson::parse(R"({"members": [{"record": {"name": "PAYREC"}}]})");
            DefinitionJson dropped = longTexts(100);
        }
        copied = document["members"][0];
        copied["record"]["items"] = longTexts(50);
    }
    EXPECT_EQ(copied["record"]["name"], "PAYREC");
    expectLongTexts(copied["record"]["items"], 50);
}
