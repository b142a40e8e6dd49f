#include "tests/support/cobol_check.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/program_check.h"
#include "tests/support/written_lines.h"

namespace {

// How the check declares a seam name: the shape the program's use of it needs.
enum class SeamKind { Procedure, Binary, Text, Condition, Group };

// Every seam name of the whole-program check with the shape of its stand-in; a seam name that
// is missing here fails the check's own test.
const std::map<std::string, SeamKind>& seamKinds() {
    static const std::map<std::string, SeamKind> kinds = {
        {"QYZCONTROL", SeamKind::Procedure},
        {"QYZRUN-PROCESSES-X", SeamKind::Procedure},
        {"CL-CMD-OLDFILE", SeamKind::Text},
        {"CL-CMD-NEWFILE", SeamKind::Text},
        {"QYZWORK-TDQ-LENGTH", SeamKind::Binary},
        {"QYZENQ-QYZDEST", SeamKind::Text},
        {"QYZLTB-NAME", SeamKind::Text},
        {"QYZLTB-RTBPTR", SeamKind::Binary},
        {"QYZLTB-NOT-REFERENCED", SeamKind::Condition},
        {"QYZRTB-CONTROL", SeamKind::Group},
        {"QYZMSP-PGM-LOAD-ERROR", SeamKind::Procedure},
        {"QYZSCHEDULE-PSB", SeamKind::Procedure},
        {"QYZINIT-TRACEBACK", SeamKind::Procedure},
        {"QYZFREE-TRACEBACK", SeamKind::Procedure},
        {"QYZTRACEBACK", SeamKind::Procedure},
    };
    return kinds;
}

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

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The stand-in declarations of the seam names the program uses and does not declare.
void declareSeams(std::vector<std::string>& lines) {
    std::vector<std::string> data;
    std::vector<std::string> procedures;
    for (const std::string& name : undeclaredNames(lines)) {
        const auto kind = seamKinds().find(name);
        if (kind == seamKinds().end()) continue;
        switch (kind->second) {
        case SeamKind::Procedure:
            procedures.push_back("       " + name + " SECTION.");
            procedures.push_back("           CONTINUE.");
            break;
        case SeamKind::Binary: data.push_back("           05  " + name + " PIC S9(8) COMP."); break;
        case SeamKind::Text: data.push_back("           05  " + name + " PIC X(256)."); break;
        case SeamKind::Group: data.push_back("           05  " + name + " PIC X(256)."); break;
        case SeamKind::Condition:
            data.push_back("           05  FILLER PIC X.");
            data.push_back("             88  " + name + " VALUE \"Y\".");
            break;
        }
    }
    if (!data.empty()) {
        const auto storage = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.size() > 7 && line[6] == ' ' && wordAt(line, "WORKING-STORAGE") != std::string::npos;
        });
        if (storage != lines.end()) {
            data.insert(data.begin(), "       01  QYZSEAM-STAND-INS.");
            lines.insert(storage + 1, data.begin(), data.end());
        }
    }
    lines.insert(lines.end(), procedures.begin(), procedures.end());
}

std::string copybookFolder() { return std::string(ZQN_SOURCE_ROOT) + "/tests/cobol/copybooks"; }

}  // namespace

std::vector<std::string> preparedForCobc(const std::vector<std::string>& lines) {
    std::vector<std::string> prepared;
    prepared.reserve(lines.size());
    bool inExec = false;
    for (const std::string& raw : lines) {
        std::string line = raw.substr(0, std::min<std::size_t>(raw.size(), 72));
        if (line.size() > 7 && line[6] != '*' && line[6] != '/') {
            std::string text = line.substr(7);
            // An EXEC block becomes one CONTINUE where it starts; its other lines go blank and the
            // text after END-EXEC (a period) stays.
            for (std::size_t from = 0;;) {
                const std::size_t start = inExec ? from : wordAt(text, "EXEC", from);
                if (start == std::string::npos) break;
                const std::size_t end = wordAt(text, "END-EXEC", start);
                const std::string replacement = inExec ? std::string() : std::string("CONTINUE");
                if (end == std::string::npos) {
                    text = text.substr(0, start) + replacement;
                    inExec = true;
                    break;
                }
                text = text.substr(0, start) + replacement + text.substr(end + 8);
                inExec = false;
                from = start + replacement.size();
            }
            replaceAll(text, "PIC G(", "PIC N(");
            replaceAll(text, "DISPLAY-1", "NATIONAL");
            line = line.substr(0, 7) + text;
        }
        prepared.push_back(line);
    }
    declareSeams(prepared);
    return prepared;
}

bool cobcAvailable() { return std::system("cobc --version >/dev/null 2>&1") == 0; }

bool hasSeamStandIn(const std::string& name) { return seamKinds().count(name) != 0; }

const std::vector<HostOnlyForm>& hostOnlyForms() {
    static const std::vector<HostOnlyForm> forms = {};
    return forms;
}

std::vector<std::string> cobolDiagnostics(const std::string& path) {
    const std::string prepared = path + ".cobc.cbl";
    {
        std::ofstream out(prepared, std::ios::binary);
        for (const std::string& line : preparedForCobc(fileLines(path))) out << line << '\n';
    }
    const std::string listing = path + ".cobc.txt";
    // -Wno-unfinished: GnuCOBOL warns that its own national support is unfinished.
    const std::string command = "cobc -fsyntax-only -std=ibm-strict -fixed -Wno-unfinished -fmax-errors=100000 -I '" +
                                copybookFolder() + "' '" + prepared + "' >'" + listing + "' 2>&1";
    const int status = std::system(command.c_str());
    std::vector<std::string> diagnostics;
    bool anyDiagnostic = false;
    for (std::string line : fileLines(listing)) {
        if (line.find(": error:") == std::string::npos && line.find(": warning:") == std::string::npos) continue;
        anyDiagnostic = true;
        if (line.compare(0, prepared.size(), prepared) == 0) line = "line" + line.substr(prepared.size());
        const bool hostOnly = std::any_of(hostOnlyForms().begin(), hostOnlyForms().end(), [&](const HostOnlyForm& form) {
            return line.find(form.diagnostic) != std::string::npos;
        });
        if (!hostOnly) diagnostics.push_back(line);
    }
    if (status != 0 && !anyDiagnostic) diagnostics.push_back("cobc failed: " + fileText(listing));
    return diagnostics;
}
