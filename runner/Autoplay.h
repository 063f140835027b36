// The built-in player: plays the game as a child would, from launch through every stage this
// build has, then back home. It finds where to touch by reading the scene (node boxes in the
// design frame) and touches through the real input path; it writes a screenshot at each
// stage's key moments and prints one line per stage.
#pragma once

#include "engine/platform/headless/HeadlessDriver.h"

#include <optional>
#include <string>

namespace runner {

using engine::NodeInfo;

// The player's pause after a button that leaves a screen, before it looks for the next one.
inline constexpr double kLeaving = 1.7;

// The point a finger aims at on a node: the middle of its box.
engine::Vec2 middle(const engine::Rect& box);

class Autoplay {
  public:
    explicit Autoplay(engine::HeadlessDriver& player) : player_(player) {}

    // The exit code: 0 when it played everything there is and came back home.
    int play();
    // Plays from wherever the splash or the home screen is, without screenshots or lines,
    // until `screen` runs and is as the player first looks at it (where its first screenshot
    // is taken); whether it got there in this build.
    bool reach(const std::string& screen);
    // The last line the play printed: after a failed play, the one that says why.
    const std::string& lastLine() const { return lastLine_; }

  private:
    // Waits for `name` to run; false when it does not come.
    bool arrive(const std::string& name);
    // The player looks at `name` now; false when it is the screen to reach, so that the play
    // stops there.
    bool lookAt(const std::string& name);
    // The front-most shown node drawing `texture` on the design frame, in the running scene.
    std::optional<NodeInfo> find(const std::string& texture) const;
    // Waits `pace` (the player's own), then on a tenth of a second at a time until the running
    // stage's play state is `state` (any when empty), its touch gate open when `touch` asks;
    // false when that has not come within the player's patience.
    bool settle(const std::string& state, bool touch, double pace);
    // Whether the running stage says it is `state`.
    bool stageIs(const std::string& state) const;
    // Taps the middle of the node drawing `texture`; false when there is none.
    bool tapOn(const std::string& texture);
    // Picks up what lies at `from`, carries it onto the circle hint one move a frame and lifts
    // the finger there; false when no circle shows once it is picked up.
    bool carryOntoCircle(engine::Vec2 from);
    void shot(const std::string& name);
    void report(const std::string& stage, const std::string& what);

    bool playSplash();
    bool playHome();
    bool playStages();
    bool playSkewer();
    bool playSeasoning();
    bool playGrilling();
    bool playServing();
    bool decorate();
    bool goHome();

    engine::HeadlessDriver& player_;
    int shots_ = 0;
    // While reaching a screen: which one, and whether it came.
    std::string target_;
    bool reached_ = false;
    std::string lastLine_;
};

} // namespace runner
