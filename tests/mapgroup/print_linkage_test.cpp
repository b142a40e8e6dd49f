// The linkage blocks of the dynamically allocated print destinations: the DKWTXMR print file,
// the sequential file and the host monitors' spool file and TS queue, each an information block
// and an extended control block, chosen by target and option, with the record length of the
// DKWTXMR block by COBOL option and the spool block's last filler on HXBTXMR only; where a
// mapping program holds them; and that they compile in a program's linkage section.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/mapgroup/mapping_program_run.h"
#include "tests/support/code_columns.h"
#include "tests/support/cobol_check.h"
#include "tests/support/resource_dir.h"
#include "tests/support/temp_dir.h"

using namespace map_group_run;

namespace {
// Six blanks, the asterisk in column 7 that makes a fixed-format COBOL comment, and 65 dashes: 6 +
// 1 + 65 = 72, so the line ends at the last column of the program text. A different number of
// dashes would fail the exact comparisons below.
const std::string kSeparator = "      *" + std::string(65, '-');

// A block's heading: the comment of that number between separators, as the test catalogue
// renders it.
Lines head(unsigned number) { return {kSeparator, comment("C" + std::to_string(number)), kSeparator}; }

// Expected information block of the print file, built by joining the heading to a literal list.
// The caller passes the binary usage word, which goes only into the OPEN-ID item; the pointers and
// text items do not depend on it.
Lines printFileInformation(const std::string& comp) {
    // Headings run from 249 to 256, the odd number for a destination's information block and the
    // next even one for its control block. An entry split in two, such as the ID and its PIC X(8),
    // is one COBOL entry because only the second line has the period, but it is two elements here.
    // The empty string at the end is a blank line that the block itself writes, so the next
    // block's separator comes after it.
    return head(249) + Lines{
        at(8, "01   QYZFILEI-QYZPRINT-CONTROL SYNC."),
        at(13, "03  QYZFILEI-ID"),
        at(40, "PIC X(8)."),
        at(13, "03  QYZFILEI-QYZPRINT-PROGRAM"),
        at(40, "PIC X(8)."),
        at(13, "03  QYZFILEI-QYZPRINT-OPEN-STATUS"),
        at(40, "PIC X(2)."),
        at(15, "88  QYZFILEI-QYZPRINT-OPEN"),
        at(40, "VALUES \"O\"."),
        at(15, "88  QYZFILEI-QYZPRINT-CLOSED"),
        at(40, "VALUES \"C\"."),
        at(13, "03  QYZFILEI-QYZPRINT-OPEN-ID        PIC S9(9) " + comp + "."),
        at(13, "03  QYZFILEI-QYZPRINT-XCB-PTR"),
        at(40, "USAGE POINTER."),
        at(13, "03  QYZFILEI-QYZPRINT-FIB-PTR"),
        at(40, "USAGE POINTER."),
        at(13, "03  FILLER"),
        at(40, "PIC X(10)."),
        "",
    };
}

// Expected control block of the print file. The microFocus flag changes one item, the LL picture:
// S9(9) when set, otherwise 9(9) behind a blank. Both pieces are six characters wide, so the usage
// word starts in the same column either way. LRECL is a different item and stays signed in both
// forms.
Lines printFileControl(const std::string& comp, bool microFocus) {
    // The ERR condition runs over three lines: 01 THRU 03, a blank line, then 05 THRU 99. A return
    // code of 3 or 5 therefore counts as an error, while 0 and 4 do not. Unlike the information
    // block, this one ends without a blank line, so whatever follows begins directly after
    // RESERVED3.
    return head(250) + Lines{
        at(8, "01   QYZFILEX-QYZPRINT-CONTROL SYNC."),
        at(13, "03  QYZFILEX-QYZPRINT-COMMON."),
        at(15, "05  QYZFILEX-FCB-ID"),
        at(40, "PIC X(8)."),
        at(15, "05  QYZFILEX-QYZPRINT-NAME"),
        at(40, "PIC X(8)."),
        at(15, "05  QYZFILEX-QYZPRINT-PROGRAM"),
        at(40, "PIC X(8)."),
        at(15, "05  QYZFILEX-QYZPRINT-ATTRIBUTES."),
        at(17, "10  QYZFILEX-LINES-PER-PAGE      PIC S9(9) " + comp + "."),
        at(17, "10  FILLER                       PIC S9(8) " + comp + "."),
        at(17, "10  QYZFILEX-QYZPRINT-ACC-METH"),
        at(40, "PIC X(1)."),
        at(19, "88  QYZFILEX-QYZPRINT-BSEQ"),
        at(40, "VALUE \"Q\"."),
        at(17, "10  QYZFILEX-QYZPRINT-RECFM"),
        at(40, "PIC X(1)."),
        at(19, "88  QYZFILEX-QYZPRINT-FIXED"),
        at(40, "VALUE \"F\"."),
        at(19, "88  QYZFILEX-QYZPRINT-VARIABLE"),
        at(40, "VALUE \"V\"."),
        at(17, "10  QYZFILEX-QYZPRINT-IOAPI"),
        at(40, "PIC X(1)."),
        at(19, "88  QYZFILEX-QYZPRINT-RS"),
        at(40, "VALUE \"A\"."),
        at(17, "10  FILLER"),
        at(40, "PIC X(1)."),
        at(17, "10  QYZFILEX-QYZPRINT-LRECL      PIC S9(9) " + comp + "."),
        at(15, "05  QYZFILEX-QYZPRINT-OPEN-STATUS"),
        at(40, "PIC X(2)."),
        at(17, "88  QYZFILEX-QYZPRINT-OPEN"),
        at(40, "VALUE \"O\"."),
        at(17, "88  QYZFILEX-QYZPRINT-CLOSED"),
        at(40, "VALUE \"C\"."),
        at(15, "05  FILLER"),
        at(40, "PIC X(2)."),
        at(13, "03  QYZFILEX-QYZPRINT-EXT."),
        at(15, "05  QYZFILEX-QYZPRINT-OPEN-ID      PIC S9(9) " + comp + "."),
        at(15, "05  QYZFILEX-QYZPRINT-USE-COUNT    PIC S9(4) " + comp + "."),
        at(15, "05  QYZFILEX-LAST-LINE-PRINTED     PIC S9(4) " + comp + "."),
        at(15, "05  FILLER                         PIC S9(9) " + comp + "."),
        at(15, std::string("05  QYZFILEX-QYZPRINT-LL           PIC ") + (microFocus ? "S9(9) " : " 9(9) ") + comp + "."),
        at(15, "05  QYZFILEX-QYZPRINT-CURRENT"),
        at(40, "PIC X(18)."),
        at(15, "05  QYZFILEX-QYZPRINT-REQUEST"),
        at(40, "PIC X(8)."),
        at(17, "88  QYZFILEX-QYZPRINT-REQ-WRITE VALUE \"WRITE\"."),
        at(17, "88  QYZFILEX-QYZPRINT-REQ-CLOSE VALUE \"CLOSE\"."),
        at(17, "88  QYZFILEX-QYZPRINT-REQ-OPEN  VALUE \"OPENO\"."),
        at(15, "05  QYZFILEX-QYZPRINT-RC"),
        at(40, "PIC  9(2)."),
        at(17, "88  QYZFILEX-QYZPRINT-ERR       VALUE 01 THRU 03"),
        "",
        at(40, "05 THRU 99."),
        at(15, "05  FILLER"),
        at(40, "PIC X(20)."),
        at(15, "05  QYZFILEX-QYZPRINT-LOC-DEST."),
        at(17, "10  QYZFILEX-QYZPRINT-QYZLOC"),
        at(40, "PIC X(8)."),
        at(17, "10  QYZFILEX-QYZPRINT-QYZDEST"),
        at(40, "PIC X(65)."),
        at(15, "05  QYZFILEX-QYZPRINT-DDNAME"),
        at(40, "PIC X(8)."),
        at(15, "05  FILLER"),
        at(40, "PIC X(3)."),
        at(15, "05  FILLER"),
        at(40, "PIC X(280)."),
        at(15, "05  QYZFILEX-QYZPRINT-LAST-FIB   USAGE IS POINTER."),
        at(15, "05  FILLER"),
        at(40, "PIC X(47)."),
        at(15, "05  QYZFILEX-QYZPRINT-RESERVED1"),
        at(40, "PIC X(1)."),
        at(15, "05  QYZFILEX-QYZPRINT-RESERVED2    PIC S9(9) " + comp + "."),
        at(15, "05  QYZFILEX-QYZPRINT-RESERVED3    PIC S9(9) " + comp + "."),
    };
}

// Expected information block of the sequential file. It has the same items, pictures and order as
// the print file's block, but the clauses stand on the same line as their names. The comparison is
// by text, so the VALUES of one condition and the VALUE with two blanks of the other must stay as
// they are, although COBOL reads both alike.
Lines sequentialInformation(const std::string& comp) {
    return head(251) + Lines{
        at(8, "01   QYZSEQRSI-QYZPRINT-CONTROL SYNC."),
        at(13, "03  QYZSEQRSI-ID                   PIC X(8)."),
        at(13, "03  QYZSEQRSI-QYZPRINT-PROGRAM     PIC X(8)."),
        at(13, "03  QYZSEQRSI-QYZPRINT-OPEN-STATUS PIC X(2)."),
        at(15, "88  QYZSEQRSI-QYZPRINT-OPEN      VALUES \"O\"."),
        at(15, "88  QYZSEQRSI-QYZPRINT-CLOSED    VALUE  \"C\"."),
        at(13, "03  QYZSEQRSI-QYZPRINT-OPEN-ID       PIC S9(9) " + comp + "."),
        at(13, "03  QYZSEQRSI-QYZPRINT-XCB-PTR     USAGE POINTER."),
        at(13, "03  QYZSEQRSI-QYZPRINT-FIB-PTR     USAGE POINTER."),
        at(13, "03  FILLER                          PIC X(10)."),
        "",
    };
}

// Expected control block of the sequential file. It takes no compiler flag: LL is signed here
// whatever the COBOL option says. LRECL is S9(8) where the print file has S9(9); both are fullword
// binaries, so the items after it do not move.
Lines sequentialControl(const std::string& comp) {
    // Line breaks differ from the print file's block in many places, so the two lists can't be
    // made from one template by swapping the prefix. For example, USE-COUNT puts its picture on a
    // second line at column 50, and the second range of the ERR condition follows at column 46
    // with no blank line between.
    return head(252) + Lines{
        at(8, "01   QYZSEQRSX-QYZPRINT-CONTROL SYNC."),
        at(13, "03  QYZSEQRSX-QYZPRINT-COMMON."),
        at(15, "05  QYZSEQRSX-FCB-ID"),
        at(40, "PIC X(8)."),
        at(15, "05  QYZSEQRSX-QYZPRINT-NAME"),
        at(40, "PIC X(8)."),
        at(15, "05  QYZSEQRSX-QYZPRINT-PROGRAM"),
        at(40, "PIC X(8)."),
        at(15, "05  QYZSEQRSX-QYZPRINT-ATTRIBUTES."),
        at(17, "10  QYZSEQRSX-LINES-PER-PAGE     PIC S9(9) " + comp + "."),
        at(17, "10  FILLER                       PIC S9(8) " + comp + "."),
        at(17, "10  QYZSEQRSX-QYZPRINT-ACC-METH"),
        at(40, "PIC X(1)."),
        at(19, "88  QYZSEQRSX-QYZPRINT-BSEQ"),
        at(40, "VALUE \"Q\"."),
        at(17, "10  QYZSEQRSX-QYZPRINT-RECFM"),
        at(40, "PIC X(1)."),
        at(19, "88  QYZSEQRSX-QYZPRINT-FIXED"),
        at(40, "VALUE \"F\"."),
        at(19, "88  QYZSEQRSX-QYZPRINT-VARIABLE"),
        at(40, "VALUE \"V\"."),
        at(17, "10  QYZSEQRSX-QYZPRINT-IOAPI"),
        at(40, "PIC X(1)."),
        at(19, "88  QYZSEQRSX-QYZPRINT-RS"),
        at(40, "VALUE \"A\"."),
        at(17, "10  FILLER"),
        at(40, "PIC X(1)."),
        at(17, "10  QYZSEQRSX-QYZPRINT-LRECL     PIC S9(8) " + comp + "."),
        at(15, "05  QYZSEQRSX-QYZPRINT-OPEN-STATUS"),
        at(40, "PIC X(2)."),
        at(17, "88  QYZSEQRSX-QYZPRINT-OPEN"),
        at(40, "VALUE \"O\"."),
        at(17, "88  QYZSEQRSX-QYZPRINT-CLOSED"),
        at(40, "VALUE \"C\"."),
        at(15, "05  FILLER"),
        at(40, "PIC X(2)."),
        at(13, "03  QYZSEQRSX-QYZPRINT-EXT."),
        at(15, "05  QYZSEQRSX-QYZPRINT-OPEN-ID     PIC S9(9) " + comp + "."),
        at(15, "05  QYZSEQRSX-QYZPRINT-USE-COUNT"),
        at(50, "PIC S9(4) " + comp + "."),
        at(15, "05  QYZSEQRSX-LAST-LINE-PRINTED"),
        at(50, "PIC S9(4) " + comp + "."),
        at(15, "05  FILLER                         PIC S9(9) " + comp + "."),
        at(15, "05  QYZSEQRSX-QYZPRINT-LL          PIC S9(9) " + comp + "."),
        at(15, "05  QYZSEQRSX-QYZPRINT-CURRENT"),
        at(40, "PIC X(18)."),
        at(15, "05  QYZSEQRSX-QYZPRINT-REQUEST"),
        at(40, "PIC X(8)."),
        at(17, "88  QYZSEQRSX-QYZPRINT-REQ-WRITE"),
        "",
        at(40, "VALUE \"WRITE\"."),
        at(17, "88  QYZSEQRSX-QYZPRINT-REQ-CLOSE"),
        "",
        at(40, "VALUE \"CLOSE\"."),
        at(17, "88  QYZSEQRSX-QYZPRINT-REQ-OPEN"),
        "",
        at(40, "VALUE \"OPENO\"."),
        at(15, "05  QYZSEQRSX-QYZPRINT-RC"),
        at(40, "PIC  9(2)."),
        at(17, "88  QYZSEQRSX-QYZPRINT-ERR   VALUE 01 THRU 03"),
        at(46, "05 THRU 99."),
        at(15, "05  FILLER                     PIC X(20)."),
        at(15, "05  QYZSEQRSX-QYZPRINT-LOC-DEST."),
        at(17, "10  QYZSEQRSX-QYZPRINT-QYZLOC"),
        at(40, "PIC X(8)."),
        at(17, "10  QYZSEQRSX-QYZPRINT-QYZDEST"),
        at(40, "PIC X(65)."),
        at(15, "05  QYZSEQRSX-QYZPRINT-DDNAME"),
        at(40, "PIC X(8)."),
        at(15, "05  FILLER"),
        at(40, "PIC X(3)."),
        at(15, "05  FILLER"),
        at(40, "PIC X(280)."),
        at(15, "05  QYZSEQRSX-QYZPRINT-LAST-FIB"),
        "",
        at(40, "USAGE IS POINTER."),
        at(15, "05  FILLER"),
        at(40, "PIC X(47)."),
        at(15, "05  QYZSEQRSX-QYZPRINT-RESERVED1"),
        at(40, "PIC X(1)."),
        at(15, "05  QYZSEQRSX-QYZPRINT-RESERVED2"),
        at(50, "PIC S9(9) " + comp + "."),
        at(15, "05  QYZSEQRSX-QYZPRINT-RESERVED3"),
        at(50, "PIC S9(9) " + comp + "."),
    };
}

// Expected information block of the spool file. Only the text layout sets it apart from the print
// file's: the CLOSED condition keeps its VALUE clause on the same line, after a wide gap.
Lines spoolInformation(const std::string& comp) {
    return head(253) + Lines{
        at(8, "01   QYZSPOOLI-QYZPRINT-CONTROL SYNC."),
        at(13, "03  QYZSPOOLI-ID"),
        at(40, "PIC X(8)."),
        at(13, "03  QYZSPOOLI-QYZPRINT-PROGRAM"),
        at(40, "PIC X(8)."),
        at(13, "03  QYZSPOOLI-QYZPRINT-OPEN-STATUS"),
        at(40, "PIC X(2)."),
        at(15, "88  QYZSPOOLI-QYZPRINT-OPEN"),
        at(40, "VALUES \"O\"."),
        at(15, "88  QYZSPOOLI-QYZPRINT-CLOSED             VALUE  \"C\"."),
        at(13, "03  QYZSPOOLI-QYZPRINT-OPEN-ID       PIC S9(9) " + comp + "."),
        at(13, "03  QYZSPOOLI-QYZPRINT-XCB-PTR"),
        at(40, "USAGE POINTER."),
        at(13, "03  QYZSPOOLI-QYZPRINT-FIB-PTR"),
        at(40, "USAGE POINTER."),
        at(13, "03  FILLER"),
        at(40, "PIC X(10)."),
        "",
    };
}

// Expected control block of the spool file. Node, user and class are cut out of the X(280) filler
// that the other control blocks have: 256 + 8 + 8 + 1 + 7 = 280. The token is cut out of the X(47)
// filler in the same way: 8 + 39 = 47. LAST-FIB and the reserved items thus keep the places they
// have in the sequential block, and a change to one of these pieces must be balanced by another.
Lines spoolControl(const std::string& comp, bool hxbTxmr) {
    // WRITE is the only request condition here; the print and sequential files also have CLOSE and
    // OPENO, the queue has CLOSE. The list is held in a variable, not returned at once, because
    // one target adds to it. That addition comes after RESERVED3, so no earlier item moves between
    // the two forms.
    Lines lines = head(254) + Lines{
        at(8, "01   QYZSPOOLX-QYZPRINT-CONTROL SYNC."),
        at(13, "03  QYZSPOOLX-QYZPRINT-COMMON."),
        at(15, "05  QYZSPOOLX-FCB-ID"),
        at(40, "PIC X(8)."),
        at(15, "05  QYZSPOOLX-QYZPRINT-NAME"),
        at(40, "PIC X(8)."),
        at(15, "05  QYZSPOOLX-QYZPRINT-PROGRAM"),
        at(40, "PIC X(8)."),
        at(15, "05  QYZSPOOLX-QYZPRINT-ATTRIBUTES."),
        at(17, "10  QYZSPOOLX-LINES-PER-PAGE     PIC S9(9) " + comp + "."),
        at(17, "10  FILLER                       PIC S9(8) " + comp + "."),
        at(17, "10  QYZSPOOLX-QYZPRINT-ACC-METH"),
        at(40, "PIC X(1)."),
        at(19, "88  QYZSPOOLX-QYZPRINT-SPOOL"),
        at(40, "VALUE \"S\"."),
        at(17, "10  QYZSPOOLX-QYZPRINT-RECFM"),
        at(40, "PIC X(1)."),
        at(19, "88  QYZSPOOLX-QYZPRINT-FIXED"),
        at(40, "VALUE \"F\"."),
        at(19, "88  QYZSPOOLX-QYZPRINT-VARIABLE"),
        at(40, "VALUE \"V\"."),
        at(17, "10  QYZSPOOLX-QYZPRINT-IOAPI"),
        at(40, "PIC X(1)."),
        at(19, "88  QYZSPOOLX-QYZPRINT-EXEC"),
        at(40, "VALUE \"E\"."),
        at(17, "10  FILLER"),
        at(40, "PIC X(1)."),
        at(17, "10  QYZSPOOLX-QYZPRINT-LRECL     PIC S9(8) " + comp + "."),
        at(15, "05  QYZSPOOLX-QYZPRINT-OPEN-STATUS"),
        at(40, "PIC X(2)."),
        at(17, "88  QYZSPOOLX-QYZPRINT-OPEN"),
        at(40, "VALUE \"O\"."),
        at(17, "88  QYZSPOOLX-QYZPRINT-CLOSED"),
        at(40, "VALUE \"C\"."),
        at(15, "05  FILLER"),
        at(40, "PIC X(2)."),
        at(13, "03  QYZSPOOLX-QYZPRINT-EXT."),
        at(15, "05  QYZSPOOLX-QYZPRINT-OPEN-ID     PIC S9(9) " + comp + "."),
        at(15, "05  QYZSPOOLX-QYZPRINT-USE-COUNT"),
        at(50, "PIC S9(4) " + comp + "."),
        at(15, "05  QYZSPOOLX-LAST-LINE-PRINTED"),
        at(50, "PIC S9(4) " + comp + "."),
        at(15, "05  FILLER                         PIC S9(9) " + comp + "."),
        at(15, "05  QYZSPOOLX-QYZPRINT-LL          PIC S9(9) " + comp + "."),
        at(15, "05  QYZSPOOLX-QYZPRINT-CURRENT"),
        at(40, "PIC X(18)."),
        at(15, "05  QYZSPOOLX-QYZPRINT-REQUEST"),
        at(40, "PIC X(8)."),
        at(17, "88  QYZSPOOLX-QYZPRINT-REQ-WRITE"),
        "",
        at(40, "VALUE \"WRITE\"."),
        at(15, "05  QYZSPOOLX-QYZPRINT-RC"),
        at(40, "PIC  9(2)."),
        at(17, "88  QYZSPOOLX-QYZPRINT-ERR"),
        at(40, "VALUE 01 THRU 03"),
        "",
        at(40, "05 THRU 99."),
        at(15, "05  FILLER"),
        at(40, "PIC X(20)."),
        at(15, "05  QYZSPOOLX-QYZPRINT-LOC-DEST."),
        at(17, "10  QYZSPOOLX-QYZPRINT-QYZLOC"),
        at(40, "PIC X(8)."),
        at(17, "10  QYZSPOOLX-QYZPRINT-QYZDEST"),
        at(40, "PIC X(65)."),
        at(15, "05  QYZSPOOLX-QYZPRINT-DDNAME"),
        at(40, "PIC X(8)."),
        at(15, "05  FILLER"),
        at(40, "PIC X(3)."),
        at(15, "05  FILLER"),
        at(40, "PIC X(256)."),
        at(15, "05  QYZSPOOLX-QYZPRINT-NODEID"),
        at(40, "PIC X(8)."),
        at(15, "05  QYZSPOOLX-QYZPRINT-USERID"),
        at(40, "PIC X(8)."),
        at(15, "05  QYZSPOOLX-QYZPRINT-CLASS"),
        at(40, "PIC X(1)."),
        at(15, "05  FILLER"),
        at(40, "PIC X(7)."),
        at(15, "05  QYZSPOOLX-QYZPRINT-LAST-FIB"),
        "",
        at(40, "USAGE IS POINTER."),
        at(15, "05  QYZSPOOLX-QYZPRINT-TOKEN"),
        at(40, "PIC X(8)."),
        at(15, "05  FILLER"),
        at(40, "PIC X(39)."),
        at(15, "05  QYZSPOOLX-QYZPRINT-RESERVED1"),
        at(40, "PIC X(1)."),
        at(15, "05  QYZSPOOLX-QYZPRINT-RESERVED2"),
        at(50, "PIC S9(9) " + comp + "."),
        at(15, "05  QYZSPOOLX-QYZPRINT-RESERVED3"),
        at(50, "PIC S9(9) " + comp + "."),
    };
    // HXBTXMR's block is longer by a filler at its end.
    if (hxbTxmr) lines = lines + Lines{at(15, "05  FILLER"), at(40, "PIC X(72).")};
    return lines;
}

// Expected information block of the TS queue, line for line the print file's layout with another
// prefix, apart from the spacing before the OPEN-ID picture.
Lines queueInformation(const std::string& comp) {
    return head(255) + Lines{
        at(8, "01   QYZTSQI-QYZPRINT-CONTROL SYNC."),
        at(13, "03  QYZTSQI-ID"),
        at(40, "PIC X(8)."),
        at(13, "03  QYZTSQI-QYZPRINT-PROGRAM"),
        at(40, "PIC X(8)."),
        at(13, "03  QYZTSQI-QYZPRINT-OPEN-STATUS"),
        at(40, "PIC X(2)."),
        at(15, "88  QYZTSQI-QYZPRINT-OPEN"),
        at(40, "VALUES \"O\"."),
        at(15, "88  QYZTSQI-QYZPRINT-CLOSED"),
        at(40, "VALUES \"C\"."),
        at(13, "03  QYZTSQI-QYZPRINT-OPEN-ID         PIC S9(9) " + comp + "."),
        at(13, "03  QYZTSQI-QYZPRINT-XCB-PTR"),
        at(40, "USAGE POINTER."),
        at(13, "03  QYZTSQI-QYZPRINT-FIB-PTR"),
        at(40, "USAGE POINTER."),
        at(13, "03  FILLER"),
        at(40, "PIC X(10)."),
        "",
    };
}

// Expected control block of the TS queue. The S9(9) item between LAST-LINE-PRINTED and LL, a
// filler in the other control blocks, is named here as ITEM with the same picture, so the layout
// around it is unchanged.
Lines queueControl(const std::string& comp) {
    // The access method is T and the interface E. The spool file shares the E but has S as its
    // method, while the print and sequential files use Q and A. The X(280) and X(47) fillers are
    // whole here, as in the sequential block.
    return head(256) + Lines{
        at(8, "01   QYZTSQX-QYZPRINT-CONTROL SYNC."),
        at(13, "03  QYZTSQX-QYZPRINT-COMMON."),
        at(15, "05  QYZTSQX-FCB-ID"),
        at(40, "PIC X(8)."),
        at(15, "05  QYZTSQX-QYZPRINT-NAME"),
        at(40, "PIC X(8)."),
        at(15, "05  QYZTSQX-QYZPRINT-PROGRAM"),
        at(40, "PIC X(8)."),
        at(15, "05  QYZTSQX-QYZPRINT-ATTRIBUTES."),
        at(17, "10  QYZTSQX-LINES-PER-PAGE       PIC S9(9) " + comp + "."),
        at(17, "10  FILLER                       PIC S9(8) " + comp + "."),
        at(17, "10  QYZTSQX-QYZPRINT-ACC-METH"),
        at(40, "PIC X(1)."),
        at(19, "88  QYZTSQX-QYZPRINT-TSQ"),
        at(40, "VALUE \"T\"."),
        at(17, "10  QYZTSQX-QYZPRINT-RECFM"),
        at(40, "PIC X(1)."),
        at(19, "88  QYZTSQX-QYZPRINT-FIXED"),
        at(40, "VALUE \"F\"."),
        at(19, "88  QYZTSQX-QYZPRINT-VARIABLE"),
        at(40, "VALUE \"V\"."),
        at(17, "10  QYZTSQX-QYZPRINT-IOAPI"),
        at(40, "PIC X(1)."),
        at(19, "88  QYZTSQX-QYZPRINT-EXEC"),
        at(40, "VALUE \"E\"."),
        at(17, "10  FILLER"),
        at(40, "PIC X(1)."),
        at(17, "10  QYZTSQX-QYZPRINT-LRECL       PIC S9(8) " + comp + "."),
        at(15, "05  QYZTSQX-QYZPRINT-OPEN-STATUS"),
        at(40, "PIC X(2)."),
        at(17, "88  QYZTSQX-QYZPRINT-OPEN"),
        at(40, "VALUE \"O\"."),
        at(17, "88  QYZTSQX-QYZPRINT-CLOSED"),
        at(40, "VALUE \"C\"."),
        at(15, "05  FILLER"),
        at(40, "PIC X(2)."),
        at(13, "03  QYZTSQX-QYZPRINT-EXT."),
        at(15, "05  QYZTSQX-QYZPRINT-OPEN-ID       PIC S9(9) " + comp + "."),
        at(15, "05  QYZTSQX-QYZPRINT-USE-COUNT"),
        at(50, "PIC S9(4) " + comp + "."),
        at(15, "05  QYZTSQX-LAST-LINE-PRINTED"),
        at(50, "PIC S9(4) " + comp + "."),
        at(15, "05  QYZTSQX-QYZPRINT-ITEM          PIC S9(9) " + comp + "."),
        at(15, "05  QYZTSQX-QYZPRINT-LL            PIC S9(9) " + comp + "."),
        at(15, "05  QYZTSQX-QYZPRINT-CURRENT"),
        at(40, "PIC X(18)."),
        at(15, "05  QYZTSQX-QYZPRINT-REQUEST"),
        at(40, "PIC X(8)."),
        at(17, "88  QYZTSQX-QYZPRINT-REQ-WRITE"),
        "",
        at(40, "VALUE \"WRITE\"."),
        at(17, "88  QYZTSQX-QYZPRINT-REQ-CLOSE"),
        "",
        at(40, "VALUE \"CLOSE\"."),
        at(15, "05  QYZTSQX-QYZPRINT-RC"),
        at(40, "PIC  9(2)."),
        at(17, "88  QYZTSQX-QYZPRINT-ERR"),
        at(40, "VALUE 01 THRU 03"),
        "",
        at(40, "05 THRU 99."),
        at(15, "05  FILLER"),
        at(40, "PIC X(20)."),
        at(15, "05  QYZTSQX-QYZPRINT-LOC-DEST."),
        at(17, "10  QYZTSQX-QYZPRINT-QYZLOC"),
        at(40, "PIC X(8)."),
        at(17, "10  QYZTSQX-QYZPRINT-QYZDEST"),
        at(40, "PIC X(65)."),
        at(15, "05  QYZTSQX-QYZPRINT-DDNAME"),
        at(40, "PIC X(8)."),
        at(15, "05  FILLER"),
        at(40, "PIC X(3)."),
        at(15, "05  FILLER"),
        at(40, "PIC X(280)."),
        at(15, "05  QYZTSQX-QYZPRINT-LAST-FIB"),
        "",
        at(40, "USAGE IS POINTER."),
        at(15, "05  FILLER"),
        at(40, "PIC X(47)."),
        at(15, "05  QYZTSQX-QYZPRINT-RESERVED1"),
        at(40, "PIC X(1)."),
        at(15, "05  QYZTSQX-QYZPRINT-RESERVED2"),
        at(50, "PIC S9(9) " + comp + "."),
        at(15, "05  QYZTSQX-QYZPRINT-RESERVED3"),
        at(50, "PIC S9(9) " + comp + "."),
    };
}

// Runs the print linkage step by itself for a group with a single map and returns the lines it
// wrote. Target, control fields and program choose the blocks; with printMaps false the one map is
// a terminal map, which leaves the group without any print map.
Lines linkage(const std::string& target, const std::string& controlFields, const Program& program,
              bool printMaps = true) {
    // Each call builds its own run, so options and output of one table case cannot reach the next.
    ApplWriterRun run(ResourceDir::fixtures());
    ApplRunOptions options = on(target, "STATEMENTS");
    options.controlFields = controlFields;
    const std::string maps =
        printMaps ? printMap("PM", variableField("A", 2, 2, 4)) : terminalMap("TM", variableField("B", 2, 2, 4));
    // The task is asked for the print linkage alone, so the result can be compared as a whole with
    // the expected blocks, with no other program text to filter out.
    return lines(run, members(maps), [](Task_GenMapGroup& task) { task.genMspPrintLinkage(); }, options, program);
}

// The two kinds of program the tables use. The kind matters as well as the target: on HXABATCH the
// file print program gets the sequential blocks, and only when the sequential file option is on.
const Program kGeneral = {"PAYGRP", MspGeneral};
const Program kFilePrint = {"PAYGRPP1", MspBatchFile};
// A piece of JSON that starts with a comma because it is added behind fields already written. The
// whole-program test at the end uses pieces that end with a comma instead, so the two forms can't
// be exchanged.
const std::string kSeq = R"(, "genMspSeq": 1)";
}  // namespace

