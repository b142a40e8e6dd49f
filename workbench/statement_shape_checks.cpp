// Statements whose parts the analysis reads in one shape only. A processOption statement performs
// the I/O section of the process that holds it: a statement group or a main process's own
// statements have no I/O of their own. The targets of assignments and moves, the operands of
// moves, of SET and of CALL are read as single operands (a name, qualified or subscripted, a
// literal or a signed number): an expression there has no place to go.
#include <nlohmann/json.hpp>

#include "workbench/statement_lists.h"

namespace {
// The parts of each statement kind that hold one single operand, or a list of them.
struct SingleOperandParts {
    const char* kind;
    std::vector<const char*> parts;
};

const SingleOperandParts kSingleOperands[] = {
    {"assign", {"target"}},
    {"move", {"source", "target"}},
    {"movea", {"source", "target", "count"}},
    {"set", {"operand"}},
    {"call", {"arguments", "options"}},
};

// The node kinds that read as a single operand; a plain JSON value is a token.
constexpr const char* kSingleKinds[] = {"token", "dot", "subscript", "unaryMinus", "unaryPlus"};

bool isSingleOperand(const DefinitionValue& operand) {
    const DefinitionJson& value = operand.json();
    if (!value.is_object()) return !value.is_array();
    for (const char* kind : kSingleKinds)
        if (value.contains(kind)) return true;
    return false;
}

void checkSingleOperand(const DefinitionValue& operand, const StatementAt& statement, const std::string& what) {
    if (isSingleOperand(operand)) return;
    const std::string shape = operand.json().is_array() ? "a list" : "a " + operand.json().begin().key() + " node";
    operand.refuse(statement.place() + " gives its " + what + " as " + shape +
                   ", and it takes one operand: a name, qualified or subscripted, a literal or a number");
}
}  // namespace

StatementListCheck statementShapesCheck(const DefinedMembers&) {
    return [](const OwnedStatements& list) {
        const bool inProcess = list.owner.compare(0, 8, "process ") == 0;
        forEachStatement(list.statements, [&](std::string_view kind, const DefinitionValue& parts) {
            const StatementAt statement(parts, list.owner);
            if (kind == "processOption" && !inProcess)
                parts.refuse(statement.place() +
                             " is a processOption statement, which stands only in a process: it performs the I/O of "
                             "the process that holds it");
            if (!parts.json().is_object()) return;
            for (const SingleOperandParts& single : kSingleOperands) {
                if (kind != single.kind) continue;
                std::vector<const char*> checked = single.parts;
                const std::optional<DefinitionValue> moveForm = parts.member("moveForm");
                if (kind == "assign" && moveForm && moveForm->flag()) checked.push_back("source");
                for (const char* part : checked) {
                    const std::optional<DefinitionValue> value = parts.member(part);
                    if (!value || value->json().is_null()) continue;
                    if (kind == "call" && value->json().is_array())
                        for (const DefinitionValue& element : value->elements()) checkSingleOperand(element, statement, part);
                    else
                        checkSingleOperand(*value, statement, std::string(kind) + " " + part);
                }
            }
        });
    };
}
