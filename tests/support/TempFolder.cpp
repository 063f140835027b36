// The temporary test folder and its file helpers.
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

// Makes a test's folder and moves whole files in and out as raw bytes, without newline conversion.
TempFolder::TempFolder(const std::string& label) : folder_(label) {
    if (path().empty()) ADD_FAILURE() << "cannot make a temporary folder for " << label;
}

bool TempFolder::write(const std::string& name, const std::string& bytes) const {
    if (path().empty()) return false;
    std::error_code ignored;
    // An error here is dropped because the write that follows then fails and reports it.
    std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path(), ignored);
    return writeFileBytes(file(name), bytes);
}

bool writeFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Closing flushes the buffer, so a late write error shows in the stream state returned below.
    out.close();
    return bool(out);
}

std::string readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that did not open yields no characters, the same result as an empty file.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
