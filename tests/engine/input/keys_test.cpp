// Keys by code, and the layer's keyboard switch and back key.
#include "tests/engine/input/input_fixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace input_test;

// Keys --------------------------------------------------------------------------------------

TEST_F(InputTest, KeysArriveByCodeWithBackAndEscapeSharingSix) {
    // Both names stand for the same number, so a listener cannot tell back from escape by the
    // code.
    EXPECT_EQ(KeyCode::kBack, 6);
    EXPECT_EQ(KeyCode::kEscape, 6);
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [&](int code, Event*) {
        calls_.push_back("p" + std::to_string(code));
    };
    listener->onKeyReleased = [&](int code, Event*) {
        calls_.push_back("r" + std::to_string(code));
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, addNode(scene_));
    input_.handleKey(KeyCode::kBack, true);
    input_.handleKey(KeyCode::kBack, false);
    // A release with no press before it is still delivered, so the expected list has an "r" entry
    // for Enter and no "p".
    input_.handleKey(KeyCode::kEnter, false);
    EXPECT_EQ(calls_, (Calls{"p6", "r6", "r" + std::to_string(KeyCode::kEnter)}));
}

TEST_F(InputTest, KeysAndTouchesReachOnlyTheirOwnListeners) {
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](int, Event*) { calls_.push_back("key"); };
    Node* node = addNode(scene_);
    // Both listeners sit on the same node, so it is the kind of event that separates them and not
    // their place in the tree.
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, node);
    recordAll("touch", node);
    input_.handleKey(KeyCode::kBack, false);
    down(0);
    EXPECT_EQ(calls_, (Calls{"key", "touch:began0"}));
}

TEST(KeyCodeTest, NamesMapToCodes) {
    struct Case {
        const char* name;
        int code;
    };
    // Letters and digits are consecutive: "z" is kLetterA + 25 and "9" is kDigit0 + 9. Names are
    // case-sensitive, so "Back" gives kNone, as do the empty name and "%".
    for (const Case& c :
         {Case{"back", 6}, Case{"escape", 6}, Case{"enter", KeyCode::kEnter},
          Case{"a", KeyCode::kLetterA}, Case{"z", KeyCode::kLetterA + 25},
          Case{"0", KeyCode::kDigit0}, Case{"9", KeyCode::kDigit0 + 9}, Case{"", KeyCode::kNone},
          Case{"Back", KeyCode::kNone}, Case{"%", KeyCode::kNone}}) {
        EXPECT_EQ(keyCodeFromName(c.name), c.code) << c.name;
    }
}

// Layer -------------------------------------------------------------------------------------

class KeyLayer : public Layer {
  public:
    // Construction takes two steps, init and then autorelease, so the layer needs a parent to hold
    // it once the pool is drained. The list is borrowed and must outlive the layer.
    static KeyLayer* create(Calls* calls) {
        auto* layer = new KeyLayer(calls);
        layer->init();
        layer->autorelease();
        return layer;
    }
    void onKeyPressed(int code, Event*) override {
        calls_->push_back("pressed" + std::to_string(code));
    }
    void onKeyReleased(int code, Event*) override {
        calls_->push_back("released" + std::to_string(code));
    }

  private:
    explicit KeyLayer(Calls* calls) : calls_(calls) {}
    Calls* calls_;
};

