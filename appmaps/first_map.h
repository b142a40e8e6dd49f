// The first-map processing of an online main application, the section QYZPROCESS-FIRST-MAP:
// the member Task_GenAppl::genFirstMapProcessing off QDBVS, Task_GenAppl::genQDBFirstMapProcessing
// on QDBVS.
#pragma once

class Gex_Appl;

// Whether the program of the application has the section QYZPROCESS-FIRST-MAP: a main
// transaction with a first map. The program writer and every writer of a section that the first
// map performs share this test.
bool processesFirstMap(const Gex_Appl& appl);
