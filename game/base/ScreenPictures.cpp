// The screens' picture lists, from the same names and numbers the screens build with.
#include "game/base/ScreenPictures.h"

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "game/base/GameGlobals.h"
#include "game/base/PictureName.h"

namespace {

using Names = std::vector<std::string>;

// Appends, so a list can be put together from fixed names, numbered names and the shared groups in
// any order. Nothing here removes duplicates.
void add(Names& names, std::initializer_list<const char*> fixed) {
    names.insert(names.end(), fixed.begin(), fixed.end());
}

// The settings button and its unfolding panel, on the home screen and on every stage.
void addSettings(Names& names) {
    for (int i = 1; i <= 4; ++i)
        names.push_back(pictureName("setting_%d.png", i));
    names.push_back("Setting_3_off.png");
}

// The skewer and the meat as the earlier stages left them, in their four cook states: the
// grilling cooks through them and the serving shows whichever it ended at.
void addCookedSkewer(Names& names) {
    // The names come from the globals as they stand at the call, so a list taken before the player
    // has chosen skewer and meat names the earlier ones. With the starting values slot 3 holds
    // group 2, variant 1, and gives "Stick_item_2_1_1.png" to "Stick_item_2_1_4.png". Slots 1 and
    // 2 hold the same piece then, so its names go in twice. Each state adds five pieces and one
    // meat, 24 names in all.
    for (int state = 1; state <= 4; ++state) {
        for (int slot = 1; slot <= 5; ++slot)
            names.push_back(pictureName("Stick_item_%d_%d_%d.png", stick_item_main[slot],
                                        stick_item_sub[slot], state));
        names.push_back(pictureName("view_2_mite_%d_%d.png", Meet_int, state));
    }
}

Names home() {
    Names names;
    add(names, {"main_background.png", "main_Character.png", "hand.png", "eye.png", "moreapp.png",
                "play.png", "main_title.png", "sounodn.png", "soundof.png", "particle_flame.png",
                "particle_shine.png", "particle_star.png"});
    return names;
}

Names skewer() {
    Names names;
    add(names,
        {"view_1_bg.png", "dish_penal.png", "view_1_stick.png", "view_plate.png", "next_btn.png"});
    // Every piece the player could pick is listed, not just those on the stick, so this list does
    // not depend on the globals. Each group brings its button and, for each of 8 variants, the
    // dish picture and the first cook state: 17 names, 51 for the three.
    for (int group = 1; group <= 3; ++group) {
        names.push_back(pictureName("view_%d_btn.png", group));
        for (int variant = 1; variant <= 8; ++variant) {
            names.push_back(pictureName("view_1_dish_item_%d_%d.png", group, variant));
            names.push_back(pictureName("Stick_item_%d_%d_1.png", group, variant));
        }
    }
    for (int meat = 1; meat <= 8; ++meat)
        names.push_back(pictureName("view_1_dish_item_4_%d_1.png", meat));
    addSettings(names);
    return names;
}

Names seasoning() {
    Names names;
    add(names, {"view_1_bg.png", "plastic.png", "view_1_wood.png", "view_1_bowl_b.png",
                "view_1_bowl_f.png", "shup_1.png", "shup_2.png", "bowl_item_2.png",
                "bowl_item_3.png", "item_use_3_1.png", "hand_indigation.png", "circle_hint.png",
                "next_btn.png", "particle_grain.png", "particle_star.png"});
    for (int i = 1; i <= 5; ++i)
        names.push_back(pictureName("item_use_%d.png", i));
    // All eight meats are listed in both pictures, whichever Meet_int holds, so the list is the
    // same before and after the choice.
    for (int meat = 1; meat <= 8; ++meat) {
        names.push_back(pictureName("view_1_dish_item_4_%d_1.png", meat));
        names.push_back(pictureName("view_1_dish_item_4_%d_2.png", meat));
    }
    addSettings(names);
    return names;
}

Names grilling() {
    Names names;
    add(names, {"vew_2_bg.png", "bbq_1.png", "bbq_2.png", "bbq_3.png", "view_1_stick.png",
                "view_2_table.png", "item_use_2.png", "item_use_5.png", "progress_bar_1.png",
                "progress_bar_2.png", "smily.png", "hand_indigation.png", "circle_hint.png",
                "next_btn.png", "restart.png", "particle_flame.png", "particle_grain.png"});
    // This makes the list depend on the skewer and meat chosen earlier, unlike those of the stages
    // before it.
    addCookedSkewer(names);
    addSettings(names);
    return names;
}

// The grilling stage's result rebuilt on the plate, the decorations, their choices and the bite.
Names serving() {
    Names names;
    add(names, {"level_3_gb.png", "level_3_plate.png", "view_1_stick.png", "Eat_it.png",
                "LEVEL_3_main_panel.png", "LEVEL_3_SUB_panel.png", "penal_close_btn.png", "eat.png",
                "next_btn.png", "particle_star.png"});
    addCookedSkewer(names);
    for (int i = 1; i <= 5; ++i)
        names.push_back(pictureName("plat_main_item_%d.png", i));
    // Each of the four kinds brings its icon and eight choices, each choice as two pictures: 17
    // names a kind, 68 together.
    for (int c = 1; c <= 4; ++c) {
        names.push_back(pictureName("main_penal_icon_%d.png", c));
        for (int j = 1; j <= 8; ++j) {
            names.push_back(pictureName("v_3_main_item_%d_%d.png", c, j));
            names.push_back(pictureName("sub_penal_item_%d_%d.png", c, j));
        }
    }
    addSettings(names);
    return names;
}

} // namespace

// The names must match the layers' typeName() exactly, case included. An unknown name gives an
// empty list and no message, so a new screen needs its line here. The list is built afresh on each
// call, which keeps it in step with the globals.
std::vector<std::string> screenPictures(const std::string& screen) {
    if (screen == "SplashScreen") return {"Default2.png"};
    if (screen == "Main_Screen") return home();
    if (screen == "view_1") return skewer();
    if (screen == "view_1_1") return seasoning();
    if (screen == "view_2") return grilling();
    if (screen == "view_3") return serving();
    return {};
}

// Pictures are looked up through the frame cache, so loadPictureAtlases has to come first, as it
// does at launch. While changeScreen waits for files it comes back here on each try and the whole
// list is built again.
std::vector<std::string> screenTextureFiles(const std::string& screen) {
    return engine::SpriteFrameCache::getInstance()->textureFilesFor(screenPictures(screen));
}

// For view_2 and view_3 this is worth calling only once the skewer and the meat are settled; a
// later change of either global is not followed.
void preloadScreen(const std::string& screen) {
    engine::TextureCache::getInstance()->preload(screenTextureFiles(screen));
}

void keepScreen(const std::string& screen) {
    engine::TextureCache::getInstance()->keep(screenTextureFiles(screen));
}
