/*
 * Builds generated source one line at a time and writes it to the open part file. A start call
 * sets the mode and puts the indent on line_; values appended with << then go straight into a code
 * line, or are queued in inserts_ for a comment line. endLine fills the comment's placeholders,
 * adjusts shift codes and passes the line to writeLine, which lets the part's line format convert,
 * split and finish it. openGen selects file and format and should come before the lines of a part;
 * initialize loads the module that numbered comments draw on.
 */
#include "services/code_generator.h"

#include <ostream>

#include "platform/codepage.h"
#include "platform/resources.h"
#include "services/condition.h"
#include "services/line_formats.h"
#include "services/module.h"
#include "services/parts_folder.h"
#include "services/run_statics.h"
#include "services/sosi.h"
#include "services/target_profile.h"
#include "services/task_set.h"

CodeGenerator gen;

const GenTab tabNAM(19);
const GenTab tabLEN(30);
const GenTab tabTYP(35);
const GenTab tabDEC(36);
const GenTab tabPIC(40);
const GenTab tabKWD(45);

namespace {
Module module("ZQNSVGEN", "H2");
RunReset<CodeGenerator> genForRun(gen);

const char* const kDefaultCommentModule = "ZQNCME31";
constexpr char kTab = '\t';

// The part type is the one its entry in the parts control file is written under, so that the
// part's folder is resolved as its entry's is.
struct PartKind {
    Enum_PartType type;
    const char* extension;
    LineFormat* format;
    const char* partType;
};
const PartKind kPartKinds[] = {
    {PartApplProgram, "CBL", &cobolLineFormat, "QYZSRC"},    {PartFmwSource, "FMW", &fmwLineFormat, "QYZFMW"},
    {PartMapCopybook, "CPY", &cobolLineFormat, "QYZCPY"},    {PartTableProgram, "CBL", &cobolLineFormat, "QYZSRC"},
    {PartMappingProgram, "CBL", &cobolLineFormat, "QYZSRC"}, {PartDdsSource, "DDS", &ddsLineFormat, "QYZDDS"},
};

const PartKind* partKind(Enum_PartType type) {
    for (const PartKind& kind : kPartKinds)
        if (kind.type == type) return &kind;
    return nullptr;
}

AString blanks(std::uint32_t n) { return AString(std::string(n, ' ')); }

// The tag of a line: the unit name's characters 4 to 8 and the line number modulo 4095 in
// three hexadecimal digits.
AString lineTag(const AString& unitName, unsigned long lineNo) {
    AString digits(static_cast<unsigned>(lineNo % 4095));
    digits.d2c().c2x();
    return unitName.plainSubString(4, 5) + digits.rightJustify(3, '0');
}
}  // namespace

const char* enumToExtension(Enum_PartType type) {
    // hasControl is tested first, so the target is consulted only on a run that has a Control
    // record.
    if (type == PartApplProgram && taskSet.hasControl() && runTarget().workstation) return "CCP";
    const PartKind* kind = partKind(type);
    return kind ? kind->extension : "???";
}

CodeGenerator::~CodeGenerator() {
    if (commentModule_ != 0) platform::freeModule(commentModule_);
    while (stacknode* node = indentStack_.pop()) delete node;
    deleteStrings(inserts_);
}

// Only the unit and its line are kept here: the tag is formed when the line is written, and only
// on a run that writes tags (LINEINFO).
void CodeGenerator::start(Module& m, unsigned long lineNo) {
    unit_ = &m;
    lineNumber_ = lineNo;
}

CodeGenerator& CodeGenerator::Code(Module& m, unsigned long lineNo) {
    start(m, lineNo);
    commentMode_ = false;
    if (indent_ > 0) genText(indentString_);
    return *this;
}

CodeGenerator& CodeGenerator::Comment(Module& m, unsigned long lineNo, const char* text) {
    start(m, lineNo);
    commentMode_ = true;
    // A literal text has no number, so messages about its placeholders report 0.
    commentNumber_ = 0;
    if (indent_ > 0) genText(indentString_);
    // The format adds its comment start after the indent is already on the line; before the first
    // openGen there is no format and nothing is added.
    if (lineFormat_) lineFormat_->startCommentLine(line_);
    commentText_ = text ? text : "";
    return *this;
}

