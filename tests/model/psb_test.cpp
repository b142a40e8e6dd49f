// PSBs built from their member definitions: PCBs and segments from the entry chain, the
// lookups, the trace dumps and the definitions that cannot be read.
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/psb.h"
#include "platform/caller_memory.h"
#include "services/condition.h"
#include "services/files.h"
#include "services/module.h"
#include "services/run_statics.h"
#include "tests/support/class_lists.h"
#include "tests/support/laid_out_record.h"
#include "tests/support/message_capture.h"
#include "tests/support/run_context.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"
#include "workbench/reader/image_builder.h"
#include "workbench/reader/psb_member_layout.h"

namespace {
// One link of the chain. A nonzero pcbType opens a PCB, and a segment named in the same entry
// becomes its first segment; type 0 adds a segment to the PCB opened before it.
struct Entry {
    std::uint8_t pcbType;
    std::string dbName;
    std::string segment;
    std::string parent;
    std::string indexKey;
};

// Each test lays out its members first, calls activate(), and only then constructs a Gex_Psb,
// because the constructor gets a bare address and reads the definition through the current
// CallerMemory.
class Psbs : public ::testing::Test {
protected:
    // Routes condition messages into messages_, so a test can check the text of a severe error as
    // well as its type.
    void SetUp() override { Condition::setup(messages_.handle()); }

    // The member definition of a PSB whose body chains the entries.
    std::uint32_t psbMember(const std::string& name, const std::vector<Entry>& entries) {
        LaidOutList list(image_, psbEntryLayout());
        for (const Entry& e : entries) {
            // The key is the one field whose room depends on the entry, so its length goes to
            // add(): 6 for "ORDIDX", 0 for an entry without a key.
            LaidOutRecord entry = list.add(static_cast<std::uint32_t>(e.indexKey.size()));
            // The names may fill their fields to the last byte.
            entry.set("pcbType", e.pcbType).setUnterminated("dbName", e.dbName).setUnterminated("segment", e.segment);
            entry.setUnterminated("parent", e.parent).set("indexKey", e.indexKey);
        }
        LaidOutRecord body(image_, psbMemberLayout().body);
        body.set("entries", list.first());
        return member(name, body.address());
    }
    // A body of 0 gives a member that has a name but no definition.
    std::uint32_t member(const std::string& name, std::uint32_t body) {
        return LaidOutRecord(image_, psbMemberLayout().head).set("body", body).set("name", name).address();
    }
    // Must follow the last layout call and precede the first Gex_Psb. setCurrent gets a raw
    // pointer while memory_ keeps ownership, so memory_ has to outlive every read.
    void activate() {
        memory_ = std::make_unique<CallerMemory>(image_.image());
        CallerMemory::setCurrent(memory_.get());
    }

    static std::vector<std::string> segmentNames(const Gex_Pcb& pcb) {
        return namesIn<Gex_Segment>(pcb.segments, [](const Gex_Segment& object) { return object.segment; });
    }
    // Positions count from one. The result is dereferenced unchecked, so the position must exist
    // in the list.
    static const Gex_Segment& segmentAt(const Gex_Pcb& pcb, int position) {
        return *objectOf<Gex_Segment>(pcb.segments.elementAtPosition(position));
    }

    // Traces at level 6 into a file of the temporary folder.
    void traceAt(unsigned level) { Module("ZQNTSPSB", "T1", kOtherUnits).start(AString(dir_ / "run.trc"), level); }
    // The trace lines after the module-tags table.
    std::vector<std::string> traceLines() { return traceLinesAfterTags(dir_ / "run.trc"); }

    // Addresses handed out by the layout helpers are offsets into these bytes, which lets a test
    // patch a record by indexing with its address.
    ImageBuilder image_;
    std::unique_ptr<CallerMemory> memory_;
    MessageCapture messages_;
    TempDir dir_;
    RunContext run_;
};
}  // namespace

