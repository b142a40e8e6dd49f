// Under the LINEINFO option every line of a generated COBOL part carries in columns 73 to 80
// the tag of the code that wrote it: characters 4 to 8 of the writing unit's name ("PGSTM" for
// ZQNPGSTM) and, in three hexadecimal digits, the source line the writer passed, modulo 4095.
// These tests generate programs with the option on and follow every tag through the units
// table of docs/ARCHITECTURE.md to the unit's source files, and there to the line of that
// number, as a reader of a generated program would.
//
// The rule: a tag leads to its writer when the line it names, in one of the unit's files,
// starts a generated line and holds the generated text or the start of it.
// - It starts a line when it takes `__LINE__` (gen.Code, gen.Comment, gen.CommentSeparator,
//   codeLine, emptyLine, sectionHead, sectionLine, sectionExit, rtsRequest, terminateTest and
//   the writers' own helpers that hand a site on; a message-62 site, `internalError(`, writes
//   no line and does not count), or when it holds the col() of a table row or a TextLine, whose
//   tag carries the line of its col().
// - It holds the text when a line under the tag shows one of the literals of the statement
//   there (from the start of the line, or from the row's col(), to the end of the call or the
//   row): a literal cut at its column codes, its places "{name}" and inserts "%1", so that a
//   text with a filled place, or built from a literal and names, still shows its literal part.
//   A line under the tag may also lie inside a literal (a long literal goes on in a
//   continuation). A statement without literals writes a text made elsewhere (a catalogue
//   comment, a name) and holds any text. Lines in a row under one tag are one block of one
//   statement, so a helper handed the site may write lines of its own around the statement's
//   text ("EXIT." after the exit paragraph, the CALL of a request before its operands).
// The units whose lines carry fixed numbers (tests/support/source_tags.h) are the exception:
// their tags must carry one of those numbers, whatever source line writes them.
// Each distinct tag is followed once; a failure names the tag, how many lines carry it, the
// first run, part and line that does, and the lines of the unit's files it led to or the
// literals it did not find. The generations must reach every unit of kUnitsToReach; one that
// writes no line fails by name.
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/source_tags.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"
#include "tests/support/test_paths.h"

extern char** environ;

