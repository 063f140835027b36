// The home screen: its layout, the entrance, the four buttons behind the touch gate, the music
// and sound switch, leaving for the skewer stage, the store link and the back key.
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "game/base/GameGlobals.h"
#include "game/base/Settings.h"
#include "game/base/SoundSwitches.h"
#include "game/screens/Main_Screen.h"
#include "tests/game/screens/fixture.h"

#include <iterator>
#include <vector>

namespace {

using engine::Vec2;

// Where the buttons stand once the entrance is over.
constexpr Vec2 kSound{575, 68};
constexpr Vec2 kPlay{425, 600};
constexpr Vec2 kMore{75, 68};
// The spots sit inside the range the idle bobbing covers, so a tap lands close to the button's
// centre at any moment: 68 lies between the 65 and 75 of the sound and more-games buttons, 912
// between the 910 and 920 of the title.
constexpr Vec2 kTitle{355, 912};

class HomeTest : public ScreensFixture {
  protected:
    // One frame has already passed when this returns, since run steps once. The result is null
    // when the running scene's first child is not a Main_Screen.
    Main_Screen* open() {
        run(Main_Screen::createScene());
        return screen<Main_Screen>();
    }
    // The home screen with its buttons in place and the title sound of the entrance played.
    Main_Screen* openEntered() {
        Main_Screen* home = open();
        // By 3.2 s the buttons have landed and the title sound, due at 3.0 s, has been asked for.
        // An earlier time would let that sound slip into the trace of the test proper.
        advanceTo(3.2);
        // Drops the events of the music, the grill loop and the title sound, so that effects() and
        // trace hold only what the test causes. The grill loop itself keeps playing.
        trace.clear();
        return home;
    }
    void tapAt(Vec2 p) { tap(p.x, p.y); }
    // A running total of the host's calls, so tests compare it with cumulative numbers.
    size_t exitDialogs() const { return host.count("showExitPop"); }
    // Index in the trace of the first event matching, or -1.
    int indexOf(const std::string& ev, const std::string& key, const std::string& value) const {
        // An empty key matches on the event type alone; value is then ignored.
        const std::vector<engine::TraceEvent> events = trace.events();
        for (size_t i = 0; i < events.size(); ++i)
            if (events[i].ev() == ev && (key.empty() || events[i].str(key) == value)) return int(i);
        // As -1 is less than any real index, a "comes before" check needs proof that the first
        // event exists, or a missing event would pass it.
        return -1;
    }
};

// Looks at the screen one frame after it starts, well before the entrance moves anything:
// more-games stands left of the frame, sound and play right of it, the title above it.
TEST_F(HomeTest, LayoutAtCreation) {
    Main_Screen* home = open();
    ASSERT_NE(home, nullptr);
    // Positions are relative to the parent, so those of the hand and the eye count from the
    // character and not from the screen.
    struct Case {
        const char* name;
        engine::Sprite* node;
        const char* texture;
        engine::Node* parent;
        Vec2 position;
        bool visible;
    } cases[] = {
        {"background", home->background, "main_background.png", home, {320, 568}, true},
        {"character", home->character, "main_Character.png", home, {126, 428}, true},
        {"hand", home->hand, "hand.png", home->character, {150, 186}, true},
        {"eye", home->eye, "eye.png", home->character, {123, 424}, false},
        {"more", home->more_btn, "moreapp.png", home, {-200, 60}, true},
        {"sound", home->sound_btn, "sounodn.png", home, {1000, 60}, true},
        {"play", home->play_btn, "play.png", home, {1000, 600}, true},
        {"title", home->title, "main_title.png", home, {498, 1925}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.node, nullptr);
        EXPECT_EQ(c.node->getTextureFileName(), c.texture);
        EXPECT_EQ(c.node->getParent(), c.parent);
        EXPECT_EQ(c.node->getPosition(), c.position);
        EXPECT_EQ(c.node->isVisible(), c.visible);
        EXPECT_EQ(c.node->getLocalZOrder(), 0);
        EXPECT_FLOAT_EQ(c.node->getScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(c.node->getScaleY(), 1.0f);
    }
    EXPECT_EQ(home->hand->getAnchorPoint(), Vec2(0, 0.5f));
    EXPECT_EQ(home->eye->getAnchorPoint(), Vec2(0.5f, 0.5f));

    // Drawing order among equal z: creation order; the celebration last, above all.
    const std::vector<engine::Node*>& children = home->getChildren();
    // Ten nodes are named or found in this test besides the shine, but the hand and the eye hang
    // under the character, which leaves eight named ones and the shine as direct children.
    ASSERT_EQ(children.size(), 9u);
    EXPECT_EQ(children[0], home->background);
    EXPECT_EQ(children[1], home->fire_particle);
    EXPECT_EQ(children[2], home->character);
    // The shine is reached by its place among the children, so adding a child before it shifts
    // this index and those after it.
    auto* shine = dynamic_cast<engine::ParticleSystem*>(children[3]);
    ASSERT_NE(shine, nullptr);
    EXPECT_EQ(shine->getPosition(), Vec2(384, 512));
    EXPECT_TRUE(shine->isActive());
    EXPECT_EQ(children[4], home->more_btn);
    EXPECT_EQ(children[5], home->sound_btn);
    EXPECT_EQ(children[6], home->play_btn);
    EXPECT_EQ(children[7], home->title);
    EXPECT_EQ(children[8], home->complete_particle);

    EXPECT_EQ(home->fire_particle->getPosition(), Vec2(458, 289));
    EXPECT_EQ(home->fire_particle->getOpacity(), 150);
    EXPECT_TRUE(home->fire_particle->isActive());
    EXPECT_FALSE(home->fire_particle->isEmpty());
    EXPECT_EQ(home->complete_particle->getPosition(), Vec2(365, 555));
    EXPECT_EQ(home->complete_particle->getLocalZOrder(), 100);
    EXPECT_FLOAT_EQ(home->complete_particle->getGlobalZOrder(), 100.0f);
    EXPECT_FALSE(home->complete_particle->isActive());
    EXPECT_FALSE(home->complete_particle->isEmpty());
    EXPECT_FALSE(home->touch_locked);
}

TEST_F(HomeTest, SoundPictureFollowsTheMusicSwitchAtCreation) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        // Each round needs a fresh director, because the picture is chosen while the screen is
        // being created and the switch must be set before open().
        engine::Director::getInstance()->reset();
        isMusicOn = on;
        Main_Screen* home = open();
        EXPECT_EQ(home->sound_btn->getTextureFileName(), on ? "sounodn.png" : "soundof.png");
    }
}

