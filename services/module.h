// Module objects: one static per source unit naming the unit (eight characters, "ZQN" and
// five letters) and its level (a letter and a digit). They identify the unit in messages, in
// the tags of generated lines and in trace lines. Each run lists them afresh in one registry,
// the driver's units first, then those of core 1 and core 2.
#pragma once

#include <cstdint>
#include <source_location>
#include <string_view>

#include "platform/astring.h"
#include "services/run_statics.h"
#include "services/sequence.h"

class OutputFile;

class Module : public RunStaticEntry {
public:
    Module(const char* name, const char* level, int library = ZQN_LIBRARY_ID,
           std::source_location at = std::source_location::current());

    const AString& name() const { return name_; }
    const AString& level() const { return level_; }

    // The trace prefix: "<", the last five characters of the name, "-", the level, ">".
    AString trace() const;
    // Opens the trace file when it is not open yet (and writes the module-tags table), then
    // traces at the given level (at most 6).
    void start(const AString& fileName, unsigned long level);
    // True when a trace line of this threshold is to be written.
    static bool tracing(unsigned threshold) { return bShowTrace && traceLevel >= threshold; }
    // Starts a trace line: writes the prefix and returns the trace stream.
    OutputFile& traceLine() const;
    static OutputFile& Stream();
    static void listTags();
    // The unit that tags a line written in the source file `file` on behalf of `writer`: the
    // writer when it is declared in that file, else the one unit declared there, so that the tag
    // names the file of the line's text (a helper's table written for the unit that calls it).
    // With no unit or several declared in the file, the writer.
    static Module& ofFile(std::string_view file, Module& writer);

    static sequence* registry;
    static std::uint32_t traceLevel;
    static ABoolean bShowTrace;

    void constructForRun() override;
    void destroyAfterRun() override;

private:
    const char* file_;  // the source file that declares the unit
    const char* initialName_;
    const char* initialLevel_;
    AString name_;
    AString level_;
};

// A trace line of the given threshold: ZQN_TRACE(module, 1) << "Task_Control::execute()" << std::endl;
#define ZQN_TRACE(module, threshold) \
    if (!Module::tracing(threshold)) {  \
    } else                              \
        (module).traceLine()
