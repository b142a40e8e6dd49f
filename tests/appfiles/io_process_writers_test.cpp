// The shared writers of the I/O processes: record conversion, keys, item numbers and lengths
// between the record and the file's blocks, the check before REPLACE and DELETE, and the
// records that redefine an I/O area.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "appfiles/io_process_writers.h"
#include "model/processes.h"
#include "model/record_items.h"
#include "model/records.h"
#include "tests/appfiles/file_definitions.h"

using namespace file_definitions;

namespace {
using Writer = std::function<void(const Gex_Record&, const Gex_Process&)>;

// The record CUSTREC of the file CUSTFILE, the process CUSTPROC scanning it, and the application
// PAYROLL with the working-storage record WSREC.
struct Definition {
    std::string target = "HXATXMR";
    // The default type INDEXED comes with no key item, which on() adds; a Definition used directly
    // would leave CUSTREC without one.
    std::string recordType = "INDEXED";
    std::string fileKind = "KIDX";
    std::string recordFields;  // further fields of CUSTREC, each with a trailing comma
    std::string items = item("CUSTKEY", 8) + ", " + item("CUSTDATA", 40);
    std::string otherRecords;  // further record members, each with a trailing comma
    std::string fileLink;      // the file's link entry, when it has one
    std::string controlFields;
};

// WSREC supplies key and length items that lie outside CUSTREC: WSLEN is binary, so it needs no
// sign repair, WSNUM has 5 digits and can exceed the queue item limit, WSSMALL has 4 and cannot.
// The application names WSREC as its working storage. recordFields and otherRecords are pasted in
// before further members, hence their trailing commas.
std::string membersOf(const Definition& d) {
    return R"([{"record": {"name": "WSREC", "recordType": "WORKSTOR", "items": [)" + item("WSLEN", 4, "BIN") + ", " +
           item("WSNUM", 5, "NUM") + ", " + item("WSSMALL", 4, "NUM") + R"(]}}, )" + d.otherRecords +
           R"({"record": {"name": "CUSTREC", "recordType": ")" + d.recordType + R"(", "fileName": "CUSTFILE", )" +
           d.recordFields + R"("items": [)" + d.items + R"(]}}, )" +
           R"({"process": {"name": "CUSTPROC", "procOption": "SCAN", "procObjectName": "CUSTREC", )"
           R"("text": "", "statements": []}}, )"
           R"({"application": {"name": "PAYROLL", "appType": "MAIN", "workStorName": "WSREC", )"
           R"("mainProcesses": [{"name": "CUSTPROC"}]}}])";
}

ApplRunOptions optionsOf(const Definition& d) {
    ApplRunOptions options;
    options.target = d.target;
    options.controlFields = fileList({{"CUSTFILE", d.fileKind}}) + d.controlFields;
    if (!d.fileLink.empty()) options.controlFields += R"(, "fileLinks": [)" + d.fileLink + "]";
    return options;
}

// A remote link of the file with that conversion table.
std::string convertingLink(const std::string& table) {
    // The table name goes into the JSON as it is, so a caller must escape quotes in it.
    return R"({"fileName": "CUSTFILE", "linkage": 4, "location": 0, "convTableName": ")" + table + R"("})";
}

class IoProcessWriters : public ::testing::Test {
protected:
    Lines written(const Definition& d, const Writer& writer) {
        // The writer runs inside the callback, where the definition has been read and the records
        // and processes can be found by name; the lines it writes are what run_.lines returns.
        return run_.lines(membersOf(d), [&](Task_GenAppl&) {
            const Gex_Record* record = Gex_Record::find("CUSTREC");
            const Gex_Process* process = Gex_Process::find("CUSTPROC");
            // ASSERT_NE needs a function returning void, which this lambda is. A failure leaves
            // the lambda and not written, so the writer is skipped and the caller still compares
            // its lines.
            ASSERT_NE(record, nullptr);
            ASSERT_NE(process, nullptr);
            writer(*record, *process);
        }, optionsOf(d));
    }
    ApplWriterRun run_;
};

Definition on(const std::string& target, const std::string& recordType, const std::string& fileKind) {
    Definition d;
    d.target = target;
    d.recordType = recordType;
    d.fileKind = fileKind;
    if (recordType == "INDEXED") d.recordFields = R"("keyItemName": "CUSTKEY", )";
    return d;
}

// Prefix of block fields such as -LL and -KEY-VALUE; the RXMDS cases expect QYZFILE-CUSTFILE in
// its place.
const std::string X = "QYZFILEX-CUSTFILE";
const Lines kCall = {verb("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(34, "QYZRTS-CVT-REQUEST-BLOCK")};
// The argument is the operand as COBOL text, with its own quotes where there are any, because
// CNVTAB1 is expected as a quoted literal and QYZCONVT as a bare name.
Lines conversionStart(const std::string& tableLiteral) {
    return {verb("MOVE QYZRTS-CONVERT TO QYZRTS-CVT-SVCS-NUM"), verb("MOVE " + tableLiteral + " TO QYZRTS-CVT-TABLE-NAME")};
}
// Closes a conversion. For a TD queue the test on QYZCTL-NOT-IN-QYZTERMINATE is left out, so
// QYZRTS-TERMINATE alone leads to the GO TO.
Lines terminateTest(bool tdQueue) {
    Lines lines = {verb("IF QYZRTS-TERMINATE")};
    if (!tdQueue) lines.push_back(clause("AND QYZCTL-NOT-IN-QYZTERMINATE"));
    return lines + Lines({clause("GO TO QYZTERMINATE"), verb("END-IF")});
}
}  // namespace

TEST_F(IoProcessWriters, TheKeyOfAnIndexedRecordIsConvertedBeforeAKeyedCommand) {
    Definition d = on("HXATXMR", "INDEXED", "KIDX");
    d.fileLink = convertingLink("CNVTAB1");
    const auto key = [](const Gex_Record& r, const Gex_Process&) { genRecordConversion(r, ConvertKeyToRemote, false); };
    // The key is passed as -KEY-VALUE with the descriptor QYZADESC-CUSTREC, where a whole record
    // goes with QYZBDESC-CUSTREC. The order matters: table and direction are set before the call,
    // and the terminate test follows it.
    EXPECT_EQ(written(d, key), conversionStart("\"CNVTAB1\"") +
                                   Lines({verb("SET QYZRTS-CVT-LOCAL-TO-REMOTE TO TRUE")}) + kCall +
                                   Lines({at(34, "QYZADESC-CUSTREC"), at(34, X + "-KEY-VALUE")}) + terminateTest(false));
    // A relative record has no key to convert: the table is named and the test written all the same.
    Definition relative = on("HXATXMR", "RELATIVE", "KIDX");
    relative.recordFields = R"("keyItemName": "WSLEN", )";
    relative.fileLink = convertingLink("QYZCONVT");
    // Between the table name and the terminate test nothing is expected: no direction and no call.
    // QYZCONVT appears without quotes, unlike CNVTAB1.
    EXPECT_EQ(written(relative, key), conversionStart("QYZCONVT") + terminateTest(false));
}

TEST_F(IoProcessWriters, TheConversionTableNameIsALiteralWithItsQuotesDoubled) {
    Definition d = on("HXATXMR", "SERIAL", "KIDX");
    // The quote passes through three notations: the C++ literal yields CN\"V for the JSON, the
    // reader takes that as CN"V, and the COBOL literal doubles it to "CN""V".
    d.fileLink = convertingLink("CN\\\"V");
    const Lines lines = written(d, [](const Gex_Record& r, const Gex_Process&) {
        genRecordConversion(r, ConvertRecordToLocal, false);
    });
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], verb("MOVE \"CN\"\"V\" TO QYZRTS-CVT-TABLE-NAME"));
}

