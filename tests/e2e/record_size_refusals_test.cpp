// Sizes that a program cannot lay out as the definition gives them: a record longer than the
// record it redefines (or one of type REDEFREC that redefines none), a file's record longer than a
// record description holds, an item call parameter of no bytes, double-byte items and values of an
// odd number of bytes, a table with rows and no columns, and an SQL row item too short for its
// column's data. The reader refuses each with the member and the place, exit status 2, and nothing
// is written; the sizes at the edge still generate programs GnuCOBOL takes.
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/definition_cases.h"
#include "tests/support/test_paths.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;

// The two exit statuses a case can expect. Where a limit is tried from both sides, a pair of cases
// changes the same item by slightly different amounts, and only the status and the message tell
// the outcomes apart.
constexpr int kRefused = 2;
constexpr int kGenerated = 0;

// Gives a member's body for change in place. The index is the position in the define task, counted
// from 0, and kind has to be the key that the member really has: operator[] on a json that is not
// const adds a null entry for a missing key instead of failing. Adding to or removing from the
// members array may move its elements, so a returned reference is not to be kept across such a
// change.
json& member(json& d, int index, const char* kind) { return d["tasks"][1]["define"]["members"][index][kind]; }

// Parses the definition anew on each call, so that a case can change its copy without any effect
// on the cases after it.
json definitionNamed(const std::string& file) {
    // A match of rfind at position 0 is a test for the prefix: such a name is a path reached from
    // two levels above the fixtures directory, and any other name is left to e2eDefinitionJson.
    if (file.rfind("examples/", 0) == 0)
        return json::parse(fileText(std::string(ZQN_TEST_FIXTURES) + "/../../" + file));
    return e2eDefinitionJson(file.c_str());
}

// One run: the definition of `file` is loaded, `change` edits it in place, and the outcome is
// compared with `status` and `message`. The edit should leave everything else valid, so that the
// refusal comes from the size under test.
struct Case {
    const char* what;
    const char* file;  // an end-to-end definition, or a shipped example ("examples/...")
    // Works on the whole definition and not on one member, since some cases add members or change
    // the control task as well.
    std::function<void(json&)> change;
    int status;
    // May be a part of the refusal only: the cases that take 65540 bytes stop before the sentence
    // on the limit, which the case of 65536 bytes gives in full.
    const char* message;  // the refusal, with its place; for a run that generates, a line it writes
};

// redefining_records.json: TOTALS (10 + 7 bytes) is redefined by SHORTTOT (4 bytes); the file
// record PAYREC (20 bytes) of PAYFILE by PAYHEAD (5 bytes).
json& shortTotals(json& d) { return member(d, 1, "record")["items"][0]; }
// Gives a reference into the record's items array. The cases call it anew for each change, because
// a push_back to that array may move the items.
json& payLine(json& d) { return member(d, 2, "record")["items"][0]; }
// The item is 5 bytes long, so its occurrences decide the size of PAYHEAD: 4 of them take the 20
// bytes of PAYREC exactly, and 5 take 25.
json& payHead(json& d) { return member(d, 3, "record")["items"][0]; }

// called_programs.json: the called application PAYROLL receives the item members AMOUNT and
// COUNTER as call parameters.
json& amount(json& d) { return member(d, 0, "item"); }
// The DBCS case changes the data type alone and relies on the 7 bytes that the definition gives
// this item, an odd number.
json& counter(json& d) { return member(d, 1, "item"); }

// sql_application.json: the SQL row record ORDREC holds ORDTEXT (CHA 40, column type 448).
json& orderText(json& d) { return member(d, 0, "record")["items"][1]; }

// ORDREC made to hold ORDTEXT in a HEX item of 40 bytes, whose first 2 hold the column's length:
// its row lays out 4 + 40 + 5 + 10 bytes, behind indicators of 4, 2, 4 and 4 bytes, 73 in all;
// and the record ORDALT of one item of `bytes`, which redefines it.
void redefineOrders(json& d, int bytes) {
    // The item keeps its 40 bytes, and the column's length is counted inside them, not added. The
    // items then take 59 bytes and the indicators 14, which makes the 73 that the two cases
    // calling this function try with 73 and 74.
    orderText(d)["dataType"] = "HEX";
    // ORDALT goes to the end so that the members before it keep their positions; the refusal
    // therefore names it as members[13].
    d["tasks"][1]["define"]["members"].push_back(
        {{"record",
          {{"name", "ORDALT"},
           {"recordType", "REDEFREC"},
           {"redefineRecordName", "ORDREC"},
           {"items", json::array({{{"name", "ALTALL"}, {"level", 3}, {"bytes", bytes}, {"dataType", "CHA"}}})}}}});
}

