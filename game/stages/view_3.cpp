// view_3: the serving stage's scene rebuilt from the grilling result, decorating with the
// category icons and their choices, the praise voice, next and the zoom, and the bites.
#include "game/stages/view_3.h"

#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/RenderTexture.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/scene/Sprite.h"
#include "game/base/DesignScale.h"
#include "game/base/GameGlobals.h"
#include "game/base/PictureName.h"
#include "game/base/PlayStates.h"
#include "game/base/SoundEffect.h"
#include "game/bridge/CommanBridge.h"
#include "game/kit/BoxTest.h"
#include "game/kit/ButtonEffects.h"
#include "game/kit/NextButton.h"
#include "game/kit/Placement.h"
#include "game/kit/Sounds.h"
#include "game/screens/SettingPanel.h"
#include "game/stages/StageSettingPanel.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kSlotCount = 5;
constexpr int kCategoryCount = 4;
constexpr int kChoiceCount = 8;
constexpr int kPraiseCount = 6;

constexpr engine::Vec2 kSlots[kSlotCount + 1] = {{0, 0},    {145, 55}, {235, 55},
                                                 {325, 55}, {415, 55}, {505, 55}};
constexpr engine::Vec2 kChoiceGrid[kChoiceCount + 1] = {{0, 0},     {95, 195},  {215, 195},
                                                        {335, 195}, {455, 195}, {95, 65},
                                                        {215, 65},  {335, 65},  {455, 65}};
// Where decoration c and the fixed plate picture c stand.
constexpr engine::Vec2 kPlaces[kCategoryCount + 1] = {
    {0, 0}, {160, 560}, {442, 456}, {519, 540}, {175, 455}};
constexpr float kIconX[kCategoryCount + 1] = {0, 125, 255, 385, 520};
constexpr float kIconY = 960;

constexpr engine::Vec2 kSkewerAt = {327, 552};
constexpr engine::Vec2 kMeatAt = {322, 501};
constexpr float kFoodScale = 0.5f;
constexpr float kBrushScale = 0.3f;
constexpr float kZoom = 1.3f;

constexpr int kFoodZ = 2;
constexpr int kMeatZ = 3;
constexpr int kCanvasZ = 4;
constexpr int kOverlayZ = 5;
// Under the opaque background, so the brush is never seen in the scene itself.
constexpr int kBrushZ = -20;

constexpr float kPanelFold = 0.5f;
constexpr float kPanelPause = 0.5f;
constexpr float kChoiceSwap = 0.8f;
constexpr float kAfterTap = 0.8f;
constexpr float kZoomTime = 0.5f;
constexpr float kPromptDelay = 0.5f;
constexpr float kVoiceRest = 5.0f;

constexpr const char* kPraise[kPraiseCount + 1] = {"",
                                                   "i look so doffrents.mp3",
                                                   "i loved it.mp3",
                                                   "its amazing.mp3",
                                                   "its beautiful.mp3",
                                                   "its much better now.mp3",
                                                   "wow.mp3"};

// The sub panel's vertical scale, the horizontal one staying 1.
engine::FiniteTimeAction* panelTo(float duration, float open) {
    return engine::ScaleTo::create(duration, designFactorX(), open * designFactorY());
}

// The sub panel moves one way at a time for next and for a category chosen while another
// opens: a new motion ends the last, so a fold asked for while it still unfolds is not undone
// by the unfolding, and the choices swap while it is flat.
void movePanel(engine::Sprite* panel, engine::FiniteTimeAction* motion) {
    panel->stopAllActions();
    panel->runAction(motion);
}

// 0.9 of the design scale and back, 0.2 s each way, once.
engine::FiniteTimeAction* squeezeOnce() {
    return squeeze(ScaleForm::Uniform);
}

// `opacity` as a whole opacity; a value outside 0 to 255 is held to the nearest end.
uint8_t grilledOpacity() {
    return uint8_t(std::clamp(opacity, 0.0f, 255.0f));
}

// The chosen button pulses alone; the others stand still at the design scale. A button chosen
// again starts one new pulse rather than a second on top of the first.
void pulseAlone(engine::Sprite* const* buttons, int first, int last, int chosen) {
    for (int i = first; i <= last; ++i)
        if (i != chosen) stillButton(buttons[i]);
    stillButton(buttons[chosen]);
    buttons[chosen]->runAction(pulse(ScaleForm::Uniform));
}

} // namespace

