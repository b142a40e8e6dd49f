#include "services/run_statics.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {
constexpr int kLibraries = 4;

struct LibraryStatics {
    std::vector<RunStaticEntry*> entries;
    bool constructed = false;
};

// Reached through a function so that units of any library can list themselves while the
// libraries are still being loaded, and never destroyed: the libraries unload in an order of
// their own, and a unit's entry may leave the list after this library's statics are gone.
std::array<LibraryStatics, kLibraries>& libraries() {
    static auto* all = new std::array<LibraryStatics, kLibraries>;
    return *all;
}

LibraryStatics* library(int id) { return id >= 0 && id < kLibraries ? &libraries()[id] : nullptr; }

// The tear-down steps of all libraries, in the order they were registered; kept like the lists
// above.
std::vector<const RunTeardown*>& teardownSteps() {
    static auto* all = new std::vector<const RunTeardown*>;
    return *all;
}
}  // namespace

RunStaticEntry::RunStaticEntry(int id) : library_(id) {
    if (LibraryStatics* lib = library(id)) lib->entries.push_back(this);
}

RunStaticEntry::~RunStaticEntry() {
    if (LibraryStatics* lib = library(library_)) std::erase(lib->entries, this);
}

void constructRunStatics(int id) {
    LibraryStatics* lib = library(id);
    if (lib == nullptr || lib->constructed) return;
    lib->constructed = true;
    for (RunStaticEntry* entry : lib->entries) entry->constructForRun();
}

void destroyRunStatics(int id) {
    LibraryStatics* lib = library(id);
    if (lib == nullptr || !lib->constructed) return;
    lib->constructed = false;
    for (auto it = lib->entries.rbegin(); it != lib->entries.rend(); ++it) (*it)->destroyAfterRun();
}

bool runStaticsConstructed(int id) {
    LibraryStatics* lib = library(id);
    return lib != nullptr && lib->constructed;
}

RunTeardown::RunTeardown(TeardownRank rank, void (*deleteObjects)()) : rank_(rank), deleteObjects_(deleteObjects) {
    teardownSteps().push_back(this);
}

RunTeardown::~RunTeardown() { std::erase(teardownSteps(), this); }

void deleteRunObjects() {
    std::vector<const RunTeardown*> steps = teardownSteps();
    std::stable_sort(steps.begin(), steps.end(),
                     [](const RunTeardown* a, const RunTeardown* b) { return a->rank() < b->rank(); });
    for (const RunTeardown* step : steps) step->run();
}

namespace {
std::vector<ProgramStaticEntry*>& programStatics() {
    static std::vector<ProgramStaticEntry*> entries;
    return entries;
}
}  // namespace

ProgramStaticEntry::ProgramStaticEntry() { programStatics().push_back(this); }

ProgramStaticEntry::~ProgramStaticEntry() { std::erase(programStatics(), this); }

void startProgramStatics() {
    for (ProgramStaticEntry* entry : programStatics()) entry->startProgram();
}
