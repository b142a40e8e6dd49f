// Lays out map and map-group members as the workbench hands them over, inside a run of our
// own; the maps and devices made are deleted at the end of each test.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/devices.h"
#include "model/map_group.h"
#include "model/maps.h"
#include "services/files.h"
#include "services/module.h"
#include "tests/support/message_capture.h"
#include "tests/support/run_builder.h"
#include "tests/support/run_context.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"

struct GeneralEditsSpec {
    std::int16_t msgInvalid = 0, msgMinInput = 0, msgRequired = 0, msgEdit = 0;
    std::uint8_t minInput = 0, fillChar = 0, justification = 0;
    std::string editRoutine, dateFormat;
    std::uint8_t flags = 0;
};

struct NumericEditsSpec {
    std::int16_t msgRange = 0;
    std::uint8_t sign = 0;
    std::string minValue, maxValue;
    std::uint8_t flags = 0;
};

struct VariableSpec {
    std::string name;
    std::uint8_t editType = 0;
    std::int16_t editOrder = 0;
    std::int16_t occurrence = 0;
    std::uint8_t decimals = 0;
    std::string description;
    bool withGeneral = false;
    GeneralEditsSpec general;
    bool withNumeric = false;
    NumericEditsSpec numeric;
};

struct FieldSpec {
    std::uint16_t row = 1, column = 1, length = 1;
    std::string text;
    std::uint16_t textPosition = 0;
    std::uint8_t highlight = 0, intensity = 0, colour = 0, flags1 = 0, flags2 = 0;
    bool withVariable = false;
    VariableSpec variable;
};

struct MapSpec {
    std::string name = "MAP1";
    std::string group = "GROUP1";
    std::string date = "2024-02-29";
    std::string time = "10.11.12";
    std::uint8_t headerByte = 0;
    std::uint16_t rows = 24, cols = 80, startRow = 1, startCol = 1;
    std::uint8_t helpKey = 0;
    std::vector<std::uint8_t> keys;  // up to five
    std::vector<unsigned> devices;
    std::string helpMap;
    std::uint8_t flags = 0;
    std::vector<FieldSpec> fields;
};

struct AreaSpec {
    std::uint16_t rows, cols, startRow, startCol;
    std::uint8_t device;
};

class MapRun : public ::testing::Test {
protected:
    ~MapRun() override {
        Gex_Map::deleteAll();
        Gex_Map::resetStatics();
        Gex_Device::resetStatics();
    }

    std::uint32_t variable(const VariableSpec& wanted) {
        ImageBuilder& image = builder_.image;
        std::uint32_t definition = image.allocate(48 + static_cast<std::uint32_t>(wanted.description.size()));
        if (wanted.withGeneral) {
            const GeneralEditsSpec& g = wanted.general;
            std::uint32_t edits = image.allocate(44);
            image.putU16(edits, static_cast<std::uint16_t>(g.msgInvalid));
            image.putU16(edits + 2, static_cast<std::uint16_t>(g.msgMinInput));
            image.putU16(edits + 4, static_cast<std::uint16_t>(g.msgRequired));
            image.putU16(edits + 6, static_cast<std::uint16_t>(g.msgEdit));
            image.putU8(edits + 8, g.minInput);
            image.putU8(edits + 9, g.fillChar);
            image.putU8(edits + 10, g.justification);
            image.putFixed(edits + 11, g.editRoutine, 19, '\0');
            image.putFixed(edits + 30, g.dateFormat, 11, '\0');
            image.putU8(edits + 41, g.flags);
            image.putU32(definition, edits);
        }
        if (wanted.withNumeric) {
            const NumericEditsSpec& n = wanted.numeric;
            std::uint32_t edits = image.allocate(48);
            image.putU16(edits + 2, static_cast<std::uint16_t>(n.msgRange));
            image.putU8(edits + 4, n.sign);
            image.putFixed(edits + 5, n.minValue, 21, '\0');
            image.putFixed(edits + 26, n.maxValue, 21, '\0');
            image.putU8(edits + 47, n.flags);
            image.putU32(definition + 4, edits);
        }
        image.putU16(definition + 8, static_cast<std::uint16_t>(wanted.editOrder));
        image.putU16(definition + 10, static_cast<std::uint16_t>(wanted.occurrence));
        image.putU8(definition + 12, wanted.decimals);
        image.putFixed(definition + 13, wanted.name, 33, '\0');
        image.putFixed(definition + 46, wanted.description, static_cast<std::uint32_t>(wanted.description.size()) + 1, '\0');
        std::uint32_t reference = image.allocate(8);
        image.putU32(reference, definition);
        image.putU8(reference + 4, wanted.editType);
        return reference;
    }

