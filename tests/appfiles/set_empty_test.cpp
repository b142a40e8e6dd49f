// The set-empty sections: the group prefix of each kind of record, the clearing statement, the
// items taken by data type and target, occurrences unrolled or looped, SQL rows, and the
// paragraphs that cut a long section on DKWTXMR.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "appfiles/set_empty.h"
#include "driver/tasks.h"
#include "model/files.h"
#include "model/record_items.h"
#include "model/records.h"
#include "tests/appfiles/file_definitions.h"

using namespace file_definitions;

namespace {
// A working-storage record of those items.
std::string workRecord(const std::string& name, const std::string& items) {
    return R"({"record": {"name": ")" + name + R"(", "recordType": "WORKSTOR", "items": [)" + items + "]}}";
}

// Items named <prefix>01, <prefix>02, ... of one data type.
std::string items(const std::string& prefix, unsigned count, const std::string& type) {
    std::string list;
    for (unsigned i = 1; i <= count; ++i)
        list += std::string(list.empty() ? "" : ", ") + item(prefix + (i < 10 ? "0" : "") + std::to_string(i), 2, type);
    return list;
}

// The frame of a section around its body.
Lines section(const std::string& record, const Lines& body) {
    return Lines{at(8, "QYZSETEMP-" + record + " SECTION.")} + body +
           Lines{verb("CONTINUE."), at(8, "QYZSETEMP-" + record + "-X."), verb("EXIT."), ""};
}

class SetEmpty : public ::testing::Test {
protected:
    // The sections of the records named, in the order of the run's records; the section
    // numbers count from 1.
    Lines written(const std::string& records, const std::vector<std::string>& emptied, const std::string& target,
                  const std::function<void(Gex_Record&)>& adapt = nullptr) {
        ApplRunOptions options;
        options.target = target;
        options.commentLevel = "MINIMUM";
        return run_.lines(members(records, {}), [&](Task_GenAppl& task) {
            Gex_Record::setEmptyNumber = 0;
            for (Gex_Record* record : objects<Gex_Record>(Gex_Record::class_list)) {
                record->usedInSetEmpty = false;
                for (const std::string& name : emptied)
                    if (record->gexName() == name.c_str()) record->usedInSetEmpty = true;
                if (adapt) adapt(*record);
            }
            task.genAllSetEmpty();
        }, options);
    }
    ApplWriterRun run_;
};

Lines hexMoves(const std::string& record, unsigned from, unsigned to) {
    Lines lines;
    for (unsigned i = from; i <= to; ++i)
        lines.push_back(verb("MOVE LOW-VALUES TO H" + std::string(i < 10 ? "0" : "") + std::to_string(i) + " OF " + record));
    return lines;
}
}  // namespace

TEST_F(SetEmpty, OnDkwtxmrEveryTenthStatementEndsAParagraph) {
    const std::string records = workRecord("SEA", items("H", 1, "HEX")) + ", " + workRecord("SEB", items("H", 1, "HEX")) +
                                ", " + workRecord("SEC", items("H", 25, "HEX"));
    const Lines third = section("SEC", Lines{verb("INITIALIZE SEC OF QYZWS-SEC-GP")} + hexMoves("SEC", 1, 10) +
                                           Lines{verb("CONTINUE."), at(8, "QYZLABEL-SETEMP-3-1.")} + hexMoves("SEC", 11, 20) +
                                           Lines{verb("CONTINUE."), at(8, "QYZLABEL-SETEMP-3-2.")} +
                                           hexMoves("SEC", 21, 25));
    const Lines first = section("SEA", Lines{verb("INITIALIZE SEA OF QYZWS-SEA-GP")} + hexMoves("SEA", 1, 1));
    const Lines second = section("SEB", Lines{verb("INITIALIZE SEB OF QYZWS-SEB-GP")} + hexMoves("SEB", 1, 1));
    EXPECT_EQ(written(records, {"SEA", "SEB", "SEC"}, "DKWTXMR"), first + second + third);
    // Elsewhere a section is one paragraph; a record not set empty gets no section.
    EXPECT_EQ(written(records, {"SEC"}, "HXATXMR"),
              section("SEC", Lines{verb("INITIALIZE SEC OF QYZWS-SEC-GP")} + hexMoves("SEC", 1, 25)));
}

