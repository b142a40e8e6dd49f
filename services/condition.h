// Conditions: numbered messages with text inserts and a severity. Reporting one writes its
// message line to the caller's message handle; a severe one then ends the run's task loop by
// throwing CndSevereError.
#pragma once

#include <cstdint>

#include "platform/astring.h"
#include "services/sequence.h"

class Module;

using EnumSev = unsigned char;
constexpr EnumSev kSevInfo = 0;
constexpr EnumSev kSevSevere = 12;

class CndSevereError {};

class Condition {
public:
    Condition(Module& module, int site, int number, EnumSev severity);
    Condition(const Condition&) = delete;
    Condition& operator=(const Condition&) = delete;
    virtual ~Condition();

    // Appends an insert (numbers as their decimal text); returns the condition.
    Condition& insert(const AString& text);
    // Writes the message line and records the severity in the run's return code.
    virtual EnumSev trap();

    static void setup(int handle);

    Module& module() const { return module_; }
    int site() const { return site_; }
    int number() const { return number_; }
    EnumSev severity() const { return severity_; }
    sequence& inserts() { return inserts_; }

    static std::int32_t MsgFileHandle;
    // The highest severity reported in the run, so that a severe message followed by an
    // informational one still fails the run.
    static std::int32_t returnCode;

private:
    void writeMessage() const;

    Module& module_;
    int site_;
    int number_;
    EnumSev severity_;
    sequence inserts_;
};

class Cnd_Severe : public Condition {
public:
    Cnd_Severe(Module& module, int site, int number) : Condition(module, site, number, kSevSevere) {}
    // Writes the message, then throws CndSevereError.
    [[noreturn]] EnumSev trap() override;
};

// Severe message 62 with the unit's name and the text.
[[noreturn]] void internalError(Module& module, int site, const AString& text);
// Severe message 3 with the unit's name and "line <n>: \"<expression>\"".
[[noreturn]] void assertionFailed(Module& module, int site, int line, const AString& expression);

// Reports a condition with the given inserts in one call.
EnumSev report(Module& module, int site, int number, EnumSev severity, std::initializer_list<AString> inserts);
[[noreturn]] void reportSevere(Module& module, int site, int number, std::initializer_list<AString> inserts);
