#include "services/target_profile.h"

#include <array>

#include "services/task_set.h"

namespace {
// A number that names no target belongs to no group; its texts and forms are those the
// documents give for "every other target".
constexpr TargetProfile kNoTarget = {Enum_System{}, false, false, false, false, false, false, true, true, true, false,
                                     FormatModuleForm::none, SegmentStatusHome::none, "COMP", "UXR",
                                     MappingForms::general, kFieldLimits};

// The row of every byte value a Control record can give, so that a look-up is one index.
constexpr std::array<const TargetProfile*, 256> rowsByNumber() {
    std::array<const TargetProfile*, 256> rows{};
    for (const TargetProfile*& row : rows) row = &kNoTarget;
    for (const TargetProfile& row : kTargetProfiles) rows[row.system] = &row;
    return rows;
}
constexpr std::array<const TargetProfile*, 256> kRowsByNumber = rowsByNumber();
}  // namespace

const TargetProfile& targetProfile(Enum_System system) { return *kRowsByNumber[system]; }

const TargetProfile& runTarget() { return targetProfile(taskSet.targetSystem()); }
