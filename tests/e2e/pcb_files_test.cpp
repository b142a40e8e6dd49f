// Programs with LSQF files and message queues, reached through the PCBs of the application's
// PSB: every program declares what its I/O and close sections name and compiles; a file whose
// PCB the PSB lacks, and a second queue on the I/O PCB, are refused by the definition reader
// with the file's place, and nothing is written.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/code_columns.h"
#include "tests/support/program_check.h"
#include "tests/support/small_definition.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"
#include "tests/support/test_paths.h"

namespace {
using nlohmann::json;
using namespace small_definition;

constexpr int kSevere = 12;
constexpr int kRefusedByReader = 2;

json file(const char* name, const char* kind, int pcb) {
    return {{"name", name}, {"fileType", kind}, {"systemName", name}, {"pcbNumber", pcb}};
}

json record(const char* name, const char* fileName, json items, const json& fields = json::object()) {
    json r = {{"name", name}, {"recordType", "SERIAL"}, {"fileName", fileName}, {"items", std::move(items)}};
    r.update(fields);
    return {{"record", r}};
}


// On QDBBMP: the LSQF file LOGF on PCB 3 with the fixed LOGFIX (30 bytes) and the variable
// LOGVAR (a length item and 20 bytes), the multi-segment queue OUTQ on PCB 4 (40 bytes), the
// queues ALTQ and EXPQ on PCBs 1 and 2. The PSB: TP, TP, LSQF, TP.
json pcbProgram() {
    const json files = json::array({file("LOGF", "LSQF", 3), file("OUTQ", "MSGQ-MULTI", 4), file("ALTQ", "MSGQ-MULTI", 1),
                                    file("EXPQ", "MSGQ-SINGLE", 2)});
    const json defined = json::array(
        {record("LOGFIX", "LOGF", json::array({item("LDATA", 30, "CHA")})),
         record("LOGVAR", "LOGF", json::array({item("VLEN", 4, "BIN"), item("VDATA", 20, "CHA")}),
                {{"varLengthItemName", "VLEN"}}),
         record("OUTREC", "OUTQ", json::array({item("ODATA", 40, "CHA")})),
         record("ALTREC", "ALTQ", json::array({item("ADATA", 8, "CHA")})),
         record("EXPREC", "EXPQ", json::array({item("EDATA", 8, "CHA")})), ioProcess("ADDLOG", "ADD", "LOGFIX"),
         ioProcess("READLOG", "SCAN", "LOGVAR"), ioProcess("CLOSELOG", "CLOSE", "LOGFIX"), ioProcess("ADDOUT", "ADD", "OUTREC"),
         ioProcess("CLOSEOUT", "CLOSE", "OUTREC"), ioProcess("ADDALT", "ADD", "ALTREC"), ioProcess("ADDEXP", "ADD", "EXPREC")});
    json mainProcesses = json::array();
    for (const char* name : {"ADDLOG", "READLOG", "CLOSELOG", "ADDOUT", "CLOSEOUT", "ADDALT", "ADDEXP"})
        mainProcesses.push_back({{"name", name}});
    json result = definition("QDBBMP", files, defined, mainProcesses);
    json& psb = members(result)[members(result).size() - 2]["psb"];
    psb["entries"] = json::array({{{"pcbType", "TP"}}, {{"pcbType", "TP"}}, {{"pcbType", "LSQF"}, {"dbName", "LOGDB"}},
                                  {{"pcbType", "TP"}}});
    return result;
}

class PcbFiles : public ZqngenTest {
protected:
    void refused(const json& definition, const std::string& message) {
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult result = runZqngenOn(dir, definition);
        EXPECT_EQ(result.status, kSevere) << result.err;
        EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find("has been generated"), std::string::npos) << result.err;
    }
    // A mistake the definition reader sees: its place and text, exit status 2, nothing written.
    void refusedByReader(const json& definition, const std::string& message) {
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult result = runZqngenOn(dir, definition);
        EXPECT_EQ(result.status, kRefusedByReader) << result.err;
        EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "out"));
    }
};
}  // namespace

