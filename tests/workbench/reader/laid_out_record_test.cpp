// Records laid out by field name in tests: a field lands where the run's record views read it,
// and a name or value the table cannot take fails the test instead of writing somewhere.
#include "tests/support/laid_out_record.h"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "model/map_definition.h"
#include "platform/caller_memory.h"
#include "services/control_record.h"
#include "workbench/reader/control_layout.h"
#include "workbench/reader/definition_error.h"
#include "workbench/zqngen/definition_reader.h"
#include "workbench/reader/map_member_layout.h"

TEST(LaidOutRecord, FieldsLandWhereTheViewsReadThem) {
    ImageBuilder image;
    LaidOutRecord control(image, controlRecordLayout());
    control.set("commentLvl", 3).set("genOut", "OUT").set("charSqlHostVar", ':');
    LaidOutRecord edits(image, generalEditsLayout());
    edits.set("msgInvalid", -2).set("editRoutine", "EDITR").set("foldUpper", true);
    CallerMemory memory(image.image());
    const ControlRecordView view(memory, control.address());
    EXPECT_EQ(view.commentLvl(), 3u);
    EXPECT_EQ(view.genOut(), "OUT");
    EXPECT_EQ(view.charSqlHostVar(), ':');
    const MapGeneralEditsView general(memory, edits.address());
    EXPECT_EQ(general.msgInvalid(), -2);
    EXPECT_EQ(general.editRoutine(), "EDITR");
    EXPECT_TRUE(general.foldUpper());
    EXPECT_EQ(edits.get("msgInvalid"), -2);
    EXPECT_EQ(edits.get("foldUpper"), 1);
}

TEST(LaidOutRecord, NamesAndValuesTheTableCannotTakeThrowAndWriteNothing) {
    ImageBuilder image;
    LaidOutRecord control(image, controlRecordLayout());
    LaidOutRecord edits(image, generalEditsLayout());
    const auto before = image.image();
    EXPECT_THROW(control.set("commentLevel", 1), std::logic_error);           // no such field
    EXPECT_THROW(control.set("charSqlHostVar", 256), std::logic_error);      // one byte
    EXPECT_THROW(control.set("spaSize", -1), std::logic_error);              // a word of 0 and up
    EXPECT_THROW(control.set("commentLvl", "3"), std::logic_error);          // a number, not a text
    EXPECT_THROW(edits.set("msgInvalid", 40000), std::logic_error);          // a signed halfword
    EXPECT_THROW(edits.set("dateFormat", "YYYY-MM-DD!"), std::logic_error);  // no room for the zero
    EXPECT_THROW(edits.setBytes("editRoutine", {1}), std::logic_error);      // not a run of bytes
    EXPECT_EQ(image.image(), before);
}

TEST(LayoutTables, FieldsTheLayoutCodeWritesAreNoKeysOfTheDefinition) {
    try {
        readDefinitionText(R"({"tasks": [{"control": {"callLinks": [{"next": 0}]}}]})", "bad.json");
        FAIL() << "the key of a list link was taken";
    } catch (const DefinitionError& error) {
        EXPECT_EQ(std::string(error.what()).rfind("bad.json: tasks[0].control.callLinks[0].next: unknown field of the call link", 0), 0u)
            << error.what();
    }
}
