#include "workbench/zqngen/run_output.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

#include "platform/codepage.h"
#include "platform/codepage_conversion.h"
#include "services/enums.h"
#include "workbench/reader/definition_error.h"
#include "workbench/reader/enumeration_names.h"
#include "workbench/reader/field_domain.h"
#include "workbench/reader/given_shift_codes.h"
#include "workbench/checks/member_checks.h"

namespace {
constexpr std::size_t kProgressRecordSize = 5;
constexpr std::uint8_t kStartRecord = 52;
constexpr std::uint8_t kPhaseRecord = 53;

const char* phaseText(std::uint32_t phase) {
    switch (phase) {
    case 1: return "started";
    case 2: return "accepting the task requests";
    case 3: return "running the tasks";
    case 4: return "finished";
    default: return "unknown phase";
    }
}

std::mutex& standardErrorLock() {
    static std::mutex lock;
    return lock;
}
}  // namespace

std::string LineEndConverter::feed(std::string_view chunk) {
    std::string out;
    out.reserve(chunk.size() + 1);
    for (char c : chunk) {
        if (pendingCR_) {
            pendingCR_ = false;
            if (c == '\n') {
                out += '\n';
                continue;
            }
            out += '\r';
        }
        if (c == '\r')
            pendingCR_ = true;
        else
            out += c;
    }
    return out;
}

std::string LineEndConverter::finish() {
    if (!pendingCR_) return std::string();
    pendingCR_ = false;
    return "\r";
}

std::vector<std::string> ProgressDecoder::feed(std::string_view chunk) {
    pending_.append(chunk);
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (; pending_.size() - at >= kProgressRecordSize; at += kProgressRecordSize) {
        const auto* record = reinterpret_cast<const std::uint8_t*>(pending_.data() + at);
        std::uint32_t value = record[1] | (record[2] << 8) | (record[3] << 16) | (static_cast<std::uint32_t>(record[4]) << 24);
        lines.push_back(describe(record[0], value));
    }
    pending_.erase(0, at);
    return lines;
}

std::string ProgressDecoder::describe(std::uint8_t code, std::uint32_t value) {
    if (code == kStartRecord) return "progress: run started on thread " + std::to_string(value);
    if (code == kPhaseRecord) return "progress: phase " + std::to_string(value) + ": " + phaseText(value);
    return "progress: record " + std::to_string(code) + " with value " + std::to_string(value);
}

HandleReader::HandleReader(std::function<void(std::string_view)> sink) {
    int handles[2];
    if (pipe2(handles, O_CLOEXEC) != 0) throw std::runtime_error(std::string("cannot create a pipe: ") + std::strerror(errno));
    readHandle_ = handles[0];
    writeHandle_ = handles[1];
    thread_ = std::thread([this, sink = std::move(sink)] {
        char buffer[4096];
        for (;;) {
            ssize_t count = read(readHandle_, buffer, sizeof buffer);
            if (count > 0)
                sink(std::string_view(buffer, static_cast<std::size_t>(count)));
            else if (count == 0 || errno != EINTR)
                break;
        }
    });
}

HandleReader::~HandleReader() {
    finish();
    if (readHandle_ >= 0) close(readHandle_);
}

void HandleReader::finish() {
    if (writeHandle_ >= 0) {
        close(writeHandle_);
        writeHandle_ = -1;
    }
    if (thread_.joinable()) thread_.join();
}

