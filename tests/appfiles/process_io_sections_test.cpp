// The I/O option sections of the processes: which processes get one, the frame of the section
// with its status reset and error routing, and the writer each option is handed to.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "appfiles/process_io_sections.h"
#include "model/application.h"
#include "model/maps.h"
#include "model/processes.h"
#include "model/records.h"
#include "services/module.h"
#include "tests/appfiles/cobol_io_fixture.h"
#include "tests/appfiles/file_definitions.h"
#include "tests/support/writer_run.h"
#include "tests/support/test_paths.h"

using namespace file_definitions;

namespace {
// The six leading blanks put the asterisk in column 7, the indicator column of fixed-format COBOL.
// A remark therefore compares equal only if the writer starts it there and leaves one blank before
// the text.
std::string commentLine(const std::string& text) { return "      * " + text; }

// The record CUSTREC of the file CUSTFILE and the process CUSTPROC on it; the processes ERRPROC
// and OTHERPROC, the statement group ERRGRP and the application PAYROLL, whose main processes
// are CUSTPROC and ERRPROC (number 2).
struct Definition {
    // The defaults describe the plainest file process, an ADD on an indexed file in a batch
    // program without an error routine. Each test changes only the fields it is about, so a new
    // default here changes the expected lines of many tests.
    std::string target = "HXABATCH";
    // At STATEMENTS the head carries its full set of six comment lines, which head() expects.
    // Tests that count lines from the section line switch to MINIMUM, where the head has no
    // comments.
    std::string commentLevel = "STATEMENTS";
    std::string fileKind = "KIDX";
    std::string recordType = "INDEXED";
    std::string option = "ADD";
    // Left empty, membersOf() omits procObjectName altogether instead of writing an empty name.
    std::string object = "CUSTREC";
    // Written into the record only for record types that membersOf() gives a fileName. HDBSEG and
    // SQLROW records ignore it.
    std::string recordFile = "CUSTFILE";
    std::string processFields;  // further fields of CUSTPROC, each with a leading comma
    std::string fileFields;     // further fields of CUSTFILE's entry, each with a leading comma
    std::string moreFiles;      // further file entries, each with a leading comma
    std::string otherMembers;   // further members, each with a trailing comma
    std::string appFields;      // further fields of PAYROLL, each with a leading comma
    std::string controlFields;
    // Receives the application so that a test can set state directly, such as requiresTraceBack,
    // or look up a map or record by name and change its flag. Left empty when the definition alone
    // is enough.
    std::function<void(Gex_Appl&)> facts;
};

// The result ends in a comma and a blank, so another member has to follow it in the array. The
// extra fields go inside the process object after the statements and must bring their own leading
// comma.
std::string processMember(const std::string& name, const std::string& option, const std::string& fields) {
    return R"({"process": {"name": ")" + name + R"(", "procOption": ")" + option + R"(", "text": "", "statements": [])" +
           fields + "}}, ";
}

// Joins the members to one JSON array. The record comes first, then the test's own members, the
// three processes, the statement group and last the application, which closes the array. Because
// every piece before it ends in a comma, otherMembers can be empty without leaving a stray
// separator.
std::string membersOf(const Definition& d) {
    // Only an INDEXED record names a key item. Other record types keep the same two items, CUSTKEY
    // with length 8 and CUSTDATA with length 40, but without a key.
    const std::string key = d.recordType == "INDEXED" ? R"("keyItemName": "CUSTKEY", )" : "";
    // Segments and SQL rows are not tied to a file entry, so the field is dropped for them. Their
    // status fields in the expected lines are then named after the record, QYZSTA-CUSTREC, and not
    // after the file, QYZSTA-CUSTFILE.
    const std::string file =
        d.recordType == "HDBSEG" || d.recordType == "SQLROW" ? "" : R"("fileName": ")" + d.recordFile + R"(", )";
    // The leading comma belongs to the field, so an omitted object leaves the process member well
    // formed.
    const std::string object = d.object.empty() ? "" : R"(, "procObjectName": ")" + d.object + "\"";
    return R"([{"record": {"name": "CUSTREC", "recordType": ")" + d.recordType + R"(", )" + file + key +
           R"("items": [)" + item("CUSTKEY", 8) + ", " + item("CUSTDATA", 40) + "]}}, " + d.otherMembers +
           processMember("CUSTPROC", d.option, object + d.processFields) + processMember("ERRPROC", "EXECUTE", "") +
           processMember("OTHERPROC", "EXECUTE", "") +
           R"({"stmtGroup": {"name": "ERRGRP", "statements": []}}, )"
           R"({"application": {"name": "PAYROLL", "appType": "MAIN", "mainProcesses": [{"name": "CUSTPROC"}, )"
           R"({"name": "ERRPROC"}])" +
           d.appFields + "}}]";
}

// Carries over everything that is not part of the members: target, comment level, file list and
// facts. It has to be given the same Definition as membersOf(), since the record's fileName must
// match an entry in this list.
ApplRunOptions optionsOf(const Definition& d) {
    ApplRunOptions options;
    options.target = d.target;
    options.commentLevel = d.commentLevel;
    // CUSTFILE is listed even when the record does not use it. Its own extra fields go inside its
    // entry, while moreFiles follows after the closing brace as separate entries.
    std::string files = R"(, "files": [{"name": "CUSTFILE", "fileType": ")" + d.fileKind +
                        R"(", "systemName": "CUSTFILE")" + d.fileFields + "}" + d.moreFiles + "]";
    // The list and the further fields each start with a comma, so they can be appended one after
    // the other to the Control record's existing fields.
    options.controlFields = files + d.controlFields;
    options.facts = d.facts;
    return options;
}

