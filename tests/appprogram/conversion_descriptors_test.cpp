// The conversion descriptors of working storage: the elements they are made of on host targets
// and on DKWTXMR, the groups and merged fields of a record's body, a map's body, the single items
// and texts of a remote call, and the common buffer of each program.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "tests/appprogram/appl_writer_run.h"
#include "tests/statements/call_run.h"
#include "tests/support/code_columns.h"

namespace {
using namespace call_run;

// The three elements of a descriptor: a hexadecimal byte, a binary number and a length word.
Lines hexByte(const std::string& value) {
    return pic(12, "05  FILLER" + gap(18), "PIC X(1)") + pic(1, gap(39), "VALUE X\"" + value + "\".");
}
Lines binary(unsigned value, const std::string& comp = "COMP") {
    return pic(12, "05  FILLER" + gap(18), "PIC S9(4) " + comp) + pic(1, gap(39), "VALUE " + std::to_string(value) + ".");
}
Lines hexLength(const std::string& digits) {
    return pic(12, "05  FILLER" + gap(18), "PIC X(2)") + pic(1, gap(39), "VALUE X\"" + digits + "\".");
}
// The record's name after the end of its header.
Lines nameFiller(const std::string& name) {
    return hexByte("FE") + pic(12, "05  FILLER" + gap(16), "PIC X(18)") + pic(1, gap(37), "VALUE \"" + name + "\".");
}

std::string recordMember(const std::string& name, const std::string& type, const std::string& items) {
    return R"(, {"record": {"name": ")" + name + R"(", "recordType": ")" + type + R"(", "items": [)" + items + "]}}";
}
std::string itemOf(const std::string& name, int level, int bytes, const std::string& type, int occurs = 1) {
    return R"({"name": ")" + name + R"(", "level": )" + std::to_string(level) + R"(, "bytes": )" +
           std::to_string(bytes) + R"(, "dataType": ")" + type + R"(", "occurs": )" + std::to_string(occurs) + "}";
}

class ConversionDescriptors : public ::testing::Test {
protected:
    Lines descriptors(const Program& p) {
        return run_.lines(membersOf(p), [](Task_GenAppl& task) { task.genConversionDescriptors(); }, optionsOf(p));
    }
    ApplWriterRun run_;
};
}  // namespace

TEST_F(ConversionDescriptors, ARepeatedGroupIsOneEntryBeforeItsItems) {
    const std::string items = itemOf("GRP", 3, 6, "CHA", 5) + ", " + itemOf("N1", 5, 3, "NUM") + ", " + itemOf("N2", 5, 3, "NUM");
    const Lines lines = descriptors({.statements = call("QYZCONV", {quoted("GRPREC")}),
                                     .members = recordMember("GRPREC", "WORKSTOR", items)});
    EXPECT_TRUE(containsBlock(lines, Lines{at(8, "01  QYZBDESC-GRPREC.")} + nameFiller("GRPREC") + hexByte("FD") + binary(2) +
                                         hexLength("0005") + hexByte("06") + hexLength("0003") + hexByte("06") +
                                         hexLength("0003") + hexByte("FF")));
    // A record that is not indexed has no key descriptor.
    EXPECT_FALSE(containsBlock(lines, {at(8, "01  QYZADESC-GRPREC.")}));
}

TEST_F(ConversionDescriptors, AdjacentTextsAreOneEntry) {
    const std::string items = itemOf("T4", 3, 4, "CHA") + ", " + itemOf("T6", 3, 6, "CHA") + ", " + itemOf("T10", 3, 10, "CHA");
    const Lines lines = descriptors({.statements = call("QYZCONV", {quoted("TXTREC")}),
                                     .members = recordMember("TXTREC", "WORKSTOR", items)});
    EXPECT_TRUE(containsBlock(lines, nameFiller("TXTREC") + hexByte("02") + hexLength("0014") + hexByte("FF")));
    // The fields of an SQL row stay apart, and the row is marked as one. The program declares the
    // row as an additional member.
    const Lines row = descriptors({.statements = call("QYZCONV", {quoted("TXTROW")}),
                                   .application = R"(, "additionalMembers": [{"name": "TXTROW"}])",
                                   .members = recordMember("TXTROW", "SQLROW", items)});
    EXPECT_TRUE(containsBlock(row, hexByte("F7") + nameFiller("TXTROW") + hexByte("02") + hexLength("0004") + hexByte("02") +
                                       hexLength("0006") + hexByte("02") + hexLength("000A") + hexByte("FF")));
}

