// Refused: in a job statement's place, a name of the job language, an operand that a blank, comma
// or apostrophe ends, or a text between apostrophes that the value cannot be; nothing beyond ASCII,
// and no line past 72 columns. The job cards of the host families' preparation jobs are written
// whether or not a run generates, so they are checked per Control request (checkJobCards, from
// checkReservedWordFiles of control_file_checks.cpp); the rest at a generation point (checkJobTexts).
//
// Texts of the definition that the run's job statements hold: the user id (the symbolic parameter
// QYZUSRID, or userID when the parameters give none) in the job cards of the preparation jobs and
// in the names of their compile steps, and the system names and system numbers of the files in
// the run jobs of batch applications. Each family writes them in its own job language, whose
// statements end at a blank or a comma, open a quoted text at an apostrophe and read their names
// in ASCII; the host interpreter cuts every line after kJobLineWidth columns. The run jobs also
// name the program of the return transfer (returnTransID). A value that its
// statement cannot hold is refused at its field, in a run whose options write that statement.
#include "workbench/checks/job_text_checks.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/characters.h"
#include "services/enums.h"
#include "services/target_profile.h"
#include "services/target_set.h"
#include "workbench/reader/enumeration_names.h"
#include "workbench/checks/member_checks.h"
#include "workbench/checks/statement_lists.h"

