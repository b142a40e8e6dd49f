/*
 * Turns the caller's chain of requests into task objects, then runs them one after another.
 * addTask chooses the class from the request's type, and TaskSet::execute later calls the objects
 * through the common Task interface. A generation task looks up its model object by member name,
 * publishes symbolic parameters, writes its parts and hands the member to the template manager, so
 * a Control task has to run first. The tasks share the template manager, the task set's control
 * record and the set of members already handed over. The scanner's operator strings are filled
 * earlier, when a Control task is constructed.
 */
#include "driver/tasks.h"
#include "driver/tasks_unit.h"

#include <ostream>
#include <set>
#include <string>
#include <utility>

#include "driver/symparm.h"
#include "model/application.h"
#include "model/map_group.h"
#include "model/table.h"
#include "platform/system.h"
#include "services/caller_lists.h"
#include "services/condition.h"
#include "services/control_record.h"
#include "services/environment.h"
#include "services/files.h"
#include "services/module.h"
#include "services/program_in_writing.h"
#include "services/run_statics.h"
#include "services/target_profile.h"
#include "services/task_set.h"
#include "templates/template_mgr.h"

Module tasksUnit("ZQNCLTSK", "HA");

namespace {
Module& module = tasksUnit;

const CallerMemory& image() { return callerImage(module); }

constexpr int kProgramGeneratedMessage = 5;

// The run's template manager; a generation task without one (no Control task ran before it)
// cannot hand its member over.
TemplateMgr& templateManager() {
    if (TemplateMgr::tm == nullptr) internalError(module, __LINE__, "No template manager: no Control task ran before");
    return *TemplateMgr::tm;
}

// The members handed to the template manager since the last Control task, by task type and name.
// A member that a later request generates again is written anew, but under the same options its
// parts are listed in the parts control file, and sent and prepared, once. A Control task takes
// new options and files, which the member's next generation and its build parts follow.
std::set<std::pair<std::uint8_t, std::string>> membersHandedOver;
RunReset<std::set<std::pair<std::uint8_t, std::string>>> membersHandedOverForRun(membersHandedOver);

bool handedOverBefore(std::uint8_t taskType, const AString& member) {
    // The call both asks and records: emplace reports whether the pair was new, so for one member
    // and type the first call returns false and the next returns true until a Control task clears
    // the set. Call it once per hand-over. Because the type is part of the key, a table and a map
    // group of the same name do not block each other.
    return !membersHandedOver.emplace(taskType, member.str()).second;
}

// Indexed directly by the request's type number, so the order of the texts must follow the
// TaskRequestView constants; slot 0 has no text.
const char* kAcceptedLines[] = {nullptr, "Accepted Control task", "Accepted Define task", "Accepted GenAppl task",
                                "Accepted GenMapGroup task", "Accepted GenTable task"};
}  // namespace

AString Task_Control::stringWithNotSignInIt1, Task_Control::stringWithNotSignInIt2,
    Task_Control::stringWithNotSignInIt3, Task_Control::notEquals, Task_Control::caretEquals,
    Task_Control::notLessThan, Task_Control::caretLessThan, Task_Control::notGreaterThan,
    Task_Control::caretGreaterThan;

namespace {
// Empty until a Control task takes the run's not sign and caret.
RunReset<AString> notSignText1ForRun(Task_Control::stringWithNotSignInIt1);
RunReset<AString> notSignText2ForRun(Task_Control::stringWithNotSignInIt2);
RunReset<AString> notSignText3ForRun(Task_Control::stringWithNotSignInIt3);
RunReset<AString> notEqualsForRun(Task_Control::notEquals);
RunReset<AString> caretEqualsForRun(Task_Control::caretEquals);
RunReset<AString> notLessThanForRun(Task_Control::notLessThan);
RunReset<AString> caretLessThanForRun(Task_Control::caretLessThan);
RunReset<AString> notGreaterThanForRun(Task_Control::notGreaterThan);
RunReset<AString> caretGreaterThanForRun(Task_Control::caretGreaterThan);
}  // namespace

