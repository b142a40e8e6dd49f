// The destination groups whose I/O the run-time services do: the TS queue and the SPQ spool of
// the host transaction monitors, and the sequential file the run-time allocates by destination
// name. The three have the same sections in the same form; a group differs in its names, its
// open section and a few lines, which the rows mark. Every write hands the line image with its
// carriage-control byte to a service; the run unit's programs share the destination's control
// block (XCB) and reach it through their file information block (FIB).
#include <cstdint>
#include <span>

#include "mapgroup/print_services.h"
#include "services/program_lines.h"
#include "services/target_set.h"
#include "services/task_set.h"

namespace {
using print_services::unit;

// The group a row belongs to; the rows that all groups but one write say "not" that one.
constexpr When kTsq = When::fact(0);
// Each fact number must be distinct, because a group sets one bit in its conditions and writeRows
// picks the marked rows by it. A negated mark such as !kTsq holds for both other groups, and a
// fourth group would get those rows too, so check every negated row when adding one.
constexpr When kSpool = When::fact(1);
constexpr When kDyn = When::fact(2);

// One generated COBOL section. Entries that give only two values keep column 12.
struct Section {
    // Handed to sectionStart beside the name. It need not be unique: the form feed sections of the
    // three groups all use 196.
    unsigned long comment;
    const char* name;
    // Passed to sectionEnd for the sections that genSection writes and for the print section. The
    // form feed section is ended without it, so there the default of sectionEnd applies and a
    // value set here changes nothing.
    unsigned exitColumn = 12;
};

// A group: its names, its sections and the services it calls. {B} is the program's block, {X}
// the XCB, {I} the FIB.
struct QueueGroup {
    // Bit mask of the facts that hold for the group, built from the bits() of one of the constants
    // above. Rows without a mark are written whatever it holds.
    std::uint32_t conditions;
    const char* block;
    const char* xcb;
    const char* fib;
    // The dynamic file names its program block here, because its open rows store the open id only
    // there and never in the FIB. The spool open stores it in the FIB, so the spool names that.
    // The TS queue rows compare with {I} directly and do not use this value.
    const char* openIdSeen;  // the block whose open id a print compares the XCB's with
    const char* writeService;
    const char* closeService;
    // Their names are also the targets of the PERFORM statements in the rows, filled in from these
    // fields, so renaming a section here changes its definition and its callers together. The
    // exception is the skip section, whose name is repeated in positioning.
    Section print, formFeed, skipLines, open, xcbLookup, softClose, hardClose;
    // Extra text for the heading of the form feed section, which is the same numbered comment in
    // each group and differs by this word.
    const char* formFeedInsert;
    // Holds the names of the fixed and the floating positioning sections, which the print rows
    // perform, and last the name of the skip section. That last name must stay equal to
    // skipLines.name.
    print_services::Positioning positioning;
    // A view that owns nothing. It points at one of the namespace-scope row arrays, which live as
    // long as the program does.
    std::span<const Row> openBody;
};

// The lookup comes first because the rows after it address the XCB. A print opens the destination
// when the XCB is marked closed or its open id has moved on: if the program saw id 5 and a hard
// close made it 6, the print opens again. The line loop tests before each pass, so a count of zero
// writes nothing, and it stops once a service asks to terminate. The rows end inside that loop,
// without END-PERFORM, so genPrintLoopEnd has to follow them directly.
constexpr Row kPrint[] = {
    {col(12), "PERFORM {xcbLookup}"},
    {col(12), "CALL \"{ADR}\" USING {X}-LAST-LINE-PRINTED"},
    {col(34), "QYZPRINT-WORK-PTR"},
    {col(12), "SET ADDRESS OF QYZPRINT-LAST-LINE-PRINTED"},
    {col(14), "TO QYZPRINT-WORK-PTR"},
    {col(12), "SET ADDRESS OF QYZLINE-BUFFER TO QYZLINE-PTR"},
    {col(12), "SET QYZRTS-NO-ERROR-ROUTINE TO TRUE"},
    {col(12), "IF {X}-QYZPRINT-CLOSED"},
    {Targets::all, kTsq, col(14), "OR {X}-QYZPRINT-OPEN-ID > {I}-QYZPRINT-OPEN-ID"},
    {Targets::all, !kTsq, col(14), "OR {X}-QYZPRINT-OPEN-ID NOT ="},
    {Targets::all, !kTsq, col(17), "{seen}-QYZPRINT-OPEN-ID"},
    {col(14), "PERFORM {open}"},
    {col(12), "END-IF"},
    {col(12), "IF QYZMSR-SET-PAGE"},
    {col(14), "SET QYZPRINT-TOP-OF-PAGE TO TRUE"},
    {col(12), "END-IF"},
    {col(12), "IF QYZMPC-FLOATING"},
    {col(14), "PERFORM {floatMap}"},
    {col(12), "ELSE"},
    {col(14), "PERFORM {fixedMap}"},
    {col(12), "END-IF"},
    {col(12), "PERFORM WITH TEST BEFORE"},
    {col(14), "VARYING QYZPRINT-INDEX FROM 1 BY 1"},
    {col(16), "UNTIL QYZPRINT-INDEX > QYZLINE-COUNT"},
    {col(19), "OR QYZRTS-TERMINATE"},
    {col(14), "SET ADDRESS OF QYZLINE-BUFFER TO QYZLINE-PTR"},
    {col(14), "COMPUTE {X}-QYZPRINT-LL"},
    {col(20), "= QYZLINE-BUFFER-LL"},
    {col(20), "- 2"},
    {col(14), "MOVE {write} TO QYZRTS-SVCS-NUM"},
    {col(14), "CALL \"{SVC}\" USING QYZRTS-CONTROL-BLOCK"},
    {col(36), "QYZRTS-REQUEST-BLOCK"},
    {col(36), "{B}-QYZPRINT-CONTROL"},
    {col(36), "QYZLINE-BUFFER-WITH-ASA"},
};

// A TS-queue record is two bytes long: the control byte and a blank data byte.
constexpr Row kFormFeed[] = {
    {Targets::all, kTsq, col(14), "MOVE +2 TO {X}-QYZPRINT-LL"},
    {Targets::all, !kTsq, col(14), "MOVE +1  TO {X}-QYZPRINT-LL"},
    {col(14), "MOVE \"1\" TO QYZPRINT-SKIP-LINE-ASA"},
    {Targets::all, kTsq, col(14), "MOVE SPACE TO QYZPRINT-SKIP-LINE-DATA"},
    {col(14), "MOVE {write} TO QYZRTS-SVCS-NUM"},
    {col(14), "CALL \"{SVC}\" USING QYZRTS-CONTROL-BLOCK"},
    {col(36), "QYZRTS-REQUEST-BLOCK"},
    {col(36), "{B}-QYZPRINT-CONTROL"},
    {col(36), "QYZPRINT-SKIP-LINE-ASA"},
    {Targets::all, kDyn, col(0), ""},
    {col(14), "IF QYZRTS-TERMINATE AND QYZMSP-NOT-IN-TERMINATE"},
    {col(16), "GO TO QYZTERMINATE"},
    {col(14), "END-IF"},
};

// Blank lines are made from the control bytes space, 0 and -, which advance one, two and three
// lines. Each pass raises the byte one step, and a pass that finds - writes it and starts again at
// space. A count of 3 leaves the loop with - and writes once; a count of 4 writes - in the loop
// and then a space, 3 + 1 lines. With a count of 0 the index stays at 1, the two differ and
// nothing is written. The equality is tested again after the adjusting paragraph, so the last
// write happens only if index and count still agree.
constexpr Row kSkipLines[] = {
    {col(12), "IF QYZMSR-SET-PAGE"},
    {col(14), "SET QYZMSR-NO-SET-PAGE TO TRUE"},
    {col(14), "PERFORM {formFeed}"},
    {col(12), "END-IF"},
    {col(12), "MOVE SPACE TO QYZPRINT-SKIP-LINE-ASA"},
    {col(12), "PERFORM WITH TEST BEFORE"},
    {col(20), "VARYING QYZPRINT-SKIP-INDEX FROM 1 BY 1"},
    {col(20), "UNTIL QYZPRINT-SKIP-INDEX"},
    {col(23), ">= QYZPRINT-SKIP-COUNT"},
    {col(23), "OR QYZRTS-TERMINATE"},
    {col(14), "EVALUATE TRUE"},
    {col(16), "WHEN QYZPRINT-SKIP-LINE-ASA = \" \""},
    {col(18), "MOVE \"0\" TO QYZPRINT-SKIP-LINE-ASA"},
    {col(16), "WHEN QYZPRINT-SKIP-LINE-ASA = \"0\""},
    {col(18), "MOVE \"-\" TO QYZPRINT-SKIP-LINE-ASA"},
    {col(16), "WHEN QYZPRINT-SKIP-LINE-ASA = \"-\""},
    {col(18), "MOVE +1  TO {X}-QYZPRINT-LL"},
    {col(18), "MOVE {write} TO QYZRTS-SVCS-NUM"},
    {col(18), "CALL \"{SVC}\" USING QYZRTS-CONTROL-BLOCK"},
    {col(40), "QYZRTS-REQUEST-BLOCK"},
    {col(40), "{B}-QYZPRINT-CONTROL"},
    {col(40), "QYZPRINT-SKIP-LINE-ASA"},
    {col(18), "MOVE SPACE TO QYZPRINT-SKIP-LINE-ASA"},
    {col(18), "IF QYZRTS-TERMINATE"},
    {col(20), "GO TO QYZTERMINATE"},
    {col(18), "END-IF"},
    {col(14), "END-EVALUATE"},
    {col(12), "END-PERFORM"},
    {col(12), "IF QYZPRINT-SKIP-INDEX = QYZPRINT-SKIP-COUNT"},
    {col(14), "PERFORM QYZADJ-CC-FOR-SKIPPED-LINES"},
    {col(14), "IF QYZPRINT-SKIP-INDEX = QYZPRINT-SKIP-COUNT"},
    {col(16), "MOVE +1  TO {X}-QYZPRINT-LL"},
    {col(16), "MOVE {write} TO QYZRTS-SVCS-NUM"},
    {col(16), "CALL \"{SVC}\" USING QYZRTS-CONTROL-BLOCK"},
    {col(38), "QYZRTS-REQUEST-BLOCK"},
    {col(38), "{B}-QYZPRINT-CONTROL"},
    {col(38), "QYZPRINT-SKIP-LINE-ASA"},
    {col(16), "IF QYZRTS-TERMINATE"},
    {col(18), "GO TO QYZTERMINATE"},
    {col(16), "END-IF"},
    {col(14), "END-IF"},
    {col(14), "ADD QYZPRINT-SKIP-COUNT TO QYZPRINT-LAST-LINE-PRINTED"},
    {col(12), "END-IF"},
    {col(12), "MOVE 0 TO QYZPRINT-SKIP-COUNT"},
    {col(12), "PERFORM QYZADJUST-CURRENT-ROW-COUNT."},
};

// A TS queue needs no open request.
constexpr Row kTsqOpen[] = {
    {col(12), "IF QYZTSQX-QYZPRINT-CLOSED"},
    {col(14), "SET QYZPRINT-TOP-OF-PAGE TO TRUE"},
    {col(14), "IF NOT QYZMSR-SET-PAGE"},
    {col(16), "PERFORM QYZADJ-NEXT-CC-FOR-FORM-FEED"},
    {col(14), "END-IF"},
    {col(12), "END-IF"},
    {col(12), "SET QYZTSQ-QYZPRINT-OPEN TO TRUE"},
    {col(12), "SET QYZTSQX-QYZPRINT-OPEN TO TRUE"},
    {col(12), "SET QYZTSQI-QYZPRINT-OPEN TO TRUE"},
    {col(12), "COMPUTE QYZTSQX-QYZPRINT-USE-COUNT"},
    {col(18), "= QYZTSQX-QYZPRINT-USE-COUNT"},
    {col(18), "+ 1"},
    {col(12), "COMPUTE QYZTSQ-QYZPRINT-SOFT-OPEN"},
    {col(18), "= QYZTSQ-QYZPRINT-SOFT-OPEN"},
    {col(18), "+ 1"},
    {col(12), "MOVE QYZTSQX-QYZPRINT-OPEN-ID TO QYZTSQ-QYZPRINT-OPEN-ID"},
    {col(12), "MOVE QYZTSQX-QYZPRINT-OPEN-ID TO QYZTSQI-QYZPRINT-OPEN-ID."},
};
// The service is called only when the XCB is closed, and a failure leaves for QYZTERMINATE before
// any count is raised. The counts rise on every open: a first program opens the spool and makes
// the use count 1, a second finds it open, skips the service and makes it 2. The soft close relies
// on this count. The block names are written out here, so only {SVC} is filled in and a change to
// the group's names must be repeated in these rows.
constexpr Row kSpoolOpen[] = {
    {col(12), "IF QYZSPOOLX-QYZPRINT-CLOSED"},
    {col(14), "MOVE QYZRTS-OPEN-SPOOL-FILE TO QYZRTS-SVCS-NUM"},
    {col(14), "CALL \"{SVC}\" USING QYZRTS-CONTROL-BLOCK"},
    {col(36), "QYZRTS-REQUEST-BLOCK"},
    {col(36), "QYZSPOOL-QYZPRINT-CONTROL"},
    {col(14), "IF QYZRTS-TERMINATE"},
    {col(16), "GO TO QYZTERMINATE"},
    {col(14), "END-IF"},
    {col(14), "SET QYZPRINT-TOP-OF-PAGE TO TRUE"},
    {col(14), "IF NOT QYZMSR-SET-PAGE"},
    {col(16), "PERFORM QYZADJ-NEXT-CC-FOR-FORM-FEED"},
    {col(14), "END-IF"},
    {col(12), "END-IF"},
    {col(12), "COMPUTE QYZSPOOLX-QYZPRINT-USE-COUNT"},
    {col(18), "= QYZSPOOLX-QYZPRINT-USE-COUNT"},
    {col(18), "+ 1"},
    {col(12), "COMPUTE QYZSPOOL-QYZPRINT-SOFT-OPEN"},
    {col(18), "= QYZSPOOL-QYZPRINT-SOFT-OPEN"},
    {col(18), "+ 1"},
    {col(12), "MOVE QYZSPOOLX-QYZPRINT-OPEN-ID TO QYZSPOOL-QYZPRINT-OPEN-ID."},
    {col(12), "MOVE QYZSPOOL-QYZPRINT-OPEN-STATUS"},
    {col(14), "TO QYZSPOOLI-QYZPRINT-OPEN-STATUS"},
    {col(12), "MOVE QYZSPOOLX-QYZPRINT-OPEN-ID TO QYZSPOOLI-QYZPRINT-OPEN-ID"},
    {col(12), "MOVE QYZSPOOLX-QYZPRINT-OPEN-ID TO QYZSPOOL-QYZPRINT-OPEN-ID."},
};
// The request flag must be set before the service call, and the XCB is marked open only after the
// call has passed the terminate test. The output flag is set again after the outer END-IF, because
// it belongs to the program's own block: a program that finds the file already open skips the
// inner rows and would otherwise not have it set.
constexpr Row kDynamicOpen[] = {
    {col(12), "IF QYZSEQRSX-QYZPRINT-CLOSED"},
    {col(14), "SET QYZSEQRSX-QYZPRINT-REQ-OPEN  TO TRUE"},
    {col(14), "MOVE QYZRTS-FILE-OPEN TO QYZRTS-SVCS-NUM"},
    {col(14), "CALL \"{SVC}\" USING QYZRTS-CONTROL-BLOCK"},
    {col(36), "QYZRTS-REQUEST-BLOCK"},
    {col(36), "QYZSEQRS-QYZPRINT-CONTROL"},
    {col(36), "QYZDUMMY-ARGUMENT"},
    {col(14), "IF QYZRTS-TERMINATE"},
    {col(16), "GO TO QYZTERMINATE"},
    {col(14), "END-IF"},
    {col(14), "SET QYZSEQRS-QYZPRINT-OUTPUT TO TRUE"},
    {col(14), "SET QYZSEQRSX-QYZPRINT-OPEN TO TRUE"},
    {col(14), "SET QYZPRINT-TOP-OF-PAGE TO TRUE"},
    {col(14), "IF NOT QYZMSR-SET-PAGE"},
    {col(16), "PERFORM QYZADJ-NEXT-CC-FOR-FORM-FEED"},
    {col(14), "END-IF"},
    {col(12), "END-IF"},
    {col(12), "SET QYZSEQRS-QYZPRINT-OUTPUT TO TRUE"},
    {col(12), "COMPUTE QYZSEQRSX-QYZPRINT-USE-COUNT"},
    {col(18), "= QYZSEQRSX-QYZPRINT-USE-COUNT"},
    {col(18), "+ 1"},
    {col(12), "COMPUTE QYZSEQRS-QYZPRINT-SOFT-OPEN"},
    {col(18), "= QYZSEQRS-QYZPRINT-SOFT-OPEN"},
    {col(18), "+ 1"},
    {col(12), "MOVE QYZSEQRSX-QYZPRINT-OPEN-ID"},
    {col(20), "TO QYZSEQRS-QYZPRINT-OPEN-ID."},
};

// The control block of the request's destination fetched from the run-time when the program
// has none yet or the destination changed (for the dynamic file also on a request to open a
// new destination), and the FIB and XCB addressed through it.
constexpr Row kXcbLookup[] = {
    {col(12), "IF {B}-QYZPRINT-FIB-PTR = NULL"},
    {col(14), "OR QYZMSR-QYZDESTP-NAME NOT ="},
    {col(16), "{X}-QYZPRINT-QYZDEST"},
    {Targets::all, !kDyn, col(14), "SET QYZRTS-NO-ERROR-ROUTINE TO TRUE"},
    {Targets::all, kDyn, col(14), "OR QYZAPP-OPEN-NEW-DESTP = \"Y\""},
    {col(14), "MOVE QYZMSR-QYZDESTP-NAME TO {B}-QYZPRINT-QYZDEST"},
    {col(14), "MOVE QYZRTS-HANDLE-XCB TO QYZRTS-SVCS-NUM"},
    {Targets::all, kDyn, col(14), "SET QYZRTS-NO-ERROR-ROUTINE TO TRUE"},
    {col(14), "CALL \"{SVC}\" USING QYZRTS-CONTROL-BLOCK"},
    {col(36), "QYZRTS-REQUEST-BLOCK"},
    {col(36), "{B}-QYZPRINT-CONTROL"},
    {Targets::all, !kDyn, col(14), "IF QYZRTS-TERMINATE"},
    {Targets::all, kDyn, col(14), "IF QYZRTS-TERMINATE AND QYZMSP-NOT-IN-TERMINATE"},
    {Targets::all, !kSpool, col(16), "GO TO QYZTERMINATE"},
    {Targets::all, kSpool, col(17), "GO TO QYZTERMINATE"},
    {col(14), "ELSE"},
    {col(16), "SET ADDRESS OF {I}-QYZPRINT-CONTROL"},
    {col(18), "TO {B}-QYZPRINT-FIB-PTR"},
    {col(16), "SET ADDRESS OF {X}-QYZPRINT-CONTROL"},
    {col(18), "TO {I}-QYZPRINT-XCB-PTR"},
    {col(14), "END-IF"},
    {Targets::all, kDyn, col(14), "MOVE \"N\" TO QYZAPP-OPEN-NEW-DESTP"},
    {col(12), "END-IF."},
};

// Gives up one program's use of the destination. A program already marked closed changes nothing,
// so a second close does not lower the shared count twice. The open ids must match, since after a
// hard close and reopening by others the count no longer includes this program. With a use count
// of 2 the first close lowers it to 1, and the next one, finding no more than 1, performs the hard
// close, which zeroes it.
constexpr Row kSoftClose[] = {
    {col(12), "PERFORM {xcbLookup}"},
    {col(12), "IF NOT {B}-QYZPRINT-CLOSED"},
    {Targets::all, !kDyn, col(15), "SET {B}-QYZPRINT-CLOSED TO TRUE"},
    {Targets::all, kDyn, col(14), "SET {B}-QYZPRINT-CLOSED TO TRUE"},
    {col(14), "IF {B}-QYZPRINT-SOFT-OPEN > ZERO"},
    {col(16), "COMPUTE {B}-QYZPRINT-SOFT-OPEN"},
    {col(22), "= {B}-QYZPRINT-SOFT-OPEN"},
    {col(22), "- 1"},
    {col(14), "END-IF"},
    {col(14), "IF {B}-QYZPRINT-FIB-PTR NOT = NULL"},
    {col(15), "AND {X}-QYZPRINT-OPEN-ID = {B}-QYZPRINT-OPEN-ID"},
    {col(16), "IF {X}-QYZPRINT-USE-COUNT > +1"},
    {col(18), "COMPUTE {X}-QYZPRINT-USE-COUNT"},
    {col(24), "= {X}-QYZPRINT-USE-COUNT"},
    {col(24), "- 1"},
    {col(16), "ELSE"},
    {col(18), "PERFORM {hardClose}"},
    {col(16), "END-IF"},
    {col(14), "END-IF"},
    {col(12), "END-IF."},
};

// The page ends with a form feed over one line, every block is marked closed, the shared open
// id moves on, and the run-time commits the queue or closes the spool or file.
constexpr Row kHardClose[] = {
    {col(12), "CALL \"{ADR}\" USING {X}-LAST-LINE-PRINTED"},
    {col(34), "QYZPRINT-WORK-PTR"},
    {col(12), "SET ADDRESS OF QYZPRINT-LAST-LINE-PRINTED"},
    {col(14), "TO QYZPRINT-WORK-PTR"},
    {col(12), "SET QYZRTS-NO-ERROR-ROUTINE TO TRUE"},
    {col(12), "CALL \"{ADR}\" USING QYZPRINT-ASAONLY-LINE"},
    {col(34), "QYZLINE-PTR"},
    {col(12), "SET ADDRESS OF QYZLINE-BUFFER TO QYZLINE-PTR"},
    {col(12), "MOVE +1 TO QYZPRINT-SKIP-COUNT"},
    {col(12), "PERFORM {formFeed}"},
    {col(12), "SET {B}-QYZPRINT-CLOSED TO TRUE"},
    {col(12), "SET {X}-QYZPRINT-CLOSED TO TRUE"},
    {Targets::all, !kDyn, col(12), "SET {I}-QYZPRINT-CLOSED TO TRUE"},
    {col(12), "COMPUTE {X}-QYZPRINT-OPEN-ID"},
    {col(18), "= {X}-QYZPRINT-OPEN-ID"},
    {col(18), "+ 1"},
    {col(12), "MOVE ZEROES TO {X}-QYZPRINT-USE-COUNT"},
    {Targets::all, !kSpool, col(12), "SET {X}-QYZPRINT-REQ-CLOSE TO TRUE"},
    {col(12), "MOVE {close} TO QYZRTS-SVCS-NUM"},
    {col(12), "CALL \"{SVC}\" USING QYZRTS-CONTROL-BLOCK"},
    {col(34), "QYZRTS-REQUEST-BLOCK"},
    {col(34), "{B}-QYZPRINT-CONTROL"},
    {Targets::all, kDyn, col(34), "QYZDUMMY-ARGUMENT"},
    {col(12), "IF QYZRTS-TERMINATE AND QYZMSP-NOT-IN-TERMINATE"},
    {col(14), "GO TO QYZTERMINATE"},
    {col(12), "END-IF."},
};

// The values are positional, and neighbouring fields have the same type, so swapping the XCB and
// FIB names would still compile and address the wrong blocks. The close service of this group
// commits the queue.
constexpr QueueGroup kTsQueue = {
    kTsq.bits(), "QYZTSQ", "QYZTSQX", "QYZTSQI", "QYZTSQI", "QYZRTS-WRITE-QUEUE",
    "QYZRTS-COMMIT-QUEUE",
    {201, "QYZPRINT-TS-QUEUE"}, {196, "QYZPRINT-TSQ-FORM-FEED"}, {205, "QYZPRINT-TSQ-SKIP-LINES"},
    {206, "QYZOPENO-TSQ-QYZPRINT"}, {392, "QYZOPEN-XCB-TSQ"}, {208, "QYZCLOSE-TSQ-QYZPRINT-SOFT"},
    {209, "QYZCLOSE-TSQ-QYZPRINT-HARD"}, "QUEUE",
    {202, "QYZPOSITION-TSQ-FIXED-MAP", 203, "QYZPOSITION-TSQ-FLOAT-MAP", "QYZPRINT-TSQ-SKIP-LINES"}, kTsqOpen};
// The lookup section ends at column 14 instead of the default. This group gets no close-request
// flag in the hard close, as that row is marked !kSpool.
constexpr QueueGroup kSpoolFile = {
    kSpool.bits(), "QYZSPOOL", "QYZSPOOLX", "QYZSPOOLI", "QYZSPOOLI", "QYZRTS-WRITE-SPOOL-FILE",
    "QYZRTS-CLOSE-SPOOL-FILE",
    {210, "QYZPRINT-SPQ-SPOOL"}, {196, "QYZPRINT-SPOOL-FORM-FEED"}, {214, "QYZPRINT-SPOOL-SKIP-LINES"},
    {215, "QYZOPENO-SPOOL-QYZPRINT"}, {216, "QYZOPEN-XCB-SPOOL", 14}, {217, "QYZCLOSE-SPOOL-QYZPRINT-SOFT"},
    {218, "QYZCLOSE-SPOOL-QYZPRINT-HARD"}, "SPOOL",
    {211, "QYZPOSITION-SPOOL-FIXED-MAP", 212, "QYZPOSITION-SPOOL-FLOAT-MAP", "QYZPRINT-SPOOL-SKIP-LINES"},
    kSpoolOpen};
// The print section ends at column 14 here. The fourth name is the program block itself, not the
// FIB as in the other two groups.
constexpr QueueGroup kDynamicSequential = {
    kDyn.bits(), "QYZSEQRS", "QYZSEQRSX", "QYZSEQRSI", "QYZSEQRS", "QYZRTS-FILE-WRITE",
    "QYZRTS-FILE-CLOSE",
    {184, "QYZPRINT-DYNAMIC-SEQ", 14}, {196, "QYZPRINT-DYN-SEQ-FORM-FEED"}, {188, "QYZPRINT-DYN-SEQ-SKIP-LINES"},
    {189, "QYZOPENO-SEQRS-QYZPRINT"}, {190, "QYZOPEN-XCB-SEQRS"}, {191, "QYZCLOSE-DYN-SEQ-QYZPRINT-SF"},
    {192, "QYZCLOSE-DYN-SEQ-QYZPRINT-HD"}, "SEQRS",
    {185, "QYZPOSITION-DYN-SEQ-FXED-MAP", 186, "QYZPOSITION-DYN-SEQ-FLT-MAP", "QYZPRINT-DYN-SEQ-SKIP-LINES"},
    kDynamicOpen};

// Writes a section whose rows are complete, that is, whose last row ends with the period that
// closes the paragraph. A body that needs helper output before its end, as print and form feed do,
// cannot go through here.
void genSection(const Section& section, std::span<const Row> body, std::span<const Fill> fills,
                std::uint32_t conditions, const AString& insert = AString()) {
    print_services::sectionStart(__LINE__, section.comment, section.name, insert);
    writeRows(unit(), body, fills, conditions);
    print_services::sectionEnd(__LINE__, section.name, section.exitColumn);
}

void genGroup(const QueueGroup& group) {
    // Covers the placeholders of all row tables, though no single table uses them all. The service
    // program names are read from taskSet when the group is generated, so taskSet must be filled
    // in before that. The array is local and is passed on as a span, valid only during this call.
    const Fill fills[] = {
        {"B", group.block},
        {"X", group.xcb},
        {"I", group.fib},
        {"seen", group.openIdSeen},
        {"write", group.writeService},
        {"close", group.closeService},
        {"SVC", taskSet.uxrSVC},
        {"ADR", taskSet.uxrADR},
        {"xcbLookup", group.xcbLookup.name},
        {"open", group.open.name},
        {"fixedMap", group.positioning.fixedSection},
        {"floatMap", group.positioning.floatSection},
        {"formFeed", group.formFeed.name},
        {"hardClose", group.hardClose.name},
    };
    print_services::sectionStart(__LINE__, group.print.comment, group.print.name);
    // Leaves the generated PERFORM loop open; the next call completes it before the section can
    // end.
    writeRows(unit(), kPrint, fills, group.conditions);
    print_services::genPrintLoopEnd();
    print_services::sectionEnd(__LINE__, group.print.name, group.print.exitColumn);
    // Both positioning sections are written for every group, because the choice between them is
    // made at run time by the QYZMPC-FLOATING test in the print rows.
    print_services::genFixedPositioning(group.positioning);
    print_services::genFloatPositioning(group.positioning);
    print_services::sectionStart(__LINE__, group.formFeed.comment, group.formFeed.name, group.formFeedInsert);
    // The rows form the middle of the section, so the start and end helpers must stay on either
    // side of them. The section is performed both by the skip rows, when a new page is asked for,
    // and by the hard close.
    print_services::genFormFeedStart();
    writeRows(unit(), kFormFeed, fills, group.conditions);
    print_services::genFormFeedEnd();
    print_services::sectionEnd(__LINE__, group.formFeed.name);
    genSection(group.skipLines, kSkipLines, fills, group.conditions);
    genSection(group.open, group.openBody, fills, group.conditions);
    // Only the TS queue gives the heading of its lookup section an insert; the other two pass an
    // empty one.
    genSection(group.xcbLookup, kXcbLookup, fills, group.conditions,
               kTsq.holds(group.conditions) ? AString("QYZPRINT") : AString());
    genSection(group.softClose, kSoftClose, fills, group.conditions);
    // Raising the shared open id in these rows is what makes other programs notice the close:
    // their stored id no longer matches, so their next print opens again and their soft close
    // leaves the new use count alone.
    genSection(group.hardClose, kHardClose, fills, group.conditions);
}
}  // namespace

namespace print_services {

void genDynamicSequentialGroup() { genGroup(kDynamicSequential); }

// The order of the two calls is the order of the sections in the generated program.
void genQueueAndSpoolGroups() {
    genGroup(kTsQueue);
    genGroup(kSpoolFile);
}

}  // namespace print_services
