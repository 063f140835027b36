// Sprite: a node that draws a rectangle of a texture, tinted by its colour and opacity, with
// its own blend function and optional mirroring. A picture is found as a frame of an atlas page
// first, then as a file of its own. A picture that cannot be loaded gives an empty sprite: it
// draws nothing and its bounding box is empty. A part of a rotated or trimmed atlas frame is
// not cut out: the whole frame shows, and a line says so. A frame with an opaque rectangle is
// drawn as that rectangle unblended and the ring around it blended, when nothing but its own
// pixels decides what shows there; a frame with a mesh is drawn as its rectangles only, when
// upright and blended so that clear pixels change nothing; a wholly transparent sprite queues
// nothing.
#pragma once

#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

#include <vector>

namespace engine {

struct SpriteFrame;
class Texture2D;

class Sprite : public Node {
  public:
    static Sprite* create();
    // The picture through the frame and texture caches, the whole picture shown.
    static Sprite* create(const std::string& fileName);
    // Part of the picture, in its own pixels from the top-left.
    static Sprite* create(const std::string& fileName, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    ~Sprite() override;
    std::string typeName() const override { return "Sprite"; }

    // Another picture at the same place; the sprite takes the new picture's size.
    void setTexture(const std::string& fileName);
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
    // The picture's name (its frame's or its file's); "" for textures from elsewhere.
    std::string getTextureFileName() const;

    // The part of the texture shown, in its pixels from the top-left, unrotated; sets the
    // content size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }

    void setFlippedX(bool flipped) override;
    bool isFlippedX() const override { return flipX_; }
    void setFlippedY(bool flipped) override;
    bool isFlippedY() const override { return flipY_; }

    // The part of the content box the texture covers: all of it but for a trimmed frame.
    Rect getDrawnArea() const;

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    Sprite() = default;

  private:
    void setSpriteFrame(const SpriteFrame& frame, const std::string& name);
    void updateTexCoords();
    void setPieces(const SpriteFrame& frame);
    void drawPieces(Renderer& renderer, const AffineTransform& nodeToWorld, Rect area,
                    VertexColor color, bool plain);

    Texture2D* texture_ = nullptr;
    std::string frameName_;
    Rect rect_;
    bool rotated_ = false;
    Size whole_;      // the whole picture, of which rect_ may be the trimmed part
    Vec2 trimOrigin_; // of the drawn area in the whole picture, unflipped
    // Parts of the frame on its page, as `rect_`, drawn in its place when upright: the opaque
    // rectangle first (drawn unblended at full opacity), then the mesh or the strips around it.
    struct Piece {
        Rect rect;
        bool opaque = false;
    };
    std::vector<Piece> pieces_;
    bool meshed_ = false; // the pieces hold every pixel that shows
    bool flipX_ = false;
    bool flipY_ = false;
    BlendFunc blend_;
    // Texture coordinates of the top-left, top-right, bottom-left and bottom-right corners.
    Vec2 uvTopLeft_, uvTopRight_, uvBottomLeft_, uvBottomRight_;
};

} // namespace engine
