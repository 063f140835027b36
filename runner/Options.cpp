// Parsing and checking of the command line.
#include "runner/Options.h"

#include "game/bridge/HostActivity.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <map>

namespace runner {
namespace {

// The upper bound of a window side in parseSize. The --size error text spells out 8192 itself, so
// the two have to change together.
constexpr long kMaxWindowSide = 8192;
// This and kMaxHashEvery stay well below 4294967295, so the readers can cast an accepted value to
// uint32_t without losing any of it.
constexpr unsigned long long kMaxMonkeyEvents = 100000000;
constexpr unsigned long long kMaxHashEvery = 1000000;

// Reads a plain decimal number from 0 to `max`; on failure `out` keeps its old value. The first
// character must be a digit because strtoull by itself skips leading spaces and takes a sign, so
// "-1" would wrap round to a huge number instead of failing.
bool parseWhole(const std::string& text, unsigned long long max, unsigned long long& out) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    // strtoull sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would look like an overflow here.
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    // `end` stops at the first character that is no digit, so "12px" fails on the 'p'. Too large a
    // number comes back as the type's maximum with ERANGE set.
    if (*end != '\0' || errno == ERANGE || value > max) return false;
    out = value;
    return true;
}

// Splits at the first 'x', which must be lower case. "640x1136" gives 640 and 1136; "640x" leaves
// an empty height and "1x2x3" leaves "2x3", and parseWhole refuses both.
bool parseSize(const std::string& text, engine::Size& out) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    unsigned long long w = 0, h = 0;
    // parseWhole accepts 0, so zero sides are refused here; `out` is written after both sides have
    // passed.
    if (!parseWhole(text.substr(0, x), kMaxWindowSide, w) ||
        !parseWhole(text.substr(x + 1), kMaxWindowSide, h) || w == 0 || h == 0)
        return false;
    out = engine::Size(float(w), float(h));
    return true;
}

// Reads one option's value into the options; returns an error text or "".
using ValueReader = std::function<std::string(const std::string& value, Options& options)>;

// The single table of options that take a value, built at the first call and shared by
// parseOptions and readOptionValue. A new entry is at once accepted by both; it needs more work in
// parseOptions only if chooseMode must know its position. The short readers use the comma operator
// to assign and then return "", the sign of success.
const std::map<std::string, ValueReader>& valueOptions() {
    static const std::map<std::string, ValueReader> readers = {
        {"--script", [](const std::string& v, Options& o) { return o.script = v, ""; }},
        {"--data", [](const std::string& v, Options& o) { return o.dataDir = v, ""; }},
        {"--assets", [](const std::string& v, Options& o) { return o.assetsDir = v, ""; }},
        {"--trace", [](const std::string& v, Options& o) { return o.traceFile = v, ""; }},
        {"--shots", [](const std::string& v, Options& o) { return o.shotsDir = v, ""; }},
        {"--record", [](const std::string& v, Options& o) { return o.recordFile = v, ""; }},
        {"--size",
         [](const std::string& v, Options& o) -> std::string {
             if (parseSize(v, o.size)) return "";
             return "wants WIDTHxHEIGHT in pixels (1 to 8192), got '" + v + "'";
         }},
        {"--seed",
         [](const std::string& v, Options& o) -> std::string {
             unsigned long long seed = 0;
             // The bound is the largest uint32_t, so the cast below cannot change the seed.
             if (!parseWhole(v, 4294967295ull, seed))
                 return "wants a whole number 0 to 4294967295, got '" + v + "'";
             o.seed = uint32_t(seed);
             // Tells an explicit `--seed 1` from the default seed, which is also 1.
             o.seedGiven = true;
             return "";
         }},
        {"--monkey",
         [](const std::string& v, Options& o) -> std::string {
             unsigned long long events = 0;
             // 0 is refused because it is what monkeyEvents holds when the option is absent.
             if (!parseWhole(v, kMaxMonkeyEvents, events) || events == 0)
                 return "wants a number of events, 1 to " + std::to_string(kMaxMonkeyEvents) +
                        ", got '" + v + "'";
             o.monkeyEvents = uint32_t(events);
             return "";
         }},
        {"--report", [](const std::string& v, Options& o) { return o.reportFile = v, ""; }},
        {"--hash-every",
         [](const std::string& v, Options& o) -> std::string {
             unsigned long long every = 0;
             // Unlike --monkey, 0 is a valid value here: it turns the hashes off.
             if (!parseWhole(v, kMaxHashEvery, every))
                 return "wants a number of frames, 0 (none) to " + std::to_string(kMaxHashEvery) +
                        ", got '" + v + "'";
             o.hashEvery = uint32_t(every);
             return "";
         }},
        {"--ads",
         [](const std::string& v, Options& o) -> std::string {
             // The words are matched exactly, so "OK" falls through to the error and leaves the
             // setting as it was.
             if (v == "ok") return o.ads = AdsAnswer::Ok, "";
             if (v == "fail") return o.ads = AdsAnswer::Fail, "";
             if (v == "none") return o.ads = AdsAnswer::None, "";
             return "wants ok, fail or none, got '" + v + "'";
         }},
        {"--host-ad",
         [](const std::string& v, Options& o) -> std::string {
             if (v == "yes") return o.hostAd = true, "";
             if (v == "no") return o.hostAd = false, "";
             return "wants yes or no, got '" + v + "'";
         }},
        {"--rating",
         [](const std::string& v, Options& o) -> std::string {
             if (v == "yes") return o.ratingPrompt = true, "";
             if (v == "no") return o.ratingPrompt = false, "";
             return "wants yes or no, got '" + v + "'";
         }},
    };
    return readers;
}

