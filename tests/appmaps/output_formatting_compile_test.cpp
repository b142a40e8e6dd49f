// The output formatting blocks of a print map's variables of every kind, compiled by GnuCOBOL
// inside a small mapping program: the internal map as a mapping program receives it, an output
// area with a field for each variable, the default-text record and the work items the blocks use.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/appmaps/formatted_variable.h"
#include "tests/support/cobol_check.h"
#include "tests/support/temp_dir.h"

using namespace formatted_variable;

namespace {
// One variable of each kind the editing tells apart, each on its own row.
std::vector<Variable> everyKind() {
    const std::string numeric = R"(, "numericData": true)";
    // The justification goes into the JSON as it stands, so a letter must bring its own quotation
    // marks ("\"L\"") while the default 0 stays a bare number.
    const auto date = [](const char* mask, const char* justification = "0") {
        return std::string("\"justification\": ") + justification + R"(, "dateFormat": ")" + mask + "\"";
    };
    // Members a line leaves out keep the defaults of Variable. A numeric variable added here needs
    // more than 4 bytes, because writeBlocks declares its QYZDATA-R view only from 5 bytes on but
    // names that view for each numeric variable.
    std::vector<Variable> variables = {
        {.name = "CHARL", .generalEdits = R"("justification": "L", "fillChar": "*")", .text = "NONE"},
        {.name = "CHARR", .generalEdits = R"("justification": "R", "fillChar": " ")"},
        {.name = "CHARX", .length = 12, .generalEdits = R"("justification": 0, "fillChar": "-")"},
        {.name = "QUOTED", .length = 5, .generalEdits = R"("justification": 0, "fillChar": "\"")"},
        {.name = "NUML", .length = 12, .field = numeric, .generalEdits = R"("justification": "L", "fillChar": "*")",
         .numericEdits = R"("sign": "L")"},
        {.name = "NUMR", .length = 12, .field = numeric, .generalEdits = R"("justification": "R", "fillChar": "0")",
         .numericEdits = R"("sign": "L")"},
        {.name = "NUMRB", .length = 12, .field = numeric, .generalEdits = R"("justification": "R")",
         .numericEdits = R"("sign": "L")"},
        {.name = "NUMZ", .length = 8, .field = numeric, .generalEdits = R"("justification": 0)",
         .numericEdits = R"("zeroEdit": true)"},
        {.name = "DATEA", .length = 8, .field = numeric, .generalEdits = date("MM/DD/YY", "\"L\"")},
        {.name = "DATEB", .length = 10, .field = numeric, .generalEdits = date("SYSGREGRN")},
        {.name = "DATEC", .length = 6, .field = numeric, .generalEdits = date("SYSJULIAN")},
        {.name = "DATED", .length = 10, .field = numeric, .generalEdits = date("YYYY-MM-DD")},
        {.name = "DATEE", .length = 7, .field = numeric, .generalEdits = date("DDD.YY-", "\"L\"")},
        {.name = "DATEF", .length = 8, .generalEdits = date("SYSGREGRN")},
        {.name = "DATEG", .length = 8, .generalEdits = date("SYSJULIAN", "\"L\"")},
        {.name = "DATEH", .length = 10, .generalEdits = date("DD.MM.YYYY")},
        {.name = "DATEI", .length = 6, .generalEdits = date("DDD/YY")},
        {.name = "DBCSR", .field = R"(, "dbcs": true)", .generalEdits = R"("justification": "R", "fillChar": "*")"},
        {.name = "MIXED", .field = R"(, "mixed": true)", .generalEdits = date("MM/DD/YY")},
        {.name = "ONE", .length = 1, .generalEdits = R"("fillChar": "*")"},
        {.name = "MULTI", .length = 6, .generalEdits = R"("justification": "L", "fillChar": "*")", .occurrences = {1, 2, 3}},
        {.name = "QYZMSG", .length = 30, .text = "ENTER THE DATA"},
    };
    // The row moves on by the number of occurrences, so MULTI with its three starts on row 25 and
    // QYZMSG follows on row 28, not 26.
    unsigned row = 5;
    for (Variable& v : variables) {
        v.row = row;
        row += static_cast<unsigned>(v.occurrences.size());
    }
    return variables;
}

