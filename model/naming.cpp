// The naming pass: every member gets its generated name (and the run stops when one is a
// reserved word); every aliasable object gets a COBOL name: its own name, a shortened or
// corrected form of it, its name behind the class prefix, a filler name, or an alias made of
// the class prefix and the next number of the class counter.
#include <algorithm>
#include <array>
#include <optional>
#include <string>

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
#include "services/name_table.h"
#include "services/run_statics.h"
#include "services/sosi.h"
#include "services/target_conversion.h"
#include "services/task_set.h"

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

// The reserved words of the run, read once from their file: every Define task's naming pass
// reads the same file, which the run does not write.
struct ReservedWordsRead {
    AString fileName;
    std::optional<ReservedWordList> words;
};
ReservedWordsRead reservedWordsRead;
RunReset<ReservedWordsRead> reservedWordsReset(reservedWordsRead);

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
// The single-byte characters the character set treats like the dash (0: none), read once for a
// name rather than once for each of its characters.
std::array<unsigned char, 3> dashLikeCharacters() {
    std::array<unsigned char, 3> characters{};
    if (!taskSet.hasControl()) return characters;
    std::uint32_t address = taskSet.ctlView().characterSet();
    const CallerMemory* memory = CallerMemory::current();
    if (address == 0 || memory == nullptr) return characters;
    CharacterSetView charSet(*memory, address);
    for (std::uint32_t i = 0; i < 3; ++i) characters[i] = charSet.dashLike(i);
    return characters;
}

bool isDashLike(char c, const std::array<unsigned char, 3>& dashLike) {
    if (c == '\0') return false;
    for (unsigned char d : dashLike)
        if (d == static_cast<unsigned char>(c)) return true;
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

// The generated names the naming pass asks about, so that no question walks the registry:
// the generated name of every aliasable object (counted, since several may carry one), taken
// as the pass starts and kept current as the pass gives names; and, once every new object is
// named, the generated names of the objects that are not local items and of the global items'
// cores. Only local items are renamed after that point, and a global item's core is never a
// local item, so those two sets stay true to the end of the pass.
// Only the naming pass gives an object its generated name, and a pass names only the objects
// made since the pass before, so the names taken by an earlier pass of the run still hold at the
// next: the names are kept across the passes of a run and take in only the objects made since
// (catchUp), unless an aliasable object has been destroyed since, when they are taken afresh.
class GeneratedNames {
public:
    GeneratedNames() = default;
    // Takes in the names of the objects made since it last did.
    void catchUp() {
        if (removed_ != Gex_AliasableObject::removedCount()) *this = GeneratedNames(Gex_AliasableObject::removedCount());
        for (seqnode* node = Gex_AliasableObject::list_aob.elementAtPosition(carriedUpTo_ + 1); node; node = node->next)
            ++carried_[objectOf<Gex_AliasableObject>(node)->genName_.str()];
        carriedUpTo_ = Gex_AliasableObject::list_aob.count;
    }
    bool isCarried(const AString& name) const { return carried_.count(name.str()) != 0; }
    void rename(const AString& from, const AString& to) {
        if (from == to) return;
        auto found = carried_.find(from.str());
        if (found != carried_.end() && --found->second == 0) carried_.erase(found);
        ++carried_[to.str()];
    }

    // Takes in the objects and global items made since it last did; the item members of a run
    // live to its end.
    void takeFixedNames() {
        for (seqnode* node = Gex_AliasableObject::list_aob.elementAtPosition(fixedUpTo_ + 1); node; node = node->next) {
            const Gex_AliasableObject* object = objectOf<Gex_AliasableObject>(node);
            if (object->aliasCheckKind() == 0) nonLocal_.tryEmplace(object->genName_.str());
        }
        fixedUpTo_ = Gex_AliasableObject::list_aob.count;
        for (seqnode* node = Gex_Item::list_pAll.elementAtPosition(itemsUpTo_ + 1); node; node = node->next) {
            const Gex_Item* item = objectOf<Gex_Item>(node);
            if (item && item->pCore()) globalItems_.tryEmplace(item->pCore()->genName().str());
        }
        itemsUpTo_ = Gex_Item::list_pAll.count;
    }
    bool isNonLocalName(const AString& name) const { return nonLocal_.count(name.str()) != 0; }
    bool isGlobalItemName(const AString& name) const { return globalItems_.count(name.str()) != 0; }

private:
    explicit GeneratedNames(std::uint64_t removed) : removed_(removed) {}

    NameTable<unsigned> carried_;
    NameSet nonLocal_;
    NameSet globalItems_;
    std::uint64_t removed_ = 0;      // the aliasable objects destroyed in the run when the names were taken
    std::int32_t carriedUpTo_ = 0;   // the objects of list_aob whose names carried_ counts
    std::int32_t fixedUpTo_ = 0;     // those that nonLocal_ has taken in
    std::int32_t itemsUpTo_ = 0;     // the global items that globalItems_ has taken in
};

// The names of the run's naming passes, kept from one pass to the next.
GeneratedNames keptNames;
RunReset<GeneratedNames> keptNamesReset(keptNames);

// The names of the naming pass while it runs; a question asked outside the pass takes the
// names as they stand.
GeneratedNames* passNames = nullptr;

class PassNames {
public:
    PassNames() : names(keptNames) {
        names.catchUp();
        passNames = &names;
    }
    ~PassNames() { passNames = nullptr; }
    PassNames(const PassNames&) = delete;
    PassNames& operator=(const PassNames&) = delete;
    GeneratedNames& names;
};

const char* memberKind(const Gex_Member& member) {
    if (Gex_Appl::find(member.name())) return "Application";
    if (Gex_MapGroup::find(member.name())) return "Map Group";
    return "Table";
}
}  // namespace

