// Names that the generator takes as they stand. The names of applications and tables name files
// of the output folder (APP.CBL, DEPTS.TAB), so none may hold a control character, a slash or a
// byte above 127 (a double-byte name would take its shift codes into the file name); the run's
// mbrName and a map group's name are checked by their layout rows. An application's name is
// also its program's PROGRAM-ID, a table's that of its table program and part of the data
// names of the programs that use it, and a map group's that of its mapping program when it has
// print maps: such a name must be a COBOL word as well. In a run that generates, the names the
// naming makes COBOL words of (records, items, processes, ...) must be such words once it has
// mended what it mends, and names that generated words or 8-byte fields are made of must be
// short enough for them. Two kinds of name stand in a program as they are, with no generated
// name for them: a file that COBOL I/O names by its own name (on the targets without a
// transaction monitor), which the naming may not replace, and a field name of the database in
// an SSA, which holds no double-byte character.
//
// Refused: application, table and map group names that name no file or are no COBOL word (mbrName
// and map group names by their layout rows' domains); at a generation point (checkGeneratedNames),
// names that stay no COBOL word (a record's keyItemName among them), that are too long for the
// words, literals and 8-byte fields made of them, and database field names of SSAs that hold
// double-byte characters; at every point (checkNames),
// the name of a file that keeps its own name as its COBOL name where the naming would replace it (a
// reserved word included, fileKeepsItsName of model/files.h, the naming's message 66), and an
// application, map group or table name that the reserved-word file of the Control request in force
// reserves (read once per Control request by the naming's own readReservedWords; message 17).
#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "model/base.h"
#include "model/files.h"
#include "model/reserved_words.h"
#include "platform/characters.h"
#include "platform/codepage.h"
#include "services/enums.h"
#include "services/files.h"
#include "services/sosi.h"
#include "services/target_profile.h"
#include "workbench/reader/definition_characters.h"
#include "workbench/reader/enumeration_names.h"
#include "workbench/reader/field_domain.h"
#include "workbench/checks/member_checks.h"

namespace {
constexpr std::size_t kLongestCobolWord = 30;
constexpr std::uint32_t kSegmentRecord = 5;  // HDBSEG

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isCobolWord(const std::string& name) {
    return !name.empty() && name.size() <= kLongestCobolWord && isLetter(name.front()) && name.back() != '-' &&
           std::all_of(name.begin(), name.end(), [](char c) { return isLetter(c) || isDigit(c) || c == '-'; });
}

// On DKWTXMR the run's files and jobs are named after the caller's parameter QYZGMBR (the last of
// that name wins, and every one given is checked): its files QYZGMBR.PCF and QYZGMBR.RXP, and the
// part names of the preparation commands and jobs (SEND PART(QYZGMBR), END QYZGMBR,
// :part name=QYZGMBR.RXP), where a blank or a parenthesis would end the name early. It is a part
// name as mbrName is, taken in either case (the run upper-cases the caller's values); empty, the
// run's files take mbrName.
void checkDkwtxmrRunName(const DefinitionValue& control) {
    const std::optional<DefinitionValue> target = control.member("targSys");
    if (!target || target->enumeration(targetSystemNames()) != SysDKWTXMR) return;
    const std::optional<DefinitionValue> list = control.member("symbolicParameters");
    if (!list) return;
    for (const DefinitionValue& parameter : list->elements()) {
        std::string name = textOf(parameter.member("name"));
        platform::mapCase(name.data(), name.size());
        const std::optional<DefinitionValue> value = parameter.member("value");
        if (name == "QYZGMBR" && value && value->json().is_string())
            checkTextDomain(partNameOrNone(8, "the name of the run's files and jobs on DKWTXMR, QYZGMBR.PCF"), *value,
                            value->text());
    }
}

void checkProgramName(const std::optional<DefinitionValue>& value, const std::string& what) {
    if (!value || isCobolWord(value->text())) return;
    value->refuse(quoted(value->text()) + " cannot be " + what + ": use 1 to " + std::to_string(kLongestCobolWord) +
                  " letters, digits and hyphens, a letter first and no hyphen last");
}

// The characters of the run's character set that the naming mends like "_". Which bytes start
// a double-byte character the walk by characters knows (DefinitionLeadBytes).
struct NameCharacters {
    std::set<unsigned char> dashLike;

