// An application PAYROLL that converses the terminal map MAPA of the map group PAYGRP: its
// processes CONV1, CONV2 ... converse the map, the variable VAR1 may have the statement group
// EDITGRP as its edit routine, and the map may carry the message field QYZMSG. The writers of
// map handling run for it through the application writer harness; expected lines are typed in
// the columns the documents give ([11] is column 12).
#pragma once

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "model/application.h"
#include "model/maps.h"
#include "tests/appprogram/appl_writer_run.h"
#include "tests/support/cobol_check.h"
#include "tests/support/code_columns.h"
#include "tests/support/temp_dir.h"

namespace conversed_map {

struct Definition {
    std::string target = "HXATXMR";
    std::string mapName = "MAPA";
    unsigned execMode = 1;
    bool variables = true;
    bool messageField = false;
    bool groupEdit = false;
    unsigned converses = 1;
    bool firstMap = false;
    bool workingStorage = false;
    // Analysis facts set after the Define task (QYZSEGM in a statement, tables referred to).
    std::function<void(Gex_Appl&)> facts = nullptr;
};

// A name as a JSON string, between its quotes.
inline std::string jsonString(const std::string& name) { return nlohmann::json(name).dump(); }

inline std::string mapFields(const Definition& d) {
    std::string fields;
    if (d.variables) {
        const std::string edit = d.groupEdit ? R"(, "generalEdits": {"editRoutine": "EDITGRP"}, "editType": 4)" : "";
        fields += R"({"row": 2, "column": 12, "length": 6, "variable": {"name": "VAR1", "occurrence": 1)" + edit + "}}";
    }
    if (d.messageField) {
        if (!fields.empty()) fields += ", ";
        fields += R"({"row": 24, "column": 1, "length": 79, "variable": {"name": "QYZMSG"}})";
    }
    return fields;
}

inline std::string members(const Definition& d) {
    const bool qdb = d.target == "QDBVS";
    std::string processes, mainProcesses;
    for (unsigned i = 1; i <= d.converses; ++i) {
        const std::string name = "CONV" + std::to_string(i);
        processes += R"({"process": {"name": ")" + name +
                     R"(", "procOption": "CONVERSE", "procObjectName": )" + jsonString(d.mapName) +
                     R"(, "text": "", "statements": [{"processOption": {"line": 1}}]}}, )";
        mainProcesses += std::string(i == 1 ? "" : ", ") + R"({"name": ")" + name + "\"}";
    }
    std::string application = R"({"application": {"name": "PAYROLL", "appType": "MAIN", "mainProcesses": [)" +
                              mainProcesses + R"(], "mapGroupName": "PAYGRP", "execMode": )" +
                              std::to_string(d.execMode);
    if (d.firstMap) application += R"(, "firstMapName": )" + jsonString(d.mapName);
    if (d.workingStorage) application += R"(, "workStorName": "WSREC")";
    if (qdb) application += R"(, "psbName": "PAYPSB")";
    application += "}}";
    return R"([{"stmtGroup": {"name": "EDITGRP", "statements": []}}, )"
           R"({"map": {"name": )" + jsonString(d.mapName) +
           R"(, "group": "PAYGRP", "headerByte": 1, "rows": 24, "cols": 80, "startRow": 1,)"
           R"( "startCol": 1, "devices": ["6812-2"], "fields": [)" +
           mapFields(d) +
           R"(]}}, {"mapGroup": {"name": "PAYGRP", "areas": [{"rows": 24, "cols": 80, "startRow": 1, "startCol": 1,)"
           R"( "device": "6812-2"}]}}, )" +
           (d.workingStorage ? R"({"record": {"name": "WSREC", "recordType": "WORKSTOR", "items": [)"
                               R"({"name": "WSDATA", "level": 3, "bytes": 8, "dataType": "CHA"}]}}, )"
                             : "") +
           (qdb ? R"({"psb": {"name": "PAYPSB", "entries": [{"pcbType": "TP"}, {"pcbType": "TP"}]}}, )" : "") + processes + application +
           "]";
}

