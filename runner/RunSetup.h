// What every mode sets up before the game launches: the writable folder, the asset folder,
// the random seed and the trace; and the game's application object, made as the library's
// load would make it.
#pragma once

#include "runner/Options.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Application;
class JsonLinesTraceSink;
} // namespace engine

namespace plugins {
class AdsPlugin;
class AnalyticsPlugin;
class RatingPromptPlugin;
} // namespace plugins

namespace runner {

class RunSetup {
  public:
    RunSetup();
    ~RunSetup();
    RunSetup(const RunSetup&) = delete;
    RunSetup& operator=(const RunSetup&) = delete;

    // Sets the folders up given the checked asset folder; "" or what is wrong with --data.
    using FolderBoot = std::function<std::string(const std::string& assets)>;

    // Returns optionError(...) when a folder or the trace file cannot be used; "" when ready.
    // A headless run sets its folders up through `boot` (bootHeadless); without one, the window
    // uses --data or the player's own data folder, which dataDir() then names.
    std::string open(const Options& options, const FolderBoot& boot = nullptr);
    const std::string& dataDir() const { return dataDir_; }

  private:
    std::string openAll(const Options& options, const FolderBoot& boot);
    std::string openWindowFolders(const Options& options, const std::string& assets);

    std::string dataDir_;
    std::unique_ptr<engine::JsonLinesTraceSink> trace_;
};

// The game's application object with its GL context attributes set, before any view exists.
engine::Application* createGame();

// The window's end: detaches the view and resets every engine service, before the view goes.
void endGame();

// The run's ads, rating prompt and analytics, installed for as long as this lives; declared
// after the plug-ins it names, so they go only once they are uninstalled.
class InstalledPlugins {
  public:
    InstalledPlugins(plugins::AdsPlugin& ads, plugins::RatingPromptPlugin& rating,
                     plugins::AnalyticsPlugin& analytics);
    ~InstalledPlugins();
    InstalledPlugins(const InstalledPlugins&) = delete;
    InstalledPlugins& operator=(const InstalledPlugins&) = delete;
};

// "qorvash: <what>" on standard error; the exit code of a launch that failed (1).
int launchFailure(const char* what);
// "command line:N: OPTION: what", N the place of the option's value (0: the option was not
// given and its default is what failed).
std::string optionError(const Options& options, const std::string& option, const std::string& what);
// "qorvash: <error>" on standard error; the exit code of a bad command line (2).
int commandLineError(const std::string& error);

} // namespace runner