namespace {
void writeAllToStandardError(std::string_view text) {
    while (!text.empty()) {
        ssize_t written = write(STDERR_FILENO, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}
}  // namespace

void writeToStandardError(std::string_view text) {
    std::lock_guard<std::mutex> guard(standardErrorLock());
    writeAllToStandardError(text);
}

void writeLastToStandardError(std::string_view text) {
    standardErrorLock().lock();
    writeAllToStandardError(text);
}

namespace {
// Whether a parameter's name is named like a password: upper-cased and without leading and
// trailing blanks, it ends in PASSWORD. The run never writes such a parameter's value.
bool isSecretName(std::string name) {
    platform::mapCase(name.data(), name.size());
    const std::size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) return false;
    name = name.substr(first, name.find_last_not_of(' ') - first + 1);
    constexpr std::string_view kSuffix = "PASSWORD";
    return name.size() >= kSuffix.size() && name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0;
}

// The first parameter named like a password that a configured directory refers to, as the
// substitution reads it: "%%" is one percent sign, a reference runs from "%" to the next "%" that
// is not doubled, or to the end of the text; empty when there is none.
std::string secretReferenceIn(const std::string& directory) {
    for (std::size_t at = 0; at < directory.size();) {
        if (directory[at] != '%') {
            ++at;
            continue;
        }
        if (at + 1 < directory.size() && directory[at + 1] == '%') {
            at += 2;
            continue;
        }
        std::string name;
        for (++at; at < directory.size();) {
            if (directory[at] != '%') {
                name += directory[at++];
            } else if (at + 1 < directory.size() && directory[at + 1] == '%') {
                name += '%';
                at += 2;
            } else {
                ++at;
                break;
            }
        }
        // A comma leads the reference's default.
        if (isSecretName(name.substr(0, name.find(',')))) return name.substr(0, name.find(','));
    }
    return std::string();
}

void refuseSecretReference(const std::optional<DefinitionValue>& directory) {
    if (!directory || !directory->json().is_string()) return;
    const std::string secret = secretReferenceIn(directory->text());
    if (secret.empty()) return;
    directory->refuse("the directory refers to the symbolic parameter " + quoted(secret) +
                      ", which is named like a password: its value is never put into a path; name the folder "
                      "without it");
}
}  // namespace

void checkConfiguredDirectories(const DefinitionValue& root, bool outputDirectoryGiven) {
    const std::optional<DefinitionValue> tasks = root.member("tasks");
    if (!tasks) return;
    for (const DefinitionValue& task : tasks->elements()) {
        const std::optional<DefinitionValue> control = task.member("control");
        if (!control) continue;
        if (!outputDirectoryGiven) refuseSecretReference(control->member("genOut"));
        for (const char* key : {"templateDirectory", "userLinkEditFileName", "userBindFileName"})
            refuseSecretReference(control->member(key));
        if (const std::optional<DefinitionValue> preparation = control->member("preparationRecord"))
            refuseSecretReference(preparation->member("destinationDirectory"));
    }
}

namespace {
// Whether the Control request has the run write the preparation commands (.PRP), whose
// operands name the output folder and the preparation record's texts: it asks for the
// preparation parts (genPrepJcl) or runs under library control (partsTable).
bool writesPreparationCommands(const DefinitionValue& control) {
    for (const char* key : {"genPrepJcl", "partsTable"}) {
        const std::optional<DefinitionValue> flag = control.member(key);
        if (flag && flag->json().is_boolean() && flag->json().get<bool>()) return true;
    }
    return false;
}

// What a parenthesis of the text would do to the operand `operand`(…) of a preparation command,
// which holds the text as it stands (the command language quotes none): a ")" ends the operand
// early, a "(" leaves it open. Empty when the text holds neither.
std::string operandFault(const std::string& text, const std::string& operand) {
    const std::size_t at = text.find_first_of("()");
    if (at == std::string::npos) return std::string();
    return "holds the character \"" + std::string(1, text[at]) + "\" at byte " + std::to_string(at + 1) +
           ", which would " + (text[at] == ')' ? "end" : "leave unbalanced") + " the operand " + operand +
           "(...) of the preparation commands (.PRP)" + (text[at] == ')' ? " early" : "");
}

// The first control character of the text (a byte 0 to 31, or 127), which would end or break a
// line of a part that holds the text; the text's end when there is none.
std::string::const_iterator firstControlCharacter(const std::string& text) {
    return std::find_if(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7F;
    });
}

// The full path of a folder, made absolute against the current folder as the run makes it.
std::string fullPathOf(const std::string& folder) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    return error ? folder : absolute.lexically_normal().string();
}

