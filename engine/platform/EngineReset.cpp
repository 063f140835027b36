// The engine's process-wide state, reset in one place.
#include "engine/platform/EngineReset.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/storage/UserDefault.h"

namespace engine {

// Resets the Director before the settings, audio and sprite frames that its scenes may use, and
// seeds the shared random source last, so no earlier step shifts its sequence.
void resetEngine(uint32_t seed) {
    Director::getInstance()->reset();
    sayRepeatCounts();
    UserDefault::reset();
    AudioEngine::getInstance()->reset();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    Random::shared().seed(seed);
}

} // namespace engine
