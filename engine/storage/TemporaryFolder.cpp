// Making and removing temporary folders.
#include "engine/storage/TemporaryFolder.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

TemporaryFolder::TemporaryFolder(const std::string& label) {
    std::string pattern = "/tmp/qorvash-" + label + "-XXXXXX";
    // mkdtemp replaces the X characters in `pattern` itself, so afterwards it holds the real
    // folder name.
    if (!::mkdtemp(pattern.data())) {
        log("temporary folder: cannot make %s", pattern.c_str());
        return;
    }
    path_ = pattern + "/";
}

TemporaryFolder::~TemporaryFolder() {
    // Empty means the constructor made no folder, so there is nothing to remove.
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace engine
