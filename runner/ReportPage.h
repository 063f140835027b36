// The report's page: one HTML file with its styles and a few lines of script inline and the
// screenshots embedded, so it opens from disk with no network. The timeline is plain SVG: a
// band per scene, a row of marks per kind of event (the trace line on hover and on click),
// the screenshots as thumbnails at their moment (click to enlarge); a monkey run adds where
// each of its events went and the seed that replays it.
#pragma once

#include "runner/RunReport.h"

#include <string>

namespace runner {

std::string reportPage(const ReportRun& run);

} // namespace runner
