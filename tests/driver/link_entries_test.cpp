/*
 * Lays out call, record conversion, file and transfer link entries in a run image, builds the link
 * objects from them and checks their fields, lookup, deletion and trace output. Records are laid
 * out before install(), and buildAll() then takes the address of the first entry, with 0 for an
 * empty list. The lookups differ: call and record conversion links match patterns and fall back on
 * a default link, while file and transfer links need exact keys and give null when there is no
 * match. The built objects sit in one static list per link class, so tests that build repeatedly
 * must empty it in between.
 */
#include "driver/link_entries.h"

#include <vector>

#include "services/condition.h"
#include "tests/driver/control_list_fixture.h"
#include "tests/support/message_capture.h"

namespace {
// The first three fields must be given for each link; the rest have defaults, so a test names only
// what it is about. The order of the fields matters, because the tests fill them by position.
struct CallLinkSpec {
    std::string pattern;
    unsigned linkage;
    unsigned parmForm;
    std::string convTable = "";
    unsigned location = 0;
    std::string serverId = "";
    std::string locationName = "";
    unsigned luwControl = 0;
    unsigned remAppType = 0;
};

class Links : public ControlListRun {
protected:
    // Returns the address of the first entry, ready for CallLink::buildAll. The entries are
    // chained in the order of the vector, on which the lookup tests rely.
    std::uint32_t callLinks(const std::vector<CallLinkSpec>& links) {
        return list(links.size(), callLinkLayout(), [&](std::size_t i, LaidOutRecord& e) {
            const CallLinkSpec& s = links[i];
            e.set("callName", text(s.pattern));
            e.set("convTableName", text(s.convTable));
            e.set("linkage", s.linkage);
            e.set("location", s.location);
            e.set("parmForm", s.parmForm);
            e.set("serverId", text(s.serverId));
            e.set("locationName", text(s.locationName));
            e.set("luwControl", s.luwControl);
            e.set("remAppType", s.remAppType);
        });
    }

    // One function entry without parameters.
    std::uint32_t function(const std::string& name) {
        return LaidOutRecord(image_, functionLayout()).set("name", text(name)).address();
    }
};

TEST_F(Links, CallLinksCopyTheirEntriesInListOrder) {
    target(SysHXABATCH);
    std::uint32_t first = callLinks({{"REMOTE1", 4, 2, "CONVTAB", 3, "SRV1", "SYSB", 2, 2}, {"LOCAL*", 5, 4}});
    install();
    CallLink::buildAll(first);

    ASSERT_EQ(CallLink::list_pAll.count, 2);
    auto* remote = objectOf<CallLink>(CallLink::list_pAll.first);
    EXPECT_EQ(remote->callName(), "REMOTE1");
    EXPECT_EQ(remote->convTableName(), "CONVTAB");
    EXPECT_EQ(remote->linkage(), 4);
    EXPECT_EQ(remote->location(), 3);
    EXPECT_EQ(remote->parmForm(), 2);
    EXPECT_EQ(remote->serverId(), "SRV1");
    EXPECT_EQ(remote->locationName(), "SYSB");
    EXPECT_EQ(remote->luwControl(), 2);
    EXPECT_EQ(remote->remAppType(), 2);
    auto* local = objectOf<CallLink>(CallLink::list_pAll.last);
    EXPECT_EQ(local->callName(), "LOCAL*");
    EXPECT_EQ(local->linkage(), 5);
    // Reads the same object through its base class, to show that the shared fields are filled
    // there as well.
    const LinkEntry& asEntry = *local;
    EXPECT_EQ(asEntry.linkage(), 5);
    EXPECT_EQ(asEntry.convTableName(), "");
}

TEST_F(Links, NumbersAreReadThroughTheirLowByte) {
    target(SysHXABATCH);
    // Each number has extra bits above the low byte, which must be dropped: 0x104 gives 4, 0x203
    // gives 3 and 0x302 gives 2.
    std::uint32_t first = callLinks({{"PGM", 0x104, 0x203, "", 0x302}});
    install();
    CallLink::buildAll(first);
    CallLink* link = CallLink::find("PGM");
    EXPECT_EQ(link->linkage(), 4);
    EXPECT_EQ(link->parmForm(), 3);
    EXPECT_EQ(link->location(), 2);
}

TEST_F(Links, CallNamePatternsMatchTheWholeName) {
    struct Case { const char* pattern; const char* name; bool found; };
    const Case cases[] = {
        {"PAY*", "PAY", true},    {"PAY*", "PAYROLL", true}, {"PAY*", "XPAYROLL", false},
        {"PAY?", "PAYS", true},   {"PAY?", "PAY", false},    {"PAY?", "PAYSS", false},
        {"P?Y*", "PXYZ", true},   {"PAYROLL", "PAYROLL", true}, {"PAYROLL", "PAYROL", false},
        {"PAYROLL", "payroll", false},
    };
    target(SysHXABATCH);
    std::vector<std::uint32_t> lists;
    // All lists are laid out before install(); the loop after it only builds from the stored
    // addresses. Each case has a list of its own, so no other pattern can match.
    for (const Case& c : cases) lists.push_back(callLinks({{c.pattern, 5, 1}}));
    install();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        CallLink::buildAll(lists[i]);
        CallLink* link = CallLink::find(cases[i].name);
        ASSERT_NE(link, nullptr);
        // find() gives a link even when the pattern fails, so the linkage tells the two apart: the
        // entries carry 5, while the default for a program on this target has 2.
        EXPECT_EQ(link->linkage() == 5, cases[i].found) << cases[i].pattern << " / " << cases[i].name;
        // Without this the next buildAll would add to the list, and the pattern of an earlier case
        // could match first.
        CallLink::deleteAll();
    }
}

