// The check of one case of a table of definitions that the reader refuses or that generate.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/zqngen_run.h"

// Runs the case (runDefinitionCase). A refused one reaches no internal error and writes nothing;
// one that generates an application writes a program (named after mbrName) that passes GnuCOBOL's
// check. A map group's run is not compiled here.
inline void checkDefinitionCase(const TempDir& dir, const nlohmann::json& definition, int status,
                                const std::string& message, const std::string& what) {
    const ZqngenResult result = runDefinitionCase(dir, definition, status, message, what);
    if (status == 0 && definition["tasks"].back().contains("genMapGroup")) return;
    if (status == 0) {
        const nlohmann::json& control = definition["tasks"][0]["control"];
        // The midrange target's programs are read as its compiler reads them, the monitors' with
        // the names their translator declares; the PC monitor's program is a .CCP.
        const nlohmann::json target = control.value("targSys", nlohmann::json());
        const std::string system = target.is_string() ? target.get<std::string>() : std::string();
        const std::string program = control["mbrName"].get<std::string>() + (system == "DKWTXMR" ? ".CCP" : ".CBL");
        EXPECT_EQ(cobolDiagnosticsText(dir / ("out/" + program), dialectOf(system), isMonitorTarget(system)), "")
            << what;
        return;
    }
    EXPECT_EQ(result.err.find("ZQN0062"), std::string::npos) << what << "\n" << result.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "out")) << what;
}
