// The LSQF group of the print services: the line images inserted into an LSQF file through the
// PCB that the request names, with the database interface's ISRT, OPEN and CLSE calls, each
// checked by the run-time's LSQF status service. Every PCB is a destination of its own, so the
// line count of each lives in the line-count table rather than in a shared counter.
#include <span>
#include <vector>

#include "mapgroup/print_services.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"
#include "services/task_set.h"

namespace {
using print_services::unit;

// The table ends inside its PERFORM loop: the ISRT and the loop's end must follow it. The
// destination's PCB is set before QYZSET-LINECNT-DEST runs and before anything is opened or
// positioned. Opening happens when the shared block is closed or holds another open id than the
// program's own. "WRITE" is moved only after that, because the opening paragraph leaves "OPENEX"
// in the same request field. The loop tests first, so a line count of 0 inserts nothing.
constexpr Row kPrint[] = {
    {col(12), "MOVE QYZMSR-DEST-PCB-NUM TO QYZLSQF-QYZPRINT-PCB-NUM"},
    {col(12), "SET QYZCURRENT-DEST TO QYZMSR-DEST-PCB"},
    {col(12), "SET ADDRESS OF QYZPCB-LSQF TO QYZMSR-DEST-PCB"},
    {col(12), "SET ADDRESS OF QYZLINE-BUFFER TO QYZLINE-PTR"},
    {col(12), "SET QYZRTS-NO-ERROR-ROUTINE TO TRUE"},
    {col(12), "PERFORM QYZSET-LINECNT-DEST"},
    {col(12), "IF QYZLSQFX-QYZPRINT-CLOSED"},
    {col(15), "OR QYZLSQFX-QYZPRINT-OPEN-ID NOT ="},
    {col(18), "QYZLSQF-QYZPRINT-OPEN-ID"},
    {col(14), "PERFORM QYZOPENO-LSQF-QYZPRINT"},
    {col(12), "END-IF"},
    {col(12), "IF QYZMSR-SET-PAGE"},
    {col(14), "SET QYZPRINT-TOP-OF-PAGE TO TRUE"},
    {col(12), "END-IF"},
    {col(12), "IF QYZMPC-FLOATING"},
    {col(14), "PERFORM QYZPOSITION-LSQF-FLOAT-MAP"},
    {col(12), "ELSE"},
    {col(14), "PERFORM QYZPOSITION-LSQF-FIXED-MAP"},
    {col(12), "END-IF"},
    {col(12), "MOVE \"WRITE\" TO QYZLSQFX-QYZPRINT-REQUEST"},
    {col(12), "PERFORM WITH TEST BEFORE"},
    {col(17), "VARYING QYZPRINT-INDEX FROM 1 BY 1"},
    {col(19), "UNTIL QYZPRINT-INDEX > QYZLINE-COUNT"},
    {col(22), "OR QYZRTS-TERMINATE"},
    {col(14), "SET ADDRESS OF QYZLINE-BUFFER TO QYZLINE-PTR"},
};

// The "1" is the ASA carriage control for a new page; the ISRT that follows these rows sends it in
// the skip line.
constexpr Row kFormFeed[] = {
    {col(14), "MOVE \"1\" TO QYZPRINT-SKIP-LINE-ASA"},
    {col(14), "MOVE \"WRITE\" TO QYZLSQFX-QYZPRINT-REQUEST"},
};
// The jump needs both conditions. The soft close performs this paragraph too, so an insert that
// fails while the program is already terminating falls through instead of branching to
// QYZTERMINATE a second time.
constexpr Row kFormFeedTerminate[] = {
    {col(14), "IF QYZRTS-TERMINATE AND QYZMSP-NOT-IN-TERMINATE"},
    {col(18), "GO TO QYZTERMINATE"},
    {col(14), "END-IF"},
};

// Builds the advance from ASA controls: blank moves one line, "0" two and "-" three. Each pass
// raises the control by one line, and only a pass that finds "-" inserts a record. With a count of
// 5, passes 1 and 2 go from blank through "0" to "-", pass 3 inserts "-" and restarts at blank,
// pass 4 makes it "0", and the insert after the loop adds the last two lines: 3 + 2 = 5. The table
// stops in the "-" branch, where that insert belongs.
constexpr Row kSkipLines[] = {
    {col(12), "IF QYZMSR-SET-PAGE"},
    {col(14), "SET QYZMSR-NO-SET-PAGE TO TRUE"},
    {col(14), "PERFORM QYZPRINT-LSQF-FORM-FEED"},
    {col(12), "END-IF"},
    {col(12), "MOVE SPACE TO QYZPRINT-SKIP-LINE-ASA"},
    {col(12), "MOVE \"WRITE\" TO QYZLSQFX-QYZPRINT-REQUEST"},
    {col(12), "PERFORM WITH TEST BEFORE"},
    {col(14), "VARYING QYZPRINT-SKIP-INDEX FROM 1 BY 1"},
    {col(16), "UNTIL QYZPRINT-SKIP-INDEX"},
    {col(19), ">= QYZPRINT-SKIP-COUNT"},
    {col(19), "OR QYZRTS-TERMINATE"},
    {col(14), "EVALUATE TRUE"},
    {col(16), "WHEN QYZPRINT-SKIP-LINE-ASA = \" \""},
    {col(18), "MOVE \"0\" TO QYZPRINT-SKIP-LINE-ASA"},
    {col(16), "WHEN QYZPRINT-SKIP-LINE-ASA = \"0\""},
    {col(18), "MOVE \"-\" TO QYZPRINT-SKIP-LINE-ASA"},
    {col(16), "WHEN QYZPRINT-SKIP-LINE-ASA = \"-\""},
};
// The control returns to blank only after the "-" record has been inserted. After the loop the
// index equals the count unless the count was below 1 or the run is terminating, so a count of 0
// inserts nothing. The comparison is repeated after QYZADJ-CC-FOR-SKIPPED-LINES, and the last
// insert depends on the second result.
constexpr Row kSkipLinesLoopEnd[] = {
    {col(18), "MOVE SPACE TO QYZPRINT-SKIP-LINE-ASA"},
    {col(18), "IF QYZRTS-TERMINATE"},
    {col(20), "GO TO QYZTERMINATE"},
    {col(18), "END-IF"},
    {col(14), "END-EVALUATE"},
    {col(12), "END-PERFORM"},
    {col(12), "IF QYZPRINT-SKIP-INDEX = QYZPRINT-SKIP-COUNT"},
    {col(14), "PERFORM QYZADJ-CC-FOR-SKIPPED-LINES"},
    {col(14), "IF QYZPRINT-SKIP-INDEX = QYZPRINT-SKIP-COUNT"},
};
// The first END-IF at column 14 closes the inner comparison, so the lines are added to
// QYZPRINT-LAST-LINE-PRINTED even when the last insert was left out. Clearing the count keeps a
// later PERFORM from advancing the same lines again.
constexpr Row kSkipLinesEnd[] = {
    {col(16), "IF QYZRTS-TERMINATE"},
    {col(18), "GO TO QYZTERMINATE"},
    {col(16), "END-IF"},
    {col(14), "END-IF"},
    {col(14), "ADD QYZPRINT-SKIP-COUNT TO QYZPRINT-LAST-LINE-PRINTED"},
    {col(12), "END-IF"},
    {col(12), "MOVE 0 TO QYZPRINT-SKIP-COUNT"},
    {col(12), "PERFORM QYZADJUST-CURRENT-ROW-COUNT."},
};

// A shared block that carries another file's name is taken over with the open id restarting;
// attributes that differ from the program's are run-time error 0128 naming the file; a closed
// file is opened for extension.
constexpr Row kOpen[] = {
    {col(12), "IF QYZLSQFX-QYZPRINT-NAME NOT ="},
    {col(15), "QYZLSQF-QYZPRINT-NAME"},
    {col(14), "MOVE QYZLSQF-QYZPRINT-COMMON TO QYZLSQFX-QYZPRINT-COMMON"},
    {col(14), "MOVE ZERO TO QYZLSQFX-QYZPRINT-OPEN-ID"},
    {col(14), "SET QYZPRINT-TOP-OF-PAGE TO TRUE"},
    {col(12), "END-IF"},
    {col(12), "IF QYZLSQFX-QYZPRINT-ATTRIBUTES NOT ="},
    {col(15), "QYZLSQF-QYZPRINT-ATTRIBUTES"},
    {col(14), "MOVE 0128 TO QYZRTS-ERROR-NUM"},
    {col(14), "CALL \"{SVC}\" USING QYZRTS-CONTROL-BLOCK"},
    {col(36), "QYZRTS-ERROR-REQUEST-BLOCK"},
    {col(36), "QYZLSQF-QYZPRINT-NAME"},
    {col(14), "IF QYZRTS-TERMINATE"},
    {col(16), "GO TO QYZTERMINATE"},
    {col(14), "END-IF"},
    {col(12), "END-IF"},
    {col(12), "IF QYZLSQFX-QYZPRINT-CLOSED"},
    {col(14), "MOVE \"OPENEX\" TO QYZLSQFX-QYZPRINT-REQUEST"},
};
// Closes the IF that kOpen leaves open around the OPEN call. The use count is zeroed after the
// block is copied and then raised for either path: a new opening ends at 1, while a file already
// in use by 2 goes to 3. Taking over the shared open id last makes the comparison in kPrint match
// on the next print.
constexpr Row kOpenEnd[] = {
    {col(14), "IF QYZRTS-TERMINATE"},
    {col(16), "GO TO QYZTERMINATE"},
    {col(14), "END-IF"},
    {col(14), "SET QYZLSQF-QYZPRINT-EXTEND TO TRUE"},
    {col(14), "MOVE QYZLSQF-QYZPRINT-COMMON"},
    {col(16), "TO QYZLSQFX-QYZPRINT-COMMON"},
    {col(14), "MOVE +0 TO QYZLSQFX-QYZPRINT-USE-COUNT"},
    {col(14), "SET QYZPRINT-TOP-OF-PAGE TO TRUE"},
    {col(12), "END-IF"},
    {col(12), "ADD +1 TO QYZLSQFX-QYZPRINT-USE-COUNT"},
    {col(12), "SET QYZLSQF-QYZPRINT-EXTEND TO TRUE"},
    {col(12), "MOVE QYZLSQFX-QYZPRINT-OPEN-ID"},
    {col(14), "TO QYZLSQF-QYZPRINT-OPEN-ID."},
};

// Unlike the other groups' the soft close ends the destination's page itself and marks its
// entry of the line-count table closed before it counts the use down.
constexpr Row kSoftClose[] = {
    {col(12), "MOVE QYZMSR-DEST-PCB-NUM TO QYZLSQF-QYZPRINT-PCB-NUM"},
    {col(12), "SET QYZCURRENT-DEST TO QYZMSR-DEST-PCB"},
    {col(12), "SET ADDRESS OF QYZPCB-LSQF TO QYZMSR-DEST-PCB"},
    {col(12), "SET QYZRTS-NO-ERROR-ROUTINE TO TRUE"},
    {col(12), "PERFORM QYZSET-LINECNT-DEST"},
    {col(12), "CALL \"{ADR}\" USING QYZPRINT-ASAONLY-LINE"},
    {col(34), "QYZLINE-PTR"},
    {col(12), "SET ADDRESS OF QYZLINE-BUFFER TO QYZLINE-PTR"},
    {col(12), "MOVE +1 TO QYZPRINT-SKIP-COUNT"},
    {col(12), "PERFORM QYZPRINT-LSQF-FORM-FEED"},
    {col(12), "SET QYZLINECNT-CLOSED(QYZLINECNT-CURRENT-INDEX) TO TRUE"},
    {col(12), "IF NOT QYZLSQF-QYZPRINT-CLOSED"},
    {col(14), "SET QYZLSQF-QYZPRINT-CLOSED TO TRUE"},
    {col(14), "IF QYZLSQFX-QYZPRINT-OPEN-ID ="},
    {col(17), "QYZLSQF-QYZPRINT-OPEN-ID"},
    {col(16), "IF QYZLSQFX-QYZPRINT-USE-COUNT > +1"},
    {col(18), "SUBTRACT +1 FROM QYZLSQFX-QYZPRINT-USE-COUNT"},
    {col(16), "ELSE"},
    {col(18), "PERFORM QYZCLOSE-LSQF-QYZPRINT-HARD"},
    {col(16), "END-IF"},
    {col(14), "END-IF"},
    {col(12), "END-IF."},
};

// The shared state is changed before the CLSE call, so it reads closed whatever status the call
// returns. Raising the open id makes the ids that other users still hold stale: their next print
// opens again, and their soft close no longer counts down a use of this opening.
constexpr Row kHardClose[] = {
    {col(12), "SET QYZLSQF-QYZPRINT-CLOSED TO TRUE"},
    {col(12), "SET QYZLSQFX-QYZPRINT-CLOSED TO TRUE"},
    {col(12), "SET QYZRTS-NO-ERROR-ROUTINE TO TRUE"},
    {col(12), "ADD 1 TO QYZLSQFX-QYZPRINT-OPEN-ID"},
    {col(12), "MOVE 0 TO QYZLSQFX-QYZPRINT-USE-COUNT"},
    {col(12), "MOVE \"CLOSE\" TO QYZLSQFX-QYZPRINT-REQUEST"},
};
// Guarded like the form feed, since the soft close can reach this paragraph during termination.
constexpr Row kHardCloseEnd[] = {
    {col(12), "IF QYZRTS-TERMINATE AND QYZMSP-NOT-IN-TERMINATE"},
    {col(14), "GO TO QYZTERMINATE"},
    {col(12), "END-IF."},
};

// A call of the database interface with the PCB and, when given, its record or option, then
// the run-time's check of its status, which is handed both blocks and the call's arguments.
void lsqfCall(unsigned long site, unsigned c, const char* function, const char* operand = nullptr) {
    // The PCB comes first among the arguments after the function; CLSE passes no operand and so
    // has the PCB alone.
    std::vector<AString> arguments = {"QYZPCB-LSQF"};
    if (operand != nullptr) arguments.push_back(operand);
    // The CALL has two blanks after USING.
    codeLine(unit(), site, col(c), AString("CALL \"CBLTHDB\" USING  ") + function);
    // The text from CALL through the two blanks is 22 characters long, so the arguments line up
    // under the function name: for c = 14 they stand in column 36. No period is written, as the
    // calls stand inside open IF, EVALUATE or PERFORM statements; the rows after them end the
    // sentence.
    for (const AString& argument : arguments) codeLine(unit(), site, col(c + 22), argument);
    // The order is positional: both control blocks, the function, then the call's own arguments as
    // they were passed. An ISRT gives five operands, a CLSE four.
    std::vector<AString> checked = {"QYZLSQFX-QYZPRINT-CONTROL", "QYZLSQF-QYZPRINT-CONTROL", function};
    checked.insert(checked.end(), arguments.begin(), arguments.end());
    servicesRequest(unit(), site, {.service = "QYZRTS-LSQF-ERR", .operands = checked, .column = col(c)});
}

void rows(std::span<const Row> table) {
    // The tables are compile-time constants, so the service names, known only from the task's
    // settings, are filled in as the rows are written. Of this group's tables only kOpen uses
    // {SVC} and only kSoftClose uses {ADR}.
    const Fill fills[] = {{"SVC", taskSet.uxrSVC}, {"ADR", taskSet.uxrADR}};
    writeRows(unit(), table, fills);
}

// The names must stay equal to those that kPrint performs and to the skip paragraph started below.
// The fixed map stands first here although its number is the higher one; writing the floating map
// first keeps the numbers from 193 to 200 ascending.
constexpr print_services::Positioning kPositioning = {195, "QYZPOSITION-LSQF-FIXED-MAP", 194,
                                                      "QYZPOSITION-LSQF-FLOAT-MAP", "QYZPRINT-LSQF-SKIP-LINES"};
}  // namespace

