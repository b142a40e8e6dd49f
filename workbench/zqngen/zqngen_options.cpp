/*
 * Turns the arguments after the program name into one ZqngenOptions value, in a single pass from
 * left to right, and holds the usage and version texts. Every spelling of the output option ends
 * in takeOutputDirectory, so the rules for a folder are in one place. Nothing is printed or opened
 * here: a bad command line leaves as a UsageError, and the help and version flags are only
 * recorded for the caller to act on.
 */
#include "workbench/zqngen/zqngen_options.h"

// A const pointer at namespace scope is local to its file by default; the extern declaration in
// the included header is what lets other files link to it.
const char* const kZqngenUsage =
    "usage: zqngen [options] DEFINITION.json\n"
    "Generates the parts that the run definition DEFINITION.json asks for.\n"
    "\n"
    "options:\n"
    "  -o DIR, -oDIR, --output=DIR\n"
    "                  write the generated parts into DIR, taken as given (replaces genOut of\n"
    "                  every Control request; no symbolic parameters are substituted into it)\n"
    "  --trace         trace the whole run into the trace file (mbrName.trc beside the parts)\n"
    "  --progress      report on standard error while the run works: its phases, each member\n"
    "                  as it is analysed and generated, and each part as it is written\n"
    "  -h, --help      show this text\n"
    "  -V, --version   show the version of zqngen, which a Control request without genVersion\n"
    "                  hands to the run as its generator version\n"
    "\n"
    "Messages of the run go to standard error. The exit status is the run's return code\n"
    "(0, 4, 8 or 12), or 2 for a bad command line or definition file.\n";

// The header gives the field that carries this in the generated programs as 16 characters, so a
// longer version would not fit it; "0.1.0" takes 5.
const char* const kZqngenVersion = "0.1.0";

namespace {
// The output folder of -o DIR, -oDIR or --output=DIR; a second one is refused, since the run
// would silently write where only one of them says.
void takeOutputDirectory(ZqngenOptions& options, const std::string& directory, const std::string& spelling) {
    // Tests whether a folder was set, not which one, so naming the same folder twice is refused as
    // well.
    if (options.outputDirectory)
        throw UsageError("zqngen: a second output folder (" + spelling + " " + directory +
                         "): give -o or --output once");
    // Catches "--output=" with nothing behind it and an empty argument after -o, so a folder that
    // is set is never empty.
    if (directory.empty()) throw UsageError("zqngen: option " + spelling + " needs a directory");
    options.outputDirectory = directory;
}
}  // namespace

ZqngenOptions parseZqngenArguments(const std::vector<std::string>& arguments) {
    ZqngenOptions options;
    bool optionsEnded = false;
    const std::string kOutputLong = "--output=";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-" is too short to be an option and is taken as the definition file, as is
        // anything after "--": "-- -x.json" names the file -x.json.
        const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        if (!isOption) {
            if (!options.definitionFile.empty())
                throw UsageError("zqngen: only one definition file may be given, found a second: " + argument);
            options.definitionFile = argument;
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "-o") {
            if (i + 1 == arguments.size()) throw UsageError("zqngen: option -o needs a directory");
            // The increment consumes the next argument whatever it looks like, so "-o --trace"
            // names a folder called --trace and switches no tracing on.
            takeOutputDirectory(options, arguments[++i], "-o");
        } else if (argument.rfind("-o", 0) == 0 && argument.rfind("--", 0) != 0) {
            // The bare "-o" was matched above, so at least one character follows here: "-oout"
            // gives "out".
            takeOutputDirectory(options, argument.substr(2), "-o");
        } else if (argument.rfind(kOutputLong, 0) == 0) {
            takeOutputDirectory(options, argument.substr(kOutputLong.size()), "--output");
        } else if (argument == "--output") {
            if (i + 1 == arguments.size()) throw UsageError("zqngen: option --output needs a directory");
            takeOutputDirectory(options, arguments[++i], "--output");
        } else if (argument == "--trace") {
            options.trace = true;
        } else if (argument == "--progress") {
            options.progress = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version" || argument == "-V") {
            options.version = true;
        } else {
            throw UsageError("zqngen: unknown option " + argument + " (see zqngen --help)");
        }
    }
    // Checked after the loop because the file may stand before or after the options. Help and
    // version need no file, but an unknown option beside them has already thrown.
    if (!options.help && !options.version && options.definitionFile.empty())
        throw UsageError("zqngen: no definition file given (usage: zqngen [options] DEFINITION.json)");
    return options;
}
