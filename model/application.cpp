/*
 * Turns an application's definition record and body, read through views over the caller's memory
 * image, into the object that the analysis later fills. Construction copies the plain body fields,
 * then walks the linked lists for call parameters, main processes and additional members, and only
 * then files the application in the class list. Lists that are looked up by name are paired with a
 * hash index, so entries must go in through the add methods for the lookups to see them. Those
 * indexes keep the first entry of a name, while the lists keep repeats, except for the target
 * names, which are held once.
 */
#include "model/application.h"

#include <ostream>
#include <string>
#include <unordered_map>

#include "model/application_definition.h"
#include "model/processes.h"
#include "services/caller_lists.h"
#include "services/condition.h"
#include "services/files.h"
#include "services/module.h"
#include "services/run_statics.h"
#include "services/task_set.h"

namespace {
Module module("ZQNMBAPL", "A0");

ApplDefinitionView definitionAt(std::uint32_t address) { return ApplDefinitionView(callerImage(module), address); }
ApplBodyView bodyOf(const ApplDefinitionView& definition) { return ApplBodyView(callerImage(module), definition.body()); }

void dumpLine(const char* label, const AString& value) { ZQN_TRACE(module, 6) << label << "(" << value << ")" << std::endl; }
void dumpNumber(const char* label, std::uint32_t value) { dumpLine(label, AString(value)); }
void dumpFlag(const char* label, ABoolean value) { dumpLine(label, value ? "1" : "0"); }

// The keep-after-use flags of the table-option list by table name: the first entry of a name
// decides; a table the list does not name is kept. The list is read once, when the first
// additional table asks for it, and not at all for an application without additional tables.
class TableOptions {
public:
    explicit TableOptions(std::uint32_t firstOption) : firstOption_(firstOption) {}
    ABoolean keepAfterUse(const AString& tableName) {
        // Reading on the first question means that a broken option list goes unnoticed as long as
        // no additional table is declared.
        if (!read_) read();
        auto found = flags_.find(tableName.str());
        return found == flags_.end() ? true : found->second;
    }

private:
    void read() {
        // Set before the walk, so a list that yields no entries also counts as read and is not
        // walked again for the next table.
        read_ = true;
        walkCallerList<ApplTableOptionView>(module, firstOption_, "table options", [&](std::uint32_t entry) {
            ApplTableOptionView option(callerImage(module), entry);
            // try_emplace leaves an existing entry alone: with CODES listed first as not kept and
            // later as kept, CODES stays not kept.
            flags_.try_emplace(option.tableName().str(), option.keepAfterUse());
        });
    }
    std::uint32_t firstOption_;
    bool read_ = false;
    std::unordered_map<std::string, ABoolean> flags_;
};
}  // namespace

// Must stay above the run-list object below, which takes it by name: within one source file,
// statics are constructed in order of definition and destroyed in reverse.
sequence Gex_Appl::class_list{};

namespace {
RunClassList applicationsForRun(Gex_Appl::class_list, TeardownRank::applications, &Gex_Appl::deleteAll);
}  // namespace

// Both views are temporaries that live until the delegated constructor has finished, so its body
// may read through them; no reference to them may be kept beyond that.
Gex_Appl::Gex_Appl(std::uint32_t memberDefinitionAddress)
    : Gex_Appl(definitionAt(memberDefinitionAddress), bodyOf(definitionAt(memberDefinitionAddress))) {}

