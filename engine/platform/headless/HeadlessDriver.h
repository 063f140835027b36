// HeadlessDriver: plays a headless run frame by frame in virtual time. Touches and keys go
// through the real input path at design-frame points turned into window pixels; it writes
// the frame on screen and the scene as data, finds nodes by their picture and waits for
// what the game says of itself: scenes and play states. Frames are drawn only when someone
// looks at them: a shot, a capture, a render texture, or as the drawing mode asks.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/input/Event.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchInput.h"
#include "engine/scene/SceneDump.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class HeadlessRun;

// One finger of a touch event: its id and its design-frame point.
struct Finger {
    int id = 0;
    Vec2 at;
};

enum class Drawing {
    OnDemand,       // a shot draws the frame it writes
    LastOfEachStep, // each step(...), tap or drag draws its last frame: the one a shot after
                    // it shows
};

class HeadlessDriver {
  public:
    // The run's view and renderer are looked up at every call: they may open later.
    explicit HeadlessDriver(const HeadlessRun& run) : run_(run) {}

    // Between steps, a frame drawn straight through the renderer is drawn unless on demand.
    void setDrawing(Drawing drawing);
    // Called around every Director frame the driver steps, with false just before it and true
    // just after: a benchmark times the frames of a whole play through it.
    void setFrameObserver(std::function<void(bool done)> observer) {
        observer_ = std::move(observer);
    }
    // Where relative `shot` and `dump` files go; empty: the current folder.
    void setOutputFolder(std::string folder) { outputFolder_ = std::move(folder); }
    // Once `stop` answers true no more frames run: a run being ended plays out what is left
    // of it at once.
    void setStopWhen(std::function<bool()> stop) { stopWhen_ = std::move(stop); }

    // One Director frame of virtual time, `frames` times.
    void step(int frames = 1);
    // As many frames as `seconds` take, rounded to the nearest frame.
    void wait(double seconds);
    static int framesFor(double seconds);

    // One touch event of the fingers listed, in this order.
    void touch(TouchPhase phase, const std::vector<Finger>& fingers);
    void touch(TouchPhase phase, Vec2 at, int id = 0) { touch(phase, {{id, at}}); }
    // Down, one frame, up at the same point.
    void tap(Vec2 at);
    // Down at `from`, then one move a frame for `seconds` to `to`; no up.
    void drag(Vec2 from, Vec2 to, double seconds);
    // Press and release.
    void key(int keyCode);

    // The frame on screen as an opaque PNG (drawn now when on demand); false,
    // with a log line, when there is no view or the file cannot be written.
    bool shot(const std::string& file);
    // The running scene's nodes as JSON.
    bool dump(const std::string& file) const;

    // The screen name of the running scene; "" when none runs.
    std::string runningScene() const;
    // Steps a frame at a time, for at most `seconds`, until `holds` answers true (asked before
    // each frame); whether it held.
    bool waitUntil(const std::function<bool()>& holds, double seconds);
    // Steps until `name` runs with no transition going on, for at most `seconds`; whether
    // it runs then.
    bool waitForScene(const std::string& name, double seconds);
    // What the running scene's screen says it waits for; none when it says nothing.
    std::optional<PlayState> playState() const;
    // Steps until the running screen's play state is `state`, with its touch gate open when
    // `touch` asks for it, for at most `seconds`; whether it came.
    bool waitForPlay(const std::string& state, double seconds, bool touch = false);
    // Steps until the running screen's touch gate is open, for at most `seconds`.
    bool waitForTouch(double seconds);
    // The front-most shown node drawing `picture` whose middle is inside `area` (the whole
    // design frame by default); a `picture` ending in '*' matches every name it starts.
    std::optional<NodeInfo> find(const std::string& picture,
                                 std::optional<Rect> area = std::nullopt) const;

    Vec2 toView(Vec2 design) const;

  private:
    // One Director frame; `last` says whether it ends the call, to be drawn as its last.
    void frame(bool last);
    // Draws the frame a step ended on when each step's last frame is drawn.
    void drawLast();
    std::string outputPath(const std::string& file) const;

    const HeadlessRun& run_;
    TouchInput input_;
    Drawing drawing_ = Drawing::OnDemand;
    std::string outputFolder_;
    std::function<void(bool)> observer_;
    std::function<bool()> stopWhen_;
};

} // namespace engine
