// EmbeddedImage: pictures carried inside particle files as base64 text of a gzip- or
// zlib-compressed image file; this turns that text back into the image file's bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Standard base64; whitespace is skipped, anything else outside the alphabet fails.
std::optional<std::vector<uint8_t>> decodeBase64(const std::string& text);
// Inflates a gzip or zlib stream (told apart by its header).
std::optional<std::vector<uint8_t>> inflateBytes(const std::vector<uint8_t>& packed);
// Both steps; `error` says which one failed.
std::optional<std::vector<uint8_t>> unpackEmbeddedImage(const std::string& base64,
                                                        std::string& error);

} // namespace engine