// The limits are approached from both sides: SHORTTOT with 17 and 18 bytes over TOTALS, PAYREC
// with 65535 and 65536 bytes, ORDALT with 73 and 74 over the SQL row. A change to a size in one of
// the definition files moves these edges, and the numbers here and in the messages have to follow.
const Case kCases[] = {
    {"a working-storage redefinition longer than its record", "redefining_records.json",
     [](json& d) { shortTotals(d)["bytes"] = 18; }, kRefused,
     "members[1].record.redefineRecordName: record SHORTTOT redefines record TOTALS, whose 17 bytes it is written "
     "over, and takes 18: a record that redefines another may not be longer than it"},
    {"a redefinition of a file record longer than the record", "redefining_records.json",
     [](json& d) { payHead(d)["occurs"] = 5; }, kRefused,
     "members[3].record.redefineRecordName: record PAYHEAD redefines record PAYREC, whose 20 bytes it is written "
     "over, and takes 25"},
    {"a record of type REDEFREC that redefines no record", "redefining_records.json",
     [](json& d) { member(d, 1, "record").erase("redefineRecordName"); }, kRefused,
     "members[1].record.recordType: record SHORTTOT is of record type REDEFREC and names no record it redefines"},
    {"a record of type REDEFREC that redefines a record nothing defines", "redefining_records.json",
     [](json& d) { member(d, 1, "record")["redefineRecordName"] = "NOSUCH"; }, kRefused,
     "members[1].record.redefineRecordName: the record that record SHORTTOT of type REDEFREC redefines names the "
     "record \"NOSUCH\", which no record member defines"},
    {"a redefinition as long as its record", "redefining_records.json",
     [](json& d) {
         // Equal length is the edge that is still taken: 17 bytes over the 10 + 7 of TOTALS.
         shortTotals(d)["bytes"] = 17;
         // 4 occurrences of 5 bytes are the 20 bytes of PAYREC, so both redefinitions of the
         // definition stand at their limit in one run.
         payHead(d)["occurs"] = 4;
     },
     kGenerated, "0ZQN0005I Application program REDEFS has been generated."},
    {"a file record longer than a record description holds", "redefining_records.json",
     [](json& d) {
         // This item alone reaches the limit and is accepted in a later case; the one byte of
         // PAYMARK is what takes the record over it.
         payLine(d)["bytes"] = 65535;
         // Level 3 puts PAYMARK beside PAYLINE and not within it, so its byte adds to the length:
         // 65535 + 1 = 65536.
         member(d, 2, "record")["items"].push_back({{"name", "PAYMARK"}, {"level", 3}, {"bytes", 1}, {"dataType", "CHA"}});
     },
     kRefused,
     "members[2].record.items: record PAYREC of file PAYFILE takes 65536 bytes, and the record description of a "
     "file holds at most 65535"},
    {"a file record made too long by its occurrences", "redefining_records.json",
     [](json& d) { payLine(d)["occurs"] = 3277; }, kRefused,
     "members[2].record.items: record PAYREC of file PAYFILE takes 65540 bytes"},
    {"a file record made too long by a table within a table", "redefining_records.json",
     [](json& d) {
         // PAYLINE's 20 bytes, 3277 times, hold PAYCELL twice: 3277 x 2 x 10 bytes.
         payLine(d)["occurs"] = 3277;
         // Level 5 puts PAYCELL inside PAYLINE, so its two occurrences are repeated with each
         // occurrence of the outer table. Their 20 bytes are as many as PAYLINE has itself.
         member(d, 2, "record")["items"].push_back(
             {{"name", "PAYCELL"}, {"level", 5}, {"bytes", 10}, {"dataType", "CHA"}, {"occurs", 2}});
     },
     kRefused, "members[2].record.items: record PAYREC of file PAYFILE takes 65540 bytes"},
    {"a file record whose table within a table fills a record description", "redefining_records.json",
     [](json& d) {
         // 3276 occurrences of 20 bytes take 65520, the largest whole number of them within 65535;
         // one more gives the 65540 of the case before.
         payLine(d)["occurs"] = 3276;
         payLine(d)["dataType"] = "HEX";
         // The 2 x 10 bytes fill each occurrence of PAYLINE exactly, so the inner table leaves the
         // size of an occurrence at 20.
         member(d, 2, "record")["items"].push_back(
             {{"name", "PAYCELL"}, {"level", 5}, {"bytes", 10}, {"dataType", "CHA"}, {"occurs", 2}});
     },
     kGenerated, "0ZQN0005I Application program REDEFS has been generated."},
    {"a file record made too long by a group with a picture of its own", "redefining_records.json",
     [](json& d) {
         // PAYLINE is written as an item of its own 65535 bytes, which PAYCELL's 10 redefine.
         payLine(d)["bytes"] = 65535;
         // PAYCELL lies over the first 10 bytes of PAYLINE and adds nothing to the record, so the
         // length has to be counted from the group's own 65535 bytes and not from what is below
         // it.
         member(d, 2, "record")["items"].push_back({{"name", "PAYCELL"}, {"level", 5}, {"bytes", 10}, {"dataType", "CHA"}});
         // The byte that passes the limit, at the level of the group: 65535 + 1 = 65536. A count
         // that took PAYCELL's 10 bytes for the group would reach only 11 and let the record
         // through.
         member(d, 2, "record")["items"].push_back({{"name", "PAYMARK"}, {"level", 3}, {"bytes", 1}, {"dataType", "CHA"}});
     },
     kRefused, "members[2].record.items: record PAYREC of file PAYFILE takes 65536 bytes"},
    {"a file record whose group with a picture of its own fills a record description", "redefining_records.json",
     [](json& d) {
         // The same group without PAYMARK: the record takes 65535 bytes, not 65545, since
         // PAYCELL's 10 lie within them.
         payLine(d)["bytes"] = 65535;
         member(d, 2, "record")["items"].push_back({{"name", "PAYCELL"}, {"level", 5}, {"bytes", 10}, {"dataType", "CHA"}});
     },
     kGenerated, "0ZQN0005I Application program REDEFS has been generated."},
    {"a redefinition whose group with a picture of its own is shorter than the record", "redefining_records.json",
     [](json& d) {
         // FIRST4, 12 bytes around 4, is padded by the 5 bytes that TOTALS has more.
         shortTotals(d)["bytes"] = 12;
         // FIRSTSUB covers 4 of the 12 bytes of the item above it. The record's length stays 12,
         // which is what the padding up to 17 is reckoned from.
         member(d, 1, "record")["items"].push_back({{"name", "FIRSTSUB"}, {"level", 5}, {"bytes", 4}, {"dataType", "CHA"}});
     },
     kGenerated, "0ZQN0005I Application program REDEFS has been generated."},
    {"a redefinition whose group with a picture of its own is longer than the record", "redefining_records.json",
     [](json& d) {
         // One byte more than the 17 of TOTALS, this time in an item that becomes a group through
         // the line below.
         shortTotals(d)["bytes"] = 18;
         // The subitem's 4 bytes would fit over TOTALS easily; the refusal with 18 shows that the
         // group's own size is the one compared.
         member(d, 1, "record")["items"].push_back({{"name", "FIRSTSUB"}, {"level", 5}, {"bytes", 4}, {"dataType", "CHA"}});
     },
     kRefused,
     "members[1].record.redefineRecordName: record SHORTTOT redefines record TOTALS, whose 17 bytes it is written "
     "over, and takes 18: a record that redefines another may not be longer than it"},
    {"a file record made too long by an item member", "redefining_records.json",
     [](json& d) {
         // The size stands in an item member of its own, added at the end so that PAYREC keeps its
         // index 2.
         d["tasks"][1]["define"]["members"].push_back({{"item", {{"name", "PAYBLOB"}, {"bytes", 65520}, {"dataType", "CHA"}}}});
         // The record's item gives a name and a level but no bytes, so its length has to be looked
         // up in the member PAYBLOB: 20 + 65520 = 65540.
         member(d, 2, "record")["items"].push_back({{"name", "PAYBLOB"}, {"level", 3}});
     },
     kRefused, "members[2].record.items: record PAYREC of file PAYFILE takes 65540 bytes"},
    {"a file record as long as a record description holds", "redefining_records.json",
     [](json& d) { payLine(d)["bytes"] = 65535; }, kGenerated,
     "0ZQN0005I Application program REDEFS has been generated."},
    {"a redefinition as long as an SQL row whose HEX item holds its column's length", "examples/sql_application.json",
     [](json& d) { redefineOrders(d, 73); }, kGenerated, "0ZQN0005I Application program ORDSQL has been generated."},
    {"a redefinition longer than an SQL row whose HEX item holds its column's length", "examples/sql_application.json",
     [](json& d) { redefineOrders(d, 74); }, kRefused,
     "members[13].record.redefineRecordName: record ORDALT redefines record ORDREC, whose 73 bytes it is written "
     "over, and takes 74"},
    {"an item call parameter whose bytes are left out", "called_programs.json",
     [](json& d) { amount(d).erase("bytes"); }, kRefused,
     "members[0].item: item AMOUNT of application PAYROLL, which receives it as a call parameter, has no bytes "
     "(bytes is left out), and no picture holds 0 bytes"},
    {"an item call parameter of no bytes", "called_programs.json", [](json& d) { counter(d)["bytes"] = 0; }, kRefused,
     "members[1].item.bytes: item COUNTER of application PAYROLL, which receives it as a call parameter, has no bytes"},
    {"an item call parameter of BIN in 3 bytes", "called_programs.json",
     [](json& d) {
         // The type and the size are set together, because COUNTER has 7 bytes in the definition
         // and the case is about a BIN item of 3.
         counter(d)["dataType"] = "BIN";
         counter(d)["bytes"] = 3;
     },
     kRefused, "members[1].item.bytes: item COUNTER of application PAYROLL, which receives it as a call parameter, is a "
               "BIN item of 3 bytes"},
    {"an item call parameter of DBCS in 7 bytes", "called_programs.json",
     [](json& d) { counter(d)["dataType"] = "DBCS"; }, kRefused,
     "members[1].item.bytes: item COUNTER of application PAYROLL, which receives it as a call parameter, is a DBCS "
     "item of 7 bytes, and a double-byte character takes 2"},
    {"a DBCS item of an odd number of bytes", "examples/sql_application.json",
     [](json& d) { member(d, 0, "record")["items"][2]["dataType"] = "DBCS"; }, kRefused,
     "members[0].record.items[2].bytes: item AMOUNT of record ORDREC is a DBCS item of 5 bytes, and a double-byte "
     "character takes 2: give it an even number of bytes"},
    {"a DBCS column of an odd number of bytes", "tables.json",
     [](json& d) {
         member(d, 3, "table")["columns"][0]["dataType"] = "DBCS";
         // With 5 bytes the column itself is at fault, and the refusal names columns[0].bytes. The
         // next case changes a column's type only, and there the one-byte value "1" in a row is
         // refused.
         member(d, 3, "table")["columns"][0]["bytes"] = 5;
     },
     kRefused, "members[3].table.columns[0].bytes: column ONECOLV of table ONECOL is a DBCS item of 5 bytes"},
    {"a DBCS value of an odd number of bytes", "tables.json",
     [](json& d) { member(d, 4, "table")["columns"][0]["dataType"] = "DBCS"; }, kRefused,
     "members[4].table.rows[0]: row 1 of table LONGTEXT gives the DBCS column STCODE the value \"1\", and a value "
     "of that column holds double-byte characters of two bytes each, and this one has an odd number of bytes"},
    {"a table with rows and no columns", "tables.json", [](json& d) { member(d, 4, "table").erase("columns"); },
     kRefused, "members[4].table: table LONGTEXT has rows and no columns"},
    {"a HEX item of 2 bytes for a variable-length character column", "examples/sql_application.json",
     [](json& d) {
         orderText(d)["dataType"] = "HEX";
         // 2 bytes hold the column's length and leave none for its data.
         orderText(d)["bytes"] = 2;
     },
     kRefused,
     "members[0].record.items[1].bytes: the HEX item ORDTEXT of record ORDREC holds the SQL column \"ORDER_TEXT\" "
     "of type 448 in 2 bytes, and a HEX item holds the column's 2-byte length before its data, which take at least "
     "1 byte: give it at least 3"},
    {"a HEX item of 3 bytes for a variable-length character column", "examples/sql_application.json",
     [](json& d) {
         orderText(d)["dataType"] = "HEX";
         // The smallest size taken: 2 bytes of length and 1 of data.
         orderText(d)["bytes"] = 3;
     },
     kGenerated, "0ZQN0005I Application program ORDSQL has been generated."},
    {"a HEX item of odd data for a variable-length graphic column", "examples/sql_application.json",
     [](json& d) {
         orderText(d)["dataType"] = "HEX";
         // Behind the 2-byte length stand 3 bytes of data, one and a half double-byte characters.
         // An even total is needed, and 4 is the least, for the length and one character.
         orderText(d)["bytes"] = 5;
         // The column's type decides the rule: with type 448 a HEX item of 5 bytes would hold a
         // length and 3 characters of one byte.
         orderText(d)["sqlColumn"]["code"] = 464;
     },
     kRefused,
     "the HEX item ORDTEXT of record ORDREC holds the SQL column \"ORDER_TEXT\" of type 464 in 5 bytes, and a HEX "
     "item holds the column's 2-byte length before its data, which are double-byte characters of 2 bytes each: "
     "give it an even number of bytes, at least 4"},
    {"a character item of an odd number of bytes for a graphic column", "examples/sql_application.json",
     [](json& d) {
         // The item stays a character item, so there is no length in front and all 41 bytes count
         // as data; 41 is odd and cannot be split into characters of 2 bytes.
         orderText(d)["bytes"] = 41;
         orderText(d)["sqlColumn"]["code"] = 468;
     },
     kRefused,
     "members[0].record.items[1].bytes: the item ORDTEXT of record ORDREC holds the SQL column \"ORDER_TEXT\" of "
     "type 468 in 41 bytes, and its data are double-byte characters of 2 bytes each"},
};