bool view_3::init() {
    if (!engine::Layer::init()) return false;
    touch_listener = registerTouches(this);
    content_layer = engine::Layer::create();
    addChild(content_layer, 0);
    for (int s = 1; s <= kSlotCount; ++s)
        slot_pos[s] = kSlots[s];
    for (int j = 1; j <= kChoiceCount; ++j)
        choice_grid_pos[j] = kChoiceGrid[j];
    bg_sprite = addPicture(content_layer, "level_3_gb.png", 320, 568);
    setting_panel = addSettingPanel(this);
    addPlate();
    addSkewer();
    addMeat();
    addPlateDressing();
    addPanels();
    addCategories();
    sparkle_fx = addParticles(content_layer, "New_Event_Complete.plist", 384, 512);
    sparkle_fx->stopSystem();
    next_btn = addNextButton(this);
    addEating();
    return true;
}

void view_3::addPlate() {
    plate = addPicture(content_layer, "level_3_plate.png", 333, 509);
    bare_stick = addPicture(content_layer, "view_1_stick.png", kSkewerAt.x, kSkewerAt.y,
                            ScaleForm::Uniform, kFoodZ);
    setUniformScale(bare_stick, kFoodScale);
}

// Each slot shows its raw picture with the grilled one over it, as far faded in as the
// grilling stage left it.
void view_3::addSkewer() {
    food_stick = addPicture(content_layer, "view_1_stick.png", kSkewerAt.x, kSkewerAt.y,
                            ScaleForm::Uniform, kFoodZ);
    setUniformScale(food_stick, kFoodScale);
    const uint8_t grilled = grilledOpacity();
    for (int s = 1; s <= kSlotCount; ++s) {
        const int group = stick_item_main[s], variant = stick_item_sub[s];
        raw_items[s] = addLocalPicture(
            food_stick, pictureName("Stick_item_%d_%d_%d.png", group, variant, 1), slot_pos[s]);
        cooked_items[s] = addLocalPicture(
            food_stick, pictureName("Stick_item_%d_%d_%d.png", group, variant, Meet_sub_int),
            slot_pos[s]);
        cooked_items[s]->setOpacity(grilled);
    }
}

void view_3::addMeat() {
    const int states[3] = {0, 1, Meet_sub_int};
    for (int m = 1; m <= 2; ++m) {
        meat[m] =
            addPicture(content_layer, pictureName("view_2_mite_%d_%d.png", Meet_int, states[m]),
                       kMeatAt.x, kMeatAt.y, ScaleForm::Uniform, kMeatZ);
        setUniformScale(meat[m], kFoodScale);
    }
    meat[2]->setOpacity(grilledOpacity());
}

void view_3::addPlateDressing() {
    for (int i = 1; i <= kCategoryCount; ++i)
        plate_items[i] = addPicture(content_layer, pictureName("plat_main_item_%d.png", i),
                                    kPlaces[i].x, kPlaces[i].y);
    for (int c = 1; c <= kCategoryCount; ++c) {
        decorations[c] = addPicture(content_layer, pictureName("v_3_main_item_%d_1.png", c),
                                    kPlaces[c].x, kPlaces[c].y);
        decorations[c]->setVisible(false);
    }
    plate_overlay =
        addPicture(content_layer, "plat_main_item_5.png", 160, 560, ScaleForm::Uniform, kOverlayZ);
}

// The sub panel hangs from its top edge, closed flat, with its close button inside.
void view_3::addPanels() {
    eat_prompt = addPicture(content_layer, "Eat_it.png", 324, 863);
    eat_prompt->setVisible(false);
    main_panel = addPicture(content_layer, "LEVEL_3_main_panel.png", 324, 963);
    sub_panel = addPicture(content_layer, "LEVEL_3_SUB_panel.png", 322, 894);
    sub_panel->setAnchorPoint({0.5f, 1.0f});
    sub_panel->setScale(designFactorX(), 0);
    close_btn = addLocalPicture(sub_panel, "penal_close_btn.png", {543, 253});
}