class LayerKeyboardTest : public InputTest {
  protected:
    void SetUp() override {
        // The base part comes first because it creates the scene that the layer is added to.
        InputTest::SetUp();
        layer_ = KeyLayer::create(&calls_);
        scene_->addChild(layer_);
        // Registered by hand and then given to the layer, without switching keyboard handling on.
        // The layer therefore reports handling as off while this listener answers keys.
        first_ = EventListenerKeyboard::create();
        first_->onKeyReleased = [this](int code, Event*) {
            calls_.push_back("first" + std::to_string(code));
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(first_, layer_);
        layer_->setKeyboardListener(first_);
    }

    // A full press and release. The first listener has a release callback only and records one
    // line for it, while the layer's own handling records two.
    void backKey() {
        input_.handleKey(KeyCode::kBack, true);
        input_.handleKey(KeyCode::kBack, false);
    }

    KeyLayer* layer_ = nullptr;
    EventListenerKeyboard* first_ = nullptr;
};

TEST_F(LayerKeyboardTest, FirstListenerStaysActiveWhileHandlingIsOffAndSwitchingOffAgain) {
    layer_->setKeyboardEnabled(false);
    backKey();
    // Switching off what is already off must change nothing. Were the first listener removed here,
    // the second back key would leave no line.
    layer_->setKeyboardEnabled(false);
    backKey();
    EXPECT_EQ(calls_, (Calls{"first6", "first6"}));
    EXPECT_TRUE(first_->isRegistered());
    EXPECT_FALSE(layer_->isKeyboardEnabled());
}

TEST_F(LayerKeyboardTest, SwitchingOnReplacesTheFirstListenerByOneThatRoutesToTheLayer) {
    layer_->setKeyboardEnabled(true);
    backKey();
    // The absence of "first6" shows that the hand-made listener no longer answers.
    EXPECT_EQ(calls_, (Calls{"pressed6", "released6"}));
    EXPECT_FALSE(first_->isRegistered());
    EXPECT_NE(layer_->getKeyboardListener(), first_);
    // A count of 1 means the listener was replaced, not joined by a second one.
    EXPECT_EQ(dispatcher()->listenerCount(), 1u);
}

TEST_F(LayerKeyboardTest, SwitchingOnTwiceKeepsOneListener) {
    layer_->setKeyboardEnabled(true);
    // Kept for comparison: the second call must leave this very listener in place, since another
    // one beside it would record each key twice.
    EventListenerKeyboard* active = layer_->getKeyboardListener();
    layer_->setKeyboardEnabled(true);
    EXPECT_EQ(layer_->getKeyboardListener(), active);
    backKey();
    EXPECT_EQ(calls_, (Calls{"pressed6", "released6"}));
}

TEST_F(LayerKeyboardTest, SwitchingOffRemovesTheActiveListenerAndOnAgainRestoresHandling) {
    layer_->setKeyboardEnabled(true);
    // Once handling has been on, switching it off removes the active listener and does not bring
    // the first one back, so the back key reaches nobody.
    layer_->setKeyboardEnabled(false);
    backKey();
    EXPECT_TRUE(calls_.empty());
    EXPECT_EQ(dispatcher()->listenerCount(), 0u);
    layer_->setKeyboardEnabled(true);
    input_.handleKey(KeyCode::kBack, false);
    EXPECT_EQ(calls_, (Calls{"released6"}));
}

TEST_F(LayerKeyboardTest, SwitchingOffFromInsideTheKeyCallbackEndsDelivery) {
    // Switches its own handling off while its key callback is still running. The counter lives in
    // the test, outside the layer.
    struct OffOnBack : Layer {
        static OffOnBack* create(int* releases) {
            auto* layer = new OffOnBack();
            layer->releases_ = releases;
            layer->init();
            layer->autorelease();
            return layer;
        }
        void onKeyReleased(int, Event*) override {
            ++*releases_;
            setKeyboardEnabled(false);
        }
        int* releases_ = nullptr;
    };
    int releases = 0;
    OffOnBack* layer = OffOnBack::create(&releases);
    scene_->addChild(layer);
    layer->setKeyboardEnabled(true);
    input_.handleKey(KeyCode::kBack, false);
    input_.handleKey(KeyCode::kBack, false);
    // The first release is counted and removes the listener; the second finds none, so the count
    // stays at 1.
    EXPECT_EQ(releases, 1);
}

// A screen's back key: a first listener answers every press until handling is switched on a
// second after creation; from then on a handled press switches handling off for a second.
class BackKeyLayer : public Layer {
  public:
    static BackKeyLayer* create() {
        auto* layer = new BackKeyLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
    void onKeyReleased(int code, Event*) override {
        // Other keys return here, so Enter neither raises the count nor switches handling off.
        if (code != KeyCode::kBack) return;
        ++handled_;
        // Before handling has first been switched on this has no effect: it is already off, and
        // the first listener stays. That is why two quick presses at the start both count.
        setKeyboardEnabled(false);
        // Uses the same key as the call scheduled in init.
        scheduleOnce([this] { setKeyboardEnabled(true); }, 1.0f, "enableKeypad");
    }
    int handled_ = 0;

  protected:
    bool init() override {
        if (!Layer::init()) return false;
        // Handling begins one second after creation; until then the listener below answers.
        scheduleOnce([this] { setKeyboardEnabled(true); }, 1.0f, "enableKeypad");
        auto* first = EventListenerKeyboard::create();
        // Forwards to the layer's own handler, so a back key runs the same code before and after
        // handling is switched on.
        first->onKeyReleased = [this](int code, Event* event) { onKeyReleased(code, event); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(first,
                                                                                              this);
        setKeyboardListener(first);
        return true;
    }
};

TEST_F(InputTest, BackKeyIsAnsweredOnEveryPressAtFirstThenAtMostOncePerSecond) {
    Director* director = Director::getInstance();
    BackKeyLayer* layer = BackKeyLayer::create();
    scene_->addChild(layer);
    // Runs the director for a span of time at 60 steps per second. Adding 0.5 rounds to the
    // nearest count, so 0.2 gives 12 steps and a product just below a whole number does not lose
    // one.
    auto stepSeconds = [&](double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i)
            director->step();
    };
    auto back = [&] {
        input_.handleKey(KeyCode::kBack, true);
        input_.handleKey(KeyCode::kBack, false);
    };
    stepSeconds(0.2);
    back();
    back();
    input_.handleKey(KeyCode::kEnter, false);
    EXPECT_EQ(layer->handled_, 2);
    EXPECT_FALSE(layer->isKeyboardEnabled());

    // Now 1.2 s after creation and 1.0 s after the two presses, so the scheduled switch has run
    // and the first listener has been replaced.
    stepSeconds(1.0);
    ASSERT_TRUE(layer->isKeyboardEnabled());
    // The first of these presses is counted and switches handling off. The second, and the one
    // half a second later, find no listener, so the count goes from 2 to 3.
    back();
    back();
    stepSeconds(0.5);
    back();
    EXPECT_EQ(layer->handled_, 3);
    // Brings the time since the last counted press to 1.1 s, past the one-second delay, so the
    // next press counts as the fourth.
    stepSeconds(0.6);
    back();
    EXPECT_EQ(layer->handled_, 4);
    // That press switched handling off again and the first listener is long gone, which leaves
    // none.
    EXPECT_EQ(dispatcher()->listenerCount(), 0u);
}

TEST_F(InputTest, LayerFillsTheDesignFrameFromItsCorner) {
    Layer* layer = Layer::create();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getContentSize(), Director::getInstance()->getWinSize());
    // With the anchor ignored the position is the lower-left corner itself, so the origin of the
    // bounding box below equals the position, without a shift by part of the layer's size.
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    layer->setPosition(-330, 570);
    EXPECT_EQ(layer->getBoundingBox().origin, Vec2(-330, 570));
}

} // namespace
} // namespace engine
