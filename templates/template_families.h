// The template managers of the target families. The factory (TemplateMgr::createTemplateMgr)
// creates one of the leaf classes by the value of "QYZENV":
//   DKWTXMR_TemplateMgr                               DKWTXMR
//   Host_TemplateMgr (abstract)
//     HXA_TemplateMgr (abstract)
//       JRW_, HXABATCH_, HXATXMR_, QDBVS_, QDBBMP_     JRW, HXABATCH, HXATXMR, QDBVS, QDBBMP
//     HXB_TemplateMgr (abstract)
//       HXBBATCH_, HXBTXMR_                            HXBBATCH, HXBTXMR
//     ZV_TemplateMgr (abstract)
//       ZV_Tran_TemplateMgr                            ZVDTL, ZVBATCH
//     RXMDS_TemplateMgr                                RXMDS
#pragma once

#include <cstdint>
#include <functional>

#include "platform/astring.h"
#include "services/enums.h"
#include "services/files.h"
#include "templates/template_mgr.h"

class Gex_File;

// The manager of the PC transaction monitor: no run job, its own interpreter.
class DKWTXMR_TemplateMgr : public TemplateMgr {
public:
    ~DKWTXMR_TemplateMgr() override;
    ABoolean open() override;
    ABoolean close() override;
    ABoolean add(const Gex_Appl* appl) override;
    ABoolean add(const Gex_MapGroup* mapGroup) override;
    ABoolean add(const Gex_Table* table) override;
    ABoolean processTemplate(const AString& member, const char* partType, const AString& templateName,
                             OutputFile& outStream) override;

private:
    void checkStreams(int site) const;
    void announce(const AString& member, const char* partType);
    void addProgramEntry(const AString& member, const char* entryTemplate);
    void addTransactionEntries(const AString& member, const Gex_Appl& appl);
};

// The managers of the host targets, which share the host template interpreter.
class Host_TemplateMgr : public TemplateMgr {
public:
    ~Host_TemplateMgr() override;
    // Copies the template into the stream line by line, substituting symbolic parameters and
    // expanding the directive lines ?ALLOC?, ?DD?, ?DLBL? and ?LINK? (templates/host_interpreter.cpp).
    ABoolean processTemplate(const AString& member, const char* partType, const AString& templateName,
                             OutputFile& outStream) override;
    // A member's own template in the override directory of `type` replaces the family's: when
    // the file is there, its directory and name; otherwise the template directory, and the
    // name is left as it was.
    void locateOverride(const AString& overrideFile, AString& dirOut, AString& templateOut,
                        TemplateMgr::Enum_PathTypes type);

    // The file-list directives: one small template per entry of the DD file list, written to
    // the run job.
    ABoolean processDdFileList(const AString& member);
    ABoolean processDlblFileList(const AString& member);
    ABoolean processAllocFileListZV(const AString& member);
    ABoolean processAllocFileList(const AString& member);

    // A control part of a member: the part type its directory is resolved under, its
    // extension, the part type its template is read under and the trace line's label.
    struct MemberPart {
        const char* partType;
        const char* extension;
        const char* templatePartType;
        const char* traceLabel;
    };
    static constexpr MemberPart kLinkEditPart{"QYZLNK", ".LNK", "QYZLED", "-> LNK FILE: "};
    static constexpr MemberPart kBindControlPart{"QYZBND", ".BND", "QYZBND", "-> BIND CONTROL FILE: "};
    // Writes the member's control part from the template (a link-edit template is read from
    // linkEditDir, a bind template from bindDir); false when its write failed.
    bool writeMemberPart(const AString& member, const MemberPart& part, const AString& templateName);
    // Every member that gets a link-edit part starts from the family's template in the
    // template directory; only an application's own override file replaces it.
    void resetLinkEditTemplate();

    // The run job of a family: its part type, extension and the trace line's label.
    struct RunJobFile {
        const char* partType;
        const char* extension;
        const char* traceLabel;
    };
    // The run job, opened at its first use: when the manager opens outside library-control
    // mode, at the add's first run step in library-control mode. So an add without a run step
    // (a map group, a table), which opens the run-level files anew, neither writes the run job
    // empty over the one an application's add wrote nor lists it.
    OutputFile& runJob(const RunJobFile& file);
    // The run job is written in this opening of the manager.
    bool runJobOpen() const { return _doExecFlag && jcxStream.isOpen(); }

