// The record groups of working-storage records: the frame by target, an empty record, the
// records that redefine one, call parameters left out, and the group of level-77 items.
#include <string>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "model/records.h"
#include "tests/appfiles/file_definitions.h"

using namespace file_definitions;

namespace {
// Each run hands this callback to ApplWriterRun and gets back the lines written. The tests compare
// them with COBOL lines built by hand, so columns and line breaks count as much as the words.
const ApplWriterRun::Writer kWorkingStorage = [](Task_GenAppl& task) { task.genWorkingStorage(); };

// An item of the record at level 05 with its initial value.
Lines valuedItem(const std::string& name, unsigned bytes) {
    // Each clause has a line of its own and the last one carries the full stop that ends the COBOL
    // entry. Items of redefining records come without the VALUE line, so those tests spell their
    // lines out.
    return {at(14, "05  " + name), at(40, "PIC X(" + std::to_string(bytes) + ")"), at(40, "VALUE SPACES"),
            at(40, "USAGE DISPLAY.")};
}
const Lines kEndMarker = {at(12, "02  FILLER" + gap(18) + "PIC X(4)"), at(40, "VALUE \"*END\".")};

// The head of a group up to the name fields, with the length value.
Lines groupHead(const std::string& record, unsigned length, const std::string& comp) {
    // The length runs from the length field itself to the end marker and leaves out the 8 bytes of
    // QYZWS-ID. For PAYWS that is 4 for the binary field, 2 and 18 for the fillers, 50 for the
    // items and 4 for the marker: 78. The usage is a parameter because it changes with the target.
    return Lines{at(8, "01  QYZWS-" + record + "-GP."), at(12, "02  QYZWS-ID") + gap(16) + "PIC X(8)",
                 at(40, "VALUE \"UXRASGWS\".")} +
           pic(12, "02  QYZWS-" + record + "-LL ", "PIC S9(8) " + comp) +
           Lines{at(40, "VALUE +" + std::to_string(length) + ".")};
}

// A working-storage record of 50 bytes and, when asked, the application field naming it.
const std::string kPayWs = R"({"record": {"name": "PAYWS", "recordType": "WORKSTOR", "items": [)" + item("WSNAME", 30) +
                           ", " + item("WSCITY", 20) + "]}}";

class WorkingStorageGroups : public ::testing::Test {
protected:
    // Target and comment level are set after the copy of more, so values a caller put there for
    // these two are overwritten. Other options, such as the facts hook, pass through.
    Lines written(const std::string& records, const std::string& target = "HXATXMR", const ApplRunOptions& more = {}) {
        ApplRunOptions options = more;
        options.target = target;
        options.commentLevel = "MINIMUM";
        // A record without items, which the reader refuses, shows the writer's own end marker.
        run_.taskRun().skipReaderChecks();
        return run_.lines(members(records, {}), kWorkingStorage, options);
    }
    ApplWriterRun run_;
};
}  // namespace

TEST_F(WorkingStorageGroups, ARecordIsFramedWithItsLengthNameAndEndMarker) {
    const Lines wanted = groupHead("PAYWS", 78, "COMP") +
                         Lines{at(12, "02  FILLER" + gap(18) + "PIC X(2) VALUE SPACES."),
                               at(12, "02  FILLER" + gap(18) + "PIC X(18)"), at(40, "VALUE \"PAYWS\"."), at(12, "02  PAYWS.")} +
                         valuedItem("WSNAME", 30) + valuedItem("WSCITY", 20) + kEndMarker;
    EXPECT_EQ(written(kPayWs), wanted);
}

