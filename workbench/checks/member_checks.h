// What the 4GL workbench checked before it handed its members to the generator, and the
// generator therefore trusts: names that become program and file names, maps whose fields lie
// inside them without overlapping, and the members that applications and maps name.
// Each check reads the laid-out definition (every value already has its type) and refuses a
// mistake with its JSON path, so that nothing is generated from it.
//
// The checks run wherever the generator meets the members: after each Define request and at each
// stretch of generation requests, over the members defined before that point, under the Control
// request in force there and with the files of every Control request so far. A generation point,
// and the first Define point of the run or after a Control or generation request, looks at every
// member; a later Define point looks only at the members of its request and the earlier ones whose
// outcome they can change (DefinePoints in member_checks.cpp; each check takes its members from
// DefinedMembers::checked), so a run of one Define request per member grows with the run and finds
// the error that looking at every member finds. DefinedMembers is the one index the checks look
// members up through, built once and kept where it stands at each point: the members by kind and
// name, every name with its kinds (nameKinds), and, once per point for the checks that ask, the
// names the generated applications find (NameScopes, application_scope.cpp) and how often the
// records' items occur (occurrences); no check walks a kind's list per object. Refused as the
// members are collected: a member without a name, and a member defined a second time (a map: in the
// same map group), at its name, naming the first definition (the generator's message 90).
// requireMember is the one check of a name that must be a defined member. The wording of the
// alternatives a refusal names (";" or " or " between them) is alternatives'.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "services/name_table.h"
#include "workbench/reader/definition_value.h"
#include "workbench/reader/value_texts.h"

class NameScopes;
class ReservedWordList;
struct ItemOccurrences;

// The members of one kind that a check looks at (DefinedMembers::checked): every member of the
// kind's list, or those at the places given, in the order of the list.
class MemberRange {
public:
    class iterator {
    public:
        iterator(const std::vector<DefinitionValue>* list, const std::vector<std::size_t>* places, std::size_t at)
            : list_(list), places_(places), at_(at) {}
        const DefinitionValue& operator*() const { return (*list_)[places_ ? (*places_)[at_] : at_]; }
        iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator!=(const iterator& other) const { return at_ != other.at_; }

    private:
        const std::vector<DefinitionValue>* list_;
        const std::vector<std::size_t>* places_;
        std::size_t at_;
    };

    MemberRange(const std::vector<DefinitionValue>& list, const std::vector<std::size_t>* places)
        : list_(&list), places_(places) {}
    iterator begin() const { return {list_, places_, 0}; }
    iterator end() const { return {list_, places_, places_ ? places_->size() : list_->size()}; }
    bool empty() const { return (places_ ? places_->size() : list_->size()) == 0; }

private:
    const std::vector<DefinitionValue>* list_;
    const std::vector<std::size_t>* places_;
};

// How far the kinds of the names (DefinedMembers::nameKinds) have taken in the members.
struct NameKindsTaken {
    std::size_t named = 0, records = 0, tables = 0, maps = 0, files = 0;
};

// The reserved-word file of one Control request, looked for along the search path and read at the
// first point of the run that asks, and kept for the points that follow under the same request:
// a later Control request looks again.
struct ReservedWordsFound {
    const DefinitionJson* control = nullptr;  // the Control request it was looked for for
    std::shared_ptr<const ReservedWordList> words;  // null: the request names no file that is found
};

// The members of the Define requests and the Control requests of the run, or of one point of it, by kind.
struct DefinedMembers {
    // The Control requests: at a point of the run, the one in force there.
    std::vector<DefinitionValue> controls;
    // The entries of the files lists of the Control requests, in order: a file named again keeps
    // its place and takes the later entry's fields.
    std::vector<DefinitionValue> files;
    std::vector<DefinitionValue> applications;
    std::vector<DefinitionValue> maps;
    std::vector<DefinitionValue> mapGroups;
    std::vector<DefinitionValue> tables;
    std::vector<DefinitionValue> items;
    std::vector<DefinitionValue> records;
    std::vector<DefinitionValue> processes;
    std::vector<DefinitionValue> statementGroups;
    std::vector<DefinitionValue> psbs;
    // The names defined, by member kind ("map", "table", ...).
    std::map<std::string, NameSet> names;
    // The kind and name of each member, in the order defined.
    std::vector<std::pair<std::string, std::string>> named;
    // Whether these members are seen by generation requests (a genAppl, genTable or genMapGroup
    // request) rather than by the analysis at the end of a Define request.
    bool generates = false;
    // The applications that genAppl requests generate, in order.
    std::vector<std::string> generatedApplications;
    // The map groups that genMapGroup requests generate, in order.
    std::vector<std::string> generatedMapGroups;
    // The tables that genTable requests generate, in order.
    std::vector<std::string> generatedTables;

