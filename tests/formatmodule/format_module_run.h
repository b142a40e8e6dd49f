// A run that defines map groups for the format module tests: the Control record of a target,
// the members given, and when asked the GenMapGroup task of one group. The model stays after the
// tasks, so that a test can build a map definition of its own from it; the files the task writes
// are read back as bytes.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "formatmodule/format_image.h"
#include "model/devices.h"
#include "model/maps.h"
#include "services/module.h"
#include "tests/support/task_run.h"
#include "tests/support/writer_run.h"
#include "tests/support/test_paths.h"

namespace format_module {

using Bytes = std::vector<unsigned char>;

// A map of the group G1 of 2 rows of 10 columns at row 1, column 1 for the devices given (the
// 6812-2 unless told; other sizes when told), with the fields given (JSON objects separated by commas) and further map
// keys (each after ", ").
inline std::string mapJson(const std::string& name, const std::string& fields, const std::string& more = "",
                           const std::string& devices = R"("6812-2")", unsigned rows = 2, unsigned cols = 10) {
    return R"({"map": {"name": ")" + name + R"(", "group": "G1", "rows": )" + std::to_string(rows) +
           R"(, "cols": )" + std::to_string(cols) + R"(, "startRow": 1, "startCol": 1, "devices": [)" + devices + "]" +
           more + R"(, "fields": [)" + fields + "]}}";
}
inline const std::string kGroup = R"({"mapGroup": {"name": "G1"}})";

// The protected constant "NAME" at row 1, column 1 (its text in columns 2 to 5) and the 4-byte
// variable V1 at row 1, column 6, whose data fill row 1 from column 7 to the map's edge.
inline const std::string kNameConstant = R"({"row": 1, "column": 1, "length": 4, "text": "NAME", "protected": true})";
inline const std::string kVariableV1 = R"({"row": 1, "column": 6, "length": 4, "variable": {"name": "V1", "editOrder": 1}})";

class FormatModuleRun : public ::testing::Test, protected WriterRun {
protected:
    // The members (JSON objects separated by commas) defined for the target; the GenMapGroup
    // task of the group `generate` follows when it is not empty. `options` are further
    // Control-record keys, each followed by ", ".
    void define(const std::string& members, const std::string& generate = "", const std::string& target = "RXMDS",
                const std::string& options = "") {
        std::string tasks = R"({"tasks": [{"control": {"targSys": ")" + target + R"(", "language": "ENU", "genOut": ")" +
                            out().path() + R"(", "mbrName": "RUN", "genVersion": "V1", "reservedWordsFileName": ")" +
                            ZQN_TEST_FIXTURES + R"(/ZQNRES.WRD", )" + options +
                            R"("symbolicParameters": [{"name": "QYZENV", "value": ")" + target +
                            R"("}]}}, {"define": {"members": [)" + members + "]}}";
        if (!generate.empty()) tasks += R"(, {"genMapGroup": ")" + generate + "\"}";
        runTasks(tasks + "]}", std::make_unique<NoBuildParts>(), [&](Task& task) {
            if (traceLevel_ != 0 && dynamic_cast<Task_Define*>(&task) != nullptr)
                Module("ZQNTSFMT", "T1", kOtherUnits).start(AString(tracePath()), traceLevel_);
        });
    }

    // With a level, the tasks after the definitions are traced into tracePath() at that level.
    void traceAt(unsigned level) { traceLevel_ = level; }
    std::string tracePath() const { return out() / "run.trc"; }

    // The file's bytes; none when it is missing.
    Bytes fileBytes(const std::string& name) const {
        std::ifstream in(out() / name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static const Gex_Map& map(const std::string& name) {
        const Gex_Map* map = Gex_Map::find(AString(name), "G1");
        if (map == nullptr) throw std::runtime_error("map " + name + " is not defined");
        return *map;
    }

private:
    unsigned traceLevel_ = 0;
};

// n bytes of the image from the offset.
inline Bytes slice(const Bytes& bytes, std::size_t offset, std::size_t n) {
    if (offset + n > bytes.size()) return {};
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                 bytes.begin() + static_cast<std::ptrdiff_t>(offset + n));
}
inline Bytes slice(const FormatImage& image, std::size_t offset, std::size_t n) {
    return slice(Bytes(image.data(), image.data() + image.size()), offset, n);
}

inline std::uint32_t u16At(const Bytes& bytes, std::size_t offset) {
    return static_cast<std::uint32_t>(bytes.at(offset)) << 8 | bytes.at(offset + 1);
}
inline std::uint32_t u32At(const Bytes& bytes, std::size_t offset) {
    return u16At(bytes, offset) << 16 | u16At(bytes, offset + 2);
}

// Letters, digits and the blank in code page 037, as the host targets store texts.
inline Bytes ebcdic(const std::string& text) {
    Bytes bytes;
    for (char c : text) {
        if (c == ' ') bytes.push_back(0x40);
        else if (c >= '0' && c <= '9') bytes.push_back(static_cast<unsigned char>(0xF0 + (c - '0')));
        else if (c >= 'A' && c <= 'I') bytes.push_back(static_cast<unsigned char>(0xC1 + (c - 'A')));
        else if (c >= 'J' && c <= 'R') bytes.push_back(static_cast<unsigned char>(0xD1 + (c - 'J')));
        else if (c >= 'S' && c <= 'Z') bytes.push_back(static_cast<unsigned char>(0xE2 + (c - 'S')));
        else if (c == '-') bytes.push_back(0x60);
        else throw std::invalid_argument("no code for that character in the tests");
    }
    return bytes;
}

inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace format_module
