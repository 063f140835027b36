// A web page's query: the input is the text after "?". Either the page's options or one
// error; a refused query leaves the defaults.
#include "runner/PageQuery.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string query(reinterpret_cast<const char*>(data), size);
    const runner::PageQueryResult result = runner::parsePageQuery(query);
    if (result.page.pauseAfter < 0) std::abort();
    if (!result.error.empty() && (result.page.pauseAfter != 0 || result.page.options.seedGiven))
        std::abort();
    return 0;
}
