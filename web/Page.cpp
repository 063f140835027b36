// The page around the canvas, reached through small JS functions.
#include "web/Page.h"

#include "engine/core/Log.h"

#include <emscripten.h>

#include <cstdlib>
#include <set>
#include <vector>

namespace web {
namespace {

// Query keys that are runner options of the same name.
const std::set<std::string> kOptionKeys = {"ads", "host-ad", "seed"};

EM_JS(char*, pageQuery, (), {
    var query = location.search.substring(1);
    var size = lengthBytesUTF8(query) + 1;
    var text = _malloc(size);
    stringToUTF8(query, text, size);
    return text;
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

EM_JS(void, pageWithdrawDownload, (), {
    var link = document.getElementById("share-download");
    if (!link) return;
    link.parentElement.hidden = true;
    if (link.href) URL.revokeObjectURL(link.href);
    link.removeAttribute("href");
});

EM_JS(int, pageOpenLink, (const char* urlText), {
    var url = UTF8ToString(urlText);
    if (!/^https?:[/][/]/i.test(url)) return 0;
    return window.open(url, "_blank", "noopener") ? 1 : 0;
});

EM_JS(void, pageMarkFrame, (double frames), {
    Module.qorvashFrames = frames;
    if (Module.qorvashFirstFrameMs === undefined) Module.qorvashFirstFrameMs = performance.now();
});

EM_JS(void, pageShowEnded, (), {
    var notice = document.getElementById("ended");
    if (notice) notice.hidden = false;
});

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// %XX and '+' as a form encodes them; a broken escape stays as it is.
std::string unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            out += char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool readPause(const std::string& value, long& out) {
    if (value.empty() || value.size() > 9 || value.find_first_not_of("0123456789") != std::string::npos)
        return false;
    out = std::strtol(value.c_str(), nullptr, 10);
    return true;
}

} // namespace

PageOptions parseQuery(const std::string& query, std::string& error) {
    PageOptions page;
    std::vector<std::string> args;
    size_t start = 0;
    while (start < query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string pair = query.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) continue;
        const size_t equals = pair.find('=');
        const std::string key = unescape(pair.substr(0, equals));
        const std::string value = equals == std::string::npos ? "" : unescape(pair.substr(equals + 1));
        if (key == "pause") {
            if (!readPause(value, page.pauseAfter))
                return error = "pause wants a frame count, got '" + value + "'", PageOptions();
        } else if (kOptionKeys.count(key)) {
            args.push_back("--" + key);
            args.push_back(value);
        } else {
            return error = "unknown query key '" + key + "'", PageOptions();
        }
    }
    runner::OptionsResult parsed = runner::parseOptions(args);
    if (!parsed.error.empty()) return error = parsed.error, PageOptions();
    page.options = parsed.options;
    error.clear();
    return page;
}

PageOptions readPageOptions() {
    char* text = pageQuery();
    const std::string query = text ? text : "";
    std::free(text);
    std::string error;
    PageOptions page = parseQuery(query, error);
    if (!error.empty()) engine::log("page: the query '%s' does not read (%s); playing with the defaults",
                                    query.c_str(), error.c_str());
    return page;
}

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

void markFrame(long frames) {
    pageMarkFrame(double(frames));
}

void showEnded() {
    pageShowEnded();
}

} // namespace web