TEST_F(ConversionDescriptors, LengthWordsAreHexadecimalOnHostsAndBinaryOnDkwtxmr) {
    struct Case {
        std::string target;
        Lines length;
    };
    const Case cases[] = {{"HXABATCH", hexLength("012C")}, {"DKWTXMR", binary(300, "COMP-5")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const Lines lines = descriptors({.target = c.target,
                                         .appType = c.target == "DKWTXMR" ? "MAIN" : "MAINBATCH",
                                         .statements = call("QYZCONV", {quoted("LONGTXT")}),
                                         .members = recordMember("LONGTXT", "WORKSTOR", itemOf("L300", 3, 300, "CHA"))});
        EXPECT_TRUE(containsBlock(lines, hexByte("02") + c.length + hexByte("FF")));
    }
}

TEST_F(ConversionDescriptors, ARemoteCallDescribesItsItemsTextsAndArea) {
    // A remote call is the monitor's LINK.
    const Program p{.target = "HXATXMR",
                    .appType = "MAIN",
                    .statements = call("PGMA", {item("PAYREC", "PAYTEN"), "\"'TEXT'\""}) + ", " +
                                  call("PGMB", {"\"'TEXT'\""}),
                    .control = R"(, "callLinks": [{"callName": "PG*", "linkage": 4, "parmForm": 2, "convTableName": "CONVTAB"}])"};
    const Lines lines = descriptors(p);
    EXPECT_TRUE(containsBlock(lines, Lines{at(8, "01  QYZBDESC-1.")} + hexByte("02") + hexLength("000A") + hexByte("FF")));
    // The area's control words: always binary numbers.
    EXPECT_TRUE(containsBlock(lines, Lines{at(8, "01  QYZBDESC-COMMAREA.")} + hexByte("09") + binary(2) + hexByte("09") +
                                         binary(2) + hexByte("09") + binary(4) + hexByte("09") + binary(4) + hexByte("FF")));
    // One descriptor for the text both calls pass, and one area descriptor.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), at(8, "01  QYZBDESC-QYZLIT-1.")), 1);
    EXPECT_TRUE(containsBlock(lines, Lines{at(8, "01  QYZBDESC-QYZLIT-1.")} + hexByte("02") + hexLength("0004") + hexByte("FF")));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), at(8, "01  QYZBDESC-COMMAREA.")), 1);
}

TEST_F(ConversionDescriptors, ACalledProgramsRecordParameterGetsNoItemDescriptor) {
    const Lines lines = descriptors({.appType = "CALLED",
                                     .statements = call("QYZCONV", {quoted("BIGREC")}),
                                     .application = R"(, "callParameters": [{"kind": "RECORD", "name": "PAYREC"}])"});
    EXPECT_TRUE(containsBlock(lines, Lines{at(8, "01  QYZBDESC-BIGREC.")} + nameFiller("BIGREC") + hexByte("02") +
                                         hexLength("0064") + hexByte("FF")));
    EXPECT_FALSE(containsBlock(lines, {at(8, "01  QYZBDESC-PAYREC.")}));
}

TEST_F(ConversionDescriptors, EachProgramHasTheBufferItsOwnRecordsNeed) {
    // A converting CREATX sends its record converted: the record's own descriptor form, and a
    // buffer as long as the record.
    const Program creatx{.target = "HXATXMR",
                         .appType = "MAIN",
                         .statements = call("CREATX", {quoted("BIGREC")}),
                         .control = R"(, "crtxLinks": [{"recordName": "BIGREC", "linkage": 4, "location": 0, "convTableName": "CONVTAB"}])"};
    const Lines buffer = pic(8, "01  QYZCNV-COMMON-BUFFER" + gap(8), "PIC X(100)") + pic(1, "", "VALUE LOW-VALUES.");
    const Lines first = descriptors(creatx);
    EXPECT_TRUE(containsBlock(first, Lines{at(8, "01  QYZXDESC-BIGREC.")} + hexByte("FA") +
                                         pic(12, "05  QYZCRX-BIGREC-LL", "PIC S9(4) COMP") + pic(1, "", "VALUE 0.") +
                                         nameFiller("BIGREC")));
    EXPECT_TRUE(containsBlock(first, buffer));
    // The next program converts nothing for output: no buffer, whatever the one before needed.
    const Lines next = descriptors({.target = "HXATXMR", .appType = "MAIN", .statements = call("QYZCONV", {quoted("BIGREC")})});
    EXPECT_TRUE(containsBlock(next, {at(8, "01  QYZBDESC-BIGREC.")}));
    EXPECT_FALSE(containsBlock(next, {buffer.front()}));
}

TEST_F(ConversionDescriptors, ARemoteCallPassingAPcbDescribesItsAddressOnce) {
    const Program p{.target = "HXATXMR",
                    .appType = "MAIN",
                    .statements = call("PGMA", {"\"QYZPCB-1\""}) + ", " + call("PGMB", {"\"QYZPCB-1\""}),
                    .control = R"(, "callLinks": [{"callName": "PG*", "linkage": 4, "parmForm": 2, "convTableName": "CONVTAB"}])",
                    .psbEntries = R"([{"pcbType": "DB", "dbName": "PAYDB"}])"};
    const Lines lines = descriptors(p);
    // The call passes the PCB's address: four bytes that no conversion may change.
    EXPECT_TRUE(containsBlock(lines, Lines{at(8, "01  QYZBDESC-QYZPCB-1.")} + hexByte("04") + hexLength("0004") + hexByte("FF")));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), at(8, "01  QYZBDESC-QYZPCB-1.")), 1);
}
