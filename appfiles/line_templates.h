// Generated lines kept as tables of texts with named places, as in "05  QYZFILE-{f}-NAME ": the
// writer fills each "{name}" with its value for the file at hand. Only the table's texts are read
// for places; the values are copied as they are, whatever characters they hold.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/astring.h"
#include "services/condition.h"
#include "services/module.h"

namespace line_templates {

// A value for the places "{name}" of a text.
struct Fill {
    const char* name;
    AString value;
};

// The text with every place replaced by its value from `fills` (a range of Fill). A place without
// a value is a fault of the writer's table, reported as an internal error of its unit.
template <class Fills>
AString filled(const char* text, const Fills& fills, Module& module, int site) {
    const std::string pattern(text);
    std::string result;
    std::string::size_type from = 0;
    for (std::string::size_type open; (open = pattern.find('{', from)) != std::string::npos;) {
        const std::string::size_type close = pattern.find('}', open);
        if (close == std::string::npos)
            internalError(module, site, AString("Unclosed place in the line text: ") + text);
        result += pattern.substr(from, open - from);
        const std::string name = pattern.substr(open + 1, close - open - 1);
        const Fill* found = nullptr;
        for (const Fill& fill : fills)
            if (name == fill.name) found = &fill;
        if (found == nullptr)
            internalError(module, site, "No value for {" + AString(name) + "} in the line text: " + text);
        result += found->value.str();
        from = close + 1;
    }
    return AString(result + pattern.substr(from));
}

inline AString filled(const char* text, std::initializer_list<Fill> fills, Module& module, int site) {
    return filled<std::initializer_list<Fill>>(text, fills, module, site);
}

}  // namespace line_templates
