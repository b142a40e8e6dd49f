// The naming pass: every member gets its generated name (and the run stops when one is a
// reserved word); every aliasable object gets a COBOL name: its own name, a shortened or
// corrected form of it, its name behind the class prefix, a filler name, or an alias made of
// the class prefix and the next number of the class counter.
#include <algorithm>

#include "driver/sosi.h"
#include "driver/task_set.h"
#include "formatmodule/target_conversion.h"
#include "model/application.h"
#include "model/base.h"
#include "model/items.h"
#include "model/map_group.h"
#include "model/reserved_words.h"
#include "platform/caller_memory.h"
#include "services/condition.h"
#include "services/environment.h"
#include "services/files.h"
#include "services/module.h"
#include "services/run_statics.h"

namespace {
Module module("ZQNMBNOB", "A0");

// How far the naming pass got in this run: every Define task ends with the common analysis,
// which names the objects defined so far; objects named by an earlier pass keep their names.
struct NamingProgress {
    std::int32_t membersChecked = 0;
    std::int32_t objectsNamed = 0;
};
NamingProgress progress;
RunReset<NamingProgress> progressReset(progress);

// Lines of the reserved-word file are read 79 characters at a time; a longer line goes on as
// the next line.
constexpr unsigned kReservedLineLength = 79;
// An alias search that meets this many names in use stops the run instead of going on forever
// (a reserved-word list whose prefix entries leave a class no free alias).
constexpr unsigned kMaxAliasAttempts = 10000;
// The double-byte character that ends a name cut short from double-byte alphanumerics.
const char kCutMark[] = "\x81\x60";
constexpr unsigned char kHostDbcsAlphanumericRow = 0x42;

// The two bytes of a double-byte character in the target's double-byte code.
void convertPair(const AString& pair, unsigned char converted[2]) {
    char out[2] = {pair[1], pair.length() > 1 ? pair[2] : '\0'};
    targetcpy(out, pair, 2, TypeDBCS);
    converted[0] = static_cast<unsigned char>(out[0]);
    converted[1] = static_cast<unsigned char>(out[1]);
}

// The single-byte characters of the workstation that are made a dash (or Y) like "_".
bool isDashLike(char c) {
    if (c == '\0' || !taskSet.hasControl()) return false;
    std::uint32_t address = taskSet.ctlView().characterSet();
    const CallerMemory* memory = CallerMemory::current();
    if (address == 0 || memory == nullptr) return false;
    CharacterSetView charSet(*memory, address);
    for (std::uint32_t i = 0; i < 3; ++i)
        if (charSet.dashLike(i) == static_cast<unsigned char>(c)) return true;
    return false;
}

bool consistsOfDbcsAlphanumerics(const AString& name) {
    if (name.empty()) return false;
    for (unsigned p = 1; p <= name.length(); p += 2) {
        if (name.charType(p) != AString::DBCS1st || p == name.length()) return false;
        if (!Gex_AliasableObject::isDbcsAlphanumeric(name.plainSubString(p, 2))) return false;
    }
    return true;
}

bool endsWithExitSuffix(const AString& name) {
    return name.length() >= 2 && name.plainSubString(name.length() - 1, 2) == "-X";
}

// A global item whose core has this generated name.
bool isGlobalItemName(const AString& name) {
    for (const Gex_Item* item : objects<Gex_Item>(Gex_Item::list_pAll)) {
        const Gex_ItemCore* core = item->pCore();
        if (core && core->genName() == name) return true;
    }
    return false;
}

const char* memberKind(const Gex_Member& member) {
    if (Gex_Appl::find(member.name())) return "Application";
    if (Gex_MapGroup::find(member.name())) return "Map Group";
    return "Table";
}
}  // namespace

Gex_Member* Gex_Member::findByName(const AString& name) {
    for (Gex_Member* member : objects<Gex_Member>(list_mbr))
        if (member->name() == name) return member;
    return nullptr;
}

Gex_AliasableObject* Gex_AliasableObject::findByName(const AString& name) {
    for (Gex_AliasableObject* object : objects<Gex_AliasableObject>(list_aob))
        if (object->name() == name) return object;
    return nullptr;
}

