// The create-transaction area of a program that calls CREATX: the message form on the
// hierarchical manager's targets, the START's parameters on the monitors with the double-byte
// view of the recipient once a CREATX has passed a double-byte recipient, nothing elsewhere.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/appprogram/appl_writer_run.h"
#include "tests/statements/call_run.h"
#include "tests/support/code_columns.h"

namespace {
using namespace call_run;

// A double-byte field that a CREATX may name as its recipient.
const std::string kDoubleByteRecord =
    R"(, {"record": {"name": "DBREC", "recordType": "WORKSTOR", "items": [)"
    R"({"name": "DBRECIP", "level": 3, "bytes": 4, "dataType": "DBCS"}]}})";

Lines createTransLines(const std::string& target, const std::vector<std::string>& arguments) {
    const bool monitor = target == "HXATXMR" || target == "DKWTXMR" || target == "HXBTXMR";
    const Program p{.target = target, .appType = monitor ? "MAIN" : "MAINBATCH",
                    .statements = call("CREATX", arguments), .members = kDoubleByteRecord};
    ApplWriterRun run;
    const Lines lines = run.programLines(membersOf(p), optionsOf(p));
    // The area's lines of the data division; the CREATX's own lines use its names too.
    const auto procedure = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("PROCEDURE DIVISION") != std::string::npos;
    });
    Lines area;
    std::copy_if(lines.begin(), procedure, std::back_inserter(area),
                 [](const std::string& line) {
                     return line.find("QYZCREATX") != std::string::npos || line == at(40, "PIC G(2) USAGE DISPLAY-1.") ||
                            line == at(14, "10  FILLER" + gap(21) + "PIC X(32755).");
                 });
    return area;
}
}  // namespace

TEST(CreateTransactionRecord, TheAreaTakesTheFormOfTheTarget) {
    const std::string record = quoted("BIGREC");
    const Lines message = {at(8, "01  QYZCREATX-MESSAGE."),
                           at(12, "05  QYZCREATX-QDB-LENGTH" + gap(9) + "PIC S9(4) COMP."),
                           at(12, "05  QYZCREATX-GEX-MESSAGE."),
                           at(14, "10  QYZCREATX-GEX-LENGTH" + gap(7) + "PIC S9(4) COMP."),
                           at(14, "10  QYZCREATX-GEX-DESTINATION  PIC X(8)."),
                           at(14, "10  FILLER" + gap(21) + "PIC X(32755).")};
    const auto parameters = [](const std::string& comp) {
        return Lines{at(8, "01  QYZCREATX-PARMS."),
                     at(12, "05  QYZCREATX-REQUEST."),
                     at(14, "10  QYZCREATX-REQUEST-LEN PIC S9(4) " + comp + "."),
                     at(14, "10  QYZCREATX-TRANSID" + gap(5) + "PIC X(4)."),
                     at(12, "05  QYZCREATX-PRID" + gap(10) + "PIC X(4)."),
                     at(12, "05  QYZCREATX-RECIP" + gap(9) + "PIC X(4).")};
    };
    EXPECT_EQ(createTransLines("QDBVS", {record}), message);
    EXPECT_EQ(createTransLines("DKWTXMR", {record}), parameters("COMP-5"));
    EXPECT_EQ(createTransLines("HXABATCH", {record}), Lines{});
    // A double-byte recipient: the field has a double-byte view.
    const Lines doubleByte = {at(12, "05  QYZCREATX-RECIPDBS REDEFINES QYZCREATX-RECIP"), at(40, "PIC G(2) USAGE DISPLAY-1.")};
    EXPECT_EQ(createTransLines("HXATXMR", {record, item("PAYREC", "PAYTHREE"), item("DBREC", "DBRECIP")}),
              parameters("COMP") + doubleByte);
}
