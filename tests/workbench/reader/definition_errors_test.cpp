#include <algorithm>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"
#include "workbench/zqngen/definition_reader.h"

namespace {
std::string errorOf(const std::string& text, const DefinitionOverrides& overrides = {}) {
    try {
        readDefinitionText(text, "bad.json", overrides);
    } catch (const DefinitionError& error) {
        return error.what();
    }
    return "(no error)";
}

std::string controlError(const std::string& fields) {
    return errorOf(R"({"tasks": [{"control": {)" + fields + "}}]}");
}

struct Case {
    const char* definition;
    const char* start;  // the line starts with the file and the place, then what was expected
};
}  // namespace

// A record of more fields than a message lists (the Control record, a map field) names the
// fields an unknown key may mean: spelled like it but for its case or an edit or two, else those
// it begins; a key like none of them is refused alone.
TEST(DefinitionErrors, AnUnknownKeyOfALargeRecordNamesTheFieldsItMayMean) {
    const std::string mapField = R"({"tasks": [{"control": {"mbrName": "A"}}, {"define": {"members": [{"map": {"fields": [{)";
    struct Line {
        std::string definition;
        std::string error;
    };
    const Line cases[] = {
        {controlError(R"("targetNls": "ENU")"),
         "bad.json: tasks[0].control.targetNls: unknown field of the Control record; did you mean targetNLS?"},
        {controlError(R"("genMspSqe": true)"),
         "bad.json: tasks[0].control.genMspSqe: unknown field of the Control record; did you mean genMspSeq?"},
        {controlError(R"("zebra": 1)"), "bad.json: tasks[0].control.zebra: unknown field of the Control record"},
        {errorOf(mapField + R"("color": 2}]}}]}}]})"),
         "bad.json: tasks[1].define.members[0].map.fields[0].color: unknown field of the map field; did you mean colour?"},
        {errorOf(mapField + R"("outline": true}]}}]}}]})"),
         "bad.json: tasks[1].define.members[0].map.fields[0].outline: unknown field of the map field; did you mean "
         "outlineLeft, outlineOver, outlineRight or outlineUnder?"},
    };
    for (const Line& c : cases) EXPECT_EQ(c.definition, c.error);
}

