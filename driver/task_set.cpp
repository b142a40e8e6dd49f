#include "services/task_set.h"

#include <ostream>

#include "driver/control_lists.h"
#include "driver/symparm.h"
#include "driver/tasks.h"
#include "driver/tasks_unit.h"
#include "model/files.h"
#include "platform/system.h"
#include "services/caller_lists.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/enum_texts.h"
#include "services/environment.h"
#include "services/files.h"
#include "services/message_text.h"
#include "services/module.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "services/run_statics.h"
#include "templates/template_mgr.h"

TaskSet taskSet;

namespace {
Module& module = tasksUnit;
RunReset<TaskSet> taskSetForRun(taskSet);

const CallerMemory& image() { return callerImage(module); }

AString digits(unsigned value, unsigned width) { return AString(value).rightJustify(width, '0'); }

// A clock stamp taken from a date or time the Control record gives: its digits in the order
// they stand, the first eight, filled with zeros to eight (2024-02-29 gives 20240229, 08:15:00
// gives 08150000). A run that gives the date and time thus writes the same bytes every time.
AString stampOf(const AString& given) {
    AString stamp;
    for (unsigned i = 1; i <= given.length() && stamp.length() < 8; ++i)
        if (given[i] >= '0' && given[i] <= '9') stamp += given[i];
    while (stamp.length() < 8) stamp += '0';
    return stamp;
}

// One line of the dump: "--> ", the label in 22 characters, the value in parentheses.
void dumpLine(const char* label, const AString& value) {
    ZQN_TRACE(module, 0) << "--> " << AString(label).leftJustify(22, ' ') << "(" << value << ")" << std::endl;
}
void dumpLine(const char* label, std::uint32_t value) { dumpLine(label, AString(value)); }
void dumpFlag(const char* label, bool value) { dumpLine(label, AString(value ? "1" : "0")); }
}  // namespace

TaskSet::TaskSet() = default;

TaskSet::~TaskSet() {
    deleteObjects<Task>(tasks);
    deleteNodes(acceptedTaskTypes);
}

ControlRecordView TaskSet::ctlView() const {
    if (ctl == 0) internalError(module, __LINE__, "No Control task has run in this run");
    return ControlRecordView(image(), ctl);
}

Enum_System TaskSet::targetSystem() const { return static_cast<Enum_System>(ctlView().targSys() & 0xFF); }
bool TaskSet::isAnyTXMR() const { return runTarget().monitor; }
bool TaskSet::isAnyQDB() const { return runTarget().qdb; }
bool TaskSet::isHostTXMR() const { return runTarget().hostMonitor; }

void TaskSet::control(std::uint32_t controlRecord) {
    ctl = controlRecord;
    lastAppl = nullptr;
    ControlRecordView record = ctlView();
    env.setCharacterSet(record.characterSet());

    unusedText164 = record.unusedText164();
    sqlDbName = record.sqlDbName();
    templateDirectory = record.templateDirectory();
    isNLSEnabled = record.isNLSEnabled() != 0;
    applTransID = record.applTransID();

    // A language code names the same modules in either case; the modules' names are in capitals.
    AString language = record.language();
    language.upperCase();
    msgFileName = openMessageModule(language);
    commentFileName = AString("ZQN") + "CM" + language + "31";
    commentLvl = static_cast<unsigned char>(record.commentLvl() & 0xFF);

    AString wordsPath;
    findFile(record.reservedWordsFileName(), AString(), wordsPath);
    reservedWordsFileName = wordsPath;

    convTableName = record.convTableName();
    isAnyDBCS = false;
    currencySign = record.currencySign();
    currencyClass = AString();
    if (currencySign == "DM") currencySign = "M";
    genDate = record.genDate();

    platform::DateTime now = platform::currentDateTime();
    genClockDate = genDate.empty() ? digits(now.year, 4) + digits(now.month, 2) + digits(now.day, 2) : stampOf(genDate);
    genOut = record.genOut();
    genTime = record.genTime();
    genClockTime = genTime.empty()
                       ? digits(now.hours, 2) + digits(now.minutes, 2) + digits(now.seconds, 2) + digits(now.hundredths, 2)
                       : stampOf(genTime);

    genVersion = record.genVersion();
    qdbErrDest = record.qdbErrDest();
    jobCardFileName = record.jobCardFileName();
    jobName = record.jobName();
    mbrName = record.mbrName();
    returnTransID = record.returnTransID();
    userBindFileName = record.userBindFileName();
    userID = record.userID();
    userLinkEditFileName = record.userLinkEditFileName();
    applTransID2 = record.applTransID2();

    qyzTrace = 0;
    if (record.traceSqlErr()) qyzTrace |= 1;
    if (record.traceSqlIo()) qyzTrace |= 2;
    if (record.traceStmt()) qyzTrace |= 4;
    if (record.qdbLogIDAddress() != 0) qdbLogID = record.qdbLogID();

    CallLink::buildAll(record.callLinks());
    CrtxLink::buildAll(record.crtxLinks());
    DxfrLink::buildAll(record.dxfrLinks());
    FileLink::buildAll(record.fileLinks());
    FmwDevice::buildAll(record.devices());
    Gex_File::buildAll(record.files());
    SymParm::buildAll(record.symbolicParameters());
    SymParm::defineFromControl(genDate, genTime, userID);
    Function_Node::buildAll(record.functions());

    gen.initialize();
    TemplateMgr::createTemplateMgr(record.partsTable());
    if (Module::tracing(4)) dump();
}

