// The fixture of the storage tests: a fresh temporary writable folder (a first launch), a
// trace sink and a quiet log, with the engine's file paths put back afterwards.
#pragma once

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {

class StorageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previousWritable_ = files()->getWritablePath();
        previousSearch_ = files()->getSearchPaths();
        files()->setWritablePath(folder_.path());
        UserDefault::reset();
        setLogEcho(false);
        Trace::attach(&sink_);
    }

    void TearDown() override {
        Trace::detach(&sink_);
        setLogEcho(true);
        UserDefault::reset();
        files()->setWritablePath(previousWritable_);
        files()->setSearchPaths(previousSearch_);
    }

    static FileUtils* files() { return FileUtils::getInstance(); }
    static UserDefault* store() { return UserDefault::getInstance(); }
    std::string settingsFile() const { return folder_.path() + "UserDefault.xml"; }

    // Log lines so far.
    std::vector<std::string> logs() const { return logTexts(sink_); }

    TempFolder folder_{"storage"};
    std::string previousWritable_;
    std::vector<std::string> previousSearch_;
    MemoryTraceSink sink_;
};

}  // namespace engine
