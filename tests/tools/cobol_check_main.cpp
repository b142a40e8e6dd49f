// zqncobolcheck: the GnuCOBOL syntax check of the tests, for scripts (the mutation sweep, the
// benchmark). It reads each program as the tests' check reads it (tests/support/cobol_check.h)
// and prints the compiler's diagnostics, each line after the program's path. With --command it
// prepares each program beside it and prints the cobc command line that checks it instead of
// running it (scripts/bench.sh times the compiler alone). With --monitor the programs are those
// of a transaction-monitor target, read with what the monitor's translator declares.
//
//   zqncobolcheck [--dialect ibm|mf|midrange] [--monitor] [--command] PROGRAM ...
//
// Exit status: 0 when every program passes, 1 when one has a diagnostic, 2 on a usage error.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "tests/support/cobol_check.h"

int main(int argc, char** argv) {
    CobolDialect dialect = CobolDialect::Ibm;
    bool commandOnly = false;
    bool monitor = false;
    std::vector<std::string> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--dialect" && i + 1 < argc) {
            const std::string name = argv[++i];
            if (name == "ibm") dialect = CobolDialect::Ibm;
            else if (name == "mf") dialect = CobolDialect::MicroFocus;
            else if (name == "midrange") dialect = CobolDialect::Midrange;
            else {
                std::cerr << "zqncobolcheck: unknown dialect " << name << " (ibm, mf, midrange)\n";
                return 2;
            }
        } else if (argument == "--monitor") {
            monitor = true;
        } else if (argument == "--command") {
            commandOnly = true;
        } else if (!argument.empty() && argument[0] == '-') {
            std::cerr << "usage: zqncobolcheck [--dialect ibm|mf|midrange] [--monitor] [--command] PROGRAM ...\n";
            return 2;
        } else {
            programs.push_back(argument);
        }
    }
    if (programs.empty()) {
        std::cerr << "usage: zqncobolcheck [--dialect ibm|mf|midrange] [--monitor] [--command] PROGRAM ...\n";
        return 2;
    }
    if (!cobcAvailable()) {
        std::cerr << "zqncobolcheck: cobc is not installed\n";
        return 2;
    }
    if (commandOnly) {
        for (const std::string& program : programs)
            std::cout << cobcCommand(writePreparedForCobc(program, dialect, monitor), dialect) << '\n';
        return 0;
    }
    bool failed = false;
    for (const std::string& program : programs) {
        for (const std::string& line : cobolDiagnostics(program, dialect, monitor)) {
            std::cout << program << ": " << line << '\n';
            failed = true;
        }
    }
    return failed ? 1 : 0;
}
