#include "driver/symparm.h"

#include <ostream>

#include "driver/task_set.h"
#include "services/caller_lists.h"
#include "services/condition.h"
#include "services/enums.h"
#include "services/files.h"
#include "services/message_text.h"
#include "services/module.h"
#include "services/run_statics.h"

namespace {
Module module("ZQNCLDAT", "HB");

// One entry of the Control record's parameter list.
class SymParmEntryView : public RecordView {
public:
    static constexpr std::uint32_t kSize = 12;
    SymParmEntryView(const CallerMemory& memory, std::uint32_t address)
        : RecordView(memory, address, kSize, "symbolic parameter entry") {}
    AString name() const { return textAt(0, "name"); }
    AString value() const { return textAt(4, "value"); }
    std::uint32_t next() const { return u32(8, "next"); }
};

const CallerMemory& image() { return callerImage(module); }

AString upper(AString text) { return text.upperCase(); }

// The key of a lookup: upper-cased and cut before its first comma.
AString lookupKey(const AString& name) {
    AString key = upper(name);
    unsigned comma = key.indexOf(',');
    return comma ? key.plainSubString(1, comma - 1) : key;
}

// Values of parameters named like passwords never reach a trace or a message.
bool isSecret(const AString& name) {
    return name.length() >= 8 && name.subString(name.length() - 7) == "PASSWORD";
}
}  // namespace

sequence SymParm::list_pAll{};

namespace {
RunClassList symParmsForRun(SymParm::list_pAll, TeardownRank::symbolicParameters, &SymParm::deleteAll);
}  // namespace

SymParm::SymParm(std::uint32_t entryAddress) {
    SymParmEntryView entry(image(), entryAddress);
    name_ = upper(entry.name());
    value_ = upper(entry.value());
    link();
}

void SymParm::buildAll(std::uint32_t firstEntry) {
    walkCallerList<SymParmEntryView>(module, firstEntry, "symbolic parameters",
                                     [](std::uint32_t entry) { new SymParm(entry); });
}

SymParm::SymParm(const AString& name, const AString& value) : name_(upper(name)), value_(value) { link(); }

void SymParm::link() {
    list_pAll.addAsFirst(new ObjectNode<SymParm>(this));
    dump();
}

void SymParm::dump() const {
    if (!Module::tracing(4)) return;
    ZQN_TRACE(module, 4) << "********SymParm::dump()********" << std::endl;
    ZQN_TRACE(module, 4) << "--> " << name_ << "(" << (isSecret(name_) ? AString("********") : value_) << ")"
                         << std::endl;
}

void SymParm::set(const AString& name, const AString& value) {
    bool keepCase = taskSet.hasControl() && taskSet.targetSystem() == SysRXMDS;
    new SymParm(name, keepCase ? value : upper(value));
}

void SymParm::add(const AString& name, const AString& value) { new SymParm(name, value); }

void SymParm::remove(const AString& name) {
    for (seqnode* node : nodes(list_pAll)) {
        SymParm* parm = objectOf<SymParm>(node);
        if (parm->name_ == name) {
            list_pAll.unlinkNode(node);
            delete parm;
            delete node;
            return;
        }
    }
}

SymParm* SymParm::find(const AString& key) {
    AString wanted = lookupKey(key);
    for (SymParm* parm : objects<SymParm>(list_pAll))
        if (parm->name_ == wanted) return parm;
    return nullptr;
}

ABoolean SymParm::isDefined(const AString& key) { return find(key) != nullptr; }

AString SymParm::getValue(const AString& name) {
    AString key = upper(name);
    if (SymParm* parm = find(key)) return parm->value_;
    if (key.plainSubString(1, 7) == "QYZMSG:") {
        AString rest = key.subString(8);
        unsigned long number = 0;
        for (unsigned i = 1; i <= rest.length() && rest[i] >= '0' && rest[i] <= '9'; ++i)
            number = number * 10 + static_cast<unsigned long>(rest[i] - '0');
        return GetMessageText(number, nullptr);
    }
    if (unsigned comma = key.indexOf(',')) return key.subString(comma + 1);
    SymParm* templateParm = find("QYZTEMPLATE");
    AString templateName = templateParm ? templateParm->value_ : AString();
    SymParm* member = find("QYZMBR");
    raiseResolveError(module, 1, name, member ? member->value_ : AString(), templateName, member != nullptr);
    return AString();
}

ABoolean SymParm::resolve(const AString& input, AString& output) {
    output = AString();
    ABoolean result = true;
    ZQN_TRACE(module, 1) << "ABoolean SymParm::resolve(const AString& \"" << input << "\", AString& outputString)"
                         << std::endl;
    const unsigned n = input.length();
    for (unsigned i = 1; i <= n;) {
        if (input[i] != '%') {
            output += input[i++];
            continue;
        }
        if (i < n && input[i + 1] == '%') {
            output += '%';
            i += 2;
            continue;
        }
        // A reference: the name runs to the next '%' that is not doubled.
        AString name;
        bool closed = false;
        for (++i; i <= n;) {
            if (input[i] == '%') {
                if (i < n && input[i + 1] == '%') {
                    name += '%';
                    i += 2;
                    continue;
                }
                ++i;
                closed = true;
                break;
            }
            name += input[i++];
        }
        if (!closed) result = false;
        output += getValue(name);
    }
    ZQN_TRACE(module, 5) << "-->Target string (" << output << ")" << std::endl;
    return result;
}

void SymParm::raiseResolveError(Module& raiser, int site, const AString& name, const AString& member,
                                const AString& templateName, ABoolean generatingMember) {
    if (generatingMember)
        report(raiser, site, 13, kSevInfo, {name, member, templateName});
    else
        report(raiser, site, 70, kSevInfo, {name, AString(), templateName});
}

void SymParm::deleteAll() { deleteObjects<SymParm>(list_pAll); }
