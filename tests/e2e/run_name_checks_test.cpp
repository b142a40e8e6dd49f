// The run's name names its files (PAYROLL.PCF, PAYROLL.JCX) and its jobs on their job cards
// ("//PAYROLL JOB ..."): mbrName is a job name (1 to 8 capital letters, digits, #, @ or $, no digit
// first), and on DKWTXMR the symbolic parameter QYZGMBR, after which that target names the run's
// files and the parts of its preparation commands and jobs, is such a name in either case. Anything else is
// refused by the reader with its place, and nothing is written.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/prepared_tables.h"
#include "tests/support/test_paths.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;

constexpr int kRefusedByReader = 2;

json example(const char* name) { return json::parse(fileText(std::string(ZQN_SOURCE_ROOT) + "/examples/" + name)); }

json& control(json& definition) { return definition["tasks"][0]["control"]; }

// A QYZGMBR after the example's own parameters: the last of that name wins.
void runName(json& definition, const char* name) {
    control(definition)["symbolicParameters"].push_back({{"name", "QYZGMBR"}, {"value", name}});
}

struct Case {
    const char* what;
    const char* example;
    void (*change)(json&);
    int status;
    const char* message;  // in the messages; for a refusal with the JSON path
};

const Case kCases[] = {
    {"a run named with a quotation mark", "batch_application.json",
     [](json& d) { control(d)["mbrName"] = "A\"B"; }, kRefusedByReader,
     "tasks[0].control.mbrName: expected 1 to 8 capital letters, digits, #, @ or $, no digit first (the job name of "
     "the run's job cards, //mbrName JOB), found \"A\\\"B\""},
    {"a run named with an apostrophe", "batch_application.json", [](json& d) { control(d)["mbrName"] = "A'B"; },
     kRefusedByReader, "tasks[0].control.mbrName: expected 1 to 8 capital letters, digits, #, @ or $, no digit first"},
    {"a DKWTXMR run named with a byte above 127", "dkwtxmr_application.json",
     [](json& d) { runName(d, "\xC3\xA9"); }, kRefusedByReader,
     "symbolicParameters[5].value: expected 0 to 8 letters of either case, digits, #, @ or $, no digit first (the "
     "name of the run's files and jobs on DKWTXMR, QYZGMBR.PCF), found \"\xC3\xA9\""},
    {"a DKWTXMR run named with an apostrophe", "dkwtxmr_application.json", [](json& d) { runName(d, "R'1"); },
     kRefusedByReader, "symbolicParameters[5].value: expected 0 to 8 letters of either case"},
    // SEND PART(ORD(P C), END ORD(P C and :part name=ORD(P C.RXP would end the name early.
    {"a DKWTXMR run named with a parenthesis and a blank", "dkwtxmr_application.json",
     [](json& d) { runName(d, "ORD(P C"); }, kRefusedByReader,
     "symbolicParameters[5].value: expected 0 to 8 letters of either case, digits, #, @ or $, no digit first (the "
     "name of the run's files and jobs on DKWTXMR, QYZGMBR.PCF), found \"ORD(P C\""},
    {"a DKWTXMR run named with blanks", "dkwtxmr_application.json", [](json& d) { runName(d, "     "); },
     kRefusedByReader, "symbolicParameters[5].value: expected 0 to 8 letters of either case"},
    // The run ended at 12 with message 58 where the files' names grew past the system's.
    {"a DKWTXMR run name of 300 characters", "dkwtxmr_application.json",
     [](json& d) { runName(d, std::string(300, 'A').c_str()); }, kRefusedByReader,
     "symbolicParameters[5].value: expected 0 to 8 letters of either case"},
    {"a DKWTXMR run name given in lower case", "dkwtxmr_application.json", [](json& d) {
         control(d)["symbolicParameters"].push_back({{"name", "qyzgmbr"}, {"value", "A/B"}});
     },
     kRefusedByReader, "symbolicParameters[5].value: expected 0 to 8 letters of either case"},
    {"a DKWTXMR run name that is a part name", "dkwtxmr_application.json", [](json& d) { runName(d, "RUN1"); },
     exampleStatus("dkwtxmr_application.json"), "RUN1.PCF"},
    {"a DKWTXMR run name in lower case, which the run upper-cases", "dkwtxmr_application.json",
     [](json& d) { runName(d, "run1"); }, exampleStatus("dkwtxmr_application.json"), "RUN1.PCF"},
    {"QYZGMBR on another target names nothing", "batch_application.json", [](json& d) { runName(d, "R'1"); }, 0,
     ""},
};
}  // namespace

class RunNameChecks : public ZqngenTest {};

TEST_F(RunNameChecks, ARunNameANameOrJobCardCannotHoldIsRefused) {
    for (const Case& c : kCases) {
        json definition = example(c.example);
        c.change(definition);
        std::filesystem::remove_all(dir / "out");
        const ZqngenResult result = runZqngenOn(dir, definition);
        EXPECT_EQ(result.status, c.status) << c.what << "\n" << result.err;
        if (c.status == kRefusedByReader) {
            EXPECT_NE(result.err.find(c.message), std::string::npos) << c.what << "\n" << result.err;
            EXPECT_FALSE(std::filesystem::exists(dir / "out")) << c.what;
        } else if (*c.message != '\0') {
            EXPECT_TRUE(std::filesystem::exists(dir / ("out/" + std::string(c.message)))) << c.what;
        }
    }
}