inline ApplRunOptions options(const Definition& d) {
    ApplRunOptions o;
    o.target = d.target;
    o.commentLevel = "MINIMUM";
    o.facts = d.facts;
    return o;
}

inline const Gex_Map& mapOf(const Definition& d) { return *Gex_Map::find(AString(d.mapName), "PAYGRP"); }

// A line told as the documents tell it: the text after [n] starts in column n + 1.
inline std::string L(unsigned code, const std::string& text) { return at(code + 1, text); }

// The lines written 2 columns further right, as inside the converse's loop.
inline Lines shifted(const Lines& lines) {
    Lines out;
    for (const std::string& line : lines) out.push_back(line.empty() ? line : "  " + line);
    return out;
}

// The request of the map services on QYZMP-MAPA, the CALL after [n] and the operands 22 further;
// with the terminate test whose GO TO stands `goTo` columns right of its IF.
inline Lines mapRequest(unsigned code) {
    return {L(code, "CALL \"UXRRSVCS\" USING QYZRTS-CONTROL-BLOCK"), L(code + 22, "QYZMSR-REQUEST-BLOCK"),
            L(code + 22, "QYZMP-MAPA")};
}
inline Lines terminateTest(unsigned code, unsigned goTo = 2) {
    return {L(code, "IF QYZRTS-TERMINATE"), L(code + goTo, "GO TO QYZTERMINATE"), L(code, "END-IF")};
}

// Where a block starts in the lines; the lines' end when it is not there.
inline Lines::const_iterator find(const Lines& lines, const Lines& block) {
    return std::search(lines.begin(), lines.end(), block.begin(), block.end());
}
}  // namespace conversed_map

namespace conversed_map {
// What the first map and the converse on QDBVS share: the rebuild after help, and the edits of
// the input from "IF QYZAID-NO-BYPASS" on, with the caller's lines after the error's resend.
inline Lines qdbRebuildAfterHelp() {
    return Lines{L(11, "IF QYZRTS-RESTORE-AFTER-HELP"), L(13, "MOVE QYZRTS-REBUILD-MAP TO QYZMSR-FUNCTION-ID")} +
           mapRequest(13) + Lines{L(13, "GO TO QYZTERMINATE"), L(11, "ELSE")};
}
inline Lines qdbEdits(bool groupEdit, const Lines& restart) {
    Lines lines = {L(13, "IF QYZAID-NO-BYPASS")};
    if (groupEdit)
        lines = lines + Lines{L(15, "IF QYZMNO-NO-ERROR"),
                              L(17, "SET QYZMAP-NOT-SET-CLEARED OF MAPA TO TRUE"),
                              L(17, "PERFORM QYZEDIT-MAPA"),
                              L(17, "MOVE QYZRTS-FORMAT-OUTPUT TO QYZMSR-FUNCTION-ID"),
                              L(15, "ELSE"),
                              L(17, "MOVE QYZRTS-REBUILD-MAP TO QYZMSR-FUNCTION-ID"),
                              L(15, "END-IF")};
    lines = lines + Lines{L(15, "IF QYZMNO-ERROR OR QYZMNO-RE-CONVERSE")};
    if (!groupEdit) lines = lines + Lines{L(17, "MOVE QYZRTS-REBUILD-MAP TO QYZMSR-FUNCTION-ID")};
    lines = lines + mapRequest(17) + restart;
    if (!groupEdit) lines = lines + Lines{L(15, "ELSE"), L(17, "SET QYZMAP-NOT-SET-CLEARED OF MAPA TO TRUE")};
    return lines + Lines{L(15, "END-IF"), L(13, "END-IF"), L(11, "END-IF.")};
}
}  // namespace conversed_map

