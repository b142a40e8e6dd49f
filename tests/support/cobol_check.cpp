#include "tests/support/cobol_check.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/stand_ins.h"
#include "tests/support/written_lines.h"

namespace {

bool isNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// The position of the word in the text outside literals, or npos.
std::size_t wordAt(const std::string& text, const std::string& word, std::size_t from = 0) {
    char open = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (open != 0) {
            if (c == open) open = 0;
            continue;
        }
        if (c == '"' || c == '\'') {
            open = c;
            continue;
        }
        if (text.compare(i, word.size(), word) == 0 && (i == 0 || !isNameChar(text[i - 1])) &&
            (i + word.size() == text.size() || !isNameChar(text[i + word.size()])))
            return i;
    }
    return std::string::npos;
}

// The words a program's double-byte names are read as: each run of double-byte characters in its
// shift codes, one word per distinct run. The target's compiler takes a double-byte name in its
// shift codes (a data name or a procedure name); GnuCOBOL takes neither the shift codes nor trail
// bytes such as "@" or "[" in a word.
class DoubleByteWords {
public:
    // A word of letters and digits as long as the run where it can be (a run holds four bytes at
    // least), so that what follows it on the line keeps its columns.
    const std::string& wordFor(const std::string& run) {
        auto known = words_.find(run);
        if (known != words_.end()) return known->second;
        std::string word = "D" + std::to_string(words_.size() + 1);
        if (word.size() < run.size()) word.append(run.size() - word.size(), 'D');
        return words_.emplace(run, word).first->second;
    }

private:
    std::map<std::string, std::string> words_;
};

// A double-byte item "PIC G(n) ... USAGE DISPLAY-1" becomes "PIC X(2n) ... USAGE DISPLAY": the
// same storage, which GnuCOBOL moves and compares as the target's compiler does. A double-byte
// literal G"<SO>...<SI>" (or G'...'), which GnuCOBOL does not read, becomes the alphanumeric
// literal of its characters' bytes, and a double-byte run in shift codes outside literals (a
// double-byte name) the word `names` reads it as.
void readDoubleByteAsAlphanumeric(std::string& text, DoubleByteWords& names) {
    char quote = 0;  // the delimiter of the literal the scan is in
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (quote != 0) {
            if (text[at] == quote) quote = 0;
            continue;
        }
        if (text[at] == '\x0E') {
            const std::size_t end = text.find('\x0F', at + 1);
            if (end != std::string::npos) {
                const std::string& word = names.wordFor(text.substr(at, end + 1 - at));
                text.replace(at, end + 1 - at, word);
                at += word.size() - 1;
                continue;
            }
        }
        if (text[at] == '"' || text[at] == '\'') {
            quote = text[at];
            continue;
        }
        const bool starts = at == 0 || text[at - 1] == ' ' || text[at - 1] == '(' || text[at - 1] == ',';
        if (starts && text[at] == 'G' && at + 1 < text.size() && (text[at + 1] == '"' || text[at + 1] == '\'')) {
            // The shift-out byte after the opening delimiter and the shift-in byte before the
            // closing one mark the literal's characters and are none of them.
            text.erase(at, 1);
            quote = text[at];
            if (at + 1 < text.size() && text[at + 1] == '\x0E') text.erase(at + 1, 1);
            const std::size_t close = text.find(quote, at + 1);
            if (close != std::string::npos && text[close - 1] == '\x0F') text.erase(close - 1, 1);
        }
    }
    for (std::size_t at = wordAt(text, "PIC"); at != std::string::npos; at = wordAt(text, "PIC", at + 3)) {
        const std::size_t picture = text.find_first_not_of(' ', at + 3);
        if (picture == std::string::npos || text.compare(picture, 2, "G(") != 0) continue;
        const std::size_t close = text.find(')', picture);
        if (close == std::string::npos) continue;
        const int characters = std::stoi(text.substr(picture + 2, close - picture - 2));
        text.replace(picture, close + 1 - picture, "X(" + std::to_string(2 * characters) + ")");
    }
    for (std::size_t at = wordAt(text, "DISPLAY-1"); at != std::string::npos; at = wordAt(text, "DISPLAY-1", at))
        text.replace(at, 9, "DISPLAY");
}

