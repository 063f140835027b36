// Screenshots as a report page carries them: scaled down to at most kReportPictureSide pixels
// high by averaging whole blocks of pixels, then as PNG in a base64 data address.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace runner {

inline constexpr int kReportPictureSide = 568;

// Each as "data:image/png;base64,...", "" for bytes that are no PNG; on a few threads, since
// decoding and encoding is most of a report's cost.
std::vector<std::string> reportPictures(const std::vector<const std::vector<uint8_t>*>& pngs);

} // namespace runner
