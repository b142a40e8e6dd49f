#include "templates/template_mgr.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <system_error>
#include <utility>

#include "driver/symparm.h"
#include "platform/code_page_service.h"
#include "model/application.h"
#include "platform/codepage_conversion.h"
#include "services/condition.h"
#include "services/control_record.h"
#include "services/files.h"
#include "services/files_in_messages.h"
#include "services/enum_texts.h"
#include "services/module.h"
#include "services/parts_folder.h"
#include "services/target_set.h"
#include "services/task_set.h"
#include "templates/framework_unit.h"
#include "templates/template_families.h"

Module frameworkUnit("ZQNSPTPL", "HC");

namespace {
Module& module = frameworkUnit;

// The families by the value of "QYZENV", compared as whole texts in this order.
struct Family {
    const char* env;
    TemplateMgr* (*make)();
};
template <class T>
TemplateMgr* make() {
    return new T;
}
constexpr Family kFamilies[] = {
    {"QDBBMP", make<QDBBMP_TemplateMgr>},     {"QDBVS", make<QDBVS_TemplateMgr>},
    {"HXATXMR", make<HXATXMR_TemplateMgr>},   {"HXABATCH", make<HXABATCH_TemplateMgr>},
    {"DKWTXMR", make<DKWTXMR_TemplateMgr>},   {"JRW", make<JRW_TemplateMgr>},
    {"HXBBATCH", make<HXBBATCH_TemplateMgr>}, {"HXBTXMR", make<HXBTXMR_TemplateMgr>},
    {"RXMDS", make<RXMDS_TemplateMgr>},       {"ZVDTL", make<ZV_Tran_TemplateMgr>},
    {"ZVBATCH", make<ZV_Tran_TemplateMgr>},
};

// The preparation parameters in the order they are defined and removed. Upper-cased values
// go through SymParm::set, the others through SymParm::add. The destination directory has no
// field: its value is the resolved path (its full path), which keeps its case, as the
// preparation commands name it (DIRECTORY(...)): a folder's name may tell cases apart.
struct PrepParm {
    const char* name;
    AString (PreparationRecordView::*field)() const;
    bool upperCased;
};
const PrepParm kPrepParms[] = {
    {"QYZPREPSQLDB", &PreparationRecordView::sqlDatabase, true},
    {"QYZPREPDBUSER", &PreparationRecordView::databaseUser, true},
    {"QYZPREPDBPASSWORD", &PreparationRecordView::databasePassword, true},
    {"QYZPREPDESTHOST", &PreparationRecordView::destinationHost, false},
    {"QYZPREPDESTUID", &PreparationRecordView::destinationUserId, false},
    {"QYZPREPDESTPASSWORD", &PreparationRecordView::destinationPassword, false},
    {"QYZPREPDESTDIR", nullptr, false},
    {"QYZPREPSESSION", &PreparationRecordView::sessionName, true},
    {"QYZPREPDESTACCOUNT", &PreparationRecordView::destinationAccount, false},
    {"QYZPREPFTPCMDDBCS", &PreparationRecordView::ftpCommandDbcs, false},
    {"QYZPREPFTPCMDSBCS", &PreparationRecordView::ftpCommandSbcs, false},
    {"QYZPREPSENDCMDDBCS", &PreparationRecordView::sendCommandDbcs, false},
    {"QYZTRANSFERTYPE", &PreparationRecordView::transferType, true},
};

// The configured directory of a path type, before substitution.
AString configuredDirectory(TemplateMgr::Enum_PathTypes type) {
    switch (type) {
        case TemplateMgr::path_GenOut: return taskSet.genOut;
        case TemplateMgr::path_Templates: return taskSet.templateDirectory;
        case TemplateMgr::path_PrepDest: return TemplateMgr::preparationRecord().destinationDirectory();
        case TemplateMgr::path_LinkEdit: return taskSet.userLinkEditFileName;
        case TemplateMgr::path_BindControl: return taskSet.userBindFileName;
    }
    internalError(module, __LINE__, "Invalid resolvePath parameter");
}

// The path made absolute against the current directory ("." and ".." steps folded, as the
// system's full-path service does), or unchanged when that cannot be done; without one
// trailing '/' (the root stays "/").
AString absoluteDirectory(const AString& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path.str(), error);
    std::string text = error ? path.str() : absolute.lexically_normal().string();
    if (text.size() > 1 && text.back() == '/') text.pop_back();
    return AString(text);
}

