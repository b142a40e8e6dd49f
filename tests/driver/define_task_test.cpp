#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/member_definition.h"
#include "driver/run_entry.h"
#include "driver/tasks.h"
#include "driver/task_set.h"
#include "model/application.h"
#include "model/items.h"
#include "platform/caller_memory.h"
#include "services/condition.h"
#include "services/files.h"
#include "services/module.h"
#include "tests/support/class_lists.h"
#include "tests/support/message_capture.h"
#include "tests/support/run_builder.h"
#include "tests/support/run_context.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"
#include "workbench/image_builder.h"

namespace {
// A member-definition list laid out in an image: item members and members of other types.
class MemberList {
public:
    explicit MemberList(ImageBuilder& image) : image_(image) {}

    void addItem(const std::string& name, std::uint16_t bytes, Enum_DataType type, std::uint8_t decimals) {
        std::uint32_t body = image_.allocate(48);
        image_.putU16(body + 12, bytes);
        image_.putU8(body + 14, type);
        image_.putU8(body + 15, decimals);
        add(MemberDefinitionNodeView::kItem, head(name, body));
    }
    // An application with an empty body.
    void addApplication(const std::string& name) { add(MemberDefinitionNodeView::kApplication, head(name, image_.allocate(98), 20)); }
    void addOther(std::uint8_t type, const std::string& name) { add(type, head(name, image_.allocate(64))); }
    std::uint32_t first() const { return first_; }

private:
    std::uint32_t head(const std::string& name, std::uint32_t body, std::uint32_t size = 16) {
        std::uint32_t record = image_.allocate(size);
        image_.putU32(record, body);
        image_.putU32(record + 4, image_.addText(name));
        return record;
    }
    void add(std::uint8_t type, std::uint32_t definition) {
        std::uint32_t node = image_.allocate(12);
        image_.putU8(node + 4, type);
        image_.putU32(node + 8, definition);
        if (last_)
            image_.putU32(last_, node);
        else
            first_ = node;
        last_ = node;
    }

    ImageBuilder& image_;
    std::uint32_t first_ = 0;
    std::uint32_t last_ = 0;
};

std::vector<std::string> itemNames() {
    return namesIn<Gex_Item>(Gex_Item::list_pAll, [](const Gex_Item& object) { return object.pCore()->gexName(); });
}

// The Define task run inside a run of our own, after a Control task.
class DefineTask : public ::testing::Test {
protected:
    void execute(Task_Define& task) {
        std::uint32_t record = builder_.addControl(dir_.path(), "RUN");
        run_.control(builder_, record, messages_);
        task.execute();
    }

    RunBuilder builder_;
    MemberList members_{builder_.image};
    MessageCapture messages_;
    TempDir dir_;
    RunContext run_;
};
}  // namespace

TEST_F(DefineTask, ItemMembersBecomeGlobalItemsInListOrder) {
    members_.addItem("CUSTNO", 6, TypeNUM, 0);
    members_.addItem("AMOUNT", 5, TypePACK, 2);
    Task_Define task(members_.first());
    execute(task);
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"CUSTNO", "AMOUNT"}));
    EXPECT_EQ(Gex_Item::find("AMOUNT")->pCore()->decimals, 2u);
    EXPECT_EQ(task.currentNode, 0u);
    EXPECT_EQ(Condition::returnCode, 0);
}

TEST_F(DefineTask, AnEmptyListDefinesNothing) {
    Task_Define task(0);
    execute(task);
    EXPECT_EQ(Gex_Item::list_pAll.count, 0);
    EXPECT_EQ(messages_.raw(), "");
}

TEST_F(DefineTask, TracesTheTaskAndEveryMemberDefined) {
    members_.addItem("CUSTNO", 6, TypeNUM, 0);
    members_.addItem("AMOUNT", 5, TypePACK, 2);
    const std::string path = dir_ / "define.trc";
    Module("ZQNTSTDF", "T1", kOtherUnits).start(AString(path), 6);
    Task_Define task(members_.first());
    execute(task);
    std::vector<std::string> lines = traceLines(path);
    auto count = [&](const std::string& line) { return std::count(lines.begin(), lines.end(), line); };
    EXPECT_EQ(count("<CLTSK-HA>Task_Define::execute()"), 1);
    EXPECT_EQ(count("<CLTSK-HA>Defined Item member"), 2);
    // The common analysis after the members adds the special words, which dump their cores too.
    EXPECT_GE(count("<MBICO-A0>========Gex_ItemCore::dump()========"), 2);
    EXPECT_EQ(count("<MBICO-A0>dataType(7)"), 1);
    EXPECT_EQ(count("<MBICO-A0>decimals(2)"), 1);
    EXPECT_EQ(count("<MBICO-A0>scope(0)"), 2);
}

TEST_F(DefineTask, AnUndefinedMemberTypeEndsTheRun) {
    for (std::uint8_t type : {0, 10}) {
        MemberList members(builder_.image);
        members.addOther(type, "ODD");
        run_.useImage(builder_);
        Condition::setup(messages_.handle());
        Task_Define task(members.first());
        EXPECT_THROW(task.execute(), CndSevereError) << int(type);
        EXPECT_NE(messages_.raw().find("62, ZQNCLTSK Undefined member type received"), std::string::npos)
            << messages_.raw();
    }
}

// A whole run through the entry: Control, then Define with item members.
TEST(DefineRequest, ItemMembersRunThroughTheEntry) {
    TempDir dir;
    MessageCapture messages;
    RunBuilder builder;
    builder.addControl(dir.path(), "RUN");
    MemberList members(builder.image);
    members.addItem("CUSTNO", 6, TypeNUM, 0);
    members.addItem("AMOUNT", 5, TypePACK, 2);
    builder.addRequest(2, members.first());
    EXPECT_EQ(builder.run(messages.handle(), messages.handle()), 0) << messages.raw();
}

// Applications: both in the class list, the last one defined is the run's last application,
// and a second Define task adds to the lists the first one filled.
TEST(DefineApplications, TwoRequestsAddToTheSameLists) {
    TempDir dir;
    MessageCapture messages;
    RunContext run;
    RunBuilder builder;
    std::uint32_t control = builder.addControl(dir.path(), "RUN");
    MemberList first(builder.image);
    first.addApplication("FIRST");
    first.addApplication("SECOND");
    MemberList second(builder.image);
    second.addApplication("THIRD");
    run.control(builder, control, messages);

    Task_Define(first.first()).execute();
    ASSERT_EQ(Gex_Appl::class_list.count, 2);
    EXPECT_EQ(taskSet.lastAppl, Gex_Appl::find("SECOND"));
    EXPECT_NE(Gex_Appl::find("FIRST"), nullptr);
    Task_Define(second.first()).execute();
    EXPECT_EQ(Gex_Appl::class_list.count, 3);
    EXPECT_EQ(taskSet.lastAppl, Gex_Appl::find("THIRD"));
    Gex_Appl::deleteAll();
}