// The strings are static, so the Control task constructed last sets them for every reader, whether
// or not it has executed yet.
Task_Control::Task_Control(std::uint32_t controlRecord) : controlRecord_(controlRecord) {
    ControlRecordView record(image(), controlRecord);
    CharacterSetView charSet(image(), record.characterSet());
    if (charSet.isNull()) internalError(module, __LINE__, "The Control record has no character-set record");
    const char caret = static_cast<char>(charSet.caret());
    const char notSign = static_cast<char>(charSet.notSign());
    // The leading AString makes each + a concatenation; a bare literal plus a char would be
    // pointer arithmetic. With a not sign of '!' and a caret of '^', the second set becomes
    // "=!^<>", notEquals "!=" and caretEquals "^=".
    stringWithNotSignInIt1 = AString("\n\r\t;+*/|=") + notSign + caret + "<>, ";
    stringWithNotSignInIt2 = AString("=") + notSign + caret + "<>";
    stringWithNotSignInIt3 = AString("\n\r\t;()+-*/=") + notSign + caret + "<> ";
    notEquals = AString(notSign) + "=";
    caretEquals = AString(caret) + "=";
    notLessThan = AString(notSign) + "<";
    caretLessThan = AString(caret) + "<";
    notGreaterThan = AString(notSign) + ">";
    caretGreaterThan = AString(caret) + ">";
}

void Task_Control::execute() {
    ZQN_TRACE(module, 1) << "Task_Control::execute()" << std::endl;
    taskSet.control(controlRecord_);
    membersHandedOver.clear();
}

void Task_GenAppl::execute() {
    ZQN_TRACE(module, 1) << "Task_GenAppl::execute(" << memberName << ")" << std::endl;
    pAppl = Gex_Appl::find(memberName);
    if (pAppl == nullptr) assertionFailed(module, 1, 1061, "pAppl!=NULL");
    // Checked before a symbolic parameter is set or a part is written. It also brings out a
    // missing template manager at once, whereas the map group and table tasks ask for the manager
    // only at the hand-over.
    templateManager().refuseOnlineApplicationInRunJob(*pAppl);
    SymParm::set("QYZMBR", memberName);
    {
        // The application is in writing from the start of its analysis to the end of its last part.
        WritingProgram writing(*pAppl);
        platform::noteProgress("analysing application " + memberName.str());
        doAnalysis();
        platform::noteProgress("generating application " + memberName.str());
        genProgram();
        if (runTarget().midrange && taskSet.ctlView().genDdsPart() != 0) genDataDescription();
    }
    ControlRecordView record = taskSet.ctlView();
    // Reported once every part written for the program is complete (on the midrange target its
    // data-description parts too), so that no success precedes a failure of one of them.
    report(module, __LINE__, kProgramGeneratedMessage, kSevInfo, {pAppl->name()});
    // SQL rows without other SQL use count only under the CobolVND option. The same test guards
    // setting and removing QYZSQL, and when it fails this task leaves the parameter alone rather
    // than setting it to "N" as the other generation tasks do.
    auto usesSql = [&] { return pAppl->usesSQL() || (pAppl->hasSQLRows() && record.cobolVendorOption() == CobolVND); };
    if (usesSql()) SymParm::set("QYZSQL", "Y");
    // Both parameters must be in place while the manager takes the application, and they are
    // removed afterwards so that the next task does not inherit them.
    if (!handedOverBefore(TaskRequestView::kGenAppl, memberName)) templateManager().add(pAppl);
    if (usesSql()) SymParm::remove("QYZSQL");
    SymParm::remove("QYZMBR");
}

