// The request of a run-time program, as every writer writes it: the lines that name the running
// block for the services' messages, the CALL of the program with its operands one under the
// other, the END-CALL where the writer's statement needs one, and the terminate test after it:
// a failure the services reported leaves the run through QYZTERMINATE.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/astring.h"
#include "services/program_lines.h"

class Module;

// "CALL " + the program named as a literal + " USING " + the operand; with an empty operand the
// line ends in "USING" and the operands follow on lines of their own.
AString callProgram(const AString& program, const AString& operand);

// The test after a request. The IF stands in `column`; GO TO QYZTERMINATE `goTo` columns further
// right. Outside the termination section itself the test may also ask that the program is not in
// QYZTERMINATE already: on the IF's line or on a line of its own under it. `end` closes the IF
// ("END-IF", "END-IF.") or is null when the caller goes on with an ELSE of its own.
struct TerminateTest {
    // ownLineAligned: the guard's line stands in the IF's own column.
    enum class Guard : unsigned char { none, sameLine, ownLine, ownLineAligned };
    Col column = col(12);
    unsigned goTo = 2;
    Guard guard = Guard::none;
    const char* end = "END-IF";
    // The jump as the writer's lines spell it (one section writes it with two blanks after TO).
    const char* jump = "GO TO QYZTERMINATE";
};
void terminateTest(Module& unit, unsigned long site, const TerminateTest& test = {});

// The block whose 4GL name and statement line the services show with their messages.
struct RequestNaming {
    AString block;                      // the 4GL name, put between quotes
    std::optional<std::uint32_t> line;  // the statement's line, when the request names it
};

// The lines that name the block and its statement line to the services: the block's 4GL name as
// a literal (its quote characters doubled) into QYZRTS-PRC-NAME, then the line into
// QYZRTS-PRC-NUM when the naming holds one. Every writer of these lines writes them here.
void requestNamingLines(Module& unit, unsigned long site, Col column, const RequestNaming& naming);

struct RtsRequest {
    std::optional<RequestNaming> naming = std::nullopt;
    AString program;                // the run-time program called
    std::vector<AString> operands;  // the first on the CALL line, the others under it
    Col callColumn = col(12);
    Col operandColumn = col(34);
    bool endCall = false;           // END-CALL in the CALL's column
    std::optional<TerminateTest> terminate = TerminateTest{};
    std::vector<AString> fields = {};  // the request's own fields, moved after the naming lines and before the CALL
};
void rtsRequest(Module& unit, unsigned long site, const RtsRequest& request);

// The request of the run-time services program (the run's services program, `uxrSVC`): the
// service's number into QYZRTS-SVCS-NUM (none when no service is named: the request block holds
// the request already), then the CALL with the control block, the request block and the
// service's further operands under it, 22 columns further right unless given, and the terminate
// test when asked for.
struct ServicesRequest {
    AString service = AString();
    std::vector<AString> operands = {};  // after the request block
    Col column = col(12);
    std::optional<Col> operandColumn = std::nullopt;
    std::optional<TerminateTest> terminate = std::nullopt;
    const char* requestBlock = "QYZRTS-REQUEST-BLOCK";
};
void servicesRequest(Module& unit, unsigned long site, const ServicesRequest& request);