Gex_AliasableObject* Gex_AliasableObject::findByGenName(const AString& name) {
    const AString generated = insertSOSI(name);
    for (Gex_AliasableObject* object : objects<Gex_AliasableObject>(list_aob))
        if (object->genName_ == generated) return object;
    return nullptr;
}

void Gex_AliasableObject::aliasAll() {
    ZQN_TRACE(module, 3) << "Gex_AliasableObject::aliasAll()" << std::endl;
    ReservedWordList words = readReservedWords(taskSet.reservedWordsFileName);
    checkMemberNames(words);
    nameAll(words);
}

ReservedWordList Gex_AliasableObject::readReservedWords(const AString& fileName) {
    ReservedWordList words;
    InputFile file(fileName);
    if (!file.good()) internalError(module, 1, "Cannot open reserved Word File");
    // The read that meets the end of a file ending with a line feed is an empty line too.
    bool endsWithLineFeed = true;
    AString line;
    while (file.readLine(line)) {
        endsWithLineFeed = !file.atEnd();
        unsigned start = 1;
        do {
            unsigned length = std::min(kReservedLineLength, line.length() + 1 - start);
            words.addLine(line.plainSubString(start, length));
            start += kReservedLineLength;
        } while (start <= line.length());
    }
    file.close();
    if (endsWithLineFeed) words.addLine(AString());
    return words;
}

void Gex_AliasableObject::checkMemberNames(const ReservedWordList& words) {
    seqnode* node = Gex_Member::list_mbr.elementAtPosition(progress.membersChecked + 1);
    for (; node; node = node->next) {
        Gex_Member* member = objectOf<Gex_Member>(node);
        member->genName_ = member->memberGenName();
        if (isReservedWord(words, member->genName_))
            reportSevere(module, 1, 17, {member->genName_, memberKind(*member)});
        ++progress.membersChecked;
    }
}

void Gex_AliasableObject::nameAll(const ReservedWordList& words) {
    const int firstNew = progress.objectsNamed + 1;
    for (seqnode* node = list_aob.elementAtPosition(firstNew); node; node = node->next)
        objectOf<Gex_AliasableObject>(node)->nameObject(words);
    for (seqnode* node = list_aob.elementAtPosition(firstNew); node; node = node->next) {
        Gex_AliasableObject* object = objectOf<Gex_AliasableObject>(node);
        if (object->aliasCheckKind() == 1 && conflictsWithOther(object->genName_)) {
            object->genName_ = object->makeAlias(words);
            object->wasAliased_ = true;
        }
    }
    for (seqnode* node = list_aob.elementAtPosition(firstNew); node; node = node->next) {
        Gex_AliasableObject* object = objectOf<Gex_AliasableObject>(node);
        if (object->wasAliased_) object->reportAlias();
    }
    progress.objectsNamed = list_aob.count;
}

void Gex_AliasableObject::nameObject(const ReservedWordList& words) {
    if (isAliasAllowed()) {
        AString working;
        bool reportIt = true;
        if (name() == "*") {
            working = fillerName();
            isFiller_ = true;
            reportIt = false;
        } else if (name().empty()) {
            working = makeAlias(words);
            reportIt = false;
        } else if (needsDbcsAlias() || hasNameConflict()) {
            working = makeAlias(words);
        } else {
            working = name();
            cutToMaxLength(working);
            fixNameCharacters(working);
            if (isReservedWord(words, working)) working = prefixedName(working);
            if (Gex_Member::findByName(working) || endsWithExitSuffix(working) ||
                (!(working == name()) && !isNameAvailable(working, words)))
                working = makeAlias(words);
        }
        if (!(working == name())) {
            genName_ = working;
            if (reportIt) wasAliased_ = true;
        }
    }
    genName_ = insertSOSI(genName_);
}

