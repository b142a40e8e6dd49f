// The transaction-monitor commands: each command's lines by record type, file kind and target,
// the DKWTXMR argument moves around them, the response check, the guarded UNLOCK and ENDBR and
// the scan-key increment.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "appfiles/txmr_commands.h"
#include "model/records.h"
#include "tests/appfiles/file_definitions.h"

using namespace file_definitions;

namespace {
// Prefix of the file's XCB fields as the generated lines spell them. The tail constants further
// down are built from it while the program starts, and constants of one source file are
// initialised in the order of their definition, so it has to stay above them.
const std::string X = "QYZFILEX-CUSTFILE";

// The record CUSTREC of the file CUSTFILE and the situation it is used in.
struct Situation {
    // The tests use HXATXMR, HXBTXMR and DKWTXMR. The target decides, among other things, whether
    // arguments go through QYZDKW work fields and how a spool file is written.
    std::string target = "HXATXMR";
    // INDEXED, RELATIVE or SERIAL. It selects the key options: KEYLENGTH with KEY-VALUE for
    // INDEXED, and REL-KEY with RRN or RBA for the other two.
    std::string recordType = "INDEXED";
    // KIDX, TSMAIN, TSAUX, TDQUEUE or SPOOL in these tests. A KIDX command ends with a DATASET
    // clause, while the queue and spool commands name their file in another way.
    std::string fileKind = "KIDX";
    bool remote = false;    // the file's link has the location of QYZLOC
    std::string convTable;  // when given, the file's link is remote with this conversion table
    // Matters where a conversion table is given: with ADD a written record is converted first,
    // with INQUIRY it is not.
    std::string option = "INQUIRY";
    // Does not go into the definitions. The fixture sets it on the record object just before the
    // writer runs.
    bool inSetScan = false;
};

using RecordWriter = std::function<void(const Gex_Record&)>;

// The record, one process of the setup's option on it and the application PAYROLL.
std::string membersFor(const Situation& setup) {
    // A RELATIVE record's relative key is CUSTKEY too, as the options the program does need it.
    const bool keyed = setup.recordType == "INDEXED" || setup.recordType == "RELATIVE";
    // The fragment brings its own trailing comma and blank, so leaving it empty for a SERIAL
    // record still gives valid JSON.
    const std::string key = keyed ? R"("keyItemName": "CUSTKEY", )" : "";
    // The record has an 8-long CUSTKEY followed by a 40-long CUSTDATA. The item names have to
    // agree with the key name above and with the names in the expected lines.
    const std::string records = R"({"record": {"name": "CUSTREC", "recordType": ")" + setup.recordType +
                                R"(", "fileName": "CUSTFILE", )" + key + R"("items": [)" + item("CUSTKEY", 8) + ", " +
                                item("CUSTDATA", 40) + "]}}";
    // The three members form one JSON array. The process refers to CUSTREC by name and the
    // application to CUSTPROC, so a renamed member must be changed in each place that refers to
    // it.
    return "[" + records + R"(, {"process": {"name": "CUSTPROC", "procOption": ")" + setup.option +
           R"(", "procObjectName": "CUSTREC", "text": "", "statements": []}}, )" +
           R"({"application": {"name": "PAYROLL", "appType": "MAIN", "mainProcesses": [{"name": "CUSTPROC"}]}}])";
}

// The target, the file and its link.
ApplRunOptions optionsFor(const Situation& setup) {
    // Builds the control fields as a piece of JSON text. A setup with neither a location nor a
    // table gets the file list alone, with no link entry.
    ApplRunOptions options;
    options.target = setup.target;
    options.controlFields = fileList({{"CUSTFILE", setup.fileKind}});
    // The added text starts with a comma because it continues the fields already there. Linkage is
    // 4 with a table and 2 without; location is 2 when remote and 0 otherwise. So convTable
    // CNVTAB1 with remote false gives linkage 4 and location 0, which is why the conversion tests
    // expect no SYSID clause.
    if (setup.remote || !setup.convTable.empty())
        options.controlFields += R"(, "fileLinks": [{"fileName": "CUSTFILE", "linkage": )" +
                                 std::string(setup.convTable.empty() ? "2" : "4") + R"(, "location": )" +
                                 (setup.remote ? "2" : "0") + R"(, "convTableName": ")" + setup.convTable + R"("}])";
    return options;
}

// Runs one generator function on CUSTREC in a given situation and hands back the lines it wrote.
// GoogleTest makes a new fixture object for each test, so nothing carries over from one test to
// the next, though several runs within one test share the same object.
class TxmrCommands : public ::testing::Test {
protected:
    // The writer is called inside the run's callback, where the record can be looked up by name.
    // Definitions and options are built afresh from the setup on each call, so a test may change a
    // Situation between two calls and see the effect.
    Lines written(const Situation& setup, const RecordWriter& writer) {
        return run_.lines(membersFor(setup), [&](Task_GenAppl&) {
            Gex_Record* record = Gex_Record::find("CUSTREC");
            // ASSERT_NE returns from the callback, not from the test. With the record missing, the
            // writer is skipped and the caller's comparison still runs on whatever lines came out.
            ASSERT_NE(record, nullptr);
            // Set by the analysis of a SET SCAN statement, which these definitions do not have.
            if (setup.inSetScan) record->usedInSetScan = true;
            // Has to come after the SET SCAN switch is set, because the generator reads the record
            // as it is at this moment.
            writer(*record);
        }, optionsFor(setup));
    }

    Lines command(const Situation& setup, TxmrCommand code, bool increment = false) {
        // The short way in for tests of a single command. The increment flag defaults to false, so
        // a test sees the scan-key lines only when it asks for them.
        return written(setup, [&](const Gex_Record& record) { genTxmrCommand(record, code, increment); });
    }

