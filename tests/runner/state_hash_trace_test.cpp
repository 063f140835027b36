// The state hash in the trace: a line every --hash-every frames (none with 0), the same hash a
// dump of that frame prints, and with --dump-on-diff a dump with each hash that changed.
#include "tests/runner/RunnerProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs short scripts with different hash options and checks the trace lines as plain text, without
// a JSON parser. Each test takes its values from a line with this helper, which finds the quoted
// key, skips an opening quote and cuts at the next comma, quote or brace. A missing key gives an
// empty string, and a value holding one of those characters would be cut short.
std::string field(const std::string& line, const std::string& key) {
    const std::string quoted = "\"" + key + "\":";
    const size_t at = line.find(quoted);
    if (at == std::string::npos) return "";
    size_t begin = at + quoted.size();
    if (line[begin] == '"') ++begin;
    return line.substr(begin, line.find_first_of(",\"}", begin) - begin);
}

TEST(StateHashTrace, ALineEveryNFrames) {
    RunnerProcess runner;
    // An empty string passes no option and so checks the default of 60. The 0 case runs last on
    // the same runner, so its empty list also shows that lines of earlier runs are gone.
    for (const auto& [every, expected] :
         {std::pair<std::string, int>{"", 60}, {"30", 30}, {"7", 7}, {"0", 0}}) {
        std::vector<std::string> extra;
        if (!every.empty()) extra = {"--hash-every", every};
        ASSERT_EQ(runner.runScript("wait 3\n", extra).exitCode, 0);
        const std::vector<std::string> lines = runner.events("state_hash");
        // Zero has to leave the loop body here, because it is a divisor below.
        if (expected == 0) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        // Three seconds are 180 frames, so at least 3, 6 or 25 lines; more are allowed if the run
        // goes on past the wait.
        ASSERT_GE(lines.size(), size_t(180 / expected)) << every;
        for (size_t i = 0; i < lines.size(); ++i) {
            // The first line belongs to frame N, not to frame 0: with 7 the frames are 7, 14, 21.
            EXPECT_EQ(std::stoi(field(lines[i], "frame")), int(i + 1) * expected) << lines[i];
            EXPECT_EQ(field(lines[i], "hash").size(), 16u) << lines[i];
            EXPECT_FALSE(field(lines[i], "scene").empty()) << lines[i];
        }
    }
}

TEST(StateHashTrace, ADumpPrintsTheHashOfItsFrame) {
    RunnerProcess runner;
    // With a hash every frame, the last line in the trace is that of the frame the dump shows.
    ASSERT_EQ(runner.runScript("wait 4\ndump d.json\n", {"--hash-every", "1"}).exitCode, 0);
    const std::string last = runner.events("state_hash").back();
    const std::string dump = runner.read("out/shots/d.json");
    EXPECT_NE(dump.find("\"hash\":\"" + field(last, "hash") + "\""), std::string::npos)
        << last << "\n"
        << dump.substr(0, 120);
}

TEST(StateHashTrace, DumpOnDiffWritesADumpWithEachChangedHash) {
    RunnerProcess runner;
    ASSERT_EQ(runner.runScript("wait 6\n", {"--dump-on-diff", "--hash-every", "30"}).exitCode, 0);
    const std::vector<std::string> lines = runner.traceLines();
    // Empty at first, so the first hash counts as changed and must come with a dump.
    std::string previous;
    int dumps = 0, unchanged = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (field(lines[i], "ev") != "state_hash") continue;
        const std::string hash = field(lines[i], "hash");
        const bool dumped = lines[i].find("\"dump\":true") != std::string::npos;
        // Checked both ways: a changed hash without a dump fails, and so does a dump for an
        // unchanged one.
        EXPECT_EQ(dumped, hash != previous) << lines[i];
        unchanged += hash == previous;
        previous = hash;
        if (!dumped) continue;
        ++dumps;
        // The dump's own event is expected on the very next line, so that line must exist before
        // it is read.
        ASSERT_LT(i + 1, lines.size());
        const std::string file = field(lines[i + 1], "file");
        EXPECT_EQ(field(lines[i + 1], "ev"), "dump");
        EXPECT_NE(runner.read(file).find("\"hash\":\"" + hash + "\""), std::string::npos) << file;
    }
    // The first hash accounts for one dump, so a second one proves a real change during the run.
    EXPECT_GT(dumps, 1);
    EXPECT_GT(unchanged, 0) << "the splash holds still for a while";
}

} // namespace