namespace {
// What a place of a job statement takes.
enum class Place {
    Name,     // a name of the job language: letters, digits, #, @ or $, no digit first
    Operand,  // an operand as it stands: no blank, comma or apostrophe
    Quoted,   // inside the apostrophes of a quoted text: no apostrophe
};

// The first character of a text that a place cannot hold: where it stands and what it is.
struct Misfit {
    std::size_t at = 0;
    std::string what;    // empty when every character fits
    std::string effect;  // what it does there, when it does something
    std::string text() const {
        return what + " at byte " + std::to_string(at + 1) + (effect.empty() ? "" : ", " + effect);
    }
};

// A character beyond ASCII (a double-byte one, or a single byte above 127) stands in no place.
Misfit misfit(std::string_view text, Place place) {
    for (const platform::Character c : platform::Characters(text)) {
        const unsigned char byte = static_cast<unsigned char>(text[c.at]);
        if (c.isDouble() || byte > 0x7F) return {c.at, "a character beyond ASCII", ""};
        if (place == Place::Quoted) {
            if (byte == '\'') return {c.at, "the apostrophe", "which ends the quoted text"};
            continue;
        }
        if (byte == ' ') return {c.at, "the blank", "which ends the statement's operands"};
        if (byte == ',') return {c.at, "the comma", "which ends the operand"};
        if (byte == '\'') return {c.at, "the apostrophe", "which opens a quoted text that nothing closes"};
        if (place != Place::Name) continue;
        const bool letter = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
        const bool digit = byte >= '0' && byte <= '9';
        if (!letter && !digit && byte != '#' && byte != '@' && byte != '$')
            return {c.at, "the character " + std::string(1, static_cast<char>(byte)), "which no name holds"};
        if (digit && c.at == 0) return {c.at, "the digit", "which begins no name"};
    }
    return {};
}

const char* placeText(Place place) {
    switch (place) {
    case Place::Name: return "letters, digits, #, @ or $, no digit first";
    case Place::Operand: return "no blank, comma, apostrophe or character beyond ASCII";
    case Place::Quoted: return "no apostrophe or character beyond ASCII";
    }
    return "";
}

bool flagOf(const DefinitionValue& control, const char* key) {
    const std::optional<DefinitionValue> value = control.member(key);
    return value && value->flag() != 0;
}

bool libraryControl(const DefinitionValue& control) {
    const std::optional<DefinitionValue> table = control.member("partsTable");
    return table && table->json().is_boolean() && table->json().get<bool>();
}

Enum_System systemOf(const DefinitionValue& control) {
    const std::optional<DefinitionValue> target = control.member("targSys");
    return static_cast<Enum_System>(target ? target->enumeration(targetSystemNames()) : 0);
}

// The value the templates read as QYZUSRID: the caller's last parameter of that name, else the
// Control record's userID; none when neither gives one (the job cards then write USER).
std::optional<DefinitionValue> userIdOf(const DefinitionValue& control, std::string& field) {
    std::optional<DefinitionValue> found;
    if (const std::optional<DefinitionValue> parameters = control.member("symbolicParameters"))
        for (const DefinitionValue& parameter : parameters->elements()) {
            std::string name = textOf(parameter.member("name"));
            for (char& c : name)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            if (name == "QYZUSRID") found = parameter.member("value");
        }
    // A parameter given empty is defined all the same: the job cards then write it empty.
    if (found) {
        field = "the symbolic parameter QYZUSRID";
        if (found->text().empty()) found.reset();
        return found;
    }
    field = "userID";
    std::optional<DefinitionValue> user = control.member("userID");
    if (user && user->text().empty()) user.reset();
    return user;
}

// A job card: the targets that write it, the lines of the shipped template that hold the user
// id ({m} the run's mbrName, {u} the user id) and the place the user id stands in.
struct JobCard {
    TargetSet targets;
    const char* language;
    Place place;
    const char* lines[2];
};
const JobCard kJobCards[] = {
    {Targets::hxa | Targets::qdb | Targets::jrw, "the JCL job card of the preparation job", Place::Name,
     {"//{m} JOB ({u}),'PREPARE {m}',CLASS=A,", "//         MSGCLASS=X,NOTIFY={u}"}},
    {Targets::hxb, "the job entry statement of the preparation job", Place::Operand,
     {"* $$ JOB JNM={m},CLASS=A,USER={u}", nullptr}},
    {TargetSet{SysRXMDS}, "the job .CLJ, which submits the preparation program", Place::Name,
     {"SBMJOB JOB({m}) USER({u}) CMD(CALL PGM({m}))", nullptr}},
};

// A statement of a table with its places filled: "{x}" becomes the value given for x.
std::string filled(const char* line, std::initializer_list<std::pair<char, std::string>> values) {
    std::string text;
    for (const char* c = line; *c != '\0'; ++c) {
        const auto value = std::find_if(values.begin(), values.end(), [&](const auto& v) {
            return c[0] == '{' && c[1] == v.first && c[2] == '}';
        });
        if (value == values.end()) {
            text += *c;
        } else {
            text += value->second;
            c += 2;
        }
    }
    return text;
}

void checkJobCard(const DefinitionValue& control, Enum_System system) {
    if (!textOf(control.member("jobCardFileName")).empty()) return;
    for (const JobCard& card : kJobCards) {
        if (!card.targets.has(system)) continue;
        std::string field;
        const std::optional<DefinitionValue> user = userIdOf(control, field);
        if (!user) return;
        const std::string target = targetNameOf(control);
        // The card is quoted: its line may end in a comma, which the message's own would hide.
        if (const Misfit fault = misfit(user->text(), card.place); !fault.what.empty())
            user->refuse(field + " " + quotedText(user->text()) + " stands in " + card.language + " on " + target +
                         ", " + quotedText(filled(card.lines[0], {{'m', "<mbrName>"}, {'u', "<user id>"}})) +
                         ", where it takes " + placeText(card.place) + ": " + fault.text());
        const std::string member = textOf(control.member("mbrName"));
        for (const char* line : card.lines) {
            if (line == nullptr) continue;
            const std::size_t width = filled(line, {{'m', member}, {'u', user->text()}}).size();
            if (width <= kJobLineWidth) continue;
            const std::size_t room = user->text().size() - (width - kJobLineWidth);
            user->refuse(field + " " + quotedText(user->text()) + " stands in " + card.language + " on " + target +
                         " in a line of " + std::to_string(kJobLineWidth) + " columns, " +
                         quotedText(filled(line, {{'m', member}, {'u', "<user id>"}})) + ", which holds at most " +
                         std::to_string(room) + " bytes of it");
        }
        return;
    }
}

// The step name of an application's compile step: the user id's first four characters (padded
// with Z) and characters 4-5 and 7-8 of genTime, as the managers make it.
void checkStepName(const DefinitionValue& control, Place place, const char* statement) {
    std::string field;
    const std::optional<DefinitionValue> user = userIdOf(control, field);
    std::string name = user ? user->text().substr(0, 4) : std::string();
    name.resize(4, 'Z');
    const std::optional<DefinitionValue> time = control.member("genTime");
    std::string clock = textOf(time);
    clock.resize(8, ' ');
    name += clock.substr(3, 2) + clock.substr(6, 2);
    const std::size_t end = name.find_last_not_of(' ') + 1;  // blanks after the name end it
    const Misfit fault = misfit(std::string_view(name).substr(0, end), place);
    if (fault.what.empty()) return;
    const std::string target = targetNameOf(control);
    const std::string why = " makes the step name " + quotedText(name) +
                            " of every generated application's compile step in the preparation job on " + target +
                            ", " + statement + ", which takes " + placeText(place) + ": " + fault.text();
    if (fault.at < 4 && user) user->refuse(field + " " + quotedText(user->text()) + why);
    if (time) time->refuse("genTime " + quotedText(time->text()) + why);
    control.refuse("the run" + why);
}

// The run job's statement of a file's data set, per family: its text around the file's name and
// system name, the place the system name stands in, and the kinds that get a statement.
struct RunJobForm {
    TargetSet targets;
    const char* statement;  // {n} the file's name, {s} its system name
    Place place;
    bool lsqf;              // LSQF files get a statement too
    bool assign;            // serial files get an assignment of their system number first
};
constexpr std::uint32_t kKeyed = 3, kKeyedRts = 17, kSerial = 10, kSerialRts = 13, kLsqf = 11;
const RunJobForm kRunJobForms[] = {
    {TargetSet{SysHXABATCH, SysQDBBMP}, "//{n} DD DSN={s},DISP=...", Place::Operand, true, false},
    {TargetSet{SysJRW}, "ALLOCATE DDNAME({n}) DSNAME({s}) ...", Place::Operand, false, false},
    {Targets::zv, "ALLOC DD({n}) DSN({s}) ...", Place::Operand, false, false},
    {TargetSet{SysHXBBATCH}, "// DLBL {n},'{s}',...", Place::Quoted, false, true},
};

void checkRunJobFiles(const DefinedMembers& members, const DefinitionValue& control, const RunJobForm& form) {
    const std::string target = targetNameOf(control);
    for (const DefinitionValue& file : members.files) {
        const std::string name = textOf(file.member("name"));
        const std::optional<DefinitionValue> value = file.member("systemName");
        if (!value || value->text().empty() || name == "QYZPRINT") continue;
        const std::optional<DefinitionValue> type = file.member("fileType");
        const std::uint32_t kind = type ? type->enumeration(fileKindNames()) : 0;
        const bool serial = kind == kSerial || kind == kSerialRts;
        if (!(kind == kKeyed || kind == kKeyedRts || serial || (form.lsqf && kind == kLsqf))) continue;
        const std::string why = " of file " + name + " stands in the run job of " + target + " (genExecJcl), ";
        if (const Misfit fault = misfit(value->text(), form.place); !fault.what.empty())
            value->refuse("systemName " + quotedText(value->text()) + why +
                          filled(form.statement, {{'n', name}, {'s', "<systemName>"}}) + ", where it takes " +
                          placeText(form.place) + ": " + fault.text());
        if (!form.assign || !serial) continue;
        const std::optional<DefinitionValue> unit = file.member("sysNumber");
        if (!unit) continue;
        if (const Misfit fault = misfit(unit->text(), Place::Operand); !fault.what.empty())
            unit->refuse("sysNumber " + quotedText(unit->text()) + why + "// ASSGN <sysNumber>,DISK, where it takes " +
                         placeText(Place::Operand) + ": " + fault.text());
    }
}

// The run job's statement of a program that the application transfers control to, which the
// return transaction names: a DD name in JCL, an operand of the allocations (HXBBATCH writes a
// comment).
struct TransferForm {
    TargetSet targets;
    const char* statement;  // {x} the program
    Place place;
};
const TransferForm kTransferForms[] = {
    {TargetSet{SysHXABATCH, SysQDBBMP}, "//{x} DD DSN=&&LOAD({x}),DISP=SHR", Place::Name},
    {TargetSet{SysJRW}, "ALLOCATE DDNAME({x}) PROGRAM({x})", Place::Operand},
    {Targets::zv, "ALLOC DD({x}) DSN(LOAD({x})) SHR", Place::Operand},
};

// How a refusal names a program of a transfer: where the name comes from ("returnTransID
// \"RETA\""), the transfer and the name's place in the statement ("<returnTransID>").
struct TransferProgram {
    std::string what;
    const char* transfer;
    const char* placeholder;
};

// Refuses a program of a transfer that a run job statement of the target cannot name.
void checkTransferProgram(const DefinitionValue& control, Enum_System system, const DefinitionValue& value,
                          const std::string& name, const TransferProgram& named) {
    for (const TransferForm& form : kTransferForms) {
        if (!form.targets.has(system)) continue;
        if (const Misfit fault = misfit(name, form.place); !fault.what.empty())
            value.refuse(named.what + " names the program of " + named.transfer + " in the run job of " +
                         targetNameOf(control) + " (genExecJcl), " +
                         filled(form.statement, {{'x', named.placeholder}}) + ", where it takes " +
                         placeText(form.place) + ": " + fault.text());
    }
}

// A return transaction that begins with QYZAPP names the program QYZAPP holds at run time instead.
void checkReturnTransaction(const DefinitionValue& control, Enum_System system) {
    const std::optional<DefinitionValue> value = control.member("returnTransID");
    if (!value || value->text().empty() || value->text().compare(0, 6, "QYZAPP") == 0) return;
    checkTransferProgram(control, system, *value, value->text(),
                         {"returnTransID " + quotedText(value->text()), "the return transfer", "<returnTransID>"});
}

// The targets of the transfer statements of a main application are programs of its run job, as
// its return transaction is (a called application hands its transfers back to its caller). The
// statements of processes and statement groups are looked at where a main application is
// generated, which may run them.
void checkTransferStatements(const DefinedMembers& members, const DefinitionValue& control, Enum_System system) {
    constexpr std::uint32_t kMain = 0, kMainBatch = 1;
    const bool main = std::any_of(members.generatedApplications.begin(), members.generatedApplications.end(),
                                  [&](const std::string& name) {
                                      const DefinitionValue* application = members.application(name);
                                      const std::optional<DefinitionValue> type =
                                          application ? application->member("appType") : std::nullopt;
                                      const std::uint32_t number = type ? type->enumeration(appTypeNames()) : kMain;
                                      return application && (number == kMain || number == kMainBatch);
                                  });
    if (!main) return;
    for (const OwnedStatements& list : statementListsOf(members))
        forEachStatement(list, [&](std::string_view kind, const DefinitionValue& parts) {
            const std::optional<DefinitionValue> target = transferTargetOf(kind, parts);
            if (!target) return;
            const std::string name = transferTargetText(*target);
            if (name.empty() || name == "QYZAPP") return;
            checkTransferProgram(control, system, *target, name,
                                 {statementPlace(parts, list.owner) + " transfers to " + quotedText(name) + ", which",
                                  "the transfer", "<target>"});
        });
}

bool printsMaps(const DefinedMembers& members) {
    for (const DefinitionValue& map : members.maps)
        for (const std::string& group : members.generatedMapGroups)
            if (textOf(map.member("group")) == group && isPrintMap(map)) return true;
    return false;
}
}  // namespace

