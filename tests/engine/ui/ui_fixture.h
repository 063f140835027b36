// UiFixture: a headless view and renderer with touches injected in design-frame points
// through the real input path (window pixels, the view's conversion, the dispatcher), and a
// probe layer under everything that records the touches reaching the scene's back.
#pragma once

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchInput.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/support/GLFixture.h"

class UiFixture : public GLFixture {
  protected:
    void down(engine::Vec2 p, int id = 0) { send(&engine::TouchInput::handleTouchesBegin, p, id); }
    void move(engine::Vec2 p, int id = 0) { send(&engine::TouchInput::handleTouchesMove, p, id); }
    void up(engine::Vec2 p, int id = 0) { send(&engine::TouchInput::handleTouchesEnd, p, id); }
    void tap(engine::Vec2 p) {
        down(p);
        step();
        up(p);
        step();
    }
    // Began at `from`, one move a frame over `frames` frames to `to`, then ended there.
    void swipe(engine::Vec2 from, engine::Vec2 to, int frames) {
        down(from);
        for (int i = 1; i <= frames; ++i) {
            step();
            move(from + (to - from) * (float(i) / float(frames)));
        }
        step();
        up(to);
    }

    // A scene whose back layer counts the touches that reach it, with `front` over it.
    engine::Scene* runOverProbe(engine::Node* front) {
        engine::Layer* probe = engine::Layer::create();
        auto* listener = engine::EventListenerTouchAllAtOnce::create();
        listener->onTouchesBegan = [this](const std::vector<engine::Touch*>&, engine::Event*) {
            ++probeBegan_;
        };
        listener->onTouchesMoved = [this](const std::vector<engine::Touch*>&, engine::Event*) {
            ++probeMoved_;
        };
        engine::Director::getInstance()
            ->getEventDispatcher()
            ->addEventListenerWithSceneGraphPriority(listener, probe);
        engine::Scene* scene = runWith(probe);
        scene->addChild(front);
        step();
        return scene;
    }

    int probeBegan_ = 0;
    int probeMoved_ = 0;

  private:
    using Handler = void (engine::TouchInput::*)(int, const int[], const float[], const float[]);
    void send(Handler handler, engine::Vec2 p, int id) {
        const float x = p.x * view().getScaleX(), y = (kDesign.height - p.y) * view().getScaleY();
        (input_.*handler)(1, &id, &x, &y);
    }

    engine::TouchInput input_;
};
