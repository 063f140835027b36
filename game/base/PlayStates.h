// The names the stages give their play states: what each stage waits for. A stage offers its
// state through engine::PlaySource; the scene dump and the trace carry these names, and the
// autoplay, the tests and the benchmarks wait on them instead of on the stages' timings.
#pragma once

namespace play {

// Both stages and their players say when a stage's way out has been taken.
inline constexpr const char* kLeaving = "leaving";

// view_1, the skewer: pieces are threaded until five are on; next turns the plates to the
// meat; one is chosen; next leaves.
inline constexpr const char* kThreading = "threading";
inline constexpr const char* kSkewerBuilt = "skewer-built";
inline constexpr const char* kChoosingMeat = "choosing-meat";
inline constexpr const char* kMeatChosen = "meat-chosen";

// view_1_1, the seasoning: each ingredient comes, waits to be poured and pours; then the
// piece waits to be rubbed, is rubbed, is covered and the stage waits for next.
inline constexpr const char* kIngredientComing = "ingredient-coming";
inline constexpr const char* kWaitingForIngredient = "waiting-for-ingredient";
inline constexpr const char* kPouring = "pouring";
inline constexpr const char* kReadyToRub = "ready-to-rub";
inline constexpr const char* kRubbing = "rubbing";
inline constexpr const char* kCovering = "covering";
inline constexpr const char* kSeasoned = "seasoned";

// view_2, the grilling: a side is seasoned with both shakers, cooks, can be turned (first
// side) or served (second side) from half-way; served, the stage waits for next.
inline constexpr const char* kSeasoning = "seasoning";
inline constexpr const char* kCooking = "cooking";
inline constexpr const char* kReadyToTurn = "ready-to-turn";
inline constexpr const char* kReadyToServe = "ready-to-serve";
inline constexpr const char* kServed = "served";

// view_3, the serving: an icon opens its choices, a choice decorates; with all four, next
// zooms in on the plate, which waits for its first bite and is then eaten.
inline constexpr const char* kDecorating = "decorating";
inline constexpr const char* kOpeningChoices = "opening-choices";
inline constexpr const char* kChoosing = "choosing";
inline constexpr const char* kDecorated = "decorated";
inline constexpr const char* kZooming = "zooming";
inline constexpr const char* kReadyToEat = "ready-to-eat";
inline constexpr const char* kEating = "eating";

} // namespace play
