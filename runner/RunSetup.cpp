// Folders, seed, trace and the game's application object.
#include "runner/RunSetup.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/platform/Application.h"
#include "engine/platform/EngineReset.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "game/app/AppInit.h"
#include "game/base/ScreenPictures.h"
#include "plugins/Ads.h"
#include "plugins/Analytics.h"
#include "plugins/RatingPrompt.h"
#include "runner/RunFailure.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#ifndef QORVASH_ASSETS_DIR
// Prepares a run from its parsed options and holds what must be undone afterwards.
// RunSetup::open() goes through openAll(), which checks the asset folder, sets up the data folder,
// then the screenshot folder, the report file and the trace, and stops at the first error. Errors
// are returned as optionError() text; commandLineError() and launchFailure() print a line, note it
// for the report and give the exit code. InstalledPlugins and RunSetup undo their registrations in
// their destructors.
#define QORVASH_ASSETS_DIR "assets"
#endif

namespace runner {
namespace {

// A variable that is set but empty counts as unset. With only HOME=/home/me the result is
// "/home/me/.local/share/qorvash"; with neither variable it is a folder relative to the working
// directory.
std::string playerDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/qorvash";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/qorvash";
    return "qorvash-data";
}

// The first of the splash's pictures the folder lacks; "" when it has them all. A folder
// without them is not the game's (the later screens' pictures may sit on atlas pages), and a
// run from it would show nothing, with a missing-asset line for every picture.
std::string firstMissing(const std::string& assets) {
    // Taking an error code keeps the check from throwing; a picture that cannot be examined counts
    // as missing.
    std::error_code ignored;
    for (const std::string& picture : screenPictures("SplashScreen"))
        if (!std::filesystem::is_regular_file(std::filesystem::path(assets) / picture, ignored))
            return picture;
    return "";
}

// Asked before the trace opens its file, which would say so on standard error itself.
bool canWrite(const std::string& path) {
    if (path == "-") return true;
    // Mode "w" creates the file or empties an existing one, so earlier content is gone even if a
    // later setup step fails.
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file) std::fclose(file);
    return file != nullptr;
}

} // namespace

RunSetup::RunSetup() = default;

RunSetup::~RunSetup() {
    // The trace holds a plain pointer to the sink, so it is detached before trace_ destroys it.
    if (trace_) engine::Trace::detach(trace_.get());
}

std::string RunSetup::open(const Options& options, const FolderBoot& boot) {
    // The run's one line on standard error says what is wrong; the engine's own lines would
    // only repeat it.
    const bool echo = engine::logEcho();
    // The wrapper exists so that every early return in openAll() still comes back here to restore
    // the echo setting.
    engine::setLogEcho(false);
    std::string error = openAll(options, boot);
    engine::setLogEcho(echo);
    return error;
}

std::string RunSetup::openWindowFolders(const Options& options, const std::string& assets) {
    dataDir_ = options.dataDir.empty() ? playerDataFolder() : options.dataDir;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->setWritablePath(dataDir_))
        return optionError(options, "--data", "cannot use '" + dataDir_ + "' as the data folder");
    files->setSearchPaths({assets});
    engine::Random::shared().seed(options.seed);
    return "";
}

std::string RunSetup::openAll(const Options& options, const FolderBoot& boot) {
    const std::string assets = options.assetsDir.empty() ? QORVASH_ASSETS_DIR : options.assetsDir;
    if (!std::filesystem::is_directory(assets))
        return optionError(options, "--assets", "no asset folder '" + assets + "'");
    if (const std::string missing = firstMissing(assets); !missing.empty())
        return optionError(options, "--assets",
                           "'" + assets + "' is not the game's asset folder (no " + missing + ")");
    if (!boot) {
        // This error already went through optionError(), while the text from boot has not and is
        // wrapped below.
        if (std::string error = openWindowFolders(options, assets); !error.empty()) return error;
    } else if (std::string error = boot(assets); !error.empty()) {
        return optionError(options, "--data", error);
    }
    // The default folder is made only when something is written into it.
    if (options.valueAt.count("--shots")) {
        std::error_code error;
        // The error code is not looked at; the folder check that follows decides, so a folder that
        // already exists is fine.
        std::filesystem::create_directories(options.shotsDir, error);
        if (!std::filesystem::is_directory(options.shotsDir))
            return optionError(options, "--shots",
                               "cannot make the screenshot folder '" + options.shotsDir + "'");
    }
    if (!options.reportFile.empty() && !canWrite(options.reportFile))
        return optionError(options, "--report",
                           "cannot write the report to '" + options.reportFile + "'");
    if (!options.traceFile.empty()) {
        const std::string refused = "cannot write the trace to '" + options.traceFile + "'";
        if (!canWrite(options.traceFile)) return optionError(options, "--trace", refused);
        trace_ = std::make_unique<engine::JsonLinesTraceSink>(options.traceFile);
        if (!trace_->ok()) return optionError(options, "--trace", refused);
        // Attached only once the sink is known to be open, so a refused trace file never receives
        // events.
        engine::Trace::attach(trace_.get());
    }
    return "";
}

engine::Application* createGame() {
    appInit(nullptr);
    engine::Application* app = engine::Application::getInstance();
    // Without an application object the null pointer is returned to the caller, which has to check
    // it.
    if (app) app->initGLContextAttrs();
    return app;
}

void endGame() {
    engine::Director::getInstance()->detachView();
    engine::resetEngine();
}

InstalledPlugins::InstalledPlugins(plugins::AdsPlugin& ads, plugins::RatingPromptPlugin& rating,
                                   plugins::AnalyticsPlugin& analytics) {
    plugins::Ads::install(&ads);
    plugins::RatingPrompt::install(&rating);
    plugins::Analytics::install(&analytics);
}

InstalledPlugins::~InstalledPlugins() {
    // Uninstalled in the reverse order of the constructor.
    plugins::Analytics::install(nullptr);
    plugins::RatingPrompt::install(nullptr);
    plugins::Ads::install(nullptr);
}

int launchFailure(const char* what) {
    std::fprintf(stderr, "qorvash: %s\n", what);
    // Noted as well as printed, so that failingLine() prefers it to the last logged line.
    noteFailure(std::string("qorvash: ") + what);
    return 1;
}

std::string optionError(const Options& options, const std::string& option,
                        const std::string& what) {
    // With --data's value at place 3, the text starts "command line:3: --data: ". An option
    // missing from valueAt gives place 0.
    const auto at = options.valueAt.find(option);
    const size_t argument = at == options.valueAt.end() ? 0 : at->second;
    return "command line:" + std::to_string(argument) + ": " + option + ": " + what;
}

int commandLineError(const std::string& error) {
    std::fprintf(stderr, "qorvash: %s\n", error.c_str());
    noteFailure("qorvash: " + error);
    // RunReport::finish() treats 2, like 1, as a failed run and puts the noted line into the
    // report.
    return 2;
}

} // namespace runner