Gex_Appl::Gex_Appl(const ApplDefinitionView& definition, const ApplBodyView& view)
    : Gex_Member(definition.name()),
      body(definition.body()),
      goToFlow(definition.flowWord() != 0),
      usePFEquate(view.usePFEquate()),
      myMod(definition.date(), definition.time()),
      prolog(view.prolog(), Prolog::kApplication) {
    firstMapName = view.firstMapName();
    helpGroupName = view.helpGroupName();
    mapGroupName = view.mapGroupName();
    msgTablePrefix = view.msgTablePrefix();
    psbName = view.psbName();
    workStorName = view.workStorName();
    takeLists(view);
    appType_ = view.appType();
    helpKey = view.helpKey();
    // On SysQDBVS the body's own mode is ignored and 1 is used. There usesConverseSeg() therefore
    // holds for every application built here that has a converse, whatever its definition says.
    execMode = taskSet.targetSystem() == SysQDBVS ? 1 : view.execMode();
    // A zero slot is skipped and does not end the scan: slots 3, 0, 12 give two nodes, 3 and 12.
    for (unsigned slot = 0; slot < ApplBodyView::kBypassKeys; ++slot)
        if (const unsigned char key = view.bypassKey(slot); key != 0) bypassKeys.addAsLast(new BypassKeyNode(key));
    // Comes after takeLists, so while the main processes are being constructed find() does not yet
    // return this application.
    applEntry_.appendTo(class_list, this);
    // The test spares building the label tables and strings of the dump when level 6 is off. The
    // flags shown here are those before the analysis, so most still have their initial value.
    if (Module::tracing(6)) dump();
}

// Reads nothing from the caller's image: body is 0, and the execution mode keeps its initial 0 on
// every target.
Gex_Appl::Gex_Appl(const AString& name)
    : Gex_Member(name), body(0), myMod(AString(), AString()), prolog(AString(), Prolog::kApplication) {
    applEntry_.appendTo(class_list, this);
}

// The call parameters, the main processes (which file themselves in the one list of main
// processes of the run and know their application) and the additional members.
void Gex_Appl::takeLists(const ApplBodyView& view) {
    const CallerMemory& image = callerImage(module);
    walkCallerList<ApplCallParameterView>(module, view.callParameters(), "call parameters", [&](std::uint32_t entry) {
        ApplCallParameterView parameter(image, entry);
        callParms.addAsLast(new CallParmEntry(parameter.kind(), parameter.name()));
    });
    // A descriptor's successor is named by the definition it points to.
    const std::uint32_t mostDescriptors = image.size() / MainProcDescriptorView::kSize;
    // The image cannot hold more distinct descriptors than its size divided by the descriptor
    // size, so a longer walk must have come back to one already seen. With room for 50, the 51st
    // visit stops the run instead of looping for ever.
    std::uint32_t visited = 0;
    for (std::uint32_t descriptor = view.mainProcesses(); descriptor != 0;) {
        if (++visited > mostDescriptors) internalError(module, __LINE__, "The list of main processes does not end");
        // The constructor runs before addMainProcess sets the back link, so it cannot rely on
        // knowing its application. Definition order matters too, since it becomes the number of
        // the main process.
        addMainProcess(*new Gex_MainProc(descriptor));
        descriptor = MainProcDefinitionView(image, MainProcDescriptorView(image, descriptor).definition()).nextDescriptor();
    }
    // Lives for this walk only; the flag found is copied into each table entry, and the options
    // are not consulted afterwards.
    TableOptions options(view.tableOptions());
    walkCallerList<ApplAdditionalMemberView>(module, view.additionalMembers(), "additional members", [&](std::uint32_t entry) {
        ApplAdditionalMemberView member(image, entry);
        // Every kind other than kTable is taken as a record.
        if (member.kind() == ApplAdditionalMemberView::kTable)
            addAdditionalTable(member.name(), options.keepAfterUse(member.name()));
        else
            addAdditionalRecord(member.name());
    });
}

Gex_Appl* Gex_Appl::find(const AString& name) { return findByName<Gex_Appl>(class_list, name); }

void Gex_Appl::deleteAll() { deleteObjects<Gex_Appl>(class_list); }

void Gex_Appl::addMainProcess(Gex_MainProc& mainProcess) {
    mainProcess.application = this;
    // The counter is raised before the map decides whether the name is new, so a repeated name
    // uses up a position. Adding A, B, A, C numbers A as 1, B as 2 and C as 4, and the second A is
    // linked to the application but not reachable by name.
    mainProcessesByName_.try_emplace(mainProcess.name.str(), NumberedMainProcess{&mainProcess, ++mainProcessCount_});
}

Gex_MainProc* Gex_Appl::findMainProcess(const AString& name) const {
    auto found = mainProcessesByName_.find(name.str());
    return found == mainProcessesByName_.end() ? nullptr : found->second.mainProcess;
}

