// Scenario scripts: every line is either a command with all its arguments or one error line
// naming the file and the line.
#include "runner/ScenarioScript.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const runner::ParseResult result = runner::parseScenario(text, "fuzz.txt");
    if (!result.error.empty() && result.error.rfind("fuzz.txt:", 0) != 0) std::abort();
    return 0;
}
