// The settings store: typed values in memory, an XML file written atomically on flush.
#include "engine/storage/UserDefault.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/storage/FileUtils.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <pugixml.hpp>

namespace engine {
namespace {

const char* const kFileName = "UserDefault.xml";
const char* const kRootName = "settings";
const char* const kEntryName = "entry";
// Strings come back exactly as set: whitespace-only ones are values too, and carriage returns
// are not turned into newlines.
const unsigned kParseFlags = (pugi::parse_default | pugi::parse_ws_pcdata) & ~pugi::parse_eol;

struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override {
        text.append(static_cast<const char*>(data), size);
    }
};

const char* typeName(size_t index) {
    static const char* const names[] = {"bool", "int", "float", "string"};
    return names[index];
}

std::string formatValue(const UserDefault::Value& value) {
    if (auto b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (auto i = std::get_if<int>(&value)) return std::to_string(*i);
    if (auto d = std::get_if<double>(&value)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.17g", *d);
        return buf;
    }
    return std::get<std::string>(value);
}

bool parseValue(const std::string& type, const std::string& text, UserDefault::Value& out) {
    if (type == "string") {
        out = text;
        return true;
    }
    if (type == "bool") {
        if (text != "true" && text != "false") return false;
        out = text == "true";
        return true;
    }
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    if (type == "int") {
        long v = std::strtol(text.c_str(), &end, 10);
        if (*end || errno || v < std::numeric_limits<int>::min() ||
            v > std::numeric_limits<int>::max())
            return false;
        out = int(v);
        return true;
    }
    if (type == "float") {
        double v = std::strtod(text.c_str(), &end);
        if (*end) return false;
        out = v;
        return true;
    }
    return false;
}

// Where a file cut short ends, its last entry may have lost the rest of its value; it only
// counts when its end tag made it into the file. Values are escaped, so the tag cannot occur
// inside one.
bool endTagFollows(const std::string& bytes, const pugi::xml_node& entry) {
    const ptrdiff_t start = entry.offset_debug();
    return start >= 0 && bytes.find("</entry>", size_t(start)) != std::string::npos;
}

// Reads every entry that can be read from the file's bytes into `values`; one line for each
// thing that was wrong. A damaged entry is dropped alone; a cut file keeps what came before.
std::vector<std::string> readEntries(const std::string& bytes,
                                     std::map<std::string, UserDefault::Value>& values) {
    std::vector<std::string> problems;
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size(), kParseFlags);
    if (!parsed) {
        char reason[160];
        std::snprintf(reason, sizeof reason, "%s at offset %lld", parsed.description(),
                      static_cast<long long>(parsed.offset));
        problems.push_back(reason);
    }
    pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), kRootName) != 0) {
        problems.push_back("no <settings> element");
        return problems;
    }
    for (pugi::xml_node entry = root.child(kEntryName); entry;
         entry = entry.next_sibling(kEntryName)) {
        const std::string key = entry.attribute("key").value();
        const std::string type = entry.attribute("type").value();
        const std::string text = entry.child_value();
        UserDefault::Value value;
        if (key.empty())
            problems.push_back("an entry with no key dropped");
        else if (!parsed && !entry.next_sibling(kEntryName) && !endTagFollows(bytes, entry))
            problems.front() += "; entry \"" + key + "\" cut off there, dropped";
        else if (!parseValue(type, text, value))
            problems.push_back("entry \"" + key + "\" (" + type + " \"" + text + "\") dropped");
        else
            values[key] = std::move(value);
    }
    return problems;
}

// A name beside `path` that no earlier damaged file has taken: .corrupt, .corrupt.1, ...
std::string freeAsideName(const std::string& path) {
    std::string name = path + ".corrupt";
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(name, ec)); ++n)
        name = path + ".corrupt." + std::to_string(n);
    return name;
}

// What the file could not give back is refused at set: an empty key, or text with a NUL byte
// in it (the file's text ends there).
bool storable(const std::string& key, const std::string& text = {}) {
    const char* problem = key.empty()                            ? "an empty key"
                          : key.find('\0') != std::string::npos  ? "a NUL byte in its key"
                          : text.find('\0') != std::string::npos ? "a NUL byte in its text"
                                                                 : nullptr;
    if (!problem) return true;
    log("settings: the value for \"%s\" is refused: %s", key.c_str(), problem);
    return false;
}

bool readWhole(const std::string& path, std::string& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        errno = EISDIR;
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    char buf[16384];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, file)) > 0)
        out.append(buf, n);
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

