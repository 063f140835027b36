// Sprite: a node that draws a rectangle of a texture, tinted by its colour and opacity, with
// its own blend function and optional mirroring. A picture that cannot be loaded gives an
// empty sprite: it draws nothing and its bounding box is empty.
#pragma once

#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

class Sprite : public Node {
  public:
    static Sprite* create();
    // The picture through the texture cache, the whole picture shown.
    static Sprite* create(const std::string& fileName);
    static Sprite* create(const std::string& fileName, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    ~Sprite() override;
    std::string typeName() const override { return "Sprite"; }

    // Another picture at the same place; the sprite takes the new picture's size.
    void setTexture(const std::string& fileName);
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
    // The cache's name of the picture; "" for textures from elsewhere.
    std::string getTextureFileName() const;

    // The part of the texture shown, in its pixels from the top-left; sets the content size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }

    void setFlippedX(bool flipped) override;
    bool isFlippedX() const override { return flipX_; }
    void setFlippedY(bool flipped) override;
    bool isFlippedY() const override { return flipY_; }

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    Sprite() = default;

  private:
    void updateTexCoords();

    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendFunc blend_;
    float uLeft_ = 0, uRight_ = 0, vTop_ = 0, vBottom_ = 0;
};

} // namespace engine