// What one run wrote: the lines of the sections and the writers not generated yet it reached.
struct Written {
    // Lines of all sections in the order written, so a definition with two file processes yields
    // both sections in one list.
    Lines lines;
    // Read back from the run's trace. An empty list means that the run reached no such writer.
    std::vector<std::string> seams;
};

// Runs the section writers alone, without the rest of the program, so that a test can compare
// complete sections line by line. The test of the whole program uses run_ directly instead.
class ProcessIoSections : public ::testing::Test {
protected:
    // Performs one of the two passes over the processes: the sections with SQL I/O if sqlSections
    // is set, otherwise the remaining ones. A process belonging to the other pass leaves the lines
    // empty, which some tests use as their check.
    Written written(const Definition& d, bool sqlSections = false) {
        // Counting up before use gives each run in a test its own file, sections1.trc,
        // sections2.trc and so on. With a shared file, the seams of an earlier case could show up
        // in a later one.
        const std::string trace = out_ / ("sections" + std::to_string(++runs_) + ".trc");
        Written w;
        w.lines = run_.lines(membersOf(d), [&](Task_GenAppl& task) {
            // The trace is started inside the task callback, before the writer is called, because
            // the seams are taken from what the writer traces.
            Module("ZQNTSPRC", "T1").start(AString(trace), 1);
            if (sqlSections) task.genSQLProcOptions();
            else task.genNonSQLProcOptions();
        }, optionsOf(d));
        // Can only be read after the run, when the writer has finished tracing.
        w.seams = seamsReached(trace);
        return w;
    }

    // Holds the trace files, so it has to live as long as the fixture and not just for one call of
    // written().
    TempDir out_;
    ApplWriterRun run_;
    unsigned runs_ = 0;
};

// The section's head for CUSTPROC at comment level STATEMENTS, up to the error-routine switch.
Lines head(const std::string& abbrev, const std::string& option, const std::string& object, bool errorRoutine) {
    // Eleven lines: six comment lines, the section line and four statements. At MINIMUM only the
    // last five remain, which is why other tests look for the status reset at index 5. The
    // arguments are repeated in both comments and MOVEs, so one call checks that they agree.
    return {separator(),
            commentLine("I/O option of process CUSTPROC"),
            separator(),
            commentLine("Process option: " + option),
            commentLine("Object: " + object),
            separator(),
            at(8, "QYZ" + abbrev + "-CUSTPROC SECTION."),
            verb("MOVE \"CUSTPROC\" TO QYZRTS-PRC-NAME"),
            verb("MOVE \"" + option + "\" TO QYZRTS-PRC-OPT"),
            verb(object.empty() ? "MOVE SPACES TO QYZRTS-PRC-OBJ" : "MOVE \"" + object + "\" TO QYZRTS-PRC-OBJ"),
            verb(errorRoutine ? "SET QYZRTS-ERROR-ROUTINE TO TRUE" : "SET QYZRTS-NO-ERROR-ROUTINE TO TRUE")};
}

// The section's end; a program that keeps a traceback leaves through it.
Lines tail(const std::string& abbrev, bool traceback = false) {
    // CONTINUE with its period ends the sentence that the routing may have left open and gives the
    // section a statement even when nothing was routed. The exit paragraph is the target of jumps
    // out of the option, and the empty last element is the blank line separating sections.
    return {verb("CONTINUE."), at(8, "QYZ" + abbrev + "-CUSTPROC-X."),
            verb(traceback ? "GO TO QYZTRACEBACK." : "EXIT."), ""};
}

// The ADD of CUSTREC with COBOL verbs, as HXABATCH writes it, ending at its exit paragraph.
const Lines kCobolAdd = cobol_io_fixture::openHead("QYZFILEX-CUSTFILE") +
                        Lines{verb("MOVE CUSTKEY OF CUSTREC OF QYZRCD-CUSTREC-GP"), clause("TO QYZBUF-CUSTFILE-KEY"),
                              verb("SET QYZFILEX-CUSTFILE-REQ-WRITE TO TRUE"), verb("WRITE QYZBUF-CUSTFILE"),
                              clause("FROM CUSTREC"), clause("OF QYZRCD-CUSTREC-GP")} +
                        cobol_io_fixture::epilogue("QYZFILEX-CUSTFILE", false, false) + cobol_io_fixture::frameEnd();

// The routing used when no error routine applies: mark that the program is to close and go to its
// termination. It tests the file's error condition, so it must come after the option's statements
// have set the status.
const Lines kClosRouting = {verb("IF QYZSTA-CUSTFILE-ERR"), clause("SET QYZRTS-QYZCLOS TO TRUE"),
                            clause("GO TO QYZTERMINATE"), verb("END-IF")};
}  // namespace

// The base case with all defaults. The other tests for this process reuse the same order of parts:
// head, status reset, QYZRT8, option, routing, tail.
TEST_F(ProcessIoSections, AnAddOnAnIndexedFileResetsItsStatusAndEndsTheProgramOnAnError) {
    const Written w = written(Definition{});
    // Compares the whole list, so an additional or misplaced line anywhere in the section fails
    // the test.
    const Lines want = head("ADD", "ADD", "CUSTREC", false) +
                       Lines{verb("MOVE ZEROES TO QYZSTA-CUSTFILE-RC"), verb("MOVE ZEROES TO QYZRT8")} + kCobolAdd +
                       kClosRouting + tail("ADD");
    EXPECT_EQ(w.lines, want);
    EXPECT_EQ(w.seams, std::vector<std::string>{});
}

