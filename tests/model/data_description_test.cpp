/*
 * Runs the generation of DDS descriptions for files and compares the written parts line by line.
 * build() turns file and record specs into analysed records linked to their files, a test may then
 * change those objects, generate() runs the task, and part() closes the writer and reads back the
 * part of one system name. Expected lines are put together by small helpers that place text at
 * fixed DDS columns. The fixture holds the application that both build() and generate() use.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tasks.h"
#include "model/application.h"
#include "model/files.h"
#include "model/item_cores.h"
#include "model/record_items.h"
#include "model/records.h"
#include "services/code_generator.h"
#include "services/condition.h"
#include "services/program_in_writing.h"
#include "services/task_set.h"
#include "templates/template_families.h"
#include "tests/model/record_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"

namespace {

// A DDS line built column by column: "A" in column 6, the name type in 17, the name from 19,
// the length right-justified in 30-34, the type in 35, decimals in 36-37, the keyword from 45.
struct Dds {
    std::string text = "     A";
    // Pads to the column before the wanted one and appends the value; on the fresh text of 6
    // characters, at(17, "R") adds 10 blanks. Text that already reaches the column is not cut, so
    // calls must go from left to right.
    Dds& at(std::size_t column, const std::string& value) {
        if (text.size() < column - 1) text.append(column - 1 - text.size(), ' ');
        text += value;
        return *this;
    }
    operator std::string() const { return text; }
};

std::string comment(const std::string& text = "") { return "     A*" + text; }
std::string recordFormat(const std::string& name) { return Dds().at(17, "R").at(19, name); }
std::string recordFormat(const std::string& name, const std::string& keyword) {
    return Dds().at(17, "R").at(19, name).at(45, keyword);
}
std::string key(const std::string& name) { return Dds().at(17, "K").at(19, name); }
std::string unique() { return Dds().at(45, "UNIQUE"); }
// The value must fit into width: the difference is unsigned and would wrap round to a huge count.
std::string right(const std::string& value, std::size_t width) {
    return std::string(width - value.size(), ' ') + value;
}
// A field; `decimals` empty: none written.
std::string field(const std::string& name, unsigned length, const std::string& type,
                  const std::string& decimals = "") {
    // field("BRANCH", 3, "S", "0") gives the name from column 19, the 3 in column 34, S in 35 and
    // the 0 in 37, with 36 blank. Without decimals the line ends at the type, which tells a
    // character field from a numeric one with 0 decimals.
    Dds line;
    line.at(19, name).at(30, right(std::to_string(length), 5)).at(35, type);
    if (!decimals.empty()) line.at(36, right(decimals, 2));
    return line;
}

std::vector<std::string> header() {
    return {comment(), comment(" Created from GexStudio application APPL"), comment()};
}
std::vector<std::string> withHeader(const std::vector<std::string>& body) {
    std::vector<std::string> lines = header();
    lines.insert(lines.end(), body.begin(), body.end());
    return lines;
}

class DataDescription : public RecordRun {
protected:
    void SetUp() override {
        RecordRun::SetUp();
        target(SysRXMDS);
        appl_ = new Gex_Appl(AString("APPL"));
        appl_->genName_ = "APPL";
        // The template manager goes with the target set above, and both are in place before a test
        // calls generate().
        TemplateMgr::tm.reset(std::make_unique<RXMDS_TemplateMgr>());
        taskSet.genOut = AString(out().path());
    }
    // Also closes the writer when a test ends without part(), as those do in which generate()
    // throws.
    void TearDown() override { gen.closeGen(); }

    // Defines the files and records, analyses the records (as process objects), links each record to the file it
    // names (in order) and marks those files used.
    std::vector<Gex_Record*> build(const std::vector<FileSpec>& fileSpecs, const std::vector<RecordSpec>& recordSpecs) {
        // Files are entered and records defined first; buildAll() then makes the file objects,
        // which find() in the loop below needs.
        std::uint32_t first = fileEntries(fileSpecs);
        std::vector<Gex_Record*> records = define(recordSpecs);
        Gex_File::buildAll(first);
        for (Gex_Record* record : records) {
            record->genName_ = record->gexName();
            record->setProcessObject();  // a file record is an object of a process
            record->analyzeItems(*appl_);
            Gex_File* file = Gex_File::find(record->fileName);
            // A record whose spec names no known file stays unlinked; the alternate layout test
            // relies on this for UNFILED.
            if (!file) continue;
            record->file = file;
            file->isUsed = true;
            // The link is made in both directions. The file lists its records in the order of the
            // specs, and the record formats are expected in that order.
            file->records.addAsLast(new ObjectNode<Gex_Record>(record));
        }
        return records;
    }

    // closeGen() has to come first so that the last part is complete before it is read. A test may
    // call this once for each file it generated.
    std::vector<std::string> part(const std::string& systemName) {
        gen.closeGen();
        return partNamed(systemName + ".DDS", LineTags::Kept);
    }

    void generate() {
        WritingProgram writing(*appl_);
        Task_GenAppl("APPL").genDataDescription();
    }

    Gex_Appl* appl_ = nullptr;
};

}  // namespace

TEST_F(DataDescription, AnIndexedRecordGetsUniqueItsFieldsByTypeAndItsKey) {
    build({{"CUST", FileKIDX, 0, "CUSTF"}},
          {{"CUSTREC",
            {{"KEYGRP", 5, 1},
             {"ID", 10, 4, TypeCHA},
             {"BRANCH", 10, 3, TypeNUM},
             {"NAME", 5, 20, TypeDBCS},
             {"AMOUNT", 5, 3, TypePACK},
             {"TOTAL", 5, 10, TypePACK},
             {"COUNT", 5, 2, TypeBIN},
             {"FLAGS", 5, 2, TypeHEX},
             {"NOTE", 5, 6, TypeMIX},
             {"SIZE", 5, 4, TypeBIN}},
            RecINDEXED,
            true,
            "2024-03-01",
            "12.30.00",
            "",
            "KEYGRP",
            "CUST"}});
    generate();
    // KEYGRP is a group and gives no field, but as key item it is replaced by key lines for its
    // two members. Lengths are in digits or characters, not bytes: 20 bytes of DBCS give 10,
    // packed 3 gives 5, packed 10 is held to 18 where the rule 2n-1 gives 19, and binary 2 and 4
    // give 4 and 9. Numeric fields carry 0 decimals, the others none.
    EXPECT_EQ(part("CUSTF"), withHeader({
                                            unique(),
                                            recordFormat("CUSTREC"),
                                            field("ID", 4, "A"),
                                            field("BRANCH", 3, "S", "0"),
                                            field("NAME", 10, "G"),
                                            field("AMOUNT", 5, "P", "0"),
                                            field("TOTAL", 18, "P", "0"),
                                            field("COUNT", 4, "B", "0"),
                                            field("FLAGS", 2, "H"),
                                            field("NOTE", 6, "O"),
                                            field("SIZE", 9, "B", "0"),
                                            key("ID"),
                                            key("BRANCH"),
                                        }));
}

TEST_F(DataDescription, UniqueOnlyForIndexedRecordsOfFilesWithoutDuplicateKeys) {
    FileSpec duplicates{"DUPS", FileKIDX, 0, "DUPSF"};
    // Marks the file as one that allows duplicate keys, which takes UNIQUE out of DUPSF although
    // its record is indexed and has a key.
    duplicates.dupKeyCheck = 1;
    RecordSpec indexed{"IDXREC", {{"K", 5, 2}}, RecINDEXED};
    indexed.keyItem = "K";
    indexed.file = "DUPS";
    RecordSpec relative{"RELREC", {{"K", 5, 2}}, RecRELATIVE};
    relative.file = "REL";
    build({duplicates, {"REL", FileKIDX, 0, "RELF"}}, {indexed, relative});
    generate();
    EXPECT_EQ(part("DUPSF"), withHeader({recordFormat("IDXREC"), field("K", 2, "A"), key("K")}));
    // RELREC is relative: its file is of the same kind as DUPS and has no dupKeyCheck set, yet
    // neither UNIQUE nor a key line is written.
    EXPECT_EQ(part("RELF"), withHeader({recordFormat("RELREC"), field("K", 2, "A")}));
}

TEST_F(DataDescription, TwoRecordsOfOneFileGetTheErrorBlockOnce) {
    RecordSpec first{"ONE", {{"A", 5, 1}}, RecSERIAL};
    first.file = "SEQ";
    RecordSpec second{"TWO", {{"B", 5, 1}}, RecSERIAL};
    second.file = "SEQ";
    build({{"SEQ", FileBSEQ, 0, "SEQF"}}, {first, second});
    // Two formats in one part are not treated as a failure: generate() returns, and the part holds
    // the explanation, once and before the first format, followed by both records in full.
    generate();
    EXPECT_EQ(part("SEQF"),
              withHeader({
                             comment(),
                             comment(" This DDS is in error. It contains more than one record format entry."),
                             comment(" This condition occurs when more than one GexStudio record references"),
                             comment(" the same file name. Only one record format name is allowed for"),
                             comment(" physical files. Also, GexStudio supports only simple logical files."),
                             comment(" Simple logical files contain one record format and one file"),
                             comment(" specification on the PFILE keyword."),
                             comment(),
                             recordFormat("ONE"),
                             field("A", 1, "A"),
                             recordFormat("TWO"),
                             field("B", 1, "A"),
                         }));
}

TEST_F(DataDescription, LongNamesAreNumberedAcrossFilesAndPerFile) {
    RecordSpec first{"CUST-REC", {{"CUSTOMERNAME", 5, 3}, {"LONGERNAMEXY", 5, 2}}, RecSERIAL};
    first.file = "F1";
    RecordSpec second{"ORDERRECORD1", {{"ORDER-NO", 5, 4}}, RecSERIAL};
    second.file = "F2";
    build({{"F1", FileBSEQ, 0, "F1SYS"}, {"F2", FileBSEQ, 0, "F2SYS"}}, {first, second});
    generate();
    // CUST-REC has just 8 characters but also a hyphen, which DDS names do not take; the two field
    // names are longer than the 10 characters allowed. Both kinds get a prefix and a five-digit
    // number, with a comment giving the old name above the line.
    EXPECT_EQ(part("F1SYS"), withHeader({
                                            comment(" CUST-REC was renamed to RECRD00001"),
                                            recordFormat("RECRD00001"),
                                            comment(" CUSTOMERNAME was renamed to FIELD00001"),
                                            field("FIELD00001", 3, "A"),
                                            comment(" LONGERNAMEXY was renamed to FIELD00002"),
                                            field("FIELD00002", 2, "A"),
                                        }));
    // The record number runs on from the first file to 00002, while the field number starts again
    // at 00001. ORDER-NO, like CUST-REC, is renamed for its hyphen.
    EXPECT_EQ(part("F2SYS"), withHeader({
                                            comment(" ORDERRECORD1 was renamed to RECRD00002"),
                                            recordFormat("RECRD00002"),
                                            comment(" ORDER-NO was renamed to FIELD00001"),
                                            field("FIELD00001", 4, "A"),
                                        }));
}

TEST_F(DataDescription, AnEightByteBinaryKeyIsSplitIntoTwoKeyHalves) {
    RecordSpec record{"BINREC", {{"BIGNUM", 5, 8, TypeBIN}, {"REST", 5, 2}}, RecINDEXED};
    record.keyItem = "BIGNUM";
    record.file = "F";
    build({{"F", FileKIDX, 0, "FSYS"}}, {record});
    generate();
    // An 8-byte binary item becomes two fields of 9 digits, the size a 4-byte one gets. Both need
    // new names although BIGNUM itself would fit, and the key must name both halves in the same
    // order.
    EXPECT_EQ(part("FSYS"), withHeader({
                                           unique(),
                                           recordFormat("BINREC"),
                                           comment(" BIGNUM was renamed to FIELD00001 and FIELD00002"),
                                           field("FIELD00001", 9, "B", "0"),
                                           field("FIELD00002", 9, "B", "0"),
                                           field("REST", 2, "A"),
                                           key("FIELD00001"),
                                           key("FIELD00002"),
                                       }));
}

TEST_F(DataDescription, AnOccursGroupIsRepeatedUnderNewNames) {
    RecordSpec record{"OCCREC", {{"GRP", 5, 1, TypeCHA, 3}, {"X", 10, 2}, {"Y", 10, 1}, {"AFTER", 5, 4}}, RecSERIAL};
    record.file = "F";
    build({{"F", FileBSEQ, 0, "FSYS"}}, {record});
    generate();
    // The first pass writes X and Y, the comment announces the remaining 3 - 1 = 2 passes, and
    // those use numbers 00003 to 00006. Even short names are replaced, since a field name can
    // stand only once in a format. AFTER is back at level 5, so it ends the group and keeps its
    // name. The count is padded to five characters, hence the blanks at the end of the two comment
    // lines.
    EXPECT_EQ(part("FSYS"), withHeader({
                                           recordFormat("OCCREC"),
                                           comment(" X was renamed to FIELD00001"),
                                           field("FIELD00001", 2, "A"),
                                           comment(" Y was renamed to FIELD00002"),
                                           field("FIELD00002", 1, "A"),
                                           comment(" The following items will be renamed and repeated 2    "),
                                           comment(" times inorder to handle an occurs value of 3    "),
                                           comment(" X"),
                                           comment(" Y"),
                                           comment(" X was renamed to FIELD00003"),
                                           field("FIELD00003", 2, "A"),
                                           comment(" Y was renamed to FIELD00004"),
                                           field("FIELD00004", 1, "A"),
                                           comment(" X was renamed to FIELD00005"),
                                           field("FIELD00005", 2, "A"),
                                           comment(" Y was renamed to FIELD00006"),
                                           field("FIELD00006", 1, "A"),
                                           field("AFTER", 4, "A"),
                                       }));
}

TEST_F(DataDescription, AnOccursGroupOfTheLastItemAloneIsClosedAtIt) {
    // LAST is both the repeated item and the end of the record, so no later item closes the group;
    // its one repetition (2 - 1) must still be written.
    RecordSpec record{"ENDREC", {{"FIRST", 5, 1}, {"LAST", 5, 2, TypeCHA, 2}}, RecSERIAL};
    record.file = "F";
    build({{"F", FileBSEQ, 0, "FSYS"}}, {record});
    generate();
    EXPECT_EQ(part("FSYS"), withHeader({
                                           recordFormat("ENDREC"),
                                           field("FIRST", 1, "A"),
                                           comment(" LAST was renamed to FIELD00001"),
                                           field("FIELD00001", 2, "A"),
                                           comment(" The following items will be renamed and repeated 1    "),
                                           comment(" times inorder to handle an occurs value of 2    "),
                                           comment(" LAST"),
                                           comment(" LAST was renamed to FIELD00002"),
                                           field("FIELD00002", 2, "A"),
                                       }));
}

TEST_F(DataDescription, AFillerIsNamedFillr) {
    RecordSpec record{"FILREC", {{"SPARE", 5, 3}}, RecSERIAL};
    record.file = "F";
    std::vector<Gex_Record*> records = build({{"F", FileBSEQ, 0, "FSYS"}}, {record});
    // The flag is set on the item's core after build() and before generate() runs. The cast is to
    // a reference and throws if the core is of another type.
    dynamic_cast<Gex_AliasableItemCore&>(*itemsOf(*records[0])[0]->pCore()).isFiller_ = true;
    generate();
    // SPARE would be a valid name, but a filler is renamed regardless, with the prefix FILLR in
    // place of FIELD.
    EXPECT_EQ(part("FSYS"), withHeader({
                                           recordFormat("FILREC"),
                                           comment(" SPARE was renamed to FILLR00001"),
                                           field("FILLR00001", 3, "A"),
                                       }));
}

TEST_F(DataDescription, AnAlternateLayoutNamesItsBaseFileOrExplainsWhyNot) {
    RecordSpec base{"BASE", {{"A", 5, 1}}, RecSERIAL};
    base.file = "PF";
    RecordSpec linked{"ALTLINKED", {}, RecSERIAL};
    linked.file = "LF1";
    RecordSpec orphan{"ALTORPHAN", {}, RecSERIAL};
    orphan.file = "LF2";
    RecordSpec unfiled{"UNFILED", {{"B", 5, 1}}, RecWORKSTOR};
    std::vector<Gex_Record*> records = build(
        {{"PF", FileBSEQ, 0, "PFSYS"}, {"LF1", FileBSEQ, 0, "LF1SYS"}, {"LF2", FileBSEQ, 0, "LF2SYS"}},
        {base, linked, orphan, unfiled});
    // The indexes follow the order of the specs: ALTLINKED refers to BASE, which has a file, and
    // ALTORPHAN to UNFILED, which has none.
    records[1]->altSpecRecord = records[0];
    records[2]->altSpecRecord = records[3];
    generate();
    // PFILE takes the system name of the base record's file, PFSYS, not its file name PF. The
    // alternate record has no items and so no field lines.
    EXPECT_EQ(part("LF1SYS"), withHeader({recordFormat("ALTLINKED", "PFILE(PFSYS)")}));
    EXPECT_EQ(part("LF2SYS"),
              withHeader({
                             comment(),
                             comment(" The PFILE keyword for the GexStudio alternate specification record"),
                             comment(" to be used for the logical file creation could not be created. This"),
                             comment(" occured since the primary record which the alternate specification"),
                             comment(" refers to is not referenced anywhere in the GexStudio application."),
                             comment(" This condition can be fixed by making sure the primary record is"),
                             comment(" referenced in the application or by modifiying this DDS file"),
                             comment(" manually with the PFILE entry.  Please also note that the DDS file"),
                             comment(" for the primary record (physical file) is not created during this"),
                             comment(" generation of the GexStudio application."),
                             comment(),
                             recordFormat("ALTORPHAN"),
                         }));
}

TEST_F(DataDescription, AKeyGroupEndsAtTheNextItemOfItsLevel) {
    RecordSpec record{"KEYREC", {{"PRE", 5, 1}, {"KEYG", 5, 1}, {"K1", 10, 2}, {"K2", 10, 3}, {"DATA", 5, 4}},
                      RecINDEXED};
    record.keyItem = "KEYG";
    record.file = "F";
    FileSpec file{"F", FileKIDX, 0, "FSYS"};
    file.dupKeyCheck = 1;
    build({file}, {record});
    generate();
    // The key takes in K1 and K2, the items deeper than KEYG; DATA at level 5 stops it, and PRE
    // stands before it. All four remain ordinary fields. No UNIQUE line is expected because
    // dupKeyCheck is set.
    EXPECT_EQ(part("FSYS"), withHeader({
                                           recordFormat("KEYREC"),
                                           field("PRE", 1, "A"),
                                           field("K1", 2, "A"),
                                           field("K2", 3, "A"),
                                           field("DATA", 4, "A"),
                                           key("K1"),
                                           key("K2"),
                                       }));
}

TEST_F(DataDescription, ARecordWithNestedOccursIsReportedAndNoPartWritten) {
    RecordSpec record{"NESTREC", {{"OUTER", 5, 1, TypeCHA, 2}, {"INNER", 10, 1, TypeCHA, 3}, {"Z", 5, 1}}, RecSERIAL};
    record.file = "F";
    build({{"F", FileBSEQ, 0, "FSYS"}}, {record});
    EXPECT_THROW(generate(), CndSevereError);
    bool reported = false;
    for (const std::string& line : messages_.lines())
        reported = reported || (line.find("62") != std::string::npos && line.find("NESTREC") != std::string::npos);
    EXPECT_TRUE(reported);
    // The error must come before the part file exists, so that no half-written description is left
    // behind.
    EXPECT_FALSE(std::ifstream(out() / "FSYS.DDS").good());
}

TEST_F(DataDescription, ASystemNameWithALibraryIsAPartFileThatCannotBeOpened) {
    RecordSpec record{"LIBREC", {{"A", 5, 3}}, RecSERIAL};
    record.file = "F";
    build({{"F", FileBSEQ, 0, "LIB/F00001"}}, {record});
    EXPECT_THROW(generate(), CndSevereError);
    const std::vector<std::string> lines = messages_.lines();
    // Two messages are expected in this order: 64 tells why the name is refused, 58 then which
    // file could not be opened. The count is asserted first because both are read by index.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("64"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("The name \"LIB/F00001\" leaves the output folder"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("58"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find(out() / "LIB/F00001.DDS"), std::string::npos) << lines[1];
    // Not even the LIB folder may have been made.
    EXPECT_TRUE(std::filesystem::is_empty(out().path()));
}
