// The sequential-file group of the print services: the print file QYZFILE-QYZPRINT written with
// COBOL OPEN, WRITE and CLOSE, the carriage-control character leading each line image. The
// target decides the form: DKWTXMR allocates the file dynamically and writes every line through
// one section that can merge outline data into a held line; RXMDS keeps the open state in the
// program's own block; HXBBATCH gives the carriage control of a BSEQ print file to the WRITE;
// the others share the open state with the run unit's other programs through the XCB.
#include <cstdint>
#include <span>

#include "mapgroup/print_services.h"
#include "model/files.h"
#include "services/control_record.h"
#include "services/option_enums.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/task_set.h"

namespace {
using print_services::unit;

// The facts of the rows: the target is DKWTXMR (D) or RXMDS (R); RXMDS takes ADDRESS OF instead
// of the address service (A); the HXBBATCH print file is a BSEQ file (B); the RXMDS print file is
// a spool file made serial (S); sequential print support is asked for (G); the COBOL option is MF.
constexpr When kD = When::fact(0);
// Together with kD this selects the control block a row names. Rows marked !kR use the XCB fields,
// while RXMDS rows use the program's own block.
constexpr When kR = When::fact(1);
// Set by runConditions along with kR, so !kA covers DKWTXMR and the other targets as well as an
// RXMDS program compiled as OPM. All of those get the address through a CALL instead of SET ... TO
// ADDRESS OF.
constexpr When kA = When::fact(2);
constexpr When kB = When::fact(3);
// Implies kR, because runConditions combines it with the RXMDS flag. A row under !kS is therefore
// written for every target except an RXMDS spool-serial file.
constexpr When kS = When::fact(4);
// True when genMspSeq() is not zero. It affects just the first rows of kOpen, which reset the
// last-line counter or take the common part over.
constexpr When kG = When::fact(5);
// Chooses between CBL_OR and UXRCBLOR in the outline merge. Both calls take the same three
// operands in the same order.
constexpr When kMf = When::fact(6);
// The print file written off DKWTXMR: with the skip lines of a BSEQ file, or with their ASA
// character.
constexpr When kSkipLinesData = !kD && kB;
// RXMDS falls in here as well when kB is off, so its skip lines and page ejects carry the ASA
// character. Its map lines have separate rows under kR, which is why kLineWithAsa leaves kR out.
constexpr When kSkipLinesAsa = !kD && !kB;
// With sequential print support off RXMDS the open takes the print file's common part over when
// the XCB holds another file.
constexpr When kTakesOverCommon = kG && !kR;
// A line written from its buffer with the ASA character: the print file of the other targets.
constexpr When kLineWithAsa = kSkipLinesAsa && !kR;

// Packs the facts of this run into one bit set that each table is filtered against. A new fact
// needs its own bit number above and its own factIf here, otherwise the rows that test it see it
// as false.
std::uint32_t runConditions() {
    const bool d = runTarget().workstation;
    const bool r = runTarget().midrange;
    // The lookup can return null when the program has no file of this name. Both uses below test
    // for that first, so a missing file gives neither the BSEQ nor the spool form and the ASA rows
    // apply.
    const Gex_File* printFile = Gex_File::find("QYZPRINT");
    const bool b = TargetSet{SysHXBBATCH}.hasRunTarget() && printFile != nullptr &&
                   printFile->fileType == FileBSEQ;
    // Combined with the RXMDS flag so that the spool setting has no effect on another target. The
    // hard close relies on this when it drops the final page eject under kS.
    const bool s = r && printFile != nullptr && printFile->isSpoolSerial;
    const ControlRecordView control = taskSet.ctlView();
    // The address fact is tied to r here. Without that, a target other than RXMDS that is not OPM
    // would be given the SET ... TO ADDRESS OF rows.
    return factIf(d, kD) | factIf(r, kR) | factIf(r && !taskSet.hasCobolRxmOPM(), kA) | factIf(b, kB) |
           factIf(s, kS) | factIf(control.genMspSeq() != 0, kG) | factIf(control.cobolVendorOption() == CobolMF, kMf);
}

// The run's names of the rows' places: the prefix of the file-control names and the services.
struct Places {
    // The bit set from runConditions, kept beside the names so that the tables and the
    // hand-written branches decide from the same facts.
    std::uint32_t conditions;
    // Each pair is a placeholder and its text: {P}, {SVC} and {ADR} in the rows. The prefix has to
    // stay first, since fileStatusCheck reads fills[0] by position and not by its key.
    Fill fills[3];
};
// Called once at the start of the group, so all sections are generated with the same conditions
// and the same names.
Places places() {
    return {runConditions(),
            {{"P", taskSet.strFileX}, {"SVC", taskSet.uxrSVC}, {"ADR", taskSet.uxrADR}}};
}

// Writes the rows of one table whose conditions hold, in table order. A table need not be a
// complete COBOL statement: several leave an IF or PERFORM open that a later table closes.
void rows(std::span<const Row> table, const Places& run) {
    writeRows(unit(), table, run.fills, run.conditions);
}

// How the status check of an I/O statement ends when the services ask to terminate.
enum class Terminate : unsigned char { none, plain, outsideTermination, orCatastrophic };

// After an OPEN, WRITE or CLOSE: a zero status clears the program's status, any other is
// reported to the run-time services with the control blocks; then the terminate test.
void fileStatusCheck(unsigned c, Terminate terminate, const Places& run, const char* end = "END-IF") {
    // Taken from the same bits as the rows, so the control blocks passed below agree with the
    // fields the tables used.
    const bool rxmds = kR.holds(run.conditions);
    // The nested lines are placed relative to c. With c = 14 the IF, ELSE and END-IF stand in
    // column 14, the service request and the terminate test in 16, and the GO TO in 18.
    codeLine(unit(), __LINE__, col(c), AString("IF ") + run.fills[0].value + "-QYZPRINT-RC = 0");
    codeLine(unit(), __LINE__, col(c + 2), "MOVE 0 TO QYZSTA-QYZPRINT-RC");
    codeLine(unit(), __LINE__, col(c), "ELSE");
    // RXMDS has no XCB, so it passes one control block. The other targets pass the XCB first and
    // the program's own block second.
    std::vector<AString> blocks;
    if (!rxmds) blocks.push_back("QYZFILEX-QYZPRINT-CONTROL");
    blocks.push_back("QYZFILE-QYZPRINT-CONTROL");
    servicesRequest(unit(), __LINE__, {.service = "QYZRTS-FILE", .operands = blocks, .column = col(c + 2)});
    // The test stands inside the ELSE, after the request, so it is reached for a nonzero status
    // and reads the flags as the service left them.
    switch (terminate) {
    // Both cases share one layout and differ in the condition. The longer one keeps a statement
    // that runs during termination from jumping to QYZTERMINATE a second time.
    case Terminate::plain:
    case Terminate::outsideTermination:
        codeLine(unit(), __LINE__, col(c + 2),
                 terminate == Terminate::plain ? "IF QYZRTS-TERMINATE" : "IF QYZRTS-TERMINATE AND QYZMSP-NOT-IN-TERMINATE");
        codeLine(unit(), __LINE__, col(c + 4), "GO TO QYZTERMINATE");
        codeLine(unit(), __LINE__, col(c + 2), "END-IF");
        break;
    // The parentheses bind the first two conditions together. A catastrophic result therefore
    // leaves the section even while termination is running, whereas a plain terminate request does
    // not.
    case Terminate::orCatastrophic:
        codeLine(unit(), __LINE__, col(c + 2), "IF (QYZRTS-TERMINATE AND QYZMSP-NOT-IN-TERMINATE)");
        codeLine(unit(), __LINE__, col(c + 5), "OR QYZRTS-CATASTROPHIC");
        codeLine(unit(), __LINE__, col(c + 4), "GO TO QYZTERMINATE");
        codeLine(unit(), __LINE__, col(c + 2), "END-IF");
        break;
    // Used by the skip-lines section, which has to finish its loop and nested IFs first. Its own
    // tables hold the terminate test after those statements.
    case Terminate::none: break;
    }
    // The closing text is a parameter because the hard close ends its paragraph right here and
    // needs the period. With a period elsewhere, the IF or PERFORM still open around the check
    // would be cut off.
    codeLine(unit(), __LINE__, col(c), end);
}

// QYZPRINT-LAST-LINE-PRINTED made to address the file's shared last-line counter.
constexpr Row kLastLineAddressing[] = {
    {Targets::all, kA, col(12), "SET QYZPRINT-WORK-PTR TO ADDRESS OF {P}-LAST-LINE-PRINTED"},
    {Targets::all, !kA, col(12), "CALL \"{ADR}\" USING {P}-LAST-LINE-PRINTED"},
    {Targets::all, !kA, col(34), "QYZPRINT-WORK-PTR"},
    {col(12), "SET ADDRESS OF QYZPRINT-LAST-LINE-PRINTED"},
    {col(14), "TO QYZPRINT-WORK-PTR"},
};
// DKWTXMR: the FIB and the XCB addressed again through the program's FIB pointer; the caller
// closes the IF.
constexpr Row kFibAddressing[] = {
    {col(12), "IF QYZFILE-QYZPRINT-FIB-PTR NOT = NULL"},
    {col(14), "SET ADDRESS OF QYZFILEI-QYZPRINT-CONTROL"},
    {col(16), "TO QYZFILE-QYZPRINT-FIB-PTR"},
    {col(14), "SET ADDRESS OF QYZFILEX-QYZPRINT-CONTROL"},
    {col(16), "TO QYZFILEI-QYZPRINT-XCB-PTR"},
};

// Starts inside the IF of kFibAddressing, and the second END-IF closes that one. When the request
// names another destination while the file is open, the old file is closed hard before
// QYZOPEN-XCB-SEQ. The order matters, because that section points the XCB at the new destination
// and the old control data would no longer be addressed.
constexpr Row kPrintOpen[] = {
    {Targets::all, kD, col(14), "IF QYZMSR-QYZDESTP-NAME NOT ="},
    {Targets::all, kD, col(18), "QYZFILEX-QYZPRINT-QYZDEST"},
    {Targets::all, kD, col(14), "AND QYZFILE-QYZPRINT-OPEN"},
    {Targets::all, kD, col(16), "PERFORM QYZCLOSE-SEQ-QYZPRINT-HARD"},
    {Targets::all, kD, col(14), "END-IF"},
    {Targets::all, kD, col(12), "END-IF"},
    {Targets::all, kD, col(12), "PERFORM QYZOPEN-XCB-SEQ"},
};
// Opens the loop over the map's lines but does not close it; END-PERFORM comes from
// kOutlineHandling or kPrintEnd. The open is repeated when the saved open id differs from the
// XCB's: if this program holds 4 and another program's hard close raised it to 5, the file is
// opened or joined again. A BSEQ line of length 83 gives 80 data bytes, with carriage control in
// the WRITE; the ASA form gives 81 to include that character. The pointer is stepped at the end,
// while the buffer stays on the current line until the next pass.
constexpr Row kPrintLoop[] = {
    {col(12), "SET ADDRESS OF QYZLINE-BUFFER TO QYZLINE-PTR"},
    {col(12), "SET QYZRTS-NO-ERROR-ROUTINE TO TRUE"},
    {col(12), "IF {P}-QYZPRINT-CLOSED"},
    {Targets::all, !kR, col(15), "OR QYZFILEX-QYZPRINT-OPEN-ID NOT ="},
    {Targets::all, !kR, col(18), "QYZFILE-QYZPRINT-OPEN-ID"},
    {col(14), "PERFORM QYZOPENO-SEQ-QYZPRINT"},
    {col(12), "END-IF"},
    {col(12), "IF QYZMSR-SET-PAGE"},
    {col(14), "SET QYZPRINT-TOP-OF-PAGE TO TRUE"},
    {col(12), "END-IF"},
    {col(12), "IF QYZMPC-FLOATING"},
    {col(14), "PERFORM QYZPOSITION-SEQ-FLOAT-MAP"},
    {col(12), "ELSE"},
    {col(14), "PERFORM QYZPOSITION-SEQ-FIXED-MAP"},
    {col(12), "END-IF"},
    {Targets::all, !kD, col(12), "MOVE \"WRITE\" TO {P}-QYZPRINT-REQUEST"},
    {col(12), "PERFORM WITH TEST BEFORE"},
    {col(14), "VARYING QYZPRINT-INDEX FROM 1 BY 1"},
    {col(16), "UNTIL QYZPRINT-INDEX > QYZLINE-COUNT"},
    {Targets::all, !kD, col(19), "OR QYZRTS-TERMINATE"},
    {Targets::all, !kR, col(14), "SET ADDRESS OF QYZLINE-BUFFER TO QYZLINE-PTR"},
    {Targets::all, kB, col(14), "COMPUTE QYZFILEX-QYZPRINT-LL"},
    {Targets::all, kB, col(20), "= QYZLINE-BUFFER-LL"},
    {Targets::all, kB, col(20), "- 3"},
    {Targets::all, kB, col(14), "IF QYZFILEX-QYZPRINT-LL = 0"},
    {Targets::all, kB, col(17), "MOVE 1 TO QYZFILEX-QYZPRINT-LL"},
    {Targets::all, kB, col(17), "MOVE QYZPRINT-SKIP-LINE-DATA TO QYZBUF-QYZPRINT"},
    {Targets::all, kB, col(14), "ELSE"},
    {Targets::all, kB, col(17), "MOVE QYZLINE-BUFFER-DATA TO QYZBUF-QYZPRINT"},
    {Targets::all, kB, col(14), "END-IF"},
    {Targets::all, kB, col(14), "EVALUATE TRUE"},
    {Targets::all, kB, col(16), "WHEN QYZLINE-BUFFER-ASA = \" \""},
    {Targets::all, kB, col(17), "WRITE QYZBUF-QYZPRINT AFTER ADVANCING 1 LINE"},
    {Targets::all, kB, col(16), "WHEN QYZLINE-BUFFER-ASA = \"0\""},
    {Targets::all, kB, col(17), "WRITE QYZBUF-QYZPRINT AFTER ADVANCING 2 LINES"},
    {Targets::all, kB, col(16), "WHEN QYZLINE-BUFFER-ASA = \"-\""},
    {Targets::all, kB, col(17), "WRITE QYZBUF-QYZPRINT AFTER ADVANCING 3 LINES"},
    {Targets::all, kB, col(16), "WHEN QYZLINE-BUFFER-ASA = \"+\""},
    {Targets::all, kB, col(17), "WRITE QYZBUF-QYZPRINT AFTER ADVANCING 0 LINES"},
    {Targets::all, kB, col(16), "WHEN QYZLINE-BUFFER-ASA = \"1\""},
    {Targets::all, kB, col(17), "WRITE QYZBUF-QYZPRINT AFTER ADVANCING PAGE"},
    {Targets::all, kB, col(14), "END-EVALUATE"},
    {Targets::all, kLineWithAsa, col(14), "COMPUTE QYZFILEX-QYZPRINT-LL"},
    {Targets::all, kLineWithAsa, col(20), "= QYZLINE-BUFFER-LL"},
    {Targets::all, kLineWithAsa, col(20), "- 2"},
    {Targets::all, kLineWithAsa, col(14), "WRITE QYZBUF-QYZPRINT"},
    {Targets::all, kLineWithAsa, col(16), "FROM QYZLINE-BUFFER-WITH-ASA"},
    {Targets::all, kR, col(14), "COMPUTE QYZFILE-QYZPRINT-LL"},
    {Targets::all, kR, col(20), "= QYZLINE-BUFFER-LL"},
    {Targets::all, kR, col(20), "- 3"},
    {Targets::all, kR, col(14), "WRITE QYZBUF-QYZPRINT"},
    {Targets::all, kR, col(16), "FROM QYZLINE-BUFFER-WITH-ASA"},
    {Targets::all, kR, col(14), "MOVE SPACES TO QYZBUF-QYZPRINT-LINE"},
    {Targets::all, !kR, col(14), "COMPUTE QYZLINE-PTR-NUM"},
    {Targets::all, !kR, col(20), "= QYZLINE-PTR-NUM"},
    {Targets::all, !kR, col(20), "+ QYZLINE-BUFFER-INCR"},
};
// DKWTXMR: a map's last line with outline data is held back; the next map's first line, when it
// has outline data too and a blank carriage control, is ORed into it and the two print as one.
constexpr Row kOutlineHandling[] = {
    {col(14), "IF QYZPRINT-INDEX = 1"},
    {col(16), "AND QYZHELD-OUTLINE-YES"},
    {col(18), "SET QYZHELD-OUTLINE-NO TO TRUE"},
    {col(18), "IF QYZLINE-OUTLINE-YES AND QYZLINE-BUFFER-ASA = SPACE"},
    {col(22), "MOVE QYZLINE-OUTLINE-LL TO QYZPRINT-OR-LENGTH"},
    {col(22), "IF QYZLINE-OUTLINE-LL > QYZHELD-OUTLINE-LL"},
    {col(26), "MOVE QYZLINE-BUFFER-LL TO QYZHELD-BUFFER-LL"},
    {col(26), "MOVE LOW-VALUES TO"},
    {col(28), "QYZHELD-OUTLINE-DATA(QYZHELD-OUTLINE-LL + 1:"},
    {col(28), "QYZLINE-OUTLINE-LL - QYZHELD-OUTLINE-LL)"},
    {col(26), "MOVE QYZLINE-OUTLINE-LL TO QYZHELD-OUTLINE-LL"},
    {col(22), "END-IF"},
    {Targets::all, kMf, col(22), "CALL \"CBL_OR\" USING QYZLINE-OUTLINE-DATA"},
    {Targets::all, kMf, col(42), "QYZHELD-OUTLINE-DATA"},
    {Targets::all, kMf, col(42), "QYZPRINT-OR-LENGTH"},
    {Targets::all, !kMf, col(22), "CALL \"UXRCBLOR\" USING QYZLINE-OUTLINE-DATA"},
    {Targets::all, !kMf, col(44), "QYZHELD-OUTLINE-DATA"},
    {Targets::all, !kMf, col(44), "QYZPRINT-OR-LENGTH"},
    {col(22), "COMPUTE QYZFILEX-QYZPRINT-LL"},
    {col(24), "= QYZHELD-BUFFER-LL - 3"},
    {col(22), "MOVE QYZHELD-BUFFER-MASK(1:QYZHELD-BUFFER-LL + 2)"},
    {col(24), "TO QYZWRIT-BUFFER-MASK(1:QYZHELD-BUFFER-LL + 2)"},
    {col(22), "PERFORM QYZPRINT-SEQ-WRITE"},
    {col(18), "ELSE"},
    {col(22), "COMPUTE QYZFILEX-QYZPRINT-LL"},
    {col(24), "= QYZHELD-BUFFER-LL - 3"},
    {col(22), "MOVE QYZHELD-BUFFER-MASK(1:QYZHELD-BUFFER-LL + 2)"},
    {col(24), "TO QYZWRIT-BUFFER-MASK(1:QYZHELD-BUFFER-LL + 2)"},
    {col(22), "PERFORM QYZPRINT-SEQ-WRITE"},
    {col(22), "PERFORM QYZADJ-NEXT-CC-FOR-FORM-FEED"},
    {col(22), "COMPUTE QYZFILEX-QYZPRINT-LL"},
    {col(24), "= QYZLINE-BUFFER-LL - 3"},
    {col(22), "MOVE QYZLINE-BUFFER-MASK(1:QYZLINE-BUFFER-LL + 2)"},
    {col(24), "TO QYZWRIT-BUFFER-MASK(1:QYZLINE-BUFFER-LL + 2)"},
    {col(22), "PERFORM QYZPRINT-SEQ-WRITE"},
    {col(18), "END-IF"},
    {col(14), "ELSE"},
    {col(18), "IF QYZPRINT-INDEX = QYZLINE-COUNT"},
    {col(20), "AND QYZLINE-OUTLINE-YES"},
    {col(22), "MOVE QYZLINE-BUFFER-MASK(1:QYZLINE-BUFFER-LL + 2)"},
    {col(24), "TO QYZHELD-BUFFER-MASK(1:QYZLINE-BUFFER-LL + 2)"},
    {col(22), "SET QYZHELD-OUTLINE-YES TO TRUE"},
    {col(18), "ELSE"},
    {col(22), "COMPUTE QYZFILEX-QYZPRINT-LL"},
    {col(24), "= QYZLINE-BUFFER-LL - 3"},
    {col(22), "MOVE QYZLINE-BUFFER-MASK(1:QYZLINE-BUFFER-LL + 2)"},
    {col(24), "TO QYZWRIT-BUFFER-MASK(1:QYZLINE-BUFFER-LL + 2)"},
    {col(22), "PERFORM QYZPRINT-SEQ-WRITE"},
    {col(18), "END-IF"},
    {col(14), "END-IF"},
    {col(12), "END-PERFORM"},
};
// Off DKWTXMR each line is counted here, after its status check; DKWTXMR counts in
// QYZPRINT-SEQ-WRITE and takes just the last row. RXMDS moves on by addressing the storage behind
// the current buffer, and the test against QYZLINE-COUNT stops it from stepping past the last
// line.
constexpr Row kPrintEnd[] = {
    {Targets::all, kR, col(14), "PERFORM QYZINCREMENT-LINE-COUNT"},
    {Targets::all, kR, col(14), "IF QYZPRINT-INDEX < QYZLINE-COUNT"},
    {Targets::all, kR, col(17), "SET ADDRESS OF QYZLINE-BUFFER TO"},
    {Targets::all, kR, col(19), "ADDRESS OF QYZLINE-BUFFER (QYZLINE-BUFFER-INCR + 1:1)"},
    {Targets::all, kR, col(14), "END-IF"},
    {Targets::all, kR, col(12), "END-PERFORM"},
    {Targets::all, !kD && !kR, col(14), "PERFORM QYZINCREMENT-LINE-COUNT"},
    {Targets::all, !kD && !kR, col(12), "END-PERFORM"},
    {col(12), "PERFORM QYZADJUST-CURRENT-ROW-COUNT."},
};

// Off DKWTXMR a page eject costs no extra record when the waiting line has a blank carriage
// control and no skip is pending: that line's character is changed to "1". Otherwise a separate
// eject line is written in the ELSE branch. That branch is left open for the status check and for
// kFormFeedEnd.
constexpr Row kFormFeed[] = {
    {col(12), "SET QYZPRINT-TOP-OF-PAGE TO TRUE"},
    {Targets::all, kD, col(12), "MOVE \"1\" TO QYZWRIT-BUFFER-ASA"},
    {Targets::all, kD, col(12), "MOVE SPACES TO QYZWRIT-BUFFER-DATA"},
    {Targets::all, kD, col(12), "PERFORM QYZPRINT-SEQ-WRITE"},
    {Targets::all, !kD, col(12), "IF QYZLINE-BUFFER-ASA = SPACE AND"},
    {Targets::all, !kD, col(15), "QYZPRINT-SKIP-COUNT = 0"},
    {Targets::all, !kD, col(14), "MOVE \"1\" TO QYZLINE-BUFFER-ASA"},
    {Targets::all, !kD, col(14), "ADD +1 TO QYZPRINT-LAST-LINE-PRINTED"},
    {Targets::all, !kD, col(12), "ELSE"},
    {Targets::all, !kD, col(14), "MOVE +1  TO {P}-QYZPRINT-LL"},
    {Targets::all, !kD, col(14), "MOVE \"1\" TO QYZPRINT-SKIP-LINE-ASA"},
    {Targets::all, !kD, col(14), "MOVE \"WRITE\" TO {P}-QYZPRINT-REQUEST"},
    {Targets::all, !kD, col(14), "WRITE QYZBUF-QYZPRINT"},
    {Targets::all, kSkipLinesData, col(16), "FROM QYZPRINT-SKIP-LINE-DATA"},
    {Targets::all, kSkipLinesData, col(16), "AFTER ADVANCING PAGE"},
    {Targets::all, kSkipLinesAsa, col(16), "FROM QYZPRINT-SKIP-LINE-ASA"},
};
// A separately written eject line uses up one pending skip line, so a skip count of 3 becomes 2.
// With none pending, the next line's carriage control is adjusted instead. The last-line counter
// goes up by one here because QYZPRINT-SEQ-WRITE does not count a line with "1". Off DKWTXMR the
// final END-IF closes the IF begun in kFormFeed.
constexpr Row kFormFeedEnd[] = {
    {col(14), "IF QYZPRINT-SKIP-COUNT > 0"},
    {col(16), "SUBTRACT +1 FROM QYZPRINT-SKIP-COUNT"},
    {col(14), "ELSE"},
    {col(16), "PERFORM QYZADJ-NEXT-CC-FOR-FORM-FEED"},
    {col(14), "END-IF"},
    {Targets::all, kD, col(14), "ADD +1 TO QYZPRINT-LAST-LINE-PRINTED."},
    {Targets::all, !kD, col(14), "ADD +1 TO QYZPRINT-LAST-LINE-PRINTED"},
    {Targets::all, !kD, col(12), "END-IF."},
};

// Blank lines are gathered into one carriage-control character, which goes from blank to "0" to
// "-" and is then written as three lines. For a skip count of 5, passes 1 to 3 write three lines,
// pass 4 leaves "0", and the loop ends at index 5; the final write adds two, which makes five. A
// count of 1 skips the loop and writes one line; a count of 0 ends with index 1, fails the
// equality test and writes nothing. DKWTXMR finishes the whole job in this table.
constexpr Row kSkipLines[] = {
    {col(12), "IF QYZMSR-SET-PAGE"},
    {col(14), "SET QYZMSR-NO-SET-PAGE TO TRUE"},
    {col(14), "PERFORM QYZPRINT-SEQ-FORM-FEED"},
    {col(12), "END-IF"},
    {Targets::all, kD, col(12), "MOVE +1 TO QYZFILEX-QYZPRINT-LL"},
    {Targets::all, kD, col(12), "MOVE SPACE TO QYZWRIT-BUFFER-ASA"},
    {Targets::all, kD, col(12), "MOVE SPACE TO QYZWRIT-BUFFER-DATA-1"},
    {Targets::all, !kD, col(12), "MOVE SPACE TO QYZPRINT-SKIP-LINE-ASA"},
    {col(12), "PERFORM WITH TEST BEFORE"},
    {col(20), "VARYING QYZPRINT-SKIP-INDEX FROM 1 BY 1"},
    {col(20), "UNTIL QYZPRINT-SKIP-INDEX"},
    {col(23), ">= QYZPRINT-SKIP-COUNT"},
    {Targets::all, kD, col(14), "EVALUATE TRUE"},
    {Targets::all, kD, col(16), "WHEN QYZWRIT-BUFFER-ASA = \" \""},
    {Targets::all, kD, col(18), "MOVE \"0\" TO QYZWRIT-BUFFER-ASA"},
    {Targets::all, kD, col(16), "WHEN QYZWRIT-BUFFER-ASA = \"0\""},
    {Targets::all, kD, col(18), "MOVE \"-\" TO QYZWRIT-BUFFER-ASA"},
    {Targets::all, kD, col(16), "WHEN QYZWRIT-BUFFER-ASA = \"-\""},
    {Targets::all, kD, col(18), "PERFORM QYZPRINT-SEQ-WRITE"},
    {Targets::all, kD, col(18), "MOVE SPACE TO QYZWRIT-BUFFER-ASA"},
    {Targets::all, kD, col(14), "END-EVALUATE"},
    {Targets::all, kD, col(12), "END-PERFORM"},
    {Targets::all, kD, col(12), "IF QYZPRINT-SKIP-INDEX = QYZPRINT-SKIP-COUNT"},
    {Targets::all, kD, col(14), "MOVE QYZWRIT-BUFFER-ASA TO QYZPRINT-SKIP-LINE-ASA"},
    {Targets::all, kD, col(14), "PERFORM QYZADJ-CC-FOR-SKIPPED-LINES"},
    {Targets::all, kD, col(14), "IF QYZPRINT-SKIP-INDEX = QYZPRINT-SKIP-COUNT"},
    {Targets::all, kD, col(16), "PERFORM QYZPRINT-SEQ-WRITE"},
    {Targets::all, kD, col(14), "END-IF"},
    {Targets::all, kD, col(12), "END-IF"},
    {Targets::all, !kD, col(23), "OR QYZRTS-TERMINATE"},
    {Targets::all, !kD, col(14), "EVALUATE TRUE"},
    {Targets::all, !kD, col(16), "WHEN QYZPRINT-SKIP-LINE-ASA = \" \""},
    {Targets::all, !kD, col(18), "MOVE \"0\" TO QYZPRINT-SKIP-LINE-ASA"},
    {Targets::all, !kD, col(16), "WHEN QYZPRINT-SKIP-LINE-ASA = \"0\""},
    {Targets::all, !kD, col(18), "MOVE \"-\" TO QYZPRINT-SKIP-LINE-ASA"},
    {Targets::all, !kD, col(16), "WHEN QYZPRINT-SKIP-LINE-ASA = \"-\""},
    {Targets::all, !kD, col(18), "MOVE +1 TO {P}-QYZPRINT-LL"},
    {Targets::all, !kD, col(18), "MOVE \"WRITE\" TO {P}-QYZPRINT-REQUEST"},
    {Targets::all, kSkipLinesData, col(18), "WRITE QYZBUF-QYZPRINT"},
    {Targets::all, kSkipLinesData, col(21), "FROM QYZPRINT-SKIP-LINE-DATA"},
    {Targets::all, kSkipLinesData, col(21), "AFTER ADVANCING 3 LINES"},
    {Targets::all, kSkipLinesAsa, col(18), "WRITE QYZBUF-QYZPRINT FROM QYZPRINT-SKIP-LINE-ASA"},
};
// Each row is for the targets other than DKWTXMR, and the table begins inside the WHEN of the
// three-line write. The index is compared again after QYZADJ-CC-FOR-SKIPPED-LINES, so the last
// write depends on the values that section leaves. A BSEQ file needs the EVALUATE because its
// spacing is fixed in the WRITE statement; the ASA form needs one WRITE, as the character travels
// in the record.
constexpr Row kSkipLinesLoopEnd[] = {
    {Targets::all, !kD, col(18), "MOVE SPACE TO QYZPRINT-SKIP-LINE-ASA"},
    {Targets::all, !kD, col(14), "END-EVALUATE"},
    {Targets::all, !kD, col(12), "END-PERFORM"},
    {Targets::all, !kD, col(12), "IF QYZRTS-TERMINATE AND QYZMSP-NOT-IN-TERMINATE"},
    {Targets::all, !kD, col(14), "GO TO QYZTERMINATE"},
    {Targets::all, !kD, col(12), "END-IF"},
    {Targets::all, !kD, col(12), "IF QYZPRINT-SKIP-INDEX = QYZPRINT-SKIP-COUNT"},
    {Targets::all, !kD, col(14), "PERFORM QYZADJ-CC-FOR-SKIPPED-LINES"},
    {Targets::all, !kD, col(14), "IF QYZPRINT-SKIP-INDEX = QYZPRINT-SKIP-COUNT"},
    {Targets::all, !kD, col(16), "MOVE +1 TO {P}-QYZPRINT-LL"},
    {Targets::all, !kD, col(16), "MOVE \"WRITE\" TO {P}-QYZPRINT-REQUEST"},
    {Targets::all, kSkipLinesData, col(16), "EVALUATE TRUE"},
    {Targets::all, kSkipLinesData, col(18), "WHEN QYZPRINT-SKIP-LINE-ASA = \" \""},
    {Targets::all, kSkipLinesData, col(20), "WRITE QYZBUF-QYZPRINT"},
    {Targets::all, kSkipLinesData, col(21), "FROM QYZPRINT-SKIP-LINE-DATA"},
    {Targets::all, kSkipLinesData, col(21), "AFTER ADVANCING 1 LINE"},
    {Targets::all, kSkipLinesData, col(18), "WHEN QYZPRINT-SKIP-LINE-ASA = \"0\""},
    {Targets::all, kSkipLinesData, col(20), "WRITE QYZBUF-QYZPRINT"},
    {Targets::all, kSkipLinesData, col(23), "FROM QYZPRINT-SKIP-LINE-DATA"},
    {Targets::all, kSkipLinesData, col(23), "AFTER ADVANCING 2 LINES"},
    {Targets::all, kSkipLinesData, col(18), "WHEN QYZPRINT-SKIP-LINE-ASA = \"-\""},
    {Targets::all, kSkipLinesData, col(20), "WRITE QYZBUF-QYZPRINT"},
    {Targets::all, kSkipLinesData, col(23), "FROM QYZPRINT-SKIP-LINE-DATA"},
    {Targets::all, kSkipLinesData, col(23), "AFTER ADVANCING 3 LINES"},
    {Targets::all, kSkipLinesData, col(16), "END-EVALUATE"},
    {Targets::all, kSkipLinesAsa, col(16), "WRITE QYZBUF-QYZPRINT FROM QYZPRINT-SKIP-LINE-ASA"},
};
// Off DKWTXMR the whole skip count is added to the last-line counter at once, while DKWTXMR has
// counted with each physical write. The skip count is cleared at the end, otherwise the next call
// would skip the same lines again.
constexpr Row kSkipLinesEnd[] = {
    {Targets::all, !kD, col(14), "END-IF"},
    {Targets::all, !kD, col(14), "ADD QYZPRINT-SKIP-COUNT TO QYZPRINT-LAST-LINE-PRINTED"},
    {Targets::all, !kD, col(12), "END-IF"},
    {Targets::all, !kD, col(12), "IF QYZRTS-TERMINATE AND QYZMSP-NOT-IN-TERMINATE"},
    {Targets::all, !kD, col(14), "GO TO QYZTERMINATE"},
    {Targets::all, !kD, col(12), "END-IF"},
    {col(12), "MOVE 0 TO QYZPRINT-SKIP-COUNT"},
    {col(12), "PERFORM QYZADJUST-CURRENT-ROW-COUNT."},
};

// DKWTXMR: one physical write of QYZWRIT-BUFFER, its carriage control as AFTER ADVANCING.
constexpr Row kSeqWrite[] = {
    {col(12), "MOVE \"WRITE\" TO QYZFILEX-QYZPRINT-REQUEST"},
    {col(12), "IF QYZFILEX-QYZPRINT-LL <= 0"},
    {col(14), "MOVE 1 TO QYZFILEX-QYZPRINT-LL"},
    {col(14), "MOVE SPACES TO QYZWRIT-BUFFER-DATA(1:QYZFILEX-QYZPRINT-LL)"},
    {col(12), "END-IF"},
    {col(12), "IF QYZWRIT-BUFFER-ASA = \"1\""},
    {col(16), "WRITE QYZBUF-QYZPRINT"},
    {col(18), "FROM QYZWRIT-BUFFER-DATA(1:QYZFILEX-QYZPRINT-LL)"},
    {col(18), "AFTER ADVANCING PAGE"},
    {col(12), "ELSE"},
    {col(16), "EVALUATE TRUE"},
    {col(18), "WHEN QYZWRIT-BUFFER-ASA = \"+\""},
    {col(20), "MOVE 0 TO QYZPRINT-ADVANCE-COUNT"},
    {col(18), "WHEN QYZWRIT-BUFFER-ASA = SPACES"},
    {col(20), "MOVE 1 TO QYZPRINT-ADVANCE-COUNT"},
    {col(18), "WHEN QYZWRIT-BUFFER-ASA = \"0\""},
    {col(20), "MOVE 2 TO QYZPRINT-ADVANCE-COUNT"},
    {col(18), "WHEN QYZWRIT-BUFFER-ASA = \"-\""},
    {col(20), "MOVE 3 TO QYZPRINT-ADVANCE-COUNT"},
    {col(18), "WHEN OTHER"},
    {col(20), "MOVE 1 TO QYZPRINT-ADVANCE-COUNT"},
    {col(16), "END-EVALUATE"},
    {col(16), "WRITE QYZBUF-QYZPRINT"},
    {col(18), "FROM QYZWRIT-BUFFER-DATA(1:QYZFILEX-QYZPRINT-LL)"},
    {col(18), "AFTER ADVANCING QYZPRINT-ADVANCE-COUNT LINES"},
    {col(12), "END-IF"},
};
// The written buffer may be a held line, a merged line or a skip line, so its carriage control can
// differ from that of the current line. It is put into QYZLINE-BUFFER-ASA for the count, and the
// saved character is put back afterwards so that the caller still finds its line unchanged.
constexpr Row kSeqWriteCount[] = {
    {col(12), "IF QYZWRIT-BUFFER-ASA NOT = \"1\""},
    {col(16), "MOVE QYZLINE-BUFFER-ASA TO QYZSAVE-BUFFER-ASA"},
    {col(16), "MOVE QYZWRIT-BUFFER-ASA TO QYZLINE-BUFFER-ASA"},
    {col(16), "PERFORM QYZINCREMENT-LINE-COUNT"},
    {col(16), "MOVE QYZSAVE-BUFFER-ASA TO QYZLINE-BUFFER-ASA"},
    {col(12), "END-IF."},
};

// The XCB is reset before the closed test, so a block that held another file's state is judged by
// this program's common part. If the file is already open through another program, the IF is
// skipped and no second OPEN is issued. The IF stays open for the status check and ends in
// kOpenEnd.
constexpr Row kOpen[] = {
    {Targets::all, kG && kR, col(14), "MOVE ZERO TO QYZFILE-LAST-LINE-PRINTED"},
    {Targets::all, kTakesOverCommon, col(12), "IF QYZFILEX-QYZPRINT-NAME NOT ="},
    {Targets::all, kTakesOverCommon, col(15), "QYZFILE-QYZPRINT-NAME"},
    {Targets::all, kTakesOverCommon, col(14), "MOVE QYZFILE-QYZPRINT-COMMON TO QYZFILEX-QYZPRINT-COMMON"},
    {Targets::all, kTakesOverCommon, col(14), "MOVE ZERO TO QYZFILEX-QYZPRINT-OPEN-ID"},
    {Targets::all, kTakesOverCommon, col(14), "MOVE ZERO TO QYZFILEX-LAST-LINE-PRINTED"},
    {Targets::all, kTakesOverCommon, col(12), "END-IF"},
    {col(12), "IF {P}-QYZPRINT-CLOSED"},
    {col(14), "MOVE \"OPENO\" TO {P}-QYZPRINT-REQUEST"},
    {col(14), "OPEN OUTPUT QYZFILE-QYZPRINT"},
};
// The open flag is set before the common part is copied, so the XCB receives the open state. The
// use count is cleared inside the IF and raised outside it: the program that opens the file makes
// it 1, and a second one that finds it open makes it 2. Every program then saves the XCB's open
// id, which later shows whether its open is still the current one.
constexpr Row kOpenEnd[] = {
    {col(14), "SET QYZFILE-QYZPRINT-OPEN TO TRUE"},
    {Targets::all, !kR, col(14), "MOVE QYZFILE-QYZPRINT-COMMON TO QYZFILEX-QYZPRINT-COMMON"},
    {Targets::all, !kR, col(14), "MOVE ZERO TO QYZFILEX-QYZPRINT-USE-COUNT"},
    {Targets::all, kD, col(14), "SET QYZFILEI-QYZPRINT-OPEN TO TRUE"},
    {col(14), "SET QYZPRINT-TOP-OF-PAGE TO TRUE"},
    {col(14), "IF NOT QYZMSR-SET-PAGE"},
    {col(16), "PERFORM QYZADJ-NEXT-CC-FOR-FORM-FEED"},
    {col(14), "END-IF"},
    {Targets::all, kR, col(12), "END-IF."},
    {Targets::all, !kR, col(12), "END-IF"},
    {Targets::all, !kR, col(12), "COMPUTE QYZFILEX-QYZPRINT-USE-COUNT"},
    {Targets::all, !kR, col(18), "= QYZFILEX-QYZPRINT-USE-COUNT"},
    {Targets::all, !kR, col(18), "+ 1"},
    {Targets::all, kD, col(12), "COMPUTE QYZFILE-QYZPRINT-SOFT-OPEN"},
    {Targets::all, kD, col(18), "= QYZFILE-QYZPRINT-SOFT-OPEN"},
    {Targets::all, kD, col(18), "+ 1"},
    {Targets::all, kD, col(12), "MOVE QYZFILEX-QYZPRINT-OPEN-ID TO QYZFILEI-QYZPRINT-OPEN-ID"},
    {Targets::all, !kR, col(12), "MOVE QYZFILEX-QYZPRINT-OPEN-ID TO QYZFILE-QYZPRINT-OPEN-ID."},
};

// The leading END-IF closes the IF of kFibAddressing. RXMDS shares nothing and goes straight to
// the hard close. Elsewhere a use count of 2 drops to 1 and the file stays open for the other
// program; at 1 the hard close follows. If the open ids differ, the open this program took part in
// has already ended, so the count is left alone.
constexpr Row kSoftClose[] = {
    {Targets::all, kD, col(12), "END-IF"},
    {Targets::all, kD, col(12), "PERFORM QYZOPEN-XCB-SEQ"},
    {col(12), "IF NOT QYZFILE-QYZPRINT-CLOSED"},
    {col(14), "SET QYZFILE-QYZPRINT-CLOSED TO TRUE"},
    {Targets::all, kR, col(14), "PERFORM QYZCLOSE-SEQ-QYZPRINT-HARD"},
    {Targets::all, kR, col(12), "END-IF."},
    {Targets::all, !kR, col(14), "IF QYZFILEX-QYZPRINT-OPEN-ID = QYZFILE-QYZPRINT-OPEN-ID"},
    {Targets::all, !kR, col(16), "IF QYZFILEX-QYZPRINT-USE-COUNT > +1"},
    {Targets::all, !kR, col(18), "SUBTRACT +1 FROM QYZFILEX-QYZPRINT-USE-COUNT"},
    {Targets::all, !kR, col(16), "ELSE"},
    {Targets::all, !kR, col(18), "PERFORM QYZCLOSE-SEQ-QYZPRINT-HARD"},
    {Targets::all, !kR, col(16), "END-IF"},
    {Targets::all, !kR, col(14), "END-IF"},
    {Targets::all, !kR, col(12), "END-IF."},
};

// The form feed section works on QYZLINE-BUFFER, so a line holding just the ASA character is
// addressed first. DKWTXMR then writes a held outline line, which would otherwise be lost or land
// after the eject. A skip count of 1 forces a separate eject line off DKWTXMR, and the form feed
// brings it back to 0. Raising the open id makes the ids saved by other programs stale, so they
// open again before their next print.
constexpr Row kHardClose[] = {
    {Targets::all, !kS, col(12), "SET QYZRTS-NO-ERROR-ROUTINE TO TRUE"},
    {Targets::all, !kS && kA, col(12), "SET QYZLINE-PTR TO ADDRESS OF QYZPRINT-ASAONLY-LINE"},
    {Targets::all, !kS && !kA, col(12), "CALL \"{ADR}\" USING QYZPRINT-ASAONLY-LINE"},
    {Targets::all, !kS && !kA, col(34), "QYZLINE-PTR"},
    {Targets::all, !kS, col(12), "SET ADDRESS OF QYZLINE-BUFFER TO QYZLINE-PTR"},
    {Targets::all, kD, col(12), "IF QYZHELD-OUTLINE-YES"},
    {Targets::all, kD, col(16), "SET QYZHELD-OUTLINE-NO TO TRUE"},
    {Targets::all, kD, col(16), "COMPUTE QYZFILEX-QYZPRINT-LL = QYZHELD-BUFFER-LL - 3"},
    {Targets::all, kD, col(16), "MOVE QYZHELD-BUFFER-MASK(1:QYZHELD-BUFFER-LL + 2)"},
    {Targets::all, kD, col(18), "TO QYZWRIT-BUFFER-MASK(1:QYZHELD-BUFFER-LL + 2)"},
    {Targets::all, kD, col(16), "PERFORM QYZPRINT-SEQ-WRITE"},
    {Targets::all, kD, col(12), "END-IF"},
    {Targets::all, !kS, col(12), "MOVE +1 TO QYZPRINT-SKIP-COUNT"},
    {Targets::all, !kS, col(12), "PERFORM QYZPRINT-SEQ-FORM-FEED"},
    {col(12), "SET QYZFILE-QYZPRINT-CLOSED TO TRUE"},
    {Targets::all, !kR, col(12), "SET QYZFILEX-QYZPRINT-CLOSED TO TRUE"},
    {Targets::all, kD, col(12), "SET QYZFILEI-QYZPRINT-CLOSED TO TRUE"},
    {Targets::all, !kR, col(12), "ADD 1 TO QYZFILEX-QYZPRINT-OPEN-ID"},
    {Targets::all, !kR, col(12), "MOVE 0 TO QYZFILEX-QYZPRINT-USE-COUNT"},
    {col(12), "MOVE \"CLOSE\" TO {P}-QYZPRINT-REQUEST"},
    {col(12), "CLOSE QYZFILE-QYZPRINT"},
};

// DKWTXMR: the shared control block of the request's destination, from the run-time, and the
// FIB and XCB addressed through it.
constexpr Row kOpenXcb[] = {
    {col(12), "IF QYZFILE-QYZPRINT-FIB-PTR = NULL"},
    {col(14), "OR QYZMSR-QYZDESTP-NAME NOT ="},
    {col(16), "QYZFILEX-QYZPRINT-QYZDEST"},
    {col(14), "MOVE QYZMSR-QYZDESTP-NAME TO QYZFILE-QYZPRINT-QYZDEST"},
    {col(14), "MOVE QYZRTS-HANDLE-XCB TO QYZRTS-SVCS-NUM"},
    {col(14), "SET QYZRTS-NO-ERROR-ROUTINE TO TRUE"},
    {col(14), "CALL \"{SVC}\" USING QYZRTS-CONTROL-BLOCK"},
    {col(36), "QYZRTS-REQUEST-BLOCK"},
    {col(36), "QYZFILE-QYZPRINT-CONTROL"},
    {col(14), "IF (QYZRTS-TERMINATE AND QYZMSP-NOT-IN-TERMINATE)"},
    {col(17), "OR QYZRTS-CATASTROPHIC"},
    {col(16), "GO TO QYZTERMINATE"},
    {col(14), "ELSE"},
    {col(16), "SET ADDRESS OF QYZFILEI-QYZPRINT-CONTROL"},
    {col(18), "TO QYZFILE-QYZPRINT-FIB-PTR"},
    {col(16), "SET ADDRESS OF QYZFILEX-QYZPRINT-CONTROL"},
    {col(18), "TO QYZFILEI-QYZPRINT-XCB-PTR"},
    {col(14), "END-IF"},
    {col(12), "END-IF."},
};

// The names must match the sections that are generated and performed in this group: kPrintLoop
// performs the two positioning sections, and the skip-lines section is generated below under the
// third name.
constexpr print_services::Positioning kPositioning = {175, "QYZPOSITION-SEQ-FIXED-MAP", 176,
                                                      "QYZPOSITION-SEQ-FLOAT-MAP", "QYZPRINT-SEQ-SKIP-LINES"};
}  // namespace