// A folder's path as a message shows it, between quotation marks: its characters read as UTF-8,
// the names of this machine, whatever lead bytes the definition's character sets give; a control
// character, a quotation mark and a backslash escaped as JSON writes them, and a byte that starts
// no UTF-8 character as \xNN, since a message is UTF-8 of whole characters.
std::string shownPath(const std::string& path) {
    std::string shown = "\"";
    for (std::size_t at = 0; at < path.size();) {
        const std::size_t length = platform::utf8SequenceAt(path, at);
        if (length == 0) {
            shown += platform::escapedByte(static_cast<unsigned char>(path[at]));
        } else if (length > 1) {
            shown.append(path, at, length);
        } else {
            const std::string one = quotedText(path.substr(at, 1));
            shown.append(one, 1, one.size() - 2);
        }
        at += std::max<std::size_t>(length, 1);
    }
    return shown + '"';
}

// What keeps the run from writing into the folder: a file that stands where the folder or one
// of the folders above it would be (the run could neither write into it nor make the folder);
// empty when none does.
std::string fileInPlaceOfFolder(const std::string& folder) {
    std::error_code error;
    for (std::filesystem::path path = fullPathOf(folder); !path.empty(); path = path.parent_path()) {
        const std::filesystem::file_status status = std::filesystem::status(path, error);
        if (std::filesystem::exists(status)) {
            if (std::filesystem::is_directory(status)) return std::string();
            return path == std::filesystem::path(fullPathOf(folder))
                       ? "the path is a file, not a folder; give a folder, or a path where nothing stands yet"
                       : "the path " + shownPath(path.string()) +
                             " in it is a file, not a folder; give a folder, or a path where nothing stands yet";
        }
        if (path == path.parent_path()) break;
    }
    return std::string();
}

// The folder's path in the workstation code page, in which the parts name it, and the number of
// the path's character (1 for the first) that each of its bytes there belongs to.
struct NamedPath {
    std::string bytes;
    std::vector<std::size_t> characterOf;
};

// The path in the code page, character by character; none, and `failedAt` the offset of the
// first character the code page lacks (or of a byte that starts no UTF-8 character), when one is.
std::optional<NamedPath> namedPath(const std::string& path, const char* codePage, std::size_t& failedAt) {
    NamedPath named;
    std::size_t number = 0;
    for (std::size_t at = 0; at < path.size(); ++number) {
        const std::size_t length = std::max<std::size_t>(platform::utf8SequenceAt(path, at), 1);
        std::string converted;
        if (!platform::convertUtf8Faithfully(codePage, path.substr(at, length), converted)) {
            failedAt = at;
            return std::nullopt;
        }
        named.bytes += converted;
        named.characterOf.resize(named.bytes.size(), number + 1);
        at += length;
    }
    return named;
}

