// The record member: a 4GL data structure (the record of a file, a working-storage area, a
// redefinition, a database segment or an SQL row) with its items in record order, the names
// the analysis resolves, the flags that say how processes and statements use it, and its
// sizes. The class list is kept sorted by 4GL name.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/base.h"
#include "model/comments.h"
#include "platform/astring.h"
#include "services/enums.h"
#include "services/sequence.h"

class FileKey;
class FileLink;
class Gex_File;
class Gex_RecordItem;
class RecordBodyView;
class RecordDefinitionView;
class SqlCursor;

// One SQL table of a record: its name, and whether the name is a host variable (then without
// the host-variable character).
class SqlTableEntry : public seqnode {
public:
    SqlTableEntry(ABoolean hostVariable, const AString& tableName) : isHostVar(hostVariable), name(tableName) {}

    ABoolean isHostVar;
    AString name;
};

class Gex_Record : public Gex_AliasableSymbol {
public:
    // From the member-definition record of a record member; inserted into the class list.
    explicit Gex_Record(std::uint32_t memberDefinitionAddress);
    Gex_Record(const Gex_Record&) = delete;
    Gex_Record& operator=(const Gex_Record&) = delete;
    // Out of line, where the item class is complete.
    ~Gex_Record() override;

    // The naming rules of records.
    ABoolean isAliasAllowed() const override;
    ABoolean hasNameConflict() const override;
    AString aliasPrefix() const override { return "QYZR"; }
    std::uint32_t nextAliasNumber() override { return ++_aliasNumber; }
    std::uint32_t maxNameLength() const override { return 18; }

    Enum_Symbol symbolType() const override { return SymRecord; }
    std::uint32_t bytes() const override { return recordMaxSize; }
    ABoolean isInApplScope() const override { return inApplScope; }
    const Gex_Symbol* numberOfOccurrencesItem() const override;

    // The first record of the class list with that 4GL name, or null.
    static Gex_Record* find(const AString& name);
    // Every record of the run in the order made (class_list holds them in name order).
    static const std::vector<Gex_Record*>& inArrivalOrder();
    // How often the analysis of an application has changed a record's organisation in the run
    // (recordType): what depends on it and is kept across Define tasks looks at it again then.
    static std::uint64_t recordTypeChanges;
    // The first item of the record with that 4GL name, or null.
    Gex_RecordItem* findItem(const AString& name) const;
    // The variable-length item is one of this record's own items.
    ABoolean isVarLengthInRecord() const;
    // Registers one more SQL cursor of the record.
    void addSqlCursor(SqlCursor* cursor);
    // Appends an item the record owns (the items of an alternate layout are copies
    // of its base record's, given by the analysis).
    void appendItem(Gex_RecordItem* item);
    void setProcessObject(ABoolean value = true) { isProcessObject = value; }
    // The record's data must be converted when it is written.
    ABoolean needsOutputQYZCONV() const { return (hasConvertedFile && usedForUpdate) || needsCreatxQYZCONV; }

    // The trace dump of the record (at trace level 6).
    void dump() const;

    // The analysis of records (model/record_analysis.cpp).
    // An alternate layout receives copies of its base record's items; the base is
    // marked. Runs once per record: a record that has its copies keeps them.
    void analyzeAltSpec();
    // Decides whether the record belongs to the application about to be analysed.
    void decideApplScope(const Gex_Appl& appl);
    // Forgets what an earlier application's analysis decided for the record (its use as a
    // process object, its organisation, initialisation and conversions), so that each program
    // is analysed from the definitions and not from what was generated before it. The set-scan,
    // destination and path-call marks stay: the analysis of each application sets them again.
    void forgetEarlierApplication();
    // Resolves the names the record holds, links its items into a tree, numbers COBOL levels
    // and indexes, places the items and sizes the record. Runs once per record and run (after
    // its alternate-layout base).
    void analyzeItems(Gex_Appl& appl);
    // Links the record's file and decides, for the application being analysed, its conversion,
    // whether it stays a file record and its initialisation. Runs for every application.
    void decideApplUse(Gex_Appl& appl);
    // After the statement analysis: hands the record's QYZLOC and set-scan use to its file
    // and counts the scanned database segments.
    void passOnUses(Gex_Appl& appl);

