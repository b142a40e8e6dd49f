// The check for transfers out of the generated programs, QYZCHECK-FOR-OS-XCTL, which the control
// sections write and a DXFR performs.
#pragma once

class Gex_Appl;

// Whether a DXFR of the application performs QYZCHECK-FOR-OS-XCTL: off QDBVS, when a transfer
// link of the application leaves the default kind of target. The section is written for the
// same links (among others), so that a DXFR never performs it where the program lacks it.
bool dxfrChecksTransferOut(const Gex_Appl& appl);