// Five entries make three PCBs: type 1 opens the first without segments, type 2 opens the second
// with CUST, the two type 0 entries append ORDER and ITEM to it, and type 3 opens the third.
TEST_F(Psbs, EntriesBecomePcbsAndTheirSegments) {
    std::uint32_t def = psbMember("PSB1", {
                                              {1, "", "", "", ""},
                                              {2, "CUSTDB", "CUST", "", ""},
                                              {0, "", "ORDER", "CUST", "ORDIDX"},
                                              {0, "", "ITEM", "ORDER", ""},
                                              {3, "SEQFILE", "", "", ""},
                                          });
    activate();
    Gex_Psb* psb = new Gex_Psb(def);

    EXPECT_EQ(psb->name(), "PSB1");
    // An ASSERT, because the references below dereference pcbAt(), which returns null past the
    // last PCB.
    ASSERT_EQ(psb->numberOfPCBs(), 3u);
    // Construction alone counts no database PCBs, although the second PCB is of type 2; its
    // pcbNumber likewise stays 0.
    EXPECT_EQ(psb->dbPcbCount, 0u);
    const Gex_Pcb& tp = *psb->pcbAt(1);
    const Gex_Pcb& db = *psb->pcbAt(2);
    const Gex_Pcb& lsqf = *psb->pcbAt(3);
    EXPECT_EQ(tp.pcbType, 1);
    EXPECT_EQ(tp.dbName, "");
    EXPECT_EQ(tp.segments.count, 0);
    EXPECT_EQ(db.pcbType, 2);
    EXPECT_EQ(db.dbName, "CUSTDB");
    EXPECT_EQ(db.pcbNumber, 0u);
    EXPECT_EQ(segmentNames(db), (std::vector<std::string>{"CUST", "ORDER", "ITEM"}));
    EXPECT_EQ(segmentAt(db, 2).parent, "CUST");
    EXPECT_EQ(segmentAt(db, 2).indexKey, "ORDIDX");
    EXPECT_EQ(segmentAt(db, 2).record, nullptr);
    EXPECT_EQ(segmentAt(db, 3).indexKey, "");
    EXPECT_EQ(lsqf.pcbType, 3);
    EXPECT_EQ(lsqf.dbName, "SEQFILE");
    EXPECT_EQ(lsqf.segments.count, 0);
    // The constructor files the object in the class list itself.
    EXPECT_EQ(Gex_Psb::class_list.count, 1);
}

// The first entry has no earlier PCB to continue, so it opens one despite its type 0, and that PCB
// keeps the type and the entry's dbName.
TEST_F(Psbs, AChainThatStartsWithASegmentEntryStillStartsWithAPcb) {
    std::uint32_t def = psbMember("PSB1", {{0, "DB0", "ROOT", "", ""}, {0, "", "CHILD", "ROOT", ""}});
    activate();
    Gex_Psb* psb = new Gex_Psb(def);

    ASSERT_EQ(psb->numberOfPCBs(), 1u);
    EXPECT_EQ(psb->pcbAt(1)->pcbType, 0);
    EXPECT_EQ(psb->pcbAt(1)->dbName, "DB0");
    EXPECT_EQ(segmentNames(*psb->pcbAt(1)), (std::vector<std::string>{"ROOT", "CHILD"}));
}

// Nine characters leave no room for a terminator, so reading has to stop at the field's width;
// otherwise the name would run on into the bytes behind it.
TEST_F(Psbs, NameFieldsThatFillTheirNineBytesKeepAllOfThem) {
    std::uint32_t def = psbMember("PSB1", {{2, "ABCDEFGHI", "SEGMENT12", "PARENT123", "KEY"}});
    activate();
    Gex_Psb* psb = new Gex_Psb(def);

    const Gex_Pcb& pcb = *psb->pcbAt(1);
    EXPECT_EQ(pcb.dbName, "ABCDEFGHI");
    EXPECT_EQ(segmentAt(pcb, 1).segment, "SEGMENT12");
    EXPECT_EQ(segmentAt(pcb, 1).parent, "PARENT123");
    EXPECT_EQ(segmentAt(pcb, 1).indexKey, "KEY");
}

