#include "driver/symparm.h"

#include <ostream>
#include <utility>
#include <vector>

#include "services/caller_lists.h"
#include "services/condition.h"
#include "services/enums.h"
#include "services/files.h"
#include "services/files_in_messages.h"
#include "services/message_text.h"
#include "services/module.h"
#include "services/run_statics.h"
#include "services/target_profile.h"
#include "services/task_set.h"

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

// The file that reads parameters outside a template (SymParm::ReadingFile), empty when none.
AString readingFile;

AString upper(AString text) { return text.upperCase(); }

// The key of a lookup: upper-cased and cut before its first comma.
AString lookupKey(const AString& name) {
    AString key = upper(name);
    unsigned comma = key.indexOf(',');
    return comma ? key.plainSubString(1, comma - 1) : key;
}

// Values of parameters named like passwords (the name, upper-cased and without leading and
// trailing blanks, ends in PASSWORD) never reach a trace, a message or a path.
bool isSecret(const AString& name) {
    AString key = upper(name);
    key.strip();
    return key.length() >= 8 && key.subString(key.length() - 7) == "PASSWORD";
}

// Whether a reference (a name, perhaps with a default after a comma) names a secret.
bool refersToSecret(const AString& reference) { return isSecret(lookupKey(reference)); }

const char* const kMasked = "********";