// A configured directory with a "%" left open is taken as it stands (SymParm::resolvePath), as a
// template line is: reported once a run (message 65, its line 1 and the field that gives it).
void reportOpenReferences() {
    constexpr int kUnresolvedLine = 65;
    const std::pair<TemplateMgr::Enum_PathTypes, const char*> fields[] = {
        {TemplateMgr::path_GenOut, "genOut"},
        {TemplateMgr::path_Templates, "templateDirectory"},
        {TemplateMgr::path_PrepDest, "destinationDirectory"},
        {TemplateMgr::path_LinkEdit, "userLinkEditFileName"},
        {TemplateMgr::path_BindControl, "userBindFileName"},
    };
    for (const auto& [type, field] : fields) {
        const AString configured = configuredDirectory(type);
        if (!SymParm::closesEveryReference(configured))
            report(module, __LINE__, kUnresolvedLine, kSevInfo, {AString(1ul), field, pathInMessage(configured)});
    }
}
}  // namespace

RunOwner<TemplateMgr> TemplateMgr::tm;

// The members are destroyed in reverse declaration order: the preparation job, the preparation
// command file (each closed when open), then the parts control file.
TemplateMgr::~TemplateMgr() = default;

ABoolean TemplateMgr::createTemplateMgr(std::uint32_t partsTableAddress) {
    ZQN_TRACE(module, 1) << "ABoolean TemplateMgr::createTemplateMgr(void)" << std::endl;
    if (Module::tracing(2)) {
        // Looked up without a condition: an undefined name is reported once, below.
        SymParm* env = SymParm::find("QYZENV");
        ZQN_TRACE(module, 2) << "-> QYZENV = " << (env ? env->value() : AString()) << std::endl;
    }
    if (tm != nullptr) return false;

    AString env = SymParm::getValue("QYZENV");
    const Family* family = nullptr;
    for (const Family& candidate : kFamilies) {
        if (env == candidate.env) {
            family = &candidate;
            break;
        }
    }
    if (family == nullptr) internalError(module, __LINE__, "Invalid value for QYZENV");

    ControlRecordView control = taskSet.ctlView();
    std::unique_ptr<TemplateMgr> manager(family->make());
    manager->_doPrepFlag = control.genPrepJcl() != 0;
    manager->_doExecFlag = control.genExecJcl() != 0;
    manager->isRVLT = partsTableAddress != 0;
    tm.reset(std::move(manager));
    reportOpenReferences();
    // In library-control mode every add opens and closes the manager itself.
    if (tm->isRVLT) return true;
    return tm->open();
}

void TemplateMgr::deleteTemplateMgr() {
    if (tm == nullptr) return;
    // The run-level files list and announce the parts of the whole run. After a run that ended
    // at return code 12 they would name parts of members never generated, so the manager is
    // not closed and its files are dropped unfinished with it; the earlier run's files stay.
    // Otherwise they take their names together, once the close has finished every one of them.
    if (!tm->isRVLT && Condition::returnCode < kSevSevere) {
        PartGroup runFiles;
        try {
            tm->close();
            runFiles.commit();
        } catch (const CndSevereError&) {
            // Reported, and the run's return code says so; the manager is deleted all the same.
        }
    }
    tm.reset();
}

void TemplateMgr::refuseOnlineApplicationInRunJob(const Gex_Appl& appl) const {
    // The targets whose managers take only batch applications into their run jobs.
    constexpr TargetSet kBatchOnlyRunJobs{SysHXABATCH, SysQDBBMP, SysHXBBATCH};
    constexpr int kOnlineApplicationInRunJobMessage = 93;
    const Enum_System target = taskSet.targetSystem();
    const unsigned char type = appl.appType();
    if (!_doExecFlag || !kBatchOnlyRunJobs.has(target) || type == Gex_Appl::appType_MainBatch ||
        type == Gex_Appl::appType_CalledBatch)
        return;
    reportSevere(module, __LINE__, kOnlineApplicationInRunJobMessage,
                 {appl.name(), type == Gex_Appl::appType_Main ? "MAIN" : "CALLED", enumToString(target)});
}

namespace {
// The workstation code page of the run, in which the parts' texts are.
const char* workstationCodePage() {
    const ConversionTable* table = findConversionTable(taskSet.convTableName);
    return table != nullptr ? table->workstation : findConversionTable(AString())->workstation;
}

bool holdsOnlyAscii(const AString& text) {
    const std::string& bytes = text.str();
    return std::none_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7F; });
}