TEST_F(PcbFiles, AnLsqfFileAndQueuesOnTheirPcbsMakeACompleteProgram) {
    const std::vector<std::string> lines = generatedPart(dir, pcbProgram());
    ASSERT_FALSE(lines.empty());
    // The LSQF file: its block, its areas (fixed 30 + 26, variable 24 + 28), open and close.
    EXPECT_TRUE(holdsLine(lines, at(40, "VALUE \"PCB-3   \"."))) << "the PCB value of LOGF";
    EXPECT_TRUE(holdsLine(lines, at(40, "VALUE +56.")));
    EXPECT_TRUE(holdsLine(lines, at(40, "VALUE +52.")));
    EXPECT_TRUE(holdsLine(lines, at(8, "QYZOPENI-LOGF SECTION.")));
    EXPECT_TRUE(holdsLine(lines, at(8, "QYZOPENO-LOGF SECTION.")));
    EXPECT_TRUE(holdsLine(lines, at(8, "QYZCLOSE-LOGF-HARD SECTION.")));
    EXPECT_FALSE(holdsLine(lines, at(8, "QYZCLOSE-LOGF-SOFT SECTION.")));
    EXPECT_TRUE(holdsLine(lines, verb("CALL \"CBLTHDB\" USING QYZHDB-ISRT")));
    EXPECT_TRUE(holdsLine(lines, verb("CALL \"CBLTHDB\" USING QYZHDB-GN")));
    // The queues: blocks of 45 bytes, OUTQ's area (40 + 38) and a close section per PCB.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), at(40, "VALUE +45.")), 3);
    EXPECT_TRUE(holdsLine(lines, at(40, "VALUE \"PCB-4\".")));
    EXPECT_TRUE(holdsLine(lines, at(40, "VALUE +78.")));
    EXPECT_TRUE(holdsLine(lines, at(8, "QYZCLOSE-OUTQ SECTION.")));
    for (const char* mask : {"QYZPCB-TP-4", "QYZPCB-MOD-ALT-1", "QYZPCB-MOD-EXPRESS-2"})
        EXPECT_TRUE(holdsLine(lines, at(33, mask))) << mask;
    EXPECT_EQ(unexplainedNames(lines), (std::vector<std::string>{}));
    EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL"), "");
}

// The I/O PCB serves one queue; an ADD to it names the I/O PCB and performs no close section,
// which a queue on the I/O PCB does not have.
TEST_F(PcbFiles, AQueueOnTheIoPcbInsertsThroughItWithoutAClose) {
    json one = fileDefinition("QDBBMP", "MSGQ-SINGLE", "SERIAL");
    const std::vector<std::string> lines = generatedPart(dir, one);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(holdsLine(lines, verb("CALL \"CBLTHDB\" USING QYZHDB-ISRT")));
    EXPECT_TRUE(holdsLine(lines, at(33, "QYZPCB-IO-0")));
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.find("QYZCLOSE-F") != std::string::npos; }));
    EXPECT_EQ(unexplainedNames(lines), (std::vector<std::string>{}));
    EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL"), "");

    json two = fileDefinition("QDBBMP", "MSGQ-SINGLE", "SERIAL");
    json& files = two["tasks"][0]["control"]["files"];
    files.push_back({{"name", "G"}, {"fileType", "MSGQ-MULTI"}, {"systemName", "G"}});
    members(two).insert(members(two).begin() + 2, record("S", "G", json::array({item("SDATA", 4, "CHA")})));
    members(two).insert(members(two).begin() + 3, ioProcess("PS", "ADD", "S"));
    application(two)["mainProcesses"].push_back({{"name", "PS"}});
    refusedByReader(two, "tasks[0].control.files[1]: message queues F and G both name PCB 0, the I/O PCB, which serves one "
                 "queue only");
}

