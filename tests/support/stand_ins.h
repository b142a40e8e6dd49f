// The declarations that the tests supply for what a generated program uses and does not
// declare itself, kept as COBOL source:
// - tests/cobol/copybooks: stand-ins for the target's run-time copybooks, which the generator
//   copies and never writes; the names they declare are the run-time names;
// - tests/cobol/seams: one file per writer not written yet, declaring the names that the
//   written parts of a program already use; those are the seam names. A file marks its parts
//   with "*@ WORKING-STORAGE", "*@ LINKAGE" and "*@ PROCEDURE" comment lines. A writer that
//   lands takes its file away.
#pragma once

#include <set>
#include <string>
#include <vector>

enum class StandInPart { WorkingStorage, Linkage, Procedure };

// One declaration of a seam file: a level-01 or level-77 entry with what it holds, or a
// section with its paragraphs.
struct StandInUnit {
    StandInPart part;
    std::vector<std::string> lines;
    std::set<std::string> names;  // every name the unit declares
    std::string file;             // the seam file it comes from
};

// The folder of the run-time copybook stand-ins.
std::string copybookFolder();

// Every name that the run-time copybook stand-ins declare.
const std::set<std::string>& runTimeStandInNames();

// Every declaration of the seam files, in file and line order.
const std::vector<StandInUnit>& seamStandIns();
