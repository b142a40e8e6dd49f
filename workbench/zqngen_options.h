// The command line of zqngen: zqngen [options] DEFINITION.json.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct ZqngenOptions {
    std::optional<std::string> outputDirectory;  // -o DIR
    bool trace = false;                          // --trace
    bool progress = false;                       // --progress
    bool help = false;                           // --help
    std::string definitionFile;
};

class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& line) : std::runtime_error(line) {}
};

// The arguments after the program name; throws UsageError with one line for a bad command line.
ZqngenOptions parseZqngenArguments(const std::vector<std::string>& arguments);

extern const char* const kZqngenUsage;