CodeGenerator& CodeGenerator::Comment(Module& m, unsigned long lineNo, unsigned long number) {
    start(m, lineNo);
    commentMode_ = true;
    commentNumber_ = static_cast<std::uint32_t>(number);
    if (indent_ > 0) genText(indentString_);
    if (lineFormat_) lineFormat_->startCommentLine(line_);
    // The text is only stored here. Its placeholders must wait for endLine, because the values are
    // appended after this call returns.
    commentText_ = commentText(number);
    return *this;
}

// Ends the line itself, so no endLine call should follow.
void CodeGenerator::CommentSeparator(Module& m, unsigned long lineNo) {
    start(m, lineNo);
    commentMode_ = true;
    if (indent_ > 0) genText(indentString_);
    if (lineFormat_) lineFormat_->startCommentLine(line_);
    commentText_ = AString(std::string(65, '-'));
    endLine();
}

// Copies the text to the end of line_, expanding column codes on the way. "A", TAB, 3, ".", "B"
// appends A, three blanks and B: the byte counts blanks to add, whatever the current line length.
void CodeGenerator::genText(const AString& text) {
    const std::string& q = text.str();
    std::size_t i = 0;
    while (i < q.size()) {
        std::size_t tab = q.find(kTab, i);
        // The text between column codes goes onto the line in place, without a copy of its own.
        if (tab == std::string::npos) {
            line_.insert(q.data() + i, static_cast<unsigned>(q.size() - i), line_.length());
            return;
        }
        line_.insert(q.data() + i, static_cast<unsigned>(tab - i), line_.length());
        if (tab + 1 >= q.size()) return;  // a column code without its count adds nothing
        // The cast keeps counts above 127 from turning negative where char is signed.
        line_ += blanks(static_cast<unsigned char>(q[tab + 1]));
        i = tab + 2;
        // The optional "." ends the code and is dropped. A text that really starts with a period
        // after a code therefore needs two.
        if (i < q.size() && q[i] == '.') ++i;
    }
}

void CodeGenerator::addInsert(const AString& value) { addString(inserts_, value); }

CodeGenerator& CodeGenerator::operator<<(const GenTab& tab) {
    if (commentMode_) {
        // The tab travels as an insert made of TAB and the column byte, and takes effect where its
        // placeholder stands in the text.
        addInsert(AString(kTab) + static_cast<char>(tab.column & 0xFF));
        return *this;
    }
    // The stop's column is already taken, so the line is written and the text goes on in a fresh
    // one. With tabPIC at 40, a line of 39 characters stays and one of 40 is ended.
    if (line_.length() >= tab.column) {
        endLine();
        if (lineFormat_)
            lineFormat_->startCodeLine(line_);
        else
            line_ = AString();
    }
    // Padding to one less than the column lets the next text start exactly in it.
    if (line_.length() < tab.column - 1) line_.leftJustify(tab.column - 1, ' ');
    return *this;
}

void CodeGenerator::setIndent(std::uint32_t indent) {
    indent_ = indent;
    indentString_ = blanks(indent);
}

void CodeGenerator::pushRelativeIndent(unsigned long n) {
    // The stack holds the indent to return to, not the new one, so each push needs its own
    // popIndent.
    indentStack_.push(new stacknode(indent_));
    setIndent(indent_ + static_cast<std::uint32_t>(n));
}

void CodeGenerator::pushAbsoluteIndent(unsigned long column) {
    indentStack_.push(new stacknode(indent_));
    // Columns count from 1 and indents from 0: column 12 means 11 blanks, and column 0 is taken as
    // no indent.
    setIndent(column > 0 ? static_cast<std::uint32_t>(column - 1) : 0);
}

void CodeGenerator::popIndent() {
    stacknode* node = indentStack_.pop();
    if (node == nullptr) internalError(module, __LINE__, "Empty Indent Stack in popIndent");
    setIndent(node->value);
    delete node;
}

