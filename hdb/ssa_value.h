// The item that holds a qualification's value. The SSA areas declare a field of its picture and
// usage, and the option moves it there.
#pragma once

class Gex_ItemInstance;
class Gex_Process;
class Gex_SsaQualification;
class Module;

// The value's item; a value that names no item (a number, or a name the analysis could not
// resolve) is an internal error of the unit naming the process.
const Gex_ItemInstance& ssaValueItem(Module& unit, unsigned long site, const Gex_SsaQualification& qualification,
                                     const Gex_Process& process);
