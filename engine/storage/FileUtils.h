// FileUtils: where files are read from (the ordered asset search paths) and written to (the
// writable folder), whole-file reads, and the atomic write that every writer of files uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
  public:
    static FileUtils* getInstance();

    // Folders searched in order for relative names; each is kept ending in '/'. With none set,
    // relative names are looked up in the working directory.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The path of an existing regular file: absolute names as given, relative ones through the
    // search paths. "" when there is none; callers say what was missing.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // The whole file, found as fullPathForFilename finds it; empty when missing or unreadable.
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;
    std::string getStringFromFile(const std::string& name) const;

    // The folder for settings and screenshots, created when missing; kept ending in '/'.
    // Until set, the working directory.
    bool setWritablePath(const std::string& path);
    std::string getWritablePath() const;

    // Writes through a temporary file in the same folder (write, flush, fsync, rename), so the
    // file at `path` is always either the old or the new content. Logs and returns false on
    // failure, leaving no temporary file behind.
    bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) const;
    bool writeFileAtomically(const std::string& path, const std::string& text) const;
    // Removes the temporary files that writes to `path` killed before their rename left behind.
    void removeStaleTemporaries(const std::string& path) const;

  private:
    FileUtils();
    bool writeBytesAtomically(const std::string& path, const void* data, size_t size) const;

    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

} // namespace engine