// Walks the input, appending its text and the value `valueOf` gives for each reference to the
// output, and the same with the values of secrets masked to `shown`; false for an unterminated
// reference (whose partial name is looked up all the same).
template <class ValueOf>
bool substitute(const AString& input, AString& output, AString& shown, ValueOf valueOf) {
    output = AString();
    shown = AString();
    bool result = true;
    const unsigned n = input.length();
    for (unsigned i = 1; i <= n;) {
        if (input[i] != '%') {
            output += input[i];
            shown += input[i++];
            continue;
        }
        if (i < n && input[i + 1] == '%') {
            output += '%';
            shown += '%';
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
        const AString value = valueOf(name);
        output += value;
        shown += refersToSecret(name) ? AString(kMasked) : value;
    }
    return result;
}

// The value of a name as getValue gives it, with `find` giving a parameter's value by its key
// (null when there is none) and `undefined` called with the name when nothing gives a value.
template <class Find, class Undefined>
AString valueFor(const AString& name, Find find, Undefined undefined) {
    AString key = upper(name);
    if (const AString* value = find(key)) return *value;
    if (key.plainSubString(1, 7) == "QYZMSG:") {
        AString rest = key.subString(8);
        unsigned long number = 0;
        for (unsigned i = 1; i <= rest.length() && rest[i] >= '0' && rest[i] <= '9'; ++i)
            number = number * 10 + static_cast<unsigned long>(rest[i] - '0');
        return GetMessageText(number, nullptr);
    }
    if (unsigned comma = key.indexOf(',')) return key.subString(comma + 1);
    undefined(name);
    return AString();
}

// A reference to a secret in a path ends the run: its value must not name a file.
void refuseSecretInPath(const AString& path, const AString& reference) {
    internalError(module, __LINE__, AString("The path \"") + path + "\" refers to the symbolic parameter " +
                                 lookupKey(reference) + ", whose value is never put into a path");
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
    parmEntry_.insertBefore(list_pAll, this, list_pAll.first);
    dump();
}

void SymParm::dump() const {
    if (!Module::tracing(4)) return;
    ZQN_TRACE(module, 4) << "********SymParm::dump()********" << std::endl;
    ZQN_TRACE(module, 4) << "--> " << name_ << "(" << (isSecret(name_) ? AString("********") : value_) << ")"
                         << std::endl;
}

void SymParm::set(const AString& name, const AString& value) {
    bool keepCase = taskSet.hasControl() && runTarget().midrange;
    new SymParm(name, keepCase ? value : upper(value));
}

void SymParm::add(const AString& name, const AString& value) { new SymParm(name, value); }

void SymParm::remove(const AString& name) {
    for (seqnode* node : nodes(list_pAll)) {
        SymParm* parm = objectOf<SymParm>(node);
        if (parm->name_ == name) {
            delete parm;  // its entry leaves the list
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

bool SymParm::isSecretName(const AString& name) { return isSecret(name); }

ABoolean SymParm::isDefined(const AString& key) { return find(key) != nullptr; }

AString SymParm::getValue(const AString& name) {
    return valueFor(
        name,
        [](const AString& key) -> const AString* {
            SymParm* parm = find(key);
            return parm ? &parm->value_ : nullptr;
        },
        [](const AString& undefinedName) {
            SymParm* templateParm = find("QYZTEMPLATE");
            AString templateName = templateParm ? templateParm->value_ : readingFile;
            SymParm* member = find("QYZMBR");
            raiseResolveError(module, 1, undefinedName, member ? member->value_ : AString(), templateName,
                              member != nullptr);
        });
}

ABoolean SymParm::resolve(const AString& input, AString& output) {
    ZQN_TRACE(module, 1) << "ABoolean SymParm::resolve(const AString& \"" << input << "\", AString& outputString)"
                         << std::endl;
    AString shown;
    const bool result = substitute(input, output, shown, [](const AString& name) { return getValue(name); });
    ZQN_TRACE(module, 5) << "-->Target string (" << shown << ")" << std::endl;
    return result;
}

ABoolean SymParm::resolvePath(const AString& input, AString& output) {
    ZQN_TRACE(module, 1) << "ABoolean SymParm::resolvePath(const AString& \"" << input << "\", AString& outputString)"
                         << std::endl;
    // A "%" left open keeps the path as it stands, as a template line is written: no name of it
    // is looked up.
    if (!closesEveryReference(input)) {
        output = input;
        return false;
    }
    AString shown;
    const bool result = substitute(input, output, shown, [&input](const AString& name) {
        if (refersToSecret(name)) refuseSecretInPath(input, name);
        return getValue(name);
    });
    ZQN_TRACE(module, 5) << "-->Target string (" << output << ")" << std::endl;
    return result;
}

ABoolean SymParm::resolvePath(std::uint32_t firstEntry, const AString& input, AString& output) {
    // The entries as the Control task defines them: names and values upper-cased, the later
    // entry of a name first.
    std::vector<std::pair<AString, AString>> entries;
    walkCallerList<SymParmEntryView>(module, firstEntry, "symbolic parameters", [&entries](std::uint32_t address) {
        SymParmEntryView entry(image(), address);
        entries.insert(entries.begin(), {upper(entry.name()), upper(entry.value())});
    });
    if (!closesEveryReference(input)) {
        output = input;
        return false;
    }
    AString shown;
    const bool result = substitute(input, output, shown, [&](const AString& name) {
        if (refersToSecret(name)) refuseSecretInPath(input, name);
        return valueFor(
            name,
            [&entries](const AString& key) -> const AString* {
                const AString wanted = lookupKey(key);
                for (const auto& [entryName, value] : entries)
                    if (entryName == wanted) return &value;
                return nullptr;
            },
            [](const AString&) {});
    });
    return result;
}

bool SymParm::closesEveryReference(const AString& input) {
    AString output;
    AString shown;
    return substitute(input, output, shown, [](const AString&) { return AString(); });
}

void SymParm::raiseResolveError(Module& raiser, int site, const AString& name, const AString& member,
                                const AString& templateName, ABoolean generatingMember) {
    if (generatingMember)
        report(raiser, site, 13, kSevInfo, {name, member, pathInMessage(templateName)});
    else
        report(raiser, site, 70, kSevInfo, {name, AString(), pathInMessage(templateName)});
}

void SymParm::defineFromControl(const AString& genDate, const AString& genTime, const AString& userID) {
    const std::pair<const char*, const AString*> fields[] = {
        {"QYZGDATE", &genDate}, {"QYZGTIME", &genTime}, {"QYZUSRID", &userID}};
    for (const auto& [name, value] : fields)
        if (!value->empty() && !isDefined(name)) set(name, *value);
}

SymParm::ReadingFile::ReadingFile(const AString& fileName) : outer_(readingFile) { readingFile = fileName; }

SymParm::ReadingFile::~ReadingFile() { readingFile = outer_; }

void SymParm::deleteAll() { deleteObjects<SymParm>(list_pAll); }