TEST_F(PcbFiles, AFileWhosePcbThePsbLacksIsRefused) {
    refusedByReader(fileDefinition("QDBBMP", "LSQF", "SERIAL"),
            "tasks[0].control.files[0]: LSQF file F, whose record R process P uses, names PCB 0, which the PSB APSB of "
            "its application does not have");
    json lsqf = pcbProgram();
    lsqf["tasks"][0]["control"]["files"][0]["pcbNumber"] = 5;
    refusedByReader(lsqf, "files[0].pcbNumber: LSQF file LOGF, whose record LOGFIX process ADDLOG uses, names PCB 5, which the "
                  "PSB APSB of its application does not have");
    json noPsb = pcbProgram();
    application(noPsb).erase("psbName");
    refusedByReader(noPsb, "files[2].fileType: message queue ALTQ is read and written through a PCB of the PSB, which "
                           "the program on target QDBBMP schedules, and no application names a PSB");
    json queue = pcbProgram();
    queue["tasks"][0]["control"]["files"][1]["pcbNumber"] = 7;
    refusedByReader(queue, "files[1].pcbNumber: message queue OUTQ, whose record OUTREC process ADDOUT uses, names PCB 7, which "
                   "the PSB APSB of its application does not have");
    // A segment entry before the first PCB would make a PCB of its own, and every file's PCB
    // would be addressed through the mask of the PCB before it.
    json segmentFirst = pcbProgram();
    json& entries = members(segmentFirst)[members(segmentFirst).size() - 2]["psb"]["entries"];
    entries.insert(entries.begin(), json{{"pcbType", "SEGMENT"}, {"segment", "LOGSEG"}});
    refusedByReader(segmentFirst, "psb.entries[0].pcbType: the first entry of PSB APSB of application APP is a SEGMENT "
                                  "entry, which adds a segment to the PCB before it, and no PCB comes before it");
}

// A queue's destination is the systemName its control block holds in 8 bytes (GENDEST and
// QYZDEST), as the host source holds it: a double-byte name with its shift-out and shift-in,
// padded with blanks to 8; a longer one would send the messages elsewhere and is refused.
TEST_F(PcbFiles, AQueueDestinationFillsTheEightBytesOfItsBlock) {
    struct Case {
        const char* table;
        const char* systemName;
        const char* value;    // the VALUE literal of GENDEST and QYZDEST (bytes of IBM943), or
        const char* refusal;  // the refusal of systemName
    };
    const Case cases[] = {
        {"", "ALTQ", "\"ALTQ    \"", nullptr},
        {"", "ALTQDEST", "\"ALTQDEST\"", nullptr},
        {"", "ALTQDEST9", nullptr,
         "tasks[0].control.files[2].systemName: the system name \"ALTQDEST9\" of message queue ALTQ is its "
         "destination, which its control block holds in PIC X(8) QYZFILE-ALTQ-GENDEST on QDBBMP, and it takes 9 bytes: "
         "give the queue a destination of at most 8 bytes"},
        // 顧客名 is 8C DA 8B 71 96 BC: its trail bytes are letters of ASCII.
        {"ZQNCVJPN", "顧客名", "\"\x0E\x8C\xDA\x8B\x71\x96\xBC\x0F\"", nullptr},
        {"ZQNCVJPN", "顧客", "\"\x0E\x8C\xDA\x8B\x71\x0F  \"", nullptr},
        {"ZQNCVJPN", "顧客名A", nullptr,
         "tasks[0].control.files[2].systemName: the system name \"顧客名A\" of message queue ALTQ is its destination, "
         "which its control block holds in PIC X(8) QYZFILE-ALTQ-GENDEST on QDBBMP, and it takes 9 bytes there, "
         "counting the shift-out and the shift-in around each run of double-byte characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.systemName);
        json definition = pcbProgram();
        if (*c.table != '\0') definition["tasks"][0]["control"]["convTableName"] = c.table;
        definition["tasks"][0]["control"]["files"][2]["systemName"] = c.systemName;
        if (c.refusal != nullptr) {
            refusedByReader(definition, c.refusal);
            continue;
        }
        const std::vector<std::string> lines = generatedPart(dir, definition);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), at(40, "VALUE " + std::string(c.value) + ".")), 2);
        EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL"), "");
    }
}

