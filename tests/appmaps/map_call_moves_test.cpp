// The moves between a map's call area and its internal map, both ways: a numeric variable byte
// for byte over its length, any other as an elementary item, a repeated variable in a loop over
// QYZMAP-INDEX, in edit order; and a program that holds both records and the moves passes the
// compiler's check, with the call area in working storage or received in the linkage section.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "model/maps.h"
#include "tests/appfiles/file_definitions.h"
#include "tests/appmaps/map_members.h"
#include "tests/support/cobol_check.h"
#include "tests/support/program_check.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"

using namespace file_definitions;
using namespace map_members;

namespace {
enum class Direction { FromCall, ToCall };

// The records a direction moves from and to, for map M.
std::string fromRecord(Direction d) { return d == Direction::FromCall ? "QYZAE-M" : "QYZMP-M"; }
std::string toRecord(Direction d) { return d == Direction::FromCall ? "QYZMP-M" : "QYZAE-M"; }

// A variable shown once: a numeric one through reference modification over its length.
Lines numericMove(const std::string& var, Direction d) {
    const std::string from = var + " OF " + fromRecord(d), to = var + " OF " + toRecord(d);
    return {at(12, "MOVE " + from + "(1:LENGTH OF " + from + ")"), at(14, "TO " + to + "(1:LENGTH OF " + to + ")")};
}
Lines elementaryMove(const std::string& var, Direction d) {
    return {at(12, "MOVE " + var + " OF " + fromRecord(d)), at(14, "TO " + var + " OF " + toRecord(d))};
}
// A variable shown `occurs` times: the loop and the moves of one occurrence 2 columns further in.
Lines loop(unsigned occurs, const Lines& moves) {
    return Lines{at(12, "PERFORM WITH TEST AFTER"), at(14, "VARYING QYZMAP-INDEX FROM 1 BY 1"),
                 at(14, "UNTIL QYZMAP-INDEX = " + std::to_string(occurs))} +
           moves + Lines{at(12, "END-PERFORM")};
}

std::vector<Field> shown(unsigned times, const std::string& var, unsigned length, const std::string& attributes = "") {
    std::vector<Field> fields;
    for (unsigned n = 1; n <= times; ++n) fields.push_back({n, 1, length, var, attributes, occurrence(n)});
    return fields;
}

class MapCallMoves : public ::testing::Test {
protected:
    // The moves of map M, defined with those fields, in that direction.
    Lines written(const std::vector<Field>& fields, Direction direction) {
        ApplRunOptions options;
        options.commentLevel = "MINIMUM";
        return run_.lines(members(kGroup + ", " + mapJson("M", fields), {}), [direction](Task_GenAppl&) {
            Gex_Map* map = Gex_Map::find("M", "PAYGRP");
            ASSERT_NE(map, nullptr);
            if (direction == Direction::FromCall)
                map->moveDataFromCall();
            else
                map->moveDataToCall();
        }, options);
    }
    ApplWriterRun run_;
};
}  // namespace

TEST_F(MapCallMoves, MoveEveryVariableOneWayAndItsMirrorTheOther) {
    struct Case {
        const char* what;
        std::vector<Field> fields;
        Lines (*wanted)(Direction);
    };
    const Case cases[] = {
        {"no variables", {}, [](Direction) { return Lines{}; }},
        {"numeric shown once", {{1, 1, 6, "V", kNumeric}}, [](Direction d) { return numericMove("V", d); }},
        {"character shown once", {{1, 1, 6, "V"}}, [](Direction d) { return elementaryMove("V", d); }},
        {"character shown three times", shown(3, "V", 4),
         [](Direction d) {
             return loop(3, {at(14, "MOVE V OF " + fromRecord(d) + "(QYZMAP-INDEX)"),
                             at(16, "TO V OF " + toRecord(d) + "(QYZMAP-INDEX)")});
         }},
        // The subscripted references run past column 72: such a line is moved to column 12 and
        // goes on after its last blank before column 73.
        {"numeric shown twice", shown(2, "V", 4, kNumeric),
         [](Direction d) {
             const std::string from = fromRecord(d), to = toRecord(d);
             return loop(2, {at(12, "MOVE V OF " + from + "(QYZMAP-INDEX)(1:LENGTH OF V OF"), at(13, from + "(QYZMAP-INDEX))"),
                             at(12, "TO V OF " + to + "(QYZMAP-INDEX)(1:LENGTH OF V OF"), at(13, to + "(QYZMAP-INDEX))")});
         }},
        // In edit order, B before A; the variable without a name has nothing to move.
        {"edit order",
         {{1, 1, 4, "A", "", R"(, "editOrder": 2)"}, {2, 1, 4, "B", kNumeric, R"(, "editOrder": 1)"},
          {3, 1, 4, "", "", R"(, "editOrder": 3)"}},
         [](Direction d) { return numericMove("B", d) + elementaryMove("A", d); }},
    };
    for (const Case& c : cases) {
        for (const Direction d : {Direction::FromCall, Direction::ToCall}) {
            SCOPED_TRACE(std::string(c.what) + (d == Direction::FromCall ? ", from the call area" : ", to the call area"));
            EXPECT_EQ(written(c.fields, d), c.wanted(d));
        }
    }
}