// Works on a copy of the left operand, so a caller has to assign the result back to keep the added
// line.
Lines operator+(Lines a, const std::string& line) {
    a.push_back(line);
    return a;
}

// What the blocks of the map's variables need of the program around them: the output area
// QYZFMW-PM with a field QYZDATA for each variable (and its numeric-edited view QYZDATA-R), and
// the default-text record with a group for each field that has a text.
struct Declarations {
    // Both records start as a bare 01 level and grow while writeBlocks runs. COBOL takes no group
    // without a field or a PICTURE, so at least one variable must have a text; CHARL and QYZMSG
    // do.
    Lines outputArea = {L(7, "01  QYZFMW-PM.")};
    Lines defaults = {L(7, "01  QYZMAP-DEFAULT-PM.")};
};

// The block of each variable, as a mapping program asks for it: a variable shown several times
// inside the loop over QYZMAP-INDEX, through the table QYZMAP-DATA-PM-R.
void writeBlocks(Declarations& declarations) {
    // The map is looked up by name, so this has to run inside the callback given to written(),
    // where the model of the members exists. A failed ASSERT leaves only this function, and the
    // test body goes on.
    const Gex_Map* map = Gex_Map::find("PM", "PAYGRP");
    ASSERT_NE(map, nullptr);
    for (const Gex_MapVariable* v : objects<Gex_MapVariable>(map->editOrderVariables)) {
        const std::string name = v->genName().str();
        const bool several = v->occurs() > 1;
        const Gex_MapVarOcc* first = nullptr;
        for (const Gex_MapVarOcc* occurrence : objects<Gex_MapVarOcc>(v->occurrencesByNumber)) {
            // The first occurrence stands for the whole variable below: its length and data type
            // decide the declared field.
            if (first == nullptr) first = occurrence;
            // The group takes the occurrence's own default name and the field inside it the
            // variable's name, so the texts of two occurrences would stay apart.
            if (occurrence->hasDefaultText())
                declarations.defaults = declarations.defaults + L(11, "05  " + occurrence->defaultValueName().str() + ".") +
                                        L(13, "10  " + name + " PIC X(" + std::to_string(occurrence->length) + ").");
        }
        ASSERT_NE(first, nullptr);
        const std::string length = std::to_string(first->length);
        const bool numeric = first->dataType == TypeNUM;
        // The 3 is fixed and matches MULTI, the one variable with several occurrences; another
        // count there needs a change here.
        declarations.outputArea = declarations.outputArea + L(11, "05  " + name + (several ? " OCCURS 3." : ".")) +
                                  L(13, "10  QYZDATA PIC X(" + length + ").");
        // The edited picture must fill exactly the bytes it redefines: length - 4 signs, then 9.99
        // with its 4. For 12 bytes that is -(8)9.99, 8 + 4 = 12. At 4 bytes the repeat count would
        // be 0, which COBOL refuses.
        if (numeric && first->length > 4)
            declarations.outputArea = declarations.outputArea + L(13, "10  QYZDATA-R REDEFINES QYZDATA") +
                                      L(17, "PIC -(" + std::to_string(first->length - 4) + ")9.99.");
        const std::string source = several ? "QYZMAP-DATA-PM-R(QYZMAP-INDEX)" : "QYZMAP-DATA-PM-" + std::to_string(v->editOrder);
        // QYZDATA occurs in every group of the output area, so a reference is unique only when
        // qualified by the variable and the record. The subscript stands behind the last
        // qualifier, as COBOL requires.
        v->genFormatLogic("PM", 1, AString(source), numeric ? "QYZDATA-R" : "QYZDATA", AString("OF " + name),
                          several ? "OF QYZFMW-PM(QYZMAP-INDEX)" : "OF QYZFMW-PM");
    }
}

// The 30 bytes of QYZWORK-FORMAT-FIELD are the limit for a left-justified numeric field. The
// program is compiled and not run, so no item needs a starting value.
const Lines kWorkItems = {
    L(7, "01  QYZMAP-WORK."),
    L(11, "05  QYZMAP-INDEX PIC S9(4) COMP."),
    L(11, "05  QYZZERO-COUNT PIC S9(4) COMP."),
    L(11, "05  QYZMOVE-COUNT PIC S9(4) COMP."),
    L(11, "05  QYZFROM-COUNT PIC S9(4) COMP."),
    L(11, "05  QYZWORK-FORMAT-FIELD PIC X(30)."),
    L(11, "05  QYZDTW-WORK-MASK PIC X(64)."),
    L(11, "05  QYZHEB-REQUEST PIC X."),
    L(13, "88  QYZHEB-SET-CLEARED VALUE \"Y\"."),
};

