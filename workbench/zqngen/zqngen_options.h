// The command line of zqngen: zqngen [options] DEFINITION.json.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct ZqngenOptions {
    std::optional<std::string> outputDirectory;  // -o DIR, -oDIR, --output=DIR
    bool trace = false;                          // --trace
    bool progress = false;                       // --progress
    bool help = false;                           // -h, --help
    bool version = false;                        // -V, --version
    std::string definitionFile;
};

class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& line) : std::runtime_error(line) {}
};

// The arguments after the program name; throws UsageError with one line for a bad command line.
ZqngenOptions parseZqngenArguments(const std::vector<std::string>& arguments);

extern const char* const kZqngenUsage;
// The version of zqngen: what --version prints, and the generator version that a Control
// request without one hands to the run (the programs carry it in QYZAPP-GEN-VERSION, PIC X(16)).
extern const char* const kZqngenVersion;
