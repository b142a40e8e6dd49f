// One value of a parsed definition file together with its JSON path, so that every error
// names the file, the path and what was expected. The typed reads check the JSON type and
// range and throw DefinitionError otherwise.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "workbench/reader/document_arena.h"
#include "workbench/reader/enumeration_names.h"

// The parsed definition. An object keeps its keys in one block in the order of the file: the
// objects of a definition are small, and a short scan of one block is quicker than a search of a
// tree whose every key is an allocation of its own, which a large definition would spread over
// the heap. Its values take their memory from the document's arena while it is parsed.
using DefinitionJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                            std::uint64_t, double, DocumentAllocator>;

class WorkstationCodePage;

// A text as JSON writes it between quotation marks, with DEL (X'7F') written as "\u007f" like
// the other control characters, so that a message never holds the byte itself, and its bytes
// above 127 as they stand: they are in the document's code page, from which an error is shown as
// a whole (DefinitionValue::refuse). A double-byte character (by the lead bytes in force, see
// platform/characters.h) stands whole, whatever its trail byte.
std::string quotedText(const std::string& text);

class DefinitionValue {
public:
    // The whole document of the file. Once its texts are in the run's workstation code page
    // (workstation_texts.h), `codePage` names it, and errors show the texts in UTF-8.
    DefinitionValue(const DefinitionJson& document, std::string file, const WorkstationCodePage* codePage = nullptr);

    const DefinitionJson& json() const { return *value_; }
    const std::string& file() const;
    // "top level" for the whole document.
    std::string path() const;

    // The value of a key of this object; none when the key is absent.
    std::optional<DefinitionValue> member(std::string_view key) const;
    // Whether this is an object with the key: member(key) without making the value.
    bool has(std::string_view key) const;
    // The elements of this list.
    std::vector<DefinitionValue> elements() const;

    // This value must be an object whose keys are all among `allowed`; `what` names the record
    // in the error for an unknown key.
    void expectObject(const std::vector<const char*>& allowed, const char* what) const;
    void expectList() const;

    // Whether the value is a secret (see expected), which an error shows only by its kind.
    bool secret() const { return secret_; }

    // true, false or a whole number 0 to 4294967295 (non-zero is on); true is written as 1.
    std::uint32_t flag() const;
    // A whole number from 0 to `highest`.
    std::uint32_t number(std::uint32_t highest = 0xFFFFFFFFu) const;
    // A string without NUL characters, as the document holds it: in the run's workstation code
    // page once the reader has converted the document's texts.
    const std::string& text() const;
    // A text that is not empty: the name of a member, a file or a part, which names a file of
    // the output folder (an empty one would make a hidden file such as ".trc").
    std::string nameText() const;
    // A text, or a list of texts (lines) joined by CR LF.
    std::string textOrLines() const;
    // A one-byte string or a number 0 to 255 (a byte number is taken as the byte it is).
    std::uint8_t character() const;
    // A two-byte string or a list of two numbers 0 to 255, in stored order.
    std::uint16_t doubleByteCharacter() const;
    // One of the names of the enumeration, or its number (0 included, the value of an absent field).
    std::uint32_t enumeration(const EnumerationNames& names) const;

    // Throws the error "FILE: PATH: expected EXPECTED, found VALUE"; the value of a secret (a
    // field whose name ends in "password", the value of a symbolic parameter named so, and
    // everything inside them) is shown only by its JSON type.
    [[noreturn]] void expected(const std::string& expected) const;
    // Throws the error "FILE: PATH: TEXT"; the document's texts that TEXT quotes are shown in UTF-8.
    [[noreturn]] void refuse(const std::string& text) const;

private:
    // One step of the path: a key of an object or an index of a list, after the steps of the
    // values that hold this one; the document's own step holds the file's name. The steps are
    // shared, so that a value nested n deep costs one step and not a copy of its whole path; the
    // path is spelt out only for an error. A value keeps its own key or index and makes its step
    // only when a value inside it is taken, so that reading a value's fields makes no step.
    struct Step;
    // A counted hold on a step. The values of a definition are made, copied and dropped only on
    // the thread that reads it, millions of times in a large one, so the count is a plain number
    // rather than the atomic one of a shared pointer.
    class StepHold {
    public:
        StepHold() noexcept = default;
        explicit StepHold(const Step* made) noexcept : step_(made) {}  // a step just made, held once
        StepHold(const StepHold& other) noexcept : step_(other.step_) { hold(); }
        StepHold(StepHold&& other) noexcept : step_(other.step_) { other.step_ = nullptr; }
        StepHold& operator=(StepHold other) noexcept {
            std::swap(step_, other.step_);
            return *this;
        }
        ~StepHold() { drop(); }

        const Step* get() const noexcept { return step_; }
        explicit operator bool() const noexcept { return step_ != nullptr; }

    private:
        void hold() const noexcept;
        void drop() noexcept;

        const Step* step_ = nullptr;
    };

    DefinitionValue(const DefinitionJson& value, StepHold outer, const std::string* key, std::size_t index,
                    bool secret);
    DefinitionValue child(const DefinitionJson& value, const std::string* key, std::size_t index) const;
    // The entry of a key of this object; none when this is no object or has no such key.
    const std::pair<const std::string, DefinitionJson>* entry(std::string_view key) const;
    // This value's step, made when first asked for.
    const StepHold& step() const;
    // The step of the whole document, which holds the file's name.
    const Step& documentStep() const;

    const DefinitionJson* value_;
    StepHold outer_;             // the step of the value that holds this one; none for the document
    const std::string* key_;     // the key, held by the document; none in a list
    std::size_t index_;          // the index in a list
    bool secret_;
    mutable StepHold step_;      // this value's own step, once made
};

struct DefinitionValue::Step {
    StepHold outer;          // the step of the value that holds this one; none for the document
    const std::string* key;  // the key, held by the document; none in a list
    std::size_t index;       // the index in a list
    std::string file;        // the document's step only: the file's name
    const WorkstationCodePage* codePage = nullptr;  // the document's step only: the code page of its texts
    mutable std::size_t holds = 1;

    // A step is made for every value whose inner values are taken, and dropped with the last value
    // that holds it: millions in a large definition, each checked several times. The steps that
    // are dropped wait on a list of the thread for the next ones, so that making one is no
    // allocation of the heap.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* memory, std::size_t bytes) noexcept;
};

inline void DefinitionValue::StepHold::hold() const noexcept {
    if (step_ != nullptr) ++step_->holds;
}

inline void DefinitionValue::StepHold::drop() noexcept {
    if (step_ != nullptr && --step_->holds == 0) delete step_;
    step_ = nullptr;
}
