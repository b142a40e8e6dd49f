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

// Follows the parser through the document to refuse a key that appears twice in one object
// (the parser itself would silently keep one of them).
class DuplicateKeyCheck {
public:
    explicit DuplicateKeyCheck(const std::string& file) : file_(file) {}

    bool operator()(int, json::parse_event_t event, json& parsed) {
        switch (event) {
        case json::parse_event_t::object_start:
            frames_.push_back({true, {}, {}, 0});
            break;
        case json::parse_event_t::array_start:
            frames_.push_back({false, {}, {}, 0});
            break;
        case json::parse_event_t::key: {
            Frame& frame = frames_.back();
            frame.key = parsed.get<std::string>();
            for (const std::string& seen : frame.keys)
                if (seen == frame.key) throw DefinitionError(file_ + ": " + path() + ": duplicate key");
            frame.keys.push_back(frame.key);
            break;
        }
        case json::parse_event_t::object_end:
        case json::parse_event_t::array_end:
            frames_.pop_back();
            elementDone();
            break;
        case json::parse_event_t::value:
            elementDone();
            break;
        }
        return true;
    }

private:
    struct Frame {
        bool isObject;
        std::vector<std::string> keys;
        std::string key;
        std::size_t index;
    };

    void elementDone() {
        if (!frames_.empty() && !frames_.back().isObject) ++frames_.back().index;
    }

    std::string path() const {
        std::string result;
        for (const Frame& frame : frames_) {
            if (frame.isObject) {
                if (!result.empty()) result += '.';
                result += frame.key;
            } else {
                result += "[" + std::to_string(frame.index) + "]";
            }
        }
        return result;
    }

    const std::string& file_;
    std::vector<Frame> frames_;
};

// "FILE: line L, column C: DESCRIPTION" for a syntax error at byte position `byte` (from 1).
std::string syntaxErrorLine(const std::string& file, const std::string& text, const json::parse_error& error) {
    std::size_t line = 1, column = 0;
    const std::size_t end = error.byte == 0 ? 0 : std::min<std::size_t>(error.byte, text.size() + 1);
    for (std::size_t i = 0; i + 1 < end && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 0;
        } else {
            ++column;
        }
    }
    // The parser's own description follows "parse error at line L, column C: ".
    std::string description = error.what();
    std::size_t at = description.find("column");
    at = at == std::string::npos ? std::string::npos : description.find(": ", at);
    if (at != std::string::npos) description = description.substr(at + 2);
    return file + ": line " + std::to_string(line) + ", column " + std::to_string(column + 1) +
           ": invalid JSON: " + description;
}

json parse(const std::string& text, const std::string& file) {
    try {
        return json::parse(text, DuplicateKeyCheck(file));
    } catch (const json::parse_error& error) {
        throw DefinitionError(syntaxErrorLine(file, text, error));
    }
}
}  // namespace

RunImage readDefinitionText(const std::string& text, const std::string& fileName, const DefinitionOverrides& overrides) {
    const json document = parse(text, fileName);
    const DefinitionValue root(document, fileName);
    root.expectObject({"trace", "tasks"}, "definition");

    std::uint32_t traceFlag = 0;
    if (std::optional<DefinitionValue> trace = root.member("trace")) traceFlag = trace->flag();
    if (overrides.trace) traceFlag = 1;

    ImageBuilder image;
    const std::uint32_t taskList = layOutTaskList(root.member("tasks"), image, overrides.outputDirectory);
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