TEST_F(HomeTest, MusicThenTheGrillLoopStartAtCreation) {
    open();
    const std::vector<engine::TraceEvent> music = trace.ofType("music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].str("op"), "play");
    EXPECT_EQ(music[0].str("file"), "bg_sound.mp3");
    EXPECT_TRUE(music[0].flag("loop"));
    const std::vector<engine::TraceEvent> effects = trace.ofType("effect");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].str("file"), "BBQskewer.mp3");
    EXPECT_TRUE(effects[0].flag("loop"));
    // Both counts were checked to be 1 above, so neither index can be -1 here and the comparison
    // really shows the order.
    EXPECT_LT(indexOf("music", "", ""), indexOf("effect", "", ""));
    EXPECT_EQ(audio()->loopingEffects(), 1u);
    ASSERT_EQ(audio()->effects().size(), 1u);
    const auto& params = audio()->effects()[0].params;
    EXPECT_FLOAT_EQ(params.pitch, 1.0f);
    EXPECT_FLOAT_EQ(params.pan, 0.0f);
    EXPECT_FLOAT_EQ(params.gain, 1.0f);
}

// Before 2.0 s the buttons stand outside the frame; taps where they will be do nothing.
TEST_F(HomeTest, EntranceAtTwoSecondsAndTheTitleSoundAtThree) {
    Main_Screen* home = open();
    advanceTo(1.5);
    for (Vec2 p : {kSound, kPlay, kMore, kTitle})
        tapAt(p);
    // The only effect is still the grill loop from creation: four taps added none, and the lock
    // below was not taken by them either.
    EXPECT_EQ(effects(), (std::vector<std::string>{"BBQskewer.mp3"}));
    EXPECT_FALSE(home->touch_locked);
    EXPECT_EQ(home->play_btn->getPosition(), Vec2(1000, 600));

    // The entrance has landed but its actions go on running, because the idle loops follow. The
    // title rests at its low point, 910, until it starts to bob.
    advanceTo(2.55);
    struct Case {
        const char* name;
        engine::Node* node;
        Vec2 position;
    } cases[] = {
        {"play", home->play_btn, {425, 600}},
        {"title", home->title, {355, 910}},
        {"more", home->more_btn, {75, 65}},
        {"sound", home->sound_btn, {575, 65}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.node->getPositionX(), c.position.x, 0.01);
        EXPECT_NEAR(c.node->getPositionY(), c.position.y, 0.01);
        EXPECT_GT(c.node->getNumberOfRunningActions(), 0u);
    }
    EXPECT_EQ(trace.count("effect"), 1u);

    advanceTo(3.1);
    const std::vector<engine::TraceEvent> title = trace.ofType("effect");
    ASSERT_EQ(title.size(), 2u);
    EXPECT_EQ(title[1].str("file"), "title.mp3");
    EXPECT_FALSE(title[1].flag("loop"));
    // The tolerance is 0.025 s, one and a half steps of 1/60 s, as an event can only fall on a
    // frame.
    EXPECT_NEAR(title[1].t() - title[0].t(), 3.0, 1.5 / 60);
}

