// What the game asks of the page around its canvas: the page's query as runner options, the
// canvas's backing store, the title, the shared picture offered as a download, links opened in
// a new tab, the count of drawn frames, the asset files still coming and the panel shown while
// the game waits for them, the notice that the game has ended, and a failure said in the page.
#pragma once

#include "engine/core/Geometry.h"
#include "runner/PageQuery.h"

#include <string>
#include <vector>

namespace web {

// The page's query (?ads=ok&host-ad=yes&seed=3&pause=240&log). A query that does not read is
// logged and the game plays with the page's defaults.
runner::PageOptions readPageOptions();
// The canvas's backing store in pixels, as the page sized it for the screen.
engine::Size canvasSize();

void setTitle(const std::string& title);
// Offers the file as a download under its own name until withdrawn.
void offerDownload(const std::string& path);
void withdrawDownload();
bool openLink(const std::string& url);
// Counts a drawn frame (Module.qorvashFrames) that took workMs of the game's own time; the first
// one's moment is kept as Module.qorvashFirstFrameMs, ms since navigation, and takes the loading
// screen away. When the page holds a Module.qorvashWork of {sum, count, max}, each frame's work
// is added to it.
void markFrame(long frames, double workMs);
// Whether the file at this path is still being fetched; asking fetches it next.
bool fileComing(const std::string& path);
// Fetches those of these files (full paths) still coming before the rest, in the pack's order.
void fetchFirst(const std::vector<std::string>& paths);
// Whether a file the home screen needs, or the exit dialog, is still being fetched.
bool homeFilesComing();
// The panel that says the game waits for its files, with how far they have come.
void showWaiting(bool waiting);
void showEnded();
// Says in the page that the game cannot go on, and what to try.
void showFailure(const std::string& what);

} // namespace web
