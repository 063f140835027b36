// Runs the built `qorvash` in a folder of its own, as a user would from a shell, and gives
// back its exit code, what it printed and the files it wrote.
#pragma once

#include "tests/support/TempFolder.h"

#include <functional>
#include <string>
#include <vector>

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class RunnerProcess {
  public:
    // The folder the runner runs in, ending in '/'.
    const std::string& folder() const { return folder_.path(); }
    // Writes a file (a script) into the folder.
    void write(const std::string& name, const std::string& text) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;
    void remove(const std::string& name) const;

    RunResult run(const std::vector<std::string>& args) const;
    // Starts the run, sends it `signal` once `ready` answers true, and waits for its end.
    RunResult runSignalled(const std::vector<std::string>& args, int signal,
                           const std::function<bool()>& ready) const;
    // Runs `script` headless with a trace into "trace.jsonl" and data in "data/".
    RunResult runScript(const std::string& script, std::vector<std::string> extra = {}) const;
    // The trace lines of the last runScript.
    std::vector<std::string> traceLines() const;
    // The trace lines whose event is `ev`.
    std::vector<std::string> events(const std::string& ev) const;

  private:
    TempFolder folder_{"runner"};
};

// The width and height in a PNG file's header; {0, 0} when it is no PNG.
std::pair<int, int> pngSize(const std::string& bytes);
