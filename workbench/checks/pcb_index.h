// The PCBs of the PSBs, read once per PSB and per PCB named: every process that calls the
// database looks its PCB up here, so that the checks do not walk a PSB's entries per process.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "workbench/reader/definition_value.h"

struct DefinedMembers;

// The segment entries of one PCB, in order, with the first entry of each segment name and every
// entry of each segment name.
struct PcbSegments {
    std::vector<DefinitionValue> entries;
    std::map<std::string, std::size_t> bySegment;
    std::map<std::string, std::vector<std::size_t>> allBySegment;
};

class PcbIndex {
public:
    // Whether the PSB has the PCB that `dbName` names: by its position (digits) or its database.
    bool has(const DefinitionValue& psb, const std::string& dbName);

    // The PCB of the PSB that `dbName` names (by its position or its database), as the entries of
    // its segments: the PCB's own entry when it names a segment, and the segment entries after it.
    const PcbSegments& segments(const DefinitionValue& psb, const std::string& dbName);

    // The segment records above `object` in the PCB that `dbName` names, nearest first, as the
    // analysis makes them process objects: from each segment, the first of its entries whose
    // parent names a record leads up; an entry without a parent (or with "0") is the root, and a
    // record met twice ends the path.
    std::vector<std::string> parentSegments(const DefinedMembers& members, const DefinitionValue& psb,
                                            const std::string& dbName, const std::string& object);

private:
    struct Pcbs {
        std::uint32_t count = 0;
        std::set<std::string> databases;  // the dbName of each PCB
    };

    const Pcbs& pcbsOf(const DefinitionValue& psb);

    std::map<const DefinitionValue*, Pcbs> pcbs_;
    std::map<std::pair<const DefinitionValue*, std::string>, PcbSegments> segments_;
};
