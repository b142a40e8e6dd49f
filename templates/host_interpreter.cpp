// The host template interpreter and its file-list directives.
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <ostream>

#include "driver/symparm.h"
#include "services/condition.h"
#include "services/enums.h"
#include "services/environment.h"
#include "services/files.h"
#include "services/files_in_messages.h"
#include "services/module.h"
#include "services/target_profile.h"
#include "services/task_set.h"
#include "templates/dd_file.h"
#include "templates/family_parts.h"
#include "templates/host_interpreter.h"
#include "templates/host_unit.h"
#include "templates/template_families.h"

namespace {
Module& module = hostUnit;

constexpr int kUnresolvedLine = 65;

// The host interpreter of the HXA, HXB and ZV families.
constexpr InterpreterDialect kHostDialect{"Host_TemplateMgr", "const char*", false, true, false};
}  // namespace

// Under library control QYZENV has to be defined before the call, because QYZGENOUT is built from
// its value: a directory LIB and a value E1 give "./LIB/E1". In other runs QYZGENOUT equals
// QYZMBRPATH. The folder is turned into an operand last, after the joining, so the operand form
// covers the whole path.
void defineHostPartParms(const TemplateMgr& manager, const AString& member, const char* partType, HostPartParms parms,
                         const OutputFile* part) {
    SymParm::set("QYZMBR", member);
    SymParm::set("QYZPTYPE", partType);
    AString memberPath;
    manager.resolvePath(TemplateMgr::path_GenOut, memberPath);
    // Paths keep their case: they name folders of this system. The parts name them in their own
    // code page.
    memberPath = TemplateMgr::folderAsPartText(memberPath);
    const auto operand = [part](const AString& folder) {
        return part != nullptr ? TemplateMgr::folderAsCommandOperand(folder, *part) : folder;
    };
    SymParm::add("QYZMBRPATH", operand(memberPath));
    // Under library control the parts are stored by the caller's directory and the target.
    const AString genOut =
        manager.isRVLT
            ? "./" + TemplateMgr::preparationRecord().libraryControlDirectory() + "/" + SymParm::getValue("QYZENV")
            : memberPath;
    SymParm::add("QYZGENOUT", operand(genOut));
    SymParm::set("QYZDBCSENV", env.isDBCSEnvironment() ? "Y" : "N");
    SymParm::set("QYZDBCS", "N");
    // The size is the offset from the control record plus 1024, so an offset of 200 gives 1224.
    if (parms.twaSize)
        SymParm::set("QYZTWASIZE", AString(static_cast<unsigned long>(taskSet.ctlView().twaOffset()) + 1024));
    if (parms.posSign) SymParm::set("QYZPOSSIGN", taskSet.ctlView().changePosSign() ? "*CHGPOSSGN" : "*NOCHGPOSSGN");
}

// Needs the same flags as the matching defineHostPartParms call. With a flag left out, QYZTWASIZE
// or QYZPOSSIGN would stay defined for the templates that follow.
void removeHostPartParms(HostPartParms parms) {
    for (const char* name : {"QYZPTYPE", "QYZMBR", "QYZMBRPATH", "QYZGENOUT", "QYZDBCSENV", "QYZDBCS"})
        SymParm::remove(name);
    if (parms.twaSize) SymParm::remove("QYZTWASIZE");
    if (parms.posSign) SymParm::remove("QYZPOSSIGN");
}