// Checks that the sections also reach the finished program, not only the output of a direct call
// of the section writer.
TEST_F(ProcessIoSections, TheWholeProgramHoldsTheSectionsOfItsFileProcesses) {
    Definition d;
    d.commentLevel = "MINIMUM";
    // Adds a second file process with another option, to show that more than one section is placed
    // in the program.
    d.otherMembers = processMember("READCUST", "INQUIRY", R"(, "procObjectName": "CUSTREC")");
    const Lines program = run_.programLines(membersOf(d), optionsOf(d));
    // Written out instead of using head(), because at comment level MINIMUM the section starts
    // directly with its section line.
    const Lines section = Lines{at(8, "QYZADD-CUSTPROC SECTION."),
                                verb("MOVE \"CUSTPROC\" TO QYZRTS-PRC-NAME"),
                                verb("MOVE \"ADD\" TO QYZRTS-PRC-OPT"),
                                verb("MOVE \"CUSTREC\" TO QYZRTS-PRC-OBJ"),
                                verb("SET QYZRTS-NO-ERROR-ROUTINE TO TRUE"),
                                verb("MOVE ZEROES TO QYZSTA-CUSTFILE-RC"),
                                verb("MOVE ZEROES TO QYZRT8")} +
                          kCobolAdd + kClosRouting + tail("ADD");
    // Looks for the section line and then compares a block of the expected length from there, so
    // the test does not depend on what the program holds before or after the section.
    const auto start = std::find(program.begin(), program.end(), section.front());
    // This check and the next one must end the test on failure. Without them the slice below would
    // run past the end of the program.
    ASSERT_NE(start, program.end());
    ASSERT_GE(program.end() - start, static_cast<std::ptrdiff_t>(section.size()));
    EXPECT_EQ(Lines(start, start + static_cast<std::ptrdiff_t>(section.size())), section);
    EXPECT_NE(std::find(program.begin(), program.end(), at(8, "QYZINQU-READCUST SECTION.")), program.end());
    // Processes without an I/O option have their logic section only.
    EXPECT_EQ(std::find(program.begin(), program.end(), at(8, "QYZEXEC-ERRPROC SECTION.")), program.end());
}

TEST_F(ProcessIoSections, TheCommentLevelDecidesTheCommentsOfTheHead) {
    struct Case {
        const char* level;
        Lines comments;
    };
    // Each level keeps the comments of the one before it: none, then the three-line title box,
    // then also the option, the object and a closing separator.
    const Case cases[] = {
        {"MINIMUM", {}},
        {"DATA", {separator(), commentLine("I/O option of process CUSTPROC"), separator()}},
        {"STATEMENTS",
         {separator(), commentLine("I/O option of process CUSTPROC"), separator(), commentLine("Process option: ADD"),
          commentLine("Object: CUSTREC"), separator()}},
    };
    for (const Case& c : cases) {
        Definition d;
        d.commentLevel = c.level;
        const Lines lines = written(d).lines;
        // Strictly greater, because the line after the comments is read below as well. With six
        // comment lines the section line has index 6, so at least seven lines are needed.
        ASSERT_GT(lines.size(), c.comments.size()) << c.level;
        EXPECT_EQ(Lines(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(c.comments.size())), c.comments)
            << c.level;
        // The section line directly after the expected comments proves that the level added no
        // others.
        EXPECT_EQ(lines[c.comments.size()], at(8, "QYZADD-CUSTPROC SECTION.")) << c.level;
    }
}

// Builds the same ADD with different error routines and compares the complete section each time,
// so only the lines between the option and the closing CONTINUE may differ.
TEST_F(ProcessIoSections, TheErrorRoutineDecidesWhereAnErrorGoes) {
    struct Case {
        const char* routine;
        bool goToFlow;
        bool traceback;
        Lines routing;  // after the status reset and the QYZRT8 line, up to CONTINUE
    };
    // At comment level STATEMENTS a routine that is found as a process or group is announced by a
    // remark. The special names QYZRTN and QYZFLO and the unknown NOSUCH get none.
    const Lines noteOfProcess = {commentLine("Error routine ERRPROC of process CUSTPROC")};
    const Lines noteOfGroup = {commentLine("Error routine ERRGRP of process CUSTPROC")};
    const std::string ifError = verb("IF QYZSTA-CUSTFILE-ERR");
    // A main process is reached by its number through QYZROUTER, 2 for ERRPROC, or by GO TO with
    // goToFlow. Other processes and groups are performed. With a traceback, ERRGRP instead gets a
    // GO TO: the return label's number is stored as an entry first, and QYZLABEL-1 marks where the
    // program continues.
    const Case cases[] = {
        {"", false, false, kClosRouting},
        {"NOSUCH", false, false, kClosRouting},
        {"QYZRTN", false, false, {}},
        {"QYZFLO", false, false, {ifError, clause("SET QYZFLO-YES TO TRUE"), verb("END-IF")}},
        {"QYZFLO", false, true,
         {ifError, clause("SET QYZFLO-YES TO TRUE"), clause("MOVE 1 TO QYZTRACEBACK-PTR"), clause("GO TO QYZTRACEBACK"),
          verb("END-IF")}},
        // ERRPROC is the second main process.
        {"ERRPROC", false, false,
         noteOfProcess + Lines{ifError, clause("SET QYZFLO-YES TO TRUE"), clause("MOVE 2 TO QYZROUTER"), verb("END-IF")}},
        // The section's CONTINUE ends the sentence.
        {"ERRPROC", true, true,
         noteOfProcess + Lines{ifError, clause("MOVE 0 TO QYZTRACEBACK-PTR"), clause("GO TO ERRPROC")}},
        {"OTHERPROC", false, false,
         {commentLine("Error routine OTHERPROC of process CUSTPROC"), ifError, clause("PERFORM OTHERPROC"),
          verb("END-IF")}},
        {"ERRGRP", false, false, noteOfGroup + Lines{ifError, clause("PERFORM ERRGRP"), verb("END-IF")}},
        {"ERRGRP", false, true,
         noteOfGroup + Lines{ifError, clause("PERFORM QYZINCR-TRACEBACK-PTR"),
                             clause("MOVE 1 TO QYZTRACEBACK-ENTRY (QYZTRACEBACK-PTR)"), clause("GO TO ERRGRP"),
                             verb("END-IF."), at(8, "QYZLABEL-1.")}},
    };
    for (const Case& c : cases) {
        Definition d;
        // The empty name stands for a process without the field. It is left out of the definition
        // and not written as an empty string.
        if (*c.routine != '\0') d.processFields = R"(, "errorRoutineName": ")" + std::string(c.routine) + "\"";
        if (c.goToFlow) d.appFields = R"(, "goToFlow": true)";
        // Set directly on the application, so that a case can ask for a traceback independently of
        // its routine and of goToFlow.
        if (c.traceback) d.facts = [](Gex_Appl& appl) { appl.requiresTraceBack = true; };
        // The switch in the head depends only on whether a name was given. NOSUCH therefore sets
        // QYZRTS-ERROR-ROUTINE even though its routing is the same as without a routine.
        const Lines want = head("ADD", "ADD", "CUSTREC", *c.routine != '\0') +
                           Lines{verb("MOVE ZEROES TO QYZSTA-CUSTFILE-RC"), verb("MOVE ZEROES TO QYZRT8")} + kCobolAdd +
                           c.routing + tail("ADD", c.traceback);
        EXPECT_EQ(written(d).lines, want) << c.routine << (c.goToFlow ? " goToFlow" : "")
                                          << (c.traceback ? " traceback" : "");
    }
}