// What keeps the folder from being named on a line of the parts, in the workstation code page,
// and in the operand FROM(…) of the preparation commands when the run writes them
// (`preparation`); empty when nothing does.
std::string unnamableFolder(const std::string& folder, const char* workstationCodePage, bool preparation) {
    const std::string path = fullPathOf(folder);
    const std::string said = "the folder's full path " + shownPath(path);
    // A control character would end or break the one line on which each part names the folder;
    // the shift codes are the brackets of double-byte runs, which a line holds as they stand.
    const auto control = std::find_if_not(path.begin(), path.end(), takesInLine);
    if (control != path.end()) {
        return said + " holds the control character X'" + hexBytes(std::string(1, *control)) +
               "', which would break the line that names the folder in the parts control file (pwspath) and in the "
               "preparation parts (FROM()); give a folder whose path holds no control character";
    }
    if (path.find('"') != std::string::npos)
        return said + " holds a quotation mark, which would end the value pwspath=\"...\" of the parts control file early (and the preparation "
               "jobs (.RXP) quote a folder that holds a blank); give a folder whose path holds no quotation mark";
    if (const std::string fault = operandFault(path, "FROM"); preparation && !fault.empty())
        return said + " " + fault + "; give a folder whose path holds no parenthesis";
    std::size_t failedAt = 0;
    const std::optional<NamedPath> named = namedPath(path, workstationCodePage, failedAt);
    // The character that fails, whole: a byte that starts no UTF-8 character is one of its own.
    if (!named && platform::utf8SequenceAt(path, failedAt) == 0)
        return said + " holds the byte X'" + hexBytes(path.substr(failedAt, 1)) +
               "', which starts no UTF-8 character: the parts control file (pwspath) and the preparation parts name "
               "the folder in the run's workstation code page " + workstationCodePage +
               ", converted from its name in UTF-8; give a folder whose name is UTF-8";
    if (!named)
        return said + " holds the character \"" + path.substr(failedAt, platform::utf8SequenceAt(path, failedAt)) +
               "\", which the run's workstation code page " + workstationCodePage +
               " lacks: the parts control file (pwspath) and the preparation parts name the folder in that code page; "
               "give a folder whose path holds characters of it";

    // The shift codes are read as the parts hold them, among the path's bytes in that code page
    // (whose lead bytes leadByteRanges gives), and the path goes on in each part after its end.
    ShiftCodeReading reading;
    reading.place = [&named](std::size_t at) { return " at position " + std::to_string(named->characterOf[at]); };
    reading.endClosesRun = false;
    const std::string fault = shiftCodeFault(named->bytes, reading);
    if (fault.empty()) return std::string();
    const std::string where = said + ", " + fault +
                              " (the positions count its characters): the parts control file (pwspath) and the "
                              "preparation parts name the folder in the run's workstation code page " +
                              workstationCodePage;
    if (!platform::hasLeadBytes())
        return where + ", and the run's character set has no double-byte characters (leadByteRanges) for a shift-out "
                       "and a shift-in to stand around; give a folder whose path holds no shift codes";
    return where + ", where a shift-out and a shift-in stand only around a whole run of double-byte characters "
                   "(leadByteRanges); give a folder whose path holds no shift codes, or holds them only around such a "
                   "run";
}
}  // namespace

void checkOutputFolders(const DefinitionValue& root, const char* workstationCodePage,
                        const std::optional<std::string>& outputDirectory) {
    const std::optional<DefinitionValue> tasks = root.member("tasks");
    std::vector<DefinitionValue> controls;
    if (tasks)
        for (const DefinitionValue& task : tasks->elements())
            if (std::optional<DefinitionValue> control = task.member("control")) controls.push_back(*control);
    if (outputDirectory) {
        // The folder replaces genOut of every Control request: named in FROM(…) when one of them
        // has the preparation commands written.
        const bool preparation = std::any_of(controls.begin(), controls.end(), writesPreparationCommands);
        if (const std::string why = fileInPlaceOfFolder(*outputDirectory); !why.empty())
            throw DefinitionError("zqngen: the output folder " + shownPath(*outputDirectory) + " (-o): " + why);
        if (const std::string why = unnamableFolder(*outputDirectory, workstationCodePage, preparation); !why.empty())
            throw DefinitionError("zqngen: the output folder " + shownPath(*outputDirectory) + " (-o): " + why);
        return;
    }
    for (const DefinitionValue& control : controls) {
        const std::optional<DefinitionValue> genOut = control.member("genOut");
        // None given: the run names the current folder ".".
        if (!genOut || !genOut->json().is_string() || genOut->text().empty()) continue;
        // The folder's text is UTF-8, as this machine names it: shown as it stands. One that
        // refers to a symbolic parameter is known only when the run resolves it.
        if (genOut->text().find('%') == std::string::npos)
            if (const std::string why = fileInPlaceOfFolder(genOut->text()); !why.empty())
                throw DefinitionError(genOut->file() + ": " + genOut->path() + ": " + why);
        if (const std::string why =
                unnamableFolder(genOut->text(), workstationCodePage, writesPreparationCommands(control));
            !why.empty())
            throw DefinitionError(genOut->file() + ": " + genOut->path() + ": " + why);
    }
}

