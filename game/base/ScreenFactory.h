// How every screen comes into being. A screen class derives from engine::Layer and from
// ScreenFactory<itself>, which gives it `create()` (build, init, hand to the autorelease pool;
// null when allocation or init fails) and `createScene()` (a new scene holding one fresh layer).
// The screen says `using ScreenFactory<Screen>::create;` so that it hides engine::Layer's.
#pragma once

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

#include <new>

template <typename Screen> class ScreenFactory {
  public:
    static Screen* create() {
        Screen* screen = new (std::nothrow) Screen();
        if (!screen) {
            engine::log("screen: out of memory");
            return nullptr;
        }
        if (!screen->init()) {
            engine::log("screen: %s failed to initialise", screen->typeName().c_str());
            delete screen;
            return nullptr;
        }
        screen->autorelease();
        return screen;
    }

    // The scene stays empty when the layer cannot be created.
    static engine::Scene* createScene() {
        engine::Scene* scene = engine::Scene::create();
        if (Screen* layer = create()) scene->addChild(layer);
        return scene;
    }
};

// Runs the member function `fn` of this screen once after `delay` seconds, keyed by the
// function's own name: while that name is pending, scheduling it again changes nothing.
#define SCHEDULE_ONCE(fn, delay) this->scheduleOnce([this] { this->fn(); }, (delay), #fn)
// Drops a pending one-shot callback of this screen, named as SCHEDULE_ONCE names it.
#define UNSCHEDULE_ONCE(fn) this->unschedule(#fn)