// Reads the host-only forms of a line as forms GnuCOBOL takes; the expressions are compiled
// once, and a line without a form's key word is left alone.
void readForms(std::string& text, const std::vector<HostOnlyForm>& forms) {
    static std::vector<std::pair<const HostOnlyForm*, std::regex>> expressions;
    for (const HostOnlyForm& form : forms) {
        auto known = std::find_if(expressions.begin(), expressions.end(), [&](const auto& e) { return e.first == &form; });
        if (known == expressions.end()) known = expressions.insert(expressions.end(), {&form, std::regex(form.written)});
        if (text.find(form.keyWord) != std::string::npos) text = std::regex_replace(text, known->second, form.readAs);
    }
}
}  // namespace

const std::vector<std::string>& batchTargets() {
    static const std::vector<std::string> targets = {"HXABATCH", "HXBBATCH", "ZVBATCH", "QDBBMP"};
    return targets;
}

bool isBatchTarget(const std::string& targSys) {
    return std::find(batchTargets().begin(), batchTargets().end(), targSys) != batchTargets().end();
}

const std::vector<std::string>& monitorTargets() {
    static const std::vector<std::string> targets = {"HXATXMR", "HXBTXMR", "DKWTXMR"};
    return targets;
}

bool isMonitorTarget(const std::string& targSys) {
    return std::find(monitorTargets().begin(), monitorTargets().end(), targSys) != monitorTargets().end();
}

std::vector<std::string> preparedForCobc(const std::vector<std::string>& lines, bool midrange, bool monitor) {
    std::vector<std::string> prepared;
    prepared.reserve(lines.size());
    bool inExec = false;
    bool inProcedure = false;
    bool includesSqlca = false;
    bool inProcess = false;
    bool afterLinkage = false;
    DoubleByteWords doubleByteWords;
    for (const std::string& raw : lines) {
        std::string line = raw.substr(0, std::min<std::size_t>(raw.size(), 72));
        if (line.size() > 7 && line[6] != '*' && line[6] != '/') {
            std::string text = line.substr(7);
            // The midrange compiler's PROCESS statement (its options copybook and the options on
            // the lines after it) precedes the IDENTIFICATION DIVISION: GnuCOBOL reads none of it.
            if (midrange && wordAt(text, "PROCESS") == 0) inProcess = true;
            if (wordAt(text, "IDENTIFICATION") != std::string::npos) inProcess = false;
            if (inProcess) {
                prepared.push_back(line.substr(0, 7));
                continue;
            }
            if (!inExec && wordAt(text, "PROCEDURE", 0) != std::string::npos && text.find("DIVISION") != std::string::npos)
                inProcedure = true;
            // A nested program (the SQL trace's) has a data division of its own.
            if (!inExec && wordAt(text, "DATA", 0) != std::string::npos && text.find("DIVISION") != std::string::npos)
                inProcedure = false;
            // In the procedure division an EXEC block becomes one CONTINUE where it starts; its
            // other lines go blank and the text after END-EXEC (a period) stays. In the data
            // division the block and its period go; the SQL communication area it includes is
            // read from the stand-in copybook that declares it.
            // A line that continues a literal inside an EXEC block continues nothing once the
            // block is blank: its indicator goes, or cobc would join the blank to the line before.
            const bool continuesExec = inExec && line[6] == '-';
            for (std::size_t from = 0;;) {
                const std::size_t start = inExec ? from : wordAt(text, "EXEC", from);
                if (start == std::string::npos) break;
                const std::size_t end = wordAt(text, "END-EXEC", start);
                const std::size_t upTo = end == std::string::npos ? text.size() : end;
                if (text.substr(start, upTo - start).find("INCLUDE SQLCA") != std::string::npos) includesSqlca = true;
                std::string replacement = inExec || !inProcedure ? std::string() : std::string("CONTINUE");
                if (end == std::string::npos) {
                    text = text.substr(0, start) + replacement;
                    inExec = true;
                    break;
                }
                std::size_t after = end + 8;
                if (!inProcedure) {
                    if (after < text.size() && text[after] == '.') ++after;
                    if (includesSqlca) replacement = "COPY UXRRHSQL.";
                    includesSqlca = false;
                }
                text = text.substr(0, start) + replacement + text.substr(after);
                inExec = false;
                from = start + replacement.size();
            }
            readDoubleByteAsAlphanumeric(text, doubleByteWords);
            readForms(text, hostOnlyForms());
            if (monitor && !inExec) {
                // What the monitor's translator declares in every program it translates: the
                // interface block heads the linkage section, the values of the response
                // conditions and resource states (read from the translator's functions by
                // monitorForms) the working storage.
                readForms(text, monitorForms());
                if (text.find("SECTION") != std::string::npos) {
                    // A line tag fills the line with blanks up to column 72: the copy goes after
                    // the header's period, not past the column.
                    const std::string header = text.substr(0, text.find_last_not_of(' ') + 1);
                    const std::size_t name = header.find_first_not_of(' ');
                    if (header.compare(name, 16, "LINKAGE SECTION.") == 0) text = header + " COPY KQFEIBLK.";
                    if (header.compare(name, 24, "WORKING-STORAGE SECTION.") == 0)
                        text = header + " COPY KQFRESP.";
                }
            }
            if (midrange) {
                // SPECIAL-NAMES may end in a period of its own after the linkage types: it then
                // ends the clause that stands for them.
                const bool linkage = text.find("LINKAGE TYPE") != std::string::npos;
                readForms(text, midrangeForms());
                if (afterLinkage && !linkage && text.find_first_not_of(' ') != std::string::npos &&
                    text.substr(text.find_first_not_of(' ')) == ".")
                    text = "    CONSOLE IS QYZ-MIDRANGE-LINKAGE.";
                afterLinkage = linkage && text.find('.') == std::string::npos;
            }
            line = line.substr(0, 6) + (continuesExec ? ' ' : line[6]) + text;
        }
        prepared.push_back(line);
    }
    return prepared;
}