    bool defines(const std::string& kind, const std::string& name) const;
    // The first record, item member, table or PSB of the name, or null: a lookup by name, so that
    // a check that looks members up stays linear in the size of the definition.
    const DefinitionValue* record(const std::string& name) const { return first(records, "record", name); }
    const DefinitionValue* item(const std::string& name) const { return first(items, "item", name); }
    const DefinitionValue* table(const std::string& name) const { return first(tables, "table", name); }
    const DefinitionValue* psb(const std::string& name) const { return first(psbs, "psb", name); }
    const DefinitionValue* process(const std::string& name) const { return first(processes, "process", name); }
    // Every record, map or table of the name, in the order of the definition (a name may be
    // defined more than once).
    std::vector<const DefinitionValue*> recordsNamed(const std::string& name) const {
        return every(records, "record", name);
    }
    std::vector<const DefinitionValue*> mapsNamed(const std::string& name) const { return every(maps, "map", name); }
    std::vector<const DefinitionValue*> tablesNamed(const std::string& name) const { return every(tables, "table", name); }
    // The names the generated applications find, built once for all the checks that ask.
    const NameScopes& scopes() const;
    // How often the items of records occur (itemOccurrences), worked out once.
    const ItemOccurrences& occurrences() const;
    // Every name the definition defines with the kinds it stands for (namesOf), worked out once
    // and extended with the members added since.
    const NameTable<unsigned>& nameKinds() const;
    // Drops what was worked out of these members, before more are added; the kinds of the names
    // only grow with the members and are kept.
    void forgetWorkedOut();

    // The members of the list that the checks look at: every one, unless `looksAtSome` is set;
    // then those whose places `looked` gives for the list (none when it gives none). A Define
    // point after one that passed looks only at the members whose outcome can differ from the
    // outcome there (checkMembers).
    MemberRange checked(const std::vector<DefinitionValue>& list) const;
    bool looksAtSome = false;
    std::map<const std::vector<DefinitionValue>*, std::vector<std::size_t>> looked;
    const DefinitionValue* application(const std::string& name) const {
        return first(applications, "application", name);
    }

    // The members of the whole run, when these are the members a point of the run sees (those
    // defined before it): a name defined only later is named as such.
    const DefinedMembers* wholeRun = nullptr;

    // The indexes in its kind's list of the members of each name, in order, by kind.
    std::map<std::string, NameTable<std::vector<std::size_t>>> index;

    // The reserved-word file of the Control request last asked about (checkNames), which every
    // point of the run under that request checks against.
    mutable ReservedWordsFound reservedWords;

private:
    mutable std::shared_ptr<const NameScopes> scopes_;
    mutable std::shared_ptr<const ItemOccurrences> occurrences_;
    mutable NameTable<unsigned> nameKinds_;
    mutable NameKindsTaken nameKindsTaken_;

    const std::vector<std::size_t>* indexesOf(const char* kind, const std::string& name) const {
        const auto byName = index.find(kind);
        if (byName == index.end()) return nullptr;
        const auto found = byName->second.find(name);
        return found == byName->second.end() ? nullptr : &found->second;
    }
    const DefinitionValue* first(const std::vector<DefinitionValue>& list, const char* kind,
                                 const std::string& name) const {
        const std::vector<std::size_t>* indexes = indexesOf(kind, name);
        return indexes == nullptr ? nullptr : &list[indexes->front()];
    }
    std::vector<const DefinitionValue*> every(const std::vector<DefinitionValue>& list, const char* kind,
                                              const std::string& name) const {
        std::vector<const DefinitionValue*> named;
        if (const std::vector<std::size_t>* indexes = indexesOf(kind, name))
            for (std::size_t at : *indexes) named.push_back(&list[at]);
        return named;
    }
};