TEST_F(MapCallMoves, BackFromACallOnlyAChangedVariableIsMovedAndSelectedForOutput) {
    // The test of one variable, with its moves back 2 columns further in.
    const auto changed = [](const std::string& reference, const std::string& subscript, const Lines& moves) {
        return Lines{at(12, "IF " + reference + " OF QYZMP-M" + subscript + " NOT ="),
                     at(15, reference + " OF QYZAE-M" + subscript), at(14, "SET QYZHAST-OUTPUT-SELECTED"),
                     at(16, "OF " + reference + " OF QYZIMAP-M" + subscript), at(16, "TO TRUE")} +
               moves + Lines{at(12, "END-IF")};
    };
    struct Case {
        const char* what;
        std::vector<Field> fields;
        Lines wanted;
    };
    const Case cases[] = {
        {"no variables", {}, {}},
        {"character shown once", {{1, 1, 6, "V"}},
         changed("V", "", {at(14, "MOVE V OF QYZAE-M"), at(16, "TO V OF QYZMP-M")})},
        {"numeric shown once", {{1, 1, 6, "V", kNumeric}},
         changed("V", "", {at(14, "MOVE V OF QYZAE-M(1:LENGTH OF V OF QYZAE-M)"),
                           at(16, "TO V OF QYZMP-M(1:LENGTH OF V OF QYZMP-M)")})},
        {"character shown three times", shown(3, "V", 4),
         Lines{at(12, "PERFORM WITH TEST AFTER"), at(14, "VARYING QYZMAP-INDEX FROM 1 BY 1"),
               at(14, "UNTIL QYZMAP-INDEX = 3"), at(14, "IF V OF QYZMP-M(QYZMAP-INDEX) NOT ="),
               at(17, "V OF QYZAE-M(QYZMAP-INDEX)"), at(16, "SET QYZHAST-OUTPUT-SELECTED"),
               at(18, "OF V OF QYZIMAP-M(QYZMAP-INDEX)"), at(18, "TO TRUE"),
               at(16, "MOVE V OF QYZAE-M(QYZMAP-INDEX)"), at(18, "TO V OF QYZMP-M(QYZMAP-INDEX)"), at(14, "END-IF"),
               at(12, "END-PERFORM")}},
    };
    ApplRunOptions options;
    options.commentLevel = "MINIMUM";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Lines lines = run_.lines(members(kGroup + ", " + mapJson("M", c.fields), {}), [](Task_GenAppl&) {
            Gex_Map* map = Gex_Map::find("M", "PAYGRP");
            ASSERT_NE(map, nullptr);
            map->moveChangedDataFromCall();
        }, options);
        EXPECT_EQ(lines, c.wanted);
    }
}

namespace {
// Map M with a variable of each kind: character, numeric of 20 bytes, signed numeric with
// decimals shown three times, double-byte, date, and a character variable shown twice.
std::vector<Field> everyKind() {
    std::vector<Field> fields = {{1, 1, 10, "NAME"},
                                 {2, 1, 20, "AMOUNT", kNumeric},
                                 {6, 1, 6, "JNAME", R"(, "dbcs": true)"},
                                 {7, 1, 8, "DUE", "", R"(, "generalEdits": {"dateFormat": "SYSGREGRN"})"}};
    for (unsigned n = 1; n <= 3; ++n)
        fields.push_back({2 + n, 1, 7, "PRICE", kNumeric, occurrence(n) + R"(, "decimals": 2, "numericEdits": {"sign": "L"})"});
    for (unsigned n = 1; n <= 2; ++n) fields.push_back({8 + n, 1, 3, "PARTNO", "", occurrence(n)});
    return fields;
}
}  // namespace

TEST_F(MapCallMoves, AProgramWithBothRecordsAndTheMovesPassesTheCompilersCheck) {
    ApplRunOptions options;
    options.commentLevel = "MINIMUM";
    const std::string definition = members(kGroup + ", " + mapJson("M", everyKind()), {});
    const Lines internalMap = run_.lines(definition, [](Task_GenAppl&) {
        Gex_Map::find("M", "PAYGRP")->genInternalMapDefinition(false);
    }, options);
    const Lines moves = run_.lines(definition, [](Task_GenAppl&) {
        Gex_Map* map = Gex_Map::find("M", "PAYGRP");
        map->moveDataFromCall();
        map->moveDataToCall();
        map->moveChangedDataFromCall();
    }, options);
    for (const bool received : {false, true}) {
        SCOPED_TRACE(received ? "received in the linkage section" : "in working storage");
        const Lines callArea = run_.lines(definition, [received](Task_GenAppl&) {
            Gex_Map::find("M", "PAYGRP")->genCallStructure(received);
        }, options);
        Lines program = {at(8, "IDENTIFICATION DIVISION."), at(8, "PROGRAM-ID. MOVECHK."), at(8, "DATA DIVISION."),
                         at(8, "WORKING-STORAGE SECTION."), at(8, "COPY UXRRHWRK.")};
        program = program + internalMap;
        if (received)
            program = program + Lines{at(8, "LINKAGE SECTION.")} + callArea +
                      Lines{at(8, "PROCEDURE DIVISION USING QYZAE-M.")};
        else
            program = program + callArea + Lines{at(8, "PROCEDURE DIVISION.")};
        // The moves stand inside the caller's IF.
        program = program + Lines{at(8, "QYZMOVES SECTION."), at(12, "IF QYZMAP-INDEX NOT = ZERO")} + moves +
                  Lines{at(12, "END-IF."), at(12, "GOBACK.")};
        EXPECT_EQ(unexplainedNames(program), std::vector<std::string>{});
        const TempDir out;
        const std::string path = out / "MOVECHK.CBL";
        writeFileLines(path, program);
        EXPECT_EQ(cobolDiagnosticsText(path), "");
    }
}
