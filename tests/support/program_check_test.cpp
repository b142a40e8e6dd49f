// The completeness check of generated programs: first on small written fragments, then on whole
// programs generated through the reader and a GenAppl task.
#include "tests/support/program_check.h"
#include "tests/support/cobol_check.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "model/application.h"
#include "services/task_set.h"
#include "templates/template_mgr.h"
#include "tests/support/code_columns.h"
#include "tests/support/task_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_paths.h"
#include "tests/support/written_lines.h"

namespace {
// A comment line and a continuation line: column 7 holds the indicator.
std::string commentLine(const std::string& text) { return "      *" + text; }
// Column 7 takes the hyphen, and column - 8 blanks put the text at the given column: for 12, six
// blanks, the hyphen and four blanks fill columns 1 to 11. The column must be at least 8, because
// the subtraction is unsigned and would wrap to a huge count.
std::string continued(unsigned column, const std::string& text) { return "      -" + std::string(column - 8, ' ') + text; }

// The fragments are appended to these lines, so a name declared here is never expected in a case's
// list. The entries take the different ways collectDeclarations recognises a name: a section
// header, a paragraph alone in area A, level numbers 01, 05, 77 and 88, and INDEXED BY for
// TABLE-I. AREA-A-X starts at column 9 to show that a header may start past column 8, as long as
// it starts within columns 8 to 11.
const Lines kDeclarations = {
    at(8, "WORKING-STORAGE SECTION."),
    at(8, "01  REC."),
    at(12, "05  FIELD-A PIC X(8)."),
    at(12, "05  FILLER PIC X(2)."),
    at(12, "05  TABLE-E PIC X OCCURS 5 TIMES INDEXED BY TABLE-I."),
    at(12, "05  FLAG PIC X."),
    at(14, "88  FLAG-ON VALUE \"Y\"."),
    at(8, "77  COUNTER PIC S9(4) COMP."),
    at(8, "MAIN-LINE SECTION."),
    at(8, "MAIN-LINE-X."),
    verb("EXIT."),
    at(9, "AREA-A-X."),
    verb("EXIT."),
};

// A fragment needs no complete program around it: namesOf turns the lines into one token stream
// and StatementReader acts on the verbs it meets there. The comparison is for equality, so a case
// fails both when a use is missed and when a qualifier or keyword is wrongly taken for a name.
TEST(ProgramCheck, FragmentsReportExactlyTheNamesUsedAndNotDeclared) {
    struct Case {
        const char* label;
        Lines statements;
        // Sorted and without duplicates, since undeclaredNames subtracts one std::set from
        // another. The order is that of the characters, not of the statements: the inline PERFORM
        // case uses NO-INDEX first but lists NO-FLAG before it, as F sorts before I.
        std::vector<std::string> undeclared;
    };
    // In the row of OF qualifiers, nameOperand() takes FIELD-A and FIELD-B and steps over what
    // follows OF; OTHER-REC is declared nowhere, but as a qualifier it is not counted, so only
    // FIELD-B is listed. In the row of line tags, 11 columns before the verb, 17 characters of
    // text and 44 blanks fill 72 columns, so the tag begins at column 73 and codeLines cuts it
    // off. The last row expects nothing even for :GONE-B, because exec() collects names from SQL
    // blocks alone.
    const Case cases[] = {
        {"a declared section and paragraph", {verb("PERFORM MAIN-LINE"), verb("GO TO MAIN-LINE-X.")}, {}},
        {"a paragraph anywhere in area A", {verb("GO TO AREA-A-X.")}, {}},
        {"an undeclared section", {verb("PERFORM OTHER-SECTION")}, {"OTHER-SECTION"}},
        {"PERFORM THRU", {verb("PERFORM MAIN-LINE THRU LAST-ONE")}, {"LAST-ONE"}},
        {"inline PERFORMs name nothing",
         {verb("PERFORM WITH TEST AFTER UNTIL FLAG-ON"), verb("END-PERFORM"),
          verb("PERFORM VARYING COUNTER FROM 1 BY 1 UNTIL COUNTER > 5"), verb("END-PERFORM"),
          verb("PERFORM COUNTER TIMES"), verb("END-PERFORM")},
         {}},
        {"the index, its start and step, and the condition of an inline PERFORM",
         {verb("PERFORM WITH TEST AFTER"), clause("VARYING NO-INDEX FROM START-X BY STEP-X"),
          clause("UNTIL NO-INDEX = 3 OR NO-FLAG"), verb("END-PERFORM")},
         {"NO-FLAG", "NO-INDEX", "START-X", "STEP-X"}},
        {"GO TO DEPENDING ON", {verb("GO TO MAIN-LINE PART-B PART-C DEPENDING ON COUNTER")}, {"PART-B", "PART-C"}},
        {"MOVE to an undeclared item", {verb("MOVE FIELD-A TO NOWHERE")}, {"NOWHERE"}},
        {"MOVE from an undeclared item to several", {verb("MOVE SOURCE-X TO FIELD-A COUNTER.")}, {"SOURCE-X"}},
        {"literals, numbers and figurative constants",
         {verb("MOVE \"QUOTED TEXT\" TO FIELD-A"), verb("MOVE 'IT''S' TO FIELD-A"), verb("MOVE X\"00\" TO FLAG"),
          verb("MOVE -12.5 TO COUNTER"), verb("MOVE SPACES TO FIELD-A"), verb("MOVE ALL \"*\" TO FIELD-A"),
          verb("MOVE LOW-VALUES TO REC")},
         {}},
        {"OF qualifiers", {verb("MOVE FIELD-A OF REC TO FIELD-B OF OTHER-REC")}, {"FIELD-B"}},
        {"subscripts and reference modification",
         {verb("MOVE TABLE-E (TABLE-I) TO FIELD-A (1:COUNTER)"), verb("MOVE GONE (3) TO FIELD-A")},
         {"GONE"}},
        {"SET receivers and senders",
         {verb("SET FLAG-ON TO TRUE"), verb("SET TABLE-I UP BY 1"), verb("SET MISSING-88 TO TRUE"),
          verb("SET ADDRESS OF REC TO LINK-PTR")},
         {"LINK-PTR", "MISSING-88"}},
        {"comment lines",
         {commentLine("     PERFORM COMMENTED-OUT"), commentLine("MOVE A TO B")},
         {}},
        {"line tags",
         {verb("PERFORM MAIN-LINE") + std::string(72 - 11 - 17, ' ') + "ZQNRCXYZ"},
         {}},
        {"a continued word and a continued literal",
         {verb("MOVE \"A LITERAL THAT RUNS ON TO THE END OF THE LINE MOVE X TO Y"),
          continued(12, "\" AND GOES ON\" TO FIELD-A"), verb("PERFORM PART-"), continued(12, "D")},
         {"PART-D"}},
        {"IF: relations, condition names and the words between them",
         {verb("IF FIELD-A GREATER THAN LIMIT-A AND FLAG-ON"),
          clause("OR COUNTER IS NOT EQUAL TO ZERO AND NOT FLAG-OFF"), verb("END-IF")},
         {"FLAG-OFF", "LIMIT-A"}},
        {"IF: class and sign conditions, operators and parentheses",
         {verb("IF (FIELD-A NUMERIC OR FIELD-A ALPHABETIC-UPPER)"), clause("AND COUNTER POSITIVE"),
          clause("AND (COUNTER + 1) * 2 >= DIVIDEND-B / 3 AND COUNTER < -1"), verb("END-IF")},
         {"DIVIDEND-B"}},
        {"IF: the condition ends where the statements begin",
         {verb("IF FLAG-ON THEN MOVE SOURCE-X TO FIELD-A"), verb("ELSE PERFORM GONE-PARA END-IF"),
          verb("IF FLAG-ON NEXT SENTENCE.")},
         {"GONE-PARA", "SOURCE-X"}},
        {"IF: qualifiers, subscripts and reference modification",
         {verb("IF TABLE-E OF REC (TABLE-I) = FIELD-A (1:COUNTER) OF REC"),
          verb("OR FIELD-A OF OTHER-REC = SPACES OR GONE (3) = ALL \"*\""), verb("END-IF")},
         {"GONE"}},
        {"EVALUATE subjects and WHEN values and conditions",
         {verb("EVALUATE TRUE ALSO SUBJECT-B"), verb("WHEN FLAG-ON ALSO 1 THRU MAXIMUM-C"), clause("CONTINUE"),
          verb("WHEN COUNTER > LIMIT-D ALSO ANY"), verb("WHEN OTHER"), clause("PERFORM MAIN-LINE"),
          verb("END-EVALUATE")},
         {"LIMIT-D", "MAXIMUM-C", "SUBJECT-B"}},
        {"EVALUATE of a name, WHEN NOT and consecutive WHENs",
         {verb("EVALUATE COUNTER"), verb("WHEN 1"), verb("WHEN NOT VALUE-E"), clause("MOVE 2 TO COUNTER"),
          verb("END-EVALUATE")},
         {"VALUE-E"}},
        {"COMPUTE receivers and expression",
         {verb("COMPUTE COUNTER ROUNDED RESULT-B ="), clause("(COUNTER + ADDEND-C) * 2 ** EXPONENT-D"),
          clause("ON SIZE ERROR MOVE ZERO TO OVERFLOW-E"), verb("END-COMPUTE")},
         {"ADDEND-C", "EXPONENT-D", "OVERFLOW-E", "RESULT-B"}},
        {"CALL USING by reference, content and value, with and without BY",
         {verb("CALL \"SUBPGM\" USING FIELD-A BY REFERENCE PARM-B"),
          clause("BY CONTENT \"C\" LENGTH OF PARM-C ADDRESS OF PARM-D OF REC"), clause("BY VALUE COUNTER OMITTED"),
          verb("CALL PROGRAM-NAME USING REC"),
          verb("CALL \"SUBPGM\" USING CONTENT \"P\" LENGTH OF PARM-E"), clause("REFERENCE PARM-F")},
         {"PARM-B", "PARM-C", "PARM-D", "PARM-E", "PARM-F", "PROGRAM-NAME"}},
        {"CALL without USING and the statements of its exception phrase",
         {verb("CALL \"SUBPGM\""), verb("CALL \"SUBPGM\" USING FIELD-A ON EXCEPTION PERFORM GONE-PARA"), verb("END-CALL")},
         {"GONE-PARA"}},
        {"EXEC SQL host variables, qualified and with indicators",
         {verb("EXEC SQL"), clause("SELECT COL1, COL2 INTO :HOST-A,"),
          clause(":QYZSQL-ROW-H.HOST-B:QYZSQL-ROW-I.INDICATOR-B"),
          clause("FROM T WHERE COL3 = :FIELD-A AND COL4 = 'A:B'"), clause("AND COL5 = :REC.FLAG"), verb("END-EXEC"),
          verb("EXEC SQL UPDATE T SET COL = :FIELD-A, COL2 = :HOST-C"), verb("END-EXEC")},
         {"HOST-A", "HOST-B", "HOST-C", "INDICATOR-B"}},
        {"EXEC SQL cursors and prepared statements: declared by DECLARE and PREPARE, used elsewhere",
         {verb("EXEC SQL DECLARE CRS-A CURSOR WITH HOLD FOR STMT-A END-EXEC"),
          verb("EXEC SQL DECLARE CRS-B CURSOR FOR SELECT COL1 FROM T END-EXEC"),
          verb("EXEC SQL PREPARE STMT-B FROM :FIELD-A END-EXEC"), verb("EXEC SQL OPEN CRS-A END-EXEC"),
          verb("EXEC SQL FETCH CRS-C INTO :FIELD-A END-EXEC"), verb("EXEC SQL CLOSE CRS-D END-EXEC"),
          verb("EXEC SQL EXECUTE STMT-B USING :FIELD-A END-EXEC"), verb("EXEC SQL EXECUTE STMT-C END-EXEC"),
          verb("EXEC SQL EXECUTE IMMEDIATE :FIELD-A END-EXEC"),
          verb("EXEC SQL DELETE FROM T WHERE CURRENT OF CRS-E END-EXEC")},
         {"CRS-C", "CRS-D", "CRS-E", "STMT-A", "STMT-C"}},
        {"the other EXEC blocks",
         {verb("EXEC TXMR READQ TS QUEUE(QUEUE-NAME) INTO(GONE-A) END-EXEC"),
          verb("EXEC DLI GU USING PCB(1) SEGMENT(SEG) INTO(:GONE-B) END-EXEC")},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(undeclaredNames(kDeclarations + c.statements), c.undeclared);
    }
}

TEST(ProgramCheck, FillerAndVerbsAreNeverDeclaredNames) {
    const ProgramNames names = namesOf(kDeclarations);
    // FILLER follows a level number just as FIELD-A does, so collectDeclarations would take it if
    // reservedWords() did not list it and make isName() refuse it.
    EXPECT_EQ(names.declared.count("FILLER"), 0u);
    for (const char* name : {"REC", "FIELD-A", "TABLE-E", "FLAG", "FLAG-ON", "COUNTER", "MAIN-LINE", "MAIN-LINE-X"})
        EXPECT_EQ(names.declared.count(name), 1u) << name;
}

TEST(ProgramCheck, RunTimeNamesAreExplainedAndOthersAreNot) {
    const Lines statements = kDeclarations + Lines{verb("MOVE \"P\" TO QYZRTS-PRC-NAME"), verb("MOVE QYZPROGM TO FIELD-A"),
                                                   verb("PERFORM UNHEARD-OF")};
    // All three names are used and not declared, so the first list holds them all, QYZPROGM ahead
    // of QYZRTS-PRC-NAME because P sorts before R. The second list drops the two QYZ names through
    // isRunTimeName(); neither is KQFCOMMAREA, the one translator name, so both must be found in
    // runTimeStandInNames().
    EXPECT_EQ(undeclaredNames(statements), (std::vector<std::string>{"QYZPROGM", "QYZRTS-PRC-NAME", "UNHEARD-OF"}));
    EXPECT_EQ(unexplainedNames(statements), std::vector<std::string>{"UNHEARD-OF"});
}

// Changes just the first occurrence, in the copy that the by-value parameter holds. When `from` is
// absent the text comes back unchanged and nothing fails, so the strings passed in must match the
// example file to the character, blanks after the colons included.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The shipped example, written into `out` with the test catalogues.
std::string exampleDefinition(const TempDir& out) {
    // The output directory becomes the caller's temporary one, and the bare reserved-word file
    // name gets the fixtures path. Both paths go into the JSON text as they are, so they must hold
    // no character that JSON needs escaped, such as a double quote or a backslash.
    std::string text = fileText(std::string(ZQN_TEST_FIXTURES) + "/../../examples/batch_application.json");
    text = replaced(text, R"("genOut": "out")", R"("genOut": ")" + out.path() + "\"");
    return replaced(text, R"("reservedWordsFileName": "ZQNRES.WRD")",
                    R"("reservedWordsFileName": ")" + std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD\"");
}