// Runs every check below over the definition's tasks, at each point where the generator works with
// the members: after each Define request and at each generation request, with the members defined
// before that point and the Control request in force there. Returns the warnings, each a line
// "FILE: PATH: warning: TEXT".
// A Define point after one that passed looks at the members whose outcome can have changed
// (`whatChanged`, what a run does); `everything` looks at every member at every point, the
// outcome the other must give.
enum class DefinePointChecks { whatChanged, everything };
std::vector<std::string> checkMembers(const DefinitionValue& root,
                                      DefinePointChecks checks = DefinePointChecks::whatChanged);

// Names of applications, map groups and tables, and the run's mbrName (name_checks.cpp).
void checkNames(const DefinedMembers& members);
// The names that generated programs hold or make COBOL words of: items, records, processes,
// statement groups, maps, map variables and files, and the lengths of application, table and map
// names (name_checks.cpp).
void checkGeneratedNames(const DefinedMembers& members);
// A map is a print map when the first of its devices in the device table's order is a printer,
// else a terminal map; mapKindOf names it as one or the other (map_checks.cpp).
bool isPrintMap(const DefinitionValue& map);
std::string mapKindOf(const DefinitionValue& map);
// The maps of the map group of that name, in the order defined (map_checks.cpp).
std::vector<const DefinitionValue*> mapsOfGroup(const DefinedMembers& members, const std::string& group);
// The fields of maps, their place on their devices and the members they name (map_checks.cpp).
void checkMaps(const DefinedMembers& members);
// The advice to flag a map field mixed, with the length or column it then needs where the flag
// alone leaves it refused: "flag the field mixed, and give it a length of 8"; `flagOnly` where
// the flag alone serves (map_checks.cpp).
std::string mixedFlagAdvice(const DefinedMembers& members, const DefinitionValue& map, std::size_t field,
                            const std::string& flagOnly);
// What the parts of a generated map group need from its maps and the Control request: devices
// of each map and the national language of the FMW source, the COBOL option of a format module
// (map_checks.cpp).
void checkMapGroupGeneration(const DefinedMembers& members);
// Room for the two hidden fields of each terminal map of a generated map group in its FMW source
// (fmw_room_checks.cpp).
void checkFmwHiddenFields(const DefinedMembers& members);
// The texts that the parts of the run convert into the host code page of its conversion table: a
// generated map group's format module and FMW source, the programs' currency sign
// (host_text_checks.cpp).
void checkHostTexts(const DefinedMembers& members);
// Every map's double-byte field texts of double-byte characters only, at every point
// (host_text_checks.cpp).
void checkDoubleByteFieldTexts(const DefinedMembers& members);
// The double-byte characters of the item names (items, record items, table columns) that the
// naming converts into the host code page, at every point of the run (host_text_checks.cpp).
void checkHostNames(const DefinedMembers& members);
// The values and map group names that the parts of the run's target hold in less than the field
// takes, from the target's row of the target table (target_limit_checks.cpp).
void checkTargetLimits(const DefinedMembers& members);
// The members applications name: help map group, additional members, table options
// (application_checks.cpp).
void checkApplications(const DefinedMembers& members);
// targSys in every Control request and QYZENV that agrees with it; in a run that `generates`
// nothing, a Control request may leave targSys out and give QYZENV alone (target_environment_checks.cpp).
void checkTargetEnvironment(const DefinedMembers& members, bool generates);
// The order of the requests (a Control request first) and the members that genAppl, genTable and
// genMapGroup name (generation_requests.cpp).
void checkGenerationRequests(const DefinitionValue& tasks);
// The records that applications name, the keys of files and the sizes of items (record_checks.cpp).
void checkRecords(const DefinedMembers& members);
// The items of records and columns of tables as the layout places them: names once per record,
// sizes that a picture holds (also of the item members that ITEM call parameters stand for), group
// sizes and levels (item_checks.cpp).
void checkItemLayouts(const DefinedMembers& members);
// The lengths of whole records: a record no longer than the record it redefines, a file's record
// no longer than its record description holds (record_size_checks.cpp).
void checkRecordSizes(const DefinedMembers& members);
// How often the items of records occur: by their own occurs or, when they occur once, by that of
// the nearest group above them that occurs (1 for an item of no array); an alternate layout's
// items are those of its base record (subscript_checks.cpp).
struct ItemOccurrences {
    // The items of a record with their occurrences, by name in byte order, each name once.
    using Items = std::vector<std::pair<std::string, std::uint64_t>>;
    NameTable<Items> ofRecord;                      // a record that lays out its own items -> them
    NameTable<std::vector<const Items*>> byRecord;  // record -> the lists of its items (its base's)
    NameTable<std::uint64_t> most;                  // item -> the most of any record that has it

