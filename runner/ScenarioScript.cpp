// Parsing and checking of scenario scripts.
#include "runner/ScenarioScript.h"

#include "engine/input/KeyCode.h"
#include "game/bridge/HostActivity.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace runner {
namespace {

using Words = std::vector<std::string>;

// Turns script text into a list of checked commands, or into one error naming the file and line.
// parseScenarioFile() reads the file and passes its text to parseScenario(), which strips
// comments, splits each line at white space and gives the words to a LineParser. That picks a
// method by the first word, and the method fills the Command and returns "" or an error text.
// Names of keys, host callbacks and host methods are checked here too, so a bad script is refused
// before any of it plays.
Words splitWords(const std::string& line) {
    Words words;
    std::istringstream in(line);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// A '#' starts a comment even inside a word, and there is no way to quote it: "shot a#b.png"
// becomes "shot a".
std::string stripComment(const std::string& line) {
    const size_t hash = line.find('#');
    return hash == std::string::npos ? line : line.substr(0, hash);
}

// The most frames one step can count, at 60 frames a second.
constexpr double kLongestDuration = double(std::numeric_limits<int>::max()) / 60.0;

bool parseNumber(const std::string& word, float& out) {
    // strtof sets errno on a range error but does not clear it on success, so an old value would
    // be mistaken for a failure.
    errno = 0;
    char* end = nullptr;
    const float value = std::strtof(word.c_str(), &end);
    // The whole word has to be used up, so "12px" is refused, as are "nan", "inf" and numbers too
    // large for a float. On failure out keeps its value.
    if (end == word.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

bool parseBool(const std::string& word, bool& out) {
    // The comma stores the value first and then returns true for "parsed", which is separate from
    // the value itself.
    if (word == "true") return out = true, true;
    if (word == "false") return out = false, true;
    return false;
}

// Parses one command line; returns an error text or "".
class LineParser {
  public:
    // Both are kept as references, so they must outlive the parser.
    LineParser(const Words& words, Command& command) : w_(words), c_(command) {}

    std::string parse() {
        // Needs at least one word; parseScenario() skips lines that have none.
        const std::string& name = w_[0];
        if (name == "wait") return numbers(CommandKind::Wait, 1, 1, true);
        if (name == "wait-for") return words(CommandKind::WaitFor, 1);
        if (name == "tap") return numbers(CommandKind::Tap, 2, 2, false);
        if (name == "down") return touch(CommandKind::Down);
        if (name == "move") return touch(CommandKind::Move);
        if (name == "up") return touch(CommandKind::Up);
        if (name == "drag") return numbers(CommandKind::Drag, 5, 5, true);
        if (name == "key") return key();
        if (name == "background") return bare(CommandKind::Background);
        if (name == "foreground") return bare(CommandKind::Foreground);
        if (name == "host") return host();
        if (name == "host-result") return hostResult();
        if (name == "host-missing") return hostMissing();
        if (name == "ads") return ads();
        if (name == "review") return review();
        if (name == "capture") return capture();
        if (name == "shot") return outputFile(CommandKind::Shot);
        if (name == "dump") return outputFile(CommandKind::Dump);
        if (name == "quit") return bare(CommandKind::Quit);
        return "unknown command '" + name + "'";
    }

  private:
    // Leaves out the command name, so "tap 5 6" has two arguments.
    size_t args() const { return w_.size() - 1; }

    // "tap 5" gives "'tap' takes 2 arguments, got 1"; a range reads "2 to 3".
    std::string count(size_t min, size_t max) const {
        if (args() >= min && args() <= max) return "";
        std::string want =
            min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max);
        return "'" + w_[0] + "' takes " + want + " argument" + (max == 1 ? "" : "s") + ", got " +
               std::to_string(args());
    }

    std::string numbers(CommandKind kind, size_t min, size_t max, bool lastIsDuration) {
        c_.kind = kind;
        // Checked before anything is converted, which also guarantees that back() below has a
        // number to look at.
        if (std::string e = count(min, max); !e.empty()) return e;
        for (size_t i = 1; i < w_.size(); ++i) {
            float value = 0;
            if (!parseNumber(w_[i], value)) return "'" + w_[i] + "' is not a number";
            c_.numbers.push_back(value);
        }
        if (!lastIsDuration) return "";
        if (c_.numbers.back() < 0) return "a duration cannot be negative";
        // The limit is the largest int divided by 60, so the message names 35791394 seconds.
        if (c_.numbers.back() > kLongestDuration)
            return "a duration can be at most " + std::to_string(int64_t(kLongestDuration)) +
                   " seconds (what the frame counter holds)";
        return "";
    }

    std::string touch(CommandKind kind) {
        if (std::string e = numbers(kind, 2, 3, false); !e.empty()) return e;
        // A third number is the touch id, not a coordinate. "down 10 20 3" sets touchId to 3 and
        // leaves {10, 20}, the pair the player reads as the point. Without it touchId keeps its
        // default.
        if (c_.numbers.size() == 3) {
            const float id = c_.numbers.back();
            // Fractions are refused rather than rounded, so the cast below is exact.
            if (id < 0 || id != std::floor(id) || id > 1000)
                return "touch id must be a whole number 0..1000";
            c_.touchId = int(id);
            c_.numbers.pop_back();
        }
        return "";
    }

    std::string bare(CommandKind kind) {
        c_.kind = kind;
        return count(0, 0);
    }

    std::string words(CommandKind kind, size_t n) {
        c_.kind = kind;
        // Callers rely on this check: once words() returns "", they may index the first n words.
        if (std::string e = count(n, n); !e.empty()) return e;
        c_.words.assign(w_.begin() + 1, w_.end());
        return "";
    }

    // Files are written inside the --shots folder only.
    std::string outputFile(CommandKind kind) {
        if (std::string e = words(kind, 1); !e.empty()) return e;
        const std::filesystem::path path(c_.words[0]);
        if (path.is_absolute())
            return "'" + c_.words[0] + "' is an absolute path; names are taken inside --shots";
        // Whole path parts are compared, so "a..b.png" is accepted, while "x/../b.png" is refused
        // even though it would end up inside the folder.
        for (const std::filesystem::path& part : path)
            if (part == "..") return "'" + c_.words[0] + "' leaves the --shots folder";
        return "";
    }

    std::string key() {
        if (std::string e = words(CommandKind::Key, 1); !e.empty()) return e;
        if (engine::keyCodeFromName(c_.words[0]) == engine::KeyCode::kNone)
            return "unknown key '" + c_.words[0] + "'";
        return "";
    }

    std::string host() {
        if (std::string e = words(CommandKind::Host, 1); !e.empty()) return e;
        const std::string& cb = c_.words[0];
        if (HostActivity::findCallback(cb)) return "";
        return "unknown host callback '" + cb + "' (" + HostActivity::callbackNames() + ")";
    }

    std::string hostResult() {
        if (std::string e = words(CommandKind::HostResult, 2); !e.empty()) return e;
        const HostActivity::Method* method = HostActivity::findMethod(c_.words[0]);
        // The method has to exist and have the bool signature, since only then is there a result
        // to script. Both cases give the same error.
        if (!method || std::strcmp(method->signature, engine::kHostBoolSignature) != 0)
            return "'" + c_.words[0] + "' returns nothing (host-result knows " +
                   HostActivity::kShowFullAd.name + ")";
        if (!parseBool(c_.words[1], c_.flag)) return "host-result value must be true or false";
        return "";
    }

    std::string hostMissing() {
        if (std::string e = words(CommandKind::HostMissing, 1); !e.empty()) return e;
        if (HostActivity::findMethod(c_.words[0])) return "";
        return "unknown host method '" + c_.words[0] + "' (" + HostActivity::methodNames() + ")";
    }

    std::string ads() {
        if (args() < 2) return "'ads' needs an event and a placement name";
        const std::string& op = w_[1];
        // Starts after the event word. "received" uses this list as it is; the other two events
        // replace it below.
        c_.words.assign(w_.begin() + 2, w_.end());
        if (op == "received") {
            c_.kind = CommandKind::AdsReceived;
            return args() == 2 ? "" : "'ads received' takes one placement name";
        }
        if (op == "failed") {
            c_.kind = CommandKind::AdsFailed;
            if (args() < 3) return "'ads failed' needs a placement name and an error text";
            std::string text;
            // The error text is the rest of the line, joined with single spaces. "ads failed
            // banner no fill" gives the words "banner" and "no fill"; wider gaps in the script are
            // lost.
            for (size_t i = 3; i < w_.size(); ++i)
                text += (i > 3 ? " " : "") + w_[i];
            c_.words = {w_[2], text};
            return "";
        }
        if (op == "available") {
            c_.kind = CommandKind::AdsAvailable;
            if (args() != 3) return "'ads available' takes a placement name and true or false";
            // Keeps just the placement name, because the true or false goes into the flag.
            c_.words = {w_[2]};
            return parseBool(w_[3], c_.flag) ? "" : "'ads available' value must be true or false";
        }
        return "unknown ads event '" + op + "' (received, failed, available)";
    }

    std::string review() {
        if (std::string e = words(CommandKind::Review, 1); !e.empty()) return e;
        const std::string& a = c_.words[0];
        // The player takes any word it does not know as "later", so misspelt answers have to be
        // stopped here.
        if (a == "display" || a == "rate" || a == "decline" || a == "later") return "";
        return "unknown review answer '" + a + "' (display, rate, decline, later)";
    }

    std::string capture() {
        if (std::string e = words(CommandKind::CaptureFail, 1); !e.empty()) return e;
        return c_.words[0] == "fail" ? "" : "'capture' only knows 'fail'";
    }

    const Words& w_;
    Command& c_;
};

} // namespace

ParseResult parseScenario(const std::string& text, const std::string& fileName) {
    ParseResult result;
    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank and comment lines count too, so the number matches what an editor shows.
        ++lineNumber;
        const Words words = splitWords(stripComment(line));
        if (words.empty()) continue;
        Command command;
        command.line = lineNumber;
        const std::string error = LineParser(words, command).parse();
        if (!error.empty()) {
            // Drops the commands parsed so far: a result with an error never holds half a script.
            result.commands.clear();
            result.error = fileName + ":" + std::to_string(lineNumber) + ": " + error;
            return result;
        }
        result.commands.push_back(std::move(command));
    }
    return result;
}

ParseResult parseScenarioFile(const std::string& path) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        ParseResult result;
        result.error = path + ":0: is a folder, not a script";
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ParseResult result;
        result.error = path + ":0: cannot read the script: " + std::strerror(errno);
        return result;
    }
    std::ostringstream text;
    // An empty file leaves the text empty, which parses to no commands and no error.
    text << in.rdbuf();
    return parseScenario(text.str(), path);
}

} // namespace runner