Gex_AliasableObject* Gex_AliasableObject::findByGenName(const AString& name) {
    const AString generated = insertSOSI(name);
    for (Gex_AliasableObject* object : objects<Gex_AliasableObject>(list_aob))
        if (object->genName_ == generated) return object;
    return nullptr;
}

void Gex_AliasableObject::aliasAll() {
    ZQN_TRACE(module, 3) << "Gex_AliasableObject::aliasAll()" << std::endl;
    if (!reservedWordsRead.words || !(reservedWordsRead.fileName == taskSet.reservedWordsFileName)) {
        reservedWordsRead.words = readReservedWords(taskSet.reservedWordsFileName);
        reservedWordsRead.fileName = taskSet.reservedWordsFileName;
    }
    const ReservedWordList& words = *reservedWordsRead.words;
    checkMemberNames(words);
    nameAll(words);
}

ReservedWordList Gex_AliasableObject::readReservedWords(const AString& fileName) {
    ReservedWordList words;
    InputFile file(fileName);
    if (!file.good()) internalError(module, __LINE__, "Cannot open reserved Word File");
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
            reportSevere(module, __LINE__, 17, {member->genName_, memberKind(*member)});
        ++progress.membersChecked;
    }
}

void Gex_AliasableObject::nameAll(const ReservedWordList& words) {
    const int firstNew = progress.objectsNamed + 1;
    PassNames pass;
    for (seqnode* node = list_aob.elementAtPosition(firstNew); node; node = node->next) {
        Gex_AliasableObject* object = objectOf<Gex_AliasableObject>(node);
        const AString before = object->genName_;
        object->nameObject(words);
        pass.names.rename(before, object->genName_);
    }
    pass.names.takeFixedNames();
    for (seqnode* node = list_aob.elementAtPosition(firstNew); node; node = node->next) {
        Gex_AliasableObject* object = objectOf<Gex_AliasableObject>(node);
        if (object->aliasCheckKind() == 1 && conflictsWithOther(object->genName_)) {
            const AString before = object->genName_;
            object->genName_ = object->makeAlias(words);
            object->wasAliased_ = true;
            pass.names.rename(before, object->genName_);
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
        internalError(module, __LINE__, AString("No alias for ") + name() + ": every name beginning " + stem + " is reserved");
    for (unsigned attempt = 0; attempt < kMaxAliasAttempts; ++attempt) {
        AString candidate = stem + AString(nextAliasNumber());
        if (isNameAvailable(candidate, words)) return candidate;
    }
    internalError(module, __LINE__, AString("No alias for ") + name() + " found among " + AString(kMaxAliasAttempts) +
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
    if (passNames ? passNames->isCarried(insertSOSI(name)) : findByGenName(name) != nullptr) return false;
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
    std::optional<GeneratedNames> asTheyStand;
    const GeneratedNames* names = passNames;
    if (names == nullptr) {
        asTheyStand.emplace();
        asTheyStand->takeFixedNames();
        names = &*asTheyStand;
    }
    if (names->isNonLocalName(name)) return !names->isGlobalItemName(name);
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
    const std::array<unsigned char, 3> dashLike = dashLikeCharacters();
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
        if ((c == '-' && p == n) || c == '_' || isDashLike(c, dashLike)) name[p] = firstOrLast ? 'Y' : '-';
        ++p;
    }
}

// The default report of an aliased object: message 11 with the 4GL and the generated name.
void Gex_AliasableObject::reportAlias() const { report(module, 1, 11, kSevInfo, {name(), genName_}); }