TEST_F(Links, TheEarlierOfTwoMatchingCallLinksIsFound) {
    target(SysHXABATCH);
    // Both entries match PAYROLL. The one that comes first in the list wins, with linkage 4,
    // although the second is the exact name.
    std::uint32_t first = callLinks({{"PAY*", 4, 2}, {"PAYROLL", 5, 1}});
    install();
    CallLink::buildAll(first);
    EXPECT_EQ(CallLink::find("PAYROLL")->linkage(), 4);
}

TEST_F(Links, UnmatchedNamesGetTheTargetsDefaultLink) {
    struct Case { Enum_System system; bool isFunction; unsigned linkage; unsigned parmForm; };
    // For programs the three targets ending in TXMR give linkage 1 and form 3, the others 2 and 4.
    // For functions DKWTXMR and RXMDS give 5 and 4, and the other three give 2 and 4, so HXATXMR
    // answers differently for a function and a program.
    const Case cases[] = {
        {SysHXATXMR, false, 1, 3}, {SysDKWTXMR, false, 1, 3}, {SysHXBTXMR, false, 1, 3},
        {SysHXABATCH, false, 2, 4}, {SysQDBBMP, false, 2, 4}, {SysRXMDS, false, 2, 4}, {SysZVBATCH, false, 2, 4},
        {SysDKWTXMR, true, 5, 4},  {SysRXMDS, true, 5, 4},   {SysHXATXMR, true, 2, 4},
        {SysHXABATCH, true, 2, 4}, {SysHXBTXMR, true, 2, 4},
    };
    std::vector<std::uint32_t> records;
    for (const Case& c : cases) {
        target(c.system);
        // One Control record is kept for each case, since the target has to be laid out before
        // install().
        records.push_back(controlRecord_);
    }
    std::uint32_t functions = function("FUNC1");
    // This link matches neither looked-up name, and its linkage 6 is not a default of any case, so
    // taking it by mistake would show.
    std::uint32_t links = callLinks({{"OTHER", 6, 1}});
    install();
    CallLink::buildAll(links);
    Function_Node::buildAll(functions);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Pointing the run at another Control record changes the target while the lists stay
        // built, so find() must work out the default from the current record at each call.
        taskSet.ctl = records[i];
        CallLink* link = CallLink::find(cases[i].isFunction ? "FUNC1" : "PROGRAM");
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->linkage(), cases[i].linkage) << i;
        EXPECT_EQ(link->parmForm(), cases[i].parmForm) << i;
        EXPECT_EQ(link->location(), 0);
        EXPECT_EQ(link->luwControl(), 0);
        EXPECT_EQ(link->remAppType(), 0);
        EXPECT_EQ(link->callName(), "");
        EXPECT_EQ(link->convTableName(), "");
        EXPECT_EQ(link->serverId(), "");
        EXPECT_EQ(link->locationName(), "");
    }
    // The default links are never in the list.
    EXPECT_EQ(CallLink::list_pAll.count, 1);
}

