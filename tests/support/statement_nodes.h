// Statement-tree nodes laid out in a test image the way the workbench lays them out: a node is
// its kind followed by its words; a TOKEN has its class, line and text; a statement list is a
// chain of {27, tree, next} cells.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "statements/tree_views.h"
#include "workbench/reader/image_builder.h"

class StatementNodes {
public:
    explicit StatementNodes(ImageBuilder& image) : image_(image) {}

    // A node of the kind with the words after the kind, at least `size` bytes.
    std::uint32_t node(std::uint32_t kind, std::initializer_list<std::uint32_t> words, std::uint32_t size = 0) {
        const std::uint32_t bytes = 4 + 4 * static_cast<std::uint32_t>(words.size());
        const std::uint32_t at = image_.allocate(size > bytes ? size : bytes);
        image_.putU32(at, kind);
        std::uint32_t offset = 4;
        for (std::uint32_t word : words) {
            image_.putU32(at + offset, word);
            offset += 4;
        }
        return at;
    }
    // A TOKEN with its text; `flags` carries the special-word mark.
    std::uint32_t token(const std::string& text, std::uint32_t line = 0, std::uint16_t tokenClass = TokenView::kName,
                        std::uint8_t flags = 0) {
        const std::uint32_t at = image_.allocate(TokenView::kSize);
        image_.putU32(at, kTokenTree);
        image_.putU32(at + 8, line);
        image_.putU16(at + 14, tokenClass);
        image_.putU8(at + 18, flags);
        image_.putU32(at + 20, image_.addText(text));
        return at;
    }
    // A LINKED LIST of the trees in order; its cells carry no kind: {next, tree}.
    std::uint32_t linkedList(const std::vector<std::uint32_t>& trees) {
        std::uint32_t next = 0;
        for (auto tree = trees.rbegin(); tree != trees.rend(); ++tree) {
            const std::uint32_t cell = image_.allocate(LinkedListCellView::kSize);
            image_.putU32(cell, next);
            image_.putU32(cell + 4, *tree);
            next = cell;
        }
        return node(kLinkedListTree, {next});
    }
    // A statement list of the trees in order; 0 for none.
    std::uint32_t list(const std::vector<std::uint32_t>& trees) {
        std::uint32_t next = 0;
        for (auto tree = trees.rbegin(); tree != trees.rend(); ++tree) next = node(kTreeListCell, {*tree, next});
        return next;
    }
    // The empty statement on a line.
    std::uint32_t emptyStatement(std::uint32_t line) { return node(kSemicolonTree, {line}); }

private:
    ImageBuilder& image_;
};
