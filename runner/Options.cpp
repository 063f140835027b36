// Parsing and checking of the command line.
#include "runner/Options.h"

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <map>

namespace runner {
namespace {

constexpr long kMaxWindowSide = 8192;

bool parseWhole(const std::string& text, unsigned long long max, unsigned long long& out) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || value > max) return false;
    out = value;
    return true;
}

bool parseSize(const std::string& text, engine::Size& out) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    unsigned long long w = 0, h = 0;
    if (!parseWhole(text.substr(0, x), kMaxWindowSide, w) ||
        !parseWhole(text.substr(x + 1), kMaxWindowSide, h) || w == 0 || h == 0)
        return false;
    out = engine::Size(float(w), float(h));
    return true;
}

// Reads one option's value into the options; returns an error text or "".
using ValueReader = std::function<std::string(const std::string& value, Options& options)>;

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
             return "--size wants WIDTHxHEIGHT in pixels (1 to 8192), got '" + v + "'";
         }},
        {"--seed",
         [](const std::string& v, Options& o) -> std::string {
             unsigned long long seed = 0;
             if (!parseWhole(v, 4294967295ull, seed))
                 return "--seed wants a whole number 0 to 4294967295, got '" + v + "'";
             o.seed = uint32_t(seed);
             o.seedGiven = true;
             return "";
         }},
        {"--ads",
         [](const std::string& v, Options& o) -> std::string {
             if (v == "ok") return o.ads = AdsAnswer::Ok, "";
             if (v == "fail") return o.ads = AdsAnswer::Fail, "";
             if (v == "none") return o.ads = AdsAnswer::None, "";
             return "--ads wants ok, fail or none, got '" + v + "'";
         }},
        {"--host-ad",
         [](const std::string& v, Options& o) -> std::string {
             if (v == "yes") return o.hostAd = true, "";
             if (v == "no") return o.hostAd = false, "";
             return "--host-ad wants yes or no, got '" + v + "'";
         }},
    };
    return readers;
}

struct Flags {
    bool headless = false;
    bool autoplay = false;
    bool help = false;
};

// The mode the flags ask for, or an error text.
std::string chooseMode(const Flags& flags, Options& options) {
    if (flags.help) return options.mode = Mode::Help, "";
    const bool script = !options.script.empty();
    if (script && flags.autoplay) return "--script and --autoplay cannot be used together";
    if (!flags.headless) {
        if (script || flags.autoplay) return "--script and --autoplay need --headless";
        return options.mode = Mode::Window, "";
    }
    if (!options.recordFile.empty()) return "--record records play in the window only";
    if (!script && !flags.autoplay) return "--headless needs --script FILE or --autoplay";
    options.mode = script ? Mode::Script : Mode::Autoplay;
    return "";
}

std::string at(size_t argument, const std::string& what) {
    return "command line:" + std::to_string(argument) + ": " + what;
}

} // namespace

OptionsResult parseOptions(const std::vector<std::string>& args) {
    OptionsResult result;
    Flags flags;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            flags.headless = true;
            continue;
        }
        if (arg == "--autoplay") {
            flags.autoplay = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            flags.help = true;
            continue;
        }
        const auto reader = valueOptions().find(arg);
        if (reader == valueOptions().end()) {
            result.error = at(i + 1, "unknown option '" + arg + "' (see --help)");
            return result;
        }
        if (i + 1 == args.size() || args[i + 1].empty()) {
            result.error = at(i + 1, arg + " needs a value");
            return result;
        }
        ++i;
        if (std::string e = reader->second(args[i], result.options); !e.empty()) {
            result.error = at(i + 1, e);
            return result;
        }
    }
    if (std::string e = chooseMode(flags, result.options); !e.empty())
        result.error = at(args.size(), e);
    return result;
}

const char* usageText() {
    return "usage:\n"
           "  qorvash [options]                        play in a window\n"
           "  qorvash --headless --script FILE [opts]  play a scenario in virtual time\n"
           "  qorvash --headless --autoplay [opts]     play the whole game by itself\n"
           "options:\n"
           "  --data DIR      writable folder (settings, screenshots); a new one is a first "
           "launch\n"
           "  --assets DIR    where the pictures, particles and sounds are\n"
           "  --trace FILE    JSON Lines trace of everything the game does ('-': standard "
           "output)\n"
           "  --shots DIR     folder for the screenshots of 'shot' and autoplay\n"
           "  --size WxH      window size in pixels (default 640x1136)\n"
           "  --seed N        seed of the random source (default 1)\n"
           "  --ads ok|fail|none   what the desktop ad network answers (window)\n"
           "  --host-ad yes|no     whether the host shows its own full-screen ad (window)\n"
           "  --record FILE   write the window's play as a scenario script\n";
}

} // namespace runner
