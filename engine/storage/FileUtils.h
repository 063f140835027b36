// FileUtils: where files are read from (the ordered asset search paths) and written to (the
// writable folder), whole-file reads bounded by a size per kind of file, and the atomic write
// that every writer of files uses, and whether a file is still on its way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// What a file read whole is for; each kind has a size beyond which a file is refused unread,
// far above what the game's own files take.
enum class FileKind { Picture, Plist, Sound, Settings };

size_t sizeLimit(FileKind kind);
// Tests lower a limit to show a refusal without writing a file that large.
void setSizeLimit(FileKind kind, size_t bytes);

struct FileRead {
    std::vector<uint8_t> bytes;
    std::string error; // why nothing was read; empty when the read worked
};

// The whole regular file at `path`, or why not: no such file, a folder, a fifo, a link to
// nothing, larger than the limit of its kind (checked before any byte is read), out of
// memory. Never logs and never throws: safe on any thread.
FileRead readFileWithin(const std::string& path, FileKind kind);
// What readFileWithin would refuse the file for before reading it; "" when nothing. For files
// that another library opens by name.
std::string whyNotReadable(const std::string& path, FileKind kind);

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
    // The whole file, found as fullPathForFilename finds it. Empty, with one line, when it
    // cannot be had: "missing asset: NAME" when there is no such file, "cannot read PATH:
    // why" when it is empty, unreadable or beyond the limit of its kind.
    std::vector<uint8_t> getDataFromFile(const std::string& name, FileKind kind) const;
    std::string getStringFromFile(const std::string& name, FileKind kind) const;

    // A web page fetches its asset pack while the game plays: the check says whether the file
    // at a full path is still on its way. Without one, as everywhere else, every file is there.
    void setArrivalCheck(std::function<bool(const std::string& path)> stillComing);
    // Whether the file, found as fullPathForFilename finds it, is still on its way.
    bool isArriving(const std::string& name) const;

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
    std::function<bool(const std::string&)> stillComing_;
};

} // namespace engine
