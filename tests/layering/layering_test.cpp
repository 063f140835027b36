// The layers include downwards only. Every include of every source file is resolved to a file
// of the repository as the compiler would find it (beside the including file first, then from
// the root), so a relative include that climbs into another layer is caught like any other.
// Inside game/ the folders point one way too: base; bridge and kit on it; screens and stages on
// those (creating each other's scenes, the one cycle allowed); start-up (app) on top.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = QORVASH_SOURCE_DIR;

struct Layer {
    std::string folder;
    std::set<std::string> mayInclude; // besides its own folder
};

const std::set<std::string> kGameBelowScreens = {"engine", "plugins", "game/base", "game/bridge",
                                                 "game/kit"};

std::set<std::string> with(std::set<std::string> folders, std::initializer_list<const char*> more) {
    for (const char* folder : more)
        folders.insert(folder);
    return folders;
}

const std::set<std::string> kWholeGame =
    with(kGameBelowScreens, {"game/screens", "game/stages", "game/app"});

// The most specific folder first: a path belongs to the first layer whose folder holds it.
const std::vector<Layer> kLayers = {
    {"engine", {}},
    {"plugins", {"engine"}},
    {"game/base", {"engine", "plugins"}},
    {"game/bridge", {"engine", "plugins", "game/base"}},
    {"game/kit", {"engine", "plugins", "game/base"}},
    {"game/screens", with(kGameBelowScreens, {"game/stages"})},
    {"game/stages", with(kGameBelowScreens, {"game/screens"})},
    {"game/app", with(kGameBelowScreens, {"game/screens", "game/stages"})},
    {"game", {}}, // a file of game/ outside its folders has no place in the order yet
    {"runner", with(kWholeGame, {})},
    {"web", with(kWholeGame, {"runner"})},
    {"android", with(kWholeGame, {})},
    {"bench", with(kWholeGame, {"runner"})},
    {"tests", {}},
};

bool holds(const std::string& folder, const std::string& path) {
    return path.compare(0, folder.size(), folder) == 0 &&
           (path.size() == folder.size() || path[folder.size()] == '/');
}

const Layer* layerOf(const std::string& path) {
    for (const Layer& layer : kLayers)
        if (holds(layer.folder, path)) return &layer;
    return nullptr;
}

// The repository path of an existing file, or nothing when `path` leaves the repository.
std::optional<std::string> repositoryPath(const fs::path& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    const std::string relative = path.lexically_normal().lexically_relative(kRoot).string();
    if (relative.empty() || relative.rfind("..", 0) == 0) return std::nullopt;
    return relative;
}

// The file an include names, as the compiler finds it: a quoted name beside the including file
// first, then from the root (the one include folder of the repository's targets). Nothing for
// a system header.
std::optional<std::string> resolve(const std::string& includer, const std::string& included,
                                   bool quoted) {
    if (quoted) {
        const auto beside = repositoryPath(kRoot / fs::path(includer).parent_path() / included);
        if (beside) return beside;
    }
    return repositoryPath(kRoot / included);
}

bool allowed(const std::string& includer, const std::string& target) {
    const Layer* from = layerOf(includer);
    const Layer* to = layerOf(target);
    if (!from || !to) return true;
    return from == to || from->mayInclude.count(to->folder) > 0;
}

struct Include {
    int line;
    std::string written;
    std::string target; // repository path
};

std::vector<Include> repositoryIncludes(const std::string& file) {
    static const std::regex include(R"(^\s*#\s*include\s*(["<])([^">]+)[">])");
    std::vector<Include> found;
    std::ifstream in(kRoot / file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::smatch match;
        if (!std::regex_search(line, match, include)) continue;
        const auto target = resolve(file, match[2].str(), match[1].str() == "\"");
        if (target) found.push_back({number, match[2].str(), *target});
    }
    return found;
}

bool isSource(const fs::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inl";
}

