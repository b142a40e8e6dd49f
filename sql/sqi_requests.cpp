/*
 * Writes the COBOL lines that ask the run-time services to handle one varying SQL value, two MOVEs
 * that fill the request block and then the call itself, and reads the class by which such a value
 * is recognised.
 */
#include "sql/sqi_requests.h"

#include "model/record_items.h"
#include "services/runtime_request.h"
#include "sql/sql_host_var.h"

const char* sqiTypeLetter(bool graphic) { return graphic ? "G" : "C"; }

void sqiRequest(Module& unit, unsigned long site, Col column, bool graphic, const char* service, const AString& value) {
    codeLine(unit, site, column, AString("MOVE \"") + sqiTypeLetter(graphic) + "\" TO QYZRTS-SQI-TYPE");
    codeLine(unit, site, column, AString("MOVE ") + service + " TO QYZRTS-SQI-SVCS-NUM");
    servicesRequest(unit, site, {.operands = {value}, .column = column, .requestBlock = "QYZRTS-SQI-REQUEST-BLOCK"});
}

unsigned char sqlClassOf(const SqlHostVar& variable) {
    if (variable.symbol->symbolType() != SymSqlRowItem) return 0;
    // A symbol of the right kind that is no Gex_RecordItem also gives 0.
    const auto* item = dynamic_cast<const Gex_RecordItem*>(variable.symbol);
    return item != nullptr ? item->sqlTypeClass : 0;
}