    // How often the item of the record occurs (the most of the records of that name); none when
    // no record of the name has the item.
    std::optional<std::uint64_t> of(const std::string& record, const std::string& item) const;
};
// Worked out once for all the checks that ask (DefinedMembers::occurrences).
ItemOccurrences itemOccurrences(const DefinedMembers& members);
// Records a program could not declare: one without items where its declaration needs them, a
// working-storage record of a type declared elsewhere, a redefinition of another type than
// REDEFREC (program_shape_checks.cpp).
void checkProgramShapes(const DefinedMembers& members);
// The item members that record items, table columns and call parameters of kind ITEM stand for:
// the analysis of a run looks each of them up (record_checks.cpp).
void checkItemMembers(const DefinedMembers& members);
// The objects and process option statements of processes (process_checks.cpp).
void checkProcesses(const DefinedMembers& members);
// The subscripts of the host variables of SQL clauses, their parentheses, literals and comments,
// how each clause's text opens and the clauses a statement would leave out (sql_clause_checks.cpp).
void checkSqlClauses(const DefinedMembers& members);
// The host variables of the SQL clauses of a process, in upper case, in order (sql_clause_checks.cpp).
std::vector<std::string> hostVariablesOf(const DefinedMembers& members, const DefinitionValue& process);
// I/O processes without a processOption statement: a warning each, or a refusal where the
// analysis needs the statement (process_checks.cpp).
void checkProcessOptionStatements(const DefinedMembers& members, std::vector<std::string>& warnings);
// Processes whose option does nothing with their object in a generated application (a CONVERSE or
// DISPLAY of a record, a file option on a map): a warning each (process_checks.cpp).
void checkProcessObjectOptions(const DefinedMembers& members, std::vector<std::string>& warnings);
// The items that hold the names of SQL row records' tables (sql_table_checks.cpp).
void checkSqlTableVariables(const DefinedMembers& members);
// The run jobs of generated batch applications on JRW (run_job_checks.cpp).
void checkRunJobs(const DefinedMembers& members);
// The names of map variables (variable_name_checks.cpp).
void checkVariableNames(const DefinedMembers& members);
// The texts that programs copy into comment lines: no control character but line ends in a
// text of lines, and the shift codes (text_checks.cpp). Each member's own texts, checked once.
void checkCommentTexts(const DefinedMembers& members);
// ITEM call parameters whose names the records a program declares hold too (declaration_checks.cpp).
void checkItemParameters(const DefinedMembers& members);
// Working-storage records that another called application receives as a parameter (declaration_checks.cpp).
void checkWorkingStorageParameters(const DefinedMembers& members);
// The values of numeric table columns (table_value_checks.cpp).
void checkTableValues(const DefinedMembers& members);
// The shift codes a character or mixed table value gives, only around its double-byte runs, at
// every point: a definition's texts follow one rule whether or not a program holds them.
void checkTableValueShiftCodes(const DefinedMembers& members);
// Numeric map fields of no length and parameters received twice (declaration_checks.cpp).
void checkDeclarations(const DefinedMembers& members);
// The SQL columns of records' items (sql_column_checks.cpp).
void checkSqlColumns(const DefinedMembers& members);
// Whether an SQL column type is a variable-length character or graphic one (sql_column_checks.cpp).
bool isVaryingColumnType(std::uint32_t code);
// The files that processes use: their kind on the target, the records they hold, the names their
// SELECT writes and the PCBs they are reached through (file_checks.cpp).
void checkFiles(const DefinedMembers& members);
// The PSBs of the generated applications begin with a PCB entry (psb_checks.cpp).
void checkPsbEntries(const DefinedMembers& members);
// The PCBs that database processes and PCB masks (QYZDLPCB) name (psb_checks.cpp).
void checkPcbUse(const DefinedMembers& members);
// The items that hold records' lengths and the number of times their last items occur
// (length_item_checks.cpp).
void checkLengthItems(const DefinedMembers& members);
// Call links of a parameter form the target cannot pass, and the express PCB of a QDBVS
// message program (program_interface_checks.cpp).
void checkProgramInterfaces(const DefinedMembers& members);
// Whether a CALL of the name asks for a service of the run-time or the target, on some target
// at least, rather than calling a program.
bool isServiceCall(const std::string& called);
// Whether the analysis takes a CALL of a service's name as the CALL of a program on the target
// (its name, as the definition gives it: "QDB/VS"): CREATX but on the hierarchical manager's and
// the transaction monitors' targets, AUDIT but on those of the hierarchical manager and HXATXMR,
// HXBTXMR and HXABATCH (where a call of AUDIT makes the application need its PSB, and so the
// service), COMMIT and RESET but on HXATXMR, HXABATCH, DKWTXMR and HXBTXMR, QYCHART but where
// the run-time has the chart service (HXATXMR, JRW, HXBTXMR and ZVDTL), and the run-time's own
// program names always.
bool analysedAsProgramOn(const std::string& called, const std::string& target);

