// What the generated programs hand over to the target's run-time that the target must be able
// to take: the parameter form of a call link, and the PCBs through which a message program
// reports the errors that end it.
//
// A CALL of parameter form 1, 2 or 3 passes the transaction monitor's interface block KQFEIBLK
// and its COMMAREA: only the monitors declare the block. A CALL through the monitor's LINK
// (linkage 1) or a remote call (linkage 4) is a LINK command, which only the monitors take; a
// remote call copies its arguments into the communication area, its remote-return area behind
// them, and only the copied form (2) gives the area that size. A called program that receives
// its parameters in the communication area (forms 2 and 3) reads the monitor's COMMAREA and
// EIBCALEN, which only the monitors and the midrange run-time hand over. A QDBVS message program sends the messages of an error that ends
// its run unit through the express alternate PCB, its PSB's second PCB as a terminal PCB, since
// what it inserted through the I/O PCB is undone by the ROLL that follows.
//
// Refused: a call link whose parameter form passes KQFEIBLK on a target without the monitor, a LINK
// (linkage 1) or remote call (linkage 4) off the monitors, a remote call without the copied form, a
// called application's link that receives the COMMAREA where the target gives none, a CALL whose
// link gives no linkage; a QDBVS message program without its express alternate PCB; and a main
// program on the QDB targets whose PSB (psbName) no psb member defines.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/astring.h"

#include "services/enums.h"
#include "services/target_set.h"
#include "workbench/reader/enumeration_names.h"
#include "workbench/checks/member_checks.h"
#include "workbench/checks/name_kinds.h"
#include "workbench/checks/statement_lists.h"