// The tables of a program that uses tables: the message table of its prefix PAYM (not an
// additional table), a table kept after use and one that is not, with a numeric group column.
const std::string kTableMembers = R"(
  {"table": {"name": "PAYMENU", "tableType": "MESSAGE",
             "columns": [{"name": "MSGNO", "level": 3, "bytes": 4, "dataType": "NUM"},
                         {"name": "MSGTEXT", "level": 3, "bytes": 30, "dataType": "CHA"}],
             "rows": [["1", "Not found"]]}},
  {"table": {"name": "STATES", "usedByAppl": true,
             "columns": [{"name": "STCODE", "level": 3, "bytes": 2, "dataType": "CHA"}], "rows": [["AL"]]}},
  {"table": {"name": "RATES", "usedByAppl": true,
             "columns": [{"name": "RATE", "level": 3, "bytes": 4, "dataType": "NUM"},
                         {"name": "RATEHI", "level": 4, "bytes": 2, "dataType": "NUM"},
                         {"name": "RATELO", "level": 4, "bytes": 2, "dataType": "NUM"}],
             "rows": [["1234"]]}},)";
// This text is pasted into the application object after another entry, so it starts with a comma;
// kTableMembers goes in front of the process member and ends with one. The two belong together, as
// STATES and RATES are listed here by the names defined there. PAYMENU is named only through its
// prefix PAYM.
const std::string kTableUse = R"(, "msgTablePrefix": "PAYM",
  "additionalMembers": [{"kind": "TABLE", "name": "STATES"}, {"kind": "TABLE", "name": "RATES"}],
  "tableOptions": [{"table": "RATES", "keepAfterUse": false}])";

