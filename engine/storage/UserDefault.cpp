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
#include <unistd.h>
#include <utility>

namespace engine {
namespace {

const char* const kFileName = "UserDefault.xml";
const char* const kRootName = "settings";
const char* const kEntryName = "entry";
// Strings come back exactly as set: whitespace-only ones are values too, and carriage returns
// are not turned into newlines.
const unsigned kParseFlags = (pugi::parse_default | pugi::parse_ws_pcdata) & ~pugi::parse_eol;
// A key or a text longer than this is refused when set and dropped when read.
constexpr size_t kMaxTextBytes = size_t(64) << 10;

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
        else if (key.size() > kMaxTextBytes || text.size() > kMaxTextBytes)
            problems.push_back("entry \"" + key.substr(0, 40) + "\" longer than " +
                               std::to_string(kMaxTextBytes) + " bytes dropped");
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

// What the file could not give back is refused at set: an empty key, text with a NUL byte
// in it (the file's text ends there), a key or text the reader drops for its length.
bool storable(const std::string& key, const std::string& text = {}) {
    const char* problem = key.empty()                            ? "an empty key"
                          : key.find('\0') != std::string::npos  ? "a NUL byte in its key"
                          : text.find('\0') != std::string::npos ? "a NUL byte in its text"
                          : key.size() > kMaxTextBytes           ? "its key is too long"
                          : text.size() > kMaxTextBytes          ? "its text is too long"
                                                                 : nullptr;
    if (!problem) return true;
    log("settings: the value for \"%.40s\" is refused: %s", key.c_str(), problem);
    return false;
}

// A second name for the damaged file, so that it is set aside without a copy and the store's
// file can then be replaced; renamed where the file system has no hard links.
bool linkAside(const std::string& path, const std::string& aside) {
    return ::link(path.c_str(), aside.c_str()) == 0 ||
           std::rename(path.c_str(), aside.c_str()) == 0;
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
    const FileRead read = readFileWithin(path, FileKind::Settings);
    if (!read.error.empty()) return moveAside(path, read.error);
    const std::string bytes(read.bytes.begin(), read.bytes.end());
    const std::vector<std::string> problems = readEntries(bytes, values_);
    if (problems.empty()) return;
    for (const std::string& problem : problems)
        log("settings: %s: %s", path.c_str(), problem.c_str());
    keepAside(path);
}

// The damaged file goes aside untouched; the store's file then holds what could be read, so
// a kill in between leaves the damaged file for the next launch to read again.
void UserDefault::keepAside(const std::string& path) {
    const std::string aside = freeAsideName(path);
    if (!linkAside(path, aside)) {
        log("settings: cannot keep the damaged file aside as %s (%s)", aside.c_str(),
            std::strerror(errno));
        return;
    }
    log("settings: kept the damaged file as %s; %zu entries read", aside.c_str(), values_.size());
    write();
}

// Something that cannot be read as bytes (a folder, a fifo, a file beyond the size limit).
void UserDefault::moveAside(const std::string& path, const std::string& why) {
    const std::string aside = freeAsideName(path);
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        log("settings: cannot read %s (%s) nor move it aside (%s); starting empty", path.c_str(),
            why.c_str(), std::strerror(errno));
        return;
    }
    log("settings: cannot read %s (%s); moved aside as %s, starting empty", path.c_str(),
        why.c_str(), aside.c_str());
}

const UserDefault::Value* UserDefault::find(const std::string& key) {
    ensureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool UserDefault::hasKey(const std::string& key) {
    return find(key) != nullptr;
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
    if (!storable(key) || !set(key, value)) return;
    if (Trace::enabled())
        Trace::emit(TraceEvent("setting").add("key", key).add("type", "bool").add("value", value));
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    if (!storable(key) || !set(key, value)) return;
    if (Trace::enabled())
        Trace::emit(TraceEvent("setting").add("key", key).add("type", "int").add("value", value));
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    setDoubleForKey(key, double(value));
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    if (!storable(key) || !set(key, value)) return;
    if (Trace::enabled())
        Trace::emit(TraceEvent("setting").add("key", key).add("type", "float").add("value", value));
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    if (!storable(key, value) || !set(key, value)) return;
    if (Trace::enabled())
        Trace::emit(
            TraceEvent("setting").add("key", key).add("type", "string").add("value", value));
}

// A value that would make the file larger than the reader takes is refused, the old one kept.
bool UserDefault::set(const std::string& key, Value value) {
    ensureLoaded();
    auto [entry, added] = values_.try_emplace(key);
    Value before = std::exchange(entry->second, std::move(value));
    const size_t size = document().size();
    if (size <= sizeLimit(FileKind::Settings)) return true;
    log("settings: the value for \"%.40s\" is refused: the file would be %zu bytes, beyond the "
        "%zu-byte limit",
        key.c_str(), size, sizeLimit(FileKind::Settings));
    if (added)
        values_.erase(entry);
    else
        entry->second = std::move(before);
    return false;
}

bool UserDefault::flush() {
    if (Trace::enabled()) Trace::emit(TraceEvent("flush"));
    ensureLoaded();
    return write();
}

std::string UserDefault::document() const {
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
    return writer.text;
}

bool UserDefault::write() const {
    return FileUtils::getInstance()->writeFileAtomically(filePath(), document());
}

} // namespace engine
