/*
 * Keeps one list of standins for the whole run and hands them out by shape. Each request for a
 * shape counts one more instance, and the highest count of any process is what remains for the
 * declarations.
 */
#include "sql/sql_standin.h"

#include "services/run_statics.h"
#include "sql/sql_host_var.h"

namespace {
sequence standins{};
RunClassList standinsForRun(standins, TeardownRank::sqlHostVariables, &StandinSqlHostVar::deleteAll);

// The limits themselves still count as short: a TypeCHA length of 254 stays fixed, 255 is long.
bool isLongValue(Enum_DataType dataType, std::uint32_t length) {
    return (dataType == TypeCHA && length > 254) || (dataType == TypeDBCS && length > 127);
}
}  // namespace

StandinSqlHostVar::StandinSqlHostVar(Enum_DataType type, std::uint32_t bytes, std::uint32_t decimals, ABoolean even)
    : dataType(type),
      length(bytes),
      scale(decimals),
      evenSql(even),
      isVarChar(hasDeclareSectionSql() && isLongValue(type, bytes)) {}

StandinSqlHostVar* StandinSqlHostVar::find(Enum_DataType dataType, std::uint32_t length, std::uint32_t scale,
                                           ABoolean evenSql) {
    for (StandinSqlHostVar* standin : objects<StandinSqlHostVar>(standins)) {
        if (standin->dataType != dataType || standin->length != length || standin->scale != scale ||
            standin->evenSql != evenSql)
            continue;
        // Three requests in one process give 3 and 3; after a reset, one request in the next gives
        // 1 while the maximum stays 3.
        ++standin->useCount;
        if (standin->maxUseCount < standin->useCount) standin->maxUseCount = standin->useCount;
        return standin;
    }
    StandinSqlHostVar* made = new StandinSqlHostVar(dataType, length, scale, evenSql);
    standins.addAsLast(new ObjectNode<StandinSqlHostVar>(made));
    // Both counts start at 1, so the first request is already counted.
    return made;
}

void StandinSqlHostVar::resetUseCounts() {
    for (StandinSqlHostVar* standin : objects<StandinSqlHostVar>(standins)) standin->useCount = 0;
}

sequence& StandinSqlHostVar::list() { return standins; }

void StandinSqlHostVar::deleteAll() { deleteObjects<StandinSqlHostVar>(standins); }