    // Whether the naming mends the single-byte character at `at` of a name of `size` bytes: "_",
    // a dash-like character and a last "-" become "Y" first or last in the name, else a hyphen.
    bool mends(unsigned char c, std::size_t at, std::size_t size) const {
        return c == '_' || dashLike.count(c) != 0 || (c == '-' && at + 1 == size);
    }
};

NameCharacters nameCharactersOf(const DefinedMembers& members) {
    NameCharacters characters;
    for (const DefinitionValue& control : members.controls) {
        const std::optional<DefinitionValue> set = control.member("characterSet");
        if (!set) continue;
        if (const std::optional<DefinitionValue> dashes = set->member("dashLikeCharacters"))
            for (const DefinitionValue& dash : dashes->elements()) characters.dashLike.insert(dash.character());
    }
    return characters;
}

// What is wrong with a name that the naming takes as a COBOL word, after it has mended "_", the
// character set's dash-like characters and a last "-"; empty when nothing is. A double-byte
// character is the naming's to make valid.
std::string faultOfWord(const std::string& name, const NameCharacters& characters) {
    bool letter = false;
    for (const platform::Character character : platform::Characters(name)) {
        if (character.isDouble()) {
            letter = true;
            continue;
        }
        const std::size_t at = character.at;
        const unsigned char c = static_cast<unsigned char>(name[at]);
        const bool mended = characters.mends(c, at, name.size());
        if (mended && (at == 0 || at + 1 == name.size())) letter = true;  // it becomes "Y"
        if (mended) continue;
        if (c == '-' && at == 0) return "begins with \"-\"";
        if (c >= 'A' && c <= 'Z') letter = true;
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-') continue;
        if (c == ' ') return "holds a blank";
        if (c >= 'a' && c <= 'z') return "holds the lower-case letter \"" + std::string(1, static_cast<char>(c)) + "\"";
        return "holds the character " + quoted(std::string(1, static_cast<char>(c)));
    }
    if (!letter) return "holds no letter";
    return "";
}

// The reserved-word file of the Control request in force, read as the naming reads it; null where
// the request names none that is found (the layout refuses that). The file is looked for along
// the search path and read once for each Control request, however many Define points under it
// check against it.
const ReservedWordList* reservedWordsOf(const DefinedMembers& members) {
    const DefinitionValue& control = members.controls.back();
    ReservedWordsFound& found = members.reservedWords;
    if (found.control == &control.json()) return found.words.get();
    found = ReservedWordsFound{&control.json(), nullptr};
    const std::optional<DefinitionValue> file = control.member("reservedWordsFileName");
    AString path;
    if (file && findFileNoCnd(AString(file->text()), AString(), path))
        found.words = std::make_shared<const ReservedWordList>(Gex_AliasableObject::readReservedWords(path));
    return found.words.get();
}

// Why the naming would give a file of the name a generated name in place of its own, or empty:
// it gives every file with a double-byte character an alias, cuts a name to 8 bytes, mends "_",
// the dash-like characters and a last "-", and replaces a name ending in "-X" or naming a member.
constexpr std::size_t kLongestFileName = 8;

std::string whyFileIsRenamed(const std::string& name, const NameCharacters& characters, const DefinedMembers& members,
                             const ReservedWordList* words, const std::string& wordsFile) {
    for (const platform::Character character : platform::Characters(name))
        if (character.isDouble())
            return "holds the double-byte character " + quoted(name.substr(character.at, character.length)) +
                   ", and the naming gives a file with double-byte characters a generated name";
    if (name.size() > kLongestFileName)
        return "is " + std::to_string(name.size()) + " bytes long, and the naming cuts a file's name to " +
               std::to_string(kLongestFileName);
    for (std::size_t at = 0; at < name.size(); ++at) {
        const unsigned char c = static_cast<unsigned char>(name[at]);
        if (characters.mends(c, at, name.size()))
            return "holds the character " + quoted(std::string(1, name[at])) + " at position " + std::to_string(at + 1) +
                   ", which the naming mends into " + (at == 0 || at + 1 == name.size() ? "\"Y\"" : "a hyphen");
    }
    if (words != nullptr && words->matches(AString(name)))
        return "is a word that the reserved-word file " + quoted(wordsFile) + " reserves, and the naming gives a file "
               "of such a name a generated name";
    if (name.size() >= 2 && name.compare(name.size() - 2, 2, "-X") == 0)
        return "ends in \"-X\", the ending of the program's exit paragraphs, and the naming replaces such a name";
    for (const auto& [kind, shown] : {std::pair<const char*, const char*>{"application", "an application"},
                                      {"mapGroup", "a map group"},
                                      {"table", "a table"}})
        if (members.defines(kind, name))
            return "is the name of " + std::string(shown) + ", and the naming gives a file named like a member a "
                   "generated name";
    return "";
}

// On a target without a transaction monitor a KIDX, BSEQ or KIDX-DYNAMIC file keeps its own name
// as its COBOL name (fileKeepsItsName, which the naming asks too): a name the naming would replace
// is refused where the file list gives it, before the naming ends the run with message 66.
void checkKeptFileNames(const DefinedMembers& members, const NameCharacters& characters) {
    if (members.controls.empty()) return;
    const DefinitionValue& control = members.controls.back();
    const std::optional<DefinitionValue> target = control.member("targSys");
    if (!target) return;
    const TargetProfile& profile = targetProfile(static_cast<Enum_System>(target->enumeration(targetSystemNames())));
    const ReservedWordList* words = reservedWordsOf(members);
    const std::string wordsFile = textOf(control.member("reservedWordsFileName"));
    for (const DefinitionValue& file : members.files) {
        const std::optional<DefinitionValue> type = file.member("fileType");
        const std::optional<DefinitionValue> name = file.member("name");
        if (!type || !name || name->text() == "*") continue;
        const std::uint32_t kind = type->enumeration(fileKindNames());
        if (!fileKeepsItsName(profile, static_cast<FileKind>(kind))) continue;
        const std::string why = whyFileIsRenamed(name->text(), characters, members, words, wordsFile);
        if (why.empty()) continue;
        name->refuse("the name " + quoted(name->text()) + " of a " + enumerationNameOf(type, fileKindNames()) +
                     " file " + why + "; on " + targetNameOf(control) + " the program reads and writes such a file " +
                     "by COBOL I/O under its own name, which may not be replaced: give the file a name of 1 to 8 " +
                     "letters A to Z, digits and hyphens, no hyphen last, no reserved word and not the name of an "
                     "application, map group or table");
    }
}

// A field name of the database stands in an SSA as it is, in 8 bytes that the database manager
// compares with the field names of its database description: letters, digits and a few national
// characters, never double-byte ones. No generated name stands for it, so a double-byte
// character there is refused. `what` says whose field name it is.
void checkDatabaseFieldName(const std::optional<DefinitionValue>& field, const std::string& what) {
    if (!field) return;
    const std::string name = field->text();
    for (const platform::Character character : platform::Characters(name)) {
        if (!character.isDouble()) continue;
        field->refuse(what + " is " + quoted(name) + ", which holds the double-byte character " +
                      quoted(name.substr(character.at, character.length)) + ": " +
                      "the SSAs hold it as the database's own field name, which the database manager compares "
                      "with the field names of its database description: give the field's name of letters A to Z "
                      "and digits");
    }
}

// The field names of a process's SSAs.
void checkSsaFieldNames(const DefinitionValue& process) {
    const std::optional<DefinitionValue> ssas = process.member("ssas");
    if (!ssas) return;
    for (const DefinitionValue& ssa : ssas->elements())
        checkDatabaseFieldName(ssa.member("fieldName"),
                               "the field name of an SSA of process " + textOf(process.member("name")));
}

// The key field of a segment, which a set scan's SSAs name as their field: the PSB's indexKey of
// the segment, or the keyItemName of the segment's record.
void checkSegmentKeyNames(const DefinedMembers& members) {
    for (const DefinitionValue& psb : members.psbs)
        if (const std::optional<DefinitionValue> entries = psb.member("entries"))
            for (const DefinitionValue& entry : entries->elements()) {
                const std::string segment = textOf(entry.member("segment"));
                checkDatabaseFieldName(entry.member("indexKey"),
                                       "the key field (indexKey) of " +
                                           (segment.empty() ? std::string("a segment") : "segment " + segment) +
                                           " of PSB " + textOf(psb.member("name")));
            }
    for (const DefinitionValue& record : members.records)
        if (recordTypeOf(record) == kSegmentRecord)
            checkDatabaseFieldName(record.member("keyItemName"),
                                   "the key item of segment record " + textOf(record.member("name")));
}

// A name of a kind that the naming makes a COBOL word of (records, items, processes, ...).
void checkWord(const std::optional<DefinitionValue>& value, const std::string& what, const NameCharacters& characters) {
    if (!value) return;
    const std::string name = value->text();
    if (name.empty() || name == "*") return;
    const std::string fault = faultOfWord(name, characters);
    if (fault.empty()) return;
    value->refuse("the name " + quoted(name) + " of " + what + " " + fault + ", and the program names it as a COBOL " +
                  "word: use letters A to Z, digits and hyphens (\"_\" stands for a hyphen), at least one letter, " +
                  "and no hyphen first");
}

void checkWords(const DefinitionValue& owner, const char* list, const std::string& what,
                const NameCharacters& characters) {
    if (const std::optional<DefinitionValue> items = owner.member(list))
        for (const DefinitionValue& item : items->elements())
            checkWord(item.member("name"), what + " " + textOf(owner.member("name")), characters);
}

// An application's name is held in the 8-byte fields of its profile and of the run-time's
// requests (QYZAPP-APPL-NAME); a table's in its control block (QYZTBL-name-NAME), and the
// longest word made of it is QYZTBL-name-NOT-REFERENCED.
constexpr std::size_t kLongestApplicationName = 8;
constexpr std::size_t kLongestTableName = 8;
// The 4GL name of a map makes the label QYZCONV-name-LBL of its converse.
constexpr std::size_t kLongestMapName = 18;
// A process's name stands in its run-time requests as a literal (MOVE "name" TO QYZRTS-PRC-NAME),
// and a COBOL literal holds at most 160 characters.
constexpr std::size_t kLongestProcessName = 160;

void checkNameLength(const std::optional<DefinitionValue>& value, std::size_t most, const std::string& why) {
    if (!value || value->text().size() <= most) return;
    value->refuse(quoted(value->text()) + " is " + std::to_string(value->text().size()) + " characters long, and " +
                  why + ": give it a name of at most " + std::to_string(most) + " characters");
}

// The naming keeps the name of an application, a map group or a table as its generated name, the
// PROGRAM-ID of its program and the stem of its data names, and ends the run (message 17) where
// the reserved-word file of the Control request in force reserves it: refused at the name.
void checkReservedMemberNames(const DefinedMembers& members) {
    if (members.controls.empty()) return;
    const ReservedWordList* words = reservedWordsOf(members);
    if (words == nullptr) return;
    const std::string file = textOf(members.controls.back().member("reservedWordsFileName"));
    const std::pair<const std::vector<DefinitionValue>*, const char*> kinds[] = {
        {&members.applications, "an application"}, {&members.mapGroups, "a map group"}, {&members.tables, "a table"}};
    for (const auto& [list, noun] : kinds)
        for (const DefinitionValue& member : members.checked(*list)) {
            const std::optional<DefinitionValue> name = member.member("name");
            if (!name || !words->matches(insertSOSI(AString(name->text())))) continue;
            name->refuse("the name " + quoted(name->text()) + " of " + noun + " is a word that the reserved-word file " +
                         quoted(file) + " reserves (a word of COBOL or of the run-time services), and the program " +
                         "and parts of " + noun + " are named by its name as it stands: rename it");
        }
}

// The map groups with a print map.
std::set<std::string> groupsWithPrintMaps(const DefinedMembers& members) {
    std::set<std::string> groups;
    for (const DefinitionValue& map : members.maps)
        if (isPrintMap(map)) groups.insert(textOf(map.member("group")));
    return groups;
}
}  // namespace