// Where each flag and mode option stood on the command line (1-based; 0 when absent).
struct Positions {
    // A position doubles as a flag, which is why counting starts at 1. For an option with a value
    // it is the place of the option's name, not of the value; when one is repeated, the last place
    // counts.
    size_t headless = 0;
    size_t autoplay = 0;
    size_t script = 0;
    size_t record = 0;
    size_t monkey = 0;
    size_t report = 0;
    size_t compare = 0;
    // Plain flags, because chooseMode settles these two before its checks and no message has to
    // point at them.
    bool help = false;
    bool version = false;
};

// Success is an empty `what`; parseOptions tests that text and not the argument number.
struct ModeError {
    size_t argument = 0;
    std::string what;
};

// The mode the flags ask for; an error points at the argument that does not fit.
ModeError chooseMode(const Positions& at, Options& options) {
    // Help wins over version, and both win over the conflicts below, so `--help --script a
    // --autoplay` still prints the help.
    if (at.help) return options.mode = Mode::Help, ModeError{};
    if (at.version) return options.mode = Mode::Version, ModeError{};
    // Tested before --compare, so comparing with --report but without --headless blames --report.
    if (at.report && !at.headless) return {at.report, "--report writes the page of a headless run"};
    if (at.compare) {
        // The largest position is the argument given last, and 0 means none was given. With
        // `--headless --compare a b --monkey 5` the positions are 1 and 5, so the message points
        // at argument 5.
        const size_t other = std::max({at.headless, at.script, at.autoplay, at.monkey});
        if (other) return {other, "--compare reads two traces and plays nothing"};
        return options.mode = Mode::Compare, ModeError{};
    }
    // Of two arguments that clash, the later one is blamed: `--script f --autoplay` has them at 1
    // and 3 and reports 3. This comes before the --headless test, so the clash is reported with or
    // without that flag.
    if (at.script && at.autoplay)
        return {std::max(at.script, at.autoplay),
                "--script and --autoplay cannot be used together"};
    if (at.monkey && (at.script || at.autoplay))
        return {std::max({at.monkey, at.script, at.autoplay}),
                "--monkey plays by itself, without --script or --autoplay"};
    // From here at most one of script, autoplay and monkey is set. Without --headless any of them
    // is an error, and with none of them the game plays in a window.
    if (!at.headless) {
        if (at.script || at.autoplay)
            return {std::max(at.script, at.autoplay), "--script and --autoplay need --headless"};
        if (at.monkey) return {at.monkey, "--monkey needs --headless"};
        return options.mode = Mode::Window, ModeError{};
    }
    // Reached only with --headless present, where there is no window play to record.
    if (at.record) return {at.record, "--record records play in the window only"};
    if (!at.script && !at.autoplay && !at.monkey)
        return {at.headless, "--headless needs --script FILE, --autoplay or --monkey N"};
    // Exactly one of the three is set by now, so the order of the tests does not matter and Monkey
    // is what remains.
    options.mode = at.script ? Mode::Script : at.autoplay ? Mode::Autoplay : Mode::Monkey;
    return {};
}

