// The statement-tree unit: one Module shared by the statement lists, the statement classes'
// construction and the analysis routines they share.
#pragma once

class Module;
extern Module statementsUnit;