// Three ways to have no conversion: a table name of blanks, a link with linkage 2 despite a named
// table, and no link entry. The whole output is empty, the terminate test included, in contrast to
// the relative record with a converting link.
TEST_F(IoProcessWriters, AFileWithoutAConvertingLinkConvertsNothing) {
    const auto record = [](const Gex_Record& r, const Gex_Process&) { genRecordConversion(r, ConvertRecordToRemote, false); };
    Definition blank = on("HXATXMR", "SERIAL", "KIDX");
    blank.fileLink = convertingLink("   ");
    EXPECT_TRUE(written(blank, record).empty());
    Definition local = on("HXATXMR", "SERIAL", "KIDX");
    local.fileLink = R"({"fileName": "CUSTFILE", "linkage": 2, "location": 0, "convTableName": "CNVTAB1"})";
    EXPECT_TRUE(written(local, record).empty());
    EXPECT_TRUE(written(on("HXATXMR", "SERIAL", "KIDX"), record).empty());
}

// Two choices shape the output. A length item outside CUSTREC adds a MOVE that sets the length
// before the call; one inside the record needs none. With either kind the converted length is
// moved on after the call, to the -LL field or, for a TD queue, to QYZWORK-TDQ-LENGTH. A fixed
// length has neither MOVE.
TEST_F(IoProcessWriters, TheRecordIsConvertedWithItsLengthWhereverTheLengthItemIs) {
    struct Case {
        const char* what;
        const char* lengthItem;
        Enum_ConversionKind kind;
        bool tdQueue;
        Lines wanted;
    };
    const Lines toLocal = {verb("SET QYZRTS-CVT-REMOTE-TO-LOCAL TO TRUE")};
    const Lines toLocalCall = kCall + Lines({at(34, "QYZBDESC-CUSTREC"), at(34, "CUSTREC")});
    // For output the record is copied to QYZCNV-COMMON-BUFFER and the call works on that copy, so
    // CUSTREC is not the area handed over; for input the call gets CUSTREC itself.
    const Lines toRemote = {verb("SET QYZRTS-CVT-LOCAL-TO-REMOTE TO TRUE"), verb("MOVE CUSTREC TO QYZCNV-COMMON-BUFFER")};
    const Lines toRemoteCall = kCall + Lines({at(34, "QYZBDESC-CUSTREC"), at(34, "QYZCNV-COMMON-BUFFER")});
    const Case cases[] = {
        {"read, fixed length", nullptr, ConvertRecordToLocal, false, toLocal + toLocalCall},
        {"read, own length item", "CUSTLEN", ConvertRecordToLocal, false,
         toLocal + toLocalCall + Lines({verb("MOVE QYZCNV-CUSTREC-LL TO " + X + "-LL")})},
        {"read, outside length item", "WSLEN", ConvertRecordToLocal, false,
         toLocal + Lines({verb("MOVE " + X + "-LL TO QYZCNV-CUSTREC-LL")}) + toLocalCall +
             Lines({verb("MOVE QYZCNV-CUSTREC-LL TO " + X + "-LL")})},
        {"TD read, outside length item", "WSLEN", ConvertRecordToLocal, true,
         toLocal + Lines({verb("MOVE QYZWORK-TDQ-LENGTH TO QYZCNV-CUSTREC-LL")}) + toLocalCall +
             Lines({verb("MOVE QYZCNV-CUSTREC-LL TO QYZWORK-TDQ-LENGTH")})},
        // A TD queue has no XCB: the converted length stays in the TD length.
        {"TD read, own length item", "CUSTLEN", ConvertRecordToLocal, true,
         toLocal + toLocalCall + Lines({verb("MOVE QYZCNV-CUSTREC-LL TO QYZWORK-TDQ-LENGTH")})},
        {"write, fixed length", nullptr, ConvertRecordToRemote, false, toRemote + toRemoteCall},
        {"write, own length item", "CUSTLEN", ConvertRecordToRemote, false,
         toRemote + toRemoteCall +
             Lines({verb("MOVE QYZDESC-RETURN-LENGTH OF QYZBDESC-CUSTREC"), clause("TO " + X + "-LL")})},
        {"TD write, outside length item", "WSLEN", ConvertRecordToRemote, true,
         Lines({verb("MOVE WSLEN OF WSREC TO QYZCNV-CUSTREC-LL")}) + toRemote + toRemoteCall +
             Lines({verb("MOVE QYZCNV-CUSTREC-LL"), clause("TO QYZWORK-TDQ-LENGTH")})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file kind is TSAUX in the TD cases too: the tdQueue argument, not the kind, selects
        // the TD length field and the shorter terminate test.
        Definition d = on("HXATXMR", "SERIAL", "TSAUX");
        d.items = item("CUSTLEN", 4, "BIN") + ", " + item("CUSTDATA", 40);
        if (c.lengthItem != nullptr) d.recordFields = R"("varLengthItemName": ")" + std::string(c.lengthItem) + R"(", )";
        d.fileLink = convertingLink("CNVTAB1");
        EXPECT_EQ(written(d, [&](const Gex_Record& r, const Gex_Process&) { genRecordConversion(r, c.kind, c.tdQueue); }),
                  conversionStart("\"CNVTAB1\"") + c.wanted + terminateTest(c.tdQueue));
    }
}

// Five digits reach 99999 and can pass 32767, so the check is written for WSNUM; four digits stop
// at 9999 and cannot, so nothing is written for WSSMALL.
TEST_F(IoProcessWriters, ATsQueueKeyOfMoreThanFourDigitsIsCheckedAgainstTheItemLimit) {
    const auto check = [](const Gex_Record& r, const Gex_Process& p) { genTsqItemLimitCheck(r, p); };
    Definition d = on("HXATXMR", "RELATIVE", "TSAUX");
    d.recordFields = R"("keyItemName": "WSNUM", )";
    // A key over the limit is reported as KQFRESP(EOF): the response fields are set by plain
    // MOVEs, the file service is called with them, and the process is left if the file is then in
    // error. No queue command takes part.
    EXPECT_EQ(written(d, check),
              (Lines{verb("IF WSNUM OF WSREC > 32767"), clause("MOVE KQFRESP(EOF) TO " + X + "-TXMR-RC1"),
                     clause("MOVE 9999 TO " + X + "-TXMR-RC2"), clause("MOVE QYZRTS-TXMR-FILE TO QYZRTS-SVCS-NUM"),
                     clause("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), at(36, "QYZRTS-REQUEST-BLOCK"),
                     at(36, "QYZFILE-CUSTFILE-CONTROL"), clause("IF QYZRTS-TERMINATE"), at(16, "GO TO QYZTERMINATE"),
                     clause("END-IF"), clause("IF QYZSTA-CUSTFILE-ERR"), at(16, "GO TO QYZIOPR-CUSTPROC-END"),
                     clause("END-IF"), verb("END-IF")}));
    d.recordFields = R"("keyItemName": "WSSMALL", )";
    EXPECT_TRUE(written(d, check).empty());
}

TEST_F(IoProcessWriters, ItemNumbersAndRelativeKeysMoveBetweenTheKeyItemAndTheFileBlock) {
    // A binary key needs no sign repair.
    Definition d = on("HXATXMR", "RELATIVE", "TSMAIN");
    d.recordFields = R"("keyItemName": "WSLEN", )";
    // The four writers run in this order, and the expected pairs follow it. genItemToRelKey moves
    // from the block's -ITEM to the key item and genRelKeyToItem the other way round; the last two
    // do the same with -REL-KEY, first to the block and then from it.
    const auto both = [](const Gex_Record& r, const Gex_Process&) {
        genItemToRelKey(r);
        genRelKeyToItem(r);
        genRelKeyToControlBlock(r);
        genRelKeyFromControlBlock(r);
    };
    EXPECT_EQ(written(d, both), (Lines{verb("MOVE " + X + "-ITEM"), clause("TO WSLEN OF WSREC"),
                                       verb("MOVE WSLEN OF WSREC"), clause("TO " + X + "-ITEM"),
                                       verb("MOVE WSLEN OF WSREC"), clause("TO " + X + "-REL-KEY"),
                                       verb("MOVE " + X + "-REL-KEY"), clause("TO WSLEN OF WSREC")}));
    // A dynamically allocated KIDX file of the maker's COBOL keeps an extended key too; the
    // midrange target names its own control block.
    Definition dynamic = on("HXABATCH", "RELATIVE", "KIDX-DYNAMIC");
    dynamic.recordFields = d.recordFields;
    dynamic.controlFields = R"(, "cobolVendor": "VND")";
    const auto keys = [](const Gex_Record& r, const Gex_Process&) {
        genRelKeyToControlBlock(r);
        genRelKeyFromControlBlock(r);
    };
    // The key goes out to both -REL-KEY and -REL-KEY-EXT but is read back from -REL-KEY-EXT.
    EXPECT_EQ(written(dynamic, keys), (Lines{verb("MOVE WSLEN OF WSREC"), clause("TO " + X + "-REL-KEY"),
                                             verb("MOVE WSLEN OF WSREC"), clause("TO " + X + "-REL-KEY-EXT"),
                                             verb("MOVE " + X + "-REL-KEY-EXT"), clause("TO WSLEN OF WSREC")}));
    Definition midrange = on("RXMDS", "RELATIVE", "KIDX-DYNAMIC");
    midrange.recordFields = d.recordFields;
    midrange.controlFields = R"(, "cobolVendor": "MF")";
    EXPECT_EQ(written(midrange, keys), (Lines{verb("MOVE WSLEN OF WSREC"), clause("TO QYZFILE-CUSTFILE-REL-KEY"),
                                              verb("MOVE QYZFILE-CUSTFILE-REL-KEY"), clause("TO WSLEN OF WSREC")}));
    // Records of other types have no relative key to move.
    EXPECT_TRUE(written(on("HXATXMR", "INDEXED", "KIDX"), both).empty());
}

TEST_F(IoProcessWriters, TheIndexedKeyGoesToTheKeyBufferOfACobolFileElseToTheKeyValue) {
    const auto key = [](const Gex_Record& r, const Gex_Process&) { genKeyToControlBlock(r); };
    // The file has no FD on this target, so the key goes to -KEY-VALUE; on HXABATCH it goes to the
    // QYZBUF-CUSTFILE-KEY field of the file's record buffer. The source is qualified up to
    // QYZRCD-CUSTREC-GP in both.
    EXPECT_EQ(written(on("HXATXMR", "INDEXED", "KIDX"), key),
              (Lines{verb("MOVE CUSTKEY OF CUSTREC OF QYZRCD-CUSTREC-GP"), clause("TO " + X + "-KEY-VALUE")}));
    EXPECT_EQ(written(on("HXABATCH", "INDEXED", "KIDX"), key),
              (Lines{verb("MOVE CUSTKEY OF CUSTREC OF QYZRCD-CUSTREC-GP"), clause("TO QYZBUF-CUSTFILE-KEY")}));
    // A zoned key is repaired in the field it was moved to.
    Definition zoned = on("HXABATCH", "INDEXED", "KIDX");
    zoned.items = item("CUSTKEY", 8, "NUM") + ", " + item("CUSTDATA", 40);
    // The repair lines are taken from genSignFixup itself, so the test fixes their place, after
    // the MOVE and on the target field, without spelling them out.
    const Lines repair = written(zoned, [](const Gex_Record& r, const Gex_Process&) {
        r.keyItem->genSignFixup("QYZBUF-CUSTFILE-KEY");
    });
    // Without this an empty repair would let the next comparison pass with the MOVE alone.
    ASSERT_FALSE(repair.empty());
    EXPECT_EQ(written(zoned, key),
              Lines({verb("MOVE CUSTKEY OF CUSTREC OF QYZRCD-CUSTREC-GP"), clause("TO QYZBUF-CUSTFILE-KEY")}) + repair);
}

TEST_F(IoProcessWriters, TheOutputLengthComesFromTheOccursCountTheLengthItemOrTheFile) {
    const auto output = [](bool tdQueue) {
        return [tdQueue](const Gex_Record& r, const Gex_Process&) { genOutputLength(r, tdQueue); };
    };
    const auto input = [](const Gex_Record& r, const Gex_Process&) { genInputLength(r); };
    // 4 bytes of count, then 5 lines of 10 bytes; the count and the length are binary.
    Definition occurring = on("HXATXMR", "SERIAL", "TSAUX");
    occurring.items = item("CUSTCNT", 4, "BIN") + ", " + item("CUSTLINE", 10, "CHA", R"(, "occurs": 5)");
    occurring.recordFields =
        R"("numOccursItemName": "CUSTCNT", "occurringItemName": "CUSTLINE", "varLengthItemName": "WSLEN", )";
    // Multiplication comes before addition in COMPUTE, so 3 lines give 4 + 3 * 10 = 34 bytes and
    // no lines give 4. The occurs count wins over the length item: WSLEN receives the computed
    // length and is not its source.
    EXPECT_EQ(written(occurring, output(false)),
              (Lines{verb("COMPUTE " + X + "-LL"), at(18, "= 4"), at(18, "+ CUSTCNT OF CUSTREC"),
                     at(18, "* LENGTH OF CUSTLINE OF CUSTREC"), verb("MOVE " + X + "-LL"),
                     clause("TO WSLEN OF WSREC")}));
    Definition variable = on("HXATXMR", "SERIAL", "TDQUEUE");
    variable.recordFields = R"("varLengthItemName": "WSLEN", )";
    EXPECT_EQ(written(variable, output(true)), (Lines{verb("MOVE WSLEN OF WSREC"), clause("TO QYZWORK-TDQ-LENGTH")}));
    EXPECT_EQ(written(variable, input), (Lines{verb("MOVE " + X + "-LL"), clause("TO WSLEN OF WSREC")}));
    Definition midrange = on("RXMDS", "SERIAL", "SERIAL-RTS");
    midrange.recordFields = variable.recordFields;
    EXPECT_EQ(written(midrange, output(false)),
              (Lines{verb("MOVE WSLEN OF WSREC"), clause("TO QYZFILE-CUSTFILE-LL")}));
    EXPECT_EQ(written(midrange, input), (Lines{verb("MOVE QYZFILE-CUSTFILE-LL"), clause("TO WSLEN OF WSREC")}));
    // Fixed length: queues and monitor files take the file's record length; COBOL files need none.
    EXPECT_EQ(written(on("HXATXMR", "SERIAL", "TSMAIN"), output(false)),
              (Lines{verb("MOVE " + X + "-LRECL"), clause("TO " + X + "-LL")}));
    EXPECT_EQ(written(on("HXATXMR", "SERIAL", "TDQUEUE"), output(true)),
              (Lines{verb("MOVE QYZFILE-CUSTFILE-LRECL TO QYZWORK-TDQ-LENGTH")}));
    EXPECT_TRUE(written(on("HXABATCH", "SERIAL", "BSEQ"), output(false)).empty());
    EXPECT_TRUE(written(on("HXABATCH", "SERIAL", "BSEQ"), input).empty());
}

TEST_F(IoProcessWriters, TheKeyCheckAcceptsOnlyTheRecordReadForUpdate) {
    // The flag picks the error number: 14 for a replace, 57 otherwise.
    const auto check = [](bool replace) {
        return [replace](const Gex_Record& r, const Gex_Process& p) { genKeyCheck(r, p, replace); };
    };
    const Lines serviceCall = {clause("CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"),
                               at(36, "QYZRTS-ERROR-REQUEST-BLOCK")};
    // Ends the failing branch with the jump to QYZTERMINATE, then leaves the process when the file
    // is not open. The argument is the prefix of the control block, which differs on RXMDS.
    const auto end = [](const std::string& c) {
        return Lines({clause("GO TO QYZTERMINATE"), verb("END-IF"), verb("IF NOT " + c + "-OPEN"),
                      clause("GO TO QYZIOPR-CUSTPROC-END"), verb("END-IF")});
    };
    // The IF negates the whole bracket, so one failing condition is enough for the error: the
    // request was not a read for update, another record was current, or the key differs from the
    // one in the file's block or buffer. The bracket is closed by the lines that follow, after the
    // return code test.
    const Lines indexedStart = {verb("IF NOT (" + X + "-REQ-READU"), clause("AND " + X + "-CURRENT = \"CUSTREC\""),
                                clause("AND CUSTKEY OF CUSTREC"), at(15, "OF QYZRCD-CUSTREC-GP")};
    EXPECT_EQ(written(on("HXATXMR", "INDEXED", "KIDX"), check(true)),
              indexedStart +
                  Lines({clause("= " + X + "-KEY-VALUE"), clause("AND " + X + "-TXMR-RC1 = KQFRESP(NORMAL))"),
                         clause("MOVE 14 TO QYZRTS-ERROR-NUM")}) +
                  serviceCall + end(X));
    // Key field and return code change with the file: -KEY-VALUE and -TXMR-RC1 on HXATXMR, the
    // buffer key and -KIDX-RC below 5 on HXABATCH.
    EXPECT_EQ(written(on("HXABATCH", "INDEXED", "KIDX"), check(false)),
              indexedStart +
                  Lines({clause("= QYZBUF-CUSTFILE-KEY"), clause("AND " + X + "-KIDX-RC < 5)"),
                         clause("MOVE 57 TO QYZRTS-ERROR-NUM")}) +
                  serviceCall + end(X));
    Definition tsQueue = on("HXATXMR", "RELATIVE", "TSAUX");
    tsQueue.recordFields = R"("keyItemName": "WSLEN", )";
    const Lines relativeStart = {verb("IF NOT (" + X + "-REQ-READU"), clause("AND " + X + "-CURRENT = \"CUSTREC\""),
                                 clause("AND WSLEN OF WSREC")};
    EXPECT_EQ(written(tsQueue, check(false)),
              relativeStart +
                  Lines({clause("= " + X + "-ITEM"), clause("AND " + X + "-TXMR-RC1 = KQFRESP(NORMAL))"),
                         clause("MOVE 57 TO QYZRTS-ERROR-NUM")}) +
                  serviceCall + end(X));
    Definition dynamic = on("DKWTXMR", "RELATIVE", "KIDX-DYNAMIC");
    dynamic.recordFields = tsQueue.recordFields;
    EXPECT_EQ(written(dynamic, check(true)),
              relativeStart +
                  Lines({clause("= " + X + "-REL-KEY"), clause("AND " + X + "-RC < 5)"),
                         clause("MOVE 14 TO QYZRTS-ERROR-NUM")}) +
                  serviceCall + end(X));
    // The midrange target closes the condition alone and calls its error program.
    Definition midrange = on("RXMDS", "RELATIVE", "KIDX-DYNAMIC");
    midrange.recordFields = tsQueue.recordFields;
    const std::string c = "QYZFILE-CUSTFILE";
    // No return code is tested here, so the bracket closes on a line of its own. The 57 appears
    // twice, in the MOVE and in the text passed BY CONTENT.
    EXPECT_EQ(written(midrange, check(false)),
              Lines({verb("IF NOT (" + c + "-REQ-READU"), clause("AND " + c + "-CURRENT = \"CUSTREC\""),
                     clause("AND WSLEN OF WSREC"), clause("= " + c + "-REL-KEY"), clause(")"),
                     clause("MOVE 57 TO QYZRTS-ERROR-NUM"), clause("CALL \"JXVRSERR\" USING"),
                     at(37, "QYZRTS-CONTROL-BLOCK"), at(25, "BY CONTENT  \"C0x02, M0057:1;\""),
                     at(37, "QYZRTS-PRC-OBJ"), at(37, "LENGTH OF QYZRTS-PRC-OBJ")}) +
                  end(c));
}

TEST_F(IoProcessWriters, ASetScanOfAnIndexedRecordEndsWithItsSwitchOff) {
    const auto off = [](bool inSetScan) {
        // The flag is set in both directions, so a run does not depend on an earlier value. The
        // const is cast away from a record that Gex_Record::find hands out as non-const.
        return [inSetScan](const Gex_Record& r, const Gex_Process&) {
            // Set by the analysis of a SET SCAN statement, which these definitions do not have.
            const_cast<Gex_Record&>(r).usedInSetScan = inSetScan;
            genScanSwitchOff(r);
        };
    };
    EXPECT_EQ(written(on("HXATXMR", "INDEXED", "KIDX"), off(true)),
              (Lines{verb("SET QYZFILE-CUSTFILE-SCAN-SW-OFF TO TRUE")}));
    EXPECT_TRUE(written(on("HXATXMR", "INDEXED", "KIDX"), off(false)).empty());
    Definition relative = on("HXATXMR", "RELATIVE", "KIDX");
    relative.recordFields = R"("keyItemName": "WSLEN", )";
    EXPECT_TRUE(written(relative, off(true)).empty());
}

TEST_F(IoProcessWriters, RedefiningRecordsFollowInListOrderFilledToTheAreaLength) {
    // CUSTREC is 48 bytes; CUSTFULL redefines it whole and CUSTPART its first 20 bytes.
    Definition d = on("HXATXMR", "INDEXED", "KIDX");
    // The members name CUSTPART before CUSTFULL, yet CUSTFULL is expected first. CUSTFULL fills
    // the area, 48 - 48 = 0, and has no filler; CUSTPART needs 48 - 20 = 28 bytes.
    d.otherRecords =
        R"({"record": {"name": "CUSTPART", "recordType": "REDEFREC", "redefineRecordName": "CUSTREC", "items": [)" +
        item("PARTA", 20) + R"(]}}, {"record": {"name": "CUSTFULL", "recordType": "REDEFREC", )"
        R"("redefineRecordName": "CUSTREC", "items": [)" + item("FULLA", 48) + "]}}, ";
    const Lines all = written(d, [](const Gex_Record& r, const Gex_Process&) { genRedefiningRecords(r); });
    Lines codeLines;  // the prologs are another writer's comment lines
    for (const std::string& text : all) {
        // Column 7 is index 6, where an asterisk marks a COBOL comment line; the size test comes
        // first so that shorter lines are kept without reading past their end.
        if (text.size() < 7 || text[6] != '*') codeLines.push_back(text);
    }
    const Lines wanted = {verb("02  CUSTFULL"), at(16, "REDEFINES CUSTREC."), clause("05  FULLA"),
                          at(40, "PIC X(48)"), at(40, "USAGE DISPLAY."), verb("02  CUSTPART"),
                          at(16, "REDEFINES CUSTREC."), clause("05  PARTA"), at(40, "PIC X(20)"),
                          at(40, "USAGE DISPLAY."), at(14, "05  FILLER") + std::string(16, ' ') + "PIC X(28)."};
    EXPECT_EQ(codeLines, wanted);
}
