#include "workbench/zqngen/definition_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "platform/codepage_conversion.h"
#include "workbench/checks/control_file_checks.h"
#include "workbench/reader/control_layout.h"
#include "workbench/reader/definition_characters.h"
#include "workbench/reader/given_shift_codes.h"
#include "workbench/reader/definition_text.h"
#include "workbench/reader/definition_value.h"
#include "workbench/checks/member_checks.h"
#include "workbench/zqngen/run_output.h"
#include "workbench/reader/task_list_layout.h"
#include "workbench/reader/workstation_texts.h"

namespace {
using json = DefinitionJson;

// Builds the document from the parser's events, as the library's own builder does, and refuses
// what the definition may not hold: a key that appears twice in one object (the library would
// silently keep one of them) and values nested deeper than kMaxDefinitionDepth. Each event costs
// the same however long the object or list around it is.
class DocumentBuilder : public nlohmann::json_sax<json> {
public:
    // `placeOf` places a syntax error at the parser's position; `noted` takes the texts that may
    // read otherwise in the run's workstation code page.
    DocumentBuilder(json& root, const std::string& file, std::function<TextPlace(std::size_t byte)> placeOf,
                    std::vector<json::string_t*>& noted)
        : root_(root), file_(file), placeOf_(std::move(placeOf)), noted_(noted) {}

