// The unit that holds the task set and the tasks: one Module shared by its two source files.
#pragma once

class Module;
extern Module tasksUnit;