// A return label has to be unique in the whole program, so the number must continue from one
// section to the next instead of starting again at 1.
TEST_F(ProcessIoSections, TracebackLabelsAreNumberedAcrossTheSectionsOfAProgram) {
    Definition d;
    d.commentLevel = "MINIMUM";
    d.processFields = R"(, "errorRoutineName": "ERRGRP")";
    // The second process uses the same group, so each of the two sections needs a return label of
    // its own.
    d.otherMembers = processMember("READCUST", "INQUIRY", R"(, "procObjectName": "CUSTREC", "errorRoutineName": "ERRGRP")");
    d.facts = [](Gex_Appl& appl) { appl.requiresTraceBack = true; };
    const Lines lines = written(d).lines;
    // CUSTPROC comes before READCUST in the list of processes.
    std::vector<std::string> labels;
    // Keeps two kinds of line in their order of appearance: paragraph lines that begin with the
    // label, and the MOVEs that store a label number. The label must stand at the start of its
    // line, while the MOVE may be found anywhere in it.
    for (const std::string& line : lines)
        if (line.rfind(at(8, "QYZLABEL-"), 0) == 0 || line.find("TO QYZTRACEBACK-ENTRY") != std::string::npos)
            labels.push_back(line);
    // Each number is stored before its label appears, and both must match. Otherwise the return
    // from the group would lead into the wrong section.
    EXPECT_EQ(labels, (std::vector<std::string>{clause("MOVE 1 TO QYZTRACEBACK-ENTRY (QYZTRACEBACK-PTR)"),
                                                at(8, "QYZLABEL-1."),
                                                clause("MOVE 2 TO QYZTRACEBACK-ENTRY (QYZTRACEBACK-PTR)"),
                                                at(8, "QYZLABEL-2.")}));
}

TEST_F(ProcessIoSections, OnlyProcessesThatPerformAnIoOptionGetASection) {
    struct Case {
        const char* what;
        std::string option;
        std::string fileKind;
        std::string fileFields;
        bool section;
    };
    // For a queue, CLOSE writes a section only if the queue has a PCB of its own. Without
    // pcbNumber it is on the I/O PCB and there is nothing to write, while an ADD there still gets
    // its section.
    const Case cases[] = {
        {"EXECUTE", "EXECUTE", "KIDX", "", false},
        {"SQLEXEC without an SQL statement", "SQLEXEC", "KIDX", "", false},
        {"CLOSE of a message queue on the I/O PCB", "CLOSE", "MSGQ-SINGLE", "", false},
        {"CLOSE of a multi-segment queue on the I/O PCB", "CLOSE", "MSGQ-MULTI", "", false},
        {"CLOSE of a message queue on its own PCB", "CLOSE", "MSGQ-SINGLE", R"(, "pcbNumber": 2)", true},
        {"ADD to a message queue on the I/O PCB", "ADD", "MSGQ-SINGLE", "", true},
        {"CLOSE of an indexed file", "CLOSE", "KIDX", "", true},
    };
    for (const Case& c : cases) {
        Definition d;
        d.commentLevel = "MINIMUM";
        d.option = c.option;
        d.fileKind = c.fileKind;
        d.fileFields = c.fileFields;
        // A queue is reached through the PCB masks of the PSB.
        if (c.fileKind.rfind("MSGQ", 0) == 0) {
            d.appFields = R"(, "psbName": "PAYPSB")";
            // Two PCBs, so that the case with pcbNumber 2 refers to an entry that exists.
            d.otherMembers = R"({"psb": {"name": "PAYPSB", "entries": [{"pcbType": "TP"}, {"pcbType": "TP"}]}}, )";
        }
        if (c.option == "SQLEXEC") d.object.clear();
        // Both passes are run because a process may belong to either one. A section counts as
        // present if at least one of them wrote lines.
        const Written nonSql = written(d);
        const Written sql = written(d, true);
        EXPECT_EQ(!(nonSql.lines.empty() && sql.lines.empty()), c.section) << c.what;
        // The predicate has to agree with the writers, as both decide about the same section. It
        // is asked after the runs and relies on the definitions of the last one still being
        // loaded.
        EXPECT_EQ(needsProcessSection(*Gex_Process::find("CUSTPROC")), c.section) << c.what;
    }
}

