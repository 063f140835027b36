// The banner's room on every screen: once the banner has squeezed the home screen, each screen
// entered later and the stage after a share stand squeezed from their first frame, so the
// banner covers none of their buttons.
#include "tests/runner/RunnerProcess.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

// The buttons of the settings panel sit at y 1082; squeezed by 0.914 about the middle of the
// frame they show at y 1038.
constexpr const char* kScript = "wait 6\n"
                                "ads received home\n"
                                "wait 1.1\n"
                                "dump home.json\n"
                                "tap 425 600\n"
                                "wait 2.5\n"
                                "dump stage.json\n"
                                "tap 54 1038\n"
                                "wait 1\n"
                                "tap 378 1038\n"
                                "wait 0.1\n"
                                "host saveShareCallback\n"
                                "wait 1\n"
                                "dump shared.json\n"
                                "tap 162 1038\n"
                                "wait 2.5\n"
                                "dump back-home.json\n";

TEST(BannerRoom, EveryScreenEnteredWhileTheBannerShowsIsSqueezed) {
    RunnerProcess runner;
    const RunResult result = runner.runScript(kScript);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const struct {
        const char* dump;
        const char* scene;
    } screens[] = {{"home.json", "Main_Screen"},
                   {"stage.json", "view_1"},
                   {"shared.json", "view_1"},
                   {"back-home.json", "Main_Screen"}};
    for (const auto& screen : screens) {
        const std::string json = runner.read(std::string("out/shots/") + screen.dump);
        EXPECT_EQ(json.rfind(std::string("{\"scene\":\"") + screen.scene + "\"", 0), 0u)
            << screen.dump;
        EXPECT_NE(json.find("{\"path\":\"\",\"type\":\"Scene\",\"tag\":-1,\"x\":0.0,\"y\":0.0,"
                            "\"z\":0,\"scaleX\":1.0,\"scaleY\":0.914,"),
                  std::string::npos)
            << screen.dump << "\n"
            << json.substr(0, 300);
    }
    size_t shares = 0;
    for (const std::string& line : runner.events("host"))
        shares += line.find("\"method\":\"sharePhoto\"") != std::string::npos;
    EXPECT_EQ(shares, 1u) << "the share reached the host";
}

} // namespace