TEST_F(WorkingStorageGroups, OnRxmdsTheNameIsCutToItsFieldAndTheSizeFollows) {
    const std::string name = "PAYROLLWORKRECORD1";
    const std::string record = R"({"record": {"name": ")" + name + R"(", "recordType": "WORKSTOR", "items": [)" +
                               item("WSNAME", 30) + ", " + item("WSCITY", 20) + "]}}";
    // The name literal holds 16 characters, so PAYROLLWORKRECORD1 loses its last two there, while
    // the data names keep all 18. The length is 78 again by another sum: 4 for itself, 16 for the
    // name, 4 for the size field, 50 for the items, 4 for the marker. The redefinition lays two
    // 2-byte halves over the size field and adds nothing.
    const Lines wanted = groupHead(name, 78, "COMP-4") +
                         Lines{at(12, "02  FILLER" + gap(18) + "PIC X(16)"),
                               at(40, "VALUE \"PAYROLLWORKRECOR\"."),
                               at(12, "02  QYZWS-" + name + "-FOR-VALUE"),
                               at(40, "PIC 9(9) COMP-4"),
                               at(40, "VALUE 50."),
                               at(12, "02  FILLER REDEFINES"),
                               at(18, "QYZWS-" + name + "-FOR-VALUE."),
                               at(16, "03  FILLER" + gap(14) + "PIC 9(4) COMP-4."),
                               at(16, "03  QYZWS-" + name + "-DATA-LL"),
                               at(40, "PIC 9(4) COMP-4."),
                               at(12, "02  " + name + ".")} +
                         valuedItem("WSNAME", 30) + valuedItem("WSCITY", 20) + kEndMarker;
    EXPECT_EQ(written(record, "RXMDS"), wanted);
}

TEST_F(WorkingStorageGroups, AnEmptyRecordHoldsOnlyTheEndMarker) {
    // Without items the sum is 4 + 2 + 18 + 4 = 28. The marker moves to level 03 below EMPTYWS,
    // since a COBOL item without a picture needs something subordinate to it.
    const Lines wanted = groupHead("EMPTYWS", 28, "COMP-5") +
                         Lines{at(12, "02  FILLER" + gap(18) + "PIC X(2) VALUE SPACES."),
                               at(12, "02  FILLER" + gap(18) + "PIC X(18)"), at(40, "VALUE \"EMPTYWS\"."),
                               at(12, "02  EMPTYWS."), at(12, "03  FILLER" + gap(18) + "PIC X(4)"),
                               at(40, "VALUE \"*END\".")};
    EXPECT_EQ(written(R"({"record": {"name": "EMPTYWS", "recordType": "WORKSTOR", "items": []}})", "DKWTXMR"), wanted);
}

TEST_F(WorkingStorageGroups, AShorterRedefiningRecordIsFilledUpToTheRecord) {
    // The text opens with a comma because it continues the record list that kPayWs begins. One
    // record is shorter than PAYWS and one exactly as long, so a padded and an unpadded
    // redefinition are both written.
    const std::string redefining =
        R"(, {"record": {"name": "PAYSHORT", "recordType": "REDEFREC", "redefineRecordName": "PAYWS", "items": [)" +
        item("SHNAME", 20) + R"(]}}, {"record": {"name": "PAYWIDE", "recordType": "REDEFREC", "redefineRecordName": "PAYWS", "items": [)" +
        item("WDNAME", 50) + "]}}";
    const Lines textItem20 = {at(14, "05  SHNAME"), at(40, "PIC X(20)"), at(40, "USAGE DISPLAY.")};
    const Lines textItem50 = {at(14, "05  WDNAME"), at(40, "PIC X(50)"), at(40, "USAGE DISPLAY.")};
    // The records of the run come in name order: PAYSHORT before PAYWIDE.
    const Lines wanted = groupHead("PAYWS", 78, "COMP") +
                         Lines{at(12, "02  FILLER" + gap(18) + "PIC X(2) VALUE SPACES."),
                               at(12, "02  FILLER" + gap(18) + "PIC X(18)"), at(40, "VALUE \"PAYWS\"."), at(12, "02  PAYWS.")} +
                         valuedItem("WSNAME", 30) + valuedItem("WSCITY", 20) +
                         Lines{at(12, "02  PAYSHORT REDEFINES PAYWS.")} + textItem20 +
                         // the pad filler stands beside the record's items, at their level
                         Lines{at(14, "05  FILLER" + gap(18) + "PIC X(30).")} +
                         Lines{at(12, "02  PAYWIDE REDEFINES PAYWS.")} + textItem50 + kEndMarker;
    // PAYSHORT is padded by 50 - 20 = 30 bytes and PAYWIDE by none. The length stays 78 because
    // redefinitions share the storage of PAYWS. They also stand before the end marker: COBOL
    // allows no new storage between an item and its redefinition.
    EXPECT_EQ(written(kPayWs + redefining), wanted);
}