// The eye waits 3.0 s, then blinks twice in 1.0 s (shown in the second half of each blink), and
// starts over; the hand waits 2.0 s, then waves to 5 degrees and back twice, 1.0 s a turn.
TEST_F(HomeTest, IdleLoopsOfTheCharacter) {
    Main_Screen* home = open();
    std::vector<double> eyeShownAt;
    bool shown = false;
    while (sinceStart() < 8.1) {
        step();
        // Only the change from hidden to visible is noted, so a blink that spans many frames gives
        // one entry.
        if (home->eye->isVisible() && !shown) eyeShownAt.push_back(sinceStart());
        shown = home->eye->isVisible();
    }
    // One round is 3.0 s of waiting plus two blinks of 0.5 s, 4.0 s in all. Each blink shows the
    // eye after its first 0.25 s: 3.0 + 0.25 = 3.25 and 3.5 + 0.25 = 3.75, then the same 4.0 s
    // later. The loop above runs to 8.1 s to see the second round end.
    const double expected[] = {3.25, 3.75, 7.25, 7.75};
    ASSERT_EQ(eyeShownAt.size(), std::size(expected));
    for (size_t i = 0; i < eyeShownAt.size(); ++i)
        EXPECT_NEAR(eyeShownAt[i], expected[i], 2.5 / 60) << i;
    EXPECT_FALSE(home->eye->isVisible()) << "hidden again after its two blinks";

    // Starts a new screen, as the eye's loop has already run past the times at which the hand is
    // checked.
    engine::Director::getInstance()->reset();
    home = open();
    // One round lasts 6.0 s: 2.0 s of rest, then up to 5 degrees at 3.0, back at 4.0, up at 5.0,
    // back at 6.0. The row at 7.5 falls in the second rest, and 9.0 is 3.0 + 6.0. The row at 2.5
    // catches the hand half way.
    struct Wave {
        double at;
        float rotation;
    } waves[] = {{2.0, 0}, {2.5, 2.5f}, {3.0, 5}, {4.0, 0}, {5.0, 5}, {6.0, 0}, {7.5, 0}, {9.0, 5}};
    for (const Wave& w : waves) {
        SCOPED_TRACE(w.at);
        advanceTo(w.at);
        EXPECT_NEAR(home->hand->getRotation(), w.rotation, 0.2f);
    }
}

