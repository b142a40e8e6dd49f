// The FILE SECTION of an application program: an FD and a record buffer for each used file that
// the program reads and writes with COBOL's own I/O statements.
#pragma once

class FileKey;
class Gex_File;

// The FD of one file and its record area.
void genFileDescription(const Gex_File& file);
// One view of an indexed file's record area: the named field of the key at its offset, with
// fillers before and after it up to the record's length.
void genKeyArea(const FileKey& key, const Gex_File& file);
