// The sections of an application program that address its tables: QYZTBL-GET-ADDRESS has the
// run-time services load the table whose number is in QYZTBL-INDEX on its first reference and
// points the table's linkage record at it; QYZTBL-PROCESS-NKAU releases the tables that are not
// kept after use at the end of a main-process flow.
#include "driver/tasks.h"
#include "model/application.h"
#include "model/table.h"
#include "services/condition.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/program_lines.h"
#include "services/runtime_request.h"
#include "services/task_set.h"

namespace {
Module module("ZQNTBCTL", "A7");

constexpr unsigned long kGetAddressComment = 425;
constexpr unsigned long kReleaseComment = 426;

// Writes the section that turns a table number into an addressable table. The generated code
// counts the program's first reference, loading the table if nobody holds it, and then picks the
// matching table by comparing the index with each number.
void writeGetAddressSection(const Gex_Appl& appl) {
    sectionHead(module, __LINE__, kGetAddressComment);
    sectionLine(module, __LINE__, "QYZTBL-GET-ADDRESS");
    // The control record is addressed before the IF, since the use count and, on later references
    // too, QYZRTB-TCBPTR are read through it.
    writeRows(module,
              {{col(12), "SET ADDRESS OF QYZRTB-CONTROL"},
               {col(14), "TO QYZLTB-RTBPTR(QYZTBL-INDEX)"},
               {col(12), "IF QYZLTB-NOT-REFERENCED(QYZTBL-INDEX)"},
               {col(14), "IF QYZRTB-USE-COUNT = ZERO"}});
    servicesRequest(module, __LINE__,
                    {.service = "QYZRTS-LOAD-TABLE",
                     .operands = {"QYZLTB-CONTROL(QYZTBL-INDEX)"},
                     .column = col(16),
                     .terminate = TerminateTest{.column = col(16)}});
    // The count goes up whether or not the load ran: a table found with count 2 is not loaded
    // again and leaves with 3. Setting the referenced flag keeps later calls from counting this
    // program twice.
    writeRows(module,
              {{col(14), "END-IF"},
               {col(14), "COMPUTE QYZRTB-USE-COUNT = QYZRTB-USE-COUNT + 1"},
               {col(14), "SET QYZLTB-REFERENCED(QYZTBL-INDEX) TO TRUE"},
               {col(12), "END-IF"}});
    // The midrange row record is placed at the table's data, then moved on by one byte.
    static constexpr Row kTableRows[] = {
        {Targets::all, 0, col(12), "IF QYZTBL-INDEX = {n}"},
        {Targets::all, 0, col(14), "SET ADDRESS OF QYZTBL-{g} TO QYZRTB-TCBPTR"},
        {Targets::all, 0, col(14), "SET QYZTBL-{g}-ACCESSED TO TRUE"},
        {Targets::rxmds, 0, col(14), "SET ADDRESS OF QYZTBL-{g}-REC TO ADDRESS OF"},
        {Targets::rxmds, 0, col(15), "QYZTBL-{g} (QYZTBL-{g}-DATAOFFSET:1)"},
        {Targets::rxmds, 0, col(14), "SET ADDRESS OF QYZTBL-{g}-REC TO ADDRESS OF"},
        {Targets::rxmds, 0, col(15), "QYZTBL-{g}-REC (2:1)"},
        {Targets::all, 0, col(14), "GO TO QYZTBL-GET-ADDRESS-X"},
        {Targets::all, 0, col(12), "END-IF"},
    };
    // One block for each used table. For number 3 with generated name ABC the test is "IF
    // QYZTBL-INDEX = 3" and QYZTBL-ABC gets the address; the GO TO then skips the remaining
    // blocks. With a data offset of 9, the midrange record is first set to byte 9 and then to byte
    // 10.
    for (const Gex_Table* table : objects<Gex_Table>(appl.usedTables)) {
        const Fill fills[] = {{"g", table->genName()}, {"n", AString(table->tableNumber)}};
        writeRows(module, kTableRows, fills);
    }
    // No row before this ends in a period, so the whole section body is one sentence that closes
    // here. An index that matches no block falls through to it.
    codeLine(module, __LINE__, col(12), "CONTINUE.");
    sectionExit(module, __LINE__, "QYZTBL-GET-ADDRESS");
}

void writeReleaseSection() {
    sectionHead(module, __LINE__, kReleaseComment);
    sectionLine(module, __LINE__, "QYZTBL-PROCESS-NKAU");
    // The test comes after the body, so the last table is handled as well: with 3 tables the index
    // takes 1, 2 and 3. Entries never referenced are passed over, because this program added
    // nothing to their count. Clearing the flag makes a second pass skip the table and a later
    // reference count it anew.
    writeRows(module,
              {{col(12), "PERFORM WITH TEST AFTER"},
               {col(14), "VARYING QYZTBL-INDEX FROM 1 BY 1"},
               {col(14), "UNTIL QYZTBL-INDEX = QYZTBL-NO-OF-TABLES"},
               {col(16), "IF QYZLTB-NOT-KAU(QYZTBL-INDEX)"},
               {col(18), "IF NOT (QYZLTB-NOT-REFERENCED(QYZTBL-INDEX))"},
               {col(20), "SET ADDRESS OF QYZRTB-CONTROL"},
               {col(22), "TO QYZLTB-RTBPTR(QYZTBL-INDEX)"},
               {col(20), "COMPUTE QYZRTB-USE-COUNT = QYZRTB-USE-COUNT - 1"},
               {col(20), "SET QYZLTB-NOT-REFERENCED(QYZTBL-INDEX) TO TRUE"},
               {col(20), "IF QYZRTB-USE-COUNT = ZERO"}});
    // Reached when this program's decrement brings the count to zero: from 2 to 1 the table stays
    // loaded, from 1 to 0 it is released.
    servicesRequest(module, __LINE__,
                    {.service = "QYZRTS-RELS-TABLE",
                     .operands = {"QYZLTB-CONTROL(QYZTBL-INDEX)"},
                     .column = col(22),
                     .terminate = TerminateTest{.column = col(22)}});
    // The END lines close the IFs from the inside out, and the single period follows END-PERFORM;
    // an earlier one would end the loop's sentence too soon.
    writeRows(module,
              {{col(20), "END-IF"}, {col(18), "END-IF"}, {col(16), "END-IF"}, {col(12), "END-PERFORM."}});
    sectionExit(module, __LINE__, "QYZTBL-PROCESS-NKAU");
}
}  // namespace

// The two sections are chosen independently, and the release section follows the addressing
// section when both are written.
void Task_GenAppl::zqntbctl() const {
    if (applInWriting().hasTableRefs) writeGetAddressSection(applInWriting());
    if (applInWriting().releasesTablesAfterUse()) writeReleaseSection();
}