    // Shared by the calls within one test, both those that collect lines and the one that collects
    // severe messages.
    ApplWriterRun run_;
};

// Leaves the other members at their defaults: no location, no conversion table, option INQUIRY and
// no SET SCAN. Tests that need more change the returned copy.
Situation on(const std::string& target, const std::string& recordType, const std::string& fileKind = "KIDX") {
    Situation setup;
    setup.target = target;
    setup.recordType = recordType;
    setup.fileKind = fileKind;
    return setup;
}

// Puts each text on a clause line of its own, in the order given. The order counts, since the
// tests compare whole line sequences.
Lines opts(const Lines& texts) {
    Lines lines;
    for (const std::string& text : texts) lines.push_back(clause(text));
    return lines;
}

// The end of a command on a KIDX file under the monitor.
const Lines kKidxTail = opts({"DATASET(" + X + "-QYZDEST)", "RESP(" + X + "-TXMR-RC1)", "RESP2(" + X + "-TXMR-RC2)"}) +
                        Lines({verb("END-EXEC")});
// The same ending without DATASET. Temporary storage and spool commands use it, and so does a DEQ
// on a TSAUX file.
const Lines kQueueTail = opts({"RESP(" + X + "-TXMR-RC1)", "RESP2(" + X + "-TXMR-RC2)"}) + Lines({verb("END-EXEC")});

// The condition carries its own leading hyphen: "-REQ-READ" gives SET QYZFILEX-CUSTFILE-REQ-READ
// TO TRUE. The result is a one-line list, so it can be joined to other lines with the plus sign.
Lines set(const std::string& condition) { return {verb("SET " + X + condition + " TO TRUE")}; }
// The DKWTXMR moves of XCB fields into the work fields, and back.
Lines movesIn(const Lines& suffixes) {
    // Suffixes come without a hyphen here, unlike in the helper for SET lines: "LL" gives MOVE
    // QYZFILEX-CUSTFILE-LL TO QYZDKW-LL.
    Lines lines;
    for (const std::string& s : suffixes) lines.push_back(clause("MOVE " + X + "-" + s + " TO QYZDKW-" + s));
    return lines;
}
// Keeps the order of the suffixes and does not reverse it: for LL and KEYL the length goes back
// first, just as it went in first.
Lines movesOut(const Lines& suffixes) {
    Lines lines;
    for (const std::string& s : suffixes) lines.push_back(clause("MOVE QYZDKW-" + s + " TO " + X + "-" + s));
    return lines;
}
}  // namespace

// Covers the direct reads and the browse reads on HXATXMR, where the arguments are the XCB fields
// themselves and no moves surround the command.
TEST_F(TxmrCommands, ReadsNameTheKeyByRecordType) {
    struct Case {
        // The expected lines stop before the common tail, which the loop adds, so a row shows just
        // what depends on the command and the record type.
        TxmrCommand code;
        const char* recordType;
        Lines wanted;
    };
    // Reads put KEYLENGTH before RIDFLD. A WRITE has the two the other way round, so this list
    // cannot be reused there.
    const Lines indexedKey = opts({"KEYLENGTH(" + X + "-KEYL)", "RIDFLD(" + X + "-KEY-VALUE)"});
    const Lines rrn = opts({"RIDFLD(" + X + "-REL-KEY)", "RRN"});
    // In this table RBA appears for one row, READNEXT on a SERIAL record. READ and READPREV on the
    // same record type use RRN.
    const Lines rba = opts({"RIDFLD(" + X + "-REL-KEY)", "RBA"});
    const Lines read = opts({"INTO(CUSTREC)", "LENGTH(" + X + "-LL)"});
    // A browse read names its browse with REQID ahead of the data options; a direct READ has no
    // such clause.
    const Lines browseRead = opts({"REQID(" + X + "-REQID)"}) + read;
    // An update read is the same READ verb with UPDATE after EQUAL, but it sets its own request
    // switch, REQ-READU. The browse reads have neither EQUAL nor UPDATE, as they continue from a
    // position instead of asking for one key.
    const Case cases[] = {
        {TxmrRead, "INDEXED", set("-REQ-READ") + Lines({verb("EXEC TXMR READ")}) + read + indexedKey + opts({"EQUAL"})},
        {TxmrRead, "RELATIVE", set("-REQ-READ") + Lines({verb("EXEC TXMR READ")}) + read + rrn + opts({"EQUAL"})},
        {TxmrRead, "SERIAL", set("-REQ-READ") + Lines({verb("EXEC TXMR READ")}) + read + rrn + opts({"EQUAL"})},
        {TxmrReadUpdate, "INDEXED",
         set("-REQ-READU") + Lines({verb("EXEC TXMR READ")}) + read + indexedKey + opts({"EQUAL", "UPDATE"})},
        {TxmrReadUpdate, "RELATIVE",
         set("-REQ-READU") + Lines({verb("EXEC TXMR READ")}) + read + rrn + opts({"EQUAL", "UPDATE"})},
        {TxmrReadNext, "INDEXED", set("-REQ-READNEXT") + Lines({verb("EXEC TXMR READNEXT")}) + browseRead + indexedKey},
        {TxmrReadNext, "RELATIVE", set("-REQ-READNEXT") + Lines({verb("EXEC TXMR READNEXT")}) + browseRead + rrn},
        {TxmrReadNext, "SERIAL", set("-REQ-READNEXT") + Lines({verb("EXEC TXMR READNEXT")}) + browseRead + rba},
        {TxmrReadPrev, "RELATIVE", set("-REQ-READPREV") + Lines({verb("EXEC TXMR READPREV")}) + browseRead + rrn},
        {TxmrReadPrev, "SERIAL", set("-REQ-READPREV") + Lines({verb("EXEC TXMR READPREV")}) + browseRead + rrn},
    };
    for (const Case& c : cases) {
        // Adds the numeric command code and the record type to a failure message, as the
        // comparison below is the same source line for each row.
        SCOPED_TRACE(std::to_string(c.code) + " " + c.recordType);
        EXPECT_EQ(command(on("HXATXMR", c.recordType), c.code), c.wanted + kKidxTail);
    }
}

