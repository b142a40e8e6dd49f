// The records unit: one Module shared by the record classes and the record analysis.
#pragma once

class Module;
extern Module recordsUnit;