// Every source file of the layers that are checked (all but the tests), as repository paths.
std::vector<std::string> checkedSources() {
    std::vector<std::string> files;
    for (const char* top : {"engine", "plugins", "game", "runner", "web", "android", "bench"}) {
        if (!fs::is_directory(kRoot / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(kRoot / top))
            if (entry.is_regular_file() && isSource(entry.path()))
                files.push_back(entry.path().lexically_relative(kRoot).string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

struct IncludeCase {
    const char* includer;
    const char* written;
    bool quoted;
    bool allowed;
    friend void PrintTo(const IncludeCase& c, std::ostream* os) {
        *os << c.includer << " includes " << (c.quoted ? "" : "<") << c.written
            << (c.quoted ? "" : ">");
    }
};

std::string caseName(const ::testing::TestParamInfo<IncludeCase>& info) {
    std::string name = std::string(info.param.includer) + "_" + info.param.written;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
    return name;
}

class LayerRule : public ::testing::TestWithParam<IncludeCase> {};

TEST_P(LayerRule, ResolvesTheIncludeAndAllowsOnlyLayersBelow) {
    const IncludeCase& c = GetParam();
    const auto target = resolve(c.includer, c.written, c.quoted);
    ASSERT_TRUE(target) << c.written << " from " << c.includer << " names no file";
    EXPECT_EQ(allowed(c.includer, *target), c.allowed) << c.written << " -> " << *target;
}

INSTANTIATE_TEST_SUITE_P(
    Includes, LayerRule,
    ::testing::Values(
        IncludeCase{"engine/core/Log.cpp", "engine/core/Log.h", true, true},
        IncludeCase{"engine/core/Log.cpp", "Log.h", true, true},
        IncludeCase{"engine/core/Log.cpp", "plugins/Ads.h", true, false},
        IncludeCase{"engine/core/Log.cpp", "../../game/base/GameGlobals.h", true, false},
        IncludeCase{"engine/core/Log.cpp", "../../runner/Options.h", true, false},
        IncludeCase{"engine/core/Log.cpp", "game/base/GameGlobals.h", false, false},
        IncludeCase{"plugins/Ads.h", "engine/core/Trace.h", true, true},
        IncludeCase{"plugins/Ads.h", "game/bridge/CommanBridge.h", true, false},
        IncludeCase{"game/base/Settings.cpp", "../bridge/HostActivity.h", true, false},
        IncludeCase{"game/base/Settings.cpp", "game/kit/Placement.h", true, false},
        IncludeCase{"game/kit/Placement.cpp", "game/base/DesignScale.h", true, true},
        IncludeCase{"game/kit/Placement.cpp", "game/screens/SettingPanel.h", true, false},
        IncludeCase{"game/bridge/CommanBridge.cpp", "game/screens/Main_Screen.h", true, false},
        IncludeCase{"game/screens/Main_Screen.cpp", "game/stages/view_1.h", true, true},
        IncludeCase{"game/stages/view_1.cpp", "../screens/SettingPanel.h", true, true},
        IncludeCase{"game/stages/view_1.cpp", "game/app/AppDelegate.h", true, false},
        IncludeCase{"game/app/AppDelegate.cpp", "game/screens/SplashScreen.h", true, true},
        IncludeCase{"game/app/AppDelegate.cpp", "runner/Options.h", true, false},
        IncludeCase{"runner/Options.cpp", "game/bridge/HostActivity.h", true, true},
        IncludeCase{"runner/Options.cpp", "web/Page.h", true, false},
        IncludeCase{"web/Page.cpp", "runner/Options.h", true, true},
        IncludeCase{"android/JniEntry.cpp", "runner/Options.h", true, false},
        IncludeCase{"bench/bunnymark.cpp", "tests/support/TempFolder.h", true, false}),
    caseName);

TEST(Layering, NoSourceFileIncludesALayerAboveIt) {
    const std::vector<std::string> files = checkedSources();
    ASSERT_FALSE(files.empty()) << "no sources under " << kRoot;
    for (const std::string& file : files) {
        if (holds("game", file) && layerOf(file)->folder == "game")
            ADD_FAILURE() << file << " is in no folder of game/'s order";
        for (const Include& include : repositoryIncludes(file))
            if (!allowed(file, include.target))
                ADD_FAILURE() << file << ":" << include.line << " includes " << include.written
                              << " (" << include.target << ")";
    }
}

// Depth-first search for a cycle in the folder graph; the screens' and stages' edges between
// each other are left out, as the design draws that one.
bool reachesItself(const std::map<std::string, std::set<std::string>>& edges,
                   const std::string& start, const std::string& at, std::set<std::string>& seen) {
    const auto out = edges.find(at);
    if (out == edges.end()) return false;
    for (const std::string& next : out->second) {
        if (next == start) return true;
        if (seen.insert(next).second && reachesItself(edges, start, next, seen)) return true;
    }
    return false;
}

TEST(Layering, GameFoldersIncludeEachOtherWithoutACycleButTheScreensAndStages) {
    std::map<std::string, std::set<std::string>> edges;
    for (const std::string& file : checkedSources()) {
        const Layer* from = layerOf(file);
        if (!holds("game", file) || !from) continue;
        for (const Include& include : repositoryIncludes(file)) {
            const Layer* to = layerOf(include.target);
            if (!to || to == from || !holds("game", to->folder)) continue;
            const std::set<std::string> pair = {from->folder, to->folder};
            if (pair == std::set<std::string>{"game/screens", "game/stages"}) continue;
            edges[from->folder].insert(to->folder);
        }
    }
    for (const auto& [folder, out] : edges) {
        std::set<std::string> seen;
        EXPECT_FALSE(reachesItself(edges, folder, folder, seen)) << folder << " is on a cycle";
    }
}

} // namespace
