/*
 * Runs the Define task over member lists laid out in a caller image and checks what it leaves
 * behind: items, applications, trace lines and messages. MemberList chains nodes that hold a type
 * and the address of a definition head, which in turn points to the body. Most tests start
 * Task_Define directly on the first node's address, and one goes through the run entry. Items and
 * applications land in static lists, so a later Define task in the same run adds to them.
 */
#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/member_definition.h"
#include "driver/run_entry.h"
#include "driver/tasks.h"
#include "model/application.h"
#include "model/items.h"
#include "platform/caller_memory.h"
#include "services/condition.h"
#include "services/files.h"
#include "services/module.h"
#include "services/task_set.h"
#include "tests/support/class_lists.h"
#include "tests/support/laid_out_record.h"
#include "tests/support/message_capture.h"
#include "tests/support/run_builder.h"
#include "tests/support/run_context.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written_lines.h"
#include "workbench/reader/application_member_layout.h"
#include "workbench/reader/image_builder.h"
#include "workbench/reader/member_definitions_layout.h"

namespace {
// A member-definition list laid out in an image: item members and members of other types.
class MemberList {
public:
    // Keeps a reference, so the image must outlive the list. Several lists may share one image.
    explicit MemberList(ImageBuilder& image) : image_(image) {}

    void addItem(const std::string& name, std::uint16_t bytes, Enum_DataType type, std::uint8_t decimals) {
        // The body is laid out before the head, because the head stores the body's address.
        LaidOutRecord body(image_, itemMemberBodyLayout());
        body.set("bytes", bytes).set("dataType", type).set("decimals", decimals);
        add(MemberDefinitionNodeView::kItem, head(memberHeadLayout(), name, body.address()));
    }
    // An application with an empty body.
    void addApplication(const std::string& name) {
        // Applications take their head layout from applicationMemberLayout() and not from
        // memberHeadLayout(), which the other kinds use.
        const MemberLayout& layout = applicationMemberLayout();
        add(MemberDefinitionNodeView::kApplication, head(layout.head, name, LaidOutRecord(image_, layout.body).address()));
    }
    // A member of another type whose body is zero bytes.
    void addOther(std::uint8_t type, const std::string& name) {
        add(type, head(memberHeadLayout(), name, image_.allocate(kOtherBodySize)));
    }
    std::uint32_t first() const { return nodes_.first(); }

private:
    static constexpr std::uint32_t kOtherBodySize = 64;

    // Returns the head's address, which becomes the node's `definition`. The task thus reaches a
    // member's fields in two steps, from node to head and from head to body.
    std::uint32_t head(const RecordLayout& layout, const std::string& name, std::uint32_t body) {
        return LaidOutRecord(image_, layout).set("body", body).set("name", name).address();
    }
    // Nodes are linked in the order of the calls, and the tests rely on this for the order of
    // items and for which application is the last.
    void add(std::uint8_t type, std::uint32_t definition) { nodes_.add().set("type", type).set("definition", definition); }

    ImageBuilder& image_;
    // Initialized from image_, so it has to stay declared after it.
    LaidOutList nodes_{image_, memberNodeLayout()};
};

// Names come back in list order, so comparing the result checks the order as well as the contents.
std::vector<std::string> itemNames() {
    return namesIn<Gex_Item>(Gex_Item::list_pAll, [](const Gex_Item& object) { return object.pCore()->gexName(); });
}

// The Define task run inside a run of our own, after a Control task.
class DefineTask : public ::testing::Test {
protected:
    // The Control task comes first and uses the image in builder_, so a test adds its members
    // before calling this.
    void execute(Task_Define& task) {
        std::uint32_t record = builder_.addControl(dir_.path(), "RUN");
        run_.control(builder_, record, messages_);
        task.execute();
    }

    // Must stay declared before members_, which is constructed with a reference to its image.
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
    // The task's node address is back at 0 once the chain has been walked to its end.
    EXPECT_EQ(task.currentNode, 0u);
    EXPECT_EQ(Condition::returnCode, 0);
}

TEST_F(DefineTask, AnEmptyListDefinesNothing) {
    // Address 0 stands for a list without nodes.
    Task_Define task(0);
    execute(task);
    EXPECT_EQ(Gex_Item::list_pAll.count, 0);
    EXPECT_EQ(messages_.raw(), "");
}

TEST_F(DefineTask, TracesTheTaskAndEveryMemberDefined) {
    members_.addItem("CUSTNO", 6, TypeNUM, 0);
    members_.addItem("AMOUNT", 5, TypePACK, 2);
    const std::string path = dir_ / "define.trc";
    // Started before execute() so that the whole task is traced. The Module object is a temporary,
    // but the trace it starts stays on after it is gone.
    Module("ZQNTSTDF", "T1", kOtherUnits).start(AString(path), 6);
    Task_Define task(members_.first());
    execute(task);
    std::vector<std::string> lines = traceLines(path);
    // Whole lines are compared, so the tag in front must match as well as the text.
    auto count = [&](const std::string& line) { return std::count(lines.begin(), lines.end(), line); };
    EXPECT_EQ(count("<CLTSK-HA>Task_Define::execute()"), 1);
    EXPECT_EQ(count("<CLTSK-HA>Defined Item member"), 2);
    // The common analysis after the members adds the special words, which dump their cores too.
    EXPECT_GE(count("<MBICO-A0>========Gex_ItemCore::dump()========"), 2);
    // Exact counts hold here despite the extra dumps: of the two items only AMOUNT has 2 decimals,
    // and scope(0) may appear just twice among all the cores.
    EXPECT_EQ(count("<MBICO-A0>dataType(7)"), 1);
    EXPECT_EQ(count("<MBICO-A0>decimals(2)"), 1);
    EXPECT_EQ(count("<MBICO-A0>scope(0)"), 2);
}

TEST_F(DefineTask, AnUndefinedMemberTypeEndsTheRun) {
    for (std::uint8_t type : {0, 10}) {
        MemberList members(builder_.image);
        members.addOther(type, "ODD");
        // The image is installed again on each pass, after that pass has added its own list to it.
        run_.useImage(builder_);
        // No Control task runs in this test, so the message output is directed to the capture by
        // hand.
        Condition::setup(messages_.handle());
        Task_Define task(members.first());
        // The cast prints the type as a number; a std::uint8_t would be streamed as a character.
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
    // Request 2 is the Define task. It is added after the Control record, which the run needs
    // first.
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
    // Both lists are laid out before the Control task runs, so the two Define tasks work on the
    // same image.
    MemberList first(builder.image);
    first.addApplication("FIRST");
    first.addApplication("SECOND");
    MemberList second(builder.image);
    second.addApplication("THIRD");
    run.control(builder, control, messages);

    Task_Define(first.first()).execute();
    ASSERT_EQ(Gex_Appl::class_list.count, 2);
    // SECOND is the later node of the first list. The next task moves lastAppl on to THIRD while
    // the count grows from 2 to 3.
    EXPECT_EQ(taskSet.lastAppl, Gex_Appl::find("SECOND"));
    EXPECT_NE(Gex_Appl::find("FIRST"), nullptr);
    Task_Define(second.first()).execute();
    EXPECT_EQ(Gex_Appl::class_list.count, 3);
    EXPECT_EQ(taskSet.lastAppl, Gex_Appl::find("THIRD"));
    // The class list is static, so the applications are deleted here and do not stay for later
    // tests.
    Gex_Appl::deleteAll();
}
