// What made a run fail, in one line, for the top of its report: the runner's own "qorvash: ..."
// line or the built-in player's last word.
#pragma once

#include <string>

namespace runner {

void noteFailure(std::string line);
// The last line noted; "" when none was.
const std::string& notedFailure();

} // namespace runner