// Reads the template line by line and for each line either runs a directive or writes the
// substituted text. Directives call processTemplate again, so this function can be entered anew
// while the outer template is still being read; an inner call with a part type defines and removes
// part parameters of its own. The result is true even when the stream has failed, so callers have
// to ask the stream.
ABoolean interpretHostTemplate(Host_TemplateMgr& manager, const InterpreterDialect& dialect, const AString& member,
                               const char* partType, const AString& templateName, OutputFile& outStream) {
    AString name;
    // The template name may itself hold parameters. It is resolved before the part parameters of
    // this call are defined, so it cannot draw on them; a name that does not resolve is used as
    // given.
    if (!SymParm::resolve(templateName, name)) name = templateName;
    const AString type = partType ? AString(partType) : AString();
    ZQN_TRACE(module, 1) << "ABoolean " << dialect.className << "::processTemplate(const AString& \"" << member
                         << "\", " << dialect.partTypeDeclaration << " \"" << type << "\", const AString& \"" << name
                         << "\", OutputFile& outStream)" << std::endl;
    // A stream whose write failed has been reported; what would follow is dropped.
    if (outStream.failed() && !outStream.failureReported()) assertionFailed(module, 1, __LINE__, "outStream");
    // With a null or empty part type no part parameters are defined, and the template sees only
    // what the callers have set.
    const bool withPartParms = !type.empty();
    const HostPartParms parms{true, dialect.posSign};
    if (withPartParms) defineHostPartParms(manager, member, partType, parms, &outStream);

    // The directory by part type: link-edit and bind templates come from the member's override
    // directory, a job card named by the options is read from the path it names.
    AString directory;
    // addApplication fills linkEditDir and bindDir through locateOverride before such templates
    // are processed. ZQN2OPCA.TPL is excepted because it is also run with part type QYZBND, to add
    // a line to the preparation command file, and must still come from the templates folder. The
    // test uses the name as passed, not the resolved one.
    if (type == "QYZLED")
        directory = manager.linkEditDir;
    else if (dialect.bindDirectory && type == "QYZBND" && templateName != "ZQN2OPCA.TPL")
        directory = manager.bindDir;
    else if (type == "JOB" && !taskSet.jobCardFileName.empty())
        directory = AString();
    else
        manager.resolvePath(TemplateMgr::path_Templates, directory);
    unsigned long lineNumber = 0;
    readTemplate(name, directory, [&](const AString& line) {
        // Counted ahead of the directive tests, so directive lines count too and the number in the
        // message below is the line's place among all lines read.
        ++lineNumber;
        // A directive must be the whole line; with any other character on it the line is ordinary
        // text. The file-list directives write to the manager's jcxStream and not to outStream, so
        // their output falls in place only if this template is itself being written to the run
        // job.
        if (line == "?ALLOC?") {
            if (dialect.allocAlwaysJrw || taskSet.targetSystem() == SysJRW)
                manager.processAllocFileList(member);
            else
                manager.processAllocFileListZV(member);
            return;
        }
        if (line == "?DD?") {
            manager.processDdFileList(member);
            return;
        }
        if (line == "?DLBL?") {
            manager.processDlblFileList(member);
            return;
        }
        // Unlike the file lists, the link-edit statements go to the stream of the current
        // template, between the lines around the directive.
        if (line == "?LINK?") {
            manager.processTemplate(member, "QYZLED", manager.linkEditTemplateName, outStream);
            return;
        }
        AString resolved;
        // A line that cannot be resolved is not lost: it is written unchanged, without the cut
        // below, and the message gives its number, the template and the output file.
        if (!SymParm::resolve(line, resolved)) {
            report(module, 2, kUnresolvedLine, kSevInfo, {AString(lineNumber), name, pathInMessage(outStream.name())});
            outStream << line << std::endl;
            return;
        }
        // Substituted lines are cut, except in the preparation command file.
        if (resolved.length() > kJobLineWidth && &outStream != &manager.prpStream)
            resolved = resolved.plainSubString(1, kJobLineWidth);
        // A substituted line of 80 characters reaches this point with its first 72, unless it goes
        // to the preparation command file.
        outStream << resolved << std::endl;
    });
    if (withPartParms) removeHostPartParms(parms);
    return true;
}

ABoolean Host_TemplateMgr::processTemplate(const AString& member, const char* partType, const AString& templateName,
                                           OutputFile& outStream) {
    return interpretHostTemplate(*this, kHostDialect, member, partType, templateName, outStream);
}