// The number of PCBs of a PSB member (its entries that are not segments).
std::uint32_t pcbCount(const DefinitionValue& psb);
// The type of the PCB of the number (from 1) in the PSB's entries; SEGMENT (0) when it has none.
std::uint32_t pcbTypeAt(const DefinitionValue& psb, std::uint32_t number);
// The most PCBs the PSB of an application of the run has; -1 when no application names a PSB
// the definition defines.
int mostPcbs(const DefinedMembers& members);
// Refuses a PCB mask QYZDLPCB(number), at `at`, that no application's PSB has: the analysis makes
// the words QYZPCB-0 to QYZPCB-n for the n PCBs of the application's PSB only. `most` is the
// PCB count of the PSB (-1: none); `whose` says what names the mask.
void requirePcbMask(const DefinitionValue& at, std::uint32_t number, int most, const std::string& whose);
// The numbers of the PCBs whose masks the program of a target declares, which a GEXTHDB call
// names by a number: the I/O PCB (0) where the PSB address list holds it, then each PCB of the
// PSB with a mask there (a database PCB on every target, a terminal or LSQF PCB where the list
// holds the I/O PCB), as the call's writer addresses them.
std::vector<std::uint32_t> maskedPcbNumbers(const DefinitionValue& psb, const DefinitionValue& control);

// Whether an item of a record or table is defined in place: it gives a field of an item
// definition. One that gives none is the item member of its name (record_checks.cpp).
bool isDefinedInPlace(const DefinitionValue& item);
// What defines an item of a record or table: the item itself, or the item member of its name;
// null when no item member has that name, which checkItemMembers refuses (record_checks.cpp).
const DefinitionValue* itemDefinitionOf(const DefinitionValue& item, const DefinedMembers& members);

// The items of a record: its own and those of its altSpecRecordName, and theirs (application_scope.cpp).
std::set<std::string> itemNamesOf(const DefinedMembers& members, const DefinitionValue& record);

// What the analysis of one generated application finds by an unqualified name.
struct ApplicationScope {
    std::string name;
    std::string mapGroup;
    std::set<std::string> records;   // the records whose items it finds by their own names
    std::set<std::string> declared;  // the records its program declares: all but other applications' parameters
    std::set<std::string> items;     // the items it receives as call parameters of kind ITEM
};

// The names an application receives as call parameters of kind ITEM (application_scope.cpp).
std::set<std::string> callItemsOf(const DefinitionValue& application);
// Whether the application is a called one, CALLED or CALLEDBATCH (application_scope.cpp).
bool isCalled(const DefinitionValue& application);

