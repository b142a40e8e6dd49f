// What the generated programs hand over to the target's run-time that the target must be able
// to take: the parameter form of a call link, and the PCBs through which a message program
// reports the errors that end it.
//
// A CALL of parameter form 1, 2 or 3 passes the transaction monitor's interface block KQFEIBLK
// and its COMMAREA: only the monitors declare the block. A QDBVS message program sends the messages of an error that ends
// its run unit through the express alternate PCB, its PSB's second PCB as a terminal PCB, since
// what it inserted through the I/O PCB is undone by the ROLL that follows.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/astring.h"

#include "services/enums.h"
#include "services/target_set.h"
#include "workbench/enumeration_names.h"
#include "workbench/member_checks.h"
#include "workbench/name_kinds.h"
#include "workbench/statement_lists.h"

namespace {
constexpr std::uint32_t kLastMonitorForm = 3;

std::uint32_t targetOf(const DefinitionValue& control) {
    const std::optional<DefinitionValue> target = control.member("targSys");
    return target ? target->enumeration(targetSystemNames()) : 0;
}

// The names that the CALL statements of the run call, each with the place of its first CALL.
std::vector<std::pair<std::string, std::string>> calledNames(const DefinedMembers& members) {
    std::vector<std::pair<std::string, std::string>> called;
    for (const OwnedStatements& list : statementListsOf(members))
        forEachStatement(list.statements, [&](std::string_view kind, const DefinitionValue& parts) {
            // The name is a token, given as a text or field by field.
            if (kind == "call") called.emplace_back(tokenText(*parts.member("name")).first, statementPlace(parts, list.owner));
        });
    return called;
}

// The first link whose pattern the called name matches is the call's. A program is called by
// the link's linkage, which a link that gives none leaves without a way to call it. A CALL
// through a link of linkage 2 (dynamic) or 5 (static) names the link's parameter list in its USING.
void checkCallLinkForms(const DefinitionValue& control, const std::vector<std::pair<std::string, std::string>>& calls) {
    constexpr std::uint32_t kDynamicCall = 2, kStaticCall = 5;
    const std::uint32_t target = targetOf(control);
    const std::optional<DefinitionValue> links = control.member("callLinks");
    if (!links || target == 0) return;
    const bool monitor = Targets::txmr.has(static_cast<Enum_System>(target));
    for (const auto& [name, place] : calls) {
        if (isServiceCall(name)) continue;
        for (const DefinitionValue& link : links->elements()) {
            if (!AString(name).isLike(AString(textOf(link.member("callName"))), '?', '*')) continue;
            const std::optional<DefinitionValue> linkage = link.member("linkage");
            const std::optional<DefinitionValue> form = link.member("parmForm");
            const std::uint32_t called = linkage ? linkage->number() : 0;
            if (called == 0)
                (linkage ? *linkage : link)
                    .refuse("the call link " + quoted(textOf(link.member("callName"))) + " gives no linkage, and " +
                            place + " calls " + name + " through it: give linkage 1 (the transaction monitor's "
                            "LINK), 2 (a dynamic call), 4 (a remote call) or 5 (a static call)");
            if (!monitor && form && form->number() != 0 && form->number() <= kLastMonitorForm &&
                (called == kDynamicCall || called == kStaticCall))
                form->refuse("the call link " + quoted(textOf(link.member("callName"))) + " has parmForm " +
                             std::to_string(form->number()) + ", which passes the transaction monitor's KQFEIBLK and "
                             "KQFCOMMAREA; target " + targetNameOf(control) +
                             " has no transaction monitor, and " + place + " calls " + name +
                             " through it: give parmForm 4 (OS linkage), or leave it out");
            break;
        }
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
    const std::vector<std::pair<std::string, std::string>> calls = calledNames(members);
    for (const DefinitionValue& control : members.controls) {
        checkCallLinkForms(control, calls);
        qdbvs = qdbvs || targetOf(control) == SysQDBVS;
    }
    if (qdbvs) checkExpressPcbs(members);
    for (const DefinitionValue& control : members.controls)
        if (Targets::qdb.has(static_cast<Enum_System>(targetOf(control))))
            checkScheduledPsbs(members, targetNameOf(control));
}