// A conversing program on QDBVS whose process adds to a message queue: the segmentation
// sections save the queue's I/O area and control block, which the program declares.
TEST_F(PcbFiles, AConversingProgramDeclaresTheQueueAreasItSaves) {
    json definition = e2eDefinitionJson("map_programs.json");
    for (json& task : definition["tasks"]) {
        if (task.contains("control")) {
            task["control"]["targSys"] = "QDBVS";
            task["control"]["symbolicParameters"] = {{{"name", "QYZENV"}, {"value", "QDBVS"}}};
            task["control"]["reservedWordsFileName"] = std::string(ZQN_TEST_FIXTURES) + "/ZQNRES.WRD";
            task["control"]["files"].push_back(file("QFILE", "MSGQ-SINGLE", 2));
        }
        if (!task.contains("define")) continue;
        json& defined = task["define"]["members"];
        for (json& member : defined) {
            if (member.contains("psb"))
                member["psb"]["entries"] = json::array({{{"pcbType", "TP"}}, {{"pcbType", "TP"}}});
            if (!member.contains("application")) continue;
            member["application"]["firstMapName"] = "CUSTMAP";
            member["application"]["mainProcesses"].push_back({{"name", "PUTQ"}});
        }
        defined.insert(defined.begin(), record("QREC", "QFILE", json::array({item("QDATA", 20, "CHA")})));
        defined.insert(defined.begin() + 1, ioProcess("PUTQ", "ADD", "QREC"));
    }
    const std::vector<std::string> lines = generatedPart(dir, definition);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("QYZMSQ-QREC-GP") != std::string::npos; }));
    EXPECT_TRUE(holdsLine(lines, at(8, "01  QYZMSQ-QREC-GP.")));
    EXPECT_TRUE(holdsLine(lines, at(8, "01  QYZFILE-QFILE-CONTROL SYNCHRONIZED.")));
    EXPECT_EQ(unexplainedNames(lines), (std::vector<std::string>{}));
}

namespace {
// The file F of the kind on the PCB of the number, its record R of 20 bytes added to by the main
// process P, on the target; the PSB APSB of the given PCB entries.
json onePcbFile(const char* target, const char* kind, int pcbNumber, const json& pcbEntries) {
    json result = definition(target, json::array({file("F", kind, pcbNumber)}),
                             json::array({record("R", "F", json::array({item("RDATA", 20, "CHA")})), ioProcess("P", "ADD", "R")}),
                             json::array({{{"name", "P"}}}));
    members(result)[members(result).size() - 2]["psb"]["entries"] = pcbEntries;
    return result;
}

const json kTp = {{"pcbType", "TP"}};
const json kLsqf = {{"pcbType", "LSQF"}, {"dbName", "LOGDB"}};
}  // namespace

// A message queue on the second of two terminal PCBs, and an LSQF file on an LSQF PCB, on every
// batch target: the program inserts through the mask that the target's PSB linkage declares for
// that PCB (the express alternate mask only on the QDB targets), schedules the PSB and copies the
// database copybook whose function codes the calls name; HXBBATCH, whose linkage declares masks
// of database PCBs only, refuses both at analysis.
TEST_F(PcbFiles, QueuesAndLsqfFilesOnEveryBatchTarget) {
    struct Case {
        const char* target;
        const char* kind;
        int pcb;
        json entries;
        const char* mask;  // nullptr: refused
    };
    const Case cases[] = {
        {"QDBBMP", "MSGQ-SINGLE", 2, json::array({kTp, kTp}), "QYZPCB-MOD-EXPRESS-2"},
        {"HXABATCH", "MSGQ-SINGLE", 2, json::array({kTp, kTp}), "QYZPCB-TP-2"},
        {"ZVBATCH", "MSGQ-SINGLE", 2, json::array({kTp, kTp}), "QYZPCB-TP-2"},
        {"HXABATCH", "MSGQ-MULTI", 1, json::array({kTp, kTp}), "QYZPCB-TP-1"},
        {"HXBBATCH", "MSGQ-SINGLE", 2, json::array({kTp, kTp}), nullptr},
        {"HXBBATCH", "MSGQ-SINGLE", 0, json::array({kTp, kTp}), nullptr},
        {"QDBBMP", "LSQF", 3, json::array({kTp, kTp, kLsqf}), "QYZPCB-3"},
        {"HXABATCH", "LSQF", 3, json::array({kTp, kTp, kLsqf}), "QYZPCB-3"},
        {"ZVBATCH", "LSQF", 3, json::array({kTp, kTp, kLsqf}), "QYZPCB-3"},
        {"HXBBATCH", "LSQF", 3, json::array({kTp, kTp, kLsqf}), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + c.kind + " on PCB " + std::to_string(c.pcb));
        const json defined = onePcbFile(c.target, c.kind, c.pcb, c.entries);
        const std::string kindText = std::string(c.kind) == "LSQF" ? "LSQF file" : "message queue";
        if (c.mask == nullptr) {
            refusedByReader(defined, "tasks[0].control.files[0].fileType: " + kindText + " F is read and written "
                                     "through the mask of its PCB, and the PSB linkage of target " + c.target +
                                     " declares masks of database PCBs only");
            continue;
        }
        const std::vector<std::string> lines = generatedPart(dir, defined);
        ASSERT_FALSE(lines.empty());
        EXPECT_TRUE(holdsLine(lines, at(33, c.mask)));
        EXPECT_TRUE(holdsLine(lines, at(12, "COPY UXRRHHDB.")));
        EXPECT_TRUE(holdsLine(lines, at(8, "QYZSCHEDULE-PSB SECTION.")));
        EXPECT_EQ(unexplainedNames(lines), (std::vector<std::string>{}));
        EXPECT_EQ(cobolDiagnosticsText(dir / "out/APP.CBL"), "");
    }
}

