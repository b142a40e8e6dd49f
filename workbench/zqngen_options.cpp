/*
 * Reads the command line from left to right into a ZqngenOptions value and holds the usage and
 * version texts. Options are matched by their exact spelling, and what is left over is either
 * refused as an unknown option or kept as the single definition file. Errors leave as UsageError,
 * whose text main writes to standard error before it returns 2.
 */
#include "workbench/zqngen_options.h"

// Main prints this with fputs, which adds no line end, so the text has to bring its own.
const char* const kZqngenUsage =
    "usage: zqngen [options] DEFINITION.json\n"
    "Generates the parts that the run definition DEFINITION.json asks for.\n"
    "\n"
    "options:\n"
    "  -o DIR      write the generated parts into DIR, taken as given (replaces genOut of every\n"
    "              Control request; no symbolic parameters are substituted into it)\n"
    "  --trace     trace the whole run into the trace file (mbrName.trc beside the parts)\n"
    "  --progress  show the phases of the run on standard error\n"
    "  --help      show this text\n"
    "  --version   show the version of zqngen, which a Control request without genVersion\n"
    "              hands to the run as its generator version\n"
    "\n"
    "Messages of the run go to standard error. The exit status is the run's return code\n"
    "(0, 4, 8 or 12), or 2 for a bad command line or definition file.\n";

const char* const kZqngenVersion = "0.1.0";

ZqngenOptions parseZqngenArguments(const std::vector<std::string>& arguments) {
    ZqngenOptions options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Only the first "--" ends the options; a second one falls through to the definition file.
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument == "-o") {
            if (i + 1 == arguments.size()) throw UsageError("zqngen: option -o needs a directory");
            // Takes the next argument unexamined, even one that starts with a dash. A later -o
            // replaces an earlier one: "-o a -o b" leaves b.
            options.outputDirectory = arguments[++i];
        } else if (!optionsEnded && argument == "--trace") {
            options.trace = true;
        } else if (!optionsEnded && argument == "--progress") {
            options.progress = true;
        } else if (!optionsEnded && argument == "--help") {
            options.help = true;
        } else if (!optionsEnded && argument == "--version") {
            // Only recorded; the loop goes on, so a bad argument further along still throws.
            options.version = true;
        } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            // Has to follow the known options, since they begin with a dash too.
            throw UsageError("zqngen: unknown option " + argument + " (see zqngen --help)");
        } else if (options.definitionFile.empty()) {
            options.definitionFile = argument;
        } else {
            throw UsageError("zqngen: only one definition file may be given, found a second: " + argument);
        }
    }
    if (!options.help && !options.version && options.definitionFile.empty())
        throw UsageError("zqngen: no definition file given (usage: zqngen [options] DEFINITION.json)");
    return options;
}
