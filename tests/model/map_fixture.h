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
#include "tests/support/laid_out_record.h"
#include "workbench/reader/map_group_member_layout.h"
#include "workbench/reader/map_member_layout.h"
#include "tests/support/writer_run.h"
#include "tests/support/written_lines.h"

// Tests fill this by position, as in {11, 12, 13, 14, 3, '*', 'R', ...}, so the order of the
// members must stay. The four message numbers would swap without a compiler error.
struct GeneralEditsSpec {
    std::int16_t msgInvalid = 0, msgMinInput = 0, msgRequired = 0, msgEdit = 0;
    std::uint8_t minInput = 0, fillChar = 0, justification = 0;
    std::string editRoutine, dateFormat;
    std::uint8_t flags = 0;
};

// Also filled by position: message number, sign code, lowest and highest value, flag byte.
struct NumericEditsSpec {
    std::int16_t msgRange = 0;
    std::uint8_t sign = 0;
    std::string minValue, maxValue;
    std::uint8_t flags = 0;
};

// The general and numeric parts are ignored unless their with... switch is on; otherwise no such
// record is laid out and the definition has no link to one.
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

// The defaults give a one-byte field at row 1, column 1 without text or variable. Setting the
// variable's members has no effect while withVariable is false.
struct FieldSpec {
    std::uint16_t row = 1, column = 1, length = 1;
    std::string text;
    std::uint16_t textPosition = 0;
    std::uint8_t highlight = 0, intensity = 0, colour = 0, flags1 = 0, flags2 = 0;
    bool withVariable = false;
    VariableSpec variable;
};

// The defaults describe a 24 by 80 map placed at row 1, column 1. A test that wants a floating map
// must set both start values to 0.
struct MapSpec {
    std::string name = "MAP1";
    std::string group = "GROUP1";
    std::string date = "2024-02-29";
    std::string time = "10.11.12";
    std::uint8_t headerByte = 0;
    std::uint16_t rows = 24, cols = 80, startRow = 1, startCol = 1;
    std::uint8_t helpKey = 0;
    std::vector<std::uint8_t> keys;  // up to five
    // Device numbers, not a table of flags; map() turns them into one, and their order here is
    // lost.
    std::vector<unsigned> devices;
    std::string helpMap;
    std::uint8_t flags = 0;
    std::vector<FieldSpec> fields;
};

// Has no defaults, so tests give all five values in this order: {10, 40, 5, 3, 0} is 10 rows by 40
// columns from row 5, column 3, for device 0.
struct AreaSpec {
    std::uint16_t rows, cols, startRow, startCol;
    std::uint8_t device;
};

// The layout methods return image addresses, which the constructors of Gex_Map and Gex_MapGroup
// take. Finish the layout first, then start the run, then build the objects.
class MapRun : public ::testing::Test, protected WriterRun {
protected:
    MapRun() : WriterRun(kInstalledResources) {}

    // Lays out a chain: the reference returned here points to the definition, which points to the
    // optional edit records. The edit type stands in the reference, the other values in the
    // definition or its edits. Each call makes a new definition, so two occurrences of one name
    // can carry different edits.
    std::uint32_t variable(const VariableSpec& wanted) {
        ImageBuilder& image = builder().image;
        // The description varies in size, so its length plus one is passed along: the 10
        // characters of "Amount due" give 11.
        LaidOutRecord definition(image, mapVariableDefinitionLayout(),
                                 static_cast<std::uint32_t>(wanted.description.size()) + 1);
        if (wanted.withGeneral) {
            const GeneralEditsSpec& g = wanted.general;
            LaidOutRecord edits(image, generalEditsLayout());
            edits.set("msgInvalid", g.msgInvalid).set("msgMinInput", g.msgMinInput);
            edits.set("msgRequired", g.msgRequired).set("msgEdit", g.msgEdit);
            edits.set("minInputLength", g.minInput).set("fillChar", g.fillChar).set("justification", g.justification);
            // setFlagByte finds the byte through one flag's name but writes all of it, so 0x0F
            // turns on four flags together.
            edits.set("editRoutine", g.editRoutine).set("dateFormat", g.dateFormat).setFlagByte("required", g.flags);
            definition.set("generalEdits", edits.address());
        }
        if (wanted.withNumeric) {
            const NumericEditsSpec& n = wanted.numeric;
            LaidOutRecord edits(image, numericEditsLayout());
            edits.set("msgRange", n.msgRange).set("sign", n.sign).set("minValue", n.minValue).set("maxValue", n.maxValue);
            edits.setFlagByte("currencySymbol", n.flags);
            definition.set("numericEdits", edits.address());
        }
        definition.set("editOrder", wanted.editOrder).set("occurrence", wanted.occurrence);
        definition.set("decimals", wanted.decimals).set("name", wanted.name).set("description", wanted.description);
        LaidOutRecord reference(image, mapVariableReferenceLayout());
        reference.set("definition", definition.address()).set("editType", wanted.editType);
        return reference.address();
    }