// Each icon, then its eight choices, which stay at scale 0 until their category opens.
void view_3::addCategories() {
    for (int c = 1; c <= kCategoryCount; ++c) {
        main_icons[c] =
            addPicture(content_layer, pictureName("main_penal_icon_%d.png", c), kIconX[c], kIconY);
        for (int j = 1; j <= kChoiceCount; ++j) {
            choices[c][j] = addLocalPicture(
                sub_panel, pictureName("sub_penal_item_%d_%d.png", c, j), choice_grid_pos[j]);
            choices[c][j]->setScale(0);
        }
    }
}

// The canvas covers the whole design frame, so food drawn into it stays where it stood.
void view_3::addEating() {
    bite_canvas =
        engine::RenderTexture::create(int(designX(kDesignWidth)), int(designY(kDesignHeight)));
    bite_canvas->setPosition(designPoint(320, 568));
    content_layer->addChild(bite_canvas, kCanvasZ);
    bite_brush = engine::Sprite::create("eat.png");
    setUniformScale(bite_brush, kBrushScale);
    bite_brush->setTag(kDecorating);
    bite_brush->setBlendFunc({GL_ZERO, GL_ONE_MINUS_SRC_ALPHA});
    content_layer->addChild(bite_brush, kBrushZ);
}

engine::PlayState view_3::playState() const {
    return {playName(), touch_listener->isEnabled()};
}

// Read from the eating state, the sub panel and the next button: a category's choices can be
// picked once its panel has stopped moving, even when all four are decorated.
const char* view_3::playName() const {
    if (bite_brush->getTag() == kEating) return play::kEating;
    if (bite_brush->getTag() == kReadyToEat)
        return eat_prompt->isVisible() ? play::kReadyToEat : play::kZooming;
    if (selected_category != 0)
        return sub_panel->getNumberOfRunningActions() == 0 ? play::kChoosing
                                                           : play::kOpeningChoices;
    return next_btn->isVisible() ? play::kDecorated : play::kDecorating;
}

void view_3::touch_On() {
    touch_listener->setEnabled(true);
}

void view_3::touch_Off() {
    touch_listener->setEnabled(false);
}

// An open panel folds, waits and unfolds; the choices swap while it is folded.
void view_3::scale_view() {
    movePanel(sub_panel, engine::Sequence::create(panelTo(kPanelFold, 0),
                                                  engine::DelayTime::create(kPanelPause),
                                                  panelTo(kPanelFold, 1)));
    for (int c = 1; c <= kCategoryCount; ++c)
        for (int j = 1; j <= kChoiceCount; ++j) {
            const float scale = c == selected_category ? 1.0f : 0.0f;
            choices[c][j]->stopAllActions();
            choices[c][j]->runAction(engine::Sequence::create(
                engine::DelayTime::create(kChoiceSwap), engine::ScaleTo::create(0, scale)));
        }
}

void view_3::rendum_Sound() {
    const int c = selected_category;
    sparkle_fx->setPosition(decorations[c]->getPosition());
    sparkle_fx->resetSystem();
    playSoundEffect(Sound::kSparkle);
    bool allDecorated = true;
    for (int k = 1; k <= kCategoryCount; ++k)
        allDecorated = allDecorated && decorations[k]->isVisible();
    if (allDecorated) next_btn->setVisible(true);
    if (voice_busy) return;
    voice_busy = true;
    SCHEDULE_ONCE(sound_true, kVoiceRest);
    const uint32_t n = engine::Random::shared().next() % kPraiseCount + 1;
    playSoundEffect(kPraise[n]);
}

void view_3::sound_true() {
    voice_busy = false;
}

// What stays as sprites is the background, the plate, its fixed pictures and the bare stick,
// which the bites uncover.
void view_3::item_Reset() {
    bite_canvas->begin();
    bite_canvas->drawNode(food_stick);
    food_stick->setVisible(false);
    for (int m = 1; m <= 2; ++m) {
        bite_canvas->drawNode(meat[m]);
        meat[m]->setVisible(false);
    }
    for (int c = 1; c <= kCategoryCount; ++c) {
        bite_canvas->drawNode(decorations[c]);
        decorations[c]->setVisible(false);
    }
    bite_canvas->end();
}

// Touches ---------------------------------------------------------------------------------