TEST_F(Links, RecordConversionLinksFallBackOnTheDefault) {
    // CUSTOMER matches both patterns, CUST* and C?STOMER, and must give the first. COSTOMER
    // matches only the second, because ? stands for exactly one character.
    std::uint32_t first = list(2, crtxLinkLayout(), [&](std::size_t i, LaidOutRecord& e) {
        e.set("convTableName", text(i == 0 ? "ASCII1" : "EBCDIC2"));
        e.set("linkage", 4);
        e.set("location", i == 0 ? 2 : 3);
        e.set("recordName", text(i == 0 ? "CUST*" : "C?STOMER"));
    });
    install();
    CrtxLink::buildAll(first);

    ASSERT_EQ(CrtxLink::list_pAll.count, 2);
    CrtxLink* customer = CrtxLink::find("CUSTOMER");
    EXPECT_EQ(customer->convTableName(), "ASCII1");
    EXPECT_EQ(customer->recordName(), "CUST*");
    EXPECT_EQ(customer->location(), 2);
    CrtxLink* costomer = CrtxLink::find("COSTOMER");
    EXPECT_EQ(costomer->convTableName(), "EBCDIC2");
    EXPECT_EQ(costomer->linkage(), 4);
    EXPECT_EQ(costomer->location(), 3);

    CrtxLink* fallback = CrtxLink::find("ORDERS");
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->linkage(), 2);
    EXPECT_EQ(fallback->location(), 0);
    EXPECT_EQ(fallback->convTableName(), "");
    EXPECT_EQ(fallback->recordName(), "");
    // Two different names without a match share one and the same default object; it is not created
    // anew for each lookup.
    EXPECT_EQ(CrtxLink::find("OTHER"), fallback);
}

TEST_F(Links, FileLinksAreFoundByTheirExactName) {
    std::uint32_t first = list(2, fileLinkLayout(), [&](std::size_t i, LaidOutRecord& e) {
        e.set("convTableName", text(i == 0 ? "TAB1" : ""));
        e.set("fileName", text(i == 0 ? "CUSTFILE" : "ORDERS*"));
        // Here too only the low byte counts: 0x504 is read as 4 and 0x702 as 2.
        e.set("linkage", i == 0 ? 0x504 : 2);
        e.set("location", i == 0 ? 0x702 : 3);
    });
    install();
    FileLink::buildAll(first);

    FileLink* customers = FileLink::find("CUSTFILE");
    ASSERT_NE(customers, nullptr);
    EXPECT_EQ(customers->convTableName(), "TAB1");
    EXPECT_EQ(customers->linkage(), 4);
    EXPECT_EQ(customers->location(), 2);
    // The object remembers the address of the entry it was built from; for the first object that
    // is the start of the list.
    EXPECT_EQ(customers->entryAddress(), first);
    // No patterns: the name is compared as it stands.
    EXPECT_EQ(FileLink::find("ORDERSX"), nullptr);
    ASSERT_NE(FileLink::find("ORDERS*"), nullptr);
    EXPECT_EQ(FileLink::find("ORDERS*")->convTableName(), "");
    EXPECT_EQ(FileLink::find("custfile"), nullptr);
    EXPECT_EQ(FileLink::find("NOFILE"), nullptr);
}