TEST_F(SetEmpty, ItemsGetTheEmptyValueOfTheirTypeWhereTheTargetNeedsIt) {
    struct Case {
        const char* target;
        bool grouped;  // every item lies within a group that is not HEX
        Lines moves;
    };
    // Outside a group, BIN, CHA, PACK and NUMC items are left to INITIALIZE (on RXMDS PACK and
    // NUMC are taken for their sign, which needs no repair unless the positive sign changes);
    // HEX items are always cleared. Inside a group every item gets its empty value.
    const std::string record = workRecord("SEREC", item("B1", 4, "BIN") + ", " + item("C1", 5) + ", " + item("X1", 2, "HEX") +
                                                       ", " + item("P1", 3, "PACK") + ", " + item("Z1", 3, "NUMC"));
    const Lines grouped = {verb("MOVE ZERO TO B1 OF SEREC"), verb("MOVE SPACES TO C1 OF SEREC"),
                           verb("MOVE LOW-VALUES TO X1 OF SEREC"), verb("MOVE ZERO TO P1 OF SEREC"),
                           verb("MOVE ZERO TO Z1 OF SEREC")};
    const Case cases[] = {
        {"HXATXMR", false, {verb("MOVE LOW-VALUES TO X1 OF SEREC")}},
        {"RXMDS", false, {verb("MOVE LOW-VALUES TO X1 OF SEREC")}},
        {"HXATXMR", true, grouped},
        {"RXMDS", true, grouped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + (c.grouped ? " grouped" : ""));
        const auto inGroup = [&](Gex_Record& r) {
            if (c.grouped && r.gexName() == "SEREC" && r.items)
                for (Gex_RecordItem* item : objects<Gex_RecordItem>(*r.items)) item->inGroup = true;
        };
        EXPECT_EQ(written(record, {"SEREC"}, c.target, inGroup),
                  section("SEREC", Lines{verb("INITIALIZE SEREC OF QYZWS-SEREC-GP")} + c.moves));
    }
}

TEST_F(SetEmpty, OccurrencesAreClearedOneByOneUpToTenThenInALoop) {
    const std::string record = workRecord("SEOCC", item("T10", 2, "HEX", R"(, "occurs": 10)") + ", " +
                                                       item("T11", 2, "HEX", R"(, "occurs": 11)"));
    Lines body = {verb("INITIALIZE SEOCC OF QYZWS-SEOCC-GP")};
    for (unsigned i = 1; i <= 10; ++i) body.push_back(verb("MOVE LOW-VALUES TO T10 OF SEOCC(" + std::to_string(i) + ")"));
    body = body + Lines{verb("PERFORM WITH TEST BEFORE"), clause("VARYING QYZWORK-INDEX FROM 1 BY 1"),
                        clause("UNTIL QYZWORK-INDEX > 11"), clause("MOVE LOW-VALUES TO T11 OF SEOCC(QYZWORK-INDEX)"),
                        clause("CONTINUE"), verb("END-PERFORM")};
    EXPECT_EQ(written(record, {"SEOCC"}, "HXABATCH"), section("SEOCC", body));
}

// An item in a table within a table gets one subscript per table, outermost first. A dimension
// of more than ten occurrences is a loop: the innermost over the work index, an outer one over
// the index of its table. On DKWTXMR a paragraph may end only outside every loop.
TEST_F(SetEmpty, NestedTablesGiveOneSubscriptPerTable) {
    const auto level = [](const std::string& name, unsigned number, unsigned occurs, unsigned bytes, const char* type) {
        return R"({"name": ")" + name + R"(", "level": )" + std::to_string(number) +
               (occurs > 1 ? R"(, "occurs": )" + std::to_string(occurs) : std::string()) + R"(, "bytes": )" +
               std::to_string(bytes) + R"(, "dataType": ")" + type + "\"}";
    };
    // GA (5 occurrences, index QYZIDX1) holds GB (2, QYZIDX2), which holds HX; GC (12, QYZIDX3)
    // holds GD (11, QYZIDX4), which holds HZ.
    const std::string record =
        workRecord("SENEST", level("GA", 3, 5, 4, "CHA") + ", " + level("GB", 5, 2, 2, "CHA") + ", " +
                                 level("HX", 7, 1, 2, "HEX") + ", " + level("GC", 3, 12, 22, "CHA") + ", " +
                                 level("GD", 5, 11, 2, "CHA") + ", " + level("HZ", 7, 1, 2, "HEX"));
    Lines cells;
    for (unsigned i = 1; i <= 5; ++i)
        for (unsigned j = 1; j <= 2; ++j)
            cells.push_back(verb("MOVE LOW-VALUES TO HX OF SENEST(" + std::to_string(i) + ", " + std::to_string(j) + ")"));
    const Lines loops = {verb("PERFORM WITH TEST BEFORE"),
                         clause("VARYING QYZIDX3 FROM 1 BY 1"),
                         clause("UNTIL QYZIDX3 > 12"),
                         at(14, "PERFORM WITH TEST BEFORE"),
                         at(16, "VARYING QYZWORK-INDEX FROM 1 BY 1"),
                         at(16, "UNTIL QYZWORK-INDEX > 11"),
                         at(16, "MOVE LOW-VALUES TO HZ OF SENEST(QYZIDX3, QYZWORK-INDEX)"),
                         at(16, "CONTINUE"),
                         at(14, "END-PERFORM"),
                         clause("CONTINUE"),
                         verb("END-PERFORM")};
    const Lines clearing = {verb("INITIALIZE SENEST OF QYZWS-SENEST-GP")};
    EXPECT_EQ(written(record, {"SENEST"}, "HXABATCH"), section("SENEST", clearing + cells + loops));
    // The tenth cell ends the first paragraph; the loop counts as one statement, the eleventh.
    EXPECT_EQ(written(record, {"SENEST"}, "DKWTXMR"),
              section("SENEST", clearing + cells + Lines{verb("CONTINUE."), at(8, "QYZLABEL-SETEMP-1-1.")} + loops));
}

