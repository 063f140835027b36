// Frame capture: reading drawn frames back from GL, and the screen capture to a PNG file in
// the writable folder, served right after the next frame has been drawn.
#pragma once

#include "engine/render/Image.h"

#include <functional>
#include <string>

namespace engine {

struct RenderTarget;

using CaptureCallback = std::function<void(bool ok, const std::string& fullPath)>;

// After the next frame: read it back, write `fileName` into the writable folder (an absolute
// name is used as it is), emit the "capture" trace event and call back with the outcome.
void captureScreen(CaptureCallback callback, const std::string& fileName);
// The next capture fails as if its file could not be written (scripted runs ask for it).
void failNextCapture();
// The pixels of a target as drawn, rows from the top.
Image readPixels(const RenderTarget& target);
// The same of the screen, which is opaque whatever its alpha channel holds.
Image readScreen(const RenderTarget& target);

} // namespace engine
