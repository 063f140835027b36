// ParticleConfig: what a particle file describes (emitter mode, emission, motion, size,
// colour, rotation, blending, texture), read from a particle-designer XML plist.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/fx/Plist.h"
#include "engine/render/Quad.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ParticleConfig {
    enum class EmitterMode { Gravity = 0, Radius = 1 };
    // Free: particles stay where they were emitted when the system moves.
    // Relative: they move with the system.
    enum class PositionType { Free = 0, Relative = 1, Grouped = 2 };
    // Duration of an emitter that never stops by itself.
    static constexpr float kInfinite = -1;
    // Finish size that means "keep the start size".
    static constexpr float kSameSize = -1;

    int maxParticles = 100;
    float duration = kInfinite;
    float emissionRate = 100;
    EmitterMode mode = EmitterMode::Gravity;
    PositionType positionType = PositionType::Free;

    Vec2 sourcePosition;
    Vec2 sourcePositionVariance;
    float angle = 0, angleVariance = 0;
    float lifespan = 1, lifespanVariance = 0;
    float startSize = 16, startSizeVariance = 0;
    float finishSize = kSameSize, finishSizeVariance = 0;
    Color4F startColor{1, 1, 1, 1}, startColorVariance;
    Color4F finishColor{1, 1, 1, 1}, finishColorVariance;
    float rotationStart = 0, rotationStartVariance = 0;
    float rotationEnd = 0, rotationEndVariance = 0;

    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVariance = 0;
    float radialAccel = 0, radialAccelVariance = 0;
    float tangentialAccel = 0, tangentialAccelVariance = 0;
    bool rotationIsDir = false;

    // Radius mode: particles spiral from the max radius towards the min radius.
    float maxRadius = 0, maxRadiusVariance = 0;
    float minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    // GL blend factors; the default suits premultiplied textures.
    uint32_t blendSource = 1;          // GL_ONE
    uint32_t blendDestination = 0x303; // GL_ONE_MINUS_SRC_ALPHA

    std::string textureFileName;
    // The embedded image file (already unpacked), preferred over the file name when present.
    std::vector<uint8_t> textureImage;

    // Missing keys keep the defaults above. A root that is not a dict gives no config; an
    // embedded image that cannot be unpacked is dropped. Both log one line naming `source`.
    static std::optional<ParticleConfig> fromPlist(const PlistValue& root,
                                                   const std::string& source);
    // Parses a file's text; a document that is not a plist logs one line and gives nothing.
    static std::optional<ParticleConfig> fromText(const char* data, size_t size,
                                                  const std::string& source);
};

} // namespace engine