namespace {
const std::string kSourceRoot = ZQN_SOURCE_ROOT;

// The folders of the product's sources, where the units are declared.
const char* const kUnitFolders[] = {"appfiles", "appprogram", "driver",      "formatmodule", "hdb",       "libraries",
                                    "mapgroup", "messages",   "model",       "platform",     "services",  "sql",
                                    "statements", "tables",   "templates",   "workbench"};

const char* const kTargets[] = {"HXABATCH", "HXATXMR", "DKWTXMR",  "QDBVS", "QDBBMP", "RXMDS",
                                "JRW",      "HXBBATCH", "HXBTXMR", "ZVDTL", "ZVBATCH"};
// The transaction monitors, the only targets of TD and TS queues and spool files.
const char* const kMonitorTargets[] = {"HXATXMR", "DKWTXMR", "HXBTXMR"};
const char* const kAppTypes[] = {"MAIN", "MAINBATCH", "CALLED", "CALLEDBATCH"};
// The application kinds that run with the options below; the others run without them, so that
// the lines each option replaces are reached as well.
const char* const kAppTypesWithOptions[] = {"MAINBATCH", "CALLED"};
// Options that add sections or change their lines.
const char* const kOptions[] = {"isNLSEnabled", "traceStmt",      "useDebugTrace", "traceSqlIo",    "traceSqlErr",
                                "useQdbRecovery", "genRet",       "useSyncOnXFER", "useSyncOnDXFR", "initAddWs",
                                "initRecd",     "useSysCodes",    "useNumOverflow", "useTransStatus",
                                "moveTransferRecord"};

// The units that write lines of application and table programs, each of which the generations
// below must reach: a unit they miss has its tags never followed. Units whose writers no
// generation can reach yet are left out, each for its reason:
// - ZQNAPDXF (appprogram/dxfr_sections.cpp): the control sections write the transfer sections
//   for a program that transfers without parameters, which no analysis marks while the DXFR
//   statement writes and records nothing;
// - ZQNAPIER (appprogram/qdb_error_sections.cpp): the error sections are written by the batch
//   main-line alone, which a QDBVS message program (MAIN) does not take;
// - ZQNMPMOV (appmaps/map_call_moves.cpp): the main-line of called programs, which moves their
//   map parameters, is not written yet;
// - ZQNMPEDO (appmaps/map_variable_formatting.cpp and the editing files): only the mapping
//   programs of map groups format map variables, and they are not written yet;
// - ZQNHDSTS (hdb/scan_switches.cpp): only a segment that a SET statement marks for a set-scan
//   has a switch, and SET records nothing yet.
// ZQNAPLNK orders the linkage items and writes no line of its own; the statement analysis
// units (ZQNPS...) but ZQNPSCTL and ZQNPSTMP write none either, nor do FIND, RETR, TEST and
// MOVE, whose lines are those of the IF and the assignment.
const char* const kUnitsToReach[] = {
    "ZQNAPAPP", "ZQNAPBCL", "ZQNAPCIX", "ZQNAPCTL", "ZQNAPERR", "ZQNAPEZW", "ZQNAPIDN", "ZQNAPINT", "ZQNAPITM", "ZQNAPNLS",
    "ZQNAPOVF", "ZQNAPPGM", "ZQNAPPRC", "ZQNAPPRM", "ZQNAPPRO", "ZQNAPRCD", "ZQNAPSEG", "ZQNAPTDT", "ZQNAPTRM",
    "ZQNGCCMN", "ZQNGCITM", "ZQNGCOPT", "ZQNPGASN", "ZQNPGIFF", "ZQNPGMVA", "ZQNPGPER", "ZQNPGPOS", "ZQNPGSTM",
    "ZQNPGUBS", "ZQNPGWHL", "ZQNPSCTL", "ZQNPSTMP", "ZQNRCCCS", "ZQNRCDEF", "ZQNRCFDF", "ZQNRCFIB", "ZQNRCGEN",
    "ZQNRCNCB", "ZQNRCNCL", "ZQNRCNDF", "ZQNRCNOP", "ZQNRCPRC", "ZQNRCPRO", "ZQNRCQCL", "ZQNRCQOP", "ZQNRCQPR",
    "ZQNRCSEL", "ZQNRCSTE", "ZQNRCVPC", "ZQNRCVPR", "ZQNRCVPX", "ZQNRCWRK", "ZQNRCXCB", "ZQNMPSTR", "ZQNMPTBK",
    "ZQNMPEDI", "ZQNMPSEG", "ZQNMPTIO", "ZQNMPIFM", "ZQNMPICV", "ZQNMPFMP", "ZQNMPDSP", "ZQNMPPRM", "ZQNMPTIN",
    "ZQNMPQIN", "ZQNRCSCL",
    // The hierarchical database.
    "ZQNHDDEF", "ZQNHDLNK", "ZQNHDSEG", "ZQNHDSSA", "ZQNHDSSI", "ZQNHDPRC",
    // The status areas of database segments.
    "ZQNRCERR",
    // The table programs and the table interface of application programs.
    "ZQNTBPGM", "ZQNTBPRO", "ZQNTBATR", "ZQNTBROW", "ZQNTBXCB", "ZQNTBLNK", "ZQNTBCTL"};

// A part in the COBOL line format carries a tag on each line; an FMW source carries it too,
// but in the host code page.
bool taggedPart(const std::filesystem::path& path) {
    const std::string extension = path.extension().string();
    return extension == ".CBL" || extension == ".CCP" || extension == ".CPY";
}

struct Unit {
    std::string name;
    std::string level;
    std::vector<std::string> files;
};

// The units table: each row "| ZQNPGSTM | C5 | statements/in_tests.cpp (IN tests), ... |" of the
// section "## Units", keyed by the short name a tag carries. The files of a row are the paths in
// its third cell outside the remarks in parentheses.
std::map<std::string, Unit> unitsTable() {
    static const std::regex row(R"(^\| *([A-Z0-9]{8}) *\| *([A-Z0-9]{2}) *\| *(.*) \|$)");
    static const std::regex remark(R"(\([^)]*\))");
    static const std::regex path(R"([a-z0-9_]+/[A-Za-z0-9_./]+\.(cpp|h))");
    std::map<std::string, Unit> units;
    bool inUnits = false;
    for (const std::string& line : fileLines(kSourceRoot + "/docs/ARCHITECTURE.md")) {
        if (line.rfind("## ", 0) == 0) inUnits = line == "## Units";
        std::smatch match;
        if (!inUnits || !std::regex_match(line, match, row)) continue;
        Unit unit{match[1], match[2], {}};
        const std::string files = std::regex_replace(match[3].str(), remark, "");
        for (std::sregex_iterator it(files.begin(), files.end(), path), end; it != end; ++it)
            unit.files.push_back(it->str());
        units[unit.name.substr(3, 5)] = unit;
    }
    return units;
}

// "col(" as a call, not as the end of a longer name.
const std::regex& columnCall() {
    static const std::regex call(R"(\bcol\()");
    return call;
}

class SourceLines {
public:
    const std::vector<std::string>& of(const std::string& file) {
        auto found = files_.find(file);
        if (found == files_.end()) found = files_.emplace(file, fileLines(kSourceRoot + "/" + file)).first;
        return found->second;
    }

private:
    std::map<std::string, std::vector<std::string>> files_;
};

// Whether a source line starts a generated line: it passes `__LINE__` (a message-62 site writes
// none), or it gives the column of a table row or a TextLine, whose tag carries the line of its
// col().
bool startsLine(const std::string& line) {
    if (line.find("internalError(") != std::string::npos) return false;
    return line.find("__LINE__") != std::string::npos || std::regex_search(line, columnCall());
}

// The statement that starts on `lines[at]`: from the start of the line, or for a row from its
// col(), to the line that ends the call or the row (a ";", or the brackets opened closed
// again), at most eight lines.
std::string statementAt(const std::vector<std::string>& lines, std::size_t at) {
    std::string statement;
    int depth = 0;
    std::smatch column;
    std::size_t from = 0;
    if (lines[at].find("__LINE__") == std::string::npos && std::regex_search(lines[at], column, columnCall()))
        from = static_cast<std::size_t>(column.position(0));
    for (std::size_t i = at; i < lines.size() && i < at + 8; ++i, from = 0) {
        statement += lines[i].substr(from) + "\n";
        bool inLiteral = false;
        for (std::size_t c = from; c < lines[i].size(); ++c) {
            const char ch = lines[i][c];
            if (inLiteral) {
                if (ch == '\\') ++c;
                else if (ch == '"') inLiteral = false;
            } else if (ch == '"') {
                inLiteral = true;
            } else if (ch == '(' || ch == '{') {
                ++depth;
            } else if (ch == ')' || ch == '}') {
                --depth;
            }
        }
        if (lines[i].find(';') != std::string::npos || depth <= 0) break;
    }
    return statement;
}

// The texts of the string literals of a statement, each cut into the pieces a generated line
// shows whole: split at column codes (TAB, the number of blanks, "."), other control characters
// and places "{name}" that a fill replaces, or "%1" that an insert replaces. Pieces of fewer than two characters besides blanks
// say nothing and are left out.
std::vector<std::string> literalPieces(const std::string& statement) {
    std::vector<std::string> pieces;
    std::string piece;
    const auto endPiece = [&] {
        const auto first = piece.find_first_not_of(' ');
        if (first != std::string::npos && piece.size() - std::count(piece.begin(), piece.end(), ' ') >= 2)
            pieces.push_back(piece);
        piece.clear();
    };
    bool inLiteral = false;
    std::string text;
    for (std::size_t c = 0; c < statement.size(); ++c) {
        const char ch = statement[c];
        if (!inLiteral) {
            // A character literal ('"') is no string.
            if (ch == '\'' && c + 2 < statement.size() && statement[c + 2] == '\'') c += 2;
            else if (ch == '\'' && c + 3 < statement.size() && statement[c + 1] == '\\') c += 3;
            else if (ch == '"') inLiteral = true;
            continue;
        }
        if (ch == '"') {
            inLiteral = false;
            text += '\0';  // the end of a literal ends its piece
            continue;
        }
        if (ch != '\\' || c + 1 >= statement.size()) {
            text += ch;
            continue;
        }
        const char escape = statement[++c];
        switch (escape) {
        case 't': text += '\t'; break;
        case 'a': text += '\a'; break;
        case 'v': text += '\v'; break;
        case 'b': text += '\b'; break;
        case 'f': text += '\f'; break;
        case 'r': text += '\r'; break;
        case 'n': text += '\n'; break;
        case 'x': {
            std::size_t used = 0;
            text += static_cast<char>(std::stoi(statement.substr(c + 1, 2), &used, 16));
            c += used;
            break;
        }
        default:
            if (escape >= '0' && escape <= '7') {
                std::size_t used = 0;
                text += static_cast<char>(std::stoi(statement.substr(c, 3), &used, 8));
                c += used - 1;
            } else {
                text += escape;
            }
        }
    }
    for (std::size_t c = 0; c < text.size(); ++c) {
        const char ch = text[c];
        if (ch == '\t') {
            endPiece();
            if (c + 2 < text.size() && text[c + 2] == '.') c += 2;  // a column code
        } else if (static_cast<unsigned char>(ch) < ' ') {
            endPiece();
        } else if (ch == '%' && c + 1 < text.size() && text[c + 1] >= '1' && text[c + 1] <= '9') {
            endPiece();  // an insert of a comment text
            ++c;
        } else if (ch == '{' && text.find('}', c) != std::string::npos) {
            endPiece();
            c = text.find('}', c);
        } else {
            piece += ch;
        }
    }
    endPiece();
    return pieces;
}

// Where a tag leads: the source lines it names in the unit's files that start a generated line
// (file:line and the literal pieces of the statement there), or a problem.
struct TagSource {
    std::string problem;  // empty: the tag leads to a line that starts a generated line
    std::vector<std::string> places;
    std::vector<std::vector<std::string>> pieces;  // per place; empty when no literal is there
};

// For a unit whose lines carry fixed numbers: "" when the tag carries one of them, else why not.
std::optional<std::string> fixedLineProblem(const std::string& tag) {
    for (const FixedLineUnit& unit : fixedLineUnits()) {
        if (tag.compare(0, 5, unit.name, 3, 5) != 0) continue;
        std::string numbers;
        for (unsigned long line : unit.lines) {
            if (lineTag(unit.name, line) == tag) return std::string();
            numbers += (numbers.empty() ? "" : ", ") + std::to_string(line);
        }
        return std::string(unit.name) + " writes its lines under the fixed numbers " + numbers +
               ", and the tag carries none of them";
    }
    return std::nullopt;
}

// Where the tag leads.
TagSource followTag(const std::string& tag, const std::map<std::string, Unit>& units, SourceLines& sources) {
    TagSource source;
    const std::string shortName = tag.substr(0, 5);
    const std::string digits = tag.substr(5);
    if (digits.find_first_not_of("0123456789ABCDEF") != std::string::npos) {
        source.problem = "no line number in the tag";
        return source;
    }
    if (const std::optional<std::string> problem = fixedLineProblem(tag)) {
        source.problem = *problem;
        return source;
    }
    const auto unit = units.find(shortName);
    if (unit == units.end()) {
        source.problem = "no unit whose name ends in " + shortName + " in the units table of docs/ARCHITECTURE.md";
        return source;
    }
    const unsigned long number = std::stoul(digits, nullptr, 16);
    std::string found;
    for (const std::string& file : unit->second.files) {
        const std::vector<std::string>& lines = sources.of(file);
        if (lines.empty()) {
            found += "\n    " + file + ": no such file";
            continue;
        }
        // The number is the line modulo 4095: a longer file has more lines it may name.
        for (unsigned long line = number; line <= lines.size(); line += 4095) {
            if (line == 0) continue;
            if (startsLine(lines[line - 1])) {
                source.places.push_back(file + ":" + std::to_string(line));
                source.pieces.push_back(literalPieces(statementAt(lines, line - 1)));
            } else {
                found += "\n    " + file + ":" + std::to_string(line) + ": " + lines[line - 1];
            }
        }
    }
    if (!source.places.empty()) return source;
    const std::string lead = "leads to line " + std::to_string(number) + " of " + unit->second.name;
    if (!found.empty()) {
        source.problem = lead + ", which starts no generated line (no __LINE__, no col()):" + found;
        return source;
    }
    std::string files;
    for (const std::string& file : unit->second.files) files += (files.empty() ? "" : ", ") + file;
    source.problem = lead + ", but no file of the unit has that line (" + files + ")";
    return source;
}

// Whether the text of a generated line (columns 1-72) is held by a statement with these literal
// pieces: one of them is in the text, or the text is in one of them. A statement without
// literals writes a text made elsewhere (a catalogue comment, a name) and holds any.
bool holdsText(const std::vector<std::string>& pieces, const std::string& text) {
    if (pieces.empty()) return true;
    std::string trimmed = text;
    trimmed.erase(0, std::min(trimmed.find_first_not_of(' '), trimmed.size()));
    trimmed.erase(trimmed.find_last_not_of(' ') + 1);
    if (trimmed.empty()) return true;
    for (const std::string& piece : pieces) {
        std::string core = piece;
        core.erase(0, std::min(core.find_first_not_of(' '), core.size()));
        core.erase(core.find_last_not_of(' ') + 1);
        if (text.find(core) != std::string::npos || core.find(trimmed) != std::string::npos) return true;
    }
    return false;
}

// A definition run through zqngen in a folder of its own.
struct Generation {
    std::string name;
    nlohmann::json definition;
    bool mustWriteProgram;  // the definitions of other tests may end with an error on purpose
    int status = -1;
};

nlohmann::json definitionFile(const std::string& path) {
    return nlohmann::json::parse(fileText(path), nullptr, false);
}

void lineInfoOn(nlohmann::json& definition) {
    for (nlohmann::json& task : definition["tasks"])
        if (task.contains("control")) task["control"]["useLineTrace"] = true;
}

// A definition on each of the targets and every application kind.
void addVariants(std::vector<Generation>& generations, const std::string& fixture,
                 std::span<const char* const> targets = kTargets) {
    const nlohmann::json base = definitionFile(e2eDefinition(fixture.c_str()));
    for (const char* target : targets) {
        for (const char* appType : kAppTypes) {
            nlohmann::json definition = base;
            nlohmann::json& control = definition["tasks"][0]["control"];
            control["targSys"] = target;
            control["symbolicParameters"] = {{{"name", "QYZENV"}, {"value", target}}};
            for (const char* kind : kAppTypesWithOptions)
                if (std::string(kind) == appType)
                    for (const char* option : kOptions) control[option] = true;
            // RXMDS names a file by a system name without dots.
            if (std::string(target) == "RXMDS" && control.contains("files"))
                for (nlohmann::json& file : control["files"]) {
                    std::string name = file["systemName"];
                    name.erase(std::remove(name.begin(), name.end(), '.'), name.end());
                    file["systemName"] = name;
                }
            for (nlohmann::json& task : definition["tasks"])
                if (task.contains("define"))
                    for (nlohmann::json& member : task["define"]["members"])
                        if (member.contains("application")) member["application"]["appType"] = appType;
            const std::string name = std::filesystem::path(fixture).stem().string() + "-" + target + "-" + appType;
            generations.push_back({name, definition, true});
        }
    }
}

std::vector<Generation> generations() {
    std::vector<Generation> all;
    all.push_back({"batch_application", definitionFile(kSourceRoot + "/examples/batch_application.json"), true});
    std::vector<std::filesystem::path> e2e;
    for (const auto& entry : std::filesystem::directory_iterator(e2eDefinition("")))
        if (entry.path().extension() == ".json" && entry.path().stem().string().rfind("line_tags", 0) != 0)
            e2e.push_back(entry.path());
    std::sort(e2e.begin(), e2e.end());
    for (const std::filesystem::path& path : e2e) all.push_back({path.stem().string(), definitionFile(path), false});
    // The scaled definition of 32 (scripts/gen_scaled_definition.py 32, a member a line) without
    // the statements of all processes but the first eight, which repeat those of the first eight:
    // its processes reach the I/O options on every kind of record, its records, tables, maps and
    // statements the data and statement writers.
    addVariants(all, "line_tags_scaled.json");
    // Every I/O option on TD and TS queues and spool files, which only the transaction monitors
    // serve, and on the dynamic and run-time-service KIDX files; the scaled definition has none.
    addVariants(all, "line_tags_queues.json", kMonitorTargets);
    addVariants(all, "line_tags_dynamic_files.json");
    // Moves from the date and time words, which add their sections, and IF statements whose
    // conditions are written whole rather than through labels.
    addVariants(all, "line_tags_statements.json");
    for (Generation& generation : all) lineInfoOn(generation.definition);
    return all;
}

// Runs zqngen on the definition in `folder`, its output in folder/out; returns the exit status.
int runIn(const std::string& folder, const nlohmann::json& definition) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/run.json") << definition.dump();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, (folder + "/stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (folder + "/stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string program = zqngenPath();
    const std::string output = folder + "/out";
    const std::string input = folder + "/run.json";
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("-o"), const_cast<char*>(output.c_str()),
                    const_cast<char*>(input.c_str()), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs every generation, several at a time.
void runAll(const TempDir& dir, std::vector<Generation>& all) {
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    const unsigned count = std::max(2u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < count; ++i)
        workers.emplace_back([&] {
            for (std::size_t at; (at = next++) < all.size();)
                all[at].status = runIn(dir / all[at].name, all[at].definition);
        });
    for (std::thread& worker : workers) worker.join();
}

// The tags met in the generated parts, each followed once.
class TagLeads {
public:
    explicit TagLeads(std::map<std::string, Unit> units) : units_(std::move(units)) {}

    // Reads the tagged parts under `out`; returns how many there were.
    int readParts(const std::string& out, const std::string& run) {
        int parts = 0;
        if (!std::filesystem::is_directory(out)) return parts;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(out)) {
            if (!entry.is_regular_file() || !taggedPart(entry.path())) continue;
            ++parts;
            const std::string part = run + "/" + entry.path().filename().string();
            const std::vector<std::string> lines = partLines(entry.path().string(), LineTags::Kept);
            // Lines in a row under one tag are one block, written by one statement.
            for (std::size_t first = 0, end; first < lines.size(); first = end) {
                for (end = first + 1; end < lines.size() && sameTag(lines[end], lines[first]); ++end) {
                }
                readBlock(std::span(lines).subspan(first, end - first), part + ":" + std::to_string(first + 1));
            }
        }
        return parts;
    }

    // One failure per unit of the list that wrote no line in any generated part: its tags were
    // never followed, so a wrong number there would pass unseen.
    void reportUnitsNotReached(std::span<const char* const> expected) const {
        for (const char* name : expected) {
            if (unitsReached_.contains(name)) continue;
            const auto unit = std::find_if(units_.begin(), units_.end(),
                                           [&](const auto& entry) { return entry.second.name == name; });
            std::string files;
            if (unit != units_.end())
                for (const std::string& file : unit->second.files) files += (files.empty() ? "" : ", ") + file;
            ADD_FAILURE() << "unit " << name << " (" << (files.empty() ? "not in the units table" : files)
                          << ") wrote no line in any generated part, so its tags are not checked: add a "
                             "generation that reaches it, or take it off kUnitsToReach with the reason";
        }
    }

    // One failure per tag that does not lead to its writer: to no line that starts a generated
    // line, or to a statement none of whose literals a line under the tag shows.
    void report() const {
        EXPECT_FALSE(leads_.empty()) << "no tagged line was written";
        for (const auto& [tag, lead] : leads_) {
            std::string problem = lead.problem;
            if (problem.empty() && !lead.source.places.empty() && !lead.textSeen) {
                problem = "no line under the tag holds a literal of the statement it leads to:";
                for (std::size_t i = 0; i < lead.source.places.size(); ++i) {
                    problem += "\n    " + lead.source.places[i] + ":";
                    for (const std::string& piece : lead.source.pieces[i]) problem += " \"" + piece + "\"";
                }
                problem += "\n  the first lines under it:" + lead.firstBlock;
            }
            if (problem.empty()) continue;
            ADD_FAILURE() << "tag " << tag << " (" << lead.lines << " lines, first " << lead.firstSeen
                          << "): " << problem;
        }
    }

private:
    struct Lead {
        std::string problem;    // empty: the tag leads to its writer
        std::string firstSeen;  // run/part:line
        int lines = 0;
        TagSource source;
        std::string firstBlock;  // the lines of the first block under the tag
        bool textSeen = false;   // a line under the tag holds a literal of the statement
    };

    static bool sameTag(const std::string& line, const std::string& other) {
        return line.size() == 80 && other.size() == 80 && line.compare(72, 8, other, 72, 8) == 0;
    }

    // A block of lines under one tag, `place` its first line. The statement the tag leads to
    // writes the whole block: a helper handed the site writes lines of its own (the exit
    // paragraph's "EXIT.", the CALL of a request before its operands), and a long line goes on
    // in a continuation. A helper may also write the lines of other writers between its own
    // (a record's items between its name and its end).
    void readBlock(std::span<const std::string> block, const std::string& place) {
        const std::string& line = block.front();
        if (line.size() != 80) {
            ADD_FAILURE() << place << " has no tag in columns 73-80: \"" << line << "\"";
            return;
        }
        const std::string tag = line.substr(72);
        const auto unit = units_.find(tag.substr(0, 5));
        if (unit != units_.end()) unitsReached_.insert(unit->second.name);
        auto [lead, fresh] = leads_.try_emplace(tag);
        Lead& found = lead->second;
        if (fresh) {
            found.source = followTag(tag, units_, sources_);
            found.problem = found.source.problem;
            found.firstSeen = place;
            for (const std::string& text : block) found.firstBlock += "\n    | " + text.substr(0, 72);
        }
        found.lines += static_cast<int>(block.size());
        for (const std::vector<std::string>& pieces : found.source.pieces)
            for (const std::string& text : block)
                if (holdsText(pieces, text.substr(0, 72))) found.textSeen = true;
    }

    std::map<std::string, Unit> units_;
    SourceLines sources_;
    std::map<std::string, Lead> leads_;
    std::set<std::string> unitsReached_;  // the names of the units that wrote a tagged line
};
}  // namespace

