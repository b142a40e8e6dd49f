// The SQL units whose source files share one Module.
#pragma once

class Module;

extern Module sqlModelUnit;  // ZQNMBSQL
// The clause keywords and the program's SQL declarations.
extern Module sqlDeclarationsUnit;  // ZQNSQCLS