// An unknown name gets the position the next main process would take: after A, B, A, C that is 5.
// A caller that needs to tell the two cases apart should ask findMainProcess.
std::uint32_t Gex_Appl::mainProcessNumber(const AString& name) const {
    auto found = mainProcessesByName_.find(name.str());
    return found == mainProcessesByName_.end() ? mainProcessCount_ + 1 : found->second.number;
}

ABoolean Gex_Appl::isRecordInAddlRecords(const AString& name) const { return addlRecordNames_.count(name.str()) != 0; }

// An undeclared table answers false here, whereas TableOptions answers true for a table without an
// option; the two defaults serve different questions.
ABoolean Gex_Appl::isTableKeepAfterUse(const AString& name) const {
    auto found = tableKeepAfterUse_.find(name.str());
    return found != tableKeepAfterUse_.end() && found->second;
}

void Gex_Appl::addAdditionalRecord(const AString& name) {
    addString(addlRecords, name);
    addlRecordNames_.insert(name.str());
}

// A repeated name adds another list entry but does not change the flag that isTableKeepAfterUse
// returns.
void Gex_Appl::addAdditionalTable(const AString& name, ABoolean keepAfterUse) {
    tables.addAsLast(new ApplTableEntry(name, keepAfterUse));
    tableKeepAfterUse_.try_emplace(name.str(), keepAfterUse);
}

// Looks at every list entry, not at the index by name: if T is added as kept and then as not kept,
// this is true although isTableKeepAfterUse("T") is also true. Without tables it is false.
ABoolean Gex_Appl::hasANoKeepAfterUseTable() const {
    for (const seqnode* node : nodes(tables))
        if (!static_cast<const ApplTableEntry*>(node)->keepAfterUse) return true;
    return false;
}

// hasTableRefs starts out false, so the answer is meaningful only once the analysis has set it.
ABoolean Gex_Appl::releasesTablesAfterUse() const { return hasTableRefs && hasANoKeepAfterUseTable(); }

void Gex_Appl::addTargetName(const AString& name) {
    // Nodes may also be added to the public list directly, and a differing count is the sign of
    // that. With 3 nodes indexed and 5 in the list, the index is rebuilt from all 5 before the new
    // name is tested; a change that leaves the count equal is not noticed.
    if (indexedTargetCount_ != targetNames.count) {
        targetNameIndex_.clear();
        for (const seqnode* node : nodes(targetNames))
            targetNameIndex_.insert(static_cast<const StringNode*>(node)->value.str());
        indexedTargetCount_ = targetNames.count;
    }
    // The insertion doubles as the duplicate test; a known name returns before the list is
    // touched, which keeps the order of first mention.
    if (!targetNameIndex_.insert(name.str()).second) return;
    addString(targetNames, name);
    // Must follow the append, or the next call would see a difference and rebuild the index
    // needlessly.
    indexedTargetCount_ = targetNames.count;
}

