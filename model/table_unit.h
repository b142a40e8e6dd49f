// The unit of tables and their rows: one Module shared by its two source files.
#pragma once

class Module;
extern Module tableUnit;
