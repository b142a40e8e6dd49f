// The common analysis: what needs the complete model of the members defined so far. It creates
// the special words every program may use and those of the applications' PSBs, file records,
// map index and tables; gives alternate layouts their items; binds items to their
// global items; names every aliasable object; sets the target's COBOL words and run-time
// service names; and notes whether any text of the definitions holds double-byte characters.
// It runs at the end of every Define task, over everything defined so far.
#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "driver/tasks_unit.h"
#include "model/application.h"
#include "model/application_analysis.h"
#include "model/base.h"
#include "model/items.h"
#include "model/literals.h"
#include "model/map_fields.h"
#include "model/map_group.h"
#include "model/maps.h"
#include "model/processes.h"
#include "model/psb.h"
#include "model/qyz_words.h"
#include "model/record_items.h"
#include "model/record_table_items.h"
#include "model/records.h"
#include "model/table.h"
#include "model/table_rows.h"
#include "services/files.h"
#include "services/module.h"
#include "services/option_enums.h"
#include "services/run_statics.h"
#include "services/target_profile.h"
#include "services/task_set.h"

namespace {
// The special words of the 4GL, in creation order.
struct FixedWord {
    const char* name;
    Enum_DataType type;
    std::uint32_t bytes;
};
constexpr FixedWord kFixedWords[] = {
    {"QYZAID", TypeCHA, 2},      {"QYZAPP", TypeCHA, 8},      {"QYZCLOS", TypeNoStorage, 0},
    {"QYZCNVCM", TypeNUM, 1},    {"QYZCOMIT", TypeNoStorage, 0}, {"QYZCONCT", TypeNoStorage, 0},
    {"QYZCONVT", TypeCHA, 8},    {"QYZC10", TypeNoStorage, 0}, {"QYZC11", TypeNoStorage, 0},
    {"QYZDAY", TypeNUM, 5},      {"QYZDAYL", TypeNUM, 7},     {"QYZDAYLC", TypeCHA, 8},
    {"QYZDESTP", TypeCHA, 65},   {"QYZDLCER", TypeCHA, 2},    {"QYZDLCON", TypeCHA, 2},
    {"QYZDLDBD", TypeCHA, 8},    {"QYZDLERR", TypeNUM, 1},    {"QYZDLKEY", TypeCHA, 1},
    {"QYZDLKYL", TypeBIN, 4},    {"QYZDLLEV", TypeNUM, 2},    {"QYZDLPRO", TypeCHA, 4},
    {"QYZDLPSB", TypeCHA, 12},   {"QYZDLRST", TypeNUM, 1},    {"QYZDLSEG", TypeCHA, 8},
    {"QYZDLSSG", TypeBIN, 4},    {"QYZDLSTC", TypeCHA, 2},    {"QYZDLTRM", TypeNUM, 1},
    {"QYZDTE", TypeNUM, 6},      {"QYZDTEL", TypeNUM, 8},     {"QYZDTELC", TypeCHA, 10},
    {"QYZFEC", TypeNUM, 1},      {"QYZFLO", TypeNoStorage, 0}, {"QYZFRO", TypeNUM, 2},
    {"QYZG10", TypeNoStorage, 0}, {"QYZG11", TypeNoStorage, 0}, {"QYZLOC", TypeCHA, 8},
    {"QYZLTERM", TypeCHA, 8},    {"QYZMNO", TypeBIN, 2},      {"QYZOVER", TypeNUM, 1},
    {"QYZOVERS", TypeNUM, 1},    {"QYZRCODE", TypeBIN, 4},    {"QYZROLLB", TypeNoStorage, 0},
    {"QYZRTN", TypeNoStorage, 0}, {"QYZRT2", TypeCHA, 2},     {"QYZRT8", TypeCHA, 8},
    {"QYZSEGM", TypeNUM, 1},     {"QYZSEGTR", TypeCHA, 8},    {"QYZSQCOD", TypeBIN, 4},
    {"QYZSQISL", TypeNUM, 1},    {"QYZSQLCA", TypeHEX, 136},  {"QYZSQRD3", TypeBIN, 4},
    {"QYZSQRRM", TypeCHA, 70},   {"QYZSQWN1", TypeCHA, 1},    {"QYZSQWN6", TypeCHA, 1},
    {"QYZSYS", TypeCHA, 8},      {"QYZTIM", TypeCHA, 8},      {"QYZTST", TypeBIN, 2},
    {"QYZTST2", TypeBIN, 2},     {"QYZUSR", TypeCHA, 8},      {"QYZUSRID", TypeCHA, 8},
};

// The COBOL words and run-time service names of one kind of target; the USAGE of binary items
// is the target profile's.
struct TargetWords {
    const char* repl;
    const char* external;
    const char* sync;
    const char* fileX;
    const char* err;
    const char* adr;
    const char* c31;
    const char* intf;
    const char* sgn;
    const char* num;
    const char* svc;
    const char* trm;
    const char* twa;
};
constexpr const char* kReplaceComp = " REPLACING ==COMP== BY ==COMP-5==";
constexpr TargetWords kAllTargets = {"", "EXTERNAL", "SYNCHRONIZED", "QYZFILEX", "", "UXRASADR", "UXRASC31",
                                     "UXRRSINT", "UXRASSGN", "UXRFXNUM", "UXRRSVCS", "UXRASTRM", "UXRRSTWA"};
constexpr TargetWords kDkwtxmr = {kReplaceComp, "EXTERNAL", "SYNCHRONIZED", "QYZFILEX", "", "UXRASADR", "UXRASC31",
                                  "UXRRSINT", "UXRASSGN", "UXRFXNUM", "UXRRSVCS", "UXRASTRM", "UXRRSTWA"};
// The run-time modules of the "MF" compiler are called by their underscored entry names.
constexpr TargetWords kDkwtxmrMF = {kReplaceComp, "EXTERNAL", "SYNCHRONIZED", "QYZFILEX", "", "_UXRASADR",
                                    "UXRASC31", "_UXRRSINT", "_UXRASSGN", "_UXRFXNUM", "_UXRRSVCS", "_UXRASTRM",
                                    "_UXRRSTWA"};
constexpr TargetWords kRxmds = {"", "", "", "QYZFILE", "JXVRSERR", "UXRASADR", "UXRASC31", "JXVRSVCS", "JXVRSSGN",
                                "UXRFXNUM", "JXVRSVCS", "JXVRSTRM", "JXVRSHEP"};
constexpr TargetWords kRxmdsOPM = {"", "", "", "QYZFILE", "QJXVSERR", "QJXVSADR", "UXRASC31", "QJXVSVCS",
                                   "QJXVSSGN", "UXRFXNUM", "QJXVSVCS", "QJXVSTRM", "QJXVHEAP"};

// What earlier common analyses of this run (one per Define task) have already done, so that
// a later one makes no word twice. Every step runs again over everything defined so far, so
// that a member defined later is linked to those defined before it, and the other way round.
// A step that gives the same result for what it looked at before looks only at what is new:
// the records made since (Gex_Record::inArrivalOrder), the processes, record items, symbols and
// string literals past those it looked at (their class lists only grow in a run; a symbol
// destroyed, or a record's organisation changed by an application's analysis, and the step
// looks at everything again).
struct AnalysisProgress {
    bool fixedWordsMade = false;
    std::size_t applicationsDone = 0;                          // leading entries of the class list
    std::set<std::pair<const void*, const void*>> destWords;   // (application, record) pairs done
    std::set<const void*> mapsDone;  // maps whose own facts are summarised
    bool sqlClauseFound = false;     // a process with an SQL clause
    std::int32_t processesLooked = 0;
    std::map<const void*, std::size_t> recordsWalked;  // application -> records (in arrival order) walked
    std::uint64_t recordTypeChanges = 0;               // Gex_Record::recordTypeChanges when they were
    std::size_t recordsLaidOut = 0;                    // records (in arrival order) given their layouts
    std::vector<Gex_Record*> layoutsWaiting;           // alternate layouts whose base is not yet defined
    std::uint64_t symbolsRemoved = 0;                  // Gex_Symbol::removedCount() at the double-byte scan
    std::int32_t symbolsScanned = 0, literalsScanned = 0;
    bool dbcsSymbolName = false, dbcsLiteral = false;
};
AnalysisProgress progress;
RunReset<AnalysisProgress> progressReset(progress);

bool hasDestinationWord(Enum_RecordType type) {
    return type != RecWORKSTOR && type != RecREDEFREC && type != RecHDBSEG && type != RecSQLROW;
}

// A process has its SQL clauses from its definition: those looked at before are as they were.
void noteSqlClauses() {
    for (seqnode* node = Gex_Process::list_pAll.elementAtPosition(progress.processesLooked + 1);
         node && !progress.sqlClauseFound; node = node->next)
        progress.sqlClauseFound = objectOf<Gex_Process>(node)->hasSqlClause;
    progress.processesLooked = Gex_Process::list_pAll.count;
    if (progress.sqlClauseFound) taskSet.isAnySqlClause = true;
}

// The records in class-list order (by name, records of one name in the order made).
void sortAsClassList(std::vector<Gex_Record*>& records) {
    std::stable_sort(records.begin(), records.end(),
                     [](const Gex_Record* a, const Gex_Record* b) { return a->name() < b->name(); });
}

void makeFixedWords() {
    if (progress.fixedWordsMade) return;
    progress.fixedWordsMade = true;
    for (const FixedWord& word : kFixedWords) new Gex_QyzWord(word.name, word.type, word.bytes, 0);
}

// The PSB and PCB words of an application, made when its PSB is first found (the PSB member
// may come with a later Define task than the application).
void makePsbWords(Gex_Appl& appl) {
    if (appl.psb != nullptr || appl.psbName.empty()) return;
    appl.psb = Gex_Psb::find(appl.psbName);
    if (appl.psb == nullptr) return;
    Gex_QyzWord::createForPsb(0);
    for (std::uint32_t number = 1; number <= appl.psb->numberOfPCBs(); ++number) Gex_QyzWord::createForPsb(number);
}

// One destination word per application for every record of a file, each made once, in the order
// of the class list. Only records made since the application's last walk can need one, unless an
// analysis has changed the organisation of a record since.
void makeDestinationWords(const Gex_Appl& appl, bool typesChanged) {
    const std::vector<Gex_Record*>& arrivals = Gex_Record::inArrivalOrder();
    std::size_t& walked = progress.recordsWalked[&appl];
    std::vector<Gex_Record*> records;
    if (typesChanged)
        for (Gex_Record* record : objects<Gex_Record>(Gex_Record::class_list)) records.push_back(record);
    else
        records.assign(arrivals.begin() + static_cast<std::ptrdiff_t>(std::min(walked, arrivals.size())), arrivals.end());
    if (!typesChanged) sortAsClassList(records);
    walked = arrivals.size();
    for (Gex_Record* record : records) {
        if (!hasDestinationWord(record->recordType)) continue;
        if (!progress.destWords.insert({&appl, record}).second) continue;
        new Gex_QyzDestWord(record, record->fileName);
    }
}

void makeApplicationWords() {
    const bool typesChanged = progress.recordTypeChanges != Gex_Record::recordTypeChanges;
    progress.recordTypeChanges = Gex_Record::recordTypeChanges;
    std::size_t position = 0;
    for (Gex_Appl* appl : objects<Gex_Appl>(Gex_Appl::class_list)) {
        makePsbWords(*appl);
        makeDestinationWords(*appl, typesChanged);
        if (position++ >= progress.applicationsDone) new Gex_QyzWord("QYZMAP-INDEX", TypeNUM, 2, 0);
    }
}

// Gives alternate layouts their base records' items, in class-list order. A record does
// something here only while it is an alternate layout whose base has not been found: those
// waiting from before and the records made since.
void analyzeAlternateLayouts() {
    const std::vector<Gex_Record*>& arrivals = Gex_Record::inArrivalOrder();
    std::vector<Gex_Record*> records = std::move(progress.layoutsWaiting);
    progress.layoutsWaiting.clear();
    records.insert(records.end(), arrivals.begin() + static_cast<std::ptrdiff_t>(progress.recordsLaidOut),
                   arrivals.end());
    progress.recordsLaidOut = arrivals.size();
    sortAsClassList(records);
    for (Gex_Record* record : records) {
        record->analyzeAltSpec();
        if (!record->altSpecRecordName.empty() && record->altSpecRecord == nullptr)
            progress.layoutsWaiting.push_back(record);
    }
}

void setTargetWords() {
    const TargetWords* words = &kAllTargets;
    if (runTarget().workstation)
        words = taskSet.ctlView().cobolVendorOption() == CobolMF ? &kDkwtxmrMF : &kDkwtxmr;
    else if (runTarget().midrange)
        words = taskSet.hasCobolRxmOPM() ? &kRxmdsOPM : &kRxmds;
    taskSet.strComp = runTarget().binaryUsage;
    taskSet.strRepl = words->repl;
    taskSet.strExternal = words->external;
    taskSet.strSync = words->sync;
    taskSet.strFileX = words->fileX;
    taskSet.uxrERR = words->err;
    taskSet.uxrADR = words->adr;
    taskSet.uxrC31 = words->c31;
    taskSet.uxrINT = words->intf;
    taskSet.uxrSGN = words->sgn;
    taskSet.uxrNUM = words->num;
    taskSet.uxrSVC = words->svc;
    taskSet.uxrTRM = words->trm;
    taskSet.uxrTWA = words->twa;
}

// Tables, maps and map groups, over everything defined so far. A map's own facts are summarised
// once (their messages are not repeated); its links to tables and its group are made again, so
// that a table or map group defined after the map is linked all the same.
void analyzeTablesAndMaps() {
    for (Gex_Table* table : objects<Gex_Table>(Gex_Table::class_list)) table->analyzeTable();
    for (Gex_Map* map : objects<Gex_Map>(Gex_Map::class_list)) {
        if (progress.mapsDone.insert(map).second) analyzeMap(*map);
        markEditTables(*map);
    }
    for (Gex_MapGroup* group : objects<Gex_MapGroup>(Gex_MapGroup::class_list)) analyzeMapGroup(*group);
}

// The names of symbols and the texts of string literals do not change: a hit stays one, and only
// the symbols and literals made since need a look, unless a symbol has been destroyed since.
bool anySymbolNameIsDbcs() {
    for (seqnode* node = Gex_Symbol::list_sym.elementAtPosition(progress.symbolsScanned + 1);
         node && !progress.dbcsSymbolName; node = node->next)
        progress.dbcsSymbolName = objectOf<Gex_Symbol>(node)->gexName().includesDBCS();
    progress.symbolsScanned = Gex_Symbol::list_sym.count;
    return progress.dbcsSymbolName;
}

bool anyMapTextIsDbcs() {
    for (const Gex_Map* map : objects<Gex_Map>(Gex_Map::class_list))
        for (const Gex_MapField* field : objects<Gex_MapField>(map->fields))
            if (field->text.includesDBCS()) return true;
    return false;
}

// Every value of the table's rows under a column of its own (not a part of another column), as
// far as the table counts rows and the row counts values; one walk over the rows and values.
bool anyCellIsDbcs(const Gex_Table& table) {
    std::uint32_t topColumns = 0;
    for (const Gex_TableColumnItem* column : objects<Gex_TableColumnItem>(table.columns))
        if (column->parentItem == nullptr) ++topColumns;
    std::uint32_t rowNumber = 0;
    for (const TableRow* row : objects<TableRow>(table.rows)) {
        if (++rowNumber > table.numberOfRows) break;
        std::uint32_t columnNumber = 0;
        for (const seqnode* value : nodes(row->values)) {
            if (++columnNumber > topColumns || columnNumber > row->valueCount) break;
            if (static_cast<const StringNode*>(value)->value.includesDBCS()) return true;
        }
    }
    return false;
}

bool anyTableCellIsDbcs() {
    for (const Gex_Table* table : objects<Gex_Table>(Gex_Table::class_list))
        if (anyCellIsDbcs(*table)) return true;
    return false;
}

bool anyStringLiteralIsDbcs() {
    for (seqnode* node = Gex_LitString::list_pAll.elementAtPosition(progress.literalsScanned + 1);
         node && !progress.dbcsLiteral; node = node->next)
        progress.dbcsLiteral = objectOf<Gex_LitString>(node)->text.includesDBCS();
    progress.literalsScanned = Gex_LitString::list_pAll.count;
    return progress.dbcsLiteral;
}

// Looks at every symbol and literal again when one was destroyed since the last look.
void rescanAfterRemovals() {
    if (progress.symbolsRemoved == Gex_Symbol::removedCount()) return;
    progress.symbolsRemoved = Gex_Symbol::removedCount();
    progress.symbolsScanned = progress.literalsScanned = 0;
    progress.dbcsSymbolName = progress.dbcsLiteral = false;
}
}  // namespace

std::optional<Enum_DataType> fixedWordType(const std::string& name) {
    for (const FixedWord& word : kFixedWords)
        if (name == word.name) return word.type;
    return std::nullopt;
}

void TaskSet::doCommonAnalysis() {
    ZQN_TRACE(tasksUnit, 1) << "TaskSet::doCommonAnalysis()" << std::endl;
    noteSqlClauses();
    makeFixedWords();
    makeApplicationWords();
    analyzeAlternateLayouts();
    Gex_Item::resolveAllGlobals();
    std::size_t position = 0;
    for (Gex_Appl* appl : objects<Gex_Appl>(Gex_Appl::class_list))
        if (position++ >= progress.applicationsDone) analyzeCallParms(*appl);
    progress.applicationsDone = Gex_Appl::class_list.count;

    Gex_AliasableObject::aliasAll();
    Gex_Symbol::rebuildGenFullNames();
    setTargetWords();
    analyzeTablesAndMaps();

    rescanAfterRemovals();
    isAnyDBCS = anySymbolNameIsDbcs() || anyMapTextIsDbcs() || anyTableCellIsDbcs() || anyStringLiteralIsDbcs();
}
