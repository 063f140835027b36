// Scenario scripts: one command a line, '#' starts a comment. The whole file is parsed and
// checked before anything runs, so a bad line stops the run with its line number.
#pragma once

#include <string>
#include <vector>

namespace runner {

enum class CommandKind {
    Wait,
    WaitFor,
    Tap,
    Down,
    Move,
    Up,
    Drag,
    Key,
    Background,
    Foreground,
    Host,
    HostResult,
    HostMissing,
    AdsReceived,
    AdsFailed,
    AdsAvailable,
    Review,
    CaptureFail,
    Shot,
    Dump,
    Quit,
};

struct Command {
    CommandKind kind = CommandKind::Quit;
    int line = 0;
    std::vector<float> numbers;     // coordinates, seconds
    int touchId = 0;                // down / move / up
    std::vector<std::string> words; // names, files, callback names, values
    bool flag = false;              // true|false arguments
};

struct ParseResult {
    std::vector<Command> commands;
    // "FILE:LINE: what is wrong" for the first bad line; empty when the script is good.
    std::string error;
};

ParseResult parseScenario(const std::string& text, const std::string& fileName);
ParseResult parseScenarioFile(const std::string& path);

} // namespace runner
