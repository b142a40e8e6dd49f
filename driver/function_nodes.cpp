/*
 * Builds an object for each callable function in the Control record, with its parameter
 * descriptors, and looks them up by name or position. buildAll walks the function entries, and
 * each constructor walks its own parameter list inside that walk. The list holds the objects until
 * deleteAll deletes them.
 */
#include "driver/function_nodes.h"

#include "driver/control_list_entries.h"
#include "driver/control_list_walk.h"
#include "services/module.h"
#include "services/run_statics.h"

namespace {
Module module("ZQNCLFUN", "A1");
RunClassList functionsForRun(Function_Node::list_pAll, TeardownRank::functionNodes, &Function_Node::deleteAll);
}  // namespace

sequence Function_Node::list_pAll{};

Function_Node::Function_Node(std::uint32_t entryAddress) {
    FunctionEntryView entry(callerImage(module), entryAddress);
    name_ = entry.name();
    returnCodeForm_ = entry.returnCodeForm();
    extraText_ = entry.extraText();
    extraByte_ = entry.extraByte();
    walkCallerList<ParameterEntryView>(module, entry.firstParameter(), "function parameters", [this](std::uint32_t address) {
        ParameterEntryView parameter(callerImage(module), address);
        // Adding at the end keeps the entry order, which is what makes a position in
        // parameterDescriptor() match the argument's place.
        parameters_.addAsLast(new Parameter_Descriptor(parameter.firstByte(), parameter.secondByte()));
    });
    functionEntry_.appendTo(list_pAll, this);
    dump();
}

void Function_Node::buildAll(std::uint32_t firstEntry) {
    walkCallerList<FunctionEntryView>(module, firstEntry, "functions", [](std::uint32_t entry) { new Function_Node(entry); });
}

Function_Node* Function_Node::find(const AString& name) {
    // The list is in entry order, so of two functions with one name the later is not returned.
    for (Function_Node* function : objects<Function_Node>(list_pAll))
        if (function && function->name_ == name) return function;
    return nullptr;
}

Parameter_Descriptor* Function_Node::parameterDescriptor(int position) const {
    // The downcast relies on the constructor being the one place that adds nodes here.
    return static_cast<Parameter_Descriptor*>(parameters_.elementAtPosition(position));
}

void Function_Node::deleteAll() { deleteObjects<Function_Node>(list_pAll); }

void Function_Node::dump() const {
    if (!Module::tracing(4)) return;
    dumpTitle(module, "Function_Node::dump()");
    dumpField(module, "name", name_);
    dumpField(module, "returnCodeForm", returnCodeForm_);
    dumpField(module, "extraText", extraText_);
    dumpField(module, "extraByte", extraByte_);
    for (const seqnode* node : nodes(parameters_)) {
        const auto* descriptor = static_cast<const Parameter_Descriptor*>(node);
        // The widening to unsigned prints the bytes as numbers: bytes 1 and 2 give "1,2".
        dumpField(module, "parameter", AString(unsigned{descriptor->firstByte}) + "," + AString(unsigned{descriptor->secondByte}));
    }
}
