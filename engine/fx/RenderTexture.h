// RenderTexture: a canvas that nodes are drawn into, shown like a sprite. Between begin and
// end, nodes are drawn at their own transforms in the canvas's parent space, so the canvas
// shows them exactly where they stood, over whatever part of its parent it covers. Nodes keep their blend functions:
// a brush of (ZERO, ONE_MINUS_SRC_ALPHA) erases the canvas by its alpha.
#pragma once

#include "engine/render/Quad.h"
#include "engine/scene/Node.h"

#include <GLES2/gl2.h>

namespace engine {

class Sprite;
class Texture2D;

class RenderTexture : public Node {
  public:
    // A transparent canvas of width x height points, anchored at its centre, with as many
    // pixels per point as the running view shows, so what is drawn into it keeps its detail.
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;
    std::string typeName() const override { return "RenderTexture"; }

    void begin();
    void beginWithClear(Color4F color);
    // Draws `node` and its children into the canvas; only between begin and end.
    void drawNode(Node* node);
    void end();
    // Fills the whole canvas with one premultiplied colour.
    void clear(Color4F color);

    // The sprite that shows the canvas (its blend, colour and opacity can be set).
    Sprite* getSprite() const { return sprite_; }
    // False when no GL canvas could be made (no context): drawing into it does nothing.
    bool isReady() const { return framebuffer_ != 0; }

  private:
    RenderTexture() = default;
    bool initCanvas(int pixelsWide, int pixelsHigh);

    Texture2D* texture_ = nullptr;
    Sprite* sprite_ = nullptr;
    GLuint framebuffer_ = 0;
    bool drawing_ = false;
};

} // namespace engine