void Task_GenMapGroup::execute() {
    ZQN_TRACE(module, 1) << "Task_GenMapGroup::execute(" << memberName << ")" << std::endl;
    pMapGroup = Gex_MapGroup::find(memberName);
    if (pMapGroup == nullptr) assertionFailed(module, 1, 1115, "pMapGroup!=NULL");
    SymParm::set("QYZMBR", memberName);
    platform::noteProgress("generating map group " + memberName.str());
    genProgram();
    // Set after genProgram has returned, so this value accompanies the hand-over and not the
    // writing of the group's parts.
    SymParm::set("QYZSQL", "N");
    if (!handedOverBefore(TaskRequestView::kGenMapGroup, memberName)) templateManager().add(pMapGroup);
    SymParm::remove("QYZSQL");
    SymParm::remove("QYZMBR");
}

void Task_GenTable::execute() {
    ZQN_TRACE(module, 1) << "Task_GenTable::execute(" << memberName << ")" << std::endl;
    pTable = Gex_Table::find(memberName);
    if (pTable == nullptr) assertionFailed(module, 1, 1158, "pTable!=NULL");
    SymParm::set("QYZMBR", memberName);
    platform::noteProgress("generating table " + memberName.str());
    // Choosing no part does not end the task: a table that is not a message table on SysRXMDS gets
    // no file or program here, yet still goes on to the hand-over below.
    switch (partFor(taskSet.targetSystem(), pTable->tableType)) {
        case TablePart::MessageTable: genFile(); break;
        case TablePart::TableProgram: genProgram(); break;
        case TablePart::None: break;
    }
    SymParm::set("QYZSQL", "N");
    if (!handedOverBefore(TaskRequestView::kGenTable, memberName)) templateManager().add(pTable);
    SymParm::remove("QYZSQL");
    SymParm::remove("QYZMBR");
}

// The result depends on the two arguments alone. A target without a case of its own falls to the
// default, so a newly added target gets table programs unless a case is written for it.
Task_GenTable::TablePart Task_GenTable::partFor(Enum_System target, Enum_TableType type) {
    switch (target) {
        case SysRXMDS: return type == TableMESSAGE ? TablePart::MessageTable : TablePart::None;
        case SysDKWTXMR: return TablePart::None;
        default: return TablePart::TableProgram;
    }
}

void TaskSet::acceptTasks(std::uint32_t firstRequest) {
    walkCallerList<TaskRequestView>(module, firstRequest, "task requests", [this](std::uint32_t request) { addTask(request); });
}

void TaskSet::addTask(std::uint32_t request) {
    TaskRequestView node(image(), request);
    const std::uint8_t type = node.type();
    Task* task = nullptr;
    switch (type) {
        // What data() refers to depends on the type: the control record for a Control request, the
        // first member for a Define request. The generation requests carry a member name instead.
        case TaskRequestView::kControl: task = new Task_Control(node.data()); break;
        case TaskRequestView::kDefine: task = new Task_Define(node.data()); break;
        case TaskRequestView::kGenAppl: task = new Task_GenAppl(node.memberName()); break;
        case TaskRequestView::kGenMapGroup: task = new Task_GenMapGroup(node.memberName()); break;
        case TaskRequestView::kGenTable: task = new Task_GenTable(node.memberName()); break;
        // The code after the switch relies on this call not returning: task would still be null,
        // and the type could lie outside the table of accepted lines.
        default: internalError(module, __LINE__, "Undefined task type received");
    }
    tasks.addAsLast(new ObjectNode<Task>(task));
    ZQN_TRACE(module, 5) << kAcceptedLines[type] << std::endl;
    // Appended in step with the task above, so a type stands at the same position in its list as
    // its task does in the other.
    acceptedTaskTypes.addAsLast(new TaskTypeNode(type));
}

void TaskSet::execute() {
    // List order matters: a Control task must stand ahead of the generation tasks that depend on
    // its options and template manager.
    for (Task* task : objects<Task>(tasks)) task->execute();
}