bool cobcAvailable() { return std::system("cobc --version >/dev/null 2>&1") == 0; }

const std::vector<HostOnlyForm>& hostOnlyForms() {
    static const std::vector<HostOnlyForm> forms = {
        // The file control entry of a dynamically allocated file names its data set through a
        // data item (appfiles/file_control.cpp).
        {"ASSIGN USING", R"(ASSIGN USING )", "ASSIGN TO ", "the file control entry of a dynamically allocated file"},
        // A backward scan of an indexed file reads the record before the current one
        // (appfiles/cobol_scans.cpp); GnuCOBOL's IBM dialect has no READ ... PREVIOUS.
        {"PREVIOUS", R"(^(\s*READ\s+[A-Z0-9-]+)\s+PREVIOUS\s*$)", "$1 NEXT", "the backward scan of an indexed file"},
    };
    return forms;
}

const std::vector<HostOnlyForm>& monitorForms() {
    static const std::vector<HostOnlyForm> forms = {
        // The translator's functions give the value of a response condition and of a resource's
        // state: the stand-in declares each as an item of its own.
        {"KQFRESP(", R"(KQFRESP\(([A-Z0-9]+)\))", "KQFRESP-$1",
         "the response tests after the monitor's commands (appfiles/, appprogram/, statements/)"},
        {"KQFVALUE(", R"(KQFVALUE\(([A-Z0-9]+)\))", "KQFVALUE-$1",
         "the test that a transfer's target transaction is enabled (appprogram/txmr_mainline.cpp)"},
        // The communication area redefined as a table of the target's 4-byte addresses
        // (appprogram/linkage_controls.cpp): GnuCOBOL's addresses take 8, so the table of the
        // same size holds half as many.
        {"OCCURS 8190 TIMES", R"(^(\s*)OCCURS 8190 TIMES\.\s*$)", "$1OCCURS 4095 TIMES.",
         "the communication area as a table of addresses"},
    };
    return forms;
}