    // The run's jobs of the HXB and ZV families, which differ only in their names: the run job's
    // part type and extension, the preparation job's, the template that ends the preparation
    // job, and the parts control file's entry writer of each job.
    struct RunJobs {
        const char* runJobPartType;
        const char* runJobExtension;
        const char* prepJobPartType;
        const char* prepJobExtension;
        const char* prepJobEnd;
        ABoolean (PartsControlFile::*addRunJob)(const AString&);
        ABoolean (PartsControlFile::*addPrepJob)(const AString&);
    };
    // Closes the run's jobs, preparation command file and parts control file. Each file is
    // closed before it is announced and recorded; one whose write failed (the failure has been
    // reported) is neither. Every part is recorded in the generated-parts list as `partType`.
    void closeRunJobs(const RunJobs& jobs, bool prep, std::int32_t partType);

    Enum_System target = static_cast<Enum_System>(0);  // copied by the families' open
    AString linkEditTemplateName;  // link-edit template of the current member
    AString bindDir;               // directory the bind-control template is read from
    AString linkEditDir;           // directory the link-edit template is read from
    OutputFile jcxStream;          // the run job
    OutputFile cljStream;          // the job part of the RXMDS manager

protected:
    Host_TemplateMgr() = default;
};

// The main host targets (templates/hxa_family.cpp): a preparation command file, a preparation
// job, a run job and the parts control file per run; link-edit and bind parts per member.
class HXA_TemplateMgr : public Host_TemplateMgr {
public:
    ~HXA_TemplateMgr() override;
    ABoolean open() override;
    ABoolean close() override;
    // The member's link-edit control part (library-control mode).
    ABoolean processLinkFile(const AString& member, const AString& defaultTemplate);
    // The member's bind control part.
    ABoolean processBindFile(const AString& member, const AString& bindTemplate);

protected:
    HXA_TemplateMgr() = default;
    // The parts of one application, map group or table: the frames the five targets share;
    // `className` names the manager in the trace.
    ABoolean addApplication(const Gex_Appl* appl, const char* className);
    ABoolean addMapGroup(const Gex_MapGroup* mapGroup, const char* className);
    ABoolean addTable(const Gex_Table* table, const char* className);

private:
    void addTxmrEntries(const AString& member, const Gex_Appl& appl);
    // The transaction monitor's program entry (.PPT) of a member, from the entry template.
    void addProgramEntry(const AString& member, const char* entryTemplate);
    // Announces a finished part of the member in the preparation: in the preparation job under
    // library control, else in the preparation command file.
    void announce(const AString& member, const char* partType);
    // The consistency checks of an add; the application's also test the preparation job.
    void checkStreams(int site, bool withPrepJob) const;
};

// A leaf of the main host family: the five differ only in the name their traces give them.
template <const char* className>
class HXA_Leaf : public HXA_TemplateMgr {
public:
    ABoolean add(const Gex_Appl* appl) override { return addApplication(appl, className); }
    ABoolean add(const Gex_MapGroup* mapGroup) override { return addMapGroup(mapGroup, className); }
    ABoolean add(const Gex_Table* table) override { return addTable(table, className); }
};

inline constexpr char kJRWName[] = "JRW_TemplateMgr";
inline constexpr char kHXABATCHName[] = "HXABATCH_TemplateMgr";
inline constexpr char kHXATXMRName[] = "HXATXMR_TemplateMgr";
inline constexpr char kQDBVSName[] = "QDBVS_TemplateMgr";
inline constexpr char kQDBBMPName[] = "QDBBMP_TemplateMgr";

class JRW_TemplateMgr final : public HXA_Leaf<kJRWName> {};
class HXABATCH_TemplateMgr final : public HXA_Leaf<kHXABATCHName> {};
class HXATXMR_TemplateMgr final : public HXA_Leaf<kHXATXMRName> {};
class QDBVS_TemplateMgr final : public HXA_Leaf<kQDBVSName> {};
class QDBBMP_TemplateMgr final : public HXA_Leaf<kQDBBMPName> {};

// The second host system (templates/hxb_family.cpp): a preparation command file, a
// preparation job, on HXBBATCH a run job, and the parts control file per run; the leaves add
// the parts of their members.
class HXB_TemplateMgr : public Host_TemplateMgr {
public:
    ~HXB_TemplateMgr() override;
    ABoolean open() override;
    ABoolean close() override;

protected:
    HXB_TemplateMgr() = default;
    // The frame every add shares: its trace line and consistency checks, and under library
    // control the open before the work and the close after it. `work` runs only when the
    // manager is open.
    enum class MemberKind { Application, MapGroup, Table };
    ABoolean addFrame(const char* trace, MemberKind kind, const void* member, const std::function<void()>& work);
    // The program entry (.PPT) of a member, from the entry template; recorded for the member.
    void addProgramEntry(const AString& member, const char* entryTemplate);
    // The COBOL source's entry of an application.
    void recordSource(const Gex_Appl& appl, bool txmr);
    // The compile step of an application, with the link-edit template its "?LINK?" line reads:
    // the application's override file, else the default given.
    void prepareApplication(const Gex_Appl& appl, const char* defaultLinkEdit, const char* compileStep);
    // The parts of a table program, and of a mapping program (which leaves QYZCOBOLTYPE
    // defined for the entry that may follow).
    void addTableProgram(const AString& member);
    void addMappingProgram(const AString& program);
    bool preparationWanted() const { return _doPrepFlag || isRVLT; }
};