void checkNames(const DefinedMembers& members) {
    const DefinitionLeadBytes leadBytes(members.controls);
    // mbrName and a map group's name are checked by their rows where they are laid out.
    for (const DefinitionValue& control : members.controls) checkDkwtxmrRunName(control);
    checkKeptFileNames(members, nameCharactersOf(members));
    for (const DefinitionValue& application : members.checked(members.applications))
        checkProgramName(application.member("name"), "the name of an application's program (PROGRAM-ID) and its parts");
    for (const DefinitionValue& table : members.checked(members.tables))
        checkProgramName(table.member("name"), "the name of a table's program (PROGRAM-ID) and its parts");
    const MemberRange groups = members.checked(members.mapGroups);
    const std::set<std::string> printing = groups.empty() ? std::set<std::string>() : groupsWithPrintMaps(members);
    for (const DefinitionValue& group : groups) {
        const std::optional<DefinitionValue> name = group.member("name");
        if (printing.count(textOf(name)) != 0)
            checkProgramName(name, "the name of a map group's mapping program (PROGRAM-ID) and its parts");
    }
    checkReservedMemberNames(members);
}

void checkGeneratedNames(const DefinedMembers& members) {
    for (const DefinitionValue& application : members.applications)
        checkNameLength(application.member("name"), kLongestApplicationName,
                        "the application's program holds its name in fields of 8 bytes (QYZAPP-APPL-NAME)");
    for (const DefinitionValue& table : members.tables)
        checkNameLength(table.member("name"), kLongestTableName,
                        "the programs that use the table hold its name in a field of 8 bytes (QYZTBL-name-NAME) and "
                        "make words of 22 more characters of it (QYZTBL-name-NOT-REFERENCED), and a COBOL word has at "
                        "most 30");
    const DefinitionLeadBytes leadBytes(members.controls);
    const NameCharacters characters = nameCharactersOf(members);
    for (const DefinitionValue& record : members.records) {
        checkWord(record.member("name"), "a record", characters);
        checkWords(record, "items", "an item of record", characters);
        // The key item names an item, and the program's comments and key clauses hold it.
        checkWord(record.member("keyItemName"), "the key item of record " + textOf(record.member("name")), characters);
    }
    for (const DefinitionValue& table : members.tables) checkWords(table, "columns", "a column of table", characters);
    for (const DefinitionValue& item : members.items) checkWord(item.member("name"), "an item member", characters);
    for (const DefinitionValue& process : members.processes) {
        checkWord(process.member("name"), "a process", characters);
        checkNameLength(process.member("name"), kLongestProcessName,
                        "the process's run-time requests hold its name as a literal (MOVE \"name\" TO "
                        "QYZRTS-PRC-NAME), and a COBOL literal holds at most 160 characters");
        checkSsaFieldNames(process);
    }
    checkSegmentKeyNames(members);
    for (const DefinitionValue& group : members.statementGroups)
        checkWord(group.member("name"), "a statement group", characters);
    for (const DefinitionValue& map : members.maps) {
        checkWord(map.member("name"), "a map", characters);
        checkNameLength(map.member("name"), kLongestMapName,
                        "the program of a terminal map's group makes the word QYZCONV-name-LBL of it, and a COBOL word "
                        "has at most 30 characters");
        if (const std::optional<DefinitionValue> fields = map.member("fields"))
            for (const DefinitionValue& field : fields->elements())
                if (const std::optional<DefinitionValue> variable = field.member("variable"))
                    checkWord(variable->member("name"), "a variable of map " + textOf(map.member("name")), characters);
    }
    for (const DefinitionValue& control : members.controls)
        if (const std::optional<DefinitionValue> files = control.member("files"))
            for (const DefinitionValue& file : files->elements()) checkWord(file.member("name"), "a file", characters);
}
