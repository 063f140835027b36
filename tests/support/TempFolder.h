// TempFolder: a fresh folder under /tmp for one test, removed with all it holds when the
// object goes, and the small file reads and writes tests do in it.
#pragma once

#include "engine/storage/TemporaryFolder.h"

#include <string>

class TempFolder {
  public:
    // The folder is /tmp/qorvash-LABEL-XXXXXX/; a folder that cannot be made fails the test.
    explicit TempFolder(const std::string& label = "test");
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Ends in '/', so a file name appends to it directly.
    const std::string& path() const { return folder_.path(); }
    std::string file(const std::string& name) const { return path() + name; }
    // Writes `bytes` to `name` in the folder, making the folders on its way.
    [[nodiscard]] bool write(const std::string& name, const std::string& bytes) const;

  private:
    engine::TemporaryFolder folder_;
};

// Writes `bytes` to the file at `path`, replacing it; returns whether it worked.
[[nodiscard]] bool writeFileBytes(const std::string& path, const std::string& bytes);
// The whole file at `path`; empty when it cannot be read.
std::string readFileBytes(const std::string& path);
