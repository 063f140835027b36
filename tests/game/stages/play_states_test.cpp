// What each stage says it waits for, played through with real touches: the names of its play
// states in the order a player meets them, as the trace carries them.
#include "game/base/PlayStates.h"
#include "tests/game/stages/view1_1_fixture.h"
#include "tests/game/stages/view1_fixture.h"
#include "tests/game/stages/view2_fixture.h"
#include "tests/game/stages/view3_fixture.h"

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// The play states traced for `scene`, each once in a row however often its gate changed.
Strings statesOf(const engine::MemoryTraceSink& trace, const std::string& scene) {
    // An entry is compared only with the last one kept, so a run collapses but a later return
    // stays: A, A, B, A becomes A, B, A. The View2 test depends on this, because its second
    // kSeasoning has to show. The empty() check comes first since back() needs an element.
    Strings states;
    for (const engine::TraceEvent& event : trace.ofType("play_state"))
        if (event.str("scene") == scene && (states.empty() || states.back() != event.str("state")))
            states.push_back(event.str("state"));
    return states;
}

TEST_F(View1Test, PlayStatesRunFromThreadingToLeaving) {
    enterStage();
    fillStick();
    tap(nextButtonAt().x, nextButtonAt().y);
    waitForPlay(play::kChoosingMeat);
    waitForTouch();
    tap(plateAt(0).x, plateAt(0).y);
    waitForTouch();
    tap(nextButtonAt().x, nextButtonAt().y);
    step();
    EXPECT_EQ(statesOf(trace, "view_1"),
              (Strings{play::kThreading, play::kSkewerBuilt, play::kChoosingMeat, play::kMeatChosen,
                       play::kLeaving}));
}

// pourAll() returns at the fifth landing with no time passed, so the wait for kReadyToRub lets
// that pour play out before the finger goes on the piece. The expected list has 20 names: three
// for each of five ingredients, then five for the rub, the cover and the exit.
TEST_F(SeasoningTest, PlayStatesRunFromTheFirstIngredientToLeaving) {
    enterStage();
    pourAll();
    waitForPlay(play::kReadyToRub);
    rubToTheEnd();
    waitForPlay(play::kSeasoned);
    tap(nextButtonAt().x, nextButtonAt().y);
    step();
    Strings feed;
    for (int n = 1; n <= 5; ++n)
        for (const char* state :
             {play::kIngredientComing, play::kWaitingForIngredient, play::kPouring})
            feed.push_back(state);
    for (const char* state :
         {play::kReadyToRub, play::kRubbing, play::kCovering, play::kSeasoned, play::kLeaving})
        feed.push_back(state);
    EXPECT_EQ(statesOf(trace, "view_1_1"), feed);
}

// Both sides pass through kSeasoning and kCooking; only the state after cooking tells them apart,
// kReadyToTurn the first time and kReadyToServe the second. The same tapStick() therefore turns
// the stick once and then serves it.
TEST_F(View2Test, PlayStatesRunFromSeasoningThroughBothSidesToLeaving) {
    enterAndWaitForHint();
    cookToHalf();
    tapStick();
    cookToHalf();
    tapStick();
    tap(exitAt().x, exitAt().y);
    step();
    EXPECT_EQ(statesOf(trace, "view_2"),
              (Strings{play::kSeasoning, play::kCooking, play::kReadyToTurn, play::kSeasoning,
                       play::kCooking, play::kReadyToServe, play::kServed, play::kLeaving}));
}

// Four rounds of choices, each an opening and a choosing, sit between kDecorating and the last
// three states: 1 + 4 * 2 + 3 = 12 names.
TEST_F(View3Test, PlayStatesRunFromDecoratingToEating) {
    enterStage();
    decorateAll();
    tap(nextButtonAt().x, nextButtonAt().y);
    waitForPlay(play::kReadyToEat);
    waitForTouch();
    biteAt({320, 560});
    Strings states{play::kDecorating};
    for (int c = 1; c <= 4; ++c)
        for (const char* state : {play::kOpeningChoices, play::kChoosing})
            states.push_back(state);
    for (const char* state : {play::kZooming, play::kReadyToEat, play::kEating})
        states.push_back(state);
    EXPECT_EQ(statesOf(trace, "view_3"), states);
}

} // namespace
