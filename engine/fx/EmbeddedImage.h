// EmbeddedImage: pictures carried inside particle files as base64 text of a gzip- or
// zlib-compressed image file; this turns that text back into the image file's bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The most an embedded image file may inflate to: far beyond any particle picture, far below
// what a few kilobytes of hostile data could otherwise ask for.
inline constexpr size_t kEmbeddedImageLimit = size_t(16) << 20;

// Standard base64; whitespace is skipped, anything else outside the alphabet fails.
std::optional<std::vector<uint8_t>> decodeBase64(const std::string& text);
// Inflates a gzip or zlib stream (told apart by its header); nothing when the stream is broken
// or would inflate to more than `limit` bytes.
std::optional<std::vector<uint8_t>> inflateBytes(const std::vector<uint8_t>& packed,
                                                 size_t limit = kEmbeddedImageLimit);
// Both steps; `error` says which one failed.
std::optional<std::vector<uint8_t>> unpackEmbeddedImage(const std::string& base64,
                                                        std::string& error);

} // namespace engine
