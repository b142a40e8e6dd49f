// The segmentation status sections (appprogram/segmentation_sections.cpp): the test that decides
// whether a program gets QYZESTABLISH-SSM-STATUS, which the main-lines that perform the section
// share with its writer.
#pragma once

class Gex_Appl;

// Whether the program of the application gets QYZESTABLISH-SSM-STATUS on the run's target; a
// main-line performs the section only where this holds.
bool writesSsmEstablishSection(const Gex_Appl& appl);
