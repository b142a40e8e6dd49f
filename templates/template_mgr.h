// The template manager of a run: writes the companion parts of every generated member
// (preparation commands and jobs, run jobs, link-edit and bind parts, transaction-table
// entries) from template files, and records every part in the parts control file. One object
// per run, of the class of the target family that the symbolic parameter "QYZENV" names; the
// family classes are in templates/template_families.h.
#pragma once

#include <cstdint>

#include "platform/astring.h"
#include "services/files.h"
#include "services/run_statics.h"
#include "templates/parts_control_file.h"
#include "templates/preparation_record.h"

class Gex_Appl;
class Gex_MapGroup;
class Gex_Table;

class TemplateMgr {
public:
    // The directories a manager and the part writers ask for.
    enum Enum_PathTypes {
        path_GenOut = 0,       // generated parts, run-level files, the parts control file
        path_Templates = 1,    // default directory of every template
        path_PrepDest = 2,     // destination directory of the preparation record
        path_LinkEdit = 3,     // link-edit override files
        path_BindControl = 4,  // bind-control override files
    };

    TemplateMgr(const TemplateMgr&) = delete;
    TemplateMgr& operator=(const TemplateMgr&) = delete;

    // The virtual operations, in slot order.
    virtual ~TemplateMgr();
    // Opens the run-level files and writes their headers.
    virtual ABoolean open() = 0;
    // Writes the trailers and parts-control entries of the run-level files and closes them.
    virtual ABoolean close() = 0;
    // The companion parts of one generated member.
    virtual ABoolean add(const Gex_Appl* appl) = 0;
    virtual ABoolean add(const Gex_MapGroup* mapGroup) = 0;
    virtual ABoolean add(const Gex_Table* table) = 0;
    // Copies one template into the stream, substituting symbolic parameters.
    virtual ABoolean processTemplate(const AString& member, const char* partType, const AString& templateName,
                                     OutputFile& outStream) = 0;

    // Creates the manager of the family "QYZENV" names and, outside library-control mode
    // (no parts table), opens it. False, and nothing changed, when a manager exists already.
    static ABoolean createTemplateMgr(std::uint32_t partsTableAddress);
    // Closes (outside library-control mode, in a run below return code 12) and deletes the
    // manager; nothing when there is none. The run-level files are written whole or not at all.
    static void deleteTemplateMgr();

    // On HXABATCH, QDBBMP and HXBBATCH the run job (genExecJcl) runs batch applications only:
    // a transaction application there is refused (severe message 93 naming it, its type and
    // the target) before any part of it is written.
    void refuseOnlineApplicationInRunJob(const Gex_Appl& appl) const;

    // The directory of a path type: "." when none is configured, otherwise the configured text
    // with its symbolic parameters substituted, made absolute, without a trailing '/'. Reads
    // only the run's options, never the manager's state.
    void resolvePath(Enum_PathTypes type, AString& aPath) const;

    // Defines / removes the thirteen preparation parameters of the preparation record.
    ABoolean setPrepParms(const PreparationRecordView& prepRecord);
    ABoolean removePrepParms();
    // The preparation record of the run's Control record; a null view (fourteen empty texts)
    // when the caller gave none.
    static PreparationRecordView preparationRecord();

    // A folder of this machine (its name in UTF-8) as the text of a part names it: in the
    // workstation code page of the run's conversion table, like the rest of the part.
    static AString folderAsPartText(const AString& folder);
    // A folder as the operand of a command in the part: in a preparation job of the PC (.RXP)
    // and in the preparation commands (.PRP, FROM(...)), whose command languages end an operand
    // at a blank, between quotation marks when it holds one (the folder holds no quotation mark:
    // the run refuses it); elsewhere as it stands.
    static AString folderAsCommandOperand(const AString& folder, const OutputFile& part);

    // Opens the stream on the generation directory + "/" + member + extension.
    void openPartFile(const AString& member, const AString& extension, OutputFile& stream);
    // The path of a file in a directory; a file name that would leave the directory is refused
    // (severe message 58 naming the path).
    static AString pathIn(const AString& directory, const AString& fileName);

    // The manager of the run, owned here; null before the Control task and after the tear-down.
    static RunOwner<TemplateMgr> tm;

    ABoolean _doPrepFlag = false;  // preparation files are wanted (genPrepJcl)
    ABoolean _doExecFlag = false;  // a run job is wanted (genExecJcl); a family's open may clear it
    PartsControlFile pcf;          // the parts control file
    OutputFile prpStream;          // the preparation command file
    OutputFile jcpStream;          // the preparation job
    ABoolean isRVLT = false;       // library-control mode: the caller passed a generated-parts list

protected:
    TemplateMgr() = default;
};
