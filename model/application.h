// The application member: its main processes, map groups, working storage, PSB, message table,
// additional records and tables and call parameters, and the flags, links and counters the
// analysis fills and every generator of the application program reads.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "model/base.h"
#include "model/comments.h"
#include "platform/astring.h"
#include "services/sequence.h"

class ApplBodyView;
class ApplDefinitionView;
class CallLink;
class Gex_File;
class Gex_MainProc;
class Gex_Map;
class Gex_MapGroup;
class Gex_Psb;
class Gex_Record;
class Gex_Table;

// A table the application declares besides those its processes use.
class ApplTableEntry : public seqnode {
public:
    ApplTableEntry(const AString& name, ABoolean keepAfterUse) : name(name), keepAfterUse(keepAfterUse) {}
    AString name;
    ABoolean keepAfterUse;
};

// A parameter the application receives when it is called; `object` is set by the analysis.
class CallParmEntry : public seqnode {
public:
    static constexpr unsigned char kRecord = 1;
    static constexpr unsigned char kMap = 2;
    static constexpr unsigned char kItem = 3;
    CallParmEntry(unsigned char kind, const AString& name) : kind(kind), name(name) {}
    Gex_Object* object = nullptr;
    unsigned char kind;
    AString name;
};

class Gex_Appl : public Gex_Member {
public:
    static constexpr unsigned char appType_Main = 0;
    static constexpr unsigned char appType_MainBatch = 1;
    static constexpr unsigned char appType_Called = 2;
    static constexpr unsigned char appType_CalledBatch = 3;

    // From the application's member-definition record: builds its main processes and files the
    // application in the class list.
    explicit Gex_Appl(std::uint32_t memberDefinitionAddress);
    // An application known by its name only, without a body: lists empty, flags clear.
    explicit Gex_Appl(const AString& name);
    Gex_Appl(const Gex_Appl&) = delete;
    Gex_Appl& operator=(const Gex_Appl&) = delete;

    // The first application of that name, or null.
    static Gex_Appl* find(const AString& name);
    static void deleteAll();

    ABoolean isRecordInAddlRecords(const AString& name) const;
    // The keep-after-use flag of the first additional table of that name; false for none.
    ABoolean isTableKeepAfterUse(const AString& name) const;
    // Appends an entry to `addlRecords` or to `tables`; the lookups above find it by name.
    void addAdditionalRecord(const AString& name);
    void addAdditionalTable(const AString& name, ABoolean keepAfterUse);
    // Makes the main process the application's next own one; the two lookups below find it by
    // its 4GL name.
    void addMainProcess(Gex_MainProc& mainProcess);
    // The first of the application's main processes of that 4GL name, or null.
    Gex_MainProc* findMainProcess(const AString& name) const;
    // The 1-based position of that main process among the application's own; their number plus 1
    // when none has the name.
    std::uint32_t mainProcessNumber(const AString& name) const;
    ABoolean hasANoKeepAfterUseTable() const;
    // The program releases tables after use: it uses tables and one of them is not kept after
    // use. This decides both the release section and the PERFORMs of it.
    ABoolean releasesTablesAfterUse() const;
    // Adds a program this application calls or transfers to, once, in order of first mention.
    void addTargetName(const AString& name);
    // The trace dump (trace level 6).
    void dump() const;

    unsigned char appType() const { return appType_; }
    ABoolean callsAnyModulusFunction() const { return callsQYZC10 || callsQYZC11 || callsQYZG10 || callsQYZG11; }
    ABoolean callsAnyDateTimeService() const {
        return callsQYZDAY || callsQYZDTE || callsQYZDAYL || callsQYZDTEL || callsQYZDAYLC || callsQYZDTELC || callsQYZTIM;
    }
    ABoolean hasAnyMapIO() const { return hasPrintMapIO || hasTerminalMapIO; }
    ABoolean hasXFERWithMap() const { return hasXFERWithMapOnly || hasXFERWithMapAndRecord; }
    ABoolean hasXFERWithRecord() const { return hasXFERWithRecordOnly || hasXFERWithMapAndRecord; }
    ABoolean isAnyCalled() const { return appType_ == appType_Called || appType_ == appType_CalledBatch; }
    ABoolean isAnyMain() const { return appType_ == appType_Main || appType_ == appType_MainBatch; }
    ABoolean hasFirstMap() const { return firstMap != nullptr; }
    ABoolean readsMaps() const { return hasConverse || firstMap != nullptr; }
    ABoolean usesConverseSeg() const { return hasConverse && (execMode == 1 || usesQYZSEGM); }
    // The application uses SQL: an SQL process or a call of the connect service.
    ABoolean usesSQL() const { return hasSQLProcess || callsQYZCONCT; }
    // Some record is an SQL row (set by the record analysis).
    ABoolean hasSQLRows() const { return hasSQLRows_; }

    const std::uint32_t body;

