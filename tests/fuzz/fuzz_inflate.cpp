// Embedded pictures' two layers: the input as base64 text unpacked as a particle file's
// picture is, and the same bytes inflated as they are. Neither goes beyond the cap.
#include "engine/fx/EmbeddedImage.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto image = engine::unpackEmbeddedImage(text, error);
    if (image.has_value() == !error.empty()) std::abort();
    if (image && image->size() > engine::kEmbeddedImageLimit) std::abort();
    const auto raw = engine::inflateBytes(std::vector<uint8_t>(data, data + size));
    if (raw && raw->size() > engine::kEmbeddedImageLimit) std::abort();
    return 0;
}
