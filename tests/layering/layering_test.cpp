// The layers include downwards only: engine/ nothing of plugins/, game/ or runner/; plugins/
// nothing of game/ or runner/; game/ nothing of runner/. Every source file is read, so a new
// include across a layer fails here whatever links.
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

struct Layer {
    std::string folder;
    std::vector<std::string> forbidden;
};

const std::vector<Layer> kLayers = {
    {"engine", {"plugins", "game", "runner"}},
    {"plugins", {"game", "runner"}},
    {"game", {"runner"}},
};

// The folder an include names first ("game" for "game/app/X.h"); "" for a system header.
std::string topFolder(const std::string& included) {
    const size_t slash = included.find('/');
    return slash == std::string::npos ? "" : included.substr(0, slash);
}

// Whether a file of `layer` may include `included`.
bool allowed(const Layer& layer, const std::string& included) {
    const std::string top = topFolder(included);
    for (const std::string& folder : layer.forbidden)
        if (top == folder) return false;
    return true;
}

// "FILE:LINE includes X" for every include of the file that crosses its layer.
std::vector<std::string> crossings(const Layer& layer, const std::filesystem::path& file,
                                   const std::string& shownName) {
    static const std::regex include(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
    std::vector<std::string> found;
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::smatch match;
        if (std::regex_search(line, match, include) && !allowed(layer, match[1]))
            found.push_back(shownName + ":" + std::to_string(number) + " includes " +
                            match[1].str());
    }
    return found;
}

bool isSource(const std::filesystem::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inl";
}

struct IncludeCase {
    const char* layer;
    const char* included;
    bool allowed;
    friend void PrintTo(const IncludeCase& c, std::ostream* os) {
        *os << c.layer << " includes " << c.included;
    }
};

class LayerRule : public ::testing::TestWithParam<IncludeCase> {};

TEST_P(LayerRule, ForbidsOnlyTheLayersAbove) {
    const IncludeCase& c = GetParam();
    const auto layer = std::find_if(kLayers.begin(), kLayers.end(),
                                    [&c](const Layer& l) { return l.folder == c.layer; });
    ASSERT_NE(layer, kLayers.end());
    EXPECT_EQ(allowed(*layer, c.included), c.allowed) << c.included;
}

INSTANTIATE_TEST_SUITE_P(Includes, LayerRule,
                         ::testing::Values(IncludeCase{"engine", "engine/core/Log.h", true},
                                           IncludeCase{"engine", "GLES2/gl2.h", true},
                                           IncludeCase{"engine", "plugins/Ads.h", false},
                                           IncludeCase{"engine", "game/app/GameGlobals.h", false},
                                           IncludeCase{"engine", "runner/Options.h", false},
                                           IncludeCase{"plugins", "engine/core/Trace.h", true},
                                           IncludeCase{"plugins", "game/bridge/CommanBridge.h",
                                                       false},
                                           IncludeCase{"plugins", "runner/RunSetup.h", false},
                                           IncludeCase{"game", "plugins/Ads.h", true},
                                           IncludeCase{"game", "runner/SceneDump.h", false},
                                           IncludeCase{"game", "gamepad/Pad.h", true}),
                         PrintedName());

TEST(Layering, NoSourceFileIncludesALayerAboveIt) {
    const std::filesystem::path root = QORVASH_SOURCE_DIR;
    std::vector<std::string> found;
    int files = 0;
    for (const Layer& layer : kLayers) {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(root / layer.folder)) {
            if (!entry.is_regular_file() || !isSource(entry.path())) continue;
            ++files;
            const std::string name = entry.path().lexically_relative(root).string();
            for (const std::string& crossing : crossings(layer, entry.path(), name))
                found.push_back(crossing);
        }
    }
    EXPECT_GT(files, 0) << "no sources under " << root;
    for (const std::string& crossing : found)
        ADD_FAILURE() << crossing;
}

} // namespace
