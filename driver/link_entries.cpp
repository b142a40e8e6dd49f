/*
 * Turns the link entries of the caller image into objects of four classes and looks them up by
 * name. Each buildAll walks the entries from the first one and creates an object for each; its
 * constructor takes the names from an entry view and appends the object to the class's list. A
 * find sees only what has been built by then and returns the first match in list order. Lookups of
 * call and record-conversion links match patterns and fall back on default objects, while those of
 * file and transfer links test for equality and return null.
 */
#include "driver/link_entries.h"

#include "driver/control_list_entries.h"
#include "driver/control_list_walk.h"
#include "driver/function_nodes.h"
#include "services/module.h"
#include "services/target_profile.h"
#include "services/task_set.h"

namespace {
Module module("ZQNCLLNK", "A1");

// Whether a name matches a pattern in which "*" stands for any run of characters and "?" for
// any one character, over the whole name.
bool matches(const AString& name, const AString& pattern) { return name.isLike(pattern, '?', '*'); }

// Searches linearly in list order, skipping null objects, so an earlier entry hides a later one
// that also passes the test. The result still belongs to the list and dangles once the class's
// deleteAll has run.
template <class T, class Test>
T* firstWhere(const sequence& list, Test test) {
    for (T* object : objects<T>(list))
        if (object && test(*object)) return object;
    return nullptr;
}

RunClassList callLinksForRun(CallLink::list_pAll, TeardownRank::callLinks, &CallLink::deleteAll);
RunClassList crtxLinksForRun(CrtxLink::list_pAll, TeardownRank::recordConversionLinks, &CrtxLink::deleteAll);
RunClassList fileLinksForRun(FileLink::list_pAll, TeardownRank::fileLinks, &FileLink::deleteAll);
RunClassList dxfrLinksForRun(DxfrLink::list_pAll, TeardownRank::transferLinks, &DxfrLink::deleteAll);
}  // namespace

// The links a lookup falls back on when no entry of the Control record matches: A for the
// transaction-monitor targets, B elsewhere, C and D for the functions of the Control record.
struct CallLink::Defaults {
    // The two-argument constructor does not append to list_pAll, so no pattern search meets these
    // four objects. Nor does deleteAll reach them, which matters because they are members of this
    // struct and not objects made with new.
    CallLink a{LinkageTxmrLink, ParmFormCommPtr};
    CallLink b{LinkageDynamic, ParmFormOS};
    CallLink c{LinkageDynamic, ParmFormOS};
    CallLink d{LinkageStatic, ParmFormOS};
};

struct CrtxLink::Defaults {
    // The second argument is the location here, whereas in CallLink's defaults it is the parameter
    // form.
    CrtxLink link{LinkageDynamic, 0};
};

sequence CallLink::list_pAll{};
sequence CrtxLink::list_pAll{};
sequence FileLink::list_pAll{};
sequence DxfrLink::list_pAll{};
RunStatic<CallLink::Defaults> CallLink::defaults_;
RunStatic<CrtxLink::Defaults> CrtxLink::defaults_;

// ---- call links

CallLink::CallLink(std::uint32_t entryAddress) : CallLink(CallLinkEntryView(callerImage(module), entryAddress)) {}

CallLink::CallLink(const CallLinkEntryView& entry)
    : LinkEntry(entry.convTableName()),
      linkage_(entry.linkage()),
      location_(entry.location()),
      parmForm_(entry.parmForm()),
      luwControl_(entry.luwControl()),
      remAppType_(entry.remAppType()),
      callName_(entry.calledName()),
      locationName_(entry.locationName()),
      serverId_(entry.serverId()) {
    // From here on find can return the object and deleteAll will delete it, so a link built from
    // an entry has to be created with new.
    linkEntry_.appendTo(list_pAll, this);
    dump();
}

CallLink::CallLink(unsigned char linkage, unsigned char parmForm)
    : LinkEntry(AString()), linkage_(linkage), parmForm_(parmForm) {}

void CallLink::buildAll(std::uint32_t firstEntry) {
    // The pointer from new is not kept here because the constructor has already put the object in
    // the list.
    walkCallerList<CallLinkEntryView>(module, firstEntry, "call links", [](std::uint32_t entry) { new CallLink(entry); });
}

CallLink* CallLink::find(const AString& name) {
    // The pattern comes from the entry and the plain text from the caller. With entries "PAY*" and
    // then "PAYROLL", the name "PAYROLL" gets the "PAY*" link, so specific entries must come
    // before general ones.
    if (CallLink* link = firstWhere<CallLink>(list_pAll, [&](const CallLink& l) { return matches(name, l.callName_); }))
        return link;
    const TargetProfile& target = runTarget();
    Defaults& defaults = *defaults_;
    // The function test comes before the monitor test, so a function of the Control record never
    // gets link a. On a monitor target that is neither workstation nor midrange it gets c, dynamic
    // with the OS parameter form, while another unmatched name gets a.
    if (Function_Node::find(name) != nullptr) return target.workstation || target.midrange ? &defaults.d : &defaults.c;
    return target.monitor ? &defaults.a : &defaults.b;
}

void CallLink::deleteAll() { deleteObjects<CallLink>(list_pAll); }

void CallLink::dump() const {
    if (!Module::tracing(4)) return;
    dumpTitle(module, "CallLink::dump()");
    dumpField(module, "callName", callName_);
    dumpField(module, "convTableName", convTableName());
    dumpField(module, "linkage", linkage_);
    dumpField(module, "location", location_);
    dumpField(module, "parmForm", parmForm_);
    dumpField(module, "serverId", serverId_);
    dumpField(module, "locationName", locationName_);
    dumpField(module, "luwControl", luwControl_);
    dumpField(module, "remAppType", remAppType_);
}