    std::uint32_t map(const MapSpec& wanted) {
        ImageBuilder& image = builder_.image;
        std::uint32_t body = image.allocate(116);
        std::uint32_t previous = 0;
        for (const FieldSpec& field : wanted.fields) {
            std::uint32_t node = image.allocate(32);
            if (!field.text.empty()) {
                image.putU32(node + 4, static_cast<std::uint32_t>(field.text.size()));
                image.putU32(node + 8, image.addText(field.text));
            }
            if (field.withVariable) image.putU32(node + 12, variable(field.variable));
            image.putU16(node + 16, field.row);
            image.putU16(node + 18, field.column);
            image.putU16(node + 20, field.length);
            image.putU16(node + 22, field.textPosition);
            image.putU8(node + 24, field.highlight);
            image.putU8(node + 25, field.intensity);
            image.putU8(node + 26, field.colour);
            image.putU8(node + 27, field.flags1);
            image.putU8(node + 28, field.flags2);
            if (previous) image.putU32(previous, node);
            else image.putU32(body, node);
            previous = node;
        }
        image.putU16(body + 4, wanted.rows);
        image.putU16(body + 6, wanted.cols);
        image.putU16(body + 8, wanted.startRow);
        image.putU16(body + 10, wanted.startCol);
        image.putU8(body + 35, wanted.helpKey);
        for (std::size_t i = 0; i < wanted.keys.size(); ++i) image.putU8(body + 43 + static_cast<std::uint32_t>(i), wanted.keys[i]);
        for (unsigned device : wanted.devices) image.putU8(body + 48 + device, 1);
        image.putFixed(body + 72, wanted.helpMap, 42, '\0');
        image.putU8(body + 114, wanted.flags);
        std::uint32_t head = image.allocate(24);
        image.putU32(head, body);
        image.putU32(head + 4, image.addText(wanted.name));
        image.putU32(head + 8, image.addText(wanted.date));
        image.putU32(head + 12, image.addText(wanted.time));
        image.putU32(head + 16, image.addText(wanted.group));
        image.putU8(head + 20, wanted.headerByte);
        return head;
    }

    std::uint32_t mapGroup(const std::string& name, const std::vector<AreaSpec>& areas) {
        ImageBuilder& image = builder_.image;
        std::uint32_t head = image.allocate(16);
        std::uint32_t previous = 0;
        for (const AreaSpec& area : areas) {
            std::uint32_t node = image.allocate(16);
            image.putU16(node + 4, area.rows);
            image.putU16(node + 6, area.cols);
            image.putU16(node + 8, area.startRow);
            image.putU16(node + 10, area.startCol);
            image.putU8(node + 12, area.device);
            if (previous) image.putU32(previous, node);
            else image.putU32(head, node);
            previous = node;
        }
        image.putU32(head + 4, image.addText(name));
        image.putU32(head + 8, image.addText("2024-03-01"));
        image.putU32(head + 12, image.addText("08.00.00"));
        return head;
    }

    void start() {
        run_.useImage(builder_);
        Condition::setup(messages_.handle());
    }

    void traceOn() { Module("ZQNTSMAP", "T1", kOtherUnits).start(AString(dir_ / "run.trc"), 6); }
    // The lines of the trace written by the unit of that prefix, without the prefix.
    std::vector<std::string> traceLines(const std::string& prefix) { return ::traceLines(dir_ / "run.trc", prefix); }

    template <class T>
    static T* at(const sequence& list, int position) {
        seqnode* node = list.elementAtPosition(position);
        return node ? objectOf<T>(node) : nullptr;
    }

    RunBuilder builder_;
    MessageCapture messages_;
    TempDir dir_;
    RunContext run_;
};