// The path comes from partType and the extension, while the template is run with templatePartType,
// which also selects the directory it is read from. The stream is closed before it is asked for
// failure, so a true result means that the part was written and closed without one.
bool Host_TemplateMgr::writeMemberPart(const AString& member, const MemberPart& part, const AString& templateName) {
    OutputFile stream;
    const AString path = memberFilePath(member, part.partType, part.extension);
    stream.open(path);
    ZQN_TRACE(module, 1) << part.traceLabel << path << std::endl;
    processTemplate(member, part.templatePartType, templateName, stream);
    stream.close();
    return !stream.failed();
}

// Looks for a member's own template in the folder of the given path type. When there is none,
// dirOut becomes the general templates folder and templateOut is left untouched, so the caller
// must clear it first: an empty name afterwards is how the caller knows to use the family's
// template.
void Host_TemplateMgr::locateOverride(const AString& overrideFile, AString& dirOut, AString& templateOut,
                                      TemplateMgr::Enum_PathTypes type) {
    AString directory;
    resolvePath(type, directory);
    const AString candidate = directory == "." ? overrideFile : pathIn(directory, overrideFile);
    // The overload with an error code does not throw; a folder that is missing or cannot be read
    // simply counts as no override.
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate.str(), error)) {
        dirOut = directory;
        templateOut = overrideFile;
        return;
    }
    resolvePath(path_Templates, dirOut);
}