const std::vector<HostOnlyForm>& midrangeForms() {
    static const std::vector<HostOnlyForm> forms = {
        // The clause that ends SPECIAL-NAMES keeps its period as a clause GnuCOBOL takes.
        {"LINKAGE TYPE", R"(^(\s*)LINKAGE TYPE IS (PROCEDURE|SYS)\s+FOR "[A-Z0-9]+"\.\s*$)", "$1CONSOLE IS QYZ-MIDRANGE-LINKAGE.",
         "the last linkage type of the run-time and system programs a midrange program calls"},
        {"LINKAGE TYPE", R"(^\s*LINKAGE TYPE IS (PROCEDURE|SYS)\s+FOR "[A-Z0-9]+"\s*$)", "",
         "the linkage types of the run-time and system programs a midrange program calls"},
        // The map services request block's copybook is the host's linkage form (UXRALMSR).
        {"COPY JXVAHMSR", R"(COPY JXVAHMSR)", "COPY UXRALMSR", "the map services request block of a midrange program"},
        // The resource control table is the midrange form, a chain of single entries (JXVRHRSC).
        {"COPY JXV", R"(COPY JXV(?!RHRSC))", "COPY UXR", "the run-time copybooks of a midrange program"},
    };
    return forms;
}

CobolDialect dialectOf(const std::string& targSys, bool microFocus) {
    // The workstation monitor's programs are compiled by the vendor the Control record names,
    // the maker's compiler by default, which reads the IBM dialect.
    if (targSys == "RXMDS") return CobolDialect::Midrange;
    return microFocus ? CobolDialect::MicroFocus : CobolDialect::Ibm;
}

std::string writePreparedForCobc(const std::string& path, CobolDialect dialect, bool monitor) {
    const std::string prepared = path + ".cobc.cbl";
    std::ofstream out(prepared, std::ios::binary);
    for (const std::string& line : preparedForCobc(fileLines(path), dialect == CobolDialect::Midrange, monitor))
        out << line << '\n';
    return prepared;
}

std::string cobcCommand(const std::string& prepared, CobolDialect dialect) {
    //: GnuCOBOL warns that its own national support is unfinished.
    // GnuCOBOL's Micro Focus dialect keeps GnuCOBOL's own reserved words (MENU, for one) unless
    // told to take that compiler's list, which it ships.
    return std::string("cobc -fsyntax-only -std=") +
           (dialect == CobolDialect::MicroFocus ? "mf -freserved-words=MF" : "ibm-strict") +
           (dialect == CobolDialect::Midrange ? " -D MIDRANGE" : "") + " -fixed -fmax-errors=100000 -I '" +
           copybookFolder() + "' '" + prepared + "'";
}

std::vector<std::string> cobolDiagnostics(const std::string& path, CobolDialect dialect, bool monitor) {
    const std::string prepared = writePreparedForCobc(path, dialect, monitor);
    const std::string listing = path + ".cobc.txt";
    const std::string command = cobcCommand(prepared, dialect) + " >'" + listing + "' 2>&1";
    const int status = std::system(command.c_str());
    std::vector<std::string> diagnostics;
    for (std::string line : fileLines(listing)) {
        if (line.find(": error:") == std::string::npos && line.find(": warning:") == std::string::npos) continue;
        // The status request after a database call passes the segment's area once for the
        // segment and once more for a path the call did not retrieve: COBOL takes an operand
        // twice, and GnuCOBOL only remarks on it.
        if (line.find(": warning: duplicate USING BY REFERENCE item") != std::string::npos) continue;
        // A division by the number 0 that a definition gives is written as it stands, as valid
        // COBOL: the run-time's arithmetic meets it, and GnuCOBOL only remarks on the constant.
        if (line.find(": warning: divide by constant ZERO") != std::string::npos) continue;
        if (line.compare(0, prepared.size(), prepared) == 0) line = "line" + line.substr(prepared.size());
        diagnostics.push_back(line);
    }
    if (status != 0 && diagnostics.empty()) diagnostics.push_back("cobc failed: " + fileText(listing));
    return diagnostics;
}

std::string cobolDiagnosticsText(const std::string& path, CobolDialect dialect, bool monitor) {
    std::string text;
    for (const std::string& line : cobolDiagnostics(path, dialect, monitor)) text += line + "\n";
    return text;
}