TEST_F(WorkingStorageGroups, ACallParameterGetsNoGroup) {
    ApplRunOptions options;
    // The mark is set on the record itself, looked up by name, so the hook ignores its argument.
    // PAYWS must be loaded by then, as the result of find is used at once.
    options.facts = [](Gex_Appl&) { Gex_Record::find("PAYWS")->isCallParm = true; };
    EXPECT_EQ(written(kPayWs, "HXATXMR", options), Lines{});
}

TEST_F(WorkingStorageGroups, TheLevel77ItemsOfTheApplicationsRecordAreGathered) {
    const std::string record = R"({"record": {"name": "PAYWS", "recordType": "WORKSTOR", "level77Items": true, "items": [)" +
                               item("WSNAME", 30) +
                               R"(, {"name": "WSFLAG", "level": 77, "bytes": 1, "dataType": "CHA"})" +
                               R"(, {"name": "WSCODE", "level": 77, "bytes": 6, "dataType": "CHA"}]}})";
    const std::string application = R"(, "workStorName": "PAYWS")";
    std::string defined = members(record, {});
    // Inserting before the last "}}]" puts the field inside the object that closes the list, hence
    // its leading comma. If the pattern were missing, rfind would return npos and insert would
    // throw.
    defined.insert(defined.rfind("}}]"), application);
    ApplRunOptions options;
    options.target = "HXABATCH";
    options.commentLevel = "MINIMUM";
    const Lines lines = run_.lines(defined, kWorkingStorage, options);
    // The value 11 follows the rule of the record groups: 4 bytes for the length field, 1 for
    // WSFLAG and 6 for WSCODE, without the 8 of QYZ77-ID.
    const Lines items = {at(8, "01  QYZ77-ITEMS."),
                         at(12, "05  QYZ77-ID") + gap(16) + "PIC X(8)",
                         at(40, "VALUE \"UXRASGWS\"."),
                         at(12, "05  QYZ77-ITEMS-LL") + gap(10) + "PIC S9(8) COMP",
                         at(40, "VALUE +11."),
                         at(12, "05  QYZ77-ITEMS-GROUP."),
                         at(14, "10  WSFLAG"),
                         at(40, "PIC X(1)"),
                         at(40, "VALUE SPACES"),
                         at(40, "USAGE DISPLAY."),
                         at(14, "10  WSCODE"),
                         at(40, "PIC X(6)"),
                         at(40, "VALUE SPACES"),
                         at(40, "USAGE DISPLAY.")};
    ASSERT_GE(lines.size(), items.size());
    EXPECT_EQ(Lines(lines.end() - static_cast<std::ptrdiff_t>(items.size()), lines.end()), items);
    // The record group itself ends before the first level-77 item.
    const Lines recordEnd = valuedItem("WSNAME", 30) + kEndMarker;
    // Skips the 14 lines of the level-77 group from the end and compares the 6 before them: four
    // for WSNAME and two for the end marker.
    EXPECT_EQ(Lines(lines.end() - static_cast<std::ptrdiff_t>(items.size() + recordEnd.size()),
                    lines.end() - static_cast<std::ptrdiff_t>(items.size())),
              recordEnd);

    // Without level-77 items, or without a working-storage record, there is no group.
    std::string plain = members(kPayWs, {});
    // Each of the two runs lacks one half of the condition. Here the application names PAYWS but
    // no item has level 77; in the next the items are there but the application has no
    // workStorName.
    plain.insert(plain.rfind("}}]"), application);
    const Lines withoutItems = run_.lines(plain, kWorkingStorage, options);
    EXPECT_TRUE(std::find(withoutItems.begin(), withoutItems.end(), at(8, "01  QYZ77-ITEMS.")) == withoutItems.end());
    const Lines withoutRecord = run_.lines(members(record, {}), kWorkingStorage, options);
    EXPECT_TRUE(std::find(withoutRecord.begin(), withoutRecord.end(), at(8, "01  QYZ77-ITEMS.")) == withoutRecord.end());
}
