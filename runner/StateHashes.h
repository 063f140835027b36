// The state hash's place in the trace: every N frames of a headless run a "state_hash" line
// with the running scene's name and hash; with --dump-on-diff, each hash that differs from the
// one before also writes the scene's dump ("state-FRAME.json" into --shots), so that a
// comparison of two runs can show the nodes where they part.
#pragma once

#include <cstdint>
#include <optional>

namespace engine {
class HeadlessDriver;
} // namespace engine

namespace runner {

class StateHashes {
  public:
    StateHashes(engine::HeadlessDriver& driver, uint32_t every, bool dumpOnDiff)
        : driver_(driver), every_(every), dumpOnDiff_(dumpOnDiff) {}

    // Called after each frame the driver steps.
    void afterFrame();

  private:
    engine::HeadlessDriver& driver_;
    const uint32_t every_;
    const bool dumpOnDiff_;
    std::optional<uint64_t> last_;
};

} // namespace runner