namespace conversed_map {
// GnuCOBOL's diagnostics of a small batch program that holds the lines of a converse as the
// section of the process CONV1, then the further sections (the first map's among them), with
// the items and sections the lines use declared as the program's other writers and the run-time
// copybooks declare them.
inline std::string cobolDiagnosticsOf(const Lines& converse, const Lines& furtherSections = {}) {
    const Lines head = {L(7, "IDENTIFICATION DIVISION."),
                        L(7, "PROGRAM-ID. CONVCHK."),
                        L(7, "DATA DIVISION."),
                        L(7, "WORKING-STORAGE SECTION."),
                        L(7, "COPY UXRRHRTS."),
                        L(7, "COPY UXRAHMSR."),
                        L(7, "COPY UXRRHWRK."),
                        L(7, "01  QYZWORDS."),
                        L(11, "05  QYZAID PIC X(2)."),
                        L(13, "88  QYZAID-CLEAR VALUE \"CL\"."),
                        L(11, "05  QYZAID-BYPASS-SW PIC X."),
                        L(13, "88  QYZAID-NO-BYPASS VALUE \"N\"."),
                        L(11, "05  QYZAID-HELP-SW PIC X."),
                        L(13, "88  QYZAID-HELP VALUE \"Y\"."),
                        L(11, "05  QYZCNVCM PIC 9."),
                        L(13, "88  QYZCNVCM-COMMIT VALUE 1."),
                        L(11, "05  QYZMNO PIC S9(4) COMP."),
                        L(13, "88  QYZMNO-ERROR VALUES 1 THRU 9998."),
                        L(13, "88  QYZMNO-NO-ERROR VALUE 0."),
                        L(13, "88  QYZMNO-RE-CONVERSE VALUE 9999."),
                        L(11, "05  QYZSEGM PIC 9."),
                        L(13, "88  QYZSEGM-NONSEGMENT VALUE 0."),
                        L(13, "88  QYZSEGM-SEGMENTED VALUE 1."),
                        L(13, "88  QYZSEGM-DEFINED VALUE 1."),
                        L(7, "01  QYZCTL-OUTBOUND-MAP PIC X(8)."),
                        L(7, "01  QYZCTL-INBOUND-MAP PIC X(8)."),
                        L(7, "01  QYZAPP-MAP-GROUP PIC X(8)."),
                        L(7, "01  QYZAPP-HELP-MAP-GROUP PIC X(8)."),
                        L(7, "01  WSREC."),
                        L(11, "05  WSDATA PIC X(8)."),
                        L(7, "01  QYZMP-MAPA."),
                        L(11, "02  MAPA."),
                        L(13, "05  QYZMAP-SET-CLEAR-SW PIC X."),
                        L(15, "88  QYZMAP-NOT-SET-CLEARED VALUE \"N\"."),
                        L(13, "05  QYZMAP-EDIT-DONE-SW PIC X."),
                        L(15, "88  QYZMAP-EDIT-DONE VALUE \"Y\"."),
                        L(15, "88  QYZMAP-EDIT-NOT-DONE VALUE \"N\"."),
                        L(7, "01  QYZTRACEBACK-TABLE."),
                        L(11, "05  QYZTRACEBACK-PTR PIC S9(9) COMP."),
                        L(11, "05  QYZTRACEBACK-ENTRY PIC S9(9) COMP OCCURS 10."),
                        L(7, "PROCEDURE DIVISION."),
                        L(7, "QYZCONV-CONV1 SECTION.")};
    Lines program = head + converse + Lines{L(11, "CONTINUE."), L(7, "QYZCONV-CONV1-X."), L(11, "EXIT.")} +
                    furtherSections;
    for (const char* section : {"QYZTERMINATE", "QYZHANDLE-MSRREAD-REQUEST", "QYZHANDLE-HELP-REQUEST",
                                "QYZHANDLE-RESEND-DATA-MAP", "QYZSAVE-WS", "QYZSAVE-MSG-AREA", "QYZINCR-TRACEBACK-PTR",
                                "QYZEDIT-MAPA", "QYZREFRESH-STORAGE", "QYZRESRC-TABLE-CLEANUP", "QYZSAVE-STORAGE",
                                "QYZSET-OUTBOUND-SSM"})
        program = program + Lines{L(7, std::string(section) + " SECTION."), L(11, "CONTINUE.")};
    const TempDir out;
    const std::string path = out / "CONVCHK.CBL";
    std::ofstream file(path);
    for (const std::string& line : program) file << line << "\n";
    file.close();
    return cobolDiagnosticsText(path);
}
}  // namespace conversed_map
