// The unit of tables, their rows and their analysis: one Module shared by its source files.
#pragma once

class Module;
extern Module tableUnit;
