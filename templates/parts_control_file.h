// The parts control file: a tagged text file listing every part a template manager wrote.
// It is an output file with no data of its own; its header and entry writers come with the
// work on the file's contents.
#pragma once

#include "services/files.h"

class PartsControlFile : public OutputFile {};
