// The standins of SQL host variables: temporaries of one data type, length, scale and
// even-precision flag that take the place of items which cannot serve as host variables
// themselves. The processes share them; each process numbers the instances it uses from 1, and
// a program declares as many instances of a standin as the process that needed most.
#pragma once

#include <cstdint>

#include "platform/astring.h"
#include "services/enums.h"
#include "services/sequence.h"

class StandinSqlHostVar {
public:
    // The standin of the shape, with one more instance in use; made when none has the shape.
    static StandinSqlHostVar* find(Enum_DataType dataType, std::uint32_t length, std::uint32_t scale, ABoolean evenSql);
    // Before each process: instances count from 1 again.
    static void resetUseCounts();
    // Every standin, in order of creation.
    static sequence& list();
    // Deletes every standin and empties the list: at the end of a run, and when an
    // application's analysis starts afresh.
    static void deleteAll();

    std::uint32_t useCount = 1;     // instances used by the process being analysed
    std::uint32_t maxUseCount = 1;  // the instances to declare
    const Enum_DataType dataType;
    const std::uint32_t length;
    const std::uint32_t scale;
    const ABoolean evenSql;
    // Declared as a length and data pair (long character and double-byte values on the targets
    // whose SQL takes them only so).
    const ABoolean isVarChar;

private:
    StandinSqlHostVar(Enum_DataType dataType, std::uint32_t length, std::uint32_t scale, ABoolean evenSql);
};