// A one-process application of the given kind on the given target, with the print file QYZPRINT
// and the tables above when asked for.
// A map group of a print map with every print option the target takes, on the target.
std::string mappingDefinition(const TempDir& out, const std::string& target) {
    const std::string options = R"("genMspSeq": true, "genMspLsqf": true, )";
    // Three tasks in sequence: control sets the target and the output directory, define makes the
    // map and its group, and genMapGroup names the group to generate. PMAP joins the group through
    // its group value, so PAYGRP has to be spelled alike in all three places.
    return R"({"tasks": [{"control": {"targSys": ")" + target + R"(", "language": "ENU", "genOut": ")" + out.path() +
           R"(", "mbrName": "RUN", "reservedWordsFileName": ")" + ZQN_TEST_FIXTURES + R"(/ZQNRES.WRD", )" + options +
           R"("symbolicParameters": [{"name": "QYZENV", "value": ")" + target + R"("}]}}, )" +
           R"({"define": {"members": [{"map": {"name": "PMAP", "group": "PAYGRP", "rows": 24, "cols": 80, )" +
           R"("startRow": 1, "startCol": 1, "devices": ["PRINTER"], "fields": [{"row": 2, "column": 2, "length": 5, )" +
           R"("variable": {"name": "PVAR"}}]}}, {"mapGroup": {"name": "PAYGRP", "areas": [{"rows": 60, "cols": 132, )" +
           R"("startRow": 1, "startCol": 1, "device": "PRINTER"}]}}]}}, {"genMapGroup": "PAYGRP"}]})";
}

