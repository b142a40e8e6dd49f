// A map M of the group PAYGRP defined field by field, for the tests of the writers that lay out
// a map's variables (the internal map, the call area, the moves between them).
#pragma once

#include <string>
#include <vector>

namespace map_members {

// A field of the map that shows a variable: its place, its length, further field members (the
// attributes) and further members of the variable, each list starting with ", ".
struct Field {
    unsigned row;
    unsigned column;
    unsigned length;
    std::string variable;
    std::string attributes = std::string();
    std::string variableMembers = std::string();
};

inline std::string fieldsJson(const std::vector<Field>& fields) {
    std::string json;
    for (const Field& f : fields)
        json += std::string(json.empty() ? "" : ", ") + R"({"row": )" + std::to_string(f.row) + R"(, "column": )" +
                std::to_string(f.column) + R"(, "length": )" + std::to_string(f.length) + f.attributes +
                R"(, "variable": {"name": ")" + f.variable + "\"" + f.variableMembers + "}}";
    return "[" + json + "]";
}

// The group PAYGRP and a map of it, a terminal map unless its first device is the printer.
inline std::string mapJson(const std::string& name, const std::vector<Field>& fields, bool print = false) {
    return R"({"map": {"name": ")" + name +
           R"(", "group": "PAYGRP", "headerByte": 1, "rows": 24, "cols": 80, "startRow": 1, "startCol": 1, "devices": [)" +
           (print ? R"("PRINTER")" : R"("6812-2")") + R"(], "fields": )" + fieldsJson(fields) + "}}";
}
inline const std::string kGroup =
    R"({"mapGroup": {"name": "PAYGRP", "areas": [{"rows": 24, "cols": 80, "startRow": 1, "startCol": 1, "device": "6812-2"}, )"
    R"({"rows": 60, "cols": 132, "startRow": 1, "startCol": 1, "device": "PRINTER"}]}})";

// The field member of a numeric field, and the variable member of the n-th field of a variable
// shown more than once.
inline const std::string kNumeric = R"(, "numericData": true)";
inline std::string occurrence(unsigned n) { return R"(, "occurrence": )" + std::to_string(n); }
}  // namespace map_members
