/*
 * Gives the template managers common ways to locate part files, choose part types and copy
 * template text. Copying has two layers: readTemplate() finds the template and hands out its lines
 * in pieces, and copyTemplateText() supplies the callback that resolves symbolic parameters and
 * writes each piece. The helpers keep no state of their own, but several read taskSet or the
 * SymParm table, so their results follow what is set there at the time of the call.
 */
#include "templates/family_parts.h"

#include <algorithm>
#include <ostream>

#include "driver/symparm.h"
#include "model/map_group.h"
#include "model/table.h"
#include "platform/system.h"
#include "services/condition.h"
#include "services/enum_texts.h"
#include "services/files_in_messages.h"
#include "services/parts_folder.h"
#include "services/task_set.h"
#include "templates/generated_parts.h"
#include "templates/template_mgr.h"

bool noPrepLink() { return taskSet.ctlView().noPrepLink() != 0; }
std::int32_t controlPartType() { return noPrepLink() ? 9 : 5; }
std::int32_t objectPartType() { return noPrepLink() ? 10 : 2; }
std::int32_t prepJobPartType() { return noPrepLink() ? 13 : 5; }

AString memberFilePath(const AString& member, const char* partType,
                       const char* extension) {
    return TemplateMgr::pathIn(partsFolder(member, partType), member + extension);
}

void noteTablePart(Module& unit, unsigned long site, const TemplateMgr& manager, const Gex_Table& table,
                   std::int32_t type) {
    constexpr int kTablePartFromPreparationMessage = 99;
    constexpr EnumSev kSevWarning = 4;
    const AString part = table.genName_ + ".TAB";
    report(unit, static_cast<int>(site), kTablePartFromPreparationMessage, kSevWarning,
           {table.name(), part, enumToString(taskSet.targetSystem())});
    if (manager.isRVLT && platform::fileExists(memberFilePath(table.genName_, "QYZTAB", ".TAB").str()))
        addGenPart(part, kBinaryPart, type);
}

bool failedUnreported(const OutputFile& stream) { return stream.failed() && !stream.failureReported(); }

void readTemplate(const AString& name, const AString& directory, const std::function<void(const AString&)>& copyLine) {
    constexpr unsigned kLineChars = 127;
    AString path;
    findFile(name, directory, path);
    InputFile input(path);
    SymParm::add("QYZTEMPLATE", path);
    AString whole;
    while (input.readLine(whole)) {
        // Positions count from 1. A line of 300 characters goes out as 1-127, 128-254 and 255-300,
        // the last piece being min(127, 301 - 255) = 46 long. The test stands at the end so that
        // an empty line is still handed over once, as an empty piece.
        unsigned start = 1;
        do {
            copyLine(whole.plainSubString(start, std::min(kLineChars, whole.length() + 1 - start)));
            start += kLineChars;
        } while (start <= whole.length());
    }
    SymParm::remove("QYZTEMPLATE");
}

void copyTemplateText(Module& unit, unsigned long site, const AString& name, const AString& directory,
                      OutputFile& out, const std::function<void(AString&)>& shape) {
    constexpr int kUnresolvedLine = 65;
    unsigned long lineNumber = 0;
    readTemplate(name, directory, [&](const AString& line) {
        // Counts pieces, not template lines: a line of 300 characters advances it by three.
        ++lineNumber;
        AString resolved;
        if (!SymParm::resolve(line, resolved)) {
            report(unit, site, kUnresolvedLine, kSevInfo, {AString(lineNumber), name, pathInMessage(out.name())});
            out << line << std::endl;
            return;
        }
        // The default shape is an empty function, and calling that would throw.
        if (shape) shape(resolved);
        out << resolved << std::endl;
    });
}

// User id AB and a time written 12:34:56 give ABZZ3456.
AString preparationProcName() {
    AString user = SymParm::getValue("QYZUSRID").plainSubString(1, 4, 'Z');
    const AString& time = taskSet.genTime;
    return user + time.plainSubString(4, 2) + time.plainSubString(7, 2);
}

AString mapGroupPartName(const Gex_MapGroup& group) { return taskSet.isNLSEnabled ? group.name() : group.genName_; }