using GeneratedLineTags = ZqngenTest;

TEST_F(GeneratedLineTags, EveryTagOfAGeneratedProgramLeadsToTheLineThatWroteIt) {
    std::map<std::string, Unit> units = unitsTable();
    ASSERT_FALSE(units.empty()) << "no units table in docs/ARCHITECTURE.md";
    std::vector<Generation> all = generations();
    runAll(dir, all);

    TagLeads leads(std::move(units));
    for (const Generation& generation : all) {
        const std::string folder = dir / generation.name;
        const int parts = leads.readParts(folder + "/out", generation.name);
        if (!generation.mustWriteProgram) continue;
        EXPECT_LT(generation.status, 8) << generation.name << ":\n" << fileText(folder + "/stderr");
        EXPECT_GT(parts, 0) << generation.name << " wrote no program:\n" << fileText(folder + "/stderr");
    }
    leads.report();
    leads.reportUnitsNotReached(kUnitsToReach);
}

// A tag names its unit by characters 4 to 8 of the name alone: the table must list every unit
// with the file that declares it, and no two units may share those characters.
TEST(UnitsTable, ListsEveryUnitWithItsLevelAndFile) {
    const std::map<std::string, Unit> units = unitsTable();
    ASSERT_FALSE(units.empty()) << "no units table in docs/ARCHITECTURE.md";
    static const std::regex declaration(R"re(\bModule\s+\w+\s*\(\s*"([A-Z0-9]{8})"\s*,\s*"([A-Z0-9]{2})")re");
    std::map<std::string, std::string> declaredIn;
    for (const char* folder : kUnitFolders) {
        if (!std::filesystem::is_directory(kSourceRoot + "/" + folder)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kSourceRoot + "/" + folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h") continue;
            const std::string file = std::filesystem::relative(entry.path(), kSourceRoot).string();
            const std::string text = fileText(entry.path().string());
            for (std::sregex_iterator it(text.begin(), text.end(), declaration), end; it != end; ++it) {
                const std::string name = (*it)[1];
                const std::string level = (*it)[2];
                const std::string shortName = name.substr(3, 5);
                const auto [other, fresh] = declaredIn.try_emplace(shortName, name + " in " + file);
                EXPECT_TRUE(fresh) << name << " in " << file << " has the tag of " << other->second;
                const auto unit = units.find(shortName);
                if (unit == units.end() || unit->second.name != name) {
                    ADD_FAILURE() << "unit " << name << " (" << file << ") is not in the units table";
                    continue;
                }
                EXPECT_EQ(unit->second.level, level) << name << " in " << file;
                const std::vector<std::string>& files = unit->second.files;
                EXPECT_NE(std::find(files.begin(), files.end(), file), files.end())
                    << name << ": the units table does not name " << file;
            }
        }
    }
}
