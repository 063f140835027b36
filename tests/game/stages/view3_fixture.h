// The fixture of the serving stage's tests: the game fixture with a view the size of the
// design frame, the grilling result set in the globals (no earlier stage is played), view_3
// entered as the running scene, and the stage's places in design coordinates, so that the
// tests drive it with real touches through the input path.
#pragma once

#include "engine/core/Geometry.h"
#include "tests/support/GameFixture.h"

#include <string>
#include <vector>

class view_3;

class View3Test : public GameFixture {
  protected:
    void SetUp() override;

    // A fresh view_3 becomes the running scene (without a transition) and one frame passes.
    view_3* enterStage();

    static engine::Vec2 iconAt(int c) { return {kIconX[c], 960}; }
    static engine::Vec2 nextButtonAt() { return {585, 1080}; }
    // Where choice `j` and the close button are on the screen while the sub panel is open.
    engine::Vec2 choiceAt(int j) const;
    engine::Vec2 closeAt() const;

    // Taps icon `c` and waits until its choices are shown in the open panel.
    void openCategory(int c);
    // Taps choice `j` of the open category and waits until the gate is open again; the
    // seconds that took.
    double pick(int j);
    // Choice `choice` in each of the four categories, in order.
    void decorateAll(int choice = 1);
    // Decorates, taps next and waits for the zoom and the prompt.
    void readyToEat();
    // Taps at `at` as a bite and lets one frame draw it.
    void biteAt(engine::Vec2 at);

    // The praise clips among the effects so far, in order.
    std::vector<std::string> praises() const;
    size_t countEffect(const std::string& file) const;

    // The praise clips by the number drawn, 1 to 6.
    static constexpr const char* kPraiseClips[7] = {"",
                                                    "i look so doffrents.mp3",
                                                    "i loved it.mp3",
                                                    "its amazing.mp3",
                                                    "its beautiful.mp3",
                                                    "its much better now.mp3",
                                                    "wow.mp3"};
    static constexpr float kIconX[5] = {0, 125, 255, 385, 520};

    view_3* stage = nullptr;
};
