#include "statements/condition_label.h"

#include "services/run_statics.h"

std::uint32_t Gex_Label::nextLabel = 1;

namespace {
// Numbers run on through every program of a run and start again with the next run.
RunValue labelsForRun(Gex_Label::nextLabel, 1);
}  // namespace

AString Gex_Label::newConditionLabel() { return AString("QYZCONDLBL-") + AString(nextLabel++); }