namespace print_services {

// The floating-map positioning comes before the fixed-map one in this group.
void genLsqfGroup() {
    sectionStart(__LINE__, 193, "QYZPRINT-BATCH-LSQF");
    rows(kPrint);
    // Column 14 puts the insert in the body of the loop that kPrint opened, one call for each
    // line.
    lsqfCall(__LINE__, 14, "QYZHDB-ISRT", "QYZLINE-BUFFER-WITH-LL");
    genPrintLoopEnd();
    sectionEnd(__LINE__, "QYZPRINT-BATCH-LSQF", 14);

    genFloatPositioning(kPositioning);
    genFixedPositioning(kPositioning);

    sectionStart(__LINE__, 196, "QYZPRINT-LSQF-FORM-FEED", "LSQF");
    genFormFeedStart();
    rows(kFormFeed);
    lsqfCall(__LINE__, 14, "QYZHDB-ISRT", "QYZPRINT-SKIP-LINE-WITH-LL");
    rows(kFormFeedTerminate);
    genFormFeedEnd();
    sectionEnd(__LINE__, "QYZPRINT-LSQF-FORM-FEED");

    sectionStart(__LINE__, 197, "QYZPRINT-LSQF-SKIP-LINES");
    rows(kSkipLines);
    // Two inserts share this paragraph: this one, at column 18, belongs to the "-" branch and
    // sends full steps of three lines; the one at column 16 sends the remaining one to three.
    lsqfCall(__LINE__, 18, "QYZHDB-ISRT", "QYZPRINT-SKIP-LINE-WITH-LL");
    rows(kSkipLinesLoopEnd);
    lsqfCall(__LINE__, 16, "QYZHDB-ISRT", "QYZPRINT-SKIP-LINE-WITH-LL");
    rows(kSkipLinesEnd);
    sectionEnd(__LINE__, "QYZPRINT-LSQF-SKIP-LINES");

    sectionStart(__LINE__, 198, "QYZOPENO-LSQF-QYZPRINT");
    rows(kOpen);
    // Runs only inside kOpen's test for a closed file; a file that is already open just gains a
    // use.
    lsqfCall(__LINE__, 14, "QYZHDB-OPEN", "QYZLSQF-OPEN-OUTA");
    rows(kOpenEnd);
    sectionEnd(__LINE__, "QYZOPENO-LSQF-QYZPRINT");

    // No database call of its own appears here: the page end goes through the form-feed paragraph,
    // and the file is closed through the hard close only when the use count is 1 or less. From 2
    // uses it drops to 1 and the file stays open.
    sectionStart(__LINE__, 199, "QYZCLOSE-LSQF-QYZPRINT-SOFT");
    rows(kSoftClose);
    sectionEnd(__LINE__, "QYZCLOSE-LSQF-QYZPRINT-SOFT");

    sectionStart(__LINE__, 200, "QYZCLOSE-LSQF-QYZPRINT-HARD");
    rows(kHardClose);
    lsqfCall(__LINE__, 12, "QYZHDB-CLSE");
    rows(kHardCloseEnd);
    sectionEnd(__LINE__, "QYZCLOSE-LSQF-QYZPRINT-HARD");
}

}  // namespace print_services