    // Lays out a map member, a head and a body with its list of fields, and returns the address of
    // the head. The fields keep the order of the specification, which need not be their order on
    // the screen.
    std::uint32_t map(const MapSpec& wanted) {
        ImageBuilder& image = builder().image;
        LaidOutMember member(image, mapMemberLayout());
        LaidOutRecord& body = member.body;
        LaidOutList fields(image, mapFieldLayout());
        for (const FieldSpec& field : wanted.fields) {
            LaidOutRecord node = fields.add();
            // Fields without text or variable leave that link unset and do not point to an empty
            // record.
            if (!field.text.empty()) node.set("text", field.text);
            if (field.withVariable) node.set("variable", variable(field.variable));
            node.set("row", field.row).set("column", field.column).set("length", field.length);
            node.set("textPosition", field.textPosition);
            node.set("highlight", field.highlight).set("intensity", field.intensity).set("colour", field.colour);
            node.setFlagByte("dbcs", field.flags1).setFlagByte("protected", field.flags2);
        }
        body.set("fields", fields.first());
        body.set("rows", wanted.rows).set("cols", wanted.cols);
        body.set("startRow", wanted.startRow).set("startCol", wanted.startCol);
        body.set("helpKey", wanted.helpKey);
        body.setBytes("keys", wanted.keys);
        std::vector<std::uint8_t> deviceRows;
        for (unsigned device : wanted.devices) {
            // The table has one byte for each device number up to the highest given. Devices 0 and
            // 19 give 20 bytes with a 1 in the first and last. Growing it before the store keeps
            // the index in range, and the new bytes start as 0.
            if (deviceRows.size() <= device) deviceRows.resize(device + 1);
            deviceRows[device] = 1;
        }
        body.setBytes("devices", deviceRows);
        body.set("helpMap", wanted.helpMap).setFlagByte("SOSIhasPos", wanted.flags);
        member.head.set("name", wanted.name).set("date", wanted.date).set("time", wanted.time);
        member.head.set("group", wanted.group).set("headerByte", wanted.headerByte);
        return member.head.address();
    }

    std::uint32_t mapGroup(const std::string& name, const std::vector<AreaSpec>& areas) {
        ImageBuilder& image = builder().image;
        LaidOutRecord head(image, mapGroupMemberLayout());
        LaidOutList nodes(image, deviceAreaLayout());
        for (const AreaSpec& area : areas) {
            LaidOutRecord node = nodes.add();
            node.set("rows", area.rows).set("cols", area.cols).set("startRow", area.startRow);
            node.set("startCol", area.startCol).set("device", area.device);
        }
        // The date and time are fixed because the map-group tests compare them, both in the object
        // and in its dump.
        head.set("areas", nodes.first()).set("name", name).set("date", "2024-03-01").set("time", "08.00.00");
        return head.address();
    }

    // Called after the layout and before the first object is built. Tests that need a target
    // system use a Control record instead.
    void start() {
        useImage();
        Condition::setup(messages().handle());
    }

    // Must come before the object is built, since the dumps are written during construction. The
    // Module is a temporary, but the trace stays on after it is gone.
    void traceOn() { Module("ZQNTSMAP", "T1", kOtherUnits).start(AString(out() / "run.trc"), 6); }
    // The lines of the trace written by the unit of that prefix, without the prefix.
    std::vector<std::string> traceLines(const std::string& prefix) { return ::traceLines(out() / "run.trc", prefix); }

    // Positions count from 1. A position without a node gives nullptr, which most callers
    // dereference unchecked, so a list that is too short ends the test run.
    template <class T>
    static T* at(const sequence& list, int position) {
        seqnode* node = list.elementAtPosition(position);
        return node ? objectOf<T>(node) : nullptr;
    }

};
