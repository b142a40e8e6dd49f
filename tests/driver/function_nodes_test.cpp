/*
 * Lays out function entries in a run image, builds Function_Node objects from them and checks
 * their fields, their lookup by name, their removal and their trace output. Each test lays out its
 * entries first, then calls install(), and then passes the address of the first entry to
 * Function_Node::buildAll. The nodes are reached through the static list Function_Node::list_pAll
 * and through find(), so a test sees the result of buildAll and deleteAll without holding the
 * objects itself.
 */
#include "driver/function_nodes.h"

#include "tests/driver/control_list_fixture.h"

namespace {
struct FunctionSpec {
    const char* name;
    unsigned returnCodeForm;
    std::vector<std::pair<unsigned, unsigned>> parameters;
    const char* extraText = "";
    unsigned extraByte = 0;
};

class Functions : public ControlListRun {
protected:
    // Returns the address of the first entry, which is what buildAll takes. The nested list() call
    // lays out one function's parameter list while that function's own entry is being filled; a
    // function without parameters passes a size of zero there.
    std::uint32_t functions(const std::vector<FunctionSpec>& specs) {
        return list(specs.size(), functionLayout(), [&](std::size_t i, LaidOutRecord& e) {
            const FunctionSpec& s = specs[i];
            e.set("name", text(s.name));
            e.set("returnCodeForm", s.returnCodeForm);
            e.set("parameters", list(s.parameters.size(), functionParameterLayout(), [&](std::size_t p, LaidOutRecord& pe) {
                pe.set("firstByte", s.parameters[p].first);
                pe.set("secondByte", s.parameters[p].second);
            }));
            e.set("extraText", text(s.extraText));
            e.set("extraByte", s.extraByte);
        });
    }
};

TEST_F(Functions, KeepTheirEntriesAndParametersInOrder) {
    std::uint32_t first = functions({{"CALC", 2, {{1, 7}, {0, 3}, {1, 0}}, "EXTRA", 9}, {"NOPARMS", 1, {}}});
    install();
    Function_Node::buildAll(first);

    ASSERT_EQ(Function_Node::list_pAll.count, 2);
    Function_Node* calc = Function_Node::find("CALC");
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(objectOf<Function_Node>(Function_Node::list_pAll.first), calc);
    EXPECT_EQ(calc->name(), "CALC");
    EXPECT_EQ(calc->returnCodeForm(), 2);
    EXPECT_EQ(calc->extraText(), "EXTRA");
    EXPECT_EQ(calc->extraByte(), 9);
    ASSERT_EQ(calc->parameterDescriptors().count, 3);
    const std::pair<unsigned, unsigned> expected[] = {{1, 7}, {0, 3}, {1, 0}};
    // Parameter positions count from 1, so position p is compared with expected[p - 1]. Positions
    // 0 and 4 lie just outside the three entries and must give a null pointer.
    for (int p = 1; p <= 3; ++p) {
        Parameter_Descriptor* d = calc->parameterDescriptor(p);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->firstByte, expected[p - 1].first) << p;
        EXPECT_EQ(d->secondByte, expected[p - 1].second) << p;
    }
    EXPECT_EQ(calc->parameterDescriptor(0), nullptr);
    EXPECT_EQ(calc->parameterDescriptor(4), nullptr);

    Function_Node* none = Function_Node::find("NOPARMS");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->parameterDescriptors().count, 0);
    EXPECT_EQ(none->parameterDescriptor(1), nullptr);
}

TEST_F(Functions, AreFoundByTheirExactName) {
    // Two entries share the name F1, and the lookup must give the earlier one, with return code
    // form 1 and not 3. F* is a plain name here: it is found as written, but does not match F2.
    std::uint32_t first = functions({{"F1", 1, {}}, {"F1", 3, {}}, {"F*", 1, {}}});
    install();
    Function_Node::buildAll(first);
    EXPECT_EQ(Function_Node::find("F1")->returnCodeForm(), 1);
    EXPECT_NE(Function_Node::find("F*"), nullptr);
    EXPECT_EQ(Function_Node::find("F2"), nullptr);
    EXPECT_EQ(Function_Node::find("f1"), nullptr);
}

TEST_F(Functions, DeleteAllEmptiesTheList) {
    std::uint32_t first = functions({{"F1", 1, {{1, 1}}}});
    install();
    Function_Node::buildAll(first);
    Function_Node::deleteAll();
    EXPECT_EQ(Function_Node::list_pAll.count, 0);
    EXPECT_EQ(Function_Node::find("F1"), nullptr);
}

TEST_F(Functions, AreDumpedFromTraceLevelFour) {
    std::uint32_t first = functions({{"CALC", 2, {{1, 7}}, "X", 3}});
    install();
    // The level is set before buildAll because the dump is written while the nodes are being
    // built.
    traceAt(4);
    Function_Node::buildAll(first);
    const std::vector<std::string> expected = {
        "<CLFUN-A1>********Function_Node::dump()********",
        "<CLFUN-A1>--> name          (CALC)",
        "<CLFUN-A1>--> returnCodeForm(2)",
        "<CLFUN-A1>--> extraText     (X)",
        "<CLFUN-A1>--> extraByte     (3)",
        "<CLFUN-A1>--> parameter     (1,7)",
    };
    EXPECT_EQ(traceLines(), expected);
}
}  // namespace
