// File and folder names of this machine in the run's messages.
#pragma once

#include "platform/astring.h"

// A file or folder name of this machine (UTF-8) as a message insert or progress note: the run's
// messages are in the workstation code page of its conversion table, from which zqngen shows
// them in UTF-8, so the name is converted into that code page; a character the code page lacks,
// and a byte that is no UTF-8, stand as \xNN.
AString pathInMessage(const AString& path);