TEST_F(Psbs, APsbWithoutEntriesHasNoPcbs) {
    std::uint32_t def = psbMember("EMPTY", {});
    activate();
    Gex_Psb* psb = new Gex_Psb(def);
    EXPECT_EQ(psb->numberOfPCBs(), 0u);
    EXPECT_EQ(psb->pcbAt(1), nullptr);
    EXPECT_EQ(psb->findPcb(""), nullptr);
}

TEST_F(Psbs, PcbAtCountsFromOneAndEndsAtTheLastPcb) {
    std::uint32_t def = psbMember("PSB1", {{1, "", "", "", ""}, {2, "DB1", "", "", ""}, {2, "DB2", "", "", ""}});
    activate();
    Gex_Psb* psb = new Gex_Psb(def);

    struct Case {
        std::uint32_t position;
        const char* dbName;  // null: no PCB
    };
    // 0 and 4 lie just outside the three PCBs, and 0xFFFFFFFF would turn into -1 as a signed
    // 32-bit number. The empty name at position 1 is a PCB, unlike null.
    const Case cases[] = {{0, nullptr}, {1, ""}, {2, "DB1"}, {3, "DB2"}, {4, nullptr}, {0xFFFFFFFFu, nullptr}};
    for (const Case& c : cases) {
        Gex_Pcb* pcb = psb->pcbAt(c.position);
        if (c.dbName == nullptr) {
            EXPECT_EQ(pcb, nullptr) << c.position;
        } else {
            ASSERT_NE(pcb, nullptr) << c.position;
            EXPECT_EQ(pcb->dbName, c.dbName) << c.position;
        }
    }
}

TEST_F(Psbs, LookupsFindTheFirstOfEqualNames) {
    std::uint32_t one = psbMember("PSB1", {{2, "DB1", "", "", ""}, {2, "DB2", "", "", ""}, {2, "DB1", "", "", ""}});
    std::uint32_t two = psbMember("PSB2", {});
    std::uint32_t again = psbMember("PSB1", {});
    activate();
    Gex_Psb* first = new Gex_Psb(one);
    Gex_Psb* second = new Gex_Psb(two);
    // The pointer is not kept: this duplicate only has to be in the list behind the first PSB1, so
    // that find() has a choice.
    new Gex_Psb(again);

    EXPECT_EQ(Gex_Psb::find("PSB1"), first);
    EXPECT_EQ(Gex_Psb::find("PSB2"), second);
    EXPECT_EQ(Gex_Psb::find("PSB3"), nullptr);
    // Names are compared with case.
    EXPECT_EQ(Gex_Psb::find("psb1"), nullptr);
    // DB1 stands at positions 1 and 3, and the search stops at the first.
    EXPECT_EQ(first->findPcb("DB1"), first->pcbAt(1));
    EXPECT_EQ(first->findPcb("DB2"), first->pcbAt(2));
    EXPECT_EQ(first->findPcb("DB3"), nullptr);
    EXPECT_EQ(Gex_Psb::class_list.count, 3);
}

TEST_F(Psbs, DeleteAllEmptiesTheClassList) {
    std::uint32_t def = psbMember("PSB1", {{2, "DB1", "ROOT", "", ""}, {0, "", "CHILD", "ROOT", ""}});
    activate();
    new Gex_Psb(def);
    new Gex_Psb(def);
    Gex_Psb::deleteAll();
    EXPECT_EQ(Gex_Psb::class_list.count, 0);
    EXPECT_EQ(Gex_Psb::class_list.first, nullptr);
    EXPECT_EQ(Gex_Psb::find("PSB1"), nullptr);
}

