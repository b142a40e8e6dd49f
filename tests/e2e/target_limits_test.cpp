// A value at the edge of what its field takes fits every place that holds it, on every target
// that writes it: the value at the limit generates a program that passes GnuCOBOL's check, the
// value one past it is refused before anything is written, with its path, the field, and the
// target where the limit is the target's own.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/definition_cases.h"
#include "tests/support/small_definition.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;

constexpr int kRefused = 2;

json& control(json& d) { return d["tasks"][0]["control"]; }

// APP on the target: the file F of a serial record R that its main process P adds.
json application(const char* target) {
    json definition = small_definition::fileDefinition(target, "BSEQ", "SERIAL");
    control(definition)["files"][0]["systemName"] = "DATAF";
    return definition;
}

// APP with its run job (genExecJcl), which names F's data set, of the given length.
json runJob(const char* target, std::size_t systemName) {
    json definition = application(target);
    control(definition)["genExecJcl"] = true;
    control(definition)["files"][0]["systemName"] = std::string(systemName, 'D');
    return definition;
}

// APP on RXMDS with the working-storage record of that name.
json workingStorage(const char* name) {
    json definition = application("RXMDS");
    const json record = {{"name", name}, {"recordType", "WORKSTOR"},
                         {"items", json::array({small_definition::item("W", 4, "CHA")})}};
    small_definition::application(definition)["workStorName"] = name;
    json& members = small_definition::members(definition);
    members.insert(members.begin(), json{{"record", record}});
    return definition;
}

// APP as a main program of the message queues on QDBVS, which holds a scratch pad.
json messageProgram() {
    json definition = small_definition::definition("QDBVS", json::array(), json::array(), json::array());
    small_definition::application(definition)["appType"] = "MAIN";
    // Its errors go out through the express alternate PCB, the PSB's second PCB.
    small_definition::members(definition)[0]["psb"]["entries"].push_back({{"pcbType", "TP"}});
    return definition;
}

// The map group PGRP of one map on the target: a print map, or a terminal map; the print file
// QYZPRINT of the mapping program's ASSIGN.
json mapGroup(const char* target, bool print) {
    json definition = json::parse(R"({"tasks": [
      {"control": {"language": "ENU", "targetNLS": "ENU", "mbrName": "PRUN",
                   "reservedWordsFileName": "ZQNRES.WRD", "decimalPoint": ".", "thousandMark": ",", "genMspSeq": true,
                   "devices": [{"device": "PRINTER", "options": "TYPE=6841,WIDTH=132"},
                               {"device": "6812-2", "options": "TYPE=6812-2"}],
                   "files": [{"name": "QYZPRINT", "fileType": "BSEQ"}]}},
      {"define": {"members": [
        {"map": {"name": "PLIST", "group": "PGRP", "rows": 2, "cols": 80, "startRow": 1, "startCol": 1,
                 "devices": ["PRINTER"],
                 "fields": [{"row": 1, "column": 1, "length": 6, "text": "Orders", "protected": true},
                            {"row": 1, "column": 10, "length": 10, "text": "          ", "protected": true},
                            {"row": 1, "column": 30, "length": 3, "text": "   ", "protected": true}]}},
        {"mapGroup": {"name": "PGRP",
                      "areas": [{"device": "PRINTER", "startRow": 1, "startCol": 1, "rows": 60, "cols": 132}]}}]}},
      {"genMapGroup": "PGRP"}]})");
    definition["tasks"][0]["control"]["targSys"] = target;
    if (!print) definition["tasks"][1]["define"]["members"][0]["map"]["devices"] = {"6812-2"};
    return definition;
}

json& groupMember(json& d) { return d["tasks"][1]["define"]["members"][1]["mapGroup"]; }
void nameGroup(json& d, const char* name) {
    d["tasks"][1]["define"]["members"][0]["map"]["group"] = name;
    groupMember(d)["name"] = name;
    d["tasks"][2]["genMapGroup"] = name;
}

