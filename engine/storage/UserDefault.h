// UserDefault: the settings store. Typed values by key, kept in memory and written by flush,
// atomically, to "UserDefault.xml" in the writable folder. The file is loaded on first use,
// after the temporary files of killed writes are removed. A damaged file keeps what can be
// read (a bad entry is dropped alone, a cut file keeps the entries before the cut); the file
// itself is set aside, never copied, as "UserDefault.xml.corrupt" (".corrupt.1" and on when
// that is taken), each problem logs a line. A file that cannot be read at all, or is larger
// than the settings limit, is moved aside unread and the store starts empty. Every set and
// every flush is traced. A key once set stays: there is no removing one.
#pragma once

#include <map>
#include <string>
#include <variant>

namespace engine {

class UserDefault {
  public:
    using Value = std::variant<bool, int, double, std::string>;

    static UserDefault* getInstance();
    // Forgets what is in memory; the next use loads again from the current writable folder.
    static void reset();

    // A missing key gives the default. Numbers (bool, integer, float) convert into each other;
    // a string read as a number, or a number read as a string, gives the default.
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    // Whether the store holds a value for the key, of any type.
    bool hasKey(const std::string& key);

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    // Each set refuses, with a log line, what the file could not give back: an empty key, a
    // NUL byte in the key or the text, a key or text over 64 KB, a value that would take the
    // file beyond the settings limit (the value before is kept).

    // Writes every value to the file; false (and a log line) when the write fails.
    bool flush();

    // The file the store reads and writes, in the current writable folder.
    static std::string filePath();

  private:
    UserDefault() = default;
    void ensureLoaded();
    const Value* find(const std::string& key);
    bool set(const std::string& key, Value value);
    void keepAside(const std::string& path);
    void moveAside(const std::string& path, const std::string& why);
    std::string document() const;
    bool write() const;

    std::map<std::string, Value> values_;
    bool loaded_ = false;
};

} // namespace engine
