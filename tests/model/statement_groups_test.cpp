// Statement groups from their member-definition records: the statement block they carry, the
// list sorted by 4GL name, the lookup, their naming answers and the trace dump.
#include "model/statement_group.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/base.h"
#include "services/files.h"
#include "services/message_text.h"
#include "services/module.h"
#include "statements/stmt_block.h"
#include "tests/support/statement_nodes.h"
#include "tests/support/class_lists.h"
#include "tests/support/laid_out_record.h"
#include "tests/support/message_capture.h"
#include "tests/support/run_builder.h"
#include "tests/support/run_context.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"
#include "workbench/reader/statement_group_member_layout.h"

namespace {
// Every test lays out its records first, hands the finished image to the run, and only then builds
// groups from the returned definition addresses. The constructor does the rest: it reads the
// record and enters the group in both the group list and the statement-block list, so the tests
// never add one by hand.
class StatementGroups : public ::testing::Test {
protected:
    // Lays out a statement-group member; returns its definition record.
    std::uint32_t group(const std::string& name, const std::string& text = "MOVE A TO B;",
                        const std::string& description = "Edits the input", std::uint32_t treeList = 0) {
        LaidOutMember member(builder_.image, statementGroupMemberLayout());
        // An empty text leaves the field unset instead of storing an empty string. The group then
        // has a buffer length and a buffer address of 0, which the empty-group test expects. The
        // description is set even when empty.
        if (!text.empty()) member.body.set("text", text);
        member.body.set("description", description);
        // The date and time are fixed because the tests expect them back unchanged in myMod and in
        // the dump.
        member.head.set("name", name).set("date", "2024-02-29").set("time", "08.15.00").set("statements", treeList);
        return member.head.address();
    }
    void start() {
        run_.useImage(builder_);
        Condition::setup(messages_.handle());
    }
    static std::vector<std::string> listedNames() {
        // Walks the list from front to back and keeps duplicates, so the result shows the list
        // order itself.
        return namesIn<Gex_StmtGrp>(Gex_StmtGrp::class_list, [](const Gex_StmtGrp& object) { return object.gexName(); });
    }

    RunBuilder builder_;
    MessageCapture messages_;
    TempDir dir_;
    // Declared last and therefore destroyed first, while the image, the message capture and the
    // directory still exist.
    RunContext run_;
};
}  // namespace

TEST_F(StatementGroups, AGroupHoldsItsTextsAndTreeListAsAStatementBlock) {
    StatementNodes nodes(builder_.image);
    std::uint32_t treeList = nodes.list({nodes.emptyStatement(1)});
    std::uint32_t definition = group("EDITS", "MOVE A TO B;", "Edits the input", treeList);
    start();
    auto* edits = new Gex_StmtGrp(definition);

    EXPECT_EQ(edits->gexName(), "EDITS");
    EXPECT_EQ(edits->genName(), "EDITS");
    EXPECT_EQ(edits->symbolType(), SymStmtGroup);
    EXPECT_EQ(edits->description, "Edits the input");
    EXPECT_EQ(edits->myMod.date, "2024-02-29");
    EXPECT_EQ(edits->myMod.time, "08.15.00");

    // The same object seen through its base class: the block fields must be filled by building the
    // group, with no separate block object.
    const Gex_StmtBlock& block = *edits;
    EXPECT_EQ(block.blockKind, BlockStmtGroup);
    EXPECT_EQ(block.treeList, treeList);
    // "MOVE A TO B;" is 12 characters long, with no terminator counted.
    EXPECT_EQ(block.mlecBufferLength, 12u);
    EXPECT_NE(block.mlecBuffer, 0u);
    EXPECT_EQ(block.afterLength, 0u);
    EXPECT_EQ(block.pAfterBuffer, 0u);
    EXPECT_EQ(block.gexName(), "EDITS");
    // Changing the generated name after construction must show through the base too, so the block
    // may not answer with a copy taken when it was built.
    edits->genName_ = "QYZG-1";
    EXPECT_EQ(block.genName(), "QYZG-1");

    // One group makes exactly one entry in the block list, and that entry leads back to the base
    // part of this very object.
    ASSERT_EQ(Gex_StmtBlock::list_pAll.count, 1);
    EXPECT_EQ(objectOf<Gex_StmtBlock>(Gex_StmtBlock::list_pAll.first), &block);
}

TEST_F(StatementGroups, AnEmptyGroupIsBuiltAndListedLikeAnyOther) {
    std::uint32_t definition = group("EMPTY", "", "");
    start();
    auto* empty = new Gex_StmtGrp(definition);
    EXPECT_EQ(empty->mlecBufferLength, 0u);
    EXPECT_EQ(empty->mlecBuffer, 0u);
    EXPECT_EQ(empty->treeList, 0u);
    EXPECT_EQ(Gex_StmtGrp::find("EMPTY"), empty);
}

