// A print map PM of the map group PAYGRP whose variables a mapping program formats for output:
// each variable with its fields (occurrences), their kind, length and default text, and the
// variable's edits. The output formatting writers run for the first variable through the
// application writer harness, with the run's fill and justification options; expected lines are
// typed in the columns the documents give ([11] is column 12), the lines inside the value test
// two further right.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/map_fields.h"
#include "model/map_variables.h"
#include "model/maps.h"
#include "tests/appfiles/file_definitions.h"
#include "tests/appmaps/conversed_map.h"

namespace formatted_variable {

using conversed_map::L;
using conversed_map::shifted;

struct Variable {
    std::string name = "V";
    unsigned length = 10;
    // Further members of each field, each starting with ", ": `, "numericData": true` ...
    std::string field = std::string();
    // The members of the variable's general and numeric edits, comma-separated; empty: none.
    std::string generalEdits = std::string();
    std::string numericEdits = std::string();
    // The occurrence numbers of its fields, in the order the map lists them.
    std::vector<unsigned> occurrences = {1};
    // The text the map places in each of its fields.
    std::string text = std::string();
    // Where the data of its first field start; a further field stands on the next row.
    unsigned row = 5;
    unsigned column = 12;
    // The variable's decimal places.
    unsigned decimals = 0;
};

// The fields of the variables, each on a row of its own. A field's attribute byte stands one
// column before its data, which the model places one position after it.
inline std::string fieldsJson(const std::vector<Variable>& variables) {
    std::string json;
    for (const Variable& v : variables)
        for (std::size_t i = 0; i < v.occurrences.size(); ++i) {
            const unsigned occurrence = v.occurrences[i];
            std::string variable = R"({"name": ")" + v.name + R"(", "occurrence": )" + std::to_string(occurrence);
            if (v.decimals != 0) variable += R"(, "decimals": )" + std::to_string(v.decimals);
            if (!v.generalEdits.empty()) variable += R"(, "generalEdits": {)" + v.generalEdits + "}";
            if (!v.numericEdits.empty()) variable += R"(, "numericEdits": {)" + v.numericEdits + "}";
            json += std::string(json.empty() ? "" : ", ") + R"({"row": )" + std::to_string(v.row + i) +
                    R"(, "column": )" + std::to_string(v.column - 1) + R"(, "length": )" + std::to_string(v.length) + v.field +
                    (v.text.empty() ? "" : R"(, "text": )" + conversed_map::jsonString(v.text)) +
                    R"(, "variable": )" + variable + "}}";
        }
    return "[" + json + "]";
}

inline std::string members(const std::vector<Variable>& variables) {
    const std::string group =
        R"({"mapGroup": {"name": "PAYGRP", "areas": [{"rows": 60, "cols": 132, "startRow": 1, "startCol": 1, "device": "PRINTER"}]}})";
    const std::string map =
        R"({"map": {"name": "PM", "group": "PAYGRP", "headerByte": 1, "rows": 60, "cols": 132, "startRow": 1, "startCol": 1,)"
        R"( "devices": ["PRINTER"], "fields": )" + fieldsJson(variables) + "}}";
    return file_definitions::members(group + ", " + map, {});
}

// The run's target and its fill and justification options.
struct Options {
    std::string target = "HXABATCH";
    bool useNullFill = false;
    bool useSetFull = false;
    bool leftJustify = false;
    // The workstation's character-set record (JSON); empty: one without double-byte characters.
    std::string characterSet = std::string();
};

// A workstation with double-byte characters whose blank and asterisk are not single-byte ones.
inline const std::string kDoubleByteWorkstation =
    R"({"dbcsBlank": [129, 64], "dbcsAsterisk": [129, 150], "leadByteRanges": [[129, 159]]})";

inline ApplRunOptions runOptions(const Options& o) {
    ApplRunOptions options;
    options.target = o.target;
    options.commentLevel = "MINIMUM";
    const auto flag = [](const char* name, bool on) { return std::string(", \"") + name + "\": " + (on ? "true" : "false"); };
    options.controlFields = flag("useNullFill", o.useNullFill) + flag("useSetFull", o.useSetFull) +
                            flag("leftJustify", o.leftJustify) +
                            (o.characterSet.empty() ? "" : R"(, "characterSet": )" + o.characterSet);
    return options;
}

inline const Gex_MapVariable& variableNamed(const std::string& name) {
    const Gex_Map* map = Gex_Map::find("PM", "PAYGRP");
    const Gex_MapVariable* variable = map == nullptr ? nullptr : map->findMapVariable(AString(name));
    if (variable == nullptr) throw std::runtime_error("no map variable " + name + " on the map PM");
    return *variable;
}

inline const Gex_MapVarOcc& firstOccurrenceOf(const std::string& name) {
    for (const Gex_MapVarOcc* occurrence : objects<Gex_MapVarOcc>(variableNamed(name).occurrencesByNumber))
        return *occurrence;
    throw std::runtime_error("the map variable " + name + " has no field");
}

// The names a mapping program hands the writers, short here so that every line stays within
// column 72: the variable's data group S, its output field QYZDATA (QYZDATA-R, the
// numeric-edited view) qualified by the variable and the output area OUT.
inline const std::string kSource = "S";
inline const std::string kQualifier = "OF V";
inline const std::string kOuter = "OF OUT";

// The whole receiving reference of an item.
inline std::string receiving(const std::string& item) { return item + " " + kQualifier + " " + kOuter; }

// The texts of the lines one after the other, a blank between them: a line longer than column 72
// is continued at one of its blanks, so a text that may be split is looked for here.
inline std::string joined(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) {
        const auto first = line.find_first_not_of(' ');
        if (first != std::string::npos) text += (text.empty() ? "" : " ") + line.substr(first);
    }
    return text;
}

class FormattedVariable : public ::testing::Test {
protected:
    using Writer = std::function<void()>;

    // The lines the writer writes for the variables on a run with those options.
    Lines written(const std::vector<Variable>& variables, const Writer& writer, const Options& options = {}) {
        return run_.lines(members(variables), [&](Task_GenAppl&) { writer(); }, runOptions(options));
    }
    // The block of the variable V as a mapping program asks for it: QYZMAP-INDEX subscripts the
    // internal map, the output field is `target`.
    Lines block(const Variable& variable, const Options& options = {}, const std::string& target = "QYZDATA") {
        return written({variable}, [&] {
            variableNamed(variable.name).genFormatLogic("PM", 1, AString(kSource), AString(target), AString(kQualifier),
                                                        AString(kOuter));
        }, options);
    }

    ApplWriterRun run_;
};
}  // namespace formatted_variable