void Gex_Appl::dump() const {
    ZQN_TRACE(module, 6) << "========" << "Gex_Appl.dump()" << "========" << std::endl;
    const struct {
        const char* label;
        ABoolean value;
    } flags[] = {
        {"callsAUDIT", callsAUDIT},
        {"callsCREATX", callsCREATX},
        {"callsGEXTHDB", callsGEXTHDB},
        {"callsQYZC10", callsQYZC10},
        {"callsQYZC11", callsQYZC11},
        {"callsQYZCONCT", callsQYZCONCT},
        {"callsQYZCONV", callsQYZCONV},
        {"callsQYZDAY", callsQYZDAY},
        {"callsQYZDAYL", callsQYZDAYL},
        {"callsQYZDAYLC", callsQYZDAYLC},
        {"callsQYZDTE", callsQYZDTE},
        {"callsQYZDTEL", callsQYZDTEL},
        {"callsQYZDTELC", callsQYZDTELC},
        {"callsQYZG10", callsQYZG10},
        {"callsQYZG11", callsQYZG11},
        {"callsQYZPURGE", callsQYZPURGE},
        {"callsQYZTIM", callsQYZTIM},
        {"callsFoldService", callsFoldService},
        {"callsHexService", callsHexService},
        {"callsMixService", callsMixService},
        {"callsNumService", callsNumService},
        {"qyzprintIsMSGQ", qyzprintIsMSGQ},
        {"hasCallAppl", hasCallAppl},
        {"hasConverse", hasConverse},
        {"hasHDBSegments", hasHDBSegments},
        {"hasDXFRWithNoParms", hasDXFRWithNoParms},
        {"hasDynamicCall", hasDynamicCall},
        {"hasQYZDLPCBAsInputParm", hasQYZDLPCBAsInputParm},
        {"hasQYZDLPSBAsInputParm", hasQYZDLPSBAsInputParm},
        {"hasLSQFFile", hasLSQFFile},
        {"hasDKWCOBOLFile", hasDKWCOBOLFile},
        {"hasPrintMapIO", hasPrintMapIO},
        {"hasRemoteCall", hasRemoteCall},
        {"hasSpoolFile", hasSpoolFile},
        {"hasSQLCursors", hasSQLCursors},
        {"hasSQLProcess", hasSQLProcess},
        {"hasSQLRows", hasSQLRows_},
        {"hasScanAddMsgQ", hasScanAddMsgQ},
        {"hasStaticCall", hasStaticCall},
        {"hasTableRefs", hasTableRefs},
        {"hasTerminalMapIO", hasTerminalMapIO},
        {"hasXFERWithMapAndRecord", hasXFERWithMapAndRecord},
        {"hasXFERWithMapOnly", hasXFERWithMapOnly},
        {"hasXFERWithNoParms", hasXFERWithNoParms},
        {"hasXFERWithRecordOnly", hasXFERWithRecordOnly},
        {"requiresPSB", requiresPSB},
        {"requiresSQLPREPARE", requiresSQLPREPARE},
        {"requiresTraceBack", requiresTraceBack},
        {"scansIOPCB", scansIOPCB},
        {"usePFEquate", usePFEquate},
        {"usesQYZAPP", usesQYZAPP},
        {"usesQYZDEST", usesQYZDEST},
        {"usesQYZDESTP", usesQYZDESTP},
        {"usesQYZDLPCB", usesQYZDLPCB},
        {"usesQYZDLPSB", usesQYZDLPSB},
        {"usesQYZSEGM", usesQYZSEGM},
        {"usesMSGQ", usesMSGQ},
        {"callsAnyModulusFunction", callsAnyModulusFunction()},
        {"callsAnyDateTimeService", callsAnyDateTimeService()},
        {"hasAnyMapIO", hasAnyMapIO()},
        {"hasXFERWithMap", hasXFERWithMap()},
        {"hasXFERWithRecord", hasXFERWithRecord()},
        {"isAnyCalled", isAnyCalled()},
        {"isAnyMain", isAnyMain()},
        {"hasFirstMap", hasFirstMap()},
        {"readsMaps", readsMaps()},
        {"usesConverseSeg", usesConverseSeg()},
        {"usesSQL", usesSQL()},
    };
    for (const auto& flag : flags) dumpFlag(flag.label, flag.value);
    // The parameter widens the unsigned char to a 32-bit number, as it does for the two values
    // that follow.
    dumpNumber("appType", appType_);
    dumpNumber("execMode", execMode);
    dumpNumber("helpKey", helpKey);
    // Holds references to the members rather than copies, so the table must not outlive this call.
    const struct {
        const char* label;
        const AString& value;
    } names[] = {
        {"firstMapName", firstMapName}, {"helpGroupName", helpGroupName}, {"mapGroupName", mapGroupName},
        {"msgTablePrefix", msgTablePrefix}, {"psbName", psbName},         {"workStorName", workStorName},
        {"myMod.date", myMod.date},     {"myMod.time", myMod.time},
    };
    for (const auto& entry : names) dumpLine(entry.label, entry.value);
    dumpNumber("execSqlCount", execSqlCount);
    dumpNumber("maxAuditRecdSize", maxAuditRecdSize);
    dumpNumber("maxCommArea", maxCommArea);
    dumpNumber("maxSQLTempVars", maxSQLTempVars);
    dumpNumber("maxSSALength", maxSSALength);
    dumpNumber("tracebackEntryCount", tracebackEntryCount);
}
