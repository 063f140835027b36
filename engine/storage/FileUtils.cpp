// File lookup, bounded whole-file reads and atomic writes.
#include "engine/storage/FileUtils.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr size_t kMiB = size_t(1) << 20;

// A picture at the decoder's pixel limit stored without compression, with room for its chunks;
// the pack's largest file is under 1 MB. Settings: the game writes a few hundred bytes.
std::array<std::atomic<size_t>, 4> limits{{{72 * kMiB}, {16 * kMiB}, {32 * kMiB}, {256 << 10}}};

// Indexed by the kind's number, as `limits` is, so a new kind needs an entry at the same place in
// both.
const char* kindName(FileKind kind) {
    static const char* const names[] = {"pictures", "property lists", "sounds", "settings"};
    return names[size_t(kind)];
}

// What is at `path` instead of a regular file, from its own status and its link's.
std::string notRegular(const std::string& path, int statError, const struct stat& info) {
    // stat follows links, so ENOENT from it while lstat still finds a link means the link's target
    // is missing. The caller's saved error is used below because lstat may change errno.
    struct stat link {};
    if (statError == ENOENT && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
        return "it is a link to nothing";
    if (statError != 0) return std::strerror(statError);
    if (S_ISDIR(info.st_mode)) return "it is a folder";
    if (S_ISFIFO(info.st_mode)) return "it is a fifo";
    if (S_ISSOCK(info.st_mode)) return "it is a socket";
    return "it is a device, not a regular file";
}

std::string tooLarge(uint64_t size, FileKind kind) {
    return std::to_string(size) + " bytes, beyond the " + std::to_string(sizeLimit(kind)) +
           "-byte limit for " + kindName(kind);
}

std::string grewPast(FileKind kind) {
    return "it grew past the " + std::to_string(sizeLimit(kind)) + "-byte limit for " +
           kindName(kind) + " while it was read";
}

// Reads at most one byte more than the limit, so a file that grew since its size was taken
// is refused as well.
std::string readAll(int fd, FileKind kind, uint64_t expected, std::vector<uint8_t>& out) {
    // Taken once, so a limit changed during the read does not move the bound halfway.
    const size_t limit = sizeLimit(kind);
    // The spare byte lets a file of the expected size end without growing the buffer: for 100
    // bytes the buffer is 101, the first read can bring all 100 and the next returns 0.
    out.resize(size_t(std::min<uint64_t>(expected, limit)) + 1);
    size_t have = 0;
    for (;;) {
        // A full buffer means there is more than was expected. Holding limit + 1 bytes proves the
        // file too large; otherwise the buffer grows, but never past limit + 1. With an expected
        // size of 0 it goes from 1 byte to 16386, if the limit allows.
        if (have == out.size()) {
            if (have > limit) return grewPast(kind);
            out.resize(std::min(limit + 1, have * 2 + 16384));
        }
        const ssize_t n = ::read(fd, out.data() + have, out.size() - have);
        // A signal interrupted the read before any data came; nothing is lost by asking again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::strerror(errno);
        if (n == 0) break;
        have += size_t(n);
    }
    // Drops the spare room, and the missing tail if the file shrank meanwhile.
    out.resize(have);
    return "";
}

// mkstemp replaces the six X with letters and digits.
const std::string kTemporarySuffix = ".XXXXXX";

// Matches the base name, a dot and six letters or digits: "save.json.a1B2c3" belongs to
// "save.json", while "save.json.tmp" fails on length.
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

// True when the folder is there afterwards, whether found or created with its missing parents.
bool ensureFolder(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return true;
    fs::create_directories(path, ec);
    if (!ec) return true;
    log("cannot create folder %s: %s", path.c_str(), ec.message().c_str());
    return false;
}

// The rename itself is only durable once the folder's entry is on disk too.
void syncFolder(const std::string& folder) {
    // Failures here are ignored: the new file is already in place under its name, and only its
    // durability is at stake.
    int fd = ::open(folder.c_str(), O_RDONLY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

size_t sizeLimit(FileKind kind) {
    return limits[size_t(kind)];
}

void setSizeLimit(FileKind kind, size_t bytes) {
    limits[size_t(kind)] = bytes;
}

// Returns "" when the file may be read, with `info` filled for the caller. It checks by stat
// before anything is opened, because opening a fifo for reading would block until a writer came.
std::string whyNotReadable(const std::string& path, FileKind kind, struct stat& info) {
    const int statError = ::stat(path.c_str(), &info) == 0 ? 0 : errno;
    if (statError != 0 || !S_ISREG(info.st_mode)) return notRegular(path, statError, info);
    if (uint64_t(info.st_size) > sizeLimit(kind)) return tooLarge(uint64_t(info.st_size), kind);
    return "";
}

std::string whyNotReadable(const std::string& path, FileKind kind) {
    struct stat info {};
    return whyNotReadable(path, kind, info);
}

FileRead readFileWithin(const std::string& path, FileKind kind) {
    FileRead read;
    struct stat info {};
    read.error = whyNotReadable(path, kind, info);
    if (!read.error.empty()) return read;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        read.error = std::strerror(errno);
        return read;
    }
    // The buffer's growth can throw; catching it here lets the descriptor be closed below and
    // turns the failure into an ordinary error text.
    try {
        read.error = readAll(fd, kind, uint64_t(info.st_size), read.bytes);
    } catch (const std::bad_alloc&) {
        read.error = "not enough memory for " + std::to_string(info.st_size) + " bytes";
    }
    ::close(fd);
    // A failed read hands out no partial content: either the error is empty or the bytes are.
    if (!read.error.empty()) read.bytes = {};
    return read;
}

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
    if (path.empty()) return;
    searchPaths_.push_back(withTrailingSlash(path));
}

// An absolute name, or any name when no search path is set, is tried as it stands. Otherwise the
// folders are tried in the order they were added and the first regular file wins, so an earlier
// folder hides a same-named file in a later one.
std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    if (name.front() == '/' || searchPaths_.empty()) return isRegularFile(name) ? name : "";
    for (const std::string& folder : searchPaths_) {
        std::string candidate = folder + name;
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

// Missing, unreadable and empty files all give an empty vector; only the log tells them apart.
std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name, FileKind kind) const {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) {
        log("missing asset: %s", name.c_str());
        return {};
    }
    FileRead read = readFileWithin(path, kind);
    if (read.error.empty() && read.bytes.empty()) read.error = "the file is empty";
    if (!read.error.empty()) log("cannot read %s: %s", path.c_str(), read.error.c_str());
    // A member of a local is not moved implicitly on return, so without std::move the whole file
    // would be copied.
    return std::move(read.bytes);
}