// Eats commentText_ from the left, moving the text before each placeholder and then its value to
// line_. Values are not scanned again, so a "%" inside one is written as it is.
void CodeGenerator::substituteInserts() {
    std::vector<AString> values;
    for (const seqnode* node : nodes(inserts_)) values.push_back(static_cast<const StringNode*>(node)->value);
    unsigned k = 1;
    AString& text = commentText_;
    for (unsigned p = text.indexOf('%'); p != 0; p = text.indexOf('%')) {
        // k is the position, in the whole text, of the character after the "%", for the messages
        // below. In "a%1b%2" it is 3 for the first placeholder; the removal makes it 4, and the
        // next "%", at 2 in the remaining "b%2", makes it 6.
        k += p;
        const char next = p < text.length() ? text[p + 1] : '\0';
        if (next < '0' || next > '9') {
            report(module, 1, 74, kSevInfo, {AString(k), AString(commentNumber_), AString("ZQNSVGEN")});
            // A "%" without a digit stops the substitution, and the rest of the text is appended
            // unchanged, with any later placeholders in it.
            break;
        }
        line_ += text.plainSubString(1, p - 1);
        const unsigned n = static_cast<unsigned>(next - '0');
        text.remove(1, p + 1);
        k += 1;
        // For %0, or a number beyond the values given, the placeholder is dropped and the scan
        // goes on.
        if (n == 0 || n > values.size()) {
            report(module, 2, 73, kSevInfo, {AString(n), AString(commentNumber_), AString("ZQNSVGEN")});
            continue;
        }
        const AString& value = values[n - 1];
        // An insert starting with TAB is a tab stop: the line is padded to the length in its
        // second byte, and a line already that long is left alone.
        if (!value.empty() && value[1] == kTab) {
            const unsigned column = value.length() > 1 ? static_cast<unsigned char>(value[2]) : 0;
            if (line_.length() < column) line_.leftJustify(column, ' ');
        } else {
            line_ += value;
        }
    }
    line_ += text;
    commentText_ = AString();
}

void CodeGenerator::endLine() {
    // At comment level 0 comment lines are not written, but the clean-up at the end still runs.
    const bool skip = commentMode_ && taskSet.commentLvl == 0;
    if (!skip) {
        if (commentMode_) substituteInserts();
        // Shift codes bracket double-byte characters, which a run without lead bytes has none of.
        // Elsewhere a text keeps its own shift codes, and a run its end closes is closed on its line.
        if (platform::hasLeadBytes() && (!taskSet.hasControl() || runTarget().shiftBytesInSource))
            line_ = insertSOSI(line_);
        else if (platform::hasLeadBytes())
            line_ = closeOpenedRuns(line_);
        writeLine();
    }
    // The inserts are dropped even for a skipped comment; otherwise they would fill the
    // placeholders of the next one.
    if (commentMode_) deleteStrings(inserts_);
    line_ = AString();
}

void CodeGenerator::writeLine() {
    // Lines written before any openGen use the COBOL format.
    LineFormat& format = lineFormat_ ? *lineFormat_ : static_cast<LineFormat&>(cobolLineFormat);
    const bool lineEnds = &format != &fmwLineFormat;
    // The tag is formed once, before splitting, so every piece of a continued line carries the
    // same one.
    tag_ = lineInfoOn() && unit_ != nullptr ? lineTag(unit_->name(), lineNumber_) : AString();
    format.convertLine(line_);
    // Two captures keep the function in place: a line is written without an allocation for it.
    format.splitPieces(line_, [this, &format](AString& piece) {
        partFile_ << format.finishLine(piece, tag_);
        if (&format != &fmwLineFormat) partFile_ << '\n';
    });
    // What splitPieces leaves in line_ is written last, after the pieces passed to the callback.
    partFile_ << format.finishLine(line_, tag_);
    if (lineEnds) partFile_ << '\n';
}

