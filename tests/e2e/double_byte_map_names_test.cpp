// A map's 4GL name in QYZMAP-NAME, the 8 bytes the run time finds the map by: a double-byte name
// is cut after its last whole character that fits with the shift codes the host holds around
// its run, so that the program's VALUE fits its picture.
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/cobol_check.h"
#include "tests/support/written_lines.h"
#include "tests/support/zqngen_run.h"

namespace {
using nlohmann::json;

class DoubleByteMapNames : public ZqngenTest {};

// The map parameters' definition on HXBTXMR under ZQNCVCHS, its map MAPA renamed everywhere.
json definitionWithMapNamed(const std::string& name) {
    json definition = e2eDefinitionJson("map_parameters.json");
    json& control = definition["tasks"][0]["control"];
    control["targSys"] = "HXBTXMR";
    control["symbolicParameters"] = json::array({{{"name", "QYZENV"}, {"value", "HXBTXMR"}}});
    control["convTableName"] = "ZQNCVCHS";
    const std::string renamed = std::regex_replace(definition.dump(), std::regex("\"MAPA\""), "\"" + name + "\"");
    return json::parse(renamed);
}

// The VALUE line after "QYZMAP-NAME", its literal's bytes between the quotes.
std::string mapNameValue(const std::vector<std::string>& lines) {
    for (std::size_t at = 0; at + 1 < lines.size(); ++at)
        if (lines[at].find("10  QYZMAP-NAME ") != std::string::npos && lines[at].find("PIC X(8)") != std::string::npos &&
            lines[at + 1].find("VALUE \"") != std::string::npos) {
            const std::string& value = lines[at + 1];
            const std::size_t open = value.find('"');
            return value.substr(open + 1, value.rfind('"') - open - 1);
        }
    return "(none)";
}
}  // namespace

TEST_F(DoubleByteMapNames, ANameIsCutToFitItsEightBytesWithItsShiftCodes) {
    const std::string so = "\x0E", si = "\x0F";
    // 客户名称北京 in GBK, the workstation code page of ZQNCVCHS.
    const std::string kehu = "\xBF\xCD\xBB\xA7";
    struct Case {
        const char* name;
        std::string value;  // as the program holds it: its runs between shift codes
    };
    const Case cases[] = {
        {"客户名称北京", so + kehu + "\xC3\xFB" + si},  // 6 bytes and their shift codes
        {"客户名", so + kehu + "\xC3\xFB" + si},        // fits as it stands
        {"A客户名称", "A" + so + kehu + si},             // 名 would take it to 9
        {"MAPB", "MAPB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> lines = generatedPart(dir, definitionWithMapNamed(c.name), "PAYROLL.CBL");
        EXPECT_EQ(mapNameValue(lines), c.value);
        EXPECT_EQ(cobolDiagnosticsText(dir / "out/PAYROLL.CBL", CobolDialect::Ibm, true), "");
    }
}
