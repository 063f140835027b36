// The window mode where no display can show it: one line on standard error and exit code 3 at
// once, before any folder is made or any sound is played.
#include "tests/runner/RunnerProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets (or, with nullopt, unsets) a variable of the environment the runner inherits, and puts
// it back afterwards.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(NoDisplay, TheWindowSaysSoInOneLineAndEnds) {
    const struct {
        std::optional<std::string> display;
        std::string why;
    } cases[] = {
        {std::nullopt, "DISPLAY and WAYLAND_DISPLAY are unset"},
        {":64999", "the X server at DISPLAY=:64999 does not answer"},
    };
    const ScopedVariable noDriver("SDL_VIDEODRIVER", std::nullopt);
    const ScopedVariable noWayland("WAYLAND_DISPLAY", std::nullopt);
    for (const auto& c : cases) {
        const ScopedVariable display("DISPLAY", c.display);
        RunnerProcess runner;
        const RunResult result = runner.run({"--data", "data"});
        EXPECT_EQ(result.exitCode, 3) << c.why;
        EXPECT_EQ(result.err, "qorvash: no display to open the window on (" + c.why +
                                  "); --headless plays without one\n");
        EXPECT_FALSE(runner.exists("data")) << c.why;
    }
}

} // namespace