TEST(DefinitionErrors, NameTheFileThePathAndWhatWasExpected) {
    const Case cases[] = {
        // unknown fields
        {R"({"task": []})", "bad.json: task: unknown field of the definition; expected one of: trace, tasks"},
        {R"({"tasks": [{"control": {"genout": "x"}}]})", "bad.json: tasks[0].control.genout: unknown field of the Control record"},
        {R"({"tasks": [{"generate": "X"}]})", "bad.json: tasks[0].generate: unknown field of the task request"},
        {R"({"tasks": [{"control": {"callLinks": [{}, {"name": "X"}]}}]})",
         "bad.json: tasks[0].control.callLinks[1].name: unknown field of the call link; expected one of: callName,"},
        {R"({"tasks": [{"define": {"member": []}}]})", "bad.json: tasks[0].define.member: unknown field of the Define request"},
        // wrong types
        {R"([])", "bad.json: top level: expected an object (definition), found a list"},
        {R"({"trace": "yes"})", "bad.json: trace: expected true, false or a whole number 0 to 4294967295, found \"yes\""},
        {R"({"tasks": {}})", "bad.json: tasks: expected a list, found an object"},
        {R"({"tasks": [{"control": {"genOut": 5}}]})", "bad.json: tasks[0].control.genOut: expected a text (a string), found 5"},
        {R"({"tasks": [{"control": {"spaSize": -1}}]})", "bad.json: tasks[0].control.spaSize: expected a whole number 0 to 4294967295, found -1"},
        {R"({"tasks": [{"control": {"spaSize": 1.5}}]})", "bad.json: tasks[0].control.spaSize: expected a whole number"},
        {R"({"tasks": [{"control": {"decimalPoint": ".,"}}]})", "bad.json: tasks[0].control.decimalPoint: expected a one-byte string or a byte number 0 to 255, found \".,\""},
        {R"({"tasks": [{"control": {"callLinks": [{"linkage": 256}]}}]})", "bad.json: tasks[0].control.callLinks[0].linkage: expected a whole number 0 to 255, found 256"},
        {R"({"tasks": [{"control": {"genOut": "a\u0000b"}}]})", "bad.json: tasks[0].control.genOut: expected a text without NUL characters"},
        {R"({"tasks": [{"genAppl": 7}]})", "bad.json: tasks[0].genAppl: expected a text (a string), found 7"},
        {R"({"tasks": [{"genAppl": "A", "genTable": "B"}]})", "bad.json: tasks[0]: expected an object with exactly one of: control, define, genAppl, genMapGroup, genTable"},
        {R"({"tasks": [{"control": {"partsTable": 1}}]})", "bad.json: tasks[0].control.partsTable: expected true or false, found 1"},
        // bad enumeration values, by name and by number
        {R"({"tasks": [{"control": {"targSys": "HXA"}}]})",
         "bad.json: tasks[0].control.targSys: expected target system name or number: one of QDBBMP (1), QDB/VS (2),"},
        {R"({"tasks": [{"control": {"targSys": 9}}]})", "bad.json: tasks[0].control.targSys: expected target system name or number"},
        {R"({"tasks": [{"control": {"targetNLS": "enu"}}]})", "bad.json: tasks[0].control.targetNLS: expected national language name or number"},
        {R"({"tasks": [{"control": {"devices": [{"device": "3270"}]}}]})", "bad.json: tasks[0].control.devices[0].device: expected device name or number"},
        // character-set record
        {R"({"tasks": [{"control": {"characterSet": {"leadByteRanges": [[0, 5]]}}}]})",
         "bad.json: tasks[0].control.characterSet.leadByteRanges[0]: expected a range [low, high] with 1 <= low <= high <= 255"},
        {R"({"tasks": [{"control": {"characterSet": {"dbcsBlank": " "}}}]})",
         "bad.json: tasks[0].control.characterSet.dbcsBlank: expected a two-byte string or a list of two byte numbers"},
        {R"({"tasks": [{"control": {"characterSet": {"dashLikeCharacters": ["-", "_", "~", "="]}}}]})",
         "bad.json: tasks[0].control.characterSet.dashLikeCharacters: expected a list of at most three characters"},
        {R"({"tasks": [{"control": {"mbrName": "A"}}, {"define": {"members": [{"map": {"fields": [{"colour": "PURPLE"}]}}]}}]})",
         "bad.json: tasks[1].define.members[0].map.fields[0].colour: expected colour name or number"},
        // files of the Control record and the members of this version
        {R"({"tasks": [{"control": {"files": [{"name": "F", "fileType": "VSAM"}]}}]})",
         "bad.json: tasks[0].control.files[0].fileType: expected file kind name or number: one of TDQUEUE (1), KIDX (3),"},
        {R"({"tasks": [{"control": {"files": [{"name": "F", "kind": 3}]}}]})",
         "bad.json: tasks[0].control.files[0].kind: unknown field of the file"},
        {R"({"tasks": [{"define": {"members": [{"record": {"name": "R", "items": [{"level": 3}]}}]}}]})",
         "bad.json: tasks[0].define.members[0].record.items[0]: the record item names no item: give its name"},
        {R"({"tasks": [{"define": {"members": [{"process": {"name": "P", "statements": [{"goto": {"target": "X"}}]}}]}}]})",
         "bad.json: tasks[0].define.members[0].process.statements[0].goto: unknown node kind; expected one of: assign,"},
        {R"({"tasks": [{"define": {"members": [{"stmtGroup": {"statements": [{"move": {"source": {"subscript": [2]}, "target": "T"}}]}}]}}]})",
         "bad.json: tasks[0].define.members[0].stmtGroup.statements[0].move.source.subscript[0]: expected the subscripted name: a name or a dot tree, found 2"},
        // a CALL's arguments and options are names, literals and numbers, a sign only before a
        // number
        {R"({"tasks": [{"define": {"members": [{"stmtGroup": {"statements": [{"call": {"name": "S", "arguments": ["A", {"unaryPlus": -1}]}}]}}]}}]})",
         "bad.json: tasks[0].define.members[0].stmtGroup.statements[0].call.arguments[1]: expected a number after the sign, found an object"},
        {R"({"tasks": [{"define": {"members": [{"stmtGroup": {"statements": [{"call": {"name": "S", "arguments": [{"unaryMinus": "A"}]}}]}}]}}]})",
         "bad.json: tasks[0].define.members[0].stmtGroup.statements[0].call.arguments[0]: expected a number after the sign"},
        {R"({"tasks": [{"define": {"members": [{"stmtGroup": {"statements": [{"call": {"name": "S", "options": {"add": [1, 2]}}}]}}]}}]})",
         "bad.json: tasks[0].define.members[0].stmtGroup.statements[0].call.options: expected a name, a literal or a number, qualified or subscripted, or a number with its sign, found an object"},
        // empty names: they name files of the output folder, which would be hidden files
        {R"({"tasks": [{"genAppl": ""}]})", "bad.json: tasks[0].genAppl: expected a name (a text that is not empty), found \"\""},
        {R"({"tasks": [{"control": {"mbrName": ""}}]})", "bad.json: tasks[0].control.mbrName: expected a name (a text that is not empty)"},
        {R"({"tasks": [{"control": {"files": [{"name": "F", "systemName": ""}]}}]})",
         "bad.json: tasks[0].control.files[0].systemName: expected a name (a text that is not empty)"},
        {R"({"tasks": [{"define": {"members": [{"record": {"name": ""}}]}}]})",
         "bad.json: tasks[0].define.members[0].record.name: expected a name (a text that is not empty)"},
        {R"({"tasks": [{"define": {"members": [{"item": {"name": "", "bytes": 2}}]}}]})",
         "bad.json: tasks[0].define.members[0].item.name: expected a name (a text that is not empty)"},
        // every run writes its parts control file under mbrName, traced or not
        {R"({"tasks": [{"control": {"mbrName": "A"}}, {"control": {"genOut": "x"}}]})",
         "bad.json: tasks[1].control: every run writes its parts control file (mbrName.PCF) and build parts named after mbrName: give mbrName"},
        // a key given twice
        {R"({"tasks": [{"control": {"genOut": "a", "genOut": "b"}}]})", "bad.json: tasks[0].control.genOut: duplicate key"},
        {R"({"tasks": [{"genAppl": "A"}, {"control": {"callLinks": [{}, {"linkage": 1, "linkage": 2}]}}]})",
         "bad.json: tasks[1].control.callLinks[1].linkage: duplicate key"},
    };
    for (const Case& c : cases) {
        const std::string error = errorOf(c.definition);
        EXPECT_EQ(error.rfind(c.start, 0), 0u) << c.definition << "\n  gave: " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(DefinitionErrors, SyntaxErrorsNameTheLineAndColumn) {
    const Case cases[] = {
        {"{\"tasks\": [}", "bad.json: line 1, column 12: invalid JSON: "},
        {"{\n  \"trace\": true,\n  \"tasks\": [,]\n}", "bad.json: line 3, column 13: invalid JSON: "},
        {"{\"trace\": tru}", "bad.json: line 1, column "},
        {"", "bad.json: line 1, column 1: invalid JSON: "},
        {"{} {}", "bad.json: line 1, column 4: invalid JSON: "},
        // A number beyond the range of a double is a syntax error of the file, not a crash.
        {"{\"tasks\":[{\"control\":{\"thousandMark\":1e400}}]}", "bad.json: line 1, column 42: invalid JSON: "},
        {"1e977", "bad.json: line 1, column 5: invalid JSON: "},
    };
    for (const Case& c : cases) {
        const std::string error = errorOf(c.definition);
        EXPECT_EQ(error.rfind(c.start, 0), 0u) << c.definition << "\n  gave: " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_GT(error.size(), std::string(c.start).size()) << error;
    }
}

// A file is parsed as it is read, a piece at a time: a syntax error is placed by line and column
// wherever it lies, at the ends of pieces too, as in the text given whole.
TEST(DefinitionErrors, SyntaxErrorOfAFileIsPlacedWhereverItLies) {
    struct Placed {
        std::size_t padding;  // the characters of the string on the first line
        bool lineBreak;       // whether the blanks and the closing brackets stand on a line of their own
        std::size_t blanks;   // before the brackets
    };
    // The second ']' is the error; the pieces are 65536 bytes long.
    const Placed cases[] = {
        {10, true, 3},          {65529, true, 0},     {65530, true, 0},     {65531, true, 0},
        {65000, true, 530},     {65000, true, 531},   {65000, true, 532},   {131066, true, 1},
        {65531, false, 0},      {65532, false, 0},    {65532, false, 65532}, {200000, true, 70000},
    };
    TempDir dir;
    const std::string path = dir / "bad.json";
    for (const Placed& c : cases) {
        std::string text = "[\"" + std::string(c.padding, 'a') + "\"";
        text += c.lineBreak ? "\n" : "";
        text += std::string(c.blanks, ' ') + "]]";
        // Written as "[", the quoted string, the line break, the blanks and "]]".
        const std::size_t column = c.lineBreak ? c.blanks + 2 : c.padding + c.blanks + 5;
        const std::string expected =
            path + ": line " + (c.lineBreak ? "2" : "1") + ", column " + std::to_string(column) + ": invalid JSON: ";
        {
            std::FILE* file = std::fopen(path.c_str(), "wb");
            ASSERT_NE(file, nullptr);
            std::fwrite(text.data(), 1, text.size(), file);
            std::fclose(file);
        }
        std::string fromFile = "(no error)";
        try {
            readDefinitionFile(path);
        } catch (const DefinitionError& error) {
            fromFile = error.what();
        }
        EXPECT_EQ(fromFile.rfind(expected, 0), 0u) << c.padding << " " << c.blanks << "\n  gave: " << fromFile;
        std::string fromText = "(no error)";
        try {
            readDefinitionText(text, path);
        } catch (const DefinitionError& error) {
            fromText = error.what();
        }
        EXPECT_EQ(fromText, fromFile);
    }
}

TEST(DefinitionErrors, UnreadableFileIsNamed) {
    TempDir dir;
    const std::string missing = dir / "missing.json";
    try {
        readDefinitionFile(missing);
        FAIL() << "no error";
    } catch (const DefinitionError& error) {
        EXPECT_EQ(std::string(error.what()), missing + ": cannot be read: No such file or directory");
    }
    try {
        readDefinitionFile(dir.path());
        FAIL() << "no error";
    } catch (const DefinitionError& error) {
        EXPECT_EQ(std::string(error.what()).rfind(dir.path() + ": cannot be read: ", 0), 0u) << error.what();
    }
}

TEST(DefinitionErrors, ControlFieldErrorsNameTheControlPath) {
    EXPECT_EQ(controlError(R"("qdbLogID": null)"),
              "bad.json: tasks[0].control.qdbLogID: expected a text (a string), found null");
}

TEST(DefinitionErrors, NeverShowTheValueOfASecret) {
    const Case cases[] = {
        {R"({"tasks": [{"control": {"preparationRecord": {"databasePassword": 5173}}}]})",
         "bad.json: tasks[0].control.preparationRecord.databasePassword: expected a text (a string), found a number"},
        {R"({"tasks": [{"control": {"preparationRecord": {"destinationPassword": "s3c\u0000r3t"}}}]})",
         "bad.json: tasks[0].control.preparationRecord.destinationPassword: expected a text without NUL characters, found a text"},
        // the value of a symbolic parameter named like a password, blanks and case aside
        {R"({"tasks": [{"control": {"symbolicParameters": [{"name": " MyPassword ", "value": "s3c\u0000r3t"}]}}]})",
         "bad.json: tasks[0].control.symbolicParameters[0].value: expected a text without NUL characters, found a text"},
        {R"({"tasks": [{"control": {"symbolicParameters": [{"value": true, "name": "DBPASSWORD"}]}}]})",
         "bad.json: tasks[0].control.symbolicParameters[0].value: expected a text (a string), found true or false"},
    };
    for (const Case& c : cases) {
        const std::string error = errorOf(c.definition);
        EXPECT_EQ(error, c.start) << c.definition;
    }
    // Other values are shown as they stand.
    EXPECT_EQ(errorOf(R"({"tasks": [{"control": {"symbolicParameters": [{"name": "PASSWORDS", "value": 5173}]}}]})"),
              "bad.json: tasks[0].control.symbolicParameters[0].value: expected a text (a string), found 5173");
}

namespace {
// `depth` lists nested in each other, the innermost holding `inner`.
std::string nestedLists(std::size_t depth, const std::string& inner) {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

// "[0]" `count` times.
std::string firstElements(std::size_t count) {
    std::string steps;
    for (std::size_t i = 0; i < count; ++i) steps += "[0]";
    return steps;
}
}  // namespace

TEST(DefinitionErrors, NestingDeeperThanTheLimitIsRefusedWithItsPath) {
    const std::string tooDeep = ": nested deeper than " + std::to_string(kMaxDefinitionDepth) + " objects and lists";
    // The top-level object and the tasks list are two levels: at the limit the lists are read
    // and refused as task requests.
    EXPECT_EQ(errorOf(R"({"tasks": )" + nestedLists(kMaxDefinitionDepth - 1, "") + "}"),
              "bad.json: tasks[0]: expected an object with exactly one of: control, define, genAppl, genMapGroup, "
              "genTable, found a list");
    EXPECT_EQ(errorOf(R"({"tasks": )" + nestedLists(kMaxDefinitionDepth, "") + "}"),
              "bad.json: tasks" + firstElements(kMaxDefinitionDepth - 1) + tooDeep);
    // Objects count as lists do, and the path names the innermost key.
    std::string objects = "1";
    for (std::size_t i = 0; i < kMaxDefinitionDepth; ++i) objects = R"({"a": )" + objects + "}";
    std::string path = "a";
    for (std::size_t i = 2; i < kMaxDefinitionDepth; ++i) path += ".a";
    EXPECT_EQ(errorOf(objects), "bad.json: a: unknown field of the definition; expected one of: trace, tasks");
    EXPECT_EQ(errorOf(R"({"a": )" + objects + "}"), "bad.json: " + path + ".a" + tooDeep);
    // A statement tree within the limit is laid out; the same tree one level deeper is refused
    // where it crosses the limit, however much deeper it goes.
    const std::string process = R"({"tasks": [{"control": {"mbrName": "R"}}, {"define": {"members": [{"process": {"name": "P", "statements": [)"
                                R"({"move": {"target": "T", "source": )";
    const std::string processEnd = "}}]}}]}}]}";
    const std::size_t processDepth = 10;  // the source's object is the eleventh level
    // Laid out only: the member checks would refuse the list where the move takes one operand.
    DefinitionOverrides layoutOnly;
    layoutOnly.checkMembers = false;
    EXPECT_EQ(errorOf(process + nestedLists(kMaxDefinitionDepth - processDepth, R"("A")") + processEnd, layoutOnly),
              "(no error)");
    const std::string sourcePath = "bad.json: tasks[1].define.members[0].process.statements[0].move.source";
    for (std::size_t beyond : {1u, 16000u}) {
        const std::string error = errorOf(process + nestedLists(kMaxDefinitionDepth - processDepth + beyond, R"("A")") + processEnd);
        EXPECT_EQ(error, sourcePath + firstElements(kMaxDefinitionDepth - processDepth) + tooDeep) << beyond;
    }
}

TEST(DefinitionErrors, DuplicateKeyIsFoundAtItsPlaceInALongList) {
    // A members list of n items, the last one with its name twice: the check looks only in the
    // object being built, so items with the same keys before it are no duplicates. (How the
    // check scales is measured by scripts/bench.sh, not here.)
    const std::size_t n = 20000;
    std::string text = R"({"tasks": [{"define": {"members": [)";
    for (std::size_t i = 0; i < n; ++i) text += R"({"item": {"name": "I"}},)";
    text += R"({"item": {"name": "A", "name": "B"}}]}}]})";
    EXPECT_EQ(errorOf(text), "bad.json: tasks[0].define.members[" + std::to_string(n) + "].item.name: duplicate key");
}

TEST(DefinitionErrors, DuplicateKeyIsFoundInAnObjectOfManyKeys) {
    // A key given again after k other keys, for objects of few and of many keys: the first of
    // them is the one given twice, each time at the end.
    for (const std::size_t k : {1u, 14u, 15u, 16u, 17u, 40u}) {
        std::string control = R"({"tasks": [{"control": {"mbrName": "A")";
        for (std::size_t i = 0; i < k; ++i) control += ", \"k" + std::to_string(i) + "\": 1";
        control += R"(, "mbrName": "B"}}]})";
        EXPECT_EQ(errorOf(control), "bad.json: tasks[0].control.mbrName: duplicate key") << k;
        // The same keys once each are no duplicates: the first unknown one is refused.
        std::string once = control;
        const std::string again = "\"mbrName\": \"B\"";
        once.replace(once.rfind(again), again.size(), "\"zz\": 1");
        EXPECT_EQ(errorOf(once).rfind("bad.json: tasks[0].control.k0: unknown field", 0), 0u) << errorOf(once);
    }
}