// The national-language control block: the system masks and the offsets of their parts.
Lines nationalLanguageBlock() {
    Lines lines = {L(7, "01  QYZIOE-NLS-CONTROL."), L(11, "05  QYZIOE-SYSGREGRN-SHORT PIC X(8)."),
                   L(11, "05  QYZIOE-SYSGREGRN-LONG PIC X(10)."), L(11, "05  QYZIOE-SYSJULIAN-SHORT PIC X(6)."),
                   L(11, "05  QYZIOE-SYSJULIAN-LONG PIC X(8).")};
    // Each prefix is joined with each part, as in QYZIOE-SYSGREGRS-YY-OFF: 2 times 6 offsets here
    // and 2 times 4 in the next loop.
    for (const char* prefix : {"QYZIOE-SYSGREGRS", "QYZIOE-SYSGREGRL"})
        for (const char* part : {"YY", "YYYY", "MM", "DD", "S1", "S2"})
            lines = lines + L(11, std::string("05  ") + prefix + "-" + part + "-OFF PIC S9(4) COMP.");
    for (const char* prefix : {"QYZIOE-SYSJULS", "QYZIOE-SYSJULL"})
        for (const char* part : {"YY", "YYYY", "DDD", "SEP"})
            lines = lines + L(11, std::string("05  ") + prefix + "-" + part + "-OFF PIC S9(4) COMP.");
    return lines;
}

using OutputFormattingCompile = FormattedVariable;
}  // namespace

TEST_F(OutputFormattingCompile, TheBlocksOfEveryKindOfVariableCompileInsideAMappingProgram) {
    // A missing compiler fails the test instead of skipping it.
    ASSERT_TRUE(cobcAvailable()) << "cobc is not installed: scripts/setup.sh installs it";
    // The second set turns on its three options together, so each set of blocks is compiled once
    // with the defaults and once with all three.
    const Options optionSets[] = {{}, {.useNullFill = true, .useSetFull = true, .leftJustify = true}};
    for (const Options& options : optionSets) {
        const Lines internalMap = written(everyKind(), [] {
            const Gex_Map* map = Gex_Map::find("PM", "PAYGRP");
            ASSERT_NE(map, nullptr);
            map->genInternalMapDefinition(true);
        }, options);
        // Fresh for each pass, and filled only while the blocks are written; the program text must
        // therefore be put together after that call.
        Declarations declarations;
        const Lines blocks = written(everyKind(), [&] { writeBlocks(declarations); }, options);
        // A program without blocks could compile without a diagnostic, so an empty result has to
        // be caught here.
        ASSERT_FALSE(blocks.empty());
        // The data items come before the PROCEDURE DIVISION that names them, and the period after
        // GOBACK ends the last sentence.
        const Lines program = Lines{L(7, "IDENTIFICATION DIVISION."), L(7, "PROGRAM-ID. FORMATPM."),
                                    L(7, "DATA DIVISION."), L(7, "WORKING-STORAGE SECTION.")} +
                              kWorkItems + nationalLanguageBlock() + declarations.outputArea + declarations.defaults +
                              internalMap + Lines{L(7, "PROCEDURE DIVISION."), L(7, "QYZFORMAT-PM SECTION.")} + blocks +
                              Lines{L(11, "GOBACK.")};
        const TempDir out;
        const std::string path = out / "FORMATPM.CBL";
        std::ofstream file(path);
        for (const std::string& line : program) file << line << "\n";
        // Closing flushes the buffered lines, so the compiler reads the whole program.
        file.close();
        // Comparing the text itself puts the compiler's messages into the failure. One flag is
        // enough to tell the passes apart, since the three are set together.
        EXPECT_EQ(cobolDiagnosticsText(path), "") << "null fill, asterisks, left justify: " << options.useSetFull;
    }
}
