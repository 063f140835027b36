// The built-in player: plays the game as a child would, from launch through every stage this
// build has, then back home. It finds where to touch by reading the scene (node boxes in the
// design frame) and touches through the real input path; it writes a screenshot at each
// stage's key moments and prints one line per stage.
#pragma once

#include "engine/platform/HeadlessDriver.h"

#include <optional>
#include <string>

namespace runner {

using engine::NodeInfo;

class Autoplay {
  public:
    explicit Autoplay(engine::HeadlessDriver& player) : player_(player) {}

    // The exit code: 0 when it played everything there is and came back home.
    int play();

  private:
    // The front-most shown node drawing `texture` on the design frame, in the running scene.
    std::optional<NodeInfo> find(const std::string& texture) const;
    // Taps the middle of the node drawing `texture`; false when there is none.
    bool tapOn(const std::string& texture);
    void shot(const std::string& name);
    void report(const std::string& stage, const std::string& what) const;

    bool playSplash();
    bool playHome();
    bool playStages();
    bool playSkewer();
    bool playSeasoning();
    bool playGrilling();
    bool goHome();

    engine::HeadlessDriver& player_;
    int shots_ = 0;
};

} // namespace runner
