// The libraries call each other only along the layering of docs/ARCHITECTURE.md: each symbol a
// library leaves undefined is either the system's (C and C++ run-times, iconv: versioned, weak,
// or defined by a system library the library needs) or defined by a library it may call.
#include <cstdio>
#include <cxxabi.h>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <gtest/gtest.h>
#include "tests/support/test_paths.h"

namespace {
struct Layer {
    const char* library;
    std::vector<const char*> mayCall;
};

// The platform layer calls nothing of ours and the message texts only the platform. The driver
// and the two core libraries call each other (the model, the options and the writers are spread
// over them); core 2 reports its messages through core 1's conditions, never to the texts.
const Layer kLayers[] = {
    {"zqnrtlib", {}},
    {"zqntexts", {"zqnrtlib"}},
    {"zqndrivr", {"zqnrtlib", "zqntexts", "zqncore1", "zqncore2"}},
    {"zqncore1", {"zqnrtlib", "zqntexts", "zqndrivr", "zqncore2"}},
    {"zqncore2", {"zqnrtlib", "zqndrivr", "zqncore1"}},
};

void PrintTo(const Layer& layer, std::ostream* out) { *out << layer.library; }

struct Symbol {
    char type;  // nm's letter: U undefined, w/v weak undefined, T/D/B/R defined, W/V/u weak or unique
    std::string name;
};

std::string quoted(const std::string& path) { return "'" + path + "'"; }

// The standard output of a command; the test fails when the command does not end with status 0.
std::string outputOf(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return output;
    }
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << " failed";
    return output;
}

// The dynamic symbols of a shared library as nm lists them ("ADDRESS TYPE NAME" or "TYPE NAME").
std::vector<Symbol> dynamicSymbols(const std::string& path, const char* which) {
    std::vector<Symbol> symbols;
    std::istringstream lines(outputOf(std::string(ZQN_NM) + " -D " + which + " " + quoted(path)));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::vector<std::string> words;
        for (std::string word; fields >> word;) words.push_back(word);
        if (words.size() < 2 || words[words.size() - 2].size() != 1) continue;
        symbols.push_back({words[words.size() - 2][0], words.back()});
    }
    return symbols;
}

bool isWeakUndefined(char type) { return type == 'w' || type == 'v'; }
bool isWeakDefinition(char type) { return type == 'W' || type == 'V' || type == 'u'; }
// Symbols of the C and C++ run-times carry a version ("memcpy@GLIBC_2.14"); ours never do.
bool isVersioned(const std::string& name) { return name.find('@') != std::string::npos; }
std::string withoutVersion(const std::string& name) { return name.substr(0, name.find('@')); }

std::string readable(const std::string& name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : name;
}

std::string libraryPath(const std::string& library) {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / ("lib" + library + ".so")).string();
}

// Which of our libraries define each symbol; the strong definitions when there are any, else
// the weak ones (inline functions and templates that several libraries emit).
class Definitions {
public:
    Definitions() {
        for (const Layer& layer : kLayers) {
            const std::vector<Symbol> defined = dynamicSymbols(libraryPath(layer.library), "--defined-only");
            EXPECT_FALSE(defined.empty()) << layer.library << " defines no symbol";
            for (const Symbol& symbol : defined)
                (isWeakDefinition(symbol.type) ? weak_ : strong_)[withoutVersion(symbol.name)].insert(layer.library);
        }
    }

    std::set<std::string> of(const std::string& name) const {
        if (auto found = strong_.find(name); found != strong_.end()) return found->second;
        if (auto found = weak_.find(name); found != weak_.end()) return found->second;
        return {};
    }

private:
    std::map<std::string, std::set<std::string>> strong_;
    std::map<std::string, std::set<std::string>> weak_;
};

// The symbols defined by the system libraries a library loads (ldd), read only when a library
// leaves an unversioned symbol undefined that none of ours defines (sanitizer run-times).
std::set<std::string> systemDefinitions(const std::string& path) {
    std::set<std::string> names;
    std::istringstream lines(outputOf("ldd " + quoted(path)));
    for (std::string line; std::getline(lines, line);) {
        const std::size_t arrow = line.find("=> /");
        if (arrow == std::string::npos) continue;
        const std::string loaded = line.substr(arrow + 3, line.find(" (", arrow) - arrow - 3);
        if (std::filesystem::path(loaded).parent_path() == std::filesystem::path(path).parent_path()) continue;
        for (const Symbol& symbol : dynamicSymbols(loaded, "--defined-only")) names.insert(withoutVersion(symbol.name));
    }
    return names;
}

class LibraryLayering : public testing::TestWithParam<Layer> {};

TEST_P(LibraryLayering, CallsOnlyTheLibrariesItMayCall) {
    static const Definitions definitions;
    const Layer& layer = GetParam();
    const std::string path = libraryPath(layer.library);
    const std::set<std::string> mayCall(layer.mayCall.begin(), layer.mayCall.end());
    std::optional<std::set<std::string>> system;

    for (const Symbol& symbol : dynamicSymbols(path, "--undefined-only")) {
        if (isWeakUndefined(symbol.type) || isVersioned(symbol.name)) continue;
        const std::set<std::string> definers = definitions.of(symbol.name);
        if (definers.empty()) {
            if (!system) system = systemDefinitions(path);
            EXPECT_TRUE(system->count(symbol.name))
                << layer.library << " uses " << readable(symbol.name) << ", which no library defines";
            continue;
        }
        bool allowed = false;
        for (const std::string& definer : definers) allowed = allowed || mayCall.count(definer);
        EXPECT_TRUE(allowed) << layer.library << " uses " << readable(symbol.name) << " of "
                             << *definers.begin() << ", a library it may not call";
    }
}

INSTANTIATE_TEST_SUITE_P(Libraries, LibraryLayering, testing::ValuesIn(kLayers),
                         [](const testing::TestParamInfo<Layer>& info) { return std::string(info.param.library); });
}  // namespace
