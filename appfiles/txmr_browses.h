// The browses of KIDX files under the transaction monitor: SCAN reads forward with STARTBR and
// READNEXT, SCANBACK turns the browse around and reads backward with READPREV. The browse stays
// open from one process to the next; the XCB's switches and last request and response decide
// whether it is ended, restarted or continued.
#pragma once

class Gex_Process;
class Gex_Record;

void genTxmrIO_Scan(const Gex_Record& record, const Gex_Process& process);
void genTxmrIO_Scanback(const Gex_Record& record, const Gex_Process& process);