TEST_F(TxmrCommands, OnDkwtxmrTheArgumentsTravelInWorkFieldsMovedAroundTheCommand) {
    // The moves in stand before the SET of the request switch and the moves out after END-EXEC.
    // DATASET, RESP and RESP2 keep their XCB fields; just the length and the relative key are
    // replaced by work fields.
    EXPECT_EQ(command(on("DKWTXMR", "RELATIVE"), TxmrRead),
              movesIn({"LL", "REL-KEY"}) + set("-REQ-READ") + Lines({verb("EXEC TXMR READ")}) +
                  opts({"INTO(CUSTREC)", "LENGTH(QYZDKW-LL)", "RIDFLD(QYZDKW-REL-KEY)", "RRN", "EQUAL"}) + kKidxTail +
                  movesOut({"LL", "REL-KEY"}));
    // For an INDEXED record KEYL is moved but KEY-VALUE is not: RIDFLD still names the XCB field
    // directly.
    EXPECT_EQ(command(on("DKWTXMR", "INDEXED"), TxmrRead),
              movesIn({"LL", "KEYL"}) + set("-REQ-READ") + Lines({verb("EXEC TXMR READ")}) +
                  opts({"INTO(CUSTREC)", "LENGTH(QYZDKW-LL)", "KEYLENGTH(QYZDKW-KEYL)", "RIDFLD(" + X + "-KEY-VALUE)",
                        "EQUAL"}) +
                  kKidxTail + movesOut({"LL", "KEYL"}));
    // Without QYZLOC the browse carries no REQID on DKWTXMR.
    EXPECT_EQ(command(on("DKWTXMR", "SERIAL"), TxmrReadNext),
              movesIn({"LL"}) + set("-REQ-READNEXT") + Lines({verb("EXEC TXMR READNEXT")}) +
                  opts({"INTO(CUSTREC)", "LENGTH(QYZDKW-LL)", "RIDFLD(QYZDKW-REL-KEY)", "RBA"}) + kKidxTail +
                  movesOut({"LL"}));
}

// Compares commands with and without a location. A remote file adds SYSID and can also change
// which other options the command needs.
TEST_F(TxmrCommands, AFileAtTheLocationOfQyzlocNamesItsSystem) {
    Situation remote = on("DKWTXMR", "INDEXED");
    remote.remote = true;
    // SYSID stands between DATASET and the response fields, so it cannot simply be put in front of
    // the usual tail.
    const Lines remoteTail = opts({"DATASET(" + X + "-QYZDEST)", "SYSID(" + X + "-QYZLOC)",
                                   "RESP(" + X + "-TXMR-RC1)", "RESP2(" + X + "-TXMR-RC2)"}) +
                             Lines({verb("END-EXEC")});
    // With a location, ENDBR carries REQID even on DKWTXMR. It has no length or key argument, so
    // no moves surround it.
    EXPECT_EQ(command(remote, TxmrEndbr),
              set("-REQ-ENDBR") + Lines({verb("EXEC TXMR ENDBR")}) + opts({"REQID(" + X + "-REQID)"}) + remoteTail);
    // DELETE names the key only at a remote location; on DKWTXMR its length moves around it.
    EXPECT_EQ(command(remote, TxmrDelete),
              movesIn({"KEYL"}) + set("-REQ-DELETE") + Lines({verb("EXEC TXMR DELETE")}) +
                  opts({"KEYLENGTH(QYZDKW-KEYL)", "RIDFLD(" + X + "-KEY-VALUE)"}) + remoteTail + movesOut({"KEYL"}));
    // The same target without a location: the key options go, and with them the KEYL moves, since
    // there is no argument left to carry.
    EXPECT_EQ(command(on("DKWTXMR", "INDEXED"), TxmrDelete),
              set("-REQ-DELETE") + Lines({verb("EXEC TXMR DELETE")}) + kKidxTail);
    EXPECT_EQ(command(on("HXATXMR", "INDEXED"), TxmrEndbr),
              set("-REQ-ENDBR") + Lines({verb("EXEC TXMR ENDBR")}) + opts({"REQID(" + X + "-REQID)"}) + kKidxTail);
}