// Records without items, and records that name a record to redefine. hdb_batch.json: GETCUST reads
// the segment CUSTSEG, and SCANORD scans ORDSEG, the child of CUSTSEG, in a set scan.
json& segmentsWithoutCustomerReads(json& d) {
    // Takes out the processes GETCUST and SCANORD, so that CUSTSEG is no longer read itself and
    // matters only as the segment above the one ADDORD adds. With GETCUST left in, the refusal
    // would be the one for a record that a process reads or writes.
    json& members = d["tasks"][1]["define"]["members"];
    // The members to keep are gathered in a new array, as erasing from the one being walked would
    // upset the loop. Their order is kept, so CUSTSEG is still member 0 afterwards.
    json kept = json::array();
    // contains() has to come first: m is const here, and operator[] on a const json must not be
    // given a key that is absent.
    for (const json& m : members)
        if (!m.contains("process") || (m["process"]["name"] != "GETCUST" && m["process"]["name"] != "SCANORD"))
            kept.push_back(m);
    members = kept;
    // The application must stop naming the processes just removed, so its list is replaced by
    // ADDORD alone.
    for (json& m : members)
        if (m.contains("application")) m["application"]["mainProcesses"] = json::array({{{"name", "ADDORD"}}});
    // Returned so that a case can pass the result straight to member() and go on changing it.
    return d;
}

