// Design-frame scaling against `screenSize`, which holds the frame the game is laid out in.
#include "game/base/DesignScale.h"

#include "engine/scene/Node.h"
#include "game/base/GameGlobals.h"

namespace {

// The test is strict, so a square frame counts as landscape.
bool portrait() {
    return screenSize.width < screenSize.height;
}

} // namespace

float designFactorX() {
    // In landscape the design frame lies on its side: a 1136 x 640 screen gives 1 on both axes,
    // where the portrait sides would give 1.775 and about 0.56.
    return screenSize.width / (portrait() ? kDesignWidth : kDesignHeight);
}

float designFactorY() {
    return screenSize.height / (portrait() ? kDesignHeight : kDesignWidth);
}

float designScale() {
    // On a 640 x 1704 screen the factors are 1 and 1.5, so the uniform scale is 1.25.
    return (designFactorX() + designFactorY()) / 2.0f;
}

float designX(float x) {
    return designFactorX() * x;
}

float designY(float y) {
    return designFactorY() * y;
}

engine::Vec2 designPoint(float x, float y) {
    return {designX(x), designY(y)};
}

engine::Vec2 designPoint(engine::Vec2 at) {
    return designPoint(at.x, at.y);
}

void setPairScale(engine::Node* node, float s) {
    node->setScale(designFactorX() * s, designFactorY() * s);
}

void setUniformScale(engine::Node* node, float s) {
    node->setScale(designScale() * s);
}

void setDesignScale(engine::Node* node, ScaleForm form, float s) {
    if (form == ScaleForm::Pair) return setPairScale(node, s);
    setUniformScale(node, s);
}