TEST_F(Links, TransferLinksAreFoundByApplicationAndLinkage) {
    struct Spec { const char* from; unsigned linkage; const char* to; };
    // The key is the pair of application and linkage. APPL1 with linkage 2 occurs twice and the
    // earlier entry, leading to APPL2, must be found. APPL2 itself appears only as a destination,
    // so a search from it gives null.
    const Spec links[] = {{"APPL1", 6, "NONGEX"}, {"APPL1", 2, "APPL2"}, {"APPL1", 2, "APPL3"}};
    std::uint32_t first = list(3, dxfrLinkLayout(), [&](std::size_t i, LaidOutRecord& e) {
        e.set("fromApplName", text(links[i].from));
        e.set("linkage", links[i].linkage);
        e.set("toApplName", text(links[i].to));
    });
    install();
    DxfrLink::buildAll(first);

    ASSERT_EQ(DxfrLink::list_pAll.count, 3);
    EXPECT_EQ(DxfrLink::find("APPL1", LinkageNonGex)->toApplName(), "NONGEX");
    EXPECT_EQ(DxfrLink::find("APPL1", LinkageDynamic)->toApplName(), "APPL2");
    EXPECT_EQ(DxfrLink::find("APPL1", LinkageDynamic)->fromApplName(), "APPL1");
    EXPECT_EQ(DxfrLink::find("APPL1", LinkageStatic), nullptr);
    EXPECT_EQ(DxfrLink::find("APPL*", LinkageDynamic), nullptr);
    EXPECT_EQ(DxfrLink::find("APPL2", LinkageDynamic), nullptr);
}

TEST_F(Links, AnEmptyListBuildsNothing) {
    install();
    // Address 0 stands for a list without entries. No target is set either, so building must cope
    // without one in this case.
    CallLink::buildAll(0);
    CrtxLink::buildAll(0);
    DxfrLink::buildAll(0);
    FileLink::buildAll(0);
    EXPECT_EQ(CallLink::list_pAll.count, 0);
    EXPECT_EQ(CrtxLink::list_pAll.count, 0);
    EXPECT_EQ(DxfrLink::list_pAll.count, 0);
    EXPECT_EQ(FileLink::list_pAll.count, 0);
}

TEST_F(Links, DeleteAllEmptiesTheLists) {
    target(SysHXABATCH);
    std::uint32_t calls = callLinks({{"A", 2, 4}, {"B", 2, 4}});
    std::uint32_t files = list(1, fileLinkLayout(), [&](std::size_t, LaidOutRecord& e) { e.set("fileName", text("F")); });
    install();
    CallLink::buildAll(calls);
    FileLink::buildAll(files);
    CallLink::deleteAll();
    FileLink::deleteAll();
    EXPECT_EQ(CallLink::list_pAll.count, 0);
    EXPECT_EQ(CallLink::list_pAll.first, nullptr);
    EXPECT_EQ(CallLink::list_pAll.last, nullptr);
    EXPECT_EQ(FileLink::list_pAll.count, 0);
    EXPECT_EQ(FileLink::find("F"), nullptr);
    // Once the list is empty, a call link lookup still returns the default link and can be used
    // without a null check, unlike the file link lookup above.
    EXPECT_EQ(CallLink::find("A")->callName(), "");
}

TEST_F(Links, EveryRunStartsWithEmptyLists) {
    std::uint32_t calls = callLinks({{"A", 2, 4}});
    install();
    CallLink::buildAll(calls);
    // The pointers are collected while the list still holds them. After the statics are destroyed
    // nothing else leads to these objects, and the test has to delete them itself at the end.
    std::vector<CallLink*> leftOver;
    for (CallLink* link : objects<CallLink>(CallLink::list_pAll)) leftOver.push_back(link);

    // The list's nodes go; the objects that were left are not touched.
    destroyRunStatics(kDriverLibrary);
    // Building the statics again stands for the start of the next run, which must see an empty
    // list and not the nodes of the last one.
    constructRunStatics(kDriverLibrary);
    EXPECT_EQ(CallLink::list_pAll.count, 0);
    EXPECT_EQ(CallLink::list_pAll.first, nullptr);
    ASSERT_EQ(leftOver.size(), 1u);
    EXPECT_EQ(leftOver[0]->callName(), "A");
    for (CallLink* link : leftOver) delete link;
}