// The file-list directives. Each entry of the DD file list takes the first rule of the
// directive's column that fits it; the rule names the parameters defined around its templates
// (removed again in reverse order) and the template for an input and for an output file, or
// one template for any entry.
namespace {
// The values index Rule::cells, so their order must match the order of the four cells in each row
// of kRules.
enum class Column { Dd, Dlbl, AllocZV, AllocJRW };

enum class Parm { DBD, DLBL, XAPP, DD, DSN, SYSNUM, RECFM, LRECL, BLK };

struct Cell {
    // When false, the rule is passed over for this column and the entry goes on to the later
    // rules. An HDB entry under AllocZV, for example, is then judged by its file type.
    bool tested;
    // The list only refers to its elements. They live as long as kRules because the braces stand
    // in its initializer; a Cell filled from a local list would be left pointing at dead elements.
    std::initializer_list<Parm> parms;
    const char* input;   // the one template when `output` is null
    const char* output;
};
constexpr Cell kNotTested{false, {}, nullptr, nullptr};

// The entries a rule takes, and its cell for each directive column.
struct Rule {
    bool (*fits)(const DDFile& entry);
    Cell cells[4];  // by Column
};
using E = const DDFile&;

// Order decides, since the first fit wins. The rule for a called application named QYZAPP must
// stay ahead of the one for any called application: in the Dd column QYZAPP takes ZQN2MQYA.TPL,
// and other names take ZQN2MCAL.TPL with QYZXAPP defined. Likewise the rules on flags come before
// those on fileType, so a flagged entry never reaches its file type's templates in a column where
// the flag's rule is tested.
const Rule kRules[] = {
    {[](E e) { return bool(e.isQYZDEST); },
     {{true, {}, "ZQN2MQYD.TPL", nullptr},
      {true, {}, "ZQN2VQYD.TPL", nullptr},
      {true, {}, "ZQN2CVED.TPL", nullptr},
      {true, {}, "ZQN2MTED.TPL", nullptr}}},
    {[](E e) { return bool(e.isQdbbmpLsqf); }, {{true, {}, "ZQN2MQDB.TPL", nullptr}, kNotTested, kNotTested, kNotTested}},
    {[](E e) { return bool(e.isHDB); },
     {{true, {Parm::DBD}, "ZQN2MHDB.TPL", nullptr},
      {true, {Parm::DLBL}, "ZQN2VHDB.TPL", nullptr},
      kNotTested,
      {true, {Parm::DBD}, "ZQN2MTHD.TPL", nullptr}}},
    {[](E e) { return e.isCalledApp && e.ddName == "QYZAPP"; },
     {{true, {}, "ZQN2MQYA.TPL", nullptr},
      {true, {}, "ZQN2VQYA.TPL", nullptr},
      {true, {}, "ZQN2CVEA.TPL", nullptr},
      {true, {}, "ZQN2MTEA.TPL", nullptr}}},
    {[](E e) { return bool(e.isCalledApp); },
     {{true, {Parm::XAPP}, "ZQN2MCAL.TPL", nullptr},
      {true, {Parm::XAPP}, "ZQN2VCAL.TPL", nullptr},
      {true, {Parm::XAPP}, "ZQN2CVCL.TPL", nullptr},
      {true, {Parm::XAPP}, "ZQN2MTCL.TPL", nullptr}}},
    {[](E e) { return e.fileType == 3 || e.fileType == 17; },
     {{true, {Parm::DD, Parm::DSN}, "ZQN2MKXI.TPL", "ZQN2MKXO.TPL"},
      {true, {Parm::DLBL, Parm::DSN}, "ZQN2VKXI.TPL", "ZQN2VKXO.TPL"},
      {true, {Parm::DD, Parm::DSN}, "ZQN2CVVI.TPL", "ZQN2CVVO.TPL"},
      {true, {Parm::DD, Parm::DSN}, "ZQN2MTVI.TPL", "ZQN2MTVO.TPL"}}},
    {[](E e) { return e.fileType == 11; },
     {{true, {Parm::DD, Parm::DSN}, "ZQN2MLSI.TPL", "ZQN2MLSO.TPL"}, kNotTested, kNotTested, kNotTested}},
    {[](E e) { return e.fileType == 10 || e.fileType == 13; },
     {{true, {Parm::DD, Parm::DSN, Parm::RECFM, Parm::LRECL, Parm::BLK}, "ZQN2MSDI.TPL", "ZQN2MSDO.TPL"},
      {true,
       {Parm::DLBL, Parm::DSN, Parm::SYSNUM, Parm::RECFM, Parm::LRECL, Parm::BLK},
       "ZQN2VQEI.TPL",
       "ZQN2VQEO.TPL"},
      {true, {Parm::DD, Parm::DSN, Parm::RECFM, Parm::LRECL, Parm::BLK}, "ZQN2CKXI.TPL", "ZQN2CKXO.TPL"},
      {true, {Parm::DD, Parm::DSN, Parm::RECFM, Parm::LRECL, Parm::BLK}, "ZQN2MTSI.TPL", "ZQN2MJRW.TPL"}}},
};

const char* parmName(Parm parm) {
    switch (parm) {
        case Parm::DBD: return "QYZDBD";
        case Parm::DLBL: return "QYZDLBL";
        case Parm::XAPP: return "QYZXAPP";
        case Parm::DD: return "QYZDD";
        case Parm::DSN: return "QYZDSN";
        case Parm::SYSNUM: return "QYZSYSNUM";
        case Parm::RECFM: return "QYZRECFM";
        case Parm::LRECL: return "QYZLRECL";
        case Parm::BLK: return "QYZBLK";
    }
    return "";
}

// Variable records: "VB", the record length plus 4 and plus 8; fixed records: "FB" and the
// record length for both.
AString parmValue(Parm parm, const DDFile& entry) {
    // A length of 80 gives 84 and 88 for variable records, and 80 and 80 for fixed ones.
    const long length = entry.recordLength;
    switch (parm) {
        case Parm::DBD:
        case Parm::DLBL:
        case Parm::XAPP:
        case Parm::DD: return entry.ddName;
        case Parm::DSN: return entry.systemName;
        case Parm::SYSNUM: return entry.sysNumber;
        case Parm::RECFM: return entry.hasVariableRecs ? "VB" : "FB";
        case Parm::LRECL: return AString(entry.hasVariableRecs ? length + 4 : length);
        case Parm::BLK: return AString(entry.hasVariableRecs ? length + 8 : length);
    }
    return AString();
}

// Ties a column of kRules to the part type its templates are run with. The banner appears in the
// trace only for an entry that no rule takes.
struct Directive {
    Column column;
    const char* partType;
    const char* traceName;
    const char* banner;
};
const Directive kDd{Column::Dd, "QYZJCX", "processDdFileList",
                    "============= Host_TemplateMgr::processDdFileList ================="};
const Directive kDlbl{Column::Dlbl, "QYZJCX", "processDlblFileList",
                      "============= Host_TemplateMgr::processDlblFileList ================="};
const Directive kAllocZV{Column::AllocZV, "QYZRXX", "processAllocFileListZV",
                         "============ Host_TemplateMgr::processAllocFileListZV ================"};
const Directive kAllocJRW{Column::AllocJRW, "QYZCLX", "processAllocFileList",
                          "============= Host_TemplateMgr::processAllocFileList ================="};

// The result points into kRules and stays valid for the whole run. Null means that no rule tested
// in this column fits the entry.
const Cell* cellFor(const Directive& directive, const DDFile& entry) {
    for (const Rule& rule : kRules) {
        const Cell& cell = rule.cells[static_cast<int>(directive.column)];
        if (cell.tested && rule.fits(entry)) return &cell;
    }
    return nullptr;
}

// On an HXB target a spool file made serial gets no label.
bool skipsTemplates(const Directive& directive, const DDFile& entry) {
    return directive.column == Column::Dlbl && entry.savedfileType == 14;
}

// Walks the list of DD files, which has to be built for the current application beforehand, and
// writes to jcxStream, which has to be open.
void expandList(Host_TemplateMgr& manager, const Directive& directive, const AString& member) {
    ZQN_TRACE(module, 1) << "ABoolean Host_TemplateMgr::" << directive.traceName << "(const AString& \"" << member
                         << "\")" << std::endl;
    for (const DDFile* entry : objects<DDFile>(DDFile::list_pAll)) {
        const Cell* cell = cellFor(directive, *entry);
        // Such an entry is mentioned in the trace alone: nothing is written for it, no message is
        // reported, and the walk goes on with the next entry.
        if (cell == nullptr) {
            ZQN_TRACE(module, 1) << directive.banner << std::endl;
            ZQN_TRACE(module, 1) << "--> BAD FILE TYPE: ddName(" << entry->ddName << "), type("
                                 << static_cast<int>(entry->fileType) << ")" << std::endl;
            ZQN_TRACE(module, 1) << "======================================================================"
                                 << std::endl;
            continue;
        }
        // Defined even when skipsTemplates holds, which keeps the removal at the end of the loop
        // the same for each entry that has a cell.
        for (Parm parm : cell->parms) SymParm::set(parmName(parm), parmValue(parm, *entry));
        if (!skipsTemplates(directive, *entry)) {
            if (cell->output == nullptr) {
                manager.processTemplate(member, directive.partType, cell->input, manager.jcxStream);
            } else {
                // The two tests are independent. A file used both ways gets the input template and
                // then the output template, and one with neither flag gets nothing.
                if (entry->hasInput) manager.processTemplate(member, directive.partType, cell->input, manager.jcxStream);
                if (entry->hasOutput)
                    manager.processTemplate(member, directive.partType, cell->output, manager.jcxStream);
            }
        }
        for (auto parm = std::rbegin(cell->parms); parm != std::rend(cell->parms); ++parm) SymParm::remove(parmName(*parm));
    }
}
}  // namespace

ABoolean Host_TemplateMgr::processDdFileList(const AString& member) {
    expandList(*this, kDd, member);
    return true;
}

ABoolean Host_TemplateMgr::processDlblFileList(const AString& member) {
    expandList(*this, kDlbl, member);
    return true;
}

ABoolean Host_TemplateMgr::processAllocFileListZV(const AString& member) {
    expandList(*this, kAllocZV, member);
    return true;
}

// Takes the JRW column, although the name does not say so; ?ALLOC? leads here for the JRW target
// or when the dialect asks for this form.
ABoolean Host_TemplateMgr::processAllocFileList(const AString& member) {
    expandList(*this, kAllocJRW, member);
    return true;
}
