// The one entry of the generator. The caller hands over its memory as one image (the caller
// image) and the address of the parameter record in it; message lines and progress records
// go to the file descriptors the parameter record names. Returns the run's return code.
#pragma once

#include <cstdint>

extern "C" std::int32_t ZQNCLMCP(std::uint8_t* image, std::uint32_t imageSize, std::uint32_t parameterRecord);

// The start and end of a run, for callers that drive parts of a run themselves (tests):
// initRun resets every static of the libraries; endRun closes the template manager, deletes
// the objects of the run and destroys the statics again.
void initRun();
void endRun();
