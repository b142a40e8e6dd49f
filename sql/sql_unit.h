// The unit of the SQL model: one Module shared by its source files.
#pragma once

class Module;

extern Module sqlModelUnit;  // ZQNMBSQL