// Goes through combinations of target, file kind and option, and checks the lines around the point
// where the common frame hands over to the file's own writer.
TEST_F(ProcessIoSections, EachFileIsHandedToTheWriterOfItsKindAndTarget) {
    struct Case {
        std::string target;
        std::string fileKind;
        std::string recordType;
        std::string option;
        // A null pointer means that no QYZRT8 line is expected, as for an ADD to a TDQUEUE file. A
        // CLOSE of the same file does expect one.
        const char* returnCode;  // the QYZRT8 line, or none
        std::string writer;
        // The first line of a writer that is generated: the option comes before the routing.
        std::string firstLine = std::string();
    };
    const char* zeroes = "MOVE ZEROES TO QYZRT8";
    const char* spaces = "MOVE SPACES TO QYZRT8";
    // Both target and kind count. On HXATXMR, KIDX goes to the file writer of that family,
    // KIDX-DYNAMIC to the COBOL writer and KIDX-RTS to the service writer. QYZRT8 is reset to
    // spaces for QDBBMP and QDBVS, but also for an LSQF file on HXABATCH.
    const Case cases[] = {
        {"HXABATCH", "KIDX", "INDEXED", "ADD", zeroes, "genCobolIOProcess"},
        {"QDBBMP", "KIDX", "INDEXED", "ADD", spaces, "genCobolIOProcess"},
        {"HXATXMR", "KIDX", "INDEXED", "INQUIRY", zeroes, "genTxmrFileIOProcess"},
        {"DKWTXMR", "KIDX", "INDEXED", "INQUIRY", zeroes, "genTxmrFileIOProcess"},
        {"HXBTXMR", "KIDX", "INDEXED", "INQUIRY", zeroes, "genTxmrFileIOProcess"},
        {"RXMDS", "KIDX", "INDEXED", "INQUIRY", zeroes, "genCobolIOProcess"},
        {"HXATXMR", "KIDX-DYNAMIC", "RELATIVE", "REPLACE", zeroes, "genCobolIOProcess"},
        {"HXABATCH", "BSEQ", "SERIAL", "SCAN", zeroes, "genCobolIOProcess"},
        {"HXABATCH", "SERIAL-RTS", "SERIAL", "ADD", zeroes, "genServiceIOProcess"},
        {"HXATXMR", "KIDX-RTS", "INDEXED", "DELETE", zeroes, "genServiceIOProcess"},
        {"HXATXMR", "TDQUEUE", "SERIAL", "ADD", nullptr, "genTXMRQ_IOProcess",
         verb("MOVE QYZFILE-CUSTFILE-LRECL TO QYZWORK-TDQ-LENGTH")},
        {"HXATXMR", "TDQUEUE", "SERIAL", "CLOSE", zeroes, "genTXMRQ_IOProcess", verb("MOVE ZEROES TO QYZRT8")},
        {"HXATXMR", "TSAUX", "RELATIVE", "UPDATE", nullptr, "genTXMRQ_IOProcess", verb("PERFORM QYZOPEN-CUSTFILE")},
        {"HXATXMR", "TSMAIN", "RELATIVE", "CLOSE", zeroes, "genTXMRQ_IOProcess",
         verb("IF QYZFILE-CUSTFILE-FIB-PTR = NULL")},
        {"HXATXMR", "SPOOL", "SERIAL", "ADD", zeroes, "genTXMRQ_IOProcess", verb("PERFORM QYZOPEN-CUSTFILE")},
        {"QDBVS", "MSGQ-MULTI", "SERIAL", "ADD", spaces, "genMSGQ_IOProcess", verb("COMPUTE QYZMSQ-CUSTREC-LEN = 60")},
        {"HXABATCH", "LSQF", "SERIAL", "SCAN", spaces, "genLSQF_IOProcess", verb("MOVE \"*END\" TO QYZLSQ-CUSTREC-END")},
    };
    for (const Case& c : cases) {
        Definition d;
        d.commentLevel = "MINIMUM";
        d.target = c.target;
        d.fileKind = c.fileKind;
        d.recordType = c.recordType;
        d.option = c.option;
        // The hierarchical manager's targets and LSQF files need the application's PSB; a message
        // program on QDBVS also its express PCB, the second.
        if (c.target == "QDBVS" || c.target == "QDBBMP" || c.fileKind == "LSQF") {
            d.appFields = R"(, "psbName": "PAYPSB")";
            // The entry list is assembled from fragments that open and close the JSON strings
            // between them. For QDBVS it becomes two TP entries, for an LSQF file a single LSQF
            // entry, otherwise one TP entry.
            d.otherMembers = std::string(R"({"psb": {"name": "PAYPSB", "entries": [{"pcbType": ")") +
                             (c.fileKind == "LSQF" ? "LSQF" : "TP") +
                             (c.target == "QDBVS" ? R"("}, {"pcbType": "TP)" : "") + R"("}]}}, )";
        }
        // An LSQF file is reached through an LSQF PCB of the PSB.
        if (c.fileKind == "LSQF") d.fileFields = R"(, "pcbNumber": 1)";
        const std::string label = c.target + " " + c.fileKind + " " + c.option;
        const Written w = written(d);
        // The reset of the file status is expected in every case, and the QYZRT8 line only where
        // the case names one. The size of this list, 1 or 2, shifts the index at which the option
        // is expected.
        Lines between = {verb("MOVE ZEROES TO QYZSTA-CUSTFILE-RC")};
        if (c.returnCode) between.push_back(verb(c.returnCode));
        // Makes sure that the line after the resets exists. With two reset lines it has index 7,
        // so there must be at least eight lines.
        ASSERT_GT(w.lines.size(), between.size() + 5) << label;
        // The head has five lines after the section line; the routing follows.
        EXPECT_EQ(Lines(w.lines.begin() + 5, w.lines.begin() + 5 + static_cast<std::ptrdiff_t>(between.size())), between)
            << label;
        // A case with its own first line is finished here. It also must not have reached a writer
        // that is not generated yet.
        if (!c.firstLine.empty()) {
            EXPECT_EQ(w.lines[5 + between.size()], c.firstLine) << label;
            EXPECT_TRUE(w.seams.empty()) << label;
            continue;
        }
        // The written writers start the option at the file's open section; the others are reached.
        if (c.writer == "genCobolIOProcess" || c.writer == "genServiceIOProcess" || c.writer == "genTxmrFileIOProcess") {
            // These writers share the same beginning: the file is opened through its open section
            // before the option's own statements.
            EXPECT_EQ(w.lines[5 + between.size()], verb("PERFORM QYZOPEN-CUSTFILE")) << label;
            EXPECT_EQ(w.seams, std::vector<std::string>{}) << label;
        } else {
            EXPECT_EQ(w.lines[5 + between.size()], verb("IF QYZSTA-CUSTFILE-ERR")) << label;
            EXPECT_EQ(w.seams, std::vector<std::string>{c.writer + "() for CUSTPROC"}) << label;
        }
    }
}