// redefining_records.json on the target, with the SQL row EMPTYROW of no items that REDEFS lists
// among its additional members.
void withEmptySqlRow(json& d, const char* target) {
    // The target stands in two places, here and in the first symbolic parameter, and both are set
    // so that they agree.
    d["tasks"][0]["control"]["targSys"] = target;
    d["tasks"][0]["control"]["symbolicParameters"][0]["value"] = target;
    // The record has no items key at all, the same state that the other cases reach by erasing it.
    const json row = {{"record", {{"name", "EMPTYROW"}, {"recordType", "SQLROW"}}}};
    // Inserting in front moves each member of the file up by one. The refusal therefore points at
    // members[0], and the application, number 5 in the file, is number 6 in the next line.
    d["tasks"][1]["define"]["members"].insert(d["tasks"][1]["define"]["members"].begin(), row);
    // Listing the row here is what makes REDEFS declare it, and the refusal on HXBBATCH rests on
    // that declaration.
    member(d, 6, "application")["additionalMembers"] = json::array({{{"kind", "RECORD"}, {"name", "EMPTYROW"}}});
}

// Two cases that generate mark where the rules end: the same empty SQL row is refused on HXBBATCH
// and taken on HXABATCH, and the segment above an added one is taken once it has its items.
const Case kItemlessCases[] = {
    {"a working-storage record, an additional member, that names a record to redefine", "redefining_records.json",
     [](json& d) {
         // Only the type changes and redefineRecordName stays, which gives the contradiction under
         // test: a record declared in its own place that is also to lie over TOTALS.
         member(d, 1, "record")["recordType"] = "WORKSTOR";
         // Makes the program declare SHORTTOT as a working-storage record, next to its declaration
         // over the bytes of TOTALS.
         member(d, 5, "application")["additionalMembers"] = json::array({{{"kind", "RECORD"}, {"name", "SHORTTOT"}}});
     },
     kRefused,
     "members[1].record.redefineRecordName: record SHORTTOT is of record type WORKSTOR and names \"TOTALS\" as the "
     "record it redefines, but a program declares a WORKSTOR record in its own place and a record that redefines "
     "another over that one's bytes as well, so SHORTTOT would be declared twice: give SHORTTOT the record type "
     "REDEFREC, or leave out its redefineRecordName"},
    {"a file record that names a record to redefine", "redefining_records.json",
     [](json& d) {
         member(d, 3, "record")["recordType"] = "SERIAL";
         // A SERIAL record belongs to a file, so PAYHEAD gets the file of PAYREC, and the
         // redefinition it still names is what remains to be refused.
         member(d, 3, "record")["fileName"] = "PAYFILE";
     },
     kRefused,
     "members[3].record.redefineRecordName: record PAYHEAD is of record type SERIAL and names \"PAYREC\" as the "
     "record it redefines"},
    {"a record that redefines a record without items", "redefining_records.json",
     [](json& d) { member(d, 0, "record").erase("items"); }, kRefused,
     "members[1].record.redefineRecordName: record SHORTTOT redefines record TOTALS, which has no items, and a "
     "program declares a record of no items without the records that redefine it"},
    {"a file record of level-77 items only that a process reads", "redefining_records.json",
     [](json& d) { payLine(d)["level"] = 77; }, kRefused,
     "members[2].record.items: record PAYREC has no items, but process READPAY reads or writes it"},
    {"an SQL row without items that an application declares on HXBBATCH", "redefining_records.json",
     [](json& d) { withEmptySqlRow(d, "HXBBATCH"); }, kRefused,
     "members[0].record: record EMPTYROW has no items, but application REDEFS declares it, and on the HXB and ZV "
     "targets a program holds an SQL row in a field of its length"},
    {"an SQL row without items that an application declares on HXABATCH", "redefining_records.json",
     [](json& d) { withEmptySqlRow(d, "HXABATCH"); }, kGenerated,
     "0ZQN0005I Application program REDEFS has been generated."},
    {"a segment without items that a process reads", "examples/hdb_batch.json",
     [](json& d) { member(d, 0, "record").erase("items"); }, kRefused,
     "members[0].record: record CUSTSEG has no items, but process GETCUST reads or writes it"},
    {"a segment without items above the segment a process adds", "examples/hdb_batch.json",
     [](json& d) { member(segmentsWithoutCustomerReads(d), 0, "record").erase("items"); }, kRefused,
     "members[0].record: record CUSTSEG has no items, but it stands above a segment that a process reads or writes "
     "in a PSB"},
    {"a segment with items above the segment a process adds", "examples/hdb_batch.json",
     [](json& d) { segmentsWithoutCustomerReads(d); }, kGenerated,
     "0ZQN0005I Application program ORDERS has been generated."},
};

// Adds nothing to ZqngenTest, whose directory `dir` each case runs in; it gives the two tests
// below a suite name of their own.
class RecordSizeRefusals : public ZqngenTest {};

// Walks the cases in which a record has no items or names a record to redefine; a case that
// expects kGenerated is run through the same check as the refusals.
TEST_F(RecordSizeRefusals, RecordsWithoutItemsAreRefusedWhereTheirDeclarationNeedsItems) {
    for (const Case& c : kItemlessCases) {
        // Loaded inside the loop, since `change` edits the definition in place and a shared one
        // would carry each edit into the next case.
        json definition = definitionNamed(c.file);
        c.change(definition);
        checkDefinitionCase(dir, definition, c.status, c.message, c.what);
    }
}

// Handles the size cases in the same way as the test above. Whether a run is to be refused or to
// generate a program is decided by the status in the table alone, so a new limit needs only a new
// entry there.
TEST_F(RecordSizeRefusals, EachIsRefusedWhereItStandsOrGeneratesAProgramGnuCobolTakes) {
    for (const Case& c : kCases) {
        json definition = definitionNamed(c.file);
        c.change(definition);
        checkDefinitionCase(dir, definition, c.status, c.message, c.what);
    }
}
}  // namespace