// After the entrance the play button rocks to -10 degrees, the title bobs up 10 points, and
// the more-games and sound buttons bob between 65 and 75, each on its own rhythm.
TEST_F(HomeTest, EntranceLoops) {
    Main_Screen* home = open();
    // Rows must stay in order of time, because advanceTo moves on by the difference from the
    // present moment. Repeated rows give the rhythms: the title is up at 3.2 and 4.6, a round of
    // 1.4 s; play is rocked at 3.5 and 5.5, 2.0 s; more-games is up at 4.3 and 6.6, 2.3 s.
    struct Check {
        double at;
        const char* name;
        engine::Node* node;
        Vec2 position;
        float rotation;
    } checks[] = {
        {3.2, "title up", home->title, {355, 920}, 0},
        {3.4, "title down", home->title, {355, 910}, 0},
        {3.5, "play rocked", home->play_btn, {425, 600}, -10},
        {3.5, "more waits low", home->more_btn, {75, 65}, 0},
        {4.0, "play back", home->play_btn, {425, 600}, 0},
        {4.3, "more up", home->more_btn, {75, 75}, 0},
        {4.5, "sound waits low", home->sound_btn, {575, 65}, 0},
        {4.6, "title up again", home->title, {355, 920}, 0},
        {4.8, "more down again", home->more_btn, {75, 65}, 0},
        {5.3, "sound up", home->sound_btn, {575, 75}, 0},
        {5.5, "play rocked again", home->play_btn, {425, 600}, -10},
        {5.8, "sound down again", home->sound_btn, {575, 65}, 0},
        {6.6, "more up again", home->more_btn, {75, 75}, 0},
    };
    for (const Check& c : checks) {
        SCOPED_TRACE(c.name);
        advanceTo(c.at);
        // A node is caught on the frame nearest the time, not at its exact turning point. The
        // title covers 10 points in the 0.2 s from 3.2 to 3.4, so one frame can make almost a
        // point of difference.
        EXPECT_NEAR(c.node->getPositionX(), c.position.x, 1.0f);
        EXPECT_NEAR(c.node->getPositionY(), c.position.y, 1.0f);
        EXPECT_NEAR(c.node->getRotation(), c.rotation, 0.4f);
    }
}

TEST_F(HomeTest, SoundButtonSwitchesMusicAndEffectsTogether) {
    struct Case {
        bool startOn;
        const char* picture;
        double musicVolume;
        double effectsVolume;
    } cases[] = {
        {true, "soundof.png", 0.0, 0.0},
        {false, "sounodn.png", 0.2, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startOn);
        engine::Director::getInstance()->reset();
        // Both switches start in the same state and are set before the screen exists, so its
        // picture agrees with them.
        setMusicStatus(c.startOn ? 1.0f : 0.0f);
        setSoundStatus(c.startOn ? 1.0f : 0.0f);
        Main_Screen* home = openEntered();
        tapAt(kSound);
        EXPECT_EQ(home->sound_btn->getTextureFileName(), c.picture);
        EXPECT_EQ(isMusicOn, !c.startOn);
        EXPECT_EQ(isSoundOn, !c.startOn);
        EXPECT_FLOAT_EQ(audio()->musicVolume(), float(c.musicVolume));
        EXPECT_FLOAT_EQ(audio()->effectsVolume(), float(c.effectsVolume));
        engine::UserDefault* store = engine::UserDefault::getInstance();
        // The default handed over is the opposite of the expected value, so a key that was never
        // written fails the check instead of passing by luck.
        EXPECT_EQ(store->getBoolForKey(SettingKey::isMusicOn, c.startOn), !c.startOn);
        EXPECT_EQ(store->getBoolForKey(SettingKey::isSoundOn, c.startOn), !c.startOn);
        // The tap sound is asked for first, with the effects volume as it was before the tap.
        const int tapIndex = indexOf("effect", "file", "tap button.mp3");
        // Without this, a tap sound that never came would give -1 and pass both comparisons below.
        ASSERT_GE(tapIndex, 0);
        EXPECT_LT(tapIndex, indexOf("music_volume", "", ""));
        EXPECT_LT(tapIndex, indexOf("effects_volume", "", ""));
        EXPECT_TRUE(home->touch_locked);

        // Locked for 0.8 s: a second tap does nothing at all.
        const size_t events = trace.events().size();
        // At 0.6 s the gate is still shut; the 0.3 s further down brings it to 0.9 s, past the 0.8
        // s of the lock.
        advance(0.6);
        tapAt(kSound);
        EXPECT_EQ(home->sound_btn->getTextureFileName(), c.picture);
        // Comparing the count of all events, not just of effects, shows that the refused tap left
        // no trace of any kind.
        EXPECT_EQ(trace.events().size(), events);
        advance(0.3);
        EXPECT_FALSE(home->touch_locked);
        tapAt(kSound);
        EXPECT_EQ(isMusicOn, c.startOn) << "switched back after the gate opened";
        advance(1.0);
    }
}