// Maps have no file status, so the writer's first line must follow the head directly, without the
// MOVE ZEROES lines seen for files. The tail is checked as well.
TEST_F(ProcessIoSections, MapOptionsGoToTheMapWritersWithoutStatusOrRouting) {
    struct Case {
        std::string target;
        std::string option;
        bool printMap;
        // A terminal map conversed on QDBVS runs segmented: the program keeps a traceback.
        bool traceback;
        std::string writer;     // the writer not generated yet that is reached
        std::string firstLine;  // else the first line the writer writes
    };
    const Case cases[] = {
        // The map writers are written: the section holds their lines, from the first send or the
        // request on.
        {"HXATXMR", "CONVERSE", false, false, "", verb("SET QYZRTS-CONVERSE TO TRUE")},
        {"QDBVS", "CONVERSE", false, true, "", verb("MOVE QYZRTS-FORMAT-OUTPUT TO QYZMSR-FUNCTION-ID")},
        {"QDBVS", "CONVERSE", true, false, "", verb("SET QYZRTS-DISPLAY TO TRUE")},
        {"HXABATCH", "DISPLAY", true, false, "", verb("SET QYZRTS-DISPLAY TO TRUE")},
        {"HXATXMR", "CLOSE", false, false, "", verb("SET QYZMSR-CLOSE-MAP TO TRUE")},
    };
    // The map and its group must fit together: MAPA names the group PAYGRP, and the group has an
    // area for the map's device. The text ends in a comma because it is used as otherMembers.
    const std::string maps = R"({"map": {"name": "MAPA", "group": "PAYGRP", "headerByte": 1, "rows": 24, "cols": 80,
        "startRow": 1, "startCol": 1, "devices": ["6812-2"], "fields": []}},
      {"mapGroup": {"name": "PAYGRP", "areas": [{"rows": 24, "cols": 80, "startRow": 1, "startCol": 1,
        "device": "6812-2"}]}}, )";
    for (const Case& c : cases) {
        Definition d;
        d.target = c.target;
        d.option = c.option;
        d.object = "MAPA";
        d.otherMembers = maps;
        d.appFields = R"(, "mapGroupName": "PAYGRP")";
        // A print map is printed through the print file.
        if (c.printMap) d.moreFiles = R"(, {"name": "QYZPRINT", "fileType": "BSEQ"})";
        if (c.target == "QDBVS") {
            // Appended, not assigned, because the application also needs its map group name. The
            // PSB is likewise added after the maps.
            d.appFields += R"(, "psbName": "PAYPSB")";
            d.otherMembers += R"({"psb": {"name": "PAYPSB", "entries": [{"pcbType": "TP"}, {"pcbType": "TP"}]}}, )";
        }
        const bool printMap = c.printMap;
        // The flag is set on the loaded map, looked up by name and group. The value is copied into
        // a local first so that the lambda captures the bool alone.
        d.facts = [printMap](Gex_Appl&) { Gex_Map::find("MAPA", "PAYGRP")->isPrintMap = printMap; };
        // The section name uses a four-letter form of the option, for example QYZCONV-CUSTPROC for
        // CONVERSE.
        const std::string abbrev = c.option == "CONVERSE" ? "CONV" : c.option == "DISPLAY" ? "DISP" : "CLOS";
        const Written w = written(d);
        const std::string label = c.target + " " + c.option;
        const Lines head_ = head(abbrev, c.option, "MAPA", false);
        const Lines tail_ = tail(abbrev, c.traceback);
        if (c.writer.empty()) {
            // Strictly more lines than head and tail together means that the writer contributed at
            // least one. The line at index head_.size() is then the writer's and not the CONTINUE
            // of the tail.
            ASSERT_GT(w.lines.size(), head_.size() + tail_.size()) << label;
            EXPECT_EQ(Lines(w.lines.begin(), w.lines.begin() + static_cast<std::ptrdiff_t>(head_.size())), head_) << label;
            EXPECT_EQ(w.lines[head_.size()], c.firstLine) << label;
            // Compared from the end, since the number of lines the map writer puts in between
            // differs from case to case.
            EXPECT_EQ(Lines(w.lines.end() - static_cast<std::ptrdiff_t>(tail_.size()), w.lines.end()), tail_) << label;
            EXPECT_EQ(w.seams, std::vector<std::string>{}) << label;
            continue;
        }
        EXPECT_EQ(w.lines, head_ + tail_) << label;
        EXPECT_EQ(w.seams, std::vector<std::string>{c.writer}) << label;
    }
}

