// zqncobccommand PROGRAM [ibm|mf|midrange]: prepares a generated batch program for GnuCOBOL's
// syntax check as the tests do (the run-time copybook stand-ins, EXEC blocks, double-byte items,
// host-only forms), writes it beside the program and prints the cobc command line that checks
// it. scripts/bench.sh times that command against zqngen.
#include <iostream>
#include <string>

#include "tests/support/cobol_check.h"

int main(int argc, char** argv) {
    const std::string dialectName = argc > 2 ? argv[2] : "ibm";
    if (argc < 2 || argc > 3 || (dialectName != "ibm" && dialectName != "mf" && dialectName != "midrange")) {
        std::cerr << "usage: zqncobccommand PROGRAM [ibm|mf|midrange]\n";
        return 2;
    }
    const CobolDialect dialect = dialectName == "mf"         ? CobolDialect::MicroFocus
                                 : dialectName == "midrange" ? CobolDialect::Midrange
                                                             : CobolDialect::Ibm;
    std::cout << cobcCommand(writePreparedForCobc(argv[1], dialect), dialect) << '\n';
    return 0;
}