TEST_F(Psbs, ConstructionAtTraceLevelSixDumpsEachObject) {
    std::uint32_t def = psbMember("PSB1", {
                                              {1, "", "", "", ""},
                                              {2, "CUSTDB", "CUST", "", "CUSTKEY"},
                                              {0, "", "ORDER", "CUST", ""},
                                          });
    activate();
    // Tracing has to start before the constructor runs, since the dumps are written during
    // construction.
    traceAt(6);
    new Gex_Psb(def);

    // The order follows construction: CUST is built inside its PCB and dumped before it, ORDER
    // comes from a later entry and so follows the PCB's dump, and the PSB comes last, when its
    // count of 2 is complete.
    const std::vector<std::string> expected = {
        "<MBPSB-A0>========Gex_Pcb::dump()========",
        "<MBPSB-A0>pcbType(1)",
        "<MBPSB-A0>dbName()",
        "<MBPSB-A0>========Gex_Segment::dump()========",
        "<MBPSB-A0>segment(CUST)",
        "<MBPSB-A0>parent()",
        "<MBPSB-A0>indexKey(CUSTKEY)",
        "<MBPSB-A0>========Gex_Pcb::dump()========",
        "<MBPSB-A0>pcbType(2)",
        "<MBPSB-A0>dbName(CUSTDB)",
        "<MBPSB-A0>========Gex_Segment::dump()========",
        "<MBPSB-A0>segment(ORDER)",
        "<MBPSB-A0>parent(CUST)",
        "<MBPSB-A0>indexKey()",
        "<MBPSB-A0>========Gex_Psb::dump()========",
        "<MBPSB-A0>numberOfPCBs(2)",
    };
    EXPECT_EQ(traceLines(), expected);
}

TEST_F(Psbs, BelowTraceLevelSixNothingIsDumped) {
    std::uint32_t def = psbMember("PSB1", {{2, "DB1", "ROOT", "", ""}});
    activate();
    // The trace is running here too, one level short of the dumps, so an empty result is not due
    // to a trace that was never started.
    traceAt(5);
    new Gex_Psb(def);
    EXPECT_TRUE(traceLines().empty());
}

TEST_F(Psbs, AMemberWithoutABodyIsSevereAndNamesThePsb) {
    std::uint32_t def = member("NOBODY", 0);
    activate();
    EXPECT_THROW(Gex_Psb{def}, CndSevereError);
    EXPECT_NE(messages_.raw().find("62, ZQNMBPSB PSB member NOBODY has no definition"), std::string::npos)
        << messages_.raw();
    // A constructor that throws leaves no entry behind in the class list.
    EXPECT_EQ(Gex_Psb::class_list.count, 0);
}

// Both entries are readable, so the failure comes only when the chain is followed beyond the
// second, after construction has begun.
TEST_F(Psbs, AnEntryChainThatLeavesTheImageBuildsNothing) {
    std::uint32_t def = psbMember("PSB1", {{2, "DB1", "ROOT", "", ""}, {2, "DB2", "", "", ""}});
    activate();
    // The second PCB's entry points past the end of the image.
    std::vector<std::uint8_t> bytes = image_.image();
    // Walks from the member to its body, to the first entry and on to the second, whose address
    // the patch needs.
    std::uint32_t body = memory_->u32(def, "body");
    std::uint32_t first = memory_->u32(body, "first");
    std::uint32_t second = memory_->u32(first, "next");
    const std::uint32_t outside = image_.size() + 64;
    // Writes the address low byte first, so 0x01020304 is stored as 04 03 02 01. It replaces the
    // first four bytes of the second entry, where the link to the next one stands.
    for (int i = 0; i < 4; ++i) bytes[second + i] = static_cast<std::uint8_t>(outside >> (8 * i));
    // The assignment destroys the CallerMemory that is still set as current, so the new one must
    // be set before anything reads again.
    memory_ = std::make_unique<CallerMemory>(bytes);
    CallerMemory::setCurrent(memory_.get());

    EXPECT_THROW(Gex_Psb{def}, CallerMemoryError);
    EXPECT_EQ(Gex_Psb::class_list.count, 0);
}
