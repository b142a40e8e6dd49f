// The midrange manager's message files and data-description entries: a message table becomes a
// message file (.MSG) written from a head, one template per row and a trailer, and a step of
// the command-language job that processes it; the data-description parts of an application's
// files are recorded in the parts control file.
#include <ostream>

#include "driver/symparm.h"
#include "model/files.h"
#include "model/table.h"
#include "services/condition.h"
#include "services/enums.h"
#include "services/files.h"
#include "services/module.h"
#include "services/task_set.h"
#include "templates/family_parts.h"
#include "templates/generated_parts.h"
#include "templates/host_interpreter.h"
#include "templates/host_unit.h"
#include "templates/template_families.h"

namespace {
Module& module = hostUnit;

// The caller's type of a data-description part.
constexpr std::int32_t kDataDescriptionType = 20;
// The part parameters of the message templates: neither QYZTWASIZE nor QYZPOSSIGN.
constexpr HostPartParms kMessageParms{false, false};
}  // namespace

ABoolean RXMDS_TemplateMgr::openWith(const AString& tableName) {
    ZQN_TRACE(module, 1) << "ABoolean RXMDS_TemplateMgr::openWith(const AString& tableName)" << std::endl;
    target = SysRXMDS;
    // Opened whether or not preparation is wanted.
    const AString path = memberFilePath(tableName, "QYZMGF", ".MSG");
    msgStream.open(path);
    ZQN_TRACE(module, 1) << "-> PREP MSG FILE: " << path << std::endl;
    SymParm::set("QYZTBLNAME", tableName);
    processMsgTemplate("ZQN24TCM.TPL");
    return true;
}

ABoolean RXMDS_TemplateMgr::processMsgTemplate(const AString& templateName, OutputFile& outStream) {
    ZQN_TRACE(module, 1) << "ABoolean RXMDS_TemplateMgr::processMsgTemplate(const AString& \"" << templateName
                         << "\", OutputFile& outStream)" << std::endl;
    if (!outStream.isOpen() || failedUnreported(outStream)) assertionFailed(module, 70, __LINE__, "outStream");
    // The templates see the Control request's member, whatever table the file is named after.
    defineHostPartParms(*this, taskSet.mbrName, "QYZMGF", kMessageParms);
    AString directory;
    resolvePath(path_Templates, directory);
    // No directives: every line is text.
    copyTemplateText(module, 71, templateName, directory, outStream, [&](AString& resolved) {
        if (resolved.length() > RXMDS_TemplateMgr::kMessageLineWidth && &outStream != &prpStream)
            resolved = resolved.plainSubString(1, RXMDS_TemplateMgr::kMessageLineWidth);
    });
    removeHostPartParms(kMessageParms);
    return true;
}

ABoolean RXMDS_TemplateMgr::processMsgTemplate(const AString& templateName) {
    return processMsgTemplate(templateName, msgStream);
}

ABoolean RXMDS_TemplateMgr::closeMsgFile() {
    ZQN_TRACE(module, 1) << "ABoolean RXMDS_TemplateMgr::closeMsgFile()" << std::endl;
    if (preparationWanted() && failedUnreported(msgStream))
        assertionFailed(module, 72, __LINE__, "!(_doPrepFlag || isRVLT) || msgStream.good()");
    processMsgTemplate("ZQN24TEM.TPL");
    msgStream.close();
    SymParm::remove("QYZTBLNAME");
    return true;
}

ABoolean RXMDS_TemplateMgr::addMsgFile(const Gex_Table* table) {
    ZQN_TRACE(module, 1) << "ABoolean RXMDS_TemplateMgr::addMsgFile(Gex_Table const *aTable)" << std::endl;
    if (preparationWanted() && failedUnreported(prpStream))
        assertionFailed(module, 73, __LINE__, "!(_doPrepFlag || isRVLT) || prpStream.good()");
    if (failedUnreported(pcf)) assertionFailed(module, 73, __LINE__, "pcf.good()");
    const AString& member = table->genName_;
    SymParm::set("QYZENTRY", member);
    // A message file whose write failed (the failure has been reported) is not recorded.
    if (!msgStream.failed()) {
        pcf.addMGF(member);
        if (isRVLT) addGenPart(member + ".MSG", kTextPart, 5);
    }
    // A run without applications and map groups of print maps gets its job from the first
    // message table, whether or not preparation is wanted.
    if (!clJobsOpen) {
        clJobsOpen = true;
        clJobsName = member;
        const AString path = memberFilePath(member, "QYZCLJ", ".CLJ");
        cljStream.open(path);
        ZQN_TRACE(module, 1) << "-> PREP CLJ FILE: " << path << std::endl;
        writeJobCard(member);
    }
    processTemplate(member, "QYZMGF", "ZQN24TMJ.TPL", cljStream);
    if (preparationWanted()) processTemplate(member, "QYZMGF", "ZQN2OPCA.TPL", prpStream);
    SymParm::remove("QYZENTRY");
    return true;
}

// The part is named as the data-description writer names it: after the file's system name.
ABoolean RXMDS_TemplateMgr::addDDSFile(const Gex_File* file) {
    ZQN_TRACE(module, 1) << "ABoolean RXMDS_TemplateMgr::addDDSFile(Gex_File const *aFile)" << std::endl;
    if (preparationWanted() && (failedUnreported(jcpStream) || failedUnreported(prpStream)))
        assertionFailed(module, 74, __LINE__, "!(_doPrepFlag || isRVLT) || (jcpStream.good() && prpStream.good())");
    if (failedUnreported(pcf)) assertionFailed(module, 74, __LINE__, "pcf.good()");
    const AString& member = file->systemName;
    SymParm::set("QYZENTRY", member);
    pcf.addDDS(member);
    if (preparationWanted()) processTemplate(member, "QYZDDS", "ZQN2OPCA.TPL", prpStream);
    SymParm::remove("QYZENTRY");
    if (isRVLT) addGenPart(member + ".DDS", kTextPart, kDataDescriptionType);
    return true;
}
