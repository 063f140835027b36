// A particle file as the game loads it: the config with its embedded picture unpacked and
// decoded, then a second of the simulation it describes.
#include "engine/core/Log.h"
#include "engine/fx/ParticleConfig.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogEcho(false), true);
    (void)quiet;
    const std::optional<engine::ParticleConfig> config = engine::ParticleConfig::fromText(
        reinterpret_cast<const char*>(data), size, "fuzz.plist");
    if (!config) return 0;
    if (!config->textureImage.empty()) engine::Image::decodePng(config->textureImage, "fuzz");
    engine::ParticleEmitter emitter(*config);
    for (int frame = 0; frame < 60; ++frame)
        emitter.update(1.0f / 60, {100, 200});
    return 0;
}