    // Written by the generator of application files and data.
    // The data-description lines of the record's items (up to the first level-77 item), below a
    // group line the caller has written; `withValues`: items outside redefinitions get VALUE clauses.
    void genRecordItems(ABoolean withValues) const;
    // The level number of the record's top entries below its level-02 line ("05"): its top
    // items, and the filler that pads a shorter record redefining another one, which stands
    // beside them.
    static AString itemsLevelNumber();
    void genStatusCodeArea() const;
    void genProlog() const;
    // The records that redefine this one, in class-list order. The writers ask once the analysis
    // has linked the redefinitions: the first question of a program fills the answer for every
    // record in one walk over the list.
    const std::vector<const Gex_Record*>& redefiningRecords() const;
    // The record has its group QYZWS-<record>-GP in working storage.
    bool hasWorkingStorageGroup() const { return recordType == RecWORKSTOR && !isCallParm; }

    ABoolean isAnalysisDone = false;
    ABoolean isProcessObject = false;
    ABoolean needsCreatxQYZCONV = false;
    ABoolean hasConvertedFile = false;
    ABoolean needsQYZCONV = false;
    ABoolean usedForInput = false;
    ABoolean usedForUpdate = false;
    ABoolean usedInPathCall = false;
    ABoolean usedInSetEmpty = false;
    ABoolean usedInSetScan = false;
    ABoolean usedWithQYZDEST = false;
    ABoolean usedWithQYZLOC = false;
    // The record belongs to the application being analysed or generated: its items are found
    // by their unqualified names.
    ABoolean inApplScope = false;
    // A transfer on RXMDS passes the record, which has no group of its own in working storage:
    // the program copies it into a transfer area behind a length field (set for each
    // application by its analysis).
    ABoolean needsTransferArea = false;
    Gex_File* file = nullptr;
    Gex_Symbol* relativeKeyItem = nullptr;
    Gex_Symbol* varLengthItem = nullptr;
    Gex_Record* altSpecRecord = nullptr;
    Gex_Record* redefinedRecord = nullptr;
    Gex_RecordItem* keyItem = nullptr;
    Gex_RecordItem* numOccursItem = nullptr;
    Gex_RecordItem* occurringItem = nullptr;
    Enum_RecordType recordType = RecINDEXED;
    // The organisation as defined; a file record that no process of an application uses is a
    // working-storage record in that application's program only.
    Enum_RecordType definedRecordType = RecINDEXED;
    unsigned char defaultScope = 0;
    FileKey* primaryKey = nullptr;
    FileLink* fileLink = nullptr;
    AString altSpecRecordName, fileName, keyItemName, numOccursItemName, occurringItemName, redefineRecordName,
        varLengthItemName;
    // The record's items in record order; null for an alternate layout until the analysis
    // gives it the copies of its base record's items.
    std::unique_ptr<OwnedObjects<Gex_RecordItem>> items;
    Gex_RecordItem* itemTree = nullptr;
    OwnedNodes sqlTables;  // SqlTableEntry nodes
    ModDateTime myMod;
    Prolog prolog;
    std::uint32_t recordFixedSize = 0;
    std::uint32_t recordMaxSize = 0;
    std::uint32_t sqlRowNumber = 0;
    OwnedNodes sqlCursors;  // ObjectNode<SqlCursor>, the cursors not owned
    ABoolean isAltSpecBase = false;

    // Every record of the run, sorted by 4GL name (equal names in definition order).
    static sequence class_list;
    static std::uint32_t _aliasNumber;
    // The last index number given to an occurring item.
    static std::uint32_t _indexGroups;
    // The last SQL row number given.
    static std::uint32_t _numberOfSqlRows;
    static std::uint32_t recordArrayIndex;
    // Labels of the generated set-empty sections (kept by the generator of application files).
    static std::uint32_t setEmptyNumber;

    // The end of a run: deletes every record (with its items) and the class list's nodes.
    static void deleteAll();

private:
    Gex_Record(const RecordDefinitionView& head, const RecordBodyView& body);
    void takeItems(const RecordDefinitionView& head, const RecordBodyView& body);
    void takeSqlTables(const RecordBodyView& body);
    void insertIntoClassList();
};
