// Both views make a context with the attributes handed over and draw the design frame
// stretched over their window: the headless pbuffer and the SDL2 window (offscreen driver).
#include "engine/core/Ref.h"
#include "engine/platform/headless/HeadlessView.h"
#include "engine/platform/window/WindowView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

struct ViewCase {
    const char* name;
    GLView* (*make)(Size frame);
    friend void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }
};

GLView* headless(Size frame) {
    return HeadlessView::create("views-test", frame);
}

GLView* window(Size frame) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    return WindowView::create("views-test", frame);
}

class Views : public ::testing::TestWithParam<ViewCase> {};

// Hands `attrs` to the views made while it lives, then puts the defaults back.
struct ScopedContextAttrs {
    explicit ScopedContextAttrs(const GLContextAttrs& attrs) { GLView::setGLContextAttrs(attrs); }
    ~ScopedContextAttrs() { GLView::setGLContextAttrs({}); }
};

GLint bitsOf(GLenum query) {
    GLint bits = -1;
    glGetIntegerv(query, &bits);
    return bits;
}

} // namespace

TEST_P(Views, ByDefaultMakeAColourOnlyContext) {
    std::unique_ptr<GLView> view(GetParam().make({320, 568}));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isOpenGLReady());
    EXPECT_EQ(bitsOf(GL_ALPHA_BITS), 8);
    EXPECT_EQ(bitsOf(GL_DEPTH_BITS), 0);
    EXPECT_EQ(bitsOf(GL_STENCIL_BITS), 0);
}

TEST_P(Views, AskForTheContextAttributesAndFillTheWindow) {
    const ScopedContextAttrs asked({8, 8, 8, 8, 24, 8});
    std::unique_ptr<GLView> view(GetParam().make({320, 568}));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isOpenGLReady());
    view->setDesignResolutionSize(640, 1136, ResolutionPolicy::ExactFit);
    const struct {
        GLenum query;
        int bits;
    } attrs[] = {{GL_RED_BITS, 8},   {GL_GREEN_BITS, 8},  {GL_BLUE_BITS, 8},
                 {GL_ALPHA_BITS, 8}, {GL_DEPTH_BITS, 24}, {GL_STENCIL_BITS, 8}};
    for (const auto& a : attrs)
        EXPECT_EQ(bitsOf(a.query), a.bits) << std::hex << a.query;
    std::unique_ptr<Renderer> renderer = Renderer::create(view.get());
    ASSERT_NE(renderer, nullptr);
    // The right half of the design frame in green: it must cover the right half of the window.
    LayerColor* half = LayerColor::create({0, 255, 0, 255}, 320, 1136);
    half->setPosition(320, 0);
    renderer->beginFrame(view->getDesignResolutionSize());
    half->visit(*renderer, AffineTransform::identity());
    renderer->endFrame();
    const struct {
        int x, y;
        uint8_t green;
    } probes[] = {{158, 284, 0}, {162, 284, 255}, {319, 567, 255}, {0, 0, 0}};
    for (const auto& p : probes) {
        uint8_t rgba[4] = {};
        glReadPixels(p.x, p.y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        EXPECT_EQ(rgba[1], p.green) << p.x << ", " << p.y;
    }
    // No Director frame runs here, so the layer leaves with the pool drained by hand.
    AutoreleasePool::instance().drain();
    renderer.reset();
}

INSTANTIATE_TEST_SUITE_P(Kinds, Views,
                         ::testing::Values(ViewCase{"Headless", headless},
                                           ViewCase{"Window", window}),
                         [](const auto& info) { return std::string(info.param.name); });