TEST_F(ProcessIoSections, SqlOptionsConnectFirstOnTheTargetsThatConnectOnDemand) {
    // If the connection is still missing after the attempt, the status is set to a hard error and
    // control goes to the section's exit paragraph. The SELECT and the error routing behind it are
    // both skipped.
    const Lines connect = {verb("IF QYZRTS-SQL-NOT-CONNECT"), clause("PERFORM QYZSQL-CONNECT"),
                           clause("IF QYZRTS-SQL-NOT-CONNECT"), at(17, "SET QYZSTA-CUSTREC-HRD TO TRUE"),
                           at(17, "GO TO QYZINQU-CUSTPROC-X"), clause("END-IF"), verb("END-IF")};
    // The same routing as kClosRouting, but on the record's status, because an SQL row has no
    // file.
    const Lines routing = {verb("IF QYZSTA-CUSTREC-ERR"), clause("SET QYZRTS-QYZCLOS TO TRUE"),
                           clause("GO TO QYZTERMINATE"), verb("END-IF")};
    struct Case {
        std::string target;
        bool ansi;
        Lines option;
    };
    // The single-row SELECT of the INQUIRY writer, after the connection check.
    const Lines select = {verb("EXEC SQL"),
                          clause("SELECT"),
                          at(16, "CUST_NO "),
                          clause("INTO"),
                          clause("FROM"),
                          at(16, "CUSTOMERS "),
                          verb("END-EXEC"),
                          verb("MOVE \"SELECT\" TO QYZRTS-SQL-COMMAND"),
                          verb("PERFORM QYZSQL-ERROR-ROUTINE"),
                          verb("MOVE QYZRTS-SQLERR-STATUS"),
                          clause("TO QYZSTA-CUSTREC-RC"),
                          verb("IF QYZSTA-CUSTREC-HRD"),
                          clause("OR QYZSTA-CUSTREC-NRF"),
                          clause("GO TO QYZINQ-CUSTPROC-ERR"),
                          verb("END-IF"),
                          verb("CONTINUE."),
                          at(8, "QYZINQ-CUSTPROC-ERR.")};
    // HXBBATCH and ZVBATCH check the connection before the statement and HXBTXMR does not. Where
    // ANSI SQL is used, its switch is set first, ahead of the connection check.
    const Case cases[] = {
        {"HXBBATCH", false, connect},
        {"ZVBATCH", true, Lines{verb("SET QYZRTS-ANSI-USED TO TRUE")} + connect},
        {"HXBTXMR", true, {verb("SET QYZRTS-ANSI-USED TO TRUE")}},
    };
    for (const Case& c : cases) {
        Definition d;
        d.target = c.target;
        d.recordType = "SQLROW";
        d.option = "INQUIRY";
        // The clauses supply the texts of the expected SELECT. No INTO clause is given, so the
        // expected statement has the word INTO with nothing below it.
        d.processFields = R"(, "sqlClauses": [{"type": "SELECT", "text": "CUST_NO"}, {"type": "FROM", "text": "CUSTOMERS"}],
                             "sqlOptions": {"hasSqlSingleRow": true})";
        if (c.ansi) d.controlFields = R"(, "useAnsiSql": 1)";
        const Written w = written(d, true);
        // Unlike a file section, this one has no QYZRT8 line. The option follows immediately after
        // the reset of the record's status.
        const Lines want = head("INQU", "INQUIRY", "CUSTREC", false) + Lines{verb("MOVE ZEROES TO QYZSTA-CUSTREC-RC")} +
                           c.option + select + routing + tail("INQU");
        EXPECT_EQ(w.lines, want) << c.target;
        EXPECT_EQ(w.seams, std::vector<std::string>{}) << c.target;
        // A section with SQL I/O is not among the others.
        EXPECT_TRUE(written(d).lines.empty()) << c.target;
    }
}

// The frame is still complete: head, status reset, ANSI switch, routing and tail. Only the
// option's own statements are absent, and so is the connection check that an INQUIRY on the same
// target begins with.
TEST_F(ProcessIoSections, ClosingAnSqlRowRecordWithoutCursorsWritesNoOptionStatements) {
    Definition d;
    d.target = "HXBBATCH";
    d.recordType = "SQLROW";
    d.option = "CLOSE";
    d.controlFields = R"(, "useAnsiSql": 1)";
    const Written w = written(d, true);
    const Lines want = head("CLOS", "CLOSE", "CUSTREC", false) +
                       Lines{verb("MOVE ZEROES TO QYZSTA-CUSTREC-RC"), verb("SET QYZRTS-ANSI-USED TO TRUE"),
                             verb("IF QYZSTA-CUSTREC-ERR"), clause("SET QYZRTS-QYZCLOS TO TRUE"),
                             clause("GO TO QYZTERMINATE"), verb("END-IF")} +
                       tail("CLOS");
    EXPECT_EQ(w.lines, want);
    EXPECT_EQ(w.seams, std::vector<std::string>{});
}