void checkJobCards(const DefinitionValue& control, bool generates) {
    const Enum_System system = systemOf(control);
    // RXMDS writes its job with the first program it prepares (checkJobTexts).
    if (system == SysRXMDS) return;
    // The host families write the card as the run's files are opened; in library-control mode
    // HXB opens them for every member it adds, and HXA writes no card.
    const bool library = libraryControl(control);
    const bool writes = Targets::hxb.has(system) ? (library ? generates : flagOf(control, "genPrepJcl"))
                                                 : flagOf(control, "genPrepJcl") && !library;
    if (writes) checkJobCard(control, system);
}

void checkJobTexts(const DefinedMembers& members) {
    if (members.controls.empty()) return;
    const DefinitionValue& control = members.controls.back();
    const Enum_System system = systemOf(control);
    const bool applications = !members.generatedApplications.empty();
    const bool preparation = flagOf(control, "genPrepJcl") || libraryControl(control);
    // The whole user id first, where the job card holds it, then the part of it in step names.
    checkJobCards(control, true);
    if (system == SysRXMDS && preparation && (applications || printsMaps(members))) checkJobCard(control, system);
    if (!applications) return;
    // The compile steps: a JCL step name on the HXA family outside library control, the
    // procedure's NAME= operand on HXB.
    if ((Targets::hxa | Targets::qdb | Targets::jrw).has(system) && flagOf(control, "genPrepJcl") &&
        !libraryControl(control))
        checkStepName(control, Place::Name, "//<step name> EXEC ...");
    if (Targets::hxb.has(system) && preparation)
        checkStepName(control, Place::Operand, "// EXEC PROC=COMPILE,MBR=<application>,NAME=<step name>");
    if (!flagOf(control, "genExecJcl")) return;
    for (const RunJobForm& form : kRunJobForms)
        if (form.targets.has(system)) checkRunJobFiles(members, control, form);
    checkReturnTransaction(control, system);
    checkTransferStatements(members, control, system);
}
