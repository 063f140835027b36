// The fixture of the game's tests: a first launch in a fresh temporary data folder, the
// recording audio back end, a trace sink, and the game's shared state at its starting values.
#pragma once

#include "engine/core/Trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
class RecordingAudioBackend;
}

class GameFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The temporary data folder, ending in '/'.
    const std::string& dataFolder() const { return folder_; }
    // Writes an empty file into the data folder (also an asset search path), e.g. a sound.
    void addFile(const std::string& name) const;
    engine::RecordingAudioBackend* audio() const;

    // "setting" and "flush" events as "key=value" and "flush", in order.
    std::vector<std::string> storeTrace() const;
    std::vector<std::string> logLines() const;
    // The names of the events, in order.
    std::vector<std::string> eventNames() const;

    engine::MemoryTraceSink trace;

  private:
    std::string folder_;
};
