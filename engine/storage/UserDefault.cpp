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

// Reads the file into `values`; the reason when it cannot.
std::string readFile(const std::string& path, std::map<std::string, UserDefault::Value>& values) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return "not a regular file";
    pugi::xml_document doc;
    errno = 0;
    pugi::xml_parse_result result = doc.load_file(path.c_str(), kParseFlags);
    bool systemError =
        result.status == pugi::status_file_not_found || result.status == pugi::status_io_error;
    if (systemError && errno != 0) return std::strerror(errno);
    if (!result) {
        char reason[160];
        std::snprintf(reason, sizeof reason, "%s at offset %lld", result.description(),
                      static_cast<long long>(result.offset));
        return reason;
    }
    pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), kRootName) != 0) return "no <settings> element";
    for (pugi::xml_node entry = root.child(kEntryName); entry;
         entry = entry.next_sibling(kEntryName)) {
        std::string key = entry.attribute("key").value();
        UserDefault::Value value;
        if (key.empty() || !parseValue(entry.attribute("type").value(), entry.child_value(), value))
            return "bad entry \"" + key + "\"";
        values[key] = std::move(value);
    }
    return {};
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
    std::string path = filePath();
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return;
    std::string reason = readFile(path, values_);
    if (reason.empty()) return;
    values_.clear();
    std::string aside = path + ".corrupt";
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        log("settings: cannot read %s (%s) nor move it aside (%s); starting empty", path.c_str(),
            reason.c_str(), std::strerror(errno));
        return;
    }
    log("settings: cannot read %s (%s); moved aside as %s, starting empty", path.c_str(),
        reason.c_str(), aside.c_str());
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
    if (Trace::enabled())
        Trace::emit(TraceEvent("setting").add("key", key).add("type", "bool").add("value", value));
    set(key, value);
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    if (Trace::enabled())
        Trace::emit(TraceEvent("setting").add("key", key).add("type", "int").add("value", value));
    set(key, value);
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    setDoubleForKey(key, double(value));
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    if (Trace::enabled())
        Trace::emit(TraceEvent("setting").add("key", key).add("type", "float").add("value", value));
    set(key, value);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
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
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(kRootName);
    for (const auto& [key, value] : values_) {
        pugi::xml_node entry = root.append_child(kEntryName);
        entry.append_attribute("key") = key.c_str();
        entry.append_attribute("type") = typeName(value.index());
        entry.text() = formatValue(value).c_str();
    }
    StringWriter writer;
    doc.save(writer, "  ");
    return FileUtils::getInstance()->writeFileAtomically(filePath(), writer.text);
}

} // namespace engine