AString Gex_AliasableObject::makeAlias(const ReservedWordList& words) {
    const AString stem = aliasPrefix() + "-";
    if (words.reservesAllBeginningWith(stem))
        internalError(module, 2, AString("No alias for ") + name() + ": every name beginning " + stem + " is reserved");
    for (unsigned attempt = 0; attempt < kMaxAliasAttempts; ++attempt) {
        AString candidate = stem + AString(nextAliasNumber());
        if (isNameAvailable(candidate, words)) return candidate;
    }
    internalError(module, 3, AString("No alias for ") + name() + " found among " + AString(kMaxAliasAttempts) +
                                 " names beginning " + stem);
}

AString Gex_AliasableObject::prefixedName(const AString& name) const {
    AString prefixed = aliasPrefix() + "-" + name;
    cutToMaxLength(prefixed);
    fixNameCharacters(prefixed);
    return prefixed;
}

AString Gex_AliasableObject::fillerName() { return AString("QYZ-FILLER-") + AString(++aob_fillerNumber); }

ABoolean Gex_AliasableObject::isReservedWord(const ReservedWordList& words, const AString& name) {
    return words.matches(name);
}

ABoolean Gex_AliasableObject::isNameAvailable(const AString& name, const ReservedWordList& words) {
    if (findByGenName(name)) return false;
    if (findByName(name)) return false;
    if (Gex_Member::findByName(name)) return false;
    return !isReservedWord(words, name);
}

ABoolean Gex_AliasableObject::needsDbcsAlias() const {
    if (!name().includesDBCS()) return false;
    if (!allowsDbcsName()) return true;
    return taskSet.isAnyTXMR() && taskSet.ctlView().useTxmrDbcs() == 0;
}

ABoolean Gex_AliasableObject::conflictsWithOther(const AString& name) {
    for (const Gex_AliasableObject* object : objects<Gex_AliasableObject>(list_aob)) {
        if (object->aliasCheckKind() != 0 || !(object->genName_ == name)) continue;
        return !isGlobalItemName(name);
    }
    return Gex_Member::findByName(name) != nullptr;
}

ABoolean Gex_AliasableObject::isDbcsAlphanumeric(const AString& pair) {
    unsigned char converted[2];
    convertPair(pair, converted);
    return converted[0] == kHostDbcsAlphanumericRow;
}

void Gex_AliasableObject::cutToMaxLength(AString& name) const {
    unsigned max = maxNameLength();
    if (name.includesDBCS()) max = max > 2 ? max - 2 : 0;
    if (name.length() <= max) return;
    const AString::CharType atMax = max == 0 ? AString::SBCS : name.charType(max);
    if (atMax == AString::SBCS) {
        name = name.plainSubString(1, max);
        return;
    }
    name = name.plainSubString(1, atMax == AString::DBCS1st ? max - 1 : max);
    if (consistsOfDbcsAlphanumerics(name)) name.overlayWith(kCutMark, 2, name.length() - 1);
}

void Gex_AliasableObject::fixNameCharacters(AString& name) {
    const unsigned n = name.length();
    for (unsigned p = 1; p <= n;) {
        const bool isFirst = p == 1;
        if (name.charType(p) == AString::DBCS1st && p < n) {
            const bool firstOrLast = isFirst || p + 1 == n;
            unsigned char converted[2];
            convertPair(name.plainSubString(p, 2), converted);
            const bool invalid =
                converted[0] == kHostDbcsAlphanumericRow &&
                (converted[1] == 0x5B || converted[1] == 0x6D || converted[1] == 0x7B || converted[1] == 0x7C ||
                 converted[1] == 0xE0 || (converted[1] == 0x60 && firstOrLast));
            if (invalid) name.overlayWith(Environment::asBytes(firstOrLast ? env.DbcsY() : env.DbcsDash()), p);
            p += 2;
            continue;
        }
        const char c = name[p];
        const bool firstOrLast = isFirst || p == n;
        if ((c == '-' && p == n) || c == '_' || isDashLike(c)) name[p] = firstOrLast ? 'Y' : '-';
        ++p;
    }
}

// The default report of an aliased object: message 11 with the 4GL and the generated name.
void Gex_AliasableObject::reportAlias() const { report(module, 1, 11, kSevInfo, {name(), genName_}); }
