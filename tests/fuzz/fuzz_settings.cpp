// The settings file as the store reads it at launch. The first byte picks what the input is:
// even, the file's bytes (what can be read is kept, the file then saved reads back cleanly);
// odd, a key and a text to set, which either are refused or come back whole after a restart.
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class LogCounter : public engine::TraceSink {
  public:
    void write(const engine::TraceEvent& event) override { lines += event.ev() == "log"; }
    int lines = 0;
};

// One private folder for the whole run, emptied before each input; in memory where there is
// such a file system, as every save syncs to disk.
const std::string& folder() {
    static const std::string path = [] {
        std::error_code ec;
        std::string name = fs::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp";
        name += "/qorvash-fuzz-settings-XXXXXX";
        const char* made = ::mkdtemp(name.data());
        if (!made) std::abort();
        engine::setLogEcho(false);
        engine::FileUtils::getInstance()->setWritablePath(made);
        return engine::FileUtils::getInstance()->getWritablePath();
    }();
    return path;
}

void emptyFolder() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder(), ec))
        fs::remove_all(entry.path(), ec);
}

engine::UserDefault* restart() {
    engine::UserDefault::reset();
    return engine::UserDefault::getInstance();
}

void readFile(const std::string& bytes) {
    std::ofstream(engine::UserDefault::filePath(), std::ios::binary) << bytes;
    restart()->getBoolForKey("isMusicOn");
    LogCounter logs;
    engine::Trace::attach(&logs);
    restart()->getBoolForKey("isMusicOn");
    engine::Trace::detach(&logs);
    // What the store kept of a damaged file, it saved; that must read without a complaint.
    if (logs.lines != 0) std::abort();
}

void setAndReadBack(const std::string& input) {
    const size_t cut = input.find('\xff');
    const std::string key = input.substr(0, cut);
    const std::string text = cut == std::string::npos ? "" : input.substr(cut + 1);
    engine::UserDefault* store = restart();
    store->setStringForKey(key, text);
    const bool kept = store->getStringForKey(key, "\x01missing") == text;
    if (!store->flush()) return;
    const std::string back = restart()->getStringForKey(key, "\x01missing");
    if (kept && back != text) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    folder();
    emptyFolder();
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0)
        readFile(input);
    else
        setAndReadBack(input);
    return 0;
}