std::string FileUtils::getStringFromFile(const std::string& name, FileKind kind) const {
    std::vector<uint8_t> data = getDataFromFile(name, kind);
    return std::string(data.begin(), data.end());
}

void FileUtils::setArrivalCheck(std::function<bool(const std::string& path)> stillComing) {
    stillComing_ = std::move(stillComing);
}

// False as well when no check is set or the name resolves to no file, so the check only sees paths
// that exist.
bool FileUtils::isArriving(const std::string& name) const {
    if (!stillComing_) return false;
    const std::string path = fullPathForFilename(name);
    return !path.empty() && stillComing_(path);
}

bool FileUtils::setWritablePath(const std::string& path) {
    if (path.empty()) {
        log("writable folder: empty path ignored");
        return false;
    }
    // The path is kept even if the folder cannot be created now; getWritablePath tries again on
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

// Writes a temporary beside the target and renames it over the target. Being in the same folder
// keeps both on one file system, which rename needs, and readers see either the old content or the
// new, never a part.
bool FileUtils::writeBytesAtomically(const std::string& path, const void* data, size_t size) const {
    std::string temp = path + kTemporarySuffix;
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        logRepeating("cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    // mkstemp makes the file private; written files are meant to be shared like any other.
    ::fchmod(fd, 0644);
    std::FILE* file = ::fdopen(fd, "wb");
    // Once fdopen succeeds the stream owns the descriptor and fclose closes it; only on failure is
    // it still ours to close.
    if (!file) ::close(fd);
    // fflush passes the stream's buffer to the system and fsync puts it on disk. Both must come
    // before the rename, or a crash could leave the target's name on incomplete content.
    bool ok = file && std::fwrite(data, 1, size, file) == size && std::fflush(file) == 0 &&
              ::fsync(::fileno(file)) == 0;
    int error = errno;
    // The stream is closed whatever happened before, but a close error is recorded only if nothing
    // failed earlier, so the first cause is the one logged.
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
        logRepeating("cannot write %s: %s", path.c_str(), std::strerror(error));
        return false;
    }
    // A bare file name has no parent path, so its folder is the current one.
    std::string folder = fs::path(path).parent_path().string();
    syncFolder(folder.empty() ? "." : folder);
    return true;
}

// Call it only while no write to the same path is under way: a temporary still in use has the same
// kind of name and would be removed too.
void FileUtils::removeStaleTemporaries(const std::string& path) const {
    const fs::path target(path);
    const std::string base = target.filename().string();
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    // With the error code given, a folder that cannot be opened yields an empty range instead of
    // throwing.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!isTemporaryOf(name, base) || !entry.is_regular_file(ec)) continue;
        if (fs::remove(entry.path(), ec))
            log("removed %s, left by a write that did not finish", entry.path().c_str());
    }
}

} // namespace engine
