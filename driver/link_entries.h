// The link lists of the Control record: call links (how a called program is linked and where
// it runs), record-conversion links and file links (which conversion table applies to a record
// or file and how), and transfer links (how control passes to another application). Each entry
// becomes an object of its class, kept in the class's list in the Control record's order for
// the whole run; analysis and generation look them up by name.
#pragma once

#include <cstdint>

#include "platform/astring.h"
#include "services/option_enums.h"
#include "services/run_statics.h"
#include "services/sequence.h"

class CallLinkEntryView;
class CrtxLinkEntryView;
class FileLinkEntryView;

class LinkEntry {
public:
    virtual ~LinkEntry() = default;
    // Enum_Linkage.
    virtual unsigned char linkage() const = 0;
    virtual unsigned char location() const = 0;

    // Empty: no conversion.
    const AString& convTableName() const { return convTableName_; }

protected:
    explicit LinkEntry(const AString& convTableName) : convTableName_(convTableName) {}

private:
    AString convTableName_;
};

class CallLink : public LinkEntry {
public:
    // From the call-link entry at that address of the caller image; appended to list_pAll.
    explicit CallLink(std::uint32_t entryAddress);

    // One call link per entry, from the first entry to the last.
    static void buildAll(std::uint32_t firstEntry);
    // The first call link whose called-name pattern matches the whole name; else a default
    // link of the target (for a function of the Control record, or for any other name).
    // Never null.
    static CallLink* find(const AString& name);
    // Deletes every call link and empties the list.
    static void deleteAll();

    unsigned char linkage() const override { return linkage_; }
    unsigned char location() const override { return location_; }
    // Enum_ParmForm.
    unsigned char parmForm() const { return parmForm_; }
    unsigned char luwControl() const { return luwControl_; }
    unsigned char remAppType() const { return remAppType_; }
    const AString& callName() const { return callName_; }
    const AString& locationName() const { return locationName_; }
    const AString& serverId() const { return serverId_; }

    static sequence list_pAll;

private:
    struct Defaults;
    explicit CallLink(const CallLinkEntryView& entry);
    // A default link: empty names, the given linkage and parameter form, all else 0.
    CallLink(unsigned char linkage, unsigned char parmForm);
    void dump() const;

    unsigned char linkage_ = 0;
    unsigned char location_ = 0;
    unsigned char parmForm_ = 0;
    unsigned char luwControl_ = 0;
    unsigned char remAppType_ = 0;
    AString callName_;
    AString locationName_;
    AString serverId_;
    ListEntry<CallLink> linkEntry_;

    static RunStatic<Defaults> defaults_;
};

class CrtxLink : public LinkEntry {
public:
    explicit CrtxLink(std::uint32_t entryAddress);

    static void buildAll(std::uint32_t firstEntry);
    // The first record-conversion link whose record-name pattern matches the whole name; else
    // the default link (linkage 2, location 0, no conversion table). Never null.
    static CrtxLink* find(const AString& recordName);
    static void deleteAll();

    unsigned char linkage() const override { return linkage_; }
    unsigned char location() const override { return location_; }
    const AString& recordName() const { return recordName_; }

    static sequence list_pAll;

private:
    struct Defaults;
    explicit CrtxLink(const CrtxLinkEntryView& entry);
    // The default link: empty names, the given linkage and location.
    CrtxLink(unsigned char linkage, unsigned char location);
    void dump() const;

    unsigned char linkage_ = 0;
    unsigned char location_ = 0;
    AString recordName_;
    ListEntry<CrtxLink> linkEntry_;

    static RunStatic<Defaults> defaults_;
};

class FileLink : public LinkEntry {
public:
    explicit FileLink(std::uint32_t entryAddress);

    static void buildAll(std::uint32_t firstEntry);
    // The first file link whose file name equals the name; null when there is none.
    static FileLink* find(const AString& fileName);
    static void deleteAll();

    // Read from the entry in the caller image, which stays unchanged for the whole run.
    unsigned char linkage() const override;
    unsigned char location() const override;
    // The file's records travel in a remote form: the link is remote and names a conversion
    // table. A name of blanks names none, so that no program converts through it.
    ABoolean convertsRecords() const;
    std::uint32_t entryAddress() const { return entry_; }
    const AString& fileName() const { return fileName_; }

    static sequence list_pAll;

private:
    explicit FileLink(const FileLinkEntryView& entry);
    void dump() const;

    std::uint32_t entry_;
    AString fileName_;
    ListEntry<FileLink> linkEntry_;
};

class DxfrLink {
public:
    explicit DxfrLink(std::uint32_t entryAddress);

    static void buildAll(std::uint32_t firstEntry);
    // The first transfer link from that application with that linkage; null when none.
    static DxfrLink* find(const AString& fromApplName, Enum_Linkage linkage);
    static void deleteAll();

    // Read from the entry in the caller image.
    unsigned char linkage() const;
    std::uint32_t entryAddress() const { return entry_; }
    const AString& fromApplName() const { return fromApplName_; }
    const AString& toApplName() const { return toApplName_; }

    static sequence list_pAll;

private:
    void dump() const;

    std::uint32_t entry_;
    AString fromApplName_;
    AString toApplName_;
    ListEntry<DxfrLink> linkEntry_;
};