std::string where(size_t argument, const std::string& what) {
    return "command line:" + std::to_string(argument) + ": " + what;
}

} // namespace

// Works on the value alone: it does not fill valueAt, choose a mode or refuse values that start
// with "--", as parseOptions does. Flags such as "--headless" are not in the table and give "is
// not an option".
std::string readOptionValue(const std::string& option, const std::string& value, Options& options) {
    const auto reader = valueOptions().find(option);
    if (reader == valueOptions().end()) return "is not an option";
    return reader->second(value, options);
}

// Takes the arguments without the program's name, since the first entry is already read as an
// option. One pass from left to right stores values and positions and stops at the first bad
// argument; chooseMode then judges the combination. On an error the options hold whatever was read
// before it, so callers have to look at `error` first.
OptionsResult parseOptions(const std::vector<std::string>& args) {
    OptionsResult result;
    Positions at;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless" || arg == "--autoplay") {
            (arg == "--headless" ? at.headless : at.autoplay) = i + 1;
            continue;
        }
        // The pass goes on after --help, so an unknown option later on the line is still an error.
        if (arg == "--help" || arg == "-h") {
            at.help = true;
            continue;
        }
        if (arg == "--version") {
            at.version = true;
            continue;
        }
        // These two play no part in choosing the mode, so their positions are not kept.
        if (arg == "--log" || arg == "--dump-on-diff") {
            (arg == "--log" ? result.options.showLog : result.options.dumpOnDiff) = true;
            continue;
        }
        if (arg == "--compare") {
            // A value must exist, be non-empty and not start with "--", so a forgotten value does
            // not swallow the next option. The rfind from position 0 tests the prefix only. The
            // parameter `at` hides the Positions of the same name.
            const auto isValue = [&args](size_t at) {
                return at < args.size() && !args[at].empty() && args[at].rfind("--", 0) != 0;
            };
            if (!isValue(i + 1) || !isValue(i + 2)) {
                result.error = where(i + 1, "--compare needs two trace files");
                return result;
            }
            at.compare = i + 1;
            result.options.traces = {args[i + 1], args[i + 2]};
            // Steps over the two file names; the loop's own increment then moves past the last of
            // them.
            i += 2;
            continue;
        }
        // The name is looked up before the value, so a misspelt last option is called unknown
        // instead of lacking a value.
        const auto reader = valueOptions().find(arg);
        if (reader == valueOptions().end()) {
            result.error = where(i + 1, "unknown option '" + arg + "' (see --help)");
            return result;
        }
        // The same rule as isValue above. A single dash passes, which `--trace -` relies on;
        // `--seed -5` also gets through here and is then refused by parseWhole.
        const bool hasValue =
            i + 1 < args.size() && !args[i + 1].empty() && args[i + 1].rfind("--", 0) != 0;
        if (!hasValue) {
            result.error = where(i + 1, arg + " needs a value");
            return result;
        }
        // Recorded before `i` moves on to the value, so mode errors point at the option's name.
        if (arg == "--script") at.script = i + 1;
        if (arg == "--monkey") at.monkey = i + 1;
        if (arg == "--record") at.record = i + 1;
        if (arg == "--report") at.report = i + 1;
        ++i;
        // `i` now stands on the value. For `--headless --seed 7` it is 2, so valueAt["--seed"] is
        // 3.
        result.options.valueAt[arg] = i + 1;
        // The reader's text continues the option's name, as in "command line:3: --seed wants a
        // whole number 0 to 4294967295, got 'x'".
        if (std::string e = reader->second(args[i], result.options); !e.empty()) {
            result.error = where(i + 1, arg + " " + e);
            return result;
        }
    }
    // Runs after the whole line is read, so the order of the options does not affect which mode is
    // chosen.
    if (const ModeError e = chooseMode(at, result.options); !e.what.empty())
        result.error = where(e.argument, e.what);
    return result;
}

