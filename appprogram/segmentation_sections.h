// The segmentation status sections (appprogram/segmentation_sections.cpp): the test that decides
// whether a program gets QYZESTABLISH-SSM-STATUS, which the main-lines that perform the section
// share with its writer.
#pragma once

#include <cstdint>

class Gex_Appl;

// The position of the segmentation status byte in the scratch-pad area: the option's position,
// or 0 when the program keeps no scratch pad (working storage then declares no status byte).
// Every section that tests or names the byte takes its position here.
std::uint32_t scratchPadStatusPosition();

// Whether the program of the application gets QYZESTABLISH-SSM-STATUS on the run's target; a
// main-line performs the section only where this holds.
bool writesSsmEstablishSection(const Gex_Appl& appl);