namespace print_services {

// Generates the sections in a fixed order. Within a section the order of the tables and status
// checks is part of the COBOL syntax, since one table may open a statement that the next closes.
void genSequentialGroup() {
    const Places run = places();
    // The same test as the kD rows, used where a whole table or a status check is added or left
    // out.
    const bool dkwtxmr = kD.holds(run.conditions);

    sectionStart(__LINE__, 174, "QYZPRINT-BATCH-SEQ");
    // Leaves its IF open. The kD rows of kPrintOpen supply the END-IF, so the two calls must stay
    // under the same condition and next to each other.
    if (dkwtxmr) rows(kFibAddressing, run);
    rows(kPrintOpen, run);
    // Comes after kPrintOpen because QYZOPEN-XCB-SEQ may have changed the addressed control block,
    // and the counter has to be the one of the current destination.
    rows(kLastLineAddressing, run);
    rows(kPrintLoop, run);
    // On DKWTXMR the lines go out through QYZPRINT-SEQ-WRITE, which checks the status itself. The
    // other targets write inside the loop, so the check is placed there, before the line is
    // counted.
    if (dkwtxmr)
        rows(kOutlineHandling, run);
    else
        fileStatusCheck(14, Terminate::plain, run);
    rows(kPrintEnd, run);
    sectionEnd(__LINE__, "QYZPRINT-BATCH-SEQ", 14);

    genFixedPositioning(kPositioning);
    genFloatPositioning(kPositioning);

    sectionStart(__LINE__, 196, "QYZPRINT-SEQ-FORM-FEED", "SEQUENTIAL");
    rows(kFormFeed, run);
    // Belongs to the WRITE at the end of kFormFeed and lands in its ELSE branch. DKWTXMR has no
    // WRITE in this section.
    if (!dkwtxmr) fileStatusCheck(14, Terminate::outsideTermination, run);
    rows(kFormFeedEnd, run);
    sectionEnd(__LINE__, "QYZPRINT-SEQ-FORM-FEED");

    sectionStart(__LINE__, 178, "QYZPRINT-SEQ-SKIP-LINES");
    rows(kSkipLines, run);
    // Checks the three-line write inside the loop. A terminate request ends the loop through its
    // UNTIL condition, and the GO TO follows after END-PERFORM.
    if (!dkwtxmr) fileStatusCheck(18, Terminate::none, run);
    rows(kSkipLinesLoopEnd, run);
    // Checks the write of the remaining one to three lines. Its terminate test is in
    // kSkipLinesEnd, after the line counter has been updated.
    if (!dkwtxmr) fileStatusCheck(16, Terminate::none, run);
    rows(kSkipLinesEnd, run);
    sectionEnd(__LINE__, "QYZPRINT-SEQ-SKIP-LINES", 12, false);

    // The other targets never perform this section, as they write directly from the print, form
    // feed and skip-lines sections.
    if (dkwtxmr) {
        sectionStart(__LINE__, 179, "QYZPRINT-SEQ-WRITE");
        rows(kSeqWrite, run);
        // Stands between the WRITE and the counting, so a line whose failure leads to QYZTERMINATE
        // is not counted.
        fileStatusCheck(12, Terminate::orCatastrophic, run);
        rows(kSeqWriteCount, run);
        sectionEnd(__LINE__, "QYZPRINT-SEQ-WRITE", 12, false);
    }

    sectionStart(__LINE__, 180, "QYZOPENO-SEQ-QYZPRINT");
    rows(kOpen, run);
    // Checked inside the closed test, so it follows an actual OPEN. When the service asks to
    // terminate, control leaves before kOpenEnd marks the file as open.
    fileStatusCheck(14, Terminate::plain, run);
    rows(kOpenEnd, run);
    sectionEnd(__LINE__, "QYZOPENO-SEQ-QYZPRINT");

    sectionStart(__LINE__, 181, "QYZCLOSE-SEQ-QYZPRINT-SOFT");
    // The XCB must be addressable before the open ids and the use count are compared. The IF
    // opened here is closed by the first row of kSoftClose.
    if (dkwtxmr) rows(kFibAddressing, run);
    rows(kSoftClose, run);
    sectionEnd(__LINE__, "QYZCLOSE-SEQ-QYZPRINT-SOFT");

    sectionStart(__LINE__, 182, "QYZCLOSE-SEQ-QYZPRINT-HARD");
    // The counter is needed by the final form feed. A spool file made serial gets no such eject,
    // so the addressing is left out with it.
    if (!kS.holds(run.conditions)) rows(kLastLineAddressing, run);
    rows(kHardClose, run);
    // Comes last in the section, hence the period. The closed flags were set before the CLOSE, so
    // a failed close that leads to QYZTERMINATE does not leave the file marked as open.
    fileStatusCheck(12, Terminate::orCatastrophic, run, "END-IF.");
    sectionEnd(__LINE__, "QYZCLOSE-SEQ-QYZPRINT-HARD", 12, false);

    // Needed on DKWTXMR alone, where the control blocks are reached through the FIB pointer that
    // the run-time service supplies. The service is called when that pointer is still null or the
    // destination has changed; otherwise the present addressing is kept.
    if (dkwtxmr) {
        sectionStart(__LINE__, 378, "QYZOPEN-XCB-SEQ", "QYZPRINT");
        rows(kOpenXcb, run);
        sectionEnd(__LINE__, "QYZOPEN-XCB-SEQ", 14);
    }
}

}  // namespace print_services
