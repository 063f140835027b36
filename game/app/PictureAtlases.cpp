// The atlas pages of the asset pack, by their frame lists' names.
#include "game/app/PictureAtlases.h"

#include "engine/render/SpriteFrameCache.h"
#include "game/base/PictureName.h"

namespace {

constexpr const char* kAtlases[] = {
    "atlas_home.plist",      "atlas_skewer.plist",   "atlas_food.plist",    "atlas_plated.plist",
    "atlas_seasoning.plist", "atlas_grilling.plist", "atlas_serving.plist",
};
// A stage shows one of them: each meat's cook states have a page of their own.
constexpr int kMeats = 8;

} // namespace

void loadPictureAtlases() {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const char* atlas : kAtlases)
        frames->addSpriteFramesWithFile(atlas);
    for (int meat = 1; meat <= kMeats; ++meat)
        frames->addSpriteFramesWithFile(pictureName("atlas_meat_%d.plist", meat));
}
