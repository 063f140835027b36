// Screenshots as a report page carries them: scaled down to at most kReportPictureSide pixels
// high by averaging whole blocks of pixels, then as PNG in a base64 data address.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace runner {

inline constexpr int kReportPictureSide = 568;

// "data:image/png;base64,..."; "" when the bytes are no PNG.
std::string reportPicture(const std::vector<uint8_t>& png);
// The same of many at once, on a few threads: decoding and encoding is most of a report's cost.
std::vector<std::string> reportPictures(const std::vector<const std::vector<uint8_t>*>& pngs);

std::string base64(const std::vector<uint8_t>& bytes);

} // namespace runner