// A PSB whose only PCB is an LSQF PCB gives HXBBATCH's address list, which holds database PCBs
// only, no entry: a called program handed that PSB is refused rather than given an empty list.
TEST_F(PcbFiles, APsbWithoutDatabasePcbsIsRefusedOnHxbbatch) {
    json defined = definition("HXBBATCH", json::array(),
                              json::array({{{"process", {{"name", "P"}, {"procOption", "EXECUTE"}, {"statements", json::array()}}}}}),
                              json::array({{{"name", "P"}}}));
    members(defined)[members(defined).size() - 2]["psb"]["entries"] = json::array({kLsqf});
    application(defined)["appType"] = "CALLEDBATCH";
    application(defined)["callParameters"] = json::array({{{"kind", "ITEM"}, {"name", "QYZDLPSB"}}});
    refused(defined, "ZQN0097S Application APP cannot be generated for target HXBBATCH: it needs PSB APSB, which has "
                     "no database PCB");
    EXPECT_FALSE(std::filesystem::exists(dir / "out/APP.CBL"));
}

namespace {
// A run of two applications that share the LSQF file LOGF (records LOGA, LOGB) and the message
// queue OUTQ (records OUTA, OUTB). The first Define request holds the records and APPONE, whose
// processes add to the `first` records and whose statements fill the others as additional
// records; the second holds APPTWO, whose processes add to the other records and whose
// statements fill the `first` ones. `generateFirst`: APPONE is generated between the two.
// The program's lines without the values of its generation date and time.
std::vector<std::string> withoutGenerationTime(std::vector<std::string> lines) {
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (lines[i - 1].find("QYZAPP-GEN-") != std::string::npos) lines[i].clear();
    return lines;
}

json sharedFileRun(const char* target, bool logaFirst, bool generateFirst) {
    const char* ownLog = logaFirst ? "LOGA" : "LOGB";
    const char* ownOut = logaFirst ? "OUTA" : "OUTB";
    const char* otherLog = logaFirst ? "LOGB" : "LOGA";
    const char* otherOut = logaFirst ? "OUTB" : "OUTA";
    const auto fill = [](const char* name, const char* log, const char* out) {
        const auto move = [](const char* record, int line) {
            return json{{"move",
                         {{"source", "'X'"}, {"target", {{"dot", {record, std::string(record) + "D"}}}}, {"line", line}}}};
        };
        return json{{"process",
                     {{"name", name}, {"procOption", "EXECUTE"}, {"statements", json::array({move(log, 1), move(out, 2)})}}}};
    };
    const auto application = [](const char* name, const char* add1, const char* add2, const char* fillName,
                                const char* log, const char* out) {
        return json{{"application",
                     {{"name", name},
                      {"appType", "MAINBATCH"},
                      {"psbName", "QPSB"},
                      {"mainProcesses", json::array({{{"name", add1}}, {{"name", add2}}, {{"name", fillName}}})},
                      {"additionalMembers",
                       json::array({{{"kind", "RECORD"}, {"name", log}}, {{"kind", "RECORD"}, {"name", out}}})}}}};
    };
    json first = json::array(
        {record("LOGA", "LOGF", json::array({item("LOGAD", 30, "CHA")})),
         record("LOGB", "LOGF", json::array({item("LOGBD", 20, "CHA")})),
         record("OUTA", "OUTQ", json::array({item("OUTAD", 40, "CHA")})),
         record("OUTB", "OUTQ", json::array({item("OUTBD", 10, "CHA")})), ioProcess("ADDLOG1", "ADD", ownLog),
         ioProcess("ADDOUT1", "ADD", ownOut), fill("FILL1", otherLog, otherOut),
         {{"psb", {{"name", "QPSB"}, {"entries", json::array({kTp, kLsqf})}}}},
         application("APPONE", "ADDLOG1", "ADDOUT1", "FILL1", otherLog, otherOut)});
    json second = json::array({ioProcess("ADDLOG2", "ADD", otherLog), ioProcess("ADDOUT2", "ADD", otherOut),
                               fill("FILL2", ownLog, ownOut),
                               application("APPTWO", "ADDLOG2", "ADDOUT2", "FILL2", ownLog, ownOut)});
    json run = definition(target, json::array({file("LOGF", "LSQF", 2), file("OUTQ", "MSGQ-MULTI", 1)}), json::array(),
                          json::array());
    json& tasks = run["tasks"];
    tasks[1]["define"]["members"] = first;
    tasks.erase(2);
    if (generateFirst) tasks.push_back({{"genAppl", "APPONE"}});
    tasks.push_back({{"define", {{"members", second}}}});
    tasks.push_back({{"genAppl", "APPTWO"}});
    return run;
}
}  // namespace

