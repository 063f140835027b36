// Running the runner as a child process.
#include "tests/runner/RunnerProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <sstream>

// Starts the runner with posix_spawn inside a temporary folder, sends its output to files there,
// and turns its end into an exit code and two texts. The plain and scripted runs both end up in
// runSignalled, which does the spawning and waiting. The trace helpers read the file a scripted
// run leaves in the same folder, so they are called after it. The environment declared here is
// passed on to the child.
extern char** environ;

void RunnerProcess::write(const std::string& name, const std::string& text) const {
    EXPECT_TRUE(folder_.write(name, text)) << "cannot write " << folder_.file(name);
}

std::string RunnerProcess::read(const std::string& name) const {
    return readFileBytes(folder_.file(name));
}

bool RunnerProcess::exists(const std::string& name) const {
    return std::filesystem::exists(folder_.file(name));
}

// Takes files and whole folders alike. A name that does not exist is no error, so a test can call
// this before its first run.
void RunnerProcess::remove(const std::string& name) const {
    std::error_code ignored;
    std::filesystem::remove_all(folder_.file(name), ignored);
}

RunResult RunnerProcess::run(const std::vector<std::string>& args) const {
    // Signal 0 means no signal: the polling is skipped, so the empty ready function is never
    // called. Calling it would throw.
    return runSignalled(args, 0, {});
}

RunResult RunnerProcess::runSignalled(const std::vector<std::string>& args, int signal,
                                      const std::function<bool()>& ready) const {
    // posix_spawn wants an array of non-const pointers that ends in null. The entries point into
    // args, which stays alive for the whole call.
    std::vector<char*> argv{const_cast<char*>(QORVASH_BIN)};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const std::string out = folder_.file(".stdout"), err = folder_.file(".stderr");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order they were added: the output files are opened first, then the
    // child moves into the folder. Relative names in the arguments, such as script.txt, are
    // therefore looked up there.
    posix_spawn_file_actions_addchdir_np(&actions, folder().c_str());
    RunResult result;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, QORVASH_BIN, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number directly. The result then keeps its default exit code
    // of -1.
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << QORVASH_BIN;
        return result;
    }
    int status = 0;
    if (signal) {
        // Polled until ready or ended; the cap only keeps a broken run from hanging the test.
        for (int polls = 0; polls < 3000 && !ready(); ++polls) {
            // With WNOHANG this returns 0 while the child runs and its pid once it has ended. In
            // that case the child has been reaped, so the function must return here: its pid may
            // no longer be signalled or waited for.
            if (waitpid(pid, &status, WNOHANG) == pid) {
                ADD_FAILURE() << "the run ended before it was signalled";
                return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(".stdout"),
                        read(".stderr")};
            }
            usleep(10000);
        }
        // 3000 polls of 10 ms come to about 30 seconds; after that the signal is sent even if
        // ready never answered true.
        kill(pid, signal);
    }
    waitpid(pid, &status, 0);
    // A run ended by a signal gets 128 plus its number, as in a shell: SIGTERM, 15, gives 143.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = read(".stdout");
    result.err = read(".stderr");
    return result;
}

RunResult RunnerProcess::runScript(const std::string& script,
                                   std::vector<std::string> extra) const {
    write("script.txt", script);
    std::vector<std::string> args = {"--headless",  "--script", "script.txt", "--trace",
                                     "trace.jsonl", "--data",   "data"};
    args.insert(args.end(), extra.begin(), extra.end());
    return run(args);
}

std::vector<std::string> RunnerProcess::traceLines() const {
    std::vector<std::string> lines;
    std::istringstream in(read("trace.jsonl"));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> RunnerProcess::events(const std::string& ev) const {
    std::vector<std::string> lines;
    for (const std::string& line : traceLines())
        if (line.find("\"ev\":\"" + ev + "\"") != std::string::npos) lines.push_back(line);
    return lines;
}

std::pair<int, int> pngSize(const std::string& bytes) {
    // A PNG has an 8-byte signature, then a 4-byte length and a 4-byte chunk name, so the width
    // starts at byte 16 and the height at byte 20. Both are read only when all 24 bytes are there.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto word = [&bytes](size_t at) {
        // Reads four bytes, highest first: 0, 0, 2, 128 gives 2 * 256 + 128 = 640. The unsigned
        // cast matters because a plain char may be signed and would turn 128 into -128.
        int value = 0;
        for (size_t i = at; i < at + 4; ++i)
            value = value * 256 + int(static_cast<unsigned char>(bytes[i]));
        return value;
    };
    return {word(16), word(20)};
}
