// A web page's query, as anyone who opens the page can write it: either the page's options,
// which never name a file or a folder, or one error and the defaults.
#include "runner/PageQuery.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string query(reinterpret_cast<const char*>(data), size);
    const runner::PageQueryResult result = runner::parsePageQuery(query);
    const runner::PageOptions& page = result.page;
    if (page.pauseAfter < 0) std::abort();
    if (!result.error.empty() && (page.pauseAfter != 0 || page.options.seedGiven ||
                                  page.options.ads != runner::AdsAnswer::None ||
                                  page.options.hostAd || page.options.ratingPrompt ||
                                  page.options.showLog))
        std::abort();
    const runner::Options& o = page.options;
    if (!o.script.empty() || !o.dataDir.empty() || !o.assetsDir.empty() || !o.traceFile.empty() ||
        o.shotsDir != runner::kDefaultShotsDir || !o.recordFile.empty())
        std::abort();
    return 0;
}