// Compares the complete output with the expected blocks joined in order. A missing block, an extra
// one, a swapped pair or a single changed blank all fail the case.
TEST(PrintLinkage, TargetAndOptionsChooseTheBlocksInTheirOrder) {
    struct Case {
        const char* label;
        const char* target;
        std::string controlFields;
        Program program;
        Lines expected;
    };
    // The usage word is COMP-5 on DKWTXMR and COMP on the HX targets. The sequential blocks come
    // after the print file's on DKWTXMR but before the spool file's on HXATXMR, and the
    // information block always precedes its control block. The last two cases expect an empty
    // list: neither the LSQF option nor the ZVDTL target brings any block.
    const Case cases[] = {
        {"DKWTXMR: the print file's blocks, the record length unsigned", "DKWTXMR", "", kGeneral,
         printFileInformation("COMP-5") + printFileControl("COMP-5", false)},
        {"DKWTXMR with the MF compiler and the sequential file: the signed record length, then the sequential blocks",
         "DKWTXMR", R"(, "cobolVendor": "MF", "genMspSeq": 1)", kGeneral,
         printFileInformation("COMP-5") + printFileControl("COMP-5", true) + sequentialInformation("COMP-5") +
             sequentialControl("COMP-5")},
        {"HXATXMR with the sequential file: its blocks, then the spool file's and the TS queue's", "HXATXMR", kSeq,
         kGeneral,
         sequentialInformation("COMP") + sequentialControl("COMP") + spoolInformation("COMP") +
             spoolControl("COMP", false) + queueInformation("COMP") + queueControl("COMP")},
        {"HXBTXMR: the spool block ends with the longer filler", "HXBTXMR", "", kGeneral,
         spoolInformation("COMP") + spoolControl("COMP", true) + queueInformation("COMP") + queueControl("COMP")},
        {"the file print program with the sequential file", "HXABATCH", kSeq, kFilePrint,
         sequentialInformation("COMP") + sequentialControl("COMP")},
        {"the file print program with LSQF files only: no dynamic destination", "HXABATCH",
         R"(, "genMspLsqf": 1)", kFilePrint, {}},
        {"a target without dynamic destinations", "ZVDTL", "", kGeneral, {}},
    };
    // EXPECT and not ASSERT in the loop, so one failing case does not hide those after it; the
    // label in the trace tells which one failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Lines written = linkage(c.target, c.controlFields, c.program);
        EXPECT_EQ(written, c.expected) << printed(written);
    }
}