void view_3::onTouchesBegan(const TouchList& touches, engine::Event*) {
    const auto p = firstTouchPoint(touches, this);
    if (!p) return;
    if (bite_brush->getTag() != kDecorating) {
        bite(*firstTouchPoint(touches, content_layer));
        return;
    }
    const std::optional<engine::Vec2> q = panelPoint(touches);
    if (!touchClose(q) && !touchNext(*p)) touchChoices(q);
    touchIcons(*p);
}

std::optional<engine::Vec2> view_3::panelPoint(const TouchList& touches) const {
    if (sub_panel->getScaleX() == 0 || sub_panel->getScaleY() == 0) return std::nullopt;
    return firstTouchPoint(touches, sub_panel);
}

// Every bite stops the last one's sound; the first also sends the prompt away and opens the
// settings panel, the stage's way out.
void view_3::bite(engine::Vec2 r) {
    stopAllSoundEffects();
    playSoundEffect("eating.mp3");
    bite_brush->setPosition(r);
    bite_canvas->begin();
    bite_canvas->drawNode(bite_brush);
    bite_canvas->end();
    if (bite_brush->getTag() != kReadyToEat) return;
    bite_brush->setTag(kEating);
    eat_prompt->setVisible(false);
    if (setting_panel) setting_panel->penal_open();
}

bool view_3::touchClose(std::optional<engine::Vec2> q) {
    if (!q || selected_category == 0 || !boxContains(close_btn, *q)) return false;
    touch_Off();
    SCHEDULE_ONCE(touch_On, kAfterTap);
    stillButton(main_icons[selected_category]);
    close_btn->runAction(squeezeOnce());
    selected_category = 0;
    // Runs beside an unfolding still under way, so the panel opens fully before it folds.
    sub_panel->runAction(engine::Sequence::create(engine::DelayTime::create(kPanelPause),
                                                  panelTo(kPanelFold, 0)));
    return true;
}

// The panels go, the food moves into the canvas and the plate grows towards the player.
bool view_3::touchNext(engine::Vec2 p) {
    if (!nextButtonHit(next_btn, p)) return false;
    touch_Off();
    SCHEDULE_ONCE(touch_On, kAfterTap);
    movePanel(sub_panel, panelTo(kPanelFold, 0));
    pressNextButton(next_btn);
    for (int c = 1; c <= kCategoryCount; ++c)
        main_icons[c]->setVisible(false);
    main_panel->setVisible(false);
    bite_brush->setTag(kReadyToEat);
    item_Reset();
    CommanBridge::getInstance()->showFullAd();
    content_layer->runAction(engine::ScaleTo::create(kZoomTime, kZoom * designScale()));
    eat_prompt->runAction(
        engine::Sequence::create(engine::DelayTime::create(kPromptDelay), engine::Show::create()));
    return true;
}

void view_3::touchChoices(std::optional<engine::Vec2> q) {
    if (!q || selected_category == 0) return;
    for (int j = 1; j <= kChoiceCount; ++j)
        if (boxContains(choices[selected_category][j], *q)) pickChoice(j);
}

// One decoration per category: a new pick replaces the last and takes over the pulse.
void view_3::pickChoice(int choice) {
    const int c = selected_category;
    touch_Off();
    SCHEDULE_ONCE(touch_On, kAfterTap);
    decorations[c]->setTexture(pictureName("v_3_main_item_%d_%d.png", c, choice));
    decorations[c]->setVisible(true);
    rendum_Sound();
    pulseAlone(choices[c], 1, kChoiceCount, choice);
}

void view_3::touchIcons(engine::Vec2 p) {
    for (int i = 1; i <= kCategoryCount; ++i) {
        if (!boxContains(main_icons[i], p) || !main_icons[i]->isVisible()) continue;
        touch_Off();
        selected_category = i;
        scale_view();
        playSoundEffect("loading_3.mp3");
        SCHEDULE_ONCE(touch_On, kAfterTap);
        pulseAlone(main_icons, 1, kCategoryCount, i);
    }
}

void view_3::onTouchesMoved(const TouchList& touches, engine::Event*) {
    if (const auto p = firstTouchPoint(touches, this)) logTouchMove(*p);
}

void view_3::onTouchesEnded(const TouchList&, engine::Event*) {}