TEST_F(Links, ACallLinkIsDumpedFromTraceLevelFour) {
    target(SysHXABATCH);
    std::uint32_t first = callLinks({{"PAY*", 4, 2, "TAB", 3, "SRV", "SYS", 2, 1}});
    install();
    // The first build runs at level 3 and must write nothing. The list is emptied, the level is
    // raised to 4 and the same entries are built again, so the expected lines hold exactly one
    // dump.
    traceAt(3);
    CallLink::buildAll(first);
    CallLink::deleteAll();
    Module::traceLevel = 4;
    CallLink::buildAll(first);

    const std::vector<std::string> expected = {
        "<CLLNK-A1>********CallLink::dump()********",
        "<CLLNK-A1>--> callName      (PAY*)",
        "<CLLNK-A1>--> convTableName (TAB)",
        "<CLLNK-A1>--> linkage       (4)",
        "<CLLNK-A1>--> location      (3)",
        "<CLLNK-A1>--> parmForm      (2)",
        "<CLLNK-A1>--> serverId      (SRV)",
        "<CLLNK-A1>--> locationName  (SYS)",
        "<CLLNK-A1>--> luwControl    (2)",
        "<CLLNK-A1>--> remAppType    (1)",
    };
    EXPECT_EQ(traceLines(), expected);
}

TEST_F(Links, TheOtherLinksAreDumpedUnderTheirOwnTitles) {
    // The location of this entry is never set, and the dump shows it as 0.
    std::uint32_t crtx = list(1, crtxLinkLayout(), [&](std::size_t, LaidOutRecord& e) {
        e.set("linkage", 2);
        e.set("recordName", text("REC*"));
    });
    std::uint32_t dxfr = list(1, dxfrLinkLayout(), [&](std::size_t, LaidOutRecord& e) {
        e.set("fromApplName", text("APPL1"));
        e.set("linkage", 5);
        e.set("toApplName", text("APPL2"));
    });
    std::uint32_t file = list(1, fileLinkLayout(), [&](std::size_t, LaidOutRecord& e) {
        e.set("convTableName", text("TAB"));
        e.set("fileName", text("FILE1"));
        e.set("linkage", 4);
        e.set("location", 2);
    });
    install();
    traceAt(4);
    // The three lists are built one after the other, and the expected lines follow that order
    // since each object is dumped during its own buildAll.
    CrtxLink::buildAll(crtx);
    DxfrLink::buildAll(dxfr);
    FileLink::buildAll(file);

    const std::vector<std::string> expected = {
        "<CLLNK-A1>********CrtxLink::dump()********",
        "<CLLNK-A1>--> convTableName ()",
        "<CLLNK-A1>--> linkage       (2)",
        "<CLLNK-A1>--> location      (0)",
        "<CLLNK-A1>--> recordName    (REC*)",
        "<CLLNK-A1>********DxfrLink::dump()********",
        "<CLLNK-A1>--> fromApplName  (APPL1)",
        "<CLLNK-A1>--> linkage       (5)",
        "<CLLNK-A1>--> toApplName    (APPL2)",
        "<CLLNK-A1>********FileLink::dump()********",
        "<CLLNK-A1>--> convTableName (TAB)",
        "<CLLNK-A1>--> fileName      (FILE1)",
        "<CLLNK-A1>--> linkage       (4)",
        "<CLLNK-A1>--> location      (2)",
    };
    EXPECT_EQ(traceLines(), expected);
}

TEST_F(Links, AListThatComesBackOnItselfIsSevere) {
    // Created before the failing call, so that the message written there is caught.
    MessageCapture messages;
    target(SysHXABATCH);
    std::vector<LaidOutRecord> entries;
    std::uint32_t first = list(2, callLinkLayout(), [&](std::size_t, LaidOutRecord& e) {
        e.set("linkage", 2);
        // Keeps a handle on each entry so that its chain can still be changed after list() has
        // linked them.
        entries.push_back(e);
    });
    // Without a check for this, buildAll would go round the two entries without end. The change
    // has to be made before install().
    entries[1].set("next", first);  // the second entry leads back to the first
    install();
    EXPECT_THROW(CallLink::buildAll(first), CndSevereError);
    auto lines = messages.lines();
    // Exactly one message is expected, and it must contain the number 62, the unit ZQNCLLNK and
    // the words that tell which kind of list was at fault.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("62"), std::string::npos);
    EXPECT_NE(lines[0].find("ZQNCLLNK"), std::string::npos);
    EXPECT_NE(lines[0].find("call links"), std::string::npos);
}
}  // namespace