// The sequential file option is on and the targets are ones that write blocks for a print map, so
// the empty result comes from the map alone. It guards against headings or blocks being written
// for a group that never prints.
TEST(PrintLinkage, AGroupWithoutPrintMapsGetsNothing) {
    for (const char* target : {"DKWTXMR", "HXATXMR", "HXBTXMR"}) {
        SCOPED_TRACE(target);
        const Lines written = linkage(target, kSeq, kGeneral, false);
        EXPECT_EQ(written, Lines{}) << printed(written);
    }
}

// The blocks of every destination in the linkage section of a program that addresses them,
// once with each binary usage word.
TEST(PrintLinkage, TheBlocksCompileInTheLinkageSection) {
    // A missing compiler fails the test instead of skipping it, so the compile check can't drop
    // out unnoticed.
    ASSERT_TRUE(cobcAvailable()) << "cobc is not installed: scripts/setup.sh installs it";
    // The xcb member names the control block the program will address. It must be one that the
    // case's target and options produce, otherwise the compiler reports an undefined name. The two
    // DKWTXMR cases differ in the LL picture, so both the signed and the unsigned form are
    // compiled.
    const struct {
        const char* target;
        std::string controlFields;
        Program program;
        const char* xcb;
    } cases[] = {
        {"HXABATCH", kSeq, kFilePrint, "QYZSEQRSX-QYZPRINT-CONTROL"},
        {"DKWTXMR", R"(, "cobolVendor": "MF", "genMspSeq": 1)", kGeneral, "QYZFILEX-QYZPRINT-CONTROL"},
        {"DKWTXMR", "", kGeneral, "QYZFILEX-QYZPRINT-CONTROL"},
        {"HXBTXMR", kSeq, kGeneral, "QYZSPOOLX-QYZPRINT-CONTROL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.target) + c.controlFields);
        const Lines blocks = linkage(c.target, c.controlFields, c.program);
        // Stops here when nothing was written; otherwise the failure would show up later as a
        // compiler message about an unknown name.
        ASSERT_FALSE(blocks.empty());
        // The smallest program that uses the blocks. They must directly follow the LINKAGE SECTION
        // header, since SET ADDRESS OF needs a level 01 item of that section, while the pointer
        // itself lives in working storage. The pointer gets no value because only the compiler's
        // messages matter here.
        const Lines program =
            Lines{at(8, "IDENTIFICATION DIVISION."), at(8, "PROGRAM-ID. " + c.program.name + "."),
                  at(8, "DATA DIVISION."), at(8, "WORKING-STORAGE SECTION."),
                  at(8, "01  QYZWORK-PTR                USAGE IS POINTER."), at(8, "LINKAGE SECTION.")} +
            blocks +
            Lines{at(8, "PROCEDURE DIVISION."), at(12, "SET ADDRESS OF " + std::string(c.xcb) + " TO QYZWORK-PTR"),
                  at(12, "GOBACK.")};
        // The directory object is declared before the file and stays in scope until the
        // diagnostics have been read. The source file is named after its PROGRAM-ID, for example
        // PAYGRP.CBL.
        const TempDir out;
        const std::string path = out / (c.program.name + ".CBL");
        std::ofstream file(path);
        for (const std::string& line : program) file << line << "\n";
        // Closed by hand, because the stream would otherwise live until the end of the loop body
        // and the compiler could read a file whose last lines are still in the buffer.
        file.close();
        // Any message at all fails the case, and the generated blocks are printed with it so the
        // offending entry can be found.
        EXPECT_EQ(cobolDiagnosticsText(path), "") << printed(blocks);
    }
}

// In a whole mapping program the blocks stand in the linkage section after the page-position
// items and before the print maps' definitions; the midrange target has none.
class PrintLinkageInProgram : public MappingProgramRun {};

// Generates the complete program for each case and checks two things: the order of the landmarks
// in the linkage section, and the number of blocks in the whole text.
TEST_F(PrintLinkageInProgram, TheBlocksFollowThePagePositionAndPrecedeTheMapDefinitions) {
    const std::string kLinkage = at(8, "LINKAGE SECTION.");
    // The text stops before the usage word, so the same prefix finds the item whether the target
    // writes COMP or COMP-5. The map definition below is a prefix for matching in the same way.
    const std::string kLastLine = at(8, "01  QYZPRINT-LAST-LINE-PRINTED   PIC S9(4) ");
    const std::string kMapDefinition = at(8, "01  QYZMP-PMAP");
    // The RXMDS case turns the sequential file option on and still expects no block, so it shows
    // that the target outweighs the option.
    const struct {
        const char* label;
        const char* target;
        std::string controlFields;
        const char* program;
        std::vector<std::string> blocks;  // the first line of each block, in order
    } cases[] = {
        {"DKWTXMR", "DKWTXMR", R"("cobolVendor": "VND", )", "PAYGRP",
         {at(8, "01   QYZFILEI-QYZPRINT-CONTROL SYNC."), at(8, "01   QYZFILEX-QYZPRINT-CONTROL SYNC.")}},
        {"HXBTXMR", "HXBTXMR", "", "PAYGRP",
         {at(8, "01   QYZSPOOLI-QYZPRINT-CONTROL SYNC."), at(8, "01   QYZSPOOLX-QYZPRINT-CONTROL SYNC."),
          at(8, "01   QYZTSQI-QYZPRINT-CONTROL SYNC."), at(8, "01   QYZTSQX-QYZPRINT-CONTROL SYNC.")}},
        {"the file print program", "HXABATCH", R"("genMspSeq": true, )", "PAYGRPP1",
         {at(8, "01   QYZSEQRSI-QYZPRINT-CONTROL SYNC."), at(8, "01   QYZSEQRSX-QYZPRINT-CONTROL SYNC.")}},
        {"RXMDS", "RXMDS", R"("genMspSeq": true, )", "PAYGRP", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        generate(c.target, c.controlFields, printMapPmap());
        // Checked before the text is looked at, so a generation that broke off is reported with
        // its messages and not as a wrong order of lines.
        ASSERT_FALSE(severeEnd()) << messages().raw();
        const Lines lines = program(c.program);
        ASSERT_FALSE(lines.empty());
        // Gives the index of the first line that begins with the text, or -1 when there is none.
        // The match is anchored at the start of the line, so the column counts too.
        const auto position = [&](const std::string& text) {
            const auto found = std::find_if(lines.begin(), lines.end(),
                                            [&](const std::string& line) { return line.rfind(text, 0) == 0; });
            // The index is cast to a signed type so that -1 sorts below every real position. A
            // missing landmark then fails its own greater-than check, and if both the linkage
            // header and the last-line item are absent, -1 > -1 fails as well.
            return found == lines.end() ? -1L : static_cast<long>(found - lines.begin());
        };
        // The position moves along the chain: for DKWTXMR from the last-line item to QYZFILEI,
        // then to QYZFILEX, and finally to the map definition. With no blocks expected, the map
        // definition is compared with the last-line item directly.
        long previous = position(kLastLine);
        EXPECT_GT(previous, position(kLinkage));
        for (const std::string& block : c.blocks) {
            EXPECT_GT(position(block), previous) << block << printed(lines);
            previous = position(block);
        }
        EXPECT_GT(position(kMapDefinition), previous) << printed(lines);
        // No block of another destination, nor one where the form or target has none.
        std::size_t written = 0;
        // The order check looks only at the first match of each expected block, so a repeated or
        // unexpected one would pass it. Every block's 01 line holds this text once, so the count
        // must equal the list's length: four for HXBTXMR, zero for RXMDS.
        for (const std::string& line : lines)
            if (line.find("-QYZPRINT-CONTROL SYNC.") != std::string::npos) ++written;
        EXPECT_EQ(written, c.blocks.size()) << printed(lines);
    }
}