// Records of an LSQF file and of a message queue that one application of a run fills as
// additional records and the next one writes through its processes: each program declares
// each record once, in the I/O area its processes need or in working storage, compiles, and
// the second program is the one that a run without the first application writes.
TEST_F(PcbFiles, AnEarlierApplicationLeavesNoRecordAreaBehind) {
    for (const char* target : {"QDBBMP", "HXABATCH"}) {
        for (const bool logaFirst : {true, false}) {
            SCOPED_TRACE(std::string(target) + (logaFirst ? ": LOGA and OUTA first" : ": LOGB and OUTB first"));
            const std::vector<std::string> alone = generatedPart(dir, sharedFileRun(target, logaFirst, false), "APPTWO.CBL");
            const std::vector<std::string> second = generatedPart(dir, sharedFileRun(target, logaFirst, true), "APPTWO.CBL");
            const std::vector<std::string> first = partLines(dir / "out/APPONE.CBL", LineTags::Cut);
            ASSERT_FALSE(first.empty());
            ASSERT_FALSE(second.empty());
            EXPECT_EQ(withoutGenerationTime(second), withoutGenerationTime(alone));
            const struct {
                const std::vector<std::string>& lines;
                const char* program;
                std::vector<const char*> areas;  // the I/O areas of the records its processes add
                std::vector<const char*> workingStorage;
            } programs[] = {
                {first, "APPONE.CBL", {logaFirst ? "QYZLSQ-LOGA-GP" : "QYZLSQ-LOGB-GP", logaFirst ? "QYZMSQ-OUTA-GP" : "QYZMSQ-OUTB-GP"},
                 {logaFirst ? "QYZWS-LOGB-GP" : "QYZWS-LOGA-GP", logaFirst ? "QYZWS-OUTB-GP" : "QYZWS-OUTA-GP"}},
                {second, "APPTWO.CBL", {"QYZLSQ-LOGA-GP", "QYZLSQ-LOGB-GP", "QYZMSQ-OUTA-GP", "QYZMSQ-OUTB-GP"}, {}},
            };
            for (const auto& p : programs) {
                SCOPED_TRACE(p.program);
                for (const char* area : p.areas) EXPECT_TRUE(holdsLine(p.lines, at(8, "01  " + std::string(area) + "."))) << area;
                for (const char* group : p.workingStorage)
                    EXPECT_TRUE(holdsLine(p.lines, at(8, "01  " + std::string(group) + "."))) << group;
                for (const char* record : {"LOGA", "LOGB", "OUTA", "OUTB"})
                    EXPECT_EQ(std::count(p.lines.begin(), p.lines.end(), at(12, "02  " + std::string(record) + ".")), 1)
                        << record;
                EXPECT_EQ(unexplainedNames(p.lines), (std::vector<std::string>{}));
                EXPECT_EQ(cobolDiagnosticsText(dir / ("out/" + std::string(p.program))), "");
            }
        }
    }
}