// Strings are not numbers.
std::optional<double> asNumber(const UserDefault::Value& value) {
    if (auto b = std::get_if<bool>(&value)) return *b ? 1.0 : 0.0;
    if (auto i = std::get_if<int>(&value)) return double(*i);
    if (auto d = std::get_if<double>(&value)) return *d;
    return std::nullopt;
}

} // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault instance;
    return &instance;
}

void UserDefault::reset() {
    UserDefault* store = getInstance();
    store->values_.clear();
    store->loaded_ = false;
}

std::string UserDefault::filePath() {
    return FileUtils::getInstance()->getWritablePath() + kFileName;
}

void UserDefault::ensureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    values_.clear();
    const std::string path = filePath();
    FileUtils::getInstance()->removeStaleTemporaries(path);
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return;
    std::string bytes;
    if (!readWhole(path, bytes)) return moveAside(path);
    const std::vector<std::string> problems = readEntries(bytes, values_);
    if (problems.empty()) return;
    for (const std::string& problem : problems)
        log("settings: %s: %s", path.c_str(), problem.c_str());
    keepAside(path, bytes);
}

// The damaged file's bytes go aside untouched; the store's file then holds what could be
// read, so a kill in between leaves the damaged file for the next launch to read again.
void UserDefault::keepAside(const std::string& path, const std::string& bytes) {
    const std::string aside = freeAsideName(path);
    if (!FileUtils::getInstance()->writeFileAtomically(aside, bytes)) return;
    log("settings: kept the damaged file as %s; %zu entries read", aside.c_str(), values_.size());
    write();
}

// Something that cannot even be read as bytes (a folder, a file without permission).
void UserDefault::moveAside(const std::string& path) {
    const std::string aside = freeAsideName(path);
    const int error = errno;
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        log("settings: cannot read %s (%s) nor move it aside (%s); starting empty", path.c_str(),
            std::strerror(error), std::strerror(errno));
        return;
    }
    log("settings: cannot read %s (%s); moved aside as %s, starting empty", path.c_str(),
        std::strerror(error), aside.c_str());
}

const UserDefault::Value* UserDefault::find(const std::string& key) {
    ensureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    const Value* value = find(key);
    std::optional<double> number = value ? asNumber(*value) : std::nullopt;
    return number ? *number != 0 : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    const Value* value = find(key);
    std::optional<double> number = value ? asNumber(*value) : std::nullopt;
    if (!number || std::isnan(*number)) return defaultValue;
    if (*number <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (*number >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return int(*number);
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    return float(getDoubleForKey(key, defaultValue));
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    const Value* value = find(key);
    std::optional<double> number = value ? asNumber(*value) : std::nullopt;
    return number ? *number : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    const Value* value = find(key);
    if (!value) return defaultValue;
    if (auto s = std::get_if<std::string>(value)) return *s;
    return defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    if (!storable(key)) return;
    if (Trace::enabled())
        Trace::emit(TraceEvent("setting").add("key", key).add("type", "bool").add("value", value));
    set(key, value);
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    if (!storable(key)) return;
    if (Trace::enabled())
        Trace::emit(TraceEvent("setting").add("key", key).add("type", "int").add("value", value));
    set(key, value);
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    setDoubleForKey(key, double(value));
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    if (!storable(key)) return;
    if (Trace::enabled())
        Trace::emit(TraceEvent("setting").add("key", key).add("type", "float").add("value", value));
    set(key, value);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    if (!storable(key, value)) return;
    if (Trace::enabled())
        Trace::emit(
            TraceEvent("setting").add("key", key).add("type", "string").add("value", value));
    set(key, value);
}

void UserDefault::set(const std::string& key, Value value) {
    ensureLoaded();
    values_[key] = std::move(value);
}

bool UserDefault::flush() {
    if (Trace::enabled()) Trace::emit(TraceEvent("flush"));
    ensureLoaded();
    return write();
}

bool UserDefault::write() const {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(kRootName);
    for (const auto& [key, value] : values_) {
        pugi::xml_node entry = root.append_child(kEntryName);
        entry.append_attribute("key") = key.c_str();
        entry.append_attribute("type") = typeName(value.index());
        entry.text() = formatValue(value).c_str();
    }
    StringWriter writer;
    // Every entry ends in its own end tag: that is how a cut file shows which entries are whole.
    doc.save(writer, "  ", pugi::format_default | pugi::format_no_empty_element_tags);
    return FileUtils::getInstance()->writeFileAtomically(filePath(), writer.text);
}

} // namespace engine