struct Case {
    const char* what;
    json (*definition)();
    void (*change)(json&);
    int status;
    const char* message;
};

constexpr const char* kGenerated = "Application program APP has been generated.";

const Case kCases[] = {
    // The scratch-pad size: the profile's PIC S9(9) COMP on every target; QDBVS's header of 14
    // bytes and its halfword length.
    {"a scratch pad of one byte off QDBVS", [] { return application("HXABATCH"); },
     [](json& d) { control(d)["spaSize"] = 1; }, 0, kGenerated},
    {"a scratch pad of nine digits", [] { return application("HXABATCH"); },
     [](json& d) { control(d)["spaSize"] = 999999999; }, 0, kGenerated},
    {"a scratch pad of ten digits", [] { return application("HXABATCH"); },
     [](json& d) { control(d)["spaSize"] = 1000000000; }, kRefused,
     "tasks[0].control.spaSize: expected 0 (none) or a whole number 1 to 999999999 (PIC S9(9) COMP QYZAPP-SPA-LEN), "
     "found 1000000000"},
    {"a scratch pad of one byte of data on QDBVS", messageProgram, [](json& d) { control(d)["spaSize"] = 15; },
     kRefused,
     "tasks[0].control.spaSize: spaSize 15 does not fit QDB/VS, where it takes 0 (none) or a whole number 16 to 9999 "
     "(the 14 bytes of QYZCTL-SPA-IO-HEADER, at least two of QYZCTL-SPA-IO-DATA, all counted in PIC S9(4) COMP "
     "QYZCTL-SPA-IO-LL)"},
    {"a scratch pad of two bytes of data on QDBVS", messageProgram, [](json& d) { control(d)["spaSize"] = 16; }, 0,
     kGenerated},
    {"a scratch pad of four digits on QDBVS", messageProgram, [](json& d) { control(d)["spaSize"] = 9999; }, 0,
     kGenerated},
    // The status byte: in front of the data at 15, else the data's byte spaPosition - 14.
    {"a status byte in front of the data", messageProgram,
     [](json& d) { control(d)["spaSize"] = 100; control(d)["spaPosition"] = 15; }, 0, kGenerated},
    {"a status byte at the pad's last byte", messageProgram,
     [](json& d) { control(d)["spaSize"] = 100; control(d)["spaPosition"] = 100; }, 0, kGenerated},
    {"a status byte in the pad's header", messageProgram,
     [](json& d) { control(d)["spaSize"] = 100; control(d)["spaPosition"] = 14; }, kRefused,
     "tasks[0].control.spaPosition: spaPosition 14 does not fit QDB/VS, where it takes 0 (none) or a whole number 15 "
     "to spaSize (100): the status byte QYZCTL-SPA-IO-BYTE(spaPosition - 14) of the scratch pad's data after its "
     "header of 14 bytes"},
    {"a status byte past the pad", messageProgram,
     [](json& d) { control(d)["spaSize"] = 100; control(d)["spaPosition"] = 101; }, kRefused,
     "tasks[0].control.spaPosition: spaPosition 101 does not fit QDB/VS"},
    {"a scratch pad of five digits on QDBVS", messageProgram, [](json& d) { control(d)["spaSize"] = 10000; }, kRefused,
     "tasks[0].control.spaSize: spaSize 10000 does not fit QDB/VS, where it takes 0 (none) or a whole number 16 to "
     "9999"},
    // The TWA offset: the profile's PIC S9(9) COMP.
    {"a TWA offset of nine digits", [] { return application("HXABATCH"); },
     [](json& d) { control(d)["twaOffset"] = 999999999; }, 0, kGenerated},
    {"a TWA offset of ten digits", [] { return application("HXABATCH"); },
     [](json& d) { control(d)["twaOffset"] = 1000000000; }, kRefused,
     "tasks[0].control.twaOffset: expected a whole number 0 to 999999999 (PIC S9(9) COMP QYZAPP-TWA-USER-LENGTH), "
     "found 1000000000"},
    // Texts of the profile.
    {"a generator version of 16 bytes", [] { return application("HXBBATCH"); },
     [](json& d) { control(d)["genVersion"] = "1234567890123456"; }, 0, kGenerated},
    {"a generator version of 17 bytes", [] { return application("HXBBATCH"); },
     [](json& d) { control(d)["genVersion"] = "12345678901234567"; }, kRefused,
     "tasks[0].control.genVersion: expected a text without control characters, at most 16 bytes (PIC X(16) "
     "QYZAPP-GEN-VERSION), found \"12345678901234567\""},
    {"an error destination of 8 bytes", [] { return application("HXABATCH"); },
     [](json& d) { control(d)["qdbErrDest"] = "ERRDEST1"; }, 0, kGenerated},
    {"an error destination of 9 bytes", [] { return application("HXABATCH"); },
     [](json& d) { control(d)["qdbErrDest"] = "ERRDEST12"; }, kRefused,
     "tasks[0].control.qdbErrDest: expected a text without control characters, at most 8 bytes (PIC X(8) "
     "QYZAPP-ERRDEST), found \"ERRDEST12\""},
    // The log identifier is one byte, written as a hexadecimal literal.
    {"a log identifier of two hexadecimal digits", [] { return application("HXABATCH"); },
     [](json& d) { control(d)["qdbLogID"] = "A1"; }, 0, kGenerated},
    {"a log identifier of four letters", [] { return application("HXABATCH"); },
     [](json& d) { control(d)["qdbLogID"] = "LOG1"; }, kRefused,
     "tasks[0].control.qdbLogID: expected 2 hexadecimal digits (0 to 9, A to F or a to f) (VALUE X\"..\" of PIC X(1) "
     "QYZAPP-LOG-ID), found \"LOG1\""},
    {"a log identifier of one letter", [] { return application("HXABATCH"); },
     [](json& d) { control(d)["qdbLogID"] = "L"; }, kRefused, "tasks[0].control.qdbLogID: expected 2 hexadecimal"},
    {"an empty log identifier", [] { return application("HXABATCH"); }, [](json& d) { control(d)["qdbLogID"] = ""; },
     kRefused, "tasks[0].control.qdbLogID: expected 2 hexadecimal"},
    // Transaction IDs: the monitors' transaction entries hold 4 (the second one applTransID2, on
    // DKWTXMR returnTransID) where txmrEntries asks for them; QYZSEGTR holds the second in 8.
    {"a transaction ID of five bytes on HXATXMR", [] { return application("HXATXMR"); },
     [](json& d) { control(d)["txmrEntries"] = "RDO"; control(d)["applTransID"] = "INVRT"; }, kRefused,
     "tasks[0].control.applTransID: applTransID \"INVRT\" does not fit HXATXMR, where it takes at most 4 bytes (the "
     "transaction entry's TRANSACTION())"},
    {"a second transaction ID of five bytes on HXBTXMR", [] { return application("HXBTXMR"); },
     [](json& d) { control(d)["txmrEntries"] = "MACRO"; control(d)["applTransID2"] = "INVRT"; }, kRefused,
     "tasks[0].control.applTransID2: applTransID2 \"INVRT\" does not fit HXBTXMR, where it takes at most 4 bytes (the "
     "transaction entry's TRANSID=)"},
    {"a return transaction of five bytes on DKWTXMR", [] { return application("DKWTXMR"); },
     [](json& d) { control(d)["txmrEntries"] = "RDO"; control(d)["returnTransID"] = "INVRT"; }, kRefused,
     "tasks[0].control.returnTransID: returnTransID \"INVRT\" does not fit DKWTXMR, where it takes at most 4 bytes"},
    // DKWTXMR writes its entries as DEFINE TRANSACTION() under MACRO too.
    {"a return transaction of five bytes on DKWTXMR with MACRO entries", [] { return application("DKWTXMR"); },
     [](json& d) { control(d)["txmrEntries"] = "MACRO"; control(d)["returnTransID"] = "INVRT"; }, kRefused,
     "tasks[0].control.returnTransID: returnTransID \"INVRT\" does not fit DKWTXMR, where it takes at most 4 bytes (the "
     "transaction entry's TRANSACTION())"},
    {"a second transaction ID of eight bytes on DKWTXMR", [] { return application("DKWTXMR"); },
     [](json& d) { control(d)["txmrEntries"] = "RDO"; control(d)["applTransID2"] = "INVRPT02"; }, 0, kGenerated},
    {"a transaction ID of eight bytes on HXATXMR without transaction entries", [] { return application("HXATXMR"); },
     [](json& d) { control(d)["txmrEntries"] = "NONE"; control(d)["applTransID"] = "INVRPT02"; }, 0, kGenerated},
    {"a transaction ID of five bytes in a batch program", [] { return application("HXABATCH"); },
     [](json& d) { control(d)["applTransID"] = "INVRT"; }, 0, kGenerated},
    // Off the monitors only the options comment of a main program holds it, on as many lines
    // as it takes.
    {"a transaction ID of 80 bytes in a main program's options", messageProgram,
     [](json& d) { control(d)["applTransID"] = std::string(80, 'T'); }, 0, kGenerated},
    {"a second transaction ID of eight bytes in a batch program", [] { return application("HXABATCH"); },
     [](json& d) { control(d)["applTransID2"] = "INVRPT02"; }, 0, kGenerated},
    {"a second transaction ID of nine bytes", [] { return application("HXABATCH"); },
     [](json& d) { control(d)["applTransID2"] = "INVRPT002"; }, kRefused,
     "tasks[0].control.applTransID2: expected at most 8 bytes without blanks or control characters (PIC X(8) "
     "QYZSEGTR), found \"INVRPT002\""},
    // A used file's system name on RXMDS: its control block's PIC X(10) and DATABASE-name.
    {"a file's system name of 10 bytes on RXMDS", [] { return application("RXMDS"); },
     [](json& d) { control(d)["files"][0]["systemName"] = "INVDATA123"; }, 0, kGenerated},
    {"a file's system name of 11 bytes on RXMDS", [] { return application("RXMDS"); },
     [](json& d) { control(d)["files"][0]["systemName"] = "INVDATA1234"; }, kRefused,
     "tasks[0].control.files[0].systemName: systemName \"INVDATA1234\" of file F does not fit RXMDS, where it takes at "
     "most 10 bytes (PIC X(10) QYZFILE-f-NAME, ASSIGN TO DATABASE-name or PRINTER-name)"},
    {"a file's system name of 65 bytes off RXMDS", [] { return application("HXABATCH"); },
     [](json& d) { control(d)["files"][0]["systemName"] = std::string(65, 'D'); }, 0, kGenerated},
    // A file's data set name in the run job's line of the file's kind, cut after 72 columns:
    // //F DD DSN=<name>,DISP=(NEW,CATLG), holds 43 bytes of it.
    {"a data set name that fills the DD statement on HXABATCH", [] { return runJob("HXABATCH", 43); }, [](json&) {},
     0, kGenerated},
    {"a data set name one past the DD statement on HXABATCH", [] { return runJob("HXABATCH", 44); }, [](json&) {},
     kRefused,
     "tasks[0].control.files[0].systemName: systemName \"DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD\" of file F "
     "does not fit HXABATCH, where it takes at most 43 bytes: the run job (genExecJcl) names the file's data set in a "
     "line of 72 columns, //F DD DSN=<systemName>,DISP=(NEW,CATLG),"},
    {"a data set name one past the allocation on JRW", [] { return runJob("JRW", 42); }, [](json&) {}, kRefused,
     "of file F does not fit JRW, where it takes at most 41 bytes: the run job (genExecJcl) names the file's data set "
     "in a line of 72 columns, ALLOCATE DDNAME(F) DSNAME(<systemName>) NEW"},
    {"a data set name one past the allocation on ZVDTL", [] { return runJob("ZVDTL", 44); }, [](json&) {}, kRefused,
     "of file F does not fit ZVDTL, where it takes at most 43 bytes"},
    {"a data set name one past the label on HXBBATCH", [] { return runJob("HXBBATCH", 51); }, [](json&) {}, kRefused,
     "of file F does not fit HXBBATCH, where it takes at most 50 bytes: the run job (genExecJcl) names the file's data "
     "set in a line of 72 columns, // DLBL F,'<systemName>',99/365,SD"},
    {"a spool file's data set name on HXBBATCH, which the job does not label", [] { return runJob("HXBBATCH", 65); },
     [](json& d) { control(d)["files"][0]["fileType"] = "SPOOL"; }, 0, kGenerated},
    // A working-storage record's group on RXMDS: QYZWS-<record>-FOR-VALUE and the name field of 16.
    {"a working-storage record of 14 characters on RXMDS", [] { return workingStorage("WORKSTORAGE-14"); },
     [](json&) {}, 0, kGenerated},
    {"a working-storage record of 15 characters on RXMDS", [] { return workingStorage("WORKSTORAGE-015"); },
     [](json&) {}, kRefused,
     ".record.name: the name of working-storage record \"WORKSTORAGE-015\" does not fit RXMDS, where it takes at most "
     "14 bytes (the word QYZWS-<record>-FOR-VALUE of at most 30 characters and the name field PIC X(16) of the "
     "record's group)"},
    {"a working-storage record of 18 characters off RXMDS", [] { return workingStorage("WORKSTORAGE-000018"); },
     [](json& d) {
         control(d)["targSys"] = "HXABATCH";
         control(d)["symbolicParameters"][0]["value"] = "HXABATCH";
     },
     0, kGenerated},
    // The names of map groups that the mapping programs and FMW sources lengthen.
    {"a map group of 7 characters with a print map on QDBVS", [] { return mapGroup("QDBVS", true); },
     [](json& d) { nameGroup(d, "ORDGRP8"); }, 0, "Mapping program ORDGRP8 has been generated."},
    {"a map group of 8 characters with a print map on QDBVS", [] { return mapGroup("QDBVS", true); },
     [](json& d) { nameGroup(d, "ORDGRP88"); }, kRefused,
     "tasks[1].define.members[1].mapGroup.name: map group ORDGRP88 has maps, and on QDB/VS its output message is named "
     "ORDGRP88O"},
    {"a map group of 8 characters with a terminal map on QDBVS", [] { return mapGroup("QDBVS", false); },
     [](json& d) { nameGroup(d, "ORDGRP88"); }, kRefused,
     "tasks[1].define.members[1].mapGroup.name: map group ORDGRP88 has maps, and on QDB/VS its output message"},
    {"a map group of 8 characters with a print map on QDBBMP", [] { return mapGroup("QDBBMP", true); },
     [](json& d) { nameGroup(d, "ORDGRP88"); }, kRefused,
     "tasks[1].define.members[1].mapGroup.name: map group ORDGRP88 has print maps, and on QDBBMP its mapping program "
     "that prints into files is named ORDGRP88P1"},
    // The print file of the mapping program that prints into files: without a sysNumber its
    // unit is 005.
    {"a print file without a logical unit on HXBBATCH", [] { return mapGroup("HXBBATCH", true); }, [](json&) {}, 0,
     "Mapping program PGRPP1 has been generated."},
    {"a logical unit of letters on HXBBATCH", [] { return mapGroup("HXBBATCH", true); },
     [](json& d) { control(d)["files"][0]["sysNumber"] = "PRT06"; }, 0, "Mapping program PGRPP1 has been generated."},
    {"a logical unit with a period on HXBBATCH", [] { return mapGroup("HXBBATCH", true); },
     [](json& d) { control(d)["files"][0]["sysNumber"] = "A.B"; }, kRefused,
     "tasks[0].control.files[0].sysNumber: sysNumber \"A.B\" of the print file QYZPRINT, which the mapping program of "
     "map group PGRP assigns as SYS<sysNumber>-S-QYZPRINT on HXBBATCH, which takes 1 to 16 letters, digits or "
     "hyphens there"},
    {"a printer of 10 characters on RXMDS", [] { return mapGroup("RXMDS", true); },
     [](json& d) { control(d)["files"][0]["systemName"] = "PRINTER123"; }, 0,
     "Mapping program PGRP has been generated."},
    {"a printer of 11 characters on RXMDS", [] { return mapGroup("RXMDS", true); },
     [](json& d) { control(d)["files"][0]["systemName"] = "PRINTER1234"; }, kRefused,
     "tasks[0].control.files[0].systemName: systemName \"PRINTER1234\" of the print file QYZPRINT, which the mapping "
     "program of map group PGRP assigns does not fit RXMDS, where it takes at most 10 bytes"},
    {"a printer named with a period on RXMDS", [] { return mapGroup("RXMDS", true); },
     [](json& d) { control(d)["files"][0]["systemName"] = "PRT.A"; }, kRefused,
     "tasks[0].control.files[0].systemName: systemName \"PRT.A\" of the print file QYZPRINT"},
    // A group area's size and place: the mapping program's PIC S9(4) COMP.
    {"a print area of 9999 rows", [] { return mapGroup("HXBBATCH", true); },
     [](json& d) { groupMember(d)["areas"][0]["rows"] = 9999; }, 0, "Mapping program PGRPP1 has been generated."},
    {"a print area of 10000 rows", [] { return mapGroup("HXBBATCH", true); },
     [](json& d) { groupMember(d)["areas"][0]["cols"] = 10000; }, kRefused,
     "tasks[1].define.members[1].mapGroup.areas[0].cols: expected a whole number 0 to 9999 (PIC S9(4) COMP "
     "QYZMGC-FLT-AREA-"},
};