class HXBBATCH_TemplateMgr : public HXB_TemplateMgr {
public:
    ~HXBBATCH_TemplateMgr() override;
    ABoolean add(const Gex_Appl* appl) override;
    ABoolean add(const Gex_MapGroup* mapGroup) override;
    ABoolean add(const Gex_Table* table) override;
};

class HXBTXMR_TemplateMgr : public HXB_TemplateMgr {
public:
    ~HXBTXMR_TemplateMgr() override;
    ABoolean add(const Gex_Appl* appl) override;
    ABoolean add(const Gex_MapGroup* mapGroup) override;
    ABoolean add(const Gex_Table* table) override;

private:
    void addTransactionEntries(const AString& member, const Gex_Appl& appl);
};

// The ZV family: the application add is shared, map groups and tables are the leaf's.
class ZV_TemplateMgr : public Host_TemplateMgr {
public:
    ~ZV_TemplateMgr() override;
    ABoolean open() override;
    ABoolean close() override;
    ABoolean add(const Gex_Appl* appl) override;
    using TemplateMgr::add;
    // The member's link-edit control part from the template, announced in the preparation.
    ABoolean processLinkFile(const AString& member, const AString& linkTemplate);

protected:
    ZV_TemplateMgr() = default;
    void checkStreams(int site) const;
    void prepareMember(const AString& member, const char* partType, const char* linkTemplate, const char* extension,
                       std::int32_t kind);
};

class ZV_Tran_TemplateMgr : public ZV_TemplateMgr {
public:
    ~ZV_Tran_TemplateMgr() override;
    using ZV_TemplateMgr::add;
    ABoolean add(const Gex_MapGroup* mapGroup) override;
    ABoolean add(const Gex_Table* table) override;
};

// The midrange manager (templates/rxmds_family.cpp, rxmds_message_files.cpp): command-language
// parts instead of job-control jobs, its own interpreter, the message files of message tables
// and the entries of data-description parts.
class RXMDS_TemplateMgr : public Host_TemplateMgr {
public:
    // Substituted lines of a message file longer than this are cut (the preparation command
    // file keeps its lines whole).
    static constexpr unsigned kMessageLineWidth = 78;
    ~RXMDS_TemplateMgr() override;
    ABoolean open() override;
    ABoolean close() override;
    ABoolean add(const Gex_Appl* appl) override;
    ABoolean add(const Gex_MapGroup* mapGroup) override;
    ABoolean add(const Gex_Table* table) override;
    ABoolean processTemplate(const AString& member, const char* partType, const AString& templateName,
                             OutputFile& outStream) override;

    // The message file of a message table: opened with its head, one template per row, the
    // trailer; then recorded, with its step in the command-language job.
    ABoolean openWith(const AString& tableName);
    ABoolean processMsgTemplate(const AString& templateName, OutputFile& outStream);
    ABoolean processMsgTemplate(const AString& templateName);
    ABoolean closeMsgFile();
    ABoolean addMsgFile(const Gex_Table* table);
    // The entry of a file's data-description part.
    ABoolean addDDSFile(const Gex_File* file);

    OutputFile msgStream;     // the message file of the message table being written
    OutputFile clrStream;     // the run-time command-language program
    ABoolean clJobsOpen = false;  // the command-language streams are open
    // The member the command-language parts were opened under: the run's member, or the first
    // map group or message table of a run without applications.
    AString clJobsName;

private:
    bool preparationWanted() const { return _doPrepFlag || isRVLT; }
    ABoolean addFrame(const char* trace, int kind, const void* member, const AString& entry,
                      const std::function<void()>& work);
    // Opens the preparation program and the job under the member (with the run-time program
    // when asked), in the directory of the command-language parts.
    void openClJobs(const AString& member, bool withRunTime);
    // The job card of the job: the options' template, else the family's.
    void writeJobCard(const AString& member);
};