namespace {
// A text of the preparation record that the run defines as a symbolic parameter, which the parts
// control file lists on a line of its own (`:symparm symbol=NAME value="VALUE".`), and the
// operand of the shipped preparation commands that holds it, if one does (destinationDirectory's
// is LIBRARY on RXMDS). The passwords are never listed nor written into a command.
struct PreparationText {
    const char* field;
    const char* parameter;
    const char* operand;
};
const PreparationText kPreparationTexts[] = {
    {"sqlDatabase", "QYZPREPSQLDB", "DATABASE"},
    {"databaseUser", "QYZPREPDBUSER", nullptr},
    {"destinationHost", "QYZPREPDESTHOST", "HOST"},
    {"destinationUserId", "QYZPREPDESTUID", "USER"},
    {"destinationDirectory", "QYZPREPDESTDIR", "DIRECTORY"},
    {"sessionName", "QYZPREPSESSION", "SESSION"},
    {"destinationAccount", "QYZPREPDESTACCOUNT", nullptr},
    {"ftpCommandDbcs", "QYZPREPFTPCMDDBCS", nullptr},
    {"ftpCommandSbcs", "QYZPREPFTPCMDSBCS", nullptr},
    {"sendCommandDbcs", "QYZPREPSENDCMDDBCS", nullptr},
    {"transferType", "QYZTRANSFERTYPE", "TRANSFER"},
};

// The line of the parts control file that lists the parameter, as a message shows it.
std::string symparmLine(const std::string& name) { return "(:symparm symbol=" + name + " value=\"...\".)"; }

// What a value would do to its line of the parts control file, `line` as the message shows it:
// a control character splits or breaks the line, a quotation mark ends the value early. Empty
// when neither is in the value.
std::string symparmValueFault(const std::string& value, const std::string& line) {
    const auto control = firstControlCharacter(value);
    if (control != value.end())
        return "holds the control character X'" + hexBytes(std::string(1, *control)) + "' at byte " +
               std::to_string(control - value.begin() + 1) + ", which would break the line " + line +
               " of the parts control file";
    if (const std::size_t quote = value.find('"'); quote != std::string::npos)
        return "holds a quotation mark at byte " + std::to_string(quote + 1) + ", which would end the value of the line " +
               line + " of the parts control file early";
    return std::string();
}

void checkPreparationRecord(const DefinitionValue& control) {
    const std::optional<DefinitionValue> record = control.member("preparationRecord");
    if (!record || !record->json().is_object()) return;
    const bool preparation = writesPreparationCommands(control);
    const std::optional<DefinitionValue> target = control.member("targSys");
    const bool rxmds = target && target->enumeration(targetSystemNames()) == SysRXMDS;
    for (const PreparationText& entry : kPreparationTexts) {
        const std::optional<DefinitionValue> value = record->member(entry.field);
        if (!value || !value->json().is_string()) continue;
        const std::string& text = value->text();
        std::string said = "the preparation record's " + std::string(entry.field) + " " + quotedText(text);
        std::string fault = symparmValueFault(text, symparmLine(entry.parameter));
        const char* without = "control characters and quotation marks";
        if (fault.empty() && preparation && entry.operand != nullptr) {
            const bool directory = std::string_view(entry.field) == "destinationDirectory";
            // The run names the destination directory by its full path.
            const std::string named = directory && !text.empty() ? fullPathOf(text) : text;
            fault = operandFault(named, directory && rxmds ? "LIBRARY" : entry.operand);
            if (named != text) said += ", named by its full path " + quoted(named) + ",";
            without = "parentheses";
        }
        if (!fault.empty())
            value->refuse(said + " " + fault + ": give it without " + without);
    }
}

// The caller's symbolic parameters, each listed on a line `:symparm symbol=NAME value="VALUE".`
// of the parts control file, but those named like a password, which never are: a name ends at a
// blank or "=", and a quotation mark ends the value early.
void checkSymbolicParameters(const DefinitionValue& control) {
    const std::optional<DefinitionValue> list = control.member("symbolicParameters");
    if (!list || !list->json().is_array()) return;
    for (const DefinitionValue& parameter : list->elements()) {
        if (!parameter.json().is_object()) continue;  // the layout refuses it
        const std::optional<DefinitionValue> name = parameter.member("name");
        const char* named = " and the parts control file names each parameter on its line "
                            "(:symparm symbol=NAME value=\"...\".): give it a name";
        if (!name) parameter.refuse(std::string("the symbolic parameter gives no name,") + named);
        if (!name->json().is_string()) continue;
        const std::string& text = name->text();
        if (text.empty()) name->refuse(std::string("the symbolic parameter's name is empty,") + named);
        if (isSecretName(text)) continue;
        if (const std::size_t at = text.find_first_of(" =\""); at != std::string::npos)
            name->refuse("the symbolic parameter's name " + quotedText(text) + " holds " +
                         (text[at] == '"' ? "a quotation mark" : text[at] == ' ' ? "a blank" : "the character \"=\"") +
                         " at byte " + std::to_string(at + 1) + ", which would end the name in its line " +
                         symparmLine(text) +
                         " of the parts control file: give it a name without blanks, \"=\" and quotation marks");
        const std::optional<DefinitionValue> value = parameter.member("value");
        if (!value || !value->json().is_string()) continue;
        if (const std::string fault = symparmValueFault(value->text(), symparmLine(text)); !fault.empty())
            value->refuse("the value " + quotedText(value->text()) + " of the symbolic parameter " + text + " " + fault +
                          ": give it without quotation marks");
    }
}

// The fields of the Control record that define QYZGDATE, QYZGTIME and QYZUSRID where the caller's
// parameters do not: the parts control file then lists them like the caller's, the user id also
// on its first line (:userid="...".) and the date and time in every :part entry (date="..."
// time="..."), so a quotation mark would end each of those values early.
struct DefinedParameter {
    const char* field;
    const char* parameter;
    const char* alsoIn;
};
const DefinedParameter kDefinedParameters[] = {
    {"genDate", "QYZGDATE", "the date=\"...\" of each of its :part entries"},
    {"genTime", "QYZGTIME", "the time=\"...\" of each of its :part entries"},
    {"userID", "QYZUSRID", "its first line, :userid=\"...\"."},
};

bool givesParameter(const DefinitionValue& control, const char* parameter) {
    const std::optional<DefinitionValue> list = control.member("symbolicParameters");
    if (!list || !list->json().is_array()) return false;
    for (const DefinitionValue& entry : list->elements()) {
        if (!entry.json().is_object()) continue;
        const std::optional<DefinitionValue> name = entry.member("name");
        if (!name || !name->json().is_string()) continue;
        std::string upper = name->text();
        platform::mapCase(upper.data(), upper.size());
        if (upper == parameter) return true;
    }
    return false;
}

void checkDefinedParameters(const DefinitionValue& control) {
    for (const DefinedParameter& entry : kDefinedParameters) {
        const std::optional<DefinitionValue> value = control.member(entry.field);
        if (!value || !value->json().is_string() || givesParameter(control, entry.parameter)) continue;
        const std::string& text = value->text();
        const std::size_t quote = text.find('"');
        if (quote == std::string::npos) continue;
        value->refuse(std::string(entry.field) + " " + quotedText(text) + " defines the symbolic parameter " +
                      entry.parameter + " and holds a quotation mark at byte " + std::to_string(quote + 1) +
                      ", which would end its value early in the line " + symparmLine(entry.parameter) +
                      " of the parts control file and in " + entry.alsoIn + ": give it without quotation marks");
    }
}
}  // namespace

void checkPartsControlTexts(const DefinitionValue& root) {
    const std::optional<DefinitionValue> tasks = root.member("tasks");
    if (!tasks) return;
    for (const DefinitionValue& task : tasks->elements()) {
        const std::optional<DefinitionValue> control = task.member("control");
        if (!control) continue;
        checkSymbolicParameters(*control);
        checkDefinedParameters(*control);
        checkPreparationRecord(*control);
    }
}
