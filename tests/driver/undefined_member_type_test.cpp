// A Define request whose member list holds a member of an undefined type, run through the
// entry: the run ends with the severe message and return code 12, and the members defined
// before it are deleted with the run.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "driver/member_definition.h"
#include "model/application.h"
#include "model/items.h"
#include "tests/support/laid_out_record.h"
#include "tests/support/message_capture.h"
#include "tests/support/run_builder.h"
#include "tests/support/temp_dir.h"
#include "workbench/reader/application_member_layout.h"
#include "workbench/reader/member_definitions_layout.h"

namespace {
// A member node of the given type pointing at a definition head of that layout whose body is
// `bodySize` zero bytes; links it after `previous` (0 for the first node). Returns the node.
std::uint32_t addMember(ImageBuilder& image, std::uint32_t previous, std::uint8_t type, const std::string& name,
                        const RecordLayout& headLayout, std::uint32_t bodySize) {
    LaidOutRecord head(image, headLayout);
    head.set("body", image.allocate(bodySize)).set("name", name).set("date", "").set("time", "");
    LaidOutRecord node(image, memberNodeLayout());
    node.set("type", type).set("definition", head.address());
    if (previous) LaidOutRecord::at(image, memberNodeLayout(), previous).set("next", node.address());
    return node.address();
}
}  // namespace

TEST(UndefinedMemberType, EndsTheRunWithReturnCode12AndTheDefinedMembersAreDeleted) {
    for (std::uint8_t type : {0, 10}) {
        TempDir dir;
        MessageCapture messages;
        RunBuilder builder;
        builder.addControl(dir.path(), "RUN");
        const std::uint32_t first = addMember(builder.image, 0, MemberDefinitionNodeView::kItem, "CUSTNO", memberHeadLayout(),
                                               itemMemberBodyLayout().size);
        const std::uint32_t second = addMember(builder.image, first, MemberDefinitionNodeView::kApplication, "APP",
                                                applicationMemberLayout().head, applicationMemberLayout().body.size);
        addMember(builder.image, second, type, "ODD", memberHeadLayout(), 64);
        builder.addRequest(2, first);
        EXPECT_EQ(builder.run(messages.handle(), messages.handle()), 12) << int(type);
        const std::string raw = messages.raw();
        EXPECT_NE(raw.find("ZQN0062S"), std::string::npos) << int(type) << "\n" << raw;
        EXPECT_NE(raw.find("ZQNCLTSK"), std::string::npos) << int(type) << "\n" << raw;
        EXPECT_NE(raw.find("Undefined member type received"), std::string::npos) << int(type) << "\n" << raw;
        EXPECT_EQ(Gex_Item::list_pAll.count, 0) << int(type);
        EXPECT_EQ(Gex_Appl::class_list.count, 0) << int(type);
    }
}