TEST_F(SetEmpty, SqlRowsAreClearedToLowValuesThenTheirTextAndPackedItems) {
    const std::string record = workRecord("SEROW", item("R1", 5) + ", " + item("R2", 3, "PACK") + ", " + item("R3", 4, "BIN"));
    const auto asRow = [](Gex_Record& r) {
        if (r.gexName() == "SEROW") r.recordType = RecSQLROW;
    };
    const Lines items = {verb("MOVE SPACES TO R1 OF SEROW"), verb("MOVE 0 TO R2 OF SEROW")};
    EXPECT_EQ(written(record, {"SEROW"}, "ZVBATCH", asRow), section("SEROW", Lines{verb("MOVE LOW-VALUES TO SEROW")} + items));
    EXPECT_EQ(written(record, {"SEROW"}, "HXATXMR", asRow),
              section("SEROW", Lines{verb("MOVE LOW-VALUES TO SEROW OF QYZSTA-SEROW-GP")} + items));
}

TEST_F(SetEmpty, ARedefiningRecordIsInitialisedInTheGroupItRedefines) {
    const std::string records =
        workRecord("SEBASE", item("C1", 5)) + R"(, {"record": {"name": "SEOVER", "recordType": "REDEFREC", )"
                                              R"("redefineRecordName": "SEBASE", "items": [)" + item("C2", 5) + "]}}";
    EXPECT_EQ(written(records, {"SEOVER"}, "HXATXMR"), section("SEOVER", {verb("INITIALIZE SEOVER OF QYZWS-SEBASE-GP")}));
    EXPECT_EQ(written(records, {"SEOVER"}, "HXBTXMR"), section("SEOVER", {verb("INITIALIZE SEOVER")}));
}

TEST_F(SetEmpty, TheGroupPrefixFollowsTheRecordTypeAndFile) {
    struct Case {
        Enum_RecordType type;
        FileKind kind;
        bool callParm;
        const char* prefix;
    };
    const Case cases[] = {
        {RecSERIAL, FileSingleSegQueue, false, "QYZMSQ"}, {RecSERIAL, FileMultiSegQueue, false, "QYZMSQ"},
        {RecSERIAL, FileLSQF, false, "QYZLSQ"},           {RecSERIAL, FileBSEQ, false, "QYZRCD"},
        {RecINDEXED, FileLSQF, false, "QYZRCD"},          {RecWORKSTOR, FileBSEQ, false, "QYZWS"},
        {RecHDBSEG, FileBSEQ, false, "QYZSEG"},           {RecSQLROW, FileBSEQ, false, "QYZSTA"},
        {RecRELATIVE, FileBSEQ, false, "QYZRCD"},         {RecSERIAL, FileSingleSegQueue, true, "QYZRCD"},
        {RecWORKSTOR, FileBSEQ, true, "QYZRCD"},
    };
    ApplRunOptions options;
    options.controlFields = fileList({{"QFILE", "BSEQ"}});
    run_.lines(members(queueRecord("SERIAL"), {{"QPROC", "QREC", "SCAN"}}), [&](Task_GenAppl&) {
        Gex_Record* record = Gex_Record::find("QREC");
        ASSERT_NE(record, nullptr);
        ASSERT_NE(record->file, nullptr);
        for (const Case& c : cases) {
            record->recordType = c.type;
            record->file->fileType = c.kind;
            record->isCallParm = c.callParm;
            EXPECT_EQ(recordGroupPrefix(*record), c.prefix) << unsigned(c.type) << " " << unsigned(c.kind);
        }
    }, options);
}
