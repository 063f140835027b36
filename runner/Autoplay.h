// The built-in player: plays the game as a child would, from launch through every stage this
// build has, then back home. It finds where to touch by reading the scene (node boxes in the
// design frame) and touches through the real input path; it writes a screenshot at each
// stage's key moments and prints one line per stage.
#pragma once

#include <string>

namespace engine {
class HeadlessDriver;
} // namespace engine

namespace runner {

class Autoplay {
  public:
    explicit Autoplay(engine::HeadlessDriver& driver) : driver_(driver) {}

    // The exit code: 0 when it played everything there is and came back home.
    int play();

  private:
    // Taps the middle of the node drawing `texture`; false when there is none.
    bool tapOn(const std::string& texture);
    void shot(const std::string& name);
    void report(const std::string& stage, const std::string& what) const;

    bool playSplash();
    bool playHome();
    bool playStages();
    bool playSkewer();
    bool goHome();

    engine::HeadlessDriver& driver_;
    int shots_ = 0;
};

} // namespace runner
