// The fade transition on screen: the old scene darkens to black by the midpoint, the new one
// comes up from black, and every frame shows the cover the transition reports.
#include "tests/support/GLFixture.h"

#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"

using namespace engine;

namespace {

// Replaces a white scene with a red one through a one-second fade and checks the centre pixel
// after each step. The expected colour is worked out from the transition's own elapsed time and
// cover opacity, so the test does not depend on the fade's exact curve.
Scene* colourScene(Color4B color) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(color));
    return scene;
}

// Adding 127 before the division rounds to the nearest value: white under a cover of 128 gives
// (255 * 127 + 127) / 255 = 127, and under 255 it gives 0.
uint8_t shade(uint8_t channel, uint8_t cover) {
    return uint8_t((channel * (255 - cover) + 127) / 255);
}

} // namespace

using FadeTest = GLFixture;

TEST_F(FadeTest, DarkensThroughBlackAtTheMidpoint) {
    const Color4B white{255, 255, 255, 255}, red{255, 0, 0, 255};
    Director* director = Director::getInstance();
    director->runWithScene(colourScene(white));
    step();
    TransitionFade* fade = TransitionFade::create(1.0f, colourScene(red));
    director->replaceScene(fade);
    bool sawBlack = false, sawOld = false, sawNew = false;
    // The limit of 70 ends the loop even if the transition never does.
    for (int frame = 0; frame < 70; ++frame) {
        step();
        if (!director->isInTransition()) break;
        const uint8_t cover = fade->coverOpacity();
        const bool second = fade->getElapsed() >= fade->getDuration() / 2;
        const Color4B shown = second ? red : white;
        const Color4B expected{shade(shown.r, cover), shade(shown.g, cover), shade(shown.b, cover),
                               255};
        EXPECT_TRUE(colorNear(pixelAt(320, 568), expected)) << "frame " << frame;
        // These flags keep the test from passing on too few frames: a loop that broke off at once
        // would compare nothing, yet leave all three false.
        sawBlack = sawBlack || cover == 255;
        sawOld = sawOld || (!second && cover < 128);
        sawNew = sawNew || (second && cover < 128);
    }
    EXPECT_TRUE(sawBlack);
    EXPECT_TRUE(sawOld);
    EXPECT_TRUE(sawNew);
    step();
    EXPECT_TRUE(colorNear(pixelAt(320, 568), red, 0));
}