// Checks both ways of starting a browse, GTEQ and EQUAL, and where the scan-key increment is
// placed among the other lines.
TEST_F(TxmrCommands, BrowsesStartAtOrAfterTheKey) {
    const Lines start = set("-REQ-START") + Lines({verb("EXEC TXMR STARTBR")}) + opts({"REQID(" + X + "-REQID)"});
    EXPECT_EQ(command(on("HXBTXMR", "INDEXED"), TxmrStartbrGteq),
              start + opts({"KEYLENGTH(" + X + "-KEYL)", "RIDFLD(" + X + "-KEY-VALUE)", "GTEQ"}) + kKidxTail);
    // For a SERIAL record the way of starting changes the address form: GTEQ goes with RRN here,
    // and EQUAL with RBA in the next check. A RELATIVE record has RRN with EQUAL too.
    EXPECT_EQ(command(on("HXBTXMR", "SERIAL"), TxmrStartbrGteq),
              start + opts({"RIDFLD(" + X + "-REL-KEY)", "RRN", "GTEQ"}) + kKidxTail);
    EXPECT_EQ(command(on("HXBTXMR", "SERIAL"), TxmrStartbrEqual),
              start + opts({"RIDFLD(" + X + "-REL-KEY)", "RBA", "EQUAL"}) + kKidxTail);
    EXPECT_EQ(command(on("HXBTXMR", "RELATIVE"), TxmrStartbrEqual),
              start + opts({"RIDFLD(" + X + "-REL-KEY)", "RRN", "EQUAL"}) + kKidxTail);
    // With the increment flag the key is raised after the moves; only code 15 asks for it.
    const Lines increment = {verb("IF NOT " + X + "-REQ-OPENI"), clause("AND NOT " + X + "-REQ-OPENIO"),
                             clause("MOVE QYZRTS-INCREMENT-SCAN-KEY TO QYZRTS-SVCS-NUM"),
                             clause("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(36, "QYZRTS-REQUEST-BLOCK"),
                             at(36, "BY REFERENCE"), at(36, "QYZDKW-REL-KEY"), at(36, "BY CONTENT LENGTH OF"),
                             at(36, "QYZDKW-REL-KEY"), clause("IF QYZRTS-RC = 4"),
                             at(16, "SET QYZFILE-CUSTFILE-HI-KEY-ON TO TRUE"), clause("END-IF"), verb("END-IF")};
    // Has no REQID, because the file has no location and the target is DKWTXMR. The RIDFLD is the
    // work field that the increment has just changed.
    const Lines dkwStart = set("-REQ-START") + Lines({verb("EXEC TXMR STARTBR")}) +
                           opts({"RIDFLD(QYZDKW-REL-KEY)", "RRN"});
    // The increment works on QYZDKW-REL-KEY, so it must follow the move in; before it, the move
    // would overwrite the raised key. The move out after the command then brings the changed value
    // back to the XCB field.
    EXPECT_EQ(command(on("DKWTXMR", "RELATIVE"), TxmrStartbrGteq, true),
              movesIn({"REL-KEY"}) + increment + dkwStart + opts({"GTEQ"}) + kKidxTail + movesOut({"REL-KEY"}));
    // The flag is given here as well, but a start with EQUAL ignores it and writes no increment
    // lines.
    EXPECT_EQ(command(on("DKWTXMR", "RELATIVE"), TxmrStartbrEqual, true),
              movesIn({"REL-KEY"}) + dkwStart + opts({"EQUAL"}) + kKidxTail + movesOut({"REL-KEY"}));
}

TEST_F(TxmrCommands, WritesGiveTheLengthAndTheKeyAfterTheRecord) {
    // LENGTH comes before FROM, and the key options follow, so this common beginning serves the
    // three record types.
    const Lines write = set("-REQ-WRITE") + Lines({verb("EXEC TXMR WRITE")}) +
                        opts({"LENGTH(" + X + "-LL)", "FROM(CUSTREC)"});
    EXPECT_EQ(command(on("HXATXMR", "INDEXED"), TxmrWrite),
              write + opts({"RIDFLD(" + X + "-KEY-VALUE)", "KEYLENGTH(" + X + "-KEYL)"}) + kKidxTail);
    EXPECT_EQ(command(on("HXATXMR", "RELATIVE"), TxmrWrite),
              write + opts({"RIDFLD(" + X + "-REL-KEY)", "RRN"}) + kKidxTail);
    // A WRITE to a SERIAL record addresses it by RBA, where a direct READ of the same record type
    // uses RRN.
    EXPECT_EQ(command(on("HXATXMR", "SERIAL"), TxmrWrite),
              write + opts({"RIDFLD(" + X + "-REL-KEY)", "RBA"}) + kKidxTail);
    // REWRITE names no key, so on DKWTXMR the length is the one value that is moved in and out.
    EXPECT_EQ(command(on("DKWTXMR", "SERIAL"), TxmrRewrite),
              movesIn({"LL"}) + set("-REQ-REWRITE") + Lines({verb("EXEC TXMR REWRITE")}) +
                  opts({"LENGTH(QYZDKW-LL)", "FROM(CUSTREC)"}) + kKidxTail + movesOut({"LL"}));
    // UNLOCK has no options of its own: after the verb comes the common tail at once.
    EXPECT_EQ(command(on("HXATXMR", "INDEXED"), TxmrUnlock),
              set("-REQ-UNLOCK") + Lines({verb("EXEC TXMR UNLOCK")}) + kKidxTail);
}

TEST_F(TxmrCommands, EnqueueAndDequeueNameTheResource) {
    // Neither ENQ nor DEQ sets a request switch first, and the resource name is a fixed field that
    // does not depend on the file.
    EXPECT_EQ(command(on("HXATXMR", "INDEXED"), TxmrEnq),
              Lines({verb("EXEC TXMR ENQ"), clause("RESOURCE(QYZENQ-RESOURCE-NAME)")}) + kKidxTail);
    // The tail depends on the file kind even though the command does not name the file: with TSAUX
    // the DATASET clause is left out.
    EXPECT_EQ(command(on("HXATXMR", "SERIAL", "TSAUX"), TxmrDeq),
              Lines({verb("EXEC TXMR DEQ"), clause("RESOURCE(QYZENQ-RESOURCE-NAME)")}) + kQueueTail);
}

TEST_F(TxmrCommands, TsQueuesGoThroughTheBufferAndNameTheItemOfRelativeRecords) {
    // The record is copied into the queue buffer as one MOVE over two lines. Commands that
    // transfer just the delete byte do without it.
    const Lines toBuffer = {verb("MOVE CUSTREC OF QYZRCD-CUSTREC-GP"), clause("TO QYZTSQ-RECORD")};
    struct Case {
        const char* what;
        Situation setup;
        TxmrCommand code;
        // Holds the complete lines, tail included, because some rows continue after END-EXEC and a
        // tail added in the loop would land in the wrong place.
        Lines wanted;
    };
    // TSMAIN gives MAIN and TSAUX gives AUXILIARY. A plain write fills the buffer before it sets
    // the request switch; a rewrite does so after. ITEM is missing from the SERIAL write and
    // rewrite but present when the delete byte is written, even for a SERIAL record. After a
    // normal read the buffer is copied to CUSTREC if the delete byte says active and the response
    // is NORMAL, so otherwise the record area keeps its old contents. Reading just the delete byte
    // has no such copy.
    const Case cases[] = {
        {"write relative main", on("HXATXMR", "RELATIVE", "TSMAIN"), TxmrWriteqTs,
         toBuffer + set("-REQ-WRITE") + Lines({verb("EXEC TXMR WRITEQ TS")}) +
             opts({"QUEUE(" + X + "-QYZDEST)", "FROM(QYZTSQ-BUFFER)", "MAIN", "ITEM(" + X + "-ITEM)",
                   "LENGTH(" + X + "-LL)", "NOSUSPEND"}) + kQueueTail},
        {"write serial auxiliary", on("HXATXMR", "SERIAL", "TSAUX"), TxmrWriteqTs,
         toBuffer + set("-REQ-WRITE") + Lines({verb("EXEC TXMR WRITEQ TS")}) +
             opts({"QUEUE(" + X + "-QYZDEST)", "FROM(QYZTSQ-BUFFER)", "AUXILIARY", "LENGTH(" + X + "-LL)",
                   "NOSUSPEND"}) + kQueueTail},
        {"rewrite serial", on("HXATXMR", "SERIAL", "TSMAIN"), TxmrWriteqTsRewrite,
         set("-REQ-REWRITE") + toBuffer + Lines({verb("EXEC TXMR WRITEQ TS REWRITE")}) +
             opts({"QUEUE(" + X + "-QYZDEST)", "FROM(QYZTSQ-BUFFER)", "MAIN", "LENGTH(" + X + "-LL)", "NOSUSPEND"}) +
             kQueueTail},
        {"delete byte of a serial record", on("HXATXMR", "SERIAL", "TSAUX"), TxmrWriteqTsDelByte,
         set("-REQ-WRITE") + Lines({verb("EXEC TXMR WRITEQ TS")}) +
             opts({"QUEUE(" + X + "-QYZDEST)", "FROM(" + X + "-DELBYTE)", "AUXILIARY", "ITEM(" + X + "-ITEM)",
                   "LENGTH(" + X + "-LL)", "NOSUSPEND"}) + kQueueTail},
        {"read", on("HXATXMR", "RELATIVE", "TSAUX"), TxmrReadqTs,
         Lines({verb("EXEC TXMR READQ TS")}) +
             opts({"QUEUE(" + X + "-QYZDEST)", "INTO(QYZTSQ-BUFFER)", "ITEM(" + X + "-ITEM)", "LENGTH(" + X + "-LL)",
                   "NUMITEMS(" + X + "-NUMITEMS)"}) + kQueueTail +
             Lines({verb("IF QYZTSQ-QYZDELBYTE-ACTIVE"), clause("AND " + X + "-TXMR-RC1 = KQFRESP(NORMAL)"),
                   clause("MOVE QYZTSQ-RECORD"), at(16, "TO CUSTREC OF QYZRCD-CUSTREC-GP"), verb("END-IF")})},
        {"read the delete byte on DKWTXMR", on("DKWTXMR", "RELATIVE", "TSAUX"), TxmrReadqTsDelByte,
         movesIn({"LL", "ITEM", "NUMITEMS"}) + Lines({verb("EXEC TXMR READQ TS")}) +
             opts({"QUEUE(" + X + "-QYZDEST)", "INTO(" + X + "-DELBYTE)", "ITEM(QYZDKW-ITEM)", "LENGTH(QYZDKW-LL)",
                   "NUMITEMS(QYZDKW-NUMITEMS)"}) + kQueueTail + movesOut({"LL", "ITEM", "NUMITEMS"})},
    };
    for (const Case& c : cases) {
        // Names the failing row by its description, since several rows share a command code.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(command(c.setup, c.code), c.wanted);
    }
}

TEST_F(TxmrCommands, TdQueueCommandsHaveNoResponseFields) {
    // The queue name comes from a QYZFILE field and not from the XCB, and no request switch is set
    // before the command.
    const Lines readTd = Lines({verb("EXEC TXMR READQ TD")}) +
                         opts({"QUEUE(QYZFILE-CUSTFILE-QYZDEST-FLD)", "INTO(CUSTREC)"});
    // END-EXEC follows the length directly. Without RESP fields in the command, a TD-queue command
    // leaves no values in the TXMR-RC1 and TXMR-RC2 fields.
    EXPECT_EQ(command(on("HXATXMR", "SERIAL", "TDQUEUE"), TxmrReadqTd),
              readTd + opts({"LENGTH(QYZWORK-TDQ-LENGTH)"}) + Lines({verb("END-EXEC")}));
    Situation remote = on("DKWTXMR", "SERIAL", "TDQUEUE");
    remote.remote = true;
    // The length lives in QYZWORK and not in the XCB, so the expected moves are written out
    // instead of using the helpers. SYSID names the plain QYZLOC field and stands before LENGTH,
    // whereas on a KIDX file it takes the XCB's own QYZLOC field.
    EXPECT_EQ(command(remote, TxmrWriteqTd),
              Lines({clause("MOVE QYZWORK-TDQ-LENGTH TO QYZDKW-TDQ-LENGTH"), verb("EXEC TXMR WRITEQ TD")}) +
                  opts({"QUEUE(QYZFILE-CUSTFILE-QYZDEST-FLD)", "FROM(CUSTREC)", "SYSID(QYZLOC)",
                        "LENGTH(QYZDKW-TDQ-LENGTH)"}) +
                  Lines({verb("END-EXEC"), clause("MOVE QYZDKW-TDQ-LENGTH TO QYZWORK-TDQ-LENGTH")}));
}

TEST_F(TxmrCommands, SpoolFilesAreReadWithCommandsAndWrittenOnHxbtxmrThroughTheRunTime) {
    // The EXEC line is listed among the clauses because SPOOLREAD starts in the clause column,
    // unlike the other commands, which start in the verb column.
    const Lines read = set("-REQ-READ") + opts({"EXEC TXMR SPOOLREAD", "TOKEN(" + X + "-TOKEN)",
                                                 "MAXFLENGTH(" + X + "-LRECL)", "TOFLENGTH(" + X + "-LL)",
                                                 "INTO(CUSTREC)"});
    EXPECT_EQ(command(on("HXBTXMR", "SERIAL", "SPOOL"), TxmrSpoolRead), read + kQueueTail);
    // On HXBTXMR the write is a run-time call and no command: it sets no request switch and has no
    // response clauses, and the record is passed as the last argument.
    EXPECT_EQ(command(on("HXBTXMR", "SERIAL", "SPOOL"), TxmrSpoolWrite),
              (Lines({verb("MOVE QYZRTS-WRITE-SPOOL-FILE TO QYZRTS-SVCS-NUM"),
                     verb("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(44, "QYZRTS-REQUEST-BLOCK"),
                     at(44, "QYZFILE-CUSTFILE-CONTROL"), at(44, "CUSTREC")})));
    const Lines write = set("-REQ-WRITE") + Lines({verb("EXEC TXMR SPOOLWRITE")}) +
                        opts({"TOKEN(" + X + "-TOKEN)", "FLENGTH(" + X + "-LL)", "FROM(CUSTREC)"}) + kQueueTail;
    EXPECT_EQ(command(on("HXATXMR", "SERIAL", "SPOOL"), TxmrSpoolWrite), write);
    // The same lines are expected on DKWTXMR as on HXATXMR. The spool write takes its length
    // straight from the XCB there, with no work-field moves around it.
    EXPECT_EQ(command(on("DKWTXMR", "SERIAL", "SPOOL"), TxmrSpoolWrite), write);
}

TEST_F(TxmrCommands, ConvertedRecordsConvertTheKeyBeforeAKeyedCommandAndTheRecordBeforeAWrite) {
    // Both conversions begin with these two lines, which select the service and the table; the
    // direction and the converted area differ afterwards.
    const Lines conversionStart = {verb("MOVE QYZRTS-CONVERT TO QYZRTS-CVT-SVCS-NUM"),
                                   verb("MOVE \"CNVTAB1\" TO QYZRTS-CVT-TABLE-NAME")};
    const Lines call = {verb("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(34, "QYZRTS-CVT-REQUEST-BLOCK")};
    const Lines terminateTest = {verb("IF QYZRTS-TERMINATE"), clause("AND QYZCTL-NOT-IN-QYZTERMINATE"),
                                 clause("GO TO QYZTERMINATE"), verb("END-IF")};
    // The key is converted in its own XCB field, described by QYZADESC-CUSTREC, so the command
    // that follows needs no other RIDFLD.
    const Lines keyConversion = conversionStart + Lines({verb("SET QYZRTS-CVT-LOCAL-TO-REMOTE TO TRUE")}) + call +
                                Lines({at(34, "QYZADESC-CUSTREC"), at(34, X + "-KEY-VALUE")}) + terminateTest;
    // The record is copied to a common buffer and converted there, which leaves CUSTREC itself in
    // its local form for the program. The record uses the descriptor QYZBDESC-CUSTREC, not the one
    // for the key.
    const Lines recordConversion = conversionStart +
                                   Lines({verb("SET QYZRTS-CVT-LOCAL-TO-REMOTE TO TRUE"),
                                         verb("MOVE CUSTREC TO QYZCNV-COMMON-BUFFER")}) +
                                   call + Lines({at(34, "QYZBDESC-CUSTREC"), at(34, "QYZCNV-COMMON-BUFFER")}) +
                                   terminateTest;
    Situation converted = on("HXATXMR", "INDEXED");
    converted.convTable = "CNVTAB1";
    // On a read the key conversion comes before the request switch is set. The record is not
    // converted here, as it has not been read yet; the response check does that.
    EXPECT_EQ(command(converted, TxmrRead),
              keyConversion + set("-REQ-READ") + Lines({verb("EXEC TXMR READ")}) +
                  opts({"INTO(CUSTREC)", "LENGTH(" + X + "-LL)", "KEYLENGTH(" + X + "-KEYL)",
                        "RIDFLD(" + X + "-KEY-VALUE)", "EQUAL"}) + kKidxTail);
    // The option is changed on the same setup, so the next expectations differ through the process
    // option and the command alone.
    converted.option = "ADD";
    // On a write the order is switch, record, key, command. FROM names the common buffer, as that
    // is where the converted data is; naming CUSTREC would write the local form.
    EXPECT_EQ(command(converted, TxmrWrite),
              set("-REQ-WRITE") + recordConversion + keyConversion + Lines({verb("EXEC TXMR WRITE")}) +
                  opts({"LENGTH(" + X + "-LL)", "FROM(QYZCNV-COMMON-BUFFER)", "RIDFLD(" + X + "-KEY-VALUE)",
                        "KEYLENGTH(" + X + "-KEYL)"}) + kKidxTail);
    // A record only read is written as it is.
    converted.option = "INQUIRY";
    // No conversion lines appear: the record goes out from CUSTREC, and REWRITE has no key that
    // would need converting.
    EXPECT_EQ(command(converted, TxmrRewrite),
              set("-REQ-REWRITE") + Lines({verb("EXEC TXMR REWRITE")}) +
                  opts({"LENGTH(" + X + "-LL)", "FROM(CUSTREC)"}) + kKidxTail);
}

TEST_F(TxmrCommands, AnUnknownCommandWritesTheTailAndIsASevereInternalError) {
    const Situation setup;
    // Collects the severe messages instead of the lines, as the point here is that the bad code is
    // reported. The default setup is an INDEXED record in a KIDX file on HXATXMR.
    const std::string messages = run_.severeMessages(membersFor(setup), [](Task_GenAppl&) {
        genTxmrCommand(*Gex_Record::find("CUSTREC"), static_cast<TxmrCommand>(22), false);
    }, optionsFor(setup));
    // The message has to contain the number that was passed, and the whole text is printed if it
    // does not.
    EXPECT_NE(messages.find("command 22"), std::string::npos) << messages;
}

TEST_F(TxmrCommands, TheResponseCheckReportsErrorsThroughTheRunTimeAndLeavesForTheLabel) {
    // A normal response clears the general return field and the file's own one, so a code left by
    // an earlier command does not remain.
    const Lines success = {clause("MOVE ZEROES TO QYZRT8"), clause("MOVE ZEROES TO QYZSTA-CUSTFILE-RC")};
    // Starts with ELSE and stops before the closing END-IF, so that the jump to the label can be
    // added within the same error branch.
    const Lines failure = {verb("ELSE"),
                           clause("MOVE QYZRTS-TXMR-FILE TO QYZRTS-SVCS-NUM"),
                           clause("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
                           at(36, "QYZRTS-REQUEST-BLOCK"),
                           at(36, "QYZFILE-CUSTFILE-CONTROL"),
                           clause("IF QYZRTS-TERMINATE"),
                           clause("AND QYZCTL-NOT-IN-QYZTERMINATE"),
                           at(16, "GO TO QYZTERMINATE"),
                           clause("END-IF")};
    // Expected when a label is given. An empty label, as in the later checks, leaves these lines
    // out and control goes on after the check.
    const Lines toLabel = {clause("IF QYZSTA-CUSTFILE-ERR"), at(16, "GO TO QYZIOPR-CUSTPROC-END"), clause("END-IF")};
    // The label is passed as a C string taken from the caller's string, which stays alive because
    // the run ends before the call returns.
    auto check = [&](const Situation& setup, unsigned char flags, const std::string& label) {
        return written(setup, [&](const Gex_Record& record) { genTxmrErrorCheck(record, flags, label.c_str()); });
    };
    EXPECT_EQ(check(on("HXATXMR", "INDEXED"), 0, "QYZIOPR-CUSTPROC-END"),
              Lines({verb("IF EIBRESP = KQFRESP(NORMAL)")}) + success + failure + toLabel + Lines({verb("END-IF")}));
    // The lenient check also accepts INVREQ, but just while the program is in QYZTERMINATE. Its
    // success branch has one more line, which sets LOCK-ON.
    EXPECT_EQ(check(on("HXATXMR", "INDEXED"), TxmrCheckLenient, ""),
              Lines({verb("IF EIBRESP = KQFRESP(NORMAL) OR"), clause("(EIBRESP = KQFRESP(INVREQ) AND"),
                    at(15, "QYZCTL-IN-QYZTERMINATE)")}) +
                  success + Lines({clause("SET " + X + "-LOCK-ON TO TRUE")}) + failure + Lines({verb("END-IF")}));

    // The record read is converted in place, two columns further in; the length flag decides
    // whether the conversion takes the TD-queue form (no QYZTERMINATE test of its own).
    Situation converted = on("HXATXMR", "INDEXED");
    converted.convTable = "CNVTAB1";
    // Stops at the opening IF, because the lines after it depend on the length flag. The direction
    // is remote to local, the opposite of the one before a write, and the area is CUSTREC itself,
    // not the common buffer.
    const Lines conversion = {at(14, "MOVE QYZRTS-CONVERT TO QYZRTS-CVT-SVCS-NUM"),
                              at(14, "MOVE \"CNVTAB1\" TO QYZRTS-CVT-TABLE-NAME"),
                              at(14, "SET QYZRTS-CVT-REMOTE-TO-LOCAL TO TRUE"),
                              at(14, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
                              at(36, "QYZRTS-CVT-REQUEST-BLOCK"),
                              at(36, "QYZBDESC-CUSTREC"),
                              at(36, "CUSTREC"),
                              at(14, "IF QYZRTS-TERMINATE")};
    // With the length flag the jump to QYZTERMINATE has the extra condition that the program is
    // not already there. The conversion stands in the success branch, so a failed read converts
    // nothing.
    EXPECT_EQ(check(converted, TxmrCheckConvert | TxmrCheckFileLength, ""),
              Lines({verb("IF EIBRESP = KQFRESP(NORMAL)")}) + success + conversion +
                  Lines({at(16, "AND QYZCTL-NOT-IN-QYZTERMINATE"), at(16, "GO TO QYZTERMINATE"), at(14, "END-IF")}) +
                  failure + Lines({verb("END-IF")}));
    // Without the length flag the condition line is missing and the jump depends on
    // QYZRTS-TERMINATE alone.
    EXPECT_EQ(check(converted, TxmrCheckConvert, ""),
              Lines({verb("IF EIBRESP = KQFRESP(NORMAL)")}) + success + conversion +
                  Lines({at(16, "GO TO QYZTERMINATE"), at(14, "END-IF")}) + failure + Lines({verb("END-IF")}));
    // Without the flag nothing is converted.
    EXPECT_EQ(check(converted, TxmrCheckFileLength, ""),
              Lines({verb("IF EIBRESP = KQFRESP(NORMAL)")}) + success + failure + Lines({verb("END-IF")}));
}

TEST_F(TxmrCommands, UnlockAndEndBrowseAreGuardedByTheFileSwitches) {
    const std::string label = "QYZENDBR-UNLOCK-CUSTFILE-X";
    // The command and its check, two columns further in.
    const Lines checkTail = {at(16, "MOVE ZEROES TO QYZRT8"), at(16, "MOVE ZEROES TO QYZSTA-CUSTFILE-RC")};
    // The same error branch as in the plain check, written with explicit columns because of the
    // deeper nesting: ELSE is now at 14 and its statements at 16. It includes the jump, as both
    // functions pass their label on to the check.
    const Lines failure = {at(14, "ELSE"),
                           at(16, "MOVE QYZRTS-TXMR-FILE TO QYZRTS-SVCS-NUM"),
                           at(16, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
                           at(38, "QYZRTS-REQUEST-BLOCK"),
                           at(38, "QYZFILE-CUSTFILE-CONTROL"),
                           at(16, "IF QYZRTS-TERMINATE"),
                           at(16, "AND QYZCTL-NOT-IN-QYZTERMINATE"),
                           at(18, "GO TO QYZTERMINATE"),
                           at(16, "END-IF"),
                           at(16, "IF QYZSTA-CUSTFILE-ERR"),
                           at(18, "GO TO " + label),
                           at(16, "END-IF"),
                           at(14, "END-IF")};
    // The common KIDX tail at the deeper level: clauses at 16 and END-EXEC at 14.
    const Lines tail = {at(16, "DATASET(" + X + "-QYZDEST)"), at(16, "RESP(" + X + "-TXMR-RC1)"),
                        at(16, "RESP2(" + X + "-TXMR-RC2)"), at(14, "END-EXEC")};
    // UNLOCK is checked without the lenient form. LOCK-OFF is set after the check, so when the
    // file is in error the jump to the label passes over it and the switch stays on.
    EXPECT_EQ(written(on("HXATXMR", "INDEXED"), [&](const Gex_Record& r) { genLockSwitch(r, label.c_str()); }),
              Lines({verb("IF " + X + "-LOCK-ON"), at(14, "SET " + X + "-REQ-UNLOCK TO TRUE"),
                    at(14, "EXEC TXMR UNLOCK")}) +
                  tail + Lines({at(14, "IF EIBRESP = KQFRESP(NORMAL)")}) + checkTail + failure +
                  Lines({clause("SET " + X + "-LOCK-OFF TO TRUE"), verb("END-IF")}));
    // A successful ENDBR is checked leniently and so also sets the LOCK-ON switch.
    EXPECT_EQ(written(on("HXATXMR", "INDEXED"), [&](const Gex_Record& r) { genEndbrSwitch(r, label.c_str()); }),
              Lines({verb("IF " + X + "-ENDBR-ON"), at(14, "SET " + X + "-REQ-ENDBR TO TRUE"),
                    at(14, "EXEC TXMR ENDBR"), at(16, "REQID(" + X + "-REQID)")}) +
                  tail +
                  Lines({at(14, "IF EIBRESP = KQFRESP(NORMAL) OR"), at(16, "(EIBRESP = KQFRESP(INVREQ) AND"),
                        at(17, "QYZCTL-IN-QYZTERMINATE)")}) +
                  checkTail + Lines({at(16, "SET " + X + "-LOCK-ON TO TRUE")}) + failure +
                  Lines({clause("SET " + X + "-ENDBR-OFF TO TRUE"), verb("END-IF")}));
}

// Compares the full increment for a record in a SET SCAN with the shorter form for a record
// outside one.
TEST_F(TxmrCommands, TheScanKeyIncrementStopsAtTheEndOfASetScan) {
    Situation scanned = on("HXATXMR", "INDEXED");
    // Brings in the conditions on the scan switch and on ENDFILE, so that a scan already at its
    // end does not raise the key again. A return code of 4 from the service sets the file's
    // HI-KEY-ON switch.
    scanned.inSetScan = true;
    EXPECT_EQ(written(scanned, [](const Gex_Record& r) { genScanKeyIncrement(r); }),
              (Lines({verb("IF NOT " + X + "-REQ-OPENI"), clause("AND NOT " + X + "-REQ-OPENIO"),
                     clause("AND NOT QYZFILE-CUSTFILE-SCAN-SW-ON"), clause("AND " + X + "-TXMR-RC1 NOT ="),
                     at(16, "KQFRESP(ENDFILE)"), clause("MOVE QYZRTS-INCREMENT-SCAN-KEY TO QYZRTS-SVCS-NUM"),
                     clause("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(36, "QYZRTS-REQUEST-BLOCK"),
                     at(36, "REFERENCE"), at(36, X + "-KEY-VALUE"), at(36, "BY CONTENT LENGTH OF"),
                     at(36, X + "-KEY-VALUE"), clause("IF QYZRTS-RC = 4"),
                     at(16, "SET QYZFILE-CUSTFILE-HI-KEY-ON TO TRUE"), clause("END-IF"), verb("END-IF")})));
    const Lines relative = written(on("HXATXMR", "RELATIVE"), [](const Gex_Record& r) { genScanKeyIncrement(r); });
    // The scan form has 16 lines; without the scan-switch line and the two-line ENDFILE condition
    // 13 remain. Asserting the size first also stops the test before the slice below could reach
    // past the end.
    ASSERT_EQ(relative.size(), 13u);
    EXPECT_EQ(Lines(relative.begin() + 5, relative.begin() + 9),
              (Lines({at(36, "BY REFERENCE"), at(36, X + "-REL-KEY"), at(36, "BY CONTENT LENGTH OF"),
                     at(36, X + "-REL-KEY")})));
}
