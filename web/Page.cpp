// The page around the canvas, reached through small JS functions.
#include "web/Page.h"

#include "engine/core/Log.h"

#include <emscripten.h>

#include <cstdlib>

namespace web {
namespace {

// Returns the query without its leading "?" in memory from _malloc, which the caller must free.
// The size counts UTF-8 bytes plus the terminating zero: "?seed=3" gives "seed=3", 6 bytes, so 7
// are allocated.
EM_JS(char*, pageQuery, (), {
    var query = location.search.substring(1);
    var size = lengthBytesUTF8(query) + 1;
    var text = _malloc(size);
    stringToUTF8(query, text, size);
    return text;
});

// HEAPF64 is indexed in doubles of 8 bytes, hence the shift: byte address 64 is element 8. Both
// pointers must be aligned to 8 bytes.
EM_JS(void, pageCanvasSize, (double* width, double* height), {
    HEAPF64[width >> 3] = Module.canvas.width;
    HEAPF64[height >> 3] = Module.canvas.height;
});

EM_JS(void, pageSetTitle, (const char* title), { document.title = UTF8ToString(title); });

// The link lives in the page's share bar; the test and the player both press it.
EM_JS(void, pageOfferDownload, (const char* pathText), {
    var path = UTF8ToString(pathText);
    var bytes = FS.readFile(path);
    var link = document.getElementById("share-download");
    if (!link) return;
    if (link.href) URL.revokeObjectURL(link.href);
    link.href = URL.createObjectURL(new Blob([bytes], {type : "image/png"}));
    link.download = path.split("/").pop();
    link.parentElement.hidden = false;
});

// Revoking frees the picture's blob. Removing the href as well makes the next offer or withdrawal
// find no old URL to revoke, so calling this twice is harmless.
EM_JS(void, pageWithdrawDownload, (), {
    var link = document.getElementById("share-download");
    if (!link) return;
    link.parentElement.hidden = true;
    if (link.href) URL.revokeObjectURL(link.href);
    link.removeAttribute("href");
});

// The pattern lets through only the http and https schemes, in upper or lower case; for anything
// else it returns 0 before a window is asked for.
EM_JS(int, pageOpenLink, (const char* urlText), {
    var url = UTF8ToString(urlText);
    if (!/^https?:[/][/]/i.test(url)) return 0;
    return window.open(url, "_blank", "noopener") ? 1 : 0;
});

EM_JS(void, pageMarkFrame, (double frames, double workMs), {
    Module.qorvashFrames = frames;
    if (Module.qorvashFirstFrameMs === undefined) {
        // Set once: later calls find it defined and leave both the time and the loading screen
        // alone.
        Module.qorvashFirstFrameMs = performance.now();
        document.getElementById("loading").hidden = true;
    }
    var work = Module.qorvashWork;
    if (!work) return;
    work.sum += workMs;
    work.count += 1;
    work.max = Math.max(work.max, workMs);
});

// Without a pack object on the page nothing counts as coming, so the answer is 0 and no caller
// waits.
EM_JS(int, pageFileComing, (const char* path), {
    var pack = Module.qorvashPack;
    return pack && pack.isComing(UTF8ToString(path)) ? 1 : 0;
});

EM_JS(void, pageFetchFirst, (const char* paths), {
    var pack = Module.qorvashPack;
    if (pack) pack.fetchFirst(UTF8ToString(paths).split("\n"));
});

EM_JS(int, pageSoonComing, (), {
    var pack = Module.qorvashPack;
    return pack && pack.soonComing() ? 1 : 0;
});

EM_JS(void, pageShowWaiting, (int waiting), {
    if (Module.qorvashPack) Module.qorvashPack.showWaiting(waiting != 0);
});

EM_JS(void, pageShowEnded, (), { document.getElementById("ended").hidden = false; });

EM_JS(void, pageShowFailure, (const char* what), {
    Module.qorvashFail(UTF8ToString(what), "Reload the page; if it happens again, try another browser.");
});

} // namespace

runner::PageOptions readPageOptions() {
    // The text is copied into the string before it is freed; a null pointer reads as an empty
    // query.
    char* text = pageQuery();
    const std::string query = text ? text : "";
    std::free(text);
    const runner::PageQueryResult read = runner::parsePageQuery(query);
    if (!read.error.empty())
        engine::log("page: the query does not read (%s); playing with the defaults",
                    read.error.c_str());
    return read.page;
}

engine::Size canvasSize() {
    double width = 0, height = 0;
    pageCanvasSize(&width, &height);
    return {float(width), float(height)};
}

// The script side copies the text with UTF8ToString during the call, so the c_str pointer need not
// outlive it.
void setTitle(const std::string& title) {
    pageSetTitle(title.c_str());
}

void offerDownload(const std::string& path) {
    pageOfferDownload(path.c_str());
}

void withdrawDownload() {
    pageWithdrawDownload();
}

bool openLink(const std::string& url) {
    if (pageOpenLink(url.c_str())) return true;
    engine::log("openURL: the page did not open %s", url.c_str());
    return false;
}

void markFrame(long frames, double workMs) {
    // The count crosses as a double, which holds whole numbers exactly up to 2^53.
    pageMarkFrame(double(frames), workMs);
}

bool fileComing(const std::string& path) {
    return pageFileComing(path.c_str()) != 0;
}

// Joins the paths with newlines, in their order, for pageFetchFirst to split again: "a" and "b"
// cross as "a\nb". A path must therefore hold no newline itself.
void fetchFirst(const std::vector<std::string>& paths) {
    std::string lines;
    for (const std::string& path : paths)
        lines += (lines.empty() ? "" : "\n") + path;
    pageFetchFirst(lines.c_str());
}

bool homeFilesComing() {
    return pageSoonComing() != 0;
}

void showWaiting(bool waiting) {
    pageShowWaiting(waiting ? 1 : 0);
}

void showEnded() {
    pageShowEnded();
}

void showFailure(const std::string& what) {
    pageShowFailure(what.c_str());
}

} // namespace web