// Builds the definition from optional JSON fragments, each of which brings its own comma, so
// leaving one out still gives valid JSON. `statements` is the inside of the process's statement
// array: empty text gives [], and several statements would need commas between them.
std::string smallDefinition(const TempDir& out, const std::string& target, const std::string& appType,
                            bool printFile = false, bool tables = false, const std::string& statements = "") {
    // On these two targets the application names PAYPSB and the member list ends with that PSB.
    // One flag controls both pieces, because the name alone would refer to a PSB that the
    // definition does not hold.
    const bool qdb = target == "QDBVS" || target == "QDBBMP";
    return R"({"tasks": [{"control": {"targSys": ")" + target + R"(", "language": "ENU", "genOut": ")" + out.path() +
           R"(", "mbrName": "RUN", "genDate": "20261212", "genTime": "12000000", "reservedWordsFileName": ")" +
           ZQN_TEST_FIXTURES + R"(/ZQNRES.WRD", "symbolicParameters": [{"name": "QYZENV", "value": ")" + target + R"("}])" +
           (tables ? R"(, "targetNLS": "ENU")" : "") +
           (printFile ? R"(, "files": [{"name": "QYZPRINT", "fileType": "BSEQ"}])" : "") + R"(}},
           {"define": {"members": [)" + (tables ? kTableMembers : "") + R"(
             {"process": {"name": "PAYPROC", "procOption": "EXECUTE", "text": "", "statements": [)" + statements + R"(]}},
             {"application": {"name": "PAYROLL", "appType": ")" +
           appType + R"(", "mainProcesses": [{"name": "PAYPROC"}])" + (qdb ? R"(, "psbName": "PAYPSB")" : "") +
           (tables ? kTableUse : "") + "}}" +
           (qdb ? R"(, {"psb": {"name": "PAYPSB", "entries": [{"pcbType": "TP"}, {"pcbType": "TP"}]}})" : "") +
           R"(]}}, {"genAppl": "PAYROLL"}]})";
}

// Each case runs a whole definition, reads back the program part it wrote and expects the check to
// find no name that is neither declared nor a run-time name. An empty appType starts from the
// shipped example, varied by fileType and target; otherwise smallDefinition() builds the text from
// the other fields.
TEST(ProgramCheck, GeneratedProgramsUseOnlyWhatTheyDeclare) {
    struct Case {
        const char* label;
        std::string target;
        std::string appType;  // empty: the shipped example
        const char* extension;
        // Analysis facts set on the application after the Define task.
        std::function<void(Gex_Appl&)> facts;
        // The kind of the shipped example's file in place of its own.
        std::string fileType = std::string();
        // The defaults let a row stop early, but rows are filled by position, so one that needs a
        // later field must spell out those before it: {}, "", false, true reaches tables.
        // printFile, tables and statements act through smallDefinition() alone and change nothing
        // in a row with an empty appType.
        bool printFile = false;
        bool tables = false;
        // The statements of the process.
        std::string statements = std::string();
    };
    // A program called: the program's calls need their error section and clean-up.
    const std::string callsProgram = R"({"call": {"name": "PGMA"}})";
    // A connect to an SQL database: its user, password and server in table columns.
    const std::string connects = R"({"call": {"name": "QYZCONCT", "arguments": [)"
                                 R"({"subscript": [{"dot": ["STATES", "STCODE"]}, 1]}, {"subscript": [{"dot": ["STATES", "STCODE"]}, 1]},)"
                                 R"({"subscript": [{"dot": ["STATES", "STCODE"]}, 1]}]}})";
    // The RXMDS row of the shipped example passes BSEQ, the very type that the replacement looks
    // for. The file type stays as it is, but a non-empty fileType is what turns on the target
    // replacements below; with an empty one the example would keep HXABATCH as its target.
    const Case cases[] = {
        {"the shipped example", "HXABATCH", "", ".CBL", {}},
        {"the shipped example with a dynamically allocated file", "HXABATCH", "", ".CBL", {}, "KIDX-DYNAMIC"},
        {"the shipped example with a file of the run-time services", "HXABATCH", "", ".CBL", {}, "SERIAL-RTS"},
        {"the shipped example on RXMDS", "RXMDS", "", ".CBL", {}, "BSEQ"},
        {"the shipped example with a spool file on HXATXMR", "HXATXMR", "", ".CBL", {}, "SPOOL"},
        {"the shipped example with a TS queue on HXATXMR", "HXATXMR", "", ".CBL", {}, "TSMAIN"},
        {"the shipped example with a TD queue on HXATXMR", "HXATXMR", "", ".CBL", {}, "TDQUEUE"},
        {"called batch on HXABATCH", "HXABATCH", "CALLEDBATCH", ".CBL", {}},
        {"called on HXATXMR", "HXATXMR", "CALLED", ".CBL", {}},
        {"main on HXATXMR", "HXATXMR", "MAIN", ".CBL", {}},
        {"main on DKWTXMR", "DKWTXMR", "MAIN", ".CCP", {}},
        {"main batch on RXMDS", "RXMDS", "MAINBATCH", ".CBL", {}},
        {"main on QDBVS", "QDBVS", "MAIN", ".CBL", {}},
        {"main batch on QDBVS", "QDBVS", "MAINBATCH", ".CBL", {}},
        {"main batch on JRW", "JRW", "MAINBATCH", ".CBL", {}},
        {"traceback and a segmented converse on HXATXMR", "HXATXMR", "MAIN", ".CBL",
         [](Gex_Appl& appl) {
             // The process in this row has no statements, so nothing in its definition calls for a
             // converse; the flags are set directly on the application instead.
             appl.requiresTraceBack = true;
             appl.hasConverse = true;
             appl.execMode = 1;
         }},
        {"calls and native files on DKWTXMR", "DKWTXMR", "CALLED", ".CCP",
         [](Gex_Appl& appl) {
             appl.hasDKWCOBOLFile = true;
             appl.hasDXFRWithNoParms = true;
         },
         "", false, false, callsProgram},
        // The print-map clean-up names the print file's PCB mask.
        {"calls and a print file on QDBBMP", "QDBBMP", "MAINBATCH", ".CBL", {}, "", true, false, callsProgram},
        {"tables and calls on QDBBMP", "QDBBMP", "CALLEDBATCH", ".CBL",
         [](Gex_Appl& appl) { appl.usesQYZFLO = true; }, "", false, true, callsProgram},
        {"tables and calls on HXATXMR", "HXATXMR", "MAIN", ".CBL", {}, "", false, true, callsProgram},
        {"tables on RXMDS", "RXMDS", "MAINBATCH", ".CBL", {}, "", false, true},
        {"tables in a main batch program on HXABATCH", "HXABATCH", "MAINBATCH", ".CBL", {}, "", false, true},
        {"SQL on HXBBATCH", "HXBBATCH", "MAINBATCH", ".CBL", [](Gex_Appl& appl) { appl.hasSQLProcess = true; }},
        {"a journal record on QDBVS", "QDBVS", "MAINBATCH", ".CBL", {}, "", false, true,
         R"({"call": {"name": "AUDIT", "arguments": [{"subscript": [{"dot": ["STATES", "STCODE"]}, 1]}]}})"},
        {"an SQL connect on HXBBATCH", "HXBBATCH", "MAINBATCH", ".CBL", {}, "", false, true, connects},
        {"an SQL connect on DKWTXMR", "DKWTXMR", "MAIN", ".CCP", {}, "", false, true, connects},
        {"transfers without parameters on JRW", "JRW", "MAIN", ".CBL",
         [](Gex_Appl& appl) { appl.hasDXFRWithNoParms = true; }},
        {"a PSB on QDBBMP", "QDBBMP", "MAINBATCH", ".CBL", [](Gex_Appl& appl) { appl.requiresPSB = true; }},
        {"tables and the national-language option on HXABATCH", "HXABATCH", "MAINBATCH", ".CBL",
         [](Gex_Appl&) { taskSet.isNLSEnabled = true; }, "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Declared before the run and so destroyed after it, which lets the directory named in the
        // definition outlast the TaskRun that writes there. Both are new for each case, so a part
        // left by an earlier case cannot be read by mistake.
        TempDir out;
        TaskRun run;
        std::string example = exampleDefinition(out);
        if (!c.fileType.empty()) {
            example = replaced(example, R"("fileType": "BSEQ")", R"("fileType": ")" + c.fileType + "\"");
            example = replaced(example, R"("targSys": "HXABATCH")", R"("targSys": ")" + c.target + "\"");
            example = replaced(example, R"("value": "HXABATCH")", R"("value": ")" + c.target + "\"");
            // A name the midrange SELECT can take.
            example = replaced(example, R"("systemName": "PAY.DATA")", R"("systemName": "PAYDATA")");
        }
        run.run(c.appType.empty() ? example : smallDefinition(out, c.target, c.appType, c.printFile, c.tables, c.statements),
                std::make_unique<NoBuildParts>(), [&](Task& task) {
                    // The cast picks out the Define task, as PAYROLL can be found only once it has
                    // been defined. The result of find() is dereferenced directly, so a row with
                    // facts needs a definition that names its application PAYROLL, as
                    // smallDefinition() does. An empty function, the {} of many rows, tests false
                    // and is skipped.
                    if (c.facts && dynamic_cast<Task_Define*>(&task) != nullptr) c.facts(*Gex_Appl::find("PAYROLL"));
                });
        ASSERT_FALSE(run.severe()) << run.messages().raw();
        const std::vector<std::string> lines = partLines(out / (std::string("PAYROLL") + c.extension));
        // An empty part uses no names and would pass the next check without proving anything, so
        // it is stopped here.
        ASSERT_FALSE(lines.empty()) << run.messages().raw();
        EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
        // Programs for batch targets must also give no diagnostics text; for the others the name
        // check is the only one made on the lines.
        if (isBatchTarget(c.target)) {
            EXPECT_EQ(cobolDiagnosticsText(out / (std::string("PAYROLL") + c.extension)), "");
        }
    }
    // The mapping programs of a group of print maps on the targets whose print destinations
    // differ most.
    for (const char* target : {"HXATXMR", "HXABATCH", "DKWTXMR", "RXMDS"}) {
        SCOPED_TRACE(target);
        TempDir out;
        TaskRun run;
        run.run(mappingDefinition(out, target), std::make_unique<NoBuildParts>());
        ASSERT_FALSE(run.severe()) << run.messages().raw();
        // The file name depends on the target: PAYGRPP1 on HXABATCH and PAYGRP on the other three,
        // with .CBL here even for DKWTXMR. The std::string around target makes == compare
        // characters; a bare char pointer would be compared by address.
        const std::string program = std::string(target) == "HXABATCH" ? "PAYGRPP1.CBL" : "PAYGRP.CBL";
        const std::vector<std::string> lines = partLines(out / program);
        ASSERT_FALSE(lines.empty()) << run.messages().raw();
        EXPECT_EQ(unexplainedNames(lines), std::vector<std::string>{});
    }
}
}  // namespace
