// Runs the GenMapGroup task of the group PAYGRP for a target: the Control request with further
// fields, the group with the maps given (map_group_writer_run.h builds them) and further members,
// traced from the Define task on, so that a test reads the parts the task wrote, its messages
// and the writers not generated yet that it reached.
#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "services/module.h"
#include "services/run_statics.h"
#include "tests/mapgroup/fmw_source_run.h"
#include "tests/mapgroup/map_group_writer_run.h"
#include "tests/support/task_run.h"
#include "tests/support/writer_run.h"
#include "tests/support/written_lines.h"
#include "tests/support/test_paths.h"

namespace map_group_run {

// The Control record's language of the FMW message file and its device definitions for the maps'
// devices, which the FMW source of the QDB targets lays its formats out for.
inline const std::string kFmwControl =
    R"("targetNLS": "ENU", "devices": [{"device": "6812-2", "options": "TYPE=(6810,2),FEAT=IGNORE"}, )"
    R"({"device": "PRINTER", "options": "TYPE=6841,WIDTH=132"}], )";

class MappingProgramRun : public ::testing::Test, protected WriterRun {
protected:
    // `maps` are map members separated by commas, `controlFields` further Control keys each
    // followed by ", ", `more` further members each followed by ", ".
    void generate(const std::string& target, const std::string& controlFields, const std::string& maps,
                  const std::string& more = "", const std::string& areas = kPrinterArea) {
        const std::string definition =
            R"({"tasks": [{"control": {"targSys": ")" + target + R"(", "language": "ENU", "genOut": ")" +
            out().path() + R"(", "mbrName": "RUN", "genVersion": "V1", "commentLvl": "STATEMENTS", "reservedWordsFileName": ")" +
            ZQN_TEST_FIXTURES + R"(/ZQNRES.WRD", )" + controlFields + kFmwControl + R"("symbolicParameters": [{"name": "QYZENV", "value": ")" +
            target + R"("}]}}, {"define": {"members": [)" + more + maps +
            R"(, {"mapGroup": {"name": "PAYGRP", "areas": )" + areas + R"(}}]}}, {"genMapGroup": "PAYGRP"}]})";
        // Each run starts from an empty output folder.
        for (const auto& entry : std::filesystem::directory_iterator(out().path())) std::filesystem::remove_all(entry.path());
        // The FMW source of the QDB targets reads the shipped FMW message file.
        const fmw_run::SearchPath search(fmw_run::shippedResources());
        runTasks(definition, std::make_unique<NoBuildParts>(), [&](Task& task) {
            if (dynamic_cast<Task_Define*>(&task) != nullptr)
                Module("ZQNTSMPG", "T1", kOtherUnits).start(AString(tracePath()), 1);
        });
    }

    std::string tracePath() const { return out() / "run.trc"; }

    // The files the run wrote, by name, in order.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(out().path()))
            if (entry.path().filename() != "run.trc") names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The writers not generated yet that the run reached, without their class, in order.
    std::vector<std::string> seams() const {
        std::vector<std::string> reached;
        for (const std::string& seam : seamsReached(tracePath())) reached.push_back(seam.substr(seam.find("::") + 2));
        return reached;
    }

    // The lines of the mapping program of that name, without the unit tags.
    Lines program(const std::string& name) const { return partNamed(name + ".CBL"); }
};

// A print map PMAP with a title and a variable field of five bytes at row 3, column 2.
inline std::string printMapPmap(const std::string& more = "") {
    return printMap("PMAP", R"({"row": 1, "column": 1, "length": 5, "text": "TITLE"}, )" +
                                variableField("PVAR", 3, 2, 5, more));
}
// A terminal map TMAP with a variable field.
inline std::string terminalMapTmap() {
    return terminalMap("TMAP", variableField("TVAR", 2, 2, 8) + ", " + kHiddenFieldRoom);
}

}  // namespace map_group_run