class TargetLimits : public ZqngenTest {};

// The longest data set name each run job takes stands whole in its line of 72 columns.
TEST_F(TargetLimits, TheLongestDataSetNameARunJobTakesStandsWholeInItsLine) {
    struct Line {
        const char* target;
        const char* part;
        std::size_t length;
        const char* before;
        const char* after;
    };
    const Line lines[] = {
        {"HXABATCH", "APP.JCX", 43, "//F DD DSN=", ",DISP=(NEW,CATLG),"},
        {"QDBBMP", "APP.JCX", 43, "//F DD DSN=", ",DISP=(NEW,CATLG),"},
        {"HXBBATCH", "APP.JCX", 50, "// DLBL F,'", "',99/365,SD"},
        {"JRW", "APP.CLX", 41, "ALLOCATE DDNAME(F) DSNAME(", ") NEW"},
        {"ZVDTL", "APP.RXX", 43, "ALLOC DD(F) DSN(", ") NEW CATALOG"},
        {"ZVBATCH", "APP.RXX", 43, "ALLOC DD(F) DSN(", ") NEW CATALOG"},
    };
    for (const Line& line : lines) {
        const std::string expected = line.before + std::string(line.length, 'D') + line.after;
        EXPECT_EQ(expected.size(), 72u) << line.target;
        EXPECT_TRUE(holdsLine(generatedPart(dir, runJob(line.target, line.length), line.part), expected)) << line.target;
    }
}

TEST_F(TargetLimits, AValueAtItsTargetsLimitGeneratesAndOnePastItIsRefusedWithTheTarget) {
    for (const Case& c : kCases) {
        json definition = c.definition();
        c.change(definition);
        checkDefinitionCase(dir, definition, c.status, c.message, c.what);
    }
}
}  // namespace
