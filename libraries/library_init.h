// The start and end of a run for each core library (constructs and destroys its statics).
#pragma once

extern "C" {
void CR1initDLL();
void CR1termDLL();
void CR2initDLL();
void CR2termDLL();
}