// The names the generated applications of a run find (application_scope.cpp).
class NameScopes {
public:
    explicit NameScopes(const DefinedMembers& members);
    // One per application that a genAppl request generates.
    const std::vector<ApplicationScope>& scopes() const { return scopes_; }
    // Whether the application finds the name without a qualifier.
    bool finds(const ApplicationScope& scope, const std::string& name) const;
    // What the name stands for and why the application does not find it, for an error.
    std::string whyNotFound(const ApplicationScope& scope, const std::string& name) const;
    // Whether `name` is an item of the record, a variable of the map or a column of the table
    // `container` (the form CONTAINER.NAME), and whether `container` is any of these.
    bool holds(const std::string& container, const std::string& name) const;
    bool isContainer(const std::string& name) const;
    // Whether a map of that name belongs to the map group.
    bool isMapOfGroup(const std::string& map, const std::string& group) const;
    // Whether some record or table of the definition has an item or column of that name.
    bool isKnownItem(const std::string& name) const {
        return owners_.count(name) != 0 || everywhere_.count(name) != 0 || itemMembers_.count(name) != 0 ||
               callItems_.count(name) != 0 || headerVariables_.count(name) != 0;
    }
    // Whether the name is a record's.
    bool isRecord(const std::string& name) const { return records_.count(name) != 0; }
    // Whether the name is an SQL row record's.
    bool isSqlRow(const std::string& name) const { return sqlRowRecords_.count(name) != 0; }
    // Whether the name is a map's.
    bool isMap(const std::string& name) const { return mapGroups_.count(name) != 0; }
    // The records (by name) that have an item of the name.
    const std::vector<const std::string*>& ownersOf(const std::string& item) const;

private:
    ApplicationScope scopeOf(const DefinitionValue& application) const;
    bool isMapOf(const ApplicationScope& scope, const std::string& name) const;
    // Records that the container holds the names.
    template <class Names>
    void holdAll(const std::string& container, const Names& names);

    const DefinedMembers& members_;
    NameSet everywhere_;
    NameSet records_;
    NameSet sqlRowRecords_;
    NameSet itemMembers_;
    // Each name to the names it stands with, in byte order without repeats: mostly one or two,
    // held in a vector rather than the nodes of a set.
    using NameSets = NameTable<std::vector<std::string>>;
    NameSets callItems_;         // ITEM call parameter -> applications
    NameSets calledParameters_;  // record -> called applications receiving it
    NameTable<std::vector<const std::string*>> owners_;  // item -> records (names held by records_), in byte order
    NameSets variableMaps_;      // map variable -> maps
    NameSets headerVariables_;   // map variable -> maps with a header byte
    NameSets mapGroups_;         // map -> map groups
    // Each record, map and table to the names it holds. A container's names are gathered as it is
    // read and looked up by a search among them, so that neither a build nor a lookup visits a
    // table of every item of the definition.
    NameSets contents_;
    std::vector<ApplicationScope> scopes_;
};

// A kind of member as a definition names it ("mapGroup") and as a message says it ("map group").
struct MemberKind {
    const char* key;
    const char* noun;
};
// Refuses the text `reference` holds (none counts as "") unless a member of `kind` has that
// name. The error stands at the reference, or at `holder` when it is absent, and says whose
// reference it is (`whose`: "the table option of application APP").
void requireMember(const DefinedMembers& members, const DefinitionValue& holder,
                   const std::optional<DefinitionValue>& reference, const MemberKind& kind, const std::string& whose);

// The name of the enumeration's value of the number; empty for a number it does not list.
std::string enumerationName(std::uint32_t number, const EnumerationNames& names);
// The name of an enumeration's value, given by name or by number ("SCAN" for 4); empty when the
// value is absent.
std::string enumerationNameOf(const std::optional<DefinitionValue>& value, const EnumerationNames& names);
// The name of a process's procOption ("SCAN", ...); empty when it has none.
std::string procOptionOf(const DefinitionValue& process);
// The name of a Control request's targSys ("HXABATCH" for 4), as the messages show it.
std::string targetNameOf(const DefinitionValue& control);
// The organisation of a record member (0 INDEXED, 3 WORKSTOR, 6 SQLROW, ...; INDEXED when left out).
std::uint32_t recordTypeOf(const DefinitionValue& record);
// The name of a record type ("SERIAL"), or its number when it has none.
std::string recordTypeName(std::uint32_t type);
// The record whose items the record has: its own, or those of the base of its alternate layout
// (and of that one's base); null when a base is not defined or the bases go round
// (record_size_checks.cpp).
const DefinitionValue* recordLayoutOf(const DefinitionValue& record, const DefinedMembers& members);
// The run's decimal point: the first decimalPoint a Control request gives, "." when none does
// (the Control record's own default).
char decimalPointOf(const DefinedMembers& members);