namespace {
constexpr std::uint32_t kLastMonitorForm = 3;

std::uint32_t targetOf(const DefinitionValue& control) {
    const std::optional<DefinitionValue> target = control.member("targSys");
    return target ? target->enumeration(targetSystemNames()) : 0;
}

// A CALL statement of the run: the name it calls, its place, whether it passes arguments.
struct CallOfRun {
    std::string name;
    std::string place;
    bool passesArguments = false;
};

std::vector<CallOfRun> callsOf(const DefinedMembers& members) {
    std::vector<CallOfRun> calls;
    for (const OwnedStatements& list : statementListsOf(members))
        forEachStatement(list.statements, [&](std::string_view kind, const DefinitionValue& parts) {
            if (kind != "call") return;
            // The name is a token, given as a text or field by field; the arguments an operand,
            // a list of them or none.
            const std::optional<DefinitionValue> arguments = parts.member("arguments");
            const bool passes = arguments && !arguments->json().is_null() &&
                                !(arguments->json().is_array() && arguments->json().empty());
            calls.push_back({tokenText(*parts.member("name")).first, statementPlace(parts, list.owner), passes});
        });
    return calls;
}

// The first call link whose callName pattern matches the name; none when no link matches.
std::optional<DefinitionValue> linkOf(const std::optional<DefinitionValue>& links, const std::string& name) {
    if (!links) return std::nullopt;
    for (const DefinitionValue& link : links->elements())
        if (AString(name).isLike(AString(textOf(link.member("callName"))), '?', '*')) return link;
    return std::nullopt;
}

// The first link whose pattern the called name matches is the call's. A program is called by
// the link's linkage, which a link that gives none leaves without a way to call it. A CALL
// through a link of linkage 2 (dynamic) or 5 (static) names the link's parameter list in its USING.
void checkCallLinkForms(const DefinitionValue& control, const std::vector<CallOfRun>& calls) {
    constexpr std::uint32_t kMonitorLink = 1, kDynamicCall = 2, kRemoteCall = 4, kStaticCall = 5;
    constexpr std::uint32_t kCopiedForm = 2, kAddressForm = 3;
    const std::uint32_t target = targetOf(control);
    const std::optional<DefinitionValue> links = control.member("callLinks");
    if (!links || target == 0) return;
    const bool monitor = Targets::txmr.has(static_cast<Enum_System>(target));
    for (const auto& [name, place, passesArguments] : calls) {
        // A service's name that the target takes as a program's is called through its link.
        if (isServiceCall(name) && !analysedAsProgramOn(name, targetNameOf(control))) continue;
        if (const std::optional<DefinitionValue> found = linkOf(links, name)) {
            const DefinitionValue& link = *found;
            const std::optional<DefinitionValue> linkage = link.member("linkage");
            const std::optional<DefinitionValue> form = link.member("parmForm");
            const std::uint32_t called = linkage ? linkage->number() : 0;
            if (called == 0)
                (linkage ? *linkage : link)
                    .refuse("the call link " + quoted(textOf(link.member("callName"))) + " gives no linkage, and " +
                            place + " calls " + name + " through it: give linkage 1 (the transaction monitor's "
                            "LINK), 2 (a dynamic call), 4 (a remote call) or 5 (a static call)");
            const std::string linkName = quoted(textOf(link.member("callName")));
            if (!monitor && (called == kMonitorLink || called == kRemoteCall))
                linkage->refuse("the call link " + linkName + " has linkage " + std::to_string(called) +
                                (called == kRemoteCall ? " (a remote call)" : " (the transaction monitor's LINK)") +
                                ", which calls through the transaction monitor's LINK command; target " +
                                targetNameOf(control) + " has no transaction monitor, and " + place + " calls " +
                                name + " through it: give linkage 2 (a dynamic call) or 5 (a static call)");
            const std::uint32_t passed = form ? form->number() : 0;
            if (monitor && called == kRemoteCall && passed != kCopiedForm && (passed != kAddressForm || passesArguments))
                (form ? *form : link)
                    .refuse("the call link " + linkName + " is a remote call (linkage 4) " +
                            (passed == 0 ? std::string("without parmForm") : "with parmForm " + std::to_string(passed)) +
                            ", and " + place + " calls " + name +
                            " through it: a remote call copies its arguments into the communication area with its "
                            "remote-return area behind them, and only parmForm 2 gives the area that size (form 3 "
                            "passes the arguments' addresses, which the remote system cannot follow; forms 1 and 4 "
                            "pass no arguments and give no area): give parmForm 2");
            if (!monitor && form && form->number() != 0 && form->number() <= kLastMonitorForm &&
                (called == kDynamicCall || called == kStaticCall))
                form->refuse("the call link " + linkName + " has parmForm " +
                             std::to_string(form->number()) + ", which passes the transaction monitor's KQFEIBLK and "
                             "KQFCOMMAREA; target " + targetNameOf(control) +
                             " has no transaction monitor, and " + place + " calls " + name +
                             " through it: give parmForm 4 (OS linkage), or leave it out");
        }
    }
}

// A called application receives its parameters as its own call link (the first whose pattern
// matches its name) passes them.
void checkCalledForms(const DefinedMembers& members, const DefinitionValue& control) {
    constexpr std::uint32_t kCalled = 2, kCalledBatch = 3, kCopiedForm = 2, kAddressForm = 3;
    const std::uint32_t target = targetOf(control);
    // The midrange run-time hands a called program its communication area of its own.
    if (target == 0 || Targets::txmr.has(static_cast<Enum_System>(target)) || target == SysRXMDS) return;
    const std::optional<DefinitionValue> links = control.member("callLinks");
    for (const std::string& name : members.generatedApplications) {
        const DefinitionValue* application = members.application(name);
        if (application == nullptr) continue;
        const std::optional<DefinitionValue> type = application->member("appType");
        const std::uint32_t kind = type ? type->enumeration(appTypeNames()) : 0;
        if (kind != kCalled && kind != kCalledBatch) continue;
        const std::optional<DefinitionValue> link = linkOf(links, name);
        const std::optional<DefinitionValue> form = link ? link->member("parmForm") : std::nullopt;
        if (!form || (form->number() != kCopiedForm && form->number() != kAddressForm)) continue;
        form->refuse("the call link " + quoted(textOf(link->member("callName"))) + " is the link of the called "
                     "application " + name + " and has parmForm " + std::to_string(form->number()) +
                     ", which hands the parameters over in the transaction monitor's communication area (KQFCOMMAREA, "
                     "its length in EIBCALEN); target " + targetNameOf(control) +
                     " has no transaction monitor: give parmForm 4 (OS linkage), or leave it out");
    }
}

// A main program on the QDB targets schedules its PSB.
void checkScheduledPsbs(const DefinedMembers& members, const std::string& target) {
    constexpr std::uint32_t kMain = 0, kMainBatch = 1;
    for (const std::string& name : members.generatedApplications) {
        const DefinitionValue* application = members.application(name);
        if (application == nullptr) continue;
        const std::optional<DefinitionValue> type = application->member("appType");
        const std::uint32_t kind = type ? type->enumeration(appTypeNames()) : kMain;
        const std::optional<DefinitionValue> psbName = application->member("psbName");
        if ((kind != kMain && kind != kMainBatch) || members.psb(textOf(psbName)) != nullptr) continue;
        (psbName ? *psbName : *application)
            .refuse("application " + name + " is a main program on " + target + ", which schedules its PSB, and " +
                    (textOf(psbName).empty() ? std::string("names no PSB")
                                             : "names the PSB " + textOf(psbName) + ", which no psb member defines") +
                    ": give it the psbName of a psb member");
    }
}

void checkExpressPcbs(const DefinedMembers& members) {
    constexpr std::uint32_t kMain = 0, kTerminalPcb = 1, kExpressPcbNumber = 2;
    for (const std::string& name : members.generatedApplications) {
        const DefinitionValue* defined = members.application(name);
        if (defined == nullptr) continue;
        const DefinitionValue& application = *defined;
        const std::optional<DefinitionValue> type = application.member("appType");
        if ((type ? type->enumeration(appTypeNames()) : kMain) != kMain) continue;
        const std::optional<DefinitionValue> psbName = application.member("psbName");
        const DefinitionValue* psb = members.psb(textOf(psbName));
        if (psb != nullptr && pcbTypeAt(*psb, kExpressPcbNumber) == kTerminalPcb) continue;
        const std::string why =
            !psbName ? "names no PSB"
            : psb == nullptr ? "names the PSB " + textOf(psbName) + ", which no psb member defines"
                             : "has the PSB " + textOf(psbName) + ", whose second PCB is no TP PCB";
        const DefinitionValue& at = psb != nullptr ? *psb : psbName ? *psbName : application;
        at.refuse("application " + name + " is a message program on QDBVS and " + why +
                  ": it sends the messages of an error that ends it through the express alternate PCB, the "
                  "PSB's second PCB as a TP PCB; give its PSB a TP PCB as its second PCB");
    }
}
}  // namespace

void checkProgramInterfaces(const DefinedMembers& members) {
    bool qdbvs = false;
    const std::vector<CallOfRun> calls = callsOf(members);
    for (const DefinitionValue& control : members.controls) {
        checkCallLinkForms(control, calls);
        checkCalledForms(members, control);
        qdbvs = qdbvs || targetOf(control) == SysQDBVS;
    }
    if (qdbvs) checkExpressPcbs(members);
    for (const DefinitionValue& control : members.controls)
        if (Targets::qdb.has(static_cast<Enum_System>(targetOf(control))))
            checkScheduledPsbs(members, targetNameOf(control));
}
