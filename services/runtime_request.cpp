/*
 * Writes the COBOL lines of a call to a run-time program, one codeLine call per line in statement
 * order. servicesRequest turns its request into an RtsRequest and hands it to rtsRequest, which
 * puts the naming lines and fields first, then the CALL with its operands, END-CALL and the
 * terminate test.
 */
#include "services/runtime_request.h"

#include "services/quoted_text.h"
#include "services/task_set.h"

AString callProgram(const AString& program, const AString& operand) {
    // With no operand the CALL line ends in USING: the operands follow on lines of their own.
    AString call = "CALL " + quotedLiteral(program, '"') + " USING";
    if (operand.length() != 0) call += " " + operand;
    return call;
}

void terminateTest(Module& unit, unsigned long site, const TerminateTest& test) {
    using Guard = TerminateTest::Guard;
    // With the default column 12 and goTo 2 the jump stands in column 14.
    const Col inner = col(test.column.value + test.goTo);
    codeLine(unit, site, test.column,
             test.guard == Guard::sameLine ? "IF QYZRTS-TERMINATE AND QYZCTL-NOT-IN-QYZTERMINATE" : "IF QYZRTS-TERMINATE");
    if (test.guard == Guard::ownLine) codeLine(unit, site, col(test.column.value + 2), "AND QYZCTL-NOT-IN-QYZTERMINATE");
    if (test.guard == Guard::ownLineAligned) codeLine(unit, site, test.column, "AND QYZCTL-NOT-IN-QYZTERMINATE");
    codeLine(unit, site, inner, test.jump);
    if (test.end != nullptr) codeLine(unit, site, test.column, test.end);
}

void requestNamingLines(Module& unit, unsigned long site, Col column, const RequestNaming& naming) {
    codeLine(unit, site, column, "MOVE " + quotedLiteral(naming.block, '"') + " TO QYZRTS-PRC-NAME");
    if (naming.line) codeLine(unit, site, column, "MOVE " + AString(*naming.line) + " TO QYZRTS-PRC-NUM");
}

void rtsRequest(Module& unit, unsigned long site, const RtsRequest& request) {
    if (request.naming) requestNamingLines(unit, site, request.callColumn, *request.naming);
    for (const AString& field : request.fields) codeLine(unit, site, request.callColumn, field);
    // An empty operand list has no front to read, so an empty string stands in for it and the loop
    // below writes nothing.
    const AString first = request.operands.empty() ? AString() : request.operands.front();
    codeLine(unit, site, request.callColumn, callProgram(request.program, first));
    for (std::size_t i = 1; i < request.operands.size(); ++i)
        codeLine(unit, site, request.operandColumn, request.operands[i]);
    if (request.endCall) codeLine(unit, site, request.callColumn, "END-CALL");
    if (request.terminate) terminateTest(unit, site, *request.terminate);
}

void servicesRequest(Module& unit, unsigned long site, const ServicesRequest& request) {
    if (!request.service.empty()) codeLine(unit, site, request.column, "MOVE " + request.service + " TO QYZRTS-SVCS-NUM");
    // These two come first, so the control block lands on the CALL line and the request block on
    // the first line under it.
    std::vector<AString> operands = {"QYZRTS-CONTROL-BLOCK", request.requestBlock};
    operands.insert(operands.end(), request.operands.begin(), request.operands.end());
    // endCall and fields keep their defaults, so no END-CALL is written. An operand column that is
    // not given becomes 12 + 22 = 34 for column 12. terminate has to be passed even when empty,
    // because RtsRequest would otherwise ask for a default test.
    rtsRequest(unit, site,
               {.naming = std::nullopt,
                .program = taskSet.uxrSVC,
                .operands = operands,
                .callColumn = request.column,
                .operandColumn = request.operandColumn.value_or(col(request.column.value + 22)),
                .terminate = request.terminate});
}
