// TemporaryFolder: a fresh folder under /tmp, removed with all it holds when the object goes.
// Headless runs without a data folder of their own write into one.
#pragma once

#include <string>

namespace engine {

class TemporaryFolder {
  public:
    // /tmp/qorvash-LABEL-XXXXXX/; path() is empty, with a log line, when it cannot be made.
    explicit TemporaryFolder(const std::string& label);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // Ends in '/', so a file name appends to it directly.
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

} // namespace engine