// ---- record-conversion links

CrtxLink::CrtxLink(std::uint32_t entryAddress) : CrtxLink(CrtxLinkEntryView(callerImage(module), entryAddress)) {}

CrtxLink::CrtxLink(const CrtxLinkEntryView& entry)
    : LinkEntry(entry.convTableName()),
      linkage_(entry.linkage()),
      location_(entry.location()),
      recordName_(entry.recordName()) {
    // As with call links, the list takes the object over, and dump runs last so that it shows the
    // finished fields.
    linkEntry_.appendTo(list_pAll, this);
    dump();
}

CrtxLink::CrtxLink(unsigned char linkage, unsigned char location)
    : LinkEntry(AString()), linkage_(linkage), location_(location) {}

void CrtxLink::buildAll(std::uint32_t firstEntry) {
    walkCallerList<CrtxLinkEntryView>(module, firstEntry, "record-conversion links",
                                       [](std::uint32_t entry) { new CrtxLink(entry); });
}

CrtxLink* CrtxLink::find(const AString& recordName) {
    // Here too the entry holds the pattern. All names that match no entry share the one default
    // object, so equal pointers do not mean equal record names.
    if (CrtxLink* link = firstWhere<CrtxLink>(list_pAll, [&](const CrtxLink& l) { return matches(recordName, l.recordName_); }))
        return link;
    return &defaults_->link;
}

void CrtxLink::deleteAll() { deleteObjects<CrtxLink>(list_pAll); }

void CrtxLink::dump() const {
    if (!Module::tracing(4)) return;
    dumpTitle(module, "CrtxLink::dump()");
    dumpField(module, "convTableName", convTableName());
    dumpField(module, "linkage", linkage_);
    dumpField(module, "location", location_);
    dumpField(module, "recordName", recordName_);
}

// ---- file links

FileLink::FileLink(std::uint32_t entryAddress) : FileLink(FileLinkEntryView(callerImage(module), entryAddress)) {}

FileLink::FileLink(const FileLinkEntryView& entry)
    : LinkEntry(entry.convTableName()), entry_(entry.address()), fileName_(entry.fileName()) {
    // Only the address, the file name and the conversion table name are kept; linkage and location
    // stay in the entry.
    linkEntry_.appendTo(list_pAll, this);
    // At trace level 4 dump calls the virtual linkage() and location(). During this constructor
    // they resolve to FileLink's own versions, which need entry_ to be set already.
    dump();
}

// Builds a new view on each call, so the caller image must still be readable whenever this is
// asked, unlike for call links, which hold copies.
unsigned char FileLink::linkage() const { return FileLinkEntryView(callerImage(module), entry_).linkage(); }
unsigned char FileLink::location() const { return FileLinkEntryView(callerImage(module), entry_).location(); }

ABoolean FileLink::convertsRecords() const {
    // Counting words instead of testing for an empty text makes a name of eight blanks count as no
    // table. A remote link without a table gives false, and so does a link of another linkage that
    // names one.
    return linkage() == LinkageRemote && convTableName().numWords() != 0;
}

void FileLink::buildAll(std::uint32_t firstEntry) {
    walkCallerList<FileLinkEntryView>(module, firstEntry, "file links", [](std::uint32_t entry) { new FileLink(entry); });
}

FileLink* FileLink::find(const AString& fileName) {
    // A "*" in an entry's file name has no special meaning here. Callers must handle null, since
    // there is no default file link.
    return firstWhere<FileLink>(list_pAll, [&](const FileLink& l) { return l.fileName_ == fileName; });
}

void FileLink::deleteAll() { deleteObjects<FileLink>(list_pAll); }

void FileLink::dump() const {
    if (!Module::tracing(4)) return;
    dumpTitle(module, "FileLink::dump()");
    dumpField(module, "convTableName", convTableName());
    dumpField(module, "fileName", fileName_);
    dumpField(module, "linkage", linkage());
    dumpField(module, "location", location());
}

// ---- transfer links

DxfrLink::DxfrLink(std::uint32_t entryAddress) : entry_(entryAddress) {
    DxfrLinkEntryView entry(callerImage(module), entryAddress);
    fromApplName_ = entry.fromApplName();
    toApplName_ = entry.toApplName();
    linkEntry_.appendTo(list_pAll, this);
    // With tracing on, dump reads the linkage through entry_, which the initialiser list has set
    // before the body runs.
    dump();
}

unsigned char DxfrLink::linkage() const { return DxfrLinkEntryView(callerImage(module), entry_).linkage(); }

void DxfrLink::buildAll(std::uint32_t firstEntry) {
    walkCallerList<DxfrLinkEntryView>(module, firstEntry, "transfer links", [](std::uint32_t entry) { new DxfrLink(entry); });
}

DxfrLink* DxfrLink::find(const AString& fromApplName, Enum_Linkage linkage) {
    // The name is compared first, so the image is read only for entries of that application. Two
    // entries that differ only in toApplName are not told apart: the first one is returned.
    return firstWhere<DxfrLink>(list_pAll, [&](const DxfrLink& l) {
        return l.fromApplName_ == fromApplName && l.linkage() == linkage;
    });
}

void DxfrLink::deleteAll() { deleteObjects<DxfrLink>(list_pAll); }

void DxfrLink::dump() const {
    if (!Module::tracing(4)) return;
    dumpTitle(module, "DxfrLink::dump()");
    dumpField(module, "fromApplName", fromApplName_);
    dumpField(module, "linkage", linkage());
    dumpField(module, "toApplName", toApplName_);
}