    ABoolean callsAUDIT = false;
    ABoolean callsCREATX = false;
    ABoolean callsGEXTHDB = false;
    ABoolean callsQYZC10 = false;
    ABoolean callsQYZC11 = false;
    ABoolean callsQYZCONCT = false;
    ABoolean callsQYZCONV = false;
    ABoolean callsQYZDAY = false;
    ABoolean callsQYZDAYL = false;
    ABoolean callsQYZDAYLC = false;
    ABoolean callsQYZDTE = false;
    ABoolean callsQYZDTEL = false;
    ABoolean callsQYZDTELC = false;
    ABoolean callsQYZG10 = false;
    ABoolean callsQYZG11 = false;
    ABoolean callsQYZPURGE = false;
    ABoolean callsQYZTIM = false;
    ABoolean callsFoldService = false;
    ABoolean callsHexService = false;
    ABoolean callsMixService = false;
    ABoolean callsNumService = false;
    ABoolean qyzprintIsMSGQ = false;
    ABoolean hasCallAppl = false;
    ABoolean hasConverse = false;
    ABoolean hasHDBCallProcess = false;
    ABoolean hasHDBSegments = false;
    ABoolean hasDXFRWithNoParms = false;
    ABoolean hasDynamicCall = false;
    ABoolean hasQYZDLPCBAsInputParm = false;
    ABoolean hasQYZDLPSBAsInputParm = false;
    ABoolean hasLSQFFile = false;
    ABoolean hasDKWCOBOLFile = false;
    ABoolean hasPrintMapIO = false;

    ABoolean goToFlow = false;

    ABoolean hasRemoteCall = false;
    ABoolean hasSpoolFile = false;
    ABoolean hasSQLCursors = false;
    ABoolean hasSQLProcess = false;
    ABoolean hasSQLRows_ = false;  // read through hasSQLRows()
    ABoolean hasScanAddMsgQ = false;
    ABoolean hasStaticCall = false;
    ABoolean hasTableRefs = false;
    ABoolean hasTerminalMapIO = false;
    ABoolean hasXFERWithMapAndRecord = false;
    ABoolean hasXFERWithMapOnly = false;
    ABoolean hasXFERWithNoParms = false;
    ABoolean hasXFERWithRecordOnly = false;
    ABoolean requiresPSB = false;
    ABoolean requiresSQLPREPARE = false;
    ABoolean requiresTraceBack = false;
    ABoolean scansIOPCB = false;

    ABoolean usePFEquate = false;

    ABoolean usesQYZAPP = false;
    ABoolean usesQYZDEST = false;
    ABoolean usesQYZDESTP = false;
    ABoolean usesQYZDLPCB = false;
    ABoolean usesQYZDLPSB = false;
    ABoolean usesQYZSEGM = false;
    ABoolean usesMSGQ = false;
    ABoolean usesQYZFLO = false;
    ABoolean usesQYZROUTER = false;

    // Set by the analysis; the objects belong to their own class lists.
    CallLink* callLink = nullptr;
    Gex_File* printFile = nullptr;
    Gex_Map* firstMap = nullptr;
    Gex_MapGroup* mapGroup = nullptr;
    Gex_MapGroup* helpGroup = nullptr;
    Gex_Psb* psb = nullptr;
    Gex_Record* workStorRecord = nullptr;
    Gex_Table* messageTable = nullptr;

    unsigned char execMode = 0;
    unsigned char helpKey = 0;
    AString firstMapName, helpGroupName, mapGroupName, msgTablePrefix, psbName, workStorName;
    // The lists own their nodes, not the objects an ObjectNode points to.
    OwnedNodes bypassKeys;      // BypassKeyNode, one per non-zero key, in body order
    OwnedNodes tables;          // ApplTableEntry
    OwnedNodes addlRecords;     // StringNode
    OwnedNodes targetNames;     // StringNode
    OwnedNodes files;           // ObjectNode<Gex_File>
    OwnedNodes groupMaps;       // ObjectNode<Gex_Map>
    OwnedNodes hdbProcesses;    // ObjectNode<Gex_Process>
    OwnedNodes segmentRecords;  // ObjectNode<Gex_Record>
    OwnedNodes usedTables;      // ObjectNode<Gex_Table>, the message table first
    OwnedNodes callParms;       // CallParmEntry
    ModDateTime myMod;
    Prolog prolog;
    std::uint32_t execSqlCount = 0;
    std::uint32_t maxAuditRecdSize = 0;
    std::uint32_t maxCommArea = 0;
    std::uint32_t maxSQLTempVars = 0;
    std::uint32_t maxSSALength = 0;
    std::uint32_t maxDbIoArea = kInitialDbIoArea;
    std::uint32_t pcbCount = 0;
    std::uint32_t scanSwitchCount = 0;
    std::uint32_t tracebackEntryCount = 0;
    std::uint32_t tracebackStackSize = 0;

    static constexpr std::uint32_t kInitialDbIoArea = 32767;

    // Every application of the run, in definition order.
    static sequence class_list;

private:
    Gex_Appl(const ApplDefinitionView& definition, const ApplBodyView& body);
    void takeLists(const ApplBodyView& body);

    unsigned char appType_ = 0;
    // The names of `addlRecords`, and the flag of the first `tables` entry of each name.
    std::unordered_set<std::string> addlRecordNames_;
    std::unordered_map<std::string, ABoolean> tableKeepAfterUse_;
    // The names of `targetNames`, indexed while the list held `indexedTargetCount_` nodes; a list
    // grown or cut without `addTargetName` is indexed afresh.
    std::unordered_set<std::string> targetNameIndex_;
    std::int32_t indexedTargetCount_ = 0;
    // The first main process of each name with its position, and how many the application has.
    struct NumberedMainProcess {
        Gex_MainProc* mainProcess;
        std::uint32_t number;
    };
    std::unordered_map<std::string, NumberedMainProcess> mainProcessesByName_;
    std::uint32_t mainProcessCount_ = 0;
    ListEntry<Gex_Appl> applEntry_;
};

// One PF key number of `Gex_Appl::bypassKeys`.
class BypassKeyNode : public seqnode {
public:
    explicit BypassKeyNode(unsigned char key) : key(key) {}
    unsigned char key;
};