ABoolean TaskSet::hasCobolRxmOPM() {
    if (!cobolRxmOPMKnown) {
        SymParm* parm = SymParm::find("COBOLRXM");
        cobolRxmOPM = parm != nullptr && parm->value() == "OPM";
        cobolRxmOPMKnown = true;
    }
    return cobolRxmOPM;
}

void TaskSet::changeNLSEnabled(AString& name) const {
    if (!isNLSEnabled) return;
    if (name.isLike("WKMY*", 5) || name.isLike("UXRY*", 5)) name[4] = enumToChar(targetSystem());
}

ABoolean TaskSet::hasTaskType(unsigned char type) const {
    for (const seqnode* node : nodes(acceptedTaskTypes))
        if (static_cast<const TaskTypeNode*>(node)->type == type) return true;
    return false;
}

void TaskSet::dump() const {
    ControlRecordView r = ctlView();
    ZQN_TRACE(module, 0) << "********TaskSet::dump()********" << std::endl;
    dumpLine("txmrEntries", r.txmrEntries());
    dumpLine("printDest", r.printDest());
    const struct { const char* label; std::uint32_t value; } flags[] = {
        {"initAddWs", r.initAddWs()},       {"useLineTrace", r.useLineTrace()}, {"useDebugTrace", r.useDebugTrace()},
        {"validateMix", r.validateMix()},   {"genExecJcl", r.genExecJcl()},     {"genMspLsqf", r.genMspLsqf()},
        {"genMspFmw", r.genMspFmw()},       {"genMspSeq", r.genMspSeq()},       {"genPrepJcl", r.genPrepJcl()},
        {"initRecd", r.initRecd()},         {"leftJustify", r.leftJustify()},   {"useAnsiSql", r.useAnsiSql()},
        {"useTxmrDbcs", r.useTxmrDbcs()},   {"useFastPath", r.useFastPath()},   {"useFFFF", r.useFFFF()},
        {"useFold", r.useFold()},           {"useQdbRecovery", r.useQdbRecovery()},
    };
    for (const auto& f : flags) dumpFlag(f.label, f.value != 0);
    dumpLine("FmwEattr", r.FmwEattr());
    const struct { const char* label; std::uint32_t value; } moreFlags[] = {
        {"useFmwIgnore", r.useFmwIgnore()}, {"useFmwTest", r.useFmwTest()},       {"useNullFill", r.useNullFill()},
        {"useNumOverflow", r.useNumOverflow()}, {"useSetFull", r.useSetFull()},   {"useSpaVtp", r.useSpaVtp()},
        {"useSyncOnDXFR", r.useSyncOnDXFR()}, {"useSyncOnXFER", r.useSyncOnXFER()}, {"useSysCodes", r.useSysCodes()},
    };
    for (const auto& f : moreFlags) dumpFlag(f.label, f.value != 0);
    dumpLine("charSqlColumn", AString(r.charSqlColumn()));
    dumpLine("charSqlHostVar", AString(r.charSqlHostVar()));
    dumpLine("decimalPoint", AString(r.decimalPoint()));
    dumpLine("thousandMark", AString(r.thousandMark()));
    const struct { const char* label; std::uint32_t value; } numbers[] = {
        {"dataMode", r.dataMode()}, {"math", r.math()},         {"targetNLS", r.targetNLS()},
        {"targSys", r.targSys()},   {"workDB", r.workDB()},     {"spaPosition", r.spaPosition()},
        {"spaSize", r.spaSize()},   {"twaOffset", r.twaOffset()},
    };
    for (const auto& n : numbers) dumpLine(n.label, n.value);
    dumpFlag("isNLSEnabled", isNLSEnabled);
    const struct { const char* label; const AString& value; } strings[] = {
        {"applTransID", applTransID},   {"commentFileName", commentFileName}, {"convTableName", convTableName},
        {"currencySign", currencySign}, {"uxrADR", uxrADR},                   {"uxrC31", uxrC31},
        {"uxrINT", uxrINT},             {"uxrSGN", uxrSGN},                   {"uxrSVC", uxrSVC},
        {"uxrTRM", uxrTRM},             {"uxrTWA", uxrTWA},                   {"genDate", genDate},
        {"genTime", genTime},           {"genOut", genOut},                   {"qdbLogID", qdbLogID},
        {"qdbErrDest", qdbErrDest},     {"jobCardFileName", jobCardFileName}, {"jobName", jobName},
        {"mbrName", mbrName},           {"reservedWordsFileName", reservedWordsFileName},
        {"returnTransID", returnTransID}, {"strRepl", strRepl},               {"strComp", strComp},
        {"sqlDbName", sqlDbName},       {"userBindFileName", userBindFileName}, {"userID", userID},
        {"userLinkEditFileName", userLinkEditFileName},
    };
    for (const auto& s : strings) dumpLine(s.label, s.value);
    dumpLine("commentLvl", commentLvl);
    dumpLine("qyzTrace", qyzTrace);
    dumpFlag("isAnyTXMR", isAnyTXMR());
    dumpFlag("isAnyQDB", isAnyQDB());
    dumpFlag("isHostTXMR", isHostTXMR());
    dumpFlag("useQdbLog", r.qdbLogIDAddress() != 0);
    dumpFlag("usesSPA", r.spaSize() != 0);
    dumpFlag("inputEditAll", r.inputEdit() == 1);
}