TEST_F(HomeTest, PlayStopsEveryEffectAndLocksTheScreen) {
    Main_Screen* home = openEntered();
    // The title is played first so that an ordinary effect has come and gone beside the grill
    // loop. Its lock is still shut at 0.9 s, so 1.1 s are let pass before play is tapped.
    tapAt(kTitle);
    advance(1.1);
    // Proves there is a loop to stop; otherwise the zero after the tap would mean nothing.
    EXPECT_GT(audio()->loopingEffects(), 0u);
    trace.clear();
    tapAt(kPlay);
    EXPECT_EQ(audio()->loopingEffects(), 0u);
    const std::vector<engine::TraceEvent> events = trace.events();
    ASSERT_GE(events.size(), 2u);
    // The stop has to come before the sparkle, or it would cut off the sound the tap has just
    // asked for.
    EXPECT_EQ(events[0].ev(), "effects_stop_all");
    EXPECT_EQ(events[1].ev(), "effect");
    EXPECT_EQ(events[1].str("file"), "particle_sparkle.mp3");
    // The celebration was created at (365, 555) and is moved to the button when play is tapped.
    EXPECT_EQ(home->complete_particle->getPosition(), home->play_btn->getPosition());
    EXPECT_TRUE(home->complete_particle->isActive());
    EXPECT_TRUE(home->touch_locked);
    EXPECT_TRUE(sceneRequests().empty());

    // Nothing else is taken, however long the player keeps tapping.
    trace.clear();
    // The four taps come 0.1 to 0.4 s after play, before the change of scene is asked for at 0.8
    // s, so it is the lock that refuses them and not a screen that has gone.
    for (Vec2 p : {kSound, kMore, kTitle, kPlay}) {
        advance(0.1);
        tapAt(p);
    }
    EXPECT_EQ(trace.count("effect"), 0u);
    EXPECT_TRUE(openedLinks().empty());
    EXPECT_TRUE(isMusicOn);
}

// 0.8 s after the tap the skewer stage is asked for, through a 1.0 s fade.
TEST_F(HomeTest, PlayLeavesForTheSkewerStage) {
    openEntered();
    tapAt(kPlay);
    // The checks at 0.75 and 0.85 s enclose the 0.8 s delay.
    advance(0.75);
    EXPECT_TRUE(sceneRequests().empty());
    advance(0.1);
    // A request reads as scene name, transition and its length in seconds.
    EXPECT_EQ(sceneRequests(), (std::vector<std::string>{"view_1/fade/1.0"}));
    const std::vector<engine::TraceEvent> asked = trace.ofType("scene");
    const std::vector<engine::TraceEvent> effects = trace.ofType("effects_stop_all");
    ASSERT_EQ(effects.size(), 1u);
    // The stop of the effects is the first event of the tap, so its time stands for the moment of
    // the tap.
    EXPECT_NEAR(asked[0].t() - effects[0].t(), 0.8, 1.5 / 60);
    advance(1.1);
    const std::vector<engine::TraceEvent> running = trace.ofType("scene_running");
    ASSERT_FALSE(running.empty());
    EXPECT_EQ(running.back().str("name"), "view_1");
}

