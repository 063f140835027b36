// Pictures and particle systems placed at design points.
#include "game/kit/Placement.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Sprite.h"

// Creates pictures and particle systems and puts them at a point. pictureAt and particlesAt turn a
// design point into a position, set the design scale and leave the node without a parent;
// addPicture and addParticles call them and then attach the result. addLocalPicture uses neither
// the conversion nor the design scale.
engine::Sprite* pictureAt(const std::string& file, float x, float y, ScaleForm form) {
    engine::Sprite* picture = engine::Sprite::create(file);
    picture->setPosition(designPoint(x, y));
    setDesignScale(picture, form);
    return picture;
}

engine::Sprite* addPicture(engine::Node* parent, const std::string& file, float x, float y,
                           ScaleForm form, int z) {
    engine::Sprite* picture = pictureAt(file, x, y, form);
    parent->addChild(picture, z);
    return picture;
}

engine::Sprite* addLocalPicture(engine::Node* parent, const std::string& file, engine::Vec2 at) {
    engine::Sprite* picture = engine::Sprite::create(file);
    picture->setPosition(at);
    parent->addChild(picture);
    return picture;
}

engine::ParticleSystem* particlesAt(const std::string& file, float x, float y, ScaleForm form) {
    engine::ParticleSystem* particles = engine::ParticleSystem::create(file);
    particles->setPosition(designPoint(x, y));
    setDesignScale(particles, form);
    return particles;
}

engine::ParticleSystem* addParticles(engine::Node* parent, const std::string& file, float x,
                                     float y, int z) {
    engine::ParticleSystem* particles = particlesAt(file, x, y);
    parent->addChild(particles, z);
    return particles;
}

engine::ParticleSystem* addParticlesOnTop(engine::Node* parent, const std::string& file, float x,
                                          float y) {
    constexpr int kOnTop = 100;
    engine::ParticleSystem* particles = addParticles(parent, file, x, y, kOnTop);
    // The local z-order given above sorts the system among its parent's children; the global one
    // lifts it over nodes elsewhere in the scene.
    particles->setGlobalZOrder(float(kOnTop));
    // Emission stops here until a caller runs resetSystem, as the home screen's play button does.
    particles->stopSystem();
    return particles;
}