TEST_F(StatementGroups, TheListIsSortedByNameAndEqualNamesKeepTheirOrder) {
    std::uint32_t c = group("C"), a = group("A"), b = group("B"), a2 = group("A"), high = group("\xC1" "A"),
                  z = group("Z");
    start();
    // Built in the order C, A, B, A, X'C1' A, Z, so the sorted insert has to place names at the
    // front, in the middle and at the end of the list.
    new Gex_StmtGrp(c);
    auto* firstA = new Gex_StmtGrp(a);
    new Gex_StmtGrp(b);
    auto* secondA = new Gex_StmtGrp(a2);
    new Gex_StmtGrp(high);
    new Gex_StmtGrp(z);

    // Bytes compare unsigned: X'C1' sorts after Z.
    EXPECT_EQ(listedNames(), (std::vector<std::string>{"A", "A", "B", "C", "Z", "\xC1" "A"}));
    EXPECT_EQ(objectOf<Gex_StmtGrp>(Gex_StmtGrp::class_list.first), firstA);
    EXPECT_EQ(objectOf<Gex_StmtGrp>(Gex_StmtGrp::class_list.first->next), secondA);
    // With two groups named A the lookup answers the one built first, which is also the first in
    // the list.
    EXPECT_EQ(Gex_StmtGrp::find("A"), firstA);
    // Names are compared byte for byte, so a lower-case letter does not match.
    EXPECT_EQ(Gex_StmtGrp::find("a"), nullptr);
    EXPECT_EQ(Gex_StmtGrp::find("D"), nullptr);
}

TEST_F(StatementGroups, CompareNamesAnswersMinusOneZeroOrOne) {
    std::uint32_t a = group("AB"), b = group("AC"), c = group("AB");
    start();
    Gex_StmtGrp* ab = new Gex_StmtGrp(a);
    Gex_StmtGrp* ac = new Gex_StmtGrp(b);
    Gex_StmtGrp* ab2 = new Gex_StmtGrp(c);
    // The arguments are addresses of pointers, in the manner of a qsort callback. Only the names
    // count: two different objects named AB compare as 0.
    EXPECT_EQ(Gex_StmtGrp::compareNames(&ab, &ac), -1);
    EXPECT_EQ(Gex_StmtGrp::compareNames(&ac, &ab), 1);
    EXPECT_EQ(Gex_StmtGrp::compareNames(&ab, &ab2), 0);
}

TEST_F(StatementGroups, NamingAnswersOfAGroup) {
    std::uint32_t definition = group("EDITS");
    start();
    auto* edits = new Gex_StmtGrp(definition);
    EXPECT_EQ(edits->aliasPrefix(), "QYZG");
    EXPECT_EQ(edits->maxNameLength(), 18u);
    // The counter is raised before it is returned, so the first answer is 1 and the static counter
    // keeps the last number handed out, here 2.
    EXPECT_EQ(edits->nextAliasNumber(), 1u);
    EXPECT_EQ(edits->nextAliasNumber(), 2u);
    EXPECT_EQ(Gex_StmtGrp::stg_aliasNumber, 2u);
}

TEST_F(StatementGroups, TheNamingPassNamesGroupsByTheirRules) {
    {
        // The inner block closes the stream, so the word is on disk before the run is set up with
        // this file.
        std::ofstream words(dir_ / "WORDS.WRD");
        words << "DATE\n";
    }
    const std::uint32_t underscore = group("A_B"), leading = group("_AB"), trailing = group("AB-"),
                        reserved = group("DATE"), exitName = group("EDIT-X");
    std::uint32_t record = builder_.addControl(dir_.path(), "RUN");
    builder_.set(record, "reservedWordsFileName", dir_ / "WORDS.WRD");
    // Takes the place of start() here, since the reserved words reach the run through its control
    // record.
    run_.control(builder_, record, messages_);
    setMessageModuleName("NOSUCHMODULE");
    auto* aB = new Gex_StmtGrp(underscore);
    auto* aBLeading = new Gex_StmtGrp(leading);
    auto* aBTrailing = new Gex_StmtGrp(trailing);
    auto* date = new Gex_StmtGrp(reserved);
    auto* edit = new Gex_StmtGrp(exitName);

    // The names are given in one pass over the objects already built, so every group must exist
    // before this call.
    Gex_AliasableObject::aliasAll();
    // An underscore inside the name becomes a hyphen, while an underscore at the start or a hyphen
    // at the end becomes Y. A reserved word keeps its text behind the prefix. EDIT-X loses its
    // text and takes a number, and that number is 1 because none of the names before it used the
    // counter.
    EXPECT_EQ(aB->genName(), "A-B");
    EXPECT_EQ(aBLeading->genName(), "YAB");
    EXPECT_EQ(aBTrailing->genName(), "ABY");
    EXPECT_EQ(date->genName(), "QYZG-DATE");
    EXPECT_EQ(edit->genName(), "QYZG-1");
    EXPECT_TRUE(date->wasAliased());
}

TEST_F(StatementGroups, TheDumpShowsTheGroupAtTraceLevelSix) {
    std::uint32_t definition = group("EDITS");
    start();
    // The trace must be running before the group is built, because construction itself writes the
    // dump. The Module object is a temporary that ends with this statement, yet tracing stays on.
    Module("ZQNTSSTG", "T1", kOtherUnits).start(AString(dir_ / "run.trc"), 6);
    new Gex_StmtGrp(definition);
    const std::vector<std::string> lines = traceLines(dir_ / "run.trc", "<MBSTG-A2>");
    const std::vector<std::string> expected = {
        "========Gex_StmtGrp::dump()========",
        "description(Edits the input)",
        "myMod.date(2024-02-29)",
        "myMod.time(08.15.00)",
        "aliasPrefix(QYZG)",
        "maxNameLength(18)",
    };
    EXPECT_EQ(lines, expected);
}