void CodeGenerator::openGen(const AString& name, Enum_PartType type) {
    if (!hasPartsFolder()) internalError(module, __LINE__, "No template manager for the part " + name);
    const PartKind* kind = partKind(type);
    AString directory = partsFolder(name, kind ? kind->partType : "");
    // An empty directory must be replaced before the next line looks at its last character, since
    // AString positions start at 1.
    if (directory.empty()) directory = ".";
    if (directory[directory.length()] != '/') directory += "/";
    AString path = directory + name + "." + enumToExtension(type);
    // The name is checked while the previous part is still open, before anything is opened under
    // the new path.
    refuseNameOutsideFolder(name, path);
    ZQN_TRACE(module, 5) << "CodeGenerator::openGen - genOutName(" << path << ")" << std::endl;
    closeGen();
    partFile_.open(path);
    if (partFile_.failed()) reportSevere(module, __LINE__, 58, {path});
    lineFormat_ = kind ? kind->format : &cobolLineFormat;
    // What is numbered per program starts afresh with each program part.
    if (type == PartApplProgram || type == PartTableProgram || type == PartMappingProgram) startProgramStatics();
}

void CodeGenerator::closeGen() { partFile_.close(); }

void CodeGenerator::discardGen() { partFile_.discard(); }

void CodeGenerator::initialize() {
    ZQN_TRACE(module, 5) << "CodeGenerator::initialize - commentFileName(" << taskSet.commentFileName << ")"
                         << std::endl;
    if (commentModule_ != 0) platform::freeModule(commentModule_);
    commentModule_ = 0;
    std::uint32_t firstResult = platform::loadModule(taskSet.commentFileName.str(), commentModule_);
    // The default module is tried only if the run's own fails to load, and only a second failure
    // is severe. The message carries the first error code, which concerns the module the run asked
    // for.
    if (firstResult != 0 && platform::loadModule(kDefaultCommentModule, commentModule_) != 0)
        reportSevere(module, __LINE__, 68, {taskSet.commentFileName, AString(firstResult)});
}

// Text n of the comment-text module: entry n mod 16 of string bundle n / 16 + 1, with one
// blank in front.
AString CodeGenerator::commentText(unsigned long number) {
    // Number 37 lies in bundle 37 / 16 + 1 = 3, which holds strings 32 to 47, as entry 37 mod 16 =
    // 5.
    std::string bundle;
    std::uint32_t result = platform::getResource(commentModule_, platform::kStringBundleType,
                                                 static_cast<std::uint32_t>(number / 16 + 1), bundle);
    if (result != 0) reportSevere(module, __LINE__, 69, {AString(result), AString(number), taskSet.commentFileName});
    std::size_t at = 2;  // the code-page word
    // Entries vary in size, so those in front are stepped over one by one, each being its length
    // byte plus that many bytes.
    for (unsigned long skip = number % 16; skip > 0 && at < bundle.size(); --skip)
        at += 1 + static_cast<unsigned char>(bundle[at]);
    std::string text;
    if (at < bundle.size()) {
        const std::size_t length = static_cast<unsigned char>(bundle[at]);
        text = bundle.substr(at + 1, length);
        // The length includes the closing NUL, so the text is cut there. A missing string is thus
        // empty, is reported as information, and yields a single blank.
        text = text.substr(0, text.find('\0'));
    }
    if (text.empty()) report(module, 6, 72, kSevInfo, {AString(number), AString("ZQNSVGEN")});
    return AString(" ") + AString(text);
}

// The other value overloads convert to AString and end up here, so this is where the line's mode
// decides between a queued insert and text with column codes.
CodeGenerator& operator<<(CodeGenerator& g, const AString& value) {
    if (g.isCommentMode())
        g.addInsert(value);
    else
        g.genText(value);
    return g;
}
CodeGenerator& operator<<(CodeGenerator& g, const char* value) { return g << AString(value); }
CodeGenerator& operator<<(CodeGenerator& g, char value) { return g << AString(value); }
CodeGenerator& operator<<(CodeGenerator& g, unsigned char value) { return g << AString(static_cast<char>(value)); }
CodeGenerator& operator<<(CodeGenerator& g, int value) { return g << AString(value); }
CodeGenerator& operator<<(CodeGenerator& g, long value) { return g << AString(value); }
CodeGenerator& operator<<(CodeGenerator& g, unsigned value) { return g << AString(value); }
CodeGenerator& operator<<(CodeGenerator& g, unsigned long value) { return g << AString(value); }