    bool null() override { return place(json(nullptr)); }
    bool boolean(bool value) override { return place(json(value)); }
    bool number_integer(number_integer_t value) override { return place(json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return place(json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return place(json(value)); }
    // The text keeps its place in the document while the values around it move: it is noted by
    // its address.
    bool string(string_t& value) override {
        string_t& text = slotFor(json(std::move(value)))->get_ref<string_t&>();
        if (mayNeedConversion(text)) noted_.push_back(&text);
        return true;
    }
    bool binary(binary_t& value) override { return place(json(std::move(value))); }

    bool start_object(std::size_t) override { return open(json::object()); }
    bool start_array(std::size_t) override { return open(json::array()); }
    bool end_object() override {
        closeObject();
        return close();
    }
    bool end_array() override {
        closeArray();
        return close();
    }

    // The key's place is made at once, so that its value goes there without a second search. An
    // object's keys are compared one by one while it has few; a large one keeps a set of them, so
    // that each key costs the same however many the object has.
    bool key(string_t& key) override {
        Frame& frame = frames_.back();
        const std::size_t count = pending_.size() - frame.first;
        frame.key = key;
        if (count < kKeysSearched) {
            if (std::any_of(pending_.begin() + static_cast<std::ptrdiff_t>(frame.first), pending_.end(),
                            [&](const Entry& entry) { return entry.first == key; }))
                refuse("duplicate key");
            if (count + 1 == kKeysSearched)
                for (std::size_t at = frame.first; at < pending_.size(); ++at) frame.keys.insert(pending_[at].first);
        }
        if (count + 1 >= kKeysSearched && !frame.keys.insert(key).second) refuse("duplicate key");
        pending_.emplace_back(std::move(key), json());
        frame.slot = &pending_.back().second;
        return true;
    }

    bool parse_error(std::size_t byte, const std::string&, const nlohmann::detail::exception& error) override {
        throw DefinitionError(syntaxErrorLine(byte, error.what()));
    }

private:
    // The keys an object has before its keys are kept in a set.
    static constexpr std::size_t kKeysSearched = 16;

    struct Frame {
        json* value;                           // the open object or list
        std::string key;                       // an object's key whose value comes next
        json* slot = nullptr;                  // the place of that value
        std::unordered_set<std::string> keys;  // a large object's keys
        std::size_t first = 0;                 // the first entry or element in pending_
    };
    using Entry = std::pair<std::string, json>;

    bool open(json&& container) {
        if (frames_.size() == kMaxDefinitionDepth)
            refuse("nested deeper than " + std::to_string(kMaxDefinitionDepth) + " objects and lists");
        json* placed = slotFor(std::move(container));
        frames_.push_back({placed, std::string(), nullptr, {}, pending_.size()});
        return true;
    }

    // An object's entries and a list's elements wait in pending_ until it ends, and then go into
    // it in one block of their number, in their order: its block is not grown and copied value
    // by value.
    void closeObject() {
        const Frame& frame = frames_.back();
        json::object_t::Container& object = frame.value->get_ref<json::object_t&>();
        object.reserve(pending_.size() - frame.first);
        for (std::size_t at = frame.first; at < pending_.size(); ++at)
            object.emplace_back(std::move(pending_[at].first), std::move(pending_[at].second));
        dropPending(frame);
    }

    void closeArray() {
        const Frame& frame = frames_.back();
        json::array_t& array = frame.value->get_ref<json::array_t&>();
        array.reserve(pending_.size() - frame.first);
        for (std::size_t at = frame.first; at < pending_.size(); ++at) array.push_back(std::move(pending_[at].second));
        dropPending(frame);
    }

    // Drops the entries or elements that went into the frame's object or list.
    void dropPending(const Frame& frame) {
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(frame.first), pending_.end());
    }

    bool close() {
        frames_.pop_back();
        return true;
    }

    bool place(json&& value) {
        slotFor(std::move(value));
        return true;
    }

    // Stores the value where the parser is: the document, the next element of the list, or the
    // value of the object's key.
    json* slotFor(json&& value) {
        if (frames_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Frame& frame = frames_.back();
        if (frame.value->is_array()) {
            pending_.emplace_back(std::string(), std::move(value));
            return &pending_.back().second;
        }
        *frame.slot = std::move(value);
        return frame.slot;
    }

    // The path of the value the parser is at: the innermost list counts its elements so far,
    // an outer list holds the open value as its last element.
    [[noreturn]] void refuse(const std::string& text) const {
        std::string path;
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            const Frame& frame = frames_[i];
            if (frame.value->is_array()) {
                // The elements so far; an outer list's last one is the value that is open.
                const std::size_t end = i + 1 == frames_.size() ? pending_.size() : frames_[i + 1].first;
                const std::size_t size = end - frame.first;
                path += "[" + std::to_string(i + 1 == frames_.size() ? size : size - 1) + "]";
            } else {
                if (!path.empty()) path += '.';
                path += frame.key;
            }
        }
        throw DefinitionError(file_ + ": " + (path.empty() ? std::string("top level") : path) + ": " + text);
    }

    // "FILE: line L, column C: DESCRIPTION" for a syntax error at byte position `byte` (from 1).
    std::string syntaxErrorLine(std::size_t byte, const std::string& what) const {
        const TextPlace place = placeOf_(byte);
        // The parser's own description follows "parse error at line L, column C: ".
        std::string description = what;
        std::size_t at = description.find("column");
        at = at == std::string::npos ? std::string::npos : description.find(": ", at);
        if (at != std::string::npos) description = description.substr(at + 2);
        return file_ + ": line " + std::to_string(place.lineBreaks + 1) + ", column " +
               std::to_string(place.column + 1) + ": invalid JSON: " + platform::withInvalidUtf8Escaped(description);
    }

    json& root_;
    const std::string& file_;
    std::function<TextPlace(std::size_t byte)> placeOf_;
    std::vector<Frame> frames_;
    // The entries of the open objects and the elements of the open lists, innermost last; a
    // deque, so that the place of a value stays where it is while the values inside it are added.
    std::deque<Entry> pending_;
    std::vector<json::string_t*>& noted_;
};

// Parses the bytes from `first` to `last` into the document, whose values take their memory
// from the arena, noting the texts that may need converting.
template <typename Iterator>
void parse(Iterator first, Iterator last, std::function<TextPlace(std::size_t byte)> placeOf, const std::string& file,
           DocumentArena& arena, json& document, std::vector<json::string_t*>& noted) {
    const DocumentArena::Filling filling(arena);
    DocumentBuilder builder(document, file, std::move(placeOf), noted);
    json::sax_parse(first, last, &builder);
}
}  // namespace

namespace {
// Lays the parsed definition out. `textBytes`, the length of its text, is the image's first
// reserve: the image of a definition takes about half the bytes of its text, so it seldom has
// to be copied as it grows, and the reserved pages it never writes take no memory.
RunImage layOutDefinition(const json& document, const std::vector<json::string_t*>& noted, const std::string& fileName,
                          const DefinitionOverrides& overrides, std::size_t textBytes) {
    // The texts go into the run's workstation code page before anything reads them.
    const DefinitionValue utf8(document, fileName);
    utf8.expectObject({"trace", "tasks"}, "definition");
    WorkstationCodePage codePage(runConversionTable(utf8));
    convertDefinitionTexts(utf8, codePage, noted);
    const DefinitionValue root(document, fileName, &codePage);

    std::uint32_t traceFlag = 0;
    if (std::optional<DefinitionValue> trace = root.member("trace")) traceFlag = trace->flag();
    if (overrides.trace) traceFlag = 1;

    // The layout's length checks count a double-byte character's shift codes, as the host holds
    // the text: the definition's own lead bytes say which characters are double-byte.
    const DefinitionLeadBytes leadBytes(controlRequests(root));
    // A map text is held without the shift codes it brings: each part brackets its runs itself.
    takeGivenShiftCodesOfMaps(root);
    // So is a name: the pair a name brings is its run's brackets.
    takeGivenShiftCodesOfNames(root);
    ImageBuilder image;
    image.reserve(textBytes);
    const std::uint32_t taskList = layOutTaskList(root.member("tasks"), image, {overrides.outputDirectory, overrides.generatorVersion});
    RunImage run;
    if (overrides.checkMembers) {
        checkConfiguredDirectories(root, overrides.outputDirectory.has_value());
        checkOutputFolders(root, codePage.table().workstation, overrides.outputDirectory);
        checkPartsControlTexts(root);
        run.warnings = checkMembers(root);
        // A warning names the file, a path and the definition's texts in the workstation code
        // page: shown in UTF-8, as an error is.
        for (std::string& warning : run.warnings)
            if (warning.compare(0, fileName.size() + 2, fileName + ": ") == 0)
                warning = fileName + ": " + codePage.shown(warning.substr(fileName.size() + 2));
        checkReservedWordFiles(root);
    }
    run.workstationCodePage = codePage.table().workstation;
    run.parameterRecord = layOutParameterRecord(image, taskList, traceFlag);
    run.bytes = image.take();
    return run;
}

// The length of an open regular file; 0 for anything else (a pipe, a folder), whose length
// cannot be told in advance.
std::size_t lengthOf(std::FILE* file) {
    struct stat status;
    if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0) return 0;
    return static_cast<std::size_t>(status.st_size);
}
}  // namespace

RunImage readDefinitionText(const std::string& text, const std::string& fileName,
                            const DefinitionOverrides& overrides) {
    DocumentArena arena(text.size());
    json document;
    std::vector<json::string_t*> noted;
    parse(
        text.data(), text.data() + text.size(), [&](std::size_t byte) { return TextPlace::before(text, byte); },
        fileName, arena, document, noted);
    return layOutDefinition(document, noted, fileName, overrides, text.size());
}

RunImage readDefinitionFile(const std::string& path, const DefinitionOverrides& overrides) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) throw DefinitionError(path + ": cannot be read: " + std::strerror(errno));
    // The text is parsed as it is read: a large definition is not held whole beside its document.
    DefinitionText text(file.get(), path);
    DocumentArena arena(lengthOf(file.get()));
    json document;
    std::vector<json::string_t*> noted;
    parse(
        DefinitionText::Iterator(text), DefinitionText::Iterator(),
        [&](std::size_t byte) { return text.placeBefore(byte); }, path, arena, document, noted);
    return layOutDefinition(document, noted, path, overrides, text.bytesRead());
}
