/*
 * Turns a message number and its text inserts into one line on the run's message handle and keeps
 * the highest severity seen as the run's return code. The helper functions build a condition on
 * the stack, add the inserts in order and call trap; the severe kind leaves trap by an exception,
 * so its destructor runs during unwinding. Handle and return code are static and shared by all
 * conditions, so setup has to come before the first message.
 */
#include "services/condition.h"

#include <vector>

#include "platform/system.h"
#include "services/message_text.h"
#include "services/module.h"
#include "services/run_statics.h"

std::int32_t Condition::MsgFileHandle = 0;
std::int32_t Condition::returnCode = 0;

namespace {
RunValue messageHandleForRun(Condition::MsgFileHandle, 0);
RunValue returnCodeForRun(Condition::returnCode, 0);
}  // namespace

Condition::Condition(Module& module, int site, int number, EnumSev severity)
    : module_(module), site_(site), number_(number), severity_(severity) {}

// The condition owns its insert nodes; the deleted copy operations keep two conditions from
// releasing the same list.
Condition::~Condition() { deleteStrings(inserts_); }

Condition& Condition::insert(const AString& text) {
    addString(inserts_, text);
    return *this;
}

void Condition::setup(int handle) { MsgFileHandle = handle; }

EnumSev Condition::trap() {
    writeMessage();
    if (severity_ > returnCode) returnCode = severity_;
    return severity_;
}

void Condition::writeMessage() const {
    std::vector<const char*> texts;
    for (const seqnode* node : nodes(inserts_)) {
        // Inserts past the limit are left out of the message without notice.
        if (texts.size() >= kMaxInserts) break;
        // The cast is unchecked, so whoever adds to the list through inserts() must add StringNode
        // objects only. The pointers borrow the nodes' text.
        texts.push_back(static_cast<const StringNode*>(node)->value.c_str());
    }
    AString line = AString("0") + getMessageText(static_cast<std::uint32_t>(number_), texts.data(),
                                                 static_cast<std::uint32_t>(texts.size()));
    line += "\r\n";
    // Positions count from 1 and 0 means not found, which ends the loop. This removes the
    // shift-out bytes, the next line the shift-in bytes.
    for (unsigned at = line.indexOf('\x0E'); at; at = line.indexOf('\x0E')) line.remove(at, 1);
    for (unsigned at = line.indexOf('\x0F'); at; at = line.indexOf('\x0F')) line.remove(at, 1);
    platform::writeHandle(MsgFileHandle, line.c_str(), line.length());
}

EnumSev Cnd_Severe::trap() {
    // The base version runs first, so the message is written and returnCode is at least 12 before
    // the exception starts. OutputFile's destructor reads that code when it chooses between
    // finishing and discarding a part.
    Condition::trap();
    throw CndSevereError();
}

void internalError(Module& module, int site, const AString& text) {
    reportSevere(module, site, 62, {module.name(), text});
}

void assertionFailed(Module& module, int site, int line, const AString& expression) {
    reportSevere(module, site, 3, {module.name(), AString("line ") + AString(line) + ": \"" + expression + "\""});
}

EnumSev report(Module& module, int site, int number, EnumSev severity, std::initializer_list<AString> inserts) {
    Condition condition(module, site, number, severity);
    for (const AString& text : inserts) condition.insert(text);
    return condition.trap();
}

void reportSevere(Module& module, int site, int number, std::initializer_list<AString> inserts) {
    Cnd_Severe condition(module, site, number);
    for (const AString& text : inserts) condition.insert(text);
    condition.trap();
}
