// The browses of files with COBOL I/O: SCAN reads the next record, SCANBACK the previous one.
// The position of a scan lives in the generated program (the file's last request and status,
// the record's scan switch, the key field of the buffer); each scan first positions the file
// with START when that state asks for it.
#pragma once

class Gex_Process;
class Gex_Record;

void genCobolIO_Scan(const Gex_Record& record, const Gex_Process& process);
// Positions by the key field: the record must be INDEXED (message 62 otherwise).
void genCobolIO_Scanback(const Gex_Record& record, const Gex_Process& process);