namespace {

// The help text around its two host lines, which name what the host activity offers.
constexpr const char* kUsageHead =
    "usage:\n"
    "  qorvash [options]                        play in a window\n"
    "  qorvash --headless --script FILE [opts]  play a scenario in virtual time\n"
    "  qorvash --headless --autoplay [opts]     play the whole game by itself\n"
    "  qorvash --headless --monkey N [opts]     play N seeded random events on every "
    "screen\n"
    "  qorvash --compare A.jsonl B.jsonl       the first frame where two traces part (exit "
    "0 "
    "the\n"
    "                                           same, 1 they differ, 2 a bad file)\n"
    "  qorvash --help | --version\n"
    "options:\n"
    "  --data DIR      writable folder (settings, analytics, the game's screenshots); a "
    "new one\n"
    "                  is a first launch (default: window ~/.local/share/qorvash, "
    "headless a\n"
    "                  fresh temporary folder removed at the end)\n"
    "  --assets DIR    where the pictures, particles and sounds are\n"
    "  --trace FILE    JSON Lines trace of everything the game does, written as it goes "
    "('-':\n"
    "                  standard output)\n"
    "  --shots DIR     folder of the 'shot' and 'dump' files and the autoplay's "
    "screenshots\n"
    "                  (default out/shots)\n"
    "  --size WxH      window or headless size in pixels (default 640x1136); another "
    "shape\n"
    "                  shows the game letterboxed\n"
    "  --seed N        seed of the random source and of --monkey (default 1)\n"
    "  --log           the game's own log lines on the terminal too (they are always in "
    "the trace)\n"
    "  --report FILE   a headless run's page: timeline, marks, screenshots (written even "
    "when the\n"
    "                  run fails)\n"
    "  --hash-every N  a state_hash trace line every N frames (default 60, 0 none)\n"
    "  --dump-on-diff  with each state hash that changed, a dump into --shots too\n"
    "  --ads ok|fail|none   what the desktop ad network answers (window)\n"
    "  --host-ad yes|no     whether the host shows its own full-screen ad (window)\n"
    "  --rating yes|no      whether the rating prompt opens when the game asks (window)\n"
    "  --record FILE   write the window's play as a scenario script\n"
    "keys in the window: Escape or Backspace is the back key (it closes the top-most "
    "overlay first)\n"
    "script lines (one a line, '#' starts a comment; points are design points, 640 x "
    "1136, origin\n"
    "bottom-left, y up):\n"
    "  wait SECONDS                     advance virtual time\n"
    "  wait-for STATE | wait-for touch  advance until the stage's play state is STATE, or its\n"
    "                                   touch gate opens (the run fails after 30 s)\n"
    "  tap X Y                          finger down, one frame, up\n"
    "  down|move|up X Y [ID]            one touch event of finger ID (default 0)\n"
    "  drag X1 Y1 X2 Y2 SECONDS         down at 1, a move every frame to 2, then up at 2\n"
    "  key back                         press and release the back key\n"
    "  background | foreground          the app leaves / comes back\n";

// Continues straight after hostLines, whose text therefore has to end in a newline.
constexpr const char* kUsageTail =
    "  host-missing METHOD              the host lacks that method from now on\n"
    "  ads received NAME | ads failed NAME TEXT | ads available NAME true|false\n"
    "  review display|rate|decline|later\n"
    "  capture fail                     the next screen capture fails\n"
    "  shot FILE.png | dump FILE.json   the frame on screen / the scene's nodes, into "
    "--shots\n"
    "  quit                             end the run here\n"
    "exit codes: 0 done, 1 the run failed, 2 a bad option or script line, 3 no display "
    "for the\n"
    "  window, 130/143 interrupted by SIGINT/SIGTERM (the trace is whole up to there)\n";

// The names come from HostActivity, so the help follows the bridge when its callbacks change.
std::string hostLines() {
    return std::string("  host CALLBACK                    ") + HostActivity::callbackNames() +
           "\n  host-result " + HostActivity::kShowFullAd.name +
           " true|false    what the host's ad call answers\n";
}

} // namespace

const char* usageText() {
    // Static so that the returned pointer stays valid after the call; the text is joined once, at
    // the first call.
    static const std::string text = kUsageHead + hostLines() + kUsageTail;
    return text.c_str();
}

std::string versionText() {
#ifdef QORVASH_VERSION
    // The macro must expand to a quoted string; a bare 1.2 would not compile here.
    return std::string("qorvash ") + QORVASH_VERSION + "\n";
#else
    return "qorvash (unversioned build)\n";
#endif
}

} // namespace runner
