#include "services/module.h"

#include <iterator>
#include <ostream>
#include <unordered_map>

#include "services/condition.h"
#include "services/files.h"

namespace {
Module module("ZQNSVMON", "H1");
RunStatic<OutputFile> traceStream;
}  // namespace

sequence* Module::registry = nullptr;
std::uint32_t Module::traceLevel = 0;
ABoolean Module::bShowTrace = false;

namespace {
// Listed after the trace stream, so that tracing is off before the stream goes at the end of
// a run.
RunValue traceLevelForRun(Module::traceLevel, 0);
RunValue showTraceForRun(Module::bShowTrace, false);
}  // namespace

namespace {
// The units by the source file that declares them. Filled while the libraries' statics are
// constructed and only read afterwards; unlike the run registry it outlives the runs, since a
// unit's file does not change from run to run.
std::unordered_multimap<std::string_view, Module*>& unitsByFile() {
    static std::unordered_multimap<std::string_view, Module*> units;
    return units;
}
}  // namespace

Module::Module(const char* name, const char* level, int library, std::source_location at)
    : RunStaticEntry(library), file_(at.file_name()), initialName_(name), initialLevel_(level), name_(name),
      level_(level) {
    unitsByFile().emplace(file_, this);
}

Module& Module::ofFile(std::string_view file, Module& writer) {
    if (file.empty() || file == writer.file_) return writer;
    const auto [first, last] = unitsByFile().equal_range(file);
    if (first == last || std::next(first) != last) return writer;
    return *first->second;
}

void Module::constructForRun() {
    name_ = initialName_;
    level_ = initialLevel_;
    if (registry == nullptr) registry = new sequence;
    registry->addAsLast(new ObjectNode<Module>(this));
}

// The first module destroyed at the end of a run removes the whole registry.
void Module::destroyAfterRun() {
    if (registry == nullptr) return;
    deleteNodes(*registry);
    delete registry;
    registry = nullptr;
}

AString Module::trace() const {
    AString shortName(name_);
    return AString("<") + shortName.rightJustify(5, ' ') + "-" + level_ + ">";
}

OutputFile& Module::Stream() { return *traceStream; }

OutputFile& Module::traceLine() const { return Stream() << trace(); }

void Module::start(const AString& fileName, unsigned long level) {
    OutputFile& stream = Stream();
    if (!stream.isOpen()) {
        stream.openInPlace(fileName);
        if (!stream.isOpen()) internalError(module, __LINE__, AString("Cannot open trace file") + fileName);
        listTags();
    }
    traceLevel = static_cast<std::uint32_t>(level < 6 ? level : 6);
    bShowTrace = true;
}

void Module::listTags() {
    OutputFile& stream = Stream();
    stream << "Module tags for GexStudio COBOL Generator" << std::endl;
    stream << " Module     LV" << std::endl;
    stream << "--------------" << std::endl;
    if (registry) {
        for (Module* m : objects<Module>(*registry))
            stream << m->name_.rightJustify(8, ' ') << "    " << m->level_.rightJustify(2, ' ') << std::endl;
    }
    stream << "--------------" << '\n' << std::endl;
}