// Every folder of the run's parts is named in the parts control file as pwspath="folder" (and
// the preparation parts name the folder of each part), in the workstation code page: a
// quotation mark in the folder would end pwspath early, and a character that code page lacks
// cannot be written there. Where the run writes the preparation commands (`preparation`), their
// operand FROM(...) names the folder as it stands, which a parenthesis would cut. Such a folder
// is refused before a part is written into it (message 64 saying why, then severe message 92
// naming the folder).
void refuseUnlistableFolder(const AString& folder, bool preparation) {
    constexpr int kFolderNotCreatedMessage = 92;
    const char* why = nullptr;
    std::string converted;
    if (folder.indexOf('"') != 0)
        why = "The folder holds a quotation mark, which pwspath=\"...\" of the parts control file cannot hold";
    else if (preparation && (folder.indexOf('(') != 0 || folder.indexOf(')') != 0))
        why = "The folder holds a parenthesis, which would cut the operand FROM(...) of the preparation commands";
    else if (!holdsOnlyAscii(folder) &&
             !platform::convertUtf8Faithfully(workstationCodePage(), folder.str(), converted))
        why = "The folder holds a character that the workstation code page of the run lacks, in which the parts "
              "control file and the preparation parts name it";
    if (why == nullptr) return;
    report(module, __LINE__, 64, kSevInfo, {AString(EINVAL), why});
    reportSevere(module, __LINE__, kFolderNotCreatedMessage, {pathInMessage(folder)});
}
}  // namespace

AString TemplateMgr::folderAsPartText(const AString& folder) {
    std::string converted;
    if (holdsOnlyAscii(folder) || !platform::convertUtf8Faithfully(workstationCodePage(), folder.str(), converted))
        return folder;
    return AString(converted);
}

AString TemplateMgr::folderAsCommandOperand(const AString& folder, const OutputFile& part) {
    const AString& name = part.name();
    const AString extension = name.length() >= 4 ? name.plainSubString(name.length() - 3, 4) : AString();
    const bool preparationPart = extension == ".RXP" || extension == ".PRP";
    if (!preparationPart || folder.indexOf(' ') == 0) return folder;
    return "\"" + folder + "\"";
}

void TemplateMgr::resolvePath(Enum_PathTypes type, AString& aPath) const {
    ZQN_TRACE(module, 1) << "ABoolean TemplateMgr::resolvePath(Enum_PathTypes \"" << static_cast<int>(type)
                         << "\", AString& aPath)" << std::endl;
    AString configured = configuredDirectory(type);
    if (configured.empty()) {
        aPath = ".";
        return;
    }
    // A reference left open keeps the text as it stands (reported when the manager is made).
    // A password parameter is never substituted into a path.
    AString substituted;
    SymParm::resolvePath(configured, substituted);
    aPath = absoluteDirectory(substituted);
    if (type == path_GenOut) refuseUnlistableFolder(aPath, _doPrepFlag || isRVLT);
}

PreparationRecordView TemplateMgr::preparationRecord() {
    ControlRecordView control = taskSet.ctlView();
    return PreparationRecordView(control.memory(), control.preparationRecord());
}

ABoolean TemplateMgr::setPrepParms(const PreparationRecordView& prepRecord) {
    AString destination;
    resolvePath(path_PrepDest, destination);
    for (const PrepParm& parm : kPrepParms) {
        AString value = parm.field ? (prepRecord.*parm.field)() : destination;
        if (parm.upperCased)
            SymParm::set(parm.name, value);
        else
            SymParm::add(parm.name, value);
    }
    return true;
}

ABoolean TemplateMgr::removePrepParms() {
    for (const PrepParm& parm : kPrepParms) SymParm::remove(parm.name);
    return true;
}

void TemplateMgr::openPartFile(const AString& member, const AString& extension, OutputFile& stream) {
    // The caller has defined QYZPTYPE; the part's member is defined here, as for its entry.
    SymParm::set("QYZMBR", member);
    AString directory;
    resolvePath(path_GenOut, directory);
    SymParm::remove("QYZMBR");
    stream.open(pathIn(directory, member + extension));
}

AString TemplateMgr::pathIn(const AString& directory, const AString& fileName) {
    AString path = directory;
    if (!path.empty() && path[path.length()] != '/') path += '/';
    path += fileName;
    refuseNameOutsideFolder(fileName, path);
    return path;
}

bool hasPartsFolder() { return TemplateMgr::tm != nullptr; }

AString partsFolder(const AString& member, const char* partType) {
    SymParm::set("QYZMBR", member);
    SymParm::set("QYZPTYPE", partType);
    AString directory;
    TemplateMgr::tm->resolvePath(TemplateMgr::path_GenOut, directory);
    SymParm::remove("QYZPTYPE");
    SymParm::remove("QYZMBR");
    return directory;
}
