// File lookup, whole-file reads and atomic writes.
#include "engine/storage/FileUtils.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// mkstemp replaces the six X with letters and digits.
const std::string kTemporarySuffix = ".XXXXXX";

// The length must match exactly, so for "UserDefault.xml" (15 characters) only 22-character names
// pass; "UserDefault.xml.corrupt" has 23 and is left alone.
bool isTemporaryOf(const std::string& name, const std::string& base) {
    if (name.size() != base.size() + kTemporarySuffix.size() || name.rfind(base + ".", 0) != 0)
        return false;
    return std::all_of(name.begin() + long(base.size()) + 1, name.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

std::string withTrailingSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Success is judged by the error code, because create_directories also returns false when there
// was nothing to create.
bool ensureFolder(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return true;
    fs::create_directories(path, ec);
    if (!ec) return true;
    log("cannot create folder %s: %s", path.c_str(), ec.message().c_str());
    return false;
}

// Appends to `out`, which may hold part of the file when this returns false; getDataFromFile then
// discards it.
bool readWhole(const std::string& path, std::vector<uint8_t>& out) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    uint8_t buf[16384];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, file)) > 0)
        out.insert(out.end(), buf, buf + n);
    // fread returns 0 both at the end of the file and on an error; only ferror tells them apart.
    bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

// The rename itself is only durable once the folder's entry is on disk too.
void syncFolder(const std::string& folder) {
    // A failure here is not reported: the rename has already happened and the new content is in
    // place.
    int fd = ::open(folder.c_str(), O_RDONLY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() {
    std::error_code ec;
    writablePath_ = withTrailingSlash(fs::current_path(ec).string());
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const std::string& path : paths)
        addSearchPath(path);
}

void FileUtils::addSearchPath(const std::string& path) {
    // An empty path would become "/" and make the root folder a search path.
    if (path.empty()) return;
    searchPaths_.push_back(withTrailingSlash(path));
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    // With search paths set, a relative name is not tried in the working directory unless that is
    // one of them.
    if (name.front() == '/' || searchPaths_.empty()) return isRegularFile(name) ? name : "";
    // The first match wins: with "a/" and "b/" both holding x.png, the result is "a/x.png".
    for (const std::string& folder : searchPaths_) {
        std::string candidate = folder + name;
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

// An empty file and a missing one give the same empty result; only a file that was found but could
// not be read is logged.
std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return {};
    std::vector<uint8_t> data;
    if (readWhole(path, data)) return data;
    log("cannot read %s: %s", path.c_str(), std::strerror(errno));
    return {};
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::vector<uint8_t> data = getDataFromFile(name);
    return std::string(data.begin(), data.end());
}

bool FileUtils::setWritablePath(const std::string& path) {
    if (path.empty()) {
        log("writable folder: empty path ignored");
        return false;
    }
    // The new path is kept even when its folder cannot be created; getWritablePath tries again on
    // each call.
    writablePath_ = withTrailingSlash(path);
    return ensureFolder(writablePath_);
}

std::string FileUtils::getWritablePath() const {
    ensureFolder(writablePath_);
    return writablePath_;
}

bool FileUtils::writeFileAtomically(const std::string& path,
                                    const std::vector<uint8_t>& bytes) const {
    return writeBytesAtomically(path, bytes.data(), bytes.size());
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& text) const {
    return writeBytesAtomically(path, text.data(), text.size());
}

bool FileUtils::writeBytesAtomically(const std::string& path, const void* data, size_t size) const {
    std::string temp = path + kTemporarySuffix;
    // mkstemp fills in the suffix inside `temp` itself, so `temp` then names the real file. Being
    // beside `path`, it can be renamed over it without crossing file systems.
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        log("cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    // mkstemp makes the file private; written files are meant to be shared like any other.
    ::fchmod(fd, 0644);
    std::FILE* file = ::fdopen(fd, "wb");
    // Once fdopen succeeds, fclose closes the descriptor too; only after a failure is it still
    // ours to close.
    if (!file) ::close(fd);
    // The order matters: fflush hands the stdio buffer to the system, and fsync can only put on
    // disk what has arrived there.
    bool ok = file && std::fwrite(data, 1, size, file) == size && std::fflush(file) == 0 &&
              ::fsync(::fileno(file)) == 0;
    // Saved now because fclose and remove may change errno before it is logged.
    int error = errno;
    // fclose runs even after a failed write, but its own error counts only if nothing failed
    // earlier.
    if (file && std::fclose(file) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        std::remove(temp.c_str());
        log("cannot write %s: %s", path.c_str(), std::strerror(error));
        return false;
    }
    // A bare file name has no parent path, so its folder is the working directory.
    std::string folder = fs::path(path).parent_path().string();
    syncFolder(folder.empty() ? "." : folder);
    return true;
}

// The temporary file of a write still in progress matches too, so call this only when no write to
// `path` is running.
void FileUtils::removeStaleTemporaries(const std::string& path) const {
    const fs::path target(path);
    const std::string base = target.filename().string();
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    // If the folder cannot be opened, the error code makes this an end iterator and the loop does
    // not run.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!isTemporaryOf(name, base) || !entry.is_regular_file(ec)) continue;
        if (fs::remove(entry.path(), ec))
            log("removed %s, left by a write that did not finish", entry.path().c_str());
    }
}

} // namespace engine
