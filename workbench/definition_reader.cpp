#include "workbench/definition_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "workbench/definition_value.h"
#include "workbench/task_list_layout.h"

namespace {
using nlohmann::json;

// Builds the document from the parser's events, as the library's own builder does, and refuses
// what the definition may not hold: a key that appears twice in one object (the library would
// silently keep one of them) and values nested deeper than kMaxDefinitionDepth. Each event costs
// the same however long the object or list around it is.
class DocumentBuilder : public nlohmann::json_sax<json> {
public:
    DocumentBuilder(json& root, const std::string& file, const std::string& text)
        : root_(root), file_(file), text_(text) {}

    bool null() override { return place(json(nullptr)); }
    bool boolean(bool value) override { return place(json(value)); }
    bool number_integer(number_integer_t value) override { return place(json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return place(json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return place(json(value)); }
    bool string(string_t& value) override { return place(json(std::move(value))); }
    bool binary(binary_t& value) override { return place(json(std::move(value))); }

    bool start_object(std::size_t) override { return open(json::object()); }
    bool start_array(std::size_t) override { return open(json::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& key) override {
        Frame& frame = frames_.back();
        frame.key = std::move(key);
        if (frame.value->contains(frame.key)) refuse("duplicate key");
        return true;
    }

    bool parse_error(std::size_t byte, const std::string&, const nlohmann::detail::exception& error) override {
        throw DefinitionError(syntaxErrorLine(byte, error.what()));
    }

private:
    struct Frame {
        json* value;      // the open object or list
        std::string key;  // an object's key whose value comes next
    };

    bool open(json&& container) {
        if (frames_.size() == kMaxDefinitionDepth)
            refuse("nested deeper than " + std::to_string(kMaxDefinitionDepth) + " objects and lists");
        json* placed = slotFor(std::move(container));
        frames_.push_back({placed, std::string()});
        return true;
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
            frame.value->push_back(std::move(value));
            return &frame.value->back();
        }
        json& slot = (*frame.value)[frame.key];
        slot = std::move(value);
        return &slot;
    }

    // The path of the value the parser is at: the innermost list counts its elements so far,
    // an outer list holds the open value as its last element.
    [[noreturn]] void refuse(const std::string& text) const {
        std::string path;
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            const Frame& frame = frames_[i];
            if (frame.value->is_array()) {
                const std::size_t size = frame.value->size();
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
        std::size_t line = 1, column = 0;
        const std::size_t end = byte == 0 ? 0 : std::min<std::size_t>(byte, text_.size() + 1);
        for (std::size_t i = 0; i + 1 < end && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 0;
            } else {
                ++column;
            }
        }
        // The parser's own description follows "parse error at line L, column C: ".
        std::string description = what;
        std::size_t at = description.find("column");
        at = at == std::string::npos ? std::string::npos : description.find(": ", at);
        if (at != std::string::npos) description = description.substr(at + 2);
        return file_ + ": line " + std::to_string(line) + ", column " + std::to_string(column + 1) +
               ": invalid JSON: " + description;
    }

    json& root_;
    const std::string& file_;
    const std::string& text_;
    std::vector<Frame> frames_;
};

// The trace file is named after the member name of the last Control request: a traced run
// must give it.
void requireTraceFileName(const std::optional<DefinitionValue>& tasks) {
    if (!tasks || !tasks->json().is_array()) return;
    std::optional<DefinitionValue> control;
    for (const DefinitionValue& task : tasks->elements())
        if (std::optional<DefinitionValue> found = task.member("control")) control = found;
    if (control && control->json().is_object() && !control->member("mbrName"))
        control->refuse("the run is traced and its trace file is named after mbrName: give mbrName");
}

json parse(const std::string& text, const std::string& file) {
    json document;
    DocumentBuilder builder(document, file, text);
    json::sax_parse(text, &builder);
    return document;
}
}  // namespace

RunImage readDefinitionText(const std::string& text, const std::string& fileName, const DefinitionOverrides& overrides) {
    const json document = parse(text, fileName);
    const DefinitionValue root(document, fileName);
    root.expectObject({"trace", "tasks"}, "definition");

    std::uint32_t traceFlag = 0;
    if (std::optional<DefinitionValue> trace = root.member("trace")) traceFlag = trace->flag();
    if (overrides.trace) traceFlag = 1;

    if (traceFlag != 0) requireTraceFileName(root.member("tasks"));

    ImageBuilder image;
    const std::uint32_t taskList = layOutTaskList(root.member("tasks"), image, {overrides.outputDirectory, overrides.generatorVersion});
    RunImage run;
    run.parameterRecord = layOutParameterRecord(image, taskList, traceFlag);
    run.bytes = image.take();
    return run;
}

RunImage readDefinitionFile(const std::string& path, const DefinitionOverrides& overrides) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) throw DefinitionError(path + ": cannot be read: " + std::strerror(errno));
    std::string text;
    char buffer[65536];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) text.append(buffer, count);
    if (std::ferror(file.get())) throw DefinitionError(path + ": cannot be read: " + std::strerror(errno));
    return readDefinitionText(text, path, overrides);
}
