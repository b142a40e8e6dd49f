/*
 * Turns the generic value of an SSA qualification into a reference to its item.
 */
#include "hdb/ssa_value.h"

#include "model/items.h"
#include "model/processes.h"
#include "model/ssa.h"
#include "services/condition.h"

const Gex_ItemInstance& ssaValueItem(Module& unit, unsigned long site, const Gex_SsaQualification& qualification,
                                     const Gex_Process& process) {
    // The pointer form of the cast yields null for a null value and for another type alike, so one
    // test covers both.
    const auto* item = dynamic_cast<const Gex_ItemInstance*>(qualification.value);
    if (item == nullptr)
        internalError(unit, static_cast<int>(site),
                      AString("Process ") + process.gexName() + ": the SSA value " + qualification.valueText +
                          " of field " + qualification.fieldName + " names no item");
    return *item;
}
