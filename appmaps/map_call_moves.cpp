// The moves between a map's call area QYZAE-<map> and its internal map QYZMP-<map>, which a
// called program makes when it starts and before it returns, and a calling program around the
// calls it passes the map to. Both records name each variable's
// data item alike and make a repeated variable an element of a table, so one reference with the
// subscript QYZMAP-INDEX addresses the same occurrence in either. The statements end without a
// period: they stand inside the caller's IF.
#include <cstdint>

#include "appmaps/named_variables.h"
#include "model/map_variables.h"
#include "model/maps.h"
#include "services/module.h"
#include "services/program_lines.h"

namespace {
Module module("ZQNMPMOV", "G0");

constexpr When kNumeric = When::fact(0);  // moved by reference modification over its whole length, byte for byte
constexpr When kElementary = !kNumeric;   // moved as an elementary item

// One variable, or one occurrence inside the loop: {from} and {to} are the variable's references
// in the two records, subscripted inside the loop.
constexpr Row kMoveRows[] = {
    {Targets::all, kNumeric, col(12), "MOVE {from}(1:LENGTH OF {from})"},
    {Targets::all, kNumeric, col(14), "TO {to}(1:LENGTH OF {to})"},
    {Targets::all, kElementary, col(12), "MOVE {from}"},
    {Targets::all, kElementary, col(14), "TO {to}"},
};

// The loop over the occurrences of a repeated variable, its moves 2 columns further right.
constexpr Row kLoopHeadRows[] = {
    {col(12), "PERFORM WITH TEST AFTER"},
    {col(14), "VARYING QYZMAP-INDEX FROM 1 BY 1"},
    {col(14), "UNTIL QYZMAP-INDEX = {occurs}"},
};
constexpr Row kLoopEndRows[] = {
    {col(12), "END-PERFORM"},
};

// Only a changed variable is moved back, and selected for output: its moves stand inside the
// test, 2 columns further right.
constexpr Row kChangedTestRows[] = {
    {col(12), "IF {to} NOT ="},
    {col(15), "{from}"},
    {col(14), "SET QYZHAST-OUTPUT-SELECTED"},
    {col(16), "OF {internal}"},
    {col(16), "TO TRUE"},
};
constexpr Row kChangedEndRows[] = {
    {col(12), "END-IF"},
};

void genMoves(const Gex_MapVariable& variable, const AString& from, const AString& to, const AString& subscript) {
    const AString name = variable.genName() + " OF ";
    const Fill fills[] = {{"from", name + from + subscript}, {"to", name + to + subscript}};
    writeRows(module, kMoveRows, fills, factIf(variable.dataType() == TypeNUM, kNumeric));
}

void genChangedMoves(const Gex_MapVariable& variable, const AString& from, const AString& to, const AString& internal,
                     const AString& subscript) {
    const AString name = variable.genName() + " OF ";
    const Fill fills[] = {{"from", name + from + subscript},
                          {"to", name + to + subscript},
                          {"internal", name + internal + subscript}};
    writeRows(module, kChangedTestRows, fills);
    {
        const IndentScope changed = IndentScope::relative(2);
        genMoves(variable, from, to, subscript);
    }
    writeRows(module, kChangedEndRows);
}
}  // namespace

void Gex_Map::genMoveCallData(const AString& from, const AString& to, ABoolean markChanged) const {
    const AString internal = "QYZIMAP-" + genName();
    const auto moves = [&](const Gex_MapVariable& variable, const AString& subscript) {
        if (markChanged)
            genChangedMoves(variable, from, to, internal, subscript);
        else
            genMoves(variable, from, to, subscript);
    };
    for (const Gex_MapVariable* variable : namedVariables(*this)) {
        const std::uint32_t occurs = variable->occurs();
        if (occurs < 2) {
            moves(*variable, "");
            continue;
        }
        const Fill fills[] = {{"occurs", AString(occurs)}};
        writeRows(module, kLoopHeadRows, fills);
        {
            const IndentScope loopBody = IndentScope::relative(2);
            moves(*variable, "(QYZMAP-INDEX)");
        }
        writeRows(module, kLoopEndRows);
    }
}

void Gex_Map::moveDataFromCall() { genMoveCallData("QYZAE-" + genName(), "QYZMP-" + genName()); }

void Gex_Map::moveDataToCall() { genMoveCallData("QYZMP-" + genName(), "QYZAE-" + genName()); }

void Gex_Map::moveChangedDataFromCall() const { genMoveCallData("QYZAE-" + genName(), "QYZMP-" + genName(), true); }
