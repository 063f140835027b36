// Screen capture: queued on the renderer, served once the frame is drawn.
#include "engine/render/FrameCapture.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Trace.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>
#include <utility>

namespace engine {
namespace {

// Raised by failNextCapture and used up by the next writeFrame. A capture that finds no renderer
// never gets that far and leaves it set.
bool failNext = false;

// The one way out for every capture, failed or not. The trace event is emitted before the
// callback, so it precedes anything the callback traces itself.
void report(const CaptureCallback& callback, bool ok, const std::string& path) {
    if (Trace::enabled()) Trace::emit(TraceEvent("capture").add("file", path).add("ok", ok));
    if (callback) callback(ok, path);
}

bool writeFrame(const Renderer& renderer, const std::string& path) {
    // Reads and clears the flag in one step, so a single request fails a single capture.
    if (std::exchange(failNext, false)) {
        log("capture: %s not written (failure asked for)", path.c_str());
        return false;
    }
    const std::vector<uint8_t> png = readScreen(renderer.getFrameTarget()).encodePng();
    if (png.empty()) return false;
    return FileUtils::getInstance()->writeFileAtomically(path, png);
}

} // namespace

void captureScreen(CaptureCallback callback, const std::string& fileName) {
    // The name is joined to the folder without a separator, so getWritablePath has to end in a
    // slash. The emptiness test comes first because it guards the look at the first character.
    const std::string path = !fileName.empty() && fileName[0] == '/'
                                 ? fileName
                                 : FileUtils::getInstance()->getWritablePath() + fileName;
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!renderer) {
        log("capture: no renderer, %s not written", path.c_str());
        // Posted instead of called directly, so here too the callback comes after captureScreen
        // has returned, as it does when a frame has to be drawn first.
        MainThreadQueue::instance().post([callback, path] { report(callback, false, path); });
        return;
    }
    // The callback and path are copied into the closure because it runs after this function has
    // returned. The renderer is held as a plain pointer.
    renderer->runAfterNextFrame(
        [renderer, callback, path] { report(callback, writeFrame(*renderer, path), path); });
}

void failNextCapture() {
    failNext = true;
}

namespace {

// The target's pixels, rows from the top, turned over in the one buffer they are read into.
std::vector<uint8_t> rowsFromTheTop(const RenderTarget& target) {
    const int w = target.pixelWidth, h = target.pixelHeight;
    // A target without area gives an empty buffer and leaves GL untouched.
    if (w <= 0 || h <= 0) return {};
    std::vector<uint8_t> rows(size_t(w) * h * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    // The flip below counts on rows of exactly w * 4 bytes. With an alignment of 8 left set by
    // other code, rows of an odd width would be padded and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(target.originX, target.originY, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const size_t stride = size_t(w) * 4;
    // GL delivers the bottom row first, so rows are swapped in pairs from the outside in. With h =
    // 5, row 0 changes places with 4 and 1 with 3, while the middle row 2 stays.
    for (int y = 0; y < h / 2; ++y)
        std::swap_ranges(rows.begin() + std::ptrdiff_t(size_t(y) * stride),
                         rows.begin() + std::ptrdiff_t(size_t(y + 1) * stride),
                         rows.begin() + std::ptrdiff_t(size_t(h - 1 - y) * stride));
    return rows;
}

} // namespace

Image readPixels(const RenderTarget& target) {
    return Image(target.pixelWidth, target.pixelHeight, rowsFromTheTop(target));
}

Image readScreen(const RenderTarget& target) {
    std::vector<uint8_t> rows = rowsFromTheTop(target);
    // The screen is opaque whatever blending left in its alpha channel.
    for (size_t i = 3; i < rows.size(); i += 4)
        rows[i] = 255;
    return Image(target.pixelWidth, target.pixelHeight, std::move(rows));
}

} // namespace engine