TEST_F(HomeTest, MoreGamesOpensTheStorePageAfterAPause) {
    Main_Screen* home = openEntered();
    tapAt(kMore);
    EXPECT_EQ(effects(), (std::vector<std::string>{"tap button.mp3"}));
    EXPECT_TRUE(openedLinks().empty());
    // Nothing is opened at 0.3 s and the link is there at 0.45 s, so the pause ends between the
    // two. The fixture's opener only keeps the address and reports success.
    advance(0.3);
    EXPECT_TRUE(openedLinks().empty());
    advance(0.15);
    EXPECT_EQ(openedLinks(), (std::vector<std::string>{QORVASH_STORE_URL}));
    const std::vector<engine::TraceEvent> urls = trace.ofType("url");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0].str("url"), QORVASH_STORE_URL);
    EXPECT_TRUE(home->touch_locked);
    advance(0.6);
    EXPECT_FALSE(home->touch_locked);
    // Still one link 1.05 s after the tap: the pause does not repeat.
    EXPECT_EQ(openedLinks().size(), 1u);
}

TEST_F(HomeTest, TitleReplaysItsSoundAtOnce) {
    Main_Screen* home = openEntered();
    tapAt(kTitle);
    EXPECT_EQ(effects(), (std::vector<std::string>{"title.mp3"}));
    EXPECT_TRUE(home->touch_locked);
    // At 0.9 s the title is still locked, while the sound button's gate is open by then. The tap
    // at 1.1 s is taken, and as the trace is not cleared the count goes from 1 to 2.
    advance(0.9);
    tapAt(kTitle);
    EXPECT_EQ(effects().size(), 1u);
    advance(0.2);
    tapAt(kTitle);
    EXPECT_EQ(effects().size(), 2u);
}

