#include "appmaps/terminal_map_input.h"

#include <cstdint>

#include "appmaps/map_requests.h"
#include "model/maps.h"
#include "services/quoted_text.h"
#include "services/runtime_request.h"

namespace {
// The condition of the rows: the map has no message field QYZMSG.
enum : std::uint32_t { kNoMessageField = 1u << 0 };

std::uint32_t conditionsOf(const Gex_Map& map) { return map.hasQYZMSG ? 0u : kNoMessageField; }

constexpr Row kRebuildUnlessHelp[] = {
    {col(12), "IF NOT QYZRTS-IN-HELP-ACTIVE"},
    {Targets::all, kNoMessageField, col(15), "AND NOT QYZRTS-IN-OUTPUT-MSG-SAVED"},
    {col(14), "MOVE QYZRTS-REBUILD-MAP TO QYZMSR-FUNCTION-ID"},
};
constexpr Row kRebuildUnlessHelpEnd[] = {
    {col(12), "END-IF"},
    {col(12), "MOVE {mapliteral} TO QYZCTL-OUTBOUND-MAP"},
};

constexpr Row kReadRequest[] = {
    {col(12), "PERFORM QYZHANDLE-MSRREAD-REQUEST"},
    {col(12), "IF QYZMSR-FUNCTION-ID = QYZRTS-FORMAT-INPUT"},
    {col(14), "SET QYZMAP-EDIT-NOT-DONE OF {map} TO TRUE"},
    {col(12), "END-IF"},
};

constexpr Row kClearKey[] = {
    {col(14), "WHEN QYZAID-CLEAR"},
    {col(16), "MOVE QYZRTS-SSM-IN-STATUS TO QYZRTS-SSM-STATUS"},
    {col(16), "MOVE QYZCTL-INBOUND-MAP TO QYZCTL-OUTBOUND-MAP"},
};

constexpr Row kHelpKeys[] = {
    {col(14), "WHEN QYZAID-HELP"},
    {col(16), "PERFORM QYZHANDLE-HELP-REQUEST"},
    {col(14), "WHEN QYZRTS-IN-HELP-ACTIVE"},
    {col(16), "PERFORM QYZHANDLE-RESEND-DATA-MAP"},
    {col(14), "WHEN OTHER"},
};

constexpr Row kSaveAndEnd[] = {
    {col(20), "PERFORM QYZSAVE-WS"},
    {Targets::all, kNoMessageField, col(20), "IF QYZMNO-ERROR"},
    {Targets::all, kNoMessageField, col(22), "PERFORM QYZSAVE-MSG-AREA"},
    {Targets::all, kNoMessageField, col(22), "SET QYZRTS-OUTPUT-MSG-SAVED TO TRUE"},
    {Targets::all, kNoMessageField, col(20), "END-IF"},
    {col(20), "GO TO QYZTERMINATE"},
};

constexpr Row kKeepErrorMessage[] = {
    {col(20), "IF QYZMNO-ERROR"},
    {col(22), "SET QYZRTS-IN-OUTPUT-MSG-SAVED TO TRUE"},
    {col(20), "END-IF"},
};
}  // namespace

void writeRebuildUnlessHelp(Module& unit, unsigned long site, const Gex_Map& map) {
    writeRows(unit, site, kRebuildUnlessHelp, {}, conditionsOf(map));
    mapServicesRequest(unit, site, map.genName(), col(14), TerminateTest{.column = col(14), .goTo = 3});
    const Fill fills[] = {{"mapliteral", quotedLiteral(map.gexName(), '"')}};
    writeRows(unit, site, kRebuildUnlessHelpEnd, fills);
}

void writeMapRead(Module& unit, unsigned long site, const Gex_Map& map) {
    const Fill fills[] = {{"map", map.genName()}};
    writeRows(unit, site, kReadRequest, fills);
    mapServicesRequest(unit, site, map.genName(), col(12), TerminateTest{});
    codeLine(unit, site, col(12), "EVALUATE TRUE");
}

void writeClearKey(Module& unit, unsigned long site, std::span<const Row> before) {
    writeRows(unit, site, kClearKey);
    writeRows(unit, site, before);
    codeLine(unit, site, col(16), "GO TO QYZTERMINATE");
}

void writeHelpKeys(Module& unit, unsigned long site) { writeRows(unit, site, kHelpKeys); }

void writeSaveAndEnd(Module& unit, unsigned long site, const Gex_Map& map) {
    writeRows(unit, site, kSaveAndEnd, {}, conditionsOf(map));
}

void writeKeepErrorMessage(Module& unit, unsigned long site) { writeRows(unit, site, kKeepErrorMessage); }
