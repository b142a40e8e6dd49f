// The GnuCOBOL syntax check of a generated program. The compiler reads the program as the
// target's compiler would, with what the target supplies given by the tests:
// - the run-time copybooks: tests/cobol/copybooks holds stand-ins that declare the names
//   generated programs use (the names the whole-program check calls run-time names);
// - the precompilers: EXEC ... END-EXEC blocks become CONTINUE, since GnuCOBOL has none;
// - double-byte items: PIC G(n) and USAGE DISPLAY-1 are read as PIC X(2n) and USAGE DISPLAY;
// - double-byte names: a run of double-byte characters in its shift codes outside literals (a
//   data or procedure name the naming keeps) is read as a word of letters and digits;
// - the host-only forms below are read as forms GnuCOBOL takes;
// - on the transaction monitors, what the monitor's translator declares in every program (its
//   interface block KQFEIBLK and the values of its response conditions) from stand-ins too, and
//   its functions KQFRESP(<condition>) and KQFVALUE(<state>) as the stand-ins' items.
#pragma once

#include <string>
#include <vector>

// The batch targets, whose programs the check reads.
const std::vector<std::string>& batchTargets();
bool isBatchTarget(const std::string& targSys);

// The transaction-monitor targets, whose programs the monitor's translator reads first.
const std::vector<std::string>& monitorTargets();
bool isMonitorTarget(const std::string& targSys);

// The program's lines as the compiler reads them; `monitor` for a program of a monitor target.
std::vector<std::string> preparedForCobc(const std::vector<std::string>& lines, bool midrange = false,
                                         bool monitor = false);

// True when `cobc` can be run.
bool cobcAvailable();

// The dialect GnuCOBOL reads a program in: the IBM one for the host compilers, the Micro Focus
// one for programs written for that vendor (cobolVendor MF), whose file control entries name a
// data item with ASSIGN TO DYNAMIC. The midrange compiler's programs (RXMDS) are read in the IBM
// dialect after the forms only that compiler takes (midrangeForms) are read as GnuCOBOL's.
enum class CobolDialect { Ibm, MicroFocus, Midrange };

// The dialect the programs of a target system are read in: the midrange one on RXMDS, the Micro
// Focus one for that vendor, else the IBM one.
CobolDialect dialectOf(const std::string& targSys, bool microFocus = false);

// Writes the program in `path` as the compiler reads it beside it ("<path>.cobc.cbl") and
// returns that file's path.
std::string writePreparedForCobc(const std::string& path, CobolDialect dialect = CobolDialect::Ibm, bool monitor = false);

// The command line of GnuCOBOL's syntax check of a prepared program, its output not redirected.
std::string cobcCommand(const std::string& prepared, CobolDialect dialect = CobolDialect::Ibm);

// The compiler's errors and warnings on the program in `path`, one line each with its file name
// cut off. Empty for a program that passes. The prepared program is written beside the program.
std::vector<std::string> cobolDiagnostics(const std::string& path, CobolDialect dialect = CobolDialect::Ibm, bool monitor = false);

// The same, a line each, for a test's message: empty for a program that passes.
std::string cobolDiagnosticsText(const std::string& path, CobolDialect dialect = CobolDialect::Ibm, bool monitor = false);

// The host-only forms: lines that the generator writes on purpose, that the target's compiler
// accepts and GnuCOBOL's IBM dialect does not. The preparation reads each as a form GnuCOBOL
// takes. The list only shrinks.
struct HostOnlyForm {
    const char* keyWord;  // a word every line of the form holds
    const char* written;  // a regular expression over columns 8 to 72
    const char* readAs;   // its replacement
    const char* writtenBy;
};
const std::vector<HostOnlyForm>& hostOnlyForms();

// The midrange compiler's own forms beside its PROCESS statement (which the preparation leaves
// out): the linkage types of the programs it calls (SPECIAL-NAMES), and its run-time's copybooks, which carry the run-time's
// prefix JXV where the host's carry UXR and declare the same names: the host stand-ins serve.
const std::vector<HostOnlyForm>& midrangeForms();

// The transaction monitor's translator's own forms: the functions that give the value of a
// response condition and of a resource's state, read as the items of the stand-in KQFRESP.cpy
// (KQFRESP-<condition>, KQFVALUE-<state>), which lists the conditions the monitor has.
const std::vector<HostOnlyForm>& monitorForms();