// The pulse dips every tapped button to 0.9 and brings it back within 0.4 s.
TEST_F(HomeTest, TappedButtonsPulse) {
    // Members are named by pointer because each round builds a new screen, so no node exists yet
    // when the table is filled.
    struct Case {
        const char* name;
        Vec2 at;
        engine::Sprite* Main_Screen::*node;
    } cases[] = {
        {"sound", kSound, &Main_Screen::sound_btn},
        {"more", kMore, &Main_Screen::more_btn},
        {"title", kTitle, &Main_Screen::title},
        {"play", kPlay, &Main_Screen::play_btn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Director::getInstance()->reset();
        Main_Screen* home = openEntered();
        engine::Sprite* node = home->*c.node;
        tapAt(c.at);
        // The lowest point of the pulse is at 0.2 s. The second check falls at 0.45 s, where the
        // scale must be exactly 1 again; for play that is still ahead of the scene change at 0.8
        // s.
        advance(0.2);
        EXPECT_NEAR(node->getScaleX(), 0.9f, 0.02f);
        advance(0.25);
        EXPECT_FLOAT_EQ(node->getScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(node->getScaleY(), 1.0f);
    }
}

// Where two buttons overlap, the earlier of sound, play, more-games, title takes the tap.
TEST_F(HomeTest, OverlappingButtonsAnswerInTheirOrder) {
    // Each row sets a button against its next in rank, which ties the four into one order: sound,
    // play, more-games, title.
    struct Case {
        const char* name;
        engine::Sprite* Main_Screen::*winner;
        engine::Sprite* Main_Screen::*moved;
        const char* effect;
    } cases[] = {
        {"sound over play", &Main_Screen::sound_btn, &Main_Screen::play_btn, "tap button.mp3"},
        {"play over more", &Main_Screen::play_btn, &Main_Screen::more_btn, "particle_sparkle.mp3"},
        {"more over title", &Main_Screen::more_btn, &Main_Screen::title, "tap button.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Director::getInstance()->reset();
        // The tap of the first row switches the music off, and this is a global. The later rows
        // expect it to stay on, so it is put back before every round.
        isMusicOn = true;
        Main_Screen* home = openEntered();
        engine::Sprite* winner = home->*c.winner;
        engine::Sprite* moved = home->*c.moved;
        // Both buttons are bobbing or rocking by now and would drift apart again; stopping them
        // keeps the overlap exact.
        winner->stopAllActions();
        moved->stopAllActions();
        moved->setPosition(winner->getPosition());
        // The fixture's list of links grows over the rounds, so only the difference counts.
        const size_t links = openedLinks().size();
        tapAt(winner->getPosition());
        EXPECT_EQ(effects(), (std::vector<std::string>{c.effect}));
        // Sound and more-games share the same tap sound, so the effect alone cannot tell who won.
        // The music switch here and the opened link below settle it.
        EXPECT_EQ(isMusicOn, c.winner != &Main_Screen::sound_btn);
        // Long enough for the store link, which is open by 0.45 s after a tap.
        advance(0.5);
        EXPECT_EQ(openedLinks().size() - links, c.winner == &Main_Screen::more_btn ? 1u : 0u);
    }
}

// With two fingers down in one event, the last one is the touch taken.
TEST_F(HomeTest, TheLastOfSeveralTouchesIsTaken) {
    // The same two spots in both orders show that arrival decides and not the buttons' rank: sound
    // ranks before title, yet title answers in the first row.
    struct Case {
        Vec2 first, second;
        const char* effect;
    } cases[] = {
        {kSound, kTitle, "title.mp3"},
        {kTitle, kSound, "tap button.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        engine::Director::getInstance()->reset();
        openEntered();
        twoFingerTap(c.first, c.second);
        EXPECT_EQ(effects(), (std::vector<std::string>{c.effect}));
    }
}

TEST_F(HomeTest, MovesWriteTheDebugLine) {
    openEntered();
    // Two frames of dragging give two moves: half way at (200, 300), then the end at (300, 400).
    // Neither the press at (100, 200) nor the release adds a line.
    drag({100, 200}, {300, 400}, 2.0 / 60);
    touchUp(300, 400);
    const std::vector<std::string> lines = logLines();
    EXPECT_EQ(lines, (std::vector<std::string>{"x=200,y=300", "x=300,y=400"}));
    EXPECT_EQ(trace.count("effect"), 0u);
}

// Within the first second every press is answered; after that, one press a second.
TEST_F(HomeTest, BackKeyAsksForTheExitDialog) {
    open();
    // The gaps of 0.3 and 0.5 s would be too short later on, yet in the first second all three
    // presses count.
    for (double at : {0.1, 0.4, 0.9}) {
        advanceTo(at);
        pressKey(engine::KeyCode::kBack);
    }
    EXPECT_EQ(exitDialogs(), 3u);
    // The totals go on from the 3 above. Only an answered press starts the one-second wait: 1.2 is
    // answered, 1.5 and 2.1 are refused, and 2.3 is answered because it is 1.1 s after 1.2,
    // although just 0.2 s after the refused 2.1. In the same way 3.4 counts from 2.3.
    struct Press {
        double at;
        size_t dialogs;
    } presses[] = {{1.2, 4}, {1.5, 4}, {2.1, 4}, {2.3, 5}, {2.4, 5}, {3.4, 6}};
    for (const Press& p : presses) {
        SCOPED_TRACE(p.at);
        advanceTo(p.at);
        pressKey(engine::KeyCode::kBack);
        EXPECT_EQ(exitDialogs(), p.dialogs);
    }
}

TEST_F(HomeTest, OtherKeysChangeNothing) {
    open();
    trace.clear();
    for (int key : {engine::KeyCode::kEnter, engine::KeyCode::kMenu, engine::KeyCode::kSpace}) {
        pressKey(key);
        // The second press of each key falls more than a second after the first, so neither the
        // opening second nor the later wait can be what keeps the dialog away.
        advance(1.2);
        pressKey(key);
    }
    EXPECT_EQ(exitDialogs(), 0u);
    EXPECT_EQ(trace.count("host"), 0u);
}

} // namespace
