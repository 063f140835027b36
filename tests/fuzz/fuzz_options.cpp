// The command line: the input's NUL-separated words as arguments. Either options for a mode
// or one error naming the argument.
#include "runner/Options.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\0')
            args.emplace_back();
        else
            args.back() += char(data[i]);
    }
    const runner::OptionsResult result = runner::parseOptions(args);
    if (!result.error.empty() && result.error.rfind("command line:", 0) != 0) std::abort();
    if (result.error.empty() && (result.options.size.width < 1 || result.options.size.height < 1))
        std::abort();
    return 0;
}
