// The atlas pages of the asset pack, by their frame lists' names.
#include "game/app/PictureAtlases.h"

#include "engine/render/SpriteFrameCache.h"

namespace {

constexpr const char* kAtlases[] = {
    "atlas_home.plist",        "atlas_skewer.plist",   "atlas_food.plist",
    "atlas_seasoning.plist",   "atlas_grilling.plist", "atlas_serving.plist",
    "atlas_decorations.plist",
};

} // namespace

void loadPictureAtlases() {
    for (const char* atlas : kAtlases)
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas);
}