TEST_F(ProcessIoSections, ASegmentUsedInASetScanGetsItsSetScanSectionAfterTheScan) {
    // Runs the same scan with and without the flag, so the test shows both that the additional
    // section appears and that it appears only when the segment is marked.
    for (const bool setScan : {false, true}) {
        Definition d;
        d.commentLevel = "MINIMUM";
        d.recordType = "HDBSEG";
        d.option = "SCAN";
        // The segment's database call goes through the PSB's database PCB.
        d.processFields = R"(, "dbReference": {"dbName": "CUSTDB", "psbName": "PAYPSB"}, "ssas": [{"segmentName": "CUSTREC"}])";
        // The application, the process and the PSB member must all use the name PAYPSB. The
        // process also names the database CUSTDB, which is found again in the PSB's DB entry.
        d.appFields = R"(, "psbName": "PAYPSB")";
        d.otherMembers = R"({"psb": {"name": "PAYPSB", "entries": [{"pcbType": "DB", "dbName": "CUSTDB", "segment": "CUSTREC", "indexKey": "CUSTKEY"}]}}, )";
        // Set on the loaded record, as the definition here contains no set scan that could mark
        // the segment.
        d.facts = [setScan](Gex_Appl&) { Gex_Record::find("CUSTREC")->usedInSetScan = setScan; };
        const Written w = written(d);
        // Protects the access to index 5 and the search that starts at index 6.
        ASSERT_GT(w.lines.size(), 6u);
        // The status is the segment's own; the database call sets no QYZRT8.
        EXPECT_EQ(w.lines[5], verb("MOVE ZEROES TO QYZSTA-CUSTREC-RC"));
        // Searches behind the status reset, so the routing is found wherever the database call
        // ends. The call's own lines are not compared here.
        EXPECT_NE(std::find(w.lines.begin() + 6, w.lines.end(), verb("IF QYZSTA-CUSTREC-ERR")), w.lines.end());
        // The set-scan section follows the scan's section after its empty line.
        EXPECT_EQ(containsBlock(w.lines, {verb("EXIT."), "", at(8, "QYZSETS-CUSTPROC SECTION.")}), setScan);
        EXPECT_EQ(w.seams, std::vector<std::string>{}) << setScan;
    }
}

// (A record of a file the Control record does not list and an object that names nothing are
// refused by the definition reader.)
TEST_F(ProcessIoSections, AProcessWithoutAStatusAreaGetsTheFrameAlone) {
    // Two ways to have no status: a record that lives in working storage, and a process without
    // any object. In both there is nothing to reset, to perform or to test for an error.
    struct Case {
        const char* what;
        std::string recordType;
        std::string recordFile;
        std::string object;
        std::string option;
        std::string abbrev;
    };
    const Case cases[] = {
        {"a working-storage record", "WORKSTOR", "", "CUSTREC", "INQUIRY", "INQU"},
        {"no object", "INDEXED", "CUSTFILE", "", "UPDATE", "UPDT"},
    };
    for (const Case& c : cases) {
        Definition d;
        d.recordType = c.recordType;
        d.recordFile = c.recordFile;
        d.object = c.object;
        d.option = c.option;
        // A valid error routine is named on purpose. The head announces it, yet no PERFORM of
        // ERRGRP may appear, since there is no status on which to branch.
        d.processFields = R"(, "errorRoutineName": "ERRGRP")";
        const Written w = written(d);
        // Head and tail directly joined, with no status reset, option or routing in between. For
        // the empty object the head moves SPACES instead of a name.
        EXPECT_EQ(w.lines, head(c.abbrev, c.option, c.object, true) + tail(c.abbrev)) << c.what;
        EXPECT_EQ(w.seams, std::vector<std::string>{}) << c.what;
    }
}

// Generates PAYROLL twice within one run. A label counter kept from the first program would make
// the second one begin with QYZLABEL-2.
TEST_F(ProcessIoSections, AProgramWrittenTwiceInOneRunNumbersItsLabelsFromOneEachTime) {
    Definition d;
    d.processFields = R"(, "errorRoutineName": "ERRGRP")";
    d.appFields = R"(, "goToFlow": true)";
    // Only the controlFields are taken from these options. The target and comment level are
    // written into the definition below, and facts is not used, so the traceback label must result
    // from the definition itself.
    const ApplRunOptions options = optionsOf(d);
    WriterRun run(kInstalledResources);
    // The tasks run in order: Control record, definitions, then the application twice. The members
    // must be defined before the first genAppl names PAYROLL. The path macro has to be a string
    // literal, because it is joined to the file name by adjacency.
    const std::string definition =
        R"({"tasks": [{"control": {"targSys": "HXABATCH", "language": "ENU", "genOut": ")" + run.out().path() +
        R"(", "mbrName": "RUN", "commentLvl": "MINIMUM", "reservedWordsFileName": ")" + ZQN_TEST_FIXTURES +
        R"(/ZQNRES.WRD")" + options.controlFields +
        R"(, "symbolicParameters": [{"name": "QYZENV", "value": "HXABATCH"}]}}, {"define": {"members": )" +
        membersOf(d) + R"(}}, {"genAppl": "PAYROLL"}, {"genAppl": "PAYROLL"}]})";
    run.runTasks(definition, std::make_unique<NoBuildParts>());
    // Ends the test with the run's messages if the run broke off, since the program part read next
    // might then not exist.
    ASSERT_FALSE(run.severeEnd()) << run.messages().raw();
    const Lines program = run.partNamed("PAYROLL.CBL");
    // The process has a single routing to ERRGRP, so a program numbered from one contains
    // QYZLABEL-1 and no QYZLABEL-2. Both checks are needed: the first shows that a label was
    // written at all.
    EXPECT_NE(std::find(program.begin(), program.end(), at(8, "QYZLABEL-1.")), program.end());
    EXPECT_EQ(std::find(program.begin(), program.end(), at(8, "QYZLABEL-2.")), program.end());
}
