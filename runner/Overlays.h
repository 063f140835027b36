// What the desktop host and the desktop plug-ins show over the game, drawn by the runner in a
// scene of its own after the game's frame: the banner strip, the full-screen ads, the rating
// prompt with its three answers, the exit dialog, the loading bar, the share sheet with the
// shared picture's path, and the notice of a link that could not be opened. While one of the
// dialogs, notices or ads is open it takes the touches; the game gets none.
#pragma once

#include "engine/core/Geometry.h"

#include <functional>
#include <string>

namespace engine {
class Renderer;
class Scene;
} // namespace engine

namespace plugins {
class DesktopAds;
class DesktopRatingPrompt;
} // namespace plugins

namespace runner {

class DesktopHost;

class Overlays {
  public:
    Overlays(DesktopHost& host, plugins::DesktopAds& ads, plugins::DesktopRatingPrompt& rating);
    ~Overlays();
    Overlays(const Overlays&) = delete;
    Overlays& operator=(const Overlays&) = delete;

    // Told each answer the player gives to a plug-in, as a scenario line ("review rate").
    void setRecorder(std::function<void(const std::string& line)> recorder);

    // Whether a dialog or an ad is open and takes the touches.
    bool modal() const;
    // A touch ended at a design-frame point while modal: answers the dialog or closes the ad.
    void tap(engine::Vec2 at);
    // The back key while modal closes the top-most overlay as a phone would: an ad is closed
    // with its dismiss callbacks, the rating prompt is answered "later", the share sheet ends
    // the share, the exit dialog stays in the game.
    void back();
    // What is open, for the window's title.
    std::string title() const;
    // Draws above the frame just drawn (call from the renderer's after-frame task).
    void draw(engine::Renderer& renderer);

  private:
    // Closes the top-most ad, notice or share sheet, which any tap or the back key closes;
    // false when none is open.
    bool closeSheet();
    void build();

    DesktopHost& host_;
    plugins::DesktopAds& ads_;
    plugins::DesktopRatingPrompt& rating_;
    std::function<void(const std::string&)> recorder_;
    engine::Scene* scene_ = nullptr;
};

} // namespace runner
